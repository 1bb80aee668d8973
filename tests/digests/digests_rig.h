#pragma once

// What the digest tests share: the feature over its own core and loopback server with the clock
// at a fixed morning, a player the test drives, the time zone pinned for a case, the requests'
// receive time-outs as the client sent them, and digests made to order.

#include "support/feature_rig.h"
#include "support/json_literal.h"

#include "features/digests/digests_feature.h"
#include "net/dio_client.h"
#include "net/http_engine.h"
#include "features/side_panel/av/panel_media_player.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>

#include <chrono>
#include <ctime>
#include <memory>

// A player the test drives: it records what the page asks and reports what the test says.
class DigestFakePlayer final : public PanelMediaPlayer {
public:
    QList<QUrl> sources;
    int plays = 0;
    int pauses = 0;
    QList<qint64> seeks;
    // A play fails instead of playing.
    bool failPlay = false;

    void setSource(const QUrl& url) override
    {
        sources << url;
        reportStatus(Status::Loading);
    }
    void play() override
    {
        ++plays;
        // As the panel's players: played again after its end, it starts over.
        if (status() == Status::Ended) reportPosition(std::chrono::milliseconds(0));
        if (failPlay) {
            reportFailure(media_failure::Kind::Undecodable);
            return;
        }
        reportStatus(Status::Ready);
        reportPlaying(true);
    }
    void pause() override
    {
        ++pauses;
        reportPlaying(false);
    }
    void seek(std::chrono::milliseconds position) override
    {
        seeks << position.count();
        reportPosition(position);
    }

    void loaded(std::optional<std::chrono::milliseconds> duration = std::nullopt)
    {
        reportDuration(duration);
        reportStatus(Status::Ready);
    }
    void fail() { reportFailure(media_failure::Kind::Unreachable); }
    void at(std::chrono::milliseconds position) { reportPosition(position); }
    void ended()
    {
        reportPlaying(false);
        reportStatus(Status::Ended);
    }
};

// The receive time-out of each request the shared client sent, by "METHOD path".
struct DigestSentTimeouts {
    QList<QPair<QString, qint64>> sent;
};

class DigestTimeoutLedger final : public HttpInterceptor {
public:
    explicit DigestTimeoutLedger(std::weak_ptr<DigestSentTimeouts> into)
        : m_into(std::move(into))
    {
    }
    QCoro::Task<RequestOptions> onRequest(RequestOptions options) override
    {
        if (auto into = m_into.lock()) into->sent << qMakePair(options.method + u' ' + options.path, qint64(options.receiveTimeout.count()));
        co_return options;
    }

private:
    std::weak_ptr<DigestSentTimeouts> m_into;
};

struct DigestsRig : FeatureRig<DigestsFeature> {
    QPointer<DigestFakePlayer> player;
    std::shared_ptr<DigestSentTimeouts> timeouts = std::make_shared<DigestSentTimeouts>();

    DigestsRig()
    {
        clock().set(QDateTime(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC));
        core().made<PanelMediaPlayers>().audio = [this] {
            auto made = std::make_unique<DigestFakePlayer>();
            player = made.get();
            return std::unique_ptr<PanelMediaPlayer>(std::move(made));
        };
        core().http().engine().addInterceptor(std::make_shared<DigestTimeoutLedger>(timeouts));
    }

    QStringList targets(const QString& prefix = QStringLiteral("/digest")) const
    {
        QStringList out;
        for (const loopback::Request& r : const_cast<DigestsRig*>(this)->server().requests()) {
            if (r.path.startsWith(prefix)) out << r.method + u' ' + r.target;
        }
        return out;
    }
};

// The time zone of the process for the length of a case; the tests run in UTC otherwise.
class DigestZonePin {
public:
    explicit DigestZonePin(const QByteArray& zone)
        : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~DigestZonePin()
    {
        qputenv("TZ", m_old.isEmpty() ? QByteArray("UTC") : m_old);
        tzset();
    }
    DigestZonePin(const DigestZonePin&) = delete;
    DigestZonePin& operator=(const DigestZonePin&) = delete;

private:
    QByteArray m_old;
};

// count digests "<prefix>1".."<prefix>count", created an hour apart from the morning of 2025-03-10.
inline Json digestItems(int count, const std::string& prefix = "d", int from = 1)
{
    Json items = Json::array();
    for (int i = from; i < from + count; ++i) {
        Json item = Json::object();
        item["id"] = numbered(prefix, i);
        item["digestType"] = "EVENING";
        item["content"] = numbered("## Brief ", i);
        item["createdAt"] = QDateTime(QDate(2025, 3, 10), QTime(11, 0), Qt::UTC).addSecs(-3600LL * i).toString(Qt::ISODate).toStdString();
        items.push_back(item);
    }
    return items;
}

inline Json digestPage(const Json& items, int page, int totalPages)
{
    Json body = Json::object();
    body["success"] = true;
    body["data"]["digests"] = items;
    body["data"]["pagination"] = Json{{"page", page}, {"totalPages", totalPages}, {"total", 40}, {"limit", 20}};
    return body;
}

inline loopback::Reply digestReply(const Json& body, int status = 200)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(json::dump(body)));
}
