/*
 * Keeps the feed's updates as rows whose display values are worked out once, when a row is made,
 * and serves them by role. m_index holds the ids present and their positions, and append() uses it
 * to leave out updates already listed. Rows and index must change together, between the begin and
 * end calls that tell attached views.
 */
#include "features/watch_feed/feed/update_rows_model.h"

FeedRow FeedRow::of(SocialUpdate update)
{
    FeedRow r;
    r.title = update.displayTitle();
    // First choice is the personal summary, then the brief one, then the whole story.
    r.summary = update.cardPersonalSummary().value_or(update.cardBriefSummary().value_or(update.story));
    r.platformIcon = update.platformIconSlug().value_or(QString());
    r.dateText = update.formattedDate();
    r.thumbnailUrl = update.imageUrl.value_or(QString());
    if (std::optional<QString> label = update.sourceLabel()) r.authorLabel = *label;
    if (update.relevanceScore) r.score = *update.relevanceScore;
    if (update.relevanceReason) r.reason = *update.relevanceReason;
    r.relatedCount = update.developmentCount;
    r.isVideo = update.isVideo();
    // Moved last, because every line above still reads from the record.
    r.update = std::move(update);
    return r;
}

// A flat list: a row has no children, so a valid parent gives 0.
int UpdateRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant UpdateRowsModel::data(const QModelIndex& index, int role) const
{
    // An invalid index has row -1, for which row() returns null.
    const FeedRow* r = row(index.row());
    if (!r || index.parent().isValid()) return {};
    switch (role) {
    case UpdateIdRole: return r->update.id;
    case TitleRole: return r->title;
    case SummaryRole: return r->summary;
    case PlatformIconRole: return r->platformIcon;
    case DateTextRole: return r->dateText;
    case ThumbnailRole: return r->thumbnailUrl;
    case AuthorLabelRole: return r->authorLabel;
    case ScoreRole: return r->score;
    case ReasonRole: return r->reason;
    case RelatedCountRole: return r->relatedCount;
    case IsVideoRole: return r->isVideo;
    default: return {};
    }
}

QHash<int, QByteArray> UpdateRowsModel::roleNames() const
{
    // These are the names a delegate uses. A new role needs an entry here as well as a case in
    // data().
    return {{UpdateIdRole, "updateId"},       {TitleRole, "title"},         {SummaryRole, "summary"},
            {PlatformIconRole, "platformIcon"}, {DateTextRole, "dateText"},   {ThumbnailRole, "thumbnailUrl"},
            {AuthorLabelRole, "authorLabel"}, {ScoreRole, "score"},         {ReasonRole, "reason"},
            {RelatedCountRole, "relatedCount"}, {IsVideoRole, "isVideo"}};
}

const FeedRow* UpdateRowsModel::row(int index) const
{
    // The pointer leads into m_rows, so do not keep it across append() or clear().
    return index >= 0 && index < m_rows.size() ? &m_rows.at(index) : nullptr;
}

QList<SocialUpdate> UpdateRowsModel::updates() const
{
    QList<SocialUpdate> out;
    out.reserve(m_rows.size());
    for (const FeedRow& r : m_rows) out.append(r.update);
    return out;
}

void UpdateRowsModel::clear()
{
    // With no rows the range below would be 0 to -1, which is not a valid removal.
    if (m_rows.isEmpty()) return;
    beginRemoveRows({}, 0, count() - 1);
    m_rows.clear();
    // Left filled, it would make append() skip these ids when they come again.
    m_index.clear();
    endRemoveRows();
    Q_EMIT countChanged();
}

int UpdateRowsModel::append(const QList<SocialUpdate>& updates)
{
    QList<FeedRow> fresh;
    QHash<QString, int> seen;
    for (const SocialUpdate& u : updates) {
        // Skips ids already in the model and repeats within the batch; the first one wins and an
        // existing row is not refreshed. With A present, appending A, B, B, C adds B and C,
        // announces rows 1 to 2 and returns 2.
        if (m_index.contains(u.id) || seen.contains(u.id)) continue;
        seen.insert(u.id, 0);
        fresh.append(FeedRow::of(u));
    }
    if (fresh.isEmpty()) return 0;
    const int first = count();
    beginInsertRows({}, first, first + static_cast<int>(fresh.size()) - 1);
    for (FeedRow& r : fresh) {
        // The size before the append is the new row's position, and the id has to be read before
        // the row is moved.
        m_index.insert(r.update.id, static_cast<int>(m_rows.size()));
        m_rows.append(std::move(r));
    }
    endInsertRows();
    Q_EMIT countChanged();
    // Moving the rows out empties the elements, not the list, so its size is still the number
    // added.
    return static_cast<int>(fresh.size());
}
