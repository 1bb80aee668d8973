// The analytics page over the loopback server: what each state shows, the chart and strips as
// the view model rolled the accounts up, the range chips, the assistant's reading of the page,
// and its picture over the local backend's year of figures.

#include "social_rig.h"

#include "support/kit_harness.h"
#include "support/local_backend_rig.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "features/social/analytics/analytics_page_controller.h"
#include "net/dio_client.h"
#include "theme/app_theme.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

namespace {

// One snapshot of an account, a day apart per index.
QByteArray analyticsSnapshot(const char* platform, const QString& account, int day, qint64 followers)
{
    // The two-argument arg() fills %1 and %2 in one pass, then each later arg() fills the lowest
    // marker left, so the order of the calls matters. The day is padded to two digits, which makes
    // day 1 read 2025-03-01. Platform and account go in unescaped and must hold no quotes. Posts
    // stay at 2 and engagement at 3.1, so followers are the only figure a test varies.
    return QStringLiteral(R"({"platform":"%1","accountId":"%2","capturedAt":"2025-03-%3T00:00:00Z","metrics":{"followers_count":%4,"posts_count":2,"engagementRate":3.1}})")
        .arg(QString::fromLatin1(platform), account)
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(followers)
        .toUtf8();
}

// Shared by the tests that need chosen figures. Routes are set by serve() before the page starts,
// and the rig is declared before the page so that it outlives it.
struct AnalyticsRig : SocialRig {
    void serve(const QByteArray& data, int status = 200)
    {
        // The status argument applies to /analytics alone. The accounts list answers 200 with no
        // accounts even in the failure row, so the error view there can come only from the
        // analytics read.
        api().route("GET", "/user/social-media-accounts", loopback::Reply::json(200, R"({"status":"success","data":{"accounts":[]}})"));
        api().route("GET", "/analytics", loopback::Reply::json(status, data));
    }
    // Counts the analytics reads only, so a request for the accounts list doesn't disturb the
    // range chip counts.
    int reads() { return api().count(QStringLiteral("GET"), QStringLiteral("/analytics")); }
};

} // namespace

// Each test builds its own rig and page, so no routes, counts or loaded figures pass from one test
// to the next.
class AnalyticsPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What the section shows for each answer.
    void views_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // The view travels as an int, which needs no metatype declared for the enum and prints as
        // a number when a row fails.
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("chart");
        QTest::addColumn<int>("cards");
        QTest::newRow("one snapshot: totals and its card, no chart")
            << QByteArray("{\"data\":[" + analyticsSnapshot("instagram", QStringLiteral("a"), 1, 120) + "]}") << 200
            << int(AnalyticsPageController::View::Content) << false << 1;
        // The empty view doesn't mean that the groups are empty: an account whose metrics hold
        // nothing still gets its card, hence 1 here against 0 in the failure row.
        QTest::newRow("all zeros: the empty view")
            << QByteArray(R"({"data":[{"platform":"x","accountId":"a","capturedAt":"2025-03-01T00:00:00Z","metrics":{}}]})") << 200
            << int(AnalyticsPageController::View::Empty) << false << 1;
        QTest::newRow("failure") << QByteArray(R"({"message":"down"})") << 500 << int(AnalyticsPageController::View::Error) << false << 0;
    }
    void views()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, view);
        QFETCH(bool, chart);
        QFETCH(int, cards);
        AnalyticsRig r;
        r.serve(body, status);
        AnalyticsPageController page(r.core().http(), r.clock(), nullptr);
        page.start();
        // This wait relies on start() marking the model as loading before it returns. Otherwise it
        // would pass at once and the checks below would see the page before its answer.
        QTRY_VERIFY(!page.model().isLoading());
        QCOMPARE(int(page.view()), view);
        QCOMPARE(page.hasChart(), chart);
        // Cards are nested inside the platform groups, so the total has to be added up across
        // them.
        int shown = 0;
        for (const QVariant& g : page.groups()) shown += int(g.toMap().value(QStringLiteral("cards")).toList().size());
        QCOMPARE(shown, cards);
        if (view == int(AnalyticsPageController::View::Content)) {
            const QVariantList totals = page.totals();
            // QCOMPARE leaves the test on a mismatch, so the size check also protects the indexing
            // below it.
            QCOMPARE(totals.size(), 4);
            QCOMPARE(totals[1].toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Avg Engagement"));
            // With a single account the average is that account's own rate: 3.1 from the snapshot,
            // shown as 3.1%.
            QCOMPARE(totals[1].toMap().value(QStringLiteral("value")).toString(), QStringLiteral("3.1%"));
        }
    }

    // Nine charted accounts: the eight with most followers are lines, every account keeps its
    // card, and the grid steps by a quarter of the largest count.
    void nineAccounts()
    {
        AnalyticsRig r;
        QByteArray items;
        for (int i = 0; i < 9; ++i) {
            const QString account = QStringLiteral("acc%1").arg(i);
            // Account 0 has the fewest followers and is also the LinkedIn community one. It
            // therefore falls outside the eight lines, and its colour has to be looked for in the
            // groups, not in the legend.
            const char* platform = i == 0 ? "LinkedinCommunity" : i == 1 ? "meta" : "instagram";
            // Three days give each account a line to draw. The one-snapshot row of views() shows
            // that a single day gives no chart.
            for (int day = 1; day <= 3; ++day) {
                if (!items.isEmpty()) items += ',';
                // Counts run from 101 (account 0, day 1) to 903 (account 8, day 3: 100 + 800 + 3).
                // The hundreds keep the accounts apart, so their ranking is the same on each day.
                items += analyticsSnapshot(platform, account, day, 100 + 100 * i + day);
            }
        }
        r.serve("{\"data\":[" + items + "]}");
        AnalyticsPageController page(r.core().http(), r.clock(), nullptr);
        page.start();
        QTRY_VERIFY(!page.model().isLoading());
        QCOMPARE(page.chartSeries().size(), 8);
        QCOMPARE(page.legend().size(), 8);
        int cards = 0;
        for (const QVariant& g : page.groups()) cards += int(g.toMap().value(QStringLiteral("cards")).toList().size());
        QCOMPARE(cards, 9);
        // Largest 903: lines every 226, from 0.
        QCOMPARE(page.chartGrid().at(1).toMap().value(QStringLiteral("value")).toDouble(), 226.0);
        const QVariantMap first = page.chartSeries().first().toMap();
        // One value for each day served, so the nine accounts' snapshots haven't been mixed into
        // one series.
        QCOMPARE(first.value(QStringLiteral("values")).toList().size(), 3);
        QCOMPARE(first.value(QStringLiteral("fillOpacity")).toDouble(), 0.05);
        // The LinkedIn community account is drawn in LinkedIn's colour and glyph.
        bool linkedin = false;
        // The flag stays false when no group has the glyph, so a missing group fails the test just
        // as a wrong colour does.
        for (const QVariant& g : page.groups())
            if (g.toMap().value(QStringLiteral("glyph")).toString() == QLatin1String("linkedin"))
                linkedin = g.toMap().value(QStringLiteral("color")).value<QColor>() == QColor(0x0077B5);
        QVERIFY(linkedin);
    }

    // The selected chip sends nothing; another chip one read.
    void rangeChips()
    {
        AnalyticsRig r;
        r.serve("{\"data\":[]}");
        AnalyticsPageController page(r.core().http(), r.clock(), nullptr);
        page.start();
        // Waiting for the read to reach the server first makes the count a known 1 before the
        // chips are tried.
        QTRY_COMPARE(r.reads(), 1);
        QTRY_VERIFY(!page.model().isLoading());
        // Index 2 is the default range, the one that snapshot() below reads as "1M".
        QCOMPARE(page.rangeIndex(), 2);
        page.chooseRange(2);
        // A request that should not happen can't be waited for, so the loop settles first and the
        // count is compared afterwards. Comparing straight after chooseRange() would miss a
        // request still on its way.
        QVERIFY(settle());
        QCOMPARE(r.reads(), 1);
        page.chooseRange(4);
        QTRY_COMPARE(r.reads(), 2);
        // The wait above ends as soon as the count is 2. Settling again catches a third read sent
        // for the same tap.
        QVERIFY(settle());
        QCOMPARE(r.reads(), 2);
        QCOMPARE(page.rangeIndex(), 4);
    }

    // Pull-to-refresh shows its ring until the fetch has ended.
    void refreshWaitsForTheFetch()
    {
        AnalyticsRig r;
        r.serve("{\"data\":[" + analyticsSnapshot("instagram", QStringLiteral("a"), 1, 120) + "]}");
        AnalyticsPageController page(r.core().http(), r.clock(), nullptr);
        page.start();
        QTRY_VERIFY(!page.model().isLoading());
        // Held only after the first load has ended, so that load is answered normally and it is
        // the refresh that hangs.
        r.api().setHeld(true);
        page.refresh();
        QVERIFY(page.refreshing());
        // Once a request is held, the fetch is known to be under way. The second look at
        // refreshing() then shows that the ring lasts beyond the call that started it.
        QTRY_VERIFY(r.api().heldCount() > 0);
        QVERIFY(page.refreshing());
        // Holding is switched off before the release, so that a request arriving afterwards isn't
        // held in its turn.
        r.api().setHeld(false);
        r.api().releaseHeld();
        QTRY_VERIFY(!page.refreshing());
    }

    // What the assistant reads, before and after the first load.
    void snapshot()
    {
        AnalyticsRig r;
        r.serve("{\"data\":[" + analyticsSnapshot("instagram", QStringLiteral("a"), 1, 120) + "]}");
        AnalyticsPageController page(r.core().http(), r.clock(), nullptr);
        // Taken as a copy, since the snapshot it comes from is a temporary. The module read after
        // the load can be a reference because "after" lives to the end of the test.
        ScreenSnapshotModule before = page.buildScreenSnapshot().modules.first();
        // Before the first load the totals are left out, not sent as zeros, so the assistant can't
        // take "not loaded" for "no followers".
        QCOMPARE(json::dumpQ(before.envelope), QStringLiteral(R"({"timeRange":"1M","platforms":[]})"));
        QVERIFY(!before.summary);
        page.start();
        QTRY_VERIFY(page.model().socialLoaded());
        const ScreenSnapshot after = page.buildScreenSnapshot();
        QCOMPARE(after.source, QStringLiteral("analytics.social"));
        const ScreenSnapshotModule& module = after.modules.first();
        QCOMPARE(module.moduleId, QStringLiteral("analytics.social"));
        QCOMPARE(module.title, QStringLiteral("SM analytics"));
        QCOMPARE(module.itemCount, 1);
        // value_or() turns a missing summary into an empty string, which fails the comparison
        // instead of reading an empty optional.
        QCOMPARE(module.summary.value_or(QString()), QStringLiteral("120 followers, 2 posts"));
        // Compared as text, so the order of the keys counts as well as their values. Impressions
        // are 0 because the served snapshot carries no such figure.
        QCOMPARE(json::dumpQ(module.envelope),
                 QStringLiteral(R"({"timeRange":"1M","totalFollowers":120,"avgEngagementRate":3.1,"totalPosts":2,"totalImpressions":0,)"
                                R"("platforms":[{"platform":"instagram","account":"a","followers":120,"posts":2,"impressions":0,"engagementRate":3.1}]})"));
    }

    // A year of the local backend's accounts, as a new user reads it: the eight largest of the
    // nine daily accounts charted with month labels, every account's card, and the platforms
    // outside the plain table drawn by their rules.
    void localBackendYear()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(env.services().http());
        // The page takes its time from this clock, so it is set to the present before the page is
        // built.
        env.clock().set(QDateTime::currentDateTimeUtc());
        AnalyticsPageController page(env.services().http(), env.clock(), nullptr);
        page.start();
        QTRY_VERIFY_WITH_TIMEOUT(page.model().socialLoaded(), 15000);
        // The chip is found by its name, so the test holds if the ranges are reordered.
        page.chooseRange(int(AnalyticsPageController::ranges().indexOf(QStringLiteral("1Y"))));
        // The first load has already set socialLoaded(), so that flag alone could pass on the old
        // range's figures. The loading flag must be down as well.
        QTRY_VERIFY_WITH_TIMEOUT(page.model().socialLoaded() && !page.model().isLoading(), 15000);

        QCOMPARE(page.chartSeries().size(), 8);
        QStringList charted;
        for (const QVariant& l : page.legend()) charted << l.toMap().value(QStringLiteral("name")).toString();
        QVERIFY(!charted.contains(QStringLiteral("demo-leader"))); // the smallest daily account
        QVERIFY(!charted.contains(QStringLiteral("Trevik Events"))); // captured once
        // A little under 365, so a few missing days don't fail the test while a shorter range
        // does.
        QVERIFY(page.chartPoints() >= 360);
        static const QRegularExpression month(QStringLiteral("^[A-Z][a-z]{2}$"));
        // Without this check an empty list would pass the loop below with nothing compared.
        QVERIFY(!page.chartLabels().isEmpty());
        for (const QVariant& label : page.chartLabels()) {
            const QString text = label.toMap().value(QStringLiteral("text")).toString();
            QVERIFY2(month.match(text).hasMatch(), qPrintable(text));
        }

        // Looked up by title, so the order of the groups doesn't matter. A missing title yields an
        // empty map, and the comparisons below then fail.
        QHash<QString, QVariantMap> byTitle;
        QStringList cards;
        for (const QVariant& g : page.groups()) {
            const QVariantMap group = g.toMap();
            byTitle.insert(group.value(QStringLiteral("title")).toString(), group);
            for (const QVariant& c : group.value(QStringLiteral("cards")).toList()) cards << c.toMap().value(QStringLiteral("name")).toString();
        }
        // The nine daily accounts and the one captured once: being left out of the chart doesn't
        // cost an account its card.
        QCOMPARE(cards.size(), 10);
        QVERIFY(cards.contains(QStringLiteral("demo-leader")) && cards.contains(QStringLiteral("Trevik Events")));
        QCOMPARE(byTitle.value(QStringLiteral("LinkedinCommunity")).value(QStringLiteral("glyph")).toString(), QStringLiteral("linkedin"));
        QCOMPARE(byTitle.value(QStringLiteral("LinkedinCommunity")).value(QStringLiteral("color")).value<QColor>(), QColor(0x0077B5));
        QCOMPARE(byTitle.value(QStringLiteral("Meta")).value(QStringLiteral("glyph")).toString(), QStringLiteral("facebook"));
        QCOMPARE(byTitle.value(QStringLiteral("Tiktok")).value(QStringLiteral("color")).value<QColor>(), QColor(0x3D4A94));
    }

    // The page over the local backend's figures: totals, the chart with its legend and the
    // platform strips.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(env.services().http());
        env.clock().set(QDateTime::currentDateTimeUtc());
        // Declared before the harness, and so destroyed after it: the window still uses the
        // controller while it is being torn down.
        AnalyticsPageController controller(env.services().http(), env.clock(), nullptr);
        KitHarness harness(env.services());
        // Set before the page is loaded, so the page is built in the theme that the picture is
        // named after.
        AppTheme::of(env.services()).setDark(dark);
        // setSource() hands over the controller as an initial property, so the page's bindings
        // have it from the moment the page is created.
        QVERIFY2(harness.load("function showPage(url, ctl) { pageLoader.setSource(url, { controller: ctl }) }\n"
                              "Loader { id: pageLoader; anchors.fill: parent }",
                              1100, 1300),
                 qPrintable(harness.errors()));
        // The QML function's parameters have no types, so both arguments must be passed as
        // QVariant. The cast makes the variant hold a plain QObject pointer.
        QMetaObject::invokeMethod(harness.window(), "showPage",
                                  Q_ARG(QVariant, QVariant(QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Social/analytics/AnalyticsPage.qml")))),
                                  Q_ARG(QVariant, QVariant::fromValue(static_cast<QObject*>(&controller))));
        QTRY_VERIFY2(harness.item(QStringLiteral("analyticsPage")), qPrintable(harness.errors()));
        // The test doesn't call start() itself, so this passes only once showing the page has set
        // off the load.
        QTRY_VERIFY_WITH_TIMEOUT(controller.view() == AnalyticsPageController::View::Content, 15000);
        QTRY_VERIFY(harness.item(QStringLiteral("followerLines"))->isVisible());
        const QString file = dark ? QStringLiteral("analytics_dark.png") : QStringLiteral("analytics_light.png");
        QVERIFY(!saveGalleryShot(harness.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
        // Checked last, so that QML errors raised while the page filled and was drawn count too.
        QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors()));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output is included below, after the
// class is complete.
MORVANE_TEST(AnalyticsPageTest)
#include "analytics_page_tests.moc"
