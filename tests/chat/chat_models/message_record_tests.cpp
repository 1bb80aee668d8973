/*
 * Checks how JSON from the chat backend becomes message, conversation, attachment, artifact and
 * snapshot records, and what messages and conversations write back. Rows hold raw JSON text, which
 * is parsed, read with fromJson and compared through fields, getters or the dumped output. The
 * rows draw a line between two kinds of bad input: some wrong values are skipped or replaced by a
 * default, others raise json::TypeError. Message and conversation readers also take a time, which
 * stands in for missing dates. Writer results are compared as exact text, so key order and the
 * choice between null and a left-out key are part of the contract.
 */
#include "record_test_util.h"

#include "models/attachment.h"
#include "models/bound_artifact.h"
#include "models/conversation.h"
#include "models/screen_snapshot.h"
#include "models/message.h"
#include "support/fake_clock.h"
#include "chat_model_tests.h"
#include "support/test_main.h"

#include <QTest>


// Direction and role are settled separately. The direction key decides first, and a top-level role
// is used only when that key is absent. role() then prefers a text role in metadata and otherwise
// follows the direction: inbound gives assistant, outbound gives user.
void MessageRecordTest::directionAndRole_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("role");
    const int in = int(MessageDirection::INBOUND);
    const int out = int(MessageDirection::OUTBOUND);
    QTest::newRow("top-level role user") << R"({"role":"user"})" << out << "user";
    QTest::newRow("top-level role assistant") << R"({"role":"assistant"})" << in << "assistant";
    QTest::newRow("neither key") << R"({})" << out << "user";
    // A direction that is present but unknown becomes OUTBOUND and still keeps the top-level role
    // from being used, so this assistant record reads as user.
    QTest::newRow("unknown direction") << R"({"direction":"SIDEWAYS","role":"assistant"})" << out << "user";
    QTest::newRow("direction is case-sensitive") << R"({"direction":"inbound"})" << out << "user";
    QTest::newRow("direction wins over role") << R"({"direction":"INBOUND","role":"user"})" << in << "assistant";
    // The metadata role changes role() but not the direction, so the two can disagree.
    QTest::newRow("metadata role user on inbound")
        << R"({"direction":"INBOUND","metadata":{"role":"user"}})" << in << "user";
    QTest::newRow("metadata role assistant on outbound")
        << R"({"direction":"OUTBOUND","metadata":{"role":"assistant"}})" << out << "assistant";
    // A metadata role that is not text is ignored without an error, and the direction decides. A
    // direction that is not text does raise an error, see wrongKinds_data.
    QTest::newRow("metadata role not text") << R"({"direction":"INBOUND","metadata":{"role":7}})" << in
                                            << "assistant";
}

void MessageRecordTest::directionAndRole()
{
    QFETCH(QString, record);
    QFETCH(int, direction);
    QFETCH(QString, role);
    const Message m = Message::fromJson(J(record.toUtf8().constData()), readAt());
    QCOMPARE(int(m.direction), direction);
    QCOMPARE(m.role(), role);
}

// The record's type key serves two fields. A known wire value such as IMAGE sets the enum, any
// other text leaves it at TEXT, and in both cases the raw text is kept in messageType.
void MessageRecordTest::typeAndMessageType_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("messageType"); // "<null>" for none
    QTest::addColumn<bool>("progress");
    const int text = int(MessageType::TEXT);
    QTest::newRow("type interrupt") << R"({"type":"interrupt"})" << text << "interrupt" << false;
    QTest::newRow("messageType progress") << R"({"messageType":"progress"})" << text << "progress" << true;
    // The messageType key is read only when type gives no text. The record therefore counts as an
    // interrupt and isProgress() is false, although messageType says progress.
    QTest::newRow("text type wins") << R"({"type":"interrupt","messageType":"progress"})" << text << "interrupt"
                                    << false;
    QTest::newRow("wire type") << R"({"type":"IMAGE"})" << int(MessageType::IMAGE) << "IMAGE" << false;
    // isProgress() also accepts the type inside metadata, while messageType stays empty.
    QTest::newRow("metadata progress") << R"({"metadata":{"type":"progress"}})" << text << "<null>" << true;
    QTest::newRow("none") << R"({})" << text << "<null>" << false;
}

void MessageRecordTest::typeAndMessageType()
{
    QFETCH(QString, record);
    QFETCH(int, type);
    QFETCH(QString, messageType);
    QFETCH(bool, progress);
    const Message m = Message::fromJson(J(record.toUtf8().constData()), readAt());
    QCOMPARE(int(m.type), type);
    QCOMPARE(m.messageType.value_or(QStringLiteral("<null>")), messageType);
    QCOMPARE(m.isProgress(), progress);
}

void MessageRecordTest::metadataAndArtifacts_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("metadata");
    // The top-level list replaces the inner list as a whole and is not merged with it: the old
    // artifact goes, the text entry is dropped and the other metadata key stays.
    QTest::newRow("top-level artifacts replace the inner ones")
        << R"({"metadata":{"other":1,"artifacts":[{"artifactId":"old"}]},"artifacts":[{"artifactId":"a1"},"text"]})"
        << R"({"other":1,"artifacts":[{"artifactId":"a1"}]})";
    // Metadata is created when there is none, so later readers need to look for artifacts in one
    // place only.
    QTest::newRow("top-level artifacts without metadata")
        << R"({"artifacts":[{"artifactId":"a1"}]})" << R"({"artifacts":[{"artifactId":"a1"}]})";
    // An empty list counts as not given. It adds no artifacts key and would not wipe out existing
    // metadata.
    QTest::newRow("empty top-level list leaves metadata") << R"({"metadata":{"k":"v"},"artifacts":[]})"
                                                          << R"({"k":"v"})";
    // Metadata that is not a map is read as absent, without an error.
    QTest::newRow("metadata not a map") << R"({"metadata":[1]})" << "null";
    QTest::newRow("no metadata") << R"({})" << "null";
}

void MessageRecordTest::metadataAndArtifacts()
{
    QFETCH(QString, record);
    QFETCH(QString, metadata);
    const Message m = Message::fromJson(J(record.toUtf8().constData()), readAt());
    QCOMPARE(m.metadata ? dumped(*m.metadata) : QStringLiteral("null"), metadata);
}

void MessageRecordTest::artifactsGetterAndInterruptId()
{
    // The two entries name their id differently, id and artifactId, and both must end up in
    // artifactId. The list stands at the top level of the record, so artifacts() finds it only
    // because fromJson moved it into metadata.
    const Message m = Message::fromJson(J(R"({"metadata":{"interruptId":"int-1"},
        "artifacts":[{"id":"a1","kind":"markdown","fileName":"plan.md","role":"created"},{"artifactId":"a2"}]})"), readAt());
    QCOMPARE(m.interruptId, QStringLiteral("int-1"));
    const QList<BoundArtifact> artifacts = m.artifacts();
    QCOMPARE(artifacts.size(), 2);
    QCOMPARE(artifacts[0].artifactId, QStringLiteral("a1"));
    QCOMPARE(artifacts[0].role, BoundArtifactRole::created);
    QCOMPARE(artifacts[1].artifactId, QStringLiteral("a2"));
}

void MessageRecordTest::reasoning_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("reasoning"); // "<null>" for none
    // Segments come before the top-level text. A segment with nothing but white space is skipped,
    // so it adds no empty paragraph in front.
    QTest::newRow("blank segment skipped")
        << R"({"metadata":{"thinkingSegments":[{"reasoning":"  \n"},{"reasoning":"Look at X"}]},"reasoning":"top"})"
        << "Look at X";
    // Trimming only decides whether a segment is blank; the text itself is kept as sent. " a " and
    // "b" are joined by an empty line to " a \n\nb", and the entry that is not a map is skipped.
    QTest::newRow("segments joined untrimmed")
        << R"({"metadata":{"thinkingSegments":[{"reasoning":" a "},"junk",{"reasoning":"b"}]}})" << " a \n\nb";
    // An empty text and a number both fail to count as reasoning, which leaves the top-level text.
    QTest::newRow("no usable segment uses top-level")
        << R"({"metadata":{"thinkingSegments":[{"reasoning":""},{"reasoning":3}]},"reasoning":"top"})" << "top";
    // Reasoning of the wrong type is treated as absent, unlike content, which raises an error for
    // the same kind of value.
    QTest::newRow("top-level not text") << R"({"reasoning":["x"]})" << "<null>";
    QTest::newRow("nothing") << R"({})" << "<null>";
}

void MessageRecordTest::reasoning()
{
    QFETCH(QString, record);
    QFETCH(QString, reasoning);
    const Message m = Message::fromJson(J(record.toUtf8().constData()), readAt());
    QCOMPARE(m.reasoning.value_or(QStringLiteral("<null>")), reasoning);
}

void MessageRecordTest::thinkingRoundsFromSegments()
{
    // The segments are out of order on purpose and mix in a text entry, a blank reasoning and a
    // missing index, so that one record covers filtering, numbering and sorting.
    const Message m = Message::fromJson(J(R"({"metadata":{"thinkingSegments":[
        {"roundIndex":2,"reasoning":"first","steps":[{"message":"Searching","toolName":"search_news","durationMs":12.6,
          "progressSources":[{"url":"u"},"x"]},{"message":5},{"other":true},"y"]},
        "not a map",
        {"roundIndex":0,"reasoning":"   ","steps":[]},
        {"reasoning":"third"}]}})"), readAt());
    // The text entry is dropped before positions are counted. The last segment is fourth in the
    // JSON but third among the maps, so it gets index 2 and not 3. The sort has to be stable,
    // since two rounds now share that index.
    const QList<ThinkingRound> rounds = m.thinkingRounds();
    QCOMPARE(rounds.size(), 3);
    // The third map item takes its position (2) as its index and keeps its place after the
    // first item with index 2.
    QCOMPARE(rounds[0].roundIndex, 0);
    // Blank reasoning becomes nullopt, but the round stays in the list even though it has no steps
    // either.
    QCOMPARE(rounds[0].reasoning, std::nullopt);
    QCOMPARE(rounds[1].roundIndex, 2);
    QCOMPARE(rounds[1].reasoning, QStringLiteral("first"));
    QCOMPARE(rounds[2].roundIndex, 2);
    QCOMPARE(rounds[2].reasoning, QStringLiteral("third"));
    // Of the four step entries only the first has a text message. The number, the map without a
    // message and the bare text are dropped without an error.
    QCOMPARE(rounds[1].steps.size(), 1);
    const ThinkingStep& step = rounds[1].steps[0];
    QCOMPARE(step.message, QStringLiteral("Searching"));
    QCOMPARE(step.toolName, QStringLiteral("search_news"));
    // Fractional milliseconds are rounded, not cut off: 12.6 becomes 13.
    QCOMPARE(step.durationMs, 13);
    // The typed step keeps only sources that are maps, so "x" is gone here. reasoningSteps() below
    // returns the step's raw JSON, where the same list still has both entries.
    QCOMPARE(step.progressSources.size(), 1);

    QCOMPARE(m.reasoningSteps().size(), 1);
    QCOMPARE(dumped(m.reasoningSteps()[0].at("progressSources")), QStringLiteral(R"([{"url":"u"},"x"])"));
}

// Without a usable segment the getter builds at most one round, with index 0, from reasoningSteps
// or from the older toolCalls, and gives it the message's own reasoning.
void MessageRecordTest::thinkingRoundsFallback_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<QStringList>("steps"); // message|icon
    QTest::addColumn<QString>("reasoning");
    QTest::newRow("flat reasoning steps")
        << R"({"metadata":{"reasoningSteps":[{"type":"tool","message":"Looking","icon":"search","toolName":"web"},3]},
               "reasoning":"why"})"
        << 1 << QStringList{"Looking|search"} << "why";
    // A tool call has no message, so the step's text and icon are derived from the tool name. An
    // empty call is not dropped: it becomes a step with empty text and the settings icon.
    QTest::newRow("oldest tool calls")
        << R"({"metadata":{"toolCalls":[{"tool":"search_news"},{"tool":"create_task"},{}]}})" << 1
        << QStringList{"Search news|search", "Create task|task", "|settings"} << "<null>";
    // A segment list without any map counts as no segments, so the top-level reasoning is still
    // shown.
    QTest::newRow("segments without maps fall back")
        << R"({"metadata":{"thinkingSegments":["x"]},"reasoning":"only reasoning"})" << 1 << QStringList{}
        << "only reasoning";
    // With blank reasoning and no steps there is no round at all. This differs from the segment
    // path, which keeps an empty round.
    QTest::newRow("blank reasoning and no steps") << R"({"reasoning":"  "})" << 0 << QStringList{} << "<null>";
}

void MessageRecordTest::thinkingRoundsFallback()
{
    QFETCH(QString, record);
    QFETCH(int, rounds);
    QFETCH(QStringList, steps);
    QFETCH(QString, reasoning);
    const Message m = Message::fromJson(J(record.toUtf8().constData()), readAt());
    const QList<ThinkingRound> got = m.thinkingRounds();
    QCOMPARE(got.size(), rounds);
    // The list is empty in this case, so got[0] must not be touched. The other expected columns of
    // such a row are not compared.
    if (rounds == 0) return;
    QCOMPARE(got[0].roundIndex, 0);
    QCOMPARE(got[0].reasoning.value_or(QStringLiteral("<null>")), reasoning);
    QStringList gotSteps;
    // A missing icon is written as empty text, so such a step would show as "message|".
    for (const ThinkingStep& s : got[0].steps) gotSteps << s.message + QLatin1Char('|') + s.icon.value_or(QString());
    QCOMPARE(gotSteps, steps);
}

void MessageRecordTest::stepWithWrongTypeFailsTheGetter()
{
    // Reading the record succeeds; the steps are parsed only when thinkingRounds() is called, and
    // the error comes from there. Callers of the getter have to expect it. A wrong type in message
    // drops the step, but one in toolName throws.
    const Message m = Message::fromJson(
        J(R"({"metadata":{"thinkingSegments":[{"steps":[{"message":"ok","toolName":5}]}]}})"), readAt());
    QVERIFY_THROWS_EXCEPTION(json::TypeError, m.thinkingRounds());
}

// The icon depends on words inside the tool name, and the first match wins. Several rows contain
// two such words and so pin down the order of the checks; reordering them changes icons.
void MessageRecordTest::toolNames_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("icon");
    // Contains both search and news, and search is checked first.
    QTest::newRow("search_news") << "search_news" << "Search news" << "search";
    QTest::newRow("empty") << "" << "" << "settings";
    QTest::newRow("news before social") << "news_social_digest" << "News social digest" << "news";
    // Contains post as well as twitter, so the social check has to come before the post check.
    QTest::newRow("twitter") << "post_to_twitter" << "Post to twitter" << "social";
    QTest::newRow("event") << "list_events" << "List events" << "calendar";
    // "status" contains "stat", which would give the analytics icon if contact were not checked
    // earlier.
    QTest::newRow("contact before stat") << "contact_status" << "Contact status" << "contact";
    QTest::newRow("task") << "create_task" << "Create task" << "task";
    QTest::newRow("broadcast") << "broadcast" << "Broadcast" << "post";
    // The icon match ignores case. The label only gets an upper-case first letter and keeps the
    // rest, so camel case is not split into words.
    QTest::newRow("upper-case stat") << "getStats" << "GetStats" << "analytics";
    QTest::newRow("other") << "update_profile" << "Update profile" << "settings";
    // Underscores become spaces before the first letter is raised. Here the first character is
    // then a space, so x stays lower case.
    QTest::newRow("leading underscore") << "_x" << " x" << "settings";
}

void MessageRecordTest::toolNames()
{
    QFETCH(QString, tool);
    QFETCH(QString, label);
    QFETCH(QString, icon);
    QCOMPARE(tool_names::humanize(tool), label);
    QCOMPARE(tool_names::iconKey(tool), icon);
}

void MessageRecordTest::durationLabel_data()
{
    QTest::addColumn<QString>("duration"); // JSON value
    QTest::addColumn<QString>("label");    // "<null>" for none
    // The value is rounded to whole seconds before it is split into minutes: 59499 ms gives 59 s,
    // while 59500 ms gives 60 s, shown as 1m. Rounding after the split could show 60s.
    QTest::newRow("just under 59.5 s") << "59499" << "Thought for 59s";
    QTest::newRow("59.5 s") << "59500" << "Thought for 1m";
    // A remainder of zero seconds is left out, so this is 2m and not 2m 0s.
    QTest::newRow("two minutes") << "120000" << "Thought for 2m";
    // 95.4 s rounds to 95 s, which is one minute and 35 seconds.
    QTest::newRow("95.4 s") << "95400" << "Thought for 1m 35s";
    QTest::newRow("under half a second") << "400" << "Thought for 0s";
    // Rounding happens twice. 1499.6 ms becomes 1500 ms and then 1.5 s becomes 2 s; rounding
    // straight from 1.4996 s would give 1 s.
    QTest::newRow("fractional milliseconds") << "1499.6" << "Thought for 2s";
    QTest::newRow("text") << "\"5000\"" << "<null>";
    // The key is present here with a JSON null, which has to count the same as a missing key.
    QTest::newRow("absent") << "null" << "<null>";
}

void MessageRecordTest::durationLabel()
{
    QFETCH(QString, duration);
    QFETCH(QString, label);
    // The record is put together by hand so that a row can supply any JSON value for the duration,
    // including text and null.
    Json meta = Json::object();
    meta["thinkingDuration"] = J(duration.toUtf8().constData());
    Json record = Json::object();
    record["metadata"] = meta;
    QCOMPARE(Message::fromJson(record, readAt()).thinkingDurationLabel().value_or(QStringLiteral("<null>")), label);
}

void MessageRecordTest::interruptFlags_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("multiItem");
    // An interrupt without a status is pending, so a record that never got one can still be
    // answered.
    QTest::newRow("interrupt without status") << R"({"type":"interrupt"})" << true << false;
    QTest::newRow("explicitly pending") << R"({"type":"interrupt","metadata":{"interruptStatus":"PENDING"}})"
                                        << true << false;
    QTest::newRow("expired") << R"({"type":"interrupt","metadata":{"interruptStatus":"EXPIRED"}})" << false
                             << false;
    // Items alone do not make an interrupt; the message type has to say so first.
    QTest::newRow("not an interrupt") << R"({"metadata":{"items":[{"id":1}]}})" << false << false;
    // One map among the items is enough for a multi-item interrupt, and the text entry next to it
    // is ignored. Without any map, as in the next row, the interrupt is pending but not
    // multi-item.
    QTest::newRow("multi-item") << R"({"type":"interrupt","metadata":{"items":[{"id":1},"x"]}})" << true << true;
    QTest::newRow("items without maps") << R"({"type":"interrupt","metadata":{"items":["x"]}})" << true << false;
}

void MessageRecordTest::interruptFlags()
{
    QFETCH(QString, record);
    QFETCH(bool, pending);
    QFETCH(bool, multiItem);
    const Message m = Message::fromJson(J(record.toUtf8().constData()), readAt());
    QCOMPARE(m.isPendingInterrupt(), pending);
    QCOMPARE(m.isMultiItemInterrupt(), multiItem);
}

void MessageRecordTest::metadataGetters()
{
    const Message m = Message::fromJson(J(R"({"type":"interrupt","metadata":{
        "suggestedPrompts":["Next?","  ",3," spaced "],
        "toolProgressSources":[{"title":"A"},7],
        "items":[{"id":"i1"}],"header":"Approve these","mandateContext":{"scope":"all"}}})"), readAt());
    // The blank prompt and the number are dropped. The last one keeps its outer spaces, because
    // trimming is used only for the blank test.
    QCOMPARE(m.suggestedPrompts(), (QStringList{"Next?", " spaced "}));
    QCOMPARE(m.toolProgressSources().size(), 1);
    QCOMPARE(m.multiItemHitlItems().size(), 1);
    QCOMPARE(m.multiItemHeader(), QStringLiteral("Approve these"));
    QCOMPARE(dumped(*m.multiItemMandateContext()), QStringLiteral(R"({"scope":"all"})"));

    // Wrong types in these metadata keys give empty results instead of errors, so odd metadata
    // can't stop a message from being shown.
    const Message bare = Message::fromJson(J(R"({"metadata":{"suggestedPrompts":"x","header":1,"mandateContext":[]}})"), readAt());
    QVERIFY(bare.suggestedPrompts().isEmpty());
    QCOMPARE(bare.multiItemHeader(), std::nullopt);
    QCOMPARE(bare.multiItemMandateContext(), std::nullopt);
    QCOMPARE(bare.thinkingDuration(), std::nullopt);
}

void MessageRecordTest::writer_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("written");
    // Shows which keys are written even when empty: metadata, messageType and interruptId appear
    // as null, while reasoning, attachments, sentBy and senderName are left out. Type, direction
    // and status get their defaults.
    QTest::newRow("minimal")
        << R"({"id":"m1","conversationId":"c1","content":"Hi","createdAt":"2026-03-04T09:15:02.123Z","updatedAt":"2026-03-04T09:15:03.000Z"})"
        << R"({"id":"m1","conversationId":"c1","content":"Hi","type":"TEXT","direction":"OUTBOUND","metadata":null,"status":"ACTIVE","createdAt":"2026-03-04T09:15:02.123Z","updatedAt":"2026-03-04T09:15:03.000Z","messageType":null,"interruptId":null})";
    // The input keys are shuffled to show that the writer uses its own order. The type "interrupt"
    // comes back as type TEXT with messageType "interrupt", and interruptId is lifted out of
    // metadata. The attachment's name and contentType are written as fileName and mimeType, its
    // file type in upper case and its missing url as null.
    QTest::newRow("full")
        << R"({"senderName":"Ann","sentBy":"u2","attachments":[{"name":"a.png","contentType":"image/png","fileType":"image","size":10,"id":"f1"}],
               "reasoning":"r","type":"interrupt","direction":"INBOUND","status":"PENDING","metadata":{"interruptId":"i9","role":"assistant"},
               "id":"m2","conversationId":"c1","content":"","createdAt":"2026-03-04T09:15:02.123Z","updatedAt":"2026-03-04T09:15:02.123Z"})"
        << R"({"id":"m2","conversationId":"c1","content":"","type":"TEXT","direction":"INBOUND","metadata":{"interruptId":"i9","role":"assistant"},"status":"PENDING","createdAt":"2026-03-04T09:15:02.123Z","updatedAt":"2026-03-04T09:15:02.123Z","messageType":"interrupt","interruptId":"i9","reasoning":"r","attachments":[{"id":"f1","url":null,"fileName":"a.png","fileType":"IMAGE","mimeType":"image/png","size":10}],"sentBy":"u2","senderName":"Ann"})";
}

void MessageRecordTest::writer()
{
    QFETCH(QString, record);
    QFETCH(QString, written);
    const Message m = Message::fromJson(J(record.toUtf8().constData()), readAt());
    // Compares text, not parsed JSON, so a moved key fails the test just like a wrong value.
    QCOMPARE(dumped(m.toJson()), written);
}

void MessageRecordTest::absentDatesTakeTheClock()
{
    auto clock = std::make_shared<FakeClock>();
    // The time handed to fromJson is the fallback for missing dates. The later comparisons call
    // now() again, so they rely on the fake clock standing still in between.
    const Message m = Message::fromJson(J(R"({"id":"m"})"), clock->now());
    const Conversation c = Conversation::fromJson(J(R"({"id":"c"})"), clock->now());
    QCOMPARE(m.createdAt, clock->now());
    QCOMPARE(m.updatedAt, clock->now());
    QCOMPARE(c.createdAt, clock->now());
}

void MessageRecordTest::copyWithKeepsTheRest()
{
    const Message m = Message::fromJson(J(R"({"id":"temp-ai-1","direction":"INBOUND","type":"IMAGE","sentBy":"u",
        "attachments":[],"createdAt":"2026-03-04T09:15:02.123Z","updatedAt":"2026-03-04T09:15:02.123Z"})"), readAt());
    const QDateTime later = QDateTime::fromString(QStringLiteral("2026-03-04T10:00:00.000Z"), Qt::ISODateWithMs);
    // Only the fields named here are replaced. They must be listed in the order the struct
    // declares them, or the code does not compile.
    const Message c = m.copyWith({.content = QStringLiteral("done"),
                                  .id = QStringLiteral("m9"),
                                  .metadata = J(R"({"role":"assistant"})"),
                                  .status = Status::COMPLETED,
                                  .updatedAt = later});
    QCOMPARE(c.id, QStringLiteral("m9"));
    QCOMPARE(c.content, QStringLiteral("done"));
    QCOMPARE(c.status, Status::COMPLETED);
    QCOMPARE(c.updatedAt, later);
    QCOMPARE(c.createdAt, m.createdAt);
    QCOMPARE(c.type, MessageType::IMAGE);
    QCOMPARE(c.direction, MessageDirection::INBOUND);
    QCOMPARE(c.sentBy, QStringLiteral("u"));
    // An empty attachment list is not the same as none: the copy has to keep the list present.
    QVERIFY(c.attachments.has_value());
    QCOMPARE(c.messageType, m.messageType);
    // A copy with no changes must equal the original, which also catches a field that copyWith
    // forgets, provided operator== compares it and this record sets it.
    QCOMPARE(m.copyWith({}), m);
}
MORVANE_TEST(MessageRecordTest)

void ConversationRecordTest::readAndWrite()
{
    // One record with several flaws: an unknown status, a text among the messages, a number among
    // the artifacts and a numeric draftEntityId. None of them may make the read fail.
    const char* record = R"({"id":"c1","userId":"u1","title":"Plan","source":"SETUP_SESSION","status":"ARCHIVED",
        "sourceUrl":"https://x.test/a","createdAt":"2026-03-04T09:15:02.123Z","updatedAt":"2026-03-04T09:15:02.123Z",
        "messages":[{"id":"m1","conversationId":"c1","content":"Hi","createdAt":"2026-03-04T09:15:02.123Z","updatedAt":"2026-03-04T09:15:02.123Z"},"x"],
        "totalMessages":1,"page":1,"limit":50,
        "openArtifacts":[{"artifactId":"a1","kind":"csv","fileName":"t.csv","role":"DERIVED","boundAt":"2026-03-04T09:00:00.000Z"},4],
        "metadata":{"kind":"strategy"},"draftEntityType":"strategy","draftEntityId":7})";
    const Conversation c = Conversation::fromJson(J(record), readAt());
    QCOMPARE(c.status, Status::ACTIVE); // unknown status
    QCOMPARE(c.sourceAsString(), QStringLiteral("SETUP_SESSION"));
    // The text entry is skipped and the real message kept. Attachments are stricter, as a text
    // entry there raises an error.
    QCOMPARE(c.messages->size(), 1);
    QCOMPARE(c.openArtifacts.size(), 1);
    QCOMPARE(c.draftEntityId, std::nullopt); // kept only when text
    // The missing sourceId is written as null, but the rejected draftEntityId is left out
    // completely. The status is written as ACTIVE, so the unknown value from the input is not
    // carried through.
    const QString expected = QString::fromUtf8(
                 R"({"id":"c1","userId":"u1","title":"Plan","source":"SETUP_SESSION","sourceUrl":"https://x.test/a","sourceId":null,"status":"ACTIVE",)"
                 R"("createdAt":"2026-03-04T09:15:02.123Z","updatedAt":"2026-03-04T09:15:02.123Z",)"
                 R"("messages":[{"id":"m1","conversationId":"c1","content":"Hi","type":"TEXT","direction":"OUTBOUND","metadata":null,"status":"ACTIVE","createdAt":"2026-03-04T09:15:02.123Z","updatedAt":"2026-03-04T09:15:02.123Z","messageType":null,"interruptId":null}],)"
                 R"("totalMessages":1,"page":1,"limit":50,)"
                 R"("openArtifacts":[{"artifactId":"a1","kind":"csv","fileName":"t.csv","role":"DERIVED","boundAt":"2026-03-04T09:00:00.000Z"}],)"
                 R"("metadata":{"kind":"strategy"},"draftEntityType":"strategy"})");
    QCOMPARE(dumped(c.toJson()), expected);

    // A map in place of the artifact list is read as an empty list, and an empty list is not
    // written. Messages that were never given are written as null, while the paging numbers are
    // left out. A missing source becomes OTHERS.
    const Conversation bare = Conversation::fromJson(J(R"({"createdAt":"2026-03-04T09:15:02.123Z","updatedAt":"2026-03-04T09:15:02.123Z","openArtifacts":{}})"), readAt());
    QCOMPARE(dumped(bare.toJson()),
             QStringLiteral(R"({"id":"","userId":"","title":"","source":"OTHERS","sourceUrl":null,"sourceId":null,"status":"ACTIVE",)"
                            R"("createdAt":"2026-03-04T09:15:02.123Z","updatedAt":"2026-03-04T09:15:02.123Z","messages":null})"));
}

// A conversation has this context if its source is SETUP_SESSION or if it is a strategy draft with
// an entity id, and in both cases the metadata needs a kind that is not empty.
void ConversationRecordTest::setupSessionContext_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("context"); // kind|label|goal|strategy|origin, or "<null>"
    QTest::newRow("setup session without kind text") << R"({"source":"SETUP_SESSION","metadata":{"kind":""}})"
                                                     << "<null>";
    // The names come from the nested context map, but originHint stands beside it in metadata.
    // Missing and empty values look the same in the joined text, so these rows do not tell them
    // apart.
    QTest::newRow("goal with nested context")
        << R"({"source":"SETUP_SESSION","metadata":{"kind":"goal","originHint":"","context":{"goalName":"Grow","existingStrategyName":""}}})"
        << "goal|Goal|Grow||";
    // No source is given here; the draft type together with the entity id is what qualifies the
    // record.
    QTest::newRow("strategy draft")
        << R"({"draftEntityType":"strategy","draftEntityId":"s1","metadata":{"kind":"strategy","originHint":"home","context":{"existingStrategyName":"Old"}}})"
        << "strategy|Strategy||Old|home";
    // The same draft without an entity id has no setup context.
    QTest::newRow("strategy draft without entity id")
        << R"({"draftEntityType":"strategy","metadata":{"kind":"strategy"}})" << "<null>";
    QTest::newRow("other source") << R"({"source":"USER_INITIATED","metadata":{"kind":"goal"}})" << "<null>";
    // A context of the wrong type costs only the names, and the session is still recognised by its
    // kind.
    QTest::newRow("context not a map") << R"({"source":"SETUP_SESSION","metadata":{"kind":"goal","context":"x"}})"
                                       << "goal|Goal|||";
}

void ConversationRecordTest::setupSessionContext()
{
    QFETCH(QString, record);
    QFETCH(QString, context);
    const auto got = Conversation::fromJson(J(record.toUtf8().constData()), readAt()).setupSessionContext();
    // The early return keeps the accesses through got-> below away from an empty optional.
    if (context == QLatin1String("<null>")) {
        QCOMPARE(got, std::nullopt);
        return;
    }
    QVERIFY(got.has_value());
    QCOMPARE(QStringList({got->kind, got->kindLabel(), got->goalName.value_or(QString()),
                          got->existingStrategyName.value_or(QString()), got->originHint.value_or(QString())})
                 .join(QLatin1Char('|')),
             context);
    // These two checks do not depend on the row. Called directly, fromMetadata accepts an empty
    // kind and labels it Setup, and a missing kind becomes strategy; setupSessionContext() turns
    // the empty kind away before that.
    QCOMPARE(SetupSessionContext::fromMetadata(J(R"({"kind":""})")).kindLabel(), QStringLiteral("Setup"));
    QCOMPARE(SetupSessionContext::fromMetadata(J(R"({})")).kind, QStringLiteral("strategy"));
}

void ConversationRecordTest::screenSnapshotFromMetadata()
{
    const auto c = Conversation::fromJson(J(R"({"metadata":{"screenSnapshot":{"source":"tasks.list","capturedAt":"t","modules":[]}}})"), readAt());
    QCOMPARE(c.screenSnapshot()->source, QStringLiteral("tasks.list"));
    // A snapshot that is not a map gives nullopt, the same as missing metadata, and no error.
    QCOMPARE(Conversation::fromJson(J(R"({"metadata":{"screenSnapshot":"x"}})"), readAt()).screenSnapshot(), std::nullopt);
    QCOMPARE(Conversation::fromJson(J(R"({})"), readAt()).screenSnapshot(), std::nullopt);
}
MORVANE_TEST(ConversationRecordTest)

void RecordTypeErrorTest::read(const QString& record, const Json& value)
{
    // The results are dropped because the caller only cares whether the read throws. A name that
    // matches none of the checks is read as a snapshot module, so a misspelt row would test the
    // wrong record.
    if (record == QLatin1String("message")) Message::fromJson(value, readAt());
    else if (record == QLatin1String("conversation")) Conversation::fromJson(value, readAt());
    else if (record == QLatin1String("attachment")) Attachment::fromJson(value);
    else if (record == QLatin1String("artifact")) BoundArtifact::fromJson(value);
    else if (record == QLatin1String("snapshot")) ScreenSnapshot::fromJson(value);
    else ScreenSnapshotModule::fromJson(value);
}

// Lists the fields where a wrong type is an error and not a missing value. Each row has one wrong
// value, so the error can come from nowhere else.
void RecordTypeErrorTest::wrongKinds_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("value");
    QTest::newRow("message id number") << "message" << R"({"id":5})";
    QTest::newRow("message content list") << "message" << R"({"content":["x"]})";
    QTest::newRow("message attachments map") << "message" << R"({"attachments":{}})";
    // Entries of this list must be maps. In a conversation's messages and openArtifacts such an
    // entry is skipped instead.
    QTest::newRow("message attachment not a map") << "message" << R"({"attachments":["a.png"]})";
    // Text of the right JSON type that can't be parsed as a date raises the same error; the
    // fallback time is used only for absent or null dates.
    QTest::newRow("message date not ISO") << "message" << R"({"createdAt":"yesterday"})";
    QTest::newRow("message date number") << "message" << R"({"updatedAt":1700000000})";
    QTest::newRow("message sender number") << "message" << R"({"sentBy":1})";
    QTest::newRow("message direction number") << "message" << R"({"direction":1})";
    QTest::newRow("conversation total text") << "conversation" << R"({"totalMessages":"3"})";
    // Whole-number fields refuse a fraction instead of rounding it, unlike the durations in
    // metadata.
    QTest::newRow("conversation page float") << "conversation" << R"({"page":1.5})";
    QTest::newRow("conversation messages map") << "conversation" << R"({"messages":{}})";
    QTest::newRow("conversation title bool") << "conversation" << R"({"title":true})";
    // A map with a wrong field inside is not skipped: the nested message's error passes through
    // and fails the whole conversation.
    QTest::newRow("conversation bad message") << "conversation" << R"({"messages":[{"id":1}]})";
    QTest::newRow("attachment size text") << "attachment" << R"({"size":"12"})";
    QTest::newRow("attachment size float") << "attachment" << R"({"size":1.5})";
    // The alternate key name is usable, but a fileName that is present with the wrong type fails
    // first. The alternate is for a missing fileName only.
    QTest::newRow("attachment file name number") << "attachment" << R"({"fileName":3,"name":"ok"})";
    QTest::newRow("attachment alternate name number") << "attachment" << R"({"name":3})";
    QTest::newRow("attachment mime bool") << "attachment" << R"({"mimeType":true})";
    QTest::newRow("artifact kind number") << "artifact" << R"({"kind":1})";
    QTest::newRow("artifact id number") << "artifact" << R"({"artifactId":2})";
    QTest::newRow("artifact boundAt number") << "artifact" << R"({"boundAt":5})";
    QTest::newRow("snapshot source number") << "snapshot" << R"({"source":1})";
    QTest::newRow("snapshot intent number") << "snapshot" << R"({"intent":2})";
    QTest::newRow("snapshot target number") << "snapshot" << R"({"targetEntityId":42})";
    // The error comes from inside a module and passes out through the snapshot that holds it.
    QTest::newRow("snapshot module count text") << "snapshot" << R"({"modules":[{"itemCount":"3"}]})";
    QTest::newRow("module title bool") << "module" << R"({"title":false})";
    QTest::newRow("module summary list") << "module" << R"({"summary":[]})";
}

void RecordTypeErrorTest::wrongKinds()
{
    QFETCH(QString, record);
    QFETCH(QString, value);
    QVERIFY_THROWS_EXCEPTION(json::TypeError, read(record, J(value.toUtf8().constData())));
}

// The snake-case sent_by holds a number on purpose. As sentBy it would raise an error, so a clean
// read proves that the key is not looked at.
void RecordTypeErrorTest::nullsAndSnakeCaseAreAbsent()
{
    // Chat records read camel-case keys only; null counts as absent.
    const Message m = Message::fromJson(J(R"({"id":null,"conversation_id":"c1","sent_by":5,"createdAt":null})"), readAt());
    // A null id and an unread conversation_id both give an empty string, while the optional sentBy
    // stays nullopt.
    QCOMPARE(m.id, QString());
    QCOMPARE(m.conversationId, QString());
    QCOMPARE(m.sentBy, std::nullopt);
    const Attachment a = Attachment::fromJson(J(R"({"file_name":"x.png","mime_type":"image/png"})"));
    QCOMPARE(a.fileName, QString());
    // The default type appears because mime_type was not read; had it been, this would be
    // image/png.
    QCOMPARE(a.mimeType, QStringLiteral("application/octet-stream"));
}
MORVANE_TEST(RecordTypeErrorTest)

