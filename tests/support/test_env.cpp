#include "support/test_env.h"

#include "config/env_config.h"
#include "services/chat/interrupt_decisions.h"
#include "storage/file_logger.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace detail {
void failTimeout()
{
    // The task never finished: nothing sensible can follow in this process.
    std::fprintf(stderr, "FAIL: a task awaited by the test did not finish in time\n");
    std::fflush(stderr);
    std::abort();
}
} // namespace detail

TestEnv::TestEnv()
    : m_server(std::make_unique<loopback::Server>())
    , m_credentials(std::make_shared<MemoryCredentialStore>())
    , m_clock(std::make_shared<FakeClock>())
{
    m_preferences = std::make_shared<PreferenceStore>(m_dir.filePath(QStringLiteral("prefs.ini")));
    if (!m_server->listen(0)) qFatal("loopback server could not listen");
    CredentialStore::setInstance(m_credentials);
    PreferenceStore::setInstance(m_preferences);
    Clock::setInstance(m_clock);
    FileLogger::setDirectoryForTests(m_dir.path());
    EnvConfig::clearTestOverrides();
    EnvConfig::overrideBaseUrlsForTests(m_server->origin());
    InterruptDecisions::instance().resetForTests();
}

TestEnv::~TestEnv()
{
    InterruptDecisions::instance().resetForTests();
    EnvConfig::clearTestOverrides();
    FileLogger::setDirectoryForTests({});
    Clock::setInstance(nullptr);
    CredentialStore::setInstance(nullptr);
    PreferenceStore::setInstance(nullptr);
}

QString TestEnv::logPath() const { return m_dir.filePath(QStringLiteral("http_logs.txt")); }

QStringList TestEnv::logLines() const
{
    QFile f(logPath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
