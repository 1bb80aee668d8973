#pragma once

// What the messaging tests start from: their own environment and loopback server, the shared
// client over it, a toast queue that keeps what it is shown and the clock at a fixed time.

#include "support/test_env.h"

#include "utils/json.h"

#include <QStringList>

class ContextFixture {
public:
    ContextFixture();
    ~ContextFixture();

    TestEnv& env() { return m_env; }
    loopback::Server& server() { return m_env.server(); }
    // "title|message" of every toast shown so far on the env's root.
    QStringList toasts();
    static QDateTime now();
    // {"status":"success","data":{"data":[...]}}, the relayed Graph-style page.
    static QByteArray messagesPage(const Json& messages);

private:
    TestEnv m_env;
};
