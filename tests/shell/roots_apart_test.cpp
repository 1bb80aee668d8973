// Two composition roots alive at once, each with its own engine, share none of the objects that
// carry state between the features: what one root's makers hand out is that root's alone.

#include "support/test_env.h"
#include "support/test_main.h"

#include "app/app_root.h"
#include "app/app_services.h"
#include "core/chat/conversation_notifier.h"
#include "features/chat/service/chat_service.h"
#include "features/chat/view/chat_view_controller.h"
#include "features/home/dashboard/dashboard_cards.h"
#include "state/active_screen_context.h"
#include "state/screen_context_registry.h"
#include "widgets/app/app_root_bridge.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// One root with the engine its views run in.
struct Root {
    TestEnv env;
    QQmlEngine engine;
    Root() { env.services().attachTo(&engine); }
};

// The object a view of that root reaches through its maker or its engine.
using Reach = std::function<QObject*(Root&)>;

// What a QML view of the root's engine reads as the named singleton of a module.
QObject* engineSingleton(Root& root, const char* module, const char* name)
{
    QQmlComponent component(&root.engine);
    component.setData(QStringLiteral("import QtQml\nimport %1\nQtObject { property QtObject held: %2 }")
                          .arg(QLatin1String(module), QLatin1String(name))
                          .toUtf8(),
                      QUrl());
    std::unique_ptr<QObject> probe(component.create());
    if (!probe) qWarning().noquote() << component.errorString();
    return probe ? probe->property("held").value<QObject*>() : nullptr;
}

// A dashboard tile of the root's engine, registered under the id.
std::unique_ptr<QObject> tile(Root& root, const QString& id)
{
    QQmlComponent component(&root.engine);
    component.setData(QStringLiteral("import QtQuick\nimport Morvane.Chat\nScreenContextScope { layoutId: \"%1\"; title: \"T\" }").arg(id).toUtf8(),
                      QUrl());
    std::unique_ptr<QObject> made(component.create());
    if (!made) qWarning().noquote() << component.errorString();
    return made;
}

QStringList tileIds(Root& root)
{
    QStringList ids;
    if (const auto snapshot = root.env.services().activeScreen().dashboardTiles().snapshot(QDateTime())) {
        for (const ScreenSnapshotModule& m : snapshot->modules) ids << m.moduleId;
    }
    return ids;
}

} // namespace

Q_DECLARE_METATYPE(Reach)

class RootsApartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachRootHasItsOwn_data()
    {
        QTest::addColumn<Reach>("reach");
        // The conversation a chat of the root began, which that root's sidebar follows.
        QTest::newRow("new conversation notifier") << Reach([](Root& root) -> QObject* {
            auto* controller = new ChatViewController(root.env.services(), nullptr, nullptr, &root.engine);
            return controller->chat()->conversationNotifier();
        });
        // The restart counter that rebuilds the root's interface tree.
        QTest::newRow("restart counter") << Reach([](Root& root) -> QObject* {
            return &AppRootBridge::of(root.env.services()).root().restart();
        });
        // The views' measures: constants, but each engine's own object, gone with it.
        QTest::newRow("onboarding frame layout")
            << Reach([](Root& root) { return engineSingleton(root, "Morvane.Onboarding", "OnboardingFrameLayout"); });
        QTest::newRow("shell frame layout") << Reach([](Root& root) { return engineSingleton(root, "Morvane", "ShellFrameLayout"); });
        QTest::newRow("caption colours") << Reach([](Root& root) { return engineSingleton(root, "Morvane", "CaptionColors"); });
        QTest::newRow("auth layout style") << Reach([](Root& root) { return engineSingleton(root, "Morvane", "AuthLayoutStyle"); });
    }
    void eachRootHasItsOwn()
    {
        QFETCH(Reach, reach);
        Root first;
        Root second;
        QObject* firsts = reach(first);
        QObject* seconds = reach(second);
        QVERIFY(firsts);
        QVERIFY(seconds);
        QVERIFY(firsts != seconds);
        // Asked again, each root hands out the same one.
        QCOMPARE(reach(first), firsts);
        QCOMPARE(reach(second), seconds);
    }

    // The tiles shown in one root's engine are in that root's dashboard context alone, which is
    // the one its dashboard cards register in and its questions carry.
    void dashboardTilesAreTheRootsOwn()
    {
        Root first;
        Root second;
        const std::unique_ptr<QObject> firstTile = tile(first, QStringLiteral("tasks"));
        const std::unique_ptr<QObject> secondTile = tile(second, QStringLiteral("goals"));
        QVERIFY(firstTile && secondTile);
        QCOMPARE(tileIds(first), QStringList{QStringLiteral("tasks")});
        QCOMPARE(tileIds(second), QStringList{QStringLiteral("goals")});
        for (Root* root : {&first, &second}) {
            ScreenContextRegistry& tiles = root->env.services().activeScreen().dashboardTiles();
            QCOMPARE(&orchestratorCardSource(root->env.services())->registry(), &tiles);
        }
    }
};

MORVANE_TEST(RootsApartTest)
#include "roots_apart_test.moc"
