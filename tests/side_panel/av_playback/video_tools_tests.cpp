// The video tool set: how the manifest is read, how a build is downloaded, verified, installed
// and pruned, against the loopback server as the download host.

#include "av_fixture.h"

#include "config/env_config.h"
#include "net/http_types.h"
#include "features/side_panel/video/video_tools_manager.h"
#include "support/loopback_server.h"
#include "support/test_main.h"
#include "utils/json.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <filesystem>

using namespace av_test;

namespace {

// Returns the sum in the form the manifest carries: 64 lower-case hex digits. installsAndVerifies
// turns one of them to upper case to show that the comparison ignores case.
QByteArray sha(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The download host: a manifest of the given files (name -> bytes) under /video-tools/linux-x64/.
struct ToolHost {
    // Later calls to route() for a path already routed have to win. Tests lean on this when they
    // serve an altered manifest after serveBuild, or swap a plain reply for a held one.
    loopback::Server server;
    QString origin;

    // Listening comes first. The origin is then read once and kept, both for the file URLs in the
    // manifest and for the manager's download base.
    ToolHost()
    {
        server.listen();
        origin = server.origin();
    }

    // Only describes a file and serves nothing: the entry needs a matching serveFile or route call
    // before it can be downloaded. The sum and size come from the bytes given here, so a route
    // that sends other bytes under this name makes the install fail on the sum.
    Json file(const QString& name, const QByteArray& bytes, bool withSize = true) const
    {
        Json entry{{"name", name.toStdString()},
                   {"url", (origin + QStringLiteral("/files/") + name).toStdString()},
                   {"sha256", sha(bytes).toStdString()}};
        // Without a size the key is left out altogether, which is not the same input as a size of
        // 0 or one given as text.
        if (withSize) entry["sizeBytes"] = bytes.size();
        return entry;
    }
    void serveFile(const QString& name, const QByteArray& bytes)
    {
        // The path holds the tool name but not the build, so a host offers the files of one build
        // at a time.
        server.route(QStringLiteral("GET"), QStringLiteral("/files/") + name, loopback::Reply::text(200, bytes, "application/octet-stream"));
    }
    // A manifest of build `build` with both tools, served with their bytes.
    Json serveBuild(const QString& build, bool withSizes = true)
    {
        // The build name is part of the contents, so two builds never share a sum. For b1 the
        // bodies are "ffmpeg of b1", 12 bytes, and "ffprobe of b1", 13 bytes.
        const QByteArray ffmpeg = "ffmpeg of " + build.toUtf8();
        const QByteArray ffprobe = "ffprobe of " + build.toUtf8();
        serveFile(QStringLiteral("ffmpeg"), ffmpeg);
        serveFile(QStringLiteral("ffprobe"), ffprobe);
        Json manifest{{"build", build.toStdString()},
                      {"files", Json::array({file(QStringLiteral("ffmpeg"), ffmpeg, withSizes), file(QStringLiteral("ffprobe"), ffprobe, withSizes)})}};
        // The route keeps the dumped text, so changing the returned manifest has no effect on what
        // is served. A test that edits it must call serveManifest again.
        serveManifest(manifest);
        return manifest;
    }
    void serveManifest(const Json& manifest)
    {
        server.route(QStringLiteral("GET"), QStringLiteral("/video-tools/linux-x64/latest.json"),
                     loopback::Reply::json(200, QByteArray::fromStdString(manifest.dump())));
    }
    // Counts requests for the manifest alone. Tests use it to tell "asked once" from "never asked"
    // and to show that an installed set needs no second look.
    int manifestRequests() const { return server.count(QStringLiteral("GET"), QStringLiteral("/video-tools/linux-x64/latest.json")); }
};

// Builds the options shared by the tests. The origin is captured by value, so the callback stays
// valid after the caller's string is gone.
VideoToolsManager::Options optionsFor(const QString& root, const QString& origin)
{
    VideoToolsManager::Options options;
    options.toolsRoot = root;
    // The platform is fixed rather than detected, because its word is part of the manifest path
    // that ToolHost routes.
    options.platform = VideoToolPlatform::linuxX64();
    options.downloadBase = [origin] { return origin; };
    // The test's server is plain http on this machine.
    options.environment = EnvConfig::Environment::local;
    return options;
}

// A complete build folder (both programs) under the root, modified at `modified` seconds past
// a fixed time.
QString plantBuild(const QString& root, const QString& name, int modified)
{
    const QString dir = QDir(root).filePath(name);
    writeToolStubs(dir);
    // Times are placed about two days back, so a planted build is older than one installed during
    // the test. With modified = 200 the folder is dated 47 h 56 min 40 s ago, 100 seconds later
    // than one planted with 100.
    const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48) + std::chrono::seconds(modified);
    // The time is set last: writing files into a folder updates the folder's own modification time
    // and would undo an earlier setting.
    std::filesystem::last_write_time(dir.toStdString(), when);
    return dir;
}

// Hidden folders are included so that a .tmp- folder left behind shows up in the comparison. The
// list is sorted by name, and loose files directly under the root are not reported.
QStringList entriesOf(const QString& root)
{
    return QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

bool anyExecutableUnder(const QString& root)
{
    // The Hidden flag matters twice: it reports hidden files, and it lets the walk go down into
    // dot folders such as .tmp-b1-1, which would otherwise be passed over.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (QFileInfo(it.next()).isExecutable()) return true;
    }
    return false;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Tests that install create their own server, temporary root and manager, so no folder
// or request count carries over. The host and root are declared before the manager and therefore
// outlive it.
class VideoToolsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every test function and every data row, also when one fails, so an
    // override cannot leak into the next.
    void cleanup() { EnvConfig::clearTestOverrides(); }

    void manifestIsReadStrictly_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("linuxName");
        QTest::addColumn<QString>("windowsName");
        QTest::addColumn<qint64>("size");
        // The parts shared by the well-formed entries. "AB" is far too short for a SHA-256 sum and
        // still reads, so the reader is expected to accept it and leave the mismatch to the
        // download.
        const QByteArray entry = "\"url\":\"https://h/f\",\"sha256\":\"AB\"";
        QTest::newRow("plain name") << QByteArray(R"({"build":"b1","files":[{"name":"ffmpeg",)" + entry + R"(,"sizeBytes":12}]})")
                                    << true << "ffmpeg" << "ffmpeg.exe" << qint64(12);
        // The Windows rule must recognise the ending in any case, or the name would become
        // FFMPEG.EXE.exe. This row also has no sizeBytes, which reads as 0.
        QTest::newRow("upper-case .exe stays") << QByteArray(R"({"build":"b1","files":[{"name":"FFMPEG.EXE",)" + entry + "}]}")
                                               << true << "FFMPEG.EXE" << "FFMPEG.EXE" << qint64(0);
        // A size of the wrong type counts as no size and does not reject the entry, unlike a
        // notice or build of the wrong type.
        QTest::newRow("size as text reads 0") << QByteArray(R"({"build":"b1","files":[{"name":"ffmpeg",)" + entry + R"(,"sizeBytes":"12"}]})")
                                              << true << "ffmpeg" << "ffmpeg.exe" << qint64(0);
        // The bare 3 and the entry with an empty name are dropped one by one, and the good entry
        // survives. The test then finds exactly one file.
        QTest::newRow("odd entries skipped") << QByteArray(R"({"build":"b1","files":[3,{"name":"","url":"u","sha256":"s"},{"name":"ffmpeg",)" + entry + "}]}")
                                             << true << "ffmpeg" << "ffmpeg.exe" << qint64(0);
        // Skipping the only entry leaves no files, and a manifest without files is unreadable as a
        // whole.
        QTest::newRow("only entry lacks sha256") << QByteArray(R"({"build":"b1","files":[{"name":"ffmpeg","url":"u"}]})")
                                                 << false << "" << "" << qint64(0);
        // The number is not converted to "7": a build has to be text.
        QTest::newRow("build as a number") << QByteArray(R"({"build":7,"files":[{"name":"ffmpeg",)" + entry + "}]}")
                                           << false << "" << "" << qint64(0);
        QTest::newRow("empty build") << QByteArray(R"({"build":"","files":[{"name":"ffmpeg",)" + entry + "}]}")
                                     << false << "" << "" << qint64(0);
        QTest::newRow("files not a list") << QByteArray(R"({"build":"b1","files":{}})") << false << "" << "" << qint64(0);
        // The notice is optional, but once present it must be text, otherwise the whole manifest
        // is refused even though its file entry is good.
        QTest::newRow("notice as a number") << QByteArray(R"({"build":"b1","notice":1,"files":[{"name":"ffmpeg",)" + entry + "}]}")
                                            << false << "" << "" << qint64(0);
        QTest::newRow("sha256 as a number") << QByteArray(R"({"build":"b1","files":[{"name":"ffmpeg","url":"u","sha256":5}]})")
                                            << false << "" << "" << qint64(0);
        // Names become paths under the tools folder: none may leave it.
        QTest::newRow("file name with a path") << QByteArray(R"({"build":"b1","files":[{"name":"../../bin/ffmpeg",)" + entry + "}]}")
                                               << false << "" << "" << qint64(0);
        QTest::newRow("build with a path") << QByteArray(R"({"build":"../b1","files":[{"name":"ffmpeg",)" + entry + "}]}")
                                           << false << "" << "" << qint64(0);
        // The .tmp- prefix is reserved for installs in progress. Such a folder is never taken as
        // the installed set and is pruned as a left-over, so a build of that name could not be
        // kept.
        QTest::newRow("build named as a temporary folder")
            << QByteArray(R"({"build":".tmp-b1-1","files":[{"name":"ffmpeg",)" + entry + "}]}") << false << "" << "" << qint64(0);
    }
    void manifestIsReadStrictly()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        // Json::parse throws on malformed text, so the rows hold valid JSON and test only how its
        // contents are judged.
        const auto manifest = VideoToolsManifest::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(manifest.has_value(), readable);
        // Unreadable rows stop here, before the optional is dereferenced. Their empty names and
        // zero sizes only fill the columns.
        if (!readable) return;
        QCOMPARE(manifest->files.size(), 1);
        QFETCH(QString, linuxName);
        QFETCH(QString, windowsName);
        QFETCH(qint64, size);
        QCOMPARE(VideoToolPlatform::linuxX64().executableName(manifest->files.first().name), linuxName);
        QCOMPARE(VideoToolPlatform::windows(QProcessEnvironment()).executableName(manifest->files.first().name), windowsName);
        QCOMPARE(manifest->files.first().sizeBytes, size);
    }

    void platformLayers()
    {
        QProcessEnvironment environment;
        // A drive other than C: shows that the first folder is derived from the environment passed
        // in and not from a fixed path.
        environment.insert(QStringLiteral("ProgramFiles"), QStringLiteral("D:\\Apps"));
        const VideoToolPlatform windows = VideoToolPlatform::windows(environment);
        QCOMPARE(windows.word, QStringLiteral("windows-x64"));
        QCOMPARE(windows.usualFolders.size(), 2);
        QVERIFY(windows.usualFolders.first().startsWith(QStringLiteral("D:\\Apps")));
        QVERIFY(windows.usualFolders.first().endsWith(QStringLiteral("bin")));
        QCOMPARE(windows.usualFolders.last(), QStringLiteral("C:\\ffmpeg\\bin"));
        const VideoToolPlatform here = VideoToolPlatform::running();
        // running() has to report linux-x64 here, so this test expects to run on that platform.
        QCOMPARE(here.word, QStringLiteral("linux-x64"));
        QCOMPARE(here.executableName(QStringLiteral("ffmpeg")), QStringLiteral("ffmpeg"));
        QVERIFY(here.usualFolders.isEmpty());
        // The folder already ends in a slash, and the join must not produce a second one.
        QCOMPARE(video_tool_paths::join(QStringLiteral("/opt/tools/"), QStringLiteral("ffmpeg")), QStringLiteral("/opt/tools/ffmpeg"));
    }

    // Every way of getting no manifest ends a first install with the same message; an address
    // that is not allowed is never asked at all.
    void noManifestFailsTheFirstInstall_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("entry without sha256") << "nosha";
        QTest::newRow("server error") << "500";
        QTest::newRow("empty reply") << "empty";
        QTest::newRow("http to another machine") << "remote";
    }
    void noManifestFailsTheFirstInstall()
    {
        QFETCH(QString, how);
        ToolHost host;
        QTemporaryDir root;
        QString origin = host.origin;
        if (how == QLatin1String("nosha")) {
            // The entry lacks its sum, so the manifest has no usable file. The install ends before
            // the entry's URL matters.
            host.serveManifest(Json{{"build", "b1"}, {"files", Json::array({Json{{"name", "ffmpeg"}, {"url", "https://h/f"}}})}});
        } else if (how == QLatin1String("500")) {
            host.server.route(QStringLiteral("GET"), QStringLiteral("/video-tools/linux-x64/latest.json"), loopback::Reply::json(500, "{}"));
        } else if (how == QLatin1String("empty")) {
            host.server.route(QStringLiteral("GET"), QStringLiteral("/video-tools/linux-x64/latest.json"), loopback::Reply::empty(200));
        } else {
            // Plain http is accepted for this machine only, even in the local environment. The
            // port is the loopback server's, so the host part is what makes the address
            // unacceptable.
            origin = QStringLiteral("http://192.0.2.10:%1").arg(host.server.port());
        }
        VideoToolsManager manager(optionsFor(root.path(), origin));
        QCOMPARE(failureOf(manager.ensureTools(nullptr)), QString::fromLatin1(VideoToolsManager::kUnreachable));
        // One request in the rows that reach the server also means that a failed manifest is not
        // asked for again within the same call.
        QCOMPARE(host.manifestRequests(), how == QLatin1String("remote") ? 0 : 1);
        QVERIFY(!manager.installedToolsDir());
    }

    void installsAndVerifies()
    {
        ToolHost host;
        QTemporaryDir root;
        Json manifest = host.serveBuild(QStringLiteral("b1"));
        const std::string lower = manifest["files"][0]["sha256"].get<std::string>();
        manifest["files"][0]["sha256"] = QString::fromStdString(lower).toUpper().toStdString(); // sums match in either case
        // The notice is given as a bare URL without a sum or size, so it is neither verified nor
        // part of the progress.
        manifest["notice"] = (host.origin + QStringLiteral("/files/NOTICE")).toStdString();
        host.serveFile(QStringLiteral("NOTICE"), "notice text");
        host.serveManifest(manifest);
        QDir(root.path()).mkdir(QStringLiteral(".tmp-b0-1")); // left over by an interrupted install
        VideoToolsManager manager(optionsFor(root.path(), host.origin));

        QList<double> fractions;
        qint64 total = 0;
        QCOMPARE(failureOf(manager.ensureTools(std::make_shared<CancelToken>(), [&](double f) { fractions << f; },
                                               [&](qint64 bytes) { total = bytes; })),
                 QString());
        // The total is announced from the sizes in the manifest: 12 + 13 = 25 bytes for b1. The 11
        // bytes of the notice are not counted.
        QCOMPARE(total, qint64(QByteArray("ffmpeg of b1").size() + QByteArray("ffprobe of b1").size()));
        QVERIFY(!fractions.isEmpty());
        QCOMPARE(fractions.last(), 1.0);
        // Progress runs over the whole set. If it were counted per file it would reach 1.0 after
        // ffmpeg and fall back when ffprobe starts.
        QVERIFY(std::is_sorted(fractions.begin(), fractions.end()));
        QCOMPARE(manager.installedBuild(), std::optional<QString>(QStringLiteral("b1")));
        const QDir build(*manager.installedToolsDir());
        QVERIFY(QFileInfo(build.filePath(QStringLiteral("ffmpeg"))).isExecutable());
        QVERIFY(QFileInfo(build.filePath(QStringLiteral("ffprobe"))).isExecutable());
        // The notice is stored as NOTICE.txt, whatever the last part of its URL is called.
        QFile notice(build.filePath(QStringLiteral("NOTICE.txt")));
        QVERIFY(notice.open(QIODevice::ReadOnly));
        QCOMPARE(notice.readAll(), QByteArray("notice text"));
        QCOMPARE(entriesOf(root.path()), QStringList{QStringLiteral("b1")}); // the left-over is pruned
        // Installed: the next call fetches nothing.
        QCOMPARE(failureOf(manager.ensureTools(nullptr)), QString());
        QCOMPARE(host.manifestRequests(), 1);
    }

    // A file whose sum differs fails the install; the temporary folder goes and an earlier
    // build stays as it was.
    void wrongSumInstallsNothing()
    {
        ToolHost host;
        QTemporaryDir root;
        Json manifest = host.serveBuild(QStringLiteral("b1"));
        // The second file is the wrong one, so ffmpeg has already arrived with a matching sum when
        // the install fails and must be removed as well.
        manifest["files"][1]["sha256"] = sha("something else").toStdString();
        host.serveManifest(manifest);
        VideoToolsManager manager(optionsFor(root.path(), host.origin));
        QCOMPARE(failureOf(manager.ensureTools(nullptr)), QString::fromLatin1(VideoToolsManager::kMismatch));
        QCOMPARE(entriesOf(root.path()), QStringList());

        // An installed build has to exist before the next step, because checkForUpdate asks for
        // nothing when none is installed. b0 differs from the b1 on offer, so an update is
        // attempted.
        plantBuild(root.path(), QStringLiteral("b0"), 0);
        QCoro::waitFor(manager.checkForUpdate()); // logged, nothing else
        QCOMPARE(entriesOf(root.path()), QStringList{QStringLiteral("b0")});
        QCOMPARE(QDir(QDir(root.path()).filePath(QStringLiteral("b0"))).entryList(QDir::Files), (QStringList{QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}));
        QCOMPARE(manager.installedBuild(), std::optional<QString>(QStringLiteral("b0")));
    }

    // No sizes: no progress at all and the install still completes; a notice that cannot be
    // fetched is only logged.
    void sizesAndNoticeAreOptional()
    {
        ToolHost host;
        QTemporaryDir root;
        Json manifest = host.serveBuild(QStringLiteral("b1"), false);
        // No route is set for this path, so the fetch of the notice cannot succeed.
        manifest["notice"] = (host.origin + QStringLiteral("/files/missing")).toStdString();
        host.serveManifest(manifest);
        VideoToolsManager manager(optionsFor(root.path(), host.origin));
        int calls = 0;
        // Both callbacks raise the same counter, so a zero afterwards shows that neither a total
        // nor a fraction was reported.
        QCOMPARE(failureOf(manager.ensureTools(nullptr, [&](double) { ++calls; }, [&](qint64) { ++calls; })), QString());
        QCOMPARE(calls, 0);
        QCOMPARE(manager.installedBuild(), std::optional<QString>(QStringLiteral("b1")));
        QVERIFY(!QFileInfo::exists(QDir(*manager.installedToolsDir()).filePath(QStringLiteral("NOTICE.txt"))));
    }

    void cancellingMidFileLeavesNothing()
    {
        ToolHost host;
        QTemporaryDir root;
        const QByteArray big(64 * 1024, 'x');
        // ffprobe is listed but gets no route, since the install is meant to end while ffmpeg is
        // still held.
        Json manifest{{"build", "b1"}, {"files", Json::array({host.file(QStringLiteral("ffmpeg"), big), host.file(QStringLiteral("ffprobe"), "p")})}};
        host.serveManifest(manifest);
        loopback::Reply reply;
        reply.chunked = true;
        reply.chunks = {loopback::Chunk{big, 0}};
        reply.holdPieces = true; // the body waits: only the cancel ends the download
        host.server.route(QStringLiteral("GET"), QStringLiteral("/files/ffmpeg"), reply);
        VideoToolsManager manager(optionsFor(root.path(), host.origin));
        auto token = std::make_shared<CancelToken>();
        auto task = manager.ensureTools(token);
        // The two requests are the manifest and ffmpeg. Waiting for both makes sure that the
        // cancel lands in a file download and not in the manifest request.
        QVERIFY(host.server.waitForRequests(2));
        // The temporary folder must be seen first. Without this the empty root at the end would
        // also pass if nothing had ever been created.
        QTRY_VERIFY(QDir(root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size() == 1);
        token->cancel();
        QCOMPARE(failureOf(std::move(task)), QStringLiteral("Cancelled."));
        QCOMPARE(entriesOf(root.path()), QStringList());
    }

    // While the second file is still on its way the first one, downloaded and checked, may not
    // run yet: the executable bit comes once every sum matched.
    void nothingRunsBeforeEverySumMatched()
    {
        ToolHost host;
        QTemporaryDir root;
        host.serveBuild(QStringLiteral("b1"));
        loopback::Reply held = loopback::Reply::text(200, "ffprobe of b1", "application/octet-stream");
        held.chunked = true;
        // The held body must equal what serveBuild put in the manifest, otherwise the sum would
        // fail once the reply is released.
        held.chunks = {loopback::Chunk{"ffprobe of b1", 0}};
        held.holdPieces = true;
        host.server.route(QStringLiteral("GET"), QStringLiteral("/files/ffprobe"), held);
        VideoToolsManager manager(optionsFor(root.path(), host.origin));
        auto task = manager.ensureTools(nullptr);
        // The third request is ffprobe, after the manifest and ffmpeg. Files are fetched in order,
        // so its arrival means that ffmpeg has been dealt with.
        QVERIFY(host.server.waitForRequests(3));
        QVERIFY(!anyExecutableUnder(root.path()));
        QVERIFY(!manager.installedToolsDir());
        // Releasing the body lets the last sum match. Only then do the executable bits appear,
        // which the final check confirms.
        host.server.releaseHeld();
        QCOMPARE(failureOf(std::move(task)), QString());
        QVERIFY(anyExecutableUnder(root.path()));
    }

    void installedFolderIsReadFromDisk()
    {
        QTemporaryDir root;
        // Nothing in this test downloads, so the origin only has to be well formed. The manager is
        // created once, and the folders planted later show that the disk is read again on each
        // question.
        VideoToolsManager manager(optionsFor(root.path(), QStringLiteral("http://127.0.0.1:1")));
        QVERIFY(!manager.installedToolsDir());
        // A temporary folder with both programs is never the installed set.
        plantBuild(root.path(), QStringLiteral(".tmp-b9-123"), 900);
        QVERIFY(!manager.installedToolsDir());
        // Of two complete builds the one modified last; a folder missing ffprobe does not count.
        plantBuild(root.path(), QStringLiteral("b1"), 100);
        plantBuild(root.path(), QStringLiteral("b2"), 200);
        const QString incomplete = plantBuild(root.path(), QStringLiteral("b3"), 300);
        QFile::remove(QDir(incomplete).filePath(QStringLiteral("ffprobe")));
        // Making the incomplete folder the newest of all leaves the missing ffprobe as the only
        // reason to pass it over.
        std::filesystem::last_write_time(incomplete.toStdString(), std::filesystem::file_time_type::clock::now());
        QCOMPARE(manager.installedBuild(), std::optional<QString>(QStringLiteral("b2")));
    }

    void backgroundUpdate()
    {
        ToolHost host;
        QTemporaryDir root;
        VideoToolsManager::Options options = optionsFor(root.path(), host.origin);
        int resets = 0;
        // The callback runs when an update has been installed. It captures the counter by
        // reference, so the counter is declared before the manager.
        options.installedUpdate = [&] { ++resets; };
        VideoToolsManager manager(options);
        host.serveBuild(QStringLiteral("b3"));
        // Nothing installed: not even the manifest is asked for.
        QCoro::waitFor(manager.checkForUpdate());
        QCOMPARE(host.server.requests().size(), 0);
        // Installed b1 and b2: the update brings b3 and prunes both, and the service is told.
        plantBuild(root.path(), QStringLiteral("b1"), 100);
        plantBuild(root.path(), QStringLiteral("b2"), 200);
        QCoro::waitFor(manager.checkForUpdate());
        QCOMPARE(manager.installedBuild(), std::optional<QString>(QStringLiteral("b3")));
        QCOMPARE(entriesOf(root.path()), QStringList{QStringLiteral("b3")});
        QCOMPARE(resets, 1);
        // The same build again: nothing is downloaded.
        host.server.clearRequests();
        QCoro::waitFor(manager.checkForUpdate());
        // The single request is the manifest: it names b3, which is already installed, so neither
        // file is fetched and the callback stays silent.
        QCOMPARE(host.server.requests().size(), 1);
        QCOMPARE(resets, 1);
    }

    // Installs run one at a time: two first installs at once download each file once, and so
    // do two updates at once (start-up's and the edit mode's), neither pruning the other's folder.
    void installsDoNotOverlap_data()
    {
        QTest::addColumn<bool>("update");
        QTest::newRow("two first installs") << false;
        QTest::newRow("two updates") << true;
    }
    void installsDoNotOverlap()
    {
        QFETCH(bool, update);
        ToolHost host;
        QTemporaryDir root;
        // The update row needs an older build on disk, or checkForUpdate would return without a
        // request and the wait below would fail.
        if (update) plantBuild(root.path(), QStringLiteral("b0"), 0);
        host.serveBuild(QStringLiteral("b1"));
        // Replies are held before either task starts, so the first cannot finish before the second
        // has begun.
        host.server.setHeld(true);
        VideoToolsManager manager(optionsFor(root.path(), host.origin));
        // A coroutine lambda reads its captures from the closure object, not from its own frame.
        // The closure is kept in a local because a temporary would be gone when the tasks resume.
        const auto start = [&]() -> QCoro::Task<void> {
            if (update) co_await manager.checkForUpdate();
            else co_await manager.ensureTools(nullptr);
        };
        auto first = start();
        auto second = start();
        // Only one request is awaited: the second task queues behind the first and sends nothing
        // while the first is held.
        QVERIFY(host.server.waitForRequests(1));
        // Holding is switched off before the held reply is released, so the file requests that
        // follow are answered at once.
        host.server.setHeld(false);
        host.server.releaseHeld();
        QCOMPARE(failureOf(std::move(first)), QString());
        QCOMPARE(failureOf(std::move(second)), QString());
        // One download per file shows that the second task looked again after its turn came and
        // found b1 in place. In the update row b0 is pruned too, which leaves b1 alone.
        QCOMPARE(host.server.count(QStringLiteral("GET"), QStringLiteral("/files/ffmpeg")), 1);
        QCOMPARE(host.server.count(QStringLiteral("GET"), QStringLiteral("/files/ffprobe")), 1);
        QCOMPARE(entriesOf(root.path()), QStringList{QStringLiteral("b1")});
    }
};

MORVANE_TEST(VideoToolsTests)
#include "video_tools_tests.moc"
