#pragma once

// The scheduled check-ins page: the user's routines loaded whole (and again after every
// change), a search over their names, each row's schedule and last run in words, a row menu by
// status (pause a scheduled one, resume a paused one, run any at once, remove any, asked first)
// and the way to the check-in library. A load started later always wins over an earlier one.

#include "features/work_items/routine.h"
#include "view_models/reloaded_list.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Clock;
class RoutinesClient;
class Router;
class ToastQueue;

class RoutinesPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    enum class ViewState { Loading, Error, Empty, List, NoMatch };
    Q_ENUM(ViewState)
    enum class Action { Pause, Resume, RunNow, Remove };
    Q_ENUM(Action)

    // The routines it lists and changes, the clock of the rows' "last run", the toasts, and the
    // router the library is opened with (none: it opens nothing).
    struct Needs {
        RoutinesClient& routines;
        Clock& clock;
        ToastQueue& toasts;
        QPointer<Router> router;
    };
    explicit RoutinesPageController(Needs needs, QObject* parent = nullptr);

    ViewState viewState() const { return static_cast<ViewState>(m_list.body()); }
    QString errorText() const { return m_list.error(); }
    bool controlsVisible() const { return m_list.controlsShown(); }
    QString searchText() const { return m_list.search(); }
    void setSearchText(const QString& text);
    // One map per shown routine: routineId, name, statusLabel, statusTone (ElegantTone),
    // description (trimmed), meta, warning (empty for none).
    QVariantList rows() const;
    QList<Routine> shown() const { return m_list.shown(); }

    // The schedule, " · ", then "Not run yet" or "Last run " and how long ago.
    static QString metaLine(const Routine& routine, const QDateTime& now);
    // "Active", "Paused", "Done", "Stopped", "Unknown" with their tones.
    static QString statusLabel(RoutineStatus status);
    static int statusTone(RoutineStatus status);
    static QList<Action> actionsFor(RoutineStatus status);

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    Q_INVOKABLE QVariantList menuItems(const QString& routineId) const;
    // A row menu choice; a removal first asks (removeQuestionRequested).
    Q_INVOKABLE void choose(const QString& routineId, int action);
    Q_INVOKABLE void answerRemove(bool confirmed);
    // "/routines/library", from the search bar's button and the empty view's.
    Q_INVOKABLE void browseLibrary();

    // One load through the skeleton; reload() runs it in the background.
    QCoro::Task<void> load();

Q_SIGNALS:
    void changed();
    void removeQuestionRequested(const QString& title);

private:
    const Routine* find(const QString& routineId) const;
    QCoro::Task<void> run(Routine routine, Action action);

    RoutinesClient& m_routines;
    Clock& m_clock;
    ToastQueue& m_toasts;
    QPointer<Router> m_router;
    reloaded_list::State<Routine> m_list;
    QString m_pendingRemove;
    bool m_started = false;
};
