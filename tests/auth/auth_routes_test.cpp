// The feature's routes: each sign-in and session page gets the controller its route made, with
// what the location names; the team selector gate fetches the session, hands the selector
// page the controller another feature makes for it, and sends an own workspace home after the
// frame; the login page's forgot-password form starts empty at each showing.

#include "support/fake_frame_scheduler.h"
#include "support/feature_rig.h"
#include "support/team_sessions.h"
#include "support/test_main.h"

#include "features/auth/auth_feature.h"
#include "features/auth/collect_email_controller.h"
#include "features/auth/contact_form_controller.h"
#include "features/auth/forgot_password_controller.h"
#include "features/auth/login_controller.h"
#include "features/auth/reset_password_controller.h"
#include "features/auth/team_selector_gate_controller.h"
#include "features/auth/team_switching_controller.h"
#include "utils/responsive_utils.h"

#include <QPointer>
#include <QTest>

#include <stdexcept>

namespace {

// A rig whose "after the frame" work waits for the test's frame.
struct GateRig {
    FeatureRig<AuthFeature> rig;
    std::shared_ptr<FakeFrameScheduler> frames = std::make_shared<FakeFrameScheduler>();
    GateRig() { rig.core().setFrames(frames); }
    ~GateRig()
    {
        rig.core().setFrames(nullptr);
    }
};

} // namespace

class AuthRoutesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void routesMakeTheirControllers()
    {
        FeatureRig<AuthFeature> rig;
        QVERIFY(rig.open<LoginController>(QStringLiteral("/login")));
        QVERIFY(rig.open<ContactFormController>(QStringLiteral("/contact")));

        CollectEmailController* collect = rig.open<CollectEmailController>(QStringLiteral("/collect-email?state=st-9"));
        QVERIFY(collect);
        QCOMPARE(collect->oauthState(), QStringLiteral("st-9"));

        ResetPasswordController* reset = rig.open<ResetPasswordController>(QStringLiteral("/reset-password?email=a%40b.co&token=t1"));
        QVERIFY(reset);
        QCOMPARE(reset->email(), QStringLiteral("a@b.co"));
        QCOMPARE(reset->token(), QStringLiteral("t1"));
        QCOMPARE(reset->backRoute(), QStringLiteral("/login"));

        TeamSwitchingController* switching = rig.open<TeamSwitchingController>(QStringLiteral("/switching?target=Omar"));
        QVERIFY(switching);
        QCOMPARE(switching->progressText(), QStringLiteral("Switching to Omar..."));

        TeamSelectorGateController* gate = rig.open<TeamSelectorGateController>(QStringLiteral("/team-selector"));
        QVERIFY(gate);
        QVERIFY(gate->waiting());
        // No feature brings the selector page here: the gate has no controller to hand it.
        QVERIFY(!gate->selector());
    }

    // The selector page's controller comes from the feature that registered that page, one per
    // gate, and goes with the gate's page.
    void gateHandsTheSelectorItsController()
    {
        FeatureRig<AuthFeature> rig;
        int made = 0;
        rig.core().made<PageRegistry>().add(QStringLiteral("TeamSelectorPage"), QUrl(QStringLiteral("qrc:/probe.qml")),
                                            [&made](const RouteState&, const QVariantMap&) -> QObject* {
                                                auto* probe = new QObject;
                                                probe->setObjectName(QStringLiteral("selector %1").arg(++made));
                                                return probe;
                                            });
        TeamSelectorGateController* gate = rig.open<TeamSelectorGateController>(QStringLiteral("/team-selector"));
        QVERIFY(gate && gate->selector());
        QCOMPARE(gate->selector()->objectName(), QStringLiteral("selector 1"));
        const QPointer<QObject> first = gate->selector();
        rig.router().go(QStringLiteral("/login"));
        gate = rig.open<TeamSelectorGateController>(QStringLiteral("/team-selector"));
        QVERIFY(gate && gate->selector());
        QCOMPARE(gate->selector()->objectName(), QStringLiteral("selector 2"));
        QTRY_VERIFY(!first);
    }

    void gateOutcomes_data()
    {
        QTest::addColumn<int>("kind"); // 0 member of two teams, 1 own workspace, 2 no session, 3 fetch fails
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("selector");
        QTest::addColumn<QString>("finalLocation");
        QTest::newRow("member") << 0 << 1280.0 << true << "/team-selector";
        QTest::newRow("own workspace wide") << 1 << 1280.0 << false << "/dashboard";
        QTest::newRow("own workspace narrow") << 1 << 700.0 << false << "/unified-home";
        QTest::newRow("no session") << 2 << 1280.0 << false << "/dashboard";
        QTest::newRow("fetch fails") << 3 << 1280.0 << false << "/dashboard";
    }
    void gateOutcomes()
    {
        QFETCH(int, kind);
        QFETCH(double, width);
        QFETCH(bool, selector);
        QFETCH(QString, finalLocation);
        GateRig g;
        g.rig.core().made<WindowWidth>().value = width;
        int fetches = 0;
        g.rig.env().setSessionFetcher([kind, &fetches]() -> QCoro::Task<std::optional<SessionContext>> {
            ++fetches;
            if (kind == 3) throw std::runtime_error("offline");
            if (kind == 2) co_return std::nullopt;
            co_return sessionWithTeams(kind == 1, 2);
        });
        TeamSelectorGateController* gate = g.rig.open<TeamSelectorGateController>(QStringLiteral("/team-selector"));
        QVERIFY(gate);
        QVERIFY(gate->waiting());
        gate->start();
        QTRY_COMPARE_WITH_TIMEOUT(fetches, 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(gate->showSelector() || g.frames->pendingCallbacks() == 1, 5000);
        QCOMPARE(gate->showSelector(), selector);
        if (selector) QCOMPARE(gate->session()->teamMemberships->size(), 2);
        // The move home waits for the frame.
        QCOMPARE(g.rig.router().currentLocation(), QStringLiteral("/team-selector"));
        g.frames->pumpFrame();
        QCOMPARE(g.rig.router().currentLocation(), finalLocation);
    }

    // A gate that closed before the frame does not navigate; every start fetches afresh.
    void closedGateStays()
    {
        GateRig g;
        int fetches = 0;
        g.rig.env().setSessionFetcher([&fetches]() -> QCoro::Task<std::optional<SessionContext>> {
            ++fetches;
            co_return sessionWithTeams(true, 0);
        });
        g.rig.router().go(QStringLiteral("/team-selector"));
        auto gate = std::make_unique<TeamSelectorGateController>(g.rig.core());
        gate->start();
        QTRY_COMPARE_WITH_TIMEOUT(g.frames->pendingCallbacks(), 1, 5000);
        gate.reset();
        g.frames->pumpFrame();
        QCOMPARE(g.rig.router().currentLocation(), QStringLiteral("/team-selector"));

        TeamSelectorGateController again(g.rig.core());
        again.start();
        again.start();
        QTRY_COMPARE_WITH_TIMEOUT(fetches, 3, 5000);
        g.frames->pumpFrame();
        QCOMPARE(g.rig.router().currentLocation(), QStringLiteral("/dashboard"));
    }

    // Each showing of the forgot-password view gets a form of its own; hidden, there is none.
    void forgotPasswordFormPerShowing()
    {
        FeatureRig<AuthFeature> rig;
        LoginController* login = rig.open<LoginController>(QStringLiteral("/login"));
        QVERIFY(login);
        QVERIFY(!login->forgotPassword());
        login->showForgotPassword();
        QPointer<ForgotPasswordController> first = login->forgotPassword();
        QVERIFY(first);
        first->setEmail(QStringLiteral("a@b.co"));
        login->backToLogin();
        QVERIFY(!login->forgotPassword());
        login->showForgotPassword();
        QVERIFY(login->forgotPassword() && login->forgotPassword() != first);
        QCOMPARE(login->forgotPassword()->email(), QString());
        // The hidden form goes once the next one is shown.
        QTRY_VERIFY(!first);
    }
};
MORVANE_TEST(AuthRoutesTest)

#include "auth_routes_test.moc"
