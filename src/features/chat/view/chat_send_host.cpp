/*
 * Passes a composer's send, stop and state questions on to one chat through a guarded pointer, so
 * that after the chat is destroyed a send and both questions answer false and a stop does nothing.
 */
#include "features/chat/view/chat_send_host.h"

#include "features/chat/service/chat_service.h"

ChatSendHost::ChatSendHost(ChatService* chat) : m_chat(chat) {}

QCoro::Task<bool> ChatSendHost::sendFromComposer(const QString& text, const std::optional<QList<Attachment>>& attachments)
{
    QPointer<ChatService> chat = m_chat;
    // A disposed chat object can still exist, so a live pointer alone does not let a send through.
    if (!chat || chat->isDisposed()) co_return false;
    const QList<Attachment> files = attachments.value_or(QList<Attachment>{});
    QCoro::Task<bool> send = chat->sendMessage(text, files);
    const bool opened = co_await std::move(send);
    co_return opened;
}

bool ChatSendHost::composerIsLoading() const { return m_chat && (m_chat->isSending() || m_chat->isLoading()); }

bool ChatSendHost::composerIsStreaming() const { return m_chat && m_chat->isStreaming(); }

void ChatSendHost::stopFromComposer()
{
    if (m_chat) m_chat->stopGeneration();
}
