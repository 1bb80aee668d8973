/*
 * Fetches the active events over HTTP and turns the reply into a list that survives single bad
 * entries. getActiveEvents is the entry point: it makes a repository for one call, awaits its page
 * and passes on the items. Errors are handled at two levels: a bad item is dropped inside
 * getEvents, while a failed request travels up and becomes nullopt.
 */
#include "features/office/event_service.h"

#include "net/dio_client.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcEvents, "morvane.events")

QCoro::Task<PaginatedResponse<TrackedEvent>> CalendarEventRepository::getEvents()
{
    const QList<QPair<QString, QString>> query{
        {QStringLiteral("limit"), QStringLiteral("all")},
        {QStringLiteral("status"), event_status::toApiString(EventStatus::active)},
    };
    HttpResponse response = co_await m_http.engine().get(DioClient::url(QStringLiteral("/events")), query);
    // getActiveEvents passes this empty page on as an empty list, not as nullopt.
    if (!isSuccessEnvelope(response.data)) co_return PaginatedResponse<TrackedEvent>{};
    // One event that does not read is left out (and logged), so the rest still show.
    const Json data = pagination::extractData(response.data);
    const Json items = pagination::itemsOf(data);
    PaginatedResponse<TrackedEvent> page;
    // The count given here is taken before unreadable events are dropped, so page.items can end up
    // shorter.
    page.pagination = PaginationMeta::fromJson(pagination::paginationOf(data, items.size()));
    for (const Json& item : items) {
        try {
            page.items.append(TrackedEvent::fromJson(item));
        } catch (const std::exception& e) {
            // The id is looked up only on an object, so an item of another kind can still be
            // logged.
            const Json* id = item.is_object() ? json::findExact(item, "id") : nullptr;
            qCWarning(lcEvents).noquote() << QStringLiteral("\U0001F4C5 [EventService] Skipped an unreadable event ")
                    + (id && id->is_string() ? json::toQt(id->get<std::string>()) : QStringLiteral("without an id")) + QStringLiteral(": ")
                    + QString::fromUtf8(e.what());
        }
    }
    co_return page;
}

QCoro::Task<std::optional<QList<TrackedEvent>>> EventService::getActiveEvents(DioClient& http)
{
    qCDebug(lcEvents).noquote() << QStringLiteral("\U0001F4C5 [EventService] getActiveEvents called");
    try {
        // Lives in this coroutine's frame, because getEvents uses its HTTP reference while
        // suspended. The client itself must outlive the task.
        CalendarEventRepository repository(http);
        PaginatedResponse<TrackedEvent> page = co_await repository.getEvents();
        qCDebug(lcEvents).noquote() << QStringLiteral("\U0001F4C5 [EventService] Fetched %1 active events").arg(page.items.size());
        co_return page.items;
    } catch (...) {
        qCWarning(lcEvents).noquote() << QStringLiteral("\U0001F4C5 [EventService] Failed to fetch active events: ")
                + describeException(std::current_exception());
    }
    co_return std::nullopt;
}
