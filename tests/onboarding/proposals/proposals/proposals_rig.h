#pragma once

// What the proposal page tests start from: the onboarding pages' rig with a router that knows
// these pages' routes, the toasts of a window, a walker state built from a config, and one
// controller opened against the loopback server.

#include "onboarding/onboarding_rig.h"

#include "app/toast_queue.h"

#include <QTest>

inline QByteArray proposalStateWith(const QByteArray& config, const char* module, const char* substep = "confirm")
{
    return R"({"currentSubstep":{"moduleId":")" + QByteArray(module) + R"(","substepId":")" + substep
           + R"(","kind":"meta","config":)" + config + R"(},"progress":{"completed":7,"total":12}})";
}

template <class Page>
struct ProposalRig : PagesRig {
    std::unique_ptr<Page> page;
    QString commitPath;

    ProposalRig(const char* route, const char* commit, const QByteArray& state)
        : PagesRig(route)
        , commitPath(QString::fromLatin1(commit))
    {
        router = plainPagesRouter(env.services(), route, {route, "/onboarding/walker"});
        env.services().toasts().attachLayer();
        server().route("GET", "/onboarding/state", loopback::Reply::json(200, state));
        server().route("POST", commitPath, loopback::Reply::json(200, "{}"));
    }

    Page& open()
    {
        page = std::make_unique<Page>(env.services());
        page->start();
        if (!QTest::qWaitFor([this] { return !page->loading(); }, 10000)) qWarning("the page stayed loading");
        return *page;
    }
    void failCommits(int status = 500) { server().route("POST", commitPath, loopback::Reply::json(status, R"({"message":"down"})")); }
    int commits() { return server().count(QStringLiteral("POST"), commitPath); }
    // The compact body of the last commit; "-" when there was none.
    QString committed() { return lastBody("POST", commitPath.toLatin1().constData()); }
    // Waits for the commit to end on the walker.
    bool reachedWalker()
    {
        return QTest::qWaitFor([this] { return location() == QLatin1String("/onboarding/walker"); }, 10000);
    }
    // Another module is current: the page must leave after the frame.
    bool leftAfterFrame()
    {
        return QTest::qWaitFor([this] {
            frames->pumpFrame();
            return location() == QLatin1String("/onboarding/walker");
        }, 10000);
    }
};
