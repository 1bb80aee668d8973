/*
 * Reads task replies into Task records and writes them back as JSON. Both public readers go
 * through readTask, which differs between them only in whether the history is read, and which
 * calls itself for nested steps. The small helpers above it settle the shared rules: how times are
 * normalised, what replaces a missing time and which list items count. The caller's now is handed
 * down through the whole tree, so each time filled in during one read is the same moment.
 */
#include "models/task.h"

#include "utils/json_read.h"

#include <cmath>
#include <limits>

namespace jx = json::exact;

namespace {

// A text with "Z" or an offset is a moment in UTC; one without stays local time.
std::optional<QDateTime> normalised(std::optional<QDateTime> at)
{
    // Example: 10:00 at offset +02:00 is stored as 08:00 UTC. A text without a zone is left alone,
    // because converting it would fix it to this machine's current zone.
    if (at && at->timeSpec() != Qt::LocalTime) at = at->toUTC();
    return at;
}

std::optional<QDateTime> strictTime(const Json& json, std::string_view key) { return normalised(jx::optIsoTime(json, key)); }

QDateTime timeOrNow(const Json& json, std::string_view key, const QDateTime& now)
{
    // Only a missing time falls back to now; a present text that does not parse throws in the
    // strict reader before the fallback is reached.
    if (std::optional<QDateTime> at = strictTime(json, key)) return *at;
    return now;
}

std::optional<QString> taskAnyText(const Json& json, std::string_view key) { return jx::optAsText(json, key); }

// Applies the reader to the object items and keeps their order. A null list gives an empty result
// and items of other kinds are skipped, but an exception from the reader is not caught, so one bad
// object fails the whole list.
template<typename T, typename Reader>
QList<T> objectsOf(const Json* list, Reader reader)
{
    QList<T> out;
    if (!list) return out;
    for (const Json& item : *list) {
        if (item.is_object()) out.append(reader(item));
    }
    return out;
}

Json timeText(const std::optional<QDateTime>& at) { return at ? Json(json::toStd(json::isoString(*at))) : Json(nullptr); }

} // namespace

TaskRef TaskRef::fromJson(const Json& json)
{
    TaskRef r;
    r.dependencyId = taskAnyText(json, "dependencyId").value_or(QString());
    r.id = taskAnyText(json, "id").value_or(QString());
    r.title = taskAnyText(json, "title").value_or(QString());
    r.status = taskAnyText(json, "status").value_or(QStringLiteral("PENDING"));
    // Lenient on purpose, unlike a task's own due date: a wrong kind, an empty text or an
    // unparsable date leaves the link without a date instead of failing the task that holds it.
    if (std::optional<QString> due = jx::textIf(json, "dueDate"); due && !due->isEmpty()) r.dueDate = normalised(json::parseIsoTime(*due));
    return r;
}

TaskHistoryEntry TaskHistoryEntry::fromJson(const Json& json, const QDateTime& now)
{
    TaskHistoryEntry e;
    e.id = taskAnyText(json, "id");
    e.taskId = taskAnyText(json, "taskId");
    e.userId = taskAnyText(json, "userId");
    e.userName = taskAnyText(json, "userName");
    e.changeType = taskAnyText(json, "changeType").value_or(QString());
    if (const Json* v = jx::at(json, "oldValue")) e.oldValue = *v;
    if (const Json* v = jx::at(json, "newValue")) e.newValue = *v;
    e.comment = taskAnyText(json, "comment");
    e.createdAt = timeOrNow(json, "createdAt", now);
    return e;
}

TaskProgressNotePreview TaskProgressNotePreview::fromJson(const Json& json, const QDateTime& now)
{
    TaskProgressNotePreview p;
    p.comment = taskAnyText(json, "comment").value_or(QString());
    p.createdAt = timeOrNow(json, "createdAt", now);
    p.authorName = taskAnyText(json, "authorName");
    return p;
}

std::optional<int> Task::readInt(const Json* value)
{
    if (!value || value->is_null()) return std::nullopt;
    if (value->is_number()) {
        // Cut before the range check, so 3.9 gives 3, -3.9 gives -3 and 2147483647.5 still fits.
        // The check must come before the cast, since converting a NaN or an out-of-range double to
        // int is undefined behaviour.
        const double d = std::trunc(value->get<double>());
        if (!std::isfinite(d) || d > std::numeric_limits<int>::max() || d < std::numeric_limits<int>::min()) return std::nullopt;
        return int(d);
    }
    if (value->is_string()) {
        bool ok = false;
        // The whole text must be a decimal integer within int range: "12" gives 12, while "12.5"
        // and "12%" give none.
        const int n = QString::fromStdString(value->get_ref<const std::string&>()).toInt(&ok, 10);
        if (ok) return n;
    }
    return std::nullopt;
}

QStringList Task::readStringList(const Json* value)
{
    QStringList out;
    if (!value || !value->is_array()) return out;
    for (const Json& item : *value) {
        // Numbers, nulls and empty strings are dropped without failing the read; duplicates are
        // kept.
        if (item.is_string() && !item.get_ref<const std::string&>().empty()) out.append(QString::fromStdString(item.get_ref<const std::string&>()));
    }
    return out;
}

Attachment Task::attachmentFromDto(const Json& json)
{
    // Copied only when a file type has to be told as a document.
    if (const Json* type = jx::at(json, "fileType"); type && type->is_string()) {
        const QString upper = QString::fromStdString(type->get_ref<const std::string&>()).toUpper();
        if (upper == QLatin1String("ASSET") || upper == QLatin1String("POSTER")) {
            // The reply is const and shared with the caller, so the changed file type goes into a
            // copy; other attachments skip that cost.
            Json copy = json;
            copy["fileType"] = "DOCUMENT";
            return Attachment::fromJson(copy);
        }
    }
    return Attachment::fromJson(json);
}

namespace {

// The ids of the task and its parent accept values that are not text, while the fields read with
// jx::text and jx::optText throw on a wrong kind. Since nothing here catches, a bad title in a
// nested step fails the read of the outermost task.
Task readTask(const Json& json, bool withHistory, const QDateTime& now)
{
    Task t;
    t.id = taskAnyText(json, "id").value_or(QString());
    t.title = jx::text(json, "title");
    t.description = jx::optText(json, "description");
    t.status = jx::text(json, "status", QStringLiteral("PENDING"));
    t.priority = jx::text(json, "priority", QStringLiteral("MEDIUM"));
    t.dueDate = strictTime(json, "dueDate");
    t.assignedTo = jx::optText(json, "assignedTo");
    t.assignedBy = jx::text(json, "assignedBy");
    t.ownerId = jx::text(json, "ownerId");
    t.assignedToName = jx::optText(json, "assignedToName");
    t.assignedByName = jx::optText(json, "assignedByName");
    t.ownerName = jx::optText(json, "ownerName");
    t.updatedBy = jx::optText(json, "updatedBy");
    t.recordStatus = jx::text(json, "recordStatus", QStringLiteral("ACTIVE"));
    t.createdAt = timeOrNow(json, "createdAt", now);
    t.updatedAt = timeOrNow(json, "updatedAt", now);
    if (const Json* note = jx::objectIf(json, "lastProgressNote")) t.lastProgressNote = TaskProgressNotePreview::fromJson(*note, now);
    // With withHistory false the pointer is null and the history stays absent. An empty list in
    // the reply gives a present, empty history, so callers can tell "not read" from "no changes".
    if (const Json* history = withHistory ? jx::listIf(json, "history") : nullptr) {
        t.history = objectsOf<TaskHistoryEntry>(history, [&now](const Json& item) { return TaskHistoryEntry::fromJson(item, now); });
    }
    t.parentTaskId = taskAnyText(json, "parentTaskId");
    // The counters take the tolerant integer rule: a missing or unreadable value becomes 0 instead
    // of throwing.
    t.depth = Task::readInt(jx::at(json, "depth")).value_or(0);
    t.completionPercent = Task::readInt(jx::at(json, "completionPercent")).value_or(0);
    t.childCount = Task::readInt(jx::at(json, "childCount")).value_or(0);
    t.attachments = objectsOf<Attachment>(jx::listIf(json, "attachments"), &Task::attachmentFromDto);
    // Recurses with the same flag and the same now, so steps of a listed task carry no history
    // either, at whatever depth they sit.
    t.childTasks = objectsOf<Task>(jx::listIf(json, "childTasks"), [withHistory, &now](const Json& item) { return readTask(item, withHistory, now); });
    t.tags = Task::readStringList(jx::at(json, "tags"));
    t.effectiveTags = Task::readStringList(jx::at(json, "effectiveTags"));
    t.dependsOn = objectsOf<TaskRef>(jx::listIf(json, "dependsOn"), &TaskRef::fromJson);
    t.blocking = objectsOf<TaskRef>(jx::listIf(json, "blocking"), &TaskRef::fromJson);
    return t;
}

} // namespace

Task Task::fromJson(const Json& json, const QDateTime& now) { return readTask(json, true, now); }

Task Task::fromListedJson(const Json& json, const QDateTime& now) { return readTask(json, false, now); }

// Nested steps are written by this same method, so the whole tree below the task is included.
// Reading the result back gives a task without its progress note, history and dependencies, so it
// is no full round trip.
Json Task::toJson() const
{
    Json out = Json::object();
    json::put(out, "id", id);
    json::put(out, "title", title);
    out["description"] = json::textOrNull(description);
    json::put(out, "status", status);
    json::put(out, "priority", priority);
    out["dueDate"] = timeText(dueDate);
    out["assignedTo"] = json::textOrNull(assignedTo);
    json::put(out, "assignedBy", assignedBy);
    json::put(out, "ownerId", ownerId);
    out["assignedToName"] = json::textOrNull(assignedToName);
    out["assignedByName"] = json::textOrNull(assignedByName);
    out["ownerName"] = json::textOrNull(ownerName);
    out["updatedBy"] = json::textOrNull(updatedBy);
    json::put(out, "recordStatus", recordStatus);
    out["createdAt"] = timeText(createdAt);
    out["updatedAt"] = timeText(updatedAt);
    out["parentTaskId"] = json::textOrNull(parentTaskId);
    out["depth"] = depth;
    out["completionPercent"] = completionPercent;
    out["childCount"] = childCount;
    Json files = Json::array();
    for (const Attachment& a : attachments) files.push_back(a.toJson());
    out["attachments"] = std::move(files);
    Json steps = Json::array();
    for (const Task& step : childTasks) steps.push_back(step.toJson());
    out["childTasks"] = std::move(steps);
    out["tags"] = json::fromStringList(tags);
    out["effectiveTags"] = json::fromStringList(effectiveTags);
    return out;
}

Task Task::copyWith(const Changes& changes) const
{
    Task copy = *this;
    // An unset change means "keep", not "clear". Changing childCount leaves the childTasks list as
    // it was, so the two may differ in the copy.
    if (changes.status) copy.status = *changes.status;
    if (changes.childCount) copy.childCount = *changes.childCount;
    return copy;
}
