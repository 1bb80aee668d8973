#include "models/screen_snapshot.h"

#include "utils/json_enum.h"
#include "utils/json_read.h"

using namespace json::exact;

namespace screen_intent {

namespace {
const json::enums::Entry<ScreenIntent> kIntents[] = {
    {ScreenIntent::addGoal, "add_goal"},
    {ScreenIntent::editGoalRestructure, "edit_goal_restructure"},
};
} // namespace

QString toWire(ScreenIntent intent) { return json::enums::wireOf(intent, kIntents); }

std::optional<ScreenIntent> fromWire(const QString& text) { return json::enums::find(text, kIntents); }

} // namespace screen_intent

ScreenSnapshotModule ScreenSnapshotModule::fromJson(const Json& obj)
{
    ScreenSnapshotModule m;
    m.moduleId = text(obj, "moduleId");
    m.title = text(obj, "title");
    m.itemCount = optTruncated(obj, "itemCount").value_or(0);
    m.summary = optText(obj, "summary");
    const Json* envelope = at(obj, "envelope");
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
    s.source = text(obj, "source", QStringLiteral("dashboard"));
    s.capturedAt = text(obj, "capturedAt");
    for (const Json& item : mapItems(at(obj, "modules"))) s.modules.append(ScreenSnapshotModule::fromJson(item));
    if (const auto intent = optText(obj, "intent")) s.intent = screen_intent::fromWire(*intent);
    s.targetEntityId = optText(obj, "targetEntityId");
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

QString ScreenSnapshot::utcIso(const QDateTime& at) { return at.toUTC().toString(Qt::ISODateWithMs); }
