// The audio and video views loaded on their own over artifacts with fake players: what each
// state shows and what a tap asks of the player, why a failure happened and the retry; the audio
// view's screenshots and those of the playback errors in both modes.

#include "av_fixture.h"

#include "features/side_panel/buffers/audio_artifact.h"
#include "features/side_panel/buffers/video_artifact.h"
#include "support/kit_harness.h"
#include "support/root_theme.h"
#include "support/test_main.h"
#include "utils/url_opener.h"

#include <QQuickItem>
#include <QTest>

using namespace av_test;
using media_failure::Kind;
using std::chrono::milliseconds;

namespace {

// An artifact already started with a fake player, and a way to reach that player. Starting sets
// the source, which the fake answers with Loading, so a view loaded afterwards meets an artifact
// that is loading.
template<typename A>
struct Opened {
    A artifact;
    // Owned by the artifact; valid only while the artifact lives and keeps this player.
    FakeMediaPlayer* player;
    // extra: what the artifact takes after its URL (a video's URL opener).
    template <class... Extra>
    explicit Opened(const QString& url, Extra&&... extra) : artifact(url, std::forward<Extra>(extra)...)
    {
        auto owned = std::make_unique<FakeMediaPlayer>();
        // Taken before the move, which leaves owned null.
        player = owned.get();
        artifact.start(std::move(owned));
    }
};

// Loads one view by its QML type name, filling the window, and then hands it the artifact. The
// view is first built without an artifact and has to follow when the property is set. Returns null
// if the QML didn't load; callers then print h.errors().
QQuickWindow* loadView(KitHarness& h, const char* type, QObject* artifact)
{
    QQuickWindow* window = h.load(QByteArray(type) + " { objectName: \"view\"; anchors.fill: parent }", 480, 420, "import Morvane.SidePanel\n");
    if (!window) return nullptr;
    h.item(QStringLiteral("view"))->setProperty("artifact", QVariant::fromValue(artifact));
    return window;
}

// isVisible() is false also when a parent is hidden, so a part of a hidden card counts as not
// shown. So does a null item.
bool shown(QQuickItem* item)
{
    return item && item->isVisible();
}

} // namespace

// The tests create the harness before the artifacts, so the artifacts are destroyed first, while
// the window still exists.
class AvViewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each row, when the test's locals are gone, so what happened during their
    // destruction is covered too.
    void cleanup()
    {
        NO_QML_WARNINGS();
    }

    void audioViewStates()
    {
        OwnRootKit h;
        Opened<AudioArtifact> audio(QStringLiteral("https://files.example/a.mp3"));
        QVERIFY2(loadView(h, "AudioArtifactView", &audio.artifact), qPrintable(h.errors()));
        // Loading was reported before the view existed, so the view has to read the current state
        // and can't rely on a change signal.
        QVERIFY(shown(h.item(QStringLiteral("playPauseSpinner"))));
        audio.player->becomeReady();
        QTRY_VERIFY(shown(h.item(QStringLiteral("playPauseIcon"))));
        // The player got ready without a duration: there is nothing to scrub through, and the
        // length reads as zero.
        QCOMPARE(h.item(QStringLiteral("scrubberSlider"))->isEnabled(), false);
        QCOMPARE(h.item(QStringLiteral("scrubberDuration"))->property("text").toString(), QStringLiteral("00:00"));
        // 3,725,000 ms are 3725 s, that is 1 h, 2 min and 5 s; from an hour up the text gains an
        // hours part.
        audio.player->becomeReady(milliseconds(3725000));
        audio.player->at(milliseconds(4000000)); // past the end
        QTRY_VERIFY(h.item(QStringLiteral("scrubberSlider"))->isEnabled());
        // 4,000,000 of 3,725,000 ms would be about 1.07; the slider has to stop at 1.
        QCOMPARE(h.item(QStringLiteral("scrubberSlider"))->property("position").toDouble(), 1.0);
        QCOMPARE(h.item(QStringLiteral("scrubberDuration"))->property("text").toString(), QStringLiteral("1:02:05"));
        // A tap on the circle pauses the playing audio.
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(QStringLiteral("playPauseCircle"))));
        // The test never asked for playback: the artifact plays by itself once the player is
        // ready, so the first tap is a pause.
        QCOMPARE(audio.player->pauses, 1);
        QCOMPARE(h.item(QStringLiteral("playPauseIcon"))->property("name").toString(), QStringLiteral("play"));

        audio.player->fail();
        QTRY_VERIFY(shown(h.item(QStringLiteral("audioError"))));
        // The error takes the place of the card and isn't laid over it.
        QVERIFY(!shown(h.item(QStringLiteral("audioCard"))));
    }

    void audioViewShots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "audio_view_light.png";
        QTest::newRow("dark") << true << "audio_view_dark.png";
    }
    void audioViewShots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        OwnRootKit h;
        // Set before the view is loaded, so that it is built in the mode of the shot.
        AppTheme::of(h.services()).setDark(dark);
        Opened<AudioArtifact> audio(QStringLiteral("https://files.example/a.mp3"));
        QVERIFY2(loadView(h, "AudioArtifactView", &audio.artifact), qPrintable(h.errors()));
        audio.player->becomeReady(milliseconds(187000));
        // 62 of 187 seconds puts the scrubber about a third of the way along.
        audio.player->at(milliseconds(62000));
        const QColor canvas = AppTheme::of(h.services()).documentCanvas(); // the grab puts the light mode back
        const QImage image = saveGalleryShot(h.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        // A pixel near the corner, where the canvas shows, tells whether the picture was taken in
        // the mode asked for.
        QCOMPARE(image.pixelColor(4, 4), canvas);
    }

    void videoViewStates()
    {
        OwnRootKit h;
        QList<QUrl> asked;
        // Stands in for opening a browser: it notes the address and reports success. The video
        // gets a pointer to it, so both it and the list it writes to are declared before the video
        // and outlive it.
        const UrlOpener urls([&](const QUrl& u) {
            asked << u;
            return true;
        });
        Opened<VideoArtifact> video(QStringLiteral("https://files.example/v.mp4"), &urls);
        QVERIFY2(loadView(h, "VideoArtifactView", &video.artifact), qPrintable(h.errors()));
        QVERIFY(shown(h.item(QStringLiteral("videoLoading"))));
        QVERIFY(!shown(h.item(QStringLiteral("videoControls"))));
        QVERIFY(video.player->output); // the picture goes to the view's output
        video.player->becomeReady(milliseconds(90000));
        video.player->at(milliseconds(30000));
        QTRY_VERIFY(shown(h.item(QStringLiteral("videoControls"))));
        QVERIFY(!shown(h.item(QStringLiteral("videoLoading"))));
        QCOMPARE(h.item(QStringLiteral("videoPosition"))->property("text").toString(), QStringLiteral("00:30"));
        QCOMPARE(h.item(QStringLiteral("videoDuration"))->property("text").toString(), QStringLiteral("01:30"));
        // Play/pause in the middle, and a tap on the bar seeks.
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(QStringLiteral("videoPlayPause"))));
        QCOMPARE(video.player->pauses, 1);
        QQuickItem* bar = h.item(QStringLiteral("videoProgress"));
        // mouseClick takes window coordinates, so the point is mapped out of the bar. A quarter of
        // 90,000 ms is 22,500 ms.
        const QPointF quarter = bar->mapToScene(QPointF(bar->width() / 4, bar->height() / 2));
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, quarter.toPoint());
        // Press and release together must give one seek, not one each.
        QCOMPARE(video.player->seeks.size(), 1);
        // The click lands on a whole pixel, and on a bar 400 pixels wide one pixel is 225 ms, so
        // an exact match can't be expected.
        QVERIFY(qAbs(video.player->seeks.first() - 22500) < 600);
        // "Open externally" hands the web address on.
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(QStringLiteral("videoOpenExternally"))));
        QCOMPARE(asked, QList<QUrl>{QUrl(QStringLiteral("https://files.example/v.mp4"))});
    }

    // The player fails while still loading, without ever being ready, so the error has to replace
    // the loading state directly.
    void videoViewFailure()
    {
        OwnRootKit h;
        // A video can be made without a URL opener; the view still has to load and show its error.
        Opened<VideoArtifact> video(QStringLiteral("https://files.example/v.mp4"), nullptr);
        QVERIFY2(loadView(h, "VideoArtifactView", &video.artifact), qPrintable(h.errors()));
        video.player->fail();
        QTRY_VERIFY(shown(h.item(QStringLiteral("videoError"))));
        QVERIFY(!shown(h.item(QStringLiteral("videoLoading"))));
        QVERIFY(!shown(h.item(QStringLiteral("videoControls"))));
    }

    // Each view says why under its headline, and offers "Try again" only where it can help; the
    // retry opens the address anew. A video fails also once it played (a seek the host refuses).
    void failuresSayWhy_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("afterPlaying");
        QTest::newRow("audio without a sound device") << true << Kind::NoAudioOutput << false;
        QTest::newRow("audio damaged") << true << Kind::Undecodable << false;
        QTest::newRow("audio cut off while playing") << true << Kind::Unreachable << true;
        QTest::newRow("video from a host without ranges, once played") << false << Kind::Unseekable << true;
        QTest::newRow("video damaged") << false << Kind::Undecodable << false;
        QTest::newRow("video unreachable") << false << Kind::Unreachable << false;
    }
    // One body serves both views: the prefix picks the item names, as in "audioError" or
    // "videoError", and the player and artifact pointers pick the side. Both artifacts are made in
    // each row, but only one is shown.
    void failuresSayWhy()
    {
        QFETCH(bool, audio);
        QFETCH(Kind, kind);
        QFETCH(bool, afterPlaying);
        OwnRootKit h;
        const QString prefix = audio ? QStringLiteral("audio") : QStringLiteral("video");
        Opened<AudioArtifact> a(QStringLiteral("https://files.example/a.mp3"));
        Opened<VideoArtifact> v(QStringLiteral("https://files.example/v.mp4"), nullptr);
        FakeMediaPlayer* player = audio ? a.player : v.player;
        // The two artifact types share no pointer type the conditional could choose by itself;
        // casting one side to QObject* lets the other convert.
        QObject* artifact = audio ? static_cast<QObject*>(&a.artifact) : &v.artifact;
        QVERIFY2(loadView(h, audio ? "AudioArtifactView" : "VideoArtifactView", artifact), qPrintable(h.errors()));
        if (afterPlaying) {
            player->becomeReady(milliseconds(3000));
            // Getting ready starts playback once, which the count at the end builds on.
            QCOMPARE(player->plays, 1);
        }
        player->fail(kind);
        QTRY_VERIFY(shown(h.item(prefix + QStringLiteral("Error"))));
        // Compared with the function that gives the reason, so changed wording needs no change
        // here.
        QCOMPARE(h.item(prefix + QStringLiteral("ErrorReason"))->property("text").toString(), media_failure::reason(kind));
        QVERIFY(shown(h.item(prefix + QStringLiteral("ErrorReason"))));
        QQuickItem* retry = h.item(prefix + QStringLiteral("Retry"));
        // The button must be shown exactly when the kind can be retried, so both a missing and a
        // needless one fail.
        QCOMPARE(shown(retry), media_failure::canRetry(kind));
        if (!media_failure::canRetry(kind)) return;
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(retry));
        // The first source came from start(), the second from the retry. The same player is used
        // again, so the pointer is still valid.
        QCOMPARE(player->sources, 2);
        // Setting the source reports Loading, and that has to clear the error before the player is
        // ready.
        QTRY_VERIFY(!shown(h.item(prefix + QStringLiteral("Error"))));
        player->becomeReady(milliseconds(3000));
        // After earlier playback the count goes from 1 to 2. A failure during loading came before
        // any play, so this is the first.
        QCOMPARE(player->plays, afterPlaying ? 2 : 1); // plays once it is ready again
    }

    // The panel's playback errors side by side: the narration on a machine without a sound
    // device, the teaser from a host without byte ranges.
    void faultShots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "faults_media_light.png";
        QTest::newRow("dark") << true << "faults_media_dark.png";
    }
    // Two views are needed in one window, so the QML is written out here instead of using
    // loadView(). Each gets half of 960, the same 480 by 420 as when shown alone.
    void faultShots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        OwnRootKit h;
        AppTheme::of(h.services()).setDark(dark);
        Opened<AudioArtifact> audio(QStringLiteral("https://files.example/narration.mp3"));
        Opened<VideoArtifact> video(QStringLiteral("https://files.example/teaser.mp4"), nullptr);
        QQuickWindow* window = h.load("Row { anchors.fill: parent\n"
                                      "  AudioArtifactView { objectName: \"audio\"; width: parent.width / 2; height: parent.height }\n"
                                      "  VideoArtifactView { objectName: \"video\"; width: parent.width / 2; height: parent.height } }",
                                      960, 420, "import Morvane.SidePanel\n");
        QVERIFY2(window, qPrintable(h.errors()));
        h.item(QStringLiteral("audio"))->setProperty("artifact", QVariant::fromValue(&audio.artifact));
        h.item(QStringLiteral("video"))->setProperty("artifact", QVariant::fromValue(&video.artifact));
        audio.player->fail(Kind::NoAudioOutput);
        // The video gets ready first, so its failure arrives once it has played, as with a seek
        // the host refuses.
        video.player->becomeReady(milliseconds(3000));
        video.player->fail(Kind::Unseekable);
        // Both errors must be on screen before the grab, or the picture could show an earlier
        // state. On the audio side the button is awaited, since a missing sound device can be
        // retried.
        QTRY_VERIFY(shown(h.item(QStringLiteral("audioRetry"))));
        QTRY_VERIFY(shown(h.item(QStringLiteral("videoErrorReason"))));
        const QImage image = saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
    }
};

MORVANE_TEST(AvViewTests)
#include "av_view_tests.moc"
