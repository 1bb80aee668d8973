#include "context_fixture.h"

#include "support/json_literal.h"
#include "support/test_main.h"

#include "models/social_messaging.h"
#include "net/http_types.h"
#include "services/messaging_services.h"

#include <QTest>

// The relayed direct-message records and the two messaging clients: who a reply goes to,
// strict reading, reply unwrapping, and exactly what each request sends.
class MessagingRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recipientAndDisplayName_data()
    {
        QTest::addColumn<QString>("participants");
        QTest::addColumn<QString>("igAccount");
        QTest::addColumn<QString>("recipient"); // "-" for none
        QTest::addColumn<QString>("name");
        QTest::newRow("none") << "[]" << "" << "-" << "Unknown";
        QTest::newRow("only the page") << R"([{"id":"p1","name":"Shop"}])" << "" << "p1" << "Shop";
        QTest::newRow("page first") << R"([{"id":"p1","name":"Shop"},{"id":"c1","name":"Nora"}])" << "" << "c1" << "Nora";
        QTest::newRow("customer first") << R"([{"id":"c1","name":"Nora"},{"id":"p1","name":"Shop"}])" << "" << "c1" << "Nora";
        QTest::newRow("instagram account is own") << R"([{"id":"ig1","username":"shop.ig"},{"id":"c2","username":"nora.ig"}])"
                                                  << "ig1" << "c2" << "nora.ig";
        QTest::newRow("all own") << R"([{"id":"p1","name":"Shop"},{"id":"ig1"}])" << "ig1" << "p1" << "Shop";
        QTest::newRow("no name at all") << R"([{"id":"p1"},{"id":"c3","email":null}])" << "" << "c3" << "Unknown";
    }
    void recipientAndDisplayName()
    {
        QFETCH(QString, participants);
        QFETCH(QString, igAccount);
        QFETCH(QString, recipient);
        QFETCH(QString, name);
        const Json obj{{"id", "t1"}, {"participants", {{"data", J(participants.toUtf8().constData())}}}};
        const SocialConversation c = SocialConversation::fromJson(
            obj, QStringLiteral("p1"), QStringLiteral("instagram"),
            igAccount.isEmpty() ? std::nullopt : std::optional<QString>(igAccount));
        QCOMPARE(c.recipientId().value_or(QStringLiteral("-")), recipient);
        QCOMPARE(c.displayName(), name);
    }

    void messageFields()
    {
        ContextFixture f;
        const SocialDMMessage m = SocialDMMessage::fromJson(
            J(R"({"id":"m1","message":null,"created_time":"garbage","unsupported":"true","to":{"data":[{"id":"x"}]}})"));
        QVERIFY(!m.message);
        QVERIFY(!m.unsupported); // only the boolean true counts
        QCOMPARE(m.createdAt(ContextFixture::now()), ContextFixture::now().toLocalTime());
        const SocialDMMessage z = SocialDMMessage::fromJson(
            J(R"({"id":"m2","message":"Hi","created_time":"2025-03-14T10:00:00+0000","unsupported":true,"from":{"id":"c1","name":"Nora"}})"));
        QVERIFY(z.unsupported);
        QCOMPARE(z.createdAt(ContextFixture::now()).toUTC(), QDateTime(QDate(2025, 3, 14), QTime(10, 0), Qt::UTC));
        QCOMPARE(z.from->name, QStringLiteral("Nora"));
    }

    void wrongTypesFail_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("numeric id") << R"({"data":[{"id":5}]})";
        QTest::newRow("fractional unread") << R"({"data":[{"id":"a","unread_count":1.5}]})";
        QTest::newRow("element not a map") << R"({"data":["a"]})";
        QTest::newRow("paging not a map") << R"({"data":[],"paging":[]})";
        QTest::newRow("cursor not text") << R"({"data":[],"paging":{"cursors":{"after":3}}})";
    }
    void wrongTypesFail()
    {
        QFETCH(QString, page);
        QVERIFY_THROWS_EXCEPTION(json::TypeError,
                                 SocialConversationsResponse::fromJson(J(page.toUtf8().constData()), "p", "facebook"));
    }

    // The server wraps the Graph page in its envelope; other shapes give an empty page or fail.
    void replyUnwrapping_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count"); // -1: the call fails
        QTest::newRow("envelope") << QByteArray(R"({"status":"success","data":{"data":[{"id":"m1"},{"id":"m2"}]}})") << 2;
        QTest::newRow("empty envelope") << QByteArray(R"({"status":"success","data":{"data":[]}})") << 0;
        QTest::newRow("null data reads the body") << QByteArray(R"({"data":null,"paging":{}})") << 0;
        QTest::newRow("top-level list") << QByteArray(R"({"data":[{"id":"m1"}]})") << 0;
        QTest::newRow("no body") << QByteArray() << 0;
        QTest::newRow("a list body") << QByteArray(R"([1,2])") << -1;
        QTest::newRow("bad record") << QByteArray(R"({"data":{"data":[{"id":1}]}})") << -1;
    }
    void replyUnwrapping()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        ContextFixture f;
        f.server().route("GET", "/whatsapp/messaging/conversations/t1/messages", loopback::Reply::json(200, body));
        if (count < 0) {
            QVERIFY_THROWS_EXCEPTION(std::exception, await(WhatsAppMessagingService::getMessages(f.env().services().http(), QStringLiteral("t1"))));
            return;
        }
        QCOMPARE(await(WhatsAppMessagingService::getMessages(f.env().services().http(), QStringLiteral("t1"))).data.size(), count);
    }

    void requestsSent()
    {
        ContextFixture f;
        const QByteArray empty = ContextFixture::messagesPage(Json::array());
        f.server().setFallback([&](const loopback::Request&) { return loopback::Reply::json(200, empty); });
        await(SocialMessagingService::getMessages(f.env().services().http(), QStringLiteral("t/1"), QStringLiteral("instagram"), QStringLiteral("p1"),
                                                  QStringLiteral("ig1")));
        await(SocialMessagingService::getMessages(f.env().services().http(), QStringLiteral("t2"), QStringLiteral("facebook"), QStringLiteral("p1")));
        await(WhatsAppMessagingService::getMessages(f.env().services().http(), QStringLiteral("+4912")));
        const SocialConversationsResponse wa = await(WhatsAppMessagingService::getConversations(f.env().services().http()));
        Q_UNUSED(wa)
        await(SocialMessagingService::sendReply(f.env().services().http(), QStringLiteral("t2"), QStringLiteral("Hello"), QStringLiteral("p1"),
                                                QStringLiteral("instagram"), QStringLiteral("c1")));
        await(WhatsAppMessagingService::sendReply(f.env().services().http(), QStringLiteral("+4912"), QStringLiteral("Hi")));
        const QList<loopback::Request>& r = f.server().requests();
        QCOMPARE(r.size(), 6);
        // An id with a slash stays one path segment.
        QCOMPARE(r.at(0).target, QStringLiteral("/social-messaging/conversations/t%2F1/messages?platform=instagram&pageId=p1&igAccountId=ig1&limit=25"));
        QCOMPARE(r.at(1).target, QStringLiteral("/social-messaging/conversations/t2/messages?platform=facebook&pageId=p1&limit=25"));
        QCOMPARE(r.at(2).target, QStringLiteral("/whatsapp/messaging/conversations/%2B4912/messages?limit=50"));
        QCOMPARE(r.at(3).target, QStringLiteral("/whatsapp/messaging/conversations?limit=25"));
        QCOMPARE(r.at(4).body, QByteArray(R"({"platform":"instagram","pageId":"p1","recipientId":"c1","message":"Hello"})"));
        QCOMPARE(r.at(5).target, QStringLiteral("/whatsapp/messaging/conversations/%2B4912/reply"));
        QCOMPARE(r.at(5).body, QByteArray(R"({"message":"Hi"})"));
    }

    void drafterRepliesAndColdStart_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("drafted") << 200 << QByteArray(R"({"status":"success","data":{"id":"d1","status":"PENDING"}})") << "d1";
        QTest::newRow("not a map") << 200 << QByteArray(R"("ok")") << "Composer endpoint returned non-object body";
        QTest::newRow("odd shape") << 200 << QByteArray(R"({"status":"error","data":{"draftText":"secret"}})")
                                   << "Composer endpoint returned an unexpected body shape: {status,data}";
        QTest::newRow("cold start") << 409 << QByteArray(R"({"code":"cold_start_no_seed","message":"Nothing yet"})")
                                    << "cold:Nothing yet";
        QTest::newRow("cold start, no message") << 409 << QByteArray(R"({"code":"cold_start_no_seed"})")
                                                << "cold:cold_start_no_seed: no thread context and no guidance";
        QTest::newRow("other refusal") << 500 << QByteArray(R"({"code":"boom"})") << "http:500";
    }
    void drafterRepliesAndColdStart()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        ContextFixture f;
        f.server().route("POST", "/pending-actions/threads/t1/draft", loopback::Reply::json(status, body));
        MessagingComposerApi api(f.env().services().http());
        QString got;
        try {
            got = json::string(await(api.draftForThread(QStringLiteral("t1"), QStringLiteral("WHATSAPP"), QStringLiteral("  "),
                                                        QStringLiteral("  be brief "))),
                               "id");
        } catch (const ColdStartNoSeedError& e) {
            got = QStringLiteral("cold:") + QString::fromUtf8(e.what());
        } catch (const HttpFailure& e) {
            got = QStringLiteral("http:") + QString::number(e.statusCode().value_or(0));
        } catch (const std::exception& e) {
            got = QString::fromUtf8(e.what());
        }
        QCOMPARE(got, outcome);
        // Blank account ids are left out, guidance goes trimmed.
        QCOMPARE(f.server().requests().first().body, QByteArray(R"({"platform":"WHATSAPP","guidance":"be brief"})"));
    }

    void regenerateSendsOnlyRealGuidance()
    {
        ContextFixture f;
        f.server().route("POST", "/pending-actions/d1/regenerate-draft",
                         loopback::Reply::json(200, R"({"status":"ok","data":{"id":"d1"}})"));
        MessagingComposerApi api(f.env().services().http());
        await(api.regenerateDraft(QStringLiteral("d1"), QStringLiteral("   ")));
        await(api.regenerateDraft(QStringLiteral("d1"), QStringLiteral("warmer")));
        QCOMPARE(f.server().requests().at(0).body, QByteArray("{}"));
        QCOMPARE(f.server().requests().at(1).body, QByteArray(R"({"guidance":"warmer"})"));
    }
};

MORVANE_TEST(MessagingRecordsTest)
#include "messaging_records_test.moc"
