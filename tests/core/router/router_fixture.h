#pragma once

#include "routing/app_router.h"
#include "app/navigation_history.h"
#include "utils/responsive_utils.h"
#include "routing/role_based_navigation.h"
#include "services/team_context_access.h"

#include <QObject>
#include <QSet>

// The sign-in state as the router sees it, with its change signal.
class FakeSignIn : public QObject {
    Q_OBJECT
public:
    SignInFlags flags;
    // Both flags are stored before the signal, so a directly connected listener reads the new
    // state. Assigning flags alone changes it silently.
    void set(bool loggedIn, bool postAuth = false)
    {
        flags = {loggedIn, postAuth};
        Q_EMIT changed();
    }
    AppRouter::SignInSource source()
    {
        // The lambda captures this, so the source must not outlive the fake.
        return {[this] { return flags; }, this, SIGNAL(changed())};
    }
Q_SIGNALS:
    void changed();
};

// An active team membership with the given flags.
class FakeTeam : public TeamContextAccess {
public:
    bool active = true;
    bool demo = false;
    QSet<QString> granted;
    bool hasCurrentTeam() const override { return active; }
    QString currentLeaderName() const override { return QStringLiteral("Leader"); }
    bool hasPermission(const QString& key) const override { return granted.contains(key); }
    QStringList grantedPermissions() const override { return QStringList(granted.begin(), granted.end()); }
    bool isActiveWorkspaceDemo() const override { return demo; }

    std::optional<QString> lastLeader;
    std::optional<SessionTeamMembership> current;
    QList<SessionTeamMembership> available;
    std::optional<QString> lastLeaderId() const override { return lastLeader; }
    QCoro::Task<void> setCurrentTeam(QString, SessionTeamMembership membership) override
    {
        current = membership;
        active = true;
        co_return;
    }
    void setAvailableTeams(QList<SessionTeamMembership> teams) override { available = teams; }
};

inline SessionCapacities onboardedOperator()
{
    SessionCapacities s;
    s.hasOwnWorkspace = true;
    s.ownWorkspacePresent = true;
    s.ownWorkspaceOnboarded = true;
    return s;
}
