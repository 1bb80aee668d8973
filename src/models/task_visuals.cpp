/*
 * Turns a task's raw status, due date and tags into the labels, tones and colours that are shown.
 * Status texts are compared upper-cased, and unknown ones still get a readable label and a neutral
 * tone. Nothing here reads the clock, so results depend only on the arguments and the local time
 * zone.
 */
#include "models/task_visuals.h"

#include <array>

namespace task_visuals {

QString formatTaskStatus(const QString& status)
{
    const QString upper = status.toUpper();
    if (upper == QLatin1String("PENDING")) return QStringLiteral("Not started");
    if (upper == QLatin1String("IN_PROGRESS")) return QStringLiteral("Working on it");
    if (upper == QLatin1String("BLOCKED")) return QStringLiteral("Stuck");
    if (upper == QLatin1String("COMPLETED") || upper == QLatin1String("DONE")) return QStringLiteral("Done");
    if (upper == QLatin1String("CANCELLED")) return QStringLiteral("Cancelled");
    // An unknown status is split from the original text and each word capitalised: "ON_HOLD"
    // becomes "On Hold". Empty pieces are kept, so a double underscore gives two spaces.
    QStringList pieces = QString(status).replace(QLatin1Char('_'), QLatin1Char(' ')).split(QLatin1Char(' '));
    for (QString& piece : pieces) {
        if (!piece.isEmpty()) piece = piece.left(1).toUpper() + piece.mid(1).toLower();
    }
    return pieces.join(QLatin1Char(' '));
}

TaskStatusTone taskStatusTone(const QString& status)
{
    const QString upper = status.toUpper();
    if (upper == QLatin1String("COMPLETED") || upper == QLatin1String("DONE")) return TaskStatusTone::green;
    if (upper == QLatin1String("IN_PROGRESS")) return TaskStatusTone::blue;
    if (upper == QLatin1String("BLOCKED")) return TaskStatusTone::red;
    if (upper == QLatin1String("CANCELLED")) return TaskStatusTone::tertiary;
    // "PENDING" and unknown statuses both end here.
    return TaskStatusTone::secondary;
}

std::optional<QColor> toneColor(TaskStatusTone tone)
{
    switch (tone) {
    case TaskStatusTone::green: return QColor::fromRgba(0xFF0F7B0F);
    case TaskStatusTone::blue: return QColor::fromRgba(0xFF0078D4);
    case TaskStatusTone::red: return QColor::fromRgba(0xFFE53E3E);
    case TaskStatusTone::tertiary:
    case TaskStatusTone::secondary: break;
    }
    // Tells the caller to use the theme's own text colour for the neutral tones.
    return std::nullopt;
}

bool isTaskOverdue(const Task& task, const QDateTime& now)
{
    if (!task.dueDate) return false;
    const QString upper = task.status.toUpper();
    // A "DONE" task is finished like a "COMPLETED" one, so it is never overdue either.
    if (upper == QLatin1String("COMPLETED") || upper == QLatin1String("DONE") || upper == QLatin1String("CANCELLED")
        || upper == QLatin1String("BLOCKED")) {
        return false;
    }
    // The limit is the start of the day, not now itself: at 15:00 on 14 March a task due at 09:00
    // that day is not overdue, but one due at 23:59 the day before is.
    const QDateTime startOfToday = now.toLocalTime().date().startOfDay();
    return *task.dueDate < startOfToday;
}

std::optional<QString> formatTaskDueDate(const std::optional<QDateTime>& dueDate, const QDate& today)
{
    if (!dueDate) return std::nullopt;
    // The day is taken in the date's own zone, without conversion to local time, so today should
    // be chosen to match.
    const QDate due = dueDate->date();
    const qint64 days = today.daysTo(due);
    if (days == 0) return QStringLiteral("Today");
    if (days == 1) return QStringLiteral("Tomorrow");
    if (days == -1) return QStringLiteral("Yesterday");
    static const std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QString::number(due.day()) + QLatin1Char(' ') + QLatin1String(months[size_t(due.month() - 1)]);
}

quint32 tagHash(const QString& tag)
{
    quint32 hash = 2166136261u;
    // The order matters for FNV-1a: xor first, then multiply, with unsigned 32-bit wrap-around.
    // Changing either step would recolour existing tags. Letter case counts, so "Road" and "road"
    // hash differently.
    for (const QChar unit : tag) {
        hash ^= unit.unicode();
        hash *= 16777619u;
    }
    return hash;
}

QColor tagColor(const QString& tag)
{
    static const std::array<QRgb, 12> palette = {0xFFD97548, 0xFF0F7B0F, 0xFF0078D4, 0xFFCA5D00, 0xFFE53E3E, 0xFF8B5CF6,
                                                 0xFF14B8A6, 0xFF64748B, 0xFFEC4899, 0xFF6366F1, 0xFF10B981, 0xFFF59E0B};
    // Without this case an empty tag would keep the starting hash, and 2166136261 % 12 picks entry
    // 1 instead of entry 0.
    if (tag.isEmpty()) return QColor::fromRgba(palette[0]);
    // Both the order and the length of the palette decide a tag's colour, so adding or moving an
    // entry changes tags already in use.
    return QColor::fromRgba(palette[tagHash(tag) % palette.size()]);
}

} // namespace task_visuals
