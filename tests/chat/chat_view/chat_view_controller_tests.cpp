/*
 * Drives a chat view controller against a loopback server and a clock moved by hand, and checks
 * which turns it sends, when it reloads history, and what it does with new artifacts, errors and
 * prompts. Most tests build a rig that starts the view with route arguments, advance the clock to
 * a deadline, then count the requests that reached the server or the history loads. Replies are
 * held by default, so a sent turn stays in flight until a test releases it. Timing tests step to
 * just before a deadline and then onto it, so advancing the clock and letting the event loop run
 * must stay in that order.
 */
#include "chat_view_fixture.h"
#include "app/navigation_history.h"
#include "models/session_context.h"
#include "routing/app_router.h"
#include "routing/role_based_navigation.h"
#include "routing/router.h"
#include "features/chat/service/chat_service.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/side_panel/buffers/markdown_text_controller.h"
#include "state/entity_refresh_bus.h"
#include "state/floating_composer_session.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/async.h"
#include "features/chat/view/chat_view_controller.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using namespace chat_fixture;

namespace {
const QString kRespond = QStringLiteral("/conversation/respond");

// Only a successful upload gets a url; with any other status it stays unset, as for a file that
// never reached storage.
Attachment viewAttachment(UploadStatus status)
{
    Attachment a;
    a.id = QStringLiteral("att-1");
    a.fileName = QStringLiteral("brief.pdf");
    a.uploadStatus = status;
    if (status == UploadStatus::success) a.url = QStringLiteral("https://files.example/brief.pdf");
    return a;
}

// The parent id is set only when given, so an artifact without one keeps an empty optional rather
// than an optional holding an empty string. A version is made by passing the id it replaces: "a2"
// with parent "a1".
BoundArtifact viewArtifact(const QString& id, const QString& kind, const QString& url, const QString& parent = {})
{
    BoundArtifact a;
    a.artifactId = id;
    a.kind = kind;
    a.fileName = id + QStringLiteral(".file");
    a.role = BoundArtifactRole::created;
    a.downloadUrl = url;
    if (!parent.isEmpty()) a.parentArtifactId = parent;
    return a;
}

// A chat view over its own controller and composer session, the server holding every reply
// so a turn stays in flight.
struct ViewRig {
    // Member order matters: the later members are built from the earlier ones, and destruction
    // runs in reverse, so the view goes first while the panel, the session and the environment it
    // refers to still exist.
    TestEnv env;
    FloatingComposerSession session{env.services().frameSource()};
    // A plain pointer because the view becomes its owner: the constructor body sets the view as
    // parent, and the view's destruction then deletes the service. Do not delete it elsewhere or
    // make it a value member.
    ChatService* chat = new ChatService(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
    ArtifactPanelController panel{env.preferences(), env.services().clock(), env.services().frameSource(), {.http = &env.services().http()}};
    ChatViewController view{env.services(), chat, &session};
    int loads = 0;

    // beforeStart runs over the rig's root, before the view starts (a router made there is the
    // one the view finds).
    explicit ViewRig(const QVariantMap& args, QList<Message> history = {}, const std::function<void(TestEnv&)>& beforeStart = {})
    {
        if (beforeStart) beforeStart(env);
        chat->setParent(&view);
        // Held before the view starts, so that requests made during start already wait for their
        // reply.
        env.server().setHeld(true);
        // Stands in for loading history from the server. Every call is counted, also when there is
        // nothing to show. takeHistoryAnswer is asked before the messages are set, because a load
        // that has been overtaken must not replace the transcript. With an empty history the
        // transcript is left untouched. Nothing here suspends, so the reference to the service
        // stays valid throughout.
        chat->setHistoryLoader([this, history](ChatService& service, ChatService::HistoryLoad load) -> QCoro::Task<void> {
            ++loads;
            if (!history.isEmpty() && service.takeHistoryAnswer(load)) service.setNormalizedMessages(history);
            co_return;
        });
        // The panel and the route arguments are handed over before start(), so that the view
        // starts with both in place.
        view.setArtifactPanelObject(&panel);
        view.setRouteArguments(args);
        view.start();
        view.attachToApp();
    }
    // Counts requests that arrived, answered or not, which is why a turn can be counted while its
    // reply is still held.
    int turns() { return env.server().count(QStringLiteral("POST"), kRespond); }
};
} // namespace

// Most tests are table driven: Qt Test runs a slot once for every row its _data function adds, and
// QFETCH reads the row's columns by name and type. A column's name and type must therefore match
// in both places. Each run builds its own rig, so no state passes from row to row.
class ChatViewControllerTest : public QObject {
    Q_OBJECT
private slots:
    void handOff_data()
    {
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("draft");
        QTest::addColumn<int>("turns");
        QTest::addColumn<QString>("sentText");
        ScreenSnapshot snapshot;
        snapshot.source = QStringLiteral("goals");
        // The prefilled text goes to the composer as a draft and stays there: the snapshot is kept
        // on the chat service, and the turn count must still be 0 after the send delay.
        QTest::newRow("ask about this screen: draft set, nothing sent")
            << QVariantMap{{"prefilledText", "About these goals"}, {"snapshot", QVariant::fromValue(snapshot)}}
            << "About these goals" << 0 << "";
        QTest::newRow("a question sends one turn")
            << QVariantMap{{"query", "What changed?"}} << "" << 1 << "What changed?";
        QTest::newRow("an uploaded attachment alone sends an empty text")
            << QVariantMap{{"attachments", QVariant::fromValue(QList<Attachment>{viewAttachment(UploadStatus::success)})}}
            << "" << 1 << "";
        // Differs from the row before it in the upload status alone, which shows that the status
        // decides whether an attachment without text makes a turn.
        QTest::newRow("a failed upload sends nothing")
            << QVariantMap{{"attachments", QVariant::fromValue(QList<Attachment>{viewAttachment(UploadStatus::error)})}}
            << "" << 0 << "";
    }
    void handOff()
    {
        QFETCH(QVariantMap, args);
        QFETCH(QString, draft);
        QFETCH(int, turns);
        QFETCH(QString, sentText);
        ViewRig rig(args);
        // Checked before the clock moves: the draft and the composer's binding to this chat are in
        // place as soon as the view has started, without waiting for the send delay.
        QCOMPARE(rig.session.draft(), draft);
        QCOMPARE(rig.session.chatService(), rig.chat);
        if (args.contains("snapshot")) QVERIFY(rig.chat->screenSnapshot().has_value());
        // The opening turn is due 100 ms after start. At 99 ms nothing may have been sent; the
        // next millisecond releases it.
        rig.env.clock().advance(99ms);
        QVERIFY(settle());
        QCOMPARE(rig.turns(), 0);
        rig.env.clock().advance(1ms);
        if (turns > 0) {
            QTRY_COMPARE(rig.turns(), turns);
            // The user's message is already first in the transcript although the reply is held, so
            // it does not depend on an answer from the server. For the attachment row its content
            // is the empty string.
            const ChatTranscriptModel* t = rig.chat->transcriptModel();
            QCOMPARE(t->at(0).role(), QStringLiteral("user"));
            QCOMPARE(t->at(0).content, sentText);
        }
        // Another second passes to show that the count is final: one turn is not sent twice, and
        // the rows expecting 0 do not send late.
        rig.env.clock().advance(1000ms);
        QVERIFY(settle());
        QCOMPARE(rig.turns(), turns);
    }

    // A new chat page that got its conversation is what going back returns to: the history
    // entry names the conversation, so the page is not made again as a new chat that would send
    // its opening question a second time. A conversation page keeps its entry.
    void wayBackLeadsToTheConversation_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("entryAfter");
        // The conversation id the server gives is "c/42". Its slash is escaped as %2F in the
        // location, because a bare slash would split the id into two path segments.
        QTest::newRow("new chat with a question")
            << "/conversation/new?query=Hello" << QVariantMap{{"conversationId", "new"}, {"query", "Hello"}}
            << "/conversation/c%2F42";
        QTest::newRow("a conversation") << "/conversation/c1" << QVariantMap{{"conversationId", "c1"}} << "/conversation/c1";
    }
    void wayBackLeadsToTheConversation()
    {
        QFETCH(QString, location);
        QFETCH(QVariantMap, args);
        QFETCH(QString, entryAfter);
        // The router over the rig's root (its history is the root's), before the view starts.
        std::unique_ptr<Router> router;
        // This runs inside the rig's constructor, before the view starts. Going to /content first
        // puts an entry beneath the chat page, so that the test can tell a replaced entry from an
        // added one.
        ViewRig rig(args, {}, [&](TestEnv& env) {
            env.setSessionReader([] {
                SessionCapacities s;
                s.hasOwnWorkspace = s.ownWorkspacePresent = s.ownWorkspaceOnboarded = true;
                return std::optional<SessionCapacities>(s);
            });
            router = AppRouter::createRouter(env.services(), AppRouter::SignInSource{[] { return SignInFlags{true, false}; }});
            router->go(QStringLiteral("/content"));
            router->go(location);
        });
        // Starting the view has not touched the history yet: the entry changes only after the
        // conversation is known.
        QCOMPARE(rig.env.services().history().entries().constLast().location, location);
        // A server-sent event ends with a blank line. The two line breaks stand in an ordinary
        // literal because a raw string would keep the backslashes as text.
        rig.env.server().route(QStringLiteral("POST"), kRespond,
                               loopback::Reply::stream({R"(data: {"type":"meta","conversationId":"c/42"})" "\n\n"}));
        // Replies must flow again before the clock reaches the send delay, since the conversation
        // id arrives in the reply to the opening turn. The row without a query sends no turn and
        // keeps its entry.
        rig.env.server().setHeld(false);
        rig.env.clock().advance(100ms);
        if (args.contains("query")) QTRY_COMPARE(rig.chat->conversationIdText(), QStringLiteral("c/42"));
        QTRY_COMPARE(rig.env.services().history().entries().constLast().location, entryAfter);
        // Going back still leads to /content. Had the new location been added instead of replacing
        // the entry, the previous one would be the new chat page.
        QCOMPARE(rig.env.services().history().previousLocation(), std::optional<QString>(QStringLiteral("/content")));
        // The router was declared before the rig and would outlive it. It is destroyed here, while
        // the environment whose services it was created with still exists.
        router.reset();
    }

    // The entities a reply changed reach the list pages of the view's own root.
    void replyEntityChangesReachTheRoot()
    {
        ViewRig rig({{"conversationId", "new"}, {"query", "Hello"}});
        rig.env.server().route(QStringLiteral("POST"), kRespond,
                               loopback::Reply::stream({R"(data: {"type":"entity_changed","entityKind":"goal","entityIds":["g1"]})" "\n\n"}));
        // The stream route is in place before replies are let go and the clock reaches 100 ms, so
        // the turn's reply carries the goal change. One event moves the goals revision from 0 to
        // 1.
        rig.env.server().setHeld(false);
        rig.env.clock().advance(100ms);
        QTRY_COMPARE(rig.env.services().entityRefresh().goalsRevision(), 1);
    }

    // Opening a conversation asks whether its run still goes on; one that does shows as thinking.
    void openingFollowsARunStillGoing()
    {
        ViewRig rig({{"conversationId", "c1"}});
        const QString runStatus = QStringLiteral("/conversation/c1/run-status");
        rig.env.server().route(QStringLiteral("GET"), runStatus, loopback::Reply::json(200, R"({"data":{"active":true}})"));
        // The request has arrived but its answer is held, so the chat must not show as streaming
        // yet. Releasing the answer, which says the run is active, is what turns it on.
        QTRY_COMPARE(rig.env.server().count(QStringLiteral("GET"), runStatus), 1);
        QVERIFY(!rig.chat->isStreaming());
        rig.env.server().releaseHeld();
        QTRY_VERIFY(rig.chat->isStreaming());
        QCOMPARE(rig.chat->workflowStatusText(), QStringLiteral("Thinking..."));
        QVERIFY(rig.chat->watch().isRunStatusPolling());
        // The single message is the placeholder for the running reply. Stopping removes it again,
        // so the transcript ends empty rather than keeping a blank reply.
        QCOMPARE(rig.chat->messages().size(), 1);
        // The stop button ends it at once.
        rig.chat->stopGeneration();
        QVERIFY(!rig.chat->isStreaming());
        QCOMPARE(rig.chat->messages().size(), 0);
    }

    void existingConversationSendsOnlyIntoAnEmptyHistory()
    {
        ViewRig empty({{"conversationId", "c1"}, {"query", "Hello?"}});
        // An existing conversation loads its history before the question is considered. Here the
        // load finds nothing, so the question goes out after the usual 100 ms.
        QTRY_COMPARE(empty.loads, 1);
        empty.env.clock().advance(100ms);
        QTRY_COMPARE(empty.turns(), 1);
    }
    void existingConversationWithHistorySendsNothing()
    {
        ViewRig shown({{"conversationId", "c2"}, {"query", "Hello?"}}, {message("m1", "assistant", "Earlier answer")});
        QTRY_COMPARE(shown.loads, 1);
        // Ten times the send delay, so that a turn held back by the earlier answer cannot simply
        // be late.
        shown.env.clock().advance(1s);
        QVERIFY(settle());
        QCOMPARE(shown.turns(), 0);
    }

    // The 30 s chain reloads only an idle, settled transcript that the user reads at its end.
    void refreshGating_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("loadsAfter");
        // The load made on opening counts as 1, so 2 means that the refresh reloaded and 1 that it
        // did not.
        QTest::newRow("idle: reloads") << "idle" << 2;
        // The two scroll rows fix the limit: 200 px from the end still counts as reading at the
        // end, 201 px does not.
        QTest::newRow("scrolled 200 px up: reloads") << "up200" << 2;
        QTest::newRow("scrolled 201 px up: nothing") << "up201" << 1;
        QTest::newRow("a turn streams: nothing") << "streaming" << 1;
        QTest::newRow("sent 5 s before the step: nothing") << "sent" << 1;
    }
    void refreshGating()
    {
        QFETCH(QString, setup);
        QFETCH(int, loadsAfter);
        ViewRig rig({{"conversationId", "c1"}});
        QTRY_COMPARE(rig.loads, 1);
        // Gives the rig a settled transcript with a finished reply, the state from which a row's
        // setup then departs in one respect.
        rig.chat->setNormalizedMessages({message("m1", "user", "Hi"), message("m2", "assistant", "Hello")});
        if (setup == QLatin1String("up200")) rig.view.setScrollMetrics(200, 2000, true);
        if (setup == QLatin1String("up201")) rig.view.setScrollMetrics(201, 2000, true);
        if (setup == QLatin1String("streaming")) rig.chat->send(QStringLiteral("Next"));
        if (setup == QLatin1String("sent")) {
            // The send happens at 25 s and the clock then moves 5 s, so the chain's 30 s step
            // falls 5 s after the message. The other rows go through the whole 30 s at once.
            rig.env.clock().advance(25s);
            QVERIFY(QTest::qWaitFor([&] { return rig.view.refreshGeneration() > 0; }));
            // The lambda captures nothing and takes the view as a parameter: parameters are copied
            // into the coroutine's frame, while captures would vanish with the temporary lambda.
            // The text, the attachments and the snapshot are locals of the coroutine for the same
            // reason, so they outlive the suspension at co_await.
            detach([](ChatViewController* view) -> QCoro::Task<void> {
                const QString text = QStringLiteral("Next");
                const QList<Attachment> none;
                const std::optional<ScreenSnapshot> noSnapshot;
                co_await view->handleSendMessage(text, none, noSnapshot);
            }(&rig.view), QStringLiteral("test send"));
            QTRY_COMPARE(rig.turns(), 1);
            rig.env.clock().advance(5s);
        } else {
            if (setup == QLatin1String("streaming")) QTRY_VERIFY(rig.chat->isStreaming());
            rig.env.clock().advance(30s);
        }
        QVERIFY(settle());
        QCOMPARE(rig.loads, loadsAfter);
        // A skipped step must not end the chain. Back at the end of the transcript, the same view
        // reloads at the following step and the count reaches 2.
        if (setup == QLatin1String("up201")) {
            // The next step, 30 s later, tries again.
            rig.view.setScrollMetrics(0, 2000, true);
            rig.env.clock().advance(30s);
            QTRY_COMPARE(rig.loads, 2);
        }
    }

    void resumeReloadsAfterMoreThan30s_data()
    {
        QTest::addColumn<int>("awaySeconds");
        QTest::addColumn<int>("loadsAfter");
        // The limit is strict: exactly 30 s away is not enough, 31 s is.
        QTest::newRow("30 s away: nothing") << 30 << 1;
        QTest::newRow("31 s away: reloads") << 31 << 2;
    }
    void resumeReloadsAfterMoreThan30s()
    {
        QFETCH(int, awaySeconds);
        QFETCH(int, loadsAfter);
        ViewRig rig({{"conversationId", "c1"}});
        QTRY_COMPARE(rig.loads, 1);
        rig.chat->setNormalizedMessages({message("m1", "assistant", "Hello")});
        // Hiding the app marks the start of the absence. The clock then passes the chain's own 30
        // s step, so the unchanged count shows that this step was skipped, and a reload after
        // returning comes from the resume itself.
        rig.view.applicationStateChanged(Qt::ApplicationHidden);
        rig.env.clock().advance(std::chrono::seconds(awaySeconds));
        QVERIFY(settle());
        QCOMPARE(rig.loads, 1);  // the chain's step does not reload while the app is away
        rig.view.applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(settle());
        QCOMPARE(rig.loads, loadsAfter);
    }

    // The background refresh never replaces a turn that started while it loaded.
    void sendInvalidatesAnOlderLoad()
    {
        TestEnv env;
        env.server().setHeld(true);
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        // The outer lambda is no coroutine; it passes the clock and the service as arguments to an
        // inner one that captures nothing, so what is needed after the delay lies in the
        // coroutine's frame. The QPointer turns null if the service is destroyed during the 5 s,
        // and takeHistoryAnswer refuses a load that is out of date.
        chat.setHistoryLoader([&clock = env.clock()](ChatService& service, ChatService::HistoryLoad load) {
            return [](Clock& clock, QPointer<ChatService> self, ChatService::HistoryLoad load) -> QCoro::Task<void> {
                co_await clock.delay(5s);
                if (self && self->takeHistoryAnswer(load)) self->setNormalizedMessages({message("old", "assistant", "Stale history")});
            }(clock, &service, load);
        });
        // The order is the point: the load starts and waits, the question is sent, and only then
        // does the clock let the load finish. Its answer arrives last but belongs to the state
        // before the question.
        detach(chat.initializeConversation(QStringLiteral("c1")), QStringLiteral("test open"));
        chat.send(QStringLiteral("A new question"));
        QTRY_VERIFY(chat.isStreaming());
        env.clock().advance(5s);
        QVERIFY(settle());
        // The question is still first and the message "old" is nowhere, so the late answer neither
        // replaced the transcript nor was merged into it.
        QCOMPARE(chat.transcriptModel()->at(0).content, QStringLiteral("A new question"));
        QVERIFY(chat.transcriptModel()->indexOf(QStringLiteral("old")) < 0);
    }

    void newVersionOfTheOpenArtifact_data()
    {
        QTest::addColumn<QString>("openKind");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<bool>("reopened");
        // The three rows cover the choices: unsaved edits win over the new version and keep "a1"
        // open; without edits "a2" opens, with a notice for an image and none for markdown.
        QTest::newRow("unsaved edits keep the buffer")
            << "markdown" << true
            << "Trevik made a new version, but you have changes here — check Previous versions when you're ready." << false;
        QTest::newRow("an image reopens with a notice") << "image" << false << "Updated by Trevik" << true;
        QTest::newRow("markdown without edits reopens quietly") << "markdown" << false << "" << true;
    }
    void newVersionOfTheOpenArtifact()
    {
        QFETCH(QString, openKind);
        QFETCH(bool, dirty);
        QFETCH(QString, snack);
        QFETCH(bool, reopened);
        ViewRig rig({{"conversationId", "c1"}});
        // The files come from a storage host of their own; the API's replies are held.
        loopback::Server files;
        QVERIFY(files.listen(0));
        for (const char* id : {"a1", "a2"}) {
            files.route(QStringLiteral("GET"), QStringLiteral("/") + QLatin1String(id), loopback::Reply::text(200, "# Plan", "text/markdown"));
        }
        await(rig.panel.openFromBoundArtifact(viewArtifact("a1", openKind, files.origin() + "/a1"), QStringLiteral("c1")));
        QVERIFY(rig.panel.openArtifact());
        // Changing the text through the buffer's own controller makes it differ from the loaded "#
        // Plan", which is what counts as an unsaved edit. The cast relies on this row opening a
        // markdown artifact.
        if (dirty) qobject_cast<MarkdownBuffer*>(rig.panel.openArtifact()->artifact.data())->textController()->setText("# Mine");
        QSignalSpy snacks(&rig.view, &ChatViewController::snackRequested);
        const int refreshes = rig.panel.artifactsRefreshCount();
        // "a2" names "a1" as its parent, and that link makes it a new version of the open
        // artifact.
        rig.view.handleArtifactsArrived({viewArtifact("a2", openKind, files.origin() + "/a2", "a1")});
        // Read before the event loop runs again, so the notice has to be emitted within the call
        // and not after the new file has loaded.
        QCOMPARE(snacks.isEmpty() ? QString() : snacks.at(0).at(0).toString(), snack);
        if (reopened) QTRY_VERIFY(!rig.panel.loading());
        QVERIFY(settle());
        QCOMPARE(rig.panel.openArtifact()->backendArtifactId.value_or(QString()), reopened ? QStringLiteral("a2") : QStringLiteral("a1"));
        // The artifact list is refreshed exactly once in every row, also when the open buffer is
        // kept, so that the new version can be found there.
        QCOMPARE(rig.panel.artifactsRefreshCount(), refreshes + 1);
        QCOMPARE(rig.panel.artifactsRefreshConversationId().value_or(QString()), QStringLiteral("c1"));
    }

    void errorTexts_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("shown");
        QTest::newRow("network or server failure") << "Failed to load messages" << "I couldn't load this conversation";
        QTest::newRow("unknown conversation") << "session_not_found" << "Conversation not found";
        QTest::newRow("no text") << "" << "Something went wrong";
    }
    void errorTexts()
    {
        QFETCH(QString, error);
        QFETCH(QString, shown);
        // The mapping is a static function, so it needs no rig. An empty error still gives a
        // readable text.
        QCOMPARE(ChatViewController::errorTextFor(error, true), shown);
    }

    // Starting prompts and suggestions, by the transcript's and the composer's state.
    void promptArea()
    {
        ViewRig rig({});
        // Four presets are given on purpose: the chips checked further down stop at three, so
        // "Fourth" must not appear.
        const QVariantList presets{QVariantMap{{"label", "Tweet"}, {"prompt", "Write a tweet"}},
                                   QVariantMap{{"label", "Plan"}, {"prompt", "Plan my week"}},
                                   QVariantMap{{"label", "Mail"}, {"prompt", "Draft a mail"}},
                                   QVariantMap{{"label", "Fourth"}, {"prompt", "Unused"}}};
        rig.view.setPresets(presets);
        QVERIFY(rig.view.showWarningBanner());
        // Bound to this chat, the floating composer shows the chips itself.
        QCOMPARE(rig.view.promptArea(), QString());
        rig.session.detach(rig.chat);
        QCOMPARE(rig.view.promptArea(), QStringLiteral("presets"));

        // The suggestions come from the metadata of the last reply and take precedence over the
        // presets. All five are shown, so the limit of three applies to presets and not to
        // suggestions.
        rig.chat->setNormalizedMessages({message("m1", "user", "Hi"),
                                         message("m2", "assistant", "Hello",
                                                 R"({"suggestedPrompts":["a","b","c","d","e"]})")});
        QCOMPARE(rig.view.promptArea(), QStringLiteral("suggestions"));
        QCOMPARE(rig.view.promptChips().size(), 5);
        QVERIFY(!rig.view.showWarningBanner());

        // The same reply without suggestions falls back to the presets, cut to the first three.
        rig.chat->setNormalizedMessages({message("m1", "user", "Hi"), message("m2", "assistant", "Hello")});
        QCOMPARE(rig.view.promptChips().size(), 3);
        QCOMPARE(rig.view.promptChips().at(0).toMap().value("prompt").toString(), QStringLiteral("Write a tweet"));

        // A question waiting for an answer leaves no chips at all, neither suggestions nor
        // presets.
        rig.chat->setNormalizedMessages({message("m1", "user", "Hi"),
                                         interrupt("i1", "Approve?", R"({"type":"interrupt","interruptStatus":"PENDING"})")});
        QCOMPARE(rig.view.promptArea(), QString());

        // The emptied transcript would bring the presets back, as at the start of this test, so
        // the draft alone is what hides them here. The view follows the session's draft although
        // the session was detached from the chat.
        rig.session.setDraft(QStringLiteral("typing"));
        rig.chat->setNormalizedMessages({});
        QTRY_VERIFY(rig.view.hasDraftText());
        QCOMPARE(rig.view.promptArea(), QString());
        // Once the user typed, the banner stays hidden for the life of the view.
        rig.session.clearDraft();
        // Draft and transcript are both empty again, as when the banner was showing, so what keeps
        // it hidden is the remembered typing.
        QTRY_VERIFY(!rig.view.hasDraftText());
        QVERIFY(!rig.view.showWarningBanner());
    }
};

// The test class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to
// be included after the class.
MORVANE_TEST(ChatViewControllerTest)
#include "chat_view_controller_tests.moc"
