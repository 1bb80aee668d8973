// The static QML module's plugin, once per view test binary (a static module's types go
// missing without an error unless its plugin is imported).
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)
