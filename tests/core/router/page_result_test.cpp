// A page pushed over the window for its result: what its waiter gets for each way the page can
// leave, and that the location and the leave guard of the page beneath stay untouched.

#include "support/test_main.h"

#include "routing/router.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

RouterConfig pageResultRoutes()
{
    RouterConfig config;
    config.initialLocation = QStringLiteral("/a");
    for (const char* name : {"a", "b"}) {
        RouteDef route;
        route.pattern = QStringLiteral("/") + QString::fromLatin1(name);
        const QString page = QString::fromLatin1(name).toUpper() + QStringLiteral("Page");
        route.builder = [page](const RouteState&) { return PageSpec{page, {}}; };
        config.routes.append(route);
    }
    return config;
}

// What a waiter came to: still waiting, or the value it got.
struct PageResultProbe {
    bool done = false;
    QVariant value;
};

// Waits as a page controller would: the result is taken only while the owner still lives.
QCoro::Task<void> waitForPageResult(Router* router, QPointer<QObject> owner, std::shared_ptr<PageResultProbe> probe,
                                    QString page)
{
    auto pushed = router->pushPageForResult(page, {{QStringLiteral("k"), 1}});
    const QVariant value = co_await std::move(pushed);
    if (!owner) co_return;
    probe->done = true;
    probe->value = value;
}

} // namespace

class PageResultTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void completesWithHowThePageLeft_data()
    {
        QTest::addColumn<int>("how"); // 0: closes with true, 1: popped, 2: a navigation, 3: closes with nothing
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("closed with true") << 0 << QVariant(true);
        QTest::newRow("popped by the back arrow") << 1 << QVariant();
        QTest::newRow("replaced by a navigation") << 2 << QVariant();
        QTest::newRow("closed with nothing") << 3 << QVariant();
    }
    void completesWithHowThePageLeft()
    {
        QFETCH(int, how);
        QFETCH(QVariant, expected);
        Router router(pageResultRoutes());
        router.start();
        QObject owner;
        auto probe = std::make_shared<PageResultProbe>();
        QSignalSpy routes(&router, &Router::routeChanged);
        waitForPageResult(&router, &owner, probe, QStringLiteral("SetupWizardPage"));

        // On top, with the location of the page beneath and the arguments it was given.
        QCOMPARE(router.rootStack().size(), 2);
        QCOMPARE(router.currentPage()->page, QStringLiteral("SetupWizardPage"));
        QVERIFY(router.currentPage()->awaitsResult);
        QCOMPARE(router.currentPage()->arguments.value("k").toInt(), 1);
        QCOMPARE(router.currentLocation(), QStringLiteral("/a"));
        QCOMPARE(routes.size(), 0);

        switch (how) {
        case 0: QVERIFY(router.closeTop(true)); break;
        case 1: QVERIFY(router.pop()); break;
        case 2: router.go(QStringLiteral("/b")); break;
        case 3: QVERIFY(router.closeTop({})); break;
        }
        // Never inside the navigation that ended it.
        QVERIFY(!probe->done);
        QTRY_VERIFY(probe->done);
        QCOMPARE(probe->value, expected);
        QCOMPARE(router.currentLocation(), how == 2 ? QStringLiteral("/b") : QStringLiteral("/a"));
        QCOMPARE(router.rootStack().size(), 1);
    }

    void thePushingPageGoneMeanwhileRunsNothing()
    {
        Router router(pageResultRoutes());
        router.start();
        auto owner = std::make_unique<QObject>();
        auto probe = std::make_shared<PageResultProbe>();
        waitForPageResult(&router, owner.get(), probe, QStringLiteral("SetupWizardPage"));
        owner.reset();
        QVERIFY(router.closeTop(true));
        // The resume runs (the router stack is back to one page), and the waiter stops at its check.
        QTRY_COMPARE(router.rootStack().size(), 1);
        QCoreApplication::processEvents();
        QVERIFY(!probe->done);
    }

    void theGuardBeneathIsNotAsked()
    {
        Router router(pageResultRoutes());
        router.start();
        QObject owner;
        int asked = 0;
        router.setLeaveGuard(&owner, QStringLiteral("/a"), [&asked] {
            ++asked;
            return false;
        });
        auto probe = std::make_shared<PageResultProbe>();
        waitForPageResult(&router, &owner, probe, QStringLiteral("SetupWizardPage"));
        QVERIFY(router.mayLeave());
        QVERIFY(router.pop());
        QCOMPARE(asked, 0);
        QTRY_VERIFY(probe->done);
        QVERIFY(!probe->value.isValid());
        // Back on the page itself, its guard speaks again.
        QVERIFY(!router.pop());
        QCOMPARE(asked, 1);
    }

    void twoPushedPagesEachGetTheirOwn()
    {
        Router router(pageResultRoutes());
        router.start();
        QObject owner;
        auto lower = std::make_shared<PageResultProbe>();
        auto upper = std::make_shared<PageResultProbe>();
        waitForPageResult(&router, &owner, lower, QStringLiteral("FirstPage"));
        waitForPageResult(&router, &owner, upper, QStringLiteral("SecondPage"));
        QVERIFY(router.closeTop(QStringLiteral("second")));
        QTRY_VERIFY(upper->done);
        QVERIFY(!lower->done);
        QCOMPARE(upper->value.toString(), QStringLiteral("second"));
        QVERIFY(router.closeTop(QStringLiteral("first")));
        QTRY_VERIFY(lower->done);
        QCOMPARE(lower->value.toString(), QStringLiteral("first"));
    }

    void theRouterGoingEndsTheWait()
    {
        auto router = std::make_unique<Router>(pageResultRoutes());
        router->start();
        QObject owner;
        auto probe = std::make_shared<PageResultProbe>();
        waitForPageResult(router.get(), &owner, probe, QStringLiteral("SetupWizardPage"));
        router.reset();
        QTRY_VERIFY(probe->done);
        QVERIFY(!probe->value.isValid());
    }
};

MORVANE_TEST(PageResultTest)

#include "page_result_test.moc"
