// The competitors page and its add dialog over the loopback server: pasted addresses stripped
// to the handle, typing that keeps a "/" until submit, the counted toasts of an add, the search
// over names and accounts, and stopping to track a person whose removals all, some or none
// went through.

#include "subjects_rig.h"

#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "features/subjects/competitors_page_controller.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// Runs AddCompetitorDialogModel and CompetitorsPageController against a local server with prepared
// replies, and checks both what they show and which requests they sent. Dialog cases edit one or
// more channels, call submit(), then wait for the added signal or a toast before they read the
// requests. Page cases load this list first and wait until loading ends, since searching and
// removing work on the loaded persons. The three persons have two, one and no accounts, so that
// counts, plurals and the removal with no request can be told apart. Each data row builds its own
// rig, so no toast or request carries over.
const QByteArray competitorPersonsBody = R"({"status":"success","data":{"items":[
 {"competitorUserId":"p1","name":"Acme","accounts":[{"id":"a1","platform":"TWITTER","platformHandle":"acme"},
                                                    {"id":"a2","platform":"LINKEDIN","platformHandle":"company/acme","label":"Main rival"}]},
 {"competitorUserId":"p2","name":"Solo","accounts":[{"id":"a3","platform":"INSTAGRAM","platformHandle":"solo","displayName":"Solo Shop"}]},
 {"competitorUserId":"p3","name":"Ghost","accounts":[]}]}})";

// Turns a platform's name into the channel index that edit() takes, by walking the specs, so the
// tests do not depend on their order. The name must match exactly, case included; -1 means there
// is no such channel.
int competitorChannel(const QString& platform)
{
    for (qsizetype i = 0; i < competitorChannelSpecs().size(); ++i) {
        if (competitorChannelSpecs().at(i).platform == platform) return static_cast<int>(i);
    }
    return -1;
}

// Takes a snapshot of the titles now in the queue. The waits below call it again on every poll, so
// a toast that arrives later is still found.
QStringList competitorToasts(SubjectsRig& rig)
{
    QStringList out;
    for (quint64 id : rig.core().toasts().ids()) out << rig.core().toasts().titleOf(id);
    return out;
}

} // namespace

class CompetitorsPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "typed" is entered key by key unless "paste" is set; "field" is what the field shows
    // after the last change, "sent" the handle the submit sends.
    void normalising_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("sent");
        // Scheme, host, closing slash and query all go in one edit, which leaves only "jane" in
        // the field.
        QTest::newRow("instagram address") << "INSTAGRAM" << "https://www.instagram.com/jane/?utm=1" << true << "jane" << "jane";
        // The scheme and host are recognised in capitals too.
        QTest::newRow("capital address") << "INSTAGRAM" << "HTTPS://WWW.INSTAGRAM.COM/jane" << true << "jane" << "jane";
        // The "@" is gone from the field at once, but the slash stays: the field ends as "jane/"
        // and only the request carries "jane".
        QTest::newRow("x typed with @ and /") << "TWITTER" << "@jane/" << false << "jane/" << "jane";
        QTest::newRow("older twitter domain") << "TWITTER" << "http://twitter.com/jane" << true << "jane" << "jane";
        // For YouTube the "channel/" part is dropped with the host, whereas LinkedIn keeps "in/",
        // which is needed to tell a person from a company.
        QTest::newRow("youtube channel") << "YOUTUBE" << "youtube.com/channel/UC123" << true << "UC123" << "UC123";
        QTest::newRow("youtube @") << "YOUTUBE" << "https://youtube.com/@jane" << true << "jane" << "jane";
        QTest::newRow("linkedin without scheme") << "LINKEDIN" << "www.linkedin.com/in/jane" << true << "in/jane" << "in/jane";
        QTest::newRow("linkedin typed by key") << "LINKEDIN" << "in/jane" << false << "in/jane" << "in/jane";
        // A prefix with nothing behind it is not held back: submit cuts the closing slash and
        // sends "company" as the handle.
        QTest::newRow("linkedin half typed") << "LINKEDIN" << "company/" << false << "company/" << "company";
        // The "#" part is cut even when the text holds no address at all.
        QTest::newRow("fragment") << "TIKTOK" << "jane#top" << true << "jane" << "jane";
        QTest::newRow("tiktok address") << "TIKTOK" << "https://www.tiktok.com/@jane.doe/" << true << "jane.doe" << "jane.doe";
    }
    void normalising()
    {
        QFETCH(QString, platform);
        QFETCH(QString, typed);
        QFETCH(bool, paste);
        QFETCH(QString, field);
        QFETCH(QString, sent);
        SubjectsRig rig;
        // The route has to be there before submit(), or the request would find no prepared answer
        // and added would not come.
        rig.server().route("POST", "/competitors", loopback::Reply::json(200, R"({"status":"success"})"));
        AddCompetitorDialogModel dialog(rig.core().http(), rig.core().toasts());
        const int channel = competitorChannel(platform);
        QString shown;
        if (paste) {
            shown = dialog.edit(channel, typed);
        } else {
            // As a field does: it takes the model's text back only when it differs.
            for (QChar c : typed) {
                // Each key passes the whole text so far to edit(), so every half-typed state is
                // normalised. This is why a closing slash must survive: were "in/" turned into
                // "in", the next keys would build "injane" instead of "in/jane".
                const QString next = shown + c;
                const QString normalized = dialog.edit(channel, next);
                shown = normalized != next ? normalized : next;
            }
        }
        QCOMPARE(shown, field);
        QVERIFY(dialog.hasAnyHandle());
        // The spy is connected before submit(), so the signal cannot slip past between the call
        // and the wait.
        QSignalSpy added(&dialog, &AddCompetitorDialogModel::added);
        dialog.submit();
        QVERIFY(added.wait(10000));
        const QList<loopback::Request> posts = rig.server().requestsTo("POST", "/competitors");
        // Just one channel was filled, so exactly one request may go out; the untouched channels
        // must not send empty handles.
        QCOMPARE(posts.size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(posts.first().body).object();
        QCOMPARE(body.value("handle").toString(), sent);
        QCOMPARE(body.value("platform").toString(), platform);
    }

    // Three channels; the server refuses the handles named "fail".
    void submitting_data()
    {
        QTest::addColumn<QStringList>("handles"); // TWITTER, LINKEDIN, INSTAGRAM; empty: unfilled
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("toast");
        // Three requests go out and one is refused, so the toast counts 2 and 1. A partial success
        // still closes the dialog.
        QTest::newRow("two of three") << QStringList{"a", "fail", "c"} << "Rival" << true << "Added 2, 1 failed";
        QTest::newRow("all fail") << QStringList{"fail", "fail", "fail"} << "" << false << "Failed to add competitor";
        // Two of the handles are empty and send nothing, which leaves one request and the singular
        // "channel". The label of spaces must not reach the body.
        QTest::newRow("one channel, blank label") << QStringList{"", "in/jane", ""} << "   " << true << "Added 1 channel";
        QTest::newRow("three") << QStringList{"a", "b", "c"} << "" << true << "Added 3 channels";
    }
    void submitting()
    {
        QFETCH(QStringList, handles);
        QFETCH(QString, label);
        QFETCH(bool, closes);
        QFETCH(QString, toast);
        SubjectsRig rig;
        // The three requests share method and path, so a fixed route could not answer them
        // differently; the fallback reads the handle from the body and refuses "fail" with a 500.
        // For methods other than POST it gives no answer of its own.
        rig.server().setFallback([](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.method != u"POST") return std::nullopt;
            const bool fail = QJsonDocument::fromJson(r.body).object().value("handle").toString() == u"fail";
            return loopback::Reply::json(fail ? 500 : 200, fail ? R"({"message":"no"})" : R"({"status":"success"})");
        });
        AddCompetitorDialogModel dialog(rig.core().http(), rig.core().toasts());
        dialog.setLabel(label);
        // The list's positions stand for TWITTER, LINKEDIN and INSTAGRAM; each is translated to
        // its channel index. Empty handles are passed to edit() as well, so the model itself has
        // to leave them out.
        for (int i = 0; i < handles.size(); ++i) dialog.edit(competitorChannel(QStringList{"TWITTER", "LINKEDIN", "INSTAGRAM"}.at(i)), handles.at(i));
        QSignalSpy added(&dialog, &AddCompetitorDialogModel::added);
        dialog.submit();
        // Read straight after submit(), before the event loop can deliver an answer: the busy
        // state must be set by the call itself.
        QVERIFY(dialog.saving());
        // The toast sums up all channels, so it is the sign that the last answer is in and the
        // checks below can read the final state.
        QTRY_VERIFY_WITH_TIMEOUT(competitorToasts(rig).contains(toast), 10000);
        // One signal at most, however many channels succeeded. After a success saving() stays
        // true, since the dialog is on its way out; it goes back to false only when every channel
        // failed.
        QCOMPARE(added.size(), closes ? 1 : 0);
        QCOMPARE(dialog.saving(), closes); // a failed add lets the user try again
        const QList<loopback::Request> posts = rig.server().requestsTo("POST", "/competitors");
        // count(QString()) finds the empty handles, because a null and an empty QString compare
        // equal: for the one-channel row 3 - 2 leaves 1.
        QCOMPARE(posts.size(), handles.size() - handles.count(QString()));
        for (const loopback::Request& r : posts) {
            const QJsonObject body = QJsonDocument::fromJson(r.body).object();
            // A blank label leaves the key out of the body instead of sending an empty string;
            // otherwise each request carries the trimmed label.
            QCOMPARE(body.contains("label"), !label.trimmed().isEmpty());
            if (body.contains("label")) QCOMPARE(body.value("label").toString(), label.trimmed());
        }
    }

    void nothing_to_add_sends_nothing()
    {
        SubjectsRig rig;
        AddCompetitorDialogModel dialog(rig.core().http(), rig.core().toasts());
        // Neither a label nor a handle of spaces counts as something to add. submit() must return
        // without entering the saving state, as no answer would come to end it.
        dialog.setLabel(QStringLiteral("Only a label"));
        dialog.edit(0, QStringLiteral("   "));
        QVERIFY(!dialog.hasAnyHandle());
        dialog.submit();
        QVERIFY(!dialog.saving());
        QVERIFY(rig.server().requests().isEmpty());
    }

    void searching_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        // A search of spaces is trimmed to nothing and shows everyone, including p3, who has no
        // account to match.
        QTest::newRow("none") << "  " << QStringList{"p1", "p2", "p3"};
        // The leading space is trimmed and case is ignored, so " ACM" finds "Acme".
        QTest::newRow("name") << " ACM" << QStringList{"p1"};
        // The match comes from the label of Acme's second account, so every account has to be
        // looked at and not just the first.
        QTest::newRow("only a label") << "main RIVAL" << QStringList{"p1"};
        QTest::newRow("display name") << "shop" << QStringList{"p2"};
        QTest::newRow("handle") << "company/" << QStringList{"p1"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }
    void searching()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        SubjectsRig rig;
        rig.server().route("GET", "/competitors", loopback::Reply::json(200, competitorPersonsBody));
        CompetitorsPageController page(rig.core().http(), rig.core().toasts(), nullptr);
        page.load();
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 10000);
        // The text is set after the list has loaded, so displayedPersons() has to follow the
        // search without another request.
        page.setSearchText(search);
        QStringList ids;
        for (const CompetitorPerson& p : page.displayedPersons()) ids << p.competitorUserId;
        QCOMPARE(ids, shown);
        // The count is of all loaded persons and ignores the search: "zzz" shows nobody, yet it
        // stays 3.
        QCOMPARE(page.personCount(), 3);
    }

    // Removing p1 (two accounts); "refused" lists the accounts the server refuses.
    void removing_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("reloads");
        // Both accounts go, so the person simply stays off the list and nothing needs to be read
        // again.
        QTest::newRow("all removed") << "p1" << QStringList{} << "Stop tracking Acme across all 2 channels?" << "Removed Acme" << QStringList{"p2", "p3"} << false;
        QTest::newRow("one account") << "p2" << QStringList{} << "Stop tracking Solo across all 1 channel?" << "Removed Solo" << QStringList{"p1", "p3"} << false;
        // With no accounts there is nothing to ask the server, but the person still leaves the
        // list and the toast still appears.
        QTest::newRow("no accounts") << "p3" << QStringList{} << "Stop tracking Ghost across all 0 channels?" << "Removed Ghost" << QStringList{"p1", "p2"} << false;
        // One of two accounts is left, so the page asks for the list again. The second answer
        // holds only p1, hence the single id; the empty body column means the question's text is
        // not compared in this row.
        QTest::newRow("partly") << "p1" << QStringList{"a2"} << "" << "Removed 1, 1 failed" << QStringList{"p1"} << true;
        // When nothing was removed the person comes back in the old place, in front of p2 and p3,
        // and no new load is needed.
        QTest::newRow("none removed") << "p1" << QStringList{"a1", "a2"} << "" << "Failed to remove competitor" << QStringList{"p1", "p2", "p3"} << false;
    }
    void removing()
    {
        QFETCH(QString, person);
        QFETCH(QStringList, refused);
        QFETCH(QString, body);
        QFETCH(QString, toast);
        QFETCH(QStringList, after);
        QFETCH(bool, reloads);
        SubjectsRig rig;
        rig.server().route("GET", "/competitors", loopback::Reply::json(200, competitorPersonsBody));
        // The list is captured by value because the server keeps the function. The last part of
        // the path is the account's id, so "/competitors/a2" is refused when the row names a2.
        rig.server().setFallback([refused](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.method != u"DELETE") return std::nullopt;
            const bool no = refused.contains(r.path.section(u'/', -1));
            return loopback::Reply::json(no ? 500 : 200, no ? R"({"message":"no"})" : R"({"status":"success"})");
        });
        CompetitorsPageController page(rig.core().http(), rig.core().toasts(), nullptr);
        page.load();
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 10000);
        if (!body.isEmpty()) QCOMPARE(page.removeBody(person), body);
        // After a partial removal the server holds only what is left of Acme.
        rig.server().route("GET", "/competitors", loopback::Reply::json(200, R"({"status":"success","data":{"items":[{"competitorUserId":"p1","name":"Acme","accounts":[{"id":"a2","platform":"LINKEDIN"}]}]}})"));
        // The new reply is set only after the first load has ended and before this call, so only a
        // reload made by the removal can receive it.
        page.remove(person);
        QVERIFY(!page.persons().isEmpty() && page.personCount() == 2); // off the list at once
        QTRY_VERIFY_WITH_TIMEOUT(competitorToasts(rig).contains(toast), 10000);
        // The toast closes the round of deletes, but after a partial removal the new list may
        // still be under way, so the ids are read only when no load is running.
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 10000);
        QStringList ids;
        for (const CompetitorPerson& p : page.persons()) ids << p.competitorUserId;
        QCOMPARE(ids, after);
        // The first GET is the load at the start. A second one is right only after a partial
        // removal, where the page cannot keep or drop the person as a whole.
        QCOMPARE(rig.server().requestsTo("GET", "/competitors").size(), reloads ? 2 : 1);
        // One request per account: two for p1, one for p2, none for p3. The closing slash in the
        // path keeps the plain list requests out of the count.
        QCOMPARE(rig.sent(QStringLiteral("/competitors/")).size(), person == u"p1" ? 2 : person == u"p2" ? 1 : 0);
    }
};

MORVANE_TEST(CompetitorsPageTest)
#include "competitors_page_tests.moc"
