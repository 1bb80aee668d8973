#pragma once

// The two platform services the push diagnostics page talks to besides the server: local
// notifications (showing a notification on this machine) and push messaging (the permission to
// receive pushes). A platform that offers them plugs its own in; the desktop has neither, and its
// stand-ins fail every call with a plain reason instead of pretending to work.

#include <QCoroTask>
#include <QString>

#include <stdexcept>

// What a platform service that cannot do what was asked throws; what() is its reason.
class PushPlatformError : public std::runtime_error {
public:
    explicit PushPlatformError(const QString& reason)
        : std::runtime_error(reason.toStdString())
    {
    }
};

class LocalNotifier {
public:
    struct Notice {
        int id = 0;
        QString title;
        QString body;
        // What a tap on the notification hands back to the app (JSON text).
        QString payload;
    };
    virtual ~LocalNotifier() = default;
    // Shows the notice; throws PushPlatformError when it cannot be shown.
    virtual QCoro::Task<void> show(Notice notice) = 0;
};

// The desktop: no local notification service is ever initialised, so nothing can be shown.
class UninitializedLocalNotifier final : public LocalNotifier {
public:
    static constexpr const char* kReason = "The local notification service must be initialized before use";
    QCoro::Task<void> show(Notice notice) override;
};

class PushMessaging {
public:
    virtual ~PushMessaging() = default;
    // Asks the user to allow notifications; throws PushPlatformError when that cannot be asked.
    virtual QCoro::Task<void> requestPermission() = 0;
};

// The desktop: there is no push messaging service to ask.
class DesktopPushMessaging final : public PushMessaging {
public:
    static constexpr const char* kReason = "The desktop has no push messaging service";
    QCoro::Task<void> requestPermission() override;
};
