// The connection settings page and the manage accounts sheet offscreen, in both themes: the
// first-time Zoho Books form, and three accounts of which one is failed and one just synced.

#include "support/feature_rig.h"
#include "support/kit_harness.h"
#include "support/qml_warnings.h"
#include "support/scripted_sign_in.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "features/connections/accounts_connections_controller.h"
#include "features/connections/connection_settings_controller.h"
#include "features/connections/connections_feature.h"
#include "theme/app_theme.h"
#include "widgets/app/dialog_layer.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// Holds what one settings page shown in QML needs: the feature with its loopback server, the QML
// window, the page's controller and the pending page pushes. The members depend on each other, so
// the destructor fixes the order in which they go.
struct SettingsViewRig {
    std::unique_ptr<FeatureRig<ConnectionsFeature>> feature = std::make_unique<FeatureRig<ConnectionsFeature>>();
    std::unique_ptr<KitHarness> harness;
    std::shared_ptr<QObject> controller;
    std::vector<QCoro::Task<QVariant>> pushed;

    // The window goes first, because its QML items are bound to the controller and to the
    // feature's core. By default the members would be destroyed in reverse order of declaration,
    // which would drop the pushes and the controller while the QML still used them. The feature
    // goes last, since the other three were all made from it.
    ~SettingsViewRig()
    {
        harness.reset();
        controller.reset();
        pushed.clear();
        feature.reset();
    }
    // Looks up a QML item by name through the harness, so it may be called only once the harness
    // has been made. The result can be null while the item does not exist yet, which is why the
    // tests wait for some items before using them.
    QQuickItem* item(const QString& name) const { return harness->item(name); }
};

} // namespace

class ConnectionSettingsViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every data row, and cleanup after it, so a QML warning is charged to the row and
    // theme that raised it.
    void init() { morvane::test::WarningLog::arm(); }
    void cleanup() { NO_QML_WARNINGS(); }

    void firstTimeForm_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Builds the page in two stages: first the controller alone, through the router, until its
    // form is ready, then the QML on top of that same controller. The visibility checks therefore
    // run against a loaded form and not a loading state.
    void firstTimeForm()
    {
        QFETCH(bool, dark);
        SettingsViewRig rig;
        // The route has to exist before the push, because opening the page is what asks for the
        // stream. The reply watches no surfaces yet and carries one decision, scoped to Invoices.
        rig.feature->server().route(
            "GET", "/bios/input-streams/by-product",
            loopback::Reply::json(200, R"({"id":"s1","kind":"WEBHOOK","provider":"zoho","source":"books","watchedSurfaces":[],
              "boundDecisions":[{"id":"d-1","summary":"Flag any invoice over 100,000 to me right away.","scope":"Invoices"}]})"));
        // The push returns a task that ends when the page closes with a result. This test never
        // closes the page, so the task is kept in the rig rather than awaited, which would block.
        rig.pushed.push_back(rig.feature->router().pushPageForResult(
            "ConnectionSettingsPage",
            {{"title", "Zoho Books"}, {"provider", "zoho"}, {"product", "zoho_books"}, {"isConnected", true}, {"isFirstTime", true}},
            PageTransitionKind::platform, "wizard:connection-settings"));
        // A shared reference is taken here so that the controller lives as long as the QML that is
        // given it below.
        rig.controller = rig.feature->router().currentPage()->controller;
        auto* page = qobject_cast<ConnectionSettingsPageController*>(rig.controller.get());
        QVERIFY(page);
        QTRY_VERIFY(page->view() == ConnectionSettingsPageController::View::Form);
        rig.harness = std::make_unique<KitHarness>(rig.feature->core());
        AppTheme::of(rig.feature->core()).setDark(dark);
        // The name must be in the root context before the load, because the loaded snippet binds
        // its controller property to pageController.
        rig.harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), rig.controller.get());
        QVERIFY(rig.harness->load("ConnectionSettingsPage { anchors.fill: parent; controller: pageController }", 1200, 1500,
                                  "import Morvane.Connections\n"));
        QTRY_VERIFY(rig.item(QStringLiteral("surface-invoices")));
        QVERIFY(rig.item(QStringLiteral("settingsWelcome"))->isVisible());
        QVERIFY(rig.item(QStringLiteral("settingsWhenTellYou"))->isVisible());
        QVERIFY(rig.item(QStringLiteral("settingsWindowField"))->isVisible());
        // The health section is the counterpart of the welcome text: a first-time setup shows the
        // welcome and hides the health.
        QVERIFY(!rig.item(QStringLiteral("settingsHealth"))->isVisible());
        QCOMPARE(rig.item(QStringLiteral("settingsSave"))->property("text").toString(), QStringLiteral("Start watching"));
        QVERIFY(rig.item(QStringLiteral("settingsSave"))->isEnabled());
        // A tap on a surface row toggles it.
        QVERIFY(waitForAnimations(rig.harness->window()));
        // The click goes to window coordinates worked out from the row's centre at this moment, so
        // the layout must have stopped moving first. Otherwise the click could land beside the
        // row.
        QTest::mouseClick(rig.harness->window(), Qt::LeftButton, {}, KitHarness::centre(rig.item(QStringLiteral("surface-expenses"))));
        // Checks the controller's working copy instead of the row's look, which proves the tap
        // travelled from the window through the QML into the model.
        QTRY_VERIFY(page->working()->watchedSurfaces.contains(QStringLiteral("expenses")));
        QVERIFY(waitForAnimations(rig.harness->window()));
        // A null result means no picture was saved and fails the test. Each theme has its own file
        // name, so the second row does not overwrite the first.
        QVERIFY(!saveGalleryShot(rig.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                 dark ? QStringLiteral("connection_settings_dark.png") : QStringLiteral("connection_settings_light.png"))
                     .isNull());
    }

    void manageSheet_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void manageSheet()
    {
        QFETCH(bool, dark);
        SettingsViewRig rig;
        loopback::Server& server = rig.feature->server();
        server.route("GET", "/oauth/connections", loopback::Reply::json(200, R"({"data":[]})"));
        server.route("GET", "/bios/connections/health-issues", loopback::Reply::json(200, R"({"issues":[]})"));
        // zb-3 has no accountLabel, so its row has only the provider's account id to show.
        server.route("GET", "/oauth/product-connections",
                     loopback::Reply::json(200, R"({"data":[{"product":"zoho_books","provider":"zoho","connected":true,"accountCount":3,"connections":[
              {"id":"zb-1","providerAccountId":"Acme Retail","accountLabel":"Acme Retail"},
              {"id":"zb-2","providerAccountId":"zb-3002","accountLabel":"Acme Wholesale"},
              {"id":"zb-3","providerAccountId":"zb-3003"}]}]})"));
        // Answers what no route matches. The stream lookup uses one path for all accounts and
        // tells them apart by the connectionId in the query: zb-2 gets FAILED, and the other two
        // get ACTIVE. Returning nullopt means this fallback has no answer for the path.
        server.setFallback([](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.path == QLatin1String("/connections/zb-1/sync-now")) return loopback::Reply::json(200, "{}");
            if (r.path != QLatin1String("/bios/input-streams/by-connection")) return std::nullopt;
            const QString id = r.queryValue(QStringLiteral("connectionId"));
            return loopback::Reply::json(200, id == QLatin1String("zb-2") ? R"({"id":"s2","provider":"zoho","status":"FAILED"})"
                                                                          : R"({"id":"s1","provider":"zoho","status":"ACTIVE"})");
        });
        rig.harness = std::make_unique<KitHarness>(rig.feature->core());
        AppTheme::of(rig.feature->core()).setDark(dark);
        DialogLayer::of(rig.feature->core()).install();
        // Only the dialog layer is loaded here, not the accounts page, so the picture shows the
        // sheet alone. The sheet still comes from the page's controller, which needs no QML of its
        // own.
        QVERIFY(rig.harness->load("color: AppTheme.bg\nDialogLayerView {}", 720, 1000));
        auto* page = rig.feature->open<AccountsConnectionsPageController>(QStringLiteral("/settings/accounts"));
        QTRY_VERIFY(page->view() == AccountsConnectionsPageController::View::Ready);
        page->manageAccounts(QStringLiteral("zoho_books"));
        // The item is tested for null before its visibility is read, because the sheet's rows
        // appear only some time after manageAccounts returns.
        QTRY_VERIFY(rig.item(QStringLiteral("accountPaused-zb-2")) && rig.item(QStringLiteral("accountPaused-zb-2"))->isVisible());
        QTRY_VERIFY(rig.item(QStringLiteral("accountSync-zb-1")) && rig.item(QStringLiteral("accountSync-zb-1"))->isVisible());
        // Fires the button's signal directly, so the step does not depend on where the button lies
        // or whether the sheet is still sliding in. invokeMethod returns false if the item has no
        // such signal.
        QVERIFY(QMetaObject::invokeMethod(rig.item(QStringLiteral("accountSync-zb-1")), "clicked"));
        QTRY_COMPARE(rig.item(QStringLiteral("accountNotice-zb-1"))->property("text").toString(), QStringLiteral("Pulled fresh just now"));
        QCOMPARE(rig.item(QStringLiteral("manageAccountsCount"))->property("text").toString(), QStringLiteral("3 connected accounts"));
        QVERIFY(waitForAnimations(rig.harness->window()));
        QVERIFY(!saveGalleryShot(rig.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                 dark ? QStringLiteral("manage_accounts_dark.png") : QStringLiteral("manage_accounts_light.png"))
                     .isNull());
    }
};
MORVANE_TEST(ConnectionSettingsViewTest)

#include "connection_settings_view_tests.moc"
