#include "support/test_main.h"

#include "app/plugin_warmup.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <QTest>

namespace {
void writeQmldir(const QTemporaryDir& root, const QString& module, const QByteArray& text)
{
    QDir().mkpath(root.filePath(module));
    QFile file(root.filePath(module + QStringLiteral("/qmldir")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}
} // namespace

class PluginWarmupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The plugin line of each module's qmldir, in the modules' order: plain and optional
    // plugins, a plugin in a folder of its own, and modules that add nothing.
    void modulePlugins()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        writeQmldir(root, QStringLiteral("A/Plain"), "module A.Plain\nlinktarget X\nplugin plainplugin\ntypeinfo t\n");
        writeQmldir(root, QStringLiteral("A/Optional"), "module A.Optional\n  optional   plugin optplugin\n");
        writeQmldir(root, QStringLiteral("A/Elsewhere"), "module A.Elsewhere\nplugin farplugin ../lib\n");
        writeQmldir(root, QStringLiteral("A/Types"), "module A.Types\nThing 1.0 Thing.qml\n");
        const QStringList plugins = PluginWarmup::qmlModulePlugins(
            root.path(), {QStringLiteral("A/Optional"), QStringLiteral("A/Missing"), QStringLiteral("A/Types"),
                          QStringLiteral("A/Plain"), QStringLiteral("A/Elsewhere")});
        QCOMPARE(plugins, (QStringList{root.filePath(QStringLiteral("A/Optional/optplugin")),
                                       root.filePath(QStringLiteral("A/Plain/plainplugin")),
                                       root.filePath(QStringLiteral("A/lib/farplugin"))}));
    }

    // The start's plugins (and the shell's and the stores', which a restored session's start
    // adds) are found in this Qt and are loaded after the warm-up; one that cannot be loaded
    // stops none after it. A start on the sign-in page leaves the control templates alone.
    void loadsTheStartupPlugins()
    {
        const QStringList plugins = PluginWarmup::startupPlugins() + PluginWarmup::shellPlugins() + PluginWarmup::storePlugins();
        const QString templates = QLibraryInfo::path(QLibraryInfo::QmlImportsPath) + QStringLiteral("/QtQuick/Templates/");
        const auto found = std::find_if(plugins.begin(), plugins.end(),
                                        [&](const QString& plugin) { return plugin.startsWith(templates); });
        QVERIFY2(found != plugins.end(), qPrintable(plugins.join(QLatin1Char(' '))));
        for (const QString& plugin : PluginWarmup::startupPlugins()) QVERIFY2(!plugin.startsWith(templates), qPrintable(plugin));
        QVERIFY(!QPluginLoader(*found).isLoaded());
        QTemporaryDir junk;
        QFile notAPlugin(junk.filePath(QStringLiteral("libjunk.so")));
        QVERIFY(notAPlugin.open(QIODevice::WriteOnly));
        notAPlugin.write("not a library");
        notAPlugin.close();
        PluginWarmup::load(QStringList{notAPlugin.fileName(), junk.filePath(QStringLiteral("absent"))} + plugins);
        for (const QString& plugin : plugins) QVERIFY2(QPluginLoader(plugin).isLoaded(), qPrintable(plugin));
    }
};

MORVANE_TEST(PluginWarmupTest)
#include "plugin_warmup_test.moc"
