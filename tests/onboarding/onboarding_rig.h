#pragma once

// The onboarding feature's rig. What the onboarding page tests start from: a root of their own
// with a frame scheduler they drive, its client over their loopback server, a small router
// holding the onboarding routes and the places the pages leave for, and a sign-in window that
// answers as scripted; and the pieces every part's rig builds on (the root's seams, a router of
// plain pages, an engine over a second server, the bodies sent). The view tests' window:
// onboarding_shell.h.

#include "support/fake_frame_scheduler.h"
#include "onboarding/onboarding_shell.h"
#include "support/test_env.h"

#include "app/app_root.h"
#include "app/web_auth_session.h"
#include "net/dio_client.h"
#include "net/http_engine.h"
#include "net/http_transport.h"
#include "features/onboarding/vertical/vertical_onboarding_provider.h"
#include "routing/router.h"
#include "utils/json.h"

#include <QList>
#include <QStringList>
#include <QTest>

#include <memory>

// Answers with a callback of the given status, or throws the given failure.
class ScriptedSignIn final : public WebAuthSession {
public:
    QString status = QStringLiteral("success");
    std::optional<WebAuthError> error;
    int opened = 0;
    QCoro::Task<QUrl> authenticate(Options options) override
    {
        ++opened;
        if (error) throw *error;
        co_return QUrl(options.callbackScheme + QStringLiteral("://oauth/callback?status=") + status);
    }
};

// A root's seams whose frame scheduler is the test's.
inline AppServices::Seams onboardingSeams(std::shared_ptr<FakeFrameScheduler> frames)
{
    AppServices::Seams seams;
    seams.frames = std::move(frames);
    return seams;
}

// A router whose places are plain pages at the paths, started at initial and held by the root
// (which takes the new router before the caller lets an earlier one go).
inline std::unique_ptr<Router> plainPagesRouter(AppServices& services, const char* initial, const QList<const char*>& paths)
{
    RouterConfig config;
    config.initialLocation = QString::fromLatin1(initial);
    for (const char* path : paths) {
        RouteDef route;
        route.pattern = QString::fromLatin1(path);
        route.builder = [](const RouteState& state) { return PageSpec{state.path, {}}; };
        config.routes << route;
    }
    auto router = std::make_unique<Router>(config);
    router->start();
    services.hold<Router>(router.get());
    return router;
}

// An engine of its own over a server (the simulated onboarding backend's stand-in).
inline std::shared_ptr<HttpEngine> engineOver(const loopback::Server& server)
{
    auto engine = std::make_shared<HttpEngine>(std::make_shared<NetworkTransport>());
    engine->options().baseUrl = server.origin();
    return engine;
}

// The compact bodies of the requests to method + path, in order; "null" for one that is not JSON.
inline QStringList sentBodies(loopback::Server& server, const char* method, const QString& path)
{
    QStringList out;
    for (const auto& r : server.requestsTo(QString::fromLatin1(method), path)) out << json::dumpQ(json::parse(r.body).value_or(Json()));
    return out;
}

struct PagesRig {
    std::shared_ptr<FakeFrameScheduler> frames = std::make_shared<FakeFrameScheduler>();
    TestEnv env{onboardingSeams(frames)};
    std::shared_ptr<ScriptedSignIn> signIn = std::make_shared<ScriptedSignIn>();
    std::unique_ptr<Router> router;
    AppProviders providers;

    // extraRoutes: more plain pages the router holds.
    explicit PagesRig(const char* initial = "/onboarding/welcome", std::initializer_list<const char*> extraRoutes = {})
    {
        env.services().http().init();
        env.services().setWebAuth(signIn);
        QList<const char*> paths{"/onboarding/welcome", "/onboarding/persona-pick", "/onboarding/walker",
                                 "/onboarding/ai-consent", "/onboarding/complete",
                                 "/onboarding/connect", "/onboarding/conditional-connect", "/_dev/onboarding-lab", "/login",
                                 "/onboarding/connection-plan", "/_dev/connection-plan", "/onboarding/review-plan",
                                 "/_dev/review-plan",
                                 "/onboarding/decisions-plan", "/onboarding/rules-plan", "/_dev/rules-plan", "/onboarding/tracking-plan",
                                 "/dashboard", "/unified-home"};
        paths << QList<const char*>(extraRoutes);
        router = plainPagesRouter(env.services(), initial, paths);
        installVerticalOnboarding(providers, env.services());
    }

    loopback::Server& server() { return env.server(); }
    void serve(const char* method, const char* path, int status, const char* body)
    {
        server().route(QString::fromLatin1(method), QString::fromLatin1(path), loopback::Reply::json(status, body));
    }
    int count(const char* method, const char* path)
    {
        return server().count(QString::fromLatin1(method), QString::fromLatin1(path));
    }
    // The compact body of the last request to the path; "-" when there was none.
    QString lastBody(const char* method, const char* path)
    {
        const auto sent = server().requestsTo(QString::fromLatin1(method), QString::fromLatin1(path));
        if (sent.isEmpty()) return QStringLiteral("-");
        return QString::fromStdString(nlohmann::ordered_json::parse(sent.last().body.toStdString()).dump());
    }
    QString location() const { return router->currentPath(); }
};
