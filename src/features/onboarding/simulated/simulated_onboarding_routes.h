#pragma once

// The route table of the simulated onboarding server: which request each session operation
// answers, with the reply's envelope and status. The table is built once and holds no state;
// every handler is given the session.

#include "utils/json.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <optional>

class SimulatedOnboardingSession;

struct SimulatedFixtureResponse {
    // Absent: an empty body.
    std::optional<Json> body;
    int statusCode = 200;
};

struct SimulatedOnboardingRoute {
    QString method;
    // Anchored at both ends; its groups pick path segments.
    QRegularExpression pattern;
    std::function<SimulatedFixtureResponse(SimulatedOnboardingSession&, const QRegularExpressionMatch&, const QUrlQuery&,
                                           const Json& body)>
        handler;
};

// The 34 routes, in the order they are tried.
const QList<SimulatedOnboardingRoute>& simulatedOnboardingRoutes();

// Answers one request: the method in any case, the path in its encoded form without query or
// host, the body (anything but a map reads as an empty map). The first route of that method
// whose pattern matches the whole path answers. No route: StateError naming the method and the
// path; a handler's failure (json::TypeError, StateError) passes out unchanged.
SimulatedFixtureResponse answerSimulatedOnboardingRequest(SimulatedOnboardingSession& session, const QString& method,
                                                          const QString& path, const QUrlQuery& query, const Json& body);
