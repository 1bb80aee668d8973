/*
 * Feeds the broadcast history list: a coroutine asks the client for a page, each saga in the reply
 * becomes a row whose badge, chips and age are worked out once, and the model hands those rows to
 * the view by role. The controller keeps the page number, filter, error text and loading flags,
 * and signals a change after altering them. A generation number ties a request to the list it was
 * made for: starting over raises it, asking for a further page keeps it.
 */
#include "features/messaging/broadcasts/broadcast_activity_controller.h"

#include "utils/async.h"
#include "utils/clock.h"
#include "utils/path_segment.h"

#include <QPointer>
#include <QVariantMap>

QVariant BroadcastSagaModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Row& r = m_rows[index.row()];
    switch (role) {
    case SagaIdRole: return r.saga.sagaId;
    case TitleRole: return r.saga.title;
    case StarterRole: return r.saga.starter;
    case InitialRole: return r.saga.starter.isEmpty() ? QStringLiteral("?") : r.saga.starter.left(1).toUpper();
    case BadgeTextRole: return r.badge.text;
    case BadgeColorRole: return r.badge.color;
    case BadgeIconRole: return r.badge.icon;
    // No colour of its own: the view draws it in the theme's secondary text colour.
    case BadgeNeutralRole: return !r.badge.color.isValid();
    case ChipsRole: {
        // QML reads a list of maps as an array of objects, so the chips need no type of their own
        // there. An invalid colour is flagged as neutral for the same reason as the badge's.
        QVariantList chips;
        for (const broadcast_rules::Chip& c : r.chips)
            chips << QVariantMap{{QStringLiteral("text"), c.text}, {QStringLiteral("color"), c.color}, {QStringLiteral("icon"), c.icon},
                                  {QStringLiteral("neutral"), !c.color.isValid()}};
        return chips;
    }
    case AgeRole: return r.age;
    case TappableRole: return !r.saga.sagaId.isEmpty();
    default: return {};
    }
}

QHash<int, QByteArray> BroadcastSagaModel::roleNames() const
{
    return {{SagaIdRole, "sagaId"},         {TitleRole, "title"},         {StarterRole, "starter"}, {InitialRole, "initial"},
            {BadgeTextRole, "badgeText"},   {BadgeColorRole, "badgeColor"}, {BadgeIconRole, "badgeIcon"}, {BadgeNeutralRole, "badgeNeutral"},
            {ChipsRole, "chips"},           {AgeRole, "age"},             {TappableRole, "tappable"}};
}

void BroadcastSagaModel::replace(QList<Row> rows)
{
    // The last index is inclusive: 20 rows are removed as 0 to 19. An empty list would give -1,
    // hence the test.
    if (!m_rows.isEmpty()) {
        beginRemoveRows({}, 0, int(m_rows.size()) - 1);
        m_rows.clear();
        endRemoveRows();
    }
    append(std::move(rows));
    // append returns without a signal for an empty list, so a first page without rows is announced
    // here.
    Q_EMIT countChanged();
}

void BroadcastSagaModel::append(QList<Row> rows)
{
    if (rows.isEmpty()) return;
    // The range is where the rows will stand: with 20 held and 20 arriving, 20 to 39. It has to be
    // worked out before m_rows grows.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size()) - 1);
    m_rows += std::move(rows);
    endInsertRows();
    Q_EMIT countChanged();
}

BroadcastActivityController::BroadcastActivityController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_model(new BroadcastSagaModel(this))
{
    // m_loading starts out true, so view() already answers Loading and no signal is needed before
    // this first load.
    detach(load(m_generation, 1), QStringLiteral("[BroadcastActivity] load"));
}

PageView::State BroadcastActivityController::view() const
{
    // The order matters: a refresh leaves the old rows in the model until the reply, so Loading
    // must win over Ready, and a failed later page shows Error although rows are held.
    if (m_loading) return PageView::State::Loading;
    if (!m_error.isEmpty()) return PageView::State::Error;
    return m_model->count() == 0 ? PageView::State::Empty : PageView::State::Ready;
}

QVariantList BroadcastActivityController::filterOptions() const
{
    QVariantList rows;
    for (const QString& v : broadcast_rules::filterValues())
        rows << QVariantMap{{QStringLiteral("value"), v}, {QStringLiteral("label"), broadcast_rules::filterLabel(v)},
                            {QStringLiteral("icon"), broadcast_rules::filterIcon(v)}, {QStringLiteral("selected"), v == m_filter}};
    return rows;
}

void BroadcastActivityController::refresh()
{
    m_page = 1;
    m_loading = true;
    m_loadingMore = false;
    m_error.clear();
    // Raised before the new load starts, so replies still under way, further pages included, no
    // longer match when they arrive.
    ++m_generation;
    Q_EMIT changed();
    detach(load(m_generation, 1), QStringLiteral("[BroadcastActivity] load"));
}

void BroadcastActivityController::setStatusFilter(const QString& value)
{
    if (value == m_filter) return;
    m_filter = value;
    refresh();
}

void BroadcastActivityController::loadMore()
{
    // After an error no further page is asked for until refresh() clears it.
    if (m_loading || m_loadingMore || !m_error.isEmpty() || m_page >= m_totalPages) return;
    m_loadingMore = true;
    ++m_page;
    Q_EMIT changed();
    detach(load(m_generation, m_page), QStringLiteral("[BroadcastActivity] load more"));
}

void BroadcastActivityController::open(int row)
{
    if (row < 0 || row >= m_model->count()) return;
    const QString id = m_model->rows()[row].saga.sagaId;
    if (id.isEmpty() || !m_deps.push) return;
    m_deps.push(QStringLiteral("/broadcast/saga/") + pathSegment(id));
}

QList<BroadcastSagaModel::Row> BroadcastActivityController::rowsOf(const QList<SagaSummary>& sagas) const
{
    // One clock reading serves the whole page. The age is stored as text, so it stands still until
    // the row is built anew.
    const QDateTime now = m_deps.clock.now();
    QList<BroadcastSagaModel::Row> rows;
    rows.reserve(sagas.size());
    for (const SagaSummary& s : sagas)
        rows << BroadcastSagaModel::Row{s, broadcast_rules::badge(s.status, QColor()), broadcast_rules::chips(s, QColor()),
                                        broadcast_rules::age(s.createdAt, now)};
    return rows;
}

QCoro::Task<void> BroadcastActivityController::load(quint64 generation, int page)
{
    // The controller may be destroyed during the wait, so self is tested before m_generation or
    // another member is read.
    QPointer<BroadcastActivityController> self(this);
    const ClientReply<SagaPage> reply = co_await m_deps.client.activity(page, m_filter);
    // A closed page, or a reply overtaken by a refresh or a filter change, changes nothing.
    if (!self || generation != m_generation) co_return;
    m_loading = false;
    m_loadingMore = false;
    if (reply.ok() && reply.value) {
        m_totalPages = reply.value->totalPages;
        if (page == 1) m_model->replace(rowsOf(reply.value->items));
        else m_model->append(rowsOf(reply.value->items));
    } else {
        m_error = QStringLiteral("Failed to load broadcasts");
    }
    Q_EMIT changed();
}
