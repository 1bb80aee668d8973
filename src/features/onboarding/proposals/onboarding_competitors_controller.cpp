/*
 * Keeps the proposed competitors with a list of ticked ids and commits the picks or a skip. apply
 * fills both, toggleProposal edits the ids, and the two commits share the base class's commit,
 * differing in their body and in the snack shown on failure.
 */
#include "features/onboarding/proposals/onboarding_competitors_controller.h"

#include "features/onboarding/research/research_page_rules.h"
#include "utils/json.h"

OnboardingCompetitorsController::OnboardingCompetitorsController(AppServices& services, QObject* parent)
    : ProposalPageController({kModule, "[OnboardingCompetitors]"}, services, parent)
{
}

OnboardingCompetitorsController::~OnboardingCompetitorsController() = default;

OnboardingCompetitorsController::View OnboardingCompetitorsController::view() const
{
    if (loading()) return View::Skeleton;
    if (m_config.proposals.isEmpty()) return hasLoadError() ? View::Error : View::Empty;
    return View::List;
}

void OnboardingCompetitorsController::apply(const WalkerState& state)
{
    competitors_page::Config config = competitors_page::Config::fromConfig(configOf(state));
    m_ticked.clear();
    // An id proposed twice is ticked once: a, b, a gives the ticks a, b.
    for (const CompetitorProposalEntry& p : config.proposals)
        if (!m_ticked.contains(p.id)) m_ticked << p.id;
    m_config = std::move(config);
}

QVariantList OnboardingCompetitorsController::cards() const
{
    return research_page::competitorCards(m_config.proposals, m_ticked);
}

void OnboardingCompetitorsController::toggleProposal(const QString& id)
{
    if (!isOpen() || loading()) return;
    // Ticking again appends, so a, b, c becomes b, c, a after a is unticked and ticked, and the
    // commit follows that order.
    if (m_ticked.contains(id)) m_ticked.removeAll(id);
    else m_ticked << id;
    Q_EMIT changed();
}

void OnboardingCompetitorsController::continueOnboarding()
{
    // canContinue does not look at the ticks, so continuing with none ticked is a valid answer.
    if (!canContinue()) return;
    commit(competitors_page::commitBody(m_ticked, m_config.proposals), QString::fromLatin1(kSubstep),
           [this] { showSnack(QString::fromLatin1(kCommitFailed)); });
}

void OnboardingCompetitorsController::skip()
{
    Json answer = Json::object();
    answer["skipped"] = true;
    commit(std::move(answer), QString::fromLatin1(kSubstep), [this] { showSnack(QString::fromLatin1(kSkipFailed)); });
}
