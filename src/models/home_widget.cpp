/*
 * Gives the card enums their text names and writes a card as a JSON map. The same names feed both
 * describe and toJson, so renaming one changes the written card too. toJson copies the metadata
 * into its result, which leaves the map shared between card copies untouched.
 */
#include "models/home_widget.h"

#include "utils/json.h"

QString widgetTypeName(WidgetType type)
{
    return type == WidgetType::alert ? QStringLiteral("alert") : QStringLiteral("info");
}

QString widgetPriorityName(WidgetPriority priority)
{
    switch (priority) {
    case WidgetPriority::high: return QStringLiteral("high");
    case WidgetPriority::medium: return QStringLiteral("medium");
    case WidgetPriority::low: return QStringLiteral("low");
    }
    // Reached only by a value outside the three enumerators, such as a cast integer.
    return QStringLiteral("medium");
}

QString describe(WidgetType type) { return QStringLiteral("WidgetType.") + widgetTypeName(type); }
QString describe(WidgetPriority priority) { return QStringLiteral("WidgetPriority.") + widgetPriorityName(priority); }

bool HomeWidget::supportsResync() const
{
    if (!metadata || !metadata->is_object()) return false;
    const auto it = metadata->find("supportsResync");
    // The kind is checked before get, which throws on a non-boolean; the text "true" or the number
    // 1 therefore gives false.
    return it != metadata->end() && it->is_boolean() && it->get<bool>();
}

Json HomeWidget::toJson() const
{
    Json out = Json::object();
    out["id"] = id.toStdString();
    out["type"] = widgetTypeName(type).toStdString();
    out["priority"] = widgetPriorityName(priority).toStdString();
    out["title"] = title.toStdString();
    out["subtitle"] = json::textOrNull(subtitle);
    out["description"] = json::textOrNull(description);
    out["icon"] = static_cast<quint32>(icon);
    out["color"] = color;
    out["actionLabel"] = json::textOrNull(actionLabel);
    out["actionRoute"] = json::textOrNull(actionRoute);
    out["action"] = nullptr;
    out["isDismissible"] = isDismissible;
    // The text carries no zone offset, so a reader has to take it as local time.
    out["createdAt"] = createdAt.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
    out["dismissedAt"] = nullptr;
    out["metadata"] = metadata ? *metadata : Json(nullptr);
    out["isFresh"] = isFresh;
    return out;
}
