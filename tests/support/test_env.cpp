#include "support/test_env.h"

#include "config/env_config.h"
#include "utils/url_opener.h"

#include <QCoreApplication>
#include <QDir>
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

TestEnv::TestEnv(AppServices::Seams seams)
    : m_server(std::make_unique<loopback::Server>())
    , m_credentials(std::make_shared<MemoryCredentialStore>())
    , m_clock(std::make_shared<FakeClock>())
{
    // Work the env's root left in flight (a request whose page went) holds the store and may
    // end after the env, writing the store as it goes: the folder goes again with the store's
    // last holder, so that late write does not bring it back for good.
    m_preferences = std::shared_ptr<PreferenceStore>(new PreferenceStore(m_dir.filePath(QStringLiteral("prefs.ini"))),
                                                     [folder = m_dir.path()](PreferenceStore* store) {
                                                         delete store;
                                                         QDir(folder).removeRecursively();
                                                     });
    if (!m_server->listen(0)) qFatal("loopback server could not listen");
    m_outerOverrides = EnvConfig::testOverrides();
    EnvConfig::clearTestOverrides();
    EnvConfig::overrideBaseUrlsForTests(m_server->origin());
    seams.credentials = m_credentials;
    seams.preferences = m_preferences;
    // The file log of the env's roots is its own, in its folder (what logLines() reads).
    seams.logFolder = m_dir.path();
    // A test that hands in a clock of its own runs on it (and then has no use for clock()).
    if (!seams.clock) seams.clock = m_clock;
    // A test's root never opens a real browser: what it would open goes to the test's opener.
    if (!seams.urls) seams.urls = std::make_shared<UrlOpener>([this](const QUrl& url) { return m_opens && m_opens(url); });
    m_seams = std::move(seams);
    m_services = std::make_unique<AppServices>(m_seams);
}

void TestEnv::restart()
{
    m_services.reset();
    m_services = std::make_unique<AppServices>(m_seams);
}

TestEnv::~TestEnv()
{
    m_services.reset();
    // What the root changed is written while the folder is there: a write still pending when
    // the folder goes would make it again.
    m_preferences->sync();
    EnvConfig::restoreTestOverrides(std::move(m_outerOverrides));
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
