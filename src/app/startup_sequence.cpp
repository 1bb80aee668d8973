/*
 * Runs the application's start-up in two stages and carries Qt's own messages into the file log.
 * runStartup awaits its hooks one after another up to runApp; runDeferredStartup does the same
 * with three later steps, each wrapped so that an exception becomes a debug line. The
 * application() factories fill these tables of hooks with calls on a root's services. The rest is
 * a message handler for the whole process: globals keep the earlier handler and the log, and a
 * per-thread flag keeps a report from being reported itself.
 */
#include "app/startup_sequence.h"

#include "config/env_config.h"
#include "app/app_services.h"
#include "app/app_version.h"
#include "app/auth_state.h"
#include "app/connectivity_service.h"
#include "app/console_log_service.h"
#include "services/notification_service.h"
#include "services/update_service.h"
#include "storage/credential_store.h"
#include "storage/file_logger.h"
#include "utils/async.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

#include <chrono>

Q_LOGGING_CATEGORY(lcStartup, "morvane.startup", QtInfoMsg)

void markStartup(const char* step)
{
    // Leaves before the clock is read while the category's debug level is off, which its QtInfoMsg
    // threshold makes the default.
    if (!lcStartup().isDebugEnabled()) return;
    const qint64 monotonicMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count();
    qCDebug(lcStartup).noquote() << QStringLiteral("[Startup] %1 (monotonic %2 ms)").arg(QLatin1String(step)).arg(monotonicMs);
}

void StartupMilestones::reach(const QString& what)
{
    if (m_reached.contains(what)) return;
    // Recorded before the signal goes out: a listener that calls reach again with the same name
    // finds it in the list and returns.
    m_reached.append(what);
    Q_EMIT firstReached(what);
}

namespace {
const QString kErrorTag = QStringLiteral("[FRAMEWORK_ERROR] ");

} // namespace

QCoro::Task<void> coldStartKeychainProbe(CredentialStore& store, std::shared_ptr<FileLogger> log)
{
    try {
        const auto access = co_await store.read(QStringLiteral("access_token"));
        const auto refresh = co_await store.read(QStringLiteral("refresh_token"));
        const auto expiry = co_await store.read(QStringLiteral("token_expires_at"));
        // Only the presence of the two tokens is written, not their text; the expiry is written as
        // stored. With an access token and nothing else the line ends in "access=true
        // refresh=false expiry=null".
        const auto flag = [](const std::optional<QString>& v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
        log->log(QStringLiteral("[COLD_START] Keychain probe: access=") + flag(access) + QStringLiteral(" refresh=")
                 + flag(refresh) + QStringLiteral(" expiry=") + expiry.value_or(QStringLiteral("null")));
    } catch (...) {
        log->log(QStringLiteral("[COLD_START] Keychain probe FAILED: ") + describeException(std::current_exception()));
    }
}

// hooks and log are taken by value, so they live in the coroutine's frame while it is suspended;
// credentials is a reference and must outlive the task. Only startConsoleCapture and prepareHome
// are tested for being empty: another empty hook throws std::bad_function_call when it is called.
QCoro::Task<void> runStartup(CredentialStore& credentials, std::shared_ptr<FileLogger> log, StartupHooks hooks)
{
    const auto& debug = hooks.debug;
    EnvConfig::init();

    // The window comes first, so that a slow network never keeps it from showing.
    std::exception_ptr windowFailure;
    try {
        co_await hooks.prepareWindow();
    } catch (...) {
        windowFailure = std::current_exception();
    }
    if (windowFailure) {
        const QString reason = describeException(windowFailure);
        debug(QStringLiteral("[MAIN] ⚠️ Window manager initialization failed: ") + reason);
        log->log(QStringLiteral("[MAIN] Window manager initialization failed: ") + reason);
    }
    hooks.armReshow();
    if (hooks.startConsoleCapture) hooks.startConsoleCapture();

    debug(QStringLiteral("[MAIN] ✅ UI binding initialized"));
    hooks.installErrorHook();
    // This step has no try around it, and neither have initNotificationsCritical and initAuth
    // below: an exception from one of them leaves runStartup, and the steps after it, runApp
    // included, do not run.
    co_await hooks.initVersion();
    hooks.startUpdateChecks();
    co_await coldStartKeychainProbe(credentials, log);
    debug(QStringLiteral("[MAIN] ⏭️ Firebase skipped (not supported on this platform)"));
    log->log(QStringLiteral("[MAIN] Firebase skipped (not supported on this platform)"));

    debug(QStringLiteral("[MAIN] About to initialize DioClient..."));
    std::exception_ptr httpFailure;
    try {
        co_await hooks.initHttpClient();
    } catch (...) {
        httpFailure = std::current_exception();
    }
    if (httpFailure) debug(QStringLiteral("[MAIN] ❌ DioClient initialization failed: ") + describeException(httpFailure));
    else debug(QStringLiteral("[MAIN] ✅ DioClient initialization completed successfully"));

    debug(QStringLiteral("[MAIN] About to initialize NotificationService (critical only)..."));
    co_await hooks.initNotificationsCritical();
    debug(QStringLiteral("[MAIN] ✅ NotificationService critical initialization complete"));

    debug(QStringLiteral("[MAIN] About to initialize AuthService..."));
    markStartup("session restore");
    const bool signedIn = co_await hooks.initAuth();
    markStartup("session restored");
    // The session is restored: later reads see what other processes may have changed.
    credentials.endReadAhead();
    // Told before the home data is prepared and before runApp, so both run with the sign-in state
    // already set.
    hooks.setAuthenticated(signedIn);
    debug(QStringLiteral("[MAIN] ✅ AuthService initialized, authenticated: ") + (signedIn ? QStringLiteral("true") : QStringLiteral("false")));
    if (signedIn && hooks.prepareHome) {
        markStartup("home data");
        std::exception_ptr homeFailure;
        try {
            co_await hooks.prepareHome();
        } catch (...) {
            homeFailure = std::current_exception();
        }
        if (homeFailure) debug(QStringLiteral("[MAIN] ❌ Home data not prepared: ") + describeException(homeFailure));
        // Marked after a failure as well: the two marks enclose the time spent and do not mean
        // success.
        markStartup("home data ready");
    }

    debug(QStringLiteral("[MAIN] AppModules and FileLogger will initialize after first frame"));
    log->log(QStringLiteral("[APP_START] Application started - logging system initialized"));
    debug(QStringLiteral("[MAIN] 🎉 Running app..."));
    hooks.runApp();
    debug(QStringLiteral("[MAIN] 🎉 App is now running!"));
}

// Leaves startUpdateChecks, initNotificationsCritical, initAuth, setAuthenticated and prepareHome
// empty. runStartup calls the first four without a test, so the caller has to fill them in before
// handing the hooks on.
StartupHooks StartupHooks::application(AppServices& root)
{
    const QPointer<AppServices> services(&root);
    StartupHooks hooks;
    hooks.debug = [](const QString& line) { qDebug().noquote() << line; };
    hooks.initVersion = []() -> QCoro::Task<void> {
        AppVersion::initialize();
        co_return;
    };
    hooks.initHttpClient = []() -> QCoro::Task<void> { co_return; };
    hooks.prepareWindow = []() -> QCoro::Task<void> { co_return; };
    hooks.armReshow = [] {};
    // The QPointer turns null when the root is destroyed, so a call after that does nothing.
    hooks.startConsoleCapture = [services] {
        if (services) services->made<ConsoleLogService>().initialize();
    };
    // The log is fetched now and kept in the lambda, so this hook no longer needs the root when it
    // runs.
    hooks.installErrorHook = [log = root.fileLog()] { installFrameworkMessageHook(log); };
    hooks.runApp = [] {};
    return hooks;
}

namespace {
// Both references point into runDeferredStartup's frame, which stays alive because it awaits this
// task at once. An empty step counts as done: nothing is awaited and the done line is printed.
QCoro::Task<void> runGuardedStep(const DeferredStartupSteps& steps, const std::function<QCoro::Task<void>()>& step,
                                 QString done, QString failed)
{
    std::exception_ptr failure;
    try {
        if (step) co_await step();
    } catch (...) {
        failure = std::current_exception();
    }
    steps.debug(failure ? failed + describeException(failure) : done);
}
} // namespace

QCoro::Task<void> runDeferredStartup(DeferredStartupSteps steps)
{
    steps.debug(QStringLiteral("[MAIN] 🔄 Starting deferred initialization..."));
    co_await runGuardedStep(steps, steps.initNotifications, QStringLiteral("[MAIN] ✅ NotificationService fully initialized (deferred)"),
                            QStringLiteral("[MAIN] ❌ NotificationService full initialization failed: "));
    co_await runGuardedStep(steps, steps.initConnectivity, QStringLiteral("[MAIN] ✅ ConnectivityService initialized (deferred)"),
                            QStringLiteral("[MAIN] ❌ ConnectivityService initialization failed: "));
    co_await runGuardedStep(steps, steps.initModules, QStringLiteral("[MAIN] ✅ AppModules initialized (deferred)"),
                            QStringLiteral("[MAIN] ❌ AppModules initialization failed: "));
    steps.debug(QStringLiteral("[MAIN] ✅ Deferred initialization complete"));
}

DeferredStartupSteps DeferredStartupSteps::application(AppServices& services)
{
    DeferredStartupSteps steps;
    const QPointer<AppServices> root(&services);
    steps.debug = [](const QString& line) { qDebug().noquote() << line; };
    // A coroutine lambda's captures stay in the lambda object, not in the coroutine's frame, so
    // the std::function that holds it must outlive the task. runDeferredStartup sees to that by
    // owning its copy of the steps.
    steps.initNotifications = [root]() -> QCoro::Task<void> {
        if (root) co_await root->notifications().init();
    };
    steps.initConnectivity = [root]() -> QCoro::Task<void> {
        // The root's one watcher.
        if (root) root->connectivity().init();
        co_return;
    };
    steps.initModules = [root]() -> QCoro::Task<void> {
        // A copy: the step may be replaced while it runs.
        const AppServices::StartupStep step = root ? root->modulesStep() : AppServices::StartupStep();
        if (step) co_await step();
    };
    return steps;
}

QString frameworkErrorExcerpt(const QString& stack)
{
    if (stack.isEmpty()) return QStringLiteral("<no stack>");
    return stack.split(QLatin1Char('\n')).mid(0, 12).join(QLatin1Char('\n'));
}

QStringList frameworkErrorDebugLines(const QString& message, const QString& library, const QString& context,
                                     const QString& stack)
{
    return {kErrorTag + message, kErrorTag + QStringLiteral("library=") + library,
            kErrorTag + QStringLiteral("context=") + context,
            kErrorTag + QStringLiteral("stack:\n") + frameworkErrorExcerpt(stack)};
}

QString frameworkErrorLogEntry(const QString& message, const QString& library, const QString& context,
                               const QString& stack)
{
    // One string, so that the head line and the stack stay together in the log: "[FRAMEWORK_ERROR]
    // text | library=qt | context=warning", then the excerpt from the next line on.
    return kErrorTag + message + QStringLiteral(" | library=") + library + QStringLiteral(" | context=") + context
        + QLatin1Char('\n') + frameworkErrorExcerpt(stack);
}

namespace {
// Null also means that the hook is not installed; installing and uninstalling both decide by it.
QtMessageHandler g_previousHandler = nullptr;
// The log the hook writes its reports to: the one it was installed with.
std::shared_ptr<FileLogger> g_hookLog;
// Set while a report is written on this thread: what the report itself prints (its debug
// lines, a warning of the file log) goes straight on instead of being reported again.
thread_local bool t_reporting = false;

// outer gets its value before the constructor's body sets the flag. A scope inside another
// therefore puts back true, and the flag drops only when the outermost one ends.
struct ReportingScope {
    bool outer = t_reporting;
    ReportingScope() { t_reporting = true; }
    ~ReportingScope() { t_reporting = outer; }
};

QString typeName(QtMsgType type)
{
    switch (type) {
    case QtWarningMsg: return QStringLiteral("warning");
    case QtCriticalMsg: return QStringLiteral("critical");
    case QtFatalMsg: return QStringLiteral("fatal");
    case QtInfoMsg: return QStringLiteral("info");
    case QtDebugMsg: break;
    }
    return QStringLiteral("debug");
}

// "warning", then where the message came from when the build recorded it.
QString describeContext(QtMsgType type, const QMessageLogContext& context)
{
    QString text = typeName(type);
    // Qt leaves file and function null in release builds unless told otherwise; the text is then
    // the bare type. With both present it reads like "warning at view.cpp:40 in void draw()".
    if (context.file && *context.file)
        text += QStringLiteral(" at ") + QString::fromUtf8(context.file) + QLatin1Char(':') + QString::number(context.line);
    if (context.function && *context.function) text += QStringLiteral(" in ") + QString::fromUtf8(context.function);
    return text;
}

// Prints before it writes to the log, so the lines are out even if the log throws. A null log
// leaves just the printed lines.
void writeReport(const FileLogger* log, const QString& message, const QString& library, const QString& context,
                 const QString& stack, const std::function<void(const QString&)>& print)
{
    for (const QString& line : frameworkErrorDebugLines(message, library, context, stack)) print(line);
    if (log) log->log(frameworkErrorLogEntry(message, library, context, stack));
}

void printDebug(const QString& line) { qDebug().noquote() << line; }

// Inside the message handler Qt prints any further message straight to the console, past
// every handler: the report's own lines go to the earlier handler directly.
void printToEarlierHandler(const QString& line)
{
    if (!g_previousHandler) return;
    const QMessageLogContext context(nullptr, 0, nullptr, "default");
    g_previousHandler(QtDebugMsg, context, line);
}
} // namespace

void reportFrameworkError(const FileLogger& log, const QString& message, const QString& library, const QString& context,
                          const QString& stack)
{
    // Must stand before the warning: that one has no "morvane." category, so without the flag the
    // installed hook would report it a second time.
    const ReportingScope scope;
    try {
        qWarning().noquote() << context + QStringLiteral(": ") + message;
        writeReport(&log, message, library, context, stack, &printDebug);
    } catch (...) {
        // A report that cannot be written is lost; the error itself never stops the process.
    }
}

void handleFrameworkMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const auto passOn = [&] {
        if (g_previousHandler) g_previousHandler(type, context, message);
    };
    // The client's own areas log through their "morvane.*" categories already.
    const bool own = context.category && qstrncmp(context.category, "morvane.", 8) == 0;
    // The prefix test covers eight characters, the dot included: "morvane.startup" is the client's
    // own, "morvane" alone is not.
    if (t_reporting || own || type == QtDebugMsg || type == QtInfoMsg) {
        passOn();
        return;
    }
    const ReportingScope scope;
    // A message printed without a category of its own arrives as "default"; "qt" stands in only
    // for a null or empty name.
    const QString library = context.category && *context.category ? QString::fromUtf8(context.category) : QStringLiteral("qt");
    const QString where = describeContext(type, context);
    const FileLogger* log = g_hookLog.get();
    try {
        // A fatal message ends the process once the handlers are done: report it first.
        if (type == QtFatalMsg) writeReport(log, message, library, where, {}, &printToEarlierHandler);
        passOn();
        // Any other message is passed on first, so its own line precedes its report. No stack is
        // handed over here, so the excerpt reads "<no stack>".
        if (type != QtFatalMsg) writeReport(log, message, library, where, {}, &printToEarlierHandler);
    } catch (...) {
        // Reporting never throws into the code that printed the message.
    }
}

void installFrameworkMessageHook(std::shared_ptr<FileLogger> log)
{
    g_hookLog = std::move(log);
    // A second qInstallMessageHandler call would return handleFrameworkMessage itself as the
    // earlier handler, and passing a message on would then call itself without end.
    if (g_previousHandler) return;
    g_previousHandler = qInstallMessageHandler(&handleFrameworkMessage);
}

void uninstallFrameworkMessageHookForTests()
{
    if (!g_previousHandler) return;
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
    g_hookLog.reset();
}
