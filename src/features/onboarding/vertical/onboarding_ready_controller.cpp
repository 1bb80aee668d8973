/*
 * Shows the hand-off that fits the current onboarding state and carries it out when the button is
 * pressed. The texts are worked out anew at each read, so they follow the provider without being
 * stored. Starting completes the provider first, then either leaves at once or waits for the
 * introduction to be marked; m_starting blocks both start() and back() during that wait.
 */
#include "features/onboarding/vertical/onboarding_ready_controller.h"

#include "features/onboarding/vertical/vertical_flow_rules.h"
#include "features/onboarding/vertical/vertical_onboarding_provider.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/walker/onboarding_walker_api.h"
#include "utils/async.h"

#include <QPointer>

using vertical_flow::Handoff;

namespace {

// Without a provider the stub's texts are used, so the properties can be read at any time.
const vertical_flow::HandoffText& readyTextOf(const VerticalOnboardingProvider* provider)
{
    return vertical_flow::handoffText(provider ? vertical_flow::handoffFor(provider->state()) : Handoff::stub);
}

} // namespace

OnboardingReadyController::OnboardingReadyController(AppServices& services, QObject* parent)
    : VerticalFlowPageController(QString::fromLatin1(vertical_flow::kReadyRoute), services, parent)
{
}

bool OnboardingReadyController::walkerHandoff() const { return readyTextOf(provider()).marksIntroComplete; }
QString OnboardingReadyController::title() const { return QString::fromUtf8(readyTextOf(provider()).title); }
QString OnboardingReadyController::body() const { return QString::fromUtf8(readyTextOf(provider()).body); }
QString OnboardingReadyController::buttonLabel() const { return QString::fromUtf8(readyTextOf(provider()).buttonLabel); }

void OnboardingReadyController::start()
{
    VerticalOnboardingProvider* p = provider();
    if (!p || m_starting) return;
    // The hand-off is decided before complete() so that what the user saw is what happens.
    const vertical_flow::HandoffText& handoff = readyTextOf(p);
    const QString route = QString::fromLatin1(handoff.route);
    p->complete();
    // The stub has nothing to wait for, so it moves on in the same call and never sets m_starting.
    if (!handoff.marksIntroComplete) {
        replaceIfShown(route);
        return;
    }
    m_starting = true;
    Q_EMIT changed();
    // The lambda captures nothing and takes all it needs as parameters, which are copied into the
    // coroutine. Captures would die with the temporary lambda at the first suspension.
    detach(
        [](QPointer<OnboardingReadyController> self, OnboardingWalkerApi api, QString route) -> QCoro::Task<void> {
            try {
                auto marking = api.markIntroComplete();
                co_await std::move(marking);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote()
                    << "[OnboardingReady] introduction not marked complete: " + QString::fromUtf8(e.what());
            }
            // The controller may have been deleted during the wait, so no member is touched before
            // this check.
            if (!self) co_return;
            self->m_starting = false;
            Q_EMIT self->changed();
            self->replaceIfShown(route);
        }(QPointer<OnboardingReadyController>(this), OnboardingWalkerApi(root()), route),
        QStringLiteral("[OnboardingReady] start"));
}

void OnboardingReadyController::back()
{
    VerticalOnboardingProvider* p = provider();
    if (!p || m_starting) return;
    // The answer is taken back before the move, so the flow page opens on the earlier state.
    p->goBack();
    replaceIfShown(QString::fromLatin1(vertical_flow::kFlowRoute));
}
