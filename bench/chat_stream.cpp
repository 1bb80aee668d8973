// The chat reply path without the network: a recorded reply stream of about 2 MB (answer and
// reasoning tokens, tool steps with progress and results, progress messages) is read by the
// line reader in network-sized pieces and applied to a transcript by the event applier. Prints
// the throughput and the time per event (also of the thread's CPU time: on a shared machine the
// wall time counts the time other processes held the core), as the chat controller reads it
// (tokens as their fields) and with every event parsed as a JSON object; then 5,000 answer
// tokens arriving within one frame, and how many row updates the transcript model emitted for
// them once the frame was shown. Each reading runs several times over a fresh transcript; the
// median and the worst run are printed.
//
//   build/bench/bench_chat_stream [megabytes] [runs]

#include "bench_stats.h"
#include "features/chat/service/chat_event_applier.h"
#include "features/chat/service/chat_line_reader.h"
#include "features/chat/service/chat_transcript_model.h"
#include "utils/clock.h"
#include "utils/frame_scheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The CPU time this thread has used, in seconds.
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Frames the bench shows by hand.
class BenchFrames final : public FrameScheduler {
public:
    Phase phase() const override { return Phase::idle; }
    void addPostFrameCallback(std::function<void()> callback) override { m_callbacks.push_back(std::move(callback)); }
    void showFrame()
    {
        for (const auto& callback : std::exchange(m_callbacks, {})) callback();
    }

private:
    std::vector<std::function<void()>> m_callbacks;
};

class BenchChatHost : public ChatEventHost {
public:
    BenchChatHost()
    {
        Message ai;
        ai.id = QStringLiteral("temp-ai-1");
        ai.direction = MessageDirection::INBOUND;
        ai.status = Status::PENDING;
        ai.metadata = Json{{"role", "assistant"}};
        model.append(ai);
    }
    ChatTranscriptModel& transcript() override { return model; }
    const std::optional<QString>& conversationId() const override { return conversation; }
    void adoptConversationId(const QString& id) override { conversation = id; }
    void setWorkflowStatus(const std::optional<QString>&) override {}
    void finishStreaming() override { ++finished; }
    void setError(const QString&) override {}
    void notifyListeners() override { ++notified; }
    void notifyReplyGrew() override { ++notified; }
    void notifyReasoningThrottled() override { ++notified; }
    void reloadHistory() override {}
    void announceArtifacts(const QList<BoundArtifact>&) override {}
    void announceArtifactPreOpen(const ArtifactPreOpenSignal&) override {}
    void startConversationPoll(const Json&) override {}

    std::shared_ptr<BenchFrames> frames = std::make_shared<BenchFrames>();
    ChatTranscriptModel model{[this]() -> std::shared_ptr<FrameScheduler> { return frames; }};
    std::optional<QString> conversation;
    int finished = 0;
    long notified = 0;
};

QByteArray benchEvent(const Json& event) { return "data: " + QByteArray::fromStdString(event.dump()) + "\n\n"; }

// A reply as the service sends it: mostly tokens, a tool step every 200 events.
QByteArray recordedReply(qsizetype targetBytes, int& events)
{
    QByteArray out = "event: message\n" + benchEvent(Json{{"type", "meta"}, {"conversationId", "c-bench"}});
    events = 1;
    const char* words[] = {"Grüße ", "the ", "campaign ", "reached ", "12,400 ", "people ", "this ", "week — ", "😀 ", "more "};
    int i = 0;
    while (out.size() < targetBytes) {
        const std::string word = words[i % 10];
        if (i % 200 == 100) {
            const std::string call = benchNumbered("call-", i);
            out += benchEvent(Json{{"metadata", Json{{"type", "tool_execution"}, {"toolCallId", call}, {"data", Json{{"toolName", "search_news"}}}}}});
            out += benchEvent(Json{{"metadata", Json{{"type", "tool_progress"},
                                                     {"data", Json{{"stage", "reading"}, {"url", benchNumbered("https://www.example.com/", i)},
                                                                   {"toolCallId", call}}}}}});
            out += benchEvent(Json{{"metadata", Json{{"type", "tool_result"}, {"toolCallId", call}, {"durationMs", 120}}}});
            events += 3;
        } else if (i % 3 == 0) {
            out += benchEvent(Json{{"metadata", Json{{"type", "reasoning_token"}, {"isSynthesis", false}}}, {"text", word}});
            ++events;
        } else {
            out += benchEvent(Json{{"metadata", Json{{"type", "llm_token"}, {"isSynthesis", true}, {"sourceNode", "answer"}}}, {"text", word}});
            ++events;
        }
        ++i;
    }
    out += "data: [DONE]\n\n";
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The per-token debug lines would measure the terminal, not the reader.
    QLoggingCategory::setFilterRules(QStringLiteral("morvane.chat.debug=false"));
    const double megabytes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 2.0;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QTextStream out(stdout);
    SystemClock clock;

    int events = 0;
    const QByteArray reply = recordedReply(qsizetype(megabytes * 1024 * 1024), events);
    // As the chat controller reads a reply (tokens as their fields), then with every event
    // parsed as a JSON object, as before the token reader.
    for (const auto tokens : {ChatLineReader::Tokens::asFields, ChatLineReader::Tokens::asEvents}) {
        std::vector<double> wall;
        std::vector<double> cpu;
        int applied = 0;
        qsizetype answerChars = 0;
        qsizetype reasoningChars = 0;
        for (int run = 0; run < runs; ++run) {
            BenchChatHost host;
            ChatEventApplier applier(host, clock);
            ChatLineReader reader(tokens);
            QElapsedTimer timer;
            timer.start();
            const double cpuStart = threadCpuSeconds();
            applied = 0;
            constexpr qsizetype kPiece = 1400; // about one network packet
            for (qsizetype at = 0; at < reply.size(); at += kPiece) {
                QList<ChatLineReader::Item> items;
                reader.feed(reply.mid(at, kPiece), items);
                for (const auto& item : items) {
                    if (item.done) break;
                    if (item.token) applier.applyToken(*item.token, QStringLiteral("temp-ai-1"));
                    else applier.apply(item.event, QStringLiteral("temp-ai-1"));
                    ++applied;
                }
            }
            wall.push_back(double(timer.nsecsElapsed()) / 1e9);
            cpu.push_back(threadCpuSeconds() - cpuStart);
            answerChars = host.model.at(0).content.size();
            reasoningChars = host.model.at(0).reasoning.value_or(QString()).size();
        }
        const double mb = double(reply.size()) / (1024 * 1024);
        const auto perEvent = [applied](double seconds) { return QString::number(seconds * 1e6 / qMax(1, applied), 'f', 2); };
        const double wallMedian = benchMedian(wall);
        const double cpuMedian = benchMedian(cpu);
        out << (tokens == ChatLineReader::Tokens::asFields ? "reply stream: " : "reply stream, tokens as JSON objects: ")
            << QString::number(mb, 'f', 2) << " MB, " << applied << " events, " << runs << " runs (answer " << answerChars
            << " chars, reasoning " << reasoningChars << " chars)\n"
            << "  per event: median " << perEvent(wallMedian) << " us, worst " << perEvent(*std::max_element(wall.begin(), wall.end()))
            << " us; CPU time median " << perEvent(cpuMedian) << " us, worst " << perEvent(*std::max_element(cpu.begin(), cpu.end()))
            << " us; " << QString::number(mb / wallMedian, 'f', 1) << " MB/s (CPU time " << QString::number(mb / cpuMedian, 'f', 1)
            << " MB/s)\n";
    }
    {
        // The reader alone, to tell its share from the applier's.
        ChatLineReader reader(ChatLineReader::Tokens::asFields);
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuSeconds();
        qsizetype lines = 0;
        for (qsizetype at = 0; at < reply.size(); at += 1400) {
            QList<ChatLineReader::Item> items;
            reader.feed(reply.mid(at, 1400), items);
            lines += items.size();
        }
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        const double cpuSeconds = threadCpuSeconds() - cpuStart;
        out << "line reader alone: " << lines << " events, " << QString::number(double(reply.size()) / (1024 * 1024) / seconds, 'f', 1)
            << " MB/s (CPU time " << QString::number(double(reply.size()) / (1024 * 1024) / cpuSeconds, 'f', 1) << " MB/s)\n";
    }
    {
        BenchChatHost host;
        ChatEventApplier applier(host, clock);
        long rowUpdates = 0;
        QObject::connect(&host.model, &QAbstractItemModel::dataChanged, [&rowUpdates] { ++rowUpdates; });
        long resets = 0;
        QObject::connect(&host.model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
        const Json token{{"metadata", Json{{"type", "llm_token"}, {"isSynthesis", true}}}, {"text", "word "}};
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 5000; ++i) applier.apply(token, QStringLiteral("temp-ai-1"));
        host.frames->showFrame();
        out << "5000 answer tokens within one frame: " << rowUpdates << " row updates, " << resets << " resets, " << host.notified
            << " notifications, " << QString::number(double(timer.nsecsElapsed()) / 1e6, 'f', 1) << " ms\n";
    }
    return 0;
}
