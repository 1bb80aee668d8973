#include "features/subjects/tracking_service.h"

#include "net/dio_client.h"
#include "utils/path_segment.h"

#include <QDebug>

#include <optional>
#include <QStringList>

namespace {

QString trackingKindOf(const Json& body)
{
    switch (body.type()) {
    case Json::value_t::object: return QStringLiteral("map");
    case Json::value_t::array: return QStringLiteral("list");
    case Json::value_t::string: return QStringLiteral("text");
    case Json::value_t::null: return QStringLiteral("empty");
    default: return QStringLiteral("other");
    }
}

QString trackingKeysOf(const Json& map)
{
    QStringList keys;
    if (map.is_object()) {
        for (auto it = map.begin(); it != map.end(); ++it) keys << QString::fromStdString(it.key());
    }
    return keys.join(QStringLiteral(", "));
}

QList<Json> trackingItemsOf(const Json& list)
{
    QList<Json> items;
    for (const Json& item : list) {
        if (!item.is_object()) throw std::runtime_error("a tracked item is not a map");
        items.append(item);
    }
    return items;
}

PaginatedResponse<Json> trackingOnePage(QList<Json> items, const PaginationParams& params)
{
    PaginatedResponse<Json> page;
    page.pagination.page = params.page;
    page.pagination.limit = params.limit;
    page.pagination.total = static_cast<int>(items.size());
    page.pagination.totalPages = 1;
    page.items = std::move(items);
    return page;
}

} // namespace

UnknownTrackerType::UnknownTrackerType(const QString& type)
    : std::invalid_argument((QStringLiteral("Unknown tracker type: ") + type).toStdString())
{
}

namespace tracking {

QString endpoint(const QString& type)
{
    if (type == QLatin1String("news")) return QStringLiteral("/tracking/news/feeds");
    if (type == QLatin1String("twitter")) return QStringLiteral("/tracking/twitter");
    if (type == QLatin1String("youtube")) return QStringLiteral("/tracking/youtube");
    if (type == QLatin1String("facebook")) return QStringLiteral("/tracking/facebook");
    if (type == QLatin1String("instagram")) return QStringLiteral("/tracking/instagram");
    if (type == QLatin1String("reddit")) return QStringLiteral("/tracking/reddit");
    throw UnknownTrackerType(type);
}

bool knownType(const QString& type)
{
    static const QStringList known{QStringLiteral("news"), QStringLiteral("twitter"), QStringLiteral("youtube"),
                                   QStringLiteral("facebook"), QStringLiteral("instagram"), QStringLiteral("reddit")};
    return known.contains(type);
}

QString itemId(const Json& item)
{
    if (!item.is_object()) return {};
    for (const char* key : {"id", "_id"}) {
        const auto it = item.find(key);
        if (it == item.end() || it->is_null()) continue;
        if (it->is_string()) return QString::fromStdString(it->get<std::string>());
        return QString::fromStdString(it->dump());
    }
    return {};
}

QString displayName(const Json& item)
{
    if (item.is_object()) {
        for (const char* key : {"name", "screen_name", "title", "feedName"}) {
            const auto it = item.find(key);
            if (it == item.end() || it->is_null()) continue;
            if (it->is_string()) return QString::fromStdString(it->get<std::string>());
            return QString::fromStdString(it->dump());
        }
    }
    return QStringLiteral("this item");
}

PaginatedResponse<Json> readList(const Json& body, const QString& type, const PaginationParams& params)
{
    qDebug().noquote() << "[TrackingService] Reply for" << type << "is a" << trackingKindOf(body);
    if (body.is_object()) {
        const auto data = body.find("data");
        if (data != body.end() && data->is_object()) {
            qDebug().noquote() << "[TrackingService] Processing paginated response; keys of data:" << trackingKeysOf(*data);
            PaginatedResponse<Json> page = PaginatedResponse<Json>::fromJson(*data, [](const Json& item) {
                if (!item.is_object()) throw std::runtime_error("a tracked item is not a map");
                return item;
            });
            qDebug().noquote() << "[TrackingService] Items:" << page.items.size() << page.pagination.toString();
            return page;
        }
        qDebug().noquote() << "[TrackingService] Processing legacy wrapped response; keys:" << trackingKeysOf(body);
        const char* key = type == QLatin1String("news") ? "feeds" : type == QLatin1String("twitter") ? "data" : nullptr;
        QList<Json> items;
        if (key) {
            const auto list = body.find(key);
            if (list != body.end() && !list->is_null()) {
                if (!list->is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not a list");
                items = trackingItemsOf(*list);
            }
        }
        qDebug().noquote() << "[TrackingService] Items:" << items.size();
        return trackingOnePage(std::move(items), params);
    }
    if (body.is_array()) {
        qDebug().noquote() << "[TrackingService] Processing legacy list response";
        QList<Json> items = trackingItemsOf(body);
        qDebug().noquote() << "[TrackingService] Items:" << items.size();
        return trackingOnePage(std::move(items), params);
    }
    qDebug().noquote() << "[TrackingService] No valid tracking data found";
    PaginatedResponse<Json> empty;
    empty.pagination.page = params.page;
    empty.pagination.limit = params.limit;
    return empty;
}

QString listTitle(const QString& type)
{
    return type.left(1).toUpper() + type.mid(1) + QStringLiteral(" Tracker");
}

} // namespace tracking

QCoro::Task<PaginatedResponse<Json>> TrackingService::getTrackedItems(DioClient& http, PaginationParams params, QString type)
{
    qDebug().noquote() << QStringLiteral("[TrackingService] Getting %1 items: page=%2, limit=%3").arg(type).arg(params.page).arg(params.limit);
    // The failure is kept and thrown again outside the handlers: a rethrow inside a handler of a
    // coroutine is not dependable with this compiler.
    std::exception_ptr failure;
    std::optional<HttpResponse> response;
    try {
        const QString path = tracking::endpoint(type);
        QList<QPair<QString, QString>> query{{QStringLiteral("page"), QString::number(params.page)},
                                             {QStringLiteral("limit"), QString::number(params.limit)}};
        const QString url = DioClient::url(path);
        HttpResponse answered = co_await http.engine().get(url, query);
        response = std::move(answered);
    } catch (const std::exception& e) {
        qDebug().noquote() << "[TrackingService] Failed to fetch tracked items: " + QString::fromUtf8(e.what());
        failure = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
    std::optional<PaginatedResponse<Json>> page;
    try {
        page = tracking::readList(response->data, type, params);
    } catch (const std::exception& e) {
        qDebug().noquote() << "[TrackingService] Error parsing tracked items: " + QString::fromUtf8(e.what());
        qDebug().noquote() << "[TrackingService] Failed to fetch tracked items: " + QString::fromUtf8(e.what());
        failure = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
    co_return std::move(*page);
}

QCoro::Task<void> TrackingService::deleteTrackedItem(DioClient& http, QString id, QString type)
{
    qDebug().noquote() << QStringLiteral("[TrackingService] Deleting %1 item: %2").arg(type, id);
    const QString path = tracking::endpoint(type);
    Json idBody = Json::object();
    idBody["id"] = json::toStd(id);
    const QString onePath = DioClient::url(path + u'/' + pathSegment(id));
    if (type == QLatin1String("news")) {
        const QString feedsPath = DioClient::url(path);
        co_await http.engine().del(feedsPath, idBody);
    } else if (type == QLatin1String("youtube")) {
        co_await http.engine().del(onePath, idBody);
    } else {
        co_await http.engine().del(onePath);
    }
    qDebug().noquote() << QStringLiteral("[TrackingService] Successfully deleted %1 item: %2").arg(type, id);
}

QCoro::Task<void> TrackingService::addTrackedItem(DioClient& http, QString type, Json body)
{
    const QString path = tracking::endpoint(type);
    co_await http.engine().post(DioClient::url(path), std::move(body));
}
