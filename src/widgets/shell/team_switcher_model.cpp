#include "widgets/shell/team_switcher_model.h"

#include "routing/app_router.h"
#include "routing/permission_utils.h"
#include "services/auth_service.h"
#include "services/team_context_access.h"
#include "view_models/team_context_view_model.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QUrl>

namespace {
bool g_switchRunning = false;
quint64 g_switchGeneration = 0;

QCoro::Task<void> releaseSwitchLater(quint64 generation)
{
    co_await Clock::instance().delay(std::chrono::milliseconds(500));
    if (generation == g_switchGeneration) g_switchRunning = false;
}

bool runSwitch(const QString& target, const QVariant& extra)
{
    if (g_switchRunning) return false;
    g_switchRunning = true;
    const quint64 generation = ++g_switchGeneration;
    Router* router = AppRouter::current();
    if (router) {
        try {
            router->go(QStringLiteral("/switching?target=") + QString::fromUtf8(QUrl::toPercentEncoding(target)), extra);
        } catch (...) {
            // The guard is released below either way.
        }
    }
    detach(releaseSwitchLater(generation), QStringLiteral("TeamSwitch.release"));
    return router != nullptr;
}
} // namespace

bool TeamSwitch::toTeam(const SessionTeamMembership& membership)
{
    return runSwitch(membership.leaderName, QVariant::fromValue(membership));
}

bool TeamSwitch::toPersonal() { return runSwitch(QStringLiteral("your account"), {}); }

bool TeamSwitch::running() { return g_switchRunning; }

void TeamSwitch::resetForTests()
{
    g_switchRunning = false;
    ++g_switchGeneration;
}

TeamSwitcherModel::TeamSwitcherModel(QObject* parent)
    : QAbstractListModel(parent)
{
    const auto& session = AuthService::instance().sessionContext();
    if (session && session->teamMemberships) m_all = *session->teamMemberships;
    m_shown = m_all;
    if (auto* team = dynamic_cast<TeamContextViewModel*>(TeamContextAccess::current())) {
        connect(team, &TeamContextViewModel::changed, this, &TeamSwitcherModel::followTeamContext);
        followTeamContext();
    }
}

void TeamSwitcherModel::followTeamContext()
{
    auto* team = dynamic_cast<TeamContextViewModel*>(TeamContextAccess::current());
    if (!team) return;
    m_activeName = team->currentLeaderName();
    const bool changed = team->currentLeaderId() != m_activeLeaderId;
    setActiveLeaderId(team->currentLeaderId());
    if (!changed) Q_EMIT activeChanged();
}

QString TeamSwitcherModel::workingFor() const
{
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
    if (before != m_shown.size()) Q_EMIT countChanged();
}

int TeamSwitcherModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_shown.size()); }

QVariant TeamSwitcherModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size()) return {};
    const SessionTeamMembership& m = m_shown.at(index.row());
    switch (role) {
    case LeaderNameRole: return m.leaderName;
    case LeaderEmailRole: return m.leaderEmail;
    case InitialRole: return m.leaderName.isEmpty() ? QStringLiteral("T") : m.leaderName.left(1).toUpper();
    case RoleNameRole: return PermissionUtils::getRoleDisplayName(m.role);
    case PermissionsRole:
        return QString::number(PermissionUtils::countEnabledPermissions(m.permissions)) + QStringLiteral(" perms");
    case ActiveRole: return m_activeLeaderId && *m_activeLeaderId == m.leaderId;
    }
    return {};
}

QHash<int, QByteArray> TeamSwitcherModel::roleNames() const
{
    return {{LeaderNameRole, "leaderName"}, {LeaderEmailRole, "leaderEmail"}, {InitialRole, "initial"},
            {RoleNameRole, "roleName"},     {PermissionsRole, "permissions"}, {ActiveRole, "active"}};
}

bool TeamSwitcherModel::select(int row)
{
    if (row < 0 || row >= m_shown.size()) return false;
    const SessionTeamMembership& m = m_shown.at(row);
    if (m_activeLeaderId && *m_activeLeaderId == m.leaderId) return false;
    TeamSwitch::toTeam(m);
    return true;
}

bool TeamSwitcherModel::selectPersonal()
{
    if (personalActive()) return false;
    TeamSwitch::toPersonal();
    return true;
}
