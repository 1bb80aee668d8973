/*
 * Runs the update view model on top of a working update service that fetches its manifest and
 * installer from a loopback server, then checks what the user would see: toasts, the update card,
 * the blocking gate and the percent text. A typical test builds a Fixture, publishes a manifest
 * with serve(), awaits a check and reads the view model or the toast queue. The service holds the
 * update's phase and the view model reports it, so the tests steer the service or press the view
 * model's actions. Frames are pumped by hand, which lets a test look at the state before and after
 * one.
 */
#include "support/test_main.h"
#include "support/fake_frame_scheduler.h"
#include "support/test_env.h"

#include "config/env_config.h"
#include "app/toast_queue.h"
#include "view_models/update_view_model.h"
#include "utils/json.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTest>

using loopback::Reply;

namespace {
// Counts the launches and reports success, so the restart path can be followed to its end without
// starting an installer.
struct NoLaunch : InstallerLauncher {
    int launches = 0;
    bool launch(const QString&, const QStringList&) override { return ++launches, true; }
};
// Swallows the exit request; a real exit would end the test run in the middle of a test.
struct NoExit : ProcessExit {
    void exit(int) override {}
};

// The installer's bytes. serve() hashes this same array, so the good digest matches what the
// server sends.
const QByteArray kFile(1000, 'z');

// A service over the test's loopback server with the view model on top and a toast layer.
struct Fixture {
    // Order matters: the service and the view model are initialised from env, so env comes first
    // and, as members are destroyed in reverse, goes after both of them.
    TestEnv env;
    std::shared_ptr<NoLaunch> launcher = std::make_shared<NoLaunch>();
    UpdateService service{env.clock(), QStringLiteral("1.0.0"), launcher, std::make_shared<NoExit>(), env.dir() + QStringLiteral("/updates"),
                          EnvConfig::Environment::local};
    // Built before the constructor body installs the fake scheduler, so it is handed the frame
    // source and not a scheduler.
    UpdateViewModel vm{service, env.services().toasts(), env.services().frameSource()};
    std::shared_ptr<FakeFrameScheduler> frames = std::make_shared<FakeFrameScheduler>();
    Fixture()
    {
        env.services().setFrames(frames);
        // A static call, not tied to this env: each Fixture sets it again, to its own server's
        // origin, before a check can run.
        EnvConfig::overrideBaseUrlsForTests(env.server().origin());
        env.services().toasts().attachLayer();
        env.server().route(QStringLiteral("GET"), QStringLiteral("/files/setup.exe"),
                           Reply::text(200, kFile, "application/octet-stream"));
    }
    ~Fixture()
    {
        // The destructor body runs before the members are destroyed, so the service and the view
        // model still exist while the layer and the frames are taken away.
        env.services().toasts().detachLayer();
        env.services().setFrames(nullptr);
    }
    // version, min supported, with a descriptor whose digest matches or not.
    void serve(const char* version, const char* minimum = "", bool descriptor = true, bool goodDigest = true,
               const QString& notes = QStringLiteral("Faster start"))
    {
        Json m = {{"version", version}, {"notes", json::toStd(notes)}};
        if (*minimum) m["minSupported"] = minimum;
        if (descriptor) {
            // The bad digest is 64 zeros, as long as a SHA-256 digest in hex (32 bytes, two digits
            // each). The manifest therefore stays well formed and the mismatch shows only once the
            // file is downloaded.
            const QString digest = goodDigest
                ? QString::fromLatin1(QCryptographicHash::hash(kFile, QCryptographicHash::Sha256).toHex())
                : QString(64, '0');
            m["platforms"] = {{"windows-x64",
                               {{"url", json::toStd(env.server().origin() + QStringLiteral("/files/setup.exe"))},
                                {"sha256", json::toStd(digest)}}}};
        }
        // A second serve() must take the place of the first: noticeOncePerVersion moves from 2.0.0
        // to 2.1.0 this way.
        env.server().route(QStringLiteral("GET"), QStringLiteral("/ostrel/latest.json"),
                           Reply::json(200, QByteArray::fromStdString(m.dump())));
    }
    QStringList toastTitles()
    {
        QStringList titles;
        for (quint64 id : env.services().toasts().ids()) titles << env.services().toasts().titleOf(id);
        return titles;
    }
};
} // namespace

// Tests that need a service build their own Fixture, so announced versions, phases and toasts do
// not carry over between tests or data rows.
class UpdateViewModelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noticeOncePerVersion()
    {
        Fixture f;
        f.serve("2.0.0");
        QVERIFY(await(f.service.checkManifest()));
        QVERIFY(f.toastTitles().isEmpty()); // no observer on screen yet
        f.vm.attachNoticeObserver();
        QVERIFY(f.toastTitles().isEmpty()); // its first look waits for the frame
        // Runs the observer's postponed first look, which finds the update that the check above
        // had already brought in.
        f.frames->pumpFrame();
        QCOMPARE(f.toastTitles(), QStringList{QStringLiteral("Ostrel Trevik 2.0.0 is ready")});
        const QModelIndex row = f.env.services().toasts().index(0);
        QCOMPARE(row.data(ToastQueue::CustomKindRole).toString(), QStringLiteral("update"));
        QCOMPARE(row.data(ToastQueue::DurationRole).toInt(), 12000);
        QCOMPARE(row.data(ToastQueue::CustomDataRole).toMap().value(QStringLiteral("message")).toString(),
                 QStringLiteral("Faster start"));
        // The same version from a later check is not announced again; a newer one is.
        QVERIFY(await(f.service.checkManifest()));
        QCOMPARE(f.toastTitles().size(), 1);
        f.serve("2.1.0");
        // No frame is pumped after this check: only the observer's first look waits for one, later
        // changes are announced as they arrive.
        QVERIFY(await(f.service.checkManifest()));
        QCOMPARE(f.toastTitles().last(), QStringLiteral("Ostrel Trevik 2.1.0 is ready"));
    }

    // A notice that no toast layer took does not count as shown: it comes once a layer is
    // there, and only once.
    void noticeWaitsForALayer_data()
    {
        // Picks the path that meets the missing layer: with true the update is known before the
        // observer attaches, with false it arrives after the observer's first look.
        QTest::addColumn<bool>("checkBeforeObserver");
        QTest::newRow("first look after the frame") << true;
        QTest::newRow("a change while observed") << false;
    }
    void noticeWaitsForALayer()
    {
        QFETCH(bool, checkBeforeObserver);
        Fixture f;
        // Undoes the attach done by the Fixture, so the notice has nowhere to go.
        f.env.services().toasts().detachLayer();
        f.serve("2.0.0");
        if (checkBeforeObserver) QVERIFY(await(f.service.checkManifest()));
        f.vm.attachNoticeObserver();
        f.frames->pumpFrame();
        if (!checkBeforeObserver) QVERIFY(await(f.service.checkManifest()));
        QCOMPARE(f.env.services().toasts().count(), 0);
        // Created only after the failed attempt, so the single signal counted below comes from
        // attaching the layer.
        QSignalSpy shown(&f.vm, &UpdateViewModel::noticeShown);
        f.env.services().toasts().attachLayer();
        QCOMPARE(f.toastTitles(), QStringList{QStringLiteral("Ostrel Trevik 2.0.0 is ready")});
        QCOMPARE(shown.count(), 1);
        // Announced now: neither a later check nor another layer shows it again.
        QVERIFY(await(f.service.checkManifest()));
        f.env.services().toasts().detachLayer();
        f.env.services().toasts().attachLayer();
        QCOMPARE(f.toastTitles().size(), 1);
        f.vm.detachNoticeObserver();
    }

    void noNoticeWithoutDescriptor()
    {
        Fixture f;
        f.vm.attachNoticeObserver();
        // Without a platform entry, 2.0.0 is still newer than the running 1.0.0, so the pill
        // appears, but there is no file to offer and no notice is given.
        f.serve("2.0.0", "", false);
        QVERIFY(await(f.service.checkManifest()));
        QVERIFY(f.vm.hasUpdate());
        QCOMPARE(f.vm.pillTooltip(), QStringLiteral("Update available: v2.0.0"));
        QVERIFY(f.toastTitles().isEmpty());
        f.vm.detachNoticeObserver();
    }

    // What the card shows through a download: verified -> restart, mismatch -> retry; closing
    // returns to idle and hides it.
    void card_data()
    {
        QTest::addColumn<bool>("goodDigest");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("action");
        QTest::newRow("verified") << true << "Update ready" << "Restart to finish updating." << "Restart to update";
        QTest::newRow("mismatch") << false << "Update failed" << "File verification failed. Please try again." << "Try again";
    }
    void card()
    {
        QFETCH(bool, goodDigest);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, action);
        Fixture f;
        f.serve("2.0.0", "", true, goodDigest);
        QVERIFY(await(f.service.checkManifest()));
        QVERIFY(!f.vm.cardVisible());
        QStringList titles;
        // The downloading state is over by the time the awaited call returns, so its title has to
        // be caught from the change signal while it lasts.
        connect(&f.vm, &UpdateViewModel::changed, this, [&] { if (f.vm.downloading()) titles << f.vm.cardTitle(); });
        // The result is left unchecked because the outcome differs by row; the card's texts below
        // tell the two apart.
        await(f.service.startDownloadAndPrepare());
        QCOMPARE(titles.first(), QStringLiteral("Downloading Ostrel Trevik 2.0.0"));
        QVERIFY(f.vm.cardVisible());
        QCOMPARE(f.vm.cardTitle(), title);
        QCOMPARE(f.vm.cardMessage(), message);
        QCOMPARE(f.vm.cardActionLabel(), action);
        QVERIFY(f.vm.cardClosable());
        if (goodDigest) {
            f.vm.cardAction();
            QCOMPARE(f.launcher->launches, 1);
            return;
        }
        // "Try again" downloads afresh.
        f.vm.cardAction();
        // The retry has to be under way as soon as the action returns; otherwise the wait below
        // would pass at once, on the old failure.
        QVERIFY(f.vm.downloading());
        // The served digest is still wrong, so the second download fails too and leaves a card
        // that can be closed.
        QTRY_VERIFY_WITH_TIMEOUT(!f.vm.downloading(), 10000);
        f.vm.closeCard();
        QVERIFY(!f.vm.cardVisible());
        QVERIFY(f.vm.hasUpdate()); // the pill stays
    }

    void percent_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("text");
        // 0.456 is 45.6 percent and must round to 46; cutting off the fraction would give 45.
        QTest::newRow("0.456") << 0.456 << "46%";
        QTest::newRow("none") << 0.0 << "0%";
        QTest::newRow("whole") << 1.0 << "100%";
    }
    void percent()
    {
        QFETCH(double, fraction);
        QFETCH(QString, text);
        QCOMPARE(UpdateViewModel::percentFor(fraction), text);
    }

    void gate()
    {
        Fixture f;
        QVERIFY(!f.vm.gateActive());
        // The running 1.0.0 is below the minimum of 1.5.0, which makes the update required. The
        // bad digest makes the later download end in "Try again" instead of a restart offer.
        f.serve("2.0.0", "1.5.0", true, false, QStringLiteral("Security fixes"));
        QSignalSpy changed(&f.vm, &UpdateViewModel::changed);
        QVERIFY(await(f.service.checkManifest()));
        QVERIFY(!changed.isEmpty());
        QVERIFY(f.vm.gateActive());
        QVERIFY(f.vm.required());
        QCOMPARE(f.vm.gateText(),
                 QStringLiteral("Version 2.0.0 includes critical improvements. Please update to keep using Ostrel Trevik."));
        QCOMPARE(f.vm.gateNotes(), QStringLiteral("Security fixes"));
        QVERIFY(!f.vm.gateShowsProgress());
        // Under the gate the blocker itself carries the outcome of "Check for Update".
        f.vm.triggerUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(f.vm.cardActionLabel(), QStringLiteral("Try again"), 10000);
        QVERIFY(f.vm.gateShowsProgress());
    }

    void userInitiatedCheck_data()
    {
        // Selects a case and is not always the reply's status: 500 is sent as such, 200 serves the
        // running version 1.0.0, and 201 serves 2.0.0, with the manifest itself still answered
        // with 200.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast"); // empty: the download starts
        QTest::newRow("unreadable") << 500 << "Couldn't check for updates.";
        QTest::newRow("up to date") << 200 << "You're on the latest version.";
        QTest::newRow("available") << 201 << "";
    }
    void userInitiatedCheck()
    {
        QFETCH(int, status);
        QFETCH(QString, toast);
        Fixture f;
        if (status == 500) f.env.server().route(QStringLiteral("GET"), QStringLiteral("/ostrel/latest.json"), Reply::json(500, "{}"));
        else f.serve(status == 200 ? "1.0.0" : "2.0.0");
        // No notice observer is attached here, so a toast can only come from the check the user
        // asked for.
        f.vm.checkUserInitiated();
        if (toast.isEmpty()) {
            // An available update goes from the check straight into download and verification,
            // with no second call from the test.
            QTRY_VERIFY_WITH_TIMEOUT(f.service.phase() == UpdateService::Phase::ReadyToInstall, 10000);
            QVERIFY(f.toastTitles().isEmpty());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(f.toastTitles(), QStringList{toast}, 10000);
        QCOMPARE(f.service.phase(), UpdateService::Phase::Idle);
    }
};

MORVANE_TEST(UpdateViewModelTest)
#include "update_view_model_test.moc"
