/*
 * Converts goals between their JSON form and the Goal record, and words their status, horizon and
 * target for display. Reading is strict on the kind of most values but forgiving on enumeration
 * words, which fall back to a default, so writing a goal back can change a word that was not
 * recognised. Optional fields stay unset when missing, and toJson leaves their keys out again. The
 * label methods only read the record, while goalStatusBesideHorizon works on a raw status word
 * without a Goal.
 */
#include "models/goal.h"

#include "utils/json_read.h"

#include <cmath>

namespace {

namespace ex = json::exact;

using GS = GoalStatus;
// fromWire searches these rows, so a new status needs a row here, or its word reads as pending,
// and also a label in GoalStatus::label.
const json::enums::Entry<GS::Value> kGoalStatuses[] = {
    {GS::pending, "pending"},   {GS::active, "active"},     {GS::offPace, "off_pace", "offPace"},
    {GS::onPace, "on_pace", "onPace"}, {GS::achieved, "achieved"}, {GS::abandoned, "abandoned"},
};

// Accepts a value of any kind, so an id sent as a number does not fail the goal; a key that is not
// found gives an empty text.
QString anyText(const Json& obj, std::string_view key)
{
    const Json* value = ex::at(obj, key);
    return value ? json::toText(*value) : QString();
}

// Stands in for a missing authoredAt or updatedAt. Both use the same now, so a goal lacking both
// gets equal times.
GoalTime localTime(const QDateTime& now)
{
    return GoalTime{now.toLocalTime(), 0};
}

// An unset time leaves the key out instead of writing null.
void putTime(Json& out, const char* key, const std::optional<GoalTime>& time)
{
    if (time) json::put(out, key, time->wire());
}

// Tests for presence, not for zero: a value of 0 is written.
void putNumber(Json& out, const char* key, const std::optional<double>& value)
{
    if (value) out[key] = *value;
}

// The date must be valid, because the month number minus one is the index: March is 3 and picks
// entry 2, "Mar". The names are fixed and do not follow the system language.
QString dayText(const QDate& date)
{
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QString::number(date.day()) + QLatin1Char(' ') + QLatin1String(months[date.month() - 1]) + QLatin1Char(' ')
        + QString::number(date.year());
}

} // namespace

MORVANE_WIRE_ENUM_IMPL(GoalStatus, kGoalStatuses)

GoalStatus GoalStatus::fromWire(const std::optional<QString>& text)
{
    if (!text) return pending;
    // "Off-Pace" becomes "off_pace" here and then matches its row. The work is done on a copy, so
    // the caller's text is untouched.
    const QString key = text->toLower().replace(QLatin1Char('-'), QLatin1Char('_'));
    return json::enums::find(std::optional<QString>(key), kGoalStatuses).value_or(pending);
}

QString GoalStatus::label() const
{
    // Indexed by the enumeration value, so the labels must keep the declaration order.
    static const char* labels[] = {"Pending", "Active", "Off pace", "On pace", "Achieved", "Abandoned"};
    return QLatin1String(labels[value()]);
}

Goal Goal::fromJson(const Json& json, const QDateTime& now)
{
    Goal g;
    g.id = anyText(json, "id");
    g.userId = anyText(json, "userId");
    g.anchorSubjectId = anyText(json, "anchorSubjectId");
    g.anchorSubjectName = ex::optText(json, "anchorSubjectName");
    if (const Json* touches = ex::optList(json, "touches")) {
        // The key must hold a list, but its items may be of any kind; order and duplicates are
        // kept.
        for (const Json& item : *touches) g.touches.append(json::toText(item));
    }
    g.parentGoalId = ex::optText(json, "parentGoalId");
    g.name = ex::text(json, "name");
    g.metricName = ex::text(json, "metricName");
    g.metricUnit = ex::optText(json, "metricUnit");
    g.metricDirection = GoalMetricDirection::fromWire(ex::optText(json, "metricDirection"));
    g.targetKind = GoalTargetKind::fromWire(ex::optText(json, "targetKind"));
    g.targetValue = ex::optNumber(json, "targetValue");
    g.targetDescription = ex::optText(json, "targetDescription");
    g.horizonKind = GoalHorizonKind::fromWire(ex::optText(json, "horizonKind"));
    g.horizonStart = GoalTime::read(json, "horizonStart");
    g.horizonEnd = GoalTime::read(json, "horizonEnd");
    g.derivationRaw = ex::optText(json, "derivationRaw");
    g.status = GoalStatus::fromWire(ex::optText(json, "status"));
    g.currentValue = ex::optNumber(json, "currentValue");
    g.projectedAttainment = ex::optNumber(json, "projectedAttainment");
    g.lastAttainmentAt = GoalTime::read(json, "lastAttainmentAt");
    g.lastTransitionAt = GoalTime::read(json, "lastTransitionAt");
    g.authoredAt = GoalTime::read(json, "authoredAt").value_or(localTime(now));
    g.updatedAt = GoalTime::read(json, "updatedAt").value_or(localTime(now));
    g.deletedAt = GoalTime::read(json, "deletedAt");
    return g;
}

Json Goal::toJson() const
{
    Json out = Json::object();
    json::put(out, "id", id);
    json::put(out, "userId", userId);
    json::put(out, "anchorSubjectId", anchorSubjectId);
    json::putIf(out, "anchorSubjectName", anchorSubjectName);
    // Written even when the list is empty, unlike the optional keys around it.
    out["touches"] = json::fromStringList(touches);
    json::putIf(out, "parentGoalId", parentGoalId);
    json::put(out, "name", name);
    json::put(out, "metricName", metricName);
    json::putIf(out, "metricUnit", metricUnit);
    json::put(out, "metricDirection", metricDirection.wire());
    json::put(out, "targetKind", targetKind.wire());
    putNumber(out, "targetValue", targetValue);
    json::putIf(out, "targetDescription", targetDescription);
    json::put(out, "horizonKind", horizonKind.wire());
    putTime(out, "horizonStart", horizonStart);
    putTime(out, "horizonEnd", horizonEnd);
    json::putIf(out, "derivationRaw", derivationRaw);
    json::put(out, "status", status.wire());
    putNumber(out, "currentValue", currentValue);
    putNumber(out, "projectedAttainment", projectedAttainment);
    putTime(out, "lastAttainmentAt", lastAttainmentAt);
    putTime(out, "lastTransitionAt", lastTransitionAt);
    json::put(out, "authoredAt", authoredAt.wire());
    json::put(out, "updatedAt", updatedAt.wire());
    putTime(out, "deletedAt", deletedAt);
    return out;
}

QString Goal::horizonLabel() const
{
    switch (horizonKind.value()) {
    case GoalHorizonKind::lifespanOfAnchor: return QStringLiteral("Lifespan of anchor");
    case GoalHorizonKind::ongoing: return QStringLiteral("Ongoing");
    // A window leaves the switch, because its text depends on the dates; with only one of them set
    // the label is plain "Window".
    case GoalHorizonKind::window: break;
    }
    if (!horizonStart || !horizonEnd) return QStringLiteral("Window");
    return dayText(horizonStart->at.date()) + QStringLiteral(" → ") + dayText(horizonEnd->at.date());
}

QString Goal::targetLabel() const
{
    // A qualitative goal ignores targetValue, and a description of only spaces counts as missing
    // and shows the dash.
    if (targetKind == GoalTargetKind::qualitative) {
        const QString description = targetDescription.value_or(QString()).trimmed();
        return QStringLiteral("target outcome: ") + (description.isEmpty() ? QStringLiteral("—") : description);
    }
    if (!targetValue) return QStringLiteral("—");
    const double v = *targetValue;
    // Whole numbers get no decimals and others get two: 168 gives "168", 2.5 gives "2.50".
    const bool whole = std::trunc(v) == v;
    QString out = QStringLiteral("target ") + QString::number(v, 'f', whole ? 0 : 2);
    const QString unit = metricUnit.value_or(QString()).trimmed();
    // The unit was trimmed first, so a blank one adds no trailing space.
    if (!unit.isEmpty()) out += QLatin1Char(' ') + unit;
    return out;
}

QString goalStatusBesideHorizon(const QString& status, std::optional<qint64> daysToHorizon)
{
    // Day 0, the horizon itself, does not count as passed; the change starts at -1.
    if (!daysToHorizon || *daysToHorizon >= 0) return status;
    // Trimmed for the comparison only; a status that is kept is returned with its spaces and case.
    const QString word = status.trimmed().toLower();
    if (word == QLatin1String("on_pace") || word == QLatin1String("active") || word == QLatin1String("pending"))
        return QStringLiteral("off_pace");
    return status;
}
