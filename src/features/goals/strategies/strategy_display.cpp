/*
 * Turns a strategy's expected times, review schedule, counts and status into the short texts and
 * tones that its cards show. The functions keep no state. cadenceLines() builds on
 * minutesToHuman() for the two times and on the cron helpers for the schedule, and hasCadence()
 * tells beforehand whether it would give any line.
 */
#include "features/goals/strategies/strategy_display.h"

#include "theme/ui/kit_enums.h"
#include "utils/cron_display.h"

#include <cmath>

namespace strategy_display {

// The unit is chosen from the unrounded minutes, before any rounding: 1439 is still below a day
// and gives "24h", while 1440 gives "1d".
QString minutesToHuman(qint64 minutes)
{
    if (minutes < 60) return QString::number(minutes) + QLatin1Char('m');
    // std::llround rounds halves away from zero.
    if (minutes < 1440) return QString::number(std::llround(static_cast<double>(minutes) / 60.0)) + QLatin1Char('h');
    return QString::number(std::llround(static_cast<double>(minutes) / 1440.0)) + QLatin1Char('d');
}

QString countOf(qsizetype count, const QString& singular, const QString& plural)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? singular : plural);
}

// Makes the same three presence tests as cadenceLines(), so it is true exactly when that list is
// not empty. Change both together, or a card may announce a cadence without lines.
bool hasCadence(const Strategy& strategy)
{
    return strategy.expectedTimeToFirstSignalMin || strategy.expectedTimeToOutcomeMin
        || !strategy.reviewCronSchedule.value_or(QString()).isEmpty();
}

QList<CadenceLine> cadenceLines(const Strategy& strategy, const QString& reviewPrefix)
{
    QList<CadenceLine> out;
    if (strategy.expectedTimeToFirstSignalMin)
        out.append({QStringLiteral("First signal expected in ") + minutesToHuman(*strategy.expectedTimeToFirstSignalMin), {}});
    if (strategy.expectedTimeToOutcomeMin)
        out.append({QStringLiteral("Outcome expected in ") + minutesToHuman(*strategy.expectedTimeToOutcomeMin), {}});
    const QString schedule = strategy.reviewCronSchedule.value_or(QString());
    // Only the schedule line can have a tooltip; the two lines above pass an empty one.
    if (!schedule.isEmpty()) out.append({reviewPrefix + cronToLabel(schedule), cronTooltip(schedule)});
    return out;
}

int statusTone(StrategyStatus status)
{
    switch (status.value()) {
    case StrategyStatus::pending: return ElegantTone::Info;
    case StrategyStatus::active: return ElegantTone::Success;
    case StrategyStatus::paused: return ElegantTone::Warning;
    case StrategyStatus::achieved: return ElegantTone::Success;
    case StrategyStatus::abandoned: return ElegantTone::Critical;
    case StrategyStatus::superseded: return ElegantTone::Neutral;
    }
    // Reached only by a value that none of the cases names.
    return ElegantTone::Neutral;
}

} // namespace strategy_display
