// The manual cadence picker in a window of its own: its presets and custom row, the number
// level with its field, a preset's report, in both themes.

#include "support/kit_harness.h"
#include "support/test_main.h"

#include "theme/app_theme.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

class CadencePickerViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cadencePicker_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void cadencePicker()
    {
        QFETCH(bool, dark);
        OwnRootKit kit;
        // The theme is set before the load, so the window is built in its final colours.
        AppTheme::of(kit.services()).setDark(dark);
        // The handler collects reports without writing them back to minutes, so whatever changes
        // after a click is the picker's own doing. It assigns a new array from concat() because
        // changing the old one in place would not signal a change of the property.
        QQuickWindow* window = kit.load(R"(
            color: AppTheme.bg
            ManualCadencePicker {
                id: picker
                objectName: "picker"
                x: 24; y: 24; width: 520
                minutes: 90
                property var reports: []
                onChanged: value => picker.reports = picker.reports.concat([value])
            })", 600, 220, "import Morvane.Connections\n");
        QVERIFY2(window, qPrintable(kit.errors()));
        QQuickItem* custom = kit.item(QStringLiteral("cadence-preset-custom"));
        QVERIFY(custom);
        QVERIFY(kit.item(QStringLiteral("cadence-preset-15")));
        QVERIFY(kit.item(QStringLiteral("cadenceCustomRow"))->isVisible());
        // "90" sits in the middle of its field, level with the unit beside it.
        const auto middle = [](QQuickItem* item) { return item->mapToScene(QPointF(0, item->height() / 2)).y(); };
        QQuickItem* number = kit.item(QStringLiteral("fieldEdit"));
        QCOMPARE(number->property("text").toString(), QStringLiteral("90"));
        QVERIFY2(qAbs(middle(number) - middle(kit.item(QStringLiteral("fieldBox")))) <= 1.0,
                 qPrintable(QStringLiteral("text middle %1, field middle %2").arg(middle(number)).arg(middle(kit.item(QStringLiteral("fieldBox"))))));
        QVERIFY(qAbs(middle(number) - middle(kit.item(QStringLiteral("cadenceUnitLabel")))) <= 1.0);
        QImage shot = saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                      dark ? QStringLiteral("cadence_picker_dark.png") : QStringLiteral("cadence_picker_light.png"));
        QVERIFY(!shot.isNull());
        QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("cadence-preset-60"))));
        // The click may take a few turns of the event loop to arrive, so the size is polled. Once
        // it is 1, first() has an element to read.
        QTRY_COMPARE(kit.object(QStringLiteral("picker"))->property("reports").toList().size(), 1);
        QCOMPARE(kit.object(QStringLiteral("picker"))->property("reports").toList().first().toInt(), 60);
        // The row closes although minutes was never updated from outside: the picker switches to
        // the preset by itself.
        QVERIFY(!kit.item(QStringLiteral("cadenceCustomRow"))->isVisible());
        // Errors are read again at the end, so that those added since the load count too.
        QVERIFY(kit.errors().isEmpty());
    }
};
MORVANE_TEST(CadencePickerViewTest)

#include "cadence_picker_view_tests.moc"
