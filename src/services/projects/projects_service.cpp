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

QCoro::Task<std::optional<ProjectContext>> ProjectsService::getContext(QString projectId)
{
    try {
        RequestOptions options = RequestOptions::get(
            DioClient::url(QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/context")));
        const HttpResponse response = co_await DioClient::fetch(std::move(options));
        const Json* data = response.data.is_object() ? json::exact::objectIf(response.data, "data") : nullptr;
        if (!data) co_return std::nullopt;
        ProjectContext context;
        const Json* summary = json::exact::at(*data, "summary");
        if (summary && summary->is_string()) context.summary = QString::fromStdString(summary->get<std::string>());
        const Json* files = json::exact::at(*data, "files");
        if (files && files->is_array()) {
            for (const Json& entry : *files) {
                if (!entry.is_object()) continue;
                ProjectContextFile file;
                const Json* name = json::exact::at(entry, "name");
                if (name && name->is_string()) file.name = QString::fromStdString(name->get<std::string>());
                const auto text = [&entry](const char* key) -> std::optional<QString> {
                    const Json* value = json::exact::at(entry, key);
                    if (!value || !value->is_string()) return std::nullopt;
                    return QString::fromStdString(value->get<std::string>());
                };
                file.id = text("id");
                file.url = text("url");
                file.mimeType = text("mimeType");
                const Json* size = json::exact::at(entry, "sizeBytes");
                if (size && size->is_number_integer()) file.sizeBytes = size->get<qint64>();
                context.files << file;
            }
        }
        co_return context;
    } catch (const std::exception& error) {
        qCDebug(lcNet).noquote() << "[ProjectsService] getContext(" + projectId + ") failed: " + QString::fromUtf8(error.what());
        throw;
    }
}
