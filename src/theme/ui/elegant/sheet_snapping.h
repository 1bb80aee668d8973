#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace sheet {

constexpr double kMinSize = 0.35;       // the lowest height, which works as the closing position
constexpr double kFlingSpeed = 350;     // px/s
constexpr double kCloseSlack = 0.005;

// 0.35, then initialSize when strictly between 0.35 and maxSize, then maxSize.
std::vector<double> snapSizes(double initialSize, double maxSize);

// Where a released drag settles: the nearest snap (the smaller on a tie) for a slow release,
// the next snap below or above for a fling. velocity is in px/s, positive downwards.
double releaseTarget(double size, double velocity, const std::vector<double>& snaps, double maxSize);

// A target at or below the lowest size closes the sheet.
inline bool targetCloses(double target) { return target <= kMinSize; }
// A size this low (by a drag or an animation) closes the sheet.
inline bool sizeCloses(double size) { return size <= kMinSize + kCloseSlack; }
// At its largest size the sheet stops growing and its inner list takes the scrolling.
inline bool atTop(double size, double maxSize) { return size >= maxSize - 0.001; }

// Who takes a vertical drag that starts on the sheet's content. The inner list scrolls only
// while the sheet is at its largest size; there a downward drag with the list at its start
// moves the sheet instead. dy is the finger's movement in px, down positive.
enum class DragOwner { Sheet, List };
DragOwner dragOwner(double size, double maxSize, double dy, bool listAtStart);

} // namespace sheet

// Speed of a vertical drag from its last samples (the last 100 ms), in px/s. Times are the
// input events' own, so the speed does not depend on when the events are handled.
class DragVelocityTracker {
public:
    void reset();
    void add(qreal y, qreal timeMs);
    qreal velocity() const;

private:
    struct Sample {
        qreal y;
        qreal t;
    };
    QList<Sample> m_samples;
};

// The state of one draggable sheet: its size fraction, its snap sizes and its closing flag.
// The view feeds drags and releases and animates to `animateTo`; a close is asked for once
// through `closeRequested` until the view reports it refused (`closeRefused`).
class DraggableSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal initialSize READ initialSize WRITE setInitialSize NOTIFY configChanged)
    Q_PROPERTY(qreal maxSize READ maxSize WRITE setMaxSize NOTIFY configChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(bool closing READ closing NOTIFY closingChanged)
    Q_PROPERTY(QList<qreal> snaps READ snaps NOTIFY configChanged)
    Q_PROPERTY(bool atTop READ atTop NOTIFY atTopChanged)
public:
    using QObject::QObject;

    qreal initialSize() const { return m_initial; }
    void setInitialSize(qreal v);
    qreal maxSize() const { return m_max; }
    void setMaxSize(qreal v);
    qreal size() const { return m_size; }
    // Every size change is checked: one at the lowest size closes the sheet.
    void setSize(qreal v);
    bool closing() const { return m_closing; }
    QList<qreal> snaps() const;
    bool atTop() const { return sheet::atTop(m_size, m_max); }

    Q_INVOKABLE void reset(); // to initialSize, not closing
    // A drag of dy px (down is positive) in a window `height` px tall. Returns the part of dy
    // the sheet could not take because it reached a bound (for the inner list to scroll).
    Q_INVOKABLE qreal dragBy(qreal dy, qreal height);
    Q_INVOKABLE void release(qreal velocity);
    Q_INVOKABLE void closeRefused();
    Q_INVOKABLE void requestClose();
    void beginDrag() { Q_EMIT dragStarted(); }

Q_SIGNALS:
    void configChanged();
    void sizeChanged();
    void closingChanged();
    void atTopChanged();
    // A new drag began: a running settle animation must stop.
    void dragStarted();
    void animateTo(qreal target);
    void closeRequested();

private:
    void changeSize(qreal v);
    qreal m_initial = 0.55;
    qreal m_max = 0.93;
    qreal m_size = 0.55;
    bool m_closing = false;
};
