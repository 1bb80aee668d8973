/*
 * Holds the state behind two message actions: editing a sent message in place and the copy
 * button's brief tick. Each hands its slow part to a detached coroutine that reaches back through
 * a QPointer, so a view gone meanwhile is left alone. The editor goes from closed to editing to
 * submitting, then closes on success or returns to editing with its draft on failure.
 */
#include "features/chat/rows/message_actions.h"

#include "features/chat/service/chat_service.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QClipboard>
#include <QGuiApplication>

MessageEditState::MessageEditState(QObject* parent)
    : QObject(parent)
{
}

QObject* MessageEditState::chat() const { return m_chat.data(); }

void MessageEditState::setChat(QObject* chat)
{
    ChatService* service = qobject_cast<ChatService*>(chat);
    if (service == m_chat) return;
    m_chat = service;
    Q_EMIT chatChanged();
}

void MessageEditState::setMessageId(const QString& id)
{
    if (id == m_messageId) return;
    m_messageId = id;
    Q_EMIT chatChanged();
}

void MessageEditState::setContent(const QString& content)
{
    if (content == m_content) return;
    m_content = content;
    // A closed editor follows the message; an open one keeps what the user typed.
    if (!m_editing) setDraft(content);
    Q_EMIT contentChanged();
}

void MessageEditState::setDraft(const QString& draft)
{
    if (draft == m_draft) return;
    m_draft = draft;
    Q_EMIT draftChanged();
}

// Both flags are set before the one signal, so a listener never sees half a move.
void MessageEditState::setStates(bool editing, bool submitting)
{
    if (editing == m_editing && submitting == m_submitting) return;
    m_editing = editing;
    m_submitting = submitting;
    Q_EMIT stateChanged();
}

void MessageEditState::startEdit()
{
    if (m_submitting) return;
    setDraft(m_content);
    setStates(true, false);
    Q_EMIT focusRequested();
}

void MessageEditState::cancelEdit()
{
    if (m_submitting) return;
    setStates(false, false);
}

void MessageEditState::submit()
{
    const QString text = m_draft.trimmed();
    if (text.isEmpty() || m_submitting || !m_editing) return;
    setStates(true, true);
    // Values go in as parameters, which a coroutine copies into its frame; captures would die with
    // the temporary lambda at the first suspension.
    detach([](QPointer<MessageEditState> self, QPointer<ChatService> chat, QString id, QString edited) -> QCoro::Task<void> {
        bool sent = false;
        if (chat) sent = co_await chat->editAndResume(id, edited);
        if (!self) co_return;
        self->setStates(!sent, false);
    }(QPointer<MessageEditState>(this), m_chat, m_messageId, text), QStringLiteral("[ChatWidget] edit message"));
}

bool MessageEditState::handleKey(int key, int modifiers)
{
    if (key == Qt::Key_Escape) {
        cancelEdit();
        return true;
    }
    // Shift with Return gives false and leaves the key to the caller. Plain Return is taken even
    // when submit() ignores a blank draft.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(modifiers & Qt::ShiftModifier)) {
        submit();
        return true;
    }
    return false;
}

CopyFeedback::CopyFeedback(QObject* parent)
    : QObject(parent)
{
}

CopyFeedback::CopyFeedback(Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(&clock)
{
}

void CopyFeedback::setCopied(bool copied)
{
    if (copied == m_copied) return;
    m_copied = copied;
    Q_EMIT copiedChanged();
}

void CopyFeedback::copy(const QString& text)
{
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) gui->clipboard()->setText(text);
    setCopied(true);
    // Only the latest copy's delay may clear the tick: after a second copy the first delay wakes
    // with a number one too low and does nothing.
    const quint64 generation = ++m_generation;
    detach([](QPointer<CopyFeedback> self, Clock* clock, quint64 gen) -> QCoro::Task<void> {
        co_await clock->delay(std::chrono::milliseconds(tickMs), self.data());
        if (self && self->m_generation == gen) self->setCopied(false);
    }(QPointer<CopyFeedback>(this), m_clock, generation), QStringLiteral("[ChatWidget] copy tick"));
}
