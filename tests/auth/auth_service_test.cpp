// The sign-in service against the loopback server: start-up restore, e-mail and outside
// sign-in, tokens, sign-out, password calls and the session-context fetch.

#include "auth_fixture.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include "config/env_config.h"
#include "app/connectivity_service.h"
#include "services/account_service.h"
#include "services/user_service.h"
#include "storage/data_cache.h"
#include "storage/token_store.h"

#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

using loopback::Reply;

namespace {

// Returns the index of the first recorded request with this path, so two results can be compared
// to prove which request went out first. It matches the path alone: a POST and a DELETE to one
// path are not told apart, and a caller that cares must check the method itself. The result is -1
// when nothing matches. As -1 is smaller than every real index, callers check for a found request
// before they test that one came earlier than the other.
int indexOfRequest(loopback::Server& server, const QString& path)
{
    const auto& requests = server.requests();
    for (int i = 0; i < requests.size(); ++i) {
        if (requests[i].path == path) return i;
    }
    return -1;
}

// Builds the address the scripted window hands back. With echoState the state value is read out of
// the start address and appended, so "access_token=a" becomes
// "<scheme>://callback?access_token=a&state=<the value sent>". Without it the params stand alone,
// which lets a row leave the state out or bring a wrong one of its own.
QString callbackWith(const QUrl& start, const QString& params, bool echoState = true)
{
    QString url = BrandConfig::callbackUrlScheme() + QStringLiteral("://callback?") + params;
    if (echoState) url += QStringLiteral("&state=") + QUrlQuery(start).queryItemValue(QStringLiteral("state"));
    return url;
}
// "true", "false", or the exception an outside sign-in ended with.
QCoro::Task<QString> providerOutcome(AuthService* auth, QString provider)
{
    // Turning the two expected exceptions into text lets one QCOMPARE cover every ending. Any
    // other exception type is not caught here and reaches the awaiting test. The provider is taken
    // by value, so the coroutine frame holds its own string across the suspension.
    try {
        co_return co_await auth->signInWithProvider(provider) ? QStringLiteral("true") : QStringLiteral("false");
    } catch (const AccountNotProvisionedException& e) {
        // The exact wording is part of what is tested. With any other description the text is
        // returned behind the prefix, so the row fails and the failure message shows what came
        // instead.
        if (e.errorDescription() == QLatin1String("Your account has not been provisioned yet. Please contact your organization administrator to obtain access.")) {
            co_return QStringLiteral("notProvisioned");
        }
        co_return QStringLiteral("notProvisioned: ") + e.errorDescription();
    } catch (const UserCanceledSignInException&) {
        co_return QStringLiteral("canceled");
    }
}
} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, and the QFETCH names and types must match the
// columns. The tests that touch the service build their own AuthFixture, route the server's
// replies first, then call the service and compare its result with the recorded requests, the
// credential store, the preferences and the log. A failing QVERIFY or QCOMPARE returns from the
// slot at once, so later checks may rely on earlier ones.
class AuthServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first six columns describe what is on the device and how /auth/me answers; the last four
    // are what must hold after initialize(). In the first row tokens and user data are both
    // present, yet nothing of them may survive because the migration flag is missing.
    void startup_data()
    {
        QTest::addColumn<bool>("migrated");
        QTest::addColumn<bool>("userData");
        QTest::addColumn<bool>("tokens");
        QTest::addColumn<bool>("expired");
        QTest::addColumn<QString>("me");        // "ok", "401" or ""
        QTest::addColumn<QString>("leader");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("userDataKept");
        QTest::addColumn<bool>("leaderKept");
        QTest::addColumn<bool>("refreshed");

        QTest::newRow("first start wipes credentials") << false << true << true << false << "ok" << "" << false << false << false << false;
        QTest::newRow("user data without token starts signed out") << true << true << false << false << "ok" << "" << false << false << false << false;
        // The token is still 5 s from its expiry here, which is inside the 10 s margin and so
        // counts as expired. The refresh must therefore happen before the session fetch and not as
        // a reaction to a 401.
        QTest::newRow("expired token refreshed before /auth/me") << true << true << true << true << "ok" << "" << true << true << false << true;
        // The stored token looks valid, so only the server's 401 leads to the refresh. The stored
        // user data and leader are gone afterwards, while the running service still reports a
        // signed-in user: the two states are checked apart on purpose.
        QTest::newRow("401 from /auth/me keeps the run signed in") << true << true << true << false << "401" << "L1" << true << false << false << true;
        // The served session lists a membership for L1 only. L9 is not among the memberships and
        // is dropped, while L1 in the next row is kept.
        QTest::newRow("stale lastLeaderId removed") << true << true << true << false << "ok" << "L9" << true << true << false << false;
        QTest::newRow("matching lastLeaderId stays") << true << true << true << false << "ok" << "L1" << true << true << true << false;
        // With tokens but no stored user, the user has to come from /user/profile. userDataKept
        // then means that user_data was written during the start, since this row puts none there.
        QTest::newRow("no user data: auto-login") << true << false << true << false << "ok" << "" << true << true << false << false;
    }
    void startup()
    {
        QFETCH(bool, migrated);
        QFETCH(bool, userData);
        QFETCH(bool, tokens);
        QFETCH(bool, expired);
        QFETCH(QString, me);
        QFETCH(QString, leader);
        QFETCH(bool, signedIn);
        QFETCH(bool, userDataKept);
        QFETCH(bool, leaderKept);
        QFETCH(bool, refreshed);

        AuthFixture f;
        auto& prefs = f.env.preferences();
        // Without this flag the start counts as the first one. The service then wipes the
        // credentials and sets the flag itself, which is checked further down.
        if (!migrated) prefs.remove(QStringLiteral("fss_v10_migrated"));
        if (userData) prefs.setString(QStringLiteral("user_data"), QString::fromUtf8(AuthFixture::userJson()));
        if (!leader.isEmpty()) prefs.setString(QStringLiteral("lastLeaderId"), leader);
        if (tokens) f.storeValidTokens();
        // Written after storeValidTokens so that this expiry is the one that stands. Now + 5000 ms
        // lies inside the 10 s margin, so the token counts as expired although its time has not
        // passed.
        if (expired) await(f.env.credentials().write(QStringLiteral("token_expires_at"), QString::number(f.env.clock().nowMs() + 5000)));

        f.server().route(kPost, QStringLiteral("/auth/refresh"),
                         Reply::json(200, R"({"access_token":"acc-2","refresh_token":"ref-2","expires_in":3600})"));
        // Any value other than "ok" takes the 401 route. The memberships in the good reply decide
        // whether a stored lastLeaderId is stale.
        if (me == QLatin1String("ok")) {
            f.server().route(kGet, QStringLiteral("/auth/me"),
                             Reply::json(200, R"({"status":"success","data":{"userId":"u1","teamMemberships":[{"leaderId":"L1"}]}})"));
        } else {
            f.server().route(kGet, QStringLiteral("/auth/me"), Reply::json(401, R"({"message":"Invalid token"})"));
        }
        f.server().route(kGet, QStringLiteral("/user/profile"), Reply::json(200, R"({"user":)" + AuthFixture::userJson() + "}"));

        f.awaitAdvancing(QCoro::Task<bool>([](AuthService* auth) -> QCoro::Task<bool> {
            co_await auth->initialize();
            co_return true;
        }(&f.auth())));

        QCOMPARE(f.auth().isSignedIn(), signedIn);
        QVERIFY(f.auth().isInitialized());
        QCOMPARE(prefs.contains(QStringLiteral("user_data")), userDataKept);
        QCOMPARE(prefs.contains(QStringLiteral("lastLeaderId")), leaderKept);
        // Holds for every row, the first start included: that run must leave the flag behind, or
        // the next start would wipe the credentials again. A missing key reads as false and fails.
        QVERIFY(prefs.getBool(QStringLiteral("fss_v10_migrated")).value_or(false));
        const int refreshAt = indexOfRequest(f.server(), QStringLiteral("/auth/refresh"));
        QCOMPARE(refreshAt >= 0, refreshed);
        // The order is only fixed where the token was known to be expired beforehand. In the 401
        // row the token still looks valid, so the refresh may follow the first /auth/me request.
        // If /auth/me was never asked its index is -1 and this check fails, as it should.
        if (refreshed && me == QLatin1String("ok")) QVERIFY(refreshAt < indexOfRequest(f.server(), QStringLiteral("/auth/me")));
        // On a first start the wipe comes before any session request, so the old token is never
        // sent to /auth/me.
        if (!migrated) {
            QVERIFY(f.env.credentials().entries().isEmpty());
            QCOMPARE(f.server().count(kGet, QStringLiteral("/auth/me")), 0);
        }
        const QStringList complete = f.logMatching(QStringLiteral("[AUTH_INIT] Complete — authenticated="));
        QCOMPARE(complete.size(), 1);
        QVERIFY(complete.first().endsWith(signedIn ? QStringLiteral("true") : QStringLiteral("false")));
        // Nothing the service logs carries a credential.
        for (const QString& line : f.env.logLines()) QVERIFY2(!line.contains(QLatin1String("acc-1")), qPrintable(line));

        await(f.auth().initialize()); // a second call does nothing
        QCOMPARE(f.logMatching(QStringLiteral("[AUTH_INIT] Starting")).size(), 1);
    }

    // "stored" is the complete set of credential keys expected afterwards, so a surplus key fails
    // as well as a missing one. expiresIn is in seconds; -1 means that no expiry is compared.
    void emailSignIn_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<qint64>("expiresIn");
        QTest::newRow("pair with expiry") << QByteArray(R"({"user":{"id":"u1","email":"a@b.c"},"access_token":"a","refresh_token":"r","expires_in":60})")
                                          << true << QStringList{"access_token", "refresh_token", "token_expires_at", "user_id"} << qint64(60);
        // Without expires_in the service assumes 86400 s, so the stored expiry is now + 86,400,000
        // ms, one day ahead.
        QTest::newRow("pair default expiry") << QByteArray(R"({"user":{"id":"u1","email":"a@b.c"},"access_token":"a","refresh_token":"r"})")
                                             << true << QStringList{"access_token", "refresh_token", "token_expires_at", "user_id"} << qint64(86400);
        // Without a refresh token no expiry is stored either. A missing expiry counts as expired
        // in the later checks.
        QTest::newRow("access token alone") << QByteArray(R"({"user":{"id":"u1","email":"a@b.c"},"access_token":"a"})")
                                            << true << QStringList{"access_token", "user_id"} << qint64(-1);
        // The reply carries usable tokens but no user. The sign-in must throw and leave the store
        // empty; tokens left behind would belong to nobody the app knows.
        QTest::newRow("no user object") << QByteArray(R"({"access_token":"a","refresh_token":"r"})") << false << QStringList{} << qint64(-1);
    }
    void emailSignIn()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, succeeds);
        QFETCH(QStringList, stored);
        QFETCH(qint64, expiresIn);
        AuthFixture f;
        // Planted so the test can see it go: a successful sign-in drops the leader chosen in an
        // earlier session, a failed one leaves it alone.
        f.env.preferences().setString(QStringLiteral("lastLeaderId"), QStringLiteral("L1"));
        f.server().route(kPost, QStringLiteral("/auth/login"), Reply::json(200, reply));
        const bool threw = awaitThrows<std::exception>(f.auth().signInWithEmail(QStringLiteral("a@b.c"), QStringLiteral("secret pw")));
        QCOMPARE(threw, !succeeds);
        QCOMPARE(f.auth().isSignedIn(), succeeds);
        // Comparing string lists also compares their order, so both sides are sorted first.
        QStringList keys = f.env.credentials().entries().keys();
        keys.sort();
        stored.sort();
        QCOMPARE(keys, stored);
        if (expiresIn > 0) {
            // The expiry is stored as milliseconds in text form: 60 s becomes now + 60000. The
            // exact match relies on the fixture's clock standing still between the reply and this
            // line.
            QCOMPARE(f.env.credentials().entries().value(QStringLiteral("token_expires_at")),
                     QString::number(f.env.clock().nowMs() + expiresIn * 1000));
        }
        const auto sent = f.server().requestsTo(kPost, QStringLiteral("/auth/login"));
        QCOMPARE(sent.size(), 1);
        // The whole body is compared as text, so an added, missing or renamed field fails too, as
        // does a change in the fields' order.
        QCOMPARE(json::dumpQ(requestJson(sent.first())), QStringLiteral(R"({"email":"a@b.c","password":"secret pw","origin":"mobile"})"));
        QCOMPARE(sent.first().header(QStringLiteral("X-Brand")), BrandConfig::brandCode());
        QCOMPARE(f.env.preferences().contains(QStringLiteral("lastLeaderId")), !succeeds);
        QCOMPARE(f.env.preferences().contains(QStringLiteral("user_data")), succeeds);
        for (const QString& line : f.env.logLines()) QVERIFY2(!line.contains(QLatin1String("secret pw")), qPrintable(line));
    }

    // params is what the provider sends back, echoState whether the right state is added to it.
    // "expect" is the text from providerOutcome, "stored" the complete set of credential keys, and
    // "pending" whether an unfinished sign-up is remembered.
    void providerSignIn_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("params");
        QTest::addColumn<bool>("echoState");
        QTest::addColumn<QString>("expect"); // "true", "false", "notProvisioned", "canceled"
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("pending");

        const QStringList pair{"access_token", "refresh_token", "token_expires_at", "user_id"};
        QTest::newRow("tokens") << "microsoft-signin" << "access_token=a&refresh_token=r" << true << "true" << pair << false;
        QTest::newRow("no refresh token") << "microsoft-signin" << "access_token=a" << true << "true" << QStringList{"access_token", "user_id"} << false;
        QTest::newRow("no access token") << "microsoft-signin" << "refresh_token=r" << true << "false" << QStringList{} << false;
        // A temporary account ends in true although no token arrives and nothing is stored. The
        // difference from a finished sign-in shows only in pendingSignupState(), which callers
        // must therefore look at.
        QTest::newRow("temporary account") << "twitter" << "isTemporary=true" << true << "true" << QStringList{} << true;
        QTest::newRow("account not found") << "microsoft-signin" << "error=account_not_found" << true << "notProvisioned" << QStringList{} << false;
        QTest::newRow("x declined") << "twitter" << "error=access_denied" << true << "canceled" << QStringList{} << false;
        // The same error text means a cancel only for "twitter"; for the other provider it is an
        // ordinary failure. Compare it with the row above, where it raises the cancel exception.
        QTest::newRow("declined elsewhere is no cancel") << "microsoft-signin" << "error=access_denied" << true << "false" << QStringList{} << false;
        // echoState is false so that the forged value is the only state in the address; otherwise
        // there would be two. The tokens are well formed, so a mismatch of the state alone must be
        // enough to refuse them.
        QTest::newRow("wrong state") << "microsoft-signin" << "access_token=a&refresh_token=r&state=forged" << false << "false" << QStringList{} << false;
        QTest::newRow("missing state") << "microsoft-signin" << "access_token=a&refresh_token=r" << false << "false" << QStringList{} << false;
        // The state has to be checked before the temporary flag is acted on, or a callback with a
        // foreign state could leave a pending sign-up behind.
        QTest::newRow("temporary with wrong state") << "twitter" << "isTemporary=true&state=forged" << false << "false" << QStringList{} << false;
    }
    void providerSignIn()
    {
        QFETCH(QString, provider);
        QFETCH(QString, params);
        QFETCH(bool, echoState);
        QFETCH(QString, expect);
        QFETCH(QStringList, stored);
        QFETCH(bool, pending);
        AuthFixture f;
        f.server().route(kGet, QStringLiteral("/user/profile"), Reply::json(200, AuthFixture::userJson()));
        // The window captures the row's values by reference and builds its answer when it is
        // opened, because the state to echo exists only in the start address made by that sign-in.
        auto session = std::make_shared<ScriptedSignInWindow>([&](const QUrl& start) { return QUrl(callbackWith(start, params, echoState)); });
        f.env.services().setWebAuth(session);

        const QString outcome = await(providerOutcome(&f.auth(), provider));
        QCOMPARE(outcome, expect);
        // Read after the outcome is known, so this also proves that the refused and cancelled
        // sign-ins left no partial credentials.
        QStringList keys = f.env.credentials().entries().keys();
        keys.sort();
        stored.sort();
        QCOMPARE(keys, stored);
        QCOMPARE(f.auth().pendingSignupState().has_value(), pending);

        QCOMPARE(session->opened.size(), 1);
        const auto& opened = session->opened.first();
        QCOMPARE(opened.callbackScheme, BrandConfig::callbackUrlScheme());
        // 300000 ms gives the user five minutes in the sign-in window.
        QCOMPARE(opened.timeout, std::chrono::milliseconds(300000));
        QVERIFY(opened.ephemeral);
        // The remembered value must be the very state sent in the start address, not a new one, as
        // it is what ties the unfinished sign-up to this attempt.
        if (pending) QCOMPARE(*f.auth().pendingSignupState(), QUrlQuery(opened.url).queryItemValue(QStringLiteral("state")));
    }

    void laterSignInReplacesTemporaryAccount()
    {
        // A temporary account left waiting must not send a later, complete sign-in to the
        // e-mail page.
        AuthFixture f;
        f.server().route(kGet, QStringLiteral("/user/profile"), Reply::json(200, AuthFixture::userJson()));
        QString params = QStringLiteral("isTemporary=true");
        auto session = std::make_shared<ScriptedSignInWindow>([&](const QUrl& start) { return QUrl(callbackWith(start, params, true)); });
        f.env.services().setWebAuth(session);
        QCOMPARE(await(providerOutcome(&f.auth(), QStringLiteral("twitter"))), QStringLiteral("true"));
        QVERIFY(f.auth().pendingSignupState().has_value());
        // The window holds params by reference, so this assignment changes what the same window
        // answers on its second opening: first a temporary account, now a full token pair.
        params = QStringLiteral("access_token=a&refresh_token=r");
        QCOMPARE(await(providerOutcome(&f.auth(), QStringLiteral("microsoft-signin"))), QStringLiteral("true"));
        // The first sign-in left a state here and this one had to clear it. Success alone would
        // not show that, since both attempts answer "true".
        QVERIFY(!f.auth().pendingSignupState().has_value());
    }

    // Only the opened addresses matter. The scripted callback carries no state, so both attempts
    // are refused and their results are ignored. Two attempts are made in order to compare their
    // state values.
    void providerStartUrl()
    {
        AuthFixture f;
        auto session = std::make_shared<ScriptedSignInWindow>([](const QUrl&) { return QUrl(QStringLiteral("x-auth://callback")); });
        f.env.services().setWebAuth(session);
        await(f.auth().signInWithProvider(QStringLiteral("twitter")));
        await(f.auth().signInWithProvider(QStringLiteral("twitter")));
        QCOMPARE(session->opened.size(), 2);
        // The fully encoded form is compared because the separators inside successPath and
        // failPath must stay escaped: "://" appears as %3A%2F%2F.
        const QString first = session->opened[0].url.toString(QUrl::FullyEncoded);
        const QString scheme = BrandConfig::callbackUrlScheme();
        // The pattern is anchored at both ends, so it fixes the order of the parameters and rules
        // out extra ones. The base address is escaped since its dots would otherwise match any
        // character. The one captured group is the 32-character state.
        const QRegularExpression shape(QStringLiteral("^") + QRegularExpression::escape(EnvConfig::authBaseUrl())
                                       + QStringLiteral("/oauth/twitter\\?origin=mobile&state=([a-zA-Z0-9]{32})&brand=")
                                       + BrandConfig::brandCode() + QStringLiteral("&successPath=") + scheme
                                       + QStringLiteral("%3A%2F%2F&failPath=") + scheme + QStringLiteral("%3A%2F%2F$"));
        const auto match = shape.match(first);
        QVERIFY2(match.hasMatch(), qPrintable(first));
        const auto second = shape.match(session->opened[1].url.toString(QUrl::FullyEncoded));
        QVERIFY(second.hasMatch());
        // A state must be made anew for each attempt; a reused one would let a callback from an
        // earlier attempt match a later one.
        QVERIFY(match.captured(1) != second.captured(1));
    }

    void randomStringAlphabet()
    {
        QSet<QChar> seen;
        for (int i = 0; i < 200; ++i) {
            const QString s = AuthService::generateRandomString();
            QCOMPARE(s.size(), 32);
            for (QChar c : s) {
                // isLetterOrNumber alone also accepts letters and digits of other scripts. The
                // limit of 128 narrows it to ASCII, which leaves 26 + 26 + 10 = 62 possible
                // characters.
                QVERIFY(c.isLetterOrNumber() && c.unicode() < 128);
                seen.insert(c);
            }
        }
        // With even draws, the chance that some character is missing is about 62 × (61/62)^6400,
        // far below 1e-40, so a failure points to the generator and not to bad luck.
        QCOMPARE(seen.size(), 62); // 6400 draws reach every character
    }

    // With nothing stored the logout request still goes out. The refresh_token field is left out
    // altogether and not sent as null or empty, and there is no Authorization header.
    void signOutWithoutTokens()
    {
        AuthFixture f;
        f.server().route(kPost, QStringLiteral("/auth/logout"), Reply::empty(204));
        await(f.auth().signOut(QStringLiteral("user_manual_ccc")));
        const auto sent = f.server().requestsTo(kPost, QStringLiteral("/auth/logout"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(json::dumpQ(requestJson(sent.first())), QStringLiteral(R"({"logout_all":false})"));
        QVERIFY(!sent.first().hasHeader(QStringLiteral("Authorization")));
        QCOMPARE(f.logMatching(QStringLiteral("[SIGNOUT] reason=user_manual_ccc logoutAll=false")).size(), 1);
    }

    void signOutClearsLocalStateBeforeTheRequest()
    {
        AuthFixture f;
        f.signIn();
        // Set by hand so that a change to signed out can be seen. The preferences written next and
        // the cached session serve the same purpose: each is something sign-out must remove.
        f.env.services().authState().setAuthenticated(true);
        f.env.preferences().setString(QStringLiteral("lastLeaderId"), QStringLiteral("L1"));
        f.env.preferences().setString(QStringLiteral("profile_data"), QStringLiteral("{}"));
        f.env.preferences().setInt(QStringLiteral("profile_data_time"), 1);
        f.env.preferences().setString(QStringLiteral("team_members_raw_data"), QStringLiteral("[]"));
        // Fills the session cache with an empty context. Without an entry here, the hasEntry()
        // check at the end would pass even if sign-out never cleared the cache.
        await(f.auth().sessionCache().getSessionContext(f.env.clock(), QStringLiteral("u1"), []() -> QCoro::Task<std::optional<SessionContext>> {
            co_return SessionContext{};
        }));

        QHash<QString, QString> credentialsAtRequest;
        // Starts as true so that the check below fails if the logout request never arrives and the
        // handler never runs.
        bool signedInAtRequest = true;
        // Takes its snapshot at the moment the server receives the logout request, before the
        // reply is sent. Looking only after signOut() has ended could not tell clearing before the
        // request from clearing after it.
        QObject::connect(&f.server(), &loopback::Server::requestReceived, &f.server(), [&](const loopback::Request& r) {
            if (r.path != QLatin1String("/auth/logout")) return;
            credentialsAtRequest = f.env.credentials().entries();
            signedInAtRequest = f.env.services().authState().loggedIn() || f.auth().isSignedIn();
        });
        f.server().route(kPost, QStringLiteral("/auth/logout"), Reply::empty(204));
        await(f.auth().signOut(QStringLiteral("user_manual_drawer")));

        const auto sent = f.server().requestsTo(kPost, QStringLiteral("/auth/logout"));
        QCOMPARE(sent.size(), 1);
        // The store was already cleared when this request arrived, and yet it carries ref-1 and
        // acc-1. Sign-out must therefore read both tokens first, clear second and send third.
        QCOMPARE(json::dumpQ(requestJson(sent.first())), QStringLiteral(R"({"refresh_token":"ref-1","logout_all":false})"));
        QCOMPARE(sent.first().header(QStringLiteral("Authorization")), QStringLiteral("Bearer acc-1"));
        QCOMPARE(credentialsAtRequest.keys(), QStringList{QStringLiteral("user_id")}); // "user_id" stays
        QVERIFY(!signedInAtRequest);
        const QStringList left = f.env.preferences().keys();
        for (const char* key : {"user_data", "lastLeaderId", "profile_data", "profile_data_time", "team_members_raw_data"}) {
            QVERIFY2(!left.contains(QLatin1String(key)), key);
        }
        QVERIFY(!f.auth().sessionCache().hasEntry());
    }

    // The logout reply is held back for 300 ms so that a new sign-in can finish while the old
    // sign-out is still waiting. Whatever sign-out does after its reply must not touch the new
    // session, so all clearing has to come before the request.
    void signOutRacingSignIn()
    {
        AuthFixture f;
        f.signIn(QStringLiteral("old"));
        f.server().route(kPost, QStringLiteral("/auth/logout"), Reply::empty(204).withDelay(300));
        f.server().route(kPost, QStringLiteral("/auth/login"),
                         Reply::json(200, R"({"user":)" + AuthFixture::userJson(QStringLiteral("new"))
                                              + R"(,"access_token":"acc-new","refresh_token":"ref-new"})"));
        bool signOutDone = false;
        // The task begins running at once and goes on while the next statement signs in. The
        // closure is gone after this statement, so the service and the flag are passed as
        // arguments, which are copied into the coroutine frame; captures would not live long
        // enough.
        auto signOut = [](AuthService* auth, bool* done) -> QCoro::Task<void> {
            co_await auth->signOut(QStringLiteral("user_initiated_rail_menu"));
            *done = true;
        }(&f.auth(), &signOutDone);
        await(f.auth().signInWithEmail(QStringLiteral("new@example.test"), QStringLiteral("pw")));
        // Waits for the sign-out to end before anything is checked. A late clearing would happen
        // only after its reply, and earlier checks would miss it.
        QVERIFY(QTest::qWaitFor([&] { return signOutDone; }, 5000));
        QVERIFY(f.auth().isSignedIn());
        QCOMPARE(f.auth().currentUser()->id, QStringLiteral("new"));
        QCOMPARE(f.env.credentials().entries().value(QStringLiteral("access_token")), QStringLiteral("acc-new"));
        QVERIFY(f.env.preferences().contains(QStringLiteral("user_data")));
        // The old session was still revoked with its own values.
        QCOMPARE(json::dumpQ(requestJson(f.server().requestsTo(kPost, QStringLiteral("/auth/logout")).first())),
                 QStringLiteral(R"({"refresh_token":"ref-1","logout_all":false})"));
    }

    // After every kind of sign-in the device is registered for pushes where the platform has
    // a push service; the desktop sends nothing, and a failed registration keeps the sign-in.
    void deviceRegistration_data()
    {
        QTest::addColumn<QString>("signIn");
        QTest::addColumn<bool>("pushes");
        QTest::addColumn<int>("deviceStatus");
        QTest::newRow("e-mail") << "email" << true << 200;
        QTest::newRow("auto-login") << "autoLogin" << true << 200;
        QTest::newRow("e-mailed code") << "otp" << true << 200;
        // The sign-in must survive the 500 with no toast shown. The request count further down is
        // still 1 in this row, so the failed registration is not sent again.
        QTest::newRow("registration fails: still signed in") << "email" << true << 500;
        QTest::newRow("desktop: nothing registered") << "email" << false << 200;
    }
    void deviceRegistration()
    {
        QFETCH(QString, signIn);
        QFETCH(bool, pushes);
        QFETCH(int, deviceStatus);
        AuthFixture f;
        // Has to be in place before the sign-in, which sends the registration. The desktop row
        // sets no source, and that alone is what makes it send nothing.
        if (pushes) f.env.services().notifications().setPushTokenSource(std::make_shared<FakePushTokenSource>());
        f.server().route(kPost, QStringLiteral("/push-notification/device"), Reply::json(deviceStatus, R"({"status":"ok"})"));
        if (signIn == QLatin1String("email")) {
            f.server().route(kPost, QStringLiteral("/auth/login"),
                             Reply::json(200, R"({"user":)" + AuthFixture::userJson() + R"(,"access_token":"acc-1","refresh_token":"r"})"));
            await(f.auth().signInWithEmail(QStringLiteral("u1@example.test"), QStringLiteral("pw")));
        } else if (signIn == QLatin1String("autoLogin")) {
            f.storeValidTokens();
            f.server().route(kGet, QStringLiteral("/user/profile"), Reply::json(200, R"({"user":)" + AuthFixture::userJson() + "}"));
            QVERIFY(await(f.auth().tryAutoLogin()));
        } else {
            // The third way in, the e-mailed code. All three ways end with the access token acc-1,
            // so the checks below can be shared.
            f.server().route(kPost, QStringLiteral("/oauth/verify-otp"),
                             Reply::json(200, R"({"access_token":"acc-1","refresh_token":"r","user":{"id":"u1","email":"a@b.c"}})"));
            QVERIFY(await(f.auth().verifyOTPAndCreateAccount(QStringLiteral("1"), QStringLiteral("st"), QStringLiteral("vk"))));
        }
        QVERIFY(f.auth().isSignedIn());
        QCOMPARE(f.toastTitles(), QStringList()); // a failed registration is not the user's business
        const auto sent = f.server().requestsTo(kPost, QStringLiteral("/push-notification/device"));
        QCOMPARE(sent.size(), pushes ? 1 : 0);
        if (!pushes) return;
        QCOMPARE(json::dumpQ(requestJson(sent.first())), QStringLiteral(R"({"token":"push-1","platform":"testos"})"));
        // The registration is sent as the new user, so the access token must be in use before the
        // device request is made.
        QCOMPARE(sent.first().header(QStringLiteral("Authorization")), QStringLiteral("Bearer acc-1"));
    }

    // Sign-out withdraws the registered token with the access token it read before clearing
    // the store, ahead of the logout request; the desktop sends no device request.
    void deviceSignOut_data()
    {
        QTest::addColumn<bool>("pushes");
        QTest::newRow("push platform") << true;
        QTest::newRow("desktop") << false;
    }
    void deviceSignOut()
    {
        QFETCH(bool, pushes);
        AuthFixture f;
        // The source stands for a platform with a push service. Without it sign-out has no token
        // to withdraw and goes straight to the logout request.
        if (pushes) f.env.services().notifications().setPushTokenSource(std::make_shared<FakePushTokenSource>());
        f.server().route(kPost, QStringLiteral("/push-notification/device"), Reply::json(200, "{}"));
        f.server().route(QStringLiteral("DELETE"), QStringLiteral("/push-notification/device"), Reply::empty(204));
        f.server().route(kPost, QStringLiteral("/auth/logout"), Reply::empty(204));
        f.signIn();
        await(f.auth().signOut(QStringLiteral("user_manual_ccc")));

        const int device = indexOfRequest(f.server(), QStringLiteral("/push-notification/device"));
        const int logout = indexOfRequest(f.server(), QStringLiteral("/auth/logout"));
        QVERIFY(logout >= 0);
        if (!pushes) {
            QCOMPARE(device, -1);
            return;
        }
        // The withdrawal comes first because it still needs the old access token to be accepted,
        // and the logout request ends that session.
        QVERIFY(device >= 0 && device < logout);
        const auto& sent = f.server().requests().at(device);
        // indexOfRequest looks at the path only, so this shows that the request found is the
        // withdrawal and not a registration.
        QCOMPARE(sent.method, QStringLiteral("DELETE"));
        QCOMPARE(json::dumpQ(requestJson(sent)), QStringLiteral(R"({"token":"push-1"})"));
        QCOMPARE(sent.header(QStringLiteral("Authorization")), QStringLiteral("Bearer acc-1"));
        // Withdrawn once: a second sign-out has nothing left to withdraw.
        await(f.auth().signOut(QStringLiteral("user_manual_ccc")));
        QCOMPARE(f.server().requestsTo(QStringLiteral("DELETE"), QStringLiteral("/push-notification/device")).size(), 1);
    }

    // "status" is what the server sends and "statusCode" what the caller gets to see. On success
    // the two differ: 204 and 201 are both reported as 200. Failures keep their own code.
    void passwordCalls_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("statusCode");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("message");
        // An empty reply still yields an empty object as data, so a caller need not treat 204 as a
        // special case.
        QTest::newRow("reset request 204") << "request" << 204 << QByteArray() << true << 200 << "{}" << "";
        QTest::newRow("reset request 201 map") << "request" << 201 << QByteArray(R"({"sent":true})") << true << 200 << R"({"sent":true})" << "";
        // The message is trimmed: "  Code expired " becomes "Code expired". The next row shows the
        // fallback to "error" when there is no "message", and the last one that a message of
        // blanks alone gives no text.
        QTest::newRow("verify 400 with message") << "verify" << 400 << QByteArray(R"({"message":"  Code expired "})") << false << 400 << "" << "Code expired";
        QTest::newRow("verify 422 error only") << "verify" << 422 << QByteArray(R"({"error":"bad_token"})") << false << 422 << "" << "bad_token";
        QTest::newRow("verify 500 blank message") << "verify" << 500 << QByteArray(R"({"message":"  "})") << false << 500 << "" << "";
    }
    void passwordCalls()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(int, statusCode);
        QFETCH(QString, data);
        QFETCH(QString, message);
        AuthFixture f;
        const QString path = call == QLatin1String("request") ? QStringLiteral("/auth/reset-password/request")
                                                              : QStringLiteral("/auth/reset-password/verify");
        f.server().route(kPost, path, body.isEmpty() ? Reply::empty(status) : Reply::json(status, body));
        // Mind the argument order of resetPassword: e-mail, new password, then the code. The code
        // travels as "token" in the body, which is compared at the end, so swapped arguments would
        // show there.
        const AuthOutcome outcome = call == QLatin1String("request")
            ? await(AccountService::requestPasswordReset(f.env.services().http(), QStringLiteral("a@b.c")))
            : await(AccountService::resetPassword(f.env.services().http(), QStringLiteral("a@b.c"), QStringLiteral("new"), QStringLiteral("123456")));
        QCOMPARE(outcome.success, success);
        QCOMPARE(outcome.statusCode, std::optional<int>(statusCode));
        // Missing data is written as an empty text, which keeps it apart from the empty object
        // "{}" of a successful call.
        QCOMPARE(outcome.data ? json::dumpQ(*outcome.data) : QString(), data);
        QCOMPARE(outcome.message.value_or(QString()), message);
        // A reply with any status, even 500, means that the server was reached. Only a call
        // without a reply counts as a network error, as unreachableServer() shows.
        QVERIFY(!outcome.isNetworkError);
        if (call == QLatin1String("verify")) {
            QCOMPARE(json::dumpQ(requestJson(f.server().requestsTo(kPost, path).first())),
                     QStringLiteral(R"({"email":"a@b.c","token":"123456","newPassword":"new"})"));
        }
    }

    void unreachableServer()
    {
        AuthFixture f;
        // Set after the fixture is built so that this address is the one in force. The test relies
        // on nothing listening on port 1 of the local machine, so connections are refused.
        EnvConfig::overrideBaseUrlsForTests(QStringLiteral("http://127.0.0.1:1"));
        const AuthOutcome outcome = await(AccountService::requestPasswordReset(f.env.services().http(), QStringLiteral("a@b.c")));
        QVERIFY(outcome.isNetworkError);
        // No reply means no status, so statusCode is empty here and not zero; callers have to test
        // for it before use.
        QVERIFY(!outcome.success && !outcome.statusCode);
        QVERIFY(!await(AccountService::changePassword(f.env.services().http(), f.env.credentials(), QStringLiteral("a"), QStringLiteral("b"))));
        await(f.auth().signOut(QStringLiteral("user_manual_ccc"))); // never throws
    }

    void emailCode()
    {
        AuthFixture f;
        f.server().route(kPost, QStringLiteral("/oauth/verify-email"), Reply::json(200, R"({"verificationKey":"vk","message":"sent","extra":1})"));
        const AuthOutcome started = await(f.auth().initiateEmailVerification(QStringLiteral("a@b.c"), QStringLiteral("st")));
        QVERIFY(started.success);
        // Only the two known fields are handed on; "extra" from the reply is dropped.
        QCOMPARE(json::dumpQ(*started.data), QStringLiteral(R"({"verificationKey":"vk","message":"sent"})"));

        f.server().route(kPost, QStringLiteral("/oauth/verify-otp"),
                         Reply::json(200, R"({"access_token":"a","refresh_token":"r","user":{"id":"u1","email":"a@b.c"}})"));
        QVERIFY(await(f.auth().verifyOTPAndCreateAccount(QStringLiteral("123456"), QStringLiteral("st"), QStringLiteral("vk"))));
        QVERIFY(f.auth().isSignedIn());
        QCOMPARE(f.env.credentials().entries().value(QStringLiteral("refresh_token")), QStringLiteral("r"));
        // The arguments are code, state and verification key, while the body names each one. The
        // three values differ, so a mix-up between state and verification key would show.
        QCOMPARE(json::dumpQ(requestJson(f.server().requestsTo(kPost, QStringLiteral("/oauth/verify-otp")).first())),
                 QStringLiteral(R"({"otp":"123456","verificationKey":"vk","stateKey":"st","origin":"mobile"})"));

        // Routing the same path again replaces the earlier reply. A 200 without a token must count
        // as a failure, so the status alone does not decide.
        f.server().route(kPost, QStringLiteral("/oauth/verify-otp"), Reply::json(200, R"({"message":"no token"})"));
        QVERIFY(!await(f.auth().verifyOTPAndCreateAccount(QStringLiteral("1"), QStringLiteral("st"), QStringLiteral("vk"))));
    }

    // The rows sit on both sides of the 10 s margin: with 9000 ms left the token is expired, with
    // exactly 10000 ms it is not. An expiry that is absent or unreadable counts as expired, which
    // leads to a refresh and not to the use of a doubtful token.
    void tokenExpiry_data()
    {
        QTest::addColumn<QString>("stored"); // offset in ms from now, or text
        QTest::addColumn<bool>("expired");
        QTest::newRow("absent") << "" << true;
        QTest::newRow("9 s left") << "9000" << true;
        QTest::newRow("10 s left") << "10000" << false;
        QTest::newRow("an hour left") << "3600000" << false;
        QTest::newRow("not a number") << "soon" << true;
    }
    void tokenExpiry()
    {
        QFETCH(QString, stored);
        QFETCH(bool, expired);
        AuthFixture f;
        if (!stored.isEmpty()) {
            bool ok = false;
            // Tells offsets from plain text: "9000" is stored as now + 9000, while "soon" does not
            // parse and is stored as it is. An empty value writes nothing at all.
            const qint64 offset = stored.toLongLong(&ok);
            await(f.env.credentials().write(QStringLiteral("token_expires_at"), ok ? QString::number(f.env.clock().nowMs() + offset) : stored));
        }
        QCOMPARE(await(f.auth().isAccessTokenExpired()), expired);
    }

    void credentialStoreFailures()
    {
        AuthFixture f;
        f.storeValidTokens();
        // From here on every use of the store fails, so the valid tokens saved just before cannot
        // be read. Reads then answer as if there were no token, and the expiry check answers
        // expired.
        f.env.credentials().setFailing(true);
        QVERIFY(!await(f.auth().getAccessToken()));
        QVERIFY(!await(f.auth().getRefreshToken()));
        QVERIFY(await(f.auth().isAccessTokenExpired()));
        // Storing is the one direct token call here that throws. A caller who believed the pair
        // was saved would lose the session at the next start, while a failed read or clearing can
        // be passed over.
        QVERIFY(awaitThrows<CredentialStoreError>(f.auth().storeTokenPair(QStringLiteral("a"), 60, QStringLiteral("r"))));
        await(f.auth().clearTokens());
        f.server().route(kPost, QStringLiteral("/auth/logout"), Reply::empty(204));
        await(f.auth().signOut(QStringLiteral("user_manual_ccc")));
        // The counts of 2 come from one direct call and one made inside signOut(). They must be
        // read before the outside sign-in below, which uses the failing store again.
        QCOMPARE(f.logMatching(QStringLiteral("[AUTH_DIAG] getAccessToken KEYCHAIN_ERROR")).size(), 2);
        QCOMPARE(f.logMatching(QStringLiteral("[AUTH_DIAG] storeTokenPair KEYCHAIN_ERROR")).size(), 1);
        QCOMPARE(f.logMatching(QStringLiteral("[AUTH_DIAG] clearTokens KEYCHAIN_ERROR")).size(), 2);
        // A failing store during an outside sign-in answers false instead of throwing.
        f.env.services().setWebAuth(std::make_shared<ScriptedSignInWindow>(
            [](const QUrl& start) { return QUrl(callbackWith(start, QStringLiteral("access_token=a&refresh_token=r"))); }));
        QVERIFY(!await(f.auth().signInWithProvider(QStringLiteral("microsoft-signin"))));
        // The session fetch lets the store's failure through.
        QVERIFY(awaitThrows<CredentialStoreError>(f.auth().fetchSessionContextWithRetry()));
    }

    // maxRetries counts all attempts, the first one included: 3 gives three requests and two
    // waits, 300 ms and then 600 ms. There is no wait after the last attempt, so a single attempt
    // never waits.
    void sessionFetch_data()
    {
        QTest::addColumn<bool>("token");
        QTest::addColumn<int>("maxRetries");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("gotContext");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QList<qint64>>("waits");
        QTest::addColumn<bool>("storageCleared");
        // The server would answer with success, but without a token no request is made, so nothing
        // is waited for and nothing is cleared.
        QTest::newRow("no token") << false << 3 << 200 << QByteArray(R"({"status":"success","data":{}})") << false << 0 << QList<qint64>{} << false;
        QTest::newRow("success") << true << 3 << 200 << QByteArray(R"({"status":"success","data":{"userId":"u1"}})") << true << 1 << QList<qint64>{} << false;
        QTest::newRow("three failures") << true << 3 << 500 << QByteArray(R"({})") << false << 3 << QList<qint64>{300, 600} << false;
        QTest::newRow("one attempt") << true << 1 << 500 << QByteArray(R"({})") << false << 1 << QList<qint64>{} << false;
        QTest::newRow("ok is a success too") << true << 2 << 200 << QByteArray(R"({"status":"ok","data":{"userId":"u1"}})") << true << 1 << QList<qint64>{} << false;
        QTest::newRow("error status retried") << true << 2 << 200 << QByteArray(R"({"status":"error","data":{"userId":"u1"}})") << false << 2 << QList<qint64>{300} << false;
        QTest::newRow("no status retried") << true << 2 << 200 << QByteArray(R"({"data":{"userId":"u1"}})") << false << 2 << QList<qint64>{300} << false;
        // The status says success, but userId is a number and the context cannot be read from it.
        // That counts as a failed attempt like any other and is tried again.
        QTest::newRow("unparsable data retried") << true << 2 << 200 << QByteArray(R"({"status":"success","data":{"userId":5}})") << false << 2 << QList<qint64>{300} << false;
        // A 403 is final: no second attempt although three are allowed, and the stored user and
        // leader are removed. The 500 rows keep both, since a server fault says nothing about the
        // user's rights.
        QTest::newRow("403 ends at once") << true << 3 << 403 << QByteArray(R"({"message":"nope"})") << false << 1 << QList<qint64>{} << true;
    }
    void sessionFetch()
    {
        QFETCH(bool, token);
        QFETCH(int, maxRetries);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, gotContext);
        QFETCH(int, requests);
        QFETCH(QList<qint64>, waits);
        QFETCH(bool, storageCleared);
        AuthFixture f;
        if (token) f.storeValidTokens();
        // Placeholder values whose only purpose is to be there, so that the checks at the end can
        // tell kept from removed.
        f.env.preferences().setString(QStringLiteral("user_data"), QStringLiteral("{}"));
        f.env.preferences().setString(QStringLiteral("lastLeaderId"), QStringLiteral("L1"));
        f.server().route(kGet, QStringLiteral("/auth/me"), Reply::json(status, body));
        const auto context = f.awaitAdvancing(f.auth().fetchSessionContextWithRetry(maxRetries));
        QCOMPARE(context.has_value(), gotContext);
        QCOMPARE(f.auth().sessionContext().has_value(), gotContext);
        QCOMPARE(f.server().count(kGet, QStringLiteral("/auth/me")), requests);
        // The waits are read from the fixture's clock, which records each delay asked for. This
        // checks the exact back-off without depending on real time.
        const auto& asked = f.env.clock().requestedDelaysMs();
        QCOMPARE(QList<qint64>(asked.begin(), asked.end()), waits);
        QCOMPARE(!f.env.preferences().contains(QStringLiteral("user_data")), storageCleared);
        QCOMPARE(!f.env.preferences().contains(QStringLiteral("lastLeaderId")), storageCleared);
    }

    // The cached context is used for less than 300 s. After 299 s the count of requests is still
    // 1; one more second makes exactly 300 and the server is asked again.
    void cachedFetchThroughService()
    {
        AuthFixture f;
        f.signIn();
        f.server().route(kGet, QStringLiteral("/auth/me"), Reply::json(200, R"({"status":"success","data":{"userId":"u1"}})"));
        QVERIFY(await(SessionContextCache::getSessionContext(f.auth())));
        f.env.clock().advance(std::chrono::seconds(299));
        QVERIFY(await(SessionContextCache::getSessionContext(f.auth())));
        QCOMPARE(f.server().count(kGet, QStringLiteral("/auth/me")), 1);
        f.env.clock().advance(std::chrono::seconds(1));
        QVERIFY(await(SessionContextCache::getSessionContext(f.auth())));
        QCOMPARE(f.server().count(kGet, QStringLiteral("/auth/me")), 2);
    }

    // The two headers come from different places: the first from the user id of the fetched
    // session, the second from the lastLeaderId preference. That preference is written after the
    // fetch, so the header must be filled in when a request is sent and not when the session
    // arrives.
    void delegationHeadersFromSession()
    {
        AuthFixture f;
        f.signIn();
        f.server().route(kGet, QStringLiteral("/auth/me"), Reply::json(200, R"({"status":"success","data":{"userId":"u1"}})"));
        await(f.auth().fetchSessionContext());
        f.env.preferences().setString(QStringLiteral("lastLeaderId"), QStringLiteral("L1"));
        f.server().route(kGet, QStringLiteral("/tasks"), Reply::json(200, "[]"));
        await(f.env.services().http().engine().get(QStringLiteral("/tasks")));
        const auto sent = f.server().requestsTo(kGet, QStringLiteral("/tasks")).first();
        QCOMPARE(sent.header(QStringLiteral("X-Morvane-Effector-Id")), QStringLiteral("u1"));
        QCOMPARE(sent.header(QStringLiteral("X-Morvane-Effected-Id")), QStringLiteral("L1"));
    }

    // The client's proactive check and the sign-in service's check read the stored expiry
    // by one rule: missing or unreadable counts as expired, else 10 s before the expiry.
    void oneExpiryRule_data()
    {
        // Keeps a missing entry apart from one that is present but empty. Both have an empty value
        // in the table, and both must count as expired.
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("value"); // "+N"/"-N": N ms from now
        QTest::addColumn<bool>("expired");
        QTest::newRow("missing") << false << "" << true;
        QTest::newRow("empty") << true << "" << true;
        QTest::newRow("not a number") << true << "soon" << true;
        QTest::newRow("a fraction") << true << "1.5e12" << true;
        // The number alone would be an hour ahead, but the text behind it makes the whole entry
        // unreadable, so it counts as expired. Blanks around the number are allowed, as the padded
        // row shows.
        QTest::newRow("digits then text") << true << "+3600000ms" << true;
        QTest::newRow("5 s ahead") << true << "+5000" << true;
        QTest::newRow("exactly 10 s ahead") << true << "+10000" << false;
        QTest::newRow("11 s ahead") << true << "+11000" << false;
        QTest::newRow("an hour ahead, padded") << true << " +3600000 " << false;
        QTest::newRow("in the past") << true << "-1" << true;
    }
    void oneExpiryRule()
    {
        QFETCH(bool, stored);
        QFETCH(QString, value);
        QFETCH(bool, expired);
        AuthFixture f;
        QString text = value;
        // Splits a value into leading blanks, a signed offset and the rest, so that only the
        // offset is replaced. " +3600000 " becomes a blank, now + 3600000 and a blank. "1.5e12"
        // has no sign, does not match and is stored unchanged.
        static const QRegularExpression relative(QStringLiteral("^(\\s*)([+-]\\d+)(.*)$"));
        if (const auto m = relative.match(value); m.hasMatch()) {
            text = m.captured(1) + QString::number(f.env.clock().nowMs() + m.captured(2).toLongLong()) + m.captured(3);
        }
        if (stored) await(f.env.credentials().write(QStringLiteral("token_expires_at"), text));
        // The same text goes through the bare rule, the client's check and the sign-in service's
        // check. All three must agree, or the client could send a token that the service already
        // holds to be expired.
        QCOMPARE(TokenStore::isExpired(stored ? std::optional<QString>(text) : std::nullopt, f.env.clock().nowMs()), expired);
        QCOMPARE(await(f.env.services().http().isAccessTokenExpired()), expired);
        QCOMPARE(await(f.auth().isAccessTokenExpired()), expired);
    }

    // The session refresh that follows a token refresh runs detached; when the client and the
    // services it started on are replaced before its reply comes, it ends without touching
    // them, and the new sign-in service stays as it was made.
    void backgroundRefreshOutlivesItsServices()
    {
        AuthFixture f;
        f.signIn();
        f.server().route(kPost, QStringLiteral("/auth/refresh"), Reply::json(200, R"({"access_token":"acc-2"})"));
        // The delay of 100 ms keeps the session request open long enough to replace the services
        // while it is still unanswered.
        f.server().route(kGet, QStringLiteral("/auth/me"),
                         Reply::json(200, R"({"status":"success","data":{"userId":"u1"}})").withDelay(100));
        QVERIFY(await(f.env.services().http().attemptTokenRefresh()));
        // attemptTokenRefresh() does not wait for the session fetch it starts. The restart must
        // come after that request has reached the server, otherwise no reply would be on its way
        // and nothing would be tested.
        QTRY_COMPARE(f.server().count(kGet, QStringLiteral("/auth/me")), 1);
        AuthFixture::restart(f.env);
        // Waits until the late reply has been logged. Checked any earlier, the new service would
        // be untouched simply because the reply had not arrived yet.
        QTRY_VERIFY(!f.logMatching(QStringLiteral("/auth/me - 200")).isEmpty());
        QVERIFY(!f.auth().sessionContext());
        QVERIFY(!f.auth().isSignedIn());
    }

    // The reply is handed on whole, with the "extra" field and the outer "user" object, unlike the
    // verification reply, which is cut down to known fields. The fetch also leaves a copy under
    // profile_data, one of the keys that sign-out removes.
    void userProfileThroughCache()
    {
        AuthFixture f;
        f.server().route(kGet, QStringLiteral("/user/profile"), Reply::json(200, R"({"user":{"id":"u1"},"extra":true})"));
        const auto first = await(UserService::fetchUserProfile(f.env.services().http(), f.env.services().sharedPreferences(), f.env.clock().now()));
        QCOMPARE(json::dumpQ(*first), QStringLiteral(R"({"user":{"id":"u1"},"extra":true})"));
        QVERIFY(f.env.preferences().contains(QStringLiteral("profile_data")));
    }
};
// The moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the meta-object code for the class would be missing at link time.
MORVANE_TEST(AuthServiceTest)

#include "auth_service_test.moc"
