/*
 * Resolves a module's file name to its plugin root object by trying each folder in turn, and keeps
 * each success in a static table, so a repeated request returns the same object without a new
 * search.
 */
#include "services/dictation/voice_module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QPluginLoader>

QObject* loadVoiceModule(const QString& fileName, QString* error)
{
    static QHash<QString, QObject*> loaded;
    if (QObject* instance = loaded.value(fileName)) return instance;
    QStringList folders{QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"),
                        QCoreApplication::applicationDirPath()};
#ifdef MORVANE_PLUGIN_BUILD_DIR
    folders << QStringLiteral(MORVANE_PLUGIN_BUILD_DIR);
#endif
    QString lastError;
    for (const QString& folder : folders) {
        // Destroying the loader does not unload the plugin, so the stored pointer outlives this
        // local object.
        QPluginLoader loader(QDir(folder).filePath(fileName));
        if (QObject* instance = loader.instance()) {
            loaded.insert(fileName, instance);
            return instance;
        }
        lastError = loader.errorString();
    }
    if (error) *error = fileName + QStringLiteral(" not available: ") + lastError;
    return nullptr;
}
