/*
 * Drives a searchable, paged list of notes with a selection mode and a bulk delete. A search edit
 * waits in settle(), which moves the text into m_query and calls reload(); the list then asks the
 * fetch callback for pages, and that callback reads m_query. Changes to the list's items go
 * through onItemsChanged(), which keeps m_loaded, the snapshot and the selection in step with the
 * rows. The selection mode is simply m_selected being non-empty, so changes to it go through
 * setSelected(), which sends the signals and sets the leave guard. Bus notices reload nothing
 * until start() has run.
 */
#include "features/notes/notes_page_controller.h"

#include "features/notes/note_client.h"

#include "app/toast_queue.h"
#include "routing/router.h"
#include "state/entity_refresh_bus.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/path_segment.h"
#include "features/chat/context/contextual_list_view.h"

#include <QPointer>

#include <algorithm>

namespace {
const QString kNotesPageRoute = QStringLiteral("/notes");
} // namespace

NotesPageController::NotesPageController(Needs needs, QObject* parent)
    : QObject(parent)
    , m_notes(needs.notes)
    , m_bus(needs.bus)
    , m_clock(needs.clock)
    , m_toasts(needs.toasts)
    , m_router(needs.router)
    , m_list(new PagedListModel(this))
{
    m_list->setPageSize(kPageSize);
    m_list->setLoadMoreThreshold(0.85);
    m_list->setWhatFailed(QStringLiteral("your notes"));
    // An empty query is passed on as no search at all, not as an empty search text.
    m_list->setTypedFetch<Note>([this](PaginationParams params) -> QCoro::Task<PaginatedResponse<Note>> {
        // Read before the first suspension: the query of the list being loaded.
        const std::optional<QString> search = m_query.isEmpty() ? std::nullopt : std::optional<QString>(m_query);
        auto task = m_notes.getNotes(params, search);
        co_return co_await std::move(task);
    });
    m_list->setRoles({{NoteIdRole, "noteId"}, {TitleRole, "title"}, {PreviewRole, "preview"}, {TagsRole, "tags"},
                      {AgeRole, "age"}, {PrivateRole, "isPrivate"}, {SelectedRole, "selected"}},
                     [this](const QVariant& item, int role) { return roleOf(item, role); });
    connect(m_list, &PagedListModel::itemsChanged, this, &NotesPageController::onItemsChanged);
    connect(m_list, &PagedListModel::stateChanged, this, &NotesPageController::viewChanged);
    // Notes must not stay in m_loaded after the rows are gone, so a count of zero also runs
    // onItemsChanged(), which can end the selection mode too. When m_loaded is already empty there
    // is nothing left to drop.
    connect(m_list, &PagedListModel::countChanged, this, [this] {
        if (m_list->count() == 0 && !m_loaded.isEmpty()) onItemsChanged();
        Q_EMIT viewChanged();
    });

    // Taken before connecting, so the first notice is compared with the revision at construction
    // and not with zero.
    m_refreshCounter = m_bus.notesRevision();
    connect(&m_bus, &EntityRefreshBus::changed, this, &NotesPageController::onBusChanged);
    ContextualListView<Note>::Options options;
    options.config = {QStringLiteral("notes.list"), QStringLiteral("notes.list"), QStringLiteral("Notes"), QStringLiteral("notes"),
                      QStringLiteral("No notes yet.")};
    options.itemToJson = &NotesPageController::snapshotItem;
    options.summaryBuilder = [](const QList<Note>& notes) { return std::optional<QString>(snapshotSummary(notes)); };
    m_snapshot = std::make_unique<ContextualListView<Note>>(std::move(options), needs.screen, std::move(needs.frames));
}

NotesPageController::~NotesPageController()
{
    // The router may already be gone, hence the check; this is the same owner key that
    // guardLeaving() registered.
    if (m_router) m_router->clearLeaveGuard(this);
}

QDateTime NotesPageController::now() const { return m_clock.now(); }

void NotesPageController::start()
{
    // A second call does nothing, so the snapshot, the guard and the first page are set going
    // once.
    if (m_started) return;
    m_started = true;
    if (m_snapshot) m_snapshot->start();
    guardLeaving();
    m_list->start();
}

void NotesPageController::guardLeaving()
{
    if (!m_router) return;
    QPointer<NotesPageController> self(this);
    // The callback answers whether leaving may go ahead. With two notes selected, the first step
    // back clears the selection and answers false; the next finds no selection and answers true.
    // The weak pointer lets the route be left even when the controller is gone.
    m_router->setLeaveGuard(this, kNotesPageRoute, [self] {
        if (!self || !self->selectionMode()) return true;
        self->leaveSelection();
        return false;
    });
}

PageView::State NotesPageController::view() const
{
    switch (m_list->state()) {
    case PagedListModel::State::initial:
    case PagedListModel::State::loading: return PageView::State::Loading;
    case PagedListModel::State::error: return PageView::State::Error;
    case PagedListModel::State::loaded: break;
    }
    // Reached only in the loaded state, so a list with no rows that is still loading or has failed
    // is not reported as empty.
    return m_list->count() == 0 ? PageView::State::Empty : PageView::State::Ready;
}

QString NotesPageController::title() const
{
    return selectionMode() ? QString::number(m_selected.size()) + QStringLiteral(" selected") : QStringLiteral("Notes");
}

QString NotesPageController::emptyTitle() const
{
    // Follows the settled m_query, not the raw text, so the wording does not change while the user
    // is still typing.
    return m_query.isEmpty() ? QStringLiteral("No notes yet") : QStringLiteral("No notes found");
}

QString NotesPageController::emptyHint() const
{
    return m_query.isEmpty() ? QStringLiteral("Tap the + button to create your first note") : QStringLiteral("Try adjusting your search terms");
}

QVariant NotesPageController::roleOf(const QVariant& item, int role) const
{
    const Note note = item.value<Note>();
    switch (role) {
    case NoteIdRole: return note.id;
    case TitleRole: return note.title;
    case PreviewRole: return note.contentPreview();
    // At most the first three tags go to the card; a note with fewer gives what it has.
    case TagsRole: return QStringList(note.tags.mid(0, 3));
    // Worked out against the clock at each read, so a row shows a newer age only when the view
    // asks for it again.
    case AgeRole: return note.formattedCreatedAt(now());
    case PrivateRole: return note.isPrivate;
    case SelectedRole: return m_selected.contains(note.id);
    default: return {};
    }
}

void NotesPageController::setSearchText(const QString& text)
{
    // Every change restarts the settle, even one that leaves the text as it was.
    const bool changed = m_rawSearch != text;
    m_rawSearch = text;
    const int generation = ++m_settleGeneration;
    // Sent at once, before the wait, so the field and its clear button follow the typing while the
    // list still shows the old query.
    if (changed) Q_EMIT searchChanged();
    detach(settle(generation, text), QStringLiteral("[NotesPage] search"));
}

QCoro::Task<void> NotesPageController::settle(int generation, QString text)
{
    QPointer<NotesPageController> self(this);
    auto wait = m_clock.delay(std::chrono::milliseconds(kSettleMs), self.data());
    co_await std::move(wait);
    // Typing "a" and then "ab" within 350 ms starts two waits, generations 1 and 2. When the first
    // ends it finds 2 in m_settleGeneration and stops, so only "ab" reaches m_query. The weak
    // pointer is tested first because the controller may have been destroyed during the wait.
    if (!self || generation != m_settleGeneration) co_return;
    const QString settled = text.trimmed();
    // Outer spaces do not count: "tea " after a settled "tea" trims to the same query and loads
    // nothing.
    if (settled == m_query) co_return;
    m_query = settled;
    Q_EMIT searchChanged();
    reload();
}

void NotesPageController::setSearchFocused(bool focused)
{
    if (m_searchFocused == focused) return;
    m_searchFocused = focused;
    Q_EMIT searchChanged();
}

void NotesPageController::reload()
{
    // The empty texts and the create button depend on m_query but notify through viewChanged, so
    // it is sent here even if the list's own state stays the same.
    Q_EMIT viewChanged();
    m_list->startOver();
}

void NotesPageController::onBusChanged()
{
    const int revision = m_bus.notesRevision();
    if (revision == m_refreshCounter) return;
    m_refreshCounter = revision;
    // Before start() the revision is only recorded, since the first page has yet to be fetched and
    // needs no reload.
    if (m_started) reload();
}

void NotesPageController::onItemsChanged()
{
    // An appended page leaves the notes before it as they were: only its own are read and
    // handed to the snapshot (which is made only when it is read).
    const QList<QVariant>& items = m_list->items();
    // With 25 notes held and keptCount() at 25, a list of 50 items gives unchanged = 25, and only
    // items 25 to 49 are read. Any other keptCount() gives 0, and everything is read afresh.
    const qsizetype unchanged = m_list->keptCount() == m_loaded.size() ? m_loaded.size() : 0;
    if (unchanged == 0) {
        m_loaded.clear();
        m_loaded.reserve(items.size());
    }
    for (qsizetype i = unchanged; i < items.size(); ++i) m_loaded.append(items.at(i).value<Note>());
    if (m_snapshot) {
        if (unchanged == 0) m_snapshot->setItems(m_loaded);
        else m_snapshot->appendItems(m_loaded.mid(unchanged));
    }
    // A page added takes none of the selected notes away.
    if (m_selected.isEmpty() || unchanged > 0) return;
    // After a full replacement an id stays selected only if its note is among those now loaded, so
    // ids from later pages not yet fetched again drop out too. The order of selection is kept, and
    // an unchanged result sends no signals.
    QStringList kept;
    for (const QString& id : m_selected) {
        const bool present = std::any_of(m_loaded.begin(), m_loaded.end(), [&id](const Note& n) { return n.id == id; });
        if (present) kept.append(id);
    }
    if (kept != m_selected) setSelected(kept);
}

void NotesPageController::setSelected(QStringList ids)
{
    // The router holds one guard: a note page opened since has replaced this page's.
    if (m_selected.isEmpty() && !ids.isEmpty()) guardLeaving();
    m_selected = std::move(ids);
    // The rows do not store the selected flag; roleOf() looks it up in m_selected, so the view
    // must be told to read that role again for the whole list. With no rows there is no valid
    // range to name.
    if (m_list->rowCount() > 0) Q_EMIT m_list->dataChanged(m_list->index(0), m_list->index(m_list->rowCount() - 1), {SelectedRole});
    Q_EMIT selectionChanged();
    Q_EMIT searchChanged(); // the hide-keyboard button follows the mode
}

void NotesPageController::tapNote(const QString& noteId)
{
    if (!selectionMode()) {
        push(QStringLiteral("/notes/") + pathSegment(noteId));
        return;
    }
    QStringList ids = m_selected;
    // removeOne() is false when the id was not selected, which makes this a toggle. Removing the
    // last id ends the selection mode.
    if (!ids.removeOne(noteId)) ids.append(noteId);
    setSelected(ids);
}

void NotesPageController::longPressNote(const QString& noteId)
{
    // Keeps each id in m_selected once; a long press on a selected note does not deselect it.
    if (m_selected.contains(noteId)) return;
    setSelected(m_selected + QStringList{noteId});
}

void NotesPageController::leaveSelection()
{
    if (m_selected.isEmpty()) return;
    setSelected({});
}

void NotesPageController::createNote() { push(QStringLiteral("/notes/new")); }

void NotesPageController::push(const QString& location)
{
    if (m_router) m_router->push(location);
}

QString NotesPageController::deleteQuestion(int count)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(count)
        + QStringLiteral(" note(s)? This action cannot be undone.");
}

void NotesPageController::deleteSelected()
{
    if (m_selected.isEmpty() || m_deleting) return;
    Q_EMIT deleteQuestionRequested(deleteQuestion(int(m_selected.size())));
}

void NotesPageController::answerDelete(bool confirmed)
{
    // Tested again because the selection may have changed while the question was open, for
    // instance through a reload that dropped the selected notes.
    if (!confirmed || m_selected.isEmpty() || m_deleting) return;
    m_deleting = true;
    Q_EMIT selectionChanged();
    // The ids are passed by value, so later changes to the selection do not alter what this delete
    // works on.
    detach(runBulkDelete(m_selected), QStringLiteral("[NotesPage] bulk delete"));
}

QCoro::Task<void> NotesPageController::runBulkDelete(QStringList ids)
{
    QPointer<NotesPageController> self(this);
    std::optional<Json> reply;
    try {
        auto task = m_notes.performBulkAction(ids);
        reply = co_await std::move(task);
    } catch (const std::exception&) {
        // A failure is turned into a missing reply, so the checks below handle it after the
        // controller is known to be alive.
        reply.reset();
    }
    if (!self) co_return;
    m_deleting = false;
    // The selection is left as it was after a failure, so the same notes can be tried again. The
    // signal is needed because m_deleting has changed; on success setSelected() sends it.
    if (!reply) {
        Q_EMIT selectionChanged();
        m_toasts.show(QStringLiteral("Failed to delete notes"), {}, ToastVariant::error);
        co_return;
    }
    const Json* message = json::findExact(*reply, "message");
    // The server's message is shown only when it is a non-empty string; a missing, empty or
    // non-text one gives the fixed wording.
    const QString text = message && message->is_string() && !message->get<std::string>().empty() ? json::toText(*message)
                                                                                                 : QStringLiteral("Notes deleted");
    m_toasts.show(text, {}, ToastVariant::success);
    setSelected({});
    // The client raised the notes revision: the bus's notice reloads the list.
}

QString NotesPageController::snapshotSummary(const QList<Note>& notes)
{
    return notes.size() == 1 ? QStringLiteral("1 note") : QString::number(notes.size()) + QStringLiteral(" notes");
}

Json NotesPageController::snapshotItem(const Note& note)
{
    Json out = Json::object();
    json::put(out, "id", note.id);
    json::put(out, "title", note.title);
    // A note without tags has no "tags" key at all, rather than an empty array.
    if (!note.tags.isEmpty()) {
        Json tags = Json::array();
        for (const QString& tag : note.tags) tags.push_back(json::toStd(tag));
        out["tags"] = std::move(tags);
    }
    json::put(out, "updatedAt", json::isoString(note.updatedAt));
    return out;
}

std::optional<ScreenSnapshot> NotesPageController::buildSnapshot() const
{
    return m_snapshot ? m_snapshot->buildSnapshot() : std::nullopt;
}
