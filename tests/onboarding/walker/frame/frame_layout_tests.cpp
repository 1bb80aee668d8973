// The onboarding frame's measures: the step scaffold for the width it has, the progress bar's
// fill, where the ingestion strip goes for the window's width, and the skeleton's chips.

#include "support/test_main.h"

#include "features/onboarding/walker/chrome/onboarding_frame_layout.h"

#include <QTest>

using Layout = OnboardingFrameLayout;

// Plain numbers go into the layout's static functions and plain numbers come out, so no window or
// services are needed here. The rows sit on both sides of each threshold and at the inputs that
// could break the arithmetic, such as a zero width or a total of zero. The frame's view tests rely
// on the same measures on screen.
class FrameLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void scaffold_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("content");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("inset");
        QTest::newRow("300") << 300.0 << 300.0 << 1 << 16.0;
        QTest::newRow("479") << 479.0 << 479.0 << 1 << 16.0;
        // The step to two columns includes 480 itself, and the inset of 16 drops to 0 at that same
        // width.
        QTest::newRow("480") << 480.0 << 480.0 << 2 << 0.0;
        QTest::newRow("600") << 600.0 << 560.0 << 2 << 0.0;
        QTest::newRow("1000") << 1000.0 << 780.0 << 2 << 0.0;
        QTest::newRow("1200") << 1200.0 << 820.0 << 2 << 0.0;
        QTest::newRow("0") << 0.0 << 0.0 << 1 << 16.0;
    }
    void scaffold()
    {
        QFETCH(double, width);
        QFETCH(double, content);
        QFETCH(int, columns);
        QFETCH(double, inset);
        // The inner parentheses keep the commas of the braced value from being read as further
        // macro arguments.
        QCOMPARE(Layout::scaffold(width), (Layout::Scaffold{content, columns, inset}));
    }

    void fraction_data()
    {
        QTest::addColumn<int>("completed");
        QTest::addColumn<int>("total");
        QTest::addColumn<double>("fraction");
        // The 1.0 makes this a floating division; 1 / 3 in integers would expect 0.
        QTest::newRow("3 of 9") << 3 << 9 << 1.0 / 3;
        // Out-of-range counts are held to the ends: 8 of 7 fills the bar at 1.0, and -1 of 7
        // leaves it at 0.0.
        QTest::newRow("above the total") << 8 << 7 << 1.0;
        QTest::newRow("negative") << -1 << 7 << 0.0;
        // A total of zero or less gives an empty bar, even with 3 completed, so no division by
        // zero reaches the view.
        QTest::newRow("no total") << 3 << 0 << 0.0;
        QTest::newRow("negative total") << 3 << -2 << 0.0;
    }
    void fraction()
    {
        QFETCH(int, completed);
        QFETCH(int, total);
        QFETCH(double, fraction);
        QCOMPARE(Layout::fraction(completed, total), fraction);
    }

    void ingestionPlace_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<bool>("docked");
        QTest::newRow("839") << 839.0 << false;
        // The width is compared unrounded: rounding 839.5 to 840 would already dock the strip.
        QTest::newRow("839.5") << 839.5 << false;
        QTest::newRow("840") << 840.0 << true;
        QTest::newRow("1280") << 1280.0 << true;
    }
    void ingestionPlace()
    {
        QFETCH(double, window);
        QFETCH(bool, docked);
        QCOMPARE(Layout::ingestionDocked(window), docked);
    }

    void skeletonChips()
    {
        QList<double> widths;
        for (int i = 0; i < 5; ++i) widths << Layout::chipWidth(i);
        // The widths repeat after three chips, so index 3 is 80 again and index 4 is 100.
        QCOMPARE(widths, (QList<double>{80, 100, 120, 80, 100}));
    }
};

MORVANE_TEST(FrameLayoutTest)
#include "frame_layout_tests.moc"
