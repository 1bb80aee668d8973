/*
 * Shows the review plan, saves a goal's new schedule and activates the assistant. The review_plan
 * helpers turn plan data into display texts and menu items without touching the page. start()
 * opens the page and bootstrap() loads m_plan; chooseCadence() changes one row after the server
 * accepts it, and activate() ends in the done state or an error text, reloading the plan when
 * blockers remain. The coroutines work on copies of the client and return to the page only after
 * alive(self) confirms it still exists.
 */
#include "features/onboarding/plans/onboarding_review_plan_controller.h"

#include "app/app_services.h"
#include "app/console_log_service.h"
#include "features/onboarding/onboarding_log.h"
#include "utils/async.h"
#include "utils/cron_display.h"

#include <algorithm>

namespace review_plan {

namespace {

struct CadencePreset {
    const char* cron;
    const char* label;
};
// The cron text is both the value sent to the server and the key by which presetItems() finds the
// selected entry. "0 9 1 * *" means 9:00 on day 1 of each month.
constexpr CadencePreset kCadencePresets[] = {
    {"0 8 * * *", "Every morning"},
    {"0 8 * * 1", "Monday mornings"},
    {"0 9 1 * *", "First of the month"},
};

// The kinds the user is told about. The match is exact and case-sensitive, and a failure of
// another kind reaches neither the note nor the console.
constexpr const char* kReportedKinds[] = {"twitter", "instagram", "facebook", "linkedin", "reddit",
                                          "news",    "youtube",   "keyword",  "trends"};

QString countedGoals(int count) { return QString::number(count) + (count == 1 ? QStringLiteral(" goal") : QStringLiteral(" goals")); }

} // namespace

QString joinDays(const QStringList& days)
{
    // value(0) gives an empty string for an empty list, where first() would not be allowed. Three
    // days read as "Monday, Wednesday and Friday", two as "Monday and Friday".
    if (days.size() <= 1) return days.value(0);
    return days.mid(0, days.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + days.last();
}

QStringList momentLines(const ReviewMoments& moments)
{
    QStringList lines;
    if (moments.morningNote) lines << QStringLiteral("A short morning note every day");
    if (!moments.contentDraftDays.isEmpty())
        lines << QStringLiteral("Post drafts on ") + joinDays(moments.contentDraftDays) + QStringLiteral(", waiting for your OK");
    // An enabled review that covers no goals gets no line. With day "Monday" and count 1 it reads
    // "One Monday review covering 1 goal".
    if (moments.weeklyReview.enabled && moments.weeklyReview.goalCount > 0)
        lines << QStringLiteral("One ") + moments.weeklyReview.day + QStringLiteral(" review covering ")
                     + countedGoals(moments.weeklyReview.goalCount);
    if (moments.monthly.enabled && moments.monthly.goalCount > 0)
        lines << QStringLiteral("A monthly look at ") + countedGoals(moments.monthly.goalCount);
    if (moments.instantAlerts) lines << QStringLiteral("Instant alerts only for what cannot wait");
    return lines;
}

// Keeps the server's order. The size of this list is the count in the note, and an empty one lets
// activate() leave the page at once.
QList<ActivateFailure> reportedFailures(const QList<ActivateFailure>& failed)
{
    QList<ActivateFailure> kept;
    for (const ActivateFailure& failure : failed) {
        for (const char* kind : kReportedKinds) {
            if (failure.kind == QLatin1String(kind)) {
                kept.append(failure);
                break;
            }
        }
    }
    return kept;
}

QString failedSourcesNote(int count)
{
    return QString::number(count) + QStringLiteral(" of your ") + (count == 1 ? QStringLiteral("source") : QStringLiteral("sources"))
           + QStringLiteral(" couldn't be set up right now. I'll keep trying, and you can add them anytime from Settings.");
}

QString consoleLine(const ActivateFailure& failure)
{
    return QStringLiteral("Setup: could not set up ") + failure.kind + QStringLiteral(" \"") + failure.id
           + QStringLiteral("\" \u2014 ") + failure.reason;
}

QVariantList presetItems(const QString& cron)
{
    // Spaces around the stored cron don't hide a match. A schedule that equals no preset leaves
    // all entries unselected.
    const QString trimmed = cron.trimmed();
    QVariantList items;
    for (const CadencePreset& preset : kCadencePresets) {
        items.append(QVariantMap{{"value", QString::fromLatin1(preset.cron)},
                                 {"label", QString::fromLatin1(preset.label)},
                                 {"icon", "calendar"},
                                 {"enabled", true},
                                 {"selected", trimmed == QLatin1String(preset.cron)}});
    }
    return items;
}

// Works on its own copy of the plan, and an unknown goal id returns it unchanged.
ReviewPlanResponse withCron(ReviewPlanResponse plan, const QString& goalId, const QString& cron)
{
    for (ReviewPlanRow& row : plan.rows)
        if (row.goalId == goalId) row.cron = cron;
    return plan;
}

} // namespace review_plan

namespace {
using ReviewPlanSelf = QPointer<OnboardingReviewPlanController>;
constexpr const char* kReviewPlanTag = "[ReviewPlan]";
} // namespace

OnboardingReviewPlanController::OnboardingReviewPlanController(AppServices& services, QObject* parent)
    : PlanPageController(services, parent)
{
}

OnboardingReviewPlanController::~OnboardingReviewPlanController() = default;

// Loading wins even over a plan already held. A failed reload shows the error only if there is no
// earlier plan to fall back on, and a page still without plan or failure counts as loading.
OnboardingReviewPlanController::Body OnboardingReviewPlanController::body() const
{
    if (m_loading) return Body::Loading;
    if (m_loadFailed && !m_plan) return Body::LoadError;
    if (m_done) return Body::Done;
    return m_plan ? Body::Plan : Body::Loading;
}

QVariantList OnboardingReviewPlanController::goalRows() const
{
    QVariantList out;
    if (!m_plan) return out;
    for (const ReviewPlanRow& row : m_plan->rows) {
        out.append(QVariantMap{{"goalId", row.goalId},
                               {"goalName", row.goalName},
                               {"line", row.line},
                               {"label", cronToLabel(row.cron)},
                               {"tooltip", cronTooltip(row.cron)},
                               {"saving", m_savingGoalId == row.goalId},
                               {"presets", review_plan::presetItems(row.cron)}});
    }
    return out;
}

QString OnboardingReviewPlanController::failedNote() const
{
    return m_failedSources.isEmpty() ? QString() : review_plan::failedSourcesNote(int(m_failedSources.size()));
}

void OnboardingReviewPlanController::start()
{
    if (isOpen() || !openPlan()) return;
    m_api = std::make_unique<OnboardingReviewPlanApi>(engine());
    bootstrap();
}

void OnboardingReviewPlanController::bootstrap()
{
    if (!isOpen()) return;
    m_loading = true;
    m_loadFailed = false;
    // Makes this the newest read, so the answer to an earlier one is dropped below without
    // touching m_loading, which now belongs to this read.
    const int generation = beginRead();
    Q_EMIT changed();
    detach(
        [](ReviewPlanSelf self, int generation, OnboardingReviewPlanApi api) -> QCoro::Task<void> {
            std::optional<ReviewPlanResponse> plan;
            try {
                auto reading = api.getReviewPlan();
                plan = co_await std::move(reading);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << QLatin1String(kReviewPlanTag) + QStringLiteral(" load failed: ")
                                                       + QString::fromUtf8(e.what());
            }
            if (!alive(self) || !self->isNewest(generation)) co_return;
            self->m_loading = false;
            if (plan) {
                // A plan activated earlier opens the page in its done state. The flag is read
                // before the plan is moved away.
                if (plan->activated) self->m_done = true;
                self->m_plan = std::move(plan);
            } else {
                self->m_loadFailed = true;
            }
            Q_EMIT self->changed();
        }(ReviewPlanSelf(this), generation, *m_api),
        QStringLiteral("[ReviewPlan] load"));
}

void OnboardingReviewPlanController::chooseCadence(const QString& goalId, const QString& cron)
{
    // One save runs at a time for the whole page, not per goal. Choosing the cron a row already
    // has sends nothing.
    if (!isOpen() || m_savingGoalId || !m_plan) return;
    const auto row = std::find_if(m_plan->rows.cbegin(), m_plan->rows.cend(),
                                  [&goalId](const ReviewPlanRow& r) { return r.goalId == goalId; });
    if (row == m_plan->rows.cend() || row->cron == cron) return;
    m_savingGoalId = goalId;
    Q_EMIT changed();
    detach(
        [](ReviewPlanSelf self, OnboardingReviewPlanApi api, QString goalId, QString cron) -> QCoro::Task<void> {
            std::optional<QString> message;
            bool reload = false;
            try {
                auto updating = api.updateReviewLine(goalId, cron);
                co_await std::move(updating);
            } catch (const ReviewPlanInvalidCronException& e) {
                message = e.message();
            } catch (const ReviewPlanGoalNotFoundException&) {
                message = QString::fromLatin1(kGoalNotFound);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << QLatin1String(kReviewPlanTag) + QStringLiteral(" schedule update failed: ")
                                                       + QString::fromUtf8(e.what());
                message = QString::fromLatin1(kUpdateFailed);
                // After a failure such as a lost reply it is open whether the server stored the
                // cron, so the plan is read again. The two refusals above only show their message.
                reload = true;
            }
            if (!alive(self)) co_return;
            // The row changes only once the server has accepted the cron, so a refusal leaves the
            // old schedule on show. m_plan is looked up afresh because a reload may have replaced
            // it during the wait.
            if (!message && self->m_plan) self->m_plan = review_plan::withCron(*self->m_plan, goalId, cron);
            // Cleared before changed(), so the row is no longer shown as saving and the next
            // choice gets through.
            self->m_savingGoalId.reset();
            Q_EMIT self->changed();
            if (message) self->showSnack(*message);
            if (reload) self->bootstrap();
        }(ReviewPlanSelf(this), *m_api, goalId, cron),
        QStringLiteral("[ReviewPlan] schedule"));
}

void OnboardingReviewPlanController::activate()
{
    // beginBusy() comes last so that a call turned away by the other checks doesn't leave the page
    // marked busy.
    if (!isOpen() || !canActivate() || !beginBusy(Activate)) return;
    m_error.clear();
    Q_EMIT changed();
    detach(
        [](ReviewPlanSelf self, OnboardingReviewPlanApi api) -> QCoro::Task<void> {
            std::optional<ActivateResult> result;
            bool already = false;
            // Set for every blockers refusal, even one with an empty list, which tells it apart
            // from other failures.
            std::optional<QStringList> blockers;
            try {
                auto activating = api.activate();
                result = co_await std::move(activating);
            } catch (const ReviewPlanAlreadyActivatedException&) {
                already = true;
            } catch (const ReviewPlanBlockersException& e) {
                blockers = e.blockers();
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << QLatin1String(kReviewPlanTag) + QStringLiteral(" activation failed: ")
                                                       + QString::fromUtf8(e.what());
            }
            if (!alive(self)) co_return;
            // An assistant that was activated before counts as success too, but brings no result
            // and so no failures to report.
            if (result || already) {
                if (result) self->m_failedSources = review_plan::reportedFailures(result->failed);
                self->m_done = true;
                self->endBusy(Activate);
                ConsoleLogService& console = self->services().made<ConsoleLogService>();
                for (const ActivateFailure& failure : self->m_failedSources)
                    console.log(review_plan::consoleLine(failure), LogLevel::error);
                // With failures to report the page stays on its done state so that the note can be
                // read, and continueToWalker() leads on from there.
                if (self->m_failedSources.isEmpty()) self->handOffToWalker();
                co_return;
            }
            self->endBusy(Activate);
            if (blockers) {
                // The reload fetches the current blockers for display; the list in the exception
                // only picks the message.
                self->bootstrap();
                self->m_error = QString::fromLatin1(blockers->isEmpty() ? kNotReady : kBlockersLeft);
            } else {
                self->m_error = QString::fromLatin1(kActivateFailed);
            }
            Q_EMIT self->changed();
        }(ReviewPlanSelf(this), *m_api),
        QStringLiteral("[ReviewPlan] activation"));
}

void OnboardingReviewPlanController::continueToWalker()
{
    // Does nothing before activation is done or outside onboarding.
    if (m_done && inOnboarding()) goToWalker();
}
