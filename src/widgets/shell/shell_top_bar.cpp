/*
 * Works out what a page's top bar shows and carries out its back, home, help and contact actions.
 * The static functions decide from their arguments alone, while the instance methods collect the
 * current state from m_services and act on it: back, for one, passes what it gathered to backStep
 * and runs the step it gets. TopBarNavigation::of sets that pointer and has to come before any
 * action.
 */
#include "widgets/shell/shell_top_bar.h"

#include "app/navigation_history.h"
#include "config/env_config.h"
#include "models/help_content.h"
#include "routing/router.h"
#include "routing/role_based_navigation.h"
#include "services/auth_service.h"
#include "theme/view_services.h"

#include <QJSEngine>
#include <QJSValue>
#include <QQmlEngine>

#include <algorithm>
#include <limits>

TopBarNavigation& TopBarNavigation::of(AppServices& services)
{
    TopBarNavigation& navigation = services.made<RootMade<TopBarNavigation>>().object;
    navigation.m_services = &services;
    return navigation;
}

TopBarNavigation* TopBarNavigation::create(QQmlEngine* engine, QJSEngine*)
{
    return rootSingleton<TopBarNavigation>(engine);
}

double TopBarNavigation::titleMaxWidth(double barWidth, bool hasCentre, bool hasMenuButtons, double menuButtonsWidth)
{
    // Infinity lets std::min fall back to the other limit when there is no centre component. A
    // 1000 px bar with a centre and 120 px of menu buttons gives min(380, 862) - 192 = 188;
    // without the centre, 670 is cut to 320. A bar too narrow gives 0.
    const double centreLimit = hasCentre ? barWidth / 2 - 120 : std::numeric_limits<double>::infinity();
    const double menu = hasMenuButtons ? menuButtonsWidth + 12 : 0;
    const double room = std::min(centreLimit, barWidth - kCaptionButtonsWidth) - (16 + menu + 32 + 12);
    return std::clamp(room, 0.0, kTitleMaxWidth);
}

QString TopBarNavigation::titleLine(const QString& title)
{
    return title + QStringLiteral(" | ") + BrandConfig::appName();
}

bool TopBarNavigation::showBack(std::optional<bool> chromeValue, bool routerCanPop, bool hasBackAction)
{
    // An explicit false hides the button even when there is a page to return to.
    if (chromeValue) return *chromeValue;
    return routerCanPop || hasBackAction;
}

TopBarNavigation::BackStep TopBarNavigation::backStep(bool hasBackAction, bool overlayOnTop, bool routerCanPop,
                                                      int historyEntries)
{
    if (hasBackAction) return BackStep::runAction;
    if (overlayOnTop && routerCanPop) return BackStep::popRouter;
    if (historyEntries >= 2) return BackStep::historyBack;
    if (routerCanPop) return BackStep::popRouter;
    return BackStep::fallback;
}

void TopBarNavigation::back(const QVariant& action, const QString& fallbackRoute)
{
    QJSValue function;
    // Any other type leaves the function undefined, which is not callable, so the press goes on to
    // the next choices.
    if (action.metaType() == QMetaType::fromType<QJSValue>()) function = action.value<QJSValue>();
    Router* router = m_services->held<Router>();
    NavigationHistory& history = m_services->history();
    // False without a router, so popRouter is never chosen with a null pointer. The fallback step
    // can be, and checks for itself.
    const bool canPop = router && router->canPop();
    const BackStep step = backStep(function.isCallable(), canPop && history.hasOverlayOnTop(), canPop,
                                   int(history.entries().size()));
    switch (step) {
    case BackStep::runAction: function.call(); break;
    case BackStep::popRouter: router->pop(); break;
    case BackStep::historyBack: history.goBack(); break;
    case BackStep::fallback:
        if (router) router->go(fallbackRoute);
        break;
    }
}

void TopBarNavigation::goHome()
{
    if (Router* router = m_services->held<Router>()) router->go(RoleBasedNavigation::getHomeRouteSync(*m_services));
}

QString TopBarNavigation::helpLocation(const QString& path)
{
    const auto topic = routeToHelpTopic(path);
    if (!topic) return QStringLiteral("/profile/help");
    return QStringLiteral("/profile/help?topic=") + helpTopicName(*topic);
}

void TopBarNavigation::help()
{
    if (Router* router = m_services->held<Router>()) router->go(helpLocation(router->currentPath()));
}

QString TopBarNavigation::contactLocation(bool signedIn)
{
    return signedIn ? QStringLiteral("/settings/contact") : QStringLiteral("/contact");
}

void TopBarNavigation::contact()
{
    if (Router* router = m_services->held<Router>()) router->push(contactLocation(m_services->auth().isSignedIn()));
}
