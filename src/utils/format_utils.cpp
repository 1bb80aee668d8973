/*
 * Shortens times, counts and currency codes for display, each function working from its arguments
 * alone.
 */
#include "utils/format_utils.h"

#include <algorithm>

#include <QHash>

QString formatRelativeTime(const std::optional<QDateTime>& time, const QDateTime& now)
{
    if (!time || !time->isValid()) return QStringLiteral("Never");
    // A time ahead of the clock (a skewed server clock) counts as just now.
    const qint64 seconds = std::max<qint64>(0, time->msecsTo(now) / 1000);
    if (seconds < 60) return QString::number(seconds) + QStringLiteral("s ago");
    // Each unit is a whole division of the one before, so parts are dropped, not rounded: 119
    // seconds is "1m ago".
    const qint64 minutes = seconds / 60;
    if (minutes < 60) return QString::number(minutes) + QStringLiteral("m ago");
    const qint64 hours = minutes / 60;
    if (hours < 24) return QString::number(hours) + QStringLiteral("h ago");
    const qint64 days = hours / 24;
    if (days < 30) return QString::number(days) + QStringLiteral("d ago");
    // Tested before the months, which would otherwise take every age from 30 days up. A month
    // counts as 30 days and a year as 365, so 364 days read "12mo ago" and 365 read "1y ago".
    if (days > 364) return QString::number(days / 365) + QStringLiteral("y ago");
    return QString::number(days / 30) + QStringLiteral("mo ago");
}

QString formatCount(qint64 n)
{
    // QString::number ignores the locale, so the decimal separator is a point everywhere: 1500000
    // gives "1.5M".
    if (n > 999999) return QString::number(double(n) / 1000000.0, 'f', 1) + QLatin1Char('M');
    if (n < 1000) return QString::number(n);
    return QString::number(double(n) / 1000.0, 'f', 1) + QLatin1Char('K');
}

QString currencySymbol(const QString& code)
{
    // Keys are upper case to match the raised code. Symbols are not unique (USD and MXN share "$",
    // JPY and CNY share "¥"), so a symbol cannot be turned back into its code.
    static const QHash<QString, QString> symbols{
        {QStringLiteral("USD"), QStringLiteral("$")},    {QStringLiteral("CAD"), QStringLiteral("C$")},
        {QStringLiteral("AUD"), QStringLiteral("A$")},   {QStringLiteral("EUR"), QStringLiteral("€")},
        {QStringLiteral("GBP"), QStringLiteral("£")},    {QStringLiteral("INR"), QStringLiteral("₹")},
        {QStringLiteral("JPY"), QStringLiteral("¥")},    {QStringLiteral("CNY"), QStringLiteral("¥")},
        {QStringLiteral("KRW"), QStringLiteral("₩")},    {QStringLiteral("BRL"), QStringLiteral("R$")},
        {QStringLiteral("MXN"), QStringLiteral("$")},    {QStringLiteral("CHF"), QStringLiteral("CHF")},
        {QStringLiteral("SGD"), QStringLiteral("S$")},   {QStringLiteral("HKD"), QStringLiteral("HK$")},
        {QStringLiteral("AED"), QStringLiteral("د.إ")}, {QStringLiteral("SAR"), QStringLiteral("﷼")},
    };
    const QString upper = code.toUpper();
    return symbols.value(upper, upper);
}
