#pragma once

#include "net/http_engine.h"
#include "storage/preference_store.h"
#include "utils/async.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The backend service a request goes to.
class Clock;
class CredentialStore;
class FileLogger;

enum class MicroserviceHost { api, auth, ai, sm };
QString microserviceHostName(MicroserviceHost host); // "MicroserviceHost.api"

// The HTTP client of the app, one per composition root (which owns it). Every service builds its
// URL with DioClient::url and sends through its engine, which logs each request, attaches the bearer token, the brand and
// the delegation headers, refreshes an expiring token before the request leaves, and hands
// failures to the error handler.
class DioClient {
public:
    // A client with no state over the transport (QNAM when null), its tokens in the credential
    // store; the leader a delegated request acts for is read from the preferences.
    // The token's expiry is read against clock. Its requests, responses and token refreshes are
    // written to log.
    DioClient(std::shared_ptr<HttpTransport> transport, std::shared_ptr<CredentialStore> credentials,
              PreferenceStoreSource preferences, std::shared_ptr<Clock> clock, std::shared_ptr<FileLogger> log);

    HttpEngine& engine() { return *m_engine; }
    // Where its tokens are kept.
    CredentialStore& credentials() const { return *m_credentials; }
    PreferenceStore& preferences() const { return m_preferences(); }
    const PreferenceStoreSource& preferenceSource() const { return m_preferences; }
    std::shared_ptr<HttpEngine> sharedEngine() { return m_engine; }
    // The file log its request lines go to (its root's), for the services over it.
    const std::shared_ptr<FileLogger>& fileLog() const { return m_log; }
    // The clock it was made over (its root's), shared like the engine with work that may
    // outlive the client.
    std::shared_ptr<Clock> sharedClock() const { return m_clock; }
    // Expires when the client goes (or begins again): what work that waits across its end checks
    // before it touches the client.
    std::weak_ptr<bool> lifetime() const { return m_lifetime; }
    // Sends through this client's engine, holding the engine for the whole request: a request
    // still in flight when the client goes ends normally. Throws HttpFailure.
    QCoro::Task<HttpResponse> send(RequestOptions options);

    // Configures the engine once: base URL, 120 s time-outs, the interceptor. Later calls do
    // nothing.
    void init();
    bool isInitialized() const { return m_initialized; }

    static QString url(const QString& path, MicroserviceHost host = MicroserviceHost::api);
    static QString baseUrlFor(MicroserviceHost host);
    static constexpr MicroserviceHost defaultHost = MicroserviceHost::api;

    // Whether the URL belongs to one of the four backend services. Credentials go only there.
    static bool isBackendUrl(const QUrl& url);

    // True when the stored token is still valid, else the result of a refresh.
    QCoro::Task<bool> ensureValidToken();
    QCoro::Task<bool> isAccessTokenExpired();
    // Single-flight: every caller that arrives while a refresh runs shares its result.
    QCoro::Task<bool> attemptTokenRefresh();
    QCoro::Task<void> clearAllTokens();
    void refreshSessionContextInBackground();
    RequestOptions addDelegationHeaders(RequestOptions options) const;
    // The credentials of a request to url. Nothing for a URL outside the four backend hosts;
    // for the backend the bearer token when token holds one, and the delegation headers when
    // the user acts for another leader (never on sign-in paths).
    HttpHeaders authHeaders(const QUrl& url, const std::optional<QString>& token) const;
    // The same with the stored access token, refreshed first when it has expired (a failed
    // refresh is the sign-in layer's to report: the stored token goes). Throws when the
    // credential store cannot be read, and when the client goes while it waits (no request
    // should leave for a client that is gone).
    QCoro::Task<HttpHeaders> authHeaders(QUrl url);

    // The sign-in layer plugs in here: the user id of the loaded session context (none when no
    // context is loaded), the session refresh after a token refresh, and the error handler
    // that turns failures into toasts, retries and sign-outs.
    using SessionUserIdProvider = std::function<std::optional<QString>()>;
    using SessionRefresher = std::function<QCoro::Task<void>(int maxRetries)>;
    void setSessionUserIdProvider(SessionUserIdProvider provider) { m_sessionUserId = std::move(provider); }
    void setSessionRefresher(SessionRefresher refresher) { m_sessionRefresher = std::move(refresher); }
    void setErrorHandler(std::shared_ptr<HttpInterceptor> handler) { m_errorHandler = std::move(handler); }
    std::shared_ptr<HttpInterceptor> errorHandler() const { return m_errorHandler; }

    // The text the request log shows for a body: empty when there is none, when the path is a
    // sign-in path, or when any key at any depth names a secret; cut at 200 characters.
    static QString bodySuffix(const RequestOptions& options);
    // The URL as the log shows it: values of secret query parameters replaced by "[REDACTED]".
    static QString redactedUrl(const QUrl& url);

    // The time-out of every phase of a request.
    static constexpr std::chrono::milliseconds defaultTimeout{120000};

    ~DioClient();

private:
    class Interceptor;

    QCoro::Task<bool> runTokenRefresh();

    std::shared_ptr<HttpEngine> m_engine;
    // Shared with the requests in flight, which may outlive the client.
    std::shared_ptr<CredentialStore> m_credentials;
    PreferenceStoreSource m_preferences;
    // Shared, like the credentials, with the refreshes in flight.
    std::shared_ptr<Clock> m_clock;
    // Shared with the requests in flight, which log their response after the client is gone.
    std::shared_ptr<FileLogger> m_log;
    std::shared_ptr<Interceptor> m_interceptor;
    // Expires with the client: a refresh that waits across its end sees it gone.
    std::shared_ptr<bool> m_lifetime;
    bool m_initialized = false;
    std::shared_ptr<SingleFlight<bool>> m_refresh = std::make_shared<SingleFlight<bool>>();
    SessionUserIdProvider m_sessionUserId;
    SessionRefresher m_sessionRefresher;
    std::shared_ptr<HttpInterceptor> m_errorHandler;
};
