/*
 * Translates between the API's JSON and the check-in records, and between status texts and
 * RoutineStatus. Routine::fromJson() reads mostly through strict readers that reject a wrong kind,
 * while the library entry and the import result use lenient ones that fall back to empty or false.
 */
#include "features/work_items/routine.h"

#include "utils/json.h"
#include "utils/json_read.h"

namespace jx = json::exact;

namespace {

// The position in this table is the numeric value of the RoutineStatus, so both must keep the same
// order, and the loop bound below must match its length.
const char* const kRoutineWires[] = {"SCHEDULED", "PAUSED", "COMPLETED", "CANCELLED"};

QString routineAnyText(const Json& json, std::string_view key) { return jx::optAsText(json, key).value_or(QString()); }

} // namespace

RoutineStatus routineStatusFromWire(const QString& text)
{
    const QString wire = text.toUpper();
    // "paused" becomes "PAUSED", matches at index 1 and gives RoutineStatus::paused.
    for (int i = 0; i < 4; ++i)
        if (wire == QLatin1String(kRoutineWires[i])) return static_cast<RoutineStatus>(i);
    return RoutineStatus::unknown;
}

QString routineStatusWire(RoutineStatus status)
{
    // unknown has the value 4, one past the end of the table, so it must be replaced before
    // indexing. An unrecognised text that is read and written back thus comes out as "SCHEDULED".
    const int at = status == RoutineStatus::unknown ? 0 : static_cast<int>(status);
    return QString::fromLatin1(kRoutineWires[at]);
}

Routine Routine::fromJson(const Json& json)
{
    Routine r;
    r.id = routineAnyText(json, "id");
    const std::optional<QString> name = jx::optText(json, "name");
    // Trimming serves the blank test only: " Standup " keeps its spaces, while "  " gets the
    // fallback.
    r.name = name && !name->trimmed().isEmpty() ? *name : QStringLiteral("Untitled check-in");
    r.status = routineStatusFromWire(jx::text(json, "status"));
    r.description = jx::optText(json, "description");
    r.cronExpression = jx::optText(json, "cronExpression");
    r.intervalMinutes = jx::optTruncatedInt(json, "intervalMinutes");
    if (const std::optional<QString> fired = jx::textIf(json, "lastFiredAt"); fired && !fired->isEmpty())
        r.lastFiredAt = json::parseIsoTime(*fired);
    r.lastErrorMessage = jx::optText(json, "lastErrorMessage");
    // Not kept, but held to the same kinds.
    jx::optText(json, "timezone");
    // The result is dropped on purpose; the call matters because a wrong kind makes it throw.
    jx::optNumber(json, "fireCount");
    return r;
}

CheckinLibraryEntry CheckinLibraryEntry::fromJson(const Json& json)
{
    CheckinLibraryEntry e;
    e.tag = routineAnyText(json, "tag");
    e.title = routineAnyText(json, "title");
    e.summary = routineAnyText(json, "summary");
    e.category = routineAnyText(json, "category");
    e.cadenceLabel = routineAnyText(json, "cadenceLabel");
    e.imported = jx::boolIf(json, "imported").value_or(false);
    return e;
}

// Leaves this entry untouched; LibraryCatalogue::endImport() assigns the copy back over the entry
// in its list.
CheckinLibraryEntry CheckinLibraryEntry::copyWith() const
{
    CheckinLibraryEntry copy = *this;
    copy.imported = true;
    return copy;
}

CheckinImportResult CheckinImportResult::fromJson(const Json& json)
{
    return CheckinImportResult{routineAnyText(json, "routineId"), jx::boolIf(json, "created").value_or(false)};
}
