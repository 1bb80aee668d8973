#pragma once

#include "app/theme_provider.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AppServices;
template <class T>
struct RootMade;
class QQmlEngine;
class QJSEngine;

// The theme action of the sign-in frame's top bar: shows the current theme mode and cycles
// it (system -> light -> dark). It acts on the application root's theme provider when the
// root has handed one over, else on one of its own over the process's preferences, and keeps
// AppTheme in step with the mode. Each composition root has its own.
class AuthChrome : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString themeModeName READ themeModeName NOTIFY themeModeChanged)
    Q_PROPERTY(QString themeIcon READ themeIcon NOTIFY themeModeChanged)
public:
    // The root's theme action, made on its first use.
    static AuthChrome& of(AppServices& services);
    static AuthChrome* create(QQmlEngine* engine, QJSEngine*);

    // The root's provider; nullptr goes back to the frame's own.
    void setThemeProvider(ThemeProvider* provider);

    QString themeModeName() const;
    // The kit icon that names the mode: "monitor", "sun" or "moon".
    QString themeIcon() const;
    Q_INVOKABLE void cycleTheme();

Q_SIGNALS:
    void themeModeChanged();

private:
    friend struct RootMade<AuthChrome>;
    AuthChrome() = default;
    ThemeProvider& provider();
    void apply();

    AppServices* m_services = nullptr;
    QPointer<ThemeProvider> m_external;
    ThemeProvider* m_own = nullptr;
    QMetaObject::Connection m_connection;
};
