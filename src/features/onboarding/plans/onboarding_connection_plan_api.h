#pragma once

// The connection plan: which outside accounts the assistant needs for the goals the user
// committed (connected, needed, optional, and the goals that need none), read once, and the
// user's acknowledgement of it. The client holds the engine its page chose and nothing else.
//
// The readers are strict: a present key of the wrong kind fails the whole read with
// json::TypeError (a number where a text or a list belongs); booleans count only as the JSON
// value true; entries of a list that are not maps are skipped, and of "forGoalIds" only the
// texts are kept. A body of another shape is no failure: the empty plan, an empty acknowledgement
// time, or false.

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>

class HttpEngine;

struct ConnectVia {
    QString provider;
    // Empty when the key is missing: passed on to the connect unchanged.
    QString product;
    static ConnectVia fromJson(const Json& json);
};

struct ConnectionPlanRow {
    // The provider's wire name; "assisted:<category>" for a row the user's team connects.
    QString provider;
    QString displayName;
    QString why;
    QStringList forGoalIds;
    std::optional<ConnectVia> connectVia;
    // Only its presence matters: the provider is set up through a wizard, not a sign-in.
    std::optional<QString> setupRoute;
    bool assisted = false;
    std::optional<QString> assistedCategory;
    bool requested = false;
    static ConnectionPlanRow fromJson(const Json& json);
};

struct NoConnectionNeededEntry {
    QString goalId;
    QString note;
    static NoConnectionNeededEntry fromJson(const Json& json);
};

struct ConnectionPlanResponse {
    QList<ConnectionPlanRow> connected;
    QList<ConnectionPlanRow> needed;
    QList<ConnectionPlanRow> optional;
    QList<NoConnectionNeededEntry> noConnectionNeeded;
    QString derivedAt;
    bool degraded = false;

    // Every list empty, no time, not degraded: what a reply of the wrong shape reads as.
    static const ConnectionPlanResponse& empty();
    bool isEmpty() const
    {
        return connected.isEmpty() && needed.isEmpty() && optional.isEmpty() && noConnectionNeeded.isEmpty();
    }
    static ConnectionPlanResponse fromJson(const Json& json);
};

struct ConnectionPlanAck {
    QStringList skippedProviders;
    // The page's one key is "billing": a billing provider's wire name or "none".
    QMap<QString, QString> choices;
    // "skippedProviders" then "choices", each only when not empty: {} when there is nothing to say.
    Json toJson() const;
};

struct ConnectionPlanAckResult {
    QString ackedAt;
    static ConnectionPlanAckResult fromJson(const Json& json);
};

// The server answered the plan read with 409: the user has committed no goals yet.
class ConnectionPlanNoGoalsException : public std::exception {
public:
    const char* what() const noexcept override { return "ConnectionPlanNoGoalsException: no committed goals"; }
};

class OnboardingConnectionPlanApi {
public:
    explicit OnboardingConnectionPlanApi(std::shared_ptr<HttpEngine> engine);

    const std::shared_ptr<HttpEngine>& engine() const { return m_engine; }

    // GET /onboarding/connection-plan: the plan of "data" when it is a map, else the empty plan
    // (a body that is not a map is logged by its kind and size). 409 throws
    // ConnectionPlanNoGoalsException; every other failure, and a read error, propagates.
    QCoro::Task<ConnectionPlanResponse> getConnectionPlan() const;
    // POST /onboarding/connection-plan/ack with the acknowledgement; an empty time unless "data"
    // is a map. Failures propagate.
    QCoro::Task<ConnectionPlanAckResult> ackConnectionPlan(ConnectionPlanAck ack) const;
    // POST /onboarding/assisted-connect {"category"}: true only for a top-level "requested" of
    // true. Failures propagate.
    QCoro::Task<bool> requestAssisted(QString category) const;

private:
    std::shared_ptr<HttpEngine> m_engine;
};
