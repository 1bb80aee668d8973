// The past digests' controller over the loopback server: the pages asked for as the list nears
// its end and when paging stops, a refresh that drops a next page still on its way, the groups
// by date label in the order each first occurs (across years and when other labels came
// between), a failed first page showing the empty view, and where a card leads.

#include "digests_rig.h"

#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/digests/digests_list_controller.h"

#include <QTest>

namespace {

// Gives one entry per logged request, as text and whatever the reply was, so a page asked for
// twice shows up twice.
QStringList historyPages(DigestsRig& rig)
{
    QStringList pages;
    for (const loopback::Request& r : rig.server().requestsTo("GET", "/digest/history")) pages << r.queryValue(QStringLiteral("page"));
    return pages;
}

// Reads the ids in row order, which is the grouped order: a digest sent third can stand second
// when its label came earlier.
QStringList cardIds(DigestsListController& page)
{
    QStringList ids;
    for (int i = 0; i < page.cards()->count(); ++i) ids << page.cards()->at(i).digestId;
    return ids;
}

// Serves page N of the history from pages[N - 1].
void serveHistory(DigestsRig& rig, QList<Json> pages)
{
    // The handler keeps its own copy of the pages, since it runs long after this function has
    // returned. Other paths get nullopt and are not answered here.
    rig.server().setFallback([pages](const loopback::Request& r) -> std::optional<loopback::Reply> {
        if (r.path != u"/digest/history") return std::nullopt;
        // A missing or non-numeric page turns into 0 here and gets the 500 below. So does a page
        // past the list, which lets a test make the next page fail by announcing more pages than
        // it passes.
        const int n = r.queryValue(QStringLiteral("page")).toInt();
        if (n < 1 || n > pages.size()) return loopback::Reply::json(500, R"({"message":"no such page"})");
        return digestReply(pages.at(n - 1));
    });
}

// Null means the route gave no such controller or the load ran past 15 seconds. A failed load
// still returns the page, because only the end of loading is awaited.
DigestsListController* openList(DigestsRig& rig)
{
    auto* page = rig.open<DigestsListController>(QStringLiteral("/digests"));
    if (!page) return nullptr;
    page->start();
    if (!QTest::qWaitFor([page] { return !page->loading(); }, 15000)) return nullptr;
    return page;
}

} // namespace

class DigestsListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Labels such as "Today" and times such as "9:00 AM" depend on the local zone. Setting the
        // variable is not enough by itself: tzset makes the C library read it again.
        qputenv("TZ", "UTC");
        tzset();
    }

    void pagesUntilTheLast_data()
    {
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("two pages") << 2 << QStringList{"1", "2"};
        QTest::newRow("one page") << 1 << QStringList{"1"};
    }
    void pagesUntilTheLast()
    {
        QFETCH(int, totalPages);
        QFETCH(QStringList, asked);
        DigestsRig rig;
        // Both pages are served in either row, so with one page it is totalPages alone that must
        // stop the paging. The ids run d1 to d20 and d21 to d40, without duplicates.
        serveHistory(rig, {digestPage(digestItems(20), 1, totalPages), digestPage(digestItems(20, "d", 21), 2, totalPages)});
        DigestsListController* page = openList(rig);
        QVERIFY(page);
        QCOMPARE(page->cards()->count(), 20);
        QCOMPARE(page->hasMore(), totalPages > 1);
        page->onScroll(100, 1000); // far from the end: nothing
        // A request that must not happen can only be checked once things have settled; comparing
        // at once would pass too early.
        QVERIFY(settle());
        QCOMPARE(historyPages(rig), QStringList{"1"});
        // With two pages the first round fetches page 2 and the other two must ask for nothing.
        // Each round waits for the load to end, so the next scroll meets an idle list.
        for (int i = 0; i < 3; ++i) {
            page->onScroll(850, 1000);
            QVERIFY(QTest::qWaitFor([page] { return !page->loadingMore(); }));
        }
        QVERIFY(settle());
        QCOMPARE(historyPages(rig), asked);
        QCOMPARE(page->cards()->count(), 20 * asked.size());
        QVERIFY(!page->hasMore());
    }

    void aFailedNextPageEndsThePaging()
    {
        DigestsRig rig;
        // The reply announces five pages but one is served, so asking for page 2 gets a 500.
        serveHistory(rig, {digestPage(digestItems(20), 1, 5)});
        DigestsListController* page = openList(rig);
        page->onScroll(0, 0); // the list does not fill the view yet
        QTRY_VERIFY(!page->hasMore());
        QVERIFY(!page->loadingMore());
        QCOMPARE(page->cards()->count(), 20);
        // The failure is final for this list: scrolling again must not retry page 2, so the log
        // stays at 1, 2.
        page->onScroll(0, 0);
        QVERIFY(settle());
        QCOMPARE(historyPages(rig), (QStringList{"1", "2"}));
    }

    void aRefreshDropsANextPageOnItsWay()
    {
        DigestsRig rig;
        serveHistory(rig, {digestPage(digestItems(20), 1, 3), digestPage(digestItems(20, "late", 21), 2, 3)});
        DigestsListController* page = openList(rig);
        // Holding starts after the first page has loaded, so it catches just page 2 and the
        // refresh's own request.
        rig.server().setHeld(true);
        page->onScroll(990, 1000);
        // Waits until page 2 has reached the server; otherwise the refresh might not overlap it.
        QTRY_COMPARE(rig.server().heldCount(), 1);
        QVERIFY(page->loadingMore());
        page->refresh();
        QCOMPARE(page->viewState(), DigestsListController::ViewState::Loading); // the skeleton, also on a refresh
        QTRY_COMPARE(rig.server().heldCount(), 2);
        // Holding is switched off before the release, so requests that come later are answered
        // straight away.
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QTRY_VERIFY(!page->loading());
        // Gives the late reply time to arrive, as its cards would otherwise turn up after the
        // checks.
        QVERIFY(settle());
        QVERIFY(cardIds(*page).filter(QStringLiteral("late")).isEmpty()); // none of the dropped page
        QCOMPARE(page->cards()->count(), 20);
        QCOMPARE(page->currentPage(), 1);
        QVERIFY(!page->loadingMore());
        QVERIFY(page->hasMore());
    }

    void groupsByLabelInTheOrderEachFirstOccurs()
    {
        DigestsRig rig;
        // The clock stands at 2025-03-10. t2 comes after y1 yet belongs to Today, and m2 is a year
        // older than m1 but shares its label, because "Mar 4" carries no year.
        const Json items = J(R"([
            {"id":"t1","createdAt":"2025-03-10T09:00:00Z"},
            {"id":"y1","createdAt":"2025-03-09T20:00:00Z","audioUrl":"http:\/\/127.0.0.1:9\/y.wav"},
            {"id":"t2","createdAt":"2025-03-10T06:00:00Z"},
            {"id":"m1","createdAt":"2025-03-04T08:00:00Z"},
            {"id":"m2","createdAt":"2024-03-04T08:00:00Z"}
        ])");
        const Json more = J(R"([{"id":"y2","createdAt":"2025-03-09T07:00:00Z"},{"id":"f1","createdAt":"2025-02-01T07:00:00Z"}])");
        serveHistory(rig, {digestPage(items, 1, 2), digestPage(more, 2, 2)});
        DigestsListController* page = openList(rig);
        QCOMPARE(page->cards()->groups(), (QStringList{"Today", "Yesterday", "Mar 4"}));
        QCOMPARE(cardIds(*page), (QStringList{"t1", "t2", "y1", "m1", "m2"}));
        page->onScroll(0, 0);
        QTRY_COMPARE(page->cards()->count(), 7);
        // A later page's digest joins its label's group; a new label opens a group at the end.
        QCOMPARE(cardIds(*page), (QStringList{"t1", "t2", "y1", "y2", "m1", "m2", "f1"}));
        QCOMPARE(page->cards()->groups(), (QStringList{"Today", "Yesterday", "Mar 4", "Feb 1"}));
        const DigestCardsModel& cards = *page->cards();
        // The heading sits on the first row of a group: row 0 (t1) has it, row 1 (t2) is empty.
        // Row 2 is y1, the one item with an audioUrl.
        QCOMPARE(cards.data(cards.index(0), DigestCardsModel::HeadingRole).toString(), QStringLiteral("Today"));
        QCOMPARE(cards.data(cards.index(1), DigestCardsModel::HeadingRole).toString(), QString());
        QCOMPARE(cards.data(cards.index(2), DigestCardsModel::HasAudioRole).toBool(), true);
        // The items carry no digestType, so this is the label for a missing type.
        QCOMPARE(cards.data(cards.index(0), DigestCardsModel::TypeLabelRole).toString(), QStringLiteral("Daily Brief"));
        QCOMPARE(cards.data(cards.index(0), DigestCardsModel::TimeTextRole).toString(), QStringLiteral("9:00 AM"));
    }

    void aFailedFirstPageShowsTheEmptyView_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"down"})");
        // The status is fine but the id is a number, not a string; the list must treat this like a
        // failed load.
        QTest::newRow("unreadable") << 200 << QByteArray(R"({"data":{"digests":[{"id":1}]}})");
        QTest::newRow("no digests") << 200 << QByteArray(R"({"success":true,"data":{"digests":[]}})");
    }
    void aFailedFirstPageShowsTheEmptyView()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        DigestsRig rig;
        rig.server().route("GET", "/digest/history", loopback::Reply::json(status, body));
        DigestsListController* page = openList(rig);
        QCOMPARE(page->viewState(), DigestsListController::ViewState::Empty);
        QVERIFY(!page->hasMore());
        // The empty view must not page either: the log keeps its single request.
        page->onScroll(0, 0);
        QVERIFY(settle());
        QCOMPARE(historyPages(rig), QStringList{"1"});
    }

    void aCardOpensItsDigest()
    {
        DigestsRig rig;
        serveHistory(rig, {digestPage(J(R"([{"id":"a/b c"}])"), 1, 1)});
        DigestsListController* page = openList(rig);
        page->openRow(0);
        // The id has to stay one path segment, so its slash becomes %2F and its space %20. A bare
        // slash would split the route.
        QCOMPARE(rig.router().currentLocation(), QStringLiteral("/digest/a%2Fb%20c"));
        page->openRow(5); // no such row
        QCOMPARE(rig.router().currentLocation(), QStringLiteral("/digest/a%2Fb%20c"));
    }
};

MORVANE_TEST(DigestsListTest)
#include "digests_list_tests.moc"
