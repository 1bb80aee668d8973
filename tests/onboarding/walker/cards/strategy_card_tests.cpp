// The strategy proposal card, built by the substep renderer registry: how a proposal is read
// and drawn, and what lock in, tweak and skip send and commit.

#include "cards_rig.h"

#include "support/test_main.h"

#include "features/onboarding/walker/substeps/strategy_proposal_substep_card.h"
#include "features/onboarding/walker/substeps/substep_renderer_registry.h"

#include <QTest>

using loopback::Reply;

namespace {

// Builds the card the way the walker does, from a substep descriptor, and records what comes out
// of it: committed answers in one list, pushed locations in the other. Each test feeds a JSON
// config to build(), calls the card's actions and compares those lists with the requests the
// loopback server saw. The callbacks capture the rig itself, so it must stay where it was made.
// The renderer is declared last and is therefore destroyed first, while the lists its callbacks
// append to still exist.
struct StrategyRig : CardsRig {
    QStringList commits;
    QStringList pushed;
    SubstepRenderer renderer;

    // The returned reference points into the renderer member, so it holds until the next build()
    // replaces that renderer.
    StrategyProposalCardState& build(const char* config)
    {
        SubstepDescriptor descriptor;
        descriptor.moduleId = QStringLiteral("strategy");
        descriptor.substepId = QStringLiteral("proposal");
        descriptor.answerType = SubstepAnswerType::StrategyProposal;
        descriptor.config = J(config);
        renderer = SubstepRendererRegistry::build(
            {env.clock(), [this](const QString& location) { pushed << location; }, &env.services()}, descriptor,
            [this](SubstepResult result) { commits << dumped(result.editedOutputs); });
        return *qobject_cast<StrategyProposalCardState*>(renderer.state.get());
    }
};

// The first proposal mixes good values with ones of the wrong type, to show that a bad value costs
// that value and not the whole proposal. The other two carry an id alone.
constexpr const char* kStrategyThree = R"({"strategyProposals":[
  {"strategyId":"s1","goalId":"g1","name":"Spring launch","narrative":"Posts twice a week.",
   "subjectNames":["A",1,"B"],"routineDescriptions":["Draft posts"],"aggregationWindowMinutes":90.7,
   "overlapAdvisory":5,"competitionWarnings":[{"strategyId":"s9","reason":"Shares the audience"},"x"]},
  {"strategyId":"s2"},{"strategyId":"s3"}]})";

} // namespace

class StrategyCardTest : public QObject {
    Q_OBJECT
private slots:
    // The first proposal as read, and as the plan draws it.
    void readsTheFirstProposal()
    {
        StrategyRig rig;
        StrategyProposalCardState& card = rig.build(kStrategyThree);
        QVERIFY(rig.renderer.component.toString().endsWith(QStringLiteral("StrategyProposalSubstepCard.qml")));
        QCOMPARE(card.proposals().size(), 3);
        const OnboardingStrategyProposal& p = card.proposals().first();
        // 90.7 is cut to 90, not rounded to 91.
        QCOMPARE(p.aggregationWindowMinutes, std::optional<int>(90));
        // The number between the two names is dropped and the order of the rest is kept.
        QCOMPARE(p.subjectNames, std::optional<QStringList>(QStringList{"A", "B"}));
        // A number where another type is expected reads as absent, so the optional is empty.
        QVERIFY(!p.overlapAdvisory);
        QCOMPARE(p.competitionWarnings->size(), 1);
        const QVariantMap display = card.display();
        QCOMPARE(display.value("title").toString(), QStringLiteral("Spring launch"));
        QVERIFY(display.value("body").toString().contains(QStringLiteral("Heads-up: Shares the audience")));
        QCOMPARE(display.value("primaryLabel").toString(), QStringLiteral("Lock it in"));
    }

    // No usable proposals: only the skip, which commits an empty, skipped answer.
    void skipOnly_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::newRow("no key") << QByteArray("{}");
        QTest::newRow("empty list") << QByteArray(R"({"strategyProposals":[]})");
        // A single proposal outside a list is not taken as a list of one.
        QTest::newRow("not a list") << QByteArray(R"({"strategyProposals":{"strategyId":"s1"}})");
        QTest::newRow("no objects") << QByteArray(R"({"strategyProposals":["s1",2]})");
    }
    void skipOnly()
    {
        QFETCH(QByteArray, config);
        StrategyRig rig;
        StrategyProposalCardState& card = rig.build(config.constData());
        QVERIFY(!card.hasProposal());
        // Without a proposal both calls do nothing, so the commit list below holds the skip's
        // entry alone.
        card.lockIn();
        card.tweak();
        card.skip();
        QCOMPARE(rig.commits, QStringList{QStringLiteral(R"({"acceptedStrategyIds":[],"skipped":true})")});
        QVERIFY(rig.pushed.isEmpty());
    }

    // An activation that gives no strategy shows the message and commits nothing; the next press
    // clears it at its start and, answered, commits the shown proposal's id only.
    void lockIn()
    {
        StrategyRig rig;
        StrategyProposalCardState& card = rig.build(kStrategyThree);
        rig.serve("POST", "/strategies/s1/activate", 200, R"({"status":"success","data":null})");
        // Must be set before the press that logs it; Qt Test also fails the test if the warning
        // does not come.
        QTest::ignoreMessage(QtWarningMsg, "[StrategyProposalCard] lock in failed: strategy activation returned null");
        card.lockIn();
        QTRY_COMPARE(card.message(), QString::fromLatin1(StrategyProposalCardState::kActivationFailed));
        QVERIFY(rig.commits.isEmpty());
        // Holding the reply keeps the second activation open, so the empty message below comes
        // from the press itself and not from the answer.
        rig.server().setHeld(true);
        rig.serve("POST", "/strategies/s1/activate", 200, R"({"status":"success","data":{"id":"s1","status":"ACTIVE"}})");
        card.lockIn();
        QCOMPARE(card.message(), QString());
        // The server counts from the start of the test: one request from the failed press and one
        // from this press.
        QVERIFY(rig.server().waitForRequests(2));
        rig.server().releaseHeld();
        QTRY_COMPARE(rig.commits, QStringList{QStringLiteral(R"({"acceptedStrategyIds":["s1"],"skipped":false})")});
        QCOMPARE(rig.count("POST", "/strategies/s1/activate"), 2);
    }

    // Tweak opens a "restrategize" session (the goal only when there is one) and pushes its
    // conversation; nothing is committed. A failed session shows the message.
    void tweak_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("context");
        QTest::newRow("with goal") << QByteArray(kStrategyThree) << R"({"goalId":"g1","existingStrategyId":"s1"})";
        // An empty goalId counts as no goal, so the key is left out instead of being sent as an
        // empty string.
        QTest::newRow("empty goal") << QByteArray(R"({"strategyProposals":[{"strategyId":"s2","goalId":""}]})")
                                    << R"({"existingStrategyId":"s2"})";
    }
    void tweak()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, context);
        StrategyRig rig;
        StrategyProposalCardState& card = rig.build(config.constData());
        rig.serve("POST", "/setup/sessions", 200, R"({"status":"success","data":{"conversationId":"c 7"}})");
        card.tweak();
        // The second call finds the card already refining and is ignored, which is why one session
        // is expected below.
        card.tweak();
        QVERIFY(card.refining());
        // The space in the id "c 7" must be percent-encoded to fit in the path, giving c%207.
        QTRY_COMPARE(rig.pushed, QStringList{QStringLiteral("/conversation/c%207")});
        QVERIFY(!card.refining());
        const QStringList sessions = rig.bodies("POST", "/setup/sessions");
        QCOMPARE(sessions.size(), 1);
        QCOMPARE(dumped(J(sessions.first().toUtf8().constData()).value("context", Json())), context);
        QVERIFY(sessions.first().contains(QStringLiteral(R"("originHint":"restrategize")")));
        QVERIFY(rig.commits.isEmpty());
    }
    void tweakFails()
    {
        StrategyRig rig;
        StrategyProposalCardState& card = rig.build(kStrategyThree);
        rig.serve("POST", "/setup/sessions", 500, R"({"message":"down"})");
        card.tweak();
        // The card shows its own fixed text, not the server's "down", and refining ends so that
        // Tweak can be pressed again.
        QTRY_COMPARE(card.message(), QString::fromLatin1(StrategyProposalCardState::kChatFailed));
        QVERIFY(!card.refining());
        QVERIFY(rig.pushed.isEmpty());
    }
};

MORVANE_TEST(StrategyCardTest)

#include "strategy_card_tests.moc"
