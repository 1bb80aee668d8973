/*
 * Lets a view answer, by plain method calls, the choices that TaskPickers waits for in coroutines.
 * A pick* call starts a TaskPickers coroutine, which calls back into a choose* method here; that
 * one fills the properties the view reads and waits in waitForAnswer(). The view's answer* or
 * dismiss() call goes through answer(), which completes the shared Pending and lets the pick go
 * on. run() watches the whole pick, holds the busy flag meanwhile and stores the updated task at
 * its end. The dependency rows are indexes into one candidate list, so a search moves no tasks.
 */
#include "features/work_items/task_pickers_controller.h"

#include "models/task_visuals.h"
#include "routing/permission_utils.h"
#include "utils/async.h"
#include "utils/clock.h"

// A row counts shown tasks, not candidates: with m_shown {0, 3}, row 1 reads candidate 3 and due
// label 3.
QVariant TaskDependencyListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size()) return {};
    const int at = m_shown.at(index.row());
    const Task& task = m_candidates.at(at);
    switch (role) {
    case TaskIdRole: return task.id;
    case TitleRole: return task.title;
    case StatusRole: return task.status;
    case DueLabelRole: return m_dueLabels.at(at);
    default: return {};
    }
}

QHash<int, QByteArray> TaskDependencyListModel::roleNames() const
{
    return {{TaskIdRole, "taskId"}, {TitleRole, "title"}, {StatusRole, "status"}, {DueLabelRole, "dueLabel"}};
}

// Candidates, due labels and filter share one set of indexes, so they are replaced together inside
// the model reset. The labels are formatted once here rather than on each data() call.
void TaskDependencyListModel::reset(QList<Task> candidates, const QDate& today)
{
    beginResetModel();
    m_candidates = std::move(candidates);
    m_dueLabels.clear();
    m_dueLabels.reserve(m_candidates.size());
    for (const Task& task : m_candidates) m_dueLabels.append(task_visuals::formatTaskDueDate(task.dueDate, today).value_or(QString()));
    m_filter = std::make_unique<TaskDependencyFilter>(m_candidates);
    m_query.clear();
    m_shown = m_filter->matches(QString());
    endResetModel();
    Q_EMIT countChanged();
    Q_EMIT queryChanged();
}

// Going from "re" to "rep" searches only the rows shown; going back from "rep" to "re" searches
// every candidate again, since rows left out may match once more.
void TaskDependencyListModel::setQuery(const QString& text)
{
    const QString query = text.trimmed();
    if (query == m_query) return;
    // A query that contains the last one can only narrow what it showed.
    const bool narrows = !m_query.isEmpty() && query.toLower().contains(m_query.toLower());
    // Stored only after the narrowing test, which needs the previous query.
    m_query = query;
    Q_EMIT queryChanged();
    QList<int> shown;
    if (m_filter) shown = narrows ? m_filter->matches(query, m_shown) : m_filter->matches(query);
    // Sizes first: Qt compares two empty lists with a null data pointer through memcmp, which is
    // undefined.
    if (shown.size() == m_shown.size() && (shown.isEmpty() || shown == m_shown)) return;
    beginResetModel();
    m_shown = std::move(shown);
    endResetModel();
    Q_EMIT countChanged();
}

// The same row number can stand for another task after the query changes.
std::optional<Task> TaskDependencyListModel::taskAt(int row) const
{
    if (row < 0 || row >= m_shown.size()) return std::nullopt;
    return m_candidates.at(m_shown.at(row));
}

// One open chooser: what the view answered, once.
struct TaskPickersController::Pending {
    // Compared in answer(), so a late answer meant for another chooser cannot settle this one.
    Chooser which = NoChooser;
    Completion done;
    // Stays none when dismissed or superseded. A held but invalid QVariant is a real answer: the
    // due date was cleared.
    std::optional<QVariant> answer;
};

TaskPickersController::TaskPickersController(DioClient& http, Clock& clock, ToastQueue& toasts, std::shared_ptr<PreferenceStore> cache,
                                             TaskPickers::PermissionCheck permission, QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_clock(clock)
    , m_toasts(toasts)
    , m_cache(std::move(cache))
    , m_teamPermission(std::move(permission))
{
}

TaskPickersController::~TaskPickersController()
{
    // A pick waiting on a chooser ends now, with nothing: its page is gone.
    m_closing = true;
    // Emptied before completing, so nothing reached from the completion finds this pick still
    // open.
    if (auto pending = std::exchange(m_pending, {})) pending->done.complete();
}

TaskPickers* TaskPickersController::pickers()
{
    if (!m_pickers) {
        // The base is private, so the conversion has to happen inside a member; make_unique could
        // not do it.
        TaskChooser& chooser = *this;
        // Both lambdas read the members at each call, so a check given later through
        // setPermissionCheck() takes effect although the pickers exist already.
        m_pickers = std::make_unique<TaskPickers>(
            chooser, m_http, m_clock, m_toasts, m_cache, [this] { return m_pageShown && !m_closing; },
            [this](const QString& key) { return m_permission ? m_permission(key) : m_teamPermission(key); });
    }
    return m_pickers.get();
}

// A running pick keeps the copy of the task it was started with; setting another one here does not
// change what it works on.
void TaskPickersController::setTask(Task task)
{
    m_task = std::move(task);
    Q_EMIT taskChanged();
}

QString TaskPickersController::dueLabel() const
{
    if (!m_task.dueDate) return {};
    return task_visuals::formatTaskDueDate(m_task.dueDate, m_clock.now().toLocalTime().date()).value_or(QString());
}

void TaskPickersController::setPageShown(bool shown)
{
    if (shown == m_pageShown) return;
    // Set before dismiss(), so the pick that resumes already finds its page gone.
    m_pageShown = shown;
    // A chooser still open for a page that went away closes without a choice.
    if (!shown) dismiss();
    Q_EMIT pageShownChanged();
}

void TaskPickersController::setBusy(bool busy)
{
    if (busy == m_busy) return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void TaskPickersController::run(QCoro::Task<std::optional<Task>> pick)
{
    // A QCoro::Task starts at once, so the pick has already run to its first wait. Busy must still
    // be set before the body below, which clears it right away if the pick has already finished.
    setBusy(true);
    // The lambda captures nothing and takes parameters instead: those are kept in the coroutine's
    // frame, while captures would end with the lambda object.
    auto body = [](QPointer<TaskPickersController> self, QCoro::Task<std::optional<Task>> running) -> QCoro::Task<void> {
        const std::optional<Task> updated = co_await std::move(running);
        // The pointer is tested first because m_closing can only be read while the controller
        // exists; m_closing covers the destructor's run, when the pointer may still be set.
        if (!self || self->m_closing) co_return;
        self->setBusy(false);
        if (!updated) co_return;
        self->setTask(*updated);
        Q_EMIT self->taskUpdated();
    };
    detach(body(QPointer<TaskPickersController>(this), std::move(pick)), QStringLiteral("[TaskPickers] pick"));
}

void TaskPickersController::pickStatus(QQuickItem* anchor)
{
    TaskPickers* p = pickers();
    if (!p || m_busy) return;
    // Set before the pick starts, since its askChanged makes the view read the anchor.
    m_statusAnchor = anchor;
    run(p->pickTaskStatus(anchor ? anchor->objectName() : QString(), m_task));
}

void TaskPickersController::pickAssignee()
{
    TaskPickers* p = pickers();
    if (!p || m_busy) return;
    run(p->pickTaskAssignee(m_task, m_assignees));
}

void TaskPickersController::pickDueDate()
{
    TaskPickers* p = pickers();
    if (!p || m_busy) return;
    run(p->pickTaskDueDate(m_task));
}

void TaskPickersController::pickDependency()
{
    TaskPickers* p = pickers();
    if (!p || m_busy) return;
    run(p->pickTaskDependency(m_task));
}

QString TaskPickersController::statusIcon(const QString& word)
{
    if (word == QLatin1String("IN_PROGRESS")) return QStringLiteral("circlePlay");
    if (word == QLatin1String("BLOCKED")) return QStringLiteral("ban");
    if (word == QLatin1String("COMPLETED")) return QStringLiteral("circleCheck");
    return QStringLiteral("circle");
}

// The rows must be complete before waitForAnswer(), which announces them at once. The anchor key
// goes unused, as the view gets the item itself through statusAnchor.
QCoro::Task<std::optional<QString>> TaskPickersController::chooseStatus(QString, QList<StatusRow> rows, int rowWidth)
{
    m_statusItems.clear();
    for (const StatusRow& row : rows) {
        m_statusItems.append(QVariantMap{{QStringLiteral("value"), row.word},
                                         {QStringLiteral("label"), row.label},
                                         {QStringLiteral("icon"), statusIcon(row.word)},
                                         {QStringLiteral("selected"), row.selected}});
    }
    m_statusMenuWidth = rowWidth;
    auto waiting = waitForAnswer(StatusChooser);
    const std::optional<QVariant> answer = co_await std::move(waiting);
    if (!answer) co_return std::nullopt;
    co_return answer->toString();
}

QCoro::Task<std::optional<QString>> TaskPickersController::chooseAssignee(QString title, QList<AssigneeRow> rows)
{
    m_assigneeTitle = title;
    m_assigneeRows.clear();
    for (const AssigneeRow& row : rows) {
        m_assigneeRows.append(QVariantMap{{QStringLiteral("answer"), row.id},
                                          {QStringLiteral("initial"), row.initial},
                                          {QStringLiteral("name"), row.name},
                                          {QStringLiteral("checked"), row.checked},
                                          {QStringLiteral("unassign"), row.id == QLatin1String(unassignAnswer)}});
    }
    auto waiting = waitForAnswer(AssigneeChooser);
    // The answer is passed on as it came, so the "Unassigned" row returns unassignAnswer and not a
    // user's id.
    const std::optional<QVariant> answer = co_await std::move(waiting);
    if (!answer) co_return std::nullopt;
    co_return answer->toString();
}

QCoro::Task<std::optional<TaskChooser::DueDateAnswer>> TaskPickersController::chooseDueDate(DueDateAsk ask)
{
    m_dueAsk = std::move(ask);
    auto waiting = waitForAnswer(DueDateChooser);
    const std::optional<QVariant> answer = co_await std::move(waiting);
    if (!answer) co_return std::nullopt;
    // Three outcomes: no value is a dismissal, an invalid value clears the date, and anything else
    // holds the picked day.
    if (!answer->isValid()) co_return DueDateAnswer{true, {}};
    co_return DueDateAnswer{false, answer->toDate()};
}

QCoro::Task<std::optional<Task>> TaskPickersController::chooseDependency(QList<Task> candidates)
{
    m_dependencies.reset(std::move(candidates), m_clock.now().toLocalTime().date());
    QPointer<TaskPickersController> self(this);
    auto waiting = waitForAnswer(DependencyChooser);
    const std::optional<QVariant> answer = co_await std::move(waiting);
    // The answer is only a row number, and turning it into a task reads the model, so the
    // controller must still be alive.
    if (!answer || !self || m_closing) co_return std::nullopt;
    co_return m_dependencies.taskAt(answer->toInt());
}

QCoro::Task<std::optional<QVariant>> TaskPickersController::waitForAnswer(Chooser which)
{
    // A chooser still open is closed without a choice before another opens.
    if (auto earlier = std::exchange(m_pending, {})) earlier->done.complete();
    // This local share keeps the Pending alive once answer() has taken it out of m_pending; its
    // answer is read after the wait.
    auto pending = std::make_shared<Pending>();
    pending->which = which;
    m_pending = pending;
    m_chooser = which;
    Q_EMIT askChanged();
    Q_EMIT chooserChanged();
    // A view or test may answer while the signals above are still being emitted. The completion
    // has then already fired, and waiting for it would never end.
    if (!pending->done.isDone()) co_await qCoro(&pending->done, &Completion::completed);
    co_return pending->answer;
}

// Taking the Pending out makes a second answer find nothing. Completing comes last: the resumed
// pick may open another chooser, and resetting m_chooser after that would close it.
void TaskPickersController::answer(Chooser which, std::optional<QVariant> value)
{
    if (!m_pending || m_pending->which != which) return;
    auto pending = std::exchange(m_pending, {});
    pending->answer = std::move(value);
    m_chooser = NoChooser;
    Q_EMIT chooserChanged();
    pending->done.complete();
}

void TaskPickersController::answerStatus(const QString& word) { answer(StatusChooser, QVariant(word)); }

void TaskPickersController::answerAssignee(const QString& answer) { this->answer(AssigneeChooser, QVariant(answer)); }

void TaskPickersController::answerDueDate(const QDateTime& day)
{
    if (!day.isValid()) return dismiss();
    // The day is taken after conversion to local time: 23:00 UTC on the 9th is the 10th at UTC+2.
    answer(DueDateChooser, QVariant(day.toLocalTime().date()));
}

// An invalid answer stands for "cleared".
void TaskPickersController::answerDueCleared() { answer(DueDateChooser, QVariant()); }

void TaskPickersController::answerDependency(int row)
{
    // A row out of range closes the sheet as if nothing was chosen.
    if (!m_dependencies.taskAt(row)) return dismiss();
    answer(DependencyChooser, QVariant(row));
}

void TaskPickersController::dismiss()
{
    // Passing the open chooser's own kind makes the match in answer() certain.
    if (m_pending) answer(m_pending->which, std::nullopt);
}
