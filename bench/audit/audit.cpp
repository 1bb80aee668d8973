// The audit detail page's flattening of a generated analysis of about 1 MB: five owners with 200
// items in every section. Prints the median time of the flattening alone and of a completed read
// from the reply's text to the rebuilt tabs (decode, record, flatten), as the page runs it.
// Run by hand: build/bench/bench_audit
// Target: the flattening under 30 ms.

#include "models/audit_report.h"
#include "features/reports/audit_analysis.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include "../bench_stats.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kOwners = 5;
constexpr int kItems = 200;
// An odd count, so the median is the one middle run: index 15 / 2 = 7 of the sorted times, the
// eighth fastest.
constexpr int kRuns = 15;

// The per-owner sections are objects keyed by owner id, and those ids must be spelled as main
// lists them in auditedUserIds. All text is fixed, so every run flattens the same analysis.
Json auditBenchAnalysis()
{
    Json a = Json::object();
    a["dashboardTeaser"] = "Competitors post 4x more on Instagram.";
    a["executiveBriefing"] = std::string(2000, 'b');
    Json overlap = Json::array();
    // This list belongs to the analysis as a whole, so it holds 200 topics in all, not 200 for
    // each owner.
    for (int i = 0; i < kItems; ++i) overlap.push_back(Json{{"topic", benchNumbered("Topic ", i)}, {"insight", "An insight on it"}});
    a["competitiveAnalysis"] = Json{{"headToHeadVerdict", "Close."}, {"narrativeOverlap", overlap}};
    Json narratives = Json::object(), opportunities = Json::object(), content = Json::object(), audience = Json::object(),
         recommendations = Json::object();
    for (int o = 0; o < kOwners; ++o) {
        const std::string id = benchNumbered("owner-", o);
        Json n = Json::array(), captured = Json::array(), posts = Json::array(), risks = Json::array(), recs = Json::array();
        for (int i = 0; i < kItems; ++i) {
            n.push_back(Json{{"narrative", benchNumbered("Narrative ", i)}, {"engagementTrend", i % 2 ? "rising" : "declining"},
                             {"description", "What people said about it this month, at some length."},
                             {"recommendation", "What to do about it next week."}});
            captured.push_back(Json{{"topic", benchNumbered("Topic ", i)}, {"details", "Why it was captured, briefly."}});
            posts.push_back(Json{{"content", std::string(160, 'p')}, {"whyItWorked", "A story told in the first line."}});
            risks.push_back(benchNumbered("Risk signal ", i));
            // i % 3 is zero for 67 of the 200 items, which become critical; the other 133 are
            // high, so both priorities occur for each owner.
            recs.push_back(Json{{"priority", i % 3 ? "high" : "critical"}, {"action", benchNumbered("Action ", i)},
                                {"rationale", "Because it moves the numbers."}});
        }
        narratives[id] = n;
        // One array is copied under three keys, so an owner carries 600 opportunities and the five
        // carry 3,000.
        opportunities[id] = Json{{"captured", captured}, {"missed", captured}, {"upcoming", captured}};
        // The same posts are stored twice: 400 texts of 160 characters make 64,000 an owner and
        // 320,000 over five, a large share of the total size.
        content[id] = Json{{"bestPerformingPosts", posts}, {"underperformingPosts", posts}, {"contentMix", Json{{"recommendation", "More video."}}}};
        audience[id] = Json{{"audienceProfile", "Local families."},
                            {"sentimentBreakdown", Json{{"positive", 62}, {"neutral", 30}, {"negative", 8}}},
                            {"riskSignals", risks}};
        recommendations[id] = recs;
    }
    a["narratives"] = narratives;
    a["opportunities"] = opportunities;
    a["contentEffectiveness"] = content;
    a["audienceIntelligence"] = audience;
    a["recommendations"] = recommendations;
    return a;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Json record = Json::object();
    record["id"] = "bench";
    record["status"] = "COMPLETED";
    Json owners = Json::array();
    for (int o = 0; o < kOwners; ++o) owners.push_back(benchNumbered("owner-", o));
    record["auditedUserIds"] = owners;
    record["userCount"] = kOwners;
    record["aiAnalysis"] = auditBenchAnalysis();
    // Serialised once, outside the timing, so the completed read pays for parsing this text but
    // not for producing it.
    const std::string reply = Json{{"status", "success"}, {"data", record}}.dump();
    const QDateTime now = QDateTime::currentDateTime();
    // Decoded before the loop, so the first figure is flattening alone. Both decodes are given the
    // same time, so the clock moving on during the runs can't make the reports differ.
    const AuditReport report = AuditReport::fromJson(record, now);

    std::vector<double> flattenMs, readMs;
    int tabs = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        const audit_analysis::Layout layout = audit_analysis::flatten(report);
        // The time is taken while the layout is still alive, so freeing it isn't counted.
        flattenMs.push_back(t.nsecsElapsed() / 1e6);
        tabs = layout.tabs.size();

        // The second timing starts again from the text, with a new parse, decode and flatten in
        // each run; nothing is carried over from the report above.
        t.restart();
        const Json body = Json::parse(reply);
        const AuditReport read = AuditReport::fromJson(body["data"], now);
        const audit_analysis::Layout rebuilt = audit_analysis::flatten(read);
        readMs.push_back(t.nsecsElapsed() / 1e6);
        // A different tab count means the report read from the text no longer matches the one made
        // from the record; the program then ends with 1 and prints no figures. The count is
        // compared, not the tabs' contents.
        if (rebuilt.tabs.size() != tabs) return 1;
    }
    // A megabyte here is 1,000,000 bytes, and the size is that of the whole reply, its envelope
    // included.
    std::printf("analysis: %.2f MB, %d owners, %d items per section, %d tabs\n", reply.size() / 1e6, kOwners, kItems, tabs);
    std::printf("flatten: median %.2f ms (target under 30 ms)\n", benchMedian(flattenMs));
    std::printf("completed read, reply to rebuilt tabs: median %.2f ms\n", benchMedian(readMs));
    return 0;
}
