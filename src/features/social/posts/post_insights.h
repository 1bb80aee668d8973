#pragma once

// The insights sheet of one post: the post's own counts, then either the public metrics it
// carries (shown at once, no request) or, with an account id, the figures of its platform's
// insight call (Facebook with the content type, Instagram, LinkedIn; any other platform asks
// nothing). The figures are read from the insight data by its platform's reader
// (post_insight_metrics.h) once each time the data changes. The sheet makes at most one request in its life; an answer that comes after the
// sheet closed is dropped. A failure is logged "[PostInsights] Fetch error: " and shown as
// "Could not load insights".

#include "features/social/services/sm_account_service.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class PostInsightsSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its list")
    Q_PROPERTY(QString postText READ postText CONSTANT)
    Q_PROPERTY(QVariantList countTiles READ countTiles CONSTANT)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    // The counts, then the platform's figures.
    Q_PROPERTY(QVariantList allTiles READ allTiles NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool hasLocalMetrics READ hasLocalMetrics CONSTANT)
    Q_PROPERTY(bool isLinkedIn READ isLinkedIn CONSTANT)
    Q_PROPERTY(QString platformUpper READ platformUpper CONSTANT)
    // "Public Metrics" for the post's own metrics, else "Performance".
    Q_PROPERTY(QString sectionTitle READ sectionTitle CONSTANT)
    // Loaded without a failure, with insight data: the metrics section shows.
    Q_PROPERTY(bool hasInsights READ hasInsights NOTIFY changed)
    // Insight data that gave no figures: "No insights data available".
    Q_PROPERTY(bool showsNoData READ showsNoData NOTIFY changed)
public:
    struct Post {
        QString platform;
        std::optional<QString> accountId;
        QString postId;
        QString text;
        std::optional<QString> contentType;
        std::optional<Json> metrics;
        qint64 likeCount = 0;
        qint64 commentCount = 0;
        qint64 shareCount = 0;
    };
    PostInsightsSheetModel(SMAccountService& service, Post post, QObject* parent = nullptr);

    QString postText() const { return m_post.text; }
    QVariantList countTiles() const;
    QVariantList tiles() const { return m_tiles; }
    QVariantList allTiles() const { return countTiles() + m_tiles; }
    bool loading() const { return m_loading; }
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    bool hasLocalMetrics() const;
    bool isLinkedIn() const { return platformUpper() == QLatin1String("LINKEDIN"); }
    QString platformUpper() const { return m_post.platform.toUpper(); }
    QString sectionTitle() const { return hasLocalMetrics() ? QStringLiteral("Public Metrics") : QStringLiteral("Performance"); }
    bool hasInsights() const { return !m_loading && m_error.isEmpty() && m_insights->is_object() && !m_insights->empty(); }
    bool showsNoData() const { return hasInsights() && m_tiles.isEmpty(); }
    const Json& insights() const { return *m_insights; }

    // The sheet closed: an answer still on its way is dropped.
    Q_INVOKABLE void close() { m_closed = true; }

    // The metric tiles (maps of label and value) of a platform's insight data, in order.
    static QVariantList tilesOf(const QString& platform, const Json& insights);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> fetchInsights();
    void setInsights(const Json& insights);

    SMAccountService& m_service;
    Post m_post;
    std::shared_ptr<Json> m_insights;
    QVariantList m_tiles;
    QString m_error;
    bool m_loading = true;
    bool m_closed = false;
};
