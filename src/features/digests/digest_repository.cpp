/*
 * Sends a digest request, waits for the reply, unwraps the JSON body and passes the payload to the
 * record readers along with the clock's present time. Trouble is looked for in two steps: first in
 * the reply itself, then as an exception out of the readers. Audio generation skips the second
 * step, since it hands back the raw map. The four calls treat the body's envelope differently, so
 * a rule seen in one does not carry over to the next. They keep nothing between them and need no
 * order.
 */
#include "features/digests/digest_repository.h"

#include "net/dio_client.h"
#include "repositories/dashboard_widget_repository.h"
#include "net/http_types.h"
#include "net/resource_call.h"
#include "services/record_fetch.h"
#include "utils/clock.h"
#include "utils/path_segment.h"

#include <exception>

Q_LOGGING_CATEGORY(lcDigests, "morvane.digests")

namespace {

QString digestPath(const QString& id) { return QStringLiteral("/digest/") + pathSegment(id); }

// The reply's failure, or the reader's, as the log line's ending.
QString digestFailureText(const ClientReply<Json>& reply)
{
    // A status is there only when the server answered: 404 with the error "gone" gives "HTTP 404:
    // gone", while a reply without a status gives the error text alone.
    return reply.status ? QStringLiteral("HTTP %1: %2").arg(*reply.status).arg(reply.error) : reply.error;
}

QString digestReadError(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

DigestRepository::DigestRepository(DioClient& http, const Clock& clock)
    : m_http(http)
    , m_clock(clock)
{
}

QCoro::Task<DigestListResponse> DigestRepository::getDigests(int page)
{
    RequestOptions request = RequestOptions::get(QStringLiteral("/digest/history"));
    request.withQuery(QStringLiteral("page"), QString::number(page)).withQuery(QStringLiteral("limit"), QString::number(pageSize));
    const ClientReply<Json> reply = co_await resource::send(m_http, std::move(request));
    DigestListResponse failed;
    // The failure value is built before the reply is checked, because both the failed request and
    // the unreadable body return it. With 0 total pages, the caller's test "page < totalPages" is
    // false for page 1 and up, which ends its paging.
    failed.pagination.page = page;
    failed.pagination.totalPages = 0;
    if (!reply.ok()) {
        qCDebug(lcDigests).noquote() << QStringLiteral("[DigestRepository] Error fetching digests: ") + digestFailureText(reply);
        co_return failed;
    }
    // A missing or null body becomes an empty map, so it reads as a valid page without digests
    // instead of a failure.
    const Json body = reply.value && !reply.value->is_null() ? *reply.value : Json::object();
    try {
        co_return DigestListResponse::fromJson(body, m_clock.now());
    } catch (const std::exception& e) {
        qCDebug(lcDigests).noquote() << QStringLiteral("[DigestRepository] Error fetching digests: ") + digestReadError(e);
    }
    co_return failed;
}

QCoro::Task<std::optional<Digest>> DigestRepository::getLatestDigest()
{
    const ClientReply<Json> reply = co_await resource::send(m_http, RequestOptions::get(QStringLiteral("/digest/latest")));
    if (!reply.ok()) {
        qCDebug(lcDigests).noquote() << QStringLiteral("[DigestRepository] Error fetching latest digest: ") + digestFailureText(reply);
        co_return std::nullopt;
    }
    const Json body = reply.value ? *reply.value : Json();
    const Json* data = body.is_object() ? json::findExact(body, "data") : nullptr;
    // Unlike the history, this call insists on reported success. A reply without "data" or without
    // success is an ordinary "none" and writes no log line.
    if (!data || !record_fetch::reportsSuccess(body)) co_return std::nullopt;
    try {
        co_return Digest::fromJson(*data, m_clock.now());
    } catch (const std::exception& e) {
        qCDebug(lcDigests).noquote() << QStringLiteral("[DigestRepository] Error fetching latest digest: ") + digestReadError(e);
    }
    co_return std::nullopt;
}

// The id is taken by value because it is used again after the wait: the coroutine keeps its own
// copy while the caller's string may be gone.
QCoro::Task<std::optional<Digest>> DigestRepository::getDigest(QString id)
{
    const ClientReply<Json> reply = co_await resource::send(m_http, RequestOptions::get(digestPath(id)));
    const QString opening = QStringLiteral("[DigestRepository] Error fetching digest ") + id + QStringLiteral(": ");
    if (!reply.ok()) {
        qCDebug(lcDigests).noquote() << opening + digestFailureText(reply);
        co_return std::nullopt;
    }
    if (!reply.value || reply.value->is_null()) co_return std::nullopt;
    const Json& body = *reply.value;
    const Json* data = body.is_object() ? json::findExact(body, "data") : nullptr;
    try {
        // Both shapes are accepted, {"data": {...}} and the bare digest map, and success is not
        // asked about. A body that is no map reaches the reader too, which rejects it by throwing.
        co_return Digest::fromJson(data ? *data : body, m_clock.now());
    } catch (const std::exception& e) {
        qCDebug(lcDigests).noquote() << opening + digestReadError(e);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Json>> DigestRepository::generateAudio(QString id)
{
    const ClientReply<Json> reply = co_await DashboardWidgetRepository::requestDigestAudio(m_http, id);
    if (!reply.ok()) {
        qCDebug(lcDigests).noquote() << QStringLiteral("[DigestRepository] Error generating audio for ") + id + QStringLiteral(": ")
                                            + digestFailureText(reply);
        co_return std::nullopt;
    }
    const Json body = reply.value ? *reply.value : Json();
    const Json* data = body.is_object() ? json::findExact(body, "data") : nullptr;
    // No record reader follows to reject another JSON kind, so the map check is made here.
    if (!record_fetch::reportsSuccess(body) || !data || !data->is_object()) co_return std::nullopt;
    co_return *data;
}
