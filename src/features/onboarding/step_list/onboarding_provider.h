#pragma once

// The state of one visit to the step-list onboarding page, and everything the page asks of the
// server: the configuration and the status (read side by side, within 15 s), the poll that
// follows a step the server works on, the four step actions behind one busy flag, the platforms
// and LinkedIn name of the introduction, and the introduction's prefill from the profile.
//
// The poll is one wait on the Clock at a time, re-armed after each poll: after 20 s, then 15 s
// three times, 10 s five times and every 5 s after that. Each start of polling begins a new
// generation; a wait or a poll of an older generation (overtaken by a restart, a stop or
// disposal) arms nothing. After dispose() nothing notifies or arms a wait.

#include "features/onboarding/step_list/step_list_records.h"
#include "features/onboarding/step_list/onboarding_repository.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Clock;
class DioClient;
class FileLogger;

namespace step_list_provider {
// The wait before the next poll, by the number of polls made so far.
std::chrono::milliseconds pollDelay(int pollCount);
// What the profile puts in the introduction: none without a name and an introduction.
std::optional<QString> introductionPrefill(const std::optional<Json>& profile);
// Completed or skipped steps of the configuration, as a fraction of its steps (0 without).
double progressOf(const std::optional<step_list::OnboardingConfig>& config,
                  const std::optional<step_list::OnboardingStatus>& status);
} // namespace step_list_provider

class OnboardingProvider : public QObject {
    Q_OBJECT
public:
    using ProfileFetcher = std::function<QCoro::Task<std::optional<Json>>()>;
    static constexpr std::chrono::seconds kLoadLimit{15};

    // http: the client the step list's requests go through; session: the sign-in service whose
    // session context is fetched again once onboarding is completed; profile: where the prefill
    // reads the profile.
    OnboardingProvider(DioClient& http, Clock& clock, AuthService& session, ProfileFetcher profile,
                       QObject* parent = nullptr);
    ~OnboardingProvider() override;

    const std::optional<step_list::OnboardingConfig>& config() const { return m_config; }
    const std::optional<step_list::OnboardingStatus>& status() const { return m_status; }
    bool isLoading() const { return m_loading; }
    bool isSubmitting() const { return m_submitting; }
    const std::optional<QString>& error() const { return m_error; }
    int pollCount() const { return m_pollCount; }
    bool isPolling() const { return m_pollArmed; }
    const QStringList& onboardingPlatforms() const { return m_platforms; }
    const std::optional<QString>& linkedinUsername() const { return m_linkedinUsername; }
    const std::optional<QString>& initialIntroduction() const { return m_initialIntroduction; }

    QList<step_list::OnboardingStep> steps() const;
    std::optional<step_list::OnboardingStep> currentStep() const;
    double progress() const { return step_list_provider::progressOf(m_config, m_status); }
    bool hasInProgressStep() const { return m_status && m_status->hasInProgressStep(); }
    const step_list::StepStatus& getStepStatus(const QString& stepId) const;

    QCoro::Task<void> initialize();
    QCoro::Task<void> refreshStatus();
    QCoro::Task<bool> retryStep(QString stepId);
    QCoro::Task<bool> skipStep(QString stepId);
    QCoro::Task<bool> submitStep(QString stepId, Json data);
    QCoro::Task<bool> completeOnboarding();
    QCoro::Task<void> fetchSummary();
    void togglePlatform(const QString& platform);
    void setLinkedinUsername(const QString& text);
    void dispose();

Q_SIGNALS:
    void changed();

private:
    enum class Action { retry, skip, submit, complete };
    QCoro::Task<bool> runAction(Action action, QString stepId, Json data);
    QCoro::Task<void> loadInitialIntroduction();
    void startPolling();
    void scheduleNextPoll();
    void stopPolling();
    QCoro::Task<void> pollAfter(std::chrono::milliseconds delay, quint64 generation);
    void notify();
    void log(const QString& message) const;

    Clock& m_clock;
    QPointer<AuthService> m_session;
    ProfileFetcher m_profile;
    OnboardingRepository m_repository;
    // The client's file log.
    std::shared_ptr<FileLogger> m_log;
    std::optional<step_list::OnboardingConfig> m_config;
    std::optional<step_list::OnboardingStatus> m_status;
    bool m_loading = false;
    bool m_submitting = false;
    std::optional<QString> m_error;
    int m_pollCount = 0;
    quint64 m_pollGeneration = 0;
    bool m_pollArmed = false;
    bool m_disposed = false;
    QStringList m_platforms{QStringLiteral("twitter")};
    std::optional<QString> m_linkedinUsername;
    std::optional<QString> m_initialIntroduction;
};
