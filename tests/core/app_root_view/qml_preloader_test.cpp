#include "support/test_main.h"
#include "support/test_env.h"

#include "widgets/app/qml_preloader.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

namespace {
QUrl writeQml(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(text);
    return QUrl::fromLocalFile(file.fileName());
}
} // namespace

class QmlPreloaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Preloading returns at once; the file compiles off the UI thread, and a later ordinary
    // load of the same file finds it ready without loading it again.
    void preloadsAheadOfUse()
    {
        QTemporaryDir dir;
        const QUrl page = writeQml(dir, "Page.qml", "import QtQuick\nItem { property int answer: 42 }\n");
        const QUrl other = writeQml(dir, "Other.qml", "import QtQuick\nItem {}\n");
        QQmlEngine engine;
        QmlPreloader preloader(&engine);

        preloader.preload({page, page, QUrl(), other});
        QCOMPARE(preloader.requested(), (QList<QUrl>{page, other}));
        // Waiting for one file runs the event loop until that file is in.
        await(preloader.loaded(page));
        QVERIFY(preloader.finishedCount() >= 1);
        await(preloader.loaded(QUrl(QStringLiteral("qrc:/not/preloaded.qml"))));
        await(preloader.allLoaded());
        QCOMPARE(preloader.finishedCount(), 2);
        preloader.preload({other});
        QCOMPARE(preloader.requested().size(), 2);

        QQmlComponent later(&engine, page, QQmlComponent::PreferSynchronous);
        QVERIFY2(later.isReady(), qPrintable(later.errorString()));
        std::unique_ptr<QObject> object(later.create());
        QVERIFY(object);
        QCOMPARE(object->property("answer").toInt(), 42);
    }

    // Files queued after others are asked for only once every one of those has ended loading
    // (ready or failed); after files that are not loading (never asked for, or already in),
    // at once.
    void followUpsWaitForTheirFirstFiles()
    {
        QTemporaryDir dir;
        const QUrl page = writeQml(dir, "Page.qml", "import QtQuick\nItem {}\n");
        const QUrl broken = writeQml(dir, "Broken.qml", "import QtQuick\nItem { nosuchproperty: 1 }\n");
        const QUrl next = writeQml(dir, "Next.qml", "import QtQuick\nItem {}\n");
        const QUrl last = writeQml(dir, "Last.qml", "import QtQuick\nItem {}\n");
        const QUrl unknown = QUrl(QStringLiteral("qrc:/not/preloaded.qml"));
        QQmlEngine engine;
        QmlPreloader preloader(&engine);
        preloader.preload({page, broken});
        preloader.preloadAfter({page, broken, unknown}, {next});
        QCOMPARE(preloader.requested(), (QList<QUrl>{page, broken}));
        await(preloader.loaded(page));
        QTRY_COMPARE(preloader.requested(), (QList<QUrl>{page, broken, next}));
        QVERIFY(!preloader.requested().contains(last) && preloader.finishedCount() >= 2);
        await(preloader.allLoaded());
        preloader.preloadAfter({page, unknown}, {last});
        QCOMPARE(preloader.requested(), (QList<QUrl>{page, broken, next, last}));
    }

    // A file that does not compile ends as finished, reports nothing itself, and its error
    // reaches whoever really loads it.
    void brokenFileIsLeftToItsUser()
    {
        QTemporaryDir dir;
        const QUrl broken = writeQml(dir, "Broken.qml", "import QtQuick\nItem { nosuchproperty: 1 }\n");
        QQmlEngine engine;
        int warnings = 0;
        connect(&engine, &QQmlEngine::warnings, this, [&warnings](const QList<QQmlError>& list) { warnings += list.size(); });
        QmlPreloader preloader(&engine);
        preloader.preload({broken});
        QTRY_COMPARE(preloader.finishedCount(), 1);
        QCOMPARE(warnings, 0);

        QQmlComponent later(&engine, broken);
        QVERIFY(later.isError());
        QVERIFY(later.errorString().contains(QLatin1String("nosuchproperty")));
    }

    // Without an engine, or with the engine's loads still running when it goes, nothing breaks.
    void goesCleanlyMidLoad()
    {
        QmlPreloader idle(nullptr);
        idle.preload({QUrl(QStringLiteral("qrc:/none.qml"))});
        QVERIFY(idle.requested().isEmpty());

        QTemporaryDir dir;
        const QUrl page = writeQml(dir, "Page.qml", "import QtQuick\nItem {}\n");
        QQmlEngine engine;
        auto preloader = std::make_unique<QmlPreloader>(&engine);
        preloader->preload({page});
        preloader.reset();
    }
};

MORVANE_TEST(QmlPreloaderTest)
#include "qml_preloader_test.moc"
