#pragma once

// What the onboarding card tests start from: a root of their own with the shared client over
// their loopback server, a small router for the places the cards lead to, a queue that keeps
// toasts, and a second server standing for the simulated onboarding backend.

#include "onboarding/onboarding_rig.h"
#include "support/json_literal.h"
#include "support/sent_requests.h"
#include "support/test_env.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "net/http_engine.h"
#include "net/http_transport.h"
#include "routing/router.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"

#include <QTest>

#include <memory>

struct CardsRig {
    TestEnv env;
    std::unique_ptr<Router> router;

    CardsRig()
    {
        env.services().http().init();
        router = plainPagesRouter(env.services(), "/onboarding/module-picker",
                                  {"/onboarding/module-picker", "/onboarding/walker", "/conversation/:id"});
        env.services().toasts().attachLayer();
    }

    loopback::Server& server() { return env.server(); }
    void serve(const char* method, const char* path, loopback::Reply reply)
    {
        server().route(QString::fromLatin1(method), QString::fromLatin1(path), std::move(reply));
    }
    void serve(const char* method, const char* path, int status, const char* body)
    {
        serve(method, path, loopback::Reply::json(status, QByteArray(body)));
    }
    int count(const char* method, const char* path)
    {
        return server().count(QString::fromLatin1(method), QString::fromLatin1(path));
    }
    // The bodies sent to method + path, in order.
    QStringList bodies(const char* method, const char* path) { return sentBodies(server(), method, QString::fromLatin1(path)); }
    QStringList toasts()
    {
        QStringList out;
        ToastQueue& queue = env.services().toasts();
        for (quint64 id : queue.ids()) out << queue.titleOf(id);
        return out;
    }
    QString location() const { return router->currentPath(); }
};
