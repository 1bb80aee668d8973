#include "repositories/subject_repository.h"

#include "net/dio_client.h"
#include "net/http_types.h"
#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

namespace {

QCoro::Task<HttpResponse> subjectsRequest(DioClient& http, RequestOptions request)
{
    request.path = DioClient::url(request.path, MicroserviceHost::api);
    HttpResponse response = co_await http.send(std::move(request));
    co_return response;
}

const HttpFailure* subjectsHttpFailure(const std::exception& error) { return dynamic_cast<const HttpFailure*>(&error); }

} // namespace

std::optional<QList<Subject>> SubjectRepository::readSubjectList(const Json& body)
{
    if (!body.is_object()) return std::nullopt;
    const Json* data = json::findExact(body, "data");
    const Json* list = nullptr;
    if (data && data->is_array()) {
        list = data;
    } else if (data && data->is_object()) {
        const Json* items = json::findExact(*data, "items");
        const char* key = "items";
        if (!items || items->is_null()) {
            items = json::findExact(*data, "subjects");
            key = "subjects";
        }
        if (!items || items->is_null()) return std::nullopt;
        if (!items->is_array()) json::exact::fail(key, "a list of subjects", *items);
        list = items;
    } else {
        return std::nullopt;
    }
    QList<Subject> out;
    for (const Json& item : *list) {
        if (item.is_object()) out.append(Subject::fromJson(item));
    }
    return out;
}

QCoro::Task<QList<Subject>> SubjectRepository::listSubjects()
{
    // Held apart from the repository, which may go while the first request is answered; the
    // fallback is not sent once the client has gone.
    DioClient& http = m_http;
    const std::weak_ptr<bool> alive = http.lifetime();
    try {
        RequestOptions request = RequestOptions::get(QStringLiteral("/subjects"));
        request.withQuery(QStringLiteral("limit"), QString::number(kLimit));
        const HttpResponse response = co_await subjectsRequest(http, std::move(request));
        if (std::optional<QList<Subject>> subjects = readSubjectList(response.data)) co_return *subjects;
    } catch (const std::exception& error) {
        if (const HttpFailure* failure = subjectsHttpFailure(error)) {
            const std::optional<int> status = failure->statusCode();
            if (status && *status != 404) {
                qCDebug(lcNet).noquote() << QStringLiteral("[SubjectRepository] /subjects failed (") + QString::number(*status)
                                                + QStringLiteral("): ") + failure->message();
            }
        } else {
            qCDebug(lcNet).noquote() << QStringLiteral("[SubjectRepository] /subjects unexpected: ") + record_fetch::describe(error);
        }
    }
    if (alive.expired()) co_return QList<Subject>{};
    try {
        const HttpResponse response = co_await subjectsRequest(http, RequestOptions::get(QStringLiteral("/user/operates-subjects")));
        if (std::optional<QList<Subject>> subjects = readSubjectList(response.data)) co_return *subjects;
    } catch (const std::exception& error) {
        qCDebug(lcNet).noquote() << QStringLiteral("[SubjectRepository] operates fallback failed: ") + record_fetch::describe(error);
    }
    co_return QList<Subject>{};
}

QCoro::Task<bool> SubjectRepository::stopWatching(QString id)
{
    // As in listSubjects: the fallback goes through the client itself, while it lives.
    DioClient& http = m_http;
    const std::weak_ptr<bool> alive = http.lifetime();
    try {
        const HttpResponse response = co_await subjectsRequest(http, RequestOptions::del(QStringLiteral("/subjects/") + pathSegment(id)));
        if (isSuccessStatus(response.statusCode)) co_return true;
    } catch (const std::exception& error) {
        if (const HttpFailure* failure = subjectsHttpFailure(error)) {
            const int status = failure->statusCode().value_or(0);
            if (status > 0 && status != 404 && status != 405) {
                qCDebug(lcNet).noquote() << QStringLiteral("[SubjectRepository] DELETE /subjects/") + id + QStringLiteral(" failed: ")
                                                + QString::number(status);
            }
            // The server refused the user's right: the same removal elsewhere would only be
            // refused again, or succeed where it must not.
            if (status == 401 || status == 403) co_return false;
        } else {
            qCDebug(lcNet).noquote() << QStringLiteral("[SubjectRepository] DELETE /subjects/") + id + QStringLiteral(" error: ")
                                            + record_fetch::describe(error);
        }
    }
    if (alive.expired()) co_return false;
    try {
        const HttpResponse response =
            co_await subjectsRequest(http, RequestOptions::del(QStringLiteral("/user/operates-subjects/") + pathSegment(id)));
        co_return isSuccessStatus(response.statusCode);
    } catch (const std::exception& error) {
        qCDebug(lcNet).noquote() << QStringLiteral("[SubjectRepository] operates DELETE fallback failed: ") + record_fetch::describe(error);
    }
    co_return false;
}
