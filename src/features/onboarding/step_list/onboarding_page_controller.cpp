/*
 * Drives the onboarding step page on top of an OnboardingProvider that start creates and loads.
 * Each change of the provider comes back through onProviderChanged and is passed on as changed,
 * and the queries then work out view, chips and card afresh from the provider's state. User
 * actions pick the step shown at that moment, run as detached coroutines on the provider and show
 * a toast when they fail. Before start there is no provider: the page counts as loading, and the
 * step actions do nothing. A visit ends at the summary once onboarding is completed, or at home
 * when the user leaves first.
 */
#include "features/onboarding/step_list/onboarding_page_controller.h"

#include "app/toast_queue.h"
#include "routing/context_utils.h"
#include "routing/router.h"
#include "routing/role_based_navigation.h"
#include "services/user_service.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/frame_scheduler.h"
#include "features/onboarding/step_list/onboarding_step_presentation.h"

#include <algorithm>

using namespace step_list;

namespace step_page {

// The provider's current step wins, whatever its status; otherwise the first step in list order
// that is not terminal. With steps A (terminal), B and C (both open) and no current step, B is
// shown. No value means either that there are no steps or that all are terminal; allComplete tells
// the two apart.
std::optional<OnboardingStep> shownStep(const OnboardingProvider& provider)
{
    const QList<OnboardingStep> steps = provider.steps();
    if (steps.isEmpty()) return std::nullopt;
    if (std::optional<OnboardingStep> current = provider.currentStep()) return current;
    for (const OnboardingStep& step : steps)
        if (!provider.getStepStatus(step.id).status.isTerminal()) return step;
    return std::nullopt;
}

// The introduction step has its own body with the text, the platforms and perhaps a username; any
// other step sends just "input". The platform list is sent even when empty, but an empty username
// leaves its key out.
Json submitData(const QString& stepId, const QString& text, const QStringList& platforms,
                const std::optional<QString>& linkedinUsername)
{
    Json data = Json::object();
    if (stepId != QLatin1String("introduction")) {
        data["input"] = text.toStdString();
        return data;
    }
    data["introduction"] = text.toStdString();
    data["onboardingPlatforms"] = json::fromStringList(platforms);
    if (linkedinUsername && !linkedinUsername->isEmpty()) data["linkedinUsername"] = linkedinUsername->toStdString();
    return data;
}

} // namespace step_page

// The field model is a child of the controller, so Qt deletes it along with the page.
OnboardingPageController::OnboardingPageController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_stepField(new OnboardingInputFieldModel(this))
{
}

// A page that was never started has no provider to dispose of.
OnboardingPageController::~OnboardingPageController()
{
    if (m_provider) m_provider->dispose();
}

// A second call does nothing, so there is one provider and one connection for the life of the
// page.
void OnboardingPageController::start()
{
    if (m_provider) return;
    // The profile callback keeps a reference to the http client and a pointer to the clock, so
    // both must outlive the provider. The time is read at each fetch, not when the page starts.
    m_provider = std::make_unique<OnboardingProvider>(
        m_services.http(), m_services.clock(), m_services.auth(),
        [&http = m_services.http(), cache = m_services.sharedPreferences(), clock = &m_services.clock()] {
            return UserService::fetchUserProfile(http, cache, clock->now());
        });
    // Connected before initialize runs, so that a change it reports right away is not missed.
    connect(m_provider.get(), &OnboardingProvider::changed, this, &OnboardingPageController::onProviderChanged);
    detach(m_provider->initialize(), QStringLiteral("OnboardingPage.initialize"));
}

void OnboardingPageController::onProviderChanged()
{
    const auto& status = m_provider->status();
    // The flag is set before the callback is queued: the provider may change again before the
    // frame ends, and each such change would otherwise queue another navigation.
    if (status && status->overallStatus == OnboardingState::completed && !m_sentToSummary) {
        // Once per visit, after the frame that shows the last state.
        m_sentToSummary = true;
        QPointer<OnboardingPageController> self(this);
        // Both conditions are tested when the callback runs, not when it is queued. By then the
        // page may be destroyed, which empties the guarded pointer, or the user may have left for
        // home, which sets m_left and must not be overridden by the summary.
        m_services.frames()->addPostFrameCallback([self] {
            if (self && !self->m_left)
                ContextUtils::safeNavigate(self.data(), self->m_services.held<Router>(), QStringLiteral("/onboarding/summary"));
        });
    }
    Q_EMIT changed();
}

// Loading is tested before the error, so an error still held while a new load runs does not show.
OnboardingPageController::View OnboardingPageController::view() const
{
    if (!m_provider || m_provider->isLoading()) return View::Loading;
    if (m_provider->error()) return View::Error;
    return View::Content;
}

QString OnboardingPageController::errorText() const
{
    return m_provider ? m_provider->error().value_or(QString()) : QString();
}

bool OnboardingPageController::busy() const { return m_provider && m_provider->isSubmitting(); }

// Both the config and the status must be there; chips relies on this before it reads through the
// status.
bool OnboardingPageController::hasProgress() const { return m_provider && m_provider->config() && m_provider->status(); }

QString OnboardingPageController::percentText() const
{
    return step_look::percentText(m_provider ? m_provider->progress() : 0);
}

// Keeps the bar between empty and full: a progress of 1.2 gives 1.0. percentText passes the
// progress on unclamped.
double OnboardingPageController::barFraction() const
{
    return m_provider ? std::clamp(m_provider->progress(), 0.0, 1.0) : 0;
}

QVariantList OnboardingPageController::chips() const
{
    QVariantList out;
    if (!hasProgress()) return out;
    const std::optional<QString> current = m_provider->status()->currentStepId;
    const QList<OnboardingStep> steps = m_provider->steps();
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // With no current step id the comparison is false for every step, so no chip is marked,
        // although the card may still show the first open step.
        const bool isCurrent = current == steps[i].id;
        const step_look::Chip chip = step_look::stepChip(isCurrent, m_provider->getStepStatus(steps[i].id).status);
        out << QVariantMap{{QStringLiteral("stepId"), steps[i].id},
                           {QStringLiteral("title"), steps[i].title},
                           {QStringLiteral("number"), int(i + 1)},
                           {QStringLiteral("tone"), int(chip.tone)},
                           {QStringLiteral("indicator"), int(chip.indicator)},
                           {QStringLiteral("medium"), chip.medium},
                           {QStringLiteral("current"), isCurrent}};
    }
    return out;
}

// An empty step list does not count as complete; then there is neither a card nor a completed
// state.
bool OnboardingPageController::allComplete() const
{
    return m_provider && !m_provider->steps().isEmpty() && !step_page::shownStep(*m_provider);
}

bool OnboardingPageController::hasCard() const { return m_provider && step_page::shownStep(*m_provider).has_value(); }

// Flattens the shown step, its status and its look into one map, with enums as ints. The map is
// empty when there is no step to show.
QVariantMap OnboardingPageController::card() const
{
    if (!m_provider) return {};
    const std::optional<OnboardingStep> step = step_page::shownStep(*m_provider);
    if (!step) return {};
    const StepStatus& status = m_provider->getStepStatus(step->id);
    const bool failed = status.status == OnboardingStepState::failed;
    const step_look::Card look = step_look::stepCard(*step, status, failed, step->canSkip);
    const step_look::Glyph glyph = step_look::stepGlyph(step->icon);
    QVariantList substeps;
    // Substeps are listed only when the look asks for them; otherwise the list stays empty even if
    // the status has some.
    if (look.substeps)
        for (const SubstepStatus& sub : status.substeps) {
            const step_look::Substep row = step_look::substep(sub);
            substeps << QVariantMap{{QStringLiteral("title"), row.title},
                                    {QStringLiteral("tone"), int(row.tone)},
                                    {QStringLiteral("glyph"), int(row.glyph)},
                                    {QStringLiteral("error"), row.error}};
        }
    const bool intro = step->id == QLatin1String("introduction");
    // Only the introduction is prefilled; other steps start with an empty text.
    const QString initial = intro ? m_provider->initialIntroduction().value_or(QString()) : QString();
    // The formId is made of the step id and the prefilled text, so it changes when either does:
    // "input-introduction-" becomes "input-introduction-Hi" once the text "Hi" is loaded.
    return QVariantMap{
        {QStringLiteral("stepId"), step->id},
        {QStringLiteral("title"), step->title},
        {QStringLiteral("description"), step->description.value_or(QString())},
        {QStringLiteral("glyphAsset"), glyph.platformAsset},
        {QStringLiteral("glyphName"), glyph.glyphName},
        {QStringLiteral("glyphTone"), int(step_look::glyphTone(status.status))},
        {QStringLiteral("content"), int(look.content)},
        {QStringLiteral("headerSkip"), look.headerSkip},
        {QStringLiteral("badgeKind"), int(look.badge.kind)},
        {QStringLiteral("badgeTone"), int(step_look::badgeTone(look.badge.kind))},
        {QStringLiteral("badgeMessage"), look.badge.message},
        {QStringLiteral("retry"), look.badge.retry},
        {QStringLiteral("skip"), look.badge.skip},
        {QStringLiteral("substeps"), substeps},
        {QStringLiteral("introduction"), intro},
        {QStringLiteral("inputLabel"), intro ? QStringLiteral("Tell us about yourself") : QStringLiteral("Your input")},
        {QStringLiteral("inputHint"), intro ? QStringLiteral("Share your background, interests, and what you'd like to achieve...")
                                            : QStringLiteral("Enter your response...")},
        {QStringLiteral("inputNote"), intro ? QStringLiteral("This helps us personalize your experience") : QString()},
        {QStringLiteral("formId"), QStringLiteral("input-") + step->id + QLatin1Char('-') + initial},
        {QStringLiteral("initialText"), initial},
    };
}

// Holds back only the introduction, and only while LinkedIn is picked with no username. The name
// is trimmed first, so one made of blanks counts as missing.
bool OnboardingPageController::submitAllowed() const
{
    if (!m_provider) return false;
    const std::optional<OnboardingStep> step = step_page::shownStep(*m_provider);
    if (!step || step->id != QLatin1String("introduction")) return true;
    return !linkedinPicked() || !m_provider->linkedinUsername().value_or(QString()).trimmed().isEmpty();
}

bool OnboardingPageController::twitterPicked() const
{
    return m_provider && m_provider->onboardingPlatforms().contains(QStringLiteral("twitter"));
}

bool OnboardingPageController::linkedinPicked() const
{
    return m_provider && m_provider->onboardingPlatforms().contains(QStringLiteral("linkedin"));
}

// Loads again on the same provider, so the connection made in start still serves.
void OnboardingPageController::tryAgain()
{
    if (m_provider) detach(m_provider->initialize(), QStringLiteral("OnboardingPage.initialize"));
}

// The step is looked up at the time of the call, and the body is built before the coroutine
// starts, so later edits of platforms or username do not alter what is sent.
void OnboardingPageController::submit(const QString& text)
{
    if (!m_provider) return;
    const std::optional<OnboardingStep> step = step_page::shownStep(*m_provider);
    if (!step || !step->requiresUserInput) return;
    const Json data = step_page::submitData(step->id, text.trimmed(), m_provider->onboardingPlatforms(),
                                            m_provider->linkedinUsername());
    detach(runStepAction(QStringLiteral("submit"), step->id, data, QStringLiteral("Failed to submit")),
           QStringLiteral("OnboardingPage.submit"));
}

// Does nothing unless the shown step has failed, so a call that comes after its state moved on is
// dropped.
void OnboardingPageController::retry()
{
    if (!m_provider) return;
    const std::optional<OnboardingStep> step = step_page::shownStep(*m_provider);
    if (!step || m_provider->getStepStatus(step->id).status != OnboardingStepState::failed) return;
    detach(runStepAction(QStringLiteral("retry"), step->id, Json(), QStringLiteral("Failed to retry step")),
           QStringLiteral("OnboardingPage.retry"));
}

// The step's own canSkip decides, whatever the view offered.
void OnboardingPageController::skip()
{
    if (!m_provider) return;
    const std::optional<OnboardingStep> step = step_page::shownStep(*m_provider);
    if (!step || !step->canSkip) return;
    detach(runStepAction(QStringLiteral("skip"), step->id, Json(), QStringLiteral("Failed to skip step")),
           QStringLiteral("OnboardingPage.skip"));
}

// Shared path of submit, retry and skip. The arguments are taken by value because the coroutine
// outlives the call that started it, and references to the caller's locals would dangle after the
// first suspension.
QCoro::Task<void> OnboardingPageController::runStepAction(QString which, QString stepId, Json data, QString fallback)
{
    QPointer<OnboardingPageController> self(this);
    // This plain pointer is used only up to the first suspension; afterwards the provider is
    // reached through the guarded pointer.
    OnboardingProvider* provider = m_provider.get();
    bool ok = false;
    if (which == QLatin1String("submit")) {
        auto call = provider->submitStep(stepId, std::move(data));
        ok = co_await std::move(call);
    } else if (which == QLatin1String("retry")) {
        auto call = provider->retryStep(stepId);
        ok = co_await std::move(call);
    } else {
        auto call = provider->skipStep(stepId);
        ok = co_await std::move(call);
    }
    // The page may have been destroyed during the wait, so self is tested before any member is
    // touched. Success shows no toast.
    if (!self || ok) co_return;
    // The provider's own message is preferred; a missing or empty one gives way to the fallback of
    // the action.
    self->toast(self->m_provider->error().value_or(QString()).isEmpty() ? fallback : *self->m_provider->error());
}

void OnboardingPageController::togglePlatform(const QString& platform)
{
    if (m_provider) m_provider->togglePlatform(platform);
}

void OnboardingPageController::setLinkedinUsername(const QString& text)
{
    if (m_provider) m_provider->setLinkedinUsername(text);
}

// "skip_now" leaves at once and tells the provider nothing, so it works even before start.
// "dont_show" first completes onboarding and needs a provider. Other values are ignored.
void OnboardingPageController::chooseOption(const QString& value)
{
    if (value == QLatin1String("skip_now")) leaveForHome();
    else if (value == QLatin1String("dont_show") && m_provider) detach(runDontShow(), QStringLiteral("OnboardingPage.dontShow"));
}

// The caller must have checked that there is a provider. The page is left only if completion
// succeeds; on failure the user stays and sees the reason.
QCoro::Task<void> OnboardingPageController::runDontShow()
{
    QPointer<OnboardingPageController> self(this);
    auto call = m_provider->completeOnboarding();
    const bool ok = co_await std::move(call);
    if (!self) co_return;
    if (ok) {
        self->leaveForHome();
        co_return;
    }
    const QString error = self->m_provider->error().value_or(QString());
    self->toast(error.isEmpty() ? QStringLiteral("Failed to complete onboarding") : error);
}

void OnboardingPageController::toast(const QString& text)
{
    ContextUtils::safeShowSnackBar(this, m_services.toasts(), text, ToastVariant::error);
}

// Ends the visit for both "skip_now" and a successful "dont_show". The flag is set before
// navigating, so a summary callback already waiting for its frame finds it set.
void OnboardingPageController::leaveForHome()
{
    // Leaving for home also ends the visit: a completed state no longer leads to the summary.
    m_left = true;
    ContextUtils::safeNavigate(this, m_services.held<Router>(), RoleBasedNavigation::homeForBreakpoint(m_services));
}
