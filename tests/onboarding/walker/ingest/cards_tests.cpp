// The file, API-key and account cards over their seams: the file picker's outcomes and the
// upload before the commit, the key's title rules, paste and trimmed save (and that the key
// reaches no log), and the account card's connect, confirm and page picker.

#include "ingest_rig.h"
#include "support/test_gate.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "services/connections/oauth_connect_launcher.h"
#include "net/dio_client.h"
#include "services/file_upload_service.h"
#include "features/onboarding/walker/substeps/api_key_paste_card.h"
#include "features/onboarding/walker/substeps/file_upload_card.h"
#include "features/onboarding/walker/substeps/oauth_substep_card.h"

#include <QCoroSignal>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

namespace {

// Builds the least a card needs. The ids are the same for all of them, so cards differ only in
// answer type and in the config, which is given as JSON text.
SubstepDescriptor descriptorOf(SubstepAnswerType::Value type, const char* config)
{
    SubstepDescriptor d;
    d.moduleId = QStringLiteral("m");
    d.substepId = QStringLiteral("s");
    d.answerType = type;
    d.config = J(config);
    return d;
}

// A picker that answers what the test queued: a path (a file), "" (closed) or "!" (fails); one
// queued as "hold:" + answer waits for release().
struct QueuedPicker {
    // Taken from the front, one for each call. When the list runs out the picker acts as if it was
    // closed without a choice.
    QStringList answers;
    // One entry for each call, holding the extensions that call was given. Its size therefore also
    // tells how often the picker was opened.
    QList<QStringList> asked;
    TestGate gate;
    void release() { gate.open(); }
    // The returned function keeps a pointer to this object, so the object must stay where it is
    // for as long as a card can still pick.
    onboarding_file_upload::Picker picker()
    {
        return [this](QStringList extensions) -> QCoro::Task<std::optional<PickedFileHandle>> {
            // Noted before any waiting, so a test can see that the picker was opened while its
            // answer is still held back.
            asked << extensions;
            QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
            if (answer.startsWith(QLatin1String("hold:"))) {
                // Cuts the five characters of "hold:", so "hold:/tmp/menu.pdf" waits first and
                // then answers "/tmp/menu.pdf".
                answer = answer.mid(5);
                co_await qCoro(&gate, &TestGate::opened);
            }
            // Thrown inside the coroutine, so it reaches the card where the card awaits the
            // picker's task.
            if (answer == QLatin1String("!")) throw std::runtime_error("no portal");
            if (answer.isEmpty()) co_return std::nullopt;
            co_return onboarding_file_upload::handleOf(answer);
        };
    }
};

} // namespace

// The cards are driven without any view: each is built from a descriptor, a commit callback that
// collects results, and seams that stand in for the picker, the clipboard or the browser. What a
// card commits is compared as dumped JSON, so key names and order count.
class AccountCardsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Writes a real file of exactly the given size and returns its path. The directory is shared
    // by the whole class, so the same name overwrites the earlier file. If the file cannot be
    // opened the path is empty, which the queued picker would treat as a closed dialog.
    QString file(const char* name, qint64 size)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(QByteArray(size, 'x'));
        return path;
    }

private slots:
    void humanSize_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0") << qint64(0) << "0 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB";
        // The unit is chosen before rounding: 1048575 is below 1048576 and so stays in KB, and
        // 1048575 / 1024 is about 1023.999, which rounds to 1024.0.
        QTest::newRow("1048575") << qint64(1048575) << "1024.0 KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
    }
    void humanSize()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, shown);
        QCOMPARE(FileUploadCardState::humanSize(bytes), shown);
    }

    // The picker: the formats passed on unchanged (none without the key, and then no formats
    // line), a re-pick closed without a choice clears the file, a failing picker keeps it.
    void picking()
    {
        IngestRig rig;
        QueuedPicker picker;
        // The picker is stored with the services, where the card finds it. It has to be in place
        // before the first pick().
        onboarding_file_upload::of(rig.env.services()).picker = picker.picker();
        const QString menu = file("menu.pdf", 1536);
        // Three picks are queued: the menu, held until release(), then a failure, then a dialog
        // closed without a choice.
        picker.answers = {QStringLiteral("hold:") + menu, QStringLiteral("!"), QString()};
        QList<Json> commits;
        FileUploadCardState card(descriptorOf(SubstepAnswerType::FileUpload, R"({"acceptedFormats":[".pdf","png"]})"),
                                 [&commits](SubstepResult r) { commits << r.editedOutputs; }, &rig.env.services());
        // The line shows the formats as the config spells them, one with a dot and one without.
        QCOMPARE(card.formatsLine(), QStringLiteral("Accepted formats: .pdf, png"));
        // The config has no question, and without a file there is nothing to continue with.
        QVERIFY(!card.hasQuestion() && !card.canContinue());
        card.pick();
        QCOMPARE(card.view(), FileUploadCardState::View::Picking);
        // A second pick while the dialog is open is ignored; the single entry in asked proves that
        // no second dialog was started.
        card.pick();
        QCOMPARE(picker.asked.size(), 1);
        picker.release();
        QTRY_COMPARE(card.view(), FileUploadCardState::View::Chosen);
        QCOMPARE(picker.asked, (QList<QStringList>{{".pdf", "png"}}));
        // 1536 bytes / 1024 is 1.5, the same rule as in the humanSize rows.
        QCOMPARE(card.fileName() + ' ' + card.sizeText(), QStringLiteral("menu.pdf 1.5 KB"));
        QVERIFY(card.canContinue());
        card.pick();
        // Waits for the end of picking and not for a certain view, so the error and the kept file
        // can be checked on their own.
        QTRY_VERIFY(card.view() != FileUploadCardState::View::Picking);
        QCOMPARE(card.error(), QStringLiteral("Could not open the file picker. Try again."));
        QCOMPARE(card.fileName(), QStringLiteral("menu.pdf"));
        card.pick();
        // The old error goes as soon as a new pick starts, not when it ends.
        QVERIFY(card.error().isEmpty());
        QTRY_COMPARE(card.view(), FileUploadCardState::View::Empty);
        QVERIFY(!card.canContinue());
        // Without a file this must do nothing; settle() gives a wrong commit time to show up.
        card.proceed();
        QVERIFY(settle());
        QVERIFY(commits.isEmpty());

        FileUploadCardState any(descriptorOf(SubstepAnswerType::FileUpload, R"({"question":""})"), {}, &rig.env.services());
        QVERIFY(any.hasQuestion());
        QVERIFY(any.formatsLine().isEmpty());
        picker.answers = {menu};
        any.pick();
        QTRY_COMPARE(any.view(), FileUploadCardState::View::Chosen);
        // Without acceptedFormats the picker still gets a list, an empty one.
        QCOMPARE(picker.asked.last(), QStringList());
        any.clear();
        QCOMPARE(any.view(), FileUploadCardState::View::Empty);
    }

    // Continue uploads the file, then commits the upload's id and URL with the name and the size
    // in bytes, and no local path; a failed upload shows why and commits nothing.
    void uploadThenCommit_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("committed");
        QTest::addColumn<QString>("error");
        // Name and size come from the local file, id and URL from the server's reply. The text
        // fixes the order of the keys as well.
        QTest::newRow("uploaded") << 200 << qint64(2048)
                                  << "{\"fileName\":\"menu.pdf\",\"size\":2048,\"fileId\":\"srv-7\",\"fileUrl\":\"https://files.example/menu.pdf\"}"
                                  << "";
        // Only the beginning of the message is fixed here, since what follows is the reason for
        // the failure.
        QTest::newRow("server error") << 500 << qint64(10) << "" << "Couldn't upload this file:";
        // One byte above the limit, the smallest size that must be refused. The 200 is never
        // reached, as the refusal comes before sending.
        QTest::newRow("over the cap") << 200 << FileUploadService::kMaxUploadBytes + 1 << ""
                                      << "Couldn't upload this file: File exceeds 25MB limit";
    }
    void uploadThenCommit()
    {
        QFETCH(int, status);
        QFETCH(qint64, size);
        QFETCH(QString, committed);
        QFETCH(QString, error);
        IngestRig rig;
        await(rig.env.credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
        // The expiry lies 3600000 ms, one hour, after the test clock's present, so by that clock
        // the stored token is still current during the upload.
        await(rig.env.credentials().write(QStringLiteral("token_expires_at"), QString::number(rig.env.clock().nowMs() + 3600000)));
        rig.serve("POST", "/upload/multiple", status,
                  R"({"data":{"successful":[{"url":"https:\/\/files.example\/menu.pdf","id":"srv-7"}]}})");
        // The card uploads through this function. It runs the real compress-and-upload code on the
        // rig's own HTTP client, so the request arrives at the scripted route. It refers to the
        // rig, which must outlive the upload.
        rig.env.services().setUploader([&rig](Attachment attachment, std::function<void(int)> onProgress) {
            return compressAndUploadAttachment(rig.env.services().http(), std::move(attachment), std::move(onProgress), rig.env.services().http().sharedClock());
        });
        QueuedPicker picker;
        onboarding_file_upload::of(rig.env.services()).picker = picker.picker();
        picker.answers = {file("menu.pdf", size)};
        QList<Json> commits;
        FileUploadCardState card(descriptorOf(SubstepAnswerType::FileUpload, "{}"),
                                 [&commits](SubstepResult r) { commits << r.editedOutputs; }, &rig.env.services());
        card.pick();
        QTRY_COMPARE(card.view(), FileUploadCardState::View::Chosen);
        card.proceed();
        // The cap is checked before anything is sent.
        if (size <= FileUploadService::kMaxUploadBytes) QVERIFY(card.uploading() && !card.canContinue());
        // Ends for a success, a failed request and a refused size alike, so both branches below
        // start from a finished upload.
        QTRY_VERIFY(!card.uploading());
        if (committed.isEmpty()) {
            QVERIFY2(card.error().startsWith(error), qPrintable(card.error()));
            QVERIFY(commits.isEmpty());
            // The file is still chosen after a failure, so the user can try again without picking
            // it once more.
            QVERIFY(card.canContinue());
            return;
        }
        QCOMPARE(commits.size(), 1);
        QCOMPARE(dumped(commits.first()), committed);
        // The temporary directory must not appear anywhere in the commit: the path is of no use
        // outside this device.
        QVERIFY(!dumped(commits.first()).contains(m_dir.path()));
        QCOMPARE(rig.count("POST", "/upload/multiple"), 1);
    }

    void keyTitle_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("neither") << QByteArray("{}") << "" << "Paste your API key";
        // When both are present the question wins and the provider's label is not used.
        QTest::newRow("both") << QByteArray(R"({"question":"Your key?","providerLabel":"Square"})") << "Your key?"
                              << "Paste your API key";
        // The label is turned into a title only when there is no question, and the config's own
        // placeholder replaces the standard one.
        QTest::newRow("label alone") << QByteArray(R"({"providerLabel":"Square","placeholder":"sq0-"})")
                                     << "Connect Square" << "sq0-";
        // A question that is not text is treated as absent, so the title falls back to the label.
        QTest::newRow("question of another kind") << QByteArray(R"({"question":3,"providerLabel":"Square"})")
                                                  << "Connect Square" << "Paste your API key";
    }
    void keyTitle()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, title);
        QFETCH(QString, placeholder);
        // Needs neither services nor a real callback, as only the texts derived from the config
        // are read.
        ApiKeyPasteCardState card(descriptorOf(SubstepAnswerType::ApiKeyPaste, config.constData()), {});
        QCOMPARE(card.title(), title);
        QCOMPARE(card.placeholder(), placeholder);
    }

    // The paste gives the trimmed clipboard text (nothing for blanks); save commits the trimmed
    // key and nothing for blanks; the key reaches neither the debug output nor the file log.
    void keyPasteAndSave()
    {
        IngestRig rig;
        QString clipboard = QStringLiteral(" key-123\n");
        QList<Json> commits;
        // The clipboard is passed as a function that refers to the local variable, so changing the
        // variable changes what the next paste reads.
        ApiKeyPasteCardState card(descriptorOf(SubstepAnswerType::ApiKeyPaste, "{}"),
                                  [&commits](SubstepResult r) { commits << r.editedOutputs; },
                                  [&clipboard] { return clipboard; });
        // The leading blank and the closing newline are both cut.
        QCOMPARE(card.pastedText(), QStringLiteral("key-123"));
        clipboard = QStringLiteral("  \n\t");
        QCOMPARE(card.pastedText(), QString());
        clipboard.clear();
        QCOMPARE(card.pastedText(), QString());

        QStringList debug;
        // A Qt message handler is a plain function pointer, so the lambda cannot capture anything;
        // the static pointer is its way to this test's list.
        static QStringList* sink = nullptr;
        sink = &debug;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            if (sink) *sink << m;
        });
        // Switches on all of the program's categories, so debug lines that are normally silent are
        // searched as well.
        QLoggingCategory::setFilterRules(QStringLiteral("morvane.*=true"));
        // Blank text is not a key: the single commit counted below has to come from the next call.
        card.save(QStringLiteral("   "));
        card.save(QStringLiteral("sk-live-SECRET  "));
        QVERIFY(settle());
        // The handler is installed for the whole process, and sink points at a local of this test,
        // so both are put back while that list still exists.
        qInstallMessageHandler(previous);
        sink = nullptr;
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(commits.size(), 1);
        QCOMPARE(dumped(commits.first()), QStringLiteral(R"({"apiKey":"sk-live-SECRET"})"));
        // Looks for the tail of the key only, so a line that prints part of it would be caught
        // too.
        QVERIFY(!debug.join('\n').contains(QLatin1String("SECRET")));
        QVERIFY(!rig.env.logLines().join('\n').contains(QLatin1String("SECRET")));
    }

    // The provider table and what each word connects and looks up.
    void oauthProviders_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("shown"); // label, or "unsupported"
        QTest::addColumn<QString>("connects");
        // The word is matched whatever its case, and X connects under the name twitter.
        QTest::newRow("X upper case") << "X" << "X" << "twitter";
        QTest::newRow("twitter") << "twitter" << "X" << "twitter";
        QTest::newRow("linkedin") << "LinkedIn" << "LinkedIn" << "linkedin";
        // Label and connection differ here: the card says Meta and connects facebook.
        QTest::newRow("meta") << "meta" << "Meta" << "facebook";
        // An unsupported word has nothing to connect to, so the last column stays empty and the
        // test stops after checking that nothing happened.
        QTest::newRow("instagram") << "instagram" << "unsupported" << "";
        QTest::newRow("empty") << "" << "unsupported" << "";
    }
    void oauthProviders()
    {
        QFETCH(QString, provider);
        QFETCH(QString, shown);
        QFETCH(QString, connects);
        IngestRig rig;
        QStringList connected;
        // Replaces the browser round trip: it notes which provider was asked for and reports
        // success at once.
        oauth_connect::of(rig.env.services()).connector =
            [&connected](OAuthConnectTarget target) -> QCoro::Task<OAuthConnectionService::ConnectResult> {
            connected << target.provider;
            co_return OAuthConnectionService::ConnectResult{{"status", "success"}, {"provider", target.provider}};
        };
        QList<Json> commits;
        const QByteArray config = "{\"provider\":\"" + provider.toUtf8() + "\"}";
        OauthSubstepCardState card(descriptorOf(SubstepAnswerType::Oauth, config.constData()),
                                   [&commits](SubstepResult r) { commits << r.editedOutputs; }, &rig.env.services());
        QCOMPARE(card.supported() ? card.label() : QStringLiteral("unsupported"), shown);
        // The word is kept as the config spells it, so LinkedIn stays LinkedIn although linkedin
        // is what gets connected.
        QCOMPARE(card.provider(), provider);
        card.connectAccount();
        if (!card.supported()) {
            // Leaves time for a connection that should not start, so the empty list is a real
            // result.
            QVERIFY(settle());
            QVERIFY(connected.isEmpty());
            return;
        }
        QTRY_COMPARE(commits.size(), 1);
        QCOMPARE(connected, QStringList{connects});
        // The commit carries the config's word and not the connected name: for meta it says meta,
        // although facebook was connected.
        QCOMPARE(dumped(commits.first()), QStringLiteral("{\"provider\":\"") + provider + QStringLiteral("\",\"connected\":true}"));
    }

    // Failed and cancelled attempts; the confirm's checks against the connections list; the page
    // picker for a connection still pending pages, after which it commits (also when skipped).
    void oauthAttemptsAndConfirm()
    {
        IngestRig rig;
        // The connector refers to this variable, so changing it later changes how the next attempt
        // ends without replacing the connector.
        QString outcome = QStringLiteral("fail");
        oauth_connect::of(rig.env.services()).connector =
            [&outcome](OAuthConnectTarget target) -> QCoro::Task<OAuthConnectionService::ConnectResult> {
            // A cancelled attempt arrives as an exception whose text holds CANCELED, while a
            // failed one is an ordinary result with status error. The card has to tell the two
            // apart.
            if (outcome == QLatin1String("cancel")) throw std::runtime_error("PlatformException(CANCELED, closed)");
            co_return OAuthConnectionService::ConnectResult{{"status", "error"}, {"provider", target.provider}};
        };
        QStringList pickedFor;
        // Stands in for the page picker: it notes the provider it was opened for and ends as
        // skipped with nothing chosen.
        oauth_connect::of(rig.env.services()).presentOAuthAssetPicker =
            [&pickedFor](QObject*, QString provider) -> QCoro::Task<OAuthAssetPickerResult> {
            pickedFor << provider;
            co_return OAuthAssetPickerResult{OAuthAssetPickerOutcome::skipped, 0, 0};
        };
        QList<Json> commits;
        OauthSubstepCardState card(descriptorOf(SubstepAnswerType::Oauth, R"({"provider":"meta","question":"Q"})"),
                                   [&commits](SubstepResult r) { commits << r.editedOutputs; }, &rig.env.services());
        QCOMPARE(card.subtitle(), QStringLiteral("Opens Meta in your browser to authorize Ostrel Trevik."));
        QCOMPARE(card.launchText(), QStringLiteral("Connect"));
        card.connectAccount();
        // The failed attempt still counts as launched, which is what changes the button and the
        // subtitle below and offers the confirm.
        QTRY_VERIFY(card.launched() && !card.connecting());
        QCOMPARE(card.error(), QString::fromLatin1(OauthSubstepCardState::kConnectFailed));
        QCOMPARE(card.launchText(), QStringLiteral("Open again"));
        QCOMPARE(card.subtitle(), QStringLiteral("Authorize in your browser, then tap \"I've connected\" below."));
        QCOMPARE(card.confirmText(), QStringLiteral("I've connected Meta"));

        // A check that finds no connected account keeps the red line and says so in grey.
        rig.serve("GET", "/oauth/connections", 200,
                  R"({"data":[{"provider":"facebook","connected":false},{"provider":"twitter","connected":true}]})");
        // Facebook is listed but not connected, and the connected entry is another provider, so
        // the check has to match provider and state in the same entry.
        card.confirm();
        // The text changes as soon as the check starts, before the list has been read.
        QCOMPARE(card.confirmText(), QStringLiteral("Checking…"));
        QTRY_VERIFY(!card.checking());
        // A check without a result adds its note but does not clear the error of the earlier
        // attempt; the two are held apart.
        QCOMPARE(card.error(), QString::fromLatin1(OauthSubstepCardState::kConnectFailed));
        QCOMPARE(card.info(), QStringLiteral("We could not find a connected Meta account yet. Finish the connection "
                                             "first, or tap Connect."));
        // A cancelled attempt shows nothing.
        outcome = QStringLiteral("cancel");
        card.connectAccount();
        QTRY_VERIFY(!card.connecting());
        // Starting again clears both the old error and the note, and the cancellation puts nothing
        // in their place.
        QVERIFY(card.error().isEmpty() && card.info().isEmpty());
        QVERIFY(commits.isEmpty());

        // Connected, with pages still to choose: the picker, then the commit.
        rig.serve("GET", "/oauth/connections", 200, R"({"data":[{"provider":"Facebook","connected":true,"pendingSelection":true}]})");
        card.confirm();
        // The picker ended as skipped, yet the commit follows: choosing pages is not a condition
        // for being connected.
        QTRY_COMPARE(commits.size(), 1);
        // The entry is found although it is written with a capital, and the picker gets the name
        // as the list spells it.
        QCOMPARE(pickedFor, QStringList{QStringLiteral("Facebook")});
        QCOMPARE(dumped(commits.first()), QStringLiteral(R"({"provider":"meta","connected":true})"));
        // Once it has committed, neither a new check nor a new connection may commit again, so the
        // count stays at 1.
        card.confirm();
        card.connectAccount();
        QVERIFY(settle());
        QCOMPARE(commits.size(), 1);
    }
};

MORVANE_TEST(AccountCardsTest)

#include "cards_tests.moc"
