// The local backend's outside accounts, as a user connecting LinkedIn by hand meets them: the
// connect page asks for pages to be picked, the pages are listed and attached, and the lists
// follow every connect and disconnect.

#include "support/feature_rig.h"
#include "support/scripted_sign_in.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "local_backend.h"
#include "features/connections/accounts_connections_controller.h"
#include "features/connections/connection_settings_controller.h"
#include "features/connections/connections_feature.h"
#include "features/connections/connector_catalogue.h"
#include "services/connections/oauth_connection_service.h"
#include "utils/json.h"

#include <QTest>
#include <QUrlQuery>

namespace {

// Builds a request in memory for calling the backend without a socket. For
// "/oauth/local-connect?provider=zoho" the path becomes "/oauth/local-connect" and the query holds
// provider=zoho. It sets no headers, so a call that needs a signed-in user has to add
// Authorization itself.
loopback::Request connectionsCall(const QString& method, const QString& target)
{
    loopback::Request r;
    r.method = method;
    r.target = target;
    // The host serves only to make the target a complete URL that QUrl can split; nothing connects
    // to it.
    const QUrl url(QStringLiteral("http://local") + target);
    r.path = url.path(QUrl::FullyEncoded);
    r.query = QUrlQuery(url);
    return r;
}

} // namespace

// The tests reach the backend in two ways. Some call answerHere directly and read the raw reply;
// others put the backend behind the rig's loopback server, so that the real client code sends the
// requests and parses the answers.
class ConnectionsBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void connectPage_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<int>("tries"); // X refuses the first sign-in of a run (the account switch)
        QTest::newRow("linkedin") << "linkedin" << true << 1;
        QTest::newRow("linkedin community") << "linkedinCommunity" << true << 1;
        QTest::newRow("facebook") << "facebook" << true << 1;
        QTest::newRow("twitter") << "twitter" << false << 2;
    }
    // Plays the browser's part of a sign-in: asks for the connect page, takes the redirect's
    // Location instead of following it, and hands that address to the client's own parser.
    void connectPage()
    {
        QFETCH(QString, provider);
        QFETCH(bool, pending);
        QFETCH(int, tries);
        // One backend serves all attempts of a row, because the refusal of the first X sign-in
        // depends on what this same instance has already seen.
        LocalBackend backend;
        OAuthConnectionService::ConnectResult result;
        for (int attempt = 1; attempt <= tries; ++attempt) {
            const auto reply = backend.answerHere("auth", connectionsCall("GET", "/oauth/local-connect?provider=" + provider + "&brand=ostrel"));
            QVERIFY(reply);
            QCOMPARE(reply->status, 302);
            QString location;
            for (const auto& [name, value] : reply->headers)
                if (name == "Location") location = QString::fromUtf8(value);
            QVERIFY2(location.startsWith(QLatin1String("ostrel-auth://oauth/callback?")), qPrintable(location));
            result = OAuthConnectionService::resultOf(QUrl(location), provider);
            // With tries at 2, attempt 1 must end in access_denied and attempt 2 falls through to
            // the success checks below. With tries at 1 this branch is not entered.
            if (attempt < tries) {
                QCOMPARE(result.value("status"), QStringLiteral("error"));
                QCOMPARE(result.value("error"), QStringLiteral("access_denied"));
            }
        }
        QCOMPARE(result.value("status"), QStringLiteral("success"));
        QCOMPARE(result.value("provider"), provider);
        // A result without the key compares as not "true", so the twitter row passes whether the
        // flag is absent or false.
        QCOMPARE(result.value("pendingSelection") == QLatin1String("true"), pending);
    }

    // Through the client: the three pages, a 404 for an account that is not connected, attaching,
    // and the lists after a disconnect.
    void pagesAndLists()
    {
        FeatureRig<ConnectionsFeature> rig;
        LocalBackend backend;
        // The backend is captured by reference, so the requests of this test share one state: the
        // attach and the disconnect below are visible to the reads that follow them.
        rig.server().setFallback([&backend](const loopback::Request& r) { return backend.answerHere(QStringLiteral("auth"), r); });
        const auto pages = await(OAuthConnectionService::fetchAvailableAssets(OAuthRoot::of(rig.core()), QStringLiteral("linkedin")));
        QStringList listed;
        // Each page is folded into one string, with "+" for attached and "-" for not, such as
        // "31415:Acme Careers-". One comparison then covers ids, names, flags and order, and a
        // failure prints them.
        for (const OAuthAvailableAsset& a : pages.assets) listed << a.id + ':' + a.name + (a.attached ? "+" : "-");
        QCOMPARE(listed, (QStringList{"linkedin-page-1:Acme Studio+", "linkedin-page-2:Untitled page-", "31415:Acme Careers-"}));

        // Stays empty if the call does not throw, so the comparison with 404 fails both for a
        // wrong status and for a missing failure.
        std::optional<int> status;
        try {
            await(OAuthConnectionService::fetchAvailableAssets(OAuthRoot::of(rig.core()), QStringLiteral("facebook")));
        } catch (const HttpFailure& failure) {
            status = failure.statusCode();
        }
        QCOMPARE(status, std::optional<int>(404));

        const auto one = await(OAuthConnectionService::attachAssets(OAuthRoot::of(rig.core()), QStringLiteral("linkedin"), {"31415"}));
        QCOMPARE(one.attached, 1);
        QCOMPARE(one.attachedWithoutToken, 0);
        const auto again = await(OAuthConnectionService::fetchAvailableAssets(OAuthRoot::of(rig.core()), QStringLiteral("linkedin")));
        // Index 2 is page 31415, the third in the list compared above; it was "-" there and must
        // be attached now.
        QVERIFY(again.assets.at(2).attached);

        QVERIFY(await(OAuthConnectionService::disconnectProvider(OAuthRoot::of(rig.core()), QStringLiteral("linkedin"))));
        // The list reads need a signed-in request; the backend answers 401 without one.
        loopback::Request list = connectionsCall("GET", "/oauth/connections");
        list.headers << qMakePair(QByteArray("Authorization"), QByteArray("Bearer t"));
        const auto reply = backend.answerHere("auth", list);
        QVERIFY(reply);
        const QList<OAuthConnection> connections = OAuthConnectionService::connectionsOf(json::parse(reply->body).value()["data"]);
        QStringList connected;
        // The list may also hold providers that are not connected, so only connected ones are
        // collected. LinkedIn has just been disconnected, which leaves twitter.
        for (const OAuthConnection& c : connections)
            if (c.connected) connected << c.provider;
        QCOMPARE(connected, QStringList{"twitter"});
    }

    // The demo user's products and the connections that need a look follow the run.
    void productsAndHealth()
    {
        LocalBackend backend;
        const auto signedInCall = [](const char* method, const QString& path) {
            loopback::Request r = connectionsCall(method, path);
            r.headers << qMakePair(QByteArray("Authorization"), QByteArray("Bearer t"));
            return r;
        };
        // Folds each product into product:status:accountCount:number of listed connections. The
        // last two can differ: "google_youtube:needs_attention:1:0" counts one account but lists
        // no connection. It asks the backend afresh at each call, so calling it again after a
        // change shows the new state.
        const auto products = [&] {
            const auto reply = backend.answerHere("auth", signedInCall("GET", "/oauth/product-connections"));
            QStringList out;
            for (const ProductConnection& p : OAuthConnectionService::productConnectionsOf(json::parse(reply->body).value()))
                out << p.product + ':' + p.status + ':' + QString::number(p.accountCount) + ':' + QString::number(p.connections.size());
            return out;
        };
        // Health issues are answered under "api", while the product list above is answered under
        // "auth". The ids are returned in the order of the reply.
        const auto issues = [&] {
            const auto reply = backend.answerHere("api", signedInCall("GET", "/bios/connections/health-issues"));
            QStringList out;
            // An unanswered request becomes a visible entry in the comparison rather than a
            // dereferenced empty reply.
            if (!reply) return QStringList{"no reply"};
            const Json body = json::parse(reply->body).value();
            for (const Json& i : body["issues"]) out << QString::fromStdString(i.value("connectionId", ""));
            return out;
        };
        QCOMPARE(products(), (QStringList{"meta_facebook:connected:2:2", "meta_instagram:connected:1:1", "meta_whatsapp:pending_assets:0:0",
                                          "zoho_books:connected:3:3", "google_youtube:needs_attention:1:0",
                                          "microsoft_outlook:disconnected:0:0"}));
        QCOMPARE(issues(), (QStringList{"conn-zcrm-1", "conn-legacy-7"}));
        // Connecting zoho_crm resolves the issue of conn-zcrm-1 and leaves the unrelated
        // conn-legacy-7 in place.
        backend.answerHere("auth", connectionsCall("GET", "/oauth/local-connect?provider=zoho&product=zoho_crm"));
        QCOMPARE(issues(), QStringList{"conn-legacy-7"});
        // Removing one account takes zoho_books from 3 to 2, while removing a whole product takes
        // meta_facebook from 2 to 0 and keeps its entry with the status disconnected.
        QCOMPARE(backend.answerHere("auth", connectionsCall("POST", "/oauth/disconnect-connection/conn-zb-2"))->status, 200);
        QCOMPARE(backend.answerHere("auth", connectionsCall("POST", "/oauth/disconnect-product/meta_facebook"))->status, 200);
        const QStringList after = products();
        // Looks for single entries and not the whole list, so the position of the newly connected
        // zoho_crm does not matter. The joined list is printed if one is missing.
        QVERIFY2(after.contains("zoho_books:connected:2:2") && after.contains("meta_facebook:disconnected:0:0")
                     && after.contains("zoho_crm:connected:1:1"),
                 qPrintable(after.join(' ')));
    }

    // Against the local backend: connecting Zoho Books opens its first-time settings, and
    // "Start watching" saves them and returns to the accounts page.
    void zohoBooksFirstTimeSetup()
    {
        // The scripted window stands in for the sign-in browser. It is shared with the rig's
        // seams, so the test can still set its answer after the rig has been built.
        auto window = std::make_shared<ScriptedSignInWindow>();
        FeatureRig<ConnectionsFeature> rig{FeatureRig<ConnectionsFeature>::Seams{ScriptedSignInWindow::seamsWith(window)}};
        LocalBackend backend;
        // The incoming request is const, so a copy gets the Authorization header that the
        // backend's list reads demand. Paths under /oauth go to the "auth" side and the rest, such
        // as the stream calls, to "api".
        rig.server().setFallback([&backend](const loopback::Request& r) {
            loopback::Request signedIn = r;
            signedIn.headers << qMakePair(QByteArray("Authorization"), QByteArray("Bearer t"));
            const bool auth = r.path.startsWith(QLatin1String("/oauth"));
            return backend.answerHere(auth ? QStringLiteral("auth") : QStringLiteral("api"), signedIn);
        });
        // Acts as the browser: the address the client wants opened is replayed against the
        // backend, and the redirect's Location is returned as the callback. The query is passed on
        // fully encoded so that escaped characters survive the second parse.
        window->respond = [&backend](const QUrl& start) {
            const auto reply = backend.answerHere("auth", connectionsCall("GET", start.path() + '?' + start.query(QUrl::FullyEncoded)));
            for (const auto& [name, value] : reply->headers)
                if (name == "Location") return QUrl(QString::fromUtf8(value));
            return QUrl();
        };
        auto* page = rig.open<AccountsConnectionsPageController>(QStringLiteral("/settings/accounts"));
        QVERIFY(page);
        QTRY_VERIFY(page->view() == AccountsConnectionsPageController::View::Ready);
        // Zoho Books already has accounts before the test connects it, so this also covers adding
        // an account to a connected product.
        QVERIFY(page->isConnectorConnected(*connector_catalogue::entryForKey("zoho_books")));
        page->connectEntry(QStringLiteral("zoho_books"));
        // connectEntry only starts the sign-in; the settings page appears after the callback has
        // been handled, hence the wait on the router.
        QTRY_COMPARE(rig.router().currentPage()->page, QStringLiteral("ConnectionSettingsPage"));
        auto* settings = rig.top<ConnectionSettingsPageController>();
        QVERIFY(settings);
        QTRY_VERIFY(settings->view() == ConnectionSettingsPageController::View::Form);
        QCOMPARE(settings->saveLabel(), QStringLiteral("Start watching"));
        // These are the surfaces ticked before the user touches anything, and they are enough for
        // the form to be saved as it stands.
        QCOMPARE(settings->working()->watchedSurfaces, (QStringList{"invoices", "bills"}));
        QVERIFY(settings->canSave());
        settings->save();
        QTRY_COMPARE(rig.router().currentPage()->page, QStringLiteral("AccountsConnectionsPage"));
        // The toast is waited for separately, since it need not be there at the moment the page
        // changes.
        QTRY_VERIFY(!toastLines(rig.core().toasts()).filter(QStringLiteral("I'll watch Zoho Books on your dashboard.")).isEmpty());
    }
};
MORVANE_TEST(ConnectionsBackendTest)

#include "connections_backend_tests.moc"
