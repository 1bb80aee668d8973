#include "app/plugin_warmup.h"

#include "app/startup_sequence.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPluginLoader>

void PluginWarmup::load(const QStringList& plugins)
{
    for (const QString& plugin : plugins) {
        // Never unloaded: the loader goes, the library stays for whoever asks next.
        QPluginLoader loader(plugin);
        loader.load();
    }
    // Beside the start-up's own steps, where a trace of the start looks for it.
    markStartup("plugins loaded");
}

QStringList PluginWarmup::qmlModulePlugins(const QString& importsFolder, const QStringList& modules)
{
    QStringList plugins;
    for (const QString& module : modules) {
        const QDir folder(QDir(importsFolder).filePath(module));
        QFile qmldir(folder.filePath(QStringLiteral("qmldir")));
        if (!qmldir.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        while (!qmldir.atEnd()) {
            // "plugin <name> [<path>]", or "optional plugin <name> [<path>]".
            QStringList words = QString::fromUtf8(qmldir.readLine()).simplified().split(QLatin1Char(' '));
            if (words.value(0) == QLatin1String("optional")) words.removeFirst();
            if (words.size() < 2 || words.at(0) != QLatin1String("plugin")) continue;
            const QDir pluginFolder(words.size() > 2 ? QDir::cleanPath(folder.filePath(words.at(2))) : folder.path());
            plugins << pluginFolder.filePath(words.at(1));
            break;
        }
    }
    return plugins;
}

QStringList PluginWarmup::startupPlugins()
{
    // Layouts and the worker script module come with plugins whose libraries hold the types:
    // once those are loaded the engine registers the types without opening the plugin.
    QStringList plugins = qmlModulePlugins(QLibraryInfo::path(QLibraryInfo::QmlImportsPath),
                                           {QStringLiteral("QtQml/WorkerScript"), QStringLiteral("QtQuick/Layouts")});
    return plugins;
}

QStringList PluginWarmup::shellPlugins()
{
    return qmlModulePlugins(QLibraryInfo::path(QLibraryInfo::QmlImportsPath), {QStringLiteral("QtQuick/Templates")});
}

QStringList PluginWarmup::storePlugins()
{
    return {QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath)).filePath(QStringLiteral("sqldrivers/qsqlite"))};
}
