#pragma once

// The demo records are written as of one morning, the authored moment below: "today" in every
// fixture is 4 March 2026, "2026-03-03T18:00:00Z" is last evening and "2026-03-06" is the day
// after tomorrow. The backend serves them moved by the time between that moment and its own
// start, in whole hours, so the client shows "2h ago", "Yesterday" and "Due in 3 days" on
// whatever day it runs, and the clock times keep their minutes.
//
// A fixture moves its dates once, where it is seeded (its store, or its fixed reply text): dates
// a user sends later are kept as sent, never moved again.

#include "support/loopback_server.h"

#include <nlohmann/json_fwd.hpp>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <string>

namespace demo_dates {

// The moment the fixtures are written for.
QDateTime authoredAt();
// The seconds added to every authored date and time: the backend's start (its first call to
// this) less the authored moment, rounded to whole hours. The same for the life of the process.
qint64 shiftSeconds();
// The seconds of a backend started at `startedAt`.
qint64 shiftSecondsAt(const QDateTime& startedAt);

// One text moved by `seconds`, written in the form it came in: a date ("2026-03-06") by the
// whole days that moves the authored day, a date and time ("2026-03-04T07:40:00Z",
// "2026-03-05T14:00:00", "2026-08-15T10:30:00.000", with or without a zone) by the seconds. A
// text that is not exactly one of those forms comes back unchanged, and so does a date more than
// two years from the authored moment (a founding day, a national day: facts, not demo moments).
QString shifted(const QString& text, qint64 seconds);
std::string shifted(const std::string& text);

// Every string value of the document moved by shiftSeconds(), at any depth; keys never.
void shiftAll(nlohmann::ordered_json& json);
// A fixture's JSON text with its dates moved; a text that does not parse comes back unchanged.
QByteArray shiftAll(const QByteArray& jsonText);
// An area's answer of fixed fixture text with the dates of its body moved; for areas that keep
// nothing a user sent, so every date they serve is a fixture's.
std::optional<loopback::Reply> shiftAll(std::optional<loopback::Reply> reply);

} // namespace demo_dates
