/*
 * Keeps the theme mode in memory and, as the text "light", "dark" or "system", in the preference
 * store. The constructor reads that text back through modeFromName; cycle picks the next mode and
 * leaves the notifying and storing to setThemeMode.
 */
#include "app/theme_provider.h"

#include "storage/preference_store.h"

ThemeProvider::ThemeProvider(PreferenceStore& store, QObject* parent)
    : QObject(parent)
    , m_store(store)
{
    if (const auto stored = this->store().getString(QString::fromLatin1(kPreferenceKey))) {
        m_mode = modeFromName(*stored);
        Q_EMIT themeModeChanged();
    }
}

void ThemeProvider::setThemeMode(ThemeMode mode)
{
    if (mode == m_mode) return;
    m_mode = mode;
    Q_EMIT themeModeChanged();
    store().setString(QString::fromLatin1(kPreferenceKey), modeName(mode));
}

void ThemeProvider::cycle()
{
    switch (m_mode) {
    case ThemeMode::System: setThemeMode(ThemeMode::Light); break;
    case ThemeMode::Light: setThemeMode(ThemeMode::Dark); break;
    case ThemeMode::Dark: setThemeMode(ThemeMode::System); break;
    }
}

// These names are what the store holds: after a rename here, modeFromName would have to know the
// old name too, or a stored choice would read back as System.
QString ThemeProvider::modeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::Light: return QStringLiteral("light");
    case ThemeMode::Dark: return QStringLiteral("dark");
    case ThemeMode::System: break;
    }
    return QStringLiteral("system");
}

ThemeProvider::ThemeMode ThemeProvider::modeFromName(const QString& name)
{
    if (name == QLatin1String("light")) return ThemeMode::Light;
    if (name == QLatin1String("dark")) return ThemeMode::Dark;
    return ThemeMode::System;
}
