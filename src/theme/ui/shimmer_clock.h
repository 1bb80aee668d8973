#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class AppServices;
class QVariantAnimation;
class QQmlEngine;
class QJSEngine;

namespace shimmer {
constexpr int kPeriodMs = 1500;
// The sweep position at `ms` into a period: -2 .. 2 through a sine ease-in-out.
double phaseAt(int ms);
// Horizontal inset of the detail skeletons: centred at 800 wide, at least 24 on each side.
double detailInset(double availableWidth);
// A bar sized as a fraction of the window width, never wider than its row.
double fractionWidth(double fraction, double windowWidth, double rowWidth);
} // namespace shimmer

// The one animation behind every ShimmerLoader: a single 1500 ms looping sweep that runs while
// at least one loader is shown, so fifty loaders on a page cost one animation, and every loader
// sweeps in step with the others.
class ShimmerClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(int subscribers READ subscribers NOTIFY runningChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    // One per composition root, the one of the engine's root for QML.
    static ShimmerClock& of(AppServices& services);
    static ShimmerClock* create(QQmlEngine* engine, QJSEngine*);

    qreal phase() const { return m_phase; }
    int subscribers() const { return m_subscribers; }
    bool running() const;

    void subscribe();
    void unsubscribe();
    QVariantAnimation* animation() const { return m_animation; }

Q_SIGNALS:
    void phaseChanged();
    void runningChanged();

private:
    // Private, so QML takes the root's clock from create() instead of making its own; the
    // root makes it through Owned.
    struct Owned;
    ShimmerClock();
    QVariantAnimation* m_animation;
    qreal m_phase = -2;
    int m_subscribers = 0;
};

// Holds one loader's place on the root's clock it is given (the view hands it the ShimmerClock
// singleton, its root's) while `active` (the loader is visible); gives it back when it turns
// inactive, moves to another clock or is destroyed.
class ShimmerSubscription : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ShimmerClock* clock READ clock WRITE setClock NOTIFY clockChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    using QObject::QObject;
    ~ShimmerSubscription() override;
    ShimmerClock* clock() const { return m_clock.data(); }
    void setClock(ShimmerClock* clock);
    bool active() const { return m_active; }
    void setActive(bool on);
Q_SIGNALS:
    void clockChanged();
    void activeChanged();

private:
    QPointer<ShimmerClock> m_clock;
    bool m_active = false;
};

// The moving band of a loader: a horizontal gradient transparent - `highlight` - transparent
// from position phase - 1 to phase + 1 (-1 the left edge, +1 the right), inside the block's
// shape. Only this layer repaints on each tick; the base fill is a plain item below it.
class ShimmerBand : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal phase READ phase WRITE setPhase NOTIFY changed)
    Q_PROPERTY(QColor highlight READ highlight WRITE setHighlight NOTIFY changed)
    Q_PROPERTY(bool circle READ circle WRITE setCircle NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
public:
    explicit ShimmerBand(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
    qreal phase() const { return m_phase; }
    void setPhase(qreal phase);
    QColor highlight() const { return m_highlight; }
    void setHighlight(const QColor& color);
    bool circle() const { return m_circle; }
    void setCircle(bool on);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
Q_SIGNALS:
    void changed();

private:
    qreal m_phase = -2;
    QColor m_highlight;
    bool m_circle = false;
    qreal m_radius = 0;
};

class SkeletonLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static qreal detailInset(qreal availableWidth) { return shimmer::detailInset(availableWidth); }
    Q_INVOKABLE static qreal fractionWidth(qreal fraction, qreal windowWidth, qreal rowWidth)
    {
        return shimmer::fractionWidth(fraction, windowWidth, rowWidth);
    }
};
