/*
 * Keeps three parallel lists, in which conversation i, row i and meta i describe the same thread,
 * so each change of order must reach all of them. A merge works out one order from the sort keys
 * in the metas and applies it to the three lists in turn. Building a row also writes its time span
 * into the meta, and later clock updates compare against that span to skip rows whose text still
 * holds.
 */
#include "features/messaging/inbox_shown_list.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Where each place of a merge takes its item from: a held index, or ~(an incoming index).
using InboxMergeOrder = std::vector<qsizetype>;

// Every index in the order must occur once, because items are moved out of their source and a
// second visit would find a moved-from value.
template <typename T>
QList<T> inboxMergedAs(QList<T> held, QList<T> incoming, const InboxMergeOrder& order)
{
    QList<T> out;
    out.reserve(qsizetype(order.size()));
    // Moved out when the list is ours alone; a list shared with a reader is copied from.
    const bool own = held.isDetached();
    // Ownership is tested before data() is called, since the non-const data() would itself detach
    // a shared list and copy it whole.
    T* heldData = own ? held.data() : nullptr;
    for (const qsizetype from : order) {
        // The complement keeps incoming index 0 apart from held index 0: ~0 is -1, and ~(-1) gives
        // 0 back. A plain minus sign could not tell the two apart.
        if (from < 0) out.append(std::move(incoming[~from]));
        else if (own) out.append(std::move(heldData[from]));
        else out.append(held.at(from));
    }
    return out;
}

} // namespace

void InboxShownList::clear()
{
    m_conversations.clear();
    m_rows.clear();
    m_meta.clear();
}

void InboxShownList::add(QList<SocialConversation> conversations, inbox::ParsedInboxTimes& times)
{
    if (conversations.isEmpty()) return;
    QList<Meta> metas;
    metas.reserve(conversations.size());
    for (const SocialConversation& c : std::as_const(conversations)) {
        Meta meta;
        meta.at = times.at(c.updatedTime);
        meta.sortKey = inbox::newestFirstKey(meta.at);
        meta.accountKey = inbox::conversationKey(c);
        metas.append(std::move(meta));
    }
    // The answer sorted on its own (stable), then merged: on equal times the held one first.
    std::vector<qsizetype> sorted(size_t(conversations.size()));
    std::iota(sorted.begin(), sorted.end(), qsizetype(0));
    std::stable_sort(sorted.begin(), sorted.end(), [&](qsizetype a, qsizetype b) { return metas[a].sortKey > metas[b].sortKey; });
    InboxMergeOrder order;
    order.reserve(size_t(m_meta.size() + conversations.size()));
    qsizetype h = 0;
    size_t n = 0;
    while (h < m_meta.size() || n < sorted.size()) {
        // With held keys 50, 30 and incoming keys 40, 30 the order becomes 0, ~0, 1, ~1; the >= is
        // what puts the held 30 first.
        if (n == sorted.size() || (h < m_meta.size() && m_meta[h].sortKey >= metas[sorted[n]].sortKey)) order.push_back(h++);
        else order.push_back(~sorted[n++]);
    }
    QList<InboxRow> rows;
    rows.reserve(conversations.size());
    // Rows are built before the merges below, which move the conversations and metas away; rowOf
    // also fills in each meta's time span here.
    for (qsizetype i = 0; i < conversations.size(); ++i) rows.append(rowOf(conversations[i], metas[i]));
    m_conversations = inboxMergedAs(std::move(m_conversations), std::move(conversations), order);
    m_rows = inboxMergedAs(std::move(m_rows), std::move(rows), order);
    m_meta = inboxMergedAs(std::move(m_meta), std::move(metas), order);
}

void InboxShownList::update(const InboxRowContext& context, const QDateTime& now)
{
    const bool rebuild = !m_contextSet || context.accountsVersion != m_context.accountsVersion || context.icons != m_context.icons;
    m_context = context;
    m_contextSet = true;
    // Stored before any row is touched, because rowOf and setTime read the time and context from
    // the members.
    m_now = now;
    if (rebuild) {
        for (qsizetype i = 0; i < m_conversations.size(); ++i) m_rows[i] = rowOf(m_conversations.at(i), m_meta[i]);
        return;
    }
    const qint64 at = now.toMSecsSinceEpoch();
    for (qsizetype i = 0; i < m_meta.size(); ++i) {
        Meta& meta = m_meta[i];
        // The upper end is exclusive: a span of [60000, 120000) keeps its text at 119999 and is
        // renewed at 120000.
        if (at >= meta.timeFrom && at < meta.timeUntil) continue;
        setTime(m_rows[i], meta);
    }
}

InboxRow InboxShownList::rowOf(const SocialConversation& c, Meta& meta) const
{
    InboxRow r;
    r.id = c.id;
    r.name = c.displayName();
    r.initial = r.name.isEmpty() ? QStringLiteral("?") : r.name.left(1).toUpper();
    setTime(r, meta);
    r.accountLine = inbox::accountLine(m_context.accounts, c).value_or(QString());
    r.snippet = c.snippet ? *c.snippet : QStringLiteral("No messages yet");
    r.icon = m_context.icons ? inbox::platformIcon(c.platform.toUpper()) : QString();
    r.unread = c.unreadCount;
    return r;
}

void InboxShownList::setTime(InboxRow& row, Meta& meta) const
{
    row.time = inbox::relativeTimeAt(meta.at, m_now);
    // Text and span must come from the same m_now, or update would keep a text past its time.
    std::tie(meta.timeFrom, meta.timeUntil) = inbox::relativeTimeSpan(meta.at, m_now);
}
