#include "kit_harness.h"
#include "support/window_harness.h"
#include "support/test_main.h"

#include "theme/app_theme.h"

#include <QDir>
#include <QImage>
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
        KitHarness h;
        AppTheme::instance().setDark(dark);
        QQuickWindow* window = h.loadFile(QStringLiteral(MORVANE_KIT_GALLERY));
        QVERIFY2(window, qPrintable(h.errors()));
        const QImage image = settledGrab(window);
        AppTheme::instance().setDark(false);
        QVERIFY(!image.isNull());
        const QString path = QDir(QStringLiteral(MORVANE_GALLERY_OUT)).filePath(file);
        QVERIFY(image.save(path));
        // The page is painted in the mode's background.
        QCOMPARE(image.pixelColor(2, 2).rgb(), (dark ? AppTheme::instance().darkTheme() : AppTheme::instance().lightTheme())
                                                   ->color(QStringLiteral("surface")).rgb());
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(KitGalleryTest)

#include "gallery_tests.moc"
