/*
 * Loads the team's members page by page into a list model and derives the view state and role
 * counts from the rows loaded so far. runLoad() starts over at page 1 and replaces the rows, while
 * runLoadMore() appends the page after m_page. Both share m_generation: a load raises it, and an
 * answer that comes back under an older number leaves the list alone. Views follow through
 * changed() and the model's own row signals.
 */
#include "features/office/team_page_controller.h"

#include "routing/router.h"
#include "services/team_service.h"
#include "utils/async.h"
#include "utils/path_segment.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcTeamPage, "morvane.office.team")

// The service reports its own failures as a page of total pages 0.
bool teamPageFailed(const PaginatedResponse<TeamMember>& page) { return page.pagination.totalPages == 0; }
} // namespace

QVariant TeamMemberListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const TeamMember& m = m_rows.at(index.row());
    switch (role) {
    case UserIdRole: return m.userId;
    case NameRole: return m.name;
    case EmailRole: return m.email;
    // A member without an avatar gives an empty text, so the role always holds a string.
    case AvatarRole: return m.avatar.value_or(QString());
    case InitialRole: return team_look::initial(m.name);
    case RoleWordRole: return m.role;
    case RoleToneRole: return int(team_look::roleTone(m.role));
    case StatusTagRole: return team_look::statusTag(m.status);
    case StatusToneRole: return int(team_look::statusTone(m.status));
    case PrimaryRole: return m.isPrimary;
    default: return {};
    }
}

QHash<int, QByteArray> TeamMemberListModel::roleNames() const
{
    return {{UserIdRole, "userId"},     {NameRole, "name"},           {EmailRole, "email"},
            {AvatarRole, "avatar"},     {InitialRole, "initial"},     {RoleWordRole, "roleWord"},
            {RoleToneRole, "roleTone"}, {StatusTagRole, "statusTag"}, {StatusToneRole, "statusTone"},
            {PrimaryRole, "isPrimary"}};
}

void TeamMemberListModel::replace(const QList<TeamMember>& rows)
{
    // An empty list has no valid range to remove (0 to -1), so the removal is skipped. The
    // argument must not be this model's own rows(), which is cleared before it would be appended.
    if (!m_rows.isEmpty()) {
        beginRemoveRows({}, 0, int(m_rows.size()) - 1);
        m_rows.clear();
        endRemoveRows();
    }
    append(rows);
}

void TeamMemberListModel::append(const QList<TeamMember>& rows)
{
    if (rows.isEmpty()) return;
    // The range is inclusive: 5 rows added to 20 are announced as 20 to 24. Without the check
    // above, no rows would give a last index below the first.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size()) - 1);
    m_rows << rows;
    endInsertRows();
}

TeamPageController::TeamPageController(DioClient& http, Router* router, std::function<QDateTime()> now, Fetch fetch, QObject* parent)
    : QObject(parent)
    , m_router(router)
    , m_fetch(fetch ? std::move(fetch)
                    : Fetch([&http, now = std::move(now)](PaginationParams p) { return TeamService::getTeamMembers(http, p, now); }))
    , m_model(new TeamMemberListModel(this))
{
    // Runs up to its first wait inside the constructor, so the model and m_fetch must be set by
    // now.
    load();
}

PageView::State TeamPageController::view() const
{
    if (m_loading) return PageView::State::Loading;
    if (!m_error.isEmpty()) return PageView::State::Error;
    // Empty is reached only after a load that succeeded; a failed one leaves m_error set and is
    // caught above.
    return m_model->rows().isEmpty() ? PageView::State::Empty : PageView::State::Ready;
}

int TeamPageController::roleCount(const char* role) const
{
    int n = 0;
    // Adds 1 for each exact, case-sensitive match. Members on pages not yet loaded are not
    // counted.
    for (const TeamMember& m : m_model->rows()) n += m.role == QLatin1String(role);
    return n;
}

void TeamPageController::load() { detach(runLoad(), QStringLiteral("[TeamPage] load")); }

void TeamPageController::refresh()
{
    // Set before load(), which emits changed() at once; refreshing() needs both flags to read true
    // by then.
    m_refreshing = true;
    load();
}

QCoro::Task<void> TeamPageController::runLoad()
{
    const quint64 mine = ++m_generation;
    m_loading = true;
    // A further page still on its way returns early under the new generation without clearing this
    // flag, so it is cleared here; otherwise loadMore() would stay blocked.
    m_loadingMore = false;
    m_error.clear();
    m_page = 1;
    m_hasMore = true;
    Q_EMIT changed();
    qCDebug(lcTeamPage).noquote() << QStringLiteral("[TeamPage] Loading team members...");
    const QPointer<TeamPageController> self(this);
    const Fetch fetch = m_fetch;
    const PaginatedResponse<TeamMember> page = co_await fetch(PaginationParams{1, kPageSize});
    // A newer load has taken over: it owns the flags and sends the signals.
    if (!self || mine != m_generation) co_return;
    m_loading = false;
    m_refreshing = false;
    // Zero total pages means failure, so a team without members shows as Empty only if its page
    // reports a nonzero total.
    if (teamPageFailed(page)) {
        qCDebug(lcTeamPage).noquote() << QStringLiteral("[TeamPage] Error loading team members: the team service could not load them");
        m_error = QStringLiteral("Failed to load team members");
        m_hasMore = false;
        // Drops the old rows too, so the counts read 0 beside the error.
        m_model->replace({});
    } else {
        m_model->replace(page.items);
        m_hasMore = page.pagination.hasNext;
        qCDebug(lcTeamPage).noquote() << QStringLiteral("[TeamPage] Loaded %1 team members").arg(page.items.size());
    }
    Q_EMIT changed();
    Q_EMIT settled();
}

void TeamPageController::loadMore()
{
    if (m_loadingMore || !m_hasMore || m_loading) return;
    detach(runLoadMore(), QStringLiteral("[TeamPage] load more"));
}

void TeamPageController::scrolled(double distanceToEnd)
{
    // The limit is inclusive: 200 asks and 201 does not. Repeated scroll reports are harmless, as
    // loadMore() ignores them while a page is on its way.
    if (distanceToEnd <= kLoadMoreDistance) loadMore();
}

QCoro::Task<void> TeamPageController::runLoadMore()
{
    // Read, not raised: a further page belongs to the current list and must not make a load's
    // answer stale.
    const quint64 mine = m_generation;
    // m_page moves on only after success, so a failed page 2 leaves it at 1 and the next request
    // is for page 2 again.
    const int next = m_page + 1;
    m_loadingMore = true;
    Q_EMIT changed();
    const QPointer<TeamPageController> self(this);
    const Fetch fetch = m_fetch;
    const PaginatedResponse<TeamMember> page = co_await fetch(PaginationParams{next, kPageSize});
    if (!self) co_return;
    // A refresh began while this page was on its way: the reloaded list stands.
    if (mine != m_generation) {
        // m_loadingMore is left alone here, since it may already belong to a further page of the
        // reloaded list.
        Q_EMIT settled();
        co_return;
    }
    m_loadingMore = false;
    if (!teamPageFailed(page)) {
        m_page = next;
        m_model->append(page.items);
        m_hasMore = page.pagination.hasNext;
    }
    Q_EMIT changed();
    Q_EMIT settled();
}

void TeamPageController::openMember(int row)
{
    // The row comes from the view and may no longer exist after a reload, so it is checked against
    // the present rows.
    if (row < 0 || row >= m_model->rows().size() || !m_router) return;
    m_router->push(QStringLiteral("/team/member/") + pathSegment(m_model->rows().at(row).userId));
}
