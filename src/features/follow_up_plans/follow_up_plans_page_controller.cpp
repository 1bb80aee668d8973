/*
 * Drives the plans list: a load fills m_list, the rows and menus are derived from it on each read,
 * and a menu choice becomes a server change followed by a fresh load. One changed() signal serves
 * all the properties, so any state change refreshes the whole page. An archive takes two calls,
 * choose() to ask and answerArchive() to act, joined by m_pendingArchive. The coroutines can
 * outlast the page, so each holds a QPointer to it and tests that before touching members after an
 * await.
 */
#include "features/follow_up_plans/follow_up_plans_page_controller.h"

#include "app/toast_queue.h"
#include "features/follow_up_plans/follow_up_plan_texts.h"
#include "routing/router.h"
#include "utils/async.h"
#include "utils/path_segment.h"

#include <utility>

namespace {

QString quotedPlanName(const Sequence& plan) { return QLatin1Char('"') + plan.name + QLatin1Char('"'); }

} // namespace

FollowUpPlansPageController::FollowUpPlansPageController(DioClient& http, ToastQueue& toasts, Router* router, QObject* parent)
    : QObject(parent)
    , m_service(http)
    , m_toasts(toasts)
    , m_router(router)
{
}

void FollowUpPlansPageController::setSearchText(const QString& text)
{
    // The view is told only when setSearch() reports a change; the rows and the view state then
    // follow from the same signal.
    if (m_list.setSearch(text)) Q_EMIT changed();
}

QVariantList FollowUpPlansPageController::rows() const
{
    QVariantList out;
    for (const Sequence& p : shown()) {
        out << QVariantMap{{QStringLiteral("planId"), p.id},
                           {QStringLiteral("name"), p.name},
                           {QStringLiteral("statusLabel"), follow_up_plan_texts::planStatusLabel(p.status)},
                           {QStringLiteral("statusTone"), follow_up_plan_texts::planStatusTone(p.status)},
                           {QStringLiteral("description"), p.description.value_or(QString()).trimmed()},
                           {QStringLiteral("meta"), follow_up_plan_texts::planMeta(p)}};
    }
    return out;
}

QList<FollowUpPlansPageController::Action> FollowUpPlansPageController::actionsFor(SequenceStatus status)
{
    switch (status) {
    case SequenceStatus::active: return {Action::Pause, Action::Archive};
    case SequenceStatus::paused: return {Action::Resume, Action::Archive};
    case SequenceStatus::archived: return {};
    case SequenceStatus::unknown: break;
    }
    // A status the app doesn't know can still be archived, but offers neither pause nor resume.
    return {Action::Archive};
}

const Sequence* FollowUpPlansPageController::find(const QString& planId) const
{
    // Looks through the loaded plans and not just the shown ones, so a plan the search hides is
    // still found. Use the pointer at once and don't keep it across an await: a load can replace
    // the list.
    for (const Sequence& p : m_list.loaded())
        if (p.id == planId) return &p;
    return nullptr;
}

QVariantList FollowUpPlansPageController::menuItems(const QString& planId) const
{
    QVariantList out;
    const Sequence* plan = find(planId);
    if (!plan) return out;
    for (Action action : actionsFor(plan->status)) {
        switch (action) {
        case Action::Pause:
            // The value is the Action as an int, which choose() casts back.
            out << QVariantMap{{"value", int(action)}, {"label", QStringLiteral("Pause")}, {"icon", QStringLiteral("pause")}};
            break;
        case Action::Resume:
            out << QVariantMap{{"value", int(action)}, {"label", QStringLiteral("Resume")}, {"icon", QStringLiteral("play")}};
            break;
        case Action::Archive:
            out << QVariantMap{{"value", int(action)}, {"label", QStringLiteral("Archive")}, {"icon", QStringLiteral("inbox")}, {"destructive", true}};
            break;
        }
    }
    return out;
}

void FollowUpPlansPageController::start()
{
    // Further calls do nothing; a new load after the first goes through reload().
    if (m_started) return;
    m_started = true;
    reload();
}

void FollowUpPlansPageController::reload() { detach(load(), QStringLiteral("[FollowUpPlansPage] load")); }

QCoro::Task<void> FollowUpPlansPageController::load()
{
    QPointer self(this);
    const int ticket = m_list.begin();
    // Sent before the request is awaited, so the page can show the state that begin() has set.
    Q_EMIT changed();
    std::optional<QList<Sequence>> plans;
    QString error;
    try {
        auto listing = m_service.listSequences();
        plans = co_await listing;
    } catch (const std::exception& failure) {
        // On failure plans stays empty as an optional, which finish() can tell from a successful
        // reply with no plans.
        error = reloaded_list::loadFailureText(failure);
    }
    // self is tested first because m_list is a member and the page may have been destroyed during
    // the request. A false return from finish() sends no signal.
    if (self && m_list.finish(ticket, std::move(plans), error)) Q_EMIT changed();
}

void FollowUpPlansPageController::choose(const QString& planId, int action)
{
    const Sequence* plan = find(planId);
    // The menu may be older than the list, so the action is checked against the plan's present
    // status. This also turns away an int that is no Action.
    if (!plan || !actionsFor(plan->status).contains(static_cast<Action>(action))) return;
    if (static_cast<Action>(action) == Action::Archive) {
        // Only the id is kept while the question is open, since a reload in between could leave a
        // pointer dangling; answerArchive() looks the plan up again.
        m_pendingArchive = planId;
        Q_EMIT archiveQuestionRequested(QStringLiteral("Archive ") + quotedPlanName(*plan) + QLatin1Char('?'));
        return;
    }
    detach(runAction(*plan, static_cast<Action>(action)), QStringLiteral("[FollowUpPlansPage] change"));
}

void FollowUpPlansPageController::answerArchive(bool confirmed)
{
    // The id is taken out whatever the answer, so a refused question leaves nothing behind for a
    // later one.
    const QString id = std::exchange(m_pendingArchive, QString());
    const Sequence* plan = confirmed ? find(id) : nullptr;
    if (plan) detach(runAction(*plan, Action::Archive), QStringLiteral("[FollowUpPlansPage] archive"));
}

// The plan is taken by value: the list may be replaced during the request, and the name is still
// needed for the toast.
QCoro::Task<void> FollowUpPlansPageController::runAction(Sequence plan, Action action)
{
    QPointer self(this);
    bool ok = true;
    try {
        // A reply without a plan is still a success: the reload shows what the server holds.
        if (action == Action::Pause) {
            auto changing = m_service.pause(plan.id);
            co_await changing;
        } else if (action == Action::Resume) {
            auto changing = m_service.resume(plan.id);
            co_await changing;
        } else {
            auto changing = m_service.archive(plan.id);
            co_await changing;
        }
    } catch (const std::exception&) {
        ok = false;
    }
    // m_toasts is reached through the page, so a page closed meanwhile gets no toast, though the
    // request has already been made.
    if (!self) co_return;
    const char* verb = action == Action::Pause ? "pause" : action == Action::Resume ? "resume" : "archive";
    if (!ok) {
        m_toasts.show(QStringLiteral("I couldn't %1 that").arg(QLatin1String(verb)), QStringLiteral("Please try again."), ToastVariant::error);
        co_return;
    }
    const QString done = QLatin1String(verb) + QLatin1Char('d');
    m_toasts.show(done.left(1).toUpper() + done.mid(1), QStringLiteral("I ") + done + QLatin1Char(' ') + quotedPlanName(plan) + QLatin1Char('.'),
                  ToastVariant::success);
    // Reached only after a success; a failed change leaves the list as it was. No member is used
    // after this await.
    auto reloading = load();
    co_await reloading;
}

void FollowUpPlansPageController::openPlan(const QString& planId)
{
    if (m_router) m_router->push(QStringLiteral("/sequences/") + pathSegment(planId));
}

void FollowUpPlansPageController::browseLibrary()
{
    if (m_router) m_router->push(QStringLiteral("/sequences/library"));
}
