#include "view_models/team_context_view_model.h"

#include "services/auth_service.h"
#include "storage/preference_store.h"

#include <QDebug>

#include <algorithm>

namespace {
const QString kLastLeaderId = QStringLiteral("lastLeaderId");
}

TeamContextViewModel::TeamContextViewModel(PreferenceStore& preferences, const AuthService& auth, QObject* parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_auth(auth)
{
}

QCoro::Task<void> TeamContextViewModel::setCurrentTeam(QString leaderId, SessionTeamMembership membership)
{
    m_currentLeaderId = leaderId;
    m_currentTeam = std::move(membership);
    m_preferences.setString(kLastLeaderId, leaderId);
    qDebug().noquote() << "[TeamContext] Set current team: " + leaderId + " (" + m_currentTeam->leaderName + ")";
    Q_EMIT changed();
    co_return;
}

QCoro::Task<void> TeamContextViewModel::clearAndNavigateToPersonal()
{
    m_currentLeaderId.reset();
    m_currentTeam.reset();
    m_preferences.remove(kLastLeaderId);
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

QCoro::Task<void> TeamContextViewModel::restoreFromStorage()
{
    return restoreFromStorage(m_auth.sessionContext());
}

QCoro::Task<void> TeamContextViewModel::restoreFromStorage(std::optional<SessionContext> session)
{
    if (m_currentLeaderId || m_restoring) co_return;
    m_restoring = true;
    try {
        const std::optional<QString> saved = m_preferences.getString(kLastLeaderId);
        const std::optional<QList<SessionTeamMembership>> teams =
            session ? session->teamMemberships : std::optional<QList<SessionTeamMembership>>();
        if (teams && !teams->isEmpty()) m_teamMemberships = *teams;
        // A saved leader with no membership list at all is left for a later restore to judge.
        if (saved && !saved->isEmpty() && teams) {
            const auto found = std::find_if(teams->begin(), teams->end(),
                                            [&](const SessionTeamMembership& m) { return m.leaderId == *saved; });
            if (found == teams->end()) {
                m_preferences.remove(kLastLeaderId);
                qDebug().noquote() << "[TeamContext] Cleared stale lastLeaderId: " + *saved;
            } else {
                m_currentLeaderId = *saved;
                m_currentTeam = *found;
                qDebug().noquote() << "[TeamContext] Restored from storage: " + *saved + " (" + found->leaderName + ")";
            }
        }
    } catch (...) {
        m_restoring = false;
        throw;
    }
    Q_EMIT changed();
    m_restoring = false;
}

std::optional<QString> TeamContextViewModel::lastLeaderId() const
{
    return m_preferences.getString(kLastLeaderId);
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
    const std::optional<SessionContext>& session = m_auth.sessionContext();
    return session && session->isDemoAccount;
}

std::optional<QString> TeamContextViewModel::activePersonaLayoutId() const
{
    if (m_currentTeam) return m_currentTeam->leaderPersonaLayoutId;
    const std::optional<SessionContext>& session = m_auth.sessionContext();
    if (!session) return std::nullopt;
    return session->personaLayoutId;
}
