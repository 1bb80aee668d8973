#pragma once

#include "models/session_context.h"
#include "models/user.h"
#include "net/user_facing_error.h"
#include "services/auth_outcome.h"
#include "services/session_context_cache.h"
#include "storage/preference_store.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AppRootValues;
class AuthState;
class Clock;
class DioClient;
class FileLogger;
class CredentialStore;
class InterruptDecisions;
class ToastQueue;
class NotificationService;
class WebAuthSession;

// The outside sign-in found no account for this user. Its description is the text the page
// shows.
class AccountNotProvisionedException : public UserFacingError {
public:
    explicit AccountNotProvisionedException(QString description);
    QString errorDescription() const { return userText(); }
    QString toString() const { return QStringLiteral("AccountNotProvisionedException: ") + userText(); }
};

// The user declined an X sign-in.
class UserCanceledSignInException : public std::exception {
public:
    const char* what() const noexcept override { return "UserCanceledSignInException"; }
};

// The one sign-in service of the process: restores the stored session at start-up, signs in
// by e-mail or through an outside account, completes temporary accounts with an e-mailed code,
// keeps the token pair in the credential store and signs the user out. The user counts as
// signed in exactly while currentUser is set. Password and account calls are AccountService's.
// The composition root owns it; whoever needs it is handed it by whoever makes them.
class AuthService : public QObject {
    Q_OBJECT
public:
    // Plugs this sign-in service into the shared HTTP client: the session's user id for the
    // delegation headers, the session refresh after a token refresh, and the error handler
    // with the outside-account reconnector (none: its reconnect offer does nothing), which tells
    // the user on `toasts` and shows, navigates and opens dialogs through the values of the root
    // (AppServices::rootValues). Once this service is gone the client sends no user id, refreshes
    // no session and has nobody signed in.
    using Reconnector = std::function<QCoro::Task<QString>(QString provider)>;
    void attachToClient(ToastQueue& toasts, std::shared_ptr<const AppRootValues> root, Reconnector reconnector = {});

    const std::optional<User>& currentUser() const { return m_currentUser; }
    bool isSignedIn() const { return m_currentUser.has_value(); }
    // A signed-in user's record is kept from an earlier run (start-up will try to restore that
    // session); read from the preferences alone, without the credential store.
    static bool hasStoredUser(const PreferenceStore& preferences);
    const std::optional<SessionContext>& sessionContext() const { return m_sessionContext; }
    const std::optional<QString>& pendingSignupState() const { return m_pendingSignupState; }
    bool isInitialized() const { return m_initialized; }

    QCoro::Task<void> initialize();
    QCoro::Task<bool> tryAutoLogin();
    // Throws on any failure.
    QCoro::Task<User> signInWithEmail(QString email, QString password);
    // True when signed in, or when a temporary account awaits its e-mail (pendingSignupState is
    // then set). Throws AccountNotProvisionedException and UserCanceledSignInException.
    QCoro::Task<bool> signInWithProvider(QString provider);
    QCoro::Task<AuthOutcome> initiateEmailVerification(QString email, QString stateKey);
    QCoro::Task<bool> verifyOTPAndCreateAccount(QString otp, QString stateKey, QString verificationKey);

    // Throws when the credential store fails.
    QCoro::Task<void> storeTokenPair(QString accessToken, qint64 expiresIn, QString refreshToken);
    QCoro::Task<std::optional<QString>> getAccessToken();
    QCoro::Task<std::optional<QString>> getRefreshToken();
    QCoro::Task<bool> isAccessTokenExpired();
    QCoro::Task<bool> refreshTokens();
    QCoro::Task<void> clearTokens();

    // Never throws. The reason goes to the log only.
    QCoro::Task<void> signOut(QString reason);

    QCoro::Task<std::optional<User>> fetchUserProfile();
    QCoro::Task<std::optional<SessionContext>> fetchSessionContextWithRetry(int maxRetries = 3)
    {
        return fetchSessionContextImpl(maxRetries, false);
    }
    // The refresh the HTTP client runs after a token refresh: its failures end quietly.
    QCoro::Task<std::optional<SessionContext>> refreshSessionContextInBackground(int maxRetries)
    {
        return fetchSessionContextImpl(maxRetries, true);
    }
    QCoro::Task<std::optional<SessionContext>> fetchSessionContext() { return fetchSessionContextWithRetry(1); }
    // Forgets the session context held in memory (a team switch fetches it again for the new
    // workspace); the stored credentials stay.
    void dropSessionContext() { setSessionContext(std::nullopt); }
    // Forgets the kept context and the cached one, sending nothing: the next reader fetches it
    // from the server (a workspace just onboarded reads as such).
    void clearSessionContext();
    // The cache in front of the session-context fetch of this service's users (a handle on the
    // one it keeps: sign-out and the team switch clear it).
    SessionContextCache sessionCache() const { return m_sessionCache; }

    // 32 characters drawn uniformly by the system's secure generator from a-z, A-Z, 0-9.
    static QString generateRandomString(int length = 32);

Q_SIGNALS:
    void currentUserChanged();
    void sessionContextChanged();
    // Emitted by sign-out once local state is gone: holders of the user's data drop it.
    void signedOut();

private:
    friend class AppServices;
    friend class SessionContextCache; // reads the clock the cached entries age by
    // credentials: where the tokens are kept; preferences: where the user is kept; webAuth: the
    // owning root's sign-in window at the moment of a sign-in (none: no window); signInState: the
    // root's sign-in state, which sign-out clears; notifications: the service that registers the
    // device after a sign-in and withdraws it at sign-out (the root's own, which outlives it);
    // decisions: the root's interrupt answers, kept per signed-in user and cleared at sign-out
    // (the root's own, which outlives it); clock: the token's expiry and the waits between
    // tries, shared with the calls in flight; http: the client its calls go through, which it
    // wires to the session (attachToClient).
    AuthService(CredentialStore& credentials, PreferenceStoreSource preferences, std::function<WebAuthSession*()> webAuth,
                AuthState* signInState, NotificationService& notifications, InterruptDecisions& decisions,
                std::shared_ptr<Clock> clock, DioClient& http);
    CredentialStore& credentials() const { return m_credentials; }
    PreferenceStore& preferences() const { return m_preferences(); }

    void setCurrentUser(std::optional<User> user);
    void setSessionContext(std::optional<SessionContext> context);
    // Every sign-in that starts a session, and every sign-out, moves this on: an operation that
    // sees it changed across a wait knows another one overtook it.
    quint64 beginSessionChange() { return ++m_sessionGeneration; }

    QCoro::Task<bool> hasValidToken();
    QCoro::Task<void> saveToStorage(User user);
    void clearStorage();
    void validateOrClearDelegationContext();
    QCoro::Task<void> storeTokensFromReply(Json reply);
    QCoro::Task<std::optional<SessionContext>> fetchSessionContextImpl(int maxRetries, bool background);

    CredentialStore& m_credentials;
    PreferenceStoreSource m_preferences;
    std::function<WebAuthSession*()> m_webAuth;
    QPointer<AuthState> m_signInState;
    NotificationService& m_notifications;
    InterruptDecisions& m_decisions;
    std::shared_ptr<Clock> m_clock;
    DioClient& m_http;
    // The client's file log, shared with the sign-in steps that outlive the service.
    std::shared_ptr<FileLogger> m_log;
    std::optional<User> m_currentUser;
    std::optional<SessionContext> m_sessionContext;
    std::optional<QString> m_pendingSignupState;
    bool m_initialized = false;
    quint64 m_sessionGeneration = 0;
    SessionContextCache m_sessionCache;
};
