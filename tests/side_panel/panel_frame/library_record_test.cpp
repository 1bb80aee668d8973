/*
 * Checks how a library document is read from JSON, worded for display and fetched, and how the
 * connected accounts are listed. Nearly all cases are tables: a slot ending in _data fills the
 * rows, and the slot of the same name runs once per row. The real services talk through the
 * environment's HTTP client to its loopback server, which answers with the routes the running slot
 * has set. Since the services turn a failure into an empty result, the debug lines are collected
 * as well, so that a slot can tell a logged failure from an answer that was simply empty.
 */
#include "support/sent_requests.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "models/document.h"
#include "services/connections/oauth_connection_service.h"
#include "services/document_service.h"
#include "utils/json.h"

#include <QLoggingCategory>
#include <QTest>

using loopback::Reply;

namespace {
// The debug lines written while the test runs.
QStringList& logged()
{
    // Built on the first call and shared by the message handler and the slots, so the lines of one
    // row stay until init() clears them.
    static QStringList lines;
    return lines;
}
// Qt takes a plain function pointer as its handler, which can carry no state; that is why the
// lines go to a shared list and not to a member. The message type is dropped, so warnings are kept
// beside debug lines.
void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    logged().append(message);
}
} // namespace

// The library's document record, its requests and the service that never fails; the connected
// accounts of the publish sheet.
class LibraryRecordTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;
    // The handler that collect() took the place of, kept so that cleanup() can put it back.
    QtMessageHandler m_previous = nullptr;

private Q_SLOTS:
    // Runs before each row, but after the _data slot that made the rows, so a _data slot cannot
    // use m_env.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        startSignedInClient(*m_env);
        // Drops what the row before left. The collecting handler goes in last, so the messages of
        // signing in do not reach the list.
        logged().clear();
        // A debug line of a disabled category never gets to the handler, and the slots that look
        // for a failure line would then find nothing.
        QLoggingCategory::setFilterRules(QStringLiteral("morvane.*.debug=true"));
        m_previous = qInstallMessageHandler(collect);
    }
    void cleanup()
    {
        // The handler goes back before the environment is destroyed, so nothing logged during the
        // teardown is collected.
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        m_env.reset();
    }

    void readsRecord_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("canSave");
        // Put into every row through %1, because a record without a readable createdAt is refused,
        // as refusesRecord() shows.
        const char* at = R"("createdAt":"2026-03-01T09:00:00Z")";
        QTest::newRow("documentId and url as fallbacks")
            << QStringLiteral(R"({"documentId":"d2","url":"/files/2",%1})").arg(at) << "d2" << "/files/2" << int(DocumentStatus::queued) << false;
        // Both spellings of each key are present with different values, so the row shows which
        // wins: id over documentId, documentUrl over url.
        QTest::newRow("id and documentUrl first")
            << QStringLiteral(R"({"id":"d1","documentId":"d2","documentUrl":"/files/1","url":"/files/2",%1})").arg(at) << "d1"
            << "/files/1" << int(DocumentStatus::queued) << false;
        QTest::newRow("lower-case ready, canSave true")
            << QStringLiteral(R"({"id":"d","status":"ready","canSave":true,%1})").arg(at) << "d" << "" << int(DocumentStatus::ready) << true;
        // Neither oddity refuses the record. The unknown word reads as queued, just as a missing
        // status does, and canSave counts only as a JSON true, so the text "true" gives false.
        QTest::newRow("unknown status word, canSave as text")
            << QStringLiteral(R"({"id":"d","status":"archived","canSave":"true",%1})").arg(at) << "d" << "" << int(DocumentStatus::queued) << false;
    }
    void readsRecord()
    {
        QFETCH(QString, json);
        QFETCH(QString, id);
        QFETCH(QString, url);
        QFETCH(int, status);
        QFETCH(bool, canSave);
        const Document d = Document::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(d.id, id);
        // An absent url compares as the empty text, which is what the rows without one expect.
        QCOMPARE(d.documentUrl.value_or(QString()), url);
        QCOMPARE(int(d.status), status);
        QCOMPARE(d.canSave, canSave);
    }

    // A key of the wrong type fails the record, kept or only checked, and the error names it.
    void refusesRecord_data()
    {
        // Every record carries the id d9, since the slot looks for that text in the error to see
        // that the failing record can be told from others.
        QTest::addColumn<QString>("json");
        QTest::newRow("no createdAt") << R"({"id":"d9"})";
        QTest::newRow("unreadable createdAt") << R"({"id":"d9","createdAt":"yesterday"})";
        QTest::newRow("kept key mistyped") << R"({"id":"d9","size":"12","createdAt":"2026-03-01T09:00:00Z"})";
        // totalEntries is a number here, but 1.5 is not a whole one, and that alone refuses the
        // record.
        QTest::newRow("dropped key mistyped") << R"({"id":"d9","totalEntries":1.5,"createdAt":"2026-03-01T09:00:00Z"})";
        QTest::newRow("uploader mistyped") << R"({"id":"d9","uploadedBy":{"name":7},"createdAt":"2026-03-01T09:00:00Z"})";
    }
    void refusesRecord()
    {
        QFETCH(QString, json);
        // QFAIL leaves the slot at once, so a record that is read fails the row. Only
        // json::TypeError is caught, which makes the type of the error part of what is checked.
        try {
            (void)Document::fromJson(Json::parse(json.toStdString()));
            QFAIL("the record was read");
        } catch (const json::TypeError& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(QLatin1String("d9")), error.what());
        }
    }

    void displayTexts_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("sizeText");
        QTest::addColumn<int>("agoSeconds");
        QTest::addColumn<QString>("agoText");
        // Sizes step by 1024 and show one decimal: 1536 / 1024 = 1.5. Ages below 60 seconds have
        // no number yet.
        QTest::newRow("KB, just now") << qint64(1536) << "1.5 KB" << 59 << "Just now";
        // KB is the smallest unit, so 512 bytes are half of one. Ages round down: 61 seconds are
        // one minute.
        QTest::newRow("under 1 KB, minutes") << qint64(512) << "0.5 KB" << 61 << "1m ago";
        QTest::newRow("MB, hours") << qint64(1048576) << "1.0 MB" << 7200 << "2h ago";
        // 3221225472 is 3 * 1024 * 1024 * 1024, and 25 hours round down to one day.
        QTest::newRow("GB, days") << qint64(3221225472) << "3.0 GB" << 25 * 3600 << "1d ago";
        // The -1 is this table's mark for a size that is left unset. A negative age puts the
        // creation 30 seconds after now, as a server clock running ahead would, and must not give
        // a negative text.
        QTest::newRow("unknown size, future") << qint64(-1) << "Unknown size" << -30 << "Just now";
    }
    void displayTexts()
    {
        QFETCH(qint64, size);
        QFETCH(QString, sizeText);
        QFETCH(int, agoSeconds);
        QFETCH(QString, agoText);
        Document d;
        if (size >= 0) d.size = size;
        // A fixed now is handed to the formatter, so the texts do not depend on when the test
        // runs. With 59 seconds the record was created at 09:14:01.
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-04T09:15:00Z"), Qt::ISODate);
        d.createdAt = now.addSecs(-agoSeconds);
        QCOMPARE(d.formattedSize(), sizeText);
        QCOMPARE(d.formattedCreatedAt(now), agoText);
    }

    void descriptionPreview()
    {
        Document d;
        QCOMPARE(d.descriptionPreview(), QStringLiteral("No description available"));
        // This sets the summary to an empty text, which differs from having none: the placeholder
        // stands in only for an absent one.
        d.summary = QString();
        QCOMPARE(d.descriptionPreview(), QString()); // an empty summary still stands
        // The summary is still set, so this also shows that the description goes first. Exactly
        // 100 characters are kept whole.
        d.description = QString(100, QLatin1Char('a'));
        QCOMPARE(d.descriptionPreview(), QString(100, QLatin1Char('a')));
        // The 101st character brings the cut: the first 100 stay and three dots follow, 103
        // characters in all.
        d.description = QString(100, QLatin1Char('a')) + QLatin1Char('b');
        QCOMPARE(d.descriptionPreview(), QString(100, QLatin1Char('a')) + QStringLiteral("..."));
    }

    void oneDocument_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("id"); // "" absent
        const QString data = QStringLiteral(R"("data":{"id":"d1","createdAt":"2026-03-01T09:00:00Z"})");
        QTest::newRow("status success") << 200 << QStringLiteral(R"({"status":"success",%1})").arg(data) << "d1";
        // Without a status the success flag decides; the next row shows that a status other than
        // "success" gives no document even though its data is readable.
        QTest::newRow("success true without status") << 200 << QStringLiteral(R"({"success":true,%1})").arg(data) << "d1";
        QTest::newRow("another status") << 200 << QStringLiteral(R"({"status":"pending",%1})").arg(data) << "";
        QTest::newRow("data not a map") << 200 << QStringLiteral(R"({"status":"success","data":[]})") << "";
        // The envelope is fine but the record has no createdAt, so reading it fails and the caller
        // gets no document instead of an exception.
        QTest::newRow("unreadable record") << 200 << QStringLiteral(R"({"status":"success","data":{"id":"d1"}})") << "";
        QTest::newRow("server failure") << 500 << QStringLiteral(R"({"message":"down"})") << "";
    }
    void oneDocument()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, id);
        // The id holds a space on purpose: route and count both name the path with it, so the
        // request has to arrive with the id intact.
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/documents/a b"), Reply::json(status, body.toUtf8()));
        const std::optional<Document> d = await(DocumentService(m_env->services().http()).getDocumentById(QStringLiteral("a b")));
        QCOMPARE(d ? d->id : QString(), id);
        // Exactly one request also in the 500 row, so a failure is not tried again.
        QCOMPARE(m_env->server().count(QStringLiteral("GET"), QStringLiteral("/documents/a b")), 1);
    }

    void availableDocuments_data()
    {
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<QString>("query");
        // Without formats the key is left out of the query altogether; several are joined by
        // commas under a single key.
        QTest::newRow("no formats") << QStringList() << "page=1&limit=100";
        QTest::newRow("two groups") << QStringList{QStringLiteral("documents"), QStringLiteral("data")} << "page=1&limit=100&formats=documents,data";
    }
    void availableDocuments()
    {
        QFETCH(QStringList, formats);
        QFETCH(QString, query);
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/documents/available"),
                              Reply::json(200, R"({"status":"success","data":{"items":[{"id":"d1","createdAt":"2026-03-01T09:00:00Z"},)"
                                               R"({"id":"d2","createdAt":"2026-03-02T09:00:00Z"}],"pagination":{"page":1,"limit":100,"total":2}}})"));
        const QList<Document> docs = await(DocumentService(m_env->services().http()).getAvailableDocuments(formats, PaginationParams{1, 100}));
        QCOMPARE(docs.size(), 2);
        const loopback::Request& sent = m_env->server().requests().constLast();
        // Compared fully decoded, so it does not matter whether the comma was sent escaped.
        QCOMPARE(sent.query.toString(QUrl::FullyDecoded), query);
    }

    // One item that does not read empties the answer, and the log says which.
    void unreadableItemEmptiesThePage()
    {
        // The first item is good and still does not come back: the second, whose createdAt is a
        // number, takes the whole page with it.
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/documents/available"),
                              Reply::json(200, R"({"status":"success","data":{"items":[{"id":"d1","createdAt":"2026-03-01T09:00:00Z"},)"
                                               R"({"id":"bad-7","createdAt":5}]}})"));
        QVERIFY(await(DocumentService(m_env->services().http()).getAvailableDocuments({})).isEmpty());
        // value(0) gives an empty text when no line matches, so the check below fails and prints
        // the whole log.
        const QString line = logged().filter(QStringLiteral("[DocumentService] Failed to get documents: ")).value(0);
        QVERIFY2(line.contains(QLatin1String("bad-7")), qPrintable(logged().join(QLatin1Char('\n'))));
    }

    void connections_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("providers"); // "name=connected"
        QTest::addColumn<bool>("logged");
        // A null data does not end the search; the list under "connections" is read in its place.
        QTest::newRow("data null, connections") << 200 << R"({"data":null,"connections":[{"provider":"X","connected":true}]})"
                                                << QStringList{QStringLiteral("X=1")} << false;
        // Only a JSON true counts as connected, so "yes" gives 0. The empty map is kept as an
        // entry with an empty provider, hence "=0".
        QTest::newRow("a bare list") << 200 << R"([{"provider":"linkedin","connected":"yes"},{}])"
                                     << QStringList{QStringLiteral("linkedin=0"), QStringLiteral("=0")} << false;
        QTest::newRow("a text") << 200 << R"("nothing")" << QStringList() << false;
        // Unlike the bare text above, which counts as an empty list without a word, a bad entry
        // inside a list is a failure and is logged.
        QTest::newRow("an entry that is no map") << 200 << R"([1])" << QStringList() << true;
        QTest::newRow("server failure") << 503 << R"({"message":"down"})" << QStringList() << true;
    }
    void connections()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QStringList, providers);
        // This local hides the helper of the same name, so the last check has to call ::logged().
        QFETCH(bool, logged);
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/oauth/connections"), Reply::json(status, body.toUtf8()));
        QStringList got;
        for (const OAuthConnection& c : await(OAuthConnectionService::fetchConnections(OAuthRoot::of(m_env->services()))))
            got << c.provider + QLatin1Char('=') + QString::number(int(c.connected));
        QCOMPARE(got, providers);
        // Checked both ways: a failure without its line fails the row, and so does such a line
        // after a good answer.
        QCOMPARE(!::logged().filter(QStringLiteral("[OAuthConnectionService] fetchConnections error: ")).isEmpty(), logged);
    }
};

MORVANE_TEST(LibraryRecordTest)
#include "library_record_test.moc"
