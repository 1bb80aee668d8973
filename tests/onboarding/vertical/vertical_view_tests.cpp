// The vertical onboarding's pages in the application window at their routes, driven by taps as
// a user would: the flow's two card layouts and its look in both themes, the road to the walker
// with the back arrow on the way, the way out of the flow choice, the stub landing's reset and
// the diagnostics page's "New Flow".

#include "support/shown_page_items.h"
#include "onboarding/onboarding_shell.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/settings/settings_feature.h"
#include "net/dio_client.h"
#include "features/onboarding/vertical/vertical_onboarding_provider.h"
#include "theme/app_theme.h"
#include "widgets/app/app_root_bridge.h"

#include <QDir>
#include <QTest>

using loopback::Reply;

// Drives the vertical onboarding pages in a real window over a loopback-backed environment. init()
// builds the environment, installs the provider and opens the window; each test then sends the
// router to a page, waits for it, taps items by object name and checks the screen, the route or
// the provider's state. Navigation and replies land asynchronously, so checks that follow an
// action mostly retry, while plain comparisons come after something already waited for. Items are
// looked up in "rootStack" unless a test names another stack, as the diagnostics one does.
class VerticalViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    OnboardingShell m_shell;
    // Null except in diagnosticsNewFlow(), the one test that needs the settings pages.
    std::unique_ptr<SettingsFeature> m_settings;

    QQuickItem* page(const QString& stack = QStringLiteral("rootStack")) const { return m_shell.window->currentPage(stack); }
    QQuickItem* waitShown(const QString& name, const QString& stack = QStringLiteral("rootStack")) const
    {
        // The page goes in as a function rather than a pointer, so the search is not tied to the
        // page that was current when the wait began.
        return waitShownSizedItem([this, stack] { return page(stack); }, name);
    }
    // A failed check in here returns from this helper, not from the test that called it: the test
    // is marked failed but runs on to its next statement.
    void tap(const QString& name, const QString& stack = QStringLiteral("rootStack"))
    {
        QQuickItem* item = waitShown(name, stack);
        QVERIFY2(item, qPrintable(name));
        // The click aims at the item's place in the window, so the layout has to be at rest before
        // it is sent.
        QVERIFY(settleWindow(m_shell.window->window()));
        m_shell.window->click(item);
    }
    Router& router() const { return *m_env->services().held<Router>(); }
    VerticalOnboardingProvider& provider() const { return *verticalOnboardingOf(m_env->services()); }
    // A missing item gives a marker text instead of a null dereference, so QTRY_COMPARE can keep
    // retrying while a page changes, and a final failure shows what was wrong.
    QString text(const QString& name) const
    {
        QQuickItem* item = waitShown(name);
        return item ? item->property("text").toString() : QStringLiteral("<not shown>");
    }
    // Saves the settled window for people to look at; nothing is compared with an earlier picture.
    // The test fails only when the picture is empty or cannot be written.
    void grab(const QString& file)
    {
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        // The provider is registered before the window opens, so that it is in place when the
        // first pages are built.
        installVerticalOnboarding(AppRootBridge::of(m_env->services()).root().providers(), m_env->services());
        QVERIFY2(m_shell.open(m_env->services(), QSize(1280, 800)), qPrintable(m_shell.window->errors()));
    }
    // Takes things down in the order of dependence: the window and the settings feature were both
    // made over the environment's services, so the environment goes last. Qt Test runs this after
    // a failed test too.
    void cleanup()
    {
        m_shell.close();
        m_settings.reset();
        m_env.reset();
    }

    // "subtype" in two columns of (W - 12) / 2, one card hovered; the vertical choice stacked.
    void flowLayouts_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void flowLayouts()
    {
        QFETCH(bool, dark);
        AppTheme::of(m_env->services()).setDark(dark);
        router().go(QStringLiteral("/onboarding/vertical"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_VerticalOnboardingFlow"));
        QQuickItem* political = waitShown(QStringLiteral("choice_political"));
        QQuickItem* poultry = waitShown(QStringLiteral("choice_poultry"));
        QVERIFY(political && poultry);
        QVERIFY(settleWindow(m_shell.window->window()));
        // Two levels up from the card is the item whose width the cards are measured against.
        const qreal columnWidth = political->parentItem()->parentItem()->width();
        QCOMPARE(political->width(), columnWidth);
        QCOMPARE(poultry->x(), political->x());
        // At least 12 between the stacked cards, with half a pixel allowed for rounding: a first
        // card at y 0 and 80 high needs the second at 91.5 or lower.
        QVERIFY(poultry->y() >= political->y() + political->height() + 12 - 0.5);

        tap(QStringLiteral("choice_poultry"));
        QTRY_COMPARE(text(QStringLiteral("verticalFlowHeading")), QStringLiteral("What kind of poultry operation?"));
        QQuickItem* layer = waitShown(QStringLiteral("choice_layer"));
        QQuickItem* breeder = waitShown(QStringLiteral("choice_breeder"));
        QVERIFY(layer && breeder);
        QVERIFY(settleWindow(m_shell.window->window()));
        const qreal width = layer->parentItem()->parentItem()->width();
        // With a width of 612 each card is (612 - 12) / 2 = 300 wide and the second starts 312 to
        // the right of the first, on the same line.
        QCOMPARE(layer->width(), (width - 12) / 2);
        QCOMPARE(breeder->x() - layer->x(), layer->width() + 12);
        QCOMPARE(breeder->y(), layer->y());

        QTest::mouseMove(m_shell.window->window(), m_shell.window->centre(breeder));
        QTRY_VERIFY(breeder->property("hovered").toBool());
        // The picture shows the hover's end state (the Behaviors' animations are not among the
        // window's own).
        QQuickItem* glow = breeder->findChild<QQuickItem*>(QStringLiteral("choiceCardGlow"));
        QVERIFY(glow);
        QTRY_COMPARE(glow->opacity(), 1.0);
        QTRY_COMPARE(glow->scale(), 1.0);
        // Each theme has its own file name, otherwise the second row would overwrite the picture
        // of the first.
        grab(dark ? QStringLiteral("onboarding_vertical_dark.png") : QStringLiteral("onboarding_vertical_light.png"));
    }

    // Political, a step back and the answer again, "Individual politician", then the ready page's
    // button: the introduction marked complete and the walker.
    void roadToTheWalker()
    {
        // The reply has to be in place before the ready button is tapped, since that tap sends the
        // request.
        m_env->server().route("PUT", "/onboarding/step/introduction", Reply::json(200, R"({"status":"ok"})"));
        router().go(QStringLiteral("/onboarding/vertical"));
        tap(QStringLiteral("choice_political"));
        QTRY_COMPARE(text(QStringLiteral("verticalFlowHeading")), QStringLiteral("Which best describes you?"));
        tap(QStringLiteral("topBarBack"));
        QTRY_COMPARE(text(QStringLiteral("verticalFlowHeading")), QStringLiteral("What kind of portfolio do you belong to?"));
        // The step back removed the only answer given, so the state is empty again and not merely
        // showing an earlier page.
        QVERIFY(provider().state().isEmpty());
        tap(QStringLiteral("choice_political"));
        tap(QStringLiteral("choice_politician"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingReadyPage"));
        QTRY_COMPARE(text(QStringLiteral("readyButton")), QStringLiteral("Start your background setup"));
        grab(QStringLiteral("onboarding_vertical_ready_light.png"));
        tap(QStringLiteral("readyButton"));
        QTRY_COMPARE(router().currentPath(), QStringLiteral("/onboarding/walker"));
        // One request in all, although the vertical was answered twice: choosing cards does not
        // mark the introduction complete.
        QCOMPARE(m_env->server().count("PUT", "/onboarding/step/introduction"), 1);
        QVERIFY(provider().completed());
    }

    // "Use the existing flow" follows an in-app "intended"; "Try the new flow" starts afresh.
    void flowChoice()
    {
        // An answer given beforehand tells the two ways out apart: the existing flow must leave
        // "poultry" alone, the new flow must clear it.
        provider().selectVertical(QStringLiteral("poultry"));
        router().go(QStringLiteral("/post-auth-choice?intended=%2Ftasks"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_FlowChoicePage"));
        QVERIFY(waitShown(QStringLiteral("flowChoiceHeading")));
        QVERIFY(settleWindow(m_shell.window->window()));
        // This lookup does not wait, so it comes after the heading is shown and the window
        // settled; on a page still being built the arrow's absence would prove nothing.
        QVERIFY(!shownSizedItem(page(), QStringLiteral("topBarBack")));
        grab(QStringLiteral("onboarding_flow_choice_light.png"));
        tap(QStringLiteral("useExistingFlow"));
        QTRY_COMPARE(router().currentPath(), QStringLiteral("/tasks"));
        QCOMPARE(provider().verticalIdText(), QStringLiteral("poultry"));

        router().go(QStringLiteral("/post-auth-choice"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_FlowChoicePage"));
        tap(QStringLiteral("tryNewFlow"));
        QTRY_COMPARE(router().currentPath(), QStringLiteral("/onboarding/welcome"));
        QVERIFY(provider().state().isEmpty());
    }

    // The picks of a party, then "Reset and start over" out to the flow choice.
    void stubLanding()
    {
        provider().selectVertical(QStringLiteral("political"));
        provider().select(QStringLiteral("role"), QStringLiteral("party"));
        router().go(QStringLiteral("/landing/stub"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_StubLandingPage"));
        // Rows count from 0, so this is the second pick, the role. It must show the readable texts
        // "Role" and "Political party", not the stored "role" and "party".
        QQuickItem* second = waitShown(QStringLiteral("stubRow_1"));
        QVERIFY(second);
        QCOMPARE(shownSizedItem(second, QStringLiteral("stubRowCaption"))->property("text").toString(), QStringLiteral("Role"));
        QCOMPARE(shownSizedItem(second, QStringLiteral("stubRowValue"))->property("text").toString(),
                 QStringLiteral("Political party"));
        QVERIFY(!shownSizedItem(page(), QStringLiteral("stubNothingPicked")));
        grab(QStringLiteral("stub_landing_light.png"));
        tap(QStringLiteral("stubResetButton"));
        QTRY_COMPARE(router().currentPath(), QStringLiteral("/post-auth-choice"));
        QVERIFY(provider().state().isEmpty());
    }

    // "New Flow" among the diagnostics: the saved answers gone, the flow's first step.
    void diagnosticsNewFlow()
    {
        // Something has to be saved first, or the empty state checked after the tap would hold
        // without "New Flow" doing anything.
        provider().selectVertical(QStringLiteral("freestyle"));
        // The settings feature brings the diagnostics page and makes its controller.
        m_settings = std::make_unique<SettingsFeature>(m_env->services());
        router().go(QStringLiteral("/settings/diagnostics"));
        // The diagnostics page sits in the shell's stack, so the wait and the tap both name it;
        // the flow opened by the tap is back in the root stack, the helpers' default.
        QTRY_VERIFY(waitShown(QStringLiteral("diagnosticsRow_newFlow"), QStringLiteral("shellStack")));
        grab(QStringLiteral("diagnostics_light.png"));
        tap(QStringLiteral("diagnosticsRow_newFlow"), QStringLiteral("shellStack"));
        QTRY_COMPARE(router().currentPath(), QStringLiteral("/onboarding/vertical"));
        QVERIFY(provider().state().isEmpty());
        QTRY_COMPARE(text(QStringLiteral("verticalFlowHeading")), QStringLiteral("What kind of portfolio do you belong to?"));
    }
};

MORVANE_TEST(VerticalViewTest)

#include "vertical_view_tests.moc"
