/*
 * Fetches notifications for the chosen type groups, keeps the full answer in one list and shows a
 * filtered copy through the list model. Each shown row remembers its index in the full list, so a
 * read mark set by a tap reaches both. Server calls run as detached coroutines that hold the page
 * weakly and check it after waiting. A generation counter decides which fetch may change the
 * state.
 */
#include "features/home/notifications/notifications_page_controller.h"

#include "app/app_services.h"
#include "services/notification_service.h"
#include "storage/file_logger.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <QPointer>
#include <QSet>

QVariant NotificationListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const NotificationModel& n = m_rows.at(index.row());
    switch (role) {
    case IdRole: return n.id;
    case TitleRole: return n.title;
    case BodyRole: return n.body;
    case TimeRole: return n.timestamp;
    case ReadRole: return n.read;
    case TypeRole: {
        const QString type = n.type();
        // An untyped notification yields an invalid QVariant rather than an empty string.
        return type.isEmpty() ? QVariant() : QVariant(type);
    }
    }
    return {};
}

QHash<int, QByteArray> NotificationListModel::roleNames() const
{
    return {{IdRole, "notificationId"}, {TitleRole, "title"}, {BodyRole, "body"},
            {TimeRole, "time"},          {ReadRole, "isRead"}, {TypeRole, "notificationType"}};
}

// Both lists must have the same length and order, since at() and sourceRow() are read with the
// same row number.
void NotificationListModel::reset(QList<NotificationModel> rows, QList<int> sourceRows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_sourceRows = std::move(sourceRows);
    endResetModel();
}

// Announces the read role alone, so a replacement that differs in other fields would not redraw
// them. The row must already exist; nothing checks it here.
void NotificationListModel::replace(int row, const NotificationModel& notification)
{
    m_rows[row] = notification;
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, {ReadRole});
}

NotificationsPageController::NotificationsPageController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

// Loading wins over rows already held, so a refetch shows the loading state even when the model is
// not empty.
NotificationsPageController::ViewState NotificationsPageController::viewState() const
{
    if (m_loading) return Loading;
    return m_shown.rowCount() > 0 ? List : Empty;
}

QString NotificationsPageController::emptyTitle() const
{
    return filterActive() && !m_all.isEmpty() ? QStringLiteral("Nothing matches this filter") : QStringLiteral("No notifications");
}

QString NotificationsPageController::emptyHint() const
{
    return filterActive() && !m_all.isEmpty() ? QStringLiteral("Try a different type.") : QStringLiteral("You're all caught up!");
}

QVariantList NotificationsPageController::overflowItems() const
{
    QVariantList items;
    // Looks at the full list, not the shown rows: an unread notification hidden by the filter
    // still offers the entry.
    const bool anyUnread = std::any_of(m_all.begin(), m_all.end(), [](const NotificationModel& n) { return !n.read; });
    if (anyUnread) {
        items << QVariantMap{{QStringLiteral("value"), int(MarkAllRead)},
                             {QStringLiteral("label"), QStringLiteral("Mark all as read")},
                             {QStringLiteral("icon"), QStringLiteral("check")}};
    }
    items << QVariantMap{{QStringLiteral("value"), int(Help)},
                         {QStringLiteral("label"), QStringLiteral("What is this page?")},
                         {QStringLiteral("icon"), QStringLiteral("help")}};
    return items;
}

// No group gives "Filter", two give "2 types", and a single one gives its own label, or "All
// types" when its key is unknown.
QString NotificationsPageController::filterTooltip() const
{
    if (m_groups.isEmpty()) return QStringLiteral("Filter");
    if (m_groups.size() > 1) return QString::number(m_groups.size()) + QStringLiteral(" types");
    const NotificationGroup* group = notification_groups::find(m_groups.first());
    return group ? group->label : QStringLiteral("All types");
}

QVariantList NotificationsPageController::filterItems() const
{
    QVariantList items;
    for (const NotificationGroup& group : notification_groups::all()) {
        items << QVariantMap{{QStringLiteral("value"), group.key},
                             {QStringLiteral("label"), group.label},
                             {QStringLiteral("icon"), group.icon},
                             {QStringLiteral("enabled"), true},
                             {QStringLiteral("selected"), m_groups.contains(group.key)}};
    }
    return items;
}

void NotificationsPageController::fetch()
{
    if (!m_services) return;
    // Each call takes a new number, and a running fetch compares its own with the latest when it
    // resumes.
    const int generation = ++m_generation;
    m_loading = true;
    Q_EMIT stateChanged();
    // The lambda captures nothing and takes everything as parameters: those are copied into the
    // coroutine's frame, while captures would die with the lambda object when fetch() returns.
    auto run = [](QPointer<NotificationsPageController> self, AppServices* services, QStringList types,
                  int generation) -> QCoro::Task<void> {
        // Held as a shared pointer from before the wait, so a failure can be logged even after the
        // page is gone.
        const std::shared_ptr<FileLogger> log = services->fileLog();
        QList<NotificationModel> list;
        try {
            auto task = services->notifications().getNotifications(types, services->clock().now());
            list = co_await std::move(task);
        } catch (const std::exception& e) {
            log->log(QStringLiteral("[NOTIFICATIONS_PAGE] ❌ Failed to fetch notifications: ") + QString::fromUtf8(e.what()));
            if (!self) co_return;
            // A failed fetch keeps the previous list and only ends the loading state, and only if
            // no newer fetch has started.
            if (generation == self->m_generation) {
                self->m_loading = false;
                Q_EMIT self->stateChanged();
            }
            Q_EMIT self->fetchFinished();
            co_return;
        }
        // A closed page, or an answer for an older filter, changes nothing.
        if (!self) co_return;
        // If fetch 4 answers after fetch 5 has begun, its list is dropped and loading stays on
        // until 5 answers; fetchFinished is still emitted for both.
        if (generation == self->m_generation) {
            self->m_all = std::move(list);
            self->m_loading = false;
            self->refilter();
        }
        Q_EMIT self->fetchFinished();
    };
    detach(run(this, m_services.get(), notification_groups::typesOf(m_groups), generation),
           QStringLiteral("notifications fetch"));
}

// Rebuilds the shown rows from the full list. Its closing stateChanged also announces flags the
// callers changed just before, such as m_loading and m_markingAll, so they must be set first.
void NotificationsPageController::refilter()
{
    QList<NotificationModel> rows;
    QList<int> sourceRows;
    const QStringList types = notification_groups::typesOf(m_groups);
    const QSet<QString> wanted(types.begin(), types.end());
    for (int i = 0; i < m_all.size(); ++i) {
        const NotificationModel& n = m_all.at(i);
        if (!m_groups.isEmpty()) {
            // The type is upper-cased before the lookup in the wanted set. With a filter on, a
            // notification without a type is left out.
            const QString type = n.type().toUpper();
            if (type.isEmpty() || !wanted.contains(type)) continue;
        }
        rows << n;
        // If the middle one of three notifications is filtered out, this holds 0 and 2, so shown
        // row 1 leads back to index 2 of the full list.
        sourceRows << i;
    }
    m_shown.reset(std::move(rows), std::move(sourceRows));
    Q_EMIT stateChanged();
}

void NotificationsPageController::toggleTypeGroup(const QString& key)
{
    // removeOne() returns false when the key was absent, which is when it gets added. The groups
    // must change before the two calls below, as both derive their types from them.
    if (!m_groups.removeOne(key)) m_groups << key;
    Q_EMIT filterChanged();
    refilter();
    fetch();
}

void NotificationsPageController::tapNotification(int row)
{
    if (row < 0 || row >= m_shown.rowCount()) return;
    // A copy, because at() returns a reference into the row that replace() overwrites below.
    const NotificationModel notification = m_shown.at(row);
    if (notification.read || !m_services) {
        follow(notification);
        return;
    }
    const NotificationModel read = notification.readCopy();
    // The full list is marked too; otherwise the next refilter would bring the unread state back.
    m_all[m_shown.sourceRow(row)] = read;
    m_shown.replace(row, read);
    // The menu's "Mark all as read" entry depends on unread items, so it may have to go now.
    Q_EMIT stateChanged();
    auto run = [](QPointer<NotificationsPageController> self, AppServices* services,
                  NotificationModel notification) -> QCoro::Task<void> {
        auto task = services->notifications().markNotificationAsRead(notification.id);
        co_await std::move(task);
        // The payload is followed only after the server call has finished, and not at all if the
        // page closed meanwhile.
        if (self) self->follow(notification);
    };
    detach(run(this, m_services.get(), notification), QStringLiteral("notification read mark"));
}

void NotificationsPageController::follow(const NotificationModel& notification)
{
    if (!notification.hasPayload()) {
        if (m_services) m_services->fileLog()->log(QStringLiteral("[NOTIFICATIONS_PAGE] ❓ No data payload, cannot navigate"));
        return;
    }
    // A navigator that was set replaces the service's routing entirely, and its exceptions are not
    // caught here; the ones from the service are logged below.
    if (m_navigate) {
        m_navigate(*notification.data);
        return;
    }
    if (!m_services) return;
    try {
        m_services->notifications().navigateBasedOnNotification(*notification.data);
    } catch (const std::exception& e) {
        m_services->fileLog()->log(QStringLiteral("[NOTIFICATIONS_PAGE] ❌ Cannot navigate: ") + QString::fromUtf8(e.what()));
    }
}

void NotificationsPageController::markAllAsRead()
{
    // A second call while one is still running does nothing.
    if (m_markingAll || !m_services) return;
    m_markingAll = true;
    Q_EMIT stateChanged();
    auto run = [](QPointer<NotificationsPageController> self, AppServices* services) -> QCoro::Task<void> {
        auto task = services->notifications().markAllAsRead();
        co_await std::move(task);
        if (!self) co_return;
        // Unlike a tap, the local marks wait for the server call to finish. Refiltering then
        // copies them into the shown rows.
        for (NotificationModel& n : self->m_all) n.read = true;
        self->m_markingAll = false;
        self->refilter();
    };
    detach(run(this, m_services.get()), QStringLiteral("notifications read-all"));
}
