// The tile's choice of body and controls, and the grid's and list's geometry: pure rules, as
// table rows.

#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/home/dashboard/dashboard_layout.h"
#include "features/home/tiles/widget_tile_audio_state.h"
#include "features/home/tiles/widget_tile_presentation.h"

#include <QTest>

namespace {

// Makes a widget with a fixed id and title, so the metadata is the one thing that differs between
// cards. A null pointer leaves the metadata unset, which is a different case from an empty JSON
// object.
HomeWidget card(const char* metadata)
{
    HomeWidget widget;
    widget.id = QStringLiteral("tasks_1");
    widget.title = QStringLiteral("Tasks");
    if (metadata) widget.metadata = std::make_shared<const Json>(J(metadata));
    return widget;
}

const char* kRows = R"({"previewItems":[{"id":"a","title":"A"},{"id":"b","title":"B"}]})";
// One ordinary preview row plus an action queue. Compared with kRows, the queue is what earns a
// small tile the rich body.
const char* kQueue = R"({"previewItems":[{"id":"a","title":"A"}],"actionQueue":{"items":[{"id":"pa-1","source":"email"}]}})";
const char* kSparkline = R"({"previewVisual":{"kind":"sparkline","series":[1,2,3]}})";
// The map is present but has no entries. Its presence alone gives medium and large tiles the rich
// body.
const char* kEmptyAnalysis = R"({"analysis":{}})";
const char* kStatGrid = R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Open","value":3}]}})";
const char* kEmptyStatGrid = R"({"previewVisual":{"kind":"statGrid","stats":[]}})";

// Turns the menu into comma-separated text, so one comparison covers both which rows there are and
// their order.
QString menuText(const QList<WidgetTileAction>& rows)
{
    // The enumerator's number is the index here, so the names must stand in the order of
    // WidgetTileAction, counted from 0. A new enumerator needs its name at the same position, or
    // the lookup gives a wrong name or reads past the array.
    static const char* names[] = {"refresh", "reorder", "catalog", "dismiss", "remove"};
    QStringList out;
    for (const WidgetTileAction row : rows) out << QLatin1String(names[int(row)]);
    return out.join(QLatin1Char(','));
}

} // namespace

// The rules are called directly with plain values, with no services or server behind them. Enum
// values travel through the tables as int and are cast back in the slot, so the columns need no
// meta-type of their own.
class TileLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void body_data()
    {
        QTest::addColumn<QString>("metadata"); // "-": none
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("maxItems"); // 0: not given
        QTest::addColumn<QString>("shown"); // "small", or "rich/<rows>/<visual or not>"
        using S = WidgetTileSize;
        QTest::newRow("small with rows") << kRows << int(S::small) << 0 << "small";
        // Without a given maxItems the size sets the row cap: 3 for medium, and 7 for large in the
        // next row.
        QTest::newRow("medium with rows") << kRows << int(S::medium) << 0 << "rich/3/visual";
        QTest::newRow("large with rows") << kRows << int(S::large) << 0 << "rich/7/visual";
        // A queue makes even a small tile rich, with the cap of 3 that medium has, but the visual
        // stays off.
        QTest::newRow("small with a queue") << kQueue << int(S::small) << 0 << "rich/3/-";
        // A sparkline is not enough for the rich body, whereas a stat grid with at least one
        // figure is, as the rows below show.
        QTest::newRow("medium, only a sparkline") << kSparkline << int(S::medium) << 0 << "small";
        QTest::newRow("medium, empty analysis map") << kEmptyAnalysis << int(S::medium) << 0 << "rich/3/visual";
        QTest::newRow("large, empty analysis map") << kEmptyAnalysis << int(S::large) << 0 << "rich/7/visual";
        QTest::newRow("small, empty analysis map") << kEmptyAnalysis << int(S::small) << 0 << "small";
        QTest::newRow("medium, stat grid") << kStatGrid << int(S::medium) << 0 << "rich/3/visual";
        QTest::newRow("medium, stat grid without figures") << kEmptyStatGrid << int(S::medium) << 0 << "small";
        // A given maxItems replaces the cap that comes from the size: 2 instead of 7 here, and 2
        // instead of 3 for the small queue.
        QTest::newRow("large, maxItems 2") << kRows << int(S::large) << 2 << "rich/2/visual";
        QTest::newRow("small queue, maxItems 2") << kQueue << int(S::small) << 2 << "rich/2/-";
        QTest::newRow("no metadata, large") << "-" << int(S::large) << 0 << "small";
        // The key is present but holds text, so it does not count as an analysis, unlike the empty
        // map above.
        QTest::newRow("analysis not a map") << R"({"analysis":"text"})" << int(S::large) << 0 << "small";
    }
    void body()
    {
        QFETCH(QString, metadata);
        QFETCH(int, size);
        QFETCH(int, maxItems);
        QFETCH(QString, shown);
        const QByteArray text = metadata.toUtf8();
        WidgetTileInputs inputs;
        inputs.content = WidgetTileContent::of(card(metadata == "-" ? nullptr : text.constData()));
        inputs.size = WidgetTileSize::Value(size);
        // Zero in the table leaves maxItems untouched, so the layout falls back to the cap for the
        // size. Assigning the zero would test a different input.
        if (maxItems) inputs.maxItems = maxItems;
        const WidgetTileLayout layout = WidgetTileLayout::decide(inputs);
        // For a small body just the kind is compared; its row cap and visual flag are not looked
        // at. A rich body spells out both, as in "rich/3/-" for three rows without a visual.
        const QString got = layout.body == WidgetTileBody::small
            ? QStringLiteral("small")
            : QStringLiteral("rich/%1/%2").arg(layout.rowCap).arg(layout.showVisual ? "visual" : "-");
        QCOMPARE(got, shown);
    }

    void controls_data()
    {
        QTest::addColumn<bool>("dismissible");
        QTest::addColumn<QString>("given"); // letters: d dismiss, s set size, r refresh, t settings, o reorder, c catalog, h handle
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("more");
        QTest::addColumn<bool>("picker");
        QTest::addColumn<bool>("controls");
        // The letters are given in another order than the expected menu, which shows that the
        // menu's order is fixed and does not follow the inputs. The one letter d accounts for two
        // rows, dismiss and remove.
        QTest::newRow("everything, in menu order") << true << "dsrtoch" << "refresh,reorder,catalog,dismiss,remove" << true
                                                   << true << true;
        // A dismiss handler has no effect on a tile that is not dismissible: no menu rows, no more
        // button and no controls.
        QTest::newRow("not dismissible, dismiss only") << false << "d" << "" << false << false << false;
        QTest::newRow("not dismissible, with refresh") << false << "dr" << "refresh" << true << false << true;
        // The size picker brings the more button with it although the menu has no rows.
        QTest::newRow("only set size") << true << "s" << "" << true << true << true;
        QTest::newRow("dismissible, dismiss only") << true << "d" << "dismiss,remove" << true << false << true;
        // Settings have a button of their own, so the controls show without a more button. The
        // handle alone behaves the same way.
        QTest::newRow("settings alone: no more button") << true << "t" << "" << false << false << true;
        QTest::newRow("handle alone") << true << "h" << "" << false << false << true;
        QTest::newRow("nothing") << true << "" << "" << false << false << false;
    }
    void controls()
    {
        QFETCH(bool, dismissible);
        QFETCH(QString, given);
        QFETCH(QString, menu);
        QFETCH(bool, more);
        QFETCH(bool, picker);
        QFETCH(bool, controls);
        WidgetTileInputs inputs;
        inputs.dismissible = dismissible;
        inputs.onDismiss = given.contains('d');
        inputs.onSetSize = given.contains('s');
        inputs.onRefresh = given.contains('r');
        inputs.settings = given.contains('t');
        inputs.onReorder = given.contains('o');
        inputs.onOpenCatalog = given.contains('c');
        inputs.dragHandle = given.contains('h');
        const WidgetTileLayout layout = WidgetTileLayout::decide(inputs);
        QCOMPARE(menuText(layout.menuRows), menu);
        QCOMPARE(layout.moreButton, more);
        QCOMPARE(layout.sizePicker, picker);
        QCOMPARE(layout.controls, controls);
        // The settings button has no column because it must simply mirror the input, whatever the
        // other letters are.
        QCOMPARE(layout.settingsButton, inputs.settings);
    }

    // The same inputs are decided twice with just the refreshing flag changed, so the loss of
    // interaction can come from nothing else.
    void refreshingTileTakesNoTaps()
    {
        WidgetTileInputs inputs;
        inputs.content = WidgetTileContent::of(card(kRows));
        inputs.size = WidgetTileSize::medium;
        inputs.onRefresh = true;
        QVERIFY(WidgetTileLayout::decide(inputs).interactive);
        inputs.refreshing = true;
        const WidgetTileLayout layout = WidgetTileLayout::decide(inputs);
        QVERIFY(!layout.interactive);
        QVERIFY(layout.body == WidgetTileBody::rich); // still drawn, under the overlay
    }

    // An idle state must not match an item whose id is empty, which a bare comparison of two empty
    // ids could do. Once "a" is playing, the item "a" is active and the blank one still is not.
    void audioStateSelection()
    {
        HomeWidgetPreviewItem blank; // an item without an id is never the selected one
        HomeWidgetPreviewItem a;
        a.id = QStringLiteral("a");
        WidgetTileAudioState idle;
        QVERIFY(!idle.isActive(blank));
        QVERIFY(!idle.isActive(a));
        WidgetTileAudioState playing = idle;
        playing.playingId = QStringLiteral("a");
        QVERIFY(playing.isActive(a));
        QVERIFY(!playing.isActive(blank));
        // A position report is a new player state; the same report again is not.
        WidgetTileAudioState later = playing;
        later.position = std::chrono::milliseconds(1500);
        QVERIFY(!later.samePlayer(playing));
        QVERIFY(later.samePlayer(later));
    }

    // The desktop form starts at exactly 600. The 599.5 row shows that the width is compared as it
    // is: rounding it first would give 600 and the wrong form.
    void settingsForm_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("600") << 600.0 << true;
        QTest::newRow("599") << 599.0 << false;
        QTest::newRow("599.5") << 599.5 << false;
        QTest::newRow("1400") << 1400.0 << true;
    }
    void settingsForm()
    {
        QFETCH(double, width);
        QFETCH(bool, desktop);
        QCOMPARE(settingsFormFor(width) == WidgetSettingsForm::desktop, desktop);
    }

    // Names match by exact case, and a name that is not recognised, the empty one included, falls
    // back to small.
    void sizeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::newRow("large") << "large" << int(WidgetTileSize::large);
        QTest::newRow("Large") << "Large" << int(WidgetTileSize::small);
        QTest::newRow("medium") << "medium" << int(WidgetTileSize::medium);
        QTest::newRow("empty") << "" << int(WidgetTileSize::small);
    }
    void sizeNames()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QCOMPARE(int(WidgetTileSize::fromName(name)), size);
    }

    // One column below 640, two from 640, three from 1000 and no more after that. Both limits
    // belong to the larger count, and 999.9 must not be rounded up to 1000.
    void columns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("639") << 639.0 << 1;
        QTest::newRow("640") << 640.0 << 2;
        QTest::newRow("999") << 999.0 << 2;
        QTest::newRow("999.9") << 999.9 << 2;
        QTest::newRow("1000") << 1000.0 << 3;
        QTest::newRow("2000") << 2000.0 << 3;
        QTest::newRow("0") << 0.0 << 1;
    }
    void columns()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(dashboard_layout::gridColumns(width), columns);
    }

    // The width passes through unchanged between two limits: 2000 is cut to 820, 700 stays, and a
    // negative width becomes 0 so that no tile gets a negative size.
    void listWidth()
    {
        QCOMPARE(dashboard_layout::listTileWidth(2000), 820.0);
        QCOMPARE(dashboard_layout::listTileWidth(700), 700.0);
        QCOMPARE(dashboard_layout::listTileWidth(-5), 0.0);
    }

    void tileSize_data()
    {
        QTest::addColumn<int>("configured"); // -1: none
        QTest::addColumn<QList<int>>("supported");
        QTest::addColumn<int>("size");
        using S = WidgetTileSize;
        // When the configured size is not supported, a smaller supported one is taken: medium
        // here, and small in the next row where medium is not on offer.
        QTest::newRow("large, supports small and medium") << int(WidgetSizeOption::large) << QList<int>{S::small, S::medium}
                                                          << int(S::medium);
        QTest::newRow("large, supports small") << int(WidgetSizeOption::large) << QList<int>{S::small} << int(S::small);
        QTest::newRow("large, supported") << int(WidgetSizeOption::large) << QList<int>{S::small, S::large} << int(S::large);
        QTest::newRow("small, supported") << int(WidgetSizeOption::small) << QList<int>{S::small, S::medium} << int(S::small);
        // With nothing configured, medium is chosen if it is supported, even when it is not first
        // in the list.
        QTest::newRow("none, medium supported") << -1 << QList<int>{S::large, S::medium} << int(S::medium);
        // The fallback without a configured size is small, although the list does not contain it.
        // The result is therefore not guaranteed to be one of the supported sizes.
        QTest::newRow("none, only large") << -1 << QList<int>{S::large} << int(S::small);
    }
    void tileSize()
    {
        QFETCH(int, configured);
        QFETCH(QList<int>, supported);
        QFETCH(int, size);
        QList<WidgetTileSize> sizes;
        for (const int s : supported) sizes << WidgetTileSize::Value(s);
        // -1 is turned into an absent option before the cast, so it never becomes a
        // WidgetSizeOption value.
        const auto option = configured < 0 ? std::nullopt : std::optional(WidgetSizeOption(configured));
        QCOMPARE(int(dashboard_layout::tileSizeFor(option, sizes)), size);
        QVERIFY(dashboard_layout::sizeOptionFor(WidgetTileSize::large) == WidgetSizeOption::large);
    }

    // The target is the index the card holds afterwards, counted in the list as it was before the
    // move. With ABCDE, 1 onto 3 takes B out and puts it at index 3, giving ACDBE; 3 onto 1 gives
    // ADBCE.
    void move_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("order"); // "-": nothing moved
        QTest::newRow("1 onto 3") << 1 << 3 << "ACDBE";
        QTest::newRow("3 onto 1") << 3 << 1 << "ADBCE";
        QTest::newRow("0 onto 4") << 0 << 4 << "BCDEA";
        QTest::newRow("4 onto 0") << 4 << 0 << "EABCD";
        QTest::newRow("onto itself") << 2 << 2 << "-";
        QTest::newRow("onto the next") << 2 << 3 << "ABDCE";
        // A target equal to the list's size is allowed and means the end, so with five cards 5 is
        // valid and 6 is refused. For the card that is already last, the same target moves
        // nothing.
        QTest::newRow("to the end") << 1 << 5 << "ACDEB";
        QTest::newRow("the last to the end") << 4 << 5 << "-";
        QTest::newRow("outside") << 1 << 6 << "-";
        QTest::newRow("negative") << -1 << 2 << "-";
    }
    void move()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, order);
        QList<QChar> cards{'A', 'B', 'C', 'D', 'E'};
        const bool moved = dashboard_layout::moveDropped(cards, from, to);
        // The return value has to agree with the list: true with the new order, or false with the
        // cards left exactly as they were.
        QCOMPARE(moved, order != "-");
        QCOMPARE(QString(cards.constData(), cards.size()), moved ? order : QStringLiteral("ABCDE"));
    }

    // The grid after a drag: the card takes the place of the one it was dropped on, and every column
    // then holds its tiles from the top, spacing apart, with no overlap and no gap; taken in card
    // order, each card sits at the foot of the column that was shortest so far, so the order
    // shown is the card order that is saved. A card without a height takes no place.
    void stackAfterADrag_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("onto");
        QTest::addColumn<QString>("order");
        // Heights A 300, B 200, C 150, D 70, E 100, F 350, G 70, H 150 over three columns:
        // A G | B E H | C D F.
        QTest::newRow("column to column") << 0 << 4 << "BCDEAFGH";
        // H and B share the middle column before the drag, so this move reorders cards that stand
        // in one column.
        QTest::newRow("within a column") << 7 << 1 << "AHBCDEFG";
        QTest::newRow("to the top") << 5 << 0 << "FABCDEGH";
        QTest::newRow("onto the last") << 0 << 7 << "BCDEFGHA";
        // moveDropped changes nothing here, so this row checks the plain stacking of the starting
        // order.
        QTest::newRow("onto itself") << 3 << 3 << "ABCDEFGH";
    }
    void stackAfterADrag()
    {
        QFETCH(int, from);
        QFETCH(int, onto);
        QFETCH(QString, order);
        // A card can lack a height in two ways: "hidden" has a negative one, and "unmeasured" has
        // no entry. Neither may be placed; if one were, its id would turn up in the order compared
        // below.
        const QHash<QString, double> heights{{"A", 300}, {"B", 200}, {"C", 150}, {"D", 70}, {"E", 100},
                                             {"F", 350}, {"G", 70},  {"H", 150}, {"hidden", -1}};
        // The hidden card sits between B and C, so places on screen and indexes in the list differ
        // from C onwards: E is the fifth card shown but has index 5, not 4.
        QStringList cards{"A", "B", "hidden", "C", "D", "E", "F", "G", "H", "unmeasured"};
        // Positions as the grid gives them: in the full list, the hidden cards included.
        const auto at = [&cards](int shown) { return cards.indexOf(QString(QChar('A' + shown))); };
        dashboard_layout::moveDropped(cards, at(from), at(onto));
        const double spacing = 16;
        // For A dropped on E, the columns start with B to 200, C to 150 and D to 70. E goes under
        // D at 86, A under C at 166, F under E at 202, then G and H under B at 216 and 302. The
        // feet are 452, 466 and 552, so the height is 552.
        const dashboard_layout::Stacking stacking = dashboard_layout::stackInOrder(cards, heights, 3, spacing);
        QString shown;
        // The expected feet are worked out again from the tiles in the order they were returned,
        // which makes the loop a check of each placement against those before it.
        QList<double> feet(3, 0.0);
        QList<bool> used(3, false);
        for (const dashboard_layout::PlacedTile& tile : stacking.tiles) {
            shown += tile.id;
            QCOMPARE(tile.height, heights.value(tile.id));
            // min_element returns the first of equal values, so a tie goes to the leftmost column.
            const int shortest = int(std::min_element(feet.cbegin(), feet.cend()) - feet.cbegin());
            QCOMPARE(tile.column, shortest);
            // Spacing is added between tiles and not above a column's first one, which must start
            // at 0.
            QCOMPARE(tile.y, feet[tile.column] + (used[tile.column] ? spacing : 0.0));
            feet[tile.column] = tile.y + tile.height;
            used[tile.column] = true;
        }
        QCOMPARE(shown, order);
        QCOMPARE(stacking.feet, feet);
        // The height is the lowest foot, with no spacing after the last tile.
        QCOMPARE(stacking.height, *std::max_element(feet.cbegin(), feet.cend()));
    }

    void masonry_data()
    {
        QTest::addColumn<QList<double>>("heights");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("placed"); // column@y per tile
        QTest::addColumn<double>("height");
        // With a spacing of 10, the first three tiles leave feet at 300, 100 and 100. The fourth
        // goes to column 1 at 110, which makes it 210 high, so the fifth goes to column 2. The
        // first column stays the tallest, at 300.
        QTest::newRow("shortest column takes the next tile")
            << QList<double>{300, 100, 100, 100, 100} << 3 << "0@0 1@0 2@0 1@110 2@110" << 300.0;
        QTest::newRow("equal columns: the leftmost") << QList<double>{50, 50, 50} << 2 << "0@0 1@0 0@60" << 110.0;
        QTest::newRow("one column stacks") << QList<double>{10, 20} << 1 << "0@0 0@20" << 40.0;
        // A column count of 0 is treated as 1 and gives the same result as the row above.
        QTest::newRow("no columns count as one") << QList<double>{10, 20} << 0 << "0@0 0@20" << 40.0;
        // Tiles are placed in the order given, without looking ahead: the tall one takes the left
        // column on a tie and ends at 510, while the last goes beside it at 110.
        QTest::newRow("a tall tile late") << QList<double>{100, 100, 400, 100} << 2 << "0@0 1@0 0@110 1@110" << 510.0;
        QTest::newRow("no tiles") << QList<double>{} << 3 << "" << 0.0;
    }
    void masonry()
    {
        QFETCH(QList<double>, heights);
        QFETCH(int, columns);
        QFETCH(QString, placed);
        QFETCH(double, height);
        const dashboard_layout::Masonry m = dashboard_layout::placeMasonry(heights, columns, 10);
        QStringList got;
        // The texts follow the input order, so each entry can be read against the height at the
        // same position. Whole numbers print without decimals, which is why the table can say
        // "1@110".
        for (const auto& tile : m.tiles) got << QStringLiteral("%1@%2").arg(tile.column).arg(tile.y);
        QCOMPARE(got.join(' '), placed);
        QCOMPARE(m.height, height);
    }
};

MORVANE_TEST(TileLayoutTest)

#include "tile_layout_tests.moc"
