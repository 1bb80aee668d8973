/*
 * Loads one scope of pending actions page by page and hands the records to a child review list,
 * which calls back to refresh, load more or drop a resolved item. start() and later scope changes
 * lead to refresh(), loadMore() asks for the next page, and both go through fetch(), the coroutine
 * that sends the request and stores its answer. A refresh raises m_generation, and fetch()
 * compares its own copy after the wait to tell whether its answer still counts. An accepted answer
 * ends in publish(), a failed one in failed().
 */
#include "features/pending_actions/queue/pending_queue.h"

#include "app/toast_queue.h"
#include "models/pending_action.h"
#include "repositories/pending_action_repository.h"
#include "app/app_services.h"
#include "storage/file_logger.h"
#include "utils/async.h"

#include <QPointer>

QString PendingQueueScope::key() const
{
    // Both bars stay when a part is empty, so including and excluding a type differ:
    // "DM_REPLY||PENDING" against "|DM_REPLY|PENDING".
    return actionTypes.join(QLatin1Char(',')) + QLatin1Char('|') + excludeActionTypes.join(QLatin1Char(','))
        + QLatin1Char('|') + status;
}

QUrlQuery PendingQueueScope::pageQuery(int page) const
{
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("status"), status);
    q.addQueryItem(QStringLiteral("page"), QString::number(page));
    q.addQueryItem(QStringLiteral("limit"), QStringLiteral("50"));
    // An empty list sends no parameter at all, which leaves the types unrestricted.
    if (!actionTypes.isEmpty()) q.addQueryItem(QStringLiteral("actionType"), actionTypes.join(QLatin1Char(',')));
    if (!excludeActionTypes.isEmpty()) {
        q.addQueryItem(QStringLiteral("excludeActionType"), excludeActionTypes.join(QLatin1Char(',')));
    }
    return q;
}

PendingQueueController::PendingQueueController(QObject* parent)
    : PendingQueueController(nullptr, parent)
{
}

PendingQueueController::PendingQueueController(AppServices& services, QObject* parent)
    : PendingQueueController(&services, parent)
{
}

// The list is a child of the controller, so Qt deletes it, and its callbacks may hold a plain
// this. The services are not owned: the QPointer turns null if they go first.
PendingQueueController::PendingQueueController(AppServices* services, QObject* parent)
    : QObject(parent)
    , m_list(services ? new PendingActionReviewList(*services, this) : new PendingActionReviewList(this))
    , m_services(services)
{
    PendingActionReviewList::Host host;
    host.refresh = [this] { return refreshAndWait(); };
    host.itemResolved = [this](const QString& id) { removeItem(id); };
    host.loadMore = [this] { loadMore(); };
    m_list->setHost(std::move(host));
    connect(m_list, &PendingActionReviewList::retryLoadMoreRequested, this, &PendingQueueController::retryMore);
}

PendingQueueController::~PendingQueueController() = default;

void PendingQueueController::setScope(PendingQueueScope scope)
{
    const QString oldKey = m_scope.key();
    m_scope = std::move(scope);
    scopeMaybeChanged(oldKey);
}

void PendingQueueController::setActionTypes(const QStringList& types)
{
    if (m_scope.actionTypes == types) return;
    const QString oldKey = m_scope.key();
    m_scope.actionTypes = types;
    scopeMaybeChanged(oldKey);
}

void PendingQueueController::setExcludeActionTypes(const QStringList& types)
{
    if (m_scope.excludeActionTypes == types) return;
    const QString oldKey = m_scope.key();
    m_scope.excludeActionTypes = types;
    scopeMaybeChanged(oldKey);
}

void PendingQueueController::setStatus(const QString& status)
{
    if (m_scope.status == status) return;
    const QString oldKey = m_scope.key();
    m_scope.status = status;
    scopeMaybeChanged(oldKey);
}

void PendingQueueController::scopeMaybeChanged(const QString& oldKey)
{
    // Equal keys mean the same records, so neither a signal nor a reload is due.
    if (m_scope.key() == oldKey) return;
    Q_EMIT scopeChanged();
    // The QML side sets the scope's parts one by one: one reload, after the last of them.
    if (!m_started || m_reloadQueued) return;
    m_reloadQueued = true;
    // Setting types, exclusions and status in one turn of the event loop emits scopeChanged three
    // times but queues one refresh. With this as the context, Qt drops the call if the controller
    // is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the refresh, so a scope change made while it runs can queue another
            // reload.
            m_reloadQueued = false;
            refresh();
        },
        Qt::QueuedConnection);
}

void PendingQueueController::setQuery(const QString& query)
{
    if (m_query == query) return;
    m_query = query;
    Q_EMIT queryChanged();
    // Only the filter changes: the rows of the loaded records stay as they were built.
    m_list->setQuery(m_query);
    Q_EMIT stateChanged();
}

void PendingQueueController::setEmptyTitle(const QString& text)
{
    if (m_emptyTitle == text) return;
    m_emptyTitle = text;
    // Two signals, because emptyTitle notifies through textsChanged and messageTitle, which may
    // show this text, through stateChanged.
    Q_EMIT textsChanged();
    Q_EMIT stateChanged();
}

void PendingQueueController::setEmptyBody(const QString& text)
{
    if (m_emptyBody == text) return;
    m_emptyBody = text;
    Q_EMIT textsChanged();
    Q_EMIT stateChanged();
}

PendingQueueController::View PendingQueueController::view() const
{
    // The order matters: a reload hides an earlier error, and an error hides records that are
    // still loaded.
    if (m_loading) return View::Loading;
    if (m_error) return View::Error;
    return m_list->recordCount() > 0 ? View::List : View::Empty;
}

QString PendingQueueController::state() const
{
    switch (view()) {
    case View::Loading: return QStringLiteral("loading");
    case View::Error: return QStringLiteral("error");
    case View::List: return QStringLiteral("list");
    case View::Empty: break;
    }
    return QStringLiteral("empty");
}

QString PendingQueueController::messageTitle() const
{
    if (m_error) return *m_error;
    // Trimmed as in SearchMatch, so a query of spaces counts as no search.
    return m_query.trimmed().isEmpty() ? m_emptyTitle : QStringLiteral("Nothing matches your search");
}

QString PendingQueueController::messageBody() const
{
    if (m_error) return QStringLiteral("Pull down to try again.");
    return m_query.trimmed().isEmpty() ? m_emptyBody : QStringLiteral("Try a different word, or clear the search.");
}

QStringList PendingQueueController::visibleIds() const
{
    // Covers the loaded pages only, in their loaded order.
    QStringList ids;
    const pending_review::SearchMatch search(m_query);
    for (const pending_review::ReviewRecordPtr& r : m_records) {
        if (search.matches(*r)) ids << r->id;
    }
    return ids;
}

void PendingQueueController::publish()
{
    // The signal comes last because view() reads the list's record count, which must be up to date
    // by then.
    m_list->setRecords(m_records, m_query);
    m_list->setHasMore(m_page < m_totalPages, m_moreFailed);
    Q_EMIT stateChanged();
}

void PendingQueueController::start()
{
    if (m_started) return;
    m_started = true;
    refresh();
}

void PendingQueueController::refresh() { detach(fetch(true), QStringLiteral("[PENDING_QUEUE] fetch")); }

QCoro::Task<void> PendingQueueController::refreshAndWait() { return fetch(true); }

void PendingQueueController::loadMore()
{
    if (m_loading || m_loadingMore || m_moreFailed || m_page >= m_totalPages) return;
    // Both are set before fetch(), which reads m_page for its request; the flag turns away a
    // second call meanwhile. From page 1 of 3 this asks for 2, then 3, then stops.
    m_loadingMore = true;
    ++m_page;
    detach(fetch(false), QStringLiteral("[PENDING_QUEUE] fetch"));
}

void PendingQueueController::retryMore()
{
    if (!m_moreFailed) return;
    // loadMore() refuses while this flag is set, so it has to be cleared first.
    m_moreFailed = false;
    m_list->setHasMore(m_page < m_totalPages, false);
    loadMore();
}

void PendingQueueController::removeItem(const QString& id)
{
    const auto before = m_records.size();
    m_records.removeIf([&id](const pending_review::ReviewRecordPtr& r) { return r->id == id; });
    // An id that isn't loaded changes nothing and causes no redraw.
    if (m_records.size() != before) publish();
}

void PendingQueueController::failed(int page)
{
    if (page > 1) {
        // The page is asked for again by "Try again" or a refresh, never skipped.
        m_loadingMore = false;
        m_moreFailed = true;
        // loadMore() had already raised the page. If page 3 fails, m_page returns to 2, so the
        // retry asks for 3 again, and the loaded records stay.
        m_page = page - 1;
        m_list->setHasMore(m_page < m_totalPages, true);
        if (m_services) m_services->toasts().show(QStringLiteral("Couldn't load more. Pull to retry."), {}, ToastVariant::info);
        return;
    }
    m_error = QStringLiteral("I couldn't load this.");
    // view() tests loading before the error, so the error shows only once this is cleared.
    m_loading = false;
    publish();
}

QCoro::Task<void> PendingQueueController::fetch(bool refreshing)
{
    // The controller may be destroyed during the wait below; this pointer then turns null.
    QPointer<PendingQueueController> self(this);
    if (refreshing) {
        // Makes each request still on its way stale, further pages included.
        ++m_generation;
        m_page = 1;
        m_loading = true;
        m_loadingMore = false;
        m_moreFailed = false;
        m_error.reset();
        // A fresh list: nothing selected or expanded survives a reload.
        if (m_list->selectionMode()) m_list->toggleSelectionMode();
        Q_EMIT stateChanged();
    }
    // Copied before the wait, since a refresh or a scope change can alter the members meanwhile.
    const quint64 generation = m_generation;
    const int page = m_page;
    const QString scopeKey = m_scope.key();
    QList<QPair<QString, QString>> query;
    for (const auto& [key, value] : m_scope.pageQuery(page).queryItems(QUrl::FullyDecoded)) query.append({key, value});

    if (!m_services) {
        // Nothing to read through: the list is not left loading for ever.
        m_loading = false;
        m_loadingMore = false;
        Q_EMIT stateChanged();
        co_return;
    }
    PendingActionRepository& repository = m_services->pendingActions();
    // Shared ownership keeps the logger alive until the answer arrives, even if the services are
    // gone by then.
    const std::shared_ptr<FileLogger> log = m_services->fileLog();
    const PendingActionReply response = co_await repository.list(std::move(query));
    std::optional<pending_action::PendingActionPage> reply;
    if (response.ok()) {
        reply = pending_action::listPage(response.body);
    } else {
        // Runs before the check on self, so it may use locals only, never members.
        log->log(QStringLiteral("[PENDING_QUEUE] Fetch failed (") + scopeKey + QStringLiteral("): ") + response.error);
    }
    // A closed view, or an answer from before a refresh or a scope change, changes nothing.
    if (!self || generation != m_generation) co_return;
    if (!reply) {
        failed(page);
        co_return;
    }
    QList<pending_review::ReviewRecordPtr> records;
    records.reserve(reply->items.size());
    for (Json& item : reply->items) records.append(pending_review::prepareRecord(std::move(item)));
    // Page 1 replaces the old records, and a further page is added after them.
    if (page == 1) m_records = std::move(records);
    else m_records.append(records);
    // Taken from the newest answer, so loadMore()'s limit follows the server's count.
    m_totalPages = reply->totalPages;
    m_loading = false;
    m_loadingMore = false;
    publish();
}
