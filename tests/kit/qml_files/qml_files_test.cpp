// Every QML file of the module, made offscreen on its own: none may fail to build or print a
// warning (a binding that reads a missing property, a type error, a focus or anchor
// complaint). The pages' states are driven in their own view tests, which make the same
// check after each test.

#include "support/qml_warnings.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "widgets/router/router_bridge.h"

#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace {
const QString kModule = QStringLiteral(":/qt/qml/Morvane");

QStringList moduleFiles()
{
    QStringList files;
    // The features' modules lie below it too (Morvane/<Name>/).
    QDirIterator it(kModule, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next().mid(kModule.size() + 1);
    files.sort();
    return files;
}
// A file of a feature's module ("WatchFeed/UpdatesPage.qml"): its folder's name is the module's,
// which starts with a capital, where the kit's folders (pages/, theme/, widgets/) do not.
bool inFeatureModule(const QString& file)
{
    const int slash = file.indexOf(QLatin1Char('/'));
    return slash > 0 && file.at(0).isUpper();
}
} // namespace

class QmlFilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        morvane::test::WarningLog::arm();
        morvane::test::WarningLog::clear();
    }
    void cleanup() { NO_QML_WARNINGS(); }

    // The router finds each page file under pages/, in any subfolder, by its name.
    void everyPageIsFoundByName()
    {
        TestEnv env;
        const RouterBridge& bridge = RouterBridge::of(env.services());
        int pages = 0;
        for (const QString& file : moduleFiles()) {
            if (!file.startsWith(QLatin1String("pages/"))) continue;
            ++pages;
            const QString name = file.section(QLatin1Char('/'), -1).chopped(4);
            QCOMPARE(bridge.pageUrl(name), QStringLiteral("qrc:/qt/qml/Morvane/") + file);
        }
        QVERIFY(pages > 0);
    }

    void everyFileBuilds_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList files = moduleFiles();
        QVERIFY(files.contains(QStringLiteral("Main.qml")));
        for (const QString& file : files) QTest::newRow(qPrintable(file)) << file;
    }
    void everyFileBuilds()
    {
        QFETCH(QString, file);
        TestEnv env;
        RouterBridge::of(env.services()).setAnimated(false);
        QQmlEngine engine;
        env.services().attachTo(&engine);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQuickWindow window;
        window.resize(1280, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Morvane/") + file));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // A feature's pages and parts take their controllers and view models as required
        // properties, which C++ makes: that every type and import resolves is what can be checked
        // here; their view tests make them with what they take.
        if (inFeatureModule(file)) return;
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        if (auto* item = qobject_cast<QQuickItem*>(object.get())) {
            item->setParentItem(window.contentItem());
            if (item->width() <= 0) item->setSize(window.size());
        } else if (auto* own = qobject_cast<QQuickWindow*>(object.get())) {
            own->show();
            QVERIFY(QTest::qWaitForWindowExposed(own));
        }
        // A frame drawn with the object in place, so bindings that only run on screen run.
        QVERIFY(!window.grabWindow().isNull());
        object.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
MORVANE_TEST(QmlFilesTest)

#include "qml_files_test.moc"
