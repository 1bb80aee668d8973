// The onboarding goal proposal card: what it starts with, what one press commits (key order,
// kept and edited values), which sections it hides, and how it looks in both modes.

#include "onboarding/onboarding_shell.h"
#include "support/card_view.h"
#include "support/json_literal.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/fake_clock.h"
#include "theme/app_theme.h"
#include "features/onboarding/proposals/goals/onboarding_goal_proposal_state.h"
#include "features/onboarding/walker/substeps/substep_renderer_registry.h"

#include <QTest>

namespace {

const char* kProposal = R"({"reasoning": "You said the ward needs more regulars.",
    "tree_id": "tree-7",
    "proposal": {"name": "More regulars", "metricName": "Repeat visits", "metricUnit": "visits",
                 "targetValue": 168, "horizonKind": "window", "horizonStart": "2026-03-05T00:00:00Z",
                 "horizonEnd": "2026-06-30T00:00:00Z"},
    "ambiguities": [{"field": "metricName", "question": "Count visits per week or per month?"}],
    "prerequisites": {"subjects_to_create": [{"kind": "Person", "name": "Acme"}],
                      "source_adapters_to_discover": [{"intent": "footfall counts"}]}})";

struct Rig {
    FakeClock clock;
    QList<Json> commits;
    SubstepRenderer card;

    explicit Rig(const char* config)
    {
        SubstepDescriptor descriptor;
        descriptor.moduleId = QStringLiteral("goal-setup");
        descriptor.substepId = QStringLiteral("first-goal");
        descriptor.answerType = SubstepAnswerType::GoalProposal;
        descriptor.config = J(config);
        card = SubstepRendererRegistry::build({clock}, descriptor, [this](SubstepResult r) { commits << r.editedOutputs; });
    }
    OnboardingGoalProposalState* state() const { return qobject_cast<OnboardingGoalProposalState*>(card.state.get()); }
    Json spec(int i = 0) const { return commits.value(i)["goalSpec"]; }
};

} // namespace

class GoalProposalCardTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsFromThePayload()
    {
        Rig rig(kProposal);
        QVERIFY(rig.card.component.toString().endsWith(QStringLiteral("Onboarding/proposals/goals/OnboardingGoalProposalCard.qml")));
        OnboardingGoalProposalState* s = rig.state();
        QVERIFY(s);
        QCOMPARE(s->nameText(), QStringLiteral("More regulars"));
        QCOMPARE(s->targetValueText(), QStringLiteral("168.0"));
        QCOMPARE(s->horizonKind(), OnboardingGoalProposalState::HorizonKind::Window);
        QCOMPARE(s->prerequisites(), QStringList({QStringLiteral("Add person \"Acme\""),
                                                 QStringLiteral("Connect a source for: footfall counts")}));
        QCOMPARE(OnboardingGoalProposalState::valueText(12.5), QStringLiteral("12.5"));
        QCOMPARE(OnboardingGoalProposalState::valueText(0.1), QStringLiteral("0.1"));

        // A payload that fails to read shows the registry's placeholder and commits nothing.
        Rig unreadable(R"({"proposal": {"metricUnit": 3}})");
        QVERIFY(!unreadable.state());
        QVERIFY(unreadable.card.component.toString().endsWith(QStringLiteral("UnimplementedSubstepCard.qml")));
    }

    void commits_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("qualitative");
        QTest::addColumn<QString>("description");
        QTest::addColumn<double>("sent");
        QTest::newRow("untouched") << "168.0" << false << "" << 168.0;
        QTest::newRow("cleared keeps the proposed value") << "  " << false << "" << 168.0;
        QTest::newRow("unreadable keeps the proposed value") << "lots" << false << "" << 168.0;
        QTest::newRow("typed") << " 12.5 " << false << "" << 12.5;
        QTest::newRow("qualitative keeps the value") << "168.0" << true << " Full house " << 168.0;
    }
    void commits()
    {
        QFETCH(QString, value);
        QFETCH(bool, qualitative);
        QFETCH(QString, description);
        QFETCH(double, sent);
        Rig rig(kProposal);
        OnboardingGoalProposalState* s = rig.state();
        s->setTargetValueText(value);
        if (qualitative) s->chooseTargetKind(OnboardingGoalProposalState::TargetKind::Qualitative);
        s->setTargetDescriptionText(description);
        s->save();
        QCOMPARE(rig.commits.size(), 1);
        QCOMPARE(rig.spec()["targetValue"].get<double>(), sent);
        QCOMPARE(QString::fromStdString(rig.spec()["targetKind"].get<std::string>()),
                 qualitative ? QStringLiteral("qualitative") : QStringLiteral("numeric"));
        QCOMPARE(rig.spec().contains("targetDescription"), !description.trimmed().isEmpty());
        if (!description.trimmed().isEmpty())
            QCOMPARE(QString::fromStdString(rig.spec()["targetDescription"].get<std::string>()), description.trimmed());
    }

    void outputsInOrder()
    {
        Rig rig(kProposal);
        rig.state()->setNameText(QStringLiteral("   "));
        rig.state()->chooseHorizonKind(OnboardingGoalProposalState::HorizonKind::Ongoing);
        rig.state()->skip();
        QCOMPARE(rig.commits.size(), 1);
        QStringList keys;
        for (auto it = rig.commits[0].begin(); it != rig.commits[0].end(); ++it) keys << QString::fromStdString(it.key());
        QCOMPARE(keys, QStringList({QStringLiteral("goalSpec"), QStringLiteral("accepted"), QStringLiteral("treeId")}));
        QCOMPARE(dumped(rig.commits[0]["accepted"]) + dumped(rig.commits[0]["treeId"]), QStringLiteral(R"(false"tree-7")"));
        QCOMPARE(dumped(rig.spec()["name"]), QStringLiteral(R"("")"));
        QCOMPARE(dumped(rig.spec()["horizonKind"]), QStringLiteral(R"("ongoing")"));
        QCOMPARE(dumped(rig.spec()["horizonStart"]), QStringLiteral(R"("2026-03-05T00:00:00.000Z")"));

        Rig plain(R"({"proposal": {"name": "x"}})");
        plain.state()->save();
        QVERIFY(!plain.commits[0].contains("treeId"));
        QCOMPARE(dumped(plain.commits[0]["accepted"]), QStringLiteral("true"));
    }

    void view_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "goal_proposal_card_light.png";
        QTest::newRow("dark") << true << "goal_proposal_card_dark.png";
    }
    // The sections of a full proposal, its buttons, and the look in both modes.
    void view()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        TestEnv env;
        Rig rig(kProposal);
        KitHarness harness(env.services());
        AppTheme::of(env.services()).setDark(dark);
        QVERIFY2(harness.load("color: AppTheme.bg\n OnboardingGoalProposalCard { objectName: \"card\"; x: 20; y: 20; width: 480 }", 520, 900, kOnboardingImports),
                 qPrintable(harness.errors()));
        harness.object(QStringLiteral("card"))->setProperty("cardState", QVariant::fromValue(rig.state()));
        for (const char* name : {"goalProposalReasoning", "goalProposalAmbiguities", "goalProposalPrerequisites"})
            QTRY_VERIFY2(harness.item(QLatin1String(name))->isVisible(), name);
        QVERIFY(!harness.item(QStringLiteral("goalProposalDescription"))->isVisible());
        QVERIFY(tapItem(harness.window(), shownItem(harness, QStringLiteral("goalProposalQualitative"))));
        QTRY_VERIFY(harness.item(QStringLiteral("goalProposalDescription"))->isVisible());
        QVERIFY(tapItem(harness.window(), shownItem(harness, QStringLiteral("goalProposalNumeric"))));
        QTRY_VERIFY(harness.item(QStringLiteral("goalProposalValue"))->isVisible());
        const QImage image = saveGalleryShot(harness.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        QVERIFY(tapItem(harness.window(), shownItem(harness, QStringLiteral("goalProposalSave"))));
        QTRY_COMPARE(rig.commits.size(), 1);
        QCOMPARE(dumped(rig.commits[0]["accepted"]), QStringLiteral("true"));
        QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors()));
    }

    void hidesEmptySections()
    {
        TestEnv env;
        Rig rig(R"({"proposal": {"name": "x"}})");
        KitHarness harness(env.services());
        QVERIFY2(harness.load("OnboardingGoalProposalCard { objectName: \"card\"; width: 480 }", 1000, 800, kOnboardingImports), qPrintable(harness.errors()));
        harness.object(QStringLiteral("card"))->setProperty("cardState", QVariant::fromValue(rig.state()));
        QTRY_VERIFY(harness.item(QStringLiteral("goalProposalSave"))->isVisible());
        for (const char* name : {"goalProposalReasoning", "goalProposalAmbiguities", "goalProposalPrerequisites"})
            QVERIFY2(!harness.item(QLatin1String(name))->isVisible(), name);
    }
};

MORVANE_TEST(GoalProposalCardTests)
#include "goal_proposal_card_tests.moc"
