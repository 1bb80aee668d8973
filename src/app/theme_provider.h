#pragma once

#include <QObject>
#include <QString>

class PreferenceStore;

// The user's theme choice for the whole application: follow the system, always light or always
// dark. One lives per application root; a restarted root builds a new one that loads the
// stored choice again.
class ThemeProvider : public QObject {
    Q_OBJECT
    Q_PROPERTY(ThemeMode themeMode READ themeMode NOTIFY themeModeChanged)
    Q_PROPERTY(QString themeModeName READ themeModeName NOTIFY themeModeChanged)
public:
    // In the toolkit's order; cycling follows it.
    enum class ThemeMode { System, Light, Dark };
    Q_ENUM(ThemeMode)

    // Starts at System and takes the mode stored in the store at once.
    explicit ThemeProvider(PreferenceStore& store, QObject* parent = nullptr);

    ThemeMode themeMode() const { return m_mode; }
    QString themeModeName() const { return modeName(m_mode); }

    // Takes the mode, notifies, then stores its name; an equal mode does nothing. Listeners hear
    // of the change before it is written, so a store that cannot be written leaves the mode in
    // force for this run only.
    Q_INVOKABLE void setThemeMode(ThemeProvider::ThemeMode mode);
    // system -> light -> dark -> system.
    Q_INVOKABLE void cycle();

    static QString modeName(ThemeMode mode);
    // The mode named so; System for any other name.
    static ThemeMode modeFromName(const QString& name);

    static constexpr const char* kPreferenceKey = "theme_mode";

Q_SIGNALS:
    void themeModeChanged();

private:
    PreferenceStore& store() const { return m_store; }

    PreferenceStore& m_store;
    ThemeMode m_mode = ThemeMode::System;
};
