// The speech page in the application window: routed at "/speech", it shows the loading view,
// then "Ready"; a tap opens the conversation and the close control ends it and leaves.

#include "speech_fixture.h"

#include "app/auth_state.h"
#include "app/navigation_history.h"
#include "models/session_context.h"
#include "features/composer/composer_feature.h"
#include "features/composer/speech/speech_page_controller.h"
#include "features/shell/shell_feature.h"
#include "routing/app_router.h"
#include "routing/role_based_navigation.h"
#include "support/qml_warnings.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_harness.h"
#include "widgets/router/router_bridge.h"

#include <QDir>
#include <QImage>

// Each test gets a fresh root, rig, router and window from init. The members are declared in the
// order they are built, so they would also be destroyed in the reverse order.
class SpeechPageViewTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<SpeechRig> m_rig;
    std::unique_ptr<ComposerFeature> m_composer;
    // The frame the speech page is shown in.
    std::unique_ptr<ShellFeature> m_shell;
    std::unique_ptr<Router> m_router;
    std::unique_ptr<WindowHarness> m_window;

    QQuickItem* shown(const QString& name) const
    {
        // Polls for up to 5 seconds. The wait's own result is dropped because found already tells
        // it: null means that the item didn't turn up in time.
        QQuickItem* found = nullptr;
        (void)QTest::qWaitFor([&] { return (found = m_window->item(name, true)) != nullptr; }, 5000);
        return found;
    }

private Q_SLOTS:
    void init()
    {
        // The root runs on the rig's clock.
        const auto clock = std::make_shared<StepClock>();
        // The same step clock goes into the root and into the rig, so one advance() moves time for
        // both.
        m_env = std::make_unique<TestEnv>(seamsOverClock(clock));
        m_rig = std::make_unique<SpeechRig>(clock);
        m_env->services().hold<SpeechService>(m_rig->service.get());
        m_env->setSessionReader([] {
            SessionCapacities s;
            s.hasOwnWorkspace = s.ownWorkspacePresent = s.ownWorkspaceOnboarded = true;
            return std::optional<SessionCapacities>(s);
        });
        m_composer = std::make_unique<ComposerFeature>(m_env->services());
        m_shell = std::make_unique<ShellFeature>(m_env->services());
        m_router = AppRouter::createRouter(m_env->services());
        m_window = std::make_unique<WindowHarness>(m_env->services(), QSize(1100, 800));
        QVERIFY2(m_window->window(), qPrintable(m_window->errors()));
        m_env->services().authState().setAuthenticated(true);
    }
    void cleanup()
    {
        // Undone in the reverse order of init. The speech service that the root was given lives in
        // the rig, so the rig goes after the window, the router and the features that may still
        // use it.
        m_window.reset();
        m_router.reset();
        m_shell.reset();
        m_composer.reset();
        m_rig.reset();
        m_env.reset();
        NO_QML_WARNINGS();
    }

    void tapOpensAndCloseLeaves()
    {
        RouterBridge::of(m_env->services()).go(QStringLiteral("/speech"));
        QQuickItem* status = shown(QStringLiteral("speechStatus"));
        QVERIFY(status);
        QCOMPARE(status->property("text").toString(), QStringLiteral("Ready"));
        // No conversation is open yet, so the mute control must be absent; it appears after the
        // tap.
        QVERIFY(m_window->item(QStringLiteral("speechMuteControl"), true) == nullptr);
        QVERIFY(shown(QStringLiteral("speechInputBar")));
        const QImage ready = m_window->settledGrab();
        ready.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(QStringLiteral("speech_page_ready.png")));

        m_window->click(shown(QStringLiteral("speechStageTap")));
        QTRY_VERIFY(m_rig->server.types().contains(QStringLiteral("start_session")));
        QTRY_COMPARE(status->property("text").toString(), QStringLiteral("Connecting..."));
        QVERIFY(shown(QStringLiteral("speechMuteControl")));
        // The test plays the server: session_started makes the client answer ready_for_greeting.
        // No greeting arrives, so stepping the clock by the greeting timeout brings the page to
        // Listening without a real wait.
        m_rig->server.sendType(QStringLiteral("session_started"));
        QTRY_VERIFY(m_rig->server.types().contains(QStringLiteral("ready_for_greeting")));
        m_rig->clock->advance(SpeechService::kGreetingTimeout);
        QTRY_COMPARE(status->property("text").toString(), QStringLiteral("Listening..."));
        const QImage listening = m_window->settledGrab();
        listening.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(QStringLiteral("speech_page_listening.png")));

        m_window->click(shown(QStringLiteral("speechCloseControl")));
        // Closing ends the conversation on the client at once, so the state is compared without a
        // wait; the end_session message and the removal of the page come later and are polled for.
        QCOMPARE(m_rig->service->state(), SpeechState::idle);
        QTRY_VERIFY(m_rig->server.types().contains(QStringLiteral("end_session")));
        QTRY_VERIFY(m_window->item(QStringLiteral("speechPage"), true) == nullptr);
    }
};

MORVANE_TEST(SpeechPageViewTest)
#include "speech_page_view_tests.moc"
