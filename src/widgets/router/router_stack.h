#pragma once

#include "routing/router.h"
#include "widgets/router/router_bridge.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

class QQuickItem;

// The C++ side of a router view: follows one navigator of the application router (the root
// one, or the shell's) and tells the view's page stack, one step at a time, what to do so that
// it shows that navigator's pages. Each step is a map:
//   action: a StepAction (RouterStackStep::Action in the same order);
//   items:  the page stack's argument list [url, properties, url, properties, ...] of the pages
//           to build, where properties are objectName "page_<page>", routeName,
//           routeArguments, routeLocation, routeAwaitsResult and routeTransition, and
//           "controller" for a page whose controller the features' registry made;
//   enter, leave: the animation values (RouterBridge.transition) of the page that ends on top
//           and of the one on top before.
class RouterStack : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The router bridge of the view's root (the view hands it its RouterBridge singleton).
    Q_PROPERTY(RouterBridge* bridge READ bridge WRITE setBridge NOTIFY bridgeChanged)
    Q_PROPERTY(bool shell READ shell WRITE setShell NOTIFY shellChanged)
    // The PageStack that runs the steps; its page items tell when a leaving controller may go.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged)
public:
    enum StepAction { Clear, SetAll, ReplaceAll, Push, ReplaceTop, Pop };
    Q_ENUM(StepAction)

    explicit RouterStack(QObject* parent = nullptr);

    RouterBridge* bridge() const { return m_bridge.data(); }
    // Follows the navigators of the bridge's router from now on.
    void setBridge(RouterBridge* bridge);

    bool shell() const { return m_shell; }
    void setShell(bool shell);
    QQuickItem* view() const;
    void setView(QQuickItem* view);

    // Shows the navigator's pages as they are now; the view calls it once it is complete.
    Q_INVOKABLE void start();
    // The view's stack has no transition running: the controllers of leaving pages that had no
    // item (pages beneath the top that the stack never built) may go. A controller whose page
    // had an item is kept until that item is destroyed, which the stack does only after its
    // transition has ended and it reported itself idle, so the page never reads a deleted
    // controller while it animates out or as it goes.
    Q_INVOKABLE void released();

Q_SIGNALS:
    void bridgeChanged();
    void shellChanged();
    void viewChanged();
    void stepped(const QVariantMap& step);

private:
    void follow(const QString& operation);
    QList<PageEntry> pagesNow() const;
    // Keeps a leaving controller until every item of the view that shows it is destroyed; with
    // no such item, until the view is idle (released()).
    void keepWhileShown(const std::shared_ptr<QObject>& controller);

    QPointer<RouterBridge> m_bridge;
    QList<QMetaObject::Connection> m_followed;
    bool m_shell = false;
    bool m_started = false;
    QPointer<QQuickItem> m_view;
    QList<PageEntry> m_shown;
    // Controllers of pages that left the navigator without an item to wait for.
    QList<std::shared_ptr<QObject>> m_leaving;
};
