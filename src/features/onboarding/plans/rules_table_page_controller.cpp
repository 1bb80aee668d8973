/*
 * Runs the page as a state machine held in a few flags, from which body() picks what is shown.
 * start() opens the page and enters bootstrap(), which resets the flags and calls fetch(); apply()
 * turns the reply into new flags and decides whether armPoll() schedules another read. Two
 * counters keep late events out: the read generation drops outdated replies, and m_pollToken voids
 * outdated timers. commit() runs beside this under its own busy mark, and state changes reach the
 * view through touch().
 */
#include "features/onboarding/plans/rules_table_page_controller.h"

#include "features/onboarding/onboarding_log.h"
#include "utils/async.h"
#include "utils/json.h"

namespace {
using RulesTableSelf = QPointer<RulesTablePageController>;
}

RulesTablePageController::RulesTablePageController(AppServices& services, QObject* parent)
    : PlanPageController(services, parent)
{
}

RulesTablePageController::~RulesTablePageController() = default;

// The order of the tests matters. m_planHeld stays set across a reload, so loading has to be
// tested first for the placeholder to cover the old plan, and m_loadFailed has to count even when
// a plan is held. Missing goals come before the load error because a first read that finds none
// leaves m_planHeld false.
RulesTablePageController::Body RulesTablePageController::body() const
{
    if (m_loading || m_generating) return Body::Placeholder;
    if (m_noGoals) return Body::NoGoals;
    if (m_loadFailed || !m_planHeld) return Body::LoadError;
    return Body::Plan;
}

QString RulesTablePageController::doneLine() const
{
    // commit() stores no time when the plan turns out to be committed already, so a fixed sentence
    // takes the place of the dated line.
    if (m_alreadyCommitted) return QString::fromLatin1(kAlreadyLockedIn);
    return rules_table::lockedInLine(m_committedAt, lockedInPlain(), lockedInDated());
}

void RulesTablePageController::touch()
{
    sync();
    Q_EMIT changed();
}

void RulesTablePageController::start()
{
    if (isOpen() || !openPlan()) return;
    makeClients();
    // Made before bootstrap(), whose touch() is what tells the view that rowPatcher has changed.
    // The page is its QObject parent and deletes it.
    m_patcher = new RowPatcher(engine(), this);
    bootstrap();
}

void RulesTablePageController::bootstrap()
{
    if (!isOpen()) return;
    // A timer still pending from before the reload would otherwise start a second read beside this
    // one.
    stopPoll();
    m_loading = true;
    m_generating = false;
    m_loadFailed = false;
    m_noGoals = false;
    reloading();
    touch();
    fetch(false);
}

void RulesTablePageController::fetch(bool isPoll)
{
    if (!isOpen()) return;
    const int generation = beginRead();
    auto reading = readPlan();
    // The lambda captures nothing and takes what it needs as parameters: those are copied or moved
    // into the coroutine frame, whereas captures would die with the temporary lambda at the first
    // suspension.
    detach(
        [](RulesTableSelf self, int generation, bool isPoll, QCoro::Task<PlanRead> reading, QString tag) -> QCoro::Task<void> {
            PlanRead read;
            try {
                read = co_await std::move(reading);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << tag + QStringLiteral(" read failed: ") + QString::fromUtf8(e.what());
                // A default PlanRead is Failed, so a thrown error and a returned failure take the
                // same path through apply().
                read = PlanRead{};
            }
            // The page may have been destroyed during the wait, so alive() must be asked before
            // self is used.
            if (!alive(self) || !self->isNewest(generation)) co_return;
            self->apply(std::move(read), isPoll);
        }(RulesTableSelf(this), generation, isPoll, std::move(reading), QString::fromLatin1(tag())),
        QString::fromLatin1(tag()) + QStringLiteral(" read"));
}

void RulesTablePageController::apply(PlanRead read, bool isPoll)
{
    switch (read.kind) {
    case ReadKind::Generating:
        // A late "generating" after the plan showed changes nothing.
        if (!m_loading && !m_generating) return;
        m_loading = false;
        m_loadFailed = false;
        m_generating = true;
        touch();
        armPoll();
        return;
    case ReadKind::Ready:
        stopPoll();
        m_loading = false;
        m_generating = false;
        m_loadFailed = false;
        m_planHeld = true;
        // The plan is taken in before touch(), so the view never hears of Ready while the old rows
        // are still in place.
        if (read.take) read.take();
        touch();
        return;
    case ReadKind::NoGoals:
        stopPoll();
        m_loading = false;
        m_generating = false;
        m_noGoals = true;
        touch();
        return;
    case ReadKind::Failed:
        if (isPoll) {
            // Silent: the placeholder stays and the next poll reads again.
            armPoll();
            return;
        }
        stopPoll();
        m_loading = false;
        // m_generating needs no reset here: a read that is not a poll comes from bootstrap(),
        // which has already cleared it.
        m_loadFailed = true;
        touch();
        return;
    }
}

// A timer is outdated rather than cancelled. If one is armed with token 5 and stopPoll() moves the
// counter to 6, its callback still fires, sees the mismatch and returns without reading.
void RulesTablePageController::armPoll()
{
    const int token = ++m_pollToken;
    m_pollArmed = true;
    after(std::chrono::milliseconds(kPollMs), [this, token] {
        if (token != m_pollToken) return;
        m_pollArmed = false;
        fetch(true);
    });
}

void RulesTablePageController::stopPoll()
{
    ++m_pollToken;
    m_pollArmed = false;
}

void RulesTablePageController::takeCommon(const QString& judgeText, const std::optional<QString>& committedAt, bool degraded)
{
    m_judgeText = judgeText;
    m_committedAt = committedAt;
    m_degraded = degraded;
    // The presence of a time alone marks the plan as done, so a plan committed in an earlier
    // session opens on its done card.
    m_done = committedAt.has_value();
}

void RulesTablePageController::commit()
{
    if (!isOpen() || m_done || isBusy(Commit) || !canCommit()) return;
    if (!beginBusy(Commit)) return;
    m_commitError.clear();
    touch();
    auto sending = sendCommit();
    detach(
        [](RulesTableSelf self, QCoro::Task<CommitEnd> sending, QString tag) -> QCoro::Task<void> {
            CommitEnd end;
            try {
                end = co_await std::move(sending);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << tag + QStringLiteral(" commit failed: ") + QString::fromUtf8(e.what());
                // A default CommitEnd is Refused and carries the kCommitFailed sentence, so a
                // thrown error is shown like a refusal.
                end = CommitEnd{};
            }
            if (!alive(self)) co_return;
            // Released before the outcome is looked at, so that a refused commit, which leaves
            // m_done false, can be tried again.
            self->endBusy(Commit);
            if (end.kind == CommitKind::Refused) {
                self->m_commitError = end.error;
                self->touch();
                co_return;
            }
            self->m_done = true;
            if (end.kind == CommitKind::AlreadyCommitted)
                self->m_alreadyCommitted = true;
            else
                self->m_committedAt = end.committedAt;
            self->touch();
            self->handOffToWalker();
        }(RulesTableSelf(this), std::move(sending), QString::fromLatin1(tag())),
        QString::fromLatin1(tag()) + QStringLiteral(" commit"));
}

void RulesTablePageController::toggleFloor()
{
    if (!floorCanOpen()) return;
    m_floorExpanded = !m_floorExpanded;
    touch();
}

void RulesTablePageController::applyJudgePatch(const QVariant& result)
{
    const std::optional<Json> patched = rules_table::patchedRow(result);
    if (!isOpen() || !patched) return;
    // An empty string is still text and replaces the judge text; a patch without the key leaves it
    // alone.
    if (const std::optional<QString> text = rules_table::patchedText(*patched, "text")) {
        m_judgeText = *text;
        touch();
    }
}
