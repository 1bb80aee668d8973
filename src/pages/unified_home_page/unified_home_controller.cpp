/*
 * Loads the session context, restores the saved team where one is needed, then builds the bridge
 * and announces Ready, or Error when there is no session or something throws. Loading starts once,
 * from the constructor given services or from componentComplete(), and again with each retry().
 * Every load takes a new generation number, and one that finds itself overtaken after a wait
 * leaves the state alone.
 */
#include "pages/unified_home_page/unified_home_controller.h"

#include "services/auth_service.h"
#include "utils/async.h"
#include "view_models/team_context_view_model.h"

#include <QPointer>

UnifiedHomeController::UnifiedHomeController(QObject* parent)
    : QObject(parent)
{
}

UnifiedHomeController::UnifiedHomeController(AppServices& services, SessionFetch fetch, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_fetch(std::move(fetch))
{
    // Marks the load as started, so a later componentComplete() does not run a second one.
    m_started = true;
    detach(loadContext(), QStringLiteral("[UnifiedHome] context"));
}

void UnifiedHomeController::classBegin() { m_services.take(this); }

void UnifiedHomeController::componentComplete()
{
    if (m_started || !m_services) return;
    m_started = true;
    detach(loadContext(), QStringLiteral("[UnifiedHome] context"));
}

QString UnifiedHomeController::errorText() const
{
    if (m_state != State::Error) return {};
    // m_error is set only by an exception; a load that ends without a session has no text of its
    // own and shows this one.
    return m_error.value_or(QStringLiteral("Please try again"));
}

bool UnifiedHomeController::hasTeams() const
{
    return m_session && m_session->teamMemberships && !m_session->teamMemberships->isEmpty();
}

void UnifiedHomeController::retry()
{
    m_state = State::Loading;
    m_error.reset();
    Q_EMIT stateChanged();
    detach(loadContext(), QStringLiteral("[UnifiedHome] context"));
}

QCoro::Task<void> UnifiedHomeController::loadContext()
{
    if (!m_services) co_return;
    QPointer<UnifiedHomeController> self(this);
    const quint64 generation = ++m_generation;
    try {
        std::optional<SessionContext> session;
        // The injected fetch wins, then the context the sign-in service already holds; the network
        // is asked last.
        if (m_fetch) session = co_await m_fetch();
        else if (m_services->auth().sessionContext()) session = m_services->auth().sessionContext();
        else session = co_await m_services->auth().fetchSessionContext();
        // After each wait the controller may be gone, so self is tested before any member is read.
        if (!self || generation != m_generation) co_return;
        m_session = session;
        if (session) co_await ensureTeamContext(*session);
        if (!self || generation != m_generation) co_return;
        m_state = m_session ? State::Ready : State::Error;
        // The bridge is built before stateChanged, so whoever reacts to Ready finds it in place.
        if (m_session) buildBridge();
        Q_EMIT stateChanged();
    } catch (const std::exception& e) {
        if (!self || generation != m_generation) co_return;
        m_error = QString::fromUtf8(e.what());
        m_state = State::Error;
        Q_EMIT stateChanged();
    }
}

// Takes the session by value, so the coroutine owns its copy across the wait. A team that is
// already current is kept, and nothing is restored for a user without memberships.
QCoro::Task<void> UnifiedHomeController::ensureTeamContext(SessionContext session)
{
    if (!session.teamMemberships || session.teamMemberships->isEmpty()) co_return;
    auto* teams = dynamic_cast<TeamContextViewModel*>(m_services->teamContext());
    if (!teams || teams->currentTeam()) co_return;
    co_await teams->restoreFromStorage(std::move(session));
}

// Needs m_session to be set, as it is dereferenced unchecked. Without a current team the bridge is
// made from the session alone.
void UnifiedHomeController::buildBridge()
{
    std::optional<SessionTeamMembership> team;
    if (auto* teams = dynamic_cast<TeamContextViewModel*>(m_services->teamContext())) team = teams->currentTeam();
    m_bridge = HomeContextBridge::make(*m_session, std::move(team), std::nullopt);
}
