/*
 * Drives a paged list of updates: the filter choices, the first load, the further pages on scroll
 * and the texts of the empty state. Each change of filter goes through loadInitial, which raises
 * m_generation, empties the rows and awaits load; scrolling goes through loadMore, which keeps the
 * generation and raises m_page. load alone asks the content service, and it touches the rows only
 * if its generation is still current after the wait. The snapshot is filled from the same rows, so
 * publishSnapshotItems has to follow each change to them. m_selected holds positions in the tab
 * table, and 0 is never stored there.
 */
#include "features/watch_feed/feed/updates_page_controller.h"

#include "utils/async.h"
#include "utils/clock.h"
#include "utils/path_segment.h"
#include "utils/provider_icons.h"

#include <QTimeZone>

namespace updates_page_detail {

// The argument is only the file's stem: "x" gives "assets/icons/x.svg".
QString tabIcon(const QString& key) { return QStringLiteral("assets/icons/") + key + QStringLiteral(".svg"); }

} // namespace updates_page_detail

using namespace updates_page_detail;

const QList<PlatformTab>& UpdatesPageController::tabs()
{
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid.
    static const QList<PlatformTab> table = [] {
        QList<PlatformTab> t;
        auto add = [&t](const char* label, const char* word, const char* icon, const char* glyph) {
            PlatformTab tab;
            // The size before the append is the tab's own position, so tabs().at(tab.index) is the
            // tab itself. "All" has to be added first to get 0, which chooseTab and platformItems
            // treat as no filter.
            tab.index = static_cast<int>(t.size());
            tab.label = QString::fromUtf8(label);
            tab.typeWord = QString::fromUtf8(word);
            tab.iconPath = tabIcon(QString::fromUtf8(icon));
            tab.glyph = QString::fromUtf8(glyph);
            t.append(tab);
        };
        // The second word is the one sent in the query and can differ from the label: the Twitter
        // tab sends "tweet" and the Facebook tab "post".
        add("All", "all", "updates", "list");
        add("News", "news", "newspaper", "newspaper");
        add("Twitter", "tweet", "x", "twitter");
        add("YouTube", "youtube", "youtube", "youtube");
        add("Instagram", "instagram", "instagram", "instagram");
        add("Reddit", "reddit", "reddit", "messageCircle");
        add("Facebook", "post", "facebook", "facebook");
        return t;
    }();
    return table;
}

UpdatesPageController::UpdatesPageController(ContentService& content, const Clock& clock, Push push,
                                             QPointer<ActiveScreenContext> context, std::shared_ptr<FrameScheduler> frames,
                                             QObject* parent)
    : QObject(parent)
    , m_content(content)
    , m_clock(clock)
    , m_push(std::move(push))
{
    ContextualListView<SocialUpdate>::Options options;
    options.config = {QStringLiteral("updates.list"), QStringLiteral("updates.list"), QStringLiteral("Latest updates"),
                      QStringLiteral("updates"), QStringLiteral("No updates in this window.")};
    options.itemToJson = &UpdatesPageController::snapshotItem;
    // The label is read when the summary is built, so it follows the selection of that moment.
    // With Reddit alone chosen and three items the result is "3 Reddit updates".
    options.summaryBuilder = [this](const QList<SocialUpdate>& items) -> std::optional<QString> {
        const QString label = snapshotLabel();
        if (items.size() == 1) return QStringLiteral("1 ") + label + QStringLiteral(" update");
        return QString::number(items.size()) + QLatin1Char(' ') + label + QStringLiteral(" updates");
    };
    m_snapshot = std::make_unique<ContextualListView<SocialUpdate>>(std::move(options), std::move(context), std::move(frames));
}

UpdatesPageController::~UpdatesPageController() = default;

Json UpdatesPageController::snapshotItem(const SocialUpdate& update)
{
    Json item = Json::object();
    item["id"] = json::toStd(update.id);
    item["title"] = json::toStd(update.displayTitle());
    // The platform key is set on each item, with or without a value, while source and relevance
    // are left out when there is nothing to tell.
    item["platform"] = json::textOrNull(update.platform());
    if (const std::optional<QString> source = update.sourceLabel(); source && !source->isEmpty()) item["source"] = json::toStd(*source);
    item["date"] = json::toStd(update.formattedDate());
    if (update.relevanceScore) item["relevance"] = *update.relevanceScore;
    return item;
}

QString UpdatesPageController::snapshotLabel() const
{
    if (m_selected.isEmpty()) return QStringLiteral("All");
    if (m_selected.size() == 1) return tabs().at(m_selected.first()).label;
    return QString::number(m_selected.size()) + QStringLiteral(" platform");
}

QString UpdatesPageController::selectionLabel() const
{
    if (m_selected.isEmpty()) return QStringLiteral("All");
    if (m_selected.size() == 1) return tabs().at(m_selected.first()).label;
    return QStringLiteral("Selected");
}

// The order of the checks is the priority: rows win over a running load. loadInitial empties the
// rows and sets m_loading before it emits changed, so a refresh reads as Loading, while fetching a
// further page leaves the state at Ready.
PageView::State UpdatesPageController::view() const
{
    if (!m_error.isEmpty()) return PageView::State::Error;
    if (m_rows.count() > 0) return PageView::State::Ready;
    if (m_loading) return PageView::State::Loading;
    return PageView::State::Empty;
}

QVariantList UpdatesPageController::platformItems() const
{
    // The kit's popup rows.
    QVariantList out;
    for (const PlatformTab& tab : tabs()) {
        // "All" has no entry in m_selected, so it counts as selected exactly when nothing else is.
        const bool selected = tab.index == 0 ? m_selected.isEmpty() : m_selected.contains(tab.index);
        out.append(QVariantMap{{QStringLiteral("value"), tab.index},
                               {QStringLiteral("label"), tab.label},
                               {QStringLiteral("icon"), tab.glyph},
                               {QStringLiteral("enabled"), true},
                               {QStringLiteral("selected"), selected}});
    }
    return out;
}

QVariantList UpdatesPageController::activeChips() const
{
    QVariantList out;
    // Platform chips come in the order the tabs were chosen, not in table order; the day's chip is
    // last.
    for (int index : m_selected) {
        const PlatformTab& tab = tabs().at(index);
        ActiveFilterChip chip;
        chip.tab = index;
        chip.label = tab.label;
        chip.iconPath = tab.iconPath;
        chip.glyph = tab.glyph;
        chip.tooltip = QStringLiteral("Clear %1 filter").arg(tab.label);
        out.append(QVariant::fromValue(chip));
    }
    if (hasDay()) {
        // tab keeps its default of -1 here, and removeChip relies on that to tell the day from a
        // platform.
        ActiveFilterChip chip;
        chip.label = dateFilterText();
        chip.glyph = QStringLiteral("calendar");
        chip.tooltip = QStringLiteral("Clear %1 filter").arg(chip.label);
        out.append(QVariant::fromValue(chip));
    }
    return out;
}

QString UpdatesPageController::dateFilterText() const
{
    if (!hasDay()) return QStringLiteral("All Dates");
    return m_day.toString(QStringLiteral("dd/MM/yyyy"));
}

// The clock's time is made local before the date is taken, so around midnight the last day offered
// is the user's calendar day and not the UTC one.
QDate UpdatesPageController::pickerLastDay() const { return m_clock.now().toLocalTime().date(); }
QDate UpdatesPageController::pickerInitialDay() const { return hasDay() ? m_day : pickerLastDay(); }

QString UpdatesPageController::emptyTitle() const
{
    // A chosen day decides the text before the platforms do; emptyMessage keeps the same order, so
    // title and message speak of the same filter.
    if (hasDay()) return QStringLiteral("No updates for ") + dateFilterText();
    const QString label = selectionLabel();
    if (label == u"All") return QStringLiteral("No updates available");
    return QStringLiteral("No %1 updates available").arg(label);
}

QString UpdatesPageController::emptyMessage() const
{
    if (hasDay()) return QStringLiteral("Try selecting a different date or clear the date filter");
    const QString label = selectionLabel();
    if (label == u"All") return QStringLiteral("Your latest updates will appear here when available");
    return QStringLiteral("%1 updates will appear here when available").arg(label);
}

QString UpdatesPageController::emptyIconPath() const
{
    const QString fallback = QStringLiteral("assets/icons/updates.svg");
    const QString label = selectionLabel();
    if (label == u"All") return fallback;
    // The News label is looked up as "newspaper", the other labels as they stand. value_or covers
    // a lookup that yields no path.
    return providerIconAsset(label == u"News" ? QStringLiteral("newspaper") : label, fallback).value_or(fallback);
}

QString UpdatesPageController::emptyGlyph() const
{
    // No choice and several choices share the general glyph below; only a single platform shows
    // its own.
    if (m_selected.size() == 1) return tabs().at(m_selected.first()).glyph;
    return QStringLiteral("newspaper");
}

// The order of choice is kept, and it matters: load sends the first word as the content type. An
// empty list means no platform filter.
QStringList UpdatesPageController::selectedTypeWords() const
{
    QStringList words;
    for (int index : m_selected) words << tabs().at(index).typeWord;
    return words;
}

void UpdatesPageController::start()
{
    // A second call neither starts the snapshot again nor loads again; refresh is the call that
    // reloads.
    if (m_started) return;
    m_started = true;
    m_snapshot->start();
    detach(loadInitial(), QStringLiteral("updates initial load"));
}

// A load already running need not be waited for: loadInitial raises the generation, and the older
// load then drops its answer.
void UpdatesPageController::refresh() { detach(loadInitial(), QStringLiteral("updates refresh")); }

void UpdatesPageController::chooseTab(int index)
{
    // The indexes kept in m_selected go to tabs().at without a further check, so a value out of
    // range must be turned away here.
    if (index < 0 || index >= tabs().size()) return;
    if (index == 0) {
        m_selected.clear();
    } else if (m_selected.contains(index)) {
        m_selected.removeAll(index);
    } else {
        m_selected.append(index);
    }
    // The selection is changed before this point because load reads it when it builds the query.
    Q_EMIT filtersChanged();
    detach(loadInitial(), QStringLiteral("updates filter"));
}

void UpdatesPageController::chooseDay(const QDate& day)
{
    // An invalid date is how m_day says that no day is set, so it is refused as a choice; clearDay
    // is the way to reset it.
    if (!day.isValid()) return;
    m_day = day;
    Q_EMIT filtersChanged();
    detach(loadInitial(), QStringLiteral("updates day"));
}

void UpdatesPageController::clearDay()
{
    m_day = QDate();
    Q_EMIT filtersChanged();
    detach(loadInitial(), QStringLiteral("updates day cleared"));
}

void UpdatesPageController::removeChip(int tab)
{
    if (tab < 0) {
        clearDay();
    } else if (m_selected.contains(tab)) {
        // chooseTab toggles, so the contains check above is needed: without it, removing a chip
        // whose filter is already gone would switch that filter on.
        chooseTab(tab);
    }
}

void UpdatesPageController::onScroll(double offset, double maxExtent)
{
    // The next page is asked for within 900 of the end: with a maxExtent of 3000 that is from
    // offset 2100 on. A list with a maxExtent of 600 qualifies at offset 0, since 600 - 900 is
    // below zero. The flags keep a run of scroll events from starting several loads.
    if (offset < maxExtent - 900 || m_loadingMore || m_reachedEnd || m_loading) return;
    detach(loadMore(), QStringLiteral("updates next page"));
}

void UpdatesPageController::openRow(int row)
{
    const FeedRow* r = m_rows.row(row);
    if (!r || !m_push) return;
    // The id passes through pathSegment because it becomes one part of the location; the record
    // itself travels along as the extra value.
    m_push(QStringLiteral("/updates/") + pathSegment(r->update.id), QVariant::fromValue(r->update));
}

void UpdatesPageController::publishSnapshotItems() { m_snapshot->setItems(m_rows.updates()); }

QCoro::Task<void> UpdatesPageController::loadInitial()
{
    qCDebug(lcWatchFeed).noquote() << QStringLiteral("🔄 [UpdatesPage] _loadInitialUpdates: Starting initial load");
    // Raised before anything is reset, so that each load still waiting finds its number outdated
    // and leaves the new state alone.
    const quint64 generation = ++m_generation;
    m_loading = true;
    // An overtaken loadMore returns without clearing this flag, so it has to be cleared here or
    // paging would stay blocked.
    m_loadingMore = false;
    m_error.clear();
    m_rows.clear();
    m_page = 0;
    m_reachedEnd = false;
    publishSnapshotItems();
    Q_EMIT changed();
    // The controller can be destroyed while the coroutine waits. self is therefore tested first
    // after each wait, before m_generation or another member is read.
    QPointer<UpdatesPageController> self(this);
    co_await load(true, generation);
    // An overtaken load does not emit refreshed; the load that overtook it does so when it ends.
    if (!self || generation != m_generation) co_return;
    qCDebug(lcWatchFeed).noquote() << QStringLiteral("🏁 [UpdatesPage] _loadInitialUpdates: Completed, updates count: %1").arg(m_rows.count());
    Q_EMIT refreshed();
}

QCoro::Task<void> UpdatesPageController::loadMore()
{
    if (m_loadingMore || m_reachedEnd) co_return;
    // The generation is taken over and not raised: a further page belongs to the current list, and
    // a refresh during the wait makes it outdated.
    const quint64 generation = m_generation;
    m_loadingMore = true;
    // load copies m_page into its query, so the number must go up first. Page 0 is the one
    // loadInitial fetched, and the first call here asks for page 1.
    ++m_page;
    Q_EMIT changed();
    QPointer<UpdatesPageController> self(this);
    co_await load(false, generation);
    // Once overtaken, m_loadingMore describes the newer list and must not be changed from here.
    if (!self || generation != m_generation) co_return;
    m_loadingMore = false;
    Q_EMIT changed();
}

QCoro::Task<void> UpdatesPageController::load(bool initial, quint64 generation)
{
    const QStringList words = selectedTypeWords();
    ContentService::PageQuery query;
    // contentType carries only the first word, types all of them. With Reddit chosen before News,
    // contentType is "reddit" and types holds "reddit" and "news".
    query.contentType = words.isEmpty() ? QStringLiteral("all") : words.first();
    if (hasDay()) query.day = m_day.toString(Qt::ISODate);
    query.forceRefresh = initial;
    query.page = m_page;
    query.types = words;
    qCDebug(lcWatchFeed).noquote() << QStringLiteral("📡 [UpdatesPage] _loadUpdates: Fetching updates with contentType=%1, page=%2, isInitial=%3")
                                          .arg(query.contentType)
                                          .arg(query.page)
                                          .arg(initial ? QStringLiteral("true") : QStringLiteral("false"));
    QPointer<UpdatesPageController> self(this);
    const ClientReply<ContentPage> reply = co_await m_content.fetchContent(query);
    // The page went, or a newer load started: this answer changes nothing.
    if (!self || generation != m_generation) co_return;
    const int received = reply.ok() ? static_cast<int>(reply.value->updates.size()) : 0;
    qCDebug(lcWatchFeed).noquote() << QStringLiteral("📊 [UpdatesPage] _loadUpdates: API response received, newUpdates: %1").arg(received);
    if (received == 0) {
        qCDebug(lcWatchFeed).noquote() << QStringLiteral("⚠️ [UpdatesPage] _loadUpdates: Empty or null updates received from API");
        qCDebug(lcWatchFeed).noquote() << QStringLiteral("🏁 [UpdatesPage] _loadUpdates: Reached end of content (empty response)");
        m_reachedEnd = true;
    } else {
        const ContentPage& page = *reply.value;
        qCDebug(lcWatchFeed).noquote() << QStringLiteral("✅ [UpdatesPage] _loadUpdates: First update in response: id=%1, title=[TEXT_REDACTED]")
                                              .arg(page.updates.first().id);
        if (initial) m_rows.clear();
        m_rows.append(page.updates);
        if (initial) {
            qCDebug(lcWatchFeed).noquote() << QStringLiteral("🔄 [UpdatesPage] _loadUpdates: Replaced updates with %1 new items").arg(received);
        } else {
            qCDebug(lcWatchFeed).noquote()
                << QStringLiteral("➕ [UpdatesPage] _loadUpdates: Added %1 items, total now: %2").arg(received).arg(m_rows.count());
        }
        // The server's flag decides when it is sent; without it, a page shorter than pageSize is
        // taken as the last. received counts the updates before the model drops repeated ids, so a
        // full page of repeats does not end the paging.
        m_reachedEnd = page.hasNextPage ? !*page.hasNextPage : received < ContentService::pageSize;
    }
    m_loading = false;
    m_error.clear();
    publishSnapshotItems();
    qCDebug(lcWatchFeed).noquote() << QStringLiteral("💾 [UpdatesPage] _loadUpdates: State updated - isLoading=false, hasReachedEnd=%1, updates.length=%2")
                                          .arg(m_reachedEnd ? QStringLiteral("true") : QStringLiteral("false"))
                                          .arg(m_rows.count());
    // For a further page m_loadingMore is still true at this signal; loadMore clears it afterwards
    // and emits once more.
    Q_EMIT changed();
}
