/*
 * Turns a drafted goal from its JSON payload into typed fields and back, and gives the words shown
 * for its direction, target kind and horizon. GoalProposal::fromJson reads the outer payload and
 * hands its "proposal" map to GoalSpec::fromJson, which passes enum texts through goalWireKey to
 * the fromWire lookups and dates through GoalTime::read. Unknown enum texts and unreadable dates
 * fall back quietly, while other values of a wrong kind can throw. copyWith makes the edited copy
 * and toJson writes it out; operator== rests on toJson, so changing what is written also changes
 * which specs count as equal.
 */
#include "models/proposals/goal_spec.h"

#include "utils/json.h"
#include "utils/json_read.h"

#include <QRegularExpression>

namespace {

using MD = GoalMetricDirection;
const json::enums::Entry<MD::Value> kGoalDirections[] = {
    {MD::higherIsBetter, "higher_is_better", "higherIsBetter"},
    {MD::lowerIsBetter, "lower_is_better", "lowerIsBetter"},
};
using TK = GoalTargetKind;
const json::enums::Entry<TK::Value> kGoalTargetKinds[] = {
    {TK::numeric, "numeric"},
    {TK::qualitative, "qualitative"},
};
using HK = GoalHorizonKind;
const json::enums::Entry<HK::Value> kGoalHorizons[] = {
    {HK::window, "window"},
    {HK::ongoing, "ongoing"},
    {HK::lifespanOfAnchor, "lifespan_of_anchor", "lifespanOfAnchor"},
};

// Lower-cased, with "-" read as "_".
std::optional<QString> goalWireKey(const std::optional<QString>& text)
{
    // A missing text stays missing, so the lookup finds nothing and each fromWire applies its own
    // fallback. "Lifespan-Of-Anchor" becomes "lifespan_of_anchor", the spelling in the table.
    if (!text) return std::nullopt;
    return text->toLower().replace(QLatin1Char('-'), QLatin1Char('_'));
}

// Any value's text form; empty when missing.
QString goalAnyText(const Json& obj, std::string_view key)
{
    const Json* value = json::exact::at(obj, key);
    return value ? json::toText(*value) : QString();
}

// Goes through GoalTime::read so both horizons follow the same date rules, and keeps only the
// QDateTime: a time read with .123456 is held as .123.
std::optional<QDateTime> goalLenientDate(const Json& obj, std::string_view key)
{
    const std::optional<GoalTime> time = GoalTime::read(obj, key);
    if (!time) return std::nullopt;
    return time->at;
}

} // namespace

std::optional<GoalTime> GoalTime::read(const Json& obj, std::string_view key)
{
    const Json* value = json::exact::at(obj, key);
    // The kind is checked before get, which throws on anything but a string; a number in place of
    // a date thus leaves the field unset instead of failing the whole spec.
    if (!value || !value->is_string()) return std::nullopt;
    QString text = json::toQt(value->get<std::string>()).trimmed();
    if (text.isEmpty()) return std::nullopt;
    // The fraction is cut to milliseconds before parsing, so the digits beyond are kept, not
    // rounded in.
    static const QRegularExpression fraction(QStringLiteral(R"((T\d{2}:\d{2}:\d{2})\.(\d+))"));
    int micros = 0;
    if (const QRegularExpressionMatch m = fraction.match(text); m.hasMatch()) {
        const QString digits = m.captured(2);
        if (digits.size() > 3) {
            // Digits four to six become the micros, padded on the right because they are decimal
            // places: "1234" leaves "4", then "400", so 400 and not 4. Digits past the sixth are
            // dropped, so "1234567" gives 456 and the text handed to the parser keeps just "123".
            micros = digits.mid(3, 3).leftJustified(3, QLatin1Char('0')).toInt();
            text.replace(m.capturedStart(2), digits.size(), digits.left(3));
        }
    }
    const std::optional<QDateTime> parsed = json::parseIsoTime(text);
    if (!parsed) return std::nullopt;
    GoalTime out;
    // Times with a zone are brought to UTC so that wire can mark them with a plain "Z":
    // 12:00+02:00 becomes 10:00Z. A local time must stay as it is, since converting it would shift
    // it by the machine's zone and add a "Z" that was not read.
    out.at = parsed->timeSpec() == Qt::LocalTime ? *parsed : parsed->toUTC();
    out.micros = micros;
    return out;
}

QString GoalTime::wire() const
{
    // A default GoalTime holds an invalid QDateTime; without this exit the text could end up as a
    // lone "Z".
    if (!at.isValid()) return {};
    QString out = at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // These digits join straight onto the milliseconds, so the zero padding matters: .123 with
    // micros 45 gives .123045, where an unpadded 45 would read as .12345.
    if (micros > 0) out += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
    if (at.timeSpec() != Qt::LocalTime) out += QLatin1Char('Z');
    return out;
}

QString GoalMetricDirection::label() const
{
    return value() == lowerIsBetter ? QStringLiteral("lower is better") : QStringLiteral("higher is better");
}

QString GoalTargetKind::label() const
{
    return value() == qualitative ? QStringLiteral("Qualitative") : QStringLiteral("Numeric");
}

QString GoalHorizonKind::label() const
{
    switch (value()) {
    case window: return QStringLiteral("Window");
    case lifespanOfAnchor: return QStringLiteral("Lifespan of anchor");
    // Leaves the switch for the shared return below, which also covers a value outside the enum.
    case ongoing: break;
    }
    return QStringLiteral("Ongoing");
}

MORVANE_WIRE_ENUM_IMPL(GoalMetricDirection, kGoalDirections)
MORVANE_WIRE_ENUM_IMPL(GoalTargetKind, kGoalTargetKinds)
MORVANE_WIRE_ENUM_IMPL(GoalHorizonKind, kGoalHorizons)

GoalMetricDirection GoalMetricDirection::fromWire(const std::optional<QString>& text)
{
    return json::enums::find(goalWireKey(text), kGoalDirections).value_or(higherIsBetter);
}

GoalTargetKind GoalTargetKind::fromWire(const std::optional<QString>& text)
{
    return json::enums::find(goalWireKey(text), kGoalTargetKinds).value_or(numeric);
}

GoalHorizonKind GoalHorizonKind::fromWire(const std::optional<QString>& text)
{
    return json::enums::find(goalWireKey(text), kGoalHorizons).value_or(ongoing);
}

GoalSpec GoalSpec::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    GoalSpec spec;
    spec.name = goalAnyText(obj, "name");
    spec.anchorSubjectId = goalAnyText(obj, "anchorSubjectId");
    if (const Json* touches = ex::optList(obj, "touches")) {
        // Elements of any kind are kept by their text form, so a number 7 becomes "7" and is
        // written back as text.
        for (const Json& item : *touches) spec.touches.append(json::toText(item));
    }
    spec.parentGoalId = ex::optText(obj, "parentGoalId");
    spec.metricName = goalAnyText(obj, "metricName");
    spec.metricUnit = ex::optText(obj, "metricUnit");
    spec.metricDirection = GoalMetricDirection::fromWire(ex::optText(obj, "metricDirection"));
    spec.targetKind = GoalTargetKind::fromWire(ex::optText(obj, "targetKind"));
    if (const Json* value = ex::at(obj, "targetValue")) {
        // Only a JSON number is taken: 5 is stored as 5.0, while "5" in quotes is refused with an
        // error that names the key.
        if (!value->is_number()) ex::fail("targetValue", "a number", *value);
        spec.targetValue = value->get<double>();
    }
    spec.targetDescription = ex::optText(obj, "targetDescription");
    spec.horizonKind = GoalHorizonKind::fromWire(ex::optText(obj, "horizonKind"));
    spec.horizonStart = goalLenientDate(obj, "horizonStart");
    spec.horizonEnd = goalLenientDate(obj, "horizonEnd");
    spec.derivationRaw = ex::optText(obj, "derivationRaw");
    // A derivation that is no map is passed over and stays unset.
    if (const Json* derivation = ex::objectIf(obj, "derivation")) spec.derivation = *derivation;
    spec.updatesGoalId = ex::optText(obj, "updatesGoalId");
    return spec;
}

Json GoalSpec::toJson() const
{
    Json out = Json::object();
    json::put(out, "name", name);
    json::put(out, "anchorSubjectId", anchorSubjectId);
    out["touches"] = json::fromStringList(touches);
    json::putIf(out, "parentGoalId", parentGoalId);
    json::put(out, "metricName", metricName);
    if (metricUnit) json::putIfNotEmpty(out, "metricUnit", *metricUnit);
    json::put(out, "metricDirection", metricDirection.wire());
    json::put(out, "targetKind", targetKind.wire());
    if (targetValue) out["targetValue"] = *targetValue;
    if (targetDescription) json::putIfNotEmpty(out, "targetDescription", *targetDescription);
    json::put(out, "horizonKind", horizonKind.wire());
    if (horizonStart) json::put(out, "horizonStart", json::isoString(*horizonStart));
    if (horizonEnd) json::put(out, "horizonEnd", json::isoString(*horizonEnd));
    json::putIf(out, "derivationRaw", derivationRaw);
    // Written even when unset, as an empty map, so reading the output back gives a derivation that
    // is set but empty. Equality treats the two as the same.
    out["derivation"] = derivation.value_or(Json::object());
    json::putIf(out, "updatesGoalId", updatesGoalId);
    return out;
}

GoalSpec GoalSpec::copyWith(const Changes& changes) const
{
    // Starting from a full copy carries over what Changes cannot name: the ids, touches, horizon
    // dates and derivation.
    GoalSpec out = *this;
    if (changes.name) out.name = *changes.name;
    if (changes.metricName) out.metricName = *changes.metricName;
    if (changes.metricUnit) out.metricUnit = changes.metricUnit;
    if (changes.metricDirection) out.metricDirection = *changes.metricDirection;
    if (changes.targetKind) out.targetKind = *changes.targetKind;
    if (changes.targetValue) out.targetValue = changes.targetValue;
    if (changes.targetDescription) out.targetDescription = changes.targetDescription;
    if (changes.horizonKind) out.horizonKind = *changes.horizonKind;
    return out;
}

bool GoalSpec::operator==(const GoalSpec& other) const
{
    // Equality covers exactly what toJson writes, so a new field left out of toJson would be
    // ignored here too.
    return json::dump(toJson()) == json::dump(other.toJson());
}

GoalProposalAmbiguity GoalProposalAmbiguity::fromJson(const Json& obj)
{
    GoalProposalAmbiguity a;
    a.field = goalAnyText(obj, "field");
    a.question = goalAnyText(obj, "question");
    a.suggestion = json::exact::optText(obj, "suggestion");
    return a;
}

GoalProposal GoalProposal::fromSpec(GoalSpec spec)
{
    GoalProposal p;
    p.proposal = std::move(spec);
    return p;
}

GoalProposal GoalProposal::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    GoalProposal p;
    // Without a map the default spec stays, but once a map is found, errors thrown by
    // GoalSpec::fromJson pass on to the caller.
    if (const Json* spec = ex::objectIf(obj, "proposal")) p.proposal = GoalSpec::fromJson(*spec);
    p.ambiguities = ex::recordList<GoalProposalAmbiguity>(obj, "ambiguities", &GoalProposalAmbiguity::fromJson);
    if (const Json* prerequisites = ex::optObject(obj, "prerequisites")) {
        p.subjectsToCreate = ex::recordList<SubjectToCreate>(*prerequisites, "subjects_to_create", [](const Json& item) {
            // Filled by position, kind before name: both are QString, so reordering the members in
            // the header would still compile and silently swap them.
            return SubjectToCreate{goalAnyText(item, "kind"), goalAnyText(item, "name")};
        });
        p.sourceAdaptersToDiscover
            = ex::recordList<SourceToDiscover>(*prerequisites, "source_adapters_to_discover", [](const Json& item) {
                  return SourceToDiscover{goalAnyText(item, "intent"), ex::optText(item, "stream_id")};
              });
    }
    p.reasoning = ex::optText(obj, "reasoning");
    p.treeId = ex::optText(obj, "tree_id");
    return p;
}
