// The account page through its route: which platforms load (and which send nothing), the
// profile's states and header, the posts handed to the list, and the newest answer kept. And
// the card's rules: relative times, the video's time text, the avatar letter.

#include "social_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/social/pages/account_detail_controller.h"

#include <QSignalSpy>
#include <QTest>


// Opens the account page through its route against a loopback server and follows it from loading
// to its final state. Each page test builds its own SocialRig and scripts the answers before
// calling open, because opening a supported platform already sends the profile and posts requests.
// Those two loads are independent halves: one can fail or be retried while the other stands.
// Replies arrive through the event loop, so results are awaited with QTRY_COMPARE, while a state
// read right after a call shows what was set before any reply. The relative time and card tests
// call post_rules directly and need no rig.
class SocialAccountPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void platforms_data()
    {
        QTest::addColumn<QString>("segment");
        QTest::addColumn<bool>("supported");
        QTest::addColumn<QString>("title");
        QTest::newRow("facebook") << "facebook" << true << "Facebook";
        // Case in the route does not matter for a known platform: FACEBOOK and facebook give the
        // same title.
        QTest::newRow("FACEBOOK") << "FACEBOOK" << true << "Facebook";
        QTest::newRow("Instagram") << "Instagram" << true << "Instagram";
        QTest::newRow("twitter") << "twitter" << false << "Twitter / X";
        QTest::newRow("unknown kept as it came") << "Mastodon" << false << "Mastodon";
    }
    void platforms()
    {
        QFETCH(QString, segment);
        QFETCH(bool, supported);
        QFETCH(QString, title);
        SocialRig s;
        s.sm().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, R"({"data":[]})"); });
        auto* page = s.rig().open<AccountDetailController>(QStringLiteral("/your-activity/") + segment + QStringLiteral("/p1"));
        QVERIFY(page);
        QCOMPARE(page->supported(), supported);
        QCOMPARE(page->title(), title);
        if (supported) {
            // One request is for the profile and one for the posts.
            QVERIFY(s.sm().waitForRequests(2));
        } else {
            // Counting at once would miss a request sent a little later, so the page settles
            // before zero is checked.
            QVERIFY(settle());
            QCOMPARE(s.sm().requests().size(), 0);
            QCOMPARE(page->placeholderTitle(), title + QStringLiteral(" details"));
        }
    }

    void profileStates()
    {
        SocialRig s;
        s.smJson("GET", "/facebook/get-user-profile", R"({"data":{"name":"Demo Page","about":"Bio","followers_count":1500}})");
        // The posts fail while the profile succeeds, which shows that one load's error does not
        // spoil the other's state.
        s.smJson("GET", "/facebook/get-user-posts", "{}", 500);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("getFacebookPosts error"));
        // An ignored message that never comes fails the test, so these lines also prove that both
        // warnings are logged. They must stand before the call that causes them.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[AccountDetail\\] Posts load error: "));
        auto* page = s.rig().open<AccountDetailController>(QStringLiteral("/your-activity/facebook/p1"));
        // Must be read before any waiting, since the first reply moves the state on to Ready.
        QCOMPARE(page->profile(), AccountDetailController::Profile::Loading);
        QTRY_COMPARE(page->profile(), AccountDetailController::Profile::Ready);
        QTRY_COMPARE(page->postList()->view(), PageView::State::Error);
        QCOMPARE(page->postList()->error(), QStringLiteral("Could not load posts"));
        QCOMPARE(page->name(), QStringLiteral("Demo Page"));
        QCOMPARE(page->letter(), QStringLiteral("D"));
        QCOMPARE(page->stats().at(0).toMap().value("value").toString(), QStringLiteral("1.5K"));
        // The reply carries no second count, and a missing count shows as 0 rather than as a gap.
        QCOMPARE(page->stats().at(1).toMap().value("value").toString(), QStringLiteral("0"));

        // Retry asks for the posts alone.
        s.smJson("GET", "/facebook/get-user-posts", R"({"data":[{"id":"p1_1","message":"hi"}]})");
        // The count is taken before the retry, so the comparison at the end fails if retry() asks
        // for the profile too.
        const int profiles = s.sm().count("GET", "/facebook/get-user-profile");
        page->postList()->retry();
        QCOMPARE(page->postList()->view(), PageView::State::Loading);
        QTRY_COMPARE(page->postList()->view(), PageView::State::Ready);
        QCOMPARE(s.sm().count("GET", "/facebook/get-user-profile"), profiles);
    }

    void profileFailures_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("shown");
        QTest::newRow("short text shown") << 20 << true;
        QTest::newRow("over 100 characters") << 150 << false;
    }
    void profileFailures()
    {
        QFETCH(int, length);
        QFETCH(bool, shown);
        SocialRig s;
        // A run of one plain letter needs no JSON escaping, so it can be spliced into the body and
        // its length is exactly the row's.
        const QByteArray message(length, 'x');
        s.smJson("POST", "/instagram/profiles", R"({"message":")" + message + R"("})", 500);
        s.smJson("POST", "/instagram/media", R"({"data":[]})");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("getInstagramProfile error"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Profile load error"));
        auto* page = s.rig().open<AccountDetailController>(QStringLiteral("/your-activity/instagram/ig1"));
        QTRY_COMPARE(page->profile(), AccountDetailController::Profile::Error);
        // A short server message is appended after a colon; the 150 character one is dropped and
        // the bare sentence stays.
        QCOMPARE(page->profileError(), shown ? QStringLiteral("Could not load profile: ") + QString::fromLatin1(message) : QStringLiteral("Could not load profile"));
        // Instagram's profile comes as a list, unlike Facebook's single object. This one has no
        // name, so the page must fall back to "Instagram User".
        s.smJson("POST", "/instagram/profiles", R"({"data":[{"followers_count":2}]})");
        page->retryProfile();
        QTRY_COMPARE(page->profile(), AccountDetailController::Profile::Ready);
        QCOMPARE(page->name(), QStringLiteral("Instagram User"));
        QCOMPARE(page->stats().size(), 3);
    }

    void emptyFacebookNameAndFocus()
    {
        SocialRig s;
        // The name is present but empty, which must count as missing; the avatar letter then comes
        // from the fallback name, F for "Facebook Page".
        s.smJson("GET", "/facebook/get-user-profile", R"({"data":{"name":""}})");
        s.smJson("GET", "/facebook/get-user-posts", R"({"data":[]})");
        auto* page = s.rig().open<AccountDetailController>(QStringLiteral("/your-activity/facebook/p1?post="));
        QTRY_COMPARE(page->profile(), AccountDetailController::Profile::Ready);
        QCOMPARE(page->name(), QStringLiteral("Facebook Page"));
        QCOMPARE(page->letter(), QStringLiteral("F"));
        QTRY_COMPARE(page->postList()->view(), PageView::State::Empty);
    }

    void newestAnswerKept()
    {
        SocialRig s;
        int served = 0;
        s.sm().setFallback([&served](const loopback::Request& r) {
            // Only profile requests raise the counter, so the number in the name tells which
            // profile request was answered. Posts requests get an empty list and leave it alone.
            if (r.path.endsWith(QLatin1String("profile"))) {
                ++served;
                return loopback::Reply::json(200, QByteArray("{\"data\":{\"name\":\"Answer ") + QByteArray::number(served) + "\"}}");
            }
            return loopback::Reply::json(200, R"({"data":[]})");
        });
        s.sm().setHeld(true);
        auto* page = s.rig().open<AccountDetailController>(QStringLiteral("/your-activity/facebook/p1"));
        // Both opening requests must have arrived before the refresh starts; otherwise "Answer 1"
        // might not belong to the first load.
        QVERIFY(s.sm().waitForRequests(2));
        QSignalSpy refreshed(page, &AccountDetailController::refreshed);
        page->refresh();
        // The total counts from the start: two requests from opening and two from the refresh, all
        // still unanswered.
        QVERIFY(s.sm().waitForRequests(4));
        QVERIFY(page->refreshing());
        s.sm().releaseHeld();
        QTRY_COMPARE(refreshed.size(), 1);
        // The refreshed signal may come before the older answer has been handled. Settling gives
        // that answer its chance to overwrite the name, which must stay "Answer 2".
        QVERIFY(settle());
        QCOMPARE(page->name(), QStringLiteral("Answer 2"));
        QVERIFY(!page->refreshing());
    }

    void relativeTimes_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << qint64(59) << "Just now";
        QTest::newRow("60 s") << qint64(60) << "1m ago";
        // 10805 seconds is five past three hours, so the unit is rounded down.
        QTest::newRow("3 h") << qint64(3 * 3600 + 5) << "3h ago";
        QTest::newRow("30 days") << qint64(30 * 86400) << "30d ago";
        // One day past the last relative text the date takes over, month first: 31 days before 6
        // March 2025 is 3 February.
        QTest::newRow("31 days") << qint64(31 * 86400) << "2/3/2025";
        // A negative age is a time five minutes ahead, as when the server's clock runs fast.
        QTest::newRow("future") << qint64(-300) << "Just now";
    }
    void relativeTimes()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // A fixed "now" is passed in, so the row that expects a calendar date gives the same text
        // on every run.
        const QDateTime now(QDate(2025, 3, 6), QTime(12, 0), Qt::UTC);
        QCOMPARE(post_rules::formatTime(now.addSecs(-secondsAgo), now), text);
    }

    void cardRules()
    {
        // The input is in milliseconds: 3599 seconds stay in minutes, and hours appear in the next
        // case, at 3725 seconds.
        QCOMPARE(post_rules::formatDuration((59 * 60 + 59) * 1000), QStringLiteral("59:59"));
        QCOMPARE(post_rules::formatDuration((3600 + 2 * 60 + 5) * 1000), QStringLiteral("1:02:05"));
        QCOMPARE(post_rules::formatDuration(5000), QStringLiteral("00:05"));
        QCOMPARE(post_rules::avatarLetter(QStringLiteral("émile")), QStringLiteral("É"));
        // The escaped bytes form one character that QString stores as two code units; taking just
        // the first unit would cut it in half.
        QCOMPARE(post_rules::avatarLetter(QString::fromUtf8("\xF0\x9F\x98\x80 smile")), QString::fromUtf8("\xF0\x9F\x98\x80"));
        QCOMPARE(post_rules::avatarLetter(std::nullopt), QStringLiteral("?"));
        NormalizedPost p;
        p.imageUrl = QStringLiteral("one.png");
        p.imageUrls = {QStringLiteral("a.png"), QStringLiteral("b.png")};
        // The list wins over the single imageUrl, which is used once the list is empty.
        QCOMPARE(post_rules::cardImages(p), p.imageUrls);
        p.imageUrls.clear();
        QCOMPARE(post_rules::cardImages(p), QStringList{QStringLiteral("one.png")});
        p.isVideo = true;
        // The post has no video URL, but its image is enough to show, so it still counts as a
        // video.
        QCOMPARE(post_rules::mediaOf(p), post_rules::Media::Video);
        // Alignment 0.1 of a 100 px card at y 1000 in a 600 px view, kept inside the content.
        QCOMPARE(post_rules::scrollTarget(1000, 100, 600, 5000), 950.0);
        // 10 - 0.1 * (600 - 100) is -40, which is raised to the top of the content.
        QCOMPARE(post_rules::scrollTarget(10, 100, 600, 5000), 0.0);
        // 4900 - 50 is 4850, but the view cannot scroll past 5000 - 600 = 4400.
        QCOMPARE(post_rules::scrollTarget(4900, 100, 600, 5000), 4400.0);
    }
};

// The class has Q_OBJECT and lives in a .cpp, so the .moc include below is needed for its
// meta-object code to be compiled in.
MORVANE_TEST(SocialAccountPageTest)
#include "social_account_page_tests.moc"
