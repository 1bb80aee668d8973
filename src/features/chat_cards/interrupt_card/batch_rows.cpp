/*
 * Reads proposed streams and subjects from JSON, and turns proposals of five kinds into the single
 * row type that the batch table shows. The envelope readers give nothing without a "spec" object,
 * while the row builders work on items already read. The builders keep no state, so a row depends
 * on its item alone, and each one decides which of the item's texts become title, badge,
 * description and details.
 */
#include "features/chat_cards/interrupt_card/batch_rows.h"

#include "utils/json_read.h"

namespace {

// Lets a row leave out its description instead of carrying an empty one. Nothing is trimmed here,
// so a text of spaces still counts as a text.
std::optional<QString> rowTextIfAny(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

std::optional<InputStreamEnvelope> InputStreamEnvelope::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    const Json* spec = ex::objectIf(obj, "spec");
    if (!spec) return std::nullopt;
    // A json::TypeError raised while reading turns this one stream into nothing instead of
    // reaching the caller; other exceptions pass through.
    try {
        InputStreamEnvelope out;
        out.spec = InputStreamSpec::fromJson(*spec);
        out.disposition = InputStreamProposalDisposition::fromWire(ex::textIf(obj, "disposition"));
        out.existingStreamName = ex::textIf(obj, "existingStreamName");
        return out;
    } catch (const json::TypeError&) {
        return std::nullopt;
    }
}

std::optional<SubjectEnvelope> SubjectEnvelope::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    const Json* spec = ex::objectIf(obj, "spec");
    if (!spec) return std::nullopt;
    SubjectEnvelope out;
    out.spec = SubjectSpec::fromJson(*spec);
    out.disposition = SubjectProposalDisposition::fromWire(ex::textIf(obj, "disposition"));
    out.matchesExistingSubjectName = ex::textIf(obj, "matchesExistingSubjectName");
    if (const Json* watchOn = ex::listIf(obj, "watchOn")) {
        for (const Json& item : *watchOn) {
            // An item that is not an object, or has no platform text, ends up as an empty text and
            // is skipped. " Twitter " is stored as "twitter", and repeated platforms are kept.
            const QString platform = item.is_object() ? ex::textIf(item, "platform").value_or(QString()).trimmed() : QString();
            if (!platform.isEmpty()) out.watchOn.append(platform.toLower());
        }
    }
    return out;
}

namespace batch_rows {

BatchProposalRow forStream(const InputStreamEnvelope& item)
{
    const InputStreamSpec& spec = item.spec;
    QString description = spec.provider.label();
    const QString source = spec.source.trimmed();
    // A blank source drops its separator too, so the line reads "provider · source — cadence" or
    // just "provider — cadence".
    if (!source.isEmpty()) description += QStringLiteral(" · ") + source;
    description += QStringLiteral(" — ") + spec.kind.describeWithCadence(spec.cadenceMinutes);
    return {spec.name, std::nullopt, description, {}, {}};
}

BatchProposalRow forSubject(const SubjectEnvelope& item)
{
    const SubjectSpec& spec = item.spec;
    QStringList details;
    const QString canonical = spec.canonicalId.value_or(QString()).trimmed();
    // The dereference is valid because a non-empty trimmed copy proves the id is set. The id is
    // shown as received, not trimmed.
    if (!canonical.isEmpty()) details.append(QStringLiteral("matched: ") + *spec.canonicalId);
    return {spec.name, spec.category.label(), rowTextIfAny(spec.aliases.join(QStringLiteral(" · "))), details,
            item.watchOn};
}

BatchProposalRow forRoutine(const RoutineProposalPayloadV1& item)
{
    const RoutineProposalSpecV1& spec = item.spec;
    if (!item.adjustsExisting()) return {spec.name, std::nullopt, rowTextIfAny(spec.cadenceLabel), {}, {}};
    // A blank existing name counts as missing, so the title falls back to the proposed name; a
    // blank note likewise falls back to the cadence label.
    const QString existing = item.existingRoutineName.value_or(QString()).trimmed();
    const QString note = item.adjustmentNote.value_or(QString()).trimmed();
    return {QStringLiteral("Adjusting: ") + (existing.isEmpty() ? spec.name : existing), QStringLiteral("Adjustment"),
            note.isEmpty() ? rowTextIfAny(spec.cadenceLabel) : std::optional<QString>(note), {}, {}};
}

BatchProposalRow forSequence(const SequenceProposalPayloadV1& item)
{
    const SequenceProposalSpecV1& spec = item.spec;
    std::optional<QString> description = spec.description;
    // The step count replaces the sequence's own description, which shows only when there are no
    // steps: one step gives "1 step", three give "3 steps".
    if (!spec.steps.isEmpty()) {
        const qsizetype steps = spec.steps.size();
        description = QStringLiteral("%1 %2").arg(steps).arg(steps == 1 ? QStringLiteral("step") : QStringLiteral("steps"));
    }
    return {spec.name, std::nullopt, description, {}, {}};
}

BatchProposalRow forProject(const ProjectProposalPayloadV1& item)
{
    const ProjectProposalSpec& spec = item.spec;
    QString brief = spec.brief.value_or(QString());
    // The cut text is 77 characters plus three dots, so 81 characters become exactly 80, while a
    // brief of 80 stays whole. QString counts UTF-16 units here.
    if (brief.size() > 80) brief = brief.left(77) + QStringLiteral("...");
    return {spec.name, std::nullopt, rowTextIfAny(brief), {}, {}};
}

QString routineHeading(const QList<RoutineProposalPayloadV1>& items)
{
    // The cron text must match exactly, so one routine with another schedule, or the same one
    // spaced differently, switches the whole heading. An empty list counts as yearly, since all_of
    // is true for no items.
    const bool yearly = std::all_of(items.begin(), items.end(), [](const RoutineProposalPayloadV1& item) {
        return item.spec.clockCron == QLatin1String("0 0 1 1 *");
    });
    return yearly ? QStringLiteral("Dates I'll keep an eye on") : QStringLiteral("Check-ins I'd schedule");
}

} // namespace batch_rows
