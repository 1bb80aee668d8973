#include "support/test_main.h"

#include "net/web_socket.h"
#include "features/side_panel/buffers/zip_entries.h"
#include "utils/module_loader.h"

#include <QTest>

// A module asked for as an interface it does not implement, or not there at all, gives none
// and says why; every caller shows that reason.
class ModuleLoaderTest : public QObject {
    Q_OBJECT
private slots:
    void modulesAsTheirInterface()
    {
        QString error;
        QVERIFY(loadModuleAs<ZipModule>(QStringLiteral("morvane_zip"), QLatin1String("an archive module"), &error));
        QVERIFY2(error.isEmpty(), qPrintable(error));

        QCOMPARE(loadModuleAs<WebSocketModule>(QStringLiteral("morvane_zip"), QLatin1String("a WebSocket module"), &error),
                 nullptr);
        QCOMPARE(error, QStringLiteral("morvane_zip is not a WebSocket module"));

        error.clear();
        QCOMPARE(loadModuleAs<ZipModule>(QStringLiteral("morvane_no_such_module"), QLatin1String("an archive module"), &error),
                 nullptr);
        QVERIFY(!error.isEmpty());
        QVERIFY2(!error.contains(QLatin1String(" is not ")), qPrintable(error));

        // Without a place for the reason.
        QCOMPARE(loadModuleAs<WebSocketModule>(QStringLiteral("morvane_zip"), QLatin1String("a WebSocket module"), nullptr),
                 nullptr);
    }
};

MORVANE_TEST(ModuleLoaderTest)
#include "module_loader_tests.moc"
