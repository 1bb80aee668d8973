// The transcript under load: a window with the conversation view over 2,000 messages built
// from the fixture texts (lists, tables, code, links), rendered with the software renderer.
// Prints the time to the first frame, then streams 5,000 tokens into the last message, one
// frame per token, and prints the median and p95 time per update and the longest stall.
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_transcript [messages] [tokens]

#include "models/message.h"
#include "services/chat/chat_service.h"
#include "utils/json.h"
#include "widgets/chat/conversation/conversation_data_source.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)

namespace {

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

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int messages = argc > 1 ? std::max(2, atoi(argv[1])) : 2000;
    const int tokens = argc > 2 ? std::max(1, atoi(argv[2])) : 5000;

    ChatService chat;
    ChatServiceConversationDataSource source(&chat);
    QList<Message> history = fixtureTranscript(messages);
    if (history.isEmpty()) {
        std::fprintf(stderr, "no fixtures\n");
        return 1;
    }
    Message reply;
    reply.id = QStringLiteral("temp-ai-bench");
    reply.status = Status::PENDING;
    reply.createdAt = QDateTime::currentDateTimeUtc();
    reply.metadata = Json{{"role", "assistant"}};
    history << reply;

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.rootContext()->setContextProperty(QStringLiteral("benchSource"), &source);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Morvane\nWindow { width: 1000; height: 800; visible: true\n"
                      "  ConversationView { objectName: \"view\"; anchors.fill: parent; maxContentWidth: 920;"
                      " source: benchSource; emptyState: Component { Item {} } } }",
                      QUrl(QStringLiteral("qrc:/bench_transcript.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    window->grabWindow();
    QQuickItem* view = window->findChild<QQuickItem*>(QStringLiteral("view"));
    QObject* list = view ? view->property("listView").value<QObject*>() : nullptr;

    QElapsedTimer first;
    first.start();
    chat.transcriptModel()->setMessages(history);
    if (list) QMetaObject::invokeMethod(list, "positionViewAtEnd");
    QCoreApplication::processEvents();
    window->grabWindow();
    const double firstFrameMs = first.nsecsElapsed() / 1e6;

    const int last = chat.transcriptModel()->count() - 1;
    const char* words[] = {"The ", "campaign ", "reached ", "**12,400** ", "people ", "this ", "week",
                           ".\n\n", "- item ", "one\n", "- item ", "two\n\n", "| a | b |\n|---|---|\n| 1 | 2 |\n\n"};
    std::vector<double> updates;
    updates.reserve(std::size_t(tokens));
    for (int i = 0; i < tokens; ++i) {
        QElapsedTimer t;
        t.start();
        const QString word = QString::fromUtf8(words[i % int(std::size(words))]);
        chat.transcriptModel()->edit(last, [&](Message& m) { m.content += word; });
        QCoreApplication::processEvents();
        if (list) QMetaObject::invokeMethod(list, "positionViewAtEnd");
        window->grabWindow();
        updates.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("transcript: %d messages, first frame %.1f ms\n", messages, firstFrameMs);
    std::printf("streaming %d tokens into the last message: median %.2f ms, p95 %.2f ms, longest stall %.2f ms\n",
                tokens, percentile(updates, 0.5), percentile(updates, 0.95), *std::max_element(updates.begin(), updates.end()));
    return 0;
}
