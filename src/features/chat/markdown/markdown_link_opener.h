#pragma once
// Carries out a tapped link of rendered text: a record's page the router knows (pushed, query
// stripped), the side panel (wide windows, documents and media), or the external browser
// (http and https only). Anything else is dropped with one log line.
//
// The router is the one the composition root holds (the engine's root for QML's singleton).
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AppServices;
class QJSEngine;
class QQmlEngine;
class Router;

class MarkdownLinkOpener : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MarkdownLinks)
    QML_SINGLETON
public:
    // services: the root whose router it follows and whose URL opener opens web links; none: no
    // router, and nothing opens.
    explicit MarkdownLinkOpener(AppServices* services = nullptr, QObject* parent = nullptr);
    static MarkdownLinkOpener* create(QQmlEngine* engine, QJSEngine*);

    // What was done: "appRoute", "artifactPanel", "browser" or "ignore".
    Q_INVOKABLE QString open(const QString& url, double windowWidth, QObject* artifactPanel = nullptr) const;
    // Whether the router has a page for the path; false without a router.
    static bool routerKnows(Router* router, const QString& path);
    // The root's router; null without one.
    static Router* routerOf(const AppServices* services);

private:
    QPointer<AppServices> m_services;
};
