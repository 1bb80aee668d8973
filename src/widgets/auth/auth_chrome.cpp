/*
 * Shows and cycles the theme mode through whichever ThemeProvider is current. Reads and cycling go
 * through provider(), which picks the external provider or makes the fallback on demand, and
 * connects to its change signal. On a change, apply() runs before themeModeChanged is emitted, so
 * with the fallback AppTheme is set before bindings read again.
 */
#include "widgets/auth/auth_chrome.h"

#include "app/app_services.h"
#include "theme/app_theme.h"
#include "widgets/app/app_services_foreign.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QPalette>

AuthChrome& AuthChrome::of(AppServices& services)
{
    AuthChrome& chrome = services.made<RootMade<AuthChrome>>().object;
    chrome.m_services = &services;
    return chrome;
}

AuthChrome* AuthChrome::create(QQmlEngine* engine, QJSEngine*) { return rootSingleton<AuthChrome>(engine); }

void AuthChrome::setThemeProvider(ThemeProvider* provider)
{
    m_external = provider;
    // With the old connection still live, provider() would skip connecting to the new provider;
    // its next call connects afresh.
    disconnect(m_connection);
    m_connection = {};
    Q_EMIT themeModeChanged();
}

ThemeProvider& AuthChrome::provider()
{
    ThemeProvider* p = m_external.data();
    if (!p) {
        // Made at most once and owned by this object, so it outlasts a switch to an external
        // provider and back.
        if (!m_own) m_own = new ThemeProvider(m_services->preferences(), this);
        p = m_own;
    }
    if (!m_connection) {
        m_connection = connect(p, &ThemeProvider::themeModeChanged, this, [this] {
            apply();
            Q_EMIT themeModeChanged();
        });
    }
    return *p;
}

QString AuthChrome::themeModeName() const { return const_cast<AuthChrome*>(this)->provider().themeModeName(); }

QString AuthChrome::themeIcon() const
{
    switch (const_cast<AuthChrome*>(this)->provider().themeMode()) {
    case ThemeProvider::ThemeMode::Light: return QStringLiteral("sun");
    case ThemeProvider::ThemeMode::Dark: return QStringLiteral("moon");
    case ThemeProvider::ThemeMode::System: break;
    }
    return QStringLiteral("monitor");
}

void AuthChrome::cycleTheme() { provider().cycle(); }

void AuthChrome::apply()
{
    // The application's own provider already drives the theme (with its transition).
    if (m_external) return;
    bool dark = false;
    switch (provider().themeMode()) {
    case ThemeProvider::ThemeMode::Dark: dark = true; break;
    case ThemeProvider::ThemeMode::Light: dark = false; break;
    case ThemeProvider::ThemeMode::System:
        // A window colour of lightness 32 gives dark, 240 gives light; exactly 128 counts as
        // light.
        dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
        break;
    }
    if (m_services) AppTheme::of(*m_services).setDark(dark);
}
