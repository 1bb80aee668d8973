#pragma once

// How a strategy reads on its cards: the expected times in words, the cadence lines, the counted
// scope chips and the tone of its status chip. Pure: no clock, no services.

#include "models/strategy.h"

#include <QList>
#include <QString>

namespace strategy_display {

// Whole minutes as "45m" below an hour, "2h" below a day, else "3d"; hours and days are rounded
// to the nearest whole number, halves away from zero (90 is "2h", 150 "3h", 2160 "2d").
QString minutesToHuman(qint64 minutes);

// "1 goal", "0 goals", "2 goals": the count and the singular word only for exactly one.
QString countOf(qsizetype count, const QString& singular, const QString& plural);

// An expected time to a first signal or to the outcome, or a review schedule that is not blank.
bool hasCadence(const Strategy& strategy);

struct CadenceLine {
    QString text;
    // The raw expression beside a schedule without a friendly name; empty otherwise.
    QString tooltip;
};
// One line per value present, in this order: "First signal expected in 2h", "Outcome expected
// in 7d", then reviewPrefix and the schedule's name ("Review schedule: Monday mornings").
QList<CadenceLine> cadenceLines(const Strategy& strategy, const QString& reviewPrefix);

// The kit tone (ElegantTone) of the status chip: info, success, warning, critical or neutral.
int statusTone(StrategyStatus status);

} // namespace strategy_display
