/*
 * Builds record paths, fetches reply bodies and sorts out what came back, for services that read
 * records. The list helpers return pointers into the caller's body, which must outlive them, and
 * null stands for a shape without a list.
 */
#include "services/record_fetch.h"
#include "services/library_reply.h"

#include "net/dio_client.h"
#include "utils/json_read.h"
#include "utils/path_segment.h"

#include <QUrl>

QString record_fetch::path(const char* prefix, const QString& id)
{
    return QString::fromLatin1(prefix) + pathSegment(id);
}

QCoro::Task<Json> record_fetch::get(DioClient& http, QString path, QList<QPair<QString, QString>> query)
{
    RequestOptions request = RequestOptions::get(DioClient::url(path, MicroserviceHost::api));
    request.query = std::move(query);
    HttpResponse response = co_await http.send(std::move(request));
    co_return std::move(response.data);
}

record_fetch::ReadOutcome record_fetch::outcomeOf(const std::exception& error)
{
    // A cast of the pointer gives null for other exception types, so they count as failed without
    // a second throw.
    const auto* failure = dynamic_cast<const HttpFailure*>(&error);
    return failure && failure->statusCode() == 404 ? ReadOutcome::notFound : ReadOutcome::failed;
}

QString record_fetch::describe(const std::exception& error)
{
    if (const auto* failure = dynamic_cast<const HttpFailure*>(&error)) return failure->message();
    return QString::fromUtf8(error.what());
}

const Json* record_fetch::listOfData(const Json& body, const char* altKey)
{
    if (!body.is_object()) return nullptr;
    const Json* data = json::findExact(body, "data");
    if (!data) return nullptr;
    if (data->is_array()) return data;
    if (!data->is_object()) return nullptr;
    // "items" wins when both keys are present; altKey is read only without it.
    if (const Json* items = json::exact::optList(*data, "items")) return items;
    return json::exact::optList(*data, altKey);
}

bool record_fetch::reportsSuccess(const Json& body)
{
    if (!body.is_object()) return false;
    const Json* success = json::findExact(body, "success");
    // Only a real boolean counts: "success" as the text "true" or the number 1 is not enough.
    return isSuccessEnvelope(body) || (success && success->is_boolean() && success->get<bool>());
}

// Stricter than listOfData: the envelope must report success, and a "data" that is itself a list
// gives null.
const Json* library_reply::items(const Json& body)
{
    if (!isSuccessEnvelope(body)) return nullptr;
    const Json* data = json::findExact(body, "data");
    if (!data || !data->is_object()) return nullptr;
    return json::exact::optList(*data, "items");
}
