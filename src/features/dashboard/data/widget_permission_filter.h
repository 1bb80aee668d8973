#pragma once

#include "models/home_widget.h"

#include <QList>
#include <QString>

#include <optional>

// What the filter needs to know of the signed-in member; the home pages' bridge answers it.
class WidgetPermissionSource {
public:
    virtual ~WidgetPermissionSource() = default;
    virtual bool hasOwnWorkspace() const = 0;
    virtual bool hasActiveTeam() const = 0;
    virtual bool hasPermission(const QString& key) const = 0;
};

// Drops the cards the current member may not see.
class WidgetPermissionFilter {
public:
    // Without a source, or for a user in their own workspace with no team active, the list
    // itself comes back. While a team is active its permissions decide every card that needs
    // one, also for a user who has a workspace of their own.
    static QList<HomeWidget> filter(const QList<HomeWidget>& widgets, const WidgetPermissionSource* source);
    // The permission a card needs, from the first word of its id (case-insensitive).
    static std::optional<QString> getRequiredPermission(const QString& widgetId);
};
