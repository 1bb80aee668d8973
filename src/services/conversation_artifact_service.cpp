#include "services/conversation_artifact_service.h"

#include "net/dio_client.h"
#include "net/http_engine.h"
#include "utils/json.h"
#include "utils/log_categories.h"

#include <QUrl>

QList<BoundArtifact> ConversationArtifactService::parseList(const Json& body)
{
    const Json* items = nullptr;
    if (body.is_object()) {
        const auto direct = body.find("artifacts");
        if (direct != body.end() && direct->is_array()) {
            items = &*direct;
        } else if (const auto data = body.find("data"); data != body.end() && data->is_object()) {
            const auto nested = data->find("artifacts");
            if (nested != data->end() && nested->is_array()) items = &*nested;
        }
    }
    QList<BoundArtifact> out;
    if (!items) return out;
    for (const Json& item : *items) {
        if (item.is_object()) out.append(BoundArtifact::fromJson(item));
    }
    return out;
}

QCoro::Task<QList<BoundArtifact>> ConversationArtifactService::list(QString conversationId)
{
    try {
        const QString url = DioClient::url(QStringLiteral("/conversations/")
                                           + QString::fromUtf8(QUrl::toPercentEncoding(conversationId))
                                           + QStringLiteral("/artifacts"));
        HttpResponse response = co_await DioClient::instance().engine().get(url);
        co_return parseList(response.data);
    } catch (...) {
        qCDebug(lcChat).noquote() << "[ConversationArtifactService] list(" + conversationId
                                         + ") failed: " + httpFailureForLog(std::current_exception());
    }
    co_return QList<BoundArtifact>{};
}
