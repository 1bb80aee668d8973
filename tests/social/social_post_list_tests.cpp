// The post list: the three input shapes made one, the focus, the one expanded post and its
// comments (loaded for that post alone, sorted, counted), and the moderation with its toasts.

#include "social_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/social/posts/social_post_list.h"
#include "utils/frame_scheduler.h"

#include <QSignalSpy>
#include <QTest>

namespace {


// Drives SocialPostListController with hand-made posts and a loopback server, and reads the
// results back through its post and comment models, signals and toasts. ListRig joins the two:
// feed() hands over a set of inputs, and commentIds() flattens the comment rows into ids, so order
// and nesting can be compared in one line. Expanding a post, by a tap or by the focus id, loads
// its comments, so routes must be scripted before the feed or toggle that triggers them. Tests
// that depend on timing hold the server's replies and release them at a chosen point.
struct ListRig {
    // Must stay above list: members are built in order, and list takes its service, toasts, clock
    // and frames from this rig. It is also destroyed after list for the same reason.
    SocialRig s;
    SocialPostListController list{s.service(), s.core().toasts(), s.core().clock(), s.core().frames()};

    void feed(QList<PostInput> posts, std::optional<QString> account = QStringLiteral("pg"), std::optional<QString> focus = {},
              bool loading = false, const QString& platform = QStringLiteral("facebook"))
    {
        SocialPostListController::Inputs in;
        in.platform = platform;
        in.platformUserId = account;
        in.posts = std::move(posts);
        in.isLoading = loading;
        in.focusPostId = focus;
        // The second argument is fixed to true here; a test that needs false has to fill Inputs
        // itself.
        list.setInputs(std::move(in), true);
    }
    QStringList commentIds() const
    {
        QStringList ids;
        // The cast lets this const helper call comments() on the controller; the model is then
        // just read.
        const SocialCommentModel* m = const_cast<SocialPostListController&>(list).comments();
        for (int i = 0; i < m->rowCount(); ++i) ids << m->data(m->index(i), SocialCommentModel::CommentIdRole).toString();
        return ids;
    }
};

FacebookPost fbPost(const QString& id)
{
    FacebookPost p;
    p.id = id;
    return p;
}

} // namespace

class SocialPostListTest : public QObject {
    Q_OBJECT
    // Three comments: an old one, an undated one and a new one with a reply.
    static const char* commentsReply()
    {
        // Served as old, undated, new, an order that neither sort produces, so a list left
        // unsorted fails both ways round.
        return R"({"data":[
  {"id":"c-old","message":"old","created_time":"2025-03-01T10:00:00+0000","from":{"name":"Old"}},
  {"id":"c-none","message":"undated"},
  {"id":"c-new","message":"new","created_time":"2025-03-09T10:00:00+0000","from":{"name":"New"},
   "comments":{"data":[{"id":"r-1","message":"a reply","from":{"name":"Rae"}}]}}]})";
    }
private Q_SLOTS:
    void normalisesMaps()
    {
        // The map has no id, so one is made from the index 2. Likes given as a string are not
        // parsed and count as 0, and the number in timestamp is read as seconds.
        const NormalizedPost third = post_rules::fromMap(J(R"({"likes":"12","timestamp":1735725600,"postType":"video"})"), 2);
        QCOMPARE(third.id, QStringLiteral("scraped_2"));
        QCOMPARE(third.likeCount, 0);
        QCOMPARE(*third.timestamp, QDateTime::fromSecsSinceEpoch(1735725600));
        // Checked on its own because QDateTime's equality compares the instant and would accept a
        // UTC value too.
        QCOMPARE(third.timestamp->timeSpec(), Qt::LocalTime);
        QVERIFY(third.isVideo);
        QVERIFY(!third.videoUrl);
        QCOMPARE(post_rules::mediaOf(third), post_rules::Media::None); // a video with nothing to show or play
        // An input that is no object at all still yields a post, with a different id prefix and
        // the index.
        QCOMPARE(post_rules::normalize(Json(42), 4).id, QStringLiteral("unknown_4"));
        QVERIFY(post_rules::fromMap(J(R"({"id":"a","statistics":{"views":3}})"), 0).metrics);
        // The metric keys count just when they hold an object; plain numbers are ignored.
        QVERIFY(!post_rules::fromMap(J(R"({"id":"a","public_metrics":5,"statistics":1})"), 0).metrics);
        QVERIFY(post_rules::fromMap(J(R"({"id":"a","publicMetrics":{"x":1}})"), 0).metrics);
        InstagramPost reel;
        reel.mediaType = QStringLiteral("REEL");
        reel.mediaUrl = QStringLiteral("v.mp4");
        const NormalizedPost ig = post_rules::fromInstagram(reel);
        QVERIFY(ig.isVideo);
        // A reel without a thumbnail uses its media URL both as the image and as the video.
        QCOMPARE(ig.imageUrl, QStringLiteral("v.mp4"));
        QCOMPARE(ig.videoUrl, QStringLiteral("v.mp4"));
    }

    void focusMatches_data()
    {
        QTest::addColumn<QString>("postId");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("match");
        // Ids match when the part after the underscore is equal, whichever side carries the
        // prefix. The last row shows that a shared prefix has no say.
        QTest::newRow("bare finds full") << "123_456" << "456" << true;
        QTest::newRow("full finds bare") << "456" << "123_456" << true;
        QTest::newRow("equal") << "abc" << "abc" << true;
        QTest::newRow("other post") << "123_457" << "456" << false;
    }
    void focusMatches()
    {
        QFETCH(QString, postId);
        QFETCH(QString, focus);
        QFETCH(bool, match);
        QCOMPARE(post_rules::postIdMatches(postId, focus), match);
    }

    void focusWaitsForPostsAndAppliesOnce()
    {
        ListRig r;
        r.s.smJson("GET", "/facebook/get-comments", commentsReply());
        QSignalSpy scrolled(&r.list, &SocialPostListController::scrollToPostAsked);
        // No posts yet and still loading: the focus must stay pending instead of being used up on
        // an empty list.
        r.feed({}, QStringLiteral("pg"), QStringLiteral("456"), true);
        QVERIFY(settle());
        QCOMPARE(r.list.expandedPostId(), QString());
        // An empty id is never the target; the match is found once the posts come.
        r.feed({fbPost(QString()), fbPost(QStringLiteral("9_111")), fbPost(QStringLiteral("9_456"))}, QStringLiteral("pg"), QStringLiteral("456"));
        QTRY_COMPARE(r.list.expandedPostId(), QStringLiteral("9_456"));
        QTRY_COMPARE(scrolled.size(), 1);
        // The signal carries the post's row, which is 2 as the match is third in the list.
        QCOMPARE(scrolled.first().first().toInt(), 2);
        // Three, not four: the nested reply is not counted.
        QTRY_COMPARE(r.list.commentCount(), 3);
        // A refresh with the same focus id does not focus again.
        r.feed({fbPost(QStringLiteral("9_456"))}, QStringLiteral("pg"), QStringLiteral("456"));
        QVERIFY(settle());
        // The new list collapsed the post, and the focus id, already used, does not open it again.
        QCOMPARE(r.list.expandedPostId(), QString());
        QCOMPARE(scrolled.size(), 1);
    }

    void focusTriedAgainUntilFound()
    {
        ListRig r;
        r.s.smJson("GET", "/facebook/get-comments", R"({"data":[]})");
        // Loading is over but no post matches 77, so the focus has to remain open for a later
        // list.
        r.feed({fbPost(QStringLiteral("1"))}, QStringLiteral("pg"), QStringLiteral("77"));
        QVERIFY(settle());
        QCOMPARE(r.list.expandedPostId(), QString());
        // The inputs are built by hand because this update passes false to setInputs, which feed()
        // cannot do.
        SocialPostListController::Inputs in;
        in.platform = QStringLiteral("facebook");
        in.platformUserId = QStringLiteral("pg");
        in.posts = {fbPost(QStringLiteral("1")), fbPost(QStringLiteral("x_77"))};
        in.focusPostId = QStringLiteral("77");
        r.list.setInputs(std::move(in), false);
        QTRY_COMPARE(r.list.expandedPostId(), QStringLiteral("x_77"));
        // Lets the comments that the focus asked for arrive before the rig is torn down.
        QTRY_VERIFY(!r.list.loadingComments());
    }

    void withoutAccount()
    {
        ListRig r;
        // The account is missing, yet the focus id does match a post. Neither the focus nor the
        // toggle below may expand it, since both would ask for comments.
        r.feed({J(R"({"id":"a","commentCount":3})"), J(R"({"id":"b","public_metrics":{"reach":4}})")}, std::nullopt, QStringLiteral("a"));
        r.list.togglePost(QStringLiteral("a"));
        QVERIFY(settle());
        QCOMPARE(r.list.expandedPostId(), QString());
        QCOMPARE(r.s.sm().requests().size(), 0);
        SocialPostModel* posts = r.list.posts();
        QVERIFY(!posts->data(posts->index(0), SocialPostModel::TappableRole).toBool());
        // Insights depend on the post's own metrics and not on the account: post a has none, and
        // post b has a public_metrics object.
        QVERIFY(!posts->data(posts->index(0), SocialPostModel::HasInsightsRole).toBool());
        QVERIFY(posts->data(posts->index(0), SocialPostModel::ShowTapHintRole).toBool());
        QVERIFY(posts->data(posts->index(1), SocialPostModel::HasInsightsRole).toBool());
    }

    void commentsSortedAndCounted()
    {
        ListRig r;
        r.s.smJson("GET", "/facebook/get-comments", commentsReply());
        r.feed({fbPost(QStringLiteral("p1"))});
        r.list.togglePost(QStringLiteral("p1"));
        // Set within togglePost itself, before any reply can arrive.
        QVERIFY(r.list.loadingComments());
        QTRY_VERIFY(!r.list.loadingComments());
        // A reply stays right below its parent whichever way the list is sorted, and the undated
        // comment is last in both orders.
        QCOMPARE(r.commentIds(), (QStringList{"c-new", "r-1", "c-old", "c-none"}));
        QCOMPARE(r.list.commentCountText(), QStringLiteral("3 comments"));
        QCOMPARE(r.list.sortLabel(), QStringLiteral("Newest first"));
        r.list.flipOrder();
        // Compared without waiting: flipping the order sorts the comments already loaded.
        QCOMPARE(r.commentIds(), (QStringList{"c-old", "c-new", "r-1", "c-none"}));
        QCOMPARE(r.list.sortLabel(), QStringLiteral("Oldest first"));
        const SocialCommentModel* m = r.list.comments();
        // After the flip, row 2 is r-1. Its depth of 1 marks it as a reply, and a reply offers no
        // further reply.
        QCOMPARE(m->data(m->index(2), SocialCommentModel::DepthRole).toInt(), 1);
        QVERIFY(!m->data(m->index(2), SocialCommentModel::CanReplyRole).toBool());
        // Row 3 is the undated comment, which has no author to take a letter from.
        QCOMPARE(m->data(m->index(3), SocialCommentModel::LetterRole).toString(), QStringLiteral("?"));

        r.s.smJson("GET", "/facebook/get-comments", R"({"data":[{"id":"only"}]})");
        // The first toggle collapses the post and the second expands it again. The new text proves
        // that the comments are requested afresh, not kept from the first time.
        r.list.togglePost(QStringLiteral("p1"));
        r.list.togglePost(QStringLiteral("p1"));
        QTRY_COMPARE(r.list.commentCountText(), QStringLiteral("1 comment"));
    }

    void lateCommentsOfAnotherPostDropped()
    {
        ListRig r;
        // Each answer names the post it was asked for, so a comment shown under the wrong post
        // gives itself away by its id.
        r.s.sm().setFallback([](const loopback::Request& req) {
            const QString post = req.queryValue(QStringLiteral("postId"));
            return loopback::Reply::json(200, QByteArray("{\"data\":[{\"id\":\"of-") + post.toUtf8() + "\"}]}");
        });
        r.feed({fbPost(QStringLiteral("A")), fbPost(QStringLiteral("B"))});
        // Holding starts before the first toggle, so A's answer cannot arrive until B is the
        // expanded post.
        r.s.sm().setHeld(true);
        r.list.togglePost(QStringLiteral("A"));
        QVERIFY(r.s.sm().waitForRequests(1));
        r.list.togglePost(QStringLiteral("B"));
        QVERIFY(r.s.sm().waitForRequests(2));
        r.s.sm().releaseHeld();
        QTRY_VERIFY(!r.list.loadingComments());
        // loadingComments() can turn false on B's answer alone. Settling lets A's late one be
        // handled too, and it must leave no trace.
        QVERIFY(settle());
        QCOMPARE(r.commentIds(), QStringList{QStringLiteral("of-B")});
        QCOMPARE(r.list.expandedPostId(), QStringLiteral("B"));
        // A new posts list collapses the expanded post.
        r.feed({fbPost(QStringLiteral("A")), fbPost(QStringLiteral("B"))});
        QCOMPARE(r.list.expandedPostId(), QString());
        // Collapsing also empties the comments, so the next post cannot show them for a moment.
        QCOMPARE(r.list.commentCount(), 0);
    }

    void moderation()
    {
        ListRig r;
        // This route serves the same three comments throughout, so a row that disappears later was
        // taken out by the controller and not by a reload.
        r.s.smJson("GET", "/facebook/get-comments", commentsReply());
        r.s.smJson("POST", "/facebook/hide-comment", "{}");
        r.s.smJson("POST", "/facebook/delete-comment", "{}");
        r.s.smJson("POST", "/facebook/reply-to-comment", "{}");
        r.feed({fbPost(QStringLiteral("p1"))});
        r.list.togglePost(QStringLiteral("p1"));
        QTRY_COMPARE(r.list.commentCount(), 3);

        // Hide: the toast at once, and the comments read again.
        r.s.sm().setHeld(true);
        r.list.setHidden(QStringLiteral("c-old"), true);
        // The total includes the first comments request, so the second is the hide request.
        QVERIFY(r.s.sm().waitForRequests(2));
        // Releases the hide answer while holding stays on, so the reload it starts is caught and
        // the loading state can be seen.
        r.s.sm().releaseHeld();
        QTRY_VERIFY(r.list.loadingComments());
        QCOMPARE(toastLines(r.s.core().toasts()).last(), QStringLiteral("success|Comment hidden|"));
        // Holding goes off before the release, so nothing that comes later gets stuck.
        r.s.sm().setHeld(false);
        r.s.sm().releaseHeld();
        QTRY_VERIFY(!r.list.loadingComments());
        QCOMPARE(requestJson(r.s.sm().requestsTo("POST", "/facebook/hide-comment").first())["commentId"], Json("c-old"));

        // Delete: asking sends nothing; a reply inside its parent goes.
        QSignalSpy asked(&r.list, &SocialPostListController::deleteAsked);
        r.list.askDelete(QStringLiteral("r-1"));
        QCOMPARE(asked.size(), 1);
        // Without this wait, a delete sent by askDelete alone could slip past the count.
        QVERIFY(settle());
        QCOMPARE(r.s.sm().count("POST", "/facebook/delete-comment"), 0);
        r.list.confirmDelete(QStringLiteral("r-1"));
        QTRY_COMPARE(toastLines(r.s.core().toasts()).last(), QStringLiteral("success|Comment deleted|"));
        // Only the reply goes and its parent c-new stays. The server still lists r-1, so the row
        // was removed locally.
        QCOMPARE(r.commentIds(), (QStringList{"c-new", "c-old", "c-none"}));

        // Reply: blank sends nothing; a sent one adds a comment by "You", first, with no actions.
        QVERIFY(!r.list.sendReply(QStringLiteral("c-new"), QStringLiteral("   ")));
        QSignalSpy finished(&r.list, &SocialPostListController::replyFinished);
        // The surrounding blanks are trimmed before sending, as the request body below shows.
        QVERIFY(r.list.sendReply(QStringLiteral("c-new"), QStringLiteral("  Thanks!  ")));
        QTRY_COMPARE(finished.size(), 1);
        // The signal's second argument tells whether the reply was sent.
        QVERIFY(finished.first().at(1).toBool());
        QCOMPARE(requestJson(r.s.sm().requestsTo("POST", "/facebook/reply-to-comment").first())["message"], Json("Thanks!"));
        const SocialCommentModel* m = r.list.comments();
        QCOMPARE(m->data(m->index(0), SocialCommentModel::AuthorRole).toString(), QStringLiteral("You"));
        QCOMPARE(m->data(m->index(0), SocialCommentModel::LikeCountRole).toInt(), 0);
        QVERIFY(!m->data(m->index(0), SocialCommentModel::HasActionsRole).toBool());
        QVERIFY(!m->data(m->index(0), SocialCommentModel::CanReplyRole).toBool());
        // The server's answer holds no id, so the new comment gets a local one with this prefix.
        QVERIFY(m->data(m->index(0), SocialCommentModel::CommentIdRole).toString().startsWith(QStringLiteral("reply_")));
        QCOMPARE(toastLines(r.s.core().toasts()).last(), QStringLiteral("success|Reply sent|"));

        // A failed reply says so and tells the tile to keep its text.
        r.s.smJson("POST", "/facebook/reply-to-comment", R"({"message":"Token expired"})", 400);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("replyToFacebookComment error"));
        r.list.sendReply(QStringLiteral("c-old"), QStringLiteral("again"));
        QTRY_COMPARE(finished.size(), 2);
        QVERIFY(!finished.last().at(1).toBool());
        // The server's message is appended to the toast; the unhide failure below has none and
        // shows the bare sentence.
        QCOMPARE(toastLines(r.s.core().toasts()).last(), QStringLiteral("error|Failed to send reply: Token expired|"));
        // A failed unhide says which.
        r.s.smJson("POST", "/facebook/hide-comment", "{}", 500);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("hideFacebookComment error"));
        // The same method hides and unhides, so the error text has to follow the flag that was
        // passed.
        r.list.setHidden(QStringLiteral("c-old"), false);
        QTRY_COMPARE(toastLines(r.s.core().toasts()).last(), QStringLiteral("error|Failed to unhide comment|"));
    }

    void videoGoesToPanelInWideWindow()
    {
        SocialRig s;
        // Declared before list, because the callback given to list refers to it and it must live
        // longer.
        QStringList panel;
        SocialPostListController list(s.service(), s.core().toasts(), s.core().clock(), s.core().frames(),
                                      [&panel](const QString& url) { panel << url; });
        QSignalSpy dialog(&list, &SocialPostListController::videoDialogAsked);
        // An empty address is dropped: neither the panel nor the dialog hears of it, whatever the
        // width.
        list.playVideo(QString(), 1600);
        list.playVideo(QStringLiteral("https://cdn.example/v.mp4"), 1600);
        QCOMPARE(panel, QStringList{QStringLiteral("https://cdn.example/v.mp4")});
        QCOMPARE(dialog.size(), 0);
        // The same address in a 500 wide window goes to the dialog, although a panel callback
        // exists.
        list.playVideo(QStringLiteral("https://cdn.example/v.mp4"), 500);
        QCOMPARE(dialog.size(), 1);
        // No player could be made: the dialog says it cannot play.
        QCOMPARE(dialog.first().first().value<SocialVideoPlayer*>()->state(), SocialVideoPlayer::State::Failed);
    }
};

// As the test class with Q_OBJECT is defined in this .cpp, its .moc has to be included after it.
MORVANE_TEST(SocialPostListTest)
#include "social_post_list_tests.moc"
