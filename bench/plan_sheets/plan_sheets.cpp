// The plan sheet page at scale. 20 sheets of 30 rows (every kind of row, half of them content
// plans, each with a budget question answered with a decimal amount and a choice question) read
// from their reply text and seeded into the page's sheet states, median of 20 runs (target: under
// 10 ms), and the card maps the rows' roles give for them. Then one sheet of 300 rows, each in its
// row editor, served by a loopback server: the time from opening the page to the first frame that
// shows the rows (target: under 150 ms). The page's list makes only the rows on screen, each in
// its row editor (whose panel is made only when first opened); the rest as the list scrolls.
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_plan_sheets

#include "support/loopback_server.h"

#include "config/env_config.h"
#include "features/onboarding/plans/onboarding_plan_sheet_controller.h"
#include "features/onboarding/plans/plan_sheet_state.h"
#include "features/onboarding/plans/onboarding_plan_sheet_api.h"
#include "utils/json.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>

#include "../bench_stats.h"
#include "../page_stage.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatCardsPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneComposerPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneOnboardingPlugin)

namespace {

// Row `i` of a sheet, cycling through the kinds the card draws.
Json benchSheetRow(int i)
{
    const std::string n = std::to_string(i);
    switch (i % 6) {
    case 0:
        return Json{{"key", "reply_window_" + n}, {"type", "threshold"}, {"label", "Minutes before I draft a reply"},
                    {"value", 60 + i}, {"editableKeys", Json::array({"value"})}};
    case 1:
        return Json{{"key", "ladder_" + n}, {"type", "ladder"}, {"label", "Reminders when a draft waits for you"},
                    {"params", Json{{"step1", "1|email|polite"}, {"step2", "3|WhatsApp|firm"}, {"step3", "7||urgent"}}},
                    {"editableKeys", Json::array({"params"})}};
    case 2:
        return Json{{"key", i % 4 ? "channel" : "tone"}, {"type", "choice"}, {"label", "Where I draft replies"},
                    {"value", "WhatsApp"}, {"editableKeys", Json::array({"value"})}};
    case 3:
        return Json{{"key", "inbox_" + n}, {"type", "binding"}, {"label", "Inbox I draft from"},
                    {"value", i % 4 ? "hello@demobakery.in" : "hello@demobakery.in or orders@demobakery.in"}};
    case 4:
        return Json{{"key", "weekly_post_" + n}, {"type", "routine"}, {"label", "Weekly post"},
                    {"value", "weekly|Friday|a behind-the-counter story number " + n}};
    default:
        return Json{{"key", i == 5 ? "voice" : "pillar_" + n}, {"type", "text"}, {"label", "Content pillar"},
                    {"value", "Seasonal bakes and the stories behind them|g1, g2, g" + n}};
    }
}

Json benchSheet(int s, int rows)
{
    Json list = Json::array();
    for (int r = 0; r < rows; ++r) list.push_back(benchSheetRow(r));
    const std::string n = std::to_string(s);
    return Json{{"sheetId", "goal:goal-" + n},
                {"template", s % 2 ? "content-plan" : "generic"},
                {"title", "Plan number " + n},
                {"goalIds", Json::array({"goal-" + n, "g1"})},
                {"rows", list},
                {"questions", Json::array({Json{{"key", "ads_budget"}, {"label", "Can I spend on ads to bring in readers?"},
                                                {"kind", "budget"}, {"answer", "yes:1500.75"}},
                                           Json{{"key", "auto_send"}, {"label", "Should I ever send without your approval?"},
                                                {"kind", "choice"},
                                                {"options", Json::array({"Always ask first", "Send routine replies automatically"})}}})},
                {"approved", false}};
}

std::string benchSheetsText(int sheets, int rows)
{
    Json list = Json::array();
    for (int s = 0; s < sheets; ++s) list.push_back(benchSheet(s, rows));
    return Json{{"data", Json{{"status", "ready"}, {"generatedAt", "2026-03-05T10:00:00Z"}, {"sheets", list}}}}.dump();
}

bool benchWaitFor(const std::function<bool()>& done, int timeoutMs = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
    }
    return true;
}

// The item and every item below it in the scene (a Repeater's rows are not its QObject children).
void benchVisit(QQuickItem* item, const std::function<void(QQuickItem*)>& seen)
{
    seen(item);
    for (QQuickItem* child : item->childItems()) benchVisit(child, seen);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("morvane.*.debug=false"));
    QTemporaryDir dir;

    // The read and the seeding, as the page does them on a reply.
    const std::string text = benchSheetsText(20, 30);
    const QHash<QString, QString> names{{QStringLiteral("g1"), QStringLiteral("Grow the newsletter")},
                                        {QStringLiteral("g2"), QStringLiteral("Open the second location")}};
    std::vector<double> seeds;
    std::vector<double> parses;
    std::vector<double> records;
    std::vector<double> maps;
    int seededRows = 0;
    for (int run = 0; run < 20; ++run) {
        QElapsedTimer timer;
        timer.start();
        const Json body = Json::parse(text);
        parses.push_back(timer.nsecsElapsed() / 1e6);
        const PlanSheetsResponse response = PlanSheetsResponse::fromJson(body["data"]);
        records.push_back(timer.nsecsElapsed() / 1e6 - parses.back());
        std::vector<std::unique_ptr<PlanSheetState>> states;
        for (const PlanSheet& sheet : response.sheets) {
            states.push_back(std::make_unique<PlanSheetState>(sheet));
            states.back()->setGoalNames(names);
        }
        seeds.push_back(timer.nsecsElapsed() / 1e6);

        // What the cards read of those states: every role of every row.
        timer.restart();
        seededRows = 0;
        for (const auto& state : states) {
            PlanSheetRowsModel* rows = state->rows();
            const QList<int> roles = rows->roleNames().keys();
            for (int r = 0; r < rows->rowCount(); ++r, ++seededRows)
                for (int role : roles) (void)rows->data(rows->index(r), role);
            (void)state->questions();
        }
        maps.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double seed = benchMedian(seeds);
    std::printf("plan sheets\n");
    std::printf("  read and seed 20 sheets x 30 rows (%zu bytes): median %.2f ms over 20 (target: under 10 ms): %s\n", text.size(), seed,
                seed < 10 ? "met" : "missed");
    std::printf("    of which the text parsed %.2f ms, the records read %.2f ms, the states seeded the rest\n", benchMedian(parses),
                benchMedian(records));
    std::printf("  every role of those %d rows read: median %.2f ms\n", seededRows, benchMedian(maps));

    loopback::Server server;
    if (!server.listen(0)) return 1;
    server.route(QStringLiteral("GET"), QStringLiteral("/onboarding/plan-sheets"),
                 loopback::Reply::json(200, QByteArray::fromStdString(benchSheetsText(1, 300))));
    server.route(QStringLiteral("GET"), QStringLiteral("/goals"),
                 loopback::Reply::json(200, R"({"data":[{"id":"g1","name":"Grow the newsletter"},{"id":"g2","name":"Open the second location"}]})"));
    {
        BenchPageStage benchStage(dir.path(), server);
        QQmlEngine& engine = benchStage.engine;
        QQuickWindow& window = benchStage.window;
        int& frames = benchStage.frames;

        // The page's controller, made as its route makes it; it outlives the page.
        std::unique_ptr<OnboardingPlanSheetController> pageController;
        std::unique_ptr<QObject> created;
        QQuickItem* page = nullptr;
        double toRows = -1;
        int editors = 0;
        int rowViews = 0;
        int entries = 0;
        int items = 0;
        // The page opened afresh: the time to its first frame with the rows, or -1.
        const auto openPage = [&]() -> double {
            created.reset();
            QElapsedTimer opening;
            opening.start();
            QQmlComponent component(&engine);
            component.setData("import QtQuick\nimport Morvane\nimport Morvane.Onboarding\nOnboardingPlanSheetPage {}", QUrl(QStringLiteral("qrc:/bench_plan_sheets.qml")));
            created.reset();
            pageController = std::make_unique<OnboardingPlanSheetController>(benchStage.root);
            created.reset(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue<QObject*>(pageController.get())}}));
            page = qobject_cast<QQuickItem*>(created.get());
            if (!page) {
                std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
                return -1;
            }
            page->setParentItem(window.contentItem());
            page->setSize(window.size());
            auto* controller = pageController.get();
            if (!controller || !benchWaitFor([&] { return controller->body() == OnboardingPlanSheetController::Body::Plan; })) return -1;
            toRows = opening.nsecsElapsed() / 1e6;
            const int before = frames;
            if (!benchWaitFor([&] { return frames > before; })) return -1;
            const double firstFrame = opening.nsecsElapsed() / 1e6;
            // What that frame showed, counted once it is out.
            entries = controller->entries()->rowCount();
            editors = 0;
            rowViews = 0;
            items = 0;
            benchVisit(page, [&](QQuickItem* item) {
                ++items;
                if (item->objectName() == QLatin1String("sheetRowEditor")) ++editors;
                if (item->objectName().startsWith(QLatin1String("sheetRow_"))) ++rowViews;
            });
            return firstFrame;
        };
        const double cold = openPage();
        std::vector<double> opens;
        std::vector<double> made;
        for (int run = 0; run < 5 && cold >= 0; ++run) {
            const double ms = openPage();
            if (ms < 0) break;
            opens.push_back(ms);
            made.push_back(toRows);
        }
        // The sheet's head, its 300 rows and its foot; every row made is in its row editor.
        if (cold < 0 || opens.size() < 5 || entries != 302 || rowViews == 0 || editors != rowViews) {
            std::fprintf(stderr, "the sheet did not load its rows in their row editors (%d entries, %d rows made, %d editors)\n",
                         entries, rowViews, editors);
            return 1;
        }
        const double firstFrame = benchMedian(opens);
        std::printf("  one sheet of 300 rows, each in its row editor: open to the first frame median %.1f ms over 5"
                    " (target: under 150 ms): %s\n",
                    firstFrame, firstFrame < 150 ? "met" : "missed");
        std::printf("    of which the read and the sheet seeded: median %.1f ms; the first open %.1f ms with the page's QML compiled;"
                    " %d of the 300 rows made (on screen), %d items in the page\n",
                    benchMedian(made), cold, rowViews, items);
    }
    EnvConfig::clearTestOverrides();
    return 0;
}
