#include "features/social/posts/post_insights.h"

#include "utils/async.h"
#include "utils/format_utils.h"
#include "utils/json.h"

#include <QPointer>

namespace {
QVariantMap insightTile(const QString& label, const QString& value) { return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}}; }
} // namespace

PostInsightsSheetModel::PostInsightsSheetModel(SMAccountService& service, Post post, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_post(std::move(post))
    , m_insights(std::make_shared<Json>(Json::object()))
{
    if (hasLocalMetrics()) {
        *m_insights = *m_post.metrics;
        m_tiles = tilesOf(*m_insights);
        m_loading = false;
    } else if (m_post.accountId) {
        detach(fetchInsights(), QStringLiteral("post insights"));
    } else {
        m_loading = false;
    }
}

bool PostInsightsSheetModel::hasLocalMetrics() const { return m_post.metrics && m_post.metrics->is_object() && !m_post.metrics->empty(); }

QVariantList PostInsightsSheetModel::countTiles() const
{
    QVariantList out{insightTile(QStringLiteral("Likes"), formatCount(m_post.likeCount)),
                     insightTile(QStringLiteral("Comments"), formatCount(m_post.commentCount))};
    if (m_post.shareCount > 0) out << insightTile(QStringLiteral("Shares"), formatCount(m_post.shareCount));
    return out;
}

QVariantList PostInsightsSheetModel::tilesOf(const Json& insights)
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

QCoro::Task<void> PostInsightsSheetModel::fetchInsights()
{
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
        co_return;
    }
    if (!self || m_closed) co_return;
    m_loading = false;
    if (reply.ok()) {
        *m_insights = reply.value && reply.value->is_object() ? *reply.value : Json::object();
        m_tiles = tilesOf(*m_insights);
    } else {
        qCWarning(lcSocial).noquote() << QStringLiteral("[PostInsights] Fetch error: ") + reply.error;
        m_error = QStringLiteral("Could not load insights");
    }
    Q_EMIT changed();
}
