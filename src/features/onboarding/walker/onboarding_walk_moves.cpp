/*
 * Counts automatic moves per pair of routes and clears the counts when the router reports a
 * navigation that was not announced. Each counted move leaves its destination as the expected
 * path; the route-change handler compares it with the router's current path once and then drops
 * it. The announcing call therefore has to come before the move, or the arrival would wipe the
 * count.
 */
#include "features/onboarding/walker/onboarding_walk_moves.h"

#include "routing/router.h"
#include "features/onboarding/onboarding_log.h"

namespace {

QString keyOf(const QString& from, const QString& to) { return from + QLatin1String(" -> ") + to; }

} // namespace

bool WalkMoveCount::allow(const QString& from, const QString& to)
{
    // An unseen move is added with a count of 0. With a limit of 2 the third request finds 2 and
    // is refused.
    int& count = m_counts[keyOf(from, to)];
    if (count >= kMaxRepeats) return false;
    ++count;
    return true;
}

void WalkMoveCount::note(const QString& from, const QString& to) { ++m_counts[keyOf(from, to)]; }

bool OnboardingWalkMoves::allow(Router& router, const QString& from, const QString& to)
{
    watch(router);
    if (!m_count.allow(from, to)) {
        qCDebug(lcOnboarding).noquote() << "[OnboardingWalker] stopped a walk that kept moving" << from << "->" << to;
        return false;
    }
    m_expected = to;
    return true;
}

void OnboardingWalkMoves::note(Router& router, const QString& from, const QString& to)
{
    watch(router);
    m_count.note(from, to);
    m_expected = to;
}

void OnboardingWalkMoves::forget()
{
    m_count.forget();
    m_expected.reset();
}

void OnboardingWalkMoves::watch(Router& router)
{
    if (m_router == &router) return;
    if (m_router) disconnect(m_router, nullptr, this, nullptr);
    // Counts belong to one router's run of moves, so a new router starts from nothing.
    m_count.forget();
    m_router = &router;
    connect(&router, &Router::routeChanged, this, &OnboardingWalkMoves::routeChanged);
}

void OnboardingWalkMoves::routeChanged()
{
    const bool counted = m_expected && m_router && m_router->currentPath() == *m_expected;
    m_expected.reset();
    if (!counted) m_count.forget();
}
