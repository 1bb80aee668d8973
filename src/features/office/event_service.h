#pragma once

#include "models/pagination/pagination_models.h"
#include "models/tracked_event.h"

#include <QCoroTask>
#include <QList>

#include <optional>

class DioClient;

// The leader's tracked events on the main API, through the HTTP client given.
class CalendarEventRepository {
public:
    explicit CalendarEventRepository(DioClient& http)
        : m_http(http)
    {
    }

    // Every active event in one request. A reply that is not a success envelope gives an empty
    // page; an event that does not read is left out with a log line; request failures go to the
    // caller.
    QCoro::Task<PaginatedResponse<TrackedEvent>> getEvents();

private:
    DioClient& m_http;
};

class EventService {
public:
    // The active events, or none when the fetch failed (logged).
    static QCoro::Task<std::optional<QList<TrackedEvent>>> getActiveEvents(DioClient& http);
};
