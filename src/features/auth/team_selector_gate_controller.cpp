/*
 * Runs one numbered fetch per start() and either keeps the session for the selector or leaves for
 * the role home. start() raises m_generation, and both the fetch's continuation and the post-frame
 * callback compare their own number with it before acting. m_session is set only in the selector
 * case, so waiting() stays true on the way home.
 */
#include "features/auth/team_selector_gate_controller.h"

#include "routing/router.h"
#include "utils/async.h"
#include "utils/frame_scheduler.h"
#include "routing/role_based_navigation.h"

#include <QDebug>
#include <QPointer>

#include <exception>

namespace {

// Turns a missing core, an empty answer and a std::exception into the same nullopt, so start() has
// one case for no session.
QCoro::Task<std::optional<SessionContext>> fetchQuietly(QPointer<Core> core)
{
    if (!core) co_return std::nullopt;
    try {
        std::optional<SessionContext> session = co_await RoleBasedNavigation::fetchSession(*core);
        co_return session;
    } catch (const std::exception& e) {
        qDebug().noquote() << "[TeamSelectorGate] Session fetch failed: " + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

} // namespace

TeamSelectorGateController::TeamSelectorGateController(Core& core, std::shared_ptr<QObject> selector, QObject* parent)
    : QObject(parent)
    , m_core(&core)
    , m_selector(std::move(selector))
{
}

void TeamSelectorGateController::start()
{
    const int generation = ++m_generation;
    if (m_session) {
        m_session.reset();
        Q_EMIT changed();
    }
    // Pointer and number are parameters, not captures: the coroutine frame keeps parameters, while
    // captures die with the temporary lambda.
    detach([](QPointer<TeamSelectorGateController> self, int generation) -> QCoro::Task<void> {
        // The task is made apart from the wait: a temporary of an awaited expression is destroyed
        // twice by this compiler.
        auto fetching = fetchQuietly(self ? self->m_core : QPointer<Core>());
        std::optional<SessionContext> session = co_await std::move(fetching);
        // Two quick starts take numbers 1 and 2; the answer to 1 finds m_generation at 2 and is
        // dropped.
        if (!self || self->m_generation != generation) co_return;
        if (session && !session->hasOwnWorkspace) {
            self->m_session = std::move(session);
            Q_EMIT self->changed();
            co_return;
        }
        self->leaveForHome();
    }(QPointer<TeamSelectorGateController>(this), generation), QStringLiteral("[TeamSelectorGate] start"));
}

void TeamSelectorGateController::leaveForHome()
{
    Q_EMIT leaving();
    // m_core is read after the signal, so a slot of leaving must not delete this object directly.
    if (!m_core) return;
    QPointer<TeamSelectorGateController> self(this);
    const int generation = m_generation;
    m_core->frames()->addPostFrameCallback([self, generation] {
        if (!self || self->m_generation != generation || !self->m_core) return;
        if (Router* router = self->m_core->held<Router>()) router->go(RoleBasedNavigation::homeForBreakpoint(*self->m_core));
    });
}
