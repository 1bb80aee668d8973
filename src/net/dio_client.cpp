/*
 * Runs requests through one HTTP engine whose interceptor logs them, adds the bearer token and
 * delegation headers to backend URLs and passes failures to an installed handler. init() has to
 * come before the first request, since it sets the base URL and timeouts and installs that
 * interceptor. An expired token is refreshed before a backend request leaves, and simultaneous
 * refreshes share one run. Tokens are kept in the credential store and read from there when
 * needed, so a refresh hands over its result by writing to the store. Coroutines here can outlive
 * the client, so they work on shared copies and check whether it still exists after waiting.
 */
#include "net/dio_client.h"

#include "config/env_config.h"
#include "storage/credential_store.h"
#include "storage/file_logger.h"
#include "storage/preference_store.h"
#include "storage/token_store.h"
#include "utils/clock.h"
#include "utils/log_categories.h"

#include <QUrlQuery>

#include <stdexcept>

namespace {

// A read that fails counts as an absent value: a broken keyring must not break requests.
QCoro::Task<std::optional<QString>> readCredential(std::shared_ptr<CredentialStore> store, QString key)
{
    try {
        co_return co_await store->read(key);
    } catch (const std::exception& e) {
        // Callers cannot tell this from an absent entry, so a failed read of the expiry makes
        // isAccessTokenExpired() answer true and leads to a refresh attempt.
        qCWarning(lcNet).noquote() << "[DioClient] KEYCHAIN_ERROR reading" << key << ":" << e.what();
        co_return std::nullopt;
    }
}

// Matches parts of names in any case: "newPassword" and "apiKey" count, and so does a harmless
// "keyboard". A false hit only costs a log line its body.
bool isSecretName(const QString& name)
{
    const QString lower = name.toLower();
    return lower.contains(QLatin1String("password")) || lower.contains(QLatin1String("token"))
        || lower.contains(QLatin1String("secret")) || lower.contains(QLatin1String("key"));
}

// Any key at any depth that names a secret keeps the whole body out of the log.
bool holdsSecret(const Json& value)
{
    // Depth first: in {"user":{"devices":[{"pushToken":1}]}} the search goes through user, devices
    // and the first element, and stops at pushToken. Only key names are tested, so a bare text or
    // number gives false.
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (isSecretName(QString::fromStdString(it.key()))) return true;
            if (holdsSecret(it.value())) return true;
        }
    } else if (value.is_array()) {
        for (const Json& item : value) {
            if (holdsSecret(item)) return true;
        }
    }
    return false;
}

// Compares whole names, unlike isSecretName(): "state" is secret but "estate" is not. The suffix
// test adds prefixed forms such as "x-signature".
bool isSecretQueryName(const QString& name)
{
    static const QStringList names{QStringLiteral("token"), QStringLiteral("access_token"), QStringLiteral("refresh_token"),
                                   QStringLiteral("sig"), QStringLiteral("signature"), QStringLiteral("code"),
                                   QStringLiteral("state"), QStringLiteral("otp")};
    return names.contains(name.toLower()) || name.endsWith(QLatin1String("Signature"), Qt::CaseInsensitive);
}

// Case-sensitive, and both slashes are needed: "/auth/refresh" matches, a path ending in "/auth"
// does not.
bool isAuthPath(const QString& text)
{
    return text.contains(QLatin1String("/auth/")) || text.contains(QLatin1String("/oauth/"));
}

} // namespace

QString microserviceHostName(MicroserviceHost host)
{
    switch (host) {
    case MicroserviceHost::api: return QStringLiteral("MicroserviceHost.api");
    case MicroserviceHost::auth: return QStringLiteral("MicroserviceHost.auth");
    case MicroserviceHost::ai: return QStringLiteral("MicroserviceHost.ai");
    case MicroserviceHost::sm: return QStringLiteral("MicroserviceHost.sm");
    }
    // Reached only for a value outside the enumeration. With no default case above, a compiler
    // that warns about switches can point out an enumerator added without a name.
    return {};
}

// The request, response and error steps of every request through the shared engine. A request
// still in flight when its client is replaced finds the interceptor detached and passes
// through without touching the client that is gone.
class DioClient::Interceptor final : public HttpInterceptor {
public:
    Interceptor(DioClient* client, std::shared_ptr<FileLogger> log)
        : m_client(client)
        , m_log(std::move(log))
    {
    }

    // Called by the client's destructor. Requests still waiting in a step below then see a null
    // m_client when they resume.
    void detach() { m_client = nullptr; }

    QCoro::Task<RequestOptions> onRequest(RequestOptions options) override
    {
        // Logged before any credential is added, and for every request, including those that skip
        // the token step.
        m_log->log(QStringLiteral("[REQUEST] ") + options.method + QLatin1Char(' ') + redactedUrl(options.uri)
                   + bodySuffix(options));

        // Credentials go only to the backend: a signed download or a link of another host is
        // fetched without them, and with a cap on its size.
        const bool backend = isBackendUrl(options.uri);
        // Only 0 is replaced, so a limit set by the caller stands. The cap is 512 * 1024 * 1024 =
        // 536870912 bytes.
        if (!backend && options.maxResponseBytes == 0) options.maxResponseBytes = 512LL * 1024 * 1024;

        if (backend && !options.flags.skipAuthInterceptor && m_client) {
            // Copied before the first wait, because m_client may be null by the time a wait ends.
            const std::shared_ptr<CredentialStore> store = m_client->m_credentials;
            const std::shared_ptr<Clock> clock = m_client->m_clock;
            std::optional<QString> token = co_await readCredential(store, TokenStore::accessTokenKey());
            // A call that carries no token (a sign-in, before any session exists) has nothing
            // to refresh.
            if (token && !token->isEmpty() && m_client && co_await m_client->isAccessTokenExpired()) {
                const auto expiresAt = co_await readCredential(store, TokenStore::expiresAtKey());
                qCDebug(lcNet).noquote() << "[DioClient] Token expired (expires_at=" + expiresAt.value_or(QStringLiteral("null"))
                        + ", now=" + QString::number(clock->nowMs()) + ") — refreshing before " + options.path;
                // m_client is tested again because the expiry read above was a wait. A failed
                // refresh does not stop the request: it goes out with whatever token the store
                // still holds.
                if (!m_client || !co_await m_client->attemptTokenRefresh()) {
                    qCDebug(lcNet).noquote() << "[DioClient] Proactive refresh FAILED — continuing with stale token for "
                            + options.path;
                }
                // Read again because the refresh changes the store, not this variable. After a
                // success this is the new token; after a refused refresh token the entries have
                // been cleared, and the request leaves without an Authorization header.
                token = co_await readCredential(store, TokenStore::accessTokenKey());
            }
            const bool present = token && !token->isEmpty();
            // Only the token's presence is logged, never its text.
            m_log->log(QStringLiteral("[DIO_REQ] path=") + options.path
                       + QStringLiteral(" token_present=") + (present ? QStringLiteral("true") : QStringLiteral("false")));
            // Also runs when there is no token, since delegation headers do not depend on one.
            if (m_client) options.headers.set(m_client->authHeaders(options.uri, token));
        }
        // These two go on every request, whatever its host and even when the token step was
        // skipped.
        options.headers.set(QStringLiteral("x-client-type"), QStringLiteral("MOBILE"));
        options.headers.set(QStringLiteral("X-Brand"), BrandConfig::brandCode());
        co_return options;
    }

    QCoro::Task<HttpResponse> onResponse(HttpResponse response) override
    {
        m_log->log(QStringLiteral("[RESPONSE] ") + response.request.method + QLatin1Char(' ')
                   + redactedUrl(response.request.uri) + QStringLiteral(" - ") + QString::number(response.statusCode));
        co_return response;
    }

    QCoro::Task<std::optional<HttpResponse>> onError(HttpFailure failure) override
    {
        // A copy: the handler stays alive while it works, even if the client goes meanwhile.
        if (std::shared_ptr<HttpInterceptor> handler = m_client ? m_client->m_errorHandler : nullptr) {
            co_return co_await handler->onError(std::move(failure));
        }
        // With no handler installed, or the client gone, no response is offered in place of the
        // failure.
        co_return std::nullopt;
    }

private:
    // Not owned, and null once detached. It must be tested again after every co_await, since the
    // client can be destroyed during the wait.
    DioClient* m_client;
    // The client's log, which outlives the client for the requests still in flight.
    std::shared_ptr<FileLogger> m_log;
};

// A null transport selects NetworkTransport. The bool in m_lifetime carries no information:
// coroutines hold a weak_ptr to it, which expires when the client's members are destroyed.
DioClient::DioClient(std::shared_ptr<HttpTransport> transport, std::shared_ptr<CredentialStore> credentials,
                     PreferenceStoreSource preferences, std::shared_ptr<Clock> clock, std::shared_ptr<FileLogger> log)
    : m_engine(std::make_shared<HttpEngine>(transport ? std::move(transport) : std::make_shared<NetworkTransport>()))
    , m_credentials(std::move(credentials))
    , m_preferences(std::move(preferences))
    , m_clock(std::move(clock))
    , m_log(std::move(log))
    , m_lifetime(std::make_shared<bool>(true))
{
}

DioClient::~DioClient()
{
    // Null when init() never ran. Requests in flight hold their own reference to the engine, so
    // the interceptor can outlive this object and must lose its pointer here.
    if (m_interceptor) m_interceptor->detach();
}

// fetch() reaches the composition root's client (app/app_services.cpp).

QCoro::Task<HttpResponse> DioClient::send(RequestOptions options)
{
    // The local copy lives in the coroutine frame and keeps the engine alive until the reply, even
    // if the client and its member go first.
    const std::shared_ptr<HttpEngine> engine = m_engine;
    co_return co_await engine->fetch(std::move(options));
}

void DioClient::init()
{
    // A second call must do nothing: another interceptor on the same engine would log and process
    // each request twice.
    if (m_initialized) return;
    qCDebug(lcNet).noquote() << "[DioClient] Initializing interceptors...";
    // url() leaves paths for the default host relative, so they depend on this base.
    m_engine->options().baseUrl = EnvConfig::apiBaseUrl();
    m_engine->options().connectTimeout = defaultTimeout;
    m_engine->options().sendTimeout = defaultTimeout;
    m_engine->options().receiveTimeout = defaultTimeout;
    m_interceptor = std::make_shared<Interceptor>(this, m_log);
    m_engine->addInterceptor(m_interceptor);
    m_initialized = true;
}

QString DioClient::baseUrlFor(MicroserviceHost host)
{
    switch (host) {
    case MicroserviceHost::api: return EnvConfig::apiBaseUrl();
    case MicroserviceHost::auth: return EnvConfig::authBaseUrl();
    case MicroserviceHost::ai: return EnvConfig::aiBaseUrl();
    case MicroserviceHost::sm: return EnvConfig::smBaseUrl();
    }
    return EnvConfig::apiBaseUrl();
}

// Gives an absolute address unchanged, ignoring the host, a rooted path for the default host, and
// base plus path for another. With the base "B/", the path "users" becomes "/users", the base
// loses its slash and the result is "B/users".
QString DioClient::url(const QString& path, MicroserviceHost host)
{
    // Lower case serves the scheme test only; the path is returned with its own case.
    const QString lower = path.toLower();
    if (lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://"))
        || lower.startsWith(QLatin1String("ws://")) || lower.startsWith(QLatin1String("wss://"))) {
        return path;
    }
    const QString normalized = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    if (host == defaultHost) return normalized;
    QString base = baseUrlFor(host);
    if (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base + normalized;
}

bool DioClient::isBackendUrl(const QUrl& url)
{
    // A relative URL names no host of its own, so it belongs to the backend and may carry
    // credentials.
    if (url.isRelative()) return true;
    // Scheme, host and effective port must all agree; the path of the base is not compared. An
    // https base without a port matches an explicit 443 but not 8443, and http never matches
    // https.
    const auto sameOrigin = [&url](const QString& base) {
        const QUrl b(base);
        return b.scheme().compare(url.scheme(), Qt::CaseInsensitive) == 0
            && b.host().compare(url.host(), Qt::CaseInsensitive) == 0
            && b.port(b.scheme() == QLatin1String("https") ? 443 : 80) == url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    };
    return sameOrigin(EnvConfig::apiBaseUrl()) || sameOrigin(EnvConfig::authBaseUrl())
        || sameOrigin(EnvConfig::aiBaseUrl()) || sameOrigin(EnvConfig::smBaseUrl());
}

// Gives the log text for a body, or nothing when there is no body, the request goes to an auth
// path, or a field name looks secret. One such name drops the whole body, not just that field.
QString DioClient::bodySuffix(const RequestOptions& options)
{
    if (!options.hasBody()) return {};
    if (isAuthPath(options.uri.toString()) || isAuthPath(options.path)) return {};
    QString text;
    if (options.jsonBody) {
        if (holdsSecret(*options.jsonBody)) return {};
        text = json::dumpQ(*options.jsonBody);
    } else if (options.form) {
        for (const auto& field : options.form->fields) {
            if (isSecretName(field.name)) return {};
        }
        text = options.form->describe();
    } else if (options.rawBody) {
        // Raw bytes have no field names to test, so only their size is logged.
        text = QStringLiteral("<") + QString::number(options.rawBody->size()) + QStringLiteral(" bytes>");
    }
    // A text of 250 characters is logged as its first 200 followed by "...", and one of exactly
    // 200 is logged whole.
    if (text.size() > 200) return QStringLiteral(" [Data: ") + text.left(200) + QStringLiteral("...]");
    return QStringLiteral(" [Data: ") + text + QLatin1Char(']');
}

QString DioClient::redactedUrl(const QUrl& url)
{
    if (!url.hasQuery()) return url.toString(QUrl::FullyEncoded);
    QUrlQuery query(url);
    // Taken in encoded form so that the untouched pairs can be written back below without encoding
    // them again.
    QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyEncoded);
    bool changed = false;
    for (auto& item : items) {
        // The name is decoded first, so an escaped spelling such as "%74oken" is still recognised
        // as "token".
        if (isSecretQueryName(QUrl::fromPercentEncoding(item.first.toUtf8()))) {
            item.second = QStringLiteral("[REDACTED]");
            changed = true;
        }
    }
    if (!changed) return url.toString(QUrl::FullyEncoded);
    QUrl copy(url);
    QStringList parts;
    for (const auto& item : items) parts.append(item.first + QLatin1Char('=') + item.second);
    // The old query is removed and the edited pairs are joined by hand: "id=7&token=abc" comes out
    // as "id=7&token=[REDACTED]".
    copy.setQuery(QString(), QUrl::StrictMode);
    return copy.toString(QUrl::FullyEncoded) + QLatin1Char('?') + parts.join(QLatin1Char('&'));
}

// True when the stored token has not expired or was renewed just now; false when it has expired
// and the refresh failed.
QCoro::Task<bool> DioClient::ensureValidToken()
{
    // Named results: GCC 12 resumed a freed frame when the refresh's result was returned
    // straight from the awaiting expression.
    const bool expired = co_await isAccessTokenExpired();
    if (!expired) co_return true;
    const bool refreshed = co_await attemptTokenRefresh();
    co_return refreshed;
}

QCoro::Task<bool> DioClient::isAccessTokenExpired()
{
    // Copied because the read below is a wait, after which the members may be gone.
    const std::shared_ptr<Clock> clock = m_clock;
    const std::shared_ptr<FileLogger> log = m_log;
    const auto stored = co_await readCredential(m_credentials, TokenStore::expiresAtKey());
    if (!stored) {
        log->log(QStringLiteral("[TOKEN_REFRESH] _isAccessTokenExpired: expiresAtStr=NULL, assuming expired"));
        // With no known expiry the token cannot be shown to be current, so callers go on to try a
        // refresh.
        co_return true;
    }
    co_return TokenStore::isExpired(stored, clock->nowMs());
}

// Callers that find the token expired at the same moment join one run and get its result. With
// separate runs, a late 401 could clear the tokens that another run had just stored.
QCoro::Task<bool> DioClient::attemptTokenRefresh()
{
    // A named local: a temporary std::function inside the awaited expression is destroyed
    // twice by GCC 12's coroutine lowering (heap corruption).
    const SingleFlight<bool>::Operation operation = [this]() { return runTokenRefresh(); };
    // A copy: the shared refresh finishes its own bookkeeping even if the client goes meanwhile.
    const std::shared_ptr<SingleFlight<bool>> refresh = m_refresh;
    const bool refreshed = co_await refresh->run(operation);
    co_return refreshed;
}

// Answers true only once the new tokens are in the store. Failures are logged and answered with
// false, and a 401 also clears the stored tokens.
QCoro::Task<bool> DioClient::runTokenRefresh()
{
    // Every wait below may outlive this client (a test replaces it, the process ends); the
    // flag says whether it is still there.
    const std::weak_ptr<bool> alive = m_lifetime;
    const std::shared_ptr<CredentialStore> store = m_credentials;
    const std::shared_ptr<Clock> clock = m_clock;
    const std::shared_ptr<FileLogger> log = m_log;
    const auto refreshToken = co_await readCredential(store, TokenStore::refreshTokenKey());
    const bool present = refreshToken && !refreshToken->isEmpty();
    log->log(QStringLiteral("[TOKEN_REFRESH] refresh_token read: present=") + (present ? QStringLiteral("true") : QStringLiteral("false")));
    if (!present) {
        qCDebug(lcNet).noquote() << "[DioClient] Token refresh: no refresh_token in storage";
        log->log(QStringLiteral("[TOKEN_REFRESH] ABORT: no refresh_token in storage"));
        co_return false;
    }
    const QString storedExpiry = (co_await readCredential(store, TokenStore::expiresAtKey())).value_or(QStringLiteral("null"));
    // The code below reads m_engine from the client, so the check has to follow the last wait
    // before it.
    if (alive.expired()) co_return false;
    qCDebug(lcNet).noquote() << "[DioClient] Refreshing token... (stored_expires_at=" + storedExpiry
            + ", now=" + QString::number(clock->nowMs()) + ")";
    log->log(QStringLiteral("[TOKEN_REFRESH] Attempting refresh (stored_expires_at=") + storedExpiry + QLatin1Char(')'));

    RequestOptions request = RequestOptions::post(EnvConfig::authBaseUrl() + QStringLiteral("/auth/refresh"));
    request.jsonBody = Json{{"refresh_token", refreshToken->toStdString()}};
    request.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    request.headers.set(QStringLiteral("X-Brand"), BrandConfig::brandCode());
    // Without this flag onRequest() would find the expired token and wait for the very refresh
    // this request belongs to.
    request.flags.skipAuthInterceptor = true;

    bool rejected = false;
    try {
        // A copy of the engine: it stays alive for this request even if the client goes.
        const std::shared_ptr<HttpEngine> engine = m_engine;
        HttpResponse response = co_await engine->fetch(std::move(request));
        if (alive.expired()) co_return false;
        if (isSuccessStatus(response.statusCode) && response.data.is_object()) {
            const QString access = json::string(response.data, "access_token");
            const QString refresh = json::string(response.data, "refresh_token");
            // A reply without a lifetime counts as valid for 86400 seconds, which is 24 hours.
            const qint64 expiresIn = json::optInteger(response.data, "expires_in").value_or(86400);
            if (!access.isEmpty()) {
                // The lifetime is in seconds and the clock in milliseconds: at 1000000 ms, a
                // lifetime of 3600 s gives 1000000 + 3600000 = 4600000.
                const qint64 expiresAt = clock->nowMs() + expiresIn * 1000;
                try {
                    co_await TokenStore::writeRefreshed(*store, access, refresh, expiresAt);
                } catch (const std::exception& e) {
                    qCWarning(lcNet).noquote() << "[DioClient] KEYCHAIN_ERROR storing refreshed tokens:" << e.what();
                    // Requests take their token from the store, so one that could not be written
                    // counts as a failed refresh although the server granted it.
                    co_return false;
                }
                // Writing was another wait, and the session refresh below uses a member of the
                // client.
                if (alive.expired()) co_return false;
                qCDebug(lcNet).noquote() << "[DioClient] Token refreshed (expires_in: " + QString::number(expiresIn) + "s)";
                log->log(QStringLiteral("[TOKEN_REFRESH] SUCCESS (expires_in: ") + QString::number(expiresIn) + QStringLiteral("s)"));
                // Not awaited, so requests held up by this refresh go on without waiting for the
                // session context.
                refreshSessionContextInBackground();
                co_return true;
            }
            // A successful reply without an access token fails the refresh but leaves the stored
            // tokens alone.
            co_return false;
        }
        qCDebug(lcNet).noquote() << "[DioClient] Token refresh failed:" << response.statusCode;
        co_return false;
    } catch (const HttpFailure& failure) {
        // There is no status when the request failed without a reply, as on a lost connection.
        const QString status = failure.statusCode() ? QString::number(*failure.statusCode()) : QStringLiteral("null");
        qCDebug(lcNet).noquote() << "[DioClient] Token refresh failed: " + status + " " + json::dumpQ(failure.body()).left(200);
        log->log(QStringLiteral("[TOKEN_REFRESH] FAILED: status=") + status + QStringLiteral(" type=")
                 + failureKindName(failure.kind()));
        // Only noted here, because C++ does not allow co_await inside a catch handler; the
        // clearing follows after the try block. A missing status compares unequal to 401, so a
        // network failure never clears the tokens.
        rejected = failure.statusCode() == 401;
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << "[DioClient] Token refresh error:" << e.what();
        log->log(QStringLiteral("[TOKEN_REFRESH] ERROR: ") + QString::fromUtf8(e.what()));
    }
    // The refresh token itself was refused: nothing stored can sign this user in any more.
    if (rejected && !alive.expired()) co_await clearAllTokens();
    // After a failure other than a 401 the stored refresh token remains, and a later request can
    // try again.
    co_return false;
}

void DioClient::refreshSessionContextInBackground()
{
    // The refresher is optional; without one, a token refresh leaves the session context as it is.
    if (!m_sessionRefresher) return;
    detach(m_sessionRefresher(1), QStringLiteral("[DioClient] Background session refresh"));
}

QCoro::Task<void> DioClient::clearAllTokens()
{
    // TokenStore::clear() works on a reference, so this copy has to keep the store alive during
    // the wait. Entries that could not be deleted are logged and not reported to the caller.
    const std::shared_ptr<CredentialStore> store = m_credentials;
    const QList<QPair<QString, QString>> failures = co_await TokenStore::clear(*store);
    for (const auto& [key, error] : failures) {
        qCWarning(lcNet).noquote() << "[DioClient] KEYCHAIN_ERROR deleting" << key << ":" << error;
    }
}

HttpHeaders DioClient::authHeaders(const QUrl& url, const std::optional<QString>& token) const
{
    HttpHeaders headers;
    // Tested here as well as in onRequest(), because the overload below accepts any URL. Another
    // host gets an empty set.
    if (!isBackendUrl(url)) return headers;
    if (token && !token->isEmpty()) headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token);
    // addDelegationHeaders() works on whole requests, so an otherwise empty one carries the URL in
    // and the headers out.
    RequestOptions probe;
    probe.uri = url;
    probe = addDelegationHeaders(std::move(probe));
    headers.set(probe.headers);
    return headers;
}

QCoro::Task<HttpHeaders> DioClient::authHeaders(QUrl url)
{
    const std::weak_ptr<bool> alive = m_lifetime;
    const std::shared_ptr<CredentialStore> store = m_credentials;
    const bool fresh = co_await ensureValidToken();
    // A failed refresh is no reason to stop: the token still in the store, if there is one, is
    // used.
    Q_UNUSED(fresh);
    // Read after ensureValidToken() so that a renewed token is picked up. This calls the store
    // directly, not through readCredential(), so an exception from the read reaches the caller.
    const std::optional<QString> token = co_await store->read(TokenStore::accessTokenKey());
    // The client went meanwhile (its root ended): there is no session left to add.
    if (alive.expired()) throw std::runtime_error("the HTTP client ended before its request left");
    co_return authHeaders(url, token);
}

RequestOptions DioClient::addDelegationHeaders(RequestOptions options) const
{
    // Without a source for the user id, or without a current user, the request stays as it is.
    if (!m_sessionUserId) return options;
    const std::optional<QString> userId = m_sessionUserId();
    if (!userId) return options;
    // A request whose URI is not filled in yet is judged by its path.
    const QString uri = options.uri.isEmpty() ? options.path : options.uri.toString();
    if (uri.contains(QLatin1String("/auth/")) || uri.contains(QLatin1String("/oauth/"))
        || uri.contains(QLatin1String("/user/ai-consent"))) {
        return options;
    }
    const auto leader = preferences().getString(QStringLiteral("lastLeaderId"));
    // The pair is added only when the stored leader is someone else: user "7" with leader "9"
    // sends Effected-Id 9 and Effector-Id 7, while leader "7" or an empty one adds nothing.
    if (leader && !leader->isEmpty() && *leader != *userId) {
        options.headers.set(QStringLiteral("X-Morvane-Effected-Id"), *leader);
        options.headers.set(QStringLiteral("X-Morvane-Effector-Id"), *userId);
    }
    return options;
}
