#pragma once

#include "routing/router.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQmlEngine>
#include <QVariantMap>

class AppServices;
class QQuickItem;
class RouterBridge;

// The C++ side of a router view: follows one navigator of the application router (the root
// one, or the shell's) and tells the view's StackView, one step at a time, what to do so that
// it shows that navigator's pages. Each step is a map:
//   action: a StepAction (RouterStackStep::Action in the same order);
//   items:  the StackView's argument list [url, properties, url, properties, ...] of the pages
//           to build, where properties are objectName "page_<page>", routeName,
//           routeArguments, routeLocation, routeAwaitsResult and routeTransition, and
//           "controller" for a page whose controller the features' registry made;
//   enter, leave: the animation values (RouterBridge.transition) of the page that ends on top
//           and of the one on top before.
class RouterStack : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool shell READ shell WRITE setShell NOTIFY shellChanged)
    // The StackView that runs the steps; its page items tell when a leaving controller may go.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged)
public:
    enum StepAction { Clear, SetAll, ReplaceAll, Push, ReplaceTop, Pop };
    Q_ENUM(StepAction)

    explicit RouterStack(QObject* parent = nullptr);

    // Follows the router bridge of the engine's composition root.
    void classBegin() override;
    void componentComplete() override {}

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
    void shellChanged();
    void viewChanged();
    void stepped(const QVariantMap& step);

private:
    void follow(const QString& operation);
    QList<PageEntry> pagesNow() const;
    // Keeps a leaving controller until every item of the view that shows it is destroyed; with
    // no such item, until the view is idle (released()).
    void keepWhileShown(const std::shared_ptr<QObject>& controller);

    AppServices* m_services = nullptr;
    QPointer<RouterBridge> m_bridge;
    bool m_shell = false;
    bool m_started = false;
    QPointer<QQuickItem> m_view;
    QList<PageEntry> m_shown;
    // Controllers of pages that left the navigator without an item to wait for.
    QList<std::shared_ptr<QObject>> m_leaving;
};
