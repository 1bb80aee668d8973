#include "widgets/shell/shell_top_bar.h"

#include "app/navigation_history.h"
#include "config/env_config.h"
#include "models/help_content.h"
#include "routing/router.h"
#include "routing/role_based_navigation.h"
#include "services/auth_service.h"
#include "state/shell_chrome_state.h"
#include "utils/frame_scheduler.h"
#include "widgets/app/app_services_foreign.h"

#include <QJSEngine>
#include <QJSValue>
#include <QPointer>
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
    if (action.metaType() == QMetaType::fromType<QJSValue>()) function = action.value<QJSValue>();
    Router* router = m_services->held<Router>();
    NavigationHistory& history = m_services->history();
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
    if (Router* router = m_services->held<Router>()) router->go(RoleBasedNavigation::getHomeRouteSync());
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

DesktopTopBarModel::DesktopTopBarModel(QObject* parent)
    : QObject(parent)
{
}

DesktopTopBarModel::DesktopTopBarModel(AppServices& services, QObject* parent)
    : QObject(parent)
{
    attach(&services);
}

void DesktopTopBarModel::classBegin() { attach(appServicesOf(this)); }

void DesktopTopBarModel::attach(AppServices* services)
{
    m_services = services;
    if (!services) return;
    m_chrome = services->pageChrome().current();
    connect(&services->pageChrome(), &PageChromeRegistry::currentChanged, this, &DesktopTopBarModel::scheduleTake);
    // Whether back shows depends on what the router can pop.
    if (Router* router = services->held<Router>())
        connect(router, &Router::routeChanged, this, &DesktopTopBarModel::backChanged);
}

namespace {
// Bars on screen: a new shell's bar may come before the old one goes.
int g_mountedTopBars = 0;
} // namespace

DesktopTopBarModel::~DesktopTopBarModel()
{
    if (!m_mounted) return;
    --g_mountedTopBars;
    if (m_services) m_services->shellChrome().setShellTopBarMounted(g_mountedTopBars > 0);
}

bool DesktopTopBarModel::showBack() const
{
    Router* router = m_services ? m_services->held<Router>() : nullptr;
    return TopBarNavigation::showBack(m_chrome.showBack, router && router->canPop(), m_chrome.hasBackAction());
}

void DesktopTopBarModel::componentComplete()
{
    m_complete = true;
    if (!m_services) return;
    QPointer<DesktopTopBarModel> self(this);
    m_services->frames()->addPostFrameCallback([self] {
        if (!self || self->m_mounted || !self->m_services) return;
        self->m_mounted = true;
        ++g_mountedTopBars;
        self->m_services->shellChrome().setShellTopBarMounted(true);
    });
}

void DesktopTopBarModel::scheduleTake()
{
    // A page publishes while it is being built, often more than once: the bar takes the last
    // of it when the next frame begins, never inside that build, and that frame, the first to
    // show the page, shows its chrome too.
    if (m_pending) return;
    m_pending = true;
    QPointer<DesktopTopBarModel> self(this);
    m_services->frames()->addFrameStartCallback([self] {
        if (self) self->take();
    });
}

void DesktopTopBarModel::take()
{
    m_pending = false;
    if (!m_services) return;
    PageChrome next = m_services->pageChrome().current();
    const bool title = next.title != m_chrome.title;
    const bool actions = !PageChrome::sameActions(next.actions, m_chrome.actions);
    const bool back = next.showBack != m_chrome.showBack || next.backAction != m_chrome.backAction;
    const bool toggles = next.hidePanelToggles != m_chrome.hidePanelToggles;
    m_chrome = std::move(next);
    if (title) Q_EMIT titleChanged();
    if (actions) Q_EMIT actionsChanged();
    if (back) Q_EMIT backChanged();
    if (toggles) Q_EMIT hidePanelTogglesChanged();
}
