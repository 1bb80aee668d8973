// The phone home offscreen at 390 px: the empty state with its texts, greeting, prompt row and
// tinted monogram, its pull to refresh, the inbox rail's tiles leading on, and conversation
// mode's header and details card.

#include "home/dashboard_page/body_rig.h"
#include "monogram_probe.h"

#include "support/kit_harness.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "features/home/landing/mobile_home_controller.h"
#include "state/floating_composer_session.h"
#include "theme/app_theme.h"
#include "widgets/app/app_root_bridge.h"

#include <QQmlContext>
#include <QTest>

class MobileHomeViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // The page's card source, once the page has made it.
    dashboard_rig::FakeSource* m_source = nullptr;

    static void click(QQuickItem* target)
    {
        QVERIFY(target);
        QTest::mouseClick(target->window(), Qt::LeftButton, {}, KitHarness::centre(target));
    }
    static QString text(KitHarness& harness, const char* name)
    {
        return harness.item(QString::fromLatin1(name))->property("text").toString();
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        startSignedInClient(*m_env);
        const QString origin = m_env->server().origin();
        m_env->services().made<DashboardCardSources>().make = [clock = &m_env->clock(), origin, frames = m_env->services().frameSource(), this] {
            auto source = std::make_unique<dashboard_rig::FakeSource>(*clock, origin, frames);
            m_source = source.get();
            return source;
        };
        m_env->services().made<DigestAudioPlayers>().make = [] { return std::make_unique<dashboard_rig::FakePlayer>(); };
    }
    void cleanup()
    {
        m_env.reset();
        NO_QML_WARNINGS();
    }

    // No cards: the empty state's texts, the greeting without a pill, the prompt row built and
    // shown; a prompt pill fills the composer's draft.
    void emptyState()
    {
        // The phone home's controller as the narrow home makes it.
        MobileHomeController controller(m_env->services(), nullptr);
        KitHarness harness(m_env->services());
        harness.engine().rootContext()->setContextProperty(QStringLiteral("pageController"), &controller);
        QVERIFY2(harness.load("MobileHomePage { controller: pageController; anchors.fill: parent }", 390, 844, "import Morvane.Home\n"), qPrintable(harness.errors()));
        QTRY_VERIFY(harness.item(QStringLiteral("mobileHomeEmptyTitle"))->isVisible());
        QCOMPARE(text(harness, "mobileHomeEmptyTitle"), QStringLiteral("Nothing on your radar yet."));
        QVERIFY(!harness.item(QStringLiteral("mobileHomeCarousel"))->isVisible());
        QCOMPARE(text(harness, "mobileHomeGreetingName"), QStringLiteral("there"));
        QVERIFY(!harness.item(QStringLiteral("mobileHomeTeamPill"))->isVisible());
        QTRY_VERIFY(harness.item(QStringLiteral("promptPill0")));
        QTRY_COMPARE(harness.item(QStringLiteral("mobileHomePromptsLoader"))->opacity(), 1.0);
        click(harness.item(QStringLiteral("promptPill0")));
        QCOMPARE(m_env->services().composerSession().draft(),
                 MobileHomeController::presets().constFirst().toMap().value("prompt").toString());
        // The monogram at rest: the primary text colour at 60 %, its letter showing the page.
        QQuickItem* monogram = harness.item(QStringLiteral("mobileHomeMonogram"));
        QTRY_VERIFY(monogram->property("ready").toBool());
        const QString fault = landingMonogramFault(settledGrab(harness.window()), monogram,
                                                   AppTheme::of(m_env->services()).txtPrimary(), 0.6);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Pulling the empty state down brings the indicator down with its ring filling; let go past
    // 60, the ring turns 60 below the top of the stage until the forced refresh is done.
    void pullToRefresh()
    {
        // The phone home's controller as the narrow home makes it.
        MobileHomeController controller(m_env->services(), nullptr);
        KitHarness harness(m_env->services());
        harness.engine().rootContext()->setContextProperty(QStringLiteral("pageController"), &controller);
        QVERIFY2(harness.load("MobileHomePage { controller: pageController; anchors.fill: parent }", 390, 844, "import Morvane.Home\n"), qPrintable(harness.errors()));
        QTRY_VERIFY(harness.item(QStringLiteral("mobileHomeEmptyTitle"))->isVisible());
        MobileHomeController* page = &controller;
        QQuickItem* indicator = harness.item(QStringLiteral("emptyPullIndicator"));
        auto* ring = indicator->findChild<QQuickItem*>(QStringLiteral("pullRefreshRing"));
        QVERIFY(ring);
        QVERIFY(settleWindow(harness.window()));
        QVERIFY(!indicator->isVisible());
        m_source->hold = true;
        const int before = m_source->fetches;

        // From the empty space above the block, in steps past the drag threshold.
        QQuickItem* stage = harness.item(QStringLiteral("mobileHomeStage"));
        const QPoint from = stage->mapToScene(QPointF(stage->width() / 2, 120)).toPoint();
        QTest::mousePress(harness.window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 12; ++step) QTest::mouseMove(harness.window(), from + QPoint(0, step * 30));
        QTRY_VERIFY(indicator->isVisible());
        QVERIFY(ring->property("fraction").toDouble() > 0);
        QVERIFY(!page->pullRefreshing());
        QTest::mouseRelease(harness.window(), Qt::LeftButton, {}, from + QPoint(0, 360));

        QVERIFY(page->pullRefreshing());
        QTRY_COMPARE(m_source->heldCount(), 1);
        QTRY_COMPARE(indicator->property("offset").toDouble(), 60.0);
        QVERIFY(indicator->isVisible());
        QCOMPARE(ring->property("fraction").toDouble(), -1.0);
        QCOMPARE(ring->property("strokeWidth").toDouble(), 2.5);
        QCOMPARE(ring->property("color").value<QColor>(), AppTheme::accentAdapted(QColor(0x3D, 0x4A, 0x94), false));
        QVERIFY(!saveGalleryShot(harness.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), QStringLiteral("mobile_home_pull_light.png")).isNull());

        m_source->release({});
        QTRY_VERIFY(!page->pullRefreshing());
        QTRY_VERIFY(!indicator->isVisible());
        QCOMPARE(m_source->fetches, before + 1);
    }

    // In the dark mode the page is dark (the root's bridge, which the cards reach, binds the
    // app's theme mode when it is first made: made before the mode is set, as in the app).
    void darkMode()
    {
        // The phone home's controller as the narrow home makes it.
        MobileHomeController controller(m_env->services(), nullptr);
        KitHarness harness(m_env->services());
        harness.engine().rootContext()->setContextProperty(QStringLiteral("pageController"), &controller);
        AppRootBridge::of(m_env->services());
        AppTheme::of(m_env->services()).setDark(true);
        QVERIFY2(harness.load("MobileHomePage { controller: pageController; anchors.fill: parent }", 390, 844, "import Morvane.Home\n"), qPrintable(harness.errors()));
        QTRY_VERIFY(harness.item(QStringLiteral("mobileHomeEmptyTitle"))->isVisible());
        QQuickItem* monogram = harness.item(QStringLiteral("mobileHomeMonogram"));
        QTRY_VERIFY(monogram->property("ready").toBool());
        const QImage image = settledGrab(harness.window());
        QVERIFY2(paintedInModeSurface(image, true), qPrintable(image.pixelColor(2, 2).name()));
        const QString fault = landingMonogramFault(image, monogram, AppTheme::of(m_env->services()).txtPrimary(), 0.6);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        AppTheme::of(m_env->services()).setDark(false);
    }

    // The inbox button opens the rail from the right; a tile closes it and leads on.
    void inboxRail()
    {
        // The phone home's controller as the narrow home makes it.
        MobileHomeController controller(m_env->services(), nullptr);
        KitHarness harness(m_env->services());
        harness.engine().rootContext()->setContextProperty(QStringLiteral("pageController"), &controller);
        QVERIFY2(harness.load("MobileHomePage { controller: pageController; anchors.fill: parent }", 390, 844, "import Morvane.Home\n"), qPrintable(harness.errors()));
        MobileHomeController* page = &controller;
        QVERIFY(page);
        QStringList went;
        page->setNavigation([&went](const QString& to, bool push) { went << (push ? "push " : "go ") + to; });
        click(harness.item(QStringLiteral("mobileHomeInbox")));
        QTRY_VERIFY(harness.item(QStringLiteral("railTile_Alerts")) && harness.item(QStringLiteral("railTile_Alerts"))->isVisible());
        QTRY_COMPARE(harness.object(QStringLiteral("mobileHomeInboxRail"))->property("shown").toDouble(), 1.0);
        click(harness.item(QStringLiteral("railTile_Alerts")));
        QTRY_COMPARE(went, QStringList{"push /notifications"});
    }

    // Conversation mode: back, the title and the details card with its source and date.
    void conversationHeader()
    {
        // The phone home's controller as the narrow home's route makes it, on the route's
        // conversation and origin.
        MobileHomeController controller(m_env->services(), nullptr, QStringLiteral("c1"));
        controller.setOrigin(QStringLiteral("notifications"));
        KitHarness harness(m_env->services());
        harness.engine().rootContext()->setContextProperty(QStringLiteral("pageController"), &controller);
        QVERIFY2(harness.load("MobileHomePage { controller: pageController; anchors.fill: parent }",
                              390, 844, "import Morvane.Home\n"),
                 qPrintable(harness.errors()));
        QVERIFY(harness.item(QStringLiteral("mobileHomeBack"))->isVisible());
        QVERIFY(!harness.item(QStringLiteral("mobileHomeStage"))->isVisible());
        QCOMPARE(text(harness, "mobileHomeTitle"), QStringLiteral("Chat"));
        MobileHomeController* page = &controller;
        QCOMPARE(page->backTarget(), QStringLiteral("/notifications"));
        page->toggleExpanded();
        QTRY_VERIFY(harness.item(QStringLiteral("mobileHomeDetails"))->isVisible());
        QCOMPARE(text(harness, "mobileHomeSource"), QStringLiteral("Source: Direct message"));
        QCOMPARE(text(harness, "mobileHomeCreated"), QStringLiteral("Created: Unknown"));
    }
};

MORVANE_TEST(MobileHomeViewTests)

#include "mobile_home_view_tests.moc"
