/*
 * Answers a request by searching a fixed table of method, path pattern and handler; the first
 * entry that fits is used. A handler picks what it needs from the path captures and the JSON body,
 * calls the session, which holds all the state, and puts the result into a response. Handlers get
 * the session as an argument, so one table serves every session. A request that no entry fits
 * throws, as does one whose handler throws, and the transport turns either into a failed reply.
 */
#include "features/onboarding/simulated/simulated_onboarding_routes.h"

#include "features/onboarding/simulated/simulated_onboarding_session.h"
#include "state/state_error.h"
#include "utils/json_read.h"

#include <QUrl>

using namespace json::exact;

namespace {

using SimulatedMatch = QRegularExpressionMatch;

SimulatedFixtureResponse simulatedOk() { return {Json{{"ok", true}}, 200}; }

// A single pair whose first item is text makes an object, so the key "data" gives {"data": value}.
SimulatedFixtureResponse simulatedWrapped(const char* key, Json value) { return {Json{{key, std::move(value)}}, 200}; }

// The value is the whole response body, for answers that bring their own outer keys or have none.
SimulatedFixtureResponse simulatedBare(Json value) { return {std::move(value), 200}; }

// A list the table types: absent gives an empty list, another kind fails.
Json simulatedBodyList(const Json& body, const char* key)
{
    const Json* list = optList(body, key);
    return list ? *list : Json::array();
}

// The pattern needs both ^ and $, because a QRegularExpression match may otherwise start and end
// anywhere: without them the state route would also take "/x/onboarding/state/y".
SimulatedOnboardingRoute simulatedRoute(const char* method, const char* pattern,
                                        decltype(SimulatedOnboardingRoute::handler) handler)
{
    return {QString::fromLatin1(method), QRegularExpression(QString::fromLatin1(pattern)), std::move(handler)};
}

// In the patterns, ([^/]+) takes exactly one path segment, so an extra segment makes the route
// miss. When adding an entry, mind that an earlier one with the same method and a fitting pattern
// wins.
QList<SimulatedOnboardingRoute> buildSimulatedOnboardingRoutes()
{
    using S = SimulatedOnboardingSession;
    using Q = QUrlQuery;
    using J = Json;
    return {
        simulatedRoute("GET", "^/onboarding/state$", [](S& s, const SimulatedMatch&, const Q&, const J&) { return simulatedBare(s.stateJson()); }),
        simulatedRoute("POST", "^/onboarding/substep/([^/]+)/([^/]+)/commit$",
                       [](S& s, const SimulatedMatch& m, const Q&, const J& body) {
                           return simulatedBare(s.commitSubstep(m.captured(1), m.captured(2), body));
                       }),
        simulatedRoute("POST", "^/onboarding/substep/([^/]+)/([^/]+)/generate$",
                       [](S& s, const SimulatedMatch& m, const Q&, const J&) {
                           return simulatedBare(s.generateSubstepJson(m.captured(1), m.captured(2)));
                       }),
        simulatedRoute("POST", "^/onboarding/walker/back$",
                       [](S& s, const SimulatedMatch&, const Q&, const J&) {
                           // When goBack() gives false the answer is a 204 with no body at all,
                           // which differs from a JSON null: the transport sends zero bytes for
                           // it.
                           return s.goBack() ? simulatedOk() : SimulatedFixtureResponse{std::nullopt, 204};
                       }),
        simulatedRoute("POST", "^/onboarding/complete$", [](S& s, const SimulatedMatch&, const Q&, const J&) { return simulatedBare(s.completeJson()); }),
        simulatedRoute("PUT", "^/onboarding/step/introduction$",
                       [](S& s, const SimulatedMatch&, const Q&, const J& body) {
                           // Expects {"introduction": {"data": {"professionType": "FOUNDER"}}}. If
                           // a level is missing or the type is empty, the persona stays as it is,
                           // but the introduction is still marked complete.
                           const Json* introduction = objectIf(body, "introduction");
                           const Json* data = introduction ? objectIf(*introduction, "data") : nullptr;
                           const std::optional<QString> type = data ? textIf(*data, "professionType") : std::nullopt;
                           // The reseed goes before the mark, so that the completion is recorded
                           // on the state of the new persona and cannot be replaced by its seed.
                           if (type && !type->isEmpty()) s.setPersonaAndReseed(*type);
                           s.markIntroComplete();
                           return simulatedOk();
                       }),
        simulatedRoute("GET", "^/onboarding/persona-connections$",
                       [](S& s, const SimulatedMatch&, const Q&, const J&) { return simulatedWrapped("connections", s.personaConnections()); }),
        simulatedRoute("POST", "^/onboarding/assisted-connect$",
                       [](S&, const SimulatedMatch&, const Q&, const J& body) {
                           // The value is not used; the read matters only if it throws, which
                           // fails the request.
                           optText(body, "category");
                           return simulatedBare(Json{{"requested", true}});
                       }),
        simulatedRoute("GET", "^/onboarding/config/substeps/research$",
                       [](S& s, const SimulatedMatch&, const Q&, const J&) { return simulatedWrapped("substeps", s.researchSubsteps()); }),
        simulatedRoute("GET", "^/onboarding/identity-hint$",
                       [](S& s, const SimulatedMatch&, const Q&, const J&) { return simulatedWrapped("data", s.identityHintDataJson()); }),
        simulatedRoute("PATCH", "^/onboarding/research-context/identity$", [](S&, const SimulatedMatch&, const Q&, const J&) { return simulatedOk(); }),
        simulatedRoute("POST", "^/onboarding/scrape/trigger$", [](S&, const SimulatedMatch&, const Q&, const J&) { return simulatedOk(); }),
        simulatedRoute("GET", "^/onboarding/ingestion-status$",
                       [](S& s, const SimulatedMatch&, const Q&, const J&) { return simulatedWrapped("connectors", s.ingestionRows()); }),
        simulatedRoute("GET", "^/onboarding/linkedin/companies$",
                       [](S&, const SimulatedMatch&, const Q&, const J&) {
                           // A fixed answer that leaves nothing to choose: no options, and a null
                           // target.
                           return simulatedBare(Json{{"needsSelection", false}, {"options", Json::array()}, {"target", nullptr}});
                       }),
        simulatedRoute("POST", "^/onboarding/linkedin/select-company$",
                       [](S& s, const SimulatedMatch&, const Q&, const J& body) {
                           return simulatedBare(s.selectLinkedInCompanyJson(text(body, "slug")));
                       }),
        simulatedRoute("GET", "^/onboarding/connection-plan$",
                       [](S& s, const SimulatedMatch&, const Q&, const J&) {
                           // Carries a status beside the data, unlike the other plan reads, which
                           // are wrapped in "data" alone.
                           return simulatedBare(Json{{"status", "success"}, {"data", s.connectionPlanJson()}});
                       }),
        simulatedRoute("POST", "^/onboarding/connection-plan/ack$",
                       [](S& s, const SimulatedMatch&, const Q&, const J&) { return simulatedWrapped("data", s.ackConnectionPlan()); }),
        simulatedRoute("GET", "^/onboarding/watch-plan$", [](S& s, const SimulatedMatch&, const Q&, const J&) { return simulatedWrapped("data", s.watchPlanJson()); }),
        simulatedRoute("POST", "^/onboarding/watch-plan/commit$",
                       [](S& s, const SimulatedMatch&, const Q&, const J& body) {
                           // A body without rows commits an empty list, which clears the rows
                           // committed before.
                           return simulatedWrapped("data", s.commitWatchPlan(simulatedBodyList(body, "rows")));
                       }),
        simulatedRoute("GET", "^/onboarding/plan-sheets$", [](S& s, const SimulatedMatch&, const Q&, const J&) { return simulatedWrapped("data", s.planSheetsJson()); }),
        simulatedRoute("POST", "^/onboarding/plan-sheets/([^/]+)/approve$",
                       [](S& s, const SimulatedMatch& m, const Q&, const J& body) {
                           // The path is matched in its encoded form, so the id is decoded before
                           // it is compared: "sheet%201" becomes "sheet 1". An encoded slash, %2F,
                           // also passes as part of one segment and turns into a slash only here.
                           const QString sheetId = QUrl::fromPercentEncoding(m.captured(1).toUtf8());
                           // Both lists are read before the session is called, so one of the wrong
                           // kind fails with the sheet untouched.
                           const Json rows = simulatedBodyList(body, "rows");
                           const Json questions = simulatedBodyList(body, "questions");
                           return simulatedWrapped("data", s.approvePlanSheet(sheetId, rows, questions));
                       }),
        simulatedRoute("GET", "^/onboarding/rules-plan$", [](S& s, const SimulatedMatch&, const Q&, const J&) { return simulatedWrapped("data", s.rulesPlanJson()); }),
        simulatedRoute("POST", "^/onboarding/rules-plan/commit$",
                       [](S& s, const SimulatedMatch&, const Q&, const J& body) {
                           // The pointers are passed on because null has a meaning:
                           // commitRulesPlan() keeps the stored rows for it. simulatedBodyList()
                           // would turn an absent list into an empty one and so clear them. Both
                           // pointers lead into body, which outlives the call.
                           const Json* flag = optList(body, "flag");
                           const Json* judge = objectIf(body, "judge");
                           const std::optional<QString> judgeText = judge ? optText(*judge, "text") : std::nullopt;
                           const Json* skip = optList(body, "skip");
                           return simulatedWrapped("data", s.commitRulesPlan(flag, judgeText, skip));
                       }),
        simulatedRoute("GET", "^/onboarding/review-plan$", [](S& s, const SimulatedMatch&, const Q&, const J&) { return simulatedWrapped("data", s.reviewPlanJson()); }),
        simulatedRoute("POST", "^/onboarding/review-plan/update$",
                       [](S& s, const SimulatedMatch&, const Q&, const J& body) {
                           const QString goalId = text(body, "goalId");
                           const QString cron = text(body, "cron");
                           s.updateReviewLine(goalId, cron);
                           return simulatedOk();
                       }),
        simulatedRoute("POST", "^/onboarding/activate$", [](S& s, const SimulatedMatch&, const Q&, const J&) { return simulatedWrapped("data", s.activateJson()); }),
        simulatedRoute("POST", "^/onboarding/brand-kit/ack$",
                       [](S& s, const SimulatedMatch&, const Q&, const J& body) {
                           const std::optional<QString> brandKitId = optText(body, "brandKitId");
                           const std::optional<bool> skipped = optBool(body, "skipped");
                           return simulatedWrapped("data", s.brandKitAckJson(brandKitId, skipped));
                       }),
        simulatedRoute("POST", "^/onboarding/team-invites$",
                       [](S& s, const SimulatedMatch&, const Q&, const J& body) {
                           // Sent bare because the session's answer already has its own outer
                           // keys, teamInvites and dispatch.
                           return simulatedBare(s.teamInvitesSaveJson(simulatedBodyList(body, "invites")));
                       }),
        simulatedRoute("GET", "^/oauth/connections$", [](S& s, const SimulatedMatch&, const Q&, const J&) { return simulatedWrapped("data", s.oauthConnectionsJson()); }),
        simulatedRoute("GET", "^/oauth/product-connections$",
                       [](S& s, const SimulatedMatch&, const Q&, const J&) { return simulatedWrapped("data", s.productConnectionsJson()); }),
        simulatedRoute("GET", "^/onboarding/tracking-plan$",
                       [](S& s, const SimulatedMatch&, const Q&, const J&) { return simulatedWrapped("data", s.trackingPlanJson()); }),
        simulatedRoute("POST", "^/onboarding/tracking-plan/commit$",
                       [](S& s, const SimulatedMatch&, const Q&, const J& body) { return simulatedWrapped("data", s.commitTrackingPlan(body)); }),
        simulatedRoute("GET", "^/onboarding/decisions-plan$",
                       [](S& s, const SimulatedMatch&, const Q&, const J&) { return simulatedWrapped("data", s.decisionsPlanJson()); }),
        simulatedRoute("POST", "^/onboarding/decisions-plan/commit$",
                       [](S& s, const SimulatedMatch&, const Q&, const J& body) { return simulatedWrapped("data", s.commitDecisionsPlan(body)); }),
    };
}

} // namespace

const QList<SimulatedOnboardingRoute>& simulatedOnboardingRoutes()
{
    // Constant: the same table for every session, built on first use.
    static const QList<SimulatedOnboardingRoute> routes = buildSimulatedOnboardingRoutes();
    return routes;
}

SimulatedFixtureResponse answerSimulatedOnboardingRequest(SimulatedOnboardingSession& session, const QString& method,
                                                          const QString& path, const QUrlQuery& query, const Json& body)
{
    // The table holds upper-case methods, so "get" and "GET" reach the same route.
    const QString upper = method.toUpper();
    // Handlers look keys up in the body, so a list or a plain value is replaced by an empty object
    // and reads as a body with no keys.
    const Json mapBody = body.is_object() ? body : Json::object();
    for (const SimulatedOnboardingRoute& route : simulatedOnboardingRoutes()) {
        if (route.method != upper) continue;
        const QRegularExpressionMatch match = route.pattern.match(path);
        if (!match.hasMatch()) continue;
        return route.handler(session, match, query, mapBody);
    }
    // A known path under the wrong method ends here too: GET /onboarding/activate is unhandled,
    // since the table has only the POST.
    throw StateError(("[SimulatedOnboardingDio] unhandled route in simulated mode: " + upper + QLatin1Char(' ') + path
                      + QStringLiteral(" — fixture table is missing an entry, NOT falling through to the real network."))
                         .toStdString());
}
