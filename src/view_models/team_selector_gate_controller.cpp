#include "view_models/team_selector_gate_controller.h"

#include "routing/app_router.h"
#include "utils/async.h"
#include "utils/frame_scheduler.h"
#include "routing/role_based_navigation.h"

#include <QDebug>
#include <QPointer>

#include <exception>

namespace {

QCoro::Task<std::optional<SessionContext>> fetchQuietly()
{
    try {
        std::optional<SessionContext> session = co_await RoleBasedNavigation::fetchSession();
        co_return session;
    } catch (const std::exception& e) {
        qDebug().noquote() << "[TeamSelectorGate] Session fetch failed: " + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

} // namespace

void TeamSelectorGateController::start()
{
    const int generation = ++m_generation;
    if (m_session) {
        m_session.reset();
        Q_EMIT changed();
    }
    detach([](QPointer<TeamSelectorGateController> self, int generation) -> QCoro::Task<void> {
        std::optional<SessionContext> session = co_await fetchQuietly();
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
    QPointer<TeamSelectorGateController> self(this);
    const int generation = m_generation;
    FrameScheduler::shared()->addPostFrameCallback([self, generation] {
        if (!self || self->m_generation != generation) return;
        if (Router* router = AppRouter::current()) router->go(RoleBasedNavigation::homeForBreakpoint());
    });
}
