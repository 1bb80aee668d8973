#include "widgets/router/router_stack.h"

#include "app/app_services.h"
#include "app/startup_sequence.h"
#include "widgets/app/app_services_foreign.h"
#include "widgets/router/router_bridge.h"
#include "widgets/router/router_stack_step.h"

#include <QVariantList>

#include <algorithm>

RouterStack::RouterStack(QObject* parent)
    : QObject(parent)
{
}

void RouterStack::classBegin()
{
    m_services = appServicesOf(this);
    if (!m_services) return;
    RouterBridge& bridge = RouterBridge::of(*m_services);
    m_bridge = &bridge;
    connect(&bridge, &RouterBridge::rootChanged, this, [this](const QString& operation) {
        if (!m_shell) follow(operation);
    });
    connect(&bridge, &RouterBridge::shellChanged, this, [this](const QString& operation) {
        if (m_shell) follow(operation);
    });
}

void RouterStack::released() { m_leaving.clear(); }

void RouterStack::setShell(bool shell)
{
    if (m_shell == shell) return;
    m_shell = shell;
    Q_EMIT shellChanged();
    if (m_started) follow(QStringLiteral("set"));
}

void RouterStack::start()
{
    m_started = true;
    follow(QStringLiteral("set"));
}

QList<PageEntry> RouterStack::pagesNow() const
{
    Router* router = m_services ? m_services->held<Router>() : nullptr;
    if (!router) return {};
    return m_shell ? router->shellStack() : router->rootStack();
}

void RouterStack::follow(const QString& operation)
{
    if (!m_started || !m_bridge) return;
    const QList<PageEntry> next = pagesNow();
    const RouterStackStep step = RouterStackStep::plan(m_shown, next, operation);
    markStartup(m_shell ? "shell stack step" : "root stack step");
    for (const PageEntry& page : m_shown) {
        if (!page.controller) continue;
        const bool stays = std::any_of(next.cbegin(), next.cend(), [&page](const PageEntry& e) { return e.controller == page.controller; });
        if (!stays) m_leaving << page.controller;
    }
    m_shown = next;

    const RouterBridge& bridge = *m_bridge;
    QVariantList items;
    for (const PageEntry& page : step.pages) {
        const QString name = page.isShellHost ? QStringLiteral("ShellHost") : page.page;
        items << bridge.pageUrl(name);
        QVariantMap properties{{QStringLiteral("objectName"), QStringLiteral("page_") + name},
                               {QStringLiteral("routeName"), name},
                               {QStringLiteral("routeArguments"), page.arguments},
                               {QStringLiteral("routeLocation"), page.location},
                               {QStringLiteral("routeAwaitsResult"), page.awaitsResult},
                               {QStringLiteral("routeTransition"), pageTransitionName(page.transition)}};
        if (page.controller) properties.insert(QStringLiteral("controller"), QVariant::fromValue(page.controller.get()));
        items << properties;
    }
    static_assert(int(RouterStackStep::Action::clear) == Clear && int(RouterStackStep::Action::setAll) == SetAll
                  && int(RouterStackStep::Action::replaceAll) == ReplaceAll && int(RouterStackStep::Action::push) == Push
                  && int(RouterStackStep::Action::replaceTop) == ReplaceTop && int(RouterStackStep::Action::pop) == Pop);
    Q_EMIT stepped({{QStringLiteral("action"), int(step.action)},
                    {QStringLiteral("items"), items},
                    {QStringLiteral("enter"), bridge.transition(pageTransitionName(step.enter))},
                    {QStringLiteral("leave"), bridge.transition(pageTransitionName(step.leave))}});
}
