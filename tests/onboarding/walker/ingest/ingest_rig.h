#pragma once

// What the ingestion, invites and account-card tests start from: a root of their own (its fake
// clock, a toast layer attached), the shared client over their loopback server, and a small
// router holding the onboarding places the pages move to.

#include "onboarding/onboarding_rig.h"
#include "support/json_literal.h"
#include "support/sent_requests.h"
#include "support/test_env.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "routing/router.h"

#include <QTest>

#include <memory>

struct IngestRig {
    TestEnv env;
    std::unique_ptr<Router> router;

    IngestRig()
    {
        env.services().http().init();
        router = plainPagesRouter(env.services(), "/onboarding/team-invites", {"/onboarding/team-invites", "/onboarding/walker"});
        env.services().toasts().attachLayer();
    }

    loopback::Server& server() { return env.server(); }
    void serve(const char* method, const char* path, int status, const QByteArray& body)
    {
        server().route(QString::fromLatin1(method), QString::fromLatin1(path), loopback::Reply::json(status, body));
    }
    void enqueue(const char* method, const char* path, int status, const QByteArray& body)
    {
        server().enqueue(QString::fromLatin1(method), QString::fromLatin1(path), loopback::Reply::json(status, body));
    }
    int count(const char* method, const char* path)
    {
        return server().count(QString::fromLatin1(method), QString::fromLatin1(path));
    }
    QStringList bodies(const char* method, const char* path) { return sentBodies(server(), method, QString::fromLatin1(path)); }
    // "variant|title|message" of each toast, oldest first.
    QStringList toasts()
    {
        static const char* names[] = {"success", "error", "info", "warning"};
        QStringList out;
        ToastQueue& q = env.services().toasts();
        for (int row = 0; row < q.rowCount(); ++row) {
            const QModelIndex at = q.index(row);
            out << QString::fromLatin1(names[q.data(at, ToastQueue::VariantRole).toInt() & 3]) + QLatin1Char('|')
                       + q.data(at, ToastQueue::TitleRole).toString() + QLatin1Char('|')
                       + q.data(at, ToastQueue::MessageRole).toString();
        }
        return out;
    }
    QString location() const { return router->currentPath(); }
};
