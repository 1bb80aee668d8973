/*
 * Feeds a QML list of projects and carries out what the user picks from a row's menu. load() takes
 * a ticket from m_list and hands the reply back with it, and the getters read the outcome from
 * there. choose() either starts an update or parks the id until answerRemove() settles the
 * question. A change that succeeds shows a toast and then loads the list again, so new states come
 * from the server and are not patched in locally. Opening a project or its manuscript only pushes
 * a route.
 */
#include "features/work_items/projects_page_controller.h"

#include "app/toast_queue.h"
#include "routing/router.h"
#include "services/artifact_panel/manuscript_open_payload.h"
#include "services/projects/projects_service.h"
#include "theme/ui/kit_enums.h"
#include "utils/async.h"
#include "utils/path_segment.h"

#include <QPointer>

#include <utility>

namespace {

int projectTone(ProjectStatus status) { return status == ProjectStatus::active ? ElegantTone::Success : ElegantTone::Neutral; }

QString quotedProjectName(const Project& project) { return QLatin1Char('"') + project.name + QLatin1Char('"'); }

} // namespace

ProjectsPageController::ProjectsPageController(DioClient& http, ToastQueue& toasts, Router* router, QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_toasts(toasts)
    , m_router(router)
{
}

ProjectsPageController::ViewState ProjectsPageController::viewState() const
{
    // The cast goes by number, so the enumerators of ViewState must keep the order of those that
    // m_list.body() returns.
    return static_cast<ViewState>(m_list.body());
}

void ProjectsPageController::setSearchText(const QString& text)
{
    if (m_list.setSearch(text)) Q_EMIT changed();
}

// Parts that are missing leave no separator behind. Absent member counts are taken as 0 and add
// nothing; a total of 1 gives "1 item", 2 gives "2 items".
QString ProjectsPageController::metaLine(const Project& project)
{
    QStringList parts;
    if (project.targetDate) parts << QStringLiteral("Due ") + formatProjectDate(*project.targetDate);
    const qint64 count = project.memberCounts ? project.memberCounts->total() : 0;
    if (count > 0) parts << QString::number(count) + (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
    return parts.join(QStringLiteral(" \u00b7 "));
}

QVariantList ProjectsPageController::rows() const
{
    QVariantList out;
    for (const Project& p : shown()) {
        out << QVariantMap{{QStringLiteral("projectId"), p.id},
                           {QStringLiteral("name"), p.name},
                           {QStringLiteral("statusLabel"), projectStatusLabel(p.status)},
                           {QStringLiteral("statusTone"), projectTone(p.status)},
                           {QStringLiteral("brief"), p.brief.value_or(QString()).trimmed()},
                           {QStringLiteral("meta"), metaLine(p)},
                           {QStringLiteral("showsStudio"), p.hasManuscript}};
    }
    return out;
}

QList<ProjectsPageController::Action> ProjectsPageController::actionsFor(ProjectStatus status)
{
    // menuItems() shows the actions in this order.
    if (status == ProjectStatus::active) return {Action::MarkDone, Action::SetAside, Action::Remove};
    return {Action::Remove};
}

// Searches all loaded projects, not just those the search text leaves shown. The pointer leads
// into the list held by m_list, so it must not be kept across a wait or a load that may replace
// that list.
const Project* ProjectsPageController::find(const QString& projectId) const
{
    for (const Project& p : m_list.loaded())
        if (p.id == projectId) return &p;
    return nullptr;
}

QVariantList ProjectsPageController::menuItems(const QString& projectId) const
{
    QVariantList out;
    const Project* project = find(projectId);
    if (!project) return out;
    for (Action action : actionsFor(project->status)) {
        // The number stored here is what choose() expects back as its action, so both rely on the
        // same Action values.
        QVariantMap row{{QStringLiteral("value"), int(action)}};
        switch (action) {
        case Action::MarkDone:
            row.insert(QStringLiteral("label"), QStringLiteral("Mark done"));
            row.insert(QStringLiteral("icon"), QStringLiteral("check"));
            break;
        case Action::SetAside:
            row.insert(QStringLiteral("label"), QStringLiteral("Set aside"));
            row.insert(QStringLiteral("icon"), QStringLiteral("circleStop"));
            break;
        case Action::Remove:
            row.insert(QStringLiteral("label"), QStringLiteral("Remove"));
            row.insert(QStringLiteral("icon"), QStringLiteral("trash"));
            // Set for a removal only; the other rows lack the key instead of holding false.
            row.insert(QStringLiteral("destructive"), true);
            break;
        }
        out << row;
    }
    return out;
}

void ProjectsPageController::start()
{
    if (m_started) return;
    m_started = true;
    reload();
}

void ProjectsPageController::reload()
{
    detach(load(), QStringLiteral("[ProjectsPage] load"));
}

QCoro::Task<void> ProjectsPageController::load()
{
    QPointer self(this);
    // Taking the ticket before the signal lets the page read the state that begin() has set. The
    // same ticket goes to finish(), which decides whether this reply still counts.
    const int ticket = m_list.begin();
    Q_EMIT changed();
    std::optional<QList<Project>> projects;
    QString error;
    try {
        auto listing = ProjectsService::listProjects(m_http);
        projects = co_await listing;
    } catch (const std::exception& failure) {
        error = reloaded_list::loadFailureText(failure);
    }
    // The page is tested first, because m_list goes away with it. The error stays null unless the
    // call threw, and projects is then empty.
    if (self && m_list.finish(ticket, std::move(projects), error)) Q_EMIT changed();
}

void ProjectsPageController::choose(const QString& projectId, int action)
{
    // The project is looked up anew, since a load may have dropped it while the menu was open. A
    // number that is no Action matches no case below and does nothing.
    const Project* project = find(projectId);
    if (!project) return;
    switch (static_cast<Action>(action)) {
    case Action::MarkDone:
    case Action::SetAside:
        // The menu offers these two for active projects only, but the status may have changed
        // since it was built.
        if (project->status != ProjectStatus::active) return;
        // The coroutine takes its project by value: the found pointer leads into a list that a
        // load may replace while the request runs.
        detach(runUpdate(*project, static_cast<Action>(action)), QStringLiteral("[ProjectsPage] update"));
        return;
    case Action::Remove:
        // The id is stored before the signal goes out, so a handler that answers at once finds it.
        // A later removal choice overwrites an unanswered one.
        m_pendingRemove = projectId;
        Q_EMIT removeQuestionRequested(QStringLiteral("Remove ") + quotedProjectName(*project) + QLatin1Char('?'));
        return;
    }
}

void ProjectsPageController::answerRemove(bool confirmed)
{
    // The pending id is cleared whatever the answer, so one question leads to one removal at most.
    // The project is then looked up again, as the list may have changed while the question was
    // open.
    const QString id = std::exchange(m_pendingRemove, QString());
    const Project* project = confirmed ? find(id) : nullptr;
    if (project) detach(runRemove(*project), QStringLiteral("[ProjectsPage] remove"));
}

QCoro::Task<void> ProjectsPageController::runUpdate(Project project, Action action)
{
    QPointer self(this);
    bool ok = true;
    try {
        // Every action other than MarkDone would set the project aside, so callers must pass only
        // those two; choose() does.
        auto updating = action == Action::MarkDone ? ProjectsService::markDone(m_http, project.id) : ProjectsService::setAside(m_http, project.id);
        co_await updating;
    } catch (const std::exception&) {
        ok = false;
    }
    // The request has run by now even if the page is gone; just the toast and the reload are
    // skipped.
    if (!self) co_return;
    // A failed update leaves the list as it is, without a reload, so the user can choose again.
    if (!ok) {
        m_toasts.show(QStringLiteral("I couldn't update that"), QStringLiteral("Please try again."), ToastVariant::error);
        co_return;
    }
    if (action == Action::MarkDone)
        m_toasts.show(QStringLiteral("Marked done"), quotedProjectName(project) + QStringLiteral(" is done."), ToastVariant::success);
    else
        m_toasts.show(QStringLiteral("Set aside"),
                      QStringLiteral("I set ") + quotedProjectName(project) + QStringLiteral(" aside. You can bring it back any time."),
                      ToastVariant::success);
    auto reloading = load();
    co_await reloading;
}

QCoro::Task<void> ProjectsPageController::runRemove(Project project)
{
    QPointer self(this);
    bool ok = true;
    try {
        auto removing = ProjectsService::deleteProject(m_http, project.id);
        co_await removing;
    } catch (const std::exception&) {
        ok = false;
    }
    if (!self) co_return;
    if (!ok) {
        m_toasts.show(QStringLiteral("I couldn't remove that"), QStringLiteral("Please try again."), ToastVariant::error);
        co_return;
    }
    // The name comes from the coroutine's own copy, so it does not depend on the project still
    // being in the list.
    m_toasts.show(QStringLiteral("Removed"), QStringLiteral("I removed ") + quotedProjectName(project) + QLatin1Char('.'), ToastVariant::success);
    auto reloading = load();
    co_await reloading;
}

void ProjectsPageController::openProject(const QString& projectId)
{
    // The router is a QPointer, so this test covers both a page made without one and a router
    // destroyed since.
    if (m_router) m_router->push(QStringLiteral("/projects/") + pathSegment(projectId));
}

void ProjectsPageController::openStudio(const QString& projectId)
{
    const Project* project = find(projectId);
    // An absent upload id is treated like an empty one. Past this test the optional holds a value,
    // which the dereference in the route below relies on.
    if (!project || project->manuscriptFileUploadId.value_or(QString()).isEmpty()) return;
    if (!m_router) return;
    ManuscriptOpenPayload payload;
    // The route names the uploaded file, so the project it belongs to travels in the payload.
    payload.projectId = project->id;
    m_router->push(QStringLiteral("/documents/manuscript/") + pathSegment(*project->manuscriptFileUploadId) + QStringLiteral("/editor"),
                 QVariant::fromValue(payload));
}
