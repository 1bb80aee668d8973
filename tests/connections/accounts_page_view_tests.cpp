// The accounts page offscreen: by function on the desktop with the health block and one entry
// connecting, and by provider in the narrow rows, in both themes.

#include "support/feature_rig.h"
#include "support/kit_harness.h"
#include "support/window_harness.h"
#include "support/qml_warnings.h"
#include "support/scripted_sign_in.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "features/connections/accounts_connections_controller.h"
#include "features/connections/connections_feature.h"
#include "theme/app_theme.h"
#include "widgets/auth/auth_decorations.h"

#include <QImage>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// The products cover the states the tests look for: a count that matches its connections, a count
// with no connections listed (Instagram), pending_assets for WhatsApp and needs_attention for
// YouTube. Three entries share the provider facebook, while google has only YouTube, which is
// enough to give the by-provider view its group-google item.
const QByteArray kViewProducts = R"({"data":[
  {"product":"meta_facebook","provider":"facebook","connected":true,"accountCount":2,
   "connections":[{"id":"a","providerAccountId":"1"},{"id":"b","providerAccountId":"2"}]},
  {"product":"meta_instagram","provider":"facebook","connected":true,"accountCount":1},
  {"product":"meta_whatsapp","provider":"facebook","connected":true,"status":"pending_assets"},
  {"product":"zoho_books","provider":"zoho","connected":true,"accountCount":3,
   "connections":[{"id":"c","providerAccountId":"3"},{"id":"d","providerAccountId":"4"},{"id":"e","providerAccountId":"5"}]},
  {"product":"google_youtube","provider":"google","connected":true,"status":"needs_attention"}]})";

// Owns everything one rendered page needs: the scripted sign-in window, the feature with its
// loopback server, the page's controller and the QML harness. Each test builds its own on the
// stack, so routes and controller state don't carry over.
struct AccountsViewRig {
    std::shared_ptr<ScriptedSignInWindow> window = std::make_shared<ScriptedSignInWindow>();
    // Members initialise in declaration order, so window has to stay above feature: its seams are
    // built from that pointer.
    std::unique_ptr<FeatureRig<ConnectionsFeature>> feature = std::make_unique<FeatureRig<ConnectionsFeature>>(
        FeatureRig<ConnectionsFeature>::Seams{ScriptedSignInWindow::seamsWith(window)});
    std::unique_ptr<KitHarness> harness;
    std::shared_ptr<QObject> controller;

    // The answers are registered here, before load() opens the route, so the page's first requests
    // already find them.
    AccountsViewRig()
    {
        loopback::Server& server = feature->server();
        server.route("GET", "/oauth/connections", loopback::Reply::json(200, R"({"data":[{"provider":"linkedin","connected":true}]})"));
        server.route("GET", "/oauth/product-connections", loopback::Reply::json(200, kViewProducts));
        // The second issue has no productKey and names a provider that is in neither connection
        // list; shots() expects a row for it as well.
        server.route("GET", "/bios/connections/health-issues",
                     loopback::Reply::json(200, R"({"issues":[{"connectionId":"c1","provider":"zoho","productKey":"zoho_crm","action":"reconnect"},
                                                    {"connectionId":"c2","provider":"legacy_crm","action":"check"}]})"));
        server.route("POST", "/oauth/initiate-connection", loopback::Reply::json(200, R"({"connectionToken":"t","redirectUrl":"/oauth/start"})"));
        // The hold is 60000 ms on the feature's clock, so the sign-in that shots() starts can
        // still be open when the picture is taken.
        window->holdOn(feature->clock(), std::chrono::milliseconds(60000));
    }
    // Left to the compiler, members would go in reverse order, controller before harness. The QML
    // scene holds the controller as a bare pointer, so the scene is torn down first, then the
    // controller, then the feature.
    ~AccountsViewRig()
    {
        harness.reset();
        controller.reset();
        feature.reset();
    }
    // Null until load() has found the route, and also when the route's controller is of another
    // class; load() uses that as its check.
    AccountsConnectionsPageController* page() const { return qobject_cast<AccountsConnectionsPageController*>(controller.get()); }
    // Opens the accounts route, takes the controller from its entry and puts the QML page on top
    // of it. True means only that the scene was built; the data may still be on its way, so
    // callers wait for View::Ready.
    bool load(bool dark, int width, int height)
    {
        feature->router().go(QStringLiteral("/settings/accounts"));
        const PageEntry* entry = feature->router().currentPage();
        // Holding a share keeps the controller alive for the scene even if the router lets go of
        // its entry.
        controller = entry ? entry->controller : nullptr;
        if (!page()) return false;
        harness = std::make_unique<KitHarness>(feature->core());
        AppTheme::of(feature->core()).setDark(dark);
        // The snippet below looks up pageController by name, so the property must exist before it
        // is loaded. The context doesn't take ownership of the object.
        harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), controller.get());
        return harness->load("AccountsConnectionsPage { anchors.fill: parent; controller: pageController }", width, height,
                             "import Morvane.Connections\n")
               != nullptr;
    }
    QQuickItem* item(const QString& name) const { return harness->item(name); }
};

} // namespace

class AccountsPageViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { morvane::test::WarningLog::arm(); }
    void cleanup() { NO_QML_WARNINGS(); }

    // Two themes by two widths give four rows, each with its own file name so that no picture
    // overwrites another.
    void shots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<QString>("file");
        QTest::newRow("desktop light") << false << false << "accounts_page_light.png";
        QTest::newRow("desktop dark") << true << false << "accounts_page_dark.png";
        QTest::newRow("narrow light") << false << true << "accounts_page_narrow_light.png";
        QTest::newRow("narrow dark") << true << true << "accounts_page_narrow_dark.png";
    }
    void shots()
    {
        QFETCH(bool, dark);
        QFETCH(bool, narrow);
        QFETCH(QString, file);
        AccountsViewRig rig;
        QVERIFY(rig.load(dark, narrow ? 420 : 1280, narrow ? 1400 : 1100));
        AccountsConnectionsPageController* page = rig.page();
        // This waits for the answers to arrive; the health rows are then polled for, since their
        // items may be created later than the state change.
        QTRY_VERIFY(page->view() == AccountsConnectionsPageController::View::Ready);
        QTRY_VERIFY(rig.item(QStringLiteral("health-issue-c1")));
        QVERIFY(rig.item(QStringLiteral("health-issue-c2")));
        if (narrow) {
            // Only the narrow rows switch to the provider view, so the group item appearing shows
            // that the mode change reached the scene.
            page->setViewMode(QStringLiteral("provider"));
            QTRY_VERIFY(rig.item(QStringLiteral("group-google")));
            QQuickItem* instagram = rig.item(QStringLiteral("check-meta_instagram"));
            QVERIFY(instagram);
            QTRY_VERIFY(instagram->isVisible());
        } else {
            // Starting linkedin opens the scripted window once. The picture is taken without
            // finishing that sign-in, which leaves the entry connecting.
            page->connectEntry(QStringLiteral("linkedin"));
            QTRY_COMPARE(rig.window->openCount(), 1);
            QTRY_VERIFY(rig.item(QStringLiteral("connector-linkedin")));
            // The pending_assets product should offer "finish", and the one with three accounts
            // "manage". The null test comes first because a missing item would otherwise be
            // dereferenced.
            QQuickItem* finish = rig.item(QStringLiteral("finish-meta_whatsapp"));
            QVERIFY(finish && finish->isVisible());
            QQuickItem* manage = rig.item(QStringLiteral("manage-zoho_books"));
            QVERIFY(manage && manage->isVisible());
        }
        QVERIFY(waitForAnimations(rig.harness->window()));
        QVERIFY(!saveGalleryShot(rig.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
    }

    // The view's taps reach the controller: a disconnect asks first.
    void disconnectAsks()
    {
        AccountsViewRig rig;
        QVERIFY(rig.load(false, 1280, 1100));
        QTRY_VERIFY(rig.page()->view() == AccountsConnectionsPageController::View::Ready);
        QQuickItem* disconnect = nullptr;
        // QTRY_VERIFY evaluates its expression repeatedly, so the assignment looks the item up
        // afresh on each try, and the && stops before a null pointer is used.
        QTRY_VERIFY((disconnect = rig.item(QStringLiteral("disconnect-meta_facebook"))) && disconnect->isVisible());
        // The click goes to a position computed once, so the button has to be at rest by then.
        QVERIFY(waitForAnimations(rig.harness->window()));
        QTest::mouseClick(rig.harness->window(), Qt::LeftButton, {}, KitHarness::centre(disconnect));
        QTRY_VERIFY(rig.page()->confirmOpen());
        QTRY_VERIFY(rig.item(QStringLiteral("dialogBody")));
        QCOMPARE(rig.item(QStringLiteral("dialogBody"))->property("text").toString(),
                 QStringLiteral("This will deactivate associated accounts for this product."));
        // Confirms that the button's top edge lay above the window's bottom, so the test did not
        // depend on a click outside the visible area.
        QVERIFY(disconnect->mapToScene(QPointF(0, 0)).y() < rig.harness->window()->height());
    }
    // The tiles draw an asset in one colour, keeping only its shape: a mark whose detail is a
    // second colour over a solid plate (a white letter on a dark square) comes out as a plain
    // block. Every asset the catalogue names is there and carries its detail as see-through.
    void assetMarksKeepTheirDetailWhenTinted()
    {
        QStringList assets;
        // Glyph icons are skipped because they aren't among the SVG files checked here, and an
        // asset shared by several entries is collected once.
        for (const ConnectorEntry& entry : connector_catalogue::entries())
            if (!connector_catalogue::isGlyphIcon(entry.iconKey()) && !assets.contains(entry.iconKey())) assets << entry.iconKey();
        // Without this, an empty list would let the loop below pass having checked nothing.
        QVERIFY(assets.contains(QStringLiteral("youtube")) && assets.contains(QStringLiteral("linkedin")));
        for (const QString& asset : assets) {
            const QString source = QStringLiteral("qrc:/assets/icons/") + asset + QStringLiteral(".svg");
            const QImage plain = TintedImage::tinted(source, QSize(40, 40), QColor());
            QVERIFY2(!plain.isNull(), qPrintable(asset));
            int lightOpaque = 0;
            for (int y = 0; y < plain.height(); ++y)
                for (int x = 0; x < plain.width(); ++x) {
                    const QRgb p = plain.pixel(x, y);
                    // Counts pixels that are fully opaque with all three channels above 192. Solid
                    // white (255, 255, 255) counts; a white edge pixel with alpha 128 does not, so
                    // smoothing around a cut-out is tolerated.
                    if (qAlpha(p) == 255 && qRed(p) > 0xC0 && qGreen(p) > 0xC0 && qBlue(p) > 0xC0) ++lightOpaque;
                }
            QVERIFY2(lightOpaque == 0, qPrintable(asset + QStringLiteral(": detail drawn in a light colour")));
        }
    }
};
MORVANE_TEST(AccountsPageViewTest)

#include "accounts_page_view_tests.moc"
