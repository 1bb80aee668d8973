/*
 * Drives the composer docked under a reply draft through the controller that owns it, with a
 * loopback server answering both the record load and the regeneration. A test that needs a
 * controller builds its own PendingFixture, sets up the replies, opens record d1, then acts by
 * mode changes, bar sends or direct edits. Outcomes are read back from the draft text, the record,
 * the request counts and the toast list, where one toast is a string of kind, title and detail
 * joined by bars. Results that arrive over the network are awaited with the QTRY macros. The tests
 * of bindings and eligibility need no server and call static functions on literal records.
 */
#include "pending_fixture.h"

#include "support/sent_requests.h"
#include "support/test_main.h"

#include "features/composer/voice_services.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The d1 in this path has to match the id used by draftRecord and openDraft, or the composer's
// request would miss the route and the counts taken on it would stay at zero.
const char* const kRegenerate = "/pending-actions/d1/regenerate-draft";

// The fixed updatedAt lets a test tell a record that kept its stamp from one that took the stamp
// of a regenerate reply. A payload without draftText gives a draft that has no text yet.
Json draftRecord(const char* type, const Json& payload, const char* status = "PENDING")
{
    // Each inner pair begins with a string, which makes the list a JSON object and not an array of
    // arrays.
    return Json{{"id", "d1"}, {"actionType", type}, {"status", status}, {"updatedAt", "2026-03-01T10:00:00Z"}, {"payload", payload}};
}

// The record is served before the open because opening loads it. Callers read the composer
// straight after this call without waiting, so they rely on the record being there when it
// returns.
PendingActionDetailController* openDraft(PendingFixture& f, const Json& record)
{
    f.serve(QStringLiteral("d1"), record);
    return f.open(QStringLiteral("d1"));
}

// Call this before the mode change or send that asks for a new draft. A status other than 200
// delivers the body as a failure, and delayMs holds the answer back so that other work can finish
// first.
void regenerateAnswers(PendingFixture& f, const QByteArray& body, int status = 200, int delayMs = 0)
{
    loopback::Reply reply = loopback::Reply::json(status, body);
    f.server().route("POST", kRegenerate, reply.withDelay(delayMs));
}

// Sends the composer's field through the wide bar, as Enter would.
void sendFromBar(PendingActionDetailController* c, const QString& text)
{
    // The text goes in first because pressSend takes no argument and works on what the field
    // holds.
    c->composer()->desktopBar()->setText(text);
    c->composer()->desktopBar()->pressSend();
}

} // namespace

// The composer docked under a reply draft: its three modes, the regeneration and the draft it
// keeps in step with the record, against the loopback server.
class DraftComposerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A payload with no draftText reads as an empty draft, not as an error. Such a record is still
    // eligible, and the composer opens in the refining mode without a changeMode call.
    void aDraftlessReplyStartsEmpty()
    {
        PendingFixture f;
        auto* c = openDraft(f, draftRecord("DM_REPLY", Json::object()));
        QCOMPARE(c->composer()->draftText(), QString());
        QVERIFY(c->composer()->eligible());
        QCOMPARE(c->composer()->mode(), ComposerMode::youPlusAiRefine);
    }

    void youModeRewritesTheDraftWithoutARequest()
    {
        PendingFixture f;
        auto* c = openDraft(f, draftRecord("DM_REPLY", J(R"({"draftText":"Hi Nora"})")));
        // The modes are passed by number: 0 is you, 1 is you plus AI and 2 is AI alone.
        c->composer()->changeMode(0);
        QVERIFY(c->composer()->draftEditable());
        // The spaces at both ends are there to show the trim, since the draft must come out
        // without them. The field is emptied once the text has been taken over.
        sendFromBar(c, QStringLiteral("  See you Thursday at 10.  "));
        QTRY_COMPARE(c->composer()->draftText(), QStringLiteral("See you Thursday at 10."));
        QTRY_COMPARE(c->composer()->desktopBar()->text(), QString());
        QCOMPARE(f.toasts(), QStringList{QStringLiteral("info|Draft updated. Tap Approve to send it.|")});
        QCOMPARE(f.server().count("POST", kRegenerate), 0);
    }

    // No mode is chosen here, so the bar's text acts as guidance for a new draft and does not
    // become the draft itself. The reply's stamp also reaches the record, which moves from
    // 2026-03-01T10:00:00Z to 2026-03-02T08:00:00Z.
    void guidanceGoesOutTrimmed()
    {
        PendingFixture f;
        regenerateAnswers(f, R"({"status":"success","data":{"status":"PENDING","payload":{"draftText":"Shorter."},"updatedAt":"2026-03-02T08:00:00Z"}})");
        auto* c = openDraft(f, draftRecord("COMMENT_REPLY", J(R"({"draftText":"A long answer"})")));
        sendFromBar(c, QStringLiteral("  make it shorter  "));
        QTRY_COMPARE(c->composer()->draftText(), QStringLiteral("Shorter."));
        // Comparing the whole body shows that guidance is its only key, and that the text was
        // trimmed before it was sent.
        QCOMPARE(QString::fromUtf8(f.posts(QString::fromLatin1(kRegenerate)).first().body), QStringLiteral(R"({"guidance":"make it shorter"})"));
        QCOMPARE(c->composer()->desktopBar()->text(), QString());
        QCOMPARE(pending_action::text(*c->record(), "updatedAt"), QStringLiteral("2026-03-02T08:00:00Z"));
        // The regeneration has to be over before the toasts are read, so that the list is
        // complete.
        QTRY_VERIFY(!c->composer()->regenerating());
        QCOMPARE(f.toasts(), QStringList{QStringLiteral("success|Draft updated|")});
    }

    // Entering mode 2 starts a regeneration without a send, while choosing it again when already
    // there starts none. The sequence 2, 2, 0, 2 therefore makes two requests, not three.
    void aiModeRegeneratesOnEachEntry()
    {
        PendingFixture f;
        regenerateAnswers(f, R"({"status":"success","data":{"payload":{"draftText":"Fresh"}}})");
        auto* c = openDraft(f, draftRecord("DM_REPLY", J(R"({"draftText":"Old"})")));
        c->composer()->changeMode(2);
        QTRY_COMPARE(f.server().count("POST", kRegenerate), 1);
        // Nothing was typed, so the request carries an empty object with no guidance key.
        QCOMPARE(QString::fromUtf8(f.posts(QString::fromLatin1(kRegenerate)).first().body), QStringLiteral("{}"));
        // The first run must end before mode 2 is entered again, because a regeneration is not
        // started while another is running and the count would stay at 1.
        QTRY_VERIFY(!c->composer()->regenerating());
        c->composer()->changeMode(2); // already there
        c->composer()->changeMode(0);
        c->composer()->changeMode(2);
        QTRY_COMPARE(f.server().count("POST", kRegenerate), 2);
        // The AI mode shows a status row in place of the field, so a send there does nothing.
        QVERIFY(c->composer()->presentation()->statusRow());
        // The count is taken again after the second run has ended, so a request set off by that
        // ending would show up as a third.
        QTRY_VERIFY(!c->composer()->regenerating());
        QCOMPARE(f.server().count("POST", kRegenerate), 2);
    }

    // Qt Test fills the rows here and runs regenerateReplies once for each of them. The draft in
    // place beforehand is "Old", so a row expecting "Old" is one where the reply must be turned
    // down.
    void regenerateReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("draft");
        QTest::addColumn<QString>("recordStatus");
        QTest::addColumn<QString>("updatedAt");
        QTest::addColumn<QString>("toast");
        // Status and updatedAt are absent from this reply, so the record keeps its own values and
        // only the draft changes.
        QTest::newRow("only a payload") << 200 << R"({"status":"success","data":{"payload":{"draftText":"New"}}})" << "New" << "PENDING"
                                        << "2026-03-01T10:00:00Z" << "success|Draft updated|";
        // An explicit null counts the same as a missing key and must not wipe the record's status
        // or stamp.
        QTest::newRow("nulls keep what was there")
            << 200 << R"({"status":"success","data":{"status":null,"payload":{"draftText":"New"},"updatedAt":null}})" << "New"
            << "PENDING" << "2026-03-01T10:00:00Z" << "success|Draft updated|";
        // The reply must carry status "success". With success set to true instead, it is a failure
        // even though the code is 200 and a usable draft is inside.
        QTest::newRow("success flag is not enough") << 200 << R"({"success":true,"data":{"payload":{"draftText":"New"}}})" << "Old"
                                                    << "PENDING" << "2026-03-01T10:00:00Z"
                                                    << "error|Couldn't update the draft|Please try again.";
        QTest::newRow("data not a map") << 200 << R"({"status":"success","data":"New"})" << "Old" << "PENDING"
                                        << "2026-03-01T10:00:00Z" << "error|Couldn't update the draft|Please try again.";
        // The server's message becomes the toast's detail after trimming, so " Too many drafts
        // today " loses its outer spaces. Without a message the detail falls back to "Please try
        // again."
        QTest::newRow("server message") << 429 << R"({"message":" Too many drafts today "})" << "Old" << "PENDING"
                                        << "2026-03-01T10:00:00Z" << "error|Couldn't update the draft|Too many drafts today";
        QTest::newRow("server failure without message") << 500 << "{}" << "Old" << "PENDING" << "2026-03-01T10:00:00Z"
                                                        << "error|Couldn't update the draft|Please try again.";
    }
    void regenerateReplies()
    {
        QFETCH(int, status);
        QFETCH(QString, reply);
        PendingFixture f;
        regenerateAnswers(f, reply.toUtf8(), status);
        auto* c = openDraft(f, draftRecord("DM_REPLY", J(R"({"draftText":"Old"})")));
        c->composer()->changeMode(2);
        // Waiting for the request first keeps the next wait from passing before the regeneration
        // has begun.
        QTRY_COMPARE(f.server().count("POST", kRegenerate), 1);
        QTRY_VERIFY(!c->composer()->regenerating());
        QTEST(c->composer()->draftText(), "draft");
        QTEST(pending_action::status(*c->record()), "recordStatus");
        QTEST(pending_action::text(*c->record(), "updatedAt"), "updatedAt");
        // Reading with value(0) yields an empty string when no toast was raised, so the comparison
        // fails cleanly where an index into an empty list would stop the program.
        QTEST(f.toasts().value(0), "toast");
        // The status row must return to idle after a failure as well as after a success.
        QCOMPARE(c->composer()->aiStatus(), AiStatusRowState::idle);
    }

    // The regeneration and the decision are tracked apart: regenerating() disables the bars, while
    // isSubmitting() stays false so that a decision can still be made.
    void regenerationHasItsOwnFlag()
    {
        PendingFixture f;
        regenerateAnswers(f, R"({"status":"success","data":{"payload":{"draftText":"New"}}})");
        auto* c = openDraft(f, draftRecord("DM_REPLY", J(R"({"draftText":"Old"})")));
        // Holding begins after the open, so the record load is answered as usual and the one held
        // request is the regeneration.
        f.server().setHeld(true);
        c->composer()->changeMode(2);
        QTRY_COMPARE(f.server().heldCount(), 1);
        QVERIFY(c->composer()->regenerating());
        QCOMPARE(c->composer()->aiStatus(), AiStatusRowState::drafting);
        QVERIFY(c->composer()->presentation()->drafting());
        // The field is disabled and a second regeneration is not started.
        QVERIFY(!c->composer()->homeBar()->isEnabled());
        QVERIFY(!c->composer()->desktopBar()->isEnabled());
        SentRequests sent(f.server(), f.env().services().http());
        // Mode 0 would rewrite the draft and mode 1 would ask for another, so these two sends try
        // both ways of changing it while the first request is still open. Neither may add to the
        // count.
        c->composer()->changeMode(0);
        sendFromBar(c, QStringLiteral("ignored"));
        c->composer()->changeMode(1);
        sendFromBar(c, QStringLiteral("again"));
        QVERIFY(sent.settle());
        QCOMPARE(f.server().count("POST", kRegenerate), 1);
        // The decision buttons stay usable.
        QVERIFY(!c->isSubmitting());
        f.server().setHeld(false);
        f.server().releaseHeld();
        QTRY_VERIFY(!c->composer()->regenerating());
        QVERIFY(c->composer()->desktopBar()->isEnabled());
        QCOMPARE(c->composer()->draftText(), QStringLiteral("New"));
    }

    // A decision made during a regeneration wins over it. The answer is delayed by 600 ms so that
    // the approve and the reload after it come first, and it carries PENDING and "Late draft",
    // both of which must be dropped without a success toast.
    void anApproveDuringARegenerationSendsTheTextOnScreen()
    {
        PendingFixture f;
        // The new draft arrives late, after the approve and its reload.
        regenerateAnswers(f, R"({"status":"success","data":{"status":"PENDING","payload":{"draftText":"Late draft"}}})", 200, 600);
        f.server().route("POST", "/pending-actions/d1/approve", loopback::Reply::json(200, "{}"));
        auto* c = openDraft(f, draftRecord("DM_REPLY", J(R"({"draftText":"Old"})")));
        c->composer()->changeMode(2);
        QTRY_COMPARE(f.server().count("POST", kRegenerate), 1);
        // The edit is made while the request is open. The approve must send these words, not the
        // "Old" that was loaded.
        c->composer()->setDraftText(QStringLiteral("My own words"));
        // This is served before the approve because the reload that follows the approve has to
        // find the decided record.
        f.serve(QStringLiteral("d1"), draftRecord("DM_REPLY", J(R"({"draftText":"My own words"})"), "APPROVED"));
        c->approveGeneralized();
        QTRY_COMPARE(f.server().count("POST", "/pending-actions/d1/approve"), 1);
        QCOMPARE(QString::fromUtf8(f.posts(QStringLiteral("/pending-actions/d1/approve")).first().body),
                 QStringLiteral(R"({"draftText":"My own words"})"));
        QTRY_COMPARE(pending_action::status(*c->record()), QStringLiteral("APPROVED"));
        QVERIFY(!c->composer()->eligible());
        // Once the flag clears the late answer has been dealt with, so the checks below see
        // whatever it did.
        QTRY_VERIFY(!c->composer()->regenerating());
        // The late answer brought neither the pending status nor its older draft back.
        QCOMPARE(pending_action::status(*c->record()), QStringLiteral("APPROVED"));
        QCOMPARE(c->composer()->draftText(), QStringLiteral("My own words"));
        QVERIFY(!f.toasts().contains(QStringLiteral("success|Draft updated|")));
    }

    // What decides is whether the server's draft has changed, not whether it differs from the text
    // on screen. Loading "First" again leaves "First, edited" alone, while "Second" is new and
    // replaces the edit.
    void reloadsKeepEditsUntilTheServerDraftChanges()
    {
        PendingFixture f;
        auto* c = openDraft(f, draftRecord("DM_REPLY", J(R"({"draftText":"First"})")));
        c->composer()->setDraftText(QStringLiteral("First, edited"));
        c->retry();
        QTRY_COMPARE(c->state(), QStringLiteral("ready"));
        QCOMPARE(c->composer()->draftText(), QStringLiteral("First, edited"));
        f.serve(QStringLiteral("d1"), draftRecord("DM_REPLY", J(R"({"draftText":"Second"})")));
        c->retry();
        QTRY_COMPARE(c->composer()->draftText(), QStringLiteral("Second"));
    }

    // Editing needs both mode 0 and an open record. A pending record in mode 1 or 2 is locked, and
    // so is a declined one in mode 0.
    void theDraftIsEditableOnlyInYouModeOnAnOpenRecord_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("editable");
        QTest::newRow("you, pending") << "PENDING" << 0 << true;
        QTest::newRow("you + ai") << "PENDING" << 1 << false;
        QTest::newRow("ai") << "PENDING" << 2 << false;
        QTest::newRow("you, declined") << "REJECTED" << 0 << false;
        // A superseded record still counts as open here, unlike a rejected one.
        QTest::newRow("you, superseded") << "SUPERSEDED" << 0 << true;
    }
    void theDraftIsEditableOnlyInYouModeOnAnOpenRecord()
    {
        QFETCH(QString, status);
        QFETCH(int, mode);
        PendingFixture f;
        // The row with mode 2 asks for a draft as soon as the mode is entered, so the route has to
        // exist. The empty data object brings no new text.
        regenerateAnswers(f, R"({"status":"success","data":{}})");
        auto* c = openDraft(f, draftRecord("COMMENT_REPLY", J(R"({"draftText":"Hi"})"), qPrintable(status)));
        c->composer()->changeMode(mode);
        QTEST(c->composer()->draftEditable(), "editable");
        // This lets the request of the mode 2 row finish before the fixture goes out of scope.
        QTRY_VERIFY(!c->composer()->regenerating());
    }

    // The two reply types label the platform differently: a comment shows a readable name such as
    // "Instagram", while a message shows capitals such as "WHATSAPP". Each has its own fallback
    // words when the platform or the person is missing.
    void bindings_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("recipient");
        QTest::newRow("comment on instagram") << R"({"actionType":"COMMENT_REPLY","payload":{"platform":"INSTAGRAM","commentAuthorName":"Lena"}})"
                                              << "Instagram" << "Lena";
        // The action type is matched without regard to case, and the platform is found on the
        // record when the payload has none.
        QTest::newRow("comment, record platform") << R"({"actionType":"comment_reply","platform":"facebook","payload":{}})" << "Facebook"
                                                  << "this commenter";
        QTest::newRow("comment without platform") << R"({"actionType":"COMMENT_REPLY","payload":{}})" << "this platform" << "this commenter";
        QTest::newRow("dm") << R"({"actionType":"DM_REPLY","platform":"whatsapp","payload":{"contactDisplay":"Nora"}})" << "WHATSAPP" << "Nora";
        QTest::newRow("dm without contact") << R"({"actionType":"DM_REPLY","payload":{}})" << "Platform" << "this contact";
    }
    void bindings()
    {
        QFETCH(QString, record);
        const LiteralSendBinding binding = PendingDraftComposer::bindingFor(J(qPrintable(record)));
        QCOMPARE(binding.kind(), QStringLiteral("pending_action_draft"));
        QTEST(binding.channelLabel(), "channel");
        QTEST(binding.recipientName(), "recipient");
        // With no target and no callback after sending, the binding carries just a kind and
        // labels.
        QVERIFY(binding.target().isEmpty());
        QVERIFY(!binding.onAfterSend());
    }

    void capabilitiesOfTheDock()
    {
        PendingFixture f;
        auto* c = openDraft(f, draftRecord("DM_REPLY", J(R"({"contactDisplay":"Nora"})")));
        const ComposerCapabilitiesPtr& caps = c->composer()->capabilities();
        QVERIFY(caps && caps->paPending());
        QCOMPARE(caps->defaultMode(), ComposerMode::youPlusAiRefine);
        // The hint and disclaimer below belong to mode 0, so the composer must first leave its
        // default mode.
        c->composer()->changeMode(0);
        QCOMPARE(c->composer()->presentation()->hint(), QStringLiteral("Edit the draft above, or type your own version here…"));
        QCOMPARE(c->composer()->presentation()->disclaimer(), QStringLiteral("This updates the draft above. Nothing sends until you tap Approve."));
    }

    // Eligibility takes a reply type, a PENDING status, no required template and no recipients. A
    // missing status is not taken as pending.
    void eligibility_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("eligible");
        QTest::newRow("pending dm") << R"({"actionType":"DM_REPLY","status":"PENDING"})" << true;
        QTest::newRow("no status") << R"({"actionType":"DM_REPLY"})" << false;
        QTest::newRow("e-mail") << R"({"actionType":"EMAIL_REPLY","status":"PENDING"})" << false;
        QTest::newRow("whatsapp template") << R"({"actionType":"DM_REPLY","status":"PENDING","payload":{"platform":"WHATSAPP","messageMode":"template-required"}})" << false;
        // One entry is enough to rule the record out, whatever its form: here it is a bare string.
        // An empty list counts as no recipients.
        QTest::newRow("recipients of any items") << R"({"actionType":"COMMENT_REPLY","status":"PENDING","payload":{"recipients":["x"]}})" << false;
        QTest::newRow("empty recipients") << R"({"actionType":"COMMENT_REPLY","status":"PENDING","payload":{"recipients":[]}})" << true;
    }
    void eligibility()
    {
        QFETCH(QString, record);
        QTEST(PendingDraftComposer::eligibleFor(J(qPrintable(record))), "eligible");
    }

    // The padding is 220 until a height is reported, and then the height plus 16: 120 gives 136
    // and 121 gives 137. The report of 120.3 is 0.3 away from 120, so it raises no signal and
    // changes nothing.
    void heightReportsUnderHalfAPixelAreIgnored()
    {
        PendingFixture f;
        auto* c = openDraft(f, draftRecord("DM_REPLY", Json::object()));
        PendingDraftComposer* composer = c->composer();
        QCOMPARE(composer->bottomPadding(), 220.0);
        QSignalSpy changes(composer, &PendingDraftComposer::heightChanged);
        composer->reportHeight(120.0);
        composer->reportHeight(120.3);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(composer->bottomPadding(), 136.0);
        composer->reportHeight(121.0);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(composer->bottomPadding(), 137.0);
    }

    void aDecisionDisablesTheComposer()
    {
        PendingFixture f;
        f.server().route("POST", "/pending-actions/d1/approve", loopback::Reply::json(200, "{}"));
        auto* c = openDraft(f, draftRecord("DM_REPLY", Json::object()));
        // Holding the answer keeps the approve open long enough to see the bar disabled.
        f.server().setHeld(true);
        c->approveGeneralized();
        QVERIFY(c->isSubmitting());
        QVERIFY(!c->composer()->desktopBar()->isEnabled());
        f.server().setHeld(false);
        f.server().releaseHeld();
        // No other record was served, so d1 still reads PENDING after the approve and the bar
        // becomes usable again.
        QTRY_VERIFY(!c->isSubmitting());
        QVERIFY(c->composer()->desktopBar()->isEnabled());
    }

    // Both bars are made with their root's parts: a staged file uploads through the root's
    // uploader, and the microphone is the root's.
    void theBarsWorkThroughTheirRoot()
    {
        PendingFixture f;
        AppServices& root = f.env().services();
        QStringList uploaded;
        // This uploader notes the name and reports success at once, so nothing leaves the test. It
        // is set before the record is opened, so it is in place when the composer's bars come into
        // use.
        root.setUploader([&uploaded](Attachment a, std::function<void(int)>) -> QCoro::Task<Attachment> {
            uploaded << a.fileName;
            co_return a.copyWith({.uploadStatus = UploadStatus::success, .uploadProgress = 100});
        });
        auto* c = openDraft(f, draftRecord("DM_REPLY", Json::object()));
        const QList<InputBarController*> bars{c->composer()->desktopBar(), c->composer()->homeBar()};
        for (InputBarController* bar : bars) {
            QCOMPARE(bar->dictationServiceObject(), static_cast<QObject*>(&rootTranscription(root)));
            bar->addFiles({QUrl::fromLocalFile(QStringLiteral("/tmp/notes.pdf"))});
            // Each bar has its own staging area and holds one file, although both uploads reach
            // the same uploader.
            QTRY_COMPARE(bar->staging()->count(), 1);
            QTRY_COMPARE(bar->staging()->attachments().first().uploadStatus, UploadStatus::success);
        }
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(uploaded, (QStringList{QStringLiteral("notes.pdf"), QStringLiteral("notes.pdf")}));
    }
};
MORVANE_TEST(DraftComposerTest)

#include "draft_composer_test.moc"
