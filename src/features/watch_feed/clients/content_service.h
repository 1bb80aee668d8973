#pragma once

// The main API's client of the watch feed: one page of updates at a time (filtered by type words
// and one day, kept five minutes in the data cache) and one update by its id. It holds the shared
// HTTP client by reference and never throws: each call ends in a ClientReply.

#include "features/watch_feed/records/social_update.h"
#include "net/client_reply.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Clock;
class DioClient;
class PreferenceStore;

Q_DECLARE_LOGGING_CATEGORY(lcWatchFeed)

// One page of the feed with the next-page flag of the reply it came in. A page served from the
// data cache carries no flag: the flag of whatever reply refreshed the entry is not this page's.
struct ContentPage {
    QList<SocialUpdate> updates;
    std::optional<bool> hasNextPage;
};

class ContentService {
public:
    static constexpr int pageSize = 30;
    static constexpr int cacheSeconds = 300;

    struct PageQuery {
        QString contentType = QStringLiteral("all"); // the path segment when no type is selected
        std::optional<QString> day;                 // "yyyy-MM-dd"
        bool forceRefresh = false;
        int page = 0;
        QStringList types;
    };

    ContentService(DioClient& http, const Clock& clock, std::shared_ptr<PreferenceStore> cache);
    ~ContentService();
    ContentService(const ContentService&) = delete;
    ContentService& operator=(const ContentService&) = delete;

    QCoro::Task<ClientReply<ContentPage>> fetchContent(PageQuery query);
    // ok with the update; notFound for a 404; failed for any other failure or a body without a
    // "data" map.
    QCoro::Task<ClientReply<SocialUpdate>> fetchUpdateById(QString id);

    // The selected words that are non-blank, in ascending order.
    static QStringList selectedTypes(const QStringList& types);
    static QString cacheKey(const PageQuery& query);
    // The item's platform word: its own "platform", else its content word, else the asked word,
    // else "updates".
    static QString platformFromContentType(const QString& requested, const Json& item);
    // The page read from one reply body: the items (one bad item fails the page) and the flag.
    static ContentPage readPage(const QString& contentType, const Json& body, const Clock& clock);

private:
    DioClient& m_http;
    const Clock& m_clock;
    // The store whose data cache keeps the pages.
    std::shared_ptr<PreferenceStore> m_cache;
    // False once the service is gone. A fetch goes on in the shared cache after the service that
    // asked for it (its page's feature) went; when its reply comes, the fetch reads this, not
    // the service, and ends without the service's client and clock.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// What the update-by-id page holds to load its update.
class SocialUpdateRepository {
public:
    explicit SocialUpdateRepository(ContentService& content)
        : m_content(content)
    {
    }
    QCoro::Task<ClientReply<SocialUpdate>> fetchUpdateById(QString id) { return m_content.fetchUpdateById(std::move(id)); }

private:
    ContentService& m_content;
};
