/*
 * Checks the sheet that manages a product's connected accounts through its models alone, without
 * loading QML. A rig opens the accounts page over a loopback server with canned replies and a
 * scripted sign-in window, then asks the page for the sheet and waits until its rows have loaded.
 * The tests act on the sheet, its rows or the page's confirmation and read the outcome from
 * request counts, toasts, the router and the sheet's lifetime. Request counts add up from the
 * moment the page opens, so a test that looks for a reload notes the count beforehand.
 */
#include "support/feature_rig.h"
#include "support/scripted_sign_in.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/connections/accounts_connections_controller.h"
#include "features/connections/connections_feature.h"
#include "features/connections/manage_accounts_sheet.h"
#include "widgets/app/dialog_layer.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The three Zoho Books accounts cover the ways a row can be named: a label equal to the account
// id, a label that differs from it, and no label at all. Zoho CRM has a single account, for the
// singular count text.
const QByteArray kThreeAccounts = R"({"data":[{"product":"zoho_books","provider":"zoho","connected":true,"accountCount":3,"connections":[
  {"id":"zb-1","providerAccountId":"Acme Retail","accountLabel":"Acme Retail"},
  {"id":"zb-2","providerAccountId":"zb-3002","accountLabel":"Acme Wholesale"},
  {"id":"zb-3","providerAccountId":"zb-3003"}]},
  {"product":"zoho_crm","provider":"zoho","connected":true,"accountCount":1,"connections":[{"id":"crm-1","providerAccountId":"c1"}]}]})";

// The accounts page with the manage sheet of Zoho Books open on the root's dialog layer.
struct ManageRig {
    // Must be declared before the rig, whose initializer passes it on; members are initialized in
    // the order of their declaration.
    std::shared_ptr<ScriptedSignInWindow> window = std::make_shared<ScriptedSignInWindow>();
    FeatureRig<ConnectionsFeature> rig{FeatureRig<ConnectionsFeature>::Seams{ScriptedSignInWindow::seamsWith(window)}};
    AccountsConnectionsPageController* page = nullptr;

    // The replies are set up before the page is opened, because opening it sends the first list
    // requests at once.
    ManageRig()
    {
        DialogLayer::of(rig.core()).install();
        rig.server().route("GET", "/oauth/connections", loopback::Reply::json(200, R"({"data":[]})"));
        rig.server().route("GET", "/oauth/product-connections", loopback::Reply::json(200, kThreeAccounts));
        rig.server().route("GET", "/bios/connections/health-issues", loopback::Reply::json(200, R"({"issues":[]})"));
        rig.server().route("POST", "/oauth/initiate-connection", loopback::Reply::json(200, R"({"connectionToken":"t","redirectUrl":"/oauth/start"})"));
        // Gives each account its own stream state by the connectionId in the query: zb-1 is
        // ACTIVE, zb-2 is FAILED, and any other id gets a 404, which stands for an account without
        // a stream.
        rig.server().setFallback([](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.path != QLatin1String("/bios/input-streams/by-connection")) return std::nullopt;
            const QString id = r.queryValue(QStringLiteral("connectionId"));
            if (id == QLatin1String("zb-1")) return loopback::Reply::json(200, R"({"id":"s1","provider":"zoho","status":"ACTIVE"})");
            if (id == QLatin1String("zb-2")) return loopback::Reply::json(200, R"({"id":"s2","provider":"zoho","status":"FAILED"})");
            return loopback::Reply::json(404, R"({"message":"not found"})");
        });
        page = rig.open<AccountsConnectionsPageController>(QStringLiteral("/settings/accounts"));
    }
    // Waits for the page's lists, opens the sheet for the product and then waits for its rows,
    // each wait lasting at most ten seconds. A timeout is not reported here; it shows in the
    // caller's checks. Returns null when there is no page or the page opened no sheet.
    ManageAccountsSheetModel* open(const QString& key = QStringLiteral("zoho_books"))
    {
        if (!page) return nullptr;
        (void)QTest::qWaitFor([this] { return page->view() == AccountsConnectionsPageController::View::Ready; }, 10000);
        page->manageAccounts(key);
        auto* sheet = page->manageSheet();
        if (sheet) {
            (void)QTest::qWaitFor([sheet] {
                for (ManageAccountRowModel* row : sheet->rows())
                    if (row->loading()) return false;
                return true;
            }, 10000);
        }
        return sheet;
    }
    // Finds a row by connection id, or null if there is none. The row belongs to the sheet, so the
    // pointer must not be used after the sheet has closed.
    static ManageAccountRowModel* row(ManageAccountsSheetModel* sheet, const QString& id)
    {
        for (ManageAccountRowModel* r : sheet->rows())
            if (r->connectionId() == id) return r;
        return nullptr;
    }
};

} // namespace

class ManageAccountsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rows()
    {
        ManageRig m;
        // The QPointer turns null when the sheet is destroyed, which is how the tests see that it
        // has closed.
        QPointer<ManageAccountsSheetModel> sheet = m.open();
        QVERIFY(sheet);
        QCOMPARE(DialogLayer::of(m.rig.core()).currentRequest(), sheet.data());
        QCOMPARE(sheet->countText(), QStringLiteral("3 connected accounts"));
        auto* same = ManageRig::row(sheet, "zb-1");
        auto* labelled = ManageRig::row(sheet, "zb-2");
        auto* bare = ManageRig::row(sheet, "zb-3");
        // zb-1 has "Acme Retail" as both label and account id, so a second line would only repeat
        // the first. zb-2 has two different values and shows both.
        QCOMPARE(same->secondLine(), QString());
        QCOMPARE(labelled->label(), QStringLiteral("Acme Wholesale"));
        QCOMPARE(labelled->secondLine(), QStringLiteral("zb-3002"));
        // Without a label the account id moves up to be the title, which again leaves the second
        // line empty.
        QCOMPARE(bare->label(), QStringLiteral("zb-3003"));
        QCOMPARE(bare->secondLine(), QString());
        // ACTIVE: one "Sync now"; FAILED: paused with the re-grant text; no stream: no buttons, no notice.
        QVERIFY(same->loaded() && !same->failed());
        QVERIFY(labelled->failed());
        QCOMPARE(labelled->notice(), QStringLiteral("Re-grant access so I can keep watching for you. I'll pick up where I left off."));
        QVERIFY(!bare->loaded());
        QCOMPARE(bare->notice(), QString());
        // The 404 for zb-3 is an expected answer and must not reach the user as an error toast.
        QVERIFY(toastLines(m.rig.core().toasts()).isEmpty());
        sheet->close();
        QTRY_VERIFY(!sheet);
        QVERIFY(!m.open("zoho_crm") || m.page->manageSheet()->countText() == QStringLiteral("1 connected account"));
    }

    void syncAndReconnect()
    {
        ManageRig m;
        auto* sheet = m.open();
        auto* row = ManageRig::row(sheet, "zb-2");
        m.rig.server().route("POST", "/connections/zb-2/sync-now", loopback::Reply::json(200, "{}"));
        row->syncNow();
        // The flag is set before syncNow returns. That lets the row refuse the reconnect on the
        // next line even though no reply has come in.
        QVERIFY(row->syncing());
        row->reconnect(); // refused while the sync runs
        QTRY_VERIFY(!row->syncing());
        QCOMPARE(m.window->openCount(), 0);
        // A toast line starts with its kind, followed by the text, with "|" between the parts.
        QCOMPARE(toastLines(m.rig.core().toasts()).last(), QStringLiteral("success|I'm pulling the latest now|"));
        // A closed window leaves the row as it was.
        m.window->error = WebAuthError(WebAuthError::Kind::canceled, "closed");
        // With the error set, the sign-in window ends as if the user had closed it.
        row->reconnect();
        QVERIFY(row->reconnecting());
        row->syncNow(); // refused while the reconnect runs
        QTRY_VERIFY(!row->reconnecting());
        // Lets outstanding work finish before counting, so that a second sync sent by mistake
        // would be seen. One sync request and one toast then mean that the refused sync sent
        // nothing and the cancelled sign-in said nothing.
        QVERIFY(settle());
        QCOMPARE(m.rig.server().count("POST", "/connections/zb-2/sync-now"), 1);
        QCOMPARE(int(toastLines(m.rig.core().toasts()).size()), 1);
        // A success: back online, the row reloaded, then the page's lists.
        m.window->error.reset();
        // Opening the page and the sheet has already read both addresses, so only a rise above
        // these counts proves a reload.
        const int streams = m.rig.server().count("GET", "/bios/input-streams/by-connection");
        const int lists = m.rig.server().count("GET", "/oauth/product-connections");
        row->reconnect();
        // The page's lists are read last, so once that request is counted the row's own reload and
        // the toast can be checked without waiting.
        QTRY_VERIFY(m.rig.server().count("GET", "/oauth/product-connections") > lists);
        QVERIFY(m.rig.server().count("GET", "/bios/input-streams/by-connection") > streams);
        QVERIFY(!toastLines(m.rig.core().toasts()).filter("Back online").isEmpty());
        // A reconnect names the provider but no product, unlike connecting another account from
        // the sheet, which sends the product.
        QVERIFY(m.rig.server().requestsTo("POST", "/oauth/initiate-connection").last().body.contains(R"("provider":"zoho")"));
        QVERIFY(!m.rig.server().requestsTo("POST", "/oauth/initiate-connection").last().body.contains("product"));
    }

    void disconnect_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("done") << 200 << true;
        QTest::newRow("refused") << 500 << true;
        QTest::newRow("cancelled") << 200 << false;
    }
    // Follows one disconnect through its confirmation. The final checks are shared by the three
    // rows, with the expected values worked out from confirm and status.
    void disconnect()
    {
        QFETCH(int, status);
        QFETCH(bool, confirm);
        ManageRig m;
        QPointer<ManageAccountsSheetModel> sheet = m.open();
        m.rig.server().route("POST", "/oauth/disconnect-connection/zb-2", loopback::Reply::json(status, "{}"));
        QSignalSpy snack(m.page, &AccountsConnectionsPageController::snackShown);
        sheet->disconnect("zb-2");
        // Asking to disconnect only opens the question; the request goes out once it is answered
        // with yes.
        QVERIFY(m.page->confirmOpen());
        QCOMPARE(m.page->confirmTitle(), QStringLiteral("Disconnect Acme Wholesale?"));
        QCOMPARE(m.page->confirmBody(), QStringLiteral("This will remove just this one account. Other connected accounts on this product stay active."));
        const int lists = m.rig.server().count("GET", "/oauth/product-connections");
        m.page->answerConfirm(confirm);
        if (confirm) {
            // The sheet closes as soon as the question is confirmed, whether the server then
            // accepts or refuses.
            QTRY_VERIFY(!sheet);
            QTRY_COMPARE(m.rig.server().count("POST", "/oauth/disconnect-connection/zb-2"), 1);
            // The refusal's reply may land after the request is counted: wait for its snack.
            if (status != 200) QTRY_COMPARE(snack.size(), 1);
            // The lists are read again once the success has come back.
            else QTRY_VERIFY(m.rig.server().count("GET", "/oauth/product-connections") > lists);
        }
        // The checks below include things that must not happen, such as a request after a cancel
        // or a reload after a refusal. They mean something only once nothing is left in flight.
        QVERIFY(settle());
        QCOMPARE(m.rig.server().count("POST", "/oauth/disconnect-connection/zb-2"), confirm ? 1 : 0);
        // Both sides are booleans: the lists are read again for a confirmed 200, and stay unread
        // for a refusal or a cancel.
        QCOMPARE(m.rig.server().count("GET", "/oauth/product-connections") > lists, confirm && status == 200);
        QCOMPARE(snack.size(), confirm && status != 200 ? 1 : 0);
        if (!snack.isEmpty()) {
            QCOMPARE(snack.first().at(0).toString(), QStringLiteral("Could not disconnect that account. Try again."));
            QCOMPARE(snack.first().at(1).toInt(), 4000);
        }
        // A cancelled question leaves the sheet open, so the user is back where they were.
        QCOMPARE(bool(sheet), !confirm);
    }

    // Covers the two actions that leave the sheet for somewhere else; both close it first.
    void sheetActions()
    {
        ManageRig m;
        QPointer<ManageAccountsSheetModel> sheet = m.open();
        sheet->openSettings("zb-3");
        QTRY_VERIFY(!sheet);
        QTRY_COMPARE(m.rig.router().currentPage()->page, QStringLiteral("ConnectionSettingsPage"));
        // The settings page must be told which account was chosen, as three of them share the
        // product.
        QCOMPARE(m.rig.router().currentPage()->arguments.value("connectionId").toString(), QStringLiteral("zb-3"));
        QCOMPARE(m.rig.router().currentPage()->routeName, QStringLiteral("wizard:connection-settings"));
        // Closes the settings page without a result, so that the accounts page beneath is on top
        // again and can open a second sheet.
        m.rig.router().closeTop(QVariant());
        sheet = m.open();
        sheet->connectAnother();
        QTRY_VERIFY(!sheet);
        QTRY_COMPARE(m.window->openCount(), 1);
        // Here the product is sent, so the new account is added to Zoho Books and not just to the
        // provider.
        QVERIFY(m.rig.server().requestsTo("POST", "/oauth/initiate-connection").last().body.contains(R"("product":"zoho_books")"));
    }
};
MORVANE_TEST(ManageAccountsTest)

#include "manage_accounts_tests.moc"
