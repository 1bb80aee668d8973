// The audio and video views loaded on their own over artifacts with fake players: what each
// state shows and what a tap asks of the player; the audio view's screenshots in both modes.

#include "av_fixture.h"

#include "services/artifact_panel/audio_artifact.h"
#include "services/artifact_panel/video_artifact.h"
#include "support/kit_harness.h"
#include "support/root_theme.h"
#include "support/test_main.h"
#include "utils/url_opener.h"

#include <QQuickItem>
#include <QTest>

using namespace av_test;
using std::chrono::milliseconds;

namespace {

// Holds an artifact already started on a fake player. The artifact takes ownership of the player;
// the raw pointer is kept beforehand so the test can play the player's part, and it is valid only
// while the artifact keeps that player.
template<typename A>
struct Opened {
    A artifact;
    FakeMediaPlayer* player;
    explicit Opened(const QString& url) : artifact(url)
    {
        auto owned = std::make_unique<FakeMediaPlayer>();
        player = owned.get();
        artifact.start(std::move(owned));
    }
};

// Loads one view by its QML type name in a 480 by 420 window and gives it the artifact after
// creation, so the view exists for a moment without one. Returns null when loading fails, leaving
// the caller to end the test with the harness's errors, since QVERIFY cannot be used in a function
// that returns a value.
QQuickWindow* loadView(KitHarness& h, const char* type, QObject* artifact)
{
    QQuickWindow* window = h.load(QByteArray(type) + " { objectName: \"view\"; anchors.fill: parent }", 480, 420);
    if (!window) return nullptr;
    h.item(QStringLiteral("view"))->setProperty("artifact", QVariant::fromValue(artifact));
    return window;
}

// isVisible also takes hidden parents into account. A missing item counts as not shown, so a
// negated check passes for an item that was never created as well as for a hidden one.
bool shown(QQuickItem* item)
{
    return item && item->isVisible();
}

} // namespace

class AvViewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and data row, also after a failed one, so a dark
    // row cannot leave its mode to the next.
    void cleanup()
    {
        putBackLightMode();
        NO_QML_WARNINGS();
    }

    void audioViewStates()
    {
        KitHarness h;
        Opened<AudioArtifact> audio(QStringLiteral("https://files.example/a.mp3"));
        QVERIFY2(loadView(h, "AudioArtifactView", &audio.artifact), qPrintable(h.errors()));
        QVERIFY(shown(h.item(QStringLiteral("playPauseSpinner"))));
        // Ready without a length: the play control replaces the spinner, but there is nothing to
        // seek in, so the slider stays disabled and the duration reads 00:00.
        audio.player->becomeReady();
        QTRY_VERIFY(shown(h.item(QStringLiteral("playPauseIcon"))));
        QCOMPARE(h.item(QStringLiteral("scrubberSlider"))->isEnabled(), false);
        QCOMPARE(h.item(QStringLiteral("scrubberDuration"))->property("text").toString(), QStringLiteral("00:00"));
        // The length arrives later: 3,725,000 ms is 3,725 s, or 1 h, 2 min and 5 s, shown as
        // 1:02:05. Hours appear only when needed, as the 00:00 above shows. The position of
        // 4,000,000 ms lies beyond that and must be held at 1.0 on the slider.
        audio.player->becomeReady(milliseconds(3725000));
        audio.player->at(milliseconds(4000000)); // past the end
        QTRY_VERIFY(h.item(QStringLiteral("scrubberSlider"))->isEnabled());
        QCOMPARE(h.item(QStringLiteral("scrubberSlider"))->property("position").toDouble(), 1.0);
        QCOMPARE(h.item(QStringLiteral("scrubberDuration"))->property("text").toString(), QStringLiteral("1:02:05"));
        // A tap on the circle pauses the playing audio.
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(QStringLiteral("playPauseCircle"))));
        QCOMPARE(audio.player->pauses, 1);
        // The icon names what the next tap does, so paused audio shows "play".
        QCOMPARE(h.item(QStringLiteral("playPauseIcon"))->property("name").toString(), QStringLiteral("play"));

        audio.player->fail();
        QTRY_VERIFY(shown(h.item(QStringLiteral("audioError"))));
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
        KitHarness h;
        rootTheme().setDark(dark);
        Opened<AudioArtifact> audio(QStringLiteral("https://files.example/a.mp3"));
        QVERIFY2(loadView(h, "AudioArtifactView", &audio.artifact), qPrintable(h.errors()));
        // A length of 3:07 with the position at 1:02 puts the scrubber about a third of the way
        // along, so the picture shows both sides of it.
        audio.player->becomeReady(milliseconds(187000));
        audio.player->at(milliseconds(62000));
        const QColor canvas = rootTheme().documentCanvas(); // the grab puts the light mode back
        const QImage image = saveGalleryShot(h.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        // A pixel close to the corner shows the bare canvas, which proves the picture was taken in
        // the row's own mode.
        QCOMPARE(image.pixelColor(4, 4), canvas);
    }

    void videoViewStates()
    {
        KitHarness h;
        Opened<VideoArtifact> video(QStringLiteral("https://files.example/v.mp4"));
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
        // mouseClick takes window coordinates, so the point on the bar is mapped to the scene
        // first.
        const QPointF quarter = bar->mapToScene(QPointF(bar->width() / 4, bar->height() / 2));
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, quarter.toPoint());
        QCOMPARE(video.player->seeks.size(), 1);
        // A quarter of 90,000 ms is 22,500 ms. The click is rounded to whole pixels, so the seek
        // may miss that slightly; 600 ms is 1/150 of the length.
        QVERIFY(qAbs(video.player->seeks.first() - 22500) < 600);
        // "Open externally" hands the web address on.
        QList<QUrl> asked;
        UrlOpener::setOpenerForTests([&](const QUrl& u) {
            asked << u;
            return true;
        });
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(QStringLiteral("videoOpenExternally"))));
        // The opener holds a reference to the local list, so it is removed before the comparison,
        // which returns from the function when it fails. The click must therefore reach the opener
        // before mouseClick returns.
        UrlOpener::setOpenerForTests(nullptr);
        QCOMPARE(asked, QList<QUrl>{QUrl(QStringLiteral("https://files.example/v.mp4"))});
    }

    void videoViewFailure()
    {
        KitHarness h;
        Opened<VideoArtifact> video(QStringLiteral("https://files.example/v.mp4"));
        QVERIFY2(loadView(h, "VideoArtifactView", &video.artifact), qPrintable(h.errors()));
        // The player fails without ever having been ready, so the error must replace the loading
        // state directly and the controls must not appear.
        video.player->fail();
        QTRY_VERIFY(shown(h.item(QStringLiteral("videoError"))));
        QVERIFY(!shown(h.item(QStringLiteral("videoLoading"))));
        QVERIFY(!shown(h.item(QStringLiteral("videoControls"))));
    }
};

MORVANE_TEST(AvViewTests)
#include "av_view_tests.moc"
