#include "context_fixture.h"

#include "support/test_main.h"

#include "app/toast_queue.h"
#include "features/messaging/thread/direct_message_thread_page.h"
#include "services/literal_dispatcher.h"
#include "services/pending_actions_for_thread_service.h"
#include "state/floating_composer_session.h"
#include "features/chat/conversation/data_sources/messaging_thread_conversation_data_source.h"
#include "features/chat/conversation/transcript_entry_model.h"

#include "support/json_literal.h"
#include "support/kit_harness.h"
#include "support/sent_requests.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const char* const kMessagesPath = "/social-messaging/conversations/t1/messages";

// Three messages, newest first as the server lists them.
Json threeMessages()
{
    return Json::array({
        {{"id", "m3"}, {"created_time", "2025-03-14T11:30:00+0000"}, {"unsupported", true}, {"from", {{"id", "c1"}, {"name", "Nora"}}}},
        {{"id", "m2"}, {"created_time", "2025-03-14T11:20:00+0000"}, {"from", {{"id", "ig1"}, {"name", "Shop"}}}},
        {{"id", "m1"}, {"message", "Hello?"}, {"created_time", "2025-03-14T11:00:00+0000"}},
    });
}

QByteArray draftsReply()
{
    auto draft = [](const char* id, const char* status, const char* at) {
        return Json{{"id", id}, {"status", status}, {"createdAt", at}, {"payload", {{"draftText", "Sure!"}}}};
    };
    const Json items = Json::array({draft("d1", "PENDING", "2025-03-14T11:10:00Z"), draft("d2", "APPROVED", "2025-03-14T11:40:00Z")});
    return QByteArray::fromStdString(json::dump(Json{{"status", "success"}, {"data", {{"items", items}}}}));
}

// Shows the thread in a conversation view and taps the pending draft's button of that name
// (only the pending draft's bubble is visible); false when it never showed.
bool tapDraftButton(KitHarness& kit, ConversationDataSource* source, const QString& name)
{
    kit.services().toasts().attachLayer(); // the harness starts from a queue without its layer
    if (!kit.load("ConversationView { objectName: \"view\"; width: 600; height: 700 }")) return false;
    kit.item(QStringLiteral("view"))->setProperty("source", QVariant::fromValue(source));
    QQuickItem* button = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        for (QQuickItem* item : kit.items(name))
            if (item->isVisible() && item->width() > 0) button = item;
        return button != nullptr;
    }, 5000);
    if (shown) QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(button));
    return shown;
}

struct ThreadRig {
    ContextFixture f;
    PendingActionsForThreadService drafts{f.env().services().pendingActions(), f.env().clock(), QStringLiteral("INSTAGRAM"), QStringLiteral("t1")};
    MessagingThreadConversationDataSource source{f.env().services().http(),
                                                 {QStringLiteral("t1"), QStringLiteral("ig1"), QStringLiteral("p1"), &drafts,
                                                  QStringLiteral("instagram")},
                                                 f.env().clock(), f.env().services().lifecycle()};
    ThreadRig()
    {
        f.server().route("GET", "/pending-actions", loopback::Reply::json(200, draftsReply()));
    }
    void serveMessages(const Json& messages)
    {
        f.server().route("GET", kMessagesPath, loopback::Reply::json(200, ContextFixture::messagesPage(messages)));
    }
    QStringList texts() const
    {
        QStringList out;
        for (const ConversationMessage& m : source.messages()) out << m.text;
        return out;
    }
};

} // namespace

// One direct-message thread as a transcript: its order, its texts and flags, the drafts merged
// in, the takeover's dimming, failed fetches and the user's own sent replies.
class ThreadSourceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void messagesShowOldestFirstWithTheirFlags()
    {
        ThreadRig rig;
        rig.serveMessages(threeMessages());
        await(rig.source.refreshMessages());
        QCOMPARE(rig.texts(), (QStringList{"Hello?", "[Attachment]", ""}));
        const QList<ConversationMessage> m = rig.source.messages();
        QVERIFY(!m.at(0).metadata.contains("fromId")); // no sender: not outgoing, no sender keys
        QCOMPARE(m.at(0).metadata.value("outgoing").toBool(), false);
        QCOMPARE(m.at(1).metadata.value("outgoing").toBool(), true); // the Instagram account's own
        QCOMPARE(m.at(2).metadata.value("outgoing").toBool(), false);
        QCOMPARE(m.at(2).metadata.value("unsupported").toBool(), true);
        QCOMPARE(m.at(2).metadata.value("fromName").toString(), QStringLiteral("Nora"));
        QVERIFY(!m.at(1).metadata.contains("unsupported"));
        const loopback::Request r = rig.f.server().requestsTo("GET", kMessagesPath).first();
        QCOMPARE(r.query.toString(), QStringLiteral("platform=instagram&pageId=p1&igAccountId=ig1&limit=25"));
    }

    void draftsInterleaveAndDimOnlyPendingOnTakeover()
    {
        ThreadRig rig;
        rig.serveMessages(threeMessages());
        await(rig.source.initialLoad());
        QTRY_COMPARE(rig.source.hitlCells().size(), 2);
        TranscriptEntryModel rows;
        rows.setSource(&rig.source);
        QStringList kinds;
        for (int r = 0; r < rows.rowCount(); ++r) kinds << rows.kindAt(r);
        // m1 11:00, d1 11:10, m2 11:20, m3 11:30, d2 11:40
        QCOMPARE(kinds, (QStringList{"message", "hitl", "message", "message", "hitl"}));

        QSignalSpy changed(&rig.source, &ConversationDataSource::changed);
        rig.source.setTakeoverActive(true);
        rig.source.setTakeoverActive(true); // no change, no notice
        QCOMPARE(changed.size(), 1);
        QList<HitlInterruptCell> cells = rig.source.hitlCells();
        QCOMPARE(cells.at(0).data.value("dimmed").toBool(), true);
        QVERIFY(!cells.at(1).data.contains("dimmed")); // APPROVED stays bright
        rig.source.setTakeoverActive(false);
        QVERIFY(!rig.source.hitlCells().at(0).data.contains("dimmed"));
        QCOMPARE(cells.at(0).data.value("snapshot").toMap().value("draftText").toString(), QStringLiteral("Sure!"));
    }

    void initialLoadAfterALoadOnlyRefreshesDrafts()
    {
        ThreadRig rig;
        rig.serveMessages(threeMessages());
        await(rig.source.initialLoad());
        await(rig.source.initialLoad());
        QTRY_COMPARE(rig.f.server().count("GET", "/pending-actions"), 2);
        QCOMPARE(rig.f.server().count("GET", kMessagesPath), 1);
    }

    void failedFetches()
    {
        ThreadRig rig;
        rig.f.server().enqueue("GET", kMessagesPath, loopback::Reply::json(500, "{}"));
        await(rig.source.refreshMessages());
        QCOMPARE(rig.source.errorMessage(), QStringLiteral("Failed to load messages"));
        QVERIFY(!rig.source.isLoaded());

        rig.serveMessages(threeMessages());
        await(rig.source.refreshMessages());
        QCOMPARE(rig.source.errorMessage(), QString());
        // A later failure keeps what was loaded and shows no error; the view stays on the list.
        rig.f.server().enqueue("GET", kMessagesPath, loopback::Reply::json(500, "{}"));
        QSignalSpy changed(&rig.source, &ConversationDataSource::changed);
        QCoro::Task<void> again = rig.source.refreshMessages();
        QVERIFY(!rig.source.isLoading()); // loaded once: no skeleton
        await(std::move(again));
        QCOMPARE(rig.source.messageCount(), 3);
        QCOMPARE(rig.source.errorMessage(), QString());
        QCOMPARE(changed.size(), 2); // start and end of the fetch
    }

    void optimisticMessageUntilTheNextFetch()
    {
        ThreadRig rig;
        rig.serveMessages(threeMessages());
        await(rig.source.refreshMessages());
        rig.source.appendOptimisticOutgoing(QStringLiteral("On my way"));
        QCOMPARE(rig.texts().last(), QStringLiteral("On my way"));
        const SocialDMMessage& local = rig.source.rawMessages().last();
        QCOMPARE(local.id, QStringLiteral("local_") + QString::number(ContextFixture::now().toMSecsSinceEpoch()));
        QCOMPARE(local.from->name, QStringLiteral("You"));
        QCOMPARE(rig.source.messages().last().metadata.value("outgoing").toBool(), true);
        await(rig.source.refreshMessages());
        QCOMPARE(rig.texts(), (QStringList{"Hello?", "[Attachment]", ""}));
    }

    void whatsappThreadsUseTheirOwnService()
    {
        ContextFixture f;
        f.server().route("GET", "/whatsapp/messaging/conversations/4912/messages",
                         loopback::Reply::json(200, ContextFixture::messagesPage(threeMessages())));
        MessagingThreadConversationDataSource source(f.env().services().http(), {QStringLiteral("4912"), std::nullopt, QStringLiteral("self"), nullptr,
                                                      QStringLiteral("whatsapp")},
                                                     f.env().clock(), f.env().services().lifecycle());
        await(source.refreshMessages());
        QCOMPARE(source.messageCount(), 3);
        QCOMPARE(f.server().requests().first().query.toString(), QStringLiteral("limit=50"));
    }

    void declineGoesThroughTheThreadsDrafts()
    {
        ThreadRig rig;
        rig.f.server().route("POST", "/pending-actions/d1/reject", loopback::Reply::json(200, "{}"));
        await(rig.drafts.refresh());
        await(rig.source.handleHitlAction(QStringLiteral("d1"), HitlAction::reject));
        QCOMPARE(rig.f.server().count("POST", "/pending-actions/d1/reject"), 1);
        QCOMPARE(rig.f.server().requestsTo("POST", "/pending-actions/d1/reject").first().body, QByteArray("{}"));
        // After dispose the drafts' changes no longer reach the view.
        rig.source.dispose();
        QSignalSpy changed(&rig.source, &ConversationDataSource::changed);
        rig.drafts.upsertSnapshot(Json{{"id", "d3"}, {"status", "PENDING"}});
        QCOMPARE(changed.size(), 0);
    }

    // The drafted reply's buttons answer through the thread's drafts; a refusal shows the row's
    // toast by its outcome.
    void draftRowAnswersThroughTheThread_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast"); // "title|message", or "" for none
        QTest::newRow("approved") << "dmReplyApprove" << "/pending-actions/d1/approve" << 200 << QByteArray("{}") << "";
        QTest::newRow("window closed") << "dmReplyApprove" << "/pending-actions/d1/approve" << 409
                                       << QByteArray(R"({"outcome":"window_closed","message":"Window closed"})")
                                       << "Window closed|The 24-hour reply window has closed on this thread.";
        QTest::newRow("decline refused without a body") << "dmReplyDecline" << "/pending-actions/d1/reject" << 500
                                                        << QByteArray("oops")
                                                        << "Could not decline the draft|Please try again in a moment.";
    }
    void draftRowAnswersThroughTheThread()
    {
        QFETCH(QString, button);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        ThreadRig rig;
        rig.serveMessages(threeMessages());
        rig.f.server().route("POST", path, loopback::Reply::json(status, body));
        await(rig.source.initialLoad());
        QTRY_COMPARE(rig.source.hitlCells().size(), 2);
        KitHarness kit(rig.f.env().services());
        SentRequests sent(rig.f.server(), rig.f.env().services().http());
        QVERIFY2(tapDraftButton(kit, &rig.source, button), qPrintable(kit.errors()));
        QTRY_COMPARE(rig.f.server().count("POST", path), 1);
        if (toast.isEmpty()) {
            QVERIFY(sent.settleAnswered());
            QVERIFY(rig.f.toasts().isEmpty());
        } else {
            QTRY_VERIFY2(rig.f.toasts().contains(toast), qPrintable(rig.f.toasts().join('\n')));
            QCOMPARE(rig.f.toasts().count(toast), 1);
        }
        NO_QML_WARNINGS();
    }

    // A refusal that arrives after the thread's view went shows nothing.
    void refusalAfterTheViewWentShowsNothing()
    {
        ThreadRig rig;
        rig.serveMessages(threeMessages());
        rig.f.server().route("POST", "/pending-actions/d1/approve",
                             loopback::Reply::json(409, R"({"outcome":"pa_not_pending","message":"Already handled"})").withDelay(200));
        await(rig.source.initialLoad());
        QTRY_COMPARE(rig.source.hitlCells().size(), 2);
        SentRequests sent(rig.f.server(), rig.f.env().services().http());
        {
            KitHarness kit(rig.f.env().services());
            QVERIFY2(tapDraftButton(kit, &rig.source, QStringLiteral("dmReplyApprove")), qPrintable(kit.errors()));
            QTRY_COMPARE(rig.f.server().count("POST", "/pending-actions/d1/approve"), 1);
        }
        QVERIFY(sent.settleAnswered()); // the refusal came back after the view went
        for (const QString& shown : rig.f.toasts()) QVERIFY2(!shown.startsWith("Already handled"), qPrintable(shown));
    }

    // The conversation view draws a thread's messages as direct-message bubbles, the user's own
    // at the trailing edge.
    void viewDrawsDirectMessages()
    {
        ThreadRig rig;
        rig.serveMessages(threeMessages());
        await(rig.source.refreshMessages());
        KitHarness kit(rig.f.env().services());
        QVERIFY2(kit.load("ConversationView { objectName: \"view\"; width: 600; height: 700 }"), qPrintable(kit.errors()));
        kit.item(QStringLiteral("view"))->setProperty("source", QVariant::fromValue<ConversationDataSource*>(&rig.source));
        QTRY_COMPARE(kit.items(QStringLiteral("directMessageBubble")).size(), 3);
        QList<QQuickItem*> bodies = kit.items(QStringLiteral("directMessageBody"));
        std::sort(bodies.begin(), bodies.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        QVERIFY(bodies.at(1)->x() > bodies.at(0)->x()); // the account's own message
        QCOMPARE(kit.items(QStringLiteral("directMessageText")).size(), 3);
        // The other party's messages carry the sender's initial; the user's own carry none.
        int avatars = 0;
        for (QQuickItem* a : kit.items(QStringLiteral("directMessageAvatar"))) avatars += a->isVisible() ? 1 : 0;
        QCOMPARE(avatars, 2);
        for (QQuickItem* b : bodies) QVERIFY(b->width() <= 320);
        NO_QML_WARNINGS();
    }

    // The thread page lends the composer its reply target and drafts while it is shown; a
    // reply the channel took appears at once as the page's own message.
    void threadPageBindsTheComposer_data()
    {
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QString>("kind"); // "" when no binding can be made
        const QVariantMap base{{"conversationId", "t1"}, {"pageId", "p1"}, {"name", "Ben"}};
        auto with = [&](QVariantMap extra) {
            QVariantMap m = base;
            for (auto it = extra.cbegin(); it != extra.cend(); ++it) m.insert(it.key(), it.value());
            return m;
        };
        QTest::newRow("instagram") << with({{"platform", "instagram"}, {"recipientId", "c1"}, {"igAccountId", "ig1"}}) << "ig_dm";
        QTest::newRow("instagram without account") << with({{"platform", "instagram"}, {"recipientId", "c1"}}) << "";
        QTest::newRow("messenger") << with({{"platform", "facebook"}, {"recipientId", "c1"}}) << "fb_dm";
        QTest::newRow("messenger without recipient") << with({{"platform", "facebook"}}) << "";
        QTest::newRow("whatsapp") << with({{"platform", "whatsapp"}}) << "whatsapp_dm";
        // Only someone who wrote in the thread on screen gets a reply.
        QTest::newRow("messenger, recipient not in the thread") << with({{"platform", "facebook"}, {"recipientId", "c9"}}) << "";
        QTest::newRow("messenger, recipient is the page") << with({{"platform", "facebook"}, {"recipientId", "p1"}}) << "";
        QTest::newRow("instagram, recipient is the account")
            << with({{"platform", "instagram"}, {"recipientId", "ig1"}, {"igAccountId", "ig1"}}) << "";
    }
    void threadPageBindsTheComposer()
    {
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, kind);
        ContextFixture f;
        f.server().setFallback([](const loopback::Request& r) {
            if (r.path.endsWith(QLatin1String("/messages")))
                return loopback::Reply::json(200, R"({"status":"success","data":{"data":[
                    {"id":"m2","message":"Hi","created_time":"2026-03-04T09:01:00Z","from":{"id":"ig1"}},
                    {"id":"m1","message":"Hello","created_time":"2026-03-04T09:00:00Z","from":{"id":"c1","name":"Ben"}}]}})");
            return loopback::Reply::json(200, R"({"status":"success","data":{"data":[],"items":[]}})");
        });
        FloatingComposerSession& session = f.env().services().composerSession();
        {
            DirectMessageThreadPage page(f.env().services());
            page.setRouteArguments(arguments);
            page.start();
            QTRY_VERIFY(static_cast<MessagingThreadConversationDataSource*>(page.source())->isLoaded());
            QVERIFY(settle());
            QCOMPARE(page.canReply(), !kind.isEmpty());
            if (kind.isEmpty()) {
                QVERIFY(!session.capabilities() || !session.capabilities()->literalBinding());
                return;
            }
            QCOMPARE(session.capabilities()->literalBinding()->kind(), kind);
            QCOMPARE(session.pendingActionsService() != nullptr, true);
            QTRY_VERIFY(static_cast<MessagingThreadConversationDataSource*>(page.source())->isLoaded());
            await(LiteralDispatcher::send(f.env().services().http(), *session.capabilities()->literalBinding(), QStringLiteral("See you"), {}));
            QCOMPARE(page.source()->messageAt(page.source()->messageCount() - 1).text, QStringLiteral("See you"));
        }
        QVERIFY(!session.pendingActionsService());
        QVERIFY(!session.capabilities() || !session.capabilities()->literalBinding());
    }

    // The composer works on the thread's first pending draft, and a reply typed over it dims
    // the draft once the typing has rested 600 ms.
    // The transcript goes to its end once, when the first load brought a message: not while it
    // loads, not for an empty thread, and not again when the thread is fetched again.
    void threadPageScrollsToTheEndOnceAfterTheFirstLoad_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("messages") << false;
        QTest::newRow("an empty thread") << true;
    }
    void threadPageScrollsToTheEndOnceAfterTheFirstLoad()
    {
        QFETCH(bool, empty);
        ContextFixture f;
        f.server().setFallback([empty](const loopback::Request& r) {
            if (r.path.endsWith(QLatin1String("/messages")))
                return loopback::Reply::json(200, empty ? QByteArray(R"({"status":"success","data":{"data":[]}})") : QByteArray(R"({"status":"success","data":{"data":[
                    {"id":"m1","message":"Hello","created_time":"2026-03-04T09:00:00Z","from":{"id":"c1","name":"Ben"}}]}})"));
            return loopback::Reply::json(200, R"({"status":"success","data":{"items":[]}})");
        });
        DirectMessageThreadPage page(f.env().services());
        QSignalSpy scrolls(&page, &DirectMessageThreadPage::scrollToEndRequested);
        page.setRouteArguments({{"conversationId", "t1"}, {"platform", "whatsapp"}, {"contactPhone", "+1555"}});
        page.start();
        QVERIFY(scrolls.isEmpty()); // the load runs with nothing loaded yet
        auto* source = static_cast<MessagingThreadConversationDataSource*>(page.source());
        QTRY_VERIFY(source->isLoaded());
        QVERIFY(settle());
        QCOMPARE(scrolls.size(), empty ? 0 : 1);
        page.retry();
        QTRY_COMPARE(f.server().count(QStringLiteral("GET"), QStringLiteral("/whatsapp/messaging/conversations/t1/messages")), 2);
        QVERIFY(settle());
        QCOMPARE(scrolls.size(), empty ? 0 : 1);
    }

    void threadPageBindsTheFirstPendingDraftAndDimsItWhileTyping()
    {
        ContextFixture f;
        f.server().setFallback([](const loopback::Request& r) {
            if (r.path.endsWith(QLatin1String("/messages")))
                return loopback::Reply::json(200, R"({"status":"success","data":{"data":[
                    {"id":"m1","message":"Hello","created_time":"2026-03-04T09:00:00Z","from":{"id":"c1","name":"Ben"}}]}})");
            return loopback::Reply::json(200, R"({"status":"success","data":{"items":[
                {"id":"pa-old","status":"APPROVED","payload":{"draftText":"Old"}},
                {"id":"pa-1","status":"PENDING","payload":{"draftText":"First"}},
                {"id":"pa-2","status":"PENDING","payload":{"draftText":"Second"}}]}})");
        });
        FloatingComposerSession& session = f.env().services().composerSession();
        DirectMessageThreadPage page(f.env().services());
        page.setRouteArguments({{"conversationId", "t1"}, {"pageId", "p1"}, {"platform", "facebook"}, {"recipientId", "c1"}});
        page.start();
        QTRY_VERIFY(page.canReply());
        QTRY_COMPARE(session.activePendingActionId(), std::optional<QString>(QStringLiteral("pa-1")));
        auto* drafts = qobject_cast<PendingActionsForThreadService*>(session.pendingActionsService());
        QVERIFY(drafts);
        drafts->upsertSnapshot(J(R"({"id":"pa-1","status":"REJECTED","payload":{"draftText":"First"}})"));
        QCOMPARE(session.activePendingActionId(), std::optional<QString>(QStringLiteral("pa-2")));

        auto* source = static_cast<MessagingThreadConversationDataSource*>(page.source());
        session.setMode(ComposerMode::you);
        session.setDraft(QStringLiteral("My own words"));
        f.env().clock().advance(std::chrono::milliseconds(599));
        QVERIFY(settle());
        QVERIFY(!source->takeoverActive());
        f.env().clock().advance(std::chrono::milliseconds(1));
        QTRY_VERIFY(source->takeoverActive());
        // Cleared within 600 ms of typing: the draft stays dimmed only if the rest holds.
        session.setDraft(QStringLiteral("My own words, more"));
        f.env().clock().advance(std::chrono::milliseconds(300));
        session.setDraft(QStringLiteral("   "));
        f.env().clock().advance(std::chrono::milliseconds(599));
        QVERIFY(settle());
        QVERIFY(source->takeoverActive());
        f.env().clock().advance(std::chrono::milliseconds(1));
        QTRY_VERIFY(!source->takeoverActive());
        // A mode change undims it too, after the rest.
        session.setDraft(QStringLiteral("Typed"));
        f.env().clock().advance(std::chrono::milliseconds(600));
        QTRY_VERIFY(source->takeoverActive());
        session.setMode(ComposerMode::youPlusAiRefine);
        f.env().clock().advance(std::chrono::milliseconds(600));
        QTRY_VERIFY(!source->takeoverActive());
        // No pending draft left: none is active.
        drafts->upsertSnapshot(J(R"({"id":"pa-2","status":"SUPERSEDED","payload":{"draftText":"Second"}})"));
        QCOMPARE(session.activePendingActionId(), std::optional<QString>());
        session.clearDraft();
    }
};

MORVANE_TEST(ThreadSourceTest)
#include "thread_source_test.moc"
