#pragma once

#include <QString>
#include <QStringList>

// Loads plugin libraries ahead, on a thread that has time for it, so that the thread that later
// needs one finds it in memory instead of mapping and relocating it while others wait. At
// start-up that is the QML engine's loader thread (the window's first files import modules whose
// types come as plugins) and the UI thread (the stores' SQL driver); both are busy then.
//
// Loading is all it does: each plugin is still asked for, instantiated and registered where it
// always was, and finds its library loaded (a second load of a loaded library only counts it).
// A plugin that cannot be found or loaded is skipped without a word: its user then loads it
// itself and reports the failure where it matters. Libraries stay loaded for the process's life,
// as plugins do.
class PluginWarmup {
public:
    // Loads each plugin in order, on the calling thread. Each entry names a plugin as
    // QPluginLoader takes it: a path with or without the platform's prefix and suffix.
    static void load(const QStringList& plugins);

    // The plugins of the given QML modules (as import paths: "QtQuick/Templates") found under
    // the given folder of QML imports: the "plugin" line of each module's qmldir, in order. A
    // module without a qmldir or without a plugin adds nothing.
    static QStringList qmlModulePlugins(const QString& importsFolder, const QStringList& modules);
    // What every start of the client loads ahead, in the order the start needs them: the
    // plugins of the QML modules the window's first files import (from Qt's own folder of QML
    // imports).
    static QStringList startupPlugins();
    // The control templates' plugin, which the shell's first files import: only a start that
    // restores a session needs it early; the sign-in page is built without it, and its library
    // is loaded by the first page that imports it.
    static QStringList shellPlugins();
    // The SQL driver of the stores, which only a start that restores a session needs early (its
    // home reads the widget cache before the first pages); a start on the sign-in page leaves
    // it to the first store opened after a sign-in.
    static QStringList storePlugins();
};
