/*
 * Keeps the editable reply draft in step with the record and routes composer input by mode.
 * followRecord takes in a record, rebuilds the capabilities and replaces the draft only when the
 * server's text is new. Composer input either overwrites the local draft or starts
 * regenerateDraft, whose answer is handed to the page rather than written here. State changes go
 * through refreshPresentation, which feeds the presentation and then both input bars, before the
 * change signals go out.
 */
#include "pending_draft_composer.h"

#include "app/toast_queue.h"
#include "models/pending_action.h"
#include "features/pending_actions/detail/pending_action_post.h"
#include "repositories/pending_action_repository.h"
#include "utils/async.h"
#include "utils/log_categories.h"

#include <QPointer>

#include <cmath>

namespace {

const QString kComposerHint = QStringLiteral("What can I do for you today?");

bool isDraftReplyType(const Json& record)
{
    const QString type = pending_action::actionType(record);
    return type == QLatin1String("DM_REPLY") || type == QLatin1String("COMMENT_REPLY");
}

} // namespace

// The desktop bar must be given `bars` before the home bar moves it away. Initialisers run in
// member declaration order, so m_desktopBar has to stay declared above m_homeBar.
PendingDraftComposer::PendingDraftComposer(PendingDraftHost* page, ToastQueue& toasts, InputBarParts bars, QObject* parent)
    : QObject(parent)
    , m_page(page)
    , m_toasts(toasts)
    , m_presentation(new ComposerPresentation(this))
    , m_desktopBar(new DesktopInputBarController(bars, this))
    , m_homeBar(new HomeStyleInputBarController(std::move(bars), this))
{
    m_desktopBar->setSendHost(this);
    m_homeBar->setSendHost(this);
    refreshPresentation();
}

void PendingDraftComposer::setWindowWidth(double width)
{
    if (width == m_presentation->windowWidth()) return;
    m_presentation->setWindowWidth(width);
    Q_EMIT changed();
}

bool PendingDraftComposer::eligibleFor(const Json& record)
{
    // Type, status, WhatsApp mode and recipients are checked in turn. The platform and status
    // ignore case, the type and message mode do not; a WhatsApp reply with no message mode remains
    // eligible.
    if (!isDraftReplyType(record)) return false;
    if (pending_action::status(record).toUpper() != QLatin1String("PENDING")) return false;
    const Json payload = pending_action::payload(record);
    if (pending_action::text(payload, "platform").toLower() == QLatin1String("whatsapp")
        && pending_action::text(payload, "messageMode") == QLatin1String("template-required")) {
        return false;
    }
    // A send to many people has its own content; any non-empty list counts here.
    const Json* recipients = json::findExact(payload, "recipients");
    return !(recipients && recipients->is_array() && !recipients->empty());
}

// The two reply types name their channel differently: a direct message uses the broadcast post's
// platform name, a comment reply uses the payload's platform, then the record's. The latter is
// recased, so "INSTAGRAM" reads "Instagram".
LiteralSendBinding PendingDraftComposer::bindingFor(const Json& record)
{
    const Json payload = pending_action::payload(record);
    if (pending_action::actionType(record) == QLatin1String("DM_REPLY")) {
        const QString contact = pending_action::text(payload, "contactDisplay");
        return LiteralSendBinding::pendingActionDraft(pending_action::BroadcastPost::fromRecord(record).platformName(),
                                                      contact.isEmpty() ? QStringLiteral("this contact") : contact);
    }
    QString platform = pending_action::text(payload, "platform");
    if (platform.isEmpty()) platform = pending_action::text(record, "platform");
    const QString channel = platform.isEmpty() ? QStringLiteral("this platform") : platform.left(1).toUpper() + platform.mid(1).toLower();
    const QString author = pending_action::text(payload, "commentAuthorName");
    return LiteralSendBinding::pendingActionDraft(channel, author.isEmpty() ? QStringLiteral("this commenter") : author);
}

void PendingDraftComposer::followRecord(const Json& record)
{
    ComposerCapabilities::Fields fields;
    fields.literalBinding = bindingFor(record);
    fields.paPending = true;
    fields.youModeHint = QStringLiteral("Edit the draft above, or type your own version here…");
    fields.youDisclaimer = QStringLiteral("This updates the draft above. Nothing sends until you tap Approve.");
    // Capabilities, eligibility and the processed flag are set before the refresh and signals
    // below, because both the presentation and the property readers take them from these members.
    m_capabilities = ComposerCapabilities::make(std::move(fields));
    m_eligible = eligibleFor(record);
    m_processed = pending_action::isProcessed(pending_action::status(record));

    if (isDraftReplyType(record)) {
        const QString draft = pending_action::text(pending_action::payload(record), "draftText");
        // The comparison is with the last draft received, not the editor's text. If the server
        // sent "Hi" and the user typed "Hi Ana", another "Hi" keeps the edit and "Hello" replaces
        // it. Being optional, it also tells "nothing synced yet" from an empty draft.
        if (!m_lastSyncedDraft || *m_lastSyncedDraft != draft) {
            m_lastSyncedDraft = draft;
            setDraftText(draft);
        }
    }
    refreshPresentation();
    Q_EMIT changed();
    Q_EMIT heightChanged(); // the padding follows eligibility
}

void PendingDraftComposer::setSubmitting(bool submitting)
{
    // Kept apart from m_regenerating, so that the end of one operation cannot enable the bars
    // while the other still runs.
    m_submitting = submitting;
    refreshBars();
}

double PendingDraftComposer::bottomPadding() const
{
    if (!m_eligible) return kProcessedPadding;
    // A height of 0 means no layout has been reported yet. Once it has, a 100 pixel composer
    // leaves 116.
    return m_height > 0 ? m_height + 16 : kUnmeasuredPadding;
}

void PendingDraftComposer::setFocused(bool focused)
{
    if (m_focused == focused) return;
    m_focused = focused;
    Q_EMIT focusedChanged();
}

void PendingDraftComposer::setDraftText(const QString& text)
{
    // Stops an editor bound both ways from echoing its own text back as another change.
    // m_lastSyncedDraft is left alone, since this may be the user's text.
    if (m_draft == text) return;
    m_draft = text;
    Q_EMIT draftTextChanged();
}

bool PendingDraftComposer::draftEditable() const { return !m_processed && m_mode == ComposerMode::you; }

void PendingDraftComposer::changeMode(int mode)
{
    // The toggle passes a plain int, so the range is checked before the cast to the enum.
    if (mode < 0 || mode > 2) return;
    const ComposerMode previous = m_mode;
    m_mode = static_cast<ComposerMode>(mode);
    refreshPresentation();
    Q_EMIT changed();
    // Choosing "AI" again while already in it does not ask for another draft.
    if (m_mode == ComposerMode::aiRegen && previous != ComposerMode::aiRegen) {
        detach(regenerateDraft(std::nullopt), QStringLiteral("[PendingActionDetail] regenerate"));
    }
}

void PendingDraftComposer::reportHeight(double height)
{
    // Measured against the last accepted height, so small steps add up: from 100, 100.3 is ignored
    // but 100.6 is taken.
    if (std::abs(height - m_height) < 0.5) return;
    m_height = height;
    Q_EMIT heightChanged();
}

QCoro::Task<bool> PendingDraftComposer::sendFromComposer(const QString& text, const std::optional<QList<Attachment>>&)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) co_return false;
    switch (m_mode) {
    case ComposerMode::you:
        setDraftText(trimmed);
        m_toasts.show(QStringLiteral("Draft updated. Tap Approve to send it."), {}, ToastVariant::info);
        co_return true;
    case ComposerMode::youPlusAiRefine:
        // Detached, so the send returns true once the request is under way, without waiting for
        // the new draft.
        detach(regenerateDraft(trimmed), QStringLiteral("[PendingActionDetail] regenerate"));
        co_return true;
    case ComposerMode::aiRegen:
        break;
    }
    co_return false;
}

void PendingDraftComposer::setRegenerating(bool regenerating, AiStatusRowState status)
{
    m_regenerating = regenerating;
    m_aiStatus = status;
    refreshPresentation();
    Q_EMIT changed();
}

QCoro::Task<void> PendingDraftComposer::regenerateDraft(std::optional<QString> guidance)
{
    const QString id = m_page->draftActionId();
    // One regeneration at a time; a second call returns without queuing its guidance.
    if (m_regenerating || id.isEmpty()) co_return;
    QPointer<PendingDraftComposer> self(this);
    // A decision that reloads the record meanwhile makes this answer stale.
    const int revision = m_page->draftRecordRevision();
    // Set before the await, so calls arriving while the request is pending meet the guard above.
    setRegenerating(true, AiStatusRowState::drafting);

    PendingActionRepository& repository = m_page->draftRepository();
    const PendingActionReply reply = co_await repository.regenerate(id, guidance.value_or(QString()));
    const std::optional<Json> data = reply.envelopeData();
    // Up to the check of `self` only locals are used, as this object may have been destroyed
    // during the await.
    if (reply.ok() && !data) {
        qCDebug(lcUi).noquote() << "[PendingActionDetail] Unexpected regenerate-draft response shape";
    } else if (!reply.ok() && !reply.httpFailure) {
        qCDebug(lcUi).noquote() << "[PendingActionDetail] regenerate failed:" << reply.error;
    }
    if (!self) co_return; // the page went: no toast

    // Started at revision 3 and answered at 4, the draft is dropped without a toast, success or
    // not.
    if (m_page->draftRecordRevision() != revision) {
        qCDebug(lcUi).noquote() << "[PendingActionDetail] regenerated draft dropped: the record was reloaded meanwhile";
    } else if (data) {
        m_page->applyRegeneratedDraft(*data);
        m_toasts.show(QStringLiteral("Draft updated"), {}, ToastVariant::success);
    } else {
        m_toasts.show(QStringLiteral("Couldn't update the draft"),
                  reply.serverMessage().value_or(QStringLiteral("Please try again.")), ToastVariant::error);
    }
    // Reached by each outcome while the composer lives; skipping it would leave the bars disabled
    // and block further regenerations.
    setRegenerating(false, AiStatusRowState::idle);
}

void PendingDraftComposer::refreshPresentation()
{
    ComposerInputs inputs;
    // The inputs are built afresh and the width is held only by the presentation, so it must be
    // carried over.
    inputs.windowWidth = m_presentation->windowWidth();
    inputs.mode = m_mode;
    inputs.capabilities = m_capabilities;
    inputs.hintText = kComposerHint;
    inputs.showDisclaimer = true;
    inputs.embedModeToggle = true;
    inputs.aiStatus = m_aiStatus;
    m_presentation->setInputs(std::move(inputs));
    refreshBars();
}

void PendingDraftComposer::refreshBars()
{
    const bool enabled = !m_submitting && !m_regenerating;
    // The casts give the braced list a single element type, which the loop needs. Submitting only
    // disables the bars; regenerating also shows them as loading.
    for (InputBarController* bar : {static_cast<InputBarController*>(m_desktopBar), static_cast<InputBarController*>(m_homeBar)}) {
        bar->setEnabled(enabled);
        bar->setLoading(m_regenerating);
    }
}
