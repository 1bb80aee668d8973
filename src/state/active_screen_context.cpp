/*
 * Keeps one published builder with its optional route, and runs it on request for a matching path.
 * Changes go through the notifier, which emits changed later, so readers of the getters may see
 * the new state before the signal.
 */
#include "state/active_screen_context.h"

#include "utils/clock.h"

ActiveScreenContext::ActiveScreenContext(FrameSchedulerSource frames, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_frames(std::move(frames))
    , m_clock(clock)
    , m_notifier(m_frames, [this] { Q_EMIT changed(); })
{
}

ActiveScreenContext::ActiveScreenContext(std::shared_ptr<FrameScheduler> scheduler, const Clock& clock, QObject* parent)
    : ActiveScreenContext(FrameSchedulerSource([scheduler] { return scheduler; }), clock, parent)
{
}

QDateTime ActiveScreenContext::now() const { return m_clock.now(); }

ActiveScreenContext::~ActiveScreenContext() { dispose(); }

void ActiveScreenContext::setBuilder(ScreenSnapshotBuilder builder, std::optional<QString> route)
{
    // Builders compare by pointer: two made from the same function count as different and notify.
    if (builder == m_builder && route == m_route) return;
    // The builder is tested before it is moved away below; clearing drops any route passed along.
    m_route = builder ? std::move(route) : std::nullopt;
    m_builder = std::move(builder);
    m_notifier.notify();
}

bool ActiveScreenContext::clearBuilderIf(const ScreenSnapshotBuilder& builder)
{
    if (!builder || builder != m_builder) return false;
    setBuilder(nullptr);
    return true;
}

std::optional<ScreenSnapshot> ActiveScreenContext::snapshotForRoute(const QString& path) const
{
    if (!m_builder) return std::nullopt;
    // A builder published without a route answers for every path.
    if (m_route && *m_route != path) return std::nullopt;
    const ScreenSnapshotBuilder builder = m_builder; // the builder may republish while it runs
    return (*builder)();
}

void ActiveScreenContext::dispose() { m_notifier.dispose(); }
