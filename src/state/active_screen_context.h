#pragma once

// Holds the snapshot builder of the page that is shown, for the hand-off of a question to a
// new conversation. One per application, provided to every page.

#include "models/screen_snapshot.h"
#include "state/safe_notifier.h"
#include "state/screen_context_registry.h"
#include "utils/frame_scheduler.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

using ScreenSnapshotBuilderFn = std::function<std::optional<ScreenSnapshot>()>;
// A published builder; its identity (the pointer) tells a republication from a new builder.
using ScreenSnapshotBuilder = std::shared_ptr<const ScreenSnapshotBuilderFn>;

class Clock;

inline ScreenSnapshotBuilder makeScreenSnapshotBuilder(ScreenSnapshotBuilderFn fn)
{
    return std::make_shared<const ScreenSnapshotBuilderFn>(std::move(fn));
}

class ActiveScreenContext : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasBuilder READ hasBuilder NOTIFY changed)
    Q_PROPERTY(QString route READ routeText NOTIFY changed)
public:
    // Changes are announced after the frame of the scheduler the source gives at that moment
    // (its root's), or of the one scheduler given. The snapshots of its pages are captured at
    // the clock's time (its root's, which outlives it).
    ActiveScreenContext(FrameSchedulerSource frames, const Clock& clock, QObject* parent = nullptr);
    ActiveScreenContext(std::shared_ptr<FrameScheduler> scheduler, const Clock& clock, QObject* parent = nullptr);
    ~ActiveScreenContext() override;

    // Publishes a builder for a route, or clears it (nullptr). Republishing the very same
    // builder for the same route changes nothing.
    void setBuilder(ScreenSnapshotBuilder builder, std::optional<QString> route = std::nullopt);
    // Clears the builder only while it is this one: a page that goes away after the next page
    // published its own leaves the next page's in place. Returns whether it cleared.
    bool clearBuilderIf(const ScreenSnapshotBuilder& builder);
    // The shown page's snapshot for that path; null when no builder is set, when the builder
    // was published for another path, or when the builder has nothing to describe. A builder
    // that throws passes its error on.
    std::optional<ScreenSnapshot> snapshotForRoute(const QString& path) const;

    bool hasBuilder() const { return m_builder != nullptr; }
    ScreenSnapshotBuilder builder() const { return m_builder; }
    std::optional<QString> route() const { return m_route; }
    QString routeText() const { return m_route.value_or(QString()); }
    // Now on its clock: when a snapshot of one of its pages is captured.
    QDateTime now() const;
    // The dashboard tiles shown in this root (source "dashboard"): what a question asked on a
    // dashboard-like route carries in place of a page's snapshot.
    ScreenContextRegistry& dashboardTiles() { return m_dashboardTiles; }
    const ScreenContextRegistry& dashboardTiles() const { return m_dashboardTiles; }
    // The scheduler its changes wait on now; none once its root is gone.
    std::shared_ptr<FrameScheduler> frames() const { return m_frames ? m_frames() : nullptr; }

    void dispose();
    bool isDisposed() const { return m_notifier.isDisposed(); }

Q_SIGNALS:
    void changed();

private:
    ScreenSnapshotBuilder m_builder;
    std::optional<QString> m_route;
    FrameSchedulerSource m_frames;
    const Clock& m_clock;
    SafeNotifier m_notifier;
    ScreenContextRegistry m_dashboardTiles{QStringLiteral("dashboard")};
};
