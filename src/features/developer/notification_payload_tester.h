#pragma once

// Builds the message a push server would deliver for each notification type, and tries to show
// it on this machine through the platform's local notifications: what the diagnostics page's
// type buttons run. The desktop's notifier is never initialised, so simulating always fails
// there with the notifier's reason.

#include "models/notification_type.h"
#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class Clock;
class ConsoleLogService;
class LocalNotifier;

class NotificationPayloadTester {
public:
    static constexpr const char* kConversationId = "test-conversation-123";

    NotificationPayloadTester(Clock& clock, ConsoleLogService& console, std::shared_ptr<LocalNotifier> notifier);
    // A platform that offers local notifications plugs its notifier in; null keeps the one in use.
    void setNotifier(std::shared_ptr<LocalNotifier> notifier);

    // Every type in its fixed order.
    static const QList<NotificationType>& types();
    // The type's upper-case member name ("NEW_TWEET").
    static QString typeName(NotificationType type);

    // The four entries "notification", "data", "apns" and "android", in that order; "data"
    // carries "notificationType", the wire "type", "timestamp" (local ISO-8601 of `now`) and the
    // type's extra entries.
    static Json generatePayload(const QString& title, const QString& body, NotificationType type, const QDateTime& now);
    Json generatePayload(const QString& title, const QString& body, NotificationType type) const;

    // Prints "Simulating notification with payload: " and the payload as JSON to the debug output
    // and the developer console, then asks the notifier to show it with the notification and data
    // maps as its tap payload. Throws what the notifier throws.
    QCoro::Task<void> simulateNotification(QString title, QString body, NotificationType type);

private:
    Clock& m_clock;
    ConsoleLogService& m_console;
    std::shared_ptr<LocalNotifier> m_notifier;
};
