/*
 * Feeds a paged list of strategies from the server, narrowed there by goal and status, and applies
 * the text search on this side by a "shown" flag on each row. When the list's items change, they
 * are copied into m_loaded, passed to the screen snapshot and counted against the search; the
 * count lets the pager decide whether to ask for another page. A new goal or status starts the
 * list over, while a new search only re-evaluates the rows already loaded. The empty state leads
 * to the goals page or starts a RestrategizeFlow.
 */
#include "features/goals/strategies_page_controller.h"

#include "app/toast_queue.h"
#include "features/goals/goal_card_labels.h"
#include "routing/permission_utils.h"
#include "routing/router.h"
#include "services/strategy_service.h"
#include "theme/ui/kit_enums.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/path_segment.h"
#include "features/chat/context/contextual_list_view.h"
#include "features/goals/strategies/restrategize_flow.h"

#include <QPointer>

namespace {

struct StrategyFilterOption {
    const char* wire; // "" for everything
    const char* label;
};
// The order here is the order of the options. The first entry, with its empty wire form, stands
// for no filter, and statusLabel() relies on it for that case.
const StrategyFilterOption kStrategyFilters[] = {{"", "Everything"}, {"ACTIVE", "Running"}, {"PENDING", "Drafts"},
                                                 {"PAUSED", "Paused"},   {"ACHIEVED", "Reached"}, {"ABANDONED", "Stopped"}};

// The variant must hold a Strategy, as nothing checks the cast. The reference points into the
// variant and is valid only as long as it is.
const Strategy& strategiesPageItem(const QVariant& item) { return *static_cast<const Strategy*>(item.constData()); }

QString strategiesFooterCount(qsizetype n, const char* one, const char* many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

// Drops the conversation id so that the task can be detached as one without a result. The task is
// taken by value and so lives in this coroutine until it ends.
QCoro::Task<void> strategiesPageDropRestrategize(QCoro::Task<std::optional<QString>> task) { co_await std::move(task); }

} // namespace

StrategiesPageController::StrategiesPageController(QObject* parent)
    : QObject(parent)
    , m_list(new PagedListModel(this))
    , m_pager(m_list, kEnoughShown)
{
    m_list->setPageSize(kPageSize);
    m_list->setLoadMoreThreshold(0.85);
    m_list->setWhatFailed(QStringLiteral("your strategies"));
    // Runs for each page. After the await it uses only locals and a static function, so the reply
    // can be handled without reading the controller.
    m_list->setTypedFetch<Strategy>([this](PaginationParams params) -> QCoro::Task<PaginatedResponse<Strategy>> {
        // Read before the first suspension: the filter of the list being loaded.
        const QString status = m_statusFilter.value_or(QString());
        const QString goalId = m_goalId;
        StrategyService service(m_services.http());
        auto task = service.listStrategiesPaginated(params, status, goalId);
        PaginatedResponse<Strategy> page = co_await std::move(task);
        co_return hideAbandonedSetupDrafts(std::move(page));
    });
    m_list->setRoles({{StrategyIdRole, "strategyId"},
                      {TitleRole, "title"},
                      {IsProposalRole, "isProposal"},
                      {StatusLabelRole, "statusLabel"},
                      {StatusToneRole, "statusTone"},
                      {NarrativeRole, "narrative"},
                      {FooterRole, "footer"},
                      {ShownRole, "shown"}},
                     [this](const QVariant& item, int role) { return roleOf(item, role); });
    connect(m_list, &PagedListModel::itemsChanged, this, &StrategiesPageController::onItemsChanged);
    for (auto signal : {&PagedListModel::stateChanged, &PagedListModel::loadingMoreChanged, &PagedListModel::countChanged}) {
        connect(m_list, signal, this, [this] {
            // These signals can come while m_loaded still lags behind the list. With 50 items in
            // the list and 25 in m_loaded the sizes differ, so the pager does not act on an
            // outdated m_shown.
            m_pager.check(!m_query.isEmpty(), m_shown, m_loaded.size() == m_list->count());
            Q_EMIT viewChanged();
        });
    }
}

StrategiesPageController::StrategiesPageController(AppServices& services, QObject* parent)
    : StrategiesPageController(parent)
{
    useServices(services);
}

StrategiesPageController::~StrategiesPageController() = default;


void StrategiesPageController::useServices(AppServices& services)
{
    // The snapshot doubles as the mark that services are set; a second call changes nothing.
    if (m_snapshot) return;
    m_services = ViewServices(services);
    ContextualListView<Strategy>::Options options;
    options.config = {QStringLiteral("strategies.list"), QStringLiteral("strategies.list"), QStringLiteral("Strategies"),
                      QStringLiteral("strategies"), QStringLiteral("No strategies to show.")};
    options.itemToJson = &StrategiesPageController::snapshotItem;
    options.summaryBuilder = [](const QList<Strategy>& list) { return std::optional<QString>(snapshotSummary(list)); };
    m_snapshot = std::make_unique<ContextualListView<Strategy>>(std::move(options), &services.activeScreen(), services.frames());
}

// Before start() the goal is only stored, and the first fetch picks it up. Afterwards the list
// starts over, with the pager reset first so that a halt from the old goal does not carry over.
// Status filter and search stay as they are.
void StrategiesPageController::setGoalId(const QString& goalId)
{
    if (goalId == m_goalId) return;
    m_goalId = goalId;
    Q_EMIT goalIdChanged();
    if (m_started) {
        m_pager.reset();
        m_list->startOver();
    }
}

void StrategiesPageController::start()
{
    if (m_started) return;
    m_started = true;
    if (m_snapshot) m_snapshot->start();
    m_list->start();
}

void StrategiesPageController::retry() { m_list->refresh(); }

PaginatedResponse<Strategy> StrategiesPageController::hideAbandonedSetupDrafts(PaginatedResponse<Strategy> page)
{
    if (page.items.isEmpty()) return page;
    page.items.removeIf([](const Strategy& s) {
        // Both tests must hold: a draft that was renamed, or a strategy of that name with another
        // status, stays in the list.
        return s.status == StrategyStatus::pending && s.name.trimmed() == QStringLiteral("(draft — Setup Session)");
    });
    return page;
}

// Lowers only the strategy's side, so the query has to come trimmed and in lower case, as
// setSearchText() stores it. A query "Growth" would match nothing.
bool StrategiesPageController::matchesSearch(const Strategy& strategy, const QString& query)
{
    if (query.isEmpty()) return true;
    return strategy.name.toLower().contains(query) || strategy.narrative.toLower().contains(query);
}

QString StrategiesPageController::footer(const Strategy& strategy)
{
    return strategiesFooterCount(strategy.goalIds.size(), "goal", "goals") + QStringLiteral(" · ")
        + strategiesFooterCount(strategy.subjectIds.size(), "subject", "subjects");
}

int StrategiesPageController::statusTone(StrategyStatus status)
{
    switch (status.value()) {
    case StrategyStatus::pending: return ElegantTone::Info;
    case StrategyStatus::active:
    case StrategyStatus::achieved: return ElegantTone::Success;
    case StrategyStatus::paused: return ElegantTone::Warning;
    case StrategyStatus::abandoned: return ElegantTone::Critical;
    // Leaves the switch for the neutral tone below, which also serves any value without a case.
    case StrategyStatus::superseded: break;
    }
    return ElegantTone::Neutral;
}

QString StrategiesPageController::rowStatusLabel(const Strategy& strategy)
{
    // A proposal already carries its "Draft" chip; a status chip saying the same is not shown.
    if (strategy.isProposal() && strategy.status.value() == StrategyStatus::pending) return {};
    return strategy.status.label();
}

QVariant StrategiesPageController::roleOf(const QVariant& item, int role) const
{
    const Strategy& s = strategiesPageItem(item);
    switch (role) {
    case StrategyIdRole: return s.id;
    case TitleRole: return s.name.isEmpty() ? QStringLiteral("(Untitled strategy)") : s.name;
    case IsProposalRole: return s.isProposal();
    case StatusLabelRole: return rowStatusLabel(s);
    case StatusToneRole: return statusTone(s.status);
    case NarrativeRole: return s.narrative.trimmed();
    case FooterRole: return footer(s);
    // Depends on m_query and not on the item alone, so the model can't notice a change by itself;
    // setSearchText() announces it through rowsChanged().
    case ShownRole: return matchesSearch(s, m_query);
    default: return {};
    }
}

void StrategiesPageController::onItemsChanged()
{
    // m_loaded is rebuilt as a whole before refilter(), since the pager compares its size with the
    // list's count.
    m_loaded.clear();
    m_loaded.reserve(m_list->items().size());
    for (const QVariant& item : m_list->items()) m_loaded.append(strategiesPageItem(item));
    // The snapshot gets every loaded strategy, including those the search hides.
    if (m_snapshot) m_snapshot->setItems(m_loaded);
    refilter();
}

// Counts the matches over m_loaded and stores the result before calling the pager, because a page
// load begun there can emit list signals whose handler reads m_shown.
void StrategiesPageController::refilter()
{
    int shown = 0;
    for (const Strategy& s : m_loaded) shown += matchesSearch(s, m_query) ? 1 : 0;
    m_shown = shown;
    m_pager.check(!m_query.isEmpty(), m_shown, m_loaded.size() == m_list->count());
    Q_EMIT viewChanged();
}

void StrategiesPageController::setSearchText(const QString& text)
{
    if (text == m_searchText) return;
    m_searchText = text;
    const QString query = text.trimmed().toLower();
    Q_EMIT filtersChanged();
    // The raw text and the normalized query are compared separately. Going from "plan" to "Plan "
    // updates the search field's text, but the query stays "plan", so no row or count needs
    // another look.
    if (query == m_query) return;
    m_query = query;
    // The order matters: the query is already set when the rows are announced, so that ShownRole
    // answers for the new one, and the pager is reset before refilter() so that it may ask for
    // pages again.
    m_pager.reset();
    m_pager.rowsChanged({ShownRole});
    refilter();
}

// The order of the tests decides. Error and empty come first, so a count of zero after them means
// that the first items are still awaited. NoMatch needs the last page to be loaded; until then a
// search without hits stays in List while more pages may come.
StrategiesPageController::ViewState StrategiesPageController::viewState() const
{
    if (m_list->showsError()) return ViewState::Error;
    if (m_list->showsEmpty()) return ViewState::Empty;
    if (m_list->count() == 0) return ViewState::Loading;
    if (m_pager.matchesNothing(!m_query.isEmpty(), m_shown)) return ViewState::NoMatch;
    return ViewState::List;
}

bool StrategiesPageController::controlsVisible() const
{
    return !m_loaded.isEmpty() || m_list->count() > 0 || m_statusFilter.has_value() || !m_query.isEmpty();
}

// No filter reads as "", which matches the first entry. setStatusFilter() stores only listed wire
// forms, so the loop finds a label for each filter it can hold.
QString StrategiesPageController::statusLabel() const
{
    for (const StrategyFilterOption& o : kStrategyFilters) {
        if (m_statusFilter.value_or(QString()) == QLatin1String(o.wire)) return QString::fromLatin1(o.label);
    }
    return QStringLiteral("Everything");
}

QVariantList StrategiesPageController::statusOptions() const
{
    QVariantList out;
    const QString current = m_statusFilter.value_or(QString());
    for (const StrategyFilterOption& o : kStrategyFilters) {
        const QString wire = QString::fromLatin1(o.wire);
        out.append(QVariantMap{{QStringLiteral("value"), wire},
                               {QStringLiteral("label"), QString::fromLatin1(o.label)},
                               {QStringLiteral("selected"), wire == current}});
    }
    return out;
}

// Gives "status=any" without a filter and "status=ACTIVE" for the running ones. Goal and search
// are not part of the key.
QString StrategiesPageController::listKey() const
{
    return QStringLiteral("status=") + m_statusFilter.value_or(QStringLiteral("any"));
}

void StrategiesPageController::setStatusFilter(const QString& wire)
{
    std::optional<QString> wanted;
    for (const StrategyFilterOption& o : kStrategyFilters) {
        // The second test keeps the "" entry out, so both "" and an unlisted value leave wanted
        // unset, which means everything.
        if (wire == QLatin1String(o.wire) && *o.wire) wanted = wire;
    }
    if (wanted == m_statusFilter) return;
    m_statusFilter = wanted;
    Q_EMIT filtersChanged();
    m_pager.reset();
    // The old rows are dropped here and from the snapshot before the list starts over, so that
    // strategies of the former status are neither counted nor described. The search query is kept
    // and applies to the new rows.
    m_loaded.clear();
    if (m_snapshot) m_snapshot->setItems(m_loaded);
    m_list->startOver();
    refilter();
}

QString StrategiesPageController::emptyHeading() const
{
    return m_goalId.isEmpty() ? QStringLiteral("No play in motion yet") : QStringLiteral("No strategy on this goal yet");
}

QString StrategiesPageController::emptyText() const
{
    return m_goalId.isEmpty()
        ? QStringLiteral("Add a goal, then I'll draft a play to hit it. You ratify; I run it.")
        : QStringLiteral("I can draft one — you ratify it; I run it. Tell me anything to focus on, or skip and I'll work from what I know.");
}

// Without a goal it leads to the goals page. With one it offers a session only to a user who may
// manage strategies; otherwise, or without services, there is no action.
StrategiesPageController::EmptyAction StrategiesPageController::emptyAction() const
{
    if (m_goalId.isEmpty()) return EmptyAction::GoToGoals;
    return m_services && PermissionUtils::hasPermission(m_services->teamContext(), QStringLiteral("strategies_management")) ? EmptyAction::Restrategize : EmptyAction::None;
}

void StrategiesPageController::push(const QString& location)
{
    // Without services or a router the call does nothing.
    if (Router* router = m_services ? m_services->held<Router>() : nullptr) router->push(location);
}

void StrategiesPageController::openStrategy(const QString& strategyId)
{
    if (!strategyId.isEmpty()) push(QStringLiteral("/strategies/") + pathSegment(strategyId));
}

void StrategiesPageController::goToGoals() { push(QStringLiteral("/goals")); }

void StrategiesPageController::restrategize()
{
    // Callable from QML at any time, so the conditions of the button, including the permission,
    // are tested again here.
    if (m_goalId.isEmpty() || emptyAction() != EmptyAction::Restrategize || !m_services) return;
    QPointer<StrategiesPageController> self(this);
    // flow is a local and is gone when this function returns, possibly before the reply; start()
    // has copied what it needs by then. The callback guards the page separately, as it may be
    // closed too.
    RestrategizeFlow flow(m_services->http(), &m_services->toasts(), [self](const QString& location) {
        if (self) self->push(location);
    });
    auto task = flow.start(self.data(), m_goalId);
    detach(strategiesPageDropRestrategize(std::move(task)), QStringLiteral("[StrategiesPage] restrategize"));
}

// Collects one label per strategy, repeats included, since the helper counts them.
QString StrategiesPageController::snapshotSummary(const QList<Strategy>& strategies)
{
    QStringList labels;
    for (const Strategy& s : strategies) labels.append(s.status.label());
    return goal_cards::countsInFirstSeenOrder(labels);
}

Json StrategiesPageController::snapshotItem(const Strategy& strategy)
{
    Json out = Json::object();
    json::put(out, "id", strategy.id);
    json::put(out, "name", strategy.name);
    json::put(out, "status", strategy.status.wire());
    // "goalIds" is left out altogether when there are none, instead of being written as an empty
    // array.
    if (!strategy.goalIds.isEmpty()) {
        Json ids = Json::array();
        for (const QString& id : strategy.goalIds) ids.push_back(json::toStd(id));
        out["goalIds"] = std::move(ids);
    }
    return out;
}

std::optional<ScreenSnapshot> StrategiesPageController::buildSnapshot() const
{
    return m_snapshot ? m_snapshot->buildSnapshot() : std::nullopt;
}
