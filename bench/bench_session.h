#pragma once

// A signed-in user for a benchmark's composition root: a token that lasts an hour in its
// credential store, so that requests carry it as the app's do.

#include "bench_run.h"

#include "storage/credential_store.h"

#include <QDateTime>
#include <QString>

inline void signInForBench(CredentialStore& credentials)
{
    runBenchTask([&credentials]() -> QCoro::Task<void> {
        co_await credentials.write(QStringLiteral("access_token"), QStringLiteral("tok-bench"));
        const QString expires = QString::number(QDateTime::currentMSecsSinceEpoch() + 3600000);
        co_await credentials.write(QStringLiteral("token_expires_at"), expires);
    }());
}
