/*
 * Runs the start-up sequence on fake hooks and compares the complete order of its calls and debug
 * lines, then checks its parts alone: the stored-token probe, the error text, the message hook,
 * and the environment and brand values. Hooks and debug lines write to one list, which makes their
 * relative order visible. The message tests change Qt's process-wide handler and share the list
 * behind handled(), so they clear the list, install the recorder, put the hook on top and undo
 * both before checking anything.
 */
#include "support/test_main.h"
#include "support/test_env.h"

#include "config/env_config.h"
#include "app/startup_sequence.h"

#include <QTest>

#include <stdexcept>

namespace {
// Hooks that record the order of the outside calls among the debug lines.
StartupHooks recording(QStringList& seen, bool windowFails, bool httpFails, bool signedIn, bool homeFails = false)
{
    // The hooks hold seen by reference, so the caller's list must outlive them. The captures of a
    // coroutine lambda live in the lambda object, not in the coroutine frame, so this struct must
    // also stay alive until every task it started has finished.
    StartupHooks h;
    h.debug = [&seen](const QString& line) { seen << line; };
    h.prepareWindow = [&seen, windowFails]() -> QCoro::Task<void> {
        seen << QStringLiteral("<window>");
        // Thrown inside a coroutine, so the exception is kept in the task and appears where the
        // task is awaited. The marker above is recorded first, which shows that the step was
        // tried.
        if (windowFails) throw std::runtime_error("no display");
        // The co_return is what makes the lambda a coroutine; without it there would be no task to
        // return.
        co_return;
    };
    h.armReshow = [&seen] { seen << QStringLiteral("<re-show armed>"); };
    h.installErrorHook = [&seen] { seen << QStringLiteral("<error hook>"); };
    h.initVersion = [&seen]() -> QCoro::Task<void> {
        seen << QStringLiteral("<version>");
        co_return;
    };
    h.startUpdateChecks = [&seen] { seen << QStringLiteral("<update check>"); };
    h.initHttpClient = [&seen, httpFails]() -> QCoro::Task<void> {
        seen << QStringLiteral("<http>");
        if (httpFails) throw std::runtime_error("no engine");
        co_return;
    };
    // Leaves no marker of its own. Its place in the order shows only through the two
    // NotificationService debug lines around it.
    h.initNotificationsCritical = []() -> QCoro::Task<void> { co_return; };
    h.initAuth = [&seen, signedIn]() -> QCoro::Task<bool> {
        seen << QStringLiteral("<auth>");
        co_return signedIn;
    };
    // The expected list formats the flag with the same arg call, so the two texts agree whatever
    // form a bool takes there.
    h.setAuthenticated = [&seen](bool v) { seen << QStringLiteral("<authenticated %1>").arg(v); };
    h.prepareHome = [&seen, homeFails]() -> QCoro::Task<void> {
        seen << QStringLiteral("<home data>");
        // Reached only in a signed-in row, since the sequence does not call this hook without a
        // session.
        if (homeFails) throw std::runtime_error("cache unreadable");
        co_return;
    };
    h.runApp = [&seen] { seen << QStringLiteral("<run>"); };
    return h;
}

// What reached the handler installed before the error hook.
struct Handled {
    QtMsgType type;
    QString text;
};
// A Qt message handler is a plain function and cannot capture anything, so the list it fills has
// to be reachable globally. It lives for the whole process, and each test that uses it clears it
// first.
QList<Handled>& handled()
{
    static QList<Handled> list;
    return list;
}
void recordingHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Appends in order of arrival; frameworkMessages relies on the positions to tell which message
    // came first.
    handled().append({type, message});
}
QStringList handledTexts(QtMsgType type)
{
    QStringList out;
    for (const Handled& h : handled())
        if (h.type == type) out << h.text;
    return out;
}

// Returns the lines that contain the prefix, cut to start at it, so timestamps or other leading
// text do not matter to the comparison. A line without the prefix, such as a continuation line, is
// left out.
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

class StartupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The window comes before the version, the credential probe, the HTTP client and the
    // session restore; a failing window or HTTP client is logged and start-up goes on. A
    // restored session's home data comes after the session and before the root component; a
    // failure there is logged and start-up goes on too.
    void sequence_data()
    {
        QTest::addColumn<bool>("windowFails");
        QTest::addColumn<bool>("httpFails");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("homeFails");
        QTest::addColumn<QString>("httpLine");
        const QString ok = QStringLiteral("[MAIN] ✅ DioClient initialization completed successfully");
        QTest::newRow("all well") << false << false << true << false << ok;
        // Also the only row without a session, so it covers the path that skips the home data as
        // well as the failed client.
        QTest::newRow("http client fails") << false << true << false << false << QStringLiteral("[MAIN] ❌ DioClient initialization failed: no engine");
        QTest::newRow("window fails") << true << false << true << false << ok;
        QTest::newRow("home data fails") << false << false << true << true << ok;
    }
    void sequence()
    {
        QFETCH(bool, windowFails);
        QFETCH(bool, httpFails);
        QFETCH(bool, signedIn);
        QFETCH(bool, homeFails);
        QFETCH(QString, httpLine);
        TestEnv env;
        QStringList seen;
        // The hooks are a temporary that lives to the end of this statement, and await blocks
        // until the sequence is done, so no coroutine outlives its captures.
        await(runStartup(env.credentials(), env.services().fileLog(), recording(seen, windowFails, httpFails, signedIn, homeFails)));
        const QString auth = signedIn ? QStringLiteral("true") : QStringLiteral("false");
        QStringList expected{QStringLiteral("<window>")};
        // The failure adds one line directly after the window step and removes none: everything
        // from the re-show on is expected as in the good case.
        if (windowFails) expected << QStringLiteral("[MAIN] ⚠️ Window manager initialization failed: no display");
        expected << QStringList{
            QStringLiteral("<re-show armed>"),
            QStringLiteral("[MAIN] ✅ UI binding initialized"),
            QStringLiteral("<error hook>"),
            QStringLiteral("<version>"),
            QStringLiteral("<update check>"),
            QStringLiteral("[MAIN] ⏭️ Firebase skipped (not supported on this platform)"),
            QStringLiteral("[MAIN] About to initialize DioClient..."),
            QStringLiteral("<http>"),
            httpLine,
            QStringLiteral("[MAIN] About to initialize NotificationService (critical only)..."),
            QStringLiteral("[MAIN] ✅ NotificationService critical initialization complete"),
            QStringLiteral("[MAIN] About to initialize AuthService..."),
            QStringLiteral("<auth>"),
            QStringLiteral("<authenticated %1>").arg(signedIn),
            QStringLiteral("[MAIN] ✅ AuthService initialized, authenticated: ") + auth,
        };
        // The home data step sits between the session result and the announcement of the running
        // app. Its failure line is expected straight after it, and the run step still follows.
        if (signedIn) expected << QStringLiteral("<home data>");
        if (homeFails) expected << QStringLiteral("[MAIN] ❌ Home data not prepared: cache unreadable");
        expected << QStringList{
            QStringLiteral("[MAIN] AppModules and FileLogger will initialize after first frame"),
            QStringLiteral("[MAIN] 🎉 Running app..."),
            QStringLiteral("<run>"),
            QStringLiteral("[MAIN] 🎉 App is now running!"),
        };
        // Compares whole lists, so an extra, missing or moved call fails the test. Adding a step
        // or a debug line to the sequence means adding it here too.
        QCOMPARE(seen, expected);
        // The file log is collected prefix by prefix, so the result is grouped by tag. The
        // comparison fixes the texts and their number, but not the order in which different tags
        // were logged.
        QStringList logged = messagesOf(env.logLines(), QStringLiteral("[MAIN] Window"));
        logged += messagesOf(env.logLines(), QStringLiteral("[COLD_START]")) + messagesOf(env.logLines(), QStringLiteral("[MAIN] Firebase"))
            + messagesOf(env.logLines(), QStringLiteral("[APP_START]"));
        QStringList expectedLog;
        if (windowFails) expectedLog << QStringLiteral("[MAIN] Window manager initialization failed: no display");
        // This test stores no credentials, so the probe must find nothing in all rows, including
        // the signed-in ones, where the session comes from the fake hook.
        expectedLog << QStringLiteral("[COLD_START] Keychain probe: access=false refresh=false expiry=null")
                    << QStringLiteral("[MAIN] Firebase skipped (not supported on this platform)")
                    << QStringLiteral("[APP_START] Application started - logging system initialized");
        QCOMPARE(logged, expectedLog);
    }

    void coldStartProbe_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("line");
        QTest::newRow("empty") << false << QStringLiteral("[COLD_START] Keychain probe: access=false refresh=false expiry=null");
        // The expiry is logged as it was stored, while the two tokens are reduced to true or
        // false.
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
        // Called directly, without the rest of the sequence, so the single expected line can come
        // only from the probe.
        await(coldStartKeychainProbe(env.credentials(), env.services().fileLog()));
        QCOMPARE(messagesOf(env.logLines(), QStringLiteral("[COLD_START]")), QStringList{line});
        // No token value ever reaches the log.
        QVERIFY(env.logLines().filter(QStringLiteral("access=a")).isEmpty());
    }

    void errorHookExcerpt_data()
    {
        QTest::addColumn<QString>("stack");
        QTest::addColumn<QString>("excerpt");
        QStringList lines;
        // Builds the frames #1 to #15. Cutting to 12 keeps #1 to #12 and drops the last three; the
        // row with exactly 12 checks that the limit itself is not cut.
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
        // The excerpt is one entry with line breaks inside it, so there are four entries whether
        // the stack is empty or has fifteen lines.
        QCOMPARE(debug.size(), 4);
        QCOMPARE(debug.last(), QStringLiteral("[FRAMEWORK_ERROR] stack:\n") + excerpt);
        // The log entry carries the same three facts in one header line and then the same excerpt,
        // so both outputs must use one cutting rule.
        QCOMPARE(frameworkErrorLogEntry(QStringLiteral("boom"), QStringLiteral("qml"), QStringLiteral("Main.qml:3"), stack),
                 QStringLiteral("[FRAMEWORK_ERROR] boom | library=qml | context=Main.qml:3\n") + excerpt);
    }

    // The framework's own warnings, criticals and fatals get the four debug lines and the
    // file-log entry, chained after (a fatal: before) the handler installed earlier; debug and
    // info only go on.
    void frameworkMessages_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QByteArray>("category");
        QTest::addColumn<bool>("reported");
        // A category in Qt's own naming style, which the hook must take for the framework's.
        const QByteArray qt = "qt.test.widget";
        QTest::newRow("warning") << int(QtWarningMsg) << "warning" << qt << true;
        QTest::newRow("critical") << int(QtCriticalMsg) << "critical" << qt << true;
        QTest::newRow("fatal") << int(QtFatalMsg) << "fatal" << qt << true;
        QTest::newRow("debug") << int(QtDebugMsg) << "debug" << qt << false;
        QTest::newRow("info") << int(QtInfoMsg) << "info" << qt << false;
        // Messages without a category of their own count as framework messages. The next row has
        // the same severity but the client's category, so the category alone decides there.
        QTest::newRow("default category") << int(QtWarningMsg) << "warning" << QByteArray("default") << true;
        QTest::newRow("the client's own area") << int(QtWarningMsg) << "warning" << QByteArray("morvane.auth") << false;
    }
    void frameworkMessages()
    {
        QFETCH(int, type);
        QFETCH(QString, typeName);
        QFETCH(QByteArray, category);
        QFETCH(bool, reported);
        TestEnv env;
        handled().clear();
        // Order matters: the recorder must be in place before the hook, because the hook passes
        // messages on to the handler it finds at installation. The previous handler is kept so
        // that it can be put back.
        const QtMessageHandler outer = qInstallMessageHandler(&recordingHandler);
        installFrameworkMessageHook(env.services().fileLog());
        installFrameworkMessageHook(env.services().fileLog()); // installed once: the chain stays one deep
        const auto msgType = QtMsgType(type);
        // Built by hand so that file, line, function and category are known. For a warning the
        // expected context becomes: warning at src/widget.cpp:12 in void draw().
        const QMessageLogger logger("src/widget.cpp", 12, "void draw()", category.constData());
        switch (msgType) {
        case QtWarningMsg: logger.warning("it broke"); break;
        case QtCriticalMsg: logger.critical("it broke"); break;
        case QtDebugMsg: logger.debug("it broke"); break;
        case QtInfoMsg: logger.info("it broke"); break;
        case QtFatalMsg: {
            // Qt ends the process after a real fatal: feed the hook directly.
            const QMessageLogContext context("src/widget.cpp", 12, "void draw()", category.constData());
            handleFrameworkMessage(QtFatalMsg, context, QStringLiteral("it broke"));
            break;
        }
        }
        // Undone in reverse order and before the first check. A failing check leaves the function
        // at once, and later tests would then run with the recorder still installed.
        uninstallFrameworkMessageHookForTests();
        qInstallMessageHandler(outer);

        // The original must pass through exactly once, reported or not. The count compares whole
        // strings, so the report's own lines, which only contain this text, do not add to it.
        QCOMPARE(handledTexts(msgType).count(QStringLiteral("it broke")), 1);
        const QString context = typeName + QStringLiteral(" at src/widget.cpp:12 in void draw()");
        // The report's lines travel through the same handler as debug messages, a severity that is
        // itself not reported, so they cause no further reports.
        const QStringList lines = handledTexts(QtDebugMsg).filter(QStringLiteral("[FRAMEWORK_ERROR]"));
        const QStringList logged = messagesOf(env.logLines(), QStringLiteral("[FRAMEWORK_ERROR]"));
        if (!reported) {
            QVERIFY(lines.isEmpty());
            QVERIFY(logged.isEmpty());
            return;
        }
        const QString library = QString::fromLatin1(category);
        QCOMPARE(lines, frameworkErrorDebugLines(QStringLiteral("it broke"), library, context, {}));
        // Only the header line of the entry is compared; a stack line after it has no prefix and
        // is dropped by messagesOf.
        QCOMPARE(logged, QStringList{QStringLiteral("[FRAMEWORK_ERROR] it broke | library=") + library + QStringLiteral(" | context=") + context});
        // A fatal is written down before the handler that may end the process sees it.
        int original = -1, firstLine = -1;
        for (int i = 0; i < handled().size(); ++i) {
            if (handled()[i].type == msgType && handled()[i].text == QLatin1String("it broke")) original = i;
            if (firstLine < 0 && handled()[i].text.startsWith(QLatin1String("[FRAMEWORK_ERROR]"))) firstLine = i;
        }
        // For a warning the original is at 0 and the report starts at 1, so 1 < 0 is false. For a
        // fatal the four lines take 0 to 3 and the original is at 4, so 0 < 4 is true.
        QCOMPARE(firstLine < original, msgType == QtFatalMsg);
    }

    // A QML engine error is printed on the console once and reported once, also while the
    // hook that would report the console's warning is installed.
    void qmlErrorReportedOnce()
    {
        TestEnv env;
        handled().clear();
        const QtMessageHandler outer = qInstallMessageHandler(&recordingHandler);
        // The hook is active on purpose: the console warning printed by the next call passes
        // through it and must not be reported a second time.
        installFrameworkMessageHook(env.services().fileLog());
        reportFrameworkError(*env.services().fileLog(), QStringLiteral("Type Foo unavailable"), QStringLiteral("qml"), QStringLiteral("qrc:/Main.qml:3"), {});
        uninstallFrameworkMessageHookForTests();
        qInstallMessageHandler(outer);
        // The console text is the context, a colon and the message. Comparing the full list also
        // rules out a second warning.
        QCOMPARE(handledTexts(QtWarningMsg), QStringList{QStringLiteral("qrc:/Main.qml:3: Type Foo unavailable")});
        // Four lines are one report; eight would mean that the hook had reported the console
        // warning as well.
        QCOMPARE(handledTexts(QtDebugMsg).filter(QStringLiteral("[FRAMEWORK_ERROR]")).size(), 4);
        QCOMPARE(messagesOf(env.logLines(), QStringLiteral("[FRAMEWORK_ERROR]")),
                 QStringList{QStringLiteral("[FRAMEWORK_ERROR] Type Foo unavailable | library=qml | context=qrc:/Main.qml:3")});
    }

    // The values start-up and the pages read from the two configuration holders.
    void environmentNames_data()
    {
        QTest::addColumn<int>("environment");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("development");
        // The enum travels through the table as an int and is cast back in the test. The two flags
        // are never both true, and production has neither, so code must not take "not local" to
        // mean development.
        QTest::newRow("local") << int(EnvConfig::Environment::local) << "LOCAL" << true << false;
        QTest::newRow("development") << int(EnvConfig::Environment::development) << "DEV" << false << true;
        QTest::newRow("production") << int(EnvConfig::Environment::production) << "PROD" << false << false;
    }
    void environmentNames()
    {
        QFETCH(int, environment);
        QFETCH(QString, name);
        QFETCH(bool, local);
        QFETCH(bool, development);
        const auto e = EnvConfig::Environment(environment);
        QCOMPARE(EnvConfig::nameOf(e), name);
        QCOMPARE(EnvConfig::isLocal(e), local);
        QCOMPARE(EnvConfig::isDevelopment(e), development);
    }

    void brandFixedOnce_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("appName");
        // The code is the brand in lower case, and the app name is looked up from that code, not
        // from the raw input.
        QTest::newRow("shipped, upper case") << "OSTREL" << "ostrel" << "Ostrel Trevik";
        QTest::newRow("code name") << "morvane" << "morvane" << "Morvane";
        // An unknown brand keeps its own code but gets the default app name. For acme the code is
        // acme and the callback scheme acme-auth.
        QTest::newRow("any other") << "acme" << "acme" << "Morvane";
    }
    void brandFixedOnce()
    {
        QFETCH(QString, brand);
        QFETCH(QString, code);
        QFETCH(QString, appName);
        // These three are pure functions of their argument, so they can be tested for several
        // brands although the process itself can have only one.
        QCOMPARE(BrandConfig::codeOf(brand), code);
        QCOMPARE(BrandConfig::appNameOf(code), appName);
        QCOMPARE(BrandConfig::callbackUrlSchemeOf(code), code + QStringLiteral("-auth"));
        // The process's brand, fixed by its first start-up step (the build's brand, in upper
        // case as the entry may give it), stays through any later one.
        const QString fixed = BrandConfig::brandCode();
        // The brand belongs to the process and this test runs once per row, so at most the first
        // row gets in here. The rows after it find the brand already fixed.
        if (!BrandConfig::isInitialized()) {
            // ignoreMessage has to come before the call that prints the line. It is a check too:
            // Qt Test fails the test if the message never arrives.
            QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("[BrandConfig] Initialized with brand: ") + fixed));
            BrandConfig::initialize(fixed.toUpper());
        }
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("[BrandConfig] Already initialized with brand: ") + fixed));
        // A second initialize must change nothing and only print the line announced above, which
        // names the brand already in force and not the one passed in.
        BrandConfig::initialize(QStringLiteral("other"));
        QCOMPARE(BrandConfig::brandCode(), fixed);
        // The name and the scheme must follow the fixed code too, so a rejected brand cannot leave
        // the three values disagreeing.
        QCOMPARE(BrandConfig::appName(), BrandConfig::appNameOf(fixed));
        QCOMPARE(BrandConfig::callbackUrlScheme(), fixed + QStringLiteral("-auth"));
    }
};

MORVANE_TEST(StartupTest)
#include "startup_test.moc"
