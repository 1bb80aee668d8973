#include "features/input_streams/input_stream_row.h"

#include "models/reports/report_json_rules.h"
#include "utils/json.h"
#include "utils/json_read.h"

namespace {

using RS = InputStreamRowStatus;
const json::enums::Entry<RS::Value> kRowStatuses[] = {
    {RS::active, "ACTIVE", "active"},
    {RS::paused, "PAUSED", "paused"},
    {RS::failed, "FAILED", "failed"},
    {RS::archived, "ARCHIVED", "archived"},
};

// Text or null, trimmed; empty gives none. Another kind fails.
std::optional<QString> trimmedStreamText(const Json& obj, std::string_view key)
{
    const std::optional<QString> text = json::exact::optText(obj, key);
    if (!text) return std::nullopt;
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

MORVANE_WIRE_ENUM_IMPL(InputStreamRowStatus, kRowStatuses)

InputStreamRowStatus InputStreamRowStatus::fromWire(const std::optional<QString>& text)
{
    if (!text) return active;
    const QString upper = text->toUpper();
    if (upper == QLatin1String("PAUSED")) return paused;
    if (upper == QLatin1String("FAILED")) return failed;
    if (upper == QLatin1String("ARCHIVED")) return archived;
    return active;
}

QString InputStreamRowStatus::name() const { return QString::fromLatin1(kRowStatuses[m_value].memberName()); }

StreamBoundRule StreamBoundRule::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    StreamBoundRule rule;
    rule.id = ex::textIf(obj, "id").value_or(QString());
    rule.summary = ex::textIf(obj, "summary").value_or(QString());
    rule.scope = ex::textIf(obj, "scope").value_or(QString());
    return rule;
}

InputStreamRow InputStreamRow::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    InputStreamRow row;
    row.id = ex::optAsText(obj, "id").value_or(QString());
    const QString providerText = ex::optAsText(obj, "provider").value_or(QString());
    row.source = ex::optAsText(obj, "source").value_or(QString());
    row.name = ex::optAsText(obj, "name").value_or(QString()).trimmed();
    if (row.name.isEmpty()) row.name = row.source.isEmpty() ? providerText : providerText + QStringLiteral(": ") + row.source;
    row.displayName = trimmedStreamText(obj, "displayName");
    row.description = trimmedStreamText(obj, "description");
    row.provider = InputStreamProvider::fromWire(providerText);
    row.kind = InputStreamKind::fromWire(ex::optAsText(obj, "kind"));
    row.status = InputStreamRowStatus::fromWire(ex::optAsText(obj, "status"));
    row.cadenceMinutes = ex::optTruncatedInt(obj, "cadenceMinutes");
    if (const Json* config = ex::objectIf(obj, "config")) {
        if (const std::optional<QString> mode = ex::textIf(*config, "webhookMode")) row.webhookMode = InputStreamWebhookMode::fromWire(mode);
        const Json* window = ex::at(*config, "aggregationWindowMinutes");
        if (window && window->is_number()) {
            // A window beyond whole minutes' range is no window.
            try {
                row.aggregationWindowMinutes = ex::optTruncatedInt(*config, "aggregationWindowMinutes");
            } catch (const json::TypeError&) {
            }
        }
    }
    row.subjectId = ex::optText(obj, "subjectId");
    if (const Json* subject = ex::objectIf(obj, "subject")) row.subjectName = trimmedStreamText(*subject, "name");
    if (const Json* tags = ex::optList(obj, "tags")) {
        for (const Json& tag : *tags) row.tags.append(json::toText(tag));
    }
    row.lastError = ex::optText(obj, "lastError");
    const Json* tracking = ex::at(obj, "trackingBehavior");
    row.trackingBehavior = tracking && tracking->is_boolean() && tracking->get<bool>();
    row.boundDecisions = ex::recordList<StreamBoundRule>(obj, "boundDecisions", &StreamBoundRule::fromJson);
    row.schemaTag = ex::optText(obj, "schemaTag");
    row.failureCount = ex::optTruncatedInt(obj, "failureCount");
    row.createdAt = report_json::parseDate(obj, "createdAt");
    row.updatedAt = report_json::parseDate(obj, "updatedAt");
    return row;
}
