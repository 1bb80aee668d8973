/*
 * Drives one endlessly looping animation and publishes its value only when the loop enters a new
 * time step. setActive() goes through apply(), which starts or stops the animation, while
 * running() is read from the animation's own state. The low and high stops are computed from the
 * last published value, so all three change together.
 */
#include "features/onboarding/plans/plan_placeholder_sweep.h"

#include <QVariantAnimation>

#include <algorithm>

namespace plan_sweep {

// Near the ends the stops collapse onto the limit: 0.1 gives 0, 0.1 and 0.4.
Stops stopsAt(double value)
{
    const auto clamp01 = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return Stops{clamp01(value - kHalfWidth), clamp01(value), clamp01(value + kHalfWidth)};
}

} // namespace plan_sweep

PlanPlaceholderSweep::PlanPlaceholderSweep(QObject* parent)
    : QObject(parent)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setLoopCount(-1);
    m_animation->setDuration(m_period);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        // Integer division groups the frames: 70 ms and 80 ms both fall in step 2 and only the
        // first is published; 100 ms opens step 3.
        const int step = m_animation->currentLoopTime() / plan_sweep::kStepMs;
        if (step == m_step) return;
        m_step = step;
        m_value = v.toReal();
        Q_EMIT valueChanged();
    });
    connect(m_animation, &QAbstractAnimation::stateChanged, this, &PlanPlaceholderSweep::runningChanged);
}

PlanPlaceholderSweep::~PlanPlaceholderSweep() = default;

void PlanPlaceholderSweep::setPeriod(int ms)
{
    if (ms <= 0 || ms == m_period) return;
    m_period = ms;
    m_animation->setDuration(ms);
    Q_EMIT periodChanged();
}

void PlanPlaceholderSweep::setEaseInOut(bool on)
{
    if (on == m_easeInOut) return;
    m_easeInOut = on;
    m_animation->setEasingCurve(on ? QEasingCurve::InOutQuad : QEasingCurve::Linear);
    Q_EMIT periodChanged();
}

void PlanPlaceholderSweep::setActive(bool on)
{
    if (on == m_active) return;
    m_active = on;
    apply();
    Q_EMIT runningChanged();
}

bool PlanPlaceholderSweep::running() const { return m_animation->state() == QAbstractAnimation::Running; }

void PlanPlaceholderSweep::apply()
{
    if (m_active && !running()) {
        // No real step is -1, so the first value reported after a restart is published even in the
        // step where the sweep stopped.
        m_step = -1;
        m_animation->start();
    } else if (!m_active && running()) {
        m_animation->stop();
    }
}
