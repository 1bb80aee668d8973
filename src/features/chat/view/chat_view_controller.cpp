/*
 * Runs the view of one conversation: it starts the chat, lends it to the composer and the artifact
 * panel, keeps the transcript at its end and refreshes the history on a timer. Route arguments
 * come first, then start(), which opens the conversation and, after a frame, attaches it to the
 * app. From then on the chat's signals drive the view state and the panel, while scroll requests
 * and layout reports go through a separate step that moves the view and reads the user's place.
 * That place decides whether a refresh may run and whether older messages are asked for.
 * Coroutines hold a guarded pointer and check it and the disposed flag after a wait, before they
 * touch the controller again.
 */
#include "features/chat/view/chat_view_controller.h"

#include "app/app_lifecycle.h"
#include "app/app_services.h"
#include "app/navigation_history.h"
#include "app/toast_queue.h"
#include "config/env_config.h"
#include "routing/router.h"
#include "features/chat/service/chat_service.h"
#include "core/artifact_panel/abstract_artifact_panel.h"
#include "state/floating_composer_session.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/frame_scheduler.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"
#include "features/chat/conversation/conversation_data_source.h"
#include "features/chat/view/chat_send_host.h"

#include <QGuiApplication>
#include <QUrl>

#include <chrono>
#include <utility>

namespace {
const QString kNewVersionWhileEditing = QStringLiteral(
    "Trevik made a new version, but you have changes here — check Previous versions when you're ready.");
const QString kUpdatedByAssistant = QStringLiteral("Updated by Trevik");
} // namespace

ChatViewController::ChatViewController(AppServices& services, ChatService* chat, FloatingComposerSession* session,
                                       QObject* parent)
    : QObject(parent)
    , m_services(&services)
    , m_clock(&services.clock())
{
    init(services, chat, session);
    // Comes second because m_chat exists only once init() has run, and the refresh and the
    // notifier are set on it.
    takeServices(services);
}

void ChatViewController::takeServices(AppServices& services)
{
    m_chat->setEntityRefresh(&services.entityRefresh());
    m_chat->setConversationNotifier(&services.made<ChatConversationNotifier>());
    m_backgroundedAtMs = m_clock->nowMs();
    connect(&services.lifecycle(), &AppLifecycle::stateChanged, this,
            [this](Qt::ApplicationState state) { applicationStateChanged(int(state)); });
}

// Without services the first call makes a timer-driven scheduler, which later calls share.
std::shared_ptr<FrameScheduler> ChatViewController::frames()
{
    if (m_services) return m_services->frames();
    if (!m_ownFrames) m_ownFrames = std::make_shared<TimerFrameScheduler>();
    return m_ownFrames;
}

void ChatViewController::init(AppServices& services, ChatService* chat, FloatingComposerSession* session)
{
    // A chat made here is a child of the controller and is deleted with it. A given one keeps its
    // owner, though dispose() ends either.
    m_chat = chat ? chat : new ChatService(services.interruptDecisions(), services.clock(), services.http(), services.frameSource(), nullptr, this);
    // A controller of its own reads its history from the main API; a given one comes with its loader.
    if (!chat) m_chat->setHistoryLoader(ChatService::serverHistoryLoader());
    m_givenSession = session;
    m_source = new ChatServiceConversationDataSource(m_chat, this);
    m_stepTimer.setSingleShot(true);
    // With no delay the step runs from the event loop, after the event that asked for it and any
    // layout inside that event. Starting the pending timer again does not add a step, so several
    // changes in one event settle together.
    m_stepTimer.setInterval(0);
    connect(&m_stepTimer, &QTimer::timeout, this, &ChatViewController::settleTranscript);
    // The request only marks the jump, so several of them before the next step give one jump.
    connect(this, &ChatViewController::scrollToBottomRequested, this, [this] {
        m_jumpDue = true;
        askTranscriptStep();
    });
    m_backgroundedAtMs = m_clock->nowMs();
    connect(m_chat, &ChatService::changed, this, &ChatViewController::onChatChanged);
    connect(m_chat, &ChatService::boundArtifactsChanged, this, &ChatViewController::onArtifactsArrived);
    connect(m_chat, &ChatService::artifactPreOpenChanged, this, &ChatViewController::onArtifactPreOpen);
    connect(m_chat->transcriptModel(), &ChatTranscriptModel::countChanged, this, &ChatViewController::stateChanged);
}

ChatViewController::~ChatViewController() { dispose(); }

void ChatViewController::setRouteArguments(const QVariantMap& args)
{
    if (m_started || args == m_routeArguments) return;  // one state serves one conversation
    m_routeArguments = args;
    const QString id = args.value(QStringLiteral("conversationId")).toString();
    // An empty id and "new" both stand for a conversation that does not exist yet, which start()
    // opens as a new chat.
    m_conversationId = id.isEmpty() || id == QLatin1String("new") ? std::nullopt : std::optional<QString>(id);
    // The key decides, not its value: arguments with an empty "initialQuery" and a "query" of "hi"
    // give an empty question.
    m_initialQuery = args.value(args.contains(QStringLiteral("initialQuery")) ? QStringLiteral("initialQuery")
                                                                               : QStringLiteral("query"))
                         .toString();
    m_prefilledText = args.value(QStringLiteral("prefilledText")).toString();
    m_initialAttachments = args.value(QStringLiteral("attachments")).value<QList<Attachment>>();
    const QVariant snapshot = args.value(QStringLiteral("snapshot"));
    m_snapshot = snapshot.canConvert<ScreenSnapshot>() && snapshot.isValid()
                     ? std::optional<ScreenSnapshot>(snapshot.value<ScreenSnapshot>())
                     : std::nullopt;
    Q_EMIT routeArgumentsChanged();
    Q_EMIT stateChanged();
}

void ChatViewController::setPresets(const QVariantList& presets)
{
    if (presets == m_presets) return;
    m_presets = presets;
    Q_EMIT stateChanged();
}

QObject* ChatViewController::artifactPanelObject() const { return m_panel.data(); }

void ChatViewController::setArtifactPanelObject(QObject* panel)
{
    if (panel == m_panel) return;
    m_panel = panel;
    Q_EMIT stateChanged();
}

AbstractArtifactPanel* ChatViewController::panel() const { return qobject_cast<AbstractArtifactPanel*>(m_panel.data()); }
QObject* ChatViewController::chatObject() const { return m_chat; }
ConversationDataSource* ChatViewController::source() const { return m_source; }

bool ChatViewController::historyEmpty() const { return m_chat->transcriptModel()->isEmpty(); }
bool ChatViewController::showWarningBanner() const { return m_showWarningBanner && historyEmpty(); }
// Asks the session which chat it serves now. m_session stays set after another chat has taken the
// composer, so the pointer alone does not tell.
bool ChatViewController::composerBound() const { return m_session && m_session->chatService() == m_chat; }

// Tells whether the route arguments carry something to send by itself. A question of nothing but
// spaces does not count, nor does an attachment that is not uploaded.
bool ChatViewController::hasAutoTurn() const
{
    if (!m_initialQuery.trimmed().isEmpty()) return true;
    for (const Attachment& a : m_initialAttachments) {
        if (chat_turn::isUploaded(a)) return true;
    }
    return false;
}

QString ChatViewController::warningBannerText()
{
    const QString product = BrandConfig::brandCode() == QLatin1String("ostrel") ? QStringLiteral("Ostrel Trevik")
                                                                                 : QStringLiteral("Morvane");
    return product + QStringLiteral(" AI can make mistakes. Please review all actions carefully before approving.");
}

// --- Life ---

void ChatViewController::start()
{
    if (m_started || m_disposed) return;
    // Set before anything else: from here a second start() does nothing and setRouteArguments()
    // takes no other conversation.
    m_started = true;
    // A new chat opened as a page: once it has its conversation, the way back leads to that
    // conversation, not to a new chat that would send its opening question again.
    if (!m_conversationId && !m_routeArguments.isEmpty()) {
        Router* router = m_services ? m_services->held<Router>() : nullptr;
        if (router && router->currentPath() == QLatin1String("/conversation/new"))
            m_newChatLocation = router->currentLocation();
    }
    // The task runs up to its first wait before the callback below is queued, so a new chat is
    // already initialised when attachToApp() hands it to the composer.
    detach(initializeChat(), QStringLiteral("[ChatWidget] initialize"));
    QPointer<ChatViewController> self(this);
    frames()->addPostFrameCallback([self] {
        if (self) self->attachToApp();
    });
}

QCoro::Task<void> ChatViewController::initializeChat()
{
    QPointer<ChatViewController> self(this);
    if (!m_conversationId) {
        m_chat->initializeNewChat();
        if (m_snapshot) m_chat->seedScreenSnapshot(*m_snapshot);
        if (!m_prefilledText.isEmpty()) {
            // The composer gets this text only in attachToApp(), a frame later. Setting the flag
            // now keeps the prompts from showing until then.
            m_hasDraftText = true;
            Q_EMIT stateChanged();
        }
        if (hasAutoTurn()) co_await autoSend(true);
        co_return;
    }
    const QString id = *m_conversationId;
    co_await m_chat->initializeConversation(id);
    if (!self || m_disposed) co_return;
    // A turn the server still runs shows as thinking until it ends.
    detach(m_chat->watch().checkRunStatusAndRehydrate(), QStringLiteral("[ChatWidget] run status"));
    // The load that just ended counts as a refresh, so refreshMessages() leaves the history alone
    // for the next kRefreshMinGapMs.
    m_lastRefreshAtMs = m_clock->nowMs();
    startMessageRefreshTimer();
    if (!historyEmpty()) Q_EMIT scrollToBottomRequested();
    if (AbstractArtifactPanel* p = panel()) p->hydrateBindings(id, m_chat->openArtifacts());
    // An opening question is sent into a saved conversation only while that has no messages, so
    // opening it again later does not repeat the question. The snapshot goes only with a new chat.
    if (historyEmpty() && hasAutoTurn()) co_await autoSend(false);
}

// Sends the opening question and attachments of the route after a short delay. They cannot change
// during the wait, since setRouteArguments() refuses new ones once started.
QCoro::Task<void> ChatViewController::autoSend(bool withSnapshot)
{
    QPointer<ChatViewController> self(this);
    co_await m_clock->delay(std::chrono::milliseconds(kAutoSendDelayMs), self.data());
    if (!self || m_disposed) co_return;
    const std::optional<ScreenSnapshot> snapshot = withSnapshot ? m_snapshot : std::nullopt;
    if (withSnapshot) {
        const QString described = snapshot ? snapshot->source + QStringLiteral("/") + QString::number(snapshot->modules.size())
                                                 + QStringLiteral(" modules")
                                           : QStringLiteral("NULL");
        qCDebug(lcChat).noquote() << "[SnapshotDebug] ChatWidget: auto-firing initialQuery with screenSnapshot=" + described;
    }
    const QString text = m_initialQuery;
    const QList<Attachment> attachments = m_initialAttachments;
    co_await handleSendMessage(text, attachments, snapshot);
}

void ChatViewController::attachToApp()
{
    if (m_disposed || m_attached) return;
    m_attached = true;
    // A new chat has no id to give here; handleArtifactsArrived() names the conversation to the
    // panel when the first artifact comes.
    if (AbstractArtifactPanel* p = panel()) p->setActiveConversation(m_conversationId);
    // Without a composer m_session stays null, so drafts, preset taps and activate() have no
    // effect on this view.
    if (!m_usesComposer) {
        Q_EMIT stateChanged();
        return;
    }
    m_session = m_givenSession ? m_givenSession : m_services ? &m_services->composerSession() : nullptr;
    if (m_session) {
        attachSession();
        // Connected after the attach, so that a change announced by the attach does not come back
        // here, and before the draft is set, so that onSessionChanged() can hear of the prefilled
        // text.
        m_sessionConnection = connect(m_session, &FloatingComposerSession::changed, this, &ChatViewController::onSessionChanged);
        if (!m_prefilledText.isEmpty()) m_session->setDraft(m_prefilledText);
    }
    Q_EMIT stateChanged();
}

void ChatViewController::attachSession()
{
    if (!m_session) return;
    // The library picker binds into the conversation: one without an id yet offers none, nor
    // does a client without the library.
    LibraryPickerCallback picker;
    if (m_conversationId && m_services && m_services->made<DocumentPicking>().make) {
        const QPointer<ChatViewController> self(this);
        // The session keeps this callback and may outlive the controller, hence the guarded
        // pointer.
        picker = std::make_shared<const std::function<void()>>([self] {
            if (self) self->openDocumentPicker();
        });
    }
    m_session->attach(m_chat, m_conversationId, picker);
}

QUrl ChatViewController::documentPickerSheet() const
{
    return m_services ? m_services->made<DocumentPicking>().sheet : QUrl();
}

void ChatViewController::openDocumentPicker()
{
    if (m_documentPicker || !m_conversationId || m_disposed || !m_services) return;
    const DocumentPicking& picking = m_services->made<DocumentPicking>();
    if (!picking.make) return;
    // The pick goes to the conversation the dialog was opened for. The panel is looked up only
    // when the pick arrives, as it may have been replaced or destroyed by then, in which case
    // nothing is bound.
    const QString conversationId = *m_conversationId;
    const QPointer<ChatViewController> self(this);
    m_documentPicker = picking.make(
        *m_clock,
        [self, conversationId](const BoundArtifact& artifact) {
            AbstractArtifactPanel* panel = self ? self->panel() : nullptr;
            if (!panel) return;
            // The artifact is bound first, because openBound() opens it by its id within the
            // conversation.
            panel->bindToConversation(conversationId, artifact);
            panel->openBound(conversationId, artifact.artifactId);
        },
        this);
    Q_EMIT documentPickerChanged();
}

void ChatViewController::closeDocumentPicker()
{
    const QPointer<QObject> picker = m_documentPicker;
    if (!picker) return;
    // The dialog is closed: the pick goes out now; the picker (and the dialog over it) goes
    // after the dialog's own close handling has run.
    QMetaObject::invokeMethod(picker, "dialogClosed");
    QMetaObject::invokeMethod(
        this,
        [this, picker] {
            // Two closes in a row queue this twice: the first run clears m_documentPicker, and the
            // second finds another value there and stops. The same check protects a picker opened
            // in between.
            if (m_documentPicker != picker) return;
            m_documentPicker = nullptr;
            Q_EMIT documentPickerChanged();
            if (picker) picker->deleteLater();
        },
        Qt::QueuedConnection);
}

// Gives up the panel and the composer when the view leaves the screen, but leaves the chat and the
// refresh chain running, so that activate() can take both back.
void ChatViewController::deactivate()
{
    if (m_deactivated) return;
    m_deactivated = true;
    if (AbstractArtifactPanel* p = panel()) p->setActiveConversation(std::nullopt);
    if (m_session) {
        // Cut before the detach, so that the session's own change does not reach
        // onSessionChanged(). m_session stays set because activate() attaches to it again.
        disconnect(m_sessionConnection);
        m_session->detach(m_chat);
    }
    Q_EMIT stateChanged();
}

void ChatViewController::activate()
{
    if (!m_deactivated || m_disposed) return;
    m_deactivated = false;
    QPointer<ChatViewController> self(this);
    // Everything is checked again inside the callback, since the view can be left or disposed
    // before the frame comes.
    frames()->addPostFrameCallback([self] {
        if (!self || self->m_disposed || self->m_deactivated || !self->m_session) return;
        // Another chat took the composer meanwhile: it keeps it.
        if (self->m_session->chatService() && self->m_session->chatService() != self->m_chat) return;
        if (AbstractArtifactPanel* p = self->panel()) p->setActiveConversation(self->m_conversationId);
        self->attachSession();
        // Leaving and returning twice within one frame queues two callbacks that both get this
        // far. Dropping the older connection keeps onSessionChanged() from running twice for each
        // change.
        disconnect(self->m_sessionConnection);
        self->m_sessionConnection = connect(self->m_session, &FloatingComposerSession::changed, self,
                                            &ChatViewController::onSessionChanged);
        Q_EMIT self->stateChanged();
    });
}

// Takes effect once, at the latest from the destructor. The composer and the panel are released
// while the chat still works, and the chat ends last, after its source. A chat that was handed in
// is ended too, so its owner must not expect to use it after this view.
void ChatViewController::dispose()
{
    if (m_disposed) return;
    // The refresh chain compares its number after each wait and ends when it no longer matches.
    ++m_refreshGeneration;
    deactivate();
    m_disposed = true;
    m_stepTimer.stop();
    m_jumpDue = false;
    if (m_inputBarHost) m_inputBarHost.reset();
    m_source->dispose();
    m_chat->dispose();
}

// --- The draft, presets and the banner ---

void ChatViewController::onSessionChanged()
{
    if (!m_session || m_disposed) return;
    const bool hasText = !m_session->draft().trimmed().isEmpty();
    // Clearing the draft later does not bring the banner back. Spaces alone leave it in place.
    if (hasText && m_showWarningBanner) m_showWarningBanner = false;
    m_hasDraftText = hasText;
    Q_EMIT stateChanged();
}

void ChatViewController::presetTapped(const QString& prompt)
{
    if (m_session) m_session->setDraft(prompt);  // a tap never sends
}

void ChatViewController::userStartedTyping()
{
    if (!m_showWarningBanner) return;
    m_showWarningBanner = false;
    Q_EMIT stateChanged();
}

// Names the prompts to show: "presets" over an empty transcript, "suggestions" below a
// conversation, and an empty string for none. Without presets nothing shows, even when the last
// reply suggests prompts. A draft, a composer bound to this chat, work in progress or an interrupt
// still waiting at the end hides them as well.
QString ChatViewController::promptArea() const
{
    if (m_presets.isEmpty() || m_hasDraftText || composerBound()) return {};
    if (m_chat->isLoading() || m_chat->isSending() || m_chat->isStreaming()) return {};
    const ChatTranscriptModel* t = m_chat->transcriptModel();
    if (!t->isEmpty() && t->at(t->count() - 1).isPendingInterrupt()) return {};
    if (t->isEmpty()) return QStringLiteral("presets");
    return promptChips().isEmpty() ? QString() : QStringLiteral("suggestions");
}

// Prompts suggested by the last message win if it is the assistant's, all of them, each serving as
// its own label. Otherwise the first three presets are used: with five presets and a user message
// at the end, the chips are presets one to three.
QVariantList ChatViewController::promptChips() const
{
    QVariantList chips;
    const ChatTranscriptModel* t = m_chat->transcriptModel();
    if (!t->isEmpty()) {
        const Message& last = t->at(t->count() - 1);
        const QStringList suggested = last.role() == QLatin1String("assistant") ? last.suggestedPrompts() : QStringList();
        for (const QString& p : suggested) chips << QVariantMap{{"label", p}, {"prompt", p}};
        if (!chips.isEmpty()) return chips;
    }
    for (int i = 0; i < m_presets.size() && i < 3; ++i) {
        const QVariantMap preset = m_presets.at(i).toMap();
        chips << QVariantMap{{"label", preset.value("label")}, {"prompt", preset.value("prompt")}};
    }
    return chips;
}

QString ChatViewController::errorText() const { return errorTextFor(m_chat->errorText(), m_chat->hasError()); }

// Turns the chat's error into the text shown. A blank message becomes the general sentence only
// when there is an error; without one it is returned as it is, so no error gives no text. Messages
// not matched here pass through unchanged.
QString ChatViewController::errorTextFor(const QString& error, bool hasError)
{
    // "Not found" is for a conversation the server does not know; a network or server
    // failure says that loading failed.
    if (error == QLatin1String("session_not_found")) return QStringLiteral("Conversation not found");
    if (error == QLatin1String("Failed to load messages")) return QStringLiteral("I couldn't load this conversation");
    if (hasError && error.trimmed().isEmpty()) return QStringLiteral("Something went wrong");
    return error;
}

// --- Sending ---

QCoro::Task<bool> ChatViewController::handleSendMessage(QString text, QList<Attachment> attachments,
                                                        std::optional<ScreenSnapshot> snapshot)
{
    QPointer<ChatViewController> self(this);
    if (m_showWarningBanner) {
        m_showWarningBanner = false;
        Q_EMIT stateChanged();
    }
    std::optional<QString> artifactId;
    std::optional<QString> fingerprint;
    // The open artifact goes along only if the server has an id for it. Id and fingerprint are
    // read before the wait, so they describe what the user had open when sending, not what the
    // panel shows once the reply begins.
    if (AbstractArtifactPanel* p = panel(); p && p->openArtifact() && p->openArtifact()->backendArtifactId) {
        artifactId = p->openArtifact()->backendArtifactId;
        fingerprint = p->openFingerprint();
    }
    const bool sent = co_await m_chat->sendMessage(text, attachments, snapshot, artifactId, fingerprint);
    // The caller still learns how the send ended, though the view has nothing left to update.
    if (!self || m_disposed) co_return sent;
    if (sent) {
        // A sent turn counts as a refresh too, which holds the timer's next reload back by
        // kRefreshMinGapMs.
        m_lastRefreshAtMs = m_clock->nowMs();
        Q_EMIT scrollToBottomRequested();
    }
    co_return sent;
}

void ChatViewController::retry()
{
    if (m_disposed) return;
    detach(m_chat->retry(), QStringLiteral("[ChatWidget] retry"));
}

void ChatViewController::bindInputBar(QObject* inputBarController)
{
    auto* bar = qobject_cast<ComposerSendTarget*>(inputBarController);
    if (!bar || m_disposed) return;
    // One host serves whichever bar is bound, and it lives until dispose().
    if (!m_inputBarHost) m_inputBarHost = std::make_unique<ChatSendHost>(m_chat);
    bar->setSendHost(m_inputBarHost.get());
    // The bar reads sending and streaming from the chat: it shows Send again once the reply ends.
    disconnect(m_inputBarChanges);
    // The bar's object is the connection's context, so the connection ends with it and the plain
    // pointer in the lambda is not used afterwards. Binding another bar moves the announcements to
    // that one.
    m_inputBarChanges = connect(m_chat, &ChatService::changed, inputBarController, [bar] { bar->sendHostChanged(); });
}

// --- Artifacts ---

void ChatViewController::onArtifactPreOpen()
{
    AbstractArtifactPanel* p = panel();
    if (!p || !m_chat->artifactPreOpen()) return;
    // Shows the file's name as loading before the artifact itself arrives.
    p->beginLoading(m_chat->artifactPreOpen()->fileName);
}

void ChatViewController::onArtifactsArrived() { handleArtifactsArrived(m_chat->boundArtifacts()); }

// Opens the first artifact of the list in the panel; any others are left to the conversation's
// file list, which is told to refresh. An empty list or a missing panel changes nothing.
void ChatViewController::handleArtifactsArrived(const QList<BoundArtifact>& list)
{
    AbstractArtifactPanel* p = panel();
    if (list.isEmpty() || !p) return;
    // The chat's own id comes first because a new chat gets one during its first turn, while
    // m_conversationId keeps what the route said and stays empty.
    const std::optional<QString> target = m_chat->conversationId() ? m_chat->conversationId() : m_conversationId;
    if (target && !p->activeConversationId()) p->setActiveConversation(target);
    const BoundArtifact first = list.first();
    const std::optional<OpenArtifact> open = p->openArtifact();
    // An arriving artifact replaces the open one if it is the same or was derived from it. With
    // "a1" open, "a1" itself and "a2" with parent "a1" replace it, while "b1" without that parent
    // does not and opens without a notice.
    const bool replaces = open && open->backendArtifactId
                          && (*open->backendArtifactId == first.artifactId || first.parentArtifactId == open->backendArtifactId);
    const bool hasTarget = target && !target->isEmpty();
    if (replaces) {
        if (p->openIsDirty()) {
            // The user's edits stay on screen; the new version waits in the file list.
            if (!m_disposed) showSnack(kNewVersionWhileEditing);
            if (hasTarget) p->bumpConversationArtifactsRefresh(target);
            return;
        }
        if (open->format != DocumentFormat::markdown && open->format != DocumentFormat::csv && !m_disposed)
            showSnack(kUpdatedByAssistant);
    }
    // The panel shows its own loading and failure.
    detach(p->openFromBoundArtifact(first, target), QStringLiteral("[ChatWidget] open arrived artifact"));
    if (hasTarget) p->bumpConversationArtifactsRefresh(target);
}

// --- Scrolling and freshness ---

void ChatViewController::onChatChanged()
{
    // Runs once for a new chat opened as a page: the location is cleared after the history entry
    // is rewritten, so later changes leave the history alone.
    if (!m_newChatLocation.isEmpty() && m_chat->conversationId()) {
        const QString id = pathSegment(*m_chat->conversationId());
        if (m_services) m_services->history().replaceEntryLocation(m_newChatLocation, QStringLiteral("/conversation/") + id);
        m_newChatLocation.clear();
    }
    const bool hasPoll = !m_chat->pollStatusTextValue().isEmpty();
    // Only the appearance of a waiting line scrolls down. The texts "", "1 of 9", "2 of 9" in turn
    // give one jump, so a user who scrolls up during the poll is not pulled back by each update.
    if (hasPoll && !m_hadPollStatus) Q_EMIT scrollToBottomRequested();
    m_hadPollStatus = hasPoll;
    Q_EMIT stateChanged();
}

// Takes over the user's place and announces it only when the answer flips, not for each pixel
// scrolled. m_shownAtEnd, once set, stays set: it is what lets setScrollTopOffset() ask for older
// messages.
void ChatViewController::setScrollMetrics(double distanceFromEnd, double contentExtent, bool laidOut)
{
    const bool up = TranscriptFollow::isAway({distanceFromEnd, contentExtent, laidOut}, kScrolledUpPx);
    m_scrolledUp = up;
    if (laidOut && !up) m_shownAtEnd = true;
    if (up == m_showScrollToBottom) return;
    m_showScrollToBottom = up;
    Q_EMIT stateChanged();
}

// With m_askStep set the timer stays idle, and settleTranscript() has to be run by whoever was
// asked.
void ChatViewController::askTranscriptStep()
{
    if (m_disposed) return;
    if (m_askStep) m_askStep();
    else m_stepTimer.start();
}

// One step makes a due jump, then a due follow, then reads the user's place once. The jump's mark
// is cleared before its signal goes out, so a jump asked for while the view moves is kept for the
// next step.
void ChatViewController::settleTranscript()
{
    if (m_disposed) return;
    // The view reports the position it moves to before the signal returns. A jump lays out the
    // rows at the end, which makes a follow due: it is spent here, so that the user's place is
    // read at the end the jump reached, not a step later.
    if (std::exchange(m_jumpDue, false)) Q_EMIT endPositionRequested();
    if (m_follow.follow()) Q_EMIT endPositionRequested();
    readTranscriptPlace();
}

void ChatViewController::readTranscriptPlace()
{
    if (const std::optional<TranscriptPlaceRead> place = m_follow.read())
        setScrollMetrics(place->distanceFromEnd, place->contentExtent, place->laidOut);
}

// Content and Size take note of the new measures and leave the judging to the next step, Position
// is judged at once, and State is only noted.
void ChatViewController::reportTranscript(TranscriptChange change, double contentY, double originY, double contentHeight,
                                          double topMargin, double bottomMargin, double height, bool laidOut, bool moving,
                                          bool holdsRows)
{
    const TranscriptScroll now{contentY, originY, contentHeight, topMargin, bottomMargin, height, laidOut, moving, holdsRows};
    switch (change) {
    case TranscriptChange::Content:
        // The end is followed if the user was at it, and the user's place is read again once the
        // layout pass is over: inside it the list's origin and height need not agree yet, which
        // can place the user far from the end they are at.
        m_follow.contentMoved(now, m_showScrollToBottom);
        askTranscriptStep();
        return;
    case TranscriptChange::Position:
        // A move up by more than the margin calls a due follow off; the step then only reads.
        if (const std::optional<TranscriptPlaceRead> place = m_follow.positionMoved(now))
            setScrollMetrics(place->distanceFromEnd, place->contentExtent, place->laidOut);
        // Comes after the place was taken over, because the same report may be the first to show
        // the transcript at its end. A short history can be at its end and near its top at once
        // and so ask for older messages right away.
        if (laidOut) setScrollTopOffset(now.offsetFromTop());
        return;
    case TranscriptChange::Size:
        // Read after the layout pass: the height changes while the prompts above the input come
        // and go, and a read from inside that pass would feed back into their bindings.
        m_follow.update(now);
        askTranscriptStep();
        return;
    case TranscriptChange::State:
        m_follow.update(now);
        return;
    }
}

void ChatViewController::setScrollTopOffset(double offsetFromTop)
{
    // A history that was just laid out starts at its top: only once the transcript has been
    // shown at its end does reaching the top (by wheel, drag, scroll bar or key) mean the
    // user goes back.
    if (m_disposed || !m_shownAtEnd || offsetFromTop >= kOlderPageReachPx) return;
    // Reports keep coming while the user stays near the top; the loading check keeps them from
    // asking for the same page again.
    if (!m_chat->hasMoreMessages() || m_chat->isLoadingOlder()) return;
    // Sent before the request, so that a receiver can still measure the transcript without the
    // older rows.
    Q_EMIT olderPageRequested();
    m_chat->requestOlderMessages();
}

void ChatViewController::startMessageRefreshTimer()
{
    if (!m_conversationId) return;  // a new chat that gets its id during its first turn runs none
    // The new number makes an earlier chain end at its next check, so one chain goes on
    // refreshing.
    detach(refreshChain(++m_refreshGeneration), QStringLiteral("[ChatWidget] refresh chain"));
}

// Waits, refreshes and waits again. The next interval starts only after the refresh has ended, so
// a slow load does not overlap with the chain's next one.
QCoro::Task<void> ChatViewController::refreshChain(int generation)
{
    QPointer<ChatViewController> self(this);
    for (;;) {
        co_await m_clock->delay(std::chrono::milliseconds(kRefreshIntervalMs), self.data());
        if (!self || m_disposed || generation != m_refreshGeneration) co_return;
        // Until the app reports its first state it counts as active. In any other state the chain
        // keeps waiting but loads nothing.
        if (!m_appState || *m_appState == Qt::ApplicationActive) co_await refreshMessages();
        if (!self || m_disposed || generation != m_refreshGeneration) co_return;
    }
}

// Reloads the history unless the chat is busy, is being polled or has no id yet, the last refresh
// is too recent, or the user has scrolled up. The timer and the return to the app both come
// through here.
QCoro::Task<void> ChatViewController::refreshMessages()
{
    QPointer<ChatViewController> self(this);
    if (m_disposed || m_chat->isLoading() || m_chat->isSending() || m_chat->isStreaming()) co_return;
    if (!m_chat->pollStatusTextValue().isEmpty() || !m_chat->conversationId()) co_return;
    const qint64 now = m_clock->nowMs();
    if (now - m_lastRefreshAtMs < kRefreshMinGapMs) co_return;
    if (m_scrolledUp) co_return;  // the user reads older messages
    // Set before the load, so that a second call during the wait stops at the gap check. The
    // returns above leave it alone: a refresh skipped for a reader further up can run at the next
    // tick after they return to the end.
    m_lastRefreshAtMs = now;
    const int before = m_chat->transcriptModel()->count();
    co_await m_chat->loadMessages(false, true);
    if (!self || m_disposed) co_return;
    // New messages come into view only for a reader at the end: one who scrolled up meanwhile
    // stays where they read.
    if (m_chat->transcriptModel()->count() > before && !m_scrolledUp) Q_EMIT scrollToBottomRequested();
}

void ChatViewController::applicationStateChanged(int state)
{
    // Kept for the refresh chain, which loads only while the app is active. A merely inactive app
    // pauses those loads but does not move the time-away mark below.
    m_appState = state;
    const qint64 now = m_clock->nowMs();
    if (state == Qt::ApplicationActive) {
        // Counted in whole seconds: 30999 ms away are 30 seconds and would not exceed a limit of
        // 30. The refresh still passes the checks of refreshMessages(), so coming back during a
        // reply loads nothing.
        if (m_backgroundedAtMs && (now - *m_backgroundedAtMs) / 1000 > kAwaySeconds)
            detach(refreshMessages(), QStringLiteral("[ChatWidget] refresh on resume"));
        m_backgroundedAtMs = now;
    } else if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden) {
        m_backgroundedAtMs = now;
    }
}

void ChatViewController::showSnack(const QString& text)
{
    // The signal goes out even without services, where no toast can be shown.
    Q_EMIT snackRequested(text);
    if (m_services) m_services->toasts().show(text, {}, ToastVariant::info);
}
