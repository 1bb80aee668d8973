/*
 * Drives the conversation page, the chats list and the files button against a loopback HTTP
 * server, some tests through the controllers alone and others through QML loaded in a window. The
 * usual path is to script the server's answers, open or build a controller, let requests and
 * layout settle, then read back properties, visible items or the requests the server recorded.
 * Scripting comes before opening, because a page or list may send as soon as it has its
 * conversation. The free helpers build JSON bodies and streamed replies, and load the page. The
 * fixture's rig supplies both the server and the core, so what a controller sends through the core
 * arrives at the server the test inspects.
 */
#include "support/kit_harness.h"
#include "support/sent_requests.h"
#include "support/settle.h"
#include "support/feature_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/test_message.h"

#include "features/chat/chat_feature.h"
#include "features/chat/view/chat_view_maker.h"
#include "features/chat/conversations/chats_list_controller.h"
#include "features/chat/conversations/conversation_page_controller.h"
#include "features/chat/service/chat_service.h"
#include "features/chat/service/chat_transcript_model.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "features/chat/conversation/conversation_data_source.h"
#include "features/chat/conversation/conversation_files.h"
#include "features/chat/rows/message_actions.h"
#include "features/chat/view/chat_view_controller.h"
#include "features/composer/input_bar_controller.h"
#include "features/composer/input_bar_maker.h"
#include "features/chat/conversations/suggestion_chips.h"

#include <QTest>

namespace {
// Builds one page of the list answer, with ids running from c<from> and from counted from 1. For
// (21, 10, 30) the page is 21 / 20 + 1 = 2, totalPages is (30 + 19) / 20 = 2 and hasNext is false,
// as 31 < 30 fails. For (1, 0, 0) the items are empty, the page is 1 and totalPages is 19 / 20 = 0
// in integer division.
QByteArray conversationList(int from, int count, int total)
{
    QByteArray items;
    for (int i = from; i < from + count; ++i) {
        if (!items.isEmpty()) items += ',';
        // The sources and messages vary by id: every third conversation is NEW_NEWS and every
        // fourth has no messages. Tests count on this: c4 is the list's row 3, and its preview
        // must be empty. The inner arg fills both markers of the message before it is pasted into
        // %3.
        items += QStringLiteral(R"({"id":"c%1","title":"Conversation %1","source":"%2","updatedAt":"2026-03-01T10:00:00Z","messages":%3})")
                     .arg(i)
                     .arg(i % 3 == 0 ? QStringLiteral("NEW_NEWS") : QStringLiteral("USER_INITIATED"))
                     .arg(i % 4 == 0 ? QStringLiteral("[]")
                                     : QStringLiteral(R"([{"id":"m%1","content":"Last words of conversation %1"}])").arg(i))
                     .toUtf8();
    }
    const int page = from / 20 + 1;
    // The items are pasted in first, so they must hold no percent-number marker of their own: the
    // next arg call fills the lowest marker it finds anywhere in the string, the pasted text
    // included.
    return QStringLiteral(R"({"status":"success","data":{"items":[%1],"pagination":{"page":%2,"limit":20,"total":%3,"totalPages":%4,"hasNext":%5}}})")
        .arg(QString::fromUtf8(items))
        .arg(page)
        .arg(total)
        .arg((total + 19) / 20)
        .arg(from + count < total ? QStringLiteral("true") : QStringLiteral("false"))
        .toUtf8();
}

// A streamed reply in conversation "c7": its id, the answer, the suggested prompts it offers
// (none when empty) and the end, a few milliseconds apart.
loopback::Reply streamedReply(const QString& answer, const QStringList& suggestions)
{
    QList<QByteArray> pieces;
    // Each piece is one whole server-sent event, ended by a blank line. The id comes first, so the
    // chat learns which conversation it is in before the text arrives.
    pieces << QByteArray("data: {\"type\":\"meta\",\"conversationId\":\"c7\"}\n\n");
    // The answer goes into the JSON without escaping, so callers must pass text with no double
    // quotes or backslashes.
    pieces << QStringLiteral("data: {\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true},\"text\":\"%1\"}\n\n").arg(answer).toUtf8();
    // An empty list must skip the event altogether: joined, it would give [""], one prompt with no
    // text. With two prompts the join supplies the inner quotes and comma, giving ["A","B"].
    if (!suggestions.isEmpty()) {
        pieces << QStringLiteral("data: {\"metadata\":{\"type\":\"suggestedPrompts\",\"suggestions\":[\"%1\"]}}\n\n")
                      .arg(suggestions.join(QStringLiteral("\",\"")))
                      .toUtf8();
    }
    pieces << QByteArray("data: {\"metadata\":{\"type\":\"complete\"}}\n\n") << QByteArray("data: [DONE]\n\n");
    return loopback::Reply::stream(pieces, 15);
}

// Reads the labels of the chips that can be seen, so chips that exist but are hidden do not count.
// A chip's label is taken from the first item findChild reaches under it, so the chip's text must
// stay that first item.
QStringList chipLabels(const KitHarness& kit)
{
    QStringList labels;
    for (QQuickItem* chip : kit.items(QStringLiteral("promptChip")))
        if (chip->isVisible()) labels << chip->findChild<QQuickItem*>()->property("text").toString();
    return labels;
}

// The conversation page shown with the controller its route made, in a window of that width.
bool loadConversationPage(KitHarness& kit, ConversationPageController* page, int width)
{
    // A null page, as when the route made no controller, gives false before any QML is loaded, so
    // the caller's check fails instead of binding null to the page. The controller goes in as a
    // required property of the window and is read there as window.page.
    return page
        && kit.load("required property ConversationPageController page\n"
                    "ConversationDetailPage { anchors.fill: parent; controller: window.page }",
                    width, 700, {}, {{QStringLiteral("page"), QVariant::fromValue(page)}});
}

// The answer of a conversation with three files of different kinds. The badge and popup tests
// expect the count of 3, and the id a3 and its name Budget.pdf are used by the test that opens a
// file, so changing them here changes what those tests must check.
QByteArray threeFiles()
{
    return R"({"artifacts":[{"artifactId":"a1","kind":"markdown","fileName":"Brief.md","downloadUrl":"https://example.com/a1.md"},)"
           R"({"artifactId":"a2","kind":"csv","fileName":"Numbers.csv","downloadUrl":"https://example.com/a2.csv"},)"
           R"({"artifactId":"a3","kind":"pdf","fileName":"Budget.pdf","downloadUrl":"https://example.com/a3.pdf"}]})";
}
} // namespace

// The conversation page's header, the chats list and the conversation's files button.
class ConversationPagesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FeatureRig<ChatFeature>> m_rig;
    // Both accessors dereference the rig, so they work only between init and cleanup. Qt Test
    // calls the _data functions before init, so those must not use them.
    loopback::Server& server() { return m_rig->server(); }
    Core& core() { return m_rig->core(); }
    // The page's controller as its route makes it.
    ConversationPageController* openConversation(const QString& id)
    {
        // An empty id means a new chat and becomes /conversation/new. Any other id is put into the
        // path as it is, so tests pass ids that need no percent-encoding.
        return m_rig->open<ConversationPageController>(QStringLiteral("/conversation/") + (id.isEmpty() ? QStringLiteral("new") : id));
    }

private Q_SLOTS:
    // Qt Test runs init and cleanup around each data row as well as each plain test, so rows do
    // not share a rig. Locals of a test body, such as windows and controllers built on the core,
    // are gone by the time cleanup destroys the rig they refer to.
    void init() { m_rig = std::make_unique<FeatureRig<ChatFeature>>(); }
    void cleanup() { m_rig.reset(); }

    void formatDate_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        const QDateTime morning(QDate(2026, 3, 10), QTime(9, 5));
        // The column holds a plain QDateTime, so an invalid one stands for "no time" and
        // formatDate() turns it into an empty optional.
        QTest::newRow("none") << QDateTime() << morning << "Unknown";
        // The hour is written without a leading zero: 9:05, not 09:05.
        QTest::newRow("this morning") << morning << QDateTime(QDate(2026, 3, 10), QTime(18, 0)) << "Today at 9:05";
        // 23 hours ago but on the day before: the calendar says yesterday.
        QTest::newRow("late last night") << QDateTime(QDate(2026, 3, 9), QTime(23, 30)) << QDateTime(QDate(2026, 3, 10), QTime(0, 15))
                                         << "Yesterday at 23:30";
        // From 8 March 20:00 to 10 March 9:05 is just over 37 hours, which holds only one full
        // day. The expected 2 therefore comes from counting calendar dates, not elapsed hours.
        QTest::newRow("two days") << QDateTime(QDate(2026, 3, 8), QTime(20, 0)) << morning << "2 days ago";
        // Past the range of "days ago" the date itself is shown, day first and without padding, so
        // 3 November is 3/11. By the clock this is 7 days and 20 hours, by the calendar 8 days.
        QTest::newRow("eight days") << QDateTime(QDate(2025, 11, 3), QTime(12, 0)) << QDateTime(QDate(2025, 11, 11), QTime(8, 0))
                                    << "3/11/2025";
    }
    void formatDate()
    {
        QFETCH(QDateTime, time);
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        const std::optional<QDateTime> t = time.isValid() ? std::optional<QDateTime>(time) : std::nullopt;
        // The current time is passed in rather than read, so the expected texts hold whenever the
        // test runs.
        QCOMPARE(ConversationPageController::formatDate(t, now), text);
    }

    void header_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shortTitle");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("created"); // a "Created" line other than "Unknown"
        // An empty body marks a row with no request to answer: header() then sets no route and
        // waits for none.
        QTest::newRow("new chat") << "new" << QByteArray() << "New Chat" << "New Chat" << "Direct message" << false;
        // The short title is the first 25 characters followed by three dots, 28 characters in all.
        QTest::newRow("30-character title")
            << "c1"
            << QByteArray(R"({"id":"c1","title":"Quarterly outreach plan draft","source":"NEW_NEWS","createdAt":"2026-03-01T10:00:00Z","messages":[{"id":"m1"}]})")
            << "Quarterly outreach plan draft" << "Quarterly outreach plan d..." << "NEW_NEWS" << true;
        // Two fallbacks at once: an empty title shows the conversation's id, and an answer without
        // a source shows OTHERS.
        QTest::newRow("untitled shows its id")
            << "c1" << QByteArray(R"({"id":"c1","title":"","createdAt":"2026-03-01T10:00:00Z","messages":[{"id":"m1"}]})") << "c1" << "c1" << "OTHERS" << true;
        // This answer succeeds and carries a title, yet the header ignores it because the messages
        // are empty. It must look the same as the failed load in the next row.
        QTest::newRow("no messages keeps the plain header")
            << "c1" << QByteArray(R"({"id":"c1","title":"Empty","messages":[]})") << "Chat" << "Chat" << "Direct message" << false;
        // The body "404" is a marker for header(), which answers with that status and an empty
        // object instead of sending the text.
        QTest::newRow("unknown id") << "c1" << QByteArray("404") << "Chat" << "Chat" << "Direct message" << false;
    }
    void header()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, body);
        QFETCH(QString, title);
        QFETCH(QString, shortTitle);
        QFETCH(QString, source);
        QFETCH(bool, created);
        if (!body.isEmpty())
            server().route(QStringLiteral("GET"), QStringLiteral("/conversations/c1"),
                           body == "404" ? loopback::Reply::json(404, "{}") : loopback::Reply::json(200, body));
        // Made before the page is opened, so that the requests the page sends on opening fall
        // within what is waited for below.
        SentRequests sent(server(), core().http());
        ConversationPageController* page = openConversation(id);
        QVERIFY(page);
        // Some rows expect the title the page has before any answer, "Chat", and would pass at
        // once. Waiting for the request to arrive, and then for its answer, makes them check the
        // header after the load.
        if (!body.isEmpty()) QVERIFY(server().waitForRequests(1));
        QVERIFY(sent.settleAnswered());
        QTRY_COMPARE(page->title(), title);
        QCOMPARE(page->shortTitle(), shortTitle);
        QCOMPARE(page->sourceText(), source);
        // The text depends on the moment it is compared with, so only whether a date is known is
        // checked.
        QCOMPARE(page->createdText() != QLatin1String("Unknown"), created);
        page->toggleExpanded();
        // One toggle from the closed state opens the details of any conversation with an id, even
        // one whose load failed. On a new chat the toggle does nothing.
        QCOMPARE(page->expanded(), id != QLatin1String("new"));
    }

    // The header follows the page's conversation: a new id loads its own header, and a late
    // answer for the old one is dropped.
    void headerReloadsForANewId()
    {
        // The 200 ms delay puts this answer after the one for c2, although c1 is asked for first.
        // That order is what the test is about.
        server().route(QStringLiteral("GET"), QStringLiteral("/conversations/c1"),
                       loopback::Reply::json(200, R"({"id":"c1","title":"First","messages":[{"id":"m1"}]})").withDelay(200));
        server().route(QStringLiteral("GET"), QStringLiteral("/conversations/c2"),
                       loopback::Reply::json(200, R"({"id":"c2","title":"Second","messages":[{"id":"m1"}]})"));
        SentRequests sent(server(), core().http());
        // Built directly rather than through the route, so that one controller can be moved from
        // one id to the next.
        ConversationPageController page(core());
        QCOMPARE(page.files()->conversationId(), QString());
        page.setConversationId(QStringLiteral("c1"));
        QCOMPARE(page.files()->conversationId(), QStringLiteral("c1"));
        page.setConversationId(QStringLiteral("c2"));
        // The header's files follow the conversation shown.
        QCOMPARE(page.files()->conversationId(), QStringLiteral("c2"));
        // This can pass while the answer for c1 is still on its way. The same title is therefore
        // checked again after all answers are in, when a header that took any answer without
        // regard to its id would show "First".
        QTRY_COMPARE(page.title(), QStringLiteral("Second"));
        QVERIFY(sent.settleAnswered()); // the first conversation's late answer is in
        QCOMPARE(page.title(), QStringLiteral("Second"));
    }

    void backTarget_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("target");
        // Only this origin has a way back of its own. Every other value, the empty one included,
        // falls back to the content page.
        QTest::newRow("from a notification") << "notifications" << "/notifications";
        QTest::newRow("from anywhere else") << "sidebar" << "/content";
        QTest::newRow("no origin") << "" << "/content";
    }
    void backTarget()
    {
        QFETCH(QString, from);
        QFETCH(QString, target);
        // The origin reaches the page as a route argument at construction; no conversation id is
        // needed to work out the target.
        ConversationPageController page(core(), {{QStringLiteral("from"), from}});
        QCOMPARE(page.fallbackBackTarget(), target);
    }

    void newChatPageHasNoChevronOrFiles()
    {
        KitHarness kit(core());
        QVERIFY2(loadConversationPage(kit, openConversation({}), 500), qPrintable(kit.errors()));
        QCOMPARE(kit.item(QStringLiteral("conversationTitle"))->property("text").toString(), QStringLiteral("New Chat"));
        QVERIFY(!kit.item(QStringLiteral("conversationChevron"))->isVisible());
        // The icon's object name ends in the conversation's id, so for a new chat nothing follows
        // the last dash. Either no such item or a hidden one is accepted, as the user sees the
        // same.
        QVERIFY(kit.item(QStringLiteral("mobile-files-icon-")) == nullptr || !kit.item(QStringLiteral("mobile-files-icon-"))->isVisible());
        // A real click on the title, not a call to the controller, so it covers the page's mouse
        // handling too. The details must stay hidden since a new chat has none to show.
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("conversationTitleArea"))));
        QVERIFY(!kit.item(QStringLiteral("conversationDetails"))->isVisible());
    }

    // The page hands the chat view its three starting prompts: a new chat offers them under the
    // empty transcript, and a conversation whose last reply suggests prompts shows those
    // instead. Laying either out, narrow or wide, starts no binding loop through the
    // transcript's height.
    void chatViewGetsThePagesPresets_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("chips");
        // Listed alphabetically, because the test sorts the labels it finds before comparing. The
        // controller's own order is different and is checked separately through the preset ids.
        const QStringList presets{"Assign task to", "Generate a Tweet", "Get Supporters List"};
        QTest::newRow("new chat") << "" << 500 << presets;
        QTest::newRow("new chat, wide") << "" << 1000 << presets;
        QTest::newRow("suggested prompts") << "c9" << 1000 << QStringList{"Draft it", "Shorter"};
        QTest::newRow("suggested prompts, narrow") << "c9" << 500 << QStringList{"Draft it", "Shorter"};
    }
    void chatViewGetsThePagesPresets()
    {
        QFETCH(QString, id);
        QFETCH(int, width);
        QFETCH(QStringList, chips);
        QByteArray items;
        // Thirty user messages make the transcript taller than the window, which is 700 high. Each
        // ends in a comma, so the array is only valid once the assistant's message below closes
        // it.
        for (int n = 1; n <= 30; ++n)
            items += QStringLiteral(R"({"id":"m%1","content":"Message %1 with a few words to wrap","metadata":{"role":"user"}},)").arg(n).toUtf8();
        // The prompts to show come from the last message, so this one must stay at the end.
        items += R"({"id":"m31","content":"Here it is.","metadata":{"role":"assistant","suggestedPrompts":["Draft it","Shorter"]}})";
        server().route(QStringLiteral("GET"), QStringLiteral("/conversations/c9"),
                       loopback::Reply::json(200, R"({"id":"c9","title":"Long","totalMessages":31,"messages":[)" + items + "]}"));
        server().route(QStringLiteral("GET"), QStringLiteral("/conversation/c9/run-status"), loopback::Reply::json(200, R"({"active":false})"));
        KitHarness kit(core());
        ConversationPageController* page = openConversation(id);
        QVERIFY2(loadConversationPage(kit, page, width), qPrintable(kit.errors()));
        // The page must hand over the controller it already owns. If the QML made another one, the
        // presets read below would not be those on screen.
        QCOMPARE(kit.item(QStringLiteral("conversationChatView"))->property("controller").value<QObject*>(), page->chatView());
        const QVariantList presets = page->chatView()->presets();
        QStringList ids;
        for (const QVariant& preset : presets) ids << preset.toMap().value(QStringLiteral("id")).toString();
        QCOMPARE(ids, (QStringList{"generate_tweet", "get_supporters", "assign_task"}));
        // A preset's prompt is longer than its label: the chip reads "Get Supporters List" but
        // stands for this whole sentence.
        QCOMPARE(presets.at(1).toMap().value(QStringLiteral("prompt")).toString(),
                 QStringLiteral("Get the list of my supporters and show them in a tabular format."));
        // The count is polled because a stored conversation first shows its suggestions when its
        // history has loaded. The labels are read only once the number is right.
        QTRY_COMPARE(kit.items(QStringLiteral("promptChip")).size(), chips.size());
        QStringList labels;
        for (QQuickItem* chip : kit.items(QStringLiteral("promptChip")))
            labels << chip->findChild<QQuickItem*>()->property("text").toString();
        labels.sort();
        QCOMPARE(labels, chips);
        // A binding loop is reported as a QML warning during layout, so the window has to settle
        // before the warnings are checked. Checked earlier, a loop that starts in a later pass
        // would go unseen.
        QVERIFY(settleWindow(kit.window()));
        NO_QML_WARNINGS();
    }

    // A new chat over three turns whose replies suggest different prompts, the last none: the
    // chips above the floating composer (bound to the page's chat, so the chat view shows none
    // of its own) are the latest reply's only, none after the last; and the header, "New Chat"
    // at first, takes the title the server gives the conversation the first turn made.
    void newChatFollowsItsTurns()
    {
        // A stored token with an hour left (3,600,000 ms) on the rig's clock, written before the
        // page is opened and the first message sent. The expiry must be counted from that clock,
        // not the machine's.
        await(m_rig->env().credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
        await(m_rig->env().credentials().write(QStringLiteral("token_expires_at"), QString::number(m_rig->clock().nowMs() + 3600000)));
        const QString respond = QStringLiteral("/conversation/respond");
        // Queued answers are used up in order, one for each turn, whereas a route gives the same
        // answer each time. The order here must therefore match the turns listed below.
        server().enqueue(QStringLiteral("POST"), respond, streamedReply(QStringLiteral("Three stories today."), {"Draft a reply", "Show me the stories"}));
        server().enqueue(QStringLiteral("POST"), respond, streamedReply(QStringLiteral("Here is the draft."), {"Make it shorter"}));
        server().enqueue(QStringLiteral("POST"), respond, streamedReply(QStringLiteral("Sent."), {}));
        server().route(QStringLiteral("GET"), QStringLiteral("/conversations/c7"),
                       loopback::Reply::json(200, R"({"id":"c7","title":"Stories about the launch","messages":[{"id":"m1"}]})"));
        server().route(QStringLiteral("GET"), QStringLiteral("/conversation/c7/run-status"), loopback::Reply::json(200, R"({"active":false})"));
        KitHarness kit(core());
        ConversationPageController* page = openConversation({});
        QVERIFY2(loadConversationPage(kit, page, 500), qPrintable(kit.errors()));
        QQuickItem* title = kit.item(QStringLiteral("conversationTitle"));
        QCOMPARE(title->property("text").toString(), QStringLiteral("New Chat"));
        // Taken from the QML item rather than from the page object, so the messages are sent
        // through the view that is on screen.
        auto* view = qobject_cast<ChatViewController*>(kit.item(QStringLiteral("conversationChatView"))->property("controller").value<QObject*>());
        QVERIFY(view);
        auto* chat = qobject_cast<ChatService*>(view->chatObject());
        // Until the view is bound to the composer it may still show chips of its own, so the
        // checks for none inside the loop need this first.
        QTRY_VERIFY(view->composerBound());
        // Follows the page's chat the way the strip above the composer does, without loading the
        // composer. Its labels are built afresh from the current chips at each call, so they can
        // be polled.
        LiveSuggestions strip;
        strip.setChat(chat);
        const auto stripLabels = [&strip] {
            QStringList labels;
            for (const SuggestionChip& chip : strip.chips()) labels << chip.label;
            return labels;
        };

        // Each text is paired with the prompts its own reply offers. The last pair is empty to
        // show that a reply without suggestions clears those of the turn before.
        const QList<QPair<QString, QStringList>> turns{{QStringLiteral("What's new?"), {"Draft a reply", "Show me the stories"}},
                                                       {QStringLiteral("Draft a reply"), {"Make it shorter"}},
                                                       {QStringLiteral("Send it"), {}}};
        for (const auto& [text, chips] : turns) {
            QVERIFY(await(view->handleSendMessage(text, {}, std::nullopt)));
            // Both flags have to be down before the turn counts as over; with either still up, the
            // next message would go out during this one.
            QTRY_VERIFY(!chat->isStreaming() && !chat->isSending());
            QTRY_COMPARE(title->property("text").toString(), QStringLiteral("Stories about the launch"));
            QTRY_COMPARE(stripLabels(), chips);
            // The window's own chips are checked after the strip has its new labels, so that a
            // chip drawn in both places would be caught.
            QVERIFY(chipLabels(kit).isEmpty());
        }
        // Exactly one request for each turn: none was sent twice, and the three queued answers are
        // used up.
        QCOMPARE(server().count(QStringLiteral("POST"), respond), 3);
        QVERIFY(kit.item(QStringLiteral("conversationChevron"))->isVisible());
        QVERIFY(kit.item(QStringLiteral("mobile-files-icon-c7")));
        // The files follow the conversation the first turn made.
        QCOMPARE(page->files()->conversationId(), QStringLiteral("c7"));
        NO_QML_WARNINGS();
    }

    // A server that names the conversation only later: the header says "New Chat" (never the
    // id) until a turn ends after the name was given, and then shows it.
    void madeConversationNamedLater()
    {
        await(m_rig->env().credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
        await(m_rig->env().credentials().write(QStringLiteral("token_expires_at"), QString::number(m_rig->clock().nowMs() + 3600000)));
        const QString respond = QStringLiteral("/conversation/respond");
        // A route this time, as each of the three messages may get the same reply; only the
        // conversation's title changes during the test.
        server().route(QStringLiteral("POST"), respond, streamedReply(QStringLiteral("Noted."), {}));
        const QString conversation = QStringLiteral("/conversations/c7");
        server().route(QStringLiteral("GET"), conversation, loopback::Reply::json(200, R"({"id":"c7","title":"","messages":[{"id":"m1"}]})"));
        // The header follows the chat of the chat view its page made.
        ConversationPageController* made = openConversation({});
        QVERIFY(made);
        ConversationPageController& page = *made;
        ChatService& chat = *page.chatView()->chat();
        QVERIFY(await(chat.sendMessage(QStringLiteral("Remember the launch"))));
        QTRY_VERIFY(!chat.isStreaming());
        // The header loads by a request of its own, which can still be under way when the stream
        // has ended, so it is polled separately.
        QTRY_VERIFY(page.loaded());
        QCOMPARE(page.shownConversationId(), QStringLiteral("c7"));
        QVERIFY(page.hasConversationId());
        // The id is known and the answer is in, but its title is empty. A stored conversation
        // would show its id here, as the untitled row of the header test does; one made from a new
        // chat keeps "New Chat".
        QCOMPARE(page.title(), QStringLiteral("New Chat"));

        // Setting the same path again changes the answer from here on. Nothing on the page is told
        // of it, so the new title can appear only if the end of the next turn makes the header ask
        // again.
        server().route(QStringLiteral("GET"), conversation,
                       loopback::Reply::json(200, R"({"id":"c7","title":"The launch","messages":[{"id":"m1"}]})"));
        QVERIFY(await(chat.sendMessage(QStringLiteral("And the date"))));
        QTRY_VERIFY(!chat.isStreaming());
        QTRY_COMPARE(page.title(), QStringLiteral("The launch"));
        // Named, the header asks no more after later turns (its asks are one message long).
        const auto headerAsks = [&] {
            // The chat view can ask for its history on this same path with a larger limit, so only
            // requests with a limit of 1 count as the header's.
            int n = 0;
            for (const loopback::Request& r : server().requestsTo(QStringLiteral("GET"), conversation))
                n += r.queryValue(QStringLiteral("limit")) == QLatin1String("1") ? 1 : 0;
            return n;
        };
        const int asked = headerAsks();
        // One ask after the first turn and one after the second are the least that explains the
        // title. More are allowed, since what matters is that the number stops growing.
        QVERIFY(asked >= 2);
        QVERIFY(await(chat.sendMessage(QStringLiteral("Thanks"))));
        QTRY_VERIFY(!chat.isStreaming());
        // Gives an unwanted request time to reach the server. Without it the equal count could
        // merely mean that the request had not arrived yet.
        QVERIFY(settle());
        QCOMPARE(headerAsks(), asked);
    }

    // A chat with its own input bar (the add-widget chat): the button is Stop while the reply
    // streams and Send again once it ended.
    void ownInputBarOffersSendAfterTheReply()
    {
        await(m_rig->env().credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
        await(m_rig->env().credentials().write(QStringLiteral("token_expires_at"), QString::number(m_rig->clock().nowMs() + 3600000)));
        // The reply's pieces wait until the test lets them go, so the streaming state is seen.
        loopback::Reply reply = streamedReply(QStringLiteral("I'll watch that."), {"Watch more"});
        reply.holdPieces = true;
        server().route(QStringLiteral("POST"), QStringLiteral("/conversation/respond"), reply);
        // Its maker sets it up with an input bar of its own, as the add-widget sheet's does.
        ChatViewMaker chats(core(), [](ChatViewController& view) { view.setUsesComposer(false); });
        InputBarMaker bars(core());
        KitHarness kit(core());
        // The QML calls both makers itself: the first makes the chat's controller, and the second
        // makes a bar for that very controller. The test then reaches the chat through latest()
        // and the bar through its item.
        QVERIFY2(kit.load("required property ChatViewMaker chats\nrequired property InputBarMaker bars\n"
                          "ChatView { id: chat; anchors.fill: parent; controller: window.chats.make()\n"
                          "  inputBar: Component { DesktopInputBar { controller: window.bars.make(chat.controller) } } }",
                          600, 700, {},
                          {{QStringLiteral("chats"), QVariant::fromValue(&chats)}, {QStringLiteral("bars"), QVariant::fromValue(&bars)}}),
                 qPrintable(kit.errors()));
        QVERIFY(chats.latest());
        QVERIFY(!chats.latest()->usesComposer());
        auto* bar = qobject_cast<InputBarController*>(kit.item(QStringLiteral("chatInputBar"))->property("controller").value<QObject*>());
        QVERIFY(bar);
        // The bar's controller goes with the chat's it sends through.
        QCOMPARE(bar->parent(), chats.latest());
        QQuickItem* icon = kit.item(QStringLiteral("sendIcon"));
        QVERIFY(icon);
        // The icon follows the text and the state of the reply: "send" with text waiting, "square"
        // while streaming, "mic" when idle with nothing typed. The test passes through send,
        // square, mic and send again.
        bar->setText(QStringLiteral("Watch the egg prices"));
        QCOMPARE(icon->property("name").toString(), QStringLiteral("send"));
        bar->pressSend();
        QTRY_COMPARE(icon->property("name").toString(), QStringLiteral("square"));
        // The held count shows that the reply has reached the point where the server keeps its
        // pieces back. Checking the icon again after settling shows that Stop stays for as long as
        // the stream is open, not just for a moment.
        QTRY_COMPARE(server().heldCount(), 1);
        QVERIFY(settle());
        QCOMPARE(icon->property("name").toString(), QStringLiteral("square"));
        server().releaseHeld();
        // The icon is "mic" and not "send" because pressing send emptied the field. Typing again
        // brings "send" back, which shows that the bar has left its streaming state.
        QTRY_COMPARE(icon->property("name").toString(), QStringLiteral("mic"));
        bar->setText(QStringLiteral("And the milk prices"));
        QCOMPARE(icon->property("name").toString(), QStringLiteral("send"));
        NO_QML_WARNINGS();
    }

    void chatsListPages()
    {
        // Thirty conversations in two answers: c1 to c20, which says more follow, then c21 to c30,
        // which says none do. They are queued, so a load at the wrong moment would use up the
        // second page.
        server().enqueue(QStringLiteral("GET"), QStringLiteral("/conversations"), loopback::Reply::json(200, conversationList(1, 20, 30)));
        server().enqueue(QStringLiteral("GET"), QStringLiteral("/conversations"), loopback::Reply::json(200, conversationList(21, 10, 30)));
        auto* chats = m_rig->open<ChatsListController>(QStringLiteral("/content"));
        QVERIFY(chats);
        PagedListModel* list = chats->list();
        list->start();
        QTRY_COMPARE(list->count(), 20);
        QCOMPARE(server().requests().last().queryValue(QStringLiteral("limit")), QStringLiteral("20"));
        SentRequests sent(server(), core().http());
        // The point where the next page is asked for lies between 790 and 810 of 1000. The first
        // call must send nothing, which is checked only after settling, as a stray request would
        // take a moment to show.
        list->onScroll(790, 1000);
        QVERIFY(sent.settle());
        QCOMPARE(server().requests().size(), 1);
        list->onScroll(810, 1000);
        QTRY_COMPARE(list->count(), 30);
        QCOMPARE(server().requests().last().queryValue(QStringLiteral("page")), QStringLiteral("2"));
        // Row 0 is c1, which has a message to preview. Row 3 is c4, one of the ids that
        // conversationList() gives an empty message array.
        const QModelIndex withMessages = list->index(0);
        const QModelIndex withoutMessages = list->index(3);
        QCOMPARE(list->data(withMessages, ChatsListController::PreviewRole).toString(), QStringLiteral("Last words of conversation 1"));
        QCOMPARE(list->data(withoutMessages, ChatsListController::PreviewRole).toString(), QString());
        // The id is percent-encoded for the route: the space in "a b" becomes %20.
        QCOMPARE(ChatsListController::conversationRoute(QStringLiteral("a b")), QStringLiteral("/conversation/a%20b"));
    }

    void chatsListEmpty()
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/conversations"), loopback::Reply::json(200, conversationList(1, 0, 0)));
        KitHarness kit(core());
        QVERIFY2(kit.load("required property ChatsListController chats\nContentPage { anchors.fill: parent; controller: window.chats }",
                          700, 700, {}, {{QStringLiteral("chats"), QVariant::fromValue(m_rig->open<ChatsListController>(QStringLiteral("/content")))}}),
                 qPrintable(kit.errors()));
        QTRY_VERIFY(kit.item(QStringLiteral("chatsEmpty")) != nullptr);
        QStringList texts;
        for (QQuickItem* child : kit.item(QStringLiteral("chatsEmpty"))->findChildren<QQuickItem*>()) {
            const QString t = child->property("text").toString();
            // Icons are passed over by class name, so that a glyph held in a text property is not
            // taken for a caption.
            if (!t.isEmpty() && child->metaObject()->className() != QByteArray("Icon")) texts << t;
        }
        QVERIFY2(texts.contains(QStringLiteral("No conversations yet")), qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("Start a new conversation to see it here")));
    }

    // The badge keeps its count while the list reloads; a refresh tick for another
    // conversation loads nothing, one for this conversation or none reloads.
    void filesFollowTheirConversation()
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/conversations/c1/artifacts"), loopback::Reply::json(200, threeFiles()));
        ArtifactPanelController panel(m_rig->env().preferences(), core().clock(), core().frameSource());
        ConversationFilesState files(core().http());
        // The panel brings the refresh ticks and also receives the opened file, so it is set
        // before the conversation's files are loaded.
        files.setPanel(&panel);
        files.setConversationId(QStringLiteral("c1"));
        QTRY_COMPARE(files.count(), 3);
        QVERIFY(!files.loading());
        // Counts the requests for the first conversation's files only. Loads for another
        // conversation go to another path and leave this number alone.
        const auto loads = [this] { return server().count(QStringLiteral("GET"), QStringLiteral("/conversations/c1/artifacts")); };
        QCOMPARE(loads(), 1);

        SentRequests sent(server(), core().http());
        panel.bumpConversationArtifactsRefresh(QStringLiteral("other"));
        QVERIFY(sent.settle());
        QCOMPARE(loads(), 1);

        panel.bumpConversationArtifactsRefresh(QStringLiteral("c1"));
        // Read straight after the tick, before the event loop can deliver an answer, so these two
        // lines see the state during the reload: loading is set and the old count of 3 is still
        // there.
        QVERIFY(files.loading());
        QCOMPARE(files.count(), 3);
        QTRY_VERIFY(!files.loading());
        QCOMPARE(loads(), 2);
        panel.bumpConversationArtifactsRefresh(std::nullopt);
        QTRY_COMPARE(loads(), 3);

        // A PDF opens from its link, without a download.
        files.open(QStringLiteral("a3"));
        QCOMPARE(panel.artifactTitle(), QStringLiteral("Budget.pdf"));

        // How long ago a file was bound is read on its client's clock, the root's.
        const QString twoHoursAgo = core().clock().now().addSecs(-2 * 3600).toUTC().toString(Qt::ISODate);
        server().route(QStringLiteral("GET"), QStringLiteral("/conversations/c9/artifacts"),
                       loopback::Reply::json(200, QStringLiteral(R"({"artifacts":[{"artifactId":"b1","kind":"markdown","fileName":"Bound.md","boundAt":"%1"},)"
                                                                 R"({"artifactId":"b2","kind":"markdown","fileName":"Unbound.md"}]})")
                                                      .arg(twoHoursAgo)
                                                      .toUtf8()));
        files.setConversationId(QStringLiteral("c9"));
        QTRY_COMPARE(files.count(), 2);
        QTRY_VERIFY(!files.loading());
        const QVariantList rows = files.rows();
        QCOMPARE(rows.at(0).toMap().value(QStringLiteral("boundText")).toString(), QStringLiteral("2h ago"));
        // The second file has no bound time at all, which must read as "Never" and not as a very
        // old date.
        QCOMPARE(rows.at(1).toMap().value(QStringLiteral("boundText")).toString(), QStringLiteral("Never"));
    }

    void filesButtonAndPopup()
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/conversations/c1/artifacts"), loopback::Reply::json(200, threeFiles()));
        server().route(QStringLiteral("GET"), QStringLiteral("/conversations/c2/artifacts"), loopback::Reply::json(200, R"({"artifacts":[]})"));
        KitHarness kit(core());
        SentRequests sent(server(), core().http());
        ConversationFilesState files(core().http());
        // The conversation without files comes first, so the hidden button is checked before it
        // has ever been shown.
        files.setConversationId(QStringLiteral("c2"));
        QVERIFY2(kit.load("required property ConversationFilesState files\n"
                          "ConversationFilesIcon { objectName: \"files\"; x: 300; y: 10; files: window.files }",
                          700, 500, {}, {{QStringLiteral("files"), QVariant::fromValue(&files)}}),
                 qPrintable(kit.errors()));
        QQuickItem* icon = kit.item(QStringLiteral("files"));
        // The button is hidden before the answer as well, so the check has to wait for the empty
        // list to arrive. Zero width matters too: a hidden icon that kept its width would leave a
        // gap beside its neighbours.
        QVERIFY(sent.settleAnswered());
        QVERIFY(settleWindow(kit.window()));
        QVERIFY(!kit.item(QStringLiteral("filesIconButton"))->isVisible());
        QCOMPARE(icon->implicitWidth(), 0.0);
        files.setConversationId(QStringLiteral("c1"));
        QTRY_VERIFY(kit.item(QStringLiteral("filesIconButton"))->isVisible());
        QCOMPARE(kit.item(QStringLiteral("filesCountText"))->property("text").toString(), QStringLiteral("3"));
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("filesIconButton"))));
        // The rows are made when the popup opens, so they are polled before the second one is
        // picked by position.
        QTRY_COMPARE(kit.items(QStringLiteral("fileRow")).size(), 3);
        QQuickItem* second = kit.items(QStringLiteral("fileRow")).at(1);
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(second));
        QObject* popup = kit.object(QStringLiteral("filesPopup"));
        QTRY_VERIFY(!popup->property("visible").toBool());
    }

    // A chat view of its own opens the conversation from the main API and reaches back a page
    // when scrolled near the top, once it has been shown at its end.
    void chatViewLoadsItsHistoryAndOlderPages()
    {
        // Builds one page holding messages from to to, both included, while total tells the client
        // how many the conversation has. Pages are numbered from the newest, so page 1 is 71 to
        // 120 and page 2 is 21 to 70.
        auto page = [](int from, int to, int total) {
            QByteArray items;
            for (int n = from; n <= to; ++n) {
                if (!items.isEmpty()) items += ',';
                items += QStringLiteral(R"({"id":"m%1","content":"Message %1","metadata":{"role":"user"}})").arg(n).toUtf8();
            }
            return QStringLiteral(R"({"id":"c9","title":"Long","totalMessages":%1,"messages":[%2]})").arg(total).arg(QString::fromUtf8(items)).toUtf8();
        };
        server().enqueue(QStringLiteral("GET"), QStringLiteral("/conversations/c9"), loopback::Reply::json(200, page(71, 120, 120)));
        server().enqueue(QStringLiteral("GET"), QStringLiteral("/conversations/c9"), loopback::Reply::json(200, page(21, 70, 120)));
        server().route(QStringLiteral("GET"), QStringLiteral("/conversation/c9/run-status"), loopback::Reply::json(200, R"({"active":false})"));
        ChatViewController view(core());
        view.setRouteArguments({{"conversationId", "c9"}});
        view.start();
        QTRY_COMPARE(view.chat()->transcriptModel()->count(), 50);
        QCOMPARE(server().requestsTo(QStringLiteral("GET"), QStringLiteral("/conversations/c9")).first().queryValue(QStringLiteral("limit")),
                 QStringLiteral("50"));
        // Freshly laid out, the list starts at its top: that is not the user reaching back.
        view.setScrollTopOffset(40);
        QVERIFY(!view.chat()->isLoadingOlder());
        // Tells the view that the list has been at its end. The same offset of 40 that was ignored
        // above now counts as the user reaching back, while 400 is still too far from the top.
        view.setScrollMetrics(0, 5000, true);
        view.setScrollTopOffset(400);
        QVERIFY(!view.chat()->isLoadingOlder());
        QCOMPARE(server().requestsTo(QStringLiteral("GET"), QStringLiteral("/conversations/c9")).size(), 1);
        view.setScrollTopOffset(40);
        // The flag is up as soon as the offset is set, before any answer. The transcript then
        // grows from 50 to 100 of the 120 messages.
        QVERIFY(view.chat()->isLoadingOlder());
        QTRY_COMPARE(view.chat()->transcriptModel()->count(), 100);
        QCOMPARE(server().requestsTo(QStringLiteral("GET"), QStringLiteral("/conversations/c9")).last().queryValue(QStringLiteral("page")),
                 QStringLiteral("2"));
        view.dispose();
    }

    // Older messages put in front while the user reads: the row on screen stays where it is.
    void olderRowsKeepTheVisibleRowInPlace()
    {
        ChatService chat(core().interruptDecisions(), core().clock(), core().http(), core().frameSource());
        auto page = [](int from, int to) {
            QList<Message> out;
            for (int n = from; n <= to; ++n) {
                TestMessage m(QStringLiteral("m%1").arg(n));
                m.content(QStringLiteral("Message number %1 of the long history").arg(n));
                m.at(QDateTime(QDate(2026, 3, 1), QTime(8, 0)).addSecs(60 * n));
                // Odd numbers are the user's messages and even ones the assistant's, so the list
                // mixes both kinds of row, which may differ in height.
                if (n % 2) m.outbound().role(QStringLiteral("user"));
                else m.inbound().role(QStringLiteral("assistant"));
                out << m;
            }
            return out;
        };
        // Put straight into the model, so no request is involved and the test decides exactly when
        // the older messages arrive.
        chat.transcriptModel()->setMessages(page(51, 100));
        ChatServiceConversationDataSource source(&chat);
        KitHarness kit(core());
        QVERIFY2(kit.load("ConversationView { objectName: \"view\"; anchors.fill: parent; emptyState: Component { Item {} } }", 600, 600),
                 qPrintable(kit.errors()));
        QQuickItem* view = kit.item(QStringLiteral("view"));
        view->setProperty("source", QVariant::fromValue<QObject*>(&source));
        auto* list = qvariant_cast<QQuickItem*>(view->property("listView"));
        QTRY_VERIFY(list->property("count").toInt() >= 50);
        list->setProperty("contentY", 40);  // near the top, where the older page is asked for
        QVERIFY(settleWindow(kit.window()));
        // Finds a row by its message id, because its index does not last: m56 is at index 5 now
        // and at 55 once fifty rows stand before it. A list may also drop or hide its delegates,
        // so null is a normal result and callers must allow for it.
        auto rowOf = [&kit](const QString& id) -> QQuickItem* {
            for (QQuickItem* row : kit.items(QStringLiteral("chatMessageRow")))
                if (row->property("messageId").toString() == id && row->isVisible()) return row;
            return nullptr;
        };
        QQuickItem* before = nullptr;
        QTRY_VERIFY((before = rowOf(QStringLiteral("m56"))) != nullptr);
        const qreal y = before->mapToScene(QPointF(0, 0)).y();
        // Has to come before the model changes, as it is the present top row that is remembered.
        // The check on heldIndex keeps the test from going on with nothing held.
        QMetaObject::invokeMethod(view, "holdTopRow");
        QVERIFY2(view->property("heldIndex").toInt() >= 0, "no row held");
        // The model is given the whole list again, older messages first, rather than an insertion.
        // The view therefore gets no hint about which rows are new.
        QList<Message> all = page(1, 50);
        all << chat.messages();
        chat.transcriptModel()->setMessages(all);
        // Back where it was once the rows around it have settled, and still there a moment later
        // (a jump to the top would move it by the height of the 50 rows put in front).
        auto yOf = [&rowOf]() {
            QQuickItem* after = rowOf(QStringLiteral("m56"));
            // A missing row gives a value far outside the window, so it can never pass for one
            // that stayed within a pixel of its place.
            return after ? after->mapToScene(QPointF(0, 0)).y() : -1e6;
        };
        QTRY_VERIFY2(qAbs(yOf() - y) <= 1, qPrintable(QStringLiteral("moved from %1 to %2").arg(y).arg(yOf())));
        QVERIFY(settleWindow(kit.window()));
        // The second check comes after animations as well, since a late scroll or a row settling
        // its height could still move the list after the first check passed.
        QVERIFY(waitForAnimations(kit.window()));
        QVERIFY2(qAbs(yOf() - y) <= 1, qPrintable(QStringLiteral("then moved from %1 to %2").arg(y).arg(yOf())));
    }

    // The chats list with a dozen conversations beside a conversation whose user message is
    // being edited, in both themes.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        server().route(QStringLiteral("GET"), QStringLiteral("/conversations"), loopback::Reply::json(200, conversationList(1, 12, 12)));
        ChatService chat(core().interruptDecisions(), core().clock(), core().http(), core().frameSource());
        // The direction is set to match the role: user messages are outbound, all others inbound.
        // The minutes keep the four messages in order.
        auto message = [](const QString& id, const QString& role, const QString& content, int minute) {
            TestMessage m(id);
            m.content(content).at(QDateTime(QDate(2026, 3, 1), QTime(15, minute))).role(role);
            if (role == QLatin1String("user")) m.outbound();
            else m.inbound();
            return m.build();
        };
        chat.transcriptModel()->setMessages(
            {message("u1", "user", "Which stories about the council vote matter most?", 1),
             message("a1", "assistant", "The **transit piece** matters most: it is shared widely and quotes you directly.", 2),
             message("u2", "user", "Draft a short reply to the reporter.", 3),
             message("a2", "assistant", "Here is a short reply that keeps to the facts and thanks the reporter.", 4)});
        ChatServiceConversationDataSource source(&chat);
        KitHarness kit(core());
        QVERIFY2(kit.load("required property ChatsListController chats\n"
                          "Rectangle { anchors.fill: parent; color: AppTheme.bg\n"
                          " Row { anchors.fill: parent\n"
                          "  ContentPage { width: 560; height: parent.height; controller: window.chats }\n"
                          "  ConversationView { objectName: \"view\"; width: parent.width - 560; height: parent.height;"
                          " emptyState: Component { Item {} } } } }", 1280, 860, {},
                          {{QStringLiteral("chats"), QVariant::fromValue(m_rig->open<ChatsListController>(QStringLiteral("/content")))}}),
                 qPrintable(kit.errors()));
        AppTheme::of(kit.services()).setDark(dark);
        kit.item(QStringLiteral("view"))->setProperty("source", QVariant::fromValue<QObject*>(&source));
        // All twelve cards and both user messages must exist before the picture is taken. The two
        // editable items also make index 1 below the second user message, the one being edited.
        QTRY_COMPARE(kit.items(QStringLiteral("conversationCard")).size(), 12);
        QTRY_COMPARE(kit.items(QStringLiteral("editableUserMessage")).size(), 2);
        QQuickItem* edited = kit.items(QStringLiteral("editableUserMessage")).at(1);
        auto* edit = qvariant_cast<MessageEditState*>(edited->property("editState"));
        QVERIFY(edit);
        // Editing begins before the draft is set, so the picture shows the draft in an open
        // editor. The editor's visibility is polled because it follows the state through bindings.
        edit->startEdit();
        edit->setDraft(QStringLiteral("Draft a short, friendly reply to the reporter and mention the transit plan."));
        QTRY_VERIFY(edited->findChild<QQuickItem*>(QStringLiteral("messageEditor"))->isVisible());
        // Each theme has its own file name, so the second row does not overwrite the first row's
        // picture.
        const QString name = dark ? QStringLiteral("conversations_dark.png") : QStringLiteral("conversations_light.png");
        QVERIFY(!saveGalleryShot(kit.window(), QStringLiteral(MORVANE_CONVERSATIONS_SHOTS_OUT), name).isNull());
    }
};

// The test class carries Q_OBJECT but is defined in a source file, not a header, so its generated
// moc code has to be included here, after the class is complete.
MORVANE_TEST(ConversationPagesTest)
#include "conversation_pages_test.moc"
