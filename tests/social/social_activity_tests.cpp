// The Your activity page: the filter's choices and what it keeps, the label and subtitle, the
// card's texts and route, the grid's columns, and a failed load that keeps what was chosen.

#include "social_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/social/pages/account_detail_controller.h"
#include "features/social/pages/your_activity_controller.h"

#include <QTest>

// Checks the Your activity page from the inside out: first the your_activity functions on plain
// account lists, then the card model's roles, then the whole page through its route. Two servers
// are involved: s.api() answers the account list through serve(), and s.sm() answers the account
// page that a card opens. The page test is one long sequence in which each stage starts from the
// selection and accounts the previous one left, so its steps cannot be reordered freely.
class SocialActivityTest : public QObject {
    Q_OBJECT
    static SMAccount account(const char* json) { return SMAccount::fromJson(J(json)); }
    static void serve(SocialRig& s, const QByteArray& accounts, int status = 200)
    {
        // The accounts argument is spliced in as a raw JSON array. Calling serve() again changes
        // the answer for later loads, which is how the page test moves from content to failure to
        // an empty list.
        s.api().route("GET", "/sm-accounts/", loopback::Reply::json(status, R"({"status":"success","data":{"accounts":)" + accounts + "}}"));
    }
private Q_SLOTS:
    void choicesAndFilter()
    {
        // The platforms come in mixed case on purpose: choices and filters use upper case, so
        // matching has to ignore case.
        const QList<SMAccount> accounts{account(R"({"id":"1","platform":"youtube"})"), account(R"({"id":"2","platform":"INSTAGRAM"})"),
                                        account(R"({"id":"3","platform":"WHATSAPP"})")};
        // Platforms with an account come first, though not in the accounts' order, and the ones
        // without follow. WHATSAPP has an account but is not offered as a choice.
        QCOMPARE(your_activity::platformChoices(accounts),
                 (QStringList{"INSTAGRAM", "YOUTUBE", "FACEBOOK", "LINKEDIN", "TWITTER"}));
        // An empty selection means no filter, so even the WhatsApp account, which no choice could
        // select, is kept.
        QCOMPARE(your_activity::filtered(accounts, {}).size(), 3);
        QCOMPARE(your_activity::filtered(accounts, {QStringLiteral("YOUTUBE")}).first().id, QStringLiteral("1"));
        QVERIFY(your_activity::filtered(accounts, {QStringLiteral("FACEBOOK")}).isEmpty());
        QCOMPARE(your_activity::filterLabel({}), QStringLiteral("All platforms"));
        QCOMPARE(your_activity::filterLabel({QStringLiteral("TWITTER")}), QStringLiteral("Twitter / X"));
        QCOMPARE(your_activity::filterLabel({QStringLiteral("TWITTER"), QStringLiteral("YOUTUBE")}), QStringLiteral("2 platforms"));
        // A single chosen platform is named in the subtitle; the noun stays plural whatever the
        // count, as the page test shows with 1.
        QCOMPARE(your_activity::subtitle(0, {QStringLiteral("FACEBOOK")}), QStringLiteral("0 Facebook accounts"));
        QCOMPARE(your_activity::subtitle(3, {}), QStringLiteral("3 connected accounts"));
        // With two platforms chosen the subtitle drops both the names and the word "connected".
        QCOMPARE(your_activity::subtitle(2, {QStringLiteral("FACEBOOK"), QStringLiteral("YOUTUBE")}), QStringLiteral("2 accounts"));
    }

    void columns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        // The limits belong to the narrower layout: exactly 900 gives two columns and exactly 500
        // gives one.
        QTest::newRow("901") << 901.0 << 3;
        QTest::newRow("900") << 900.0 << 2;
        QTest::newRow("501") << 501.0 << 2;
        QTest::newRow("500") << 500.0 << 1;
    }
    void columns()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(your_activity::columns(width), columns);
    }

    void cards()
    {
        // Without a platformUserId the account's own id is used. Its slash is escaped, since a
        // bare one would split the id into two path segments.
        QCOMPARE(your_activity::accountRoute(account(R"({"id":"a/b","platform":"FACEBOOK"})")), QStringLiteral("/your-activity/facebook/a%2Fb"));
        // The platformUserId wins over the id "x", and the platform is lowercased for the route.
        QCOMPARE(your_activity::accountRoute(account(R"({"id":"x","platform":"Instagram","platformUserId":"ig 1"})")),
                 QStringLiteral("/your-activity/instagram/ig%201"));
        YourActivityAccounts model;
        // The first account has no name, status or known platform and so exercises the fallbacks;
        // the second has a username and a lowercase status, which must still count as active.
        model.reset({account(R"({"id":"1","platform":"Mastodon"})"), account(R"({"id":"2","platform":"FACEBOOK","accountStatus":"active","username":"u"})")});
        QCOMPARE(model.data(model.index(0), YourActivityAccounts::NameRole).toString(), QStringLiteral("Mastodon"));
        QCOMPARE(model.data(model.index(0), YourActivityAccounts::StatusRole).toString(), QStringLiteral("UNKNOWN"));
        QVERIFY(!model.data(model.index(0), YourActivityAccounts::ActiveRole).toBool());
        QCOMPARE(model.data(model.index(0), YourActivityAccounts::PlatformLabelRole).toString(), QStringLiteral("Mastodon"));
        // A platform without an icon gives an empty source, while its label keeps the text that
        // came.
        QCOMPARE(model.data(model.index(0), YourActivityAccounts::IconSourceRole).toString(), QString());
        QCOMPARE(model.data(model.index(1), YourActivityAccounts::NameRole).toString(), QStringLiteral("u"));
        QVERIFY(model.data(model.index(1), YourActivityAccounts::ActiveRole).toBool());
        QCOMPARE(model.data(model.index(1), YourActivityAccounts::PlatformLabelRole).toString(), QStringLiteral("Facebook"));
    }

    void pageThroughItsRoute()
    {
        SocialRig s(QString{});
        serve(s, R"([{"id":"1","platform":"facebook","platformUserId":"p1"},{"id":"2","platform":"WHATSAPP"}])");
        auto* page = s.rig().open<YourActivityController>(QStringLiteral("/your-activity"));
        QVERIFY(page);
        QCOMPARE(page->view(), YourActivityController::ViewState::Loading);
        QTRY_COMPARE(page->view(), YourActivityController::ViewState::Content);
        // The target includes the query, so this also checks that the page asks for the social
        // category alone.
        QCOMPARE(s.api().requests().last().target, QStringLiteral("/sm-accounts/?category=SOCIAL"));
        QCOMPARE(page->accounts()->rowCount(), 2);
        page->toggle(QStringLiteral("FACEBOOK"));
        // Read without waiting: toggling filters the accounts already held and needs no new load.
        QCOMPARE(page->accounts()->rowCount(), 1); // the WhatsApp account goes at once
        QCOMPARE(page->subtitle(), QStringLiteral("1 Facebook accounts"));
        page->toggle(QStringLiteral("YOUTUBE"));
        QCOMPARE(page->filterLabel(), QStringLiteral("2 platforms"));
        // A second toggle of the same platform takes it out again.
        page->toggle(QStringLiteral("YOUTUBE"));
        QCOMPARE(page->filterLabel(), QStringLiteral("Facebook"));

        // A failed refresh keeps the accounts and the choice; Retry loads again.
        serve(s, "[]", 500);
        page->refresh();
        QCOMPARE(page->view(), YourActivityController::ViewState::Loading);
        QTRY_COMPARE(page->view(), YourActivityController::ViewState::Error);
        QCOMPARE(page->error(), QStringLiteral("Failed to load accounts"));
        // The Facebook choice made earlier must outlive the failed load, and the one matching
        // account stays in the model.
        QCOMPARE(page->selected(), QStringList{QStringLiteral("FACEBOOK")});
        QCOMPARE(page->accounts()->rowCount(), 1);
        serve(s, "[]");
        page->refresh();
        QTRY_COMPARE(page->view(), YourActivityController::ViewState::Empty);

        // A card opens its account.
        serve(s, R"([{"id":"1","platform":"FACEBOOK","platformUserId":"p/1"}])");
        // Switches the Facebook filter off again, leaving no platform selected for the next load.
        page->toggle(QStringLiteral("FACEBOOK"));
        page->refresh();
        QTRY_COMPARE(page->view(), YourActivityController::ViewState::Content);
        // Must be set before open(), because the account page starts its requests as soon as it is
        // shown.
        s.sm().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, R"({"data":[]})"); });
        page->open(0);
        // The escaped slash survives navigation, so the id p/1 still fits the route's single
        // segment.
        QCOMPARE(s.rig().router().currentLocation(), QStringLiteral("/your-activity/facebook/p%2F1"));
        QVERIFY(s.rig().top<AccountDetailController>());
        QVERIFY(s.sm().waitForRequests(2));
        // Waits until the opened page's posts have finished loading, so the test does not end with
        // that load under way.
        QTRY_VERIFY(s.rig().top<AccountDetailController>()->postList()->view() != PageView::State::Loading);
    }
};

MORVANE_TEST(SocialActivityTest)
#include "social_activity_tests.moc"
