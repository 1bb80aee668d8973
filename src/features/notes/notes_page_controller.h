#pragma once

// The notes page: the leader's notes page by page (25 at a time) with a search that settles
// 350 ms after the last change, a selection mode for deleting several notes at once, and the
// snapshot of the loaded notes for the assistant. The list follows the notes revision of the
// EntityRefreshBus: a note written, saved or deleted anywhere (the note page, the bulk delete
// here) reloads it, and notices about other records leave it alone. While selecting, the page
// refuses a step back and leaves the selection mode instead.

#include "features/notes/note.h"
#include "models/screen_snapshot.h"
#include "view_models/page_view.h"
#include "view_models/paged_list_model.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

template<typename T>
class ContextualListView;
class ActiveScreenContext;
class Clock;
class EntityRefreshBus;
class FrameScheduler;
class NoteClient;
class Router;
class ToastQueue;

class NotesPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PagedListModel* list READ list CONSTANT)
    Q_PROPERTY(PageView::State view READ view NOTIFY viewChanged)
    Q_PROPERTY(QString title READ title NOTIFY selectionChanged)
    Q_PROPERTY(bool selectionMode READ selectionMode NOTIFY selectionChanged)
    Q_PROPERTY(bool deleting READ deleting NOTIFY selectionChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    Q_PROPERTY(QString query READ query NOTIFY searchChanged)
    Q_PROPERTY(bool showsClearButton READ showsClearButton NOTIFY searchChanged)
    Q_PROPERTY(bool searchFocused READ searchFocused WRITE setSearchFocused NOTIFY searchChanged)
    Q_PROPERTY(bool showsHideKeyboard READ showsHideKeyboard NOTIFY searchChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY viewChanged)
    Q_PROPERTY(QString emptyHint READ emptyHint NOTIFY viewChanged)
    Q_PROPERTY(bool showsCreateButton READ showsCreateButton NOTIFY viewChanged)
public:
    enum Role { NoteIdRole = PagedListModel::ItemRole + 1, TitleRole, PreviewRole, TagsRole, AgeRole, PrivateRole, SelectedRole };

    static constexpr int kPageSize = 25;
    static constexpr int kSettleMs = 350;

    // What the page reads and tells: the notes, the bus whose notes revision reloads the list,
    // the clock of the search's settle and the cards' ages, the toasts, the router it opens notes
    // with and guards leaving on (none: it opens nothing), and where its snapshot goes.
    struct Needs {
        NoteClient& notes;
        EntityRefreshBus& bus;
        Clock& clock;
        ToastQueue& toasts;
        QPointer<Router> router;
        QPointer<ActiveScreenContext> screen;
        std::shared_ptr<FrameScheduler> frames;
    };
    explicit NotesPageController(Needs needs, QObject* parent = nullptr);
    ~NotesPageController() override;

    PagedListModel* list() const { return m_list; }
    PageView::State view() const;
    QString title() const;
    bool selectionMode() const { return !m_selected.isEmpty(); }
    bool deleting() const { return m_deleting; }
    QStringList selectedIds() const { return m_selected; }
    QString searchText() const { return m_rawSearch; }
    void setSearchText(const QString& text);
    QString query() const { return m_query; }
    bool showsClearButton() const { return !m_rawSearch.isEmpty(); }
    bool searchFocused() const { return m_searchFocused; }
    void setSearchFocused(bool focused);
    bool showsHideKeyboard() const { return m_searchFocused && !selectionMode(); }
    QString emptyTitle() const;
    QString emptyHint() const;
    bool showsCreateButton() const { return m_query.isEmpty(); }
    QList<Note> loadedNotes() const { return m_loaded; }

    // The assistant's view of the loaded notes.
    static QString snapshotSummary(const QList<Note>& notes);
    static Json snapshotItem(const Note& note);
    std::optional<ScreenSnapshot> buildSnapshot() const;
    // "Are you sure you want to delete 2 note(s)? This action cannot be undone."
    static QString deleteQuestion(int count);

    // The page is up: the snapshot, the leave guard and the first page.
    Q_INVOKABLE void start();
    // A tap on a card: toggles it while selecting, else opens the note.
    Q_INVOKABLE void tapNote(const QString& noteId);
    // A long press (or a press and hold of the mouse): selects the note, entering the mode.
    Q_INVOKABLE void longPressNote(const QString& noteId);
    Q_INVOKABLE void leaveSelection();
    // The new-note button and the empty state's "Create Note".
    Q_INVOKABLE void createNote();
    Q_INVOKABLE void clearSearch() { setSearchText(QString()); }
    // The delete button: asks first (deleteQuestionRequested) when notes are selected.
    Q_INVOKABLE void deleteSelected();
    Q_INVOKABLE void answerDelete(bool confirmed);

Q_SIGNALS:
    void viewChanged();
    void selectionChanged();
    void searchChanged();
    void deleteQuestionRequested(const QString& text);

private:
    void onItemsChanged();
    void onBusChanged();
    void setSelected(QStringList ids);
    void guardLeaving();
    void reload();
    QCoro::Task<void> settle(int generation, QString text);
    QCoro::Task<void> runBulkDelete(QStringList ids);
    void push(const QString& location);
    QVariant roleOf(const QVariant& item, int role) const;
    QDateTime now() const;

    NoteClient& m_notes;
    EntityRefreshBus& m_bus;
    Clock& m_clock;
    ToastQueue& m_toasts;
    QPointer<Router> m_router;
    PagedListModel* m_list;
    std::unique_ptr<ContextualListView<Note>> m_snapshot;
    QList<Note> m_loaded;
    QStringList m_selected; // in the order selected
    QString m_rawSearch;
    QString m_query;
    int m_settleGeneration = 0;
    int m_refreshCounter = 0; // the notes revision the list was loaded at
    bool m_searchFocused = false;
    bool m_deleting = false;
    bool m_started = false;
};
