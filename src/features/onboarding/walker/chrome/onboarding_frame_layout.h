#pragma once

// The measures of the onboarding frame, decided here so that its QML only places what it is
// told: the step scaffold's content width, columns and insets for the width it has, the
// progress strip's fill, and where the ingestion strip goes for the window's width.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class OnboardingFrameLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON // made by QML for each engine, which deletes it: it holds nothing but constants
    Q_PROPERTY(double dockInset READ dockInset CONSTANT)
public:
    // From this window width on (logical pixels) the ingestion strip floats at the bottom left.
    static constexpr double kWideWindow = 840;
    static constexpr double kDockInset = 16;
    // The scaffold: two columns from this width on, and no side inset.
    static constexpr double kTwoColumnWidth = 480;
    static constexpr double kNarrowSideInset = 16;
    static constexpr double kContentShare = 0.78;
    static constexpr double kContentMin = 560;
    static constexpr double kContentMax = 820;

    struct Scaffold {
        double contentWidth = 0;
        int columns = 1;
        double sideInset = 0;
        bool operator==(const Scaffold&) const = default;
    };
    // For the width W the scaffold has: W x 0.78 held between min(W, 560) and 820; two columns
    // and no side inset from 480 on, else one column and 16 on each side.
    static Scaffold scaffold(double width);
    // completed / total held within 0..1; 0 when the total is not above 0.
    static double fraction(int completed, int total);
    // Whether the ingestion strip floats (docked at the bottom left) rather than sitting under
    // the progress strip: the window's width decides, not the frame's.
    static bool ingestionDocked(double windowWidth) { return windowWidth >= kWideWindow; }
    // The loading skeleton's progress chips: 80 plus 20 times the position modulo 3.
    static double chipWidth(int index) { return 80 + 20 * (index % 3); }

    double dockInset() const { return kDockInset; }
    Q_INVOKABLE double contentWidth(double width) const { return scaffold(width).contentWidth; }
    Q_INVOKABLE int columns(double width) const { return scaffold(width).columns; }
    Q_INVOKABLE double sideInset(double width) const { return scaffold(width).sideInset; }
    Q_INVOKABLE double fillFraction(int completed, int total) const { return fraction(completed, total); }
    Q_INVOKABLE bool docked(double windowWidth) const { return ingestionDocked(windowWidth); }
    Q_INVOKABLE double skeletonChipWidth(int index) const { return chipWidth(index); }
};
