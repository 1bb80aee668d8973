/*
 * Runs one note page: a few flags and the optional m_note decide which body shows, and coroutines
 * over the note client change them. start() has to come first, since it builds the snapshot
 * context, sets the leave guard and begins the load. A save goes from save() to performSave(),
 * directly or through the dialog and answerSaveDialog(), and ends in runSave(). A leave that meets
 * changed content is parked in m_pendingLeave until the answer, or the save it starts, carries it
 * out or drops it.
 */
#include "features/notes/note_detail_controller.h"

#include "app/toast_queue.h"
#include "features/notes/note_client.h"
#include "theme/ui/kit_enums.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/path_segment.h"

#include <QPointer>

#include <utility>

namespace {

const QString kNotesRoute = QStringLiteral("/notes");

// Roads out that the page does not hold up: signing out (a session that ended cannot save) and
// the team switch, which moves on by itself.
bool noteLeaveUnguarded(const Router::LeaveRequest& request)
{
    // Prefix matches, so a location with a query, such as "/login?next=x", passes too.
    const QString& to = request.location;
    return to.startsWith(QLatin1String("/login")) || to.startsWith(QLatin1String("/switching"));
}

} // namespace

// Nothing is requested or guarded yet. m_loading begins true, so body() is Skeleton until start()
// runs.
NoteDetailController::NoteDetailController(Needs needs, QString id, QString location, QObject* parent)
    : QObject(parent)
    , m_notes(needs.notes)
    , m_clock(needs.clock)
    , m_toasts(needs.toasts)
    , m_router(needs.router)
    , m_screenEnvironment(std::move(needs.screen))
    , m_id(std::move(id))
    , m_location(std::move(location))
{
}

// The context's callback reads m_note, which is declared after it and would be destroyed first by
// member order, hence the explicit reset. A router that is already gone reads as null through its
// QPointer.
NoteDetailController::~NoteDetailController()
{
    if (Router* r = router()) r->clearLeaveGuard(this);
    // The snapshot builder goes before the rest of the page (the member's own dispose).
    m_screenContext.reset();
}

Router* NoteDetailController::router() const { return m_router; }

QDateTime NoteDetailController::now() const { return m_clock.now(); }

NoteDetailController::Body NoteDetailController::body() const
{
    // The order matters: a retry shows the skeleton over the old error, and a new note, which has
    // no m_note, reaches Edit only because editing is tested first.
    if (m_loading) return Body::Skeleton;
    if (m_editing) return Body::Edit;
    if (m_note) return Body::Read;
    return m_loadFailed ? Body::LoadError : Body::Missing;
}

QString NoteDetailController::frameTitle() const
{
    if (isNew()) return QStringLiteral("New Note");
    return m_note ? m_note->title : QStringLiteral("Note");
}

void NoteDetailController::setContentFocused(bool focused)
{
    if (m_contentFocused == focused) return;
    m_contentFocused = focused;
    Q_EMIT stateChanged();
}

QString NoteDetailController::createdText() const
{
    return m_note ? QStringLiteral("Created ") + m_note->formattedCreatedAt(now()) : QString();
}

void NoteDetailController::setContentText(const QString& text)
{
    // Equal text emits nothing, so a two-way binding with the field settles instead of echoing.
    if (m_contentText == text) return;
    m_contentText = text;
    Q_EMIT contentTextChanged();
}

bool NoteDetailController::hasUnsavedChanges() const
{
    // Both sides are trimmed, so "abc" edited to "abc " counts as unchanged.
    const QString content = m_contentText.trimmed();
    if (isNew()) return !content.isEmpty();
    if (m_note) return content != m_note->content.trimmed();
    return false;
}

QString NoteDetailController::defaultTitle(const QDateTime& now)
{
    // The date is local but the seconds are not tied to a zone: 10:30 UTC on 5 March 2025, on a
    // machine set to UTC, gives "Untitled - 03-05-25 - 1741170600".
    return QStringLiteral("Untitled - ") + now.toLocalTime().date().toString(QStringLiteral("MM-dd-yy")) + QStringLiteral(" - ")
        + QString::number(now.toSecsSinceEpoch());
}

QStringList NoteDetailController::tagsOfText(const QString& text)
{
    // Case and repeats are kept here: "work, ,Idea,work" gives "work", "Idea", "work".
    QStringList out;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QString tag = piece.trimmed();
        if (!tag.isEmpty()) out.append(tag);
    }
    return out;
}

std::optional<Json> NoteDetailController::serializeNote() const
{
    if (!m_note) return std::nullopt;
    Json out = Json::object();
    json::put(out, "id", m_note->id);
    json::put(out, "title", m_note->title);
    // Empty tags and blank content leave their keys out altogether rather than sending empty
    // values.
    if (!m_note->tags.isEmpty()) {
        Json tags = Json::array();
        for (const QString& tag : m_note->tags) tags.push_back(json::toStd(tag));
        out["tags"] = std::move(tags);
    }
    out["isPrivate"] = m_note->isPrivate;
    if (!m_note->content.trimmed().isEmpty()) json::put(out, "contentPreview", m_note->contentPreview());
    return out;
}

std::optional<ScreenSnapshot> NoteDetailController::buildSnapshot() const
{
    // The context exists only once start() has run; before that there is no snapshot.
    return m_screenContext ? m_screenContext->buildSnapshot() : std::nullopt;
}

void NoteDetailController::setScreenEnvironment(ScreenContextPublisher::Environment environment)
{
    // start() builds the context from this member, so a replacement has to be set before it.
    m_screenEnvironment = std::move(environment);
}

void NoteDetailController::start()
{
    // A second call would replace the context and load the note again over the user's edits.
    if (m_started) return;
    m_started = true;
    SingleEntityScreenContext::Host host;
    host.moduleId = QStringLiteral("notes.detail");
    host.serializeLoaded = [this] { return serializeNote(); };
    m_screenContext = std::make_unique<SingleEntityScreenContext>(m_screenEnvironment, std::move(host));
    m_screenContext->start();

    guardLeaving();

    // A new note has nothing to load, so m_loading is cleared by hand; otherwise the page would
    // stay on the skeleton.
    if (isNew()) {
        m_loading = false;
        m_editing = true;
        Q_EMIT stateChanged();
        return;
    }
    detach(loadNote(), QStringLiteral("[NoteDetailPage] load"));
}

void NoteDetailController::guardLeaving()
{
    Router* r = router();
    if (!r) return;
    const QString location = m_location.isEmpty() ? QStringLiteral("/notes/") + pathSegment(m_id) : m_location;
    QPointer<NoteDetailController> self(this);
    // The router keeps this callback, so it holds a QPointer instead of a bare this; once the
    // controller is gone, the leave is let through.
    r->setLocationGuard(this, location, [self](const Router::LeaveRequest& request) {
        if (!self || noteLeaveUnguarded(request)) return true;
        return self->handleLeave(request);
    });
}

void NoteDetailController::showNoteFields()
{
    // Fills only the dialog's fields. The edit text is left alone, so callers that want it reset
    // call setContentText() as well.
    if (!m_note) return;
    m_titleText = m_note->title;
    m_private = m_note->isPrivate;
    m_tags = m_note->tags;
    m_tagsText = m_tags.join(QStringLiteral(", "));
}

QCoro::Task<void> NoteDetailController::loadNote()
{
    QPointer<NoteDetailController> self(this);
    // Numbers the loads so that only the latest may write state: if a second load raises the
    // counter to 2, the first one's reply still carries 1 and is dropped.
    const int generation = ++m_loadGeneration;
    m_loading = true;
    Q_EMIT stateChanged();
    auto task = m_notes.readNote(m_id);
    NoteClient::NoteRead read = co_await std::move(task);
    // self is tested first, because reading m_loadGeneration of a destroyed controller would be
    // invalid.
    if (!self || generation != m_loadGeneration) co_return;
    m_loadFailed = read.outcome == record_fetch::ReadOutcome::failed;
    m_note = std::move(read.record);
    if (m_note) {
        showNoteFields();
        setContentText(m_note->content);
    }
    m_loading = false;
    Q_EMIT noteChanged();
    Q_EMIT stateChanged();
    if (m_loadFailed) m_toasts.show(QStringLiteral("Failed to load note"), {}, ToastVariant::error);
}

void NoteDetailController::retry()
{
    // LoadError only, so a note that the server reported missing is not asked for again.
    if (!m_started || m_loading || body() != Body::LoadError) return;
    detach(loadNote(), QStringLiteral("[NoteDetailPage] load"));
}

void NoteDetailController::setEditing(bool editing)
{
    if (m_editing == editing) return;
    // The router holds one guard: a page opened over this one may have replaced it.
    if (editing && m_started) guardLeaving();
    m_editing = editing;
    Q_EMIT stateChanged();
}

void NoteDetailController::toggleEdit()
{
    const bool turningOff = m_editing;
    if (!turningOff && unread()) return;
    // The note's values go back before the mode changes, so hasUnsavedChanges() is already false
    // when the view hears of it.
    if (turningOff && m_note) {
        showNoteFields();
        setContentText(m_note->content);
    }
    setEditing(!m_editing);
}

void NoteDetailController::save()
{
    if (m_saving || unread()) return;
    // Passing no title is what sends runSave() to saveContent().
    if (!isNew() && m_note && !m_note->title.isEmpty()) {
        // A note with a title keeps it, with its tags and flag as they are.
        performSave(std::nullopt, m_note->tags, m_note->isPrivate);
        return;
    }
    const QString title = m_titleText.isEmpty() ? defaultTitle(now()) : m_titleText;
    Q_EMIT saveDialogRequested(title, m_tagsText, m_private);
}

void NoteDetailController::answerSaveDialog(bool accepted, const QString& title, const QString& tagsText, bool isPrivate)
{
    if (!accepted) {
        m_pendingLeave.reset(); // the leave waited on this save
        return;
    }
    const QString trimmed = title.trimmed();
    // A title of only spaces counts as empty and gets the default one.
    performSave(trimmed.isEmpty() ? defaultTitle(now()) : trimmed, tagsOfText(tagsText), isPrivate);
}

// Both ways of saving meet here. A refusal also drops the parked leave, so the user stays on the
// page with the text.
void NoteDetailController::performSave(std::optional<QString> title, const QStringList& tags, bool isPrivate)
{
    if (unread()) {
        m_pendingLeave.reset();
        return;
    }
    if (m_contentText.trimmed().isEmpty()) {
        m_toasts.show(QStringLiteral("Please enter some content"), {}, ToastVariant::warning);
        m_pendingLeave.reset();
        return;
    }
    // Set before the coroutine starts, so that save() refuses a second press until runSave()
    // clears it.
    m_saving = true;
    Q_EMIT stateChanged();
    detach(runSave(std::move(title), tags, isPrivate), QStringLiteral("[NoteDetailPage] save"));
}

// Title and tags come by value, since the coroutine goes on after the caller's own arguments are
// gone.
QCoro::Task<void> NoteDetailController::runSave(std::optional<QString> title, QStringList tags, bool isPrivate)
{
    QPointer<NoteDetailController> self(this);
    const bool created = isNew();
    std::optional<Note> saved;
    bool failed = false;
    try {
        const QString content = m_contentText.trimmed();
        if (created) {
            auto task = m_notes.createNote(title.value_or(QString()), content, tags, isPrivate);
            saved = co_await std::move(task);
        } else if (!title && m_note) {
            auto task = m_notes.saveContent(*m_note, content);
            saved = co_await std::move(task);
        } else {
            auto task = m_notes.updateNote(m_id, title.value_or(QString()), content, tags, isPrivate);
            saved = co_await std::move(task);
        }
    } catch (const std::exception&) {
        // Only noted here; state and toast wait until self has been checked below.
        failed = true;
    }
    if (!self) co_return;
    m_saving = false;
    // An empty result counts as a failure just like an exception. Edit mode and the text stay, so
    // the user can try again.
    if (failed || !saved) {
        m_pendingLeave.reset();
        Q_EMIT stateChanged();
        m_toasts.show(QStringLiteral("Failed to save note"), {}, ToastVariant::error);
        co_return;
    }
    m_note = std::move(saved);
    showNoteFields();
    m_editing = false;
    Q_EMIT noteChanged();
    Q_EMIT stateChanged();
    m_toasts.show(created ? QStringLiteral("Note created") : QStringLiteral("Note saved"), {}, ToastVariant::success);
    // Taken out of the member first, since carrying out the leave may destroy this controller.
    // m_editing is already false, so the guard does not ask again.
    if (std::optional<Router::LeaveRequest> pending = std::exchange(m_pendingLeave, std::nullopt)) {
        // The save was the answer to the unsaved-changes question: go where the user was heading;
        // a new note's step back ends on the notes list.
        if (created && pending->kind == Router::LeaveRequest::Kind::stepBack) goTo(kNotesRoute);
        else leave(*pending);
        co_return;
    }
    // m_id stays "new" on this page, so the created note is opened at its own location.
    if (created) goTo(QStringLiteral("/notes/") + pathSegment(m_note->id));
}

bool NoteDetailController::handleLeave(const Router::LeaveRequest& request)
{
    Q_EMIT dismissKeyboardRequested();
    // m_leaving lets through the navigation that leave() and goTo() start themselves, which would
    // otherwise raise the question again.
    if (m_leaving || !m_editing || !hasUnsavedChanges()) return true;
    if (m_pendingLeave) return false; // the question is already up
    // Stored before the signal: a view that answers at once calls answerLeave(), which does
    // nothing without a parked request.
    m_pendingLeave = request;
    Q_EMIT leaveQuestionRequested();
    return false;
}

void NoteDetailController::back()
{
    // Uses the guard's own check, so with changed content the button parks a request and waits for
    // the answer.
    if (handleLeave(Router::LeaveRequest{})) navigateBack();
}

void NoteDetailController::answerLeave(int choice)
{
    if (!m_pendingLeave) return;
    switch (choice) {
    case UnsavedChangesChoice::Save:
        // If a save is already running, no second one starts; runSave() finds the parked leave
        // when it finishes.
        if (!m_saving) save(); // the leave waits for the save, or ends with the dialog's cancel
        return;
    case UnsavedChangesChoice::Discard: {
        const Router::LeaveRequest request = *std::exchange(m_pendingLeave, std::nullopt);
        leave(request);
        return;
    }
    default: // Cancel, or the question dismissed
        m_pendingLeave.reset();
        return;
    }
}

void NoteDetailController::leave(const Router::LeaveRequest& request)
{
    // Navigation may destroy the controller before it returns, so m_leaving is reset only if self
    // is still there.
    QPointer<NoteDetailController> self(this);
    m_leaving = true;
    if (request.kind == Router::LeaveRequest::Kind::stepBack) {
        navigateBack();
    } else if (Router* r = router()) {
        r->follow(request);
    }
    if (self) m_leaving = false;
}

void NoteDetailController::navigateBack()
{
    Router* r = router();
    if (!r) return;
    if (r->canPop()) r->pop();
    else goTo(kNotesRoute);
}

void NoteDetailController::goTo(const QString& location)
{
    QPointer<NoteDetailController> self(this);
    m_leaving = true;
    if (Router* r = router()) r->go(location);
    if (self) m_leaving = false;
}

void NoteDetailController::deleteNote()
{
    if (isNew() || unread()) return;
    Q_EMIT deleteQuestionRequested();
}

void NoteDetailController::answerDelete(bool confirmed)
{
    // Checked again because the view can call this without going through deleteNote().
    if (!confirmed || isNew() || unread()) return;
    detach(runDelete(), QStringLiteral("[NoteDetailPage] delete"));
}

QCoro::Task<void> NoteDetailController::runDelete()
{
    QPointer<NoteDetailController> self(this);
    bool deleted = false;
    try {
        auto task = m_notes.deleteNote(m_id);
        deleted = co_await std::move(task);
    } catch (const std::exception&) {
        deleted = false;
    }
    if (!self) co_return;
    if (!deleted) {
        m_toasts.show(QStringLiteral("Failed to delete note"), {}, ToastVariant::error);
        co_return;
    }
    m_toasts.show(QStringLiteral("Note deleted"), {}, ToastVariant::success);
    // goTo() sets m_leaving, so edits to the deleted note do not raise the unsaved-changes
    // question.
    goTo(kNotesRoute);
}
