/*
 * Runs a workspace switch as a detached attempt that ends either on the new home or in fail(),
 * which restores the old workspace and shows an error. start() takes the snapshot, startAttempt()
 * hands it to runAttempt(), and runAttempt() puts runSteps() under the time limit. The attempt's
 * coroutines are static and hold QPointers, because the page and the services can go away at each
 * wait. m_errorText is the state between attempts: it is set by fail() and required by retry().
 */
#include "features/auth/team_switching_controller.h"

#include "routing/app_router.h"
#include "routing/role_based_navigation.h"
#include "services/auth_service.h"
#include "services/team_context_access.h"
#include "features/dashboard/data/dashboard_root.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "features/dashboard/data/dashboard_config_view_model.h"
#include "view_models/team_context_view_model.h"
#include "features/dashboard/data/team_switch_flow.h"

#include <QDebug>

#include <stdexcept>

TeamSwitchingController::TeamSwitchingController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

TeamSwitchingController::~TeamSwitchingController() = default;

void TeamSwitchingController::setRouteArguments(const QVariantMap& arguments)
{
    m_routeArguments = arguments;
    const QString target = arguments.value(QStringLiteral("target")).toString();
    m_target = target.isEmpty() ? QStringLiteral("account") : target;
    // An absent or unconvertible value leaves m_membership empty, which runSteps takes as a switch
    // to the user's own workspace.
    const QVariant membership = arguments.value(QStringLiteral("membership"));
    if (membership.canConvert<SessionTeamMembership>())
        m_membership = membership.value<SessionTeamMembership>();
    else
        m_membership.reset();
    Q_EMIT routeArgumentsChanged();
}

QString TeamSwitchingController::progressText() const { return QStringLiteral("Switching to %1...").arg(m_target); }

QString TeamSwitchingController::stayLabel() const
{
    if (m_snapshot && m_snapshot->team) return QStringLiteral("Stay on ") + m_snapshot->team->leaderName;
    return QStringLiteral("Stay on your account");
}

TeamContextViewModel* TeamSwitchingController::teamContext() const { return teamContextOf(m_services.get()); }

TeamContextViewModel* TeamSwitchingController::teamContextOf(const AppServices* services)
{
    // dynamic_cast gives null for a null pointer as well as for another type, so callers need only
    // one check.
    return services ? dynamic_cast<TeamContextViewModel*>(services->teamContext()) : nullptr;
}

void TeamSwitchingController::start()
{
    // Taken once, so an attempt repeated by retry() still restores the workspace from before the
    // first one, not a half-switched one.
    if (m_snapshot) return;
    Snapshot snapshot;
    if (TeamContextViewModel* team = teamContext()) {
        snapshot.leaderId = team->currentLeaderId();
        snapshot.team = team->currentTeam();
    }
    m_snapshot = snapshot;
    Q_EMIT stateChanged();
    startAttempt();
}

void TeamSwitchingController::retry()
{
    // Works only while a failure shows; resetting the text makes a second press do nothing until
    // this attempt has failed too.
    if (!m_snapshot || !m_errorText) return;
    m_errorText.reset();
    Q_EMIT stateChanged();
    startAttempt();
}

void TeamSwitchingController::stay()
{
    if (Router* router = m_services->held<Router>()) router->go(RoleBasedNavigation::getHomeRouteSync(*m_services));
}

void TeamSwitchingController::startAttempt()
{
    // The attempt gets copies of snapshot and membership, so new route arguments do not alter a
    // switch already running.
    detach(runAttempt(QPointer<TeamSwitchingController>(this), m_services.get(), *m_snapshot, m_membership),
           QStringLiteral("[TeamSwitchingPage] switch"));
}

QCoro::Task<void> TeamSwitchingController::runAttempt(QPointer<TeamSwitchingController> self,
                                                      QPointer<AppServices> services, Snapshot snapshot,
                                                      std::optional<SessionTeamMembership> membership)
{
    if (!services) co_return;
    // A failure is noted here and handled after the try, because co_await is not allowed inside a
    // catch handler.
    std::optional<QString> failure;
    bool timedOut = false;
    try {
        QCoro::Task<void> steps = runSteps(self, services, membership);
        timedOut = !co_await withTimeLimit(std::move(steps), services->clock(),
                                           std::chrono::milliseconds(kTimeLimitMs));
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    // Goes to the log only; the page shows kTimeLimitText. The number is spelled out, so it has to
    // follow kTimeLimitMs when that changes.
    if (timedOut) failure = QStringLiteral("Timed out after 15 seconds");
    if (failure) co_await fail(self, services, snapshot, *failure, timedOut);
}

QCoro::Task<void> TeamSwitchingController::runSteps(QPointer<TeamSwitchingController> self,
                                                    QPointer<AppServices> services,
                                                    std::optional<SessionTeamMembership> membership)
{
    TeamContextViewModel* team = self ? self->teamContext() : nullptr;
    if (!team) throw std::runtime_error("No team context");
    if (membership) {
        const QString leaderId = membership->leaderId;
        co_await team->setCurrentTeam(leaderId, *membership);
    } else {
        co_await team->clearAndNavigateToPersonal();
    }
    if (!services) throw std::runtime_error("No services");
    AuthService& auth = services->auth();
    // Comes after the team change, so the fetch below runs for the new workspace. An empty answer
    // counts as a failure and leads to the restore.
    auth.dropSessionContext();
    const std::optional<SessionContext> fresh = co_await auth.fetchSessionContextWithRetry();
    if (!fresh) throw std::runtime_error("Session fetch returned null for new team context");
    if (!services) co_return;
    co_await TeamSwitchFlow::flushTeamCaches(DashboardRoot::menuCounts(*services), services->preferences(), DashboardRoot::orchestrator(*services),
                                             auth.sessionCache());

    // Past the time limit the steps still finish what needs the page (the dashboard reset,
    // the teams and the way home), now over the restored workspace. Nothing here waits, so
    // the limit cannot pass in between.
    if (!self || !services) co_return;
    DashboardConfigViewModel::of(*services).reset();
    if (!self) co_return;
    // An absent or empty list leaves the known teams as they are.
    if (fresh->teamMemberships && !fresh->teamMemberships->isEmpty()) {
        if (TeamContextViewModel* team = self->teamContext()) team->setAvailableTeams(*fresh->teamMemberships);
    }
    if (!self) co_return;
    if (Router* router = services ? services->held<Router>() : nullptr)
        router->go(RoleBasedNavigation::homeForSession(*services, *fresh));
}

QCoro::Task<void> TeamSwitchingController::fail(QPointer<TeamSwitchingController> self, QPointer<AppServices> services,
                                                Snapshot snapshot, QString error, bool timedOut)
{
    qDebug().noquote() << "[TeamSwitchingPage] Switch failed: " + error;
    // With the page gone the team context comes from the services, so the earlier workspace is
    // restored even then.
    TeamContextViewModel* team = self ? self->teamContext() : teamContextOf(services);
    try {
        if (team) {
            // Both parts are needed to return to a team; with either missing the user's own
            // workspace is chosen.
            if (snapshot.team && snapshot.leaderId) {
                const QString leaderId = *snapshot.leaderId;
                co_await team->setCurrentTeam(leaderId, *snapshot.team);
            } else {
                co_await team->clearAndNavigateToPersonal();
            }
        }
    } catch (const std::exception& e) {
        // The page still offers a retry and the way home.
        qDebug().noquote() << "[TeamSwitchingPage] Restoring the workspace failed:" << e.what();
    }
    if (!self) co_return;
    // Set only after the restore has ended, and retry() needs it, so a new attempt cannot start in
    // the middle of the restore.
    self->m_errorText = QString::fromLatin1(timedOut ? kTimeLimitText : kFailureText);
    Q_EMIT self->stateChanged();
}
