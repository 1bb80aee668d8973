#include "support/test_main.h"
#include "support/test_env.h"
#include "support/settle.h"

#include "config/env_config.h"
#include "services/update_service.h"
#include "utils/json.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using loopback::Reply;
using Environment = EnvConfig::Environment;

namespace {
// Records what would have been started instead of starting it. Whether the file exists is noted
// during the call, because a later look could not tell if it was there in time. Setting starts to
// false plays an installer that fails to start.
struct RecordingLauncher : InstallerLauncher {
    QString path;
    QStringList arguments;
    bool existedAtLaunch = false;
    bool starts = true;
    bool launch(const QString& p, const QStringList& args) override
    {
        path = p;
        arguments = args;
        existedAtLaunch = QFile::exists(p);
        return starts;
    }
};
// Collects exit codes and returns, where a real exit would not. That lets a test go on and inspect
// the service after a restart.
struct FakeExit : ProcessExit {
    QList<int> codes;
    void exit(int code) override { codes << code; }
};

// Large enough to be sent in parts: the streamed reply in download() splits it into 100000 and
// 200000 bytes.
const QByteArray kInstaller(300000, 'x');

// Version 9.0.0 is above the 1.4.2 that Updater runs by default, so this manifest offers an
// update. The url and digest sit one level deeper here, under "update", than in the descriptor
// used by manifest_data.
QByteArray manifestFor(const QString& url, const QString& digest)
{
    Json m = {{"version", "9.0.0"},
              {"notes", "Fixes"},
              {"platforms", {{"windows-x64", {{"update", {{"url", json::toStd(url)}, {"sha256", json::toStd(digest)}}}}}}}};
    return QByteArray::fromStdString(m.dump());
}

// Member order matters: the service is built from env, launcher and exit, so they must come before
// it, and they are destroyed after it. The launcher and exit are shared with the service, which
// lets a test read what it did to them.
struct Updater {
    TestEnv env;
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    std::shared_ptr<FakeExit> exit = std::make_shared<FakeExit>();
    UpdateService service;
    explicit Updater(QString running = QStringLiteral("1.4.2"))
        : service(env.clock(), running, launcher, exit, env.dir() + QStringLiteral("/updates"), Environment::local)
    {
        // Runs once the service exists but before a test can ask it for a check, so the requests
        // go to this environment's own server.
        EnvConfig::overrideBaseUrlsForTests(env.server().origin());
    }
    void serveManifest(const QByteArray& body)
    {
        env.server().route(QStringLiteral("GET"), QStringLiteral("/ostrel/latest.json"), Reply::json(200, body));
    }
    // The cast lets a const method reach the server through env.
    QString installerUrl() const { return const_cast<Updater*>(this)->env.server().origin() + QStringLiteral("/files/setup.exe"); }
};
} // namespace

class UpdateServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void compare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        // Pieces compare as numbers: 2 is below 10, although as text "2" sorts after "10".
        QTest::newRow("numeric, not text") << "1.4.2" << "1.4.10" << -1;
        // Both sides are cut down to 1.4.2 before comparing, so a build number or pre-release tag
        // does not make a version newer.
        QTest::newRow("suffixes ignored") << "1.4.2+57" << "1.4.2-beta" << 0;
        QTest::newRow("missing piece is 0") << "1.4" << "1.4.0" << 0;
        QTest::newRow("fourth piece ignored") << "1.4.2.9" << "1.4.2" << 0;
        QTest::newRow("non-number is 0") << "1.x.5" << "1.0.5" << 0;
        QTest::newRow("major decides") << "2.0.0" << "1.99.99" << 1;
    }
    void compare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        const int r = UpdateService::semverCompare(a, b);
        // Reduces the result to -1, 0 or 1, so the test fixes only its sign. A result of -8, for
        // example, becomes 0 - 1 = -1.
        QCOMPARE((r > 0) - (r < 0), sign);
    }

    void notice_data()
    {
        QTest::addColumn<QVariant>("notes");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("none") << QVariant() << QVariant();
        QTest::newRow("blank") << QVariant(QStringLiteral("  \n")) << QVariant();
        QTest::newRow("120 kept") << QVariant(QString(120, 'a')) << QVariant(QString(120, 'a'));
        // The limit of 120 includes the dots: 117 letters plus "..." make 120. A text of exactly
        // 120 is left whole.
        QTest::newRow("130 cut") << QVariant(QString(130, 'a')) << QVariant(QString(117, 'a') + QStringLiteral("..."));
        QTest::newRow("trimmed") << QVariant(QStringLiteral(" hi ")) << QVariant(QStringLiteral("hi"));
    }
    void notice()
    {
        QFETCH(QVariant, notes);
        QFETCH(QVariant, expected);
        // The table holds QVariants, so an invalid one is turned into nullopt on the way in, and
        // nullopt back into an invalid one for the comparison.
        const auto got = UpdateService::noticeMessage(notes.isValid() ? std::optional<QString>(notes.toString()) : std::nullopt);
        QCOMPARE(got ? QVariant(*got) : QVariant(), expected);
    }

    void manifest_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("announced"); // empty: no update
        QTest::addColumn<bool>("forced");
        // Starts with a comma because it is spliced into an object that is still open; the rows
        // add the closing brace.
        const QByteArray desc = ",\"platforms\":{\"windows-x64\":{\"version\":\"1.9.0\",\"url\":\"https://h/a.exe\",\"sha256\":\"ab\"}}";
        QTest::newRow("newer") << "1.4.2" << QByteArray("{\"version\":\"1.4.10\"}") << true << "1.4.10" << false;
        // A check can succeed without an update: both versions reduce to 1.4.2, so ok is true and
        // nothing is announced.
        QTest::newRow("equal") << "1.4.2+57" << QByteArray("{\"version\":\"1.4.2-beta\"}") << true << "" << false;
        // The platform's own version wins over the top-level one, so 1.9.0 is announced and not
        // 2.0.0.
        QTest::newRow("descriptor version") << "1.0.0" << QByteArray("{\"version\":\"2.0.0\"" + desc + "}") << true << "1.9.0" << false;
        // The running 1.0.0 is below minSupported 1.2.0, which forces the update. In this case the
        // top-level 2.0.0 is announced, not the descriptor's 1.9.0.
        QTest::newRow("forced") << "1.0.0" << QByteArray("{\"version\":\"2.0.0\",\"minSupported\":\"1.2.0\"" + desc + "}")
                                << true << "2.0.0" << true;
        QTest::newRow("no version") << "1.0.0" << QByteArray("{\"notes\":\"x\"}") << false << "" << false;
        QTest::newRow("not json") << "1.0.0" << QByteArray("<html>") << false << "" << false;
        QTest::newRow("empty running") << "" << QByteArray("{\"version\":\"2.0.0\"}") << false << "" << false;
    }
    void manifest()
    {
        QFETCH(QString, running);
        QFETCH(QByteArray, manifest);
        QFETCH(bool, ok);
        QFETCH(QString, announced);
        QFETCH(bool, forced);
        Updater u(running);
        u.serveManifest(manifest);
        // The result tells whether the manifest could be used, not whether there is something
        // newer; that is read from updateVersion().
        QCOMPARE(await(u.service.checkManifest()), ok);
        QCOMPARE(u.service.updateVersion(), announced);
        QCOMPARE(u.service.isForced(), forced);
        // The manifest request carries none of the backend's credentials.
        QVERIFY(!u.env.server().requests().last().hasHeader(QStringLiteral("Authorization")));
    }

    void overlappingChecksShareOneRequest()
    {
        Updater u;
        // The delay keeps the first request open while the second check is asked for. With an
        // instant answer the two might not overlap.
        u.env.server().route(QStringLiteral("GET"), QStringLiteral("/ostrel/latest.json"),
                             Reply::json(200, "{\"version\":\"1.5.0\"}").withDelay(50));
        auto first = u.service.checkForUpdate();
        auto second = u.service.checkForUpdate();
        await(std::move(first));
        await(std::move(second));
        QCOMPARE(u.env.server().count(QStringLiteral("GET"), QStringLiteral("/ostrel/latest.json")), 1);
        // The periodic check runs after 4 h on the clock.
        u.env.clock().advance(std::chrono::seconds(UpdateService::kPeriodSeconds));
        // One shared request plus one periodic request makes two.
        QVERIFY(u.env.server().waitForRequests(2));
        QCOMPARE(u.env.server().count(QStringLiteral("GET"), QStringLiteral("/ostrel/latest.json")), 2);
    }

    // A check whose manifest answers after its service has gone ends there: no periodic checks
    // start for a service that is no more.
    void aCheckOutlivesItsService()
    {
        TestEnv env;
        EnvConfig::overrideBaseUrlsForTests(env.server().origin());
        env.server().route(QStringLiteral("GET"), QStringLiteral("/ostrel/latest.json"), Reply::json(200, "{\"version\":\"1.5.0\"}"));
        // Held replies let the test destroy the service at a known point, with the request
        // received but not yet answered.
        env.server().setHeld(true);
        auto service = std::make_unique<UpdateService>(env.clock(), QStringLiteral("1.4.2"), std::make_shared<RecordingLauncher>(),
                                                       std::make_shared<FakeExit>(), env.dir() + QStringLiteral("/updates"), Environment::local);
        auto check = service->checkForUpdate();
        // Without this wait the service could be gone before its request went out, and the late
        // answer would not be tested.
        QVERIFY(env.server().waitForRequests(1));
        service.reset();
        env.server().releaseHeld();
        // The task has to finish by itself although the service it was started on is destroyed.
        await(std::move(check));
        env.clock().advance(std::chrono::seconds(UpdateService::kPeriodSeconds));
        // Gives work set off by the clock a chance to run; counting at once could miss a request
        // that is only just starting.
        QVERIFY(settle());
        QCOMPARE(env.server().count(QStringLiteral("GET"), QStringLiteral("/ostrel/latest.json")), 1);
    }

    void download_data()
    {
        QTest::addColumn<bool>("upperCase");
        QTest::addColumn<bool>("wrongDigest");
        QTest::addColumn<bool>("withLength");
        QTest::newRow("length, lower") << false << false << true;
        QTest::newRow("no length, upper case digest") << true << false << false;
        QTest::newRow("mismatch") << false << true << true;
    }
    void download()
    {
        QFETCH(bool, upperCase);
        QFETCH(bool, wrongDigest);
        QFETCH(bool, withLength);
        Updater u;
        QString digest = QString::fromLatin1(QCryptographicHash::hash(kInstaller, QCryptographicHash::Sha256).toHex());
        // A SHA-256 digest is 32 bytes, or 64 hex digits, so this one has the right length and
        // differs only in content.
        if (wrongDigest) digest = QString(64, '0');
        // toHex() gives lower case, so this row passes only if the digests are compared without
        // regard to case.
        if (upperCase) digest = digest.toUpper();
        u.serveManifest(manifestFor(u.installerUrl(), digest));
        // The streamed reply arrives in two parts and announces no length, so no fraction can be
        // worked out while it downloads.
        Reply file = withLength ? Reply::text(200, kInstaller, "application/octet-stream")
                                : Reply::stream({kInstaller.left(100000), kInstaller.mid(100000)});
        u.env.server().route(QStringLiteral("GET"), QStringLiteral("/files/setup.exe"), file);
        QVERIFY(await(u.service.checkManifest()));
        QList<double> fractions;
        // Connected after the check and before the download, so that the first 0.0 is caught.
        // Signals from other phases are left out, because the list is compared with the values of
        // the download alone.
        connect(&u.service, &UpdateService::progressChanged, this, [&] {
            if (u.service.phase() == UpdateService::Phase::Downloading) fractions << u.service.fraction();
        });
        await(u.service.startDownloadAndPrepare());
        if (wrongDigest) {
            QCOMPARE(u.service.phase(), UpdateService::Phase::Error);
            QCOMPARE(u.service.message(), QStringLiteral("File verification failed. Please try again."));
            QVERIFY(!u.service.preparedInstaller());
            // The file that failed verification is gone.
            QVERIFY(u.service.downloadPath().endsWith(QStringLiteral("/ostrel-setup.exe")));
            QVERIFY(!QFile::exists(u.service.downloadPath()));
            // QTest fails the test if an expected message does not arrive, so this also proves
            // that the restart took its no-op path.
            QTest::ignoreMessage(QtDebugMsg, "[UpdateService] restartToUpdate: no prepared installer — no-op.");
            u.service.restartToUpdate();
            QVERIFY(u.launcher->path.isEmpty());
            return;
        }
        QCOMPARE(u.service.phase(), UpdateService::Phase::ReadyToInstall);
        const QString path = *u.service.preparedInstaller();
        QVERIFY(path.endsWith(QStringLiteral("/ostrel-setup.exe")));
        // The installer must not lie under a fixed name directly in the shared temp directory; the
        // next line places it inside the staging directory.
        QVERIFY(!path.startsWith(QDir::tempPath() + QStringLiteral("/ostrel-setup.exe")));
        QVERIFY(path.startsWith(u.env.dir() + QStringLiteral("/updates/")));
        QVERIFY(!fractions.isEmpty());
        // Progress starts at 0 in both cases. With a known length it ends at 1.0, when 300000 of
        // 300000 bytes are in.
        QCOMPARE(fractions.first(), 0.0);
        if (withLength) QCOMPARE(fractions.last(), 1.0);
        else QCOMPARE(fractions, QList<double>{0.0}); // no length: stays at 0 until verified

        // On success the launcher gets the verified path while the file still exists, and the
        // process is asked to exit with 0. The phase stays Installing.
        u.service.restartToUpdate();
        QCOMPARE(u.launcher->path, path);
        QVERIFY(u.launcher->existedAtLaunch);
        QCOMPARE(u.launcher->arguments, QStringList{QStringLiteral("/S")});
        QCOMPARE(u.exit->codes, QList<int>{0});
        QCOMPARE(u.service.phase(), UpdateService::Phase::Installing);
    }

    // The installer handed over as the client ends outlives it, and goes at the next run: at its
    // first check, or before its download.
    void handedOverInstallerGoesAtTheNextRun_data()
    {
        QTest::addColumn<bool>("byDownload");
        QTest::newRow("first check") << false;
        QTest::newRow("next download") << true;
    }
    void handedOverInstallerGoesAtTheNextRun()
    {
        QFETCH(bool, byDownload);
        TestEnv env;
        EnvConfig::overrideBaseUrlsForTests(env.server().origin());
        const QString digest = QString::fromLatin1(QCryptographicHash::hash(kInstaller, QCryptographicHash::Sha256).toHex());
        env.server().route(QStringLiteral("GET"), QStringLiteral("/ostrel/latest.json"),
                           Reply::json(200, manifestFor(env.server().origin() + QStringLiteral("/files/setup.exe"), digest)));
        env.server().route(QStringLiteral("GET"), QStringLiteral("/files/setup.exe"), Reply::text(200, kInstaller, "application/octet-stream"));
        const QString staging = env.dir() + QStringLiteral("/updates");
        // Each call stands for a new run of the client: a fresh service with no memory of the last
        // one, sharing only the staging directory.
        const auto run = [&] {
            return std::make_unique<UpdateService>(env.clock(), QStringLiteral("1.4.2"), std::make_shared<RecordingLauncher>(),
                                                   std::make_shared<FakeExit>(), staging, Environment::local);
        };
        auto first = run();
        QVERIFY(await(first->checkManifest()));
        await(first->startDownloadAndPrepare());
        // Copied now because the service that knows the path is destroyed below.
        const QString installer = first->preparedInstaller().value_or(QString());
        first->restartToUpdate();
        QCOMPARE(first->phase(), UpdateService::Phase::Installing);
        first.reset();
        // Destroying the service after a handover must leave the file, or the installer just
        // started would lose it.
        QVERIFY(QFile::exists(installer));

        auto next = run();
        if (byDownload) {
            // Uses checkManifest() and not checkForUpdate(), so that the other row's path plays no
            // part in the cleanup seen here.
            QVERIFY(await(next->checkManifest()));
            await(next->startDownloadAndPrepare());
            QCOMPARE(next->phase(), UpdateService::Phase::ReadyToInstall);
        } else {
            await(next->checkForUpdate());
        }
        // The directory that held the installer must be gone too, not just the file in it.
        QVERIFY(!QFileInfo::exists(QFileInfo(installer).path()));
        const QStringList left = QDir(staging).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // Hidden entries are listed as well, so no leftover escapes the count. After a download
        // one entry remains, the new installer's; after a check alone the staging directory is
        // empty.
        QCOMPARE(left.size(), byDownload ? 1 : 0);
    }

    void downloadFailures_data()
    {
        QTest::addColumn<QString>("url"); // "<loopback>" for the server's missing file
        QTest::newRow("server error") << QStringLiteral("<loopback>");
        // Refused even in the local environment that Updater uses, because plain http is accepted
        // only for this machine. The user sees the same message as for a server error.
        QTest::newRow("plain http elsewhere") << QStringLiteral("http://example.com/setup.exe");
    }
    void downloadFailures()
    {
        QFETCH(QString, url);
        Updater u;
        // The server's origin is known only once the environment exists, so the data row carries a
        // placeholder. No route is set for this path.
        if (url == QLatin1String("<loopback>")) url = u.env.server().origin() + QStringLiteral("/missing.exe");
        u.serveManifest(manifestFor(url, QString(64, 'a')));
        QVERIFY(await(u.service.checkManifest()));
        await(u.service.startDownloadAndPrepare());
        QCOMPARE(u.service.phase(), UpdateService::Phase::Error);
        QCOMPARE(u.service.message(), QStringLiteral("Download failed. Please try again."));
        // The path can be empty when the download ended before a file was chosen, and then there
        // is nothing to look for.
        if (!u.service.downloadPath().isEmpty()) QVERIFY(!QFile::exists(u.service.downloadPath()));
        // With no prepared installer a restart must neither start anything nor end the client.
        u.service.restartToUpdate();
        QVERIFY(u.launcher->path.isEmpty());
        QVERIFY(u.exit->codes.isEmpty());
    }

    // A verified installer that cannot be started leaves the client running with its own message
    // and the file in place for another try; a restart during a download only logs.
    void restartFailures()
    {
        Updater u;
        const QString digest = QString::fromLatin1(QCryptographicHash::hash(kInstaller, QCryptographicHash::Sha256).toHex());
        u.serveManifest(manifestFor(u.installerUrl(), digest));
        // The delay keeps the second download running long enough for the restart below to fall in
        // the middle of it.
        u.env.server().route(QStringLiteral("GET"), QStringLiteral("/files/setup.exe"),
                             Reply::text(200, kInstaller, "application/octet-stream").withDelay(50));
        QVERIFY(await(u.service.checkManifest()));
        await(u.service.startDownloadAndPrepare());
        QCOMPARE(u.service.phase(), UpdateService::Phase::ReadyToInstall);
        // Downloading again: the earlier installer is no longer what a restart would start.
        auto download = u.service.startDownloadAndPrepare();
        // Holds before the task is awaited: the call itself has already moved the phase on from
        // ReadyToInstall.
        QCOMPARE(u.service.phase(), UpdateService::Phase::Downloading);
        QTest::ignoreMessage(QtDebugMsg,
                             "[UpdateService] restartToUpdate: phase is UpdatePhase.downloading, expected readyToInstall — no-op.");
        u.service.restartToUpdate();
        await(std::move(download));
        QCOMPARE(u.service.phase(), UpdateService::Phase::ReadyToInstall);

        // Changed only now, so that both downloads run normally and the start is the one step that
        // fails.
        u.launcher->starts = false;
        u.service.restartToUpdate();
        QCOMPARE(u.service.phase(), UpdateService::Phase::Error);
        QCOMPARE(u.service.message(), QStringLiteral("Couldn't start the installer. Please try again."));
        // Exiting here would leave the user with neither a client nor an installer.
        QVERIFY(u.exit->codes.isEmpty());
        // Error does not always mean the installer is dropped: after a failed start it stays
        // prepared, whereas after a failed verification preparedInstaller() is empty.
        QVERIFY(QFile::exists(*u.service.preparedInstaller()));
    }

    void userInitiatedCheck_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<int>("outcome");
        // The body is valid JSON, but the 500 status already makes the check an Error. It must not
        // pass for UpToDate.
        QTest::newRow("unreadable") << 500 << QByteArray("{}") << int(UpdateService::CheckOutcome::Error);
        QTest::newRow("newer") << 200 << QByteArray("{\"version\":\"2.0.0\"}") << int(UpdateService::CheckOutcome::Available);
        QTest::newRow("same") << 200 << QByteArray("{\"version\":\"1.4.2\"}") << int(UpdateService::CheckOutcome::UpToDate);
    }
    void userInitiatedCheck()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, manifest);
        QFETCH(int, outcome);
        Updater u;
        // Sets the route directly because serveManifest() answers with a fixed status of 200.
        u.env.server().route(QStringLiteral("GET"), QStringLiteral("/ostrel/latest.json"), Reply::json(status, manifest));
        QCOMPARE(int(await(u.service.checkForUpdateUserInitiated())), outcome);
    }

    void allowedUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("environment");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https prod") << "https://dl.example/a.exe" << int(Environment::production) << true;
        QTest::newRow("http prod localhost") << "http://127.0.0.1/a.exe" << int(Environment::production) << false;
        QTest::newRow("http local localhost") << "http://localhost:9999/a.exe" << int(Environment::local) << true;
        // Being outside production is not enough; over plain http the host must also be this
        // machine.
        QTest::newRow("http dev remote") << "http://dl.example/a.exe" << int(Environment::development) << false;
        QTest::newRow("file") << "file:///tmp/a.exe" << int(Environment::local) << false;
    }
    void allowedUrls()
    {
        QFETCH(QString, url);
        QFETCH(int, environment);
        QFETCH(bool, allowed);
        // A static check on the URL and environment alone, so the rows need neither a server nor a
        // service.
        QCOMPARE(UpdateService::isAllowedDownloadUrl(QUrl(url), Environment(environment)), allowed);
    }
};

MORVANE_TEST(UpdateServiceTest)
#include "update_service_test.moc"
