#include "services/projects/projects_service.h"

#include "net/dio_client.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

#include <QUrl>

QCoro::Task<std::optional<Project>> ProjectsService::getProject(QString projectId)
{
    if (projectId.trimmed().isEmpty()) co_return std::nullopt;
    try {
        RequestOptions options = RequestOptions::get(
            DioClient::url(QStringLiteral("/projects/") + pathSegment(projectId)));
        const HttpResponse response = co_await DioClient::fetch(std::move(options));
        const Json* data = response.data.is_object() ? json::exact::objectIf(response.data, "data") : nullptr;
        if (!data) co_return std::nullopt;
        Project project;
        project.id = json::exact::textIf(*data, "id").value_or(projectId);
        const Json* has = json::exact::at(*data, "hasManuscript");
        project.hasManuscript = has && has->is_boolean() && has->get<bool>();
        project.manuscriptFileUploadId = json::exact::textIf(*data, "manuscriptFileUploadId");
        co_return project;
    } catch (const std::exception& error) {
        qCDebug(lcNet).noquote() << "[ProjectsService] getProject(" + projectId + ") failed: " + QString::fromUtf8(error.what());
        throw;
    }
}
