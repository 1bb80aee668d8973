/*
 * Reduces a list of home widgets to those the given source allows, keeping their order. Each
 * widget's id is cut to its first word, the word is looked up in a fixed table, and the key found
 * there is put to the source. A word without an entry needs no permission, so its widget stays.
 */
#include "features/dashboard/data/widget_permission_filter.h"

#include <QHash>

QList<HomeWidget> WidgetPermissionFilter::filter(const QList<HomeWidget>& widgets, const WidgetPermissionSource* source)
{
    // The null test has to stand first, since the other two calls go through the pointer.
    if (!source || (source->hasOwnWorkspace() && !source->hasActiveTeam())) return widgets;
    QList<HomeWidget> out;
    for (const HomeWidget& widget : widgets) {
        const std::optional<QString> permission = getRequiredPermission(widget.id);
        if (!permission || source->hasPermission(*permission)) out.append(widget);
    }
    return out;
}

std::optional<QString> WidgetPermissionFilter::getRequiredPermission(const QString& widgetId)
{
    // Built once, on the first call. The words on the left must be lower case, because the
    // looked-up word is lowered first.
    static const QHash<QString, QString> permissions{
        {QStringLiteral("tasks"), QStringLiteral("task_view")},
        {QStringLiteral("task"), QStringLiteral("task_view")},
        {QStringLiteral("calendar"), QStringLiteral("calendar_view")},
        {QStringLiteral("events"), QStringLiteral("calendar_view")},
        {QStringLiteral("content"), QStringLiteral("content_management")},
        {QStringLiteral("notes"), QStringLiteral("notes_management")},
        {QStringLiteral("note"), QStringLiteral("notes_management")},
        {QStringLiteral("analytics"), QStringLiteral("analytics_access")},
        {QStringLiteral("stats"), QStringLiteral("analytics_access")},
        {QStringLiteral("team"), QStringLiteral("team_view")},
        {QStringLiteral("associates"), QStringLiteral("team_view")},
        {QStringLiteral("social"), QStringLiteral("social_media_view")},
        {QStringLiteral("broadcast"), QStringLiteral("social_media_view")},
        {QStringLiteral("files"), QStringLiteral("files_management")},
        {QStringLiteral("documents"), QStringLiteral("files_management")},
    };
    // "Tasks_today" is cut at 5 and becomes "tasks", which needs "task_view"; "notes" has no
    // underscore, so the whole id is the word.
    const qsizetype cut = widgetId.indexOf(QLatin1Char('_'));
    const QString first = (cut < 0 ? widgetId : widgetId.left(cut)).toLower();
    const auto it = permissions.constFind(first);
    if (it == permissions.cend()) return std::nullopt;
    return it.value();
}
