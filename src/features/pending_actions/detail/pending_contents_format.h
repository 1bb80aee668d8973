#pragma once

// The small readers and number formats that the reply, calendar and budget contents of the
// detail page share. Every reader is lenient (a missing key or a value of another kind falls
// back), and every number is written the same way whatever the system locale: "," between
// thousands, "." before decimals, halves rounded away from zero and the minus sign U+2212 in
// change chips.

#include "utils/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

namespace pending_contents {

// The first of the keys whose value is there and not null, as text; else the fallback.
QString firstText(const Json& map, std::initializer_list<const char*> keys, const QString& fallback = {});
// The value under the key when it is a map, else an empty map.
Json mapAt(const Json& map, const char* key);
// A list's items as text, empty ones (and nulls) dropped; anything else gives an empty list.
QStringList asStringList(const Json* value);

// A time text as a short age ("3h ago", "just now") under a week, else the local date
// (2025-03-07); a text that is no ISO-8601 time comes back unchanged.
QString humanizeReviewDate(const QString& text, const QDateTime& now);

// An integer stays, a real is cut toward zero, a text must be an integer; else none.
std::optional<qint64> intFromPayload(const Json* value);
// A real in 0..1 (clamped) from a number or a numeric text; else none.
std::optional<double> confidenceFromPayload(const Json* value);
// A number, or a text holding one; anything else 0.
double toDouble(const Json* value);

// Halves away from zero, for values of a few decimals (money, percentages).
qint64 roundHalfAway(double value);
// 1234567 -> "1,234,567"; a negative number keeps its hyphen in front.
QString withThousandsSeparators(qint64 n);
// "$1,234.50/day" (USD in any case), "40/day" (other currencies), "$-12.50/day".
QString formatBudget(const QString& currency, double amount);
// Over 80 characters: the first 79, trailing blanks removed, and "…".
QString truncate(const QString& text);

// "Ana at Acme", "Acme", "Ana".
QString composeEmailSenderLine(const QString& name, const QString& organization);
// NEEDS_REPLY -> "Needs reply".
QString humanizeEmailClassification(const QString& word);

// META -> "Meta Ads" and the other ad platforms; an unlisted key in capitals; "" for "".
QString adPlatformLabel(const QString& key);
// The ad set's name, else "Ad set" and the id's last four characters (or "Ad set" alone for a
// shorter id).
QString adSetLabel(const QString& name, const QString& id);

// The minus sign of change chips.
inline const QString kMinus = QStringLiteral("\u2212");

} // namespace pending_contents
