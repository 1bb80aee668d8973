/*
 * Finds the view model of an interrupt row or builds it. cardFor turns the object QML passes into
 * a ChatService, of() finds that chat's cache among its children or makes one, and card() looks
 * the answer's id up in the hash. The answer sink is chosen once, as a cache is constructed, and
 * shared by its cards, so a factory must be set before a chat's first card is asked for. Cards are
 * children of the cache and the cache is a child of the chat, so they end with it.
 */
#include "widgets/interrupt_card/interrupt_cards.h"

#include "services/chat/chat_service.h"
#include "utils/json_read.h"

#include <QJSEngine>

namespace {

// Answers through the chat's own interrupt answer.
class ChatServiceAnswerSink final : public InterruptAnswerSink {
public:
    explicit ChatServiceAnswerSink(ChatService* chat)
        : m_chat(chat)
    {
    }
    QCoro::Task<bool> answer(QString interruptId, QString action,
                             std::shared_ptr<const ChatResumeEvent> resumeEvent) override
    {
        // The sink is shared and may outlive the chat, so it holds the chat weakly; once the chat
        // is gone the answer is false.
        QPointer<ChatService> chat = m_chat;
        if (!chat) co_return false;
        co_return co_await chat->sendInterruptResponse(std::move(interruptId), std::move(action),
                                                       std::move(resumeEvent));
    }

private:
    QPointer<ChatService> m_chat;
};

InterruptCardCache::SinkFactory& interruptSinkFactory()
{
    static InterruptCardCache::SinkFactory factory;
    return factory;
}

std::shared_ptr<InterruptAnswerSink> makeInterruptSink(ChatService& chat)
{
    if (interruptSinkFactory()) return interruptSinkFactory()(chat);
    return std::make_shared<ChatServiceAnswerSink>(&chat);
}

} // namespace

InterruptCardCache::InterruptCardCache(ChatService* chat)
    : QObject(chat)
    , m_chat(chat)
    , m_sink(makeInterruptSink(*chat))
{
    setObjectName(QStringLiteral("interruptCardCache"));
}

InterruptCardCache* InterruptCardCache::of(ChatService* chat)
{
    if (!chat) return nullptr;
    if (auto* cache = chat->findChild<InterruptCardCache*>(QString(), Qt::FindDirectChildrenOnly)) return cache;
    return new InterruptCardCache(chat);
}

void InterruptCardCache::setSinkFactory(SinkFactory factory) { interruptSinkFactory() = std::move(factory); }

InterruptCardViewModel* InterruptCardCache::card(const QString& messageId, const QString& interruptId,
                                                 const QString& metadataJson)
{
    const QString key = ChatResumeEvent::proposalIdFor(interruptId, messageId);
    if (key.isEmpty()) return nullptr;
    std::optional<Json> metadata = json::parse(metadataJson.toUtf8());
    // Metadata that parses to something other than an object, such as a list, counts as absent.
    if (metadata && !metadata->is_object()) metadata.reset();
    InterruptCardViewModel* existing = m_cards.value(key);
    // A row may ask before its metadata is bound; a card made without a payload kind holds no
    // edits, so the first call that brings the kind makes the real one.
    const bool bringsKind = metadata && json::exact::textIf(*metadata, "payloadKind").has_value();
    // For example, a first call with empty metadata makes a card without a kind, a second that
    // brings "payloadKind" replaces it in the hash, and a third gets the second's card. The
    // replaced card stays a child of the cache, so a delegate still holding it keeps a live
    // pointer.
    if (existing && (existing->hasPayloadKind() || !bringsKind)) return existing;
    Message message;
    message.id = messageId;
    if (!interruptId.isEmpty()) message.interruptId = interruptId;
    message.messageType = QStringLiteral("interrupt");
    message.metadata = std::move(metadata);
    auto* card = new InterruptCardViewModel(m_chat, m_sink, std::move(message), this);
    // C++ ownership keeps the JavaScript garbage collector from deleting a card the hash still
    // points to.
    QJSEngine::setObjectOwnership(card, QJSEngine::CppOwnership);
    m_cards.insert(key, card);
    return card;
}

InterruptCardViewModel* InterruptCards::cardFor(QObject* chat, const QString& messageId, const QString& interruptId,
                                                const QString& metadataJson)
{
    // The cast gives null for null or another type, and of() passes that null on.
    InterruptCardCache* cache = InterruptCardCache::of(qobject_cast<ChatService*>(chat));
    return cache ? cache->card(messageId, interruptId, metadataJson) : nullptr;
}
