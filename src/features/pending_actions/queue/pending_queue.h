#pragma once

// The paged queue of pending actions behind the approvals and amplify pages: one scope of
// action types and statuses, loaded page by page, searched locally, decided through its
// review list. Each page request carries its page and the view's generation, so an answer
// from before a refresh or a scope change never lands; a failed further page rolls the page
// back and stops loading by itself until "Try again" or a refresh.

#include "features/pending_actions/queue/pending_action_review_list.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QUrlQuery>

// Which records a queue lists. Two scopes are the same scope exactly when their keys are equal.
struct PendingQueueScope {
    QStringList actionTypes;        // empty: every type
    QStringList excludeActionTypes; // empty: none
    QString status;                 // "PENDING" or several joined by commas

    QString key() const;
    // The query of one page, in the server's order of parameters.
    QUrlQuery pageQuery(int page) const;
};

// Lists through the pending-action repository of the composition root it is given; without one
// it lists nothing. The inbox page's controller makes one for its page.
class AppServices;

class PendingQueueController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the inbox page's controller")
    Q_PROPERTY(QStringList actionTypes READ actionTypes WRITE setActionTypes NOTIFY scopeChanged)
    Q_PROPERTY(QStringList excludeActionTypes READ excludeActionTypes WRITE setExcludeActionTypes NOTIFY scopeChanged)
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY scopeChanged)
    Q_PROPERTY(QString scopeKey READ scopeKey NOTIFY scopeChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle WRITE setEmptyTitle NOTIFY textsChanged)
    Q_PROPERTY(QString emptyBody READ emptyBody WRITE setEmptyBody NOTIFY textsChanged)
    Q_PROPERTY(View view READ view NOTIFY stateChanged)
    Q_PROPERTY(QString messageTitle READ messageTitle NOTIFY stateChanged)
    Q_PROPERTY(QString messageBody READ messageBody NOTIFY stateChanged)
    Q_PROPERTY(PendingActionReviewList* reviewList READ reviewList CONSTANT)
public:
    enum class View { Loading, Error, List, Empty };
    Q_ENUM(View)

    explicit PendingQueueController(QObject* parent = nullptr);
    explicit PendingQueueController(AppServices& services, QObject* parent = nullptr);
    ~PendingQueueController() override;

    const PendingQueueScope& scope() const { return m_scope; }
    void setScope(PendingQueueScope scope);
    QStringList actionTypes() const { return m_scope.actionTypes; }
    void setActionTypes(const QStringList& types);
    QStringList excludeActionTypes() const { return m_scope.excludeActionTypes; }
    void setExcludeActionTypes(const QStringList& types);
    QString status() const { return m_scope.status; }
    void setStatus(const QString& status);
    QString scopeKey() const { return m_scope.key(); }
    QString query() const { return m_query; }
    void setQuery(const QString& query);
    QString emptyTitle() const { return m_emptyTitle; }
    void setEmptyTitle(const QString& text);
    QString emptyBody() const { return m_emptyBody; }
    void setEmptyBody(const QString& text);

    View view() const;
    // "loading", "error", "list" or "empty", for logs and tests.
    QString state() const;
    QString messageTitle() const;
    QString messageBody() const;
    PendingActionReviewList* reviewList() const { return m_list; }

    int page() const { return m_page; }
    int totalPages() const { return m_totalPages; }
    bool isLoading() const { return m_loading; }
    bool isLoadingMore() const { return m_loadingMore; }
    bool loadMoreFailed() const { return m_moreFailed; }
    int loadedCount() const { return static_cast<int>(m_records.size()); }
    QStringList visibleIds() const;

    // The view opened: the first page. Scope changes reload by themselves from then on.
    Q_INVOKABLE void start();
    // Pull-to-refresh and "Try again" of the message: page 1 again.
    Q_INVOKABLE void refresh();
    // The next page, unless one is on its way, none is left or the last one failed.
    Q_INVOKABLE void loadMore();
    // The loader row's "Try again" after a failed further page.
    Q_INVOKABLE void retryMore();
    // Drops every loaded record with this id.
    Q_INVOKABLE void removeItem(const QString& id);

    QCoro::Task<void> refreshAndWait();

Q_SIGNALS:
    void scopeChanged();
    void queryChanged();
    void textsChanged();
    void stateChanged();

private:
    PendingQueueController(AppServices* services, QObject* parent);
    QCoro::Task<void> fetch(bool refresh);
    void scopeMaybeChanged(const QString& oldKey);
    void publish();
    void failed(int page);

    PendingQueueScope m_scope;
    QString m_query;
    QString m_emptyTitle;
    QString m_emptyBody;
    QList<pending_review::ReviewRecordPtr> m_records;
    int m_page = 1;
    int m_totalPages = 1;
    bool m_loading = true;
    bool m_loadingMore = false;
    bool m_moreFailed = false;
    std::optional<QString> m_error;
    bool m_started = false;
    bool m_reloadQueued = false;
    // Raised by every refresh and scope change: answers of an older generation are dropped.
    quint64 m_generation = 0;
    PendingActionReviewList* m_list;
    QPointer<AppServices> m_services;
};
