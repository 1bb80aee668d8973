#include "view_models/team_context_view_model.h"

#include "services/auth_service.h"
#include "services/service_locator.h"
#include "storage/preference_store.h"

#include <QDebug>

#include <algorithm>

namespace {
const QString kLastLeaderId = QStringLiteral("lastLeaderId");
}

QCoro::Task<void> TeamContextViewModel::setCurrentTeam(QString leaderId, SessionTeamMembership membership)
{
    m_currentLeaderId = leaderId;
    m_currentTeam = std::move(membership);
    PreferenceStore::instance().setString(kLastLeaderId, leaderId);
    qDebug().noquote() << "[TeamContext] Set current team: " + leaderId + " (" + m_currentTeam->leaderName + ")";
    Q_EMIT changed();
    co_return;
}

QCoro::Task<void> TeamContextViewModel::clearAndNavigateToPersonal()
{
    m_currentLeaderId.reset();
    m_currentTeam.reset();
    PreferenceStore::instance().remove(kLastLeaderId);
    qDebug().noquote() << "[TeamContext] Switched to personal account";
    Q_EMIT changed();
    co_return;
}

void TeamContextViewModel::setAvailableTeams(QList<SessionTeamMembership> teams)
{
    m_teamMemberships = std::move(teams);
    qDebug().noquote() << "[TeamContext] Available teams set: " + QString::number(m_teamMemberships->size());
    Q_EMIT changed();
}

QCoro::Task<void> TeamContextViewModel::restoreFromStorage(SessionContext session)
{
    if (m_currentTeam || m_restoring) co_return;
    m_restoring = true;
    if (session.teamMemberships) m_teamMemberships = *session.teamMemberships;
    const std::optional<QString> saved = PreferenceStore::instance().getString(kLastLeaderId);
    if (saved && !saved->isEmpty()) {
        const QList<SessionTeamMembership> teams = session.teamMemberships.value_or(QList<SessionTeamMembership>());
        const auto found = std::find_if(teams.begin(), teams.end(), [&](const SessionTeamMembership& m) { return m.leaderId == *saved; });
        if (found != teams.end()) {
            m_currentLeaderId = *saved;
            m_currentTeam = *found;
            qDebug().noquote() << "[TeamContext] Restored team: " + *saved;
        } else {
            PreferenceStore::instance().remove(kLastLeaderId);
        }
    }
    m_restoring = false;
    Q_EMIT changed();
}

std::optional<QString> TeamContextViewModel::lastLeaderId() const
{
    return PreferenceStore::instance().getString(kLastLeaderId);
}

bool TeamContextViewModel::hasPermission(const QString& key) const
{
    return m_currentTeam && m_currentTeam->permissions.hasPermission(key);
}

QStringList TeamContextViewModel::grantedPermissions() const
{
    return m_currentTeam ? m_currentTeam->permissions.grantedKeys() : QStringList();
}

bool TeamContextViewModel::isActiveWorkspaceDemo() const
{
    if (m_currentTeam) return m_currentTeam->leaderIsDemoAccount;
    const std::optional<SessionContext>& session = ServiceLocator::instance().authService().sessionContext();
    return session && session->isDemoAccount;
}
