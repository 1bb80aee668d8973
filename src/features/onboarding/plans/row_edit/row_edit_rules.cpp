/*
 * Builds a row's one-line reading by collecting pieces in a fixed order and gluing each to what
 * stands before it. rowLine() starts from the naming parts, then passes the line through
 * extendLine() for importance, streams and actions, and ends with cadencePhrase(). A piece that is
 * missing or empty leaves no stray punctuation, so a half-filled row still reads cleanly.
 */
#include "features/onboarding/plans/row_edit/row_edit_rules.h"

#include "utils/json.h"
#include "utils/json_read.h"

#include <QStringList>

namespace row_edit {

namespace {

using namespace json::exact;

// The text items of the list under key, joined; "" when there is none.
QString joinedTextItems(const Json& row, std::string_view key, const QString& separator)
{
    return textItems(listIf(row, key)).join(separator);
}

// The line alone when it is empty, else the line, the joint and the addition.
void extendLine(QString& line, const QString& joint, const QString& addition, const QString& closing = {})
{
    // Leaving early keeps the joint and closing from being wrapped around nothing, such as " ()".
    if (addition.isEmpty()) return;
    // The closing goes only with the joint: a row holding nothing but "high" reads "high", not
    // "high)".
    line = line.isEmpty() ? addition : line + joint + addition + closing;
}

QString quantity(qint64 count, const char* unit) { return QStringLiteral("every %1 %2").arg(count).arg(QLatin1String(unit)); }

} // namespace

QString cadencePhrase(const Json& minutes)
{
    if (!minutes.is_number_integer()) return {};
    const qint64 n = minutes.get<qint64>();
    if (n <= 0) return {};
    // The largest unit that divides evenly wins, so weeks must be tested before days: 20160 gives
    // "every 2 weeks", though it is also 14 whole days. 90 divides by none of the three and stays
    // in minutes.
    if (n % 10080 == 0) return n == 10080 ? QStringLiteral("weekly") : quantity(n / 10080, "weeks");
    if (n % 1440 == 0) return n == 1440 ? QStringLiteral("daily") : quantity(n / 1440, "days");
    if (n % 60 == 0) return n == 60 ? QStringLiteral("every hour") : quantity(n / 60, "hours");
    return quantity(n, "minutes");
}

QString rowLine(const Json& row)
{
    if (!row.is_object()) return {};
    QStringList parts;
    if (const std::optional<QString> label = textIf(row, "label"); label && !label->isEmpty()) parts << *label;
    if (const Json* value = at(row, "value")) {
        const QString text = json::toText(*value);
        if (!text.isEmpty()) parts << text;
    }
    // These keys stand in only when neither label nor value gave text, and the first non-empty one
    // ends the search.
    if (parts.isEmpty()) {
        for (const char* key : {"identifier", "condition", "text"}) {
            const std::optional<QString> text = textIf(row, key);
            if (text && !text->isEmpty()) {
                parts << *text;
                break;
            }
        }
    }
    QString line = parts.join(QStringLiteral(": "));

    // An empty "matters" is an answer of its own; only an absent or null one falls back.
    const Json* matters = at(row, "matters");
    if (!matters) matters = at(row, "severity");
    if (matters && matters->is_string()) extendLine(line, QStringLiteral(" ("), json::toQt(matters->get<std::string>()), QStringLiteral(")"));

    extendLine(line, QStringLiteral(", "), joinedTextItems(row, "streams", QStringLiteral(", ")));
    extendLine(line, QStringLiteral(": "), joinedTextItems(row, "actions", QStringLiteral("; ")));
    if (const Json* minutes = at(row, "cadenceMinutes")) {
        const QString phrase = cadencePhrase(*minutes);
        if (!phrase.isEmpty()) line = line.isEmpty() ? phrase : line + QStringLiteral(", checked ") + phrase;
    }
    return line;
}

bool isPersistedSurface(const QString& surface)
{
    return surface == QLatin1String("plan-sheet") || surface == QLatin1String("decision-rule");
}

} // namespace row_edit
