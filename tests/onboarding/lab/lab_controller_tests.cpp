// The onboarding lab's controller: what it offers, where Start and Jump land the simulated
// walk, and when it ends a simulated run.

#include "onboarding/onboarding_rig.h"

#include "support/test_main.h"

#include "features/onboarding/lab/onboarding_lab_controller.h"
#include "services/connections/oauth_connection_service.h"
#include "features/onboarding/walker/onboarding_walker_api.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"
#include "features/onboarding/simulated/simulated_onboarding_session.h"
#include "features/onboarding/simulated/simulated_onboarding_transport.h"

#include <QTest>

namespace {

SimulatedOnboardingSession& labSessionOf(const SimulatedOnboardingDio& slot)
{
    return static_cast<SimulatedOnboardingTransport&>(slot.active->transport()).session();
}

// "<module>/<substep>" of the walk the slot's backend answers, through the walker's client.
QString labWalkAt(const SimulatedOnboardingDio& slot)
{
    const WalkerState state = await(OnboardingWalkerApi(slot.active).getState());
    if (!state.currentSubstep) return QStringLiteral("done");
    return state.currentSubstep->moduleId + QLatin1Char('/') + state.currentSubstep->substepId;
}

QStringList labelsOf(const QVariantList& items, bool selectedOnly = false)
{
    QStringList out;
    for (const QVariant& item : items) {
        const QVariantMap row = item.toMap();
        if (!selectedOnly || row.value(QStringLiteral("selected")).toBool()) out << row.value(QStringLiteral("label")).toString();
    }
    return out;
}

} // namespace

class OnboardingLabControllerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With the first values (new flow, the founder, the first phase): Jump starts a founder
    // session at its first phase on the walker; Start one whose persona is still to be picked,
    // on the welcome page.
    void defaults_data()
    {
        QTest::addColumn<bool>("jump");
        QTest::addColumn<QString>("lands");
        QTest::addColumn<QString>("professionType");
        QTest::addColumn<bool>("personaSet");
        QTest::newRow("jump") << true << "/onboarding/walker" << "FOUNDER" << true;
        QTest::newRow("start") << false << "/onboarding/welcome" << "OTHER" << false;
    }
    void defaults()
    {
        QFETCH(bool, jump);
        QFETCH(QString, lands);
        QFETCH(QString, professionType);
        QFETCH(bool, personaSet);
        PagesRig rig("/_dev/onboarding-lab");
        auto lab = std::make_unique<OnboardingLabController>(rig.env.services());
        QVERIFY(lab->newFlow());
        QCOMPARE(lab->personaId(), QStringLiteral("founder"));
        QCOMPARE(lab->personaLabel(), QStringLiteral("Founder"));
        QCOMPARE(lab->beatIndex(), 0);
        QCOMPARE(lab->beatLabel(), QStringLiteral("From the beginning"));
        QVERIFY(!lab->launched());

        if (jump) lab->jump();
        else lab->start();
        QVERIFY(lab->launched());
        QCOMPARE(rig.location(), lands);
        const SimulatedOnboardingDio& slot = rig.env.services().made<SimulatedOnboardingDio>();
        QVERIFY(slot.active);
        const SimulatedOnboardingSession& session = labSessionOf(slot);
        QCOMPARE(session.professionType(), professionType);
        QCOMPARE(session.personaSet(), personaSet);
        QVERIFY(session.isNewFlow());
        QCOMPARE(session.phaseIndex(), 0);
        const WalkerState state = await(OnboardingWalkerApi(slot.active).getState());
        QCOMPARE(state.personaSet, personaSet);
        QCOMPARE(state.currentSubstep->moduleId, QStringLiteral("intro"));
        // Leaving after a launch keeps the run for the pages it opened.
        lab.reset();
        QVERIFY(rig.env.services().made<SimulatedOnboardingDio>().active);
        QVERIFY(rig.server().requests().isEmpty());
    }

    // The persona popup lists the catalogue's 24 roles in order; only the three personas with a
    // detailed fixture carry the suffix; the current one is marked, and a pick moves the mark
    // and the pill but not the phase.
    void personaPopup()
    {
        PagesRig rig("/_dev/onboarding-lab");
        OnboardingLabController lab(rig.env.services());
        const QVariantList items = lab.personaItems();
        QCOMPARE(items.size(), 24);
        QStringList suffixed;
        for (int i = 0; i < items.size(); ++i) {
            const QVariantMap row = items[i].toMap();
            QCOMPARE(row.value(QStringLiteral("value")).toString(), personaRoles()[i].id);
            QCOMPARE(row.value(QStringLiteral("icon")).toString(), personaRoles()[i].icon);
            QVERIFY(row.value(QStringLiteral("enabled")).toBool());
            const QString label = row.value(QStringLiteral("label")).toString();
            if (label.endsWith(QLatin1String(" (detailed example)"))) suffixed << personaRoles()[i].professionType;
            else QCOMPARE(label, personaRoles()[i].label);
        }
        suffixed.sort();
        QCOMPARE(suffixed, (QStringList{"FOUNDER", "POLITICIAN", "RESTAURANT_OWNER"}));
        QCOMPARE(labelsOf(items, true), QStringList{QStringLiteral("Founder (detailed example)")});
        QCOMPARE(lab.popupWidth(), 320);

        lab.chooseBeat(3);
        lab.choosePersona(QStringLiteral("politician"));
        QCOMPARE(lab.personaLabel(), QStringLiteral("Political leader"));
        QCOMPARE(labelsOf(lab.personaItems(), true), QStringList{QStringLiteral("Political leader (detailed example)")});
        QCOMPARE(lab.beatIndex(), 3);
        lab.choosePersona(QStringLiteral("no-such-role"));
        QCOMPARE(lab.personaId(), QStringLiteral("politician"));
    }

    // The phase pill and popup follow the flow: the earlier flow's 15 phases after the switch,
    // which starts the phase over and keeps the persona; the first phase reads "From the
    // beginning", every other its title.
    void phasePopup()
    {
        PagesRig rig("/_dev/onboarding-lab");
        OnboardingLabController lab(rig.env.services());
        QCOMPARE(labelsOf(lab.beatItems()),
                 (QStringList{"Tell me about yourself", "Connect your accounts", "Your business playbook", "What you want to achieve",
                              "Tracking tables", "Decisions tables", "Your brand kit", "Invite your team", "Your review rhythms"}));
        lab.choosePersona(QStringLiteral("restaurant-chain"));
        lab.chooseBeat(7);
        QCOMPARE(lab.beatLabel(), QStringLiteral("Invite your team"));
        QCOMPARE(labelsOf(lab.beatItems(), true), QStringList{QStringLiteral("Invite your team")});
        QCOMPARE(lab.beatItems()[7].toMap().value(QStringLiteral("value")).toInt(), 7);

        lab.setNewFlow(false);
        QCOMPARE(lab.beatIndex(), 0);
        QCOMPARE(lab.beatLabel(), QStringLiteral("From the beginning"));
        QCOMPARE(lab.beatItems().size(), 15);
        QCOMPARE(labelsOf(lab.beatItems()).at(4), QStringLiteral("Where you operate"));
        QCOMPARE(lab.personaId(), QStringLiteral("restaurant-chain"));

        lab.chooseBeat(9);
        QCOMPARE(lab.beatLabel(), QStringLiteral("Dates worth tracking"));
        lab.chooseBeat(15);
        QCOMPARE(lab.beatIndex(), 9);
        lab.chooseBeat(0);
        QCOMPARE(lab.beatLabel(), QStringLiteral("From the beginning"));
    }

    // Jump lands on the phase whose title was picked, counted among the phases the persona
    // sees; a phase the persona does not see lands on the next one it does.
    void jumpLandsOnThePickedPhase_data()
    {
        QTest::addColumn<QString>("persona");
        QTest::addColumn<bool>("newFlow");
        QTest::addColumn<int>("beat");
        QTest::addColumn<QString>("at");
        QTest::newRow("not a business, who you compete with") << "politician" << false << 5 << "competitors/confirm";
        QTest::newRow("not a business, where you operate") << "politician" << false << 4 << "competitors/confirm";
        QTest::newRow("not a business, after the hidden phase") << "founder" << false << 11 << "rules-plan/commit";
        QTest::newRow("not a business, before it") << "founder" << false << 3 << "research/research";
        QTest::newRow("a business, where you operate") << "restaurant-chain" << false << 4 << "footprint/locations";
        QTest::newRow("a business, the last phase") << "restaurant-chain" << false << 14 << "review-plan/activate";
        QTest::newRow("new flow, decisions") << "politician" << true << 5 << "decisions-plan/commit";
    }
    void jumpLandsOnThePickedPhase()
    {
        QFETCH(QString, persona);
        QFETCH(bool, newFlow);
        QFETCH(int, beat);
        QFETCH(QString, at);
        PagesRig rig("/_dev/onboarding-lab");
        OnboardingLabController lab(rig.env.services());
        lab.setNewFlow(newFlow);
        lab.choosePersona(persona);
        lab.chooseBeat(beat);
        lab.jump();
        const SimulatedOnboardingDio& slot = rig.env.services().made<SimulatedOnboardingDio>();
        QCOMPARE(labWalkAt(slot), at);
        QCOMPARE(labSessionOf(slot).isNewFlow(), newFlow);
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
    }

    // Opening the lab ends a run still in the slot before anything else; leaving it without a
    // launch ends a run started meanwhile elsewhere too; a second launch replaces the first.
    void theSlotFollowsTheLab()
    {
        PagesRig rig("/_dev/onboarding-lab");
        SimulatedOnboardingDio& slot = rig.env.services().made<SimulatedOnboardingDio>();
        startSimulatedOnboarding(slot, rig.env.clock(), QStringLiteral("POLITICIAN"), false, 3);
        auto lab = std::make_unique<OnboardingLabController>(rig.env.services());
        QVERIFY(!slot.active);
        startSimulatedOnboarding(slot, rig.env.clock(), QStringLiteral("POLITICIAN"), false, 3);
        lab.reset();
        QVERIFY(!slot.active);

        lab = std::make_unique<OnboardingLabController>(rig.env.services());
        lab->jump();
        const std::shared_ptr<HttpEngine> first = slot.active;
        lab->start();
        QVERIFY(slot.active && slot.active != first);
        QCOMPARE(labSessionOf(slot).personaSet(), false);
    }

    // The account lists follow the slot on every call: the simulated backend answers them while
    // the lab's run is in it, the server again once the run ends.
    void accountListsFollowTheSlot()
    {
        PagesRig rig("/_dev/onboarding-lab");
        rig.serve("GET", "/oauth/connections", 200, R"({"data":[{"provider":"server-account","connected":true}]})");
        rig.serve("GET", "/oauth/product-connections", 200, R"({"data":[]})");
        OnboardingLabController lab(rig.env.services());
        lab.jump();
        const auto providersOf = [](const QList<OAuthConnection>& connections) {
            QStringList out;
            for (const OAuthConnection& connection : connections) out << connection.provider;
            return out;
        };
        const QStringList simulated = providersOf(await(OAuthConnectionService::fetchConnections(OAuthRoot::of(rig.env.services()))));
        QVERIFY(!simulated.isEmpty());
        QVERIFY(!simulated.contains(QStringLiteral("server-account")));
        await(OAuthConnectionService::fetchProductConnections(OAuthRoot::of(rig.env.services())));
        QCOMPARE(rig.count("GET", "/oauth/connections"), 0);
        QCOMPARE(rig.count("GET", "/oauth/product-connections"), 0);

        rig.env.services().made<SimulatedOnboardingDio>().active.reset();
        QCOMPARE(providersOf(await(OAuthConnectionService::fetchConnections(OAuthRoot::of(rig.env.services())))), QStringList{QStringLiteral("server-account")});
        await(OAuthConnectionService::fetchProductConnections(OAuthRoot::of(rig.env.services())));
        QCOMPARE(rig.count("GET", "/oauth/connections"), 1);
        QCOMPARE(rig.count("GET", "/oauth/product-connections"), 1);
    }

    // The phase a jump starts at for a persona: its place among the visible phases.
    void visiblePhaseIndex_data()
    {
        QTest::addColumn<QString>("professionType");
        QTest::addColumn<bool>("newFlow");
        QTest::addColumn<int>("whole");
        QTest::addColumn<int>("visible");
        QTest::newRow("first") << "FOUNDER" << false << 0 << 0;
        QTest::newRow("hidden") << "FOUNDER" << false << 4 << 4;
        QTest::newRow("after hidden") << "FOUNDER" << false << 5 << 4;
        QTest::newRow("last") << "FOUNDER" << false << 14 << 13;
        QTest::newRow("past the end") << "FOUNDER" << false << 99 << 14;
        QTest::newRow("negative") << "FOUNDER" << false << -3 << 0;
        QTest::newRow("business keeps it") << "RESTAURANT_OWNER" << false << 5 << 5;
        QTest::newRow("no persona yet, a business") << "OTHER" << false << 5 << 5;
        QTest::newRow("new flow") << "FOUNDER" << true << 8 << 8;
    }
    void visiblePhaseIndex()
    {
        QFETCH(QString, professionType);
        QFETCH(bool, newFlow);
        QFETCH(int, whole);
        QFETCH(int, visible);
        QCOMPARE(visibleWalkerPhaseIndexFor(professionType, newFlow, whole), visible);
    }
};

MORVANE_TEST(OnboardingLabControllerTest)

#include "lab_controller_tests.moc"
