// The editable video: edits compared by their canonical text, one build at a time that a second
// caller joins, stale builds thrown away, the failure table, saving support, the staged files
// in the private folder, the trim kept while playing, and one real render.

#include "video_edit_fixture.h"

#include "features/side_panel/av/media_playback.h"
#include "support/test_main.h"

#include <QCoroTask>
#include <QCryptographicHash>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace std::chrono_literals;
using namespace video_edit_test;
using av_test::FakeMediaPlayer;
using av_test::failureOf;

namespace {

struct Editor {
    StubTools tools;
    QString local = tools.localCopy();
    std::unique_ptr<EditableVideoArtifact> video;
    FakeMediaPlayer* player = nullptr;

    explicit Editor(VideoSourceInfo info = hdSource(), const QString& url = QStringLiteral("https://files.example/v.mp4"))
    {
        video = std::make_unique<EditableVideoArtifact>(info, local, url, tools.ffmpeg, tools.work);
        auto fake = std::make_unique<FakeMediaPlayer>();
        player = fake.get();
        video->start(std::move(fake));
    }
    void ready()
    {
        player->becomeReady(10000ms);
    }
    QStringList exportFiles() const { return tools.workFiles().filter(QStringLiteral("ostrel_export_")); }
};

} // namespace

class EditableVideoTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(!StubTools().work.isEmpty()); }

    // The player opens the local copy; edits that change nothing canonical neither notify nor
    // mark dirty; a real edit does both and reaches the ready player.
    void editsByCanonicalText()
    {
        Editor e;
        QCOMPARE(e.player->localFile, e.local);
        e.ready();
        QVERIFY(e.video->isReady());
        QSignalSpy changed(e.video.get(), &Artifact::changed);
        e.video->setCrop(0.00001, 0.0, 1.0, 1.0);
        e.video->setTrim(0, std::nullopt);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!e.video->isDirty());

        e.video->setSpeed(1.5);
        e.video->setOriginalVolume(1.6);
        QVERIFY(e.video->isDirty());
        QVERIFY(changed.count() > 0);
        QCOMPARE(e.player->speeds, QList<double>{1.5});
        QCOMPARE(e.player->volumes, QList<double>{1.0}); // clamped to what a player can play
    }

    // A second build without an edit returns at once; one during a build joins it; an edit
    // during a build leaves it to end idle with nothing kept.
    void buildsOnceAndJoins()
    {
        Editor e;
        e.video->rotate(true);
        e.tools.flag(QStringLiteral("hold"), true);
        e.video->startExport();
        QTRY_COMPARE(e.tools.renders(), 1);
        QCOMPARE(e.video->phase(), EditableVideoArtifact::Phase::Rendering);
        const auto joined = follow(e.video->exportVideo(true));
        e.tools.flag(QStringLiteral("hold"), false);
        QTRY_VERIFY(joined->done);
        QCOMPARE(joined->failure, QString());
        QCOMPARE(e.video->phase(), EditableVideoArtifact::Phase::Done);
        QCOMPARE(e.video->progress(), 1.0);
        QVERIFY(e.video->serialize().startsWith("built -y -hide_banner"));
        QCOMPARE(failureOf(e.video->exportVideo()), QString());
        QCOMPARE(e.tools.renders(), 1);
        QCOMPARE(e.exportFiles().size(), 1);

        // The next edit drops the built file.
        e.video->toggleFlipH();
        QVERIFY(!e.video->bakedBytes());
        QCOMPARE(e.video->phase(), EditableVideoArtifact::Phase::Idle);
        QVERIFY(e.exportFiles().isEmpty());
    }

    void editDuringBuildIsThrownAway_data()
    {
        QTest::addColumn<bool>("rethrow");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<EditableVideoArtifact::Phase>("phase");
        QTest::newRow("build button") << false << QString() << EditableVideoArtifact::Phase::Idle;
        QTest::newRow("save") << true << QString::fromLatin1(EditableVideoArtifact::kChangedDuringBuild)
                              << EditableVideoArtifact::Phase::Error;
    }
    void editDuringBuildIsThrownAway()
    {
        QFETCH(bool, rethrow);
        Editor e;
        e.video->setSpeed(2.0);
        e.tools.flag(QStringLiteral("hold"), true);
        const auto building = follow(e.video->exportVideo(rethrow));
        QTRY_COMPARE(e.tools.renders(), 1);
        e.video->rotate(false);
        QCOMPARE(e.video->phase(), EditableVideoArtifact::Phase::Rendering);
        e.tools.flag(QStringLiteral("hold"), false);
        QTRY_VERIFY(building->done);
        QTEST(building->failure, "failure");
        QTEST(e.video->phase(), "phase");
        QVERIFY(!e.video->bakedBytes());
        QVERIFY(e.exportFiles().isEmpty());
        QCOMPARE(e.video->params().quarterTurns, qint64(3)); // the edit is kept
    }

    void buildFailures_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("message");
        QTest::newRow("no encoder") << "no-encoders" << QString::fromLatin1(EditableVideoArtifact::kNotSetUp);
        QTest::newRow("ffmpeg fails") << "fail" << QString::fromLatin1(FfmpegService::kRenderFailed);
    }
    // Failures end in the error phase with their text; saving while such a build runs waits for
    // it and then has nothing to save.
    void buildFailures()
    {
        QFETCH(QString, flag);
        Editor e;
        e.video->toggleFlipV();
        e.tools.flag(flag, true);
        e.video->startExport();
        QCOMPARE(failureOf(e.video->flush()), QString::fromLatin1(EditableVideoArtifact::kNothingToSave));
        QCOMPARE(e.video->phase(), EditableVideoArtifact::Phase::Error);
        QTEST(e.video->errorMessage().value_or(QString()), "message");
        QVERIFY(e.exportFiles().isEmpty());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, e.video->serialize());
        // Another edit clears the error.
        e.video->toggleFlipV();
        QCOMPARE(e.video->phase(), EditableVideoArtifact::Phase::Idle);
        QCOMPARE(e.video->errorMessage(), std::nullopt);
    }

    // Cancelling ends idle, nothing kept; dispose during a build lets it end quietly.
    void cancelAndDisposeDuringBuild()
    {
        Editor e;
        e.video->setScale(0.5);
        e.tools.flag(QStringLiteral("hold"), true);
        e.video->startExport();
        QTRY_COMPARE(e.tools.renders(), 1);
        e.video->cancelExport();
        QTRY_COMPARE(e.video->phase(), EditableVideoArtifact::Phase::Idle);
        QVERIFY(!e.video->bakedBytes());

        e.video->startExport();
        QTRY_COMPARE(e.tools.renders(), 2);
        QSignalSpy changed(e.video.get(), &Artifact::changed);
        e.video->dispose();
        e.video.reset();
        e.tools.flag(QStringLiteral("hold"), false);
        QTRY_VERIFY(e.tools.workFiles().isEmpty());
        QCOMPARE(changed.count(), 0);
    }

    // Reset on an unedited video only leaves crop mode; on an edited one it drops the staged
    // music and the build and puts the player back to normal, leaving the dirty flag.
    void resetAll()
    {
        Editor e;
        e.ready();
        QSignalSpy changed(e.video.get(), &Artifact::changed);
        e.video->setCropping(true);
        QCOMPARE(e.player->pauses, 0); // not playing: nothing to pause
        e.video->resetAll();
        QVERIFY(!e.video->isCropping());
        QVERIFY(!e.video->isDirty());
        QCOMPARE(changed.count(), 2);

        const QString song = e.tools.dir.filePath(QStringLiteral("song.mp3"));
        QFile(song).open(QIODevice::WriteOnly);
        QCOMPARE(failureOf(e.video->addMusicTrack(QStringLiteral("song.mp3"), song)), QString());
        e.video->setSpeed(0.5);
        QCOMPARE(e.tools.workFiles().filter(QStringLiteral("ostrel_music_")).size(), 1);
        e.video->resetAll();
        QVERIFY(e.video->isIdentity());
        QVERIFY(e.video->isDirty());
        QVERIFY(e.tools.workFiles().filter(QStringLiteral("ostrel_music_")).isEmpty());
        QCOMPARE(e.player->speeds.last(), 1.0);
        QVERIFY(QFileInfo::exists(song)); // the user's own file stays
    }

    void stagesMusic_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::newRow("song.mp3") << "song.mp3" << ".mp3";
        QTest::newRow(".mp3") << ".mp3" << "";
        QTest::newRow("song") << "song" << "";
        QTest::newRow("two dots") << "a.b.flac" << ".flac";
    }
    // The copy is made in the private folder for this user only; removing the track deletes
    // it; a file that cannot be read shows the error phase.
    void stagesMusic()
    {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        Editor e;
        const QString source = e.tools.dir.filePath(QStringLiteral("picked"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("music");
        file.close();
        QCOMPARE(failureOf(e.video->addMusicTrack(name, source)), QString());
        QCOMPARE(e.video->params().musicTracks.size(), 1);
        const VideoAudioTrack track = e.video->params().musicTracks.first();
        QCOMPARE(track.name, name);
        QCOMPARE(QFileInfo(track.path).fileName(), QStringLiteral("ostrel_music_") + track.id + extension);
        QCOMPARE(QFileInfo(track.path).absolutePath(), e.tools.work);
        QCOMPARE(QFileInfo(track.path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        QVERIFY(e.video->isDirty());
        e.video->removeMusicTrack(track.id);
        QVERIFY(!QFileInfo::exists(track.path));
        QVERIFY(e.video->params().musicTracks.isEmpty());

        QCOMPARE(failureOf(e.video->addMusicTrack(name, e.tools.dir.filePath(QStringLiteral("missing")))), QString());
        QCOMPARE(e.video->phase(), EditableVideoArtifact::Phase::Error);
        QCOMPARE(e.video->errorMessage(), QString::fromLatin1(EditableVideoArtifact::kMusicUnreadable));
        QVERIFY(e.video->params().musicTracks.isEmpty());
        QCOMPARE(e.tools.workFiles(), QStringList{QFileInfo(e.local).fileName()});
    }

    void keepsPlaybackInTheKeptRange_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<QList<qint64>>("seeks");
        QTest::addColumn<bool>("playing");
        // Kept range 2000..6000.
        QTest::newRow("250 ms before the start is left alone") << qint64(1750) << QList<qint64>{} << true;
        QTest::newRow("251 ms before jumps") << qint64(1749) << QList<qint64>{2000} << true;
        QTest::newRow("inside") << qint64(4000) << QList<qint64>{} << true;
        QTest::newRow("at the end back to the start, paused") << qint64(6000) << QList<qint64>{2000} << false;
    }
    void keepsPlaybackInTheKeptRange()
    {
        QFETCH(qint64, position);
        Editor e;
        e.ready();
        e.video->setTrim(2000, 6000);
        e.player->play();
        e.player->seeks.clear();
        e.player->at(std::chrono::milliseconds(position));
        QFETCH(QList<qint64>, seeks);
        // Two empty lists are equal without a compare (Qt compares them through memcmp with a
        // null pointer, which is undefined).
        if (!seeks.isEmpty() || !e.player->seeks.isEmpty()) QCOMPARE(e.player->seeks, seeks);
        QTEST(e.player->isPlaying(), "playing");
    }

    // The fingerprint names the source and the edit, not the build.
    void fingerprint()
    {
        Editor a;
        Editor b(hdSource(), QStringLiteral("https://files.example/other.mp4"));
        const QString first = a.video->fingerprint();
        const QString sourceHash = QString::fromLatin1(
            QCryptographicHash::hash(QByteArrayLiteral("https://files.example/v.mp4"), QCryptographicHash::Sha256).toHex());
        const QString editHash
            = QString::fromLatin1(QCryptographicHash::hash(VideoEditParams{}.canonical().toUtf8(), QCryptographicHash::Sha256).toHex());
        QCOMPARE(first, QStringLiteral("video:") + sourceHash.left(16) + QLatin1Char(':') + editHash);
        QVERIFY(b.video->fingerprint() != first);
        a.video->rotate(true);
        const QString edited = a.video->fingerprint();
        QVERIFY(edited != first);
        QCOMPARE(failureOf(a.video->flush()), QString());
        QCOMPARE(a.video->fingerprint(), edited);
    }

    // Nothing of the edit outlives dispose: built file, staged music, the local copy.
    void disposeLeavesNothing()
    {
        Editor e;
        const QString song = e.tools.dir.filePath(QStringLiteral("song.mp3"));
        QFile(song).open(QIODevice::WriteOnly);
        QCOMPARE(failureOf(e.video->addMusicTrack(QStringLiteral("song.mp3"), song)), QString());
        QCOMPARE(failureOf(e.video->flush()), QString());
        QCOMPARE(e.tools.workFiles().size(), 3);
        e.video->dispose();
        QVERIFY(e.tools.workFiles().isEmpty());
    }

    // The private folder is this user's alone; a link in its place is refused.
    void privateFolder()
    {
        QTemporaryDir dir;
        const QString made = private_media::ensureFolder(dir.filePath(QStringLiteral("a/b")));
        QVERIFY(!made.isEmpty());
        QCOMPARE(QFileInfo(made).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther),
                 QFileDevice::Permissions());
        QVERIFY(QFile::link(made, dir.filePath(QStringLiteral("link"))));
        QCOMPARE(private_media::ensureFolder(dir.filePath(QStringLiteral("link"))), QString());
    }

    // One real render with Debian's ffmpeg: a quarter turn of a 2 s clip comes out turned.
    void realRenderTurnsTheVideo()
    {
        const QString ffmpegPath = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        const QString ffprobePath = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
        if (ffmpegPath.isEmpty() || ffprobePath.isEmpty()) QSKIP("ffmpeg is not installed here");
        QTemporaryDir dir;
        const QString work = private_media::ensureFolder(dir.filePath(QStringLiteral("work")));
        const QString source = QDir(work).filePath(QStringLiteral("ostrel_edit_clip.mp4"));
        QCOMPARE(QProcess::execute(ffmpegPath, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                                                QStringLiteral("-i"), QStringLiteral("testsrc=size=320x240:rate=10:duration=2"),
                                                QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), source}),
                 0);
        PreferenceStore preferences(dir.filePath(QStringLiteral("prefs.ini")));
        FfmpegService ffmpeg(preferences);
        QCoro::Task<VideoSourceInfo> probing = ffmpeg.probe(source);
        const VideoSourceInfo info = QCoro::waitFor(std::move(probing));
        QCOMPARE(info.width, qint64(320));
        EditableVideoArtifact video(info, source, QStringLiteral("https://files.example/clip.mp4"), ffmpeg, work);
        video.rotate(true);
        QCOMPARE(failureOf(video.flush()), QString());
        QVERIFY(!video.serialize().isEmpty());
        QCoro::Task<VideoSourceInfo> reading = ffmpeg.probe(*video.bakedPath());
        const VideoSourceInfo built = QCoro::waitFor(std::move(reading));
        QCOMPARE(built.width, qint64(240));
        QCOMPARE(built.height, qint64(320));
        video.dispose();
    }
};

MORVANE_TEST(EditableVideoTests)

#include "editable_video_tests.moc"
