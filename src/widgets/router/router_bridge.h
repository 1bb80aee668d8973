#pragma once

#include "app/app_services.h"
#include "routing/router.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

template <class T>
struct RootMade;

// What the router views show: the pages of the application router's two stacks, the QML
// component of each page and the animation of its transition. Every page component is a
// RoutedPage, which takes the properties "routeName", "routeArguments" (the arguments its
// route builds), "routeLocation" and "routeTransition"; RouterStack decides how each view's
// stack follows its navigator. Each composition root has its own, over the router it holds.
class RouterBridge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY locationChanged)
    Q_PROPERTY(bool animated READ animated WRITE setAnimated NOTIFY animatedChanged)
public:
    // The root's bridge, over the application router that root holds (made on first use).
    static RouterBridge& of(AppServices& services);
    static RouterBridge* create(QQmlEngine* engine, QJSEngine*);

    QString currentLocation() const;
    bool animated() const { return m_animated; }
    void setAnimated(bool animated);

    Q_INVOKABLE void go(const QString& location);
    Q_INVOKABLE void push(const QString& location);
    Q_INVOKABLE bool pop();
    // Closes the page on top with a result, for the one that pushed it and waits (a set-up page
    // that closes with true once it is done). See Router::closeTop.
    Q_INVOKABLE bool closeTop(const QVariant& result = {});
    Q_INVOKABLE void goBack(); // the previous location of the navigation history
    Q_INVOKABLE void setWindowWidth(double width);
    // The page component's URL: a registered page, else the placeholder that names the route.
    Q_INVOKABLE QString pageUrl(const QString& page) const;
    // The animation values of a transition kind for QML (durations, curves, offsets).
    Q_INVOKABLE QVariantMap transition(const QString& kind) const;

    // The application router its root holds now; none before the root has one.
    Router* router() const;

    // Areas register their real page components here, replacing the placeholder.
    static void registerPage(const QString& page, const QString& url);

Q_SIGNALS:
    // A navigator's pages changed; operation: "set", "push", "pop" or "replace".
    void rootChanged(const QString& operation);
    void shellChanged(const QString& operation);
    void locationChanged();
    void animatedChanged();

private:
    friend struct RootMade<RouterBridge>;
    RouterBridge();
    void attach(AppServices& services);
    void bind();
    AppServices* m_services = nullptr;
    QPointer<Router> m_router;
    QList<QMetaObject::Connection> m_connections;
    bool m_animated = true;
};
