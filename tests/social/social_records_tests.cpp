// The readers of the connected accounts' records: which key wins, counts in every shape the
// platforms send, pictures, times with and without the offset's colon, and the strict text fields
// that fail a whole reply.

#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/social/records/sm_account.h"

#include <QTest>

namespace {
// Every test of the binary reads local times in one zone, away from UTC, whatever the machine's.
const bool kSocialZonePinned = morvane::test::registerBeforeApplication([] { qputenv("TZ", "Asia/Kolkata"); });
} // namespace

// These tests feed small JSON texts through J() into the fromJson readers of posts, comments,
// profiles and accounts, then compare the fields that come out. No server or controller takes
// part, so a failure points at a reader. A slot whose name ends in _data fills a table, and Qt
// Test runs the slot of the same name once per row, fetching the columns by name. The readers fall
// into two moods: counts and pictures forgive odd values and move on to another key, while text
// fields throw json::TypeError.
class SocialRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void facebookCounts_data()
    {
        QTest::addColumn<QString>("post");
        QTest::addColumn<int>("likes");
        // The column is an int and a count may arrive as text, so the text "12" has to come out as
        // the number 12.
        QTest::newRow("text") << R"({"likeCount":"12"})" << 12;
        // The fraction is cut off, not rounded: 12.7 gives 12, where rounding would give 13.
        QTest::newRow("real truncated") << R"({"likeCount":12.7})" << 12;
        QTest::newRow("summary object") << R"({"likes":{"summary":{"total_count":5}}})" << 5;
        // A null counts as an absent key, so the reader goes on to "likes" and finds 7 instead of
        // stopping at 0.
        QTest::newRow("null falls to likes") << R"({"likeCount":null,"likes":7})" << 7;
        QTest::newRow("likes_count text") << R"({"likes_count":"3"})" << 3;
        QTest::newRow("nothing") << R"({})" << 0;
        QTest::newRow("likes text that is no number") << R"({"likes":"many"})" << 0;
        // A fraction under "likes" is passed over and the 9 of "likesCount" is taken, although a
        // fraction under "likeCount" is truncated and kept. The treatment therefore depends on the
        // key as well as on the value.
        QTest::newRow("likes real falls to likesCount") << R"({"likes":2.5,"likesCount":9})" << 9;
    }
    void facebookCounts()
    {
        QFETCH(QString, post);
        QFETCH(int, likes);
        QCOMPARE(FacebookPost::fromJson(J(post.toUtf8().constData())).likeCount, qint64(likes));
    }

    void facebookPictures_data()
    {
        QTest::addColumn<QString>("post");
        QTest::addColumn<QStringList>("urls");
        // The list is chosen because it has entries, and the empty ones are dropped afterwards.
        // The result is no picture at all, and "a.png" is not used as a substitute.
        QTest::newRow("only empty texts") << R"({"imageUrls":["",""],"imageUrl":"a.png"})" << QStringList{};
        // With no entries in the list the single keys are tried in order, so "imageUrl" gives
        // "a.png" and "full_picture" is left alone.
        QTest::newRow("empty list falls to imageUrl") << R"({"imageUrls":[],"imageUrl":"a.png","full_picture":"b.png"})" << QStringList{"a.png"};
        QTest::newRow("then full_picture") << R"({"imageUrls":[],"full_picture":"b.png"})" << QStringList{"b.png"};
        QTest::newRow("list wins, non-texts dropped") << R"({"imageUrls":["x.png",3,"","y.png"],"imageUrl":"a.png"})" << QStringList{"x.png", "y.png"};
    }
    void facebookPictures()
    {
        QFETCH(QString, post);
        QFETCH(QStringList, urls);
        QCOMPARE(FacebookPost::fromJson(J(post.toUtf8().constData())).imageUrls, urls);
    }

    void times()
    {
        // A "created_time" that does not parse leaves the post undated, whatever "timestamp" says.
        QVERIFY(!FacebookPost::fromJson(J(R"({"created_time":"yesterday","timestamp":"2025-01-01T10:00:00Z"})")).createdTime);
        QCOMPARE(FacebookPost::fromJson(J(R"({"timestamp":"2025-01-01T10:00:00Z"})")).createdTime->toUTC(),
                 QDateTime(QDate(2025, 1, 1), QTime(10, 0), Qt::UTC));
        // Both spellings of the same offset must give one instant. The last comparison pins that
        // instant as well: 10:00 at +05:30 is 04:30 UTC, so two equal but wrongly shifted results
        // would still fail.
        const auto bare = FacebookPost::fromJson(J(R"({"created_time":"2025-01-01T10:00:00+0530"})")).createdTime;
        const auto colon = FacebookPost::fromJson(J(R"({"created_time":"2025-01-01T10:00:00+05:30"})")).createdTime;
        QVERIFY(bare && colon);
        QCOMPARE(*bare, *colon);
        QCOMPARE(bare->toUTC(), QDateTime(QDate(2025, 1, 1), QTime(4, 30), Qt::UTC));
        // A time that is not text fails the reader.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, InstagramPost::fromJson(J(R"({"timestamp":1735725600})")));
    }

    // The "kind" column picks the reader in strictTexts(), and the "json" column holds one value
    // of the wrong type for it.
    void strictTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("json");
        QTest::newRow("post id a number") << "fb" << R"({"id":7})";
        // The id is a proper text here, so the exception can come only from the numeric permalink.
        QTest::newRow("kept-only permalink") << "fb" << R"({"id":"1","permalink_url":3})";
        QTest::newRow("account userId checked") << "account" << R"({"id":"1","userId":5})";
        QTest::newRow("profile category checked") << "profile" << R"({"category":["x"]})";
        QTest::newRow("comment from id checked") << "comment" << R"({"id":"c","from":{"name":"A","id":4}})";
        // The outer comment is well formed. One text among its replies is enough to fail the whole
        // comment, because the replies are read by the same call.
        QTest::newRow("a reply that is no object") << "comment" << R"({"id":"c","comments":{"data":["r"]}})";
        QTest::newRow("not an object") << "ig" << R"([1])";
    }
    void strictTexts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, json);
        const Json value = J(json.toUtf8().constData());
        // The lambda lets one exception check serve five readers. A new kind in the table needs
        // its own branch, since a kind not named here goes to InstagramPost.
        const auto read = [&] {
            if (kind == "fb") (void)FacebookPost::fromJson(value);
            else if (kind == "account") (void)SMAccount::fromJson(value);
            else if (kind == "profile") (void)FacebookProfile::fromJson(value);
            else if (kind == "comment") (void)FacebookComment::fromJson(value);
            else (void)InstagramPost::fromJson(value);
        };
        QVERIFY_THROWS_EXCEPTION(json::TypeError, read());
    }

    void comments()
    {
        // Three levels deep: c1 holds c1-1, which holds c1-1-1. The author's name comes from
        // "from" at the top and from "fromName" one level down, and the hidden flag is spelled in
        // two ways, so both spellings are covered in one record.
        const FacebookComment c = FacebookComment::fromJson(J(R"({"id":"c1","message":"top","from":{"name":"Ann"},"is_hidden":"true",
            "comments":{"data":[{"id":"c1-1","fromName":"Bo","comments":{"data":[{"id":"c1-1-1","isHidden":true}]}}]}})"));
        QCOMPARE(c.fromName, QStringLiteral("Ann"));
        QVERIFY(!c.isHidden); // only the JSON true hides
        // QCOMPARE leaves the test on a mismatch, so checking the size first keeps the index below
        // within the list.
        QCOMPARE(c.replies.size(), 1);
        QCOMPARE(c.replies[0].fromName, QStringLiteral("Bo"));
        QCOMPARE(c.replies[0].replies.size(), 1);
        QCOMPARE(c.replies[0].replies[0].id, QStringLiteral("c1-1-1"));
        QVERIFY(c.replies[0].replies[0].isHidden);
        // The Instagram reader keeps the same rule under "hidden": the text "true" does not hide,
        // while the JSON true under "is_hidden" does.
        QVERIFY(!InstagramComment::fromJson(J(R"({"id":"i","hidden":"true"})")).hidden);
        QVERIFY(InstagramComment::fromJson(J(R"({"id":"i","is_hidden":true})")).hidden);
    }

    void profilesAndAccounts()
    {
        const FacebookProfile fb = FacebookProfile::fromJson(J(R"({"name":"Page","about":"Bio","fan_count":"40","picture":{"data":{"url":"p.png"}}})"));
        QCOMPARE(fb.bio, QStringLiteral("Bio"));
        QCOMPARE(fb.fanCount, 40);
        // The 40 fans do not stand in for the missing follower count, so the two figures stay
        // separate.
        QVERIFY(!fb.followerCount);
        QCOMPARE(fb.profilePicture, QStringLiteral("p.png"));
        // The metadata here is a list, which is dropped without an exception, unlike a text field
        // of the wrong type. The platform and the status come in lower case, yet platformKey()
        // answers in upper case and isActive() accepts "active".
        const SMAccount a = SMAccount::fromJson(J(R"({"id":"a","platform":"facebook","platform_user_id":"p1","account_status":"active","metadata":[1]})"));
        QCOMPARE(a.platformKey(), QStringLiteral("FACEBOOK"));
        QCOMPARE(a.platformAccountId(), QStringLiteral("p1"));
        QVERIFY(a.isActive());
        QVERIFY(!a.metadata);
        // The type need not be exactly "video": "video_inline" counts as one too.
        QVERIFY(FacebookPost::fromJson(J(R"({"type":"video_inline"})")).isVideo());
        QVERIFY(!FacebookPost::fromJson(J(R"({"type":"photo"})")).isVideo());
    }
};

MORVANE_TEST(SocialRecordsTest)
#include "social_records_tests.moc"
