#pragma once

// The goals page: the leader's goals page by page (25 at a time), each joined to the strategies
// that serve it (running and paused ones, and proposals), a search over the loaded goals that
// fetches further pages while it hides what is loaded, Strategize and Restrategize sessions
// from a card, the add-goal chat, deleting a goal, and the page's snapshot for the assistant.
// The list and the join follow the goals revision of the EntityRefreshBus.

#include "models/goal.h"
#include "models/screen_snapshot.h"
#include "models/strategy.h"
#include "theme/view_services.h"
#include "features/goals/hidden_match_pager.h"
#include "view_models/paged_list_model.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class ScreenContextRegistrar;

class GoalsPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PagedListModel* list READ list CONSTANT)
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY viewChanged)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY viewChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    Q_PROPERTY(bool canStrategize READ canStrategize CONSTANT)
    Q_PROPERTY(QVariantList goalMenuItems READ goalMenuItems CONSTANT)
public:
    enum class GoalAction { Delete };
    Q_ENUM(GoalAction)
    enum class ViewState { Loading, Error, Empty, NoMatch, List };
    Q_ENUM(ViewState)
    enum Role {
        GoalIdRole = PagedListModel::ItemRole + 1,
        TitleRole,
        StatusLabelRole,
        StatusToneRole,
        AnchorLineRole,
        TargetLineRole,
        StrategiesHeaderRole,
        PillLabelRole,
        StrategyCardsRole, // proposals first, then running and paused ones
        DeletingRole,
        ShownRole,
    };

    static constexpr int kPageSize = 25;
    // While the search hides loaded goals, further pages load until this many goals show.
    static constexpr int kEnoughShown = 10;

    explicit GoalsPageController(AppServices& services, QObject* parent = nullptr);
    ~GoalsPageController() override;


    PagedListModel* list() const { return m_list; }
    ViewState viewState() const;
    bool controlsVisible() const { return !m_loaded.isEmpty(); }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    // Strategize and Restrategize need "strategies_management".
    bool canStrategize() const;
    // The goal menu's rows: "Delete", destructive.
    static QVariantList goalMenuItems();

    const QList<Goal>& loadedGoals() const { return m_loaded; }
    const QHash<QString, QList<Strategy>>& strategiesByGoal() const { return m_strategies; }
    const QHash<QString, QList<Strategy>>& proposalsByGoal() const { return m_proposals; }
    // How many goals the search lets show.
    int shownCount() const { return m_shown; }

    struct StrategyJoin {
        QHash<QString, QList<Strategy>> strategies; // running and paused
        QHash<QString, QList<Strategy>> proposals;  // pending
    };
    // Each strategy under every goal id it names, in list order (ACTIVE, then PAUSED).
    static StrategyJoin joinByGoal(const QList<Strategy>& active, const QList<Strategy>& paused, const QList<Strategy>& pending);
    // The trimmed, lower-cased query in the goal's name or target description (empty: all).
    static bool matchesSearch(const Goal& goal, const QString& query);
    // The snapshot of these goals: "goals.list" with the envelope of every goal, or
    // "goals.empty" when there are none; captured at now.
    static ScreenSnapshot snapshotOf(const QList<Goal>& goals, const QDateTime& now,
                                     std::optional<ScreenIntent> intent = std::nullopt,
                                     std::optional<QString> targetEntityId = std::nullopt);
    // "2 Active, 1 Off pace": the goals counted by status label in first-seen order.
    static QString snapshotSummary(const QList<Goal>& goals);
    ScreenSnapshot buildScreenSnapshot(std::optional<ScreenIntent> intent = std::nullopt,
                                       std::optional<QString> targetEntityId = std::nullopt) const;

    // The page is up: the snapshot, the first page and the join.
    Q_INVOKABLE void start();
    Q_INVOKABLE void retry();
    // Opens a "new" strategy session for the goal and takes the user into its chat.
    Q_INVOKABLE void strategize(const QString& goalId);
    // Opens a "restrategize" session for the goal.
    Q_INVOKABLE void restrategize(const QString& goalId);
    // The card's pill: Restrategize when the goal has running or paused strategies, else Strategize.
    Q_INVOKABLE void tapPill(const QString& goalId);
    // A row of the goal menu: Delete asks first (deleteQuestionRequested), unless one runs.
    Q_INVOKABLE void chooseGoalAction(const QString& goalId, int action);
    // "New goal" and "Add a goal": a new chat seeded with the opening text and this page's snapshot.
    Q_INVOKABLE void addGoal();
    // After the view's confirmation; ignored while a delete of that goal runs.
    Q_INVOKABLE void deleteGoal(const QString& goalId);
    Q_INVOKABLE void openStrategy(const QString& strategyId);
    Q_INVOKABLE void openStrategies();
    Q_INVOKABLE void openLibrary();

Q_SIGNALS:
    void viewChanged();
    void searchChanged();
    // A join of the three strategy lists replaced the maps.
    void strategiesChanged();
    // A join ended, whether it replaced the maps or not (failed, or overtaken by a newer one).
    void joinEnded();
    void deleteQuestionRequested(const QString& goalId);

private:
    explicit GoalsPageController(QObject* parent);
    void useServices(AppServices& services);
    void onItemsChanged();
    void onBusChanged();
    void refilter();
    void fetchMoreWhileHidden();
    void reloadStrategies();
    QCoro::Task<void> joinStrategies(quint64 generation);
    QCoro::Task<void> runStrategize(QString goalId, QString goalName);
    QCoro::Task<void> runDelete(QString goalId);
    void setDeleting(const QString& goalId, bool deleting);
    void push(const QString& location);
    void emitRowsChanged(const QList<int>& roles);
    const Goal* goalOf(const QString& goalId) const;
    QVariant roleOf(const QVariant& item, int role) const;
    QDateTime now() const;

    ViewServices m_services;
    PagedListModel* m_list;
    HiddenMatchPager m_pager;
    std::unique_ptr<ScreenContextRegistrar> m_snapshot;
    QList<Goal> m_loaded;
    QHash<QString, QString> m_namesById;
    QHash<QString, QList<Strategy>> m_strategies;
    QHash<QString, QList<Strategy>> m_proposals;
    QSet<QString> m_deleting;
    QString m_searchText;
    QString m_query; // trimmed, lower-cased
    quint64 m_joinGeneration = 0;
    int m_goalsRevision = 0;
    int m_shown = 0;
    bool m_started = false;
};
