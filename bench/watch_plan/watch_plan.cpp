// The watch plan page over a plan of 20 sections of 40 rows served by a loopback server: the parse
// of the reply's text into the plan and the editor's sections (median of 20; target under 10 ms),
// the time from the server sending that reply to the first frame of the page showing it (target
// under 150 ms), and the time for one toggle to reach the commit button's count, measured 100
// times (target: within one 16 ms frame each). The rows are one lazy list, so the first frame
// pays for the rows on screen, not for all 800.
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_watch_plan

#include "support/loopback_server.h"

#include "config/env_config.h"
#include "features/onboarding/plans/onboarding_watch_plan_controller.h"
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

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatCardsPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneComposerPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneOnboardingPlugin)

namespace {

constexpr int kWatchSections = 20;
constexpr int kWatchRows = 40;

QByteArray benchWatchPlan()
{
    static const char* const kinds[] = {"news", "twitter", "youtube", "keyword"};
    Json sections = Json::array();
    for (int s = 0; s < kWatchSections; ++s) {
        const std::string kind = kinds[s % 4];
        Json rows = Json::array();
        for (int r = 0; r < kWatchRows; ++r) {
            const std::string n = std::to_string(s) + "-" + std::to_string(r);
            Json row = {{"candidateId", "c" + n},
                        {"label", "Source number " + n},
                        {"identifier", "https://watch.example/" + kind + "/" + n},
                        {"rationale", "Your customers talk about this every week, and it moves what they buy."},
                        {"defaultCadenceMinutes", r % 5 == 0 ? 180 : 360},
                        {"forGoalIds", Json::array({"g1", benchNumbered("g", r % 3 + 2)})}};
            // Channels are watched as they happen; the other kinds carry their cadence choices.
            if (kind != "youtube")
                row["cadenceOptions"] = Json::array({Json{{"label", "Every hour"}, {"value", 60}},
                                                     Json{{"label", "Few times a day"}, {"value", 360}},
                                                     Json{{"label", "Daily"}, {"value", 1440}}});
            rows.push_back(std::move(row));
        }
        sections.push_back({{"key", kind + "-" + std::to_string(s)},
                            {"title", benchNumbered("Section ", s)},
                            {"kind", kind},
                            {"rows", std::move(rows)}});
    }
    const Json data = {{"status", "ready"},
                       {"timezone", "Asia/Kolkata"},
                       {"timezoneRegionLabel", "India"},
                       {"sections", std::move(sections)},
                       {"automatic", Json::array({Json{{"label", "Your Instagram mentions"}}})},
                       {"failures", Json::array({Json{{"kind", "calendar"}}})}};
    return QByteArray::fromStdString(Json{{"data", data}}.dump());
}

QByteArray benchWatchGoals()
{
    Json goals = Json::array();
    for (int i = 1; i <= 4; ++i) goals.push_back({{"id", benchNumbered("g", i)}, {"name", benchNumbered("Goal number ", i)}});
    return QByteArray::fromStdString(Json{{"data", goals}}.dump());
}

// The reply's text to the sections the page makes: what the client does with the body it read.
int benchWatchParse(const QByteArray& text)
{
    const std::optional<Json> body = json::parse(text);
    if (!body || !body->contains("data")) return -1;
    const WatchPlanResponse plan = WatchPlanResponse::fromJson((*body)["data"]);
    const QList<watch_plan::SectionData> sections = watch_plan::buildSections(plan.sections);
    int rows = 0;
    for (const watch_plan::SectionData& section : sections) rows += int(section.rows.size());
    return rows;
}

bool benchWatchWait(const std::function<bool()>& done, int timeoutMs = 20000)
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

    const QByteArray planText = benchWatchPlan();
    std::vector<double> parses;
    int parsedRows = 0;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        parsedRows = benchWatchParse(planText);
        parses.push_back(timer.nsecsElapsed() / 1e6);
    }
    if (parsedRows != kWatchSections * kWatchRows) {
        std::fprintf(stderr, "the plan read %d rows\n", parsedRows);
        return 1;
    }
    const double parse = benchMedian(parses);
    // Of which the JSON text alone, before any record is read.
    std::vector<double> texts;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        const std::optional<Json> body = json::parse(planText);
        texts.push_back(timer.nsecsElapsed() / 1e6);
        if (!body) return 1;
    }

    loopback::Server server;
    if (!server.listen(0)) return 1;
    server.route(QStringLiteral("GET"), QStringLiteral("/onboarding/watch-plan"), loopback::Reply::json(200, planText));
    server.route(QStringLiteral("GET"), QStringLiteral("/goals"), loopback::Reply::json(200, benchWatchGoals()));
    {
        BenchPageStage benchStage(dir.path(), server);
        QQmlEngine& engine = benchStage.engine;
        QQuickWindow& window = benchStage.window;
        int& frames = benchStage.frames;
        // Where the first frame's time goes: the polish (layouts, text) ends where the sync with
        // the scene graph begins, and the sync where the render begins.
        QElapsedTimer* stage = nullptr;
        double polished = -1;
        double synced = -1;
        QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, [&] {
            if (stage && polished < 0) polished = stage->nsecsElapsed() / 1e6;
        }, Qt::DirectConnection);
        QObject::connect(&window, &QQuickWindow::afterSynchronizing, &window, [&] {
            if (stage && synced < 0) synced = stage->nsecsElapsed() / 1e6;
        }, Qt::DirectConnection);

        // The page's controller, made as its route makes it; it outlives the page.
        std::unique_ptr<OnboardingWatchPlanController> pageController;
        std::unique_ptr<QObject> created;
        QQuickItem* page = nullptr;
        OnboardingWatchPlanController* controller = nullptr;
        double applied = -1;
        // Opens the page with the server holding its replies, then lets them go: the time from
        // the reply going out to the first frame after the plan is on the page.
        const auto openPage = [&]() -> double {
            created.reset();
            server.setHeld(true);
            const int asked = server.count(QStringLiteral("GET"), QStringLiteral("/onboarding/watch-plan"));
            QQmlComponent component(&engine);
            component.setData("import QtQuick\nimport Morvane\nimport Morvane.Onboarding\nOnboardingWatchPlanPage {}", QUrl(QStringLiteral("qrc:/bench_watch_plan.qml")));
            created.reset();
            pageController = std::make_unique<OnboardingWatchPlanController>(benchStage.root);
            created.reset(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue<QObject*>(pageController.get())}}));
            page = qobject_cast<QQuickItem*>(created.get());
            if (!page) {
                std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
                return -1;
            }
            page->setParentItem(window.contentItem());
            page->setSize(window.size());
            controller = pageController.get();
            if (!controller || !benchWatchWait([&] { return server.count(QStringLiteral("GET"), QStringLiteral("/onboarding/watch-plan")) > asked; }))
                return -1;
            // The placeholder's frames are drawn before the reply goes out.
            const int shown = frames;
            benchWatchWait([&] { return frames > shown; });
            QElapsedTimer reply;
            applied = polished = synced = -1;
            int framesAtPlan = -1;
            // Connected after the page's own bindings, so it runs once the rows are made.
            const QMetaObject::Connection onPlan = QObject::connect(controller, &OnboardingWatchPlanController::sectionsChanged, [&] {
                if (applied >= 0 || controller->sections().isEmpty()) return;
                applied = reply.nsecsElapsed() / 1e6;
                framesAtPlan = frames;
                stage = &reply;
            });
            server.setHeld(false);
            reply.start();
            server.releaseHeld();
            const bool planShown = benchWatchWait([&] { return framesAtPlan >= 0 && frames > framesAtPlan; });
            QObject::disconnect(onPlan);
            stage = nullptr;
            if (!planShown || controller->body() != OnboardingWatchPlanController::Body::Plan) return -1;
            return reply.nsecsElapsed() / 1e6;
        };
        const double cold = openPage();
        const double coldApplied = applied;
        const double firstFrame = openPage();
        const double polishedAt = polished;
        const double syncedAt = synced;
        if (cold < 0 || firstFrame < 0) {
            std::fprintf(stderr, "the plan did not load\n");
            return 1;
        }
        int made = 0;
        const std::function<void(const QQuickItem*)> countItems = [&](const QQuickItem* item) {
            for (const QQuickItem* child : item->childItems()) {
                ++made;
                countItems(child);
            }
        };
        countItems(page);
        QQuickItem* button = nullptr;
        for (QQuickItem* item : page->findChildren<QQuickItem*>())
            if (item->objectName() == QLatin1String("watchCommit")) button = item;
        if (!button || controller->sections().size() != kWatchSections) {
            std::fprintf(stderr, "the plan's sections or the commit button are missing\n");
            return 1;
        }

        std::vector<double> toggles;
        std::vector<double> counts;
        for (int i = 0; i < 100; ++i) {
            const QString label = button->property("text").toString();
            const int seen = frames;
            QElapsedTimer toggle;
            toggle.start();
            controller->sections().at(i % kWatchSections)->toggle(i % kWatchRows);
            if (!benchWatchWait([&] { return button->property("text").toString() != label; })) {
                std::fprintf(stderr, "the button's count did not follow the toggle\n");
                return 1;
            }
            counts.push_back(toggle.nsecsElapsed() / 1e6);
            benchWatchWait([&] { return frames > seen; });
            toggles.push_back(toggle.nsecsElapsed() / 1e6);
        }
        std::sort(toggles.begin(), toggles.end());
        std::sort(counts.begin(), counts.end());
        const int over = int(std::count_if(toggles.begin(), toggles.end(), [](double ms) { return ms > 16.0; }));

        std::printf("watch plan page, %d sections of %d rows\n", kWatchSections, kWatchRows);
        std::printf("  parse of the reply into the plan and its sections: median %.2f ms (target: under 10 ms): %s\n", parse,
                    parse < 10 ? "met" : "missed");
        std::printf("  of which the JSON text of %.0f KB: median %.2f ms\n", planText.size() / 1024.0, benchMedian(texts));
        std::printf("  reply to the first frame of the plan: %.1f ms (target: under 150 ms): %s; the rows made at %.1f ms\n",
                    firstFrame, firstFrame < 150 ? "met" : "missed", applied);
        std::printf("  of that frame: its polish (layouts, text) done at %.1f ms, its sync (the scene graph's nodes) at %.1f ms,"
                    " its render at %.1f ms\n",
                    polishedAt, syncedAt, firstFrame);
        std::printf("  the first open, with the page's QML compiled: %.1f ms (the rows made at %.1f ms); %d items in the page\n", cold,
                    coldApplied, made);
        std::printf("  toggle to the button's count: median %.2f ms, worst %.2f ms over 100\n", counts[counts.size() / 2],
                    counts.back());
        std::printf("  toggle to the next frame: median %.2f ms, worst %.2f ms, %d over 16 ms (target: none): %s\n",
                    toggles[toggles.size() / 2], toggles.back(), over, over == 0 ? "met" : "missed");
    }
    EnvConfig::clearTestOverrides();
    return 0;
}
