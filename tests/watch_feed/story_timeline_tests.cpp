// The story timeline: ten rows until "Show all", the count lines, the remembered order (and a
// store that fails), the fetch of a story the page gave no siblings of, the row header rules,
// and each row's own load.

#include "watch_feed_rig.h"

#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/watch_feed/detail/story_timeline_controller.h"
#include "storage/preference_store.h"

#include <QTest>

namespace {

// Drives the story timeline controller against a loopback server and checks its rows, texts,
// remembered order and requests. The helpers build siblings dated back from kViewedAt and return a
// controller that has already been started, so a test sees its first state at once. Siblings
// passed in give rows directly, while a story said to have several developments but given none
// causes a fetch. Rows then load their own update when opened. Request lists are compared as a
// whole, so an extra or missing call fails the test.
const QDateTime kViewedAt = QDateTime(QDate(2025, 3, 4), QTime(9, 0), Qt::UTC);

// Builds n siblings newest first, one hour apart: s1 is at 08:00, s2 at 07:00, and s12 at 21:00
// the day before. None shares the viewed item's time, and n of 0 gives an empty list.
QList<StoryDevelopment> developments(int n)
{
    QList<StoryDevelopment> out;
    for (int i = 1; i <= n; ++i) {
        StoryDevelopment d;
        d.id = QStringLiteral("s%1").arg(i);
        d.title = QStringLiteral("Sibling %1").arg(i);
        d.contentType = QStringLiteral("news");
        d.publishedAt = kViewedAt.addSecs(-3600 * i);
        out << d;
    }
    return out;
}

// Here count is the sibling total the server claims, which may differ from the list's length, and
// developments is the size of the whole story. Callers declare the rig before the timelines, so it
// is destroyed after them.
std::unique_ptr<StoryTimelineController> timeline(WatchFeedRig& rig, QList<StoryDevelopment> siblings, int count, int developments = 1,
                                                  std::optional<TimelineSortPreference> preference = std::nullopt)
{
    StoryTimelineController::Viewed viewed{QStringLiteral("v1"), std::move(siblings), count, developments, kViewedAt};
    // Without an explicit preference the sort order goes through the rig's own store, which lets
    // two timelines on one rig share it.
    auto t = std::make_unique<StoryTimelineController>(std::move(viewed), rig.feature().content(), rig.clock(),
                                                       preference ? *preference : TimelineSortPreference::of(rig.env().preferences()));
    t->start();
    return t;
}

// Titles in display order. It expects every row to be a DevelopmentRow, since the cast result is
// used without a null check.
QStringList rowTitles(const StoryTimelineController& t)
{
    QStringList out;
    for (QObject* o : t.rows()) out << qobject_cast<DevelopmentRow*>(o)->title();
    return out;
}

} // namespace

// Each test makes its own rig, so the request counts start from zero.
class StoryTimelineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsAndCounts_data()
    {
        QTest::addColumn<int>("siblings");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("showAll");
        QTest::addColumn<QString>("countText");
        QTest::addColumn<QString>("notShown");
        QTest::newRow("twelve") << 12 << 12 << 10 << "Show all 12" << "12 earlier items on this story" << "";
        // Exactly ten siblings fit, so there is nothing further to offer.
        QTest::newRow("ten") << 10 << 10 << 10 << "" << "10 earlier items on this story" << "";
        // The button counts what was sent, 12, while the heading repeats the claimed 15. The
        // difference, 15 - 12 = 3, is reported as not shown.
        QTest::newRow("15 told, 12 sent") << 12 << 15 << 10 << "Show all 12" << "15 earlier items on this story" << "3 earlier items not shown";
        QTest::newRow("count 1") << 1 << 1 << 1 << "" << "1 earlier item on this story" << "";
        // A claimed count below the number sent must not give a negative remainder: 0 - 1 yields
        // no "not shown" text, and the one row still appears.
        QTest::newRow("count 0") << 1 << 0 << 1 << "" << "0 earlier items on this story" << "";
        QTest::newRow("one not shown") << 1 << 2 << 1 << "" << "2 earlier items on this story" << "1 earlier item not shown";
    }
    void rowsAndCounts()
    {
        QFETCH(int, siblings);
        QFETCH(int, count);
        QFETCH(int, rows);
        QFETCH(QString, showAll);
        QFETCH(QString, countText);
        QFETCH(QString, notShown);
        WatchFeedRig rig;
        auto t = timeline(rig, developments(siblings), count);
        QCOMPARE(t->state(), StoryTimelineController::TimelineState::Card);
        QCOMPARE(t->rows().size(), rows);
        QCOMPARE(t->showAllOffered(), !showAll.isEmpty());
        if (!showAll.isEmpty()) QCOMPARE(t->showAllText(), showAll);
        QCOMPARE(t->countText(), countText);
        QCOMPARE(t->notShownText(), notShown);
        // Called for every row of the table, even where it is not offered; there it must leave the
        // list as it was.
        t->showAll();
        QCOMPARE(t->rows().size(), siblings);
        QVERIFY(!t->showAllOffered());
        // Expanding cannot reveal items that were not received, so the remainder text stays the
        // same.
        QCOMPARE(t->notShownText(), notShown);
    }

    void oldestFirstIsTheReversalAndIsRemembered()
    {
        WatchFeedRig rig;
        QList<StoryDevelopment> list = developments(3);
        std::swap(list[0], list[2]); // received out of date order: the section never sorts
        auto t = timeline(rig, list, 3);
        QCOMPARE(rowTitles(*t), (QStringList{"Sibling 3", "Sibling 2", "Sibling 1"}));
        t->setNewestFirst(false);
        // Sibling 1 is the newest by date, yet it leads after asking for oldest first. That shows
        // the list is reversed and not sorted; a sort by date would put Sibling 3 on top.
        QCOMPARE(rowTitles(*t), (QStringList{"Sibling 1", "Sibling 2", "Sibling 3"}));
        QCOMPARE(rig.env().preferences().getBool(QStringLiteral("story_timeline_sort_newest_first")), false);
        // A second controller on the same rig, with no order passed in, has to pick up the choice
        // from the store.
        auto second = timeline(rig, developments(2), 2);
        QVERIFY(!second->newestFirst());

        // Both directions throw. A failed read falls back to newest first, and a failed write must
        // not stop the order from changing in the open timeline.
        TimelineSortPreference failing;
        failing.read = []() -> std::optional<bool> { throw std::runtime_error("store"); };
        failing.write = [](bool) { throw std::runtime_error("store"); };
        auto third = timeline(rig, developments(2), 2, 1, failing);
        QVERIFY(third->newestFirst());
        third->setNewestFirst(false);
        QVERIFY(!third->newestFirst());
    }

    void storyWithoutSiblingsIsFetched_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("rows");
        QTest::newRow("rows") << 200 << QByteArray(R"({"data":{"id":"v1","siblings":[{"id":"s1"},{"id":"s2"}],"siblingCount":2}})")
                              << int(StoryTimelineController::TimelineState::Card) << 2;
        // A failed fetch and a successful one without siblings end in different states:
        // Unavailable here, Nothing in the next row.
        QTest::newRow("none") << 404 << QByteArray("{}") << int(StoryTimelineController::TimelineState::Unavailable) << 0;
        QTest::newRow("no siblings") << 200 << QByteArray(R"({"data":{"id":"v1"}})") << int(StoryTimelineController::TimelineState::Nothing) << 0;
    }
    void storyWithoutSiblingsIsFetched()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, state);
        QFETCH(int, rows);
        WatchFeedRig rig;
        // Holding the reply keeps the skeleton on show until the request is known to have arrived.
        // It is set before the timeline is made because making it already starts the fetch.
        rig.server().setHeld(true);
        rig.server().route("GET", "/content/item/v1", loopback::Reply::json(status, body));
        // An empty list alone does not cause a fetch; the 3 says the story has other developments
        // to ask for.
        auto t = timeline(rig, {}, 0, 3);
        QCOMPARE(t->state(), StoryTimelineController::TimelineState::Skeleton);
        QVERIFY(rig.server().waitForRequests(1));
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QTRY_COMPARE(int(t->state()), state);
        QCOMPARE(t->rows().size(), rows);
        QCOMPARE(rig.targets(), QStringList{QStringLiteral("/content/item/v1")});
        // A story of one development with nothing given asks nothing.
        auto single = timeline(rig, {}, 0, 1);
        // Proving that no request is sent needs a wait first, otherwise a late one would slip past
        // the count below.
        QVERIFY(settle());
        QCOMPARE(single->state(), StoryTimelineController::TimelineState::Nothing);
        QCOMPARE(rig.targets().size(), 1);
    }

    void rowHeaders()
    {
        WatchFeedRig rig;
        QList<StoryDevelopment> list = developments(1);
        // Has neither a date nor a content type. Its title is a bare address, so the source stands
        // in both as the title and as the platform label.
        StoryDevelopment undated;
        undated.id = QStringLiteral("u");
        undated.title = QStringLiteral("https://only.an/address");
        undated.source = QStringLiteral("Wire");
        StoryDevelopment same = list.first();
        // Newer is a strict comparison: an item at exactly the viewed time is not newer, one 60
        // seconds later is.
        same.publishedAt = kViewedAt;
        StoryDevelopment later = list.first();
        later.publishedAt = kViewedAt.addSecs(60);
        later.contentType = QStringLiteral("tweet");
        auto t = timeline(rig, {undated, same, later}, 3);
        const QList<QObject*> rows = t->rows();
        auto* u = qobject_cast<DevelopmentRow*>(rows.at(0));
        QCOMPARE(u->timeText(), QStringLiteral("Undated"));
        QCOMPARE(u->tooltip(), QStringLiteral("No publish date recorded"));
        QVERIFY(!u->newer());
        QCOMPARE(u->title(), QStringLiteral("Wire"));
        QCOMPARE(u->platformLabel(), QStringLiteral("Wire"));
        QVERIFY(!qobject_cast<DevelopmentRow*>(rows.at(1))->newer());
        auto* l = qobject_cast<DevelopmentRow*>(rows.at(2));
        QVERIFY(l->newer());
        QCOMPARE(l->platformLabel(), QStringLiteral("X (Twitter)"));
        QCOMPARE(l->tooltip(), QStringLiteral("2025-03-04 09:01:00"));
    }

    // Closing a row while it loads does not stop the load; opening again sends nothing more
    // and shows the answer. A failed row asks again on its next opening.
    void rowLoadsItsUpdateOnce()
    {
        WatchFeedRig rig;
        auto t = timeline(rig, developments(2), 2);
        auto* first = qobject_cast<DevelopmentRow*>(t->rows().at(0));
        auto* second = qobject_cast<DevelopmentRow*>(t->rows().at(1));
        // The story is blank, so once loaded the body falls back to the card's brief.
        rig.server().route("GET", "/content/item/s1", loopback::Reply::json(200, R"({"data":{"id":"s1","story":"  ","developmentCard":{"smartBrevitySummary":"Brief"}}})"));
        rig.server().setHeld(true);
        first->setExpanded(true);
        QCOMPARE(first->bodyState(), DevelopmentRow::BodyState::Loading);
        QCOMPARE(first->bodyText(), QStringLiteral("Opening this one…"));
        first->setExpanded(false);
        first->setExpanded(true);
        QVERIFY(rig.server().waitForRequests(1));
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QTRY_COMPARE(first->bodyState(), DevelopmentRow::BodyState::Loaded);
        QCOMPARE(first->bodyText(), QStringLiteral("Brief"));
        // The row is already open and loaded, so this must send nothing. The settle that follows
        // gives a stray request time to show up.
        first->setExpanded(true);
        QVERIFY(settle());
        QCOMPARE(rig.targets(), QStringList{QStringLiteral("/content/item/s1")});

        rig.server().route("GET", "/content/item/s2", loopback::Reply::json(500, "{}"));
        second->setExpanded(true);
        QTRY_COMPARE(second->bodyState(), DevelopmentRow::BodyState::Failed);
        QCOMPARE(second->bodyText(), QStringLiteral("I couldn't load this one right now."));
        // Replaces the failing answer for the same path, so the next opening of the row can
        // succeed.
        rig.server().route("GET", "/content/item/s2", loopback::Reply::json(200, R"({"data":{"id":"s2"}})"));
        // The row was not closed after failing. Setting it open again is enough to retry, whereas
        // the same call on a loaded row does nothing.
        second->setExpanded(true);
        QTRY_COMPARE(second->bodyState(), DevelopmentRow::BodyState::Loaded);
        QCOMPARE(second->bodyText(), QStringLiteral("Nothing more was captured for this one."));
        QVERIFY(second->bodyIsPlaceholder());
        // One request for s1 and two for s2, the failed one and its retry.
        QCOMPARE(rig.targets().size(), 3);
    }
};

MORVANE_TEST(StoryTimelineTest)
#include "story_timeline_tests.moc"
