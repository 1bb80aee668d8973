/*
 * Turns project operations into HTTP calls and their replies into model objects. Reads go through
 * record_fetch::get and writes through sendProjectRequest; the body that comes back is unwrapped
 * by recordOf or listOf and handed to the model's fromJson. Sending, unwrapping and parsing share
 * one try block per request, so a reply that cannot be read is logged and rethrown just like a
 * failed transfer. No state is kept between calls.
 */
#include "services/projects/projects_service.h"

#include "net/dio_client.h"
#include "services/record_fetch.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

namespace {

// Only the id is encoded; the tail is added afterwards so that its slash remains a separator:
// "a/b" with "/members" gives "/projects/a%2Fb/members".
QString projectPath(const QString& id, const char* tail = "")
{
    return record_fetch::path("/projects/", id) + QLatin1String(tail);
}

void logProjectFailure(const QString& operation, const QString& id, const std::exception& error)
{
    // Tests for a null id, not an empty one: listProjects passes QString() and logs "listProjects
    // failed: ", whereas an id of "42" gives "getProject(42) failed: ".
    const QString subject = id.isNull() ? operation + QStringLiteral(" failed: ") : operation + QLatin1Char('(') + id + QStringLiteral(") failed: ");
    qCDebug(lcNet).noquote() << QStringLiteral("[ProjectsService] ") + subject + QString::fromUtf8(error.what());
}

QCoro::Task<Json> sendProjectRequest(DioClient& http, RequestOptions options)
{
    HttpResponse response = co_await http.send(std::move(options));
    co_return std::move(response.data);
}

} // namespace

// The result points into body, so the caller has to keep the body alive while reading it; the
// operations below hold it in a local.
const Json* ProjectsService::recordOf(const Json& body)
{
    return body.is_object() ? json::exact::objectIf(body, "data") : nullptr;
}

template<typename T>
QList<T> ProjectsService::listOf(const Json& body)
{
    QList<T> out;
    // listOfData tries "items" by itself, so naming it again as the alternative key adds no second
    // spelling.
    const Json* items = record_fetch::listOfData(body, "items");
    if (!items) return out;
    for (const Json& item : *items)
        if (item.is_object()) out.append(T::fromJson(item));
    return out;
}
// The template's body is visible only in this source file, so each type used elsewhere needs its
// instantiation here; without it the program does not link.
template QList<Project> ProjectsService::listOf<Project>(const Json&);
template QList<ProjectMember> ProjectsService::listOf<ProjectMember>(const Json&);

QCoro::Task<QList<Project>> ProjectsService::listProjects(DioClient& http)
{
    try {
        auto fetching = record_fetch::get(http, QStringLiteral("/projects"));
        const Json body = co_await fetching;
        co_return listOf<Project>(body);
    } catch (const std::exception& error) {
        logProjectFailure(QStringLiteral("listProjects"), QString(), error);
        throw;
    }
}

QCoro::Task<std::optional<Project>> ProjectsService::getProject(DioClient& http, QString projectId)
{
    // Only the test trims; an id with other characters goes into the path with its spaces kept and
    // encoded.
    if (projectId.trimmed().isEmpty()) co_return std::nullopt;
    try {
        auto fetching = record_fetch::get(http, projectPath(projectId));
        const Json body = co_await fetching;
        const Json* data = recordOf(body);
        if (!data) co_return std::nullopt;
        co_return Project::fromJson(*data);
    } catch (const std::exception& error) {
        logProjectFailure(QStringLiteral("getProject"), projectId, error);
        throw;
    }
}

QCoro::Task<std::optional<Project>> ProjectsService::updateProject(DioClient& http, QString projectId, ProjectStatus status)
{
    try {
        RequestOptions options = RequestOptions::patch(DioClient::url(projectPath(projectId)));
        options.withJson(Json{{"status", json::toStd(projectStatusWire(status))}});
        auto sending = sendProjectRequest(http, std::move(options));
        const Json body = co_await sending;
        const Json* data = recordOf(body);
        // None here does not mean that the change was refused, since a refused request throws; the
        // reply merely carried no record.
        if (!data) co_return std::nullopt;
        co_return Project::fromJson(*data);
    } catch (const std::exception& error) {
        logProjectFailure(QStringLiteral("updateProject"), projectId, error);
        throw;
    }
}

// Has no handler of its own: updateProject already logs a failure, under its own name, and a
// second handler would log it twice.
QCoro::Task<std::optional<Project>> ProjectsService::markDone(DioClient& http, QString projectId)
{
    auto updating = updateProject(http, std::move(projectId), ProjectStatus::done);
    co_return co_await updating;
}

// Setting aside is a status change to abandoned, sent as a PATCH like markDone; it does not go
// through deleteProject.
QCoro::Task<std::optional<Project>> ProjectsService::setAside(DioClient& http, QString projectId)
{
    auto updating = updateProject(http, std::move(projectId), ProjectStatus::abandoned);
    co_return co_await updating;
}

QCoro::Task<void> ProjectsService::deleteProject(DioClient& http, QString projectId)
{
    try {
        auto sending = sendProjectRequest(http, RequestOptions::del(DioClient::url(projectPath(projectId))));
        // The reply's body is dropped, so a normal return says only that the request did not fail.
        co_await sending;
    } catch (const std::exception& error) {
        logProjectFailure(QStringLiteral("deleteProject"), projectId, error);
        throw;
    }
}

QCoro::Task<QList<ProjectMember>> ProjectsService::listMembers(DioClient& http, QString projectId)
{
    try {
        auto fetching = record_fetch::get(http, projectPath(projectId, "/members"));
        const Json body = co_await fetching;
        co_return listOf<ProjectMember>(body);
    } catch (const std::exception& error) {
        logProjectFailure(QStringLiteral("listMembers"), projectId, error);
        throw;
    }
}

QCoro::Task<std::optional<ProjectContext>> ProjectsService::getContext(DioClient& http, QString projectId)
{
    try {
        auto fetching = record_fetch::get(http, projectPath(projectId, "/context"));
        const Json body = co_await fetching;
        // A reply without a context record gives none, while a record that fromJson rejects ends
        // in the handler below.
        const Json* data = recordOf(body);
        if (!data) co_return std::nullopt;
        co_return ProjectContext::fromJson(*data);
    } catch (const std::exception& error) {
        logProjectFailure(QStringLiteral("getContext"), projectId, error);
        throw;
    }
}
