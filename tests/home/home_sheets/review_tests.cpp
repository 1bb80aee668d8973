// The rich card's memory review and tracking health: what each row and sheet shows, what a keep,
// a discard, a pause and a report send to the loopback server, and what a failure, a dismissal
// and the last resolved row leave behind.

#include "sheets_fixture.h"

#include "support/local_backend_rig.h"
#include "support/test_main.h"

#include "models/widget_preview/home_widget_preview.h"
#include "features/home/tiles/home_review_models.h"

#include <QSignalSpy>
#include <QTest>

using namespace sheets;

namespace {

// Three captures, one for each source of the reviewed text: m1 has content, m2 has neither content
// nor subtitle, m3 has a subtitle but no content. The spaces around m1's content and the all-space
// subjectName of m3 are part of the cases, so keep them when editing. Tests address the captures
// by position, 0 to 2.
const char* kCaptures = R"({"pendingMemoryCaptures":[
    {"id":"m1","title":"Mornings","subtitle":"From Tuesday","meta":{"content":"  Prefers meetings before 11.  ","subjectName":"Brennick"}},
    {"id":"m2","title":"Only a title"},
    {"id":"m3","title":"Spaces","subtitle":"The subtitle","meta":{"subjectName":"   "}}]})";

// t1 has no meta at all, t/2 is broken and has a slash in its id to exercise path escaping, and t3
// differs from the broken severity by its capital B and has a lastError of spaces. The order
// matters, since tests pick a tracker by row number.
const char* kTrackers = R"({"trackingHealth":[
    {"id":"t1","title":"Mentions","subtitle":"Quiet for 9 days"},
    {"id":"t/2","title":"Reviews","meta":{"severity":"broken","lastError":"403 Forbidden"}},
    {"id":"t3","title":"Posts","meta":{"severity":"Broken","lastError":"   "}}]})";

// Goes through the card's metadata and the preview's own reading of it, so the subject is built
// from JSON and not by hand. The row must be 0 to 2, as there is no check before at().
MemoryReviewSubject captureSubject(int row)
{
    return memoryReviewOf(HomeWidgetPreview::pendingMemoryCaptures(card(QStringLiteral("brief"), kCaptures)).value.at(row));
}

} // namespace

// Qt Test calls each slot once per row of the _data slot with the same prefix, and each call
// builds its own environment, so no request or sheet state passes from one row to the next.
class MemoryReviewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reviewedText_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("memory");
        QTest::addColumn<QString>("provenance");
        // The spaces around the content are still there in memoryText; trimming belongs to the
        // keep, as the keepBody rows show.
        QTest::newRow("content and subject") << 0 << "  Prefers meetings before 11.  " << "Brennick · From our chats";
        QTest::newRow("no content, no subtitle: the title") << 1 << "Only a title" << "From our chats";
        // The subtitle wins over the title "Spaces", and a subject of three spaces counts as none,
        // so the provenance has no name and no separator before "From our chats".
        QTest::newRow("subject of spaces, subtitle") << 2 << "The subtitle" << "From our chats";
    }
    void reviewedText()
    {
        QFETCH(int, row);
        QFETCH(QString, memory);
        QFETCH(QString, provenance);
        const MemoryReviewSubject s = captureSubject(row);
        QCOMPARE(s.memoryText, memory);
        QCOMPARE(memoryProvenance(s.subjectName), provenance);
    }

    // What a keep sends, against the server, for each way the field was left.
    void keepBody_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("sent");
        // The field differs from the memory, but outside the editing mode its text is ignored and
        // the keep goes out as an empty object.
        QTest::newRow("not editing") << false << "changed but not editing" << "{}";
        QTest::newRow("edit emptied: kept as it was") << true << "   " << "{}";
        // The stored text has two spaces at each end and the field ends in a newline. Both trim to
        // "Prefers meetings before 11.", so this counts as no edit.
        QTest::newRow("only spaces changed") << true << "Prefers meetings before 11.\n" << "{}";
        QTest::newRow("edited: trimmed") << true << "  Prefers meetings before 10.  "
                                          << R"({"editedPayload":{"captures":[{"content":"Prefers meetings before 10."}]}})";
    }
    void keepBody()
    {
        QFETCH(bool, editing);
        QFETCH(QString, field);
        QFETCH(QString, sent);
        TestEnv env;
        env.services().http().init();
        // Answers whatever path is asked for, so a wrong target shows up in the comparison below
        // and not as a failed request.
        env.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, R"({"status":"success"})"); });
        MemoryReviewSheetController sheet(env.services());
        MemoryReviewSubject subject = captureSubject(0);
        // The slash has to reach the server as %2F; unescaped, the id would split into two path
        // segments, m and 1.
        subject.id = QStringLiteral("m/1");
        sheet.open(subject);
        if (editing) sheet.toggleEditing();
        // Set after open() and toggleEditing(), so the text under test is what the field holds
        // when keep() reads it.
        sheet.setFieldText(field);
        QSignalSpy finished(&sheet, &MemoryReviewSheetController::finished);
        await(sheet.keep());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(HomeReview::Approved));
        QCOMPARE(env.server().requests().size(), 1);
        QCOMPARE(env.server().requests().first().target, QStringLiteral("/pending-actions/m%2F1/approve"));
        // Compared after parsing and dumping again, so the check is on the JSON and not on the
        // bytes as they were sent.
        QCOMPARE(dumped(requestJson(env.server().requests().first())), sent);
    }

    void discardSendsNoBody()
    {
        TestEnv env;
        env.services().http().init();
        env.server().route(QStringLiteral("POST"), QStringLiteral("/pending-actions/m1/reject"), loopback::Reply::json(200, "{}"));
        MemoryReviewSheetController sheet(env.services());
        sheet.open(captureSubject(0));
        QSignalSpy finished(&sheet, &MemoryReviewSheetController::finished);
        await(sheet.drop());
        QCOMPARE(finished.first().first().toInt(), int(HomeReview::Rejected));
        // Empty means no bytes at all, unlike a keep without an edit, which still sends {}.
        QVERIFY(env.server().requests().first().body.isEmpty());
    }

    // A failure keeps the sheet open with the edits, the editing mode and the error line; the
    // next try clears the line.
    void failureKeepsTheSheet_data()
    {
        QTest::addColumn<bool>("keeping");
        QTest::addColumn<QString>("error");
        QTest::newRow("keep") << true << "Could not save — try again?";
        QTest::newRow("discard") << false << "Could not discard — try again?";
    }
    void failureKeepsTheSheet()
    {
        QFETCH(bool, keeping);
        QFETCH(QString, error);
        TestEnv env;
        env.services().http().init();
        // The server's own message, "down", must not become the error line; the expected texts are
        // the sheet's.
        env.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(500, R"({"message":"down"})"); });
        MemoryReviewSheetController sheet(env.services());
        sheet.open(captureSubject(0));
        sheet.toggleEditing();
        // Differs from the captured content, so a sheet that went back to the original text after
        // the failure would be caught below.
        sheet.setFieldText(QStringLiteral("my edit"));
        QSignalSpy finished(&sheet, &MemoryReviewSheetController::finished);
        await(keeping ? sheet.keep() : sheet.drop());
        QCOMPARE(finished.size(), 0);
        QCOMPARE(sheet.errorText(), error);
        QVERIFY(!sheet.busy());
        QVERIFY(sheet.editing());
        QCOMPARE(sheet.fieldText(), QStringLiteral("my edit"));
    }

    // A closed sheet drops the late answer: no outcome, no state change.
    void closedSheetDropsTheAnswer()
    {
        TestEnv env;
        env.services().http().init();
        // Holds the answers back until releaseHeld(), which leaves time to close the sheet while
        // the keep is still under way.
        env.server().setHeld(true);
        env.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, "{}"); });
        MemoryReviewSheetController sheet(env.services());
        sheet.open(captureSubject(0));
        QSignalSpy finished(&sheet, &MemoryReviewSheetController::finished);
        // Not awaited here: the answer is held, so waiting for the keep now would block the steps
        // that follow.
        auto keep = sheet.keep();
        // The request must have arrived before the sheet closes; otherwise the test could pass
        // without there being a late answer to drop.
        QVERIFY(env.server().waitForRequests(1));
        sheet.save(); // busy: a second press does nothing
        sheet.closed();
        env.server().releaseHeld();
        await(std::move(keep));
        // Gives a late signal time to arrive, so that the zero below is not just a count taken too
        // early.
        QVERIFY(settle());
        QCOMPARE(finished.size(), 0);
        // One request in all: the save() pressed during the keep added none.
        QCOMPARE(env.server().requests().size(), 1);
    }

    // The section: a dismissed sheet leaves the row and refreshes nothing; an outcome hides the
    // row at once and asks for the refresh; after the last one the section shows nothing.
    void sectionResolves()
    {
        TestEnv env;
        HomeReviewSection section(env.services(), HomeReview::MemoryReview);
        section.setWidget(card(QStringLiteral("brief"), R"({"pendingMemoryCaptures":[{"id":"a","title":"A"},{"id":"b","title":"B"}]})"));
        QSignalSpy resolved(&section, &HomeReviewSection::resolved);
        QCOMPARE(section.rows()->count(), 2);
        // finish() is called directly with the outcome a sheet would report, so this test needs no
        // server answers.
        section.finish(QStringLiteral("a"), HomeReview::NoOutcome);
        QCOMPARE(section.rows()->count(), 2);
        QCOMPARE(resolved.size(), 0);
        section.finish(QStringLiteral("a"), HomeReview::Rejected);
        QCOMPARE(section.rows()->count(), 1);
        // Row numbers count the rows still showing: with a gone, b moves from 1 to 0.
        QCOMPARE(section.review(0).value("id").toString(), QStringLiteral("b"));
        QCOMPARE(resolved.size(), 1);
        // The card's data comes again unchanged: the resolved row stays hidden.
        section.setWidget(card(QStringLiteral("brief"), R"({"pendingMemoryCaptures":[{"id":"a","title":"A"},{"id":"b","title":"B"}]})"));
        QCOMPARE(section.rows()->count(), 1);
        // The card's data still lists both captures; the section hides because both ids are
        // resolved, not because the list is empty.
        section.finish(QStringLiteral("b"), HomeReview::Approved);
        QVERIFY(!section.shown());
    }
};

// The trackers reach the sheet through a section's review(row), the path from card to sheet, so
// these tests cover the reading of severity and lastError as well as the sheet's answers.
class TrackingHealthTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sheetForSeverity_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("errorBox");
        QTest::newRow("no severity: quiet") << 0 << "This tracker has gone quiet." << "Yes, expected" << "";
        QTest::newRow("broken") << 1 << "This one looks broken." << "Looks broken — fix it" << "Last error: 403 Forbidden";
        // The severity is matched with its case, so "Broken" falls to the quiet wording, and a
        // lastError of three spaces gives no box rather than a bare "Last error:".
        QTest::newRow("Broken in another case: quiet; blank error: no box") << 2 << "This tracker has gone quiet." << "Yes, expected" << "";
    }
    void sheetForSeverity()
    {
        QFETCH(int, row);
        QFETCH(QString, verdict);
        QFETCH(QString, primary);
        QFETCH(QString, errorBox);
        TestEnv env;
        HomeReviewSection section(env.services(), HomeReview::TrackingHealth);
        section.setWidget(card(QStringLiteral("engine"), kTrackers));
        TrackingHealthSheetController sheet(env.services());
        sheet.open(section.review(row));
        QCOMPARE(sheet.verdict(), verdict);
        QCOMPARE(sheet.actions().first().toMap().value("label").toString(), primary);
        QCOMPARE(sheet.actions().first().toMap().value("style").toInt(), int(HomeReview::PrimaryAction));
        QCOMPARE(sheet.errorBox(), errorBox);
    }

    // Acknowledging sends nothing; pause and report send their request; each outcome closes.
    void decisions_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("body");
        // The action is a position in the sheet's list, and the list depends on the severity. On a
        // quiet tracker 0 acknowledges, 1 reports and 2 pauses.
        QTest::newRow("quiet: yes, expected") << 0 << int(HomeReview::Acknowledged) << "" << "" << "";
        QTest::newRow("quiet: report") << 1 << int(HomeReview::ReportedBroken) << "POST" << "/bios/input-streams/t1/report-broken" << "";
        QTest::newRow("quiet: pause") << 2 << int(HomeReview::Paused) << "PATCH" << "/bios/input-streams/t1" << R"({"status":"PAUSED"})";
    }
    void decisions()
    {
        QFETCH(int, action);
        QFETCH(int, outcome);
        QFETCH(QString, method);
        QFETCH(QString, target);
        QFETCH(QString, body);
        TestEnv env;
        env.services().http().init();
        env.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, R"({"status":"success"})"); });
        HomeReviewSection section(env.services(), HomeReview::TrackingHealth);
        section.setWidget(card(QStringLiteral("engine"), kTrackers));
        TrackingHealthSheetController sheet(env.services());
        sheet.open(section.review(0));
        QSignalSpy finished(&sheet, &TrackingHealthSheetController::finished);
        // act() gives nothing to await, so the next line polls for the signal.
        sheet.act(action);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), outcome);
        // An empty method marks the acknowledge row. The wait comes before the count so that a
        // request sent late would still be seen.
        if (method.isEmpty()) {
            QVERIFY(settle());
            QCOMPARE(env.server().requests().size(), 0);
            return;
        }
        QCOMPARE(env.server().requests().size(), 1);
        QCOMPARE(env.server().requests().first().method, method);
        QCOMPARE(env.server().requests().first().target, target);
        QCOMPARE(QString::fromUtf8(env.server().requests().first().body), body);
    }

    void failuresKeepTheSheet_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("error");
        // A broken tracker has the report first and the pause second, so 0 and 1 here are not the
        // same actions as in the decisions rows.
        QTest::newRow("broken: report") << 0 << "I couldn't send the report — try again?";
        QTest::newRow("broken: pause") << 1 << "I couldn't pause this tracker — try again?";
    }
    void failuresKeepTheSheet()
    {
        QFETCH(int, action);
        QFETCH(QString, error);
        TestEnv env;
        env.services().http().init();
        env.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(502, "{}"); });
        HomeReviewSection section(env.services(), HomeReview::TrackingHealth);
        section.setWidget(card(QStringLiteral("engine"), kTrackers));
        TrackingHealthSheetController sheet(env.services());
        // Row 1 is t/2, the broken tracker whose id has a slash.
        sheet.open(section.review(1));
        QSignalSpy finished(&sheet, &TrackingHealthSheetController::finished);
        sheet.act(action);
        QTRY_COMPARE(sheet.errorText(), error);
        // Checked as soon as the error text appears, so the sheet must be ready for another try by
        // the time the user can read the line.
        QVERIFY(!sheet.busy());
        QCOMPARE(finished.size(), 0);
        // The id went out as one path segment.
        QVERIFY(env.server().requests().first().target.startsWith(QStringLiteral("/bios/input-streams/t%2F2")));
    }
};

// The local backend's memories and trackers, as a user tries them by hand: a memory kept as
// edited, another discarded, a tracker paused and one reported.
class LocalBackendReviewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reviewsByHand()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {QStringLiteral("api")}));
        MemoryReviewSheetController memory(env.services());
        QSignalSpy kept(&memory, &MemoryReviewSheetController::finished);
        memory.open(MemoryReviewSubject{QStringLiteral("pa-memory-mornings"), QStringLiteral("Mornings"), QStringLiteral("Before 11"), {}});
        memory.toggleEditing();
        memory.setFieldText(QStringLiteral("Before 10 on weekdays"));
        await(memory.keep());
        // The same controller is opened a second time, after an edited keep, so this also covers
        // reuse of a sheet once it has finished.
        memory.open(MemoryReviewSubject{QStringLiteral("pa-memory-supplier"), QStringLiteral("Supplier"), QStringLiteral("Ravi"), {}});
        await(memory.drop());
        // A failed request emits no finished signal, so two signals mean that both the keep and
        // the discard went through.
        QCOMPARE(kept.size(), 2);
        QCOMPARE(memory.errorText(), QString());

        TrackingHealthSheetController tracker(env.services());
        QSignalSpy decided(&tracker, &TrackingHealthSheetController::finished);
        tracker.open(TrackingCheckIn{QStringLiteral("stream-instagram-mentions"), QStringLiteral("Mentions"), {}, QStringLiteral("quiet"), {}});
        // Decisions are named here instead of picked by position, and run() can be awaited, so no
        // polling is needed before the next open().
        await(tracker.run(TrackingHealthDecision::paused));
        tracker.open(TrackingCheckIn{QStringLiteral("stream-google-reviews"), QStringLiteral("Reviews"), {}, QStringLiteral("broken"), {}});
        await(tracker.run(TrackingHealthDecision::reportedBroken));
        QCOMPARE(decided.size(), 2);
        QCOMPARE(decided.at(0).first().toInt(), int(HomeReview::Paused));
        QCOMPARE(decided.at(1).first().toInt(), int(HomeReview::ReportedBroken));
    }
};

// These Q_OBJECT classes are defined in a .cpp, so the moc output has to be included at the end,
// after their definitions, for their slots and meta-objects to be built.
MORVANE_TEST(MemoryReviewTest)
MORVANE_TEST(LocalBackendReviewTest)
MORVANE_TEST(TrackingHealthTest)
#include "review_tests.moc"
