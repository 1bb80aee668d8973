// The user's tasks, kept in memory while the backend runs: a list with steps, dependencies both
// ways, tags, a finished task due yesterday and a stuck one; one task, its steps, and every
// change the task pages make (fields, status, dependencies, progress notes, attachments, delete),
// with the upload that attachments start from. A request that acts for a leader
// ("X-Morvane-Effected-Id") reads and changes that leader's tasks, so a team switch shows
// another workspace.

#include "local_backend.h"

#include <QDateTime>
#include <QUrl>

#include <map>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// One row per link, holding ids and not pointers, so it stays valid when the task list moves in
// memory. render() reads each row from both ends.
struct Dependency {
    std::string id;
    std::string from; // the task that waits
    std::string to;   // the task it waits on
};

// One workspace: the user's own or a leader's. Ids are looked up only inside the workspace they
// belong to.
struct Store {
    std::vector<Json> tasks; // flat; steps carry "parentTaskId"
    std::vector<Dependency> dependencies;
    // One counter for new tasks, links, history entries, uploads and attachments, so the numbers
    // within one kind can have gaps.
    int next = 1;
};

// Noon UTC, so that the date stays the same when shown in a zone less than twelve hours from UTC.
// The day itself is counted from the machine's local date.
std::string isoDay(int daysFromToday)
{
    const QDate day = QDate::currentDate().addDays(daysFromToday);
    return QDateTime(day, QTime(12, 0), Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
}

std::string nowText() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString(); }

// Fills in the fields the seeded tasks have in common. Without a due day the "dueDate" key is left
// out, not set to null.
Json seedTask(const char* id, const char* title, const char* status, std::optional<int> due, Json extra = Json::object())
{
    Json t = {{"id", id}, {"title", title}, {"status", status}, {"priority", "MEDIUM"}, {"ownerId", "local-user"},
              {"assignedTo", "local-user"}, {"assignedToName", "Alex Morgan"}, {"recordStatus", "ACTIVE"},
              {"createdAt", isoDay(-7)}, {"updatedAt", isoDay(-1)}};
    if (due) t["dueDate"] = isoDay(*due);
    // Written last so that "extra" wins over the defaults: {"priority", "HIGH"} replaces "MEDIUM",
    // and a null "assignedTo" makes the task unassigned.
    for (auto& [key, value] : extra.items()) t[key] = value;
    return t;
}

Store seedOwnTasks()
{
    return [] {
        Store seeded;
        seeded.tasks = {
            seedTask("local-task-1", "Send the newsletter draft", "IN_PROGRESS", 1,
                     {{"description", "Two stories and the events list"}, {"tags", {"newsletter", "writing"}},
                      {"effectiveTags", {"newsletter", "writing"}}, {"completionPercent", 40}}),
            seedTask("local-task-2", "Collect the events list", "COMPLETED", -2,
                     {{"parentTaskId", "local-task-1"}, {"depth", 1}, {"tags", {"newsletter"}}, {"effectiveTags", {"newsletter"}}}),
            seedTask("local-task-3", "Write the lead story", "PENDING", 0, {{"parentTaskId", "local-task-1"}, {"depth", 1}}),
            seedTask("local-task-4", "Book the venue for the town hall", "DONE", -1,
                     {{"tags", {"events"}}, {"effectiveTags", {"events"}}}),
            seedTask("local-task-5", "Approve the print budget", "BLOCKED", 3,
                     {{"description", "Waiting on the printer's quote"}, {"priority", "HIGH"}, {"tags", {"budget", "print", "vendors", "q3", "review"}},
                      {"effectiveTags", {"budget", "print", "vendors", "q3", "review"}}}),
            seedTask("local-task-6", "Call the printer about the quote", "PENDING", -3, {{"assignedTo", nullptr}, {"assignedToName", nullptr}}),
            seedTask("local-task-7", "Plan next month's reader survey", "PENDING", std::nullopt, {{"tags", {"readers"}}, {"effectiveTags", {"readers"}}}),
            // What the office's list and board show apart: six tags, one person's tasks with and
            // without the name, words in lower case, an urgent task, a word no view knows, and a
            // step of a step.
            seedTask("local-task-8", "Prepare the spring fundraiser", "IN_PROGRESS", 6,
                     {{"tags", {"events", "donors", "venue", "press", "budget", "volunteers"}},
                      {"effectiveTags", {"events", "donors", "venue", "press", "budget", "volunteers"}}}),
            seedTask("local-task-9", "Confirm the speakers", "blocked", 2,
                     {{"priority", "high"}, {"assignedTo", "local-member-2"}, {"assignedToName", "Ana Lopez"}}),
            seedTask("local-task-10", "Send the speaker packs", "PENDING", 4,
                     {{"priority", "URGENT"}, {"assignedTo", "local-member-2"}, {"assignedToName", nullptr}}),
            seedTask("local-task-11", "Archive last year's flyers", "ON_HOLD", std::nullopt, {{"priority", "LOW"}}),
            seedTask("local-task-12", "Draft the opening paragraph", "PENDING", 0,
                     {{"parentTaskId", "local-task-3"}, {"depth", 2}}),
        };
        // The blocked task 5 waits on task 6, which is three days overdue, and task 1 waits on
        // task 4, which is done: one open link and one settled.
        seeded.dependencies = {{"local-dep-1", "local-task-5", "local-task-6"}, {"local-dep-2", "local-task-1", "local-task-4"}};
        return seeded;
    }();
}

// The two demo teams' workspaces: a few tasks of their own each, none shared with the user's.
Store seedLeaderTasks(const std::string& leader)
{
    // A leader other than the two below gets an empty workspace, not an error.
    Store seeded;
    if (leader == "leader-nora") {
        seeded.tasks = {
            seedTask("nora-task-1", "Draft the school board statement", "IN_PROGRESS", 2, {{"tags", {"press"}}, {"effectiveTags", {"press"}}}),
            seedTask("nora-task-2", "Confirm the Thursday town hall room", "PENDING", 1),
            seedTask("nora-task-3", "Reply to the parents' association", "BLOCKED", 0, {{"priority", "HIGH"}}),
        };
    } else if (leader == "leader-omar") {
        seeded.tasks = {
            seedTask("omar-task-1", "Pick the studio's spring press photos", "PENDING", 3),
            seedTask("omar-task-2", "Send the gallery opening invitations", "COMPLETED", -1),
        };
    }
    return seeded;
}

// The leader the request being answered acts for; empty for the user's own workspace.
std::string& actingLeader()
{
    // Shared by all requests: handleTasks sets it and store() reads it. That works only while one
    // request is answered at a time.
    static std::string leader;
    return leader;
}

// The current workspace, seeded the first time it is asked for. References stay valid when other
// workspaces are added, as a std::map does not move its entries.
Store& store()
{
    static std::map<std::string, Store> workspaces;
    const std::string& leader = actingLeader();
    auto it = workspaces.find(leader);
    // The lookup comes first because emplace's arguments are evaluated even when the key exists,
    // which would seed the tasks anew on every call.
    if (it == workspaces.end()) it = workspaces.emplace(leader, leader.empty() ? seedOwnTasks() : seedLeaderTasks(leader)).first;
    return it->second;
}

// Points into the task vector, so adding or erasing a task can make the result invalid. Returns
// null for an unknown id.
Json* find(const std::string& id)
{
    for (Json& t : store().tasks)
        if (t.value("id", "") == id) return &t;
    return nullptr;
}

// A short view of the task at the other end of a link. It does not call render(), so two tasks
// that wait on each other cause no endless recursion. An id that is not found keeps the empty
// title and "PENDING".
Json ref(const Dependency& dep, const std::string& other)
{
    Json r = {{"dependencyId", dep.id}, {"id", other}, {"title", ""}, {"status", "PENDING"}};
    if (const Json* t = find(other)) {
        r["title"] = t->value("title", "");
        r["status"] = t->value("status", "PENDING");
        if (t->contains("dueDate")) r["dueDate"] = (*t)["dueDate"];
    }
    return r;
}

// Builds the full answer on a copy. Steps and links are worked out anew each time and not stored
// in the task, so they can't fall out of date.
Json render(const Json& task)
{
    Json out = task;
    const std::string id = task.value("id", "");
    Json steps = Json::array();
    // Steps are rendered with their own steps: task 1 holds task 3, which holds task 12. This ends
    // only if no task is its own ancestor, which matters to anyone who lets a request change
    // "parentTaskId"; PUT does not accept that field.
    for (const Json& t : store().tasks)
        if (t.contains("parentTaskId") && t["parentTaskId"].is_string() && t["parentTaskId"] == id) steps.push_back(render(t));
    out["childCount"] = steps.size();
    out["childTasks"] = steps;
    Json dependsOn = Json::array();
    Json blocking = Json::array();
    // "local-dep-1" shows up twice: as task 6 in what task 5 depends on, and as task 5 in what
    // task 6 is blocking.
    for (const Dependency& d : store().dependencies) {
        if (d.from == id) dependsOn.push_back(ref(d, d.to));
        if (d.to == id) blocking.push_back(ref(d, d.from));
    }
    out["dependsOn"] = dependsOn;
    out["blocking"] = blocking;
    // Tasks get these two lists only on their first attachment or change, so the answer supplies
    // empty ones.
    if (!out.contains("attachments")) out["attachments"] = Json::array();
    if (!out.contains("history")) out["history"] = Json::array();
    return out;
}

loopback::Reply ok(const Json& data, int status = 200)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(Json{{"status", "success"}, {"data", data}}.dump()));
}
loopback::Reply notFound() { return loopback::Reply::json(404, R"({"message":"Task not found."})"); }

// Adds an entry to the task's own history and moves its "updatedAt". It works on the reference
// given, so the task need not be in the store yet; the store is used only to number the entry.
void logChange(Json& task, const char* type, Json oldValue, Json newValue, std::optional<std::string> comment = std::nullopt)
{
    Json entry = {{"id", "local-history-" + std::to_string(store().next++)}, {"taskId", task["id"]}, {"userId", "local-user"},
                  {"userName", "Alex Morgan"}, {"changeType", type}, {"oldValue", oldValue}, {"newValue", newValue},
                  {"createdAt", nowText()}};
    if (comment) entry["comment"] = *comment;
    if (!task.contains("history")) task["history"] = Json::array();
    task["history"].push_back(entry);
    task["updatedAt"] = nowText();
}

std::optional<loopback::Reply> handleTasks(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    // Has to come before the first use of store(), which picks the workspace by it. Even the
    // upload below takes its number from there.
    actingLeader() = request.header(QStringLiteral("X-Morvane-Effected-Id")).toStdString();
    if (request.method == QLatin1String("POST") && request.path == QLatin1String("/upload/single"))
        return ok(Json{{"id", "local-upload-" + std::to_string(store().next++)}});
    // The slash is part of the test so that a longer word that merely starts with "/tasks" is left
    // alone.
    if (request.path != QLatin1String("/tasks") && !request.path.startsWith(QLatin1String("/tasks/"))) return std::nullopt;
    // The leading slash is dropped first, so "/tasks/local-task-1/dependencies/local-dep-2" gives
    // four parts, with the task at 1 and the link at 3.
    const QStringList parts = request.path.mid(1).split(QLatin1Char('/'));
    // With exceptions off, an empty or broken body becomes a discarded value. is_object() is false
    // for it, so the branches that need a body are not taken and GET still works.
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    const QString& method = request.method;

    if (parts.size() == 1) {
        if (method == QLatin1String("GET")) {
            const QString parent = request.queryValue(QStringLiteral("parentTaskId"));
            Json list = Json::array();
            for (const Json& t : store().tasks) {
                const bool isStep = t.contains("parentTaskId") && t["parentTaskId"].is_string();
                // Without "parentTaskId" only top-level tasks are listed, as their steps come
                // nested inside them. With "local-task-1" it lists tasks 2 and 3, while task 12
                // arrives inside task 3.
                if (parent.isEmpty() ? !isStep : (isStep && t["parentTaskId"] == parent.toStdString())) list.push_back(render(t));
            }
            return ok(list);
        }
        if (method == QLatin1String("POST") && body.is_object()) {
            // Starts from the seeding defaults and then replaces the id and the dates, which would
            // otherwise lie in the past. From the body only the title and the parent are taken.
            Json t = seedTask("", "", "PENDING", std::nullopt);
            t["id"] = "local-task-new-" + std::to_string(store().next++);
            t["title"] = body.value("title", "");
            t["createdAt"] = t["updatedAt"] = nowText();
            if (body.contains("parentTaskId") && body["parentTaskId"].is_string()) {
                t["parentTaskId"] = body["parentTaskId"];
                // A parent without "depth" counts as 0, so its step gets 1; a step under task 3,
                // which has 1, gets 2. If the parent is not found, no depth is set.
                if (const Json* parentTask = find(body["parentTaskId"])) t["depth"] = parentTask->value("depth", 0) + 1;
            }
            // Logged before the push, because push_back stores a copy and a later entry would be
            // missing from it.
            logChange(t, "created", nullptr, nullptr);
            store().tasks.push_back(t);
            return ok(render(t), 201);
        }
        return std::nullopt;
    }
    const std::string id = parts[1].toStdString();
    // Stays valid for the rest of the function, as nothing below adds a task, and the delete
    // branch does not use it after erasing.
    Json* task = find(id);
    if (!task) return notFound();

    if (parts.size() == 2) {
        if (method == QLatin1String("GET")) return ok(render(*task));
        if (method == QLatin1String("PUT") && body.is_object()) {
            // Only these fields can be changed here; others in the body are ignored. A field that
            // is not sent keeps its value, while one sent as null is set to null.
            for (const char* key : {"title", "description", "dueDate", "assignedTo", "priority", "tags"}) {
                if (!body.contains(key)) continue;
                // Copied before the overwrite, as the history entry needs the earlier value.
                const Json old = task->contains(key) ? (*task)[key] : Json(nullptr);
                (*task)[key] = body[key];
                // Views that read "effectiveTags" would otherwise go on showing the old tags.
                if (std::string(key) == "tags") (*task)["effectiveTags"] = body[key];
                if (std::string(key) == "dueDate") logChange(*task, "due_date_changed", Json{{"dueDate", old}}, Json{{"dueDate", body[key]}});
                if (std::string(key) == "assignedTo") {
                    // The body brings only an id, so the name to show is chosen here: the user's
                    // own for "local-user", a general one for any other id, and null when the task
                    // is unassigned.
                    const bool self = body[key].is_string() && body[key] == "local-user";
                    (*task)["assignedToName"] = body[key].is_string() ? Json(self ? "Alex Morgan" : "A teammate") : Json(nullptr);
                    logChange(*task, "assignee_changed", Json::object(), Json{{"name", (*task)["assignedToName"]}});
                }
            }
            (*task)["updatedAt"] = nowText();
            return ok(render(*task));
        }
        if (method == QLatin1String("DELETE")) {
            std::erase_if(store().tasks, [&](const Json& t) { return t.value("id", "") == id || (t.contains("parentTaskId") && t["parentTaskId"] == id); });
            // Links are dropped from both ends, so tasks that waited on this one no longer list
            // it.
            std::erase_if(store().dependencies, [&](const Dependency& d) { return d.from == id || d.to == id; });
            return loopback::Reply::empty(204);
        }
        return std::nullopt;
    }
    const QString& what = parts[2];
    if (what == QLatin1String("status") && method == QLatin1String("PUT") && body.is_object() && body.contains("status")) {
        // A copy, not a reference, since the next line overwrites the status that the history
        // records as the old one.
        const Json old = (*task)["status"];
        (*task)["status"] = body["status"];
        logChange(*task, "status_updated", old, body["status"]);
        return ok(render(*task));
    }
    if (what == QLatin1String("dependencies")) {
        if (method == QLatin1String("POST") && body.is_object() && body.contains("dependsOnTaskId") && body["dependsOnTaskId"].is_string()) {
            const std::string other = body["dependsOnTaskId"];
            // A link to the task itself or to an id this workspace does not have is refused before
            // a number is used up.
            if (other == id || !find(other)) return loopback::Reply::json(422, R"({"message":"That task cannot be linked."})");
            const Dependency d{"local-dep-" + std::to_string(store().next++), id, other};
            store().dependencies.push_back(d);
            return ok(Json{{"id", d.id}, {"taskId", id}, {"dependsOnTaskId", other}}, 201);
        }
        if (method == QLatin1String("DELETE") && parts.size() == 4) {
            const std::string dep = parts[3].toStdString();
            // Found by the link's id alone; an id that matches nothing gets 204 as well.
            std::erase_if(store().dependencies, [&](const Dependency& d) { return d.id == dep; });
            return loopback::Reply::empty(204);
        }
    }
    if (what == QLatin1String("updates") && method == QLatin1String("POST") && body.is_object()) {
        const std::string note = body.value("note", "");
        logChange(*task, "progress_note", nullptr, nullptr, note);
        (*task)["lastProgressNote"] = {{"comment", note}, {"createdAt", nowText()}, {"authorName", "Alex Morgan"}};
        // The last history entry is the note just logged, as nothing in between adds another.
        return ok((*task)["history"].back(), 201);
    }
    if (what == QLatin1String("attachments")) {
        if (method == QLatin1String("POST") && body.is_object() && body.contains("fileUploadId")) {
            // The id may come as a string or a number: dump() turns 7 into "7", while a string is
            // taken as it is, because dump() would put quotes around it.
            const std::string upload = body["fileUploadId"].is_string() ? body["fileUploadId"].get<std::string>() : body["fileUploadId"].dump();
            // The name, type and size are fixed, as nothing from the uploaded file is kept.
            Json a = {{"id", "local-attachment-" + std::to_string(store().next++)}, {"url", "http://127.0.0.1:9999/files/" + upload},
                      {"fileName", "attachment"}, {"fileType", "DOCUMENT"}, {"mimeType", "application/octet-stream"}, {"size", 0}};
            if (!task->contains("attachments")) (*task)["attachments"] = Json::array();
            (*task)["attachments"].push_back(a);
            logChange(*task, "attachment_added", nullptr, Json{{"fileName", "attachment"}});
            return ok(a, 201);
        }
        // A task that never had an attachment has no such key and falls through to the end, so it
        // gets nullopt and not 204.
        if (method == QLatin1String("DELETE") && parts.size() == 4 && task->contains("attachments")) {
            const std::string aid = parts[3].toStdString();
            // The list is rebuilt without the matching entry. An unknown id leaves the list as it
            // was, and the removal is logged all the same.
            Json kept = Json::array();
            for (const Json& a : (*task)["attachments"])
                if (a.value("id", "") != aid) kept.push_back(a);
            (*task)["attachments"] = kept;
            logChange(*task, "attachment_removed", nullptr, nullptr);
            return loopback::Reply::empty(204);
        }
    }
    // Reached by an unknown sub-path, and by a known one with a method or body that no branch
    // above accepts.
    return std::nullopt;
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(tasks, handleTasks)
