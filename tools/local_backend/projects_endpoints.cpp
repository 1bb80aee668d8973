// The leader's projects, kept in memory while the backend runs: "The Lighthouse Cat"
// ("proj-lighthouse", active, whose manuscript is the launch plan of the library, "doc-plan",
// with its members, summary and context files), a project without a manuscript ("proj-empty"),
// a done one, a set-aside one and one whose status the client does not know. They can be marked
// done or set aside (PATCH) and removed (DELETE); any other id is not found.

#include "demo_dates.h"
#include "local_backend.h"

#include <nlohmann/json.hpp>

#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {

using ProjectJson = nlohmann::ordered_json;

loopback::Reply projectReply(int status, const ProjectJson& body) { return loopback::Reply::json(status, QByteArray::fromStdString(body.dump())); }

std::vector<ProjectJson> seededProjects()
{
    // Each nested list of string-and-value pairs becomes a JSON object. The rows differ in which
    // keys they have, not just in values: proj-podcast has no brief, targetDate or memberCounts,
    // and the target dates come in two forms, a bare day and a UTC timestamp.
    std::vector<ProjectJson> projects = {
        {{"id", "proj-lighthouse"},
         {"name", "The Lighthouse Cat"},
         {"status", "active"},
         {"brief", "A picture book about a lighthouse keeper's cat, one page every week."},
         {"targetDate", "2026-03-07"},
         {"memberCounts", {{"note", 1}, {"task", 2}, {"routine", 0}}},
         {"hasManuscript", true},
         {"manuscriptFileUploadId", "doc-plan"},
         {"manuscriptFileName", "Launch plan.md"}},
        {{"id", "proj-empty"},
         {"name", "Product launch"},
         {"status", "active"},
         {"brief", "Ship the new product page and tell the first hundred customers."},
         {"targetDate", "2026-08-31T17:00:00Z"},
         {"memberCounts", {{"task", 1}}},
         {"hasManuscript", false}},
        {{"id", "proj-fundraiser"},
         {"name", "Spring fundraiser"},
         {"status", "done"},
         {"brief", "The gala dinner and the silent auction."},
         {"memberCounts", {{"note", 0}}},
         {"hasManuscript", false}},
        {{"id", "proj-podcast"}, {"name", "Podcast season two"}, {"status", "abandoned"}, {"hasManuscript", false}},
        {{"id", "proj-offsite"},
         {"name", "Team offsite"},
         {"status", "paused"},
         {"brief", "Two days in the hills with the whole team."},
         {"hasManuscript", false}},
    };
    // The loop variable is a reference so that the shifted dates land in the stored element. This
    // runs once, at seeding, so later reads do not move the dates again.
    for (ProjectJson& project : projects) demo_dates::shiftAll(project);
    return projects;
}

// Every request works on this one vector: it is seeded on the first call and lives until the
// process ends, and the returned reference lets PATCH and DELETE change what later GETs see.
std::vector<ProjectJson>& projectStore()
{
    static std::vector<ProjectJson> projects = seededProjects();
    return projects;
}

// The pointer aims into the vector itself, so writing through it edits the stored project. It
// stops being valid once an erase or insertion moves the elements. Null means no project has that
// id, which includes one deleted earlier.
ProjectJson* findProject(const QString& id)
{
    for (ProjectJson& p : projectStore())
        if (p["id"] == id.toStdString()) return &p;
    return nullptr;
}

// Looks at the id alone, so the rows have to be kept in step with memberCounts by hand. For
// proj-lighthouse, m1 and m3 are the two tasks and m2 the one note; the playlist m4 and m5, which
// has no memberKind, are in no count.
ProjectJson projectMembers(const QString& id)
{
    // The launch's one task, as its member count says.
    if (id == QLatin1String("proj-empty"))
        return ProjectJson::array({{{"id", "m6"}, {"memberKind", "task"}, {"memberId", "t3"}, {"memberName", "Write the launch email"}}});
    if (id != QLatin1String("proj-lighthouse")) return ProjectJson::array();
    return ProjectJson::array({{{"id", "m1"}, {"memberKind", "task"}, {"memberId", "t1"}, {"memberName", "Sketch the storm spread"}, {"role", "next up"}},
                               {{"id", "m2"}, {"memberKind", "note"}, {"memberId", "n1"}, {"memberName", "What the cat is afraid of"}},
                               {{"id", "m3"}, {"memberKind", "task"}, {"memberId", "t2"}, {"memberName", "Send page 12 to the printer"}},
                               {{"id", "m4"}, {"memberKind", "playlist"}, {"memberId", "p1"}, {"memberName", "Sea shanties to draw by"}},
                               {{"id", "m5"}, {"memberName", "Lighthouse photos from Dana"}}});
}

ProjectJson projectContext(const QString& id)
{
    if (id != QLatin1String("proj-lighthouse")) return ProjectJson::object();
    return {{"summary", "A lighthouse keeper's cat keeps the lamp lit through one long storm. "
                        "Ink and watercolour, one page every week."},
            {"files", ProjectJson::array({ProjectJson{{"id", "ctx-1"}, {"name", "Character sheet.pdf"}, {"sizeBytes", 204800}},
                                          ProjectJson{{"id", "ctx-2"}, {"name", "Coastline sketches.png"}},
                                          ProjectJson{{"id", "ctx-3"}}})}};
}

// nullopt leaves a request unanswered by this area: another service, another path, or a method it
// does not handle. On its own paths the Authorization header is checked before the id is looked
// up, so an unknown id without a token gives 401 and not 404.
std::optional<loopback::Reply> handleProjectsArea(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    // Skipping empty parts makes a trailing slash count for nothing: /projects/proj-empty/ gives
    // two segments, as it does without the slash.
    const QStringList segments = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.value(0) != QLatin1String("projects") || segments.size() > 3) return std::nullopt;
    if (!request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer ")))
        return projectReply(401, ProjectJson{{"message", "Invalid or expired token"}});
    const QString& method = request.method;
    if (segments.size() == 1) {
        if (method != QLatin1String("GET")) return std::nullopt;
        // Made an array up front, so that the list is [] and not null after every project has been
        // deleted.
        ProjectJson items = ProjectJson::array();
        for (const ProjectJson& p : projectStore()) items.push_back(p);
        return projectReply(200, ProjectJson{{"status", "success"}, {"data", {{"items", items}}}});
    }
    // Decoded after the split, so an escaped slash in an id does not add a segment.
    const QString id = QUrl::fromPercentEncoding(segments[1].toUtf8());
    ProjectJson* project = findProject(id);
    if (!project) return projectReply(404, ProjectJson{{"status", "error"}, {"message", "Project not found"}});
    // The lookup above covers these reads too: once a project is deleted, its members and context
    // answer 404 although their rows are constants.
    if (segments.size() == 3) {
        if (method != QLatin1String("GET")) return std::nullopt;
        if (segments[2] == QLatin1String("members"))
            return projectReply(200, ProjectJson{{"status", "success"}, {"data", {{"items", projectMembers(id)}}}});
        if (segments[2] == QLatin1String("context")) return projectReply(200, ProjectJson{{"status", "success"}, {"data", projectContext(id)}});
        return std::nullopt;
    }
    if (method == QLatin1String("GET")) return projectReply(200, ProjectJson{{"status", "success"}, {"data", *project}});
    if (method == QLatin1String("PATCH")) {
        // With exceptions turned off, malformed JSON comes back as a discarded value, which is not
        // an object and so falls into the 400 below. The contains check has to come before [] on
        // this const body, which requires the key to exist.
        const ProjectJson body = ProjectJson::parse(request.body.toStdString(), nullptr, false);
        if (!body.is_object() || !body.contains("status") || !body["status"].is_string())
            return projectReply(400, ProjectJson{{"status", "error"}, {"message", "status is required"}});
        (*project)["status"] = body["status"];
        return projectReply(200, ProjectJson{{"status", "success"}, {"data", *project}});
    }
    if (method == QLatin1String("DELETE")) {
        std::vector<ProjectJson>& store = projectStore();
        // project points into this vector, and remove_if moves later elements down over the
        // removed one, so project must not be read from here on.
        store.erase(std::remove_if(store.begin(), store.end(), [&id](const ProjectJson& p) { return p["id"] == id.toStdString(); }), store.end());
        return projectReply(200, ProjectJson{{"status", "success"}});
    }
    return std::nullopt;
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(projects, handleProjectsArea)
