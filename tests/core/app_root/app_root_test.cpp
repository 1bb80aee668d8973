/*
 * Checks the app's root object through its provider table, its one-time startup work and its text
 * scale clamp. The provider tests follow objects from lazy creation to deletion, both through a
 * restart value and by a direct rebuild. The startup test swaps real frames for a fake scheduler
 * and collects the log lines, so it can tell work that is merely queued from work that has run.
 * Table-driven tests take their rows from the slot of the same name ending in _data, which Qt Test
 * calls first.
 */
#include "support/test_main.h"
#include "support/test_env.h"
#include "support/fake_frame_scheduler.h"

#include "app/app_root.h"
#include "app/startup_sequence.h"
#include "app/theme_provider.h"
#include "app/zoom_provider.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using Slot = AppProviders::Slot;

class AppRootTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void providersAreLazyAndRebuiltOnRestart()
    {
        TestEnv env;
        AppRestart restart;
        int routersMade = 0;
        AppRoot root([&env]() -> PreferenceStore& { return env.preferences(); }, &restart, [&routersMade] { ++routersMade; });
        AppProviders& providers = root.providers();
        QVERIFY(!providers.isMade(Slot::Theme));
        auto* theme = providers.get<ThemeProvider>(Slot::Theme);
        QVERIFY(theme);
        QCOMPARE(providers.get(Slot::Theme), theme); // one per tree
        QVERIFY(providers.get<ZoomProvider>(Slot::Zoom));
        QVERIFY(!providers.get(Slot::Ads)); // built by its own area, no factory here yet

        // QPointer turns null when its object is deleted, so the checks below can ask whether the
        // theme is gone without touching freed memory.
        QPointer<QObject> old(theme);
        restart.setValue(0); // unchanged
        QVERIFY(old);
        restart.setValue(1);
        // A count of 1 also shows that building the root did not call the callback, or it would be
        // 2 here. No event loop turn comes between the restart and these checks, so the rebuild
        // and the deletion must both happen inside setValue.
        QCOMPARE(routersMade, 1);
        QVERIFY(!old);
        QCOMPARE(providers.generation(), 1);
        QVERIFY(providers.get<ThemeProvider>(Slot::Theme));
    }

    void disposedInnermostFirst()
    {
        AppProviders providers;
        QStringList gone;
        for (Slot slot : {Slot::TeamContext, Slot::Theme, Slot::ActiveScreenContext}) {
            providers.setFactory(slot, [slot, &gone] {
                auto object = std::make_unique<QObject>();
                // destroyed is emitted from the QObject destructor, so the list records the real
                // order of deletion.
                QObject::connect(object.get(), &QObject::destroyed, [slot, &gone] {
                    gone << QString::fromLatin1(QMetaEnum::fromType<Slot>().valueToKey(int(slot)));
                });
                return object;
            });
            // Setting a factory makes nothing; without this get there would be no object for
            // rebuild to delete.
            providers.get(slot);
        }
        providers.rebuild();
        QCOMPARE(gone, (QStringList{QStringLiteral("ActiveScreenContext"), QStringLiteral("Theme"), QStringLiteral("TeamContext")}));
    }

    void deferredStartup_data()
    {
        QTest::addColumn<QString>("failing"); // the step that throws, or empty
        QTest::addColumn<QStringList>("lines");
        const QString start = QStringLiteral("[MAIN] 🔄 Starting deferred initialization...");
        const QString notif = QStringLiteral("[MAIN] ✅ NotificationService fully initialized (deferred)");
        const QString conn = QStringLiteral("[MAIN] ✅ ConnectivityService initialized (deferred)");
        const QString modules = QStringLiteral("[MAIN] ✅ AppModules initialized (deferred)");
        const QString done = QStringLiteral("[MAIN] ✅ Deferred initialization complete");
        // The empty name matches no step, so nothing throws. Each later row swaps one success line
        // for its error and still expects the steps after it and the closing line.
        QTest::newRow("all well") << QString() << QStringList{start, notif, conn, modules, done};
        QTest::newRow("notifications fail")
            << "notifications"
            << QStringList{start, QStringLiteral("[MAIN] ❌ NotificationService full initialization failed: boom"), conn, modules, done};
        QTest::newRow("connectivity fails")
            << "connectivity"
            << QStringList{start, notif, QStringLiteral("[MAIN] ❌ ConnectivityService initialization failed: boom"), modules, done};
        QTest::newRow("modules fail")
            << "modules" << QStringList{start, notif, conn, QStringLiteral("[MAIN] ❌ AppModules initialization failed: boom"), done};
    }
    // Once, after the first frame of the first page; rebuilding the page runs nothing again.
    void deferredStartup()
    {
        QFETCH(QString, failing);
        QFETCH(QStringList, lines);
        AppRestart restart;
        QTemporaryDir folder;
        PreferenceStore preferences(folder.filePath(QStringLiteral("prefs.ini")));
        AppRoot root([&preferences]() -> PreferenceStore& { return preferences; }, &restart, [] {});
        FakeFrameScheduler frames;
        QStringList seen;
        const auto step = [failing](QString name) {
            // The captures live in the lambda object, not in the coroutine frame, so that object
            // must outlive the running task. The exception is kept in the task and surfaces where
            // it is awaited.
            return [failing, name]() -> QCoro::Task<void> {
                if (name == failing) throw std::runtime_error("boom");
                co_return;
            };
        };
        const auto steps = [&seen, step] {
            DeferredStartupSteps s;
            s.debug = [&seen](const QString& line) { seen << line; };
            s.initNotifications = step(QStringLiteral("notifications"));
            s.initConnectivity = step(QStringLiteral("connectivity"));
            s.initModules = step(QStringLiteral("modules"));
            return s;
        };
        root.pageWrapperBuilt(nullptr, frames, steps);
        root.pageWrapperBuilt(nullptr, frames, steps); // a rebuild of the frame
        QVERIFY(seen.isEmpty());
        QCOMPARE(frames.pendingCallbacks(), 1);
        frames.pumpFrame();
        // Startup may need further event loop turns after the frame, so this polls for up to five
        // seconds; the order of the lines counts too.
        QTRY_COMPARE_WITH_TIMEOUT(seen, lines, 5000);
        // Even a restart, which rebuilds the providers, must not queue the startup work a second
        // time.
        restart.setValue(1);
        root.pageWrapperBuilt(nullptr, frames, steps);
        QCOMPARE(frames.pendingCallbacks(), 0);
    }

    void textScale_data()
    {
        QTest::addColumn<double>("system");
        QTest::addColumn<double>("seen");
        // The range is 0.9 to 1.05: 0.5 rises to 0.9 and 2.0 drops to 1.05. Zero means no known
        // scale and gives 1.0, where a plain clamp would give 0.9.
        QTest::newRow("small") << 0.5 << 0.9;
        QTest::newRow("normal") << 1.0 << 1.0;
        QTest::newRow("in range") << 1.02 << 1.02;
        QTest::newRow("large") << 2.0 << 1.05;
        QTest::newRow("unknown") << 0.0 << 1.0;
    }
    void textScale()
    {
        QFETCH(double, system);
        QFETCH(double, seen);
        QCOMPARE(AppRoot::clampTextScale(system), seen);
    }
};

MORVANE_TEST(AppRootTest)
#include "app_root_test.moc"
