/*
 * Drives the ArtifactIO functions against a loopback HTTP server and checks both what they hand
 * back and what they sent. Most tests script a reply on the server, await the coroutine, then read
 * the requests the server recorded. The reply has to be scripted before the await, because the
 * await runs the request to its end. Failures arrive as exceptions, and the tests turn them into
 * text so that one data table can hold results and failures side by side. The file name, dialog
 * and URL tests need no scripted reply.
 */
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "answering_save_dialog.h"

#include "services/artifact_panel/artifact_io.h"
#include "features/side_panel/buffers/csv_buffer.h"
#include "features/side_panel/buffers/image_artifact.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "services/artifact_panel/open_artifact.h"

#include <QFile>
#include <QTest>

#include <functional>
#include <memory>

using loopback::Reply;

namespace {

// What a task threw: the failure's message and status, or "" when it did not throw.
template<typename T>
QPair<QString, int> failureOf(QCoro::Task<T> task)
{
    // Only ArtifactFailure is turned into a result. An exception of another type leaves this
    // function and breaks the test, so a wrong failure type is not mistaken for a wrong text.
    try {
        // QCoro tasks can only be moved. The awaited value is dropped, since callers look at the
        // failure alone.
        await(std::move(task));
    } catch (const ArtifactFailure& failure) {
        // A failure without an HTTP status gives 0, the same number the data tables use for "no
        // status".
        return {failure.message(), failure.status().value_or(0)};
    }
    // Reached only when the task finished normally. A caller that expects a failure text then
    // compares it with an empty string and fails.
    return {QString(), 0};
}

} // namespace

// Qt Test runs the private slots as tests: a slot ending in _data fills a table, and its namesake
// runs once per row. init() and cleanup() surround each row, so recorded requests never carry over
// and a test may count them from zero.
class ArtifactIoTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;
    // Valid only between init() and cleanup(), because m_env is null outside them. Qt Test calls
    // the _data slots outside that span, so a table must not use server() or origin().
    loopback::Server& server() { return m_env->server(); }
    QString origin() { return server().origin(); }

private Q_SLOTS:
    // The environment has to exist first, as the signed-in client is started on it. Without the
    // client there would be no token for the authorization checks.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        startSignedInClient(*m_env);
    }
    // Ends the environment with its row instead of leaving it alive until the next init() replaces
    // it.
    void cleanup()
    {
        m_env.reset();
    }

    // The column "where" holds a key and not a URL, because the servers' ports are unknown while
    // the table is being filled. The test maps the key to a URL.
    void fetchCarriesTheTokenOnlyToTheApi_data()
    {
        QTest::addColumn<QString>("where"); // "path", "api", "localhost", "other port"
        QTest::addColumn<bool>("skipAuth");
        QTest::addColumn<bool>("token");
        QTest::newRow("a path") << "path" << false << true;
        QTest::newRow("a URL of the API origin") << "api" << false << true;
        // This reaches the very same server and port as the API, but under the name localhost
        // instead of 127.0.0.1. The token has to stay away because the origin's text differs, even
        // though the machine is the same.
        QTest::newRow("a storage link on localhost") << "localhost" << false << false;
        QTest::newRow("the API host on another port") << "other port" << false << false;
        // skipAuth wins over the origin: the same URL that carries the token two rows of "api"
        // earlier goes out without it here.
        QTest::newRow("skipAuth on the API") << "api" << true << false;
    }
    void fetchCarriesTheTokenOnlyToTheApi()
    {
        QFETCH(QString, where);
        QFETCH(bool, skipAuth);
        QFETCH(bool, token);
        // A second server on a port picked by the system shares the API's host, so only the port
        // tells the two origins apart.
        loopback::Server other;
        QVERIFY(other.listen(0));
        // Both servers give the same answer, so the body is equal in each row and the header is
        // the only thing that varies.
        for (loopback::Server* s : {&server(), &other}) s->route(QStringLiteral("GET"), QStringLiteral("/f/a.csv"), Reply::text(200, "a,b"));
        // The localhost URL has a query while the route has none: the server matches on the path
        // alone.
        const QHash<QString, QString> urls{{QStringLiteral("path"), QStringLiteral("/f/a.csv")},
                                           {QStringLiteral("api"), origin() + QStringLiteral("/f/a.csv")},
                                           {QStringLiteral("localhost"), QStringLiteral("http://localhost:%1/f/a.csv?sig=s").arg(server().port())},
                                           {QStringLiteral("other port"), other.origin() + QStringLiteral("/f/a.csv")}};
        QCOMPARE(await(ArtifactIO::fetchUrl(m_env->services().http(), urls.value(where), FetchOptions{.skipAuth = skipAuth})), QByteArray("a,b"));
        // The lists are joined because the row decides which server is hit. A total of exactly one
        // also rules out a retry or a second request to the other server.
        const QList<loopback::Request> sent = server().requests() + other.requests();
        QCOMPARE(sent.size(), 1);
        // Only the presence of the header is checked, not the token in it.
        QCOMPARE(sent[0].hasHeader(QStringLiteral("Authorization")), token);
    }

    void fetchFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status"); // 0: no answer at all
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QString>("message"); // "%h" is the host, "%o" the origin
        // Longer than the limit on purpose: of these 300 characters the expected message keeps
        // exactly 200.
        const QByteArray longText(300, 'x');
        QTest::newRow("404 with a text body, cut at 200")
            << "/f/a.pdf" << 404 << longText << "text/plain" << QStringLiteral("Fetch failed (HTTP 404) for %h: ") + QString(200, QLatin1Char('x'));
        // A JSON body is left out of the message, so the text ends at the host, without the colon
        // that introduces a plain text body.
        QTest::newRow("410 with a JSON body adds nothing")
            << "/f/a.pdf" << 410 << QByteArray(R"({"message":"expired"})") << "application/json" << "Fetch failed (HTTP 410) for %h";
        QTest::newRow("no answer past the receive time-out")
            << "/f/a.pdf" << 0 << QByteArray() << "" << "Fetch timed out — the storage URL did not respond. URL host: %h";
        // The answer is a 200, yet an empty body still counts as a failure. The query and fragment
        // must not show up in the message, since a signed link carries its signature there.
        QTest::newRow("an empty body names the URL without its query")
            << "/f/a.pdf?sig=secret#p" << 200 << QByteArray() << "" << "Empty response body for %o/f/a.pdf";
    }
    void fetchFailures()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, contentType);
        QFETCH(QString, message);
        // For status 0 the 200 never reaches the client, because neverRespond holds the answer
        // back and only the time-out ends the request.
        Reply reply = status == 0 ? Reply::empty(200) : Reply::text(status, body, contentType.toUtf8());
        reply.neverRespond = status == 0;
        server().route(QStringLiteral("GET"), QStringLiteral("/f/a.pdf"), reply);
        // The 300 ms limit keeps the time-out row short. It applies to the other rows too, so
        // their loopback answers have to arrive within it.
        const auto [text, got] = failureOf(ArtifactIO::fetchUrl(m_env->services().http(), origin() + path, FetchOptions{.suppressErrorToast = true,
                                                                                             .receiveTimeout = std::chrono::milliseconds(300)}));
        // replace() changes the string in place, hence the copy. The origin is filled in at run
        // time because it contains the port.
        QCOMPARE(text, QString(message).replace(QLatin1String("%h"), QStringLiteral("127.0.0.1")).replace(QLatin1String("%o"), origin()));
        // Only HTTP errors carry a status: 404 gives 404, while the time-out row and the empty 200
        // both give 0.
        QCOMPARE(got, status >= 400 ? status : 0);
    }

    // The 409 rows show the order in which a text is chosen: the body's message, then its error,
    // then a fixed sentence. A 200 without a token is a different kind of failure, since nobody
    // holds the document.
    void lease_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure"); // "locked: ..." or "state: ..."; "" granted
        QTest::newRow("granted") << 200 << QByteArray(R"({"data":{"leaseToken":"L1","expiresAt":"2026-03-04T10:05:02Z"}})") << "";
        QTest::newRow("409 with a message") << 409 << QByteArray(R"({"message":"Ana is editing this."})") << "locked: Ana is editing this.";
        QTest::newRow("409 with only an error") << 409 << QByteArray(R"({"error":"Locked by Ben"})") << "locked: Locked by Ben";
        QTest::newRow("409 without a body") << 409 << QByteArray() << "locked: This document is being edited by someone else.";
        QTest::newRow("data without a token") << 200 << QByteArray(R"({"data":{"expiresAt":"x"}})")
                                              << "state: Write-lease response missing leaseToken.";
    }
    void lease()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        // The route is written with the plain slash of the id "d/1", although the request carries
        // %2F. The server matches the decoded path, and the undecoded target is compared at the
        // end.
        server().route(QStringLiteral("POST"), QStringLiteral("/documents/d/1/write-lease"),
                       body.isEmpty() ? Reply::empty(status) : Reply::json(status, body));
        QString got;
        try {
            const WriteLease lease = await(ArtifactIO::acquireWriteLease(m_env->services().http(), QStringLiteral("d/1")));
            QCOMPARE(lease.leaseToken, QStringLiteral("L1"));
            // Runs only in the granted row, where expiresAt is set. Converting to UTC first keeps
            // the result independent of the machine's time zone.
            QCOMPARE(lease.expiresAt->toUTC(), QDateTime(QDate(2026, 3, 4), QTime(10, 5, 2), Qt::UTC));
        } catch (const WriteLeaseLockedException& e) {
            // The prefix makes the exception's type part of the compared text, so a lock reported
            // as a state error fails even with the right message.
            got = QStringLiteral("locked: ") + e.message();
        } catch (const ArtifactStateError& e) {
            got = QStringLiteral("state: ") + e.message();
        }
        QCOMPARE(got, failure);
        // The id is one path segment.
        QCOMPARE(server().requests().value(0).target, QStringLiteral("/documents/d%2F1/write-lease"));
    }

    // The server answers 500, and the test passes only if that does not surface as an exception
    // from the await. The lease token still has to have been sent.
    void releaseIsSilent()
    {
        server().route(QStringLiteral("DELETE"), QStringLiteral("/documents/d1/write-lease"), Reply::json(500, R"({"message":"down"})"));
        await(ArtifactIO::releaseWriteLease(m_env->services().http(), QStringLiteral("d1"), QStringLiteral("L9")));
        // value(0) on an empty list gives a default request, so a missing DELETE shows up as a
        // failed comparison and not as an index out of range.
        QCOMPARE(server().requestsTo(QStringLiteral("DELETE"), QStringLiteral("/documents/d1/write-lease")).value(0).header(QStringLiteral("X-Lease-Token")),
                 QStringLiteral("L9"));
    }

    // Empty token and hash cells mean "not given". Status 0 means that no request may be sent, so
    // the failure has to come from checks made beforehand.
    void saveToSource_data()
    {
        QTest::addColumn<QString>("source"); // "save", "no save url", "inline"
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("hash");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result"); // the hash given back, or the failure text
        QTest::newRow("no token, no hash: only the content type") << "save" << false << "" << "" << 200
                                                                  << QByteArray(R"({"data":{"contentHash":"h2"}})") << "h2";
        // A success whose data has no contentHash gives back no hash, which reads as "" here, just
        // like the cell.
        QTest::newRow("token and hash") << "save" << false << "L1" << "h1" << 200 << QByteArray(R"({"data":{}})") << "";
        QTest::newRow("409 without a message") << "save" << false << "L1" << "h1" << 409 << QByteArray()
                                               << "This document changed elsewhere. Refresh to see the latest.";
        QTest::newRow("409 with a message") << "save" << false << "" << "h1" << 409 << QByteArray(R"({"message":"Saved by Ana."})")
                                            << "Saved by Ana.";
        // The body "oops" is not JSON and has no message to show, so the general text is expected.
        QTest::newRow("another failure") << "save" << false << "" << "" << 500 << QByteArray("oops") << "Could not save the document.";
        QTest::newRow("an inline source, before any request")
            << "inline" << false << "" << "" << 0 << QByteArray() << "Source InlineSource is not saveable in place.";
        QTest::newRow("no save URL") << "no save url" << false << "" << "" << 0 << QByteArray()
                                     << "Document has no save URL. Use Save as… instead.";
        // The source does have a save URL in this row. The refusal comes from the artifact, an
        // image without bytes to write.
        QTest::newRow("a read-only artifact") << "save" << true << "" << "" << 0 << QByteArray() << "Read-only artifact has no bytes to save.";
    }
    void saveToSource()
    {
        QFETCH(QString, source);
        QFETCH(bool, readOnly);
        QFETCH(QString, token);
        QFETCH(QString, hash);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        // The route is set even for status 0, so the server is ready for the PUT that must not
        // come; the count below would reveal one.
        server().route(QStringLiteral("PUT"), QStringLiteral("/documents/d1/content"), body.isEmpty() ? Reply::empty(status) : Reply::json(status, body));
        // The cast gives both branches one pointer type. The artifact is owned here and open
        // receives only the bare pointer, so this owner has to outlive the save.
        std::unique_ptr<Artifact> artifact(readOnly ? static_cast<Artifact*>(new ImageArtifact(QStringLiteral("https://f/i.png")))
                                                    : MarkdownBuffer::fromBytes(QByteArray("# Plän")));
        ArtifactSource from = kInlineSource;
        // The second field of UrlSource is the save URL. Leaving it out, as on the next line,
        // gives a document that can be read but not saved in place.
        if (source == QLatin1String("save")) from = UrlSource{QStringLiteral("https://f/x.md"), QStringLiteral("/documents/d1/content")};
        if (source == QLatin1String("no save url")) from = UrlSource{QStringLiteral("https://f/x.md")};
        const OpenArtifact open{.title = QStringLiteral("Plan"), .summary = std::nullopt, .source = from,
                                .format = DocumentFormat::markdown, .artifact = artifact.get()};
        // Turns an empty cell into "no value". Passing the empty string itself would test an empty
        // header instead of an absent one.
        const auto opt = [](const QString& s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); };
        QString got;
        try {
            got = await(ArtifactIO::saveToSource(m_env->services().http(), open, opt(hash), opt(token))).value_or(QString());
        } catch (const ArtifactFailure& e) {
            got = e.message();
        }
        QCOMPARE(got, result);
        const QList<loopback::Request> puts = server().requestsTo(QStringLiteral("PUT"), QStringLiteral("/documents/d1/content"));
        // One PUT per row that has a status, also after a 409 or a 500: a failed save is not
        // repeated.
        QCOMPARE(puts.size(), status == 0 ? 0 : 1);
        // The rows without a request end here, as puts[0] would be out of range.
        if (puts.isEmpty()) return;
        // The text is written as UTF-8, where ä becomes the two bytes C3 A4.
        QCOMPARE(puts[0].body, QByteArray("# Pl\xC3\xA4n"));
        QCOMPARE(puts[0].header(QStringLiteral("Content-Type")), QStringLiteral("text/markdown"));
        // Presence and value are compared separately, because an absent header and an empty one
        // both read as "".
        QCOMPARE(puts[0].hasHeader(QStringLiteral("X-Lease-Token")), !token.isEmpty());
        QCOMPARE(puts[0].header(QStringLiteral("X-Lease-Token")), token);
        QCOMPARE(puts[0].hasHeader(QStringLiteral("X-Expected-Hash")), !hash.isEmpty());
        QCOMPARE(puts[0].header(QStringLiteral("X-Expected-Hash")), hash);
    }

    void versions()
    {
        // Of four entries two survive: the number and the string are skipped, and the last one
        // counts because "id" stands in for a missing "artifactId". The replies are queued since
        // this test asks the same URL four times and needs a different answer each time.
        server().enqueue(QStringLiteral("GET"), QStringLiteral("/documents/d1/versions"),
                         Reply::json(200, R"({"data":[{"artifactId":"v1","kind":"markdown","fileName":"a.md"},7,"x",{"id":"v2"}]})"));
        const QList<BoundArtifact> listed = await(ArtifactIO::fetchVersions(m_env->services().http(), QStringLiteral("d1")));
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed[1].artifactId, QStringLiteral("v2"));
        // A success without "data" means an empty list, not a failure.
        server().enqueue(QStringLiteral("GET"), QStringLiteral("/documents/d1/versions"), Reply::json(200, R"({"status":"ok"})"));
        QVERIFY(await(ArtifactIO::fetchVersions(m_env->services().http(), QStringLiteral("d1"))).isEmpty());

        server().enqueue(QStringLiteral("GET"), QStringLiteral("/documents/d1/versions"), Reply::json(200, R"({"data":[{"artifactId":"v1"}]})"));
        const QList<DeckVersion> deck = await(ArtifactIO::listDeckVersions(m_env->services().http(), QStringLiteral("d1")));
        QCOMPARE(deck.size(), 1);
        // A version without a bound time is kept and gets the epoch as its date.
        QCOMPARE(deck[0].boundAt, QDateTime::fromMSecsSinceEpoch(0));
        server().enqueue(QStringLiteral("GET"), QStringLiteral("/documents/d1/versions"), Reply::json(500, R"({"error":"down"})"));
        QCOMPARE(failureOf(ArtifactIO::listDeckVersions(m_env->services().http(), QStringLiteral("d1"))).first, QStringLiteral("down"));
    }

    // The missing values and the summary of three blanks must not appear in the request at all.
    void derivedImageWithBlankSummary()
    {
        server().route(QStringLiteral("POST"), QStringLiteral("/documents/p1/derived-version"),
                       Reply::json(200, R"({"boundArtifact":{"artifactId":"n1","kind":"image","fileName":"a.png"}})"));
        const ImageDerivedVersionResult result = await(ArtifactIO::saveImageDerivedVersion(m_env->services().http(), QByteArray("\x89PNG"), std::nullopt, QStringLiteral("p1"), QStringLiteral("a.png"), std::nullopt, QStringLiteral("   ")));
        QCOMPARE(result.boundArtifact.artifactId, QStringLiteral("n1"));
        const Json sent = *json::parse(server().requests().value(0).body);
        // Compares the whole object, so an extra key such as a null summary would fail. The four
        // bytes 89 50 4E 47 give "iVBORw==" in Base64.
        QCOMPARE(json::dumpQ(sent), QStringLiteral(R"({"imageBase64":"iVBORw==","fileName":"a.png"})"));
    }

    // The wanted extension is given without its dot, and the suffix goes between the stem and the
    // extension.
    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("file");
        QTest::newRow("already has it") << "Q3 plan.md" << "md" << "" << "Q3 plan.md";
        // The ending after the last dot is replaced, not extended: "Budget.final" becomes
        // "Budget.csv", not "Budget.final.csv".
        QTest::newRow("another ending goes") << "Budget.final" << "csv" << "" << "Budget.csv";
        QTest::newRow("a leading dot is no extension") << ".env" << "md" << "" << ".env.md";
        QTest::newRow("forbidden characters") << "a/b:c" << "md" << "" << "a_b_c.md";
        // Nine forbidden characters become nine underscores; they are replaced one for one and not
        // merged.
        QTest::newRow("every forbidden character") << "\\/:*?\"<>|x" << "md" << "" << "_________x.md";
        QTest::newRow("a suffix") << "Plan" << "pdf" << " (copy)" << "Plan (copy).pdf";
        // The ending is recognised whatever its case and then written as asked, so "REPORT.MD"
        // does not turn into "REPORT.MD.md".
        QTest::newRow("ending in another case") << "REPORT.MD" << "md" << "" << "REPORT.md";
        // What follows the dot contains a space, so it stays part of the name. Cutting there would
        // leave only "Ch".
        QTest::newRow("a dot before words is not an extension") << "Ch. 3 outline" << "md" << "" << "Ch. 3 outline.md";
        // The two-part ending has to be recognised as a whole. Cutting at the last dot alone would
        // leave its first part in the stem and repeat it.
        QTest::newRow("the deck's two-part extension") << "pitch.dovrin.html" << "dovrin.html" << "" << "pitch.dovrin.html";
    }
    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QFETCH(QString, suffix);
        QFETCH(QString, file);
        QCOMPARE(ArtifactIO::documentFilenameWithExtension(name, extension, suffix), file);
    }

    // Covers the way from the proposed name to the written file, then a cancelled dialog, which
    // gives back no path and is not a failure.
    void saveDialog()
    {
        const QString path = m_env->dir() + QStringLiteral("/out.csv");
        AnsweringSaveDialog chosen(path);
        QCOMPARE(await(ArtifactIO::exportLocal(chosen, QByteArray("a,b"), QStringLiteral("Budget.final"), DocumentFormat::csv)),
                 std::optional<QString>(path));
        // The dialog already gets the corrected name, "Budget.csv" for "Budget.final", and the
        // extension without a dot.
        QCOMPARE(chosen.asked, QStringList{QStringLiteral("Budget.csv|csv")});
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("a,b"));

        AnsweringSaveDialog cancelled(std::nullopt);
        QCOMPARE(await(ArtifactIO::saveRawBytesAs(cancelled, QByteArray("x"), QStringLiteral("md"), QStringLiteral("a.md"))), std::nullopt);
    }

    // The POST is answered with 500 and the await still has to return normally, so a failed
    // binding does not stop the caller.
    void bindings()
    {
        server().route(QStringLiteral("POST"), QStringLiteral("/conversations/c1/artifacts"), Reply::json(500, "{}"));
        server().route(QStringLiteral("DELETE"), QStringLiteral("/conversations/c1/artifacts/a/1"), Reply::json(200, "{}"));
        BoundArtifact artifact;
        artifact.artifactId = QStringLiteral("a/1");
        artifact.kind = QStringLiteral("markdown");
        artifact.fileName = QStringLiteral("a.md");
        await(ArtifactIO::bindArtifact(m_env->services().http(), QStringLiteral("c1"), artifact));
        await(ArtifactIO::unbindArtifact(m_env->services().http(), QStringLiteral("c1"), QStringLiteral("a/1")));
        QCOMPARE(server().count(QStringLiteral("POST"), QStringLiteral("/conversations/c1/artifacts")), 1);
        // In the URL the id's slash is escaped so that it stays one path segment; in the JSON body
        // below it stays "a/1".
        QCOMPARE(server().requestsTo(QStringLiteral("DELETE"), QStringLiteral("/conversations/c1/artifacts/a/1")).value(0).target,
                 QStringLiteral("/conversations/c1/artifacts/a%2F1"));
        // The first recorded request is the POST, because binding was awaited before unbinding
        // began.
        QCOMPARE(json::string(*json::parse(server().requests().value(0).body), "artifactId"), QStringLiteral("a/1"));
    }

    // Besides the query and fragment, a user name and password before the host are removed too. A
    // bare path stays a bare path.
    void urlsLoseTheirQuery_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shown");
        QTest::newRow("signed link") << "https://s.example.com/o/a.csv?sig=ab.cd&exp=1#x" << "https://s.example.com/o/a.csv";
        QTest::newRow("path") << "/documents/d1/content?v=2" << "/documents/d1/content";
        QTest::newRow("user info") << "https://u:p@s.example.com/a" << "https://s.example.com/a";
    }
    void urlsLoseTheirQuery()
    {
        QFETCH(QString, url);
        QFETCH(QString, shown);
        QCOMPARE(ArtifactIO::withoutQuery(url), shown);
    }
};

MORVANE_TEST(ArtifactIoTest)
#include "artifact_io_test.moc"
