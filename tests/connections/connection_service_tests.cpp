/*
 * Drives the connection service and the in-place launcher against a local scripted server, and
 * checks what they return, send, log and show. The record tests parse JSON directly, while the
 * call tests build a rig or environment, register replies, await the service and then read the
 * recorded requests. The launcher tests replace the connector and the page picker with coroutines,
 * so no window opens and the calls can be counted. Log checks share one list of lines that each
 * capture clears when it starts, so captures must not overlap.
 */
#include "support/feature_rig.h"
#include "support/scripted_sign_in.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/web_auth_session.h"
#include "features/connections/connections_feature.h"
#include "services/connections/oauth_connect_launcher.h"
#include "services/connections/oauth_connection_service.h"
#include "utils/json.h"

#include <QLoggingCategory>
#include <QTest>

namespace {

// A Qt message handler is a plain function and cannot carry an object's state, so the lines live
// in this static list, which is created on first use and outlasts each capture.
QStringList& connectionLog()
{
    static QStringList lines;
    return lines;
}
// Type and category are ignored: warnings and other messages are stored next to debug lines, and
// none of them are printed while this handler is installed.
void collectConnectionLog(QtMsgType, const QMessageLogContext&, const QString& message) { connectionLog().append(message); }

// The debug lines of one test, and the messages they would otherwise print.
class LogCapture {
public:
    // The list is cleared first, so lines of an earlier test cannot count here. The debug rule
    // must be on as well, because a disabled category never reaches the handler.
    LogCapture()
    {
        connectionLog().clear();
        QLoggingCategory::setFilterRules(QStringLiteral("morvane.*.debug=true"));
        m_previous = qInstallMessageHandler(collectConnectionLog);
    }
    // Puts back the handler found at construction. The filter rules are set to none, not to an
    // earlier set, so a test that needs rules of its own has to set them after the capture ends.
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    // Counts messages that contain the text, with case respected. A message that holds it twice
    // still counts once.
    int count(const QString& part) const { return int(connectionLog().filter(part).size()); }

private:
    QtMessageHandler m_previous = nullptr;
};

} // namespace

// The records of the page picker's calls, the calls themselves, the disconnects and running a
// connection in place.
class ConnectionServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A blank, null or absent name becomes the placeholder, but a name with any other character
    // keeps its outer blanks. Only a real true counts as attached, so "yes" gives 0. Entries or
    // replies of the wrong shape are skipped or read as empty, whereas a name of the wrong type
    // fails the whole record.
    void assets_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("pages"); // id:name:attached|..., or "fails"
        QTest::newRow("blank name") << QByteArray(R"({"assets":[{"id":"a","name":"   "}]})") << "a:Untitled page:0";
        QTest::newRow("null name") << QByteArray(R"({"assets":[{"id":"a","name":null}]})") << "a:Untitled page:0";
        QTest::newRow("absent name, numeric id") << QByteArray(R"({"assets":[{"id":42,"attached":true}]})") << "42:Untitled page:1";
        QTest::newRow("name kept with its blanks")
            << QByteArray(R"({"assets":[{"id":"p-1","name":" Acme ","attached":"yes"}]})") << "p-1: Acme :0";
        QTest::newRow("name not text") << QByteArray(R"({"assets":[{"id":"a","name":5}]})") << "fails";
        QTest::newRow("assets as a map") << QByteArray(R"({"assets":{"id":"a"}})") << "";
        QTest::newRow("entries not maps skipped") << QByteArray(R"({"assets":[1,{"id":"b","name":"B"}]})") << "b:B:0";
        QTest::newRow("reply a list") << QByteArray(R"([{"id":"a"}])") << "";
    }
    void assets()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, pages);
        QString got;
        try {
            // Each page becomes one id:name:flag piece, joined by bars, so one text comparison
            // checks number, order and content. An empty list gives an empty text, which differs
            // from "fails".
            QStringList out;
            for (const OAuthAvailableAsset& a : OAuthAvailableAssetsResult::fromJson(json::parse(json).value()).assets)
                out << a.id + ':' + a.name + ':' + (a.attached ? '1' : '0');
            got = out.join('|');
        } catch (const std::exception&) {
            got = QStringLiteral("fails");
        }
        QCOMPARE(got, pages);
    }

    // The negative row tells cutting from rounding down: -1.5 becomes -1, where rounding down
    // would give -2. Missing counts and a reply that is no map both read as zero.
    void attachCounts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("attached");
        QTest::addColumn<int>("withoutToken");
        QTest::newRow("fraction cut") << QByteArray(R"({"attached":2.7})") << 2 << 0;
        QTest::newRow("negative fraction toward zero") << QByteArray(R"({"attached":-1.5,"attachedWithoutToken":1.9})") << -1 << 1;
        QTest::newRow("no counts") << QByteArray("{}") << 0 << 0;
        QTest::newRow("a list") << QByteArray("[1,2]") << 0 << 0;
    }
    void attachCounts()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, attached);
        QFETCH(int, withoutToken);
        const OAuthAttachAssetsResult r = OAuthAttachAssetsResult::fromJson(json::parse(json).value());
        QCOMPARE(r.attached, attached);
        QCOMPARE(r.attachedWithoutToken, withoutToken);
    }

    // The provider is one path segment; a failed load shows no toast and carries its status.
    void assetCalls()
    {
        FeatureRig<ConnectionsFeature> rig;
        // The fallback compares the raw request target. With the slash of "a/b" left unescaped the
        // path would have one more segment, this check would miss it and the load would get no
        // pages.
        rig.server().setFallback([](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.target != QLatin1String("/oauth/connections/a%2Fb/available-assets")) return std::nullopt;
            return loopback::Reply::json(200, R"({"assets":[{"id":"p1","name":"One"}]})");
        });
        const auto loaded = await(OAuthConnectionService::fetchAvailableAssets(OAuthRoot::of(rig.core()), QStringLiteral("a/b")));
        QCOMPARE(loaded.assets.size(), 1);
        QCOMPARE(rig.server().requests().last().target, QStringLiteral("/oauth/connections/a%2Fb/available-assets"));

        rig.server().route("GET", "/oauth/connections/facebook/available-assets", loopback::Reply::json(500, "{}"));
        // Starts empty, so a call that wrongly succeeds fails the comparison just as a different
        // status does.
        std::optional<int> status;
        try {
            await(OAuthConnectionService::fetchAvailableAssets(OAuthRoot::of(rig.core()), QStringLiteral("facebook")));
        } catch (const HttpFailure& failure) {
            status = failure.statusCode();
        }
        QCOMPARE(status, std::optional<int>(500));
        QVERIFY(toastLines(rig.core().toasts()).isEmpty());

        rig.server().route("POST", "/oauth/connections/linkedin/attach-assets",
                           loopback::Reply::json(200, R"({"attached":2,"attachedWithoutToken":1})"));
        // The ids are passed out of alphabetical order on purpose of the check below: the body
        // must carry them as given, p3 before p1.
        const auto attached = await(OAuthConnectionService::attachAssets(OAuthRoot::of(rig.core()), QStringLiteral("linkedin"), {"p3", "p1"}));
        QCOMPARE(attached.attached, 2);
        QCOMPARE(QString::fromUtf8(rig.server().requestsTo("POST", "/oauth/connections/linkedin/attach-assets").first().body),
                 QStringLiteral(R"({"assetIds":["p3","p1"]})"));
    }

    void disconnects_data()
    {
        QTest::addColumn<QString>("how"); // "204", "500", "no server"
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("logLines");
        // A failed disconnect gives false and one log line, whether the server answers with an
        // error or cannot be reached at all. Success gives true and logs nothing.
        QTest::newRow("no content") << "204" << true << 0;
        QTest::newRow("server error") << "500" << false << 1;
        QTest::newRow("no server") << "no server" << false << 1;
    }
    void disconnects()
    {
        QFETCH(QString, how);
        QFETCH(bool, result);
        QFETCH(int, logLines);
        FeatureRig<ConnectionsFeature> rig;
        const int status = how == "500" ? 500 : 204;
        // The path is registered with a plain space, which cannot stand raw in a request target,
        // so the match relies on the decoded path. All three routes share the row's status.
        rig.server().route("POST", "/oauth/disconnect/linked in", loopback::Reply::empty(status));
        rig.server().route("POST", "/oauth/disconnect-product/meta_whatsapp", loopback::Reply::empty(status));
        rig.server().route("POST", "/oauth/disconnect-connection/c/1", loopback::Reply::empty(status));
        // The rig is built with a running server and loses it only here, before the first call, so
        // that the calls meet a refused connection instead of a reply.
        if (how == "no server") rig.server().stopListening();
        LogCapture log;
        // No try block is needed around these calls: a failure has to come back as false, and an
        // exception would end the test.
        QCOMPARE(await(OAuthConnectionService::disconnectProvider(OAuthRoot::of(rig.core()), QStringLiteral("linked in"))), result);
        QCOMPARE(await(OAuthConnectionService::disconnectProduct(OAuthRoot::of(rig.core()), QStringLiteral("meta_whatsapp"))), result);
        QCOMPARE(await(OAuthConnectionService::disconnectConnection(OAuthRoot::of(rig.core()), QStringLiteral("c/1"))), result);
        // Each method is looked up under its own name, so a missing line of one cannot be hidden
        // by a second line of another.
        QCOMPARE(log.count(QStringLiteral("[OAuthConnectionService] disconnectProvider error: ")), logLines);
        QCOMPARE(log.count(QStringLiteral("[OAuthConnectionService] disconnectProduct error: ")), logLines);
        QCOMPARE(log.count(QStringLiteral("[OAuthConnectionService] disconnectConnection error: ")), logLines);
        // One request per call also shows that a 500 is not retried. Without a server nothing
        // arrives to be counted.
        if (how != "no server") QCOMPARE(rig.server().requests().size(), 3);
    }

    // A connection opens the root's own sign-in window; a root without one fails with the
    // window's error.
    void connectThroughTheRootsWindow()
    {
        // The test keeps its own share of the window, so it can still read what was opened after
        // the environment has taken the other share.
        auto window = std::make_shared<ScriptedSignInWindow>();
        window->query = QStringLiteral("pendingSelection=true");
        TestEnv env(ScriptedSignInWindow::seamsWith(window));
        env.services().http().init();
        env.server().route("POST", "/oauth/initiate-connection",
                           loopback::Reply::json(200, R"({"connectionToken":"t","redirectUrl":"/oauth/start"})"));
        const auto result = await(OAuthConnectionService::connect(OAuthRoot::of(env.services()), QStringLiteral("facebook")));
        // The window's query comes back as entries of the result map: "pendingSelection=true" is
        // read under its key as the text "true".
        QCOMPARE(result.value("pendingSelection"), QStringLiteral("true"));
        QCOMPARE(window->opened.size(), 1);
    }
    void connectWithoutAWindow()
    {
        TestEnv env;
        env.services().http().init();
        env.server().route("POST", "/oauth/initiate-connection",
                           loopback::Reply::json(200, R"({"connectionToken":"t","redirectUrl":"/oauth/start"})"));
        // Stays empty if nothing is thrown or, since other exception types are not caught here, is
        // never compared when a different error ends the test.
        std::optional<WebAuthError::Kind> kind;
        try {
            await(OAuthConnectionService::connect(OAuthRoot::of(env.services()), QStringLiteral("facebook")));
        } catch (const WebAuthError& error) {
            kind = error.kind();
        }
        QCOMPARE(kind, std::optional<WebAuthError::Kind>(WebAuthError::Kind::failed));
    }

    // Running a connection in place: the picker follows only a success whose provider has pages.
    void inPlace_data()
    {
        QTest::addColumn<QString>("callback"); // query of the result, "cancel" or "token"
        QTest::addColumn<QString>("provider");
        QTest::addColumn<bool>("cardKept");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<int>("pendingCalls");
        QTest::addColumn<int>("logLines");
        const int ok = int(InPlaceConnectResult::success);
        // The last three numbers are picker sheets, calls of the pending callback and log lines.
        // The callback follows every success with pages pending, even for twitter, which gets no
        // sheet, and even when the card is gone. An error result triggers neither, although its
        // query has the pending flag. A cancelled window is not logged, while a failed start is.
        QTest::newRow("twitter with pages pending") << "status=success&pendingSelection=true" << "twitter" << true << ok << 0 << 1 << 0;
        QTest::newRow("facebook with pages pending") << "status=success&pendingSelection=true" << "facebook" << true << ok << 1 << 1 << 0;
        QTest::newRow("facebook, nothing pending") << "status=success" << "facebook" << true << ok << 0 << 0 << 0;
        QTest::newRow("error with pages pending")
            << "status=error&pendingSelection=true" << "facebook" << true << int(InPlaceConnectResult::failed) << 0 << 0 << 0;
        QTest::newRow("card gone while the window is open")
            << "status=success&pendingSelection=true" << "linkedin" << false << ok << 0 << 1 << 0;
        QTest::newRow("window closed") << "cancel" << "linkedin" << true << int(InPlaceConnectResult::cancelled) << 0 << 0 << 0;
        QTest::newRow("no connection token") << "token" << "linkedin" << true << int(InPlaceConnectResult::failed) << 0 << 0 << 1;
    }
    void inPlace()
    {
        QFETCH(QString, callback);
        QFETCH(QString, provider);
        QFETCH(bool, cardKept);
        QFETCH(int, result);
        QFETCH(int, sheets);
        QFETCH(int, pendingCalls);
        QFETCH(int, logLines);
        FeatureRig<ConnectionsFeature> rig;
        // The raw pointer is for the connector, which deletes the card in one row. The guarded
        // pointer turns null at that moment, and this is how the launcher can notice that the card
        // has gone.
        auto* card = new QObject;
        QPointer<QObject> held(card);
        // Captures of a coroutine lambda stay in the lambda object and are not copied into the
        // coroutine's frame. The stored connector must therefore stay in place until the awaited
        // call has finished.
        oauth_connect::of(rig.core()).connector = [callback, provider, card, cardKept](OAuthConnectTarget target)
            -> QCoro::Task<OAuthConnectionService::ConnectResult> {
            // Runs before a result exists, as if the card were closed while the user is still
            // signing in.
            if (!cardKept) delete card;
            // This is a plain runtime_error with no type of its own, so the launcher can tell a
            // cancel from a failure only by the text.
            if (callback == "cancel") throw std::runtime_error("PlatformException(CANCELED, User canceled login)");
            if (callback == "token") throw OAuthConnectStartError();
            const QUrl url(QStringLiteral("x-auth://done?") + callback + "&provider=" + provider);
            co_return OAuthConnectionService::resultOf(url, target.provider);
        };
        QStringList shownFor;
        // Records the key instead of showing a sheet. It refers to the local list, which outlives
        // the call because the test awaits the launcher before it returns.
        oauth_connect::of(rig.core()).presentOAuthAssetPicker = [&shownFor](QObject*, QString key) -> QCoro::Task<OAuthAssetPickerResult> {
            shownFor << key;
            co_return OAuthAssetPickerResult{OAuthAssetPickerOutcome::skipped, 0, 0};
        };
        int pending = 0;
        LogCapture log;
        const InPlaceConnectResult got =
            await(runInPlaceConnect(&rig.core(), held, OAuthConnectTarget{provider, std::nullopt}, [&pending] { ++pending; }));
        QCOMPARE(int(got), result);
        QCOMPARE(shownFor.size(), sheets);
        if (sheets) QCOMPARE(shownFor.first(), provider);
        QCOMPARE(pending, pendingCalls);
        QCOMPARE(log.count(QStringLiteral("[oauth_connect_launcher] connect failed: ")), logLines);
        // Frees the card in the rows that kept it. Where the connector deleted it the guarded
        // pointer is null, and deleting null does nothing.
        delete held.data();
    }

    // The picker's rule: only the three providers with pages, spelt exactly.
    void pickerRule_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("pending");
        QTest::addColumn<bool>("shown");
        // The flag must be the exact text "true", so "1" shows nothing even for facebook. The
        // provider is compared with its case: "LinkedIn" is refused, although the lower-case key
        // belongs to the list.
        QTest::newRow("twitter") << "twitter" << "true" << false;
        QTest::newRow("capitalised LinkedIn") << "LinkedIn" << "true" << false;
        QTest::newRow("linkedin community") << "linkedinCommunity" << "true" << true;
        QTest::newRow("facebook, pending not true") << "facebook" << "1" << false;
    }
    void pickerRule()
    {
        QFETCH(QString, provider);
        QFETCH(QString, pending);
        QFETCH(bool, shown);
        FeatureRig<ConnectionsFeature> rig;
        int calls = 0;
        oauth_connect::of(rig.core()).presentOAuthAssetPicker = [&calls](QObject*, QString) -> QCoro::Task<OAuthAssetPickerResult> {
            ++calls;
            co_return OAuthAssetPickerResult{OAuthAssetPickerOutcome::attached, 1, 0};
        };
        QObject card;
        // The map is built by hand, without a URL, so that the rule is tested alone and receives
        // the provider and flag exactly as the row spells them.
        OAuthConnectionService::ConnectResult result{{"status", "success"}, {"provider", provider}, {"pendingSelection", pending}};
        const OAuthAssetPickerResult got = await(maybePresentOAuthAssetPickerForResult(&rig.core(), &card, result));
        QCOMPARE(calls, shown ? 1 : 0);
        // A refusal has an outcome of its own, so callers can tell a picker that never opened from
        // one the user skipped.
        QCOMPARE(got.outcome, shown ? OAuthAssetPickerOutcome::attached : OAuthAssetPickerOutcome::notShown);
    }
};
MORVANE_TEST(ConnectionServiceTest)

#include "connection_service_tests.moc"
