#pragma once

// The notifications page: the inbox fetched for the chosen type groups, narrowed to them,
// marked read one by one (at once, before the server hears of it) or all together, and a tap
// handing the payload to the notification routing. Nothing is kept when the page closes.

#include "models/notification_model.h"
#include "theme/view_services.h"

#include <QAbstractListModel>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>

// The notifications as shown, in the server's order.
class NotificationListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, BodyRole, TimeRole, ReadRole, TypeRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void reset(QList<NotificationModel> rows, QList<int> sourceRows);
    void replace(int row, const NotificationModel& notification);
    const NotificationModel& at(int row) const { return m_rows.at(row); }
    int sourceRow(int row) const { return m_sourceRows.at(row); }

private:
    QList<NotificationModel> m_rows;
    QList<int> m_sourceRows; // each row's place in the unfiltered list
};

class NotificationsPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY stateChanged)
    Q_PROPERTY(NotificationListModel* notifications READ notifications CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY stateChanged)
    Q_PROPERTY(QString emptyHint READ emptyHint NOTIFY stateChanged)
    Q_PROPERTY(bool markingAll READ markingAll NOTIFY stateChanged)
    Q_PROPERTY(QVariantList overflowItems READ overflowItems NOTIFY stateChanged)
    Q_PROPERTY(QStringList selectedGroups READ selectedGroups NOTIFY filterChanged)
    Q_PROPERTY(bool filterActive READ filterActive NOTIFY filterChanged)
    Q_PROPERTY(QString filterTooltip READ filterTooltip NOTIFY filterChanged)
    Q_PROPERTY(QVariantList filterItems READ filterItems NOTIFY filterChanged)
public:
    enum ViewState { Loading, List, Empty };
    Q_ENUM(ViewState)
    // The overflow menu's values.
    enum MenuAction { MarkAllRead, Help };
    Q_ENUM(MenuAction)

    // Made by the route over the root; the page fetches first once it is up (fetch()).
    explicit NotificationsPageController(AppServices& services, QObject* parent = nullptr);

    ViewState viewState() const;
    NotificationListModel* notifications() { return &m_shown; }
    QString emptyTitle() const;
    QString emptyHint() const;
    bool markingAll() const { return m_markingAll; }
    QVariantList overflowItems() const;
    QStringList selectedGroups() const { return m_groups; }
    bool filterActive() const { return !m_groups.isEmpty(); }
    QString filterTooltip() const;
    QVariantList filterItems() const;
    // The unfiltered list as last fetched (with the read marks set since).
    const QList<NotificationModel>& all() const { return m_all; }

    // Loads the list for the selected groups; a newer fetch wins over an older one.
    Q_INVOKABLE void fetch();
    // Adds the group when absent, removes it when present, then fetches.
    Q_INVOKABLE void toggleTypeGroup(const QString& key);
    // Marks the row read (when it is not) and follows its payload.
    Q_INVOKABLE void tapNotification(int row);
    Q_INVOKABLE void markAllAsRead();

    // How a payload is followed; the notification routing by default.
    void setPayloadNavigator(std::function<void(const Json&)> navigate) { m_navigate = std::move(navigate); }

Q_SIGNALS:
    void stateChanged();
    void filterChanged();
    // A fetch has answered, whether its list was taken or was for an older filter.
    void fetchFinished();

private:
    void refilter();
    void follow(const NotificationModel& notification);

    ViewServices m_services;
    QList<NotificationModel> m_all;
    NotificationListModel m_shown;
    QStringList m_groups;
    bool m_loading = true;
    bool m_markingAll = false;
    int m_generation = 0;
    std::function<void(const Json&)> m_navigate;
};
