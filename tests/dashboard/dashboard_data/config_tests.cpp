// The dashboard arrangement against the loopback server: edits, one PATCH at a time, reset,
// the seed reset and the ordering of cards by the loaded arrangement.

#include "dashboard_fixtures.h"

#include "storage/box_store.h"
#include "support/json_literal.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/async.h"
#include "features/home/dashboard/dashboard_config_ordering.h"
#include "features/dashboard/data/dashboard_config_view_model.h"

#include <QTest>

namespace {

const QString kGet = QStringLiteral("GET");
const QString kPatch = QStringLiteral("PATCH");
const QString kConfig = QStringLiteral("/dashboard/config");

// The argument is pasted in as raw JSON, so it has to be a complete list, "[]" for an empty one.
QByteArray configBody(const char* customizations)
{
    return QByteArray(R"({"seedLayoutId":"seed","customizations":)") + customizations + "}";
}

// Writes each entry as shape, order, "h" if hidden and the first letter of the size unless it is
// medium: a small "b" at 0 is "b0s", a hidden medium "c" at 2 is "c2h". The list is not sorted
// here, so a comparison checks the position in the list as well as the order number.
QString shown(const QList<WidgetCustomization>& list)
{
    QStringList parts;
    for (const auto& c : list) {
        parts.append(c.shapeId + QString::number(c.order) + (c.hidden ? QStringLiteral("h") : QString())
                     + (c.size == WidgetSizeOption::medium ? QString() : widgetSizeName(c.size).left(1)));
    }
    return parts.join(QLatin1Char(' '));
}

// Starts an edit without waiting; the answer lands in the returned slot.
std::shared_ptr<std::optional<bool>> start(QCoro::Task<bool> task)
{
    // The slot is shared by the caller and the running coroutine, so it stays alive whichever ends
    // first. It is empty until the edit ends: *slot asks whether there is an answer, **slot what
    // it is.
    auto slot = std::make_shared<std::optional<bool>>();
    // The task and the slot go in as parameters and not as captures. A coroutine keeps its
    // parameters in its own frame, while captures would die with the temporary lambda at the first
    // suspension.
    detach([](QCoro::Task<bool> t, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
        *out = co_await std::move(t);
    }(std::move(task), slot), QStringLiteral("edit"));
    return slot;
}

// The environment is declared before the model, because the model is built from the server's
// address and must be destroyed before the server. The constructor waits for the load, so each
// test starts with a loaded arrangement and replies routed afterwards do not affect that first
// GET.
struct ConfigRig {
    TestEnv env;
    DashboardConfigViewModel model{engineAt(env.server().origin())};
    explicit ConfigRig(const char* customizations)
    {
        env.server().route(kGet, kConfig, loopback::Reply::json(200, configBody(customizations)));
        await(model.load());
    }
    QList<loopback::Request> patches() { return env.server().requestsTo(kPatch, kConfig); }
};

} // namespace

// Most tests change the view model and then compare three things: the edit's answer, the list the
// model holds and the PATCH requests the server saw. The list changes as soon as an edit starts,
// and the server's answer then confirms it, rolls it back or no longer counts. The service and the
// ordering of cards have tests of their own below.
class DashboardConfigTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void edits_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("after"); // empty: answered false without a request
        QTest::addColumn<QStringList>("onScreen"); // the shapes the dashboard shows
        const QString abc = R"([{"shapeId":"a","order":0},{"shapeId":"b","order":1},{"shapeId":"c","order":2,"hidden":true}])";
        // The edit asks for b, x, b. The unknown x and the second b are passed over, b takes 0,
        // the visible a that was not named follows at 1, and the hidden c comes last at 2.
        QTest::newRow("reorder b, x, b") << abc << "reorder" << "" << "b0 a1 c2h" << QStringList{};
        // Adding a hidden shape shows it again and moves it behind the highest order in use, its
        // own included: the highest is 2, so c gets 3 and 2 stays free.
        QTest::newRow("add a hidden largest") << abc << "add" << "c" << "a0 b1 c3" << QStringList{};
        QTest::newRow("add to an empty arrangement") << "[]" << "add" << "n" << "n0" << QStringList{};
        QTest::newRow("add a new shape") << abc << "add" << "n" << "a0 b1 c2h n3" << QStringList{};
        QTest::newRow("hide") << abc << "hide" << "b" << "a0 b1h c2h" << QStringList{};
        QTest::newRow("size") << abc << "size" << "a" << "a0l b1 c2h" << QStringList{};
        // Hiding a shape without an entry creates a hidden one at the next order, 3. Sizing such a
        // shape is refused in the next row, unless it is on screen.
        QTest::newRow("hide a shape it does not hold") << abc << "hide" << "zz" << "a0 b1 c2h zz3h" << QStringList{};
        QTest::newRow("size an unknown shape") << abc << "size" << "zz" << "" << QStringList{};
        // Shown shapes without a customization take one, in the order shown, after the others.
        QTest::newRow("size a shown shape") << "[]" << "size" << "y" << "x0 y1l" << QStringList{"x", "y"};
        // a and b have entries already, so of the shown shapes only x takes a new one, at 3, and
        // the added n follows at 4.
        QTest::newRow("add beside shown shapes") << abc << "add" << "n" << "a0 b1 c2h x3 n4" << QStringList{"a", "x", "b"};
        QTest::newRow("hide a shown shape") << "[]" << "hide" << "x" << "x0h y1" << QStringList{"x", "y"};
    }
    void edits()
    {
        QFETCH(QString, start);
        QFETCH(QString, edit);
        QFETCH(QString, shape);
        QFETCH(QString, after);
        QFETCH(QStringList, onScreen);
        // Kept in a variable of its own, because the rig takes a bare pointer into these bytes.
        const QByteArray startText = start.toUtf8();
        ConfigRig rig(startText.constData());
        // Set before the edit, since the shapes on screen decide which entries the edit creates
        // first.
        rig.model.setShownShapes(onScreen);
        // The server answers with what it was sent.
        rig.env.server().setFallback([](const loopback::Request& request) -> std::optional<loopback::Reply> {
            if (request.method != QLatin1String("PATCH")) return std::nullopt;
            // The echoed body holds only "customizations", without the "seedLayoutId" that the GET
            // sends, and the edit still has to succeed.
            return loopback::Reply::json(200, request.body);
        });
        bool answer = false;
        if (edit == QLatin1String("reorder")) answer = await(rig.model.reorderVisible({"b", "x", "b"}));
        else if (edit == QLatin1String("add")) answer = await(rig.model.add(shape));
        else if (edit == QLatin1String("hide")) answer = await(rig.model.hide(shape));
        else answer = await(rig.model.setSize(shape, WidgetSizeOption::large));
        QCOMPARE(answer, !after.isEmpty());
        // A refused edit must not reach the server, and an accepted one sends exactly one request.
        QCOMPARE(rig.patches().size(), after.isEmpty() ? 0 : 1);
        if (after.isEmpty()) return;
        QCOMPARE(shown(rig.model.customizations()), after);
        if (edit == QLatin1String("reorder")) {
            // A PATCH carries the whole list and not just the change. Size and hidden are written
            // out even where the loaded JSON left them out.
            QCOMPARE(dumped(requestJson(rig.patches().constFirst())),
                     QStringLiteral(R"({"customizations":[{"shapeId":"b","size":"medium","order":0,"hidden":false},{"shapeId":"a","size":"medium","order":1,"hidden":false},{"shapeId":"c","size":"medium","order":2,"hidden":true}]})"));
        }
    }

    // Edits made while a PATCH is out go together in one follow-up of the latest list; the
    // first failing after the others started leaves the list as they made it.
    void onePatchAtATime()
    {
        ConfigRig rig(R"([{"shapeId":"a","order":0},{"shapeId":"b","order":1}])");
        auto& server = rig.env.server();
        // This reply serves the first PATCH only; the follow-up gets the echo below. The delay
        // keeps the first one unanswered while the other two edits are made.
        server.enqueue(kPatch, kConfig, loopback::Reply::json(500, R"({"message":"first failed"})").withDelay(100));
        server.setFallback([](const loopback::Request& request) -> std::optional<loopback::Reply> {
            if (request.method != QLatin1String("PATCH")) return std::nullopt;
            return loopback::Reply::json(200, request.body);
        });
        // The first PATCH leaves at once; the two edits after it wait for it to end.
        auto first = start(rig.model.hide(QStringLiteral("a")));
        auto second = start(rig.model.setSize(QStringLiteral("b"), WidgetSizeOption::small));
        auto third = start(rig.model.reorderVisible({"b"}));
        // Nothing has waited since the edits began, so no answer has been handled yet. This is the
        // list as the edits made it: a hidden, b small and moved to the front.
        QCOMPARE(shown(rig.model.customizations()), QStringLiteral("b0s a1h"));
        QTRY_VERIFY(*first && *second && *third);
        // The first edit reports failure although its change stays in the list. Going back to the
        // list from before it would throw away the two later edits as well.
        QCOMPARE(**first, false);
        QCOMPARE(**second, true);
        QCOMPARE(**third, true);
        QCOMPARE(rig.patches().size(), 2);
        // The follow-up also carries the hidden a, so the change from the failed PATCH still
        // reaches the server with it.
        QCOMPARE(dumped(requestJson(rig.patches().at(1))),
                 QStringLiteral(R"({"customizations":[{"shapeId":"b","size":"small","order":0,"hidden":false},{"shapeId":"a","size":"medium","order":1,"hidden":true}]})"));
        QCOMPARE(shown(rig.model.customizations()), QStringLiteral("b0s a1h"));
        // The success of the follow-up leaves no error behind from the first PATCH.
        QVERIFY(!rig.model.error());
    }

    void failedPatchRollsBack()
    {
        ConfigRig rig(R"([{"shapeId":"a","order":0}])");
        rig.env.server().route(kPatch, kConfig, loopback::Reply::json(422, R"({"message":"No room"})"));
        QVERIFY(!await(rig.model.hide(QStringLiteral("a"))));
        // No other edit came after this one, so here the list does go back to what it was before,
        // and the message from the answer becomes the error text.
        QCOMPARE(shown(rig.model.customizations()), QStringLiteral("a0"));
        QCOMPARE(rig.model.errorText(), QStringLiteral("No room"));
    }

    // A PATCH answered 204 keeps the list that was sent.
    void patchAnswered204KeepsTheList()
    {
        ConfigRig rig(R"([{"shapeId":"a","order":0}])");
        rig.env.server().route(kPatch, kConfig, loopback::Reply::empty(204));
        QVERIFY(await(rig.model.hide(QStringLiteral("a"))));
        QCOMPARE(shown(rig.model.customizations()), QStringLiteral("a0h"));
    }

    // A reset while a PATCH is out: its answer no longer applies.
    void resetVoidsARunningCommit()
    {
        ConfigRig rig(R"([{"shapeId":"a","order":0}])");
        // The late answer lists a as hidden. Were it applied after the reset, the list would fill
        // again and the check for an empty one would fail.
        rig.env.server().route(kPatch, kConfig,
                               loopback::Reply::json(200, R"({"customizations":[{"shapeId":"a","order":0,"hidden":true}]})").withDelay(50));
        auto answer = start(rig.model.hide(QStringLiteral("a"))); // its PATCH is out now
        rig.model.reset();
        // Only the end of the edit is required; whether it answers true or false is left open.
        QTRY_VERIFY(answer->has_value());
        QCOMPARE(rig.patches().size(), 1);
        QVERIFY(rig.model.customizations().isEmpty());
        QVERIFY(!rig.model.isLoaded());
    }

    void resetToSeedWithAFailedReload()
    {
        ConfigRig rig(R"([{"shapeId":"a","order":0}])");
        rig.env.server().route(QStringLiteral("DELETE"), QStringLiteral("/dashboard/config/customizations"), loopback::Reply::empty(204));
        // Replaces the reply the rig loaded from, so the reload after the DELETE fails.
        rig.env.server().route(kGet, kConfig, loopback::Reply::json(500, R"({"message":"reload failed"})"));
        // The answer tells whether the DELETE worked, not the reload. After a failed reload it is
        // still true, with the failure in the error text and the model no longer loaded.
        QVERIFY(await(rig.model.resetToSeed()));
        QCOMPARE(rig.model.errorText(), QStringLiteral("reload failed"));
        QVERIFY(!rig.model.isLoaded());
        rig.env.server().route(QStringLiteral("DELETE"), QStringLiteral("/dashboard/config/customizations"),
                               loopback::Reply::json(403, R"({"other":1})"));
        // Here the DELETE itself is refused, so the answer is false. The body has no "message",
        // which leaves the client's own text.
        QVERIFY(!await(rig.model.resetToSeed()));
        QVERIFY(rig.model.errorText().startsWith(QStringLiteral("The server answered")));
    }

    void serviceStatuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message"); // empty: success
        // A 204 is a failure for this read, since there is no configuration in it, whereas a PATCH
        // answered 204 succeeds. The same goes for a 200 whose body is a list instead of an
        // object.
        QTest::newRow("204") << 204 << "Unexpected response (204)";
        QTest::newRow("200 list") << 200 << "Unexpected response (200)";
        QTest::newRow("404 no body") << 404 << "The server answered with status 404";
    }
    void serviceStatuses()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        TestEnv env;
        env.server().route(kGet, kConfig, status == 200 ? loopback::Reply::json(200, "[]") : loopback::Reply::empty(status));
        DashboardConfigService service(engineAt(env.server().origin()));
        try {
            await(service.getConfig());
            QFAIL("no failure");
        } catch (const DashboardConfigException& e) {
            QCOMPARE(e.message(), message);
            QCOMPARE(e.statusCode(), std::optional<int>(status));
        }
    }

    void catalogue()
    {
        TestEnv env;
        // The three replies for this path are used up in the order they are queued, so the calls
        // below have to keep that order: two entries, a body without entries, a 503.
        env.server().enqueue(kGet, QStringLiteral("/dashboard/widget-catalog"),
                             loopback::Reply::json(200, R"({"entries":[{"shapeId":"s","moduleId":"tasks","title":"Tasks"},{"shapeId":"t"}]})"));
        env.server().enqueue(kGet, QStringLiteral("/dashboard/widget-catalog"), loopback::Reply::json(200, "{}"));
        env.server().enqueue(kGet, QStringLiteral("/dashboard/widget-catalog"), loopback::Reply::json(503, R"({"message":7})"));
        DashboardConfigService service(engineAt(env.server().origin()));
        const QList<CatalogEntry> entries = await(service.getWidgetCatalog());
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).moduleId, std::optional<QString>(QStringLiteral("tasks")));
        // The second entry has no title, so its shape id "t" stands in for one.
        QCOMPARE(entries.at(1).title, QStringLiteral("t"));
        // A body without "entries" gives an empty catalogue and not an exception.
        QVERIFY(await(service.getWidgetCatalog()).isEmpty());
        try {
            await(service.getWidgetCatalog());
            QFAIL("no failure");
        } catch (const DashboardConfigException& e) {
            // A "message" that is not text falls back to the client's own message.
            QCOMPARE(e.statusCode(), std::optional<int>(503));
            QCOMPARE(e.toString(), QStringLiteral("DashboardConfigException(503): The server answered with status 503"));
        }
    }

    void loadsAreShared()
    {
        TestEnv env;
        // The delay keeps the first load running while the second starts; with both waiting on the
        // same request the server counts one GET.
        env.server().route(kGet, kConfig, loopback::Reply::json(200, configBody("[]")).withDelay(20));
        DashboardConfigViewModel model(engineAt(env.server().origin()));
        // The wrapper gives load() the bool result that start() expects. It takes the model as a
        // parameter so that the pointer lives in the coroutine's frame.
        auto a = start([](DashboardConfigViewModel* m) -> QCoro::Task<bool> { co_await m->load(); co_return true; }(&model));
        auto b = start([](DashboardConfigViewModel* m) -> QCoro::Task<bool> { co_await m->load(); co_return true; }(&model));
        QTRY_VERIFY(*a && *b);
        QCOMPARE(env.server().count(kGet, kConfig), 1);
        // A loaded model does not ask again, so the count stays at 1 after this third call.
        await(model.load());
        QCOMPARE(env.server().count(kGet, kConfig), 1);
    }

    // Once loaded: a hidden shape's card goes even when another entry lists it visible, and
    // a card without a shape is kept and comes last.
    void orderingAfterLoad()
    {
        ConfigRig rig(R"([{"shapeId":"s2","order":0},{"shapeId":"s1","order":1},{"shapeId":"s1","order":2,"hidden":true},{"shapeId":"s3","order":3}])");
        WidgetOrchestrator orchestrator(rig.env.clock(), WidgetOrchestratorParts{engineAt(rig.env.server().origin()), nullptr,
                                                                std::make_shared<WidgetCacheService>(rig.env.clock(), std::make_shared<BoxStore>(QStringLiteral(":memory:"))),
                                                                [] { return DashboardScope{}; }, nullptr, rig.env.services().frameSource()});
        const auto card = [](const char* id, const char* shape) {
            HomeWidget w;
            w.id = QString::fromLatin1(id);
            // A null shape leaves the metadata unset, which makes a card without a shape.
            if (shape) w.metadata = std::make_shared<const Json>(Json{{"shapeId", shape}});
            return w;
        };
        const QList<HomeWidget> cards{card("none_x", nullptr), card("c3", "s3"), card("c1", "s1"), card("c2", "s2")};
        QStringList order;
        for (const auto& w : orderHomeWidgetsForRender(cards, rig.model, &orchestrator)) order.append(w.id);
        // s2 has order 0 and s3 has 3, so c2 comes before c3. c1 is dropped because s1 has a
        // hidden entry at 2 besides the visible one at 1, and none_x moves from first place to
        // last.
        QCOMPARE(order, (QStringList{"c2", "c3", "none_x"}));
    }
};

MORVANE_TEST(DashboardConfigTests)
#include "config_tests.moc"
