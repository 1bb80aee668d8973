/*
 * Reads the drafted strategies out of a substep's config, turns the first one into the plan the
 * card draws, and carries out the user's answer to it. Parsing and the display conversion happen
 * once, in the constructor; afterwards only the message and the refining flag change, both
 * announced through changed(). Locking in and tweaking run as detached coroutines that hold the
 * card by QPointer, so each checks it again after its await. Locking in and skipping end in the
 * base class's commit(), tweaking in the push callback.
 */
#include "features/onboarding/walker/substeps/strategy_proposal_substep_card.h"

#include "services/authoring_service.h"
#include "features/onboarding/onboarding_log.h"
#include "services/strategy_service.h"
#include "utils/async.h"
#include "utils/json_read.h"
#include "utils/path_segment.h"
#include "features/chat_cards/strategist/strategist_display.h"

#include <QPointer>

#include <cmath>

using namespace json::exact;

namespace {

// Keeps a missing list apart from an empty one: without a list the result is nullopt, while []
// gives a list with no items.
std::optional<QStringList> proposalTexts(const Json& json, std::string_view key)
{
    const Json* list = listIf(json, key);
    if (!list) return std::nullopt;
    return textItems(list);
}

OnboardingProposalParts proposalParts(const OnboardingStrategyProposal& p)
{
    OnboardingProposalParts parts;
    parts.cadenceMinutes = p.aggregationWindowMinutes;
    if (p.competitionWarnings) {
        for (const CompetitionWarning& w : *p.competitionWarnings) parts.warnings.append({w.reason, w.strategyId});
    }
    parts.name = p.name;
    parts.narrative = p.narrative;
    parts.advisory = p.overlapAdvisory;
    parts.routineDescriptions = p.routineDescriptions;
    parts.subjectNames = p.subjectNames;
    return parts;
}

// Callers take editedOutputs back out, because commit() wraps the JSON in a SubstepResult itself.
SubstepResult proposalResult(QStringList accepted, bool skipped)
{
    return SubstepResult{Json{{"acceptedStrategyIds", json::fromStringList(accepted)}, {"skipped", skipped}}};
}

} // namespace

OnboardingStrategyProposal OnboardingStrategyProposal::fromJson(const Json& json)
{
    OnboardingStrategyProposal p;
    p.strategyId = optAsText(json, "strategyId").value_or(QString());
    p.goalId = optAsText(json, "goalId").value_or(QString());
    p.name = optAsText(json, "name").value_or(QString());
    p.narrative = optAsText(json, "narrative").value_or(QString());
    p.overlapAdvisory = textIf(json, "overlapAdvisory");
    if (const Json* warnings = listIf(json, "competitionWarnings")) {
        QList<CompetitionWarning> read;
        for (const Json& item : mapItems(warnings)) read << CompetitionWarning::fromJson(item);
        // Set even when no item was read, so a list that was given but empty still differs from an
        // absent one.
        p.competitionWarnings = read;
    }
    p.subjectNames = proposalTexts(json, "subjectNames");
    p.routineDescriptions = proposalTexts(json, "routineDescriptions");
    if (const Json* window = at(json, "aggregationWindowMinutes"); window && window->is_number()) {
        // The fraction goes before the range test, so 90.7 gives 90. A value of 1e9 or beyond
        // leaves the field unset, which keeps the cast below within int's range.
        const double minutes = std::trunc(window->get<double>());
        if (std::isfinite(minutes) && std::abs(minutes) < 1e9) p.aggregationWindowMinutes = int(minutes);
    }
    return p;
}

QList<OnboardingStrategyProposal> OnboardingStrategyProposal::listOf(const Json& config)
{
    QList<OnboardingStrategyProposal> out;
    for (const Json& item : mapItems(listIf(config, "strategyProposals"))) out << fromJson(item);
    return out;
}

// The proposals are read through this->descriptor(), since the parameter has already been moved
// into the base. With no proposal the display stays an empty map.
StrategyProposalCardState::StrategyProposalCardState(SubstepDescriptor descriptor, SubstepCommit onCommit, Push push,
                                                     DioClient* http, QObject* parent)
    : SubstepCardState(std::move(descriptor), std::move(onCommit), parent)
    , m_http(http)
    , m_push(std::move(push))
    , m_proposals(OnboardingStrategyProposal::listOf(this->descriptor().config))
{
    if (!m_proposals.isEmpty())
        m_display = strategist::onboardingProposalToRatification(proposalParts(m_proposals.first())).toVariant();
}

void StrategyProposalCardState::setMessage(std::optional<QString> message)
{
    m_message = std::move(message);
    Q_EMIT changed();
}

Json StrategyProposalCardState::sessionContext(const OnboardingStrategyProposal& proposal)
{
    Json context = Json::object();
    if (!proposal.goalId.isEmpty()) context["goalId"] = json::toStd(proposal.goalId);
    context["existingStrategyId"] = json::toStd(proposal.strategyId);
    return context;
}

// The commit waits for the activation to succeed; a failure leaves the substep uncommitted and
// shows a message instead.
void StrategyProposalCardState::lockIn()
{
    if (m_proposals.isEmpty()) return;
    if (!m_http) {
        setMessage(QString::fromLatin1(kActivationFailed));
        return;
    }
    setMessage(std::nullopt);
    // The lambda captures nothing and takes its state as parameters: those are copied into the
    // coroutine frame, whereas captures would die with the temporary lambda at the first
    // suspension.
    detach(
        [](QPointer<StrategyProposalCardState> self, QString strategyId) -> QCoro::Task<void> {
            StrategyService strategies(*self->m_http);
            auto activating = strategies.activateStrategy(strategyId);
            const std::optional<Strategy> strategy = co_await std::move(activating);
            // The card may have been destroyed during the request; the QPointer is then null and
            // no member may be touched.
            if (!self) co_return;
            if (!strategy) {
                // The message is set before the throw, which ends the coroutine ahead of the
                // commit.
                self->setMessage(QString::fromLatin1(kActivationFailed));
                throw std::runtime_error("strategy activation returned null");
            }
            self->commit(proposalResult({strategyId}, false).editedOutputs);
        }(QPointer<StrategyProposalCardState>(this), m_proposals.first().strategyId),
        QStringLiteral("[StrategyProposalCard] lock in"));
}

// m_refining lets one session opening run at a time; a second call during the wait returns at
// once.
void StrategyProposalCardState::tweak()
{
    if (m_proposals.isEmpty() || m_refining) return;
    if (!m_http) {
        setMessage(QString::fromLatin1(kChatFailed));
        return;
    }
    // Raised before setMessage(), whose changed() then announces the flag and the cleared message
    // together.
    m_refining = true;
    setMessage(std::nullopt);
    detach(
        [](QPointer<StrategyProposalCardState> self, Json context) -> QCoro::Task<void> {
            std::optional<QString> conversationId;
            try {
                AuthoringService authoring(*self->m_http);
                auto opening = authoring.openSession(std::move(context), QStringLiteral("restrategize"));
                conversationId = co_await std::move(opening);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[StrategyProposalCard] session failed: " + QString::fromUtf8(e.what());
            }
            // Reached after an exception too, with conversationId still empty, so a thrown error
            // and an empty answer share the failure path below.
            if (!self) co_return;
            self->m_refining = false;
            if (!conversationId) {
                self->setMessage(QString::fromLatin1(kChatFailed));
                co_return;
            }
            // Success sets no message, so the lowered flag needs its own signal here; on failure
            // setMessage() sends it.
            Q_EMIT self->changed();
            if (self->m_push) self->m_push(QStringLiteral("/conversation/") + pathSegment(*conversationId));
        }(QPointer<StrategyProposalCardState>(this), sessionContext(m_proposals.first())),
        QStringLiteral("[StrategyProposalCard] tweak"));
}

// Reads neither the proposals nor the client, so it works when both are missing.
void StrategyProposalCardState::skip() { commit(proposalResult({}, true).editedOutputs); }
