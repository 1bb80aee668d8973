#pragma once

// The sources watched for the leader, one list per tracker type ("news", "twitter", "youtube",
// "facebook", "instagram", "reddit"), on the main API through the shared client. Stateless. A
// tracked item stays the server's JSON map; only its id and display name are read here. Every
// failure goes to the caller. The debug lines name the reply's kind, keys, item count and
// pagination, never the reply or an item itself.

#include "models/pagination/pagination_models.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QString>

#include <stdexcept>

// A type word without an endpoint: "Unknown tracker type: <word>".
class DioClient;

class UnknownTrackerType : public std::invalid_argument {
public:
    explicit UnknownTrackerType(const QString& type);
};

namespace tracking {
// The type's endpoint; throws UnknownTrackerType for any other word.
QString endpoint(const QString& type);
bool knownType(const QString& type);
// "id", else "_id", as text; empty when both are missing or null.
QString itemId(const Json& item);
// The first non-null of "name", "screen_name", "title" and "feedName", else "this item".
QString displayName(const Json& item);
// Reads a list reply in its four shapes (the paged map, the older wrapped map, a bare list,
// anything else as an empty page). Throws for an item that is no map, or a news "feeds" or a
// twitter "data" that is no list.
PaginatedResponse<Json> readList(const Json& body, const QString& type, const PaginationParams& params);
// "Youtube Tracker": the word with its first letter in upper case.
QString listTitle(const QString& type);
} // namespace tracking

// Each call goes through the HTTP client given.
class TrackingService {
public:
    static QCoro::Task<PaginatedResponse<Json>> getTrackedItems(DioClient& http, PaginationParams params, QString type);
    // DELETE: news on the feeds path with {"id"}; YouTube on "<endpoint>/<id>" with {"id"};
    // the others on "<endpoint>/<id>" with no body. The id goes as one path segment.
    static QCoro::Task<void> deleteTrackedItem(DioClient& http, QString id, QString type);
    // POST to the type's endpoint.
    static QCoro::Task<void> addTrackedItem(DioClient& http, QString type, Json body);
};
