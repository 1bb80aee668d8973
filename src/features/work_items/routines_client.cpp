/*
 * Turns each routine or library operation into one HTTP request, and the JSON that comes back into
 * typed values. Requests go through send(), which builds the options and hands back the reply's
 * body; pause() and resume() meet in patchStatus(). Nothing is kept between calls but the
 * reference to the HTTP client. Errors leave as exceptions after a debug line, so callers have to
 * catch them, while an empty optional or list means that a reply came without usable data.
 */
#include "features/work_items/routines_client.h"

#include "net/dio_client.h"
#include "net/http_engine.h"
#include "services/library_reply.h"
#include "services/record_fetch.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

#include <stdexcept>

namespace {

void logRoutineFailure(const QString& what, const std::exception& error)
{
    qCDebug(lcNet).noquote() << QStringLiteral("[RoutinesClient] ") + what + QString::fromUtf8(error.what());
}

} // namespace

// The parameters are taken by value because a coroutine can outlive its caller's temporaries;
// references could dangle once it suspends.
QCoro::Task<Json> RoutinesClient::send(QString method, QString path, std::optional<Json> body, bool quiet)
{
    RequestOptions options = RequestOptions::make(method, DioClient::url(path));
    if (body) options.withJson(std::move(*body));
    // This only silences the HTTP client's own toast; the exception still reaches the caller.
    options.flags.suppressErrorToast = quiet;
    // The engine is held for the whole request, as the shared client's own fetch does.
    const std::shared_ptr<HttpEngine> engine = m_http.sharedEngine();
    HttpResponse response = co_await engine->fetch(std::move(options));
    co_return std::move(response.data);
}

QCoro::Task<std::optional<Routine>> RoutinesClient::patchStatus(QString id, RoutineStatus status)
{
    try {
        auto sending = send(QStringLiteral("PATCH"), record_fetch::path("/routines/", id),
                                          Json{{"status", json::toStd(routineStatusWire(status))}});
        const Json body = co_await sending;
        // The reply's shape is judged after the request went through, so an empty result here does
        // not mean that the status change was refused.
        const Json* data = body.is_object() ? json::exact::objectIf(body, "data") : nullptr;
        if (!data) co_return std::nullopt;
        co_return Routine::fromJson(*data);
    } catch (const std::exception& error) {
        logRoutineFailure(QStringLiteral("patchStatus(") + id + QStringLiteral(") failed: "), error);
        // A bare throw passes on the same exception object, so callers can still tell its type.
        throw;
    }
}

QCoro::Task<QList<Routine>> RoutinesClient::listRoutines()
{
    try {
        auto fetching = send(QStringLiteral("GET"), QStringLiteral("/routines"));
        const Json body = co_await fetching;
        QList<Routine> out;
        if (const Json* items = record_fetch::listOfData(body, "items")) {
            // Elements that are not maps are passed over, but an exception from Routine::fromJson
            // gives up the whole list.
            for (const Json& item : *items)
                if (item.is_object()) out.append(Routine::fromJson(item));
        }
        co_return out;
    } catch (const std::exception& error) {
        logRoutineFailure(QStringLiteral("listRoutines failed: "), error);
        throw;
    }
}

QCoro::Task<std::optional<Routine>> RoutinesClient::pause(QString id)
{
    auto patching = patchStatus(std::move(id), RoutineStatus::paused);
    co_return co_await patching;
}

QCoro::Task<std::optional<Routine>> RoutinesClient::resume(QString id)
{
    auto patching = patchStatus(std::move(id), RoutineStatus::scheduled);
    co_return co_await patching;
}

QCoro::Task<bool> RoutinesClient::trigger(QString id)
{
    try {
        // The suffix is added after the id has been encoded, so its slash stays a path separator:
        // the id "a/b" gives "/routines/a%2Fb/trigger".
        auto sending = send(QStringLiteral("POST"), record_fetch::path("/routines/", id) + QStringLiteral("/trigger"));
        co_await sending;
        // The reply's body is ignored. False is never returned, as a failure leaves by exception.
        co_return true;
    } catch (const std::exception& error) {
        logRoutineFailure(QStringLiteral("trigger(") + id + QStringLiteral(") failed: "), error);
        throw;
    }
}

QCoro::Task<bool> RoutinesClient::remove(QString id)
{
    try {
        // The id is not moved away here, because the catch block still needs it for the log line.
        auto sending = send(QStringLiteral("DELETE"), record_fetch::path("/routines/", id));
        co_await sending;
        co_return true;
    } catch (const std::exception& error) {
        logRoutineFailure(QStringLiteral("remove(") + id + QStringLiteral(") failed: "), error);
        throw;
    }
}

QCoro::Task<QList<CheckinLibraryEntry>> RoutinesClient::listLibrary()
{
    try {
        // The missing body has to be spelled out to reach the last parameter, quiet.
        auto fetching = send(QStringLiteral("GET"), QStringLiteral("/routines/library"), std::nullopt, true);
        const Json body = co_await fetching;
        QList<CheckinLibraryEntry> out;
        if (const Json* items = library_reply::items(body)) {
            for (const Json& item : *items)
                if (item.is_object()) out.append(CheckinLibraryEntry::fromJson(item));
        }
        co_return out;
    } catch (const std::exception& error) {
        logRoutineFailure(QStringLiteral("listLibrary failed: "), error);
        throw;
    }
}

QCoro::Task<CheckinImportResult> RoutinesClient::importFromLibrary(QString tag)
{
    try {
        auto sending = send(QStringLiteral("POST"), record_fetch::path("/routines/library/", tag) + QStringLiteral("/import"),
                                          std::nullopt, true);
        const Json body = co_await sending;
        const Json* data = isSuccessEnvelope(body) ? json::exact::objectIf(body, "data") : nullptr;
        // Thrown inside the try, so a refused import is logged and rethrown just as a transport
        // failure is.
        if (!data) throw std::runtime_error("Failed to import check-in");
        co_return CheckinImportResult::fromJson(*data);
    } catch (const std::exception& error) {
        logRoutineFailure(QStringLiteral("importFromLibrary(") + tag + QStringLiteral(") failed: "), error);
        throw;
    }
}
