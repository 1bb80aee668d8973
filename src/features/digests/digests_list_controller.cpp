/*
 * Keeps a paged list of digest cards for the screen and decides when to fetch more. Opening or
 * refreshing loads page 1 and replaces the cards; scrolling near the end loads the next page and
 * merges its cards into the groups already shown. The loading flags block overlapping next pages,
 * and the generation number lets an answer recognise that a newer first load has overtaken it.
 * State is changed after a wait only once the controller is known to be alive and the generation
 * still matches.
 */
#include "features/digests/digests_list_controller.h"

#include "utils/async.h"
#include "utils/clock.h"
#include "utils/path_segment.h"

#include <QPointer>

int DigestCardsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant DigestCardsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const DigestCardRow& r = m_rows.at(index.row());
    switch (role) {
    case DigestIdRole: return r.digestId;
    case TypeLabelRole: return r.typeLabel;
    case TimeTextRole: return r.timeText;
    case PreviewRole: return r.preview;
    case HasAudioRole: return r.hasAudio;
    // Cards other than the first of a group answer an empty heading, so the view can draw the
    // heading from the card itself without comparing neighbours.
    case HeadingRole: return r.opensGroup ? r.group : QString();
    case FirstGroupRole: return index.row() == 0;
    default: return {};
    }
}

QHash<int, QByteArray> DigestCardsModel::roleNames() const
{
    return {{DigestIdRole, "digestId"}, {TypeLabelRole, "typeLabel"}, {TimeTextRole, "timeText"}, {PreviewRole, "preview"},
            {HasAudioRole, "hasAudio"}, {HeadingRole, "heading"},     {FirstGroupRole, "firstGroup"}};
}

QStringList DigestCardsModel::groups() const
{
    QStringList out;
    for (const DigestCardRow& r : m_rows) {
        if (r.opensGroup) out << r.group;
    }
    return out;
}

void DigestCardsModel::clear()
{
    if (m_rows.isEmpty()) return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void DigestCardsModel::add(const QList<DigestCardRow>& rows)
{
    for (DigestCardRow row : rows) {
        int end = -1; // one past the last row of the row's group
        // The scan runs to the end so that the last match wins. With rows Today, Today, Yesterday,
        // a new Today card gets end = 2 and is inserted at 2, before Yesterday; a "Mar 4" card
        // finds no match, opens its group and goes to 3.
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows.at(i).group == row.group) end = i + 1;
        }
        row.opensGroup = end < 0;
        const int at = end < 0 ? count() : end;
        // The position must be announced before the list changes, and each row is announced by
        // itself because the rows of one page may land in different groups.
        beginInsertRows({}, at, at);
        m_rows.insert(at, std::move(row));
        endInsertRows();
    }
}

DigestsListController::DigestsListController(DigestRepository repository, const Clock& clock, Push push, QObject* parent)
    : QObject(parent)
    , m_repository(std::move(repository))
    , m_clock(clock)
    , m_push(std::move(push))
{
}

DigestCardRow DigestsListController::rowOf(const Digest& digest, const QDateTime& now)
{
    DigestCardRow row;
    row.digestId = digest.id;
    row.typeLabel = digest.typeLabel();
    row.timeText = digest.timeOfDay();
    row.preview = digest.contentPreview();
    row.hasAudio = digest.hasAudio();
    row.group = digest.formattedDate(now);
    return row;
}

DigestsListController::ViewState DigestsListController::viewState() const
{
    // Loading starts out true, so the page shows as loading even before start() is called.
    if (m_loading) return ViewState::Loading;
    return m_cards.count() > 0 ? ViewState::List : ViewState::Empty;
}

PageView::State DigestsListController::view() const
{
    switch (viewState()) {
    case ViewState::Loading: return PageView::State::Loading;
    case ViewState::Empty: return PageView::State::Empty;
    case ViewState::List: break;
    }
    return PageView::State::Ready;
}

void DigestsListController::start()
{
    if (m_started) return;
    m_started = true;
    detach(loadFirst(), QStringLiteral("digests list"));
}

void DigestsListController::refresh()
{
    // Marking the list as started keeps a later start() from loading page 1 a second time.
    m_started = true;
    detach(loadFirst(), QStringLiteral("digests refresh"));
}

void DigestsListController::onScroll(double offset, double maxExtent)
{
    if (m_loading || m_loadingMore || !m_hasMore) return;
    // With a largest offset of 1000 the next page is asked for from offset 800 on. A list too
    // short to scroll has 0, so offset 0 already qualifies.
    if (offset >= maxExtent - nearEnd) detach(loadMore(), QStringLiteral("digests next page"));
}

void DigestsListController::openRow(int row)
{
    if (row < 0 || row >= m_cards.count() || !m_push) return;
    m_push(QStringLiteral("/digest/") + pathSegment(m_cards.at(row).digestId));
}

QCoro::Task<void> DigestsListController::loadFirst()
{
    QPointer<DigestsListController> self(this);
    // Raising the number makes every earlier load stale, including an earlier refresh. Those loads
    // leave without touching the flags, so this one has to reset them itself.
    const quint64 generation = ++m_generation;
    m_loading = true;
    // A next page on its way belongs to the list this replaces.
    m_loadingMore = false;
    Q_EMIT changed();
    const DigestListResponse answer = co_await m_repository.getDigests(1);
    // The pointer is tested first, since reading the generation of a destroyed controller would be
    // invalid.
    if (!self || generation != m_generation) co_return;
    const QDateTime now = m_clock.now();
    QList<DigestCardRow> rows;
    for (const Digest& d : answer.digests) rows << rowOf(d, now);
    m_cards.clear();
    m_cards.add(rows);
    // A failed answer carries 0 total pages, so 1 < 0 is false: the cards stay empty and no
    // further page is asked for.
    m_hasMore = answer.pagination.page < answer.pagination.totalPages;
    m_page = 1;
    m_loading = false;
    Q_EMIT changed();
}

QCoro::Task<void> DigestsListController::loadMore()
{
    // The checks are repeated here because this coroutine sets the flag they rely on, and it must
    // do so before its first wait.
    if (m_loading || m_loadingMore || !m_hasMore) co_return;
    QPointer<DigestsListController> self(this);
    // The number is only remembered, not raised: a next page belongs to the current list and must
    // not outdate it.
    const quint64 generation = m_generation;
    m_loadingMore = true;
    Q_EMIT changed();
    const DigestListResponse answer = co_await m_repository.getDigests(m_page + 1);
    if (!self || generation != m_generation) co_return;
    const QDateTime now = m_clock.now();
    QList<DigestCardRow> rows;
    for (const Digest& d : answer.digests) rows << rowOf(d, now);
    m_cards.add(rows);
    m_hasMore = answer.pagination.page < answer.pagination.totalPages;
    ++m_page;
    m_loadingMore = false;
    Q_EMIT changed();
}
