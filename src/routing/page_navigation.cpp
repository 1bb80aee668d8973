#include "routing/page_navigation.h"

#include "app/app_services.h"
#include "routing/router.h"
#include "services/auth_service.h"
#include "services/team_context_access.h"

void navigatePage(const PageNavigate& recorder, AppServices* services, const QString& location, bool push)
{
    if (recorder) {
        recorder(location, push);
        return;
    }
    auto* router = services ? services->held<Router>() : nullptr;
    if (!router) return;
    if (push) router->push(location);
    else router->go(location);
}

QString actingForLeaderName(AppServices* services)
{
    if (!services) return {};
    const auto& user = services->auth().currentUser();
    return TeamContextAccess::actingForLeaderName(services->teamContext(), user ? std::optional<QString>(user->id) : std::nullopt);
}
