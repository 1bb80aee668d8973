#pragma once

#include "net/http_engine.h"
#include "services/session_access.h"
#include "storage/preference_store.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AppRootValues;
class CredentialStore;
class DioClient;
class FileLogger;
class InterruptDecisions;
class ToastQueue;

// A 403 that says the account belongs to the other brand's app. Built from a reply and handed
// to the dialog, never thrown.
struct BrandMismatchException {
    QString message;
    QString registrationBrand;
    QString toString() const
    {
        return QStringLiteral("BrandMismatchException: ") + message + QStringLiteral(" (correct brand: ")
            + registrationBrand + QLatin1Char(')');
    }
};

// The error side of the shared HTTP client: every failed request passes through it. It logs
// the failure, tells the user in a toast unless the caller asked for silence (a request the
// caller cancelled itself gets none: nothing went wrong), offers to
// reconnect an outside account whose authorisation expired, recovers an expired session by
// refreshing the token and repeating the request once, and when the session cannot be
// restored signs the user out exactly once and returns to the sign-in page.
class HttpErrorHandler : public HttpInterceptor {
public:
    // Connects an outside account again ("status" of the answer). Without one, the reconnect
    // action does nothing.
    using OAuthConnector = std::function<QCoro::Task<QString>(QString provider)>;
    // Clears the tokens of the credential store, the stored user of the preferences and the
    // interrupt answers of `decisions` when the session cannot be restored; tells the user on
    // `toasts` (both the client's root's own). http: the client whose failures it handles, which
    // refreshes the token and repeats the request; session: the signed-in session it ends;
    // root: the frame, router and dialog host of the client's root, which its toasts,
    // navigation and dialogs need (none: it shows and navigates nothing).
    HttpErrorHandler(DioClient& http, CredentialStore& credentials, PreferenceStoreSource preferences, ToastQueue& toasts,
                     InterruptDecisions& decisions, SessionAccess session, std::shared_ptr<const AppRootValues> root,
                     OAuthConnector connector = {});

    QCoro::Task<std::optional<HttpResponse>> onError(HttpFailure failure) override;

    static bool signOutInProgress();

    // The reply's readers.
    static std::optional<QString> errorCode(const Json& body);
    static bool shouldLogoutOn401(const std::optional<HttpResponse>& response);
    static bool isTokenBrandMismatch(const Json& body);
    static std::optional<BrandMismatchException> checkBrandMismatch(const Json& body);

private:
    enum class Outcome {
        passedOn,       // nothing special: the failure goes to the caller
        recovered,      // the repeated request succeeded
        sessionExpired, // a sign-out runs (or already ran) for this failure
        permission,     // the 401 was about a permission
    };
    struct Result {
        Outcome outcome = Outcome::passedOn;
        std::optional<HttpResponse> response;
    };

    QCoro::Task<Result> handle401(const HttpFailure& failure);
    static QCoro::Task<void> handleTokenExpiration(std::shared_ptr<FileLogger> log, CredentialStore& credentials, PreferenceStore& preferences, QPointer<ToastQueue> toasts,
                                                   QPointer<InterruptDecisions> decisions, SessionAccess session,
                                                   std::shared_ptr<const AppRootValues> root, QString reason, QString path);
    static QCoro::Task<void> clearLocalAuthData(CredentialStore& credentials, PreferenceStore& preferences,
                                                QPointer<InterruptDecisions> decisions);
    bool checkAndShowOAuthReconnect(const HttpFailure& failure) const;
    void showNetworkErrorMessage(const HttpFailure& failure) const;
    void showPermissionDeniedMessage(const Json& body) const;
    void showBrandMismatchDialog(const BrandMismatchException& mismatch) const;
    bool contextMounted() const;

    DioClient& m_http;
    // The client's file log: the failures and sign-outs go there.
    std::shared_ptr<FileLogger> m_log;
    // Expires with the client: a recovery that waits across its end leaves it alone.
    std::weak_ptr<bool> m_httpAlive;
    CredentialStore& m_credentials;
    PreferenceStoreSource m_preferences;
    QPointer<ToastQueue> m_toasts;
    QPointer<InterruptDecisions> m_decisions;
    SessionAccess m_session;
    std::shared_ptr<const AppRootValues> m_root;
    OAuthConnector m_connector;
};
