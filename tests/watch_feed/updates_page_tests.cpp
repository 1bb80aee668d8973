// The feed page's controller over the loopback server: the platform selection and its request,
// the reached-end rule, further pages and their failure, the day and empty states, the snapshot,
// an overtaken load, rows kept once per id, and the route a tapped row pushes.

#include "watch_feed_rig.h"

#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/watch_feed/detail/update_detail_controller.h"
#include "features/watch_feed/feed/updates_page_controller.h"
#include "routing/router.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Serves /content/<segment> from a list of the feed's pages (by "page"), each a body.
struct FeedPages {
    // Indexed by page number, so the first body answers page=0. A body may be a bare array of
    // items or an object with "items" and an optional "hasNextPage"; the tests use both.
    QList<Json> pages;
    loopback::Reply operator()(const loopback::Request& r) const
    {
        // A request outside /content/ gets a 404, so a page that asks the wrong path cannot pass
        // for one with a filled feed.
        if (!r.path.startsWith(QStringLiteral("/content/"))) return loopback::Reply::json(404, "{}");
        // A request without a page, or with one that is no number, reads as page 0, since toInt()
        // gives 0 then.
        const int page = r.queryValue(QStringLiteral("page")).toInt();
        // A page past the list is an empty array: with one body given, page=1 answers []. An empty
        // list therefore makes a feed without updates.
        return feedReply(page < pages.size() ? pages.at(page) : Json::array());
    }
};

// The labels in the order the page gives its chips, so the tests can check the order too. A
// variant holding another type would come out as an empty label.
QStringList chipLabels(const UpdatesPageController& page)
{
    QStringList out;
    for (const QVariant& v : page.activeChips()) out << v.value<ActiveFilterChip>().label;
    return out;
}

// Sets the server's answers before start(), because start() sends the first request. The pages are
// captured by value: the server keeps the handler after this function has returned. A null page is
// handed back unstarted, for the caller to check.
UpdatesPageController* openFeed(WatchFeedRig& rig, FeedPages pages)
{
    rig.server().setFallback([pages](const loopback::Request& r) { return std::optional<loopback::Reply>(pages(r)); });
    auto* page = rig.open<UpdatesPageController>(QStringLiteral("/updates"));
    if (page) page->start();
    return page;
}

} // namespace

class UpdatesPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Follows one selection through the request, the chips and the platform items, then clears it
    // in two ways: by the first tab and by choosing the same tab twice.
    void selectionSendsItsTypesAndShowsItsChips()
    {
        WatchFeedRig rig;
        UpdatesPageController* page = openFeed(rig, {{feedItems(3)}});
        QVERIFY(page);
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        // With nothing chosen the request carries no types parameter at all.
        QCOMPARE(rig.targets().last(), QStringLiteral("/content/all?page=0&limit=30"));
        // YouTube is picked before News on purpose: the request below lists news first, while the
        // chips keep the order of picking.
        page->chooseTab(3);
        page->chooseTab(1);
        // One request for the first load and one for each choice make three. The count is waited
        // for before the view, which may still be Ready from the load before.
        QTRY_COMPARE(rig.targets().size(), 3);
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        // The comma is plain here because targets() turns the engine's %2C back into one.
        QCOMPARE(rig.targets().last(), QStringLiteral("/content/all?page=0&limit=30&types=news,youtube"));
        QCOMPARE(chipLabels(*page), (QStringList{QStringLiteral("YouTube"), QStringLiteral("News")}));
        QCOMPARE(page->activeChips().first().value<ActiveFilterChip>().tooltip, QStringLiteral("Clear YouTube filter"));
        const QVariantList items = page->platformItems();
        // Item 0 stands for all platforms; it is no longer selected as soon as one platform is.
        QCOMPARE(items.at(0).toMap().value(QStringLiteral("selected")).toBool(), false);
        QCOMPARE(items.at(3).toMap().value(QStringLiteral("selected")).toBool(), true);

        // Tab 0 empties the whole selection, here both platforms at once.
        page->chooseTab(0);
        QVERIFY(page->selection().isEmpty());
        page->chooseTab(5);
        // A second choice of the same tab takes it off again, so the selection is back to empty
        // and item 0 is selected once more.
        page->chooseTab(5);
        QVERIFY(page->selection().isEmpty());
        QCOMPARE(page->platformItems().at(0).toMap().value(QStringLiteral("selected")).toBool(), true);
        QTRY_COMPARE(rig.targets().last(), QStringLiteral("/content/all?page=0&limit=30"));
    }

    // Qt Test runs reachedEndRule() once for each row added here. The request asks for 30 items,
    // so without a flag 30 received means more may follow and 29 means the end. A flag outranks
    // the count in both directions.
    void reachedEndRule_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("flag"); // -1 none
        QTest::addColumn<bool>("ended");
        QTest::newRow("30 without flag goes on") << 30 << -1 << false;
        QTest::newRow("29 ends") << 29 << -1 << true;
        QTest::newRow("short page with flag true goes on") << 5 << 1 << false;
        QTest::newRow("full page with flag false ends") << 30 << 0 << true;
    }
    void reachedEndRule()
    {
        QFETCH(int, count);
        QFETCH(int, flag);
        QFETCH(bool, ended);
        WatchFeedRig rig;
        // The object form of a body, needed here because a bare array has no place for the flag.
        Json body = Json{{"items", feedItems(count)}};
        // Flag 1 writes true, 0 writes false, and -1 leaves the key out, so that the number of
        // items decides.
        if (flag >= 0) body["hasNextPage"] = flag == 1;
        UpdatesPageController* page = openFeed(rig, {{body}});
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QCOMPARE(page->reachedEnd(), ended);
    }

    // Near the end the next page loads (also when the list does not fill the view); an id seen
    // before keeps its one row; a failing page ends the feed with the page number advanced,
    // until the next initial load starts from 0.
    void furtherPages()
    {
        WatchFeedRig rig;
        Json second = feedItems(30, "u", 29); // u29 and u30 again, then u31..u58
        UpdatesPageController* page = openFeed(rig, {{feedItems(30), second}});
        QTRY_COMPARE(page->rows()->count(), 30);
        // At 0 of 2000 the end is far off and nothing may be asked; at 1200 of 2000, with 800
        // left, the next page is due.
        page->onScroll(0, 2000);
        // That no request was sent can't be waited for as a value, so the test lets everything
        // settle and then counts: still just the first load.
        QVERIFY(settle());
        QCOMPARE(rig.targets().size(), 1);
        page->onScroll(1200, 2000);
        // 30 rows and 30 further items, less the repeated u29 and u30, make 58.
        QTRY_COMPARE(page->rows()->count(), 58);
        QCOMPARE(page->pageNumber(), 1);
        // Row 29 is still u30 and row 30 is u31: the repeated ids kept their first place and left
        // no gap.
        QCOMPARE(page->rows()->row(29)->update.id, QStringLiteral("u30"));
        QCOMPARE(page->rows()->row(30)->update.id, QStringLiteral("u31"));
        // The second page added 28 rows but had 30 items. The end is judged by the items received,
        // not by the new rows; otherwise the repeats would stop the feed here.
        QVERIFY(!page->reachedEnd());

        // From here each request fails, the further page as well as the refresh at the end.
        rig.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(500, "{}"); });
        page->onScroll(0, 0);
        QTRY_VERIFY(page->reachedEnd());
        QCOMPARE(page->pageNumber(), 2);
        QCOMPARE(page->rows()->count(), 58);
        // A failed further page leaves the loaded rows and the Ready view in place; it just ends
        // the paging.
        QCOMPARE(page->view(), PageView::State::Ready);
        page->onScroll(0, 0);
        QVERIFY(settle());
        // Page 0, page 1 and the failed page 2 are the three requests. Scrolling after the end
        // adds none.
        QCOMPARE(rig.targets().size(), 3);

        page->refresh();
        // The page number is back at 0 as soon as refresh() returns, before any answer.
        QCOMPARE(page->pageNumber(), 0);
        // The server still answers 500, so a failed first page shows as Empty, with the earlier
        // rows no longer on view.
        QTRY_COMPARE(page->view(), PageView::State::Empty);
    }

    void dayAndEmptyStates()
    {
        WatchFeedRig rig;
        // No bodies are given, so the server answers every page with an empty array.
        UpdatesPageController* page = openFeed(rig, {});
        QTRY_COMPARE(page->view(), PageView::State::Empty);
        QCOMPARE(page->emptyTitle(), QStringLiteral("No updates available"));
        QCOMPARE(page->emptyIconPath(), QStringLiteral("assets/icons/updates.svg"));
        QCOMPARE(page->dateFilterText(), QStringLiteral("All Dates"));
        page->chooseTab(1);
        // Checked without waiting: the title, message and icon follow the selection at once, not
        // the answer to the new request.
        QCOMPARE(page->emptyTitle(), QStringLiteral("No News updates available"));
        QCOMPARE(page->emptyMessage(), QStringLiteral("News updates will appear here when available"));
        QCOMPARE(page->emptyIconPath(), QStringLiteral("assets/icons/newspaper.svg"));
        // News stays chosen, so two platforms are now selected. No single name fits, and the label
        // becomes "Selected" with the general icon.
        page->chooseTab(2);
        QCOMPARE(page->selectionLabel(), QStringLiteral("Selected"));
        QCOMPARE(page->emptyTitle(), QStringLiteral("No Selected updates available"));
        QCOMPARE(page->emptyIconPath(), QStringLiteral("assets/icons/updates.svg"));

        page->chooseDay(QDate(2025, 3, 4));
        // The page was already empty before the day was chosen: wait for the day's request, then
        // for its answer.
        QTRY_COMPARE(rig.targets().last(), QStringLiteral("/content/all?page=0&limit=30&types=news,tweet&date=2025-03-04"));
        QTRY_COMPARE(page->view(), PageView::State::Empty);
        // A chosen day outranks the platforms in the empty texts, although both platforms are
        // still selected.
        QCOMPARE(page->emptyTitle(), QStringLiteral("No updates for 04/03/2025"));
        QCOMPARE(page->emptyMessage(), QStringLiteral("Try selecting a different date or clear the date filter"));
        // The day's chip comes after those of the platforms.
        QCOMPARE(chipLabels(*page).last(), QStringLiteral("04/03/2025"));
        QCOMPARE(page->pickerInitialDay(), QDate(2025, 3, 4));
        // The last day on offer is that of the rig's clock, 10 March 2025.
        QCOMPARE(page->pickerLastDay(), QDate(2025, 3, 10));
        // The index -1 stands for the day's chip; the platforms stay chosen, and a request without
        // the date follows.
        page->removeChip(-1);
        QVERIFY(!page->hasDay());
        QTRY_VERIFY(!rig.targets().last().contains(QStringLiteral("date=")));
    }

    void snapshotSummaries()
    {
        WatchFeedRig rig;
        Json one = feedItems(1);
        one[0]["source"] = "Daily";
        one[0]["relevanceScore"] = 7.2;
        UpdatesPageController* page = openFeed(rig, {{one}});
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        // The snapshot is built anew at each call, so every check below asks for another one after
        // the page has changed.
        std::optional<ScreenSnapshot> snap = page->snapshot().buildSnapshot();
        QCOMPARE(snap->modules.first().summary, QStringLiteral("1 All update"));
        // Ties the envelope to the item: contentType "news" becomes platform "newspaper",
        // relevanceScore becomes relevance, and the time is written as the text a reader sees.
        QCOMPARE(json::dumpQ(snap->modules.first().envelope),
                 QString::fromUtf8(R"({"updates":[{"id":"u1","title":"Update 1","platform":"newspaper","source":"Daily","date":"04 Mar @ 09:05","relevance":7.2}]})"));
        page->chooseTab(1);
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QCOMPARE(page->snapshot().buildSnapshot()->modules.first().summary, QStringLiteral("1 News update"));

        rig.server().setFallback([](const loopback::Request&) { return feedReply(feedItems(5)); });
        // With News still chosen this makes two platforms, and the summary gives their number in
        // place of a name: 5 updates, 2 platforms.
        page->chooseTab(2);
        QTRY_COMPARE(page->rows()->count(), 5);
        QCOMPARE(page->snapshot().buildSnapshot()->modules.first().summary, QStringLiteral("5 2 platform updates"));
        rig.server().setFallback([](const loopback::Request&) { return feedReply(Json::array()); });
        page->refresh();
        QTRY_COMPARE(page->view(), PageView::State::Empty);
        QCOMPARE(page->snapshot().buildSnapshot()->modules.first().summary, QStringLiteral("No updates in this window."));
    }

    // A filter change while the first load is held: the older answer, arriving last, is dropped.
    void overtakenLoadChangesNothing()
    {
        WatchFeedRig rig;
        // While the server holds, requests arrive but get no answer, which lets two loads be under
        // way at once.
        rig.server().setHeld(true);
        rig.server().setFallback([](const loopback::Request& r) {
            // The two answers differ in both number and ids, so the rows tell which load filled
            // them.
            return feedReply(r.target.contains(QStringLiteral("types=")) ? feedItems(2, "news") : feedItems(4, "all"));
        });
        auto* page = rig.open<UpdatesPageController>(QStringLiteral("/updates"));
        page->start();
        // The first request must have reached the server before the filter changes; otherwise
        // there might be no older load to overtake.
        QVERIFY(rig.server().waitForRequests(1));
        page->chooseTab(1);
        QVERIFY(rig.server().waitForRequests(2));
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        // Ready may come from the newer answer alone. Settling gives the older one time to do harm
        // before the rows are counted.
        QVERIFY(settle());
        QCOMPARE(page->rows()->count(), 2);
        QCOMPARE(page->rows()->row(0)->update.id, QStringLiteral("news1"));
    }

    void rowOpensItsUpdate()
    {
        WatchFeedRig rig;
        Json items = feedItems(1);
        // An id with a slash has to be encoded as %2F in the route, or it would split into two
        // path segments.
        items[0]["id"] = "a/b";
        items[0]["relevanceScore"] = 9.5;
        UpdatesPageController* page = openFeed(rig, {{items}});
        QTRY_COMPARE(page->rows()->count(), 1);
        const FeedRow* row = page->rows()->row(0);
        QCOMPARE(row->score, QVariant(9.5));
        QCOMPARE(row->platformIcon, QStringLiteral("newspaper"));
        page->openRow(0);
        QCOMPARE(rig.router().currentLocation(), QStringLiteral("/updates/a%2Fb"));
        // The record came with the route: shown at once, nothing asked, nothing told.
        auto* detail = rig.top<UpdateDetailController>();
        QVERIFY(detail);
        // Counted before start(), so any request that start() sends would show up in the
        // comparison.
        const int before = rig.server().requests().size();
        detail->start();
        QVERIFY(settle());
        QCOMPARE(rig.server().requests().size(), before);
        QCOMPARE(detail->view(), PageView::State::Ready);
        QCOMPARE(detail->detail()->displayTitle(), QStringLiteral("Update 1"));
        // A detail opened from its row offers no snapshot, while one opened by id does, as the
        // local backend test checks.
        QVERIFY(!detail->snapshot());
    }
};

MORVANE_TEST(UpdatesPageTest)
#include "updates_page_tests.moc"
