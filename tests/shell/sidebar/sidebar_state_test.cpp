/*
 * Drives AppSidebarState over a fake list source and checks when it asks for the list, what a
 * request carries and what the rows become. The tests that need a live sidebar build a SidebarRig,
 * whose constructor starts it, so request index 0 belongs to the start and counts begin at 1. Time
 * moves through pass(), which also turns the event loop, and work put off to a frame runs on
 * pumpFrame(). Tests about late answers set hold and then release requests by index. The static
 * helpers are checked from data tables without a rig.
 */
#include "fake_list_source.h"

#include "support/fake_frame_scheduler.h"
#include "support/test_env.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "features/shell/app_sidebar_state.h"
#include "utils/frame_scheduler.h"

#include <QCoreApplication>
#include <QTest>

using namespace std::chrono_literals;

namespace {
// A started sidebar over a fake source, with the test's clock and frames; it records where it
// navigated and which errors it showed.
struct SidebarRig {
    TestEnv env;
    std::shared_ptr<FakeListSource> source = std::make_shared<FakeListSource>();
    std::shared_ptr<FakeFrameScheduler> frames = std::make_shared<FakeFrameScheduler>();
    std::unique_ptr<AppSidebarState> sidebar;
    QStringList navigated;
    QStringList errors;

    SidebarRig()
    {
        // This getter and the hooks below capture this, so the rig must stay at one address; its
        // own destructor and its unique_ptr member already rule out implicit moves and copies.
        sidebar = std::make_unique<AppSidebarState>(source, env.clock(), [this] { return frames; });
        // Set before start(), so that nothing the start does can miss the recording. The first
        // hook takes locations, the second error messages.
        sidebar->setHooks({[this](const QString& l) { navigated.append(l); }, [this](const QString& m) { errors.append(m); }});
        sidebar->start();
    }
    ~SidebarRig()
    {
        // Done by hand rather than left to member destruction: navigated and errors are declared
        // after sidebar and would go first, while the hooks still point at them. The pass below
        // also needs env alive.
        sidebar.reset();
        // Lets the ended refresh chain finish before the clock it waits on goes away.
        pass(std::chrono::milliseconds(AppSidebarState::tickMs));
    }
    // The cast gives QCOMPARE an int on both sides when tests compare with plain numbers.
    int calls() const { return static_cast<int>(source->calls.size()); }
    // Moves the clock on; the waits it completes resume on the next turn of the event loop.
    void pass(std::chrono::milliseconds by)
    {
        env.clock().advance(by);
        QCoreApplication::processEvents();
        // The second turn gives work queued by the first one a chance to run before the test looks
        // at the result.
        QCoreApplication::processEvents();
    }
    int rows() const { return sidebar->conversations()->rowCount(); }
};
} // namespace

// QtTest runs the private slots one by one, feeding a slot from its _data partner where there is
// one. Since a rig is local to its slot, no requests or clock time carry over between tests.
class SidebarStateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstLoadAsksForPageOneOfTwentyFive()
    {
        SidebarRig rig;
        QTRY_VERIFY(!rig.sidebar->loading());
        QCOMPARE(rig.calls(), 1);
        QCOMPARE(rig.source->calls.at(0).page, 1);
        // Without filters the request carries unset optionals, which is not the same as sending
        // empty text.
        QVERIFY(!rig.source->calls.at(0).sources);
        QVERIFY(!rig.source->calls.at(0).search);
        QCOMPARE(rig.rows(), 25);
    }

    // A load that is not forced waits for the list to be ten seconds old.
    void minimumAge_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("calls");
        QTest::newRow("5 s later") << 5000 << false << 1;
        QTest::newRow("exactly 10 s later") << 10000 << false << 2;
        QTest::newRow("5 s later, forced") << 5000 << true << 2;
    }
    // The limit is inclusive: at 10000 ms an unforced reload makes call 2, at 5000 ms it leaves
    // the count at 1 unless forced. Both gaps stay under the 60 s tick, which would otherwise add
    // a call. The count is read straight after reload(), so the request must go out within that
    // call.
    void minimumAge()
    {
        QFETCH(int, gapMs);
        QFETCH(bool, force);
        QFETCH(int, calls);
        SidebarRig rig;
        QTRY_VERIFY(!rig.sidebar->loading());
        rig.pass(std::chrono::milliseconds(gapMs));
        rig.sidebar->reload(force);
        QCOMPARE(rig.calls(), calls);
    }

    // The count runs 1 for the start, 2 after the first tick, still 2 after two hidden minutes, 3
    // at once on becoming active and 4 at the next tick.
    void tickReloadsOnlyInFront()
    {
        SidebarRig rig;
        rig.pass(60s);
        QCOMPARE(rig.calls(), 2); // lifecycle state not known yet: counts as in front
        rig.sidebar->handleApplicationState(Qt::ApplicationHidden);
        // Two steps rather than one of 120 s, so that a wait begun after the first tick can fall
        // due as well.
        rig.pass(60s);
        rig.pass(60s);
        QCOMPARE(rig.calls(), 2);
        rig.sidebar->handleApplicationState(Qt::ApplicationActive);
        QCOMPARE(rig.calls(), 3); // the resume, once
        rig.pass(60s);
        QCOMPARE(rig.calls(), 4);
    }

    void resumeGap_data()
    {
        QTest::addColumn<int>("awaySeconds");
        QTest::addColumn<int>("calls");
        QTest::newRow("30 s away") << 30 << 1;
        QTest::newRow("31 s away") << 31 << 2;
    }
    // Coming back reloads only after more than 30 s away: 30 s keeps the count at 1 and 31 s makes
    // it 2. Both are well past the ten-second minimum age, so it is the separate resume limit that
    // decides here.
    void resumeGap()
    {
        QFETCH(int, awaySeconds);
        QFETCH(int, calls);
        SidebarRig rig;
        rig.sidebar->handleApplicationState(Qt::ApplicationHidden);
        rig.pass(std::chrono::seconds(awaySeconds));
        rig.sidebar->handleApplicationState(Qt::ApplicationActive);
        QCOMPARE(rig.calls(), calls);
    }

    void disposeEndsTheTickAndDropsLateAnswers()
    {
        SidebarRig rig;
        // Set after the rig is built, when the start's request is already out; the tick's request
        // is the one left waiting.
        rig.source->hold = true;
        rig.pass(60s);
        QCOMPARE(rig.calls(), 2);
        rig.sidebar->dispose();
        // Index 1 is the tick's request. Its answer arrives at a sidebar already disposed, and
        // neither that, two more tick periods nor a forced reload may add a request.
        rig.source->release(1);
        rig.pass(60s);
        rig.pass(60s);
        QCOMPARE(rig.calls(), 2);
        rig.sidebar->reload(true);
        QCOMPARE(rig.calls(), 2);
    }

    // A toggle appends a source or takes it out again, and the request joins the rest with commas:
    // NEW_TWEET, then NEW_TWEET,NEW_NEWS, then NEW_NEWS. These reloads go out at once although the
    // list is fresh.
    void sourcesGoInSelectionOrder()
    {
        SidebarRig rig;
        rig.sidebar->toggleSourceFilter(QStringLiteral("NEW_TWEET"));
        rig.sidebar->toggleSourceFilter(QStringLiteral("NEW_NEWS"));
        QCOMPARE(rig.source->calls.last().sources, std::optional(QStringLiteral("NEW_TWEET,NEW_NEWS")));
        rig.sidebar->toggleSourceFilter(QStringLiteral("NEW_TWEET"));
        QCOMPARE(rig.source->calls.last().sources, std::optional(QStringLiteral("NEW_NEWS")));
        // A needless request would repeat the same filter and leave last() looking right, so the
        // count is what shows that the toggle was ignored.
        const int before = rig.calls();
        rig.sidebar->toggleSourceFilter(QStringLiteral("SETUP_SESSION")); // not offered as a filter
        QCOMPARE(rig.calls(), before);
        rig.sidebar->clearFilters();
        QVERIFY(!rig.source->calls.last().sources);
        QVERIFY(rig.sidebar->selectedSources().isEmpty());
    }

    // The comparison with the applied search happens after trimming, so submitting the same words
    // without the spaces makes no second request. Clearing does make one, with the search unset.
    void searchIsTrimmedAndAppliedOnce()
    {
        SidebarRig rig;
        rig.sidebar->toggleSearch();
        rig.sidebar->submitSearch(QStringLiteral("  budget vote "));
        QCOMPARE(rig.calls(), 2);
        QCOMPARE(rig.source->calls.last().search, std::optional(QStringLiteral("budget vote")));
        rig.sidebar->submitSearch(QStringLiteral("budget vote"));
        QCOMPARE(rig.calls(), 2);
        rig.sidebar->toggleSearch(); // hiding the field keeps the filter
        QCOMPARE(rig.sidebar->appliedSearch(), QStringLiteral("budget vote"));
        QCOMPARE(rig.calls(), 2);
        rig.sidebar->clearSearch();
        QCOMPARE(rig.calls(), 3);
        QVERIFY(!rig.source->calls.last().search);
        QVERIFY(!rig.sidebar->searchVisible());
    }

    // With 60 rows in pages of 25, page 1 leaves more to fetch. A scroll to 79 of 100 does nothing
    // and 80 of 100 asks for page 2. When that fails, a later scroll past the mark tries again and
    // brings the rows to 50.
    void secondPageAtEightyPercent()
    {
        SidebarRig rig;
        rig.source->totalRows = 60;
        rig.source->failPages = {2};
        // Forced, because the start has only just asked for the list and an unforced reload would
        // be too early. This is call 2.
        rig.sidebar->reload(true);
        QTRY_COMPARE(rig.rows(), 25);
        QVERIFY(rig.sidebar->hasMore());
        rig.sidebar->onScroll(79, 100);
        QCOMPARE(rig.calls(), 2);
        rig.sidebar->onScroll(80, 100);
        QCOMPARE(rig.calls(), 3);
        QCOMPARE(rig.source->calls.last().page, 2);
        // Waits until the failure has been handled; otherwise the row check below would only see
        // the state before it.
        QTRY_VERIFY(!rig.sidebar->loadingMore());
        QCOMPARE(rig.rows(), 25); // the failure keeps what was shown
        rig.source->failPages.clear();
        rig.sidebar->onScroll(90, 100);
        QTRY_COMPARE(rig.rows(), 50);
        QCOMPARE(rig.sidebar->page(), 2);
    }

    // An answer without rows must still end the loading state, clear the rows and report that
    // nothing more can be fetched.
    void emptyAnswer()
    {
        SidebarRig rig;
        rig.source->totalRows = 0;
        rig.sidebar->reload(true);
        QTRY_VERIFY(!rig.sidebar->loading());
        QCOMPARE(rig.rows(), 0);
        QVERIFY(!rig.sidebar->hasMore());
    }

    // A refresh tick that started before a filter change answers after the forced reload: the
    // forced reload's rows stand.
    void olderLoadNeverLandsOverNewer()
    {
        SidebarRig rig;
        QTRY_VERIFY(!rig.sidebar->loading());
        rig.source->hold = true;
        // The prefix shows which request supplied the rows: index 1, the tick, goes out under
        // "old" and index 2, the filter's reload, under "new".
        rig.source->titlePrefix = QStringLiteral("old");
        rig.pass(60s); // tick
        rig.source->titlePrefix = QStringLiteral("new");
        rig.sidebar->toggleSourceFilter(QStringLiteral("NEW_EVENT"));
        QCOMPARE(rig.calls(), 3);
        // The answers are released in reverse order, the newer request first.
        rig.source->release(2);
        QTRY_VERIFY(!rig.sidebar->loading());
        rig.source->release(1);
        // The right outcome is that nothing changes, so there is no state to wait for. Without
        // settling, the check could pass before the old answer had been handled.
        QVERIFY(settle());
        QCOMPARE(rig.sidebar->conversations()->idAt(0), QStringLiteral("new0"));
    }

    // The list is 3 s old at the second location, 6 s at the third and 11 s at the last two. Only
    // the move to /scope is both a change of place and past ten seconds. A frame is pumped after
    // each location so that work put off to it has run before the count is read.
    void routeChangeReloadsAfterTheMinimumAge()
    {
        SidebarRig rig;
        rig.sidebar->setLocation(QStringLiteral("/conversation/c1"));
        rig.frames->pumpFrame();
        QCOMPARE(rig.sidebar->currentConversationId(), QStringLiteral("c1"));
        rig.pass(3s);
        rig.sidebar->setLocation(QStringLiteral("/conversation/c2"));
        rig.frames->pumpFrame();
        rig.pass(3s);
        rig.sidebar->setLocation(QStringLiteral("/dashboard"));
        rig.frames->pumpFrame();
        QCOMPARE(rig.calls(), 1);
        rig.pass(5s);
        rig.sidebar->setLocation(QStringLiteral("/dashboard"));
        rig.frames->pumpFrame();
        QCOMPARE(rig.calls(), 1); // same place
        rig.sidebar->setLocation(QStringLiteral("/scope"));
        rig.frames->pumpFrame();
        QCOMPARE(rig.calls(), 2);
        QVERIFY(rig.sidebar->currentConversationId().isEmpty());
    }

    void deletion_data()
    {
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("openLocation");
        QTest::addColumn<QStringList>("navigated");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<int>("calls");
        QTest::newRow("another conversation") << true << "/conversation/c9" << QStringList{} << QStringList{} << 2;
        QTest::newRow("the open one") << true << "/conversation/c3" << QStringList{"/dashboard"} << QStringList{} << 2;
        QTest::newRow("failure") << false << "/conversation/c3" << QStringList{} << QStringList{"Failed to delete conversation"}
                                 << 1;
    }
    // A successful deletion reloads the list even at 2 s old, giving call 2, and goes to
    // /dashboard only when the deleted conversation was open. A failed one reports its error,
    // stays where it is and makes no further list request.
    void deletion()
    {
        QFETCH(bool, succeeds);
        QFETCH(QString, openLocation);
        QFETCH(QStringList, navigated);
        QFETCH(QStringList, errors);
        QFETCH(int, calls);
        SidebarRig rig;
        QTRY_VERIFY(!rig.sidebar->loading());
        rig.source->deleteSucceeds = succeeds;
        rig.sidebar->setLocation(openLocation);
        rig.pass(2s); // a fresh list still reloads after a deletion
        rig.sidebar->confirmDelete(QStringLiteral("c3"));
        QTRY_COMPARE(rig.source->deleted, QStringList{QStringLiteral("c3")});
        QTRY_COMPARE(rig.calls(), calls);
        QCOMPARE(rig.navigated, navigated);
        QCOMPARE(rig.errors, errors);
        QCOMPARE(rig.rows(), 25);
    }

    void deleteQuestion()
    {
        QCOMPARE(AppSidebarState::deleteQuestion(QStringLiteral("Budget")), QStringLiteral("Delete \"Budget\"? This cannot be undone."));
    }

    void relativeTime_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        // The explicit qint64 is needed because QtTest checks a value against its column's exact
        // type; a plain int would not match. The text literal is stored as a QString.
        QTest::newRow("59 s") << qint64(59) << "now";
        QTest::newRow("future") << qint64(-600) << "now";
        QTest::newRow("5 min") << qint64(300) << "5m";
        QTest::newRow("59 min 59 s") << qint64(3599) << "59m";
        QTest::newRow("60 min") << qint64(3600) << "1h";
        QTest::newRow("23 h 59 min") << qint64(86340) << "23h";
        QTest::newRow("6 d 23 h") << qint64(6 * 86400 + 23 * 3600) << "6d";
        QTest::newRow("13 d") << qint64(13 * 86400) << "1w";
        QTest::newRow("14 d") << qint64(14 * 86400) << "2w";
    }
    // Units round down: 3599 s is 59 whole minutes, 86340 s is 23 whole hours and 13 days is one
    // whole week. The current time is passed in, so the result does not depend on when the test
    // runs.
    void relativeTime()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-04T09:15:00"), Qt::ISODate);
        // For the future row, minus -600 puts the timestamp ten minutes after now.
        QCOMPARE(ConversationListModel::relativeTime(now.addSecs(-secondsAgo), now), text);
    }

    void conversationIdOf_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("id");
        QTest::newRow("conversation path") << "/conversation/c7" << "c7";
        QTest::newRow("query wins over the path") << "/conversation/c7?conversationId=c9" << "c9";
        QTest::newRow("home with a query") << "/unified-home?conversationId=c4&from=x" << "c4";
        QTest::newRow("elsewhere") << "/dashboard" << "";
        QTest::newRow("unreadable route") << "" << "";
    }
    void conversationIdOf()
    {
        QFETCH(QString, location);
        QFETCH(QString, id);
        QCOMPARE(AppSidebarState::conversationIdOf(location), id);
    }

    // The fake's ids count from 0, so c2 sits in row 2. The rows are loaded before the location is
    // set, so the mark has to reach rows that already exist, and it does so without a pumped
    // frame.
    void selectionMarksOneRow()
    {
        SidebarRig rig;
        QTRY_VERIFY(!rig.sidebar->loading());
        ConversationListModel* model = rig.sidebar->conversations();
        rig.sidebar->setLocation(QStringLiteral("/unified-home?conversationId=c2"));
        QVERIFY(model->data(model->index(2), ConversationListModel::SelectedRole).toBool());
        QVERIFY(!model->data(model->index(1), ConversationListModel::SelectedRole).toBool());
    }

    void filterPopupPlacement_data()
    {
        QTest::addColumn<QPointF>("button");
        QTest::addColumn<double>("windowHeight");
        QTest::addColumn<QPointF>("topLeft");
        QTest::newRow("room enough") << QPointF(300, 60) << 900.0 << QPointF(60, 64);
        QTest::newRow("near the left edge") << QPointF(200, 60) << 900.0 << QPointF(8, 64);
        QTest::newRow("short window") << QPointF(300, 300) << 600.0 << QPointF(60, 200);
    }
    // With room, the popup goes 240 left of and 4 below the given point: (300, 60) gives (60, 64).
    // At x 200 that would be -40, so 8 is used instead. At y 300 in a window 600 high, 304 gives
    // way to 200.
    void filterPopupPlacement()
    {
        QFETCH(QPointF, button);
        QFETCH(double, windowHeight);
        QFETCH(QPointF, topLeft);
        QCOMPARE(AppSidebarState::filterPopupPosition(button.x(), button.y(), windowHeight), topLeft);
    }
};

MORVANE_TEST(SidebarStateTest)
#include "sidebar_state_test.moc"
