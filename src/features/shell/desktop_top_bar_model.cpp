#include "features/shell/desktop_top_bar_model.h"

#include "app/app_services.h"
#include "core/chat/conversation_files_making.h"
#include "widgets/shell/shell_top_bar.h"
#include "routing/router.h"
#include "state/shell_chrome_state.h"
#include "utils/frame_scheduler.h"

namespace {
// The root's bars on screen: a new shell's bar may come before the old one goes.
struct ShellTopBarsOnScreen {
    int count = 0;
};
} // namespace

DesktopTopBarModel::DesktopTopBarModel(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(&services)
{
    m_chrome = services.pageChrome().current();
    connect(&services.pageChrome(), &PageChromeRegistry::currentChanged, this, &DesktopTopBarModel::scheduleTake);
    if (const auto& makeFiles = services.made<ConversationFilesMaking>().make) m_conversationFiles = makeFiles(this);
    // Whether back shows depends on what the router can pop.
    if (Router* router = services.held<Router>())
        connect(router, &Router::routeChanged, this, &DesktopTopBarModel::backChanged);
}

DesktopTopBarModel::~DesktopTopBarModel() { unmount(); }

bool DesktopTopBarModel::showBack() const
{
    Router* router = m_services ? m_services->held<Router>() : nullptr;
    return TopBarNavigation::showBack(m_chrome.showBack, router && router->canPop(), m_chrome.hasBackAction());
}

void DesktopTopBarModel::viewShown()
{
    if (m_viewShown || !m_services) return;
    m_viewShown = true;
    QPointer<DesktopTopBarModel> self(this);
    m_services->frames()->addPostFrameCallback([self] {
        if (!self || !self->m_viewShown || self->m_mounted || !self->m_services) return;
        self->m_mounted = true;
        ++self->m_services->made<ShellTopBarsOnScreen>().count;
        self->m_services->shellChrome().setShellTopBarMounted(true);
    });
}

void DesktopTopBarModel::viewGone()
{
    m_viewShown = false;
    unmount();
}

void DesktopTopBarModel::unmount()
{
    if (!m_mounted) return;
    m_mounted = false;
    if (!m_services) return;
    const int onScreen = --m_services->made<ShellTopBarsOnScreen>().count;
    m_services->shellChrome().setShellTopBarMounted(onScreen > 0);
}

void DesktopTopBarModel::scheduleTake()
{
    // A page publishes while it is being built, often more than once: the bar takes the last
    // of it when the next frame begins, never inside that build, and that frame, the first to
    // show the page, shows its chrome too.
    if (m_pending || !m_services) return;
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
