#pragma once
// What the transcript's row delegate needs to draw one message: the row decision and the
// row's texts, from the chat controller's message at a row.
#include "models/message.h"
#include "widgets/chat/bubble_row.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class ChatService;

// The bubble input of a chat message.
BubbleMessageInput bubbleInputOf(const Message& m);
// The metadata map of a message (empty when it has none).
QVariantMap messageMetadataMap(const Message& m);

// Every key the row delegate reads; "kind" is the row kind's name ("user", "assistant",
// "resolvedBar", "interruptCard", "multiItemCard", "questionCard", "strategyDraftCard",
// "hitlCard", "nothing").
QVariantMap describeChatRow(const Message& m, int index, int total, const QString& statusMessage,
                            const BubbleHostState& host);

class ChatRows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // The description of the message at `row` of the controller's transcript; {"kind":
    // "nothing"} for a row that is gone. `currentUserId` decides the sender label. `watched`
    // holds the row's own values (text, metadata, busy flags): it is not read, but passing it
    // makes a QML binding re-run when any of them changes (a bare `void [...]` expression can
    // be dropped by the QML compiler, and the row then never learns that its interrupt was
    // answered).
    Q_INVOKABLE QVariantMap describe(QObject* chat, int row, int index, int total, const QString& statusMessage,
                                     const QString& currentUserId, const QVariantList& watched = {}) const;
    // The message's copy action.
    Q_INVOKABLE void copyText(const QString& text) const;
};
