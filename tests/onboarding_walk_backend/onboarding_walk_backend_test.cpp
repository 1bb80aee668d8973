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
// Packs position and progress into one string, so that a single comparison checks both: module
// "profile", substep "team-size" and 4 of 9 completed give "profile/team-size 4/9". Without a
// current substep the result is of the form "done 9/9"; that case returns first because the code
// below dereferences currentSubstep.
QString at(const WalkerState& state)
{
    if (!state.currentSubstep)
        return QStringLiteral("done %1/%2").arg(state.progress.completed).arg(state.progress.total);
    // The two ids go in through one call, which fills %1 and %2 together; each later arg() then
    // takes the lowest marker left, %3 and then %4.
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
        // Comes before the rig starts, so that the walk is already on when the backend comes up.
        local_onboarding::enableWalk();
        TestEnv env;
        LocalBackendRig rig;
        QVERIFY(rig.startSignedIn(env, {QStringLiteral("auth"), QStringLiteral("api")}));
        // The session context agrees with the walker's state: the workspace is not onboarded yet.
        RequestOptions meRequest =
            RequestOptions::get(DioClient::url(QStringLiteral("/auth/me"), MicroserviceHost::auth));
        // A missing key gives an empty string here, not an exception.
        const std::string token = local_auth::issueTokens().value("access_token", std::string());
        // The Authorization header is set by hand below, so the request asks to bypass the
        // client's own auth interceptor.
        meRequest.flags.skipAuthInterceptor = true;
        meRequest.headers.set(QStringLiteral("Authorization"),
                              QStringLiteral("Bearer ") + QString::fromStdString(token));
        const HttpResponse me = await(DioClient::instance().engine().fetch(meRequest));
        // Compares the JSON text, so a boolean false passes while the string "false", which keeps
        // its quotes, would not.
        QCOMPARE(dumped(me.data["data"]["ownWorkspace"]["onboardingComplete"]), QStringLiteral("false"));

        const OnboardingWalkerApi api(env.services());
        QCOMPARE(at(await(api.getState())), QStringLiteral("introduction/intro 2/9"));
        // At the introduction a step back is refused; the same call succeeds further on, at
        // profile/channels.
        QVERIFY(!await(api.goBack()));
        await(api.markIntroComplete());
        // The module picker: a catalogue across every outcome group; its assisted-connect
        // requests are taken; its commit moves on.
        QCOMPARE(at(await(api.getState())), QStringLiteral("module-picker/picker 3/9"));
        const ModulePickerCatalog catalog = await(api.generateModulePicker());
        QCOMPARE(catalog.entries.size(), 9);
        await(api.requestAssistedConnect(QStringLiteral("erp"), QStringLiteral("Tally")));
        // The assisted-connect request has not counted as progress: this commit takes the walk
        // from 3/9 to just 4/9.
        await(api.commitSubstep(J(R"({"picked":["google-reviews"]})"), QStringLiteral("module-picker"),
                                QStringLiteral("picker")));
        const WalkerState single = await(api.getState());
        QCOMPARE(at(single), QStringLiteral("profile/team-size 4/9"));
        QCOMPARE(single.currentSubstep->answerType, QStringLiteral("single-select"));

        await(api.commitSubstep(J(R"({"picked":"2-10"})"), QStringLiteral("profile"), QStringLiteral("team-size")));
        const WalkerState multi = await(api.getState());
        QCOMPARE(at(multi), QStringLiteral("profile/channels 5/9"));
        // Taken from the raw config as JSON text, so the expected value carries its quotes.
        QCOMPARE(dumped(multi.currentSubstep->config["config"]["answerType"]), QStringLiteral(R"("multi-select")"));
        QVERIFY(await(api.goBack()));
        // Stepping back lowers the count as well, from 5/9 to 4/9.
        QCOMPARE(at(await(api.getState())), QStringLiteral("profile/team-size 4/9"));
        // A commit for another substep is recorded but moves nothing.
        await(api.commitSubstep(J("{}"), QStringLiteral("profile"), QStringLiteral("about")));
        QCOMPARE(at(await(api.getState())), QStringLiteral("profile/team-size 4/9"));

        // Going back reopened this substep, so it is committed a second time to reach channels
        // again.
        await(api.commitSubstep(J(R"({"picked":"2-10"})"), QStringLiteral("profile"), QStringLiteral("team-size")));
        await(
            api.commitSubstep(J(R"({"picked":["Instagram"]})"), QStringLiteral("profile"), QStringLiteral("channels")));
        const WalkerState text = await(api.getState());
        // The early commit for this substep did not let the walk skip it: it still stops here, at
        // 6/9.
        QCOMPARE(at(text), QStringLiteral("profile/about 6/9"));
        QVERIFY(text.currentSubstep->config.contains("draft"));
        // The free answer's commit asks to confirm two goals of the goals store.
        const Json reply =
            await(api.commitSubstep(J(R"({"text":"We bake."})"), QStringLiteral("profile"), QStringLiteral("about")));
        QStringList reviews;
        // Each review becomes "goalId category", so the list comparison below checks count, order
        // and both fields at once.
        for (const PendingCategoryReview& review : pendingCategoryReviews(reply)) reviews << review.goalId + QLatin1Char(' ') + review.category;
        QCOMPARE(reviews, (QStringList{QStringLiteral("g1 GROWTH"), QStringLiteral("g2 INTEL")}));
        const WalkerState plan = await(api.getState());
        QCOMPARE(at(plan), QStringLiteral("strategy/first-plan 7/9"));
        QCOMPARE(plan.currentSubstep->answerType, QStringLiteral("strategy-proposal"));
        await(api.commitSubstep(J(R"({"acceptedStrategyIds":["local-strategy-proposal"],"skipped":false})"),
                                QStringLiteral("strategy"), QStringLiteral("first-plan")));
        QCOMPARE(await(api.getState()).currentSubstep->answerType, QStringLiteral("slider"));
        // A skipped answer moves the walk on like a given one; no substep is left after it.
        await(api.commitSubstep(J(R"({"skipped":true})"), QStringLiteral("profile"), QStringLiteral("budget")));
        QCOMPARE(at(await(api.getState())), QStringLiteral("done 9/9"));

        const WalkerCompletion completion = await(api.complete());
        QCOMPARE(completion.subjectsCount, 12);
        QCOMPARE(completion.modulesActivated.size(), 3);
        // Asked by a direct call, not through the API client, once complete() has returned.
        QVERIFY(!local_onboarding::onboardingPending());
    }
};

MORVANE_TEST(OnboardingWalkBackendTest)

#include "onboarding_walk_backend_test.moc"
