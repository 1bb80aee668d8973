/*
 * Drives the page of one follow-up plan: its card, the people on it and the actions offered for
 * each. A load fetches the plan and its runs together and publishes them only when both arrive, so
 * the two stay in step. The display methods derive their values from that stored pair on each
 * call. Choosing an action sends the new status to the server and then loads again, so a run's
 * status changes on screen through a load and not by local editing.
 */
#include "features/follow_up_plans/follow_up_plan_detail_controller.h"

#include "app/toast_queue.h"
#include "features/follow_up_plans/follow_up_plan_texts.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QPointer>

FollowUpPlanDetailController::FollowUpPlanDetailController(QString planId, DioClient& http, ToastQueue& toasts, const Clock& clock,
                                                           QObject* parent)
    : QObject(parent)
    , m_planId(std::move(planId))
    , m_service(http)
    , m_toasts(toasts)
    , m_clock(clock)
{
}

FollowUpPlanDetailController::ViewState FollowUpPlanDetailController::viewState() const
{
    if (m_loading) return ViewState::Loading;
    // The test is for a null string, not an empty one: load() sets a null string to mean "no
    // error". Loading is checked before it, so a reload hides the previous outcome.
    if (!m_error.isNull()) return ViewState::Error;
    return ViewState::Content;
}

QString FollowUpPlanDetailController::title() const
{
    if (m_plan && !m_plan->name.isEmpty()) return m_plan->name;
    return QStringLiteral("Follow-up plan");
}

QVariantMap FollowUpPlanDetailController::planCard() const
{
    return m_plan ? follow_up_plan_texts::planCard(*m_plan) : QVariantMap();
}

QString FollowUpPlanDetailController::peopleHeading() const
{
    return m_runs.isEmpty() ? QStringLiteral("Nobody on this plan yet") : QStringLiteral("Who's on this plan");
}

QVariantList FollowUpPlanDetailController::rows() const
{
    QVariantList out;
    // One reading of the clock serves all rows, so their timings are measured from the same
    // moment.
    const QDateTime now = m_clock.now();
    for (const SequenceEnrollment& run : m_runs) {
        const QString name = run.displayContact();
        const QString email = run.contactEmail.value_or(QString()).trimmed();
        out << QVariantMap{{QStringLiteral("runId"), run.id},
                           {QStringLiteral("name"), name},
                           {QStringLiteral("email"), email == name ? QString() : email},
                           {QStringLiteral("statusLabel"), follow_up_plan_texts::runStatusLabel(run.status)},
                           {QStringLiteral("statusTone"), follow_up_plan_texts::runStatusTone(run.status)},
                           {QStringLiteral("progress"), follow_up_plan_texts::runProgress(run, m_plan)},
                           {QStringLiteral("timing"), follow_up_plan_texts::runTiming(run, now)},
                           {QStringLiteral("hasMenu"), !actionsFor(run.status).isEmpty()}};
    }
    return out;
}

// The single source of what may be done to a run: rows() uses it to decide whether there is a
// menu, menuItems() to fill it and choose() to check the pick. Completed and stopped runs offer
// nothing, and a status not named here can only be stopped.
QList<FollowUpPlanDetailController::Action> FollowUpPlanDetailController::actionsFor(EnrollmentStatus status)
{
    switch (status) {
    case EnrollmentStatus::active: return {Action::Pause, Action::Stop};
    case EnrollmentStatus::paused: return {Action::Resume, Action::Stop};
    case EnrollmentStatus::waiting: return {Action::StartOver, Action::Stop};
    case EnrollmentStatus::completed:
    case EnrollmentStatus::stopped: return {};
    default: return {Action::Stop};
    }
}

QVariantList FollowUpPlanDetailController::menuItems(const QString& runId) const
{
    QVariantList out;
    for (const SequenceEnrollment& run : m_runs) {
        if (run.id != runId) continue;
        for (Action action : actionsFor(run.status)) {
            switch (action) {
            case Action::Pause:
                // The action travels to the view as a plain integer and comes back the same way
                // through choose().
                out << QVariantMap{{"value", int(action)}, {"label", QStringLiteral("Pause")}, {"icon", QStringLiteral("pause")}};
                break;
            case Action::Resume:
                out << QVariantMap{{"value", int(action)}, {"label", QStringLiteral("Resume")}, {"icon", QStringLiteral("play")}};
                break;
            case Action::StartOver:
                out << QVariantMap{{"value", int(action)}, {"label", QStringLiteral("Start over")}, {"icon", QStringLiteral("rotateCcw")}};
                break;
            case Action::Stop:
                out << QVariantMap{{"value", int(action)}, {"label", QStringLiteral("Stop")}, {"icon", QStringLiteral("circleStop")},
                                   {"destructive", true}};
                break;
            }
        }
        break;
    }
    return out;
}

void FollowUpPlanDetailController::start()
{
    if (m_started) return;
    m_started = true;
    reload();
}

void FollowUpPlanDetailController::reload() { detach(load(), QStringLiteral("[FollowUpPlanDetail] load")); }

QCoro::Task<void> FollowUpPlanDetailController::load()
{
    QPointer self(this);
    // A ticket is taken for each load so that, when loads overlap, only the latest one publishes
    // its result. The plan and runs already held are left in place while it runs.
    const int ticket = m_loads.next();
    m_loading = true;
    m_error = QString();
    Q_EMIT changed();
    // Both reads go out at once; each is awaited, so neither is left running unwatched.
    auto planRead = m_service.getSequence(m_planId);
    auto runsRead = m_service.listEnrollments(m_planId);
    std::optional<Sequence> plan;
    QList<SequenceEnrollment> runs;
    QString error;
    try {
        plan = co_await planRead;
    } catch (const std::exception& failure) {
        error = reloaded_list::loadFailureText(failure);
    }
    // The runs are awaited even if the plan has already failed. Each read has its own try block
    // for that reason.
    try {
        runs = co_await runsRead;
    } catch (const std::exception& failure) {
        // The first failure is kept: if both reads fail, the page shows the plan's error.
        if (error.isNull()) error = reloaded_list::loadFailureText(failure);
    }
    // An overtaken load leaves the loading flag alone, because it now belongs to the newer load,
    // which clears it.
    if (!self || !m_loads.current(ticket)) co_return;
    m_loading = false;
    m_error = error;
    // Plan and runs are replaced together or not at all. If the plan arrives but the runs fail,
    // the earlier pair stays stored while the view shows the error.
    if (error.isNull()) {
        m_plan = std::move(plan);
        m_runs = std::move(runs);
    }
    Q_EMIT changed();
}

void FollowUpPlanDetailController::choose(const QString& runId, int action)
{
    for (const SequenceEnrollment& run : m_runs) {
        if (run.id != runId) continue;
        // The action is checked against the run's present status, since a reload may have changed
        // it after the menu was opened. A "Pause" picked for a run that has since been stopped
        // does nothing, and so does a number that matches no action.
        if (actionsFor(run.status).contains(static_cast<Action>(action)))
            detach(runChange(run, static_cast<Action>(action)), QStringLiteral("[FollowUpPlanDetail] change"));
        return;
    }
}

// The run is taken by value: a load finishing during the wait replaces the stored list, and a
// reference into it would dangle.
QCoro::Task<void> FollowUpPlanDetailController::runChange(SequenceEnrollment run, Action action)
{
    QPointer self(this);
    // Resume and Start over share these starting values: both send the active status and are
    // reported as "resumed". Only Pause and Stop override them.
    EnrollmentStatus status = EnrollmentStatus::active;
    QString verb = QStringLiteral("resumed");
    if (action == Action::Pause) {
        status = EnrollmentStatus::paused;
        verb = QStringLiteral("paused");
    } else if (action == Action::Stop) {
        status = EnrollmentStatus::stopped;
        verb = QStringLiteral("stopped");
    }
    bool ok = true;
    try {
        // A reply without the run is still a success: the reload shows what the server holds.
        auto changing = m_service.patchEnrollment(m_planId, run.id, status);
        co_await changing;
    } catch (const std::exception&) {
        ok = false;
    }
    // The page may have been closed during the request, and the toast queue is reached through a
    // member, so this check comes before either toast.
    if (!self) co_return;
    if (!ok) {
        m_toasts.show(QStringLiteral("I couldn't update that"), QStringLiteral("Please try again."), ToastVariant::error);
        // Nothing is reloaded after a failed change; the rows stay as they were and the user can
        // choose again.
        co_return;
    }
    m_toasts.show(verb, run.displayContact() + QLatin1Char(' ') + verb + QLatin1Char('.'), ToastVariant::success);
    // The success message is shown before the reload, so it does not depend on that load: if the
    // load fails, the page shows the error, yet the change is still reported as done.
    auto reloading = load();
    co_await reloading;
}
