/*
 * Drives the loading sweep from one shared animation and paints it as a moving gradient. The clock
 * counts its subscribers, starting the animation with the first and stopping it with the last; a
 * subscription object turns its active flag and clock into at most one such place. The band knows
 * nothing of the clock: it repaints whenever its phase, colour or shape is set to a new value.
 */
#include "shimmer_clock.h"

#include "app/app_services.h"

#include <QEasingCurve>
#include <QJSEngine>
#include <QQmlEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>

double shimmer::phaseAt(int ms)
{
    // The double modulo brings negative times into the period too: -100 becomes 1400. A full 1500
    // wraps to 0, so the result is -2 again, and 750 gives 0, the middle of the sweep.
    const double t = double(((ms % kPeriodMs) + kPeriodMs) % kPeriodMs) / kPeriodMs;
    return -2.0 + 4.0 * QEasingCurve(QEasingCurve::InOutSine).valueForProgress(t);
}

// A width of 1200 gives 200 on each side; up to 848 the minimum of 24 holds.
double shimmer::detailInset(double availableWidth) { return std::max(24.0, (availableWidth - 800.0) / 2.0); }

double shimmer::fractionWidth(double fraction, double windowWidth, double rowWidth)
{
    // The outer maximum keeps a row of negative width, as before layout, from giving a negative
    // bar.
    return std::max(0.0, std::min(fraction * windowWidth, rowWidth));
}

struct ShimmerClock::Owned {
    ShimmerClock clock;
};

ShimmerClock& ShimmerClock::of(AppServices& services) { return services.made<Owned>().clock; }

ShimmerClock* ShimmerClock::create(QQmlEngine* engine, QJSEngine*)
{
    AppServices* services = AppServices::of(engine);
    if (!services) return nullptr;
    ShimmerClock* clock = &of(*services);
    // The services own the clock, so the script engine must not delete it.
    QJSEngine::setObjectOwnership(clock, QJSEngine::CppOwnership);
    return clock;
}

ShimmerClock::ShimmerClock()
    : m_animation(new QVariantAnimation(this))
{
    // The range and easing match phaseAt. At both ends the band lies wholly outside the block, so
    // the jump from 2 back to -2 does not show.
    m_animation->setStartValue(-2.0);
    m_animation->setEndValue(2.0);
    m_animation->setDuration(shimmer::kPeriodMs);
    m_animation->setEasingCurve(QEasingCurve::InOutSine);
    m_animation->setLoopCount(-1); // starts over at the end of each period, no reverse
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_phase = v.toDouble();
        Q_EMIT phaseChanged();
    });
}

bool ShimmerClock::running() const { return m_animation->state() == QAbstractAnimation::Running; }

void ShimmerClock::subscribe()
{
    if (++m_subscribers == 1) m_animation->start();
    // Sent for every subscriber, not just the first, because the subscribers property notifies
    // through this signal too.
    Q_EMIT runningChanged();
}

void ShimmerClock::unsubscribe()
{
    if (m_subscribers == 0) return;
    if (--m_subscribers == 0) {
        m_animation->stop();
        // Parks the band off the left edge, so a stopped clock leaves no half-finished sweep.
        m_phase = -2;
        Q_EMIT phaseChanged();
    }
    Q_EMIT runningChanged();
}

ShimmerSubscription::~ShimmerSubscription()
{
    // The clock pointer is weak and turns null if the clock goes first.
    if (m_active && m_clock) m_clock->unsubscribe();
}

void ShimmerSubscription::setClock(ShimmerClock* clock)
{
    if (clock == m_clock) return;
    // The old clock's place is given back before the pointer changes; afterwards it could no
    // longer be reached.
    if (m_active && m_clock) m_clock->unsubscribe();
    m_clock = clock;
    if (m_active && m_clock) m_clock->subscribe();
    Q_EMIT clockChanged();
}

void ShimmerSubscription::setActive(bool on)
{
    if (m_active == on) return;
    m_active = on;
    // Without a clock only the flag is kept, and setClock subscribes once one arrives.
    if (m_clock) {
        if (on) m_clock->subscribe();
        else m_clock->unsubscribe();
    }
    Q_EMIT activeChanged();
}

ShimmerBand::ShimmerBand(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &ShimmerBand::changed, this, [this] { update(); });
}

void ShimmerBand::setPhase(qreal phase)
{
    if (qFuzzyCompare(m_phase, phase)) return;
    m_phase = phase;
    Q_EMIT changed();
}

void ShimmerBand::setHighlight(const QColor& color)
{
    if (m_highlight == color) return;
    m_highlight = color;
    Q_EMIT changed();
}

void ShimmerBand::setCircle(bool on)
{
    if (m_circle == on) return;
    m_circle = on;
    Q_EMIT changed();
}

void ShimmerBand::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius)) return;
    m_radius = radius;
    Q_EMIT changed();
}

void ShimmerBand::paint(QPainter* painter)
{
    const QRectF box(0, 0, width(), height());
    if (box.isEmpty()) return;
    // Position p in -1..1 across the block lies at x = (p + 1) / 2 x width.
    const double w = box.width();
    // For a width of 200, phase -2 spans -200 to 0, phase 0 spans 0 to 200 with the highlight at
    // 100, and phase 2 spans 200 to 400. Beyond its ends the gradient continues its transparent
    // end colour.
    QLinearGradient gradient(QPointF(m_phase / 2.0 * w, 0), QPointF((m_phase + 2.0) / 2.0 * w, 0));
    const QColor clear = QColor::fromRgba(0x00F5F5F2);
    gradient.setColorAt(0, clear);
    gradient.setColorAt(0.5, m_highlight);
    gradient.setColorAt(1, clear);
    QPainterPath shape;
    if (m_circle) shape.addEllipse(box);
    else shape.addRoundedRect(box, m_radius, m_radius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(shape, gradient);
}
