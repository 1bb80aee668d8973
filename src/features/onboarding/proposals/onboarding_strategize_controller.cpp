/*
 * Loads the goals, picks the first unresolved one as active and starts its session; skips and
 * ratifications then refresh the list from the server and move on to the next unresolved goal. The
 * displayed values are computed on demand from the goal list, the active index and the active
 * goal's session, and views read them again on changed(). Work that awaits the server runs
 * detached behind a QPointer to the page, which has to be tested after each await before the page
 * is touched. The step can be committed once the list is not empty and all its goals are resolved.
 */
#include "features/onboarding/proposals/onboarding_strategize_controller.h"

#include "features/onboarding/onboarding_log.h"
#include "utils/async.h"

namespace strategize_page {

// Being resolved outranks being active, so a ratified goal keeps its mark while it is selected.
// Being active in turn hides whether the goal is already in progress.
GoalMark markOf(const StrategizeGoalEntry& entry, bool active)
{
    if (entry.isRatified()) return GoalMark::Ratified;
    if (entry.isSkipped()) return GoalMark::Skipped;
    if (active) return GoalMark::Active;
    return entry.inProgress() ? GoalMark::Planning : GoalMark::Ready;
}

// Any status other than the three tested, "not_started" included, reads as ready to plan.
QString statusLabel(const StrategizeGoalEntry& entry)
{
    if (entry.isRatified()) return QStringLiteral("Locked in");
    if (entry.isSkipped()) return QStringLiteral("Skipped");
    if (entry.inProgress()) return QStringLiteral("Planning with you");
    return QStringLiteral("Ready to plan");
}

Body bodyFor(GoalSessionController::State state, bool hasConversation)
{
    using S = GoalSessionController::State;
    switch (state) {
    case S::Idle:
    case S::Loading:
    case S::FallbackLoading: return Body::Shimmer;
    // An active session without a conversation has nothing for the canvas to show, so it appears
    // as an error, which offers a way to restart.
    case S::Active: return hasConversation ? Body::Canvas : Body::Error;
    case S::Error: return Body::Error;
    case S::Ratified: return Body::Ratified;
    case S::Skipped: return Body::Skipped;
    case S::FallbackAvailable: return Body::FallbackAvailable;
    case S::FallbackDone: return Body::FallbackDone;
    }
    // Reached only by a value outside the cases above; a new session state needs its own case or
    // it shows as an error.
    return Body::Error;
}

int firstUnresolved(const QList<StrategizeGoalEntry>& goals)
{
    for (int i = 0; i < goals.size(); ++i)
        if (!goals.at(i).isResolved()) return i;
    return -1;
}

QString plannedText(int ratified, int skipped, int total)
{
    QString text = QString::number(ratified) + QStringLiteral(" of ") + QString::number(total) + QStringLiteral(" planned");
    if (skipped > 0) text += QStringLiteral(", ") + QString::number(skipped) + QStringLiteral(" skipped");
    return text;
}

} // namespace strategize_page

namespace {
namespace stp = strategize_page;
using StrategizeSelf = QPointer<OnboardingStrategizeController>;
// goals(), activeMark() and body() cast between the paired enums by number, so both must list
// their values in the same order. These asserts pin the last shared value and catch an insertion
// on one side; a swap in the middle has to be made on both sides by hand.
static_assert(int(stp::GoalMark::Ready) == int(OnboardingStrategizeController::Mark::ReadyToPlan));
// The page's own Body has Nothing after the shared values, so the cast in body() does not yield
// it; it stands for a goal without a session.
static_assert(int(stp::Body::FallbackDone) == int(OnboardingStrategizeController::Body::FallbackDone));
} // namespace

OnboardingStrategizeController::OnboardingStrategizeController(AppServices& services, QObject* parent)
    : OnboardingWalkerPageController(services, parent)
    , m_api(services.http())
{
}

// Each pointer is tested first because a session may already have been deleted.
OnboardingStrategizeController::~OnboardingStrategizeController()
{
    // In the order they were made; a late answer of a disposed controller changes nothing.
    for (const QPointer<GoalSessionController>& session : std::as_const(m_madeInOrder))
        if (session) session->dispose();
}

// Each call replaces the canvas, even for the same conversation id, so a caller should keep the
// result rather than ask again. The old one is released at once but deleted from the event loop,
// which leaves it valid for code still running on it.
SetupSessionCanvasController* OnboardingStrategizeController::canvasFor(const QString& conversationId)
{
    if (m_canvas) {
        m_canvas->release();
        m_canvas->deleteLater();
    }
    m_canvas = new SetupSessionCanvasController(services(), this);
    // Qt can hand an object returned from an invokable to the QML engine's garbage collector; this
    // keeps its lifetime with the page.
    QJSEngine::setObjectOwnership(m_canvas, QJSEngine::CppOwnership);
    m_canvas->setConversationId(conversationId);
    return m_canvas;
}

// A second call on an open page does nothing, so the first load is not repeated; retry() goes to
// loadGoals() directly.
void OnboardingStrategizeController::start()
{
    if (isOpen() || !open()) return;
    loadGoals();
}

// Loading outranks an error, and m_loading begins as true, so the skeleton shows even before
// start().
OnboardingStrategizeController::View OnboardingStrategizeController::view() const
{
    if (m_loading) return View::Skeleton;
    if (m_loadError) return View::LoadError;
    return View::Ready;
}

// The pointer reaches into m_goals and is valid only until that list is replaced, so it must not
// be kept across an await. It is null for an empty list.
const StrategizeGoalEntry* OnboardingStrategizeController::active() const
{
    return m_activeIndex >= 0 && m_activeIndex < m_goals.size() ? &m_goals.at(m_activeIndex) : nullptr;
}

QVariantList OnboardingStrategizeController::goals() const
{
    QVariantList out;
    for (int i = 0; i < m_goals.size(); ++i) {
        const StrategizeGoalEntry& g = m_goals.at(i);
        const bool isActive = i == m_activeIndex;
        out << QVariantMap{{"goalId", g.goalId},
                           {"name", g.goalName},
                           {"vigilance", g.isVigilance()},
                           {"mark", QVariant::fromValue(Mark(int(stp::markOf(g, isActive))))},
                           {"active", isActive},
                           {"tooltip", g.goalName + QLatin1Char('\n') + stp::statusLabel(g)}};
    }
    return out;
}

// Null also when the active goal has no session yet, since sessions are made on first activation.
GoalSessionController* OnboardingStrategizeController::activeSession() const
{
    const StrategizeGoalEntry* goal = active();
    return goal ? m_sessions.value(goal->goalId) : nullptr;
}

QString OnboardingStrategizeController::activeName() const { return active() ? active()->goalName : QString(); }

bool OnboardingStrategizeController::activeVigilance() const { return active() && active()->isVigilance(); }

// Passing false for active makes the chip tell the goal's progress, Planning or Ready, where
// goals() would mark the same goal as Active.
OnboardingStrategizeController::Mark OnboardingStrategizeController::activeMark() const
{
    return active() ? Mark(int(stp::markOf(*active(), false))) : Mark::ReadyToPlan;
}

QString OnboardingStrategizeController::activeStatusLabel() const { return active() ? stp::statusLabel(*active()) : QString(); }

bool OnboardingStrategizeController::activeCanSkip() const { return active() && !active()->isResolved() && !m_skipping; }

// The error belongs to one goal: it disappears when another goal is selected and shows again when
// the user comes back, as long as the failure is still recorded.
QString OnboardingStrategizeController::skipError() const
{
    return m_failedSkipGoal && active() && active()->goalId == *m_failedSkipGoal ? QString::fromLatin1(kSkipFailed) : QString();
}

OnboardingStrategizeController::Body OnboardingStrategizeController::body() const
{
    const GoalSessionController* session = activeSession();
    if (!session) return Body::Nothing;
    return Body(int(stp::bodyFor(session->state(), !session->conversationIdText().isEmpty())));
}

QString OnboardingStrategizeController::bodyError() const
{
    const GoalSessionController* session = activeSession();
    const QString message = session ? session->errorMessageText() : QString();
    return message.isEmpty() ? QStringLiteral("Something went wrong. Please try again.") : message;
}

QString OnboardingStrategizeController::initialMessage() const
{
    return QStringLiteral("Help me build a strategy for: ") + activeName() + QLatin1Char('.');
}

QString OnboardingStrategizeController::canvasConversationId() const
{
    // A Canvas body implies a session, so activeSession() is not null here.
    return body() == Body::Canvas ? activeSession()->conversationIdText() : QString();
}

int OnboardingStrategizeController::resolvedCount() const
{
    int n = 0;
    for (const StrategizeGoalEntry& g : m_goals)
        if (g.isResolved()) ++n;
    return n;
}

// An empty list is not resolved, although 0 equals 0; this keeps commit() from running with no
// goals.
bool OnboardingStrategizeController::allResolved() const { return !m_goals.isEmpty() && resolvedCount() == m_goals.size(); }

QString OnboardingStrategizeController::plannedText() const
{
    int ratified = 0;
    int skipped = 0;
    for (const StrategizeGoalEntry& g : m_goals) {
        if (g.isRatified()) ++ratified;
        else if (g.isSkipped()) ++skipped;
    }
    return stp::plannedText(ratified, skipped, int(m_goals.size()));
}

bool OnboardingStrategizeController::plannedDone() const { return resolvedCount() > 0 && resolvedCount() == m_goals.size(); }

QString OnboardingStrategizeController::collapsedLine() const { return plannedText() + QStringLiteral("  ·  ") + activeName(); }

void OnboardingStrategizeController::toggleHeader()
{
    m_headerCollapsed = !m_headerCollapsed;
    Q_EMIT changed();
}

namespace {
// Exceptions derived from std::exception become a failed reply, which goalsRead() turns into the
// load error.
QCoro::Task<ClientReply<QList<StrategizeGoalEntry>>> readStrategizeGoals(OnboardingStrategizeApi api)
{
    try {
        auto reading = api.getState();
        QList<StrategizeGoalEntry> goals = co_await std::move(reading);
        co_return ClientReply<QList<StrategizeGoalEntry>>::success(std::move(goals));
    } catch (const std::exception& e) {
        co_return onboardingReadFailure<QList<StrategizeGoalEntry>>(e);
    }
}
} // namespace

void OnboardingStrategizeController::loadGoals()
{
    if (!isOpen()) return;
    m_loading = true;
    m_loadError.reset();
    Q_EMIT changed();
    // The lambda is not a coroutine itself: it copies the client into the parameter of
    // readStrategizeGoals, whose frame keeps it for the whole read.
    detach(m_goalsRead.load([api = m_api] { return readStrategizeGoals(api); }), QStringLiteral("[OnboardingStrategize] load"));
}

// This also runs when a load begins, hence the early return while loading. A failed read leaves
// m_goals as it was.
void OnboardingStrategizeController::goalsRead()
{
    if (m_goalsRead.loading() || !isOpen()) return;
    m_loading = false;
    // The read has logged its failure.
    if (m_goalsRead.failed()) {
        m_loadError = m_goalsRead.error();
        Q_EMIT changed();
        return;
    }
    m_goals = *m_goalsRead.value();
    const int first = stp::firstUnresolved(m_goals);
    // With all goals resolved the index stays where it is. For an empty list activateGoal() then
    // finds no controller and does nothing.
    if (first >= 0) m_activeIndex = first;
    Q_EMIT changed();
    activateGoal(m_activeIndex);
}

// Makes a goal's session on first use and returns the same one afterwards, so coming back to a
// goal finds its chat as it was left.
GoalSessionController* OnboardingStrategizeController::controllerFor(int index)
{
    if (index < 0 || index >= m_goals.size()) return nullptr;
    const StrategizeGoalEntry& goal = m_goals.at(index);
    if (GoalSessionController* existing = m_sessions.value(goal.goalId)) return existing;
    auto* session = new GoalSessionController(m_api, goal, this);
    connect(session, &GoalSessionController::changed, this, [this, session] {
        // Changes of a background session are not passed on, because the page's session values
        // come from the active one.
        if (session == activeSession()) Q_EMIT changed();
    });
    m_sessions.insert(goal.goalId, session);
    m_madeInOrder << session;
    return session;
}

// Callers set m_activeIndex first; otherwise the session's own changes would be filtered out in
// controllerFor(). Only an Idle session is started, so returning to a live or failed one does not
// start it again.
void OnboardingStrategizeController::activateGoal(int index)
{
    GoalSessionController* session = controllerFor(index);
    if (!session) return;
    Q_EMIT changed();
    if (session->state() == GoalSessionController::State::Idle) session->startSession();
}

void OnboardingStrategizeController::tapDot(int index)
{
    if (!isOpen() || index == m_activeIndex || index < 0 || index >= m_goals.size()) return;
    m_activeIndex = index;
    activateGoal(index);
}

// Replaces the goals with the server's list and brings the existing sessions in line with it.
// After a failed read the old list stays and changed() is not emitted, so callers must emit it
// themselves.
QCoro::Task<void> OnboardingStrategizeController::refreshGoals(std::optional<QString> skippedId)
{
    StrategizeSelf self(this);
    std::optional<QList<StrategizeGoalEntry>> goals;
    try {
        auto reading = m_api.getState();
        goals = co_await std::move(reading);
    } catch (const std::exception& e) {
        qCDebug(lcOnboarding).noquote() << "[OnboardingStrategize] refresh failed: " + QString::fromUtf8(e.what());
    }
    if (!alive(self) || !goals) co_return;
    // The active goal stays the same goal when the refresh moves it.
    const QString activeId = active() ? active()->goalId : QString();
    // The active id had to be copied before this move, because active() points into the list being
    // replaced. With goal b active in [a, b], a refresh to [c, a, b] moves the index from 1 to 2.
    m_goals = std::move(*goals);
    for (int i = 0; i < m_goals.size(); ++i)
        if (m_goals.at(i).goalId == activeId) m_activeIndex = i;
    // Matters when the active goal is gone and the list is shorter: index 3 in a list of two
    // becomes 1, and an empty list gives 0.
    if (m_activeIndex >= m_goals.size()) m_activeIndex = std::max(0, int(m_goals.size()) - 1);
    for (const StrategizeGoalEntry& goal : std::as_const(m_goals)) {
        GoalSessionController* session = m_sessions.value(goal.goalId);
        if (!session) continue;
        // The page's own skip, confirmed by the server: the live chat of that goal ends.
        const bool live = session->state() == GoalSessionController::State::Active
                          || session->state() == GoalSessionController::State::Loading;
        // The reset is limited to the goal this page asked to skip. Another goal that the refresh
        // reports as skipped goes straight to syncEntry().
        if (skippedId && goal.goalId == *skippedId && goal.isSkipped() && live) session->reset();
        session->syncEntry(goal);
    }
    Q_EMIT changed();
}

// The search begins at the top of the list, not after the active goal: when the third of three
// goals is skipped while the first is still open, the page goes back to index 0. With nothing left
// to plan it stays put and only announces the change.
void OnboardingStrategizeController::moveToFirstUnresolved(bool activate)
{
    const int next = stp::firstUnresolved(m_goals);
    if (next < 0 || next == m_activeIndex) {
        Q_EMIT changed();
        return;
    }
    m_activeIndex = next;
    if (activate) activateGoal(next);
}

void OnboardingStrategizeController::skipGoal(const QString& goalId)
{
    if (!isOpen() || m_skipping || goalId.isEmpty()) return;
    m_skipping = true;
    m_failedSkipGoal.reset();
    Q_EMIT changed();
    // The lambda captures nothing and takes its state as parameters, because captures live in the
    // closure, which is gone after this statement, while parameters are kept in the coroutine's
    // frame.
    detach(
        [](StrategizeSelf self, OnboardingStrategizeApi api, QString goalId) -> QCoro::Task<void> {
            bool skipped = false;
            // co_await is not allowed inside a catch handler, so the outcome travels in a flag and
            // the refresh follows after the block.
            try {
                auto skipping = api.skipGoal(goalId);
                co_await std::move(skipping);
                skipped = true;
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingStrategize] skip failed: " + QString::fromUtf8(e.what());
            }
            if (!alive(self)) co_return;
            // Cleared before the refresh, so a skip of another goal can begin while the list is
            // still being read.
            self->m_skipping = false;
            // The user hears that the skip did not go; the refresh that follows still shows the
            // server's view of the goal.
            if (!skipped) self->m_failedSkipGoal = goalId;
            Q_EMIT self->changed();
            // The id is passed even after a failure, so a skip that the server holds after all
            // still ends that goal's chat.
            auto refreshing = self->refreshGoals(goalId);
            co_await std::move(refreshing);
            if (!alive(self)) co_return;
            // A skip whose answer was lost but that the server holds counts as taken.
            for (const StrategizeGoalEntry& goal : std::as_const(self->m_goals))
                if (!skipped && goal.goalId == goalId && goal.isSkipped()) skipped = true;
            // The id is compared because another goal's skip may have failed during the refresh,
            // and that message must stay.
            if (skipped && self->m_failedSkipGoal == goalId) self->m_failedSkipGoal.reset();
            // After a failure the user stays with the goal, where the failure shows.
            if (skipped) self->moveToFirstUnresolved(true);
            else Q_EMIT self->changed();
        }(StrategizeSelf(this), m_api, goalId),
        QStringLiteral("[OnboardingStrategize] skip"));
}

void OnboardingStrategizeController::retrySkip()
{
    if (m_failedSkipGoal) skipGoal(*m_failedSkipGoal);
}

void OnboardingStrategizeController::requestSkipActive()
{
    if (isOpen() && active()) Q_EMIT skipConfirmationRequested();
}

void OnboardingStrategizeController::confirmSkipActive()
{
    if (isOpen() && active()) skipGoal(active()->goalId);
}

// The session is marked at once, while the dots and counts read m_goals and follow when the
// refresh has brought the new list. If the refresh fails, the page moves by the old entries.
void OnboardingStrategizeController::goalRatified(const QString& goalId)
{
    if (!isOpen()) return;
    if (GoalSessionController* session = m_sessions.value(goalId)) session->markRatified();
    Q_EMIT changed();
    detach(
        [](StrategizeSelf self) -> QCoro::Task<void> {
            // QCoro tasks start running immediately, so self is still valid here; the test is
            // needed after the await.
            auto refreshing = self->refreshGoals(std::nullopt);
            co_await std::move(refreshing);
            if (!alive(self)) co_return;
            self->moveToFirstUnresolved(true);
        }(StrategizeSelf(this)),
        QStringLiteral("[OnboardingStrategize] ratified"));
}

void OnboardingStrategizeController::restartActive()
{
    if (GoalSessionController* session = activeSession()) {
        session->reset();
        session->startSession();
    }
}

void OnboardingStrategizeController::requestFallback()
{
    if (GoalSessionController* session = activeSession()) session->requestFallback();
}

// Looks the session up by goal id rather than taking the active one, so a late report from a
// canvas reaches its own goal after the user has moved on.
void OnboardingStrategizeController::healActive(const QString& goalId)
{
    if (GoalSessionController* session = m_sessions.value(goalId)) session->healSession();
}

// The conditions are tested here as well as in canContinue(), so a call while a commit is on its
// way sends nothing.
void OnboardingStrategizeController::commit()
{
    if (!isOpen() || !allResolved() || m_committing) return;
    m_committing = true;
    m_commitError.reset();
    Q_EMIT changed();
    detach(
        [](StrategizeSelf self, OnboardingStrategizeApi api) -> QCoro::Task<void> {
            bool ok = false;
            try {
                auto committing = api.commit();
                co_await std::move(committing);
                ok = true;
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingStrategize] commit failed: " + QString::fromUtf8(e.what());
            }
            if (!alive(self)) co_return;
            if (ok) {
                // m_committing stays true on success, which keeps "Continue" disabled while the
                // route changes. Only a failure clears it, so that the user can try again.
                self->replaceLocation(QString::fromLatin1(kWalkerRoute));
                co_return;
            }
            self->m_committing = false;
            self->m_commitError = QString::fromLatin1(kCommitFailed);
            Q_EMIT self->changed();
        }(StrategizeSelf(this), m_api),
        QStringLiteral("[OnboardingStrategize] commit"));
}
