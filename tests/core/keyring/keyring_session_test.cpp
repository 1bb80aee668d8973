// The real keychain-backed store under the whole sign-in road, each run in a child process of
// this binary with an environment of its own: once with no session bus and no Secret Service
// (as on a headless machine or CI), once with a private session bus and GNOME Keyring, where a
// second process must find the session the first one stored. The test process runs the local
// backend, so that both children talk to the same server.

#include "keyring_fakes.h"

#include "auth/auth_fixture.h"
#include "support/test_main.h"

#include "support/local_backend_rig.h"

#include "app/app_services.h"
#include "config/env_config.h"
#include "app/app_services.h"

#include <QDirIterator>
#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
const char* const kScenarioVariable = "MORVANE_KEYRING_SCENARIO";
const char* const kRootVariable = "MORVANE_KEYRING_ROOT";
const char* const kBackendVariable = "MORVANE_KEYRING_BACKEND";
const char* const kScenarioClass = "KeyringSessionScenario";
const QString kService = QStringLiteral("morvane-keyring-test");
const QString kEmail = QStringLiteral("demo@morvane.local");
const QString kPassword = QStringLiteral("demo-password");

// Every file under dir whose content holds one of the texts.
QStringList filesHolding(const QString& dir, const QStringList& texts)
{
    QStringList found;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray content = file.readAll();
        for (const QString& text : texts) {
            if (!text.isEmpty() && content.contains(text.toUtf8())) found << file.fileName();
        }
    }
    return found;
}
} // namespace

// One run of the client's sign-in layer in the child's environment; the step names what it does.
class KeyringSessionScenario : public QObject {
    Q_OBJECT

    std::shared_ptr<KeychainCredentialStore> m_store;
    std::shared_ptr<PreferenceStore> m_preferences;
    QString m_root;
    // The run's own composition root over the keychain store and the child's preferences.
    std::unique_ptr<AppServices> m_services;

    AuthService& auth() { return m_services->auth(); }
    std::optional<QString> stored(const QString& key) { return await(m_store->read(key)); }

private Q_SLOTS:
    void initTestCase()
    {
        m_root = qEnvironmentVariable(kRootVariable);
        const QString work = m_root + QStringLiteral("/work");
        QVERIFY(QDir().mkpath(work));
        m_preferences = std::make_shared<PreferenceStore>(work + QStringLiteral("/prefs.ini"));
        const QStringList origins = qEnvironmentVariable(kBackendVariable).split(QLatin1Char(' '));
        QCOMPARE(origins.size(), 4);
        EnvConfig::overrideBaseUrlForTests(EnvConfig::authPort, origins[0]);
        EnvConfig::overrideBaseUrlForTests(EnvConfig::apiPort, origins[1]);
        EnvConfig::overrideBaseUrlForTests(EnvConfig::smPort, origins[2]);
        EnvConfig::overrideBaseUrlForTests(EnvConfig::aiPort, origins[3]);
        m_store = std::make_shared<KeychainCredentialStore>(kService);
        // The client's root over the keyring's store and the preference file above.
        AppServices::Seams seams;
        seams.credentials = m_store;
        seams.preferences = m_preferences;
        seams.logFolder = work;
        m_services = std::make_unique<AppServices>(std::move(seams));
        AuthFixture::startSignInServices(*m_services);
    }

    void run()
    {
        const QString step = qEnvironmentVariable(kScenarioVariable);
        StorageLog log;
        // Start-up: the first run empties the store once, a later run restores the session
        // from what the client's start reads ahead (each read started on the keyring's thread).
        if (step == QLatin1String("restore")) await(m_store->prepare(AuthService::hasStoredUser(*m_preferences)));
        await(auth().initialize());
        if (step == QLatin1String("restore")) m_store->endReadAhead();

        if (step == QLatin1String("restore")) {
            QVERIFY(m_store->usesKeyring());
            QVERIFY(auth().isSignedIn());
            QCOMPARE(auth().currentUser()->email, kEmail);
            QVERIFY(auth().sessionContext()); // the server accepted the stored access token
        } else {
            QVERIFY(!auth().isSignedIn());
            await(auth().signInWithEmail(kEmail, kPassword));
            QVERIFY(auth().isSignedIn());
        }
        const auto access = stored(kAccess);
        const auto refresh = stored(kRefresh);
        QVERIFY(access && !access->isEmpty());
        QVERIFY(refresh && !refresh->isEmpty());
        if (step == QLatin1String("sign-in")) {
            QVERIFY(m_store->usesKeyring());
            QVERIFY2(log.warnings().isEmpty(), qPrintable(log.warnings().join('\n')));
            return; // the next process takes the session over
        }

        QVERIFY(await(auth().refreshTokens()));
        const auto refreshed = stored(kRefresh);
        QVERIFY(refreshed && *refreshed != *refresh);
        const auto profile = await(auth().fetchUserProfile()); // with the new access token
        QVERIFY(profile);
        QCOMPARE(profile->email, kEmail);
        const auto accessAfterRefresh = stored(kAccess);

        await(auth().signOut(QStringLiteral("user_manual_ccc")));
        QVERIFY(!auth().isSignedIn());
        QCOMPARE(stored(kAccess), std::nullopt);
        QCOMPARE(stored(kRefresh), std::nullopt);

        if (step == QLatin1String("no-keyring")) {
            QVERIFY(!m_store->usesKeyring());
            QCOMPARE(log.warnings().size(), 1);
            QVERIFY(log.warnings().constFirst().contains(QLatin1String("kept in memory for this session only")));
            // No token reached a file anywhere in the child's world (home, runtime, temp).
            const QStringList leaked = filesHolding(m_root, {*access, *refresh, *refreshed, *accessAfterRefresh});
            QVERIFY2(leaked.isEmpty(), qPrintable(leaked.join('\n')));
        } else {
            QVERIFY(m_store->usesKeyring());
            QVERIFY2(log.warnings().isEmpty(), qPrintable(log.warnings().join('\n')));
            // A store that starts afresh reads the keyring itself: the session is gone from it.
            KeychainCredentialStore fresh(kService);
            QCOMPARE(await(fresh.read(kRefresh)), std::nullopt);
            QVERIFY(fresh.usesKeyring());
        }
    }

    void cleanupTestCase()
    {
        m_services.reset();
        EnvConfig::clearTestOverrides();
    }
};

class KeyringSessionTest : public QObject {
    Q_OBJECT

    LocalBackendRig m_backend;

    // A child world: its own home, XDG folders, empty runtime folder and temporary folder,
    // and neither a session bus nor a display to find a keyring through.
    static QProcessEnvironment sandbox(const QString& root)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP",
                                 "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "KDE_SESSION_VERSION",
                                 "GNOME_KEYRING_CONTROL", "XDG_DATA_DIRS_OVERRIDE"})
            env.remove(QString::fromLatin1(name));
        const QString home = root + QStringLiteral("/home");
        const QString runtime = root + QStringLiteral("/run");
        for (const QString& dir : {home, runtime, root + QStringLiteral("/tmp")}) QDir().mkpath(dir);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("TMPDIR"), root + QStringLiteral("/tmp"));
        env.insert(QString::fromLatin1(kRootVariable), root);
        return env;
    }

    // Runs the scenario step in a child (under the given wrapper command when there is one) and
    // gives its exit code; the event loop keeps running, so the backend here answers it.
    int runScenario(const QString& root, const QString& step, const QStringList& wrapper = {})
    {
        QProcessEnvironment env = sandbox(root);
        env.insert(QString::fromLatin1(kScenarioVariable), step);
        QStringList origins;
        for (const char* service : {"auth", "api", "sm", "ai"}) origins << m_backend.origin(QString::fromLatin1(service));
        env.insert(QString::fromLatin1(kBackendVariable), origins.join(QLatin1Char(' ')));

        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.setWorkingDirectory(root);
        QStringList command = wrapper;
        command << QCoreApplication::applicationFilePath() << QString::fromLatin1(kScenarioClass);
        child.start(command.takeFirst(), command);
        if (!child.waitForStarted(10000)) return -1;
        QSignalSpy finished(&child, &QProcess::finished);
        if (child.state() != QProcess::NotRunning && !finished.wait(120000)) {
            child.kill();
            child.waitForFinished();
            qWarning().noquote() << "scenario" << step << "did not finish:\n" << child.readAll();
            return -3;
        }
        const QByteArray output = child.readAll();
        const int code = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2;
        if (code != 0) qWarning().noquote() << "scenario" << step << "exited with" << code << "\n" << output;
        return code;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_backend.start({})); } // each child points its own client

    void withoutKeyring()
    {
        QTemporaryDir root;
        QCOMPARE(runScenario(root.path(), QStringLiteral("no-keyring")), 0);
        // Not a file of the client's in the home or runtime folders (a keyring file included).
        QStringList files;
        for (const char* dir : {"/home", "/run"}) {
            QDirIterator it(root.path() + QLatin1String(dir), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) files << it.next();
        }
        QVERIFY2(files.isEmpty(), qPrintable(files.join('\n')));
    }

    void keyringRestoresSessionAfterRestart()
    {
        const QString runSession = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (runSession.isEmpty() || daemon.isEmpty())
            QSKIP("needs dbus-run-session and gnome-keyring-daemon (packages dbus-daemon and gnome-keyring)");
        if (!QLibrary(QStringLiteral("secret-1"), 0).load())
            QSKIP("needs libsecret (package libsecret-1-0), through which QtKeychain reaches the keyring");

        // Each run is a new session bus with a new keyring daemon that unlocks the same
        // on-disk login keyring: a restart of the whole desktop session, not only the client.
        const QStringList wrapper{runSession, QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                                  QStringLiteral("printf %s keyring-test-unlock | \"$1\" --unlock --components=secrets >/dev/null"
                                                 " || exit 90; shift; exec \"$@\""),
                                  QStringLiteral("sh"), daemon};
        QTemporaryDir root;
        QCOMPARE(runScenario(root.path(), QStringLiteral("sign-in"), wrapper), 0);
        QVERIFY(QFile::exists(root.path() + QStringLiteral("/home/.local/share/keyrings/login.keyring")));
        QCOMPARE(runScenario(root.path(), QStringLiteral("restore"), wrapper), 0);
    }
};

// The child runs only its scenario; the test run proper only the parent.
static const bool keyringSessionRegistered = qEnvironmentVariableIsSet(kScenarioVariable)
    ? morvane::test::registerTest(kScenarioClass, [] { return std::unique_ptr<QObject>(new KeyringSessionScenario); })
    : morvane::test::registerTest("KeyringSessionTest", [] { return std::unique_ptr<QObject>(new KeyringSessionTest); });

#include "keyring_session_test.moc"
