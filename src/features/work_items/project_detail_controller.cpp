/*
 * Turns a project id into the texts, tones and row maps that a QML page binds to. start() or a new
 * id leads to reload(), which runs loadParts() detached; that takes one ticket and hands it to
 * three loads. Each load waits for ProjectsService, checks that the page still lives and the
 * ticket is still current, then stores its part and emits changed(). The getters derive what they
 * return from the stored parts when read, so that signal is what brings the page up to date.
 */
#include "features/work_items/project_detail_controller.h"

#include "services/projects/projects_service.h"
#include "theme/ui/kit_enums.h"
#include "utils/async.h"

#include <QPointer>

#include <algorithm>

namespace {

struct ProjectKind {
    const char* kind;
    const char* heading;
    const char* icon;
};
// groupMembers() seeds its groups from this table, so the order of the rows here is the order of
// the groups on the page.
const ProjectKind kProjectKinds[] = {{"note", "Notes", "fileText"},
                                     {"routine", "Scheduled check-ins", "alarmClock"},
                                     {"sequence", "Follow-up plans", "mail"},
                                     {"subject", "Tracked topics", "eye"},
                                     {"task", "Tasks", "squareCheck"}};

// The match is exact and case-sensitive, so "Task" is not a known kind. The pointer leads into the
// static table and stays valid; null means the kind is not in it.
const ProjectKind* knownProjectKind(const QString& kind)
{
    for (const ProjectKind& k : kProjectKinds)
        if (kind == QLatin1String(k.kind)) return &k;
    return nullptr;
}

} // namespace

QString ProjectDetailController::kindHeading(const QString& kind)
{
    const ProjectKind* known = knownProjectKind(kind);
    return known ? QString::fromLatin1(known->heading) : kind;
}

QString ProjectDetailController::kindIcon(const QString& kind)
{
    const ProjectKind* known = knownProjectKind(kind);
    return known ? QString::fromLatin1(known->icon) : QStringLiteral("link");
}

QList<ProjectDetailController::Group> ProjectDetailController::groupMembers(const QList<ProjectMember>& members)
{
    QList<Group> known;
    // The known groups exist up front, still empty, which fixes their order whatever order the
    // members come in. Members of kinds task, x, note, x end as note (1), task (1), x (2).
    for (const ProjectKind& k : kProjectKinds) known.append(Group{QString::fromLatin1(k.kind), QString::fromLatin1(k.heading), {}});
    QList<Group> others;
    for (const ProjectMember& m : members) {
        QList<Group>& pool = knownProjectKind(m.memberKind) ? known : others;
        auto it = std::find_if(pool.begin(), pool.end(), [&m](const Group& g) { return g.kind == m.memberKind; });
        // Only a kind outside the table gets here, with its first member, and it serves as its own
        // heading. The iterator is taken anew because append may move the list's storage.
        if (it == pool.end()) {
            pool.append(Group{m.memberKind, m.memberKind, {}});
            it = pool.end() - 1;
        }
        it->members.append(m);
    }
    QList<Group> out;
    // Seeded groups that got no member are dropped. A group in others was made for a member, so it
    // needs no such test.
    for (const Group& g : known)
        if (!g.members.isEmpty()) out.append(g);
    out.append(others);
    return out;
}

ProjectDetailController::ProjectDetailController(DioClient& http, QString projectId, QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_projectId(std::move(projectId))
{
}

void ProjectDetailController::setProjectId(const QString& id)
{
    if (id == m_projectId) return;
    m_projectId = id;
    Q_EMIT changed();
    // Before start() the id is only stored, and the first load picks it up. Afterwards reload()
    // takes a new ticket, so replies still on their way for the former id are dropped.
    if (m_started) reload();
}

ProjectDetailController::ViewState ProjectDetailController::viewState() const
{
    // Loading comes first, so a reload hides the earlier outcome. The error test is for null, not
    // for empty: an empty but non-null text would still count as an error.
    if (m_projectLoading) return ViewState::Loading;
    return m_error.isNull() ? ViewState::Content : ViewState::Error;
}

QString ProjectDetailController::title() const
{
    return m_project && !m_project->name.isEmpty() ? m_project->name : QStringLiteral("Project");
}

QString ProjectDetailController::statusLabel() const { return m_project ? projectStatusLabel(m_project->status) : QString(); }

int ProjectDetailController::statusTone() const
{
    return m_project && m_project->status == ProjectStatus::active ? ElegantTone::Success : ElegantTone::Neutral;
}

QString ProjectDetailController::brief() const { return m_project ? m_project->brief.value_or(QString()).trimmed() : QString(); }

QString ProjectDetailController::dueText() const
{
    const QString date = m_project ? m_project->targetDate.value_or(QString()).trimmed() : QString();
    return date.isEmpty() ? QString() : QStringLiteral("Due ") + formatProjectDate(date);
}

QVariantList ProjectDetailController::groups() const
{
    QVariantList out;
    for (const Group& g : groupMembers(m_members)) {
        QVariantList rows;
        for (const ProjectMember& m : g.members) {
            rows << QVariantMap{{QStringLiteral("name"), m.memberName},
                                {QStringLiteral("role"), m.role.value_or(QString())},
                                {QStringLiteral("icon"), kindIcon(g.kind)}};
        }
        out << QVariantMap{{QStringLiteral("heading"), g.heading}, {QStringLiteral("rows"), rows}};
    }
    return out;
}

QStringList ProjectDetailController::files() const
{
    QStringList out;
    if (m_context)
        for (const ProjectContextFile& f : m_context->files) out << f.name;
    return out;
}

void ProjectDetailController::start()
{
    if (m_started) return;
    m_started = true;
    reload();
}

void ProjectDetailController::reload() { detach(loadParts(), QStringLiteral("[ProjectDetail] load")); }

QCoro::Task<void> ProjectDetailController::loadParts()
{
    // The three loads share this ticket, so a newer loadParts() makes all of the older replies
    // stale at once.
    const int ticket = m_loads.next();
    m_projectLoading = m_membersLoading = m_contextLoading = true;
    m_error = QString();
    Q_EMIT changed();
    // Each load starts at once (a task runs to its first wait when made) and writes its own part.
    auto project = loadProject(ticket);
    auto members = loadMembers(ticket);
    auto context = loadContext(ticket);
    // The loads are already running, so waiting for them in turn does not put them in sequence.
    // Nothing here touches the page after a wait, as it may be gone by then.
    co_await project;
    co_await members;
    co_await context;
}

QCoro::Task<void> ProjectDetailController::loadProject(int ticket)
{
    QPointer self(this);
    std::optional<Project> project;
    QString error;
    try {
        auto fetching = ProjectsService::getProject(m_http, m_projectId);
        project = co_await fetching;
    } catch (const std::exception& failure) {
        error = reloaded_list::loadFailureText(failure);
    }
    // The pointer is tested first, because m_loads goes away with the page. A stale reply leaves
    // before the flag is cleared: the flag now belongs to the later load.
    if (!self || !m_loads.current(ticket)) co_return;
    m_projectLoading = false;
    // A failure leaves the project held before in place, so hasHeader() can be true while
    // viewState() is Error. A success writes the null error, which clears an earlier one.
    if (error.isNull()) m_project = std::move(project);
    m_error = error;
    Q_EMIT changed();
}

QCoro::Task<void> ProjectDetailController::loadMembers(int ticket)
{
    QPointer self(this);
    std::optional<QList<ProjectMember>> members;
    try {
        auto fetching = ProjectsService::listMembers(m_http, m_projectId);
        members = co_await fetching;
    } catch (const std::exception&) {
        members.reset(); // the members shown stay
    }
    if (!self || !m_loads.current(ticket)) co_return;
    m_membersLoading = false;
    if (members) m_members = std::move(*members);
    Q_EMIT changed();
}

QCoro::Task<void> ProjectDetailController::loadContext(int ticket)
{
    QPointer self(this);
    // The outer optional tells whether the call answered, the inner one whether there is a
    // context. An answer without a context therefore replaces the held one, while a failure does
    // not.
    std::optional<std::optional<ProjectContext>> context;
    try {
        auto fetching = ProjectsService::getContext(m_http, m_projectId);
        context = co_await fetching;
    } catch (const std::exception&) {
        context.reset(); // the files shown stay
    }
    if (!self || !m_loads.current(ticket)) co_return;
    m_contextLoading = false;
    if (context) m_context = std::move(*context);
    Q_EMIT changed();
}
