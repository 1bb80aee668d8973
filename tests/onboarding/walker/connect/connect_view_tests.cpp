// The connect pages in the application window at their routes: what they show, the identity
// card and the LinkedIn page picker driven as a user would, the assisted request's dialog, and
// their look in both themes.

#include "onboarding/onboarding_rig.h"

#include "support/shown_page_items.h"
#include "support/signed_in_shell.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "theme/app_theme.h"

#include <QDir>
#include <QTest>

using loopback::Reply;

// Runs against one environment and one window, which init() builds anew before each test and data
// row and cleanup() takes down, so a test may change the theme, the answers or the page freely.
class ConnectViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // Shared because the services are given the same object in init().
    std::shared_ptr<ScriptedSignIn> m_signIn;
    OnboardingShell m_shell;

    // Asked anew each time, because navigation replaces the page. Do not keep the result across
    // open().
    QQuickItem* page() const { return m_shell.window->currentPage(); }
    // Looks once without waiting, which suits checks that something is absent.
    QQuickItem* shown(const QString& name) const { return shownSizedItem(page(), name); }
    // The page is passed as a function rather than as an item, so the wait can follow a navigation
    // that is still in progress.
    QQuickItem* waitShown(const QString& name) const
    {
        return waitShownSizedItem([this] { return m_shell.window->currentPage(); }, name);
    }
    // Narrows the search to one tile, since names such as statusPill occur in several. It waits
    // for the outer item but looks for the inner one only once, and gives null if either is
    // missing.
    QQuickItem* within(const QString& outer, const QString& inner) const
    {
        QQuickItem* box = waitShown(outer);
        return box ? shownSizedItem(box, inner) : nullptr;
    }
    // A failed QVERIFY leaves only this helper: a null item is recorded as a failure and not
    // clicked, but the calling test goes on. The window settles first, so that the click does not
    // aim at an item still moving into place.
    void tap(QQuickItem* item)
    {
        QVERIFY(item);
        QVERIFY(settleWindow(m_shell.window->window()));
        m_shell.window->click(item);
    }
    void open(const QString& location)
    {
        Router* router = m_env->services().held<Router>();
        QVERIFY(router);
        router->go(location);
    }
    // The folder comes from a build definition and must exist, because QImage::save() does not
    // create it and the check would fail.
    void grab(const QString& file)
    {
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    }
    void route(const char* method, const char* path, const QByteArray& body, int status = 200)
    {
        m_env->server().route(QString::fromLatin1(method), QString::fromLatin1(path), Reply::json(status, body));
    }
    // Shared by the data slots of the page tests, so that each of them runs once per theme.
    void themes()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        m_signIn = std::make_shared<ScriptedSignIn>();
        m_env->services().setWebAuth(m_signIn);
        // The first two gaps share the group "calendar", so one connected provider can cover both.
        // The third is assisted and names a category instead of a provider. The routes are set
        // before the shell opens, so its first requests already find them.
        route("GET", "/onboarding/state", R"({"currentSubstep":{"moduleId":"conditional-connect","substepId":"pick","kind":"meta",
            "config":{"gaps":[{"provider":"google_workspace","satisfyGroup":"calendar","achievementTypes":["book-demos","weekly_digest","x"],
              "rationale":"I read your calendar to plan around your meetings."},
             {"provider":"microsoft","satisfyGroup":"calendar","achievementTypes":["book-demos"]},
             {"mode":"assisted","category":"crm","displayName":"Your CRM","achievementTypes":["lead-gen_form"],
              "rationale":"Leads from your forms go straight into it."}]}},"progress":{"completed":5,"total":11}})");
        // LinkedIn is required and connected, while YouTube is the only member of the video group
        // and is not. "Continue" therefore stays off in this setup even after a LinkedIn page has
        // been chosen.
        route("GET", "/onboarding/persona-connections", R"({"connections":[
            {"provider":"linkedin","requirement":"required","rationale":"Where your professional network follows you."},
            {"provider":"instagram","recommended":true,"rationale":"Your customers see your bakes here first."},
            {"provider":"youtube","requirement":{"atLeastOneOf":"video"},"rationale":"Your longer videos."}]})");
        // google_workspace has no tile on the connect page; it is here for the calendar gap on the
        // conditional page.
        route("GET", "/oauth/connections",
              R"({"data":[{"provider":"linkedin","connected":true},{"provider":"google_workspace","connected":true}]})");
        route("GET", "/oauth/product-connections", R"({"data":[]})");
        route("GET", "/onboarding/linkedin/companies", R"({"needsSelection":true,"options":[
            {"slug":"acme","displayName":"Acme Bakery","isCompany":true},{"slug":"asha","displayName":"Asha Rao"}]})");
        route("POST", "/onboarding/linkedin/select-company", "{}");
        route("POST", "/onboarding/scrape/trigger", "{}");
        route("POST", "/onboarding/assisted-connect", "{}");
        // The name, the handle and the website become identityRow_0, identityRow_1 and
        // identityRow_2. In the raw string the \/ reaches the parser as written, where it is a
        // valid JSON escape for a slash.
        route("GET", "/onboarding/identity-hint", R"({"data":{"name":"Asha Rao","handles":[{"platform":"x","handle":"asha"}],
            "website":"https:\/\/asha.in\/","roleLabel":"Founder"}})");
        route("PATCH", "/onboarding/research-context/identity", R"({"ok":true})");
        QVERIFY2(m_shell.open(m_env->services(), QSize(1280, 1320)), qPrintable(m_shell.window->errors()));
    }
    void cleanup()
    {
        // The window goes first, because it still uses the services that the environment owns.
        m_shell.close();
        m_env.reset();
    }

    // The identity card above three tiles (LinkedIn connected), the page picker after the
    // LinkedIn tile, "Continue" held back by the pending choice.
    void connectPage_data() { themes(); }
    void connectPage()
    {
        QFETCH(bool, dark);
        // Set before the navigation, so the page is built in the theme it is checked and pictured
        // in.
        AppTheme::of(m_env->services()).setDark(dark);
        open(QStringLiteral("/onboarding/connect"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingConnectPage"));
        QVERIFY(waitShown(QStringLiteral("identityRow_0")));
        // The handle's row names its platform ("X"), never the key the server sent ("x").
        QQuickItem* handleRow = waitShown(QStringLiteral("identityRow_1"));
        QVERIFY(handleRow && !handleRow->childItems().isEmpty());
        // Relies on the platform label being the first child of the row; placing another item
        // before it breaks this check.
        QCOMPARE(handleRow->childItems().constFirst()->property("text").toString(), QStringLiteral("X"));
        QVERIFY(waitShown(QStringLiteral("connectTile_instagram")));
        // A connected tile carries a status pill and an unconnected one a connect action, so the
        // inner item shows which state was drawn.
        QVERIFY(within(QStringLiteral("connectTile_linkedin"), QStringLiteral("statusPill")));
        QVERIFY(within(QStringLiteral("connectTile_youtube"), QStringLiteral("connectAction")));
        QVERIFY(waitShown(QStringLiteral("companyChip_acme")));
        QQuickItem* continueButton = waitShown(QStringLiteral("connectContinue"));
        QVERIFY(continueButton);
        QVERIFY(!continueButton->isEnabled());
        QQuickItem* hint = waitShown(QStringLiteral("continueHint"));
        QVERIFY(hint);
        QCOMPARE(hint->property("text").toString(), QStringLiteral("Choose which LinkedIn page I should read."));
        // The picker stands between the LinkedIn tile and the next one.
        QQuickItem* picker = waitShown(QStringLiteral("companyPicker"));
        // y() is relative to the parent, so the comparison holds as long as the picker and the
        // tiles lie in the same container.
        QVERIFY(picker->y() > waitShown(QStringLiteral("connectTile_linkedin"))->y());
        QVERIFY(picker->y() < waitShown(QStringLiteral("connectTile_instagram"))->y());
        // Taken before the chips are tapped, so the picture shows the open choice.
        grab(dark ? QStringLiteral("onboarding_connect_dark.png") : QStringLiteral("onboarding_connect_light.png"));

        tap(waitShown(QStringLiteral("companyChip_acme")));
        tap(waitShown(QStringLiteral("companyConfirm")));
        QQuickItem* confirmed = waitShown(QStringLiteral("companyConfirmed"));
        QVERIFY(confirmed);
        QCOMPARE(confirmed->property("text").toString(), QStringLiteral("I'll read Acme Bakery."));
        // The choice made, the video group is what still holds "Continue" back.
        QTRY_COMPARE(hint->property("text").toString(), QStringLiteral("Connect at least one highlighted account to continue."));
        QVERIFY(!continueButton->isEnabled());
        QCOMPARE(m_env->server().requestsTo("POST", "/onboarding/linkedin/select-company").last().body,
                 QByteArray(R"({"slug":"acme"})"));
    }

    // The identity card on the page: "Add more context" opens the field, "Cancel" keeps the
    // text for next time, "Yes, that's me" hides the card.
    void identityCard()
    {
        open(QStringLiteral("/onboarding/connect"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingConnectPage"));
        // The website is the last row of the card. Once it is shown the card has its data, so the
        // missing field checked next is really closed and not just late.
        QQuickItem* website = waitShown(QStringLiteral("identityRow_2"));
        QVERIFY(website);
        QVERIFY(!shown(QStringLiteral("identityContextField")));
        tap(waitShown(QStringLiteral("identityAddContext")));
        QVERIFY(waitShown(QStringLiteral("identityContextField")));
        // The card's object is reached through property names, which must match those the page
        // exposes. The text is set on it directly, without typing into the field.
        auto* card = page()->property("controller").value<QObject*>()->property("identityCard").value<QObject*>();
        QVERIFY(card);
        card->setProperty("contextText", QStringLiteral("I bake sourdough."));
        tap(waitShown(QStringLiteral("identityCancel")));
        QTRY_VERIFY(!shown(QStringLiteral("identityContextField")));
        tap(waitShown(QStringLiteral("identityAddContext")));
        QVERIFY(waitShown(QStringLiteral("identityContextField")));
        QCOMPARE(card->property("contextText").toString(), QStringLiteral("I bake sourdough."));
        tap(waitShown(QStringLiteral("identityCancel")));
        tap(waitShown(QStringLiteral("identityConfirm")));
        QTRY_VERIFY(!shown(QStringLiteral("identityCard")));
        // Only the card goes; the tiles below it stay on the page.
        QVERIFY(waitShown(QStringLiteral("connectTile_linkedin")));
    }

    // The gaps: the connected calendar, the covered one, the assisted CRM; "Request setup" asks
    // first and a dismissed dialog sends nothing.
    void conditionalPage_data() { themes(); }
    void conditionalPage()
    {
        QFETCH(bool, dark);
        AppTheme::of(m_env->services()).setDark(dark);
        open(QStringLiteral("/onboarding/conditional-connect"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingConditionalConnectPage"));
        QVERIFY(within(QStringLiteral("gapTile_0"), QStringLiteral("statusPill")));
        // Microsoft is not connected itself. It gets a pill because google_workspace already
        // covers the calendar group.
        QVERIFY(within(QStringLiteral("gapTile_1"), QStringLiteral("statusPill")));
        QVERIFY(within(QStringLiteral("gapTile_2"), QStringLiteral("neededFor")));
        QQuickItem* continueButton = waitShown(QStringLiteral("conditionalContinue"));
        QVERIFY(continueButton);
        // The CRM gap is still open here, so an assisted entry does not hold "Continue" back.
        QTRY_VERIFY(continueButton->isEnabled());
        QVERIFY(!shown(QStringLiteral("conditionalHint")));
        QVERIFY(!shown(QStringLiteral("topBarBack")));
        grab(dark ? QStringLiteral("onboarding_conditional_connect_dark.png")
                  : QStringLiteral("onboarding_conditional_connect_light.png"));

        tap(within(QStringLiteral("gapTile_2"), QStringLiteral("connectAction")));
        // The dialog's button is searched from the window's content item, because page() would
        // limit the search to the current page.
        QQuickItem* cancel = waitShownSizedItem([this] { return m_shell.window->window()->contentItem(); },
                                                QStringLiteral("cancelButton"));
        tap(cancel);
        // A count of zero cannot be waited for, so the window is given time to settle first; a
        // request sent by mistake would then have a chance to show up.
        QVERIFY(settleWindow(m_shell.window->window()));
        QCOMPARE(m_env->server().count("POST", "/onboarding/assisted-connect"), 0);
        // The dismissed dialog leaves the tile as it was, so the request can be started again and
        // the dialog asks once more.
        tap(within(QStringLiteral("gapTile_2"), QStringLiteral("connectAction")));
        QQuickItem* confirm = waitShownSizedItem([this] { return m_shell.window->window()->contentItem(); },
                                                 QStringLiteral("confirmButton"));
        tap(confirm);
        QTRY_COMPARE(m_env->server().count("POST", "/onboarding/assisted-connect"), 1);
        QVERIFY(waitShown(QStringLiteral("statusLine")));
    }
};

// As the class lives in this .cpp file, its moc output has to be included here to link.
MORVANE_TEST(ConnectViewTest)

#include "connect_view_tests.moc"
