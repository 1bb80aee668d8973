#pragma once

// Reading and text helpers of the summary cards (tasks, calendar, analytics and the rest),
// which compose their texts from counts and short record lists in the module's data.
//
// Values are read strictly: a present value of the wrong JSON kind throws json::TypeError,
// which fails the provider's call; a missing key or a null takes the default.

#include "utils/json_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <string_view>

namespace summary_card {

// A JSON integer; 0 when missing. 1.0 fails: the count must arrive as an integer.
qint64 integer(const Json& obj, std::string_view key);
// Any JSON number with its fraction cut toward zero; 0 when missing.
qint64 number(const Json& obj, std::string_view key);
// The number as it came, fraction kept; 0 when missing.
double fraction(const Json& obj, std::string_view key);

// The first `limit` items of a list read from key (json::exact::optList), each of which must
// be a map; an absent list gives none. Only the items shown are looked at.
QList<const Json*> firstMaps(const Json* list, std::string_view key, qsizetype limit = 3);

// "1 review", "3 reviews": n and the word for its number.
QString counted(qint64 n, const QString& singular, const QString& plural);

// n with exactly one decimal, C-locale digits ("1.5").
QString oneDecimal(double n);

// The lines joined with "\n"; none gives the empty text.
inline QString joinLines(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

// The first character upper-cased, the rest unchanged.
QString capitalizeFirst(const QString& text);

} // namespace summary_card
