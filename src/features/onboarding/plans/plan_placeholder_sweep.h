#pragma once

// The one sweep behind every placeholder bar of a plan page: a linear 0..1 value that repeats
// over the page's period while the placeholder shows and stops once it is gone, so a page with a
// dozen bars costs one animation. Each bar draws base - highlight - base with its stops at
// value - 0.3, value and value + 0.3, each clamped to 0..1 (low, value, high).
//
// A soft highlight reads as smooth at far fewer steps than the screen's refresh: the value moves
// in steps of kStepMs of the period, so every bar repaints about thirty times a second, not
// sixty, which halves what a placeholder costs while it shows (most of all under the software
// renderer, where each repaint is drawn by the processor).

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;

namespace plan_sweep {
constexpr int kDefaultPeriodMs = 1600;
constexpr double kHalfWidth = 0.3;
constexpr int kStepMs = 33;
struct Stops {
    double low;
    double middle;
    double high;
};
Stops stopsAt(double value);
} // namespace plan_sweep

class PlanPlaceholderSweep : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int period READ period WRITE setPeriod NOTIFY periodChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY runningChanged)
    // An ease-in-out curve over each period instead of the linear one.
    Q_PROPERTY(bool easeInOut READ easeInOut WRITE setEaseInOut NOTIFY periodChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(qreal value READ value NOTIFY valueChanged)
    Q_PROPERTY(qreal low READ low NOTIFY valueChanged)
    Q_PROPERTY(qreal high READ high NOTIFY valueChanged)
public:
    explicit PlanPlaceholderSweep(QObject* parent = nullptr);
    ~PlanPlaceholderSweep() override;

    int period() const { return m_period; }
    void setPeriod(int ms);
    bool active() const { return m_active; }
    bool easeInOut() const { return m_easeInOut; }
    void setEaseInOut(bool on);
    void setActive(bool on);
    bool running() const;
    qreal value() const { return m_value; }
    qreal low() const { return plan_sweep::stopsAt(m_value).low; }
    qreal high() const { return plan_sweep::stopsAt(m_value).high; }

Q_SIGNALS:
    void periodChanged();
    void runningChanged();
    void valueChanged();

private:
    void apply();
    QVariantAnimation* m_animation;
    int m_period = plan_sweep::kDefaultPeriodMs;
    bool m_active = false;
    bool m_easeInOut = false;
    qreal m_value = 0;
    // The step of the period the value was last set at; -1 before the first.
    int m_step = -1;
};
