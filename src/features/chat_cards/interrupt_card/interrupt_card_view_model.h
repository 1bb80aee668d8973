#pragma once

// The state of one interrupt card in the transcript: what its body shows, whether an answer is
// on its way, and the answer itself. Made once per interrupt and kept for the chat's life (see
// InterruptCards), so a redraw, a poll or a delegate re-created after scrolling finds the edits
// and keep/drop choices where the person left them.

#include "models/message.h"
#include "features/chat_cards/interrupt_card/payload_kind_registry.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class ChatService;

// Where an answer goes; true when it went out. In the app it is the chat's interrupt answer,
// which posts it, resolves the interrupt and sends nothing for an interrupt already answered.
class InterruptAnswerSink {
public:
    virtual ~InterruptAnswerSink() = default;
    virtual QCoro::Task<bool> answer(QString interruptId, QString action,
                                     std::shared_ptr<const ChatResumeEvent> resumeEvent) = 0;
};

class InterruptCardViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by InterruptCards")
    Q_PROPERTY(QString proposalId READ proposalId CONSTANT)
    // False for an interrupt without a payload kind: the plain approval card.
    Q_PROPERTY(bool hasPayloadKind READ hasPayloadKind CONSTANT)
    Q_PROPERTY(bool registered READ registered CONSTANT)
    Q_PROPERTY(QString unhandledText READ unhandledText CONSTANT)
    // The apology line, the kind's cards or the batch table.
    Q_PROPERTY(Body body READ body CONSTANT)
    Q_PROPERTY(QString fallbackText READ fallbackText CONSTANT)
    // The component that shows each of `cards` (its registry row's); empty for another body.
    Q_PROPERTY(QUrl cardUrl READ cardUrl CONSTANT)
    Q_PROPERTY(QVariantList cards READ cards CONSTANT)
    Q_PROPERTY(QObject* table READ table CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool waiting READ waiting NOTIFY changed)
    Q_PROPERTY(QString header READ header NOTIFY changed)
    // Approve is offered only for a body the person can see; Decline always.
    Q_PROPERTY(bool offersApprove READ offersApprove CONSTANT)
    Q_PROPERTY(bool canApprove READ canApprove NOTIFY changed)
    // Standard (Approve / Decline), Broadcast (Send / Hold) or NoAnswer (no answer row).
    Q_PROPERTY(ActionStyle answerStyle READ answerStyle CONSTANT)
    Q_PROPERTY(bool canDecline READ canDecline NOTIFY changed)
    // An account prerequisite: the answer row reads "Connect now" / "Save for later" / "Skip
    // this", and the card can run the account connection itself.
    Q_PROPERTY(bool connectMode READ connectMode CONSTANT)
    Q_PROPERTY(bool connecting READ connecting NOTIFY changed)
    Q_PROPERTY(bool routedToSettings READ routedToSettings NOTIFY changed)
    Q_PROPERTY(bool canConnect READ canConnect NOTIFY changed)
    // The line under the connect row; empty when there is none.
    Q_PROPERTY(QString connectStatusLine READ connectStatusLine NOTIFY changed)
public:
    enum class Body { Fallback, Cards, Table };
    Q_ENUM(Body)
    enum class ActionStyle { Standard, Broadcast, NoAnswer };
    Q_ENUM(ActionStyle)

    // services: the composition root whose payload kind registry draws and answers the card
    // (AppServices::made<PayloadKindRegistry>(), its defaults registered) and whose objects its
    // card states take.
    InterruptCardViewModel(ChatService* chat, std::shared_ptr<InterruptAnswerSink> sink, Message message,
                           AppServices& services, QObject* parent = nullptr);

    QString proposalId() const { return payload_kinds::proposalId(m_message); }
    // Any payload kind text, also one this client does not know.
    bool hasPayloadKind() const { return !m_kindWire.isEmpty(); }
    bool registered() const;
    QString unhandledText() const;
    Body body() const;
    // The body and the answer style as "fallback", "cards", "table" and "standard",
    // "broadcast", "none", for logs and tests.
    QString bodyKind() const;
    QString fallbackText() const { return m_body.fallbackText; }
    QUrl cardUrl() const;
    QVariantList cards() const;
    QObject* table() const;
    bool busy() const { return m_busy; }
    // Another answer or turn is under way, and this card is not the one sending.
    bool waiting() const;
    QString header() const;
    bool offersApprove() const;
    bool canApprove() const;
    ActionStyle answerStyle() const;
    QString actionStyle() const;
    bool canDecline() const { return !m_busy && !m_connecting; }

    bool connectMode() const;
    bool connecting() const { return m_connecting; }
    bool routedToSettings() const { return m_routedToSettings; }
    bool canConnect() const { return connectMode() && !m_busy && !m_connecting; }
    QString connectStatusLine() const;
    // The account word of a connect-mode payload: "provider" of a connection prerequisite,
    // "channelLabel" of any other kind; empty when the payload is not an object.
    QString rawConnectIdentifier() const;

    Q_INVOKABLE void approve();
    Q_INVOKABLE void decline();
    // The answers as coroutines; true when the answer went out.
    QCoro::Task<bool> handleApprove();
    QCoro::Task<bool> handleReject();
    Q_INVOKABLE void connectNow();
    // Connects the account in place and saves the plan once connected; an account this client
    // cannot connect in place opens the connected-accounts page instead.
    QCoro::Task<void> handleConnectNow();

    // The resume event Approve would send now; null for a card without a registered kind.
    std::unique_ptr<ChatResumeEvent> composeConfirm() const;
    std::unique_ptr<ChatResumeEvent> composeCancel() const;
    const HitlPayloadController& controller() const { return m_controller; }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<bool> send(QString action, std::shared_ptr<const ChatResumeEvent> event);
    bool cardsValid() const;
    // False once the interrupt was answered or settled: its card has left the transcript.
    bool interruptStillOpen() const;

    QPointer<ChatService> m_chat;
    std::shared_ptr<InterruptAnswerSink> m_sink;
    Message m_message;
    std::optional<ChatPayloadKind> m_kind;
    std::shared_ptr<const PayloadKindEntry> m_entry;
    QPointer<AppServices> m_services;
    QString m_kindWire;
    HitlPayloadController m_controller;
    RenderedBody m_body;
    bool m_busy = false;
    bool m_connecting = false;
    bool m_routedToSettings = false;
};
