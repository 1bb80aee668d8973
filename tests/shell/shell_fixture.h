#pragma once

#include "support/fake_frame_scheduler.h"
#include "support/test_env.h"

#include "app/app_root_values.h"
#include "app/auth_state.h"
#include "app/navigation_history.h"
#include "app/toast_queue.h"
#include "features/auth/auth_feature.h"
#include "features/chat/chat_feature.h"
#include "features/composer/composer_feature.h"
#include "features/developer/developer_feature.h"
#include "features/home/home_feature.h"
#include "features/shell/shell_feature.h"
#include "features/side_panel/side_panel_feature.h"
#include "net/dio_client.h"
#include "routing/app_router.h"
#include "services/auth_service.h"
#include "services/session_context_cache.h"
#include "services/team_context_access.h"
#include "state/page_chrome_registry.h"
#include "state/shell_chrome_state.h"
#include "utils/frame_scheduler.h"
#include "view_models/team_context_view_model.h"

#include <memory>

// A signed-out process with its own loopback server and composition root, a team context and
// the application router; `signIn` makes a signed-in user (with the given name and two teams) through the real
// sign-in call. A fake frame scheduler when asked for, so a test decides when frames end.
class ShellFixture {
public:
    explicit ShellFixture(bool fakeFrames = false)
    {
        env.services().http().init();
        env.services().auth().attachToClient(env.services().toasts(), env.services().rootValues());
        env.services().toasts().attachLayer();
        env.preferences().setBool(QStringLiteral("fss_v10_migrated"), true);
        env.services().setTeamContext(&team);
        if (fakeFrames) {
            frames = std::make_shared<FakeFrameScheduler>();
            env.services().setFrames(frames);
        }
        // As in the app: the auth feature brings the sign-in pages, before the router's first page.
        auth = std::make_unique<AuthFeature>(env.services());
        router = AppRouter::createRouter(env.services());
        // The developer feature brings the console's panel.
        developer = std::make_unique<DeveloperFeature>(env.services());
        // The side panel feature brings the root's artifact panel.
        sidePanel = std::make_unique<SidePanelFeature>(env.services());
        // The home feature brings the dashboard and the landing pages.
        home = std::make_unique<HomeFeature>(env.services());
        // The chat feature brings the conversation and content pages, the composer the speech page.
        chat = std::make_unique<ChatFeature>(env.services());
        composer = std::make_unique<ComposerFeature>(env.services());
        // The shell feature brings the frame around the shell's pages.
        shell = std::make_unique<ShellFeature>(env.services());
    }
    ~ShellFixture()
    {
        router.reset();
        shell.reset();
        composer.reset();
        chat.reset();
        auth.reset();
        home.reset();
        developer.reset();
        sidePanel.reset();
        env.services().setTeamContext(nullptr);
    }

    void signIn(const QByteArray& name = "Ann Cole", const QByteArray& email = "ann@example.com")
    {
        using loopback::Reply;
        const QByteArray user = R"({"id":"u1","email":")" + email + R"(","name":")" + name + R"("})";
        env.server().route(QStringLiteral("POST"), QStringLiteral("/auth/login"),
                           Reply::json(200, R"({"user":)" + user + R"(,"access_token":"acc","refresh_token":"ref"})"));
        env.server().route(QStringLiteral("GET"), QStringLiteral("/auth/me"), Reply::json(200, kSession));
        env.server().route(QStringLiteral("GET"), QStringLiteral("/user/profile"), Reply::json(200, R"({"user":)" + user + "}"));
        await(env.services().auth().signInWithEmail(QString::fromUtf8(email), QStringLiteral("pw")));
        await(env.services().auth().fetchSessionContext());
        env.services().authState().setAuthenticated(true);
    }

    static constexpr const char* kSession = R"({"status":"success","data":{"userId":"u1","teamMemberships":[)"
        R"({"leaderId":"L1","leaderName":"Nora Diaz","leaderEmail":"nora@diaz.org","role":"ADMIN",)"
        R"("permissions":{"teamView":true,"taskView":true}},)"
        R"({"leaderId":"L2","leaderName":"Omar Reyes","leaderEmail":"press@reyes-studio.com","role":"VIEWER"}]}})";

    TestEnv env;
    TeamContextViewModel team{env.preferences(), env.services().auth()};
    std::shared_ptr<FakeFrameScheduler> frames;
    std::unique_ptr<Router> router;
    std::unique_ptr<DeveloperFeature> developer;
    std::unique_ptr<HomeFeature> home;
    std::unique_ptr<AuthFeature> auth;
    std::unique_ptr<SidePanelFeature> sidePanel;
    std::unique_ptr<ChatFeature> chat;
    std::unique_ptr<ComposerFeature> composer;
    std::unique_ptr<ShellFeature> shell;
};
