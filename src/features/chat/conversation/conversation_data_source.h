#pragma once
// The source of one transcript and the order its rows take. The conversation view reads
// everything it shows from a ConversationDataSource; the assistant chat's source is a thin
// layer over its chat controller.
#include "models/message.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

class ChatService;
class TranscriptAnchor;
class TranscriptEntryModel;

struct ConversationMessage {
    QDateTime timestamp;
    QString text;
    QVariantMap metadata;
    std::optional<Message> chatMessage;  // set by the chat source only
};

// One pending-action row. "snapshot" in data holds the pending action to show, "dimmed" true
// draws it dimmed.
struct HitlInterruptCell {
    QString id;
    QDateTime createdAt;
    QVariantMap data;
};

enum class HitlAction { approve, reject };

// One row of the merged transcript: a message (messageIndex its place among the source's
// messages) or a pending-action cell (messageIndex -1).
struct TranscriptEntry {
    QDateTime timestamp;
    int sequence = 0;
    int messageIndex = -1;
    int cellIndex = -1;
    bool isMessage() const { return messageIndex >= 0; }
};

// Messages and cells merged by time; at the same instant messages come before cells, each
// list keeps its own order, and the messages never change places among themselves.
QList<TranscriptEntry> interleaveTranscript(const QList<QDateTime>& messageTimes, const QList<QDateTime>& cellTimes);

class ConversationDataSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a host makes its conversation's source")
    Q_PROPERTY(QObject* chat READ chat CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(bool isLoadingOlder READ isLoadingOlder NOTIFY changed)
    Q_PROPERTY(bool hasMoreMessages READ hasMoreMessages NOTIFY changed)
    Q_PROPERTY(QString pollStatusText READ pollStatusText NOTIFY changed)
    Q_PROPERTY(bool hasScreenSnapshot READ hasScreenSnapshot NOTIFY changed)
    Q_PROPERTY(bool hasSetupSessionContext READ hasSetupSessionContext NOTIFY changed)
    Q_PROPERTY(QString workflowStatus READ workflowStatus NOTIFY changed)
    // The rows the conversation view shows, made over this source on their first read.
    Q_PROPERTY(TranscriptEntryModel* entries READ entries CONSTANT)
    // What keeps the reader's place in the view's list while older rows arrive, made over the
    // rows and the older page's load on its first read.
    Q_PROPERTY(TranscriptAnchor* anchor READ anchor CONSTANT)
    Q_MOC_INCLUDE("features/chat/conversation/transcript_entry_model.h")
    Q_MOC_INCLUDE("features/chat/conversation/transcript_anchor.h")
public:
    using QObject::QObject;

    TranscriptEntryModel* entries();
    TranscriptAnchor* anchor();

    virtual int messageCount() const = 0;
    virtual ConversationMessage messageAt(int index) const = 0;
    // The chat message at an index without a copy, when the source is an assistant chat.
    virtual const Message* chatMessageAt(int index) const { Q_UNUSED(index) return nullptr; }
    QList<ConversationMessage> messages() const;
    virtual QList<HitlInterruptCell> hitlCells() const { return {}; }
    virtual bool isLoading() const = 0;
    virtual QString errorMessage() const = 0;  // "" when none
    bool hasError() const { return !errorMessage().isEmpty(); }
    virtual bool isLoadingOlder() const { return false; }
    virtual bool hasMoreMessages() const { return false; }
    virtual QString pollStatusText() const { return {}; }
    virtual bool hasScreenSnapshot() const { return false; }
    virtual bool hasSetupSessionContext() const { return false; }
    virtual QString workflowStatus() const { return {}; }
    // The chat controller behind the rows, when the source is an assistant chat.
    virtual QObject* chat() const { return nullptr; }

    virtual void refresh() {}
    // Answers the pending action of one HITL cell; a refusal reaches the caller, the row,
    // which reports it. Chat interrupts are answered by their own cards: nothing to do here.
    virtual QCoro::Task<void> handleHitlAction(QString id, HitlAction action);

Q_SIGNALS:
    void changed();
    // One message changed in place (a streaming reply grew); the list's shape is unchanged.
    // `contentOnly`: only its text changed.
    void messageChanged(int index, bool contentOnly = false);

private:
    TranscriptEntryModel* m_entries = nullptr;
    TranscriptAnchor* m_anchor = nullptr;
};

class ChatServiceConversationDataSource : public ConversationDataSource {
    Q_OBJECT
public:
    explicit ChatServiceConversationDataSource(ChatService* chat, QObject* parent = nullptr);

    int messageCount() const override;
    ConversationMessage messageAt(int index) const override;
    const Message* chatMessageAt(int index) const override;
    bool isLoading() const override;
    QString errorMessage() const override;
    bool isLoadingOlder() const override;
    bool hasMoreMessages() const override;
    QString pollStatusText() const override;
    bool hasScreenSnapshot() const override;
    bool hasSetupSessionContext() const override;
    QString workflowStatus() const override;
    QObject* chat() const override;
    // Stops listening to the controller; the controller itself stays with its owner.
    void dispose();

private:
    QPointer<ChatService> m_chat;
    QList<QMetaObject::Connection> m_connections;
};
