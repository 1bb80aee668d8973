#pragma once

// The composition root's object: the app-wide objects of the client, made here or handed in.
// main builds one (through ClientApp) in its start-up order; a test builds one over its fakes
// (TestEnv). The root owns every app-wide object as a member, made in the start-up order: the
// stores, the clock and the frame scheduler it was built over (or the app's own), the HTTP
// client, the sign-in state and session, the sign-in and notification services, the history, the buses,
// the lifecycle, the toasts, the modal count, the shell's and the pages' chrome. The values the
// application root hands in (navigator, router, frame, dialog host, team context) are held, not
// owned. A new root starts from nothing, a nested root has objects of its own, and each takes all
// of its own with it when it goes: nothing process-wide is renewed.
//
// A C++ object takes what it needs from here in its constructor (a reference or a small
// interface, not the whole root where one service will do). QML makes no controller: C++ makes
// each over its root, and a view's objects come from its controller or from one of the root's
// makers, a QML singleton of the engine's root (of()). No object is reached by its class name:
// the lower layers are handed their root's (a record reader its `now`, a snapshot maker its
// root's clock).

#include "models/attachment.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

class ActiveScreenContext;
class AppLifecycle;
class AppNavigator;
class AppRootValues;
class AuthService;
class AuthState;
class Clock;
class ConnectivityService;
class CredentialStore;
class DialogHost;
class DioClient;
class EntityRefreshBus;
class FileLogger;
class FloatingComposerMetrics;
class FloatingComposerSession;
class FrameScheduler;
class HttpTransport;
class InterruptDecisions;
class LeadService;
class LiteralSender;
class ModalPresence;
class NavigationHistory;
class NotificationService;
class PageChromeRegistry;
class PendingActionRepository;
class PreferenceStore;
class ReplyDraftApi;
class ShellChromeState;
class TeamContextAccess;
class ToastQueue;
class UpdateService;
class UrlOpener;
class VoiceNoteRecorder;
class WebAuthSession;

// How an input bar uploads a staged attachment: the attachment as uploaded (or with the reason it
// was not), with progress reports on the way.
using AttachmentUploader = std::function<QCoro::Task<Attachment>(Attachment, std::function<void(int)>)>;

class AppServices : public QObject {
    Q_OBJECT
public:
    // What the root is built over: the outside world. What is left empty gets the app's own (the
    // system clock, the network, a frame timer, the settings file, a credential store in memory).
    struct Seams {
        std::shared_ptr<CredentialStore> credentials;
        std::shared_ptr<PreferenceStore> preferences;
        std::shared_ptr<Clock> clock;
        // The shared HTTP client's transport; the network when null.
        std::shared_ptr<HttpTransport> transport;
        // The browser sign-in window; none where the build has none.
        std::shared_ptr<WebAuthSession> webAuth;
        // "After the frame" until a window drives frames.
        std::shared_ptr<FrameScheduler> frames;
        // Waits until the platform's font configuration is loaded, where another thread loads
        // it while the process starts; none: it is loaded when first used.
        std::function<void()> fontsReady;
        // Where the URLs the app opens outside go (the desktop's browser in the app); none: nowhere.
        std::shared_ptr<UrlOpener> urls;
        // The folder of the file log; empty: the user's documents folder.
        QString logFolder;
    };

    explicit AppServices(Seams seams = {});
    ~AppServices() override;
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    // The root attached to a QML engine: what the engine's controllers take their services from,
    // and what the QML singletons hand out. Null for an engine no root is attached to, or whose
    // root has gone, whatever other root is alive.
    static AppServices* of(const QObject* engine);
    void attachTo(QObject* engine);

    // The outside world.
    CredentialStore& credentials() const;
    PreferenceStore& preferences() const;
    // The same store, for work that may end after the root (a cache's refresh in the background).
    std::shared_ptr<PreferenceStore> sharedPreferences() const;
    Clock& clock() const;
    WebAuthSession* webAuth() const;
    // A test's own sign-in window in place of the one the root was built over; null: that one again.
    void setWebAuth(std::shared_ptr<WebAuthSession> session);
    // Called before the theme adds the app's fonts (the first font added or looked up).
    void awaitFonts() const
    {
        if (m_seams.fontsReady) m_seams.fontsReady();
    }
    // What opens a URL outside the app: the one the root was built over.
    UrlOpener& urls() const;
    // The scheduler of the moment; the window's from its first frame on.
    std::shared_ptr<FrameScheduler> frames() const;
    // Asks frames() at each call, for objects that outlast a replacement; none once this root
    // is gone.
    std::function<std::shared_ptr<FrameScheduler>()> frameSource() const;
    // The callbacks still waiting on the scheduler being replaced move to the new one, so that
    // work asked for before the window existed runs after its first frame. nullptr: a timer.
    void setFrames(std::shared_ptr<FrameScheduler> frames);

    // The file log of this root, in its folder and on its clock; shared with work that may end
    // after the root (a request still in flight).
    std::shared_ptr<FileLogger> fileLog() const;

    // The shared HTTP client and the clients over it.
    DioClient& http() const;
    AuthService& auth() const;
    NotificationService& notifications() const;
    ConnectivityService& connectivity() const;
    PendingActionRepository& pendingActions() const;
    // Large photos compressed, then uploaded: what every input bar uses.
    const AttachmentUploader& uploader() const { return m_uploader; }
    void setUploader(AttachmentUploader uploader) { m_uploader = std::move(uploader); }

    // Messaging: the "You" replies and the drafted replies of direct-message threads.
    std::shared_ptr<LiteralSender> literalSender() const { return m_literalSender; }
    std::shared_ptr<ReplyDraftApi> replyDrafter() const { return m_replyDrafter; }
    void setMessaging(std::shared_ptr<LiteralSender> sender, std::shared_ptr<ReplyDraftApi> drafter);

    // The self-updater: the root's own, made at its first use, unless a test holds its own
    // (hold<UpdateService>(); held, not owned).
    UpdateService& updates() const;

    // Voice notes: how the voice-note buttons record and the folder their notes go to. Empty:
    // the platform module's recorder and the user's private voice folder.
    using VoiceRecorders = std::function<std::unique_ptr<VoiceNoteRecorder>()>;
    const VoiceRecorders& voiceRecorders() const { return m_voiceRecorders; }
    const QString& voiceNoteFolder() const { return m_voiceNoteFolder; }
    void setVoiceNotes(VoiceRecorders recorders, QString folder)
    {
        m_voiceRecorders = std::move(recorders);
        m_voiceNoteFolder = std::move(folder);
    }

    // Shared state.
    AuthState& authState() const;
    ToastQueue& toasts() const;
    NavigationHistory& history() const;
    FloatingComposerSession& composerSession() const;

    // What the layers above make and hand in (null until then): the navigator of the application
    // router, the team context of the application root, the window's frame (toasts and navigation
    // started outside any page need it) and its dialog host. The root holds them, it does not own
    // them; each is dropped when it goes.
    AppNavigator* navigator() const;
    void setNavigator(AppNavigator* navigator);
    TeamContextAccess* teamContext() const;
    void setTeamContext(TeamContextAccess* context);
    QObject* applicationContext() const;
    void setApplicationContext(QObject* context);
    DialogHost* rootNavigator() const;
    void setRootNavigator(DialogHost* host);
    // The three above as the code of this root that acts outside any page reads them (shared:
    // work still running after the root went finds them empty).
    std::shared_ptr<const AppRootValues> rootValues() const;

    // The home dashboard's orchestrator, handed in by the module set-up after the first frame
    // (held, not owned); null before that. The root holds it as the QObject it is: its type is
    // the dashboard feature's, whose DashboardRoot gives it typed.
    QObject* dashboardOrchestrator() const;
    void setDashboardOrchestrator(QObject* orchestrator);
    // Completes once the orchestrator is handed in (at once when it is); with null when the root
    // goes first.
    QCoro::Task<QObject*> dashboardOrchestratorReady() const;

    // Pages, the kit and start-up: the objects below the views that they reach, and what
    // ClientApp hands the lower layers in place of their process-wide slots.
    LeadService& leads() const;
    ActiveScreenContext& activeScreen() const;
    ModalPresence& modalPresence() const;
    EntityRefreshBus& entityRefresh() const;
    // The dashboard's module set-up, the last deferred start-up step; none until handed in.
    using StartupStep = std::function<QCoro::Task<void>()>;
    const StartupStep& modulesStep() const { return m_modulesStep; }
    void setModulesStep(StartupStep step) { m_modulesStep = std::move(step); }
    // Connects an outside account again (the answer's "status"); none until the
    // connected-accounts area hands one in, and then the reconnect offer does nothing.
    using OAuthConnector = std::function<QCoro::Task<QString>(QString provider)>;
    const OAuthConnector& oauthConnector() const { return m_oauthConnector; }
    void setOAuthConnector(OAuthConnector connector) { m_oauthConnector = std::move(connector); }

    // Objects of the layers above this one (the router, view models, the views' registries and
    // buses) that live as long as the root, so that each root has its own and a test's next root
    // starts from nothing. made<T>(): the root's one T, made on first use and deleted with the
    // root, the newest first. hold<T>()/held<T>(): a QObject made elsewhere (the router the
    // application root makes), held, not owned, and null once it is gone or was never handed in.
    template <class T>
    T& made();
    template <class T>
    T* held() const;
    template <class T>
    void hold(T* object);

    // The shell and its frame: the application's lifecycle, the pages' published chrome and the
    // shell's chrome flags. (The menu badge counts are the dashboard feature's, kept in made<T>.)
    AppLifecycle& lifecycle() const;
    PageChromeRegistry& pageChrome() const;
    ShellChromeState& shellChrome() const;
    // The chat and composer views: the floating composer's height.
    FloatingComposerMetrics& composerMetrics() const;
    // The interrupt cards' answers of the signed-in user: claimed, settled and kept.
    InterruptDecisions& interruptDecisions() const;

    // The app-wide objects this root owns (the stores, the clock, the frames, the HTTP client,
    // the sign-in state, the sign-in and notification services, the history, the buses, the lifecycle), in the
    // order they are made. Defined in the root's source only; this header, which most of the
    // tree includes, stays as it is when one is added.
    struct Owned;
    Owned& owned() const { return *m_owned; }

Q_SIGNALS:
    // A held object was handed in or replaced (a restart's new router): what follows one binds
    // to the new one.
    void heldChanged();

private:
    struct Made {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    struct Held {
        std::type_index type;
        QPointer<QObject> object;
    };
    void* findMade(std::type_index type) const;
    void* addMade(std::type_index type, std::shared_ptr<void> object);
    QObject* findHeld(std::type_index type) const;
    void setHeld(std::type_index type, QObject* object);

    Seams m_seams;
    std::unique_ptr<Owned> m_owned;
    // The app-wide objects of the views this root owns; each starts with nothing and goes with
    // the root.
    std::unique_ptr<ToastQueue> m_toasts;
    std::unique_ptr<ModalPresence> m_modalPresence;
    std::unique_ptr<ShellChromeState> m_shellChrome;
    std::unique_ptr<PageChromeRegistry> m_pageChrome;
    std::unique_ptr<InterruptDecisions> m_interruptDecisions;
    // What the application root hands in, held, not owned.
    std::shared_ptr<AppRootValues> m_rootValues;
    AttachmentUploader m_uploader;
    std::shared_ptr<LiteralSender> m_literalSender;
    std::shared_ptr<ReplyDraftApi> m_replyDrafter;
    VoiceRecorders m_voiceRecorders;
    QString m_voiceNoteFolder;
    StartupStep m_modulesStep;
    OAuthConnector m_oauthConnector;
    std::vector<Made> m_made;
    std::vector<Held> m_held;
};

template <class T>
T& AppServices::made()
{
    if (void* found = findMade(typeid(T))) return *static_cast<T*>(found);
    // One that reads the time is made over this root's clock, one that sends over its HTTP client.
    if constexpr (std::is_constructible_v<T, Clock&>) return *static_cast<T*>(addMade(typeid(T), std::make_shared<T>(clock())));
    else if constexpr (std::is_constructible_v<T, DioClient&>) return *static_cast<T*>(addMade(typeid(T), std::make_shared<T>(http())));
    else return *static_cast<T*>(addMade(typeid(T), std::make_shared<T>()));
}

template <class T>
T* AppServices::held() const
{
    return static_cast<T*>(findHeld(typeid(T)));
}

template <class T>
void AppServices::hold(T* object)
{
    setHeld(typeid(T), object);
}
