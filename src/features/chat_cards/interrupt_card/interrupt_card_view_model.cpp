/*
 * Drives one interrupt card from its message to its answer. The constructor reads the payload
 * kind, finds its registry entry and lets that entry render the body once. Approve and Decline
 * then pass a guard, have the same entry compose a resume event, and meet in send(), which hands
 * it to the sink. m_busy and m_connecting close the guards while an answer or an account
 * connection is under way. Coroutines may outlive the card, so the code after a wait checks that
 * the card still exists before touching it.
 */
#include "features/chat_cards/interrupt_card/interrupt_card_view_model.h"

#include "app/app_services.h"
#include "features/chat/service/chat_service.h"
#include "utils/async.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"
#include "features/chat_cards/interrupt_card/batch_proposal_table_state.h"
#include "features/chat_cards/interrupt_card/story_deck_kinds.h"

namespace {

// These words reach the sink as the action, so they are part of its contract and not display text.
const QString kApproveAction = QStringLiteral("APPROVE");
const QString kRejectAction = QStringLiteral("REJECT");

// Drops the bool so that the answer can be detached as a void task. The inner task is taken by
// value, which keeps it alive in this coroutine's frame until it finishes.
QCoro::Task<void> discardAnswerResult(QCoro::Task<bool> answer)
{
    co_await answer;
}

} // namespace

InterruptCardViewModel::InterruptCardViewModel(ChatService* chat, std::shared_ptr<InterruptAnswerSink> sink,
                                               Message message, AppServices& services, QObject* parent)
    : QObject(parent)
    , m_chat(chat)
    , m_sink(std::move(sink))
    , m_message(std::move(message))
    , m_services(&services)
{
    PayloadKindRegistry& kinds = services.made<PayloadKindRegistry>();
    // This runs for each card made, so registering the defaults has to bear being repeated.
    registerDefaultPayloadKinds(kinds);
    if (m_message.metadata) m_kindWire = json::exact::textIf(*m_message.metadata, "payloadKind").value_or(QString());
    // m_kindWire keeps the text even when no kind matches it. Such a card still has a payload kind
    // but no entry, so it is not mistaken for a plain question.
    if (!m_kindWire.isEmpty()) m_kind = ChatPayloadKind::fromWire(m_kindWire);
    if (m_kind) m_entry = kinds.entry(*m_kind);
    // The controller given to render() is the one later given to confirmEvent() and cancelEvent(),
    // so choices kept in it reach the answer.
    if (m_entry) m_body = m_entry->render(PayloadKindContext{this, m_services.data()}, m_message, m_controller);
    // Cards are known here only as QObject, so the connection is made by signal name. A card type
    // without a changed() signal would still compile, but its edits would not refresh canApprove.
    for (QObject* card : m_body.cards) connect(card, SIGNAL(changed()), this, SIGNAL(changed()));
    // The waiting state and the header depend on the chat's sending and streaming, so its changes
    // are passed on.
    if (chat) connect(chat, &ChatService::changed, this, &InterruptCardViewModel::changed);
}

bool InterruptCardViewModel::registered() const
{
    return m_entry != nullptr;
}

QString InterruptCardViewModel::unhandledText() const
{
    return QStringLiteral("(unhandled payload kind: %1)").arg(m_kindWire);
}

InterruptCardViewModel::Body InterruptCardViewModel::body() const
{
    switch (m_body.kind) {
    case RenderedBody::Kind::cards: return Body::Cards;
    case RenderedBody::Kind::table: return Body::Table;
    case RenderedBody::Kind::fallback: break;
    }
    return Body::Fallback;
}

QString InterruptCardViewModel::bodyKind() const
{
    switch (m_body.kind) {
    case RenderedBody::Kind::cards: return QStringLiteral("cards");
    case RenderedBody::Kind::table: return QStringLiteral("table");
    case RenderedBody::Kind::fallback: break;
    }
    return QStringLiteral("fallback");
}

QVariantList InterruptCardViewModel::cards() const
{
    QVariantList out;
    for (QObject* card : m_body.cards) out.append(QVariant::fromValue(card));
    return out;
}

QObject* InterruptCardViewModel::table() const { return m_body.table; }

bool InterruptCardViewModel::waiting() const
{
    // The card's own answer also makes the chat busy; testing m_busy first keeps the header from
    // switching to "NEXT UP" for it.
    return !m_busy && !m_connecting && m_chat && (m_chat->isSending() || m_chat->isStreaming());
}

QUrl InterruptCardViewModel::cardUrl() const
{
    return m_body.kind == RenderedBody::Kind::cards && m_entry ? m_entry->cardUrl : QUrl();
}

QString InterruptCardViewModel::header() const
{
    return waiting() ? QStringLiteral("NEXT UP") : QStringLiteral("APPROVAL NEEDED");
}

bool InterruptCardViewModel::offersApprove() const
{
    // An interrupt without a kind is a plain yes-or-no question: its text is what is approved.
    return !hasPayloadKind() || (registered() && m_body.kind != RenderedBody::Kind::fallback);
}

bool InterruptCardViewModel::cardsValid() const
{
    for (QObject* card : m_body.cards) {
        // The property is looked up by name, and a card without "valid" yields false and blocks
        // Approve. A body with no cards, such as a table, passes.
        if (!card->property("valid").toBool()) return false;
    }
    return true;
}

QString InterruptCardViewModel::actionStyle() const { return storyDeckActionStyle(m_message); }

InterruptCardViewModel::ActionStyle InterruptCardViewModel::answerStyle() const
{
    const QString style = actionStyle();
    if (style == QLatin1String("broadcast")) return ActionStyle::Broadcast;
    if (style == QLatin1String("none")) return ActionStyle::NoAnswer;
    // Any other style word gets the ordinary Approve and Decline row.
    return ActionStyle::Standard;
}

bool InterruptCardViewModel::canApprove() const
{
    return offersApprove() && !m_busy && !m_connecting && cardsValid();
}

std::unique_ptr<ChatResumeEvent> InterruptCardViewModel::composeConfirm() const
{
    // The context takes a non-const pointer, hence the cast in this const method. The event is
    // built anew on each call, so it reflects the edits at that moment.
    return m_entry ? m_entry->confirmEvent(PayloadKindContext{const_cast<InterruptCardViewModel*>(this), m_services.data()}, m_message,
                                       m_controller)
                 : nullptr;
}

std::unique_ptr<ChatResumeEvent> InterruptCardViewModel::composeCancel() const
{
    return m_entry ? m_entry->cancelEvent(PayloadKindContext{const_cast<InterruptCardViewModel*>(this), m_services.data()}, m_message,
                                      m_controller)
                 : nullptr;
}

void InterruptCardViewModel::approve()
{
    detach(discardAnswerResult(handleApprove()), QStringLiteral("[HITLInterruptCard] approve"));
}

void InterruptCardViewModel::decline()
{
    detach(discardAnswerResult(handleReject()), QStringLiteral("[HITLInterruptCard] decline"));
}

QCoro::Task<bool> InterruptCardViewModel::handleApprove()
{
    // A second tap while the first answer is on its way, or an Approve the card does not offer
    // (an unreadable body, a field that does not read), sends nothing.
    if (!canApprove()) co_return false;
    if (hasPayloadKind()) {
        std::unique_ptr<ChatResumeEvent> event = composeConfirm();
        // Returning before send() leaves m_busy unset, so the card does not get stuck as busy.
        if (!event) {
            qCDebug(lcChat).noquote() << "[HITLInterruptCard] No registry entry for" << m_kindWire;
            co_return false;
        }
        std::shared_ptr<const ChatResumeEvent> composed = std::move(event);
        co_return co_await send(kApproveAction, composed);
    }
    std::shared_ptr<const ChatResumeEvent> none;
    co_return co_await send(kApproveAction, none);
}

QCoro::Task<bool> InterruptCardViewModel::handleReject()
{
    // Unlike canApprove(), this guard ignores the cards' validity, so a number that does not read
    // does not hold back a decline.
    if (!canDecline()) co_return false;
    if (hasPayloadKind()) {
        std::unique_ptr<ChatResumeEvent> event = composeCancel();
        if (!event) {
            qCDebug(lcChat).noquote() << "[HITLInterruptCard] No registry entry for" << m_kindWire;
            co_return false;
        }
        std::shared_ptr<const ChatResumeEvent> composed = std::move(event);
        co_return co_await send(kRejectAction, composed);
    }
    std::shared_ptr<const ChatResumeEvent> none;
    co_return co_await send(kRejectAction, none);
}

// The parameters are taken by value because the coroutine still needs them after the caller's own
// copies may be gone.
QCoro::Task<bool> InterruptCardViewModel::send(QString action, std::shared_ptr<const ChatResumeEvent> event)
{
    if (!m_sink) {
        qCDebug(lcChat).noquote() << "[HITLInterruptCard] no answer route for" << proposalId();
        co_return false;
    }
    // The card can be destroyed during the wait. The weak pointer detects that, and the local copy
    // of the sink keeps it alive until the answer returns.
    QPointer<InterruptCardViewModel> self(this);
    std::shared_ptr<InterruptAnswerSink> sink = m_sink;
    // Set before the first suspension, so a second tap already finds the guards closed.
    m_busy = true;
    Q_EMIT changed();
    const QString id = proposalId();
    bool sent = false;
    try {
        sent = co_await sink->answer(id, action, std::move(event));
    } catch (const std::exception& error) {
        // A thrown error counts as not sent: the flow continues below, clears m_busy and lets the
        // person try again.
        qCDebug(lcChat).noquote() << "[HITLInterruptCard] answer failed:" << error.what();
    }
    // No member may be touched before this test; sent is a local and can be returned even when the
    // card is gone.
    if (!self) co_return sent;
    m_busy = false;
    Q_EMIT changed();
    co_return sent;
}
