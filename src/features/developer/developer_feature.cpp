/*
 * Wires the developer tools into the application at construction: it builds one diagnostics object
 * and one payload tester, gives the shell its console panel, and adds two page factories to the
 * registry. The diagnostics page's factory lends both shared objects by reference to a new
 * controller. Push messaging goes along as a shared pointer instead, so a page already open keeps
 * the one it was given.
 */
#include "features/developer/developer_feature.h"

#include "app/console_log_service.h"
#include "features/developer/debug_console_model.h"
#include "features/developer/fcm_debug_controller.h"
#include "features/developer/fcm_diagnostics.h"
#include "features/developer/notification_payload_tester.h"
#include "features/developer/push_platform.h"
#include "features/developer/strategy_card_gallery.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "services/notification_service.h"
#include "state/shell_chrome_state.h"

#include <QPointer>

DeveloperFeature::DeveloperFeature(Core& core)
    : m_pushMessaging(std::make_shared<DesktopPushMessaging>())
{
    NotificationService& notifications = core.notifications();
    // The token source is asked for at each reading, not fetched once here, so a source the
    // service gains later is picked up.
    m_diagnostics = std::make_unique<FCMDiagnostics>(
        core.http(), [&notifications] { return notifications.pushTokenSource(); }, core.clock());
    m_tester = std::make_unique<NotificationPayloadTester>(core.clock(), core.made<ConsoleLogService>(),
                                                           std::make_shared<UninitializedLocalNotifier>());

    // The shell, the sign-in layout and onboarding's frame mount the console through this.
    // A shown console gets a fresh model over the root's log, clock and frames.
    core.shellChrome().setConsolePanel(QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Developer/ShellDebugConsole.qml")), [&core] {
        return std::make_unique<DebugConsoleModel>(core.made<ConsoleLogService>(), core.clock(), core.frames());
    });

    const QPointer<Core> root(&core);
    PageRegistry& pages = core.made<PageRegistry>();
    // The factory reads this object's members when a page is made, so the feature must outlive its
    // use. Once the core is gone, root is null and no controller is made.
    pages.add(QStringLiteral("FCMDebugPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Developer/FCMDebugPage.qml")),
              [this, root](const RouteState&, const QVariantMap&) -> QObject* {
                  if (!root) return nullptr;
                  return new FcmDebugController({*m_diagnostics, *m_tester, root->notifications(), m_pushMessaging,
                                                 root->clock(), root->held<Router>()});
              });
    pages.add(QStringLiteral("StrategyCardGalleryPage"),
              QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Developer/StrategyCardGalleryPage.qml")),
              [root](const RouteState&, const QVariantMap&) -> QObject* {
                  if (!root) return nullptr;
                  return new StrategyCardGalleryController(root->clock(), strategyGalleryFixtures());
              });
}

// Defined here because the header only forward-declares the types its unique pointers delete.
DeveloperFeature::~DeveloperFeature() = default;

// Null is handed on as it comes; setNotifier decides what it means.
void DeveloperFeature::setLocalNotifier(std::shared_ptr<LocalNotifier> notifier) { m_tester->setNotifier(std::move(notifier)); }

void DeveloperFeature::setPushMessaging(std::shared_ptr<PushMessaging> messaging)
{
    if (messaging) m_pushMessaging = std::move(messaging);
}
