/*
 * Exercises the studio's publish, convert, ask and open-studio actions against a fixture with a
 * loopback server. A send passes from the action through the floating composer session to the chat
 * bound there, and leaves as a turn to the AI host; BoundChat does the binding and reads the last
 * turn back from the recorded requests. The sheet and message tests need no chat. Where a chat is
 * used, the fixture must exist first and outlive it, because the chat uses the fixture's services
 * until its destructor has run.
 */
#include "studio_fixture.h"

#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/side_panel/grids/convert_action.h"
#include "features/side_panel/content/publish_action.h"
#include "features/side_panel/panel/panel_header_actions.h"
#include "features/side_panel/studio/ask_trevik_dock.h"

#include <QSignalSpy>
#include <QTest>

using loopback::Reply;
using Kind = publish_rules::Kind;

namespace {

const QString kRespondPath = QStringLiteral("/conversation/respond");

// Takes the map by value so that the coroutine frame owns its copy; a reference could dangle once
// the caller's temporary is gone.
QCoro::Task<QVariantMap> connectionsOf(QVariantMap map) { co_return map; }

// A chat of "conv-1" bound to the root's floating composer; its turns reach the AI host.
struct BoundChat {
    // Held by reference and used again in the destructor, so declare the fixture before the
    // BoundChat.
    StudioFixture& f;
    ChatService chat;
    explicit BoundChat(StudioFixture& fixture)
        : f(fixture)
        , chat(fixture.env->services().interruptDecisions(), fixture.env->services().clock(), fixture.env->services().http(),
               fixture.env->services().frameSource())
    {
        // The stream contains only the end marker, so a turn finishes by itself without any answer
        // text. The route is in place before the chat can send anything.
        f.server().route(QStringLiteral("POST"), kRespondPath, Reply::stream({"data: [DONE]\n\n"}));
        await(chat.initializeConversation(QStringLiteral("conv-1")));
        // Attaching comes after the conversation is initialised, under the same id that the tests
        // give to the actions.
        f.env->services().composerSession().attach(&chat, QStringLiteral("conv-1"), nullptr);
    }
    ~BoundChat()
    {
        // Detached before it is disposed, so the session never points at a chat that has already
        // been shut down.
        f.env->services().composerSession().detach(&chat);
        chat.dispose();
    }
    // What the last turn sent: its command, artifact id and fingerprint.
    QStringList lastTurn()
    {
        // QTRY_VERIFY leaves its function with a plain return, which a function returning a list
        // cannot have, hence the void lambda. The wait only helps with the first turn; later the
        // count is already above zero, so finish awaiting a send before calling this.
        [&] { QTRY_VERIFY(f.server().count(QStringLiteral("POST"), kRespondPath) > 0); }();
        const Json body = requestJson(f.server().requestsTo("POST", kRespondPath).last());
        // A key missing from the body reads as an empty string, so a turn sent without an artifact
        // id or fingerprint fails the comparison instead of throwing.
        return {QString::fromStdString(body.value("command", std::string())), QString::fromStdString(body.value("activeArtifactId", std::string())),
                QString::fromStdString(body.value("fingerprint", std::string()))};
    }
};

} // namespace

class StudioActionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void publishMessage_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("message");
        // Two names are joined by "and" alone, three also get a comma before it. The note is
        // trimmed and follows as it is, with no full stop added.
        QTest::newRow("two, a note with blanks") << QStringList{"instagram", "twitter"} << "  keep it short  "
                                                 << "Publish this to Instagram and Twitter. Note: keep it short";
        QTest::newRow("three") << QStringList{"linkedin", "facebook", "twitter"} << ""
                               << "Publish this to LinkedIn, Facebook, and Twitter.";
        // A note of blanks counts as none, so the "Note:" part is left out altogether.
        QTest::newRow("one, blank note") << QStringList{"linkedin"} << "   " << "Publish this to LinkedIn.";
        // An unknown key stands in for its own label, in the spelling it was given.
        QTest::newRow("a key without a label") << QStringList{"mastodon"} << "" << "Publish this to mastodon.";
    }
    void publishMessage()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, note);
        QFETCH(QString, message);
        QCOMPARE(publish_rules::composeMessage(keys, note), message);
        QCOMPARE(publish_rules::joinWithAnd({}), QString());
    }

    // The platforms of each kind in their order; only connected ones can be ticked, each tick
    // goes to the end; a failed connections fetch leaves every platform unconnected.
    void publishSheet_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QStringList>("ticked");
        QTest::newRow("deck") << int(Kind::deck) << "linkedin" << QStringList{"linkedin"} << QStringList{"linkedin"};
        // Twitter is offered but not connected in this test, so its tap does nothing and only
        // LinkedIn ends up ticked.
        QTest::newRow("markdown") << int(Kind::markdown) << "linkedin twitter" << QStringList{"twitter", "linkedin"}
                                  << QStringList{"linkedin"};
        // Step by step: linkedin; linkedin, facebook; facebook; facebook, instagram; facebook,
        // instagram, linkedin. The third tap removes LinkedIn and the last one appends it again,
        // so the result follows the order of ticking and not the order of the rows.
        QTest::newRow("image: untick and tick again moves to the end")
            << int(Kind::image) << "twitter linkedin instagram facebook"
            << QStringList{"linkedin", "facebook", "linkedin", "instagram", "linkedin"} << QStringList{"facebook", "instagram", "linkedin"};
        // Facebook is connected, but a deck does not offer it, so the tap is ignored for that
        // reason alone.
        QTest::newRow("not offered") << int(Kind::deck) << "linkedin" << QStringList{"facebook"} << QStringList{};
    }
    void publishSheet()
    {
        QFETCH(int, kind);
        QFETCH(QString, offered);
        QFETCH(QStringList, taps);
        QFETCH(QStringList, ticked);
        // LinkedIn, Facebook and Instagram connected; Twitter is not.
        const QVariantMap connected{{"linkedin", true}, {"facebook", true}, {"instagram", true}, {"twitter", false}};
        PublishSheetModel sheet(Kind(kind), [connected] { return connectionsOf(connected); });
        // The taps must wait for the connections, because these decide which platforms can be
        // ticked.
        QTRY_VERIFY(!sheet.loading());
        QStringList keys;
        for (const QVariant& row : sheet.rows()) keys << row.toMap().value("key").toString();
        QCOMPARE(keys.join(QLatin1Char(' ')), offered);
        for (const QString& tap : taps) sheet.toggle(tap);
        QCOMPARE(sheet.selected(), ticked);
        QCOMPARE(sheet.canPublish(), !ticked.isEmpty());
        // Only kinds that offer Twitter reach this comparison; for a deck the loop checks nothing.
        for (const QVariant& row : sheet.rows()) {
            const QVariantMap map = row.toMap();
            if (map.value("key") == QLatin1String("twitter")) QCOMPARE(map.value("hint").toString(), QStringLiteral("Connect Twitter first"));
        }
    }

    void failedConnectionsLeavePublishDisabled()
    {
        StudioFixture f;
        f.server().route(QStringLiteral("GET"), QStringLiteral("/oauth/connections"), Reply::json(500, R"({"message":"down"})"));
        PublishSheetModel sheet(Kind::markdown);
        // Loading has to end after a failure too, or the sheet would stay busy for good. LinkedIn,
        // which can be ticked in publishSheet, then refuses the tap.
        QTRY_VERIFY(!sheet.loading());
        sheet.toggle(QStringLiteral("linkedin"));
        QVERIFY(!sheet.canPublish());
        QCOMPARE(sheet.rows().at(0).toMap().value("hint").toString(), QStringLiteral("Connect LinkedIn first"));
    }

    // Convert and publish need a backend id, a conversation and a bound chat.
    void enabledOnlyInAConversation_data()
    {
        QTest::addColumn<QString>("backendId");
        QTest::addColumn<QString>("conversation");
        QTest::addColumn<bool>("boundChat");
        QTest::addColumn<bool>("enabled");
        // The first row meets every condition, and each of the others takes away exactly one, so a
        // failing row points at the condition that is no longer checked.
        QTest::newRow("all there") << "d1" << "conv-1" << true << true;
        QTest::newRow("outside any conversation") << "d1" << "" << true << false;
        QTest::newRow("no bound chat") << "d1" << "conv-1" << false << false;
        QTest::newRow("no backend id") << "" << "conv-1" << true << false;
    }
    void enabledOnlyInAConversation()
    {
        QFETCH(QString, backendId);
        QFETCH(QString, conversation);
        QFETCH(bool, boundChat);
        QFETCH(bool, enabled);
        StudioFixture f;
        // Optional because one row runs without a chat. It is declared after the fixture and
        // before the actions, so the actions go first on the way out, then the chat, then the
        // fixture.
        std::optional<BoundChat> chat;
        if (boundChat) chat.emplace(f);
        FloatingComposerSession* session = &f.env->services().composerSession();
        PublishHeaderAction publish(f.env->services().toasts(), session, {}, OAuthRoot::of(f.env->services()));
        ConvertHeaderAction convert(f.env->services().toasts(), session, {});
        publish.setBackendArtifactId(backendId);
        publish.setConversationId(conversation);
        convert.setBackendArtifactId(backendId);
        convert.setConversationId(conversation);
        QCOMPARE(publish.enabled(), enabled);
        QCOMPARE(convert.enabled(), enabled);
        // Opening is tried in every row: a disabled action must ignore the call and leave the
        // sheet null, not merely look disabled.
        publish.open();
        QCOMPARE(publish.sheet() != nullptr, enabled);
    }

    // The sends reach the AI host with the artifact's id and the fingerprint of the moment of
    // sending: publish of an image, convert and the dock from the studio's buffer.
    void sendsCarryTheArtifact()
    {
        StudioFixture f;
        BoundChat chat(f);
        MarkdownBuffer* buffer = f.openDocument(QStringLiteral("m1"), "# Saga\n", true, QStringLiteral("conv-1"));
        FloatingComposerSession* session = &f.env->services().composerSession();

        PublishHeaderAction publish(f.env->services().toasts(), session, {}, OAuthRoot::of(f.env->services()));
        publish.setKindValue(int(Kind::image));
        publish.setBackendArtifactId(QStringLiteral("img-1"));
        publish.setConversationId(QStringLiteral("conv-1"));
        // The id and the fingerprint come from separate inputs: the turn below carries "img-1"
        // together with the fingerprint of this buffer, which was opened as "m1".
        publish.setArtifactObject(buffer);
        QVERIFY(await(publish.submit({"instagram", "twitter"}, QStringLiteral("  keep it short  "))));
        QCOMPARE(chat.lastTurn(), (QStringList{"Publish this to Instagram and Twitter. Note: keep it short", "img-1", buffer->fingerprint()}));
        // Each turn has to finish streaming before the next action sends through the same chat.
        QTRY_VERIFY(!chat.chat.isStreaming());

        // The studio's convert: the buffer's fingerprint after the edit, not the stored one.
        buffer->textController()->setText(QStringLiteral("# Saga\n\nEdited in the studio."));
        ConvertHeaderAction convert(f.env->services().toasts(), session, {});
        convert.setBufferObject(buffer);
        convert.setBackendArtifactId(QStringLiteral("m1"));
        convert.setConversationId(QStringLiteral("conv-1"));
        // The future yields true only for a send that was accepted, so this is checked before the
        // request is read.
        QVERIFY(await(convert.submit(ConvertSheetModel::ConvertTarget::slides, std::nullopt)));
        // The expected digest is computed from the literal text and not asked of the buffer, so a
        // fingerprint left over from before the edit would fail here.
        QCOMPARE(chat.lastTurn(), (QStringList{"Turn this document into a slide deck.", "m1",
                                                artifact_digest::sha256Hex(QByteArray("# Saga\n\nEdited in the studio."))}));
        QTRY_VERIFY(!chat.chat.isStreaming());

        // The dock is given no conversation id, unlike the two actions above; it gets the artifact
        // id and the buffer and works through the session.
        AskTrevikDockModel dock(f.env->services().toasts(), session, nullptr);
        dock.setBackendArtifactId(QStringLiteral("m1"));
        dock.setBuffer(buffer);
        QVERIFY(dock.available());
        QVERIFY(await(dock.send(QStringLiteral("  Tighten the opening.  "))));
        // The message arrives without its surrounding blanks.
        QCOMPARE(chat.lastTurn(), (QStringList{"Tighten the opening.", "m1", buffer->fingerprint()}));
        QTRY_VERIFY(!chat.chat.isStreaming());
    }

    // The dock: a blank message sends nothing, a second send while one runs is ignored, and
    // without a bound chat there is no dock.
    void dock()
    {
        StudioFixture f;
        FloatingComposerSession* session = &f.env->services().composerSession();
        // Built before any chat is attached, so the same dock is seen first without one and then
        // with one.
        AskTrevikDockModel dock(f.env->services().toasts(), session, nullptr);
        dock.setBackendArtifactId(QStringLiteral("m1"));
        QVERIFY(!dock.available());
        QVERIFY(!await(dock.send(QStringLiteral("Hello"))));
        BoundChat chat(f);
        // Attaching a chat to the session is enough to make the existing dock available; nothing
        // is set on the dock again.
        QVERIFY(dock.available());
        QVERIFY(!await(dock.send(QStringLiteral("   \n "))));
        // Settling gives a wrongly started request time to arrive, so the zero covers both the
        // refused "Hello" and the blank message.
        QVERIFY(settle());
        QCOMPARE(f.server().count(QStringLiteral("POST"), kRespondPath), 0);
        // Holding the reply keeps the first send unfinished, which makes the overlap with the
        // second one certain and not a matter of timing.
        f.server().setHeld(true);
        auto first = dock.send(QStringLiteral("Make it shorter"));
        QTRY_COMPARE(f.server().heldCount(), 1);
        QVERIFY(dock.sending());
        QVERIFY(!await(dock.send(QStringLiteral("And warmer"))));
        // Holding is switched off before the release, so later requests are answered at once.
        f.server().setHeld(false);
        f.server().releaseHeld();
        // The task can only be moved, not copied, so it is handed over to await. It still succeeds
        // although a second send was tried meanwhile.
        QVERIFY(await(std::move(first)));
        // The ignored second message was not queued either: one request is all that was sent.
        QCOMPARE(f.server().count(QStringLiteral("POST"), kRespondPath), 1);
        QVERIFY(!dock.sending());
        QCOMPARE(toastLines(f.env->services().toasts()).last(), QStringLiteral("success|Sent|Check the conversation, I'll bring changes back for you to review."));
        QTRY_VERIFY(!chat.chat.isStreaming());
    }

    // "Open studio": hidden without the manuscript stamp; a tap pushes the studio route with
    // the panel's open artifact.
    void openStudioPushesThePanelsArtifact()
    {
        StudioFixture f;
        // Leaves the router at /home, so the check after the first tap can tell a push from no
        // push.
        f.router->pop();
        // The document's metadata is empty, from which the lookup concludes that it is no
        // manuscript.
        f.server().route(QStringLiteral("GET"), QStringLiteral("/documents/d1"),
                         Reply::json(200, R"({"status":"success","data":{"id":"d1","createdAt":"2026-01-01T00:00:00Z","metadata":{}}})"));
        MarkdownBuffer* plain = f.openInline(QStringLiteral("Plain.md"), "# Plain\n", QStringLiteral("d1"));
        OpenStudioStamp stamp(f.deps(), *f.panel);
        stamp.setOpenId(f.panel->openArtifact()->id);
        stamp.setBuffer(plain);
        stamp.setDocumentId(QStringLiteral("d1"));
        // The answer comes from an asynchronous lookup, so the test waits for a definite "no"
        // before it taps.
        QTRY_COMPARE(int(plain->manuscript()), int(MarkdownBuffer::Manuscript::no));
        QVERIFY(!stamp.isManuscript());
        stamp.openStudio();
        QCOMPARE(f.router->currentPath(), QStringLiteral("/home"));

        MarkdownBuffer* book = f.openInline(QStringLiteral("Book.md"), "# Book\n", QStringLiteral("b 1"));
        // Marked before the stamp sees the buffer, so the answer is already known. The lookup
        // count therefore stays at 1, the one made for the plain document.
        book->markManuscript(true);
        stamp.setOpenId(f.panel->openArtifact()->id);
        stamp.setBuffer(book);
        stamp.setDocumentId(QStringLiteral("b 1"));
        QVERIFY(stamp.isManuscript());
        QCOMPARE(stamp.lookups(), 1);
        stamp.openStudio();
        // The id is one path segment, encoded.
        QCOMPARE(f.router->currentLocation(), QStringLiteral("/documents/manuscript/b%201/editor"));
        const ManuscriptOpenPayload payload = ManuscriptOpenPayload::fromVariant(f.router->currentPage()->state.extra);
        QVERIFY(payload.artifact.has_value());
        QCOMPARE(payload.artifact->id, f.panel->openArtifact()->id);
        // Compares pointers: the studio receives the very buffer open in the panel, not a copy, so
        // unsaved text goes along with it.
        QCOMPARE(payload.artifact->artifact.data(), static_cast<QObject*>(book));
    }
};

MORVANE_TEST(StudioActionsTest)
#include "actions_tests.moc"
