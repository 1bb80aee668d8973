// The transcript under load: a window with the conversation view over 2,000 messages built
// from the fixture texts (lists, tables, code, links), rendered with the software renderer.
// Prints the time to the first frame and the resident memory, then for each length of the sweep
// (100, 500, 1,500 and 5,000 tokens unless given) streams that many tokens into the last
// message of a fresh window, one frame per token, and prints the median and p95 time per
// update and the longest stall, and the same of the thread's CPU time (on a shared machine the
// wall time also counts the time other processes held the core). A run that takes longer than
// the cap (120 s unless given) stops there and says so.
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_transcript [messages] [tokens...] [--cap seconds]

#include "app/app_services.h"
#include "models/message.h"
#include "features/chat/service/chat_service.h"
#include "theme/app_theme.h"
#include "utils/json.h"
#include "features/chat/conversation/conversation_data_source.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <unistd.h>
#include <vector>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatCardsPlugin)

namespace {

// The CPU time this thread has used, in ms.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Wall and CPU time of each update.
struct Updates {
    std::vector<double> wall;
    std::vector<double> cpu;
};

QList<Message> fixtureTranscript(int count)
{
    QFile file(QStringLiteral(MORVANE_TRANSCRIPT_FIXTURES "/messages.json"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const std::optional<Json> texts = json::parse(file.readAll());
    if (!texts || !texts->is_array() || texts->empty()) return {};
    QList<Message> out;
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-3);
    for (int i = 0; i < count; ++i) {
        const Json& t = (*texts)[std::size_t(i) % texts->size()];
        Message m;
        m.id = QStringLiteral("m-%1").arg(i);
        m.content = QString::fromStdString(t.value("content", ""));
        m.createdAt = start.addSecs(i * 30);
        m.metadata = Json{{"role", t.value("role", "assistant")}};
        out << m;
    }
    return out;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5))];
}

// Resident memory of the process in MB.
double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024) : 0;
}

// One window over a fresh transcript of `messages` messages whose last reply is empty.
struct TranscriptWindow {
    explicit TranscriptWindow(AppServices& root)
        : services(root)
    {
    }
    // The views read the theme from the composition root, as in the app (without one every
    // message's colours failed to read).
    AppServices& services;
    ChatService chat{services.interruptDecisions(), services.clock(), services.http(), services.frameSource()};
    ChatServiceConversationDataSource source{&chat};
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
    QObject* list = nullptr;
    double firstFrameMs = 0;

    bool open(int messages)
    {
        QList<Message> history = fixtureTranscript(messages);
        if (history.isEmpty()) {
            std::fprintf(stderr, "no fixtures\n");
            return false;
        }
        Message reply;
        reply.id = QStringLiteral("temp-ai-bench");
        reply.status = Status::PENDING;
        reply.createdAt = QDateTime::currentDateTimeUtc();
        reply.metadata = Json{{"role", "assistant"}};
        history << reply;

        services.attachTo(&engine);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.rootContext()->setContextProperty(QStringLiteral("benchSource"), &source);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Morvane\nimport Morvane.Chat\nWindow { width: 1000; height: 800; visible: true\n"
                          "  ConversationView { objectName: \"view\"; anchors.fill: parent; maxContentWidth: 920;"
                          " source: benchSource; emptyState: Component { Item {} } } }",
                          QUrl(QStringLiteral("qrc:/bench_transcript.qml")));
        root.reset(component.create());
        window = qobject_cast<QQuickWindow*>(root.get());
        if (!window) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return false;
        }
        window->grabWindow();
        QQuickItem* view = window->findChild<QQuickItem*>(QStringLiteral("view"));
        list = view ? view->property("listView").value<QObject*>() : nullptr;

        QElapsedTimer first;
        first.start();
        chat.transcriptModel()->setMessages(history);
        if (list) QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QCoreApplication::processEvents();
        window->grabWindow();
        firstFrameMs = double(first.nsecsElapsed()) / 1e6;
        return true;
    }

    // Streams the tokens into the last message, one frame per token; the time of each update.
    // Stops early when the run has taken longer than the cap.
    Updates stream(int tokens, double capSeconds)
    {
        const int last = chat.transcriptModel()->count() - 1;
        const char* words[] = {"The ", "campaign ", "reached ", "**12,400** ", "people ", "this ", "week",
                               ".\n\n", "- item ", "one\n", "- item ", "two\n\n", "| a | b |\n|---|---|\n| 1 | 2 |\n\n"};
        Updates updates;
        updates.wall.reserve(std::size_t(tokens));
        updates.cpu.reserve(std::size_t(tokens));
        QElapsedTimer run;
        run.start();
        for (int i = 0; i < tokens; ++i) {
            QElapsedTimer t;
            t.start();
            const double cpuStart = threadCpuMs();
            const QString word = QString::fromUtf8(words[i % int(std::size(words))]);
            // As the reply stream adds an answer token: announced after the frame.
            chat.transcriptModel()->editStreamed(last, {ChatTranscriptModel::ContentRole, Qt::DisplayRole},
                                                 [&](Message& m) { m.content += word; });
            QCoreApplication::processEvents();
            if (list) QMetaObject::invokeMethod(list, "positionViewAtEnd");
            window->grabWindow();
            updates.wall.push_back(double(t.nsecsElapsed()) / 1e6);
            updates.cpu.push_back(threadCpuMs() - cpuStart);
            if (double(run.nsecsElapsed()) / 1e9 > capSeconds) break;
        }
        return updates;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The composition root and its theme come before any window, as in the app; its settings go
    // to the test location, never the user's own.
    QStandardPaths::setTestModeEnabled(true);
    AppServices services;
    AppTheme::of(services);
    // bench_transcript [messages] [tokens...] [--cap seconds]
    int messages = 2000;
    double capSeconds = 120;
    std::vector<int> sweep;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--cap" && i + 1 < argc) {
            capSeconds = atof(argv[++i]);
        } else if (i == 1) {
            messages = std::max(2, atoi(argv[i]));
        } else {
            sweep.push_back(std::max(1, atoi(argv[i])));
        }
    }
    if (sweep.empty()) sweep = {100, 500, 1500, 5000};

    bool firstPrinted = false;
    for (int tokens : sweep) {
        TranscriptWindow w(services);
        if (!w.open(messages)) return 1;
        if (!firstPrinted) {
            std::printf("transcript: %d messages, first frame %.1f ms, resident %.0f MB\n", messages, w.firstFrameMs, residentMb());
            std::fflush(stdout);
            firstPrinted = true;
        }
        QElapsedTimer run;
        run.start();
        const Updates updates = w.stream(tokens, capSeconds);
        const double seconds = double(run.nsecsElapsed()) / 1e9;
        const bool finished = int(updates.wall.size()) == tokens;
        const auto longest = [](const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
        std::printf("%5d tokens into the last reply: median %.2f ms, p95 %.2f ms, longest stall %.2f ms, run %.1f s%s\n"
                    "      CPU time per update: median %.2f ms, p95 %.2f ms, longest %.2f ms\n",
                    tokens, percentile(updates.wall, 0.5), percentile(updates.wall, 0.95), longest(updates.wall), seconds,
                    finished ? "" : qPrintable(QStringLiteral(" (stopped at the cap after %1 tokens)").arg(updates.wall.size())),
                    percentile(updates.cpu, 0.5), percentile(updates.cpu, 0.95), longest(updates.cpu));
        std::fflush(stdout);
    }
    return 0;
}
