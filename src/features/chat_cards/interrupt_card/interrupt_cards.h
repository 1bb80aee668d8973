#pragma once

// Hands the transcript's card delegates their view models. Each chat keeps one cache (a child
// of its ChatService) keyed by the answer's id, so a delegate re-created by the list view gets
// the view model, edits and choices of the one before it.
//
// The cards of a composition root draw from its payload kind registry
// (AppServices::made<PayloadKindRegistry>()) and answer as its InterruptAnswerSinks say; a cache
// keeps the root of its first call.

#include "features/chat_cards/interrupt_card/interrupt_card_view_model.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class AppServices;
class ChatService;

// How the interrupt cards of a root send their answers: a sink per chat from the factory, or,
// without one, the chat's own interrupt answer. One per root (AppServices::made<>()).
struct InterruptAnswerSinks {
    std::function<std::shared_ptr<InterruptAnswerSink>(ChatService&)> factory;
};

class InterruptCardCache : public QObject {
    Q_OBJECT
public:
    // The cache of a chat, made on first use (with the registry and the sinks it is given then)
    // and owned by the chat.
    static InterruptCardCache* of(ChatService* chat, AppServices& services);

    // The card of one interrupt message; made on the first call, the same object afterwards.
    InterruptCardViewModel* card(const QString& messageId, const QString& interruptId, const QString& metadataJson);
    int size() const { return static_cast<int>(m_cards.size()); }

private:
    InterruptCardCache(ChatService* chat, AppServices& services);
    ChatService* m_chat;
    QPointer<AppServices> m_services; // no more cards once it is gone
    std::shared_ptr<InterruptAnswerSink> m_sink;
    QHash<QString, InterruptCardViewModel*> m_cards;
};

// What an interrupt row is given as its `cardState` (made by the chat cards feature for each
// row, over the feature's root): the way to its chat's card.
class InterruptCards : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the chat cards feature for each row")
public:
    explicit InterruptCards(AppServices& services, QObject* parent = nullptr);

    // chat: the row's ChatService; null when it is not one (or once the root is gone).
    Q_INVOKABLE InterruptCardViewModel* cardFor(QObject* chat, const QString& messageId, const QString& interruptId,
                                                const QString& metadataJson) const;
    // The same, over the given root.
    static InterruptCardViewModel* cardFor(AppServices& services, QObject* chat, const QString& messageId,
                                           const QString& interruptId, const QString& metadataJson);

private:
    QPointer<AppServices> m_services;
};
