#pragma once

// The scheduled check-ins of the main API (routines) and the ready-made ones of the check-in
// library, with their reading rules.
//
// A routine is read strictly: "name", "status", "description", "cronExpression",
// "lastErrorMessage" and "timezone" must be text or null, "intervalMinutes" and "fireCount" a
// number or null, else json::TypeError fails the record (and the reply it came in). The id takes
// any value's text form; "lastFiredAt" is merely absent when it is no non-empty parsable text.

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QString>

#include <optional>

enum class RoutineStatus { scheduled, paused, completed, cancelled, unknown };

// The wire texts in any case; every other text is unknown.
RoutineStatus routineStatusFromWire(const QString& text);
// "SCHEDULED", "PAUSED", "COMPLETED", "CANCELLED"; unknown is written as "SCHEDULED".
QString routineStatusWire(RoutineStatus status);

struct Routine {
    QString id;
    QString name; // untrimmed; "Untitled check-in" when missing or blank
    RoutineStatus status = RoutineStatus::unknown;
    std::optional<QString> description;
    std::optional<QString> cronExpression;
    std::optional<int> intervalMinutes; // cut toward zero
    std::optional<QDateTime> lastFiredAt;
    std::optional<QString> lastErrorMessage;

    static Routine fromJson(const Json& json);
};

// One ready-made check-in of the library: texts in their text form (empty when missing),
// "imported" only for the boolean true.
struct CheckinLibraryEntry {
    QString tag; // the library key; it goes into the import path
    QString title;
    QString summary;
    QString category;
    QString cadenceLabel; // the server's own words for the schedule, shown as they are
    bool imported = false;

    static CheckinLibraryEntry fromJson(const Json& json);
    // The same entry marked imported.
    CheckinLibraryEntry copyWith() const;
    bool operator==(const CheckinLibraryEntry&) const = default;
};

// The reply's data of an import.
struct CheckinImportResult {
    QString routineId;
    bool created = false;

    static CheckinImportResult fromJson(const Json& json);
};
