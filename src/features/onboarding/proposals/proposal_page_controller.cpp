/*
 * Runs the load and the commit that the proposal pages share. A load goes from start() or a retry
 * through load() into m_state, whose callback runs stateRead(); that either records an error,
 * leaves for the walker, or hands the state to the page's own apply() and then loaded(). A commit
 * wraps the answer in a posting task and passes it to commitWith(), which holds the Commit busy
 * flag while the task runs. Both paths need the page open, and the busy flag keeps a second commit
 * out until the first has failed.
 */
#include "features/onboarding/proposals/proposal_page_controller.h"

#include "features/onboarding/onboarding_log.h"
#include "utils/async.h"
#include "utils/json.h"

namespace {
// "[OnboardingCompetitors]" without its brackets: Loaded puts its own around the tag.
QString proposalLoadTag(const char* tag)
{
    // Each bracket is checked on its own, so a tag without brackets passes through unchanged.
    QString plain = QString::fromLatin1(tag);
    if (plain.startsWith(QLatin1Char('['))) plain.remove(0, 1);
    if (plain.endsWith(QLatin1Char(']'))) plain.chop(1);
    return plain;
}
} // namespace

ProposalPageController::ProposalPageController(Page page, AppServices& services, QObject* parent)
    : OnboardingWalkerPageController(services, parent)
    , m_page(page)
    , m_handsProgress(page.handsProgress)
    , m_state(this, proposalLoadTag(page.tag), [this] { stateRead(); })
{
}

ProposalPageController::~ProposalPageController() = default;

Json ProposalPageController::configOf(const WalkerState& state)
{
    // A config that is not a map also becomes an empty one, so callers can look up keys without
    // checking its kind first.
    return state.currentSubstep && state.currentSubstep->config.is_object() ? state.currentSubstep->config : Json::object();
}

void ProposalPageController::start()
{
    // The isOpen() test comes first so that a second call neither opens nor loads again.
    if (isOpen() || !open()) return;
    load();
}

void ProposalPageController::load()
{
    if (!isOpen()) return;
    m_loading = true;
    m_loadError.reset();
    Q_EMIT changed();
    detach(m_state.load([api = api()] { return readWalkerState(api); }), QString::fromLatin1(m_page.tag) + QStringLiteral(" load"));
}

void ProposalPageController::stateRead()
{
    // A load on its way (the view was told when it began), or a page that has closed.
    if (m_state.loading() || !isOpen()) return;
    if (m_state.failed()) {
        m_loading = false;
        m_loadError = m_state.error();
        Q_EMIT changed();
        return;
    }
    const WalkerState& state = *m_state.value();
    // Loading stays on: the skeleton shows until the walker takes over.
    if (m_page.leavesForOtherModules && leaveUnlessCurrent(state, QString::fromLatin1(m_page.moduleId))) return;
    try {
        // The progress is taken after apply() returns, so when apply() throws, the progress of the
        // last good load stays.
        apply(state);
        m_progress = state.progress;
    } catch (const std::exception& e) {
        const QString failure = QString::fromUtf8(e.what());
        qCDebug(lcOnboarding).noquote() << QString::fromLatin1(m_page.tag) + QStringLiteral(" load failed: ") + failure;
        m_loading = false;
        m_loadError = failure;
        Q_EMIT changed();
        return;
    }
    m_loading = false;
    Q_EMIT changed();
    // Runs last, so a page's hook finds loading already off and the view already told.
    loaded();
}

bool ProposalPageController::commit(Json answer, QString substepId, std::function<void()> failed)
{
    // Tested before the posting is built: a QCoro task starts running when it is called, so a
    // later refusal would come after the request had begun.
    if (!isOpen() || busy()) return false;
    // The values are passed as parameters, not captured, because the coroutine outlives this
    // temporary lambda and keeps its own copies of parameters only.
    auto posting = [](OnboardingWalkerApi api, Json answer, QString moduleId, QString substepId) -> QCoro::Task<void> {
        co_await api.commitSubstep(std::move(answer), std::move(moduleId), std::move(substepId));
    }(api(), std::move(answer), QString::fromLatin1(m_page.moduleId), std::move(substepId));
    return commitWith(std::move(posting), std::move(failed));
}

bool ProposalPageController::commitWith(QCoro::Task<void> posting, std::function<void()> failed)
{
    if (!isOpen() || !beginBusy(Commit)) return false;
    detach(
        [](QPointer<ProposalPageController> self, QCoro::Task<void> posting, std::function<void()> failed,
           QString tag) -> QCoro::Task<void> {
            auto committing = commitThenWalker(QPointer<OnboardingWalkerPageController>(self.data()), std::move(posting), tag);
            const CommitOutcome outcome = co_await std::move(committing);
            // After the await the page may be gone, so self is tested before it is touched.
            if (outcome.saved || !alive(self)) co_return;
            self->endBusy(Commit);
            if (failed) failed();
        }(QPointer<ProposalPageController>(this), std::move(posting), std::move(failed), QString::fromLatin1(m_page.tag)),
        QString::fromLatin1(m_page.tag) + QStringLiteral(" commit"));
    return true;
}
