#pragma once

// The watch feed: the updates feed and the detail of one update with its story, and the reviews
// with their drafted replies. It makes its clients once and registers its pages; further pages
// of the feed add their clients here and register beside these.

#include "app/core.h"
#include "features/watch_feed/clients/content_service.h"
#include "features/watch_feed/clients/reviews_service.h"

#include <QString>
#include <QUrl>
#include <QVariant>

class WatchFeedFeature {
public:
    explicit WatchFeedFeature(Core& core);
    WatchFeedFeature(const WatchFeedFeature&) = delete;
    WatchFeedFeature& operator=(const WatchFeedFeature&) = delete;

    ContentService& content() { return m_content; }
    ReviewsService& reviews() { return m_reviews; }

    // qrc:/qt/qml/Morvane/WatchFeed/<file>
    static QUrl page(const QString& file);

private:
    void addUpdatesPages();
    void addReviewsPages();
    // Puts a location on top of the current page (with the record a route takes as its extra).
    void push(const QString& location, const QVariant& extra = {}) const;

    Core& m_core;
    ContentService m_content;
    ReviewsService m_reviews;
};
