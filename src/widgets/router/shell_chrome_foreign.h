#pragma once

#include "app/app_services.h"
#include "state/shell_chrome_state.h"
#include "theme/view_services.h"
#include "routing/shell_modes.h"

#include <QObject>
#include <QQmlEngine>

// The shell's chrome flags, for the shell's views.
struct ShellChromeStateForeign {
    Q_GADGET
    QML_FOREIGN(ShellChromeState)
    QML_NAMED_ELEMENT(ShellChromeState)
    QML_SINGLETON
public:
    static ShellChromeState* create(QQmlEngine* engine, QJSEngine*)
    {
        return rootObjectOf(engine, &AppServices::shellChrome);
    }
};

// The shell mode of a path, for the shell frame and the left rail.
class ShellModeHelper : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShellModes)
    QML_SINGLETON
public:
    // The mode's name ("commandCenter"), or empty when no mode owns the path.
    Q_INVOKABLE QString modeForPath(const QString& path) const
    {
        const auto mode = ShellModes::modeForPath(path);
        return mode ? shellModeName(*mode) : QString();
    }
};
