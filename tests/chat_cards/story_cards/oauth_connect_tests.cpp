/*
 * Checks how a connection is made, from the word on a card to the result that comes back from the
 * sign-in window. The static helpers are tested on plain text first: word to target, redirect to
 * start address, callback to result, name to key. The later tests run the whole path, in which a
 * loopback server answers the initiate request, a scripted window gives the callback, and
 * runInPlaceConnect turns that into success, failure or cancel. The server route and the window's
 * script must be in place before the connection starts.
 */
#include "support/json_literal.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/web_auth_session.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "services/connections/oauth_connect_launcher.h"

#include <QTest>

namespace {

// A sign-in window that records what it opened and answers with a scripted callback (or error).
class ScriptedWebAuth final : public WebAuthSession {
public:
    QList<QUrl> opened;
    QString callbackScheme;
    QUrl callback;
    // Takes precedence over callback when set.
    std::optional<WebAuthError> error;
    QCoro::Task<QUrl> authenticate(Options options) override
    {
        // Recorded before a scripted error is thrown, so a window that fails still counts as
        // opened.
        opened << options.url;
        callbackScheme = options.callbackScheme;
        // Thrown inside a coroutine, so the caller meets it when it awaits the task and not at the
        // call itself.
        if (error) throw *error;
        co_return callback;
    }
};

// The services and the test share the window, so a test can script it after construction and read
// what it recorded afterwards.
struct OAuthConnectEnv {
    TestEnv env;
    std::shared_ptr<ScriptedWebAuth> window = std::make_shared<ScriptedWebAuth>();
    OAuthConnectEnv()
    {
        env.services().http().init();
        env.services().setWebAuth(window);
    }
};

// Joins the entries in the container's own order. The expected texts rely on that order being
// alphabetical: message, pendingSelection, provider, status.
QString resultText(const OAuthConnectionService::ConnectResult& result)
{
    QStringList out;
    for (auto it = result.begin(); it != result.end(); ++it) out << it.key() + '=' + it.value();
    return out.join('&');
}

} // namespace

class OAuthConnectTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void targets_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("target"); // provider/product, or "-" for none
        // Surrounding blanks and capitals do not matter when a word is looked up.
        QTest::newRow("whatsapp with blanks and capitals") << "  WhatsApp " << "facebook/meta_whatsapp";
        // A trailing slash with nothing after it means a provider without a product, as opposed to
        // "-", which means no target at all.
        QTest::newRow("capital X") << "X" << "twitter/";
        QTest::newRow("linkedin community") << "LinkedIn Community" << "linkedinCommunity/";
        QTest::newRow("instagram rides on facebook") << "instagram" << "facebook/meta_facebook";
        QTest::newRow("youtube") << "youtube" << "google/google_youtube";
        QTest::newRow("meta") << "Meta" << "facebook/";
        QTest::newRow("tiktok") << "tiktok" << "-";
        QTest::newRow("empty") << "" << "-";
    }
    void targets()
    {
        QFETCH(QString, word);
        QFETCH(QString, target);
        const auto resolved = resolveOAuthConnectTarget(word);
        QCOMPARE(resolved ? resolved->provider + '/' + resolved->product.value_or(QString()) : QStringLiteral("-"), target);
    }

    // The origin and brand are added with & when the redirect already has a query and with ? when
    // it has none, so p=x in the first row is kept.
    void startAddresses_data()
    {
        QTest::addColumn<QString>("redirect");
        QTest::addColumn<QString>("start");
        QTest::newRow("with a query") << "/oauth/go?p=x" << "https://auth.example/oauth/go?p=x&origin=APP&brand=ostrel";
        QTest::newRow("without") << "/oauth/go" << "https://auth.example/oauth/go?origin=APP&brand=ostrel";
    }
    void startAddresses()
    {
        QFETCH(QString, redirect);
        QFETCH(QString, start);
        QCOMPARE(OAuthConnectionService::startUrl("https://auth.example", redirect, "ostrel"), start);
    }

    void callbackResults_data()
    {
        QTest::addColumn<QString>("callback");
        QTest::addColumn<QString>("result");
        // A callback that says nothing counts as an error, and the provider is the one passed in
        // by the caller.
        QTest::newRow("no query: the defaults") << "ostrel-auth://done" << "message=Unknown result&provider=linkedin&status=error";
        // Values from the callback replace the defaults one by one: status becomes success, while
        // message, which the callback lacks, keeps its default.
        QTest::newRow("success with pages to pick")
            << "ostrel-auth://done?status=success&pendingSelection=true"
            << "message=Unknown result&pendingSelection=true&provider=linkedin&status=success";
    }
    void callbackResults()
    {
        QFETCH(QString, callback);
        QFETCH(QString, result);
        QCOMPARE(resultText(OAuthConnectionService::resultOf(QUrl(callback), "linkedin")), result);
    }

    void providerKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("twitter / x") << "Twitter / X" << "twitter";
        QTest::newRow("linkedin community") << "LinkedIn Community" << "linkedinCommunity";
        QTest::newRow("youtube is google") << "YouTube" << "google";
        // The name is put in lower case but not trimmed, unlike the words in targets, where blanks
        // are dropped.
        QTest::newRow("leading blank kept") << " Reddit" << " reddit";
    }
    void providerKeys()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QCOMPARE(OAuthConnectionService::providerKey(name), key);
    }

    // Follows one connection from end to end: the request to the server, the address opened in the
    // window, and the callback read into a result.
    void connectStartsTheWindowFromTheServersAddress()
    {
        OAuthConnectEnv t;
        t.env.server().route("POST", "/oauth/initiate-connection",
                             loopback::Reply::json(200, R"({"connectionToken":"tok","redirectUrl":"/oauth/start?c=1"})"));
        t.window->callback = QUrl("morvane-auth://done?status=success&pendingSelection=true");
        const auto result = await(OAuthConnectionService::connect(OAuthRoot::of(t.env.services()), "facebook", QStringLiteral("meta_whatsapp")));
        // The provider comes from the argument and the message from the defaults, since the
        // callback carries neither.
        QCOMPARE(resultText(result), QStringLiteral("message=Unknown result&pendingSelection=true&provider=facebook&status=success"));
        const auto requests = t.env.server().requestsTo("POST", "/oauth/initiate-connection");
        QCOMPARE(requests.size(), 1);
        // Compared as exact text, so the order of the keys counts too. The product is there
        // because the call names one.
        QCOMPARE(QString::fromUtf8(requests.first().body),
                 QStringLiteral(R"({"provider":"facebook","origin":"APP","brand":"%1","supportsPageSelection":true,"product":"meta_whatsapp"})")
                     .arg(BrandConfig::brandCode()));
        QCOMPARE(t.window->opened.size(), 1);
        // The server's relative address is put behind the auth base address. It already has c=1,
        // so the origin follows with &.
        QCOMPARE(t.window->opened.first().toString(),
                 EnvConfig::authBaseUrl() + "/oauth/start?c=1&origin=APP&brand=" + BrandConfig::brandCode());
        QCOMPARE(t.window->callbackScheme, BrandConfig::callbackUrlScheme());
    }

    void inPlaceConnects_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("callback"); // "closed": the person closes the window
        QTest::addColumn<int>("result");
        // How often the callback handed to runInPlaceConnect runs; in these rows it goes together
        // with the picker, once for a success with pages to pick.
        QTest::addColumn<int>("pendingCalls");
        QTest::addColumn<int>("pickerCalls");
        const QByteArray ok = R"({"connectionToken":"t","redirectUrl":"/o"})";
        QTest::newRow("success, nothing to pick") << ok << "x-auth://d?status=success" << int(InPlaceConnectResult::success) << 0 << 0;
        QTest::newRow("success with pages to pick")
            << ok << "x-auth://d?status=success&pendingSelection=true" << int(InPlaceConnectResult::success) << 1 << 1;
        // The status decides first: pendingSelection=true on an error must open no picker.
        QTest::newRow("error status, pages or not")
            << ok << "x-auth://d?status=error&pendingSelection=true" << int(InPlaceConnectResult::failed) << 0 << 0;
        QTest::newRow("window closed") << ok << "closed" << int(InPlaceConnectResult::cancelled) << 0 << 0;
        // The window is scripted to succeed, so the failure can only come from the reply without a
        // token.
        QTest::newRow("no connection token") << QByteArray(R"({"redirectUrl":"/o"})") << "x-auth://d?status=success"
                                             << int(InPlaceConnectResult::failed) << 0 << 0;
        QTest::newRow("empty reply") << QByteArray() << "x-auth://d?status=success" << int(InPlaceConnectResult::failed) << 0 << 0;
    }
    void inPlaceConnects()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, callback);
        QFETCH(int, result);
        QFETCH(int, pendingCalls);
        QFETCH(int, pickerCalls);
        OAuthConnectEnv t;
        // An empty byte array stands for a reply with status 200 and no body, which must end as
        // failed although the status is fine.
        t.env.server().route("POST", "/oauth/initiate-connection",
                             reply.isEmpty() ? loopback::Reply::empty(200) : loopback::Reply::json(200, reply));
        // "closed" is a marker and not an address: it makes the window throw a cancel, which has
        // to come out as cancelled and not as failed.
        if (callback == "closed") t.window->error = WebAuthError(WebAuthError::Kind::canceled, "closed by the person");
        else t.window->callback = QUrl(callback);
        int picker = 0;
        // Replaces the picker with a counter that returns at once with an empty result. The
        // connection still has to report success, so the pick does not decide the outcome.
        oauth_connect::of(t.env.services()).presentOAuthAssetPicker = [&picker](QObject*, QString) -> QCoro::Task<OAuthAssetPickerResult> {
            ++picker;
            co_return OAuthAssetPickerResult{};
        };
        int pending = 0;
        // Stands in for the card that owns the picker; it has to stay alive until the await below
        // is over.
        QObject card;
        const InPlaceConnectResult got = await(runInPlaceConnect(&t.env.services(), &card, OAuthConnectTarget{"linkedin", std::nullopt},
                                                                 [&pending] { ++pending; }));
        // The rows carry the enum as an int, so the result is cast to match.
        QCOMPARE(int(got), result);
        QCOMPARE(pending, pendingCalls);
        QCOMPARE(picker, pickerCalls);
    }

    // The server and window behave as in the row with pages to pick, so the missing card is what
    // keeps the picker closed.
    void noPickerForACardThatIsGone()
    {
        OAuthConnectEnv t;
        t.env.server().route("POST", "/oauth/initiate-connection",
                             loopback::Reply::json(200, R"({"connectionToken":"t","redirectUrl":"/o"})"));
        t.window->callback = QUrl("x-auth://d?status=success&pendingSelection=true");
        int picker = 0;
        oauth_connect::of(t.env.services()).presentOAuthAssetPicker = [&picker](QObject*, QString) -> QCoro::Task<OAuthAssetPickerResult> {
            ++picker;
            co_return OAuthAssetPickerResult{};
        };
        // Never assigned, so it is null, just as a QPointer becomes once its object has been
        // destroyed.
        QPointer<QObject> gone;
        // The connection itself worked, so the result is still success; losing the card costs only
        // the picker.
        QCOMPARE(await(runInPlaceConnect(&t.env.services(), gone, OAuthConnectTarget{"facebook", std::nullopt})), InPlaceConnectResult::success);
        QCOMPARE(picker, 0);
    }
};
MORVANE_TEST(OAuthConnectTest)

#include "oauth_connect_tests.moc"
