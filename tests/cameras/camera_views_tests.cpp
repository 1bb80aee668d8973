// The cameras page offscreen over a controller with held live counts: the poultry page on
// Shed D with its alerts and live numbers (screenshots in both themes), the camera strip only
// with more than one camera, the empty state alone without feeds, and the full-screen stage
// with its title and a tile of no controls, closed by Escape.

#include "camera_rig.h"

#include "support/kit_harness.h"
#include "support/page_driving.h"
#include "support/quick_items.h"
#include "support/test_main.h"

#include "theme/app_theme.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

// Test slots build their own View on the stack, so rig, page controller and window last for one
// slot or one data row and no state passes between them. The string given to View picks the
// dashboard layout, and the one given to load picks the camera, with nullopt leaving it unset.
class CameraViewsTest : public QObject {
    Q_OBJECT

    struct View {
        explicit View(const std::optional<QString>& layout) : rig(layout) {}
        CameraRig rig;
        std::unique_ptr<CameraPageController> page;
        std::unique_ptr<KitHarness> harness;
        // QML holds the page controller as a raw pointer, so the engine has to go while page and
        // rig still exist. Resetting the harness in the destructor body keeps that order even if
        // the members are declared in another order later.
        ~View() { harness.reset(); }
        // Returns false when the QML snippet yields no root item, so callers wrap it in QVERIFY
        // and stop before looking items up.
        bool load(const std::optional<QString>& cameraId, bool dark = false, int height = 1700)
        {
            page = rig.make(cameraId, true);
            harness = std::make_unique<KitHarness>(rig.feature.env().services());
            AppTheme::of(rig.feature.env().services()).setDark(dark);
            // The snippet binds its controller to this name while it is being created, so the
            // property has to be set before harness->load runs.
            harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), page.get());
            return harness->load("CameraEnvironmentPage { anchors.fill: parent; livePictures: false; controller: pageController }", 900,
                                 height, "import Morvane.Cameras\n")
                != nullptr;
        }
        QQuickItem* item(const QString& name) const { return harness->item(name); }
        QString text(const QString& name) const
        {
            // A missing item gives text that carries its name, so a failed comparison tells which
            // lookup went wrong instead of reading through a null pointer.
            QQuickItem* found = item(name);
            return found ? found->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
        }
        bool shows(const QString& name) const { return shownOnScreen(item(name)); }
    };

private Q_SLOTS:
    void shedD_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "cameras_light.png";
        QTest::newRow("dark") << true << "cameras_dark.png";
    }
    void shedD()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        View view(QStringLiteral("dashboard.poultry"));
        QVERIFY(view.load(QStringLiteral("site-2-shed-d"), dark));
        CameraLiveMetrics live = runningMetrics(5, 2);
        // Twelve seconds before the rig's own clock, which is what the caption below turns into
        // "12s ago".
        live.lastUpdated = view.rig.feature.clock().now().addSecs(-12);
        view.rig.fetches.answer(live);
        // The answer reaches the page through the event loop, so this check polls. Once the chip
        // reads "Live", the checks after it can compare directly.
        QTRY_COMPARE(view.item(QStringLiteral("cameraStateChip"))->property("label").toString(), QStringLiteral("Live"));
        QCOMPARE(view.item(QStringLiteral("cameraStageTile"))->property("caption").toString(),
                 QStringLiteral("Site 2 · Layer batch 4 · Shed D · live · 12s ago"));
        QVERIFY(view.shows(QStringLiteral("cameraAlerts")));
        QVERIFY(view.shows(QStringLiteral("environmentChips")));
        QVERIFY(view.item(QStringLiteral("environmentChip_site-2-shed-d")));
        QVERIFY(!view.shows(QStringLiteral("cameraZones")));
        // Passes when the empty state is off screen, or when the element is there but its item
        // property holds no object.
        QVERIFY(!view.shows(QStringLiteral("noCameras")) || !view.item(QStringLiteral("noCameras"))->property("item").value<QObject*>());
        QStringList values;
        for (const char* label : {"People in shed", "Mortality / 24h", "Active alerts"}) {
            // The object name is built from the visible label, spaces and slash included, so
            // rewording a label in the page breaks this lookup.
            QQuickItem* metric = view.item(QStringLiteral("cameraMetric_") + QString::fromUtf8(label));
            QVERIFY2(metric, label);
            // The number is read from the metric's first child, so the order of children inside a
            // metric matters here. The values are gathered in label order: people 5, mortality 6,
            // alerts 2.
            values << metric->childItems().first()->property("text").toString();
        }
        QCOMPARE(values, (QStringList{"5", "6", "2"}));
        QCOMPARE(view.text(QStringLiteral("cameraStatusLine")), QStringLiteral("Vaccination round — 80% complete. 4 staff on floor."));
        const QImage image = saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
    }

    void singleFeedShowsNoStrip()
    {
        View view(QStringLiteral("dashboard.restaurant"));
        QVERIFY(view.load(std::nullopt));
        QTRY_VERIFY(view.shows(QStringLiteral("cameraStageTile")));
        QVERIFY(!view.shows(QStringLiteral("environmentChips")));
        QVERIFY(view.shows(QStringLiteral("cameraZones")));
        // This slot never answers a live fetch, so the chip stays at its state from before the
        // first numbers.
        QCOMPARE(view.item(QStringLiteral("cameraStateChip"))->property("label").toString(), QStringLiteral("Connecting"));
    }

    void noCameras()
    {
        View view(QStringLiteral("dashboard.law_firm"));
        QVERIFY(view.load(std::nullopt, false, 800));
        QTRY_VERIFY(view.shows(QStringLiteral("noCameras")));
        QVERIFY(!view.shows(QStringLiteral("viewEnvironmentScaffold")));
        // Stronger than the check above: the stage tile must not exist at all, not merely be
        // hidden.
        QVERIFY(!view.item(QStringLiteral("cameraStageTile")));
    }

    void fullScreen()
    {
        View view(QStringLiteral("dashboard.poultry"));
        QVERIFY(view.load(QStringLiteral("site-2-shed-d"), false, 900));
        QTRY_VERIFY(view.shows(QStringLiteral("cameraFullScreen")));
        clickWhenStill(view.item(QStringLiteral("cameraFullScreen")));
        QTRY_VERIFY(view.shows(QStringLiteral("cameraFullscreenTile")));
        QCOMPARE(view.text(QStringLiteral("fullscreenTitle")), QStringLiteral("Site 2 · Layer batch 4 · Shed D"));
        QCOMPARE(view.item(QStringLiteral("cameraFullscreenTile"))->property("showChrome").toBool(), false);
        // The full-screen tile carries no caption of its own. The title beside it repeats the
        // shed's name without the live state and age.
        QCOMPARE(view.item(QStringLiteral("cameraFullscreenTile"))->property("caption").toString(), QString());
        QTest::keyClick(view.harness->window(), Qt::Key_Escape);
        // Closing may take some turns of the event loop, so the check polls until the tile is
        // hidden or gone.
        QTRY_VERIFY(!view.shows(QStringLiteral("cameraFullscreenTile")));
    }
};
MORVANE_TEST(CameraViewsTest)

#include "camera_views_tests.moc"
