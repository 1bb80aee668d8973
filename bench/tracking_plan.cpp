// What a large tracking plan costs: a plan of 10 sections of 50 rows read from its reply text,
// made into the page's drafts (median of 20 runs; target under 10 ms), the maps its cards draw
// from them, and the time from making the cards in a window already drawn (as the shell's is when
// the page opens) under the software renderer to their first frame (target under 150 ms). The cards' parts are entries of one lazy list, as on the
// page, so the first frame makes only the rows in sight.
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_tracking_plan

#include "app/app_services.h"
#include "features/onboarding/plans/tracking_sections_model.h"
#include "features/onboarding/plans/onboarding_tracking_plan_api.h"
#include "utils/json.h"
#include "features/onboarding/plans/tracking_section_card.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatCardsPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneComposerPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneOnboardingPlugin)

namespace {

// A text and a number; appended rather than added, which GCC 12's optimiser warns of falsely.
std::string benchTrackingText(const char* text, int number)
{
    std::string out(text);
    out.append(std::to_string(number));
    return out;
}

std::string benchTrackingPlanText()
{
    Json sections = Json::array();
    for (int s = 0; s < 10; ++s) {
        Json rows = Json::array();
        for (int r = 0; r < 50; ++r) {
            rows.push_back(Json{{"rowId", benchTrackingText("r", s) + benchTrackingText("-", r)},
                                {"source", benchTrackingText("Feed number ", r)},
                                {"identifier", benchTrackingText("https://news.example/", r)},
                                {"cadenceMinutes", r % 3 == 0 ? Json(nullptr) : Json(360)},
                                {"cadenceOptions", Json::parse(R"([{"label":"Every hour","value":60},{"label":"Every 6 hours","value":360}])")},
                                {"why", "Because it tells me what changes for your business this week."},
                                {"ticked", r % 4 != 0}});
        }
        sections.push_back(Json{{"key", benchTrackingText("section-", s)},
                                {"title", benchTrackingText("Section ", s)},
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
    services.attachTo(&engine);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    TrackingSectionsModel model;
    model.setSections(maps);
    // The client opens the page in a shell already on screen: its window, theme, text and icon
    // fonts are made before the page. So the window is drawn first, with a line of text and an
    // icon, and the time runs from making the page's list to the first frame showing it.
    QQmlComponent shell(&engine);
    shell.setData("import QtQuick\nimport Morvane\nimport Morvane.Onboarding\nWindow { width: 1100; height: 900; visible: true; color: AppTheme.bg\n"
                  "Row { Text { text: \"Tracking plan\"; font: AppTheme.font(13, 600, 0); color: AppTheme.txtSecondary }\n"
                  "Icon { name: \"lock\"; color: AppTheme.txtTertiary } } }",
                  QUrl(QStringLiteral("qrc:/bench_tracking_shell.qml")));
    std::unique_ptr<QObject> root(shell.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(shell.errorString()));
        return 1;
    }
    {
        // A loop of its own: the application's quit would close the window.
        QEventLoop drawing;
        QMetaObject::Connection drawn = QObject::connect(window, &QQuickWindow::frameSwapped, &drawing, &QEventLoop::quit);
        drawing.exec();
        QObject::disconnect(drawn);
    }
    QQmlComponent component(&engine);
    // The page's list: the cards' parts in a ListView, the cards as wide as the page's column.
    component.setData("import QtQuick\nimport Morvane\nimport Morvane.Onboarding\n"
                      "ListView { id: list; cacheBuffer: 0\n"
                      "header: Item { width: list.width; height: 32 }\n"
                      "delegate: Item { id: slot; required property var sectionView; required property int entry; required property var rowView\n"
                      "width: list.width; height: card.implicitHeight + (entry === TrackingCardLook.CardFoot ? 16 : 0)\n"
                      "PlanSheetSlice { x: card.x; width: card.width; height: card.implicitHeight\n"
                      "roundTop: slot.entry === TrackingCardLook.CardHead; roundBottom: slot.entry === TrackingCardLook.CardFoot }\n"
                      "TrackingSectionCard { id: card; x: 46; width: 1008; height: implicitHeight; part: slot.entry\n"
                      "section: slot.sectionView; row: slot.rowView } } }",
                      QUrl(QStringLiteral("qrc:/bench_tracking_plan.qml")));
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QObject> page(component.createWithInitialProperties({{"model", QVariant::fromValue(&model)}}));
    auto* list = qobject_cast<QQuickItem*>(page.get());
    if (!list) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    list->setParentItem(window->contentItem());
    list->setSize(window->contentItem()->size());
    double firstFrame = -1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
        if (firstFrame < 0) firstFrame = timer.nsecsElapsed() / 1e6;
        app.quit();
    });
    app.exec();
    // The rows the first frame made: those in sight, of the 500.
    int rowsMade = 0;
    QList<QQuickItem*> todo{window->contentItem()};
    while (!todo.isEmpty()) {
        QQuickItem* item = todo.takeFirst();
        if (item->objectName().startsWith(QLatin1String("trackingRow_"))) ++rowsMade;
        todo.append(item->childItems());
    }
    std::printf("first frame of the cards: %.1f ms (target under 150 ms): %s\n", firstFrame, firstFrame < 150 ? "met" : "missed");
    std::printf("rows made for it: %d of 500\n", rowsMade);
    return 0;
}
