/*
 * Turns taps in the grid into requests on the review artifact and their results into toasts. The
 * invokable methods check whether an action may start and then detach a coroutine whose name ends
 * in Now; that one awaits the artifact's bool answer. The four bulk steps share m_busy, so one
 * runs at a time, while saving a row and releasing a canary keep their flags in the artifact's own
 * models. Sending or holding the rest goes to the artifact first, and only after success is the
 * chat's interrupt answered.
 */
#include "features/side_panel/panel/saga_review/saga_review_view_controller.h"

#include "app/toast_queue.h"
#include "features/chat/chat_payloads/chat_payload_kinds.h"
#include "features/chat/service/chat_service.h"
#include "state/floating_composer_session.h"
#include "utils/async.h"
#include "utils/log_categories.h"


namespace {

const QString kSagaSendFailed = QStringLiteral("Couldn't send those — try again.");

} // namespace

SagaReviewViewController::SagaReviewViewController(ToastQueue& toasts, FloatingComposerSession& composer,
                                                   EntityRefreshBus& entities, InterruptDecisions& decisions, Clock& clock,
                                                   DioClient& http, FrameSchedulerSource frames,
                                                   SagaReviewGridArtifact* artifact, ArtifactPanelController* panel,
                                                   QObject* parent)
    : QObject(parent)
    , m_toasts(toasts)
    , m_composer(&composer)
    , m_entities(entities)
    , m_decisions(decisions)
    , m_clock(clock)
    , m_http(http)
    , m_frames(std::move(frames))
    , m_panel(panel)
{
    // Goes through the setter so that the artifact's notifications get connected. m_artifact is
    // still null at this point, so a null argument returns early and leaves the view without an
    // artifact.
    setArtifact(artifact);
}

SagaReviewViewController::~SagaReviewViewController()
{
    // A chat made here only to answer the interrupt: its reply stream ends with the view.
    if (m_ownChat) m_ownChat->dispose();
}

void SagaReviewViewController::setArtifact(SagaReviewGridArtifact* artifact)
{
    if (m_artifact == artifact) return;
    // The old artifact may live on elsewhere, so its connections are cut before the pointer is
    // replaced; otherwise its changes would still refresh this view.
    if (m_artifact) disconnect(m_artifact, nullptr, this, nullptr);
    m_artifact = artifact;
    // Everything the bar shows follows the artifact's notifications.
    if (m_artifact) connect(m_artifact, &Artifact::changed, this, &SagaReviewViewController::changed);
    Q_EMIT artifactChanged();
    // Selection count and bulkEnabled are computed from the artifact, so properties notified by
    // changed need a refresh as well, even when the new artifact is null.
    Q_EMIT changed();
}

void SagaReviewViewController::setPanel(ArtifactPanelController* panel)
{
    if (m_panel == panel) return;
    m_panel = panel;
    // The panel property shares this notification with the artifact. The panel itself is consulted
    // only when originConversation looks for the review's conversation.
    Q_EMIT artifactChanged();
}

QString SagaReviewViewController::selectionLine() const
{
    // Computed on each read: three picked items give "3 selected", and no artifact gives "0
    // selected".
    return QString::number(m_artifact ? m_artifact->selectedCount() : 0) + QStringLiteral(" selected");
}

QString SagaReviewViewController::sendSelectedText() const
{
    return QStringLiteral("Send ") + QString::number(m_artifact ? m_artifact->selectedCount() : 0);
}

bool SagaReviewViewController::bulkEnabled() const
{
    // All four conditions must hold: an artifact, its loaded response, a saga that isn't finished,
    // and no bulk step in flight. askSendRest and askHoldRest test this again, so a late tap opens
    // no question.
    return m_artifact && m_artifact->response() && !m_artifact->finished() && !m_busy;
}

namespace {

struct SagaConfirmTexts {
    QString title;
    QString body;
    QString label;
};

SagaConfirmTexts sagaConfirmTexts(SagaReviewViewController::Confirm confirm)
{
    switch (confirm) {
    case SagaReviewViewController::Confirm::SendRest:
        return {QStringLiteral("Send the rest now?"), QStringLiteral("Everything that's ready (and not held back) will go out."),
                QStringLiteral("Send the rest")};
    case SagaReviewViewController::Confirm::HoldRest:
        return {QStringLiteral("Hold everything that hasn't gone out?"),
                QStringLiteral("Anything already sent keeps running. Nothing new goes out."), QStringLiteral("Hold it all")};
    case SagaReviewViewController::Confirm::None: break;
    }
    // Reached for None: title, body and label are all empty while no question is open.
    return {};
}

} // namespace

QString SagaReviewViewController::confirmTitle() const { return sagaConfirmTexts(m_confirming).title; }
QString SagaReviewViewController::confirmBody() const { return sagaConfirmTexts(m_confirming).body; }
QString SagaReviewViewController::confirmLabel() const { return sagaConfirmTexts(m_confirming).label; }

void SagaReviewViewController::setBusy(bool busy)
{
    // Signals real changes only, so setting the same value twice causes no extra refresh of the
    // properties bound to changed.
    if (m_busy == busy) return;
    m_busy = busy;
    Q_EMIT changed();
}

void SagaReviewViewController::toast(Tone tone, const QString& title, const QString& message) const
{
    const ToastVariant variant = tone == Tone::Success ? ToastVariant::success : tone == Tone::Info ? ToastVariant::info : ToastVariant::error;
    m_toasts.show(title, message, variant);
}

void SagaReviewViewController::toggleRework()
{
    m_reworkOpen = !m_reworkOpen;
    Q_EMIT changed();
}

void SagaReviewViewController::setReworkText(const QString& text)
{
    // The text is kept as typed, spaces included; trimming happens when it is submitted. Returning
    // on equal text keeps a field that writes back what it reads from looping.
    if (m_reworkText == text) return;
    m_reworkText = text;
    Q_EMIT changed();
}

void SagaReviewViewController::sendSelected()
{
    // The coroutine tests m_busy too, because it is public and can be awaited directly. QCoro
    // tasks start running at the call, so the flag is already set when detach returns and a second
    // tap stops here.
    if (m_busy) return;
    detach(sendSelectedNow(), QStringLiteral("[SagaReviewGridView] send selected"));
}

void SagaReviewViewController::submitRework()
{
    if (m_busy) return;
    detach(submitReworkNow(), QStringLiteral("[SagaReviewGridView] rework"));
}

void SagaReviewViewController::askSendRest()
{
    if (!bulkEnabled()) return;
    m_confirming = Confirm::SendRest;
    Q_EMIT changed();
}

void SagaReviewViewController::askHoldRest()
{
    if (!bulkEnabled()) return;
    m_confirming = Confirm::HoldRest;
    Q_EMIT changed();
}

void SagaReviewViewController::answerConfirm(bool confirmed)
{
    const Confirm asked = m_confirming;
    if (asked == Confirm::None) return;
    // The question is closed before anything starts, so a second answer finds None and does
    // nothing. The local copy remembers which one was asked. A bulk step may have begun while the
    // question was open, hence the new look at m_busy below.
    m_confirming = Confirm::None;
    Q_EMIT changed();
    if (!confirmed || m_busy) return;
    if (asked == Confirm::SendRest)
        detach(sendRestNow(), QStringLiteral("[SagaReviewGridView] send the rest"));
    else
        detach(holdRestNow(), QStringLiteral("[SagaReviewGridView] hold the rest"));
}

void SagaReviewViewController::releaseCanary(int section)
{
    // The flag is read per section, so while one channel's first items are going out another
    // channel's banner still works.
    if (!m_artifact || m_artifact->sections()->data(m_artifact->sections()->index(section), SagaReviewSectionsModel::CanarySendingRole).toBool()) {
        return;
    }
    detach(releaseCanaryNow(section), QStringLiteral("[SagaReviewGridView] canary release"));
}

void SagaReviewViewController::saveRow(const QString& postId)
{
    if (!m_artifact) return;
    const SagaReviewRowsModel* rows = m_artifact->sections()->rowsHolding(postId);
    // An id that no section holds is ignored, and so is a second save of a row whose first one is
    // still running.
    if (!rows || rows->isSaving(postId)) return;
    detach(saveRowNow(postId), QStringLiteral("[SagaReviewGridView] save"));
}

void SagaReviewViewController::holdRow(const QString& postId)
{
    detach(holdRowNow(postId), QStringLiteral("[SagaReviewGridView] hold one"));
}

void SagaReviewViewController::exportReview()
{
    toast(Tone::Info, QStringLiteral("Export coming soon"), QStringLiteral("Download as a spreadsheet will land here shortly."));
}

QString SagaReviewViewController::highlightedScript(const QString& script, const QColor& accent)
{
    // HexRgb drops the alpha channel: a half-transparent pure red arrives as "#ff0000".
    return SagaReviewSectionsModel::highlightedScript(script, accent.name(QColor::HexRgb));
}

QCoro::Task<void> SagaReviewViewController::sendSelectedNow()
{
    // The view can close and the artifact can go away during the await, so both are watched by
    // QPointers kept in the coroutine's frame. After the await, self is tested before any member
    // is touched.
    QPointer<SagaReviewViewController> self(this);
    QPointer<SagaReviewGridArtifact> artifact = m_artifact;
    if (!artifact || m_busy) co_return;
    setBusy(true);
    // Taken once before the request: the toast counts the ids that were asked for, even if the
    // user changes the selection meanwhile.
    const QStringList ids = artifact->selectedPostIds();
    QCoro::Task<bool> releasing = artifact->release(QStringLiteral("selected"), ids);
    const bool ok = co_await std::move(releasing);
    if (!self) co_return;
    setBusy(false);
    if (ok)
        toast(Tone::Success, QStringLiteral("Sent ") + QString::number(ids.size()) + QStringLiteral(" of them"));
    else
        toast(Tone::Error, kSagaSendFailed);
}

QCoro::Task<void> SagaReviewViewController::submitReworkNow()
{
    QPointer<SagaReviewViewController> self(this);
    QPointer<SagaReviewGridArtifact> artifact = m_artifact;
    // Text made only of spaces trims to empty and sends nothing. The trimmed copy also keeps the
    // guidance fixed while the user goes on typing.
    const QString guidance = m_reworkText.trimmed();
    if (!artifact || m_busy || guidance.isEmpty()) co_return;
    setBusy(true);
    QCoro::Task<bool> redrafting = artifact->regenerateSelected(guidance);
    const bool ok = co_await std::move(redrafting);
    if (!self) co_return;
    setBusy(false);
    if (!ok) {
        // The typed guidance stays in the row, so the user can try again without writing it anew.
        toast(Tone::Error, QStringLiteral("Couldn't redraft those — try again."));
        co_return;
    }
    m_reworkText.clear();
    // Also emits changed, which the direct clearing of the text above does not do.
    toggleRework();
    toast(Tone::Success, QStringLiteral("Redrafted — take another look"));
}

std::optional<QString> SagaReviewViewController::originConversation() const
{
    if (!m_panel || !m_panel->openArtifact()) return std::nullopt;
    const OpenArtifact& open = *m_panel->openArtifact();
    // The panel may have moved on to another artifact, whose conversation must not receive this
    // review's answer.
    if (open.artifact.data() != m_artifact.data()) return std::nullopt;
    return open.openedFromConversationId;
}

QCoro::Task<ChatService*> SagaReviewViewController::chatForAnswer()
{
    const std::optional<QString> origin = originConversation();
    if (m_composer) {
        auto* bound = qobject_cast<ChatService*>(m_composer->chatService());
        // With origin A, a composer chat on A is used, but one on B is passed over and a chat for
        // A is made below. With no known origin any live composer chat is accepted, and without
        // one the result is null.
        if (bound && !bound->isDisposed() && (!origin || bound->conversationId() == origin)) co_return bound;
    }
    if (!origin) co_return nullptr;
    // A chat made for an earlier answer is reused while it is live and still on the origin
    // conversation; otherwise it is disposed and replaced. This object is the new chat's parent.
    if (!m_ownChat || m_ownChat->isDisposed() || m_ownChat->conversationId() != origin) {
        if (m_ownChat) m_ownChat->dispose();
        m_ownChat = new ChatService(m_decisions, m_clock, m_http, m_frames, nullptr, this);
        m_ownChat->setEntityRefresh(&m_entities);
        QPointer<SagaReviewViewController> self(this);
        QPointer<ChatService> chat = m_ownChat;
        QCoro::Task<void> opening = chat->initializeConversation(*origin);
        co_await std::move(opening);
        // Opening the conversation takes time, in which the view or the chat can go away; the
        // caller then gets null and reports that no answer went out.
        if (!self || !chat) co_return nullptr;
    }
    co_return m_ownChat.data();
}

QCoro::Task<bool> SagaReviewViewController::answerInterrupt(QString action, std::shared_ptr<const ChatResumeEvent> event)
{
    QPointer<SagaReviewViewController> self(this);
    QCoro::Task<ChatService*> finding = chatForAnswer();
    QPointer<ChatService> chat = co_await std::move(finding);
    if (!self || !chat) {
        qCDebug(lcUi).noquote() << QStringLiteral("[SagaReviewGridView] no chat to answer the review's interrupt");
        co_return false;
    }
    const QString interruptId = m_artifact ? m_artifact->interruptId() : QString();
    QCoro::Task<bool> answering = chat->sendInterruptResponse(interruptId, action, std::move(event));
    // No member is read after this await, so the check that the view still exists is left to the
    // callers, which make it before clearing m_busy.
    co_return co_await std::move(answering);
}

QCoro::Task<void> SagaReviewViewController::sendRestNow()
{
    QPointer<SagaReviewViewController> self(this);
    QPointer<SagaReviewGridArtifact> artifact = m_artifact;
    if (!artifact || m_busy) co_return;
    setBusy(true);
    QCoro::Task<bool> releasing = artifact->release(QStringLiteral("remainder"));
    const bool ok = co_await std::move(releasing);
    if (!self) co_return;
    // A failed release ends here with the interrupt unanswered, so the chat isn't told of a
    // sending that did not happen.
    if (!ok) {
        setBusy(false);
        toast(Tone::Error, kSagaSendFailed);
        co_return;
    }
    // Starts true because a review without an interrupt has nobody to tell, and the toast then
    // carries no extra line. m_busy stays on through both requests.
    bool told = true;
    if (artifact && !artifact->interruptId().isEmpty()) {
        auto event = std::make_shared<const ReleaseBroadcastEventV1>(artifact->interruptId(), artifact->sagaId());
        QCoro::Task<bool> answering = answerInterrupt(QStringLiteral("APPROVE"), std::move(event));
        told = co_await std::move(answering);
        if (!self) co_return;
    }
    setBusy(false);
    // The items go out either way; the toast also says when the chat did not hear of it.
    toast(Tone::Success, QStringLiteral("Sending the rest now"),
          told ? QString() : QStringLiteral("The chat didn't get the news — it carries on once you answer there."));
}

QCoro::Task<void> SagaReviewViewController::holdRestNow()
{
    QPointer<SagaReviewViewController> self(this);
    QPointer<SagaReviewGridArtifact> artifact = m_artifact;
    if (!artifact || m_busy) co_return;
    setBusy(true);
    QCoro::Task<bool> holding = artifact->cancelRemaining();
    const bool ok = co_await std::move(holding);
    if (!self) co_return;
    if (!ok) {
        setBusy(false);
        toast(Tone::Error, QStringLiteral("Couldn't do that — try again."));
        co_return;
    }
    bool told = true;
    // Same order as in sendRestNow: the artifact has already cancelled the remainder, so a failed
    // REJECT only adds a line to the toast.
    if (artifact && !artifact->interruptId().isEmpty()) {
        auto event = std::make_shared<const CancelBroadcastEventV1>(artifact->interruptId(), artifact->sagaId());
        QCoro::Task<bool> answering = answerInterrupt(QStringLiteral("REJECT"), std::move(event));
        told = co_await std::move(answering);
        if (!self) co_return;
    }
    setBusy(false);
    toast(Tone::Info, QStringLiteral("Held back everything that was still waiting"),
          told ? QString() : QStringLiteral("The chat didn't get the news — it carries on once you answer there."));
}

QCoro::Task<void> SagaReviewViewController::releaseCanaryNow(int section)
{
    QPointer<SagaReviewViewController> self(this);
    QPointer<SagaReviewGridArtifact> artifact = m_artifact;
    if (!artifact) co_return;
    SagaReviewSectionsModel* sections = artifact->sections();
    // Count and noun are read before the request, since the section can change during it. With 5
    // ready calls the toast says "Sent the first 5 calls"; for another noun it ends after the
    // number.
    const int k = sections->canaryCount(section);
    const bool calls = sections->canaryNoun(section) == QLatin1String("call");
    sections->setCanarySending(section, true);
    QCoro::Task<bool> releasing = artifact->release(QStringLiteral("all-unflagged"), {}, k);
    const bool ok = co_await std::move(releasing);
    if (!self || !artifact) co_return;
    artifact->sections()->setCanarySending(section, false);
    if (ok)
        toast(Tone::Success, QStringLiteral("Sent the first ") + QString::number(k) + (calls ? QStringLiteral(" calls") : QString()));
    else
        toast(Tone::Error, kSagaSendFailed);
}

QCoro::Task<void> SagaReviewViewController::saveRowNow(QString postId)
{
    QPointer<SagaReviewViewController> self(this);
    QPointer<SagaReviewGridArtifact> artifact = m_artifact;
    if (!artifact) co_return;
    SagaReviewRowsModel* rows = artifact->sections()->rowsHolding(postId);
    if (!rows) co_return;
    rows->setSaving(postId, true);
    QCoro::Task<bool> saving = artifact->editRowVariables(postId, rows->variableTexts(postId));
    const bool ok = co_await std::move(saving);
    // The flag lives with the rows, which outlive the view: it never stays on.
    if (artifact) {
        // Looked up again by id because the sections may have been rebuilt during the save, which
        // would leave the earlier rows pointer stale.
        if (SagaReviewRowsModel* now = artifact->sections()->rowsHolding(postId)) now->setSaving(postId, false);
    }
    if (!self) co_return;
    if (ok)
        toast(Tone::Success, QStringLiteral("Saved"));
    else
        toast(Tone::Error, QStringLiteral("Couldn't save that — try again."));
}

// Leaves m_busy alone, as saving a row does, so the bar's bulk actions stay available while a
// single item is held.
QCoro::Task<void> SagaReviewViewController::holdRowNow(QString postId)
{
    QPointer<SagaReviewViewController> self(this);
    QPointer<SagaReviewGridArtifact> artifact = m_artifact;
    if (!artifact) co_return;
    QCoro::Task<bool> holding = artifact->skipRow(postId);
    const bool ok = co_await std::move(holding);
    if (!self) co_return;
    if (ok)
        toast(Tone::Info, QStringLiteral("Held this one back"));
    else
        toast(Tone::Error, QStringLiteral("Couldn't do that — try again."));
}
