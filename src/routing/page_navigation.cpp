#include "routing/page_navigation.h"

#include "app/app_services.h"
#include "routing/router.h"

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
