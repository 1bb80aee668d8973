/*
 * Decides what a preview row shows by trying rules in a fixed order and falling through whenever a
 * value is absent, of the wrong JSON type or unknown. Meta values are read through two
 * type-checked helpers, so malformed data leads to the next rule instead of an exception. Date
 * texts share one parser: the date chip takes a calendar day from it, the trailing text a distance
 * from the caller's current time. No state is kept between calls apart from constant tables and
 * the compiled pattern.
 */
#include "features/home/tiles/tile_row_rules.h"

#include "theme/tile_palette.h"
#include "utils/json.h"
#include "utils/provider_icons.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>
#include <QTimeZone>

namespace {

// A meta value of the given JSON kind, or null.
const Json* metaValue(const HomeWidgetPreviewItem& item, const char* key)
{
    // The returned pointer leads into the item's own meta, so it must not outlive that JSON value.
    if (!item.meta || !item.meta->is_object()) return nullptr;
    const auto it = item.meta->find(key);
    return it == item.meta->end() ? nullptr : &*it;
}

std::optional<QString> metaText(const HomeWidgetPreviewItem& item, const char* key)
{
    const Json* value = metaValue(item, key);
    // The type is tested first because get<std::string>() throws on a value that is not a string.
    if (!value || !value->is_string()) return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

// Indexed by month - 1. Fixed texts keep the chip the same in every system locale.
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

} // namespace

std::optional<QString> platformSvgPath(const QString& platform)
{
    const QString key = platform.toUpper();
    if (key == QLatin1String("FACEBOOK")) return QStringLiteral("assets/icons/facebook.svg");
    if (key == QLatin1String("INSTAGRAM")) return QStringLiteral("assets/icons/instagram.svg");
    if (key == QLatin1String("LINKEDIN")) return QStringLiteral("assets/icons/linkedin.svg");
    if (key == QLatin1String("TWITTER") || key == QLatin1String("X")) return QStringLiteral("assets/icons/x.svg");
    if (key == QLatin1String("YOUTUBE")) return QStringLiteral("assets/icons/youtube.svg");
    return std::nullopt;
}

PreviewTone toneForPriority(const QString& priority)
{
    const QString key = priority.toUpper();
    if (key == QLatin1String("HIGH") || key == QLatin1String("URGENT") || key == QLatin1String("CRITICAL"))
        return PreviewTone::critical;
    if (key == QLatin1String("MEDIUM")) return PreviewTone::warning;
    if (key == QLatin1String("LOW")) return PreviewTone::success;
    // An unknown priority is neutral, which on a derived dot means the row's accent colour.
    return PreviewTone::neutral;
}

quint32 dateChipAccent(const QString& eventType)
{
    static const QStringList kAccented{QStringLiteral("MEETING"), QStringLiteral("DEADLINE"), QStringLiteral("TASK_DUE"),
                                       QStringLiteral("CONTENT_POST"), QStringLiteral("AUTOMATION")};
    return kAccented.contains(eventType.toUpper()) ? tile_palette::kDashboardAccent : tile_palette::kOtherEventAccent;
}

std::optional<QString> fileExtension(const QString& title)
{
    const qsizetype dot = title.lastIndexOf(QLatin1Char('.'));
    // A title without a dot or ending in one has no extension. "report.final.pdf" gives "pdf",
    // while "archive.backup" fails the length test below with 6 characters.
    if (dot < 0 || dot == title.size() - 1) return std::nullopt;
    const QString extension = title.mid(dot + 1);
    if (extension.size() > 4) return std::nullopt;
    return extension;
}

std::optional<QDateTime> parseMoment(const QString& text)
{
    // Date, optional time (with "T" or a space), optional fraction of any length, optional
    // designator: what the server's ISO-8601 writers give.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // The pattern checks only the number of digits, so a date such as 2024-02-30 gets this far and
    // is refused by QDate.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) return std::nullopt;
    int msec = 0;
    // The fraction is padded or cut to three digits: "5" becomes 500 ms and "123456" becomes 123
    // ms.
    if (const QString fraction = m.captured(7); !fraction.isEmpty()) msec = (fraction + QStringLiteral("00")).left(3).toInt();
    // Groups that did not take part are empty and convert to 0, so a bare date means midnight.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), msec);
    if (!time.isValid()) return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty()) return QDateTime(date, time); // local time, as written
    if (zone == QLatin1String("Z") || zone == QLatin1String("z")) return QDateTime(date, time, QTimeZone::utc());
    // "+05:30" and "+0530" both become "0530", and "+05" has no minutes. The sign is applied to
    // the whole sum, so "-03:30" is -(10800 + 1800) = -12600 seconds.
    QString digits = zone.mid(1);
    digits.remove(QLatin1Char(':'));
    const int hours = digits.left(2).toInt();
    const int minutes = digits.size() >= 4 ? digits.mid(2, 2).toInt() : 0;
    const int offset = (hours * 3600 + minutes * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    return QDateTime(date, time, QTimeZone(offset));
}

std::optional<QDate> chipDate(const QString& text)
{
    const std::optional<QDateTime> moment = parseMoment(text);
    if (!moment) return std::nullopt;
    // A text without a designator keeps the day as written. With an offset the day can shift:
    // 2024-05-01T23:30-02:00 is 01:30 UTC on May 2, so the chip shows 2.
    if (moment->timeSpec() == Qt::LocalTime) return moment->date();
    return moment->toUTC().date();
}

RowLeading resolveLeading(const HomeWidgetPreviewItem& item, bool hasAudioState)
{
    RowLeading out;
    // A marker ends the search at once. Its dot is not derived, so even a neutral one keeps the
    // neutral tone instead of taking the accent.
    if (item.marker) {
        out.tone = item.marker->tone;
        return out;
    }
    // Without an audio state a playable row is not given a button and goes on to the rules below.
    if (const Json* playable = metaValue(item, "audioPlayable");
        hasAudioState && playable && playable->is_boolean() && playable->get<bool>()) {
        out.kind = RowLeadingKind::audio;
        return out;
    }
    if (const std::optional<QString> source = metaText(item, "source")) {
        static const QHash<QString, QString> kSources{
            {QStringLiteral("NEW_TWEET"), QStringLiteral("assets/icons/x.svg")},
            {QStringLiteral("NEW_NEWS"), QStringLiteral("assets/icons/newspaper.svg")},
            {QStringLiteral("NEW_YOUTUBE_VIDEO"), QStringLiteral("assets/icons/youtube.svg")},
        };
        // Source names are matched in their exact case, unlike platforms. An unknown source does
        // not end the search; the platform is tried next.
        if (const auto it = kSources.constFind(*source); it != kSources.constEnd()) {
            out.kind = RowLeadingKind::sourceIcon;
            out.iconPath = *it;
            return out;
        }
    }
    if (const std::optional<QString> platform = metaText(item, "platform")) {
        if (const std::optional<QString> path = platformSvgPath(*platform)) {
            out.kind = RowLeadingKind::sourceIcon;
            out.iconPath = *path;
            return out;
        }
    }
    if (const std::optional<QString> eventType = metaText(item, "eventType");
        eventType && item.trailing && item.trailing->kind == PreviewTrailingKind::time && item.trailing->value
        && item.trailing->value->is_string()) {
        // A time that does not parse gives no chip, and the file rule gets its turn.
        if (const std::optional<QDate> date = chipDate(QString::fromStdString(item.trailing->value->get<std::string>()))) {
            out.kind = RowLeadingKind::dateChip;
            // The date came from a valid QDate, so month() is 1 to 12 and the index stays within
            // the table.
            out.month = QLatin1String(kMonths[date->month() - 1]);
            out.day = date->day();
            out.chipAccent = dateChipAccent(*eventType);
            return out;
        }
    }
    // Only the presence of a boolean counts here; true and false both lead to the badge if the
    // title has an extension.
    if (const Json* processed = metaValue(item, "processed"); processed && processed->is_boolean()) {
        if (const std::optional<QString> extension = fileExtension(item.title)) {
            out.kind = RowLeadingKind::fileBadge;
            out.extension = extension->toUpper();
            return out;
        }
    }
    out.derived = true;
    // A priority text overrides the trailing's tone even when it is unknown and maps to neutral.
    if (const std::optional<QString> priority = metaText(item, "priority")) out.tone = toneForPriority(*priority);
    else if (item.trailing) out.tone = item.trailing->tone;
    return out;
}

TrailingGlyph trailingGlyph(const HomeWidgetPreviewItem& item)
{
    TrailingGlyph out;
    if (!item.marker || !item.icon) return out;
    const QString& icon = *item.icon;
    // The four characters of the prefix are cut off and the rest is used as the asset path. These
    // icons are drawn at 14, the others keep the default of 15.
    if (icon.startsWith(QLatin1String("svg:"))) {
        out.kind = TrailingGlyph::svg;
        out.source = icon.mid(4);
        out.size = 14;
        return out;
    }
    if (const std::optional<QString> asset = providerIconAsset(icon)) {
        out.kind = TrailingGlyph::svg;
        out.source = *asset;
        return out;
    }
    out.kind = TrailingGlyph::glyph;
    // Two names are mapped to kit icons; any other name still draws a plain circle, so the place
    // is not left blank.
    if (icon == QLatin1String("forum")) out.source = QStringLiteral("messageSquare");
    else if (icon == QLatin1String("work")) out.source = QStringLiteral("briefcase");
    else out.source = QStringLiteral("circleDot");
    return out;
}

QString relativeTime(const QDateTime& moment, const QDateTime& now)
{
    const qint64 s = (moment.toMSecsSinceEpoch() - now.toMSecsSinceEpoch()) / 1000; // truncated toward zero
    constexpr qint64 kMinute = 60, kHour = 3600, kDay = 86400, kMonth = 30 * 86400;
    // Expects a length of at least one minute in seconds; callers answer shorter ones themselves.
    // 5400 gives 1h because division truncates, and 45 days give 1mo.
    const auto unit = [](qint64 n) -> std::pair<qint64, const char*> {
        if (n < kHour) return {n / kMinute, "m"};
        if (n < kDay) return {n / kHour, "h"};
        if (n < kMonth) return {n / kDay, "d"};
        return {n / kMonth, "mo"};
    };
    // A moment less than a second in the past has already been truncated to 0, so it reads "now"
    // and not "just now".
    if (s < 0) {
        if (-s < kMinute) return QStringLiteral("just now");
        const auto [count, suffix] = unit(-s);
        return QStringLiteral("%1%2 ago").arg(count).arg(QLatin1String(suffix));
    }
    if (s < kMinute) return QStringLiteral("now");
    const auto [count, suffix] = unit(s);
    return QStringLiteral("in %1%2").arg(count).arg(QLatin1String(suffix));
}

QString formatTrailing(const PreviewItemTrailing& trailing, const QDateTime& now)
{
    if (!trailing.value || trailing.value->is_null()) return {};
    if (trailing.kind == PreviewTrailingKind::time && trailing.value->is_string()) {
        const QString text = QString::fromStdString(trailing.value->get<std::string>());
        const std::optional<QDateTime> moment = parseMoment(text);
        // A text that does not parse as a date is shown unchanged.
        return moment ? relativeTime(*moment, now) : text;
    }
    return json::toText(*trailing.value);
}

double meterFraction(double value) { return std::clamp(value, 0.0, 1.0); }

// The clamp comes before rounding: 0.426 reads 43% and 1.7 reads 100%.
QString meterPercent(double value) { return QStringLiteral("%1%").arg(qRound(meterFraction(value) * 100)); }

DetailRowLeading detailRowLeading(const WidgetDetailRow& row)
{
    DetailRowLeading out;
    if (row.marker) {
        out.tone = row.marker->tone;
        return out;
    }
    // An icon without the prefix is not drawn; such a row falls through to the accent dot.
    if (row.icon && row.icon->startsWith(QLatin1String("svg:"))) {
        out.svg = true;
        out.iconPath = row.icon->mid(4);
        return out;
    }
    out.usesAccent = true;
    return out;
}

QString moreSuggestionsText(int actionCount)
{
    // The first action has its own place, so it is not counted: 1 or 0 actions give no text, 2
    // give "1 more suggestion", 4 give "3 more suggestions".
    const int further = actionCount - 1;
    if (further <= 0) return {};
    return QStringLiteral("%1 more suggestion%2").arg(further).arg(further == 1 ? QString() : QStringLiteral("s"));
}
