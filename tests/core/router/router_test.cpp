/*
 * Navigates to locations in the app's route table and in small hand-built ones, then compares
 * where the router ends up, which page it shows and with which arguments. Cases on the app's table
 * go through RouterHarness, which joins sign-in state, cached session, window width and services
 * into one router; a test changes one of these and navigates again, or lets the sign-in signal
 * move the router. The role home and the permission lookups are called directly, without a router.
 * The services are handed a pointer to the fake team, so it has to be taken back before the team
 * is destroyed.
 */
#include "support/test_env.h"
#include "support/test_main.h"

#include "router_fixture.h"

#include "config/env_config.h"
#include "app/toast_queue.h"
#include "routing/permission_utils.h"

#include <QTest>

namespace {

// Member order matters: members are destroyed in reverse, so the router goes first, while the
// fakes and services it was built from still exist, and env goes last.
struct RouterHarness {
    TestEnv env;
    FakeSignIn signIn;
    FakeTeam team;
    std::unique_ptr<Router> router;

    explicit RouterHarness(bool loggedIn = true, double width = 1280)
    {
        QCoreApplication::processEvents(); // notices left over from an earlier case
        // Width, session and sign-in flags are set before the router is created, because it has a
        // location from the start: loginPage() finds it on "/login" without any call to go().
        env.services().made<WindowWidth>().value = width;
        env.setSessionReader([] { return std::optional<SessionCapacities>(onboardedOperator()); });
        env.services().toasts().attachLayer();
        signIn.flags = {loggedIn, false};
        router = AppRouter::createRouter(env.services(), signIn.source());
    }
    ~RouterHarness()
    {
        // The team is destroyed before env, so the services have to drop their pointer to it here,
        // in the destructor body, while both still exist.
        env.services().setTeamContext(nullptr);
        // Overrides are static state shared by the whole test program; left in place they would
        // reach the next case.
        EnvConfig::clearTestOverrides();
    }
    // Dereferences without a check, so call it only when the router shows a page. Fetch it again
    // after a navigation rather than keeping the reference.
    const PageEntry& page() const { return *router->currentPage(); }
};

// Walks the table, giving every route with its full pattern.
void walk(const QList<RouteDef>& routes, const QString& parent, const std::function<void(const RouteDef&, QString)>& fn)
{
    for (const RouteDef& r : routes) {
        // A shell adds nothing to the path, so its children are walked with the shell's own
        // parent, and fn is not called for the shell itself.
        if (r.isShell) {
            walk(r.routes, parent, fn);
            continue;
        }
        // A pattern with a leading slash is absolute and ignores the parent. Otherwise the two are
        // joined: ":id" under "/tasks" becomes "/tasks/:id".
        const QString full = r.pattern.startsWith('/') ? r.pattern : parent + '/' + r.pattern;
        // The parent is reported before its children, so fn sees the routes in table order.
        fn(r, full);
        walk(r.routes, full, fn);
    }
}

} // namespace

// Runs its cases against the table that AppRouter builds. A slot with a matching _data slot runs
// once per row, and each run builds its own harness, so stacks, toasts and granted permissions do
// not carry over from row to row.
class RouteMatchingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Where a signed-in onboarded operator on a wide window ends up, with which page and
    // which of its arguments.
    void matching_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("finalLocation");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QVariantMap>("arguments"); // compared key by key

        // A row that gives no arguments checks none, because the loop in matching() then has
        // nothing to go through. Arguments the page has beyond the listed ones do not fail a row
        // either.
        auto row = [](const char* name, QString loc, QString final, QString page, QVariantMap args = {}) {
            QTest::newRow(name) << loc << final << page << args;
        };
        // "new" would also fit the parameter of the next row's route, so this row fails if the
        // parameter route is matched first.
        row("literal before parameter", "/contact-lists/new", "/contact-lists/new", "NewContactListPage");
        row("parameter", "/contact-lists/7", "/contact-lists/7", "ContactListDetailPage", {{"id", "7"}});
        row("contacts new", "/contacts/new", "/contacts/new", "NewContactPage");
        row("digest latest", "/digest/latest", "/digest/latest", "DigestDetailPage", {});
        row("goals library", "/goals/library", "/goals/library", "GoalLibraryPage");
        row("sequences library", "/sequences/library", "/sequences/library", "FollowUpPlanLibraryPage");
        row("conversation new", "/conversation/new", "/conversation/new", "ConversationDetailPage", {});
        // Path parameter and query values end up in one argument map: "abc" comes from the path,
        // "hi" and "/tasks" from the query.
        row("conversation with query", "/conversation/abc?query=hi&from=/tasks", "/conversation/abc?query=hi&from=/tasks",
            "ConversationDetailPage", {{"conversationId", "abc"}, {"query", "hi"}, {"from", "/tasks"}});
        // The encoded slash keeps the id a single path segment. The location stays encoded while
        // the page receives the decoded "a/b".
        row("encoded id", "/tasks/a%2Fb", "/tasks/a%2Fb", "TaskDetailPageV2", {{"id", "a/b"}});
        row("help alias", "/help", "/contact", "ContactUsPage");
        row("support join", "/support-join/abc", "/support-join/abc", "SupportJoinPage", {{"cardId", "abc"}});
        row("support join alias", "/support/join/abc", "/support/join/abc", "SupportJoinPage", {{"cardId", "abc"}});
        // A missing query value must arrive as an empty string under its key, not as a missing
        // key; matching() checks for the key first.
        row("collect email no query", "/collect-email", "/collect-email", "CollectEmailPage", {{"state", ""}});
        row("reset password no query", "/reset-password", "/reset-password", "ResetPasswordScreen",
            {{"email", ""}, {"token", ""}});
        // Only the exact lower-case "true" turns interaction off. "TRUE" and "1" in the next two
        // rows leave interactive at true.
        row("read only true", "/onboarding/ai-consent?readOnly=true", "/onboarding/ai-consent?readOnly=true",
            "AiConsentPage", {{"interactive", false}});
        row("read only TRUE", "/onboarding/ai-consent?readOnly=TRUE", "/onboarding/ai-consent?readOnly=TRUE",
            "AiConsentPage", {{"interactive", true}});
        row("read only 1", "/onboarding/ai-consent?readOnly=1", "/onboarding/ai-consent?readOnly=1", "AiConsentPage",
            {{"interactive", true}});
        row("interview defaults", "/onboarding/research/interview", "/onboarding/research/interview",
            "OnboardingVerticalQAPage",
            {{"stepId", "research"}, {"substepId", "personal_background"}, {"returnTo", "/onboarding/walker"}});
        // The query stays in the location, but stepId=x does not reach the page, which still gets
        // "research".
        row("vertical qa ignores query", "/onboarding/vertical/qa?stepId=x", "/onboarding/vertical/qa?stepId=x",
            "OnboardingVerticalQAPage", {{"stepId", "research"}, {"substepId", "personal_background"}});
        row("flow choice intended", "/post-auth-choice?intended=%2Ftasks", "/post-auth-choice?intended=%2Ftasks",
            "FlowChoicePage", {{"intended", "/tasks"}});
        row("flow choice no query", "/post-auth-choice", "/post-auth-choice", "FlowChoicePage", {{"intended", ""}});
        // go() is called with a location alone here, so the deck has no extra to open and the page
        // for a missing artifact appears instead. The manuscript row below opens its studio
        // anyway, with an empty payload.
        row("deck without extra", "/documents/deck/x/editor", "/documents/deck/x/editor", "StudioMissingArtifactPage",
            {{"title", "Presentation"}, {"message", "Couldn't open this presentation. Go back and try again."}});
        row("manuscript studio", "/documents/manuscript/f1/editor", "/documents/manuscript/f1/editor",
            "StudioWorkspacePage", {{"fileId", "f1"}, {"payload", QVariantMap()}});
        row("image without extra", "/documents/image/x/editor", "/documents/image/x/editor",
            "StudioMissingArtifactPage", {{"title", "Image"}});
        // The redirect carries the value over under another name: filter=comments becomes
        // lens=comments.
        row("broadcast notifications", "/broadcast/notifications?filter=comments", "/approvals?lens=comments",
            "ApprovalsPage", {{"lens", "comments"}});
        row("pending actions", "/pending-actions", "/approvals", "ApprovalsPage");
        row("calendar today", "/calendar/today", "/calendar", "CalendarPage");
        // Both query values are needed to reach "/amplify". With tab=approval alone the next row
        // goes to "/approvals", and with another tab the location stays where it is.
        row("notifications amplify", "/notifications?tab=approval&filter=amplify", "/amplify", "AmplifyPage");
        row("notifications approval", "/notifications?tab=approval", "/approvals", "ApprovalsPage");
        row("notifications other", "/notifications?tab=other", "/notifications?tab=other", "NotificationsPage");
        // Holds for the harness's default width of 1280; narrowWindowHomes() shows that
        // "/settings" stays put in a narrow window.
        row("settings wide", "/settings", "/settings/accounts", "AccountsConnectionsPage");
        row("settings theme", "/settings/theme", "/settings/theme", "ThemeSettingsPage");
        row("settings copy", "/settings/diagnostics/copy", "/settings/diagnostics/copy", "CopyIdsPage");
        // The redirect drops the id, so "42" appears neither in the location nor among the
        // expected arguments.
        row("goal id", "/goals/42", "/goals", "GoalsPage");
        row("decision edit", "/decisions/7/edit", "/decisions/7", "DecisionDetailPage", {{"id", "7"}});
        row("reports", "/reports", "/reports/by-subject", "ReportsPage", {{"kind", "subjects"}});
        row("reports special", "/reports/special", "/reports/mentions", "ReportsPage", {{"kind", "mentions"}});
        row("help topic", "/profile/help?topic=ads", "/profile/help?topic=ads", "HelpHubPage", {{"topic", "ads"}});
        // The filter is compared with case: "recent" sets recentOnly to true, "RECENT" in the next
        // row leaves it false.
        row("documents recent", "/documents?filter=recent", "/documents?filter=recent", "DocumentsPage",
            {{"recentOnly", true}});
        row("documents RECENT", "/documents?filter=RECENT", "/documents?filter=RECENT", "DocumentsPage",
            {{"recentOnly", false}});
        // The id has to stay encoded through the redirect: the new location still holds "s%201",
        // and the page gets "s 1" with a real space.
        row("farm shed", "/farm/shed/s%201", "/cameras/s%201", "CameraEnvironmentPage", {{"cameraId", "s 1"}});
        row("home", "/home", "/unified-home", "DesktopHomePage");
        row("supporter home", "/supporter-home", "/unified-home", "DesktopHomePage");
        // The path is the same as the home's, yet conversationId in the query selects the
        // conversation page in a wide window. The narrow case is in narrowWindowHomes().
        row("unified home conversation", "/unified-home?conversationId=c1&from=x", "/unified-home?conversationId=c1&from=x",
            "ConversationDetailPage", {{"conversationId", "c1"}, {"from", "x"}});
        row("leader profile", "/unified-home/profile", "/unified-home/profile", "LeaderProfilePage");
        row("team member edit", "/team/member/u1/edit", "/team/member/u1/edit", "TeamMemberEditPage", {{"userId", "u1"}});
        row("broadcast id", "/broadcast/b9", "/broadcast/activity", "BroadcastActivityPage");
        row("saga", "/broadcast/saga/s1?conversationId=c2", "/broadcast/saga/s1?conversationId=c2",
            "BroadcastSagaDetailPage", {{"sagaId", "s1"}, {"conversationId", "c2"}});
        // The empty post value must not become an argument at all. The expected map can't express
        // that, so matching() tests it separately.
        row("account detail empty post", "/your-activity/x/42?post=", "/your-activity/x/42?post=", "AccountDetailPage",
            {{"platform", "x"}, {"platformUserId", "42"}});
        row("messaging defaults", "/messaging/m1", "/messaging/m1", "ConversationMessagesPage",
            {{"platform", "facebook"}, {"pageId", ""}});
        row("switching default", "/switching", "/switching", "TeamSwitchingPage", {{"target", "account"}});
        row("trailing slash", "/tasks/", "/tasks", "TasksPage");
        // A location that no route matches keeps its text and is handed to the not-found page as
        // an argument.
        row("unknown", "/nowhere", "/nowhere", "NotFoundPage", {{"location", "/nowhere"}});
    }
    void matching()
    {
        QFETCH(QString, location);
        QFETCH(QString, finalLocation);
        QFETCH(QString, page);
        QFETCH(QVariantMap, arguments);
        RouterHarness h;
        h.router->go(location);
        // Compared after redirects have been followed, so for "/help" this is "/contact" and not
        // the location that was asked for.
        QCOMPARE(h.router->currentLocation(), finalLocation);
        QCOMPARE(h.page().page, page);
        for (auto it = arguments.cbegin(); it != arguments.cend(); ++it) {
            // value() on a missing key gives an invalid variant, so presence is checked first and
            // a failure names the key.
            QVERIFY2(h.page().arguments.contains(it.key()), qPrintable(it.key()));
            QCOMPARE(h.page().arguments.value(it.key()), it.value());
        }
        // The loop above can only prove that arguments are present. These two checks cover
        // arguments that must be absent, and recognise their rows by the location text.
        if (location == QLatin1String("/conversation/new")) QVERIFY(!h.page().arguments.contains("conversationId"));
        if (location.endsWith(QLatin1String("?post="))) QVERIFY(!h.page().arguments.contains("post"));
    }

    // A map passed as the extra overrides only the keys it holds: returnTo becomes "/x" while
    // stepId keeps its default.
    void interviewExtraKeepsDefaults()
    {
        RouterHarness h;
        h.router->go("/onboarding/research/interview", QVariantMap{{"returnTo", "/x"}});
        QCOMPARE(h.page().arguments.value("returnTo").toString(), QStringLiteral("/x"));
        QCOMPARE(h.page().arguments.value("stepId").toString(), QStringLiteral("research"));
        // An extra of another type is ignored as a whole, and nothing of the earlier "/x" may
        // remain, so returnTo is back at its default.
        h.router->go("/onboarding/research/interview", QStringLiteral("not a map"));
        QCOMPARE(h.page().arguments.value("returnTo").toString(), QStringLiteral("/onboarding/walker"));
    }

    // 839 is still narrow and 840 is already wide. The width is read again on navigation, so the
    // same router changes its answer once the value changes.
    void narrowWindowHomes()
    {
        RouterHarness h(true, 839);
        h.router->go("/dashboard");
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/unified-home"));
        QCOMPARE(h.page().page, QStringLiteral("UnifiedHomePage"));
        h.router->go("/scope");
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/unified-home"));
        // A conversation asked for in a narrow window still opens on the phone home, which
        // carries it on.
        h.router->go("/unified-home?conversationId=c1");
        QCOMPARE(h.page().page, QStringLiteral("UnifiedHomePage"));
        QCOMPARE(h.page().arguments.value("conversationId").toString(), QStringLiteral("c1"));
        // In a wide window this redirects to "/settings/accounts"; here the settings list itself
        // is the page.
        h.router->go("/settings");
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/settings"));
        h.env.services().made<WindowWidth>().value = 840;
        h.router->go("/dashboard");
        QCOMPARE(h.page().page, QStringLiteral("V2DashboardPage"));
    }

    // Nested routes put their parents' pages below them; pop goes back to the parent.
    void stacksAndPop()
    {
        RouterHarness h;
        h.router->go("/team/member/u1");
        // The shell holds the "/team" page with the member page on top. The root stack holds one
        // entry, the host that shows the shell.
        QCOMPARE(h.router->shellStack().size(), 2);
        QCOMPARE(h.router->rootStack().size(), 1);
        QVERIFY(h.router->rootStack().first().isShellHost);
        QVERIFY(h.router->pop());
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/team"));
        // One page is left in the shell and nothing covers it, so pop() has nothing to remove and
        // returns false.
        QVERIFY(!h.router->pop());

        h.router->push("/conversation/new?query=hi");
        QCOMPARE(h.router->shellStack().size(), 2);
        // The history learns of the shell's depth through this observer, which has to follow a
        // push, a replace and a pop alike.
        QCOMPARE(h.env.services().history().shellDepthObserver().depth, 2);
        // replace() swaps the top page, so the depth stays at 2 and the pop below lands on "/team"
        // instead of the conversation.
        h.router->replace("/notes");
        QCOMPARE(h.router->shellStack().size(), 2);
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/notes"));
        QCOMPARE(h.env.services().history().shellDepthObserver().depth, 2);
        h.router->pop();
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/team"));
        QCOMPARE(h.env.services().history().shellDepthObserver().depth, 1);

        // A top-level page covers the shell; popping it shows the shell again.
        h.router->push("/contact");
        // The host of the shell stays below the contact page, which makes two entries; the shell's
        // own stack is still there when the page goes.
        QCOMPARE(h.router->rootStack().size(), 2);
        QCOMPARE(h.page().page, QStringLiteral("ContactUsPage"));
        h.router->pop();
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/team"));
    }

    // A page's leave guard is asked before a pop and a step back of the history, and only while
    // its owner lives and its page is current; refusing keeps the page.
    void leaveGuard()
    {
        RouterHarness h;
        h.router->go("/team");
        h.router->push("/contact");
        // Held by a pointer so that the owner can be destroyed halfway through, while the router
        // and its guard registration live on.
        auto owner = std::make_unique<QObject>();
        int asked = 0;
        h.router->setLeaveGuard(owner.get(), "/contact", [&asked] {
            ++asked;
            return false;
        });
        // pop() and the navigator's mayLeave() each ask the guard once, which brings asked to 2.
        QVERIFY(!h.router->pop());
        QVERIFY(!h.router->navigator()->mayLeave());
        QCOMPARE(asked, 2);
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/contact"));

        // A guard for another location has no say here.
        QObject elsewhere;
        // This registration also takes the place of the one for "/contact". If that one were still
        // in force, it would refuse in mayLeave() below and asked would reach 3.
        h.router->setLeaveGuard(&elsewhere, "/notes", [&asked] {
            ++asked;
            return false;
        });
        QVERIFY(h.router->mayLeave());
        QCOMPARE(asked, 2);
        // Puts a refusing guard back on the current page, so that the pop below can succeed only
        // because its owner is gone.
        h.router->setLeaveGuard(owner.get(), "/contact", [] { return false; });

        owner.reset();
        QVERIFY(h.router->pop());
        QCOMPARE(asked, 2);

        QObject other;
        h.router->push("/contact");
        h.router->setLeaveGuard(&other, "/contact", [] { return false; });
        // Here the owner is still alive and the page is current, so it is the clearing alone that
        // lets the pop through.
        h.router->clearLeaveGuard(&other);
        QVERIFY(h.router->pop());
    }

    // A calendar draft opens today's calendar on top of itself; going back returns to it.
    void calendarTodayStacksOverTheApproval()
    {
        RouterHarness h;
        h.router->go("/pending-action/pa-1");
        // The pushed location redirects, and the target "/calendar" is what lands on the stack as
        // a single entry. One pop is therefore enough to return to the approval.
        h.router->push("/calendar/today");
        QCOMPARE(h.page().page, QStringLiteral("CalendarPage"));
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/calendar"));
        QVERIFY(h.router->pop());
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/pending-action/pa-1"));
        QCOMPARE(h.page().page, QStringLiteral("PendingActionDetailPage"));
    }

    // The table is matched in order, so a route with a parameter ("/reports/:reportId") placed
    // before a literal sibling ("/reports/by-goal") would take the literal's location. Every
    // literal route that keeps its location must be the route that matched it.
    void literalRoutesWinOverParameters()
    {
        RouterHarness h;
        QStringList shadowed;
        walk(AppRouter::routes(h.env.services()), QString(), [&](const RouteDef& r, const QString& full) {
            // Skips rows that only redirect, and patterns with a parameter, which are not
            // locations one can navigate to as they stand.
            if (!r.builder || full.contains(QLatin1Char(':'))) return;
            // resolve() works out the result of a location, including redirects and errors, and
            // hands it back for inspection; the test makes no call to go() here.
            const Router::Resolution resolved = h.router->resolve(full);
            if (resolved.error || resolved.location != full || resolved.pages.isEmpty()) return; // redirected
            // The last page belongs to the matched route, those before it to its parents. If
            // "/reports/:reportId" took "/reports/by-goal", the two paths would differ and the
            // pair would be listed.
            const QString matched = resolved.pages.constLast().state.fullPath;
            if (matched != full) shadowed << (full + " matches " + matched);
        });
        // Checked after the walk because QVERIFY2 inside the lambda would leave only the lambda.
        // Gathering the names also shows every shadowed route in one failure.
        QVERIFY2(shadowed.isEmpty(), qPrintable(shadowed.join(", ")));
    }

    // The decided guards: every row the permission table names is guarded.
    void everyRowResolvesAndGuarded()
    {
        RouterHarness h;
        QStringList missing;
        walk(AppRouter::routes(h.env.services()), QString(), [&](const RouteDef& r, const QString& full) {
            // A row with neither a page nor a redirect would match a location and have nothing to
            // show for it.
            if (!r.builder && !r.redirect) missing << full;
            if (r.builder && r.guard.isEmpty()) {
                // The lookup gets the pattern itself, such as "/tasks/:id", so a route with a
                // parameter is judged without inventing an id.
                const auto needed = PermissionUtils::getRequiredPermission(full);
                // "/team-selector" is excepted by name and may stay without a guard.
                const bool boundary = needed && full != QLatin1String("/team-selector");
                // Only routes below "/documents/" are left out; "/documents" itself lacks the
                // trailing slash and is still checked.
                const bool shellRow = !full.startsWith("/documents/");
                if (boundary && shellRow) missing << ("unguarded " + full);
            }
        });
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    void guardedRows_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("permission");
        // Each pair is a location and the permission it needs. Some are written like a path, such
        // as "/reports"; guardedRows() can try the granted half only for those that
        // permissionKeys() lists.
        const QList<std::pair<const char*, const char*>> rows{
            {"/tasks", "task_view"}, {"/tasks/1", "task_view"}, {"/team", "team_view"},
            {"/team/member/u1", "team_view"}, {"/team/member/u1/edit", "team_view"}, {"/calendar", "calendar_view"},
            {"/content", "content_management"}, {"/ads", "analytics_access"}, {"/ads/x/c1", "analytics_access"},
            {"/analytics", "analytics_access"}, {"/analytics/campaigns", "analytics_access"},
            {"/audit", "analytics_access"}, {"/mentions", "analytics_access"},
            {"/mentions/current", "analytics_access"}, {"/mentions/reports/r1", "analytics_access"},
            {"/audit/r1", "analytics_access"}, {"/notes", "notes_management"}, {"/notes/1", "notes_management"},
            {"/documents", "files_management"}, {"/decisions", "mandates_view"}, {"/decisions/1", "mandates_view"},
            {"/goals", "goals_view"}, {"/goals/library", "goals_view"}, {"/goals/42", "goals_view"},
            {"/reports", "/reports"}, {"/reports/by-subject", "/reports"}, {"/reports/by-goal", "/reports"},
            {"/reports/mentions", "/reports"}, {"/reports/social", "/reports"}, {"/reports/special", "/reports"},
            {"/reports/r1", "/reports"}, {"/strategies", "goals_view"}, {"/strategies/s1", "goals_view"},
            {"/configurations/whatsapp-templates", "messaging_view"},
            {"/configurations/whatsapp-templates/edit", "messaging_view"},
            {"/configurations/email-templates", "messaging_view"},
            {"/configurations/email-templates/edit", "messaging_view"},
            {"/configurations/sms-templates", "messaging_view"},
            {"/configurations/sms-templates/edit", "messaging_view"},
            {"/configurations/voice-templates", "messaging_view"},
            {"/configurations/voice-templates/edit", "messaging_view"}, {"/subjects", "/subjects"},
            {"/input-streams", "/input-streams"}, {"/digests", "content_management"},
            {"/digest/latest", "content_management"}, {"/digest/d1", "content_management"},
            {"/contacts", "contacts_view"}, {"/contact-lists/new", "contacts_view"},
            {"/contact-lists/l1", "contacts_view"}, {"/contacts/new", "contacts_view"},
            {"/contacts/c1", "contacts_view"}, {"/contacts/c1/edit", "contacts_view"},
            // Guarded because the permission table names them.
            {"/updates", "social_media_view"}, {"/updates/u1", "social_media_view"},
            {"/conversation/new", "ai_chat"}, {"/chat", "ai_chat"}, {"/my-leaders", "leader_support_view"},
            {"/profile/brand-kit", "brand_kit_view"}, {"/profile/what-i-make", "skill_usage"},
        };
        // The location doubles as the row's name, so a failure says at once which route it
        // concerns.
        for (const auto& [loc, perm] : rows) QTest::newRow(loc) << QString(loc) << QString(perm);
    }
    // A member granted everything but the row's permission is sent home; granted it, stays.
    void guardedRows()
    {
        QFETCH(QString, location);
        QFETCH(QString, permission);
        RouterHarness h;
        // Leaving out just this one key proves that the route asks for it and not for another. A
        // permission missing from permissionKeys() leaves every key granted, and the route must
        // still refuse.
        for (const QString& key : PermissionUtils::permissionKeys()) {
            if (key != permission) h.team.granted.insert(key);
        }
        h.env.services().setTeamContext(&h.team);
        h.router->go(location);
        // A refusal leads to the role home, which is "/dashboard" at the harness's width of 1280.
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/dashboard"));
        // A permission that is not a known key can't be granted in a way that counts, so the
        // second half is skipped for it; see unknownKeyNeverGranted().
        if (PermissionUtils::permissionKeys().contains(permission)) {
            h.team.granted.insert(permission);
            h.router->go(location);
            // Asks only that the member isn't sent home, because some rows redirect even when
            // allowed: "/goals/42" ends on "/goals".
            QVERIFY2(h.router->currentLocation() != QLatin1String("/dashboard"), qPrintable(location));
        }
    }

    void deniedToast()
    {
        RouterHarness h;
        // The team is active but has no permissions granted, so "/tasks" is refused.
        h.env.services().setTeamContext(&h.team);
        h.router->go("/tasks");
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/dashboard"));
        ToastQueue& toasts = h.env.services().toasts();
        // The toast is queued for later instead of being added during navigation: the count is 0
        // right after go() and 1 once events have been processed.
        QCOMPARE(toasts.count(), 0); // after the frame
        QCoreApplication::processEvents();
        QCOMPARE(toasts.count(), 1);
        const QModelIndex first = toasts.index(0);
        QCOMPARE(first.data(ToastQueue::TitleRole).toString(), QStringLiteral("Access denied"));
        // The text contains the permission's display name in lower case: "task_view" is shown as
        // "View Tasks" and appears here as "view tasks".
        QCOMPARE(first.data(ToastQueue::MessageRole).toString(),
                 QStringLiteral("You don't have permission to access view tasks"));

        // Without an active team nothing is refused and nothing more is shown.
        h.env.services().setTeamContext(nullptr);
        h.router->go("/tasks");
        QCoreApplication::processEvents();
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/tasks"));
        QCOMPARE(toasts.count(), 1);
    }

    void developerRoutes_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("lab") << "/_dev/onboarding-lab";
        QTest::newRow("plan") << "/_dev/watch-plan";
        QTest::newRow("fcm") << "/debug/fcm";
    }
    void developerRoutes()
    {
        QFETCH(QString, location);
        RouterHarness h;
        h.router->go(location);
        // The harness passes no environment, and with that default the developer pages open.
        QCOMPARE(h.router->currentLocation(), location);
        // The same table in production.
        const std::unique_ptr<Router> production
            = AppRouter::createRouter(h.env.services(), h.signIn.source(), nullptr, EnvConfig::Environment::production);
        // The second router shares the services and sign-in state of the harness but has its own
        // stacks, so only its environment differs from the first.
        production->go(location);
        QCOMPARE(production->currentLocation(), QStringLiteral("/dashboard"));
        // An active demo workspace opens the developer pages even in production. The router is not
        // rebuilt, so the flag has to be looked up on navigation.
        h.team.demo = true;
        h.env.services().setTeamContext(&h.team);
        // With every permission granted, a missing one can't be what sends the location home, so
        // the outcome rests on the demo flag.
        for (const QString& key : PermissionUtils::permissionKeys()) h.team.granted.insert(key);
        production->go(location);
        QCOMPARE(production->currentLocation(), location);
    }
};
MORVANE_TEST(RouteMatchingTest)

class RedirectEngineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Marks the limit from both sides: a chain of five redirects still reaches its page, and a
    // sixth makes the navigation fail.
    void redirectLimit_data()
    {
        QTest::addColumn<int>("hops");
        QTest::addColumn<bool>("fails");
        QTest::newRow("five redirects") << 5 << false;
        QTest::newRow("six redirects") << 6 << true;
    }
    // "/r0" redirects to "/r1" ... up to "/rN", which shows a page.
    void redirectLimit()
    {
        QFETCH(int, hops);
        QFETCH(bool, fails);
        RouterConfig config;
        // With hops at 5 this adds "/r0" to "/r4", each pointing to its successor, and "/r5" below
        // ends the chain with a page.
        for (int i = 0; i < hops; ++i) {
            RouteDef r;
            r.pattern = QStringLiteral("/r%1").arg(i);
            const QString next = QStringLiteral("/r%1").arg(i + 1);
            // next is captured by value because the string belongs to one pass of the loop, while
            // the lambda runs later, during navigation.
            r.redirect = [next](const RouteState&) { return std::optional<QString>(next); };
            config.routes << r;
        }
        RouteDef end;
        end.pattern = QStringLiteral("/r%1").arg(hops);
        end.builder = [](const RouteState&) { return PageSpec{"End", {}}; };
        config.routes << end;
        Router router(config);
        router.go("/r0");
        // Going over the limit shows the not-found page, although "/r6" exists in the table and
        // has a page.
        QCOMPARE(router.currentPage()->page, fails ? QStringLiteral("NotFoundPage") : QStringLiteral("End"));
    }

    void redirectToSelfStays()
    {
        RouterConfig config;
        RouteDef r;
        r.pattern = "/a";
        r.builder = [](const RouteState&) { return PageSpec{"A", {}}; };
        // Both redirects answer with the location already reached, which has to count as no
        // redirect. Followed literally, they would repeat until the limit and show the not-found
        // page instead of "A".
        r.redirect = [](const RouteState&) { return std::optional<QString>("/a"); };
        config.routes << r;
        config.topLevelRedirect = [](const RouteState& s) { return std::optional<QString>(s.uri()); };
        Router router(config);
        router.go("/a");
        QCOMPARE(router.currentPage()->page, QStringLiteral("A"));
    }
};
MORVANE_TEST(RedirectEngineTest)

class SignInRedirectTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signedOut_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("finalLocation");
        QTest::addColumn<QString>("logged"); // the full path in the log line; "-" when none
        QTest::newRow("tasks") << "/tasks" << "/login" << "/tasks";
        // Signed out, an unknown location goes to the login page and not to the not-found page. No
        // route matched, so the logged path is empty.
        QTest::newRow("unmatched") << "/nowhere" << "/login" << "";
        // The root also leads to "/login", but without a log line.
        QTest::newRow("root") << "/" << "/login" << "-";
        // From here to "support enter" the rows are reachable while signed out; "/help" still
        // follows its own redirect to "/contact".
        QTest::newRow("walker") << "/onboarding/walker" << "/onboarding/walker" << "-";
        QTest::newRow("shell onboarding") << "/onboarding/summary" << "/onboarding/summary" << "-";
        QTest::newRow("collect email") << "/collect-email?state=x" << "/collect-email?state=x" << "-";
        QTest::newRow("contact") << "/contact" << "/contact" << "-";
        QTest::newRow("help") << "/help" << "/contact" << "-";
        QTest::newRow("reset password") << "/reset-password?email=a&token=SECRET" << "/reset-password?email=a&token=SECRET"
                                        << "-";
        QTest::newRow("support join") << "/support-join/c1" << "/support-join/c1" << "-";
        QTest::newRow("support join alias") << "/support/join/c1" << "/support/join/c1" << "-";
        QTest::newRow("support enter") << "/support/enter" << "/support/enter" << "-";
        // The log gets the route's pattern "/tasks/:id" and not the location, which keeps both the
        // id and the query out of it.
        QTest::newRow("team with token") << "/tasks/7?token=SECRET" << "/login" << "/tasks/:id";
    }
    void signedOut()
    {
        QFETCH(QString, location);
        QFETCH(QString, finalLocation);
        QFETCH(QString, logged);
        RouterHarness h(false);
        // Remembers how many lines there were before, so that the checks on router lines see only
        // what this navigation wrote.
        const int before = h.env.logLines().size();
        h.router->go(location);
        QCOMPARE(h.router->currentLocation(), finalLocation);
        const QStringList lines = h.env.logLines().mid(before);
        if (logged == QLatin1String("-")) {
            QVERIFY2(lines.filter("[ROUTER]").isEmpty(), qPrintable(lines.join('\n')));
        } else {
            // One refused navigation must write one line, even though the redirect to "/login" is
            // resolved as well.
            QCOMPARE(lines.filter("[ROUTER]").size(), 1);
            QVERIFY(lines.filter("[ROUTER]").first().endsWith(
                "[ROUTER] Redirecting to /login: fullPath=" + logged + " loggedIn=false"));
        }
        // Searches the whole log and not just the router's lines, so the token may not appear
        // through any other message either.
        QVERIFY(!h.env.logLines().join('\n').contains("SECRET"));
    }

    void loginPage()
    {
        RouterHarness h(false);
        // The router is already on "/login" after its creation; no navigation was asked for.
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/login"));
        // Signing in on "/login" moves to the role home; with the post-sign-in flag it stays.
        h.signIn.set(true, true);
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/login"));
        // set() emits the change signal, and that alone makes the router look at its location
        // again; go() isn't called.
        h.signIn.set(true, false);
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/dashboard"));
        // Signing out anywhere moves to "/login".
        h.router->go("/notes");
        h.signIn.set(false);
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/login"));
        // No cached session and no team: the home is "/login" itself.
        h.env.setSessionReader({});
        // The role home is now the very page the router is on, so the redirect has to come to rest
        // there instead of repeating.
        h.signIn.set(true, false);
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/login"));
        h.router->go("/");
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/login"));
    }
};
MORVANE_TEST(SignInRedirectTest)

class RoleHomeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void homes_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("kind"); // 0 operator, 1 operator not onboarded, 2 no workspace record,
                                       // 3 member, 4 supporter, 5 nobody, 6 no session with team, 7 none
        QTest::addColumn<QString>("home");
        // This row and the next mark the width limit: 840 gives the wide home, 839 the narrow one.
        QTest::newRow("operator 840") << 840.0 << 0 << "/dashboard";
        QTest::newRow("operator 839") << 839.0 << 0 << "/unified-home";
        QTest::newRow("not onboarded") << 1280.0 << 1 << "/onboarding/start";
        // Here the session claims an own workspace but the record is not present, which leads to
        // onboarding just as an unfinished one does.
        QTest::newRow("no workspace record") << 1280.0 << 2 << "/onboarding/start";
        QTest::newRow("member 839") << 839.0 << 3 << "/unified-home";
        // This is the answer of the lookup itself. No router is involved, so the redirect that
        // "/supporter-home" has in the route table plays no part.
        QTest::newRow("supporter") << 1280.0 << 4 << "/supporter-home";
        // An empty session is still a session and leads to onboarding. Without any session the
        // last row gives "/login".
        QTest::newRow("nobody") << 1280.0 << 5 << "/onboarding/start";
        QTest::newRow("team without session") << 1280.0 << 6 << "/dashboard";
        QTest::newRow("nothing known") << 1280.0 << 7 << "/login";
    }
    void homes()
    {
        QFETCH(double, width);
        QFETCH(int, kind);
        QFETCH(QString, home);
        TestEnv env;
        env.services().made<WindowWidth>().value = width;
        SessionCapacities s;
        FakeTeam team;
        switch (kind) {
        case 0: s = onboardedOperator(); break;
        case 1: s = onboardedOperator(); s.ownWorkspaceOnboarded = false; break;
        case 2: s.hasOwnWorkspace = true; break;
        case 3: s.teamMemberships = 1; break;
        case 4: s.supporterOf = 1; break;
        default: break;
        }
        // Kinds 0 to 5 get a cached session, while 6 and 7 have none. The session is copied into
        // the reader, which is called only later.
        if (kind < 6) env.setSessionReader([s] { return std::optional<SessionCapacities>(s); });
        // With no session to read, an active team is enough to get the member to "/dashboard".
        if (kind == 6) env.services().setTeamContext(&team);
        QCOMPARE(RoleBasedNavigation::getHomeRouteSync(env.services()), home);
        // team is declared after env and destroyed before it, so the services must let go of the
        // pointer first.
        env.services().setTeamContext(nullptr);
    }
};
MORVANE_TEST(RoleHomeTest)

class PermissionUtilsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requiredPermission_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("permission");
        QTest::newRow("chats") << "/chats" << "ai_chat";
        QTest::newRow("teams") << "/teams" << "team_view";
        // A path below a listed route takes that route's permission, and the query is no obstacle:
        // "/contacts/9?x=1" is judged like "/contacts".
        QTest::newRow("contacts sub") << "/contacts/9?x=1" << "contacts_view";
        QTest::newRow("digest sub") << "/digest/5" << "content_management";
        QTest::newRow("audit") << "/audit" << "analytics_access";
        QTest::newRow("none") << "/settings" << "";
    }
    void requiredPermission()
    {
        QFETCH(QString, route);
        QFETCH(QString, permission);
        // The lookup returns an optional; having no requirement is compared as an empty string, as
        // in the "/settings" row.
        QCOMPARE(PermissionUtils::getRequiredPermission(route).value_or(QString()), permission);
    }

    void names()
    {
        QCOMPARE(PermissionUtils::getPermissionDisplayName("task_view"), QStringLiteral("View Tasks"));
        // A key without a display name comes back unchanged, and so does an unlisted role such as
        // "Owner" below.
        QCOMPARE(PermissionUtils::getPermissionDisplayName("ads_view"), QStringLiteral("ads_view"));
        QCOMPARE(PermissionUtils::getRoleDisplayName("admin"), QStringLiteral("Administrator"));
        QCOMPARE(PermissionUtils::getRoleDisplayName("Owner"), QStringLiteral("Owner"));
        // A fixed total: adding or removing a permission key means changing this number too.
        QCOMPARE(PermissionUtils::permissionKeys().size(), 61);
        // Given all 61 keys the count is 16, so the function counts only some of the keys it is
        // passed.
        QCOMPARE(PermissionUtils::countEnabledPermissions(PermissionUtils::permissionKeys()), 16);
    }

    void unknownKeyNeverGranted()
    {
        TestEnv env;
        FakeTeam team;
        // The team itself would say yes to this key, so the refusal below must come from the check
        // against the known keys.
        team.granted = {"made_up"};
        env.services().setTeamContext(&team);
        QVERIFY(!PermissionUtils::hasPermission(env.services().teamContext(), "made_up"));
        env.services().setTeamContext(nullptr);
        // Without a team nothing is refused, not even an unknown key; deniedToast() relies on the
        // same rule when it opens "/tasks".
        QVERIFY(PermissionUtils::hasPermission(env.services().teamContext(), "made_up"));
    }
};
MORVANE_TEST(PermissionUtilsTest)

#include "router_test.moc"
