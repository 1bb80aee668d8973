#pragma once

// The feed's rows: each update with its display values prepared once, one row per id (an update
// that comes again on a later page keeps its first place), appended with inserts.

#include "features/watch_feed/records/social_update.h"

#include <QAbstractListModel>
#include <QHash>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

struct FeedRow {
    SocialUpdate update;
    QString title;
    QString summary;
    QString platformIcon;
    QString dateText;
    QString thumbnailUrl;
    QVariant authorLabel; // text or null
    QVariant score;       // number or null
    QVariant reason;      // text or null
    int relatedCount = 1;
    bool isVideo = false;

    static FeedRow of(SocialUpdate update);
};

class UpdateRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        UpdateIdRole = Qt::UserRole + 1,
        TitleRole,
        SummaryRole,
        PlatformIconRole,
        DateTextRole,
        ThumbnailRole,
        AuthorLabelRole,
        ScoreRole,
        ReasonRole,
        RelatedCountRole,
        IsVideoRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_rows.size()); }
    const FeedRow* row(int index) const;
    QList<SocialUpdate> updates() const;

    void clear();
    // The page's updates whose ids are not shown yet, in their order; the number added.
    int append(const QList<SocialUpdate>& updates);

Q_SIGNALS:
    void countChanged();

private:
    QList<FeedRow> m_rows;
    QHash<QString, int> m_index;
};
