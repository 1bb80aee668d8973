// Audio and video in the side panel: the shared duration format, the scrubber, what the
// artifacts do with their players (a fake), what hiding and closing the panel does, and the
// real players (libmpv without audio output, QtMultimedia) on the local backend's fixtures.

#include "av_fixture.h"

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/audio_artifact.h"
#include "features/side_panel/controller/panel_media_start.h"
#include "features/side_panel/buffers/video_artifact.h"
#include "support/local_backend_rig.h"
#include "support/loopback_server.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/url_opener.h"

#include <QFile>
#include <QThread>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace av_test;
using std::chrono::milliseconds;

namespace {

// A panel whose audio and video get fake players; the newest of each kind is kept.
struct FakePanel {
    QPointer<FakeMediaPlayer> audio;
    QPointer<FakeMediaPlayer> video;
    PanelMediaPlayers players{
        [this] {
            auto player = std::make_unique<FakeMediaPlayer>();
            audio = player.get();
            return std::unique_ptr<PanelMediaPlayer>(std::move(player));
        },
        [this] {
            auto player = std::make_unique<FakeMediaPlayer>();
            video = player.get();
            return std::unique_ptr<PanelMediaPlayer>(std::move(player));
        }};
    ArtifactPanelController controller;

    explicit FakePanel(TestEnv& env)
        : controller(env.preferences(), env.clock(), env.services().frameSource(), ArtifactPanelOptions{.opened = [this](Artifact& a) { panel_media::start(a, players); }})
    {
    }

    void openAudio(const QString& url)
    {
        QCoro::waitFor(controller.openFromUrl(url, ArtifactPanelContent::UrlOpen{.format = DocumentFormat::audio}));
    }
};

// The local backend's media fixtures on a loopback server of the test.
struct MediaHost {
    loopback::Server server;
    MediaHost()
    {
        server.listen();
        server.route(QStringLiteral("GET"), QStringLiteral("/narration.mp3"), loopback::Reply::text(200, fixture("av_narration.mp3"), "audio/mpeg"));
        server.route(QStringLiteral("GET"), QStringLiteral("/clip.mp4"), loopback::Reply::text(200, fixture("av_clip.mp4"), "video/mp4"));
        server.route(QStringLiteral("GET"), QStringLiteral("/damaged.mp3"), loopback::Reply::text(200, damaged("av_narration.mp3"), "audio/mpeg"));
    }
    static QByteArray fixture(const char* name)
    {
        QFile file(QStringLiteral(MORVANE_AV_FIXTURES "/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The file's first bytes, then junk: what a download cut and filled by a broken host gives.
    static QByteArray damaged(const char* name) { return fixture(name).left(40) + QByteArray(6000, 'x'); }
    QString url(const char* path) const { return server.origin() + QLatin1String(path); }
};

// The same files served from a thread of their own: Qt's ffmpeg media backend opens a network
// source inside setSource, on the calling thread, so a server on that thread would never answer.
struct ThreadedMediaHost {
    QThread thread;
    QObject context;
    loopback::Server* server = nullptr;
    QString origin;
    ThreadedMediaHost()
    {
        context.moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(
            &context,
            [this] {
                server = new loopback::Server;
                server->listen();
                // Whole files only: no byte ranges, as a careless file host serves them.
                server->route(QStringLiteral("GET"), QStringLiteral("/clip.mp4"),
                              loopback::Reply::text(200, MediaHost::fixture("av_clip.mp4"), "video/mp4"));
                server->route(QStringLiteral("GET"), QStringLiteral("/damaged.mp4"),
                              loopback::Reply::text(200, MediaHost::damaged("av_clip.mp4"), "video/mp4"));
                origin = server->origin();
            },
            Qt::BlockingQueuedConnection);
    }
    ~ThreadedMediaHost()
    {
        QMetaObject::invokeMethod(&context, [this] { delete server; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    QString url(const char* path) const { return origin + QLatin1String(path); }
};

} // namespace

class PlaybackTests : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;

private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnv>(); }
    void cleanup() { m_env.reset(); }

    void durationFormat_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("03:07") << qint64(187) << "03:07";
        QTest::newRow("59:59") << qint64(3599) << "59:59";
        QTest::newRow("one hour") << qint64(3600) << "1:00:00";
        QTest::newRow("1:02:05") << qint64(3725) << "1:02:05";
        QTest::newRow("past ten hours") << qint64(36061) << "10:01:01";
    }
    void durationFormat()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(media_time::format(std::chrono::seconds(seconds) + std::chrono::microseconds(999'999)), text);
    }

    void scrubber_data()
    {
        QTest::addColumn<qint64>("durationMs"); // 0: unknown
        QTest::addColumn<qint64>("positionMs");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("unknown duration") << qint64(0) << qint64(0) << qint64(1) << qint64(0) << false;
        QTest::newRow("within") << qint64(180000) << qint64(60000) << qint64(180000) << qint64(60000) << true;
        QTest::newRow("past the end sits at the end") << qint64(180000) << qint64(181500) << qint64(180000) << qint64(180000) << true;
        QTest::newRow("before the start") << qint64(180000) << qint64(-20) << qint64(180000) << qint64(0) << true;
    }
    void scrubber()
    {
        QFETCH(qint64, durationMs);
        QFETCH(qint64, positionMs);
        const MediaScrubber s = MediaScrubber::of(durationMs ? std::optional(milliseconds(durationMs)) : std::nullopt, milliseconds(positionMs));
        QTEST(s.maximum, "maximum");
        QTEST(s.value, "value");
        QTEST(s.enabled, "enabled");
    }

    // A stream without a known length: the slider is disabled, reads 00:00 on the right and does
    // not seek; once the length is known it seeks to whole milliseconds.
    void playbackFollowsThePlayer()
    {
        AudioArtifact audio(QStringLiteral("https://files.example/a.mp3"));
        auto owned = std::make_unique<FakeMediaPlayer>();
        FakeMediaPlayer* player = owned.get();
        audio.start(std::move(owned));
        MediaPlayback& playback = *audio.playback();
        QCOMPARE(player->source, QUrl(QStringLiteral("https://files.example/a.mp3")));
        QVERIFY(playback.busy());
        QCOMPARE(player->plays, 0);
        player->becomeReady();
        QCOMPARE(player->plays, 1); // plays as soon as it is ready, once
        QVERIFY(!playback.scrubbable());
        QCOMPARE(playback.durationText(), QStringLiteral("00:00"));
        playback.seekTo(5000);
        QVERIFY(player->seeks.isEmpty());
        player->becomeReady(milliseconds(125000));
        player->at(milliseconds(61000));
        QCOMPARE(playback.positionText(), QStringLiteral("01:01"));
        QCOMPARE(playback.durationText(), QStringLiteral("02:05"));
        playback.seekTo(1234.9);
        QCOMPARE(player->seeks, QList<qint64>{1234});
        playback.togglePlay();
        QVERIFY(!playback.playing());
        player->buffering();
        QVERIFY(playback.busy());
        playback.togglePlay(); // a tap while busy still plays
        QVERIFY(playback.playing());
        QCOMPARE(player->plays, 2);
    }

    void brokenSourcesFail()
    {
        AudioArtifact audio(QStringLiteral("https://files.example/missing.mp3"));
        auto owned = std::make_unique<FakeMediaPlayer>();
        FakeMediaPlayer* player = owned.get();
        audio.start(std::move(owned));
        QSignalSpy changed(&audio, &Artifact::changed);
        player->fail();
        QVERIFY(audio.loadFailed());
        QVERIFY(changed.size() >= 1);
        QCOMPARE(audio.fingerprint(), QStringLiteral("audio:https://files.example/missing.mp3"));

        VideoArtifact video(QStringLiteral("https://files.example/missing.mp4"), nullptr);
        auto videoPlayer = std::make_unique<FakeMediaPlayer>();
        FakeMediaPlayer* v = videoPlayer.get();
        video.start(std::move(videoPlayer));
        QCOMPARE(video.state(), VideoArtifact::State::Loading);
        v->fail();
        QCOMPARE(video.state(), VideoArtifact::State::Failed);
        v->becomeReady(milliseconds(1000)); // a late report changes nothing
        QCOMPARE(video.state(), VideoArtifact::State::Failed);
        QCOMPARE(v->plays, 0);
    }

    // Hiding the panel leaves audio playing, pauses a playing video but not a loading one, and
    // showing it again resumes nothing; closing the panel ends the players.
    void panelVisibility()
    {
        FakePanel panel(*m_env);
        panel.openAudio(QStringLiteral("https://files.example/a.mp3"));
        QVERIFY(panel.audio);
        panel.audio->becomeReady(milliseconds(3000));
        panel.controller.setVisibility(false);
        QVERIFY(panel.audio->isPlaying());
        panel.controller.setVisibility(true);

        panel.controller.openVideo(QStringLiteral("https://files.example/v.mp4"));
        QVERIFY(!panel.audio); // opening something else ended the audio
        QVERIFY(panel.video);
        panel.controller.setVisibility(false); // still loading: left alone
        QCOMPARE(panel.video->pauses, 0);
        panel.controller.setVisibility(true);
        panel.video->becomeReady(milliseconds(3000));
        QVERIFY(panel.video->isPlaying());
        panel.controller.setVisibility(false);
        QCOMPARE(panel.video->pauses, 1);
        QVERIFY(!panel.video->isPlaying());
        panel.controller.setVisibility(true);
        QCOMPARE(panel.video->plays, 1);

        panel.controller.close();
        QVERIFY(!panel.video);
    }

    void openExternallyOnlyForWebAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://files.example/v.mp4" << true;
        QTest::newRow("file") << "file:///tmp/v.mp4" << false;
        QTest::newRow("not a url") << "::" << false;
    }
    void openExternallyOnlyForWebAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        QList<QUrl> asked;
        const UrlOpener urls([&](const QUrl& u) {
            asked << u;
            return true;
        });
        VideoArtifact video(url, &urls);
        QCOMPARE(video.openExternally(), opened);
        QCOMPARE(asked.size(), opened ? 1 : 0);
    }

    // libmpv without audio output: the narration opens and plays, and plays again from the start
    // after its end; a missing file and an address that is not http(s) fail.
    void realAudioPlayer()
    {
        MediaHost host;
        AudioArtifact audio(host.url("/narration.mp3"));
        audio.start(std::make_unique<MpvPanelAudioPlayer>(QStringList{QStringLiteral("ao=null")}));
        QTRY_VERIFY_WITH_TIMEOUT(audio.playback()->playing(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(audio.playback()->scrubbable(), 15000);
        QCOMPARE(audio.playback()->durationText(), QStringLiteral("00:04"));
        QVERIFY(!audio.loadFailed());
        // Played again after its end, it starts over (libmpv closed the file at its end).
        QTRY_COMPARE_WITH_TIMEOUT(audio.playback()->player()->status(), PanelMediaPlayer::Status::Ended, 15000);
        audio.playback()->play();
        QTRY_VERIFY_WITH_TIMEOUT(audio.playback()->playing(), 15000);
        QVERIFY(host.server.count(QStringLiteral("GET"), QStringLiteral("/narration.mp3")) >= 2); // opened anew
        QTRY_VERIFY_WITH_TIMEOUT(audio.playback()->player()->position() > milliseconds(0), 15000);
        QVERIFY(audio.playback()->player()->position() < milliseconds(3500));

        AudioArtifact missing(host.url("/missing.mp3"));
        missing.start(std::make_unique<MpvPanelAudioPlayer>(QStringList{QStringLiteral("ao=null")}));
        QTRY_VERIFY_WITH_TIMEOUT(missing.loadFailed(), 15000);

        AudioArtifact local(QStringLiteral("file:///etc/hostname"));
        local.start(std::make_unique<MpvPanelAudioPlayer>(QStringList{QStringLiteral("ao=null")}));
        QVERIFY(local.loadFailed());
    }

    void realVideoPlayer()
    {
        ThreadedMediaHost host;
        VideoArtifact video(host.url("/clip.mp4"), nullptr);
        video.start(std::make_unique<ModulePanelVideoPlayer>());
        QTRY_VERIFY_WITH_TIMEOUT(video.state() != VideoArtifact::State::Loading, 20000);
        QCOMPARE(video.state(), VideoArtifact::State::Ready);
        QTRY_VERIFY_WITH_TIMEOUT(video.playback()->scrubbable(), 20000);
        QCOMPARE(video.playback()->durationText(), QStringLiteral("00:03"));

        VideoArtifact missing(host.url("/missing.mp4"), nullptr);
        missing.start(std::make_unique<ModulePanelVideoPlayer>());
        QTRY_COMPARE_WITH_TIMEOUT(missing.state(), VideoArtifact::State::Failed, 20000);
    }

    // The teaser as the chat links it from the local backend: it plays to its end and, played
    // again, goes back to the start through a byte range and plays on.
    void realVideoOverLocalBackendPlaysAgain()
    {
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("ai")}));
        VideoArtifact video(backend.origin(QStringLiteral("ai")) + QStringLiteral("/local-media/av/clip.mp4"), nullptr);
        video.start(std::make_unique<ModulePanelVideoPlayer>());
        PanelMediaPlayer* player = video.playback()->player();
        QTRY_COMPARE_WITH_TIMEOUT(player->status(), PanelMediaPlayer::Status::Ended, 20000);
        std::optional<milliseconds> lowest;
        connect(video.playback(), &MediaPlayback::changed, this, [&] {
            if (!lowest || player->position() < *lowest) lowest = player->position();
        });
        video.playback()->play();
        QTRY_VERIFY_WITH_TIMEOUT(lowest && *lowest < milliseconds(1000) && player->position() > *lowest + milliseconds(500), 20000);
        QVERIFY(video.playback()->playing());
        QCOMPARE(video.state(), VideoArtifact::State::Ready);
        QCOMPARE(video.failure(), media_failure::Kind::None);
        disconnect(video.playback(), nullptr, this, nullptr);
    }

    // A host without byte ranges: the video plays once, but going back to the start needs a range
    // and fails; the panel then says why, with no retry (the host will not change).
    void realVideoWithoutRangesSaysWhy()
    {
        ThreadedMediaHost host;
        VideoArtifact video(host.url("/clip.mp4"), nullptr);
        video.start(std::make_unique<ModulePanelVideoPlayer>());
        QTRY_COMPARE_WITH_TIMEOUT(video.playback()->player()->status(), PanelMediaPlayer::Status::Ended, 20000);
        video.playback()->play();
        QTRY_COMPARE_WITH_TIMEOUT(video.state(), VideoArtifact::State::Failed, 20000);
        QCOMPARE(video.failure(), media_failure::Kind::Unseekable);
        QCOMPARE(video.failureText(), media_failure::reason(media_failure::Kind::Unseekable));
        QVERIFY(!video.canRetry());
    }

    // Damaged files, through each real player.
    void realPlayersSayWhyDamagedFilesFail()
    {
        ThreadedMediaHost videoHost;
        VideoArtifact video(videoHost.url("/damaged.mp4"), nullptr);
        video.start(std::make_unique<ModulePanelVideoPlayer>());
        QTRY_COMPARE_WITH_TIMEOUT(video.state(), VideoArtifact::State::Failed, 20000);
        QCOMPARE(video.failure(), media_failure::Kind::Undecodable);

        MediaHost audioHost;
        AudioArtifact audio(audioHost.url("/damaged.mp3"));
        audio.start(std::make_unique<MpvPanelAudioPlayer>(QStringList{QStringLiteral("ao=null")}));
        QTRY_VERIFY_WITH_TIMEOUT(audio.loadFailed(), 15000);
        QCOMPARE(audio.failure(), media_failure::Kind::Undecodable);
        QVERIFY(!audio.canRetry());
    }

    // No sound device: an audio output that cannot open (a file output into a folder that is not
    // there) fails on every machine as a missing device does. The narration says why and offers
    // to try again, which opens it anew.
    void realAudioWithoutOutputSaysWhy()
    {
        MediaHost host;
        const QString nowhere = m_env->dir() + QStringLiteral("/no-such-folder/out.wav");
        AudioArtifact audio(host.url("/narration.mp3"));
        audio.start(std::make_unique<MpvPanelAudioPlayer>(QStringList{QStringLiteral("ao=pcm"), QStringLiteral("ao-pcm-file=") + nowhere}));
        QTRY_VERIFY_WITH_TIMEOUT(audio.loadFailed(), 15000);
        QCOMPARE(audio.failure(), media_failure::Kind::NoAudioOutput);
        QCOMPARE(audio.failureText(),
                 QStringLiteral("I couldn't find an audio output on this computer. Connect speakers or headphones, then try again."));
        QVERIFY(audio.canRetry());
        const int asked = host.server.count(QStringLiteral("GET"), QStringLiteral("/narration.mp3"));
        audio.retry();
        QVERIFY(!audio.loadFailed());
        QTRY_VERIFY_WITH_TIMEOUT(host.server.count(QStringLiteral("GET"), QStringLiteral("/narration.mp3")) > asked, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(audio.loadFailed(), 15000);
        QCOMPARE(audio.failure(), media_failure::Kind::NoAudioOutput);
    }
};

MORVANE_TEST(PlaybackTests)
#include "playback_tests.moc"
