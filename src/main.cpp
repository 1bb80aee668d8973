#include "app_main.h"
#include "app_features.h"

#include "routing/app_router.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "app/app_lifecycle.h"
#include "app/app_root_values.h"
#include "app/auth_state.h"
#include "app/plugin_warmup.h"
#include "services/auth_service.h"
#include "features/dashboard/data/widget_orchestrator.h"
#include "services/file_upload_service.h"
#include "services/literal_dispatcher.h"
#include "services/messaging_services.h"
#include "services/notification_service.h"
#include "app/startup_sequence.h"
#include "app/x_link_hijack_guard.h"
#include "features/dashboard/providers/app_modules.h"
#include "features/onboarding/vertical/vertical_onboarding_provider.h"
#include "features/side_panel/video/video_tools.h"
#include "services/update_service.h"
#include "utils/async.h"
#include "storage/credential_store.h"
#include "storage/file_logger.h"
#include "storage/preference_store.h"
#include "storage/user_files.h"
#include "services/clipboard_paste_service.h"
#include "services/speech/private_files.h"
#include "services/video/private_media_folder.h"
#include "utils/clock.h"
#include "utils/url_opener.h"
#include "services/team_context_access.h"
#include "features/dashboard/data/dashboard_root.h"
#include "view_models/team_context_view_model.h"
#include "theme/app_theme.h"
#include "theme/controls_palette.h"
#include "theme/font_warmup.h"
#include "theme/shown_text.h"
#include "widgets/app/app_root_bridge.h"
#include "widgets/app/dialog_layer.h"
#include "widgets/app/qml_preloader.h"
#include "widgets/app/startup_preloads.h"
#include "widgets/auth/web_engine_auth_session.h"
#include "widgets/frame/quick_frame_scheduler.h"
#include "widgets/router/router_bridge.h"

#include <QGuiApplication>
#include <QDebug>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlError>
#include <QQuickWindow>
#include <QPluginLoader>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <QtQml/QQmlExtensionPlugin>

#include <atomic>
#include <chrono>
#include <stdexcept>

#include <latch>
#include <thread>

#ifdef MORVANE_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#ifdef Q_OS_LINUX
#include <QFile>
#include <time.h>
#include <unistd.h>
#endif

#ifdef __GLIBC__
#include <malloc.h>
#endif

Q_IMPORT_QML_PLUGIN(MorvanePlugin)

namespace {
// Every error the QML engine reports (warnings included) is logged with its place; QML errors
// carry no stack of their own.
void reportQmlErrors(const FileLogger& log, const QList<QQmlError>& errors)
{
    for (const QQmlError& error : errors) {
        const QString context = error.url().toString() + QLatin1Char(':') + QString::number(error.line());
        reportFrameworkError(log, error.description(), QStringLiteral("qml"), context, {});
    }
}

// Milliseconds since the process started, as the kernel counts it (to its clock tick), so that
// the loading of the libraries before main() counts too; -1 where that is not known.
qint64 processAgeMs()
{
#ifdef Q_OS_LINUX
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command name (which may hold spaces) in brackets; the start time is
    // the 22nd field of the line, the 20th after the bracket.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20) return -1;
    bool ok = false;
    const qint64 startTicks = fields.at(19).toLongLong(&ok);
    timespec now{};
    if (!ok || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const qint64 nowMs = qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    return nowMs - startTicks * 1000 / sysconf(_SC_CLK_TCK);
#else
    return -1;
#endif
}

// Logs, as a debug line, when the next frame of the window reached the screen: the time since
// the process started, and the monotonic clock's reading, which a benchmark that started the
// process compares with its own. Taken where the frame is swapped (the render thread where
// there is one) and logged from the window's thread.
void reportNextFrame(QQuickWindow* window, const QString& what)
{
    auto reported = std::make_shared<std::atomic_bool>(false);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window, what, reported, connection] {
            if (reported->exchange(true)) return;
            const qint64 monotonicMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now().time_since_epoch())
                                           .count();
            const qint64 ageMs = processAgeMs();
            QMetaObject::invokeMethod(window, [what, monotonicMs, ageMs, connection] {
                QObject::disconnect(*connection);
                qDebug().noquote() << QStringLiteral("[MAIN] 🖼️ First frame of %1 after %2 ms (monotonic %3 ms)")
                                          .arg(what)
                                          .arg(ageMs)
                                          .arg(monotonicMs);
            }, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

// What start-up prepares on a thread of its own while the UI thread makes the application
// object and the client. First fontconfig's configuration and font caches, read at its first
// use (several milliseconds of the UI thread's start otherwise): the UI thread waits for them
// before its first font. Then the plugins of every start (PluginWarmup), which the loader thread
// wants a little later, and last those that only some starts need, once the UI thread has read
// the preferences that tell (alsoLoad). One thread for all: a second one would only compete for
// the cores the UI and loader threads need meanwhile.
class StartupWarmup {
public:
    explicit StartupWarmup(QStringList plugins)
        : m_thread([this, plugins = std::move(plugins)] {
#ifdef MORVANE_HAS_FONTCONFIG
            FcInit();
#endif
            m_fontsReady.count_down();
            PluginWarmup::load(plugins);
            m_laterKnown.wait();
            for (const QString& plugin : m_later) QPluginLoader(plugin).load();
        })
    {
    }
    ~StartupWarmup()
    {
        alsoLoad({});
        m_thread.join();
    }
    StartupWarmup(const StartupWarmup&) = delete;
    StartupWarmup& operator=(const StartupWarmup&) = delete;
    void waitForFonts() { m_fontsReady.wait(); }
    // The plugins to load after every start's own; the first call counts.
    void alsoLoad(QStringList plugins)
    {
        if (m_laterGiven.exchange(true)) return;
        m_later = std::move(plugins);
        m_laterKnown.count_down();
    }

private:
    std::latch m_fontsReady{1};
    std::atomic_bool m_laterGiven{false};
    QStringList m_later;
    std::latch m_laterKnown{1};
    // Last: the thread starts once the rest is made.
    std::thread m_thread;
};

#ifdef __GLIBC__
// When the start has settled: its first pages are drawn and what they load is in.
constexpr std::chrono::seconds kStartSettled{3};
#endif
// How long an idle thread of the shared pool waits for more work before it ends. The raster
// engine splits every large fill of a frame over up to one thread per core, and Qt's 30 s
// would keep each of them with its stack and its arena's pages for half a minute after the
// first frames; a thread made again later costs far less than a frame.
constexpr int kPoolThreadIdleMs = 1000;

void showAndFocus(QQuickWindow* window)
{
    window->show();
    window->requestActivate();
}

// Shows the window again when it is still hidden a little after the window step (a window
// manager may swallow the first request). It runs whether or not the window step succeeded.
QCoro::Task<void> reshowLater(Clock& clock, QPointer<QQuickWindow> window)
{
    co_await clock.delay(std::chrono::milliseconds(kWindowReshowMs), window.data());
    if (window && !window->isVisible()) showAndFocus(window);
}

// The engine and its loading of the window's file, begun before anything else of the client is
// made: the loader thread's work up to the first frame is longer than the UI thread's, so what
// the UI thread makes meanwhile (the composition root first) costs the start nothing.
struct LoadingEngine {
    LoadingEngine()
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        preloader->preload({mainWindowUrl()});
    }
    std::unique_ptr<QQmlApplicationEngine> engine = std::make_unique<QQmlApplicationEngine>();
    std::unique_ptr<QmlPreloader> preloader = std::make_unique<QmlPreloader>(engine.get());
};
} // namespace

struct ClientApp::Parts {
    Parts(LoadingEngine loading, std::unique_ptr<AppServices> own)
        : ownServices(std::move(own))
        , services(*ownServices)
        , ownEngine(std::move(loading.engine))
        , ownPreloader(std::move(loading.preloader))
    {
    }
    Parts(LoadingEngine loading, AppServices& given)
        : services(given)
        , ownEngine(std::move(loading.engine))
        , ownPreloader(std::move(loading.preloader))
    {
    }
    // The engine starts loading first; the root it runs over comes next.
    static std::unique_ptr<Parts> make(AppServices::Seams seams)
    {
        LoadingEngine loading;
        auto own = std::make_unique<AppServices>(std::move(seams));
        return std::make_unique<Parts>(std::move(loading), std::move(own));
    }

    // The composition root comes first and goes last: every part below is made over it.
    std::unique_ptr<AppServices> ownServices;
    AppServices& services;
    // The team context comes first: the router's role homes and guards read it.
    TeamContextViewModel teamContext{services.preferences(), services.auth()};
    // The features outlive the router, whose page entries hold controllers over their clients.
    std::unique_ptr<AppFeatures> features;
    std::unique_ptr<Router> router;
    AppRouterNavigator navigator{services};
    // Made before the root (see LoadingEngine) but held here, so that it still goes after what
    // is declared below it and before the root.
    std::unique_ptr<QQmlApplicationEngine> ownEngine;
    QQmlApplicationEngine& engine = *ownEngine;
    // Declared after the engine, so that its components go first.
    std::unique_ptr<QmlPreloader> ownPreloader;
    QmlPreloader& preloader = *ownPreloader;
    // The window, made from the engine's components and gone before the engine.
    std::unique_ptr<QObject> rootObject;
    // The files the first pages cannot be made without (the preloader's others are a guess).
    QList<QUrl> firstPages;
    AppLifecycle& lifecycle = services.lifecycle();
    QPointer<QQuickWindow> window;
    bool running = false;
    // The fonts the first pages lay out, made from the window step on while the UI thread
    // would otherwise wait for the loader thread, until those pages are made.
    std::unique_ptr<FontWarmup> fontWarmup;
    // Where the characters of the home's first frame are kept (empty: nowhere).
    QString shownTextFile;
    // The sign-in page's shadow pictures, painted on a worker thread while its files load.
    QFuture<void> signInShadows;

    QCoro::Task<void> prepareWindow();
    // Keeps the characters the home shows once its cards are in, and again after each of its
    // streams ends, each time after the next frame and while `home` is still the page shown:
    // what the next start's first frame (the cards of the cache the stream left) most likely
    // draws.
    void keepHomeText(const QString& home);
    void keepShownTextAfterFrame(const QString& home);
    void runRoot();
    QCoro::Task<void> showPages();
};

ClientApp::ClientApp(AppServices::Seams seams)
    : m(Parts::make(std::move(seams)))
{
    setUp();
}

ClientApp::ClientApp(AppServices& services)
    : m(std::make_unique<Parts>(LoadingEngine(), services))
{
    setUp();
}

void ClientApp::setUp()
{
    m->services.attachTo(&m->engine);
    // The error hook prints each QML error once itself. The loader thread's errors reach the
    // engine at the UI thread's next turn of the event loop, after this.
    m->engine.setOutputWarningsToStandardError(false);
    QObject::connect(&m->engine, &QQmlEngine::warnings, &m->engine,
                     [log = m->services.fileLog()](const QList<QQmlError>& errors) { reportQmlErrors(*log, errors); });
    // The window's file, its imports and plugins load on the engine's loader thread (from the
    // engine's making on) while the process sets up the rest (the client's parts below, fonts,
    // stores); the window step then finds them ready.

    // The reconnect offer of an outside account uses the reconnector the root holds when it is
    // taken (none: nothing happens), once the root's link guard lets it go on.
    const QPointer<AppServices> root(&m->services);
    m->services.auth().attachToClient(m->services.toasts(), m->services.rootValues(),
                                      [root](QString provider) -> QCoro::Task<QString> {
                                          if (!root) co_return QString();
                                          auto guarded = XLinkHijackGuard::guardOrProceed(*root, provider);
                                          if (!co_await std::move(guarded)) co_return QString();
                                          const AppServices::OAuthConnector connect = root ? root->oauthConnector() : nullptr;
                                          if (!connect) co_return QString();
                                          const QString status = co_await connect(provider);
                                          co_return status;
                                      });
    // What a user leaves in the client's own folders goes with the user's sign-out.
    QObject::connect(&m->services.auth(), &AuthService::signedOut, &m->engine, [parts = m.get()] {
        user_files::removeAll({private_files::voiceFolder(), compressedAttachmentFolder(),
                               ClipboardPasteService::defaultPasteFolder(), private_media::defaultFolderPath(),
                               parts->shownTextFile});
    });
    // Attachments staged in the input bars are compressed (large photos, named on the root's
    // clock) and uploaded.
    m->services.setUploader([http = &m->services.http()](Attachment attachment, std::function<void(int)> onProgress) {
        return compressAndUploadAttachment(*http, std::move(attachment), std::move(onProgress), http->sharedClock());
    });
    // "You" replies and drafted replies of direct-message threads.
    m->services.setMessaging(std::make_shared<LiteralDispatchSender>(m->services.http()),
                             std::make_shared<MessagingComposerApi>(m->services.http()));
    m->services.setTeamContext(&m->teamContext);
    // The vertical onboarding state of every page: the root's provider, made on its first read.
    installVerticalOnboarding(AppRootBridge::of(m->services).root().providers(), m->services);
    // Each feature makes its clients and gives the router its pages, before the router's first
    // page (the sign-in page is a feature's) is put on its stack.
    m->features = std::make_unique<AppFeatures>(m->services);
    // The router starts at "/login"; its redirect moves a signed-in user to the role home.
    m->router = AppRouter::createRouter(m->services);
    m->services.hold(m->router.get());
    m->services.setNavigator(&m->navigator);
    m->services.notifications().setRouter(m->router->navigator());
    // The loader thread goes straight on from the window's file to the first pages, while the
    // window is made, shown and drawn and the session is restored.
    const bool storedUser = AuthService::hasStoredUser(m->services.preferences());
    m->firstPages = firstPageUrls(*m->router, RouterBridge::of(m->services), storedUser);
    // The modules of the likely home come in before the pages are made (see likelyHomeImportUrls).
    m->firstPages << likelyHomeImportUrls(m->services, *m->router, RouterBridge::of(m->services), storedUser);
    // Without a stored user they are queued once the window's file is in: asked for now, while
    // the loader thread registers the window's modules' types, each request waited for the
    // loader thread's type lock (2 ms of the UI thread's start), and the loader thread worked
    // on them between the window's own files, which came in later.
    if (storedUser)
        m->preloader.preload(m->firstPages);
    else
        m->preloader.preloadAfter({mainWindowUrl()}, m->firstPages);
    // The likely home's files are queued once those pages are in (the loader thread does them
    // next either way), not now, while the loader thread holds its lock for the window's file.
    m->preloader.preloadAfter(m->firstPages, likelyHomeUrls(m->services, *m->router, RouterBridge::of(m->services), storedUser));
}

ClientApp::~ClientApp()
{
    m->signInShadows.waitForFinished();
    // Nothing process-wide may point into this client once it is gone.
    m->services.notifications().setRouter(nullptr);
    m->services.setApplicationContext(nullptr);
    m->services.setNavigator(nullptr);
    m->services.setFrames(nullptr);
    m->services.setTeamContext(nullptr);
    m->services.setUploader({});
    m->services.setModulesStep({});
    m->services.setMessaging(nullptr, nullptr);
}

void ClientApp::Parts::keepHomeText(const QString& home)
{
    if (shownTextFile.isEmpty()) return;
    keepShownTextAfterFrame(home);
    const QPointer<WidgetOrchestrator> orchestrator = DashboardRoot::orchestrator(services);
    if (!orchestrator || !window) return;
    QObject::connect(orchestrator, &WidgetOrchestrator::isFetchingChanged, window, [this, orchestrator, home] {
        if (orchestrator && !orchestrator->isFetching()) keepShownTextAfterFrame(home);
    });
}

void ClientApp::Parts::keepShownTextAfterFrame(const QString& home)
{
    services.frames()->addPostFrameCallback([this, alive = QPointer<QObject>(&engine), home] {
        if (alive && window && router->currentPath() == home) shown_text::save(shownTextFile, shown_text::collect(window));
    });
}

void ClientApp::keepShownTextIn(const QString& path) { m->shownTextFile = path; }

QQuickWindow* ClientApp::window() const { return m->window; }
AppServices& ClientApp::services() const { return m->services; }
bool ClientApp::running() const { return m->running; }

QCoro::Task<void> ClientApp::Parts::prepareWindow()
{
    // Until the stored session is restored the window shows the sign-in backdrop alone.
    AppRootBridge& appRoot = AppRootBridge::of(services);
    appRoot.setSessionKnown(false);
    appRoot.setSessionExpected(AuthService::hasStoredUser(services.preferences()));
    // Nothing is laid out before the window's file is loaded: the UI thread makes the first
    // pages' fonts meanwhile, one per turn of the event loop.
    // A restored session lands on its home, which most likely draws the glyphs it drew at the
    // last start: those come after the engines (which the pages make for certain). Without a
    // kept session the sign-in page comes next, and only its own fonts are made.
    const bool storedUser = AuthService::hasStoredUser(services.preferences());
    const AppTheme& theme = AppTheme::of(services);
    QList<FontCharacters> faces = FontWarmup::enginesOnly(storedUser ? theme.firstPageFonts() : signInPageFonts(theme));
    if (!shownTextFile.isEmpty() && storedUser) faces << shown_text::load(shownTextFile);
    fontWarmup = std::make_unique<FontWarmup>(std::move(faces));
    fontWarmup->start();
    // Without a kept session the sign-in page comes next: its shadows (the one painting in its
    // first frame that takes time) are painted meanwhile on a core the start leaves idle.
    if (!storedUser) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
        signInShadows = QtConcurrent::run([shadows = AppTheme::of(services).shadowThemed(), ratio] {
            paintSignInShadows(shadows, ratio);
        });
        // Its pictures too, on the thread that would read them when the page is made.
        readSignInPictures(theme.txtPrimary(), ratio);
    }
    // Waiting for the preloaded file with the event loop running lets the credential store's
    // first round trips go on meanwhile; the load below then finds the file ready.
    co_await preloader.loaded(mainWindowUrl());
    markStartup("window file loaded");
    // Made from a component rather than by the engine's load(): the first load() gives the
    // engine a file selector, which from then on probes a folder per selector (the locale's and
    // the platform's names) for every file and qmldir the engine loads, each probe a look-up
    // through every module's resources, and the client keeps no selected variants of its files.
    QQmlComponent windowComponent(&engine, mainWindowUrl());
    rootObject.reset(windowComponent.isReady() ? windowComponent.create() : nullptr);
    markStartup("window made");
    if (windowComponent.isError()) reportQmlErrors(*services.fileLog(), windowComponent.errors());
    window = qobject_cast<QQuickWindow*>(rootObject.get());
    if (!window) throw std::runtime_error("The main window could not be loaded");
    // From now on "after the frame" means after a frame of this window.
    services.setFrames(std::make_shared<QuickFrameScheduler>(window));
    reportNextFrame(window, QStringLiteral("the window"));
    QObject::connect(&services.made<StartupMilestones>(), &StartupMilestones::firstReached, window,
                     [this, shown = window](const QString& what) {
                         if (shown) reportNextFrame(shown, what);
                         if (what != QLatin1String(kDashboardCardsMilestone)) return;
                         // What the dashboard makes later waits until its cards are drawn.
                         services.frames()->addPostFrameCallback([this, alive = QPointer<QObject>(&engine)] {
                             if (alive) preloader.preload(laterDashboardUrls(RouterBridge::of(services)));
                         });
                         keepHomeText(router->currentPath());
                     });
    showAndFocus(window);
    co_return;
}

void ClientApp::Parts::runRoot()
{
    running = true;
    if (!window) {
        // Without its window the client has nothing to show and no way to be closed.
        QCoreApplication::exit(1);
        return;
    }
    // Toasts, dialogs and navigation started outside any page need the frame and the
    // window's dialog layer.
    services.setApplicationContext(window);
    DialogLayer::of(services).install();
    lifecycle.observeApplication();
    // Each return to the foreground looks for an update.
    QObject::connect(&lifecycle, &AppLifecycle::resumed, &engine, [&updates = services.updates()] {
        detach(updates.checkForUpdate(), QStringLiteral("UpdateService.checkForUpdate"));
    });
    detach(showPages(), QStringLiteral("first pages"));
}

QCoro::Task<void> ClientApp::Parts::showPages()
{
    // The first pages may still be loading on the loader thread (the fonts go on meanwhile).
    markStartup("pages wanted");
    const QPointer<QObject> alive(&engine);
    // A copy: the client may go while a file loads.
    const QList<QUrl> wanted = firstPages;
    for (const QUrl& url : wanted) {
        co_await preloader.loaded(url);
        if (!alive) co_return;
    }
    markStartup("pages preloaded");
    fontWarmup.reset();
    // The routed pages come in at the router's current location.
    AppRootBridge::of(services).setSessionKnown(true);
    markStartup("pages made");
    reportNextFrame(window, router->currentPath());
}

void ClientApp::prepareCredentials(CredentialStore& store, const PreferenceStore& preferences)
{
    // The keyring is probed while the window loads; the start-up's first read then need not
    // wait for it. When a kept session is to be restored, its entries are read meanwhile too
    // (without one they are most likely absent, and each read would only add a round trip
    // before the sign-in page). A store already preparing only waits for its probe.
    detach(store.prepare(AuthService::hasStoredUser(preferences)), QStringLiteral("credential store"));
}

void ClientApp::start()
{
    prepareCredentials(m->services.credentials(), m->services.preferences());
    StartupHooks hooks = StartupHooks::application(m->services);
    const QPointer<AppServices> root(&m->services);
    hooks.setAuthenticated = [root](bool value) {
        if (root) root->authState().setAuthenticated(value);
    };
    hooks.initHttpClient = [root]() -> QCoro::Task<void> {
        if (root) root->http().init();
        co_return;
    };
    hooks.initNotificationsCritical = [root]() -> QCoro::Task<void> {
        if (root) co_await root->notifications().initCritical();
    };
    hooks.initAuth = [root]() -> QCoro::Task<bool> {
        if (!root) co_return false;
        AuthService& auth = root->auth();
        co_await auth.initialize();
        co_return root && auth.isSignedIn();
    };
    // The side panel's video tool set checks for its update beside the client's own: nothing at
    // all is fetched while none is installed.
    hooks.startUpdateChecks = [root] {
        if (!root) return;
        detach(root->updates().checkForUpdate(), QStringLiteral("UpdateService.checkForUpdate"));
        detach(VideoTools::of(*root).manager.checkForUpdate(), QStringLiteral("VideoToolsManager.checkForUpdate"));
    };
    // A test's own module set-up (its cache and server) stays.
    if (!m->services.modulesStep()) {
        m->services.setModulesStep([services = &m->services, frames = m->services.frameSource()] {
            WidgetOrchestratorParts parts;
            parts.lifecycle = &services->lifecycle();
            parts.menuCounts = &DashboardRoot::menuCounts(*services);
            parts.notifications = &services->notifications();
            parts.auth = &services->auth();
            parts.team = [services]() -> const TeamContextAccess* { return services->teamContext(); };
            parts.frames = frames;
            parts.http = &services->http();
            return AppModules::initialize(*services, std::move(parts));
        });
    }
    // A restored session's home reads the dashboard's cards from the widget cache before the
    // routed pages are made: the UI thread would only wait for the loader thread meanwhile, and
    // the home's first frames then show those cards while the stream refreshes them.
    hooks.prepareHome = [root]() -> QCoro::Task<void> {
        const AppServices::StartupStep step = root ? root->modulesStep() : AppServices::StartupStep();
        if (step) co_await step();
        if (!root) co_return;
        if (const QPointer<WidgetOrchestrator> orchestrator = DashboardRoot::orchestrator(*root)) co_await orchestrator->loadFromCache();
    };
    // The sequence outlives no client: a step that comes after the client is gone does nothing.
    Parts* parts = m.get();
    const QPointer<QObject> alive(&m->engine);
    hooks.prepareWindow = [parts, alive]() -> QCoro::Task<void> {
        if (alive) co_await parts->prepareWindow();
    };
    hooks.armReshow = [parts, alive] {
        if (alive) detach(reshowLater(parts->services.clock(), parts->window), QStringLiteral("window re-show"));
    };
    hooks.runApp = [parts, alive] {
        if (alive) parts->runRoot();
    };
    // Started once the event loop runs; each step is guarded and logged on its own.
    QTimer::singleShot(0, &m->engine, [hooks, &credentials = m->services.credentials(), log = m->services.fileLog()] {
        detach(runStartup(credentials, log, hooks), QStringLiteral("startup"));
    });
}

int morvaneMain(int argc, char** argv)
{
#ifdef __GLIBC__
    // Each thread's first allocation opens a malloc arena of its own (up to eight per core),
    // and an arena keeps what it once held: the short-lived helpers of the start (the raster
    // engine's fill threads, the bus and glib threads) would each keep one for good. The
    // first four threads that allocate (this one, the warmup below, the keyring's and the QML
    // loader's) still get one each, so that the start's busy threads never wait on one
    // another's lock; the later ones share them.
    mallopt(M_ARENA_MAX, 4);
#endif
    // Qt's own folders are known before the application object (no qt.conf beside the program
    // is read then; a plugin found elsewhere later is only loaded twice).
    StartupWarmup warmup(PluginWarmup::startupPlugins());
    QThreadPool::globalInstance()->setExpiryTimeout(kPoolThreadIdleMs);
    qDebug().noquote() << QStringLiteral("[MAIN] 🚀 App starting...");
    // The embedded browser comes in with the first sign-in window; what it needs settled
    // before the application object is set here.
    prepareWebAuthBeforeApplication();
    markStartup("main");
    QGuiApplication app(argc, argv);
    markStartup("application made");
    app.setOrganizationName(QStringLiteral("Morvane"));
    app.setApplicationName(BrandConfig::appName());
    app.setApplicationVersion(QStringLiteral(MORVANE_VERSION));

    AppServices::Seams seams;
    seams.credentials = std::make_shared<KeychainCredentialStore>(BrandConfig::brandCode());
    seams.preferences = std::make_shared<PreferenceStore>();
    warmup.alsoLoad(AuthService::hasStoredUser(*seams.preferences)
                        ? PluginWarmup::shellPlugins() + PluginWarmup::storePlugins()
                        : QStringList());
    seams.webAuth = std::make_shared<WebEngineAuthSession>();
    seams.fontsReady = [&warmup] { warmup.waitForFonts(); };
    seams.urls = std::make_shared<UrlOpener>(UrlOpener::desktop());

    // The keyring's first call goes out before anything else: its first job (loading the
    // Secret Service library, connecting to the session bus, opening a session) takes longer
    // than making the client, and a restored session waits for the read-ahead that follows.
    ClientApp::prepareCredentials(*seams.credentials, *seams.preferences);
    // The client (and with it the loading of the window's QML) and its start come before the
    // fonts and the palette: those are set up while the loading and the keyring go on, and
    // are in place before any item exists (the event loop, which makes the first one, starts
    // below).
    ClientApp client(std::move(seams));
    markStartup("client made");
    client.keepShownTextIn(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/home-shown-text"));
    client.start();
    warmup.waitForFonts();
    ControlsPalette::install(AppTheme::of(client.services()));
#ifdef __GLIBC__
    // What the start allocated and gave back (the loader's and the painters' scratch, the
    // fonts' and pictures' temporaries) stays in the arenas as free pages until something
    // returns it: that is done once, when the start has settled, off the first frames' way.
    QTimer::singleShot(kStartSettled, &app, [] { malloc_trim(0); });
#endif
    return app.exec();
}
