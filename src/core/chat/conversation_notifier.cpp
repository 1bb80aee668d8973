/*
 * Stores the conversation id before signalling, so listeners read the new one.
 */
#include "core/chat/conversation_notifier.h"

void ChatConversationNotifier::setValue(const std::optional<QString>& value)
{
    if (m_value == value) return;
    m_value = value;
    Q_EMIT valueChanged(this->value());
}
