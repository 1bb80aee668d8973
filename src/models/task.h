#pragma once

// The one task record of the client: what the task pages, the pickers, the link cards and the
// task service read and write. Keys are read exactly as camelCase; a present value of the wrong
// kind, or a strict date that does not parse, fails the whole read (json::TypeError).

#include "models/attachment.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One dependency link as seen from a task. Its due date is read leniently: anything that is not
// a date text gives none.
struct TaskRef {
    QString dependencyId; // the link's own id; removing the dependency names it
    QString id;           // the task on the other side
    QString title;
    QString status = QStringLiteral("PENDING");
    std::optional<QDateTime> dueDate;

    static TaskRef fromJson(const Json& json);
    bool operator==(const TaskRef&) const = default;
};

// One change of a task as the server logged it.
struct TaskHistoryEntry {
    std::optional<QString> id;
    std::optional<QString> taskId;
    std::optional<QString> userId;
    std::optional<QString> userName;
    QString changeType;
    std::optional<Json> oldValue; // as received
    std::optional<Json> newValue;
    std::optional<QString> comment;
    QDateTime createdAt; // the reader's now when missing

    static TaskHistoryEntry fromJson(const Json& json, const QDateTime& now);
    bool operator==(const TaskHistoryEntry&) const = default;
};

// The latest progress note of a task.
struct TaskProgressNotePreview {
    QString comment;
    QDateTime createdAt; // the reader's now when missing
    std::optional<QString> authorName;

    static TaskProgressNotePreview fromJson(const Json& json, const QDateTime& now);
    bool operator==(const TaskProgressNotePreview&) const = default;
};

struct Task {
    QString id;
    QString title;
    std::optional<QString> description;
    QString status = QStringLiteral("PENDING"); // the server's word, compared upper-cased
    QString priority = QStringLiteral("MEDIUM");
    std::optional<QDateTime> dueDate;
    std::optional<QString> assignedTo;
    QString assignedBy;
    QString ownerId;
    std::optional<QString> assignedToName;
    std::optional<QString> assignedByName;
    std::optional<QString> ownerName;
    std::optional<QString> updatedBy;
    QString recordStatus = QStringLiteral("ACTIVE");
    QDateTime createdAt; // the reader's now when missing, as are its other times
    QDateTime updatedAt;
    std::optional<TaskProgressNotePreview> lastProgressNote;
    std::optional<QList<TaskHistoryEntry>> history; // absent, not empty, when not a list
    std::optional<QString> parentTaskId;
    int depth = 0;
    int completionPercent = 0;
    int childCount = 0;
    QList<Attachment> attachments;
    QList<Task> childTasks;
    QStringList tags;          // the task's own tags, the ones an edit changes
    QStringList effectiveTags; // the tags the server says apply; pages show and filter by these
    QList<TaskRef> dependsOn;  // tasks this one waits on
    QList<TaskRef> blocking;   // tasks that wait on this one

    // now: the caller's time, for every time the record (or one inside it) lacks.
    static Task fromJson(const Json& json, const QDateTime& now);
    // A task as a list of tasks shows it: all of it but the history (left absent, its steps'
    // too), which no list shows and which is most of a long list's reading; a task opened on
    // its own is read whole.
    static Task fromListedJson(const Json& json, const QDateTime& now);
    // Keys in the record's fixed order, absent values as null; the progress note, the history
    // and the dependencies are not written.
    Json toJson() const;

    struct Changes {
        std::optional<QString> status{};
        std::optional<int> childCount{};
    };
    Task copyWith(const Changes& changes) const;
    Task copyWith() const { return *this; }

    // An attachment of a task reply: read from a copy in which an "ASSET" or "POSTER" file type
    // (any letter case) becomes "DOCUMENT".
    static Attachment attachmentFromDto(const Json& json);

    // The integer rule of the counters: integers as they are, other numbers cut toward zero,
    // decimal text read, anything else none.
    static std::optional<int> readInt(const Json* value);
    // The non-empty strings of a list, in order; not a list gives an empty list.
    static QStringList readStringList(const Json* value);

    bool operator==(const Task&) const = default;
};
