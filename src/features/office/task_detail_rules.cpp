/*
 * Turns a task, a member list and history entries into the tones, labels and sentences of a detail
 * view. The functions keep no state and leave their arguments unchanged, so they need no order of
 * calls. Status, priority and change-type words are matched without regard to case, and an unknown
 * word ends in a general fallback instead of an error. The longest path is summarize(): it takes
 * the author from actorOf(), picks a sentence by change type and fills it through the read
 * functions, whose empty result selects a vaguer or different wording.
 */
#include "features/office/task_detail_rules.h"

#include "models/task_visuals.h"
#include "utils/json.h"

#include <QSet>

namespace task_detail {

// PENDING, an empty text and words not listed here share the Info tone.
ElegantTone::Value statusTone(const QString& status)
{
    const QString s = status.toUpper();
    if (s == QLatin1String("IN_PROGRESS")) return ElegantTone::Warning;
    if (s == QLatin1String("BLOCKED")) return ElegantTone::Critical;
    if (s == QLatin1String("COMPLETED")) return ElegantTone::Success;
    if (s == QLatin1String("CANCELLED")) return ElegantTone::Neutral;
    return ElegantTone::Info;
}

// Whatever is neither high nor low reads as "Medium", so "" and "URGENT" do too. priorityTone()
// splits the words the same way, so a new priority needs a branch in both.
QString priorityLabel(const QString& priority)
{
    const QString p = priority.toUpper();
    if (p == QLatin1String("HIGH")) return QStringLiteral("High");
    if (p == QLatin1String("LOW")) return QStringLiteral("Low");
    return QStringLiteral("Medium");
}

ElegantTone::Value priorityTone(const QString& priority)
{
    const QString p = priority.toUpper();
    if (p == QLatin1String("HIGH")) return ElegantTone::Warning;
    if (p == QLatin1String("LOW")) return ElegantTone::Neutral;
    return ElegantTone::Info;
}

QString assigneeValueText(const Task& task, const QString& selfId, const QList<User>& members)
{
    // Blanks around the stored id are dropped first, so "  " counts as no assignee. With " u7 ",
    // selfId "u1", no assignedToName and a member u7 without a name, the result is that member's
    // e-mail.
    const QString assigned = task.assignedTo.value_or(QString()).trimmed();
    if (assigned.isEmpty() || (!selfId.isEmpty() && assigned == selfId)) return QStringLiteral("Yourself");
    const QString name = task.assignedToName.value_or(QString()).trimmed();
    if (!name.isEmpty()) return name;
    for (const User& member : members)
        if (member.id == assigned) return member.name ? *member.name : member.email;
    return QStringLiteral("Assigned");
}

QList<User> assigneeCandidates(const QList<User>& members, const QString& selfId)
{
    QList<User> out;
    QSet<QString> seen;
    for (const User& member : members) {
        // The first member with an id wins: ids a, b, a, c with selfId b give a, c.
        if (seen.contains(member.id)) continue;
        seen.insert(member.id);
        // Without the first test, an empty selfId would drop a member whose id is empty.
        if (!selfId.isEmpty() && member.id == selfId) continue;
        out << member;
    }
    return out;
}

QList<TaskHistoryEntry> progressNotes(const Task& task)
{
    QList<TaskHistoryEntry> out;
    if (!task.history) return out;
    for (const TaskHistoryEntry& entry : *task.history)
        if (entry.changeType.toLower() == QLatin1String("progress_note")) out << entry;
    return out;
}

QString actorOf(const TaskHistoryEntry& entry)
{
    const QString name = entry.userName.value_or(QString()).trimmed();
    return name.isEmpty() ? QStringLiteral("Someone") : name;
}

// Both shapes are read: {"status": "BLOCKED"} and the plain text "BLOCKED" give BLOCKED. An empty
// plain text, a number or a map without a text under "status" gives nothing.
std::optional<QString> readStatus(const std::optional<Json>& value)
{
    if (!value) return std::nullopt;
    if (value->is_object()) {
        const auto it = value->find("status");
        // The type is tested before get(), which throws when the value is not a text.
        if (it != value->end() && it->is_string()) return QString::fromStdString(it->get<std::string>());
        return std::nullopt;
    }
    if (value->is_string() && !value->get<std::string>().empty()) return QString::fromStdString(value->get<std::string>());
    return std::nullopt;
}

// Here a plain text gives nothing, unlike in readStatus(): the name has to stand in a map, and a
// blank one counts as missing.
std::optional<QString> readAssigneeName(const std::optional<Json>& value)
{
    if (!value || !value->is_object()) return std::nullopt;
    const auto it = value->find("name");
    if (it == value->end() || !it->is_string()) return std::nullopt;
    const QString name = QString::fromStdString(it->get<std::string>()).trimmed();
    if (name.isEmpty()) return std::nullopt;
    return name;
}

std::optional<QDateTime> readDate(const std::optional<Json>& value)
{
    if (!value || !value->is_object()) return std::nullopt;
    const auto it = value->find("dueDate");
    if (it == value->end() || !it->is_string() || it->get<std::string>().empty()) return std::nullopt;
    return json::parseIsoTime(QString::fromStdString(it->get<std::string>()));
}

QString summarize(const TaskHistoryEntry& entry, const QDate& today)
{
    const QString actor = actorOf(entry);
    const QString type = entry.changeType.toLower();
    if (type == QLatin1String("created") || type == QLatin1String("task_created")) return actor + QStringLiteral(" created this");
    if (type == QLatin1String("status_updated") || type == QLatin1String("status_changed")) {
        const std::optional<QString> status = readStatus(entry.newValue);
        if (!status) return actor + QStringLiteral(" changed the status");
        return actor + QStringLiteral(" changed the status to '") + task_visuals::formatTaskStatus(*status) + QLatin1Char('\'');
    }
    if (type == QLatin1String("progress_note")) return actor + QStringLiteral(" added a note");
    if (type == QLatin1String("attachment_added")) return actor + QStringLiteral(" added a file");
    if (type == QLatin1String("attachment_removed")) return actor + QStringLiteral(" removed a file");
    if (type == QLatin1String("assignee_changed")) {
        const std::optional<QString> to = readAssigneeName(entry.newValue);
        const std::optional<QString> from = readAssigneeName(entry.oldValue);
        // With old name A and new name B this reads "reassigned this from A to B". If one side has
        // no readable name, the sentences below name just the other.
        if (to && from) return actor + QStringLiteral(" reassigned this from ") + *from + QStringLiteral(" to ") + *to;
        if (to) return actor + QStringLiteral(" assigned this to ") + *to;
        if (from) return actor + QStringLiteral(" unassigned ") + *from;
        return actor + QStringLiteral(" unassigned this");
    }
    if (type == QLatin1String("due_date_changed")) {
        const std::optional<QDateTime> to = readDate(entry.newValue);
        // A new value without a date is taken as a removal, whatever the old value held. The old
        // value merely decides between "set" and "moved" further down.
        if (!to) return actor + QStringLiteral(" cleared the deadline");
        const QString when = task_visuals::formatTaskDueDate(to, today).value_or(QString());
        if (!readDate(entry.oldValue)) return actor + QStringLiteral(" set the deadline to ") + when;
        return actor + QStringLiteral(" moved the deadline to ") + when;
    }
    return actor + QStringLiteral(" updated this");
}

} // namespace task_detail
