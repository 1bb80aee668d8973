#pragma once

#include "models/home_widget.h"
#include "features/dashboard/data/widget_permission_filter.h"
#include "features/home/dashboard/home_context_bridge.h"

#include <QList>
#include <QString>

#include <optional>

class DashboardConfigViewModel;
class WidgetOrchestrator;

// The card's shape id: its metadata's "shapeId" when that is non-empty text, else what the
// orchestrator knows for the card's id (none before the module set-up has run: no shape).
std::optional<QString> shapeIdForHomeWidget(const HomeWidget& widget, const WidgetOrchestrator* orchestrator);

// The cards in the user's arrangement: hidden shapes dropped, arranged shapes by their order,
// the rest after them in their given order. Before the arrangement is loaded: analytics first,
// then conversations, then the rest.
QList<HomeWidget> orderHomeWidgetsForRender(const QList<HomeWidget>& widgets, const DashboardConfigViewModel& config,
                                            const WidgetOrchestrator* orchestrator);
QList<HomeWidget> pinAnalyticsFirst(const QList<HomeWidget>& widgets);

// The home pages' bridge as the permission filter reads it.
class HomeBridgePermissions final : public WidgetPermissionSource {
public:
    explicit HomeBridgePermissions(const HomeContextBridge& bridge)
        : m_bridge(bridge)
    {
    }
    bool hasOwnWorkspace() const override { return m_bridge.hasOwnWorkspace; }
    bool hasActiveTeam() const override { return m_bridge.currentTeam.has_value(); }
    bool hasPermission(const QString& key) const override { return m_bridge.hasPermission(key); }

private:
    const HomeContextBridge& m_bridge;
};
