/*
 * Runs the goals page: it parses proposed goals out of the walker's state, tracks which are
 * selected, and commits them with the user's own goals. The functions in goals_page parse, build
 * keys and collect picks from their arguments alone; the controller adds what depends on time. One
 * chain of waits refetches proposals while the server is still personalising, and another loop
 * checks, after a commit timed out, whether the walker has moved on. Both carry a generation
 * counter, and raising it makes older waits stop when they wake. After an await, the coroutines
 * check that the page still exists before they touch it.
 */
#include "features/onboarding/proposals/onboarding_goals_controller.h"

#include "app/app_services.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/walker/request_timeout.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/json_read.h"

namespace gx = json::exact;

namespace goals_page {

GoalProposalItem GoalProposalItem::fromJson(const Json& json)
{
    GoalProposalItem g;
    g.title = gx::text(json, "title");
    g.nlIntent = gx::text(json, "nl_intent");
    g.metric = gx::optText(json, "metric");
    g.targetKind = gx::optText(json, "target_kind");
    g.horizonKind = gx::optText(json, "horizon_kind");
    g.confidence = gx::optNumber(json, "confidence");
    // The rationale is trimmed on reading, so both the card and the commit carry the trimmed text.
    if (std::optional<QString> rationale = gx::optText(json, "rationale")) g.rationale = rationale->trimmed();
    g.anchorSubjectId = gx::optText(json, "anchor_subject_id");
    g.catalogType = gx::optText(json, "catalogType");
    return g;
}

// Writes the keys that fromJson reads, including the mix of "nl_intent" and "catalogType" styles,
// so a pick goes back under the names it came with. Keys that fromJson does not know are not
// carried over.
Json GoalProposalItem::toJson() const
{
    Json out = Json::object();
    json::put(out, "title", title);
    json::put(out, "nl_intent", nlIntent);
    json::putIf(out, "metric", metric);
    json::putIf(out, "target_kind", targetKind);
    json::putIf(out, "horizon_kind", horizonKind);
    if (confidence) out["confidence"] = *confidence;
    json::putIf(out, "rationale", rationale);
    json::putIf(out, "anchor_subject_id", anchorSubjectId);
    json::putIf(out, "catalogType", catalogType);
    return out;
}

namespace {

QList<GoalProposalItem> goalProposalsOf(const Json& obj, std::string_view key)
{
    QList<GoalProposalItem> out;
    if (const Json* list = gx::optList(obj, key)) {
        for (const Json& item : *list) {
            if (!item.is_object()) continue;
            GoalProposalItem proposal = GoalProposalItem::fromJson(item);
            // Untitled entries are dropped before positions are counted. If the second of three
            // has no title, the other two get the positions 0 and 1 in their keys.
            if (!proposal.title.isEmpty()) out << std::move(proposal);
        }
    }
    return out;
}

} // namespace

GoalGroup GoalGroup::fromJson(const Json& json)
{
    GoalGroup g;
    g.subjectId = gx::text(json, "subjectId");
    g.subjectLabel = gx::optText(json, "subjectLabel").value_or(QStringLiteral("Other"));
    g.proposals = goalProposalsOf(json, "proposals");
    return g;
}

QList<GoalGroup> parseGroups(const Json& config)
{
    QList<GoalGroup> out;
    if (const Json* list = gx::optList(config, "goalGroups")) {
        for (const Json& item : *list) {
            if (!item.is_object()) continue;
            GoalGroup group = GoalGroup::fromJson(item);
            // A group left without proposals is dropped, so the positions used by groupPrefixes
            // count only the groups kept here.
            if (!group.proposals.isEmpty()) out << std::move(group);
        }
    }
    return out;
}

QList<GoalProposalItem> parseUngrouped(const Json& config) { return goalProposalsOf(config, "ungrouped"); }

// Gives each group a prefix for its selection keys and its collapsed state. An empty or repeated
// subject id falls back to the position: the ids "a", "", "a" give "a", "#1", "#2". The result
// depends on the groups alone, which lets several callers compute it separately and still agree on
// the keys.
QStringList groupPrefixes(const QList<GoalGroup>& groups)
{
    QStringList out;
    QSet<QString> seen;
    for (int i = 0; i < groups.size(); ++i) {
        const QString& id = groups.at(i).subjectId;
        const bool positional = id.isEmpty() || seen.contains(id);
        if (!id.isEmpty()) seen.insert(id);
        out << (positional ? QStringLiteral("#") + QString::number(i) : id);
    }
    return out;
}

QString proposalKey(const QString& groupPrefix, int index) { return groupPrefix + QLatin1Char(':') + QString::number(index); }

// Ungrouped goals have their own prefix in place of a group's: the first is "__ungrouped:0", while
// the first goal of group "a" is "a:0".
QString ungroupedKey(int index) { return QStringLiteral("__ungrouped:") + QString::number(index); }

// Preselects the goals the server is confident about. The limit is inclusive, so 0.7 is selected
// and 0.69 is not; a missing confidence counts as 0 and starts unselected.
QSet<QString> defaultSelection(const QList<GoalGroup>& groups, const QList<GoalProposalItem>& ungrouped)
{
    QSet<QString> out;
    const QStringList prefixes = groupPrefixes(groups);
    for (int i = 0; i < groups.size(); ++i)
        for (int j = 0; j < groups.at(i).proposals.size(); ++j)
            if (groups.at(i).proposals.at(j).confidence.value_or(0) >= 0.7) out.insert(proposalKey(prefixes.at(i), j));
    for (int i = 0; i < ungrouped.size(); ++i)
        if (ungrouped.at(i).confidence.value_or(0) >= 0.7) out.insert(ungroupedKey(i));
    return out;
}

// Walks the proposals, not the selection, so picks come out in display order whatever order they
// were clicked in, and a key that matches no proposal adds nothing.
Json selectedPicks(const QList<GoalGroup>& groups, const QList<GoalProposalItem>& ungrouped, const QSet<QString>& selection)
{
    Json picks = Json::array();
    const QStringList prefixes = groupPrefixes(groups);
    for (int i = 0; i < groups.size(); ++i)
        for (int j = 0; j < groups.at(i).proposals.size(); ++j)
            if (selection.contains(proposalKey(prefixes.at(i), j))) picks.push_back(groups.at(i).proposals.at(j).toJson());
    for (int i = 0; i < ungrouped.size(); ++i)
        if (selection.contains(ungroupedKey(i))) picks.push_back(ungrouped.at(i).toJson());
    return picks;
}

Json commitOutputs(Json picks, const QStringList& custom)
{
    Json out = Json::object();
    out["picks"] = std::move(picks);
    // The "custom" key is left out, not sent as an empty list, when the user added no goals.
    if (!custom.isEmpty()) out["custom"] = json::fromStringList(custom);
    return out;
}

// Compares in lower case, so "Run More" matches "run more". A proposal counts whether or not it is
// selected. The text must arrive trimmed, since only its case is changed here.
bool isDuplicateGoal(const QString& trimmed, const QList<GoalGroup>& groups, const QList<GoalProposalItem>& ungrouped,
                     const QStringList& custom)
{
    const QString lower = trimmed.toLower();
    for (const QString& own : custom)
        if (own.toLower() == lower) return true;
    for (const GoalGroup& group : groups)
        for (const GoalProposalItem& p : group.proposals)
            if (p.title.toLower() == lower) return true;
    for (const GoalProposalItem& p : ungrouped)
        if (p.title.toLower() == lower) return true;
    return false;
}

QString warningsMessage(int count)
{
    if (count <= 0) return {};
    return count == 1 ? QStringLiteral("One suggestion could not be set up. The rest are in.")
                      : QStringLiteral("Some suggestions could not be set up. The rest are in.");
}

FooterState footerState(bool canContinue, bool committing, bool slow)
{
    // A running commit decides the footer before the picks do, and slow has no effect unless one
    // is running.
    if (committing) return slow ? FooterState::Slow : FooterState::Committing;
    return canContinue ? FooterState::Ready : FooterState::NeedPick;
}

} // namespace goals_page

namespace {

namespace gp = goals_page;
using GoalsSelf = QPointer<OnboardingGoalsController>;

// footer() casts between these enums by number, so the build stops if one of these values differs.
static_assert(int(gp::FooterState::Slow) == int(OnboardingGoalsController::Footer::Slow)
              && int(gp::FooterState::NeedPick) == int(OnboardingGoalsController::Footer::NeedPick));

Json goalsConfigOf(const WalkerState& state)
{
    // A state without a current substep, or with a config that is not an object, reads as an empty
    // object. Callers can then look up keys without checking and get their defaults.
    return state.currentSubstep && state.currentSubstep->config.is_object() ? state.currentSubstep->config : Json::object();
}

bool goalsConfigFlag(const Json& config, std::string_view key)
{
    const Json* value = gx::at(config, key);
    // Only a JSON true counts; a missing key, the text "true" or the number 1 gives false.
    return value && value->is_boolean() && value->get<bool>();
}

} // namespace

OnboardingGoalsController::OnboardingGoalsController(AppServices& services, QObject* parent)
    : OnboardingWalkerPageController(services, parent)
{
}

OnboardingGoalsController::~OnboardingGoalsController()
{
    // Both timers end with the page: their waits find a newer generation (or no page) and stop.
    cancelPersonalize();
    cancelCommitPolling();
}

// The values are read when a commit starts, so a change does not reach one already running.
void OnboardingGoalsController::setCommitTimeouts(std::chrono::milliseconds send, std::chrono::milliseconds receive)
{
    m_sendTimeout = send;
    m_receiveTimeout = receive;
}

OnboardingGoalsController::View OnboardingGoalsController::view() const
{
    if (m_loading) return View::Skeleton;
    // The crafting view gives way once the user interacts or the budget runs out, even though
    // m_personalizing may still be set.
    if (m_personalizing && !m_userInteracted && withinBudget()) return View::Crafting;
    if (m_loadError && emptyNote()) return View::Error;
    return View::List;
}

OnboardingGoalsController::Footer OnboardingGoalsController::footer() const
{
    return Footer(int(gp::footerState(canContinue(), m_committing, m_commitSlow)));
}

QString OnboardingGoalsController::footerText() const
{
    switch (footer()) {
    case Footer::NeedPick: return QStringLiteral("Pick at least one goal to continue.");
    case Footer::Committing: return QStringLiteral("Setting up your goals.");
    case Footer::Slow: return QStringLiteral("Still working on it. Give me a moment.");
    case Footer::Ready: break;
    }
    return {};
}

void OnboardingGoalsController::setCustomText(const QString& text)
{
    if (m_customText == text) return;
    m_customText = text;
    Q_EMIT customTextChanged();
    // Blank text is not an interaction, which lets the field be cleared without marking the page
    // as touched.
    if (!text.trimmed().isEmpty()) markInteracted();
}

void OnboardingGoalsController::start()
{
    // Checking isOpen first makes a second start harmless: it neither opens nor loads again.
    if (isOpen() || !open()) return;
    bootstrap();
}

bool OnboardingGoalsController::withinBudget() const
{
    // Before a start time is known there is no budget to be within. Later, time that has reached
    // exactly kBudgetMs is already over it.
    if (!m_personalizeStartedAt) return false;
    return m_personalizeStartedAt->msecsTo(services().clock().now()) < kBudgetMs;
}

void OnboardingGoalsController::bootstrap()
{
    if (!isOpen()) return;
    m_loading = true;
    m_loadError.reset();
    Q_EMIT changed();
    detach(m_state.load([api = api()] { return readWalkerState(api); }), QStringLiteral("[OnboardingGoals] load"));
}

void OnboardingGoalsController::stateRead()
{
    // While the read is still running there is no result to take, and a closed page has no use for
    // one.
    if (m_state.loading() || !isOpen()) return;
    std::optional<QString> failure = m_state.failed() ? std::optional<QString>(m_state.error()) : std::nullopt;
    QList<gp::GoalGroup> groups;
    QList<gp::GoalProposalItem> ungrouped;
    if (!failure) {
        // The skeleton stays until the walker takes over.
        if (leaveUnlessCurrent(*m_state.value(), QString::fromLatin1(kModule))) return;
        // Parsing goes into locals, so an exception turns into a load error and leaves the goals
        // already held untouched.
        try {
            const Json config = goalsConfigOf(*m_state.value());
            groups = gp::parseGroups(config);
            ungrouped = gp::parseUngrouped(config);
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
            qCDebug(lcOnboarding).noquote() << "[OnboardingGoals] load failed: " + *failure;
        }
    }
    // A failed read has been logged by the read.
    if (failure) {
        m_loadError = failure;
        m_loading = false;
        Q_EMIT changed();
        return;
    }
    const Json config = goalsConfigOf(*m_state.value());
    const std::optional<QString> title = json::exact::textIf(config, "title");
    // A blank title falls back to the default; any other is kept as sent, outer spaces included.
    m_title = title && !title->trimmed().isEmpty() ? *title : QString::fromLatin1(kDefaultTitle);
    m_allowCustom = json::exact::boolIf(config, "allowCustom").value_or(true);
    m_loading = false;
    // Cleared before the flag is read, so a reload that finds personalising finished does not stay
    // in the crafting view.
    m_personalizing = false;
    replaceProposals(std::move(groups), std::move(ungrouped));
    if (const std::optional<QString> started = json::exact::textIf(config, "generationStartedAt"))
        m_generationStartedAt = json::parseIsoTime(*started);
    // The budget runs from the server's start time when there is one: if generation began 20 s
    // before this read, 20 s are already spent. The page then starts either in the crafting view
    // or, when over budget, with the banner.
    if (goalsConfigFlag(config, "personalizing")) {
        // Set once per page: a retry does not restart the budget.
        if (!m_personalizeStartedAt) m_personalizeStartedAt = m_generationStartedAt.value_or(services().clock().now());
        // A new load gets the full number of attempts, and a wait left from an earlier load must
        // not fire beside the new one.
        m_personalizeAttempts = 0;
        cancelPersonalize();
        const bool within = withinBudget();
        m_personalizing = within;
        m_banner = !within;
        scheduleNextPersonalize();
    }
    Q_EMIT changed();
}

// Keys hold positions, so the old selection means nothing for a new list and has to be rebuilt
// with it, which drops the user's own ticks. m_prefixes must also be renewed here, since groups()
// reads it by the same index as m_groups.
void OnboardingGoalsController::replaceProposals(QList<gp::GoalGroup> groups, QList<gp::GoalProposalItem> ungrouped)
{
    m_groups = std::move(groups);
    m_ungrouped = std::move(ungrouped);
    m_prefixes = gp::groupPrefixes(m_groups);
    m_selection = gp::defaultSelection(m_groups, m_ungrouped);
}

void OnboardingGoalsController::cancelPersonalize()
{
    // A wait cannot be stopped from here. It still wakes, sees that its number is no longer the
    // current one, and ends.
    ++m_personalizeGeneration;
    m_personalizeArmed = false;
}

// Arms one wait before the next refetch, fast within the budget and slow after it. Once the
// attempts are used up or the page has closed it sets nothing, which ends the chain.
void OnboardingGoalsController::scheduleNextPersonalize()
{
    if (m_personalizeAttempts >= kMaxAttempts || !isOpen()) return;
    cancelPersonalize();
    int waitMs = kFastMs;
    if (!withinBudget()) {
        // Runs on the first pass after the budget ends: it swaps the crafting view for the banner,
        // and with the flag cleared later passes emit nothing.
        if (m_personalizing) {
            m_personalizing = false;
            m_banner = true;
            Q_EMIT changed();
        }
        waitMs = kSlowMs;
    }
    m_personalizeArmed = true;
    // Must be read after cancelPersonalize has raised the number; a copy taken earlier would be
    // stale at once and the wait would do nothing.
    const int generation = m_personalizeGeneration;
    detach(
        [](GoalsSelf self, int generation, int waitMs) -> QCoro::Task<void> {
            // A QCoro task starts running at once, so self still exists on this line; only after
            // the co_await can it be gone.
            auto waiting = self->services().clock().delay(std::chrono::milliseconds(waitMs), self.data());
            co_await std::move(waiting);
            if (!alive(self) || generation != self->m_personalizeGeneration) co_return;
            self->m_personalizeArmed = false;
            self->refetchPersonalized();
        }(GoalsSelf(this), generation, waitMs),
        QStringLiteral("[OnboardingGoals] personalise timer"));
}

void OnboardingGoalsController::refetchPersonalized()
{
    if (!isOpen() || m_committing) return;
    // Counted before the read, so failed reads use up attempts too and a server that keeps failing
    // is not asked forever.
    ++m_personalizeAttempts;
    detach(
        [](GoalsSelf self, OnboardingWalkerApi api) -> QCoro::Task<void> {
            std::optional<WalkerState> state;
            try {
                auto reading = api.getState();
                state = co_await std::move(reading);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingGoals] refetch failed: " + QString::fromUtf8(e.what());
            }
            if (!alive(self)) co_return;
            if (!state) {
                self->scheduleNextPersonalize();
                co_return;
            }
            // A commit may have begun while this read was under way, and the list being committed
            // must not change under it.
            if (self->m_committing) co_return;
            QList<gp::GoalGroup> groups;
            QList<gp::GoalProposalItem> ungrouped;
            try {
                const Json config = goalsConfigOf(*state);
                // The walker may have moved to another kind of step. Its config is not parsed as
                // goals, and no further wait is set.
                if (json::exact::textIf(config, "answerType") != QStringLiteral("goal-proposal")) co_return;
                if (goalsConfigFlag(config, "personalizing")) {
                    self->scheduleNextPersonalize();
                    co_return;
                }
                groups = gp::parseGroups(config);
                ungrouped = gp::parseUngrouped(config);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingGoals] refetch unreadable: " + QString::fromUtf8(e.what());
                self->scheduleNextPersonalize();
                co_return;
            }
            // The server finished without anything to propose: nothing changes, no more polls.
            if (groups.isEmpty() && ungrouped.isEmpty()) co_return;
            self->m_personalizing = false;
            self->m_banner = false;
            // Replacing the list would discard the user's ticks, so after an interaction the new
            // goals are put aside until applyFreshSuggestions. An untouched page takes them
            // directly.
            if (self->m_userInteracted) {
                self->m_freshGroups = std::move(groups);
                self->m_freshUngrouped = std::move(ungrouped);
                self->m_freshAvailable = true;
            } else {
                self->replaceProposals(std::move(groups), std::move(ungrouped));
            }
            Q_EMIT self->changed();
        }(GoalsSelf(this), api()),
        QStringLiteral("[OnboardingGoals] refetch"));
}

void OnboardingGoalsController::applyFreshSuggestions()
{
    if (!isOpen() || !m_freshGroups) return;
    // The exchange empties the stored lists as it takes them, so a second press stops at the check
    // above and cannot apply them twice.
    QList<gp::GoalGroup> groups = *std::exchange(m_freshGroups, std::nullopt);
    QList<gp::GoalProposalItem> ungrouped = std::exchange(m_freshUngrouped, std::nullopt).value_or(QList<gp::GoalProposalItem>{});
    m_freshAvailable = false;
    m_banner = false;
    replaceProposals(std::move(groups), std::move(ungrouped));
    Q_EMIT changed();
}

void OnboardingGoalsController::markInteracted()
{
    // The mark is set once and not taken back in this code, so the signal goes out only on the
    // first interaction, the one that can change the view.
    if (m_userInteracted || !isOpen()) return;
    m_userInteracted = true;
    Q_EMIT changed();
}

void OnboardingGoalsController::toggleKey(const QString& key)
{
    if (!isOpen()) return;
    markInteracted();
    if (m_selection.contains(key)) m_selection.remove(key);
    else m_selection.insert(key);
    Q_EMIT changed();
}

void OnboardingGoalsController::toggleGroup(const QString& prefix)
{
    if (!isOpen()) return;
    // Collapsed prefixes are stored, not expanded ones, so a group with a new prefix starts open.
    // Folding does not count as an interaction, so fresh proposals may still replace the list
    // directly.
    if (m_collapsed.contains(prefix)) m_collapsed.remove(prefix);
    else m_collapsed.insert(prefix);
    Q_EMIT changed();
}

void OnboardingGoalsController::toggleUngrouped()
{
    if (!isOpen()) return;
    m_ungroupedCollapsed = !m_ungroupedCollapsed;
    Q_EMIT changed();
}

void OnboardingGoalsController::addCustomItem()
{
    if (!isOpen()) return;
    markInteracted();
    const QString text = m_customText.trimmed();
    if (text.isEmpty()) return;
    // A duplicate leaves the typed text in the field, where the user can change it.
    if (gp::isDuplicateGoal(text, m_groups, m_ungrouped, m_custom)) {
        showSnack(QString::fromLatin1(kDuplicate));
        return;
    }
    m_custom << text;
    setCustomText(QString());
    Q_EMIT changed();
}

void OnboardingGoalsController::removeCustomItem(int index)
{
    if (!isOpen()) return;
    // Marked before the index is checked, so even a call that removes nothing counts as an
    // interaction.
    markInteracted();
    if (index < 0 || index >= m_custom.size()) return;
    m_custom.removeAt(index);
    Q_EMIT changed();
}

void OnboardingGoalsController::continueOnboarding()
{
    if (!isOpen() || !canContinue()) return;
    // The answer is fixed here and passed to the coroutine by value, so later toggles do not alter
    // what is sent.
    const Json outputs = gp::commitOutputs(gp::selectedPicks(m_groups, m_ungrouped, m_selection), m_custom);
    m_committing = true;
    m_commitSlow = false;
    Q_EMIT changed();
    const WalkerRequestOptions options{m_sendTimeout, m_receiveTimeout};
    detach(
        [](GoalsSelf self, OnboardingWalkerApi api, Json outputs, WalkerRequestOptions options) -> QCoro::Task<void> {
            std::optional<Json> reply;
            bool timedOut = false;
            try {
                auto committing = api.commitSubstep(std::move(outputs), QString::fromLatin1(kModule), QString::fromLatin1(kSubstep), options);
                reply = co_await std::move(committing);
            } catch (const std::exception& e) {
                // A timeout does not tell whether the server carried out the commit, so it is kept
                // apart from other failures: it leads to polling, while the others unlock the page
                // for another try.
                timedOut = isRequestTimeout(e);
                qCDebug(lcOnboarding).noquote() << "[OnboardingGoals] commit failed: " + QString::fromUtf8(e.what());
            }
            if (!alive(self)) co_return;
            if (reply) {
                // A reply that is not an object, or has no warnings list, counts as a plain
                // success.
                const Json* warnings = reply->is_object() ? json::exact::listIf(*reply, "warnings") : nullptr;
                if (warnings && !warnings->empty()) self->showSnack(gp::warningsMessage(int(warnings->size())));
                // committing stays set: the page is on its way out.
                self->replaceLocation(QString::fromLatin1(kWalkerRoute));
                co_return;
            }
            if (timedOut) {
                // m_committing stays set during polling, so the footer turns to Slow and refetches
                // stay off.
                self->m_commitSlow = true;
                Q_EMIT self->changed();
                self->startCommitPolling();
                co_return;
            }
            self->m_committing = false;
            self->m_commitSlow = false;
            Q_EMIT self->changed();
            self->showSnack(QString::fromLatin1(kCommitFailed));
        }(GoalsSelf(this), api(), outputs, options),
        QStringLiteral("[OnboardingGoals] commit"));
}

void OnboardingGoalsController::cancelCommitPolling()
{
    ++m_pollGeneration;
    m_pollRunning = false;
}

void OnboardingGoalsController::startCommitPolling()
{
    // Raising the number first ends any earlier loop, so two never count ticks together. The
    // number is copied only afterwards, for the new loop to carry.
    cancelCommitPolling();
    m_pollTicks = 0;
    m_pollRunning = true;
    const int generation = m_pollGeneration;
    // Ticks come every 3 s whether or not the previous read has answered.
    detach(
        [](GoalsSelf self, int generation) -> QCoro::Task<void> {
            while (true) {
                auto waiting = self->services().clock().delay(std::chrono::milliseconds(kPollMs), self.data());
                co_await std::move(waiting);
                // A changed number means that whoever raised it has dealt with the polling state,
                // so this loop leaves it alone. If the number is still current but the page is no
                // longer alive, the cancel below also stops reads that have not answered yet.
                if (!self || generation != self->m_pollGeneration) co_return;
                if (!alive(self)) {
                    self->cancelCommitPolling();
                    co_return;
                }
                // Ticks are counted when a read is sent, not when it answers, so slow answers do
                // not stretch the limit.
                ++self->m_pollTicks;
                self->pollTick(generation);
            }
        }(GoalsSelf(this), generation),
        QStringLiteral("[OnboardingGoals] commit poll"));
}

// Asks once whether the walker has left this substep. Reads may overlap, but the first to see the
// move raises the generation, so the others stop at their check and the page navigates only once.
void OnboardingGoalsController::pollTick(int generation)
{
    detach(
        [](GoalsSelf self, int generation, OnboardingWalkerApi api) -> QCoro::Task<void> {
            bool pending = true;
            try {
                auto reading = api.getState();
                const WalkerState state = co_await std::move(reading);
                // Both module and substep must still match for the commit to be pending. A state
                // without a current substep counts as moved on.
                pending = state.currentSubstep && state.currentSubstep->moduleId == QLatin1String(kModule)
                          && state.currentSubstep->substepId == QLatin1String(kSubstep);
            } catch (const std::exception&) {
                pending = true; // a failed read counts as pending
            }
            if (!self || generation != self->m_pollGeneration) co_return;
            if (!alive(self)) {
                self->cancelCommitPolling();
                co_return;
            }
            if (!pending) {
                self->cancelCommitPolling();
                self->replaceLocation(QString::fromLatin1(kWalkerRoute));
                co_return;
            }
            // Checked after the answer, so a read that finds the walker moved on still wins at the
            // limit. The count is shared: an earlier read that answers late can also end the
            // polling here. The page is then unlocked and the user can commit again.
            if (self->m_pollTicks >= kMaxPollTicks) {
                self->cancelCommitPolling();
                self->m_committing = false;
                self->m_commitSlow = false;
                Q_EMIT self->changed();
                self->showSnack(QString::fromLatin1(kStillWorking));
            }
        }(GoalsSelf(this), generation, api()),
        QStringLiteral("[OnboardingGoals] commit poll tick"));
}

void OnboardingGoalsController::goBack()
{
    // The flag blocks a second press while the request runs. It stays set after a success, since
    // the page is being left.
    if (!isOpen() || m_goingBack) return;
    m_goingBack = true;
    detach(
        [](GoalsSelf self, OnboardingWalkerApi api) -> QCoro::Task<void> {
            bool ok = false;
            try {
                auto going = api.goBack();
                ok = co_await std::move(going);
            } catch (const std::exception&) {
                ok = false;
            }
            if (!alive(self)) co_return;
            if (ok) {
                self->replaceLocation(QString::fromLatin1(kWalkerRoute));
                co_return;
            }
            self->m_goingBack = false;
            // A refusal and a failed request end alike: the back button goes away and the page
            // stays usable.
            self->m_showBack = false;
            Q_EMIT self->changed();
        }(GoalsSelf(this), api()),
        QStringLiteral("[OnboardingGoals] back"));
}

QVariantList OnboardingGoalsController::cardsOf(const QList<gp::GoalProposalItem>& items, const QString& prefix, bool ungrouped) const
{
    QVariantList out;
    for (int j = 0; j < items.size(); ++j) {
        const gp::GoalProposalItem& p = items.at(j);
        // Built by the same functions as the selection's keys; a different form here would show
        // selected goals as unselected.
        const QString key = ungrouped ? gp::ungroupedKey(j) : gp::proposalKey(prefix, j);
        out << QVariantMap{{"key", key},
                           {"title", p.title},
                           {"metric", p.metric.value_or(QString())},
                           {"rationale", p.rationale.value_or(QString())},
                           {"selected", m_selection.contains(key)},
                           {"striped", j % 2 == 1}};
    }
    return out;
}

QVariantList OnboardingGoalsController::groups() const
{
    QVariantList out;
    for (int i = 0; i < m_groups.size(); ++i) {
        // Valid because replaceProposals sets m_groups and m_prefixes together, giving them equal
        // length and order.
        const QString& prefix = m_prefixes.at(i);
        out << QVariantMap{{"prefix", prefix},
                           {"label", m_groups.at(i).subjectLabel},
                           {"count", m_groups.at(i).proposals.size()},
                           {"expanded", !m_collapsed.contains(prefix)},
                           {"cards", cardsOf(m_groups.at(i).proposals, prefix, false)}};
    }
    return out;
}

// The empty prefix is not used, since the last argument selects the ungrouped keys.
QVariantList OnboardingGoalsController::ungrouped() const { return cardsOf(m_ungrouped, {}, true); }
