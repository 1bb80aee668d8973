#pragma once

// What the watch feed tests share: the feature over its own core and loopback server with the
// clock at a fixed morning, feed items made to order and the targets of the requests sent.

#include "support/feature_rig.h"
#include "support/json_literal.h"

#include "features/watch_feed/watch_feed_feature.h"
#include "utils/clock.h"

#include <QStringList>

struct WatchFeedRig : FeatureRig<WatchFeedFeature> {
    WatchFeedRig() { clock().set(QDateTime(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC)); }

    // The targets (path and query) of the requests to paths starting with prefix. The engine
    // writes a comma of a query value encoded, which the server reads as the same value.
    QStringList targets(const QString& prefix = QStringLiteral("/content")) const
    {
        QStringList out;
        for (const loopback::Request& r : const_cast<WatchFeedRig*>(this)->server().requests()) {
            if (r.path.startsWith(prefix)) out << QString(r.target).replace(QStringLiteral("%2C"), QStringLiteral(","));
        }
        return out;
    }
};

// count items with ids "<prefix>1".."<prefix>count".
inline Json feedItems(int count, const std::string& prefix = "u", int from = 1)
{
    Json items = Json::array();
    for (int i = from; i < from + count; ++i) {
        Json item = Json::object();
        item["id"] = numbered(prefix, i);
        item["title"] = numbered("Update ", i);
        item["contentType"] = "news";
        item["publishedAt"] = "2025-03-04T09:05:00Z";
        items.push_back(item);
    }
    return items;
}

inline loopback::Reply feedReply(const Json& body) { return loopback::Reply::json(200, QByteArray::fromStdString(json::dump(body))); }
