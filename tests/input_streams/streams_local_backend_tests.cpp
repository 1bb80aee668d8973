// The local backend's watched sources through the list's client: the store filtered by status
// and provider, a stop that takes the stream out of the next list (and out of the setup menu's
// count of its provider), a refused status, and the
// answers kept for streams the store does not hold (the strategy card's cadence row, with its
// note for an X source, and the dashboard's tracker check-in).

#include "streams_rig.h"

#include "support/local_backend_rig.h"
#include "support/test_main.h"

#include "net/resource_call.h"
#include "utils/json.h"

#include <QTest>

class StreamsLocalBackendTests : public QObject {
    Q_OBJECT

    std::unique_ptr<StreamsRig> m_rig;
    std::unique_ptr<LocalBackendRig> m_backend;

    QStringList listedIds(const std::optional<QString>& provider, const QString& statuses)
    {
        const ClientReply<InputStreamListResult> reply = await(m_rig->streams().listStreams(provider, statuses));
        QStringList out;
        if (!reply.ok()) return {QStringLiteral("failed")};
        for (const InputStreamRow& row : reply.value->items) out << row.id;
        return out;
    }
    ClientReply<Json> patch(const QString& id, const char* body)
    {
        RequestOptions options = RequestOptions::patch(QStringLiteral("/bios/input-streams/") + id);
        options.withJson(J(body));
        return await(resource::send(m_rig->feature.core().http(), std::move(options)));
    }

private Q_SLOTS:
    void init()
    {
        m_rig = std::make_unique<StreamsRig>();
        m_backend = std::make_unique<LocalBackendRig>();
        QVERIFY(m_backend->start({QStringLiteral("api"), QStringLiteral("auth")}));
        m_backend->pointClient(m_rig->feature.core().http());
        m_backend->storeToken(m_rig->env);
    }
    void cleanup()
    {
        m_backend.reset();
        m_rig.reset();
    }

    void filtersAndChanges()
    {
        QCOMPARE(listedIds(QStringLiteral("reddit"), QStringLiteral("ACTIVE,PAUSED")), QStringList{"is-reddit-cats"});
        QCOMPARE(listedIds(std::nullopt, QStringLiteral("FAILED,PAUSED")), (QStringList{"is-camera-bay", "is-linkedin-paused"}));
        QCOMPARE(listedIds(std::nullopt, QStringLiteral("ACTIVE,PAUSED")).size(), 11);

        QVERIFY(await(m_rig->streams().archiveStream(QStringLiteral("is-reddit-cats"))));
        QCOMPARE(listedIds(QStringLiteral("reddit"), QStringLiteral("ACTIVE,PAUSED")), QStringList{});
        QVERIFY(await(m_rig->streams().patchStream(QStringLiteral("is-news-launch"), 1440, InputStreamRowStatus::paused)));
        const ClientReply<InputStreamListResult> news = await(m_rig->streams().listStreams(QStringLiteral("news"), QStringLiteral("PAUSED")));
        QVERIFY(news.ok());
        QCOMPARE(news.value->items.size(), 1);
        QCOMPARE(news.value->items.first().cadenceMinutes, std::optional<int>(1440));

        const ClientReply<Json> refused = patch(QStringLiteral("is-news-launch"), R"({"status":"DELETED"})");
        QCOMPARE(refused.status, std::optional<int>(400));
    }

    void setupMenuCountsTheSources()
    {
        QVERIFY(await(m_rig->streams().archiveStream(QStringLiteral("is-reddit-cats"))));
        const ClientReply<Json> counts = await(resource::send(m_rig->feature.core().http(), RequestOptions::get(QStringLiteral("/dashboard/menu-counts"))));
        QVERIFY(counts.ok());
        QCOMPARE(QString::fromStdString((*counts.value)["data"]["inputStreamsByProvider"].dump()),
                 QStringLiteral(R"({"linkedin":1,"twitter":1,"instagram":1,"youtube":1,"webhook_generic":3,"news":1,"email":1,"facebook":1})"));
    }

    void keepsTheAnswersForOtherStreams()
    {
        const ClientReply<Json> adjusted = patch(QStringLiteral("stream-x-1"), R"({"cadenceMinutes":15})");
        QVERIFY(adjusted.ok());
        QCOMPARE(QString::fromStdString((*adjusted.value)["data"].dump()),
                 QStringLiteral(R"({"id":"stream-x-1","cadenceMinutes":60,"cadenceAdjustment":{"requested":15,"applied":60,"reason":"rate_limit","message":"X allows hourly checks at most, so I set this one to hourly."}})"));
        const ClientReply<Json> paused = patch(QStringLiteral("t1"), R"({"status":"PAUSED"})");
        QVERIFY(paused.ok());
        QCOMPARE(QString::fromStdString(paused.value->dump()), QStringLiteral(R"({"status":"success","data":{"id":"t1","status":"PAUSED"}})"));
    }
};

MORVANE_TEST(StreamsLocalBackendTests)
#include "streams_local_backend_tests.moc"
