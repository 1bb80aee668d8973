/*
 * Checks the calculations and small state machines behind menus, sheets, spinners and toasts by
 * calling them directly. Pure functions get tables of inputs and expected numbers, where a _data
 * slot supplies the rows for the slot of the same name. Objects with state are driven step by step
 * and watched through signal spies or their getters, and the painted items draw into an image
 * whose pixels are compared. Toast timers run on a fake clock and hand-pumped frames, so their
 * limits can be tested to the millisecond. The order of calls inside a case is often the very
 * thing under test.
 */
#include "support/fake_clock.h"
#include "support/fake_frame_scheduler.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "state/modal_presence.h"
#include "theme/ui/circular_loader.h"
#include "theme/ui/elegant/elegant_loading_controller.h"
#include "theme/ui/elegant/sheet_dismiss_area.h"
#include "theme/ui/elegant/sheet_snapping.h"
#include "theme/ui/kit_enums.h"
#include "theme/ui/popup_placement.h"
#include "theme/ui/ripple_wave.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

// Placement works from the anchor rectangle, the window size, the menu's width and its row count.
// The expected numbers show 4 px between anchor and menu and 8 px kept free at the window's edges.
class PopupPlacementTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Start puts the menu's left edge on the anchor's left, End its right edge on the anchor's
    // right, Center its middle on the anchor's middle. At 900 a start menu would reach 1140 in a
    // 1000 px window, so it ends at the anchor's right instead: 940 - 240 = 700. A centred one at
    // 480 starts at 500 - 120 = 380.
    void horizontal_data()
    {
        QTest::addColumn<QRectF>("anchor");
        QTest::addColumn<double>("windowWidth");
        QTest::addColumn<double>("menuWidth");
        QTest::addColumn<int>("align");
        QTest::addColumn<double>("left");
        QTest::addColumn<int>("used");
        QTest::newRow("start fits") << QRectF(100, 100, 40, 30) << 1000.0 << 240.0 << int(PopupAlign::Start) << 100.0
                                    << int(PopupAlign::Start);
        QTest::newRow("start at right edge flips to end")
            << QRectF(900, 100, 40, 30) << 1000.0 << 240.0 << int(PopupAlign::Start) << 700.0 << int(PopupAlign::End);
        QTest::newRow("end at left edge flips to start")
            << QRectF(20, 100, 40, 30) << 1000.0 << 240.0 << int(PopupAlign::End) << 20.0 << int(PopupAlign::Start);
        QTest::newRow("center fits") << QRectF(480, 100, 40, 30) << 1000.0 << 240.0 << int(PopupAlign::Center)
                                     << 380.0 << int(PopupAlign::Center);
        QTest::newRow("center falls back to start")
            << QRectF(10, 100, 40, 30) << 1000.0 << 240.0 << int(PopupAlign::Center) << 10.0 << int(PopupAlign::Start);
        // Neither side fits in 300 px: the requested left edge clamped 8 px inside.
        QTest::newRow("clamped near both edges")
            << QRectF(200, 100, 40, 30) << 300.0 << 240.0 << int(PopupAlign::Center) << 52.0 << int(PopupAlign::Center);
        // The right limit would be 200 - 240 - 8 = -48, left of the left limit 8. The left limit
        // has to win, so that the start of the rows stays visible.
        QTest::newRow("narrower than the menu keeps the left edge on screen")
            << QRectF(100, 100, 40, 30) << 200.0 << 240.0 << int(PopupAlign::End) << 8.0 << int(PopupAlign::End);
    }
    // The alignment is compared as well as the position, since it reports a flip. When no side
    // fits and the menu is only clamped, it stays the requested one.
    void horizontal()
    {
        QFETCH(QRectF, anchor);
        QFETCH(double, windowWidth);
        QFETCH(double, menuWidth);
        QFETCH(int, align);
        QFETCH(double, left);
        QFETCH(int, used);
        const auto p = popup::placeMenu(anchor, QSizeF(windowWidth, 800), menuWidth, 3, align);
        QCOMPARE(p.left, left);
        QCOMPARE(p.align, used);
    }

    // With room below, the top is the anchor's bottom plus 4: 130 + 4 = 134. Opening above
    // subtracts the estimated height too: 710 - 4 - 160 = 546. In the last row there are 200 px
    // above and 170 below, so the menu goes above, where an estimate over 188 px would cross the 8
    // px margin.
    void vertical_data()
    {
        QTest::addColumn<QRectF>("anchor");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("above");
        QTest::addColumn<double>("top");
        QTest::newRow("room below") << QRectF(100, 100, 40, 30) << 800.0 << 3 << false << 134.0;
        // 3 rows: estimate 160. Below 60, above 710: opens 4 px above.
        QTest::newRow("short below opens above") << QRectF(100, 710, 40, 30) << 800.0 << 3 << true << 546.0;
        // Equal room above and below, both short: below.
        QTest::newRow("equal room opens below") << QRectF(100, 385, 40, 30) << 800.0 << 20 << false << 419.0;
        // Above would start above the window: kept 8 px inside.
        QTest::newRow("top never above 8") << QRectF(100, 200, 40, 30) << 400.0 << 20 << true << 8.0;
    }
    void vertical()
    {
        QFETCH(QRectF, anchor);
        QFETCH(double, height);
        QFETCH(int, rows);
        QFETCH(bool, above);
        QFETCH(double, top);
        const auto p = popup::placeMenu(anchor, QSizeF(1000, height), 240, rows, PopupAlign::Start);
        QCOMPARE(p.above, above);
        QCOMPARE(p.top, top);
    }

    // The estimate does not simply grow with the rows: three give 160, and twenty at that rate
    // would pass 1000. Here it is held at 420 in a window 600 px high.
    void twentyRowsInSixHundredPixels()
    {
        const auto p = popup::placeMenu(QRectF(10, 10, 40, 30), QSizeF(1000, 600), 240, 20, PopupAlign::Start);
        QCOMPARE(p.estimatedHeight, 420.0);
    }

    // The pointer position becomes the menu's top left corner, and each axis is corrected
    // separately. At x = 950 only x changes, to 812; at y = 780 only y changes, to 740. Negative
    // positions are brought in to 8.
    void contextMenu_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QPointF>("expected");
        QTest::newRow("inside") << QPointF(100, 100) << QPointF(100, 100);
        QTest::newRow("50 px from the right") << QPointF(950, 100) << QPointF(812, 100);
        QTest::newRow("near the bottom") << QPointF(100, 780) << QPointF(100, 740);
        QTest::newRow("negative") << QPointF(-20, -5) << QPointF(8, 8);
    }
    void contextMenu()
    {
        QFETCH(QPointF, at);
        QFETCH(QPointF, expected);
        QCOMPARE(popup::placeContextMenu(at, QSizeF(1000, 800), 1), expected);
    }
};
MORVANE_TEST(PopupPlacementTest)

class SheetSnappingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The steps are the lowest size 0.35, the initial size and the largest, in rising order and
    // without duplicates. A double entry would give a fling a step that leads nowhere.
    void snapSizes_data()
    {
        QTest::addColumn<double>("initial");
        QTest::addColumn<double>("max");
        QTest::addColumn<QList<double>>("expected");
        QTest::newRow("defaults") << 0.55 << 0.93 << QList<double>{0.35, 0.55, 0.93};
        QTest::newRow("0.45 / 0.75") << 0.45 << 0.75 << QList<double>{0.35, 0.45, 0.75};
        QTest::newRow("initial equals max") << 0.75 << 0.75 << QList<double>{0.35, 0.75};
        QTest::newRow("initial at the lowest") << 0.35 << 0.93 << QList<double>{0.35, 0.93};
    }
    void snapSizes()
    {
        QFETCH(double, initial);
        QFETCH(double, max);
        QFETCH(QList<double>, expected);
        const auto snaps = sheet::snapSizes(initial, max);
        QCOMPARE(QList<double>(snaps.begin(), snaps.end()), expected);
    }

    // Positive velocity means downwards. A slow release goes to the nearest step: 0.70 is 0.15
    // from 0.55 and 0.23 from 0.93, so it falls back. A fling goes to the next step in its
    // direction even when another is nearer, as 0.80 does on its way to 0.55. The limit itself,
    // 350, still counts as slow.
    void release_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("velocity");
        QTest::addColumn<double>("target");
        QTest::newRow("slow at 0.70") << 0.70 << 0.0 << 0.55;
        QTest::newRow("slow at 0.80") << 0.80 << 100.0 << 0.93;
        QTest::newRow("slow at 0.40 closes") << 0.40 << 0.0 << 0.35;
        QTest::newRow("halfway takes the smaller") << 0.74 << 0.0 << 0.55;
        QTest::newRow("350 px/s is still slow") << 0.70 << 350.0 << 0.55;
        QTest::newRow("fling down from 0.55 closes") << 0.55 << 400.0 << 0.35;
        QTest::newRow("fling up from 0.55") << 0.55 << -400.0 << 0.93;
        QTest::newRow("fling down from 0.80") << 0.80 << 400.0 << 0.55;
        QTest::newRow("fling up at the top stays") << 0.93 << -400.0 << 0.93;
    }
    void release()
    {
        QFETCH(double, size);
        QFETCH(double, velocity);
        QFETCH(double, target);
        // The steps are 0.35, 0.55 and 0.93 in all rows. A target of 0.35 is the one that means
        // closing.
        QCOMPARE(sheet::releaseTarget(size, velocity, sheet::snapSizes(0.55, 0.93), 0.93), target);
    }

    void modelClosesOnceUntilRefused()
    {
        DraggableSheetModel model;
        model.reset();
        QSignalSpy close(&model, &DraggableSheetModel::closeRequested);
        QSignalSpy animate(&model, &DraggableSheetModel::animateTo);
        // Upwards is negative. From the starting size 0.55 the next step up is 0.93, which the
        // model asks for through animateTo.
        model.release(-400);
        QCOMPARE(animate.count(), 1);
        QCOMPARE(animate.constFirst().constFirst().toDouble(), 0.93);
        model.release(400);
        model.release(400); // a second fling while the first close is pending
        QCOMPARE(close.count(), 1);
        // A refusal re-arms the model. Without it the earlier request would still be pending and
        // the drag below could not ask again.
        model.closeRefused();
        model.dragBy(10000, 800); // dragged to the bottom: closes by size
        QCOMPARE(close.count(), 2);
        // 10000 px is far more than the whole window, so the size has to stop at its lower limit
        // instead of going negative.
        QCOMPARE(model.size(), sheet::kMinSize);
    }

    void dragMovesBySize()
    {
        DraggableSheetModel model;
        model.reset();
        QSignalSpy top(&model, &DraggableSheetModel::atTopChanged);
        // The result is the part of the movement the sheet did not use, in pixels and with the
        // sign of the drag. Here 80 of 800 px are 0.10, which takes the sheet from 0.55 to 0.65
        // with nothing left over.
        QCOMPARE(model.dragBy(-80, 800), 0.0); // up by 10 % of the window, all taken
        QVERIFY(qAbs(model.size() - 0.65) < 1e-9);
        QVERIFY(!model.atTop());
        // Up by 1000 px: 0.28 of the window (224 px) grows the sheet, the rest is left over.
        QVERIFY(qAbs(model.dragBy(-1000, 800) - -776.0) < 1e-6);
        QCOMPARE(model.size(), 0.93);
        QVERIFY(model.atTop());
        // Two drags, one signal: it is sent when the sheet reaches the top and not for each
        // movement.
        QCOMPARE(top.count(), 1);
        // A smaller largest size takes the sheet down with it.
        model.setMaxSize(0.75);
        QCOMPARE(model.size(), 0.75);
        // Being at the top is measured against the current largest size, so 0.75 now counts as the
        // top.
        QVERIFY(model.atTop());
    }

    // Below its top the sheet takes the drag in both directions, even over a scrolled list. At the
    // top an upward drag belongs to the list, and a downward one does too until the list is back
    // at its start; otherwise pulling a scrolled list down would move the sheet.
    void dragOwner_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("dy");
        QTest::addColumn<bool>("listAtStart");
        QTest::addColumn<bool>("sheetTakes");
        QTest::newRow("below the top, up") << 0.55 << -20.0 << true << true;
        QTest::newRow("below the top, down, list scrolled") << 0.55 << 20.0 << false << true;
        QTest::newRow("at the top, up") << 0.93 << -20.0 << true << false;
        QTest::newRow("at the top, down, list scrolled") << 0.93 << 20.0 << false << false;
        QTest::newRow("at the top, down, list at its start") << 0.93 << 20.0 << true << true;
    }
    void dragOwner()
    {
        QFETCH(double, size);
        QFETCH(double, dy);
        QFETCH(bool, listAtStart);
        QFETCH(bool, sheetTakes);
        QCOMPARE(sheet::dragOwner(size, 0.93, dy, listAtStart) == sheet::DragOwner::Sheet, sheetTakes);
    }

    // Samples are a position and a time in milliseconds: 40 px in 100 ms are 400 px/s. After the
    // pause only the newest position counts, and a single point has no speed.
    void velocityFromSamples()
    {
        DragVelocityTracker tracker;
        tracker.add(100, 0);
        tracker.add(120, 50);
        tracker.add(140, 100);
        QCOMPARE(tracker.velocity(), 400.0);
        tracker.add(140, 400); // a pause before release: the old samples drop out
        QCOMPARE(tracker.velocity(), 0.0);
    }

    void rippleStaysInsideTheCorners()
    {
        RippleWave wave;
        wave.setSize(QSizeF(100, 40));
        wave.setCornerRadius(10);
        wave.setColor(QColor(0xFF, 0, 0));
        wave.setCenterX(0);
        wave.setCenterY(0);
        // Until a wave spreads the ripple draws nothing and keeps no picture for it.
        QVERIFY(!wave.flags().testFlag(QQuickItem::ItemHasContents));
        // The wave starts in the corner at (0, 0). The farthest corner is about 108 px away, so a
        // radius of 200 reaches every pixel and only the rounded outline can keep one clear.
        wave.setWaveRadius(200); // covers the whole box
        QVERIFY(wave.flags().testFlag(QQuickItem::ItemHasContents));
        QImage image(100, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        wave.paint(&painter);
        // The painter must be finished before the image's pixels are read.
        painter.end();
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);   // the rounded-off corner stays clear
        QCOMPARE(qAlpha(image.pixel(99, 39)), 0);
        QCOMPARE(image.pixel(50, 20), qRgb(0xFF, 0, 0));
        // With a radius of 10 the curve ends at x = 10. A filled pixel there shows that the
        // clipping takes away no more than the corner.
        QCOMPARE(image.pixel(10, 1), qRgb(0xFF, 0, 0)); // the straight edge is filled
    }

    // Both limits are exclusive: 150 of 300 px stays open and 151 closes, 700 px/s stays and 701
    // closes. Being past half is enough by itself, so even a quick upward release at 200 px closes
    // the sheet.
    void dragDismisses_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("velocity");
        QTest::addColumn<bool>("closes");
        // A sheet 300 px tall.
        QTest::newRow("short and slow") << 100.0 << 0.0 << false;
        QTest::newRow("exactly half") << 150.0 << 0.0 << false;
        QTest::newRow("past half") << 151.0 << 0.0 << true;
        QTest::newRow("short fling down") << 20.0 << 701.0 << true;
        QTest::newRow("at the fling speed") << 20.0 << 700.0 << false;
        QTest::newRow("fling up past half") << 200.0 << -900.0 << true;
        QTest::newRow("fling up near the top") << 20.0 << -900.0 << false;
    }
    void dragDismisses()
    {
        QFETCH(double, offset);
        QFETCH(double, velocity);
        QFETCH(bool, closes);
        QCOMPARE(sheet::dragDismisses(offset, 300, velocity), closes);
    }
};
MORVANE_TEST(SheetSnappingTest)

class LoaderAndLoadingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The start moves on by 288 degrees per unit from -90, the top: 0.5 gives -90 + 144 = 54. The
    // turning start is that angle rounded to whole degrees and brought into one turn from -90 up
    // to but not including 270. So 1.7 gives 399.6, then 400, then 40, and 270 becomes -90.
    void arc_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("turningStart"); // the turning spinner's: whole degrees, once round
        QTest::newRow("0") << 0.0 << -90.0 << -90.0;
        QTest::newRow("0.5") << 0.5 << 54.0 << 54.0;
        QTest::newRow("1") << 1.0 << 198.0 << 198.0;
        QTest::newRow("0.45, rounded up") << 0.45 << 39.6 << 40.0;
        QTest::newRow("0.001, rounded down") << 0.001 << -89.712 << -90.0;
        QTest::newRow("a turn and more") << 1.7 << 399.6 << 40.0;
        QTest::newRow("back to the top") << 1.25 << 270.0 << -90.0;
    }
    // The sweep stays at 108 degrees for both kinds; the value moves only the start.
    void arc()
    {
        QFETCH(double, value);
        QFETCH(double, start);
        QFETCH(double, turningStart);
        const auto a = loader::arcAt(value);
        QCOMPARE(a.startDegrees, start);
        QCOMPARE(a.sweepDegrees, 108.0);
        const auto turning = loader::turningArcAt(value);
        QCOMPARE(turning.startDegrees, turningStart);
        QCOMPARE(turning.sweepDegrees, 108.0);
    }

    // A ring filled to a fraction starts at the top; fractions outside 0..1 are limited.
    void filledArc_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("sweep");
        QTest::newRow("none yet") << 0.0 << 0.0;
        QTest::newRow("a quarter") << 0.25 << 90.0;
        QTest::newRow("all") << 1.0 << 360.0;
        QTest::newRow("more than all") << 1.7 << 360.0;
    }
    // The start stays at the top even for an empty ring, and only the sweep grows: 0.25 of 360
    // degrees is 90.
    void filledArc()
    {
        QFETCH(double, fraction);
        QFETCH(double, sweep);
        const auto a = loader::filledArc(fraction);
        QCOMPARE(a.startDegrees, -90.0);
        QCOMPARE(a.sweepDegrees, sweep);
    }

    // A change in either the value or the colour is enough for a repaint; both must be equal to
    // skip it.
    void samePainterDoesNotRepaint()
    {
        const QColor accent = QColor::fromRgba(0xFFD97548);
        QVERIFY(!loader::needsRepaint(0.3, accent, 0.3, accent));
        QVERIFY(loader::needsRepaint(0.3, accent, 0.31, accent));
        QVERIFY(loader::needsRepaint(0.3, accent, 0.3, Qt::white));
    }

    // The turning spinner draws each of its pictures once and copies it on later frames:
    // whatever it painted before (here the same picture a turn earlier, in another look), a
    // frame shows exactly the pixels of drawing the track and the arc anew.
    void spinnerFrameDrawsItsTrackAnew_data()
    {
        QTest::addColumn<QColor>("firstColor");
        QTest::addColumn<qreal>("firstStroke");
        QTest::addColumn<qreal>("firstSide");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<qreal>("stroke");
        QTest::addColumn<qreal>("side");
        const QColor accent = QColor::fromRgba(0xFFD97548);
        // Each further row changes one property and keeps the others. A stored picture looked up
        // without regard to that property would then be shown in the wrong look.
        QTest::newRow("the same spinner") << accent << 2.0 << 22.0 << accent << 2.0 << 22.0;
        QTest::newRow("another colour") << accent << 2.0 << 22.0 << QColor(Qt::white) << 2.0 << 22.0;
        QTest::newRow("another stroke") << accent << 2.0 << 22.0 << accent << 2.5 << 22.0;
        QTest::newRow("another size") << accent << 2.0 << 22.0 << accent << 2.0 << 16.5;
    }
    void spinnerFrameDrawsItsTrackAnew()
    {
        QFETCH(QColor, firstColor);
        QFETCH(qreal, firstStroke);
        QFETCH(qreal, firstSide);
        QFETCH(QColor, color);
        QFETCH(qreal, stroke);
        QFETCH(qreal, side);
        // The image is rounded up to whole pixels, so an item 16.5 px wide is painted into 17 and
        // its edge is not cut off.
        const auto frame = [](LoaderArc& arc) {
            QImage image(int(std::ceil(arc.width())), int(std::ceil(arc.height())), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            arc.paint(&painter);
            return image;
        };
        LoaderArc arc;
        arc.setSize(QSizeF(firstSide, firstSide));
        arc.setColor(firstColor);
        arc.setStrokeWidth(firstStroke);
        arc.setValue(1.7); // the arc of 0.45, a turn on
        // The picture is thrown away on purpose. Painting it gives the item something to keep,
        // which the second frame must not reuse wrongly.
        frame(arc);
        arc.setSize(QSizeF(side, side));
        arc.setColor(color);
        arc.setStrokeWidth(stroke);
        // 1.7 and 0.45 both come to a turning start of 40 degrees, so in the unchanged row the
        // second frame asks for the very picture already drawn.
        arc.setValue(0.45);
        const QImage shown = frame(arc);

        // Drawn anew: the faint track, then the arc over it.
        QImage drawn(shown.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen covers half its width on each side of the path. Shrinking the square by one stroke
        // keeps the outer edge inside the item: side 22 and stroke 2 give a square of 20 at offset
        // 1.
        const qreal inner = side - stroke;
        const QRectF square((side - inner) / 2, (side - inner) / 2, inner, inner);
        QPen pen;
        pen.setWidthF(stroke);
        pen.setCapStyle(Qt::RoundCap);
        QColor track = color;
        track.setAlpha(77);
        pen.setColor(track);
        painter.setPen(pen);
        painter.drawEllipse(square);
        pen.setColor(color);
        painter.setPen(pen);
        const loader::Arc at = loader::turningArcAt(0.45);
        // QPainter counts in sixteenths of a degree and anticlockwise, while the loader's angles
        // run clockwise, hence the factor and the minus signs: start 40 becomes -640 and sweep 108
        // becomes -1728.
        painter.drawArc(square, qRound(-at.startDegrees * 16), qRound(-at.sweepDegrees * 16));
        painter.end();
        QCOMPARE(shown, drawn);
    }

    void dismissBeforeFirstFrameIsKept()
    {
        TestEnv env;
        ElegantLoadingController c(env.services());
        QSignalSpy close(&c, &ElegantLoadingController::closeRequested);
        c.show();
        // A second show while already shown must not count a second modal, or one close would
        // leave the count at 1 for good.
        c.show();
        QCOMPARE(env.services().modalPresence().count(), 1);
        c.dismiss();
        // The dialog does not exist yet, so the request is remembered instead of sent to nobody.
        QVERIFY(c.pendingClose());
        QCOMPARE(close.count(), 0);
        c.dialogBuilt();
        // The wait succeeds only for a signal that arrives after it has begun, so the close
        // request must come from the event loop and not from inside dialogBuilt.
        QVERIFY(close.wait(1000));
        c.dialogClosed();
        // A repeated close report must not take the count down twice.
        c.dialogClosed();
        QCOMPARE(env.services().modalPresence().count(), 0);
        c.dispose();
        c.show(); // after dispose nothing opens
        QVERIFY(!c.shown());
        QCOMPARE(env.services().modalPresence().count(), 0);
    }

    void releasedWhileShownGivesItsCountBack()
    {
        TestEnv env;
        {
            // The inner block destroys the controller while it is still shown, with neither
            // dismiss nor dialogClosed called, and before the environment whose services it uses.
            // Its destructor alone has to return the count.
            ElegantLoadingController c(env.services());
            c.show();
            QCOMPARE(env.services().modalPresence().count(), 1);
        }
        QCOMPARE(env.services().modalPresence().count(), 0);
    }
};
MORVANE_TEST(LoaderAndLoadingTest)

class ToastQueueOrderTest : public QObject {
    Q_OBJECT
    // A queue of the test's own, with its layer attached, for every case.
    std::unique_ptr<ToastQueue> m_queue;

private Q_SLOTS:
    // Qt Test calls init before every case and cleanup after it, so no toast or id carries over.
    // The layer has to be attached here because a queue without one drops what it is asked to
    // show.
    void init()
    {
        m_queue = std::make_unique<ToastQueue>();
        m_queue->attachLayer();
    }
    void cleanup() { m_queue.reset(); }

    void orderAndClosingUp()
    {
        auto& q = *m_queue;
        const auto a = q.show(QStringLiteral("one"));
        const auto b = q.show(QStringLiteral("two"));
        const auto c = q.show(QStringLiteral("three"));
        QCOMPARE(q.ids(), (QList<quint64>{a, b, c})); // newest last: drawn lowest
        // Dismissing only marks the toast as leaving; the queue still knows it until remove is
        // called. That leaves time for it to move out on screen before the others close up.
        q.dismiss(b);
        QVERIFY(q.isLeaving(b));
        q.remove(b);
        QCOMPARE(q.ids(), (QList<quint64>{a, c}));
        q.remove(b); // already gone: nothing happens
        QCOMPARE(q.count(), 2);
    }

    void timersRunFromFirstFrame()
    {
        // A root of its own: its clock and the frames the test draws.
        TestEnv env;
        // The clock and the queue must come from the same environment. The fixture's queue has no
        // connection to this clock, so the case does not use it.
        FakeClock* clock = &env.clock();
        auto frames = std::make_shared<FakeFrameScheduler>();
        env.services().setFrames(frames);
        auto& q = env.services().toasts();
        q.attachLayer();
        const auto longOne = q.show(QStringLiteral("long"), {}, ToastVariant::info, {}, 12000);
        const auto shortOne = q.show(QStringLiteral("short"), {}, ToastVariant::info, {}, 4000);
        // Creation alone does not start the time. It begins with the next frame, so a slow first
        // frame costs the reader nothing.
        q.markCreated(longOne);
        q.markCreated(shortOne);
        clock->advance(std::chrono::milliseconds(5000));
        QVERIFY(!q.isLeaving(shortOne)); // not drawn yet: its time has not started
        // One frame starts both timers. From here the short toast has 4000 ms, checked just before
        // its end at 3999 and again one millisecond later.
        frames->pumpFrame();
        clock->advance(std::chrono::milliseconds(3999));
        QVERIFY(!q.isLeaving(shortOne));
        clock->advance(std::chrono::milliseconds(1));
        QTRY_VERIFY(q.isLeaving(shortOne));
        QVERIFY(!q.isLeaving(longOne)); // the older, longer toast stays
        q.remove(shortOne);
        // 4000 ms have already passed since the frame, so 8000 more complete the long toast's
        // 12000. Removing the short one must not have disturbed its timer.
        clock->advance(std::chrono::milliseconds(8000));
        QTRY_VERIFY(q.isLeaving(longOne));
        q.dismiss(longOne); // already leaving: nothing more
        q.remove(longOne);
    }

    void actionRunsOnceThenDismisses()
    {
        auto& q = *m_queue;
        int runs = 0;
        const auto id = q.show(QStringLiteral("Failed"), {}, ToastVariant::error, {{QStringLiteral("Retry"), [&] { ++runs; }}});
        q.triggerAction(id, 0);
        // The toast is still in the queue while it leaves, so a quick second tap can reach the
        // action again and has to be ignored.
        q.triggerAction(id, 0);
        QCOMPARE(runs, 1);
        QVERIFY(q.isLeaving(id));
    }

    void droppedWithoutLayer()
    {
        auto& q = *m_queue;
        // The fixture attached a layer, so it is taken away first. The id 0 then tells the caller
        // that nothing was queued.
        q.detachLayer();
        QCOMPARE(q.show(QStringLiteral("nobody sees this")), 0u);
        QCOMPARE(q.count(), 0);
    }
};
// Test classes with Q_OBJECT that are declared in a .cpp file need its moc output included at the
// end, after their definitions.
MORVANE_TEST(ToastQueueOrderTest)

#include "kit_logic_tests.moc"
