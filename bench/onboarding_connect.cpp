// The onboarding connect page opened against a loopback server that answers every request after
// 200 ms: the time from opening the page to its content (target: under 300 ms, which the three
// reads reach only side by side) and the requests one open sends.
// Run by hand: build/bench/bench_onboarding_connect [--runs N]

#include "support/loopback_server.h"

#include "app/app_services.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "features/onboarding/walker/onboarding_connect_controller.h"
#include "storage/preference_store.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

// Sets up a loopback server with fixed, delayed replies, points the base addresses at it, and
// opens the connect page's controller again and again on one set of services. For each open it
// turns the event loop until the controller leaves Loading and records the time, then keeps
// turning it a little longer to catch the late request. The services live in an inner block, so
// they are gone before the address override is cleared.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(qEnvironmentVariableIsSet("BENCH_LOG") ? QString() : QStringLiteral("morvane.*.debug=false"));
    QTemporaryDir dir;
    int runs = 10;
    const QStringList args = app.arguments();
    // A --runs with no value after it is ignored, and a value that is zero, negative or not a
    // number becomes 1, so the statistics below have at least one entry.
    if (const qsizetype at = args.indexOf(QStringLiteral("--runs")); at >= 0 && at + 1 < args.size()) runs = std::max(1, args.at(at + 1).toInt());

    loopback::Server server;
    if (!server.listen(0)) return 1;
    const auto slow = [&server](const char* method, const char* path, const char* body) {
        // At 200 ms each, three reads sent one after another would take 600 ms, while sent
        // together they take little more than 200.
        server.route(QString::fromLatin1(method), QString::fromLatin1(path), loopback::Reply::json(200, body).withDelay(200));
    };
    // The three providers each carry a different form: a plain requirement, a recommendation, and
    // a requirement that is an object.
    slow("GET", "/onboarding/persona-connections",
         R"({"connections":[{"provider":"linkedin","requirement":"required"},{"provider":"instagram","recommended":true},)"
         R"({"provider":"youtube","requirement":{"atLeastOneOf":"video"}}]})");
    slow("GET", "/oauth/connections", R"({"data":[{"provider":"twitter","connected":true}]})");
    slow("GET", "/oauth/product-connections", R"({"data":[{"product":"meta_instagram","connected":true}]})");
    slow("POST", "/onboarding/scrape/trigger", "{}");
    // The origin is known only once the server listens, and the override is in place before the
    // services are made.
    EnvConfig::overrideBaseUrlsForTests(server.origin());
    {
        AppServices::Seams seams;
        seams.logFolder = dir.path();
        seams.preferences = std::make_shared<PreferenceStore>(dir.path() + QStringLiteral("/prefs.ini"));
        AppServices root(seams);
        root.http().init();
        std::vector<double> ms;
        qsizetype requests = 0;
        for (int i = 0; i < runs; ++i) {
            // Emptied for each open, so the number printed at the end is that of the last open and
            // not a sum.
            server.clearRequests();
            QElapsedTimer timer;
            timer.start();
            OnboardingConnectController page(root);
            page.start();
            while (page.view() == OnboardingConnectController::View::Loading) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            ms.push_back(timer.nsecsElapsed() / 1e6);
            // The scrape asked for once the content is in belongs to the open too.
            QElapsedTimer settle;
            // The trigger's reply takes 200 ms, so 400 ms leaves room for it to be sent and
            // answered. The open's time is already stored and doesn't include this.
            settle.start();
            while (settle.elapsed() < 400) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            requests = server.requests().size();
        }
        std::sort(ms.begin(), ms.end());
        std::printf("onboarding connect page, every reply after 200 ms\n");
        // With ten runs this picks index 5, the upper of the two middle values.
        std::printf("  open to content: median %.1f ms, max %.1f ms over %d runs (target: under 300 ms)\n", ms[ms.size() / 2],
                    ms.back(), runs);
        std::printf("  requests per open: %lld (the three reads and one scrape trigger)\n", static_cast<long long>(requests));
    }
    EnvConfig::clearTestOverrides();
    return 0;
}
