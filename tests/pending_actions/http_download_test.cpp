/*
 * Downloads one path from a loopback server over a target that already holds "old", and checks
 * that only a complete, successful body replaces it. Each row picks one way for the server to
 * answer, and the outcome is judged by the returned byte count, the file's content and the
 * directory listing.
 */
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// The marker tells a file that cannot be opened from one that is merely empty.
QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}
} // namespace

// The engine's download: the body streams into the file, which appears only when the whole
// body came with a success status.
class HttpDownloadTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;
private Q_SLOTS:
    // Qt Test calls this before every data row, so no row sees the files or routes of another.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
    }
    void cleanup() { m_env.reset(); }

    void download_data()
    {
        QTest::addColumn<int>("reply"); // 0 streamed, 1 refused, 2 broken off
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QByteArray>("file"); // what the target holds afterwards
        QTest::newRow("streamed in pieces") << 0 << true << QByteArray("abcdefghi");
        QTest::newRow("refused") << 1 << false << QByteArray("old");
        QTest::newRow("broken off") << 2 << false << QByteArray("old");
    }
    void download()
    {
        QFETCH(int, reply);
        QFETCH(bool, succeeds);
        TestEnv& env = *m_env;
        const QString path = QDir(env.dir()).filePath(QStringLiteral("out.bin"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // The refusal is the starting value, and the other two cases replace it with a stream of
        // three pieces. The last case also cuts the connection after the pieces.
        loopback::Reply r = loopback::Reply::json(404, R"({"message":"No such file"})");
        if (reply != 1) {
            r = loopback::Reply::stream({"abc", "def", "ghi"}, 5, "application/octet-stream");
            r.chunked = true;
            r.dropAfterChunks = reply == 2;
        }
        env.server().route("GET", "/files/f", r);

        std::optional<qint64> written;
        std::optional<HttpFailure> failure;
        // The call either returns a count or throws, so exactly one of the two optionals ends up
        // filled.
        try {
            written = await(m_env->services().http().engine().download(QStringLiteral("/files/f"), path));
        } catch (const HttpFailure& f) {
            failure = f;
        }
        QCOMPARE(written.has_value(), succeeds);
        QTEST(contentsOf(path), "file");
        // Three pieces of three bytes make 9.
        if (succeeds) QCOMPARE(*written, 9);
        if (reply == 1) {
            QVERIFY(failure);
            QCOMPARE(failure->statusCode(), std::optional<int>(404));
            QCOMPARE(json::toText(failure->body()["message"]), QStringLiteral("No such file"));
        }
        // Nothing half-written stays beside the file.
        QCOMPARE(QDir(env.dir()).entryList({QStringLiteral("out.bin*")}, QDir::Files), QStringList{QStringLiteral("out.bin")});
    }
};
MORVANE_TEST(HttpDownloadTest)

#include "http_download_test.moc"
