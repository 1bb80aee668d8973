/*
 * Feeds hand-written JSON replies to the saga review data source, and sends its changes to a
 * loopback server, to fix what is refused, what is dropped and what goes on the wire. The reading
 * tests need no server: they pass a body straight to readReview and look at the exception text or
 * the resulting structure. The request test has the server fail every call, then checks the one
 * recorded request and that no toast appeared. Its data rows pick an operation by index, so the
 * rows and the list of operations must keep the same order.
 */
#include "saga_review_fixture.h"
#include "support/json_literal.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"

#include <QTest>

using namespace saga_fixture;
using loopback::Reply;

namespace {

// The reply read as the data source reads it; the error text when it fails.
QString readError(const QByteArray& body)
{
    try {
        // The body must be well-formed JSON, since the parse result is dereferenced before
        // readReview looks at any field.
        HttpSagaReviewDataSource::readReview(*json::parse(body), kSaga);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    // Empty means nothing was thrown. The expected errors are all non-empty, so a reply that is
    // accepted by mistake fails the prefix check.
    return {};
}

// Catches nothing, so a refused reply ends the calling test with its exception instead of a
// half-filled review.
SagaReviewResponse readOk(const QByteArray& body) { return HttpSagaReviewDataSource::readReview(*json::parse(body), kSaga); }

// Puts one row into an envelope that is otherwise readable, so an error can only come from the
// row. The section has a mode because one without it is dropped, as lenientReading shows, and its
// rows would then prove nothing.
QByteArray oneRow(const char* row)
{
    return QByteArray(R"({"status":"success","data":{"saga":{"id":"saga 1","status":"RUNNING"},"sections":[{"channel":"email","mode":"m","rows":[)")
         + row + "]}]}}";
}

} // namespace

class SagaReviewWireTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A text or number field of another JSON kind fails the whole reply; a reply without a
    // readable saga, or that is no success, names the saga (and then the reply).
    void unreadableReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("saga without status")
            << QByteArray(R"({"status":"success","data":{"saga":{"id":"saga 1"}}})") << "Malformed saga review response for saga 1";
        QTest::newRow("not a success") << QByteArray(R"({"status":"failed","data":{}})")
                                       << R"(Malformed saga review response for saga 1: {"status":"failed","data":{}})";
        // Text is not converted to a number even when it looks like one, while the fractional
        // number 12.7 in lenientReading is accepted.
        QTest::newRow("totalPosts as text")
            << QByteArray(R"({"status":"success","data":{"saga":{"id":"s","status":"RUNNING","totalPosts":"12"}}})") << "type error";
        QTest::newRow("routing as a number") << oneRow(R"({"postId":"p","routing":3})") << "type error";
        QTest::newRow("a target's name as a number") << oneRow(R"({"postId":"p","target":{"name":7}})") << "type error";
        QTest::newRow("a media url as a list") << oneRow(R"({"postId":"p","media":[{"type":"image","url":[]}]})") << "type error";
    }
    void unreadableReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        const QString caught = readError(body);
        // A prefix is enough for the type errors, whose remaining text belongs to the JSON
        // library. The saga-only message is compared whole below, which proves that no reply text
        // is appended to it.
        QVERIFY2(caught.startsWith(error), qPrintable(caught));
        if (error.endsWith(QLatin1String("saga 1"))) QCOMPARE(caught, error);
    }

    // What is dropped and what is taken as absent, and the rules derived from it.
    void lenientReading()
    {
        // Five rows are sent in the email section and three stay: the one without a postId and the
        // bare 3 are dropped. The voice section goes as a whole because it has no mode;
        // headerParts keeps a voice section that has one.
        const SagaReviewResponse review = readOk(QByteArray(
            R"({"status":"success","data":{"saga":{"id":"s","status":"RUNNING","totalPosts":12.7,"counts":"many"},"sections":[)"
            R"({"channel":"voice","rows":[{"postId":"lost"}]},)"
            R"({"channel":"email","mode":"m","header":[],"rows":[{"target":{}},3,)"
            R"({"postId":"p1","flags":[{"code":"C"},{"message":"no code"}],"routing":"direct","variables":"x","media":{"type":"image"}},)"
            R"({"postId":"p2","target":"Bo","flags":[{"code":"LEN","message":"Too long"}],"media":[{"url":"u"},{"type":"IMAGE","url":"u"}]},)"
            R"({"postId":"p3","status":"EXECUTING","routing":{"route":"r","reason":"why"}}]}]}})"));
        // The fraction is cut off, not rounded: 12.7 gives 12. The text in counts does not fail
        // the reply.
        QCOMPARE(review.saga.totalPosts, 12);
        QCOMPARE(review.sections.size(), 1);
        const SagaReviewSection& section = review.sections[0];
        QVERIFY(section.header.isEmpty());
        QCOMPARE(section.rows.size(), 3);
        const SagaReviewRow& p1 = section.rows[0];
        QCOMPARE(p1.status, QStringLiteral("PENDING"));
        QCOMPARE(p1.target.name, QStringLiteral("Unnamed"));
        // Both flags of p1 are incomplete, one lacking a message and the other a code, so neither
        // counts and the row stays ready.
        QVERIFY(!p1.isFlagged());
        QVERIFY(p1.isReady());
        QVERIFY(p1.variables.empty());
        QVERIFY(p1.media.isEmpty());
        const SagaReviewRow& p2 = section.rows[1];
        // A target that is plain text is treated like a missing one, so "Bo" does not become the
        // name.
        QCOMPARE(p2.target.name, QStringLiteral("Unnamed"));
        QCOMPARE(p2.flags, QStringList{"Too long"});
        QVERIFY(!p2.isReady());
        QCOMPARE(p2.media.size(), 1);
        QCOMPARE(section.flaggedCount(), 1);
        // p3 has no flags either, so readiness is more than the absence of flags: this row is
        // EXECUTING, where p1 fell back to PENDING.
        QVERIFY(!section.rows[2].isReady());
    }

    void headerParts()
    {
        const SagaReviewResponse review = readOk(QByteArray(
            R"({"status":"success","data":{"saga":{"id":"s","status":"RUNNING"},"sections":[)"
            R"({"channel":"voice","mode":"m","header":{"script":"Hi {{ name }}","brief":{"goal":"Book"}},"rows":[]},)"
            R"({"channel":"email","mode":"m","header":{"flow":"no","brief":{"goal":"Book"}},"rows":[]}]}})"));
        QVERIFY(review.sections[0].header.script.has_value());
        QVERIFY(!review.sections[0].header.isEmpty());
        // A part of the wrong kind is lost alone: flow is text here and reads as absent, but the
        // brief beside it survives.
        QVERIFY(!review.sections[1].header.flow.has_value());
        QVERIFY(review.sections[1].header.brief.has_value());
    }

    // Exactly the keys each change may carry, on the saga's encoded path, without the client's
    // error toast.
    void requests_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        // An empty id list leaves the postIds key out instead of sending an empty array.
        QTest::newRow("selected, no ids") << 0 << "POST" << "/release" << R"({"scope":"selected"})";
        QTest::newRow("selected, ids") << 1 << "POST" << "/release" << R"({"scope":"selected","postIds":["p1","p2"]})";
        QTest::newRow("canary") << 2 << "POST" << "/release" << R"({"scope":"all-unflagged","canaryCount":5})";
        QTest::newRow("remainder") << 3 << "POST" << "/release" << R"({"scope":"remainder"})";
        QTest::newRow("skip only") << 4 << "PATCH" << "/posts/p%2F1" << R"({"skip":true})";
        // An empty field value is still sent, so a field can be cleared. The bodies are compared
        // as text, which makes key order part of the check.
        QTest::newRow("fields only") << 5 << "PATCH" << "/posts/p%2F1" << R"({"fields":{"name":"Ana","city":""}})";
        QTest::newRow("cancel") << 6 << "POST" << "/cancel" << "";
        QTest::newRow("regenerate") << 7 << "POST" << "/regenerate" << R"({"postIds":["p1"],"guidance":"Shorter"})";
    }
    void requests()
    {
        QFETCH(int, op);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, body);
        TestEnv env;
        startSignedInClient(env);
        env.services().toasts().attachLayer();
        // The fallback answers every path, so a wrongly built path shows up in the comparison
        // below. The failure also creates the situation in which an error toast could appear.
        env.server().setFallback([](const loopback::Request&) { return Reply::json(500, R"({"message":"down"})"); });
        HttpSagaReviewDataSource source(env.services().http());
        const QString saga = QStringLiteral("a/b");
        // The index is the op column. Each entry only wraps a call, so nothing is sent until the
        // chosen one is invoked, and the captured source and saga outlive the await.
        const QList<std::function<QCoro::Task<void>()>> ops{
            [&] { return source.release(saga, QStringLiteral("selected"), {}, std::nullopt); },
            [&] { return source.release(saga, QStringLiteral("selected"), {"p1", "p2"}, std::nullopt); },
            [&] { return source.release(saga, QStringLiteral("all-unflagged"), {}, 5); },
            [&] { return source.release(saga, QStringLiteral("remainder"), {}, std::nullopt); },
            [&] { return source.patchPost(saga, QStringLiteral("p/1"), std::nullopt, true); },
            [&] { return source.patchPost(saga, QStringLiteral("p/1"), QList<QPair<QString, QString>>{{"name", "Ana"}, {"city", ""}}, std::nullopt); },
            [&] { return source.cancel(saga); },
            [&] { return source.regenerate(saga, {"p1"}, QStringLiteral("Shorter")); },
        };
        bool threw = false;
        try {
            await(ops[op]());
        } catch (const std::exception&) {
            threw = true;
        }
        QVERIFY(threw);
        // Exactly one request also means that the 500 was not retried.
        QCOMPARE(env.server().requests().size(), 1);
        const loopback::Request request = env.server().requests().constFirst();
        QCOMPARE(request.method, method);
        QCOMPARE(request.target, QStringLiteral("/broadcast/saga/a%2Fb") + path);
        QCOMPARE(QString::fromUtf8(request.body), body);
        // Settling comes first so that a toast raised shortly after the call ended would still be
        // seen.
        QVERIFY(settle());
        QVERIFY(toastLines(env.services().toasts()).isEmpty());
    }
};
MORVANE_TEST(SagaReviewWireTest)

#include "saga_review_wire_tests.moc"
