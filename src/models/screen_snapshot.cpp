#include "models/screen_snapshot.h"

#include "models/record_json.h"
#include "utils/clock.h"

namespace screen_intent {

QString toWire(ScreenIntent intent)
{
    return intent == ScreenIntent::addGoal ? QStringLiteral("add_goal") : QStringLiteral("edit_goal_restructure");
}

std::optional<ScreenIntent> fromWire(const QString& text)
{
    if (text == QLatin1String("add_goal")) return ScreenIntent::addGoal;
    if (text == QLatin1String("edit_goal_restructure")) return ScreenIntent::editGoalRestructure;
    return std::nullopt;
}

} // namespace screen_intent

ScreenSnapshotModule ScreenSnapshotModule::fromJson(const Json& obj)
{
    ScreenSnapshotModule m;
    m.moduleId = recjson::text(obj, "moduleId", QString());
    m.title = recjson::text(obj, "title", QString());
    m.itemCount = json::exact::optTruncated(obj, "itemCount").value_or(0);
    m.summary = recjson::text(obj, "summary");
    const Json* envelope = recjson::at(obj, "envelope");
    m.envelope = envelope && envelope->is_object() ? *envelope : Json::object();
    return m;
}

Json ScreenSnapshotModule::toJson() const
{
    Json out = Json::object();
    out["moduleId"] = json::toStd(moduleId);
    out["title"] = json::toStd(title);
    out["itemCount"] = itemCount;
    json::putIf(out, "summary", summary);
    out["envelope"] = envelope.is_object() ? envelope : Json::object();
    return out;
}

ScreenSnapshot ScreenSnapshot::fromJson(const Json& obj)
{
    ScreenSnapshot s;
    s.source = recjson::text(obj, "source", QStringLiteral("dashboard"));
    s.capturedAt = recjson::text(obj, "capturedAt", QString());
    for (const Json& item : recjson::mapItems(recjson::at(obj, "modules"))) s.modules.append(ScreenSnapshotModule::fromJson(item));
    if (const auto intent = recjson::text(obj, "intent")) s.intent = screen_intent::fromWire(*intent);
    s.targetEntityId = recjson::text(obj, "targetEntityId");
    return s;
}

Json ScreenSnapshot::toJson() const
{
    Json out = Json::object();
    out["source"] = json::toStd(source);
    out["capturedAt"] = json::toStd(capturedAt);
    Json list = Json::array();
    for (const ScreenSnapshotModule& m : modules) list.push_back(m.toJson());
    out["modules"] = std::move(list);
    if (intent) out["intent"] = json::toStd(screen_intent::toWire(*intent));
    json::putIf(out, "targetEntityId", targetEntityId);
    return out;
}

QString ScreenSnapshot::nowUtcIso() { return Clock::instance().now().toUTC().toString(Qt::ISODateWithMs); }
