#pragma once

// The client of the server's task resource and the only place that makes task requests. It has
// no instances: every operation runs over the shared HTTP client. Only the user's own task list
// is kept, in the data cache of the store a call is given; every change the server accepted clears the cached lists, and a
// change it refused leaves them as they were.
//
// A call that reads tasks is given now, its caller's clock's time when it was made: what a
// task read without its times gets for them.
//
// Every operation but the upload catches its failures, prints one "[TaskService] " debug line
// and answers with its empty result (none, false or an empty list). The upload raises.

#include "models/attachment.h"
#include "models/task.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

class DioClient;

class PreferenceStore;

// A given content type that is no valid media type.
class TaskFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The fields of one edit; only the given ones are sent.
struct TaskUpdate {
    std::optional<QString> title{};
    std::optional<QString> description{};
    std::optional<QDateTime> dueDate{};
    bool clearDueDate = false;            // sends "dueDate": null, over a given due date
    std::optional<QString> assignedTo{};  // the empty text clears the assignee
    std::optional<QString> priority{};
    std::optional<QStringList> tags{};    // the task's whole new list of own tags
};

class TaskService {
public:
    static constexpr const char* userTasksKey = "all_user_tasks::p=::flat=false::t=";
    static constexpr int userTasksMaxAgeSeconds = 300;

    // GET "/tasks/<id>": the task of "data"; none when there is none (quietly) or on failure.
    static QCoro::Task<std::optional<Task>> getTaskById(DioClient& http, QString id, QDateTime now);
    // The same read for a page that tells "not found" from "could not load": none for a 404 or
    // a reply without "data"; any other failure is raised (and logged) as it came.
    static QCoro::Task<std::optional<Task>> fetchTaskById(DioClient& http, QString id, QDateTime now);
    // The user's list through the data cache (at the caller's clock's `now`); none when the list
    // or one task does not read. A list that does not read is not stored, so the next read asks the server again.
    static QCoro::Task<std::optional<QList<Task>>> getAllUserTasks(DioClient& http, std::shared_ptr<PreferenceStore> cache, QDateTime now);
    // GET "/tasks?parentTaskId=<id>": the object elements of "data" read as tasks.
    static QCoro::Task<QList<Task>> fetchChildren(DioClient& http, QString parentTaskId, QDateTime now);
    static QCoro::Task<std::optional<Task>> createTask(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString parentTaskId, QString title, QDateTime now);
    static QCoro::Task<std::optional<Task>> updateTask(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString taskId, TaskUpdate update, QDateTime now);
    static QCoro::Task<std::optional<Task>> updateTaskStatus(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString status, QString taskId, QDateTime now);
    // The task read again after the link was made; the lists are cleared once the link is.
    static QCoro::Task<std::optional<Task>> addDependency(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString dependsOnTaskId, QString taskId, QDateTime now);
    static QCoro::Task<std::optional<Task>> removeDependency(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString dependencyId, QString taskId, QDateTime now);
    static QCoro::Task<std::optional<TaskHistoryEntry>> addTaskUpdate(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString note, QString taskId, QDateTime now);
    // Uploads the file (streamed from disk) and links it to the task. Raises StateError for a
    // missing file or a reply of the wrong shape, TaskFormatError for an invalid content type,
    // and the HTTP client's failures unchanged.
    static QCoro::Task<Attachment> uploadTaskAttachment(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString filePath,
                                                        QString taskId, std::optional<QString> mimeType = std::nullopt);
    // Any 2xx answer succeeds, 204 included, and clears the lists.
    static QCoro::Task<bool> removeTaskAttachment(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString attachmentId, QString taskId);
    static QCoro::Task<bool> deleteTask(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString taskId);

    // The body of an edit, in its fixed key order.
    static Json updateBody(const TaskUpdate& update);
    // The content type for a file name by its extension (after the last "." of the whole path).
    static QString mimeFromPath(const QString& path);
    // type "/" subtype with optional parameters, as a media type is written.
    static bool isValidMediaType(const QString& text);
    static void invalidateListCaches(PreferenceStore& cache);
};
