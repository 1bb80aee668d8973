#include "features/connections/connection_stream_settings.h"

#include "utils/json.h"
#include "utils/json_read.h"

namespace {
namespace ex = json::exact;

int streamWholeNumber(const Json& obj, std::string_view key, int fallback)
{
    return ex::optTruncatedInt(obj, key).value_or(fallback);
}
} // namespace

BoundDecisionSummary BoundDecisionSummary::fromJson(const Json& obj)
{
    BoundDecisionSummary d;
    d.id = ex::text(obj, "id");
    d.summary = ex::text(obj, "summary");
    d.scope = ex::text(obj, "scope");
    return d;
}

ConnectionStreamSettings ConnectionStreamSettings::fromJson(const Json& obj)
{
    if (!obj.is_object()) ex::fail("settings", "a map", obj);
    ConnectionStreamSettings s;
    s.id = ex::optText(obj, "id");
    s.kind = ex::text(obj, "kind", s.kind);
    s.provider = ex::text(obj, "provider");
    s.source = ex::text(obj, "source");
    s.schemaTag = ex::text(obj, "schemaTag");
    s.webhookMode = ex::text(obj, "webhookMode", s.webhookMode);
    s.aggregationWindowMinutes = streamWholeNumber(obj, "aggregationWindowMinutes", s.aggregationWindowMinutes);
    s.cadenceMinutes = streamWholeNumber(obj, "cadenceMinutes", s.cadenceMinutes);
    s.status = ex::text(obj, "status", s.status);
    if (const Json* surfaces = ex::listIf(obj, "watchedSurfaces")) {
        for (const Json& item : *surfaces)
            if (item.is_string()) s.watchedSurfaces << QString::fromStdString(item.get<std::string>());
    }
    s.messagingBehavior = ex::boolIf(obj, "messagingBehavior").value_or(false);
    if (const Json* rules = ex::listIf(obj, "boundDecisions")) {
        for (const Json& item : *rules)
            if (item.is_object()) s.boundDecisions << BoundDecisionSummary::fromJson(item);
    }
    return s;
}

ConnectionStreamSettings ConnectionStreamSettings::copyWith(std::optional<QString> mode, std::optional<int> window,
                                                            std::optional<int> cadence,
                                                            std::optional<QStringList> surfaces) const
{
    ConnectionStreamSettings copy = *this;
    if (mode) copy.webhookMode = *mode;
    if (window) copy.aggregationWindowMinutes = *window;
    if (cadence) copy.cadenceMinutes = *cadence;
    if (surfaces) copy.watchedSurfaces = *surfaces;
    return copy;
}

CadenceAdjustment CadenceAdjustment::fromJson(const Json& obj)
{
    CadenceAdjustment a;
    a.requested = ex::optTruncatedInt(obj, "requested");
    a.applied = ex::optTruncatedInt(obj, "applied");
    a.reason = ex::optText(obj, "reason");
    a.message = ex::text(obj, "message");
    return a;
}

AttachedWidget AttachedWidget::fromJson(const Json& obj)
{
    AttachedWidget w;
    w.subjectId = ex::optText(obj, "subjectId");
    w.subjectName = ex::optText(obj, "subjectName");
    w.subjectCreated = ex::optBool(obj, "subjectCreated");
    w.widgetInstanceId = ex::optText(obj, "widgetInstanceId");
    w.outcome = ex::text(obj, "outcome", w.outcome);
    return w;
}

ConnectionHealthIssue ConnectionHealthIssue::fromJson(const Json& obj)
{
    ConnectionHealthIssue i;
    i.connectionId = ex::text(obj, "connectionId");
    i.provider = ex::text(obj, "provider");
    i.productKey = ex::optText(obj, "productKey");
    i.needsReconnect = ex::textIf(obj, "action") == std::optional<QString>(QStringLiteral("reconnect"));
    return i;
}
