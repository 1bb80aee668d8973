#pragma once

#include "support/test_env.h"

#include "app/auth_state.h"
#include "app/navigator.h"
#include "net/dio_client.h"
#include "services/auth_service.h"
#include "view_models/team_context_view_model.h"

#include <QStringList>

// A process with its own loopback server and root, and a team context over the root's store
// and sign-in service; `signIn` signs a user in through the real sign-in call, with a session
// of two teams (Nora Diaz, whose membership grants team and task views, and Omar Reyes).
class TeamFixture {
public:
    TeamFixture()
        : team(env.preferences(), env.services().auth())
    {
        env.services().http().init();
        env.services().auth().attachToClient(env.services().toasts(), env.services().rootValues());
        env.services().setTeamContext(&team);
    }
    ~TeamFixture() { env.services().setTeamContext(nullptr); }

    void signIn(const QByteArray& session = kSession)
    {
        using loopback::Reply;
        const QByteArray user = R"({"id":"u1","email":"ann@example.com","name":"Ann Cole"})";
        env.server().route(QStringLiteral("POST"), QStringLiteral("/auth/login"),
                           Reply::json(200, R"({"user":)" + user + R"(,"access_token":"acc","refresh_token":"ref"})"));
        env.server().route(QStringLiteral("GET"), QStringLiteral("/auth/me"), Reply::json(200, session));
        env.server().route(QStringLiteral("GET"), QStringLiteral("/user/profile"), Reply::json(200, R"({"user":)" + user + "}"));
        await(env.services().auth().signInWithEmail(QStringLiteral("ann@example.com"), QStringLiteral("pw")));
        await(env.services().auth().fetchSessionContext());
        env.services().authState().setAuthenticated(true);
    }

    SessionTeamMembership membership(const QString& leaderId)
    {
        return *env.services().auth().sessionContext()->membershipForLeader(leaderId);
    }
    std::optional<QString> lastLeader() { return env.preferences().getString(QStringLiteral("lastLeaderId")); }

    static constexpr const char* kSession = R"({"status":"success","data":{"userId":"u1","personaLayoutId":"own-layout",)"
        R"("teamMemberships":[)"
        R"({"leaderId":"L1","leaderName":"Nora Diaz","leaderEmail":"nora@diaz.org","role":"ADMIN","isPrimary":true,)"
        R"("leaderIsDemoAccount":true,"leaderPersonaLayoutId":"nora-layout",)"
        R"("permissions":{"teamView":true,"taskView":true}},)"
        R"({"leaderId":"L2","leaderName":"Omar Reyes","leaderEmail":"press@reyes-studio.com","role":"VIEWER",)"
        R"("permissions":{"ai_chat":true}}]}})";

    TestEnv env;
    TeamContextViewModel team{env.preferences(), env.services().auth()};
};

// Remembers where it was sent.
class RecordingNavigator : public AppNavigator {
public:
    void go(const QString& location) override { locations << location; }
    QStringList locations;
};
