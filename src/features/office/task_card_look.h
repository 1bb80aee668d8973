#pragma once

// What a task card shows of its task, derived once per task in C++: the card draws these values
// and keeps no state of its own but the updating mark. Pure: "now", the team and the layout width
// class are given.

#include "models/task.h"
#include "models/user.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The tones the office's views colour with; the view maps each to its theme colour.
namespace OfficeTone {
Q_NAMESPACE
QML_ELEMENT
enum Value { Danger, Warning, Success, Info, Secondary, Tertiary, Accent };
Q_ENUM_NS(Value)
} // namespace OfficeTone

// A card's date slot: "Completed …", "No deadline" (tappable), the due label, or nothing.
namespace TaskDateSlot {
Q_NAMESPACE
QML_ELEMENT
enum Value { CompletedAt, NoDeadline, DueLabel, NoDate };
Q_ENUM_NS(Value)
} // namespace TaskDateSlot

class TaskCardLook {
    Q_GADGET
    Q_PROPERTY(bool completed MEMBER completed CONSTANT)
    Q_PROPERTY(bool blocked MEMBER blocked CONSTANT)
    Q_PROPERTY(bool overdue MEMBER overdue CONSTANT)
    Q_PROPERTY(double opacity MEMBER opacity CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(bool showPercent MEMBER showPercent CONSTANT)
    Q_PROPERTY(QString percentText MEMBER percentText CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString progressNote MEMBER progressNote CONSTANT)
    Q_PROPERTY(OfficeTone::Value priorityTone MEMBER priorityTone CONSTANT)
    Q_PROPERTY(TaskDateSlot::Value dateKind MEMBER dateKind CONSTANT)
    Q_PROPERTY(QString dateText MEMBER dateText CONSTANT)
    Q_PROPERTY(QString assigneeName MEMBER assigneeName CONSTANT)
    Q_PROPERTY(QString assigneeLetter MEMBER assigneeLetter CONSTANT)
    Q_PROPERTY(bool assigneeMuted MEMBER assigneeMuted CONSTANT)
    Q_PROPERTY(QStringList tags MEMBER tags CONSTANT)
    Q_PROPERTY(QStringList shownTags MEMBER shownTags CONSTANT)
    Q_PROPERTY(QString tagOverflow MEMBER tagOverflow CONSTANT)
    Q_PROPERTY(bool tagsBeside MEMBER tagsBeside CONSTANT)
public:
    bool completed = false; // exactly "COMPLETED": a "DONE" task shows "Done" but stays unticked
    bool blocked = false;
    bool overdue = false;   // the danger tint, border and bold due label
    double opacity = 1.0;
    QString title;
    QString status;
    bool showPercent = false;
    QString percentText;
    QString description;
    QString progressNote; // empty when completed or none
    OfficeTone::Value priorityTone = OfficeTone::Secondary;
    TaskDateSlot::Value dateKind = TaskDateSlot::NoDate;
    QString dateText;
    QString assigneeName;   // the member's name, else assignedToName, else "Unassigned"
    QString assigneeLetter; // its first letter upper-cased, or "U"
    bool assigneeMuted = true;
    QStringList tags;       // all the effective tags, for the chip row
    QStringList shownTags;  // at most 4
    QString tagOverflow;    // "+2", or empty
    bool tagsBeside = false; // wide layout with tags: the chips at the end of the meta row

    static TaskCardLook of(const Task& task, const QList<User>& members, const QDateTime& now, bool wide);
    bool operator==(const TaskCardLook&) const = default;
};

namespace task_card {
// "Just now", "59m ago", "23h ago", "6d ago", else the short due form of the day.
QString formatCompletedAt(const QDateTime& updatedAt, const QDateTime& now);
OfficeTone::Value priorityTone(const QString& priority);
OfficeTone::Value statusTone(const QString& status);
// The member of the team the task is assigned to, if any.
const User* assignedUser(const Task& task, const QList<User>& members);
} // namespace task_card
