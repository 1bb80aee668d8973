#pragma once

// The decisions page: the user's rules page by page (the status filtered by the server), the
// search on the condition and the scope filter applied here, the empty and no-match states, the
// removal of a response (confirmed by the view, shown at once, saved one request per rule at a
// time), and the page's snapshot for the assistant.

#include "features/decisions/decision_rows_model.h"
#include "features/decisions/decision_save_sequencer.h"
#include "models/decision.h"
#include "theme/view_services.h"
#include "view_models/paged_list_model.h"

#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

template<typename T>
class ContextualListView;
enum class ToastVariant;

class DecisionsPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // The scope filter (its route's "scope" key is the starting one).
    Q_PROPERTY(QString scope READ scopeFilter WRITE setScopeFilter NOTIFY filtersChanged)
    Q_PROPERTY(PagedListModel* list READ list CONSTANT)
    Q_PROPERTY(DecisionRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(int viewState READ viewStateInt NOTIFY viewChanged)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY viewChanged)
    Q_PROPERTY(QString noMatchText READ noMatchText NOTIFY viewChanged)
    Q_PROPERTY(QString statusFilter READ statusFilter NOTIFY filtersChanged)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY filtersChanged)
    Q_PROPERTY(QString scopeLabel READ scopeLabel NOTIFY filtersChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filtersChanged)
    Q_PROPERTY(QString listKey READ listKey NOTIFY filtersChanged)
    Q_PROPERTY(QVariantList statusOptions READ statusOptions NOTIFY filtersChanged)
    Q_PROPERTY(QVariantList scopeOptions READ scopeOptions NOTIFY filtersChanged)
    Q_PROPERTY(bool canEdit READ canEdit CONSTANT)
public:
    enum class ViewState { Loading, Error, EmptyNoRules, EmptyFiltered, NoMatch, List };
    Q_ENUM(ViewState)

    struct ScopeOption {
        QString key; // empty for "All places"
        QString label;
        std::function<bool(const QStringList&)> matches; // empty for "All places"
    };
    // The 21 scope options, built once.
    static const QList<ScopeOption>& scopeFilters();
    static constexpr int kPageSize = 25;
    // While filters hide loaded rules, further pages load until this many rules show.
    static constexpr int kEnoughShown = 10;

    explicit DecisionsPageController(AppServices& services, QObject* parent = nullptr);
    ~DecisionsPageController() override;

    PagedListModel* list() const { return m_list; }
    DecisionRowsModel* rows() const { return m_rows; }
    ViewState viewState() const;
    int viewStateInt() const { return static_cast<int>(viewState()); }
    bool controlsVisible() const;
    QString noMatchText() const;
    QString statusFilter() const { return m_statusFilter.value_or(QString()); }
    QString statusLabel() const;
    QString scopeFilter() const { return m_scopeFilter.value_or(QString()); }
    QString scopeLabel() const;
    QString searchText() const { return m_searchText; }
    QString listKey() const;
    QVariantList statusOptions() const;
    QVariantList scopeOptions() const;
    bool canEdit() const;
    const QHash<QString, QList<DecisionAction>>& actionOverrides() const { return m_actionOverrides; }

    // Starts the first load (the view calls it once it is up).
    Q_INVOKABLE void start();
    // "" for all statuses.
    Q_INVOKABLE void setStatusFilter(const QString& status);
    // "" for all places.
    Q_INVOKABLE void setScopeFilter(const QString& key);
    Q_INVOKABLE void setSearchText(const QString& text);
    Q_INVOKABLE void clearFilters();
    // Seeds the shell composer and asks it to take the focus (with the permission).
    Q_INVOKABLE void addRule();
    // The route a rule opens.
    Q_INVOKABLE static QString decisionRoute(const QString& ruleId);
    // After the view's confirmation: the response goes at once and the save follows.
    Q_INVOKABLE void removeAction(const QString& ruleId, int index);

    // The assistant's summary of the loaded rules ("3 active, 1 paused, 1 archived").
    static QString snapshotSummary(const QList<Decision>& rules);
    static Json snapshotItem(const Decision& rule);
    // The search and the scope filter as one test of a rule: the trimmed search text must occur
    // in the condition (case aside), then the scope option's predicate must hold for its tokens
    // (no predicate for "All places" or a key no option has). Built once per change of either.
    static std::function<bool(const Decision&)> filterFor(const QString& searchText, const std::optional<QString>& scopeKey);

Q_SIGNALS:
    void filtersChanged();
    void viewChanged();

private:
    void toast(const QString& title, const QString& message, ToastVariant variant) const;
    void onItemsChanged();
    void refilter();
    void fetchMoreWhileHidden();
    bool filtering() const;
    void onSaved(const QString& ruleId, const std::optional<Decision>& reply, const QList<DecisionAction>& confirmed);
    QList<Decision> loaded() const;

    ViewServices m_services;
    PagedListModel* m_list;
    DecisionRowsModel* m_rows;
    std::unique_ptr<DecisionSaveSequencer> m_saves;
    std::unique_ptr<ContextualListView<Decision>> m_snapshot;
    QHash<QString, QList<DecisionAction>> m_actionOverrides;
    std::optional<QString> m_statusFilter;
    std::optional<QString> m_scopeFilter;
    QString m_searchText;
    int m_shown = 0;
    bool m_started = false;
};
