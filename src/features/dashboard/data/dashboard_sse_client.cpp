/*
 * Reads the dashboard's server-sent events over HTTP, either as a generator over the whole stream
 * or as a single module's refresh. Both build a path, pass the request through the authorizer,
 * open the stream on the engine and feed its pieces to a DashboardEventReader, whose events become
 * DashboardModuleUpdate values. The generator throws when the stream fails, while the refresh
 * turns each failure into an empty result. Both work on copies of the client's shared parts, so a
 * wait does not depend on the client.
 */
#include "features/dashboard/data/dashboard_sse_client.h"

#include "net/dio_client.h"
#include "net/http_engine.h"
#include "features/dashboard/data/dashboard_event_reader.h"
#include "features/dashboard/data/dashboard_log.h"
#include "storage/file_logger.h"
#include "utils/async.h"
#include "utils/json_read.h"
#include "utils/path_segment.h"

#include <QUrl>

namespace {

// Reserved characters are encoded too, so "a&b" becomes "a%26b" and cannot start another
// parameter; the result is plain ASCII, which Latin-1 reads without loss.
QString encodedQueryValue(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// An empty id counts as no subject, so no bare "subject_id=" is sent.
bool hasSubject(const std::optional<QString>& subjectId) { return subjectId && !subjectId->isEmpty(); }

RequestOptions streamRequest(const QString& path)
{
    RequestOptions options = RequestOptions::get(path);
    options.headers.set(QStringLiteral("Accept"), QStringLiteral("text/event-stream"));
    options.headers.set(QStringLiteral("Cache-Control"), QStringLiteral("no-cache"));
    return options;
}

// The client's token is checked while the client is there (a stream that starts as its root
// ends goes without).
QCoro::Task<RequestOptions> authorizeWithClient(DioClient* http, std::weak_ptr<bool> alive, std::shared_ptr<HttpEngine> engine,
                                                RequestOptions options)
{
    // The raw pointer says nothing about whether its client still exists, so the lifetime token is
    // tested before it is used. The request is prepared whatever the token check answers.
    if (!alive.expired()) {
        const bool fresh = co_await http->ensureValidToken();
        Q_UNUSED(fresh);
    }
    co_return co_await engine->prepare(std::move(options));
}

// The reason of a failure for a log line: never the text that was received.
QString sseFailureText(const std::exception_ptr& error) { return describeException(error); }

} // namespace

// Takes the object apart: "module", "data" and "computedAt" must be there, while a missing "hash"
// becomes an empty string. Everything that can be refused is checked before "data" is moved out,
// and copies of the update then share that one payload.
DashboardModuleUpdate DashboardModuleUpdate::fromJson(Json&& json)
{
    if (!json.is_object()) throw json::TypeError("module-update: the data is not an object");
    DashboardModuleUpdate update;
    update.module = json::exact::requiredText(json, "module");
    update.shapeId = json::exact::optText(json, "shapeId");
    if (!json::exact::optObject(json, "data")) throw json::TypeError("type error: \"data\" should be a map, got nothing");
    update.hash = json::exact::optText(json, "hash").value_or(QString());
    const std::optional<QDateTime> computedAt = json::exact::optIsoTime(json, "computedAt");
    if (!computedAt) throw json::TypeError("type error: \"computedAt\" should be an ISO-8601 time, got nothing");
    update.computedAt = *computedAt;
    // Moved, not copied: a module's data can be large.
    update.data = std::make_shared<const Json>(std::move(json["data"]));
    return update;
}

DashboardSseClient::DashboardSseClient(std::shared_ptr<HttpEngine> engine, std::shared_ptr<FileLogger> log, Authorizer authorize)
    : m_engine(std::move(engine))
    , m_log(std::move(log))
    , m_authorize(std::move(authorize))
{
    if (!m_authorize) {
        // Held weakly, so the authorizer alone does not keep the engine alive; once the engine is
        // gone the options pass through unchanged.
        const std::weak_ptr<HttpEngine> weak = m_engine;
        m_authorize = [weak](RequestOptions options) -> QCoro::Task<RequestOptions> {
            const std::shared_ptr<HttpEngine> engine = weak.lock();
            if (!engine) co_return options;
            co_return co_await engine->prepare(std::move(options));
        };
    }
}

// The authorizer here is a plain function that returns a task. It hands its captures on as
// arguments, which the called coroutine keeps in its own frame, so they stay valid across the
// waits even if the lambda is gone.
DashboardSseClient::DashboardSseClient(DioClient& http)
    : DashboardSseClient(http.sharedEngine(), http.fileLog(),
                         [client = &http, alive = http.lifetime(), weak = std::weak_ptr<HttpEngine>(http.sharedEngine())](
                             RequestOptions options) -> QCoro::Task<RequestOptions> {
                             const std::shared_ptr<HttpEngine> engine = weak.lock();
                             if (!engine) return [](RequestOptions o) -> QCoro::Task<RequestOptions> { co_return o; }(std::move(options));
                             return authorizeWithClient(client, alive, engine, std::move(options));
                         })
{
}

// With full set and the subject "a b" the path ends in "?full=true&subject_id=a%20b"; with neither
// there is no "?".
QString DashboardSseClient::streamPath(bool full, const std::optional<QString>& subjectId)
{
    QStringList parts;
    if (full) parts.append(QStringLiteral("full=true"));
    if (hasSubject(subjectId)) parts.append(QStringLiteral("subject_id=") + encodedQueryValue(*subjectId));
    const QString path = DioClient::url(QStringLiteral("/dashboard/stream"));
    return parts.isEmpty() ? path : path + QLatin1Char('?') + parts.join(QLatin1Char('&'));
}

QString DashboardSseClient::refreshPath(const QString& moduleId, const std::optional<QString>& subjectId)
{
    QString path = DioClient::url(QStringLiteral("/dashboard/refresh/") + pathSegment(moduleId));
    if (hasSubject(subjectId)) path += QStringLiteral("?subject_id=") + encodedQueryValue(*subjectId);
    return path;
}

QCoro::AsyncGenerator<DashboardModuleUpdate> DashboardSseClient::streamAllModules(bool full, std::optional<QString> subjectId)
{
    // An async generator starts suspended, so these copies are made when the consumer first asks
    // for an update. The client must still exist then; afterwards the body uses its locals only.
    const std::shared_ptr<HttpEngine> engine = m_engine;
    const Authorizer authorize = m_authorize;
    const std::shared_ptr<FileLogger> log = m_log;
    const QString path = streamPath(full, subjectId);
    qCDebug(lcDashboard).noquote() << "[DashboardSSE] 🌊 Opening " + path + " connection";
    log->log(QStringLiteral("[DashboardSSE] Opening ") + path + QStringLiteral(" connection"));

    const auto fail = [&log](const std::exception_ptr& error) {
        const QString text = sseFailureText(error);
        qCDebug(lcDashboard).noquote() << "[DashboardSSE] ❌ Stream error: " + text;
        log->log(QStringLiteral("[DashboardSSE] Stream error: ") + text);
    };

    std::unique_ptr<HttpStream> stream;
    try {
        RequestOptions options = co_await authorize(streamRequest(path));
        stream = co_await engine->openStream(std::move(options));
    } catch (...) {
        fail(std::current_exception());
        throw;
    }

    DashboardEventReader reader(DashboardEventReader::LineEnd::trimTrailingSpace);
    // A failure ends the stream once the events read before it have been handed over.
    std::exception_ptr failure;
    // Events already read go out before another piece is awaited, and co_yield suspends until the
    // consumer wants more, so the body is read at the consumer's pace.
    for (;;) {
        std::optional<DashboardEvent> event = reader.take();
        if (!event) {
            if (failure) {
                fail(failure);
                std::rethrow_exception(failure);
            }
            std::optional<QByteArray> piece;
            try {
                piece = co_await stream->next();
                if (piece) reader.feed(*piece);
            } catch (...) {
                // Kept for later because feed() may have queued events before it threw. For a
                // piece with one whole event followed by malformed bytes, the next round takes
                // that event, and the round after it finds none and rethrows.
                failure = std::current_exception();
                continue;
            }
            // The body may end without a "complete" event and that is no failure; an event still
            // lacking its closing empty line is dropped.
            if (!piece) break;
            continue;
        }
        if (event->name == QLatin1String("module-update")) {
            // Declared outside the try so that the catch covers parsing alone. An update that
            // cannot be read costs only itself, and the loop goes on with the next event.
            std::optional<DashboardModuleUpdate> update;
            try {
                std::optional<Json> parsed = json::parse(event->data.toUtf8());
                if (!parsed) throw json::TypeError("module-update: the data is not valid JSON");
                update = DashboardModuleUpdate::fromJson(std::move(*parsed));
            } catch (...) {
                const QString text = sseFailureText(std::current_exception());
                qCDebug(lcDashboard).noquote() << "[DashboardSSE] ❌ Failed to parse module-update: " + text;
                log->log(QStringLiteral("[DashboardSSE] Failed to parse module-update: ") + text);
                continue;
            }
            qCDebug(lcDashboard).noquote() << "[DashboardSSE] ✅ Module update: " + update->module;
            log->log(QStringLiteral("[DashboardSSE] Module update received: ") + update->module);
            co_yield std::move(*update);
        } else if (event->name == QLatin1String("complete")) {
            qCDebug(lcDashboard).noquote() << "[DashboardSSE] 🏁 Stream complete";
            log->log(QStringLiteral("[DashboardSSE] Stream complete"));
            // Ends at once instead of waiting for the server to close the connection; events
            // queued after "complete" are not delivered.
            stream->cancel();
            co_return;
        } else if (event->name == QLatin1String("error")) {
            // This event is logged but does not end the stream: reading goes on until "complete",
            // the end of the body or a failure.
            qCDebug(lcDashboard).noquote() << "[DashboardSSE] ❌ Server error: " + event->data;
            // The server's text may carry anything; the file log keeps its size only.
            log->log(QStringLiteral("[DashboardSSE] Server error (") + QString::number(event->data.toUtf8().size())
                     + QStringLiteral(" bytes)"));
        }
    }
    qCDebug(lcDashboard).noquote() << "[DashboardSSE] 🔌 Stream ended";
    log->log(QStringLiteral("[DashboardSSE] Stream ended normally"));
}

// The first "module-update" or "module-error" decides the result, and events of other names are
// skipped. The arguments are taken by value because they are used after the waits, when the
// caller's own strings may be gone.
QCoro::Task<std::optional<DashboardModuleUpdate>> DashboardSseClient::refreshModule(QString moduleId,
                                                                                   std::optional<QString> subjectId)
{
    // Unlike the generator, a task runs at once up to its first suspension, so these copies are
    // made during the call itself.
    const std::shared_ptr<HttpEngine> engine = m_engine;
    const Authorizer authorize = m_authorize;
    qCDebug(lcDashboard).noquote() << "[DashboardSSE] 🔄 Refreshing module: " + moduleId;
    try {
        RequestOptions options = co_await authorize(streamRequest(refreshPath(moduleId, subjectId)));
        std::unique_ptr<HttpStream> stream = co_await engine->openStream(std::move(options));
        DashboardEventReader reader(DashboardEventReader::LineEnd::stripCarriageReturn);
        for (;;) {
            std::optional<DashboardEvent> event = reader.take();
            if (!event) {
                std::optional<QByteArray> piece = co_await stream->next();
                // The body ended before either deciding event came, which leads to the empty
                // result below the loop.
                if (!piece) break;
                reader.feed(*piece);
                continue;
            }
            if (event->name == QLatin1String("module-update")) {
                // One answer is enough, so the stream is closed before parsing, whether or not the
                // data turns out to be readable.
                stream->cancel();
                try {
                    std::optional<Json> parsed = json::parse(event->data.toUtf8());
                    if (!parsed) throw json::TypeError("module-update: the data is not valid JSON");
                    DashboardModuleUpdate update = DashboardModuleUpdate::fromJson(std::move(*parsed));
                    qCDebug(lcDashboard).noquote() << "[DashboardSSE] ✅ Module refreshed: " + update.module;
                    co_return update;
                } catch (const std::exception& e) {
                    qCDebug(lcDashboard).noquote() << "[DashboardSSE] ❌ Failed to parse module-update: " + QString::fromUtf8(e.what());
                    co_return std::nullopt;
                }
            }
            if (event->name == QLatin1String("module-error")) {
                qCDebug(lcDashboard).noquote() << "[DashboardSSE] ❌ Module error: " + event->data;
                stream->cancel();
                co_return std::nullopt;
            }
        }
        qCDebug(lcDashboard).noquote() << "[DashboardSSE] ⚠️ No module-update received for " + moduleId;
        co_return std::nullopt;
    } catch (...) {
        // Authorization, connection and decoding failures all end here, so a caller sees an empty
        // result rather than an exception.
        qCDebug(lcDashboard).noquote() << "[DashboardSSE] ❌ Refresh error for " + moduleId + ": "
                + sseFailureText(std::current_exception());
        co_return std::nullopt;
    }
}
