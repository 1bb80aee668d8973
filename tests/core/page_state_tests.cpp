// What every feature's page is built on: Loaded<T> (an overtaken or orphaned answer dropped, the
// failure's text and log line, a refresh while loading), the controllers the page registry makes
// for the router's entries (made when a page goes on a stack, never on a resolve, and let go with
// the page), and resource::send's outcomes for what a server answers.

#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "net/resource_call.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "utils/async.h"
#include "view_models/loaded.h"

#include <QCoroSignal>
#include <QPointer>
#include <QTest>

namespace page_state_tests {

// An answer the test hands out when it chooses.
class Gate : public QObject {
    Q_OBJECT
public:
    // Suspends the load until open() is called, then returns the answer stored there. The signal
    // is not remembered, so a load has to be waiting before its gate is opened.
    QCoro::Task<ClientReply<QString>> wait()
    {
        ++waiting;
        co_await qCoro(this, &Gate::opened);
        co_return answer;
    }
    void open(ClientReply<QString> reply)
    {
        // Stored before the signal, since the waiting coroutine can resume inside the emit and
        // reads the answer right away.
        answer = std::move(reply);
        Q_EMIT opened();
    }
    ClientReply<QString> answer;
    int waiting = 0;
Q_SIGNALS:
    void opened();
};

// A minimal page: it owns its Loaded, gives itself as the owner and counts each change it is told
// of. The name passed here is the one that appears in brackets in the log line.
struct Page : QObject {
    Loaded<QString> text{this, QStringLiteral("TestPage"), [this] { ++changes; }};
    int changes = 0;
};

RouteDef pageRoute(const QString& pattern, const QString& page)
{
    RouteDef r;
    r.pattern = pattern;
    // The page name is captured by value, because the route keeps the builder after this function
    // has returned.
    r.builder = [page](const RouteState&) { return PageSpec{page, {}}; };
    return r;
}

struct Made : QObject {
    explicit Made(QString id) : id(std::move(id)) {}
    QString id;
};

} // namespace page_state_tests

using namespace page_state_tests;

class PageStateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadedTakesOnlyTheNewestAnswer_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("shown");
        // Two loads on their way; the older answers last or first: only the newer one counts.
        QTest::newRow("older answers last") << "new,old" << "new";
        // The older answer arrives while the newer load is still pending, and must be dropped even
        // though nothing newer has been shown yet.
        QTest::newRow("older answers first") << "old,new" << "new";
    }
    void loadedTakesOnlyTheNewestAnswer()
    {
        QFETCH(QString, order);
        QFETCH(QString, shown);
        Page page;
        Gate older, newer;
        // Both loads are suspended at their gates before either is opened, so the second has
        // overtaken the first by the time any answer comes.
        detach(page.text.load([&older] { return older.wait(); }), "older");
        detach(page.text.load([&newer] { return newer.wait(); }), "newer");
        QVERIFY(page.text.loading());
        for (const QString& which : order.split(',')) {
            (which == "old" ? older : newer).open(ClientReply<QString>::success(which));
            // Lets the opened load run to its end before the next gate opens, so the answers
            // arrive in the order the row names.
            QVERIFY(settle());
        }
        QCOMPARE(page.text.value().value_or("none"), shown);
        QVERIFY(!page.text.loading());
        QCOMPARE(page.text.view(), PageView::State::Ready);
    }

    void loadedDropsTheAnswerOfAPageThatWent()
    {
        // On the heap so that it can be destroyed while its load is suspended. The gate is a
        // separate local and outlives the page, so the answer still arrives.
        auto page = std::make_unique<Page>();
        Gate gate;
        detach(page->text.load([&gate] { return gate.wait(); }), "gone");
        page.reset();
        gate.open(ClientReply<QString>::success("late"));
        QVERIFY(settle()); // nothing touched the page that went (the sanitizer build would say)
    }

    void loadedFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("serverMessage");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<int>("outcome");
        // Status 0 is turned into an absent status below, the case where no server replied.
        // Without a message from the server the caller's own text is shown.
        QTest::newRow("no reply") << 0 << "" << "Couldn't load this." << int(ClientReply<QString>::Outcome::failed);
        QTest::newRow("404") << 404 << "" << "Couldn't load this." << int(ClientReply<QString>::Outcome::notFound);
        QTest::newRow("server message") << 500 << "Try later" << "Try later" << int(ClientReply<QString>::Outcome::failed);
    }
    void loadedFailure()
    {
        QFETCH(int, status);
        QFETCH(QString, serverMessage);
        QFETCH(QString, shownText);
        QFETCH(int, outcome);
        Page page;
        Gate gate;
        // Has to be set before the warning comes. Qt Test also fails the test if the message never
        // appears, so this checks the log line: it carries "refused", while the page shows the
        // friendlier text.
        QTest::ignoreMessage(QtWarningMsg, "[TestPage] load failed: refused");
        detach(page.text.load([&gate] { return gate.wait(); }, "Couldn't load this."), "fails");
        gate.open(ClientReply<QString>::failure("refused", status ? std::optional<int>(status) : std::nullopt, serverMessage));
        QVERIFY(settle());
        QCOMPARE(page.text.error(), shownText);
        QCOMPARE(int(page.text.failure()), outcome);
        QCOMPARE(page.text.view(), PageView::State::Error);
    }

    void loadedRefresh()
    {
        Page page;
        Gate first, refresh;
        detach(page.text.load([&first] { return first.wait(); }), "first");
        first.open(ClientReply<QString>::success(""));
        QVERIFY(settle());
        // The caller's predicate decides what counts as empty; the same state without one is asked
        // for in the first test and gives Ready.
        QCOMPARE(page.text.view([](const QString& s) { return s.isEmpty(); }), PageView::State::Empty);
        // Taken after the first load has settled, so the difference counted below belongs to the
        // refresh alone.
        const int before = page.changes;
        // A refresh that fails keeps what was shown, and tells one change for its answer.
        QTest::ignoreMessage(QtWarningMsg, "[TestPage] load failed: down");
        detach(page.text.load([&refresh] { return refresh.wait(); }), "refresh");
        QVERIFY(page.text.loading());
        refresh.open(ClientReply<QString>::failure("down", 503));
        QVERIFY(settle());
        QCOMPARE(page.changes, before + 2); // loading, then the answer
        // "none" would mean that the failed refresh had cleared the value from the first load.
        QCOMPARE(page.text.value().value_or("none"), QString());
        QVERIFY(page.text.failed());
        // A second load while one runs tells no second "loading".
        Gate a, b;
        detach(page.text.load([&a] { return a.wait(); }), "a");
        const int loadingChanges = page.changes;
        detach(page.text.load([&b] { return b.wait(); }), "b");
        QCOMPARE(page.changes, loadingChanges);
        // The newer load answers first and is shown; the older answer then arrives late and is
        // dropped without a notice. Hence one change more, not two.
        b.open(ClientReply<QString>::success("b"));
        a.open(ClientReply<QString>::success("a"));
        QVERIFY(settle());
        QCOMPARE(*page.text.value(), QString("b"));
        QCOMPARE(page.changes, loadingChanges + 1);
    }

    void registryControllersFollowThePages()
    {
        PageRegistry pages;
        int made = 0;
        // Counts its calls, which shows when the registry makes a controller. The new object has
        // no parent; the page's entry holds it from then on, as the checks after pop() show.
        pages.add("Detail", QUrl("qrc:/Detail.qml"), [&made](const RouteState& s, const QVariantMap&) {
            ++made;
            return new Made(s.param("id"));
        });
        RouterConfig config;
        config.routes << pageRoute("/home", "Home");
        RouteDef detail;
        detail.pattern = "/items/:id";
        detail.builder = [](const RouteState&) { return PageSpec{"Detail", {}}; };
        config.routes << detail;
        Router router(config);
        // Attached before the first navigation, so that pages going on the stack from here on can
        // get their controllers.
        pages.attach(router);
        router.go("/home");
        QVERIFY(!router.resolve("/items/a").pages.isEmpty());
        QCOMPARE(made, 0); // resolving shows nothing, so it makes nothing
        // The encoded slash does not split the path: "a%2Fb" matches ":id" as one segment and is
        // decoded afterwards, so the controller sees "a/b".
        router.push("/items/a%2Fb");
        QCOMPARE(made, 1);
        // A weak pointer, so the test can watch the controller go without keeping it alive.
        QPointer<QObject> controller = router.currentPage()->controller.get();
        QCOMPARE(static_cast<Made*>(controller.data())->id, QString("a/b"));
        QVERIFY(!router.currentPage()->arguments.contains("controller"));
        QCOMPARE(pages.component("Detail"), QUrl("qrc:/Detail.qml"));
        // "Home" has a route but was not added to the registry, so there is no component to
        // return.
        QVERIFY(pages.component("Home").isEmpty());
        router.pop();
        QVERIFY(controller); // let go later, never under the call that navigated
        QVERIFY(settle());
        QVERIFY(!controller);
    }

    void sendEndsInAnOutcome_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        using O = ClientReply<Json>::Outcome;
        QTest::newRow("200") << 200 << QByteArray(R"({"status":"success","data":{"a":1}})") << int(O::ok) << "";
        QTest::newRow("204") << 204 << QByteArray() << int(O::ok) << "";
        // The blanks around the server's message are trimmed, so " Gone " becomes "Gone".
        QTest::newRow("404") << 404 << QByteArray(R"({"message":" Gone "})") << int(O::notFound) << "Gone";
        QTest::newRow("501") << 501 << QByteArray("{}") << int(O::notReady) << "";
        // A body that is not a JSON object yields no message, and its raw text is not passed off
        // as one.
        QTest::newRow("500 text") << 500 << QByteArray("oops") << int(O::failed) << "";
    }
    void sendEndsInAnOutcome()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        TestEnv env;
        env.services().http().init();
        env.server().route("GET", "/thing", status == 204 ? loopback::Reply::empty(204) : loopback::Reply::json(status, body));
        const ClientReply<Json> reply = await(resource::send(env.services().http(), RequestOptions::get("/thing")));
        QCOMPARE(int(reply.outcome), outcome);
        QCOMPARE(reply.status.value_or(0), status);
        QCOMPARE(reply.message, message);
        // The 204 reply is ok as well but has no envelope to open, so the status is checked too.
        if (reply.ok() && status == 200) QCOMPARE(resource::envelopeData(*reply.value)->dump(), std::string(R"({"a":1})"));
        // The reader is given the whole envelope, not its data. It returns nullopt for a body it
        // cannot use, and read() turns that into a failed outcome.
        const ClientReply<int> read = resource::read<int>(reply, [](const Json& b) -> std::optional<int> {
            if (!b.is_object() || !b.contains("data")) return std::nullopt;
            return b["data"]["a"].get<int>();
        });
        // Only the 200 row has data to read: the 204 was a success for send() but is none here,
        // and the failed replies stay failed.
        QCOMPARE(read.ok(), status == 200);
        // A 204 with nothing to read is a failure to read, never "not found".
        if (status == 204) QCOMPARE(read.outcome, ClientReply<int>::Outcome::failed);
    }
};

MORVANE_TEST(PageStateTest)
#include "page_state_tests.moc"
