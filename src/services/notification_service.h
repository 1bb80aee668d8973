#pragma once

#include "app/navigator.h"
#include "models/notification_model.h"
#include "services/push_token_source.h"
#include "storage/preference_store.h"
#include "utils/json_fwd.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class DioClient;
class FileLogger;

// The client side of the backend's notification inbox. The desktop receives no pushes: it
// marks notifications read, reads and clears the history of failed notifications, and routes
// an opened notification's data to the page it is about. The composition root owns it.
class NotificationService {
public:
    QCoro::Task<void> initCritical();
    QCoro::Task<void> init();

    // Tells the backend where to push this device's notifications; called after every sign-in.
    // Completes at once where the platform has no push service (the desktop). Request failures
    // are thrown; the sign-in treats them as non-fatal.
    QCoro::Task<void> registerDevice();
    // The sign-out step: withdraws the registered token. Sign-out has already removed the
    // stored tokens, so it passes the access token it read first. Never throws.
    QCoro::Task<void> unregisterDevice(std::optional<QString> accessToken);
    // The platform's push token; the desktop source unless replaced (tests use a fake).
    void setPushTokenSource(std::shared_ptr<PushTokenSource> source);
    // The source in use, for the developer diagnostics that report on it.
    const std::shared_ptr<PushTokenSource>& pushTokenSource() const { return m_pushTokens; }

    // The inbox, in the server's order; with types, only those ("types" joined by ","). Throws
    // on a request failure, a body that is no list and an item that cannot be read.
    QCoro::Task<QList<NotificationModel>> getNotifications(QStringList types, QDateTime now);
    QCoro::Task<void> markNotificationAsRead(QString id);
    QCoro::Task<void> markAllAsRead();
    QCoro::Task<QList<Json>> getFailedNotifications();
    QCoro::Task<void> clearFailedNotifications();

    // Routes to the notification's page, replacing the current location. Throws
    // std::invalid_argument when "conversationId" is present but not a text.
    void navigateBasedOnNotification(const Json& data);
    // The location a notification's data leads to (what navigateBasedOnNotification goes to).
    static QString routeFor(const Json& data);
    struct Destination {
        QString route;
        QString log; // the file-log text after "[NOTIFICATION] "
    };
    static Destination destinationFor(const Json& data);

    // Handed over by the application root; until then nothing can navigate.
    void setRouter(AppNavigator* router) { m_router = router; }
    AppNavigator* router() const { return m_router; }

    // Whether a user is signed in (read marks are sent only then): the sign-in service holds a
    // user, unless a test installs another check.
    void setSignedInCheck(std::function<bool()> check) { m_signedIn = std::move(check); }
    // Refreshes one dashboard module (the widget orchestrator plugs in here).
    using ModuleRefresher = std::function<QCoro::Task<void>(QString module)>;
    void setModuleRefresher(ModuleRefresher refresher) { m_refresher = std::move(refresher); }

private:
    friend class AppServices;
    // The failures of earlier deliveries are read from the preferences; its calls go through
    // http; sessionSignedIn: whether the root's sign-in service holds a user.
    NotificationService(PreferenceStoreSource preferences, DioClient& http, std::function<bool()> sessionSignedIn);
    bool signedIn() const;
    void refreshDigestWidgetData();
    void navigateToNotificationsPage();
    // The lines that tell of a failure or of navigation also go to the file log.
    static void logNotification(const FileLogger& log, const QString& line);

    PreferenceStoreSource m_preferences;
    DioClient& m_http;
    // The client's file log, shared with the calls that outlive the service.
    std::shared_ptr<FileLogger> m_log;
    QPointer<AppNavigator> m_router;
    std::function<bool()> m_sessionSignedIn;
    std::function<bool()> m_signedIn;
    ModuleRefresher m_refresher;
    std::shared_ptr<PushTokenSource> m_pushTokens = std::make_shared<DesktopPushTokenSource>();
    std::optional<QString> m_registeredToken;
};
