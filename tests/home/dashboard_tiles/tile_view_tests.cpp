// The rich tile's views, loaded offscreen and driven by objectName: taps reach the right action,
// the audio pieces draw the host's state, the stream poster falls back to its placeholder, the
// accordion opens by its rules, a position report redraws the playing tile alone; and the gallery
// of rich tiles in both modes.

#include "tile_cards.h"

#include "support/kit_harness.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "theme/app_theme.h"
#include "features/home/tiles/rich_tile_enums.h"
#include "features/home/tiles/rich_tile_model.h"
#include "widgets/charts/tile_charts.h"
#include "features/home/tiles/tile_row_view.h"

#include <QAccessible>

#include <QtQuickTest/quicktest.h>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// A host's audio player as the tiles see it: the state, and the toggles and seeks they report.
struct FakePlayer {
    WidgetTileAudio audio;
    QStringList toggled;
    QList<qint64> seeks;

    void set(std::optional<QString> playing, qint64 positionMs, qint64 durationMs, bool playing_ = true, bool loading = false)
    {
        WidgetTileAudioState s;
        s.playingId = std::move(playing);
        s.position = std::chrono::milliseconds(positionMs);
        s.duration = std::chrono::milliseconds(durationMs);
        s.playing = playing_;
        s.loading = loading;
        s.onToggle = [this](const HomeWidgetPreviewItem& item) { toggled << item.id; };
        s.onSeek = [this](std::chrono::milliseconds at) { seeks << at.count(); };
        audio.setState(std::move(s));
    }
};

const QByteArray kOneBody = R"(
    required property RichTileModel bodyTile
    required property RichTileModel otherTile
    RichTileBody { objectName: "body"; width: 420; tile: window.bodyTile }
    RichTileBody { objectName: "other"; y: 1000; width: 420; tile: window.otherTile }
)";

// Two tile bodies in a window over a test root, each over its tile as a host makes it, with a
// player that has selected nothing.
struct TwoBodies {
    TestEnv env;
    FakePlayer player;
    // Before the harness, so that the views go before their tiles.
    RichTileModel bodyTile{env.services()};
    RichTileModel otherTile{env.services()};
    KitHarness h{env.services()};
    QQuickItem* body = nullptr;
    QQuickItem* other = nullptr;

    bool load()
    {
        player.set(std::nullopt, 0, 0, false);
        bodyTile.setRowCap(9);
        for (RichTileModel* tile : {&bodyTile, &otherTile}) tile->setAudio(&player.audio);
        if (!h.load(kOneBody, 460, 1100, "import Morvane.Home\n",
                    {{QStringLiteral("bodyTile"), QVariant::fromValue(&bodyTile)}, {QStringLiteral("otherTile"), QVariant::fromValue(&otherTile)}}))
            return false;
        body = h.item(QStringLiteral("body"));
        other = h.item(QStringLiteral("other"));
        return body && other;
    }
    void show(QQuickItem* on, const char* id, const char* metadata)
    {
        (on == body ? bodyTile : otherTile).setWidget(tileCard(QLatin1String(id), metadata));
    }
};

RichTileModel* tileOf(QQuickItem* body) { return body ? body->property("tile").value<RichTileModel*>() : nullptr; }

// The text of the first item of that name below `root`; "<missing>" when there is none.
QString textOf(QQuickItem* root, const char* name)
{
    QQuickItem* item = findVisualItem(root, QLatin1String(name));
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

bool click(QQuickWindow* window, QQuickItem* item)
{
    // The layouts place their items when the window polishes: click where the item is drawn.
    if (!QQuickTest::qWaitForPolish(window) || !item || !shownOnScreen(item)) return false;
    QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(item));
    return true;
}

// A click on a part of a row's head, where the row draws it.
bool clickPart(QQuickWindow* window, TileRowView* row, TileRowView::Part part)
{
    if (!QQuickTest::qWaitForPolish(window) || !row || !shownOnScreen(row)) return false;
    const QRectF rect = row->partRect(part);
    if (rect.isEmpty()) return false;
    QTest::mouseClick(window, Qt::LeftButton, {}, row->mapToScene(rect.center()).toPoint());
    return true;
}

TileRowView* rowOf(QQuickItem* body, const char* id)
{
    return qobject_cast<TileRowView*>(findVisualItem(body, QStringLiteral("tileRow_") + QLatin1String(id)));
}

} // namespace

class TileViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { NO_QML_WARNINGS(); }

    // The chevron toggles the details and the play button toggles the audio, neither runs the
    // row's tap; a tap elsewhere on the row reports the item and its route.
    void rowTaps()
    {
        TwoBodies w;
        QVERIFY2(w.load(), qPrintable(w.h.errors()));
        QQuickItem* body = w.body;
        FakePlayer& player = w.player;
        KitHarness& h = w.h;
        w.show(body, "rows", R"({"previewItems":[{"id":"p","title":"Play me","meta":{"audioPlayable":true}},
               {"id":"x","title":"Details","route":"/tasks/x","expansion":{"blocks":[{"kind":"meter","label":"Done","value":1.4}]}}]})");
        RichTileModel* tile = tileOf(body);
        QSignalSpy taps(tile, &RichTileModel::itemTapped);
        TileRowView* row = rowOf(body, "x");
        QVERIFY(row);
        QQuickItem* expansion = findVisualItem(row, QStringLiteral("rowExpansion"));
        QVERIFY(!expansion->isVisible());
        QVERIFY(click(h.window(), findVisualItem(row, QStringLiteral("chevronTapArea"))));
        QTRY_VERIFY(expansion->isVisible());
        QVERIFY(tile->rows()->isExpanded(1));
        QTRY_COMPARE(textOf(row, "meterPercent"), QStringLiteral("100%"));
        QVERIFY(clickPart(h.window(), rowOf(body, "p"), TileRowView::Play));
        QCOMPARE(player.toggled, QStringList{QStringLiteral("p")});
        QCOMPARE(taps.count(), 0);
        // The details under the head take no row tap either.
        QVERIFY(click(h.window(), findVisualItem(row, QStringLiteral("detailMeter"))));
        QCOMPARE(taps.count(), 0);
        QVERIFY(clickPart(h.window(), row, TileRowView::Title));
        QCOMPARE(taps.count(), 1);
        QCOMPARE(taps.first().at(0).toString(), QStringLiteral("x"));
        QCOMPARE(taps.first().at(1).toString(), QStringLiteral("/tasks/x"));
        // While the tile takes no taps (refreshing), a row's play button still plays.
        body->setProperty("interactive", false);
        QVERIFY(clickPart(h.window(), row, TileRowView::Title));
        QVERIFY(clickPart(h.window(), rowOf(body, "p"), TileRowView::Play));
        QCOMPARE(taps.count(), 1);
        QCOMPARE(player.toggled.size(), 2);
        body->setProperty("interactive", true);
        // The same item in a new card keeps its row expanded.
        w.show(body, "rows", R"({"previewItems":[{"id":"p","title":"Play me","meta":{"audioPlayable":true}},
               {"id":"x","title":"Details, renamed","expansion":{"blocks":[{"kind":"text","value":"v"}]}}]})");
        QVERIFY(tile->rows()->isExpanded(1));
    }

    // A row whose item changes kind in place (same id) shows the parts of its new kind alone:
    // leading element, trailing icon, chevron and details are made and dropped with it.
    void rowChangesKindInPlace()
    {
        TwoBodies w;
        QVERIFY2(w.load(), qPrintable(w.h.errors()));
        const auto shown = [&w](const char* name) { return shownVisualItems(w.body, QLatin1String(name)).size(); };
        const char* kinds[] = {
            R"({"previewItems":[{"id":"a","title":"A","marker":{"tone":"warning"}}]})",
            R"({"previewItems":[{"id":"a","title":"A.pdf","meta":{"processed":false},"expansion":{"blocks":[{"kind":"text","value":"v"}]}}]})",
            R"({"previewItems":[{"id":"a","title":"A","marker":{"tone":"warning"},"icon":"forum"}]})",
            R"({"previewItems":[{"id":"a","title":"A","meta":{"audioPlayable":true}}]})",
            R"({"previewItems":[{"id":"a","title":"A","marker":{"tone":"warning"}}]})",
        };
        // Drawn: dot, file badge, trailing icon, play button; shown: chevron; made: details.
        const int expected[][6] = {{1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 1, 1}, {1, 0, 1, 0, 0, 0}, {0, 0, 0, 1, 0, 0}, {1, 0, 0, 0, 0, 0}};
        TileRowView* row = nullptr;
        for (size_t i = 0; i < std::size(kinds); ++i) {
            w.show(w.body, "k", kinds[i]);
            if (!row) row = rowOf(w.body, "a");
            QVERIFY(row);
            QCOMPARE(rowOf(w.body, "a"), row); // the same row, changed in place
            int column = 0;
            for (TileRowView::Part part : {TileRowView::Dot, TileRowView::FileBadge, TileRowView::TrailingIcon, TileRowView::Play}) {
                const bool want = expected[i][column++];
                QTRY_COMPARE(row->drawnParts().contains(part), want);
            }
            const qsizetype chevrons = expected[i][column++];
            QTRY_COMPARE(shown("chevronTapArea"), chevrons);
            QTRY_COMPARE(findVisualItem(w.body, QStringLiteral("rowExpansion")) != nullptr, expected[i][5] == 1);
        }
    }

    // A row draws its texts as Text items of the same font, colour and width draw them: at
    // their places, whole and elided on the right by grapheme.
    void rowTextsDrawAsTextItems_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("trailing");
        QTest::addColumn<int>("width");
        QTest::newRow("all fit") << "Shed 2 water flow low" << "Since 06:40" << "Check" << 420;
        QTest::newRow("title elided") << "A title far too long for the one line a narrow row gives it" << "" << "10m ago" << 260;
        QTest::newRow("subtitle elided") << "Supplier call" << "Video, 30 min, with the whole kitchen team and the new supplier" << "" << 240;
        QTest::newRow("accented, elided") << "Caf\u00e9 de\u0301ja\u0300 vu, na\u00efve coo\u0308peration re\u0301sume\u0301 once more" << "" << "" << 250;
    }
    void rowTextsDrawAsTextItems()
    {
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, trailing);
        QFETCH(int, width);
        TestEnv env;
        KitHarness h(env.services());
        QVERIFY2(h.load(R"(
            Rectangle {
                width: 460; height: 300; color: AppTheme.bgCard
                TilePreviewRow { namePrefix: "row_"; width: 1 }
                Text { objectName: "title"; font: AppTheme.bodyMedium; color: AppTheme.txtPrimary; textFormat: Text.PlainText; elide: Text.ElideRight; maximumLineCount: 1 }
                Text { objectName: "subtitle"; font: AppTheme.bodySmall; color: AppTheme.txtSecondary; textFormat: Text.PlainText; elide: Text.ElideRight; maximumLineCount: 1 }
                Text { objectName: "trailing"; font: AppTheme.font(12, 500); color: AppTheme.txtSecondary; textFormat: Text.PlainText }
            })", 460, 300, "import Morvane.Home\n"), qPrintable(h.errors()));
        auto* row = qobject_cast<TileRowView*>(h.item(QStringLiteral("row_")));
        QVERIFY(row);
        auto fields = std::make_shared<TileRowFields>();
        fields->itemId = QStringLiteral("r");
        fields->title = title;
        fields->subtitle = subtitle;
        fields->trailingText = trailing;
        TileRowData data;
        data.fields = fields;
        row->setRow(data);
        row->setWidth(width);
        // Each reference below the row, at the same place in its line and as wide.
        const struct {
            const char* name;
            TileRowView::Part part;
            bool sized;
        } parts[] = {{"title", TileRowView::Title, true}, {"subtitle", TileRowView::Subtitle, true}, {"trailing", TileRowView::TrailingText, false}};
        QList<QPair<QRect, QRect>> compared;
        for (const auto& p : parts) {
            QQuickItem* reference = h.item(QLatin1String(p.name));
            const QRectF at = row->partRect(p.part);
            if (at.isEmpty()) {
                reference->setVisible(false);
                continue;
            }
            reference->setProperty("text", p.part == TileRowView::Title ? title : p.part == TileRowView::Subtitle ? subtitle : trailing);
            reference->setPosition(at.topLeft() + QPointF(0, 120));
            if (p.sized) reference->setWidth(at.width());
            QCOMPARE(reference->height(), at.height());
            if (!p.sized) QCOMPARE(reference->implicitWidth(), at.width());
            const QRect drawn = at.adjusted(-2, -2, 2, 2).toAlignedRect();
            compared.append({drawn, drawn.translated(0, 120)});
        }
        QVERIFY(!compared.isEmpty());
        QVERIFY(QQuickTest::qWaitForPolish(h.window()));
        const QImage shot = h.window()->grabWindow();
        for (const auto& [drawn, reference] : compared) QCOMPARE(shot.copy(drawn), shot.copy(reference));
        QVERIFY(row->drawnParts().contains(TileRowView::Title));
    }

    // While assistive technology is on, a row reads as the static text its texts were.
    void rowReadsAsText()
    {
        TwoBodies w;
        QVERIFY2(w.load(), qPrintable(w.h.errors()));
        w.show(w.body, "a", R"({"previewItems":[{"id":"a","title":"Supplier call","subtitle":"Video, 30 min",
               "meta":{"eventType":"meeting"},"trailing":{"kind":"status","value":"Moved"}}]})");
        QAccessible::setActive(true);
        QAccessibleInterface* row = QAccessible::queryAccessibleInterface(rowOf(w.body, "a"));
        QVERIFY(row);
        QCOMPARE(row->role(), QAccessible::StaticText);
        QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Supplier call\nVideo, 30 min\nMoved"));
        // A row made while it is on is described as it is made.
        w.show(w.body, "b", R"({"previewItems":[{"id":"b","title":"Renew the licence"}]})");
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(rowOf(w.body, "b"));
        QVERIFY(made);
        QCOMPARE(made->text(QAccessible::Name), QStringLiteral("Renew the licence"));
        QAccessible::setActive(false);
    }

    // A trailing time reads against the root's clock.
    void trailingTimeOnTheClock()
    {
        TwoBodies w;
        w.env.clock().set(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
        QVERIFY2(w.load(), qPrintable(w.h.errors()));
        w.show(w.body, "t", R"({"previewItems":[{"id":"a","title":"A","trailing":{"kind":"time","value":"2026-03-04T08:58:01"}}]})");
        QCOMPARE(rowOf(w.body, "a")->trailingText(), QStringLiteral("1m ago"));
    }

    // The playbar reads "generating" and still toggles; playing with a known duration it shows
    // the bar, also when paused; the progress strip's slider is off at total 0 and seeks in
    // whole milliseconds.
    void audioPieces()
    {
        TwoBodies w;
        QVERIFY2(w.load(), qPrintable(w.h.errors()));
        QQuickItem* body = w.body;
        FakePlayer& player = w.player;
        KitHarness& h = w.h;
        w.show(body, "digest", R"({"playbar":{"digestId":"d7","title":"Evening"},"previewItems":[{"id":"ep","title":"Episode","meta":{"audioPlayable":true}}]})");
        RichTileModel* tile = tileOf(body);
        QSignalSpy routes(tile, &RichTileModel::openRoute);
        QQuickItem* readText = findVisualItem(body, QStringLiteral("playbarReadText"));
        QVERIFY(readText);
        QCOMPARE(readText->property("text").toString(), QStringLiteral("Play or Read the Evening Digest  (audio generating)"));
        QVERIFY(click(h.window(), findVisualItem(body, QStringLiteral("playbarToggle"))));
        QCOMPARE(player.toggled, QStringList{QStringLiteral("d7")});
        QVERIFY(click(h.window(), findVisualItem(body, QStringLiteral("playbarReadTapArea"))));
        QCOMPARE(routes.count(), 1);
        QCOMPARE(routes.first().first().toString(), QStringLiteral("/digest/d7"));

        player.set(QStringLiteral("d7"), 30'000, 120'000, false);
        QQuickItem* progress = findVisualItem(body, QStringLiteral("playbarProgress"));
        QTRY_VERIFY(shownOnScreen(progress));
        QVERIFY(!shownOnScreen(findVisualItem(body, QStringLiteral("playbarRead"))));

        // The row's own audio: the strip shows 0:00 / 0:00 with the slider off while fetching.
        player.set(QStringLiteral("ep"), 0, 0, false, true);
        QTRY_VERIFY(shownOnScreen(findVisualItem(body, QStringLiteral("playSpinner"))));
        QQuickItem* slider = nullptr;
        QTRY_VERIFY((slider = findVisualItem(body, QStringLiteral("progressSlider"))));
        QVERIFY(!slider->isEnabled());
        QCOMPARE(textOf(body, "progressTime"), QStringLiteral("0:00 / 0:00"));
        player.set(QStringLiteral("ep"), 5'000, 62 * 60'000);
        QTRY_VERIFY(!findVisualItem(body, QStringLiteral("playSpinner")));
        QTRY_VERIFY(slider->isEnabled());
        QCOMPARE(textOf(body, "progressTime"), QStringLiteral("0:05 / 1:02:00"));
        QCOMPARE(slider->property("value").toDouble(), 5000.0);
        tile->seek(1234.7);
        QCOMPARE(player.seeks, QList<qint64>{1234});
    }

    // A position report redraws the playing tile only: the other tile's model emits nothing.
    void positionReportTouchesThePlayingTile()
    {
        TwoBodies w;
        QVERIFY2(w.load(), qPrintable(w.h.errors()));
        QQuickItem* body = w.body;
        QQuickItem* other = w.other;
        FakePlayer& player = w.player;
        player.set(QStringLiteral("ep"), 1000, 60'000);
        w.show(body, "a", kPlaybarCard);
        w.show(other, "b", kEveryRowCard);
        QSignalSpy playing(tileOf(body), &RichTileModel::audioViewChanged);
        QSignalSpy idle(tileOf(other), &RichTileModel::audioViewChanged);
        QSignalSpy idleRows(tileOf(other)->rows(), &QAbstractItemModel::dataChanged);
        player.set(QStringLiteral("ep"), 2000, 60'000);
        QCOMPARE(playing.count(), 0); // "ep" is not one of its rows either
        player.set(QStringLiteral("ep1"), 2000, 60'000);
        QCOMPARE(playing.count(), 1);
        player.set(QStringLiteral("ep1"), 3000, 60'000);
        QCOMPARE(playing.count(), 2);
        QCOMPARE(idle.count(), 0);
        QCOMPARE(idleRows.count(), 0);
    }

    void streamPoster()
    {
        TwoBodies w;
        QVERIFY2(w.load(), qPrintable(w.h.errors()));
        QQuickItem* body = w.body;
        KitHarness& h = w.h;
        TestEnv& env = w.env;
        w.show(body, "cam", kStreamCard);
        RichTileModel* tile = tileOf(body);
        QVERIFY(shownOnScreen(findVisualItem(body, QStringLiteral("streamPlaceholder"))));
        QVERIFY(shownOnScreen(findVisualItem(body, QStringLiteral("streamPlayMark"))));
        QVERIFY(shownOnScreen(findVisualItem(body, QStringLiteral("streamCaption"))));
        QSignalSpy routes(tile, &RichTileModel::openRoute);
        QVERIFY(click(h.window(), findVisualItem(body, QStringLiteral("streamTapArea"))));
        QCOMPARE(routes.count(), 1);
        QCOMPARE(routes.first().first().toString(), QStringLiteral("https://stream.invalid/live/dining"));

        // A poster that fails to load: the placeholder stays; an address not http(s) opens nothing.
        const QString poster = env.server().origin() + QStringLiteral("/missing.jpg");
        tile->setWidget(tileCard(QStringLiteral("cam"),
            QString::fromUtf8(R"({"previewVisual":{"kind":"stream","embedUrl":"%1","posterUrl":"%2"}})").arg(QStringLiteral("file:///etc/passwd"), poster).toUtf8().constData()));
        QQuickItem* image = findVisualItem(body, QStringLiteral("streamImage"));
        QTRY_COMPARE(image->property("status").toInt(), 3); // Image.Error
        QVERIFY(shownOnScreen(findVisualItem(body, QStringLiteral("streamPlaceholder"))));
        QVERIFY(!shownOnScreen(findVisualItem(body, QStringLiteral("streamCaption"))));
        tile->openStream();
        QCOMPARE(routes.count(), 1);
        morvane::test::WarningLog::take(); // the image's own line about the failed load
    }

    void suggestionsFold()
    {
        TwoBodies w;
        QVERIFY2(w.load(), qPrintable(w.h.errors()));
        QQuickItem* body = w.body;
        KitHarness& h = w.h;
        w.show(body, "s", kStatsCard);
        RichTileModel* tile = tileOf(body);
        QCOMPARE(tile->moreSuggestionsText(), QStringLiteral("2 more suggestions"));
        QCOMPARE(shownVisualItems(body, QStringLiteral("statCard")).size(), 3);
        QCOMPARE(shownVisualItems(body, QStringLiteral("analysisBullet")).size(), 3);
        QVERIFY(!shownOnScreen(findVisualItem(body, QStringLiteral("suggestionsFurther"))));
        QVERIFY(click(h.window(), findVisualItem(body, QStringLiteral("suggestionsFoldTapArea"))));
        QTRY_VERIFY(shownOnScreen(findVisualItem(body, QStringLiteral("suggestionsFurther"))));
        QSignalSpy routes(tile, &RichTileModel::openRoute);
        tile->openSuggestion(2);
        QCOMPARE(routes.first().first().toString(), QStringLiteral("/reports"));
        // A different number of actions starts the block folded again.
        w.show(body, "s", R"({"suggestedActions":[{"title":"One"},{"title":"Two"}]})");
        QVERIFY(!tile->suggestionsUnfolded());
        QCOMPARE(tile->moreSuggestionsText(), QStringLiteral("1 more suggestion"));
    }

    void accordion()
    {
        TestEnv env;
        RichTileModel model(env.services());
        model.setWidget(tileCard(QStringLiteral("q"), kSectionedCard));
        KitHarness h(env.services());
        QVERIFY2(h.load("required property RichTileModel bodyTile\n"
                        "RichTileBody { objectName: \"body\"; width: 420; height: 460; sectioned: true; tile: window.bodyTile }",
                        460, 600, "import Morvane.Home\n", {{QStringLiteral("bodyTile"), QVariant::fromValue(&model)}}),
                 qPrintable(h.errors()));
        QQuickItem* body = h.item(QStringLiteral("body"));
        RichTileModel* tile = tileOf(body);
        QCOMPARE(tile->sections().size(), 3);
        QCOMPARE(tile->openSection(), 0);
        const auto header = [&](int i) { return findVisualItem(body, QStringLiteral("sectionHeader_%1").arg(i)); };
        QVERIFY(click(h.window(), header(2)));
        QCOMPARE(tile->openSection(), 2);
        QQuickItem* summary = findVisualItem(header(0), QStringLiteral("sectionSummary"));
        QTRY_VERIFY(shownOnScreen(summary));
        QCOMPARE(summary->property("text").toString(), QStringLiteral("2 items"));
        QVERIFY(click(h.window(), header(2)));
        QCOMPARE(tile->openSection(), 0);
        QVERIFY(click(h.window(), header(0)));
        QCOMPARE(tile->openSection(), 0);
        // Sections that change under an invalid index: the first opens.
        QVERIFY(click(h.window(), header(2)));
        tile->setWidget(tileCard(QStringLiteral("q"), R"({"actionQueue":{"items":[{"id":"pa1"}]}})"));
        QCOMPARE(tile->sections().size(), 1);
        QCOMPARE(tile->openSection(), 0);
        QTRY_VERIFY(shownOnScreen(findVisualItem(body, QStringLiteral("actionQueueCard"))));
    }

    // What the window shows of a chart is what painting it in place draws: its picture painted
    // ahead on a worker thread as made, and never that picture once a change made it stale (the
    // window is compared with a chart made in the changed state at once, until the new data's
    // lines have moved into place).
    void trendPictureAhead_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("as made") << "";
        QTest::newRow("grid colour") << "grid";
        QTest::newRow("resized") << "size";
        QTest::newRow("labels") << "labels";
        QTest::newRow("new data, once its lines have moved") << "data";
        QTest::newRow("pressed") << "press";
        QTest::newRow("pressed and released") << "release";
    }
    void trendPictureAhead()
    {
        QFETCH(QString, change);
        const auto make = [](TrendChart& chart, const QString& changed) {
            chart.setPosition(QPointF(10, 20));
            chart.setSize(changed == QLatin1String("size") ? QSizeF(300, 150) : QSizeF(380, 120));
            chart.setGridColor(changed == QLatin1String("grid") ? QColor(200, 0, 0) : QColor(0, 0, 0, 20));
            chart.setLabelColor(QColor(0x88, 0x88, 0x88));
            chart.setXLabels(changed == QLatin1String("labels") ? QStringList{"A", "B", "C", "D"} : QStringList{"Mon", "Tue", "Wed", "Thu"});
            const QVariantList reddit = changed == QLatin1String("data") ? QVariantList{60, 10, 15, 80} : QVariantList{30, 20, 50, 45};
            chart.setSeries({QVariantMap{{"label", "twitter"}, {"points", QVariantList{10, 40, 25, 60}}}, QVariantMap{{"label", "reddit"}, {"points", reddit}}});
            if (changed == QLatin1String("press") || changed == QLatin1String("release")) chart.touchAt(chart.plotRect(chart.size()).right());
            if (changed == QLatin1String("release")) chart.release();
        };
        QQuickWindow window;
        window.setColor(Qt::white);
        window.resize(420, 200);
        window.show();
        TrendChart chart(window.contentItem());
        make(chart, QString());
        window.grabWindow(); // the first picture shown, then the change made over it
        make(chart, change);

        TrendChart twin;
        make(twin, change);
        QImage inPlace(twin.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        inPlace.fill(Qt::transparent);
        {
            QPainter painter(&inPlace);
            painter.setRenderHint(QPainter::Antialiasing);
            twin.draw(&painter, twin.size());
        }
        QImage expected(inPlace.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.drawImage(0, 0, inPlace);
        }
        const auto shown = [&] { return window.grabWindow().copy(QRect(QPoint(10, 20), expected.size())).convertToFormat(QImage::Format_RGB32); };
        QTRY_COMPARE(shown(), expected);
    }

    void gallery_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "tiles_light.png";
        QTest::newRow("dark") << true << "tiles_dark.png";
    }
    void gallery()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        TestEnv env;
        env.clock().set(QDateTime(QDate(2026, 3, 4), QTime(9, 15)));
        // Before the harness, so that the views go before their tiles.
        std::vector<std::unique_ptr<RichTileModel>> tiles;
        KitHarness h(env.services());
        AppTheme::of(env.services()).setDark(dark);
        // One player plays the digest, another a row of the rows card (the progress strip).
        FakePlayer digest, row;
        digest.set(QStringLiteral("digest-7"), 95'000, 62 * 60'000);
        row.set(QStringLiteral("play"), 40'000, 4 * 60'000);
        const struct {
            const char* name;
            const char* card;
            quint32 color;
        } cards[] = {
            {"galleryRows", kEveryRowCard, 0xFFD97548u},   {"galleryStats", kStatsCard, 0xFF2D8B3Du},
            {"galleryTrend", kTrendCard, 0xFF0078D4u},     {"galleryStream", kStreamCard, 0xFFD97548u},
            {"galleryPlaybar", kPlaybarCard, 0xFF8B7BB8u}, {"gallerySectioned", kSectionedCard, 0xFFD97548u},
        };
        // Each body's tile as a host makes it: the card, its audio and the rows card's cap.
        QVariantMap byName;
        for (const auto& c : cards) {
            const bool rows = QLatin1String(c.name) == QLatin1String("galleryRows");
            auto& tile = tiles.emplace_back(std::make_unique<RichTileModel>(env.services()));
            tile->setAudio(rows ? &row.audio : &digest.audio);
            if (rows) tile->setRowCap(9);
            tile->setWidget(tileCard(QLatin1String(c.name), c.card, c.color));
            byName.insert(QLatin1String(c.name), QVariant::fromValue(tile.get()));
        }
        QQuickWindow* window = h.loadFile(QStringLiteral(MORVANE_TILES_GALLERY), byName);
        QVERIFY2(window, qPrintable(h.errors()));
        QQuickItem* rowsBody = h.item(QStringLiteral("galleryRows"));
        tileOf(rowsBody)->rows()->toggleExpanded(5);
        // The details at rest: the picture is taken after their 200 ms fade and growth.
        QQuickItem* expansion = findVisualItem(findVisualItem(rowsBody, QStringLiteral("tileRow_file")), QStringLiteral("rowExpansion"));
        QVERIFY(expansion);
        QTRY_COMPARE(expansion->opacity(), 1.0);
        QTRY_VERIFY(expansion->height() > 100 && expansion->height() == expansion->childItems().first()->implicitHeight());
        QVERIFY(shownOnScreen(findVisualItem(rowsBody, QStringLiteral("detailMeter"))));
        QVERIFY(shownOnScreen(findVisualItem(rowsBody, QStringLiteral("audioProgressStrip"))));
        QVERIFY(shownOnScreen(findVisualItem(h.item(QStringLiteral("galleryPlaybar")), QStringLiteral("playbarProgress"))));
        QVERIFY(shownOnScreen(findVisualItem(h.item(QStringLiteral("galleryTrend")), QStringLiteral("tileTrendChart"))));
        QCOMPARE(shownVisualItems(h.item(QStringLiteral("galleryStats")), QStringLiteral("statCard")).size(), 3);
        const QImage image = saveGalleryShot(window, QStringLiteral(MORVANE_GALLERY_OUT), file);
        QVERIFY(!image.isNull());

        // A press on the trend chart's last position shows the raw values there; a release hides them.
        auto* chart = qobject_cast<TrendChart*>(findVisualItem(h.item(QStringLiteral("galleryTrend")), QStringLiteral("tileTrendChart")));
        QVERIFY(chart);
        QTest::mousePress(window, Qt::LeftButton, {}, chart->mapToScene(chart->plotRect(chart->size()).topRight() + QPointF(-2, 20)).toPoint());
        QCOMPARE(chart->touchedIndex(), 6);
        QCOMPARE(chart->tooltipLines(), (QStringList{QStringLiteral("Sun\nX: 360"), QStringLiteral("Instagram: 3.3K"), QStringLiteral("Mastodon: 90")}));
        QCOMPARE(chart->legend().size(), 3); // the silent series is left out
        QTest::mouseRelease(window, Qt::LeftButton, {}, chart->mapToScene(QPointF(10, 10)).toPoint());
        QCOMPARE(chart->touchedIndex(), -1);
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(TileViewTest)

#include "tile_view_tests.moc"
