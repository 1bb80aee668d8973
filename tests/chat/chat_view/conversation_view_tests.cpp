/*
 * Checks how a conversation becomes the rows of a TranscriptEntryModel and how ConversationView
 * shows them. Messages and interrupt cells are merged by time, extra rows go around them, and the
 * model reads its source again when the source announces a change. Some tests feed it a source
 * whose fields they set by hand; others put a real ChatService behind
 * ChatServiceConversationDataSource, so that edits of the chat's transcript travel the whole way.
 * Signal spies are attached after the source is set, so they count only what a later change does
 * and not the first fill.
 */
#include "chat_view_fixture.h"
#include "support/kit_harness.h"
#include "features/chat_cards/chat_cards_feature.h"
#include "features/chat/service/chat_service.h"
#include "support/test_main.h"
#include "support/root_theme.h"
#include "support/test_env.h"
#include "theme/app_theme.h"
#include "features/chat/conversation/conversation_data_source.h"
#include "features/chat/conversation/transcript_entry_model.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace chat_fixture;

namespace {
// Times are seconds after one fixed UTC instant, so the plain numbers in the tests give the order:
// at(10) is later than at(0) on any machine and in any time zone.
QDateTime at(int seconds) { return QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC).addSecs(seconds); }

// A transcript source the test sets field by field.
class ScriptedSource : public ConversationDataSource {
    Q_OBJECT
public:
    // Position in this list is the message's index, the number behind "m0" and "m1" in the
    // expected rows.
    QList<ConversationMessage> list;
    QList<HitlInterruptCell> cells;
    // All off by default, and the texts below are empty, so a test sets only what it is about and
    // gets nothing but message and cell rows otherwise.
    bool loading = false, older = false, more = false, snapshot = false, setup = false;
    QString error, poll, status;

    int messageCount() const override { return int(list.size()); }
    // value() returns a default-made message for an index out of range, where at() would assert.
    ConversationMessage messageAt(int i) const override { return list.value(i); }
    QList<HitlInterruptCell> hitlCells() const override { return cells; }
    bool isLoading() const override { return loading; }
    QString errorMessage() const override { return error; }
    bool isLoadingOlder() const override { return older; }
    bool hasMoreMessages() const override { return more; }
    QString pollStatusText() const override { return poll; }
    bool hasScreenSnapshot() const override { return snapshot; }
    bool hasSetupSessionContext() const override { return setup; }
    QString workflowStatus() const override { return status; }
    // Writing a field tells the model nothing; a test changes as many fields as it needs and then
    // calls this once, so the model sees them as one change.
    void notify() { Q_EMIT changed(); }
};

// Flattens the model into short names that a test can compare in one go: a message row gives "m"
// and its message index, an interrupt row its cell id, and other rows their kind, such as "top" or
// "polling". A message's own id doesn't show here.
QStringList kindsOf(const TranscriptEntryModel& model)
{
    QStringList out;
    for (int r = 0; r < model.count(); ++r) {
        const QModelIndex i = model.index(r);
        const QString kind = model.kindAt(r);
        if (kind == QLatin1String("message"))
            out << QStringLiteral("m%1").arg(model.data(i, TranscriptEntryModel::MessageIndexRole).toInt());
        else if (kind == QLatin1String("hitl"))
            out << model.data(i, TranscriptEntryModel::CellIdRole).toString();
        else
            out << kind;
    }
    return out;
}
// A chat controller's transcript as the view's rows, through its data source, over a root of
// its own.
struct ChatEntries {
    // Declaration order matters: the chat is built from env's services, the source points at the
    // chat and the model at the source. Members are destroyed in reverse, so each one goes before
    // what it points to.
    TestEnv env;
    ChatService chat{env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource()};
    std::unique_ptr<ChatServiceConversationDataSource> source;
    TranscriptEntryModel model;
    // The messages are in the transcript before the model gets its source, so a test starts with
    // the rows already there and its spies see only its own edits.
    explicit ChatEntries(QList<Message> messages)
    {
        chat.transcriptModel()->setMessages(std::move(messages));
        source = std::make_unique<ChatServiceConversationDataSource>(&chat);
        model.setSource(source.get());
    }
};
} // namespace

// Qt Test runs a slot once for each row that its _data partner adds. Each run builds its own
// source and model, so no state carries over between cases.
class ConversationViewTest : public QObject {
    Q_OBJECT
private slots:
    // Columns hold seconds for at(); the expected order names messages m0, m1 and cells c0, c1 by
    // their place in the input lists, not by time.
    void interleave_data()
    {
        QTest::addColumn<QList<int>>("messageTimes");
        QTest::addColumn<QList<int>>("cellTimes");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("same instant: message first") << QList<int>{10} << QList<int>{10} << QStringList{"m0", "c0"};
        QTest::newRow("cell between messages") << QList<int>{0, 20} << QList<int>{10} << QStringList{"m0", "c0", "m1"};
        QTest::newRow("cells keep their order among equals")
            << QList<int>{5} << QList<int>{1, 1} << QStringList{"c0", "c1", "m0"};
        QTest::newRow("only a cell") << QList<int>{} << QList<int>{3} << QStringList{"c0"};
        // A reply stamped by a clock behind the server's stays below its question.
        QTest::newRow("messages never swap") << QList<int>{30, 10} << QList<int>{20} << QStringList{"c0", "m0", "m1"};
    }
    void interleave()
    {
        QFETCH(QList<int>, messageTimes);
        QFETCH(QList<int>, cellTimes);
        QFETCH(QStringList, order);
        QList<QDateTime> m, c;
        for (int s : messageTimes) m << at(s);
        for (int s : cellTimes) c << at(s);
        QStringList got;
        // An entry carries an index into one of the two input lists. For messages at 30 and 10
        // with a cell at 20, the cell goes before m0 as 20 is earlier than 30, and m1 still
        // follows m0 although its own time is the earliest.
        for (const TranscriptEntry& e : interleaveTranscript(m, c))
            got << (e.isMessage() ? QStringLiteral("m%1").arg(e.messageIndex) : QStringLiteral("c%1").arg(e.cellIndex));
        QCOMPARE(got, order);
    }

    // Gap, snapshot, setup, the entries and the waiting line last; the status line only on the
    // last message, also when a cell follows it.
    void rowOrderAndStatusLine()
    {
        ScriptedSource source;
        source.more = true;
        source.snapshot = true;
        source.setup = true;
        source.poll = QStringLiteral("Still working...");
        source.status = QStringLiteral("Thinking...");
        source.list = {{at(0), "q", {}, std::nullopt}, {at(10), "a", {}, std::nullopt}};
        // At 20 seconds the cell is later than both messages, which puts it in row 5, right behind
        // the last message in row 4. That is the case where the last message is not the last
        // entry.
        source.cells = {{QStringLiteral("pa-1"), at(20), {}}};
        TranscriptEntryModel model;
        model.setSource(&source);
        QCOMPARE(kindsOf(model), (QStringList{"top", "snapshot", "setup", "m0", "m1", "pa-1", "polling"}));
        QCOMPARE(model.data(model.index(3), TranscriptEntryModel::StatusMessageRole).toString(), QString());
        QCOMPARE(model.data(model.index(4), TranscriptEntryModel::StatusMessageRole).toString(), QStringLiteral("Thinking..."));
        QCOMPARE(model.data(model.index(5), TranscriptEntryModel::StatusMessageRole).toString(), QString());

        // A new message goes in before the waiting line; the rows around it stay.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // Counts signals, not rows: one insertion of several rows together would also be 1.
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        // 30 seconds is later than the cell's 20, so m2 lands behind pa-1. The "top" row goes in
        // the same announcement, which moves the rows up by one: m1 is now row 3 and m2 is row 5.
        source.list << ConversationMessage{at(30), "b", {}, std::nullopt};
        source.more = false;
        source.notify();
        QCOMPARE(kindsOf(model), (QStringList{"snapshot", "setup", "m0", "m1", "pa-1", "m2", "polling"}));
        // A reset would make a view drop and rebuild its delegates, so the change has to arrive as
        // single inserts and removals even when two things change at once.
        QCOMPARE(resets.size(), 0);
        QCOMPARE(inserts.size(), 1);
        // The status line moves with the last message: m2 has it now and m1 has lost it.
        QCOMPARE(model.data(model.index(5), TranscriptEntryModel::StatusMessageRole).toString(), QStringLiteral("Thinking..."));
        QCOMPARE(model.data(model.index(3), TranscriptEntryModel::StatusMessageRole).toString(), QString());
    }

    // Each announcement of the source (one per streamed token) finds the rows that changed, if
    // any, though most change none: the rows around the messages, the messages themselves and
    // the status line.
    void announcementsFindWhatChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<int>("shapeChanges"); // rows inserted or removed
        QTest::addColumn<QString>("lastStatus");
        QTest::newRow("nothing") << "none" << QStringList{"m0", "m1"} << 0 << QString();
        QTest::newRow("the status line") << "status" << QStringList{"m0", "m1"} << 0 << "Thinking...";
        QTest::newRow("an older page to load") << "more" << QStringList{"top", "m0", "m1"} << 1 << QString();
        QTest::newRow("the waiting line") << "poll" << QStringList{"m0", "m1", "polling"} << 1 << QString();
        QTest::newRow("a new message") << "message" << QStringList{"m0", "m1", "m2"} << 1 << QString();
    }
    void announcementsFindWhatChanged()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, kinds);
        QFETCH(int, shapeChanges);
        QFETCH(QString, lastStatus);
        ScriptedSource source;
        source.list = {{at(0), "q", {}, std::nullopt}, {at(10), "a", {}, std::nullopt}};
        TranscriptEntryModel model;
        model.setSource(&source);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // The "none" case matches no branch here but still announces, which proves that an
        // announcement alone neither inserts nor removes a row.
        if (change == QLatin1String("status")) source.status = QStringLiteral("Thinking...");
        if (change == QLatin1String("more")) source.more = true;
        if (change == QLatin1String("poll")) source.poll = QStringLiteral("Still working...");
        if (change == QLatin1String("message")) source.list << ConversationMessage{at(20), "b", {}, std::nullopt};
        source.notify();
        QCOMPARE(kindsOf(model), kinds);
        QCOMPARE(int(inserts.size() + removals.size()), shapeChanges);
        QCOMPARE(resets.size(), 0);
        // The row of the last message depends on what stands above it: with "top" added, m1 is row
        // 2 instead of row 1. Looking it up in the expected kinds is sound because they have just
        // been compared with the model's rows.
        const int last = int(kinds.indexOf(QStringLiteral("m%1").arg(source.list.size() - 1)));
        QCOMPARE(model.data(model.index(last), TranscriptEntryModel::StatusMessageRole).toString(), lastStatus);
    }

    // A message that takes another id in place (the server's for a local one) is another row.
    void messageWithANewIdIsANewRow()
    {
        ChatEntries rows({message("temp-1", "user", "Hi"), message("a1", "assistant", "Hello")});
        QSignalSpy inserts(&rows.model, &QAbstractItemModel::rowsInserted);
        // Only the id differs, role and text stay the same, so the one insert counted below can
        // come only from the id. The row names can't show it, as they hold the index: m0 before
        // and after.
        rows.chat.transcriptModel()->replace(0, message("u-1", "user", "Hi"));
        Q_EMIT rows.chat.changed();
        QCOMPARE(inserts.size(), 1);
        QCOMPARE(kindsOf(rows.model), (QStringList{"m0", "m1"}));
    }

    // A reply that grows changes its own row only.
    void streamingChangesOneRow()
    {
        ChatEntries rows({message("u1", "user", "Hi"), message("a1", "assistant", "")});
        ChatService& chat = rows.chat;
        TranscriptEntryModel& model = rows.model;
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy shape(&model, &QAbstractItemModel::rowsInserted);
        // Plain edits are passed on one by one: three tokens give three dataChanged signals, each
        // for row 1.
        for (const char* token : {"Hel", "lo", " there"})
            chat.transcriptModel()->edit(1, [&](Message& m) { m.content += QLatin1String(token); });
        QCOMPARE(shape.size(), 0);
        QCOMPARE(changes.size(), 3);
        for (const auto& c : changes) QCOMPARE(c.at(0).toModelIndex().row(), 1);
        QCOMPARE(model.data(model.index(1), TranscriptEntryModel::ContentRole).toString(), QStringLiteral("Hello there"));
        // Streamed tokens between two frames: one change of the row, of its text only.
        changes.clear();
        // The roles say which parts of the message the edit touches, so the change can be limited
        // to them when it is passed on.
        for (const char* token : {"!", " More", " text"}) {
            chat.transcriptModel()->editStreamed(1, {ChatTranscriptModel::ContentRole, Qt::DisplayRole},
                                                 [&](Message& m) { m.content += QLatin1String(token); });
        }
        // No event loop has run since the edits, so nothing may have been announced yet; the QTRY
        // below lets it run until the frame delivers the merged change.
        QCOMPARE(changes.size(), 0);
        QTRY_COMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 1);
        // Argument 2 of dataChanged is the role list. The chat model's content and display roles
        // come out as the entry model's ContentRole alone.
        QCOMPARE(changes.at(0).at(2).value<QList<int>>(), QList<int>{TranscriptEntryModel::ContentRole});
        QCOMPARE(model.data(model.index(1), TranscriptEntryModel::ContentRole).toString(), QStringLiteral("Hello there! More text"));
    }

    void stateShown_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("messages");
        QTest::addColumn<int>("cells");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("inlineError");
        // Precedence the rows pin down: loading wins over an error, an error fills the view only
        // while there is nothing to show, and any message or cell makes it a list.
        QTest::newRow("loading hides the error") << true << "Failed to load messages" << 0 << 0 << "loading" << false;
        QTest::newRow("error, nothing shown yet") << false << "Failed to load messages" << 0 << 0 << "error" << false;
        QTest::newRow("error while messages show: inline row") << false << "Failed to send message" << 2 << 0 << "list" << true;
        QTest::newRow("one cell is not empty") << false << "" << 0 << 1 << "list" << false;
        QTest::newRow("empty") << false << "" << 0 << 0 << "empty" << false;
    }
    void stateShown()
    {
        QFETCH(bool, loading);
        QFETCH(QString, error);
        QFETCH(int, messages);
        QFETCH(int, cells);
        QFETCH(QString, state);
        QFETCH(bool, inlineError);
        // Declared before the kit, so it is destroyed after it: the view keeps a pointer to this
        // source for as long as it lives.
        ScriptedSource source;
        source.loading = loading;
        source.error = error;
        for (int i = 0; i < messages; ++i) source.list << ConversationMessage{at(i), QStringLiteral("text %1").arg(i), {}, std::nullopt};
        for (int i = 0; i < cells; ++i) source.cells << HitlInterruptCell{QStringLiteral("pa-%1").arg(i), at(i), {}};
        OwnRootKit kit;
        QVERIFY2(kit.load("ConversationView { objectName: \"view\"; anchors.fill: parent;"
                          " emptyState: Component { Item { objectName: \"emptyView\" } } }", 600, 500),
                 qPrintable(kit.errors()));
        QQuickItem* view = kit.item(QStringLiteral("view"));
        view->setProperty("source", QVariant::fromValue<QObject*>(&source));
        const int shown = view->property("viewState").toInt();
        // The enum's key, lower-cased, is compared with the text in the data row. A number that
        // matches no key gives an empty string and fails the compare.
        QCOMPARE(
            QString::fromLatin1(QMetaEnum::fromType<TranscriptEntryModel::ViewState>().valueToKey(shown)).toLower(),
            state);
        if (state == QLatin1String("list")) {
            QQuickItem* row = nullptr;
            // The row item is expected in the list state with or without an error; what differs is
            // whether it shows on screen. The wait gives the view time to create it.
            QTRY_VERIFY((row = kit.item(QStringLiteral("inlineErrorRow"))) != nullptr);
            QCOMPARE(shownOnScreen(row), inlineError);
        }
    }

    // The transcript of a reply with reasoning, a table and a code block, then an interrupt
    // card, in both themes.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        TestEnv env;
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        // The list starts at 5, the table has left and right aligned columns and the code block
        // names its language, so the picture shows whether each of these survives formatting.
        const QString reply = QStringLiteral(
            "## Spring campaign\n\nReach grew by **18 %**; details in [the report](https://example.com/r.pdf).\n\n"
            "5. Video posts did best\n6. Evening beat morning\n\n"
            "| Channel | Reach | Replies |\n|:--|--:|--:|\n| Newsletter | 12,400 | 310 |\n| Social | 48,900 | 1,204 |\n"
            "| Events | 2,100 | 96 |\n\n```sql\nSELECT channel, SUM(reach) FROM stats -- spring\nGROUP BY channel;\n```\n");
        chat.transcriptModel()->setMessages(
            {message("u1", "user", "How did the spring campaign do?"),
             message("a1", "assistant", reply,
                     R"({"thinkingSegments":[{"roundIndex":0,"reasoning":"Compare reach per channel."}],"thinkingDuration":4200})"),
             interrupt("i1", "Create the goal \"Grow social reach by 20 %\"?", R"({"type":"interrupt","interruptStatus":"PENDING"})")});
        ChatServiceConversationDataSource source(&chat);
        KitHarness kit(env.services());
        ChatCardsFeature cards(kit.services());
        QVERIFY2(kit.load("Rectangle { anchors.fill: parent; color: AppTheme.bg\n"
                          " ConversationView { objectName: \"view\"; anchors.fill: parent; maxContentWidth: 760;"
                          " emptyState: Component { Item {} } } }", 860, 1240),
                 qPrintable(kit.errors()));
        // The theme is set before the view gets its source, so the transcript is first laid out in
        // the colours that the picture is meant to show.
        AppTheme::of(kit.services()).setDark(dark);
        kit.item(QStringLiteral("view"))->setProperty("source", QVariant::fromValue<QObject*>(&source));
        // The card belongs to the last message, so waiting for it keeps the shot from being taken
        // before the transcript's end has been built.
        QTRY_VERIFY(kit.item(QStringLiteral("chatInterruptCard")) != nullptr);
        // One name per theme, so the second run doesn't overwrite the first run's picture.
        const QString name = dark ? QStringLiteral("chat_dark.png") : QStringLiteral("chat_light.png");
        const QImage shot = saveGalleryShot(kit.window(), QStringLiteral(MORVANE_GALLERY_OUT), name);
        QVERIFY(!shot.isNull());
    }
};

// The classes with Q_OBJECT are defined in this .cpp, so their moc output has to be included here,
// after the definitions, for the test to link.
MORVANE_TEST(ConversationViewTest)
#include "conversation_view_tests.moc"
