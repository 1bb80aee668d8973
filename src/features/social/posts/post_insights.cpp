#include "features/social/posts/post_insights.h"

#include "utils/async.h"
#include "utils/format_utils.h"

#include <QPointer>

namespace {
QVariantMap insightTile(const QString& label, const QString& value) { return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}}; }
} // namespace

PostInsights::PostInsights(SMAccountService& service, Post post, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_post(std::move(post))
{
    if (m_post.metrics) {
        m_tiles = tilesOf(*m_post.metrics);
    } else if (m_post.accountId) {
        m_loading = true;
        detach(load(), QStringLiteral("post insights"));
    }
}

QVariantList PostInsights::countTiles() const
{
    QVariantList out{insightTile(QStringLiteral("Likes"), formatCount(m_post.likeCount)),
                     insightTile(QStringLiteral("Comments"), formatCount(m_post.commentCount))};
    if (m_post.shareCount > 0) out << insightTile(QStringLiteral("Shares"), formatCount(m_post.shareCount));
    return out;
}

QVariantList PostInsights::tilesOf(const Json& insights)
{
    QVariantList out;
    if (!insights.is_object()) return out;
    for (auto it = insights.begin(); it != insights.end(); ++it) {
        const std::optional<double> n = it->is_number() ? std::optional<double>(it->get<double>()) : std::nullopt;
        if (!n || *n <= 0) continue;
        out << insightTile(QString::fromStdString(it.key()), formatCount(static_cast<qint64>(*n)));
    }
    return out;
}

QCoro::Task<void> PostInsights::load()
{
    const QPointer<PostInsights> self(this);
    SMAccountService& service = m_service;
    const Post post = m_post;
    const QString platform = post.platform.toUpper();
    ClientReply<Json> reply;
    if (platform == QLatin1String("FACEBOOK")) reply = co_await service.getFacebookPostInsights(*post.accountId, post.postId, post.contentType);
    else if (platform == QLatin1String("LINKEDIN")) reply = co_await service.getLinkedInPostInsights(*post.accountId, post.postId);
    else reply = co_await service.getInstagramPostInsights(*post.accountId, post.postId);
    if (!self) co_return;
    m_loading = false;
    if (reply.ok() && reply.value) m_tiles = tilesOf(*reply.value);
    else m_failed = true;
    Q_EMIT changed();
}
