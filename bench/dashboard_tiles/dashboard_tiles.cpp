// What the dashboard's rich tiles cost: 50 rich tile bodies, each with seven preview rows and a
// trend chart, from making them to the first frame with the software renderer; then what one
// position report of the digest player costs, and how many tiles it redraws (one should: the
// tile whose row plays).
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_dashboard_tiles
// Targets: first frame under 300 ms; a position report under 1 ms, no other tile redrawn.

#include "widgets/charts/tile_charts.h"
#include "app/app_services.h"
#include "theme/app_theme.h"
#include "utils/json.h"
#include "features/home/tiles/rich_tile_model.h"
#include "features/home/tiles/widget_tile_audio.h"

#include <nlohmann/json.hpp>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatCardsPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneComposerPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneHomePlugin)

namespace {
constexpr int kTiles = 50;
constexpr int kRows = 7;

HomeWidget benchCard(int tile)
{
    Json items = Json::array();
    const char* platforms[] = {"twitter", "instagram", "linkedin", "reddit"};
    for (int r = 0; r < kRows; ++r) {
        Json item{{"id", QStringLiteral("t%1-r%2").arg(tile).arg(r).toStdString()},
                  {"title", QStringLiteral("Row %1 of tile %2").arg(r).arg(tile).toStdString()},
                  {"subtitle", "A subtitle that fits on one line"}};
        if (r == 0) item["meta"] = Json{{"audioPlayable", true}};
        else if (r % 3 == 1) item["meta"] = Json{{"platform", platforms[r % 4]}};
        else if (r % 3 == 2) item["trailing"] = Json{{"kind", "count"}, {"value", r * 7}, {"tone", "warning"}};
        else item["marker"] = Json{{"tone", "success"}};
        items.push_back(item);
    }
    Json series = Json::array();
    for (int s = 0; s < 3; ++s) {
        Json points = Json::array();
        for (int p = 0; p < 14; ++p) points.push_back(100 + (p * 37 + s * 53 + tile) % 90);
        series.push_back(Json{{"label", platforms[s]}, {"points", points}});
    }
    Json labels = Json::array();
    for (int p = 0; p < 14; ++p) labels.push_back(QStringLiteral("D%1").arg(p + 1).toStdString());
    HomeWidget card;
    card.id = QStringLiteral("bench_%1").arg(tile);
    card.color = 0xFFD97548u;
    card.metadata = std::make_shared<const Json>(Json{
        {"previewItems", items},
        {"previewVisual", {{"kind", "multiLine"}, {"multiSeries", series}, {"xAxisLabels", labels}}},
        {"analysis", {{"headline", "What the assistant sees"}, {"bullets", Json::array({"One", "Two"})}}},
        {"suggestedActions", Json::array({Json{{"title", "Do the next thing"}}})}});
    return card;
}

WidgetTileAudioState playing(const QString& id, qint64 positionMs)
{
    WidgetTileAudioState s;
    s.playingId = id;
    s.position = std::chrono::milliseconds(positionMs);
    s.duration = std::chrono::milliseconds(180'000);
    s.playing = true;
    return s;
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The views read the theme and the shell's tables from the composition root, as in the app;
    // its settings go to the test location, never the user's own.
    QStandardPaths::setTestModeEnabled(true);
    AppServices services;
    // The theme registers the icon font. The app makes it before its window (the window step
    // starts with it); made later, by the first view that reads it, the font database's change
    // would make the window's next frame drop every font engine and lay out its texts again,
    // and the tiles below would make the engines anew: work the app never does.
    AppTheme::of(services);
    QQmlEngine engine;
    services.attachTo(&engine);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    WidgetTileAudio audio;
    audio.setState(playing(QStringLiteral("nothing"), 0));

    QQuickWindow window;
    window.resize(1400, 1000);
    window.show();
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Morvane\nimport Morvane.Home\nRichTileBody { width: 420 }", QUrl(QStringLiteral("qrc:/bench_rich_tile.qml")));
    // Each tile's model as its host makes it: the card, the row cap and the host's audio.
    const auto tileModel = [&services](const HomeWidget& card, WidgetTileAudio* audio) {
        auto model = std::make_unique<RichTileModel>(services);
        model->setRowCap(7);
        model->setAudio(audio);
        model->setWidget(card);
        return model;
    };
    // One tile first compiles the QML, so that the run below measures the tiles alone.
    {
        const std::unique_ptr<RichTileModel> warmModel = tileModel(benchCard(999), nullptr);
        std::unique_ptr<QObject> warm(component.createWithInitialProperties({{"tile", QVariant::fromValue(warmModel.get())}}));
        if (!warm) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return 1;
        }
        qobject_cast<QQuickItem*>(warm.get())->setParentItem(window.contentItem());
        window.grabWindow();
    }
    std::vector<HomeWidget> cards;
    for (int i = 0; i < kTiles; ++i) cards.push_back(benchCard(i));

    QElapsedTimer t;
    t.start();
    std::vector<std::unique_ptr<RichTileModel>> tileModels;
    std::vector<std::unique_ptr<QObject>> tiles;
    for (int i = 0; i < kTiles; ++i) {
        tileModels.push_back(tileModel(cards[size_t(i)], &audio));
        std::unique_ptr<QObject> tile(component.createWithInitialProperties({{"tile", QVariant::fromValue(tileModels.back().get())}}));
        auto* item = qobject_cast<QQuickItem*>(tile.get());
        item->setParentItem(window.contentItem());
        item->setX((i % 3) * 440);
        item->setY((i / 3) * 40); // overlapping: all of them are drawn in the first frame
        tiles.push_back(std::move(tile));
    }
    const double made = t.nsecsElapsed() / 1e6;
    window.grabWindow();
    const double firstFrame = t.nsecsElapsed() / 1e6;

    // The first tile's first row plays: one report to start, then the measured ones.
    std::vector<RichTileModel*> models;
    for (auto& tile : tiles) models.push_back(tile->property("tile").value<RichTileModel*>());
    int emitted = 0;
    for (RichTileModel* m : models) QObject::connect(m, &RichTileModel::audioViewChanged, [&emitted] { ++emitted; });
    audio.setState(playing(QStringLiteral("t0-r0"), 1000));
    window.grabWindow();
    constexpr int kReports = 200;
    emitted = 0;
    const int paintedBefore = TrendChart::paintCount();
    t.restart();
    for (int i = 0; i < kReports; ++i) audio.setState(playing(QStringLiteral("t0-r0"), 2000 + i * 250));
    const double perReport = t.nsecsElapsed() / 1e6 / kReports;
    window.grabWindow();
    const int painted = TrendChart::paintCount() - paintedBefore;
    std::printf("%d rich tiles, %d rows and a trend chart each: first frame %.1f ms (target < 300): making them %.1f, the frame %.1f\n",
                kTiles, kRows, firstFrame, made, firstFrame - made);
    std::printf("position report: %.3f ms each (target < 1), %d of %d tiles redrawn per report, %d charts repainted in the frame after\n",
                perReport, emitted / kReports, kTiles, painted);
    return 0;
}
