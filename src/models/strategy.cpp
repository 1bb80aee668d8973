#include "models/strategy.h"

#include "utils/json.h"
#include "utils/json_read.h"

#include <cmath>
#include <limits>

namespace {

namespace ex = json::exact;

using SS = StrategyStatus;
const json::enums::Entry<SS::Value> kStrategyStatuses[] = {
    {SS::pending, "PENDING", "pending"},     {SS::active, "ACTIVE", "active"},
    {SS::paused, "PAUSED", "paused"},        {SS::achieved, "ACHIEVED", "achieved"},
    {SS::abandoned, "ABANDONED", "abandoned"}, {SS::superseded, "SUPERSEDED", "superseded"},
};
using RV = StrategyReviewVerdict;
const json::enums::Entry<RV::Value> kReviewVerdicts[] = {
    {RV::onTrack, "ON_TRACK", "onTrack"},
    {RV::offPace, "OFF_PACE", "offPace"},
    {RV::failing, "FAILING", "failing"},
    {RV::achieved, "ACHIEVED", "achieved"},
};

QString anyText(const Json& obj, std::string_view key)
{
    const Json* value = ex::at(obj, key);
    return value ? json::toText(*value) : QString();
}

std::optional<QString> upper(const std::optional<QString>& text)
{
    if (!text) return std::nullopt;
    return text->toUpper();
}

// Each entry's text form (null as empty), empty texts dropped; not a list gives none.
QStringList idList(const Json& obj, std::string_view key)
{
    QStringList out;
    const Json* list = ex::listIf(obj, key);
    if (!list) return out;
    for (const Json& item : *list) {
        const QString text = item.is_null() ? QString() : json::toText(item);
        if (!text.isEmpty()) out.append(text);
    }
    return out;
}

// An integer as it is, another number cut toward zero, anything else parsed from its text form.
std::optional<qint64> minutes(const Json& obj, std::string_view key)
{
    const Json* value = ex::at(obj, key);
    if (!value) return std::nullopt;
    if (value->is_number_integer()) return value->get<qint64>();
    if (value->is_number()) {
        const double v = std::trunc(value->get<double>());
        if (!std::isfinite(v) || std::fabs(v) > 9.0e18) return std::nullopt;
        return static_cast<qint64>(v);
    }
    bool ok = false;
    const qint64 parsed = json::toText(*value).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

std::optional<QDateTime> date(const Json& obj, std::string_view key)
{
    const Json* value = ex::at(obj, key);
    if (!value) return std::nullopt;
    const QString text = json::toText(*value);
    if (text.isEmpty()) return std::nullopt;
    return json::parseIsoTime(text);
}

std::optional<QList<StrategyReference>> references(const Json* hydrated, std::string_view key)
{
    if (!hydrated) return std::nullopt;
    const Json* list = ex::listIf(*hydrated, key);
    if (!list) return std::nullopt;
    QList<StrategyReference> out;
    for (const Json& item : *list) {
        if (item.is_object()) out.append(StrategyReference::fromJson(item));
    }
    return out;
}

} // namespace

MORVANE_WIRE_ENUM_IMPL(StrategyStatus, kStrategyStatuses)
MORVANE_WIRE_ENUM_IMPL(StrategyReviewVerdict, kReviewVerdicts)

StrategyStatus StrategyStatus::fromWire(const std::optional<QString>& text)
{
    return json::enums::find(upper(text), kStrategyStatuses).value_or(pending);
}

QString StrategyStatus::label() const
{
    static const char* labels[] = {"Draft", "Running", "Paused", "Reached the goal", "Stopped", "Replaced"};
    return QLatin1String(labels[value()]);
}

QString StrategyStatus::toneName() const
{
    static const char* tones[] = {"info", "success", "warning", "success", "critical", "neutral"};
    return QLatin1String(tones[value()]);
}

std::optional<StrategyReviewVerdict> StrategyReviewVerdict::fromWire(const std::optional<QString>& text)
{
    if (const std::optional<Value> v = json::enums::find(upper(text), kReviewVerdicts)) return StrategyReviewVerdict(*v);
    return std::nullopt;
}

StrategyReference StrategyReference::fromJson(const Json& json)
{
    return StrategyReference{anyText(json, "id"), anyText(json, "name")};
}

Strategy Strategy::fromJson(const Json& json)
{
    Strategy s;
    s.id = anyText(json, "id");
    s.name = anyText(json, "name");
    s.narrative = anyText(json, "narrative");
    s.status = StrategyStatus::fromWire(ex::textIf(json, "status"));
    if (const Json* parent = ex::at(json, "parentStrategyId")) s.parentStrategyId = json::toText(*parent);
    s.goalIds = idList(json, "goalIds");
    s.subjectIds = idList(json, "subjectIds");
    s.playbookIds = idList(json, "playbookIds");
    s.expectedTimeToFirstSignalMin = minutes(json, "expectedTimeToFirstSignalMin");
    s.expectedTimeToOutcomeMin = minutes(json, "expectedTimeToOutcomeMin");
    if (const Json* cron = ex::at(json, "reviewCronSchedule")) s.reviewCronSchedule = json::toText(*cron);
    s.proposedAt = date(json, "proposedAt");
    s.activatedAt = date(json, "activatedAt");
    s.lastReviewedAt = date(json, "lastReviewedAt");
    s.lastReviewVerdict = StrategyReviewVerdict::fromWire(ex::textIf(json, "lastReviewVerdict"));
    const Json* hydrated = ex::objectIf(json, "hydrated");
    s.goalRefs = references(hydrated, "goals");
    s.subjectRefs = references(hydrated, "subjects");
    s.playbookRefs = references(hydrated, "playbooks");
    return s;
}

ProposedSubject ProposedSubject::fromJson(const Json& json)
{
    return ProposedSubject{anyText(json, "name"), anyText(json, "kind"), anyText(json, "reason")};
}

CompetitionWarning CompetitionWarning::fromJson(const Json& json)
{
    return CompetitionWarning{anyText(json, "strategyId"), anyText(json, "reason")};
}
