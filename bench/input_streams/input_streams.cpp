// The list of watched sources at 100 and 1,000 generated rows (six providers, every kind, some
// anchored, a camera address with its password): one search keystroke as the page runs it (the
// needle, then the rows that stop or start matching removed and inserted), typed "youtube" letter
// by letter and taken back; and the assistant's snapshot of every loaded row, built on request.
// Run by hand: build/bench/bench_input_streams
// Targets: a keystroke's p95 under 2 ms at 100 rows and under 10 ms at 1,000; the snapshot
// under 5 ms at 1,000 rows.

#include "features/input_streams/input_stream_list_model.h"
#include "features/input_streams/input_stream_rules.h"
#include "features/chat/context/contextual_list_view.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "../bench_stats.h"

#include <cstdio>
#include <vector>

namespace {

InputStreamRow benchStream(int i)
{
    static const char* const providers[] = {"twitter", "youtube", "reddit", "instagram", "webhook_generic", "rtsp_camera"};
    static const char* const kinds[] = {"POLL", "POLL", "POLL", "POLL", "WEBHOOK", "PUSH"};
    const int p = i % 6;
    Json row = Json::object();
    row["id"] = benchNumbered("stream-", i);
    row["name"] = benchNumbered("Source number ", i);
    row["provider"] = providers[p];
    row["kind"] = kinds[p];
    row["source"] = p == 5 ? benchNumbered("rtsp://cam:secret@10.0.0.", i % 250) + "/bay" : benchNumbered("handle_", i);
    if (p < 4) row["cadenceMinutes"] = 60 * (1 + i % 4);
    row["status"] = i % 7 == 0 ? "PAUSED" : (i % 11 == 0 ? "FAILED" : "ACTIVE");
    if (i % 5 == 0) {
        row["subjectId"] = benchNumbered("subject-", i);
        row["subject"] = Json{{"name", benchNumbered(" Subject ", i)}};
    }
    row["tags"] = Json::array({"bench", benchNumbered("t", i % 9)});
    return InputStreamRow::fromJson(row);
}

double p95(std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs[std::min(runs.size() - 1, runs.size() * 95 / 100)];
}

void runAt(int count)
{
    QList<InputStreamRow> rows;
    for (int i = 0; i < count; ++i) rows.append(benchStream(i));
    InputStreamListModel model;
    QElapsedTimer timer;
    timer.start();
    model.setRows(rows);
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;

    const QString word = QStringLiteral("youtube");
    std::vector<double> keys;
    std::vector<double> keysCpu;
    for (int round = 0; round < 20; ++round) {
        QStringList typed;
        for (int n = 1; n <= word.size(); ++n) typed << word.left(n);
        for (int n = word.size() - 1; n >= 0; --n) typed << word.left(n);
        for (const QString& text : typed) {
            const double cpu = benchThreadCpuMs();
            timer.restart();
            model.setNeedle(stream_rules::searchNeedle(text));
            keys.push_back(double(timer.nsecsElapsed()) / 1e6);
            keysCpu.push_back(benchThreadCpuMs() - cpu);
        }
    }

    ContextualListView<InputStreamRow>::Options options;
    options.config = {QStringLiteral("input-streams.list"), QStringLiteral("input-streams.list"), QStringLiteral("Sources I watch"),
                      QStringLiteral("sources"), QStringLiteral("Not watching anything yet.")};
    options.itemToJson = &stream_rules::snapshotItem;
    options.summaryBuilder = &stream_rules::snapshotSummary;
    ContextualListView<InputStreamRow> snapshot(std::move(options), nullptr, nullptr);
    snapshot.setItems(rows);
    std::vector<double> builds;
    std::size_t bytes = 0;
    for (int round = 0; round < 20; ++round) {
        timer.restart();
        const std::optional<ScreenSnapshot> built = snapshot.buildSnapshot();
        builds.push_back(double(timer.nsecsElapsed()) / 1e6);
        bytes = built->modules.first().envelope.dump().size();
    }
    std::printf("%5d rows: load %.2f ms; keystroke median %.3f ms, p95 %.3f ms (cpu p95 %.3f ms); "
                "snapshot median %.3f ms, worst %.3f ms (%zu bytes)\n",
                count, loadMs, benchMedian(keys), p95(keys), p95(keysCpu), benchMedian(builds),
                *std::max_element(builds.begin(), builds.end()), bytes);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    runAt(100);
    runAt(1000);
    return 0;
}
