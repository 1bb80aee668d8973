/*
 * Turns the proposed outcomes into a tick list and commits either the picks or a skip. Ticks are
 * positions in m_proposals, so apply replaces both together, and the toggles keep the "do it all"
 * flag in step with them. Both commits hand a ready-made coroutine to the base class's commitWith,
 * with failed() as the way back to the page.
 */
#include "features/onboarding/proposals/onboarding_achievement_controller.h"

#include "utils/json.h"

namespace ap = achievement_page;

// rows() casts the page rules' Dot to this class's Dot by number, so the build must stop if the
// two enums drift apart.
static_assert(int(ap::Dot::None) == int(OnboardingAchievementController::Dot::None)
              && int(ap::Dot::Sure) == int(OnboardingAchievementController::Dot::Sure)
              && int(ap::Dot::Unsure) == int(OnboardingAchievementController::Dot::Unsure));

OnboardingAchievementController::OnboardingAchievementController(AppServices& services, QObject* parent)
    : ProposalPageController({kModule, "[OnboardingAchievement]", true, false}, services, parent)
{
}

OnboardingAchievementController::~OnboardingAchievementController() = default;

OnboardingAchievementController::View OnboardingAchievementController::view() const
{
    if (loading()) return View::Skeleton;
    // A load error counts only while there are no proposals; when some are held, the list shows
    // despite it.
    if (m_proposals.isEmpty()) return hasLoadError() ? View::Error : View::Empty;
    return View::List;
}

void OnboardingAchievementController::apply(const WalkerState& state)
{
    // Reading into a local first means that an exception here leaves the old list and its ticks
    // matching each other.
    QList<AchievementProposalEntry> proposals = ap::proposalsOf(configOf(state));
    m_ticked.clear();
    for (int i = 0; i < proposals.size(); ++i) m_ticked << i;
    m_doItAll = !proposals.isEmpty();
    m_proposals = std::move(proposals);
}

void OnboardingAchievementController::loaded()
{
    if (m_proposals.isEmpty()) skip();
}

QVariantList OnboardingAchievementController::rows() const
{
    QVariantList out;
    for (int i = 0; i < m_proposals.size(); ++i) {
        const AchievementProposalEntry& p = m_proposals.at(i);
        out << QVariantMap{{QStringLiteral("title"), p.title},
                           {QStringLiteral("rationale"), p.rationale},
                           {QStringLiteral("dot"), QVariant::fromValue(Dot(int(ap::dotFor(p.confidence))))},
                           {QStringLiteral("ticked"), m_ticked.contains(i)}};
    }
    return out;
}

void OnboardingAchievementController::toggleProposal(int position, bool ticked)
{
    if (!isOpen() || position < 0 || position >= m_proposals.size()) return;
    if (ticked) {
        // A position must be held once only, or the size comparison below would count it twice.
        if (!m_ticked.contains(position)) m_ticked << position;
    } else {
        m_ticked.removeAll(position);
        m_doItAll = false;
    }
    // With three outcomes, unticking position 1 leaves [0, 2] and clears the flag. Ticking it
    // again gives [0, 2, 1], three of three, which sets the flag.
    if (!m_proposals.isEmpty() && m_ticked.size() == m_proposals.size()) m_doItAll = true;
    Q_EMIT changed();
}

void OnboardingAchievementController::toggleDoItAll(bool on)
{
    if (!isOpen()) return;
    m_doItAll = on;
    m_ticked.clear();
    if (on)
        for (int i = 0; i < m_proposals.size(); ++i) m_ticked << i;
    Q_EMIT changed();
}

void OnboardingAchievementController::failed()
{
    m_commitFailed = true;
    Q_EMIT changed();
}

void OnboardingAchievementController::continueOnboarding()
{
    if (!canContinue()) return;
    const QStringList picks = ap::picksOf(m_ticked, m_proposals);
    // Ticked outcomes may yield no picks when their types are empty, and then nothing is sent.
    if (picks.isEmpty()) return;
    // The lambda takes its values as parameters, not captures: a coroutine copies its parameters
    // into its frame, while captures would die with the temporary lambda.
    auto posting = [](OnboardingWalkerApi api, Json picks) -> QCoro::Task<void> {
        co_await api.commitAchievementPicks(std::move(picks));
    }(api(), json::fromStringList(picks));
    m_commitFailed = false;
    commitWith(std::move(posting), [this] { failed(); });
}

void OnboardingAchievementController::skip()
{
    if (!isOpen() || busy()) return;
    auto posting = [](OnboardingWalkerApi api) -> QCoro::Task<void> { co_await api.commitAchievementSkip(); }(api());
    m_commitFailed = false;
    commitWith(std::move(posting), [this] { failed(); });
}
