#include "support/test_main.h"

#include "net/web_socket.h"
#include "services/speech/speech_player.h"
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
        // The core's own module, which every user of the core is built with.
        QVERIFY(loadModuleAs<WebSocketModule>(QStringLiteral("morvane_websocket"), QLatin1String("a WebSocket module"), &error));
        QVERIFY2(error.isEmpty(), qPrintable(error));

        QCOMPARE(loadModuleAs<ReplyPlayerModule>(QStringLiteral("morvane_websocket"), QLatin1String("a player module"), &error),
                 nullptr);
        QCOMPARE(error, QStringLiteral("morvane_websocket is not a player module"));

        error.clear();
        QCOMPARE(loadModuleAs<WebSocketModule>(QStringLiteral("morvane_no_such_module"), QLatin1String("a WebSocket module"), &error),
                 nullptr);
        QVERIFY(!error.isEmpty());
        QVERIFY2(!error.contains(QLatin1String(" is not ")), qPrintable(error));

        // Without a place for the reason.
        QCOMPARE(loadModuleAs<ReplyPlayerModule>(QStringLiteral("morvane_websocket"), QLatin1String("a player module"), nullptr),
                 nullptr);
    }
};

MORVANE_TEST(ModuleLoaderTest)
#include "module_loader_tests.moc"
