#pragma once

#include "app/navigator.h"

#include <QObject>
#include <QPointer>
#include <QString>

class UrlOpener;

// Asks the window to show the dialog that sends a user to the app of the brand the account
// belongs to. The kit renders it; "Get <name>" runs openStore().
class BrandMismatchDialogRequest : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString body READ body CONSTANT)
    Q_PROPERTY(QString okLabel READ okLabel CONSTANT)
    Q_PROPERTY(QString storeLabel READ storeLabel CONSTANT)
    Q_PROPERTY(QString storeLink READ storeLink CONSTANT)
    // A tap outside does not close it.
    Q_PROPERTY(bool dismissible READ dismissible CONSTANT)
public:
    // urls: what opens the store link.
    BrandMismatchDialogRequest(const QString& brandName, const QString& storeLink, const UrlOpener& urls,
                               QObject* parent = nullptr);

    QString title() const { return QStringLiteral("Wrong App"); }
    QString body() const;
    QString okLabel() const { return QStringLiteral("OK"); }
    QString storeLabel() const { return QStringLiteral("Get ") + m_name; }
    QString storeLink() const { return m_storeLink; }
    bool dismissible() const { return false; }

    // "OK": closes the dialog.
    Q_INVOKABLE void close();
    // "Get <name>": closes the dialog and opens the store link outside the app.
    Q_INVOKABLE void openStore();

Q_SIGNALS:
    void closed();

private:
    QString m_name;
    QString m_storeLink;
    const UrlOpener& m_urls;
};

// Where dialogs opened from outside any page appear: the root navigator of the window. The
// window's dialog layer listens to dialogRequested and renders the request it gets.
class DialogHost : public QObject {
    Q_OBJECT
public:
    // urls: what the dialogs shown here open links with.
    explicit DialogHost(const UrlOpener& urls, QObject* parent = nullptr)
        : QObject(parent)
        , m_urls(urls)
    {
    }
    const UrlOpener& urls() const { return m_urls; }
    // Takes ownership of the request (it is deleted when closed).
    void show(BrandMismatchDialogRequest* request);

Q_SIGNALS:
    void dialogRequested(QObject* request);

private:
    const UrlOpener& m_urls;
};

// Three values that the application root hands to its root (AppServices::setNavigator and the
// like), read by code of that root that acts outside any page (the HTTP client's error handling,
// dialogs opened from a service). The root keeps them here and hands this object (shared, so
// that work still running after the root went finds it empty) to that code. Each is null until
// the application root hands it in; a null value (or one whose object was destroyed) counts as
// not available, and readers then skip their toasts, dialogs and navigation.
class AppRootValues {
public:
    // The application frame: toasts and navigation of the HTTP client need it.
    QObject* applicationContext() const { return m_applicationContext.data(); }
    bool isContextMounted() const { return applicationContext() != nullptr; }
    void setApplicationContext(QObject* context) { m_applicationContext = context; }

    // The root navigator on which dialogs open.
    DialogHost* rootNavigator() const { return m_rootNavigator.data(); }
    void setRootNavigator(DialogHost* host) { m_rootNavigator = host; }

    // The current router.
    AppNavigator* router() const { return m_router.data(); }
    void setRouter(AppNavigator* router) { m_router = router; }

    // Navigates while both the context and a router are available; false when skipped.
    bool safeNavigate(const QString& location) const;

private:
    QPointer<QObject> m_applicationContext;
    QPointer<DialogHost> m_rootNavigator;
    QPointer<AppNavigator> m_router;
};
