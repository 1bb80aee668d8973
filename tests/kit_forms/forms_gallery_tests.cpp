/*
 * Loads the gallery's QML once for the light row and once for the dark one, saves the settled grab
 * as a PNG, then checks that the pixel at (2, 2) has that mode's surface colour.
 */
#include "kit/kit_harness.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "theme/app_theme.h"

#include <QDir>
#include <QImage>
#include <QTest>

// The forms gallery in both modes, saved for review by eye.
class KitFormsGalleryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { NO_QML_WARNINGS(); }

    void rendersBothModes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "kit_forms_light.png";
        QTest::newRow("dark") << true << "kit_forms_dark.png";
    }
    void rendersBothModes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        KitHarness h;
        AppTheme::instance().setDark(dark);
        QQuickWindow* window = h.loadFile(QStringLiteral(MORVANE_KIT_FORMS_GALLERY));
        QVERIFY2(window, qPrintable(h.errors()));
        const QImage image = settledGrab(window);
        // The theme is one shared instance, so light mode is put back before the image checks,
        // which leave the function as soon as one fails.
        AppTheme::instance().setDark(false);
        QVERIFY(!image.isNull());
        QVERIFY(image.save(QDir(QStringLiteral(MORVANE_GALLERY_OUT)).filePath(file)));
        // The mode is light again here, so the expected colour is read from the named theme, not
        // the current one.
        QCOMPARE(image.pixelColor(2, 2).rgb(), (dark ? AppTheme::instance().darkTheme() : AppTheme::instance().lightTheme())
                                                   ->color(QStringLiteral("surface")).rgb());
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(KitFormsGalleryTest)

#include "forms_gallery_tests.moc"
