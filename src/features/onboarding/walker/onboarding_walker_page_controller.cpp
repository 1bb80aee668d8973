/*
 * Gives onboarding pages their shared footing: one walker client made by open(), busy bits,
 * navigation back to the walker route, and the outcome of commits and sign-ins. Nearly every
 * action depends on isOpen(), which needs both the client and a living root, so calls made before
 * open() or after the root went do nothing visible. The coroutines are static and hold no bare
 * page pointer; they turn exceptions into outcome values, and commitThenWalker() checks its
 * QPointer again after the wait before it navigates.
 */
#include "features/onboarding/walker/onboarding_walker_page_controller.h"

#include "app/app_lifecycle.h"
#include "features/onboarding/walker/onboarding_walk_moves.h"
#include "app/web_auth_session.h"
#include "routing/context_utils.h"
#include "routing/router.h"
#include "features/onboarding/onboarding_log.h"
#include "utils/frame_scheduler.h"

OnboardingWalkerPageController::OnboardingWalkerPageController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_rootStays(&services)
{
    // Both controllers are children of this object, so Qt deletes them with the page.
    m_progressStrip = new OnboardingProgressStripController(services, this);
    m_skipOptions = new OnboardingSkipController(services, this);
}

OnboardingWalkerPageController::~OnboardingWalkerPageController() = default;

// The client is taken by value, so the coroutine frame holds its own and the read can finish after
// the page is gone.
QCoro::Task<ClientReply<WalkerState>> OnboardingWalkerPageController::readWalkerState(OnboardingWalkerApi api)
{
    try {
        auto reading = api.getState();
        WalkerState state = co_await std::move(reading);
        co_return ClientReply<WalkerState>::success(std::move(state));
    } catch (const std::exception& e) {
        co_return onboardingReadFailure<WalkerState>(e);
    }
}

bool OnboardingWalkerPageController::open(std::shared_ptr<HttpEngine> engine)
{
    // A second call keeps the first client and ignores the engine it was given, so the lifecycle
    // signal is never connected twice.
    if (m_api) return true;
    m_api = std::make_unique<OnboardingWalkerApi>(m_services, std::move(engine));
    m_lifecycleListener = new QObject(this);
    // The listener is the connection's context object: deleting it drops the connection while the
    // page itself lives on.
    connect(&m_services.lifecycle(), &AppLifecycle::resumed, m_lifecycleListener, [this] {
        if (isOpen()) returnedToForeground();
    });
    return true;
}

// Deleting null is harmless and the QPointer clears itself, so this may run before open() or more
// than once.
void OnboardingWalkerPageController::stopHearingLifecycle() { delete m_lifecycleListener; }

bool OnboardingWalkerPageController::beginBusy(int kind)
{
    if (isBusy(kind)) return false;
    // Kind 3 sets bit 8, leaving the other kinds' bits alone. A kind outside 0 to 31 would make
    // the shift undefined.
    m_busy |= 1u << kind;
    Q_EMIT changed();
    return true;
}

void OnboardingWalkerPageController::endBusy(int kind)
{
    // Ending a kind that is not running emits nothing, so the view hears only real changes.
    if (!isBusy(kind)) return;
    m_busy &= ~(1u << kind);
    Q_EMIT changed();
}

void OnboardingWalkerPageController::replaceLocation(const QString& location)
{
    if (!isOpen()) return;
    if (Router* router = m_services.held<Router>()) router->replace(location);
}

bool OnboardingWalkerPageController::leaveUnlessCurrent(const WalkerState& state, const QString& moduleId)
{
    // A walker without a current substep does not move the page. With the page on module "a" and
    // the substep on "b", the test falls through and the page leaves.
    if (!state.currentSubstep || state.currentSubstep->moduleId == moduleId) return false;
    // Still true when the move is already scheduled or the page is closed, so the caller knows the
    // state is not for this page.
    if (m_leaving || !isOpen()) return true;
    // Never set back, so one page schedules at most one such move.
    m_leaving = true;
    QPointer<OnboardingWalkerPageController> self(this);
    // The callback may run after the page has gone, hence the QPointer and the second check inside
    // it.
    m_services.frames()->addPostFrameCallback([self] {
        if (alive(self)) self->returnToWalkerOnItsOwn();
    });
    return true;
}

void OnboardingWalkerPageController::returnToWalkerOnItsOwn()
{
    if (!isOpen()) return;
    Router* router = m_services.held<Router>();
    if (!router) return;
    // Noted before the replace, while currentPath() is still the route being left.
    m_services.made<OnboardingWalkMoves>().note(*router, router->currentPath(), QString::fromLatin1(kWalkerRoute));
    router->replace(QString::fromLatin1(kWalkerRoute));
}

void OnboardingWalkerPageController::showSnack(const QString& text)
{
    if (isOpen()) ContextUtils::safeShowSnackBar(this, m_services.toasts(), text);
}

QCoro::Task<OnboardingWalkerPageController::CommitOutcome>
OnboardingWalkerPageController::commitThenWalker(QPointer<OnboardingWalkerPageController> page,
                                                 QCoro::Task<void> commit, QString tag)
{
    CommitOutcome outcome;
    try {
        co_await std::move(commit);
        outcome.saved = true;
    } catch (const std::exception& e) {
        outcome.failure = QString::fromUtf8(e.what());
        qCDebug(lcOnboarding).noquote() << tag + QStringLiteral(" commit failed: ") + outcome.failure;
    }
    // Outside the try, so an exception from navigating is not reported as a failed commit. The
    // outcome is returned even when the page has gone.
    if (outcome.saved && alive(page)) page->replaceLocation(QString::fromLatin1(kWalkerRoute));
    co_return outcome;
}

bool OnboardingWalkerPageController::SignInOutcome::succeeded() const
{
    // A sign-in that threw has no result and so never counts as succeeded.
    return result && result->value(QStringLiteral("status")) == QLatin1String("success");
}

QCoro::Task<OnboardingWalkerPageController::SignInOutcome> OnboardingWalkerPageController::signIn(OAuthRoot root, OAuthConnectTarget target)
{
    SignInOutcome outcome;
    try {
        auto connecting = OAuthConnectionService::connect(root, target.provider, target.product);
        outcome.result = co_await std::move(connecting);
    } catch (const WebAuthError& e) {
        outcome.cancelled = e.kind() == WebAuthError::Kind::canceled;
        outcome.failure = QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        outcome.failure = QString::fromUtf8(e.what());
    }
    // Some cancellations are recognisable only by their text. The match is case-sensitive and
    // covers just these two spellings.
    if (outcome.failure.contains(QLatin1String("CANCELED")) || outcome.failure.contains(QLatin1String("cancelled")))
        outcome.cancelled = true;
    co_return outcome;
}

bool OnboardingWalkerPageController::reportSignIn(const SignInOutcome& outcome, const QString& tag)
{
    if (outcome.succeeded()) return true;
    // A result here carries a status other than success; its own message wins, and an empty one
    // falls back to the general text. A cancelled sign-in without a result stays silent.
    if (outcome.result) {
        const QString message = outcome.result->value(QStringLiteral("message"));
        showSnack(message.isEmpty() ? QString::fromLatin1(kConnectFailed) : message);
    } else if (!outcome.cancelled) {
        qCDebug(lcOnboarding).noquote() << tag + QStringLiteral(" connect failed: ") + outcome.failure;
        showSnack(QString::fromLatin1(kConnectFailed));
    }
    return false;
}
