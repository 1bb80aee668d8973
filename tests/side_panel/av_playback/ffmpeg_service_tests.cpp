// The ffmpeg service: where it finds the programs (stub executables made here), how it reads
// ffprobe's JSON, and probes and renders with Debian's ffprobe and ffmpeg on files made here.

#include "av_fixture.h"

#include "features/side_panel/video/ffmpeg_service.h"
#include "storage/preference_store.h"
#include "support/test_main.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace av_test;

namespace {

// The service over folders of the test: an installed set, the executable's folder, one PATH
// folder and the preferences.
struct Places {
    // Comes first because the paths below and the preferences file are built from it in
    // declaration order, and it is destroyed last, so the folder outlives the store. Only paths
    // are computed here: no subfolder is made, so a place without stubs is simply a missing
    // folder.
    QTemporaryDir dir;
    QString installed = dir.filePath(QStringLiteral("installed"));
    QString app = dir.filePath(QStringLiteral("app"));
    QString onPath = dir.filePath(QStringLiteral("path"));
    QString custom = dir.filePath(QStringLiteral("custom"));
    PreferenceStore preferences{dir.filePath(QStringLiteral("prefs.ini"))};

    // system: Debian's programs on PATH behind the test's folder.
    FfmpegService::Options options(bool downloadedOnly = false, bool system = false)
    {
        // Built anew on each call from the folders above, so a test can write its stubs before or
        // after asking for the options.
        FfmpegService::Options o;
        // The callback keeps its own copy of the path and holds no reference to this struct.
        const QString installedDir = installed;
        // The folder is looked up when the service asks, not when the options are built. That lets
        // a test write the installed set later and have the next search see it.
        o.installedToolsDir = [installedDir]() -> std::optional<QString> {
            if (!QFileInfo::exists(installedDir)) return std::nullopt;
            return installedDir;
        };
        o.executableDir = app;
        // Starts empty, so the PATH of the machine running the test does not leak in. With system
        // set, the value is "relative-bin:<dir>/path:/usr/bin", which leaves the test's own folder
        // ahead of Debian's.
        QProcessEnvironment environment;
        // A relative entry would be the working folder: it is never searched.
        environment.insert(QStringLiteral("PATH"), QStringLiteral("relative-bin:") + onPath + (system ? QStringLiteral(":/usr/bin") : QString()));
        o.environment = environment;
        o.platform = VideoToolPlatform::linuxX64();
        o.downloadedOnly = downloadedOnly;
        return o;
    }
    QString folder(const QString& name) const
    {
        if (name == QLatin1String("installed")) return installed;
        if (name == QLatin1String("app")) return app;
        if (name == QLatin1String("path")) return onPath;
        // Any other name ends here, the empty one too, so a row that expects no folder has to
        // return before asking for it.
        return custom;
    }
};

// Runs ffmpeg to make a small file; false when it failed.
bool makeMedia(const QStringList& arguments)
{
    QProcess process;
    // Found through the PATH of the test process, not the one in Places. The -y flag lets ffmpeg
    // overwrite without asking, which would otherwise wait for an answer on its input.
    process.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + arguments);
    // waitForFinished is false both after a minute and when the program never started. The exit
    // status is checked before the code because a crashed process has no meaningful exit code.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Global because a Qt message handler is a plain function pointer and cannot capture anything.
// Lines pile up until a test clears them.
QStringList logLines;
void collect(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    // The prefix also takes in any category below morvane.video. A null category becomes an empty
    // QByteArray, which does not match.
    if (QByteArray(context.category).startsWith("morvane.video")) logLines << message;
}

} // namespace

// Qt Test runs the private slots in order and calls a slot once per row where a _data slot stands
// beside it. The media files are made once and only read afterwards. Tests that need a service
// build their own Places, so neither stubs, preferences nor a remembered search pass from one to
// the next.
class FfmpegServiceTests : public QObject {
    Q_OBJECT

    QTemporaryDir m_media;
    // Paths inside m_media, so the files disappear with that folder when the test object is
    // destroyed.
    QString m_rotated, m_audioOnly, m_clip;

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class, including the tests that only parse text
        // or run stubs.
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) QSKIP("Debian's ffmpeg is not installed (scripts/setup)");
        m_rotated = m_media.filePath(QStringLiteral("rotated.mp4"));
        m_audioOnly = m_media.filePath(QStringLiteral("tone.m4a"));
        m_clip = m_media.filePath(QStringLiteral("clip.mp4"));
        QVERIFY(makeMedia({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=320x240:rate=10"),
                           QStringLiteral("-frames:v"), QStringLiteral("5"), QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
                           QStringLiteral("-metadata:s:v:0"), QStringLiteral("rotate=90"), m_rotated}));
        // Half a second of sound with no video stream, for the probe that must report that there
        // is no video.
        QVERIFY(makeMedia({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=duration=0.5"), m_audioOnly}));
        // Five frames at ten a second make 500 ms, the exact length probesRealFiles expects.
        // Changing the rate or the frame count changes that result.
        QVERIFY(makeMedia({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=320x240:rate=10"),
                           QStringLiteral("-frames:v"), QStringLiteral("5"), QStringLiteral("-c:v"), QStringLiteral("mpeg4"), m_clip}));
    }

    void locatesInOrder_data()
    {
        QTest::addColumn<QStringList>("complete"); // folders holding both programs
        // Folders given ffmpeg alone, which must not count as a find.
        QTest::addColumn<QStringList>("ffmpegOnly");
        // Text for the custom folder preference, where %1 stands for the real path known only at
        // run time. Empty means the preference is never written.
        QTest::addColumn<QString>("customValue");
        QTest::addColumn<QString>("found"); // the folder used, empty: none
        QTest::newRow("installed set first") << QStringList{"installed", "app", "path"} << QStringList{} << "" << "installed";
        QTest::newRow("then the executable's folder") << QStringList{"app", "path"} << QStringList{} << "" << "app";
        QTest::newRow("then PATH") << QStringList{"path"} << QStringList{} << "" << "path";
        // The app folder comes before PATH but lacks ffprobe. Both programs must come from the
        // same folder, so the search goes on instead of pairing app's ffmpeg with PATH's ffprobe.
        QTest::newRow("ffmpeg without ffprobe moves on") << QStringList{"path"} << QStringList{"app"} << "" << "path";
        // The stored value is the path with two spaces on either side, and it is found only if
        // those are removed.
        QTest::newRow("custom folder trimmed") << QStringList{"custom"} << QStringList{} << "  %1  " << "custom";
        QTest::newRow("blank custom folder ignored") << QStringList{} << QStringList{} << "   " << "";
    }
    void locatesInOrder()
    {
        QFETCH(QStringList, complete);
        QFETCH(QStringList, ffmpegOnly);
        QFETCH(QString, customValue);
        QFETCH(QString, found);
        Places places;
        for (const QString& name : complete) writeToolStubs(places.folder(name));
        for (const QString& name : ffmpegOnly) writeStub(places.folder(name), QStringLiteral("ffmpeg"), "exit 0");
        // The folder that PATH's relative entry names from the working folder: never used.
        writeToolStubs(places.dir.filePath(QStringLiteral("relative-bin")));
        const QString workingFolder = QDir::currentPath();
        // The relative entry can only lead to the stubs in relative-bin if the working folder is
        // their parent, so the test moves there to give the search a real chance of going wrong.
        QDir::setCurrent(places.dir.path());
        // The working folder belongs to the whole process, and a failing check returns early, so a
        // guard puts it back. Being declared after places, it runs before the temporary folder is
        // removed.
        const auto restore = qScopeGuard([&] { QDir::setCurrent(workingFolder); });
        // Tests for empty, not blank: the row of three spaces must really be stored to show that
        // the service ignores it.
        if (!customValue.isEmpty()) {
            const QString value = customValue.contains(QLatin1String("%1")) ? customValue.arg(places.custom) : customValue;
            places.preferences.setString(QString::fromLatin1(FfmpegService::kCustomDirPreference), value);
        }
        FfmpegService service(places.preferences, places.options());
        // locate() is a coroutine, and waitFor runs the event loop until it has finished, so the
        // slot can stay an ordinary function.
        const auto binaries = QCoro::waitFor(service.locate());
        if (found.isEmpty()) {
            QVERIFY(!binaries);
            return;
        }
        QVERIFY(binaries);
        // Comparing folders as absolute paths makes the check independent of how the path was
        // spelled. ffprobe is checked separately below because the two must not come from
        // different places.
        QCOMPARE(QFileInfo(binaries->ffmpegPath).absolutePath(), QFileInfo(places.folder(found)).absoluteFilePath());
        QCOMPARE(QFileInfo(binaries->ffprobePath).absolutePath(), QFileInfo(places.folder(found)).absoluteFilePath());
        QVERIFY(QFileInfo(binaries->ffmpegPath).isAbsolute());
    }

    // With the local switch only the installed set and the custom folder count.
    void downloadedOnlyLeavesTheSystemOut()
    {
        Places places;
        writeToolStubs(places.app);
        writeToolStubs(places.onPath);
        // Both places filled so far are ones a normal search would accept, so an empty result can
        // only come from the switch.
        FfmpegService service(places.preferences, places.options(true));
        QVERIFY(!QCoro::waitFor(service.locate()));
        writeToolStubs(places.installed);
        // The miss above is remembered, so without this the next call would still find nothing
        // although the installed set now exists.
        service.resetCache();
        const auto binaries = QCoro::waitFor(service.locate());
        QVERIFY(binaries);
        QVERIFY(binaries->ffmpegPath.startsWith(places.installed));
    }

    // Callers at once share one search; a miss is remembered until the cache is reset.
    void searchIsSharedAndRemembered()
    {
        Places places;
        // The stubs add a line to this file whenever they run, which makes the number of searches
        // countable from outside.
        const QString runs = places.dir.filePath(QStringLiteral("runs.log"));
        FfmpegService service(places.preferences, places.options());
        QVERIFY(!QCoro::waitFor(service.locate()));
        writeToolStubs(places.onPath, runs);
        QVERIFY(!QCoro::waitFor(service.locate())); // still the remembered miss
        service.resetCache();
        // Both calls are made before either is awaited, so the second arrives while the first
        // search is still open. Awaiting them one after the other would test the cache instead of
        // the sharing.
        auto first = service.locate();
        auto second = service.locate();
        const auto a = QCoro::waitFor(std::move(first));
        const auto b = QCoro::waitFor(std::move(second));
        QVERIFY(a && b);
        QCOMPARE(*a, *b);
        QFile log(runs);
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Two separate searches would leave four lines. The remembered miss above must not have
        // run a stub either, as that would raise the count as well.
        QCOMPARE(log.readAll().count('\n'), 2); // ffmpeg and ffprobe, once each
    }

    void readsProbeOutput_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::addColumn<qint64>("durationMs");
        QTest::addColumn<bool>("hasAudio");
        // Left without its closing brace so that each row can append fields to the video stream
        // before closing it.
        const QByteArray video = R"({"codec_type":"video","width":320,"height":240)";
        // A quarter turn makes 320x240 play as 240x320. The duration is a string in seconds, so
        // "2.5" becomes 2500 ms.
        QTest::newRow("rotate tag 270 swaps")
            << QByteArray(R"({"streams":[)" + video + R"(,"tags":{"rotate":"270"}}],"format":{"duration":"2.5"}})") << "" << qint64(240)
            << qint64(320) << qint64(2500) << false;
        // The rotation sits in the second side data entry, so one without it must be passed over.
        // The duration is a JSON number here, and both forms have to be read.
        QTest::newRow("display matrix -90 swaps")
            << QByteArray(R"({"streams":[)" + video + R"(,"side_data_list":[{"x":1},{"rotation":-90}]}],"format":{"duration":1}})") << ""
            << qint64(240) << qint64(320) << qint64(1000) << false;
        QTest::newRow("180 keeps the size")
            << QByteArray(R"({"streams":[)" + video + R"(,"tags":{"rotate":"180"}},{"codec_type":"audio"}],"format":{"duration":"1"}})")
            << "" << qint64(320) << qint64(240) << qint64(1000) << true;
        // "N/A" is not a number, so the stream's own 0.4 seconds is used and gives 400 ms.
        QTest::newRow("duration from the stream")
            << QByteArray(R"({"streams":[)" + video + R"(,"duration":"0.4"}],"format":{"duration":"N/A"}})") << "" << qint64(320) << qint64(240)
            << qint64(400) << false;
        QTest::newRow("no duration") << QByteArray(R"({"streams":[)" + video + R"(}],"format":{}})")
                                     << QString::fromLatin1(FfmpegService::kNoDuration) << qint64(0) << qint64(0) << qint64(0) << false;
        // A missing size gives the same message as a missing duration. In rows with an error the
        // expected numbers are placeholders that are never compared.
        QTest::newRow("no width") << QByteArray(R"({"streams":[{"codec_type":"video","height":240}],"format":{"duration":1}})")
                                  << QString::fromLatin1(FfmpegService::kNoDuration) << qint64(0) << qint64(0) << qint64(0) << false;
        QTest::newRow("audio only") << QByteArray(R"({"streams":[{"codec_type":"audio"}],"format":{"duration":"3"}})")
                                    << QString::fromLatin1(FfmpegService::kNoVideo) << qint64(0) << qint64(0) << qint64(0) << true;
        // Valid JSON of the wrong shape, which must fail as unreadable.
        QTest::newRow("not an object") << QByteArray("[]") << QString::fromLatin1(FfmpegService::kUnreadable) << qint64(0) << qint64(0)
                                       << qint64(0) << false;
    }
    void readsProbeOutput()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        try {
            const VideoSourceInfo info = FfmpegService::sourceInfoFromProbe(json);
            // Reached only when parsing succeeded, so a row that expects an error fails here.
            QVERIFY2(error.isEmpty(), "expected a failure");
            QFETCH(qint64, width);
            QFETCH(qint64, height);
            QFETCH(qint64, durationMs);
            QFETCH(bool, hasAudio);
            QCOMPARE(info.width, width);
            QCOMPARE(info.height, height);
            QCOMPARE(info.durationMs, durationMs);
            QCOMPARE(info.hasAudio, hasAudio);
        } catch (const FfmpegException& e) {
            // Covers the opposite case too: in a row with no expected error, a thrown message
            // differs from the empty text and fails the row.
            QCOMPARE(e.message(), error);
        }
    }

    void probesRealFiles()
    {
        Places places;
        // No stubs are written, so the search passes the test's folders and ends at /usr/bin.
        FfmpegService service(places.preferences, places.options(false, true));
        const VideoSourceInfo clip = QCoro::waitFor(service.probe(m_clip));
        QCOMPARE(clip.width, qint64(320));
        QCOMPARE(clip.height, qint64(240));
        QCOMPARE(clip.durationMs, qint64(500));
        QCOMPARE(clip.hasAudio, false);
        QCOMPARE(failureOf(service.probe(m_audioOnly)), QString::fromLatin1(FfmpegService::kNoVideo));
        QCOMPARE(failureOf(service.probe(places.dir.filePath(QStringLiteral("prefs.ini")))), QString::fromLatin1(FfmpegService::kUnreadable));
    }

    void rendersWithProgress_data()
    {
        QTest::addColumn<qint64>("outputMs");
        QTest::newRow("with a length") << qint64(1000);
        QTest::newRow("length 0: only the final 1.0") << qint64(0);
    }
    void rendersWithProgress()
    {
        QFETCH(qint64, outputMs);
        Places places;
        FfmpegService service(places.preferences, places.options(false, true));
        QList<double> fractions;
        const QString out = places.dir.filePath(QStringLiteral("out.mp4"));
        // "-progress pipe:1" makes ffmpeg write its progress to standard output, where the service
        // reads it, so the caller's arguments must include it. The length is passed separately and
        // only scales the reported times. An empty failure text means success.
        QCOMPARE(failureOf(service.render({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-i"), m_clip,
                                           QStringLiteral("-progress"), QStringLiteral("pipe:1"), QStringLiteral("-c:v"), QStringLiteral("mpeg4"), out},
                                          outputMs, std::make_shared<FfmpegRenderHandle>(), [&](double f) { fractions << f; })),
                 QString());
        QVERIFY(QFileInfo(out).size() > 0);
        QCOMPARE(fractions.last(), 1.0);
        // Without a length there is nothing to divide the time by, so no fraction can be given
        // before the end.
        if (outputMs == 0) QCOMPARE(fractions, QList<double>{1.0});
        else QVERIFY(fractions.size() > 1);
        QVERIFY(std::all_of(fractions.begin(), fractions.end(), [](double f) { return f >= 0.0 && f <= 1.0; }));
    }

    // Progress lines that are not whole numbers are skipped; a failing render logs its last 20
    // error lines.
    void renderReadsAndReports()
    {
        Places places;
        // A folder with ffmpeg alone is passed over, so this stub is needed although the render
        // never uses it.
        writeStub(places.installed, QStringLiteral("ffprobe"), "exit 0");
        // The stub answers -version at once, so the search accepts it. Otherwise it prints
        // progress, writes 25 lines to standard error and exits with 3 only when its first
        // argument is "fail".
        writeStub(places.installed, QStringLiteral("ffmpeg"),
                  "[ \"$1\" = -version ] && exit 0\n"
                  "echo out_time_us=N/A\necho out_time_us=250000\necho out_time_us=-5\necho speed=1x\n"
                  "i=1; while [ $i -le 25 ]; do echo \"problem $i\" >&2; i=$((i+1)); done\n"
                  "[ \"$1\" = fail ] && exit 3\nexit 0");
        FfmpegService service(places.preferences, places.options());
        QList<double> fractions;
        QCOMPARE(failureOf(service.render({QStringLiteral("ok")}, 1000, std::make_shared<FfmpegRenderHandle>(), [&](double f) { fractions << f; })),
                 QString());
        // 250000 microseconds of 1000 ms is 0.25. N/A, the negative time and the speed line add
        // nothing, and 1.0 comes from the successful end. Error output alone does not make a
        // render fail.
        QCOMPARE(fractions, (QList<double>{0.25, 1.0}));

        logLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collect);
        const QString failure = failureOf(service.render({QStringLiteral("fail")}, 1000, std::make_shared<FfmpegRenderHandle>(), {}));
        // Put back before the first check, because a failing check returns and would leave the
        // handler installed for later tests.
        qInstallMessageHandler(previous);
        QCOMPARE(failure, QString::fromLatin1(FfmpegService::kRenderFailed));
        const QString logged = logLines.join(QLatin1Char('\n'));
        // Of 25 lines the last 20 are 6 to 25, so "problem 6" must follow the heading directly.
        QVERIFY2(logged.contains(QStringLiteral("[ffmpeg] render failed (3):\nproblem 6\n")), qPrintable(logged));
        QVERIFY(logged.contains(QStringLiteral("problem 25")));
        QVERIFY(!logged.contains(QStringLiteral("problem 5\n")));
    }

    // A handle cancelled before the render starts kills ffmpeg as soon as it is attached; one
    // cancelled during the render kills it then.
    void cancelEndsTheRender()
    {
        Places places;
        FfmpegService service(places.preferences, places.options(false, true));
        // -re feeds the source at its natural speed, so this would run for two minutes and cannot
        // finish by itself before the cancel. The null output writes no file.
        const QStringList endless{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-re"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                                  QStringLiteral("-i"), QStringLiteral("testsrc=rate=5"), QStringLiteral("-t"), QStringLiteral("120"),
                                  QStringLiteral("-progress"), QStringLiteral("pipe:1"), QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")};
        auto early = std::make_shared<FfmpegRenderHandle>();
        early->cancel();
        QCOMPARE(failureOf(service.render(endless, 120000, early, {})), QStringLiteral("Cancelled."));

        auto later = std::make_shared<FfmpegRenderHandle>();
        bool cancelled = false;
        // The first progress report shows that ffmpeg is running, which makes it the moment to
        // cancel. Further reports may still arrive, so the flag limits it to one call. The
        // captured locals stay alive because the task is awaited in this slot.
        auto task = service.render(endless, 120000, later, [&](double) {
            if (!cancelled) later->cancel();
            cancelled = true;
        });
        QCOMPARE(failureOf(std::move(task)), QStringLiteral("Cancelled."));
    }

    void choosesTheEncoder_data()
    {
        // Text laid out like ffmpeg's encoder list: flags, name, description.
        QTest::addColumn<QString>("listing");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first of the list wins") << " V....D libx264              libx264 H.264\n V....D mpeg4                MPEG-4\n" << "mpeg4";
        // h264_mf wins although mpeg4 is listed above it: the service's own order of preference
        // decides, not the order of the listing.
        QTest::newRow("Media Foundation first") << " V....D mpeg4  MPEG-4\n V..... h264_mf  H264 via MediaFoundation\n" << "h264_mf";
        QTest::newRow("a longer name is another encoder") << " V....D libx264rgb   libx264 RGB\n" << "";
        // Only the name column counts, so mpeg4 within another encoder's description is no match.
        QTest::newRow("name in a description only") << " V....D foo   wraps mpeg4 \n" << "";
        QTest::newRow("none") << "" << "";
    }
    void choosesTheEncoder()
    {
        QFETCH(QString, listing);
        QFETCH(QString, expected);
        const auto encoder = video_encoder::firstOffered(listing);
        // No encoder becomes a null QString, which compares equal to the empty text of the rows.
        QCOMPARE(encoder ? video_encoder::ffmpegName(*encoder) : QString(), expected);
    }

    void detectsAnEncoderHere()
    {
        Places places;
        FfmpegService service(places.preferences, places.options(false, true));
        const auto encoder = QCoro::waitFor(service.detectEncoder());
        QVERIFY(encoder);
        // Which of the two it is depends on the encoders this machine's ffmpeg offers, so both are
        // accepted.
        QVERIFY(*encoder == VideoEncoder::openH264 || *encoder == VideoEncoder::mpeg4);
    }
};

MORVANE_TEST(FfmpegServiceTests)
#include "ffmpeg_service_tests.moc"
