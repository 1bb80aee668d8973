/*
 * Keeps the conversation list current and holds its search, source filter, paging and selection.
 * Every first-page load passes through loadConversations(), whether a tick, a resume, a navigation
 * or a user action asks for it; unforced loads are dropped while the last one is too recent. Work
 * runs in detached coroutines, which check after each wait that the object still lives and is not
 * disposed. Generation counters let a newer load or tick chain retire an older one.
 */
#include "features/shell/app_sidebar_state.h"

#include "utils/async.h"
#include "utils/clock.h"
#include "utils/frame_scheduler.h"
#include "utils/path_segment.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcSidebar, "morvane.sidebar")

AppSidebarState::AppSidebarState(std::shared_ptr<ConversationListSource> source, Clock& clock, FrameSchedulerSource frames,
                                 QObject* parent)
    : QObject(parent),
      m_clock(clock),
      m_source(std::move(source)),
      m_model(clock),
      // So long ago that the first load is never held back by the minimum age.
      m_lastLoad(QDate(2000, 1, 1).startOfDay())
{
    m_frames = std::move(frames);
}

AppSidebarState::~AppSidebarState()
{
    // Disposal may come earlier by a direct call; the second call then returns at once.
    dispose();
}

const QList<SidebarSourceFilter>& AppSidebarState::sourceTable()
{
    // Both the rows of the filter menu and the check in toggleSourceFilter() use this table, so a
    // source missing here cannot be selected.
    static const QList<SidebarSourceFilter> table{
        {ConversationSource::USER_INITIATED, QStringLiteral("assets/icons/personal.svg"), QStringLiteral("Started by you")},
        {ConversationSource::NEW_NEWS, QStringLiteral("assets/icons/newspaper.svg"), QStringLiteral("News Updates")},
        {ConversationSource::NEW_TWEET, QStringLiteral("assets/icons/x.svg"), QStringLiteral("Twitter")},
        {ConversationSource::NEW_FACEBOOK_POST, QStringLiteral("assets/icons/facebook.svg"), QStringLiteral("Facebook")},
        {ConversationSource::NEW_YOUTUBE_VIDEO, QStringLiteral("assets/icons/youtube.svg"), QStringLiteral("YouTube")},
        {ConversationSource::NEW_INSTAGRAM_POST, QStringLiteral("assets/icons/instagram.svg"), QStringLiteral("Instagram")},
        {ConversationSource::NEW_REDDIT_POST, QStringLiteral("assets/icons/reddit.svg"), QStringLiteral("Reddit")},
        {ConversationSource::NEW_EVENT, QStringLiteral("assets/icons/calendar.svg"), QStringLiteral("Events")},
    };
    return table;
}

QStringList AppSidebarState::selectedSources() const
{
    QStringList names;
    // The names come in the order the sources were picked, not in table order.
    for (ConversationSource s : m_selected) names.append(ConversationSourceExtension::toJson(s));
    return names;
}

QVariantList AppSidebarState::sourceFilterRows() const
{
    QVariantList rows;
    for (const SidebarSourceFilter& f : sourceTable()) {
        rows.append(QVariantMap{{QStringLiteral("source"), ConversationSourceExtension::toJson(f.source)},
                                {QStringLiteral("icon"), f.icon},
                                {QStringLiteral("label"), f.label},
                                {QStringLiteral("selected"), m_selected.contains(f.source)}});
    }
    return rows;
}

std::optional<QString> AppSidebarState::sourceArgument() const
{
    // No selection gives no argument at all, not an empty string. With two sources picked, the
    // result is their two wire names with a comma between them.
    if (m_selected.isEmpty()) return std::nullopt;
    return selectedSources().join(QLatin1Char(','));
}

std::optional<QString> AppSidebarState::searchArgument() const
{
    if (m_appliedSearch.isEmpty()) return std::nullopt;
    return m_appliedSearch;
}

void AppSidebarState::start()
{
    // The resume gap needs a starting time before the first lifecycle report arrives.
    m_lastLifecycle = m_clock.now();
    reload(false);
    // A new number retires a chain from an earlier start: that chain wakes once more, sees a
    // different generation and ends.
    const quint64 generation = ++m_tickGeneration;
    detach(tickChain(generation), QStringLiteral("[AppSidebar] refresh tick"));
}

void AppSidebarState::dispose()
{
    if (m_disposed) return;
    m_disposed = true;
    // Advancing both counters makes waiting ticks and first-page loads outdated, in addition to
    // the disposed flag.
    ++m_tickGeneration;
    ++m_loadGeneration;
}

QCoro::Task<void> AppSidebarState::tickChain(quint64 generation)
{
    QPointer<AppSidebarState> self(this);
    for (;;) {
        co_await m_clock.delay(std::chrono::milliseconds(tickMs), self.data());
        // The pointer must be tested first, since m_disposed and m_tickGeneration are members of
        // an object that may have been destroyed during the delay.
        if (!self || m_disposed || generation != m_tickGeneration) co_return;
        // The age labels are refreshed on every tick, even when no load follows.
        m_model.refreshAges();
        // Until a first application state is reported, the application counts as being in front.
        const bool inFront = !m_appState || *m_appState == Qt::ApplicationActive;
        if (inFront && m_lastLoad.msecsTo(m_clock.now()) >= minimumAgeMs) reload(false);
    }
}

void AppSidebarState::reload(bool force)
{
    detach(loadConversations(force), QStringLiteral("[AppSidebar] load"));
}

QCoro::Task<void> AppSidebarState::loadConversations(bool force)
{
    if (m_disposed) co_return;
    const QDateTime now = m_clock.now();
    // This check comes before the generation advances. Otherwise a call that is held back would
    // outdate a running load, and nothing would clear its loading state.
    if (!force && m_lastLoad.msecsTo(now) < minimumAgeMs) co_return;
    // The time is noted before the request, so a failed load also holds back unforced ones, and
    // two close together do not both go out.
    m_lastLoad = now;
    const quint64 generation = ++m_loadGeneration;
    QPointer<AppSidebarState> self(this);
    // The coroutine's own share keeps the source alive if this object is destroyed during the
    // request.
    std::shared_ptr<ConversationListSource> source = m_source;
    try {
        // Arguments as named locals: temporaries in a coroutine call's argument list are not
        // safe with the compiler in use.
        const std::optional<QString> sources = sourceArgument();
        const std::optional<QString> search = searchArgument();
        PaginatedResponse<Conversation> page = co_await source->getConversations(PaginationParams{1, pageSize}, sources, search);
        // Only the newest load may write. If load 4 is waiting when a search starts load 5, the
        // answer to 4 is dropped and m_loading stays set until 5 is done.
        if (!self || m_disposed || generation != m_loadGeneration) co_return;
        m_model.replace(std::move(page.items));
        m_page = 1;
        m_hasMore = page.pagination.hasNext;
        m_loading = false;
        Q_EMIT changed();
    } catch (...) {
        qCDebug(lcSidebar).noquote() << QStringLiteral("[AppSidebar] Failed to load conversations: ")
                + describeException(std::current_exception());
        // After a failure the rows already shown stay; just the loading state ends.
        if (!self || m_disposed || generation != m_loadGeneration) co_return;
        m_loading = false;
        Q_EMIT changed();
    }
}

void AppSidebarState::loadMore()
{
    detach(loadMoreConversations(), QStringLiteral("[AppSidebar] load more"));
}

QCoro::Task<void> AppSidebarState::loadMoreConversations()
{
    // One further page is fetched at a time, so quick scrolling cannot append the same page twice.
    if (m_disposed || !m_hasMore || m_loadingMore) co_return;
    m_loadingMore = true;
    Q_EMIT changed();
    // The generation is read, not advanced: fetching a later page must not cancel a reload.
    const quint64 generation = m_loadGeneration;
    QPointer<AppSidebarState> self(this);
    std::shared_ptr<ConversationListSource> source = m_source;
    try {
        const std::optional<QString> sources = sourceArgument();
        const std::optional<QString> search = searchArgument();
        const PaginationParams next{m_page + 1, pageSize};
        PaginatedResponse<Conversation> page = co_await source->getConversations(next, sources, search);
        if (!self || m_disposed) co_return;
        // Cleared even when the page is then discarded, or no further page could be fetched.
        m_loadingMore = false;
        // A reload started meanwhile: its first page stands, this later page of the old list does not.
        if (generation == m_loadGeneration) {
            m_model.append(page.items);
            m_hasMore = page.pagination.hasNext;
            // The page number moves on only after success. With page 1 shown, a failed request for
            // page 2 leaves it at 1, and the next scroll asks for page 2 again.
            ++m_page;
        }
        Q_EMIT changed();
    } catch (...) {
        qCDebug(lcSidebar).noquote() << QStringLiteral("[AppSidebar] Failed to load more conversations: ")
                + describeException(std::current_exception());
        if (!self || m_disposed) co_return;
        m_loadingMore = false;
        Q_EMIT changed();
    }
}

void AppSidebarState::onScroll(double offset, double maxExtent)
{
    // A list without any scroll range asks for nothing here.
    if (!m_hasMore || m_loadingMore || maxExtent <= 0) return;
    // With an extent of 1000, the next page is asked for from offset 800 on.
    if (offset >= 0.8 * maxExtent) loadMore();
}

void AppSidebarState::manualRefresh()
{
    if (m_refreshing) return;
    detach(runManualRefresh(), QStringLiteral("[AppSidebar] refresh"));
}

QCoro::Task<void> AppSidebarState::runManualRefresh()
{
    m_refreshing = true;
    Q_EMIT changed();
    QPointer<AppSidebarState> self(this);
    // A failed load is caught inside loadConversations(), so the refreshing flag is cleared after
    // a failure too.
    co_await loadConversations(true);
    if (!self || m_disposed) co_return;
    m_refreshing = false;
    Q_EMIT changed();
}

void AppSidebarState::toggleSearch()
{
    // Hiding the field this way keeps the applied search; clearSearch() is what removes it.
    m_searchVisible = !m_searchVisible;
    Q_EMIT changed();
}

void AppSidebarState::submitSearch(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Submitting " foo " while "foo" is applied starts no load.
    if (trimmed == m_appliedSearch) return;
    m_appliedSearch = trimmed;
    m_loading = true;
    Q_EMIT changed();
    // Forced, because the minimum age would otherwise leave the results of the old search in
    // place.
    reload(true);
}

void AppSidebarState::clearSearch()
{
    m_searchVisible = false;
    // Without an applied search the list is already unfiltered, so closing the field needs no
    // load.
    if (m_appliedSearch.isEmpty()) {
        Q_EMIT changed();
        return;
    }
    m_appliedSearch.clear();
    m_loading = true;
    Q_EMIT changed();
    reload(true);
}

void AppSidebarState::toggleSourceFilter(const QString& wireName)
{
    const std::optional<ConversationSource> source = ConversationSourceExtension::fromJson(wireName);
    // A name that matches no known source is ignored.
    if (!source) return;
    const bool offered = std::any_of(sourceTable().cbegin(), sourceTable().cend(),
                                     [&](const SidebarSourceFilter& f) { return f.source == *source; });
    if (!offered) return;
    // removeOne() returns false when the source was not selected, and then it is added; one call
    // thus covers both directions.
    if (!m_selected.removeOne(*source)) m_selected.append(*source);
    m_loading = true;
    Q_EMIT changed();
    reload(true);
}

void AppSidebarState::clearFilters()
{
    m_selected.clear();
    m_loading = true;
    Q_EMIT changed();
    reload(true);
}

bool AppSidebarState::isSourceSelected(const QString& wireName) const
{
    const std::optional<ConversationSource> source = ConversationSourceExtension::fromJson(wireName);
    return source && m_selected.contains(*source);
}

void AppSidebarState::handleApplicationState(int state)
{
    const auto appState = static_cast<Qt::ApplicationState>(state);
    m_appState = appState;
    const QDateTime now = m_clock.now();
    if (appState == Qt::ApplicationActive) {
        // The gap runs from the last active, hidden or suspended report. An inactive state does
        // not move that time, though it does stop the tick's reloads. The reload is unforced, so
        // the minimum age still applies after a long absence.
        if (m_lastLifecycle.secsTo(now) > resumeGapSeconds) reload(false);
        m_lastLifecycle = now;
    } else if (appState == Qt::ApplicationHidden || appState == Qt::ApplicationSuspended) {
        m_lastLifecycle = now;
    }
}

void AppSidebarState::setLocation(const QString& location)
{
    // The highlighted row changes at once; the reload waits until after the frame.
    m_model.setSelectedId(conversationIdOf(location));
    Q_EMIT changed();
    QPointer<AppSidebarState> self(this);
    const std::shared_ptr<FrameScheduler> frames = m_frames ? m_frames() : nullptr;
    if (!frames) return; // its root is gone
    frames->addPostFrameCallback([self, location] {
        if (!self || self->m_disposed || location.isEmpty()) return;
        // The first location is just remembered, since start() already loads the list. Later ones
        // reload only when they differ from the one before.
        if (self->m_lastLocation && *self->m_lastLocation != location) self->reload(false);
        self->m_lastLocation = location;
    });
}

void AppSidebarState::onNewConversation()
{
    // Forced, since a new conversation can appear right after a load.
    if (!m_disposed) reload(true);
}

void AppSidebarState::openConversation(const QString& id)
{
    if (m_hooks.navigate) m_hooks.navigate(QStringLiteral("/conversation/") + pathSegment(id));
}

void AppSidebarState::startNewChat()
{
    if (m_hooks.navigate) m_hooks.navigate(QStringLiteral("/unified-home"));
}

QString AppSidebarState::deleteQuestion(const QString& title)
{
    return QStringLiteral("Delete \"%1\"? This cannot be undone.").arg(title);
}

void AppSidebarState::confirmDelete(const QString& id)
{
    // Whether the conversation is open is decided before the request, as the user may move
    // elsewhere while it runs.
    detach(deleteConversation(id, id == currentConversationId()), QStringLiteral("[AppSidebar] delete"));
}

// The id is taken by value because the coroutine outlives the caller's reference.
QCoro::Task<void> AppSidebarState::deleteConversation(QString id, bool wasSelected)
{
    QPointer<AppSidebarState> self(this);
    std::shared_ptr<ConversationListSource> source = m_source;
    const bool deleted = co_await source->deleteConversation(id);
    if (!self || m_disposed) co_return;
    if (!deleted) {
        // The list is not touched before the answer, so after a refusal there is no row to put
        // back.
        if (m_hooks.showError) m_hooks.showError(QStringLiteral("Failed to delete conversation"));
        co_return;
    }
    reload(true);
    if (wasSelected && m_hooks.navigate) m_hooks.navigate(QStringLiteral("/dashboard"));
}

QPointF AppSidebarState::filterPopupPosition(double buttonRight, double buttonBottom, double windowHeight)
{
    // The left edge is 240 left of the button's right side, but at least 8: a right side of 300
    // gives 60, and 200 gives 8. The top is 4 below the button unless that passes the window
    // height less 400: a bottom of 500 in a window of 800 gives 400.
    return {std::max(8.0, buttonRight - 240.0), std::min(buttonBottom + 4.0, windowHeight - 400.0)};
}

QString AppSidebarState::conversationIdOf(const QString& location)
{
    if (location.isEmpty()) return {};
    const QUrl url(location);
    // The query parameter wins over the path, so "/dashboard?conversationId=42" gives 42.
    const QString fromQuery = QUrlQuery(url).queryItemValue(QStringLiteral("conversationId"), QUrl::FullyDecoded);
    if (!fromQuery.isEmpty()) return fromQuery;
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Exactly two segments are needed: "/conversation/42" gives 42, while "/conversation" and
    // "/conversation/42/x" give an empty id and so no selected row.
    if (segments.size() == 2 && segments.first() == QLatin1String("conversation")) {
        return QUrl::fromPercentEncoding(segments.at(1).toUtf8());
    }
    return {};
}
