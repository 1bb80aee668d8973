/*
 * Pins the wire text of chat payload kinds, answer events and resolutions, together with the rules
 * that connect them. A payload kind selects the events that confirm or cancel it and the form its
 * edits take; the event writes itself as JSON; the event and the payload kind then decide how the
 * interrupt is resolved. Expected JSON is compared as whole strings, so key order and the
 * difference between an omitted key and an empty value are part of the contract. Lookups from wire
 * text return an optional, and unknown text gives no value instead of an error.
 */
#include "features/chat/chat_payloads/chat_payload_kinds.h"
#include "payload_test_util.h"
#include "support/test_main.h"

#include <QtTest>

using OptText = std::optional<QString>;
using EventPtr = std::shared_ptr<ChatResumeEvent>;
// Columns and QFETCH need types known to Qt's meta-type system. The local alias P in the tables
// below names the same type as EventPtr, so its rows fit EventPtr columns.
Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(EventPtr)

class ChatPayloadKindTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyKindRoundTripsItsWire()
    {
        const QList<ChatPayloadKind> kinds = ChatPayloadKind::values();
        // A new kind fails here until the count is raised, which is the reminder to give it a row
        // in answerPerKind_data() as well.
        QCOMPARE(kinds.size(), 20);
        QCOMPARE(kinds.first().wire(), QStringLiteral("goal-proposal-v1"));
        QCOMPARE(kinds.last().wire(), QStringLiteral("manuscript-edit-proposal-v1"));
        QSet<QString> seen;
        for (ChatPayloadKind kind : kinds) {
            QVERIFY2(kind.wire().endsWith(QLatin1String("-v1")) || kind.wire().endsWith(QLatin1String("-v2")),
                     qPrintable(kind.wire()));
            // Two kinds with the same text could not both survive the lookup through fromWire().
            QVERIFY(!seen.contains(kind.wire()));
            seen.insert(kind.wire());
            QCOMPARE(ChatPayloadKind::fromWire(kind.wire()), std::optional<ChatPayloadKind>(kind));
        }
        // The enumerators are plain values, so they are wrapped in the class to reach wire().
        QCOMPARE(ChatPayloadKind(ChatPayloadKind::strategyDraftV2).wire(), QStringLiteral("strategy-draft-v2"));
        QCOMPARE(ChatPayloadKind(ChatPayloadKind::broadcastBatchApprovalV1).wire(),
                 QStringLiteral("broadcast-batch-approval-v1"));
    }

    void fromWireIsExact_data()
    {
        QTest::addColumn<OptText>("text");
        QTest::addColumn<bool>("known");
        QTest::newRow("exact") << OptText(QStringLiteral("goal-proposal-v1")) << true;
        QTest::newRow("capitals") << OptText(QStringLiteral("GOAL-PROPOSAL-V1")) << false;
        QTest::newRow("other version") << OptText(QStringLiteral("goal-proposal-v2")) << false;
        QTest::newRow("padded") << OptText(QStringLiteral(" goal-proposal-v1")) << false;
        // This optional holds a string that happens to be empty, while the next row holds no
        // string at all. Neither gives a kind.
        QTest::newRow("empty") << OptText(QString()) << false;
        QTest::newRow("absent") << OptText() << false;
    }
    void fromWireIsExact()
    {
        QFETCH(OptText, text);
        QFETCH(bool, known);
        const auto kind = ChatPayloadKind::fromWire(text);
        QCOMPARE(kind.has_value(), known);
        // The optional may be dereferenced only in the row that expects a match.
        if (known) QCOMPARE(*kind, ChatPayloadKind(ChatPayloadKind::goalProposalV1));
    }

    void resolutionKindsAndLogNames()
    {
        const auto kinds = ChatInterruptResolutionKind::values();
        QCOMPARE(kinds.size(), 10);
        for (auto kind : kinds) QCOMPARE(ChatInterruptResolutionKind::fromWire(kind.wire()), std::optional(kind));
        // Matching is case-sensitive here too: "approved" is the wire text, "Approved" is not.
        QCOMPARE(ChatInterruptResolutionKind::fromWire(QStringLiteral("Approved")), std::nullopt);
        QCOMPARE(ChatInterruptResolutionKind::fromWire(std::nullopt), std::nullopt);
        QCOMPARE(ChatInterruptResolutionKind(ChatInterruptResolutionKind::superseded).wire(), QStringLiteral("superseded"));

        // toString() gives the class and enumerator name, which differs from the wire text checked
        // above.
        QCOMPARE(ChatPayloadKind(ChatPayloadKind::goalProposalV1).toString(),
                 QStringLiteral("ChatPayloadKind.goalProposalV1"));
        QCOMPARE(ChatInterruptResolutionKind(ChatInterruptResolutionKind::finalized).toString(),
                 QStringLiteral("ChatInterruptResolutionKind.finalized"));
        QCOMPARE(ChatResumeEventKind(ChatResumeEventKind::cancelBroadcastV1).toString(),
                 QStringLiteral("ChatResumeEventKind.cancelBroadcastV1"));
    }

    // Ties three things together: the position in values(), the numeric enum value and the wire
    // text. Inserting or reordering an enumerator breaks the match unless the list here moves with
    // it.
    void resumeEventKindIndices()
    {
        const auto kinds = ChatResumeEventKind::values();
        const QStringList wires = {"confirm-proposal-v1",     "cancel-proposal-v1",   "refine-proposal-v1",
                                   "confirm-prerequisite-v1", "cancel-prerequisite-v1", "answer-question-v1",
                                   "release-broadcast-v1",    "cancel-broadcast-v1"};
        QCOMPARE(kinds.size(), wires.size());
        for (int i = 0; i < kinds.size(); ++i) {
            QCOMPARE(static_cast<int>(kinds[i].value()), i);
            QCOMPARE(kinds[i].wire(), wires[i]);
        }
    }
};

class ChatResumeEventTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Optional arguments are left out of the JSON when unset but written when set to something
    // empty or false. Several rows come in pairs to show that difference.
    void writesExactText_data()
    {
        QTest::addColumn<EventPtr>("event");
        QTest::addColumn<QString>("expected");
        using P = std::shared_ptr<ChatResumeEvent>;
        const QString id = QStringLiteral("int-7");

        // A shared_ptr to the base made directly from a derived pointer remembers the derived type
        // for deletion.
        QTest::newRow("confirm minimal") << P(new ConfirmProposalEventV1(id))
                                         << R"({"kind":"confirm-proposal-v1","proposalId":"int-7"})";
        // An engaged but empty list writes "editedPayload":[], whereas the row above, with no
        // list, writes no key.
        QTest::newRow("confirm empty edits")
            << P(new ConfirmProposalEventV1(id, std::vector<Json>{}))
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-7","editedPayload":[]})";
        // The dropped rows stay in editedPayload. The indices point into that full list, so 0 and
        // 2 mark "a" and "c" and leave "b".
        QTest::newRow("confirm batch with drops")
            << P(new ConfirmProposalEventV1(id, std::vector<Json>{doc(R"({"name":"a"})"), doc(R"({"name":"b"})"),
                                                                  doc(R"({"name":"c"})")},
                                            {0, 2}))
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-7","editedPayload":[{"name":"a"},{"name":"b"},{"name":"c"}],"droppedIndices":[0,2]})";
        // Dropped indices do not depend on edits: they are written even when no edited payload is
        // given.
        QTest::newRow("confirm drops without edits")
            << P(new ConfirmProposalEventV1(id, std::nullopt, {1}))
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-7","droppedIndices":[1]})";
        QTest::newRow("cancel proposal") << P(new CancelProposalEventV1(id))
                                         << R"({"kind":"cancel-proposal-v1","proposalId":"int-7"})";
        QTest::newRow("cancel prerequisite") << P(new CancelPrerequisiteEventV1(id))
                                             << R"({"kind":"cancel-prerequisite-v1","proposalId":"int-7"})";
        // The instructions are not optional, so a null string is written as "" instead of being
        // omitted.
        QTest::newRow("refine empty instructions")
            << P(new RefineProposalEventV1(id, QString()))
            << R"({"kind":"refine-proposal-v1","proposalId":"int-7","instructions":""})";
        QTest::newRow("refine") << P(new RefineProposalEventV1(id, QStringLiteral("Fewer rules, \"weekly\"")))
                                << "{\"kind\":\"refine-proposal-v1\",\"proposalId\":\"int-7\",\"instructions\":\"Fewer rules, \\\"weekly\\\"\"}";
        QTest::newRow("confirm prerequisite unset") << P(new ConfirmPrerequisiteEventV1(id))
                                                    << R"({"kind":"confirm-prerequisite-v1","proposalId":"int-7"})";
        // The entered values travel as one object, unlike the array that a confirmed proposal
        // sends under the same key.
        QTest::newRow("confirm prerequisite values")
            << P(new ConfirmPrerequisiteEventV1(id, doc(R"({"handle":"@me","n":2})")))
            << R"({"kind":"confirm-prerequisite-v1","proposalId":"int-7","editedPayload":{"handle":"@me","n":2}})";
        // The response object is written even when nothing was answered.
        QTest::newRow("answer nothing") << P(new AnswerQuestionEventV1(id, {}))
                                        << R"({"kind":"answer-question-v1","proposalId":"int-7","response":{}})";
        // False is an answer in its own right and differs from unset. The empty selection, by
        // contrast, leaves no selectedValues key.
        QTest::newRow("answer confirmed false")
            << P(new AnswerQuestionEventV1(id, {}, std::nullopt, false))
            << R"({"kind":"answer-question-v1","proposalId":"int-7","response":{"confirmed":false}})";
        QTest::newRow("answer empty free text")
            << P(new AnswerQuestionEventV1(id, {}, QString()))
            << R"({"kind":"answer-question-v1","proposalId":"int-7","response":{"freeText":""}})";
        QTest::newRow("answer everything")
            << P(new AnswerQuestionEventV1(id, {"a", "b"}, QStringLiteral("more"), true))
            << R"({"kind":"answer-question-v1","proposalId":"int-7","response":{"selectedValues":["a","b"],"freeText":"more","confirmed":true}})";
        // The scope is not a constructor argument here; the event adds "remainder" itself.
        QTest::newRow("release") << P(new ReleaseBroadcastEventV1(id, QStringLiteral("saga-1")))
                                 << R"({"kind":"release-broadcast-v1","proposalId":"int-7","sagaId":"saga-1","scope":"remainder"})";
        // An unknown saga id is an empty string and its key is still written.
        QTest::newRow("release unknown saga")
            << P(new ReleaseBroadcastEventV1(id, QString()))
            << R"({"kind":"release-broadcast-v1","proposalId":"int-7","sagaId":"","scope":"remainder"})";
        QTest::newRow("cancel broadcast") << P(new CancelBroadcastEventV1(id, QStringLiteral("saga-1")))
                                          << R"({"kind":"cancel-broadcast-v1","proposalId":"int-7","sagaId":"saga-1"})";
    }
    void writesExactText()
    {
        QFETCH(EventPtr, event);
        QFETCH(QString, expected);
        QCOMPARE(dumped(event->toJson()), expected);
        // Reads the tag back from the JSON and compares it with kind(), so the written text and
        // the event's own type cannot drift apart.
        QCOMPARE(ChatResumeEventKind::fromWire(json::string(event->toJson(), "kind")), std::optional(event->kind()));
    }

    // An empty interrupt id selects the message id; when both are present the first argument wins.
    void proposalIdFallsBackToTheMessageId()
    {
        QCOMPARE(ChatResumeEvent::proposalIdFor(QStringLiteral("int-1"), QStringLiteral("msg-1")), QStringLiteral("int-1"));
        QCOMPARE(ChatResumeEvent::proposalIdFor(QString(), QStringLiteral("msg-1")), QStringLiteral("msg-1"));
    }
};

// Takes an answer through its stages: which events and edits suit a payload kind, how a batch
// confirmation is built, which resolution results, and how an interrupt's payload is split into
// objects.
class ChatPayloadAnswerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answerPerKind_data()
    {
        using K = ChatPayloadKind;
        using E = ChatResumeEventKind;
        using Edits = ChatPayloadAnswer::Edits;
        // Enum values travel as plain ints, which need no meta-type declaration. That also leaves
        // -1 free to mean no cancel event, because the event kinds are numbered from 0.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("confirm");
        QTest::addColumn<int>("cancel"); // -1: none
        QTest::addColumn<int>("edits");
        // The row is named after the wire text, so a failure shows which kind is wrong. Together
        // the rows cover all 20 kinds once.
        auto row = [](K::Value kind, E::Value confirm, int cancel, Edits edits) {
            QTest::newRow(qPrintable(K(kind).wire())) << int(kind) << int(confirm) << cancel << int(edits);
        };
        for (auto k : {K::goalProposalV1, K::mandateProposalV1, K::widgetProposalV1, K::playbookProposalV1})
            row(k, E::confirmProposalV1, E::cancelProposalV1, Edits::perProposal);
        // These kinds accept several records in one confirmation as well as a single proposal.
        for (auto k : {K::subjectProposalV1, K::inputStreamProposalV1, K::projectProposalV1, K::sequenceProposalV1,
                       K::routineProposalV1})
            row(k, E::confirmProposalV1, E::cancelProposalV1, Edits::perProposalOrBatch);
        for (auto k : {K::presentationProposalV1, K::presentationEditProposalV1, K::storyProjectProposalV1})
            row(k, E::confirmProposalV1, E::cancelProposalV1, Edits::singleRecord);
        row(K::manuscriptEditProposalV1, E::confirmProposalV1, E::cancelProposalV1, Edits::none);
        for (auto k : {K::connectionPrerequisiteV1, K::sourceAdapterPrerequisiteV1, K::subjectCreatePrerequisiteV1})
            row(k, E::confirmPrerequisiteV1, E::cancelPrerequisiteV1, Edits::enteredValues);
        row(K::broadcastBatchApprovalV1, E::releaseBroadcastV1, E::cancelBroadcastV1, Edits::none);
        // A question card has no cancel event, so the optional is empty and the test maps it to
        // -1.
        row(K::questionCardV1, E::answerQuestionV1, -1, Edits::none);
        // For both draft versions the cancel slot holds the refine event: turning a draft down
        // asks for changes instead of ending the proposal.
        row(K::strategyDraftV1, E::confirmProposalV1, E::refineProposalV1, Edits::none);
        row(K::strategyDraftV2, E::confirmProposalV1, E::refineProposalV1, Edits::none);
    }
    void answerPerKind()
    {
        QFETCH(int, kind);
        QFETCH(int, confirm);
        QFETCH(int, cancel);
        QFETCH(int, edits);
        const auto answer = ChatPayloadAnswer::forKind(ChatPayloadKind::Value(kind));
        QCOMPARE(int(answer.confirm.value()), confirm);
        QCOMPARE(answer.cancel ? int(answer.cancel->value()) : -1, cancel);
        QCOMPARE(int(answer.edits), edits);
    }

    void batchConfirm_data()
    {
        QTest::addColumn<QList<int>>("dropped");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none dropped") << QList<int>{}
                                      << R"({"kind":"confirm-proposal-v1","proposalId":"p","editedPayload":[{"i":0},{"i":1},{"i":2}]})";
        // With three specs the valid indices are 0 to 2, so 7 and -1 fall away. The repeated 2 is
        // merged and the rest sorted, which leaves [0,2].
        QTest::newRow("unsorted, repeated, out of range")
            << QList<int>{2, 0, 2, 7, -1}
            << R"({"kind":"confirm-proposal-v1","proposalId":"p","editedPayload":[{"i":0},{"i":1},{"i":2}],"droppedIndices":[0,2]})";
        // When no row is left, the result is a cancel event and not a confirmation with everything
        // dropped.
        QTest::newRow("every row dropped") << QList<int>{1, 0, 2} << R"({"kind":"cancel-proposal-v1","proposalId":"p"})";
    }
    void batchConfirm()
    {
        QFETCH(QList<int>, dropped);
        QFETCH(QString, expected);
        const std::vector<Json> specs = {doc(R"({"i":0})"), doc(R"({"i":1})"), doc(R"({"i":2})")};
        const auto event = ChatPayloadAnswer::confirmBatch(QStringLiteral("p"), specs, dropped);
        QCOMPARE(dumped(event->toJson()), expected);
    }

    // An empty payload column means that the resolution has no payload, while "{}" means that it
    // has one with no entries.
    void resolutionAfterAnswer_data()
    {
        QTest::addColumn<EventPtr>("event");
        QTest::addColumn<OptText>("payloadKind");
        QTest::addColumn<bool>("approve");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("payload"); // empty: none
        using P = std::shared_ptr<ChatResumeEvent>;
        const QString id = QStringLiteral("i");
        QTest::newRow("confirm proposal") << P(new ConfirmProposalEventV1(id)) << OptText("goal-proposal-v1") << true
                                          << "approved" << "";
        // Confirming a strategy draft finalizes it; confirming another proposal only approves it.
        QTest::newRow("confirm draft v1") << P(new ConfirmProposalEventV1(id)) << OptText("strategy-draft-v1") << true
                                          << "finalized" << "";
        QTest::newRow("confirm draft v2") << P(new ConfirmProposalEventV1(id)) << OptText("strategy-draft-v2") << true
                                          << "finalized" << "";
        // fromWire() does not know this version, so the payload kind is absent and the result
        // falls back to "approved".
        QTest::newRow("confirm unknown kind") << P(new ConfirmProposalEventV1(id)) << OptText("strategy-draft-v3")
                                              << true << "approved" << "";
        QTest::newRow("cancel proposal") << P(new CancelProposalEventV1(id)) << OptText() << false << "declined" << "";
        // The instructions are carried into the resolution, without the event's kind and proposal
        // id.
        QTest::newRow("refine") << P(new RefineProposalEventV1(id, QStringLiteral("shorter"))) << OptText("strategy-draft-v1")
                                << false << "refined" << R"({"instructions":"shorter"})";
        // The values given with a confirmed prerequisite do not appear in the resolution, even
        // though the event holds an object.
        QTest::newRow("confirm prerequisite") << P(new ConfirmPrerequisiteEventV1(id, doc("{}"))) << OptText() << true
                                              << "approved" << "";
        QTest::newRow("cancel prerequisite") << P(new CancelPrerequisiteEventV1(id)) << OptText() << false << "declined"
                                             << "";
        // The payload is the content of the event's response object. "confirmed":false still
        // counts as answered, not declined.
        QTest::newRow("answer") << P(new AnswerQuestionEventV1(id, {"x"}, std::nullopt, false)) << OptText() << true
                                << "answered" << R"({"selectedValues":["x"],"confirmed":false})";
        QTest::newRow("empty answer") << P(new AnswerQuestionEventV1(id, {})) << OptText() << true << "answered" << "{}";
        // Only the scope is kept; the saga id stays behind in the event.
        QTest::newRow("release") << P(new ReleaseBroadcastEventV1(id, "s")) << OptText() << true << "approved"
                                 << R"({"scope":"remainder"})";
        QTest::newRow("cancel broadcast") << P(new CancelBroadcastEventV1(id, "s")) << OptText() << false << "declined"
                                          << "";
        // With no event the approve flag alone decides, so even a strategy draft becomes
        // "approved" and not "finalized".
        QTest::newRow("no event, approve") << P() << OptText("strategy-draft-v1") << true << "approved" << "";
        QTest::newRow("no event, reject") << P() << OptText() << false << "declined" << "";
    }
    void resolutionAfterAnswer()
    {
        QFETCH(EventPtr, event);
        QFETCH(OptText, payloadKind);
        QFETCH(bool, approve);
        QFETCH(QString, kind);
        QFETCH(QString, payload);
        // The pointer is null in the rows without an event, and afterAnswer() has to accept that.
        const auto resolution
            = ChatInterruptResolution::afterAnswer(event.get(), ChatPayloadKind::fromWire(payloadKind), approve);
        QCOMPARE(resolution.kind.wire(), kind);
        // A missing payload becomes a null QString, which compares equal to the empty text in the
        // column.
        QCOMPARE(resolution.payload ? dumped(*resolution.payload) : QString(), payload);
    }

    // A single object becomes a list of one and an array is filtered down to its objects. Other
    // JSON, such as text or null, gives an empty list and no error.
    void payloadObjectsOfAnInterrupt()
    {
        QCOMPARE(interruptPayloadObjects(doc(R"({"a":1})")).size(), size_t(1));
        const auto batch = interruptPayloadObjects(doc(R"([{"a":1},3,"x",null,{"b":2}])"));
        QCOMPARE(batch.size(), size_t(2));
        // Positions are counted after filtering: {"b":2} is fifth in the array but second in the
        // result.
        QCOMPARE(dumped(batch[1]), QStringLiteral(R"({"b":2})"));
        QVERIFY(interruptPayloadObjects(doc(R"("text")")).empty());
        QVERIFY(interruptPayloadObjects(Json()).empty());
    }
};

// The Q_OBJECT classes are defined in a .cpp, so their moc output has to be included below, after
// the definitions, or their meta-object code would be missing at link time.
MORVANE_TEST(ChatPayloadKindTest)
MORVANE_TEST(ChatResumeEventTest)
MORVANE_TEST(ChatPayloadAnswerTest)

#include "chat_payload_kinds_test.moc"
