// The onboarding lab in the application window at its route: its texts, the persona popup
// picked from as a user does, and Start and Jump leaving for the simulated walk; its look in
// both themes with the persona popup open.

#include "support/shown_page_items.h"
#include "onboarding/onboarding_shell.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"
#include "theme/app_theme.h"

#include <QDir>
#include <QQuickWindow>
#include <QTest>

using loopback::Reply;

class OnboardingLabViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    OnboardingShell m_shell;

    QQuickItem* waitShown(const QString& name) const
    {
        // The lab is a page of the shell.
        return waitShownSizedItem([this] { return m_shell.window->currentPage(QStringLiteral("shellStack")); }, name);
    }
    void tap(const QString& name)
    {
        QQuickItem* item = waitShown(name);
        QVERIFY2(item, qPrintable(name));
        QVERIFY(settleWindow(m_shell.window->window()));
        m_shell.window->click(item);
    }
    void openLab()
    {
        Router* router = m_env->services().held<Router>();
        QVERIFY(router);
        router->go(QStringLiteral("/_dev/onboarding-lab"));
        QTRY_COMPARE(m_shell.window->currentPageName(QStringLiteral("shellStack")), QStringLiteral("page_OnboardingLabPage"));
    }
    // The shown row of an open popup menu whose label reads the text.
    QQuickItem* menuRow(const QString& label) const
    {
        // The menu stands in the window's overlay: walk the shown items, not the QObject tree.
        QList<QQuickItem*> todo{m_shell.window->window()->contentItem()};
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeFirst();
            if (!item || !item->isVisible()) continue;
            if (item->objectName() == QLatin1String("menuRow") && item->width() > 0) {
                QQuickItem* text = shownSizedItem(item, QStringLiteral("rowLabel"));
                if (text && text->property("text").toString() == label) return item;
                continue;
            }
            todo.append(item->childItems());
        }
        return nullptr;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        m_env->server().route("GET", "/user/profile", Reply::json(200, R"({"name":"Asha"})"));
        QVERIFY2(m_shell.open(m_env->services(), QSize(1280, 800)), qPrintable(m_shell.window->errors()));
    }
    void cleanup()
    {
        m_shell.close();
        m_env.reset();
    }

    // The header tells what still reaches the account; the persona popup, opened from its pill,
    // marks the founder; a pick names the new persona on the pill.
    void personaPopup_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void personaPopup()
    {
        QFETCH(bool, dark);
        AppTheme::of(m_env->services()).setDark(dark);
        openLab();
        QQuickItem* intro = waitShown(QStringLiteral("onboardingLabIntro"));
        QVERIFY(intro);
        QCOMPARE(intro->property("text").toString(),
                 QStringLiteral("Walk through the real setup experience with example data, starting from the very first screen. "
                                "Nothing here is saved to your account, except a brand kit you save and accounts you connect."));
        QVERIFY(waitShown(QStringLiteral("onboarding-lab-start-button")));
        QQuickItem* phasePill = waitShown(QStringLiteral("onboardingLabPhasePill"));
        QVERIFY(phasePill);
        QCOMPARE(shownSizedItem(phasePill, QStringLiteral("labPillLabel"))->property("text").toString(), QStringLiteral("From the beginning"));

        tap(QStringLiteral("onboardingLabPersonaPill"));
        QTRY_VERIFY(menuRow(QStringLiteral("Founder (detailed example)")));
        QVERIFY(menuRow(QStringLiteral("Business leader")));
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT))
                                 .filePath(dark ? QStringLiteral("onboarding_lab_dark.png") : QStringLiteral("onboarding_lab_light.png"))));

        QQuickItem* politician = menuRow(QStringLiteral("Political leader (detailed example)"));
        QVERIFY(politician);
        m_shell.window->click(politician);
        QQuickItem* personaPill = waitShown(QStringLiteral("onboardingLabPersonaPill"));
        QTRY_COMPARE(shownSizedItem(personaPill, QStringLiteral("labPillLabel"))->property("text").toString(), QStringLiteral("Political leader"));
        QTRY_VERIFY(!menuRow(QStringLiteral("Founder (detailed example)")));
    }

    // Start leaves for the welcome page with a run in the slot, whose account lists the
    // simulated backend answers; Jump for the walker.
    void startAndJump_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::newRow("start") << "onboarding-lab-start-button" << "page_OnboardingWelcomePage";
        QTest::newRow("jump") << "onboardingLabJumpButton" << "page_OnboardingWalkerPage";
    }
    void startAndJump()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        SimulatedOnboardingDio& slot = m_env->services().made<SimulatedOnboardingDio>();
        slot.active = m_env->services().http().sharedEngine();
        openLab();
        QVERIFY(!slot.active);
        tap(QStringLiteral("onboardingLabNewFlowSwitch"));
        tap(button);
        QTRY_COMPARE(m_shell.window->currentPageName(), page);
        QVERIFY(slot.active);
        QVERIFY(settleWindow(m_shell.window->window()));
        QCOMPARE(m_env->server().count(QStringLiteral("GET"), QStringLiteral("/oauth/connections")), 0);
        QCOMPARE(m_env->server().count(QStringLiteral("GET"), QStringLiteral("/onboarding/state")), 0);
    }
};

MORVANE_TEST(OnboardingLabViewTest)

#include "lab_view_tests.moc"
