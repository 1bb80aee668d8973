#pragma once

#include "routing/router.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQmlEngine>
#include <QVariantMap>

class AppServices;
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
public:
    enum StepAction { Clear, SetAll, ReplaceAll, Push, ReplaceTop, Pop };
    Q_ENUM(StepAction)

    explicit RouterStack(QObject* parent = nullptr);

    // Follows the router bridge of the engine's composition root.
    void classBegin() override;
    void componentComplete() override {}

    bool shell() const { return m_shell; }
    void setShell(bool shell);

    // Shows the navigator's pages as they are now; the view calls it once it is complete.
    Q_INVOKABLE void start();
    // The view's stack has no transition running: the controllers of the pages that left (kept
    // while their pages animate out) may go.
    Q_INVOKABLE void released();

Q_SIGNALS:
    void shellChanged();
    void stepped(const QVariantMap& step);

private:
    void follow(const QString& operation);
    QList<PageEntry> pagesNow() const;

    AppServices* m_services = nullptr;
    QPointer<RouterBridge> m_bridge;
    bool m_shell = false;
    bool m_started = false;
    QList<PageEntry> m_shown;
    // Controllers of pages that left the navigator, kept until their items are gone.
    QList<std::shared_ptr<QObject>> m_leaving;
};
