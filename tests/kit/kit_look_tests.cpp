/*
 * Loads small QML snippets into a fresh window for each data row and checks the colours, cursor
 * shapes, clicks and geometry that come out. The slots go in pairs: the _data function fills the
 * table, and its partner runs once per row with a kit of its own. buttonFills samples a pixel of
 * the grabbed window, while the tint, card, chip and divider tests read the items' colour
 * properties through colorOf. Those are compared as 0xAARRGGBB numbers, so the alpha has to match
 * too.
 */
#include "support/kit_harness.h"
#include "support/test_main.h"

#include "kit_probes.h"

#include "support/root_theme.h"
#include "theme/app_theme.h"

#include <QImage>
#include <QTest>

namespace {
// Compares channel by channel, with the tolerance itself still accepted: at the default of 2, red
// 243 matches 245 but not 246. Alpha is left out.
bool near(const QColor& a, const QColor& b, int tolerance = 2)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Alpha comes first, as in the expected strings of the table, so that a failure message shows both
// colours in the same form.
QString hex(const QColor& c) { return c.name(QColor::HexArgb); }

} // namespace

// What the kit's buttons and surfaces look like in their states, read from the rendered
// pixels and the items' colours.
class KitLookTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        // Qt Test calls this after each row, also when a failed check has returned early and
        // skipped the one at the end of the body.
        NO_QML_WARNINGS();
    }

    // The fill drawn a few pixels inside the left edge, over a plain window.
    void buttonFills_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("expected"); // "orange" for the accent gradient
        QTest::newRow("primary enabled") << false << QByteArray("PrimaryButton { text: \"Save\" }") << "orange";
        QTest::newRow("primary disabled light")
            << false << QByteArray("PrimaryButton { text: \"Save\"; enabled: false }") << "#ffebebeb";
        QTest::newRow("primary disabled dark")
            << true << QByteArray("PrimaryButton { text: \"Save\"; enabled: false }") << "#ff1c1c1c";
        QTest::newRow("clean primary")
            << false << QByteArray("CleanButton { text: \"Go\"; variant: CleanButtonVariant.Primary }") << "orange";
        QTest::newRow("clean secondary")
            << false << QByteArray("CleanButton { text: \"Go\"; variant: CleanButtonVariant.Secondary }") << "#fff3f0ea";
        QTest::newRow("clean secondary dark")
            << true << QByteArray("CleanButton { text: \"Go\"; variant: CleanButtonVariant.Secondary }") << "#ff282828";
        // White is also the window's colour in light mode, so this row and the ghost one accept a
        // button that paints no fill of its own.
        QTest::newRow("clean outline")
            << false << QByteArray("CleanButton { text: \"Go\"; variant: CleanButtonVariant.Outline }") << "#ffffffff";
        QTest::newRow("clean ghost")
            << false << QByteArray("CleanButton { text: \"Go\"; variant: CleanButtonVariant.Ghost }") << "#ffffffff";
    }
    void buttonFills()
    {
        QFETCH(bool, dark);
        QFETCH(QByteArray, button);
        QFETCH(QString, expected);
        OwnRootKit h;
        // Set before the load: the button is created under its final theme, and the grab below can
        // follow without waiting for a change.
        AppTheme::of(h.services()).setDark(dark);
        // The first line of the snippet colours the window itself. The holder then gives the
        // button a known place, which the fixed sample point below relies on.
        const QByteArray body = "color: \"" + QByteArray(dark ? "#000000" : "#ffffff") + "\"\n" + "Item { x: 100; y: 100; width: 200; height: 48\n"
            + button + " }";
        QVERIFY2(h.load(body), qPrintable(h.errors()));
        const QImage image = h.window()->grabWindow();
        // Six pixels in from the holder's left edge and halfway down its 48, to stay clear of the
        // label. These are image pixels, so they match item coordinates at a device pixel ratio of
        // 1.
        const QColor pixel = image.pixelColor(106, 100 + 24);
        if (expected == QLatin1String("orange")) {
            // A gradient has no single colour to compare, so each channel gets a range: (217, 117,
            // 72) passes, while the disabled grey #ebebeb fails on its green of 235.
            QVERIFY2(pixel.red() > 190 && pixel.green() > 80 && pixel.green() < 130 && pixel.blue() < 90, qPrintable(hex(pixel)));
        } else {
            QVERIFY2(near(pixel, QColor(expected)), qPrintable(hex(pixel) + QStringLiteral(" != ") + expected));
        }
        NO_QML_WARNINGS();
    }

    void textActionTints_data()
    {
        QTest::addColumn<QByteArray>("props");
        QTest::addColumn<bool>("press");
        QTest::addColumn<quint32>("background");
        // The top byte is the alpha: 0x1A is 26 of 255, about a tenth, and a press takes it to
        // 0x26, or 38. The destructive rows keep one hue and go from 10 to 31.
        QTest::newRow("hover") << QByteArray() << false << 0x1A3D4A94u;
        QTest::newRow("press") << QByteArray() << true << 0x266A3D94u;
        QTest::newRow("destructive hover") << QByteArray("destructive: true") << false << 0x0AD85548u;
        QTest::newRow("destructive press") << QByteArray("destructive: true") << true << 0x1FD85548u;
        // Zero means fully transparent: a disabled button shows no tint, whether the pointer rests
        // on it or presses it.
        QTest::newRow("disabled hover") << QByteArray("enabled: false") << false << 0u;
        QTest::newRow("disabled press") << QByteArray("enabled: false") << true << 0u;
    }
    void textActionTints()
    {
        QFETCH(QByteArray, props);
        QFETCH(bool, press);
        QFETCH(quint32, background);
        OwnRootKit h;
        QVERIFY2(h.load("TextActionButton { objectName: \"button\"; x: 100; y: 100; text: \"Discard\"; textColor: "
                        "AppTheme.warningClr; "
                        + props + " }"),
                 qPrintable(h.errors()));
        QQuickItem* button = h.item("button");
        QQuickItem* bg = button->findChild<QQuickItem*>("background");
        const QPoint c = KitHarness::centre(button);
        QTest::mouseMove(h.window(), c);
        // The button stays held down until the background has been compared, since releasing it
        // first would end the state being checked.
        if (press) QTest::mousePress(h.window(), Qt::LeftButton, {}, c);
        QTRY_COMPARE(colorOf(bg).rgba(), background);
        if (press) QTest::mouseRelease(h.window(), Qt::LeftButton, {}, c);
        // The caller's label colour holds in every state.
        QQuickItem* label = nullptr;
        // Finds the label by its text. Items without a text property give an empty string here and
        // are passed over.
        for (QQuickItem* it : button->findChildren<QQuickItem*>()) {
            if (it->property("text").toString() == QLatin1String("Discard")) label = it;
        }
        QVERIFY(label);
        QCOMPARE(colorOf(label), AppTheme::of(h.services()).warningClr());
        NO_QML_WARNINGS();
    }

    void cursors_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("shape");
        QTest::newRow("primary") << QByteArray("PrimaryButton { text: \"Save\" }") << int(Qt::PointingHandCursor);
        QTest::newRow("primary disabled")
            << QByteArray("PrimaryButton { text: \"Save\"; enabled: false }") << int(Qt::ForbiddenCursor);
        QTest::newRow("text action") << QByteArray("TextActionButton { text: \"Later\" }") << int(Qt::PointingHandCursor);
        // The two kinds of button differ when disabled: the primary one shows the forbidden
        // cursor, the text action falls back to the plain arrow.
        QTest::newRow("text action disabled")
            << QByteArray("TextActionButton { text: \"Later\"; enabled: false }") << int(Qt::ArrowCursor);
    }
    void cursors()
    {
        QFETCH(QByteArray, button);
        QFETCH(int, shape);
        OwnRootKit h;
        QVERIFY2(h.load("Item { objectName: \"holder\"; x: 100; y: 100; width: 200; height: 44\n" + button + " }"),
                 qPrintable(h.errors()));
        // Ten pixels inside the holder's top left corner, so the button has to reach that far for
        // its cursor to show.
        QTest::mouseMove(h.window(), QPoint(110, 110));
        QTRY_COMPARE(int(h.window()->cursor().shape()), shape);
        NO_QML_WARNINGS();
    }

    void cardAccentAndTaps_data()
    {
        QTest::addColumn<bool>("tappable");
        QTest::newRow("inert") << false;
        QTest::newRow("tappable") << true;
    }
    void cardAccentAndTaps()
    {
        QFETCH(bool, tappable);
        OwnRootKit h;
        // The MouseArea is declared before the card and so lies under it. It counts the clicks
        // that the card lets through.
        QVERIFY2(h.load(R"(
            property int below: 0
            property int cardTaps: 0
            MouseArea { anchors.fill: parent; onClicked: window.below++ }
            ElegantCard { objectName: "card"; x: 100; y: 100; width: 300; height: 120; padding: 16
                accent: AppTheme.accent; tappable: )" + QByteArray(tappable ? "true" : "false") + R"(
                onTapped: window.cardTaps++
                Text { text: "Weekly briefing" } })"),
                 qPrintable(h.errors()));
        QQuickItem* card = h.item("card");
        // The border is a grouped property, an object with its own color, hence the detour through
        // QObject. Alpha 0x47 is 71 of 255, about 28 percent.
        QCOMPARE(colorOf(card->findChild<QQuickItem*>("surface")->property("border").value<QObject*>()).rgba(),
                 0x47D97548u);
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(card));
        // One click must land in exactly one counter: a tappable card takes it and keeps it from
        // the area below, an inert one lets it pass.
        QCOMPARE(h.window()->property("cardTaps").toInt(), tappable ? 1 : 0);
        QCOMPARE(h.window()->property("below").toInt(), tappable ? 0 : 1);
        NO_QML_WARNINGS();
    }

    void chips_data()
    {
        QTest::addColumn<QByteArray>("tone");
        QTest::addColumn<bool>("solid");
        QTest::addColumn<quint32>("fill");
        QTest::addColumn<quint32>("text");
        // A tint chip is filled with its own text colour at alpha 0x1F, 31 of 255. A solid one has
        // an opaque fill and white text. Neutral expects the same colours as Warning.
        QTest::newRow("warning tint") << QByteArray("Warning") << false << 0x1FD97548u << 0xFFD97548u;
        QTest::newRow("neutral tint") << QByteArray("Neutral") << false << 0x1FD97548u << 0xFFD97548u;
        QTest::newRow("success tint") << QByteArray("Success") << false << 0x1F2D8B3Du << 0xFF2D8B3Du;
        QTest::newRow("critical solid") << QByteArray("Critical") << true << 0xFFD9534Fu << 0xFFFFFFFFu;
        QTest::newRow("info solid") << QByteArray("Info") << true << 0xFF0078D4u << 0xFFFFFFFFu;
    }
    void chips()
    {
        QFETCH(QByteArray, tone);
        QFETCH(bool, solid);
        QFETCH(quint32, fill);
        QFETCH(quint32, text);
        OwnRootKit h;
        QVERIFY2(h.load("ElegantToneChip { objectName: \"chip\"; label: \"DUE\"; tone: ElegantTone." + tone
                        + "; solid: " + (solid ? "true" : "false") + " }"),
                 qPrintable(h.errors()));
        QQuickItem* chip = h.item("chip");
        QCOMPARE(colorOf(chip).rgba(), fill);
        // Takes the chip's first child as its label, so an item placed before the label in the
        // chip would be read in its stead.
        QCOMPARE(colorOf(chip->childItems().constFirst()).rgba(), text);
        NO_QML_WARNINGS();
    }

    void emptyStateEnds_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("last");
        QTest::addColumn<double>("trailing");
        QTest::newRow("title only") << QByteArray() << "title" << 24.0;
        QTest::newRow("with message") << QByteArray("message: \"New items show up here.\"") << "message" << 40.0;
    }
    void emptyStateEnds()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, last);
        QFETCH(double, trailing);
        OwnRootKit h;
        QVERIFY2(h.load("ElegantEmptyState { objectName: \"empty\"; width: 400; title: \"Nothing here yet\"; " + message + " }"),
                 qPrintable(h.errors()));
        QQuickItem* empty = h.item("empty");
        QQuickItem* end = empty->findChild<QQuickItem*>(last);
        QVERIFY(end && end->isVisible());
        // The text may sit inside nested items, where its own y would be relative to its parent.
        // Mapping its lower edge gives the distance from the top of the whole state.
        const qreal bottom = end->mapToItem(empty, QPointF(0, end->height())).y();
        QCOMPARE(empty->height() - bottom, trailing);
        NO_QML_WARNINGS();
    }

    void dividerIsFaintBlackInBothModes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void dividerIsFaintBlackInBothModes()
    {
        QFETCH(bool, dark);
        OwnRootKit h;
        AppTheme::of(h.services()).setDark(dark);
        QVERIFY(h.load(R"(ElegantDivider { objectName: "divider"; width: 300; topMargin: 4; bottomMargin: 4 })"));
        QQuickItem* line = h.item("divider")->childItems().constFirst();
        // Both rows expect the same value, black at alpha 10 of 255, so the line must not follow
        // the theme. Its y of 4 below is the top margin.
        QCOMPARE(colorOf(line).rgba(), 0x0A000000u);
        QCOMPARE(line->height(), 1.0);
        QCOMPARE(line->y(), 4.0);
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(KitLookTest)

#include "kit_look_tests.moc"
