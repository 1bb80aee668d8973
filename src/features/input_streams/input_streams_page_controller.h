#pragma once

// The page of the sources the assistant watches: the streams of one provider (or all, or the
// failed and paused ones when the page is opened for system alerts) as cards the user searches,
// expands, pauses, resumes, re-times and stops. A change shows only once the server took it:
// it bumps the source-adapters revision of the EntityRefreshBus, and the page reloads through
// its own listener on it. Stopping asks first. Every load carries a generation, so an overtaken
// load is dropped, and nothing is shown once the page has gone. The assistant is told every
// loaded row (whatever the search) when it asks.

#include "features/input_streams/input_stream_list_model.h"
#include "features/input_streams/input_stream_row.h"
#include "models/screen_snapshot.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

template<typename T>
class ContextualListView;
class ActiveScreenContext;
class EntityRefreshBus;
class FloatingComposerSession;
class FrameScheduler;
class InputStreamsClient;
class Router;

class InputStreamsPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(InputStreamListModel* rows READ rows CONSTANT)
    Q_PROPERTY(ViewState view READ view NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    Q_PROPERTY(bool showsRulesLink READ showsRulesLink NOTIFY changed)
    Q_PROPERTY(int ruleCount READ ruleCount NOTIFY changed)
public:
    enum class ViewState { Loading, Error, Empty, Rows, NoMatch };
    Q_ENUM(ViewState)
    // The row menu's values.
    enum class RowAction { Pause, Resume, ChangeCadence, Stop };
    Q_ENUM(RowAction)

    // The streams it lists and changes, the bus it announces changes on and reloads from, the
    // composer "Watch a new source" seeds, the router the rules link opens (none: it opens
    // nothing), and where its snapshot goes.
    struct Needs {
        InputStreamsClient& streams;
        EntityRefreshBus& bus;
        FloatingComposerSession* composer = nullptr;
        QPointer<Router> router;
        QPointer<ActiveScreenContext> screen;
        std::shared_ptr<FrameScheduler> frames;
    };
    InputStreamsPageController(Needs needs, QString provider, QString health, QObject* parent = nullptr);
    ~InputStreamsPageController() override;

    InputStreamListModel* rows() const { return m_model; }
    ViewState view() const;
    QString title() const;
    QString errorText() const { return m_error.value_or(QString()); }
    bool loading() const { return m_loading; }
    QString searchText() const { return m_search; }
    void setSearchText(const QString& text);
    bool showsRulesLink() const;
    int ruleCount() const;
    QString provider() const { return m_provider; }
    QString health() const { return m_health; }
    const QList<InputStreamRow>& loadedRows() const { return m_model->rows(); }

    // The menu's items of a row: maps of value (RowAction), label and, for "Stop watching",
    // destructive; none for an archived row.
    Q_INVOKABLE QVariantList menuItems(const QString& streamId) const;
    static QList<RowAction> actionsFor(const InputStreamRow& row);

    // The page is up: the snapshot, the bus listener and the first load.
    Q_INVOKABLE void start();
    // "Try again" and pull-to-refresh: the skeleton, then the rows.
    Q_INVOKABLE void reload();
    // The same page with another query: a change clears the expanded rows and loads again.
    void setQuery(const QString& provider, const QString& health);
    Q_INVOKABLE void toggleExpanded(const QString& streamId);
    // A menu choice: pause and resume at once; a cadence change and a stop ask first
    // (cadenceQuestionRequested, stopQuestionRequested).
    Q_INVOKABLE void choose(const QString& streamId, int action);
    // The cadence dialog closed with a choice's minutes, or -1 when dismissed.
    Q_INVOKABLE void answerCadence(int minutes);
    Q_INVOKABLE void answerStop(bool confirmed);
    // "Watch a new source": the composer seeded with "Watch the " and focused.
    Q_INVOKABLE void watchNewSource();
    // The rules link: "/decisions?scope=watch:<provider>", or "/decisions".
    Q_INVOKABLE void openRules();
    QString rulesLocation() const;

    std::optional<ScreenSnapshot> buildSnapshot() const;

    // One load through the skeleton; reload() runs it detached.
    QCoro::Task<void> load();

Q_SIGNALS:
    void changed();
    void searchChanged();
    // The text of a floating snack bar.
    void snackRequested(const QString& text);
    // choices: maps of minutes, label and current, in order.
    void cadenceQuestionRequested(const QVariantList& choices);
    // "Stop watching <name>?"
    void stopQuestionRequested(const QString& title);

private:
    void onBusChanged();
    QCoro::Task<void> runChange(InputStreamRow row, RowAction action, int minutes);

    InputStreamsClient& m_streams;
    EntityRefreshBus& m_bus;
    QPointer<FloatingComposerSession> m_composer;
    QPointer<Router> m_router;
    InputStreamListModel* m_model;
    std::unique_ptr<ContextualListView<InputStreamRow>> m_snapshot;
    QString m_provider;
    QString m_health;
    QString m_search;
    std::optional<QString> m_error;
    QString m_pendingCadence; // the row a cadence question is about
    QString m_pendingStop;    // the row a stop question is about
    int m_generation = 0;
    int m_revision = 0; // the source-adapters revision last seen
    bool m_loading = true;
    bool m_started = false;
};
