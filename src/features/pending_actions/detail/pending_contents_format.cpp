/*
 * Turns loosely typed payload values into plain Qt values, then into the short texts the detail
 * page shows. The readers take a JSON value or a null pointer and fall back instead of failing, so
 * their results can go straight to the formatters. The functions hold no state; the current time
 * is passed in. Amounts go through roundHalfAway and withThousandsSeparators, which keep them
 * independent of the system locale.
 */
#include "pending_contents_format.h"


#include <cmath>

namespace pending_contents {

QString firstText(const Json& map, std::initializer_list<const char*> keys, const QString& fallback)
{
    for (const char* key : keys) {
        const Json* value = json::findExact(map, key);
        // The first non-null value ends the search even when its text is empty; later keys are
        // then not tried.
        if (value && !value->is_null()) return json::toText(*value);
    }
    return fallback;
}

Json mapAt(const Json& map, const char* key)
{
    const Json* value = json::findExact(map, key);
    return value && value->is_object() ? *value : Json::object();
}

QStringList asStringList(const Json* value)
{
    QStringList out;
    if (!value || !value->is_array()) return out;
    for (const Json& item : *value) {
        const QString text = json::toText(item);
        // Dropped items close the gap, so positions here need not match those in the source array.
        if (!text.isEmpty()) out << text;
    }
    return out;
}

QString humanizeReviewDate(const QString& text, const QDateTime& now)
{
    const std::optional<QDateTime> parsed = json::parseIsoTime(text);
    if (!parsed) return text;
    const QDateTime local = parsed->toLocalTime();
    const qint64 seconds = local.secsTo(now);
    constexpr qint64 day = 86400;
    // A time in the future gives negative seconds, passes this test and fails each division below,
    // so it reads "just now". Exactly seven days already shows the date; 47 hours is cut to "1d
    // ago".
    if (seconds < 7 * day) {
        if (seconds / day >= 1) return QString::number(seconds / day) + QStringLiteral("d ago");
        if (seconds / 3600 >= 1) return QString::number(seconds / 3600) + QStringLiteral("h ago");
        if (seconds / 60 >= 1) return QString::number(seconds / 60) + QStringLiteral("m ago");
        return QStringLiteral("just now");
    }
    return local.date().toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<qint64> intFromPayload(const Json* value)
{
    if (!value) return std::nullopt;
    if (value->is_number_integer()) return value->get<qint64>();
    if (value->is_number_float()) {
        const double d = value->get<double>();
        // NaN and infinity have no integer value, and casting them would be undefined.
        if (!std::isfinite(d)) return std::nullopt;
        return static_cast<qint64>(std::trunc(d));
    }
    if (value->is_string()) {
        bool ok = false;
        // Surrounding blanks are allowed, a fraction is not: " 42 " gives 42, "12.5" gives none
        // although the real 12.5 gives 12.
        const qint64 n = QString::fromStdString(value->get<std::string>()).trimmed().toLongLong(&ok);
        if (ok) return n;
    }
    return std::nullopt;
}

std::optional<double> confidenceFromPayload(const Json* value)
{
    if (!value || !(value->is_number() || value->is_string())) return std::nullopt;
    const std::optional<double> n = json::toNumber(*value);
    if (!n) return std::nullopt;
    // Out-of-range values are clamped, not rescaled: 85 becomes 1.0, not 0.85.
    return std::clamp(*n, 0.0, 1.0);
}

double toDouble(const Json* value)
{
    if (!value) return 0;
    return json::toNumber(*value).value_or(0);
}

qint64 roundHalfAway(double value)
{
    // A relative nudge so that 2.675 (stored as 2.67499…) still counts as a half.
    const double nudged = value + std::copysign(std::abs(value) * 1e-12, value);
    return static_cast<qint64>(std::round(nudged));
}

QString withThousandsSeparators(qint64 n)
{
    // The sign is split off first, or -123 would become "-,123".
    QString digits = QString::number(n < 0 ? -n : n);
    // Working from the right keeps the remaining positions valid: 1234567 becomes "1234,567", then
    // "1,234,567".
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

QString formatBudget(const QString& currency, double amount)
{
    QString out;
    if (currency.toUpper() == QLatin1String("USD")) out += QLatin1Char('$');
    if (amount < 0) out += QLatin1Char('-');
    const double magnitude = std::abs(amount);
    const double fraction = magnitude - std::floor(magnitude);
    // Tiny fractions count as whole amounts: 12.0005 prints "12", while 12.002 passes the test and
    // prints "12.00".
    if (fraction > 0.001) {
        // Rounded to the cent first, so that 19.999 carries into 20.00.
        const qint64 cents = roundHalfAway(magnitude * 100);
        out += withThousandsSeparators(cents / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    } else {
        out += withThousandsSeparators(static_cast<qint64>(std::floor(magnitude)));
    }
    return out + QStringLiteral("/day");
}

QString truncate(const QString& text)
{
    if (text.size() <= 80) return text;
    // 79 plus the ellipsis keeps the result within the 80 limit, counted in UTF-16 units.
    QString head = text.left(79);
    while (!head.isEmpty() && head.back().isSpace()) head.chop(1);
    return head + QStringLiteral("\u2026");
}

QString composeEmailSenderLine(const QString& name, const QString& organization)
{
    if (name.isEmpty()) return organization;
    if (!organization.isEmpty()) return name + QStringLiteral(" at ") + organization;
    return name;
}

QString humanizeEmailClassification(const QString& word)
{
    const QString lower = word.toLower();
    if (lower.isEmpty()) return {};
    return lower.left(1).toUpper() + lower.mid(1).replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString adPlatformLabel(const QString& key)
{
    const QString upper = key.toUpper();
    if (upper == QLatin1String("META")) return QStringLiteral("Meta Ads");
    if (upper == QLatin1String("GOOGLE")) return QStringLiteral("Google Ads");
    if (upper == QLatin1String("LINKEDIN")) return QStringLiteral("LinkedIn Ads");
    if (upper == QLatin1String("SNAPCHAT")) return QStringLiteral("Snapchat Ads");
    if (upper == QLatin1String("TIKTOK")) return QStringLiteral("TikTok Ads");
    return upper;
}

QString adSetLabel(const QString& name, const QString& id)
{
    if (!name.isEmpty()) return name;
    // An id of exactly four characters is shown whole; "120045" gives "Ad set 0045".
    if (id.size() < 4) return QStringLiteral("Ad set");
    return QStringLiteral("Ad set ") + id.right(4);
}

} // namespace pending_contents
