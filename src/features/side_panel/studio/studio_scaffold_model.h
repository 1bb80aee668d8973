#pragma once

// The frame of a full-page studio editor: the Save button's state, the leave guard and the
// questions it asks. It follows the editor session's dirty signal (a value equal to the one
// shown changes nothing), refuses a step back while there are unsaved changes and asks instead
// ("Discard", "Cancel", "Save"), and handles a save that lost a race with another writer by
// offering to reload the stored version ("Reload", "Not now"), which the page does through its
// reload callback.
//
// Questions are states the view shows as dialogs; the answer runs the next step. The session
// belongs to the page that made it: the frame never disposes it.

#include "features/side_panel/studio/editor_session.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AppServices;

class StudioScaffoldModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the studio page's controller")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool dirty READ dirty NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY changed)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY changed)
    Q_PROPERTY(Question question READ question NOTIFY questionChanged)
    Q_PROPERTY(QString questionBody READ questionBody NOTIFY questionChanged)
public:
    enum class Question { None, UnsavedChanges, StaleDocument };
    Q_ENUM(Question)

    using Reload = std::function<QCoro::Task<void>()>;
    // Leaves the page (a pop of its route); true when it went.
    using Leave = std::function<bool()>;

    // services: the router the page stands on (asked when it guards or leaves) and the toasts.
    explicit StudioScaffoldModel(AppServices& services, QObject* parent = nullptr);
    ~StudioScaffoldModel() override;

    const QString& title() const { return m_title; }
    void setTitle(const QString& title);
    // Another session: the Save button follows its flag at once.
    void setSession(EditorSessionContract* session);
    EditorSessionContract* session() const { return m_session.data(); }
    void setReload(Reload reload) { m_reload = std::move(reload); }
    // The default pops the route on the application router.
    void setLeave(Leave leave) { m_leave = std::move(leave); }
    // Registers the leave guard for the page's location on the application router.
    void guardLocation(const QString& location);

    bool dirty() const { return m_dirty; }
    bool saving() const { return m_saving; }
    bool saveEnabled() const { return m_dirty && !m_saving; }
    QString saveLabel() const { return m_saving ? QStringLiteral("Saving") : QStringLiteral("Save"); }
    Question question() const { return m_question; }
    QString questionBody() const { return m_questionBody; }

    // True when nothing is left unsaved afterwards; false when a save runs already, failed, or
    // lost a race (the reload question is then up and the save stays shown as running until it
    // is answered).
    QCoro::Task<bool> performSave();
    Q_INVOKABLE void save();
    // The top bar's back and a refused pop: leaves at once while clean, otherwise asks.
    Q_INVOKABLE void back();
    // An UnsavedChangesChoice, or -1 for a tap outside.
    Q_INVOKABLE void answerUnsaved(int choice);
    // 1: "Reload", 0: "Not now", -1: dismissed.
    Q_INVOKABLE void answerStale(int answer);
    // The guard's answer: a clean page may go; a dirty one runs back() and stays.
    bool mayLeave();
    // Leaves the page by its own choice, past the guard; true when it went.
    bool leavePage();

Q_SIGNALS:
    void changed();
    void questionChanged();

private:
    void onDirty(bool dirty);
    void ask(Question question, QString body);
    QCoro::Task<void> saveThenLeave();
    QCoro::Task<void> discardThenLeave();
    QCoro::Task<void> reloadAfterStale();
    void setSaving(bool saving);

    AppServices& m_services;
    QString m_title;
    QPointer<EditorSessionContract> m_session;
    QMetaObject::Connection m_dirtySub;
    Reload m_reload;
    Leave m_leave;
    bool m_dirty = false;
    bool m_saving = false;
    bool m_leaving = false;
    Question m_question = Question::None;
    QString m_questionBody;
};
