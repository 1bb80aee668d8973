// The local backend's step-list onboarding and interview, walked through the client's repository
// in-process: the introduction kicked off and followed to the end, the summary's supporter card
// from its second read, the restart back to the first step, and an interview that marks its
// research piece answered.

#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/onboarding/step_list/onboarding_summary_controller.h"
#include "features/onboarding/step_list/onboarding_repository.h"
#include "features/onboarding/walker/onboarding_walker_api.h"

#include "onboarding/onboarding_walk.h"

#include <QTest>

using namespace step_list;

// Each slot builds its own TestEnv and LocalBackendRig, signs in, enables the walk and then talks
// to the backend through an OnboardingRepository made from the environment's HTTP service. The
// expectations are tied to the exact sequence of calls: the same status or summary request gives a
// different answer when it is repeated. An added or dropped read therefore shifts what the later
// assertions see. The second slot also reads the result back through OnboardingWalkerApi, so it
// checks that both clients see the same state.
class LocalStepListWalkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void walk()
    {
        TestEnv env;
        LocalBackendRig rig;
        // The rig has to be up and signed in before the repository sends anything; a failed start
        // ends the slot here instead of in a later await.
        QVERIFY(rig.startSignedIn(env, {QStringLiteral("auth"), QStringLiteral("api")}));
        local_onboarding::enableWalk();
        const OnboardingRepository repository(env.services().http());

        const OnboardingConfig config = await(repository.getConfig());
        QCOMPARE(config.steps.size(), 3);
        QVERIFY(config.steps.first().requiresUserInput);
        await(repository.kickOff(QStringLiteral("introduction"),
                                 json::parse(QByteArray(R"({"introduction":"I bake","onboardingPlatforms":["twitter"]})")).value()));
        // This is the first status read after the kick-off and still finds the step running. The
        // next read, two lines down, finds it completed and research current.
        QCOMPARE(await(repository.getStatus()).getStepStatus(QStringLiteral("introduction")).status, OnboardingStepState::inProgress);
        OnboardingStatus status = await(repository.getStatus());
        QCOMPARE(status.getStepStatus(QStringLiteral("introduction")).status, OnboardingStepState::completed);
        QCOMPARE(status.currentStepId.value(), QStringLiteral("research"));
        QVERIFY(status.hasInProgressStep());
        // The result is dropped on purpose: this is the third read since the kick-off, and the
        // assertions below describe the fourth, when research has finished.
        await(repository.getStatus());
        status = await(repository.getStatus());
        const StepStatus& research = status.getStepStatus(QStringLiteral("research"));
        QCOMPARE(research.status, OnboardingStepState::completed);
        QCOMPARE(research.substeps.size(), 3);
        // One failed substep out of three does not fail its step; research is still completed
        // above.
        QCOMPARE(research.substeps.at(1).status, OnboardingStepState::failed);
        QCOMPARE(status.currentStepId.value(), QStringLiteral("news_feeds"));
        // The walk now rests on news_feeds with nothing running, so it goes on by a user action.
        // Skipping that last step is enough to complete the whole onboarding.
        QVERIFY(!status.hasInProgressStep());
        status = await(repository.skipStep(QStringLiteral("news_feeds")));
        QCOMPARE(status.overallStatus, OnboardingState::completed);

        QVERIFY(!await(repository.getSummary()).supporterCard);
        const OnboardingSummary summary = await(repository.getSummary());
        QVERIFY(summary.supporterCard);
        QVERIFY(!summary_look::decodeQr(summary.supporterCard->qrCodeDataUrl.value()).isNull());
        // Introduction and research are completed and news_feeds is skipped, so 2 + 1 covers all
        // three configured steps.
        QCOMPARE(summary.completedCount + summary.skippedCount, 3);

        // The restart takes the walk back to its first step.
        status = await(repository.reset());
        QCOMPARE(status.overallStatus, OnboardingState::notStarted);
        QCOMPARE(status.currentStepId.value(), QStringLiteral("introduction"));
        QCOMPARE(await(repository.getStatus()).getStepStatus(QStringLiteral("introduction")).status, OnboardingStepState::pending);
    }

    void interviewMarksThePieceAnswered()
    {
        TestEnv env;
        LocalBackendRig rig;
        QVERIFY(rig.startSignedIn(env, {QStringLiteral("auth"), QStringLiteral("api")}));
        local_onboarding::enableWalk();
        const OnboardingRepository repository(env.services().http());
        const QString piece = QStringLiteral("competitors");
        QStringList kinds;
        // Four questions and the closing reply need five turns. The bound of six ends the loop
        // even if done is not reported, and the comparison of kinds then fails.
        for (int turn = 0; turn < 6; ++turn) {
            const QANextResponse next = await(repository.getQANext(QStringLiteral("research"), piece));
            if (next.done) {
                kinds << QStringLiteral("done");
                QCOMPARE(next.extractedData->size(), 5u);
                break;
            }
            kinds << QString::number(int(next.answerType));
            // The submit returns the running number of answers: 1 on turn 0, up to 4 on turn 3.
            QCOMPARE(await(repository.submitQAAnswer(Json("x"), QStringLiteral("answer"), std::nullopt, QStringLiteral("research"), piece)),
                     turn + 1);
        }
        // The order matters as well as the set: one question of each answer type, then the end
        // marker.
        QCOMPARE(kinds, QStringList({QString::number(int(QAAnswerType::singleSelect)), QString::number(int(QAAnswerType::multiSelect)),
                                     QString::number(int(QAAnswerType::text)), QString::number(int(QAAnswerType::oauth)),
                                     QStringLiteral("done")}));
        const WalkerState state = await(OnboardingWalkerApi(env.services()).getState());
        QCOMPARE(state.researchStatuses.size(), 1);
        QCOMPARE(state.researchStatuses.first().first, piece);
        QVERIFY(state.researchStatuses.first().second.isAnsweredViaInterview());
        QVERIFY(state.researchStatuses.first().second.isTerminal());
    }
};

MORVANE_TEST(LocalStepListWalkTest)

#include "local_walk_tests.moc"
