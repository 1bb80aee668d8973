#pragma once

// What every test that touches app-wide services starts from: a composition root of its own
// over its own preference file, an in-memory credential store and a fake clock, a private log
// folder and the four backend base URLs pointed at its own loopback server. Nothing of the
// user's home, keyring or network, and nothing of an earlier test: each TestEnv's root owns
// app-wide objects of its own, made with it and gone with it.

#include "support/fake_clock.h"
#include "support/loopback_server.h"

#include "app/app_services.h"
#include "config/env_config.h"
#include "routing/role_based_navigation.h"
#include "storage/credential_store.h"
#include "storage/preference_store.h"

#include <QCoroTask>
// QCOMPARE on JSON values weighs QtTest's qfloat16 overload, which needs the complete type.
#include <QtCore/qfloat16.h>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>

class TestEnv {
public:
    // seams: what the root is built over besides the stores (a transport, a frame scheduler, a
    // browser sign-in); a clock of the test's own in place of the fake one, which clock() gives.
    explicit TestEnv(AppServices::Seams seams = {});
    ~TestEnv();
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    loopback::Server& server() { return *m_server; }
    MemoryCredentialStore& credentials() { return *m_credentials; }
    PreferenceStore& preferences() { return *m_preferences; }
    FakeClock& clock() { return *m_clock; }
    AppServices& services() { return *m_services; }
    // A new run of the client: the root and every service of it go, and a new root is made over
    // the same stores, clock and seams (what was asked of the old one finds it gone).
    void restart();
    QString dir() const { return m_dir.path(); }
    QString logPath() const;
    QStringList logLines() const; // the file log's lines, time stamps included
    // Where the URLs the root opens go (what it reports is what the open reports); none: every
    // open fails.
    void openUrlsWith(std::function<bool(const QUrl&)> opens) { m_opens = std::move(opens); }
    // What the root's role-home rules read and fetch the session through instead of the sign-in
    // service (empty: the sign-in service's again).
    void setSessionReader(RoleBasedNavigation::SessionReader reader)
    {
        RoleBasedNavigation::sessionSource(services()).reader = std::move(reader);
    }
    void setSessionFetcher(RoleBasedNavigation::SessionFetcher fetcher)
    {
        RoleBasedNavigation::sessionSource(services()).fetcher = std::move(fetcher);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<loopback::Server> m_server;
    std::shared_ptr<MemoryCredentialStore> m_credentials;
    std::shared_ptr<PreferenceStore> m_preferences;
    std::shared_ptr<FakeClock> m_clock;
    std::function<bool(const QUrl&)> m_opens;
    AppServices::Seams m_seams;
    // The base URLs of the env this one was made in (none at the outermost), put back when it ends.
    EnvConfig::TestOverrides m_outerOverrides;
    std::unique_ptr<AppServices> m_services;
};

// Runs a task to its end on the event loop and gives its value; fails the test (by exception)
// when it has not finished after timeoutMs.
template<typename T>
T await(QCoro::Task<T> task, int timeoutMs = 15000);

#include "support/test_env_impl.h"
