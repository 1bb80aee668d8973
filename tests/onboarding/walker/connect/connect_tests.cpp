// The connect page's controller against the loopback server: which accounts count as connected,
// when "Continue" is allowed and what the hint says, the LinkedIn page choice, what a connect
// sets going, the caption on the clock, the commits and the back arrow.

#include "onboarding/onboarding_rig.h"

#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/app_lifecycle.h"
#include "features/onboarding/walker/onboarding_connect_controller.h"
#include "services/connections/oauth_connect_launcher.h"
#include "features/onboarding/vertical/vertical_onboarding_provider.h"

#include <QTest>

using Page = OnboardingConnectController;

namespace {

// An empty JSON array as text, spliced into a list answer; it is the default for the lists a test
// does not care about.
const char* const kNone = "[]";
// A template and not yet valid JSON: %1 has to be filled through QString::arg() before the text is
// served. It takes either nothing or a further member with its own leading comma, such as
// ,"target":"acme". Neither page is preselected by the options themselves.
const char* const kTwoPages = R"({"needsSelection":true,"options":[{"slug":"acme","displayName":"Acme","isCompany":true},
    {"slug":"asha","displayName":"Asha Rao","isCompany":false}]%1})";

// The loopback server, the services and the page under test in one object. The page is a member
// here while the services belong to the base, so C++ destroys the page first and it cannot outlive
// the services it was built on.
struct ConnectRig : PagesRig {
    std::unique_ptr<Page> page;
    // Takes the three lists as raw JSON array text and registers an answer for each route the page
    // uses in the common case. Nothing is requested yet, so a test can still replace an answer
    // before it calls open().
    explicit ConnectRig(const char* entries, const char* connections = kNone, const char* products = kNone)
        : PagesRig("/onboarding/connect")
    {
        // The array is wrapped by plain concatenation: [{"provider":"x"}] is served as
        // {"connections":[{"provider":"x"}]}. The explicit QByteArray is needed because two C
        // strings cannot be added.
        serve("GET", "/onboarding/persona-connections", 200, QByteArray(R"({"connections":)") + entries + "}");
        serve("GET", "/oauth/connections", 200, QByteArray(R"({"data":)") + connections + "}");
        serve("GET", "/oauth/product-connections", 200, QByteArray(R"({"data":)") + products + "}");
        serve("POST", "/oauth/initiate-connection", 200, R"({"connectionToken":"t","redirectUrl":"/oauth/local-connect"})");
        serve("POST", "/onboarding/scrape/trigger", 200, "{}");
        serve("POST", "/onboarding/substep/connect/connect/commit", 200, "{}");
        serve("POST", "/onboarding/linkedin/select-company", 200, "{}");
        // No page choice by default, so a test with LinkedIn connected is not held back by the
        // picker unless it serves a list that needs a selection.
        serve("GET", "/onboarding/linkedin/companies", 200, R"({"needsSelection":false,"options":[]})");
        // The window's toast layer: without one the queue drops what it is shown.
        env.services().toasts().attachLayer();
    }
    // Tests call this again for a route the constructor already set, to swap its answer. The swap
    // has to come before the action that sends the request, or the earlier answer is the one used.
    void serve(const char* method, const char* path, int status, const QByteArray& body)
    {
        server().route(QString::fromLatin1(method), QString::fromLatin1(path), loopback::Reply::json(status, body));
    }
    // Starts the page and runs the event loop until the view leaves Loading, for 10 s at most. A
    // timeout only warns, so the caller's first check on the view is what fails. The returned
    // reference stays valid as long as the rig keeps this page.
    Page& open()
    {
        page = std::make_unique<Page>(env.services());
        page->start();
        if (!QTest::qWaitFor([this] { return page->view() != Page::View::Loading; }, 10000)) qWarning("the page stayed loading");
        return *page;
    }
    // Waits for the spinner to go, whatever the outcome of the connect. It is also true when no
    // connect was started, so call it after connectProvider().
    bool idle()
    {
        return QTest::qWaitFor([this] { return page->connectingProvider().isEmpty(); }, 10000);
    }
    // Reads what the tiles show rather than the served lists, and returns the provider keys in
    // tile order. Expected lists must therefore follow the order of the entries.
    QStringList connected() const
    {
        QStringList out;
        for (const QVariant& tile : page->tiles())
            if (tile.toMap().value("trailing").value<Page::Trailing>() == Page::Trailing::Connected)
                out << tile.toMap().value("provider").toString();
        return out;
    }
    // The provider and product keys of the last connection started.
    QString started()
    {
        const auto sent = server().requestsTo(QStringLiteral("POST"), QStringLiteral("/oauth/initiate-connection"));
        // The dash is not JSON, so a test that expects a connection fails with a readable
        // difference when none was started.
        if (sent.isEmpty()) return QStringLiteral("-");
        const auto body = nlohmann::ordered_json::parse(sent.last().body.toStdString());
        // Only the two keys of interest are copied, so other members of the request do not disturb
        // the comparison. The ordered type keeps provider before product in the dump, which
        // matters because the result is compared as text. Without a product the result is just
        // {"provider":"linkedin"}.
        nlohmann::ordered_json keys{{"provider", body.value("provider", "")}};
        if (body.contains("product")) keys["product"] = body["product"];
        return QString::fromStdString(keys.dump());
    }
};

} // namespace

// Each test builds its own rig, so no server answers, toasts or clock time carry over between
// tests or data rows. Qt Test runs a slot ending in _data first and then calls its partner once
// for each row.
class ConnectTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What counts as connected, whether "Continue" is allowed and the hint under it.
    void continueRule_data()
    {
        QTest::addColumn<QByteArray>("entries");
        QTest::addColumn<QByteArray>("connections");
        QTest::addColumn<QByteArray>("products");
        QTest::addColumn<QStringList>("connected");
        QTest::addColumn<bool>("canContinue");
        QTest::addColumn<QString>("hint");
        // Both lists hold something that looks right, a connection named instagram and a connected
        // Meta product, yet the tile stays unconnected because neither is the product key it is
        // matched by.
        QTest::newRow("instagram: an OAuth connection of that name does not count")
            << QByteArray(R"([{"provider":"instagram"}])") << QByteArray(R"([{"provider":"instagram","connected":true}])")
            << QByteArray(R"([{"product":"meta_facebook","connected":true}])") << QStringList{} << false
            << "Connect one account so we have somewhere to start.";
        QTest::newRow("instagram: its meta_instagram product counts")
            << QByteArray(R"([{"provider":"instagram"}])") << QByteArray(kNone)
            << QByteArray(R"([{"product":"meta_instagram","connected":true}])") << QStringList{"instagram"} << true << "";
        // The list is read in order and the last entry for a provider decides: x is true, then
        // false, so nothing is connected.
        QTest::newRow("a later connection of the provider wins")
            << QByteArray(R"([{"provider":"x"}])")
            << QByteArray(R"([{"provider":"x","connected":true},{"provider":"x","connected":false}])") << QByteArray(kNone)
            << QStringList{} << false << "Connect one account so we have somewhere to start.";
        // Required entries are checked one by one. LinkedIn is satisfied but x is not, so having
        // an account connected is not enough and the hint changes from "one account" to "the
        // required account".
        QTest::newRow("two required, one connected")
            << QByteArray(R"([{"provider":"linkedin","requirement":"required"},{"provider":"x","requirement":"required"}])")
            << QByteArray(R"([{"provider":"linkedin","connected":true}])") << QByteArray(kNone) << QStringList{"linkedin"}
            << false << "Connect the required account to continue.";
        // A group needs one member: x covers social, so reddit may stay unconnected. The video
        // group has only tiktok, which is not connected, and that alone blocks "Continue".
        QTest::newRow("group social connected, group video not")
            << QByteArray(R"([{"provider":"x","requirement":{"atLeastOneOf":"social"}},)"
                          R"({"provider":"reddit","requirement":{"atLeastOneOf":"social"}},)"
                          R"({"provider":"tiktok","requirement":{"atLeastOneOf":"video"}}])")
            << QByteArray(R"([{"provider":"x","connected":true}])") << QByteArray(kNone) << QStringList{"x"} << false
            << "Connect at least one highlighted account to continue.";
        // The two lists are combined here: LinkedIn is met by the OAuth list and the video group
        // by YouTube's product key, so tiktok is not needed. The hint is empty once "Continue" is
        // allowed.
        QTest::newRow("every group and requirement met")
            << QByteArray(R"([{"provider":"linkedin","requirement":"required"},)"
                          R"({"provider":"tiktok","requirement":{"atLeastOneOf":"video"}},{"provider":"youtube","requirement":{"atLeastOneOf":"video"}}])")
            << QByteArray(R"([{"provider":"linkedin","connected":true}])")
            << QByteArray(R"([{"product":"google_youtube","connected":true}])") << QStringList{"linkedin", "youtube"} << true
            << "";
        // A recommendation does not act as a requirement, but with no requirement at all at least
        // one account must still be connected.
        QTest::newRow("nothing connected, no requirement")
            << QByteArray(R"([{"provider":"linkedin","recommended":true},{"provider":"reddit"}])") << QByteArray(kNone)
            << QByteArray(kNone) << QStringList{} << false << "Connect one account so we have somewhere to start.";
    }
    void continueRule()
    {
        QFETCH(QByteArray, entries);
        QFETCH(QByteArray, connections);
        QFETCH(QByteArray, products);
        QFETCH(QStringList, connected);
        QFETCH(bool, canContinue);
        QFETCH(QString, hint);
        ConnectRig rig(entries.constData(), connections.constData(), products.constData());
        auto& page = rig.open();
        // Checked before the rest, so that a page that failed to load is not mistaken for one with
        // no connected accounts.
        QCOMPARE(page.view(), Page::View::List);
        QCOMPARE(rig.connected(), connected);
        QCOMPARE(page.canContinue(), canContinue);
        QCOMPARE(page.continueHint(), hint);
    }

    // The tile's name and badge come from the fixed tables.
    void tileChrome()
    {
        // One entry for each kind of badge, then two without a table entry: an unknown provider
        // keeps a name made from its key and has no icon, and an empty key is shown as "Account".
        ConnectRig rig(R"([{"provider":"linkedinCommunity","requirement":"required"},{"provider":"instagram","requirement":{"atLeastOneOf":"social"}},
            {"provider":"tiktok","recommended":true},{"provider":"mastodon"},{"provider":""}])");
        auto& page = rig.open();
        QStringList shown;
        for (const QVariant& tile : page.tiles()) {
            const QVariantMap map = tile.toMap();
            // The badge is compared by its integer value, so reordering the enum breaks this test.
            // In the order of the entries, required gives 1, a group 2, recommended 3 and no mark
            // 0.
            shown << map.value("name").toString() + QLatin1Char('/') + QString::number(int(map.value("badge").value<Page::Badge>()))
                         + QLatin1Char('/') + map.value("iconAsset").toString();
        }
        QCOMPARE(shown, (QStringList{"LinkedIn Community/1/assets/icons/marks/linkedin.svg",
                                     "Instagram/2/assets/icons/marks/instagram.svg", "TikTok/3/assets/icons/marks/tiktok.svg",
                                     "Mastodon/0/", "Account/0/"}));
    }

    // The persona connections are asked for the picked role's profession type, "OTHER" without one.
    void professionType_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("asked");
        QTest::newRow("none recorded") << "" << "OTHER";
        QTest::newRow("a role of the catalogue") << "founder" << "FOUNDER";
        // A role the catalogue does not hold is not passed on to the server; it is asked for in
        // the same way as no role.
        QTest::newRow("an unknown role") << "astronaut" << "OTHER";
    }
    void professionType()
    {
        QFETCH(QString, role);
        QFETCH(QString, asked);
        ConnectRig rig(kNone);
        // The role has to be recorded before the page starts, because the single request checked
        // below is sent while it loads. The empty row skips the call, so that nothing is recorded
        // at all.
        if (!role.isEmpty()) verticalOnboardingOf(rig.env.services())->select(QStringLiteral("role"), role);
        rig.open();
        const auto sent = rig.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/onboarding/persona-connections"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.last().queryValue(QStringLiteral("professionType")), asked);
    }

    // The three reads are all in flight at once, and the page loads only when all have answered.
    void readsSideBySide()
    {
        ConnectRig rig(R"([{"provider":"linkedin"}])");
        // Holding begins before start(), so that no answer can slip through. Reads made one after
        // the other would leave the held count at 1, and reaching 3 proves that none waits for
        // another. open() is not used here, since it would wait for a load that cannot finish
        // while the answers are held.
        rig.server().setHeld(true);
        rig.page = std::make_unique<Page>(rig.env.services());
        rig.page->start();
        QTRY_COMPARE(rig.server().heldCount(), 3);
        QCOMPARE(rig.page->view(), Page::View::Loading);
        // Holding is switched off before the stored answers are let go, so a request sent in
        // reaction to them is answered normally.
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QTRY_COMPARE(rig.page->view(), Page::View::List);
    }

    // A connect: the target of the page's row, the connection lists read again, the scrape
    // asked for and the caption on the tile; a LinkedIn connect reads the company list.
    void connectSetsGoing_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("started");
        QTest::addColumn<int>("companyReads");
        // The product that is started differs from the one that marks the tile as connected:
        // Instagram starts with meta_facebook, while continueRule() shows that only meta_instagram
        // makes the tile count.
        QTest::newRow("instagram through facebook") << "instagram" << R"({"provider":"facebook","product":"meta_facebook"})" << 0;
        QTest::newRow("youtube through google") << "youtube" << R"({"provider":"google","product":"google_youtube"})" << 0;
        QTest::newRow("linkedin as it is") << "linkedin" << R"({"provider":"linkedin"})" << 1;
        // A provider without a row of its own is sent under the key it was given, with no product.
        QTest::newRow("an unknown word as it is") << "mastodon" << R"({"provider":"mastodon"})" << 0;
    }
    void connectSetsGoing()
    {
        QFETCH(QString, provider);
        QFETCH(QString, started);
        QFETCH(int, companyReads);
        ConnectRig rig(R"([{"provider":"instagram"},{"provider":"youtube"},{"provider":"linkedin"},{"provider":"mastodon"}])");
        auto& page = rig.open();
        // Nothing is connected at opening, so no scrape has been asked for yet and the one counted
        // further down must come from the connect.
        QCOMPARE(rig.count("POST", "/onboarding/scrape/trigger"), 0);
        page.connectProvider(provider);
        // The spinner has to be set before connectProvider() returns, because no event has run
        // between the two lines.
        QCOMPARE(page.connectingProvider(), provider);
        QVERIFY(rig.idle());
        QCOMPARE(rig.started(), started);
        // One read came from opening the page and one from the finished connect.
        QCOMPARE(rig.count("GET", "/oauth/connections"), 2);
        QCOMPARE(rig.count("GET", "/oauth/product-connections"), 2);
        QTRY_COMPARE(rig.count("POST", "/onboarding/scrape/trigger"), 1);
        // The lists served after the connect are still empty, so the caption follows the outcome
        // of the sign-in and not the tile's state in the lists.
        QCOMPARE(page.justConnected(), provider);
        QTRY_COMPARE(rig.count("GET", "/onboarding/linkedin/companies"), companyReads);
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList{});
    }

    // The sign-in window's outcomes: the spinner always goes; a closed window says nothing.
    void connectOutcomes_data()
    {
        // The window column has three readings, told apart in connectOutcomes(): the exact word
        // "canceled", a text that starts with "error" and serves as the returned status, and any
        // other text, which becomes the message of a failed window.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<int>("scrapes");
        QTest::newRow("closed by the user") << "canceled" << QStringList{} << 0;
        // The error kind is failed here, not canceled, so the silence comes from the word in the
        // message.
        QTest::newRow("failed with CANCELED in its text") << "Sign-in CANCELED" << QStringList{} << 0;
        // The window's own text does not reach the user; the toast is a general sentence.
        QTest::newRow("the window failed") << "page crashed" << QStringList{"info|Couldn't connect. Try again.|"} << 0;
        // The status carries a further query parameter, and its value is percent-decoded before it
        // is shown: Token%20expired becomes "Token expired".
        QTest::newRow("status error with a message") << "error&message=Token%20expired"
                                                     << QStringList{"info|Token expired|"} << 0;
        QTest::newRow("status error without one") << "error" << QStringList{"info|Unknown result|"} << 0;
    }
    void connectOutcomes()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, toasts);
        QFETCH(int, scrapes);
        ConnectRig rig(R"([{"provider":"linkedin"}])");
        // The comparison is exact and case-sensitive, so "Sign-in CANCELED" does not match and
        // falls through to the failed kind in the last branch. The outcome is set before the
        // connect starts, as the sign-in answers from it.
        if (window == QLatin1String("canceled")) rig.signIn->error = WebAuthError(WebAuthError::Kind::canceled, "closed");
        else if (window.startsWith(QLatin1String("error"))) rig.signIn->status = window;
        else rig.signIn->error = WebAuthError(WebAuthError::Kind::failed, window.toStdString());
        auto& page = rig.open();
        page.connectProvider(QStringLiteral("linkedin"));
        QVERIFY(rig.idle());
        QCOMPARE(page.tiles().first().toMap().value("trailing").value<Page::Trailing>(), Page::Trailing::Connect);
        QCOMPARE(toastLines(rig.env.services().toasts()), toasts);
        QCOMPARE(page.justConnected(), QString());
        QCOMPARE(rig.count("POST", "/onboarding/scrape/trigger"), scrapes);
    }

    // The page picker is offered for a connection with pages to pick; attaching reads the lists a
    // third time. Without a picker installed nothing is shown and the flow goes on.
    void pagePicker_data()
    {
        // The outcome travels as an int, since that column type needs no registration; the 0 in
        // the row without a picker is not used. The list reads are 2 for opening and connecting,
        // plus 1 when pages were attached.
        QTest::addColumn<bool>("installed");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("pickerCalls");
        QTest::addColumn<int>("listReads");
        QTest::newRow("no picker installed") << false << 0 << 0 << 2;
        QTest::newRow("pages attached") << true << int(OAuthAssetPickerOutcome::attached) << 1 << 3;
        QTest::newRow("skipped") << true << int(OAuthAssetPickerOutcome::skipped) << 1 << 2;
    }
    void pagePicker()
    {
        QFETCH(bool, installed);
        QFETCH(int, outcome);
        QFETCH(int, pickerCalls);
        QFETCH(int, listReads);
        ConnectRig rig(R"([{"provider":"linkedin"}])");
        // A successful status can carry more parameters after it. pendingSelection=true is what
        // makes the flow ask for the picker.
        rig.signIn->status = QStringLiteral("success&pendingSelection=true&provider=linkedin");
        int calls = 0;
        if (installed) {
            // Installed before the connect, because the flow looks for a picker while it runs. The
            // lambda is a coroutine that awaits nothing, so its body, and with it the use of the
            // captured counter, is over within the call.
            oauth_connect::of(rig.env.services()).presentOAuthAssetPicker =
                [&calls, outcome](QObject*, QString) -> QCoro::Task<OAuthAssetPickerResult> {
                ++calls;
                co_return OAuthAssetPickerResult{OAuthAssetPickerOutcome(outcome), 1, 0};
            };
        }
        auto& page = rig.open();
        page.connectProvider(QStringLiteral("linkedin"));
        // The counts below are compared without waiting, so the picker and the third read have to
        // be finished by the time the caption appears.
        QTRY_COMPARE(page.justConnected(), QStringLiteral("linkedin"));
        QCOMPARE(calls, pickerCalls);
        QCOMPARE(rig.count("GET", "/oauth/connections"), listReads);
    }

    // The caption stays 3.2 s on the clock; a second connect moves it and restarts the wait.
    void captionOnTheClock()
    {
        // The clock is moved by hand. The first caption starts at 0 ms and the second at 2000 ms,
        // so the old wait would end at 3200 ms and the new one ends at 5200 ms.
        ConnectRig rig(R"([{"provider":"linkedin"},{"provider":"reddit"}])");
        auto& page = rig.open();
        page.connectProvider(QStringLiteral("linkedin"));
        QTRY_COMPARE(page.justConnected(), QStringLiteral("linkedin"));
        rig.env.clock().advance(std::chrono::milliseconds(2000));
        page.connectProvider(QStringLiteral("reddit"));
        QTRY_COMPARE(page.justConnected(), QStringLiteral("reddit"));
        // The first wait ends here and leaves the second tile's caption alone.
        rig.env.clock().advance(std::chrono::milliseconds(1500));
        // settle() lets pending work run before the check. QTRY_COMPARE would pass at the first
        // look and miss a caption that is cleared a moment later.
        QVERIFY(settle());
        QCOMPARE(page.justConnected(), QStringLiteral("reddit"));
        // Since the second connect 1500 + 1699 = 3199 ms have passed, one short of the limit, so
        // the caption must still be there. The single millisecond that follows ends it.
        rig.env.clock().advance(std::chrono::milliseconds(1699));
        QVERIFY(settle());
        QCOMPARE(page.justConnected(), QStringLiteral("reddit"));
        rig.env.clock().advance(std::chrono::milliseconds(1));
        QTRY_COMPARE(page.justConnected(), QString());
    }

    // The LinkedIn page picker: where it stands, its form, and what it does to "Continue".
    void linkedInPicker_data()
    {
        // split is the number of tiles that stand above the picker, and -1 means there is no
        // picker. In that case the form column is not compared, so its value there has no meaning.
        QTest::addColumn<QByteArray>("entries");
        QTest::addColumn<QByteArray>("companies");
        QTest::addColumn<int>("split");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("confirmedLine");
        QTest::addColumn<bool>("canContinue");
        QTest::addColumn<QString>("hint");
        QTest::newRow("no choice needed") << QByteArray(R"([{"provider":"linkedin"}])")
                                          << QByteArray(R"({"needsSelection":false})") << -1 << 0 << "I'll read your page." << true << "";
        // Both LinkedIn tiles count, so the picker comes after the second one: split is 2 and
        // reddit follows it.
        QTest::newRow("a choice, after the last LinkedIn tile")
            << QByteArray(R"([{"provider":"linkedin"},{"provider":"linkedinCommunity"},{"provider":"reddit"}])")
            << QByteArray(QString::fromLatin1(kTwoPages).arg(QString()).toLatin1()) << 2 << int(Page::PickerForm::Choosing)
            << "I'll read your page." << false << "Choose which LinkedIn page I should read.";
        // LinkedIn is connected on the server but has no tile, so the picker goes after both tiles
        // and still holds "Continue" back.
        QTest::newRow("a choice without a LinkedIn tile: after the list")
            << QByteArray(R"([{"provider":"reddit"},{"provider":"instagram"}])")
            << QByteArray(QString::fromLatin1(kTwoPages).arg(QString()).toLatin1()) << 2 << int(Page::PickerForm::Choosing)
            << "I'll read your page." << false << "Choose which LinkedIn page I should read.";
        // The fragment fills %1 right after the options array, giving ...],"target":"acme"}. The
        // slug matches an option, so the choice counts as made and the line shows that option's
        // display name.
        QTest::newRow("the server's target is an option")
            << QByteArray(R"([{"provider":"linkedin"}])")
            << QByteArray(QString::fromLatin1(kTwoPages).arg(QStringLiteral(R"(,"target":"acme")")).toLatin1()) << 1
            << int(Page::PickerForm::Confirmed) << "I'll read Acme." << true << "";
        // A target that matches no slug is treated as no choice, so the user still has to pick.
        QTest::newRow("a target that is no option")
            << QByteArray(R"([{"provider":"linkedin"}])")
            << QByteArray(QString::fromLatin1(kTwoPages).arg(QStringLiteral(R"(,"target":"other")")).toLatin1()) << 1
            << int(Page::PickerForm::Choosing) << "I'll read your page." << false << "Choose which LinkedIn page I should read.";
    }
    void linkedInPicker()
    {
        QFETCH(QByteArray, entries);
        QFETCH(QByteArray, companies);
        QFETCH(int, split);
        QFETCH(int, form);
        QFETCH(QString, confirmedLine);
        QFETCH(bool, canContinue);
        QFETCH(QString, hint);
        // LinkedIn and reddit are connected and no entry has a requirement. The connection rule is
        // thus already met in each row, and only the picker can decide whether "Continue" is
        // allowed.
        ConnectRig rig(entries.constData(), R"([{"provider":"linkedin","connected":true},{"provider":"reddit","connected":true}])");
        // Replaces the rig's default before open(), since a page that opens with LinkedIn
        // connected reads the companies by itself.
        rig.serve("GET", "/onboarding/linkedin/companies", 200, companies);
        auto& page = rig.open();
        QTRY_COMPARE(rig.count("GET", "/onboarding/linkedin/companies"), 1);
        // A counted request says only that the server was asked. The answer may still be on its
        // way, so the form must leave Fetching before it is compared.
        QTRY_VERIFY(page.pickerForm() != Page::PickerForm::Fetching);
        QCOMPARE(page.pickerSplit(), split);
        if (split >= 0) QCOMPARE(int(page.pickerForm()), form);
        QCOMPARE(page.confirmedLine(), confirmedLine);
        QCOMPARE(page.canContinue(), canContinue);
        QCOMPARE(page.continueHint(), hint);
    }

    // Confirming a page: the slug sent, the picker confirmed and a scrape asked for; a failure
    // says so in the picker and lets the user confirm again.
    void confirmCompany_data()
    {
        // One scrape comes from opening with an account already connected. A saved choice asks for
        // a second one, and a refused choice leaves the count at 1.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("scrapes");
        QTest::newRow("saved") << 200 << true << "" << 2;
        QTest::newRow("refused") << 500 << false << "Couldn't save that choice. Please try again." << 1;
    }
    void confirmCompany()
    {
        QFETCH(int, status);
        QFETCH(bool, confirmed);
        QFETCH(QString, error);
        QFETCH(int, scrapes);
        ConnectRig rig(R"([{"provider":"linkedin"}])", R"([{"provider":"linkedin","connected":true}])");
        rig.serve("GET", "/onboarding/linkedin/companies", 200, QString::fromLatin1(kTwoPages).arg(QString()).toLatin1());
        rig.serve("POST", "/onboarding/linkedin/select-company", status, "{}");
        auto& page = rig.open();
        QTRY_COMPARE(page.companyOptions().size(), 2);
        // No target was served, so nothing is selected and there is nothing to confirm until
        // selectCompany() is called.
        QVERIFY(!page.canConfirmCompany());
        page.selectCompany(QStringLiteral("asha"));
        QVERIFY(page.canConfirmCompany());
        page.confirmCompany();
        // Saving must show as soon as confirmCompany() returns; the answer can only arrive once
        // the event loop runs again in the next line.
        QVERIFY(page.companySaving());
        QTRY_VERIFY(!page.companySaving());
        QCOMPARE(rig.lastBody("POST", "/onboarding/linkedin/select-company"), QStringLiteral(R"({"slug":"asha"})"));
        QCOMPARE(page.companyConfirmed(), confirmed);
        QCOMPARE(page.companyError(), error);
        // The selection outlives the refusal, so the user can try again without picking the page a
        // second time.
        if (!confirmed) QVERIFY(page.canConfirmCompany());
        // LinkedIn is connected and nothing is required, so the unconfirmed choice is the one
        // thing that can block "Continue" here.
        QCOMPARE(page.canContinue(), confirmed);
        if (confirmed) QCOMPARE(page.confirmedLine(), QStringLiteral("I'll read Asha Rao."));
        QTRY_COMPARE(rig.count("POST", "/onboarding/scrape/trigger"), scrapes);
    }

    // The commits: continue with the connected entries, skip with none; a saved commit replaces
    // the location with the walker; a refused one says so and leaves the page usable.
    void commits_data()
    {
        QTest::addColumn<bool>("skip");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("toasts");
        // The bodies are compared as text, so the order of keys and providers is part of the
        // check. Providers follow the tiles, not the order in which the two connection lists name
        // them.
        const QString both = QStringLiteral(R"({"editedOutputs":{"selectedProviders":["linkedin","instagram"]}})");
        // Skipping sends an empty list even though two accounts are connected in this rig.
        const QString skipped = QStringLiteral(R"({"editedOutputs":{"selectedProviders":[],"skipped":true}})");
        QTest::newRow("continue") << false << 200 << both << "/onboarding/walker" << QStringList{};
        QTest::newRow("skip") << true << 200 << skipped << "/onboarding/walker" << QStringList{};
        QTest::newRow("continue refused") << false << 500 << both << "/onboarding/connect"
                                          << QStringList{"info|I couldn't save that. Please try again.|"};
        QTest::newRow("skip refused") << true << 422 << skipped << "/onboarding/connect"
                                      << QStringList{"info|I couldn't save that. Please try again.|"};
    }
    void commits()
    {
        QFETCH(bool, skip);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, location);
        QFETCH(QStringList, toasts);
        // Of the three entries reddit is not connected, and twitter is connected but has no tile.
        // Neither may appear in the commit, which leaves linkedin and instagram.
        ConnectRig rig(R"([{"provider":"linkedin"},{"provider":"instagram"},{"provider":"reddit"}])",
                       R"([{"provider":"linkedin","connected":true},{"provider":"twitter","connected":true}])",
                       R"([{"product":"meta_instagram","connected":true}])");
        rig.serve("POST", "/onboarding/substep/connect/connect/commit", status, "{}");
        auto& page = rig.open();
        // One scrape for the accounts already connected when the page opened.
        QTRY_COMPARE(rig.count("POST", "/onboarding/scrape/trigger"), 1);
        // Holding starts after the opening scrape has been counted. It keeps the commit
        // unanswered, so the submitting state can be looked at without a race.
        rig.server().setHeld(true);
        if (skip) page.skip();
        else page.continueOnboarding();
        QVERIFY(page.submitting());
        // While a commit is on its way "Continue" is off without a hint, because the user has
        // nothing left to do.
        QCOMPARE(page.continueHint(), QString());
        QVERIFY(!page.canContinue());
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QTRY_COMPARE(rig.count("POST", "/onboarding/substep/connect/connect/commit"), 1);
        // The two waits cover both outcomes. After a saved commit the change of location takes
        // time; after a refused one the location already matches, and the toast is what has to be
        // waited for. Only then are the checks below meaningful.
        QTRY_COMPARE(rig.location(), location);
        QTRY_COMPARE(toastLines(rig.env.services().toasts()), toasts);
        QCOMPARE(rig.lastBody("POST", "/onboarding/substep/connect/connect/commit"), body);
        if (status != 200) {
            QVERIFY(!page.submitting());
            QCOMPARE(page.view(), Page::View::List);
            QVERIFY(page.canContinue());
        }
    }

    // An empty list shows the empty view; a refused "Keep going" turns it into the error view,
    // whose Retry loads again.
    void emptyThenRefusedKeepGoing()
    {
        // With no list to fall back on, a refused commit here becomes the error view. In commits()
        // the same refusal keeps the list and shows a toast instead.
        ConnectRig rig(kNone);
        rig.serve("POST", "/onboarding/substep/connect/connect/commit", 500, R"({"message":"down"})");
        auto& page = rig.open();
        QCOMPARE(page.view(), Page::View::Empty);
        page.skip();
        QTRY_COMPARE(page.view(), Page::View::Error);
        QVERIFY(!page.errorText().isEmpty());
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList{});
        page.retry();
        // The second request is awaited first, which shows that Retry loads the list again. The
        // server still has no entries, so the page ends in the empty view once more.
        QTRY_COMPARE(rig.count("GET", "/onboarding/persona-connections"), 2);
        QTRY_COMPARE(page.view(), Page::View::Empty);
    }

    // A list that does not read is the error view with the failure's text.
    void failedLoad()
    {
        ConnectRig rig(kNone);
        // The status is 200 and the body is valid JSON, but it is an array where an object is
        // expected, so the failure comes from reading the answer and not from the request.
        rig.serve("GET", "/onboarding/persona-connections", 200, R"(["not a map"])");
        auto& page = rig.open();
        QCOMPARE(page.view(), Page::View::Error);
        // Only the start is compared, as the rest of the text depends on the parser. The full text
        // is printed if the check fails.
        QVERIFY2(page.errorText().startsWith(QStringLiteral("Unexpected GET /onboarding/persona-connections shape: ")),
                 qPrintable(page.errorText()));
    }

    // The back arrow: the walker when the walker stepped back, else the persona pick; once.
    void back_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("location");
        QTest::newRow("stepped back") << 200 << "/onboarding/walker";
        // An empty answer is not an error, yet it means the walker did not step back, so it leads
        // to the same place as a failure.
        QTest::newRow("204") << 204 << "/onboarding/persona-pick";
        QTest::newRow("failed") << 500 << "/onboarding/persona-pick";
    }
    void back()
    {
        QFETCH(int, status);
        QFETCH(QString, location);
        ConnectRig rig(kNone);
        // A 204 response carries no body, so it needs its own kind of reply.
        rig.server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/walker/back"),
                           status == 204 ? loopback::Reply::empty(204) : loopback::Reply::json(status, R"({"ok":true})"));
        auto& page = rig.open();
        // Both calls are made before the event loop runs, so the second arrives while the first
        // request is still open and must be ignored. The final count of 1 checks this.
        page.back();
        page.back();
        QTRY_COMPARE(rig.location(), location);
        QCOMPARE(rig.count("POST", "/onboarding/walker/back"), 1);
    }

    // Each return to the foreground reads both connection lists again.
    void refreshOnResume()
    {
        ConnectRig rig(R"([{"provider":"instagram"}])");
        auto& page = rig.open();
        QVERIFY(!page.isConnected(QStringLiteral("instagram")));
        // This answer is a bare array, while the rig wraps its lists in a data member; the test
        // relies on both shapes being read. It has to be in place before the signal below, which
        // starts the new read.
        rig.serve("GET", "/oauth/product-connections", 200, R"([{"product":"meta_instagram","connected":true}])");
        Q_EMIT rig.env.services().lifecycle().resumed();
        QTRY_VERIFY(page.isConnected(QStringLiteral("instagram")));
        // One read from opening the page and one from the resume, although only the product list
        // had changed.
        QCOMPARE(rig.count("GET", "/oauth/connections"), 2);
    }
};

// The test class is declared in a .cpp file, so the moc output must be included below in the same
// file; without it the class's meta-object is missing at link time.
MORVANE_TEST(ConnectTest)

#include "connect_tests.moc"
