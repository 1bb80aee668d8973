/*
 * Turns an interval or a cron text into an English phrase by testing the shapes it has words for,
 * one after another. cadenceLabel tries the interval, then cronLabel; scheduleWords tries
 * cronLabel, then reads lists of month days itself. Both cron readers take their clock text from
 * formatTime and give nullopt for a field they have no words for, which cadenceLabel replaces with
 * a fixed phrase.
 */
#include "utils/cadence_label.h"

#include <QRegularExpression>
#include <QStringList>

namespace cadence_label {

// Expects a count above 0, which cadenceLabel checks before calling.
QString intervalLabel(int minutes)
{
    // Days are tested before hours because a multiple of 1440 is also one of 60: 2880 must read
    // "Every 2 days", not "Every 48 hours".
    if (minutes % 1440 == 0) return minutes == 1440 ? QStringLiteral("Every day") : QStringLiteral("Every %1 days").arg(minutes / 1440);
    if (minutes % 60 == 0) return minutes == 60 ? QStringLiteral("Every hour") : QStringLiteral("Every %1 hours").arg(minutes / 60);
    if (minutes == 1) return QStringLiteral("Every minute");
    return QStringLiteral("Every %1 minutes").arg(minutes);
}

std::optional<QString> weekdayName(const QString& field)
{
    static const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // Runs parallel to days: the index in both arrays is also the cron number of the weekday, so
    // the order must stay Sunday first.
    static const char* const keys[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    const QString key = field.toUpper();
    if (key == QLatin1String("7")) return QString::fromLatin1(days[0]);
    for (int i = 0; i < 7; ++i)
        if (key == QString::number(i) || key == QLatin1String(keys[i])) return QString::fromLatin1(days[i]);
    return std::nullopt;
}

QString formatTime(int hour, int minute)
{
    // Hours 0 and 12 both come out as 0 here and are shown as 12; 18 becomes 6, and the test on
    // the full hour adds PM.
    const int twelve = ((hour % 12) + 12) % 12;
    return QString::number(twelve == 0 ? 12 : twelve) + QLatin1Char(':') + QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0'))
        + (hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

std::optional<QString> cronLabel(const QString& cron)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList fields = cron.split(blanks, Qt::SkipEmptyParts);
    if (fields.size() != 5) return std::nullopt;
    bool minuteOk = false;
    bool hourOk = false;
    const int minute = fields[0].toInt(&minuteOk);
    const int hour = fields[1].toInt(&hourOk);
    if (!minuteOk || !hourOk || fields[3] != QLatin1String("*")) return std::nullopt;
    const QString time = formatTime(hour, minute);
    const auto open = [](const QString& f) { return f == QLatin1String("*") || f == QLatin1String("?"); };
    // A restricted day of the month ends the reading before the weekday is looked at, so no phrase
    // drops that restriction.
    if (!open(fields[2])) return std::nullopt;
    if (open(fields[4])) return QStringLiteral("Every day at ") + time;
    const QString weekday = fields[4].toUpper();
    if (weekday == QLatin1String("1-5") || weekday == QLatin1String("MON-FRI")) return QStringLiteral("Weekdays at ") + time;
    const std::optional<QString> day = weekdayName(weekday);
    if (!day) return std::nullopt;
    return QStringLiteral("Every ") + *day + QStringLiteral(" at ") + time;
}

QString ordinal(int n)
{
    // The last two digits decide first, since 11 to 13 take "th" despite their last digit: 111
    // gives 11 and stays "111th", while 21 goes on to 1 and "st".
    const int tens = n % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        if (n % 10 == 1) suffix = "st";
        else if (n % 10 == 2) suffix = "nd";
        else if (n % 10 == 3) suffix = "rd";
    }
    return QString::number(n) + QLatin1String(suffix);
}

std::optional<QString> scheduleWords(const QString& cron)
{
    if (std::optional<QString> words = cronLabel(cron.trimmed())) return words;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList fields = cron.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (fields.size() != 5 || fields[3] != QLatin1String("*") || fields[4] != QLatin1String("*")) return std::nullopt;
    bool minuteOk = false;
    bool hourOk = false;
    const int minute = fields[0].toInt(&minuteOk);
    const int hour = fields[1].toInt(&hourOk);
    if (!minuteOk || !hourOk || minute < 0 || minute > 59 || hour < 0 || hour > 23) return std::nullopt;
    QStringList days;
    for (const QString& field : fields[2].split(QLatin1Char(','))) {
        bool ok = false;
        const int day = field.toInt(&ok);
        // One bad entry refuses the whole cron: a range such as "1-5" or the gap in "1,,15" fails
        // toInt.
        if (!ok || day < 1 || day > 31) return std::nullopt;
        days << ordinal(day);
    }
    // split gives at least one part and each part was added or ended the call, so a last entry
    // exists. "1,10,15" becomes "1st, 10th and 15th", in the order written.
    QString list = days.constLast();
    if (days.size() > 1) list = QStringList(days.mid(0, days.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ") + list;
    return QStringLiteral("On the ") + list + QStringLiteral(" of each month at ") + formatTime(hour, minute);
}

} // namespace cadence_label

QString cadenceLabel(const std::optional<QString>& cronExpression, const std::optional<int>& intervalMinutes)
{
    if (intervalMinutes && *intervalMinutes > 0) return cadence_label::intervalLabel(*intervalMinutes);
    const QString cron = cronExpression.value_or(QString()).trimmed();
    const std::optional<QString> label = cron.isEmpty() ? std::nullopt : cadence_label::cronLabel(cron);
    return label.value_or(QStringLiteral("On a custom schedule"));
}
