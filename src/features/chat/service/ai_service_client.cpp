/*
 * Builds the URLs, headers and options of the AI service's requests and sends them through one
 * engine, made on first use. A reply takes two steps: the caller awaits authHeaders, then passes
 * the result to openReply, whose failures travel on to the caller. The status check and the stop
 * fetch their credentials themselves, put short limits on their own options and turn failures into
 * debug lines. Between their two waits they test a weak pointer to m_lifetime, since a coroutine
 * can outlive the client that started it.
 */
#include "features/chat/service/ai_service_client.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "net/http_engine.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

#include <QUrl>

namespace {
// The turn's request waits as long as the connection lives.
constexpr auto kAiStreamWait = std::chrono::hours(24);
constexpr int kRunStatusTimeoutMs = 5000;
constexpr int kStopTimeoutMs = 3000;

// The id goes through pathSegment because it becomes one part of the path; aiStopUrl needs no such
// step, as stopRun carries the id in its JSON body.
QString aiRunStatusUrl(const QString& conversationId)
{
    return EnvConfig::aiBaseUrl() + QStringLiteral("/conversation/") + pathSegment(conversationId)
         + QStringLiteral("/run-status");
}

QString aiStopUrl() { return EnvConfig::aiBaseUrl() + QStringLiteral("/conversation/stop"); }

// Writes one limit into all three time-out fields, which for this request takes the place of the
// 24 hours that engine() sets as the default.
void setAiRequestTimeout(RequestOptions& options, int ms)
{
    const auto timeout = std::chrono::milliseconds(ms);
    options.connectTimeout = timeout;
    options.sendTimeout = timeout;
    options.receiveTimeout = timeout;
}
} // namespace

// A null transport is stored as it is; engine() puts a NetworkTransport in its place when the
// first request needs one.
AiServiceClient::AiServiceClient(DioClient& http, std::shared_ptr<HttpTransport> transport)
    : m_http(http)
    , m_transport(std::move(transport))
{
}

// Destroying the client releases the only strong reference to m_lifetime, so the weak copies held
// by waiting coroutines expire. The engine itself lives on for as long as one of them holds its
// shared pointer.
AiServiceClient::~AiServiceClient() = default;

QString AiServiceClient::respondUrl() { return EnvConfig::aiBaseUrl() + QStringLiteral("/conversation/respond"); }

std::shared_ptr<HttpEngine> AiServiceClient::engine()
{
    if (!m_engine) {
        m_engine = std::make_shared<HttpEngine>(m_transport ? m_transport : std::make_shared<NetworkTransport>());
        m_engine->options().connectTimeout = kAiStreamWait;
        m_engine->options().sendTimeout = kAiStreamWait;
        m_engine->options().receiveTimeout = kAiStreamWait;
    }
    return m_engine;
}

QCoro::Task<HttpHeaders> AiServiceClient::authHeaders()
{
    // Every request of the client goes to the AI service's host.
    co_return co_await m_http.authHeaders(QUrl(respondUrl()));
}

// The client may be gone by the time an answer arrives (its chat closed): the coroutines below
// take the engine first and touch nothing of the client after a wait.

QCoro::Task<std::shared_ptr<HttpStream>> AiServiceClient::openReply(HttpHeaders auth, QByteArray body,
                                                                    std::optional<QString> conversationId,
                                                                    std::shared_ptr<CancelToken> cancel)
{
    // The arguments come by value because the coroutine's frame has to own them across the wait; a
    // reference could dangle once the caller has moved on.
    const std::shared_ptr<HttpEngine> streams = engine();
    HttpHeaders headers = std::move(auth);
    headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    headers.set(QStringLiteral("Accept"), QStringLiteral("text/event-stream"));
    // Without an id the header is left out altogether; an id that is present but empty is still
    // set.
    if (conversationId) headers.set(QStringLiteral("x-conversation-id"), *conversationId);
    RequestOptions options = RequestOptions::post(respondUrl());
    options.headers = headers;
    options.rawBody = std::move(body);
    options.contentType = QStringLiteral("application/json");
    options.cancelToken = std::move(cancel);
    std::shared_ptr<HttpStream> stream = co_await streams->openStream(std::move(options));
    co_return stream;
}

QCoro::Task<std::optional<bool>> AiServiceClient::fetchRunStatus(QString conversationId)
{
    const std::shared_ptr<HttpEngine> checks = engine();
    // Taken before the first wait, while the client is sure to exist. Afterwards the copy in the
    // coroutine's frame can be tested without reading a member.
    const std::weak_ptr<bool> alive = m_lifetime;
    try {
        HttpHeaders headers = co_await authHeaders();
        if (alive.expired()) co_return std::nullopt;
        RequestOptions options = RequestOptions::get(aiRunStatusUrl(conversationId));
        options.headers = headers;
        setAiRequestTimeout(options, kRunStatusTimeoutMs);
        const HttpResponse response = co_await checks->fetch(std::move(options));
        // A bad status is handled both here, on a returned response, and in the HttpFailure
        // handler, so the log names the code either way.
        if (!isSuccessStatus(response.statusCode)) {
            qCDebug(lcChat).noquote() << "[ChatService] run-status returned " + QString::number(response.statusCode);
            co_return std::nullopt;
        }
        // Keeps "no run" apart from "unknown": {"data":{"active":false}} gives false, while a
        // missing data object or a missing flag gives nullopt.
        const Json* data = json::exact::objectIf(response.data, "data");
        if (!data) co_return std::nullopt;
        co_return json::exact::boolIf(*data, "active");
    } catch (const HttpFailure& failure) {
        if (failure.response()) {
            qCDebug(lcChat).noquote() << "[ChatService] run-status returned " + QString::number(failure.response()->statusCode);
        } else {
            qCDebug(lcChat).noquote() << "[ChatService] run-status check failed: " + failure.message();
        }
    } catch (...) {
        qCDebug(lcChat).noquote() << "[ChatService] run-status check failed: " + describeException(std::current_exception());
    }
    // Reached only from the handlers above; the paths through the try block return on their own.
    co_return std::nullopt;
}

QCoro::Task<void> AiServiceClient::stopRun(QString conversationId)
{
    const std::shared_ptr<HttpEngine> stops = engine();
    const std::weak_ptr<bool> alive = m_lifetime;
    try {
        HttpHeaders headers = co_await authHeaders();
        if (alive.expired()) co_return;
        headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
        RequestOptions options = RequestOptions::post(aiStopUrl());
        options.headers = headers;
        // The double braces make an object with one member: for the id c1 the body is
        // {"conversationId":"c1"}.
        options.rawBody = QByteArray::fromStdString(json::dump(Json{{"conversationId", conversationId.toStdString()}}));
        options.contentType = QStringLiteral("application/json");
        setAiRequestTimeout(options, kStopTimeoutMs);
        const HttpResponse response = co_await stops->fetch(std::move(options));
        // An unwelcome status ends in a log line with the size of the body, not its text.
        if (!isSuccessStatus(response.statusCode)) {
            qCDebug(lcChat).noquote() << "[ChatService] /conversation/stop returned " + QString::number(response.statusCode)
                                             + ": " + QString::number(response.bytes.size()) + " bytes";
        }
    } catch (const HttpFailure& failure) {
        if (failure.response()) {
            qCDebug(lcChat).noquote() << "[ChatService] /conversation/stop returned " + QString::number(failure.response()->statusCode)
                                             + ": " + QString::number(failure.response()->bytes.size()) + " bytes";
        } else {
            qCDebug(lcChat).noquote() << "[ChatService] /conversation/stop failed (non-fatal — the server run may keep going "
                                         "until it completes on its own): " + failure.message();
        }
    } catch (const std::exception& error) {
        qCDebug(lcChat).noquote() << "[ChatService] /conversation/stop failed (non-fatal — the server run may keep going "
                                     "until it completes on its own): " + QString::fromUtf8(error.what());
    }
}
