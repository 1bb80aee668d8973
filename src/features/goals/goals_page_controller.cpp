/*
 * Keeps a paged list of goals and a separate join of their strategies, and brings them together
 * per row in roleOf. A new page of goals runs through onItemsChanged, which rebuilds m_loaded and
 * m_namesById and then counts the search matches in refilter. The join fills m_strategies and
 * m_proposals on its own and only tells the rows which roles changed. A new goals revision on the
 * bus restarts both. Sessions and deletes run as detached coroutines that check through a QPointer
 * whether the page still exists before they touch its members.
 */
#include "features/goals/goals_page_controller.h"

#include "app/toast_queue.h"
#include "features/goals/goal_card_labels.h"
#include "routing/permission_utils.h"
#include "routing/router.h"
#include "services/authoring_service.h"
#include "services/goal_service.h"
#include "services/request_failure.h"
#include "services/strategy_service.h"
#include "state/entity_refresh_bus.h"
#include "state/screen_context_mixins.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/path_segment.h"
#include "features/chat/context/screen_context_deeplink_button.h"
#include "features/goals/strategies/restrategize_flow.h"
#include "theme/screen_environment.h"

#include <QPointer>

#include <algorithm>

namespace {

// The cast checks no type: the item must hold a Goal, as the typed fetch provides. The reference
// points into the QVariant and lasts no longer than its content.
const Goal& goalsPageItem(const QVariant& item) { return *static_cast<const Goal*>(item.constData()); }

// One list of the join, its failure turned into none.
QCoro::Task<std::optional<QList<Strategy>>> goalsPageSettledStrategies(QCoro::Task<QList<Strategy>> task)
{
    // With the exception turned into nullopt here, the caller can await all three lists in turn
    // without the first failure skipping the others.
    try {
        co_return co_await std::move(task);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

// Awaits the task and lets its result go, which gives the Task<void> that restrategize detaches.
// Taken by value, the task lives in this coroutine's frame until it is done.
QCoro::Task<void> goalsPageDropConversationId(QCoro::Task<std::optional<QString>> task) { co_await std::move(task); }

} // namespace

// m_pager is built from m_list, so m_list must stay declared before it in the class: members are
// initialized in declaration order.
GoalsPageController::GoalsPageController(QObject* parent)
    : QObject(parent)
    , m_list(new PagedListModel(this))
    , m_pager(m_list, kEnoughShown)
{
    m_list->setPageSize(kPageSize);
    m_list->setLoadMoreThreshold(0.85);
    m_list->setWhatFailed(QStringLiteral("your goals"));
    // m_services is still unset when this is stored. The lambda reads it at each fetch, by which
    // time the public constructor has called useServices.
    m_list->setTypedFetch<Goal>([this](PaginationParams params) -> QCoro::Task<PaginatedResponse<Goal>> {
        GoalService service{m_services.http(), m_services->clock()};
        auto task = service.listGoalsPaginated(params);
        co_return co_await std::move(task);
    });
    m_list->setRoles({{GoalIdRole, "goalId"},
                      {TitleRole, "title"},
                      {StatusLabelRole, "statusLabel"},
                      {StatusToneRole, "statusTone"},
                      {AnchorLineRole, "anchorLine"},
                      {TargetLineRole, "targetLine"},
                      {StrategiesHeaderRole, "strategiesHeader"},
                      {PillLabelRole, "pillLabel"},
                      {StrategyCardsRole, "strategyCards"},
                      {DeletingRole, "deleting"},
                      {ShownRole, "shown"}},
                     [this](const QVariant& item, int role) { return roleOf(item, role); });
    connect(m_list, &PagedListModel::itemsChanged, this, &GoalsPageController::onItemsChanged);
    // viewState is computed from the list's state and count, so each of these signals must lead to
    // viewChanged.
    for (auto signal : {&PagedListModel::stateChanged, &PagedListModel::loadingMoreChanged, &PagedListModel::countChanged}) {
        connect(m_list, signal, this, [this] {
            fetchMoreWhileHidden();
            Q_EMIT viewChanged();
        });
    }
}

GoalsPageController::GoalsPageController(AppServices& services, QObject* parent)
    : GoalsPageController(parent)
{
    useServices(services);
}

// Defaulted here and not in the header, where ScreenContextRegistrar is only declared: the
// unique_ptr needs the complete type to delete it.
GoalsPageController::~GoalsPageController() = default;


void GoalsPageController::useServices(AppServices& services)
{
    // m_snapshot also marks that the services are set. A second pass would connect to the bus
    // twice.
    if (m_snapshot) return;
    m_services = ViewServices(services);
    EntityRefreshBus& bus = services.entityRefresh();
    // The revision at hand is the baseline, so only a later change makes onBusChanged reload.
    m_goalsRevision = bus.goalsRevision();
    connect(&bus, &EntityRefreshBus::changed, this, &GoalsPageController::onBusChanged);
    m_snapshot = std::make_unique<ScreenContextRegistrar>(routedScreenEnvironment(services), [this] {
        return std::optional<ScreenSnapshot>(buildScreenSnapshot());
    });
}

QDateTime GoalsPageController::now() const { return m_services ? m_services->clock().now() : QDateTime::currentDateTime(); }

bool GoalsPageController::canStrategize() const
{
    return m_services && PermissionUtils::hasPermission(m_services->teamContext(), QStringLiteral("strategies_management"));
}

void GoalsPageController::start()
{
    if (m_started) return;
    m_started = true;
    if (m_snapshot) m_snapshot->start();
    m_list->start();
    reloadStrategies();
}

void GoalsPageController::retry() { m_list->refresh(); }

GoalsPageController::ViewState GoalsPageController::viewState() const
{
    // The order matters: a list in error or known to be empty can have no rows either, so both are
    // tested before the zero count, which then means that the first page is still to come.
    if (m_list->showsError()) return ViewState::Error;
    if (m_list->showsEmpty()) return ViewState::Empty;
    if (m_list->count() == 0) return ViewState::Loading;
    if (m_pager.matchesNothing(!m_query.isEmpty(), m_shown)) return ViewState::NoMatch;
    return ViewState::List;
}

void GoalsPageController::onBusChanged()
{
    const int revision = m_services ? m_services->entityRefresh().goalsRevision() : m_goalsRevision;
    if (revision == m_goalsRevision) return;
    // The revision is noted even before start, which loads everything anyway. A later signal with
    // the same revision then causes no extra reload.
    m_goalsRevision = revision;
    if (!m_started) return;
    m_pager.reset();
    m_list->startOver();
    reloadStrategies();
}

void GoalsPageController::onItemsChanged()
{
    // The copies are rebuilt whole from the list, so goals that went away also leave m_namesById.
    // Pointers from goalOf are invalid after this.
    m_loaded.clear();
    m_loaded.reserve(m_list->items().size());
    m_namesById.clear();
    for (const QVariant& item : m_list->items()) {
        const Goal& goal = goalsPageItem(item);
        m_loaded.append(goal);
        // A goal without a name gets no entry, so a lookup by its id finds nothing rather than an
        // empty name.
        if (!goal.name.isEmpty()) m_namesById.insert(goal.id, goal.name);
    }
    // The "Also serves" lines of earlier rows may name goals that just arrived.
    emitRowsChanged({StrategyCardsRole});
    refilter();
}

bool GoalsPageController::matchesSearch(const Goal& goal, const QString& query)
{
    if (query.isEmpty()) return true;
    // Only the goal's side is lower-cased here; the caller must pass a query that is already
    // trimmed and lower-cased. For example "grow" finds "Growth", while "Grow" would find nothing.
    return goal.name.toLower().contains(query) || goal.targetDescription.value_or(QString()).toLower().contains(query);
}

void GoalsPageController::setSearchText(const QString& text)
{
    if (text == m_searchText) return;
    m_searchText = text;
    const QString query = text.trimmed().toLower();
    Q_EMIT searchChanged();
    // The text can change while the query doesn't: typing a space after "Rev" emits searchChanged,
    // but the query stays "rev", so the rows and the pager are left alone.
    if (query == m_query) return;
    m_query = query;
    m_pager.reset();
    emitRowsChanged({ShownRole});
    refilter();
}

void GoalsPageController::refilter()
{
    int shown = 0;
    // Only loaded goals are counted. With 25 loaded and 3 matching, m_shown is 3, below
    // kEnoughShown, and the pager is asked right after whether to fetch more.
    for (const Goal& goal : m_loaded) shown += matchesSearch(goal, m_query) ? 1 : 0;
    m_shown = shown;
    fetchMoreWhileHidden();
    Q_EMIT viewChanged();
}

void GoalsPageController::fetchMoreWhileHidden()
{
    // Goals on later pages may match what the search hides here.
    m_pager.check(!m_query.isEmpty(), m_shown, m_loaded.size() == m_list->count());
}

void GoalsPageController::emitRowsChanged(const QList<int>& roles)
{
    m_pager.rowsChanged(roles);
}

// The number is raised before the join starts, so it marks the newest one. If join 4 still waits
// when join 5 starts, join 4 later finds 4 != 5 and leaves the maps alone.
void GoalsPageController::reloadStrategies() { detach(joinStrategies(++m_joinGeneration), QStringLiteral("[GoalsPage] strategies")); }

QCoro::Task<void> GoalsPageController::joinStrategies(quint64 generation)
{
    QPointer<GoalsPageController> self(this);
    if (!m_services) co_return;
    StrategyService service(m_services->http());
    // The three lists are asked for at once and joined once all have come.
    auto active = service.listStrategies(QStringLiteral("ACTIVE"));
    auto paused = service.listStrategies(QStringLiteral("PAUSED"));
    auto pending = service.listStrategies(QStringLiteral("PENDING"));
    auto activeSettled = goalsPageSettledStrategies(std::move(active));
    auto pausedSettled = goalsPageSettledStrategies(std::move(paused));
    auto pendingSettled = goalsPageSettledStrategies(std::move(pending));
    QList<std::optional<QList<Strategy>>> results;
    // The results are appended in the order active, paused, pending, whichever reply comes first;
    // the indexes 0 to 2 below rely on it.
    results.append(co_await std::move(activeSettled));
    results.append(co_await std::move(pausedSettled));
    results.append(co_await std::move(pendingSettled));
    if (!self) co_return;
    // A failed join is silent: the maps keep what they held. An older join never replaces a newer one.
    const bool failed = std::any_of(results.begin(), results.end(), [](const auto& r) { return !r.has_value(); });
    // One failed list drops the other two as well, so the maps never mix lists from two joins. The
    // generation is compared after the last await, since a newer join can start during any of
    // them.
    if (failed || generation != m_joinGeneration) {
        Q_EMIT joinEnded();
        co_return;
    }
    StrategyJoin join = joinByGoal(*results.at(0), *results.at(1), *results.at(2));
    m_strategies = std::move(join.strategies);
    m_proposals = std::move(join.proposals);
    // These are the roles that roleOf derives from the two maps; the other roles of a row stay as
    // they are.
    emitRowsChanged({StrategiesHeaderRole, PillLabelRole, StrategyCardsRole});
    Q_EMIT strategiesChanged();
    Q_EMIT joinEnded();
}

GoalsPageController::StrategyJoin GoalsPageController::joinByGoal(const QList<Strategy>& active, const QList<Strategy>& paused,
                                                                 const QList<Strategy>& pending)
{
    StrategyJoin join;
    const auto add = [](QHash<QString, QList<Strategy>>& into, const QList<Strategy>& list) {
        for (const Strategy& strategy : list) {
            // A strategy is copied under each goal it names: one with the ids "g1", "" and "g2"
            // lands under "g1" and "g2", and the empty id is skipped.
            for (const QString& goalId : strategy.goalIds) {
                if (!goalId.isEmpty()) into[goalId].append(strategy);
            }
        }
    };
    add(join.strategies, active);
    add(join.strategies, paused);
    add(join.proposals, pending);
    return join;
}

const Goal* GoalsPageController::goalOf(const QString& goalId) const
{
    for (const Goal& goal : m_loaded) {
        // The pointer leads into m_loaded and holds until the next onItemsChanged. Callers use it
        // at once and copy the name before a coroutine suspends.
        if (goal.id == goalId) return &goal;
    }
    return nullptr;
}

QVariant GoalsPageController::roleOf(const QVariant& item, int role) const
{
    const Goal& goal = goalsPageItem(item);
    // Proposals don't count: a goal with only pending strategies still reads "Strategize", though
    // its cards show them. value() gives an empty list for an unknown id and adds nothing to the
    // map.
    const auto hasStrategy = [&] { return !m_strategies.value(goal.id).isEmpty(); };
    switch (role) {
    case GoalIdRole: return goal.id;
    case TitleRole: return goal_cards::goalTitle(goal);
    case StatusLabelRole: return goal_cards::shownStatus(goal, now()).label();
    case StatusToneRole: return goal_cards::statusTone(goal_cards::shownStatus(goal, now()));
    case AnchorLineRole: return goal_cards::anchorLine(goal);
    case TargetLineRole: return goal_cards::targetLine(goal);
    case StrategiesHeaderRole: return hasStrategy() ? QStringLiteral("Strategies running") : QStringLiteral("Strategies");
    case PillLabelRole: return hasStrategy() ? QStringLiteral("Restrategize") : QStringLiteral("Strategize");
    case StrategyCardsRole: {
        QVariantList cards;
        // The time is read once, so all cards of the row are worked out for the same moment.
        const QDateTime at = now();
        for (const auto* map : {&m_proposals, &m_strategies}) {
            for (const Strategy& s : map->value(goal.id)) cards.append(goal_cards::strategyCard(s, goal.id, m_namesById, at));
        }
        return cards;
    }
    case DeletingRole: return m_deleting.contains(goal.id);
    case ShownRole: return matchesSearch(goal, m_query);
    default: return {};
    }
}

void GoalsPageController::push(const QString& location)
{
    // Without services or a router the call does nothing.
    if (Router* router = m_services ? m_services->held<Router>() : nullptr) router->push(location);
}

void GoalsPageController::strategize(const QString& goalId)
{
    const Goal* goal = goalOf(goalId);
    if (!goal || !canStrategize()) return;
    // runStrategize takes both strings by value, so its frame keeps them even if m_loaded is
    // rebuilt while the session opens.
    detach(runStrategize(goalId, goal->name), QStringLiteral("[GoalsPage] strategize"));
}

QCoro::Task<void> GoalsPageController::runStrategize(QString goalId, QString goalName)
{
    QPointer<GoalsPageController> self(this);
    Json context = Json::object();
    json::put(context, "goalId", goalId);
    QString conversationId;
    try {
        AuthoringService authoring(m_services.http());
        auto opening = authoring.openSession(std::move(context), QStringLiteral("new"));
        conversationId = co_await std::move(opening);
    } catch (const std::exception&) {
        // The catch can be reached after the page is gone, and m_services belongs to the page, so
        // the toast is shown only while self holds.
        if (self) m_services->toasts().show(QStringLiteral("Couldn't start a Strategize session — try again in a moment."), {}, ToastVariant::error);
        co_return;
    }
    if (!self) co_return;
    push(RestrategizeFlow::conversationLocation(conversationId, goal_cards::strategizePrompt(goalName)));
}

void GoalsPageController::restrategize(const QString& goalId)
{
    const Goal* goal = goalOf(goalId);
    if (!goal || !canStrategize() || !m_services) return;
    QPointer<GoalsPageController> self(this);
    RestrategizeFlow flow(m_services->http(), &m_services->toasts(), [self](const QString& location) {
        // The flow reports its location later, so the callback goes through the QPointer and drops
        // a location that comes after the page is destroyed.
        if (self) self->push(location);
    });
    auto task = flow.start(self.data(), goalId, std::nullopt, goal->name);
    detach(goalsPageDropConversationId(std::move(task)), QStringLiteral("[GoalsPage] restrategize"));
}

QVariantList GoalsPageController::goalMenuItems()
{
    return {QVariantMap{{QStringLiteral("value"), int(GoalAction::Delete)},
                        {QStringLiteral("label"), QStringLiteral("Delete")},
                        {QStringLiteral("icon"), QStringLiteral("trash")},
                        {QStringLiteral("destructive"), true}}};
}

void GoalsPageController::tapPill(const QString& goalId)
{
    // The same test as for PillLabelRole, so the tap does what the label says. Change both
    // together.
    if (m_strategies.value(goalId).isEmpty()) strategize(goalId);
    else restrategize(goalId);
}

void GoalsPageController::chooseGoalAction(const QString& goalId, int action)
{
    // The goal may have left the list while its menu was open, so it is looked up again before the
    // question is asked.
    if (action != int(GoalAction::Delete) || m_deleting.contains(goalId) || !goalOf(goalId)) return;
    Q_EMIT deleteQuestionRequested(goalId);
}

void GoalsPageController::addGoal()
{
    Router* router = m_services ? m_services->held<Router>() : nullptr;
    ScreenContextDeeplinkButton::summon(router, ScreenContextDeeplinkButton::goalOpeningText(),
                                        [this](ScreenIntent intent, std::optional<QString> target) {
                                            return buildScreenSnapshot(intent, std::move(target));
                                        });
}

void GoalsPageController::setDeleting(const QString& goalId, bool deleting)
{
    // The set changes before dataChanged goes out, because the view answers that signal by reading
    // DeletingRole, which roleOf takes from the set.
    if (deleting) m_deleting.insert(goalId);
    else m_deleting.remove(goalId);
    for (int row = 0; row < m_list->rowCount(); ++row) {
        if (goalsPageItem(m_list->items().at(row)).id != goalId) continue;
        const QModelIndex at = m_list->index(row);
        Q_EMIT m_list->dataChanged(at, at, {DeletingRole});
    }
}

void GoalsPageController::deleteGoal(const QString& goalId)
{
    // Tested again although chooseGoalAction did so: a delete of this goal can have started while
    // the question was open.
    if (goalId.isEmpty() || m_deleting.contains(goalId)) return;
    setDeleting(goalId, true);
    detach(runDelete(goalId), QStringLiteral("[GoalsPage] delete"));
}

QCoro::Task<void> GoalsPageController::runDelete(QString goalId)
{
    QPointer<GoalsPageController> self(this);
    bool deleted = false;
    std::exception_ptr failure;
    try {
        GoalService service{m_services.http(), m_services->clock()};
        auto task = service.deleteGoal(goalId);
        deleted = co_await std::move(task);
    } catch (...) {
        // Everything is caught, not only std::exception, so that the code below clears the
        // deleting mark after any failure. The exception is kept to word the toast.
        failure = std::current_exception();
    }
    if (!self) co_return;
    // Cleared ahead of the three outcomes, since each of them ends the delete; otherwise
    // deleteGoal would go on ignoring this goal.
    setDeleting(goalId, false);
    if (failure) {
        m_services->toasts().show(QStringLiteral("Could not delete this goal"), friendlyFailureText(failure), ToastVariant::error);
    } else if (deleted) {
        m_services->toasts().show(QStringLiteral("Deleted"), {}, ToastVariant::success);
        // The row isn't taken out here. The new goals revision comes back through onBusChanged,
        // which loads the list and the join again.
        if (m_services) m_services->entityRefresh().notifyGoalsChanged();
    } else {
        // The service can also answer false without throwing; there is no exception to explain
        // then, so the toast has only its title.
        m_services->toasts().show(QStringLiteral("Could not delete this goal"), {}, ToastVariant::error);
    }
}

void GoalsPageController::openStrategy(const QString& strategyId)
{
    if (!strategyId.isEmpty()) push(QStringLiteral("/strategies/") + pathSegment(strategyId));
}

void GoalsPageController::openStrategies() { push(QStringLiteral("/strategies")); }

void GoalsPageController::openLibrary() { push(QStringLiteral("/goals/library")); }

QString GoalsPageController::snapshotSummary(const QList<Goal>& goals)
{
    QStringList labels;
    // The label comes from the stored status, while the rows show goal_cards::shownStatus, which
    // also takes the time.
    for (const Goal& goal : goals) labels.append(goal.status.label());
    return goal_cards::countsInFirstSeenOrder(labels);
}

ScreenSnapshot GoalsPageController::snapshotOf(const QList<Goal>& goals, const QDateTime& now,
                                               std::optional<ScreenIntent> intent, std::optional<QString> targetEntityId)
{
    ScreenSnapshotModule module;
    module.title = QStringLiteral("Goals");
    module.itemCount = goals.size();
    // The empty case has its own module id and sets no envelope, so a reader must not expect a
    // "goals" list there.
    if (goals.isEmpty()) {
        module.moduleId = QStringLiteral("goals.empty");
        module.summary = QStringLiteral("No goals declared yet.");
    } else {
        module.moduleId = QStringLiteral("goals.list");
        module.summary = snapshotSummary(goals);
        Json list = Json::array();
        for (const Goal& goal : goals) {
            Json entry = Json::object();
            json::put(entry, "id", goal.id);
            json::put(entry, "name", goal.name);
            json::put(entry, "status", goal.status.wire());
            // Assigned directly, so the key is present in each entry, also for a goal without an
            // anchor subject.
            entry["anchorSubjectName"] = json::textOrNull(goal.anchorSubjectName);
            list.push_back(std::move(entry));
        }
        module.envelope = Json{{"goals", std::move(list)}};
    }
    ScreenSnapshot snapshot;
    snapshot.source = QStringLiteral("goals.list");
    snapshot.capturedAt = ScreenSnapshot::utcIso(now);
    snapshot.modules.append(std::move(module));
    snapshot.intent = intent;
    snapshot.targetEntityId = std::move(targetEntityId);
    return snapshot;
}

ScreenSnapshot GoalsPageController::buildScreenSnapshot(std::optional<ScreenIntent> intent, std::optional<QString> targetEntityId) const
{
    // m_loaded holds the goals the search hides too, but none from pages not fetched yet: with 25
    // loaded and 3 shown, itemCount is 25.
    return snapshotOf(m_loaded, now(), intent, std::move(targetEntityId));
}
