#pragma once

// Behind the review plan page ("/onboarding/review-plan", "/_dev/review-plan"), the last page of
// onboarding: when the assistant checks each goal (a preset chosen per goal, one update at a
// time), the moments in which the user hears from it, and "Start working", which activates the
// assistant. A refused activation says why; the sources that failed to set up are told, logged
// to the developer console, and the page waits for "Continue" before it hands back to the walker.
//
// The moments' lines, which failures are told and how, and the presets are pure rules
// (review_plan) over the plan.

#include "features/onboarding/plans/plan_page_controller.h"
#include "features/onboarding/plans/onboarding_review_plan_api.h"

#include <QQmlEngine>
#include <QVariantList>

#include <optional>

namespace review_plan {

// The lines of the moments card, in order; none leaves the card out.
QStringList momentLines(const ReviewMoments& moments);
// "Monday", "Monday and Thursday", "Monday, Wednesday and Friday".
QString joinDays(const QStringList& days);
// The failures of the source kinds the user is told about, in the order received.
QList<ActivateFailure> reportedFailures(const QList<ActivateFailure>& failed);
// "2 of your sources couldn't be set up right now. ..."
QString failedSourcesNote(int count);
// The developer console's line of one failure: Setup: could not set up news "id" — reason
QString consoleLine(const ActivateFailure& failure);
// The presets offered for a goal whose cron is the given one (value, label, icon, enabled,
// selected: only the exact preset, trimmed).
QVariantList presetItems(const QString& cron);
// The plan with every row of the goal on the new cron; the rest unchanged.
ReviewPlanResponse withCron(ReviewPlanResponse plan, const QString& goalId, const QString& cron);

} // namespace review_plan

class OnboardingReviewPlanController : public PlanPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(QStringList blockers READ blockers NOTIFY changed)
    // The blockers, one per line.
    Q_PROPERTY(QString blockersText READ blockersText NOTIFY changed)
    // One map per row: goalId, goalName, line, label, tooltip (empty unless the label is
    // "Custom schedule"), saving, presets (popup items).
    Q_PROPERTY(QVariantList goalRows READ goalRows NOTIFY changed)
    Q_PROPERTY(QStringList momentLines READ momentLines NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool activating READ activating NOTIFY changed)
    Q_PROPERTY(bool canActivate READ canActivate NOTIFY changed)
    // A goal's schedule update runs: the chips take no taps.
    Q_PROPERTY(bool cadenceLocked READ cadenceLocked NOTIFY changed)
    // The note on the failed sources; empty when none was kept.
    Q_PROPERTY(QString failedNote READ failedNote NOTIFY changed)
public:
    enum class Body { Loading, LoadError, Done, Plan };
    Q_ENUM(Body)

    static constexpr const char* kGoalNotFound = "Could not find that goal. Try refreshing.";
    static constexpr const char* kUpdateFailed = "Could not update the schedule. Please try again.";
    static constexpr const char* kBlockersLeft = "There are still a few things to finish first.";
    static constexpr const char* kNotReady = "Something is not ready yet. Check the items above.";
    static constexpr const char* kActivateFailed = "Something went wrong. Please try again.";
    explicit OnboardingReviewPlanController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingReviewPlanController() override;

    Body body() const;
    QStringList blockers() const { return m_plan ? m_plan->blockers : QStringList(); }
    QString blockersText() const { return blockers().join(QLatin1Char('\n')); }
    QVariantList goalRows() const;
    QStringList momentLines() const { return m_plan ? review_plan::momentLines(m_plan->moments) : QStringList(); }
    QString errorText() const { return m_error; }
    bool activating() const { return isBusy(Activate); }
    bool canActivate() const { return m_plan && m_plan->blockers.isEmpty() && !isBusy(Activate) && !m_done; }
    bool cadenceLocked() const { return m_savingGoalId.has_value(); }
    QString failedNote() const;
    std::optional<ReviewPlanResponse> plan() const { return m_plan; }
    QList<ActivateFailure> failedSources() const { return m_failedSources; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void retry() { bootstrap(); }
    // A preset chosen for the goal (ignored while another update runs, and when it is the
    // goal's own schedule).
    Q_INVOKABLE void chooseCadence(const QString& goalId, const QString& cron);
    // "Start working".
    Q_INVOKABLE void activate();
    // "Continue" under the failed sources' note.
    Q_INVOKABLE void continueToWalker();

private:
    enum Op { Activate };

    void bootstrap();

    std::unique_ptr<OnboardingReviewPlanApi> m_api;
    std::optional<ReviewPlanResponse> m_plan;
    bool m_loading = true;
    bool m_loadFailed = false;
    bool m_done = false;
    QString m_error;
    std::optional<QString> m_savingGoalId;
    QList<ActivateFailure> m_failedSources;
};
