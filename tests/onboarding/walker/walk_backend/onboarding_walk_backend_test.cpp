// `local_backend --onboarding`: the demo workspace starts un-onboarded, its state and session
// agree, and the scripted walk moves on with each commit, steps back, and completes.

#include "support/json_literal.h"
#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/onboarding/plans/onboarding_connection_plan_api.h"
#include "features/onboarding/plans/onboarding_review_plan_api.h"

#include "demo_account.h"
#include "net/dio_client.h"
#include "onboarding/onboarding_walk.h"
#include "features/onboarding/walker/onboarding_walker_api.h"
#include "features/onboarding/walker/team_invites_api.h"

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
    // A fan page has nothing to research: the list is empty, and the research step's own commit
    // moves the walk on to the places it operates from.
    void nothingToResearch()
    {
        local_onboarding::enableWalk();
        TestEnv env;
        LocalBackendRig rig;
        QVERIFY(rig.startSignedIn(env, {QStringLiteral("auth"), QStringLiteral("api")}));
        const OnboardingWalkerApi api(env.services());
        await(api.markIntroComplete(J(R"({"roleId":"fan_page","professionType":"FAN_PAGE"})")));
        await(api.commitConnect({}, true));
        QCOMPARE(at(await(api.getState())), QStringLiteral("research/research 4/31"));
        QVERIFY(await(api.listResearchSubsteps(QStringLiteral("FAN_PAGE"))).isEmpty());
        QCOMPARE(await(api.listResearchSubsteps(QStringLiteral("FOUNDER"))).size(), 4);
        await(api.commitSubstep(J(R"({"pickedCandidates":[]})"), QStringLiteral("research"), QStringLiteral("research")));
        QCOMPARE(at(await(api.getState())), QStringLiteral("footprint/locations 5/31"));
    }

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
        // The profile asks for a token the backend issued: the client signs in with this one.
        await(env.credentials().write(QStringLiteral("access_token"), QString::fromStdString(token)));
        meRequest.flags.skipAuthInterceptor = true;
        meRequest.headers.set(QStringLiteral("Authorization"),
                              QStringLiteral("Bearer ") + QString::fromStdString(token));
        const HttpResponse me = await(env.services().http().engine().fetch(meRequest));
        QCOMPARE(dumped(me.data["data"]["ownWorkspace"]["onboardingComplete"]), QStringLiteral("false"));

        // A new user: a name without an introduction, nothing connected, and the walk at its
        // start with no persona, so the entry leads to the welcome page.
        const HttpResponse profile = await(env.services().http().engine().get(QStringLiteral("/user/profile")));
        QCOMPARE(dumped(profile.data), QStringLiteral(R"({"data":{"name":"Demo User"}})"));
        const auto connections = [&env] {
            return dumped(await(env.services().http().engine().get(
                DioClient::url(QStringLiteral("/oauth/connections"), MicroserviceHost::auth))).data["data"]);
        };
        QCOMPARE(connections(), QStringLiteral("[]"));
        const OnboardingWalkerApi api(env.services());
        WalkerState start = await(api.getState());
        QCOMPARE(at(start), QStringLiteral("introduction/intro 0/31"));
        QVERIFY(!start.personaSet);
        QVERIFY(!await(api.goBack()));
        // The identity card's hint and the context the user adds.
        const std::optional<IdentityHint> hint = await(api.getIdentityHint());
        QVERIFY(hint);
        QCOMPARE(hint->handles.size(), 2);
        QVERIFY(hint->website && hint->name);
        QVERIFY(await(api.patchResearchContextIdentity(QStringLiteral("I bake."))));

        // The welcome page's commit keeps the walk at its start; the local connect flow's
        // account is listed from then on; the persona pick's commit sets the persona.
        await(api.markIntroComplete(J(R"({"introduction":"I bake.","onboardingPlatforms":["twitter"]})")));
        QCOMPARE(at(await(api.getState())), QStringLiteral("introduction/intro 0/31"));
        try {
            // The page sends the window back to the app's callback, which no client here follows.
            await(env.services().http().engine().get(DioClient::url(QStringLiteral("/oauth/local-connect"), MicroserviceHost::auth),
                                                     {{QStringLiteral("provider"), QStringLiteral("twitter")}}));
        } catch (const std::exception&) {
        }
        QCOMPARE(connections(), QStringLiteral(R"([{"provider":"twitter","connected":true}])"));
        await(env.services().http().engine().put(QStringLiteral("/user/profile"), J(R"({"professionType":"FOUNDER"})")));
        await(api.markIntroComplete(J(R"({"roleId":"founder","professionType":"FOUNDER"})")));
        const WalkerState connectStep = await(api.getState());
        QVERIFY(connectStep.personaSet);
        // The accounts to connect: the role's recommendations, Instagram connected through the
        // Facebook pages, the LinkedIn page to choose, the reads asked for; the commit moves on.
        QCOMPARE(at(connectStep), QStringLiteral("connect/connect 3/31"));
        QStringList recommended;
        for (const PersonaConnectionEntry& entry : await(api.listPersonaConnections(QStringLiteral("FOUNDER"))))
            recommended << entry.provider + QLatin1Char(':') + (entry.isRequired() ? QStringLiteral("required")
                                                                 : entry.atLeastOneOfGroup().value_or(entry.recommended ? QStringLiteral("recommended") : QString()));
        QCOMPARE(recommended, (QStringList{"linkedin:required", "instagram:recommended", "youtube:video", "tiktok:video"}));
        try {
            await(env.services().http().engine().get(DioClient::url(QStringLiteral("/oauth/local-connect"), MicroserviceHost::auth),
                                                     {{QStringLiteral("provider"), QStringLiteral("facebook")},
                                                      {QStringLiteral("product"), QStringLiteral("meta_facebook")}}));
        } catch (const std::exception&) {
        }
        QCOMPARE(dumped(await(env.services().http().engine().get(
                     DioClient::url(QStringLiteral("/oauth/product-connections"), MicroserviceHost::auth))).data["data"]),
                 QStringLiteral(R"([{"product":"meta_facebook","provider":"facebook","connected":true,"accountCount":1},)"
                                R"({"product":"meta_instagram","provider":"facebook","connected":true,"accountCount":1}])"));
        const LinkedInCompanyAnchor pages = await(api.getLinkedInCompanies());
        QVERIFY(pages.needsSelection);
        QCOMPARE(pages.options.size(), 2);
        QVERIFY(!pages.target);
        await(api.selectLinkedInCompany(pages.options.first().slug));
        QCOMPARE(await(api.getLinkedInCompanies()).target, pages.options.first().slug);
        await(api.triggerScrape());
        await(api.triggerScrape());
        QCOMPARE(local_onboarding::scrapeTriggers(rig.backend()), 2);
        await(api.commitConnect({QStringLiteral("instagram")}));
        // The research step: four pieces (one generating for two asks, one from the catalogue's
        // defaults, one failing, one skipped by the research), the two chapters, and the commits,
        // the competitors' last, which answers one partial outcome and moves the walk on.
        const WalkerState research = await(api.getState());
        QCOMPARE(at(research), QStringLiteral("research/research 4/31"));
        QCOMPARE(research.currentSubstep->kind, WalkerSubstepKind::research);
        QVERIFY(research.currentSubstep->config["operatesCandidates"]["singleLocationLikely"].get<bool>());
        QCOMPARE(research.currentSubstep->config["competitorProposals"].size(), 4u);
        QStringList pieces;
        for (const ResearchSubstepEntry& entry : await(api.listResearchSubsteps(QStringLiteral("FOUNDER")))) pieces << entry.id;
        QCOMPARE(pieces, (QStringList{"brand-voice", "offerings", "audience", "press"}));
        QVERIFY(std::holds_alternative<SubstepGenerateGenerating>(await(api.generateSubstepAsync(QStringLiteral("brand-voice")))));
        QVERIFY(std::holds_alternative<SubstepGenerateGenerating>(await(api.generateSubstepAsync(QStringLiteral("brand-voice")))));
        const auto voice = await(api.generateSubstepAsync(QStringLiteral("brand-voice")));
        QCOMPARE(std::get<SubstepGenerateReady>(voice).result.candidates.size(), 3);
        QVERIFY(std::get<SubstepGenerateReady>(voice).result.summary);
        QCOMPARE(std::get<SubstepGenerateReady>(await(api.generateSubstepAsync(QStringLiteral("offerings")))).result.source,
                 QStringLiteral("catalog-defaults"));
        QVERIFY(std::holds_alternative<SubstepGenerateFailed>(await(api.generateSubstepAsync(QStringLiteral("audience")))));
        QVERIFY(std::get<SubstepGenerateReady>(await(api.generateSubstepAsync(QStringLiteral("press")))).result.autoSkipped);
        await(api.commitSubstep(J(R"({"pickedCandidates":["Warm"]})"), QStringLiteral("research"), QStringLiteral("brand-voice")));
        await(api.commitSubstep(J(R"({"pickedCandidates":[]})"), QStringLiteral("research"), QStringLiteral("press"), std::nullopt,
                                QStringLiteral("SKIPPED")));
        await(api.commitSubstep(J(R"({"skipped":true})"), QStringLiteral("footprint"), QStringLiteral("locations")));
        QCOMPARE(at(await(api.getState())), QStringLiteral("research/research 4/31"));
        QCOMPARE(await(api.getState()).researchStatuses.size(), 2);
        const Json outcomes = await(api.commitSubstep(J(R"({"confirmed":["c-acme"],"deselected":["c-crumb","c-oven","c-lab"]})"),
                                                      QStringLiteral("competitors"), QStringLiteral("confirm")));
        QCOMPARE(dumped(outcomes["outcomes"][0]["status"]), QStringLiteral(R"("partial")"));
        QCOMPARE(local_research::commits(rig.backend()).size(), 4);
        // The walk's own footprint and competitors steps commit the chapters again from their
        // pages, and each moves the walk on.
        QCOMPARE(at(await(api.getState())), QStringLiteral("footprint/locations 5/31"));
        await(api.commitSubstep(J(R"({"skipped":true})"), QStringLiteral("footprint"), QStringLiteral("locations")));
        QCOMPARE(at(await(api.getState())), QStringLiteral("competitors/confirm 6/31"));
        QCOMPARE(await(api.getState()).currentSubstep->config["competitorProposals"].size(), 4u);
        await(api.commitSubstep(J(R"({"confirmed":[]})"), QStringLiteral("competitors"), QStringLiteral("confirm")));
        const WalkerState single = await(api.getState());
        // The module picker: a catalogue across every outcome group; its assisted-connect
        // requests are taken; its commit moves on.
        QCOMPARE(at(single), QStringLiteral("module-picker/picker 7/31"));
        const ModulePickerCatalog catalog = await(api.generateModulePicker());
        QCOMPARE(catalog.entries.size(), 9);
        await(api.requestAssistedConnect(QStringLiteral("erp"), QStringLiteral("Tally")));
        await(api.commitSubstep(J(R"({"picked":["google-reviews"]})"), QStringLiteral("module-picker"),
                                QStringLiteral("picker")));
        QCOMPARE(at(await(api.getState())), QStringLiteral("achievement-proposal/pick 8/31"));
        await(api.commitSubstep(J(R"({"picked":[]})"), QStringLiteral("achievement-proposal"), QStringLiteral("pick")));
        const WalkerState teamSize = await(api.getState());
        QCOMPARE(at(teamSize), QStringLiteral("profile/team-size 9/31"));
        QCOMPARE(teamSize.currentSubstep->answerType, QStringLiteral("single-select"));

        await(api.commitSubstep(J(R"({"picked":"2-10"})"), QStringLiteral("profile"), QStringLiteral("team-size")));
        const WalkerState multi = await(api.getState());
        QCOMPARE(at(multi), QStringLiteral("profile/channels 10/31"));
        QCOMPARE(dumped(multi.currentSubstep->config["config"]["answerType"]), QStringLiteral(R"("multi-select")"));
        QVERIFY(await(api.goBack()));
        QCOMPARE(at(await(api.getState())), QStringLiteral("profile/team-size 9/31"));
        // A commit for another substep is recorded but moves nothing.
        await(api.commitSubstep(J("{}"), QStringLiteral("profile"), QStringLiteral("about")));
        QCOMPARE(at(await(api.getState())), QStringLiteral("profile/team-size 9/31"));

        await(api.commitSubstep(J(R"({"picked":"2-10"})"), QStringLiteral("profile"), QStringLiteral("team-size")));
        await(
            api.commitSubstep(J(R"({"picked":["Instagram"]})"), QStringLiteral("profile"), QStringLiteral("channels")));
        const WalkerState text = await(api.getState());
        QCOMPARE(at(text), QStringLiteral("profile/about 11/31"));
        QVERIFY(text.currentSubstep->config.contains("draft"));
        // The free answer's commit asks to confirm two goals of the goals store.
        const Json reply =
            await(api.commitSubstep(J(R"({"text":"We bake."})"), QStringLiteral("profile"), QStringLiteral("about")));
        QStringList reviews;
        for (const PendingCategoryReview& review : pendingCategoryReviews(reply)) reviews << review.goalId + QLatin1Char(' ') + review.category;
        QCOMPARE(reviews, (QStringList{QStringLiteral("g1 GROWTH"), QStringLiteral("g2 INTEL")}));
        const auto status = [&env](const char* method, const char* path, std::optional<Json> body = std::nullopt) {
            try {
                RequestOptions request = RequestOptions::make(QString::fromLatin1(method), QString::fromLatin1(path));
                if (body) request.withJson(*body);
                return await(env.services().http().engine().fetch(request)).statusCode;
            } catch (const HttpFailure& failure) {
                return failure.statusCode().value_or(-1);
            }
        };
        // The goals, then a plan for each: the strategize commit moves the walk on itself.
        QCOMPARE(at(await(api.getState())), QStringLiteral("goal-proposal/pick 12/31"));
        await(api.commitSubstep(J("{}"), QStringLiteral("goal-proposal"), QStringLiteral("pick")));
        QCOMPARE(at(await(api.getState())), QStringLiteral("strategize/strategize 13/31"));
        QCOMPARE(status("POST", "/onboarding/strategize/commit", J("{}")), 200);
        const WalkerState plan = await(api.getState());
        QCOMPARE(at(plan), QStringLiteral("strategy/first-plan 14/31"));
        QCOMPARE(plan.currentSubstep->answerType, QStringLiteral("strategy-proposal"));
        await(api.commitSubstep(J(R"({"acceptedStrategyIds":["local-strategy-proposal"],"skipped":false})"),
                                QStringLiteral("strategy"), QStringLiteral("first-plan")));
        // The accounts the picked outcomes still need: two calendars and a CRM the team sets up,
        // shown as requested once asked for.
        const WalkerState gaps = await(api.getState());
        QCOMPARE(at(gaps), QStringLiteral("conditional-connect/pick 15/31"));
        QCOMPARE(dumped(gaps.currentSubstep->config["gaps"][2]["category"]), QStringLiteral(R"("crm")"));
        QVERIFY(!gaps.currentSubstep->config["gaps"][2].contains("requested"));
        await(api.requestAssistedConnect(QStringLiteral("crm")));
        QCOMPARE(dumped(await(api.getState()).currentSubstep->config["gaps"][2]["requested"]), QStringLiteral("true"));
        await(api.commitConditionalConnect({}, true));
        // The team invites are stored, and the last of two addresses got no e-mail.
        QCOMPARE(at(await(api.getState())), QStringLiteral("team-invites/invites 16/31"));
        const TeamInvitesSaveResult invited = await(OnboardingTeamInvitesApi(env.services()).save(
            {TeamInvite{QStringLiteral("sam@bakery.co"), TeamInviteRole::editor, {}},
             TeamInvite{QStringLiteral("alex@bakery.co"), TeamInviteRole::viewer, {}}}));
        QCOMPARE(invited.failedAddresses(), QStringList{QStringLiteral("alex@bakery.co")});
        QCOMPARE(local_onboarding::storedInvites(rig.backend()), 2);
        // A file, a key and an account to connect, each committed as its card does.
        const WalkerState file = await(api.getState());
        QCOMPARE(at(file), QStringLiteral("profile/menu 17/31"));
        QCOMPARE(file.currentSubstep->answerType, QStringLiteral("file-upload"));
        await(api.commitSubstep(J(R"({"fileName":"menu.pdf","size":3,"fileId":"f1","fileUrl":"https:\/\/x\/f1"})"),
                                QStringLiteral("profile"), QStringLiteral("menu")));
        const WalkerState key = await(api.getState());
        QCOMPARE(at(key), QStringLiteral("sales/till-key 18/31"));
        QCOMPARE(key.currentSubstep->answerType, QStringLiteral("api-key-paste"));
        await(api.commitSubstep(J(R"({"apiKey":"sq0-secret"})"), QStringLiteral("sales"), QStringLiteral("till-key")));
        const WalkerState account = await(api.getState());
        QCOMPARE(at(account), QStringLiteral("social/linkedin 19/31"));
        QCOMPARE(account.currentSubstep->answerType, QStringLiteral("oauth"));
        await(api.commitSubstep(J(R"({"provider":"linkedin","connected":true})"), QStringLiteral("social"),
                                QStringLiteral("linkedin")));
        // The subjects to keep an eye on, then the brand kit: no default kit until one is saved,
        // and its acknowledgement (refused without either key) moves the walk on.
        const WalkerState subjects = await(api.getState());
        QCOMPARE(at(subjects), QStringLiteral("subjects/pick 20/31"));
        QCOMPARE(subjects.currentSubstep->config["subjectProposals"].size(), 5u);
        await(api.commitSubstep(J(R"({"picks":["sub-reviews"],"custom":[]})"), QStringLiteral("subjects"), QStringLiteral("pick")));
        QCOMPARE(at(await(api.getState())), QStringLiteral("important-dates/confirm 21/31"));
        await(api.commitSubstep(J(R"({"confirmed":[]})"), QStringLiteral("important-dates"), QStringLiteral("confirm")));
        QCOMPARE(at(await(api.getState())), QStringLiteral("brand-kit/brand-kit 22/31"));
        QCOMPARE(status("GET", "/brand-kits/default"), 404);
        QCOMPARE(status("POST", "/brand-kits", J(R"({"name":"Demo Bakery"})")), 201);
        QCOMPARE(status("GET", "/brand-kits/default"), 200);
        QCOMPARE(status("POST", "/onboarding/brand-kit/ack", J("{}")), 400);
        QCOMPARE(at(await(api.getState())), QStringLiteral("brand-kit/brand-kit 22/31"));
        QCOMPARE(status("POST", "/onboarding/brand-kit/ack", J(R"({"brandKitId":"local-brand-kit-1"})")), 200);
        // The reading of the sources moves from queued through learning to done.
        QStringList reads;
        for (int i = 0; i < 5; ++i) {
            QStringList states;
            for (const IngestionConnectorStatus& c : await(api.getIngestionStatus())) states << c.state;
            reads << states.join(',');
        }
        QCOMPARE(reads, (QStringList{"queued,queued,learning", "learning,queued,done", "learning,learning,done",
                                     "done,learning,done", "done,done,done"}));
        // The connection plan of the committed goals; its acknowledgement moves the walk on.
        QCOMPARE(at(await(api.getState())), QStringLiteral("connection-plan/plan 23/31"));
        const OnboardingConnectionPlanApi plans(env.services().http().sharedEngine());
        const ConnectionPlanResponse connectionPlan = await(plans.getConnectionPlan());
        // Instagram, connected through Facebook above, stands with LinkedIn.
        QStringList connectedRows;
        for (const ConnectionPlanRow& row : connectionPlan.connected) connectedRows << row.provider;
        QCOMPARE(connectedRows, (QStringList{"linkedin", "instagram"}));
        QCOMPARE(connectionPlan.needed.size(), 4);
        await(plans.ackConnectionPlan({}));
        // The tracking, watch and plan-sheet steps: each commit moves the walk past its own step.
        QCOMPARE(at(await(api.getState())), QStringLiteral("tracking-plan/commit 24/31"));
        await(api.commitSubstep(J("{}"), QStringLiteral("tracking-plan"), QStringLiteral("commit")));
        QCOMPARE(at(await(api.getState())), QStringLiteral("watch-plan/commit 25/31"));
        await(api.commitSubstep(J("{}"), QStringLiteral("watch-plan"), QStringLiteral("commit")));
        QCOMPARE(at(await(api.getState())), QStringLiteral("plan-sheets/approve 26/31"));
        await(api.commitSubstep(J("{}"), QStringLiteral("plan-sheets"), QStringLiteral("approve")));
        QCOMPARE(await(api.getState()).currentSubstep->answerType, QStringLiteral("slider"));
        await(api.commitSubstep(J(R"({"skipped":true})"), QStringLiteral("profile"), QStringLiteral("budget")));
        QCOMPARE(at(await(api.getState())), QStringLiteral("decisions-plan/commit 28/31"));
        await(api.commitSubstep(J("{}"), QStringLiteral("decisions-plan"), QStringLiteral("commit")));
        QCOMPARE(at(await(api.getState())), QStringLiteral("rules-plan/commit 29/31"));
        await(api.commitSubstep(J("{}"), QStringLiteral("rules-plan"), QStringLiteral("commit")));
        // The review plan last: a refused monthly check, a schedule changed, then the activation,
        // with one source the user is told about.
        QCOMPARE(at(await(api.getState())), QStringLiteral("review-plan/plan 30/31"));
        const OnboardingReviewPlanApi review(env.services().http().sharedEngine());
        QCOMPARE(await(review.getReviewPlan()).rows.size(), 3);
        QVERIFY_THROWS_EXCEPTION(ReviewPlanInvalidCronException,
                                 await(review.updateReviewLine(QStringLiteral("g1"), QStringLiteral("0 9 1 * *"))));
        await(review.updateReviewLine(QStringLiteral("g1"), QStringLiteral("0 8 * * *")));
        QCOMPARE(await(review.getReviewPlan()).rows.first().cron, QStringLiteral("0 8 * * *"));
        const ActivateResult activated = await(review.activate());
        QVERIFY(activated.activated);
        QCOMPARE(activated.failed.size(), 2);
        QCOMPARE(at(await(api.getState())), QStringLiteral("done 31/31"));

        const HttpResponse consent = await(env.services().http().engine().put(QStringLiteral("/user/ai-consent"), J(R"({"granted":true})")));
        QVERIFY(consent.data["data"].is_object());

        const WalkerCompletion completion = await(api.complete());
        QCOMPARE(completion.subjectsCount, 12);
        QCOMPARE(completion.modulesActivated.size(), 2);
        QCOMPARE(completion.connectionsCount, 2);
        const QDateTime briefing = QDateTime::fromString(completion.firstBriefingAt.value_or(QString()), Qt::ISODate).toLocalTime();
        QCOMPARE(briefing, QDateTime(QDate::currentDate().addDays(1), QTime(8, 0)));
        QVERIFY(!local_onboarding::onboardingPending(rig.backend()));
        const HttpResponse onboarded = await(env.services().http().engine().fetch(meRequest));
        QCOMPARE(dumped(onboarded.data["data"]["ownWorkspace"]["onboardingComplete"]), QStringLiteral("true"));
    }
};

MORVANE_TEST(OnboardingWalkBackendTest)

#include "onboarding_walk_backend_test.moc"
