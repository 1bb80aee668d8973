#include "features/dashboard/providers/task_widget_provider.h"

#include "features/dashboard/providers/summary_card_text.h"
#include "utils/json_read.h"

namespace {

// One line per task: a marker for high and medium priority, then the title.
QString taskLines(const Json* tasks, std::string_view key)
{
    QStringList lines;
    for (const Json* task : summary_card::firstMaps(tasks, key)) {
        const QString priority = json::exact::text(*task, "priority");
        QString marker;
        if (priority == QLatin1String("HIGH")) marker = QStringLiteral("🔴 ");
        else if (priority == QLatin1String("MEDIUM")) marker = QStringLiteral("🟡 ");
        lines.append(marker + json::exact::text(*task, "title", QStringLiteral("Untitled task")));
    }
    return summary_card::joinLines(lines);
}

} // namespace

TaskWidgetProvider::TaskWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("tasks"), 12, QStringLiteral("TaskProvider"))
{
}

std::optional<HomeWidget> TaskWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    static const WidgetCardConstants constants{QStringLiteral("tasks_overdue"),
                                               WidgetType::alert,
                                               WidgetPriority::medium,
                                               QStringLiteral("Tasks"),
                                               57808,
                                               QStringLiteral("assets/icons/tasks.svg"),
                                               0xFF2C6ECB,
                                               QStringLiteral("View Tasks"),
                                               QStringLiteral("/tasks"),
                                               true};
    if (!data) return std::nullopt;
    const qint64 overdue = summary_card::integer(*data, "overdueCount");
    const qint64 upcoming = summary_card::integer(*data, "upcomingCount");
    const qint64 blocked = summary_card::integer(*data, "blockedCount");
    const qint64 stale = summary_card::integer(*data, "staleCount");
    const Json* overdueTasks = json::exact::optList(*data, "overdueTasks");
    const Json* blockedTasks = json::exact::optList(*data, "blockedTasks");
    const Json* staleTasks = json::exact::optList(*data, "staleTasks");

    HomeWidget card = makeWidgetCard(constants, data, memo);
    constexpr quint32 alarmRed = 0xFFC0392B;
    if (overdue >= 1) {
        card.title = QStringLiteral("Overdue Tasks");
        card.subtitle = QString::number(overdue) + (overdue >= 2 ? QStringLiteral(" tasks") : QStringLiteral(" task"))
                        + QStringLiteral(" need attention");
        card.description = taskLines(overdueTasks, "overdueTasks");
        card.color = alarmRed;
        card.priority = WidgetPriority::high;
    } else if (blocked >= 1) {
        card.title = QStringLiteral("Blocked Tasks");
        card.subtitle = QString::number(blocked) + QStringLiteral(" waiting on something");
        card.description = taskLines(blockedTasks, "blockedTasks");
        card.color = alarmRed;
        card.priority = WidgetPriority::high;
    } else if (stale >= 1) {
        card.title = QStringLiteral("Tasks Drifting");
        card.subtitle = QString::number(stale) + QStringLiteral(" in progress with no update in days");
        card.description = taskLines(staleTasks, "staleTasks");
    } else if (upcoming >= 1) {
        card.subtitle = QString::number(upcoming) + QStringLiteral(" upcoming");
        card.description = QString();
    } else {
        card.subtitle = QStringLiteral("Nothing on your plate right now");
        card.description = QString();
        card.priority = WidgetPriority::low;
    }
    return card;
}
