/*
 * Runs the plan sheet page: reads the user's sheets, keeps a PlanSheetState for each and sends
 * their approvals. start() leads to bootstrap(), which requests goal names and sheets side by
 * side; fetchSheets() passes a reply to applySheets(), which either schedules another poll or
 * swaps in new states. A generation number outdates older reads and m_pollToken outdates older
 * timers. Row edits return through the signals wired in makeState(), and approve() ends in
 * maybeHandOff(). After a co_await the coroutines must check alive(self) before they touch the
 * page.
 */
#include "features/onboarding/plans/onboarding_plan_sheet_controller.h"

#include "app/app_services.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/plans/plan_reply_shape.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <algorithm>

namespace {
using PlanSheetSelf = QPointer<OnboardingPlanSheetController>;
constexpr const char* kPlanSheetTag = "[PlanSheetPage]";
} // namespace

OnboardingPlanSheetController::OnboardingPlanSheetController(AppServices& services, QObject* parent)
    : PlanPageController(services, parent)
{
}

OnboardingPlanSheetController::~OnboardingPlanSheetController() = default;

// The flags can overlap, so their order decides: a retry shows the placeholder whatever the read
// before it left, and sheets still being built count as loading.
OnboardingPlanSheetController::Body OnboardingPlanSheetController::body() const
{
    if (m_loading || m_generating) return Body::Loading;
    if (m_noGoals) return Body::NoGoals;
    if (m_loadFailed) return Body::LoadError;
    return Body::Plan;
}

QVariantList OnboardingPlanSheetController::sheetObjects() const
{
    QVariantList out;
    for (PlanSheetState* state : m_states) out << QVariant::fromValue<QObject*>(state);
    return out;
}

// std::all_of is true for an empty range; the isEmpty() test keeps a page without sheets from
// counting as approved.
bool OnboardingPlanSheetController::allApproved() const
{
    return !m_states.isEmpty() && std::all_of(m_states.cbegin(), m_states.cend(), [](const PlanSheetState* s) { return s->approved(); });
}

PlanSheetState* OnboardingPlanSheetController::sheet(const QString& sheetId) const
{
    for (PlanSheetState* state : m_states)
        if (state->sheetId() == sheetId) return state;
    return nullptr;
}

void OnboardingPlanSheetController::start()
{
    // An open page is left as it is, so a second call neither replaces m_api nor adds another
    // patcher.
    if (isOpen() || !openPlan()) return;
    m_api = std::make_unique<OnboardingPlanSheetApi>(engine(), services().clock());
    m_patcher = new RowPatcher(engine(), this);
    bootstrap();
}

void OnboardingPlanSheetController::bootstrap()
{
    if (!isOpen()) return;
    m_loading = true;
    m_loadFailed = false;
    m_noGoals = false;
    Q_EMIT changed();
    // The page goes in as an argument because arguments live in the coroutine frame, while
    // captures would die with the temporary lambda during the wait.
    detach(
        [](PlanSheetSelf self) -> QCoro::Task<void> {
            auto reading = self->readGoalNames(kGoalTake);
            const QHash<QString, QString> names = co_await std::move(reading);
            if (!alive(self)) co_return;
            // Names and sheets may arrive in either order: makeState() gives the stored names to
            // later states, the loop to those already there.
            self->m_goalNames = names;
            for (PlanSheetState* state : self->m_states) state->setGoalNames(names);
            Q_EMIT self->changed();
        }(PlanSheetSelf(this)),
        QStringLiteral("[PlanSheetPage] goal names"));
    fetchSheets(false);
}

// A poll gives way to a read in flight, and when it fails the placeholder stays and another poll
// is scheduled. A direct read starts at once, outdates the one in flight, and shows the load error
// when it fails.
void OnboardingPlanSheetController::fetchSheets(bool isPoll, std::optional<QString> onlySheet)
{
    if (!isOpen()) return;
    if (isPoll && m_reading) {
        // A read is out: the tick waits for it.
        m_pollDue = true;
        return;
    }
    const int generation = beginRead();
    m_reading = true;
    detach(
        [](PlanSheetSelf self, int generation, bool isPoll, std::optional<QString> onlySheet,
           OnboardingPlanSheetApi api) -> QCoro::Task<void> {
            std::optional<PlanSheetsResponse> response;
            bool noGoals = false;
            QString failure;
            try {
                auto reading = api.getPlanSheets();
                response = co_await std::move(reading);
            } catch (const PlanSheetsNoGoalsException&) {
                noGoals = true;
            } catch (const std::exception& e) {
                failure = plan_reply::describeFailure(e);
            }
            if (!alive(self)) co_return;
            const bool newest = self->isNewest(generation);
            // Only the newest read may clear the flag. If read 2 has overtaken read 1 and read 1
            // answers first, m_reading must stay set, or a tick would start a third read beside
            // read 2.
            if (newest) self->m_reading = false;
            if (!newest) co_return;
            if (response) {
                self->applySheets(*response, onlySheet);
            } else if (noGoals) {
                self->stopPolling();
                self->m_loading = false;
                self->m_generating = false;
                self->m_noGoals = true;
                Q_EMIT self->changed();
            } else if (isPoll) {
                qCDebug(lcOnboarding).noquote() << QLatin1String(kPlanSheetTag) + QStringLiteral(" poll error (non-fatal): ") + failure;
                self->schedulePoll();
            } else {
                qCDebug(lcOnboarding).noquote() << QLatin1String(kPlanSheetTag) + QStringLiteral(" load failed: ") + failure;
                self->stopPolling();
                self->m_loading = false;
                self->m_generating = false;
                self->m_loadFailed = true;
                Q_EMIT self->changed();
            }
            // Makes up at once for a tick that met this read in flight, but only while the sheets
            // are still being built; otherwise the tick is dropped.
            if (self->m_pollDue && !self->m_reading) {
                self->m_pollDue = false;
                if (!self->m_ready && self->m_generating) self->fetchSheets(true);
            }
        }(PlanSheetSelf(this), generation, isPoll, std::move(onlySheet), *m_api),
        QStringLiteral("[PlanSheetPage] read"));
}

void OnboardingPlanSheetController::applySheets(const PlanSheetsResponse& response, const std::optional<QString>& onlySheet)
{
    if (response.generating) {
        // Once the sheets are there, a late "generating" changes nothing.
        if (m_ready) return;
        m_loading = false;
        m_generating = true;
        m_loadFailed = false;
        Q_EMIT changed();
        schedulePoll();
        return;
    }
    stopPolling();
    m_ready = true;
    m_loading = false;
    m_generating = false;
    m_loadFailed = false;
    m_degraded = response.degraded;
    QList<PlanSheetState*> dropped;
    // The fresh state takes the old one's index in both m_states and m_entries, which must stay in
    // step. If the reply lacks the sheet, the old state stays; if the page has no state with that
    // id, the whole list is replaced.
    if (onlySheet && sheet(*onlySheet)) {
        const int at = int(m_states.indexOf(sheet(*onlySheet)));
        const auto fresh = std::find_if(response.sheets.cbegin(), response.sheets.cend(),
                                        [&onlySheet](const PlanSheet& s) { return s.sheetId == *onlySheet; });
        if (fresh != response.sheets.cend()) {
            dropped << m_states.at(at);
            m_states[at] = makeState(*fresh);
            m_entries.replaceSheet(at, m_states.at(at));
        }
    } else {
        dropped = m_states;
        m_states.clear();
        for (const PlanSheet& sheet : response.sheets) m_states << makeState(sheet);
        m_entries.setSheets(m_states);
    }
    Q_EMIT sheetsChanged();
    Q_EMIT changed();
    // The views of the dropped states go with the list above; the states (and their fields) once.
    for (PlanSheetState* state : dropped) state->deleteLater();
}

PlanSheetState* OnboardingPlanSheetController::makeState(const PlanSheet& sheet)
{
    auto* state = new PlanSheetState(sheet, this);
    state->setGoalNames(m_goalNames);
    state->setRowPatcher(m_patcher);
    // Copied because the lambdas outlive the reply. They carry the id, not the state, so a result
    // goes to whichever state has that id when it arrives.
    const QString sheetId = sheet.sheetId;
    connect(state, &PlanSheetState::rowPatched, this,
            [this, sheetId](const QString& rowKey, const QVariant& result) { applyRowPatch(sheetId, rowKey, result); });
    connect(state, &PlanSheetState::rowConflict, this, [this, sheetId] { reloadAfterConflict(sheetId); });
    return state;
}

void OnboardingPlanSheetController::schedulePoll()
{
    // Timers are outdated, not cancelled: if this call makes the token 5 and a later
    // schedulePoll() or stopPolling() makes it 6, the tick holding 5 returns without reading.
    const int token = ++m_pollToken;
    after(std::chrono::milliseconds(kPollMs), [this, token] {
        if (token != m_pollToken || m_ready) return;
        fetchSheets(true);
    });
}

void OnboardingPlanSheetController::approve(const QString& sheetId)
{
    QPointer<PlanSheetState> state = sheet(sheetId);
    if (!isOpen() || !state || !state->canApprove()) return;
    // Both calls must precede the copy of state->sheet() below, so that the request carries the
    // sheet as they leave it.
    state->prepareApproval();
    state->beginApproval();
    detach(
        [](PlanSheetSelf self, QPointer<PlanSheetState> state, OnboardingPlanSheetApi api, PlanSheet sheet) -> QCoro::Task<void> {
            std::optional<PlanSheetApproveResult> result;
            bool already = false;
            std::optional<QString> error;
            try {
                auto approving = api.approvePlanSheet(sheet.sheetId, sheet.rows, sheet.questions);
                result = co_await std::move(approving);
            } catch (const PlanSheetAlreadyApprovedException&) {
                already = true;
            } catch (const PlanSheetValidationException& e) {
                error = e.message();
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << QLatin1String(kPlanSheetTag) + QStringLiteral(" approval failed: ")
                                                       + plan_reply::describeFailure(e);
                error = QString::fromLatin1(kApproveFailed);
            }
            // A reload can delete the state while the approval is out, so it is checked along with
            // the page.
            if (!alive(self) || !state) co_return;
            // One outcome is set by now: a result, already, or an error from one of the other
            // handlers. The last branch relies on that when it reads *error.
            if (result) state->approvalSucceeded(result->approvedAt);
            else if (already) state->approvalMetAlreadyApproved();
            else state->approvalFailed(*error);
            if (result || already) {
                self->m_approvedHere = true;
                self->maybeHandOff();
            }
            Q_EMIT self->changed();
        }(PlanSheetSelf(this), state, *m_api, state->sheet()),
        QStringLiteral("[PlanSheetPage] approval"));
}

// m_approvedHere keeps a page that loads with every sheet approved from leaving by itself. If two
// of three sheets came approved, approving the third meets both conditions.
void OnboardingPlanSheetController::maybeHandOff()
{
    if (m_approvedHere && allApproved()) handOffToWalker();
}

void OnboardingPlanSheetController::applyRowPatch(const QString& sheetId, const QString& rowKey, const QVariant& result)
{
    PlanSheetState* state = sheet(sheetId);
    // The exact type is required because QVariant::value() gives a default-constructed object for
    // a type it can't convert.
    if (!isOpen() || !state || result.metaType() != QMetaType::fromType<RowPatchResult>()) return;
    const RowPatchResult patch = result.value<RowPatchResult>();
    // An empty rewrite would blank the row that the approval then sends.
    if (patch.patched.empty()) return;
    // The row is parsed before replaceRow() runs, so a rewrite that can't be read leaves the old
    // row in place.
    try {
        state->replaceRow(rowKey, PlanSheetRow::fromJson(patch.patched));
    } catch (const std::exception& e) {
        qCDebug(lcOnboarding).noquote() << QLatin1String(kPlanSheetTag) + QStringLiteral(" rewritten row unreadable: ")
                                               + QString::fromUtf8(e.what());
    }
}

void OnboardingPlanSheetController::reloadAfterConflict(const QString& sheetId) { fetchSheets(false, sheetId); }
