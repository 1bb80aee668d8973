/*
 * Turns a message's metadata JSON into the fields of a question card and sends the user's answer
 * through the chat. New metadata is parsed at once, leaving either a question or a reason for the
 * fallback text. The chat's own changes are passed on as stateChanged, since they affect chatBusy.
 * An answer runs as a detached coroutine, with m_submitting blocking a second one until it
 * returns.
 */
#include "features/chat_cards/cards/question_card_message.h"

#include "features/chat/chat_payloads/question_broadcast_story_payloads.h"
#include "features/chat/service/chat_service.h"
#include "utils/async.h"
#include "utils/json.h"

QuestionCardMessageState::QuestionCardMessageState(QObject* parent)
    : QObject(parent)
{
}

QuestionCardMessageState::~QuestionCardMessageState() = default;

QObject* QuestionCardMessageState::chat() const { return m_chat.data(); }

void QuestionCardMessageState::setChat(QObject* chat)
{
    // The cast gives null for an object that is not a ChatService, which then clears the chat.
    auto* service = qobject_cast<ChatService*>(chat);
    if (service == m_chat) return;
    // Without this the former chat would go on raising stateChanged here.
    disconnect(m_chatConnection);
    m_chat = service;
    if (service) m_chatConnection = connect(service, &ChatService::changed, this, &QuestionCardMessageState::stateChanged);
    Q_EMIT chatChanged();
    Q_EMIT stateChanged();
}

void QuestionCardMessageState::setMessageId(const QString& id)
{
    if (id == m_messageId) return;
    m_messageId = id;
    Q_EMIT inputChanged();
}

void QuestionCardMessageState::setInterruptId(const QString& id)
{
    if (id == m_interruptId) return;
    m_interruptId = id;
    Q_EMIT inputChanged();
}

void QuestionCardMessageState::setMetadataJson(const QString& json)
{
    if (json == m_metadataJson) return;
    m_metadataJson = json;
    parse();
    Q_EMIT inputChanged();
}

void QuestionCardMessageState::parse()
{
    // Everything is reset first, so an early return leaves nothing of the previous question. This
    // reason stands when the text is not a JSON object or has no "payload" map; one that fromJson
    // rejects gets "invalid payload" instead.
    m_fallbackReason = QStringLiteral("no payload");
    m_question.clear();
    m_options.clear();
    m_min = QVariant();
    m_max = QVariant();
    m_allowFreeText = false;
    m_allowEmpty = false;
    m_kind = 0;
    const std::optional<Json> metadata = json::parse(m_metadataJson.toUtf8());
    if (!metadata || !metadata->is_object()) return;
    const auto it = metadata->find("payload");
    if (it == metadata->end() || !it->is_object()) return;
    std::optional<QuestionCardPayloadV1> payload;
    try {
        payload = QuestionCardPayloadV1::fromJson(*it);
    } catch (const std::exception&) {
        payload.reset();
    }
    if (!payload) {
        m_fallbackReason = QStringLiteral("invalid payload");
        return;
    }
    m_fallbackReason.clear();
    // The kit's kinds come in the same order as the payload's.
    m_kind = int(payload->kind.value());
    m_question = payload->question;
    for (const QuestionCardOption& option : payload->options) {
        m_options << QVariantMap{{QStringLiteral("value"), option.value}, {QStringLiteral("label"), option.label}};
    }
    // A limit the payload leaves out stays an invalid QVariant, which keeps it distinct from a
    // limit of 0.
    if (payload->minSelections) m_min = *payload->minSelections;
    if (payload->maxSelections) m_max = *payload->maxSelections;
    m_allowFreeText = payload->allowFreeText;
    m_allowEmpty = payload->allowEmpty;
}

QString QuestionCardMessageState::fallbackText() const
{
    if (valid()) return {};
    return QStringLiteral("(question card could not be rendered — ") + m_fallbackReason + QStringLiteral(")");
}

bool QuestionCardMessageState::chatBusy() const
{
    // While this card's own answer is on its way, the chat's sending does not count as busy;
    // submit therefore tests m_submitting separately.
    if (m_submitting || !m_chat) return false;
    return m_chat->isSending() || m_chat->isStreaming();
}

// The interrupt id wins when there is one: "i1" with message "m1" answers "i1", and an empty
// interrupt id answers "m1".
QString QuestionCardMessageState::answerId() const { return m_interruptId.isEmpty() ? m_messageId : m_interruptId; }

void QuestionCardMessageState::submit(const QVariantMap& response)
{
    if (m_submitting || !valid() || chatBusy() || !m_chat) return;
    QStringList selected;
    for (const QVariant& value : response.value(QStringLiteral("selectedValues")).toList()) selected << value.toString();
    const QVariant freeText = response.value(QStringLiteral("freeText"));
    const QVariant confirmed = response.value(QStringLiteral("confirmed"));
    // Absent or null stays nullopt, so an empty text or a confirmed of false still goes out as an
    // answer.
    std::optional<QString> text;
    if (freeText.isValid() && !freeText.isNull()) text = freeText.toString();
    std::optional<bool> yes;
    if (confirmed.isValid() && !confirmed.isNull()) yes = confirmed.toBool();

    // Set before the coroutine starts, so a second submit meanwhile returns at the guard above.
    m_submitting = true;
    Q_EMIT stateChanged();
    // The lambda captures nothing: its closure is a temporary, while parameters live in the
    // coroutine's frame. The id is copied too, so a later setMessageId does not redirect this
    // answer.
    detach([](QPointer<QuestionCardMessageState> self, QPointer<ChatService> chat, QString id, std::optional<bool> yes,
              std::optional<QString> text, QStringList selected) -> QCoro::Task<void> {
        bool sent = false;
        if (chat) sent = co_await chat->sendQuestionResponse(id, yes, text, selected);
        Q_UNUSED(sent);
        // The card may have been destroyed during the await; the QPointer is then null and no
        // member may be touched.
        if (!self) co_return;
        self->m_submitting = false;
        Q_EMIT self->stateChanged();
    }(QPointer(this), m_chat, answerId(), yes, text, selected),
           QStringLiteral("[QuestionCardMessage] answer"));
}
