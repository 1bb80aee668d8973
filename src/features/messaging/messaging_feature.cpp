#include "features/messaging/messaging_feature.h"

#include "app/console_log_service.h"
#include "features/messaging/messaging_inbox_clients.h"
#include "features/messaging/messaging_inbox_controller.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "services/auth_service.h"
#include "view_models/team_context_view_model.h"

namespace {

// The user whose accounts the inbox reads: the leader the user works for, else the user.
QString inboxUserId(Core& core)
{
    if (auto* team = dynamic_cast<TeamContextViewModel*>(core.teamContext())) {
        if (team->currentLeaderId() && !team->currentLeaderId()->isEmpty()) return *team->currentLeaderId();
    }
    const std::optional<User>& user = core.auth().currentUser();
    return user ? user->id : QString();
}

} // namespace

MessagingFeature::MessagingFeature(Core& core)
    : m_accounts(std::make_unique<SmAccountsClient>(core.http(), [&core] { return inboxUserId(core); }))
    , m_threads(std::make_unique<InboxConversationsClient>(core.http()))
{
    core.made<PageRegistry>().add(
        QStringLiteral("MessagingPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/MessagingPage.qml")),
        [this, &core](const RouteState&, const QVariantMap&) -> QObject* {
            MessagingInboxController::Deps deps{*m_accounts,
                                                *m_threads,
                                                core.clock(),
                                                core.made<ConsoleLogService>(),
                                                &core.activeScreen(),
                                                core.frames(),
                                                [&core](const QString& location) {
                                                    if (Router* router = core.held<Router>()) router->push(location);
                                                }};
            return new MessagingInboxController(std::move(deps));
        });
}

MessagingFeature::~MessagingFeature() = default;
