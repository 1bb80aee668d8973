#pragma once

// "/team": the members of the current team, 20 a page, in the server's order, with a row of
// counts by role from the loaded members. A further page is asked for when the list is within
// 200 px of its end, never while the first load or another further page runs; a further page
// that failed is asked again on the next scroll. A refresh starts again from page 1 under a new
// generation, so a further page answered after it began is dropped. A failed first load (the
// service's failure page, total pages 0) shows the error view, never an empty team.

#include "features/office/team_look.h"
#include "models/pagination/pagination_models.h"
#include "models/team_member.h"
#include "view_models/page_view.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class DioClient;

class Router;

// The loaded members as the cards show them.
class TeamMemberListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
public:
    enum Role {
        UserIdRole = Qt::UserRole + 1, NameRole, EmailRole, AvatarRole, InitialRole, RoleWordRole, RoleToneRole,
        StatusTagRole, StatusToneRole, PrimaryRole,
    };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The first page: rows removed and inserted, never a reset.
    void replace(const QList<TeamMember>& rows);
    void append(const QList<TeamMember>& rows);
    const QList<TeamMember>& rows() const { return m_rows; }

private:
    QList<TeamMember> m_rows;
};

class TeamPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(TeamMemberListModel* members READ members CONSTANT)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY changed)
    Q_PROPERTY(int adminCount READ adminCount NOTIFY changed)
    Q_PROPERTY(int memberCount READ memberCount NOTIFY changed)
    Q_PROPERTY(int viewerCount READ viewerCount NOTIFY changed)
    Q_PROPERTY(bool showsViewers READ showsViewers NOTIFY changed)
public:
    static constexpr int kPageSize = 20;
    static constexpr double kLoadMoreDistance = 200;
    using Fetch = std::function<QCoro::Task<PaginatedResponse<TeamMember>>(PaginationParams)>;

    // fetch: the team service's member pages through http (the root's client) by default (their
    // missing times read as now()); router: where a tapped card opens.
    TeamPageController(DioClient& http, Router* router, std::function<QDateTime()> now, Fetch fetch = {}, QObject* parent = nullptr);

    PageView::State view() const;
    TeamMemberListModel* members() const { return m_model; }
    bool loading() const { return m_loading; }
    bool loadingMore() const { return m_loadingMore; }
    bool refreshing() const { return m_loading && m_refreshing; }
    bool hasMore() const { return m_hasMore; }
    int currentPage() const { return m_page; }
    QString errorText() const { return m_error; }
    int totalCount() const { return int(m_model->rows().size()); }
    int adminCount() const { return roleCount("ADMIN"); }
    int memberCount() const { return roleCount("MEMBER"); }
    int viewerCount() const { return roleCount("VIEWER"); }
    bool showsViewers() const { return viewerCount() > 0; }

    // (Re)loads from page 1: the first load, "Try Again" and pull to refresh.
    Q_INVOKABLE void load();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void loadMore();
    // The list's distance to its end after a scroll; within 200 px a further page is asked for.
    Q_INVOKABLE void scrolled(double distanceToEnd);
    // Pushes "/team/member/<encoded user id>" over the page.
    Q_INVOKABLE void openMember(int row);

Q_SIGNALS:
    void changed();
    // Every answer that was taken or dropped, for whoever waits on the page.
    void settled();

private:
    QCoro::Task<void> runLoad();
    QCoro::Task<void> runLoadMore();
    int roleCount(const char* role) const;

    QPointer<Router> m_router;
    Fetch m_fetch;
    TeamMemberListModel* m_model;
    bool m_loading = true;
    bool m_refreshing = false;
    bool m_loadingMore = false;
    bool m_hasMore = true;
    int m_page = 1;
    QString m_error;
    quint64 m_generation = 0;
};
