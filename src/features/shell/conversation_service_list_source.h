#pragma once

// The sidebar's conversation list over the main API's conversation records.

#include "features/shell/conversation_list_source.h"

class DioClient;

class ConversationServiceListSource final : public ConversationListSource {
public:
    // Through http, the root's client, which outlives the list.
    explicit ConversationServiceListSource(DioClient& http)
        : m_http(http)
    {
    }

    QCoro::Task<PaginatedResponse<Conversation>> getConversations(PaginationParams params, std::optional<QString> sources,
                                                                  std::optional<QString> search) override;
    QCoro::Task<bool> deleteConversation(QString id) override;

private:
    DioClient& m_http;
};
