#pragma once

// The sidebar's conversation list over the main API's conversation records.

#include "state/conversation_list_source.h"

class ConversationServiceListSource final : public ConversationListSource {
public:
    QCoro::Task<PaginatedResponse<Conversation>> getConversations(PaginationParams params, std::optional<QString> sources,
                                                                  std::optional<QString> search) override;
    QCoro::Task<bool> deleteConversation(QString id) override;
};
