/*
 * Follows one of the router's two stacks, root or shell, and turns each change into a step that
 * the QML view carries out on its own stack. A bridge signal leads to follow(), which plans the
 * step from the pages shown last and the pages now, then emits stepped with the page URLs, their
 * properties and the transitions. It also keeps the controllers of leaving pages alive while their
 * items still exist. Nothing is emitted before start().
 */
#include "widgets/router/router_stack.h"

#include "app/startup_sequence.h"
#include "widgets/router/router_bridge.h"
#include "widgets/router/router_stack_step.h"

#include <QQuickItem>
#include <QSet>
#include <QVariantList>

#include <algorithm>

RouterStack::RouterStack(QObject* parent)
    : QObject(parent)
{
}

void RouterStack::setBridge(RouterBridge* bridge)
{
    if (bridge == m_bridge) return;
    // Otherwise the former bridge would go on triggering steps for this stack.
    for (const QMetaObject::Connection& connection : std::as_const(m_followed)) disconnect(connection);
    m_followed.clear();
    m_bridge = bridge;
    if (bridge) {
        // Both signals are connected and m_shell is tested when one arrives, so setShell() can
        // switch stacks without connecting again.
        m_followed << connect(bridge, &RouterBridge::rootChanged, this, [this](const QString& operation) {
            if (!m_shell) follow(operation);
        });
        m_followed << connect(bridge, &RouterBridge::shellChanged, this, [this](const QString& operation) {
            if (m_shell) follow(operation);
        });
    }
    Q_EMIT bridgeChanged();
}

// Dropping the last holder deletes the controller on a later turn of the event loop (the
// registry's deleter), never under the call that navigated its page away.
void RouterStack::released() { m_leaving.clear(); }

QQuickItem* RouterStack::view() const { return m_view; }

void RouterStack::setView(QQuickItem* view)
{
    if (m_view == view) return;
    m_view = view;
    Q_EMIT viewChanged();
}

// Holds the controller of a page that left the router's stack for as long as a page item uses it,
// since the item's QML has only a bare pointer to it.
void RouterStack::keepWhileShown(const std::shared_ptr<QObject>& controller)
{
    // A page item is a child of its stack view, as an item while it shows and as an object until
    // it is destroyed (a removed item leaves the visual tree first).
    QSet<QQuickItem*> items;
    if (m_view) {
        for (QQuickItem* item : m_view->childItems()) items.insert(item);
        for (QQuickItem* item : m_view->findChildren<QQuickItem*>(Qt::FindDirectChildrenOnly)) items.insert(item);
    }
    bool shown = false;
    for (QQuickItem* item : std::as_const(items)) {
        // Items are matched by the "controller" property that follow() gave them, compared by
        // address.
        if (qvariant_cast<QObject*>(item->property("controller")) != controller.get()) continue;
        // The connection holds the controller and goes with the item, after its destroyed().
        connect(item, &QObject::destroyed, [controller] {});
        shown = true;
    }
    // No item of the view has it, so there is no destroyed() to wait for; m_leaving holds it until
    // released().
    if (!shown) m_leaving << controller;
}

void RouterStack::setShell(bool shell)
{
    if (m_shell == shell) return;
    m_shell = shell;
    Q_EMIT shellChanged();
    // Before start() only the flag changes; afterwards the other stack is shown as a whole.
    if (m_started) follow(QStringLiteral("set"));
}

void RouterStack::start()
{
    // Set even without a bridge; follow() then returns, and the first signal of a later bridge
    // makes the step.
    m_started = true;
    follow(QStringLiteral("set"));
}

QList<PageEntry> RouterStack::pagesNow() const
{
    Router* router = m_bridge ? m_bridge->router() : nullptr;
    // No router means no pages, which is planned like an emptied stack.
    if (!router) return {};
    return m_shell ? router->shellStack() : router->rootStack();
}

void RouterStack::follow(const QString& operation)
{
    // m_shown is left alone here, so it still describes the last step sent.
    if (!m_started || !m_bridge) return;
    const QList<PageEntry> next = pagesNow();
    // Needs the old m_shown, which is replaced further down.
    const RouterStackStep step = RouterStackStep::plan(m_shown, next, operation);
    markStartup(m_shell ? "shell stack step" : "root stack step");
    for (const PageEntry& page : m_shown) {
        if (!page.controller) continue;
        // A page stays if its controller is anywhere in the new stack, whatever its position.
        // Going from A, B to A, only B's controller is handed on.
        const bool stays = std::any_of(next.cbegin(), next.cend(), [&page](const PageEntry& e) { return e.controller == page.controller; });
        if (!stays) keepWhileShown(page.controller);
    }
    // Only after the loop above: m_shown may hold the last reference to a leaving controller, and
    // overwriting it earlier could delete one whose page is still on screen.
    m_shown = next;

    const RouterBridge& bridge = *m_bridge;
    QVariantList items;
    for (const PageEntry& page : step.pages) {
        const QString name = page.isShellHost ? QStringLiteral("ShellHost") : page.page;
        // The list is flat, a URL followed by its properties, so two pages make four entries.
        items << bridge.pageUrl(name);
        QVariantMap properties{{QStringLiteral("objectName"), QStringLiteral("page_") + name},
                               {QStringLiteral("routeName"), name},
                               {QStringLiteral("routeArguments"), page.arguments},
                               {QStringLiteral("routeLocation"), page.location},
                               {QStringLiteral("routeAwaitsResult"), page.awaitsResult},
                               {QStringLiteral("routeTransition"), pageTransitionName(page.transition)}};
        // The pointer carries no ownership. A page without a controller gets no such property at
        // all.
        if (page.controller) properties.insert(QStringLiteral("controller"), QVariant::fromValue(page.controller.get()));
        items << properties;
    }
    // The action crosses to QML as a plain int, so the two enums must keep equal values; a
    // mismatch stops the build.
    static_assert(int(RouterStackStep::Action::clear) == Clear && int(RouterStackStep::Action::setAll) == SetAll
                  && int(RouterStackStep::Action::replaceAll) == ReplaceAll && int(RouterStackStep::Action::push) == Push
                  && int(RouterStackStep::Action::replaceTop) == ReplaceTop && int(RouterStackStep::Action::pop) == Pop);
    // Comes last, so a handler that navigates at once is planned against the updated m_shown.
    Q_EMIT stepped({{QStringLiteral("action"), int(step.action)},
                    {QStringLiteral("items"), items},
                    {QStringLiteral("enter"), bridge.transition(pageTransitionName(step.enter))},
                    {QStringLiteral("leave"), bridge.transition(pageTransitionName(step.leave))}});
}
