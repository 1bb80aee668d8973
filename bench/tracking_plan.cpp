// What a large tracking plan costs: a plan of 10 sections of 50 rows read from its reply text,
// made into the page's drafts (median of 20 runs; target under 10 ms), the maps its cards draw
// from them, and the time from making the cards in a window under the software renderer to their
// first frame (target under 150 ms).
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_tracking_plan

#include "app/app_services.h"
#include "pages/onboarding_v2/tracking_sections_model.h"
#include "services/onboarding/onboarding_tracking_plan_api.h"
#include "utils/json.h"
#include "widgets/onboarding/tracking_section_card.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)

namespace {

std::string benchTrackingPlanText()
{
    Json sections = Json::array();
    for (int s = 0; s < 10; ++s) {
        Json rows = Json::array();
        for (int r = 0; r < 50; ++r) {
            rows.push_back(Json{{"rowId", "r" + std::to_string(s) + "-" + std::to_string(r)},
                                {"source", "Feed number " + std::to_string(r)},
                                {"identifier", "https://news.example/" + std::to_string(r)},
                                {"cadenceMinutes", r % 3 == 0 ? Json(nullptr) : Json(360)},
                                {"cadenceOptions", Json::parse(R"([{"label":"Every hour","value":60},{"label":"Every 6 hours","value":360}])")},
                                {"why", "Because it tells me what changes for your business this week."},
                                {"ticked", r % 4 != 0}});
        }
        sections.push_back(Json{{"key", "section-" + std::to_string(s)},
                                {"title", "Section " + std::to_string(s)},
                                {"helpsWith", Json{{"goalIds", Json::array({"g1"})}, {"line", "For the launch."}}},
                                {"connect", Json{{"mode", "choice"}, {"providers", Json::array({Json{{"provider", "twitter"}, {"displayName", "X"}}})}}},
                                {"rows", rows}});
    }
    return Json{{"data", Json{{"timezone", Json{{"label", "India"}}}, {"sections", sections}}}}.dump();
}

QList<TrackingSectionDraft> benchTrackingDrafts(const std::string& text)
{
    const Json body = Json::parse(text);
    const TrackingPlanResponse plan = TrackingPlanResponse::fromJson(body["data"]);
    QList<TrackingSectionDraft> drafts;
    for (const TrackingSectionDto& section : plan.sections) drafts.append(TrackingSectionDraft::fromApi(section));
    return drafts;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const std::string text = benchTrackingPlanText();
    std::vector<double> reads;
    std::vector<double> views;
    QList<QVariantMap> maps;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QList<TrackingSectionDraft> drafts = benchTrackingDrafts(text);
        reads.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        maps.clear();
        for (const TrackingSectionDraft& draft : drafts)
            maps.append(tracking_card::sectionView(draft, {}, std::nullopt, false, QDate(2026, 6, 1)));
        views.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(reads.begin(), reads.end());
    std::sort(views.begin(), views.end());
    const double read = reads[reads.size() / 2];
    std::printf("read and drafts of 10 x 50 rows: median %.2f ms (target under 10 ms): %s\n", read, read < 10 ? "met" : "missed");
    std::printf("the cards' maps of those drafts: median %.2f ms\n", views[views.size() / 2]);

    AppServices services;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    TrackingSectionsModel model;
    model.setSections(maps);
    QQmlComponent component(&engine);
    // The page's list: the cards in a ListView as wide as the page's column.
    component.setData("import QtQuick\nimport Morvane\nWindow { width: 1100; height: 900; visible: true; color: AppTheme.bg\n"
                      "property TrackingSectionsModel sections\n"
                      "ListView { id: list; anchors.fill: parent; spacing: 16; model: sections\n"
                      "header: Item { width: list.width; height: 32 }\n"
                      "delegate: Item { id: slot; required property var sectionView; width: list.width; height: card.implicitHeight\n"
                      "TrackingSectionCard { id: card; x: 46; width: 1008; section: slot.sectionView } } } }",
                      QUrl(QStringLiteral("qrc:/bench_tracking_plan.qml")));
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QObject> root(component.createWithInitialProperties({{"sections", QVariant::fromValue(&model)}}));
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    double firstFrame = -1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
        if (firstFrame < 0) firstFrame = timer.nsecsElapsed() / 1e6;
        app.quit();
    });
    app.exec();
    std::printf("first frame of the cards: %.1f ms (target under 150 ms): %s\n", firstFrame, firstFrame < 150 ? "met" : "missed");
    return 0;
}
