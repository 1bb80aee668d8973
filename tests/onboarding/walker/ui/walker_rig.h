#pragma once

// What the walker page tests start from: a root of their own with a frame scheduler they drive,
// the shared client over their loopback server, and a small router holding the walker and the
// places it moves to.

#include "onboarding/onboarding_rig.h"
#include "support/fake_frame_scheduler.h"
#include "support/json_literal.h"
#include "support/test_env.h"

#include "net/dio_client.h"
#include "features/onboarding/walker/onboarding_walker_controller.h"
#include "routing/router.h"

#include <QTest>

#include <memory>

struct WalkerRig {
    std::shared_ptr<FakeFrameScheduler> frames = std::make_shared<FakeFrameScheduler>();
    TestEnv env{onboardingSeams(frames)};
    std::unique_ptr<Router> router;
    std::unique_ptr<OnboardingWalkerController> controller;

    WalkerRig()
    {
        env.services().http().init();
        router = plainPagesRouter(env.services(), "/onboarding/walker",
                                  {"/onboarding/walker", "/onboarding/complete", "/onboarding/persona-pick", "/onboarding/goals",
                                   "/onboarding/research", "/onboarding/connect", "/home"});
    }

    loopback::Server& server() { return env.server(); }
    void serveState(const QByteArray& state)
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/state"), loopback::Reply::json(200, state));
    }
    void serve(const char* method, const char* path, loopback::Reply reply)
    {
        server().route(QString::fromLatin1(method), QString::fromLatin1(path), std::move(reply));
    }
    int count(const char* method, const char* path)
    {
        return server().count(QString::fromLatin1(method), QString::fromLatin1(path));
    }

    // Opens the page's controller and waits for its first load to end.
    OnboardingWalkerController& open()
    {
        controller = std::make_unique<OnboardingWalkerController>(env.services());
        controller->start();
        settled();
        return *controller;
    }
    // Waits until no load or commit runs.
    void settled()
    {
        if (!QTest::qWaitFor([this] { return !controller->busy(); }, 10000)) qWarning("the walker stayed busy");
    }
    QString location() const { return router->currentPath(); }
};

// A walker state with one module substep of the answer type and config.
inline QByteArray moduleState(const char* answerType, const char* config, const char* extra = "")
{
    return QByteArray(
               R"({"currentSubstep":{"moduleId":"m","substepId":"s","kind":"module","title":"Pick one","answerType":")")
           + answerType + R"(","config":)" + config + "}," + extra + R"("progress":{"completed":2,"total":9}})";
}
