/*
 * Connects a private chat service to two composer bars and a transcript view. Chat notifications
 * arrive in onServiceChanged, which updates the bars, announces changed failure values, asks for
 * scrolling and reports the two outcomes the host waits for. Text travels the other way, from a
 * bar through sendFromComposer into the chat. The id must be set before start() has an effect, and
 * the released flag is tested after every await and in every frame callback.
 */
#include "features/onboarding/proposals/strategize/setup_session_canvas.h"

#include "app/app_services.h"
#include "features/chat/chat_payloads/chat_payload_kinds.h"
#include "models/message.h"
#include "features/chat/service/chat_service.h"
#include "utils/async.h"
#include "utils/frame_scheduler.h"
#include "net/dio_client.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "features/chat/conversation/conversation_data_source.h"
#include "features/chat_cards/interrupt_card/payload_kind_registry.h"
#include "features/composer/composer_presentation.h"
#include "features/composer/input_bar_controller.h"
#include "features/composer/voice_services.h"

#include <QQmlEngine>

namespace setup_canvas {

bool isFinalizedStrategyDraft(const Message& message)
{
    // Missing or non-object metadata is an ordinary message, so the answer is false before any key
    // is read.
    if (!message.metadata || !message.metadata->is_object()) return false;
    const Json& meta = *message.metadata;
    const auto is = [&meta](std::string_view key, const char* expected) {
        return json::exact::textIf(meta, key) == QLatin1String(expected);
    };
    if (!is("type", "interrupt") || !is("interruptStatus", "RESOLVED") || !is("resolutionKind", "finalized")) return false;
    const std::optional<ChatPayloadKind> kind = ChatPayloadKind::fromWire(json::exact::textIf(meta, "payloadKind"));
    // A kind that fromWire does not recognise gives no value and therefore false.
    return kind && kind->isStrategyDraft();
}

// With 800 available and a keyboard of 300 the result is 500; with 400 and 300 it is 200, not 100.
double maxHeight(double availableHeight, double keyboardInset) { return std::max(200.0, availableHeight - keyboardInset); }

} // namespace setup_canvas

namespace {
using CanvasSelf = QPointer<SetupSessionCanvasController>;
}

SetupSessionCanvasController::SetupSessionCanvasController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    // The interrupt cards of the transcript need their kinds; only the first call registers.
    registerDefaultPayloadKinds(m_services.made<PayloadKindRegistry>());

    m_chat = new ChatService(m_services.interruptDecisions(), m_services.clock(), m_services.http(), m_services.frameSource(), nullptr, this);
    m_chat->setHistoryLoader(ChatService::serverHistoryLoader());
    m_chat->setEntityRefresh(&m_services.entityRefresh());
    m_chat->setConversationNotifier(&m_services.made<ChatConversationNotifier>());
    m_source = new ChatServiceConversationDataSource(m_chat, this);
    // Both connections are kept so that release() can cut them before the chat is disposed.
    m_listener = connect(m_chat, &ChatService::changed, this, &SetupSessionCanvasController::onServiceChanged);
    // A reply that only grew changes nothing of the canvas but where the transcript ends.
    m_growthListener = connect(m_chat, &ChatService::replyGrew, this, [this] {
        if (!m_released && (m_chat->isStreaming() || m_chat->isSending())) scrollToBottom();
    });
    m_presentation = new ComposerPresentation(this);
    // The canvas sends text only: its bars dictate and tell the root's toasts, and upload nothing.
    const InputBarParts bars{.dictation = &rootTranscription(m_services),
                             .toasts = &m_services.toasts(),
                             .clock = m_services.http().sharedClock()};
    m_desktopBar = new DesktopInputBarController(bars, this);
    m_homeBar = new HomeStyleInputBarController(bars, this);
    m_desktopBar->setSendHost(this);
    m_homeBar->setSendHost(this);
    // The composer's look never changes with the chat (the window width is set on its own).
    ComposerInputs inputs;
    inputs.windowWidth = m_presentation->windowWidth();
    inputs.mode = ComposerMode::youPlusAiRefine;
    inputs.hintText = QString::fromUtf8(kHint);
    inputs.showDisclaimer = false;
    inputs.aiStatus = AiStatusRowState::idle;
    m_presentation->setInputs(std::move(inputs));
    // No notification has arrived yet, so the bars get their first enabled and loading values
    // here.
    refreshComposer();
}

SetupSessionCanvasController::~SetupSessionCanvasController()
{
    // The bars are children and are destroyed by the QObject base after this part of the object is
    // gone, so their pointer to this send host is cleared first.
    release();
    if (m_desktopBar) m_desktopBar->setSendHost(nullptr);
    if (m_homeBar) m_homeBar->setSendHost(nullptr);
}

void SetupSessionCanvasController::setConversationId(const QString& id)
{
    // The first non-empty id wins: after "a", setting "b" changes nothing and announces nothing.
    if (!m_conversationId.isEmpty() || id.isEmpty()) return;
    m_conversationId = id;
    Q_EMIT changed();
}

void SetupSessionCanvasController::setInitialMessage(const QString& text)
{
    // Fixed once start() has run, because the coroutine there reads the text only after the
    // conversation has loaded.
    if (m_initStarted || text == m_initialMessage) return;
    m_initialMessage = text;
    Q_EMIT changed();
}

QObject* SetupSessionCanvasController::chatObject() const { return m_chat; }

ConversationDataSource* SetupSessionCanvasController::source() const { return m_source; }

double SetupSessionCanvasController::windowWidth() const { return m_presentation ? m_presentation->windowWidth() : 0; }

void SetupSessionCanvasController::setWindowWidth(double width)
{
    if (!m_presentation || width == m_presentation->windowWidth()) return;
    m_presentation->setWindowWidth(width);
    Q_EMIT changed();
}

QString SetupSessionCanvasController::errorText() const
{
    if (!m_chat || !m_chat->hasError()) return {};
    // Tested before the failed step, since this error is answered by a repair and not by a retry,
    // whichever step met it.
    if (m_chat->errorText() == QLatin1String(kNotFound)) return QStringLiteral("Refreshing your session…");
    using Step = ChatService::FailedStep;
    switch (m_chat->failedStep()) {
    case Step::send: return QString::fromUtf8(kSendFailed);
    case Step::answer: return QString::fromUtf8(kAnswerFailed);
    // The chat words a lock-in's failure itself: the server's message, or its own text.
    case Step::lockIn: return m_chat->errorText();
    case Step::reply: return QString::fromUtf8(kReplyBroke);
    case Step::none:
    case Step::load:
    case Step::edit: break;
    }
    // A failed load, an edit and an error without a step share this text.
    return QString::fromUtf8(kLoadFailed);
}

bool SetupSessionCanvasController::failureBandShown() const
{
    // With no rows the transcript's own error view speaks, so the two are not shown together.
    return m_chat && !m_released && m_chat->hasError() && m_chat->transcriptModel()->count() > 0;
}

bool SetupSessionCanvasController::errorOffersRetry() const
{
    return m_chat && m_chat->hasError() && m_chat->errorText() != QLatin1String(kNotFound);
}

void SetupSessionCanvasController::start()
{
    // A call before the id is known leaves the flag unset, so start() can be called again later.
    if (m_released || m_initStarted || !m_chat || m_conversationId.isEmpty()) return;
    m_initStarted = true;
    detach(
        [](CanvasSelf self, QPointer<ChatService> chat, QString id) -> QCoro::Task<void> {
            auto opening = chat->initializeConversation(id);
            co_await std::move(opening);
            // The canvas or the chat may have gone during the load; the opening message is sent
            // only if both remain.
            if (!self || self->m_released || !chat) co_return;
            const QString first = self->m_initialMessage.trimmed();
            // A session with history resumes silently; one that failed to load gets nothing.
            if (first.isEmpty() || !chat->messages().isEmpty() || chat->hasError()) co_return;
            auto sending = chat->sendMessage(first);
            co_await std::move(sending);
        }(CanvasSelf(this), QPointer<ChatService>(m_chat), m_conversationId),
        QStringLiteral("[SetupSessionCanvas] open"));
}

void SetupSessionCanvasController::afterFrame(FrameStep when, std::function<void()> step)
{
    CanvasSelf self(this);
    // The check runs when the frame comes, not when the step is queued. That is what lets callers
    // capture a plain this in their steps.
    auto run = [self, step = std::move(step)] {
        if (self && !self->m_released) step();
    };
    if (when == FrameStep::tick) m_services.frames()->addFrameTickCallback(std::move(run));
    else m_services.frames()->addPostFrameCallback(std::move(run));
}

void SetupSessionCanvasController::onServiceChanged()
{
    if (m_released) return;
    refreshComposer();
    // The chat announces every token; the canvas's own state changes far more rarely.
    const QString error = errorText();
    const bool retry = errorOffersRetry();
    const bool band = failureBandShown();
    // Comparing with the last announced values keeps a long streamed reply from re-evaluating the
    // bindings on every token.
    if (error != m_shownError || retry != m_shownRetry || band != m_shownBand) {
        m_shownError = error;
        m_shownRetry = retry;
        m_shownBand = band;
        Q_EMIT changed();
    }
    if (m_chat->isStreaming() || m_chat->isSending()) scrollToBottom();
    if (!m_notFoundReported && m_chat->errorText() == QLatin1String(kNotFound)) {
        // Set before the frame callback is queued, so further notifications ahead of that frame do
        // not queue a second report.
        m_notFoundReported = true;
        afterFrame(FrameStep::shown, [this] { Q_EMIT sessionNotFound(); });
        return; // ratification is looked at on the next notification
    }
    // Also ends the scan below: after the report, later tokens no longer walk the whole
    // transcript.
    if (m_ratifiedReported) return;
    // The whole transcript is read, so a draft finalised before this canvas opened is reported
    // too.
    for (const Message& message : m_chat->transcriptModel()->messages()) {
        if (!setup_canvas::isFinalizedStrategyDraft(message)) continue;
        m_ratifiedReported = true;
        afterFrame(FrameStep::shown, [this] { Q_EMIT ratified(); });
        return;
    }
}

void SetupSessionCanvasController::scrollToBottom()
{
    // Five tokens before one tick lead to a single request.
    if (m_scrollScheduled) return;
    m_scrollScheduled = true;
    // At the frame tick, with the reply's newest text announced first: the view is put at the
    // end the coming frame shows, in that same frame, instead of in a frame of its own after it.
    afterFrame(FrameStep::tick, [this] {
        // Cleared first, so a change announced from here on can ask for the next frame.
        m_scrollScheduled = false;
        m_chat->transcriptModel()->flushStreamedChanges();
        ++m_scrollRequests;
        const int rows = m_chat->transcriptModel()->count();
        // The remembered count starts at -1, so the first request is always animated. With 4 rows
        // then and 4 at the next tick the view jumps; at 5 it glides.
        const bool added = rows != m_scrolledRows;
        m_scrolledRows = rows;
        Q_EMIT scrollToEndRequested(added);
    });
}

void SetupSessionCanvasController::refreshComposer()
{
    if (!m_presentation) return;
    // Sending and streaming both lock the bars, and both bars are kept alike whichever one the
    // layout shows.
    const bool busy = composerIsLoading() || composerIsStreaming();
    for (InputBarController* bar : {static_cast<InputBarController*>(m_desktopBar), static_cast<InputBarController*>(m_homeBar)}) {
        bar->setEnabled(!busy);
        bar->setLoading(busy);
    }
}

bool SetupSessionCanvasController::composerIsLoading() const { return m_chat && !m_released && m_chat->isSending(); }

bool SetupSessionCanvasController::composerIsStreaming() const { return m_chat && !m_released && m_chat->isStreaming(); }

QCoro::Task<bool> SetupSessionCanvasController::sendFromComposer(const QString& text, const std::optional<QList<Attachment>>&)
{
    // The text is a reference, so it is copied before the first suspension; the caller's string
    // may be gone afterwards.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || m_released || !m_chat) co_return false;
    CanvasSelf self(this);
    // Guarded pointers, because the canvas can be destroyed while the send is awaited. The result
    // is still returned then, and only the scroll is skipped.
    QPointer<ChatService> chat(m_chat);
    auto sending = chat->sendMessage(trimmed);
    const bool sent = co_await std::move(sending);
    if (self && !self->m_released && sent) self->scrollToBottom();
    co_return sent;
}

void SetupSessionCanvasController::retry()
{
    if (m_released || !m_chat || !m_chat->hasError() || !errorOffersRetry()) return;
    // A running turn must finish first, or the retry would overlap it.
    if (m_chat->isSending() || m_chat->isStreaming()) return;
    // The failed turn's text: the composer keeps it until the turn goes out.
    std::optional<QString> resent;
    // Read before the retry starts, since the pending turn is gone once it succeeds. Without a
    // pending turn, as after a failed load, the steps that follow the retry are skipped.
    if (const std::optional<ChatTurnInput>& turn = m_chat->pendingRetry()) resent = turn->text.trimmed();
    detach(
        [](CanvasSelf self, QPointer<ChatService> chat, std::optional<QString> resent) -> QCoro::Task<void> {
            auto retrying = chat->retry();
            co_await std::move(retrying);
            if (!self || self->m_released || !chat || !resent) co_return;
            // Failed again: the turn is kept for another retry, and the text stays.
            if (chat->pendingRetry()) co_return;
            for (InputBarController* bar : {static_cast<InputBarController*>(self->m_desktopBar),
                                            static_cast<InputBarController*>(self->m_homeBar)}) {
                // Only the unchanged text is cleared: "yes " matches the resent "yes", but an
                // edited "yes, please" stays in the bar.
                if (bar->text().trimmed() == *resent) bar->setText(QString());
            }
            self->scrollToBottom();
        }(CanvasSelf(this), QPointer<ChatService>(m_chat), std::move(resent)),
        QStringLiteral("[SetupSessionCanvas] retry"));
}

void SetupSessionCanvasController::release()
{
    if (m_released) return;
    // Set first, so frame steps already queued do nothing and a second call returns early.
    // Disconnecting before the two dispose calls keeps whatever they announce from coming back
    // here, and the source ends while the chat it reads is still running. Neither object is
    // deleted here; both remain children until the canvas is destroyed.
    m_released = true;
    QObject::disconnect(m_listener);
    QObject::disconnect(m_growthListener);
    if (m_source) m_source->dispose();
    if (m_chat) m_chat->dispose();
}

// The meta-object code here, where the chat and composer types its properties name are complete.
#include "moc_setup_session_canvas.cpp"
