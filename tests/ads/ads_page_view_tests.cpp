// The ads page drawn over the local backend's demo campaigns, light and dark, for the screenshots
// a person looks at: the synthesis with its advisories and the campaign table with a locked row.

#include "ads_rig.h"

#include "support/kit_harness.h"
#include "support/local_backend_rig.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/ads/pages/ad_detail_controller.h"
#include "features/ads/pages/ads_page_controller.h"
#include "net/dio_client.h"
#include "theme/app_theme.h"

#include <QQuickItem>
#include <QTest>

#include <algorithm>

// Draws the real QML pages over controllers fed by a local backend, to save pictures and to try
// real mouse clicks. A test starts the backend, loads the campaigns, builds the controller and
// then hands it to the page through a Loader in the harness window. The harness is declared after
// the controller, so the window and its page are gone before the controller they read from. QML
// errors are collected by the harness and checked at the end as well, so a warning while drawing
// fails the test.
class AdsPageViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        // The real time is set before the view model is built, as the view model works from this
        // clock.
        env.clock().set(QDateTime::currentDateTimeUtc());
        AdsViewModel vm(env.services().http(), env.clock());
        // The navigation callback is left empty, because nothing is clicked in this test.
        AdsPageController controller(vm, {});
        // Loading is finished before the window exists, so the page draws the campaigns and not a
        // loading state.
        adsWait(vm.load());
        QVERIFY(vm.hasLoaded());

        KitHarness harness(env.services());
        // The theme is chosen before the page is created, so the first drawing already has the
        // right colours.
        AppTheme::of(env.services()).setDark(dark);
        // The page takes its controller as a required property: the loader hands it in.
        QVERIFY2(harness.load("function showPage(url, ctl) { pageLoader.setSource(url, { controller: ctl }) }\n"
                              "Loader { id: pageLoader; anchors.fill: parent }",
                              1280, 900),
                 qPrintable(harness.errors()));
        // A function declared in QML without types takes its arguments as QVariant, so the
        // controller is wrapped as a plain QObject pointer.
        QMetaObject::invokeMethod(harness.window(), "showPage",
                                  Q_ARG(QVariant, QVariant(QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Ads/pages/AdsPage.qml")))),
                                  Q_ARG(QVariant, QVariant::fromValue(static_cast<QObject*>(&controller))));
        // The Loader may need some turns to create the page; if it never appears, the QML errors
        // become the failure message.
        QTRY_VERIFY2(harness.item(QStringLiteral("adsPage")), qPrintable(harness.errors()));
        QTRY_VERIFY(harness.item(QStringLiteral("adsTable")));
        QVERIFY(settle()); // the table measures its content columns a turn after the rows came
        // Each theme has its own file name, or the dark run would overwrite the light picture.
        const QString file = dark ? QStringLiteral("ads_page_dark.png") : QStringLiteral("ads_page_light.png");
        const QImage image = saveGalleryShot(harness.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors()));
    }

    // The campaigns in the kit's table: a header click sorts by that column (descending first),
    // a row opens its campaign, and a locked row's chip shows.
    void tableSortsAndOpens()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(env.services().http());
        env.clock().set(QDateTime::currentDateTimeUtc());
        AdsViewModel vm(env.services().http(), env.clock());
        QStringList opened;
        // The callback records the location instead of routing, so a click on a row can be checked
        // without a router.
        AdsPageController controller(vm, [&opened](const QString& location, const QVariant&) { opened << location; });
        adsWait(vm.load());
        KitHarness harness(env.services());
        // The window is 1400 high, against 900 for the pictures: a click reaches only what lies
        // inside the window, and the table stands below the synthesis.
        QVERIFY2(harness.load("function showPage(url, ctl) { pageLoader.setSource(url, { controller: ctl }) }\n"
                              "Loader { id: pageLoader; anchors.fill: parent }",
                              1280, 1400),
                 qPrintable(harness.errors()));
        QMetaObject::invokeMethod(harness.window(), "showPage",
                                  Q_ARG(QVariant, QVariant(QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Ads/pages/AdsPage.qml")))),
                                  Q_ARG(QVariant, QVariant::fromValue(static_cast<QObject*>(&controller))));
        // Being created is not enough for a click, so the test waits until the table is really
        // visible and has rows.
        QTRY_VERIFY(shownOnScreen(harness.item(QStringLiteral("adsTable"))));
        QTRY_VERIFY(!harness.items(QStringLiteral("tableRow")).isEmpty());
        QVERIFY(shownOnScreen(harness.item(QStringLiteral("adsLockedChip"))));

        QQuickItem* spendHeader = nullptr;
        // The header is found by its label, so the click does not depend on where the column
        // stands.
        for (QQuickItem* header : harness.items(QStringLiteral("headerCell")))
            if (header->property("modelData").toMap().value(QStringLiteral("label")).toString() == QLatin1String("Spend")) spendHeader = header;
        QVERIFY(spendHeader);
        QTest::mouseClick(harness.window(), Qt::LeftButton, {}, KitHarness::centre(spendHeader));
        // Column 5 is spend. Waiting for the sort here also keeps the next click from landing on a
        // table that is still changing.
        QTRY_COMPARE(controller.sort().toMap().value(QStringLiteral("columnIndex")).toInt(), 5);

        // The row is fetched after the sort, since sorting may give the table new row items.
        QQuickItem* firstRow = harness.items(QStringLiteral("tableRow")).first();
        // The point lies 24 units in from the row's left edge at half its height, turned into
        // scene coordinates because the click is sent to the window.
        const QPointF left = firstRow->mapToScene(QPointF(24, firstRow->height() / 2));
        QTest::mouseClick(harness.window(), Qt::LeftButton, {}, left.toPoint());
        // Exactly one location is expected, so a click handled twice would fail.
        QTRY_COMPARE(opened.size(), 1);
        // Only the beginning is compared, as the campaign on top depends on the demo spends.
        QVERIFY(opened.first().startsWith(QStringLiteral("/ads/")));
        QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors()));
    }

    // One campaign's page over the demo figures: the numbers, the sentence, the sparkline of the
    // platform's daily rows and the audiences.
    void detailScreenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void detailScreenshots()
    {
        QFETCH(bool, dark);
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(env.services().http());
        env.clock().set(QDateTime::currentDateTimeUtc());
        AdsViewModel vm(env.services().http(), env.clock());
        adsWait(vm.load());
        QVERIFY(vm.hasLoaded());
        // Holds a copy, so the choice does not depend on the view model's list staying as it is.
        std::optional<AdCampaignMetrics> shown;
        // Takes the first Meta campaign with impressions, because one without would give a page
        // with no figures to show.
        for (const AdCampaignMetrics& c : vm.campaigns())
            if (c.platform == QLatin1String("meta") && c.metrics.impressions > 0) {
                shown = c;
                break;
            }
        QVERIFY(shown);
        // No record is handed over, so the controller has to find the campaign from its platform
        // and id.
        AdDetailController controller(vm, shown->platform, shown->id, std::nullopt);

        KitHarness harness(env.services());
        AppTheme::of(env.services()).setDark(dark);
        QVERIFY2(harness.load("function showPage(url, ctl) { pageLoader.setSource(url, { controller: ctl }) }\n"
                              "Loader { id: pageLoader; anchors.fill: parent }",
                              1000, 1300),
                 qPrintable(harness.errors()));
        QMetaObject::invokeMethod(harness.window(), "showPage",
                                  Q_ARG(QVariant, QVariant(QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Ads/pages/AdDetailPage.qml")))),
                                  Q_ARG(QVariant, QVariant::fromValue(static_cast<QObject*>(&controller))));
        QTRY_VERIFY2(harness.item(QStringLiteral("adDetailPage")), qPrintable(harness.errors()));
        QTRY_COMPARE(controller.view(), AdDetailController::View::Ready);
        // The audiences have a state of their own and arrive after the page is Ready. This wait
        // ends on any state but Loading, a failure included, which is why the list is then checked
        // for content.
        QTRY_VERIFY_WITH_TIMEOUT(controller.audienceView() != AdDetailController::AudienceView::Loading, 10000);
        // The first audience opened to its ads.
        QVERIFY(!controller.audiences().isEmpty());
        // Opening an audience goes by its id and fetches its ads, hence the long wait for the
        // rows.
        controller.toggleAudience(controller.audiences().first().toMap().value(QStringLiteral("id")).toString());
        QTRY_VERIFY_WITH_TIMEOUT(!harness.items(QStringLiteral("adRow")).isEmpty(), 10000);
        const QList<QQuickItem*> adRows = harness.items(QStringLiteral("adRow"));
        // One visible ad is enough: a long list may run past the lower edge of the window.
        QVERIFY(std::any_of(adRows.begin(), adRows.end(), [](QQuickItem* row) { return shownOnScreen(row); }));
        const QString file = dark ? QStringLiteral("ad_detail_dark.png") : QStringLiteral("ad_detail_light.png");
        QVERIFY(!saveGalleryShot(harness.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
        QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors()));
    }
};

MORVANE_TEST(AdsPageViewTest)
#include "ads_page_view_tests.moc"
