#pragma once

// What the approval list tests start from: their own environment and loopback server (with its
// hold switch), the shared client over it, a toast queue that keeps what it is shown, the
// injected clock at a fixed time, the feature (its pages at their routes) and records made to
// order.

#include "features/pending_actions/pending_actions_feature.h"
#include "support/json_literal.h"
#include "support/test_env.h"

#include <QStringList>

class ApprovalsFixture {
public:
    ApprovalsFixture();
    ~ApprovalsFixture();

    TestEnv& env() { return m_env; }
    loopback::Server& server() { return m_env.server(); }

    // "variant|title|message" of every toast shown so far.
    QStringList toasts();
    // A list page reply: {"status":"success","data":{"items":..., "pagination":{"totalPages":n}}}.
    static QByteArray page(const Json& items, int totalPages = 1);
    // A record of a type, created `minutesAgo` before the fixture's now.
    static Json record(const QString& id, const QString& type, int minutesAgo, Json payload = Json::object());
    static QDateTime now();

private:
    TestEnv m_env;
    PendingActionsFeature m_feature{m_env.services()};
};
