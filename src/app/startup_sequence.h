#pragma once

#include <QCoroTask>
#include <QLoggingCategory>
#include <QObject>
#include <QtGlobal>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class AppServices;
class CredentialStore;
class FileLogger;

// "morvane.startup": where the start-up's time goes, one line per step with the monotonic
// clock's reading (the one a benchmark that started the process compares with its own). Off
// by default: "QT_LOGGING_RULES=morvane.startup.debug=true" turns it on.
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
// Logs that the start-up reached the step, under lcStartup.
void markStartup(const char* step);

// What the user waits for at start-up, by name, as it first reaches the screen: a part that puts
// such a thing on screen for the first time says so here, and the entry logs the frame that
// shows it (the benchmark of the start-up counts that frame). Each name is told once per root.
class StartupMilestones : public QObject {
    Q_OBJECT
public:
    void reach(const QString& what);
    bool reached(const QString& what) const { return m_reached.contains(what); }

Q_SIGNALS:
    void firstReached(const QString& what);

private:
    QStringList m_reached;
};

// The dashboard's first cards (from the widget cache or the stream) are on screen.
inline constexpr const char* kDashboardCardsMilestone = "the dashboard's cards";

// The start-up steps that run before the root component, in their fixed order. Each outside
// call is a hook, so that tests can make any of them fail; a guarded step that fails is logged
// and skipped, never fatal.
struct StartupHooks {
    std::function<void(const QString&)> debug;          // the debug print
    // The window: made and shown (and focused) before anything talks to the network. It
    // throws when the window cannot be made; start-up goes on without it.
    std::function<QCoro::Task<void>()> prepareWindow;
    std::function<void()> armReshow;                    // the re-show check a little later
    // The developer console's capture of printed lines: what is printed from here on is kept.
    std::function<void()> startConsoleCapture;
    std::function<void()> installErrorHook;             // the framework's messages
    std::function<QCoro::Task<void>()> initVersion;     // AppVersion
    std::function<void()> startUpdateChecks;            // not awaited
    std::function<QCoro::Task<void>()> initHttpClient;  // DioClient.init
    std::function<QCoro::Task<void>()> initNotificationsCritical;
    std::function<QCoro::Task<bool>()> initAuth;        // true when a user is signed in
    std::function<void(bool)> setAuthenticated;
    // A restored session's home data, made before the routed pages (the dashboard's module
    // set-up and its cards read from the widget cache), so that the home's first frames show
    // the cached cards. Only when signed in; a failure is logged and start-up goes on (the
    // deferred module set-up then tries again). Empty: nothing to do.
    std::function<QCoro::Task<void>()> prepareHome;
    std::function<void()> runApp;                       // the root component

    // The app's hooks over the real services; the window hooks, the root component and the
    // steps over the root's services (update checks, the HTTP client's set-up, the
    // notifications' critical set-up, the session restore, the sign-in state) are the entry's
    // (they do nothing or are empty here). The console capture is the root's.
    static StartupHooks application(AppServices& root);
};

// Runs the sequence up to and including the root component; the stored tokens are probed in the
// given store, which reads ahead until the session is restored. Its file-log lines go to log.
QCoro::Task<void> runStartup(CredentialStore& credentials, std::shared_ptr<FileLogger> log, StartupHooks hooks);

// How long after the window step the window is shown again if it is still hidden.
inline constexpr int kWindowReshowMs = 5000;

// Reads the stored tokens and file-logs what it found, or the store's failure.
QCoro::Task<void> coldStartKeychainProbe(CredentialStore& store, std::shared_ptr<FileLogger> log);

// The stack excerpt of a framework error: its first 12 lines, or "<no stack>".
QString frameworkErrorExcerpt(const QString& stack);
// The debug lines and the file-log entry of one framework error.
QStringList frameworkErrorDebugLines(const QString& message, const QString& library, const QString& context,
                                     const QString& stack);
QString frameworkErrorLogEntry(const QString& message, const QString& library, const QString& context,
                               const QString& stack);
// Reports one framework error: the console's own report of it (a warning), then the debug
// lines and the file-log entry in log. Never throws.
void reportFrameworkError(const FileLogger& log, const QString& message, const QString& library, const QString& context,
                          const QString& stack);

// The framework's own warnings, criticals and fatals get the same report, after (for a fatal:
// before) the handler installed earlier has had them; debug and info messages, and those of
// the client's own "morvane.*" categories, only go on to that handler. Qt has one message
// handler per process, which cannot carry a root: the hook keeps the log it was installed with
// (the root's that installed it last) until it is uninstalled. Installed once per process; a
// later call only hands it the newer log.
void installFrameworkMessageHook(std::shared_ptr<FileLogger> log);
// The hook itself, for tests that feed it messages Qt would not let return (a fatal).
void handleFrameworkMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);
// Puts the earlier handler back (tests only).
void uninstallFrameworkMessageHookForTests();

// The start-up steps that wait for the first frame, run once, in this order; each is awaited
// and logged on its own, and a failing one does not stop the next.
struct DeferredStartupSteps {
    std::function<void(const QString&)> debug;
    std::function<QCoro::Task<void>()> initNotifications; // NotificationService.init
    std::function<QCoro::Task<void>()> initConnectivity;  // ConnectivityService.init
    std::function<QCoro::Task<void>()> initModules;       // the dashboard's module set-up

    // The app's steps over the services of a root: its notifications, its connectivity watch
    // and the module set-up handed to it (until one is, the step has nothing to do).
    static DeferredStartupSteps application(AppServices& services);
};

QCoro::Task<void> runDeferredStartup(DeferredStartupSteps steps);
