/*
 * Keeps the signed-in session: the user, the session context, the stored tokens and the flows that
 * start, restore and end them. Tokens go to the credential store and the user's JSON to the
 * preferences; start-up can rebuild the user from a token alone, but drops a stored user without
 * one. Flows that start or end a session call beginSessionChange, and slower work compares
 * m_sessionGeneration after its waits, so that a late answer cannot overwrite a newer session.
 * attachToClient links the HTTP client back to the service through pointers that turn null when it
 * goes.
 */
#include "services/auth_service.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "app/auth_state.h"
#include "core/chat/interrupt_decisions.h"
#include "services/http_error_handler.h"
#include "services/notification_service.h"
#include "services/session_access.h"
#include "app/web_auth_session.h"
#include "storage/credential_store.h"
#include "storage/data_cache.h"
#include "storage/file_logger.h"
#include "storage/preference_store.h"
#include "storage/token_store.h"
#include "utils/clock.h"
#include "services/session_context_cache.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

#include <QRandomGenerator>
#include <QUrlQuery>

#include <memory>

namespace {

// A key of the credential store; the three names below it are preference keys.
const QString kUserId = QStringLiteral("user_id");
const QString kUserData = QStringLiteral("user_data");
const QString kLastLeaderId = QStringLiteral("lastLeaderId");
const QString kMigrated = QStringLiteral("fss_v10_migrated");
// Seconds, that is one day: assumed when a reply names no lifetime and for tokens that arrive in a
// provider's callback.
constexpr qint64 kDefaultExpiresIn = 86400;
constexpr std::chrono::milliseconds kShortTimeout{10000};

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Joins the two as they are, so the path brings its own leading slash.
QString authUrl(const QString& path) { return EnvConfig::authBaseUrl() + path; }

// Compares in time that depends only on the lengths, so a forged callback learns nothing
// about the state it tries to guess.
bool constantTimeEquals(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    if (x.size() != y.size()) return false;
    unsigned char diff = 0;
    // Collects every differing bit without leaving the loop early: 'a' against 'c' is 0x61 ^ 0x63
    // = 0x02, and once set that bit stays set through the remaining bytes.
    for (qsizetype i = 0; i < x.size(); ++i) diff |= static_cast<unsigned char>(x[i] ^ y[i]);
    return diff == 0;
}

// Every query value percent-encoded, ":" and "/" included.
QString encodedQuery(const QList<QPair<QString, QString>>& items)
{
    QStringList parts;
    for (const auto& [key, value] : items) {
        parts.append(QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=')
                     + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    return parts.join(QLatin1Char('&'));
}

std::optional<QString> queryParam(const QUrlQuery& query, const QString& key)
{
    // Tells an absent key from an empty value: "?state=" gives an empty text, a query without the
    // key gives none.
    if (!query.hasQueryItem(key)) return std::nullopt;
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

// The session refresh the HTTP client runs after a token refresh, while the service is there.
QCoro::Task<void> refreshSessionContextOf(QPointer<AuthService> auth, int maxRetries)
{
    // The pointer is a parameter held by value, so it lives in the coroutine frame, and it reads
    // as null if the service went before this body started.
    if (auth) co_await auth->refreshSessionContextInBackground(maxRetries);
}

// The sign-out the error handler asks for when the session cannot be restored, while the service
// is there.
QCoro::Task<void> signOutThrough(QPointer<AuthService> auth, QString reason)
{
    if (auth) co_await auth->signOut(std::move(reason));
}

// The notification service's device registration after a sign-in. Where the platform has no
// push service it completes at once; its failures never fail the sign-in.
QCoro::Task<void> registerDevice(NotificationService& notifications)
{
    try {
        co_await notifications.registerDevice();
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Device registration failed (non-fatal): " + errorText(e);
    }
}

// The device sign-out step; it runs after the stored tokens are gone, with the token read first.
QCoro::Task<void> unregisterDevice(NotificationService& notifications, std::optional<QString> accessToken)
{
    try {
        co_await notifications.unregisterDevice(std::move(accessToken));
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "[AuthService] Device sign-out failed (ignored): " + errorText(e);
    } catch (...) {
        // Catches even what is not a std::exception, so that signOut still goes on to its logout
        // request.
        qCDebug(lcAuth).noquote() << "[AuthService] Device sign-out failed (ignored)";
    }
}

} // namespace

AccountNotProvisionedException::AccountNotProvisionedException(QString description)
    : UserFacingError(description, (QStringLiteral("AccountNotProvisionedException: ") + description).toStdString())
{
}

// --- The service ---------------------------------------------------------------------------


void AuthService::attachToClient(ToastQueue& toasts, std::shared_ptr<const AppRootValues> root, Reconnector reconnector)
{
    DioClient& client = m_http;
    // The client stores the closures below and may call them after the service has gone. Each
    // therefore captures this guarded pointer instead of the bare object, and then answers with no
    // user or "not signed in", or does nothing.
    const QPointer<AuthService> self(this);
    client.setSessionUserIdProvider([self]() -> std::optional<QString> {
        if (!self) return std::nullopt;
        // Between a team switch's drop of the session context and its fetch (or after a failed
        // fetch) the signed-in user still acts for the leader the team context names.
        if (const auto& context = self->sessionContext()) return context->userId;
        // Without a context the signed-in user's own id serves; an empty id counts as none.
        if (const auto& user = self->currentUser(); user && !user->id.isEmpty()) return user->id;
        return std::nullopt;
    });
    // Calls a free coroutine instead of being one: a lambda's captures live in the closure object,
    // not in the coroutine frame, so they could be gone while the refresh still waits.
    client.setSessionRefresher([self](int maxRetries) { return refreshSessionContextOf(self, maxRetries); });
    // The error handler ends the session of this service, while it is there.
    SessionAccess session([self] { return self && self->isSignedIn(); },
                          [self](QString reason) { return signOutThrough(self, std::move(reason)); });
    // The handler gets the same decisions object that setCurrentUser switches between users, so
    // both work on one store.
    client.setErrorHandler(std::make_shared<HttpErrorHandler>(client, client.credentials(), client.preferenceSource(), toasts,
                                                              m_decisions, std::move(session), std::move(root), std::move(reconnector)));
}

void AuthService::setCurrentUser(std::optional<User> user)
{
    // Compared before the move, since the argument no longer holds its value afterwards.
    const bool changed = user != m_currentUser;
    m_currentUser = std::move(user);
    // The answers given to interrupts are each user's own.
    m_decisions.setUser(m_currentUser ? m_currentUser->id : QString());
    // Emitted last, so a listener finds the new user and that user's decisions both in place.
    // Setting an equal user stays silent.
    if (changed) Q_EMIT currentUserChanged();
}

void AuthService::setSessionContext(std::optional<SessionContext> context)
{
    const bool changed = context != m_sessionContext;
    m_sessionContext = std::move(context);
    if (changed) Q_EMIT sessionContextChanged();
}

// Looks only for the key; whether the data can be read and a token goes with it is decided in
// initialize.
bool AuthService::hasStoredUser(const PreferenceStore& preferences) { return preferences.contains(kUserData); }

// Restores the last session, after which later calls return at once. Without stored user data it
// tries to sign in from a stored token. With user data but no token it drops the data. With both
// it shows the user first, then refreshes an expired token and fetches the session context.
// Failures are logged along the way, and the end is reached signed in or not.
QCoro::Task<void> AuthService::initialize()
{
    // Held in a local so that the logger stays alive across the waits below.
    const std::shared_ptr<FileLogger> log = m_log;
    if (m_initialized) co_return;
    qCDebug(lcAuth).noquote() << "[AuthService] Initializing...";
    log->log(QStringLiteral("[AUTH_INIT] Starting initialization"));

    // Runs when the preferences do not hold the flag yet. A removal that succeeds takes the tokens
    // with it, so user data found on the same start fails the token test further down and is
    // cleared.
    if (!preferences().contains(kMigrated)) {
        log->log(QStringLiteral("[AUTH_INIT] Keychain migration: clearing stored credentials"));
        try {
            co_await credentials().removeAll();
            log->log(QStringLiteral("[AUTH_INIT] Keychain migration complete"));
        } catch (const std::exception& e) {
            log->log(QStringLiteral("[AUTH_INIT] Keychain migration FAILED: ") + errorText(e));
        }
        // Set after a failed removal too, so the step is not repeated at the next start.
        preferences().setBool(kMigrated, true);
    }

    const std::optional<QString> userData = preferences().getString(kUserData);
    if (!userData) {
        log->log(QStringLiteral("[AUTH_INIT] No stored user data, trying auto-login"));
        try {
            co_await tryAutoLogin();
        } catch (const std::exception& e) {
            // A credential store that cannot be read leaves the user signed out; start-up goes on.
            log->log(QStringLiteral("[AUTH_INIT] Auto-login error: ") + errorText(e));
        }
    } else {
        log->log(QStringLiteral("[AUTH_INIT] Found stored user data"));
        try {
            const std::optional<Json> decoded = json::parse(userData->toUtf8());
            // Goes to the handler at the end, which clears the stored data, so that an unreadable
            // record does not come up again at the next start.
            if (!decoded) throw json::TypeError("stored user data is not JSON");
            User user = User::fromJson(*decoded);
            if (!co_await hasValidToken()) {
                // A stored user without a token is no session: restoring it would show the
                // user as signed in until the first request fails.
                log->log(QStringLiteral("[AUTH_INIT] Stored user data without access token — starting signed out"));
                clearStorage();
            } else {
                // Marks a new session before the user is shown, so that work begun earlier finds
                // its generation outdated.
                beginSessionChange();
                setCurrentUser(user);
                // Written again at each restore, which keeps the id in the credential store in
                // step with the user just shown.
                co_await credentials().write(kUserId, user.id);
                if (co_await isAccessTokenExpired()) {
                    qCDebug(lcAuth).noquote() << "[AuthService] Token expired on startup, refreshing...";
                    log->log(QStringLiteral("[AUTH_INIT] Token expired on startup, attempting refresh"));
                    // A failed refresh is only logged; the context fetch below still runs with
                    // whatever token is stored.
                    const bool refreshed = co_await refreshTokens();
                    log->log(refreshed ? QStringLiteral("[AUTH_INIT] Token refresh succeeded on startup")
                                       : QStringLiteral("[AUTH_INIT] Token refresh FAILED on startup"));
                } else {
                    log->log(QStringLiteral("[AUTH_INIT] Token not expired, skipping refresh"));
                }
                const std::optional<SessionContext> context = co_await fetchSessionContextWithRetry();
                // Only the log depends on this: a user whose context could not be fetched stays
                // signed in.
                if (!context && co_await hasValidToken()) {
                    log->log(QStringLiteral("[AUTH_INIT] Session context fetch failed but token valid — network error on startup"));
                }
                // Checked only against a context that was just fetched. Without one no leader
                // would have a membership, and a single network failure would throw away the
                // user's choice.
                if (context) validateOrClearDelegationContext();
            }
        } catch (const std::exception& e) {
            qCDebug(lcAuth).noquote() << "[AuthService] Init error: " + errorText(e);
            log->log(QStringLiteral("[AUTH_INIT] Init error: ") + errorText(e) + QStringLiteral(" — clearing storage"));
            clearStorage();
        }
    }

    // Every path above leads here, so a failed restore also counts as initialized.
    m_initialized = true;
    qCDebug(lcAuth).noquote() << "[AuthService] Initialized - authenticated: " + boolText(isSignedIn());
    log->log(QStringLiteral("[AUTH_INIT] Complete — authenticated=") + boolText(isSignedIn()));
}

// Keeps the remembered leader only while the session context has a membership for it: with "42"
// stored and memberships for 7 and 9, the entry is removed. If the check itself throws, the entry
// is removed as well, and an error in that removal is only logged, so nothing reaches the caller.
void AuthService::validateOrClearDelegationContext()
{
    try {
        const std::optional<QString> leader = preferences().getString(kLastLeaderId);
        // Nothing is remembered, so there is nothing to check.
        if (!leader || leader->isEmpty()) return;
        if (m_sessionContext && m_sessionContext->membershipForLeader(*leader)) return;
        preferences().remove(kLastLeaderId);
        qCDebug(lcAuth).noquote() << "[AuthService] Cleared stale delegation leader at boot: " + *leader;
    } catch (...) {
        try {
            preferences().remove(kLastLeaderId);
        } catch (...) {
            qCDebug(lcAuth).noquote() << "[AuthService] Could not remove the stale delegation leader";
        }
    }
}

// Builds a session from the stored access token alone, by asking the server whose it is. Start-up
// uses it when no user is stored, and the provider sign-in uses it after writing its tokens. True
// means that the user is set, saved and the device registration has been tried.
QCoro::Task<bool> AuthService::tryAutoLogin()
{
    const std::optional<QString> token = co_await TokenStore::readAccessToken(credentials());
    if (!token || token->isEmpty()) co_return false;
    // C++ does not allow co_await inside a catch handler, so the handler only raises this flag and
    // the tokens are cleared after it.
    bool failed = false;
    try {
        // Read before the request, so that the comparison after it notices any session change
        // during the wait.
        const quint64 started = m_sessionGeneration;
        std::optional<User> user = co_await fetchUserProfile();
        // A reply without a usable profile leaves the tokens where they are; only a thrown error
        // clears them.
        if (!user) co_return false;
        // A sign-out (or another sign-in) that ran meanwhile wins.
        if (started != m_sessionGeneration) co_return false;
        beginSessionChange();
        setCurrentUser(*user);
        co_await saveToStorage(*user);
        // The leader chosen in an earlier session must not carry over to this user.
        preferences().remove(kLastLeaderId);
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "[AuthService] Auto-login failed: " + errorText(e);
        failed = true;
    }
    if (failed) {
        co_await clearTokens();
        co_return false;
    }
    co_await registerDevice(m_notifications);
    co_return true;
}

QCoro::Task<std::optional<User>> AuthService::fetchUserProfile()
{
    HttpResponse response = co_await m_http.send(RequestOptions::get(DioClient::url(QStringLiteral("/user/profile"))));
    if (!isSuccessStatus(response.statusCode) || !response.data.is_object()) co_return std::nullopt;
    const Json* user = json::findExact(response.data, "user");
    // Accepts both shapes: {"user": {...}} and the profile fields directly at the top level.
    co_return User::fromJson(user && user->is_object() ? *user : response.data);
}

// Takes the user by value, so it stays valid while the credential store is written. The
// preferences come first: if the second write throws, the user data is already stored and the
// error goes to the caller.
QCoro::Task<void> AuthService::saveToStorage(User user)
{
    preferences().setString(kUserData, json::dumpQ(user.toJson()));
    co_await credentials().write(kUserId, user.id);
}

// Clears the preference side only; tokens and the stored user id are in the credential store and
// are left alone. It does not wait, so it can also be called from catch handlers.
void AuthService::clearStorage()
{
    preferences().remove(kUserData);
    preferences().remove(kLastLeaderId);
}

// Stores what the reply carries. Both tokens are written as a pair with their lifetime, an access
// token alone is written without one, and a reply without an access token changes nothing. The
// reply is taken by value because it is still read during the waits.
QCoro::Task<void> AuthService::storeTokensFromReply(Json reply)
{
    const QString access = reply.contains("access_token") ? json::toText(reply["access_token"]) : QString();
    const QString refresh = reply.contains("refresh_token") ? json::toText(reply["refresh_token"]) : QString();
    if (reply.contains("access_token") && reply.contains("refresh_token")) {
        // A reply without "expires_in" is given the one-day default of 86400 seconds.
        const qint64 expiresIn = json::optInteger(reply, "expires_in").value_or(kDefaultExpiresIn);
        co_await storeTokenPair(access, expiresIn, refresh);
    } else if (reply.contains("access_token")) {
        co_await TokenStore::writeAccessToken(credentials(), access);
    }
}

QCoro::Task<User> AuthService::signInWithEmail(QString email, QString password)
{
    try {
        RequestOptions request = RequestOptions::postJson(authUrl(QStringLiteral("/auth/login")),
                                          Json{{"email", email.toStdString()}, {"password", password.toStdString()}, {"origin", "mobile"}});
        request.headers.set(QStringLiteral("X-Brand"), BrandConfig::brandCode());
        HttpResponse response = co_await m_http.send(std::move(request));
        const Json* userJson = json::findExact(response.data, "user");
        // Thrown before the session change begins, so a reply without a user leaves the present
        // session as it was.
        if (!userJson || !userJson->is_object()) throw json::TypeError("sign-in reply without a user");
        User user = User::fromJson(*userJson);
        beginSessionChange();
        // Tokens first: a user shown as signed in must have a session to go with it.
        co_await storeTokensFromReply(response.data);
        setCurrentUser(user);
        co_await saveToStorage(user);
        // A new sign-in starts without the leader an earlier one had chosen.
        preferences().remove(kLastLeaderId);
        co_await registerDevice(m_notifications);
        co_return user;
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Email sign in error: " + errorText(e);
        // Only logged on the way: the caller needs the original exception to explain the failure
        // to the user.
        throw;
    }
}

// Draws from 26 + 26 + 10 = 62 characters, about 5.95 bits each, so the 32 characters used as
// sign-in state hold roughly 190 bits. A length of 0 gives an empty text.
QString AuthService::generateRandomString(int length)
{
    static const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString out;
    out.reserve(length);
    // QRandomGenerator::system() draws from the operating system's secure source; bounded()
    // is uniform over the range.
    for (int i = 0; i < length; ++i) out.append(alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size()))));
    return out;
}

// The stores, the client and the notification and decision objects are kept by reference and must
// outlive the service. signInState may be null; signOut tests it before use. The log is the
// client's own, shared.
AuthService::AuthService(CredentialStore& credentials, PreferenceStoreSource preferences, std::function<WebAuthSession*()> webAuth,
                         AuthState* signInState, NotificationService& notifications, InterruptDecisions& decisions,
                         std::shared_ptr<Clock> clock, DioClient& http)
    : m_credentials(credentials)
    , m_preferences(std::move(preferences))
    , m_webAuth(std::move(webAuth))
    , m_signInState(signInState)
    , m_notifications(notifications)
    , m_decisions(decisions)
    , m_clock(std::move(clock))
    , m_http(http)
    , m_log(http.fileLog())
{
}

// Opens the provider's page in a web-authentication window and reads the outcome from the callback
// URL. True has two meanings: the user is signed in, or a temporary account waits for e-mail
// verification and m_pendingSignupState is set. False covers a refused callback, a missing token
// and logged errors. Only an account that is not provisioned and a cancelled sign-in reach the
// caller as exceptions.
QCoro::Task<bool> AuthService::signInWithProvider(QString provider)
{
    try {
        // New for each attempt, so the callback of an earlier attempt cannot match this one.
        const QString state = generateRandomString(32);
        const QString callback = BrandConfig::callbackUrlScheme() + QStringLiteral("://");
        const QString start = EnvConfig::authBaseUrl() + QStringLiteral("/oauth/")
            + pathSegment(provider) + QLatin1Char('?')
            + encodedQuery({{QStringLiteral("origin"), QStringLiteral("mobile")},
                            {QStringLiteral("state"), state},
                            {QStringLiteral("brand"), BrandConfig::brandCode()},
                            {QStringLiteral("successPath"), callback},
                            {QStringLiteral("failPath"), callback}});

        // Asked for at the moment of sign-in; an empty function and a null window both end in the
        // error below.
        WebAuthSession* session = m_webAuth ? m_webAuth() : nullptr;
        if (!session) throw WebAuthError(WebAuthError::Kind::failed, "no web-authentication window available");
        WebAuthSession::Options options;
        // The text is already percent-encoded, so it is parsed as encoded and not encoded again;
        // strict mode makes a malformed one an invalid URL instead of repairing it.
        options.url = QUrl::fromEncoded(start.toLatin1(), QUrl::StrictMode);
        options.callbackScheme = BrandConfig::callbackUrlScheme();
        // 300000 ms gives the user five minutes to finish in the window.
        options.timeout = std::chrono::milliseconds(300000);
        options.ephemeral = true;
        const QUrl result = co_await session->authenticate(options);
        const QUrlQuery query(result);

        // Only the callback of this very sign-in counts: a page that sends another state (or
        // none) is not the one we opened, whatever else it says.
        const std::optional<QString> returned = queryParam(query, QStringLiteral("state"));
        if (!returned || !constantTimeEquals(*returned, state)) {
            qCDebug(lcAuth).noquote() << "[AuthService] " + provider + " sign in refused: callback state missing or not ours";
            co_return false;
        }

        const std::optional<QString> error = queryParam(query, QStringLiteral("error"));
        // Read only after the state has matched. An absent parameter compares unequal to any text,
        // so no separate test is needed.
        if (error == QStringLiteral("account_not_found")) {
            throw AccountNotProvisionedException(queryParam(query, QStringLiteral("error_description"))
                                                     .value_or(QStringLiteral("Your account has not been provisioned yet. Please contact your organization administrator to obtain access.")));
        }
        // Only this provider's "access_denied" is treated as the user's own cancellation. From
        // another provider the same callback, carrying no token, runs on to the empty-token test
        // and gives false.
        if (provider == QLatin1String("twitter") && error == QStringLiteral("access_denied")) throw UserCanceledSignInException();

        // A completed sign-in replaces whatever temporary account an earlier one left waiting.
        m_pendingSignupState.reset();
        if (queryParam(query, QStringLiteral("isTemporary")) == QStringLiteral("true")) {
            // Returns before any token is read: the session begins later, when
            // verifyOTPAndCreateAccount succeeds.
            m_pendingSignupState = *returned;
            co_return true;
        }

        const QString access = queryParam(query, QStringLiteral("access_token")).value_or(QString());
        const QString refresh = queryParam(query, QStringLiteral("refresh_token")).value_or(QString());
        if (access.isEmpty()) co_return false;
        if (!refresh.isEmpty()) {
            // No lifetime is read from the callback, so the one-day default stands in.
            co_await storeTokenPair(access, kDefaultExpiresIn, refresh);
        } else {
            co_await TokenStore::writeAccessToken(credentials(), access);
        }
        // The tokens must be stored by now, since tryAutoLogin reads the access token back from
        // the credential store.
        co_return co_await tryAutoLogin();
    } catch (const AccountNotProvisionedException&) {
        // Without this handler and the next, the general one below would turn both cases into a
        // plain false.
        throw;
    } catch (const UserCanceledSignInException&) {
        throw;
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "[AuthService] " + provider + " sign in error: " + errorText(e);
        co_return false;
    }
}

QCoro::Task<AuthOutcome> AuthService::initiateEmailVerification(QString email, QString stateKey)
{
    try {
        Json body = Json::object();
        body["stateKey"] = stateKey.toStdString();
        body["email"] = email.toStdString();
        body["origin"] = "mobile";
        RequestOptions request = RequestOptions::postJson(authUrl(QStringLiteral("/oauth/verify-email")), std::move(body));
        HttpResponse response = co_await m_http.send(std::move(request));
        AuthOutcome outcome;
        outcome.statusCode = response.statusCode;
        // A success status with a null body is still no success: the outcome then carries the
        // status code alone.
        if (isSuccessStatus(response.statusCode) && !response.data.is_null()) {
            outcome.success = true;
            const Json* key = json::findExact(response.data, "verificationKey");
            const Json* message = json::findExact(response.data, "message");
            Json data = Json::object();
            // Both keys are present in the data even when the server left one out; the missing one
            // is null.
            data["verificationKey"] = key ? *key : Json();
            data["message"] = message ? *message : Json();
            outcome.data = std::move(data);
        }
        co_return outcome;
    } catch (const HttpFailure& failure) {
        qCDebug(lcAuth).noquote() << "[AuthService] Email verification error: " + errorText(failure);
        // With a response the outcome keeps its status and message; without one it is the
        // network-error outcome.
        co_return AuthOutcome::fromDioException(failure);
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "[AuthService] Email verification error: " + errorText(e);
        // Errors that are not HTTP failures have no status to report and are given as unreachable
        // too.
        co_return AuthOutcome::unreachable();
    }
}

// Works in two stages. Receiving and storing the tokens decides the result; a failure there gives
// false. The user is then taken from the same reply when it holds enough, and trouble with that
// part does not turn the result back.
QCoro::Task<bool> AuthService::verifyOTPAndCreateAccount(QString otp, QString stateKey, QString verificationKey)
{
    // Declared outside the try block because the second stage reads it after the block has ended.
    Json reply;
    try {
        Json body = Json::object();
        body["otp"] = otp.toStdString();
        body["verificationKey"] = verificationKey.toStdString();
        body["stateKey"] = stateKey.toStdString();
        body["origin"] = "mobile";
        RequestOptions request = RequestOptions::postJson(authUrl(QStringLiteral("/oauth/verify-otp")), std::move(body));
        HttpResponse response = co_await m_http.send(std::move(request));
        if (!isSuccessStatus(response.statusCode) || !response.data.is_object() || !response.data.contains("access_token")) co_return false;
        reply = response.data;
        // The verification has succeeded, so the temporary account no longer waits.
        m_pendingSignupState.reset();
        beginSessionChange();
        co_await storeTokensFromReply(reply);
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "[AuthService] OTP verification error: " + errorText(e);
        co_return false;
    }
    const Json* userJson = json::findExact(reply, "user");
    // A user without "email" is skipped: the method still returns true, with the tokens stored but
    // no user set here.
    if (userJson && userJson->is_object() && userJson->contains("email")) {
        try {
            User user = User::fromJson(*userJson);
            setCurrentUser(user);
            co_await saveToStorage(user);
        } catch (const std::exception& e) {
            // The tokens are already stored, so an unreadable user is logged and the sign-in
            // stands.
            qCDebug(lcAuth).noquote() << "[AuthService] minimal user payload; hydrating via session: " + errorText(e);
        }
    }
    co_await registerDevice(m_notifications);
    co_return true;
}

// Passes the lifetime together with the present time, so that the store can tell later when the
// token ends. The strings are taken by value to last through the wait.
QCoro::Task<void> AuthService::storeTokenPair(QString accessToken, qint64 expiresIn, QString refreshToken)
{
    const std::shared_ptr<FileLogger> log = m_log;
    try {
        co_await TokenStore::writePair(credentials(), accessToken, expiresIn, refreshToken, m_clock->nowMs());
    } catch (const std::exception& e) {
        log->log(QStringLiteral("[AUTH_DIAG] storeTokenPair KEYCHAIN_ERROR: ") + errorText(e));
        // Passed on so that a sign-in does not go on with tokens that were never stored.
        throw;
    }
    log->log(QStringLiteral("[AUTH_DIAG] storeTokenPair: success expiresIn=") + QString::number(expiresIn) + QStringLiteral("s"));
}

// A credential store that cannot be read looks the same as an absent token to the caller; only the
// log tells them apart. The log notes whether a token is there, not its text.
QCoro::Task<std::optional<QString>> AuthService::getAccessToken()
{
    const std::shared_ptr<FileLogger> log = m_log;
    try {
        std::optional<QString> value = co_await TokenStore::readAccessToken(credentials());
        log->log(QStringLiteral("[AUTH_DIAG] getAccessToken: present=") + boolText(value && !value->isEmpty()));
        co_return value;
    } catch (const std::exception& e) {
        log->log(QStringLiteral("[AUTH_DIAG] getAccessToken KEYCHAIN_ERROR: ") + errorText(e));
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> AuthService::getRefreshToken()
{
    const std::shared_ptr<FileLogger> log = m_log;
    try {
        std::optional<QString> value = co_await TokenStore::readRefreshToken(credentials());
        log->log(QStringLiteral("[AUTH_DIAG] getRefreshToken: present=") + boolText(value && !value->isEmpty()));
        co_return value;
    } catch (const std::exception& e) {
        // As with the access token, the error ends here and the caller sees none, which lets
        // signOut carry on.
        log->log(QStringLiteral("[AUTH_DIAG] getRefreshToken KEYCHAIN_ERROR: ") + errorText(e));
        co_return std::nullopt;
    }
}

// Valid means stored and not empty; the expiry is isAccessTokenExpired's concern. A store that
// cannot be read counts as no token.
QCoro::Task<bool> AuthService::hasValidToken()
{
    const std::shared_ptr<FileLogger> log = m_log;
    try {
        const std::optional<QString> value = co_await TokenStore::readAccessToken(credentials());
        const bool valid = value && !value->isEmpty();
        log->log(QStringLiteral("[AUTH_DIAG] _hasValidToken: ") + boolText(valid));
        co_return valid;
    } catch (const std::exception& e) {
        log->log(QStringLiteral("[AUTH_DIAG] _hasValidToken KEYCHAIN_ERROR: ") + errorText(e));
        co_return false;
    }
}

// Answers true whenever the expiry is not known: when it is missing, is not a number or cannot be
// read. The cost of a wrong true is one extra refresh, while a wrong false would send a dead
// token.
QCoro::Task<bool> AuthService::isAccessTokenExpired()
{
    const std::shared_ptr<FileLogger> log = m_log;
    // Held like the logger, since the clock is used after the wait.
    const std::shared_ptr<Clock> clock = m_clock;
    try {
        const std::optional<QString> stored = co_await TokenStore::readExpiresAt(credentials());
        if (!stored) {
            log->log(QStringLiteral("[AUTH_DIAG] isAccessTokenExpired: expiresAtStr=NULL, assuming expired"));
            co_return true;
        }
        const std::optional<qint64> expiresAt = TokenStore::parseExpiry(stored);
        // A stored text that is no number goes to the handler below, which logs it and answers
        // "expired".
        if (!expiresAt) throw std::runtime_error("token_expires_at is not a number");
        const qint64 now = clock->nowMs();
        const bool expired = TokenStore::isExpired(stored, now);
        log->log(QStringLiteral("[AUTH_DIAG] isAccessTokenExpired: ") + boolText(expired) + QStringLiteral(" (expiresAt=")
                 + QString::number(*expiresAt) + QStringLiteral(", now=") + QString::number(now) + QLatin1Char(')'));
        co_return expired;
    } catch (const std::exception& e) {
        log->log(QStringLiteral("[AUTH_DIAG] isAccessTokenExpired KEYCHAIN_ERROR: ") + errorText(e));
        qCDebug(lcAuth).noquote() << "[AuthService] Error parsing token expiration: " + errorText(e);
        co_return true;
    }
}

// The client carries out the refresh; this method only hands back its result.
QCoro::Task<bool> AuthService::refreshTokens() { co_return co_await m_http.attemptTokenRefresh(); }

QCoro::Task<void> AuthService::clearTokens()
{
    const std::shared_ptr<FileLogger> log = m_log;
    // Failures come back as a list of pairs, so one entry that cannot be removed is logged without
    // interrupting a sign-out.
    const QList<QPair<QString, QString>> failures = co_await TokenStore::clear(credentials());
    if (failures.isEmpty()) {
        log->log(QStringLiteral("[AUTH_DIAG] clearTokens: success"));
    } else {
        log->log(QStringLiteral("[AUTH_DIAG] clearTokens KEYCHAIN_ERROR: ") + failures.first().second);
    }
}

// Ends the session in a fixed order: read the tokens, drop the local state, unregister the device,
// then tell the server. The tokens are read first because the later steps need them after they
// have left the store. The server request comes last and its failure is only logged, so signing
// out also works offline.
QCoro::Task<void> AuthService::signOut(QString reason)
{
    const std::shared_ptr<FileLogger> log = m_log;
    qCDebug(lcAuth).noquote() << "[AuthService] Signing out...";
    log->log(QStringLiteral("[SIGNOUT] reason=") + reason + QStringLiteral(" logoutAll=false"));
    // Remembers which session change this is; a sign-in that starts during a later wait changes
    // the member and the comparisons below then fail.
    const quint64 generation = beginSessionChange();

    const std::optional<QString> refreshToken = co_await getRefreshToken();
    const std::optional<QString> accessToken = co_await getAccessToken();

    // Local state goes first, so that nothing of this user outlives the sign-out whatever the
    // server does. A sign-in that completed while the tokens were read keeps its session.
    if (generation == m_sessionGeneration) {
        // The state in memory goes before the stored one, so a storage error below cannot keep the
        // user on screen.
        setCurrentUser(std::nullopt);
        setSessionContext(std::nullopt);
        m_pendingSignupState.reset();
        try {
            clearStorage();
            DataCache::clearAll(preferences());
            m_decisions.clearAll();
            // The preference file is written now rather than at the next idle turn, so that the
            // user's cached copies are off the disk even if the client is killed right after.
            preferences().sync();
        } catch (const std::exception& e) {
            qCDebug(lcAuth).noquote() << "[AuthService] Sign-out storage cleanup failed: " + errorText(e);
        }
        // Outside the try block, so the cached context and the tokens are cleared even when the
        // storage cleanup failed.
        m_sessionCache.clear();
        co_await clearTokens();
        // Announced after the tokens are gone, so a listener does not find the old ones still
        // stored.
        Q_EMIT signedOut();
        if (m_signInState) m_signInState->setAuthenticated(false);
    }

    // A sign-in that overtook this sign-out has registered the device for its own session.
    if (generation == m_sessionGeneration) co_await unregisterDevice(m_notifications, accessToken);

    try {
        // Thrown only to reach the handler below, which logs it and lets the sign-out finish.
        if (!m_http.isInitialized()) throw std::runtime_error("HTTP client not initialised");
        Json body = Json::object();
        // Without a stored refresh token the key is left out and the request is sent all the same.
        if (refreshToken) body["refresh_token"] = refreshToken->toStdString();
        body["logout_all"] = false;
        RequestOptions request = RequestOptions::postJson(authUrl(QStringLiteral("/auth/logout")), std::move(body));
        // The store no longer holds the token, so the headers are built from the copy read at the
        // start, and the flag below keeps the client's own token handling away from this request.
        request.headers.set(m_http.authHeaders(QUrl(request.path), accessToken));
        request.flags.skipAuthInterceptor = true;
        request.sendTimeout = kShortTimeout;
        request.receiveTimeout = kShortTimeout;
        // The reply is not looked at: whatever the server answers, the local session has already
        // ended.
        co_await m_http.send(std::move(request));
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "[AuthService] Logout request failed (ignored): " + errorText(e);
    }
}

// Asks the server for the session context up to maxRetries times and stores the first usable
// answer. A refusal ends the attempts at once, while transport errors, other statuses and
// unreadable replies lead to the next one. With maxRetries of 0 nothing is sent and the result is
// none.
QCoro::Task<std::optional<SessionContext>> AuthService::fetchSessionContextImpl(int maxRetries, bool background)
{
    // This runs detached after a token refresh: every wait may outlive the service (a sign-in
    // layer replaced in a test, the process ending), so it is checked after each one.
    const QPointer<AuthService> self(this);
    const std::shared_ptr<Clock> clock = m_clock;
    const std::optional<QString> token = co_await TokenStore::readAccessToken(credentials());
    if (!self || !token || token->isEmpty()) co_return std::nullopt;
    // Compared when the answer arrives, so that a context fetched for one session is not stored in
    // another.
    const quint64 generation = m_sessionGeneration;

    for (int attempt = 0; attempt < maxRetries; ++attempt) {
        try {
            RequestOptions request = RequestOptions::get(EnvConfig::apiBaseUrl() + QStringLiteral("/auth/me"));
            request.sendTimeout = kShortTimeout;
            request.receiveTimeout = kShortTimeout;
            request.flags.skipSessionRecovery = background;
            HttpResponse response = co_await m_http.send(std::move(request));
            if (!self) co_return std::nullopt;
            const Json* data = json::findExact(response.data, "data");
            // A success status alone is not enough: without a success envelope and "data" the
            // attempt counts as failed and the loop goes on.
            if (isSuccessStatus(response.statusCode) && isSuccessEnvelope(response.data) && data) {
                SessionContext context = SessionContext::fromJson(*data, m_clock->now());
                // The answer of a session that has since ended belongs to nobody.
                if (generation != m_sessionGeneration) co_return std::nullopt;
                setSessionContext(context);
                co_return context;
            }
        } catch (const HttpFailure& failure) {
            if (!self) co_return std::nullopt;
            const auto status = failure.statusCode();
            const FailureKind kind = failure.kind();
            // These four kinds describe the connection and not the server's judgement, so they
            // never count as a refusal.
            const bool transport = kind == FailureKind::connectionError || kind == FailureKind::connectionTimeout
                || kind == FailureKind::sendTimeout || kind == FailureKind::receiveTimeout;
            if ((status == 401 || status == 403) && !transport) {
                // Trying again would not change a refusal. The stored user is dropped, so the next
                // start goes through auto-login instead of restoring it.
                clearStorage();
                co_return std::nullopt;
            }
        } catch (const std::exception& e) {
            // A reply that does not parse counts as a failed attempt.
            qCDebug(lcAuth).noquote() << "[AuthService] Session context reply unreadable: " + errorText(e);
        }
        if (attempt < maxRetries - 1) {
            // The pause grows by 300 ms each time and is left out after the last attempt: with
            // maxRetries of 3 the waits are 300 ms and 600 ms.
            co_await clock->delay(std::chrono::milliseconds(300 * (attempt + 1)));
            if (!self) co_return std::nullopt;
        }
    }
    co_return std::nullopt;
}

namespace {
// A free coroutine, so that the guarded pointer is copied into its own frame and does not depend
// on the closure that starts it.
QCoro::Task<std::optional<SessionContext>> fetchOnce(QPointer<AuthService> service)
{
    if (!service) co_return std::nullopt;
    co_return co_await service->fetchSessionContext();
}
} // namespace

QCoro::Task<std::optional<SessionContext>> SessionContextCache::getSessionContext(AuthService& authService)
{
    // Empty when nobody is signed in; it is read before the wait, so the lookup is made for the
    // user present at the call.
    const QString userId = authService.currentUser() ? authService.currentUser()->id : QString();
    QPointer<AuthService> service(&authService);
    // Kept for the whole wait: the fetch may outlive the service.
    const std::shared_ptr<Clock> clock = authService.m_clock;
    // Kept in a named local: a temporary std::function inside the awaited expression is
    // destroyed twice by this compiler's coroutine lowering.
    const Fetch fetch = [service]() { return fetchOnce(service); };
    // A copy, so that the waiting lookup does not run on a member of a service that may be
    // destroyed meanwhile.
    const SessionContextCache cache = authService.m_sessionCache;
    std::optional<SessionContext> result = co_await cache.getSessionContext(*clock, userId, fetch);
    co_return result;
}

void AuthService::clearSessionContext()
{
    // The cache goes first: setSessionContext emits a signal, and a listener that asks for the
    // context at once must not get the old one back from the cache.
    m_sessionCache.clear();
    setSessionContext(std::nullopt);
}
