/*
 * Names a cron by looking it up in a table, then by one general rule for daily morning times, and
 * otherwise calls it custom. cronTooltip runs cronToLabel first and asks scheduleWords only when
 * the answer was the custom text, so kCustom also serves as the signal between the two.
 */
#include "utils/cron_display.h"

#include "utils/cadence_label.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

struct CronLabelRow {
    const char* cron;
    const char* label;
};

constexpr CronLabelRow kCronLabels[] = {
    {"0 8 * * 1", "Monday mornings"},   {"0 8 * * 2", "Tuesday mornings"},  {"0 8 * * 3", "Wednesday mornings"},
    {"0 8 * * 4", "Thursday mornings"}, {"0 8 * * 5", "Friday mornings"},   {"0 8 * * 6", "Saturday mornings"},
    {"0 8 * * 0", "Sunday mornings"},   {"0 9 * * 1", "Monday mornings"},   {"0 8 * * *", "Every morning"},
    {"0 9 * * *", "Every morning"},     {"0 7 * * *", "Every morning"},     {"0 9 1 * *", "First of the month"},
    {"0 8 1 * *", "First of the month"}, {"0 9 15 * *", "Mid-month"},       {"0 8 15 * *", "Mid-month"},
};

// Stricter than toInt, which would also take a sign: "+7" is refused here.
bool isCronNumber(const QString& field)
{
    if (field.isEmpty()) return false;
    for (const QChar c : field)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

} // namespace

QString cronToLabel(const QString& cron)
{
    const QString trimmed = cron.trimmed();
    // Compares the whole text, inner blanks included: "0 8 * * 1" written with two blanks after
    // the 0 misses its row and ends as custom.
    for (const CronLabelRow& name : kCronLabels)
        if (trimmed == QLatin1String(name.cron)) return QString::fromLatin1(name.label);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList fields = trimmed.split(blanks, Qt::SkipEmptyParts);
    if (fields.size() == 5 && fields[2] == QLatin1String("*") && fields[3] == QLatin1String("*")
        && fields[4] == QLatin1String("*") && isCronNumber(fields[0]) && isCronNumber(fields[1]) && fields[1].toInt() < 12) {
        return QStringLiteral("Every morning");
    }
    return QString::fromLatin1(cron_display::kCustom);
}

QString cronTooltip(const QString& cron)
{
    if (cronToLabel(cron) != QLatin1String(cron_display::kCustom)) return {};
    return cadence_label::scheduleWords(cron).value_or(QString());
}
