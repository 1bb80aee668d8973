/*
 * Loads the kit gallery page once in light and once in dark mode, saves a shot of each under its
 * own file name and checks that there is a picture and that it has the mode's background.
 */
#include "support/kit_harness.h"
#include "support/window_harness.h"
#include "support/test_main.h"

#include "support/root_theme.h"
#include "theme/app_theme.h"

#include <QTest>

class KitGalleryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { NO_QML_WARNINGS(); }

    void rendersBothModes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "kit_gallery_light.png";
        QTest::newRow("dark") << true << "kit_gallery_dark.png";
    }
    void rendersBothModes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        OwnRootKit h;
        // The mode is set before the page loads, so the page is built in the mode its shot is
        // checked against.
        AppTheme::of(h.services()).setDark(dark);
        QQuickWindow* window = h.loadFile(QStringLiteral(MORVANE_KIT_GALLERY));
        QVERIFY2(window, qPrintable(h.errors()));
        const QImage image = saveGalleryShot(window, QStringLiteral(MORVANE_GALLERY_OUT), file);
        QVERIFY(!image.isNull());
        // The page is painted in the mode's background.
        QVERIFY(paintedInModeSurface(image, dark));
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(KitGalleryTest)

#include "gallery_tests.moc"
