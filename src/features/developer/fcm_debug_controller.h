#pragma once

// The push diagnostics page ("/debug/fcm"): the device's push diagnostics, the server's push test
// and credential check, the history of notifications that failed to arrive, and a local tester
// per notification type. Everything it learns goes into its on-page log, oldest line first.
//
// The five guarded actions (register, verify, permissions, send test, clear history) and the
// initial diagnostics share `busy`: one runs at a time, and a call while another runs does
// nothing. The type tester and the history load are not guarded. Each guarded action and the
// history load ask for the log to scroll to its end 100 ms after they finish (the permission
// request does not). Results that arrive after the page has gone are dropped.

#include "utils/json_fwd.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

class Clock;
class FCMDiagnostics;
class NotificationPayloadTester;
class NotificationService;
class PushMessaging;
class Router;

// The page's log lines, appended one at a time so that the list keeps its place.
class FcmLogLines : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page's controller")
public:
    enum Role { LineRole = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_lines.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return {{LineRole, "line"}}; }
    void append(const QString& line);
    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines;
};

// One failed-notification record as its card shows it.
struct FailedNotificationCard {
    QString title; // the notification's title, or "Unknown notification"
    QString body;  // the notification's body, or empty
    QString error; // "Error: " and the record's error
    QString time;  // "Time: " and day/month hour:minute, no leading zeros
    QString id;    // "ID: " and the message id, or "Unknown"

    // A record as stored: "notification" {"title", "body"}, "error" (any value), "timestamp"
    // (ISO-8601; `now` when missing), "messageId". Anything missing or of another shape reads as
    // absent; a timestamp that does not read is shown as it stands.
    static FailedNotificationCard fromRecord(const Json& record, const QDateTime& now);
};

class FcmFailedNotifications : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page's controller")
public:
    enum Role { TitleRole = Qt::UserRole + 1, BodyRole, ErrorRole, TimeRole, IdRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_cards.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void reset(std::vector<FailedNotificationCard> cards);
    const std::vector<FailedNotificationCard>& cards() const { return m_cards; }

private:
    std::vector<FailedNotificationCard> m_cards;
};

class FcmDebugController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(FcmLogLines* logLines READ logLines CONSTANT)
    Q_PROPERTY(FcmFailedNotifications* failedNotifications READ failedNotifications CONSTANT)
    Q_PROPERTY(bool hasFailedNotifications READ hasFailedNotifications NOTIFY failedNotificationsChanged)
    // The type buttons' labels, in the types' fixed order.
    Q_PROPERTY(QStringList notificationTypes READ notificationTypes CONSTANT)
public:
    static constexpr const char* kHome = "/dashboard";
    static constexpr int kScrollDelayMs = 100;

    struct Needs {
        FCMDiagnostics& diagnostics;
        NotificationPayloadTester& tester;
        NotificationService& notifications;
        std::shared_ptr<PushMessaging> pushMessaging;
        Clock& clock;
        QPointer<Router> router;
    };
    explicit FcmDebugController(Needs needs, QObject* parent = nullptr);
    ~FcmDebugController() override;

    bool busy() const { return m_busy; }
    FcmLogLines* logLines() const { return m_log; }
    FcmFailedNotifications* failedNotifications() const { return m_failed; }
    bool hasFailedNotifications() const { return !m_failed->cards().empty(); }
    QStringList notificationTypes() const;
    const QStringList& logs() const { return m_log->lines(); }

    // The page is up: the initial diagnostics and the history load, together.
    Q_INVOKABLE void start();
    // The top bar's re-run.
    Q_INVOKABLE void runInitialDiagnostics();
    Q_INVOKABLE void registerDevice();
    Q_INVOKABLE void verifyServerCredentials();
    Q_INVOKABLE void requestPermissions();
    Q_INVOKABLE void sendTestNotification();
    Q_INVOKABLE void clearFailedNotifications();
    Q_INVOKABLE void loadFailedNotifications();
    // A type button, by its place in notificationTypes.
    Q_INVOKABLE void testNotificationType(int index);
    // Back pops when there is a page to go back to, else goes home; home goes home.
    Q_INVOKABLE void back();
    Q_INVOKABLE void goHome();

Q_SIGNALS:
    void busyChanged();
    void failedNotificationsChanged();
    // Animate the log list to its end (when it is on screen).
    void scrollToEndRequested();

private:
    QCoro::Task<void> runDiagnostics();
    QCoro::Task<void> runLoad();
    QCoro::Task<void> runRegister();
    QCoro::Task<void> runVerify();
    QCoro::Task<void> runPermissions();
    QCoro::Task<void> runSendTest();
    QCoro::Task<void> runClear();
    QCoro::Task<void> runTypeTest(int index);
    QCoro::Task<void> scrollLater();
    // Takes `busy` for a guarded action; false when another one holds it.
    bool claim();
    void release();
    void log(const QString& line) { m_log->append(line); }
    void logServerResult(const Json& result, const QString& passed, const QString& failed);

    Needs m_needs;
    FcmLogLines* m_log;
    FcmFailedNotifications* m_failed;
    bool m_busy = false;
};
