#include "features/onboarding/proposals/proposal_page_controller.h"

#include "repositories/onboarding_log.h"
#include "utils/async.h"
#include "utils/json.h"

ProposalPageController::ProposalPageController(Page page, AppServices& services, QObject* parent)
    : OnboardingWalkerPageController(services, parent)
    , m_page(page)
    , m_handsProgress(page.handsProgress)
{
}

ProposalPageController::~ProposalPageController() = default;

Json ProposalPageController::configOf(const WalkerState& state)
{
    return state.currentSubstep && state.currentSubstep->config.is_object() ? state.currentSubstep->config : Json::object();
}

void ProposalPageController::start()
{
    if (isOpen() || !open()) return;
    load();
}

void ProposalPageController::load()
{
    if (!isOpen()) return;
    m_loading = true;
    m_loadError.reset();
    const int generation = ++m_generation;
    Q_EMIT changed();
    detach(
        [](QPointer<ProposalPageController> self, int generation, OnboardingWalkerApi api) -> QCoro::Task<void> {
            std::optional<QString> failure;
            try {
                auto reading = api.getState();
                const WalkerState state = co_await std::move(reading);
                if (!alive(self) || generation != self->m_generation) co_return;
                // Loading stays on: the skeleton shows until the walker takes over.
                if (self->m_page.leavesForOtherModules
                    && self->leaveUnlessCurrent(state, QString::fromLatin1(self->m_page.moduleId)))
                    co_return;
                self->apply(state);
                self->m_progress = state.progress;
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
            }
            if (!alive(self) || generation != self->m_generation) co_return;
            self->m_loading = false;
            if (failure) {
                qCDebug(lcOnboarding).noquote() << QString::fromLatin1(self->m_page.tag) + QStringLiteral(" load failed: ") + *failure;
                self->m_loadError = failure;
                Q_EMIT self->changed();
                co_return;
            }
            Q_EMIT self->changed();
            self->loaded();
        }(QPointer<ProposalPageController>(this), generation, api()),
        QString::fromLatin1(m_page.tag) + QStringLiteral(" load"));
}

bool ProposalPageController::commit(Json answer, QString substepId, std::function<void()> failed)
{
    if (!isOpen() || busy()) return false;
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
            if (outcome.saved || !alive(self)) co_return;
            self->endBusy(Commit);
            if (failed) failed();
        }(QPointer<ProposalPageController>(this), std::move(posting), std::move(failed), QString::fromLatin1(m_page.tag)),
        QString::fromLatin1(m_page.tag) + QStringLiteral(" commit"));
    return true;
}
