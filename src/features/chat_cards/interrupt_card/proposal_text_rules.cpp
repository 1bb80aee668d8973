/*
 * Reads typed numbers strictly and writes numbers and dates in a fixed English form. Both parsers
 * strip well-placed thousands commas, match the rest against a full pattern, and only then let Qt
 * convert it.
 */
#include "features/chat_cards/interrupt_card/proposal_text_rules.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace proposal_text {

namespace {

// With no precision given, to_chars writes the fewest digits that read back as the same double,
// whatever the locale. It adds no terminating zero, so the length comes from result.ptr.
QString shortestDecimal(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

// Removes "," between digit groups when they are placed as thousands separators; nothing when
// a comma stands anywhere else.
std::optional<QString> withoutGroupCommas(const QString& trimmed)
{
    if (!trimmed.contains(QLatin1Char(','))) return trimmed;
    static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(,\\d{3})+(\\.\\d*)?([eE][+-]?\\d+)?$"));
    // "1,234" becomes "1234", while "12,34" gives nothing rather than a guess.
    if (!grouped.match(trimmed).hasMatch()) return std::nullopt;
    QString out = trimmed;
    out.remove(QLatin1Char(','));
    return out;
}

} // namespace

std::optional<double> parseDecimal(const QString& text)
{
    const std::optional<QString> plain = withoutGroupCommas(text.trimmed());
    if (!plain) return std::nullopt;
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!decimal.match(*plain).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = plain->toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> parseWholeNumber(const QString& text)
{
    const std::optional<QString> plain = withoutGroupCommas(text.trimmed());
    if (!plain) return std::nullopt;
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
    if (!whole.match(*plain).hasMatch()) return std::nullopt;
    bool ok = false;
    const int value = plain->toInt(&ok);
    // Digits alone do not ensure a fit: "2,147,483,648" passes the pattern but overflows a 32-bit
    // int.
    if (!ok) return std::nullopt;
    return value;
}

QString editableNumber(double value)
{
    QString out = shortestDecimal(value);
    // 168 becomes "168.0"; text with an exponent, such as "1e+20", is left alone.
    if (std::isfinite(value) && !out.contains(QLatin1Char('.')) && !out.contains(QLatin1Char('e'))) {
        out += QStringLiteral(".0");
    }
    return out;
}

QString groupedNumber(double value)
{
    // The 1e18 limit keeps the cast below within the range of long long.
    if (!std::isfinite(value) || std::trunc(value) != value || std::fabs(value) >= 1e18) return shortestDecimal(value);
    const long long whole = static_cast<long long>(value);
    QString digits = QString::number(whole < 0 ? -whole : whole);
    // Working from the right keeps earlier positions valid: 1234567 becomes "1234,567", then
    // "1,234,567". The sign is added last so it is not counted as a digit.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
    return whole < 0 ? QStringLiteral("-") + digits : digits;
}

QString shortDate(const QDate& date)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // An invalid QDate reports month 0, so the clamp keeps the table index in range.
    const int month = std::clamp(date.month(), 1, 12);
    return QStringLiteral("%1 %2 %3").arg(date.day()).arg(QLatin1String(months[month - 1])).arg(date.year());
}

} // namespace proposal_text
