#pragma once

// "/tasks/:id": one task with its steps, dependencies, files, history and notes, edited in place.
// Every load (the first, a pull to refresh, the one after each change) fetches the task and the
// team's members together and passes through the loading form; a generation counter drops an
// older answer. Edits run one after another: a change asked for while another (with its reload)
// is in flight waits, and is worked out from the task as then loaded, so two quick edits never
// erase each other. Reassigning, cancelling and deleting need "task_management".
//
// Leaving by back hands the task as last loaded to the page that waits for it (closeTop), or
// goes to "/tasks" when there is nothing to go back to; a deletion and a page that never loaded
// hand nothing back.

#include "features/composer/voice/voice_recorder_button_controller.h"
#include "features/office/task_photo_picker.h"
#include "models/screen_snapshot.h"
#include "models/task.h"
#include "models/user.h"
#include "services/task_service.h"

#include <QCoroTask>
#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class AppServices;
class Router;
class SingleEntityScreenContext;
class TaskPickersController;

// What the detail page closes with: the task as last loaded. A wrapper, because Qt's meta type
// cannot look through a task's list of steps for an equality operator.
struct ClosedTaskDetail {
    Task task;
};
Q_DECLARE_METATYPE(ClosedTaskDetail)

class TaskDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(DetailView view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(bool showDescription READ showDescription NOTIFY changed)
    Q_PROPERTY(bool editingTitle READ editingTitle NOTIFY editingChanged)
    Q_PROPERTY(bool editingDescription READ editingDescription NOTIFY editingChanged)
    Q_PROPERTY(bool done READ done NOTIFY changed)
    Q_PROPERTY(QString toggleDoneTip READ toggleDoneTip NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(int statusTone READ statusTone NOTIFY changed)
    Q_PROPERTY(QString assigneeText READ assigneeText NOTIFY changed)
    Q_PROPERTY(QString dueText READ dueText NOTIFY changed)
    Q_PROPERTY(bool dueMissing READ dueMissing NOTIFY changed)
    Q_PROPERTY(QString priorityLabel READ priorityLabel NOTIFY changed)
    Q_PROPERTY(int priorityTone READ priorityTone NOTIFY changed)
    Q_PROPERTY(QVariantList tagChips READ tagChips NOTIFY changed)
    Q_PROPERTY(QString tagActionText READ tagActionText NOTIFY changed)
    Q_PROPERTY(QVariantList waitingOn READ waitingOn NOTIFY changed)
    Q_PROPERTY(QVariantList blocking READ blocking NOTIFY changed)
    Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)
    Q_PROPERTY(QVariantList attachments READ attachments NOTIFY changed)
    Q_PROPERTY(QVariantList notes READ notes NOTIFY changed)
    Q_PROPERTY(QVariantList statusItems READ statusItems NOTIFY changed)
    Q_PROPERTY(QVariantList priorityItems READ priorityItems NOTIFY changed)
    Q_PROPERTY(QVariantList assigneeRows READ assigneeRows NOTIFY changed)
    Q_PROPERTY(QVariantList overflowItems READ overflowItems NOTIFY changed)
    Q_PROPERTY(QVariantList historyRows READ historyRows NOTIFY changed)
    Q_PROPERTY(QString deleteConfirmText READ deleteConfirmText NOTIFY changed)
    Q_PROPERTY(TaskPickersController* pickers READ pickers CONSTANT)
    // The voice-note sheet's recorder, kept with the page.
    Q_PROPERTY(VoiceRecorderButtonController* voiceRecorder READ voiceRecorder CONSTANT)
    Q_PROPERTY(QVariantList addKinds READ addKinds CONSTANT)
    Q_PROPERTY(QVariantList fileTiles READ fileTiles NOTIFY changed)
public:
    enum class DetailView { Loading, NotFound, Failed, Ready };
    Q_ENUM(DetailView)

    static constexpr const char* selfAnswer = "__self__";
    static constexpr const char* managePermission = "task_management";
    static constexpr int shownTagChips = 8;

    using FetchTask = std::function<QCoro::Task<std::optional<Task>>(QString id)>;
    using FetchMembers = std::function<QCoro::Task<std::optional<QList<User>>>()>;
    using PermissionCheck = std::function<bool(const QString&)>;
    // The system file picker over the given extensions: a local path, or none when cancelled.
    using PickFile = std::function<QCoro::Task<std::optional<QString>>(QStringList extensions)>;
    // The photo picker: a picture ready to upload with its content type, or none when cancelled.
    using PickPhoto = std::function<QCoro::Task<std::optional<PickedTaskPhoto>>()>;
    static constexpr int deepestStepParent = 1;
    // Opens a document of a known format in the side panel: its address, format word and title;
    // false when it could not.
    using OpenInPanel = std::function<bool(const QString& url, const QString& format, const QString& title)>;

    // router: where back, a deletion and the step and dependency rows go (none in some tests).
    TaskDetailController(QString id, AppServices& services, Router* router, QObject* parent = nullptr);
    ~TaskDetailController() override;

    // Seams the route leaves at their defaults: the task service, the team's members, the
    // active team's grants and the signed-in user's id.
    void setFetchers(FetchTask fetchTask, FetchMembers fetchMembers);
    void setPermissionCheck(PermissionCheck check) { m_permission = std::move(check); Q_EMIT changed(); }
    void setSelfId(std::function<QString()> selfId) { m_selfId = std::move(selfId); Q_EMIT changed(); }
    void setPickers(PickFile pickFile, PickPhoto pickPhoto);
    void setPanelOpener(OpenInPanel open) { m_openInPanel = std::move(open); }
    // The file picker's extensions.
    static QStringList fileExtensions();
    // Publishes the snapshot after the first frame and loads.
    void start();

    DetailView view() const;
    QString errorText() const { return m_error; }
    QString title() const { return m_task ? m_task->title : QString(); }
    QString description() const { return m_task ? m_task->description.value_or(QString()) : QString(); }
    bool showDescription() const;
    bool editingTitle() const { return m_editingTitle; }
    bool editingDescription() const { return m_editingDescription; }
    bool done() const;
    QString toggleDoneTip() const { return done() ? QStringLiteral("Reopen") : QStringLiteral("Mark as done"); }
    QString statusLabel() const;
    int statusTone() const;
    QString assigneeText() const;
    QString dueText() const;
    bool dueMissing() const { return !m_task || !m_task->dueDate; }
    QString priorityLabel() const;
    int priorityTone() const;
    QVariantList tagChips() const;
    QString tagActionText() const;
    QVariantList waitingOn() const;
    QVariantList blocking() const;
    QVariantList steps() const;
    QVariantList attachments() const;
    QVariantList notes() const;
    QVariantList statusItems() const;
    QVariantList priorityItems() const;
    QVariantList assigneeRows() const;
    QVariantList overflowItems() const;
    QVariantList historyRows() const;
    QString deleteConfirmText() const;
    TaskPickersController* pickers() const { return m_pickers.get(); }
    VoiceRecorderButtonController* voiceRecorder() const { return m_voiceRecorder; }
    // The file strip: per attachment {attachmentId, fileName, url, preview ("image", "video",
    // "audio", "spreadsheet" or "file"), playing}.
    QVariantList fileTiles() const;
    // The add sheet's rows: {kind, label, icon}, in order.
    static QVariantList addKinds();

    const std::optional<Task>& task() const { return m_task; }
    const QList<User>& members() const { return m_members; }
    bool canManage() const;
    // Whether an edit (or its reload) is running or waiting.
    bool busy() const { return m_editing || !m_edits.empty(); }
    // The envelope the assistant is told of: "id", "title", "status", then "description" and
    // "dueDate" when set.
    static Json serialize(const Task& task);
    std::optional<ScreenSnapshot> buildSnapshot() const;

    Q_INVOKABLE void reload();

    Q_INVOKABLE void beginTitleEdit();
    // The editor's text: trimmed, then sent unless empty or unchanged. Ends the edit either way.
    Q_INVOKABLE void commitTitle(const QString& text);
    Q_INVOKABLE void cancelTitleEdit();
    Q_INVOKABLE void beginDescriptionEdit();
    // Trimmed, sent unless unchanged; an empty text clears the description.
    Q_INVOKABLE void commitDescription(const QString& text);
    Q_INVOKABLE void cancelDescriptionEdit();

    Q_INVOKABLE void chooseStatus(const QString& word);
    Q_INVOKABLE void choosePriority(const QString& word);
    // Whether the assignee sheet may open; without the permission a toast says why.
    Q_INVOKABLE bool openAssignee();
    // "__self__" or a member's id, as the sheet closes with it.
    Q_INVOKABLE void chooseAssignee(const QString& answer);
    // The due-date picker over the task held; a change the picker made reloads the page.
    Q_INVOKABLE void pickDueDate();
    // The tag sheet's text: trimmed and lower-cased, added unless empty or already own.
    Q_INVOKABLE void addTag(const QString& text);
    Q_INVOKABLE void removeTag(const QString& tag);
    Q_INVOKABLE void removeDependency(const QString& dependencyId);
    Q_INVOKABLE void toggleStep(const QString& stepId);
    // A step's page over this one; this one reloads when it closes.
    Q_INVOKABLE void openStep(const QString& stepId);
    // A dependency's page over this one; nothing reloads when it closes.
    Q_INVOKABLE void openDependency(const QString& taskId);
    Q_INVOKABLE void toggleDone();
    // After the confirm dialogs.
    Q_INVOKABLE void cancelTask();
    Q_INVOKABLE void deleteTask();
    // The frame's back and the system back.
    Q_INVOKABLE void goBack();

    // The add sheet's flows; each does nothing without a loaded task. Whether the step composer
    // may open: not under a step of a step (a toast says so).
    Q_INVOKABLE bool beginStep();
    // The composers' texts: trimmed, sent unless blank; a success reloads the page.
    Q_INVOKABLE void addStep(const QString& title);
    Q_INVOKABLE void addNote(const QString& text);
    // The dependency picker; the task it gives back replaces the page's at once.
    Q_INVOKABLE void addDependency();
    // The photo picker, then the upload of what it gave.
    Q_INVOKABLE void pickPhoto();
    // A finished recording: uploaded as "audio/mp4".
    Q_INVOKABLE void addVoiceNote(const QString& path);
    // The file picker over fileExtensions(), then the upload.
    Q_INVOKABLE void pickFile();

    // A tile's tap: photos and videos in the media viewer (mediaRequested), a voice note played
    // or paused, a document of a known format in the side panel, any other through the system.
    Q_INVOKABLE void openAttachment(const QString& attachmentId);
    // After the confirm dialog.
    Q_INVOKABLE void removeAttachment(const QString& attachmentId);
    Q_INVOKABLE QString removeConfirmText(const QString& attachmentId) const;

Q_SIGNALS:
    void changed();
    void editingChanged();
    // The viewer over the task's photos and videos with an address (MediaAsset maps), at index.
    void mediaRequested(const QVariantList& assets, int index);

private:
    using Edit = std::function<QCoro::Task<void>()>;
    // Queues an edit that runs once every earlier one (and its reload) has ended.
    void enqueue(Edit edit);
    QCoro::Task<void> drain();
    QCoro::Task<void> load();
    // An update through the task service: on a task back the page reloads, else `failure` is
    // toasted. Worked out when it runs, from the task then loaded; none sends nothing.
    void enqueueUpdate(std::function<std::optional<TaskUpdate>(const Task&)> makeUpdate, QString failure);
    void enqueueStatus(std::function<std::optional<QString>(const Task&)> makeStatus, QString failure);
    QCoro::Task<void> runUpdate(std::function<std::optional<TaskUpdate>(const Task&)> makeUpdate, QString failure);
    QCoro::Task<void> runStatus(std::function<std::optional<QString>(const Task&)> makeStatus, QString failure);
    QCoro::Task<void> runRemoveDependency(QString dependencyId);
    QCoro::Task<void> runStepToggle(QString stepId);
    QCoro::Task<void> runDelete();
    QCoro::Task<void> runCreateStep(QString title);
    QCoro::Task<void> runAddNote(QString text);
    QCoro::Task<void> runPickPhoto();
    QCoro::Task<void> runRemoveAttachment(QString attachmentId);
    const Attachment* attachmentOf(const QString& id) const;
    QCoro::Task<void> runPickFile();
    // Uploads the file to the task and reloads; false when it threw (logged by the caller).
    QCoro::Task<void> runUpload(QString path, std::optional<QString> mimeType, QString failure, QString logTag);
    QCoro::Task<void> openAndMaybeReload(QString location, bool reloadAfter);
    // Leaves the page with a result when something waits below it, else goes to the list.
    void leave(const QVariant& result);
    // Every step back (the frame's arrow, the window's back keys) leaves through goBack, so the
    // task goes with it; asked again once a page opened over this one has closed.
    void guardBack();
    void toastError(const QString& text);
    QString selfId() const;
    QDate today() const;

    QString m_id;
    AppServices& m_services;
    QPointer<Router> m_router;
    FetchTask m_fetchTask;
    FetchMembers m_fetchMembers;
    PermissionCheck m_permission;
    std::function<QString()> m_selfId;
    std::unique_ptr<SingleEntityScreenContext> m_snapshot;
    std::unique_ptr<TaskPickersController> m_pickers;
    VoiceRecorderButtonController* m_voiceRecorder;
    std::optional<Task> m_task;
    QList<User> m_members;
    bool m_loading = true;
    QString m_error;
    quint64 m_generation = 0;
    bool m_editingTitle = false;
    bool m_editingDescription = false;
    std::deque<Edit> m_edits;
    bool m_editing = false;
    bool m_started = false;
    bool m_leaving = false;
    bool m_pickingDependency = false;
    PickFile m_pickFile;
    PickPhoto m_pickPhoto;
    OpenInPanel m_openInPanel;
};
