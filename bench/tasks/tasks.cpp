// The task client under load, in three parts:
//  1. the user's list of N tasks (5,000 unless given; about 1 kB each: three steps, ten history
//     entries and two attachments) read from the data cache and parsed, wall and this thread's
//     CPU time, median and worst; target at 20,000 under 600 ms and under 100 MB of resident
//     growth;
//  2. the dependency sheet's filter over 10,000 tasks, per keystroke; target p95 under 2 ms;
//  3. a 500 MB sparse file uploaded as a task attachment to a loopback server that throws the
//     bytes away; target resident growth under 64 MB (the file streams from disk).
// It borrows the tests' composition root (TestEnv), so it is built with the tests. Run by hand:
//   build/bench/bench_tasks [list|filter|upload] [tasks]

#include "bench_stats.h"
#include "bench_run.h"
#include "memory_status.h"

#include "support/test_env.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "services/task_service.h"
#include "storage/preference_store.h"
#include "utils/json.h"
#include "features/work_items/task_pickers.h"
#include "features/work_items/task_pickers_controller.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using OJson = nlohmann::ordered_json;

// Sixteen entries, because taskJson() indexes them with % 16; a shorter table would be read past
// its end. The last entry is two words, so some titles hold "budget" and "q3" side by side.
const char* const kWords[] = {"budget", "review", "newsletter", "venue", "print", "vendors", "survey", "launch",
                              "quote",  "draft",  "interview",  "panel", "town",  "hall",    "press",  "budget q3"};

// Builds a UTC timestamp from a task number. The day stops at 28, so it exists in each month,
// February included. The fields wrap separately, so a larger i is not always a later time: 30
// gives 2026-07-03T06:30:00.000Z and 36 gives 2026-01-09T12:36:00.000Z.
std::string stamp(int i)
{
    char text[40];
    std::snprintf(text, sizeof text, "2026-%02d-%02dT%02d:%02d:00.000Z", 1 + i % 12, 1 + i % 28, i % 24, i % 60);
    return text;
}

// About 1 kB a task with its three steps, ten history entries and two attachments.
OJson taskJson(int i, bool full)
{
    // Everything follows from i, so each run measures the same data. Task 17 is titled "Task 17
    // review review" (17 % 16 and 17 / 16 are both 1) and is IN_PROGRESS, since 17 % 4 is 1.
    OJson t = {{"id", benchNumbered("task-", i)},
               {"title", std::string("Task ") + std::to_string(i) + " " + kWords[i % 16] + " " + kWords[(i / 16) % 16]},
               {"description", std::string("Follow up on the ") + kWords[(i * 7) % 16] + " with the team"},
               {"status", i % 4 == 0 ? "PENDING" : i % 4 == 1 ? "IN_PROGRESS" : i % 4 == 2 ? "BLOCKED" : "COMPLETED"},
               {"dueDate", stamp(i)},
               {"createdAt", stamp(i + 3)},
               {"tags", {"work", kWords[i % 16]}}};
    // The filter benchmark stops here, as it asks for the short form; only the list benchmark
    // needs the steps, history and attachments that bring a task to its full size.
    if (!full) return t;
    OJson steps = OJson::array();
    for (int s = 0; s < 3; ++s) steps.push_back({{"id", benchNumbered("step-", i) + "-" + std::to_string(s)}, {"title", benchNumbered("Step ", s)}});
    t["childTasks"] = steps;
    OJson history = OJson::array();
    for (int h = 0; h < 10; ++h) history.push_back({{"changeType", "STATUS_CHANGE"}, {"createdAt", stamp(i + h)}});
    t["history"] = history;
    OJson attachments = OJson::array();
    for (int a = 0; a < 2; ++a) {
        attachments.push_back({{"id", benchNumbered("att-", i) + "-" + std::to_string(a)},
                               {"fileName", benchNumbered("quote-", a) + ".pdf"},
                               {"fileType", a == 0 ? "DOCUMENT" : "POSTER"},
                               {"mimeType", "application/pdf"}});
    }
    t["attachments"] = attachments;
    return t;
}

// Takes the list by value, so sorting leaves the caller's runs in order. The index is p times the
// size, cut to a whole number: five runs give index 2 for 0.5, the median, and 5 for 1.0, which
// the clamp brings back to 4, the slowest run. The list must not be empty.
double percentile(QList<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(p * values.size())));
}

void cachedList(int count)
{
    TestEnv env;
    env.services().http().init();
    // Starts as an array rather than null, so that even a count of 0 is sent as [] in the reply.
    OJson list = OJson::array();
    for (int i = 0; i < count; ++i) list.push_back(taskJson(i, true));
    const QByteArray body = QByteArray::fromStdString(OJson{{"status", "success"}, {"data", list}}.dump());
    // Drops the JSON tree once its text exists, so that it does not sit in memory beside the data
    // being measured.
    list = OJson();
    env.server().route(QStringLiteral("GET"), QStringLiteral("/tasks"), loopback::Reply::json(200, body));

    QElapsedTimer timer;
    timer.start();
    // This read has to come first: it goes through the server and leaves behind the cached copy
    // that the timed reads below depend on. Its size is checked, so a short or failed answer ends
    // the program instead of producing a flattering figure.
    const auto cold = runBenchTask(TaskService::getAllUserTasks(env.services().http(), env.services().sharedPreferences(), env.clock().now()));
    const double coldMs = double(timer.nsecsElapsed()) / 1e6;
    if (!cold || cold->size() != count) {
        std::fprintf(stderr, "the cold read failed\n");
        std::exit(1);
    }
    // The background refresh of each cached read waits, so it does not run into the timing.
    env.server().setHeld(true);
    QList<double> runs;
    QList<double> cpuRuns;
    long growth = 0;
    for (int run = 0; run < 5; ++run) {
        // The peak is reset before each run and compared with the memory in use just before it, so
        // earlier work, such as building the body, does not count as growth of this read.
        bench_memory::resetPeak();
        const long before = bench_memory::currentKiB();
        const double cpu = benchThreadCpuMs();
        timer.restart();
        const auto warm = runBenchTask(TaskService::getAllUserTasks(env.services().http(), env.services().sharedPreferences(), env.clock().now()));
        runs << double(timer.nsecsElapsed()) / 1e6;
        // Covers this thread alone. A wall time well above it means the read was waiting or that
        // the work ran on another thread.
        cpuRuns << benchThreadCpuMs() - cpu;
        // Keeps the largest growth of the five runs. The result in warm is still alive here, so
        // the peak includes the finished records as well as what parsing them needed.
        growth = std::max(growth, bench_memory::peakKiB() - before);
        if (!warm || warm->size() != count) {
            std::fprintf(stderr, "the cached read failed\n");
            std::exit(1);
        }
    }
    // The same text read as one whole tree and then made records, step by step, for comparison.
    timer.restart();
    // Reads the cached text straight from the store, under the service's key with "_data" added.
    // If nothing is stored, the parse and the records are skipped and their times come out close
    // to zero.
    const std::optional<QString> stored = env.preferences().getString(QString::fromLatin1(TaskService::userTasksKey) + QStringLiteral("_data"));
    const double storeMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    const std::optional<Json> parsed = stored ? json::parse(stored->toStdString()) : std::nullopt;
    const double parseMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    qsizetype read = 0;
    if (parsed && parsed->is_array()) {
        // The steps are summed so that the records are put to use; the last digit of the sum is
        // the bracketed figure in the line printed below.
        for (const Json& item : *parsed) read += Task::fromJson(item, env.clock().now()).childTasks.size();
    }
    const double recordsMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("  read whole, for comparison: stored text %.1f ms, JSON parse %.1f ms, records %.1f ms [%lld]\n", storeMs, parseMs, recordsMs,
                static_cast<long long>(read % 10));
    // The text size is in units of a million bytes, while the growth is in units of 1,024 KiB.
    std::printf("task list: %d tasks, %.1f MB; first read through the server %.1f ms; from the data cache: median %.1f ms, "
                "worst %.1f ms; thread CPU median %.1f ms, worst %.1f ms (target at 20,000 < 600 ms); resident growth at most "
                "%.1f MB (target at 20,000 < 100 MB)\n",
                count, body.size() / 1e6, coldMs, percentile(runs, 0.5), percentile(runs, 1.0), percentile(cpuRuns, 0.5),
                percentile(cpuRuns, 1.0), growth / 1024.0);
    // Lets the held refreshes go while env, which owns the server and the services, still exists.
    env.server().setHeld(false);
    env.server().releaseHeld();
}

void dependencyFilter()
{
    TestEnv env;
    QList<Task> all;
    all.reserve(10000);
    for (int i = 0; i < 10000; ++i) all.append(Task::fromJson(taskJson(i, false), env.clock().now()));
    const Task self = all.first();

    QElapsedTimer timer;
    timer.start();
    // The set-up time covers choosing the candidates for the first task and building the filter
    // from them. Filling the model comes after the clock has been read and is not part of it.
    const QList<Task> candidates = dependencyCandidates(self, all);
    const TaskDependencyFilter filter(candidates);
    const double openMs = double(timer.nsecsElapsed()) / 1e6;

    TaskDependencyListModel model;
    model.reset(candidates, QDate(2026, 3, 4));

    const QString typed = QStringLiteral("budget review q3");
    QList<double> filterRuns;
    QList<double> modelRuns;
    qsizetype shown = 0;
    for (int round = 0; round < 20; ++round) {
        QList<QString> queries;
        // Types the text one letter at a time, then deletes it back to the empty query. Its 16
        // characters give 16 queries up and 16 down, so 20 rounds make 640 keystrokes.
        for (int n = 1; n <= typed.size(); ++n) queries << typed.left(n);
        for (int n = typed.size() - 1; n >= 0; --n) queries << typed.left(n);
        for (const QString& q : queries) {
            timer.restart();
            shown += filter.matches(q).size();
            filterRuns << double(timer.nsecsElapsed()) / 1e6;
            timer.restart();
            // The same query is timed again through the model, apart from the bare filter, to show
            // what the sheet's rows cost.
            model.setQuery(q);
            modelRuns << double(timer.nsecsElapsed()) / 1e6;
        }
    }
    std::printf("dependency filter: 10,000 tasks; sheet set-up %.1f ms; per keystroke (%lld keystrokes): filter p50 %.3f ms, "
                "p95 %.3f ms, max %.3f ms (target p95 < 2 ms); with the sheet's rows: p95 %.3f ms, max %.3f ms [%lld]\n",
                openMs, static_cast<long long>(filterRuns.size()), percentile(filterRuns, 0.5), percentile(filterRuns, 0.95),
                percentile(filterRuns, 1.0), percentile(modelRuns, 0.95), percentile(modelRuns, 1.0), static_cast<long long>(shown % 10));
}

// Reads each request's head, throws its body away as it comes and answers the two upload steps.
class UploadSink : public QTcpServer {
public:
    // Adds up the bodies of all requests on all connections, so it is not the file's size alone.
    qint64 bodyBytes = 0;

    UploadSink()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, hence the loop. Each socket
            // gets its own State, held by its lambda, so it lasts as long as the connection and
            // the requests of two sockets never mix.
            while (QTcpSocket* socket = nextPendingConnection()) {
                auto state = std::make_shared<State>();
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, state] { consume(socket, *state); });
            }
        });
    }

private:
    struct State {
        QByteArray head;
        QByteArray path;
        qint64 left = -1; // body bytes still to come; -1 while the head is read
    };

    // Runs whenever bytes arrive and carries on from where the State stopped, since a head or a
    // body may come in many parts.
    void consume(QTcpSocket* socket, State& st)
    {
        while (socket->bytesAvailable() > 0) {
            if (st.left < 0) {
                st.head += socket->readAll();
                const qsizetype end = st.head.indexOf("\r\n\r\n");
                if (end < 0) return;
                const QList<QByteArray> lines = st.head.left(end).split('\n');
                st.path = lines.value(0).split(' ').value(1);
                st.left = 0;
                for (const QByteArray& line : lines) {
                    if (line.toLower().startsWith("content-length:")) st.left = line.mid(15).trimmed().toLongLong();
                }
                // The read that completes the head may also bring the start of the body. With the
                // blank line at 150 and 204 bytes held, the body starts at 154, so 50 bytes are
                // already here and are taken off the length.
                const qint64 already = st.head.size() - (end + 4);
                st.left -= already;
                bodyBytes += already;
                st.head.clear();
            } else {
                // Reads at most 1 MiB, and never beyond this body, so bytes of a following request
                // stay in the socket for the next head.
                const QByteArray piece = socket->read(std::min<qint64>(st.left, 1 << 20));
                st.left -= piece.size();
                bodyBytes += piece.size();
            }
            if (st.left == 0) {
                // Back to reading a head, so the same connection can carry the next request.
                st.left = -1;
                const QByteArray reply = st.path.endsWith("/upload/single")
                    ? QByteArray(R"({"data":{"id":"upload-1"}})")
                    : QByteArray(R"({"data":{"id":"att-1","fileName":"big.bin","fileType":"DOCUMENT","mimeType":"application/octet-stream","size":524288000}})");
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(reply.size())
                              + "\r\n\r\n" + reply);
            }
        }
    }
};

void bigUpload()
{
    constexpr qint64 kBytes = 500LL * 1024 * 1024;
    TestEnv env;
    UploadSink sink;
    if (!sink.listen(QHostAddress::LocalHost)) std::exit(1);
    EnvConfig::overrideBaseUrlForTests(EnvConfig::apiPort, QStringLiteral("http://127.0.0.1:%1").arg(sink.serverPort()));
    env.services().http().init();
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("big.bin")));
    // Resizing sets the length without writing any data, so making the file is quick and, where
    // the file system supports sparse files, takes almost no disk space.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(kBytes)) std::exit(1);
    file.close();

    bench_memory::resetPeak();
    const long before = bench_memory::currentKiB();
    QElapsedTimer timer;
    timer.start();
    // The sink lives in this same process, so what it buffers counts towards the growth too.
    const Attachment attachment = runBenchTask(TaskService::uploadTaskAttachment(env.services().http(), env.services().sharedPreferences(), file.fileName(), QStringLiteral("t1")));
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const long growth = bench_memory::peakKiB() - before;
    std::printf("upload: a %lld MB sparse file, %lld bytes reached the server, attachment %s; %.1f s (%.0f MB/s); resident growth "
                "%.1f MB (target < 64 MB)\n",
                static_cast<long long>(kBytes >> 20), static_cast<long long>(sink.bodyBytes), qPrintable(attachment.id), seconds,
                kBytes / 1048576.0 / seconds, growth / 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object, which picks its platform when it is built. A
    // value given by the user is kept; an empty one counts as unset.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    // The count is the second argument, after the part's name, and applies to this part only:
    // "list 20000" runs the size the targets are set for.
    if (only.isEmpty() || only == "list") cachedList(benchSizeArg(argc, argv, 2, 5000));
    if (only.isEmpty() || only == "filter") dependencyFilter();
    if (only.isEmpty() || only == "upload") bigUpload();
    return 0;
}
