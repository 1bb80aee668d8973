/*
 * Checks how a broadcast batch waiting for approval is put into words and which answers its card
 * offers. Most tests parse a JSON payload, build a BroadcastBatchApprovalBodyState straight from
 * it and read its lines, chip and media, with no card or server involved. The tests of the answers
 * run the whole card through StoryCardRun, because the buttons and the composed replies belong to
 * the card and not to the body. A batch is answered on the card only in the simple case of one
 * unflagged post with a preview; larger or flagged ones are left to the review that the body opens
 * through a callback.
 */
#include "story_fixture.h"

#include "support/test_env.h"
#include "support/test_main.h"

#include "theme/ui/kit_enums.h"
#include "features/chat/chat_payloads/question_broadcast_story_payloads.h"
#include "features/chat_cards/interrupt_card/broadcast_batch_body.h"

#include <QTest>

namespace {

// For payloads that parse: the result is dereferenced without a check, so a batch lacking a
// required field such as sagaId must not be passed here. The unreadable case goes through
// StoryCardRun.
BroadcastBatchApprovalPayloadV1 broadcastOf(const char* json)
{
    return *BroadcastBatchApprovalPayloadV1::fromJson(J(json));
}

} // namespace

class BroadcastBatchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void summaries_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("button");
        // Each channel has its own unit and keeps its place in the list: voice gives "1 call",
        // twitter "3 posts" and WhatsApp, in mixed case, "2 messages". The button uses the total,
        // 1 + 3 + 2 = 6, and the flagged count is added after the dash.
        QTest::newRow("units per channel, flagged")
            << R"({"sagaId":"s","title":"T","totalPosts":6,"reviewState":"AWAITING_REVIEW","flaggedCount":2,
                  "channelSummary":[{"platform":"voice","count":1,"mode":"auto"},{"platform":"twitter","count":3,"mode":"auto"},{"platform":"WhatsApp","count":2,"mode":"auto"}]})"
            << "1 call · 3 posts · 2 messages — 2 need a fix" << "Review 6 items →";
        // A platform without a unit of its own is counted in plain items.
        QTest::newRow("other platforms count items")
            << R"({"sagaId":"s","title":"T","totalPosts":2,"reviewState":"X","channelSummary":[{"platform":"facebook","count":2,"mode":"auto"}]})"
            << "2 items" << "Review 2 items →";
        // Without channel summaries the line falls back on totalPosts.
        QTest::newRow("no summaries: the total")
            << R"({"sagaId":"s","title":"T","totalPosts":5,"reviewState":"X"})" << "5 items" << "Review 5 items →";
        // The singular is used for one item in both texts. One post alone does not bring up a
        // preview; the payload has to carry it.
        QTest::newRow("one item without a preview")
            << R"({"sagaId":"s","title":"T","totalPosts":1,"reviewState":"X"})" << "1 item" << "Review 1 item →";
    }
    void summaries()
    {
        QFETCH(QString, payload);
        QFETCH(QString, summary);
        QFETCH(QString, button);
        // The empty second argument is the conversation id and "p" the proposal id. The review
        // callback is left out, as nothing here opens the review.
        BroadcastBatchApprovalBodyState body(broadcastOf(payload.toUtf8().constData()), {}, "p");
        QCOMPARE(body.summaryLine(), summary);
        QCOMPARE(body.reviewButtonText(), button);
        QVERIFY(!body.showsPreview());
    }

    // States are matched by exact spelling. Anything else, even "completed" in small letters, gets
    // the neutral "Needs a look", so a state the card does not know is never shown as done.
    void reviewStates_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tone");
        QTest::newRow("awaiting") << "AWAITING_REVIEW" << "Waiting for your review" << int(ElegantTone::Warning);
        QTest::newRow("partly") << "PARTIALLY_RELEASED" << "Partly sent" << int(ElegantTone::Info);
        QTest::newRow("sending") << "IN_PROGRESS" << "Sending" << int(ElegantTone::Info);
        QTest::newRow("done") << "COMPLETED" << "Done" << int(ElegantTone::Success);
        QTest::newRow("held") << "ABANDONED" << "Held back" << int(ElegantTone::Neutral);
        QTest::newRow("other case is unknown") << "completed" << "Needs a look" << int(ElegantTone::Neutral);
    }
    void reviewStates()
    {
        QFETCH(QString, state);
        QFETCH(QString, label);
        QFETCH(int, tone);
        // The payload is filled in by hand, because the chip depends on reviewState alone and no
        // other field is needed.
        BroadcastBatchApprovalPayloadV1 payload;
        payload.reviewState = state;
        BroadcastBatchApprovalBodyState body(payload, {}, "p");
        QCOMPARE(body.chipLabel(), label);
        QCOMPARE(body.chipTone(), tone);
    }

    // target is a raw piece of JSON with its leading comma, so a row can leave the field out
    // altogether or send it empty. Either way the "To" part is dropped.
    void previewChannel_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("line");
        // The platform's display name comes first, and the target follows after a dot: "X
        // (Twitter) · To @acme".
        QTest::newRow("X with a target") << "X" << R"(,"targetLabel":"@acme")" << "X (Twitter) · To @acme";
        QTest::newRow("empty target left out") << "linkedin" << R"(,"targetLabel":"")" << "LinkedIn";
        // An empty platform still needs a word to show, while an unknown one is shown as sent,
        // with a capital first letter.
        QTest::newRow("empty platform") << "" << "" << "This channel";
        QTest::newRow("unknown word capitalised") << "mastodon" << "" << "Mastodon";
    }
    void previewChannel()
    {
        QFETCH(QString, platform);
        QFETCH(QString, target);
        QFETCH(QString, line);
        // Both values go into one arg call, which fills %1 and %2 in a single pass; a percent sign
        // inside the first value could not be taken for a place to fill.
        const QByteArray payload = QStringLiteral(R"({"sagaId":"s","title":"T","totalPosts":1,"reviewState":"X",
            "singleItemPreview":{"platform":"%1","text":"Hello"%2}})").arg(platform, target).toUtf8();
        BroadcastBatchApprovalBodyState body(broadcastOf(payload.constData()), {}, "p");
        QVERIFY(body.showsPreview());
        QCOMPARE(body.channelLine(), line);
        QCOMPARE(body.previewText(), QStringLiteral("Hello"));
    }

    // pictureUrl is filled only from an https address, and the thumbnail goes before the url. In
    // the other cases it stays empty and the icon named by placeholder stands in. The icon is set
    // even when there is a picture.
    void mediaPictures_data()
    {
        QTest::addColumn<QString>("media");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("placeholder");
        // The type is matched without regard to case, and a video with no thumbnail uses its own
        // address as the picture.
        QTest::newRow("video with a url only") << R"({"type":"Video","url":"https://cdn.example/v.mp4"})"
                                               << "https://cdn.example/v.mp4" << true << "video";
        QTest::newRow("thumbnail before url") << R"({"type":"image","url":"https://cdn.example/a.png","thumbnailUrl":"https://cdn.example/t.png"})"
                                              << "https://cdn.example/t.png" << false << "file";
        QTest::newRow("file thumbnail shows the placeholder") << R"({"type":"image","thumbnailUrl":"file:///etc/passwd"})"
                                                              << "" << false << "file";
        QTest::newRow("plain http shows the placeholder") << R"({"type":"image","url":"http://cdn.example/a.png"})"
                                                          << "" << false << "file";
        QTest::newRow("data address shows the placeholder") << R"({"type":"image","url":"data:image/png;base64,AAAA"})"
                                                            << "" << false << "file";
        // An https address is not enough: a document is no picture, so its url is left out and the
        // document icon is used.
        QTest::newRow("pdf") << R"({"type":"pdf","url":"https://cdn.example/a.pdf"})" << "" << false << "document";
        QTest::newRow("voice") << R"({"type":"voice"})" << "" << false << "audio";
    }
    void mediaPictures()
    {
        QFETCH(QString, media);
        QFETCH(QString, picture);
        QFETCH(bool, video);
        QFETCH(QString, placeholder);
        const QByteArray payload = QStringLiteral(R"({"sagaId":"s","title":"T","totalPosts":1,"reviewState":"X",
            "singleItemPreview":{"platform":"x","text":"","media":[%1]}})").arg(media).toUtf8();
        BroadcastBatchApprovalBodyState body(broadcastOf(payload.constData()), {}, "p");
        const QVariantList chips = body.media();
        // One media entry goes in and one chip must come out, even when its address is refused.
        // The attachment stays visible as a placeholder.
        QCOMPARE(chips.size(), 1);
        const QVariantMap chip = chips.first().toMap();
        QCOMPARE(chip["pictureUrl"].toString(), picture);
        QCOMPARE(chip["isVideo"].toBool(), video);
        QCOMPARE(chip["placeholderIcon"].toString(), placeholder);
    }

    // send and hold are the composed answers written as interrupt id, action and event JSON. They
    // are empty where the card has no buttons of its own.
    void answers_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("send");
        QTest::addColumn<QString>("hold");
        const char* preview = R"("singleItemPreview":{"platform":"x","text":"Hi"})";
        // One post, no flags and a preview together give the Send and Hold buttons. Sending
        // releases with the scope "remainder", while holding cancels and has no scope.
        QTest::newRow("one clean post: Send and Hold")
            << QStringLiteral(R"({"sagaId":"saga-9","title":"T","totalPosts":1,"flaggedCount":0,"reviewState":"AWAITING_REVIEW",%1})").arg(preview)
            << "broadcast"
            << R"(int-1 APPROVE {"kind":"release-broadcast-v1","proposalId":"int-1","sagaId":"saga-9","scope":"remainder"})"
            << R"(int-1 REJECT {"kind":"cancel-broadcast-v1","proposalId":"int-1","sagaId":"saga-9"})";
        // The same single post with one flag loses its buttons. The payload also comes wrapped in
        // a list here, and the card must read it all the same.
        QTest::newRow("a flagged post is answered in its review")
            << QStringLiteral(R"([{"sagaId":"saga-9","title":"T","totalPosts":1,"flaggedCount":1,"reviewState":"X",%1}])").arg(preview)
            << "none" << "" << "";
        QTest::newRow("three posts are answered in their review")
            << QStringLiteral(R"({"sagaId":"saga-9","title":"T","totalPosts":3,"reviewState":"X"})") << "none" << "" << "";
    }
    void answers()
    {
        QFETCH(QString, payload);
        QFETCH(QString, style);
        QFETCH(QString, send);
        QFETCH(QString, hold);
        TestEnv env;
        StoryCardRun run(env.services(), QStringLiteral("broadcast-batch-approval-v1"), payload.toUtf8().constData());
        // Makes sure the payload was read as a batch. An unreadable one also has the style "none",
        // so without this check the rows without buttons could pass for the wrong reason.
        QVERIFY(run.state<BroadcastBatchApprovalBodyState>());
        QCOMPARE(run.card->actionStyle(), style);
        // No buttons means nothing to press, so the answers are not composed for these rows.
        if (send.isEmpty()) return;
        QCOMPARE(run.approve(), send);
        QCOMPARE(run.decline(), hold);
    }

    // With no sagaId the body falls back to a plain sentence and the card offers no buttons.
    // Cancelling must still compose a valid event so that the interrupt can be closed; its sagaId
    // is then empty, while the proposal id comes from the interrupt and not from the payload.
    void unreadableBatchStillAnswers()
    {
        TestEnv env;
        StoryCardRun run(env.services(), QStringLiteral("broadcast-batch-approval-v1"), R"({"title":"no saga"})");
        QCOMPARE(run.card->bodyKind(), QStringLiteral("fallback"));
        QCOMPARE(run.card->fallbackText(), QStringLiteral("I put a batch together for you to review but couldn't load its details here. Please try again."));
        QCOMPARE(run.card->actionStyle(), QStringLiteral("none"));
        QCOMPARE(json::dumpQ(run.card->composeCancel()->toJson()),
                 QStringLiteral(R"({"kind":"cancel-broadcast-v1","proposalId":"int-1","sagaId":""})"));
    }

    void reviewOpensWithTheBatch()
    {
        QStringList opened;
        // The callback writes into opened by reference, so the list is declared before the body
        // that keeps the callback.
        BroadcastBatchApprovalBodyState body(broadcastOf(R"({"sagaId":"saga-1","title":"Spring","totalPosts":3,"reviewState":"X"})"),
                                             "conv-1", "int-7",
                                             [&opened](const QString& c, const QString& p, const QString& s, const QString& t) {
                                                 opened << c + '|' + p + '|' + s + '|' + t;
                                             });
        // The callback is expected to run within this call, as the result is compared without a
        // wait. Its four values are the conversation id and proposal id given to the body, then
        // the saga id and title from the payload.
        body.openSagaReview();
        QCOMPARE(opened, QStringList{"conv-1|int-7|saga-1|Spring"});
    }
};
MORVANE_TEST(BroadcastBatchTest)

#include "broadcast_batch_tests.moc"
