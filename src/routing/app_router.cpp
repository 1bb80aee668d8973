/*
 * Builds the table of pages and redirects, and starts the router that runs on it. The table has a
 * top-level part and one shell route holding the rest. Guard names are first filled in from the
 * permission table and then folded into the routes' redirects, so that order must hold. Redirects
 * run long after the table is built, so those that need the application's root keep a weak pointer
 * and test it each time. A sign-in redirect covers the whole table and runs again when the sign-in
 * state changes. A small navigator at the end forwards to the router the root holds.
 */
#include "routing/app_router.h"
#include "routing/page_registry.h"

#include "app/app_services.h"

#include "config/env_config.h"
#include "routing/format_editor_registry.h"
#include "models/help_content.h"
#include "app/app_services.h"
#include "app/auth_state.h"
#include "app/toast_queue.h"
#include "app/navigation_history.h"
#include "storage/file_logger.h"
#include "routing/permission_utils.h"
#include "state/conversation_handoff.h"
#include "utils/log_categories.h"
#include "utils/responsive_utils.h"
#include "routing/role_based_navigation.h"
#include "services/team_context_access.h"
#include "utils/path_segment.h"

#include <QMetaType>

namespace {

using T = PageTransitionKind;
// The root a route table is built for: what its redirects read when they run (none once it is
// gone: a desktop window, no team, no session).
using Root = QPointer<AppServices>;

// Whether the root's window has the expanded layout (a window starts wide).
bool expanded(const Root& root) { return !root || ResponsiveUtils::isExpandedWidth(root->made<WindowWidth>().value); }


bool extraIs(const QVariant& extra, const char* typeName) { return extraIsOfType(extra, typeName); }

// An absent value leaves its key out of the map instead of storing an empty string, so the
// arguments themselves show whether the link carried the value.
void putIfPresent(QVariantMap& args, const QString& key, const std::optional<QString>& value)
{
    if (value) args.insert(key, *value);
}

RouteBuilder pageOnly(const QString& page)
{
    // The name is captured by value because the builder is kept in the route and runs long after
    // this call has returned.
    return [page](const RouteState&) { return PageSpec{page, {}}; };
}

// For pages that need nothing from the location: builder and staticPage carry the same name, and
// the page gets no arguments.
RouteDef route(const QString& pattern, const QString& page, T transition, const QString& guard = {},
               QList<RouteDef> children = {})
{
    RouteDef r;
    r.pattern = pattern;
    r.builder = pageOnly(page);
    r.staticPage = page;
    r.transition = transition;
    r.guard = guard;
    r.routes = std::move(children);
    return r;
}

// For pages whose arguments, or even whose name, depend on the location. Here staticPage is just
// the declared name and the builder has the last word: "/unified-home" declares "UnifiedHome", yet
// its builder answers with one of three other pages.
RouteDef built(const QString& pattern, const QString& pageName, T transition, RouteBuilder builder,
               const QString& guard = {}, QList<RouteDef> children = {})
{
    RouteDef r;
    r.pattern = pattern;
    r.builder = std::move(builder);
    r.staticPage = pageName;
    r.transition = transition;
    r.guard = guard;
    r.routes = std::move(children);
    return r;
}

// The builder stays empty, which is also how addMissingGuards tells these routes apart and passes
// over them. A redirect that needs a guard of its own must therefore name it here, as
// "/calendar/today" does.
RouteDef redirectOnly(const QString& pattern, RouteRedirect redirect, const QString& guard = {})
{
    RouteDef r;
    r.pattern = pattern;
    r.redirect = std::move(redirect);
    r.guard = guard;
    return r;
}

RouteRedirect always(const QString& target)
{
    // The target is used as it stands: path parameters and the query of the location being left
    // are dropped. "/home?from=x" leads to plain "/unified-home".
    return [target](const RouteState&) { return std::optional<QString>(target); };
}

// A guard refuses through the permission check; a route's own redirect runs when it lets the
// user stay.
void applyGuards(QList<RouteDef>& routes, const Root& root)
{
    for (RouteDef& r : routes) {
        if (!r.guard.isEmpty()) {
            // Key and redirect are copied out before r.redirect is replaced. The new function must
            // hold the old redirect itself, not a reference to the field, or it would end up
            // calling itself.
            const QString key = r.guard;
            RouteRedirect own = r.redirect;
            r.redirect = [key, own, root](const RouteState& state) -> std::optional<QString> {
                if (root) {
                    // A refusal ends here with the check's own target, so the route's redirect is
                    // not asked. For the member edit page this means "/team" is checked first, and
                    // the stricter check on its own path follows only if that passes.
                    if (auto refused = PermissionUtils::checkRoutePermission(*root, key)) return refused;
                }
                return own ? own(state) : std::nullopt;
            };
        }
        // Children are wrapped by their own guard field; a parent's guard is not copied down to
        // them.
        applyGuards(r.routes, root);
    }
}

// Routes under a path the permission table names need that permission even where the table
// of the shell does not name a guard (a segment-boundary match: "/team-selector" is not under
// "/team").
void addMissingGuards(QList<RouteDef>& routes, const QString& parent)
{
    for (RouteDef& r : routes) {
        // A child pattern without a leading slash is relative and is joined to its parent:
        // "accounts" under "/settings" is looked up as "/settings/accounts". A pattern with a
        // slash is taken as the full path.
        const QString full = r.pattern.startsWith(QLatin1Char('/')) ? r.pattern : parent + QLatin1Char('/') + r.pattern;
        // A guard named in the table wins and is left alone. Redirect-only routes have no builder
        // and are skipped, as they show no page themselves.
        if (r.guard.isEmpty() && r.builder && PermissionUtils::getRequiredPermission(full)) {
            const QStringList segments = full.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            // Looks for the shortest leading path that asks for the same permission as the whole
            // pattern and uses it as the guard key. For "/a/b/:id" it tries "/a", "/a/b", then
            // "/a/b/:id". A shorter prefix with a different permission is passed over, since it
            // would check the wrong right. The last prefix is the pattern itself, so the search
            // does not come back empty.
            QString prefix;
            for (const QString& segment : segments) {
                prefix += QLatin1Char('/') + segment;
                const auto needed = PermissionUtils::getRequiredPermission(prefix);
                if (needed && PermissionUtils::getRequiredPermission(full) == needed) {
                    r.guard = prefix;
                    break;
                }
            }
        }
        // The joined path is handed down, so grandchildren such as "/settings/diagnostics/copy"
        // are looked up in full as well.
        addMissingGuards(r.routes, full);
    }
}

// Developer pages never open in production, unless the active workspace is a demo.
std::optional<QString> developerOnly(EnvConfig::Environment environment, const Root& root)
{
    if (!EnvConfig::isProduction(environment)) return std::nullopt;
    const TeamContextAccess* team = root ? root->teamContext() : nullptr;
    if (team && team->isActiveWorkspaceDemo()) return std::nullopt;
    // Without a root or a team context the demo exception cannot be shown to hold, so the page
    // stays closed. The "/" target is then settled by the sign-in redirect: the user's home when
    // signed in, "/login" otherwise.
    return QStringLiteral("/");
}

RouteDef devRoute(const QString& pattern, const QString& page, T transition, EnvConfig::Environment environment, const Root& root)
{
    RouteDef r = route(pattern, page, transition);
    // The environment is fixed when the table is built, but the workspace is looked up at every
    // run, so switching to or from a demo takes effect without building the table again.
    r.redirect = [environment, root](const RouteState&) { return developerOnly(environment, root); };
    return r;
}

// For editors that cannot open without an object handed over in the navigation's extra. A location
// opened without it, such as a typed link, shows a page with the given title, icon and message
// instead of an empty editor. The kind is kept as a bare pointer, so pass a string literal, which
// lives as long as the builder.
RouteBuilder missingArtifactOr(const char* kind, const QString& page, const QString& title, const QString& icon,
                               const QString& message)
{
    return [kind, page, title, icon, message](const RouteState& state) {
        if (extraIs(state.extra, kind)) return PageSpec{page, {{QStringLiteral("artifact"), state.extra}}};
        return PageSpec{QStringLiteral("StudioMissingArtifactPage"),
                        {{QStringLiteral("title"), title},
                         {QStringLiteral("icon"), icon},
                         {QStringLiteral("message"), message}}};
    };
}

// For pages that can open without the object. It is passed along when the extra has the expected
// type and silently left out otherwise, while the path values added by more let the page know what
// was asked for. "/updates/42" gives id "42" in both cases, and update only when one was handed
// over. Here too kind must be a string literal.
RouteBuilder withExtra(const QString& page, const char* kind, const QString& key,
                       std::function<void(const RouteState&, QVariantMap&)> more = {})
{
    return [page, kind, key, more](const RouteState& state) {
        QVariantMap args;
        if (extraIs(state.extra, kind)) args.insert(key, state.extra);
        // Runs after the extra is stored, so a key set here replaces an equal one.
        if (more) more(state, args);
        return PageSpec{page, args};
    };
}

RouteDef rootRoute(RouteDef r)
{
    // Marks this route alone; its children keep the navigator they already have.
    r.navigator = RouteNavigator::root;
    return r;
}

QList<RouteDef> topLevel()
{
    QList<RouteDef> routes;
    routes << route("/login", "LoginScreen", T::plain);
    routes << built("/collect-email", "CollectEmailPage", T::plain, [](const RouteState& s) {
        return PageSpec{"CollectEmailPage", {{"state", s.query("state")}}};
    });
    routes << route("/contact", "ContactUsPage", T::platform);
    routes << redirectOnly("/help", always("/contact"));
    routes << built("/reset-password", "ResetPasswordScreen", T::plain, [](const RouteState& s) {
        // The way back is fixed to "/login", since this page is reached from a link by users who
        // are signed out.
        return PageSpec{"ResetPasswordScreen",
                        {{"email", s.query("email")}, {"token", s.query("token")}, {"backRoute", "/login"}}};
    });
    // Both spellings of the join link share one builder, so they cannot drift apart. The sign-in
    // redirect names both prefixes as open to signed-out users; a third spelling would have to be
    // added there too.
    auto supportJoin = [](const RouteState& s) { return PageSpec{"SupportJoinPage", {{"cardId", s.param("cardId")}}}; };
    routes << built("/support-join/:cardId", "SupportJoinPage", T::platform, supportJoin);
    routes << built("/support/join/:cardId", "SupportJoinPage", T::platform, supportJoin);
    routes << route("/support/enter", "SupportUrlEntryPage", T::platform);
    // The fileId in the path is not passed on: the editor works on the object in the extra, so the
    // path alone leads to the missing-artifact page. The image editor below works the same way.
    routes << rootRoute(built("/documents/deck/:fileId/editor", "DeckEditorPage", T::platform,
                              missingArtifactOr("DeckArtifact", "DeckEditorPage", "Presentation", "presentation",
                                                "Couldn't open this presentation. Go back and try again.")));
    routes << rootRoute(built("/documents/image/:fileId/editor", "ImageEditorPage", T::platform,
                              missingArtifactOr("ImageEditorPageArgs", "ImageEditorPage", "Image", "image",
                                                "Couldn't open this image. Go back and try again.")));
    for (const RouteDef& r : FormatEditorRegistry::buildRoutes()) routes << rootRoute(r);

    // Collected in a list of their own so that the loop at the end can put all of them on the root
    // navigator. A route added to this list gets that without further work.
    QList<RouteDef> onboarding;
    onboarding << built("/post-auth-choice", "FlowChoicePage", T::fade, [](const RouteState& s) {
        return PageSpec{"FlowChoicePage", {{"intended", s.query("intended")}}};
    });
    // The path comes from the constant in RoleBasedNavigation, so the route and the code that
    // sends users to it share one value.
    onboarding << route(RoleBasedNavigation::onboardingEntryLocation, "OnboardingEntryPage", T::fade);
    onboarding << route("/onboarding/vertical", "VerticalOnboardingFlow", T::fade);
    onboarding << route("/onboarding/vertical/ready", "OnboardingReadyPage", T::fade);
    onboarding << built("/onboarding/vertical/qa", "OnboardingVerticalQAPage", T::fade, [](const RouteState&) {
        return PageSpec{"OnboardingVerticalQAPage", {{"stepId", "research"}, {"substepId", "personal_background"}}};
    });
    onboarding << built("/onboarding/ai-consent", "AiConsentPage", T::fade, [](const RouteState& s) {
        // Interactive is the default: only the exact text "true" turns it off, so "readOnly=1" or
        // "readOnly=TRUE" still gives the interactive page.
        return PageSpec{"AiConsentPage", {{"interactive", s.query("readOnly") != QLatin1String("true")}}};
    });
    onboarding << route("/onboarding/welcome", "OnboardingWelcomePage", T::fade);
    onboarding << route("/onboarding/persona-pick", "OnboardingPersonaPickPage", T::fade);
    onboarding << route("/onboarding/module-picker", "ModulePickerPage", T::fade);
    onboarding << route("/onboarding/team-invites", "TeamInvitesPage", T::fade);
    onboarding << route("/onboarding/walker", "OnboardingWalkerPage", T::fade);
    onboarding << route("/onboarding/research", "OnboardingResearchPage", T::fade);
    onboarding << built("/onboarding/research/interview", "OnboardingVerticalQAPage", T::fade, [](const RouteState& s) {
        // The extra may hold anything a caller passed or nothing at all. Whatever is not exactly a
        // QVariantMap counts as an empty one, which makes the three values below take their
        // fallbacks.
        const QVariantMap map = s.extra.metaType() == QMetaType::fromType<QVariantMap>() ? s.extra.toMap() : QVariantMap();
        auto text = [&map](const char* key, const char* fallback) {
            const QVariant v = map.value(QLatin1String(key));
            // The type is compared rather than converted: a number stored under "stepId" gives
            // "research", not the number as text. An empty string is a string and is kept as it
            // is.
            return v.metaType() == QMetaType::fromType<QString>() ? v.toString() : QString::fromLatin1(fallback);
        };
        return PageSpec{"OnboardingVerticalQAPage",
                        {{"stepId", text("stepId", "research")},
                         {"substepId", text("substepId", "personal_background")},
                         {"returnTo", text("returnTo", "/onboarding/walker")}}};
    });
    onboarding << route("/onboarding/connect", "OnboardingConnectPage", T::fade);
    onboarding << route("/onboarding/achievement-proposal", "OnboardingAchievementPage", T::fade);
    onboarding << route("/onboarding/conditional-connect", "OnboardingConditionalConnectPage", T::fade);
    onboarding << route("/onboarding/footprint", "OnboardingFootprintPage", T::fade);
    onboarding << route("/onboarding/subjects", "OnboardingSubjectsPage", T::fade);
    onboarding << route("/onboarding/competitors", "OnboardingCompetitorsPage", T::fade);
    onboarding << route("/onboarding/important-dates", "OnboardingImportantDatesPage", T::fade);
    onboarding << route("/onboarding/goals", "OnboardingGoalsPage", T::fade);
    onboarding << route("/onboarding/strategize", "OnboardingStrategizePage", T::fade);
    onboarding << route("/onboarding/watch-plan", "OnboardingWatchPlanPage", T::fade);
    onboarding << route("/onboarding/connection-plan", "OnboardingConnectionPlanPage", T::fade);
    onboarding << route("/onboarding/plan-sheets", "OnboardingPlanSheetPage", T::fade);
    onboarding << route("/onboarding/review-plan", "OnboardingReviewPlanPage", T::fade);
    onboarding << route("/onboarding/rules-plan", "OnboardingRulesPlanPage", T::fade);
    onboarding << route("/onboarding/brand-kit", "OnboardingBrandKitPage", T::fade);
    onboarding << route("/onboarding/tracking-plan", "OnboardingTrackingPlanPage", T::fade);
    onboarding << route("/onboarding/decisions-plan", "OnboardingDecisionsPlanPage", T::fade);
    // The page opens with or without a completion: with no fitting extra its arguments are simply
    // empty.
    onboarding << built("/onboarding/complete", "OnboardingCompletePage", T::fade,
                        withExtra("OnboardingCompletePage", "WalkerCompletion", "completion"));
    onboarding << route("/landing/stub", "StubLandingPage", T::fade);
    for (const RouteDef& r : onboarding) routes << rootRoute(r);
    return routes;
}

// Every route the shell shows, with its redirects bound to the weak root pointer. Several literal
// paths also fit a neighbour with a parameter, such as "/reports/social" and "/reports/:reportId",
// and stand ahead of it. Keep that order when adding routes, as a first-fit match would otherwise
// take "social" for an id.
QList<RouteDef> shellChildren(EnvConfig::Environment environment, const Root& root)
{
    QList<RouteDef> c;
    auto homeWhenNarrow = [root](const QString& own) {
        return [own, root](const RouteState& s) -> std::optional<QString> {
            // The full path is compared with the route's own pattern so that the redirect speaks
            // for that one page only. The width is read at each run, and with no root it counts as
            // wide, which lets the user stay.
            if (s.fullPath == own && !expanded(root)) return RoleBasedNavigation::homeForBreakpoint(false);
            return std::nullopt;
        };
    };
    auto toCamera = [](const QString& param) {
        // The parameter is encoded again before it goes into a new location, so an id with a
        // reserved character stays a single segment. "/farm/shed/7" becomes "/cameras/7".
        return [param](const RouteState& s) { return std::optional<QString>("/cameras/" + pathSegment(s.param(param))); };
    };
    auto idArg = [](const QString& page, const QString& param, const QString& key = {}) {
        return [page, param, key](const RouteState& s) {
            // With no key given, the page argument takes the name of the path parameter, so
            // "cameraId" in the pattern arrives as "cameraId" in the page.
            return PageSpec{page, {{key.isEmpty() ? param : key, s.param(param)}}};
        };
    };

    c << redirectOnly("/home", always("/unified-home"));
    RouteDef dashboard = route("/dashboard", "V2DashboardPage", T::fade);
    // Set after the route is made because route() takes no redirect, and before the route is
    // copied into the list, since a later change would not reach that copy.
    dashboard.redirect = homeWhenNarrow("/dashboard");
    c << dashboard;
    RouteDef scope = route("/scope", "V2DashboardPage", T::fade);
    scope.redirect = homeWhenNarrow("/scope");
    c << scope;
    // List and single camera are one page; it tells them apart by whether cameraId is among its
    // arguments.
    c << route("/cameras", "CameraEnvironmentPage", T::platform, {},
               {built(":cameraId", "CameraEnvironmentPage", T::platform, idArg("CameraEnvironmentPage", "cameraId"))});
    c << redirectOnly("/farm/shed/:shedId", toCamera("shedId"));
    c << redirectOnly("/restaurant/zone/:zoneId", toCamera("zoneId"));
    c << redirectOnly("/retail/zone/:zoneId", toCamera("zoneId"));
    c << redirectOnly("/ccc", always("/tasks"));
    // This path and the next two belong to the shell, unlike the other "/onboarding" pages, which
    // topLevel puts on the root navigator.
    c << route("/onboarding", "OnboardingPage", T::scale);
    c << route("/onboarding/summary", "OnboardingSummaryPage", T::fade);
    c << built("/onboarding/qa-test", "OnboardingQATestPage", T::fade, [](const RouteState& s) {
        return PageSpec{"OnboardingQATestPage",
                        {{"stepId", s.query("stepId", "research")},
                         {"substepId", s.query("substepId", "personal_background")}}};
    });
    c << route("/updates", "UpdatesPage", T::fade);
    c << built("/updates/:id", "UpdateDetailByIdPage", T::platform,
               withExtra("UpdateDetailByIdPage", "SocialUpdate", "update",
                         [](const RouteState& s, QVariantMap& a) { a.insert("id", s.param("id")); }));
    c << route("/reviews", "ReviewsPage", T::fade);
    c << built("/reviews/:provider/:reviewId", "ReviewDetailPage", T::platform, [](const RouteState& s) {
        return PageSpec{"ReviewDetailPage", {{"provider", s.param("provider")}, {"reviewId", s.param("reviewId")}}};
    });
    c << redirectOnly("/office", always("/tasks"));
    c << route("/tasks", "TasksPage", T::fade, "/tasks");
    c << built("/tasks/:id", "TaskDetailPageV2", T::fade, idArg("TaskDetailPageV2", "id"), "/tasks");
    auto userArg = [](const QString& page) {
        return [page](const RouteState& s) { return PageSpec{page, {{"userId", s.param("userId")}}}; };
    };
    // Changing a member's role and permissions, or removing them, needs more than seeing the
    // team: the edit page asks the permission check with its own path.
    RouteDef memberEdit = built("edit", "TeamMemberEditPage", T::platform, userArg("TeamMemberEditPage"), "/team");
    // Does not replace the "/team" guard given above: applyGuards keeps this function and asks it
    // second. It passes the path actually visited, so the answer can be stricter than the one for
    // the team list.
    memberEdit.redirect = [root](const RouteState& s) -> std::optional<QString> {
        return root ? PermissionUtils::checkRoutePermission(*root, s.path) : std::nullopt;
    };
    c << route("/team", "TeamPage", T::fade, "/team",
               {built("member/:userId", "TeamMemberDetailPage", T::platform, userArg("TeamMemberDetailPage"), "/team",
                      {memberEdit})});
    c << route("/calendar", "CalendarPage", T::fade, "/calendar");
    // The today view of dashboard cards and calendar drafts: the calendar page itself.
    c << redirectOnly("/calendar/today", always("/calendar"), "/calendar");
    c << route("/content", "ContentPage", T::fade, "/content");
    c << built("/conversation/:id", "ConversationDetailPage", T::platform, [](const RouteState& s) {
        QVariantMap args;
        const QString id = s.param("id");
        // "new" is a reserved word in place of an id. Leaving conversationId out is what tells the
        // page to begin without an existing conversation; passing "new" on would make it look like
        // an id.
        if (id != QLatin1String("new")) args.insert("conversationId", id);
        putIfPresent(args, "from", s.optQuery("from"));
        putIfPresent(args, "query", s.optQuery("query"));
        // Text, attachments and snapshot travel in the extra, not in the link, and each is passed
        // on only when it was handed over. A conversation opened by link alone gets none of them.
        const ConversationHandoff handoff = ConversationHandoff::fromExtra(s.extra);
        if (handoff.prefilledText) args.insert("prefilledText", *handoff.prefilledText);
        if (handoff.attachments) args.insert("attachments", QVariant::fromValue(*handoff.attachments));
        if (handoff.snapshot) args.insert("snapshot", QVariant::fromValue(*handoff.snapshot));
        return PageSpec{"ConversationDetailPage", args};
    });
    c << route("/profile", "ProfilePage", T::fade);
    c << route("/profile/research-context", "ResearchContextRoute", T::fade);
    c << route("/profile/playbooks", "PlaybooksSetupPage", T::fade);
    c << route("/profile/playbooks/library", "PlaybookLibraryPage", T::fade);
    c << built("/profile/playbooks/library/:tag", "PlaybookReadPage", T::fade,
               withExtra("PlaybookReadPage", "PlaybookLibraryEntry", "entry",
                         [](const RouteState& s, QVariantMap& a) { a.insert("tag", s.param("tag")); }));
    c << route("/profile/brand-kit", "BrandKitPage", T::fade);
    c << route("/profile/what-i-make", "WhatIMakePage", T::fade);
    c << built("/profile/help", "HelpHubPage", T::fade, [](const RouteState& s) {
        QVariantMap args;
        // The topic is turned into its known value and back into a name, so the page receives
        // names from the help model only. An unknown or missing topic gives no argument, and the
        // hub opens without one.
        if (const auto topic = helpTopicFromName(s.query("topic"))) args.insert("topic", helpTopicName(*topic));
        return PageSpec{"HelpHubPage", args};
    });
    c << built("/profile/help/prompts", "HelpHubPage", T::fade, [](const RouteState&) {
        // The same hub as "/profile/help", narrowed to one kind of item; the how-to path below
        // differs in that value alone.
        return PageSpec{"HelpHubPage", {{"itemType", "prompt"}}};
    });
    c << built("/profile/help/howtos", "HelpHubPage", T::fade, [](const RouteState&) {
        return PageSpec{"HelpHubPage", {{"itemType", "howTo"}}};
    });
    c << route("/profile/memory", "MemoryPage", T::fade);
    c << route("/profile/operates-subjects", "OperatesSubjectsPage", T::fade);
    // The competitors card of the dashboard opens this page by its short path.
    c << redirectOnly("/competitors", always("/profile/competitors"));
    c << route("/profile/competitors", "CompetitorsPage", T::fade, {},
               {built(":competitorUserId", "CompetitorDetailPage", T::platform,
                      idArg("CompetitorDetailPage", "competitorUserId"))});
    c << built("/profile/track/:type", "TrackerListPage", T::fade, idArg("TrackerListPage", "type"));
    c << built("/profile/track/:type/add", "TrackerFormPage", T::fade, idArg("TrackerFormPage", "type"));
    c << built("/profile/instructions/:key", "InstructionsRoute", T::fade, idArg("InstructionsRoute", "key"));
    c << route("/profile/relevance", "ResearchContextPage", T::slideRight);
    // A guard is a key into the permission table, not necessarily the route's own path. Ads,
    // audits and mentions all use "/analytics", so a user's right to analytics decides all of them
    // together.
    c << route("/ads", "AdsPage", T::fade, "/analytics",
               {built(":platform/:campaignId", "AdDetailPage", T::platform,
                      withExtra("AdDetailPage", "AdCampaignMetrics", "metrics",
                                [](const RouteState& s, QVariantMap& a) {
                                    a.insert("platform", s.param("platform"));
                                    a.insert("campaignId", s.param("campaignId"));
                                }),
                      "/analytics")});
    c << route("/analytics", "AnalyticsPage", T::fade, "/analytics",
               {route("campaigns", "CampaignsAnalyticsPage", T::platform, "/analytics")});
    c << route("/audit", "AuditPage", T::fade, "/analytics");
    c << route("/mentions", "MentionsDossierPage", T::fade, "/analytics");
    c << route("/mentions/current", "MentionsCurrentPage", T::fade, "/analytics");
    c << built("/mentions/reports/:reportId", "MentionsDossierReportPage", T::fade,
               idArg("MentionsDossierReportPage", "reportId"), "/analytics");
    c << built("/audit/:reportId", "AuditDetailPage", T::platform, idArg("AuditDetailPage", "reportId"), "/analytics");
    c << built("/automation", "PlaceholderPage", T::fade, [](const RouteState&) {
        return PageSpec{"PlaceholderPage", {{"title", "Automation"}, {"icon", "automation"}}};
    });
    RouteDef settings = route("/settings", "SettingsPage", T::fade, {},
                              {route("accounts", "AccountsConnectionsPage", T::platform),
                               route("privacy", "PrivacySettingsPage", T::platform),
                               route("diagnostics", "DiagnosticsSettingsPage", T::platform, {},
                                     {route("copy", "CopyIdsPage", T::platform)}),
                               route("notifications", "NotificationsSettingsPage", T::platform),
                               route("theme", "ThemeSettingsPage", T::platform),
                               route("contact", "SettingsContactPage", T::platform)});
    settings.redirect = [root](const RouteState& s) -> std::optional<QString> {
        // Wide windows always show a section beside the menu, so the bare settings path moves on
        // to the first one, while a narrow window keeps the menu. Testing the exact pattern leaves
        // "/settings/theme" alone and keeps "/settings/accounts" from being redirected to itself.
        if (s.fullPath == QLatin1String("/settings") && expanded(root)) return "/settings/accounts";
        return std::nullopt;
    };
    c << settings;
    c << route("/delete-account", "AccountDeletionPage", T::platform);
    c << route("/notes", "NotesPage", T::fade, "/notes");
    c << built("/notes/:id", "NoteDetailPage", T::platform, idArg("NoteDetailPage", "id"), "/notes");
    c << built("/documents", "DocumentsPage", T::fade, [](const RouteState& s) {
        // Any filter other than the exact text "recent" is ignored and shows the full list.
        return PageSpec{"DocumentsPage", {{"recentOnly", s.query("filter") == QLatin1String("recent")}}};
    }, "/documents");
    c << built("/decisions", "DecisionsPage", T::fade, [](const RouteState& s) {
        QVariantMap args;
        putIfPresent(args, "scope", s.optQuery("scope"));
        return PageSpec{"DecisionsPage", args};
    }, "/decisions");
    c << route("/automatic-replies", "AutomaticRepliesPage", T::fade);
    c << built("/decisions/:id", "DecisionDetailPage", T::platform, idArg("DecisionDetailPage", "id"), "/decisions");
    // There is no separate edit page: the link lands on the decision's detail page, with the id
    // encoded again for the new path and the query dropped.
    c << redirectOnly("/decisions/:id/edit", [](const RouteState& s) {
        return std::optional<QString>("/decisions/" + pathSegment(s.param("id")));
    });
    c << route("/goals", "GoalsPage", T::fade, "/goals");
    c << route("/goals/library", "GoalLibraryPage", T::fade, "/goals");
    // A link to one goal opens the list, and the id is lost on the way. "/goals/library" fits this
    // pattern too, which is why it stands above.
    c << redirectOnly("/goals/:id", always("/goals"), "/goals");
    c << route("/setup-hub", "MobileSetupPage", T::fade);
    c << redirectOnly("/reports", always("/reports/by-subject"), "/reports");
    // The four report lists are one page told apart by kind. The kind is not always the word in
    // the path: "by-subject" passes "subjects" and "social" passes "socialMedia", so change the
    // two separately.
    auto reports = [](const QString& kind) {
        return [kind](const RouteState&) { return PageSpec{"ReportsPage", {{"kind", kind}}}; };
    };
    c << built("/reports/by-subject", "ReportsPage", T::fade, reports("subjects"), "/reports");
    c << built("/reports/by-goal", "ReportsPage", T::fade, reports("goals"), "/reports");
    c << built("/reports/mentions", "ReportsPage", T::fade, reports("mentions"), "/reports");
    c << built("/reports/social", "ReportsPage", T::fade, reports("socialMedia"), "/reports");
    c << redirectOnly("/reports/special", always("/reports/mentions"), "/reports");
    c << built("/reports/:reportId", "ReportDetailPage", T::platform, idArg("ReportDetailPage", "reportId"), "/reports");
    c << built("/strategies", "StrategiesPage", T::fade, [](const RouteState& s) {
        QVariantMap args;
        putIfPresent(args, "goalId", s.optQuery("goalId"));
        return PageSpec{"StrategiesPage", args};
    }, "/goals");
    // Strategies have no guard key of their own and follow the right to goals, both here and in
    // the list above.
    c << built("/strategies/:id", "StrategyDetailPage", T::platform, idArg("StrategyDetailPage", "id"), "/goals");
    c << route("/routines", "RoutinesPage", T::fade);
    c << route("/routines/library", "CheckinLibraryPage", T::fade);
    c << route("/sequences", "FollowUpPlansPage", T::fade);
    c << route("/sequences/library", "FollowUpPlanLibraryPage", T::fade);
    c << built("/sequences/library/:tag", "FollowUpPlanLibraryReadPage", T::fade,
               withExtra("FollowUpPlanLibraryReadPage", "FollowUpPlanLibraryEntry", "entry",
                         [](const RouteState& s, QVariantMap& a) { a.insert("tag", s.param("tag")); }));
    c << built("/sequences/:id", "FollowUpPlanDetailPage", T::platform, idArg("FollowUpPlanDetailPage", "id"));
    c << route("/projects", "ProjectsPage", T::fade);
    c << built("/projects/:id", "ProjectDetailPage", T::platform, idArg("ProjectDetailPage", "id"));
    // Makes a list and a form route for each kind from its name. "sms" gives the path
    // "/configurations/sms-templates" and the pages "SmsTemplatesPage" and "SmsTemplateFormPage",
    // so a new kind needs pages named by the same pattern.
    for (const char* kind : {"whatsapp", "email", "sms", "voice"}) {
        const QString k = QString::fromLatin1(kind);
        const QString base = "/configurations/" + k + "-templates";
        // Raising the first letter alone would give "Whatsapp", which does not match the page
        // names, so that kind is spelled out.
        const QString title = k == "whatsapp" ? QStringLiteral("WhatsApp") : k.left(1).toUpper() + k.mid(1);
        // The base path doubles as the guard key, so each kind is permitted separately. The form
        // below uses the key of its list, not its own longer path.
        c << route(base, title + "TemplatesPage", T::fade, base);
        c << built(base + "/edit", title + "TemplateFormPage", T::platform,
                   withExtra(title + "TemplateFormPage", "MessageTemplate", "template"), base);
    }
    c << route("/pipeline", "PipelinePage", T::fade);
    c << route("/subjects", "SubjectsPage", T::fade, "/subjects");
    c << built("/input-streams", "InputStreamsPage", T::fade, [](const RouteState& s) {
        QVariantMap args;
        putIfPresent(args, "provider", s.optQuery("provider"));
        putIfPresent(args, "health", s.optQuery("health"));
        return PageSpec{"InputStreamsPage", args};
    }, "/input-streams");
    c << route("/digests", "DigestsListPage", T::fade, "/digests");
    // The same page as for a single digest, but without an id argument; that absence stands for
    // the latest one.
    c << route("/digest/latest", "DigestDetailPage", T::platform, "/digest");
    c << built("/digest/:id", "DigestDetailPage", T::platform, idArg("DigestDetailPage", "id"), "/digest");
    c << built("/approvals", "ApprovalsPage", T::platform, [](const RouteState& s) {
        QVariantMap args;
        putIfPresent(args, "lens", s.optQuery("lens"));
        return PageSpec{"ApprovalsPage", args};
    });
    c << route("/amplify", "AmplifyPage", T::platform);
    RouteDef notifications = route("/notifications", "NotificationsPage", T::fade);
    notifications.redirect = [](const RouteState& s) -> std::optional<QString> {
        // Old approval links arrive as a tab of this page. "tab=approval&filter=amplify" goes to
        // "/amplify", any other filter with that tab to "/approvals", and other tabs stay. The
        // filter itself is not carried over, unlike in approvalsRewrite.
        if (s.query("tab") != QLatin1String("approval")) return std::nullopt;
        return s.query("filter") == QLatin1String("amplify") ? "/amplify" : "/approvals";
    };
    c << notifications;
    // Most of these open an onboarding page inside the shell under a second path, so it can be
    // looked at without walking through the flow. The guard against production lies in devRoute,
    // so a developer page must not be added with plain route().
    c << devRoute("/_dev/onboarding-lab", "OnboardingLabPage", T::fade, environment, root);
    c << devRoute("/_dev/watch-plan", "OnboardingWatchPlanPage", T::fade, environment, root);
    c << devRoute("/_dev/connection-plan", "OnboardingConnectionPlanPage", T::fade, environment, root);
    c << devRoute("/_dev/plan-sheets", "OnboardingPlanSheetPage", T::fade, environment, root);
    c << devRoute("/_dev/review-plan", "OnboardingReviewPlanPage", T::fade, environment, root);
    c << devRoute("/_dev/rules-plan", "OnboardingRulesPlanPage", T::fade, environment, root);
    c << devRoute("/_dev/brand-kit", "OnboardingBrandKitPage", T::fade, environment, root);
    c << devRoute("/_dev/strategy-card", "StrategyCardGalleryPage", T::fade, environment, root);
    c << route("/speech", "SpeechPage", T::platform);
    c << built("/pending-action/:id", "PendingActionDetailPage", T::platform, idArg("PendingActionDetailPage", "id"));
    c << route("/broadcast/activity", "BroadcastActivityPage", T::platform);
    // Shared by the two older paths below. It wraps the rewritten location in an optional because
    // a redirect may also answer with none, though this one never does.
    auto approvals = [](const RouteState& s) { return std::optional<QString>(AppRouter::approvalsRewrite(s)); };
    c << redirectOnly("/broadcast/notifications", approvals);
    c << redirectOnly("/pending-actions", approvals);
    c << built("/broadcast/saga/:sagaId", "BroadcastSagaDetailPage", T::platform, [](const RouteState& s) {
        QVariantMap args{{"sagaId", s.param("sagaId")}};
        putIfPresent(args, "conversationId", s.optQuery("conversationId"));
        return PageSpec{"BroadcastSagaDetailPage", args};
    });
    // Catches the remaining one-segment broadcast paths. "activity" and "notifications" fit it as
    // well and are listed before it; "/broadcast/saga/5" has one segment more and does not fit.
    c << redirectOnly("/broadcast/:broadcastId", always("/broadcast/activity"));
    c << route("/your-activity", "YourActivityPage", T::platform);
    c << built("/your-activity/:platform/:platformUserId", "AccountDetailPage", T::platform,
               [](const RouteState& s) {
                   QVariantMap args{{"platform", s.param("platform")}, {"platformUserId", s.param("platformUserId")}};
                   // Tests for emptiness rather than presence, so a link ending in "post=" counts
                   // as having no post.
                   if (!s.query("post").isEmpty()) args.insert("post", s.query("post"));
                   return PageSpec{"AccountDetailPage", args};
               });
    c << route("/messaging", "MessagingPage", T::platform);
    c << built("/messaging/:conversationId", "ConversationMessagesPage", T::platform, [](const RouteState& s) {
        // The platform falls back to "facebook" when the link names none. The first three values
        // are always in the map, while the optional ones below appear only when the link has them.
        QVariantMap args{{"conversationId", s.param("conversationId")},
                         {"platform", s.query("platform", "facebook")},
                         {"pageId", s.query("pageId")}};
        putIfPresent(args, "recipientId", s.optQuery("recipientId"));
        putIfPresent(args, "igAccountId", s.optQuery("igAccountId"));
        putIfPresent(args, "name", s.optQuery("name"));
        return PageSpec{"ConversationMessagesPage", args};
    });
    // The same page as "/conversation/:id" but with no arguments at all, much like
    // "/conversation/new" without a query.
    c << route("/chat", "ConversationDetailPage", T::platform);
    c << route("/associates", "AssociatesPage", T::fade);
    c << route("/my-leaders", "MyLeadersPage", T::platform);
    c << route("/ostrel-card", "OstrelCardPage", T::platform);
    c << route("/my-supporters", "MySupportersPageV2", T::platform);
    c << route("/contacts", "ContactsPage", T::fade, "/contacts");
    c << route("/contact-lists/new", "NewContactListPage", T::platform, "/contacts");
    c << built("/contact-lists/:id", "ContactListDetailPage", T::platform, idArg("ContactListDetailPage", "id"), "/contacts");
    c << route("/contacts/new", "NewContactPage", T::platform, "/contacts");
    c << built("/contacts/:id", "ContactDetailPage", T::platform, idArg("ContactDetailPage", "id"), "/contacts");
    c << built("/contacts/:id/edit", "EditContactPage", T::platform, idArg("EditContactPage", "id"), "/contacts");
    c << devRoute("/debug/fcm", "FCMDebugPage", T::platform, environment, root);
    c << route("/team-selector", "TeamSelectorGate", T::plain);
    c << redirectOnly("/team-member-home", always("/unified-home"));
    c << redirectOnly("/supporter-home", always("/unified-home"));
    c << redirectOnly("/chat-home", always("/unified-home"));
    c << built("/switching", "TeamSwitchingPage", T::plain,
               withExtra("TeamSwitchingPage", "SessionTeamMembership", "membership",
                         [](const RouteState& s, QVariantMap& a) { a.insert("target", s.query("target", "account")); }));
    c << built("/unified-home", "UnifiedHome", T::plain, [root](const RouteState& s) {
        QVariantMap args;
        putIfPresent(args, "conversationId", s.optQuery("conversationId"));
        putIfPresent(args, "from", s.optQuery("from"));
        // One location, three pages. A narrow window gets UnifiedHomePage, which receives
        // conversationId and from itself. A wide one gets the conversation page when a
        // conversationId is given, otherwise DesktopHomePage. The width is read when the builder
        // runs, not when the table is made.
        if (!expanded(root)) return PageSpec{"UnifiedHomePage", args};
        if (args.contains("conversationId")) return PageSpec{"ConversationDetailPage", args};
        return PageSpec{"DesktopHomePage", args};
    }, {}, {route("profile", "LeaderProfilePage", T::slideLeft), route("ccc", "CCCPage", T::platform)});
    return c;
}

} // namespace

// Turns an older approvals location into the present one by renaming filter to lens:
// "filter=amplify&from=x" becomes "/approvals?lens=amplify&from=x". It works on the raw query, so
// the values keep their encoding, and an empty query leaves no trailing question mark.
QString AppRouter::approvalsRewrite(const RouteState& state)
{
    QString query = state.rawQuery;
    query.replace(QStringLiteral("filter="), QStringLiteral("lens="));
    return query.isEmpty() ? QStringLiteral("/approvals") : QStringLiteral("/approvals?") + query;
}

RouteDef AppRouter::shellRoute(AppServices& root, EnvConfig::Environment environment)
{
    RouteDef shell;
    shell.isShell = true;
    shell.navigator = RouteNavigator::shell;
    shell.routes = shellChildren(environment, Root(&root));
    // The parent is empty because the shell has no pattern of its own. This step only fills in
    // guard names; nothing is checked until guard() has turned them into redirects.
    addMissingGuards(shell.routes, QString());
    return shell;
}

// The returned table is not yet guarded. A caller that builds a router from it has to pass it
// through guard() first, as routerOver does.
QList<RouteDef> AppRouter::routes(AppServices& root, EnvConfig::Environment environment)
{
    QList<RouteDef> all = topLevel();
    all << shellRoute(root, environment);
    return all;
}

// Changes the table in place and belongs once at the end: a second call would wrap every guarded
// route again and repeat its permission check, and a guard name set afterwards would have no
// effect.
void AppRouter::guard(QList<RouteDef>& routes, AppServices& root) { applyGuards(routes, Root(&root)); }

QString AppRouter::getInitialLocation(AppServices* root)
{
    // The root's notification service exists before the first page can open a notification.
    try {
        // Called for its side effect, the result is not used. A failure is logged and does not
        // stop the start, and without a root the step is left out.
        if (root) root->notifications();
    } catch (const std::exception& e) {
        qCDebug(lcRouter).noquote() << "[AppRouter] ⚠️ Error checking for pending notification: " + QString::fromUtf8(e.what());
    }
    qCDebug(lcRouter).noquote() << QStringLiteral("[AppRouter] 🚀 Normal app launch, initial route: /login");
    // The answer is the same for everyone: a user already signed in is moved from "/login" to
    // their home by the sign-in redirect, so the start needs no case of its own.
    return QStringLiteral("/login");
}

std::optional<QString> AppRouter::signInRedirect(AppServices& root, const SignInFlags& flags, const RouteState& state)
{
    // Home is passed as a function, so it is worked out only in the cases that lead there. The log
    // pointer is borrowed for the length of this call.
    return signInRedirectHome([&root] { return RoleBasedNavigation::getHomeRouteSync(root); }, flags, state, root.fileLog().get());
}

// Decides from the flags and the location alone, which lets it serve with and without a root. No
// value means the user may go where they were going. The order matters: "/" is settled first, then
// signed-in users, and what remains is the list of pages open to signed-out users.
std::optional<QString> AppRouter::signInRedirectHome(const std::function<QString()>& home, const SignInFlags& flags,
                                                     const RouteState& state, const FileLogger* log)
{
    // The root path is read from the location itself because neither list of routes above declares
    // a "/" pattern. It never shows a page and always leads on to home or sign-in.
    const QString path = state.location.path();
    if (path == QLatin1String("/")) {
        return flags.loggedIn ? home() : QStringLiteral("/login");
    }
    const QString& full = state.fullPath;
    if (flags.loggedIn) {
        // While the steps after sign-in are still running the user stays on "/login". When they
        // end, the state's change signal refreshes the router and this test then sends the user
        // home.
        if (full == QLatin1String("/login") && !flags.postAuthInProgress) return home();
        return std::nullopt;
    }
    // "/help" is listed because it is only a redirect to "/contact"; without it a signed-out user
    // asking for help would be sent to sign in.
    if (full == QLatin1String("/login") || full.startsWith(QLatin1String("/onboarding"))
        || full.startsWith(QLatin1String("/collect-email")) || full == QLatin1String("/contact")
        || full == QLatin1String("/help")) {
        return std::nullopt;
    }
    // Signed-out users may also reset their password and open the public join pages.
    for (const char* open : {"/reset-password", "/support-join", "/support/join", "/support/enter"}) {
        const QLatin1String prefix(open);
        // Matches a whole segment: "/support-join/:cardId" passes through the added slash, while a
        // path such as "/support-joined" would not count as open.
        if (full == prefix || full.startsWith(prefix + QLatin1Char('/'))) return std::nullopt;
    }
    // The full path is a route pattern: it never carries the query (where a reset token rides).
    if (log) log->log(QStringLiteral("[ROUTER] Redirecting to /login: fullPath=") + full + QStringLiteral(" loggedIn=false"));
    return QStringLiteral("/login");
}

namespace {
// Sets up in a fixed order: routes and guards, then the configuration, the router, its links to
// the root, and the start last. The caller owns the router through the returned pointer. If a
// parent is given, destroy the router before it, since a QObject parent deletes its children as
// well.
std::unique_ptr<Router> routerOver(const Root& services, AppRouter::SignInSource source, QObject* parent,
                                   EnvConfig::Environment environment)
{
    RouterConfig config;
    config.initialLocation = AppRouter::getInitialLocation(services.data());
    if (services) {
        // routes() has already filled in the missing guard names, so the guard step that follows
        // finds them and can wrap them.
        config.routes = AppRouter::routes(*services, environment);
        // A refused route is told on the root's toasts.
        AppRouter::guard(config.routes, *services);
    } else {
        // Builds the same table by hand because routes() and shellRoute() need a real root. The
        // guard names are filled in here too, but no permission check is wrapped around them, as
        // that check reads the root.
        config.routes = topLevel();
        RouteDef shell;
        shell.isShell = true;
        shell.navigator = RouteNavigator::shell;
        shell.routes = shellChildren(environment, services);
        addMissingGuards(shell.routes, QString());
        config.routes << shell;
    }
    auto flags = source.flags;
    // Runs on each navigation, so flags and root are read fresh every time. The weak pointer is
    // captured, not a reference, because the router may outlive the root.
    config.topLevelRedirect = [flags, services](const RouteState& state) {
        // With no root there is no session: a signed-in user's home is the sign-in page.
        return AppRouter::signInRedirectHome(
            [&services] { return services ? RoleBasedNavigation::getHomeRouteSync(*services) : QStringLiteral("/login"); },
            flags ? flags() : SignInFlags{}, state, services ? services->fileLog().get() : nullptr);
    };
    config.redirectLimit = 5;
    config.errorPage = QStringLiteral("NotFoundPage");
    // The root's history follows the router's locations and the shell's depth.
    if (services) config.shellObservers = {&services->history().shellDepthObserver()};
    auto router = std::make_unique<Router>(std::move(config), parent);
    if (source.notifier && source.changedSignal) {
        // Signal and slot are joined by name at run time: a renamed changed() or refresh() still
        // compiles, and Qt only prints a warning. The router is the receiver, so the connection
        // ends with it.
        QObject::connect(source.notifier, source.changedSignal, router.get(), SLOT(refresh()));
    }
    if (services) {
        // Attached before the start so that the first location is already part of the history.
        services->history().attach(router->navigator());
        // The application router: the views and the navigation outside any page take it from
        // the root.
        services->hold<Router>(router.get());
        // The features' pages come with controllers made in C++ (see PageRegistry).
        services->made<PageRegistry>().attach(*router);
    }
    // Last on purpose: whatever the start opens can already count on the history, the held router
    // and the page controllers being in place.
    router->start();
    return router;
}
} // namespace

// Takes the sign-in source from the caller, so the router can run on something other than the
// root's own sign-in state.
std::unique_ptr<Router> AppRouter::createRouter(AppServices& root, SignInSource source, QObject* parent, EnvConfig::Environment environment)
{
    return routerOver(Root(&root), std::move(source), parent, environment);
}

std::unique_ptr<Router> AppRouter::createRouter(AppServices& root, QObject* parent)
{
    // The usual way in: the root's own sign-in state supplies both the flags and the signal that
    // refreshes the router.
    return createRouter(root, signInSourceOf(root.authState()), parent);
}

AppRouter::SignInSource AppRouter::signInSourceOf(AuthState& signInState)
{
    // The flags function outlives this call and may outlive the state, so it holds a weak pointer
    // and falls back to default flags. The notifier is a plain pointer and must still be alive
    // when the router is created and connects to it.
    const QPointer<AuthState> state(&signInState);
    return {[state] { return state ? SignInFlags{state->loggedIn(), state->postAuthInProgress()} : SignInFlags{}; },
            &signInState, SIGNAL(changed())};
}


// Keeps the root, not the router, so it can be created before a router exists. The root must
// outlive it.
AppRouterNavigator::AppRouterNavigator(const AppServices& root, QObject* parent)
    : AppNavigator(parent)
    , m_root(root)
{
}

void AppRouterNavigator::go(const QString& location)
{
    // The router is looked up on every call, so a later one is picked up by itself. Until one is
    // held, the request is dropped without a message.
    if (Router* router = m_root.held<Router>()) router->go(location);
}

bool AppRouterNavigator::mayLeave()
{
    Router* router = m_root.held<Router>();
    // With no router there is no page that could object, so leaving is allowed.
    return !router || router->mayLeave();
}
