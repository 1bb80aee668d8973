#pragma once

// The behaviour behind a message's action row: the in-place editor of a sent user message
// (its open, submitting and draft states, its keys) and the copy button's short-lived tick.

#include "utils/clock.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ChatService;

class MessageEditState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by ChatRowParts")
    // The chat controller (a ChatService); an edit of any other object is refused.
    Q_PROPERTY(QObject* chat READ chat WRITE setChat NOTIFY chatChanged)
    Q_PROPERTY(QString messageId READ messageId WRITE setMessageId NOTIFY chatChanged)
    // The message's text: the editor starts from it, and follows it while closed.
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY stateChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY stateChanged)
public:
    explicit MessageEditState(QObject* parent = nullptr);

    QObject* chat() const;
    void setChat(QObject* chat);
    QString messageId() const { return m_messageId; }
    void setMessageId(const QString& id);
    QString content() const { return m_content; }
    void setContent(const QString& content);
    QString draft() const { return m_draft; }
    void setDraft(const QString& draft);
    bool editing() const { return m_editing; }
    bool submitting() const { return m_submitting; }

    // Opens the editor on the message's text and asks for the focus.
    Q_INVOKABLE void startEdit();
    // Closes the editor unless the edit is on its way; the draft is kept until the next start.
    Q_INVOKABLE void cancelEdit();
    // Sends the trimmed draft through the controller's edit; the editor closes when the edited
    // turn went out and stays open with the text otherwise.
    Q_INVOKABLE void submit();
    // A key pressed in the editor: Escape cancels, Enter without Shift submits (both handled);
    // everything else, Shift+Enter included, is left to the field.
    Q_INVOKABLE bool handleKey(int key, int modifiers);

Q_SIGNALS:
    void chatChanged();
    void contentChanged();
    void draftChanged();
    void stateChanged();
    void focusRequested();

private:
    void setStates(bool editing, bool submitting);

    QPointer<ChatService> m_chat;
    QString m_messageId;
    QString m_content;
    QString m_draft;
    bool m_editing = false;
    bool m_submitting = false;
};

// The copy button's tick: shown for 1.5 s after the last copy, on the clock it is given (its
// root's, through the root's row parts; the system's without).
class CopyFeedback : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by ChatRowParts")
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged)
public:
    static constexpr int tickMs = 1500;
    explicit CopyFeedback(QObject* parent = nullptr);
    explicit CopyFeedback(Clock& clock, QObject* parent = nullptr);
    bool copied() const { return m_copied; }
    // Puts the text on the clipboard as plain text and shows the tick.
    Q_INVOKABLE void copy(const QString& text);

Q_SIGNALS:
    void copiedChanged();

private:
    void setCopied(bool copied);
    SystemClock m_systemClock;
    Clock* m_clock = &m_systemClock;
    bool m_copied = false;
    quint64 m_generation = 0;
};
