/*
 * Finds or makes the view model behind one interrupt row of a chat. A call to cardFor casts the
 * row's object to a ChatService, looks up that chat's cache among its children and asks the cache
 * for the card stored under the answer's id. The cards are children of the cache and the cache is
 * a child of the chat, so they all go when the chat goes. The answer sink is chosen once, when the
 * cache is made, and is shared by its cards.
 */
#include "features/chat_cards/interrupt_card/interrupt_cards.h"

#include "app/app_services.h"
#include "features/chat/service/chat_service.h"
#include "utils/json_read.h"

#include <QJSEngine>
#include <QQmlEngine>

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
        QPointer<ChatService> chat = m_chat;
        // The QPointer turns null when the chat is destroyed, so a late answer reports false.
        if (!chat) co_return false;
        co_return co_await chat->sendInterruptResponse(std::move(interruptId), std::move(action),
                                                       std::move(resumeEvent));
    }

private:
    QPointer<ChatService> m_chat;
};

std::shared_ptr<InterruptAnswerSink> makeInterruptSink(ChatService& chat, const InterruptAnswerSinks& sinks)
{
    if (sinks.factory) return sinks.factory(chat);
    return std::make_shared<ChatServiceAnswerSink>(&chat);
}

} // namespace

InterruptCardCache::InterruptCardCache(ChatService* chat, AppServices& services)
    : QObject(chat)
    , m_chat(chat)
    , m_services(&services)
    , m_sink(makeInterruptSink(*chat, services.made<InterruptAnswerSinks>()))
{
    setObjectName(QStringLiteral("interruptCardCache"));
}

InterruptCardCache* InterruptCardCache::of(ChatService* chat, AppServices& services)
{
    if (!chat) return nullptr;
    // Only direct children are searched, so a cache further down the object tree is not taken for
    // this chat's own.
    if (auto* cache = chat->findChild<InterruptCardCache*>(QString(), Qt::FindDirectChildrenOnly)) return cache;
    return new InterruptCardCache(chat, services);
}

InterruptCardViewModel* InterruptCardCache::card(const QString& messageId, const QString& interruptId,
                                                 const QString& metadataJson)
{
    const QString key = ChatResumeEvent::proposalIdFor(interruptId, messageId);
    // Rows without an id would all share one entry, so they get no card.
    if (key.isEmpty()) return nullptr;
    std::optional<Json> metadata = json::parse(metadataJson.toUtf8());
    // Metadata that parses but is no object, such as a bare list, counts as absent.
    if (metadata && !metadata->is_object()) metadata.reset();
    InterruptCardViewModel* existing = m_cards.value(key);
    // A row may ask before its metadata is bound; a card made without a payload kind holds no
    // edits, so the first call that brings the kind makes the real one.
    const bool bringsKind = metadata && json::exact::textIf(*metadata, "payloadKind").has_value();
    if (existing && (existing->hasPayloadKind() || !bringsKind)) return existing;
    // With the services gone nothing new can be built, but a card made earlier is still handed
    // out.
    if (!m_services) return existing;
    Message message;
    message.id = messageId;
    if (!interruptId.isEmpty()) message.interruptId = interruptId;
    message.messageType = QStringLiteral("interrupt");
    message.metadata = std::move(metadata);
    auto* card = new InterruptCardViewModel(m_chat, m_sink, std::move(message), *m_services, this);
    // The card goes back to QML from an invokable method; stating the ownership keeps the
    // JavaScript garbage collector from deleting an object m_cards still points to.
    QJSEngine::setObjectOwnership(card, QJSEngine::CppOwnership);
    // A card replaced here stays a child of the cache, so a delegate still bound to it keeps a
    // live object.
    m_cards.insert(key, card);
    return card;
}

InterruptCards::InterruptCards(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(&services)
{
}

InterruptCardViewModel* InterruptCards::cardFor(QObject* chat, const QString& messageId, const QString& interruptId,
                                                const QString& metadataJson) const
{
    return m_services ? cardFor(*m_services, chat, messageId, interruptId, metadataJson) : nullptr;
}

InterruptCardViewModel* InterruptCards::cardFor(AppServices& services, QObject* chat, const QString& messageId,
                                                const QString& interruptId, const QString& metadataJson)
{
    InterruptCardCache* cache = InterruptCardCache::of(qobject_cast<ChatService*>(chat), services);
    return cache ? cache->card(messageId, interruptId, metadataJson) : nullptr;
}
