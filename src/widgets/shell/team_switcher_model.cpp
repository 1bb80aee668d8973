/*
 * Lists the user's team memberships for a switcher and starts switches between teams and the
 * personal account. m_all holds the full list and m_shown the rows that pass the query; refilter
 * rebuilds the second from the first. Once attach has connected the signals, recount and
 * followTeamContext keep the list and the active leader current. Choosing a row does not change
 * the active leader here: runSwitch sends the router to the switching page, and the model follows
 * when the team context reports a change. A guard per root refuses a second switch while one is
 * under way.
 */
#include "widgets/shell/team_switcher_model.h"

#include "routing/router.h"
#include "routing/permission_utils.h"
#include "services/auth_service.h"
#include "services/team_context_access.h"
#include "view_models/team_context_view_model.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "app/app_services.h"

#include <QUrl>

namespace {
// The switch under way of one root.
struct SwitchGuard {
    bool running = false;
    // Number of the latest switch, by which a delayed release can tell whether the guard is still
    // its own.
    quint64 generation = 0;
};

// Both parameters are taken by value, because the coroutine goes on after its caller has returned
// and may outlive the services.
QCoro::Task<void> releaseSwitchLater(QPointer<AppServices> services, quint64 generation)
{
    co_await services->clock().delay(std::chrono::milliseconds(500), services.data());
    // The root may have been destroyed during the wait. The guard is looked up after this check,
    // not carried across the wait as a reference.
    if (!services) co_return;
    SwitchGuard& guard = services->made<SwitchGuard>();
    if (generation == guard.generation) guard.running = false;
}

// Returns false when a switch is already running or no router exists. True says that a router was
// there, not that the navigation succeeded.
bool runSwitch(AppServices& services, const QString& target, const QVariant& extra)
{
    SwitchGuard& guard = services.made<SwitchGuard>();
    if (guard.running) return false;
    guard.running = true;
    const quint64 generation = ++guard.generation;
    Router* router = services.held<Router>();
    if (router) {
        try {
            // Encoding keeps a name from breaking the query: "A & B" becomes "A%20%26%20B", so its
            // ampersand does not start another parameter.
            router->go(QStringLiteral("/switching?target=") + QString::fromUtf8(QUrl::toPercentEncoding(target)), extra);
        } catch (...) {
            // The guard is released below either way.
        }
    }
    // Scheduled even without a router or after an exception; otherwise running would stay true and
    // every later switch would be refused.
    detach(releaseSwitchLater(QPointer<AppServices>(&services), generation), QStringLiteral("TeamSwitch.release"));
    return router != nullptr;
}
} // namespace

bool TeamSwitch::toTeam(AppServices& services, const SessionTeamMembership& membership)
{
    return runSwitch(services, membership.leaderName, QVariant::fromValue(membership));
}

bool TeamSwitch::toPersonal(AppServices& services) { return runSwitch(services, QStringLiteral("your account"), {}); }

bool TeamSwitch::running(AppServices& services) { return services.made<SwitchGuard>().running; }

TeamSwitcherModel::TeamSwitcherModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

TeamSwitcherModel::TeamSwitcherModel(AppServices& services, QObject* parent)
    : QAbstractListModel(parent)
{
    attach(&services);
}

void TeamSwitcherModel::attach(AppServices* services)
{
    m_services = services;
    if (!services) return;
    recount();
    m_shown = m_all;
    connect(&services->auth(), &AuthService::sessionContextChanged, this, &TeamSwitcherModel::recount);
    // The cast gives null for a missing or different team context; the list then follows the
    // session alone.
    if (auto* team = dynamic_cast<TeamContextViewModel*>(services->teamContext())) {
        connect(team, &TeamContextViewModel::changed, this, &TeamSwitcherModel::followTeamContext);
        // The signal reports later changes only, so the present state is read once by hand.
        followTeamContext();
    }
}

void TeamSwitcherModel::recount()
{
    if (!m_services) return;
    QList<SessionTeamMembership> counted;
    const auto& session = m_services->auth().sessionContext();
    // A list in the session wins even when it is empty; the team context is asked only when the
    // session has none.
    if (session && session->teamMemberships) {
        counted = *session->teamMemberships;
    } else if (auto* team = dynamic_cast<TeamContextViewModel*>(m_services->teamContext()); team && team->teamMemberships()) {
        counted = *team->teamMemberships();
    }
    // An equal list ends here, which spares the views a model reset on each session signal.
    if (counted == m_all) return;
    m_all = std::move(counted);
    refilter();
    Q_EMIT activeChanged();
}

void TeamSwitcherModel::followTeamContext()
{
    auto* team = m_services ? dynamic_cast<TeamContextViewModel*>(m_services->teamContext()) : nullptr;
    if (!team) return;
    // The name goes in before the id, because setActiveLeaderId emits activeChanged and its
    // listeners may read texts built from the name.
    m_activeName = team->currentLeaderName();
    recount();
    // Compared before the setter overwrites the old id. The setter is silent for an unchanged id,
    // so the signal is then sent below, as the name may still be new.
    const bool changed = team->currentLeaderId() != m_activeLeaderId;
    setActiveLeaderId(team->currentLeaderId());
    if (!changed) Q_EMIT activeChanged();
}

QString TeamSwitcherModel::initialOf(const QString& leaderName)
{
    return leaderName.isEmpty() ? QStringLiteral("T") : leaderName.left(1).toUpper();
}

QString TeamSwitcherModel::permissionsLabel(const SessionTeamMembership& membership)
{
    return QString::number(PermissionUtils::countEnabledPermissions(membership.permissions)) + QStringLiteral(" permissions");
}

QString TeamSwitcherModel::activeInitial() const { return m_activeLeaderId ? initialOf(m_activeName) : QString(); }

QString TeamSwitcherModel::workingFor() const
{
    // No active leader means the personal account. A leader without a name is shown by id.
    if (!m_activeLeaderId) return QStringLiteral("yourself");
    return m_activeName.isEmpty() ? *m_activeLeaderId : m_activeName;
}

void TeamSwitcherModel::setMemberships(QList<SessionTeamMembership> memberships)
{
    m_all = std::move(memberships);
    refilter();
}

void TeamSwitcherModel::setActiveLeaderId(std::optional<QString> leaderId)
{
    if (leaderId == m_activeLeaderId) return;
    // The active flag of the rows is derived from this id, so the views have to read them again.
    beginResetModel();
    m_activeLeaderId = std::move(leaderId);
    endResetModel();
    Q_EMIT activeChanged();
}

void TeamSwitcherModel::setQuery(const QString& query)
{
    if (query == m_query) return;
    m_query = query;
    Q_EMIT queryChanged();
    refilter();
}

QString TeamSwitcherModel::personalSubtitle() const
{
    return personalActive() ? QStringLiteral("Currently active") : QStringLiteral("Switch to your personal account");
}

// The query has to be trimmed and in lower case already, as refilter passes it: "Ann" would not
// match "ann lee", since only the membership's side is lowered here.
bool TeamSwitcherModel::matches(const SessionTeamMembership& membership, const QString& query)
{
    if (query.isEmpty()) return true;
    return membership.leaderName.toLower().contains(query) || membership.leaderEmail.toLower().contains(query);
}

void TeamSwitcherModel::refilter()
{
    const QString q = m_query.trimmed().toLower();
    const int before = int(m_shown.size());
    beginResetModel();
    m_shown.clear();
    for (const SessionTeamMembership& m : m_all) {
        if (matches(m, q)) m_shown.append(m);
    }
    endResetModel();
    // Only the number of rows counts: going from three rows to three others sends no countChanged,
    // and the views learn of it through the reset.
    if (before != m_shown.size()) Q_EMIT countChanged();
}

// The list is flat, so a valid parent, meaning a row, has no children.
int TeamSwitcherModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_shown.size()); }

QVariant TeamSwitcherModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size()) return {};
    const SessionTeamMembership& m = m_shown.at(index.row());
    switch (role) {
    case LeaderNameRole: return m.leaderName;
    case LeaderEmailRole: return m.leaderEmail;
    case InitialRole: return initialOf(m.leaderName);
    case RoleNameRole: return PermissionUtils::getRoleDisplayName(m.role);
    case PermissionsRole:
        return QString::number(PermissionUtils::countEnabledPermissions(m.permissions)) + QStringLiteral(" perms");
    case ActiveRole: return m_activeLeaderId && *m_activeLeaderId == m.leaderId;
    case PermissionsLabelRole: return permissionsLabel(m);
    case PrimaryRole: return m.isPrimary;
    }
    return {};
}

QHash<int, QByteArray> TeamSwitcherModel::roleNames() const
{
    return {{LeaderNameRole, "leaderName"}, {LeaderEmailRole, "leaderEmail"}, {InitialRole, "initial"},
            {RoleNameRole, "roleName"},     {PermissionsRole, "permissions"}, {ActiveRole, "active"},
            {PermissionsLabelRole, "permissionsLabel"}, {PrimaryRole, "primary"}};
}

// The row counts within the filtered list. False means out of range or already active; true means
// a valid choice, as the result of toTeam is not passed on.
bool TeamSwitcherModel::select(int row)
{
    if (row < 0 || row >= m_shown.size()) return false;
    const SessionTeamMembership& m = m_shown.at(row);
    if (m_activeLeaderId && *m_activeLeaderId == m.leaderId) return false;
    if (m_services) TeamSwitch::toTeam(*m_services, m);
    return true;
}

// Unlike selectPersonal, this asks for the switch even when the personal account is already
// active.
void TeamSwitcherModel::switchToPersonal()
{
    if (m_services) TeamSwitch::toPersonal(*m_services);
}

bool TeamSwitcherModel::selectPersonal()
{
    if (personalActive()) return false;
    if (m_services) TeamSwitch::toPersonal(*m_services);
    return true;
}
