/*
 * Tests the saga review artifact against a loopback server and a clock moved by hand: its loading
 * states, row selection, periodic refresh and the reading of replies. Most tests put a reply in
 * place, let ReviewRig::open() make the artifact, which loads at once, and wait for the response
 * before going on. Later replies are changed by setting the route again before the next load. The
 * reply rules are tested without a server by calling readReview() directly. The last test starts
 * from a chat card instead and follows its "Review" action into the artifact panel.
 */
#include "../../chat_cards/interrupt_cards/card_fixture.h"

#include "support/feature_rig.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/app_root.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/saga_review/saga_review_artifact.h"
#include "features/side_panel/side_panel_feature.h"
#include "utils/json.h"
#include "widgets/app/app_root_bridge.h"
#include "features/chat_cards/interrupt_card/broadcast_batch_body.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

using namespace std::chrono_literals;
using loopback::Reply;

namespace {

// The id holds a space on purpose. The server's routes and counts use the plain path, while the
// request line carries it as "%20", which the first test checks.
const QString kPath = QStringLiteral("/broadcast/saga/saga 1/review");

// A review reply: rows as "postId:status[:flagged]".
QByteArray review(const QString& sagaStatus, const QStringList& rows, int released = 0)
{
    // "p1:PENDING:flagged" gives a post p1 with that status and one flag. The flag part may be
    // left out, since value() gives an empty string past the end. The null city is there for the
    // variable field test.
    Json list = Json::array();
    for (const QString& spec : rows) {
        const QStringList parts = spec.split(QLatin1Char(':'));
        Json row{{"postId", json::toStd(parts[0])}, {"status", json::toStd(parts.value(1))},
                 {"target", {{"name", "Ana"}}}, {"content", {{"text", "Hello there"}}},
                 {"variables", {{"first_name", "Ana"}, {"city", nullptr}}}};
        if (parts.value(2) == QLatin1String("flagged")) row["flags"] = Json::array({{{"code", "LEN"}, {"message", "Too long"}}});
        list.push_back(row);
    }
    // totalPosts follows the number of rows, while the released count is given apart from the
    // rows' statuses, so a test can set the two independently.
    const Json body{{"status", "success"},
                    {"data",
                     {{"saga", {{"id", "saga 1"}, {"status", json::toStd(sagaStatus)}, {"totalPosts", rows.size()}, {"releasedCount", released}}},
                      {"sections", Json::array({{{"channel", "email"}, {"mode", "auto"}, {"rows", list}}})}}}};
    return QByteArray::fromStdString(body.dump());
}

struct ReviewRig {
    ReviewRig() { startSignedInClient(env); }
    // Made once the first reply is in place: it loads as it is made.
    SagaReviewGridArtifact& open()
    {
        // A second call would destroy the first artifact and leave the reference from the earlier
        // call dangling, so a test opens once.
        artifact = std::make_unique<SagaReviewGridArtifact>(env.clock(), env.services().http(), QStringLiteral("saga 1"), QStringLiteral("int-1"));
        return *artifact;
    }
    int fetches() { return env.server().count(QStringLiteral("GET"), kPath); }
    // Declared before the artifact and so destroyed after it: the artifact works with this
    // environment's clock and HTTP client until its end.
    TestEnv env;
    std::unique_ptr<SagaReviewGridArtifact> artifact;
};

} // namespace

// A load runs over the event loop. Tests either await the refresh they start or poll for its
// result; a "nothing happened" check calls settle() first, so that a stray request has had time to
// show up.
class SagaReviewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first load asks for the first page only; a failure shows the error body, a retry the
    // content.
    void failedFirstLoadThenRetry()
    {
        ReviewRig rig;
        // The queued reply is used up by the first request; the retry then meets the route below.
        rig.env.server().enqueue(QStringLiteral("GET"), kPath, Reply::json(500, R"({"message":"down"})"));
        rig.env.server().route(QStringLiteral("GET"), kPath, Reply::json(200, review("RUNNING", {"p1:PENDING"})));
        SagaReviewGridArtifact& artifact = rig.open();
        // Checked without waiting: the reply can't have been handled before the event loop runs,
        // so the first state must be the placeholder.
        QCOMPARE(artifact.viewState(), SagaReviewGridArtifact::ViewState::Skeleton);
        QTRY_COMPARE(artifact.viewState(), SagaReviewGridArtifact::ViewState::Error);
        QCOMPARE(artifact.errorBodyText(), QStringLiteral("Couldn't load this review. Pull to try again."));
        const loopback::Request first = rig.env.server().requests().value(0);
        QCOMPARE(first.queryValue(QStringLiteral("offset")), QStringLiteral("0"));
        QCOMPARE(first.queryValue(QStringLiteral("limit")), QStringLiteral("100"));
        QVERIFY(first.target.startsWith(QStringLiteral("/broadcast/saga/saga%201/review?")));

        artifact.retry();
        // A retry after a failure goes back to the placeholder at once and doesn't leave the error
        // up while loading.
        QCOMPARE(artifact.viewState(), SagaReviewGridArtifact::ViewState::Skeleton);
        QTRY_COMPARE(artifact.viewState(), SagaReviewGridArtifact::ViewState::Content);
        QCOMPARE(artifact.summaryLine(), QStringLiteral("1 item ready to send"));
        QCOMPARE(artifact.progressLine(), QStringLiteral("Nothing sent yet"));
        QCOMPARE(artifact.kind(), QStringLiteral("saga-review-grid"));
        QCOMPARE(artifact.fingerprint(), QStringLiteral("live:saga-review:saga 1"));
    }

    // After a load only ready rows stay selected, in the order they were picked.
    void selectionKeepsReadyRowsOnly()
    {
        ReviewRig rig;
        rig.env.server().route(QStringLiteral("GET"), kPath, Reply::json(200, review("RUNNING", {"p1:PENDING", "p2:PENDING", "p3:PENDING"})));
        SagaReviewGridArtifact& artifact = rig.open();
        QTRY_VERIFY(artifact.response().has_value());
        artifact.toggleSelected(QStringLiteral("p3"));
        artifact.toggleSelected(QStringLiteral("p1"));
        artifact.toggleSelected(QStringLiteral("p2"));
        // An id that belongs to no row is ignored.
        artifact.toggleSelected(QStringLiteral("nope"));
        QCOMPARE(artifact.selectedPostIds(), (QStringList{"p3", "p1", "p2"}));

        // Each picked row now meets a different case: p1 is flagged, p2 is already executing and
        // p3 is still ready. Just p3 survives the reload.
        rig.env.server().route(QStringLiteral("GET"), kPath,
                               Reply::json(200, review("RUNNING", {"p1:PENDING:flagged", "p2:EXECUTING", "p3:PENDING"}, 1)));
        await(artifact.refresh(true));
        QCOMPARE(artifact.selectedPostIds(), QStringList{"p3"});
        // The total still counts all three rows, and the flagged one is named apart. The progress
        // below uses the reply's released count of 1.
        QCOMPARE(artifact.summaryLine(), QStringLiteral("3 items — 1 needs a fix before it can go out"));
        QCOMPARE(artifact.progressLine(), QStringLiteral("1 of 3 sent"));
        // A flagged row cannot be picked.
        artifact.toggleSelected(QStringLiteral("p1"));
        QCOMPARE(artifact.selectedPostIds(), QStringList{"p3"});
    }

    // A quiet load that fails changes nothing: the last review stays.
    void silentFailureChangesNothing()
    {
        ReviewRig rig;
        rig.env.server().route(QStringLiteral("GET"), kPath, Reply::json(200, review("RUNNING", {"p1:PENDING"})));
        SagaReviewGridArtifact& artifact = rig.open();
        QTRY_VERIFY(artifact.response().has_value());
        // The HTTP status is 200, so the failure is found while reading the body and not by the
        // transport.
        rig.env.server().route(QStringLiteral("GET"), kPath, Reply::json(200, R"({"status":"error","data":null})"));
        // Made after the first load, so the signals of that load aren't counted.
        QSignalSpy told(&artifact, &Artifact::changed);
        // The argument true asks for the silent load, which keeps the content on screen and
        // reports no error.
        await(artifact.refresh(true));
        QCOMPARE(told.size(), 0);
        QCOMPARE(artifact.viewState(), SagaReviewGridArtifact::ViewState::Content);
        QVERIFY(!artifact.errorMessage().has_value());
    }

    // Every 8 s while visible; a finished saga stops it however it was started, and showing the
    // panel again starts one timer, which the next load stops again. Hidden: no reload.
    void periodicRefresh_data()
    {
        QTest::addColumn<QString>("finished");
        QTest::newRow("completed") << "COMPLETED";
        QTest::newRow("abandoned") << "ABANDONED";
    }
    void periodicRefresh()
    {
        QFETCH(QString, finished);
        ReviewRig rig;
        rig.env.server().route(QStringLiteral("GET"), kPath, Reply::json(200, review("RUNNING", {"p1:PENDING"})));
        SagaReviewGridArtifact& artifact = rig.open();
        QTRY_COMPARE(rig.fetches(), 1);
        QTRY_VERIFY(artifact.response().has_value());

        artifact.onVisibilityChanged(true);
        // Being told twice must not start two timers. With two, the step to 8000 ms below would
        // fetch more than once.
        artifact.onVisibilityChanged(true);
        // One millisecond short of the period there is no fetch yet; the next millisecond
        // completes the 8 seconds and brings the second one.
        rig.env.clock().advance(7999ms);
        QVERIFY(settle());
        QCOMPARE(rig.fetches(), 1);
        rig.env.clock().advance(1ms);
        QTRY_COMPARE(rig.fetches(), 2);

        rig.env.server().route(QStringLiteral("GET"), kPath, Reply::json(200, review(finished, {"p1:COMPLETED"})));
        rig.env.clock().advance(8000ms);
        QTRY_COMPARE(rig.fetches(), 3);
        // The request is counted when it reaches the server, before its reply is handled. The stop
        // has to be awaited, or the clock below could still fire the timer.
        QTRY_VERIFY(!artifact.refreshTimerRunning());
        // Two full periods, in which a timer left running would have fetched again.
        rig.env.clock().advance(16000ms);
        QVERIFY(settle());
        QCOMPARE(rig.fetches(), 3);

        // Shown again: one timer, stopped by its first load.
        artifact.onVisibilityChanged(false);
        // Showing the panel starts the timer even though the last reply said the saga was
        // finished. One more load, the fourth, reads that status again and stops it.
        artifact.onVisibilityChanged(true);
        artifact.onVisibilityChanged(true);
        rig.env.clock().advance(8000ms);
        QTRY_COMPARE(rig.fetches(), 4);
        QTRY_VERIFY(!artifact.refreshTimerRunning());
        rig.env.clock().advance(8000ms);
        QVERIFY(settle());
        QCOMPARE(rig.fetches(), 4);

        // A visible load of a finished saga stops a running timer too.
        artifact.onVisibilityChanged(true);
        QVERIFY(artifact.refreshTimerRunning());
        // False makes this a load that isn't silent, so the stop is shown for both kinds.
        await(artifact.refresh(false));
        QVERIFY(!artifact.refreshTimerRunning());
    }

    void hiddenPanelDoesNotRefresh()
    {
        ReviewRig rig;
        rig.env.server().route(QStringLiteral("GET"), kPath, Reply::json(200, review("RUNNING", {"p1:PENDING"})));
        SagaReviewGridArtifact& artifact = rig.open();
        QTRY_COMPARE(rig.fetches(), 1);
        artifact.onVisibilityChanged(true);
        artifact.onVisibilityChanged(false);
        // Three periods pass while hidden, so a timer that outlived the hiding would have fetched.
        rig.env.clock().advance(24000ms);
        QVERIFY(settle());
        QCOMPARE(rig.fetches(), 1);
        // Disposing stops a running timer.
        artifact.onVisibilityChanged(true);
        // The timer has just been started and the panel counts as visible, so it is dispose()
        // alone that keeps the next period quiet.
        artifact.dispose();
        rig.env.clock().advance(8000ms);
        QVERIFY(settle());
        QCOMPARE(rig.fetches(), 1);
    }

    void narrowBelowSixHundredForty_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<double>("margin");
        QTest::newRow("639") << 639.0 << true << 16.0;
        QTest::newRow("640") << 640.0 << false << 24.0;
        // Any "less than" comparison with NaN is false, so such a width counts as wide and gets
        // the margin of 24.
        QTest::newRow("not a number") << std::nan("") << false << 24.0;
    }
    void narrowBelowSixHundredForty()
    {
        QFETCH(double, width);
        QFETCH(bool, narrow);
        QFETCH(double, margin);
        QCOMPARE(SagaReviewGridArtifact::isNarrow(width), narrow);
        QCOMPARE(SagaReviewGridArtifact::sideMargin(width), margin);
    }

    // A tile's variable fields start with the values' text; a missing value gives "".
    void variableFields()
    {
        ReviewRig rig;
        rig.env.server().route(QStringLiteral("GET"), kPath, Reply::json(200, review("RUNNING", {"p1:PENDING"})));
        SagaReviewGridArtifact& artifact = rig.open();
        QTRY_VERIFY(artifact.response().has_value());
        const SagaReviewRowsModel* rows = artifact.sections()->rowsOf(0);
        const QVariantList variables = rows->data(rows->index(0), SagaReviewRowsModel::VariablesRole).toList();
        QStringList fields;
        // The order is that of the reply, first_name before city, and not alphabetical. The null
        // city gives an empty text and still keeps its field.
        for (const QVariant& v : variables) fields << v.toMap().value("name").toString() + '=' + v.toMap().value("text").toString();
        QCOMPARE(fields, (QStringList{"first_name=Ana", "city="}));
        QCOMPARE(artifact.sections()->data(artifact.sections()->index(0), SagaReviewSectionsModel::LabelRole).toString(),
                 QStringLiteral("Emails"));
    }

    // The reply's rules: a wrong kind in a text or number field fails the whole fetch; a
    // reply that is no success names itself.
    void malformedReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // An absent status is reported as a malformed review, while a value of the wrong kind, as
        // in the last two rows, gives a type error.
        QTest::newRow("saga without status")
            << QByteArray(R"({"status":"success","data":{"saga":{"id":"saga 1"}}})") << "Malformed saga review response for saga 1";
        // The reply's own text is appended to the message, so an error body can be read from it.
        QTest::newRow("not a success")
            << QByteArray(R"({"status":"error"})") << R"(Malformed saga review response for saga 1: {"status":"error"})";
        QTest::newRow("totalPosts as text")
            << QByteArray(R"({"status":"success","data":{"saga":{"id":"s","status":"RUNNING","totalPosts":"12"}}})") << "type error";
        QTest::newRow("routing as a number")
            << QByteArray(R"({"status":"success","data":{"saga":{"id":"s","status":"RUNNING"},"sections":[{"channel":"x","mode":"m","rows":[{"postId":"p","routing":3}]}]}})")
            << "type error";
    }
    void malformedReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        QString caught;
        try {
            // The parse result is dereferenced unchecked, so each body in the table must be valid
            // JSON; the rows vary its content, not its syntax.
            HttpSagaReviewDataSource::readReview(*json::parse(body), QStringLiteral("saga 1"));
        } catch (const std::exception& e) {
            caught = QString::fromUtf8(e.what());
        }
        // Just the beginning is compared, which leaves the rest of a type error's wording open. If
        // nothing is thrown, caught stays empty and the check fails.
        QVERIFY2(caught.startsWith(error), qPrintable(caught));
    }

    // What a reply may get wrong without failing as a whole: unusable parts are dropped and absent
    // ones get defaults. Even the status "ok" in place of "success" is accepted when the data
    // holds a saga.
    void lenientParts()
    {
        const Json body = *json::parse(QByteArray(
            R"({"status":"ok","data":{"saga":{"id":"s","status":"RUNNING","totalPosts":12.7},"sections":[)"
            R"({"channel":"voice","rows":[{"postId":"lost"}]},)"
            R"({"channel":"email","mode":"m","header":[],"rows":[{"target":{}},{"postId":"p","flags":[{"code":"C"}],"routing":"direct"}]}]}})"));
        const SagaReviewResponse review = HttpSagaReviewDataSource::readReview(body, QStringLiteral("s"));
        // The fraction is cut off and not rounded: 12.7 gives 12.
        QCOMPARE(review.saga.totalPosts, 12);
        // The voice section, which has no mode, is left out together with its row.
        QCOMPARE(review.sections.size(), 1);
        // The row without a postId is dropped and the one after it is kept.
        QCOMPARE(review.sections[0].rows.size(), 1);
        const SagaReviewRow& row = review.sections[0].rows[0];
        // Neither status nor target is in the row "p", so both values here are defaults.
        QCOMPARE(row.status, QStringLiteral("PENDING"));
        QCOMPARE(row.target.name, QStringLiteral("Unnamed"));
        // Its flag has a code but no message and doesn't count, so the row isn't held back.
        QVERIFY(!row.isFlagged());
        QVERIFY(review.sections[0].header.isEmpty());
    }

    // The broadcast batch card's "Review" opens the review in the root's panel, from the card's
    // conversation.
    void batchCardOpensTheReviewInThePanel()
    {
        FeatureRig<SidePanelFeature> rig;
        startSignedInClient(rig.env());
        // Set before the card is used, because opening the review makes an artifact that starts
        // loading at once.
        rig.server().route(QStringLiteral("GET"), kPath, Reply::json(200, review("RUNNING", {"p1:PENDING"})));
        AppServices& root = rig.core();
        auto* panel = qobject_cast<ArtifactPanelController*>(AppRootBridge::of(root).artifactPanel());
        QVERIFY(panel);
        Message message = interruptMessage(QStringLiteral("broadcast-batch-approval-v1"),
                                           R"({"sagaId":"saga 1","title":"Spring launch","totalPosts":3,"reviewState":"X"})",
                                           QStringLiteral("int-7"));
        // Must be set before the card is built from the message; the panel's entry takes its
        // conversation from here.
        message.conversationId = QStringLiteral("conv-1");
        InterruptCardViewModel card(nullptr, std::make_shared<RecordingSink>(), message, root);
        auto* body = qobject_cast<BroadcastBatchApprovalBodyState*>(card.cards().value(0).value<QObject*>());
        QVERIFY(body);
        body->openSagaReview();
        // The panel has its entry as soon as the call returns, while the review's content arrives
        // later and is polled for below.
        QVERIFY(panel->openArtifact().has_value());
        // The title comes from the card's payload; the review reply holds none.
        QCOMPARE(panel->openArtifact()->title, QStringLiteral("Spring launch"));
        QCOMPARE(panel->openArtifact()->openedFromConversationId, std::optional<QString>(QStringLiteral("conv-1")));
        QVERIFY(!panel->openArtifact()->format.has_value());
        auto* artifact = qobject_cast<SagaReviewGridArtifact*>(panel->openArtifact()->artifact.data());
        QVERIFY(artifact);
        QCOMPARE(artifact->interruptId(), QStringLiteral("int-7"));
        QTRY_VERIFY(artifact->response().has_value());
        QVERIFY(panel->isShown());
    }
};
MORVANE_TEST(SagaReviewTest)

#include "saga_review_tests.moc"
