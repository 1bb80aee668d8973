#pragma once

// The transcript card of a clarifying question: reads the question from the interrupt
// message, tells the view which answer form to draw, and hands the answer to the chat. One
// answer at a time: while it is on its way the card is "submitting"; while the chat sends or
// streams another turn the card is dimmed and takes no answer.

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ChatService;

class QuestionCardMessageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the installed chat cards for their row")
    Q_PROPERTY(QObject* chat READ chat WRITE setChat NOTIFY chatChanged)
    Q_PROPERTY(QString messageId READ messageId WRITE setMessageId NOTIFY inputChanged)
    Q_PROPERTY(QString interruptId READ interruptId WRITE setInterruptId NOTIFY inputChanged)
    Q_PROPERTY(QString metadataJson READ metadataJson WRITE setMetadataJson NOTIFY inputChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY inputChanged)
    // "(question card could not be rendered — <reason>)", empty when valid.
    Q_PROPERTY(QString fallbackText READ fallbackText NOTIFY inputChanged)
    // QuestionCardKind of the kit: 0 multi-select, 1 radio, 2 prose, 3 confirmation.
    Q_PROPERTY(int kind READ kind NOTIFY inputChanged)
    Q_PROPERTY(QString question READ question NOTIFY inputChanged)
    Q_PROPERTY(QVariantList options READ options NOTIFY inputChanged)
    // undefined when not given.
    Q_PROPERTY(QVariant minSelections READ minSelections NOTIFY inputChanged)
    Q_PROPERTY(QVariant maxSelections READ maxSelections NOTIFY inputChanged)
    Q_PROPERTY(bool allowFreeText READ allowFreeText NOTIFY inputChanged)
    Q_PROPERTY(bool allowEmpty READ allowEmpty NOTIFY inputChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY stateChanged)
    // The chat runs another turn and this card is not submitting: dimmed, answers ignored.
    Q_PROPERTY(bool chatBusy READ chatBusy NOTIFY stateChanged)
    // The id the answer goes out with: the interrupt id, else the message id.
    Q_PROPERTY(QString answerId READ answerId NOTIFY inputChanged)
public:
    explicit QuestionCardMessageState(QObject* parent = nullptr);
    ~QuestionCardMessageState() override;

    QObject* chat() const;
    void setChat(QObject* chat);
    QString messageId() const { return m_messageId; }
    void setMessageId(const QString& id);
    QString interruptId() const { return m_interruptId; }
    void setInterruptId(const QString& id);
    QString metadataJson() const { return m_metadataJson; }
    void setMetadataJson(const QString& json);

    bool valid() const { return m_fallbackReason.isEmpty(); }
    QString fallbackText() const;
    int kind() const { return m_kind; }
    QString question() const { return m_question; }
    QVariantList options() const { return m_options; }
    QVariant minSelections() const { return m_min; }
    QVariant maxSelections() const { return m_max; }
    bool allowFreeText() const { return m_allowFreeText; }
    bool allowEmpty() const { return m_allowEmpty; }
    bool submitting() const { return m_submitting; }
    bool chatBusy() const;
    QString answerId() const;

    // The kit card's answer: { selectedValues, freeText (null when none), confirmed (null when none) }.
    Q_INVOKABLE void submit(const QVariantMap& response);

Q_SIGNALS:
    void chatChanged();
    void inputChanged();
    void stateChanged();

private:
    void parse();

    QPointer<ChatService> m_chat;
    QMetaObject::Connection m_chatConnection;
    QString m_messageId;
    QString m_interruptId;
    QString m_metadataJson;
    QString m_fallbackReason = QStringLiteral("no payload");
    int m_kind = 0;
    QString m_question;
    QVariantList m_options;
    QVariant m_min;
    QVariant m_max;
    bool m_allowFreeText = false;
    bool m_allowEmpty = false;
    bool m_submitting = false;
};
