/*
 * Calls the artifact_opening functions directly with URLs and bytes from data tables, so no reply
 * is scripted and nothing is downloaded. Formats are compared as words, which lets a table also
 * say that none was found. Failures are ArtifactStateError exceptions, checked by their text. A
 * fresh TestEnv surrounds each row, but only the document id test reads from it, to learn the
 * service's origin.
 */
#include "support/test_env.h"
#include "support/test_main.h"

#include "services/artifact_panel/artifact_format_detector.h"
#include "services/artifact_panel/artifact_io.h"
#include "features/side_panel/controller/artifact_opening.h"
#include "features/side_panel/buffers/csv_buffer.h"
#include "features/side_panel/buffers/deck_artifact.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/side_panel/buffers/xlsx_buffer.h"

#include <QTest>
#include <QThread>

#include <memory>

using namespace artifact_opening;

namespace {

QString word(const std::optional<DocumentFormat>& format)
{
    return format ? document_format::kindWord(*format) : QStringLiteral("<none>");
}

} // namespace

// Which artifact a URL, its bytes or a bound artifact open as, and under which title and id.
class ArtifactOpeningTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;

private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnv>(); }
    void cleanup() { m_env.reset(); }

    // The query or fragment is cut first, then the last piece that is not empty is taken. Percent
    // escapes stay as they are, and "Document" is used when nothing is left.
    void titles_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::newRow("last piece") << "https://f.example.com/a/Q3%20plan.md?sig=1" << "Q3%20plan.md";
        QTest::newRow("ending in a slash") << "https://f.example.com/a/b/" << "b";
        QTest::newRow("backslashes") << "C:\\docs\\notes.txt#top" << "notes.txt";
        QTest::newRow("nothing") << "" << "Document";
        QTest::newRow("only a query") << "?x=1" << "Document";
    }
    void titles()
    {
        QFETCH(QString, url);
        QFETCH(QString, title);
        QCOMPARE(titleFromPath(url), title);
    }

    // An id is read only from the service's own host or localhost, from the piece after
    // "documents".
    void documentIds_data()
    {
        QTest::addColumn<QString>("url"); // "%o": the test's service origin
        QTest::addColumn<QString>("id");  // "" none
        QTest::newRow("a service host") << "%o/documents/d7/content" << "d7";
        QTest::newRow("localhost") << "http://localhost:9/api/documents/d8" << "d8";
        // "available" stands where an id would, but it is a fixed word of the path and must not be
        // opened as a document.
        QTest::newRow("available is no id") << "http://localhost/documents/available" << "";
        QTest::newRow("documents last") << "http://localhost/x/documents" << "";
        // The host has to match as a whole. A test for text that begins with "localhost" would
        // accept this one.
        QTest::newRow("a host that only contains ours") << "http://localhost.evil.example/documents/d9" << "";
        QTest::newRow("another host") << "https://storage.example.com/documents/d9" << "";
    }
    void documentIds()
    {
        QFETCH(QString, url);
        QFETCH(QString, id);
        // The origin is filled in here because m_env does not exist yet while the table is built.
        QCOMPARE(idFromDocumentUrl(url.replace(QLatin1String("%o"), m_env->server().origin())).value_or(QString()), id);
    }

    // The order of evidence is the caller's format, then the ending in the URL's path, then the
    // bytes.
    void formatOnceDownloaded_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("format");
        QTest::newRow("unknown text, PDF bytes") << "" << "https://s.example.com/o/blob" << QByteArray("%PDF-1.4") << "pdf";
        QTest::newRow("prose") << "" << "https://s.example.com/o/blob" << QByteArray("Dear team, the plan.") << "markdown";
        // The last dot of this URL lies in the query. Reading the ending from the full text would
        // give "2" instead of "csv".
        QTest::newRow("a dot in the query, two columns") << "" << "https://s.example.com/data.csv?v=1.2" << QByteArray("a,b\n1,2") << "csv";
        QTest::newRow("a signed link's query is not read") << "" << "https://s.example.com/o/report.csv?sig=ab.cd"
                                                           << QByteArray("a,b\n1,2") << "csv";
        QTest::newRow("the caller's format wins") << "markdown" << "https://s.example.com/a.csv" << QByteArray("a,b,c\n1,2,3") << "markdown";
        // The path has no ending, so here the three even columns of the bytes decide.
        QTest::newRow("a path") << "" << "/documents/d1/content" << QByteArray("a,b,c\n1,2,3") << "csv";
    }
    void formatOnceDownloaded()
    {
        QFETCH(QString, given);
        QFETCH(QString, url);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, format);
        QCOMPARE(word(formatAfterDownload(DocumentFormatDetector::fromKind(given), url, bytes)), format);
    }

    void mediaArtifacts()
    {
        const QString url = QStringLiteral("https://s.example.com/x");
        for (DocumentFormat format : document_format::kAll) {
            // Running over the full list brings a new media format into this test by itself. The
            // deck is left out because it cannot open without an id, which is checked below.
            if (!document_format::isMedia(format) || format == DocumentFormat::deck) continue;
            QCOMPARE(mediaArtifact(format, url, std::nullopt, std::nullopt, std::nullopt, nullptr)->kind(), document_format::kindWord(format));
        }
        const std::unique_ptr<Artifact> deck = mediaArtifact(DocumentFormat::deck, url, QStringLiteral("k1"), QStringLiteral("Pitch"), QStringLiteral("h"), nullptr);
        // The fingerprint joins the id "k1" and the hash "h", so a change in either gives a
        // different one.
        QCOMPARE(deck->fingerprint(), QStringLiteral("deck:k1:h"));
        // An empty id has to be refused just like a missing one.
        for (const std::optional<QString>& id : {std::optional<QString>(), std::optional<QString>(QString())}) {
            try {
                mediaArtifact(DocumentFormat::deck, url, id, std::nullopt, std::nullopt, nullptr);
                // QFAIL returns from the slot without throwing, so the catch below does not
                // swallow it.
                QFAIL("a deck without a backend id opened");
            } catch (const ArtifactStateError& e) {
                QCOMPARE(e.message(), QStringLiteral("Deck artifacts require a backend id to open."));
            }
        }
    }

    // The last row shows that a failure met while parsing reaches the code that awaits the buffer.
    void buffersOnAWorker_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("result"); // the kind, or the failure text
        QTest::newRow("markdown") << "markdown" << QByteArray("# x") << "markdown";
        QTest::newRow("csv") << "csv" << QByteArray("a,b\n1,2") << "csv";
        QTest::newRow("a workbook that is no ZIP") << "xlsx" << QByteArray("a,b") << "I couldn't open this file as a workbook.";
    }
    void buffersOnAWorker()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, result);
        QString got;
        try {
            std::unique_ptr<EditableArtifact> built = await(bufferOnWorker(*DocumentFormatDetector::fromKind(format), bytes));
            // The buffer is a QObject, which belongs to one thread. It has to belong to the
            // caller's thread once it is handed over, or its queued signals would be delivered
            // elsewhere.
            QCOMPARE(built->thread(), QThread::currentThread());
            // Filling the buffer from the file's bytes must not count as an edit.
            QVERIFY(!built->isDirty());
            got = built->kind();
        } catch (const ArtifactStateError& e) {
            got = e.message();
        }
        QCOMPARE(got, result);
    }

    // A save URL needs both a role of created or derived and a text format. The referenced
    // markdown fails the first condition, the created workbook the second.
    void boundArtifacts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("saveUrl"); // "" none
        QTest::newRow("created markdown") << "markdown" << "CREATED" << "https://s/x" << "markdown" << "/documents/a%2F1/content";
        QTest::newRow("derived csv") << "csv" << "DERIVED" << "https://s/x" << "csv" << "/documents/a%2F1/content";
        QTest::newRow("referenced markdown") << "markdown" << "REFERENCED" << "https://s/x" << "markdown" << "";
        QTest::newRow("created workbook") << "xlsx" << "CREATED" << "https://s/x" << "xlsx" << "";
        // "file" names no format, so the ending of the URL's path decides, and the save URL
        // follows from the format found that way.
        QTest::newRow("kind unknown, URL tells") << "file" << "CREATED" << "https://s/o/r.csv?sig=1" << "csv" << "/documents/a%2F1/content";
        // Kinds are compared with their case, and this URL has no ending to fall back on. Without
        // a format there is no save URL either.
        QTest::newRow("a capitalised kind is not a kind") << "Markdown" << "CREATED" << "https://s/x" << "<none>" << "";
    }
    void boundArtifacts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, role);
        QFETCH(QString, url);
        QFETCH(QString, format);
        QFETCH(QString, saveUrl);
        BoundArtifact artifact;
        artifact.artifactId = QStringLiteral("a/1");
        artifact.kind = kind;
        artifact.role = bound_artifact_role::fromWire(role);
        artifact.downloadUrl = url;
        const std::optional<DocumentFormat> got = formatOfBound(artifact);
        QCOMPARE(word(got), format);
        // The format just found is passed on, as the opening code would do it, so the two results
        // are checked together. The slash in the id has to arrive as %2F.
        QCOMPARE(saveUrlForBound(artifact, got).value_or(QString()), saveUrl);
    }
};

MORVANE_TEST(ArtifactOpeningTest)
#include "artifact_opening_test.moc"
