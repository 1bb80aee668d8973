// The four pages in the application window at their routes: what each shows, driven as a user
// would, and their look in both themes.

#include "support/shown_page_items.h"
#include "onboarding/onboarding_shell.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "features/onboarding/walker/walker_records.h"
#include "theme/app_theme.h"
#include "utils/json.h"
#include "widgets/router/router_bridge.h"

#include <QDir>
#include <QTest>

using loopback::Reply;

// Each test drives the real window through the router and finds items by object name. The pictures
// are saved for looking at and are not compared with a reference, so the checks on items are what
// can fail a wrong page.
class PagesViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // Declared after m_env so that it is destroyed first: the window runs on the environment's
    // services.
    OnboardingShell m_shell;

    // Looks once and gives null when the item is not shown, which makes it the one to use for
    // checking absence; waitShown is for items that are still to come.
    QQuickItem* shown(const QString& name) const { return shownSizedItem(m_shell.window->currentPage(), name); }
    QQuickItem* waitShown(const QString& name) const
    {
        // The page is asked for anew through the lambda, because navigation may replace it during
        // the wait.
        return waitShownSizedItem([this] { return m_shell.window->currentPage(); }, name);
    }
    void tap(const QString& name)
    {
        QQuickItem* item = waitShown(name);
        QVERIFY2(item, qPrintable(name));
        // A click goes to where the item stands, so the layout has to come to rest first.
        QVERIFY(settleWindow(m_shell.window->window()));
        m_shell.window->click(item);
    }
    void open(const QString& location, const QVariant& extra = {})
    {
        Router* router = m_env->services().held<Router>();
        QVERIFY(router);
        router->go(location, extra);
    }
    void grab(const QString& file)
    {
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    }
    // Rows shared by the _data slots. It stays outside the private slots, since Qt Test would
    // otherwise run it as a test of its own.
    void themes()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

private Q_SLOTS:
    // Runs before each data row, so every theme starts with a new environment and window. The
    // replies are in place before the window opens, so that no page can ask too early.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        m_env->server().route("GET", "/oauth/connections", Reply::json(200, R"({"data":[{"provider":"linkedin","connected":true}]})"));
        m_env->server().route("GET", "/user/profile", Reply::json(200, R"({"name":"Asha"})"));
        // The size matters to the tests: at this width "Open dashboard" leads to /dashboard, and
        // at this height the role grid lies below the fold.
        QVERIFY2(m_shell.open(m_env->services(), QSize(1280, 800)), qPrintable(m_shell.window->errors()));
    }
    // The window closes before the environment goes, as it still uses those services until then.
    void cleanup()
    {
        m_shell.close();
        m_env.reset();
    }

    // The prefilled name, no banner for a new user's profile, both tiles (LinkedIn connected),
    // "Continue" held back until the user writes after the name.
    void welcome_data() { themes(); }
    void welcome()
    {
        QFETCH(bool, dark);
        AppTheme::of(m_env->services()).setDark(dark);
        open(QStringLiteral("/onboarding/welcome"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingWelcomePage"));
        QQuickItem* field = waitShown(QStringLiteral("introField"));
        QVERIFY(field);
        // The profile's name "Asha" plus " - ", filled in once the reply has arrived, hence the
        // wait.
        QTRY_COMPARE(field->property("text").toString(), QStringLiteral("Asha - "));
        QVERIFY(waitShown(QStringLiteral("platformTile_twitter")));
        // The banner is part of the page even when hidden, so it is looked up by name and its
        // visibility checked.
        QVERIFY(!m_shell.window->item(QStringLiteral("prefillRetryBanner"))->isVisible());
        QVERIFY(waitShown(QStringLiteral("platformTile_linkedin")));
        QQuickItem* continueButton = waitShown(QStringLiteral("scaffoldContinue"));
        QVERIFY(continueButton);
        // The prefilled "Asha - " does not count as an introduction. The picture is taken in this
        // state, before the text below enables the button.
        QVERIFY(!continueButton->isEnabled());
        grab(dark ? QStringLiteral("onboarding_welcome_dark.png") : QStringLiteral("onboarding_welcome_light.png"));
        field->setProperty("text", QStringLiteral("Asha - I run a bakery."));
        QTRY_VERIFY(continueButton->isEnabled());
    }

    // Business, a role picked: the preview with its heading and the business fields.
    void personaPick_data() { themes(); }
    void personaPick()
    {
        QFETCH(bool, dark);
        AppTheme::of(m_env->services()).setDark(dark);
        open(QStringLiteral("/onboarding/persona-pick"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingPersonaPickPage"));
        // Roles appear only after an account type is chosen, so this has to be checked before the
        // tap.
        QVERIFY(!shown(QStringLiteral("roleSection")));
        tap(QStringLiteral("accountType_business"));
        QVERIFY(waitShown(QStringLiteral("roleGrid")));
        QVERIFY(waitShown(QStringLiteral("role_vc-fund")));
        // The grid stands below the fold of this window: the pick goes through the page's controller.
        QObject* controller = m_shell.window->currentPage()->property("controller").value<QObject*>();
        QVERIFY(controller);
        // invokeMethod finds the method by name at run time and returns false when none fits, so a
        // renamed pickRole fails here rather than at compile time.
        QVERIFY(QMetaObject::invokeMethod(controller, "pickRole", Q_ARG(QString, QStringLiteral("vc-fund"))));
        QQuickItem* heading = waitShown(QStringLiteral("previewHeading"));
        QVERIFY(heading);
        QTRY_COMPARE(heading->property("text").toString(), QStringLiteral("What you'll get as a VC fund"));
        QVERIFY(waitShown(QStringLiteral("businessNameField")));
        // The picture shows the pick and its preview: the page scrolled to its end.
        QQuickItem* scroll = waitShown(QStringLiteral("personaPickScroll"));
        QVERIFY(scroll);
        // The preview has just made the page longer; contentHeight is final only after the layout
        // settles.
        QVERIFY(settleWindow(m_shell.window->window()));
        // Without overflow the scroll below would show nothing new. The end is the content height
        // less the visible height: 1400 of content in a view of 800 would give a contentY of 600.
        QVERIFY(scroll->property("contentHeight").toReal() > scroll->height());
        scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
        grab(dark ? QStringLiteral("onboarding_persona_pick_dark.png") : QStringLiteral("onboarding_persona_pick_light.png"));
    }

    // The consent form has the agree button and no back arrow; the read-only form the reverse.
    void consentForms_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("agree");
        QTest::newRow("consent") << "/onboarding/ai-consent" << true;
        // Only "true" is shown to select the read-only form; "yes" leaves the consent form, so an
        // odd value cannot take the agreement away.
        QTest::newRow("readOnly yes") << "/onboarding/ai-consent?readOnly=yes" << true;
        QTest::newRow("read-only") << "/onboarding/ai-consent?readOnly=true" << false;
    }
    void consentForms()
    {
        QFETCH(QString, location);
        QFETCH(bool, agree);
        open(location);
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_AiConsentPage"));
        QVERIFY(waitShown(QStringLiteral("consentHeading")));
        QVERIFY(settleWindow(m_shell.window->window()));
        // Both lookups are immediate, so the heading and the settled window have to come first;
        // otherwise an item that is merely late would pass as absent.
        QCOMPARE(shown(QStringLiteral("agreeButton")) != nullptr, agree);
        QCOMPARE(shown(QStringLiteral("topBarBack")) != nullptr, !agree);
    }

    // The summary of a completion, and "Open dashboard" out to the home.
    void complete_data() { themes(); }
    void complete()
    {
        QFETCH(bool, dark);
        AppTheme::of(m_env->services()).setDark(dark);
        const WalkerCompletion completion = WalkerCompletion::fromJson(*json::parse(QByteArray(
            R"({"modulesActivated":["Briefings","Reviews"],"mandatesCount":3,"subjectsCount":12,"streamsCount":5,"connectionsCount":2})")));
        open(QStringLiteral("/onboarding/complete"), QVariant::fromValue(completion));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingCompletePage"));
        QQuickItem* hero = waitShown(QStringLiteral("completeHeroLine"));
        QVERIFY(hero);
        // The completion has counts but no briefing time, which gives this line instead of the
        // morning report.
        QTRY_COMPARE(hero->property("text").toString(), QStringLiteral("First signals usually land within a day."));
        // Rows are numbered from 0, so this is the fifth one, present only because the completion
        // names modules.
        QVERIFY(waitShown(QStringLiteral("summaryRow_4")));
        QVERIFY(waitShown(QStringLiteral("open-dashboard-button")));
        grab(dark ? QStringLiteral("onboarding_complete_dark.png") : QStringLiteral("onboarding_complete_light.png"));
        tap(QStringLiteral("open-dashboard-button"));
        // The wide window's home; the controller's test reaches /unified-home from the same button
        // at a width of 700.
        QTRY_COMPARE(m_env->services().held<Router>()->currentPath(), QStringLiteral("/dashboard"));
    }
};

MORVANE_TEST(PagesViewTest)

#include "pages_view_tests.moc"
