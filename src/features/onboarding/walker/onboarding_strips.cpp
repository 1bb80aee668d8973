/*
 * Reads and trims the hooks for display, and runs the rotation that picks the line the flavour
 * strip shows. The hooks pass through stateless functions, whereas the rotation is a detached
 * coroutine that sleeps on the clock and calls tick(), which draws an index over the line count
 * fixed at the start. start() seeds the index and launches the loop at most once; the setters
 * never launch it. A shared flag and a guarded pointer tell the loop that the object is gone.
 */
#include "features/onboarding/walker/onboarding_strips.h"

#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json_read.h"

#include <QRandomGenerator>

using namespace json::exact;

PamperingHook PamperingHook::fromJson(const Json& json)
{
    PamperingHook hook;
    hook.text = json::exact::text(json, "text");
    hook.confidence = optNumber(json, "confidence").value_or(0);
    // Exactly 1 is kept as full confidence, while 1.5 counts as a percentage and becomes 0.015.
    if (hook.confidence > 1) hook.confidence /= 100;
    hook.source = json::exact::text(json, "source");
    return hook;
}

QList<PamperingHook> PamperingHookStrip::filterAndCap(const QList<PamperingHook>& hooks, double minConfidence)
{
    QList<PamperingHook> out;
    for (const PamperingHook& hook : hooks) {
        if (out.size() == kMaxHooks) break;
        if (hook.confidence >= minConfidence) out.append(hook);
    }
    return out;
}

QVariantList PamperingHookStrip::pills(const QList<PamperingHook>& hooks, double minConfidence)
{
    QVariantList out;
    for (const PamperingHook& hook : filterAndCap(hooks, minConfidence)) {
        // Trimming only decides whether the source is blank; the label keeps the source's own
        // spaces.
        const QString source = hook.source.trimmed();
        out.append(
            QVariantMap{{QStringLiteral("text"), hook.text},
                        {QStringLiteral("via"), source.isEmpty() ? QString() : QStringLiteral("via ") + hook.source}});
    }
    return out;
}

int OnboardingFlavorStripState::systemDraw(int bound)
{
    return bound > 0 ? int(QRandomGenerator::global()->bounded(bound)) : 0;
}

OnboardingFlavorStripState::OnboardingFlavorStripState(Clock& clock, RandomSource random, QObject* parent)
    : QObject(parent)
    , m_clock(&clock)
    , m_random(std::move(random))
{
}

OnboardingFlavorStripState::~OnboardingFlavorStripState() { *m_alive = false; }

void OnboardingFlavorStripState::start()
{
    // Set even when there are no lines to rotate, so that from now on a change of role draws a new
    // line.
    m_complete = true;
    seed();
    // With fewer than two lines m_rotating stays false, so a later call with more lines can still
    // start the loop.
    if (m_lines.size() < 2 || m_rotating) {
        Q_EMIT changed();
        return;
    }
    m_rotating = true;
    m_rotationLines = int(m_lines.size());
    // A timer that re-arms itself on the clock until the strip goes.
    auto loop = [](Clock* clock, std::shared_ptr<bool> alive,
                   QPointer<OnboardingFlavorStripState> self) -> QCoro::Task<void> {
        while (*alive && self) {
            // The interval is read again on each round, so setInterval() takes effect from the
            // next wait, not the one in progress.
            co_await clock->delay(std::chrono::milliseconds(self->m_interval), self.data());
            // The object may have been destroyed during the wait, so both guards are checked again
            // before it is touched.
            if (!*alive || !self) co_return;
            self->tick();
        }
    };
    // The loop gets everything as parameters, which are copied into the coroutine's frame;
    // captures would die with the lambda object when start() returns.
    detach(loop(m_clock, m_alive, QPointer<OnboardingFlavorStripState>(this)),
           QStringLiteral("[OnboardingFlavorStrip] rotation"));
    Q_EMIT changed();
}

void OnboardingFlavorStripState::seed() { m_index = m_lines.isEmpty() ? 0 : draw(int(m_lines.size())); }

void OnboardingFlavorStripState::tick()
{
    if (!m_shown || m_rotationLines < 1) return;
    int next = draw(m_rotationLines);
    // Avoids the same line twice running: with 3 lines, index 2 and a draw of 2, (2 + 1) % 3 gives
    // 0.
    if (m_rotationLines > 1 && next == m_index) next = (next + 1) % m_rotationLines;
    m_index = next;
    Q_EMIT changed();
}

void OnboardingFlavorStripState::setRoleId(const QString& id)
{
    if (m_roleId == id) return;
    m_roleId = id;
    if (m_complete) seed();
    Q_EMIT changed();
}

void OnboardingFlavorStripState::setLines(const QStringList& lines)
{
    if (m_lines == lines) return;
    m_lines = lines;
    Q_EMIT changed();
}

void OnboardingFlavorStripState::setInterval(int ms)
{
    if (m_interval == ms || ms <= 0) return;
    m_interval = ms;
    Q_EMIT changed();
}

void OnboardingFlavorStripState::setShown(bool shown)
{
    if (m_shown == shown) return;
    m_shown = shown;
    Q_EMIT changed();
}

QString OnboardingFlavorStripState::currentLine() const
{
    if (m_lines.isEmpty()) return {};
    return m_lines.at(m_index % m_lines.size());
}
