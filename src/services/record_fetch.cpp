#include "services/record_fetch.h"

#include "net/dio_client.h"
#include "utils/path_segment.h"

#include <QUrl>

QString record_fetch::path(const char* prefix, const QString& id)
{
    return QString::fromLatin1(prefix) + pathSegment(id);
}

QCoro::Task<Json> record_fetch::get(QString path, QList<QPair<QString, QString>> query)
{
    RequestOptions request = RequestOptions::get(DioClient::url(path, MicroserviceHost::api));
    request.query = std::move(query);
    HttpResponse response = co_await DioClient::fetch(std::move(request));
    co_return std::move(response.data);
}

QString record_fetch::describe(const std::exception& error)
{
    if (const auto* failure = dynamic_cast<const HttpFailure*>(&error)) return failure->message();
    return QString::fromUtf8(error.what());
}
