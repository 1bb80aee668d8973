/*
 * Connects the shared sidebar state to the running application: its navigation hook goes to the
 * router, its error hook to a toast, and new conversations and foreground changes are fed into it.
 * The constructor wires what needs no engine root, and classBegin adds the lifecycle of that root.
 */
#include "widgets/shell/app_sidebar.h"

#include "app/app_lifecycle.h"
#include "app/app_root_values.h"
#include "app/toast_queue.h"
#include "services/chat/chat_service.h"
#include "services/conversation_service_list_source.h"
#include "widgets/app/app_services_foreign.h"

#include <QGuiApplication>

AppSidebarModel::AppSidebarModel(QObject* parent)
    : AppSidebarState(
          std::make_shared<ConversationServiceListSource>(),
          // Made by QML: the scheduler of the root its engine serves.
          [this]() -> std::shared_ptr<FrameScheduler> {
              // The root is looked up when the scheduler is asked for, because this lambda is made
              // before the object is constructed.
              AppServices* services = appServicesOf(this);
              return services ? services->frames() : nullptr;
          },
          parent)
{
    setHooks({[](const QString& location) {
                  if (AppNavigator* router = AppRootValues::router()) router->go(location);
              },
              [](const QString& message) { showError(message); }});
    // A conversation the assistant started shows in the list at once.
    connect(&ChatService::newConversationNotifier(), &ChatConversationNotifier::valueChanged, this,
            [this](const QString& id) {
                // An empty id names no conversation, so the list is left alone.
                if (!id.isEmpty()) onNewConversation();
            });
}

void AppSidebarModel::classBegin()
{
    AppServices* services = appServicesOf(this);
    if (!services) return;
    connect(&services->lifecycle(), &AppLifecycle::stateChanged, this,
            [this](Qt::ApplicationState state) { handleApplicationState(int(state)); });
}
