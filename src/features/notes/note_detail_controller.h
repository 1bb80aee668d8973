#pragma once

// Behind the note page: loads the note of the route's id ("new" writes a new one), switches
// between the read view and the edit view of the content, and saves. Only a 404 reads "Note not
// found"; a read that failed (another status, no connection, a time-out, an unreadable note)
// shows the error body with "Try again" (retry). Without a loaded note an existing note's page
// offers no edit, save or delete, and refuses them when asked: it never overwrites or removes a
// note the user did not see. The title, tags and private
// flag are asked for by the save dialog only while the note has no title (a new note, or one whose
// title is empty); a note with a title saves its new content under its own title, tags and flag.
// Leaving with changed content asks first, whatever the road out: the frame's back button, a
// step back, or a change of location from the sidebar or a link; after "Save" or "Discard" the
// page goes where the user was heading. After every request the controller checks that it still
// exists before it changes state or shows a toast.

#include "features/notes/note.h"
#include "routing/router.h"
#include "state/screen_context_mixins.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Clock;
class NoteClient;
class ToastQueue;

class NoteDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString noteId READ noteId CONSTANT)
    Q_PROPERTY(bool isNew READ isNew CONSTANT)
    Q_PROPERTY(Body body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString frameTitle READ frameTitle NOTIFY stateChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    // The edit and more-actions controls (view mode of an existing note that loaded).
    Q_PROPERTY(bool showsViewActions READ showsViewActions NOTIFY stateChanged)
    Q_PROPERTY(bool showsHideKeyboard READ showsHideKeyboard NOTIFY stateChanged)
    Q_PROPERTY(bool contentFocused READ contentFocused WRITE setContentFocused NOTIFY stateChanged)
    // The read view of the loaded note.
    Q_PROPERTY(QString noteTitle READ noteTitle NOTIFY noteChanged)
    Q_PROPERTY(QString createdText READ createdText NOTIFY noteChanged)
    Q_PROPERTY(QStringList noteTags READ noteTags NOTIFY noteChanged)
    Q_PROPERTY(bool notePrivate READ notePrivate NOTIFY noteChanged)
    Q_PROPERTY(QString noteContent READ noteContent NOTIFY noteChanged)
    // The edit view's field.
    Q_PROPERTY(QString contentText READ contentText WRITE setContentText NOTIFY contentTextChanged)
public:
    // Missing: the server said there is no such note (404); LoadError: the read failed.
    enum class Body { Skeleton, Read, Missing, Edit, LoadError };
    Q_ENUM(Body)

    // The note of the route: its id ("new" writes one) and the location the page stands at (the
    // leave guard's; empty: "/notes/<id>"). The router it leaves and guards with (none: it goes
    // nowhere), the clock of its dates and where its snapshot goes.
    struct Needs {
        NoteClient& notes;
        Clock& clock;
        ToastQueue& toasts;
        QPointer<Router> router;
        ScreenContextPublisher::Environment screen;
    };
    NoteDetailController(Needs needs, QString id, QString location, QObject* parent = nullptr);
    ~NoteDetailController() override;

    QString routeLocation() const { return m_location; }
    QString noteId() const { return m_id; }
    bool isNew() const { return m_id == QLatin1String("new"); }
    Body body() const;
    QString frameTitle() const;
    bool editing() const { return m_editing; }
    bool saving() const { return m_saving; }
    bool loading() const { return m_loading; }
    bool showsViewActions() const { return !m_editing && !isNew() && m_note.has_value(); }
    bool showsHideKeyboard() const { return m_editing && m_contentFocused; }
    bool contentFocused() const { return m_contentFocused; }
    void setContentFocused(bool focused);
    QString noteTitle() const { return m_note ? m_note->title : QString(); }
    QString createdText() const;
    QStringList noteTags() const { return m_note ? m_note->tags : QStringList(); }
    bool notePrivate() const { return m_note && m_note->isPrivate; }
    QString noteContent() const { return m_note ? m_note->content : QString(); }
    QString contentText() const { return m_contentText; }
    void setContentText(const QString& text);
    const std::optional<Note>& note() const { return m_note; }
    // What the save dialog starts from: the title text, the tags joined with ", ", the flag.
    QString titleText() const { return m_titleText; }
    QString tagsText() const { return m_tagsText; }
    bool privateFlag() const { return m_private; }

    // Changed content: trimmed, not empty for a new note, different from the loaded note's
    // (trimmed) for an existing one. Title, tags and flag never count.
    bool hasUnsavedChanges() const;
    // "Untitled - MM-dd-yy - <seconds since the epoch>" at `now` (the date in local time).
    static QString defaultTitle(const QDateTime& now);
    // The dialog's tags field split at commas, each piece trimmed, empty pieces dropped.
    static QStringList tagsOfText(const QString& text);
    // The envelope the assistant is told about; none while no note is loaded.
    std::optional<Json> serializeNote() const;
    std::optional<ScreenSnapshot> buildSnapshot() const;
    // Where the snapshot goes, in place of the one it was made with (a test's own).
    void setScreenEnvironment(ScreenContextPublisher::Environment environment);

    // The page is up: publishes the snapshot, guards leaving and loads (or starts writing).
    Q_INVOKABLE void start();
    // The error body's "Try again": loads the note again (only after a failed read).
    Q_INVOKABLE void retry();
    // The edit button: into edit mode; out of it, the edits dropped. Refused while an existing
    // note is not loaded.
    Q_INVOKABLE void toggleEdit();
    // The save button.
    Q_INVOKABLE void save();
    // The save dialog closed: "Save Note" (accepted) with its fields, or "Cancel" / a tap outside.
    Q_INVOKABLE void answerSaveDialog(bool accepted, const QString& title = {}, const QString& tagsText = {},
                                      bool isPrivate = false);
    // The frame's back button.
    Q_INVOKABLE void back();
    // The unsaved-changes question closed with an UnsavedChangesChoice; anything else (dismissed)
    // stays.
    Q_INVOKABLE void answerLeave(int choice);
    // The more-actions menu's "Delete"; both refused while the note is not loaded.
    Q_INVOKABLE void deleteNote();
    Q_INVOKABLE void answerDelete(bool confirmed);

Q_SIGNALS:
    void stateChanged();
    void noteChanged();
    void contentTextChanged();
    // The view opens the save dialog with these fields.
    void saveDialogRequested(const QString& title, const QString& tagsText, bool isPrivate);
    void leaveQuestionRequested();
    void deleteQuestionRequested();
    // The view takes the keyboard focus away from the field.
    void dismissKeyboardRequested();

private:
    QCoro::Task<void> loadNote();
    QCoro::Task<void> runSave(std::optional<QString> title, QStringList tags, bool isPrivate);
    QCoro::Task<void> runDelete();
    // Whether the page may go at once; with changed content, asks and keeps the request.
    bool handleLeave(const Router::LeaveRequest& request);
    void performSave(std::optional<QString> title, const QStringList& tags, bool isPrivate);
    void leave(const Router::LeaveRequest& request);
    void navigateBack();
    void goTo(const QString& location);
    void showNoteFields();
    // An existing note that is not loaded: nothing may be written over it or deleted.
    bool unread() const { return !isNew() && !m_note; }
    void setEditing(bool editing);
    void guardLeaving();
    Router* router() const;
    QDateTime now() const;

    NoteClient& m_notes;
    Clock& m_clock;
    ToastQueue& m_toasts;
    QPointer<Router> m_router;
    std::unique_ptr<SingleEntityScreenContext> m_screenContext;
    ScreenContextPublisher::Environment m_screenEnvironment;
    QString m_id;
    QString m_location;
    std::optional<Note> m_note;
    bool m_started = false;
    bool m_loading = true;
    bool m_loadFailed = false; // the last read failed (not a 404)
    bool m_editing = false;
    bool m_saving = false;
    bool m_contentFocused = false;
    bool m_leaving = false; // carrying out a leave the user agreed to
    bool m_private = false;
    QStringList m_tags;
    QString m_titleText;
    QString m_contentText;
    QString m_tagsText;
    // The leave the user asked for while the unsaved-changes question or its save runs.
    std::optional<Router::LeaveRequest> m_pendingLeave;
    int m_loadGeneration = 0;
};
