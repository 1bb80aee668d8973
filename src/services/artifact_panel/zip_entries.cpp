/*
 * Loads the archive plug-in and hands it out only when its root object has the ZipModule
 * interface.
 */
#include "services/artifact_panel/zip_entries.h"

#include "utils/module_loader.h"

ZipModule* loadZipModule(QString* error)
{
    QObject* instance = loadModule(QStringLiteral("morvane_zip"), error);
    auto* module = qobject_cast<ZipModule*>(instance);
    if (instance && !module && error) *error = QStringLiteral("morvane_zip is not an archive module");
    return module;
}
