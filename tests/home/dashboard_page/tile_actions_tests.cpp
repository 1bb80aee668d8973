// The dashboard's route opener and resync, and the widget repository's requests, against a real
// router and the loopback server.

#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "features/home/dashboard/dashboard_tile_actions.h"
#include "repositories/dashboard_widget_repository.h"
#include "routing/router.h"

#include <QTest>

#include <stdexcept>

namespace {

// Builds a router configuration that knows just the given patterns. A page gets its pattern
// without the leading slash, so "/goals" yields "goals". A path left out of the list has no route
// here, which is what the "unknown path" row relies on.
RouterConfig routesOf(const QStringList& patterns)
{
    RouterConfig config;
    for (const QString& pattern : patterns) {
        RouteDef route;
        route.pattern = pattern;
        // The pattern is captured by value because the loop variable refers into the caller's
        // list. In route() that list is a temporary, gone once the Router is constructed, while
        // the builder lives on in the configuration.
        route.builder = [pattern](const RouteState&) { return PageSpec{pattern.mid(1), {}}; };
        config.routes << route;
    }
    return config;
}

} // namespace

// Qt Test runs a slot that has a matching _data function once per row. Each run makes its own
// TestEnv, so recorded requests, opened addresses and the router's location do not carry over from
// one row to the next.
class TileActionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void route_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("done"); // what happened: the opened address, the pushed path, "-" or "dropped"
        QTest::newRow("https") << "https://example.org/a?b=1" << "open https://example.org/a?b=1";
        QTest::newRow("http") << "http://example.org" << "open http://example.org";
        QTest::newRow("known path") << "/goals" << "push /goals";
        QTest::newRow("known path with query") << "/goals?tab=open" << "push /goals?tab=open";
        QTest::newRow("empty") << "" << "-";
        QTest::newRow("blank") << "   " << "-";
        QTest::newRow("file") << "file:///x" << "dropped";
        // The path has the right form but no route matches it, so the router's table decides here
        // and not the leading slash alone.
        QTest::newRow("unknown path") << "/no-such-page" << "dropped";
        QTest::newRow("javascript") << "javascript:alert(1)" << "dropped";
        QTest::newRow("bare word") << "goals" << "dropped";
        // This starts with a slash as an app path does, yet it would name another host if read as
        // a URL. It must end neither as a push nor as an opened address.
        QTest::newRow("protocol-relative") << "//evil.example/x" << "dropped";
        // An accepted scheme is not enough: with three slashes the host is empty, and the address
        // is dropped.
        QTest::newRow("https without host") << "https:///x" << "dropped";
    }
    void route()
    {
        QFETCH(QString, text);
        QFETCH(QString, done);
        TestEnv env;
        Router router(routesOf({QStringLiteral("/dashboard"), QStringLiteral("/goals")}));
        // The starting location is the baseline for the check below: any other location afterwards
        // counts as a push.
        router.go(QStringLiteral("/dashboard"));
        env.services().hold(&router);
        QStringList opened;
        env.openUrlsWith([&opened](const QUrl& url) {
            opened << url.toString();
            return true;
        });
        const DashboardRouteKind kind = openDashboardRoute(text, &env.services());
        // The outcomes are tested in order: an opened address first, then a changed location, then
        // the returned kind. "-" is left when none applies, so the empty and blank rows also
        // require that the kind is not dropped. For "/goals?tab=open" nothing is opened and the
        // location has changed, which gives "push /goals?tab=open", query included.
        QString got = QStringLiteral("-");
        if (!opened.isEmpty()) got = QStringLiteral("open ") + opened.join(',');
        else if (router.currentLocation() != QLatin1String("/dashboard")) got = QStringLiteral("push ") + router.currentLocation();
        else if (kind == DashboardRouteKind::dropped) got = QStringLiteral("dropped");
        QCOMPARE(got, done);
    }

    // A path that route() pushes is dropped when the services hold no router, and also when there
    // are no services at all; the null pointer is a permitted argument.
    void noRouterDropsAppPaths()
    {
        TestEnv env;
        QVERIFY(openDashboardRoute(QStringLiteral("/goals"), &env.services()) == DashboardRouteKind::dropped);
        QVERIFY(openDashboardRoute(QStringLiteral("/goals"), nullptr) == DashboardRouteKind::dropped);
    }

    void resync_data()
    {
        QTest::addColumn<QString>("shapeId"); // "-": none
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("sent"); // the POST's target; "-": none
        QTest::newRow("ok") << "tasks" << 200 << "/dashboard/widgets/tasks/resync";
        // The id has to stay one path segment, so its slash becomes %2F and its space %20. Left
        // raw, the slash would split the id into two segments.
        QTest::newRow("encoded") << "a/b c" << 200 << "/dashboard/widgets/a%2Fb%20c/resync";
        // The refresh does not depend on the POST's success: status 500 still ends in one refresh.
        QTest::newRow("failed POST still refreshes") << "tasks" << 500 << "/dashboard/widgets/tasks/resync";
        QTest::newRow("no shape id") << "-" << 200 << "-";
        QTest::newRow("empty shape id") << "" << 200 << "-";
    }
    void resync()
    {
        QFETCH(QString, shapeId);
        QFETCH(int, status);
        QFETCH(QString, sent);
        TestEnv env;
        env.server().setFallback([status](const loopback::Request&) { return loopback::Reply::json(status, "{}"); });
        env.services().http().init();
        int refreshed = 0;
        // "-" becomes an absent id, while an empty text stays a present but empty one. The two
        // rows therefore pass different values and both expect no POST.
        const std::optional<QString> shape = shapeId == "-" ? std::nullopt : std::optional(shapeId);
        // The repository and the callback are temporaries of this full expression, so they last
        // until await returns. Splitting the statement would leave a suspended coroutine with
        // dangling references to them.
        await(resyncDashboardWidget(DashboardWidgetRepository(env.services().http()), shape, [&refreshed]() -> QCoro::Task<void> {
            ++refreshed;
            co_return;
        }));
        QCOMPARE(refreshed, 1);
        QStringList targets;
        for (const auto& r : env.server().requests()) {
            targets << r.method + ' ' + r.target;
            QVERIFY(r.body.isEmpty());
        }
        // The whole list is compared, so a repeated or additional request fails as surely as an
        // absent one.
        QCOMPARE(targets, sent == "-" ? QStringList() : QStringList{QStringLiteral("POST ") + sent});
    }

    void digestAudio_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("url");   // "-": none
        QTest::addColumn<QString>("error"); // "*": any text
        QTest::newRow("https") << 200 << QByteArray("{\"status\":\"success\",\"data\":{\"audioUrl\":\"https://cdn.example/d.wav\"}}")
                               << "https://cdn.example/d.wav" << "";
        // A 201 reply counts as success like a 200, and the body needs no "status" field.
        QTest::newRow("http") << 201 << QByteArray("{\"data\":{\"audioUrl\":\"http://127.0.0.1:9/d.wav\"}}")
                              << "http://127.0.0.1:9/d.wav" << "";
        QTest::newRow("no audioUrl") << 200 << QByteArray("{\"data\":{}}") << "-" << "No audioUrl in response";
        QTest::newRow("empty audioUrl") << 200 << QByteArray("{\"data\":{\"audioUrl\":\"\"}}") << "-" << "No audioUrl in response";
        // The address is read from inside "data"; one at the top level is ignored.
        QTest::newRow("no data") << 200 << QByteArray("{\"audioUrl\":\"https://x/y\"}") << "-" << "No audioUrl in response";
        QTest::newRow("no body") << 204 << QByteArray() << "-" << "No audioUrl in response";
        // A well-formed address whose scheme is neither http nor https gives no URL and a
        // non-empty error, whose wording is left open.
        QTest::newRow("file") << 200 << QByteArray("{\"data\":{\"audioUrl\":\"file:///etc/passwd\"}}") << "-" << "*";
        QTest::newRow("script scheme") << 200 << QByteArray("{\"data\":{\"audioUrl\":\"av://lavfi:sine\"}}") << "-" << "*";
        QTest::newRow("refused") << 500 << QByteArray("{\"error\":\"down\"}") << "-" << "*";
    }
    void digestAudio()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, url);
        QFETCH(QString, error);
        TestEnv env;
        env.server().setFallback([status, body](const loopback::Request&) {
            // An empty body in the row stands for a reply with no content, which is not the same
            // as a JSON reply holding an empty object.
            return body.isEmpty() ? loopback::Reply::empty(status) : loopback::Reply::json(status, body);
        });
        env.services().http().init();
        const DigestAudioUrl audio = await(DashboardWidgetRepository(env.services().http()).digestAudioUrl(QStringLiteral("d/1")));
        QCOMPARE(audio.url.value_or(QStringLiteral("-")), url);
        // On success the expected error is the empty text, so the exact comparison also proves
        // that no error comes along with a URL.
        if (error == QLatin1String("*")) QVERIFY(!audio.error.isEmpty());
        else QCOMPARE(audio.error, error);
        // The count is checked first because QCOMPARE leaves the function on failure, and first()
        // must not be called on an empty list.
        QCOMPARE(env.server().requests().size(), 1);
        QCOMPARE(env.server().requests().first().method + ' ' + env.server().requests().first().target,
                 QStringLiteral("POST /digest/d%2F1/audio"));
        QVERIFY(env.server().requests().first().body.isEmpty());
    }

    void throwingRefreshIsPassedOn()
    {
        TestEnv env;
        env.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, "{}"); });
        env.services().http().init();
        bool threw = false;
        try {
            await(resyncDashboardWidget(DashboardWidgetRepository(env.services().http()), QStringLiteral("tasks"),
                                        []() -> QCoro::Task<void> {
                                            throw std::runtime_error("module gone");
                                            // This line is never reached, but it makes the lambda
                                            // a coroutine. Without it the exception would be
                                            // thrown by the call itself, before a task exists, and
                                            // not when the task is awaited.
                                            co_return;
                                        }));
        } catch (const std::runtime_error& e) {
            // The message is compared too, so a different runtime_error leaves threw false and
            // fails the check below.
            threw = QByteArray(e.what()) == "module gone";
        }
        QVERIFY(threw);
    }
};

MORVANE_TEST(TileActionsTest)

#include "tile_actions_tests.moc"
