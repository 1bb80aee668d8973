#pragma once

// What the sign-in tests share: a fresh client, sign-in service, state and toast queue over
// the test's own loopback server, and helpers to drive tasks that wait on the fake clock.

#include "support/scripted_sign_in.h"
#include "support/test_env.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "app/app_root_values.h"
#include "services/auth_service.h"
#include "app/auth_state.h"
#include "services/notification_service.h"
#include "services/push_token_source.h"
#include "app/toast_queue.h"
#include "app/web_auth_session.h"
#include "services/session_context_cache.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTest>

#include <functional>

// The request methods the sign-in tests route, count and read on the loopback server.
inline const QString kGet = QStringLiteral("GET");
inline const QString kPost = QStringLiteral("POST");

class AuthFixture {
public:
    // Background work of a test (a session refresh after a token refresh) may still wait on
    // the client and services when the test's root goes; it finds them gone and ends quietly.
    AuthFixture()
    {
        // The test's root made the client and the sign-in layer afresh; set up as at start-up.
        env.services().http().init();
        auth().attachToClient(env.services().toasts(), env.services().rootValues());
        env.services().toasts().attachLayer();
        env.preferences().setBool(QStringLiteral("fss_v10_migrated"), true);
    }

    // The root's HTTP client over the base URLs of the moment and the sign-in layer of the
    // root, as at start-up, telling the user on the root's toasts.
    static void startSignInServices(AppServices& root)
    {
        DioClient& http = root.http();
        http.init();
        http.engine().options().baseUrl = EnvConfig::apiBaseUrl();
        root.auth().attachToClient(root.toasts(), root.rootValues());
    }
    // A new run of the client over the same stores: a new root, set up as at start-up.
    static void restart(TestEnv& env)
    {
        env.restart();
        startSignInServices(env.services());
    }

    AuthService& auth() { return env.services().auth(); }
    loopback::Server& server() { return env.server(); }

    // A token pair that is valid for another hour on the fake clock.
    void storeValidTokens(const QString& access = QStringLiteral("acc-1"), const QString& refresh = QStringLiteral("ref-1"))
    {
        auto& store = env.credentials();
        await(store.write(QStringLiteral("access_token"), access));
        await(store.write(QStringLiteral("refresh_token"), refresh));
        await(store.write(QStringLiteral("token_expires_at"), QString::number(env.clock().nowMs() + 3600 * 1000)));
    }

    static QByteArray userJson(const QString& id = QStringLiteral("u1"))
    {
        return QStringLiteral(R"({"id":"%1","email":"%1@example.test","name":"User %1"})").arg(id).toUtf8();
    }

    // Signs in by e-mail against a scripted "/auth/login".
    void signIn(const QString& id = QStringLiteral("u1"))
    {
        server().enqueue(QStringLiteral("POST"), QStringLiteral("/auth/login"),
                         loopback::Reply::json(200, R"({"user":)" + userJson(id)
                                                        + R"(,"access_token":"acc-1","refresh_token":"ref-1","expires_in":3600})"));
        await(auth().signInWithEmail(id + QStringLiteral("@example.test"), QStringLiteral("pw")));
        server().clearRequests();
    }

    QStringList toastTitles()
    {
        QStringList titles;
        ToastQueue& toasts = env.services().toasts();
        for (quint64 id : toasts.ids()) titles.append(toasts.titleOf(id));
        return titles;
    }

    QStringList logMatching(const QString& needle) const
    {
        QStringList out;
        for (const QString& line : env.logLines()) {
            if (line.contains(needle)) out.append(line);
        }
        return out;
    }

    // Runs a task to its end, moving the fake clock over every wait it asks for.
    template<typename T>
    T awaitAdvancing(QCoro::Task<T> task)
    {
        std::optional<T> result;
        bool done = false;
        auto driver = drive<T>(std::move(task), &result, &done);
        QElapsedTimer timer;
        timer.start();
        while (!done && timer.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (env.clock().pendingDelays() > 0) env.clock().advance(std::chrono::milliseconds(env.clock().requestedDelaysMs().back()));
        }
        if (!done) qFatal("task did not finish");
        return *result;
    }

    TestEnv env;

private:
    template<typename T>
    static QCoro::Task<void> drive(QCoro::Task<T> task, std::optional<T>* result, bool* done)
    {
        *result = co_await std::move(task);
        *done = true;
    }
};

// Waits for a task and answers whether it threw an E (the test's own waiting does not carry
// exceptions across the event loop).
template<typename E, typename T>
QCoro::Task<bool> throwsImpl(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const E&) {
        co_return true;
    }
    co_return false;
}
template<typename E, typename T>
bool awaitThrows(QCoro::Task<T> task)
{
    return await(throwsImpl<E, T>(std::move(task)));
}

// A platform that delivers pushes and has issued a token.
class FakePushTokenSource : public PushTokenSource {
public:
    bool isAvailable() const override { return true; }
    QString platform() const override { return QStringLiteral("testos"); }
    QCoro::Task<std::optional<QString>> token() override { co_return QStringLiteral("push-1"); }
};

// Records where the app was sent.
class RecordingNavigator : public AppNavigator {
public:
    void go(const QString& location) override { locations.append(location); }
    QStringList locations;
};
