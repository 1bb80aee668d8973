// The notifications page over an inbox of 1,000 notifications served by the loopback server:
// the time from opening the page to the first frame that shows the list (the request, the
// strict reading of every item, the grouping and the rows' first layout), over five runs.
// Target: under 200 ms. Run by hand:
//   QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_notifications

#include "../bench_stats.h"
#include "support/kit_harness.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"

#include "features/home/notifications/notifications_page_controller.h"
#include "services/notification_service.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickItem>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

// The home's module, whose page this loads (a static module's types are missing unless its plugin
// is imported).
#include <QtQml/QQmlExtensionPlugin>
Q_IMPORT_QML_PLUGIN(MorvaneChatPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatCardsPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneComposerPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneHomePlugin)

namespace {

QByteArray inbox(int count)
{
    const char* types[] = {"CONTENT_READY", "ENGAGEMENT_ALERT", "ONBOARDING", "RESPONSE_SUGGESTION", "TASK_DUE", "SYSTEM"};
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (int i = 0; i < count; ++i) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2026-03-%02dT%02d:%02d:00Z", 1 + i % 28, i % 24, i % 60);
        items.push_back({{"id", benchNumbered("n-", i)},
                         {"title", benchNumbered("Notification number ", i)},
                         {"body", benchNumbered("Something happened that the leader may want to look at, item ", i)},
                         {"timestamp", stamp},
                         {"read", i % 3 == 0},
                         {"data", {{"type", types[i % 6]}}}});
    }
    return QByteArray::fromStdString(items.dump());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    constexpr int kCount = 1000;
    const QByteArray body = inbox(kCount);
    QList<double> runs;
    for (int run = 0; run < 5; ++run) {
        TestEnv env;
        startSignedInClient(env);
        env.services().notifications().setSignedInCheck([] { return true; });
        env.server().route(QStringLiteral("GET"), QStringLiteral("/push-notification"), loopback::Reply::json(200, body));
        // The controller the page's route makes.
        NotificationsPageController controller(env.services());
        KitHarness harness(env.services());
        harness.engine().rootContext()->setContextProperty(QStringLiteral("pageController"), &controller);
        QElapsedTimer timer;
        timer.start();
        QQuickWindow* window = harness.load("NotificationsPage { anchors.fill: parent; controller: pageController }", 1280, 800,
                                            "import Morvane.Home\n");
        if (!window) {
            std::fprintf(stderr, "%s\n", qPrintable(harness.errors()));
            return 1;
        }
        // Until the list is what the page shows, then one frame of it.
        while (true) {
            QQuickItem* list = harness.item(QStringLiteral("notificationsList"));
            if (list && list->isVisible()) break;
            if (timer.elapsed() > 30000) {
                std::fprintf(stderr, "the list never showed\n");
                return 1;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        window->grabWindow();
        runs << double(timer.nsecsElapsed()) / 1e6;
    }
    std::sort(runs.begin(), runs.end());
    std::printf("notifications: %d items, first frame of the list: median %.1f ms, best %.1f ms, worst %.1f ms (target < 200 ms)\n",
                kCount, runs.at(runs.size() / 2), runs.first(), runs.last());
    return 0;
}
