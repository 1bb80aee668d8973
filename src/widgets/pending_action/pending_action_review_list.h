#pragma once

// The rows of the review list: comment replies gathered by platform and parent post into one
// group per post, every other record a card of its own, critical rows first and then the
// newest. A new set of records is applied with precise removals, moves and inserts, so the
// view keeps its place and its delegates. The rows' state lives here: the decision under way on
// a row, the selection, expanded rows, the bulk run with its confirmations; the decisions
// themselves, their requests and their toasts, are the pending-action repository's. The view
// only forwards taps.

#include "widgets/pending_action/review_record.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QQmlEngine>
#include <QSet>

#include <functional>
#include <vector>

class AppServices;
class PendingActionRepository;

class PendingActionReviewList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The queue makes the review list")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(int recordCount READ recordCount NOTIFY countChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY hostChanged)
    // A further page failed: the loader row offers "Try again" instead of loading by itself.
    Q_PROPERTY(bool loadMoreFailed READ loadMoreFailed NOTIFY hostChanged)
    Q_PROPERTY(bool selectionMode READ selectionMode NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(QString approveSelectedLabel READ approveSelectedLabel NOTIFY selectionChanged)
    Q_PROPERTY(bool bulkBusy READ bulkBusy NOTIFY bulkBusyChanged)
public:
    // What a row shows: one action's card, or a post's group of comment replies.
    enum class RowKind { Card, Group };
    Q_ENUM(RowKind)
    // The answer a row is busy sending: none, an approval or a decline.
    enum class RowAction { NoAction, Approving, Declining };
    Q_ENUM(RowAction)
    enum Role {
        KindRole = Qt::UserRole + 1, // a RowKind
        KeyRole,
        ActionIdRole,
        IconRole,
        TitleRole,
        LineRole,
        PlatformRole, // in capitals
        AgeRole,
        StrategyIdRole,
        ShowButtonsRole,
        ChoosesReplyRole,
        RowActionRole, // a RowAction
        SelectedRole,
        CriticalRole,
        PlatformIconRole, // group: the provider's asset, "" for the fallback glyph
        PostTextRole,
        PostUrlRole,
        CountLineRole,
        ApproveAllLabelRole, // group: "Approve all (<n>)", "" with fewer than two replies
        ApprovingRole,
        RepliesRole, // group: the threaded rows, oldest first
    };

    struct Host {
        std::function<QCoro::Task<void>()> refresh;
        std::function<void(const QString& id)> itemResolved;
        std::function<void()> loadMore;
    };

    explicit PendingActionReviewList(QObject* parent = nullptr);
    // Over a root: its pending-action repository runs the decisions, its clock dates the rows and
    // its router takes the taps. A list without one decides nothing, dates on the system's time
    // and navigates only through a navigator it is given.
    explicit PendingActionReviewList(AppServices& services, QObject* parent = nullptr);
    ~PendingActionReviewList() override;

    void setServices(AppServices& services);

    void setHost(Host host) { m_host = std::move(host); }
    // Where a tap goes ("/pending-action/<id>", "/strategies/<id>"); the app's router by default.
    void setNavigator(std::function<void(const QString&)> navigate) { m_navigate = std::move(navigate); }

    // The host's records, in its order; their rows are built here, once per set of records. The
    // list shows those the search matches (every record without a search).
    void setRecords(const QList<pending_review::ReviewRecordPtr>& records);
    void setRecords(const QList<pending_review::ReviewRecordPtr>& records, const QString& query);
    // A search over the records set last: the rows built for them, filtered; none is built again.
    void setQuery(const QString& query);
    void setHasMore(bool hasMore, bool loadMoreFailed);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int recordCount() const { return static_cast<int>(m_matchedCount); }
    bool hasMore() const { return m_hasMore; }
    bool loadMoreFailed() const { return m_loadMoreFailed; }
    bool selectionMode() const { return m_selectionMode; }
    int selectedCount() const { return static_cast<int>(m_selected.size()); }
    QString approveSelectedLabel() const;
    bool bulkBusy() const { return m_bulkBusy; }
    QStringList selectedIds() const { return m_selected; }
    // The row keys in order, for tests and the benchmark.
    QStringList rowKeys() const;

    Q_INVOKABLE void toggleSelectionMode();
    Q_INVOKABLE void toggleSelected(const QString& id);
    Q_INVOKABLE void toggleExpanded(const QString& id);
    // A tap on a card or a threaded row (outside its buttons).
    Q_INVOKABLE void tapRow(const QString& id);
    Q_INVOKABLE void approve(const QString& id);
    Q_INVOKABLE void decline(const QString& id);
    Q_INVOKABLE void chooseReply(const QString& id);
    Q_INVOKABLE void openStrategy(const QString& strategyId);
    Q_INVOKABLE void openOriginalPost(const QString& url);
    Q_INVOKABLE void approveSelected();
    Q_INVOKABLE void approveAll();
    Q_INVOKABLE void declineAll();
    Q_INVOKABLE void approveGroup(const QString& key);
    // The answer of the confirmation the list asked for: true only for its confirm button.
    Q_INVOKABLE void answerConfirm(bool confirmed);
    // The loader row was drawn (after its frame) or its "Try again" was pressed.
    Q_INVOKABLE void loaderShown();
    Q_INVOKABLE void retryLoadMore();
    Q_INVOKABLE void pullToRefresh();

    // Approving many at once asks first above this count.
    static constexpr int kWithoutAsking = 20;

Q_SIGNALS:
    void countChanged();
    void hostChanged();
    void selectionChanged();
    void bulkBusyChanged();
    void confirmRequested(const QString& title, const QString& body, const QString& confirmLabel);
    // The loader row's "Try again": the host loads the failed page again.
    void retryLoadMoreRequested();

private:
    struct Row {
        QString key;
        bool group = false;
        QList<pending_review::ReviewRecordPtr> records; // a group's oldest first
        bool critical = false;
        std::optional<QDateTime> sortTime;
        qint64 sortMs = 0; // sortTime in ms, when there is one
        // Where the row's first record stands in the host's records: the order of rows that
        // sort alike (groups before cards, then as the records came).
        int seq = 0;
        QList<int> positions; // a group's: each record's place in the host's records
    };
    static bool rowBefore(const Row& a, const Row& b);
    void buildBaseRows();
    QList<Row> shownRows();
    // Per record of the host's, in its order: whether the search matches it.
    std::vector<bool> searchMatches() const;
    // The host's records the search matches, in its order.
    QList<pending_review::ReviewRecordPtr> matchedRecords() const;
    void show(QList<Row> rows);
    void applyRows(QList<Row> rows);
    void reindex() const;
    void touchId(const QString& id);
    const pending_review::ReviewRecord* recordById(const QString& id, int* row = nullptr) const;
    QVariantList repliesOf(const Row& row) const;
    RowAction rowActionOf(const QString& id) const { return m_rowActions.value(id, RowAction::NoAction); }
    void askFirst(const QString& title, const QString& body, const QString& confirmLabel, std::function<void()> then);
    void navigate(const QString& location);
    void setBulkBusy(bool busy);
    void leaveSelectionMode();
    QStringList approvableIds(const QList<pending_review::ReviewRecordPtr>& records) const;

    PendingActionRepository* repository() const;
    QDateTime now() const;
    QCoro::Task<void> respond(QString id, bool broadcast, bool approve);
    QCoro::Task<void> runBulk(QStringList ids, bool approve, QString groupKey);

    QPointer<AppServices> m_services;
    Host m_host;
    std::function<void(const QString&)> m_navigate;
    QList<pending_review::ReviewRecordPtr> m_allRecords; // the host's
    QList<Row> m_baseRows;        // the rows of all the host's records, in order
    std::vector<bool> m_keyedLater; // per record: a card whose key depends on the cards before it
    // The search texts of the host's records end to end in UTF-8, each followed by one
    // separator, and where each ends: a keystroke scans one block of memory front to back
    // instead of visiting one allocation per record, which at tens of thousands of records no
    // longer stay in cache. A text that is not valid UTF-16 (a lone surrogate) has no exact
    // UTF-8 form: it is left empty here and its record is tested on its own.
    QByteArray m_searchHaystack;
    std::vector<qsizetype> m_searchEnds;
    std::vector<qsizetype> m_searchApart;
    pending_review::SearchMatch m_search;
    // Per record of the host's: whether the search matches it; and how many it matches.
    std::vector<bool> m_matched;
    qsizetype m_matchedCount = 0;
    QList<Row> m_rows;
    mutable QHash<QString, int> m_rowOfId; // record id -> its row
    mutable bool m_rowOfIdStale = false;
    bool m_hasMore = false;
    bool m_loadMoreFailed = false;
    bool m_bulkBusy = false;
    bool m_selectionMode = false;
    QStringList m_selected; // in selection order
    QSet<QString> m_expanded;
    QHash<QString, RowAction> m_rowActions;
    QString m_approvingGroup;
    std::function<void()> m_pendingConfirm;
};
