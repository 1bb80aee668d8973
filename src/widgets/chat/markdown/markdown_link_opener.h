#pragma once
// Carries out a tapped link of rendered text: a record's page the router knows (pushed, query
// stripped), the side panel (wide windows, documents and media), or the external browser
// (http and https only). Anything else is dropped with one log line.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class MarkdownLinkOpener : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MarkdownLinks)
    QML_SINGLETON
public:
    using QObject::QObject;
    // What was done: "appRoute", "artifactPanel", "browser" or "ignore".
    Q_INVOKABLE QString open(const QString& url, double windowWidth, QObject* artifactPanel = nullptr) const;
    // Whether the current router has a page for the path.
    static bool routerKnows(const QString& path);
};
