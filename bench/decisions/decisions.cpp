// The decisions page with 5,000 loaded rules of six scope tokens each: building their rows (every
// label computed once per rule) and the filter pass of each keystroke with a search text and the
// "watch:news" scope filter, as the page runs it. Prints the label computations of the build and
// of 20 keystrokes (5,000 in all: once per rule, none per keystroke).
// Run by hand: build/bench/bench_decisions
// Target: a filter pass under 10 ms per keystroke.

#include "features/decisions/decision_rows_model.h"
#include "features/decisions/decisions_page_controller.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "../bench_stats.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRules = 5000;
constexpr int kKeystrokes = 20;

// Six tokens a rule, over every token form the labels read: pipelines with and without their
// layer, providers, business apps, subjects and kinds.
QList<Decision> rules()
{
    static const QStringList pipelines{"news.layer3", "twitter.layer2", "meta-ads.layer3", "youtube.layer3", "pipeline:engagement",
                                       "pipeline:messaging"};
    static const QStringList narrowers{"provider:twitter", "provider:whatsapp", "provider:zoho_books", "subject:subj-1",
                                       "keyword:pricing", "kind:CLOCK"};
    static const QStringList conditions{"Whenever a competitor lowers prices", "When a reporter mentions the harbour",
                                        "If a vendor confirms a delivery", "Each morning, read the news about us"};
    QList<Decision> out;
    out.reserve(kRules);
    for (int i = 0; i < kRules; ++i) {
        Decision d;
        d.id = QStringLiteral("rule-%1").arg(i);
        d.condition = conditions.at(i % conditions.size()) + QStringLiteral(" (%1)").arg(i);
        d.status = i % 5 == 0 ? DecisionStatus::PAUSED : DecisionStatus::ACTIVE;
        d.priority = i % 3 == 0 ? DecisionPriority::HIGH : DecisionPriority::MEDIUM;
        for (int t = 0; t < 3; ++t) d.boundTo << pipelines.at((i + t) % pipelines.size());
        for (int t = 0; t < 3; ++t) d.boundTo << narrowers.at((i + 2 * t) % narrowers.size());
        DecisionAction reply;
        reply.id = QStringLiteral("o-%1").arg(i);
        reply.prose = i % 2 ? QStringLiteral("Surface immediately") : QStringLiteral("Draft a reply");
        d.actions << reply;
        out << d;
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QList<Decision> loaded = rules();

    DecisionRowsModel rows;
    QElapsedTimer timer;
    timer.start();
    rows.setRules(loaded, {});
    const double buildMs = double(timer.nsecsElapsed()) / 1e6;
    const int afterBuild = rows.labelComputations();

    // The user types "whenever a" one key at a time (and on, past the word), with the scope
    // filter on news.
    const QString typed = QStringLiteral("whenever a competitor");
    std::vector<double> passes;
    int shown = 0;
    for (int k = 1; k <= kKeystrokes; ++k) {
        timer.restart();
        shown = rows.applyFilter(DecisionsPageController::filterFor(typed.left(k), QStringLiteral("watch:news")));
        passes.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("rows of %d rules with 6 tokens: built in %.1f ms\n", kRules, buildMs);
    std::printf("filter pass (search + watch:news): median %.3f ms, worst %.3f ms over %d keystrokes, %d shown at the end "
                "(target < 10 ms per keystroke)\n",
                benchMedian(passes), *std::max_element(passes.begin(), passes.end()), kKeystrokes, shown);
    std::printf("label computations: %d by the build, %d by %d keystrokes, %d in all (expected %d)\n", afterBuild,
                rows.labelComputations() - afterBuild, kKeystrokes, rows.labelComputations(), kRules);
    return 0;
}
