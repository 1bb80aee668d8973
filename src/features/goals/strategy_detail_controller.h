#pragma once

// Behind "/strategies/:id": loads one strategy with its linked goals, subjects and playbooks,
// shows it (a proposal through its card), and runs its lifecycle. Each transition or delete goes
// to the server once at a time, asks first exactly when its confirmation rule says so (only an
// explicit confirm goes on), and shows the record the server returned in place of the old one.
// A 404 or a reply without a record is "gone"; any other failed load is an error with a retry.
// Whether the user may manage follows the team context as it changes. After every request the
// controller checks that it still exists; a late answer for a closed page shows nothing.

#include "models/strategy.h"
#include "state/screen_context_mixins.h"
#include "theme/view_services.h"
#include "features/goals/strategies/strategy_proposal_card_controller.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>
#include <optional>

class Router;

class StrategyDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY routeChanged)
    Q_PROPERTY(QString strategyId READ strategyId NOTIFY routeChanged)
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    Q_PROPERTY(bool showsActions READ showsActions NOTIFY changed)
    Q_PROPERTY(QVariantList menuItems READ menuItems NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(int statusTone READ statusTone NOTIFY changed)
    Q_PROPERTY(bool showsRestrategize READ showsRestrategize NOTIFY changed)
    Q_PROPERTY(QString narrativeText READ narrativeText NOTIFY changed)
    Q_PROPERTY(QVariantList scopes READ scopes NOTIFY changed)
    Q_PROPERTY(bool hasCadence READ hasCadence NOTIFY changed)
    Q_PROPERTY(QVariantList cadenceLines READ cadenceLines NOTIFY changed)
    Q_PROPERTY(QStringList historyLines READ historyLines NOTIFY changed)
    Q_PROPERTY(bool showsSupersession READ showsSupersession NOTIFY changed)
    Q_PROPERTY(bool showsControls READ showsControls NOTIFY changed)
    Q_PROPERTY(QString controlLabel READ controlLabel NOTIFY changed)
    Q_PROPERTY(QString sharedGoalsNote READ sharedGoalsNoteText NOTIFY changed)
    Q_PROPERTY(StrategyProposalCardController* proposal READ proposal NOTIFY changed)
public:
    // Content: the full detail; Proposal: the proposal card, then the scope card.
    enum class ViewState { Loading, Error, Missing, Proposal, Content };
    Q_ENUM(ViewState)
    // The menu's actions, in the menu's order.
    enum class Action { Pause, Resume, MarkAchieved, Abandon, Delete, Activate };
    Q_ENUM(Action)

    // One of the three accordions of the scope card.
    enum Scope { Goals, Subjects, Playbooks };
    struct Confirmation {
        QString title;
        QString body;
        QString confirmLabel;
        bool destructive = false;
    };

    explicit StrategyDetailController(AppServices& services, QObject* parent = nullptr);
    ~StrategyDetailController() override;


    QVariantMap routeArguments() const { return m_routeArguments; }
    void setRouteArguments(const QVariantMap& arguments);
    QString strategyId() const { return m_id; }
    ViewState viewState() const;
    // The name, or "Strategy" while none is loaded or it has no name.
    QString title() const;
    // "strategies_management" of the active team; always in the own workspace.
    bool canManage() const;
    bool showsActions() const { return !m_loading && m_strategy && canManage(); }
    // The rows of the actions menu by status: {value (Action), label, icon, destructive}.
    QVariantList menuItems() const;
    static QList<Action> menuActions(StrategyStatus status);
    bool busy() const { return m_busy; }
    QString errorText() const { return m_error.value_or(QString()); }
    QString headline() const;
    QString statusLabel() const { return m_strategy ? m_strategy->status.label() : QString(); }
    int statusTone() const;
    bool showsRestrategize() const { return canManage() && m_strategy && !m_strategy->goalIds.isEmpty(); }
    QString narrativeText() const;
    // Each accordion as {title, summary, canOpen, open, rows: [{label}]}.
    QVariantList scopes() const;
    bool hasCadence() const;
    // Each line as {text, tooltip}.
    QVariantList cadenceLines() const;
    QStringList historyLines() const;
    bool showsSupersession() const { return m_strategy && m_strategy->parentStrategyId.has_value(); }
    bool showsControls() const;
    QString controlLabel() const;
    QString sharedGoalsNoteText() const { return sharedGoalsNote().value_or(QString()); }
    StrategyProposalCardController* proposal() const { return m_proposal; }
    const std::optional<Strategy>& strategy() const { return m_strategy; }
    bool loading() const { return m_loading; }

    // The names of the strategy's goals when it serves at least two goals and at least two of
    // its goal references carry a name, joined with ", "; none otherwise.
    std::optional<QString> sharedGoalsNote() const;
    // The question asked before an action, or none when it goes at once.
    std::optional<Confirmation> confirmationFor(Action action) const;
    // The time since t in words: "Just now", "5m ago", "3h ago", "6d ago", else t's local date as
    // "3/5/2026" (day first, no leading zeros).
    static QString when(const QDateTime& t, const QDateTime& now);
    // The envelope the assistant is told about; none while nothing is loaded.
    std::optional<Json> serializeStrategy() const;
    std::optional<ScreenSnapshot> buildSnapshot() const;
    // Where the snapshot goes; the root's active screen context unless a test gives its own.
    void setScreenEnvironment(ScreenContextPublisher::Environment environment);

    // The page is up: publishes the snapshot and loads.
    Q_INVOKABLE void start();
    // The error view's "Retry".
    Q_INVOKABLE void retry();
    // "Back to strategies" and the proposal's "Skip for now": the page closes.
    Q_INVOKABLE void close();
    // A menu row or the controls row's button; asks first where the action's rule says so.
    Q_INVOKABLE void choose(int action);
    Q_INVOKABLE void pressControl();
    // The confirmation closed: true for its confirm button; false or undefined (a tap outside)
    // cancels.
    Q_INVOKABLE void answerConfirmation(const QVariant& result);
    Q_INVOKABLE void restrategize();
    // A tap on an accordion's header: it opens only with a non-empty reference list.
    Q_INVOKABLE void toggleScope(int scope);
    Q_INVOKABLE void openScopeRow(int scope, int row);
    Q_INVOKABLE void openApprovals();
    Q_INVOKABLE void openParent();

    // The actions themselves, for the views that need to wait on them.
    QCoro::Task<void> load();
    QCoro::Task<void> runTransition(Action action);
    QCoro::Task<void> runDelete();

    // The app routes the page opens.
    static QString scopeRoute(Scope scope, const QString& id);
    static QString approvalsRoute(const QString& strategyId);
    static QString strategyRoute(const QString& strategyId);

Q_SIGNALS:
    void routeChanged();
    void changed();
    // The view shows the confirmation and answers with answerConfirmation().
    void confirmationRequested(const QString& title, const QString& body, const QString& confirmLabel, bool destructive);

private:
    void useServices(AppServices& services) { m_services = ViewServices(services); }
    void followTeamContext();
    void show(std::optional<Strategy> strategy);
    void run(Action action);
    void push(const QString& location);
    std::optional<QList<StrategyReference>> referencesOf(Scope scope) const;
    QStringList idsOf(Scope scope) const;
    bool scopeCanOpen(Scope scope) const;
    Router* router() const;
    QDateTime now() const;

    ViewServices m_services;
    std::unique_ptr<SingleEntityScreenContext> m_screenContext;
    ScreenContextPublisher::Environment m_screenEnvironment;
    bool m_screenEnvironmentSet = false;
    QVariantMap m_routeArguments;
    QString m_id;
    std::optional<Strategy> m_strategy;
    QPointer<StrategyProposalCardController> m_proposal;
    std::optional<QString> m_error;
    std::optional<Action> m_asking; // the action whose confirmation is up
    std::array<bool, 3> m_open{};
    QPointer<QObject> m_team;
    int m_loadGeneration = 0;
    bool m_loading = true;
    bool m_busy = false;
    bool m_started = false;
};
