#pragma once

// The endless list over a paged server resource: the first page, the next page once the user
// has scrolled far enough, refresh, empty, error and end. Rows are appended with inserts and a
// refresh replaces them with removes and inserts, never a reset, so the view keeps its place.
//
// Each page feeds it with its own fetch function (a service call giving one page); items are
// held as QVariant, so any record type goes in (see setTypedFetch).

#include "models/pagination/pagination_models.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QList>
#include <QVariant>

#include <exception>
#include <functional>

class PagedListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int state READ stateInt NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY loadingMoreChanged)
    Q_PROPERTY(bool noMorePages READ noMorePages NOTIFY loadingMoreChanged)
    Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY stateChanged)
    Q_PROPERTY(bool showsError READ showsError NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int pageSize READ pageSize WRITE setPageSize NOTIFY settingsChanged)
    Q_PROPERTY(double loadMoreThreshold READ loadMoreThreshold WRITE setLoadMoreThreshold NOTIFY settingsChanged)
    // What the list holds, as a noun phrase ("your goals"), for the error's title.
    Q_PROPERTY(QString whatFailed READ whatFailed WRITE setWhatFailed NOTIFY settingsChanged)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // A FriendlyErrorCta as an integer: retry 0, reconnect 1, signIn 2, none 3.
    Q_PROPERTY(int errorCta READ errorCta NOTIFY stateChanged)
public:
    enum class State { initial, loading, loaded, error };
    Q_ENUM(State)
    enum Role { ItemRole = Qt::UserRole + 1 };

    using Fetch = std::function<QCoro::Task<PaginatedResponse<QVariant>>(PaginationParams)>;
    // Extra roles of a row, read from its item.
    using RoleReader = std::function<QVariant(const QVariant& item, int role)>;

    explicit PagedListModel(QObject* parent = nullptr);

    void setFetch(Fetch fetch) { m_fetch = std::move(fetch); }
    template<typename T>
    void setTypedFetch(std::function<QCoro::Task<PaginatedResponse<T>>(PaginationParams)> fetch);
    void setRoles(QHash<int, QByteArray> names, RoleReader reader);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    State state() const { return m_state; }
    int stateInt() const { return static_cast<int>(m_state); }
    bool loadingMore() const { return m_loadingMore; }
    bool noMorePages() const { return m_noMorePages; }
    bool showsEmpty() const { return m_state == State::loaded && m_items.isEmpty(); }
    bool showsError() const { return m_state == State::error && m_error != nullptr; }
    int count() const { return static_cast<int>(m_items.size()); }
    const QList<QVariant>& items() const { return m_items; }
    // How many items at the front the last change left as they were: the count before an
    // appended page, 0 after a first page or a cleared list. A reader of itemsChanged reads only
    // the items after them.
    int keptCount() const { return m_keptCount; }
    std::optional<PaginationMeta> lastMeta() const { return m_meta; }
    std::exception_ptr error() const { return m_error; }

    int pageSize() const { return m_pageSize; }
    void setPageSize(int size);
    double loadMoreThreshold() const { return m_threshold; }
    void setLoadMoreThreshold(double fraction);
    QString whatFailed() const { return m_whatFailed; }
    void setWhatFailed(const QString& text);
    QString errorTitle() const;
    QString errorMessage() const;
    int errorCta() const;

    // The first load; does nothing once a load has started.
    Q_INVOKABLE void start();
    // Pull-to-refresh and retry: page 1 again, unless a first page is already loading. A
    // next page still on its way is dropped.
    Q_INVOKABLE void refresh();
    // A new search text or filter: the rows go at once and page 1 loads for the new filter,
    // whatever is on its way (an older first or next page is dropped when it arrives).
    Q_INVOKABLE void startOver();
    // The scroll position changed: asks for the next page from the threshold of the extent on.
    Q_INVOKABLE void onScroll(double offset, double maxExtent);
    Q_INVOKABLE void loadNextPage();

    // The running load, for callers that await the refresh.
    QCoro::Task<void> refreshAndWait();

Q_SIGNALS:
    void stateChanged();
    void loadingMoreChanged();
    void countChanged();
    void settingsChanged();
    // After each successful load; items() is the whole list.
    void itemsChanged();
    // A first-page load (start, refresh, retry, start over) has ended, well or not.
    void refreshFinished();

private:
    QCoro::Task<void> loadInitialPage(bool force);
    QCoro::Task<void> loadNext();
    void setState(State state);
    void setLoadingMore(bool loading, bool noMore);
    void replaceItems(const QList<QVariant>& items);
    void appendItems(const QList<QVariant>& items);

    Fetch m_fetch;
    QHash<int, QByteArray> m_extraRoles;
    RoleReader m_roleReader;
    QList<QVariant> m_items;
    int m_keptCount = 0;
    std::optional<PaginationMeta> m_meta;
    std::exception_ptr m_error;
    State m_state = State::initial;
    bool m_loadingMore = false;
    bool m_noMorePages = false;
    int m_pageSize = 20;
    double m_threshold = 0.8;
    QString m_whatFailed;
    // Raised by every first-page load: an answer of an older generation is dropped.
    quint64 m_generation = 0;
};

namespace paged_list_detail {
template<typename T>
QCoro::Task<PaginatedResponse<QVariant>> fetchAsVariants(
    std::function<QCoro::Task<PaginatedResponse<T>>(PaginationParams)> fetch, PaginationParams params)
{
    PaginatedResponse<T> page = co_await fetch(params);
    PaginatedResponse<QVariant> out;
    out.items.reserve(page.items.size());
    for (const T& item : page.items) out.items.append(QVariant::fromValue(item));
    out.pagination = page.pagination;
    out.metadata = page.metadata;
    co_return out;
}
} // namespace paged_list_detail

template<typename T>
void PagedListModel::setTypedFetch(std::function<QCoro::Task<PaginatedResponse<T>>(PaginationParams)> fetch)
{
    m_fetch = [fetch](PaginationParams params) { return paged_list_detail::fetchAsVariants<T>(fetch, params); };
}
