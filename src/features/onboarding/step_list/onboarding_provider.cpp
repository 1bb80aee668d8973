#include "features/onboarding/step_list/onboarding_provider.h"

#include "features/onboarding/onboarding_log.h"
#include "net/dio_client.h"
#include "services/auth_service.h"
#include "storage/file_logger.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QPointer>

#include <coroutine>
#include <stdexcept>

using namespace step_list;

namespace step_list_provider {

std::chrono::milliseconds pollDelay(int pollCount)
{
    using namespace std::chrono_literals;
    if (pollCount <= 0) return 20s;
    if (pollCount <= 3) return 15s;
    if (pollCount <= 8) return 10s;
    return 5s;
}

namespace {
QString prefillText(const Json& map, const char* key)
{
    const auto it = map.find(key);
    return it != map.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()).trimmed() : QString();
}
} // namespace

std::optional<QString> introductionPrefill(const std::optional<Json>& profile)
{
    if (!profile || !profile->is_object()) return std::nullopt;
    const Json* map = &*profile;
    if (const auto data = profile->find("data"); data != profile->end() && data->is_object()) map = &*data;
    const QString name = prefillText(*map, "name");
    QString intro = prefillText(*map, "introduction");
    if (name.isEmpty() && intro.isEmpty()) return std::nullopt;
    const QString prefix = name.isEmpty() ? QString() : name + QStringLiteral(" - ");
    if (!prefix.isEmpty() && intro.startsWith(prefix)) intro = intro.mid(prefix.size());
    return prefix + intro;
}

double progressOf(const std::optional<OnboardingConfig>& config, const std::optional<OnboardingStatus>& status)
{
    if (!config || !status || config->steps.isEmpty()) return 0;
    // Only the configured steps count, so legacy keys the configuration does not list cannot
    // carry the figure past the whole.
    QStringList counted;
    int done = 0;
    for (const OnboardingStep& step : config->steps) {
        if (counted.contains(step.id)) continue;
        counted << step.id;
        const OnboardingStepState state = status->getStepStatus(step.id).status;
        if (state == OnboardingStepState::completed || state == OnboardingStepState::skipped) ++done;
    }
    return double(done) / double(config->steps.size());
}

} // namespace step_list_provider

namespace {

QString loadFailureText(const std::exception_ptr& error) { return describeException(error); }

// The configuration and the status read side by side: decided by the first failure, by both
// replies, or by the time limit, whichever comes first. What comes after is dropped.
struct StepListLoad {
    std::optional<OnboardingConfig> config;
    std::optional<OnboardingStatus> status;
    std::exception_ptr error;
    bool timedOut = false;
    bool decided = false;
    std::coroutine_handle<> waiter;

    void decide()
    {
        decided = true;
        if (auto handle = std::exchange(waiter, {})) handle.resume();
    }
    void check()
    {
        if (!decided && (error || (config && status))) decide();
    }
    struct Awaiter {
        StepListLoad* load;
        bool await_ready() const noexcept { return load->decided; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { load->waiter = handle; }
        void await_resume() const noexcept {}
    };
};

QCoro::Task<void> loadStepListConfig(OnboardingRepository repository, std::shared_ptr<StepListLoad> load)
{
    try {
        auto call = repository.getConfig();
        OnboardingConfig config = co_await std::move(call);
        if (load->decided) co_return;
        load->config = std::move(config);
    } catch (...) {
        if (load->decided) co_return;
        load->error = std::current_exception();
    }
    load->check();
}

QCoro::Task<void> loadStepListStatus(OnboardingRepository repository, std::shared_ptr<StepListLoad> load)
{
    try {
        auto call = repository.getStatus();
        OnboardingStatus status = co_await std::move(call);
        if (load->decided) co_return;
        load->status = std::move(status);
    } catch (...) {
        if (load->decided) co_return;
        load->error = std::current_exception();
    }
    load->check();
}

QCoro::Task<void> limitStepListLoad(Clock& clock, std::shared_ptr<StepListLoad> load)
{
    co_await clock.delay(OnboardingProvider::kLoadLimit);
    if (load->decided) co_return;
    load->timedOut = true;
    load->decide();
}

const char* boolWord(bool value) { return value ? "true" : "false"; }

} // namespace

OnboardingProvider::OnboardingProvider(DioClient& http, Clock& clock, AuthService& session, ProfileFetcher profile,
                                       QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_session(&session)
    , m_profile(std::move(profile))
    , m_repository(http)
    , m_log(http.fileLog())
{
}

OnboardingProvider::~OnboardingProvider() { dispose(); }

QList<OnboardingStep> OnboardingProvider::steps() const { return m_config ? m_config->sortedSteps() : QList<OnboardingStep>(); }

std::optional<OnboardingStep> OnboardingProvider::currentStep() const
{
    if (!m_config || !m_status || !m_status->currentStepId) return std::nullopt;
    return m_config->getStepById(*m_status->currentStepId);
}

const StepStatus& OnboardingProvider::getStepStatus(const QString& stepId) const
{
    return m_status ? m_status->getStepStatus(stepId) : StepStatus::defaultStatus();
}

void OnboardingProvider::notify()
{
    if (!m_disposed) Q_EMIT changed();
}

void OnboardingProvider::log(const QString& message) const
{
    const QString line = QStringLiteral("[Onboarding] ") + message;
    qCDebug(lcOnboarding).noquote() << line;
    m_log->log(line);
}

QCoro::Task<void> OnboardingProvider::initialize()
{
    if (m_loading || m_disposed) co_return;
    QPointer<OnboardingProvider> self(this);
    log(QStringLiteral("initialize: start"));
    m_loading = true;
    m_error.reset();
    notify();

    auto load = std::make_shared<StepListLoad>();
    loadStepListConfig(m_repository, load);
    loadStepListStatus(m_repository, load);
    if (!load->decided) limitStepListLoad(m_clock, load);
    co_await StepListLoad::Awaiter{load.get()};
    if (!self || self->m_disposed) co_return;

    if (load->timedOut || load->error) {
        const QString text = load->timedOut ? QStringLiteral("Onboarding did not respond within 15s") : loadFailureText(load->error);
        m_error = QStringLiteral("Failed to load onboarding: ") + text;
        log(QStringLiteral("initialize: ERROR ") + text);
    } else {
        m_config = std::move(load->config);
        m_status = std::move(load->status);
        log(QStringLiteral("initialize: loaded steps=%1 currentStepId=%2 overall=%3 inProgress=%4")
                .arg(m_config->steps.size())
                .arg(m_status->currentStepId.value_or(QStringLiteral("null")), m_status->overallStatus.toString(),
                     QLatin1String(boolWord(m_status->hasInProgressStep()))));
        detach(loadInitialIntroduction(), QStringLiteral("OnboardingProvider.prefill"));
        if (!self || self->m_disposed) co_return;
        if (m_status->hasInProgressStep()) {
            log(QStringLiteral("initialize: starting poll loop (in-progress step detected)"));
            startPolling();
        }
        m_error.reset();
    }
    m_loading = false;
    notify();
    log(QStringLiteral("initialize: done isLoading=false hasError=") + QLatin1String(boolWord(m_error.has_value())));
}

QCoro::Task<void> OnboardingProvider::loadInitialIntroduction()
{
    QPointer<OnboardingProvider> self(this);
    try {
        auto fetch = m_profile();
        const std::optional<Json> profile = co_await std::move(fetch);
        if (!self || self->m_disposed) co_return;
        const std::optional<QString> prefill = step_list_provider::introductionPrefill(profile);
        if (!prefill) co_return;
        self->m_initialIntroduction = prefill;
        self->log(QStringLiteral("initialize: prefilled intro length=%1").arg(prefill->size()));
        self->notify();
    } catch (...) {
        if (self)
            self->log(QStringLiteral("initialize: profile fetch for prefill failed (non-fatal): ")
                      + describeException(std::current_exception()));
    }
}

QCoro::Task<void> OnboardingProvider::refreshStatus()
{
    QPointer<OnboardingProvider> self(this);
    try {
        auto call = m_repository.getStatus();
        OnboardingStatus status = co_await std::move(call);
        if (!self || self->m_disposed) co_return;
        self->m_status = std::move(status);
        self->notify();
    } catch (...) {
        qCDebug(lcOnboarding).noquote() << QStringLiteral("[OnboardingProvider] Refresh error: ")
                                               + describeException(std::current_exception());
    }
}

QCoro::Task<void> OnboardingProvider::fetchSummary()
{
    QPointer<OnboardingProvider> self(this);
    try {
        auto call = m_repository.getSummary();
        co_await std::move(call);
        if (self) self->notify();
    } catch (...) {
        qCDebug(lcOnboarding).noquote() << QStringLiteral("[OnboardingProvider] Summary error: ")
                                               + describeException(std::current_exception());
    }
}

void OnboardingProvider::startPolling()
{
    ++m_pollGeneration;
    m_pollCount = 0;
    scheduleNextPoll();
}

void OnboardingProvider::scheduleNextPoll()
{
    if (m_disposed) return;
    m_pollArmed = true;
    detach(pollAfter(step_list_provider::pollDelay(m_pollCount), m_pollGeneration), QStringLiteral("OnboardingProvider.poll"));
}

void OnboardingProvider::stopPolling()
{
    ++m_pollGeneration;
    m_pollArmed = false;
}

QCoro::Task<void> OnboardingProvider::pollAfter(std::chrono::milliseconds delay, quint64 generation)
{
    QPointer<OnboardingProvider> self(this);
    co_await m_clock.delay(delay, self.data());
    if (!self || self->m_disposed || generation != self->m_pollGeneration) co_return;
    self->m_pollArmed = false;
    const int count = ++self->m_pollCount;
    try {
        auto refresh = self->refreshStatus();
        co_await std::move(refresh);
        if (!self || self->m_disposed || generation != self->m_pollGeneration) co_return;
        const std::optional<OnboardingStatus>& status = self->m_status;
        const bool complete = status && status->overallStatus == OnboardingState::completed;
        const bool inProgress = status && status->hasInProgressStep();
        self->log(QStringLiteral("poll #%1: currentStepId=%2 overall=%3 inProgress=%4")
                      .arg(count)
                      .arg(status ? status->currentStepId.value_or(QStringLiteral("null")) : QStringLiteral("null"),
                           status ? status->overallStatus.toString() : QStringLiteral("null"), QLatin1String(boolWord(inProgress))));
        if (!complete && inProgress) {
            self->scheduleNextPoll();
            co_return;
        }
        self->log(QStringLiteral("poll: stopping (complete=") + QLatin1String(boolWord(complete)) + QLatin1Char(')'));
        self->stopPolling();
        if (complete) {
            auto summary = self->fetchSummary();
            co_await std::move(summary);
        }
    } catch (...) {
        if (!self || self->m_disposed || generation != self->m_pollGeneration) co_return;
        self->log(QStringLiteral("poll #%1: ERROR ").arg(count) + describeException(std::current_exception()));
        self->scheduleNextPoll();
    }
}

QCoro::Task<bool> OnboardingProvider::retryStep(QString stepId) { return runAction(Action::retry, std::move(stepId), Json()); }

QCoro::Task<bool> OnboardingProvider::skipStep(QString stepId) { return runAction(Action::skip, std::move(stepId), Json()); }

QCoro::Task<bool> OnboardingProvider::submitStep(QString stepId, Json data)
{
    return runAction(Action::submit, std::move(stepId), std::move(data));
}

QCoro::Task<bool> OnboardingProvider::completeOnboarding() { return runAction(Action::complete, QString(), Json()); }

QCoro::Task<bool> OnboardingProvider::runAction(Action action, QString stepId, Json data)
{
    if (action == Action::submit) {
        QStringList keys;
        if (data.is_object())
            for (auto it = data.begin(); it != data.end(); ++it) keys << QString::fromStdString(it.key());
        log(QStringLiteral("submitStep: stepId=") + stepId + QStringLiteral(" dataKeys=[") + keys.join(QStringLiteral(", "))
            + QLatin1Char(']'));
    }
    if (m_submitting || m_disposed) co_return false;
    QPointer<OnboardingProvider> self(this);
    m_submitting = true;
    m_error.reset();
    notify();
    std::optional<OnboardingStatus> returned;
    std::exception_ptr failure;
    try {
        switch (action) {
        case Action::retry: {
            auto call = m_repository.retryStep(stepId);
            returned = co_await std::move(call);
            break;
        }
        case Action::skip: {
            auto call = m_repository.skipStep(stepId);
            returned = co_await std::move(call);
            break;
        }
        case Action::submit: {
            auto call = m_repository.kickOff(stepId, std::move(data));
            co_await std::move(call);
            break;
        }
        case Action::complete: {
            auto call = m_repository.completeOnboarding(QStringLiteral("user_skipped"), m_session);
            returned = co_await std::move(call);
            break;
        }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || self->m_disposed) co_return false;
    if (failure) {
        const QString text = describeException(failure);
        switch (action) {
        case Action::retry:
            self->m_error = QStringLiteral("Failed to retry step: ") + text;
            qCDebug(lcOnboarding).noquote() << QStringLiteral("[OnboardingProvider] Retry error: ") + text;
            break;
        case Action::skip:
            self->m_error = QStringLiteral("Failed to skip step: ") + text;
            qCDebug(lcOnboarding).noquote() << QStringLiteral("[OnboardingProvider] Skip error: ") + text;
            break;
        case Action::submit:
            self->m_error = QStringLiteral("Failed to submit step: ") + text;
            self->log(QStringLiteral("submitStep: ERROR stepId=") + stepId + QLatin1Char(' ') + text);
            break;
        case Action::complete:
            self->m_error = QStringLiteral("Failed to complete onboarding: ") + text;
            qCDebug(lcOnboarding).noquote() << QStringLiteral("[OnboardingProvider] Complete onboarding error: ") + text;
            break;
        }
        self->m_submitting = false;
        self->notify();
        co_return false;
    }
    switch (action) {
    case Action::retry:
        self->m_status = std::move(returned);
        self->startPolling();
        break;
    case Action::skip: self->m_status = std::move(returned); break;
    case Action::submit: {
        self->log(QStringLiteral("submitStep: kickoff accepted stepId=") + stepId);
        auto refresh = self->refreshStatus();
        co_await std::move(refresh);
        if (!self || self->m_disposed) co_return false;
        self->startPolling();
        break;
    }
    case Action::complete:
        self->m_status = std::move(returned);
        self->stopPolling();
        break;
    }
    self->m_submitting = false;
    self->notify();
    co_return true;
}

void OnboardingProvider::togglePlatform(const QString& platform)
{
    QStringList next = m_platforms;
    if (next.contains(platform)) {
        if (next.size() > 1) next.removeAll(platform);
    } else {
        next << platform;
    }
    m_platforms = next;
    notify();
}

void OnboardingProvider::setLinkedinUsername(const QString& text)
{
    m_linkedinUsername = text;
    notify();
}

void OnboardingProvider::dispose()
{
    if (m_disposed) return;
    stopPolling();
    m_disposed = true;
}
