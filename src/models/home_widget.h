#pragma once

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

enum class WidgetType { info, alert };
enum class WidgetPriority { high, medium, low };

QString widgetTypeName(WidgetType type);             // "info"
QString widgetPriorityName(WidgetPriority priority); // "high"
QString describe(WidgetType type);                   // "WidgetType.info"
QString describe(WidgetPriority priority);           // "WidgetPriority.high"

// One dashboard card. Cards are never stored: a provider makes them afresh from its module's
// data on every collection, and the orchestrator copies each once to set isFresh. The metadata
// is shared between such copies and never changed after the card was made.
struct HomeWidget {
    QString id; // begins with the module id of the provider that made it
    WidgetType type = WidgetType::info;
    WidgetPriority priority = WidgetPriority::medium;
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> description;
    char32_t icon = 0; // code point in the icon font
    std::optional<QString> iconAsset;
    quint32 color = 0; // ARGB
    std::optional<QString> actionLabel;
    std::optional<QString> actionRoute;
    bool isDismissible = true;
    QDateTime createdAt; // local time
    std::shared_ptr<const Json> metadata;
    bool isFresh = true;

    // True only when the metadata's "supportsResync" is the boolean true.
    bool supportsResync() const;

    // Keys in a fixed order; iconAsset is not written, "action" and "dismissedAt" are null.
    Json toJson() const;

    HomeWidget withFresh(bool fresh) const
    {
        HomeWidget copy = *this;
        copy.isFresh = fresh;
        return copy;
    }
};
