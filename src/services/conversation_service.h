#pragma once

// The main API's conversation records: the paged list, one conversation with a page of its
// messages, deletion and the cut of a conversation's history at one message. Stateless; every
// call is one request through the client it is handed, whose error toasts show unless asked not
// to.

#include "models/conversation.h"
#include "models/pagination/pagination_models.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <exception>
#include <optional>
#include <string>

class DioClient;

// The server answered 404 for the conversation: its id is stale.
class ConversationNotFoundException : public std::exception {
public:
    explicit ConversationNotFoundException(QString id);
    QString conversationId;
    QString toString() const { return QStringLiteral("ConversationNotFoundException(") + conversationId + QLatin1Char(')'); }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    std::string m_what;
};

// A truncation failed; message is the sentence the chat view shows.
class TruncateFailedException : public std::exception {
public:
    explicit TruncateFailedException(QString text);
    QString message;
    QString toString() const { return QStringLiteral("TruncateFailedException(") + message + QLatin1Char(')'); }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    std::string m_what;
};

struct TruncateResult {
    // The creation time of the first message the server removed.
    QDateTime boundaryCreatedAt;
};

struct ConversationFetchOptions {
    std::optional<int> page;
    std::optional<int> limit;
    bool includeArtifacts = false;
    bool suppressErrorToast = false;
};

class ConversationService {
public:
    ConversationService() = delete;

    static inline const QString genericEditFailure = QStringLiteral("Failed to edit this message. Please try again.");

    // GET "/conversations": a paged envelope under "data", or the older plain list. Throws on
    // a failed request and on a reply whose "data" cannot be read.
    static QCoro::Task<PaginatedResponse<Conversation>> getConversations(DioClient& http, PaginationParams params,
                                                                         std::optional<QString> search = std::nullopt,
                                                                         std::optional<QString> source = std::nullopt);
    // GET "/conversations/<id>": the conversation, or none when the server answered without
    // one. A failed request is no answer about the conversation: a 404 throws
    // ConversationNotFoundException, any other failure (network, server) passes on as it came.
    static QCoro::Task<std::optional<Conversation>> getConversationById(DioClient& http, QString id,
                                                                          ConversationFetchOptions options = {});
    // DELETE "/conversations/<id>": true for a 2xx answer, false for anything else.
    static QCoro::Task<bool> deleteConversation(DioClient& http, QString id);
    // POST "/conversations/<id>/messages/<message id>/truncate". Every failure is a
    // TruncateFailedException.
    static QCoro::Task<TruncateResult> truncateMessages(DioClient& http, QString conversationId, QString messageId);

    // Reads a truncation answer (at the top level or under "data"); throws
    // TruncateFailedException for any other shape.
    static TruncateResult parseTruncateAnswer(const Json& body);
    // A one-conversation answer: the record itself (it has an "id") or wrapped in "data"; now
    // fills the times it lacks.
    static std::optional<Conversation> parseConversationAnswer(const Json& body, const QDateTime& now);
};
