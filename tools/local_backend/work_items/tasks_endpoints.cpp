// The user's tasks, kept in memory while the backend runs: a list with steps, dependencies both
// ways, tags, a finished task due yesterday and a stuck one; one task, its steps, and every
// change the task pages make (fields, status, dependencies, progress notes, attachments, delete),
// with the upload that attachments start from. A request that acts for a leader
// ("X-Morvane-Effected-Id") reads and changes that leader's tasks, so a team switch shows
// another workspace.

#include "local_backend.h"
#include "served_file.h"

#include <QDateTime>
#include <QUrl>

#include <map>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Answers the task, upload and task file requests from workspaces kept in function-local statics.
// For each "api" request handleTasks first records the acting leader and the address used, and
// from then on store() yields that leader's workspace, seeded on first use. Tasks lie in one flat
// list; render turns a stored task into the full reply by adding its steps, inherited tags and
// links. Most changes pass through logChange, which appends to the task's history. An upload is
// kept first and becomes an attachment by a second request that names its id.
struct Dependency {
    std::string id;
    std::string from; // the task that waits
    std::string to;   // the task it waits on
};

// A file sent to "/upload/single", kept for the rest of the run and served back once linked.
struct TaskUploadedFile {
    std::string fileName;
    QByteArray contentType;
    QByteArray bytes;
};

// One workspace; a leader's tasks, links and uploads are not visible from another's.
struct Store {
    std::vector<Json> tasks; // flat; steps carry "parentTaskId"
    std::vector<Dependency> dependencies;
    std::map<std::string, TaskUploadedFile> uploads;
    // Shared by new tasks, uploads, links, history entries and attachments, so the numbers within
    // one kind may have gaps.
    int next = 1;
};

// The part named "file" of a multipart body; none without one.
std::optional<TaskUploadedFile> taskFormFile(const loopback::Request& request)
{
    const QString type = request.header(QStringLiteral("Content-Type"));
    // The boundary is taken from here to the end of the header, so it is expected as the last
    // parameter; the 9 is the length of "boundary=".
    const qsizetype at = type.indexOf(QLatin1String("boundary="));
    if (at < 0) return std::nullopt;
    QByteArray boundary = type.mid(at + 9).trimmed().toLatin1();
    // A boundary may be quoted: "abc" with its quotes is 5 characters, and mid(1, 3) leaves abc.
    if (boundary.startsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray separator = "--" + boundary;
    // The loop header has no step of its own: from is moved inside the body, and a part that is
    // skipped relies on that.
    for (qsizetype from = request.body.indexOf(separator); from >= 0;) {
        // Steps over the separator and the line break behind it. With the boundary XY the
        // separator --XY is 4 bytes, so a part that begins at 0 has its headers at 6.
        const qsizetype start = from + separator.size() + 2;
        // The line break before the next separator belongs to the separator, not to the content,
        // so it is searched for together with it and stays out of raw.
        const qsizetype next = request.body.indexOf("\r\n" + separator, start);
        // True at the closing separator, which has no other after it, and for a body that is cut
        // off.
        if (next < 0) break;
        const QByteArray raw = request.body.mid(start, next - start);
        const qsizetype split = raw.indexOf("\r\n\r\n");
        // Lands on the dashes of the next separator, past its line break. It must come before the
        // continue statements below, or the same part would be read without end.
        from = next + 2;
        // The first blank line ends the headers; a part without one is passed over.
        if (split < 0) continue;
        const QByteArray headers = raw.left(split);
        if (!headers.contains("name=\"file\"")) continue;
        TaskUploadedFile file;
        const qsizetype nameAt = headers.indexOf("filename=\"");
        if (nameAt >= 0) {
            // The 10 is the length of filename=" with its quote. For filename="a.pdf" at 0 the
            // closing quote is at 15, which leaves 15 - 0 - 10 = 5 characters.
            const qsizetype end = headers.indexOf('"', nameAt + 10);
            file.fileName = headers.mid(nameAt + 10, end - nameAt - 10).toStdString();
        }
        // Header names are matched in any case, and trimming drops the carriage return that
        // splitting at the line feed leaves. Without such a line contentType stays empty, and the
        // readers of the upload put a general type in its place.
        for (const QByteArray& line : headers.split('\n'))
            if (line.trimmed().toLower().startsWith("content-type:")) file.contentType = line.mid(line.indexOf(':') + 1).trimmed();
        // Skips the 4 bytes of the blank line. Later blank lines are content, since split is the
        // first one.
        file.bytes = raw.mid(split + 4);
        return file;
    }
    return std::nullopt;
}

// Gives a day counted from today's local date, at noon UTC. Noon keeps the calendar day the same
// when shown in zones from UTC-12 to just under UTC+12; midnight would slip to the day before west
// of Greenwich.
std::string isoDay(int daysFromToday)
{
    const QDate day = QDate::currentDate().addDays(daysFromToday);
    return QDateTime(day, QTime(12, 0), Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
}

// The real moment, used for changes made during the run, where the seeds use the noons of isoDay.
std::string nowText() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString(); }

// Declared ahead because seedOwnTasks needs it, while its definition follows the table it reads.
Json seededTaskFiles();

// Fills in the common fields, then lets extra override them, so a seed states just what differs.
// Without a due day the dueDate key is left out altogether.
Json seedTask(const char* id, const char* title, const char* status, std::optional<int> due, Json extra = Json::object())
{
    Json t = {{"id", id}, {"title", title}, {"status", status}, {"priority", "MEDIUM"}, {"ownerId", "local-user"},
              {"assignedTo", "local-user"}, {"assignedToName", "Alex Morgan"}, {"recordStatus", "ACTIVE"},
              {"createdAt", isoDay(-7)}, {"updatedAt", isoDay(-1)}};
    if (due) t["dueDate"] = isoDay(*due);
    // Runs last so that extra wins: "local-task-5" turns MEDIUM into HIGH, and "local-task-6"
    // replaces the assignee with null.
    for (auto& [key, value] : extra.items()) t[key] = value;
    return t;
}

// Builds the user's own workspace. A step must name an existing parent and carry the parent's
// depth plus one, as "local-task-12" does with 2 under "local-task-3" with 1.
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
                     {{"attachments", seededTaskFiles()},
                      {"tags", {"events", "donors", "venue", "press", "budget", "volunteers"}},
                      {"effectiveTags", {"events", "donors", "venue", "press", "budget", "volunteers"}}}),
            seedTask("local-task-9", "Confirm the speakers", "blocked", 2,
                     {{"priority", "high"}, {"assignedTo", "local-member-2"}, {"assignedToName", "Ana Lopez"}}),
            seedTask("local-task-10", "Send the speaker packs", "PENDING", 4,
                     {{"priority", "URGENT"}, {"assignedTo", "local-member-2"}, {"assignedToName", nullptr}}),
            seedTask("local-task-11", "Archive last year's flyers", "ON_HOLD", std::nullopt, {{"priority", "LOW"}}),
            seedTask("local-task-12", "Draft the opening paragraph", "PENDING", 0,
                     {{"parentTaskId", "local-task-3"}, {"depth", 2}}),
            // What the detail page shows apart: a cancelled task, and one with ten tags.
            seedTask("local-task-13", "Print the old flyers again", "CANCELLED", std::nullopt),
            seedTask("local-task-14", "Tidy the shared drive", "PENDING", 9,
                     {{"tags", {"admin", "drive", "files", "cleanup", "q3", "archive", "photos", "press", "budget", "ops"}}}),
        };
        // The history of the newsletter task holds one entry of every kind the page tells apart,
        // and progress notes with and without their author.
        const auto entry = [](const char* type, Json oldValue, Json newValue, int daysAgo, Json extra = Json::object()) {
            // The values go in as given, so a null marks a side that has nothing to show, as with
            // "created".
            Json e = {{"id", std::string("local-history-seed-") + type + std::to_string(daysAgo)}, {"taskId", "local-task-1"},
                      {"userId", "local-user"}, {"userName", "Alex Morgan"}, {"changeType", type}, {"oldValue", oldValue},
                      {"newValue", newValue}, {"createdAt", isoDay(-daysAgo)}};
            // Lets an entry add a comment or blank out its author, as the last progress note does
            // with a null userName.
            for (auto& [key, value] : extra.items()) e[key] = value;
            return e;
        };
        // Depends on the newsletter task being the first in the list above. The entries run from
        // oldest to newest, the order in which logChange goes on appending.
        seeded.tasks[0]["history"] = Json::array({
            entry("created", nullptr, nullptr, 7),
            entry("STATUS_CHANGED", Json{{"status", "PENDING"}}, Json{{"status", "BLOCKED"}}, 6),
            entry("status_updated", Json{{"status", "BLOCKED"}}, Json{{"status", "IN_PROGRESS"}}, 5),
            entry("assignee_changed", Json{{"name", "Ana Lopez"}}, Json{{"name", "Alex Morgan"}}, 5),
            entry("assignee_changed", nullptr, Json{{"name", "Ana Lopez"}}, 5),
            entry("assignee_changed", Json{{"name", "Ana Lopez"}}, Json{{"name", ""}}, 4),
            entry("due_date_changed", Json{{"dueDate", isoDay(2)}}, Json{{"dueDate", nullptr}}, 4),
            entry("due_date_changed", Json{{"dueDate", nullptr}}, Json{{"dueDate", isoDay(3)}}, 3),
            entry("due_date_changed", Json{{"dueDate", isoDay(3)}}, Json{{"dueDate", isoDay(1)}}, 3),
            entry("attachment_added", nullptr, Json{{"fileName", "draft.pdf"}}, 2),
            entry("attachment_removed", Json{{"fileName", "draft.pdf"}}, nullptr, 2),
            entry("merged_into", nullptr, nullptr, 2),
            entry("progress_note", nullptr, nullptr, 1, Json{{"comment", "The events list is in; two stories to go."}}),
            entry("progress_note", nullptr, nullptr, 0, Json{{"comment", "Printer booked for Friday."}, {"userName", nullptr}}),
        });
        // Each reads as id, waiting task, awaited task: "local-task-5" waits on "local-task-6", so
        // the first lists the second under dependsOn and the second lists the first under
        // blocking.
        seeded.dependencies = {{"local-dep-1", "local-task-5", "local-task-6"}, {"local-dep-2", "local-task-1", "local-task-4"}};
        return seeded;
    }();
}

// The two demo teams' workspaces: a few tasks of their own each, none shared with the user's.
Store seedLeaderTasks(const std::string& leader)
{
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
    // A leader with no seeds of its own gets an empty workspace, not an error, and can add tasks
    // to it.
    return seeded;
}

// The leader the request being answered acts for; empty for the user's own workspace.
std::string& actingLeader()
{
    // One value for the whole process, so it describes a single request at a time and has to be
    // set before store() is called.
    static std::string leader;
    return leader;
}

// Gives the workspace of the acting leader and creates it on first use. Being static, the
// workspaces last until the process ends.
Store& store()
{
    static std::map<std::string, Store> workspaces;
    const std::string& leader = actingLeader();
    // A map keeps its elements where they are when others are added, so a Store reference stays
    // valid while further leaders are seeded.
    auto it = workspaces.find(leader);
    // Seeding happens just for a new key; doing it on each call would throw away the changes made
    // so far.
    if (it == workspaces.end()) it = workspaces.emplace(leader, leader.empty() ? seedOwnTasks() : seedLeaderTasks(leader)).first;
    return it->second;
}

// The address the request came to, so the seeded files' addresses point back at this backend.
std::string& taskFilesOrigin()
{
    // The value in use until a request brings a Host header.
    static std::string origin = "http://127.0.0.1";
    return origin;
}

// The files of the fundraiser task: two photos, a video with its still, a PDF, a spreadsheet, a
// voice note and a file of a kind no view knows, each served from the backend's fixtures.
struct TaskFileFixture {
    const char* name;     // as the task lists it
    const char* fixture;  // the backend's fixture
    const char* type;     // the attachment's file type
    // Serves twice: as the mimeType in the task's JSON and as the content type when the file is
    // fetched.
    const char* mime;
};
// Read both by seededTaskFiles, which lists the files, and by taskFile, which serves them, so a
// new row appears in the task and can be fetched without further code.
const TaskFileFixture kTaskFiles[] = {
    {"venue-front.png", "pending_image_1.png", "IMAGE", "image/png"},
    {"venue-hall.png", "pending_image_2.png", "IMAGE", "image/png"},
    {"walkthrough.mp4", "pending_video.mp4", "VIDEO", "video/mp4"},
    {"sponsor-brief.pdf", "pending_brief.pdf", "DOCUMENT", "application/pdf"},
    {"budget.xlsx", "task_budget.xlsx", "DOCUMENT", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    {"voice-note.m4a", "task_voice_note.m4a", "AUDIO", "audio/mp4"},
    {"minutes.odt", "task_minutes.odt", "DOCUMENT", "application/vnd.oasis.opendocument.text"},
};

Json seededTaskFiles()
{
    Json out = Json::array();
    int n = 0;
    for (const TaskFileFixture& f : kTaskFiles) {
        // The address is stored with the marker {origin}, as the seeds do not depend on which
        // address the client uses; render puts the real one in. The ids count from 1 in table
        // order.
        Json a = {{"id", "local-task-file-" + std::to_string(++n)}, {"fileName", f.name}, {"fileType", f.type}, {"mimeType", f.mime},
                  {"url", std::string("{origin}/local-task-files/") + f.name}, {"size", 0}};
        // Compared as a string because type is a char pointer, and == on two pointers would
        // compare addresses. The still's name has to match the one taskFile tests for.
        if (std::string(f.type) == "VIDEO") a["thumbnailUrl"] = "{origin}/local-task-files/walkthrough-still.png";
        out.push_back(a);
    }
    return out;
}

std::optional<loopback::Reply> taskFile(const loopback::Request& request)
{
    // The caller has checked the prefix, so cutting off its length leaves the bare name.
    const QString name = request.path.mid(QStringLiteral("/local-task-files/").size());
    if (name.startsWith(QLatin1String("uploads/"))) {
        // Takes the middle section as the key: "uploads/local-upload-3/photo.png" gives
        // "local-upload-3". The name after it plays no part in the lookup.
        const auto sent = store().uploads.find(name.section(QLatin1Char('/'), 1, 1).toStdString());
        if (sent == store().uploads.end()) return std::nullopt;
        // An upload that came without a content type is served as plain bytes.
        return local_files::servedFile(request, sent->second.bytes,
                                       sent->second.contentType.isEmpty() ? QByteArray("application/octet-stream") : sent->second.contentType);
    }
    // Handled apart because the still belongs to the video's row and has none of its own in
    // kTaskFiles.
    if (name == QLatin1String("walkthrough-still.png"))
        return local_files::servedFile(request, LocalBackend::fixture(QStringLiteral("pending_video_thumb.png")), "image/png");
    for (const TaskFileFixture& f : kTaskFiles)
        if (name == QLatin1String(f.name)) return local_files::servedFile(request, LocalBackend::fixture(QLatin1String(f.fixture)), f.mime);
    return std::nullopt;
}

// Searches the acting leader's tasks, steps included, and returns the stored task for editing, or
// null. Adding or deleting tasks can leave the pointer stale.
Json* find(const std::string& id)
{
    for (Json& t : store().tasks)
        if (t.value("id", "") == id) return &t;
    return nullptr;
}

// Describes one end of a link for the other: the link's own id, needed to remove it, with the
// title and status of the other task read at this moment.
Json ref(const Dependency& dep, const std::string& other)
{
    Json r = {{"dependencyId", dep.id}, {"id", other}, {"title", ""}, {"status", "PENDING"}};
    // When the other task is not in the workspace, the empty title and PENDING set above stand.
    if (const Json* t = find(other)) {
        r["title"] = t->value("title", "");
        r["status"] = t->value("status", "PENDING");
        if (t->contains("dueDate")) r["dueDate"] = (*t)["dueDate"];
    }
    return r;
}

// Makes the reply form of a task on a copy, so the derived fields do not reach the store. It calls
// itself for the steps and they for theirs, which means parent links must form a tree: a cycle
// would recurse without end.
Json render(const Json& task)
{
    Json out = task;
    const std::string id = task.value("id", "");
    Json steps = Json::array();
    // The type test passes over a null parent, which marks a top task just as a missing key does.
    for (const Json& t : store().tasks)
        if (t.contains("parentTaskId") && t["parentTaskId"].is_string() && t["parentTaskId"] == id) steps.push_back(render(t));
    // Counts direct steps. "local-task-1" has 2, although "local-task-12" also sits below it,
    // inside "local-task-3".
    out["childCount"] = steps.size();
    // The tags that apply: those of the parents first, then the task's own.
    QStringList effective;
    // Climbs from the task to its top parent. "local-task-2" starts with newsletter; its parent
    // has newsletter and writing, the first is already held, so the result is writing, newsletter.
    // "local-task-12" has no tags and inherits both from two levels up.
    for (const Json* at = &task; at;) {
        QStringList level;
        if (at->contains("tags") && (*at)["tags"].is_array())
            for (const Json& tag : (*at)["tags"])
                if (tag.is_string() && !effective.contains(QString::fromStdString(tag.get<std::string>())))
                    level << QString::fromStdString(tag.get<std::string>());
        // Each parent's tags go in front of what was gathered below it, which puts the topmost
        // first.
        effective = level + effective;
        // Ends the climb at a task without a parent, or when find does not know the parent.
        at = at->contains("parentTaskId") && (*at)["parentTaskId"].is_string() ? find((*at)["parentTaskId"].get<std::string>()) : nullptr;
    }
    Json tags = Json::array();
    for (const QString& tag : effective) tags.push_back(tag.toStdString());
    // Replaces the effectiveTags stored with the task, so a change to a parent's tags shows in its
    // steps at once.
    out["effectiveTags"] = tags;
    out["childTasks"] = steps;
    Json dependsOn = Json::array();
    Json blocking = Json::array();
    // Links are stored once and read from both ends, so the two lists cannot disagree.
    for (const Dependency& d : store().dependencies) {
        if (d.from == id) dependsOn.push_back(ref(d, d.to));
        if (d.to == id) blocking.push_back(ref(d, d.from));
    }
    out["dependsOn"] = dependsOn;
    out["blocking"] = blocking;
    // Lets the client, and the loop below, rely on an array being there.
    if (!out.contains("attachments")) out["attachments"] = Json::array();
    // Swaps the leading {origin}, 8 characters long, for the address of the current request. The
    // store keeps the marker, so another host name in a later request works too. Attachments made
    // from uploads hold a full address and pass unchanged.
    for (Json& a : out["attachments"])
        for (const char* key : {"url", "thumbnailUrl"})
            if (a.contains(key) && a[key].is_string() && a[key].get<std::string>().rfind("{origin}", 0) == 0)
                a[key] = taskFilesOrigin() + a[key].get<std::string>().substr(8);
    if (!out.contains("history")) out["history"] = Json::array();
    return out;
}

// The envelope of the successful replies that carry data; deletes answer 204 with no body instead.
loopback::Reply ok(const Json& data, int status = 200)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(Json{{"status", "success"}, {"data", data}}.dump()));
}
loopback::Reply notFound() { return loopback::Reply::json(404, R"({"message":"Task not found."})"); }

// Appends a history entry and renews updatedAt. It does not make the change itself: callers pass
// both values and edit the task on their own. The task must have its id already, since the entry
// copies it.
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

// Tries the request against the routes below. An empty result means that no route here took it,
// which differs from the 404 for an unknown task.
std::optional<loopback::Reply> handleTasks(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    // Set on each "api" request, also when empty, so that a leader from the request before does
    // not linger. It has to precede every use of store() below.
    actingLeader() = request.header(QStringLiteral("X-Morvane-Effected-Id")).toStdString();
    if (const QString host = request.header(QStringLiteral("Host")); !host.isEmpty()) taskFilesOrigin() = "http://" + host.toStdString();
    // File and upload paths lie outside "/tasks", so they are tried before the path test that
    // follows.
    if (request.method == QLatin1String("GET") && request.path.startsWith(QLatin1String("/local-task-files/"))) return taskFile(request);
    if (request.method == QLatin1String("POST") && request.path == QLatin1String("/upload/single")) {
        // An id is given out even when the body holds no file part. An attachment made from it
        // then falls back to a general name and type and size 0.
        const std::string id = "local-upload-" + std::to_string(store().next++);
        if (std::optional<TaskUploadedFile> file = taskFormFile(request)) store().uploads[id] = std::move(*file);
        return ok(Json{{"id", id}});
    }
    // The slash in the second test keeps out longer words that merely start with "/tasks".
    if (request.path != QLatin1String("/tasks") && !request.path.startsWith(QLatin1String("/tasks/"))) return std::nullopt;
    // Drops the leading slash first, so "/tasks/local-task-5/dependencies/local-dep-1" gives four
    // parts with the task's id at 1 and the link's id at 3.
    const QStringList parts = request.path.mid(1).split(QLatin1Char('/'));
    // Parsing without exceptions turns an empty or broken body into a discarded value that is no
    // object, which the writing routes test for before they read keys.
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    const QString& method = request.method;

    if (parts.size() == 1) {
        if (method == QLatin1String("GET")) {
            const QString parent = request.queryValue(QStringLiteral("parentTaskId"));
            Json list = Json::array();
            for (const Json& t : store().tasks) {
                const bool isStep = t.contains("parentTaskId") && t["parentTaskId"].is_string();
                // Without parentTaskId the list holds top tasks, their steps nested inside by
                // render; with it, the direct steps of that task.
                if (parent.isEmpty() ? !isStep : (isStep && t["parentTaskId"] == parent.toStdString())) list.push_back(render(t));
            }
            return ok(list);
        }
        if (method == QLatin1String("POST") && body.is_object()) {
            // Borrows the common fields from seedTask; the blank id and title and the seeded dates
            // are overwritten in the next lines.
            Json t = seedTask("", "", "PENDING", std::nullopt);
            t["id"] = "local-task-new-" + std::to_string(store().next++);
            t["title"] = body.value("title", "");
            t["createdAt"] = t["updatedAt"] = nowText();
            if (body.contains("parentTaskId") && body["parentTaskId"].is_string()) {
                t["parentTaskId"] = body["parentTaskId"];
                // A missing depth counts as 0, so a step of a top task gets 1 and a step of that
                // step 2. For an unknown parent no depth is set.
                if (const Json* parentTask = find(body["parentTaskId"])) t["depth"] = parentTask->value("depth", 0) + 1;
            }
            // Must follow the setting of the id and precede the push_back, which stores a copy:
            // logged afterwards, the entry would be missing from the store.
            logChange(t, "created", nullptr, nullptr);
            store().tasks.push_back(t);
            return ok(render(t), 201);
        }
        return std::nullopt;
    }
    const std::string id = parts[1].toStdString();
    // Points into the task list and is used to the end of the function; the branch that erases
    // tasks must not touch it afterwards.
    Json* task = find(id);
    if (!task) return notFound();

    if (parts.size() == 2) {
        if (method == QLatin1String("GET")) return ok(render(*task));
        if (method == QLatin1String("PUT") && body.is_object()) {
            // The fields a PUT may change; other keys are ignored. A status in the body has no
            // effect here, as it has its own route.
            for (const char* key : {"title", "description", "dueDate", "assignedTo", "priority", "tags"}) {
                if (!body.contains(key)) continue;
                // Copied before the overwrite below, since the history entry needs the earlier
                // value; a field the task lacked counts as null.
                const Json old = task->contains(key) ? (*task)[key] : Json(nullptr);
                (*task)[key] = body[key];
                if (std::string(key) == "tags") (*task)["effectiveTags"] = body[key];
                if (std::string(key) == "dueDate") logChange(*task, "due_date_changed", Json{{"dueDate", old}}, Json{{"dueDate", body[key]}});
                if (std::string(key) == "assignedTo") {
                    // The name is derived, not sent: "local-user" gives the demo user's name,
                    // another string a general one, and null clears it.
                    const bool self = body[key].is_string() && body[key] == "local-user";
                    (*task)["assignedToName"] = body[key].is_string() ? Json(self ? "Alex Morgan" : "A teammate") : Json(nullptr);
                    logChange(*task, "assignee_changed", Json::object(), Json{{"name", (*task)["assignedToName"]}});
                }
            }
            (*task)["updatedAt"] = nowText();
            return ok(render(*task));
        }
        if (method == QLatin1String("DELETE")) {
            // Takes the task and the steps directly under it. The comparison uses the copied id,
            // because task no longer points at the same element once the erase has begun.
            std::erase_if(store().tasks, [&](const Json& t) { return t.value("id", "") == id || (t.contains("parentTaskId") && t["parentTaskId"] == id); });
            // Drops links that name the task at either end; left in place, they would show on
            // other tasks with an empty title.
            std::erase_if(store().dependencies, [&](const Dependency& d) { return d.from == id || d.to == id; });
            return loopback::Reply::empty(204);
        }
        return std::nullopt;
    }
    // Exists for certain, as paths of one and two parts have returned above.
    const QString& what = parts[2];
    if (what == QLatin1String("status") && method == QLatin1String("PUT") && body.is_object() && body.contains("status")) {
        // Copied first, because the assignment below overwrites it before the change is logged.
        const Json old = (*task)["status"];
        (*task)["status"] = body["status"];
        logChange(*task, "status_updated", old, body["status"]);
        return ok(render(*task));
    }
    if (what == QLatin1String("dependencies")) {
        if (method == QLatin1String("POST") && body.is_object() && body.contains("dependsOnTaskId") && body["dependsOnTaskId"].is_string()) {
            const std::string other = body["dependsOnTaskId"];
            // A task cannot wait on itself, and both ends must be in this workspace. The check
            // comes before the counter moves, so a refusal uses up no number.
            if (other == id || !find(other)) return loopback::Reply::json(422, R"({"message":"That task cannot be linked."})");
            // The task in the path is the one that waits, the task in the body the one it waits
            // on.
            const Dependency d{"local-dep-" + std::to_string(store().next++), id, other};
            store().dependencies.push_back(d);
            return ok(Json{{"id", d.id}, {"taskId", id}, {"dependsOnTaskId", other}}, 201);
        }
        if (method == QLatin1String("DELETE") && parts.size() == 4) {
            const std::string dep = parts[3].toStdString();
            // Matches on the link's id alone. An id that is not there removes nothing and still
            // gets 204, so repeating the request does no harm.
            std::erase_if(store().dependencies, [&](const Dependency& d) { return d.id == dep; });
            return loopback::Reply::empty(204);
        }
    }
    if (what == QLatin1String("updates") && method == QLatin1String("POST") && body.is_object()) {
        const std::string note = body.value("note", "");
        // The text goes into the entry's comment, and the old and new values stay null, like the
        // seeded notes.
        logChange(*task, "progress_note", nullptr, nullptr, note);
        (*task)["lastProgressNote"] = {{"comment", note}, {"createdAt", nowText()}, {"authorName", "Alex Morgan"}};
        // Relies on logChange appending at the end: the last entry is the note just written.
        return ok((*task)["history"].back(), 201);
    }
    if (what == QLatin1String("attachments")) {
        if (method == QLatin1String("POST") && body.is_object() && body.contains("fileUploadId")) {
            // Accepts the id as a string or as another JSON value, which is written out as text: 7
            // becomes "7". An id that matches no upload is not refused; the defaults below apply.
            const std::string upload = body["fileUploadId"].is_string() ? body["fileUploadId"].get<std::string>() : body["fileUploadId"].dump();
            const auto sent = store().uploads.find(upload);
            const std::string name = sent != store().uploads.end() && !sent->second.fileName.empty() ? sent->second.fileName : "attachment";
            const QByteArray mime = sent != store().uploads.end() && !sent->second.contentType.isEmpty() ? sent->second.contentType
                                                                                                         : QByteArray("application/octet-stream");
            // Chosen by the start of the MIME type: "audio/mp4" gives AUDIO, while
            // "application/pdf" and the general type fall through to DOCUMENT.
            const char* kind = mime.startsWith("image/") ? "IMAGE" : mime.startsWith("video/") ? "VIDEO" : mime.startsWith("audio/") ? "AUDIO" : "DOCUMENT";
            // The name is percent-encoded, slashes included, so it stays one section of the path:
            // "my photo.png" becomes "my%20photo.png". taskFile finds the bytes by the upload id
            // before it.
            Json a = {{"id", "local-attachment-" + std::to_string(store().next++)},
                      {"url", taskFilesOrigin() + "/local-task-files/uploads/" + upload + "/" + QUrl::toPercentEncoding(QString::fromStdString(name)).toStdString()},
                      {"fileName", name}, {"fileType", kind}, {"mimeType", mime.toStdString()},
                      {"size", sent != store().uploads.end() ? sent->second.bytes.size() : 0}};
            // Created on the first attachment, as tasks start without the key unless seeded with
            // files.
            if (!task->contains("attachments")) (*task)["attachments"] = Json::array();
            (*task)["attachments"].push_back(a);
            logChange(*task, "attachment_added", nullptr, Json{{"fileName", name}});
            return ok(a, 201);
        }
        if (method == QLatin1String("DELETE") && parts.size() == 4 && task->contains("attachments")) {
            const std::string aid = parts[3].toStdString();
            // Rebuilds the list without the given id, keeping the order. An unknown id leaves it
            // as it was, and the answer is the same 204. The uploaded bytes stay in the workspace.
            Json kept = Json::array();
            for (const Json& a : (*task)["attachments"])
                if (a.value("id", "") != aid) kept.push_back(a);
            (*task)["attachments"] = kept;
            logChange(*task, "attachment_removed", nullptr, nullptr);
            return loopback::Reply::empty(204);
        }
    }
    // Also reached from the branches above when the method or body does not suit them, since they
    // do not answer on their own.
    return std::nullopt;
}

} // namespace

// Stands after the unnamed namespace but in the same file, the one place where handleTasks can be
// named.
LOCAL_BACKEND_ENDPOINTS(tasks, handleTasks)
