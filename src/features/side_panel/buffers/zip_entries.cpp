/*
 * Asks the module loader for the archive module as a ZipModule.
 */
#include "features/side_panel/buffers/zip_entries.h"

#include "utils/module_loader.h"

ZipModule* loadZipModule(QString* error)
{
    return loadModuleAs<ZipModule>(QStringLiteral("morvane_zip"), QLatin1String("an archive module"), error);
}
