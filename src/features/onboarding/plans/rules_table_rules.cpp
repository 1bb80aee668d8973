/*
 * Holds stateless helpers that turn stored values into display text and read single keys out of a
 * row editor's result. The display helpers fall back to a plain reading when the input is unknown.
 * The patched readers return an empty optional instead, so a page can tell "not in this patch"
 * from a real value.
 */
#include "features/onboarding/plans/rules_table_rules.h"

#include "features/onboarding/walker/onboarding_row_patch_api.h"
#include "theme/ui/kit_enums.h"
#include "utils/json.h"
#include "utils/json_read.h"

#include <QDateTime>
#include <QHash>

namespace rules_table {

QString lockedInLine(const std::optional<QString>& committedAt, const QString& plainLine, const QString& datedEnding)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (!committedAt || committedAt->trimmed().isEmpty()) return plainLine;
    QDateTime at = QDateTime::fromString(committedAt->trimmed(), Qt::ISODateWithMs);
    if (!at.isValid()) at = QDateTime::fromString(committedAt->trimmed(), Qt::ISODate);
    if (!at.isValid()) return plainLine;
    // Converted to local time before the date is taken, since the day can shift: 23:30 UTC on 3
    // March is 4 March at UTC+2.
    const QDate day = at.toLocalTime().date();
    // month() runs from 1 to 12 for a valid date, hence the minus one: 3 picks index 2, "Mar".
    return QStringLiteral("Locked in on %1 %2").arg(day.day()).arg(QLatin1String(kMonths[day.month() - 1])) + datedEnding;
}

UrgencyChip urgencyChip(const QString& value)
{
    const QString lower = value.toLower();
    if (lower == QLatin1String("critical")) return {QStringLiteral("Critical"), ElegantTone::Critical};
    if (lower == QLatin1String("important")) return {QStringLiteral("Important"), ElegantTone::Warning};
    return {QStringLiteral("Routine"), ElegantTone::Neutral};
}

QString streamLabel(const QString& stream)
{
    static const QHash<QString, QString> kLabels{
        {QStringLiteral("all"), QStringLiteral("Everywhere")},  {QStringLiteral("twitter"), QStringLiteral("X")},
        {QStringLiteral("news"), QStringLiteral("News")},       {QStringLiteral("instagram"), QStringLiteral("Instagram")},
        {QStringLiteral("facebook"), QStringLiteral("Facebook")}, {QStringLiteral("linkedin"), QStringLiteral("LinkedIn")},
        {QStringLiteral("reddit"), QStringLiteral("Reddit")},   {QStringLiteral("youtube"), QStringLiteral("YouTube")},
        {QStringLiteral("trends"), QStringLiteral("Trends")},   {QStringLiteral("meta-ads"), QStringLiteral("Ads")}};
    // "Meta-Ads" is found as "meta-ads" and reads "Ads". An unlisted "myFeed" becomes "MyFeed",
    // keeping its inner capitals.
    const auto known = kLabels.constFind(stream.toLower());
    if (known != kLabels.cend()) return *known;
    if (stream.isEmpty()) return stream;
    return stream.left(1).toUpper() + stream.mid(1);
}

std::optional<Json> patchedRow(const QVariant& result)
{
    // The type is checked first because value() would hand back a default-built result for a
    // foreign type, which would look like a real patch.
    if (result.metaType() != QMetaType::fromType<RowPatchResult>()) return std::nullopt;
    return result.value<RowPatchResult>().patched;
}

std::optional<QStringList> patchedList(const Json& patched, const char* key)
{
    const Json* value = json::exact::at(patched, key);
    if (!value || !value->is_array()) return std::nullopt;
    // An empty list comes back as an empty list, not as none, so clearing a list differs from not
    // touching it.
    return json::exact::textItems(value);
}

std::optional<QString> patchedText(const Json& patched, const char* key)
{
    const Json* value = json::exact::at(patched, key);
    if (!value || !value->is_string()) return std::nullopt;
    return json::toQt(value->get<std::string>());
}

// A stored false gives an optional that holds false; callers must test for presence before reading
// the flag itself.
std::optional<bool> patchedFlag(const Json& patched, const char* key)
{
    const Json* value = json::exact::at(patched, key);
    if (!value || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

} // namespace rules_table
