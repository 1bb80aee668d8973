/*
 * Drives start-up through hooks that note their calls, then compares the whole trace with one
 * exact list, so a step that moves, vanishes or appears twice fails the test. The hooks and the
 * debug lines write to the same list, which is what fixes their order relative to each other. The
 * log is read separately, through the test environment. Further table-driven tests cover the
 * stored-token probe, the cutting of stack traces in error reports, and the environment and brand
 * settings, which outlive a single test and so are put back at the end.
 */
#include "support/test_main.h"
#include "support/test_env.h"

#include "config/env_config.h"
#include "app/startup_sequence.h"

#include <QTest>

#include <stdexcept>

namespace {
// Hooks that record the order of the outside calls among the debug lines.
StartupHooks recording(QStringList& seen, bool httpFails, bool signedIn)
{
    // The hooks keep a reference to seen, so the list must outlive them. The coroutine lambdas
    // read their captures from the closures held in h, not from the coroutine's own frame, so h
    // must also live until start-up has finished.
    StartupHooks h;
    h.debug = [&seen](const QString& line) { seen << line; };
    h.initVersion = [&seen]() -> QCoro::Task<void> {
        seen << QStringLiteral("<version>");
        co_return;
    };
    h.startUpdateChecks = [&seen] { seen << QStringLiteral("<update check>"); };
    h.initHttpClient = [&seen, httpFails]() -> QCoro::Task<void> {
        // Noted before the throw, so a failing client still shows in the trace as having been
        // tried.
        seen << QStringLiteral("<http>");
        if (httpFails) throw std::runtime_error("no engine");
        co_return;
    };
    // Leaves no mark of its own: the step shows only through the debug lines around it. The same
    // goes for initAuth, whose answer appears through setAuthenticated.
    h.initNotificationsCritical = []() -> QCoro::Task<void> { co_return; };
    h.initAuth = [signedIn]() -> QCoro::Task<bool> { co_return signedIn; };
    h.setAuthenticated = [&seen](bool v) { seen << QStringLiteral("<authenticated %1>").arg(v); };
    h.runApp = [&seen] { seen << QStringLiteral("<run>"); };
    return h;
}

// Cuts each matching line so that it starts at the prefix, which keeps whatever the logger puts
// before it out of the comparison. Lines without the prefix are dropped, and the rest keep their
// order.
QStringList messagesOf(const QStringList& logLines, const QString& prefix)
{
    QStringList found;
    for (const auto& line : logLines) {
        const int at = line.indexOf(prefix);
        if (at >= 0) found << line.mid(at);
    }
    return found;
}
} // namespace

// Qt Test calls each private slot once per row of the slot with the same name plus _data. QFETCH
// finds a value by column name, so the name and type there must match the addColumn call.
class StartupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sequence_data()
    {
        QTest::addColumn<bool>("httpFails");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("httpLine");
        QTest::newRow("all well") << false << true << QStringLiteral("[MAIN] ✅ DioClient initialization completed successfully");
        // Only the DioClient line and the signed-in answer differ between the rows: after a failed
        // client, start-up still goes on through notifications and sign-in to running the app.
        QTest::newRow("http client fails") << true << false << QStringLiteral("[MAIN] ❌ DioClient initialization failed: no engine");
    }
    void sequence()
    {
        QFETCH(bool, httpFails);
        QFETCH(bool, signedIn);
        QFETCH(QString, httpLine);
        TestEnv env;
        QStringList seen;
        // Blocks until start-up ends, which keeps the temporary hooks alive for the whole run.
        await(runStartup(recording(seen, httpFails, signedIn)));
        // The debug line spells the answer as a word, while the hook's mark is formatted by arg(),
        // in the recorder and in the expected list alike.
        const QString auth = signedIn ? QStringLiteral("true") : QStringLiteral("false");
        QCOMPARE(seen, (QStringList{
                           QStringLiteral("[MAIN] ✅ UI binding initialized"),
                           QStringLiteral("<version>"),
                           QStringLiteral("<update check>"),
                           QStringLiteral("[MAIN] ⏭️ Firebase skipped (not supported on this platform)"),
                           QStringLiteral("[MAIN] About to initialize DioClient..."),
                           QStringLiteral("<http>"),
                           httpLine,
                           QStringLiteral("[MAIN] About to initialize NotificationService (critical only)..."),
                           QStringLiteral("[MAIN] ✅ NotificationService critical initialization complete"),
                           QStringLiteral("[MAIN] About to initialize AuthService..."),
                           QStringLiteral("<authenticated %1>").arg(signedIn),
                           QStringLiteral("[MAIN] ✅ AuthService initialized, authenticated: ") + auth,
                           QStringLiteral("[MAIN] AppModules and FileLogger will initialize after first frame"),
                           QStringLiteral("[MAIN] 🎉 Running app..."),
                           QStringLiteral("<run>"),
                           QStringLiteral("[MAIN] 🎉 App is now running!"),
                       }));
        // The three groups are gathered by prefix and then joined, so this checks the order within
        // a group but not between groups.
        const QStringList logged = messagesOf(env.logLines(), QStringLiteral("[COLD_START]"))
            + messagesOf(env.logLines(), QStringLiteral("[MAIN] Firebase")) + messagesOf(env.logLines(), QStringLiteral("[APP_START]"));
        QCOMPARE(logged, (QStringList{QStringLiteral("[COLD_START] Keychain probe: access=false refresh=false expiry=null"),
                                      QStringLiteral("[MAIN] Firebase skipped (not supported on this platform)"),
                                      QStringLiteral("[APP_START] Application started - logging system initialized")}));
    }

    void coldStartProbe_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("line");
        QTest::newRow("empty") << false << QStringLiteral("[COLD_START] Keychain probe: access=false refresh=false expiry=null");
        QTest::newRow("stored") << true << QStringLiteral("[COLD_START] Keychain probe: access=true refresh=true expiry=2026-12-15T06:00:00Z");
    }
    void coldStartProbe()
    {
        QFETCH(bool, stored);
        QFETCH(QString, line);
        TestEnv env;
        if (stored) {
            await(env.credentials().write(QStringLiteral("access_token"), QStringLiteral("a")));
            await(env.credentials().write(QStringLiteral("refresh_token"), QStringLiteral("r")));
            await(env.credentials().write(QStringLiteral("token_expires_at"), QStringLiteral("2026-12-15T06:00:00Z")));
        }
        // The probe reports only whether each token is present, but the expiry as it was stored.
        // With nothing stored the expiry reads null.
        await(coldStartKeychainProbe());
        QCOMPARE(messagesOf(env.logLines(), QStringLiteral("[COLD_START]")), QStringList{line});
        // No token value ever reaches the log.
        QVERIFY(env.logLines().filter(QStringLiteral("access=a")).isEmpty());
    }

    void errorHookExcerpt_data()
    {
        QTest::addColumn<QString>("stack");
        QTest::addColumn<QString>("excerpt");
        QStringList lines;
        // Makes "#1" to "#15". The cut keeps the first twelve, so "#12" is the last line shown and
        // "#13" to "#15" go. Exactly twelve lines pass unchanged.
        for (int i = 1; i <= 15; ++i) lines << QStringLiteral("#%1").arg(i);
        QTest::newRow("no stack") << QString() << QStringLiteral("<no stack>");
        QTest::newRow("15 lines cut to 12") << lines.join('\n') << lines.mid(0, 12).join('\n');
        QTest::newRow("12 kept") << lines.mid(0, 12).join('\n') << lines.mid(0, 12).join('\n');
    }
    void errorHookExcerpt()
    {
        QFETCH(QString, stack);
        QFETCH(QString, excerpt);
        const auto debug = frameworkErrorDebugLines(QStringLiteral("boom"), QStringLiteral("qml"), QStringLiteral("Main.qml:3"), stack);
        // The stack is a single entry even when it spans several lines, so the count stays at four
        // for each row.
        QCOMPARE(debug.size(), 4);
        QCOMPARE(debug.last(), QStringLiteral("[FRAMEWORK_ERROR] stack:\n") + excerpt);
        QCOMPARE(frameworkErrorLogEntry(QStringLiteral("boom"), QStringLiteral("qml"), QStringLiteral("Main.qml:3"), stack),
                 QStringLiteral("[FRAMEWORK_ERROR] boom | library=qml | context=Main.qml:3\n") + excerpt);
    }

    // The values start-up and the pages read from the two configuration holders.
    void environmentNames_data()
    {
        QTest::addColumn<int>("environment");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("development");
        QTest::newRow("local") << int(EnvConfig::Environment::local) << "LOCAL" << true << false;
        QTest::newRow("development") << int(EnvConfig::Environment::development) << "DEV" << false << true;
        // Production answers false to both questions; it is recognised here by its name alone.
        QTest::newRow("production") << int(EnvConfig::Environment::production) << "PROD" << false << false;
    }
    void environmentNames()
    {
        QFETCH(int, environment);
        QFETCH(QString, name);
        QFETCH(bool, local);
        QFETCH(bool, development);
        // The override is static state, so it is cleared at the end for the tests that follow.
        EnvConfig::setEnvironmentForTests(EnvConfig::Environment(environment));
        QCOMPARE(EnvConfig::environmentName(), name);
        QCOMPARE(EnvConfig::isLocal(), local);
        QCOMPARE(EnvConfig::isDevelopment(), development);
        EnvConfig::clearTestOverrides();
    }

    void brandFixedOnce_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("appName");
        QTest::newRow("shipped, upper case") << "OSTREL" << "ostrel" << "Ostrel Trevik";
        QTest::newRow("code name") << "morvane" << "morvane" << "Morvane";
        // An unknown brand keeps its own code, and with it the scheme "acme-auth", but takes the
        // app name of the default, "Morvane". Upper case is folded: "OSTREL" gives "ostrel".
        QTest::newRow("any other") << "acme" << "acme" << "Morvane";
    }
    void brandFixedOnce()
    {
        QFETCH(QString, brand);
        QFETCH(QString, code);
        QFETCH(QString, appName);
        // The brand is shared by the whole process, so the one in force is remembered here and set
        // again at the end.
        const QString before = BrandConfig::brandCode();
        BrandConfig::resetForTests();
        // Must come before the call it covers. Qt Test also fails the test if the announced
        // message never arrives, so this checks the text as well as silencing it.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("[BrandConfig] Initialized with brand: ") + code));
        BrandConfig::initialize(brand);
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("[BrandConfig] Already initialized with brand: ") + code));
        // The second call must change nothing: its message names the first brand's code, and the
        // values compared below still belong to that brand.
        BrandConfig::initialize(QStringLiteral("other"));
        QCOMPARE(BrandConfig::brandCode(), code);
        QCOMPARE(BrandConfig::appName(), appName);
        QCOMPARE(BrandConfig::callbackUrlScheme(), code + QStringLiteral("-auth"));
        // Without this reset the next initialize would be turned away like the second call above,
        // and the test's brand would stay.
        BrandConfig::resetForTests();
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("[BrandConfig] Initialized with brand: ") + before));
        BrandConfig::initialize(before);
    }
};

MORVANE_TEST(StartupTest)
#include "startup_test.moc"
