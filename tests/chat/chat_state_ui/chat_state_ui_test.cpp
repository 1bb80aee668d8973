/*
 * Tests where the chat's C++ objects meet QML, using a real QQmlEngine attached to the services of
 * a new TestEnv. Small QML documents are built from strings by create(), then driven through their
 * properties and functions. One test checks that the QML singletons are the very objects the
 * services hold. The other two show, hide and change ScreenContextScope items and read the outcome
 * from the registry of dashboard tiles. QML warnings are watched from init() to the end of
 * cleanup().
 */
#include "chat_state_ui_test.h"

#include "app/app_services.h"
#include "state/active_screen_context.h"
#include "state/floating_composer_metrics.h"
#include "state/floating_composer_session.h"
#include "state/screen_context_registry.h"
#include "support/qml_warnings.h"
#include "support/test_main.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

namespace {
// The dashboard tiles of the test's root (the one attached to the engine, which its items find).
ScreenContextRegistry& registry(TestEnv& env) { return env.services().activeScreen().dashboardTiles(); }

// Keeps the order of the snapshot, which some checks below rely on. No snapshot and a snapshot
// without modules both give an empty list.
QStringList registeredIds(TestEnv& env)
{
    QStringList ids;
    if (const auto snapshot = registry(env).snapshot(QDateTime())) {
        for (const ScreenSnapshotModule& m : snapshot->modules) ids << m.moduleId;
    }
    return ids;
}
} // namespace

void ChatStateUiTest::init()
{
    morvane::test::WarningLog::arm();
    m_env = std::make_unique<TestEnv>();
    m_engine = std::make_unique<QQmlEngine>();
    // Has to come before any QML is created, because the items find the application's objects
    // through the engine.
    m_env->services().attachTo(m_engine.get());
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
}

void ChatStateUiTest::cleanup()
{
    // The engine goes first: it owns the objects made by create() and is attached to services that
    // the environment holds. The warnings are checked last so that those raised while tearing down
    // count too.
    m_engine.reset();
    m_env.reset();
    NO_QML_WARNINGS();
}

// Returns null after logging the errors if the text does not compile or create. Otherwise the
// object becomes a child of the engine and lives until cleanup() at the latest; a test may delete
// it sooner.
QObject* ChatStateUiTest::create(const QByteArray& qml)
{
    QQmlComponent component(m_engine.get());
    // Nothing is loaded from this URL: it is the base for relative paths and the name shown in
    // error messages.
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/Probe.qml")));
    QObject* object = component.create();
    if (!object) qWarning().noquote() << component.errorString();
    if (object) object->setParent(m_engine.get());
    return object;
}

void ChatStateUiTest::singletonsAreTheApplicationsObjects()
{
    // The first three properties hold the singletons themselves, to compare their identity. The
    // next four are bindings that must follow changes made in C++, and publish() writes from the
    // QML side.
    QObject* probe = create(R"(
import QtQuick
import Morvane
import Morvane.Chat
QtObject {
    property QtObject context: ActiveScreenContext
    property QtObject session: FloatingComposerSession
    property QtObject metrics: FloatingComposerMetrics
    property bool hasBuilder: ActiveScreenContext.hasBuilder
    property string route: ActiveScreenContext.route
    property string draft: FloatingComposerSession.draft
    property real composerHeight: FloatingComposerMetrics.height
    function publish(height, draft) {
        FloatingComposerMetrics.setHeight(height)
        FloatingComposerSession.setDraft(draft)
    }
})");
    QVERIFY(probe);
    // Compares pointers, so a second instance with equal values would fail.
    QCOMPARE(probe->property("context").value<QObject*>(), &m_env->services().activeScreen());
    QCOMPARE(probe->property("session").value<QObject*>(), &m_env->services().composerSession());
    QCOMPARE(probe->property("metrics").value<QObject*>(), &m_env->services().composerMetrics());

    // C++ changes reach the bindings...
    m_env->services().activeScreen().setBuilder(
        makeScreenSnapshotBuilder([] { return std::optional<ScreenSnapshot>(); }), QStringLiteral("/tasks"));
    // The wait keeps the event loop running until the change has arrived, after which the route is
    // checked without a wait of its own.
    QTRY_VERIFY_WITH_TIMEOUT(probe->property("hasBuilder").toBool(), 5000);
    QCOMPARE(probe->property("route").toString(), QStringLiteral("/tasks"));

    // ...and the views' calls reach the application's objects.
    QMetaObject::invokeMethod(probe, "publish", Q_ARG(QVariant, 88.0), Q_ARG(QVariant, QStringLiteral("Hello")));
    // The height is expected at once in both places, while the draft gets up to five seconds to
    // reach its binding.
    QCOMPARE(m_env->services().composerMetrics().height(), 88.0);
    QCOMPARE(probe->property("composerHeight").toReal(), 88.0);
    QTRY_COMPARE_WITH_TIMEOUT(probe->property("draft").toString(), QStringLiteral("Hello"), 5000);
    QCOMPARE(m_env->services().composerSession().draft(), QStringLiteral("Hello"));
}

void ChatStateUiTest::scopeRegistersWhileShown()
{
    // The alias "shown" reaches the scope's own visibility, so the test can hide the scope alone
    // or hide it through its parent.
    QObject* root = create(R"(
import QtQuick
import Morvane
import Morvane.Chat
Item {
    property alias scope: scope
    property alias shown: scope.visible
    ScreenContextScope {
        id: scope
        widgetId: "card-7"
        title: "Open tasks"
        subtitle: "3 due today"
        metadata: ({ previewItems: [{ id: 1 }, { id: 2 }], previewRemainder: 4, zeta: 1, alpha: 2 })
        Rectangle { width: 40; height: 30 }
    }
})");
    QVERIFY(root);
    auto* scope = root->property("scope").value<QQuickItem*>();
    QVERIFY(scope);

    const auto snapshot = registry(*m_env).snapshot(QDateTime());
    QVERIFY(snapshot);
    QCOMPARE(snapshot->modules.size(), 1);
    const ScreenSnapshotModule& m = snapshot->modules.first();
    QCOMPARE(m.moduleId, QStringLiteral("card-7"));
    QCOMPARE(m.title, QStringLiteral("Open tasks"));
    QCOMPARE(m.summary, std::optional<QString>(QStringLiteral("3 due today")));
    // The two preview items and the remainder of 4 make 6.
    QCOMPARE(m.itemCount, qint64(6));
    // The page's key order survives the trip from QML.
    QCOMPARE(json::dumpQ(m.envelope),
             QStringLiteral(R"({"previewItems":[{"id":1},{"id":2}],"previewRemainder":4,"zeta":1,"alpha":2})"));
    // The scope takes its implicit size from the Rectangle inside it, 40 by 30, and adds nothing.
    QCOMPARE(scope->implicitWidth(), 40.0);
    QCOMPARE(scope->implicitHeight(), 30.0);
    QVERIFY(scope->property("registered").toBool());

    // Hidden, by itself or with its parent: nothing of it describes the screen.
    root->setProperty("shown", false);
    QCOMPARE(registeredIds(*m_env), QStringList());
    QVERIFY(!scope->property("registered").toBool());
    root->setProperty("shown", true);
    QCOMPARE(registeredIds(*m_env), QStringList{QStringLiteral("card-7")});
    // The scope's own setting is left alone here; it disappears and comes back with its parent.
    qobject_cast<QQuickItem*>(root)->setVisible(false);
    QCOMPARE(registeredIds(*m_env), QStringList());
    qobject_cast<QQuickItem*>(root)->setVisible(true);
    QCOMPARE(registeredIds(*m_env), QStringList{QStringLiteral("card-7")});

    // Deleting by hand is fine although the engine is the parent: a QObject leaves its parent's
    // children when destroyed, so it is not deleted twice.
    delete root;
    QCOMPARE(registeredIds(*m_env), QStringList());
}

void ChatStateUiTest::scopeFollowsItsSettings()
{
    QObject* root = create(R"(
import QtQuick
import Morvane
import Morvane.Chat
Column {
    property alias first: first
    ScreenContextScope { id: first; widgetId: "card-1"; title: "Goals" }
    ScreenContextScope { widgetId: "card-2"; title: "News" }
    ScreenContextScope { title: "No id yet" }
})");
    QVERIFY(root);
    auto* first = root->property("first").value<QQuickItem*>();
    QVERIFY(first);
    // A tile without an id registers nothing; one without metadata has an empty envelope.
    const QStringList before = registeredIds(*m_env);
    // The order in which the tiles registered is not assumed, only which are there; the list is
    // kept to compare the order later.
    QCOMPARE(before.size(), 2);
    QVERIFY(before.contains(QStringLiteral("card-1")) && before.contains(QStringLiteral("card-2")));
    // Gives a default module for an unknown id. It uses the snapshot without testing it, so it
    // needs one to exist, which the tiles registered throughout this test provide.
    const auto module = [this](const QString& id) {
        const auto snapshot = registry(*m_env).snapshot(QDateTime());
        for (const ScreenSnapshotModule& m : snapshot->modules) {
            if (m.moduleId == id) return m;
        }
        return ScreenSnapshotModule{};
    };
    QCOMPARE(json::dumpQ(module(QStringLiteral("card-1")).envelope), QStringLiteral("{}"));
    // A missing subtitle leaves the summary unset, which is not the same as an empty summary.
    QVERIFY(!module(QStringLiteral("card-1")).summary);

    // New settings under the same id replace the module in place.
    first->setProperty("title", QStringLiteral("My goals"));
    // Comparing the whole list also fixes the position: removing and adding the module again could
    // move it.
    QCOMPARE(registeredIds(*m_env), before);
    QCOMPARE(module(QStringLiteral("card-1")).title, QStringLiteral("My goals"));

    // A layout id takes over from the card id; the old id goes.
    first->setProperty("layoutId", QStringLiteral("layout-9"));
    QCOMPARE(first->property("moduleId").toString(), QStringLiteral("layout-9"));
    // A change of id, unlike a change of title, puts the module at the end of the list.
    QCOMPARE(registeredIds(*m_env), (QStringList{QStringLiteral("card-2"), QStringLiteral("layout-9")}));
    QCOMPARE(module(QStringLiteral("layout-9")).title, QStringLiteral("My goals"));
    first->setProperty("layoutId", QString());
    // Without a layout id the card id counts again. That is another change of id, so card-1 comes
    // back at the end, behind card-2.
    QCOMPARE(registeredIds(*m_env), (QStringList{QStringLiteral("card-2"), QStringLiteral("card-1")}));
}

MORVANE_TEST(ChatStateUiTest)
