#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class AppServices;
template <class T>
struct RootMade;
class DialogHost;
class QJSEngine;
class QQmlEngine;

// The window's dialog layer: the root navigator on which dialogs opened from outside any page
// appear (the brand-mismatch dialog, the X hand-off sheet). Requests queue up and are shown one
// at a time; a request that closes or is destroyed makes way for the next. Each composition root
// has its own.
class DialogLayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QObject* current READ currentRequest NOTIFY currentChanged)
    // The view the shown request needs; None while nothing is shown.
    Q_PROPERTY(Kind kind READ kind NOTIFY currentChanged)
    // The view of the request shown (its component in the app's module); empty while nothing is.
    Q_PROPERTY(QUrl viewUrl READ viewUrl NOTIFY currentChanged)
public:
    // Own: a request that names its view itself in a QUrl property "dialogViewUrl" (how a
    // feature's sheet comes onto the layer); it makes way once it is destroyed.
    enum class Kind { None, BrandMismatch, XLinkHandoff, SaveFile, OpenFile, Own };
    Q_ENUM(Kind)

    // The root's layer, made on its first use.
    static DialogLayer& of(AppServices& services);
    static DialogLayer* create(QQmlEngine* engine, QJSEngine*);

    // Installs the layer's host as the root navigator of the composition root.
    void install();
    DialogHost* host() const { return m_host; }

    // The request shown, null while nothing is.
    QObject* currentRequest() const;
    Kind kind() const;
    QUrl viewUrl() const;
    int pending() const;

Q_SIGNALS:
    void currentChanged();

private:
    friend struct RootMade<DialogLayer>;
    explicit DialogLayer(QObject* parent = nullptr);
    // The view a request needs; None when the layer has none for it.
    static Kind kindOf(QObject* request);
    void enqueue(QObject* request);

private Q_SLOTS:
    void advance();

private:

    AppServices* m_services = nullptr;
    DialogHost* m_host = nullptr;
    QList<QPointer<QObject>> m_queue;
};
