/*
 * Connects the general sidebar state to the running application: it supplies the conversation
 * source, clock and frames, and routes the hooks and two application signals.
 */
#include "features/shell/app_sidebar.h"

#include "app/app_lifecycle.h"
#include "app/app_services.h"
#include "app/navigator.h"
#include "app/toast_queue.h"
#include "core/chat/conversation_notifier.h"
#include "features/shell/conversation_service_list_source.h"

#include <QPointer>

AppSidebarModel::AppSidebarModel(AppServices& services, QObject* parent)
    : AppSidebarState(std::make_shared<ConversationServiceListSource>(services.http()), services.clock(), services.frameSource(), parent)
{
    const QPointer<AppServices> root(&services);
    // The hooks hold a QPointer to the services and test it on each call, so a late call after the
    // services are gone does nothing.
    setHooks({[root](const QString& location) {
                  if (AppNavigator* navigator = root ? root->navigator() : nullptr) navigator->go(location);
              },
              [root](const QString& message) {
                  if (root) root->toasts().show(message, QString(), ToastVariant::error);
              }});
    // A conversation the assistant started shows in the list at once.
    connect(&services.made<ChatConversationNotifier>(), &ChatConversationNotifier::valueChanged, this,
            [this](const QString& id) {
                // An empty id names no conversation and causes no reload.
                if (!id.isEmpty()) onNewConversation();
            });
    // With this as context, Qt drops the connection when the model is destroyed.
    connect(&services.lifecycle(), &AppLifecycle::stateChanged, this,
            [this](Qt::ApplicationState state) { handleApplicationState(int(state)); });
}
