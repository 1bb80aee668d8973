// The feed's client against the loopback server: the path, query and cache key of a page, the
// item list of each body shape, the platform word, one bad item failing the page, the data
// cache's five minutes, the next-page flag that belongs to its own reply, and one update by id.

#include "watch_feed_rig.h"

#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "storage/preference_store.h"

#include <QTest>

#include <memory>

// Every test builds its own WatchFeedRig, so stored pages and recorded requests do not leak from
// one test or row into the next.
class ContentServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pageRequestAndCacheKey_data()
    {
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("key");
        QTest::newRow("all") << "all" << QStringList{} << 0 << "" << "/content/all?page=0&limit=30" << "content_all_0_30";
        // With types given, the path becomes all and the content type drops out of the key. The
        // types are sorted, joined by a comma in the query and by a plus in the key, so tweet,news
        // and news,tweet share one stored page.
        QTest::newRow("two types and a day") << "tweet" << QStringList{"tweet", "news"} << 2 << "2025-03-04"
                                             << "/content/all?page=2&limit=30&types=news,tweet&date=2025-03-04"
                                             << "content_news+tweet_2_30_2025-03-04";
        // Blank types are discarded, which leaves none, so the content type is back in both path
        // and key.
        QTest::newRow("blank types") << "news" << QStringList{"  ", ""} << 1 << "" << "/content/news?page=1&limit=30" << "content_news_1_30";
    }
    void pageRequestAndCacheKey()
    {
        QFETCH(QString, contentType);
        QFETCH(QStringList, types);
        QFETCH(int, page);
        QFETCH(QString, day);
        QFETCH(QString, target);
        QFETCH(QString, key);
        WatchFeedRig rig;
        rig.server().setFallback([](const loopback::Request&) { return feedReply(feedItems(1)); });
        ContentService::PageQuery q;
        q.contentType = contentType;
        q.types = types;
        q.page = page;
        // An empty column leaves the day unset, so neither the date parameter nor the key's last
        // part appears.
        if (!day.isEmpty()) q.day = day;
        const ClientReply<ContentPage> reply = await(rig.feature().content().fetchContent(q));
        QVERIFY(reply.ok());
        // The whole list is compared, which also proves that one load sends exactly one request.
        QCOMPARE(rig.targets(), QStringList{target});
        QCOMPARE(ContentService::cacheKey(q), key);
        // The page is stored under the key plus _data by the time the load returns.
        QVERIFY(rig.env().preferences().contains(key + QStringLiteral("_data")));
    }

    void bodyShapes_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("flag"); // -1 none, 0 false, 1 true
        QTest::newRow("bare list") << R"([{"id":"a"},{"id":"b"}])" << 2 << -1;
        QTest::newRow("items, false") << R"({"items":[{"id":"a"}],"hasNextPage":false})" << 1 << 0;
        // A flag that is not a boolean counts as absent; it neither becomes true nor fails the
        // page.
        QTest::newRow("data, text flag") << R"({"data":[{"id":"a"}],"hasNextPage":"yes"})" << 1 << -1;
        // List and flag are looked up separately: the items come from content while the flag is
        // found inside data.
        QTest::newRow("flag inside data") << R"({"content":[{"id":"a"}],"data":{"hasNextPage":true}})" << 1 << 1;
        // A list nested under data is not searched for. The load still succeeds, with no updates.
        QTest::newRow("items under data") << R"({"data":{"items":[{"id":"a"}]}})" << 0 << -1;
    }
    void bodyShapes()
    {
        QFETCH(QString, body);
        QFETCH(int, count);
        QFETCH(int, flag);
        WatchFeedRig rig;
        rig.server().route("GET", "/content/all", loopback::Reply::json(200, body.toUtf8()));
        const ClientReply<ContentPage> reply = await(rig.feature().content().fetchContent({}));
        QVERIFY(reply.ok());
        QCOMPARE(reply.value->updates.size(), count);
        // Keeps an absent flag apart from false, as -1 against 0.
        QCOMPARE(reply.value->hasNextPage ? int(*reply.value->hasNextPage) : -1, flag);
    }

    void platformWordAndBadItems()
    {
        FakeClock clock;
        // Three cases in one page. An empty platform counts as missing, so the item's own content
        // type decides, whatever its case: Tweet gives twitter. With neither, the page's type
        // decides: all gives updates. A platform that is present is kept as it stands.
        const ContentPage page = ContentService::readPage(
            QStringLiteral("all"), J(R"([{"id":"a","platform":"","contentType":"Tweet"},{"id":"b"},{"id":"c","platform":"reddit_post"}])"), clock);
        QCOMPARE(page.updates.at(0).platform(), QStringLiteral("twitter"));
        QCOMPARE(page.updates.at(1).platform(), QStringLiteral("updates"));
        QCOMPARE(page.updates.at(2).platform(), QStringLiteral("reddit_post"));
        QCOMPARE(ContentService::platformFromContentType(QStringLiteral("news"), J(R"({"id":"x"})")), QStringLiteral("newspaper"));

        WatchFeedRig rig;
        // The first item is good, yet the page fails as a whole: a number where engagement is
        // expected is not skipped over.
        rig.server().route("GET", "/content/all", loopback::Reply::json(200, R"([{"id":"a"},{"id":"b","engagement":3}])"));
        const ClientReply<ContentPage> bad = await(rig.feature().content().fetchContent({}));
        QVERIFY(!bad.ok());
        rig.server().route("GET", "/content/all", loopback::Reply::json(200, R"([{"id":"a"},7])"));
        ContentService::PageQuery forced;
        // Forced, so that the answer has to come from the server and not from a stored page.
        forced.forceRefresh = true;
        QVERIFY(!await(rig.feature().content().fetchContent(forced)).ok());
        rig.server().route("GET", "/content/all", loopback::Reply::json(500, R"({"message":"down"})"));
        QVERIFY(!await(rig.feature().content().fetchContent(forced)).ok());
    }

    // Within five minutes an unforced load returns the stored page at once, without its
    // reply's flag; the server's later answer rewrites the entry; a forced load always asks.
    void cacheServesThenRefreshes()
    {
        WatchFeedRig rig;
        ContentService& content = rig.feature().content();
        rig.server().route("GET", "/content/all", feedReply(Json{{"items", feedItems(2)}, {"hasNextPage", true}}));
        const ClientReply<ContentPage> first = await(content.fetchContent({}));
        QCOMPARE(first.value->updates.size(), 2);
        QCOMPARE(first.value->hasNextPage, true);

        // The new reply differs in ids, count and flag, so any part of it showing up too early
        // would be noticed.
        rig.server().route("GET", "/content/all", feedReply(Json{{"items", feedItems(3, "v")}, {"hasNextPage", false}}));
        // Holding the server's answers proves that the next load returns from the store, since no
        // reply can arrive before it does.
        rig.server().setHeld(true);
        rig.clock().advance(std::chrono::seconds(120));
        const ClientReply<ContentPage> cached = await(content.fetchContent({}));
        QCOMPARE(cached.value->updates.size(), 2);
        QCOMPARE(cached.value->updates.first().id, QStringLiteral("u1"));
        // The first reply said true, but the flag is not stored with the page, so a cached page
        // must not claim to know whether more follows.
        QVERIFY(!cached.value->hasNextPage);
        // The second request shows that the cached load also asked the server in the background.
        QVERIFY(rig.server().waitForRequests(2));
        // Holding ends before the release so that the forced load further down is answered at
        // once.
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        // The background refresh hands back nothing to await, so the stored text is polled until
        // the new ids appear in it.
        QTRY_VERIFY(rig.env().preferences().getString(QStringLiteral("content_all_0_30_data")).value_or(QString()).contains(QStringLiteral("v1")));

        ContentService::PageQuery forced;
        forced.forceRefresh = true;
        rig.server().route("GET", "/content/all", feedReply(Json{{"items", feedItems(1, "w")}}));
        const ClientReply<ContentPage> fresh = await(content.fetchContent(forced));
        QCOMPARE(fresh.value->updates.first().id, QStringLiteral("w1"));
        // One request each for the first load, the background refresh and the forced load.
        QCOMPARE(rig.targets().size(), 3);
    }

    void updateById()
    {
        WatchFeedRig rig;
        ContentService& content = rig.feature().content();
        rig.server().route("GET", "/content/item/u1", loopback::Reply::json(200, R"({"data":{"id":"u1","title":"One"}})"));
        const ClientReply<SocialUpdate> one = await(content.fetchUpdateById(QStringLiteral("u1")));
        QVERIFY(one.ok());
        QCOMPARE(one.value->title, QStringLiteral("One"));
        // Unlike readPage, a lookup by id has no page type to fall back on and leaves the platform
        // unset.
        QVERIFY(!one.value->platform());

        // A 200 whose data is null means the same as a 404: the update does not exist.
        rig.server().route("GET", "/content/item/gone", loopback::Reply::json(200, R"({"data":null})"));
        const ClientReply<SocialUpdate> gone = await(content.fetchUpdateById(QStringLiteral("gone")));
        QVERIFY(gone.notFound());

        rig.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(404, R"({"message":"no"})"); });
        QVERIFY(await(content.fetchUpdateById(QStringLiteral("a/b?c"))).notFound());
        // The id travels as one encoded segment; raw, its slash and question mark would change the
        // path and start a query.
        QCOMPARE(rig.targets().last(), QStringLiteral("/content/item/a%2Fb%3Fc"));

        rig.server().route("GET", "/content/item/down", loopback::Reply::json(503, R"({})"));
        const ClientReply<SocialUpdate> down = await(content.fetchUpdateById(QStringLiteral("down")));
        // A server error must not pass for a missing update, so the two outcomes are checked
        // apart.
        QVERIFY(!down.ok() && !down.notFound());
    }

    // A service that goes while its fetches wait (its feature went with the page): the replies
    // that come afterwards end each fetch as a failure, reading nothing of the service.
    void serviceGoneBeforeItsReplies()
    {
        WatchFeedRig rig;
        rig.server().route("GET", "/content/news", feedReply(feedItems(2)));
        rig.server().route("GET", "/content/item/u1", loopback::Reply::json(200, R"({"data":{"id":"u1","title":"One"}})"));
        rig.server().setHeld(true);
        // A separate service, built on the rig's own client, clock and store, so that it can be
        // destroyed while everything it uses lives on.
        auto service = std::make_unique<ContentService>(rig.core().http(), rig.clock(), rig.core().sharedPreferences());
        ContentService::PageQuery query;
        query.contentType = QStringLiteral("news");
        query.page = 3;
        // The tasks start as soon as they are called, so both requests go out before either is
        // awaited.
        QCoro::Task<ClientReply<ContentPage>> page = service->fetchContent(query);
        QCoro::Task<ClientReply<SocialUpdate>> update = service->fetchUpdateById(QStringLiteral("u1"));
        // Both requests must have arrived before the service is destroyed; otherwise the test
        // might not catch the fetches waiting on their replies.
        QVERIFY(rig.server().waitForRequests(2));
        service.reset();
        rig.server().releaseHeld();
        const ClientReply<ContentPage> pageReply = await(std::move(page));
        const ClientReply<SocialUpdate> updateReply = await(std::move(update));
        QVERIFY(!pageReply.ok());
        // The held reply was a good one, so this failure comes from the lost service and must not
        // read as not found.
        QVERIFY(!updateReply.ok() && !updateReply.notFound());
        // Nothing may be stored either: content_news_3_30_data stays absent although a valid page
        // arrived.
        QVERIFY(!rig.env().preferences().contains(ContentService::cacheKey(query) + QStringLiteral("_data")));
    }
};

MORVANE_TEST(ContentServiceTest)
#include "content_service_tests.moc"
