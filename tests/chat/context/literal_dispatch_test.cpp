/*
 * Sends text through LiteralDispatcher to a loopback server and compares what arrived, byte for
 * byte. A dispatch takes the kind, the binding's parameters, a hook, the text and attachments; the
 * kind selects the path and the body. Failures come back as exceptions from await, and the hook
 * must then stay silent. The last test goes through LiteralDispatchSender, which takes a ready
 * binding instead of loose parameters.
 */
#include "context_fixture.h"

#include "support/test_main.h"

#include "services/literal_dispatcher.h"

#include <QTest>

namespace {

// "key=value" pairs as a binding's parameters.
QMap<QString, QString> literalParams(const QStringList& pairs)
{
    QMap<QString, QString> map;
    // Splits at the first equals sign only, so "a=b=c" gives key a with value "b=c". A repeated
    // key keeps its last value.
    for (const QString& p : pairs) map.insert(p.section('=', 0, 0), p.section('=', 1));
    return map;
}

} // namespace

// "You" sends: the route per kind, what each channel posts, and that the after-send hook runs
// only for a send the channel accepted.
class LiteralDispatchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Bodies are compared as bytes, so the order of the JSON keys counts as well as their values.
    void routes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("params"); // key=value
        QTest::addColumn<int>("attachments");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        // The phone number is one path segment and has to be percent-encoded: "+49 1" becomes
        // %2B49%201. Without an account the key is left out of the body, not sent empty.
        QTest::newRow("whatsapp without account") << "whatsapp_dm" << QStringList{"contactPhone=+49 1"} << 0
                                                  << "/whatsapp/messaging/conversations/%2B49%201/reply"
                                                  << QByteArray(R"({"message":"Hi there"})");
        QTest::newRow("whatsapp with account") << "whatsapp_dm" << QStringList{"contactPhone=491", "platformAccountId=wa1"} << 0
                                               << "/whatsapp/messaging/conversations/491/reply"
                                               << QByteArray(R"({"message":"Hi there","platformAccountId":"wa1"})");
        // Two attachments go in, and neither the body nor the number of requests shows any trace
        // of them.
        QTest::newRow("messenger ignores attachments")
            << "fb_dm" << QStringList{"conversationId=t1", "pageId=p1", "recipientId=c1"} << 2
            << "/social-messaging/conversations/t1/reply"
            << QByteArray(R"({"platform":"facebook","pageId":"p1","recipientId":"c1","message":"Hi there"})");
        QTest::newRow("instagram") << "ig_dm" << QStringList{"conversationId=t2", "pageId=p1", "recipientId=c2", "igAccountId=ig1"}
                                   << 0 << "/social-messaging/conversations/t2/reply"
                                   << QByteArray(R"({"platform":"instagram","pageId":"p1","igAccountId":"ig1","recipientId":"c2","message":"Hi there"})");
    }
    void routes()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, params);
        QFETCH(int, attachments);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        ContextFixture f;
        // Accepts any path, so a wrong route shows up in the comparison of targets below and not
        // as a failed send.
        f.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, R"({"status":"success"})"); });
        const QMap<QString, QString> map = literalParams(params);
        QStringList sent;
        QList<Attachment> files;
        // Default attachments are enough, since only their number matters here.
        for (int i = 0; i < attachments; ++i) files.append(Attachment{});
        await(LiteralDispatcher::dispatch(f.env().services().http(), kind, map, [&](const QString& text) { sent << text; }, QStringLiteral("Hi there"), files));
        QCOMPARE(f.server().requests().size(), 1);
        QCOMPARE(f.server().requests().first().target, path);
        QCOMPARE(f.server().requests().first().body, body);
        // The hook must run exactly once and get the text as it was sent.
        QCOMPARE(sent, QStringList{"Hi there"});
    }

    // The first two rows fail before anything is posted, hence 0 requests; the third reaches the
    // server and is turned down, hence 1. An empty error cell means that some message is required
    // but its wording is not checked.
    void failuresNeverReachTheHook_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("requests");
        QTest::newRow("unknown kind") << "sms_dm" << QStringList{"contactPhone=1"}
                                      << "No literal-send route for kind=sms_dm. Phase 2/3 channel — register a sender in "
                                         "LiteralDispatcher._table."
                                      << 0;
        QTest::newRow("missing recipient") << "fb_dm" << QStringList{"conversationId=t1", "pageId=p1"}
                                           << "Messenger reply is missing \"recipientId\"" << 0;
        // The word "refuse" is just a contact value; the refusal comes from the 500 that the
        // server gives to every request in this test.
        QTest::newRow("refused post") << "whatsapp_dm" << QStringList{"contactPhone=refuse"} << "" << 1;
    }
    void failuresNeverReachTheHook()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, params);
        QFETCH(QString, error);
        QFETCH(int, requests);
        ContextFixture f;
        f.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(500, R"({"message":"no"})"); });
        const QMap<QString, QString> map = literalParams(params);
        bool hooked = false;
        QString caught;
        try {
            await(LiteralDispatcher::dispatch(f.env().services().http(), kind, map, [&](const QString&) { hooked = true; }, QStringLiteral("Hi"), {}));
        } catch (const std::exception& e) {
            caught = QString::fromUtf8(e.what());
        }
        // Also catches a dispatch that returns normally, since the text is filled only in the
        // handler above.
        QVERIFY(!caught.isEmpty());
        if (!error.isEmpty()) QCOMPARE(caught, error);
        QVERIFY(!hooked);
        QCOMPARE(f.server().requests().size(), requests);
    }

    // The composer's sender runs the binding's own hook.
    void composerSenderUsesTheBinding()
    {
        ContextFixture f;
        // An empty object with status 200 is enough for the send to count as accepted; no "status"
        // field is needed.
        f.server().route("POST", "/social-messaging/conversations/t9/reply", loopback::Reply::json(200, "{}"));
        QStringList appended;
        // The binding is filled by position: the conversation id first, as the posted path shows,
        // and the hook third. The hook refers to the local list, so the list must live until await
        // has returned.
        const LiteralSendBinding binding = LiteralSendBinding::igDm(
            {QStringLiteral("t9"), QStringLiteral("ig1"), [&](const QString& t) { appended << t; }, QStringLiteral("p1"),
             QStringLiteral("Nora"), QStringLiteral("c9")});
        LiteralDispatchSender sender(f.env().services().http());
        await(sender.send(binding, QStringLiteral("On my way"), {}));
        QCOMPARE(appended, QStringList{"On my way"});
        // One post for one hook call: the sender neither repeats the request nor runs the hook a
        // second time.
        QCOMPARE(f.server().count("POST", "/social-messaging/conversations/t9/reply"), 1);
    }
};

MORVANE_TEST(LiteralDispatchTest)
#include "literal_dispatch_test.moc"
