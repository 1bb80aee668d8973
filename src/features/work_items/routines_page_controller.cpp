/*
 * Loads the routines, shapes them into rows and menu entries for QML, and carries out what the
 * user picks from a row's menu. start() and reload() launch load(), which stores the outcome in
 * m_list and emits changed() so that the bound properties are read again. choose() runs an action
 * at once, except that a removal waits in m_pendingRemove for answerRemove(). run() then calls the
 * client, shows a toast and, on success, loads the list anew. Both coroutines may outlive the
 * page, so each checks a QPointer before it touches members after a request.
 */
#include "features/work_items/routines_page_controller.h"

#include "app/toast_queue.h"
#include "routing/router.h"
#include "features/work_items/routines_client.h"
#include "theme/ui/kit_enums.h"
#include "utils/async.h"
#include "utils/cadence_label.h"
#include "utils/clock.h"
#include "utils/format_utils.h"

#include <QPointer>

#include <utility>

namespace {

QString quotedRoutineName(const Routine& routine) { return QLatin1Char('"') + routine.name + QLatin1Char('"'); }

// The wording of one menu action and its toasts. The texts are read as Latin-1, so characters
// outside that set would come out garbled.
struct RoutineActionTexts {
    const char* label;
    const char* icon;
    const char* successTitle;
    const char* successVerb; // "I paused " ...
    const char* errorTitle;
};
const RoutineActionTexts kRoutineActions[] = {
    {"Pause", "pause", "Paused", "I paused ", "I couldn't pause that"},
    {"Resume", "play", "Resumed", "I resumed ", "I couldn't resume that"},
    {"Run now", "skipForward", "Running now", "I ran ", "I couldn't run that"},
    {"Remove", "trash", "Removed", "I removed ", "I couldn't remove that"},
};

} // namespace

RoutinesPageController::RoutinesPageController(Needs needs, QObject* parent)
    : QObject(parent)
    , m_routines(needs.routines)
    , m_clock(needs.clock)
    , m_toasts(needs.toasts)
    , m_router(needs.router)
{
}

void RoutinesPageController::setSearchText(const QString& text)
{
    // Bound views are told to read again only when the list reports a change.
    if (m_list.setSearch(text)) Q_EMIT changed();
}

QString RoutinesPageController::statusLabel(RoutineStatus status)
{
    switch (status) {
    case RoutineStatus::scheduled: return QStringLiteral("Active");
    case RoutineStatus::paused: return QStringLiteral("Paused");
    case RoutineStatus::completed: return QStringLiteral("Done");
    case RoutineStatus::cancelled: return QStringLiteral("Stopped");
    // There is no default case, so a value outside the enum also ends at the fallback below.
    case RoutineStatus::unknown: break;
    }
    return QStringLiteral("Unknown");
}

int RoutinesPageController::statusTone(RoutineStatus status)
{
    switch (status) {
    case RoutineStatus::scheduled: return ElegantTone::Success;
    case RoutineStatus::paused: return ElegantTone::Warning;
    case RoutineStatus::cancelled: return ElegantTone::Critical;
    // A finished routine shares the neutral tone with an unknown one; only their labels differ.
    case RoutineStatus::completed:
    case RoutineStatus::unknown: break;
    }
    return ElegantTone::Neutral;
}

QString RoutinesPageController::metaLine(const Routine& routine, const QDateTime& now)
{
    const QString run = routine.lastFiredAt ? QStringLiteral("Last run ") + formatRelativeTime(routine.lastFiredAt, now)
                                            : QStringLiteral("Not run yet");
    return cadenceLabel(routine.cronExpression, routine.intervalMinutes) + QStringLiteral(" \u00b7 ") + run;
}

QVariantList RoutinesPageController::rows() const
{
    // The clock is read once, so the "last run" of each row is measured from the same moment.
    const QDateTime now = m_clock.now();
    QVariantList out;
    for (const Routine& r : shown()) {
        // A blank or whitespace-only message counts as no failure. The message itself is not
        // shown; it only decides whether the fixed sentence appears.
        const bool failed = !r.lastErrorMessage.value_or(QString()).trimmed().isEmpty();
        out << QVariantMap{{QStringLiteral("routineId"), r.id},
                           {QStringLiteral("name"), r.name},
                           {QStringLiteral("statusLabel"), statusLabel(r.status)},
                           {QStringLiteral("statusTone"), statusTone(r.status)},
                           {QStringLiteral("description"), r.description.value_or(QString()).trimmed()},
                           {QStringLiteral("meta"), metaLine(r, now)},
                           {QStringLiteral("warning"), failed ? QStringLiteral("Last time it didn't finish. I'll try again on the next run.")
                                                             : QString()}};
    }
    return out;
}

// Both menuItems() and choose() rely on this, so what is offered and what is accepted stay the
// same. A paused routine gives Resume, RunNow, Remove; a completed one just RunNow, Remove.
QList<RoutinesPageController::Action> RoutinesPageController::actionsFor(RoutineStatus status)
{
    QList<Action> out;
    if (status == RoutineStatus::scheduled) out << Action::Pause;
    if (status == RoutineStatus::paused) out << Action::Resume;
    out << Action::RunNow << Action::Remove;
    return out;
}

// Searches the loaded routines, including those the search text hides. The pointer leads into the
// list, so it must not be kept across a reload; run() takes a copy for that reason.
const Routine* RoutinesPageController::find(const QString& routineId) const
{
    for (const Routine& r : m_list.loaded())
        if (r.id == routineId) return &r;
    return nullptr;
}

QVariantList RoutinesPageController::menuItems(const QString& routineId) const
{
    QVariantList out;
    const Routine* routine = find(routineId);
    // The routine may have gone with a reload since the row was drawn; its menu is then empty.
    if (!routine) return out;
    for (Action action : actionsFor(routine->status)) {
        const RoutineActionTexts& t = kRoutineActions[int(action)];
        // The number is what choose() expects back as its action.
        QVariantMap row{{QStringLiteral("value"), int(action)},
                        {QStringLiteral("label"), QString::fromLatin1(t.label)},
                        {QStringLiteral("icon"), QString::fromLatin1(t.icon)}};
        if (action == Action::Remove) row.insert(QStringLiteral("destructive"), true);
        out << row;
    }
    return out;
}

void RoutinesPageController::start()
{
    // Repeated calls do nothing after the first; a refresh goes through reload().
    if (m_started) return;
    m_started = true;
    reload();
}

void RoutinesPageController::reload() { detach(load(), QStringLiteral("[RoutinesPage] load")); }

QCoro::Task<void> RoutinesPageController::load()
{
    QPointer self(this);
    // The ticket marks this load, so that finish() can turn down a result overtaken by a newer
    // one.
    const int ticket = m_list.begin();
    Q_EMIT changed();
    std::optional<QList<Routine>> routines;
    QString error;
    try {
        auto listing = m_routines.listRoutines();
        routines = co_await listing;
    } catch (const std::exception& failure) {
        error = reloaded_list::loadFailureText(failure);
    }
    // The order matters: m_list is a member and may be reached only once self is known to be
    // alive.
    if (self && m_list.finish(ticket, std::move(routines), error)) Q_EMIT changed();
}

void RoutinesPageController::choose(const QString& routineId, int action)
{
    const Routine* routine = find(routineId);
    // The action arrives from QML as a plain number, so it is checked before the cast; -1 or 4 is
    // ignored. The upper bound relies on Remove being the last enumerator.
    if (!routine || action < 0 || action > int(Action::Remove)) return;
    const Action chosen = static_cast<Action>(action);
    // The status may have changed while the menu was open: Pause chosen for a routine that is
    // paused by now is dropped.
    if (!actionsFor(routine->status).contains(chosen)) return;
    if (chosen == Action::Remove) {
        // One removal can be pending at a time; a newer question replaces the id of the earlier
        // one.
        m_pendingRemove = routineId;
        Q_EMIT removeQuestionRequested(QStringLiteral("Remove ") + quotedRoutineName(*routine) + QLatin1Char('?'));
        return;
    }
    detach(run(*routine, chosen), QStringLiteral("[RoutinesPage] action"));
}

void RoutinesPageController::answerRemove(bool confirmed)
{
    // Either answer clears the pending id, so it is used at most once. The routine is then looked
    // up again, as a reload may have dropped it while the question was open.
    const QString id = std::exchange(m_pendingRemove, QString());
    const Routine* routine = confirmed ? find(id) : nullptr;
    if (routine) detach(run(*routine, Action::Remove), QStringLiteral("[RoutinesPage] remove"));
}

QCoro::Task<void> RoutinesPageController::run(Routine routine, Action action)
{
    QPointer self(this);
    bool ok = true;
    try {
        switch (action) {
        case Action::Pause: {
            auto pausing = m_routines.pause(routine.id);
            co_await pausing;
            break;
        }
        case Action::Resume: {
            auto resuming = m_routines.resume(routine.id);
            co_await resuming;
            break;
        }
        case Action::RunNow: {
            auto triggering = m_routines.trigger(routine.id);
            co_await triggering;
            break;
        }
        case Action::Remove: {
            auto removing = m_routines.remove(routine.id);
            co_await removing;
            break;
        }
        }
    } catch (const std::exception&) {
        ok = false;
    }
    // The request has already run its course here; only the toast and the reload are skipped when
    // the page is gone.
    if (!self) co_return;
    const RoutineActionTexts& t = kRoutineActions[int(action)];
    if (!ok) {
        // A failed action leaves the list as it is, without a reload.
        m_toasts.show(QString::fromLatin1(t.errorTitle), QStringLiteral("Please try again."), ToastVariant::error);
        co_return;
    }
    m_toasts.show(QString::fromLatin1(t.successTitle), QLatin1String(t.successVerb) + quotedRoutineName(routine) + QLatin1Char('.'),
                  ToastVariant::success);
    // The routine returned by pause or resume is not used; the fresh load brings the new state.
    auto reloading = load();
    co_await reloading;
}

void RoutinesPageController::browseLibrary()
{
    if (m_router) m_router->push(QStringLiteral("/routines/library"));
}
