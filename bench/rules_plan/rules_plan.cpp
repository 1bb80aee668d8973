// The rules plan page with 500 flag rows read from a loopback server: the time from opening the
// page to the first frame that shows the rows (target: under 200 ms), and the time for one
// toggle to reach the view, measured 100 times (target: within one 16 ms frame each). The rows
// are one lazy list, so only those on screen are made.
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_rules_plan

#include "support/loopback_server.h"

#include "../bench_stats.h"
#include "../page_stage.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "features/onboarding/plans/onboarding_rules_plan_controller.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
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

QByteArray benchRulesPlan(int rows)
{
    QByteArray flag;
    const char* const matters[] = {"critical", "important", "routine"};
    for (int i = 0; i < rows; ++i) {
        flag += (i ? "," : "") + QByteArray(R"({"key":"flag-)") + QByteArray::number(i) + R"(","condition":"A customer mentions topic )"
                + QByteArray::number(i) + R"( in a post","matters":")" + matters[i % 3]
                + R"(","streams":["instagram","twitter","news"],"action":"Put it in your morning note"})";
    }
    return R"({"data":{"floorLabels":["Spam","Scams"],"flag":[)" + flag
           + R"(],"skip":[{"key":"skip-1","condition":"Giveaways","streams":["instagram"]}],"judge":{"text":"Weigh it by the goals."}}})";
}

bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("morvane.*.debug=false"));
    QTemporaryDir dir;

    loopback::Server server;
    if (!server.listen(0)) return 1;
    server.route(QStringLiteral("GET"), QStringLiteral("/onboarding/rules-plan"), loopback::Reply::json(200, benchRulesPlan(500)));
    {
        BenchPageStage benchStage(dir.path(), server);
        QQmlEngine& engine = benchStage.engine;
        QQuickWindow& window = benchStage.window;
        int& frames = benchStage.frames;

        // A user reaches this page in a running client: its window has drawn, the QML modules
        // every page imports are loaded and the client has talked to the server. The page's own
        // types load on its first open, which is measured. "--bare" measures the first open in a
        // process that has done none of that.
        const bool bare = app.arguments().contains(QStringLiteral("--bare"));
        std::unique_ptr<QObject> shell;
        if (!bare) {
            QQmlComponent component(&engine);
            component.setData("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nimport Morvane\nimport Morvane.Onboarding\n"
                              "ColumnLayout { Text { text: \"Welcome\"; font: AppTheme.bodyLarge } Button { text: \"Continue\" } }",
                              QUrl(QStringLiteral("qrc:/bench_rules_plan_shell.qml")));
            shell.reset(component.create());
            auto* shellItem = qobject_cast<QQuickItem*>(shell.get());
            if (!shellItem) {
                std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
                return 1;
            }
            shellItem->setParentItem(window.contentItem());
            server.route(QStringLiteral("GET"), QStringLiteral("/bench/hello"), loopback::Reply::json(200, R"({"data":{}})"));
            bool answered = false;
            auto hello = [](DioClient& http, bool* answered) -> QCoro::Task<void> {
                try {
                    auto request = http.engine().get(QStringLiteral("/bench/hello"));
                    co_await request;
                } catch (const std::exception&) {
                }
                *answered = true;
            }(benchStage.root.http(), &answered);
            if (!waitFor([&] { return answered && frames > 0; })) {
                std::fprintf(stderr, "the client did not start\n");
                return 1;
            }
            shell.reset();
        }

        // The page's controller, made as its route makes it; it outlives the page.
        std::unique_ptr<OnboardingRulesPlanController> pageController;
        std::unique_ptr<QObject> created;
        QQuickItem* page = nullptr;
        OnboardingRulesPlanController* controller = nullptr;
        // One open of the page: the time to its object made, to the rows shown and to the first
        // frame with them (all from the start), or a negative frame time when it failed.
        struct Opening {
            double made = -1;
            double shown = -1;
            double frame = -1;
        };
        const auto openPage = [&]() -> Opening {
            created.reset();
            Opening out;
            QElapsedTimer opening;
            opening.start();
            QQmlComponent component(&engine);
            component.setData("import QtQuick\nimport Morvane\nimport Morvane.Onboarding\nOnboardingRulesPlanPage {}", QUrl(QStringLiteral("qrc:/bench_rules_plan.qml")));
            created.reset();
            pageController = std::make_unique<OnboardingRulesPlanController>(benchStage.root);
            created.reset(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue<QObject*>(pageController.get())}}));
            page = qobject_cast<QQuickItem*>(created.get());
            if (!page) {
                std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
                return out;
            }
            page->setParentItem(window.contentItem());
            page->setSize(window.size());
            out.made = opening.nsecsElapsed() / 1e6;
            controller = pageController.get();
            if (!controller || !waitFor([&] { return controller->body() == RulesTablePageController::Body::Plan; })) return out;
            out.shown = opening.nsecsElapsed() / 1e6;
            const int before = frames;
            waitFor([&] { return frames > before; });
            out.frame = opening.nsecsElapsed() / 1e6;
            return out;
        };
        const Opening cold = openPage();
        std::vector<double> opens;
        std::vector<double> shown;
        for (int run = 0; run < 5 && cold.frame >= 0; ++run) {
            const Opening again = openPage();
            if (again.frame < 0) break;
            opens.push_back(again.frame);
            shown.push_back(again.shown);
        }
        if (cold.frame < 0 || opens.size() < 5) {
            std::fprintf(stderr, "the plan did not load\n");
            return 1;
        }
        const int made = int(page->findChildren<QQuickItem*>().size());

        std::vector<double> toggles;
        std::vector<double> updates;
        for (int i = 0; i < 100; ++i) {
            const int seen = frames;
            QElapsedTimer toggle;
            toggle.start();
            controller->toggleRow(int(OnboardingRulesPlanController::Kind::Flag), i % 4);
            updates.push_back(toggle.nsecsElapsed() / 1e6);
            waitFor([&] { return frames > seen; });
            toggles.push_back(toggle.nsecsElapsed() / 1e6);
        }
        const int worstAt = int(std::max_element(toggles.begin(), toggles.end()) - toggles.begin());
        std::sort(toggles.begin(), toggles.end());
        std::sort(updates.begin(), updates.end());
        const int over = int(std::count_if(toggles.begin(), toggles.end(), [](double ms) { return ms > 16.0; }));
        std::printf("rules plan page, 500 flag rows\n");
        std::sort(opens.begin(), opens.end());
        std::printf("  open to the first frame of the rows: median %.1f ms, min %.1f ms over 5 (target: under 200 ms); %d items in the page\n",
                    benchMedian(opens), opens.front(), made);
        std::printf("    of which the rows shown (read and delegates made): median %.1f ms\n", benchMedian(shown));
        std::printf("  the first open, with the page's types loaded: %.1f ms to the first frame (target: under 200 ms);"
                    " the page made at %.1f ms, the rows shown at %.1f ms\n",
                    cold.frame, cold.made, cold.shown);
        std::printf("  toggle to the view: median %.2f ms, worst %.2f ms over 100 (toggle %d), %d over 16 ms (target: none)\n",
                    toggles[toggles.size() / 2], toggles.back(), worstAt + 1, over);
        std::printf("  of which the rows' update before the frame: median %.2f ms, worst %.2f ms\n", updates[updates.size() / 2],
                    updates.back());
    }
    EnvConfig::clearTestOverrides();
    return 0;
}
