/*
 * Drives the page of one saga: start() registers the screen context and launches the load, and the
 * reply fills both the saga held by the controller and the model of its posts. The header texts
 * are worked out from that saga on each read, so one change signal is enough to refresh them. A
 * retry raises the generation number, which makes a reply to an earlier request fall away. Taps go
 * out through callbacks the owner supplies, and a callback that is not set makes the tap do
 * nothing.
 */
#include "features/messaging/broadcasts/broadcast_saga_controller.h"

#include "features/messaging/broadcasts/broadcast_activity.h"
#include "utils/async.h"
#include "utils/path_segment.h"
#include "utils/provider_icons.h"

#include <QFile>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

namespace {

// An empty name can occur, because parsing replaces only a missing one; it gives "?", while "ana"
// gives "A".
QString sagaInitial(const QString& name) { return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper(); }

} // namespace

QVariant SagaPostModel::data(const QModelIndex& index, int role) const
{
    // Rows hold the parsed post alone; names, colours and icons are derived on each read, so there
    // is no stored copy to keep in step.
    if (!index.isValid() || index.row() >= m_posts.size()) return {};
    const SagaPost& p = m_posts[index.row()];
    switch (role) {
    case NumberRole: return index.row() + 1;
    case PlatformNameRole: return saga_rules::platform(p.platform).text;
    case PlatformColorRole: return saga_rules::platform(p.platform).color;
    case PlatformIconRole: return saga_rules::platform(p.platform).icon;
    case PlatformPictureRole: {
        // The bundled picture of the platform; none (the fallback glyph) when the app has none.
        const QString asset = providerIconAsset(p.platform).value_or(QString());
        // Both prefixes name the same resource: QFile looks it up under ":/", while QML loads it
        // by its "qrc:/" URL.
        return !asset.isEmpty() && QFile::exists(QStringLiteral(":/") + asset) ? QStringLiteral("qrc:/") + asset : QString();
    }
    case ActionRole: return p.action.toUpper();
    case AuthorRole: return p.author;
    case AuthorInitialRole: return sagaInitial(p.author);
    case StatusTextRole: return saga_rules::postBadge(p.status).text;
    case StatusColorRole: return saga_rules::postBadge(p.status).color;
    case StatusNeutralRole: return !saga_rules::postBadge(p.status).color.isValid();
    case StatusIconRole: return saga_rules::postBadge(p.status).icon;
    case TextRole: return p.text;
    case MediaRole: {
        // A picture only from a web address; one from anywhere else shows as a picture that
        // could not be loaded.
        QVariantList blocks;
        for (const SagaMedia& m : saga_rules::blocks(p)) {
            const bool image = m.type == QLatin1String("image");
            blocks << QVariantMap{{QStringLiteral("image"), image},
                                  {QStringLiteral("url"), image && saga_rules::webAddress(m.url) ? m.url : QString()}};
        }
        return blocks;
    }
    case PostUrlRole: return p.postUrl;
    case ErrorRole: return p.error;
    default: return {};
    }
}

QHash<int, QByteArray> SagaPostModel::roleNames() const
{
    return {{NumberRole, "number"},           {PlatformNameRole, "platformName"}, {PlatformColorRole, "platformColor"},
            {PlatformIconRole, "platformIcon"}, {PlatformPictureRole, "platformPicture"}, {ActionRole, "action"},
            {AuthorRole, "author"},           {AuthorInitialRole, "authorInitial"}, {StatusTextRole, "statusText"},
            {StatusColorRole, "statusColor"}, {StatusNeutralRole, "statusNeutral"}, {StatusIconRole, "statusIcon"},
            {TextRole, "text"},               {MediaRole, "media"},               {PostUrlRole, "postUrl"},
            {ErrorRole, "error"}};
}

void SagaPostModel::setPosts(QList<SagaPost> posts)
{
    // A reset, since the posts are replaced as a whole: views drop their old indexes, and the new
    // list has to be in place before endResetModel lets them read again.
    beginResetModel();
    m_posts = std::move(posts);
    endResetModel();
}

// Nothing is requested here; the load waits for start().
BroadcastSagaDetailController::BroadcastSagaDetailController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_posts(new SagaPostModel(this))
{
}

BroadcastSagaDetailController::~BroadcastSagaDetailController() = default;

BroadcastSagaDetailController::View BroadcastSagaDetailController::view() const
{
    // A failed load leaves an earlier saga in m_saga, so the error is tested before it. NoData is
    // left for a load that succeeded without a saga.
    if (m_loading) return View::Loading;
    if (!m_error.isEmpty()) return View::Error;
    return m_saga ? View::Ready : View::NoData;
}

QString BroadcastSagaDetailController::starterInitial() const { return sagaInitial(starter()); }

QString BroadcastSagaDetailController::badgeText() const
{
    // The header uses the history's badge rules, so a saga looks the same in both places; the
    // posts have their own in saga_rules::postBadge. The invalid colour passed in comes back for a
    // status without a colour of its own.
    return m_saga ? broadcast_rules::badge(m_saga->status, QColor()).text : QString();
}

QColor BroadcastSagaDetailController::badgeColor() const
{
    return m_saga ? broadcast_rules::badge(m_saga->status, QColor()).color : QColor();
}

QString BroadcastSagaDetailController::badgeIcon() const
{
    return m_saga ? broadcast_rules::badge(m_saga->status, QColor()).icon : QString();
}

QString BroadcastSagaDetailController::createdText() const
{
    return QStringLiteral("Created: ") + (m_saga ? saga_rules::dateTime(m_saga->createdAt) : QString());
}

QString BroadcastSagaDetailController::completedText() const
{
    // Unlike the created line, which keeps its label without a date, this one vanishes altogether
    // while the saga has no completion time.
    if (!m_saga || m_saga->completedAt.isEmpty()) return {};
    return QStringLiteral("Completed: ") + saga_rules::dateTime(m_saga->completedAt);
}

QString BroadcastSagaDetailController::postsLabel() const
{
    return QStringLiteral("POSTS (%1)").arg(m_saga ? m_saga->posts.size() : 0);
}

std::optional<QString> BroadcastSagaDetailController::conversation() const
{
    // Even an id given by the route counts only once the saga has arrived.
    if (!m_saga) return std::nullopt;
    return saga_rules::conversationTarget(m_deps.conversationId, m_saga->conversationId);
}

std::optional<Json> BroadcastSagaDetailController::snapshotEnvelope() const
{
    // The id comes from the route and the other values from the saga as received, so nothing can
    // be given before a load has succeeded.
    if (!m_saga) return std::nullopt;
    return saga_rules::envelope(m_deps.sagaId, m_saga->raw);
}

void BroadcastSagaDetailController::start()
{
    // m_screen doubles as the mark that the page has started: a second call neither registers
    // again nor loads again.
    if (m_screen) return;
    QPointer<BroadcastSagaDetailController> self(this);
    SingleEntityScreenContext::Host host;
    host.moduleId = QStringLiteral("broadcasts.detail");
    host.contextTitle = QStringLiteral("This broadcast");
    // The callback is handed to the screen context, so it holds a QPointer and answers none once
    // the controller is gone.
    host.serializeLoaded = [self]() -> std::optional<Json> { return self ? self->snapshotEnvelope() : std::nullopt; };
    m_screen = std::make_unique<SingleEntityScreenContext>(m_deps.screen, std::move(host));
    m_screen->start();
    detach(load(m_generation), QStringLiteral("[BroadcastSagaDetail] load"));
}

void BroadcastSagaDetailController::retry()
{
    // Flag and error change before the signal, so a view that reads the state at once finds
    // Loading. The earlier saga, if there is one, stays until the reply replaces it.
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    detach(load(++m_generation), QStringLiteral("[BroadcastSagaDetail] load"));
}

QCoro::Task<void> BroadcastSagaDetailController::load(quint64 generation)
{
    QPointer<BroadcastSagaDetailController> self(this);
    const ClientReply<std::optional<SagaDetail>> reply = co_await m_deps.client.saga(m_deps.sagaId);
    // self comes first: if the controller was destroyed during the wait, reading m_generation
    // would touch freed memory.
    if (!self || generation != m_generation) co_return;
    m_loading = false;
    // Two layers of optional: reply.value says that an answer was read, and the optional inside it
    // is empty when the server has no saga. That second case is a success; it empties the post
    // list and leads to NoData.
    if (reply.ok() && reply.value) {
        m_saga = *reply.value;
        m_posts->setPosts(m_saga ? m_saga->posts : QList<SagaPost>());
    } else {
        m_error = QStringLiteral("Failed to load broadcast details");
    }
    Q_EMIT changed();
}

void BroadcastSagaDetailController::openConversation()
{
    const std::optional<QString> id = conversation();
    if (!id || !m_deps.push) return;
    // The query is added after pathSegment has handled the id, so its "?" still separates path and
    // query.
    m_deps.push(QStringLiteral("/conversation/") + pathSegment(*id) + QStringLiteral("?from=broadcast"));
}

bool BroadcastSagaDetailController::openPost(int row)
{
    // The row comes from the view and may no longer exist, so it is checked against the current
    // posts. False means that nothing was opened; otherwise the answer is the callback's own.
    if (row < 0 || row >= m_posts->posts().size()) return false;
    const QString url = m_posts->posts()[row].postUrl;
    // The address comes from an outside platform: only an ordinary web page is opened.
    if (!saga_rules::webAddress(url) || !m_deps.openUrl) return false;
    return m_deps.openUrl(QUrl(url));
}
