/*
 * Drives the accounts settings page against a loopback server and a scripted sign-in window, and
 * reads the outcome from rows, toasts, routes and request counts. AccountsRig builds the root and
 * sets the server's answers; a test then opens the page, which loads its lists, and acts on it. A
 * connect first asks the server for a token, then passes through the sign-in window and, for some
 * outcomes, an asset picker that the test answers. Where nothing more should follow, a test calls
 * settle() before it compares, so that a late toast, page or request would show.
 */
#include "support/feature_rig.h"
#include "support/scripted_sign_in.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "app/x_link_hijack_guard.h"
#include "features/connections/accounts_connections_controller.h"
#include "features/connections/connections_feature.h"
#include "services/connections/oauth_connect_launcher.h"
#include "storage/preference_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray kNoConnections = R"({"data":[]})";

// The accounts page over a root whose sign-in window is scripted, with the picker the test
// decides and the three lists served as given.
struct AccountsRig {
    // Shared with the root, so a test can still change what the window does after the root is
    // built. It is declared before rig because rig's initialiser uses it.
    std::shared_ptr<ScriptedSignInWindow> window = std::make_shared<ScriptedSignInWindow>();
    FeatureRig<ConnectionsFeature> rig{FeatureRig<ConnectionsFeature>::Seams{ScriptedSignInWindow::seamsWith(window)}};
    QStringList pickerCalls;
    // Left as constructed unless a test sets it; connectOutcomes relies on that for a picker that
    // wasn't shown.
    OAuthAssetPickerResult pickerAnswer;

    AccountsRig(const QByteArray& connections = kNoConnections, const QByteArray& products = R"({"data":[]})",
                const QByteArray& issues = R"({"issues":[]})")
    {
        serve(connections, products, issues);
        // The first step of an OAuth connect: a token and the address for the sign-in window. A
        // test may route the same path again to make this step fail.
        rig.server().route("POST", "/oauth/initiate-connection",
                           loopback::Reply::json(200, R"({"connectionToken":"t","redirectUrl":"/oauth/start"})"));
        // Takes the place of the real picker. The answer is read at the time of the call, so a
        // test may set it after construction; the lambda holds this, so the rig must stay where it
        // was built.
        oauth_connect::of(rig.core()).presentOAuthAssetPicker = [this](QObject*, QString provider) -> QCoro::Task<OAuthAssetPickerResult> {
            pickerCalls << provider;
            co_return pickerAnswer;
        };
    }
    // A test may call this again to change what the next refresh gets.
    void serve(const QByteArray& connections, const QByteArray& products, const QByteArray& issues)
    {
        rig.server().route("GET", "/oauth/connections", loopback::Reply::json(200, connections));
        rig.server().route("GET", "/oauth/product-connections", loopback::Reply::json(200, products));
        rig.server().route("GET", "/bios/connections/health-issues", loopback::Reply::json(200, issues));
    }
    AccountsConnectionsPageController* open()
    {
        auto* page = rig.open<AccountsConnectionsPageController>(QStringLiteral("/settings/accounts"));
        // The lists arrive after the page appears, hence the wait. Its result isn't used: a page
        // that isn't ready within 10 seconds is returned as it is, for the caller's checks to fail
        // on. Null means that the page didn't open.
        if (page) (void)QTest::qWaitFor([page] { return page->view() == AccountsConnectionsPageController::View::Ready; }, 10000);
        return page;
    }
    // One of the list requests stands for the whole load, so this counts loads, not requests.
    int loads() { return rig.server().count("GET", "/oauth/product-connections"); }
    const PageEntry* top() { return rig.router().currentPage(); }
};

const AccountsConnectorRow* rowOf(AccountsConnectionsPageController* page, const QString& key)
{
    // Labels are skipped so that a group heading isn't taken for an entry. The tests look a row up
    // again after a refresh rather than keep the pointer; null means that there is no such entry.
    for (const AccountsConnectorRow& r : page->rows()->rows())
        if (!r.isLabel && r.key == key) return &r;
    return nullptr;
}

// The actions an entry shows, in one word each.
QString actionsOf(const AccountsConnectorRow* r)
{
    // A word instead of a null access, so a failed comparison says that the row is missing.
    if (!r) return QStringLiteral("missing");
    QStringList out;
    // The order of these lines is the order in the expected strings: settings first, check last.
    if (r->showSettings) out << "settings";
    if (r->showFinishSetup) out << "finish";
    if (r->showReconnect) out << "reconnect";
    if (r->showDisconnect) out << "disconnect";
    if (r->showConnect) out << "connect";
    if (r->showCheck) out << "check";
    return out.join(',');
}

} // namespace

class AccountsPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void viewMode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("mode");
        // An empty string means that nothing is stored; the test then writes no preference at all.
        QTest::newRow("none") << "" << "function";
        QTest::newRow("grid is ignored") << "grid" << "function";
        QTest::newRow("provider") << "provider" << "provider";
    }
    void viewMode()
    {
        QFETCH(QString, stored);
        QFETCH(QString, mode);
        AccountsRig a;
        // Has to be in place before the page opens and picks its mode.
        if (!stored.isEmpty()) a.rig.core().preferences().setString("connectors_view_mode", stored);
        auto* page = a.open();
        QVERIFY(page);
        QCOMPARE(page->viewMode(), mode);
        // The first row is a group label, so its title tells which grouping was really used.
        QCOMPARE(page->rows()->rows().first().title, mode == "provider" ? QStringLiteral("GOOGLE") : QStringLiteral("SOCIAL"));
        // An unknown mode is ignored here too, not just when it comes from storage.
        page->setViewMode("grid");
        QCOMPARE(page->viewMode(), mode);
        // Switches to the other mode, which must be stored under the same key that the page
        // started from.
        page->setViewMode(mode == "provider" ? "function" : "provider");
        QCOMPARE(a.rig.core().preferences().getString("connectors_view_mode"),
                 std::optional<QString>(mode == "provider" ? "function" : "provider"));
    }

    void connectedOnlyWithNothingConnected()
    {
        AccountsRig a;
        auto* page = a.open();
        QVERIFY(page->rows()->count() > 0);
        page->toggleConnectedOnly();
        // With nothing connected the group labels disappear as well, not only the entries.
        QCOMPARE(page->rows()->count(), 0);
    }

    // What each entry shows from the server's lists.
    void entryStates()
    {
        // One load covers many states: linkedin comes from the provider list, the products from
        // the second list, and twitter and razorpay are in neither.
        AccountsRig a(R"({"data":[{"provider":"linkedin","connected":true}]})",
                      R"({"data":[
            {"product":"meta_instagram","provider":"facebook","connected":true,"accountCount":1},
            {"product":"meta_whatsapp","provider":"facebook","connected":true,"status":"pending_assets"},
            {"product":"google_youtube","provider":"google","connected":false,"status":"needs_attention"},
            {"product":"zoho_books","provider":"zoho","connected":true,"accountCount":3,
             "connections":[{"id":"a","providerAccountId":"1"},{"id":"b","providerAccountId":"2"},{"id":"c","providerAccountId":"3"}]},
            {"product":"zoho_crm","provider":"zoho","connected":true,"accountCount":3,
             "connections":[{"id":"d","providerAccountId":"4"},{"id":"e","providerAccountId":"5"}]},
            {"product":"zoho_desk","provider":"zoho","connected":true,"accountCount":1,"connections":[{"id":"f","providerAccountId":"6"}]}]})");
        auto* page = a.open();
        QCOMPARE(actionsOf(rowOf(page, "meta_instagram")), QStringLiteral("check"));
        // Connected with assets still pending, so finishing is offered next to the settings.
        QCOMPARE(actionsOf(rowOf(page, "meta_whatsapp")), QStringLiteral("settings,finish"));
        // Not connected, yet needs_attention turns the plain connect into a finish step with its
        // own sentence.
        QCOMPARE(actionsOf(rowOf(page, "google_youtube")), QStringLiteral("finish"));
        QCOMPARE(rowOf(page, "google_youtube")->attentionText, QStringLiteral("One step left to finish connecting."));
        QCOMPARE(actionsOf(rowOf(page, "linkedin")), QStringLiteral("reconnect,disconnect"));
        QCOMPARE(actionsOf(rowOf(page, "twitter")), QStringLiteral("connect"));
        // Like twitter it is absent from the lists, but it offers its settings even before it is
        // connected.
        QCOMPARE(actionsOf(rowOf(page, "razorpay")), QStringLiteral("settings,connect"));
        QCOMPARE(rowOf(page, "zoho_books")->countText, QStringLiteral("(3)"));
        QCOMPARE(rowOf(page, "zoho_books")->manageText, QStringLiteral("Manage 3 accounts"));
        // The two texts come from different fields: accountCount gives (3), while the connections
        // list, with two entries, gives the number to manage. With a single connection, as in
        // zoho_desk, the number is dropped.
        QCOMPARE(rowOf(page, "zoho_crm")->countText, QStringLiteral("(3)"));
        QCOMPARE(rowOf(page, "zoho_crm")->manageText, QStringLiteral("Manage 2 accounts"));
        QCOMPARE(rowOf(page, "zoho_desk")->manageText, QStringLiteral("Manage account"));
        // The chip of an entry that needs attention starts a connect.
        page->finishSetup("google_youtube");
        QTRY_COMPARE(a.window->openCount(), 1);
        // The request has to name the product, as several entries can share one provider, as the
        // zoho ones do.
        QVERIFY(a.rig.server().requestsTo("POST", "/oauth/initiate-connection").first().body.contains(R"("product":"google_youtube")"));
    }

    // After an OAuth connect: the picker by its rule, the toast by outcome, the first-time settings.
    void connectOutcomes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("callback"); // the callback's query; "closed", "token"
        QTest::addColumn<int>("picked");       // -1: notShown, 0: skipped, n: attached n
        QTest::addColumn<int>("withoutToken");
        // Kind, title and text of the toast, joined by bars; empty when no toast may appear.
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("pickerCalls");
        QTest::addColumn<bool>("settings");
        // Three Pages were attached and one has no token: the toast is still a success, but it
        // tells the user about the reconnect.
        QTest::newRow("pages, one lacks a token")
            << "meta_facebook" << "status=success&provider=facebook&pendingSelection=true" << 3 << 1
            << "success|Connected. 3 Pages added. 1 of them need a reconnect to finish setting up.|" << 1 << false;
        QTest::newRow("one page") << "linkedin" << "status=success&provider=linkedin&pendingSelection=true" << 1 << 0
                                  << "success|Connected. 1 Page added.|" << 1 << true;
        QTest::newRow("skipped") << "linkedin" << "status=success&provider=linkedin&pendingSelection=true" << 0 << 0
                                 << "info|Account linked. You can add Pages anytime from Settings.|" << 1 << true;
        // The picker isn't called when there are no Pages. After a failed fetch, in the next row,
        // it is called once and answers that it wasn't shown.
        QTest::newRow("no pages") << "meta_facebook" << "status=success&provider=facebook&assetOutcome=no_pages" << -1 << 0
                                  << "info|Connected. I didn't find any Pages you manage on this account yet.|" << 0 << false;
        QTest::newRow("pages fetch failed") << "linkedin" << "status=success&provider=linkedin&assetOutcome=pages_fetch_failed" << -1 << 0
                                            << "error|Connected, but I couldn't load your Pages just now.|Tap to try again from Settings."
                                            << 1 << false;
        // This row and the next get the same callback and the same toast; the key decides whether
        // the first-time settings open.
        QTest::newRow("plain success, watched") << "twitter" << "status=success" << -1 << 0 << "success|Connected successfully!|" << 0
                                                << true;
        QTest::newRow("plain success, not watched") << "tiktok" << "status=success" << -1 << 0 << "success|Connected successfully!|"
                                                    << 0 << false;
        QTest::newRow("failed callback") << "tiktok" << "status=error&message=Nope" << -1 << 0 << "error|Nope|" << 0 << false;
        // A message that is present but empty falls back to the general text, so the toast isn't
        // blank.
        QTest::newRow("failed callback, empty message") << "tiktok" << "status=error&message=" << -1 << 0
                                                        << "error|Connection failed|" << 0 << false;
        // Closing the window is the user's own choice, so it is passed over without a toast.
        QTest::newRow("window closed") << "linkedin" << "closed" << -1 << 0 << "" << 0 << false;
        // The server's answer has no token to go on with, so the test doesn't wait for a sign-in
        // window in this row.
        QTest::newRow("no connection token") << "linkedin" << "token" << -1 << 0 << "error|Failed to connect|" << 0 << false;
    }
    void connectOutcomes()
    {
        QFETCH(QString, key);
        QFETCH(QString, callback);
        QFETCH(int, picked);
        QFETCH(int, withoutToken);
        QFETCH(QString, toast);
        QFETCH(int, pickerCalls);
        QFETCH(bool, settings);
        AccountsRig a;
        // A value of -1 matches neither branch and keeps the default answer.
        if (picked > 0) a.pickerAnswer = {OAuthAssetPickerOutcome::attached, picked, withoutToken};
        else if (picked == 0) a.pickerAnswer = {OAuthAssetPickerOutcome::skipped, 0, 0};
        if (callback == "closed") a.window->error = WebAuthError(WebAuthError::Kind::canceled, "closed");
        else if (callback == "token") a.rig.server().route("POST", "/oauth/initiate-connection", loopback::Reply::json(200, "{}"));
        else a.window->respond = [callback](const QUrl&) { return QUrl("morvane-auth://oauth/callback?" + callback); };
        auto* page = a.open();
        // Taken after the first load, so a larger count later means a reload caused by the
        // connect.
        const int before = a.loads();
        page->connectEntry(key);
        if (callback != "token") QTRY_COMPARE(a.window->openCount(), 1);
        if (!toast.isEmpty()) QTRY_VERIFY2(!toastLines(a.rig.core().toasts()).isEmpty(), qPrintable(key));
        // A second toast might follow the first; after this the comparison of the full list would
        // catch it.
        QVERIFY(settle());
        QCOMPARE(toastLines(a.rig.core().toasts()).join('\n'), toast);
        QCOMPARE(a.pickerCalls.size(), pickerCalls);
        // Cleared in each outcome, failures included. A key left here would hold up the next
        // connect, as oneConnectAtATime shows for one that is still running.
        QCOMPARE(page->connectingKey(), QString());
        const PageEntry* top = a.top();
        QCOMPARE(top && top->page == "ConnectionSettingsPage", settings);
        if (settings) {
            QCOMPARE(top->routeName, QStringLiteral("wizard:connection-settings"));
            QCOMPARE(top->arguments.value("isFirstTime").toBool(), true);
            QCOMPARE(top->arguments.value("isConnected").toBool(), true);
        }
        // A callback that arrives leads to a reload even when it reports an error; the rows
        // without a callback are left out of this check.
        if (callback != "closed" && callback != "token") QVERIFY(a.loads() > before);
    }

    // X refused the sign-in: the switch prompt, its retry, and no second prompt in the retry.
    void xAccountSwitch_data()
    {
        QTest::addColumn<bool>("switchAccount");
        QTest::addColumn<bool>("refusedAgain");
        QTest::addColumn<QString>("toasts");
        QTest::newRow("switch, then connected") << true << false << "info|Switching X account|Opening X sign-in so you can pick a different account.\nsuccess|Connected successfully!|";
        // Refused twice, the connect ends quietly: neither an error toast nor another prompt
        // follows the notice about switching.
        QTest::newRow("switch, refused again") << true << true << "info|Switching X account|Opening X sign-in so you can pick a different account.";
        QTest::newRow("not now") << false << false << "error|Failed to connect|";
    }
    void xAccountSwitch()
    {
        QFETCH(bool, switchAccount);
        QFETCH(bool, refusedAgain);
        QFETCH(QString, toasts);
        AccountsRig a;
        int tries = 0;
        // The first sign-in is refused in each row, the second only if the row says so. The
        // counter is held by reference and so carries over from one call to the next.
        a.window->respond = [&tries, refusedAgain](const QUrl&) {
            ++tries;
            const bool refused = tries == 1 || refusedAgain;
            return QUrl(refused ? "morvane-auth://oauth/callback?status=error&error=access_denied" : "morvane-auth://oauth/callback?status=success");
        };
        // A throwaway folder plays the browser profile of the sign-in window. The file in it makes
        // sure that the folder isn't empty when it has to be deleted.
        QTemporaryDir profile;
        QFile marker(profile.path() + "/Cookies");
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        WindowsAuthWebviewReset::profileOf(a.rig.core()) = profile.path();
        auto* page = a.open();
        page->connectEntry("twitter");
        // The refusal brings up a prompt first; an error toast follows only if the user answers
        // Not now.
        QTRY_VERIFY(page->confirmOpen());
        QCOMPARE(page->confirmTitle(), QStringLiteral("Sign-in stopped"));
        QCOMPARE(page->confirmLabel(), QStringLiteral("Switch account"));
        QCOMPARE(page->cancelLabel(), QStringLiteral("Not now"));
        page->answerConfirm(switchAccount);
        if (switchAccount) QTRY_COMPARE(a.window->openCount(), 2);
        // The second sign-in's outcome comes over the network: wait for its toast, then show
        // that nothing follows it.
        QTRY_COMPARE(toastLines(a.rig.core().toasts()).join('\n'), toasts);
        QVERIFY(settle());
        QVERIFY(!page->confirmOpen());
        QCOMPARE(toastLines(a.rig.core().toasts()).join('\n'), toasts);
        // Switching removes the whole profile folder, so cookies of the old login can't sign the
        // same account in again. Not now leaves it alone.
        QCOMPARE(QFile::exists(profile.path()), !switchAccount);
    }

    // Tracked wizards are pushed by name; true opens the first-time settings after the refresh.
    void trackedWizard_data()
    {
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<bool>("settings");
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("nothing") << QVariant() << false;
    }
    void trackedWizard()
    {
        QFETCH(QVariant, result);
        QFETCH(bool, settings);
        AccountsRig a;
        auto* page = a.open();
        page->connectEntry("razorpay");
        QTRY_VERIFY(a.top() && a.top()->page == "RazorpayByokSetupPage");
        QCOMPARE(a.top()->routeName, QStringLiteral("wizard:byok-razorpay"));
        const int before = a.loads();
        // Closes the wizard with a result, as its own finish would. The page reloads for both
        // results but opens the settings just for true.
        QVERIFY(a.rig.router().closeTop(result));
        QTRY_VERIFY(a.loads() > before);
        if (settings) QTRY_COMPARE(a.top()->page, QStringLiteral("ConnectionSettingsPage"));
        // Gives a settings page that was pushed by mistake time to appear in the row that expects
        // none.
        QVERIFY(settle());
        QVERIFY2((a.top()->page == "ConnectionSettingsPage") == settings, qPrintable(a.top()->page));
        if (settings) QCOMPARE(a.top()->arguments.value("title").toString(), QStringLiteral("Razorpay"));
        // A plain wizard is pushed without a name.
        if (!settings) {
            // Done in this row because no settings page covers the accounts page here.
            page->connectEntry("jira");
            QTRY_VERIFY(a.top() && a.top()->page == "JiraSetupPage");
            QCOMPARE(a.top()->routeName, QString());
        }
    }

    void disconnects_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("answer"); // 1 confirm, 0 cancel
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("toast");
        // Providers and products use different addresses, and the wording differs too: a
        // provider's prompt and toasts name it, a product's stay general.
        QTest::newRow("provider, done") << "linkedin" << "/oauth/disconnect/linkedin" << 204 << 1 << "Disconnect LinkedIn?" << "success|LinkedIn disconnected|";
        QTest::newRow("provider, refused") << "linkedin" << "/oauth/disconnect/linkedin" << 500 << 1 << "Disconnect LinkedIn?"
                                           << "error|Failed to disconnect LinkedIn|";
        QTest::newRow("provider, cancelled") << "linkedin" << "/oauth/disconnect/linkedin" << 204 << 0 << "Disconnect LinkedIn?" << "";
        QTest::newRow("product, done") << "zoho_books" << "/oauth/disconnect-product/zoho_books" << 200 << 1 << "Disconnect?"
                                       << "success|Disconnected successfully|";
        QTest::newRow("product, refused") << "zoho_books" << "/oauth/disconnect-product/zoho_books" << 500 << 1 << "Disconnect?"
                                          << "error|Failed to disconnect|";
    }
    void disconnects()
    {
        QFETCH(QString, key);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(int, answer);
        QFETCH(QString, title);
        QFETCH(QString, toast);
        AccountsRig a(R"({"data":[{"provider":"linkedin","connected":true}]})",
                      R"({"data":[{"product":"zoho_books","provider":"zoho","connected":true}]})");
        a.rig.server().route("POST", path, loopback::Reply::json(status, "{}"));
        auto* page = a.open();
        page->disconnectEntry(key);
        QVERIFY(page->confirmOpen());
        QCOMPARE(page->confirmTitle(), title);
        QCOMPARE(page->confirmLabel(), QStringLiteral("Disconnect"));
        const int before = a.loads();
        page->answerConfirm(answer == 1);
        // The filter fits Disconnect and disconnected alike, as it leaves out the first letter,
        // and it drops unrelated toasts. With no toast expected there is nothing to wait for.
        if (!toast.isEmpty()) QTRY_VERIFY(!toastLines(a.rig.core().toasts()).filter(QStringLiteral("isconnect")).isEmpty());
        QVERIFY(settle());
        QCOMPARE(toastLines(a.rig.core().toasts()).filter(QStringLiteral("isconnect")).join('\n'), toast);
        // The answer is 1 or 0 and so equals the number of requests: a cancelled prompt must send
        // none.
        QCOMPARE(a.rig.server().count("POST", path), answer);
        // The lists are loaded again after a success; a refusal or a cancel must not cause a load.
        QCOMPARE(a.loads() > before, toast.startsWith(QLatin1String("success")));
    }

    void healthRows()
    {
        AccountsRig a(kNoConnections, R"({"data":[]})",
                      R"({"issues":[{"connectionId":"c1","provider":"zoho","productKey":"zoho_crm","action":"reconnect"},
                                    {"connectionId":"c2","provider":"legacy_crm","action":"check"}]})");
        auto* page = a.open();
        const auto& rows = page->healthIssues()->rows();
        QCOMPARE(rows.size(), 2);
        // The text names the product given by productKey, and the action chooses the sentence.
        QCOMPARE(rows[0].text, QStringLiteral("Zoho CRM needs reconnecting. Its access expired."));
        QVERIFY(rows[0].critical);
        // This issue has no productKey, and its provider isn't shown by name: general words and
        // the link icon are used instead.
        QCOMPARE(rows[1].text, QStringLiteral("Connected account can't be reached. The account may be disabled."));
        QCOMPARE(rows[1].icon, QStringLiteral("link"));
        // The issue's action decides what happens: check opens the settings of that connection,
        // not as a first visit, while reconnect, further down, opens the sign-in window.
        page->healthAction("c2");
        QTRY_VERIFY(a.top() && a.top()->page == "ConnectionSettingsPage");
        QCOMPARE(a.top()->arguments.value("isFirstTime").toBool(), false);
        QCOMPARE(a.top()->arguments.value("provider").toString(), QStringLiteral("legacy_crm"));
        page->healthAction("c1");
        QTRY_COMPARE(a.window->openCount(), 1);
    }

    // One connect at a time: a second one while the first window is open does nothing.
    void oneConnectAtATime()
    {
        AccountsRig a;
        // The window stays open until the root's fake clock moves on.
        a.window->holdOn(a.rig.clock(), std::chrono::milliseconds(1000));
        auto* page = a.open();
        page->connectEntry("linkedin");
        QTRY_COMPARE(a.window->openCount(), 1);
        QCOMPARE(page->connectingKey(), QStringLiteral("linkedin"));
        // The busy row is marked, and the actions of another row are switched off meanwhile.
        QVERIFY(rowOf(page, "linkedin")->connecting);
        QVERIFY(!rowOf(page, "tiktok")->actionsEnabled);
        // Both ways into a connect are called directly, past the disabled buttons, since the
        // controller itself has to refuse them.
        page->connectEntry("tiktok");
        page->finishSetup("google_youtube");
        QVERIFY(settle());
        QCOMPARE(page->connectingKey(), QStringLiteral("linkedin"));
        QCOMPARE(a.window->openCount(), 1);
        // 1,500 ms is past the hold of 1,000 ms, so the first window finishes.
        a.rig.clock().advance(std::chrono::milliseconds(1500));
        QTRY_COMPARE(page->connectingKey(), QString());
        // Still one: the refused attempts were dropped, not queued for later.
        QCOMPARE(a.window->openCount(), 1);
    }

    // A slow first load answering after a newer refresh is dropped.
    void slowLoadDropped()
    {
        AccountsRig a;
        a.rig.server().setHeld(true);
        // Opened without AccountsRig::open(), which would wait for Ready while the server is
        // holding its answers back.
        auto* page = a.rig.open<AccountsConnectionsPageController>(QStringLiteral("/settings/accounts"));
        QVERIFY(page);
        // The first load has to be on its way before the answers change, or there would be no
        // older load to drop.
        QTRY_COMPARE(a.loads(), 1);
        a.serve(R"({"data":[{"provider":"linkedin","connected":true}]})", R"({"data":[]})", R"({"issues":[]})");
        a.rig.server().setHeld(false);
        page->refresh();
        QTRY_VERIFY(page->view() == AccountsConnectionsPageController::View::Ready);
        QVERIFY(rowOf(page, "linkedin")->connected);
        a.rig.server().releaseHeld();
        // The older load is answered only now; once that has had time to arrive, it must not have
        // undone what the refresh showed.
        QVERIFY(settle());
        QVERIFY(rowOf(page, "linkedin")->connected);
    }

    // A refresh that changes one product changes only that row.
    void refreshChangesOneRow()
    {
        AccountsRig a(kNoConnections, R"({"data":[{"product":"zoho_books","provider":"zoho","connected":false}]})");
        auto* page = a.open();
        // Differs from the first answer in the connected flag alone.
        a.serve(kNoConnections, R"({"data":[{"product":"zoho_books","provider":"zoho","connected":true}]})", R"({"issues":[]})");
        page->refresh();
        QTRY_VERIFY(rowOf(page, "zoho_books")->connected);
        // Rebuilding the whole list would count more than this one row.
        QCOMPARE(page->rows()->lastChangedRows(), 1);
    }
};
MORVANE_TEST(AccountsPageTest)

#include "accounts_page_tests.moc"
