/*
 * Loads a list page by page with coroutines and publishes it as model rows. loadInitialPage
 * replaces the rows with page 1, and loadNext appends the page after the one m_meta describes,
 * which onScroll requests past the threshold. m_generation ties the two together: a first-page
 * load raises it, and an answer that finds it changed is discarded. A fetch function has to be set
 * before the first load, or that load ends in the error state.
 */
#include "view_models/paged_list_model.h"

#include "net/error_translator.h"
#include "utils/async.h"
#include "utils/log_categories.h"

#include <QPointer>

PagedListModel::PagedListModel(QObject* parent) : QAbstractListModel(parent) {}

void PagedListModel::setRoles(QHash<int, QByteArray> names, RoleReader reader)
{
    m_extraRoles = std::move(names);
    m_roleReader = std::move(reader);
}

// Rows have no children, so a valid parent gives 0.
int PagedListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant PagedListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size()) return {};
    const QVariant& item = m_items.at(index.row());
    if (role == ItemRole || role == Qt::DisplayRole) return item;
    if (m_roleReader && m_extraRoles.contains(role)) return m_roleReader(item, role);
    return {};
}

QHash<int, QByteArray> PagedListModel::roleNames() const
{
    QHash<int, QByteArray> names = m_extraRoles;
    // Inserted last, so the name "item" wins over an extra role registered under the same number.
    names.insert(ItemRole, "item");
    return names;
}

void PagedListModel::setPageSize(int size)
{
    if (size < 1 || size == m_pageSize) return;
    // Takes effect with the next first page; loadNext keeps the limit of the list already begun.
    m_pageSize = size;
    Q_EMIT settingsChanged();
}

void PagedListModel::setLoadMoreThreshold(double fraction)
{
    if (fraction == m_threshold) return;
    m_threshold = fraction;
    Q_EMIT settingsChanged();
}

void PagedListModel::setWhatFailed(const QString& text)
{
    if (text == m_whatFailed) return;
    m_whatFailed = text;
    Q_EMIT settingsChanged();
    // The error texts are built from m_whatFailed at each read but notify through stateChanged, so
    // a visible error needs that signal too.
    if (showsError()) Q_EMIT stateChanged();
}

QString PagedListModel::errorTitle() const { return m_error ? translateError(m_error, m_whatFailed).title : QString(); }
QString PagedListModel::errorMessage() const { return m_error ? translateError(m_error, m_whatFailed).message : QString(); }
int PagedListModel::errorCta() const
{
    return static_cast<int>(m_error ? translateError(m_error, m_whatFailed).cta : FriendlyErrorCta::none);
}

void PagedListModel::setState(State state)
{
    if (state == m_state) return;
    m_state = state;
    Q_EMIT stateChanged();
}

void PagedListModel::setLoadingMore(bool loading, bool noMore)
{
    if (loading == m_loadingMore && noMore == m_noMorePages) return;
    m_loadingMore = loading;
    m_noMorePages = noMore;
    Q_EMIT loadingMoreChanged();
}

void PagedListModel::replaceItems(const QList<QVariant>& items)
{
    m_keptCount = 0;
    if (!m_items.isEmpty()) {
        // The last row is inclusive: 20 items are removed as 0 to 19. An empty list would give -1,
        // hence the check above.
        beginRemoveRows({}, 0, static_cast<int>(m_items.size()) - 1);
        m_items.clear();
        endRemoveRows();
    }
    appendItems(items);
}

void PagedListModel::appendItems(const QList<QVariant>& items)
{
    if (items.isEmpty()) return;
    const int first = static_cast<int>(m_items.size());
    // With 20 rows held and 20 arriving, the inserted range is 20 to 39.
    beginInsertRows({}, first, first + static_cast<int>(items.size()) - 1);
    m_items.append(items);
    endInsertRows();
    Q_EMIT countChanged();
}

void PagedListModel::start()
{
    if (m_state != State::initial) return;
    detach(loadInitialPage(false), QStringLiteral("[PaginatedListView] first page"));
}

void PagedListModel::refresh() { detach(loadInitialPage(false), QStringLiteral("[PaginatedListView] refresh")); }

QCoro::Task<void> PagedListModel::refreshAndWait() { return loadInitialPage(false); }

void PagedListModel::startOver()
{
    const bool hadRows = !m_items.isEmpty();
    m_keptCount = 0;
    if (hadRows) {
        beginRemoveRows({}, 0, static_cast<int>(m_items.size()) - 1);
        m_items.clear();
        endRemoveRows();
        Q_EMIT countChanged();
    }
    // Without m_meta, loadNextPage does nothing until the new page 1 has arrived.
    m_meta.reset();
    detach(loadInitialPage(true), QStringLiteral("[PaginatedListView] start over"));
}

QCoro::Task<void> PagedListModel::loadInitialPage(bool force)
{
    if (m_state == State::loading && !force) co_return;
    // A loadNext overtaken by this increment returns without clearing m_loadingMore, so this load
    // clears the flag itself; otherwise no further page could be requested.
    const quint64 generation = ++m_generation;
    QPointer<PagedListModel> self(this);
    m_error = nullptr;
    // Whatever next page is still on its way belongs to the old list.
    setLoadingMore(false, m_noMorePages);
    // Emitted even from loading to loading: the stored error is gone too.
    m_state = State::loading;
    Q_EMIT stateChanged();

    PaginatedResponse<QVariant> page;
    std::exception_ptr failure;
    try {
        // Thrown inside the try so that a missing fetch function ends in the error state like a
        // failed request.
        if (!m_fetch) throw std::logic_error("PagedListModel: no fetch function");
        page = co_await m_fetch(PaginationParams{1, m_pageSize});
    } catch (...) {
        failure = std::current_exception();
    }
    // The model may have been destroyed during the wait, so self is tested before any member is
    // read. If a load started as generation 3 and startOver raised it to 4, the older answer stops
    // here, failed or not.
    if (!self || generation != m_generation) co_return;
    if (failure) {
        qCDebug(lcUi).noquote() << QStringLiteral("[PaginatedListView] first page failed: ") + describeException(failure);
        // Stored before the state changes, because handlers of stateChanged read the error. Rows
        // from an earlier load stay in m_items.
        m_error = failure;
        setState(State::error);
        Q_EMIT refreshFinished();
        co_return;
    }
    qCDebug(lcUi).noquote() << QStringLiteral("[PaginatedListView] Loaded page 1: %1 items").arg(page.items.size());
    qCDebug(lcUi).noquote() << QStringLiteral("[PaginatedListView] hasNext: %1, total: %2")
                                   .arg(page.pagination.hasNext ? QStringLiteral("true") : QStringLiteral("false"))
                                   .arg(page.pagination.total);
    const bool hadRows = !m_items.isEmpty();
    replaceItems(page.items);
    // appendItems returns before its signal when the page is empty, so a drop from 20 rows to 0 is
    // reported here.
    if (hadRows && page.items.isEmpty()) Q_EMIT countChanged();
    m_meta = page.pagination;
    setLoadingMore(false, !page.pagination.hasNext);
    // Emitted even from loaded to loaded: the empty view follows the new rows.
    m_state = State::loaded;
    Q_EMIT stateChanged();
    Q_EMIT itemsChanged();
    Q_EMIT refreshFinished();
}

void PagedListModel::loadNextPage()
{
    // loadNext dereferences m_meta, so it must be set. During a refresh m_meta still describes the
    // old list, which is why the loading state blocks too.
    if (m_loadingMore || m_noMorePages || !m_meta || m_state == State::loading) return;
    detach(loadNext(), QStringLiteral("[PaginatedListView] next page"));
}

QCoro::Task<void> PagedListModel::loadNext()
{
    // Read but not raised: a next page extends the current list and must not invalidate it.
    const quint64 generation = m_generation;
    const PaginationParams params{m_meta->page + 1, m_meta->limit};
    QPointer<PagedListModel> self(this);
    // The coroutine runs up to its first suspension within the call, so the flag is already set
    // when the next scroll event comes and the same page is not requested twice.
    setLoadingMore(true, m_noMorePages);

    PaginatedResponse<QVariant> page;
    bool failed = false;
    try {
        page = co_await m_fetch(params);
    } catch (...) {
        qCDebug(lcUi).noquote() << QStringLiteral("[PaginatedListView] page %1 failed: ").arg(params.page)
                + describeException(std::current_exception());
        failed = true;
    }
    // A refresh or a new filter started meanwhile: this page belongs to the old list.
    if (!self || generation != m_generation) co_return;
    if (failed) {
        // m_meta and m_noMorePages are unchanged, so a later scroll requests the same page again;
        // the loaded rows and the state stay as they are.
        setLoadingMore(false, m_noMorePages);
        co_return;
    }
    // Taken before the append: with 40 rows held, readers of itemsChanged start at index 40.
    m_keptCount = static_cast<int>(m_items.size());
    appendItems(page.items);
    m_meta = page.pagination;
    setLoadingMore(false, !page.pagination.hasNext);
    Q_EMIT itemsChanged();
}

void PagedListModel::onScroll(double offset, double maxExtent)
{
    if (m_loadingMore || m_noMorePages) return;
    // With nothing to scroll, offset 0 would already meet a threshold of 0.
    if (maxExtent <= 0) return;
    // At a threshold of 0.8 and an extent of 1000, the request starts from offset 800.
    if (offset >= m_threshold * maxExtent) loadNextPage();
}
