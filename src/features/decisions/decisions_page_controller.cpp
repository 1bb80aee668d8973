/*
 * Keeps a paged list of rules, the rows made from it and its filters in step. The status goes to
 * the server and restarts the list, while search text and scope are tested on the loaded rows,
 * with further pages fetched when too few pass. List changes run through onItemsChanged into the
 * rows, the snapshot and refilter. Removing a response changes the row first, then hands a save to
 * the sequencer, whose outcome comes back through onSaved. Overrides kept by rule id carry those
 * local edits across list changes.
 */
#include "features/decisions/decisions_page_controller.h"

#include "app/toast_queue.h"
#include "features/decisions/decision_display.h"
#include "repositories/decision_repository.h"
#include "routing/permission_utils.h"
#include "state/floating_composer_session.h"
#include "utils/json.h"
#include "utils/path_segment.h"
#include "features/chat/context/contextual_list_view.h"

namespace ds = decision_scope;

namespace {

struct StatusOption {
    const char* value; // "" for all
    const char* label;
};
const StatusOption kStatusOptions[] = {{"", "All"}, {"ACTIVE", "Active"}, {"PAUSED", "Paused"}, {"ARCHIVED", "Archived"}};

// Turns the view's "" into no value, so the two optional filter members never hold an empty string
// and has_value() alone tells whether a filter is set.
std::optional<QString> nonEmpty(const QString& text)
{
    if (text.isEmpty()) return std::nullopt;
    return text;
}

} // namespace

const QList<DecisionsPageController::ScopeOption>& DecisionsPageController::scopeFilters()
{
    // A function-local static: the list is built on the first call and then shared by all
    // controllers, which is why a reference to it can be returned.
    static const QList<ScopeOption> options = [] {
        QList<ScopeOption> out;
        out.append({QString(), QStringLiteral("All places"), {}});
        for (const ds::VocabularyEntry& e : ds::messageChannels()) {
            const QString slug = e.slug;
            // The key's prefix keeps the same slug apart when it occurs in more than one
            // vocabulary, as in "msg:x" and "engage:x". The predicate captures its own copy of the
            // slug.
            out.append({QStringLiteral("msg:") + slug, QStringLiteral("Messages: ") + e.filterLabel,
                        [slug](const QStringList& t) { return decisionMatchesMessagingChannel(t, slug); }});
        }
        for (const ds::VocabularyEntry& e : ds::engagementPlatforms()) {
            const QString slug = e.slug;
            out.append({QStringLiteral("engage:") + slug, QStringLiteral("Comments and replies: ") + e.filterLabel,
                        [slug](const QStringList& t) { return decisionMatchesEngagementPlatform(t, slug); }});
        }
        for (const ds::VocabularyEntry& e : ds::filterPipelines()) {
            const QString slug = e.slug;
            out.append({QStringLiteral("watch:") + slug, QStringLiteral("Watching: ") + e.filterLabel,
                        [slug](const QStringList& t) { return decisionMatchesTrackingPipeline(t, slug); }});
        }
        // This key shares the "watch:" prefix with the pipelines above. Lookups by key take the
        // first match, so a pipeline with the slug "everything" would hide this option.
        out.append({QStringLiteral("watch:everything"), QStringLiteral("Watching: Everything I watch"), &decisionMatchesTrackingEverything});
        out.append({QStringLiteral("business"), QStringLiteral("Business tools"),
                    [](const QStringList& t) { return decisionMatchesBusinessTools(t, ds::businessVendorSlugs()); }});
        out.append({QStringLiteral("subject"), QStringLiteral("A person or topic"), &decisionMatchesPersonOrTopic});
        out.append({QStringLiteral("everywhere"), QStringLiteral("Everywhere"), &decisionMatchesEverywhere});
        return out;
    }();
    return options;
}

DecisionsPageController::DecisionsPageController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_list(new PagedListModel(this))
    , m_rows(new DecisionRowsModel(this))
{
    m_list->setPageSize(kPageSize);
    m_list->setLoadMoreThreshold(0.85);
    m_list->setWhatFailed(QStringLiteral("your decisions"));
    m_list->setTypedFetch<Decision>([this](PaginationParams params) -> QCoro::Task<PaginatedResponse<Decision>> {
        const std::optional<QString> status = m_statusFilter; // read before the first suspension
        // The client first: it throws once the root has gone, before the clock is asked for.
        DecisionRepository repository{m_services.http(), m_services->clock()};
        // The repository and the task both live in the coroutine's frame, so they last until the
        // awaited request has finished.
        auto task = repository.getDecisions(params, status);
        co_return co_await std::move(task);
    });
    connect(m_list, &PagedListModel::itemsChanged, this, &DecisionsPageController::onItemsChanged);
    // A new status empties the list at once: the rows follow.
    connect(m_list, &PagedListModel::countChanged, this, [this] {
        // The row test keeps an already empty page from running the whole update again.
        if (m_list->count() == 0 && m_rows->rowCount() > 0) onItemsChanged();
    });
    // A fetch is refused while the list is loading, so the end of a load has to try again. This is
    // what carries the search for matches from one page to the next.
    for (auto signal : {&PagedListModel::stateChanged, &PagedListModel::loadingMoreChanged}) {
        connect(m_list, signal, this, [this] {
            fetchMoreWhileHidden();
            Q_EMIT viewChanged();
        });
    }
    m_saves = std::make_unique<DecisionSaveSequencer>(
        [&http = services.http(), clock = &services.clock()](QString ruleId, DecisionEdit edit) -> QCoro::Task<std::optional<Decision>> {
            DecisionRepository repository(http, *clock);
            auto task = repository.updateDecisionActions(std::move(edit.actions), std::move(ruleId));
            co_return co_await std::move(task);
        },
        [this](const QString& ruleId, const DecisionSaveSequencer::Outcome& outcome) {
            onSaved(ruleId, outcome.reply, outcome.confirmed.actions);
        });
    ContextualListView<Decision>::Options options;
    options.config = {QStringLiteral("decisions.list"), QStringLiteral("decisions.list"), QStringLiteral("Decisions"),
                      QStringLiteral("decisions"), QStringLiteral("No decisions yet.")};
    options.itemToJson = &DecisionsPageController::snapshotItem;
    options.summaryBuilder = [](const QList<Decision>& rules) { return std::optional<QString>(snapshotSummary(rules)); };
    m_snapshot = std::make_unique<ContextualListView<Decision>>(std::move(options), &services.activeScreen(), services.frames());
}

// Defined here because the header only forward-declares ContextualListView, and unique_ptr needs
// the complete type to delete it.
DecisionsPageController::~DecisionsPageController() = default;

void DecisionsPageController::toast(const QString& title, const QString& message, ToastVariant variant) const
{
    if (m_services) m_services->toasts().show(title, message, variant);
}

void DecisionsPageController::start()
{
    // Further calls do nothing. The snapshot is started before the list, so it is already running
    // when the first rules arrive.
    if (m_started) return;
    m_started = true;
    if (m_snapshot) m_snapshot->start();
    m_list->start();
}

QList<Decision> DecisionsPageController::loaded() const
{
    QList<Decision> out;
    out.reserve(m_list->items().size());
    for (const QVariant& item : m_list->items()) out.append(item.value<Decision>());
    return out;
}

void DecisionsPageController::onItemsChanged()
{
    const QList<Decision> rules = loaded();
    QSet<QString> ids;
    for (const Decision& d : rules) ids.insert(d.id);
    // Drops the overrides of rules that have left the list, which means all of them once a status
    // change empties it. Overrides of rules still loaded stay and are laid over the incoming rules
    // by setRules. The loop has no step of its own because erase already returns the next
    // iterator.
    for (auto it = m_actionOverrides.begin(); it != m_actionOverrides.end();) {
        it = ids.contains(it.key()) ? std::next(it) : m_actionOverrides.erase(it);
    }
    m_rows->setRules(rules, m_actionOverrides);
    // The snapshot gets all loaded rules, including those that the search or the scope hides.
    if (m_snapshot) m_snapshot->setItems(rules);
    // Has to follow setRules, since the filter runs over the rows just set.
    refilter();
}

bool DecisionsPageController::filtering() const
{
    return !m_searchText.trimmed().isEmpty() || m_scopeFilter.has_value();
}

// The returned test holds copies of the search text and the predicate, so it can outlive the
// arguments. For example, " Refund " becomes "refund" and finds the condition "Ask before a
// refund".
std::function<bool(const Decision&)> DecisionsPageController::filterFor(const QString& searchText, const std::optional<QString>& scopeKey)
{
    const QString search = searchText.trimmed().toLower();
    std::function<bool(const QStringList&)> scope;
    if (scopeKey) {
        for (const ScopeOption& option : scopeFilters()) {
            if (option.key == *scopeKey) {
                scope = option.matches;
                break;
            }
        }
    }
    return [search, scope](const Decision& rule) {
        if (!search.isEmpty() && !rule.condition.contains(search, Qt::CaseInsensitive)) return false;
        return !scope || scope(rule.boundTo);
    };
}

void DecisionsPageController::refilter()
{
    // The number of rows that pass must be stored before the next call, which compares it with
    // kEnoughShown. viewState later reads the same number to detect that nothing matches.
    m_shown = m_rows->applyFilter(filterFor(m_searchText, m_scopeFilter));
    fetchMoreWhileHidden();
    Q_EMIT viewChanged();
}

// With 25 rules loaded and 3 showing, 3 is below 10 and the next page is requested; its arrival
// leads back here through the list's signals. The chain ends when 10 show, the pages run out or
// the list leaves the loaded state. The loadingMore test prevents a second request while one is
// running.
void DecisionsPageController::fetchMoreWhileHidden()
{
    // Rules on later pages may match what the filters hide here: fetch on until enough show.
    if (filtering() && m_shown < kEnoughShown && m_list->state() == PagedListModel::State::loaded && !m_list->noMorePages()
        && !m_list->loadingMore() && m_list->count() > 0) {
        m_list->loadNextPage();
    }
}

// The order of the tests decides: an error comes before an empty list, and an empty list before
// loading.
DecisionsPageController::ViewState DecisionsPageController::viewState() const
{
    if (m_list->showsError()) return ViewState::Error;
    if (m_list->showsEmpty()) return m_statusFilter ? ViewState::EmptyFiltered : ViewState::EmptyNoRules;
    // Loading applies only while there are no rows, so a reload with rows still present keeps
    // showing them.
    if (m_list->state() != PagedListModel::State::loaded && m_rows->rowCount() == 0) return ViewState::Loading;
    // Waits for the last page, since a later one may still hold a match. Until then the state
    // stays List, even with no row showing.
    if (filtering() && m_rows->rowCount() > 0 && m_shown == 0 && m_list->noMorePages()) return ViewState::NoMatch;
    return ViewState::List;
}

// A set filter keeps the controls visible even without rows, so the user can still undo the filter
// that emptied the page.
bool DecisionsPageController::controlsVisible() const
{
    return m_rows->rowCount() > 0 || m_statusFilter || m_scopeFilter || !m_searchText.trimmed().isEmpty();
}

QString DecisionsPageController::noMatchText() const
{
    // With both a search and a scope set, the message speaks of the search.
    return m_searchText.trimmed().isEmpty() ? QStringLiteral("No rules apply here.") : QStringLiteral("Nothing matches your search.");
}

QString DecisionsPageController::statusLabel() const
{
    for (const StatusOption& o : kStatusOptions) {
        // No filter reads as "" and so matches the first entry, "All". A status outside the table
        // gets the same label from the fallback below.
        if (m_statusFilter.value_or(QString()) == QLatin1String(o.value)) return QString::fromLatin1(o.label);
    }
    return QStringLiteral("All");
}

QString DecisionsPageController::scopeLabel() const
{
    for (const ScopeOption& o : scopeFilters()) {
        // The empty key is skipped, because "All places" is already the fallback. A key that no
        // option has, which a route could supply, ends there too.
        if (!o.key.isEmpty() && m_scopeFilter == o.key) return o.label;
    }
    return QStringLiteral("All places");
}

QString DecisionsPageController::listKey() const
{
    // Search and scope are left out: only the status makes the server return a different list.
    return QStringLiteral("status=") + m_statusFilter.value_or(QStringLiteral("all"));
}

QVariantList DecisionsPageController::statusOptions() const
{
    QVariantList out;
    for (const StatusOption& o : kStatusOptions) {
        const QString value = QString::fromLatin1(o.value);
        out.append(QVariantMap{{QStringLiteral("value"), value},
                               {QStringLiteral("label"), QString::fromLatin1(o.label)},
                               {QStringLiteral("selected"), value == statusFilter()}});
    }
    return out;
}

QVariantList DecisionsPageController::scopeOptions() const
{
    QVariantList out;
    const QString label = scopeLabel();
    for (const ScopeOption& o : scopeFilters()) {
        // Selection goes by label instead of key, so an unknown scope key still marks "All places"
        // as selected. This relies on no two options sharing a label.
        out.append(QVariantMap{{QStringLiteral("value"), o.key}, {QStringLiteral("label"), o.label}, {QStringLiteral("selected"), o.label == label}});
    }
    return out;
}

bool DecisionsPageController::canEdit() const
{
    return m_services && PermissionUtils::hasPermission(m_services->teamContext(), QStringLiteral("mandates_management"));
}

void DecisionsPageController::setStatusFilter(const QString& status)
{
    const std::optional<QString> wanted = nonEmpty(status);
    if (wanted == m_statusFilter) return;
    // Must be set before startOver, because the fetch reads the status as it begins.
    m_statusFilter = wanted;
    Q_EMIT filtersChanged();
    m_list->startOver();
    Q_EMIT viewChanged();
}

void DecisionsPageController::setScopeFilter(const QString& key)
{
    const std::optional<QString> wanted = nonEmpty(key);
    if (wanted == m_scopeFilter) return;
    m_scopeFilter = wanted;
    Q_EMIT filtersChanged();
    // No restart is needed, as the loaded rules are only tested again, though this may request
    // further pages.
    refilter();
}

void DecisionsPageController::setSearchText(const QString& text)
{
    if (text == m_searchText) return;
    m_searchText = text;
    Q_EMIT filtersChanged();
    refilter();
}

void DecisionsPageController::clearFilters()
{
    const bool statusChanged = m_statusFilter.has_value();
    m_statusFilter.reset();
    m_scopeFilter.reset();
    m_searchText.clear();
    // Sent after all three filters are reset, so listeners never see a half-cleared set.
    Q_EMIT filtersChanged();
    // Search and scope never narrowed what the server sent, so only a removed status calls for a
    // reload.
    if (statusChanged) m_list->startOver();
    refilter();
}

void DecisionsPageController::addRule()
{
    if (!canEdit() || !m_services) return;
    m_services->composerSession().focus(QStringLiteral("I'd like to add a rule: "));
}

QString DecisionsPageController::decisionRoute(const QString& ruleId) { return QStringLiteral("/decisions/") + pathSegment(ruleId); }

void DecisionsPageController::removeAction(const QString& ruleId, int index)
{
    const DecisionRowsModel::Row* row = m_rows->row(ruleId);
    // Ignores a rule that is no longer in the rows and an index outside its responses, either of
    // which can happen if the list changed while the user was confirming.
    if (!row || index < 0 || index >= row->responses.size()) return;
    QList<DecisionAction> remaining;
    for (qsizetype i = 0; i < row->responses.size(); ++i) {
        if (i == index) continue;
        DecisionAction a = row->responses.at(i);
        // Renumbers without gaps: removing index 1 from orders 0, 1, 2 leaves the first at 0 and
        // moves the last from 2 to 1.
        a.sortOrder = static_cast<int>(remaining.size());
        remaining.append(a);
    }
    // Copied before the rows are changed, because row points into the model. The sequencer
    // receives it as the state to fall back on.
    const Decision confirmed = row->rule;
    // Stored as well as shown, so a list update that arrives during the save doesn't bring the
    // removed response back.
    m_actionOverrides.insert(ruleId, remaining);
    m_rows->setResponses(ruleId, remaining);
    m_saves->want(ruleId, DecisionEdit::ofActions(remaining), confirmed);
}

void DecisionsPageController::onSaved(const QString& ruleId, const std::optional<Decision>& reply, const QList<DecisionAction>& confirmed)
{
    // Without a reply the save failed, and the confirmed responses put the removed one back on the
    // row.
    const QList<DecisionAction> shown = reply ? reply->actions : confirmed;
    // The rule may have left the list during the request; then there is no row to update and no
    // override to keep. After a success the override stays, since the list's own item is not
    // updated here.
    if (m_rows->row(ruleId)) {
        m_actionOverrides.insert(ruleId, shown);
        m_rows->setResponses(ruleId, shown);
    }
    if (reply) toast(QStringLiteral("Response removed"), {}, ToastVariant::success);
    else toast(QStringLiteral("Couldn't remove"), QStringLiteral("Please try again."), ToastVariant::error);
}

QString DecisionsPageController::snapshotSummary(const QList<Decision>& rules)
{
    int counts[4] = {0, 0, 0, 0};
    // The status value is used as an index, so the enum's values must stay within 0 to 3 and the
    // names below must keep its order.
    for (const Decision& d : rules) ++counts[static_cast<int>(d.status.value())];
    // The active count is written even when it is zero, so an empty list gives "0 active"; the
    // other statuses appear only when they occur.
    QString out = QString::number(counts[DecisionStatus::ACTIVE]) + QStringLiteral(" active");
    static const char* names[] = {"active", "paused", "completed", "archived"};
    for (int s = DecisionStatus::PAUSED; s <= DecisionStatus::ARCHIVED; ++s) {
        if (counts[s] > 0) out += QStringLiteral(", ") + QString::number(counts[s]) + QLatin1Char(' ') + QLatin1String(names[s]);
    }
    return out;
}

// Responses are not part of the item, so removing one leaves the snapshot's content unchanged.
Json DecisionsPageController::snapshotItem(const Decision& rule)
{
    Json tokens = Json::array();
    for (const QString& t : rule.boundTo) tokens.push_back(json::toStd(t));
    return Json{{"id", json::toStd(rule.id)},
                {"condition", json::toStd(rule.condition)},
                {"status", json::toStd(rule.status.wire())},
                {"boundTo", std::move(tokens)}};
}
