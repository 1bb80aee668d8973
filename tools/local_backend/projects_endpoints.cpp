// The projects of the main API as the chat's studio link and the studio's "About this work"
// rail read them: "The Lighthouse Cat" ("proj-lighthouse"), whose manuscript is the launch
// plan of the library ("doc-plan"), with its summary and context files; a project without a
// manuscript ("proj-empty"); anything else is not found.

#include "local_backend.h"

#include <nlohmann/json.hpp>

#include <QStringList>
#include <QUrl>

namespace {

using ProjectJson = nlohmann::ordered_json;

loopback::Reply projectReply(int status, const ProjectJson& body) { return loopback::Reply::json(status, QByteArray::fromStdString(body.dump())); }

std::optional<loopback::Reply> handleProjectsArea(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api") || request.method != QLatin1String("GET")) return std::nullopt;
    const QStringList segments = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.value(0) != QLatin1String("projects") || segments.size() < 2 || segments.size() > 3) return std::nullopt;
    if (!request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer ")))
        return projectReply(401, ProjectJson{{"message", "Invalid or expired token"}});
    const QString id = QUrl::fromPercentEncoding(segments[1].toUtf8());
    const bool lighthouse = id == QLatin1String("proj-lighthouse");
    if (!lighthouse && id != QLatin1String("proj-empty")) return projectReply(404, ProjectJson{{"message", "Project not found"}});
    if (segments.size() == 2) {
        ProjectJson data{{"id", id.toStdString()}, {"title", lighthouse ? "The Lighthouse Cat" : "Untitled"}, {"hasManuscript", lighthouse}};
        if (lighthouse) data["manuscriptFileUploadId"] = "doc-plan";
        return projectReply(200, ProjectJson{{"status", "success"}, {"data", data}});
    }
    if (segments[2] != QLatin1String("context")) return std::nullopt;
    if (!lighthouse) return projectReply(200, ProjectJson{{"status", "success"}, {"data", ProjectJson::object()}});
    return projectReply(
        200, ProjectJson{{"status", "success"},
                         {"data", {{"summary", "A lighthouse keeper's cat keeps the lamp lit through one long storm. "
                                               "Ink and watercolour, one page every week."},
                                   {"files", ProjectJson::array({ProjectJson{{"id", "ctx-1"}, {"name", "Character sheet.pdf"}},
                                                                 ProjectJson{{"id", "ctx-2"}, {"name", "Coastline sketches.png"}},
                                                                 ProjectJson{{"id", "ctx-3"}}})}}}});
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(projects, handleProjectsArea)
