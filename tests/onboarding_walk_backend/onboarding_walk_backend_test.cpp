// `local_backend --onboarding`: the demo workspace starts un-onboarded, its state and session
// agree, and the scripted walk moves on with each commit, steps back, and completes.

#include "support/json_literal.h"
#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "demo_account.h"
#include "net/dio_client.h"
#include "onboarding_walk.h"
#include "services/onboarding/onboarding_walker_api.h"

#include <QTest>

namespace {
QString at(const WalkerState& state)
{
    if (!state.currentSubstep)
        return QStringLiteral("done %1/%2").arg(state.progress.completed).arg(state.progress.total);
    return QStringLiteral("%1/%2 %3/%4")
        .arg(state.currentSubstep->moduleId, state.currentSubstep->substepId)
        .arg(state.progress.completed)
        .arg(state.progress.total);
}
} // namespace

class OnboardingWalkBackendTest : public QObject {
    Q_OBJECT
private slots:
    void scriptedWalk()
    {
        local_onboarding::enableWalk();
        TestEnv env;
        LocalBackendRig rig;
        QVERIFY(rig.startSignedIn(env, {QStringLiteral("auth"), QStringLiteral("api")}));
        // The session context agrees with the walker's state: the workspace is not onboarded yet.
        RequestOptions meRequest =
            RequestOptions::get(DioClient::url(QStringLiteral("/auth/me"), MicroserviceHost::auth));
        const std::string token = local_auth::issueTokens().value("access_token", std::string());
        meRequest.flags.skipAuthInterceptor = true;
        meRequest.headers.set(QStringLiteral("Authorization"),
                              QStringLiteral("Bearer ") + QString::fromStdString(token));
        const HttpResponse me = await(DioClient::instance().engine().fetch(meRequest));
        QCOMPARE(dumped(me.data["data"]["ownWorkspace"]["onboardingComplete"]), QStringLiteral("false"));

        const OnboardingWalkerApi api(env.services());
        QCOMPARE(at(await(api.getState())), QStringLiteral("introduction/intro 2/7"));
        QVERIFY(!await(api.goBack()));
        await(api.markIntroComplete());
        const WalkerState single = await(api.getState());
        QCOMPARE(at(single), QStringLiteral("profile/team-size 3/7"));
        QCOMPARE(single.currentSubstep->answerType, QStringLiteral("single-select"));

        await(api.commitSubstep(J(R"({"picked":"2-10"})"), QStringLiteral("profile"), QStringLiteral("team-size")));
        const WalkerState multi = await(api.getState());
        QCOMPARE(at(multi), QStringLiteral("profile/channels 4/7"));
        QCOMPARE(dumped(multi.currentSubstep->config["config"]["answerType"]), QStringLiteral(R"("multi-select")"));
        QVERIFY(await(api.goBack()));
        QCOMPARE(at(await(api.getState())), QStringLiteral("profile/team-size 3/7"));
        // A commit for another substep is recorded but moves nothing.
        await(api.commitSubstep(J("{}"), QStringLiteral("profile"), QStringLiteral("about")));
        QCOMPARE(at(await(api.getState())), QStringLiteral("profile/team-size 3/7"));

        await(api.commitSubstep(J(R"({"picked":"2-10"})"), QStringLiteral("profile"), QStringLiteral("team-size")));
        await(
            api.commitSubstep(J(R"({"picked":["Instagram"]})"), QStringLiteral("profile"), QStringLiteral("channels")));
        const WalkerState text = await(api.getState());
        QCOMPARE(at(text), QStringLiteral("profile/about 5/7"));
        QVERIFY(text.currentSubstep->config.contains("draft"));
        await(api.commitSubstep(J(R"({"text":"We bake."})"), QStringLiteral("profile"), QStringLiteral("about")));
        QCOMPARE(await(api.getState()).currentSubstep->answerType, QStringLiteral("slider"));
        await(api.commitSubstep(J(R"({"skipped":true})"), QStringLiteral("profile"), QStringLiteral("budget")));
        QCOMPARE(at(await(api.getState())), QStringLiteral("done 7/7"));

        const WalkerCompletion completion = await(api.complete());
        QCOMPARE(completion.subjectsCount, 12);
        QCOMPARE(completion.modulesActivated.size(), 3);
        QVERIFY(!local_onboarding::onboardingPending());
    }
};

MORVANE_TEST(OnboardingWalkBackendTest)

#include "onboarding_walk_backend_test.moc"
