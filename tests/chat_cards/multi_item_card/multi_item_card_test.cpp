// The multi-item approval card: its header, the shared entries of items without an id, the
// answer text, the totals and the shortened posts of the wide layout, the review file's
// failure, and one resume for a double submit counted at the loopback server.

#include "support/card_view.h"
#include "support/json_literal.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/test_message.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "features/chat/service/chat_service.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/chat_cards/multi_item_hitl_card/multi_item_hitl_card.h"

#include <QTest>

namespace {

// Records what a card submits and chooses the outcome. Result is read at each submit, so a test
// can let the first fail and the next succeed.
struct Submitted {
    QStringList answers;
    bool result = true;
};

// Builds a card whose answers go to the log instead of a chat. The card's callback keeps the raw
// pointer, so the log must outlive the card. Without a log every submit is accepted and nothing is
// recorded.
std::unique_ptr<MultiItemHitlCardModel> makeCard(const char* items, Submitted* log = nullptr, const QString& header = {})
{
    // The callback is a coroutine, so id and answer are taken by value: each call's frame then
    // owns its copies, with no reference to strings of the caller.
    auto card = std::make_unique<MultiItemHitlCardModel>(QStringLiteral("int-1"), [log](QString id, QString answer) -> QCoro::Task<bool> {
        if (!log) co_return true;
        log->answers << id + QLatin1Char(' ') + answer;
        co_return log->result;
    });
    card->setInputs(J(items), header, Json());
    return card;
}

QVariant role(const MultiItemHitlCardModel& card, int row, MultiItemHitlCardModel::Role r) { return card.data(card.index(row), r); }

} // namespace

// Most slots drive the model alone through makeCard or a card built in place. The last ones add a
// chat, a side panel and a loopback server, to cover how cards are shared, how a failed file is
// reported and how many requests a submit causes.
class MultiItemCardTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void header_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("blanket");
        QTest::addColumn<bool>("decided");
        // With no items nothing is left undecided, so the card counts as decided and can be
        // submitted, and the blanket buttons stay hidden.
        QTest::newRow("none") << "[]" << "APPROVAL NEEDED  ·  0 ITEMS" << false << true;
        // One item gives the singular word and still no blanket choice, which appears from two
        // items on. An item without a default starts undecided.
        QTest::newRow("one") << R"([{"id":"a"}])" << "APPROVAL NEEDED  ·  1 ITEM" << false << false;
        QTest::newRow("two") << R"([{"id":"a","defaultAction":"approve"},{"id":"b","defaultAction":"rework"}])" << "APPROVAL NEEDED  ·  2 ITEMS" << true << true;
        // "send" is not a decision word, so "b" stays open and blocks the submit although "a" has
        // its default.
        QTest::newRow("an unknown default is undecided") << R"([{"id":"a","defaultAction":"approve"},{"id":"b","defaultAction":"send"}])" << "APPROVAL NEEDED  ·  2 ITEMS" << true << false;
    }
    void header()
    {
        QFETCH(QString, items);
        QFETCH(QString, line);
        QFETCH(bool, blanket);
        QFETCH(bool, decided);
        auto card = makeCard(items.toUtf8().constData());
        QCOMPARE(card->headerLine(), line);
        QCOMPARE(card->showBlanket(), blanket);
        QCOMPARE(card->allDecided(), decided);
        // Nothing has been submitted yet on a new card, so being able to submit depends on the
        // decisions alone.
        QCOMPARE(card->canSubmit(), decided);
    }

    void answerText_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("actions"); // "row:decision" or "row:feedback=text" or "all:decision", comma separated
        QTest::addColumn<QString>("answer");
        // An empty card still sends a complete answer, with an empty decisions object rather than
        // no text.
        QTest::newRow("no items") << "[]" << "" << R"({"type":"multi_item_decisions","decisions":{}})";
        QTest::newRow("defaults submit at once") << R"([{"id":"a","defaultAction":"approve"},{"id":"b","defaultAction":"reject"}])" << ""
                                                 << R"({"type":"multi_item_decisions","decisions":{"a":{"decision":"approve"},"b":{"decision":"reject"}}})";
        // Items without an id share the key "". The second default, reject, replaces the first,
        // approve, and the answer holds a single entry for both.
        QTest::newRow("shared empty id, last default") << R"([{"summary":"x","defaultAction":"approve"},{"defaultAction":"reject"}])" << ""
                                                       << R"({"type":"multi_item_decisions","decisions":{"":{"decision":"reject"}}})";
        QTest::newRow("trimmed feedback") << R"([{"id":"a"}])" << "0:rework,0:feedback=  make it shorter  "
                                          << R"({"type":"multi_item_decisions","decisions":{"a":{"decision":"rework","feedback":"make it shorter"}}})";
        // Feedback is trimmed first and then left out if nothing remains, so no empty feedback key
        // is sent.
        QTest::newRow("blank feedback") << R"([{"id":"a"}])" << "0:rework,0:feedback=   " << R"({"type":"multi_item_decisions","decisions":{"a":{"decision":"rework"}}})";
        // The note typed for rework is not sent once the decision is approve. The next row shows
        // it was only held back: choosing rework again brings "later" into the answer.
        QTest::newRow("feedback only for rework") << R"([{"id":"a"}])" << "0:rework,0:feedback=later,0:approve"
                                                  << R"({"type":"multi_item_decisions","decisions":{"a":{"decision":"approve"}}})";
        QTest::newRow("feedback back with rework") << R"([{"id":"a"}])" << "0:rework,0:feedback=later,0:approve,0:rework"
                                                   << R"({"type":"multi_item_decisions","decisions":{"a":{"decision":"rework","feedback":"later"}}})";
        // The blanket decision both replaces the default of "a" and fills in "b", which had none.
        QTest::newRow("decline all") << R"([{"id":"a","defaultAction":"approve"},{"id":"b"}])" << "all:reject"
                                     << R"({"type":"multi_item_decisions","decisions":{"a":{"decision":"reject"},"b":{"decision":"reject"}}})";
    }
    void answerText()
    {
        QFETCH(QString, items);
        QFETCH(QString, actions);
        QFETCH(QString, answer);
        Submitted log;
        auto card = makeCard(items.toUtf8().constData(), &log);
        // Skipping empty parts turns an empty actions column into no actions. Because the comma
        // separates actions, a feedback text in the table can't contain one.
        for (const QString& action : actions.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString target = action.section(QLatin1Char(':'), 0, 0);
            // Takes everything after the first colon: "0:feedback=later" gives the target "0" and
            // the rest "feedback=later".
            const QString what = action.section(QLatin1Char(':'), 1);
            // Has to be tested before the row number is read, because toInt gives 0 for "all" and
            // the action would land on the first row.
            if (target == QLatin1String("all")) {
                card->setBlanket(MultiItemDecision::fromWord(what));
            } else if (what.startsWith(QLatin1String("feedback="))) {
                // "feedback=" is nine characters long. What follows is passed with its spaces, so
                // the trimming seen in the answer is done by the card.
                card->setFeedback(target.toInt(), what.mid(9));
            } else {
                card->setDecision(target.toInt(), MultiItemDecision::fromWord(what));
            }
        }
        QVERIFY(card->allDecided());
        await(card->submitTask());
        // Comparing with a list of one also proves that the answer was sent exactly once, under
        // the interrupt's id.
        QCOMPARE(log.answers, QStringList{QStringLiteral("int-1 ") + answer});
    }

    // The two rows of the empty id show one decision and one feedback text.
    void sharedEntryShowsOnBothRows()
    {
        auto card = makeCard(R"([{"summary":"first"},{"summary":"second"}])");
        card->setDecision(1, MultiItemDecision::Rework);
        card->setFeedback(1, QStringLiteral("softer"));
        // Row 1 was changed, but row 0 is read: both look up the same entry under the empty id.
        // The number shown still belongs to the row, "1." for the first.
        QCOMPARE(role(*card, 0, MultiItemHitlCardModel::DecisionRole).toInt(), int(MultiItemDecision::Rework));
        QCOMPARE(role(*card, 0, MultiItemHitlCardModel::FeedbackRole).toString(), QStringLiteral("softer"));
        QCOMPARE(role(*card, 0, MultiItemHitlCardModel::NumberRole).toString(), QStringLiteral("1."));
    }

    void failedSubmitComesBack()
    {
        Submitted log;
        log.result = false;
        auto card = makeCard(R"([{"id":"a","defaultAction":"approve"}])", &log);
        card->submitDecisions();
        // submitDecisions is not awaited, so the test first waits for the answer to be logged and
        // then for the card to become ready again after the refusal.
        QVERIFY(QTest::qWaitFor([&] { return !log.answers.isEmpty(); }, 2000));
        QVERIFY(QTest::qWaitFor([&] { return card->canSubmit(); }, 2000));
        log.result = true;
        await(card->submitTask());
        // A successful submit leaves the card in its submitting state for good in this test, and
        // that is what turns the next submit away.
        QVERIFY(card->submitting());
        QVERIFY(!card->canSubmit());
        await(card->submitTask()); // a second tap sends nothing more
        // One refused and one accepted answer; the third call added nothing.
        QCOMPARE(log.answers.size(), 2);
    }

    void totals()
    {
        // The items add up as 12 + 2 + 4 + 1 + 1 = 20. A count wins over the length of posts (12,
        // not 3), 2.7 is cut to 2, four posts without a count make 4, and an item with no payload
        // or with a list as payload counts as 1.
        auto card = makeCard(R"([{"payload":{"count":12,"posts":[{},{},{}]}},{"payload":{"count":2.7}},{"payload":{"posts":[{},{},{},{}]}},{},{"payload":[1,2]}])");
        QCOMPARE(card->totalActions(), 20);
        QCOMPARE(card->reviewBannerText(), QStringLiteral("20 posts ready for your review"));
        QCOMPARE(card->reviewLinkText(), QStringLiteral("Review all 20 posts"));
    }

    void postsShortenedInTheWideLayout_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("posts");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("hidden");
        QTest::addColumn<bool>("lastDivider");
        // The wide layout shows at most the first two of these posts: three become two shown and
        // one hidden, while two fit exactly and hide nothing.
        QTest::newRow("wide, three posts") << true << 3 << 2 << 1 << true;
        QTest::newRow("wide, two posts") << true << 2 << 2 << 0 << false;
        QTest::newRow("narrow, three posts") << false << 3 << 3 << 0 << false;
    }
    void postsShortenedInTheWideLayout()
    {
        QFETCH(bool, wide);
        QFETCH(int, posts);
        QFETCH(int, shown);
        QFETCH(int, hidden);
        QFETCH(bool, lastDivider);
        Json list = Json::array();
        for (int i = 0; i < posts; ++i) list.push_back(Json{{"name", "Asha"}, {"handle", "asha"}, {"text", "post " + std::to_string(i)}});
        Json items = Json::array({Json{{"id", "a"}, {"payload", {{"posts", list}, {"csvUrl", "https://files.example/review.csv"}}}}});
        // No answer callback is needed because this test never submits.
        MultiItemHitlCardModel card(QStringLiteral("int-1"), nullptr);
        card.setInputs(items, {}, Json());
        card.setWide(wide);
        QCOMPARE(card.reviewFlag(), wide);
        QVERIFY(role(card, 0, MultiItemHitlCardModel::ShownPostsRole).toList().isEmpty()); // built only when opened
        card.toggleExpanded(0);
        const QVariantList rows = role(card, 0, MultiItemHitlCardModel::ShownPostsRole).toList();
        QCOMPARE(rows.size(), shown);
        QCOMPARE(role(card, 0, MultiItemHitlCardModel::HiddenPostsRole).toInt(), hidden);
        // The last shown row carries a divider only when hidden posts follow it; otherwise it ends
        // the list.
        QCOMPARE(rows.last().toMap().value(QStringLiteral("divider")).toBool(), lastDivider);
        // The heading counts all posts, not the shown ones: three in the wide layout still read "3
        // posts to send".
        QCOMPARE(role(card, 0, MultiItemHitlCardModel::PostsHeaderRole).toString(), QString::number(posts) + QStringLiteral(" posts to send"));
    }

    void detailsOfAPayloadWithoutPosts()
    {
        // The three items cover the choices: a payload without posts has details, an item without
        // payload has none, and a payload with posts shows those instead of details.
        auto card = makeCard(R"([{"id":"a","payload":{"to":"Asha","n":1}},{"id":"b"},{"id":"c","payload":{"posts":[{"name":"x"}]}}])");
        QVERIFY(role(*card, 0, MultiItemHitlCardModel::HasDetailsRole).toBool());
        QVERIFY(!role(*card, 1, MultiItemHitlCardModel::HasDetailsRole).toBool());
        QVERIFY(!role(*card, 2, MultiItemHitlCardModel::HasDetailsRole).toBool());
        QVERIFY(role(*card, 2, MultiItemHitlCardModel::HasPostsRole).toBool());
        QCOMPARE(role(*card, 2, MultiItemHitlCardModel::PostsHeaderRole).toString(), QStringLiteral("1 post to send"));
        QCOMPARE(role(*card, 0, MultiItemHitlCardModel::DetailsTextRole).toString(), QString()); // closed: nothing to lay out
        card->toggleExpanded(0);
        QVERIFY(role(*card, 0, MultiItemHitlCardModel::ExpandedRole).toBool());
        // The payload is indented by two spaces and keeps its keys as sent, "to" before "n", not
        // in alphabetical order.
        QCOMPARE(role(*card, 0, MultiItemHitlCardModel::DetailsTextRole).toString(), QStringLiteral("{\n  \"to\": \"Asha\",\n  \"n\": 1\n}"));
        card->toggleExpanded(0);
        QVERIFY(!role(*card, 0, MultiItemHitlCardModel::ExpandedRole).toBool());
    }

    // One card per interrupt: a redraw with new metadata keeps every decision.
    void oneCardPerInterrupt()
    {
        TestEnv env;
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        const QString metadata = QStringLiteral(R"({"items":[{"id":"a"},{"id":"b"}],"header":"Two posts","mandateContext":{"name":"Weekly recap"}})");
        // The metadata arrives as text, and header, items and rule name are read out of it. The
        // last argument is the message's own text, used as header only when the metadata has none.
        MultiItemHitlCardModel* card = MultiItemHitlCards::cardFor(env.services(), &chat, QStringLiteral("msg-1"), QStringLiteral("int-1"), metadata, QStringLiteral("text"));
        QVERIFY(card);
        QCOMPARE(card->headerMarkdown(), QStringLiteral("Two posts"));
        QCOMPARE(card->ruleName(), QStringLiteral("Weekly recap"));
        card->setDecision(0, MultiItemDecision::Approve);
        // Same message and interrupt ids, new metadata: the default reject for "a" must not
        // overwrite the approval already given, and the missing header lets "Body" through.
        MultiItemHitlCardModel* again = MultiItemHitlCards::cardFor(env.services(), &chat, QStringLiteral("msg-1"), QStringLiteral("int-1"),
                                                                    QStringLiteral(R"({"items":[{"id":"a","defaultAction":"reject"},{"id":"b"},{"id":"c"}]})"), QStringLiteral("Body"));
        QCOMPARE(again, card);
        QCOMPARE(role(*card, 0, MultiItemHitlCardModel::DecisionRole).toInt(), int(MultiItemDecision::Approve));
        QCOMPARE(card->headerMarkdown(), QStringLiteral("Body"));
        card->setDecision(1, MultiItemDecision::Reject);
        // "c" came later: it has no entry and is left out of the answer.
        QVERIFY(card->allDecided());
        QCOMPARE(card->buildAnswer(), QStringLiteral(R"({"type":"multi_item_decisions","decisions":{"a":{"decision":"approve"},"b":{"decision":"reject"}}})"));
        // Another message with an empty interrupt id does not end up on the card of int-1.
        QVERIFY(MultiItemHitlCards::cardFor(env.services(), &chat, QStringLiteral("msg-2"), QString(), metadata, {}) != card);
        // Without a chat there is no card to return, even for ids that already have one.
        QCOMPARE(MultiItemHitlCards::cardFor(env.services(), nullptr, QStringLiteral("msg-1"), QStringLiteral("int-1"), metadata, {}), nullptr);
        // The row is given, by the installed cards, its way to the same card.
        auto* cards = madeCardState<MultiItemHitlCards>(env.services(), ChatRowKind::MultiItemCard, &chat);
        QVERIFY(cards);
        // Going through the installed object must reach the existing card; a second one would
        // split the decisions between them.
        QCOMPARE(cards->cardFor(&chat, QStringLiteral("msg-1"), QStringLiteral("int-1"), metadata, QStringLiteral("Body")), card);
    }

    void failedReviewOpenClosesThePanel()
    {
        TestEnv env;
        env.services().http().init();
        ToastQueue& toasts = env.services().toasts();
        toasts.attachLayer();
        env.server().route(QStringLiteral("GET"), QStringLiteral("/review.csv"), loopback::Reply::text(404, "gone"));
        // Declared before the card, so it is destroyed after it, and the panel pointer given to
        // the card stays valid for the card's whole life.
        ArtifactPanelController panel(env.preferences(), env.services().clock(), env.services().frameSource(), {.http = &env.services().http()});
        MultiItemHitlCardModel card(QStringLiteral("int-1"), nullptr);
        card.setToasts(&toasts);
        // The origin comes from the running loopback server, so the address has to be put together
        // here and can't be a fixed literal.
        Json items = Json::array({Json{{"id", "a"}, {"payload", {{"csvUrl", (env.server().origin() + QStringLiteral("/review.csv")).toStdString()}}}}});
        card.setInputs(items, {}, Json());
        card.setPanel(&panel);
        // The server answers 404. Once the task has finished, the panel must be neither loading
        // nor holding a file, and exactly one toast tells the user.
        await(card.openReviewTask());
        QVERIFY(!panel.loading());
        QVERIFY(!panel.hasArtifact());
        QCOMPARE(toasts.rowCount(), 1);
        QCOMPARE(toasts.data(toasts.index(0), ToastQueue::TitleRole).toString(), QStringLiteral("Could not open the review file"));
    }

    // Through the chat's own interrupt answer: a second submit while the first is on its way,
    // and one after it, reach the server once.
    void doubleSubmitResumesOnce()
    {
        TestEnv env;
        env.services().http().init();
        QCoro::waitFor(env.credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
        // The expiry lies one hour ahead on the test clock, so the token is current when the
        // answer is posted.
        QCoro::waitFor(env.credentials().write(QStringLiteral("token_expires_at"), QString::number(env.clock().nowMs() + 3600000)));
        // The reply is an event stream: one token event with the text "Sent." and then the [DONE]
        // mark, each closed by a blank line.
        env.server().route("POST", "/conversation/respond",
                           loopback::Reply::stream({"data: {\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true},\"text\":\"Sent.\"}\n\ndata: [DONE]\n\n"}));
        // Holding the reply keeps the first submit unfinished while the second one is tried.
        env.server().setHeld(true);
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        QCoro::waitFor(chat.initializeConversation(QStringLiteral("conv-1")));
        const Message interrupt = TestMessage(QStringLiteral("msg-1"))
                                      .interruptId(QStringLiteral("int-1"))
                                      .kind(QStringLiteral("interrupt"))
                                      .conversation(QStringLiteral("conv-1"))
                                      .inbound()
                                      .at(env.clock().now())
                                      .metadata(J(R"({"type":"interrupt","interruptId":"int-1","interruptStatus":"PENDING","items":[{"id":"a","defaultAction":"approve"}]})"));
        // The interrupt is placed in the chat before its card is made, because the answer goes
        // through this chat, which needs to know the pending message.
        chat.setNormalizedMessages({interrupt});
        MultiItemHitlCardModel* card = MultiItemHitlCards::cardFor(env.services(), &chat, interrupt.id, QStringLiteral("int-1"), json::dumpQ(*interrupt.metadata), {});
        QVERIFY(card);
        card->submitDecisions();
        // The card locks as soon as submitDecisions returns, before any reply, so the second call
        // on the next line finds it closed.
        QVERIFY(!card->canSubmit());
        card->submitDecisions();
        QVERIFY(env.server().waitForRequests(1));
        QTRY_COMPARE(env.server().heldCount(), 1);
        env.server().releaseHeld();
        // The chat must be idle again before the third submit; that one tests a card already
        // answered, not one still on its way.
        QTRY_VERIFY(!chat.isStreaming() && !chat.isSending());
        await(card->submitTask());
        // A stray second request may arrive late, so the count is taken only after things have
        // settled.
        QVERIFY(settle());
        const QList<loopback::Request> sent = env.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/conversation/respond"));
        // Only posts to the respond path are counted, so other requests of the chat don't affect
        // the number. Three submits, one request.
        QCOMPARE(sent.size(), 1);
        QVERIFY(QString::fromUtf8(sent.first().body).contains(QStringLiteral("multi_item_decisions")));
    }
};

MORVANE_TEST(MultiItemCardTests)
#include "multi_item_card_test.moc"
