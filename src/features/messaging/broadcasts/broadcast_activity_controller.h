#pragma once

// The broadcast history at "/broadcast/activity": pages of 20 sagas in the server's order, the
// status filter, the next page when the list's trailing row comes into view, and a tap that
// opens a saga. Each load of page 1 (the first, a refresh, a filter change) starts a generation:
// a page's reply that arrives after a newer start is dropped, so an older answer never lands in
// the list.

#include "features/messaging/broadcasts/broadcast_activity.h"
#include "view_models/page_view.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class Clock;

class BroadcastSagaModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the broadcast history")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { SagaIdRole = Qt::UserRole + 1, TitleRole, StarterRole, InitialRole, BadgeTextRole, BadgeColorRole, BadgeIconRole,
                BadgeNeutralRole, ChipsRole, AgeRole, TappableRole };
    struct Row {
        SagaSummary saga;
        broadcast_rules::Badge badge;
        QList<broadcast_rules::Chip> chips;
        QString age;
    };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }
    const QList<Row>& rows() const { return m_rows; }

    // Page 1: the rows removed and the new ones inserted (never a reset); later pages: inserted
    // at the end.
    void replace(QList<Row> rows);
    void append(QList<Row> rows);

Q_SIGNALS:
    void countChanged();

private:
    QList<Row> m_rows;
};

class BroadcastActivityController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString statusFilter READ statusFilter NOTIFY changed)
    Q_PROPERTY(QString filterLabel READ filterLabel NOTIFY changed)
    Q_PROPERTY(QString filterIcon READ filterIcon NOTIFY changed)
    Q_PROPERTY(QVariantList filterOptions READ filterOptions NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(BroadcastSagaModel* sagas READ sagas CONSTANT)
public:
    struct Deps {
        BroadcastActivityClient& client;
        Clock& clock;
        std::function<void(const QString&)> push; // opens a location over the history
    };
    explicit BroadcastActivityController(Deps deps, QObject* parent = nullptr);

    PageView::State view() const;
    QString errorText() const { return m_error; }
    QString statusFilter() const { return m_filter; }
    QString filterLabel() const { return broadcast_rules::filterLabel(m_filter); }
    QString filterIcon() const { return broadcast_rules::filterIcon(m_filter); }
    QVariantList filterOptions() const;
    bool hasMore() const { return m_page < m_totalPages; }
    BroadcastSagaModel* sagas() const { return m_model; }
    int currentPage() const { return m_page; }
    bool loadingMore() const { return m_loadingMore; }

    // Pull-to-refresh and "Try Again": page 1 again through the placeholder.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void setStatusFilter(const QString& value);
    // The trailing row came into view: the next page, once, and only while none loads.
    Q_INVOKABLE void loadMore();
    // A tap on a card: its saga's page; a card without a saga id does nothing.
    Q_INVOKABLE void open(int row);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> load(quint64 generation, int page);
    QList<BroadcastSagaModel::Row> rowsOf(const QList<SagaSummary>& sagas) const;

    Deps m_deps;
    BroadcastSagaModel* m_model;
    bool m_loading = true;
    bool m_loadingMore = false;
    int m_page = 1;
    int m_totalPages = 1;
    QString m_filter = QStringLiteral("ALL");
    QString m_error;
    quint64 m_generation = 0;
};
