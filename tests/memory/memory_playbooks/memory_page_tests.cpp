/*
 * Tests the memory page at two levels: most tests drive MemoryPageController directly against a
 * loopback server, and two load the QML page over it in a window. MemoryRig holds the environment
 * and opens a controller once its first load has ended, so the inventory reply has to be served
 * before open() is called. From there a test acts through rows, sheets and reloads, then checks
 * both the controller's state and the requests the server recorded. Where a test claims that
 * nothing more happens, it calls settle() before it counts.
 */
#include "support/kit_harness.h"
#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/root_clock.h"
#include "features/memory/memory_page_controller.h"
#include "net/dio_client.h"
#include "theme/app_theme.h"

#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using loopback::Reply;

namespace {
// Takes bare JSON members without their outer braces; an empty argument gives "data":{}, the valid
// reply of a memory with nothing in it.
QByteArray inventoryOf(const QByteArray& sections) { return R"({"status":"success","data":{)" + sections + "}}"; }

// The sections stand in another order than the page shows them, so the display order cannot come
// from the reply. Every note outside the playbook also has hasHistory true, which lets a test
// prove that history alone does not earn a chip.
const QByteArray kFullMemory = inventoryOf(
    R"("playbook":{"items":[{"id":"r1","title":"Voice","content":"a\n\tb  c","hasHistory":true,"validFrom":"2026-03-05T12:00:00Z","updatedAt":"2026-03-09T12:00:00Z"},)"
    R"({"id":"r2","title":"Calls","content":"Mornings","hasHistory":false,"updatedAt":"2026-03-01T12:00:00Z"}]},)"
    R"("dailyBriefs":{"items":[{"id":"d1","title":"Yesterday","content":"Quiet","hasHistory":true}]},)"
    R"("topicBriefs":{"items":[{"id":"t1","title":"Housing","content":"Rents","hasHistory":true}]},)"
    R"("pendingReview":{"items":[{"id":"c1","title":"Prefers mornings","content":"Calls before 11","hasHistory":true}]})");

// The controllers it opens use the services in env, so a test declares the rig before the page:
// locals are destroyed in reverse order and the page goes first.
struct MemoryRig {
    TestEnv env;
    MemoryRig() { env.services().http().init(); }
    // Serving again on the same path takes over from the earlier reply, which lets a test turn a
    // failing load into a good one.
    void serve(const QByteArray& body) { env.server().route(QStringLiteral("GET"), QStringLiteral("/notes/memory"), Reply::json(200, body)); }
    std::unique_ptr<MemoryPageController> open()
    {
        // Constructing the controller starts the first load, which is why open() only has to wait
        // and a test counts one GET before it has asked for anything.
        auto page = std::make_unique<MemoryPageController>(env.services(), MemoryClient(env.services().http(), env.services().auth(), env.services().sharedPreferences(), nowOnRootClock(env.services())));
        const MemoryPageController* p = page.get();
        // A load that never ends only prints a warning here; the page is returned still loading
        // and the caller's own checks fail.
        if (!QTest::qWaitFor([p] { return !p->loading(); }, 15000)) qWarning("the memory did not load");
        return page;
    }
    int count(const char* method, const QString& path) { return env.server().count(QString::fromLatin1(method), path); }
};

// Unpacks the variants that QML reads. A variant of another type would give a default section
// rather than an error, so callers check headings and sizes.
QList<MemorySectionView> sectionsOf(const MemoryPageController& page)
{
    QList<MemorySectionView> out;
    for (const QVariant& v : page.sections()) out << v.value<MemorySectionView>();
    return out;
}

MemoryRowView rowOf(const MemorySectionView& section, int row) { return section.rows.at(row).value<MemoryRowView>(); }
} // namespace

class MemoryPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The four sections in display order with their rows; only a rule with history has a chip.
    void sectionsAndRows()
    {
        MemoryRig rig;
        rig.serve(kFullMemory);
        auto page = rig.open();
        QCOMPARE(page->view(), MemoryPageController::View::Content);
        QVERIFY(page->showsSearch());
        const QList<MemorySectionView> sections = sectionsOf(*page);
        QCOMPARE(sections.size(), 4);
        // The capture section comes last in the served JSON and first on the page.
        QCOMPARE(sections[0].heading, QStringLiteral("Caught from chat"));
        QCOMPARE(sections[1].heading, QStringLiteral("Rules I keep"));
        QCOMPARE(sections[2].heading, QStringLiteral("Topic briefs"));
        QCOMPARE(sections[3].heading, QStringLiteral("Daily briefs"));
        // The served content "a\n\tb  c" has a line break with a tab and a double blank; each run
        // of white space becomes one blank.
        QCOMPARE(rowOf(sections[1], 0).content, QStringLiteral("a b c"));
        // The date is the rule's validFrom, 5 March, not its updatedAt of 9 March.
        QCOMPARE(rowOf(sections[1], 0).chip, QStringLiteral("Updated 5 Mar"));
        QCOMPARE(rowOf(sections[1], 1).chip, QString());
        // These three notes have hasHistory true and still get no chip, as they are not rules.
        QCOMPARE(rowOf(sections[0], 0).chip, QString());
        QCOMPARE(rowOf(sections[2], 0).chip, QString());
        QCOMPARE(rowOf(sections[3], 0).chip, QString());
        QCOMPARE(rig.env.server().requests().first().target, QStringLiteral("/notes/memory"));
    }

    void bodies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("showsSearch");
        // The body enum travels as an int, so the column needs no metatype of its own; the test
        // casts the controller's value the same way.
        QTest::addColumn<int>("body");
        QTest::addColumn<int>("sections");
        // The three absent sections are left out of the list instead of being shown empty, so one
        // remains.
        QTest::newRow("only daily briefs") << inventoryOf(R"("dailyBriefs":{"items":[{"id":"d1","title":"Yesterday"}]})") << "" << true
                                           << int(MemoryPageController::Body::Sections) << 1;
        // The same empty reply gives two different bodies. " zzz " trims to a real search, so
        // nothing matches and the search field stays; two blanks trim to no search, so nothing has
        // been gathered and the field is hidden.
        QTest::newRow("search empties all") << inventoryOf("") << " zzz " << true << int(MemoryPageController::Body::NothingMatches) << 0;
        QTest::newRow("nothing gathered") << inventoryOf("") << "  " << false << int(MemoryPageController::Body::NothingGathered) << 0;
    }
    void bodies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, search);
        QFETCH(bool, showsSearch);
        QFETCH(int, body);
        QFETCH(int, sections);
        MemoryRig rig;
        rig.serve(reply);
        auto page = rig.open();
        page->setSearchText(search);
        page->reload();
        QTRY_VERIFY(!page->loading());
        QCOMPARE(page->showsSearch(), showsSearch);
        QCOMPARE(int(page->body()), body);
        QCOMPARE(sectionsOf(*page).size(), sections);
        if (!search.trimmed().isEmpty())
            QCOMPARE(rig.env.server().requests().last().queryValue(QStringLiteral("search")), search.trimmed());
    }

    void spans_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("until");
        QTest::addColumn<QString>("span");
        // Noon UTC falls on the same calendar day in every offset from -12:00 to just under
        // +12:00, so these dates read the same there whether or not the formatter converts to
        // local time.
        QTest::newRow("current since") << true << "2026-03-05T12:00:00Z" << "" << "since 5 Mar · current";
        QTest::newRow("current") << true << "" << "" << "current";
        QTest::newRow("both") << false << "2026-03-05T12:00:00Z" << "2026-04-09T12:00:00Z" << "5 Mar – 9 Apr";
        QTest::newRow("until") << false << "" << "2026-04-09T12:00:00Z" << "until 9 Apr";
        QTest::newRow("since") << false << "2026-03-05T12:00:00Z" << "" << "since 5 Mar";
        QTest::newRow("neither") << false << "" << "" << "";
    }
    void spans()
    {
        QFETCH(bool, current);
        QFETCH(QString, from);
        QFETCH(QString, until);
        QFETCH(QString, span);
        MemoryHistoryEntry entry;
        entry.current = current;
        // An empty column leaves the optional unset. Parsing "" would store an invalid date
        // instead, which counts as present and is a different case from no date.
        if (!from.isEmpty()) entry.validFrom = QDateTime::fromString(from, Qt::ISODate);
        if (!until.isEmpty()) entry.validUntil = QDateTime::fromString(until, Qt::ISODate);
        QCOMPARE(memory_page::formatSpan(entry), span);
    }

    // Dismissing any sheet sends nothing; Save twice sends one PUT and reloads once closed.
    void ruleSheet()
    {
        MemoryRig rig;
        rig.serve(kFullMemory);
        auto page = rig.open();
        page->openRow(int(MemoryPageController::Section::Playbook), 0);
        QVERIFY(page->ruleSheet());
        QCOMPARE(page->ruleSheet()->titleText(), QStringLiteral("Voice"));
        // The page is told of each closing before the next sheet is opened, as the real sheet
        // would do; it is also the point at which a finished edit triggers its reload.
        page->sheetClosed();
        page->openHistory(int(MemoryPageController::Section::Playbook), 0);
        QVERIFY(page->historySheet());
        rig.env.server().route(QStringLiteral("POST"), QStringLiteral("/memory/recall"), Reply::json(200, R"({"data":{"chain":[]}})"));
        QTRY_COMPARE(page->historySheet()->state(), MemoryHistorySheet::State::Empty);
        page->sheetClosed();
        QSignalSpy briefs(page.get(), &MemoryPageController::briefRequested);
        QSignalSpy reviews(page.get(), &MemoryPageController::reviewRequested);
        // Rows of briefs and captures open no sheet here: the page emits a signal for them, and
        // the capture's signal carries a map with its id.
        page->openRow(int(MemoryPageController::Section::DailyBriefs), 0);
        page->openRow(int(MemoryPageController::Section::PendingReview), 0);
        QCOMPARE(briefs.count(), 1);
        QCOMPARE(reviews.count(), 1);
        QCOMPARE(reviews.first().first().toMap().value("id").toString(), QStringLiteral("c1"));
        // The served capture has no subject, so the key must be absent from the map, not present
        // with an empty value.
        QVERIFY(!reviews.first().first().toMap().contains("subjectName"));
        // Gives a stray request time to reach the server; without it the two counts below could
        // pass too early.
        QVERIFY(settle());
        QCOMPARE(rig.count("GET", "/notes/memory"), 1);
        QCOMPARE(rig.env.server().requests().size(), 2); // the inventory and the history

        // The reply is held back 100 ms so that the first save is still under way when the second
        // call comes and when busy() is checked.
        rig.env.server().route(QStringLiteral("PUT"), QStringLiteral("/notes/r1"), Reply::json(200, R"({"status":"success"})").withDelay(100));
        page->openRow(int(MemoryPageController::Section::Playbook), 0);
        // The sheet is fetched again after reopening, since the one from the first opening was
        // closed above.
        MemoryRuleSheet* sheet = page->ruleSheet();
        sheet->setTitleText(QStringLiteral("  Voice  "));
        sheet->setContentText(QStringLiteral(" Warm words "));
        QSignalSpy done(sheet, &MemoryRuleSheet::done);
        sheet->save();
        sheet->save();
        QVERIFY(sheet->busy());
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(rig.count("PUT", "/notes/r1"), 1);
        // Both fields are trimmed before they are sent: "  Voice  " becomes "Voice" and " Warm
        // words " becomes "Warm words".
        QCOMPARE(QString::fromUtf8(rig.env.server().requestsTo(QStringLiteral("PUT"), QStringLiteral("/notes/r1")).first().body),
                 QStringLiteral(R"({"title":"Voice","content":"Warm words"})"));
        page->sheetClosed();
        // The second GET is the reload after the edit; the first was the page's opening load.
        QTRY_COMPARE(rig.count("GET", "/notes/memory"), 2);
    }

    // A failed save or forget keeps the sheet open with its sentence.
    void ruleFailures_data()
    {
        QTest::addColumn<bool>("forgetting");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("save") << false << "I couldn't save your edits — try again?";
        QTest::newRow("forget") << true << "I couldn't forget it just now — try again?";
    }
    void ruleFailures()
    {
        QFETCH(bool, forgetting);
        QFETCH(QString, sentence);
        MemoryRig rig;
        rig.serve(kFullMemory);
        // Only the method under test gets the 500. Row 1 of the playbook is r2, so both cases
        // share the path and differ in PUT or DELETE.
        rig.env.server().route(forgetting ? QStringLiteral("DELETE") : QStringLiteral("PUT"), QStringLiteral("/notes/r2"),
                               Reply::json(500, R"({"message":"down"})"));
        auto page = rig.open();
        page->openRow(int(MemoryPageController::Section::Playbook), 1);
        MemoryRuleSheet* sheet = page->ruleSheet();
        QSignalSpy done(sheet, &MemoryRuleSheet::done);
        if (forgetting) sheet->forget();
        else sheet->save();
        QTRY_VERIFY(!sheet->busy());
        QCOMPARE(sheet->errorText(), sentence);
        // done must stay silent on failure, as it is the signal a successful save gives.
        QCOMPARE(done.count(), 0);
        // Comparing the pointers shows the sheet was neither closed nor replaced, so the user's
        // text is still in it.
        QCOMPARE(page->ruleSheet(), sheet);
    }

    // A decided capture reloads with the trimmed search; an earlier reload answering late is
    // dropped.
    void reloadsAndGenerations()
    {
        MemoryRig rig;
        rig.serve(kFullMemory);
        auto page = rig.open();
        // The fixed inventory route is removed so that the fallback answers the later requests.
        rig.env.server().clearRoutes();
        rig.env.server().setFallback([](const loopback::Request& r) -> std::optional<Reply> {
            if (r.path != QLatin1String("/notes/memory")) return std::nullopt;
            // The search is echoed back as the note's id, so the inventory on the page tells which
            // request it came from: "old" or "voice".
            const QByteArray id = r.queryValue(QStringLiteral("search")).toUtf8();
            return Reply::json(200, inventoryOf(R"("dailyBriefs":{"items":[{"id":")" + id + R"(","title":"T"}]})"));
        });
        // The reload with the old search is held until the later one has answered.
        rig.env.server().setHeld(true);
        page->setSearchText(QStringLiteral(" old "));
        page->reload();
        // The old request must have reached the server before holding is switched off, or it would
        // be answered at once and the replies would not arrive out of order.
        QTRY_COMPARE(rig.env.server().heldCount(), 1);
        // This lets new requests through; the one already held waits for releaseHeld().
        rig.env.server().setHeld(false);
        page->setSearchText(QStringLiteral(" voice "));
        page->captureDecided();
        // Three in all: the opening load, the held "old" one and the "voice" one started by the
        // decided capture.
        QTRY_COMPARE(rig.count("GET", "/notes/memory"), 3);
        QCOMPARE(rig.env.server().requests().last().queryValue(QStringLiteral("search")), QStringLiteral("voice"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading() && page->inventory()->dailyBriefs.items.first().id == QStringLiteral("voice"), 10000);
        // The spy starts only after the "voice" inventory is shown, so any signal it counts comes
        // from the late reply.
        QSignalSpy changes(page.get(), &MemoryPageController::changed);
        rig.env.server().releaseHeld();
        QTRY_COMPARE(rig.env.server().heldCount(), 0);
        // Leaves the released reply time to reach the controller; an immediate check would pass
        // even if the page later took it over.
        QVERIFY(settle());
        QCOMPARE(page->inventory()->dailyBriefs.items.first().id, QStringLiteral("voice"));
        QCOMPARE(changes.count(), 0);
    }

    // The page with every section and the history sheet open, in both themes.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        MemoryRig rig;
        rig.serve(kFullMemory);
        // Two versions with adjoining spans: the older one ends on 5 March, when the current one
        // begins.
        rig.env.server().route(QStringLiteral("POST"), QStringLiteral("/memory/recall"),
                               Reply::json(200, R"({"data":{"chain":[{"title":"Voice","content":"Warm, plain words.","current":true,"validFrom":"2026-03-05T12:00:00Z"},)"
                                                R"({"title":"Voice","content":"Warm words.","validFrom":"2026-02-01T12:00:00Z","validUntil":"2026-03-05T12:00:00Z"}]}})"));
        auto page = rig.open();
        KitHarness harness(rig.env.services());
        AppTheme::of(rig.env.services()).setDark(dark);
        // The Loader stays inactive while pageController is null, so MemoryPage is created only
        // once a controller is there to bind to.
        QQuickWindow* window = harness.load("property MemoryPageController pageController: null\n"
                                            "Loader { anchors.fill: parent; active: window.pageController !== null\n"
                                            "  sourceComponent: MemoryPage { controller: window.pageController } }",
                                            1280, 900, "import Morvane.Memory\n");
        QVERIFY2(window, qPrintable(harness.errors()));
        window->setProperty("pageController", QVariant::fromValue(page.get()));
        // Items appear some time after the property is set, so the test waits for the first rule's
        // row to exist and be visible before it goes on.
        QTRY_VERIFY(harness.item(QStringLiteral("memoryRow_r1")) && harness.item(QStringLiteral("memoryRow_r1"))->isVisible());
        page->openHistory(int(MemoryPageController::Section::Playbook), 0);
        QTRY_COMPARE(page->historySheet()->state(), MemoryHistorySheet::State::Entries);
        QTRY_VERIFY(harness.items(QStringLiteral("memoryVersion")).size() == 2);
        QObject* sheet = harness.object(QStringLiteral("memoryHistorySheet"));
        // The picture is taken only when the sheet is visible and its drag offset is back to 0, so
        // it is not caught out of place.
        QTRY_VERIFY(sheet->property("visible").toBool() && sheet->property("dragOffset").toDouble() == 0.0);
        const QImage image = saveGalleryShot(window, QStringLiteral(MORVANE_MEMORY_SHOTS_OUT),
                                             dark ? QStringLiteral("memory_page_dark.png") : QStringLiteral("memory_page_light.png"));
        QVERIFY(!image.isNull());
        // Clearing the property unloads MemoryPage while its controller is still alive. The wait
        // is needed because the item need not be gone the moment the property changes.
        window->setProperty("pageController", QVariant::fromValue<MemoryPageController*>(nullptr));
        QTRY_VERIFY(!harness.item(QStringLiteral("memoryPage")));
    }

    // Typing goes on into the search while the sections follow it.
    void searchKeepsFocus()
    {
        MemoryRig rig;
        rig.serve(kFullMemory);
        auto page = rig.open();
        KitHarness harness(rig.env.services());
        QQuickWindow* window = harness.load("property MemoryPageController pageController: null\n"
                                            "Loader { anchors.fill: parent; active: window.pageController !== null\n"
                                            "  sourceComponent: MemoryPage { controller: window.pageController } }",
                                            1280, 900, "import Morvane.Memory\n");
        QVERIFY2(window, qPrintable(harness.errors()));
        window->setProperty("pageController", QVariant::fromValue(page.get()));
        QTRY_VERIFY(harness.item(QStringLiteral("memoryRow_r1")) && harness.item(QStringLiteral("memoryRow_r1"))->isVisible());
        QQuickItem* input = harness.item(QStringLiteral("searchInput"));
        QVERIFY(tapItem(window, input));
        QTRY_VERIFY(input->hasActiveFocus());
        // The word is typed in two halves with a polish of the window between them. If the page
        // rebuilt its search field after "vo", the "ice" would be lost and the text would not read
        // "voice".
        typeInto(window, QStringLiteral("vo"));
        QVERIFY(QQuickTest::qWaitForPolish(window));
        typeInto(window, QStringLiteral("ice"));
        QCOMPARE(input->property("text").toString(), QStringLiteral("voice"));
        // The text alone does not prove the focus was kept to the end, so it is checked
        // separately.
        QVERIFY(input->hasActiveFocus());
        window->setProperty("pageController", QVariant::fromValue<MemoryPageController*>(nullptr));
        QTRY_VERIFY(!harness.item(QStringLiteral("memoryPage")));
    }

    // A failed load shows the error card, the earlier inventory kept.
    void loadFailure()
    {
        MemoryRig rig;
        // The reply is a 200 without data, so the load fails on its shape and not on its status;
        // the page shows its own sentence, not the client's.
        rig.serve(R"({"status":"success"})");
        auto page = rig.open();
        QCOMPARE(page->view(), MemoryPageController::View::Error);
        QCOMPARE(page->errorText(), QStringLiteral("I could not load your memory just now."));
        rig.serve(kFullMemory);
        // The error view is not final: a reload that succeeds brings the content back on the same
        // controller.
        page->reload();
        QTRY_COMPARE(page->view(), MemoryPageController::View::Content);
    }
};

MORVANE_TEST(MemoryPageTest)
#include "memory_page_tests.moc"
