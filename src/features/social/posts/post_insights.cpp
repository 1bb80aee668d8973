/*
 * Backs the insights sheet of one post. The constructor settles the source once: metrics carried
 * by the post become tiles at once, an account id starts fetchInsights, and a post with neither
 * keeps just its counts. Both sources go through setInsights, which keeps the stored data and the
 * tiles in step; changed() follows a fetched answer, good or bad.
 */
#include "features/social/posts/post_insights.h"

#include "features/social/posts/post_insight_metrics.h"

#include "utils/async.h"
#include "utils/format_utils.h"
#include "utils/json.h"

#include <QPointer>

namespace {
QVariantMap insightTile(const QString& label, const QString& value, const QString& icon = {})
{
    QVariantMap tile{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
    if (!icon.isEmpty()) tile.insert(QStringLiteral("icon"), icon);
    return tile;
}
} // namespace

PostInsightsSheetModel::PostInsightsSheetModel(SMAccountService& service, Post post, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_post(std::move(post))
    , m_insights(std::make_shared<Json>(Json::object()))
{
    if (hasLocalMetrics()) {
        setInsights(*m_post.metrics);
        m_loading = false;
    } else if (m_post.accountId) {
        // A QCoro task starts when called, so fetchInsights runs inside the constructor up to its
        // first suspension and needs the members already initialised.
        detach(fetchInsights(), QStringLiteral("post insights"));
    } else {
        m_loading = false;
    }
}

bool PostInsightsSheetModel::hasLocalMetrics() const { return m_post.metrics && m_post.metrics->is_object() && !m_post.metrics->empty(); }

QVariantList PostInsightsSheetModel::countTiles() const
{
    QVariantList out{insightTile(QStringLiteral("Likes"), formatCount(m_post.likeCount), QStringLiteral("heartHandshake")),
                     insightTile(QStringLiteral("Comments"), formatCount(m_post.commentCount), QStringLiteral("messageCircle"))};
    // Likes and comments show even at 0; shares only above 0.
    if (m_post.shareCount > 0) out << insightTile(QStringLiteral("Shares"), formatCount(m_post.shareCount), QStringLiteral("share"));
    return out;
}

QVariantList PostInsightsSheetModel::tilesOf(const QString& platform, const Json& insights)
{
    QVariantList out;
    for (const post_insight_metrics::Metric& metric : post_insight_metrics::forPlatform(platform, insights))
        out << insightTile(metric.name, post_insight_metrics::tileValue(metric));
    return out;
}

void PostInsightsSheetModel::setInsights(const Json& insights)
{
    *m_insights = insights.is_object() ? insights : Json::object();
    // Built on each write so that tiles() is a plain read; changing m_insights elsewhere would
    // leave old tiles.
    m_tiles = tilesOf(m_post.platform, *m_insights);
}

QCoro::Task<void> PostInsightsSheetModel::fetchInsights()
{
    // The sheet may be destroyed while the request runs. The guard and the local copy of the post
    // live in the coroutine, so neither depends on the sheet surviving.
    const QPointer<PostInsightsSheetModel> self(this);
    SMAccountService& service = m_service;
    const Post post = m_post;
    const QString platform = post.platform.toUpper();
    ClientReply<Json> reply;
    if (platform == QLatin1String("FACEBOOK")) {
        auto fetching = service.getFacebookPostInsights(*post.accountId, post.postId, post.contentType);
        reply = co_await fetching;
    } else if (platform == QLatin1String("INSTAGRAM")) {
        auto fetching = service.getInstagramPostInsights(*post.accountId, post.postId);
        reply = co_await fetching;
    } else if (platform == QLatin1String("LINKEDIN")) {
        auto fetching = service.getLinkedInPostInsights(*post.accountId, post.postId);
        reply = co_await fetching;
    } else {
        // No insight call for this platform: only the counts.
        m_loading = false;
        // This branch never suspends, so it ends within the constructor, before a listener could
        // be connected; no changed() is needed.
        co_return;
    }
    // self is tested first, because m_closed belongs to an object that may be gone.
    if (!self || m_closed) co_return;
    m_loading = false;
    if (reply.ok()) {
        // A successful answer without a value counts as empty data, not as a failure:
        // hasInsights() is then false.
        setInsights(reply.value ? *reply.value : Json::object());
    } else {
        qCWarning(lcSocial).noquote() << QStringLiteral("[PostInsights] Fetch error: ") + reply.error;
        m_error = QStringLiteral("Could not load insights");
    }
    Q_EMIT changed();
}
