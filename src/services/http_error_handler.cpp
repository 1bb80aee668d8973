/*
 * Sorts failed HTTP requests into what the user is told and, for a 401, into a recovered session
 * or a sign-out. onError is the way in: it logs, may offer a reconnect, lets handle401 settle a
 * 401, then picks the toasts from that outcome. handle401 judges by path, error code and wording,
 * and either refreshes the token and repeats the request or hands over to handleTokenExpiration. A
 * flag shared by all handlers makes overlapping 401s end the session once. Sign-out and reconnect
 * carry their own pointers to the toasts and the root, and test them again after waiting.
 */
#include "services/http_error_handler.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "app/app_root_values.h"
#include "app/toast_queue.h"
#include "core/chat/interrupt_decisions.h"
#include "storage/credential_store.h"
#include "storage/file_logger.h"
#include "storage/preference_store.h"
#include "storage/token_store.h"
#include "utils/log_categories.h"


namespace {

// One flag for the whole process, so handlers of different clients see the same sign-out. It is a
// plain bool with no lock: the once-only rule holds only while the handlers run on one thread.
bool g_signOutInProgress = false;

QString pathOf(const RequestOptions& request)
{
    const QString path = request.uri.isValid() && !request.uri.isEmpty() ? request.uri.path() : request.path;
    return path.isEmpty() ? request.path : path;
}

// A case-sensitive substring test. Callers that match words in a reply must lower the text first,
// as shouldLogoutOn401 does; paths are compared as they stand.
bool containsAny(const QString& text, std::initializer_list<const char*> needles)
{
    for (const char* needle : needles) {
        if (text.contains(QLatin1String(needle))) return true;
    }
    return false;
}

// Replies to sign-in and token requests may carry credentials: their bodies stay out of the log.
QString loggedBody(const HttpFailure& failure)
{
    if (!failure.response()) return QStringLiteral("null");
    const QString uri = failure.request().uri.toString();
    if (uri.contains(QLatin1String("/auth/")) || uri.contains(QLatin1String("/oauth/"))) return QStringLiteral("[REDACTED]");
    // The reply to a request that carried a secret may quote it back (a validation error that
    // repeats the key): it stays out of the log as the request's own body does.
    if (failure.request().hasBody() && DioClient::bodySuffix(failure.request()).isEmpty()) return QStringLiteral("[REDACTED]");
    return json::dumpQ(failure.body());
}

bool mounted(const std::shared_ptr<const AppRootValues>& root) { return root && root->isContextMounted(); }

// The toast's "Reconnect" action. Failures are swallowed: the toast was only an offer.
QCoro::Task<void> reconnectProvider(QPointer<ToastQueue> toasts, std::shared_ptr<const AppRootValues> root, QString provider,
                                    HttpErrorHandler::OAuthConnector connect)
{
    try {
        if (!toasts || !connect) co_return;
        const QString status = co_await connect(provider);
        // The toasts or the page tree may have gone during the wait, so both are tested again. Any
        // status other than "success" ends without a message.
        if (status == QLatin1String("success") && mounted(root) && toasts) toasts->show(QStringLiteral("Reconnected"));
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << "[DioClient] Reconnect of " + provider + " failed: " + QString::fromUtf8(e.what());
    } catch (...) {
        qCDebug(lcNet).noquote() << "[DioClient] Reconnect of " + provider + " failed";
    }
}

// A JSON null becomes an empty string here instead of going through json::toText.
QString textOf(const Json& value) { return value.is_null() ? QString() : json::toText(value); }

} // namespace

// The log and the lifetime token are taken from the client once, here. The shared pointer keeps
// the log usable for a sign-out that is still running, and the weak pointer tells whether m_http
// may still be used. Preferences are held as a source and asked for their store when a sign-out
// starts. The credential store is held by reference and must outlive any running recovery.
HttpErrorHandler::HttpErrorHandler(DioClient& http, CredentialStore& credentials, PreferenceStoreSource preferences, ToastQueue& toasts,
                                   InterruptDecisions& decisions, SessionAccess session, std::shared_ptr<const AppRootValues> root,
                                   OAuthConnector connector)
    : m_http(http)
    , m_log(http.fileLog())
    , m_httpAlive(http.lifetime())
    , m_credentials(credentials)
    , m_preferences(std::move(preferences))
    , m_toasts(&toasts)
    , m_decisions(&decisions)
    , m_session(std::move(session))
    , m_root(std::move(root))
    , m_connector(std::move(connector))
{
}

bool HttpErrorHandler::contextMounted() const { return mounted(m_root); }

bool HttpErrorHandler::signOutInProgress() { return g_signOutInProgress; }

// Lower-cases the "error" value, so "Brand_Mismatch" and "brand_mismatch" compare equal. A body
// that is no map, or has no "error", gives none, which equals no code in the comparisons made by
// the callers.
std::optional<QString> HttpErrorHandler::errorCode(const Json& body)
{
    if (!body.is_object()) return std::nullopt;
    const Json* error = json::findExact(body, "error");
    if (!error) return std::nullopt;
    return json::toText(*error).toLower();
}

bool HttpErrorHandler::isTokenBrandMismatch(const Json& body) { return errorCode(body) == QStringLiteral("token_brand_mismatch"); }

std::optional<BrandMismatchException> HttpErrorHandler::checkBrandMismatch(const Json& body)
{
    if (errorCode(body) != QStringLiteral("brand_mismatch")) return std::nullopt;
    const Json* message = json::findExact(body, "message");
    const Json* brand = json::findExact(body, "registrationBrand");
    // The default texts stand in only for missing keys. A key that is present with null gives an
    // empty string.
    return BrandMismatchException{message ? textOf(*message) : QStringLiteral("Your account is registered on a different app."),
                                  brand ? textOf(*brand) : QStringLiteral("unknown")};
}

// Decides whether a 401 is about the session (true) or about a permission (false). Doubt counts
// against the session: no data, no known word or an unreadable body all give true. In handle401,
// true does not sign out at once; it first leads to a token refresh.
bool HttpErrorHandler::shouldLogoutOn401(const std::optional<HttpResponse>& response)
{
    if (!response || response->data.is_null()) {
        qCDebug(lcNet).noquote() << "[DioClient] _shouldLogoutOn401: null response data → logout";
        return true;
    }
    try {
        const Json& body = response->data;
        QString text;
        // Joins the three fields into one text to search. A list or a number as body leaves the
        // text empty, which matches nothing and so gives true.
        if (body.is_object()) {
            QStringList parts;
            for (const char* key : {"message", "error", "code"}) {
                if (const Json* v = json::findExact(body, key)) parts.append(json::toText(*v).toLower());
            }
            text = parts.join(QLatin1Char(' '));
        } else if (body.is_string()) {
            text = QString::fromStdString(body.get<std::string>()).toLower();
        }
        // Permission words are tested first because such replies often mention the token too. With
        // "message" "Insufficient scope" and "error" "invalid_token" the text is "insufficient
        // scope invalid_token": "insufficient" decides, the result is false and the user stays
        // signed in.
        if (containsAny(text, {"permission", "access denied", "forbidden", "not allowed", "insufficient", "role", "privilege"})) {
            qCDebug(lcNet).noquote() << "[DioClient] _shouldLogoutOn401: permission-related → skip logout (text: " + text + ")";
            return false;
        }
        // Both branches lead to the same true; the words only choose the log line.
        if (containsAny(text, {"token", "expired", "invalid", "unauthorized", "authentication", "session", "login", "jwt"})) {
            qCDebug(lcNet).noquote() << "[DioClient] _shouldLogoutOn401: token-related → logout (text: " + text + ")";
        } else {
            qCDebug(lcNet).noquote() << "[DioClient] _shouldLogoutOn401: no keyword match → logout (text: " + text + ")";
        }
        return true;
    } catch (...) {
        qCDebug(lcNet).noquote() << "[DioClient] _shouldLogoutOn401: parse error → logout";
        return true;
    }
}

// Returning a response puts it in place of the failure; returning none leaves the failure to the
// caller. The failure is taken by value, so it lives in this coroutine's frame and the reference
// to its request stays valid across the wait for handle401.
QCoro::Task<std::optional<HttpResponse>> HttpErrorHandler::onError(HttpFailure failure)
{
    const RequestOptions& request = failure.request();
    const QString path = pathOf(request);
    const QString status = failure.statusCode() ? QString::number(*failure.statusCode()) : QStringLiteral("null");
    const QString body = loggedBody(failure);
    qCDebug(lcNet).noquote() << "[DioClient] ERROR " + status + " " + request.method + " " + path + ": " + body;
    // The console line carries only the path; the file gets the URL with its redactions. Both use
    // the same body text, already filtered by loggedBody.
    m_log->log(QStringLiteral("[ERROR] ") + request.method + QLatin1Char(' ') + DioClient::redactedUrl(request.uri)
               + QStringLiteral(": ") + status + QLatin1Char(' ') + body);

    // The repeat sent by handle401 carries this flag. If it fails as well, it is logged and goes
    // no further: no second refresh, no toast, no sign-out.
    if (request.flags.skipSessionRecovery) co_return std::nullopt;

    bool reconnectShown = false;
    try {
        // The offer is an extra: an exception while reading the reply must not keep a 401 from
        // being handled below. When it is shown, it takes the place of the generic toast.
        reconnectShown = checkAndShowOAuthReconnect(failure);
    } catch (...) {
        qCDebug(lcNet).noquote() << "[DioClient] Reconnect offer skipped: unreadable reply on " + path;
    }

    Result result;
    if (failure.statusCode() == 401) result = co_await handle401(failure);

    // A failure that the repeat recovered, or that ends the session (whose own toast says so),
    // gets no generic toast.
    const bool finalFailure = result.outcome == Outcome::passedOn || result.outcome == Outcome::permission;
    if (finalFailure && !reconnectShown && !request.flags.suppressErrorToast) {
        showNetworkErrorMessage(failure);
    }
    if (result.outcome == Outcome::permission) showPermissionDeniedMessage(failure.body());

    // showNetworkErrorMessage stays silent on 403, so a brand mismatch is explained by this dialog
    // alone.
    if (failure.statusCode() == 403) {
        if (auto mismatch = checkBrandMismatch(failure.body())) showBrandMismatchDialog(*mismatch);
    }

    if (result.outcome == Outcome::recovered) co_return result.response;
    co_return std::nullopt;
}

// The failure is only referenced: it belongs to onError's frame, which waits for this call. The
// order of the tests matters, since each one rules out cases that the later ones would treat as an
// expired session.
QCoro::Task<HttpErrorHandler::Result> HttpErrorHandler::handle401(const HttpFailure& failure)
{
    const QString path = pathOf(failure.request());
    // A 401 on these paths leads to neither a refresh nor a sign-out. The match is by substring,
    // so "/api/auth/login" is covered as well.
    if (containsAny(path, {"/auth/login", "/auth/signup", "/auth/reset-password", "/auth/change-password",
                           "/auth/update-password", "/auth/refresh", "/auth/logout", "/push-notification/device"})) {
        co_return Result{};
    }
    // Another failure is already ending the session and will tell the user, so this one reports
    // sessionExpired and stays quiet.
    if (g_signOutInProgress) co_return Result{Outcome::sessionExpired, std::nullopt};
    // Requests still in flight after a sign-out have no session left to save or to end.
    if (!m_session.isSignedIn()) co_return Result{};

    const Json body = failure.body();
    // The three codes from here on are settled before shouldLogoutOn401. Their text contains
    // "token" or "invalid", so that test would normally send them on to a refresh, while these
    // replies end the session straight away.
    if (isTokenBrandMismatch(body)) {
        qCDebug(lcNet).noquote() << "[DioClient] 401 → brand mismatch on " + path;
        if (contextMounted()) {
            if (m_toasts) {
                m_toasts->show(QStringLiteral("Wrong app session"), QStringLiteral("Your session is for a different app. Please sign in again."),
                               ToastVariant::warning);
            }
        }
        co_await handleTokenExpiration(m_log, m_credentials, m_preferences(), m_toasts, m_decisions, m_session, m_root,
                                       QStringLiteral("token_brand_mismatch"), path);
        co_return Result{Outcome::sessionExpired, std::nullopt};
    }
    const std::optional<QString> code = errorCode(body);
    if (code == QStringLiteral("invalid_token_type")) {
        qCDebug(lcNet).noquote() << "[DioClient] 401 → invalid_token_type on " + path;
        co_await handleTokenExpiration(m_log, m_credentials, m_preferences(), m_toasts, m_decisions, m_session, m_root,
                                       QStringLiteral("invalid_token_type"), path);
        co_return Result{Outcome::sessionExpired, std::nullopt};
    }
    // The refresh token itself was refused, so no refresh is tried. The client drops its tokens
    // before the sign-out starts.
    if (code == QStringLiteral("invalid_refresh_token")) {
        qCDebug(lcNet).noquote() << "[DioClient] 401 → invalid_refresh_token on " + path;
        if (!m_httpAlive.expired()) co_await m_http.clearAllTokens();
        co_await handleTokenExpiration(m_log, m_credentials, m_preferences(), m_toasts, m_decisions, m_session, m_root,
                                       QStringLiteral("invalid_refresh_token"), path);
        co_return Result{Outcome::sessionExpired, std::nullopt};
    }
    if (!shouldLogoutOn401(failure.response())) co_return Result{Outcome::permission, std::nullopt};

    // This copy lives in the coroutine frame, so it can be tested after the waits without reading
    // a member.
    const std::weak_ptr<bool> alive = m_httpAlive;
    if (alive.expired()) co_return Result{};
    if (co_await m_http.attemptTokenRefresh()) {
        // A copy, because the headers and flags change for the repeat while the original failure
        // must remain intact for onError.
        RequestOptions repeat = failure.request();
        std::optional<QString> token;
        try {
            // A failed read leaves the token empty. The repeat is still sent, with whatever
            // headers authHeaders builds for no token.
            token = co_await TokenStore::readAccessToken(m_credentials);
        } catch (const std::exception& e) {
            qCDebug(lcNet).noquote() << "[DioClient] Token read for the repeat failed: " + QString::fromUtf8(e.what());
        }
        // The client went while the token was renewed: nobody is left to repeat the request for.
        if (alive.expired()) co_return Result{};
        // Replaces the authorisation of the first attempt, which still holds the old token.
        // Without a resolved URL, the headers are built for the plain path.
        repeat.headers.set(m_http.authHeaders(repeat.uri.isEmpty() ? QUrl(repeat.path) : repeat.uri, token));
        repeat.flags.skipSessionRecovery = true;
        try {
            HttpResponse response = co_await m_http.send(std::move(repeat));
            co_return Result{Outcome::recovered, std::move(response)};
        } catch (const std::exception& e) {
            // The refresh worked, so a failed repeat says nothing against the session and nobody
            // is signed out. The caller gets the original 401, not the error of the repeat.
            qCDebug(lcNet).noquote() << "[DioClient] Retry after refresh FAILED (session still valid): " + QString::fromUtf8(e.what());
            co_return Result{};
        }
    }
    qCDebug(lcNet).noquote() << "[DioClient] 401 LOGOUT: path=" + path + " body=" + loggedBody(failure)
            + " errorCode=" + code.value_or(QStringLiteral("null"));
    co_await handleTokenExpiration(m_log, m_credentials, m_preferences(), m_toasts, m_decisions, m_session, m_root,
                                       QStringLiteral("refresh_failed_after_401"), path);
    co_return Result{Outcome::sessionExpired, std::nullopt};
}

// Static, with its state passed in: after a wait it reads no member of the handler that started
// it. The two stores come as references and must live until it ends.
QCoro::Task<void> HttpErrorHandler::handleTokenExpiration(std::shared_ptr<FileLogger> log, CredentialStore& credentials, PreferenceStore& preferences,
                                                         QPointer<ToastQueue> toasts, QPointer<InterruptDecisions> decisions,
                                                         SessionAccess session, std::shared_ptr<const AppRootValues> root,
                                                         QString reason, QString path)
{
    // Nothing waits between this test and the next line, so of several 401s arriving together only
    // the first gets past it.
    if (g_signOutInProgress) co_return;
    g_signOutInProgress = true;
    qCDebug(lcNet).noquote() << "[DioClient] SESSION EXPIRED — reason=" + reason + " path=" + path;
    log->log(QStringLiteral("[LOGOUT] reason=") + reason + QStringLiteral(" path=") + path);
    // co_await is not allowed inside a catch block, so the failure is carried out in this variable
    // and the clearing is awaited after it.
    bool signedOut = true;
    try {
        co_await session.signOut(QStringLiteral("dio_") + reason);
    } catch (...) {
        qCDebug(lcNet).noquote() << "[DioClient] Sign-out failed; clearing local session data";
        signedOut = false;
    }
    if (!signedOut) co_await clearLocalAuthData(credentials, preferences, decisions);
    // Lowered before the navigation, so requests made by the sign-in page are no longer taken for
    // part of the sign-out.
    g_signOutInProgress = false;
    if (mounted(root)) {
        try {
            root->safeNavigate(QStringLiteral("/login"));
        } catch (...) {
            qCDebug(lcNet).noquote() << "[DioClient] Navigation to /login failed";
        }
    }
    // Tested once more, since the navigation above may have changed what is mounted.
    if (mounted(root) && toasts) {
        toasts->show(QStringLiteral("Session expired"), QStringLiteral("Please log in again."), ToastVariant::warning, {}, 3000);
    }
}

QCoro::Task<void> HttpErrorHandler::clearLocalAuthData(CredentialStore& credentials, PreferenceStore& preferences,
                                                       QPointer<InterruptDecisions> decisions)
{
    // Keys that could not be deleted come back with their error and are only logged, so the stored
    // user is still removed below.
    for (const auto& [key, error] : co_await TokenStore::clear(credentials)) {
        qCDebug(lcNet).noquote() << "[DioClient] Could not delete " + key + ": " + error;
    }
    try {
        preferences.remove(QStringLiteral("user_data"));
        if (decisions) decisions->clearAll();
    } catch (...) {
        qCDebug(lcNet).noquote() << "[DioClient] Could not remove the stored user data";
    }
}

// Returns true only when a toast was really shown, because onError then drops the generic one.
// "code" "OAUTH_EXPIRED" with "provider" "google" gives the title "Google connection expired".
bool HttpErrorHandler::checkAndShowOAuthReconnect(const HttpFailure& failure) const
{
    if (!contextMounted()) return false;
    const Json body = failure.body();
    if (!body.is_object()) return false;
    const Json* codeValue = json::findExact(body, "code");
    const Json* providerValue = json::findExact(body, "provider");
    if (!codeValue || !providerValue) return false;
    const QString code = json::toText(*codeValue);
    const QString provider = json::toText(*providerValue);
    if (provider.isEmpty()) return false;
    static const QStringList codes{QStringLiteral("OAUTH_EXPIRED"), QStringLiteral("OAUTH_NOT_FOUND"),
                                   QStringLiteral("TOKEN_EXPIRED"), QStringLiteral("TOKEN_REVOKED")};
    // Compared exactly, in upper case, unlike the lower-cased "error" codes that handle401 reads.
    if (!codes.contains(code)) return false;

    const QString title = provider.left(1).toUpper() + provider.mid(1) + QStringLiteral(" connection expired");
    // The action may be tapped long after this call, so it captures copies and not the handler
    // itself. The guarded toast pointer turns null if the queue is destroyed first.
    ToastAction reconnect{QStringLiteral("Reconnect"), [toasts = m_toasts, root = m_root, provider, connect = m_connector] {
                              if (!mounted(root)) return;
                              detach(reconnectProvider(toasts, root, provider, connect), QStringLiteral("[DioClient] Reconnect"));
                          }};
    if (!m_toasts) return false;
    m_toasts->show(title, QStringLiteral("Reconnect to continue."), ToastVariant::warning, {reconnect}, 6000);
    return true;
}

// Shows at most one toast. The kind of failure is judged first, since a timeout or lost connection
// has no status to go by; the rest is chosen by status.
void HttpErrorHandler::showNetworkErrorMessage(const HttpFailure& failure) const
{
    if (!contextMounted() || !m_toasts) return;
    if (containsAny(pathOf(failure.request()),
                    {"/auth/login", "/auth/signup", "/auth/reset-password", "/auth/change-password", "/auth/update-password",
                     "/auth/twitter", "/auth/google", "/auth/facebook", "/oauth/verify-email", "/oauth/verify-otp"})) {
        return;
    }
    switch (failure.kind()) {
    case FailureKind::connectionTimeout:
    case FailureKind::sendTimeout:
    case FailureKind::receiveTimeout:
        m_toasts->show(QStringLiteral("Request timed out. Please try again."), {}, ToastVariant::warning);
        return;
    case FailureKind::connectionError:
        m_toasts->show(QStringLiteral("Unable to reach the server. Please try again later."), {}, ToastVariant::error);
        return;
    case FailureKind::cancel:
        // The caller stopped the request on purpose: nothing went wrong.
        return;
    default: break;
    }
    const std::optional<int> status = failure.statusCode();
    if (!failure.response() || !status || *status <= 0) {
        m_toasts->show(QStringLiteral("Network error. Please check your connection and try again."), {}, ToastVariant::error);
    } else if (*status == 402 || *status == 403 || *status == 429) {
        // These statuses get no generic message; for 403, onError may open the brand dialog
        // instead.
        return;
    } else if (*status == 404) {
        m_toasts->show(QStringLiteral("Resource not found."), {}, ToastVariant::warning);
    } else if (*status < 500) {
        // Takes what remains below 500: 422 gives this text, while 503 falls to the server error.
        m_toasts->show(QStringLiteral("Request failed. Please try again."), {}, ToastVariant::warning);
    } else {
        m_toasts->show(QStringLiteral("Server error. Please try again later."), {}, ToastVariant::error);
    }
}

// Shows the server's own words when they are a plain value. "error" is read only if "message" is
// missing, so an empty or nested "message" leads to the fixed text.
void HttpErrorHandler::showPermissionDeniedMessage(const Json& body) const
{
    if (!contextMounted() || !m_toasts) return;
    QString text;
    if (body.is_object()) {
        const Json* value = json::findExact(body, "message");
        if (!value) value = json::findExact(body, "error");
        if (value && (value->is_string() || value->is_number() || value->is_boolean())) text = json::toText(*value);
    }
    if (text.isEmpty()) text = QStringLiteral("Access denied. You don't have permission to access this resource.");
    m_toasts->show(text, {}, ToastVariant::error);
}

void HttpErrorHandler::showBrandMismatchDialog(const BrandMismatchException& mismatch) const
{
    DialogHost* host = m_root ? m_root->rootNavigator() : nullptr;
    if (!host) return;
    // An exception from here would leave onError in the middle of handling the request's failure,
    // so it ends as a log line.
    try {
        host->show(new BrandMismatchDialogRequest(BrandConfig::displayNameFor(mismatch.registrationBrand),
                                                  BrandConfig::storeLink(mismatch.registrationBrand), host->urls()));
    } catch (...) {
        qCDebug(lcNet).noquote() << "[DioClient] Brand-mismatch dialog could not open";
    }
}
