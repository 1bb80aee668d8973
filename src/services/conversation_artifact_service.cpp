/*
 * Fetches the artifact records of one conversation and turns them into typed values. list() builds
 * the address, sends the request and hands the decoded body to parseList(), which needs no network
 * and can be called alone. Whatever is thrown on the way ends in the log and an empty list.
 */
#include "services/conversation_artifact_service.h"

#include "net/dio_client.h"
#include "net/http_engine.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

#include <QUrl>

QList<BoundArtifact> ConversationArtifactService::parseList(const Json& body)
{
    // The list at the top, else inside "data".
    const Json* items = json::exact::listAt(body, {"artifacts"});
    // The nested list is looked up only when the lookup at the top finds none.
    if (!items) items = json::exact::listAt(body, {"data", "artifacts"});
    QList<BoundArtifact> out;
    for (const Json& item : json::exact::mapItems(items)) out.append(BoundArtifact::fromJson(item));
    return out;
}

QCoro::Task<QList<BoundArtifact>> ConversationArtifactService::list(DioClient& http, QString conversationId)
{
    try {
        const QString url = DioClient::url(QStringLiteral("/conversations/")
                                           + pathSegment(conversationId)
                                           + QStringLiteral("/artifacts"));
        // A list that cannot be read is an empty list to every caller, not a fault to report.
        RequestOptions request = RequestOptions::get(url);
        request.flags.suppressErrorToast = true;
        HttpResponse response = co_await http.send(std::move(request));
        // Reading stays inside the try, so a body that throws while being read also ends as an
        // empty list.
        co_return parseList(response.data);
    } catch (...) {
        qCDebug(lcChat).noquote() << "[ConversationArtifactService] list(" + conversationId
                                         + ") failed: " + httpFailureForLog(std::current_exception());
    }
    co_return QList<BoundArtifact>{};
}
