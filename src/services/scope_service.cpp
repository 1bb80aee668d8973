#include "services/scope_service.h"

#include "net/dio_client.h"
#include "utils/json_read.h"
#include "utils/path_segment.h"

#include <QDebug>
#include <QUrl>

#include <stdexcept>

namespace {
QString subjectPath(const QString& id)
{
    return QStringLiteral("/user/operates-subjects/") + pathSegment(id);
}

Subject subjectFromReply(const HttpResponse& response, const char* error)
{
    const auto it = response.data.is_object() ? response.data.find("data") : response.data.end();
    if (!response.data.is_object() || it == response.data.end() || !it->is_object()) throw std::logic_error(error);
    return Subject::fromJson(*it);
}

QString describe(const std::exception& e) { return QString::fromUtf8(e.what()); }
} // namespace

QCoro::Task<QList<Subject>> ScopeService::fetchOperatesSubjectsOrThrow()
{
    HttpResponse response =
        co_await m_http.engine().get(DioClient::url(QStringLiteral("/user/operates-subjects")));
    QList<Subject> subjects;
    for (const Json& element : json::exact::mapItemsAt(response.data, {"data"})) subjects << Subject::fromJson(element);
    co_return subjects;
}

QCoro::Task<QList<Subject>> ScopeService::fetchOperatesSubjects()
{
    try {
        co_return co_await fetchOperatesSubjectsOrThrow();
    } catch (const std::exception& e) {
        qDebug().noquote() << "[ScopeService] fetchOperatesSubjects failed: " + describe(e);
    }
    co_return QList<Subject>{};
}

QCoro::Task<Subject> ScopeService::addOperates(std::optional<QString> canonicalId, std::optional<QString> category,
                                               std::optional<QString> name)
{
    Json body = Json::object();
    if (canonicalId) body["canonicalId"] = json::toStd(*canonicalId);
    if (name) body["name"] = json::toStd(*name);
    if (category) body["category"] = json::toStd(*category);
    HttpResponse response =
        co_await m_http.engine().post(DioClient::url(QStringLiteral("/user/operates-subjects")), body);
    co_return subjectFromReply(response, "ScopeService.addOperates: malformed response");
}

QCoro::Task<Subject> ScopeService::renameOperates(QString id, QString name)
{
    Json body = {{"name", json::toStd(name)}};
    HttpResponse response = co_await m_http.engine().patch(DioClient::url(subjectPath(id)), body);
    co_return subjectFromReply(response, "ScopeService.renameOperates: malformed response");
}

QCoro::Task<void> ScopeService::removeOperates(QString id)
{
    co_await m_http.engine().del(DioClient::url(subjectPath(id)));
}

QCoro::Task<QList<CanonicalConstituency>> ScopeService::searchConstituenciesOrThrow(QString country,
                                                                                    std::optional<QString> level,
                                                                                    std::optional<QString> q,
                                                                                    std::optional<QString> state)
{
    QList<QPair<QString, QString>> query{{QStringLiteral("country"), country}};
    if (state) query.append({QStringLiteral("state"), *state});
    if (level) query.append({QStringLiteral("level"), *level});
    if (q) query.append({QStringLiteral("q"), *q});
    query.append({QStringLiteral("limit"), QStringLiteral("50")});
    HttpResponse response =
        co_await m_http.engine().get(DioClient::url(QStringLiteral("/catalog/constituencies")), query);
    QList<CanonicalConstituency> result;
    for (const Json& element : json::exact::mapItemsAt(response.data, {"data"})) {
        result << CanonicalConstituency::fromJson(element);
    }
    co_return result;
}

QCoro::Task<QList<CanonicalConstituency>> ScopeService::searchConstituencies(QString country,
                                                                             std::optional<QString> level,
                                                                             std::optional<QString> q,
                                                                             std::optional<QString> state)
{
    try {
        co_return co_await searchConstituenciesOrThrow(country, level, q, state);
    } catch (const std::exception& e) {
        qDebug().noquote() << "[ScopeService] searchConstituencies failed: " + describe(e);
    }
    co_return QList<CanonicalConstituency>{};
}
