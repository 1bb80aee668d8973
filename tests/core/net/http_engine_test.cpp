/*
 * Runs HttpEngine against a local test server over the real network transport, and against
 * scripted transports where a test has to choose the exact moment of a signal or hold a transfer
 * still. A request travels as RequestOptions through the engine to a transport, whose reply object
 * reports back by signals; fetch() gives the whole response at once, openStream() gives it piece
 * by piece. A failure reaches the test as a thrown HttpFailure, whose kind and body are then
 * compared. Server and engine are built anew for each test, so a route has to be registered before
 * the request that needs it is awaited.
 */
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/http_engine.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// A transport whose transfers do only what the test scripts: nothing at all, or one piece of
// upload progress and then silence.
class StalledReply final : public TransportReply {
public:
    // Status 0, no headers and headersAvailable() false together keep the transfer in the phase
    // before any response, where the connect and send time-outs apply.
    int statusCode() const override { return 0; }
    QList<QPair<QString, QString>> headers() const override { return {}; }
    QByteArray readAll() override { return {}; }
    bool isFinished() const override { return m_finished; }
    bool headersAvailable() const override { return false; }
    // Until abort() is called there is no error to see, so a stalled transfer looks like one that
    // is still under way.
    TransportError error() const override { return m_aborted ? TransportError::aborted : TransportError::none; }
    QString errorString() const override { return QStringLiteral("aborted"); }
    void abort() override
    {
        // A second abort() ends here, so finished() is emitted once at most.
        if (m_finished) return;
        // Both flags are set before the signal because directly connected slots run inside the
        // emit and may ask isFinished() or error() there.
        m_aborted = m_finished = true;
        Q_EMIT finished();
    }

private:
    bool m_finished = false;
    bool m_aborted = false;
};

class StalledTransport final : public HttpTransport {
public:
    // Read at each send(), so a test can flip it between two requests on the same transport.
    bool sendsSomeBytes = false;
    TransportReply* send(const TransportRequest&) override
    {
        auto* reply = new StalledReply;
        // The zero timer puts the progress off to a later turn of the event loop, when the caller
        // already holds the reply and can have connected to it. With the reply as context object
        // the timer dies with it. 10 of 1000 bytes means the upload has begun but is not complete.
        if (sendsSomeBytes) QTimer::singleShot(0, reply, [reply] { Q_EMIT reply->uploadProgress(10, 1000); });
        return reply;
    }
};

// A reply whose body comes in bursts the test scripts: each burst adds its pieces with one
// readyRead for each, all within one turn of the event loop (also once aborted: whoever still
// listens must cope).
class BurstReply final : public TransportReply {
public:
    int statusCode() const override { return 200; }
    QList<QPair<QString, QString>> headers() const override { return {}; }
    // Hands over all that has gathered and leaves the buffer empty, so no byte is read twice, and
    // pieces that came between two reads are returned as one.
    QByteArray readAll() override { return std::exchange(m_buffer, {}); }
    bool isFinished() const override { return m_finished; }
    bool headersAvailable() const override { return true; }
    // Stays none even after abort(), so a burst that finishes the reply looks like the ordinary
    // end of a body.
    TransportError error() const override { return TransportError::none; }
    QString errorString() const override { return {}; }
    // Serves both as the reader's abort and as the normal end that burst() asks for. Buffered data
    // is left in place, so a last piece can still be read after finished().
    void abort() override
    {
        if (m_finished) return;
        m_finished = true;
        Q_EMIT finished();
    }
    // Data that arrives without a signal of its own (the reader sees it at its next read).
    void addUnsignalled(const QByteArray& piece) { m_buffer += piece; }
    // Each piece is in the buffer before its signal goes out, since the reader may call readAll()
    // inside that signal. If the reader has already aborted the reply, the closing abort() does
    // nothing and no second finished() follows.
    void burst(const QList<QByteArray>& pieces, bool finish)
    {
        for (const QByteArray& piece : pieces) {
            m_buffer += piece;
            Q_EMIT readyRead();
        }
        if (finish) abort();
    }

private:
    QByteArray m_buffer;
    bool m_finished = false;
};

class BurstTransport final : public HttpTransport {
public:
    // Null until the first send(), which lets a test wait for the request to arrive, and null
    // again once the reply is deleted, which lets it watch for that.
    QPointer<BurstReply> last;
    TransportReply* send(const TransportRequest&) override
    {
        last = new BurstReply;
        return last;
    }
};

// Waits for the request to end and returns the kind of the HttpFailure it threw; an exception of
// another type passes through to the test. The options are taken by value, so a caller can use the
// same ones for a second request.
FailureKind failureOf(HttpEngine& engine, RequestOptions options)
{
    try {
        await(engine.fetch(std::move(options)));
    } catch (const HttpFailure& f) {
        return f.kind();
    }
    return FailureKind::unknown;
}

// Reads the stream's pieces into `pieces` as they come.
QCoro::Task<void> readPiecesInto(HttpEngine& engine, RequestOptions options, QList<QByteArray>* pieces)
{
    // The stream lives in the coroutine's frame and is dropped when the loop ends or next()
    // throws. The engine and the list are held by reference and pointer, so both must outlive the
    // task.
    auto stream = co_await engine.openStream(std::move(options));
    while (auto piece = co_await stream->next()) pieces->append(*piece);
}

QCoro::Task<QList<QByteArray>> readAllPieces(HttpEngine& engine, RequestOptions options)
{
    // Kept in this coroutine's frame, so the pointer handed on stays valid while the reading is
    // suspended. When the stream fails, the exception goes to the awaiter and the pieces read so
    // far are lost with the frame.
    QList<QByteArray> pieces;
    co_await readPiecesInto(engine, std::move(options), &pieces);
    co_return pieces;
}

} // namespace

class HttpEngineTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Declared after env, so it is also destroyed before it if cleanup() has not run.
    std::unique_ptr<HttpEngine> engine;

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so routes and recorded
    // requests do not carry over from one to the next.
    void init()
    {
        env = std::make_unique<TestEnv>();
        engine = std::make_unique<HttpEngine>(std::make_shared<NetworkTransport>());
        // With the server's origin as base, the tests can name plain paths such as "/missing".
        engine->options().baseUrl = env->server().origin();
    }
    void cleanup()
    {
        // The engine goes first, while the server it may still be connected to exists.
        engine.reset();
        env.reset();
    }

    // The reader takes each piece inside the signal that brought it, with no turn of the event
    // loop in between, and each exactly once: a signal that finds the reader not waiting (it
    // is still taking the piece before) resumes nothing, and the next wait takes what came.
    void streamReaderTakesEachPieceAtItsSignal()
    {
        auto transport = std::make_shared<BurstTransport>();
        HttpEngine burstEngine(transport);
        burstEngine.options().baseUrl = env->server().origin();
        QList<QByteArray> pieces;
        // The task starts running at once and suspends at its first wait. It is kept in a variable
        // so that its end can be awaited after the bursts.
        QCoro::Task<void> reading = readPiecesInto(burstEngine, RequestOptions::get(QStringLiteral("/s")), &pieces);
        QTRY_VERIFY(transport->last);
        transport->last->burst({"a", "b"}, false);
        QCOMPARE(pieces, (QList<QByteArray>{"a", "b"}));
        // A signal while the reader is busy: the piece waits in the reply for its next read.
        transport->last->addUnsignalled("c");
        // The buffer holds "c" when "d" is added, and one signal follows, so the single read
        // returns "cd" as one piece.
        transport->last->burst({"d"}, false);
        QCOMPARE(pieces, (QList<QByteArray>{"a", "b", "cd"}));
        // The last piece and the end come in the same turn: "e" must be delivered before the
        // reader learns that the stream is over.
        transport->last->burst({"e"}, true);
        await(std::move(reading));
        QCOMPARE(pieces, (QList<QByteArray>{"a", "b", "cd", "e"}));
    }

    // A reader that is done with the stream while the reply is still signalling (it ends the
    // read inside the signal, dropping the stream): the reply is aborted, later signals of the
    // same burst reach nobody, and the reply itself is deleted afterwards, not inside its signal.
    void readerDroppingTheStreamInsideASignal_data()
    {
        QTest::addColumn<bool>("finishes");
        QTest::newRow("more pieces follow") << false;
        QTest::newRow("the reply finishes after it") << true;
    }
    void readerDroppingTheStreamInsideASignal()
    {
        QFETCH(bool, finishes);
        auto transport = std::make_shared<BurstTransport>();
        HttpEngine burstEngine(transport);
        burstEngine.options().baseUrl = env->server().origin();
        QList<QByteArray> pieces;
        // Engine and list are passed as parameters because a coroutine copies those into its
        // frame. Captures would stay in the temporary lambda object, which is gone once this
        // statement ends, while the coroutine is still suspended.
        QCoro::Task<void> reading = [](HttpEngine& engine, QList<QByteArray>* out) -> QCoro::Task<void> {
            auto stream = co_await engine.openStream(RequestOptions::get(QStringLiteral("/s")));
            // An if, not a loop: after "a" the coroutine runs to its end and destroys the stream
            // while the reply's burst() is still on the call stack.
            if (auto piece = co_await stream->next()) out->append(*piece);
        }(burstEngine, &pieces);
        QTRY_VERIFY(transport->last);
        QPointer<BurstReply> reply = transport->last;
        reply->burst({"a", "b", "c"}, finishes);
        QCOMPARE(pieces, (QList<QByteArray>{"a"}));
        QVERIFY(reply);
        // In the row where burst() does not finish the reply, only the dropped stream can have
        // aborted it.
        QVERIFY(reply->isFinished());
        await(std::move(reading));
        // Waiting here runs the event loop, which gives the postponed deletion its chance.
        QTRY_VERIFY(!reply);
    }

    void failingStatusCarriesTheReply()
    {
        env->server().route(QStringLiteral("GET"), QStringLiteral("/missing"),
                            loopback::Reply::json(404, R"({"message":"gone"})"));
        try {
            await(engine->get(QStringLiteral("/missing")));
            // Reached only when the await returns without throwing.
            QFAIL("a 404 must fail");
        } catch (const HttpFailure& f) {
            QCOMPARE(f.kind(), FailureKind::badResponse);
            QCOMPARE(f.statusCode().value_or(0), 404);
            QCOMPARE(json::string(f.body(), "message"), QStringLiteral("gone"));
            QCOMPARE(f.request().method, QStringLiteral("GET"));
        }
    }

    // The one success rule: any 2xx; an envelope succeeds when its "status" is "success" or "ok".
    void successRule_data()
    {
        // The two rules are judged apart from each other: 299 with an "error" envelope passes by
        // status alone, 199 with an "ok" envelope by envelope alone. 199, 200, 299 and 300 mark
        // both edges of the range.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("statusOk");
        QTest::addColumn<bool>("envelopeOk");
        QTest::newRow("200 success") << 200 << QByteArray(R"({"status":"success"})") << true << true;
        QTest::newRow("201 ok") << 201 << QByteArray(R"({"status":"ok","data":{}})") << true << true;
        QTest::newRow("204 empty") << 204 << QByteArray() << true << false;
        QTest::newRow("299") << 299 << QByteArray(R"({"status":"error"})") << true << false;
        QTest::newRow("status in capitals") << 200 << QByteArray(R"({"status":"SUCCESS"})") << true << false;
        QTest::newRow("status not a text") << 200 << QByteArray(R"({"status":true})") << true << false;
        QTest::newRow("a list") << 200 << QByteArray(R"(["success"])") << true << false;
        QTest::newRow("199") << 199 << QByteArray(R"({"status":"ok"})") << false << true;
        QTest::newRow("300") << 300 << QByteArray() << false << false;
    }
    void successRule()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, statusOk);
        QFETCH(bool, envelopeOk);
        QCOMPARE(isSuccessStatus(status), statusOk);
        QCOMPARE(isSuccessEnvelope(decodeBody(body)), envelopeOk);
    }

    // A body that is not JSON is kept as text only when its type is text: a binary download is
    // held once, in `bytes`, not copied again into `data` as a string.
    void bodyTypes_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        // The expected decoded value written as JSON: null means nothing was decoded, and a body
        // kept as text appears in quotes.
        QTest::addColumn<QString>("data");
        QTest::newRow("pdf") << QByteArray("application/pdf") << QByteArray("%PDF-1.4 binary") << QStringLiteral("null");
        QTest::newRow("png") << QByteArray("image/png") << QByteArray("\x89PNG\r\n") << QStringLiteral("null");
        // JSON is recognised by the body here, even though the type announces binary data.
        QTest::newRow("octet stream with JSON") << QByteArray("application/octet-stream") << QByteArray(R"({"a":1})")
                                                << QStringLiteral(R"({"a":1})");
        QTest::newRow("plain text") << QByteArray("text/plain; charset=utf-8") << QByteArray("Not allowed")
                                    << QStringLiteral(R"("Not allowed")");
        // A JSON type whose body does not parse still counts as text, so the error wording is
        // kept.
        QTest::newRow("problem json, not parsing") << QByteArray("application/problem+json") << QByteArray("oops")
                                                   << QStringLiteral(R"("oops")");
        QTest::newRow("no type") << QByteArray() << QByteArray("hello") << QStringLiteral(R"("hello")");
    }
    void bodyTypes()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, data);
        loopback::Reply reply = loopback::Reply::text(200, body, contentType);
        env->server().route(QStringLiteral("GET"), QStringLiteral("/file"), reply);
        const HttpResponse r = await(engine->get(QStringLiteral("/file")));
        QCOMPARE(r.bytes, body);
        QCOMPARE(QString::fromStdString(r.data.dump()), data);
    }

    void noContentSucceeds()
    {
        env->server().route(QStringLiteral("DELETE"), QStringLiteral("/x"), loopback::Reply::empty(204));
        const HttpResponse r = await(engine->del(QStringLiteral("/x")));
        QCOMPARE(r.statusCode, 204);
        QVERIFY(r.data.is_null());
    }

    void refusedConnectionIsAConnectionError()
    {
        QString origin;
        {
            loopback::Server closed; // listen, then close: nothing answers there any more
            QVERIFY(closed.listen(0));
            // Taken while the server is still listening, since the server is gone at the closing
            // brace.
            origin = closed.origin();
        }
        engine->options().baseUrl = origin;
        QCOMPARE(failureOf(*engine, RequestOptions::get(QStringLiteral("/x"))), FailureKind::connectionError);
    }

    // Both requests meet the same silence; what differs is whether the time limit or the token
    // ends the wait.
    void timeoutsAreToldApartFromCancels()
    {
        loopback::Reply silent;
        silent.neverRespond = true;
        env->server().route(QStringLiteral("GET"), QStringLiteral("/silent"), silent);
        RequestOptions o = RequestOptions::get(QStringLiteral("/silent"));
        o.receiveTimeout = 200ms;
        QCOMPARE(failureOf(*engine, o), FailureKind::receiveTimeout);

        RequestOptions c = RequestOptions::get(QStringLiteral("/silent"));
        c.cancelToken = std::make_shared<CancelToken>();
        // Armed before the request because failureOf() does not return until it has ended. The
        // lambda's copy of the pointer keeps the token alive until the timer fires.
        QTimer::singleShot(50, c.cancelToken.get(), [t = c.cancelToken] { t->cancel(); });
        QCOMPARE(failureOf(*engine, c), FailureKind::cancel);
    }

    void connectAndSendTimeouts()
    {
        auto transport = std::make_shared<StalledTransport>();
        HttpEngine stalled(transport);
        stalled.options().baseUrl = QStringLiteral("http://127.0.0.1:1");
        RequestOptions o = RequestOptions::post(QStringLiteral("/x"));
        o.jsonBody = Json::object();
        // Both limits are equal, so the elapsed time cannot tell the failures apart. With no
        // progress at all the connection counts as not made; after 10 of 1000 bytes it counts as
        // made, and the send limit applies.
        o.connectTimeout = 100ms;
        o.sendTimeout = 100ms;
        QCOMPARE(failureOf(stalled, o), FailureKind::connectionTimeout);
        transport->sendsSomeBytes = true;
        QCOMPARE(failureOf(stalled, o), FailureKind::sendTimeout);
    }

    void multipartFormReachesTheServer()
    {
        env->server().route(QStringLiteral("POST"), QStringLiteral("/upload"), loopback::Reply::json(200, "{}"));
        RequestOptions o = RequestOptions::post(QStringLiteral("/upload"));
        // The quote in the file name and the line breaks in the content test the encoding: the
        // first must be escaped, the second kept as they are.
        o.form = MultipartForm().addFile(QStringLiteral("file"), "line1\nline2\n", QStringLiteral("a\"b.log")).add(QStringLiteral("logType"), QStringLiteral("debug"));
        await(engine->fetch(o));
        const auto r = env->server().requests().last();
        const QString type = r.header(QStringLiteral("Content-Type"));
        QVERIFY(type.startsWith(QLatin1String("multipart/form-data; boundary=")));
        // Read from the header because the body must use the same one: everything after the first
        // "=" is the boundary.
        const QByteArray boundary = type.mid(type.indexOf(QLatin1Char('=')) + 1).toLatin1();
        QVERIFY(r.body.contains("--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a\\\"b.log\""));
        // The empty line ends the part's headers, and the content's own final line break stays in
        // front of the one that belongs to the next boundary.
        QVERIFY(r.body.contains("\r\n\r\nline1\nline2\n\r\n"));
        QVERIFY(r.body.contains("name=\"logType\"\r\n\r\ndebug\r\n"));
        QVERIFY(r.body.endsWith("--" + boundary + "--\r\n"));
    }

    void streamDeliversPiecesInOrder()
    {
        env->server().route(QStringLiteral("POST"), QStringLiteral("/stream"),
                            loopback::Reply::stream({"data: a\n\n", "data: b\n\n", "data: [DONE]\n\n"}, 20));
        RequestOptions o = RequestOptions::post(QStringLiteral("/stream"));
        o.jsonBody = Json{{"q", 1}};
        const QList<QByteArray> pieces = await(readAllPieces(*engine, o));
        // Compares the joined bytes, not the number of pieces, because the network may merge or
        // split what the server wrote.
        QCOMPARE(pieces.join(), QByteArray("data: a\n\ndata: b\n\ndata: [DONE]\n\n"));
    }

    void streamFailures()
    {
        env->server().route(QStringLiteral("GET"), QStringLiteral("/denied"), loopback::Reply::json(403, R"({"code":"NOPE"})"));
        try {
            // The status is refused before any piece is delivered, yet the error's body is still
            // read, so its "code" can be checked below.
            await(readAllPieces(*engine, RequestOptions::get(QStringLiteral("/denied"))));
            QFAIL("a 403 stream must fail");
        } catch (const HttpFailure& f) {
            QCOMPARE(f.kind(), FailureKind::badResponse);
            QCOMPARE(json::string(f.body(), "code"), QStringLiteral("NOPE"));
        }

        loopback::Reply dropped = loopback::Reply::stream({"data: a\n\n"}, 10);
        // The connection breaks after one good piece, which must not pass for the normal end of
        // the stream.
        dropped.dropAfterChunks = true;
        env->server().route(QStringLiteral("GET"), QStringLiteral("/dropped"), dropped);
        try {
            await(readAllPieces(*engine, RequestOptions::get(QStringLiteral("/dropped"))));
            QFAIL("a stream cut off mid-way must fail");
        } catch (const HttpFailure& f) {
            QCOMPARE(f.kind(), FailureKind::connectionError);
        }

        // The time-out is between pieces, not over the whole reply: pieces that each come in
        // time keep a reply alive well past it.
        loopback::Reply steady = loopback::Reply::stream({"data: a\n\n", "data: b\n\n", "data: c\n\n", "data: d\n\n",
                                                          "data: e\n\n", "data: f\n\n", "data: g\n\n", "data: h\n\n"},
                                                         100);
        env->server().route(QStringLiteral("GET"), QStringLiteral("/steady"), steady);
        RequestOptions inTime = RequestOptions::get(QStringLiteral("/steady"));
        // Eight pieces about 100 ms apart take some 800 ms, more than twice this limit, while each
        // single gap stays well below it.
        inTime.receiveTimeout = 350ms;
        QCOMPARE(await(readAllPieces(*engine, inTime)).join().count("data: "), 8);

        loopback::Reply stalled = loopback::Reply::stream({"data: a\n\n"}, 0);
        // The first piece comes at once and the next after 2000 ms, so the 150 ms limit runs out
        // in the middle of the body.
        stalled.chunks.append({"data: b\n\n", 2000});
        env->server().route(QStringLiteral("GET"), QStringLiteral("/stalled"), stalled);
        RequestOptions o = RequestOptions::get(QStringLiteral("/stalled"));
        o.receiveTimeout = 150ms;
        try {
            await(readAllPieces(*engine, o));
            QFAIL("a stalled stream must time out");
        } catch (const HttpFailure& f) {
            QCOMPARE(f.kind(), FailureKind::receiveTimeout);
        }
    }

    void oversizedReplyFails()
    {
        env->server().route(QStringLiteral("GET"), QStringLiteral("/big"), loopback::Reply::text(200, QByteArray(64 * 1024, 'x')));
        RequestOptions o = RequestOptions::get(QStringLiteral("/big"));
        // The body is 64 * 1024 = 65536 bytes, 64 times this limit.
        o.maxResponseBytes = 1024;
        QCOMPARE(failureOf(*engine, o), FailureKind::unknown);
    }
};

MORVANE_TEST(HttpEngineTest)

#include "http_engine_test.moc"
