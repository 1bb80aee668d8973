#include "support/test_env.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "app/console_log_service.h"
#include "app/startup_sequence.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {
// What reached the handler that was installed before the capture.
QStringList& recorded()
{
    static QStringList lines;
    return lines;
}
QtMessageHandler g_beforeRecorder = nullptr;
void recordingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    recorded() << message;
    if (g_beforeRecorder) g_beforeRecorder(type, context, message);
}

QStringList texts(const QList<ConsoleLogEntry>& entries)
{
    QStringList out;
    for (const ConsoleLogEntry& e : entries) out << e.text;
    return out;
}
int countOf(const QStringList& lines, const QString& line) { return int(lines.count(line)); }
} // namespace

class ConsoleServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { g_beforeRecorder = qInstallMessageHandler(&recordingHandler); }
    void cleanupTestCase() { qInstallMessageHandler(g_beforeRecorder); }

    // The newest 2000 stay, trimmed from the front; a tag stands before the text; an empty line
    // is kept; a copy taken earlier does not change; clear sends nothing.
    void keepsTheNewestWithTheirTags()
    {
        TestEnv env;
        ConsoleLogService& console = env.services().made<ConsoleLogService>();
        for (int i = 0; i < 2001; ++i) console.log(QString::number(i), LogLevel::debug);
        QCOMPARE(console.size(), 2000);
        QCOMPARE(console.logs().first().text, QStringLiteral("1"));
        QCOMPARE(console.logs().last().text, QStringLiteral("2000"));

        const QList<ConsoleLogEntry> before = console.logs();
        console.log(QStringLiteral("x"), LogLevel::warning, QStringLiteral("Messaging"));
        console.warn(QString());
        QCOMPARE(before.size(), 2000);
        QCOMPARE(before.last().text, QStringLiteral("2000"));
        const QList<ConsoleLogEntry> now = console.logs();
        QCOMPARE(now.at(now.size() - 2).text, QStringLiteral("[Messaging] x"));
        QCOMPARE(now.at(now.size() - 2).level, LogLevel::warning);
        QCOMPARE(now.last().text, QString());
        QCOMPARE(now.last().at(), env.clock().now());

        QVERIFY(settle());
        QSignalSpy added(&console, &ConsoleLogService::entriesAdded);
        console.clear();
        QVERIFY(settle());
        QCOMPARE(added.count(), 0);
        QCOMPARE(console.size(), 0);
    }

    // Lines printed before initialize are not kept; after it each printed line is kept once
    // and reaches the earlier handler once, however often initialize is called.
    void captureOnceInFrontOfTheEarlierHandler()
    {
        TestEnv env;
        ConsoleLogService& console = env.services().made<ConsoleLogService>();
        qDebug().noquote() << "printed before";
        console.initialize();
        console.initialize();
        recorded().clear();
        qDebug().noquote() << "printed after";
        qWarning().noquote() << "a warning";
        const QStringList kept = texts(console.logs());
        QVERIFY(!kept.contains(QStringLiteral("printed before")));
        QCOMPARE(countOf(kept, QStringLiteral("printed after")), 1);
        QCOMPARE(countOf(recorded(), QStringLiteral("printed after")), 1);
        QCOMPARE(countOf(kept, QStringLiteral("a warning")), 1);
        for (const ConsoleLogEntry& e : console.logs()) QCOMPARE(e.level, LogLevel::info);
    }

    // The framework error hook installed after the capture chains to it: a framework warning
    // reaches the console, with the hook's report lines after it.
    void errorHookChainsToTheCapture()
    {
        TestEnv env;
        ConsoleLogService& console = env.services().made<ConsoleLogService>();
        console.initialize();
        installFrameworkMessageHook(env.services().fileLog());
        recorded().clear();
        qWarning("a framework warning");
        uninstallFrameworkMessageHookForTests();
        const QStringList kept = texts(console.logs());
        QCOMPARE(countOf(kept, QStringLiteral("a framework warning")), 1);
        QVERIFY(kept.contains(QStringLiteral("[FRAMEWORK_ERROR] a framework warning")));
        QCOMPARE(countOf(recorded(), QStringLiteral("a framework warning")), 1);
    }

    // A line printed on another thread is kept, and its signal comes on the UI thread after
    // the current task.
    void lineFromAnotherThread()
    {
        TestEnv env;
        ConsoleLogService& console = env.services().made<ConsoleLogService>();
        console.initialize();
        QThread* uiThread = QThread::currentThread();
        QThread* signalledOn = nullptr;
        connect(&console, &ConsoleLogService::entriesAdded, this, [&] { signalledOn = QThread::currentThread(); },
                Qt::DirectConnection);
        std::unique_ptr<QThread> worker(QThread::create([] { qDebug().noquote() << "from the worker"; }));
        worker->start();
        QVERIFY(worker->wait(30000));
        QVERIFY(texts(console.logs()).contains(QStringLiteral("from the worker")));
        QCOMPARE(signalledOn, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(signalledOn != nullptr, 30000);
        QCOMPARE(signalledOn, uiThread);

        // On the UI thread too, the signal comes after the task that added the line.
        signalledOn = nullptr;
        console.info(QStringLiteral("here"));
        QCOMPARE(signalledOn, nullptr);
        QVERIFY(settle());
        QCOMPARE(signalledOn, uiThread);
    }

    // A service gone with its root no longer receives lines; the next root's starts clean.
    void nextRootStartsClean()
    {
        {
            TestEnv env;
            env.services().made<ConsoleLogService>().initialize();
        }
        qDebug().noquote() << "between roots";
        TestEnv env;
        ConsoleLogService& console = env.services().made<ConsoleLogService>();
        QCOMPARE(console.size(), 0);
        console.initialize();
        recorded().clear();
        qDebug().noquote() << "in the next root";
        QCOMPARE(texts(console.logs()), QStringList{QStringLiteral("in the next root")});
        QCOMPARE(countOf(recorded(), QStringLiteral("in the next root")), 1);
    }

    // The capture comes after the window and its re-show, before "UI binding initialized" and
    // the error hook.
    void startupOrder()
    {
        TestEnv env;
        StartupHooks h;
        QStringList seen;
        h.debug = [&seen](const QString& line) { seen << line; };
        h.prepareWindow = [&seen]() -> QCoro::Task<void> {
            seen << QStringLiteral("<window>");
            co_return;
        };
        h.armReshow = [&seen] { seen << QStringLiteral("<re-show>"); };
        h.startConsoleCapture = [&seen] { seen << QStringLiteral("<capture>"); };
        h.installErrorHook = [&seen] { seen << QStringLiteral("<error hook>"); };
        h.initVersion = []() -> QCoro::Task<void> { co_return; };
        h.startUpdateChecks = [] {};
        h.initHttpClient = []() -> QCoro::Task<void> { co_return; };
        h.initNotificationsCritical = []() -> QCoro::Task<void> { co_return; };
        h.initAuth = []() -> QCoro::Task<bool> { co_return false; };
        h.setAuthenticated = [](bool) {};
        h.runApp = [] {};
        await(runStartup(env.credentials(), env.services().fileLog(), h));
        QCOMPARE(seen.mid(0, 5), (QStringList{QStringLiteral("<window>"), QStringLiteral("<re-show>"), QStringLiteral("<capture>"),
                                               QStringLiteral("[MAIN] ✅ UI binding initialized"), QStringLiteral("<error hook>")}));

        // The application's hook initialises the root's service.
        StartupHooks::application(env.services()).startConsoleCapture();
        ConsoleLogService& console = env.services().made<ConsoleLogService>();
        QVERIFY(console.initialized());
        qDebug().noquote() << "after the capture";
        QVERIFY(texts(console.logs()).contains(QStringLiteral("after the capture")));
    }
};

MORVANE_TEST(ConsoleServiceTest)
#include "console_service_tests.moc"
