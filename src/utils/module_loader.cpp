/*
 * Loads Qt plugins on demand and remembers each root object by file name, under one lock shared by
 * all callers.
 */
#include "utils/module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QMutex>
#include <QPluginLoader>
#include <QThread>

QObject* loadModule(const QString& fileName, QString* error)
{
    static QMutex lock;
    static QHash<QString, QObject*> loaded;
    // The lock is held through loading, so two threads cannot load one module twice. It is not
    // recursive: a module must not call loadModule while its root object is being built.
    const QMutexLocker locked(&lock);
    if (QObject* instance = loaded.value(fileName)) return instance;
    QStringList folders{QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"),
                        QCoreApplication::applicationDirPath()};
#ifdef MORVANE_PLUGIN_BUILD_DIR
    folders << QStringLiteral(MORVANE_PLUGIN_BUILD_DIR);
#endif
    QString lastError;
    for (const QString& folder : folders) {
        QPluginLoader loader(QDir(folder).filePath(fileName));
        if (QObject* instance = loader.instance()) {
            // A worker thread may be the first to ask; the root object stays with the application.
            if (QCoreApplication* app = QCoreApplication::instance(); app && instance->thread() != app->thread())
                instance->moveToThread(app->thread());
            loaded.insert(fileName, instance);
            return instance;
        }
        lastError = loader.errorString();
    }
    // Failures are not remembered, so a later call searches again. Only the last folder's error is
    // reported.
    if (error) *error = fileName + QStringLiteral(" not available: ") + lastError;
    return nullptr;
}
