/*
 * Exercises list functions from chat_history without a server: moving broadcast progress below
 * acknowledgements, expiring open interrupts at a new send, and merging kept answers into loaded
 * interrupts. A test builds a short list with historyMessage(), makes one call, then compares ids
 * or metadata. Where a _data function exists, QTest runs it first and calls the test once per row.
 */
#include "chat_service_tests.h"

#include "support/json_literal.h"
#include "support/test_main.h"
#include "support/test_message.h"

#include "features/chat/service/chat_history_rules.h"

#include <QTest>

namespace {
// Messages share one fixed time, so a changed order can't come from their timestamps. Without
// messageType the kind is not set here, which lets a test tell real interrupts from messages that
// merely carry interrupt metadata.
Message historyMessage(const QString& id, const char* metadata, const char* messageType = nullptr)
{
    TestMessage m(id);
    m.inbound().metadata(J(metadata)).at(QDateTime::fromMSecsSinceEpoch(1000000000000));
    if (messageType) m.kind(QString::fromLatin1(messageType));
    return m;
}

QString idsOf(const QList<Message>& list)
{
    QStringList ids;
    for (const Message& m : list) ids << m.id;
    return ids.join(QLatin1Char(' '));
}
} // namespace

void ChatHistoryRulesTest::broadcastOrdering_data()
{
    QTest::addColumn<QStringList>("kinds"); // b: broadcast progress, a: acknowledgement, u: user, i: interrupt
    QTest::addColumn<QString>("expected");
    QTest::newRow("progress then ack") << QStringList{"b", "a"} << "a b";
    // The progress passes the whole run, not just the next message: b a a u becomes a a b u.
    QTest::newRow("progress below a run of acks") << QStringList{"b", "a", "a", "u"} << "a a b u";
    QTest::newRow("an interrupt is no ack") << QStringList{"b", "i"} << "b i";
    // Only acknowledgements directly after the progress count; the u in between keeps b where it
    // is.
    QTest::newRow("user stops the run") << QStringList{"b", "u", "a"} << "b u a";
    QTest::newRow("one message") << QStringList{"b"} << "b";
}

void ChatHistoryRulesTest::broadcastOrdering()
{
    QFETCH(QStringList, kinds);
    QFETCH(QString, expected);
    QList<Message> list;
    for (const QString& kind : kinds) {
        // The kind letter is also the message id, so idsOf() reads as the resulting order. A
        // letter outside b, i and u gets plain assistant metadata, which is what counts as an
        // acknowledgement.
        const char* meta = kind == "b"   ? R"({"role":"assistant","source":"broadcast_service"})"
                           : kind == "i" ? R"({"role":"assistant","type":"interrupt"})"
                           : kind == "u" ? R"({"role":"user"})"
                                         : R"({"role":"assistant"})";
        list << historyMessage(kind, meta);
    }
    QCOMPARE(idsOf(chat_history::applyBroadcastOrdering(list)), expected);
}

// A new send closes interrupts still waiting for an answer; answered ones keep theirs.
void ChatHistoryRulesTest::openInterruptsExpireAtSend_data()
{
    QTest::addColumn<QString>("metadata");
    QTest::addColumn<bool>("expired");
    QTest::newRow("no status") << R"({"type":"interrupt"})" << true;
    QTest::newRow("pending") << R"({"interruptStatus":"PENDING"})" << true;
    QTest::newRow("approved") << R"({"interruptStatus":"APPROVED","resolution":"approved"})" << false;
    QTest::newRow("rejected") << R"({"interruptStatus":"REJECTED","resolution":"rejected"})" << false;
}

void ChatHistoryRulesTest::openInterruptsExpireAtSend()
{
    QFETCH(QString, metadata);
    QFETCH(bool, expired);
    // The second message is pending too but has no interrupt kind, so it must stay untouched: the
    // status alone does not make an interrupt.
    QList<Message> list{historyMessage("i", metadata.toUtf8().constData(), "interrupt"),
                        historyMessage("a", R"({"interruptStatus":"PENDING"})")};
    const Json before = *list[0].metadata;
    // The list is changed in place and the indexes of the changed messages come back: {0} for an
    // open interrupt, an empty list for an answered one.
    QCOMPARE(chat_history::expireOpenInterrupts(list, "2026-03-04T09:15:02.123"), expired ? QList<int>{0} : QList<int>{});
    if (expired) {
        QCOMPARE(dumped(list[0].metadata->at("interruptStatus")), QStringLiteral(R"("EXPIRED")"));
        QCOMPARE(dumped(list[0].metadata->at("resolution")), QStringLiteral(R"("superseded_by_new_message")"));
        QCOMPARE(dumped(list[0].metadata->at("resolvedAt")), QStringLiteral(R"("2026-03-04T09:15:02.123")"));
    } else {
        QCOMPARE(*list[0].metadata, before);
    }
    QCOMPARE(dumped(list[1].metadata->at("interruptStatus")), QStringLiteral(R"("PENDING")"));
}

void ChatHistoryRulesTest::loadedInterrupts()
{
    const qint64 created = 1000000000000;
    chat_history::InterruptOverlays overlays{{"i-ans", J(R"({"interruptStatus":"APPROVED"})")},
                                             {"i-done", J(R"({"x":1})")}};
    QList<Message> list{historyMessage("m1", R"({"type":"interrupt","interruptId":"i-ans","interruptStatus":"PENDING"})"),
                        historyMessage("m2", R"({"type":"interrupt","interruptId":"i-done","interruptStatus":"APPROVED"})"),
                        historyMessage("m3", R"({"type":"interrupt","interruptStatus":"PENDING"})"),
                        historyMessage("m4", R"({"type":"interrupt","interruptId":"i-old","interruptStatus":"PENDING"})"),
                        historyMessage("m5", R"({"type":"interrupt"})")};
    // With now at created + 1000, this message is interruptLifetimeMs + 1001 ms old and past the
    // limit; the others are 1000 ms old.
    list[3].createdAt = QDateTime::fromMSecsSinceEpoch(created - chat_history::interruptLifetimeMs - 1);
    const QList<Message> out = chat_history::processInterrupts(list, overlays, created + 1000);
    QCOMPARE(dumped(out[0].metadata->at("interruptStatus")), QStringLiteral(R"("APPROVED")"));
    // An answer is kept while the server still says PENDING and dropped once the server has an
    // outcome of its own, as for i-done.
    QVERIFY(overlays.contains("i-ans"));
    QVERIFY(!overlays.contains("i-done"));
    QCOMPARE(out[1], list[1]);
    QCOMPARE(out[2].messageType, QStringLiteral("interrupt"));
    // An interrupt without an interruptId takes its message id instead.
    QCOMPARE(out[2].interruptId, QStringLiteral("m3"));
    QCOMPARE(out[3].content, QString::fromUtf8(chat_history::expiredInterruptText));
    // With neither an id nor a status, the message passes through unchanged.
    QCOMPARE(out[4], list[4]);
}

MORVANE_TEST(ChatHistoryRulesTest)
