#include "features/watch_feed/clients/content_service.h"

#include "net/dio_client.h"
#include "net/http_types.h"
#include "net/resource_call.h"
#include "storage/data_cache.h"
#include "utils/clock.h"
#include "utils/path_segment.h"

#include <memory>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcWatchFeed, "morvane.watch_feed")

namespace content_service_detail {

QString platformWordFor(const QString& lower)
{
    if (lower == u"tweet" || lower == u"twitter") return QStringLiteral("twitter");
    if (lower == u"youtube") return QStringLiteral("youtube");
    if (lower == u"instagram") return QStringLiteral("instagram");
    if (lower == u"reddit") return QStringLiteral("reddit");
    if (lower == u"post" || lower == u"facebook") return QStringLiteral("facebook");
    if (lower == u"news") return QStringLiteral("newspaper");
    return {};
}

std::optional<bool> flagOf(const Json& body)
{
    if (!body.is_object()) return std::nullopt;
    const auto it = body.find("hasNextPage");
    if (it != body.end() && !it->is_null()) return it->is_boolean() ? std::optional<bool>(it->get<bool>()) : std::nullopt;
    const auto data = body.find("data");
    if (data != body.end() && data->is_object()) {
        const auto inner = data->find("hasNextPage");
        if (inner != data->end() && inner->is_boolean()) return inner->get<bool>();
    }
    return std::nullopt;
}

// What a page load shares with the fetch the data cache runs: the flag of the reply that
// answered while the load still waited (a background refresh comes after and is not kept).
struct PageLoad {
    bool answered = false;
    std::optional<bool> hasNextPage;
};

} // namespace content_service_detail

using namespace content_service_detail;

ContentService::ContentService(DioClient& http, const Clock& clock, std::shared_ptr<PreferenceStore> cache)
    : m_http(http)
    , m_clock(clock)
    , m_cache(std::move(cache))
{
}

ContentService::~ContentService() { *m_alive = false; }

namespace {
const char* const kContentServiceGone = "the content service went before its reply came";
} // namespace

QStringList ContentService::selectedTypes(const QStringList& types)
{
    QStringList kept;
    for (const QString& t : types) {
        if (!t.trimmed().isEmpty()) kept << t;
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

QString ContentService::cacheKey(const PageQuery& query)
{
    const QStringList types = selectedTypes(query.types);
    QString key = QStringLiteral("content_") + (types.isEmpty() ? query.contentType : types.join(QLatin1Char('+'))) + QLatin1Char('_')
                  + QString::number(query.page) + QLatin1Char('_') + QString::number(pageSize);
    if (query.day && !query.day->isEmpty()) key += QLatin1Char('_') + *query.day;
    return key;
}

QString ContentService::platformFromContentType(const QString& requested, const Json& item)
{
    if (item.is_object()) {
        const auto own = item.find("platform");
        if (own != item.end() && !own->is_null()) {
            const QString text = json::toText(*own);
            if (!text.isEmpty()) return text;
        }
        const auto type = item.find("contentType");
        if (type != item.end() && !type->is_null()) {
            const QString word = platformWordFor(json::toText(*type).toLower());
            if (!word.isEmpty()) return word;
        }
    }
    const QString word = platformWordFor(requested.toLower());
    return word.isEmpty() ? QStringLiteral("updates") : word;
}

ContentPage ContentService::readPage(const QString& contentType, const Json& body, const Clock& clock)
{
    ContentPage page;
    page.hasNextPage = flagOf(body);
    qCDebug(lcWatchFeed).noquote() << QStringLiteral("[ContentService] Processing response for %1 content").arg(contentType);
    const Json* items = nullptr;
    if (body.is_object()) {
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it) keys << json::toQt(it.key());
        qCDebug(lcWatchFeed).noquote() << QStringLiteral("[ContentService] Response is a Map with keys: ") + keys.join(QStringLiteral(", "));
        for (const char* key : {"items", "data", "content"}) {
            const auto it = body.find(key);
            if (it != body.end() && it->is_array()) {
                items = &*it;
                qCDebug(lcWatchFeed).noquote()
                    << QStringLiteral("[ContentService] Using %1 field with %2 items").arg(QLatin1String(key)).arg(it->size());
                break;
            }
        }
    } else if (body.is_array()) {
        qCDebug(lcWatchFeed).noquote() << QStringLiteral("[ContentService] Response is a List with %1 items").arg(body.size());
        qCDebug(lcWatchFeed).noquote() << QStringLiteral("[ContentService] Using direct list response");
        items = &body;
    }
    qCDebug(lcWatchFeed).noquote() << QStringLiteral("[ContentService] Final items count: %1").arg(items ? items->size() : 0);
    if (!items) return page;
    page.updates.reserve(static_cast<qsizetype>(items->size()));
    for (const Json& item : *items) {
        if (!item.is_object()) throw json::TypeError("a feed item is no map");
        Json copy = item;
        copy["platform"] = json::toStd(platformFromContentType(contentType, item));
        page.updates.append(SocialUpdate::fromJson(copy, clock));
    }
    return page;
}

QCoro::Task<ClientReply<ContentPage>> ContentService::fetchContent(PageQuery query)
{
    const QStringList types = selectedTypes(query.types);
    const QString segment = types.isEmpty() ? query.contentType : QStringLiteral("all");
    const QString key = cacheKey(query);
    RequestOptions request = RequestOptions::get(QStringLiteral("/content/") + pathSegment(segment));
    request.withQuery(QStringLiteral("page"), QString::number(query.page)).withQuery(QStringLiteral("limit"), QString::number(pageSize));
    if (!types.isEmpty()) request.withQuery(QStringLiteral("types"), types.join(QLatin1Char(',')));
    if (query.day && !query.day->isEmpty()) request.withQuery(QStringLiteral("date"), *query.day);

    auto load = std::make_shared<PageLoad>();
    DioClient* http = &m_http;
    const Clock* clock = &m_clock;
    const QString contentType = query.contentType;
    const std::shared_ptr<bool> alive = m_alive;
    DataCache::Fetch fetch = [http, clock, request, contentType, load, alive]() -> QCoro::Task<Json> {
        const ClientReply<Json> reply = co_await resource::send(*http, request);
        if (!*alive) throw std::runtime_error(kContentServiceGone);
        if (!reply.ok()) throw std::runtime_error(reply.error.toStdString());
        const Json body = reply.value ? *reply.value : Json();
        const ContentPage page = readPage(contentType, body, *clock);
        if (!load->answered) load->hasNextPage = page.hasNextPage;
        Json stored = Json::array();
        for (const SocialUpdate& u : page.updates) stored.push_back(u.toJson());
        co_return stored;
    };
    try {
        const Json stored = co_await DataCache::getOrFetch(m_cache, m_clock.now(), key, cacheSeconds, std::move(fetch), query.forceRefresh);
        load->answered = true;
        if (!*alive) co_return ClientReply<ContentPage>::failure(QString::fromLatin1(kContentServiceGone));
        ContentPage page;
        page.hasNextPage = load->hasNextPage;
        if (stored.is_array()) {
            page.updates.reserve(static_cast<qsizetype>(stored.size()));
            for (const Json& item : stored) page.updates.append(SocialUpdate::fromJson(item, m_clock));
        }
        co_return ClientReply<ContentPage>::success(std::move(page));
    } catch (const std::exception& e) {
        load->answered = true;
        const QString why = QString::fromUtf8(e.what());
        qCDebug(lcWatchFeed).noquote() << QStringLiteral("[ContentService] Failed to fetch %1 content: %2").arg(query.contentType, why);
        co_return ClientReply<ContentPage>::failure(why);
    } catch (...) {
        load->answered = true;
        qCDebug(lcWatchFeed).noquote() << QStringLiteral("[ContentService] Failed to fetch %1 content: unknown error").arg(query.contentType);
        co_return ClientReply<ContentPage>::failure(QStringLiteral("unknown error"));
    }
}

QCoro::Task<ClientReply<SocialUpdate>> ContentService::fetchUpdateById(QString id)
{
    const std::shared_ptr<bool> alive = m_alive;
    const Clock* clock = &m_clock;
    const ClientReply<Json> reply = co_await resource::send(m_http, RequestOptions::get(QStringLiteral("/content/item/") + pathSegment(id)));
    if (!*alive) co_return ClientReply<SocialUpdate>::failure(QString::fromLatin1(kContentServiceGone));
    ClientReply<SocialUpdate> result = resource::read<SocialUpdate>(reply, [clock](const Json& body) -> std::optional<SocialUpdate> {
        if (!body.is_object()) return std::nullopt;
        const auto data = body.find("data");
        if (data == body.end() || !data->is_object()) return std::nullopt;
        return SocialUpdate::fromJson(*data, *clock);
    });
    if (reply.ok() && !result.ok()) {
        const Json body = reply.value ? *reply.value : Json();
        const auto data = body.is_object() ? body.find("data") : body.end();
        // A reply that holds no update ("data" null or missing) says the update is gone.
        if (!body.is_object() || data == body.end() || !data->is_object()) result.outcome = ClientReply<SocialUpdate>::Outcome::notFound;
    }
    if (!result.ok()) qCDebug(lcWatchFeed).noquote() << QStringLiteral("[ContentService] fetchUpdateById(%1) failed: %2").arg(id, result.error);
    co_return result;
}
