/*
 * Sends the task requests and turns the "data" member of each JSON reply into tasks, a history
 * entry or an attachment; the two deleting calls read the status alone. A request passes through
 * sendTaskRequest or record_fetch::get, and a reply that carries a changed task ends in
 * acceptedTask, which drops the cached lists before it decodes. The dependency calls drop the
 * lists themselves and then read the task afresh through readTask. The methods hold no state: what
 * they share is the preference store behind the cached lists, which getAllUserTasks fills and the
 * changing calls clear. The shared pointer to that store is taken by value, so it stays alive
 * while a call is suspended.
 */
#include "services/task_service.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "services/record_fetch.h"
#include "state/state_error.h"
#include "storage/data_cache.h"
#include "storage/preference_store.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

// The line must bring its own ending such as ": ", since the failure's description is joined
// straight onto it.
void logTaskFailure(const QString& line, const std::exception& error)
{
    // Without noquote() Qt would print the QString in quotation marks with its special characters
    // escaped.
    qCDebug(lcNet).noquote() << QStringLiteral("[TaskService] ") + line + record_fetch::describe(error);
}

// The rest is appended as it stands, so an id inside it has to go through pathSegment first, as
// the callers that delete a dependency or an attachment do.
QString taskPath(const QString& taskId, const QString& rest = {}) { return record_fetch::path("/tasks/", taskId) + rest; }

// The options are taken by value so that they live in the coroutine's frame; the client is only
// referenced and has to outlive the await.
QCoro::Task<HttpResponse> sendTaskRequest(DioClient& http, RequestOptions options)
{
    auto request = http.send(std::move(options));
    HttpResponse response = co_await std::move(request);
    co_return response;
}

// The task of a change's reply: none without "data"; the lists are cleared once "data" came.
std::optional<Task> acceptedTask(PreferenceStore& cache, const Json& body, const QDateTime& now)
{
    // Three outcomes: without "data" the cache stays untouched and the answer is none; with an
    // object the lists go and the task is returned; with anything else, such as "data": [], the
    // lists go too and the throw becomes the calling operation's logged failure.
    const Json* data = json::findExact(body, "data");
    if (!data) return std::nullopt;
    // Clearing comes before the shape check and the decoding, so a task that can't be read still
    // doesn't leave old lists behind.
    TaskService::invalidateListCaches(cache);
    if (!data->is_object()) throw json::TypeError("type error: \"data\" should be a map");
    return Task::fromJson(*data, now);
}

// All or nothing: one element that is no object, or one that Task::fromJson rejects by throwing,
// fails the whole list. fetchChildren is more lenient and skips the elements that are no objects.
QList<Task> readList(const Json& list, const QDateTime& now)
{
    if (!list.is_array()) throw json::TypeError("type error: the task list should be a list");
    QList<Task> out;
    out.reserve(qsizetype(list.size()));
    for (const Json& item : list) {
        if (!item.is_object()) throw json::TypeError("type error: a task should be a map");
        out.append(Task::fromJson(item, now));
    }
    return out;
}

// GET "/tasks" for the cache: the raw "data" array, stored only when every task in it reads.
QCoro::Task<Json> fetchUserTaskList(DioClient& http, QDateTime now)
{
    auto request = sendTaskRequest(http, RequestOptions::get(QStringLiteral("/tasks")));
    const HttpResponse response = co_await std::move(request);
    const Json* data = json::findExact(response.data, "data");
    // A reply without "data" counts as an empty list here, not as a failure.
    if (!data) co_return Json::array();
    (void)readList(*data, now);
    // Copied because data points into the response, which ends with this coroutine.
    co_return Json(*data);
}

// GET "/tasks/<id>": the task of "data", none without it; throws what the read throws.
QCoro::Task<std::optional<Task>> readTask(DioClient& http, QString taskId, QDateTime now)
{
    auto request = record_fetch::get(http, taskPath(taskId));
    const Json reread = co_await std::move(request);
    const Json* data = json::findExact(reread, "data");
    // A missing "data" is a quiet none, while a "data" of the wrong type throws, so callers can
    // tell the two apart.
    if (!data) co_return std::nullopt;
    if (!data->is_object()) throw json::TypeError("type error: \"data\" should be a map");
    co_return Task::fromJson(*data, now);
}

// The name sent with an upload. "/tmp/report.pdf" gives "report.pdf"; a path that ends in "/" has
// an empty last section and gives "attachment".
QString fileNameOf(const QString& path)
{
    // Going through a local file URL turns Windows backslashes into "/", so the split below works
    // on each platform.
    const QString uriPath = QUrl::fromLocalFile(path).path();
    const QString last = uriPath.section(QLatin1Char('/'), -1);
    return last.isEmpty() ? QStringLiteral("attachment") : last;
}

} // namespace

// Works by key prefix, so it must stay in step with the keys in use: userTasksKey starts with
// "all_user_tasks::" and is caught by the first call. A key renamed without its prefix here would
// go on serving the old list until its 300 seconds are over.
void TaskService::invalidateListCaches(PreferenceStore& cache)
{
    DataCache::clearByPrefix(cache, QStringLiteral("all_user_tasks::"));
    DataCache::clearByPrefix(cache, QStringLiteral("team_tasks_"));
}

QCoro::Task<std::optional<Task>> TaskService::getTaskById(DioClient& http, QString id, QDateTime now)
{
    try {
        auto request = readTask(http, id, now);
        // The await has to stay inside the try: a failure of the inner task is raised again at
        // this point, not where the task was created.
        co_return co_await std::move(request);
    } catch (const std::exception& e) {
        logTaskFailure(QStringLiteral("Failed to fetch task: "), e);
    }
    co_return std::nullopt;
}

// Shares readTask with getTaskById and differs only in which failures it lets through.
QCoro::Task<std::optional<Task>> TaskService::fetchTaskById(DioClient& http, QString id, QDateTime now)
{
    try {
        auto request = readTask(http, id, now);
        co_return co_await std::move(request);
    } catch (const HttpFailure& e) {
        logTaskFailure(QStringLiteral("Failed to fetch task: "), e);
        // The handler for HttpFailure has to stand before the general one, which would otherwise
        // take the 404 as well. A 404 is logged and answered with none; a 500 goes on to the
        // caller.
        if (e.statusCode() == 404) co_return std::nullopt;
        // A bare throw keeps the exception's own type, so the caller can still read the status
        // code.
        throw;
    } catch (const std::exception& e) {
        logTaskFailure(QStringLiteral("Failed to fetch task: "), e);
        throw;
    }
}

QCoro::Task<std::optional<QList<Task>>> TaskService::getAllUserTasks(DioClient& http, std::shared_ptr<PreferenceStore> cache, QDateTime now)
{
    try {
        // Each task read as its item comes: the list's text is never one tree beside the tasks;
        // the list shows no history, so none is read.
        QList<Task> out;
        // The callbacks refer to http and out, which is sound because this coroutine awaits the
        // reading before either can go. The fetch callback has checked each task once already; the
        // second one decodes the items again for the result.
        auto reading = DataCache::getOrFetchEach(std::move(cache), now, QString::fromLatin1(userTasksKey), userTasksMaxAgeSeconds,
                                                 [&http, now] { return fetchUserTaskList(http, now); },
                                                 [&out, now](Json& item) {
                                                     // A throw here abandons the tasks gathered so far:
                                                     // the caller gets none, not a shortened list.
                                                     if (!item.is_object()) throw json::TypeError("type error: a task should be a map");
                                                     out.append(Task::fromListedJson(item, now));
                                                 });
        // False from the reading is treated as a stored or fetched value that is no list.
        if (!co_await std::move(reading)) throw json::TypeError("type error: the task list should be a list");
        // An empty list is a real answer, "no tasks", and differs from the none that follows a
        // failure.
        co_return out;
    } catch (const std::exception& e) {
        logTaskFailure(QStringLiteral("Failed to fetch all user tasks: "), e);
    }
    co_return std::nullopt;
}

// Asks the server each time and bypasses the cache. No children, a reply without a "data" array
// and a failed request all end in the same empty list; only the exception leaves a log line.
QCoro::Task<QList<Task>> TaskService::fetchChildren(DioClient& http, QString parentTaskId, QDateTime now)
{
    try {
        auto request = record_fetch::get(http, QStringLiteral("/tasks"), {{QStringLiteral("parentTaskId"), parentTaskId}});
        const Json body = co_await std::move(request);
        const Json* data = json::findExact(body, "data");
        QList<Task> out;
        if (data && data->is_array()) {
            for (const Json& item : *data) {
                // With "data": [{...}, null, {...}] the null is skipped and two tasks come back.
                // An object that makes fromJson throw still empties the whole answer.
                if (item.is_object()) out.append(Task::fromJson(item, now));
            }
        }
        co_return out;
    } catch (const std::exception& e) {
        logTaskFailure(QStringLiteral("Failed to fetch children of ") + parentTaskId + QStringLiteral(": "), e);
    }
    co_return QList<Task>{};
}

// The parent's id comes before the title and both are QString, so swapped arguments would compile.
QCoro::Task<std::optional<Task>> TaskService::createTask(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString parentTaskId, QString title, QDateTime now)
{
    try {
        Json body = Json::object();
        json::put(body, "title", title);
        body["teamId"] = "";
        // Status and priority are the same for each new task; the caller chooses only the title
        // and the parent.
        body["status"] = "PENDING";
        body["priority"] = "MEDIUM";
        json::put(body, "parentTaskId", parentTaskId);
        auto request = sendTaskRequest(http, RequestOptions::post(QStringLiteral("/tasks")).withJson(std::move(body)));
        const HttpResponse response = co_await std::move(request);
        co_return acceptedTask(*cache, response.data, now);
    } catch (const std::exception& e) {
        logTaskFailure(QStringLiteral("Failed to create task: "), e);
    }
    co_return std::nullopt;
}

// A key that is left out means "not part of this edit", while null means "clear it". An update
// with nothing set gives {}, and one with only an empty assignedTo gives {"assignedTo": null}.
Json TaskService::updateBody(const TaskUpdate& update)
{
    Json body = Json::object();
    if (update.title) json::put(body, "title", *update.title);
    if (update.description) json::put(body, "description", *update.description);
    // Clearing is tested first, so with both clearDueDate and a dueDate set the body holds null
    // and the date is dropped.
    if (update.clearDueDate) body["dueDate"] = nullptr;
    else if (update.dueDate) json::put(body, "dueDate", json::isoString(*update.dueDate));
    if (update.assignedTo) {
        if (update.assignedTo->isEmpty()) body["assignedTo"] = nullptr;
        else json::put(body, "assignedTo", *update.assignedTo);
    }
    if (update.priority) json::put(body, "priority", *update.priority);
    // Tests whether a list was given, not whether it has entries, so an empty list is sent too.
    if (update.tags) body["tags"] = json::fromStringList(*update.tags);
    return body;
}

QCoro::Task<std::optional<Task>> TaskService::updateTask(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString taskId, TaskUpdate update, QDateTime now)
{
    try {
        auto request = sendTaskRequest(http, RequestOptions::put(taskPath(taskId)).withJson(updateBody(update)));
        const HttpResponse response = co_await std::move(request);
        co_return acceptedTask(*cache, response.data, now);
    } catch (const std::exception& e) {
        logTaskFailure(QStringLiteral("Failed to update task: "), e);
    }
    co_return std::nullopt;
}

// The status goes to its own "/status" path and isn't a field of updateBody. It comes before
// taskId in the arguments, and both are QString.
QCoro::Task<std::optional<Task>> TaskService::updateTaskStatus(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString status, QString taskId, QDateTime now)
{
    try {
        Json body = Json::object();
        json::put(body, "status", status);
        auto request = sendTaskRequest(http, RequestOptions::put(taskPath(taskId, QStringLiteral("/status"))).withJson(std::move(body)));
        const HttpResponse response = co_await std::move(request);
        co_return acceptedTask(*cache, response.data, now);
    } catch (const std::exception& e) {
        logTaskFailure(QStringLiteral("Failed to update task status: "), e);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Task>> TaskService::addDependency(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString dependsOnTaskId, QString taskId, QDateTime now)
{
    try {
        Json body = Json::object();
        json::put(body, "dependsOnTaskId", dependsOnTaskId);
        auto request = sendTaskRequest(http, RequestOptions::post(taskPath(taskId, QStringLiteral("/dependencies"))).withJson(std::move(body)));
        // The reply's content is ignored, since the task is read again below; the await still
        // matters because it raises a failed request.
        co_await std::move(request);
        // Cleared before the second read, so the lists go even when that read fails. A none from
        // this method therefore doesn't prove that the link wasn't made.
        invalidateListCaches(*cache);
        auto again = readTask(http, taskId, now);
        co_return co_await std::move(again);
    } catch (const std::exception& e) {
        logTaskFailure(QStringLiteral("Failed to add dependency: "), e);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Task>> TaskService::removeDependency(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString dependencyId, QString taskId, QDateTime now)
{
    try {
        // The dependency's id becomes part of the path and is encoded by pathSegment, so that a
        // "/" in it can't change which address is called.
        auto request = sendTaskRequest(http, RequestOptions::del(taskPath(taskId, QStringLiteral("/dependencies/") + pathSegment(dependencyId))));
        co_await std::move(request);
        invalidateListCaches(*cache);
        auto again = readTask(http, taskId, now);
        co_return co_await std::move(again);
    } catch (const std::exception& e) {
        logTaskFailure(QStringLiteral("Failed to remove dependency: "), e);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<TaskHistoryEntry>> TaskService::addTaskUpdate(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString note, QString taskId, QDateTime now)
{
    try {
        Json body = Json::object();
        json::put(body, "note", note);
        auto request = sendTaskRequest(http, RequestOptions::post(taskPath(taskId, QStringLiteral("/updates"))).withJson(std::move(body)));
        const HttpResponse response = co_await std::move(request);
        const Json* data = json::findExact(response.data, "data");
        // Unlike acceptedTask, this checks the shape before clearing: a reply without an object in
        // "data" gives none, with no log line and the lists kept.
        if (!data || !data->is_object()) co_return std::nullopt;
        invalidateListCaches(*cache);
        co_return TaskHistoryEntry::fromJson(*data, now);
    } catch (const std::exception& e) {
        logTaskFailure(QStringLiteral("Failed to add task update: "), e);
    }
    co_return std::nullopt;
}

// Looks at the name alone and never opens the file. "/a/Photo.JPG" gives "jpg" and so image/jpeg;
// "/my.dir/file" gives "dir/file", which isn't in the table, and so the general
// application/octet-stream, as does a path without a dot.
QString TaskService::mimeFromPath(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : path.mid(dot + 1).toLower();
    // Keys must be lower case, because the extension is lowered before the lookup. The table is
    // built once, on the first call.
    static const QHash<QString, QString> types = {
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("png"), QStringLiteral("image/png")},
        {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")},
        {QStringLiteral("heic"), QStringLiteral("image/heic")},
        {QStringLiteral("heif"), QStringLiteral("image/heic")},
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("doc"), QStringLiteral("application/msword")},
        {QStringLiteral("docx"), QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
        {QStringLiteral("xls"), QStringLiteral("application/vnd.ms-excel")},
        {QStringLiteral("xlsx"), QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
        {QStringLiteral("csv"), QStringLiteral("text/csv")},
        {QStringLiteral("txt"), QStringLiteral("text/plain")},
        {QStringLiteral("ppt"), QStringLiteral("application/vnd.ms-powerpoint")},
        {QStringLiteral("pptx"), QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.presentation")},
    };
    return types.value(ext, QStringLiteral("application/octet-stream"));
}

bool TaskService::isValidMediaType(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^[A-Za-z0-9!#$&^_.+\-]+/[A-Za-z0-9!#$&^_.+\-]+(\s*;\s*[A-Za-z0-9!#$&^_.+\-]+=([A-Za-z0-9!#$&^_.+\-]+|"[^"]*"))*\s*$)"));
    return pattern.match(text).hasMatch();
}

// Two requests in a fixed order: the upload yields a file id, and the second request ties that id
// to the task. There is no try here, so whatever is thrown reaches the caller at its await.
QCoro::Task<Attachment> TaskService::uploadTaskAttachment(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString filePath, QString taskId, std::optional<QString> mimeType)
{
    const QFileInfo info(filePath);
    if (!info.exists()) {
        throw StateError(QStringLiteral("[TaskService] uploadTaskAttachment: file does not exist (%1)").arg(filePath).toStdString());
    }
    // A given type wins over the guess by extension, even when it is empty, and then fails the
    // check below.
    const QString contentType = mimeType.value_or(mimeFromPath(filePath));
    // Checked before the form is built, so an invalid type costs no request.
    if (!isValidMediaType(contentType)) {
        throw TaskFormatError(QStringLiteral("[TaskService] uploadTaskAttachment: invalid media type (%1)").arg(contentType).toStdString());
    }
    MultipartForm form;
    form.addFileFromPath(QStringLiteral("file"), filePath, fileNameOf(filePath), contentType);
    form.add(QStringLiteral("skipProcessing"), QStringLiteral("true"));
    QString base = EnvConfig::apiBaseUrl();
    // Drops one trailing slash so that the joined address doesn't get "//" before "upload".
    if (base.endsWith(QLatin1Char('/'))) base.chop(1);
    auto upload = sendTaskRequest(http, RequestOptions::post(base + QStringLiteral("/upload/single")).withForm(std::move(form)));
    const HttpResponse uploaded = co_await std::move(upload);
    const Json* record = json::exact::objectIf(uploaded.data, "data");
    // Both pointers lead into uploaded.data, so the response has to stay alive until the id has
    // been copied into the next body.
    const Json* id = record ? json::findExact(*record, "id") : nullptr;
    if (!id) {
        throw StateError(("[TaskService] /upload/single did not return a FileUpload id (response="
                          + QString::fromUtf8(uploaded.bytes) + QStringLiteral(")")).toStdString());
    }
    Json body = Json::object();
    json::put(body, "fileUploadId", json::toText(*id));
    auto link = sendTaskRequest(http, RequestOptions::post(taskPath(taskId, QStringLiteral("/attachments"))).withJson(std::move(body)));
    const HttpResponse linked = co_await std::move(link);
    const Json* dto = json::exact::objectIf(linked.data, "data");
    if (!dto) {
        throw StateError((QStringLiteral("[TaskService] POST /tasks/") + taskId + QStringLiteral("/attachments returned no DTO (response=")
                          + QString::fromUtf8(linked.bytes) + QStringLiteral(")")).toStdString());
    }
    // Reached only when the link's reply held an object, so a throw above leaves the lists as they
    // were.
    invalidateListCaches(*cache);
    co_return Task::attachmentFromDto(*dto);
}

QCoro::Task<bool> TaskService::removeTaskAttachment(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString attachmentId, QString taskId)
{
    try {
        auto request = sendTaskRequest(http, RequestOptions::del(taskPath(taskId, QStringLiteral("/attachments/") + pathSegment(attachmentId))));
        const HttpResponse response = co_await std::move(request);
        // Only the status decides; the body isn't looked at, and a refusal seen here returns false
        // without a log line.
        if (!isSuccessStatus(response.statusCode)) co_return false;
        invalidateListCaches(*cache);
        co_return true;
    } catch (const std::exception& e) {
        logTaskFailure(QStringLiteral("Failed to remove attachment: "), e);
    }
    co_return false;
}

QCoro::Task<bool> TaskService::deleteTask(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString taskId)
{
    try {
        auto request = sendTaskRequest(http, RequestOptions::del(taskPath(taskId)));
        const HttpResponse response = co_await std::move(request);
        if (!isSuccessStatus(response.statusCode)) co_return false;
        // Comes after the status check, so the lists are dropped only for a deletion that the
        // server confirmed.
        invalidateListCaches(*cache);
        co_return true;
    } catch (const std::exception& e) {
        logTaskFailure(QStringLiteral("Failed to delete task: "), e);
    }
    co_return false;
}
