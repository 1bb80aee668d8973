#pragma once

// The strategies list: the user's strategies page by page (narrowed to the route's goal when it
// names one), filtered by status on the server and by a search over name and narrative here,
// with the unfinished setup-session drafts hidden, the empty state that leads to the goals page
// or a restrategize session, and the loaded list as the page's snapshot for the assistant.

#include "models/screen_snapshot.h"
#include "models/strategy.h"
#include "theme/view_services.h"
#include "features/goals/hidden_match_pager.h"
#include "view_models/paged_list_model.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

template<typename T>
class ContextualListView;

class StrategiesPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // The route's "goalId"; sent with every page when not empty.
    Q_PROPERTY(QString goalId READ goalId WRITE setGoalId NOTIFY goalIdChanged)
    Q_PROPERTY(PagedListModel* list READ list CONSTANT)
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY viewChanged)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY viewChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filtersChanged)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY filtersChanged)
    Q_PROPERTY(QVariantList statusOptions READ statusOptions NOTIFY filtersChanged)
    Q_PROPERTY(QString listKey READ listKey NOTIFY filtersChanged)
    Q_PROPERTY(QString emptyHeading READ emptyHeading NOTIFY goalIdChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY goalIdChanged)
    Q_PROPERTY(EmptyAction emptyAction READ emptyAction NOTIFY goalIdChanged)
public:
    enum class ViewState { Loading, Error, Empty, NoMatch, List };
    Q_ENUM(ViewState)
    enum class EmptyAction { None, GoToGoals, Restrategize };
    Q_ENUM(EmptyAction)
    enum Role {
        StrategyIdRole = PagedListModel::ItemRole + 1,
        TitleRole,
        IsProposalRole,
        StatusLabelRole,
        StatusToneRole,
        NarrativeRole,
        FooterRole,
        ShownRole,
    };

    static constexpr int kPageSize = 25;
    static constexpr int kEnoughShown = 10;

    explicit StrategiesPageController(AppServices& services, QObject* parent = nullptr);
    ~StrategiesPageController() override;


    QString goalId() const { return m_goalId; }
    void setGoalId(const QString& goalId);
    PagedListModel* list() const { return m_list; }
    ViewState viewState() const;
    // Shown while anything is loaded, and while a filter or a search is set, so that either can
    // be undone when it leaves nothing.
    bool controlsVisible() const;
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    // The wire form of the status filter; none for everything.
    std::optional<QString> statusFilter() const { return m_statusFilter; }
    QString statusLabel() const;
    QVariantList statusOptions() const;
    QString listKey() const;
    QString emptyHeading() const;
    QString emptyText() const;
    EmptyAction emptyAction() const;
    const QList<Strategy>& loadedStrategies() const { return m_loaded; }
    int shownCount() const { return m_shown; }

    // Drops the pending drafts named "(draft — Setup Session)" (trimmed); the pagination and
    // metadata stay, so the totals still count them.
    static PaginatedResponse<Strategy> hideAbandonedSetupDrafts(PaginatedResponse<Strategy> page);
    static bool matchesSearch(const Strategy& strategy, const QString& query);
    // "1 goal · 0 subjects".
    static QString footer(const Strategy& strategy);
    static QString snapshotSummary(const QList<Strategy>& strategies);
    static Json snapshotItem(const Strategy& strategy);
    // The kit tone (ElegantTone) of a status chip.
    static int statusTone(StrategyStatus status);
    // The row's status chip: the status label, or nothing for a proposal whose status is the
    // draft one (its "Draft" chip says it once).
    static QString rowStatusLabel(const Strategy& strategy);
    std::optional<ScreenSnapshot> buildSnapshot() const;

    Q_INVOKABLE void start();
    Q_INVOKABLE void retry();
    // "" for everything, else a status's wire form.
    Q_INVOKABLE void setStatusFilter(const QString& wire);
    Q_INVOKABLE void openStrategy(const QString& strategyId);
    Q_INVOKABLE void goToGoals();
    // The empty state of a goal: a restrategize session for that goal alone.
    Q_INVOKABLE void restrategize();

Q_SIGNALS:
    void goalIdChanged();
    void viewChanged();
    void filtersChanged();

private:
    explicit StrategiesPageController(QObject* parent);
    void useServices(AppServices& services);
    void onItemsChanged();
    void refilter();
    void push(const QString& location);
    QVariant roleOf(const QVariant& item, int role) const;

    ViewServices m_services;
    PagedListModel* m_list;
    HiddenMatchPager m_pager;
    std::unique_ptr<ContextualListView<Strategy>> m_snapshot;
    QList<Strategy> m_loaded;
    QString m_goalId;
    std::optional<QString> m_statusFilter;
    QString m_searchText;
    QString m_query;
    int m_shown = 0;
    bool m_started = false;
};
