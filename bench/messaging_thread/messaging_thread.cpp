// A WhatsApp thread of 50 messages with 10 drafted replies served by the loopback server: the
// time from putting the thread page into a shown window to the first frame that shows the newest
// message at the end of the list (the page's compile and creation, the two reads, the drafts bound
// and the rows on screen laid out), over five runs. As in the client, the window incubates the
// rows its list keeps beyond the screen after that frame. Target: under 300 ms. Figures mean
// something only from an optimised build. Run by hand:
//   QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_messaging_thread

#include "../bench_stats.h"
#include "support/kit_harness.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlIncubationController>
#include <QQuickItem>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kThreadBenchMessages = 50;
constexpr int kThreadBenchDrafts = 10;

QString threadBenchLast() { return QStringLiteral("Message number %1 of the thread").arg(kThreadBenchMessages - 1); }

// Newest first, as the platform sends them.
QByteArray threadBenchMessages()
{
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (int i = kThreadBenchMessages - 1; i >= 0; --i) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2026-03-04T%02d:%02d:00Z", 8 + i / 60, i % 60);
        const bool mine = i % 3 == 0;
        items.push_back({{"id", benchNumbered("m-", i)},
                         {"message", QStringLiteral("Message number %1 of the thread").arg(i).toStdString()},
                         {"created_time", stamp},
                         {"from", {{"id", mine ? "wa-account" : "+15550001"}, {"name", mine ? "Studio" : "Ben Adler"}}}});
    }
    return QByteArray::fromStdString(nlohmann::ordered_json{{"status", "success"}, {"data", {{"data", items}}}}.dump());
}

QByteArray threadBenchDrafts()
{
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (int i = 0; i < kThreadBenchDrafts; ++i) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2026-03-04T09:%02d:00Z", 10 + i);
        items.push_back({{"id", benchNumbered("pa-", i)},
                         {"actionType", "DM_REPLY"},
                         {"status", i == kThreadBenchDrafts - 1 ? "PENDING" : "REJECTED"},
                         {"createdAt", stamp},
                         {"payload", {{"draftText", benchNumbered("A drafted reply, version ", i)}, {"threadId", "wa-thread"}}}});
    }
    return QByteArray::fromStdString(nlohmann::ordered_json{{"status", "success"}, {"data", {{"items", items}}}}.dump());
}

// The newest message's text on screen: laid out, visible and inside the window. Only the list's
// rows are searched: a walk of the whole window at every turn of the loop would slow what it times.
bool threadBenchShowsLast(QQuickItem* list, QQuickWindow* window)
{
    // The rows are the list's visual children, not its QObject children.
    QList<QQuickItem*> stack = list->childItems();
    while (!stack.isEmpty()) {
        QQuickItem* item = stack.takeLast();
        stack += item->childItems();
        if (item->objectName() != QLatin1String("directMessageText") || !item->isVisible()) continue;
        if (item->property("text").toString() != threadBenchLast()) continue;
        const QRectF onScreen = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (onScreen.height() > 0 && onScreen.top() >= 0 && onScreen.bottom() <= window->height()) return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QByteArray messages = threadBenchMessages();
    const QByteArray drafts = threadBenchDrafts();
    QList<double> runs;
    for (int run = 0; run < 5; ++run) {
        TestEnv env;
        startSignedInClient(env);
        env.server().setFallback([&messages, &drafts](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.path.endsWith(QLatin1String("/messages"))) return loopback::Reply::json(200, messages);
            if (r.path.startsWith(QLatin1String("/pending-actions"))) return loopback::Reply::json(200, drafts);
            return std::nullopt;
        });
        KitHarness harness(env.services());
        QQuickWindow* window = harness.load("color: AppTheme.bg", 900, 700);
        if (!window) {
            std::fprintf(stderr, "%s\n", qPrintable(harness.errors()));
            return 1;
        }
        // What the client's application engine does for its window: rows made ahead of the
        // scroll are incubated between frames instead of before the first one.
        harness.engine().setIncubationController(window->incubationController());
        QElapsedTimer timer;
        timer.start();
        QQmlComponent component(&harness.engine());
        component.setData(R"(
            import Morvane
            import Morvane.Messaging
            ConversationMessagesPage {
                routeArguments: ({conversationId: "wa-thread", platform: "whatsapp", contactPhone: "+15550001", name: "Ben Adler"})
            })", QUrl(QStringLiteral("qrc:/bench_thread.qml")));
        auto* page = qobject_cast<QQuickItem*>(component.create());
        if (!page) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return 1;
        }
        page->setParentItem(window->contentItem());
        page->setSize(window->size());
        QQuickItem* list = nullptr;
        for (QQuickItem* candidate : page->findChildren<QQuickItem*>(QStringLiteral("transcriptList"))) list = candidate;
        if (!list) {
            std::fprintf(stderr, "the thread has no transcript list\n");
            return 1;
        }
        // Until the newest message stands on screen, then one frame of it.
        while (!threadBenchShowsLast(list, window)) {
            if (timer.elapsed() > 30000) {
                std::fprintf(stderr, "the newest message never showed\n");
                return 1;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        window->grabWindow();
        runs << double(timer.nsecsElapsed()) / 1e6;
        delete page;
    }
    std::sort(runs.begin(), runs.end());
    std::printf("thread of %d WhatsApp messages and %d drafts, first frame with the newest message: median %.1f ms, best %.1f ms, "
                "worst %.1f ms (target < 300 ms)\n",
                kThreadBenchMessages, kThreadBenchDrafts, runs.at(runs.size() / 2), runs.first(), runs.last());
    return 0;
}
