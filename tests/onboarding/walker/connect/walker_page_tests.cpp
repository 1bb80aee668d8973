// The base of the walker's pages: the move back to the walker, after the frame and once, when
// the walker's current substep belongs to another page; nothing for a page already gone.

#include "onboarding/onboarding_rig.h"

#include "support/test_main.h"

#include "features/onboarding/walker/onboarding_walker_page_controller.h"

#include <QTest>

namespace {

// The tests reach the page base through this probe. Each row opens one at "/onboarding/connect",
// asks it twice to leave for a given walker state, and only then pumps the frame, so the answer to
// the request and the move itself are checked apart. The page can be destroyed between the two,
// which must cancel the move but not change the answer already given.
class ProbePage final : public OnboardingWalkerPageController {
public:
    explicit ProbePage(AppServices& services)
        : OnboardingWalkerPageController(services)
    {
        open();
    }
    bool leave(const WalkerState& state) { return leaveUnlessCurrent(state, QStringLiteral("connect")); }
};

// An empty module leaves currentSubstep unset, which is the "no substep" row; "goals" gives a
// substep that carries just its moduleId.
WalkerState probeStateAt(const char* module)
{
    WalkerState state;
    if (*module) {
        WalkerCurrentSubstep substep;
        substep.moduleId = QString::fromLatin1(module);
        state.currentSubstep = substep;
    }
    return state;
}

} // namespace

class WalkerPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void leavesForAnotherModule_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<bool>("closeFirst");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<QString>("location");
        QTest::newRow("its own module") << "connect" << false << false << "/onboarding/connect";
        QTest::newRow("no substep") << "" << false << false << "/onboarding/connect";
        QTest::newRow("another module") << "goals" << false << true << "/onboarding/walker";
        // leaves is true although the location stays: the call answers before the page is closed,
        // and the move it asked for then finds no page.
        QTest::newRow("another module, page closed before the frame") << "goals" << true << true << "/onboarding/connect";
    }
    void leavesForAnotherModule()
    {
        QFETCH(QString, module);
        QFETCH(bool, closeFirst);
        QFETCH(bool, leaves);
        QFETCH(QString, location);
        PagesRig rig("/onboarding/connect");
        auto page = std::make_unique<ProbePage>(rig.env.services());
        // The bytes need a name of their own, since constData() points into them for both calls
        // below.
        const QByteArray word = module.toLatin1();
        QCOMPARE(page->leave(probeStateAt(word.constData())), leaves);
        // Asking again before the frame must give the same answer and still lead to a single move.
        QCOMPARE(page->leave(probeStateAt(word.constData())), leaves);
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/connect"));
        if (closeFirst) page.reset();
        rig.frames->pumpFrame();
        QCOMPARE(rig.location(), location);
        // Once: a second frame moves nothing more.
        QCOMPARE(rig.router->rootStack().size(), 1);
    }
};

MORVANE_TEST(WalkerPageTest)

#include "walker_page_tests.moc"
