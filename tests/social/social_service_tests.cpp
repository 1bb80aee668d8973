// The account client against the two servers: what each call sends (the social-media calls to
// the second server, the accounts to the main API), how each reply shape reads, and a failure
// logged and answered as it came.

#include "social_rig.h"

#include "support/test_main.h"

#include <QTest>

// The tests call SMAccountService through a SocialRig and look at two things: the outcome handed
// back by await(), and the requests the two loopback servers recorded. A slot builds its own rig,
// so its record of requests starts empty. Replies are set up before the call that needs them, with
// a fallback where the path does not matter and with smJson() where it does. A call that is meant
// to fail also logs a warning, which has to be announced with ignoreMessage() beforehand.
class SocialServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The calls are awaited one after another, so the server records them in the order they are
    // written here. The expected list below must keep that same order.
    void requestsOfTheTable()
    {
        SocialRig s;
        // One empty list answers whatever path is asked. It is enough for the calls below to
        // succeed, which leaves the requests as the thing under test.
        s.sm().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, R"({"data":[]})"); });
        SMAccountService& svc = s.service();
        QVERIFY(await(svc.getInstagramPosts(QStringLiteral("ig1"))).ok());
        QVERIFY(await(svc.getFacebookPosts(QStringLiteral("pg"))).ok());
        QVERIFY(await(svc.getInstagramProfile(QStringLiteral("ig1"))).ok());
        QVERIFY(await(svc.getFacebookProfile(QStringLiteral("pg"))).ok());
        QVERIFY(await(svc.getInstagramComments(QStringLiteral("ig1"), QStringLiteral("m1"))).ok());
        QVERIFY(await(svc.getFacebookComments(QStringLiteral("pg"), QStringLiteral("p1"))).ok());
        QVERIFY(await(svc.hideInstagramComment(QStringLiteral("ig1"), QStringLiteral("c1"), true)).ok());
        QVERIFY(await(svc.hideFacebookComment(QStringLiteral("pg"), QStringLiteral("c1"), false)).ok());
        QVERIFY(await(svc.deleteInstagramComment(QStringLiteral("ig1"), QStringLiteral("c1"))).ok());
        QVERIFY(await(svc.deleteFacebookComment(QStringLiteral("pg"), QStringLiteral("c1"))).ok());
        QVERIFY(await(svc.replyToInstagramComment(QStringLiteral("ig1"), QStringLiteral("c1"), QStringLiteral("hi"))).ok());
        QVERIFY(await(svc.replyToFacebookComment(QStringLiteral("pg"), QStringLiteral("c1"), QStringLiteral("hi"))).ok());
        QVERIFY(await(svc.getPublicInstagramPosts(QStringLiteral("@h"))).ok());
        // The address has a query of its own, so it must be escaped before it becomes a parameter.
        // The "?x=1" at its end turns into "%3Fx%3D1"; left as it is, it would blend into the
        // query of the request.
        QVERIFY(await(svc.getPublicFacebookPosts(QStringLiteral("https://fb.example/p?x=1"))).ok());
        QVERIFY(await(svc.getLinkedInPostInsights(QStringLiteral("li"), QStringLiteral("urn:1"))).ok());
        QVERIFY(await(svc.getInstagramPostInsights(QStringLiteral("ig1"), QStringLiteral("m1"))).ok());
        QVERIFY(await(svc.getFacebookPostInsights(QStringLiteral("pg"), QStringLiteral("p1"), QStringLiteral("video"))).ok());
        // Without a content type the parameter is left out altogether, as the last expected line
        // shows, instead of being sent with no value.
        QVERIFY(await(svc.getFacebookPostInsights(QStringLiteral("pg"), QStringLiteral("p1"), std::nullopt)).ok());

        QStringList sent;
        // A request becomes one line of method, target and body. A GET has no body here, so its
        // expected line ends in the space that follows the target.
        for (const loopback::Request& r : s.sm().requests()) sent << r.method + QLatin1Char(' ') + r.target + QLatin1Char(' ') + QString::fromUtf8(r.body);
        // The bodies are compared as text, so the order of the keys counts. A client that sends
        // the same fields in another order fails here, even though the JSON means the same.
        const QStringList expected{
            R"(POST /instagram/media {"userId":"user-7","accountId":"ig1","limit":25})",
            "GET /facebook/get-user-posts?userId=user-7&pageId=pg&limit=25 ",
            R"(POST /instagram/profiles {"handles":["ig1"],"userId":"user-7","accountId":"ig1"})",
            "GET /facebook/get-user-profile?userId=user-7&pageId=pg ",
            R"(POST /instagram/get-comments {"userId":"user-7","igUserId":"ig1","mediaId":"m1"})",
            "GET /facebook/get-comments?userId=user-7&pageId=pg&postId=p1 ",
            R"(POST /instagram/hide-comment {"userId":"user-7","igUserId":"ig1","commentId":"c1","hidden":true})",
            R"(POST /facebook/hide-comment {"userId":"user-7","pageId":"pg","commentId":"c1","hidden":false})",
            R"(POST /instagram/delete-comment {"userId":"user-7","igUserId":"ig1","commentId":"c1"})",
            R"(POST /facebook/delete-comment {"userId":"user-7","pageId":"pg","commentId":"c1"})",
            R"(POST /instagram/reply-to-comment {"userId":"user-7","igUserId":"ig1","commentId":"c1","message":"hi"})",
            R"(POST /facebook/reply-to-comment {"userId":"user-7","pageId":"pg","commentId":"c1","message":"hi"})",
            R"(POST /instagram/public-posts {"handle":"@h"})",
            "GET /facebook/get-user-posts?url=https%3A%2F%2Ffb.example%2Fp%3Fx%3D1 ",
            R"(POST /linkedin/post-analytics {"userId":"user-7","postUrn":"urn:1","providerId":"li"})",
            R"(POST /instagram/get-post-insights {"userId":"user-7","igUserId":"ig1","mediaId":"m1"})",
            "GET /facebook/get-post-insights?userId=user-7&pageId=pg&postId=p1&contentType=video ",
            "GET /facebook/get-post-insights?userId=user-7&pageId=pg&postId=p1 ",
        };
        QCOMPARE(sent, expected);
        // The account calls of the other server must not leak in here: none of the eighteen calls
        // above may reach the main API.
        QCOMPARE(s.api().requests().size(), 0);
    }

    void accountsOnTheMainApi()
    {
        // No signed-in user: an empty user id and nothing behind the accounts path.
        SocialRig s;
        // This service takes its user from the core's sign-in state instead of a fixed function,
        // and nobody has signed in on this rig.
        SMAccountService anonymous(s.core().http(), s.core().auth());
        s.api().setFallback([](const loopback::Request&) {
            return loopback::Reply::json(200, R"({"status":"success","data":{"accounts":[{"id":"a1","platform":"FACEBOOK"}]}})");
        });
        s.sm().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, R"({"data":[]})"); });
        const auto accounts = await(anonymous.getAccounts(QStringLiteral("SOCIAL")));
        QVERIFY(accounts.ok());
        QCOMPARE(accounts.value->size(), 1);
        QCOMPARE(s.api().requests().last().target, QStringLiteral("/sm-accounts/?category=SOCIAL"));
        QVERIFY(await(anonymous.getInstagramPosts(QStringLiteral("ig"))).ok());
        QCOMPARE(requestJson(s.sm().requests().last())["userId"], Json(""));

        // A user id that holds a "/" stays one segment.
        SMAccountService odd(s.core().http(), [] { return QStringLiteral("a/b"); });
        // The slash inside the id is sent as "%2F". Sent bare, "a/b" would split into two path
        // segments and address something else.
        QVERIFY(await(odd.getAccounts(QStringLiteral("WHATSAPP"))).ok());
        QCOMPARE(s.api().requests().last().target, QStringLiteral("/sm-accounts/a%2Fb?category=WHATSAPP"));

        // A "data" list where a map is expected is a failure.
        s.api().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, R"({"data":[1]})"); });
        // The message has to be announced before the call that logs it. Qt Test also fails the
        // test if the announced warning does not arrive, so this line checks that the failure is
        // logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[SMAccountService\\] getAccounts error: "));
        QVERIFY(!await(odd.getAccounts(QStringLiteral("SOCIAL"))).ok());
    }

    void replyShapes()
    {
        SocialRig s;
        SMAccountService& svc = s.service();
        // The posts may sit directly under "data" or one level further down in a second "data".
        // Both replies hold the same post, so both reads must give "m1".
        s.smJson("POST", "/instagram/media", R"({"data":[{"id":"m1"}]})");
        QCOMPARE(await(svc.getInstagramPosts(QStringLiteral("x"))).value->first().id, QStringLiteral("m1"));
        s.smJson("POST", "/instagram/media", R"({"data":{"data":[{"id":"m1"}]}})");
        QCOMPARE(await(svc.getInstagramPosts(QStringLiteral("x"))).value->first().id, QStringLiteral("m1"));

        s.smJson("POST", "/instagram/profiles", R"({"data":[]})");
        const auto ig = await(svc.getInstagramProfile(QStringLiteral("x")));
        // An empty list of profiles is a successful answer that holds a blank profile, so a caller
        // has to look at the fields and not just at ok().
        QVERIFY(ig.ok() && !ig.value->name && !ig.value->username && !ig.value->followerCount && !ig.value->profilePicture);
        // This reply has no "data" wrapper, and the profile is then read from the top level.
        s.smJson("GET", "/facebook/get-user-profile", R"({"name":"Top","followers_count":3})");
        QCOMPARE(await(svc.getFacebookProfile(QStringLiteral("x"))).value->name, QStringLiteral("Top"));

        // Five entries go in and two come out: the number, the text and the null are skipped,
        // while the objects keep their order, so "b" ends up at index 1. Public posts are lenient
        // here, unlike the typed posts, where one bad field fails the reply.
        s.smJson("POST", "/instagram/public-posts", R"({"data":[1,{"id":"a"},"t",{"id":"b"},null]})");
        const auto pub = await(svc.getPublicInstagramPosts(QStringLiteral("h")));
        QCOMPARE(pub.value->size(), 2);
        QCOMPARE(dumped(pub.value->at(1)), QStringLiteral(R"({"id":"b"})"));
        // The public list is also found when it lies under "posts" inside "data".
        s.smJson("GET", "/facebook/get-user-posts", R"({"data":{"posts":[{"id":"c"}]}})");
        QCOMPARE(await(svc.getPublicFacebookPosts(QStringLiteral("u"))).value->size(), 1);

        // A reply without "data" gives an empty map and not a failure. The sibling key "ok" is not
        // taken for a figure.
        s.smJson("POST", "/instagram/get-post-insights", R"({"ok":true})");
        QCOMPARE(dumped(*await(svc.getInstagramPostInsights(QStringLiteral("a"), QStringLiteral("m"))).value), QStringLiteral("{}"));
    }

    void failuresLoggedAndAnswered()
    {
        SocialRig s;
        SMAccountService& svc = s.service();
        // The HTTP status is 200, but the numeric id makes the strict post reader throw. The
        // service turns that into a failed outcome, so callers test ok() and need not catch
        // anything.
        s.smJson("GET", "/facebook/get-user-posts", R"({"data":[{"id":7}]})");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[SMAccountService\\] getFacebookPosts error: unreadable reply"));
        const auto posts = await(svc.getFacebookPosts(QStringLiteral("pg")));
        QVERIFY(!posts.ok());
        // The error names the key that could not be read, which is what makes a bad reply
        // traceable.
        QVERIFY(posts.error.contains(QStringLiteral("\"id\"")));

        s.smJson("GET", "/facebook/get-user-profile", R"({"message":"Page token expired"})", 401);
        // This pattern expects the ids of the call in the log line. The "user-7" comes from the
        // default argument of SocialRig, so changing that default breaks this line and the
        // expected requests above.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[SMAccountService\\] getFacebookProfile error \\(userId=user-7, pageId=pg\\): "));
        const auto profile = await(svc.getFacebookProfile(QStringLiteral("pg")));
        // Both the status and the server's own message reach the caller unchanged, so a page can
        // tell an expired token from another failure.
        QCOMPARE(profile.status, 401);
        QCOMPARE(profile.message, QStringLiteral("Page token expired"));
    }
};

MORVANE_TEST(SocialServiceTest)
#include "social_service_tests.moc"
