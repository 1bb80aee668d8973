#pragma once

// The ads page's campaign table as typed roles over the view model's campaigns. Arranging the
// table (a new read, a filter, a sort) only keeps the order of the campaigns it shows; what a cell
// shows is worked out when it is read, so thousands of campaigns cost an index each until they
// are drawn.

#include "features/ads/records/ads_analytics.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <vector>

// One shown campaign: where it is in the campaigns the table was given.
struct AdsCampaignTableRow {
    int source = -1;
};

class AdsCampaignRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the ads page")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // The roles' names are the row fields the page's cells read.
    enum Role {
        SourceRole = Qt::UserRole + 1,
        AccessibleNameRole,
        NameRole,
        AccountRole,
        PlatformRole,
        StatusRole,
        StatusToneRole,
        LockedRole,
        LockReasonRole,
        RejectedRole,
        RejectionRole,
        CreatedRole,
        ImpressionsRole,
        SpendRole,
        CtrRole,
        CtrToneRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_rows.size()); }
    // The campaigns the rows point into (kept, so a row reads the figures it was arranged from)
    // and the rows in the order shown; one reset.
    void setRows(QList<AdCampaignMetrics> campaigns, std::vector<AdsCampaignTableRow> rows);
    const std::vector<AdsCampaignTableRow>& rows() const { return m_rows; }
    // Every role of one shown row, by its name, read now (what the table asks for when it makes
    // that row); empty for a row that is not there.
    Q_INVOKABLE QVariantMap get(int row) const;

    // What one role of a campaign shows; `source` is its index in the given campaigns.
    static QVariant valueOf(const AdCampaignMetrics& campaign, int source, int role);

Q_SIGNALS:
    void countChanged();

private:
    QList<AdCampaignMetrics> m_campaigns;
    std::vector<AdsCampaignTableRow> m_rows;
};
