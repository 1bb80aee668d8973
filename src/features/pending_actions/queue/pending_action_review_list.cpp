/*
 * Keeps a flat Qt list model of review records in which comment replies that share a groupKey form
 * one group row and other records are cards. New records are first turned into sorted base rows
 * and a UTF-8 search index; a query then marks the matching records, builds the shown rows from
 * those marks, and edits the old rows into the new ones with the smallest signals it can afford.
 * Decisions run as coroutines against the repository, and the state they share (row actions,
 * selection, bulk flag) is set before the wait and cleared after it. Row lookups by id go through
 * a lazily rebuilt index, which goes stale whenever rows are applied.
 */
#include "features/pending_actions/queue/pending_action_review_list.h"

#include "app/toast_queue.h"
#include "models/pending_action.h"
#include "repositories/pending_action_repository.h"
#include "app/app_services.h"
#include "routing/router.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/provider_icons.h"
#include "utils/url_opener.h"
#include "utils/path_segment.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <string_view>

using pending_review::ReviewRecord;
using pending_review::ReviewRecordPtr;

namespace {

// The earlier of two records, oldest first; records without a time go after the dated ones.
bool reviewOlderFirst(const ReviewRecordPtr& a, const ReviewRecordPtr& b)
{
    if (a->createdAt && b->createdAt) return a->createdAtMs < b->createdAtMs;
    // Two undated records compare as equal here, so a stable sort leaves them in the order they
    // came.
    return a->createdAt.has_value() && !b->createdAt.has_value();
}

// Joins name and handle only when the handle adds something. Author "Ann" with handle "ann1" gives
// "Ann · @ann1", and with no author it gives "@ann1". A handle made only of digits, such as
// "12345", or one equal to the name is dropped, so the label can be empty when the name is empty
// too.
QString authorLabelOf(const ReviewRecord& r)
{
    static const QRegularExpression digitsOnly(QStringLiteral("^\\d+$"));
    const QString author = pending_action::text(r.payload(), "commentAuthorName");
    const QString handle = pending_action::text(r.payload(), "commentAuthorHandle");
    if (handle.isEmpty() || handle == author || digitsOnly.match(handle).hasMatch()) return author;
    return author.isEmpty() ? QLatin1Char('@') + handle : author + QStringLiteral(" · @") + handle;
}

} // namespace

PendingActionReviewList::PendingActionReviewList(QObject* parent)
    : QAbstractListModel(parent)
{
}

PendingActionReviewList::PendingActionReviewList(AppServices& services, QObject* parent)
    : QAbstractListModel(parent)
    , m_services(&services)
{
}

PendingActionReviewList::~PendingActionReviewList() = default;


// Null when the model has no services; respond and runBulk then return before they mark anything
// as busy.
PendingActionRepository* PendingActionReviewList::repository() const
{
    return m_services ? &m_services->pendingActions() : nullptr;
}

QDateTime PendingActionReviewList::now() const
{
    return m_services ? m_services->clock().now() : QDateTime::currentDateTime();
}

// The base rows and the search index must be rebuilt before shownRows runs, because it reads both
// by record position. The current query stays in force for the new records.
void PendingActionReviewList::setRecords(const QList<ReviewRecordPtr>& records)
{
    m_allRecords = records;
    buildBaseRows();
    show(shownRows());
}

void PendingActionReviewList::setRecords(const QList<ReviewRecordPtr>& records, const QString& query)
{
    // The query is stored first so that records and query reach the rows in a single update,
    // without an interim list filtered by the old query.
    m_search = pending_review::SearchMatch(query);
    setRecords(records);
}

void PendingActionReviewList::setQuery(const QString& query)
{
    pending_review::SearchMatch search(query);
    // A different text that yields the same needle changes no match, so neither the scan nor the
    // row diff is run.
    if (search.needle() == m_search.needle()) return;
    m_search = std::move(search);
    show(shownRows());
}

void PendingActionReviewList::show(QList<Row> rows)
{
    const int before = static_cast<int>(m_rows.size());
    const int recordsBefore = recordCount();
    applyRows(std::move(rows));
    if (before != rowCount() || recordsBefore != recordCount()) Q_EMIT countChanged();
}

void PendingActionReviewList::setHasMore(bool hasMore, bool loadMoreFailed)
{
    if (m_hasMore == hasMore && m_loadMoreFailed == loadMoreFailed) return;
    m_hasMore = hasMore;
    m_loadMoreFailed = loadMoreFailed;
    Q_EMIT hostChanged();
}

// Order of rows: critical ones first, then newest first, with undated rows after dated ones. At
// the same millisecond a group goes before a card, and then the lower seq wins. A seq is the
// position of one of the row's own records, so no two rows tie and the unstable std::sort still
// gives one fixed result.
bool PendingActionReviewList::rowBefore(const Row& a, const Row& b)
{
    if (a.critical != b.critical) return a.critical;
    if (a.sortTime && b.sortTime) {
        if (a.sortMs != b.sortMs) return a.sortMs > b.sortMs;
    } else if (a.sortTime.has_value() != b.sortTime.has_value()) {
        return a.sortTime.has_value();
    }
    if (a.group != b.group) return a.group;
    return a.seq < b.seq;
}

// Works on all records whatever the query is, so that a keystroke only has to filter. It fills
// m_baseRows, m_keyedLater and the search index together; the positions stored in them are indexes
// into m_allRecords and hold only until the next setRecords.
void PendingActionReviewList::buildBaseRows()
{
    QList<Row> groups;
    // Maps a group key to an index in groups rather than to a pointer, since appending to the list
    // may move its rows.
    QHash<QString, int> groupAt;
    QList<Row> cards;
    QHash<QString, int> cardsOfId;
    for (int pos = 0; pos < m_allRecords.size(); ++pos) {
        const ReviewRecordPtr& r = m_allRecords[pos];
        if (r->isCommentReply()) {
            // A reply without id cannot be decided or opened: it is not shown.
            if (r->id.isEmpty()) continue;
            const QString& key = r->groupKey;
            auto at = groupAt.constFind(key);
            if (at == groupAt.constEnd()) {
                at = groupAt.insert(key, static_cast<int>(groups.size()));
                Row row;
                row.key = QStringLiteral("group:") + key;
                row.group = true;
                // The group takes the position of its first reply in the record list, which is
                // what breaks ties in rowBefore.
                row.seq = pos;
                groups.append(row);
            }
            groups[*at].records.append(r);
            groups[*at].positions.append(pos);
            continue;
        }
        // Counted over the whole list first, because whether a card's id is unique is known only
        // once the last record has been read.
        ++cardsOfId[r->id];
        Row row;
        row.key = r->cardKey;
        row.records = {r};
        row.critical = r->critical;
        row.sortTime = r->createdAt;
        row.sortMs = r->createdAtMs;
        row.seq = pos;
        cards.append(row);
    }
    // A card's key is "card:<id>", numbered ("#<n>") when its id is empty or seen before: the
    // cards of such ids are numbered among the cards shown, when the rows are shown.
    m_keyedLater.assign(std::size_t(m_allRecords.size()), false);
    // The base rows carry the keys of all the records shown.
    QHash<QString, int> seenAll;
    // Cards are still in record order here, so the numbers follow that order. Two cards with id
    // "a" get "card:a" and "card:a#1"; a card with an empty id is numbered from the start, as
    // "#0". All of them are marked in m_keyedLater, including the first, because a filter can
    // change which one comes first.
    for (Row& c : cards) {
        const ReviewRecord& r = *c.records.front();
        if (!r.id.isEmpty() && cardsOfId.value(r.id) == 1) continue;
        m_keyedLater[std::size_t(c.seq)] = true;
        const int seen = seenAll[r.id]++;
        if (seen > 0 || r.id.isEmpty()) c.key = r.cardKey + QLatin1Char('#') + QString::number(seen);
    }
    for (Row& g : groups) {
        // Oldest first, the records' own order among equals.
        QList<int> order(g.records.size());
        for (int k = 0; k < order.size(); ++k) order[k] = k;
        std::stable_sort(order.begin(), order.end(), [&g](int a, int b) { return reviewOlderFirst(g.records[a], g.records[b]); });
        QList<ReviewRecordPtr> records;
        QList<int> positions;
        records.reserve(order.size());
        positions.reserve(order.size());
        for (int k : order) {
            records.append(g.records[k]);
            positions.append(g.positions[k]);
        }
        g.records = std::move(records);
        g.positions = std::move(positions);
        for (const ReviewRecordPtr& r : g.records) {
            // One critical reply makes the whole group critical, and the newest dated reply gives
            // the group its time. A group whose replies are all undated keeps an empty sortTime
            // and sorts after the dated rows of its rank.
            g.critical = g.critical || r->critical;
            if (r->createdAt && (!g.sortTime || r->createdAtMs > g.sortMs)) {
                g.sortTime = r->createdAt;
                g.sortMs = r->createdAtMs;
            }
        }
    }
    m_baseRows = groups + cards;
    std::sort(m_baseRows.begin(), m_baseRows.end(), rowBefore);

    // The index is one buffer with each text followed by a newline, plus the offset where each
    // text ends. The texts "ab" and "cde" give "ab\ncde\n" with ends 2 and 6, so record 1 starts
    // at 2 + 1 = 3. One scan of this buffer stands in for a search per record.
    m_searchHaystack.clear();
    m_searchEnds.clear();
    m_searchEnds.reserve(std::size_t(m_allRecords.size()));
    m_searchApart.clear();
    qsizetype haystackSize = 0; // exact for ASCII texts
    for (const ReviewRecordPtr& r : m_allRecords) haystackSize += r->searchText.size() + 1;
    m_searchHaystack.reserve(haystackSize);
    for (qsizetype pos = 0; pos < m_allRecords.size(); ++pos) {
        const QString& text = m_allRecords[pos]->searchText;
        // A text that isn't valid UTF-16 would be altered by the conversion, so it's left out and
        // its position noted. It still gets an end offset and a separator, which keeps
        // m_searchEnds at one entry per record.
        if (QStringView(text).isValidUtf16()) m_searchHaystack += text.toUtf8();
        else m_searchApart.push_back(pos);
        m_searchEnds.push_back(m_searchHaystack.size());
        m_searchHaystack += '\n';
    }
}

// Returns one mark per record, in record order. An empty query marks every record. The function
// relies on m_searchEnds and m_allRecords having been built from the same list.
std::vector<bool> PendingActionReviewList::searchMatches() const
{
    const std::size_t n = m_searchEnds.size();
    std::vector<bool> matched(n, m_search.isEmpty());
    if (m_search.isEmpty()) return matched;
    // A needle that is not valid UTF-16 has no exact UTF-8 form either: each record on its own.
    if (!QStringView(m_search.needle()).isValidUtf16()) {
        for (std::size_t pos = 0; pos < n; ++pos) matched[pos] = m_search.matches(*m_allRecords[qsizetype(pos)]);
        return matched;
    }
    // Between valid texts, a UTF-16 match is a UTF-8 match and the other way round: both start and
    // end on whole characters.
    const QByteArray needle = m_search.needle().toUtf8();
    const std::string_view hay(m_searchHaystack.constData(), std::size_t(m_searchHaystack.size()));
    const std::boyer_moore_horspool_searcher searcher(needle.cbegin(), needle.cend());
    // Gives the offset of the first hit at or after from, or -1. A needle of one byte takes the
    // plain character search, where the skip table of the searcher would gain nothing.
    const auto next = [&](qsizetype from) -> qsizetype {
        if (needle.size() == 1) {
            const std::size_t at = hay.find(needle.front(), std::size_t(from));
            return at == std::string_view::npos ? -1 : qsizetype(at);
        }
        const auto found = std::search(hay.cbegin() + from, hay.cend(), searcher);
        return found == hay.cend() ? -1 : qsizetype(found - hay.cbegin());
    };
    // The hits come in order; a record is done with at its first hit that lies wholly inside
    // its own text (a hit across a separator belongs to no record).
    const qsizetype length = needle.size();
    std::size_t record = 0;
    qsizetype from = 0;
    while (record < n) {
        // Hits only move forward, and so does record, so the walk over the records is linear. With
        // "ab\ncde\n", the needle "d" hits at 4: record 0 ends at 2 and is passed, record 1 spans
        // 3 to 6 and is marked, and the scan goes on at 7.
        const qsizetype hit = next(from);
        if (hit < 0) break;
        while (record < n && m_searchEnds[record] <= hit) ++record;
        if (record == n) break;
        const qsizetype start = record == 0 ? 0 : m_searchEnds[record - 1] + 1;
        // Both ends are checked because a needle may contain a newline. "b\nc" hits at 1 in
        // "ab\ncde\n" but would end at 4, past the end 2 of record 0, so it marks nothing. The
        // lower bound turns down a hit that starts on the separator itself.
        if (hit >= start && hit + length <= m_searchEnds[record]) {
            matched[record] = true;
            from = m_searchEnds[record] + 1;
            ++record;
        } else {
            // Advances by one byte, not by the needle's length, so that an overlapping hit inside
            // the next record isn't missed.
            from = hit + 1;
        }
    }
    // These records take up no bytes in the buffer, so the scan can't have marked them; each is
    // tested directly. The loop above leaves by break rather than return so that this step is
    // reached.
    for (qsizetype pos : m_searchApart) matched[std::size_t(pos)] = m_search.matches(*m_allRecords[pos]);
    return matched;
}

QList<ReviewRecordPtr> PendingActionReviewList::matchedRecords() const
{
    // With no record filtered out, the list itself is returned and no marks are read.
    if (m_matchedCount == m_allRecords.size()) return m_allRecords;
    QList<ReviewRecordPtr> out;
    out.reserve(m_matchedCount);
    for (qsizetype pos = 0; pos < m_allRecords.size(); ++pos)
        if (m_matched[std::size_t(pos)]) out.append(m_allRecords[pos]);
    return out;
}

// Besides returning the rows, this stores m_matched and m_matchedCount, which matchedRecords and
// the bulk actions read later. It must therefore run after each change of records or query.
QList<PendingActionReviewList::Row> PendingActionReviewList::shownRows()
{
    const qsizetype n = m_allRecords.size();
    // The query's hits in one scan of the search texts, then one pass over the marks (the
    // records themselves are read only for the cards keyed by their place among those shown).
    m_matched = searchMatches();
    const std::vector<bool>& matched = m_matched;
    m_matchedCount = 0;
    std::vector<int> number;
    QHash<QString, int> seen;
    for (qsizetype pos = 0; pos < n; ++pos) {
        if (!matched[std::size_t(pos)]) continue;
        ++m_matchedCount;
        if (m_keyedLater[std::size_t(pos)]) {
            // Allocated at the first such card, so lists whose ids are all present and unique pay
            // nothing for it.
            if (number.empty()) number.assign(std::size_t(n), 0);
            number[std::size_t(pos)] = seen[m_allRecords[pos]->id]++;
        }
    }
    // Every record matches: the rows are the base rows themselves, shared, not copied.
    if (m_matchedCount == n) return m_baseRows;
    QList<Row> rows;
    rows.reserve(m_baseRows.size());
    for (const Row& base : m_baseRows) {
        if (!base.group) {
            if (!matched[std::size_t(base.seq)]) continue;
            rows.append(base);
            if (m_keyedLater[std::size_t(base.seq)]) {
                const ReviewRecord& r = *base.records.front();
                const int seen = number[std::size_t(base.seq)];
                // The number counts only the cards shown. If two cards have id "a" and only the
                // second matches, its base key "card:a#1" becomes "card:a" here. An empty id keeps
                // its number even at 0.
                rows.back().key = seen > 0 || r.id.isEmpty() ? r.cardKey + QLatin1Char('#') + QString::number(seen) : r.cardKey;
            }
            continue;
        }
        qsizetype kept = 0;
        for (int pos : base.positions) kept += matched[std::size_t(pos)] ? 1 : 0;
        if (kept == 0) continue;
        // A group that matches in full is taken over as it is, with the order, time and rank
        // worked out in buildBaseRows.
        if (kept == base.records.size()) {
            rows.append(base);
            continue;
        }
        // Some of the post's replies match: the group of those, dated and ranked by them.
        Row row;
        // The key stays the same although replies drop out, so applyRows sees a changed row and
        // not a removal plus an insertion.
        row.key = base.key;
        row.group = true;
        // Starts above every valid position so that std::min settles on the first kept reply. With
        // replies at 4, 7 and 9 of which 7 and 9 match, seq becomes 7.
        row.seq = int(n);
        row.records.reserve(kept);
        for (int k = 0; k < base.records.size(); ++k) {
            if (!matched[std::size_t(base.positions[k])]) continue;
            const ReviewRecordPtr& r = base.records[k];
            row.records.append(r);
            row.seq = std::min(row.seq, base.positions[k]);
            row.critical = row.critical || r->critical;
            if (r->createdAt && (!row.sortTime || r->createdAtMs > row.sortMs)) {
                row.sortTime = r->createdAt;
                row.sortMs = r->createdAtMs;
            }
        }
        rows.append(std::move(row));
    }
    // The rows of all the records are in order; only a group ranked by some of its replies moves.
    if (!std::is_sorted(rows.begin(), rows.end(), rowBefore)) std::sort(rows.begin(), rows.end(), rowBefore);
    return rows;
}

// Turns m_rows into the given rows by key: first removals, then a walk from the top that moves,
// inserts or updates. Each change to the list's structure sits between its begin and end calls, as
// attached views need. Keys must be unique within each list.
void PendingActionReviewList::applyRows(QList<Row> rows)
{
    // Set before anything else, so that a lookup made from a slot during the signals below doesn't
    // trust row numbers of the old list.
    m_rowOfIdStale = true;
    if (rows.isEmpty() && m_rows.isEmpty()) return;
    if (rows.isEmpty()) {
        beginRemoveRows({}, 0, static_cast<int>(m_rows.size()) - 1);
        m_rows.clear();
        endRemoveRows();
        return;
    }
    if (m_rows.isEmpty()) {
        beginInsertRows({}, 0, static_cast<int>(rows.size()) - 1);
        m_rows = std::move(rows);
        endInsertRows();
        return;
    }
    // The same rows in the same order (a keystroke that keeps every row): only changed content.
    if (rows.size() == m_rows.size()
        && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(), [](const Row& a, const Row& b) { return a.key == b.key; })) {
        for (int i = 0; i < rows.size(); ++i) {
            const Row& next = rows.at(i);
            // A row that is unchanged sends no signal, so its delegate isn't asked for its data
            // again.
            if (m_rows.at(i).records == next.records && m_rows.at(i).critical == next.critical && m_rows.at(i).sortMs == next.sortMs) continue;
            m_rows[i] = next;
            Q_EMIT dataChanged(index(i), index(i));
        }
        return;
    }
    // Each removal, move and insertion shifts the rows after it. Past a budget linear in the
    // two lists (a search that keeps every other row of thousands), what is left is one reset:
    // a keystroke never costs the square of the rows.
    qsizetype budget = 8 * (m_rows.size() + rows.size()) + 256;
    const auto afford = [&budget](qsizetype work) {
        budget -= work;
        return budget >= 0;
    };
    // Can be called halfway through the edits, since each finished step leaves m_rows and the
    // views in agreement. It moves rows away, so callers must return at once.
    const auto reset = [this, &rows] {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    };

    QSet<QString> wanted;
    wanted.reserve(rows.size());
    for (const Row& row : rows) wanted.insert(row.key);

    // Rows that go, in runs from the end.
    for (int last = static_cast<int>(m_rows.size()) - 1; last >= 0;) {
        if (wanted.contains(m_rows[last].key)) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !wanted.contains(m_rows[first - 1].key)) --first;
        if (!afford(m_rows.size() - last)) return reset();
        beginRemoveRows({}, first, last);
        m_rows.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }

    // After the removals each key left in m_rows is also wanted, so a key in this set is moved
    // into place and one outside it is inserted.
    QSet<QString> present;
    present.reserve(m_rows.size());
    for (const Row& row : m_rows) present.insert(row.key);

    auto sameContent = [](const Row& a, const Row& b) {
        return a.records == b.records && a.critical == b.critical && a.sortMs == b.sortMs;
    };
    // At step i the rows before i already match the target. For A B C becoming C A B, C is found
    // at 2 and moved to 0, after which A and B are in place without further signals.
    for (int i = 0; i < rows.size(); ++i) {
        if (i < m_rows.size() && m_rows[i].key == rows[i].key) {
            if (!sameContent(m_rows[i], rows[i])) {
                m_rows[i] = rows[i];
                Q_EMIT dataChanged(index(i), index(i));
            }
            continue;
        }
        if (present.contains(rows[i].key)) {
            // The key is present but isn't at i, and the rows above are settled, so it must lie
            // further down. Unique keys are what make this scan end.
            int from = i + 1;
            while (m_rows[from].key != rows[i].key) ++from;
            if (!afford(2 * (from - i))) return reset();
            beginMoveRows({}, from, from, {}, i);
            m_rows.move(from, i);
            endMoveRows();
            // A moved row may also have new content, which the move signal doesn't tell the view.
            if (!sameContent(m_rows[i], rows[i])) {
                m_rows[i] = rows[i];
                Q_EMIT dataChanged(index(i), index(i));
            }
            continue;
        }
        int last = i;
        while (last + 1 < rows.size() && !present.contains(rows[last + 1].key)) ++last;
        if (!afford(m_rows.size() - i + (last - i + 1))) return reset();
        beginInsertRows({}, i, last);
        // The run in one go: the rows after it shift once.
        m_rows.insert(i, last - i + 1, Row());
        for (int k = i; k <= last; ++k) m_rows[k] = rows[k];
        endInsertRows();
        // The loop's own increment then continues with the first row after the inserted run.
        i = last;
    }
}

// Maps each reply in a group to the group's row, so a change to one reply can refresh the row that
// holds it. Empty ids are left out, and of several rows with the same id the lowest one is kept.
void PendingActionReviewList::reindex() const
{
    m_rowOfIdStale = false;
    m_rowOfId.clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        for (const ReviewRecordPtr& r : m_rows[i].records) {
            if (!r->id.isEmpty()) m_rowOfId.insert(r->id, i);
        }
    }
}

QStringList PendingActionReviewList::rowKeys() const
{
    QStringList keys;
    for (const Row& row : m_rows) keys << row.key;
    return keys;
}

int PendingActionReviewList::rowCount(const QModelIndex& parent) const
{
    // A flat list has no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QHash<int, QByteArray> PendingActionReviewList::roleNames() const
{
    return {{KindRole, "kind"},
            {KeyRole, "rowKey"},
            {ActionIdRole, "actionId"},
            {IconRole, "glyph"},
            {TitleRole, "title"},
            {LineRole, "line"},
            {PlatformRole, "platform"},
            {AgeRole, "age"},
            {StrategyIdRole, "strategyId"},
            {ShowButtonsRole, "showButtons"},
            {ChoosesReplyRole, "choosesReply"},
            {RowActionRole, "rowAction"},
            {SelectedRole, "selected"},
            {CriticalRole, "critical"},
            {PlatformIconRole, "platformIcon"},
            {PostTextRole, "postText"},
            {PostUrlRole, "postUrl"},
            {CountLineRole, "countLine"},
            {ApproveAllLabelRole, "approveAllLabel"},
            {ApprovingRole, "approving"},
            {RepliesRole, "replies"}};
}

// A group is one model row, so the state of its replies (selected, expanded, decision under way)
// travels inside this list. Any change to one of them must signal the group's row for the view to
// see it.
QVariantList PendingActionReviewList::repliesOf(const Row& row) const
{
    QVariantList out;
    int position = 0;
    for (const ReviewRecordPtr& r : row.records) {
        const bool expanded = m_expanded.contains(r->id);
        out.append(QVariantMap{{QStringLiteral("actionId"), r->id},
                               {QStringLiteral("position"), position++},
                               {QStringLiteral("author"), authorLabelOf(*r)},
                               {QStringLiteral("comment"), pending_action::text(r->payload(), "commentText")},
                               {QStringLiteral("draft"), pending_action::text(r->payload(), "draftText")},
                               {QStringLiteral("critical"), r->critical},
                               {QStringLiteral("showButtons"), !r->terminal},
                               {QStringLiteral("rowAction"), int(rowActionOf(r->id))},
                               {QStringLiteral("selected"), m_selected.contains(r->id)},
                               {QStringLiteral("expanded"), expanded}});
    }
    return out;
}

QVariant PendingActionReviewList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Row& row = m_rows[index.row()];
    // Relies on each row holding at least one record. For a group this is its oldest dated reply,
    // or its first one if none has a date.
    const ReviewRecord& first = *row.records.front();
    switch (role) {
    case KindRole: return QVariant::fromValue(row.group ? RowKind::Group : RowKind::Card);
    case KeyRole: return row.key;
    case ActionIdRole: return row.group ? QString() : first.id;
    case IconRole: return first.projection.icon;
    case TitleRole: return first.projection.title;
    case LineRole: return first.projection.line;
    case PlatformRole: return (row.group ? first.replyPlatform : first.platform).toUpper();
    case AgeRole:
        // A group shows its age in CountLineRole instead, taken from its newest reply.
        if (row.group) return {};
        return pending_review::formatAge(first.createdAtText, now());
    case StrategyIdRole: return first.strategyId;
    case ShowButtonsRole: return !first.terminal;
    case ChoosesReplyRole: return first.optionsPhase;
    case RowActionRole: return int(row.group ? RowAction::NoAction : rowActionOf(first.id));
    case SelectedRole: return !row.group && m_selected.contains(first.id);
    case CriticalRole: return row.critical;
    case PlatformIconRole: {
        // Only an asset the app carries; the fallback glyph otherwise.
        const QString asset = providerIconAsset(first.replyPlatform).value_or(QString());
        // The check goes through Qt's resource prefix ":/", but the path is returned without it.
        return !asset.isEmpty() && QFile::exists(QStringLiteral(":/") + asset) ? asset : QString();
    }
    case PostTextRole:
        // Replies under one post may not all carry its text, so the first one that is not empty is
        // used.
        for (const ReviewRecordPtr& r : row.records) {
            if (QString t = pending_action::text(r->payload(), "parentPostText"); !t.isEmpty()) return t;
        }
        return QString();
    case PostUrlRole:
        for (const ReviewRecordPtr& r : row.records) {
            if (QString t = pending_action::text(r->payload(), "parentPostUrl"); !t.isEmpty()) return t;
        }
        return QString();
    case CountLineRole: {
        const int n = static_cast<int>(row.records.size());
        QString line = QString::number(n) + (n == 1 ? QStringLiteral(" comment") : QStringLiteral(" comments"));
        // Without any dated reply the line is just the count, such as "3 comments" or "1 comment".
        if (row.sortTime) {
            line += QStringLiteral(" · ")
                + pending_review::formatAge(row.sortTime->toString(Qt::ISODateWithMs), now());
        }
        return line;
    }
    case ApproveAllLabelRole:
        // Counts the replies in the row, and a single reply gets no such button text. approveGroup
        // may send fewer, as it takes only those that offer approval.
        return row.records.size() >= 2 ? QStringLiteral("Approve all (") + QString::number(row.records.size()) + QLatin1Char(')')
                                       : QString();
    case ApprovingRole: return row.group && row.key == m_approvingGroup;
    case RepliesRole: return row.group ? repliesOf(row) : QVariantList();
    default: return {};
    }
}

// The returned pointer belongs to a record held by the row, so it mustn't be kept across a change
// of rows or a co_await. rowOut is left untouched when the id has no row.
const ReviewRecord* PendingActionReviewList::recordById(const QString& id, int* rowOut) const
{
    if (m_rowOfIdStale) reindex();
    const auto at = m_rowOfId.constFind(id);
    if (at == m_rowOfId.constEnd()) return nullptr;
    if (rowOut) *rowOut = *at;
    for (const ReviewRecordPtr& r : m_rows[*at].records) {
        if (r->id == id) return r.get();
    }
    return nullptr;
}

void PendingActionReviewList::touchId(const QString& id)
{
    int row = -1;
    // Sent without a role list, so the view rereads the whole row; an id without a row is ignored.
    if (recordById(id, &row)) Q_EMIT dataChanged(index(row), index(row));
}

QString PendingActionReviewList::approveSelectedLabel() const
{
    return m_selected.isEmpty() ? QStringLiteral("Approve selected")
                                : QStringLiteral("Approve selected (") + QString::number(m_selected.size()) + QLatin1Char(')');
}

void PendingActionReviewList::toggleSelectionMode()
{
    if (m_selectionMode) {
        leaveSelectionMode();
        return;
    }
    m_selectionMode = true;
    Q_EMIT selectionChanged();
    if (!m_rows.isEmpty()) Q_EMIT dataChanged(index(0), index(rowCount() - 1), {SelectedRole, RepliesRole});
}

void PendingActionReviewList::leaveSelectionMode()
{
    // The selection is emptied before the rows are signalled, so that a view reading SelectedRole
    // in response already gets false.
    const QStringList was = std::exchange(m_selected, {});
    const bool changed = m_selectionMode || !was.isEmpty();
    m_selectionMode = false;
    for (const QString& id : was) touchId(id);
    if (changed) Q_EMIT selectionChanged();
}

void PendingActionReviewList::toggleSelected(const QString& id)
{
    if (id.isEmpty()) return;
    // A list and not a set, because approveSelected sends the ids in the order they were selected.
    if (!m_selected.removeOne(id)) m_selected.append(id);
    touchId(id);
    Q_EMIT selectionChanged();
}

void PendingActionReviewList::toggleExpanded(const QString& id)
{
    if (id.isEmpty()) return;
    if (!m_expanded.remove(id)) m_expanded.insert(id);
    touchId(id);
}

void PendingActionReviewList::navigate(const QString& location)
{
    // A navigation callback, when set, takes the place of the router altogether.
    if (m_navigate) {
        m_navigate(location);
        return;
    }
    if (Router* router = m_services ? m_services->held<Router>() : nullptr) router->push(location);
}

void PendingActionReviewList::tapRow(const QString& id)
{
    // While a decision on this id is under way a tap does nothing, neither select nor open.
    if (m_rowActions.contains(id)) return;
    if (m_selectionMode) {
        toggleSelected(id);
        return;
    }
    if (!id.isEmpty()) navigate(QStringLiteral("/pending-action/") + pathSegment(id));
}

// Opens the detail page even in selection mode, where tapRow would toggle the selection.
void PendingActionReviewList::chooseReply(const QString& id)
{
    if (id.isEmpty() || m_rowActions.contains(id)) return;
    navigate(QStringLiteral("/pending-action/") + pathSegment(id));
}

void PendingActionReviewList::openStrategy(const QString& strategyId)
{
    if (!strategyId.isEmpty()) navigate(QStringLiteral("/strategies/") + pathSegment(strategyId));
}

void PendingActionReviewList::openOriginalPost(const QString& url)
{
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // Only a web address leaves the app; the post's address comes from the server.
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || !m_services) return;
    m_services->urls().openExternal(address);
}

// The broadcast calls are used only for a record shown as a card; a reply inside a group takes the
// ordinary ones. An id with no row counts as not broadcast.
void PendingActionReviewList::approve(const QString& id)
{
    int row = -1;
    const ReviewRecord* r = recordById(id, &row);
    const bool broadcast = r && !m_rows[row].group && r->isBroadcast();
    detach(respond(id, broadcast, true), QStringLiteral("[PendingReview] approve"));
}

void PendingActionReviewList::decline(const QString& id)
{
    int row = -1;
    const ReviewRecord* r = recordById(id, &row);
    const bool broadcast = r && !m_rows[row].group && r->isBroadcast();
    detach(respond(id, broadcast, false), QStringLiteral("[PendingReview] decline"));
}

// The id is taken by value because the coroutine goes on after the caller's string may be gone.
QCoro::Task<void> PendingActionReviewList::respond(QString id, bool broadcast, bool approving)
{
    PendingActionRepository* repository = this->repository();
    // An entry in m_rowActions also serves as the lock: a second approve or decline of the same id
    // ends here until the first has been answered.
    if (id.isEmpty() || m_rowActions.contains(id) || !repository) co_return;
    // The model can be destroyed during the wait, so no member may be touched after it until self
    // has been checked.
    QPointer<PendingActionReviewList> self(this);
    m_rowActions.insert(id, approving ? RowAction::Approving : RowAction::Declining);
    touchId(id);

    using Call = PendingDecision::Call;
    PendingDecision decision;
    decision.call = broadcast ? (approving ? Call::broadcastApprove : Call::broadcastReject)
                              : (approving ? Call::approve : Call::reject);
    decision.id = id;
    decision.successTitle = approving ? QStringLiteral("Approved") : QStringLiteral("Declined");
    decision.failureTitle = approving ? QStringLiteral("Couldn't approve this") : QStringLiteral("Couldn't decline this");
    decision.notReadyOn501 = true;
    decision.logTag = QStringLiteral("[PendingReview]");
    const PendingActionReply::Outcome outcome = co_await repository->decide(std::move(decision), &m_services->toasts(), this);
    if (!self) co_return;
    m_rowActions.remove(id);
    // On any other outcome the selection and the expanded state stay, so the user can try again
    // from the same row.
    if (outcome == PendingActionReply::Outcome::ok) {
        m_selected.removeOne(id);
        m_expanded.remove(id);
        Q_EMIT selectionChanged();
        if (m_host.itemResolved) m_host.itemResolved(id);
    }
    // The host may have taken the record out of the list by now, in which case this finds no row
    // and signals nothing.
    touchId(id);
}

// Keeps the records that have an id, offer approval and have a row, in the order given.
QStringList PendingActionReviewList::approvableIds(const QList<ReviewRecordPtr>& records) const
{
    if (m_rowOfIdStale) reindex();
    QStringList ids;
    for (const ReviewRecordPtr& r : records) {
        if (!r->id.isEmpty() && r->offersApprove() && m_rowOfId.contains(r->id)) ids << r->id;
    }
    return ids;
}

void PendingActionReviewList::askFirst(const QString& title, const QString& body, const QString& confirmLabel,
                                       std::function<void()> then)
{
    // Stored before the signal, since a directly connected slot may answer at once. There is room
    // for one question: a new one replaces the old, whose action then never runs.
    m_pendingConfirm = std::move(then);
    Q_EMIT confirmRequested(title, body, confirmLabel);
}

void PendingActionReviewList::answerConfirm(bool confirmed)
{
    // Cleared before the action runs, so a second answer does nothing and the action is free to
    // ask a question of its own.
    std::function<void()> then = std::exchange(m_pendingConfirm, nullptr);
    if (confirmed && then) then();
}

static void showNothingToSend(AppServices* services)
{
    if (services) services->toasts().show(QStringLiteral("Nothing to do"), QStringLiteral("I couldn't find anything to act on."), ToastVariant::warning);
}

void PendingActionReviewList::approveSelected()
{
    if (m_bulkBusy || m_selected.isEmpty()) return;
    // Only rows that offer "Approve" themselves, in selection order.
    QStringList ids;
    for (const QString& id : m_selected) {
        // A selected id that the query has filtered out has no row, so it isn't sent although it
        // stays in the selection.
        const ReviewRecord* r = recordById(id);
        if (r && r->offersApprove()) ids << id;
    }
    if (ids.isEmpty()) {
        showNothingToSend(m_services);
        return;
    }
    // The ids are copied into the action, so what is sent is what the question counted, even if
    // the selection changes before the answer.
    auto send = [this, ids] { detach(runBulk(ids, true, {}), QStringLiteral("[PendingReview] bulk approve")); };
    if (ids.size() <= kWithoutAsking) {
        send();
        return;
    }
    const QString n = QString::number(ids.size());
    askFirst(QStringLiteral("Approve ") + n + QStringLiteral(" items?"),
             QStringLiteral("This approves all ") + n + QStringLiteral(" selected items."), QStringLiteral("Approve selected"), send);
}

void PendingActionReviewList::approveAll()
{
    if (m_bulkBusy || m_matchedCount == 0) return;
    // Only records that match the current query are considered, so a search narrows what "all"
    // means.
    const QStringList ids = approvableIds(matchedRecords());
    if (ids.isEmpty()) {
        showNothingToSend(m_services);
        return;
    }
    auto send = [this, ids] { detach(runBulk(ids, true, {}), QStringLiteral("[PendingReview] bulk approve")); };
    if (ids.size() <= kWithoutAsking) {
        send();
        return;
    }
    const QString n = QString::number(ids.size());
    const QString body = m_hasMore ? QStringLiteral("This approves the ") + n
            + QStringLiteral(" items currently loaded. Items on later pages won't be included.")
                                   : QStringLiteral("This approves all ") + n + QStringLiteral(" items waiting on you.");
    askFirst(QStringLiteral("Approve all loaded items?"), body, QStringLiteral("Approve all"), send);
}

void PendingActionReviewList::declineAll()
{
    if (m_bulkBusy || m_matchedCount == 0) return;
    if (m_rowOfIdStale) reindex();
    QStringList ids;
    for (const ReviewRecordPtr& r : matchedRecords()) {
        if (!r->id.isEmpty() && m_rowOfId.contains(r->id)) ids << r->id;
    }
    if (ids.isEmpty()) return;
    // Asks whatever the number of items, unlike approveAll, and doesn't require that a record
    // offers approval.
    askFirst(QStringLiteral("Decline all loaded items?"),
             QStringLiteral("This declines the ") + QString::number(ids.size())
                 + QStringLiteral(" items currently loaded. This can't be undone."),
             QStringLiteral("Decline all"),
             [this, ids] { detach(runBulk(ids, false, {}), QStringLiteral("[PendingReview] bulk decline")); });
}

void PendingActionReviewList::approveGroup(const QString& key)
{
    if (m_bulkBusy) return;
    // The key is looked up among the rows shown, so with a query active the group holds only its
    // matching replies. The ids are copied out before the question is asked, because rows may
    // change while it's open and the iterator would then be invalid.
    const auto row = std::find_if(m_rows.cbegin(), m_rows.cend(), [&key](const Row& r) { return r.group && r.key == key; });
    if (row == m_rows.cend()) return;
    const QStringList ids = approvableIds(row->records);
    if (ids.isEmpty()) return;
    const QString n = QString::number(ids.size());
    const QString replies = ids.size() == 1 ? QStringLiteral("reply") : QStringLiteral("replies");
    askFirst(QStringLiteral("Approve all ") + n + QLatin1Char(' ') + replies + QStringLiteral(" on this post?"),
             QStringLiteral("This sends all ") + n + QStringLiteral(" drafted ") + replies + QStringLiteral(" under this post."),
             QStringLiteral("Approve all"),
             [this, ids, key] { detach(runBulk(ids, true, key), QStringLiteral("[PendingReview] group approve")); });
}

void PendingActionReviewList::setBulkBusy(bool busy)
{
    if (m_bulkBusy == busy) return;
    m_bulkBusy = busy;
    Q_EMIT bulkBusyChanged();
}

QCoro::Task<void> PendingActionReviewList::runBulk(QStringList ids, bool approving, QString groupKey)
{
    PendingActionRepository* repository = this->repository();
    // Checked again here because a confirmed action starts later than its question, and another
    // bulk run may have begun in between.
    if (ids.isEmpty() || m_bulkBusy || !repository) co_return;
    QPointer<PendingActionReviewList> self(this);
    setBulkBusy(true);
    auto setApproving = [this](const QString& key) {
        m_approvingGroup = key;
        // Signals each group row, not just one, since the row that held the mark before and the
        // one that gets it now both change.
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].group) Q_EMIT dataChanged(index(i), index(i), {ApprovingRole});
        }
    };
    if (!groupKey.isEmpty()) setApproving(groupKey);

    const bool answered = co_await repository->decideMany(ids, approving, &m_services->toasts(), this);
    if (!self) co_return;
    // Without an answer the selection mode and the selected ids are kept, and no refresh is
    // started.
    if (answered) {
        leaveSelectionMode();
        if (m_host.refresh) {
            QCoro::Task<void> refreshing = m_host.refresh();
            co_await std::move(refreshing);
            // The refresh is a second wait in which the model may be destroyed, so self is checked
            // again.
            if (!self) co_return;
        }
    }
    if (!groupKey.isEmpty()) setApproving({});
    // Cleared only after the refresh, so no other bulk action can start on rows that are about to
    // be replaced.
    setBulkBusy(false);
}

void PendingActionReviewList::loaderShown()
{
    // After a failed page the loader coming into view doesn't fetch again; the retry goes through
    // retryLoadMore.
    if (m_hasMore && !m_loadMoreFailed && m_host.loadMore) m_host.loadMore();
}

void PendingActionReviewList::retryLoadMore() { Q_EMIT retryLoadMoreRequested(); }

void PendingActionReviewList::pullToRefresh()
{
    if (m_host.refresh) detach(m_host.refresh(), QStringLiteral("[PendingReview] refresh"));
}
