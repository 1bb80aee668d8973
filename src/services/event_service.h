#pragma once

#include "models/pagination/pagination_models.h"
#include "models/tracked_event.h"

#include <QCoroTask>
#include <QList>

#include <optional>

// The leader's tracked events on the main API.
class CalendarEventRepository {
public:
    // Every active event in one request. A reply that is not a success envelope gives an empty
    // page; an event that does not read is left out with a log line; request failures go to the
    // caller.
    QCoro::Task<PaginatedResponse<TrackedEvent>> getEvents();
};

class EventService {
public:
    // The active events, or none when the fetch failed (logged).
    static QCoro::Task<std::optional<QList<TrackedEvent>>> getActiveEvents();
};
