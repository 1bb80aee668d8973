// Stopping a turn from the composer.

#include "services/chat/chat_service.h"

#include "net/http_types.h"
#include "utils/log_categories.h"

void ChatService::stopGeneration()
{
    if (m_isDisposed || (!m_isSending && !m_isStreaming)) return;
    qCDebug(lcChat).noquote() << QStringLiteral("[ChatService] stop requested");
    m_stopRequested = true;
    // The turn is no longer the active one, so the reader and the request drop what is late.
    if (m_requestCancel) m_requestCancel->cancel();
    finishStreaming();
}
