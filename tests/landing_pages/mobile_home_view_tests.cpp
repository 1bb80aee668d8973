// The phone home offscreen at 390 px: the empty state with its texts, greeting and prompt row,
// the inbox rail's tiles leading on, and conversation mode's header and details card.

#include "dashboard_page/body_rig.h"

#include "support/kit_harness.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "pages/mobile_home/mobile_home_controller.h"
#include "state/floating_composer_session.h"
#include "theme/app_theme.h"
#include "widgets/app/app_root_bridge.h"

#include <QTest>

class MobileHomeViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;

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
        m_env->services().made<DashboardCardSources>().make = [origin] { return std::make_unique<dashboard_rig::FakeSource>(origin); };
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
        KitHarness harness;
        QVERIFY2(harness.load("MobileHomePage { anchors.fill: parent }", 390, 844), qPrintable(harness.errors()));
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
    }

    // In the dark mode the page is dark (the root's bridge, which the cards reach, binds the
    // app's theme mode when it is first made: made before the mode is set, as in the app).
    void darkMode()
    {
        KitHarness harness;
        AppRootBridge::of(m_env->services());
        AppTheme::of(m_env->services()).setDark(true);
        QVERIFY2(harness.load("MobileHomePage { anchors.fill: parent }", 390, 844), qPrintable(harness.errors()));
        QTRY_VERIFY(harness.item(QStringLiteral("mobileHomeEmptyTitle"))->isVisible());
        const QImage image = settledGrab(harness.window());
        QVERIFY2(paintedInModeSurface(image, true), qPrintable(image.pixelColor(2, 2).name()));
        AppTheme::of(m_env->services()).setDark(false);
    }

    // The inbox button opens the rail from the right; a tile closes it and leads on.
    void inboxRail()
    {
        KitHarness harness;
        QVERIFY2(harness.load("MobileHomePage { anchors.fill: parent }", 390, 844), qPrintable(harness.errors()));
        auto* page = qobject_cast<MobileHomeController*>(harness.object(QStringLiteral("mobileHomeController")));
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
        KitHarness harness;
        QVERIFY2(harness.load("MobileHomePage { anchors.fill: parent; routeArguments: ({ conversationId: \"c1\", from: \"notifications\" }) }",
                              390, 844),
                 qPrintable(harness.errors()));
        QVERIFY(harness.item(QStringLiteral("mobileHomeBack"))->isVisible());
        QVERIFY(!harness.item(QStringLiteral("mobileHomeStage"))->isVisible());
        QCOMPARE(text(harness, "mobileHomeTitle"), QStringLiteral("Chat"));
        auto* page = qobject_cast<MobileHomeController*>(harness.object(QStringLiteral("mobileHomeController")));
        QCOMPARE(page->backTarget(), QStringLiteral("/notifications"));
        page->toggleExpanded();
        QTRY_VERIFY(harness.item(QStringLiteral("mobileHomeDetails"))->isVisible());
        QCOMPARE(text(harness, "mobileHomeSource"), QStringLiteral("Source: Direct message"));
        QCOMPARE(text(harness, "mobileHomeCreated"), QStringLiteral("Created: Unknown"));
    }
};

MORVANE_TEST(MobileHomeViewTests)

#include "mobile_home_view_tests.moc"
