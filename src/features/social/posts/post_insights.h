#pragma once

// The insights of one post, as the insights sheet shows them: the post's own counts, then either
// the public metrics it carries (no request) or the figures its platform's insight call answers,
// one tile per positive number under its key.

#include "features/social/services/sm_account_service.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class PostInsights : public QObject {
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
    PostInsights(SMAccountService& service, Post post, QObject* parent = nullptr);

    QString postText() const { return m_post.text; }
    QVariantList countTiles() const;
    QVariantList tiles() const { return m_tiles; }
    QVariantList allTiles() const { return countTiles() + m_tiles; }
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }

    // The tiles of an insight object: each key with a positive number, in the object's order.
    static QVariantList tilesOf(const Json& insights);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> load();

    SMAccountService& m_service;
    Post m_post;
    QVariantList m_tiles;
    bool m_loading = false;
    bool m_failed = false;
};
