#pragma once

// Developer pages: the push notification diagnostics and the strategy card gallery. Both sit on
// developer routes, which a production build refuses, and no menu leads to them. Makes the push
// diagnostics, the payload tester and the platform's push stand-ins once, and brings the
// developer console's panel, which the shell's chrome shows when it is toggled.

#include "app/core.h"

#include <memory>

class FCMDiagnostics;
class LocalNotifier;
class NotificationPayloadTester;
class PushMessaging;

class DeveloperFeature {
public:
    explicit DeveloperFeature(Core& core);
    ~DeveloperFeature();

    FCMDiagnostics& diagnostics() const { return *m_diagnostics; }
    NotificationPayloadTester& tester() const { return *m_tester; }
    // A platform with local notifications or push messaging plugs its own in (the desktop's are
    // never initialised); null keeps the one in use. Pages opened afterwards use them.
    void setLocalNotifier(std::shared_ptr<LocalNotifier> notifier);
    void setPushMessaging(std::shared_ptr<PushMessaging> messaging);

private:
    std::shared_ptr<PushMessaging> m_pushMessaging;
    std::unique_ptr<FCMDiagnostics> m_diagnostics;
    std::unique_ptr<NotificationPayloadTester> m_tester;
};
