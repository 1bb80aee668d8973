/*
 * Loads one task with the team's members, turns it into the rows and labels a page shows, and
 * carries out the edits made there. start() sets the back guard and the first load(); edits then
 * wait in one queue that drain() works off one at a time. A successful edit ends in a new load(),
 * except that a deletion leaves the page and a removed dependency takes the service's answer as
 * the task. m_task is the shared state: getters read it, queued edits compute from it when their
 * turn comes, and changed() tells the page to read again.
 */
#include "features/office/task_detail_controller.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "app/open_file_request.h"
#include "features/office/task_detail_rules.h"
#include "features/office/task_photo_picker.h"
#include "features/office/task_voice_note_player.h"
#include "models/document_format.h"
#include "widgets/media/media_asset.h"
#include "services/artifact_panel/artifact_format_detector.h"
#include "utils/url_opener.h"
#include "models/task_visuals.h"
#include "routing/permission_utils.h"
#include "routing/router.h"
#include "services/auth_service.h"
#include "services/team_service.h"
#include "state/screen_context_mixins.h"
#include "theme/screen_environment.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/format_utils.h"
#include "utils/json.h"
#include "utils/path_segment.h"
#include "features/work_items/task_pickers_controller.h"

#include <QLoggingCategory>

#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(lcTaskDetail, "morvane.office.taskdetail")

QVariantMap taskDetailRefRow(const TaskRef& ref, const QDate& today)
{
    return {{QStringLiteral("dependencyId"), ref.dependencyId},
            {QStringLiteral("taskId"), ref.id},
            {QStringLiteral("title"), ref.title},
            {QStringLiteral("status"), ref.status},
            {QStringLiteral("dueLabel"), task_visuals::formatTaskDueDate(ref.dueDate, today).value_or(QString())}};
}

QVariantMap taskDetailMenuItem(const QString& value, const QString& label, const QString& icon, bool selected,
                               bool destructive = false)
{
    return {{QStringLiteral("value"), value},
            {QStringLiteral("label"), label},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("destructive"), destructive}};
}
} // namespace

// Wires the default fetchers, permission check and pickers to the application's services. The
// services are kept by reference and used in nearly every edit, so they must outlive this
// controller. Nothing is fetched here; that waits for start(), which leaves room for setFetchers()
// and setPickers() to replace the defaults first.
TaskDetailController::TaskDetailController(QString id, AppServices& services, Router* router, QObject* parent)
    : QObject(parent)
    , m_id(std::move(id))
    , m_services(services)
    , m_router(router)
    , m_fetchTask([&http = services.http(), clock = &services.clock()](QString taskId) {
        return TaskService::fetchTaskById(http, std::move(taskId), clock->now());
    })
    , m_fetchMembers([&http = services.http(), cache = services.sharedPreferences(), clock = &services.clock()] {
        return TeamService::getTeamMembersAsUsers(http, cache, clock->now());
    })
    , m_permission([&services](const QString& key) { return PermissionUtils::hasPermission(services.teamContext(), key); })
    , m_pickers(std::make_unique<TaskPickersController>(services.http(), services.clock(), services.toasts(), services.sharedPreferences(), [&services](const QString& key) {
          return PermissionUtils::hasPermission(services.teamContext(), key);
      }))
    , m_voiceRecorder(new VoiceRecorderButtonController(services, this))
{
    // Looked up at each call, so a change of user shows in the next row built. Without services or
    // a signed-in user the id is empty, which the callers have to tell apart from a real id.
    m_selfId = [root = QPointer<AppServices>(&services)]() -> QString {
        if (!root) return {};
        const std::optional<User>& user = root->auth().currentUser();
        return user ? user->id : QString();
    };
    SingleEntityScreenContext::Host host;
    host.moduleId = QStringLiteral("tasks.detail");
    // Gives nothing until a task has been loaded. The callback reads m_task through this, which is
    // why the destructor drops m_snapshot first.
    host.serializeLoaded = [this]() -> std::optional<Json> {
        if (!m_task) return std::nullopt;
        return serialize(*m_task);
    };
    m_snapshot = std::make_unique<SingleEntityScreenContext>(routedScreenEnvironment(services), std::move(host));
    // A due date the picker wrote: the page reloads, after any edit still running. A dependency
    // it linked: the task it read again stands at once.
    connect(m_pickers.get(), &TaskPickersController::taskUpdated, this, [this] {
        if (m_pickingDependency) {
            m_pickingDependency = false;
            // Raising the generation makes a load() still under way stop without writing its older
            // task over this one. That load then does not clear m_loading either, so it is cleared
            // here.
            ++m_generation;
            m_task = m_pickers->task();
            m_loading = false;
            m_error.clear();
            Q_EMIT changed();
            return;
        }
        enqueue([this] { return load(); });
    });
    // The voice notes' player outlives the page: its mark redraws every tile.
    connect(&services.made<TaskVoiceNotePlayer>(), &TaskVoiceNotePlayer::playingIdChanged, this, &TaskDetailController::changed);
    const QPointer<AppServices> root(&services);
    // This coroutine's captures live in the closure held by the member, not in its own frame, so
    // they can go with the controller while the dialog is still open. That is why root is read
    // only before the first co_await; the result afterwards comes from a local.
    m_pickFile = [root](QStringList extensions) -> QCoro::Task<std::optional<QString>> {
        DialogHost* host = root ? root->rootNavigator() : nullptr;
        const std::optional<QString> picked = co_await pickFileThroughHost(host, std::move(extensions));
        co_return picked;
    };
    m_pickPhoto = [root]() -> QCoro::Task<std::optional<PickedTaskPhoto>> {
        DialogHost* host = root ? root->rootNavigator() : nullptr;
        const std::optional<QString> picked = co_await pickFileThroughHost(host, task_photo::imageExtensions());
        if (!picked) co_return std::nullopt;
        const std::optional<PickedTaskPhoto> photo = co_await task_photo::reencode(*picked, task_photo::photoFolder());
        // Thrown rather than returned as nullopt, since nullopt means that nothing was picked.
        // runPickPhoto() stays silent on nullopt but shows a toast for an exception.
        if (!photo) throw std::runtime_error("the picture could not be read");
        co_return photo;
    };
}

// An empty function leaves the present picker in place, so one of the two can be replaced alone.
// The same holds for setFetchers().
void TaskDetailController::setPickers(PickFile pickFile, PickPhoto pickPhoto)
{
    if (pickFile) m_pickFile = std::move(pickFile);
    if (pickPhoto) m_pickPhoto = std::move(pickPhoto);
}

QStringList TaskDetailController::fileExtensions()
{
    return {QStringLiteral("pdf"), QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("xls"), QStringLiteral("xlsx"),
            QStringLiteral("csv"), QStringLiteral("txt"), QStringLiteral("ppt"), QStringLiteral("pptx")};
}

QVariantList TaskDetailController::addKinds()
{
    QVariantList out;
    for (const auto& [kind, label, icon] :
         {std::tuple{"step", "Step", "list"}, std::tuple{"dependency", "Dependency", "link"}, std::tuple{"note", "Note", "pencil"},
          std::tuple{"photo", "Photo", "image"}, std::tuple{"voice", "Voice note", "mic"}, std::tuple{"file", "File", "file"}})
        out << QVariantMap{{QStringLiteral("kind"), QString::fromLatin1(kind)},
                           {QStringLiteral("label"), QString::fromLatin1(label)},
                           {QStringLiteral("icon"), QString::fromLatin1(icon)}};
    return out;
}

// The snapshot context and the pickers go first, while the members their callbacks use through
// this, such as m_task and the edit queue, still exist.
TaskDetailController::~TaskDetailController()
{
    m_snapshot.reset();
    m_pickers.reset();
}

// A replaced fetcher counts from the next load() on, so it has to be set before start() to serve
// the first one.
void TaskDetailController::setFetchers(FetchTask fetchTask, FetchMembers fetchMembers)
{
    if (fetchTask) m_fetchTask = std::move(fetchTask);
    if (fetchMembers) m_fetchMembers = std::move(fetchMembers);
}

// Works once; later calls return at the flag, so the page cannot start a second snapshot context
// or a second first load by calling again.
void TaskDetailController::start()
{
    if (m_started) return;
    m_started = true;
    m_snapshot->start();
    guardBack();
    reload();
}

// Puts a guard on this task's own route. The guard answers true to let a navigation pass;
// otherwise it refuses and has goBack() close the page, so that the closing can hand the task over
// as its result. openAndMaybeReload() sets it again after a pushed page has closed, because that
// page, when it is a task detail too, sets a guard of its own.
void TaskDetailController::guardBack()
{
    if (!m_router) return;
    const QPointer<TaskDetailController> self(this);
    m_router->setLeaveGuard(this, QStringLiteral("/tasks/") + pathSegment(m_id), [self] {
        // Passes in three cases: the controller is gone, leave() is already closing the page, or
        // no loaded task is on show and so there is nothing to hand over.
        if (!self || self->m_leaving || self->view() != DetailView::Ready) return true;
        // Not inside the navigation that asked: the page closes itself, with its task.
        QMetaObject::invokeMethod(self.data(), &TaskDetailController::goBack, Qt::QueuedConnection);
        return false;
    });
}

// Loading comes before an error, and an error before the task. So a reload that fails shows Failed
// although m_task still holds the task from the load before it.
TaskDetailController::DetailView TaskDetailController::view() const
{
    if (m_loading) return DetailView::Loading;
    // The error text doubles as the key here: it must stay the same, letter for letter, as the one
    // load() sets, or a missing task would show as Failed.
    if (!m_error.isEmpty()) return m_error == QLatin1String("Task not found.") ? DetailView::NotFound : DetailView::Failed;
    return m_task ? DetailView::Ready : DetailView::NotFound;
}

// While it is being edited the description shows even when blank, so there is a place to type
// into.
bool TaskDetailController::showDescription() const
{
    return m_editingDescription || !description().trimmed().isEmpty();
}

bool TaskDetailController::done() const { return m_task && m_task->status.toUpper() == QLatin1String("COMPLETED"); }

QString TaskDetailController::statusLabel() const { return m_task ? task_visuals::formatTaskStatus(m_task->status) : QString(); }
int TaskDetailController::statusTone() const { return task_detail::statusTone(m_task ? m_task->status : QString()); }

QString TaskDetailController::assigneeText() const
{
    return m_task ? task_detail::assigneeValueText(*m_task, selfId(), m_members) : QString();
}

QString TaskDetailController::dueText() const
{
    if (!m_task) return {};
    return task_visuals::formatTaskDueDate(m_task->dueDate, today()).value_or(QStringLiteral("Not set"));
}

QString TaskDetailController::priorityLabel() const { return task_detail::priorityLabel(m_task ? m_task->priority : QString()); }
int TaskDetailController::priorityTone() const { return task_detail::priorityTone(m_task ? m_task->priority : QString()); }

QVariantList TaskDetailController::tagChips() const
{
    QVariantList out;
    if (!m_task) return out;
    // The chips come from the effective tags, cut to the first shownTagChips. "own" marks those
    // also in the task's own tags; removeTag() ignores the others.
    for (const QString& tag : m_task->effectiveTags.mid(0, shownTagChips))
        out << QVariantMap{{QStringLiteral("tag"), tag},
                           {QStringLiteral("label"), QStringLiteral("#") + tag},
                           {QStringLiteral("own"), m_task->tags.contains(tag)}};
    return out;
}

QString TaskDetailController::tagActionText() const
{
    return !m_task || m_task->effectiveTags.isEmpty() ? QStringLiteral("Not tagged") : QStringLiteral("+ tag");
}

QVariantList TaskDetailController::waitingOn() const
{
    QVariantList out;
    if (m_task)
        for (const TaskRef& ref : m_task->dependsOn) out << taskDetailRefRow(ref, today());
    return out;
}

QVariantList TaskDetailController::blocking() const
{
    QVariantList out;
    if (m_task)
        for (const TaskRef& ref : m_task->blocking) out << taskDetailRefRow(ref, today());
    return out;
}

QVariantList TaskDetailController::steps() const
{
    QVariantList out;
    if (!m_task) return out;
    for (const Task& step : m_task->childTasks) {
        const QString status = step.status.toUpper();
        const bool stepDone = status == QLatin1String("COMPLETED");
        // Done and struck differ for a cancelled step: it is struck out but not done. The
        // percentage is meant to show only for a step that has children of its own, and its tone
        // turns to Success from 100 on, so 99 is still Neutral.
        out << QVariantMap{{QStringLiteral("taskId"), step.id},
                           {QStringLiteral("title"), step.title},
                           {QStringLiteral("done"), stepDone},
                           {QStringLiteral("struck"), stepDone || status == QLatin1String("CANCELLED")},
                           {QStringLiteral("hasPercent"), step.childCount > 0},
                           {QStringLiteral("percentLabel"), QString::number(step.completionPercent) + QLatin1Char('%')},
                           {QStringLiteral("percentTone"), int(step.completionPercent >= 100 ? ElegantTone::Success : ElegantTone::Neutral)}};
    }
    return out;
}

QVariantList TaskDetailController::attachments() const
{
    QVariantList out;
    if (!m_task) return out;
    for (const Attachment& a : m_task->attachments)
        out << QVariantMap{{QStringLiteral("attachmentId"), a.id}, {QStringLiteral("fileName"), a.fileName}};
    return out;
}

// Builds one tile per attachment. The declared file type decides the preview first; the extension
// is looked at only when that type is not image, video or audio, and only to tell spreadsheets
// from other files.
QVariantList TaskDetailController::fileTiles() const
{
    QVariantList out;
    if (!m_task) return out;
    const QString playing = m_services.made<TaskVoiceNotePlayer>().playingId();
    for (const Attachment& a : m_task->attachments) {
        QString preview = QStringLiteral("file");
        if (a.fileType == AttachmentFileType::IMAGE) preview = QStringLiteral("image");
        else if (a.fileType == AttachmentFileType::VIDEO) preview = QStringLiteral("video");
        else if (a.fileType == AttachmentFileType::AUDIO) preview = QStringLiteral("audio");
        else if (const QString ext = a.extension(); ext == QLatin1String("csv") || ext == QLatin1String("xls") || ext == QLatin1String("xlsx"))
            preview = QStringLiteral("spreadsheet");
        // An attachment without an id is not marked as playing, even when the player's own id is
        // empty and the two would compare equal.
        out << QVariantMap{{QStringLiteral("attachmentId"), a.id},
                           {QStringLiteral("fileName"), a.fileName},
                           {QStringLiteral("url"), a.url.value_or(QString())},
                           {QStringLiteral("preview"), preview},
                           {QStringLiteral("playing"), !a.id.isEmpty() && a.id == playing}};
    }
    return out;
}

// The pointer leads into m_task, so it is good only until the task is replaced. Use it before any
// co_await or reload, and keep the id rather than the pointer for queued work.
const Attachment* TaskDetailController::attachmentOf(const QString& id) const
{
    if (!m_task) return nullptr;
    for (const Attachment& a : m_task->attachments)
        if (a.id == id) return &a;
    return nullptr;
}

// Chooses the way to open by file type: images and videos go to the page as one gallery, audio to
// the shared player, and the rest to the document panel or the system's application. An unknown id
// or an attachment without an address does nothing.
void TaskDetailController::openAttachment(const QString& attachmentId)
{
    const Attachment* a = attachmentOf(attachmentId);
    if (!a || a->url.value_or(QString()).isEmpty()) return;
    const QString url = *a->url;
    if (a->fileType == AttachmentFileType::IMAGE || a->fileType == AttachmentFileType::VIDEO) {
        QVariantList assets;
        int index = 0;
        for (const Attachment& other : m_task->attachments) {
            if (other.fileType != AttachmentFileType::IMAGE && other.fileType != AttachmentFileType::VIDEO) continue;
            if (other.url.value_or(QString()).isEmpty()) continue;
            // The index counts gallery entries, not attachments, so it is taken from the list's
            // size just before the entry is added. With an image, a PDF and a video, opening the
            // video gives two assets and index 1.
            if (other.id == a->id) index = int(assets.size());
            MediaAsset asset;
            asset.type = other.fileType == AttachmentFileType::VIDEO ? MediaAssetType::Video : MediaAssetType::Image;
            asset.url = *other.url;
            assets << asset.toVariant();
        }
        Q_EMIT mediaRequested(assets, index);
        return;
    }
    if (a->fileType == AttachmentFileType::AUDIO) {
        if (!m_services.made<TaskVoiceNotePlayer>().toggle(a->id, QUrl(url), m_services.made<DigestAudioPlayers>()))
            toastError(QStringLiteral("Could not play that voice note"));
        return;
    }
    // A server's address leaves the app, or reaches the panel, only as a web address.
    const QString scheme = QUrl(url).scheme().toLower();
    // An address without a scheme, such as a relative path, is refused here as well, with the same
    // toast as other schemes.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        toastError(QStringLiteral("Could not open that file"));
        return;
    }
    const std::optional<DocumentFormat> format = DocumentFormatDetector::fromUrl(url);
    bool opened = false;
    // The panel needs both a recognised format and a callback. If it is asked and answers false,
    // the system's application is not tried in its place; the toast follows.
    if (format && m_openInPanel) opened = m_openInPanel(url, document_format::kindWord(*format), a->fileName);
    // No panel to show it in, or no known format: the system's application, for web addresses only.
    else opened = m_services.urls().openExternal(QUrl(url));
    if (!opened) toastError(QStringLiteral("Could not open that file"));
}

QString TaskDetailController::removeConfirmText(const QString& attachmentId) const
{
    const Attachment* a = attachmentOf(attachmentId);
    return QLatin1Char('"') + (a ? a->fileName : QString()) + QStringLiteral("\" will be removed from this task.");
}

void TaskDetailController::removeAttachment(const QString& attachmentId)
{
    if (!attachmentOf(attachmentId)) return;
    enqueue([this, attachmentId] { return runRemoveAttachment(attachmentId); });
}

// The edits that call the service share this pattern. The task is tested again, because the edit
// may have waited in the queue since it was asked for. A guarded pointer is taken before the
// co_await and tested after it, because the controller may be destroyed while the service answers;
// no member may be touched before that test.
QCoro::Task<void> TaskDetailController::runRemoveAttachment(QString attachmentId)
{
    QPointer<TaskDetailController> self(this);
    if (!m_task) co_return;
    const bool removed = co_await TaskService::removeTaskAttachment(m_services.http(), m_services.sharedPreferences(), attachmentId, m_task->id);
    if (!self) co_return;
    if (!removed) {
        toastError(QStringLiteral("Could not remove the file"));
        co_return;
    }
    co_await load();
}

// A note whose comment is missing or blank still gets a row, with a dash as its text, so that who
// wrote it and when stay visible.
QVariantList TaskDetailController::notes() const
{
    QVariantList out;
    if (!m_task) return out;
    const QDateTime now = m_services.clock().now();
    for (const TaskHistoryEntry& note : task_detail::progressNotes(*m_task)) {
        const QString text = note.comment.value_or(QString()).trimmed();
        out << QVariantMap{{QStringLiteral("text"), text.isEmpty() ? QStringLiteral("—") : text},
                           {QStringLiteral("meta"), task_detail::actorOf(note) + QStringLiteral(" · ") + formatRelativeTime(note.createdAt, now)}};
    }
    return out;
}

// Cancelling is left to overflowItems(), so for a cancelled task no row is selected. The task's
// status is upper-cased before the comparison, as chooseStatus() does too.
QVariantList TaskDetailController::statusItems() const
{
    const QString present = m_task ? m_task->status.toUpper() : QString();
    QVariantList out;
    for (const QString& word : {QStringLiteral("PENDING"), QStringLiteral("IN_PROGRESS"), QStringLiteral("BLOCKED"), QStringLiteral("COMPLETED")})
        out << taskDetailMenuItem(word, task_visuals::formatTaskStatus(word), TaskPickersController::statusIcon(word), word == present);
    return out;
}

// A priority outside these three words, such as "URGENT", leaves every row unselected.
QVariantList TaskDetailController::priorityItems() const
{
    const QString present = m_task ? m_task->priority.toUpper() : QString();
    QVariantList out;
    for (const auto& [word, label] : {std::pair{QStringLiteral("HIGH"), QStringLiteral("High priority")},
                                      std::pair{QStringLiteral("MEDIUM"), QStringLiteral("Medium priority")},
                                      std::pair{QStringLiteral("LOW"), QStringLiteral("Low priority")}})
        out << taskDetailMenuItem(word, label, QStringLiteral("flag"), word == present);
    return out;
}

QVariantList TaskDetailController::assigneeRows() const
{
    QVariantList out;
    if (!m_task) return out;
    const QString self = selfId();
    const QString assigned = m_task->assignedTo.value_or(QString());
    // The first row answers with selfAnswer instead of an id. It is selected for a task assigned
    // to nobody as well as for one assigned to the user, in line with chooseAssignee(), which
    // turns this answer into an empty assignee. The empty user id is ruled out before the two ids
    // are compared.
    out << QVariantMap{{QStringLiteral("answer"), QString::fromLatin1(selfAnswer)},
                       {QStringLiteral("title"), QStringLiteral("Yourself")},
                       {QStringLiteral("subtitle"), QString()},
                       {QStringLiteral("selected"), assigned.isEmpty() || (!self.isEmpty() && assigned == self)}};
    for (const User& member : task_detail::assigneeCandidates(m_members, self)) {
        // A member without a name is listed by email, and the subtitle then stays empty so the
        // address does not appear twice.
        const QString title = member.name ? *member.name : member.email;
        const QString email = member.email.trimmed();
        out << QVariantMap{{QStringLiteral("answer"), member.id},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("subtitle"), email.isEmpty() || email == title ? QString() : email},
                           {QStringLiteral("selected"), assigned == member.id}};
    }
    return out;
}

// The history is offered to everyone; cancelling and deleting only to those who may manage tasks.
// A task already cancelled can still be deleted but not cancelled again.
QVariantList TaskDetailController::overflowItems() const
{
    QVariantList out;
    if (!m_task) return out;
    out << taskDetailMenuItem(QStringLiteral("history"), QStringLiteral("View history"), QStringLiteral("history"), false);
    if (!canManage()) return out;
    if (m_task->status.toUpper() != QLatin1String("CANCELLED"))
        out << taskDetailMenuItem(QStringLiteral("cancel"), QStringLiteral("Cancel task"), QStringLiteral("circleX"), false);
    out << taskDetailMenuItem(QStringLiteral("delete"), QStringLiteral("Delete"), QStringLiteral("trash"), false, true);
    return out;
}

QVariantList TaskDetailController::historyRows() const
{
    QVariantList out;
    if (!m_task || !m_task->history) return out;
    const QDateTime now = m_services.clock().now();
    for (const TaskHistoryEntry& entry : *m_task->history)
        out << QVariantMap{{QStringLiteral("summary"), task_detail::summarize(entry, today())},
                           {QStringLiteral("when"), formatRelativeTime(entry.createdAt, now)}};
    return out;
}

QString TaskDetailController::deleteConfirmText() const
{
    return QLatin1Char('"') + title() + QStringLiteral("\" will be removed. Any steps under it go too.");
}

// Asks anew at every call, so a change in the team context counts from the next menu or edit on.
bool TaskDetailController::canManage() const { return !m_permission || m_permission(QString::fromLatin1(managePermission)); }

QString TaskDetailController::selfId() const { return m_selfId ? m_selfId() : QString(); }

// The local calendar day, not the UTC one, so that due labels change at the user's own midnight.
QDate TaskDetailController::today() const { return m_services.clock().now().toLocalTime().date(); }

Json TaskDetailController::serialize(const Task& task)
{
    Json out = Json::object();
    out["id"] = task.id.toStdString();
    out["title"] = task.title.toStdString();
    out["status"] = task.status.toStdString();
    // A blank description or an absent due date leaves its key out, so a reader of the snapshot
    // must expect either to be missing.
    if (task.description && !task.description->trimmed().isEmpty()) out["description"] = task.description->toStdString();
    if (task.dueDate) out["dueDate"] = task.dueDate->toString(Qt::ISODateWithMs).toStdString();
    return out;
}

std::optional<ScreenSnapshot> TaskDetailController::buildSnapshot() const { return m_snapshot->buildSnapshot(); }

// Starts the load outside the edit queue, so it can overlap an edit that ends in a load of its
// own. The generation count in load() settles which answer is kept.
void TaskDetailController::reload() { detach(load(), QStringLiteral("[TaskDetail] load")); }

// Fetches the task and the members and publishes both together. Each run takes a new generation
// number; a run that finds a higher one after its wait ends without writing. With runs 1 and 2
// both under way, run 1 returns quietly even if it answers last, and run 2 alone clears m_loading.
QCoro::Task<void> TaskDetailController::load()
{
    QPointer<TaskDetailController> self(this);
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    try {
        // Both calls are made before either is awaited. A QCoro task starts running when it is
        // called, so the two requests overlap instead of following one another.
        auto taskCall = m_fetchTask(m_id);
        auto membersCall = m_fetchMembers();
        const std::optional<Task> task = co_await std::move(taskCall);
        const std::optional<QList<User>> members = co_await std::move(membersCall);
        if (!self || generation != m_generation) co_return;
        m_loading = false;
        if (!task) {
            // An answer without a task is kept apart from a failed call, and view() tells them
            // apart by this very text. The old m_task is not cleared, so the error is what hides
            // it.
            m_error = QStringLiteral("Task not found.");
        } else {
            m_task = task;
            // A missing members list counts as an empty team and the task still shows. An
            // exception from the members' call, by contrast, fails the whole load.
            m_members = members.value_or(QList<User>{});
            // The pickers hold a task of their own, which has to follow each newly loaded one.
            m_pickers->setTask(*task);
        }
        Q_EMIT changed();
    } catch (...) {
        qCInfo(lcTaskDetail).noquote() << "[TaskDetail] load failed:" << describeException(std::current_exception());
        if (!self || generation != m_generation) co_return;
        m_loading = false;
        m_error = QStringLiteral("Failed to load task.");
        Q_EMIT changed();
    }
}

// Adds an edit at the end and starts the worker if none is running. With an idle queue the edit
// begins at once, inside this call, and runs up to its first wait; otherwise it waits for those
// before it.
void TaskDetailController::enqueue(Edit edit)
{
    m_edits.push_back(std::move(edit));
    if (!m_editing) detach(drain(), QStringLiteral("[TaskDetail] edits"));
}

// Runs the edits strictly one after another, each with the load() it ends in, so the next one
// works from the refreshed task. m_editing is set before the first wait, which keeps enqueue()
// from starting a second worker.
QCoro::Task<void> TaskDetailController::drain()
{
    QPointer<TaskDetailController> self(this);
    m_editing = true;
    // An edit may end with the controller gone, for instance when a deletion closes the page, so
    // self is tested before the queue is touched again.
    while (self && !m_edits.empty()) {
        Edit edit = std::move(m_edits.front());
        m_edits.pop_front();
        auto running = edit();
        co_await std::move(running);
    }
    if (self) m_editing = false;
}

void TaskDetailController::toastError(const QString& text) { m_services.toasts().show(text, {}, ToastVariant::error); }

// Takes a function instead of a finished update so that the change is computed when its turn
// comes. Take a task with tag "x" to which "a" and "b" are added in quick succession: the first
// sends x, a and reloads, and the second then sends x, a, b. Computed at the click, the second
// would send x, b and lose "a".
void TaskDetailController::enqueueUpdate(std::function<std::optional<TaskUpdate>(const Task&)> makeUpdate, QString failure)
{
    enqueue([this, makeUpdate = std::move(makeUpdate), failure = std::move(failure)] { return runUpdate(makeUpdate, failure); });
}

void TaskDetailController::enqueueStatus(std::function<std::optional<QString>(const Task&)> makeStatus, QString failure)
{
    enqueue([this, makeStatus = std::move(makeStatus), failure = std::move(failure)] { return runStatus(makeStatus, failure); });
}

QCoro::Task<void> TaskDetailController::runUpdate(std::function<std::optional<TaskUpdate>(const Task&)> makeUpdate, QString failure)
{
    QPointer<TaskDetailController> self(this);
    if (!m_task) co_return;
    const std::optional<TaskUpdate> update = makeUpdate(*m_task);
    // Nothing to change: no request is sent, no toast is shown and no reload follows.
    if (!update) co_return;
    const std::optional<Task> back = co_await TaskService::updateTask(m_services.http(), m_services.sharedPreferences(), m_task->id, *update, m_services.clock().now());
    if (!self) co_return;
    // The returned task serves only as a sign of success; what the page shows comes from the
    // load() below. On failure the present task stays and the caller's own text is shown.
    if (!back) {
        toastError(failure);
        co_return;
    }
    co_await load();
}

// The counterpart of runUpdate() for the status, which has a service call of its own. The same
// rules hold: nullopt sends nothing, and the word is worked out from the task as it stands when
// the edit runs.
QCoro::Task<void> TaskDetailController::runStatus(std::function<std::optional<QString>(const Task&)> makeStatus, QString failure)
{
    QPointer<TaskDetailController> self(this);
    if (!m_task) co_return;
    const std::optional<QString> status = makeStatus(*m_task);
    if (!status) co_return;
    const std::optional<Task> back = co_await TaskService::updateTaskStatus(m_services.http(), m_services.sharedPreferences(), *status, m_task->id, m_services.clock().now());
    if (!self) co_return;
    if (!back) {
        toastError(failure);
        co_return;
    }
    co_await load();
}

void TaskDetailController::beginTitleEdit()
{
    if (!m_task || m_editingTitle) return;
    m_editingTitle = true;
    Q_EMIT editingChanged();
}

void TaskDetailController::commitTitle(const QString& text)
{
    // Ends the edit only once. A commit that arrives after cancelTitleEdit(), or a second one for
    // the same edit, finds the flag down and sends nothing.
    if (!m_editingTitle) return;
    m_editingTitle = false;
    Q_EMIT editingChanged();
    const QString title = text.trimmed();
    enqueueUpdate(
        [title](const Task& task) -> std::optional<TaskUpdate> {
            // A title cannot be emptied: blank text is dropped without a message, just like an
            // unchanged one.
            if (title.isEmpty() || title == task.title) return std::nullopt;
            TaskUpdate update;
            update.title = title;
            return update;
        },
        QStringLiteral("Could not save the title"));
}

void TaskDetailController::cancelTitleEdit()
{
    if (!m_editingTitle) return;
    m_editingTitle = false;
    Q_EMIT editingChanged();
}

void TaskDetailController::beginDescriptionEdit()
{
    if (!m_task || m_editingDescription) return;
    m_editingDescription = true;
    Q_EMIT editingChanged();
    // showDescription() depends on the editing flag, so the page is told through changed() as
    // well. Editing the title has no such effect and sends editingChanged() alone.
    Q_EMIT changed();
}

void TaskDetailController::commitDescription(const QString& text)
{
    if (!m_editingDescription) return;
    m_editingDescription = false;
    Q_EMIT editingChanged();
    Q_EMIT changed();
    const QString description = text.trimmed();
    enqueueUpdate(
        [description](const Task& task) -> std::optional<TaskUpdate> {
            // Unlike a title, a description may be emptied: blank text is sent as an empty string
            // when there was one before. Both sides are trimmed, so a difference in outer spaces
            // alone sends nothing.
            if (description == task.description.value_or(QString()).trimmed()) return std::nullopt;
            TaskUpdate update;
            update.description = description;
            return update;
        },
        QStringLiteral("Could not save the description"));
}

void TaskDetailController::cancelDescriptionEdit()
{
    if (!m_editingDescription) return;
    m_editingDescription = false;
    Q_EMIT editingChanged();
    Q_EMIT changed();
}

void TaskDetailController::chooseStatus(const QString& word)
{
    if (!m_task) return;
    enqueueStatus(
        [word](const Task& task) -> std::optional<QString> {
            // The word is compared with the upper-cased status, so it has to come in upper case,
            // as statusItems() gives it; otherwise choosing the present status would still send a
            // request.
            if (word.isEmpty() || word == task.status.toUpper()) return std::nullopt;
            return word;
        },
        QStringLiteral("Could not change status"));
}

void TaskDetailController::choosePriority(const QString& word)
{
    if (!m_task) return;
    enqueueUpdate(
        [word](const Task& task) -> std::optional<TaskUpdate> {
            if (word.isEmpty() || word == task.priority.toUpper()) return std::nullopt;
            TaskUpdate update;
            update.priority = word;
            return update;
        },
        QStringLiteral("Could not change priority"));
}

// Tells the page whether it may show the assignee list, with a toast when permission is lacking.
// chooseAssignee() checks again without a message, since the permission may change while the list
// is open.
bool TaskDetailController::openAssignee()
{
    if (!m_task) return false;
    if (!canManage()) {
        toastError(QStringLiteral("You don't have permission to reassign tasks"));
        return false;
    }
    return true;
}

void TaskDetailController::chooseAssignee(const QString& answer)
{
    // A null answer changes nothing.
    if (!m_task || answer.isNull() || !canManage()) return;
    // Choosing oneself is stored as an empty assignee, not as the user's id. On a task assigned to
    // nobody the two sides are therefore equal and nothing is sent.
    const QString value = answer == QLatin1String(selfAnswer) ? QString() : answer;
    enqueueUpdate(
        [value](const Task& task) -> std::optional<TaskUpdate> {
            if (value == task.assignedTo.value_or(QString())) return std::nullopt;
            TaskUpdate update;
            update.assignedTo = value;
            return update;
        },
        QStringLiteral("Could not assign"));
}

void TaskDetailController::pickDueDate()
{
    if (!m_task) return;
    // A dependency pick that ended without a link leaves this flag set. Were it not cleared, the
    // due date's taskUpdated would be taken for a dependency and no reload would be queued.
    m_pickingDependency = false;
    m_pickers->setTask(*m_task);
    m_pickers->pickDueDate();
}

void TaskDetailController::addTag(const QString& text)
{
    if (!m_task) return;
    // Tags are kept trimmed and in lower case: " Urgent " becomes "urgent", so it counts as a
    // duplicate of that tag. Only the task's own tags are compared, so one that is merely among
    // the effective tags can still be added.
    const QString tag = text.trimmed().toLower();
    enqueueUpdate(
        [tag](const Task& task) -> std::optional<TaskUpdate> {
            if (tag.isEmpty() || task.tags.contains(tag)) return std::nullopt;
            TaskUpdate update;
            update.tags = task.tags + QStringList{tag};
            return update;
        },
        QStringLiteral("Could not add tag"));
}

void TaskDetailController::removeTag(const QString& tag)
{
    if (!m_task || !m_task->tags.contains(tag)) return;
    enqueueUpdate(
        [tag](const Task& task) -> std::optional<TaskUpdate> {
            // Tested a second time because an earlier edit in the queue may have removed the tag
            // already. The update carries the whole remaining list, not just the tag to drop.
            if (!task.tags.contains(tag)) return std::nullopt;
            QStringList kept = task.tags;
            kept.removeAll(tag);
            TaskUpdate update;
            update.tags = kept;
            return update;
        },
        QStringLiteral("Could not remove tag"));
}

void TaskDetailController::removeDependency(const QString& dependencyId)
{
    if (!m_task || dependencyId.isEmpty()) return;
    enqueue([this, dependencyId] { return runRemoveDependency(dependencyId); });
}

QCoro::Task<void> TaskDetailController::runRemoveDependency(QString dependencyId)
{
    QPointer<TaskDetailController> self(this);
    if (!m_task) co_return;
    const std::optional<Task> back = co_await TaskService::removeDependency(m_services.http(), m_services.sharedPreferences(), dependencyId, m_task->id, m_services.clock().now());
    if (!self) co_return;
    if (!back) {
        toastError(QStringLiteral("Couldn't remove the dependency"));
        co_return;
    }
    // The service's answer is the task as it now stands: shown at once, no reload.
    ++m_generation;
    // The generation was raised just above, so an overlapping load() cannot put the older task
    // back. As that load also leaves m_loading alone, the flag is cleared here.
    m_task = back;
    m_loading = false;
    m_error.clear();
    m_pickers->setTask(*back);
    Q_EMIT changed();
}

void TaskDetailController::toggleStep(const QString& stepId)
{
    if (!m_task) return;
    enqueue([this, stepId] { return runStepToggle(stepId); });
}

// Decides the direction when the edit runs, not at the click: two quick toggles of an open step
// send COMPLETED and then PENDING, once the reload between them shows the step as completed. A
// cancelled step counts as not completed and goes to COMPLETED.
QCoro::Task<void> TaskDetailController::runStepToggle(QString stepId)
{
    QPointer<TaskDetailController> self(this);
    if (!m_task) co_return;
    const auto step = std::find_if(m_task->childTasks.cbegin(), m_task->childTasks.cend(),
                                   [&stepId](const Task& t) { return t.id == stepId; });
    // The step may have gone with a reload while this edit waited. The iterator leads into m_task,
    // so it is used only before the co_await.
    if (step == m_task->childTasks.cend()) co_return;
    const QString status = step->status.toUpper() == QLatin1String("COMPLETED") ? QStringLiteral("PENDING") : QStringLiteral("COMPLETED");
    const std::optional<Task> back = co_await TaskService::updateTaskStatus(m_services.http(), m_services.sharedPreferences(), status, stepId, m_services.clock().now());
    if (!self) co_return;
    if (!back) {
        toastError(QStringLiteral("Could not update the step"));
        co_return;
    }
    co_await load();
}

void TaskDetailController::openStep(const QString& stepId)
{
    if (stepId.isEmpty()) return;
    detach(openAndMaybeReload(QStringLiteral("/tasks/") + pathSegment(stepId), true), QStringLiteral("[TaskDetail] step"));
}

void TaskDetailController::openDependency(const QString& taskId)
{
    if (taskId.isEmpty()) return;
    detach(openAndMaybeReload(QStringLiteral("/tasks/") + pathSegment(taskId), false), QStringLiteral("[TaskDetail] dependency"));
}

// Opens another task's page and waits until it closes. A step asks for a reload afterwards,
// because its title, status and percentage may have changed there and are shown here; a dependency
// does not.
QCoro::Task<void> TaskDetailController::openAndMaybeReload(QString location, bool reloadAfter)
{
    QPointer<TaskDetailController> self(this);
    const QPointer<Router> router = m_router;
    if (!router) co_return;
    co_await router->pushForResult(location);
    if (!self) co_return;
    guardBack();
    if (!reloadAfter) co_return;
    // Queued instead of run directly, so it waits for any edit still under way.
    enqueue([this] { return load(); });
}

void TaskDetailController::toggleDone()
{
    if (!m_task) return;
    // Fixed at the click, unlike in runStepToggle(), and the failure text is chosen to match. Two
    // clicks before the task is reloaded therefore both send COMPLETED instead of undoing each
    // other.
    const bool wasDone = done();
    enqueueStatus(
        [wasDone](const Task& task) -> std::optional<QString> {
            Q_UNUSED(task);
            return wasDone ? QStringLiteral("PENDING") : QStringLiteral("COMPLETED");
        },
        wasDone ? QStringLiteral("Could not reopen") : QStringLiteral("Could not mark done"));
}

void TaskDetailController::cancelTask()
{
    if (!m_task || !canManage()) return;
    enqueueStatus([](const Task&) -> std::optional<QString> { return QStringLiteral("CANCELLED"); },
                  QStringLiteral("Could not cancel the task"));
}

void TaskDetailController::deleteTask()
{
    if (!m_task || !canManage()) return;
    enqueue([this] { return runDelete(); });
}

QCoro::Task<void> TaskDetailController::runDelete()
{
    QPointer<TaskDetailController> self(this);
    if (!m_task) co_return;
    const bool deleted = co_await TaskService::deleteTask(m_services.http(), m_services.sharedPreferences(), m_task->id);
    if (!self) co_return;
    if (!deleted) {
        toastError(QStringLiteral("Could not delete the task"));
        co_return;
    }
    // Edits still waiting would address a task that no longer exists, so they are dropped before
    // the page closes.
    m_edits.clear();
    // An empty result, since there is no task left to hand back. Leaving may destroy this
    // controller, so nothing may follow this call.
    leave(QVariant());
}

// Answers whether the page may open the input for a new step. A task at depth deepestStepParent
// may still take steps; one level deeper is refused with a toast. addStep() applies the same limit
// silently.
bool TaskDetailController::beginStep()
{
    if (!m_task) return false;
    if (m_task->depth > deepestStepParent) {
        toastError(QStringLiteral("Can't nest steps any deeper."));
        return false;
    }
    return true;
}

void TaskDetailController::addStep(const QString& title)
{
    // Blank titles are dropped before anything is queued, so no request is made and no toast
    // appears.
    const QString trimmed = title.trimmed();
    if (!m_task || trimmed.isEmpty() || m_task->depth > deepestStepParent) return;
    enqueue([this, trimmed] { return runCreateStep(trimmed); });
}

QCoro::Task<void> TaskDetailController::runCreateStep(QString title)
{
    QPointer<TaskDetailController> self(this);
    if (!m_task) co_return;
    const std::optional<Task> made = co_await TaskService::createTask(m_services.http(), m_services.sharedPreferences(), m_task->id, title, m_services.clock().now());
    if (!self) co_return;
    if (!made) {
        toastError(QStringLiteral("Couldn't add the step"));
        co_return;
    }
    co_await load();
}

void TaskDetailController::addNote(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!m_task || trimmed.isEmpty()) return;
    enqueue([this, trimmed] { return runAddNote(trimmed); });
}

// The entry that comes back is only tested for success; the note appears in notes() through the
// task's history after the reload.
QCoro::Task<void> TaskDetailController::runAddNote(QString text)
{
    QPointer<TaskDetailController> self(this);
    if (!m_task) co_return;
    const std::optional<TaskHistoryEntry> entry = co_await TaskService::addTaskUpdate(m_services.http(), m_services.sharedPreferences(), text, m_task->id, m_services.clock().now());
    if (!self) co_return;
    if (!entry) {
        toastError(QStringLiteral("Could not save the note"));
        co_return;
    }
    co_await load();
}

void TaskDetailController::addDependency()
{
    if (!m_task) return;
    // Tells the taskUpdated handler to take over the picker's task instead of queueing a reload.
    // It is set before the picker opens, so the answer cannot arrive ahead of it.
    m_pickingDependency = true;
    m_pickers->setTask(*m_task);
    m_pickers->pickDependency();
}

void TaskDetailController::pickPhoto()
{
    if (!m_task) return;
    detach(runPickPhoto(), QStringLiteral("[TaskDetail] photo"));
}

// The picking runs outside the edit queue and only the upload is queued, so an open dialog does
// not hold up other edits. Picking nothing ends quietly; an exception, such as the one for an
// unreadable picture, gives a log line and a toast.
QCoro::Task<void> TaskDetailController::runPickPhoto()
{
    QPointer<TaskDetailController> self(this);
    try {
        auto picking = m_pickPhoto();
        const std::optional<PickedTaskPhoto> photo = co_await std::move(picking);
        if (!self || !photo) co_return;
        const QString mime = photo->mimeType;
        enqueue([this, path = photo->path, mime] {
            // An empty type is passed on as "no type", not as an empty string.
            return runUpload(path, mime.isEmpty() ? std::nullopt : std::optional<QString>(mime), QStringLiteral("Could not add the photo"),
                             QStringLiteral("_pickPhoto"));
        });
    } catch (...) {
        qCDebug(lcTaskDetail).noquote() << "[TaskDetail] _pickPhoto failed: " + describeException(std::current_exception());
        if (self) toastError(QStringLiteral("Could not add the photo"));
    }
}

void TaskDetailController::addVoiceNote(const QString& path)
{
    if (!m_task || path.isEmpty()) return;
    // The empty log tag keeps runUpload() from writing a log line when this upload fails; the
    // toast is still shown.
    enqueue([this, path] { return runUpload(path, QStringLiteral("audio/mp4"), QStringLiteral("Could not save the voice note"), QString()); });
}

void TaskDetailController::pickFile()
{
    if (!m_task) return;
    detach(runPickFile(), QStringLiteral("[TaskDetail] file"));
}

// Works like runPickPhoto(), but hands the file over as it is, without a type. An empty path
// counts as nothing picked.
QCoro::Task<void> TaskDetailController::runPickFile()
{
    QPointer<TaskDetailController> self(this);
    try {
        auto picking = m_pickFile(fileExtensions());
        const std::optional<QString> path = co_await std::move(picking);
        if (!self || !path || path->isEmpty()) co_return;
        enqueue([this, path = *path] { return runUpload(path, std::nullopt, QStringLiteral("Could not add the file"), QStringLiteral("_pickFile")); });
    } catch (...) {
        qCDebug(lcTaskDetail).noquote() << "[TaskDetail] _pickFile failed: " + describeException(std::current_exception());
        if (self) toastError(QStringLiteral("Could not add the file"));
    }
}

// Shared by photos, voice notes and files. Here failure is known by an exception, whereas the
// other edits read it from the returned value. The flag carries it out of the try block, so self
// is tested before the toast for both outcomes.
QCoro::Task<void> TaskDetailController::runUpload(QString path, std::optional<QString> mimeType, QString failure, QString logTag)
{
    QPointer<TaskDetailController> self(this);
    if (!m_task) co_return;
    bool failed = false;
    try {
        auto upload = TaskService::uploadTaskAttachment(m_services.http(), m_services.sharedPreferences(), path, m_task->id, mimeType);
        co_await std::move(upload);
    } catch (...) {
        // A voice note's failure has no log line of its own.
        if (!logTag.isEmpty())
            qCDebug(lcTaskDetail).noquote() << "[TaskDetail] " + logTag + " failed: " + describeException(std::current_exception());
        failed = true;
    }
    if (!self) co_return;
    if (failed) {
        toastError(failure);
        co_return;
    }
    co_await load();
}

// Hands the loaded task back as the page's result. While loading, or after an error, the result is
// empty, even if m_task still holds an earlier task, so whoever opened the page must accept both.
void TaskDetailController::goBack()
{
    if (view() == DetailView::Ready && m_task) leave(QVariant::fromValue(ClosedTaskDetail{*m_task}));
    else leave(QVariant());
}

void TaskDetailController::leave(const QVariant& result)
{
    Router* router = m_router;
    if (!router) return;
    // Has to be set before the router is called: the guard from guardBack() would otherwise refuse
    // this navigation as well and queue goBack() again.
    m_leaving = true;
    // This controller may be gone once the page has closed: nothing of it is used after.
    if (router->canPop()) router->closeTop(result);
    else router->go(QStringLiteral("/tasks"));
}
