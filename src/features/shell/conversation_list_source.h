#pragma once

// Where the sidebar's conversation list comes from: one page of the user's conversations and
// the deletion of one. The app gives the sidebar the conversation service's form; tests put a
// scripted one in.

#include "models/conversation.h"
#include "models/pagination/pagination_models.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class ConversationListSource {
public:
    virtual ~ConversationListSource() = default;
    // Throws on any failure of the request or of the reply's shape.
    virtual QCoro::Task<PaginatedResponse<Conversation>> getConversations(PaginationParams params,
                                                                          std::optional<QString> sources,
                                                                          std::optional<QString> search) = 0;
    // True only for an HTTP 200 answer (or another 2xx success); false for everything else.
    virtual QCoro::Task<bool> deleteConversation(QString id) = 0;
};
