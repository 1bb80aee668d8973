/*
 * Hosts the floating composer: it keeps two input bars, the session's draft and mode, and the
 * presentation in step, and routes what the user sends. Typed text goes from a bar to the other
 * bar and the session; session changes come back through onSessionChanged, which also follows the
 * bound chat and rebuilds the presentation. A send is routed by mode and by whether the page
 * offers a literal binding: straight to the contact, to the reply drafter, to the bound chat or
 * into a new conversation. Sends are coroutines, so they guard the host and copy what they need
 * before they wait.
 */
#include "features/composer/floating_composer_host.h"

#include "app/app_services.h"

#include "app/toast_queue.h"
#include "services/request_failure.h"
#include "routing/router.h"
#include "routing/shell_ask_handoff.h"
#include "features/chat/service/chat_service.h"
#include "state/active_screen_context.h"
#include "core/artifact_panel/abstract_artifact_panel.h"
#include "state/composer_messaging.h"
#include "state/floating_composer_metrics.h"
#include "state/floating_composer_policy.h"
#include "state/floating_composer_session.h"
#include "state/modal_presence.h"
#include "utils/async.h"
#include "utils/frame_scheduler.h"
#include "utils/log_categories.h"
#include "features/composer/voice_services.h"

namespace {

const char* const kHostHint = "What can I do for you today?";

// An attachment counts once its upload has succeeded and it has a URL; one still uploading or
// failed does not make an empty message sendable.
bool hasSendableAttachment(const std::optional<QList<Attachment>>& attachments)
{
    if (!attachments) return false;
    return std::any_of(attachments->cbegin(), attachments->cend(),
                       [](const Attachment& a) { return a.uploadStatus == UploadStatus::success && a.url.has_value(); });
}

// The thread a drafted reply belongs to: the WhatsApp contact, else the social conversation.
QString threadIdOf(const LiteralSendBinding& binding)
{
    // With neither key in the target the result is empty, which callers must treat as an
    // unreachable thread.
    const QMap<QString, QString> target = binding.target();
    if (target.contains(QStringLiteral("contactPhone"))) return target.value(QStringLiteral("contactPhone"));
    return target.value(QStringLiteral("conversationId"));
}

QString platformOf(const LiteralSendBinding& binding)
{
    if (binding.kind() == QLatin1String("ig_dm")) return QStringLiteral("INSTAGRAM");
    if (binding.kind() == QLatin1String("fb_dm")) return QStringLiteral("FACEBOOK");
    // Every kind other than the two above is treated as WhatsApp.
    return QStringLiteral("WHATSAPP");
}

std::optional<QString> platformAccountOf(const LiteralSendBinding& binding)
{
    const QMap<QString, QString> target = binding.target();
    // Only the two direct-message kinds have an account key. For other kinds, or when the target
    // lacks the key, there is no account.
    const char* key = binding.kind() == QLatin1String("ig_dm")   ? "igAccountId"
                      : binding.kind() == QLatin1String("fb_dm") ? "pageId"
                                                                 : nullptr;
    if (!key || !target.contains(QString::fromLatin1(key))) return std::nullopt;
    return target.value(QString::fromLatin1(key));
}

// Takes its arguments by value because it runs detached and may outlive the caller's variables.
QCoro::Task<void> declineTakenOverDraft(QPointer<QObject> service, QString pendingActionId)
{
    auto* actions = dynamic_cast<ThreadPendingActions*>(service.data());
    if (!actions) co_return;
    try {
        const QString reason = QStringLiteral("user-sent-own-message");
        QCoro::Task<void> decline = actions->decline(pendingActionId, reason);
        co_await std::move(decline);
    } catch (...) {
        // By now the user's own message has gone out, so a failed decline is logged and not shown
        // as a failed send.
        qCDebug(lcChat).noquote() << QStringLiteral("[FloatingComposerHost] decline after take-over failed: ")
                                         + describeException(std::current_exception());
    }
}

// Drops the result of a send so that it can be detached as a task without a value.
QCoro::Task<void> composerHostIgnoring(QCoro::Task<bool> task) { co_await std::move(task); }

} // namespace

FloatingComposerHostController::FloatingComposerHostController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_modals(&services.modalPresence())
    , m_toasts(&services.toasts())
    , m_metrics(&services.composerMetrics())
    , m_presentation(new ComposerPresentation(this))
    , m_desktopBar(new DesktopInputBarController(services, this))
    , m_homeBar(new HomeStyleInputBarController(services, this))
{
    // Both bars share one staging controller and one send host, so staged attachments and sending
    // do not depend on which bar is on screen.
    for (InputBarController* bar : {static_cast<InputBarController*>(m_desktopBar), static_cast<InputBarController*>(m_homeBar)}) {
        bar->setStagingController(&m_staging);
        bar->setSendHost(this);
        connect(bar, &InputBarController::textChanged, this, [this, bar] { onBarTextChanged(bar); });
    }
    QPointer<AppServices> root(&services);
    // The callback holds the services through a guarded pointer and reports false, meaning not
    // sent, once they are gone.
    m_newConversation = [root](const QString& text, const std::optional<QList<Attachment>>& attachments) {
        if (!root) return false;
        return ShellAskHandoff::ask(root->held<Router>(), text, attachments, &root->activeScreen());
    };
    // The number of open modals decides shown(), so a change in it has to be announced as a change
    // of the host.
    connect(m_modals, &ModalPresence::countChanged, this, &FloatingComposerHostController::changed);
    // This pushes the draft into both bars and refreshes the presentation, so it must come after
    // they are made.
    setSession(&services.composerSession());
    setMessaging(services.literalSender(), services.replyDrafter());
}

void FloatingComposerHostController::tellError(const QString& title, const QString& message)
{
    if (m_toasts) m_toasts->show(title, message, ToastVariant::error);
}

FloatingComposerHostController::~FloatingComposerHostController()
{
    // QObject would drop these connections only in its own destructor, after this class's members
    // are gone. Cutting them here keeps a late signal from reaching destroyed state.
    for (const QMetaObject::Connection& c : std::as_const(m_sessionConnections)) QObject::disconnect(c);
    QObject::disconnect(m_chatConnection);
    QObject::disconnect(m_artifactsConnection);
    // The bars go first: they must not reach back into a half-destroyed host.
    m_desktopBar->setSendHost(nullptr);
    m_homeBar->setSendHost(nullptr);
}

// Callers get a session even when none is attached: the fallback is made on first use and kept.
// Only an attached session is connected to onSessionChanged.
FloatingComposerSession& FloatingComposerHostController::session() const
{
    if (m_session) return *m_session;
    // Without a root there is no frame to wait for: changes are announced at once.
    if (!m_ownSession) m_ownSession = std::make_unique<FloatingComposerSession>(FrameSchedulerSource());
    return *m_ownSession;
}

void FloatingComposerHostController::setSession(FloatingComposerSession* session)
{
    // The old session's connections go first; otherwise its changes would keep driving the bars
    // alongside those of the new one.
    for (const QMetaObject::Connection& c : std::as_const(m_sessionConnections)) QObject::disconnect(c);
    m_sessionConnections.clear();
    m_session = session;
    if (!session) return;
    m_sessionConnections << connect(session, &FloatingComposerSession::changed, this, &FloatingComposerHostController::onSessionChanged);
    m_sessionConnections << connect(session, &FloatingComposerSession::focusRequestsChanged, this,
                                    &FloatingComposerHostController::focusRequested);
    // Called once by hand so that the bars and the presentation take over the new session's state
    // without waiting for its first signal.
    onSessionChanged();
}

void FloatingComposerHostController::setPanel(AbstractArtifactPanel* panel)
{
    if (panel == m_panel) return;
    m_panel = panel;
    Q_EMIT changed();
}

void FloatingComposerHostController::setMessaging(std::shared_ptr<LiteralSender> sender, std::shared_ptr<ReplyDraftApi> drafter)
{
    m_literalSender = std::move(sender);
    m_drafter = std::move(drafter);
}

void FloatingComposerHostController::setPath(const QString& path)
{
    // The first path ever set resets nothing, since no earlier page exists. Going from "/a" to
    // "/b" queues one reset, and setting "/b" again queues none.
    if (m_lastPath && *m_lastPath != path) {
        // The new page declares its own capabilities; the old page's go right after this change.
        QPointer<FloatingComposerHostController> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self && self->m_session) self->m_session->resetCapabilities();
            },
            Qt::QueuedConnection);
    }
    m_lastPath = path;
    if (path == m_path) return;
    m_path = path;
    Q_EMIT pathChanged();
    Q_EMIT changed();
}

void FloatingComposerHostController::setWindowWidth(double width)
{
    if (width == windowWidth()) return;
    m_presentation->setWindowWidth(width);
    Q_EMIT changed();
}

bool FloatingComposerHostController::shown() const
{
    // The composer shows when the route's policy allows it and no modal is open; without a modal
    // counter, none counts as open.
    return policyForRoute(m_path) != FloatingComposerPolicy::never && (!m_modals || m_modals->count() == 0);
}

ChatService* FloatingComposerHostController::boundChat() const
{
    // A disposed chat is treated like no chat at all. Other methods ask here each time and do not
    // keep the pointer, because the session may change its chat between calls.
    auto* chat = qobject_cast<ChatService*>(session().chatService());
    return chat && !chat->isDisposed() ? chat : nullptr;
}

QObject* FloatingComposerHostController::chat() const { return boundChat(); }

QString FloatingComposerHostController::conversationId() const { return session().conversationIdText(); }

bool FloatingComposerHostController::canPickFromLibrary() const { return session().canPickFromLibrary(); }

void FloatingComposerHostController::pickFromLibrary()
{
    if (LibraryPickerCallback pick = session().onPickFromLibrary()) (*pick)();
}

void FloatingComposerHostController::reportHeight(double height)
{
    // A height of zero or less is ignored, so the last real height stays in the metrics.
    if (height > 0 && m_metrics) m_metrics->setHeight(height);
}

void FloatingComposerHostController::onBarTextChanged(InputBarController* bar)
{
    // The comparisons below end the echo between the bars and the session: when a text set here
    // comes back as another change, the sides already match and nothing more is written.
    const QString text = bar->text();
    // One text for both bars, so a swap across the width breakpoint keeps every word.
    for (InputBarController* other : {static_cast<InputBarController*>(m_desktopBar), static_cast<InputBarController*>(m_homeBar)})
        if (other != bar && other->text() != text) other->setText(text);
    if (m_session && m_session->draft() != text) m_session->setDraft(text);
}

void FloatingComposerHostController::onSessionChanged()
{
    if (m_session) {
        const QString draft = m_session->draft();
        // A bar that already holds the draft is left alone, so typing keeps its caret position.
        // Text that came from elsewhere puts the caret at its end.
        if (m_desktopBar->text() != draft) {
            m_desktopBar->setText(draft);
            Q_EMIT m_desktopBar->caretRequested(static_cast<int>(draft.size()));
        }
        if (m_homeBar->text() != draft) {
            m_homeBar->setText(draft);
            Q_EMIT m_homeBar->caretRequested(static_cast<int>(draft.size()));
        }
    }
    // The chat and the presentation are brought up to date before changed() goes out, so its
    // listeners read the new state.
    followChat();
    refreshPresentation();
    Q_EMIT changed();
}

void FloatingComposerHostController::followChat()
{
    ChatService* chat = boundChat();
    // Session changes also arrive for drafts and modes, so an unchanged chat keeps its connections
    // and the bars are not told to update for nothing.
    if (chat == m_listenedChat) return;
    QObject::disconnect(m_chatConnection);
    QObject::disconnect(m_artifactsConnection);
    m_listenedChat = chat;
    if (chat) {
        // The bars' loading and streaming states are read from the chat through this host, so each
        // chat change must be passed on to both bars.
        m_chatConnection = connect(chat, &ChatService::changed, this, [this] {
            Q_EMIT m_desktopBar->stateChanged();
            Q_EMIT m_homeBar->stateChanged();
            Q_EMIT changed();
        });
        // What the replies bind to the conversation shows as chips above the bar.
        m_artifactsConnection = connect(chat, &ChatService::boundArtifactsChanged, this, [this, chat] {
            // Bindings are recorded under a conversation id, so a chat that has none yet records
            // nothing.
            if (m_panel && chat->conversationId()) m_panel->recordBindings(*chat->conversationId(), chat->boundArtifacts());
        });
    }
    // Also runs when the chat has become null, so that the bars leave a loading or streaming state
    // taken from the old chat.
    Q_EMIT m_desktopBar->stateChanged();
    Q_EMIT m_homeBar->stateChanged();
}

void FloatingComposerHostController::refreshPresentation()
{
    FloatingComposerSession& s = session();
    ComposerCapabilitiesPtr capabilities = s.capabilities();
    const bool paActive = s.activePendingActionId().has_value();
    // The session's active pending action overrides what the page declared. If the page says false
    // while an action is active, a copy with paPending true is used here, and the page's own
    // object stays unchanged.
    if (capabilities && capabilities->paPending() != paActive) {
        capabilities = ComposerCapabilities::make({.literalBinding = capabilities->literalBinding(),
                                                   .defaultMode = capabilities->defaultMode(),
                                                   .paPending = paActive,
                                                   .youModeHint = capabilities->youModeHint(),
                                                   .youDisclaimer = capabilities->youDisclaimer()});
    }
    const bool bound = capabilities && capabilities->literalBinding().has_value();
    ComposerInputs inputs;
    inputs.windowWidth = m_presentation->windowWidth();
    inputs.mode = s.mode();
    inputs.capabilities = capabilities;
    inputs.hintText = QString::fromUtf8(kHostHint);
    inputs.showDisclaimer = true;
    inputs.embedModeToggle = false;
    // The drafting row stands for a draft that is still to come: the assistant mode is on, there
    // is a contact to reply to and no draft is pending. Once a pending action exists, the status
    // returns to idle.
    inputs.aiStatus = s.mode() == ComposerMode::aiRegen && bound && !paActive ? AiStatusRowState::drafting : AiStatusRowState::idle;
    m_presentation->setInputs(std::move(inputs));
}

bool FloatingComposerHostController::composerIsLoading() const
{
    ChatService* chat = boundChat();
    return chat && chat->isSending();
}

bool FloatingComposerHostController::composerIsStreaming() const
{
    ChatService* chat = boundChat();
    return chat && chat->isStreaming();
}

void FloatingComposerHostController::stopFromComposer()
{
    if (ChatService* chat = boundChat()) chat->stopGeneration();
}

QCoro::Task<bool> FloatingComposerHostController::sendFromComposer(const QString& text,
                                                                   const std::optional<QList<Attachment>>& attachments)
{
    // The parameters are references that may not survive a suspension, so the rest of the
    // coroutine works on these copies.
    const QString trimmed = text.trimmed();
    std::optional<QList<Attachment>> files = attachments;
    // A text of spaces alone is refused unless at least one attachment is ready to send.
    if (trimmed.isEmpty() && !hasSendableAttachment(files)) co_return false;
    QPointer<FloatingComposerHostController> self(this);
    bool accepted = false;
    // The mode is read once, so switching it while a send is under way does not reroute that send.
    switch (session().mode()) {
    case ComposerMode::you: {
        QCoro::Task<bool> send = sendLiteral(trimmed, files);
        accepted = co_await std::move(send);
        break;
    }
    case ComposerMode::youPlusAiRefine: {
        QCoro::Task<bool> send = dispatch(trimmed, files, true);
        accepted = co_await std::move(send);
        break;
    }
    case ComposerMode::aiRegen: {
        QCoro::Task<bool> send = dispatch(trimmed, files, false);
        accepted = co_await std::move(send);
        break;
    }
    }
    // The host may have been destroyed during the wait; the outcome is still returned, but no
    // member may be touched.
    if (!self) co_return accepted;
    if (accepted) {
        // The draft is cleared after an accepted send, so a refused or failed one leaves the
        // user's words in place.
        session().clearDraft();
        Q_EMIT focusReleased();
    }
    co_return accepted;
}

QCoro::Task<bool> FloatingComposerHostController::sendLiteral(QString text, std::optional<QList<Attachment>> attachments)
{
    Q_UNUSED(attachments); // a literal reply carries text only
    FloatingComposerSession& s = session();
    const ComposerCapabilitiesPtr capabilities = s.capabilities();
    if (!capabilities || !capabilities->literalBinding()) {
        tellError(QStringLiteral("Cannot send — You mode lost its target."));
        co_return false;
    }
    // The binding, pending id and service are taken before the wait, so a page change during the
    // send cannot redirect it or cause a later draft to be declined.
    const LiteralSendBinding binding = *capabilities->literalBinding();
    const std::optional<QString> activePa = s.activePendingActionId();
    QPointer<QObject> actions = s.pendingActionsService();
    QPointer<FloatingComposerHostController> self(this);
    std::shared_ptr<LiteralSender> sender = m_literalSender;
    try {
        // A missing sender is thrown so that it takes the same path as a failed send: an error
        // toast and a false result.
        if (!sender) throw std::runtime_error("No literal-send route for kind=" + binding.kind().toStdString());
        const QList<Attachment> none;
        QCoro::Task<void> send = sender->send(binding, text, none);
        co_await std::move(send);
    } catch (...) {
        // The assistant's draft stays pending and the text stays in the field.
        if (self) tellError(QStringLiteral("Failed to send"), friendlyFailureText(std::current_exception()));
        co_return false;
    }
    // The decline is detached, so the send reports success without waiting for it. It uses no
    // member of the host and can finish after the host is gone.
    if (activePa && actions) detach(declineTakenOverDraft(actions, *activePa), QStringLiteral("[FloatingComposerHost] decline"));
    co_return true;
}

// Without a literal binding the message goes to the assistant's chat, or starts a new conversation
// when none is bound. With a binding nothing is sent to the contact here: the drafter returns a
// snapshot of a reply, which goes to the pending actions.
QCoro::Task<bool> FloatingComposerHostController::dispatch(QString text, std::optional<QList<Attachment>> attachments,
                                                           bool withGuidance)
{
    FloatingComposerSession& s = session();
    const ComposerCapabilitiesPtr capabilities = s.capabilities();
    if (!capabilities || !capabilities->literalBinding()) {
        // Without guidance the typed text is withheld. "Hello" in that case becomes an empty text,
        // and the call returns false unless an attachment can be sent.
        const QString sentText = withGuidance ? text : QString();
        if (sentText.trimmed().isEmpty() && !hasSendableAttachment(attachments)) co_return false;
        if (boundChat()) {
            const QList<Attachment> files = attachments.value_or(QList<Attachment>{});
            QCoro::Task<bool> send = sendToChat(sentText, files);
            const bool opened = co_await std::move(send);
            co_return opened;
        }
        co_return m_newConversation && m_newConversation(sentText, attachments);
    }

    const LiteralSendBinding binding = *capabilities->literalBinding();
    const QString threadId = threadIdOf(binding);
    if (threadId.isEmpty()) {
        tellError(QStringLiteral("Cannot reach this conversation."));
        co_return false;
    }
    const QString platform = platformOf(binding);
    const std::optional<QString> account = platformAccountOf(binding);
    // No value means that the user gave no guidance. With guidance on, the text is passed even if
    // it is empty, as with a message of attachments alone.
    const std::optional<QString> guidance = withGuidance ? std::optional<QString>(text) : std::nullopt;
    const std::optional<QString> activePa = s.activePendingActionId();
    // The drafts of the thread as they were bound when the dispatch started.
    QPointer<QObject> actions = s.pendingActionsService();
    QPointer<FloatingComposerHostController> self(this);
    // The shared pointer keeps the drafter alive through the wait even if setMessaging replaces it
    // meanwhile.
    std::shared_ptr<ReplyDraftApi> drafter = m_drafter;
    Json snapshot;
    try {
        if (!drafter) throw std::runtime_error("no reply drafter");
        // An active pending action has its own draft regenerated; otherwise a draft is requested
        // for the thread.
        QCoro::Task<Json> draft = activePa ? drafter->regenerateDraft(*activePa, guidance)
                                           : drafter->draftForThread(threadId, platform, account, guidance);
        snapshot = co_await std::move(draft);
    } catch (const ColdStartNoSeedError&) {
        // This case has its own message because trying again would not help: the user has to write
        // the first reply.
        if (self) tellError(QStringLiteral("No conversation to draft from"), QStringLiteral("Type your reply directly."));
        co_return false;
    } catch (...) {
        if (!self) co_return false;
        tellError(QStringLiteral("Could not draft the reply"), QStringLiteral("Please try again in a moment."));
        qCDebug(lcChat).noquote() << QStringLiteral("[FloatingComposerHost] composer dispatch failed: ")
                                         + describeException(std::current_exception());
        co_return false;
    }
    if (!self) co_return false;
    // The cast gives null when the service is gone or does not handle pending actions. The
    // snapshot is then dropped, but the dispatch still counts as accepted.
    if (auto* pending = dynamic_cast<ThreadPendingActions*>(actions.data())) pending->upsertSnapshot(snapshot);
    co_return true;
}

QCoro::Task<bool> FloatingComposerHostController::sendToChat(QString text, QList<Attachment> attachments)
{
    // Looks the chat up again and returns false when there is none, so callers need not pass it
    // in.
    QPointer<ChatService> chat = boundChat();
    if (!chat) co_return false;
    std::optional<QString> artifactId;
    std::optional<QString> fingerprint;
    // The side panel's document is context only when it was opened from this conversation.
    if (m_panel && m_panel->openArtifact()) {
        const OpenArtifact& open = *m_panel->openArtifact();
        const std::optional<QString> conversation = session().conversationId();
        // A document opened from conversation A is not sent along while conversation B is current.
        // Requiring a conversation id also keeps a new conversation, which has none, from
        // matching. The artifact id and fingerprint are set together or not at all.
        if (open.backendArtifactId && conversation && open.openedFromConversationId == conversation) {
            artifactId = open.backendArtifactId;
            fingerprint = m_panel->openFingerprint();
        }
    }
    const std::optional<ScreenSnapshot> noSnapshot;
    QCoro::Task<bool> send = chat->sendMessage(text, attachments, noSnapshot, artifactId, fingerprint);
    const bool opened = co_await std::move(send);
    co_return opened;
}

// Returns at once; the send runs on detached and its result is not reported to the view.
void FloatingComposerHostController::tapSuggestion(const QString& prompt)
{
    detach(composerHostIgnoring(sendSuggestion(prompt)), QStringLiteral("[FloatingComposerHost] suggestion"));
}

QCoro::Task<bool> FloatingComposerHostController::sendSuggestion(QString prompt)
{
    QPointer<FloatingComposerHostController> self(this);
    bool sent = false;
    // A suggestion does not pass through the mode switch of sendFromComposer: it goes to the chat
    // or a new conversation even in a mode that replies to a contact.
    if (boundChat()) {
        QCoro::Task<bool> send = sendToChat(prompt, {});
        sent = co_await std::move(send);
    } else {
        sent = m_newConversation && m_newConversation(prompt, std::nullopt);
    }
    if (!self || !sent) co_return sent;
    // What the user had typed goes only once the prompt went out in its place.
    session().clearDraft();
    // Emptying one bar is enough when it signals the change, because onBarTextChanged carries the
    // text to the other.
    m_desktopBar->setText(QString());
    co_return true;
}

void FloatingComposerHostController::changeMode(int mode)
{
    // The view passes a plain integer, so it is checked before the cast. The upper bound relies on
    // aiRegen being the last mode; one added after it would be refused here.
    if (mode < 0 || mode > static_cast<int>(ComposerMode::aiRegen)) return;
    detach(handleModeChange(static_cast<ComposerMode>(mode)), QStringLiteral("[FloatingComposerHost] mode change"));
}

void FloatingComposerHostController::setAutonomousDraftInFlight(bool inFlight)
{
    // Repeating the current value announces nothing.
    if (inFlight == m_autonomousDraftInFlight) return;
    m_autonomousDraftInFlight = inFlight;
    Q_EMIT changed();
}

// Switches the mode and, on entering the assistant mode for a contact with no pending draft,
// requests one without waiting for a send. If that draft cannot be made, the previous mode is
// restored.
QCoro::Task<void> FloatingComposerHostController::handleModeChange(ComposerMode mode)
{
    FloatingComposerSession& s = session();
    // Read before setMode, since this is the mode that setBack returns to.
    const ComposerMode previous = s.mode();
    try {
        s.setMode(mode);
    } catch (const std::exception& e) {
        qCDebug(lcChat).noquote() << QStringLiteral("[FloatingComposerHost] mode refused: ") + QString::fromUtf8(e.what());
        co_return;
    }
    const ComposerCapabilitiesPtr capabilities = s.capabilities();
    // A pending draft or a request already in flight ends the work here, so switching back and
    // forth does not ask for a second draft.
    if (mode != ComposerMode::aiRegen || !capabilities || !capabilities->literalBinding() || s.activePendingActionId()
        || m_autonomousDraftInFlight)
        co_return;
    QPointer<FloatingComposerHostController> self(this);
    QPointer<FloatingComposerSession> sessionGuard(&s);
    // Sets the mode on the session directly, not through changeMode, so going back cannot start
    // another draft. A refusal is caught here because this also runs inside the handlers below,
    // where nothing else would catch it.
    const auto setBack = [&] {
        try {
            if (sessionGuard) sessionGuard->setMode(previous);
        } catch (const std::exception& e) {
            qCDebug(lcChat).noquote() << QStringLiteral("[FloatingComposerHost] mode set back refused: ") + QString::fromUtf8(e.what());
        }
    };
    const LiteralSendBinding binding = *capabilities->literalBinding();
    const QString threadId = threadIdOf(binding);
    if (threadId.isEmpty()) {
        // This check comes before the in-flight flag is raised, so leaving early has no flag to
        // clear.
        tellError(QStringLiteral("Cannot reach this conversation."));
        setBack();
        co_return;
    }
    // Raised before the wait so that a mode change arriving meanwhile sees it and requests
    // nothing.
    setAutonomousDraftInFlight(true);
    std::shared_ptr<ReplyDraftApi> drafter = m_drafter;
    try {
        if (!drafter) throw std::runtime_error("no reply drafter");
        const QString platform = platformOf(binding);
        const std::optional<QString> account = platformAccountOf(binding);
        const std::optional<QString> noGuidance;
        QCoro::Task<Json> draft = drafter->draftForThread(threadId, platform, account, noGuidance);
        const Json snapshot = co_await std::move(draft);
        // If the host is gone, the flag went with it, so leaving without clearing it is correct.
        if (!self) co_return;
        // The session can end while the host lives on; the snapshot then has nowhere to go and is
        // dropped.
        if (auto* pending = dynamic_cast<ThreadPendingActions*>(sessionGuard ? sessionGuard->pendingActionsService() : nullptr))
            pending->upsertSnapshot(snapshot);
    } catch (const ColdStartNoSeedError&) {
        if (!self) co_return;
        tellError(QStringLiteral("No conversation to draft from yet — type your first reply."));
        setBack();
    } catch (...) {
        if (!self) co_return;
        tellError(QStringLiteral("Could not draft the reply"), QStringLiteral("Please try again in a moment."));
        qCDebug(lcChat).noquote() << QStringLiteral("[FloatingComposerHost] autonomous AI draft failed: ")
                                         + describeException(std::current_exception());
        setBack();
    }
    // Success and both handled failures meet here, so the flag cannot stay raised on a living host
    // and block later drafts.
    setAutonomousDraftInFlight(false);
}
