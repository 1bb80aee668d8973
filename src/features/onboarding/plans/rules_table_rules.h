#pragma once

// The rules the decisions and rules plan pages and their cards share: the locked-in line, how
// urgent a rule reads, a stream's label, and how a row editor's patched values are read (a key
// counts only with a value of its own kind).

#include <QString>
#include <QStringList>
#include <QVariant>

#include "utils/json_fwd.h"

#include <optional>

namespace rules_table {

// "Locked in on 3 Mar" + datedEnding for a readable ISO-8601 time (in local time, English month
// abbreviations); plainLine when absent, empty or unreadable.
QString lockedInLine(const std::optional<QString>& committedAt, const QString& plainLine, const QString& datedEnding);

// How urgent a rule reads, compared without regard to case: "critical" and "important" carry
// a meaning, anything else is routine.
struct UrgencyChip {
    QString label;
    int tone; // ElegantTone::Value
};
UrgencyChip urgencyChip(const QString& value);

// A stream's label on the rules page: the table's name of the lower-cased stream, else the
// stream as stored with its first character upper-cased.
QString streamLabel(const QString& stream);

// The row editor's rewrite (a RowPatchResult) as its patched row; none for anything else.
std::optional<Json> patchedRow(const QVariant& result);
// A key of the patched row: its text entries, in order, when it is a list; its value when it is
// text / a flag; none otherwise.
std::optional<QStringList> patchedList(const Json& patched, const char* key);
std::optional<QString> patchedText(const Json& patched, const char* key);
std::optional<bool> patchedFlag(const Json& patched, const char* key);

} // namespace rules_table
