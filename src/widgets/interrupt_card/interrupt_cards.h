#pragma once

// Hands the transcript's card delegates their view models. Each chat keeps one cache (a child
// of its ChatService) keyed by the answer's id, so a delegate re-created by the list view gets
// the view model, edits and choices of the one before it.

#include "widgets/interrupt_card/interrupt_card_view_model.h"

#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class ChatService;

class InterruptCardCache : public QObject {
    Q_OBJECT
public:
    using SinkFactory = std::function<std::shared_ptr<InterruptAnswerSink>(ChatService&)>;

    // The cache of a chat, made on first use and owned by the chat.
    static InterruptCardCache* of(ChatService* chat);
    // How every later cache sends answers; without a factory, through the chat's interrupt answer.
    static void setSinkFactory(SinkFactory factory);

    // The card of one interrupt message; made on the first call, the same object afterwards.
    InterruptCardViewModel* card(const QString& messageId, const QString& interruptId, const QString& metadataJson);
    int size() const { return static_cast<int>(m_cards.size()); }

private:
    explicit InterruptCardCache(ChatService* chat);
    ChatService* m_chat;
    std::shared_ptr<InterruptAnswerSink> m_sink;
    QHash<QString, InterruptCardViewModel*> m_cards;
};

class InterruptCards : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // chat: the row's ChatService; null when it is not one.
    Q_INVOKABLE static InterruptCardViewModel* cardFor(QObject* chat, const QString& messageId,
                                                       const QString& interruptId, const QString& metadataJson);
};
