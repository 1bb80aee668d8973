// The report and dossier records at scale: a generated report of about 1 MB (40 goals, 300 notes,
// 300 mentions, 30 touched subjects, 20 actions) read by ReportDetail::fromJson and prepared for
// the report page; the view model and the body of a dossier with 5,000 enriched mentions (sorted
// once); that dossier's report page opened from a loopback server: the time to its first frame
// and the resident memory once the list is scrolled to its end; and 500 subject rows over 30
// states grouped by region for the reports page.
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_reports
// Targets: report parse and preparation under 30 ms; dossier view model and body under 50 ms;
// the dossier page's first frame under 300 ms; grouping under 10 ms.

#include "support/loopback_server.h"

#include "config/env_config.h"
#include "features/reports/mentions_report_view_model.h"
#include "models/reports/report_detail.h"
#include "models/reports/reports_list.h"
#include "features/reports/mentions_report_controllers.h"
#include "features/reports/report_detail_view.h"
#include "features/reports/reports_page_view.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/url_opener.h"
#include "features/reports/mentions_report_content.h"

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
#include "../memory_status.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)
Q_IMPORT_QML_PLUGIN(MorvaneReportsPlugin)

namespace {

constexpr int kRuns = 15;

std::string filler(int i, int words)
{
    std::string out;
    for (int w = 0; w < words; ++w) out += benchNumbered("word", (i + w) % 97) + ' ';
    return out;
}

Json bigReport()
{
    Json goals = Json::array(), notes = Json::array(), mentions = Json::array(), touched = Json::array(), actions = Json::array();
    for (int i = 0; i < 40; ++i)
        goals.push_back({{"goalId", benchNumbered("g", i)}, {"name", filler(i, 6)}, {"metricName", "Readers"}, {"metricUnit", "readers"},
                         {"targetValue", 5000 + i}, {"status", i % 2 ? "on_pace" : "off_pace"}, {"statusLabel", "On pace"},
                         {"horizonEnd", "2026-06-30T00:00:00Z"}, {"daysToHorizon", i - 5}, {"touches", Json::array({"a", "b"})}});
    for (int i = 0; i < 300; ++i) {
        notes.push_back({{"id", benchNumbered("n", i)}, {"title", filler(i, 8)}, {"snippet", filler(i, 160)}, {"tags", Json::array({"t"})},
                         {"createdAt", "2026-03-01T10:00:00Z"}});
        mentions.push_back({{"conversationId", benchNumbered("c", i)}, {"title", filler(i, 8)}, {"snippet", filler(i, 180)},
                            {"sentiment", i % 3 ? "positive" : "Mixed"}, {"occurredAt", "2026-03-01T10:00:00Z"}});
    }
    for (int i = 0; i < 30; ++i)
        touched.push_back({{"subjectName", filler(i, 3)}, {"relationship", "RIVAL"}, {"briefHeadline", filler(i, 20)},
                           {"briefBullets", Json::array({filler(i, 12), filler(i + 1, 12)})}, {"untracked", i % 2 == 0}});
    for (int i = 0; i < 20; ++i)
        actions.push_back({{"title", filler(i, 8)}, {"rationale", filler(i, 40)}, {"tone", i % 2 ? "critical" : "success"}});
    return Json{{"id", "r1"}, {"title", "Week"}, {"kind", "subject"}, {"period", "weekly"}, {"generatedAt", "2026-03-02T06:00:00Z"},
                {"report",
                 {{"whatImSeeing", {{"headline", "H"}, {"bullets", Json::array({"a", "b"})}}},
                  {"whereYouStand", {{"goals", goals}}},
                  {"whatMoved", {{"notes", notes}, {"mentions", mentions}, {"pendingActionsResolved", 3}, {"tasksCompleted", 5}}},
                  {"whoElseMoved", {{"touchedSubjects", touched}}},
                  {"whatIdDoNextWeek", {{"actions", actions}}}}}};
}

Json bigDossier()
{
    static const char* sentiments[] = {"positive", "negative", "neutral", "mixed"};
    Json rows = Json::array();
    for (int i = 0; i < 5000; ++i)
        rows.push_back({{"platform", i % 2 ? "twitter" : "news"}, {"author", benchNumbered("author", i)}, {"content", filler(i, 30)},
                        {"url", benchNumbered("https://example.com/m/", i)},
                        {"mentionCharacter", {{"sentiment", sentiments[i % 4]}, {"type", "quoted"}, {"relevanceScore", i % 10}, {"rationale", filler(i, 10)}}}});
    return Json{{"status", "COMPLETED"}, {"totalMentions", 5000}, {"byPlatform", {{"news", 2500}, {"twitter", 2500}}},
                {"completedAt", "2026-03-03T18:00:00Z"},
                {"aiAnalysis", {{"executiveSummary", "S"}, {"counters", {{"byType", {{"quoted", 5000}}}, {"urgent", 3}}}}},
                {"enrichedMentions", rows}};
}

bool waitFor(const std::function<bool()>& done, int timeoutMs = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
    }
    return true;
}

// The mention rows the list holds now (its delegates are visual children of its content item).
int rowsMade(QQuickItem* list)
{
    int made = 0;
    const auto* content = list->property("contentItem").value<QQuickItem*>();
    for (const QQuickItem* item : content ? content->childItems() : QList<QQuickItem*>())
        if (item->objectName().startsWith(QLatin1String("mentionRow"))) ++made;
    return made;
}

// "/mentions/reports/:reportId" on the dossier, served by a loopback server: from the page's
// creation to the first frame that shows the report (opened twice: the first open also compiles
// the page's QML), then the list scrolled to its end a screen at a time.
int dossierPage(const Json& dossier)
{
    QTemporaryDir dir;
    loopback::Server server;
    if (!server.listen(0)) return 1;
    const QByteArray body = QByteArray::fromStdString(Json{{"status", "success"}, {"data", dossier}}.dump());
    server.route(QStringLiteral("GET"), QStringLiteral("/dossier/mentions/reports/d1"), loopback::Reply::json(200, body));
    {
        BenchPageStage benchStage(dir.path(), server);
        QQmlEngine& engine = benchStage.engine;
        QQuickWindow& window = benchStage.window;
        int& frames = benchStage.frames;

        std::unique_ptr<QObject> created;
        QQuickItem* list = nullptr;
        long startKiB = 0;
        const auto openPage = [&]() -> double {
            created.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            startKiB = bench_memory::currentKiB();
            QElapsedTimer opening;
            opening.start();
            // The controller as the page's route makes it, handed to the page file.
            auto* controller = new MentionsDossierReportController(benchStage.root);
            controller->setRouteArguments({{QStringLiteral("reportId"), QStringLiteral("d1")}});
            QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Reports/MentionsDossierReportPage.qml")));
            created.reset(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue<QObject*>(controller)}}));
            if (created) controller->setParent(created.get());
            else delete controller;
            auto* page = qobject_cast<QQuickItem*>(created.get());
            if (!page) {
                std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
                return -1;
            }
            page->setParentItem(window.contentItem());
            page->setSize(window.size());
            if ( !waitFor([&] { return controller->body() == MentionsDossierReportController::Body::Report; })) return -1;
            const int before = frames;
            waitFor([&] { return frames > before; });
            const double ms = opening.nsecsElapsed() / 1e6;
            list = page->findChild<QQuickItem*>(QStringLiteral("mentionsReportBody"));
            return list ? ms : -1;
        };
        const double cold = openPage();
        const double firstFrame = openPage();
        if (cold < 0 || firstFrame < 0) {
            std::fprintf(stderr, "the dossier page did not open\n");
            return 1;
        }
        const long openKiB = bench_memory::currentKiB();
        const int madeAtOpen = rowsMade(list);

        // A screen at a time to the end, a frame each, as a reader flinging through it would.
        int steps = 0;
        while (!list->property("atYEnd").toBool() && steps < 20000) {
            const double y = list->property("contentY").toDouble() + list->height();
            list->setProperty("contentY", y);
            const int seen = frames;
            waitFor([&] { return frames > seen; });
            // The rows scrolled away are deleted later, as the app's own event loop would.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ++steps;
        }
        const long endKiB = bench_memory::currentKiB();
        std::printf("dossier report page of 5,000 mentions (%.2f MB reply): open to the first frame %.1f ms (target < 300 ms), the first"
                    " open %.1f ms with the page's QML compiled; %d rows made at open\n",
                    double(body.size()) / (1024.0 * 1024.0), firstFrame, cold, madeAtOpen);
        std::printf("  scrolled to the end in %d screens (at the end: %s): %d rows held; resident %.1f MB before opening, %.1f MB at the"
                    " first frame, %.1f MB at the end (peak %.1f MB)\n",
                    steps, list->property("atYEnd").toBool() ? "yes" : "no", rowsMade(list), startKiB / 1024.0, openKiB / 1024.0,
                    endKiB / 1024.0, bench_memory::peakKiB() / 1024.0);
        created.reset();
    }
    EnvConfig::clearTestOverrides();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("morvane.*.debug=false"));
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-04T09:15:00Z"), Qt::ISODate);
    QElapsedTimer timer;

    const Json report = bigReport();
    std::vector<double> reportRuns;
    for (int r = 0; r < kRuns; ++r) {
        timer.restart();
        const ReportDetail detail = ReportDetail::fromJson(report, now);
        const report_detail_view::Layout layout = report_detail_view::decide(detail, now);
        reportRuns.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (layout.notes.size() != 300) return 1;
    }
    std::printf("report of %.2f MB: fromJson and the page's preparation, median %.2f ms (target < 30 ms)\n",
                double(report.dump().size()) / (1024.0 * 1024.0), benchMedian(reportRuns));

    const Json dossier = bigDossier();
    std::vector<double> dossierRuns;
    const UrlOpener noLinks; // the rows are drawn, never tapped
    SystemClock clock;
    for (int r = 0; r < kRuns; ++r) {
        timer.restart();
        MentionsReportContent content(noLinks, clock);
        content.setViewModel(MentionsReportViewModel::fromDossierReport(dossier));
        dossierRuns.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (content.rows().size() != 5000) return 1;
    }
    std::printf("dossier of 5,000 enriched mentions: view model, sort and rows, median %.2f ms (target < 50 ms)\n", benchMedian(dossierRuns));
    if (const int failed = dossierPage(dossier)) return failed;

    QList<SubjectReportRow> subjects;
    for (int i = 0; i < 500; ++i) {
        SubjectReportRow row;
        row.subjectId = QString::number(i);
        if (i % 10) row.region = SubjectRegion{QStringLiteral("State %1").arg((i / 10) % 30), QStringLiteral("District %1").arg(i % 7)};
        subjects << row;
    }
    std::vector<double> groupRuns;
    for (int r = 0; r < kRuns; ++r) {
        timer.restart();
        const reports_page_view::Grouping grouping = reports_page_view::groupByRegion(subjects);
        groupRuns.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (grouping.regions.size() != 30) return 1;
    }
    std::printf("500 subjects over 30 states grouped by region: median %.3f ms (target < 10 ms)\n", benchMedian(groupRuns));
    return 0;
}
