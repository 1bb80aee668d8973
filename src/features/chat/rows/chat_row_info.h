#pragma once
// What the transcript's row delegate needs to draw one message: the row decision and the
// row's texts, from the chat controller's message at a row.
#include "models/message.h"
#include "features/chat/bubble_row.h"
#include "features/chat/rows/chat_row_kind.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class ChatCardRowRegistry;
class ChatService;

// The bubble input of a chat message.
BubbleMessageInput bubbleInputOf(const Message& m);
// The metadata map of a message (empty when it has none).
QVariantMap messageMetadataMap(const Message& m);

// Every key the row delegate reads; "kind" is the row's ChatRowKind.
QVariantMap describeChatRow(const Message& m, int index, int total, const QString& statusMessage,
                            const BubbleHostState& host);

class ChatRows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // The description of the message at `row` of the controller's transcript; {"kind":
    // Nothing} for a row that is gone. `currentUserId` decides the sender label. `watched`
    // holds the row's own values (text, metadata, busy flags): it is not read, but passing it
    // makes a QML binding re-run when any of them changes (a bare `void [...]` expression can
    // be dropped by the QML compiler, and the row then never learns that its interrupt was
    // answered).
    Q_INVOKABLE QVariantMap describe(QObject* chat, int row, int index, int total, const QString& statusMessage,
                                     const QString& currentUserId, const QVariantList& watched = {}) const;
    // The message's copy action.
    Q_INVOKABLE void copyText(const QString& text) const;
};

// The description of one row (ChatRows::describe), kept up to date in C++: it is described
// again when its message or the controller's busy state changes, and `info` is announced only
// when the description changed. A streamed token (the controller announces each one) then
// costs no script object per row on screen. Made for its row by ChatRowParts, over its root's
// card registry: a card row's component and view model come from the root the row was made in.
class ChatRowDescription : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by ChatRowParts")
    Q_PROPERTY(QObject* chat READ chat WRITE setChat NOTIFY inputChanged)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY inputChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY inputChanged)
    Q_PROPERTY(int total READ total WRITE setTotal NOTIFY inputChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage WRITE setStatusMessage NOTIFY inputChanged)
    Q_PROPERTY(QString currentUserId READ currentUserId WRITE setCurrentUserId NOTIFY inputChanged)
    Q_PROPERTY(QVariantMap info READ info NOTIFY infoChanged)
    // The message's text. A streamed reply changes it once a frame: a view binds it only where
    // it shows the text itself, since every binding copies the whole text into the script
    // engine (the reply's body reads it in C++).
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    // The component the root's cards give the described kind; empty for a kind without one (the
    // chat's own rows) or without a registry.
    Q_PROPERTY(QUrl cardSource READ cardSource NOTIFY cardSourceChanged)
public:
    // Without a registry no row is a card.
    explicit ChatRowDescription(const ChatCardRowRegistry* cards, QObject* parent = nullptr);

    QObject* chat() const { return m_chat.data(); }
    void setChat(QObject* chat);
    int row() const { return m_row; }
    void setRow(int row);
    int index() const { return m_index; }
    void setIndex(int index);
    int total() const { return m_total; }
    void setTotal(int total);
    QString statusMessage() const { return m_statusMessage; }
    void setStatusMessage(const QString& text);
    QString currentUserId() const { return m_currentUserId; }
    void setCurrentUserId(const QString& id);
    QVariantMap info() const { return m_info; }
    QString content() const;
    QUrl cardSource() const { return m_cardSource; }
    // The view model the root's cards give a card of the described kind, owned by owner (C++
    // ownership); null for a kind whose card takes none, or without a registry.
    Q_INVOKABLE QObject* makeCardState(QObject* owner) const;
    // Deletes a view model makeCardState gave once its card is gone (later, from the event
    // loop, so the card's last bindings never see it vanish); any other object is left alone.
    Q_INVOKABLE void releaseCardState(QObject* state) const;
    // Takes the inputs from the row item it describes, as the item's properties of the same
    // names change (chat, row, index, total, statusMessage, currentUserId): each reaches it
    // when the item gets it, so the row is laid out with its description from the start.
    void follow(QObject* row);

Q_SIGNALS:
    void inputChanged();
    void infoChanged();
    void contentChanged();
    void cardSourceChanged();

private Q_SLOTS:
    void readRow();

private:
    void describe();
    // The row may hold another message now: its description and its text.
    void rowsMoved();
    const Message* message() const;
    int kind() const;

    const ChatCardRowRegistry* m_cards;
    QUrl m_cardSource;
    QPointer<QObject> m_chat;
    QList<QMetaObject::Connection> m_connections;
    QPointer<QObject> m_followed;
    int m_row = -1;
    int m_index = -1;
    int m_total = 0;
    QString m_statusMessage;
    QString m_currentUserId;
    QVariantMap m_info;
    bool m_describedStreaming = false; // the controller's busy flags the description read
    bool m_describedSending = false;
    int m_describedText = -1; // the shape of the text it read (-1: no message)
    // The message whose text `content` last announced ("" for none; nothing announced yet
    // while false).
    QString m_announcedId;
    bool m_announced = false;
};
