// The rules plan page with 500 flag rows read from a loopback server: the time from opening the
// page to the first frame that shows the rows (target: under 200 ms), and the time for one
// toggle to reach the view, measured 100 times (target: within one 16 ms frame each). The rows
// are one lazy list, so only those on screen are made.
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_rules_plan

#include "support/loopback_server.h"

#include "app/app_services.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "pages/onboarding_v2/onboarding_rules_plan_controller.h"
#include "storage/file_logger.h"
#include "storage/preference_store.h"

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
    FileLogger::setDirectoryForTests(dir.path());

    loopback::Server server;
    if (!server.listen(0)) return 1;
    server.route(QStringLiteral("GET"), QStringLiteral("/onboarding/rules-plan"), loopback::Reply::json(200, benchRulesPlan(500)));
    EnvConfig::overrideBaseUrlsForTests(server.origin());
    {
        AppServices::Seams seams;
        seams.preferences = std::make_shared<PreferenceStore>(dir.path() + QStringLiteral("/prefs.ini"));
        AppServices root(seams);
        DioClient::instance().init();
        QQmlEngine engine;
        root.attachTo(&engine);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

        QQuickWindow window;
        window.resize(1280, 1000);
        window.show();
        int frames = 0;
        QObject::connect(&window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });

        std::unique_ptr<QObject> created;
        QQuickItem* page = nullptr;
        OnboardingRulesPlanController* controller = nullptr;
        const auto openPage = [&]() -> double {
            created.reset();
            QElapsedTimer opening;
            opening.start();
            QQmlComponent component(&engine);
            component.setData("import QtQuick\nimport Morvane\nOnboardingRulesPlanPage {}", QUrl(QStringLiteral("qrc:/bench_rules_plan.qml")));
            created.reset(component.create());
            page = qobject_cast<QQuickItem*>(created.get());
            if (!page) {
                std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
                return -1;
            }
            page->setParentItem(window.contentItem());
            page->setSize(window.size());
            controller = page->findChild<OnboardingRulesPlanController*>();
            if (!controller || !waitFor([&] { return controller->body() == RulesTablePageController::Body::Plan; })) return -1;
            const int before = frames;
            waitFor([&] { return frames > before; });
            return opening.nsecsElapsed() / 1e6;
        };
        const double cold = openPage();
        const double firstFrame = openPage();
        if (cold < 0 || firstFrame < 0) {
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
        std::sort(toggles.begin(), toggles.end());
        std::sort(updates.begin(), updates.end());
        const int over = int(std::count_if(toggles.begin(), toggles.end(), [](double ms) { return ms > 16.0; }));
        std::printf("rules plan page, 500 flag rows\n");
        std::printf("  open to the first frame of the rows: %.1f ms (target: under 200 ms), the first open %.1f ms with the page's QML"
                    " compiled; %d items in the page\n",
                    firstFrame, cold, made);
        std::printf("  toggle to the view: median %.2f ms, worst %.2f ms over 100, %d over 16 ms (target: none)\n",
                    toggles[toggles.size() / 2], toggles.back(), over);
        std::printf("  of which the rows' update before the frame: median %.2f ms, worst %.2f ms\n", updates[updates.size() / 2],
                    updates.back());
    }
    EnvConfig::clearTestOverrides();
    return 0;
}
