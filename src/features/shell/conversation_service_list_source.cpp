/*
 * Passes both calls of the list source on to the static functions of ConversationService, adding
 * the client it was built with.
 */
#include "features/shell/conversation_service_list_source.h"

#include "services/conversation_service.h"

QCoro::Task<PaginatedResponse<Conversation>> ConversationServiceListSource::getConversations(PaginationParams params,
                                                                                             std::optional<QString> sources,
                                                                                             std::optional<QString> search)
{
    // The service takes search before sources, the reverse of this method; both have the same
    // type, so the compiler would not notice a swap.
    return ConversationService::getConversations(m_http, params, std::move(search), std::move(sources));
}

QCoro::Task<bool> ConversationServiceListSource::deleteConversation(QString id)
{
    return ConversationService::deleteConversation(m_http, std::move(id));
}
