// The leader's projects, kept in memory while the backend runs: "The Lighthouse Cat"
// ("proj-lighthouse", active, whose manuscript is the launch plan of the library, "doc-plan",
// with its members, summary and context files), a project without a manuscript ("proj-empty"),
// a done one, a set-aside one and one whose status the client does not know. They can be marked
// done or set aside (PATCH) and removed (DELETE); any other id is not found.

#include "backend_area.h"
#include "demo_dates.h"

#include <nlohmann/json.hpp>

#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using ProjectJson = nlohmann::ordered_json;

// Serves the project routes from JSON objects held in a ProjectsAreaStore. The routes set up in
// buildProjectsArea go through signedInProject, which tests the token, fetches the store and,
// unless told otherwise, finds the project named in the path before the route's own handler runs.
// Handlers get a pointer into the store, so a change made by PATCH or DELETE shows in later reads.
// Members and context are not stored: they are built afresh from the id, after the lookup has
// shown that the project still exists.
std::vector<ProjectJson> seededProjects()
{
    // The entries leave out different fields on purpose of variety: "proj-podcast" has no brief,
    // date or counts, and "proj-offsite" has no date, so a reader of this JSON must not expect
    // those keys.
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
    // Runs before the vector is returned, and by reference, so the store keeps the adjusted
    // projects and the handlers need no date work of their own.
    for (ProjectJson& project : projects) demo_dates::shiftAll(project);
    return projects;
}

// Picks fixed members by id; a project without an entry here gets an empty array, which the
// members route still sends as a list.
ProjectJson projectMembers(const QString& id)
{
    // The launch's one task, as its member count says.
    if (id == QLatin1String("proj-empty"))
        return ProjectJson::array({{{"id", "m6"}, {"memberKind", "task"}, {"memberId", "t3"}, {"memberName", "Write the launch email"}}});
    if (id != QLatin1String("proj-lighthouse")) return ProjectJson::array();
    // These agree with the seeded memberCounts of one note and two tasks: m2 is the note, m1 and
    // m3 are the tasks. The playlist m4 and the kindless m5 have no count there, so a change to
    // the tasks or notes here needs the same change in the counts.
    return ProjectJson::array({{{"id", "m1"}, {"memberKind", "task"}, {"memberId", "t1"}, {"memberName", "Sketch the storm spread"}, {"role", "next up"}},
                               {{"id", "m2"}, {"memberKind", "note"}, {"memberId", "n1"}, {"memberName", "What the cat is afraid of"}},
                               {{"id", "m3"}, {"memberKind", "task"}, {"memberId", "t2"}, {"memberName", "Send page 12 to the printer"}},
                               {{"id", "m4"}, {"memberKind", "playlist"}, {"memberId", "p1"}, {"memberName", "Sea shanties to draw by"}},
                               {{"id", "m5"}, {"memberName", "Lighthouse photos from Dana"}}});
}

ProjectJson projectContext(const QString& id)
{
    // Other projects answer with an empty object, so "summary" and "files" are absent rather than
    // blank.
    if (id != QLatin1String("proj-lighthouse")) return ProjectJson::object();
    // The three files carry less and less: name and size, then name, then the id alone.
    return {{"summary", "A lighthouse keeper's cat keeps the lamp lit through one long storm. "
                        "Ink and watercolour, one page every week."},
            {"files", ProjectJson::array({ProjectJson{{"id", "ctx-1"}, {"name", "Character sheet.pdf"}, {"sizeBytes", 204800}},
                                          ProjectJson{{"id", "ctx-2"}, {"name", "Coastline sketches.png"}},
                                          ProjectJson{{"id", "ctx-3"}}})}};
}

} // namespace

// The projects of one backend, seeded at its start.
struct ProjectsAreaStore {
    // Filled when the store is constructed; the handlers change this vector directly.
    std::vector<ProjectJson> projects = seededProjects();

    // Takes nothing from the backend, since the member initialiser above does the seeding.
    explicit ProjectsAreaStore(LocalBackend&) {}

    // Returns a pointer into the vector, or null for an unknown id. Erasing or adding projects can
    // make that pointer stale, so it must not be kept past such a change.
    ProjectJson* find(const QString& id)
    {
        for (ProjectJson& p : projects)
            if (p["id"] == id.toStdString()) return &p;
        return nullptr;
    }
};

namespace {

// Every request of the area needs a bearer token, as the server's does; an unknown project is
// not found.
BackendArea::Handler signedInProject(std::function<loopback::Reply(const BackendArea::Call&, ProjectsAreaStore&, ProjectJson*)> handler,
                                     bool needsProject = true)
{
    // The handler is moved into the returned lambda because it has to outlive this call and run
    // once per request.
    return [handler = std::move(handler), needsProject](const BackendArea::Call& call) {
        // Tested before the lookup, so a request without the prefix gets 401 even when its project
        // does not exist.
        if (!call.request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer ")))
            return BackendArea::json(ProjectJson{{"message", "Invalid or expired token"}}, 401);
        ProjectsAreaStore& store = call.backend.store<ProjectsAreaStore>();
        // Stays null for a route that passes needsProject as false; such a handler must not
        // dereference it.
        ProjectJson* project = needsProject ? store.find(call.param(QStringLiteral("id"))) : nullptr;
        if (needsProject && !project) return BackendArea::notFound(QStringLiteral("Project"));
        return handler(call, store, project);
    };
}

void buildProjectsArea(BackendArea& area)
{
    area.get("/projects", signedInProject(
                              [](const BackendArea::Call&, ProjectsAreaStore& store, ProjectJson*) {
                                  // Started as an array so that an emptied store answers with []
                                  // and not null.
                                  ProjectJson items = ProjectJson::array();
                                  for (const ProjectJson& p : store.projects) items.push_back(p);
                                  return BackendArea::ok(ProjectJson{{"items", items}});
                              },
                              false));
    area.get("/projects/{id}", signedInProject([](const BackendArea::Call&, ProjectsAreaStore&, ProjectJson* project) {
        return BackendArea::ok(*project);
    }));
    area.patch("/projects/{id}", signedInProject([](const BackendArea::Call& call, ProjectsAreaStore&, ProjectJson* project) {
        const ProjectJson body = call.body();
        // The order of the tests matters: reading a missing key of a const JSON object is
        // undefined, so contains comes before the lookup. A string is stored as it stands, without
        // a check against known words.
        if (!body.is_object() || !body.contains("status") || !body["status"].is_string())
            return BackendArea::json(ProjectJson{{"status", "error"}, {"message", "status is required"}}, 400);
        (*project)["status"] = body["status"];
        return BackendArea::ok(*project);
    }));
    area.del("/projects/{id}", signedInProject([](const BackendArea::Call& call, ProjectsAreaStore& store, ProjectJson*) {
        // Works from a copy of the id, not from the found project, because remove_if moves
        // elements about while it compares. The wrapper has already answered 404 for an unknown
        // id, so a second DELETE of the same project ends there.
        const std::string id = call.param(QStringLiteral("id")).toStdString();
        store.projects.erase(std::remove_if(store.projects.begin(), store.projects.end(), [&id](const ProjectJson& p) { return p["id"] == id; }),
                             store.projects.end());
        return BackendArea::json(ProjectJson{{"status", "success"}});
    }));
    // A deleted project is stopped by the wrapper, so its fixture members are no longer reachable
    // although projectMembers still knows the id.
    area.get("/projects/{id}/members", signedInProject([](const BackendArea::Call& call, ProjectsAreaStore&, ProjectJson*) {
        return BackendArea::ok(ProjectJson{{"items", projectMembers(call.param(QStringLiteral("id")))}});
    }));
    area.get("/projects/{id}/context", signedInProject([](const BackendArea::Call& call, ProjectsAreaStore&, ProjectJson*) {
        return BackendArea::ok(projectContext(call.param(QStringLiteral("id"))));
    }));
}

} // namespace

// Has to stay in this file, as buildProjectsArea sits in an unnamed namespace and cannot be named
// from elsewhere.
LOCAL_BACKEND_AREA(projects, 110, buildProjectsArea)
