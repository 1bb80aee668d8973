// The video editor: its rules (grips, taps, play, crop drags, the clock) as a table, then the
// view loaded over an editable video with a fake player and stub tools, found by objectName,
// and its screenshots with a crop in progress.

#include "video_edit_fixture.h"

#include "support/fake_clock.h"
#include "support/kit_harness.h"
#include "support/root_theme.h"
#include "support/test_main.h"
#include "app/toast_queue.h"
#include "features/side_panel/panel/video_edit/video_editor_model.h"

#include <QQuickItem>
#include <QRectF>
#include <QTest>

using namespace std::chrono_literals;
using namespace video_edit_test;
using av_test::FakeMediaPlayer;
using av_test::failureOf;

namespace {

// Order matters here: `video` is built from `tools` (its copied file, ffmpeg service and work
// folder), so `tools` must be declared first and is destroyed last. `player` is a borrowed
// pointer: `video` takes ownership of the fake in `start()`, and the tests keep this pointer only
// to drive it and read its seeks.
struct Edited {
    StubTools tools;
    EditableVideoArtifact video;
    FakeMediaPlayer* player = nullptr;
    // With `ready` false the player is left started but not yet ready, so that a test can make it
    // fail instead. The 10000 ms given on readiness matches the duration in `hdSource()`, which
    // the trim numbers below rely on.
    explicit Edited(bool hasAudio = true, bool ready = true)
        : video(hdSource(hasAudio), tools.localCopy(), QStringLiteral("https://files.example/v.mp4"), tools.ffmpeg, tools.work)
    {
        auto fake = std::make_unique<FakeMediaPlayer>();
        player = fake.get();
        video.start(std::move(fake));
        if (ready) player->becomeReady(10000ms);
    }
};

// Returns null when the QML does not load or the tray never finds its place. Callers check the
// result and print `h.errors()`, since nothing after it can be aimed at or looked up without the
// window.
QQuickWindow* loadEditor(KitHarness& h, EditableVideoArtifact& video)
{
    // The editor's model as the panel's frame makes it, kept by the window.
    auto model = std::make_unique<VideoEditorModel>(h.services().toasts(), &video, nullptr);
    QQuickWindow* window = h.load("required property VideoEditorModel editor\n"
                                  "VideoEditorView { objectName: \"view\"; anchors.fill: parent; model: window.editor }",
                                  480, 1500, "import Morvane.SidePanel\n", {{QStringLiteral("editor"), QVariant::fromValue(model.get())}});
    // On this early return the `unique_ptr` still owns the model and deletes it. Once a window
    // exists, ownership passes to it as the QObject parent, so the model lasts as long as the view
    // bound to it.
    if (!window) return nullptr;
    model.release()->setParent(window);
    // The layout places the tray at its first polish.
    QQuickItem* tray = h.item(QStringLiteral("videoEditorTray"));
    // A tray that is not laid out yet can have no height or reach below the window, and mouse
    // positions computed then would miss their items. Both conditions must hold together before
    // the window is handed out.
    if (!tray || !QTest::qWaitFor([&] { return tray->height() > 100 && tray->y() + tray->height() <= window->height(); })) return nullptr;
    return window;
}

// `isVisible()` also takes hidden ancestors into account. A null item counts as not shown, so
// `!shown(...)` is met by an item that does not exist as well as by a hidden one.
bool shown(QQuickItem* item)
{
    return item && item->isVisible();
}

// The "(missing)" text turns an item that was not found into a readable comparison failure instead
// of a null dereference.
QString textOf(KitHarness& h, const char* name)
{
    QQuickItem* item = h.item(QString::fromLatin1(name));
    return item ? item->property("text").toString() : QStringLiteral("(missing)");
}

// Moves in four equal parts, the last landing exactly on `to`: a drag of 80 px to the left passes
// -20, -40, -60 and -80. The item under the press thus sees a movement to follow and not a single
// jump.
void drag(QQuickWindow* window, QPoint from, QPoint to)
{
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(window, from + (to - from) * step / 4);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus `_data`. Each test builds its own kit and video, so no edit carries over from one to the
// next.
class EditorViewTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, so a stray warning is pinned
    // to the row that caused it.
    void cleanup()
    {
        NO_QML_WARNINGS();
    }

    // A 10 s source on a 1000 px bar: 1 px is 10 ms.
    void trimRules_data()
    {
        QTest::addColumn<QString>("grip");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        // For the grips this is the distance dragged from the old position; for "tap" it is the
        // position on the bar itself.
        QTest::addColumn<double>("dx");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("start moves") << "start" << qint64(1000) << qint64(8000) << 50.0 << qint64(1500);
        // 900 px would put the start at 1000 + 9000 = 10000 ms, so it is held at 8000 - 200 =
        // 7800.
        QTest::newRow("start past the end stops 200 ms before") << "start" << qint64(1000) << qint64(8000) << 900.0 << qint64(7800);
        QTest::newRow("start before 0") << "start" << qint64(1000) << qint64(8000) << -500.0 << qint64(0);
        // 8000 - 9000 falls below zero, and the limit that applies is the start plus 200 ms, not
        // 0.
        QTest::newRow("end before the start stops 200 ms after") << "end" << qint64(1000) << qint64(8000) << -900.0 << qint64(1200);
        QTest::newRow("end past the source") << "end" << qint64(1000) << qint64(8000) << 500.0 << qint64(10000);
        // 50 px is 500 ms, outside the kept 2000 to 6000, so the seek goes to the nearer edge. A
        // tap never leaves the kept range.
        QTest::newRow("tap before the kept range") << "tap" << qint64(2000) << qint64(6000) << 50.0 << qint64(2000);
        QTest::newRow("tap after it") << "tap" << qint64(2000) << qint64(6000) << 900.0 << qint64(6000);
        QTest::newRow("tap inside") << "tap" << qint64(2000) << qint64(6000) << 333.3 << qint64(3333);
    }
    void trimRules()
    {
        QFETCH(QString, grip);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(double, dx);
        // Any name other than "start" and "end" is treated as a tap, so a misspelled grip in a new
        // row would test `tapSeek`.
        const qint64 got = grip == QLatin1String("start") ? video_editor::draggedStart(start, end, dx, 1000, 10000)
                         : grip == QLatin1String("end")   ? video_editor::draggedEnd(start, end, dx, 1000, 10000)
                                                          : video_editor::tapSeek(start, end, dx, 1000, 10000);
        QTEST(got, "expected");
    }

    void playAndClock()
    {
        // The arguments are position, kept start and kept end. A value means seek there before
        // playing; `nullopt` means play on from the current position.
        QCOMPARE(video_editor::playSeek(6000, 2000, 6000), std::optional<qint64>(2000)); // at the end: from the start
        QCOMPARE(video_editor::playSeek(1999, 2000, 6000), std::optional<qint64>(2000));
        QCOMPARE(video_editor::playSeek(4000, 2000, 6000), std::nullopt);
        // 7500000 ms is 7500 s, or 125 minutes: minutes run on past 59 and there is no hours
        // field.
        QCOMPARE(video_editor::clock(7500000), QStringLiteral("125:00"));
        QCOMPARE(video_editor::clock(65499), QStringLiteral("01:05"));
        QCOMPARE(video_editor::clock(0), QStringLiteral("00:00"));
    }

    // In a 200 × 100 box.
    void cropRules_data()
    {
        QTest::addColumn<QString>("drag");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<QRectF>("expected");
        // `QRectF` built from two points takes opposite corners, not a position and a size, so
        // this rectangle is 100 wide and 60 high.
        const QRectF middle(QPointF(50, 20), QPointF(150, 80));
        // 5 % of the box is 10 × 5, so the dragged corner stops at 150 - 10 = 140 and 80 - 5 = 75
        // while the opposite corner stays put.
        QTest::newRow("corner inward stops at 5 %") << "topLeft" << middle << QPointF(500, 500) << QRectF(QPointF(140, 75), QPointF(150, 80));
        QTest::newRow("corner outward stops at the box") << "bottomRight" << middle << QPointF(500, 500)
                                                         << QRectF(QPointF(50, 20), QPointF(200, 100));
        QTest::newRow("bottom-right inward") << "bottomRight" << middle << QPointF(-500, -500)
                                             << QRectF(QPointF(50, 20), QPointF(60, 25));
        // The left edge would reach -30 and is held at 0. The width stays 100, so the right edge
        // ends at 100: a moved body is never resized.
        QTest::newRow("body against the left edge") << "body" << middle << QPointF(-80, 0) << QRectF(QPointF(0, 20), QPointF(100, 80));
        // The furthest allowed corner is the box less the size: 200 - 100 = 100 and 100 - 60 = 40.
        QTest::newRow("body against the bottom-right") << "body" << middle << QPointF(90, 90)
                                                       << QRectF(QPointF(100, 40), QPointF(200, 100));
    }
    void cropRules()
    {
        QFETCH(QString, drag);
        QFETCH(QRectF, rect);
        QFETCH(QPointF, delta);
        // A corner's name is split into two flags, left and top, so the spelling and capitals
        // matter: "topLeft" gives true and true, "bottomRight" false and false.
        const QRectF got = drag == QLatin1String("body")
                             ? video_editor::cropMoved(rect, delta.x(), delta.y(), 200, 100)
                             : video_editor::cropCornerMoved(rect, drag.contains(QLatin1String("Left")), drag.startsWith(QLatin1String("top")),
                                                             delta.x(), delta.y(), 200, 100);
        QTEST(got, "expected");
        // Edges outside the box are cut to it before dividing: -5 becomes 0 and 250 becomes 200,
        // giving 0 to 1 across, and 50 of 100 gives 0.5 down.
        QCOMPARE(video_editor::cropFractions(QRectF(QPointF(-5, 0), QPointF(250, 50)), 200, 100), QRectF(0, 0, 1, 0.5));
    }

    // The play button restarts from the kept start at the end; the build row by phase; "Reset"
    // only while something is edited.
    void controls()
    {
        OwnRootKit h;
        Edited e;
        QVERIFY2(loadEditor(h, e.video), qPrintable(h.errors()));
        QVERIFY(shown(h.item(QStringLiteral("editControls"))));
        QCOMPARE(textOf(h, "editorTimeText"), QStringLiteral("00:00 – 00:10   (00:10 final)"));
        QVERIFY(!shown(h.item(QStringLiteral("editorResetButton"))));
        QVERIFY(!h.item(QStringLiteral("exportButton"))->isEnabled());
        QCOMPARE(textOf(h, "exportText"), QString::fromUtf8(VideoEditorModel::kIdleText));

        e.video.setTrim(2000, 6000);
        e.player->at(6000ms);
        // Exporting becomes possible only once something is edited. The bindings may update on a
        // later turn, hence the waiting check.
        QTRY_VERIFY(h.item(QStringLiteral("exportButton"))->isEnabled());
        QCOMPARE(textOf(h, "editorTimeText"), QStringLiteral("00:02 – 00:06   (00:04 final)"));
        // Drops the seeks made so far, so the list below holds just the one caused by the play
        // button.
        e.player->seeks.clear();
        QVERIFY(QMetaObject::invokeMethod(h.item(QStringLiteral("editorPlayButton")), "tapped"));
        QCOMPARE(e.player->seeks, QList<qint64>{2000});
        QVERIFY(e.player->isPlaying());

        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(QStringLiteral("exportButton"))));
        QTRY_COMPARE(textOf(h, "exportText"), QString::fromUtf8(VideoEditorModel::kDoneText));
        QVERIFY(!shown(h.item(QStringLiteral("exportButton"))));
        // An edit after a finished build makes that build out of date, so the row goes back to its
        // idle text.
        e.video.toggleFlipH();
        QTRY_COMPARE(textOf(h, "exportText"), QString::fromUtf8(VideoEditorModel::kIdleText));

        e.video.resetAll();
        // Three quarter turns are still an edit; the fourth completes the circle, the video equals
        // its source again and "Reset" goes away.
        for (int turn = 0; turn < 3; ++turn) e.video.rotate(true);
        QTRY_VERIFY(shown(h.item(QStringLiteral("editorResetButton"))));
        e.video.rotate(true);
        QTRY_VERIFY(!shown(h.item(QStringLiteral("editorResetButton"))));
    }

    // A copy the player cannot read: the stage says why under its headline.
    void stageSaysWhyItFailed()
    {
        OwnRootKit h;
        Edited e(true, false);
        // The failure comes before the view is loaded, so the view must show it from the current
        // state and not only on a change.
        e.player->fail(media_failure::Kind::Undecodable);
        QVERIFY2(loadEditor(h, e.video), qPrintable(h.errors()));
        QTRY_VERIFY(shown(h.item(QStringLiteral("stageFailed"))));
        QCOMPARE(textOf(h, "stageFailedReason"), media_failure::reason(media_failure::Kind::Undecodable));
        QVERIFY(!shown(h.item(QStringLiteral("stageLoading"))));
        // The one warning is the artifact's own log line.
        const QStringList warnings = morvane::test::WarningLog::take();
        // Exactly one is expected: a QML warning raised by the failed stage would make it two.
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().contains(QLatin1String("player init failed")));
    }

    // The grips move the kept range through the model and never come closer than 200 ms.
    void gripsMoveTheKeptRange()
    {
        Edited e;
        FakeClock clock;
        ToastQueue toasts(clock);
        VideoEditorModel model(toasts, &e.video, nullptr);
        // -2000 px on a 1000 px bar is -20000 ms, far below the start at 0, so the end stops at
        // 200.
        model.dragEndGrip(-2000, 1000);
        QCOMPARE(e.video.params().trimEndMs, qint64(200));
        e.video.setTrim(std::nullopt, 5000);
        model.dragStartGrip(2000, 1000);
        QCOMPARE(e.video.params().trimStartMs, qint64(4800));
        // A tap at 0 seeks to the kept start, 4800, and not to the beginning of the source.
        model.tapBar(0, 1000);
        QCOMPARE(e.player->seeks.last(), qint64(4800));
        // The text shows whole seconds, rounded to the nearest: 4800 ms reads 00:05 and the 200 ms
        // left reads 00:00.
        QCOMPARE(model.timeText(), QStringLiteral("00:05 – 00:05   (00:00 final)"));
    }

    // The grips under a real mouse, taken at their middles at the video's ends (where the
    // tray's scroll bar and its clip once took the press): the end grip dragged left by a fifth of the
    // track keeps 8 s of 10, the start grip dragged past it stops 200 ms before it.
    void gripsUnderTheMouse()
    {
        OwnRootKit h;
        Edited e;
        QVERIFY2(loadEditor(h, e.video), qPrintable(h.errors()));
        QQuickItem* bar = h.item(QStringLiteral("trimBar"));
        QVERIFY(bar);
        QVERIFY(!settledGrab(h.window()).isNull());
        // Cutting to whole pixels loses up to 0.8 px, which the 20 ms tolerance below allows for.
        // On a 433 px track, 86 px is about 1986 ms, so the end lands near 8014.
        const int fifth = int(bar->property("trackWidth").toDouble() / 5);
        const QPoint end = KitHarness::centre(h.item(QStringLiteral("trimEndGrip")));
        drag(h.window(), end, end - QPoint(fifth, 0));
        QVERIFY2(qAbs(e.video.params().trimEndMs - 8000) <= 20, qPrintable(QString::number(e.video.params().trimEndMs)));
        const QPoint start = KitHarness::centre(h.item(QStringLiteral("trimStartGrip")));
        drag(h.window(), start, start + QPoint(int(bar->width()), 0));
        // Compared with the end actually reached, not with 8000, because that end may be a few
        // milliseconds off.
        QCOMPARE(e.video.params().trimStartMs, e.video.params().trimEndMs - 200);
    }

    // Without sound of its own the video says so and still lists its music.
    void silentVideoAndMusic()
    {
        OwnRootKit h;
        Edited e(false);
        QVERIFY2(loadEditor(h, e.video), qPrintable(h.errors()));
        QVERIFY(shown(h.item(QStringLiteral("noOwnSound"))));
        QVERIFY(!shown(h.item(QStringLiteral("originalVolumeSlider"))));
        const QString song = e.tools.dir.filePath(QStringLiteral("song.mp3"));
        // Opening creates an empty file, which is enough for a track to be added, and the
        // temporary closes it at the end of the statement.
        QFile(song).open(QIODevice::WriteOnly);
        QCOMPARE(failureOf(e.video.addMusicTrack(QStringLiteral("song.mp3"), song)), QString());
        // The id is given when the track is added, so it is read back to find the row whose
        // objectName carries it.
        const QString id = e.video.params().musicTracks.first().id;
        QTRY_VERIFY(shown(h.item(QStringLiteral("musicRow_") + id)));
        QCOMPARE(h.item(QStringLiteral("musicRow_") + id)->findChild<QQuickItem*>(QStringLiteral("valueText"))->property("text").toString(),
                 QStringLiteral("100%"));
    }

    // "Done" leaves at once before any edit and asks after one, also once it was undone.
    void doneAsksAfterAnEdit()
    {
        OwnRootKit h;
        Edited e;
        QVERIFY2(loadEditor(h, e.video), qPrintable(h.errors()));
        QObject* dialog = h.object(QStringLiteral("leaveDialog"));
        QVERIFY(dialog);
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(QStringLiteral("editorDoneButton"))));
        // Pending events must run first: a dialog that opened a turn later would otherwise slip
        // past the negative check.
        QVERIFY(settle());
        QVERIFY(!dialog->property("visible").toBool());
        e.video.rotate(true);
        // The parameters are back at their defaults here, so the question depends on an edit
        // having been made and not on the present values.
        e.video.resetAll();
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(QStringLiteral("editorDoneButton"))));
        QTRY_VERIFY(dialog->property("visible").toBool());
    }

    // Crop mode over the preview: a corner dragged inward stops at 5 % of the box.
    void cropOnThePreview()
    {
        OwnRootKit h;
        Edited e;
        QVERIFY2(loadEditor(h, e.video), qPrintable(h.errors()));
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(QStringLiteral("toolCrop"))));
        QTRY_VERIFY(shown(h.item(QStringLiteral("cropOverlay"))));
        QVERIFY(shown(h.item(QStringLiteral("cropModeRow"))));
        // The crop row takes its room from the preview: aim once the layout has settled.
        QVERIFY(!settledGrab(h.window()).isNull());
        const QPoint corner = KitHarness::centre(h.item(QStringLiteral("cropCornerTopLeft")));
        // Aiming 4 px beyond the opposite corner guarantees that the 5 % limit is reached,
        // whatever the preview's size. The crop starts as the whole frame, so left and top end at
        // 1 - 0.05 = 0.95.
        drag(h.window(), corner, KitHarness::centre(h.item(QStringLiteral("cropCornerBottomRight"))) + QPoint(4, 4));
        QCOMPARE(e.video.params().cropLeft, 0.95);
        QCOMPARE(e.video.params().cropTop, 0.95);
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(QStringLiteral("cropClearButton"))));
        QTRY_VERIFY(!shown(h.item(QStringLiteral("cropOverlay"))));
        // Clearing does two things: it leaves crop mode and removes the stored crop.
        QVERIFY(!e.video.params().hasCrop());
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "video_editor_light.png";
        QTest::newRow("dark") << true << "video_editor_dark.png";
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        OwnRootKit h;
        // The theme is set before the view is loaded, so the view is built in the colours it is
        // captured in.
        AppTheme::of(h.services()).setDark(dark);
        Edited e;
        QVERIFY2(loadEditor(h, e.video), qPrintable(h.errors()));
        e.video.setCrop(0.15, 0.1, 0.8, 0.9);
        e.video.setCropping(true);
        const QImage image = saveGalleryShot(h.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        // Only the presence of an image is checked here; the test compares no pixels with a
        // reference.
        QVERIFY(!image.isNull());
    }
};

// The class carries `Q_OBJECT` inside a .cpp file, so the generated .moc has to be included after
// it, as below.
MORVANE_TEST(EditorViewTests)

#include "editor_view_tests.moc"
