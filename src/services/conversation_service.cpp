/*
 * Talks to the conversation endpoints and maps decoded bodies and failures to typed results. Each
 * request method first takes its own share of the HTTP engine, so the client it was given is not
 * touched after the first suspension. getConversations() reads its body in place, while
 * getConversationById() and truncateMessages() hand theirs to parseConversationAnswer() and
 * parseTruncateAnswer(), which need no network. Failures differ by method: the list rethrows, a
 * single fetch turns a 404 into its own type, a deletion gives false and a truncation throws one
 * type.
 */
#include "services/conversation_service.h"

#include "net/dio_client.h"
#include "net/http_engine.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

#include <QUrl>

namespace {

// The fetch, the deletion and the truncation build their paths here, so the conversation id passes
// through pathSegment() in one place.
QString conversationPath(const QString& id) { return QStringLiteral("/conversations/") + pathSegment(id); }

// The kind of a decoded body, for the debug line.
QString conversationBodyKind(const Json& body)
{
    if (body.is_object()) return QStringLiteral("Map");
    if (body.is_array()) return QStringLiteral("List");
    if (body.is_string()) return QStringLiteral("String");
    if (body.is_null()) return QStringLiteral("Null");
    return QStringLiteral("Value");
}

QString conversationFailureText(const std::exception_ptr& failure) { return httpFailureForLog(failure); }

// Tells a usable "data" from none: a body that is not an object, a missing key and a JSON null all
// give nullptr. The pointer leads into body and is valid only as long as body is.
const Json* nonNullData(const Json& body)
{
    if (!body.is_object()) return nullptr;
    const auto it = body.find("data");
    return it == body.end() || it->is_null() ? nullptr : &*it;
}
} // namespace

// m_what is built from toString(), which reads conversationId, so conversationId has to stay
// declared before m_what: members are initialised in declaration order. The text is stored because
// what() returns a pointer into it.
ConversationNotFoundException::ConversationNotFoundException(QString id)
    : conversationId(std::move(id))
    , m_what(toString().toStdString())
{
}

// Here too message must be initialised before toString() reads it for m_what.
TruncateFailedException::TruncateFailedException(QString text)
    : message(std::move(text))
    , m_what(toString().toStdString())
{
}

QCoro::Task<PaginatedResponse<Conversation>> ConversationService::getConversations(DioClient& http, PaginationParams params,
                                                                                   std::optional<QString> search,
                                                                                   std::optional<QString> source)
{
    // Held by value across the co_await: the coroutine frame keeps engine and clock alive even if
    // the client goes away meanwhile.
    const std::shared_ptr<HttpEngine> engine = http.sharedEngine();
    const std::shared_ptr<Clock> clock = http.sharedClock();
    // A search of blanks counts as no search: "  " becomes "" and is left out of the query, while
    // " tax " is sent as "tax". The debug line shows only whether there is one.
    const QString trimmed = search.value_or(QString()).trimmed();
    qCDebug(lcChat).noquote() << QStringLiteral("[ConversationService] Getting conversations: page=%1, limit=%2, search=%3")
                                     .arg(params.page)
                                     .arg(params.limit)
                                     .arg(trimmed.isEmpty() ? QStringLiteral("-") : QStringLiteral("[TEXT_REDACTED]"));
    QList<QPair<QString, QString>> query{
        {QStringLiteral("page"), QString::number(params.page)},
        {QStringLiteral("limit"), QString::number(params.limit)},
    };
    if (source) query.append({QStringLiteral("source"), *source});
    if (!trimmed.isEmpty()) query.append({QStringLiteral("search"), trimmed});
    try {
        const QString url = DioClient::url(QStringLiteral("/conversations"));
        HttpResponse response = co_await engine->get(url, query);
        const Json& body = response.data;
        // Records without their times get the moment the answer came, read once for the page.
        const QDateTime now = clock->now();
        qCDebug(lcChat).noquote() << "[ConversationService] Response type: " + conversationBodyKind(body);
        // The envelope is tried first. {"data": null} and an object without "data" are not errors:
        // they fall through to the code below and give an empty page.
        if (const Json* data = nonNullData(body)) {
            qCDebug(lcChat).noquote() << "[ConversationService] Processing paginated response";
            try {
                // Stops values such as {"data": "x"} before the envelope reader; the throw is
                // logged by the handler below and again by the outer one before the caller gets
                // it.
                if (!data->is_object() && !data->is_array()) throw json::TypeError("\"data\" should be a map");
                // The envelope's own reader also takes a bare list under "data".
                co_return PaginatedResponse<Conversation>::fromJson(pagination::extractData(body),
                                                                    [&now](const Json& item) { return Conversation::fromJson(item, now); });
            } catch (const std::exception& error) {
                qCDebug(lcChat).noquote() << "[ConversationService] Error parsing conversations: " + QString::fromUtf8(error.what());
                throw;
            }
        }
        // Without an envelope the paging numbers are filled in here, page and limit from the
        // request. A bare list counts as the whole result: 3 records give total 3 and totalPages
        // 1.
        PaginatedResponse<Conversation> page;
        page.pagination.page = params.page;
        page.pagination.limit = params.limit;
        if (body.is_array()) {
            qCDebug(lcChat).noquote() << "[ConversationService] Processing legacy list response";
            for (const Json& item : body) page.items.append(Conversation::fromJson(item, now));
            page.pagination.total = int(page.items.size());
            page.pagination.totalPages = 1;
            co_return page;
        }
        qCDebug(lcChat).noquote() << "[ConversationService] No valid conversation data found";
        co_return page;
    } catch (...) {
        qCDebug(lcChat).noquote() << "[ConversationService] Failed to fetch conversations: "
                                         + conversationFailureText(std::current_exception());
        throw;
    }
}

// The "id" test comes first, so a record that has both an "id" and a "data" field is read as the
// record itself. A record that cannot be read is logged and gives nullopt, the same result as an
// answer without a conversation.
std::optional<Conversation> ConversationService::parseConversationAnswer(const Json& body, const QDateTime& now)
{
    try {
        if (body.is_object() && body.contains("id")) {
            qCDebug(lcChat).noquote() << "[ConversationService] Processing direct conversation response";
            return Conversation::fromJson(body, now);
        }
        if (const Json* data = nonNullData(body)) {
            qCDebug(lcChat).noquote() << "[ConversationService] Processing wrapped conversation response";
            return Conversation::fromJson(*data, now);
        }
    } catch (const std::exception& error) {
        qCDebug(lcChat).noquote() << "[ConversationService] Error parsing conversation: " + QString::fromUtf8(error.what());
        return std::nullopt;
    }
    qCDebug(lcChat).noquote() << "[ConversationService] No valid conversation data found";
    return std::nullopt;
}

QCoro::Task<std::optional<Conversation>> ConversationService::getConversationById(DioClient& http, QString id, ConversationFetchOptions options)
{
    const std::shared_ptr<HttpEngine> engine = http.sharedEngine();
    const std::shared_ptr<Clock> clock = http.sharedClock();
    qCDebug(lcChat).noquote() << QStringLiteral("[ConversationService] Getting conversation by ID: %1 (page=%2, limit=%3)")
                                     .arg(id, options.page ? QString::number(*options.page) : QStringLiteral("null"),
                                          options.limit ? QString::number(*options.limit) : QStringLiteral("null"));
    QList<QPair<QString, QString>> query;
    if (options.page) query.append({QStringLiteral("page"), QString::number(*options.page)});
    if (options.limit) query.append({QStringLiteral("limit"), QString::number(*options.limit)});
    if (options.includeArtifacts) query.append({QStringLiteral("includeArtifacts"), QStringLiteral("1")});
    RequestFlags flags;
    flags.suppressErrorToast = options.suppressErrorToast;
    try {
        const QString url = DioClient::url(conversationPath(id));
        HttpResponse response = co_await engine->get(url, query, flags);
        qCDebug(lcChat).noquote() << "[ConversationService] Response type: " + conversationBodyKind(response.data);
        co_return parseConversationAnswer(response.data, clock->now());
    } catch (const HttpFailure& failure) {
        // Thrown from inside a handler, so the catch (...) below does not see it and a 404 leaves
        // no failure line in the log here.
        if (failure.statusCode() == 404) throw ConversationNotFoundException(id);
        qCDebug(lcChat).noquote() << "[ConversationService] Failed to fetch conversation: "
                                         + conversationFailureText(std::current_exception());
        throw;
    } catch (...) {
        qCDebug(lcChat).noquote() << "[ConversationService] Failed to fetch conversation: "
                                         + conversationFailureText(std::current_exception());
        throw;
    }
}

QCoro::Task<bool> ConversationService::deleteConversation(DioClient& http, QString id)
{
    const std::shared_ptr<HttpEngine> engine = http.sharedEngine();
    try {
        const QString url = DioClient::url(conversationPath(id));
        HttpResponse response = co_await engine->del(url);
        co_return isSuccessStatus(response.statusCode);
    } catch (...) {
        qCDebug(lcChat).noquote() << "[ConversationService] Failed to delete conversation: "
                                         + conversationFailureText(std::current_exception());
    }
    // Reached only after an exception; its reason is in the log, not in the result.
    co_return false;
}

TruncateResult ConversationService::parseTruncateAnswer(const Json& body)
{
    const Json* data = nonNullData(body);
    // "data" is used only when it is an object; otherwise the fields are looked for at the top, so
    // {"data": [], "truncatedCount": 2, ...} is read from there.
    const Json& answer = data && data->is_object() ? *data : body;
    static const QString unexpected = QStringLiteral("Unexpected response shape from truncate endpoint");
    if (!answer.is_object()) throw TruncateFailedException(unexpected);
    const auto count = answer.find("truncatedCount");
    const auto boundary = answer.find("boundaryCreatedAt");
    // truncatedCount must be there and be a number, though only the time goes into the result.
    if (count == answer.end() || !count->is_number() || boundary == answer.end() || !boundary->is_string())
        throw TruncateFailedException(unexpected);
    const std::optional<QDateTime> at = json::parseIsoTime(QString::fromStdString(boundary->get<std::string>()));
    if (!at || !at->isValid()) throw TruncateFailedException(unexpected);
    return TruncateResult{*at};
}

QCoro::Task<TruncateResult> ConversationService::truncateMessages(DioClient& http, QString conversationId, QString messageId)
{
    const std::shared_ptr<HttpEngine> engine = http.sharedEngine();
    const QString path = conversationPath(conversationId) + QStringLiteral("/messages/") + pathSegment(messageId)
        + QStringLiteral("/truncate");
    // Filled only from the body of an HTTP failure; while it stays empty, the thrown text is
    // genericEditFailure.
    std::optional<QString> failureText;
    try {
        HttpResponse response = co_await engine->post(DioClient::url(path));
        co_return parseTruncateAnswer(response.data);
    } catch (const TruncateFailedException&) {
        // Already the promised type with its own text; without this handler the catch (...) below
        // would replace that text with the generic one.
        throw;
    } catch (const HttpFailure& failure) {
        qCDebug(lcChat).noquote() << "[ConversationService] Failed to truncate messages: "
                                         + conversationFailureText(std::current_exception());
        const Json body = failure.body();
        // "error" is preferred over "message": {"error": "Too old", "message": "Bad request"}
        // gives "Too old".
        if (const std::optional<QString> error = json::exact::textIf(body, "error")) failureText = *error;
        else if (const std::optional<QString> message = json::exact::textIf(body, "message")) failureText = *message;
    } catch (...) {
        qCDebug(lcChat).noquote() << "[ConversationService] Failed to truncate messages: "
                                         + conversationFailureText(std::current_exception());
    }
    throw TruncateFailedException(failureText.value_or(genericEditFailure));
}
