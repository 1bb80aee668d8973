#pragma once

// What the calendar shows of its events, as pure functions of the events and "now": the day's
// heading and empty text, the card's time text, the requests the "Generate" actions compose, and
// the snapshot the assistant reads.

#include "models/screen_snapshot.h"
#include "models/tracked_event.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace calendar_rules {
// "Today's Events", or "Events for March 5, 2025".
QString heading(const QDateTime& selectedDay, const QDateTime& now);
// "No events today" or "No events scheduled".
QString emptyText(const QDateTime& selectedDay, const QDateTime& now);
// From the whole days between now and the event (elapsed time, the fraction dropped toward
// zero): 0 "Today" at exactly 00:00, else "HH:mm"; 1 "Tomorrow"; -1 "Yesterday"; 2 to 7 "3d";
// any other the event's formattedDate.
QString timeText(const TrackedEvent& event, const QDateTime& now);

// The "Generate" actions in order: {asset name, label}.
struct GenerateAction {
    QString name;  // "x", "facebook", "youtube", "content"
    QString label; // "Tweet", "Facebook Post", "Video", "Poster"
};
const QList<GenerateAction>& generateActions();
// The request an action composes for the event (any other label: the general wording).
QString composedRequest(const QString& actionLabel, const TrackedEvent& event);

// The "calendar" snapshot of all loaded events, captured at now.
ScreenSnapshot snapshot(const QList<TrackedEvent>& events, const QDateTime& now);
} // namespace calendar_rules
