/*
 * Lists and deletes conversations through the shared HTTP engine, as coroutines. An exception
 * while listing reaches the awaiting caller, whereas deletion turns it into false.
 */
#include "state/conversation_list_source.h"

#include "net/dio_client.h"
#include "utils/json.h"

#include <QUrl>

QCoro::Task<PaginatedResponse<Conversation>> HttpConversationListSource::getConversations(PaginationParams params,
                                                                                          std::optional<QString> sources,
                                                                                          std::optional<QString> search)
{
    QList<QPair<QString, QString>> query{
        {QStringLiteral("page"), QString::number(params.page)},
        {QStringLiteral("limit"), QString::number(params.limit)},
    };
    // An absent filter adds no parameter at all; a present but empty one is still added, with an
    // empty value.
    if (sources) query.append({QStringLiteral("source"), *sources});
    if (search) query.append({QStringLiteral("search"), *search});
    HttpResponse response = co_await DioClient::instance().engine().get(DioClient::url(QStringLiteral("/conversations")), query);
    co_return PaginatedResponse<Conversation>::fromJson(pagination::extractData(response.data), &Conversation::fromJson);
}

QCoro::Task<bool> HttpConversationListSource::deleteConversation(QString id)
{
    // Encoding keeps the id inside one path segment: "a/b" becomes "a%2Fb" instead of addressing a
    // deeper path.
    const QString path = QStringLiteral("/conversations/") + QString::fromUtf8(QUrl::toPercentEncoding(id));
    try {
        HttpResponse response = co_await DioClient::instance().engine().del(DioClient::url(path));
        // Only 200 to 204 count as deleted; 205 or a redirect status gives false.
        co_return response.statusCode >= 200 && response.statusCode <= 204;
    } catch (...) {
        co_return false;
    }
}
