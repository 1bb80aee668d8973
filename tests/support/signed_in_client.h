#pragma once

// The shared HTTP client of a test's root started as the app starts it (its base address and
// interceptors), with a bearer token in the test's credentials that is good for an hour on the
// test's clock. The root makes the client afresh and drops it again, so nothing needs undoing.

#include "support/test_env.h"

#include "net/dio_client.h"

inline void startSignedInClient(TestEnv& env, const QString& token = QStringLiteral("tok-1"))
{
    await(env.credentials().write(QStringLiteral("access_token"), token));
    await(env.credentials().write(QStringLiteral("token_expires_at"), QString::number(env.clock().nowMs() + 3600000)));
    env.services().http().init();
}
