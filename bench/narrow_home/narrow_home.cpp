// What the narrow home's carousel costs with 50 cards: from handing it the cards to its first
// frame with the software renderer, then the frame time of paging through the cards one page at
// a time (each page a large sectioned tile with rows, a trend chart and the analysis).
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_narrow_home
// Targets: first frame under 300 ms; a page's frame under 16 ms.

#include "app/app_services.h"
#include "theme/app_theme.h"
#include "utils/json.h"
#include "features/home/tiles/rich_tile_model.h"
#include "features/home/dashboard/dashboard_cards.h"
#include "features/home/landing/mobile_home_controller.h"
#include "features/home/tiles/mobile_carousel_model.h"

#include <nlohmann/json.hpp>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatCardsPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneComposerPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneHomePlugin)

namespace {
constexpr int kCards = 50;

HomeWidget benchCard(int index)
{
    Json items = Json::array();
    for (int r = 0; r < 8; ++r) {
        items.push_back(Json{{"id", QStringLiteral("c%1-r%2").arg(index).arg(r).toStdString()},
                             {"title", QStringLiteral("Row %1 of card %2").arg(r).arg(index).toStdString()},
                             {"subtitle", "A subtitle that fits on one line"},
                             {"trailing", {{"kind", "count"}, {"value", r * 3}, {"tone", "info"}}}});
    }
    Json points = Json::array();
    for (int p = 0; p < 14; ++p) points.push_back(100 + (p * 37 + index) % 90);
    HomeWidget card;
    card.id = QStringLiteral("bench_%1").arg(index);
    card.title = QStringLiteral("Card %1").arg(index);
    card.color = 0xFFD97548u;
    card.metadata = std::make_shared<const Json>(Json{
        {"previewItems", items},
        {"previewVisual", {{"kind", "multiLine"}, {"multiSeries", Json::array({Json{{"label", "a"}, {"points", points}}})}}},
        {"analysis", {{"headline", "What the assistant sees"}, {"bullets", Json::array({"One", "Two"})}}},
        {"suggestedActions", Json::array({Json{{"title", "Do the next thing"}}})}});
    return card;
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The views read the theme and the shell's tables from the composition root, as in the app;
    // its settings go to the test location, never the user's own.
    QStandardPaths::setTestModeEnabled(true);
    AppServices services;
    // The theme registers the icon font; the app makes it before its window, so that no frame
    // of the window throws its font engines away for it (work the app never does).
    AppTheme::of(services);
    QQmlEngine engine;
    services.attachTo(&engine);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.resize(390, 844);
    window.show();
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Morvane\nimport Morvane.Home\nMobileWidgetCarousel { width: 390; height: 844 }",
                      QUrl(QStringLiteral("qrc:/bench_narrow_home.qml")));
    QVariantList cards;
    for (int i = 0; i < kCards; ++i) cards << QVariant::fromValue(benchCard(i));
    // The carousel's model as the page has it: its owner, the phone home's controller, makes it
    // when the view first asks. The owner is not started (no card source loads), so the cards
    // are handed to its carousel as the owner feeds it once a load has ended.
    const auto carouselView = [&component, &window](MobileHomeController& owner) -> std::unique_ptr<QObject> {
        std::unique_ptr<QObject> view(component.createWithInitialProperties({{"model", QVariant::fromValue(owner.carousel())}}));
        if (view) qobject_cast<QQuickItem*>(view.get())->setParentItem(window.contentItem());
        return view;
    };
    const auto handCards = [](MobileHomeController& owner, const QVariantList& list) {
        owner.carousel()->setCompiling(false);
        owner.carousel()->setWidgets(list);
    };
    // A first carousel compiles the QML, so that the run below measures the carousel alone.
    {
        MobileHomeController warmOwner(services, nullptr);
        std::unique_ptr<QObject> warm = carouselView(warmOwner);
        if (!warm) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return 1;
        }
        handCards(warmOwner, QVariantList{cards.first()});
        window.grabWindow();
    }

    MobileHomeController owner(services, nullptr);
    QElapsedTimer t;
    t.start();
    std::unique_ptr<QObject> carousel = carouselView(owner);
    auto* item = qobject_cast<QQuickItem*>(carousel.get());
    handCards(owner, cards);
    window.grabWindow();
    const double firstFrame = t.nsecsElapsed() / 1e6;

    // Paging: each next page, jumped to and drawn.
    auto* pager = item->findChild<QObject*>(QStringLiteral("carouselPager"));
    // Every card must be a page, or the times measure an empty pager.
    if (!pager || pager->property("count").toInt() != kCards) {
        std::fprintf(stderr, "the carousel shows %d pages, not %d\n", pager ? pager->property("count").toInt() : 0, kCards);
        return 1;
    }
    std::vector<double> frames;
    for (int page = 1; page < kCards; ++page) {
        t.restart();
        pager->setProperty("highlightMoveDuration", 0);
        pager->setProperty("currentIndex", page);
        window.grabWindow();
        frames.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(frames.begin(), frames.end());
    double sum = 0;
    for (double f : frames) sum += f;
    std::printf("%d cards: first frame %.1f ms (target < 300)\n", kCards, firstFrame);
    std::printf("paging: %.2f ms a frame on average, median %.2f, worst %.2f (target < 16)\n", sum / double(frames.size()),
                frames[frames.size() / 2], frames.back());
    return 0;
}
