/*
 * Puts the home cards in display order. orderHomeWidgetsForRender() resolves each card's shape id,
 * drops hidden shapes and sorts by the user's order; until the configuration is loaded it hands
 * over to pinAnalyticsFirst(), which needs no shapes.
 */
#include "features/home/dashboard/dashboard_config_ordering.h"

#include "features/dashboard/data/widget_orchestrator.h"
#include "utils/json.h"
#include "features/dashboard/data/dashboard_config_view_model.h"

#include <QHash>
#include <QSet>

#include <algorithm>

// Follows the same steps as dashboardShapeId(), so a card is ordered and registered under the same
// id; a change to one belongs in both.
std::optional<QString> shapeIdForHomeWidget(const HomeWidget& widget, const WidgetOrchestrator* orchestrator)
{
    if (widget.metadata && widget.metadata->is_object()) {
        const auto it = widget.metadata->find("shapeId");
        if (it != widget.metadata->end() && it->is_string() && !it->get<std::string>().empty())
            return QString::fromStdString(it->get<std::string>());
    }
    if (!orchestrator) return std::nullopt;
    return orchestrator->getShapeIdForModule(widget.id);
}

QList<HomeWidget> pinAnalyticsFirst(const QList<HomeWidget>& widgets)
{
    std::optional<HomeWidget> analytics;
    std::optional<HomeWidget> conversations;
    QList<HomeWidget> rest;
    for (const HomeWidget& widget : widgets) {
        // Only the first match of each prefix is pinned. The ids x, conversations1, analytics1,
        // analytics2 come out as analytics1, conversations1, x, analytics2.
        if (!analytics && widget.id.startsWith(QLatin1String("analytics"))) {
            analytics = widget;
        } else if (!conversations && widget.id.startsWith(QLatin1String("conversations"))) {
            conversations = widget;
        } else {
            rest.append(widget);
        }
    }
    QList<HomeWidget> out;
    if (analytics) out.append(*analytics);
    if (conversations) out.append(*conversations);
    out.append(rest);
    return out;
}

QList<HomeWidget> orderHomeWidgetsForRender(const QList<HomeWidget>& widgets, const DashboardConfigViewModel& config,
                                            const WidgetOrchestrator* orchestrator)
{
    if (!config.isLoaded()) return pinAnalyticsFirst(widgets);
    QHash<QString, int> orders;
    for (const auto& c : config.visibleCustomizations()) orders.insert(c.shapeId, c.order);
    QSet<QString> hidden;
    for (const auto& c : config.customizations()) {
        if (c.hidden) hidden.insert(c.shapeId);
    }
    constexpr int unarranged = 999999;
    QList<QPair<int, HomeWidget>> kept;
    for (const HomeWidget& widget : widgets) {
        const std::optional<QString> shape = shapeIdForHomeWidget(widget, orchestrator);
        // A card without a shape id cannot be hidden.
        if (shape && hidden.contains(*shape)) continue;
        kept.append({shape ? orders.value(*shape, unarranged) : unarranged, widget});
    }
    // Stability keeps cards with equal keys in their given order. With orders s1 = 2 and s2 = 0,
    // the cards u (no shape), s1, s2 get the keys 999999, 2, 0 and come out as s2, s1, u.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<HomeWidget> out;
    for (const auto& [key, widget] : kept) out.append(widget);
    return out;
}
