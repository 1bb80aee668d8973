// The count of the moves the onboarding walk makes on its own: which move is refused, and what
// starts the count afresh (a navigation that is not the move counted, the user acting).

#include "support/test_main.h"

#include "features/onboarding/walker/onboarding_walk_moves.h"
#include "routing/router.h"

#include <QTest>

namespace {

const QString kWalker = QStringLiteral("/onboarding/walker");
const QString kResearch = QStringLiteral("/onboarding/research");

std::unique_ptr<Router> plainRouter()
{
    RouterConfig config;
    config.initialLocation = kWalker;
    for (const QString& path : {kWalker, kResearch, QStringLiteral("/onboarding/goals")}) {
        RouteDef route;
        route.pattern = path;
        route.builder = [](const RouteState& state) { return PageSpec{state.path, {}}; };
        config.routes << route;
    }
    auto router = std::make_unique<Router>(config);
    router->start();
    return router;
}

} // namespace

class WalkMovesTest : public QObject {
    Q_OBJECT
private slots:
    // "allow a b" (the hub's move: + when it may go, - when refused), "note a b" (a page's move).
    void counting_data()
    {
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QString>("answers");
        QTest::newRow("there and back twice, then refused")
            << QStringList{"allow W R", "note R W", "allow W R", "note R W", "allow W R", "allow W R"} << "++--";
        QTest::newRow("other steps in between count apart")
            << QStringList{"allow W R", "note R W", "allow W G", "note G W", "allow W R", "allow W G", "allow W R"} << "++++-";
        QTest::newRow("a page's move is never refused, the hub stops it")
            << QStringList{"note R W", "note R W", "note R W", "allow W R", "allow W R", "allow W R"} << "++-";
        QTest::newRow("forgotten: two more") << QStringList{"allow W R", "allow W R", "forget", "allow W R", "allow W R", "allow W R"}
                                             << "++++-";
    }
    void counting()
    {
        QFETCH(QStringList, moves);
        QFETCH(QString, answers);
        WalkMoveCount count;
        QString got;
        for (const QString& move : moves) {
            const QStringList words = move.split(' ');
            if (words[0] == "forget") count.forget();
            else if (words[0] == "note") count.note(words[1], words[2]);
            else got += count.allow(words[1], words[2]) ? '+' : '-';
        }
        QCOMPARE(got, answers);
    }

    // The moves made through the router keep their count; any other navigation starts afresh.
    void overTheRouter()
    {
        auto router = plainRouter();
        OnboardingWalkMoves moves;
        const auto bounce = [&] {
            if (!moves.allow(*router, kWalker, kResearch)) return false;
            router->replace(kResearch);
            moves.note(*router, kResearch, kWalker);
            router->replace(kWalker);
            return true;
        };
        QVERIFY(bounce());
        QVERIFY(bounce());
        QVERIFY(!bounce());
        QCOMPARE(router->currentPath(), kWalker);
        // The user went somewhere the walk did not: the walk may move twice again.
        router->replace(QStringLiteral("/onboarding/goals"));
        router->replace(kWalker);
        QVERIFY(bounce());
        QVERIFY(bounce());
        QVERIFY(!bounce());
        moves.forget();
        QVERIFY(bounce());
    }
};

MORVANE_TEST(WalkMovesTest)

#include "walk_moves_tests.moc"
