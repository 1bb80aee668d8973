/*
 * Drives the floating composer's host through its input bars, its mode switch and its path, with
 * fakes behind the messaging calls and a loopback server behind the chat. Text typed into a bar
 * goes to the session's draft, and a send then ends at the literal sender, the drafter, the
 * attached chat or the new-conversation callback. The tests compare what arrived there with the
 * text left in the bar and the toast shown. A fresh rig is built for each data row, and a chat
 * attached to its session must be detached before that chat is destroyed.
 */
#include "composer_fakes.h"
#include "composer_tests.h"

#include "support/fake_frame_scheduler.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "features/chat/service/chat_service.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "state/floating_composer_session.h"
#include "features/composer/floating_composer_host.h"

#include <QtTest>

#include <memory>

namespace {

// One host wired to a session, an artifact panel and the fakes. The constructor body runs after
// all members are built, so it can hand over fakes that are declared further down.
struct HostRig {
    HostRig()
    {
        env.services().http().init();
        env.services().toasts().attachLayer();
        host.setSession(&session);
        host.setPanel(&panel);
        host.setMessaging(sender, drafter);
        // Returning true reports the text as taken, which lets the bar clear itself. Missing
        // attachments and an empty list are both recorded as "+0".
        host.setNewConversation([this](const QString& text, const std::optional<QList<Attachment>>& attachments) {
            newConversations << text + QStringLiteral("+") + QString::number(attachments ? attachments->size() : 0);
            return true;
        });
    }
    // Without a thread id the phone number stays empty while the recipient keeps a name. That is
    // the binding for which the host reports that it cannot reach the conversation.
    void bindThread(bool withThreadId, bool paActive)
    {
        session.declareCapabilities(ComposerCapabilities::make(
            {.literalBinding = LiteralSendBinding::whatsappDm({.contactPhone = withThreadId ? QStringLiteral("+4470") : QString(),
                                                               .recipientName = QStringLiteral("Mia")})}));
        // Marks "pa-1" as the draft awaiting a decision, so a send in You mode declines it and a
        // draft request regenerates it.
        if (paActive) session.bindActivePa(QStringLiteral("pa-1"));
        session.bindPendingActionsService(&actions);
    }
    QStringList toasts()
    {
        QStringList titles;
        for (quint64 id : env.services().toasts().ids()) titles << env.services().toasts().titleOf(id);
        return titles;
    }
    // A URL is set just for a finished upload, so a file still uploading has none to send.
    static Attachment file(UploadStatus status)
    {
        Attachment a;
        a.id = QStringLiteral("f1");
        a.fileName = QStringLiteral("f1.pdf");
        a.uploadStatus = status;
        if (status == UploadStatus::success) a.url = QStringLiteral("https://files.example.com/f1.pdf");
        return a;
    }

    // Members are built in this order and destroyed in reverse. The environment comes first
    // because the panel and the host take its services, and the frame scheduler precedes the
    // session that is built from it.
    TestEnv env;
    std::shared_ptr<FakeFrameScheduler> frames = std::make_shared<FakeFrameScheduler>();
    FloatingComposerSession session{frames};
    ArtifactPanelController panel{env.preferences(), env.services().clock(), env.services().frameSource(), {.http = &env.services().http()}};
    FloatingComposerHostController host{env.services()};
    std::shared_ptr<FakeLiteralSender> sender = std::make_shared<FakeLiteralSender>();
    std::shared_ptr<FakeReplyDrafter> drafter = std::make_shared<FakeReplyDrafter>();
    FakeThreadActions actions;
    QStringList newConversations;
};

std::unique_ptr<HostRig> rig;

} // namespace

// Qt Test calls this before each data row and cleanup after it, so recorded calls, toasts and
// drafts do not carry over from one row to the next.
void ComposerHostTest::init() { rig = std::make_unique<HostRig>(); }

void ComposerHostTest::cleanup() { rig.reset(); }

// The mode numbers are 0 for You, 1 for You + AI and 2 for AI. In each row the text is cleared
// exactly when the send was accepted.
void ComposerHostTest::send_data()
{
    QTest::addColumn<int>("binding");    // 0 none, 1 a thread, 2 a thread without its id
    QTest::addColumn<bool>("paActive");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("failure"); // "", "send", "cold", "fail"
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("attachment"); // 0 none, 1 uploaded, 2 still uploading
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("reached"); // what the sender, drafter, thread and new-conversation saw
    QTest::addColumn<QString>("toast");

    QTest::newRow("no page binding: a new conversation") << 0 << false << 1 << "" << "hello" << 0 << true << "new hello+0" << "";
    // The three spaces are trimmed to an empty text, and the uploaded file alone is enough to
    // send, hence "new +1". Without the file, the next row sends nothing and leaves the spaces in
    // the bar.
    QTest::newRow("spaces with an uploaded file go out with an empty text") << 0 << false << 1 << "" << "   " << 1 << true << "new +1" << "";
    QTest::newRow("spaces only do nothing") << 0 << false << 1 << "" << "   " << 0 << false << "" << "";
    QTest::newRow("a file still uploading makes no send") << 0 << false << 1 << "" << "hi" << 2 << false << "" << "";
    QTest::newRow("You: sent literally, the taken-over draft declined")
        << 1 << true << 0 << "" << "On my way" << 0 << true << "sent whatsapp_dm:On my way:0|declined pa-1:user-sent-own-message" << "";
    // The attempt reaches the sender, but no decline follows it. Declining before the send had
    // succeeded would lose the draft along with the message.
    QTest::newRow("You: a failed send keeps the text and the draft")
        << 1 << true << 0 << "send" << "On my way" << 0 << false << "sent whatsapp_dm:On my way:0" << "Failed to send";
    // The thread's phone number serves as the thread id, the account is absent and shows as "-",
    // and the typed text becomes the guidance. The drafter's answer carries the id "pa-new", which
    // then goes to the thread.
    QTest::newRow("You + AI with nothing pending: a new draft with guidance")
        << 1 << false << 1 << "" << "say thanks" << 0 << true << "drafter draft +4470 WHATSAPP - say thanks|upsert pa-new" << "";
    QTest::newRow("AI with a draft pending: regenerated without guidance")
        << 1 << true << 2 << "" << "ignored" << 0 << true << "drafter regenerate pa-1 <none>|upsert pa-new" << "";
    QTest::newRow("nothing to draft from keeps the text")
        << 1 << false << 1 << "cold" << "say thanks" << 0 << false << "drafter draft +4470 WHATSAPP - say thanks"
        << "No conversation to draft from";
    QTest::newRow("a failed draft keeps the text")
        << 1 << false << 1 << "fail" << "say thanks" << 0 << false << "drafter draft +4470 WHATSAPP - say thanks"
        << "Could not draft the reply";
    // The missing id is noticed before the drafter is asked, so nothing is recorded and the toast
    // is the one visible effect.
    QTest::newRow("a thread without its id keeps the text")
        << 2 << false << 1 << "" << "say thanks" << 0 << false << "" << "Cannot reach this conversation.";
}

void ComposerHostTest::send()
{
    QFETCH(int, binding);
    QFETCH(bool, paActive);
    QFETCH(int, mode);
    QFETCH(QString, failure);
    QFETCH(QString, text);
    QFETCH(int, attachment);
    QFETCH(bool, cleared);
    QFETCH(QString, reached);
    QFETCH(QString, toast);

    if (binding > 0) rig->bindThread(binding == 1, paActive);
    if (binding > 0 || mode == 1) rig->session.setMode(static_cast<ComposerMode>(mode));
    rig->sender->fail = failure == QLatin1String("send");
    if (failure == QLatin1String("cold")) rig->drafter->outcome = FakeReplyDrafter::Outcome::coldStart;
    if (failure == QLatin1String("fail")) rig->drafter->outcome = FakeReplyDrafter::Outcome::fail;
    if (attachment > 0) rig->host.staging()->add(HostRig::file(attachment == 1 ? UploadStatus::success : UploadStatus::uploading));

    DesktopInputBarController* bar = rig->host.desktopBar();
    bar->setText(text);
    // The bar writes through to the session's draft. Checking it before the send gives the
    // comparison after it a known starting point.
    QCOMPARE(rig->session.draft(), text);
    const bool accepted = await(bar->handleSend());
    QCOMPARE(accepted, cleared);
    QCOMPARE(bar->text(), cleared ? QString() : text);
    QCOMPARE(rig->session.draft(), cleared ? QString() : text);
    // The text was typed into the desktop bar alone, so this shows that the home bar shares it,
    // including when it is cleared.
    QCOMPARE(rig->host.homeBar()->text(), bar->text());

    // The entries are grouped by recorder, not by time. "sent" before "declined" in an expected
    // value therefore does not prove which call came first.
    QStringList seen;
    for (const QString& s : rig->sender->sent) seen << "sent " + s;
    for (const QString& d : rig->actions.declines) seen << "declined " + d;
    for (const QString& c : rig->drafter->calls) seen << "drafter " + c;
    for (const QString& u : rig->actions.upserts) seen << "upsert " + u;
    for (const QString& n : rig->newConversations) seen << "new " + n;
    QCOMPARE(seen.join('|'), reached);
    // With no toast, value(0) yields an empty string, which is what the rows without a toast
    // expect.
    QCOMPARE(rig->toasts().value(0), toast);
}

// Switching to AI with no draft pending requests one by itself. Success stays in AI (2) and the
// other outcomes return to You (0) with a toast that says why.
void ComposerHostTest::modeChange_data()
{
    QTest::addColumn<bool>("withThreadId");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("modeAfter");
    QTest::addColumn<QString>("toast");
    QTest::newRow("a draft arrives and lands in the thread") << true << "" << 2 << "";
    QTest::newRow("nothing to draft from: back to You") << true << "cold" << 0
                                                        << "No conversation to draft from yet — type your first reply.";
    QTest::newRow("the draft fails: back to You") << true << "fail" << 0 << "Could not draft the reply";
    QTest::newRow("no thread id: back to You") << false << "" << 0 << "Cannot reach this conversation.";
}

void ComposerHostTest::modeChange()
{
    QFETCH(bool, withThreadId);
    QFETCH(QString, failure);
    QFETCH(int, modeAfter);
    QFETCH(QString, toast);
    rig->bindThread(withThreadId, false);
    QCOMPARE(rig->session.mode(), ComposerMode::you);
    if (failure == QLatin1String("cold")) rig->drafter->outcome = FakeReplyDrafter::Outcome::coldStart;
    if (failure == QLatin1String("fail")) rig->drafter->outcome = FakeReplyDrafter::Outcome::fail;

    // While the draft is on its way the status row says the assistant drafts.
    ComposerGate gate;
    // The gate has to be in place before the mode changes, because the drafter looks for it as
    // soon as it is called. Otherwise the draft could finish before the in-flight checks below.
    rig->drafter->gate = &gate;
    rig->host.changeMode(2);
    // Without a thread id the drafter is not reached, so there is no call waiting at the gate to
    // observe or release.
    if (withThreadId) {
        QVERIFY(rig->host.autonomousDraftInFlight());
        QVERIFY(rig->host.presentation()->statusRow());
        QVERIFY(rig->host.presentation()->drafting());
        Q_EMIT gate.opened();
    }
    QTRY_VERIFY(!rig->host.autonomousDraftInFlight());
    QCOMPARE(static_cast<int>(rig->session.mode()), modeAfter);
    QCOMPARE(rig->toasts().value(0), toast);
    // A snapshot reaches the thread just in the success row. A failed draft must leave the
    // thread's list untouched.
    QCOMPARE(rig->actions.upserts, failure.isEmpty() && withThreadId ? QStringList{"pa-new"} : QStringList{});
}

// Leaving AI and coming back while the first draft is still held at the gate must not ask for a
// second one. The single recorded call shows that the request in flight is reused.
void ComposerHostTest::aiTwiceAsksOnce()
{
    rig->bindThread(true, false);
    ComposerGate gate;
    rig->drafter->gate = &gate;
    rig->host.changeMode(2);
    rig->host.changeMode(1);
    rig->host.changeMode(2);
    Q_EMIT gate.opened();
    QTRY_VERIFY(!rig->host.autonomousDraftInFlight());
    QCOMPARE(rig->drafter->calls.size(), 1);
}

// The chat below is attached as "conv-1", so an artifact opened from "conv-2" belongs to a
// different conversation and must stay out of the request.
void ComposerHostTest::chatTurnCarriesItsOwnArtifact_data()
{
    QTest::addColumn<QString>("openedFrom");
    QTest::addColumn<bool>("carried");
    QTest::newRow("opened from this conversation") << "conv-1" << true;
    QTest::newRow("opened from another conversation") << "conv-2" << false;
}

void ComposerHostTest::chatTurnCarriesItsOwnArtifact()
{
    QFETCH(QString, openedFrom);
    QFETCH(bool, carried);
    await(rig->env.credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
    // The expiry is stored in milliseconds, one hour past the test clock rather than the wall
    // clock, so the token counts as current for the send.
    await(rig->env.credentials().write(QStringLiteral("token_expires_at"), QString::number(rig->env.clock().nowMs() + 3600000)));
    rig->env.server().route(QStringLiteral("POST"), QStringLiteral("/conversation/respond"),
                            loopback::Reply::stream({"data: {\"text\":\"Hi\",\"metadata\":{\"type\":\"llm_token\"}}\n\n"}));
    ChatService chat(rig->env.services().interruptDecisions(), rig->env.clock(), rig->env.services().http(), rig->env.services().frameSource());
    rig->session.attach(&chat, QStringLiteral("conv-1"), nullptr);
    QCOMPARE(rig->host.chat(), &chat);
    // The document comes from a server of its own. Its download would otherwise be counted among
    // the backend's requests, where exactly one, the chat turn, is expected.
    loopback::Server files;
    QVERIFY(files.listen(0));
    files.route(QStringLiteral("GET"), QStringLiteral("/plan.md"), loopback::Reply::text(200, "# Plan", "text/markdown"));
    ArtifactPanelContent::UrlOpen options{.title = QStringLiteral("Plan"), .backendArtifactId = QStringLiteral("art-7")};
    if (!openedFrom.isEmpty()) options.openedFromConversationId = openedFrom;
    await(rig->panel.openFromUrl(files.origin() + QStringLiteral("/plan.md"), options));

    DesktopInputBarController* bar = rig->host.desktopBar();
    bar->setText(QStringLiteral("Summarise it"));
    QVERIFY(await(bar->handleSend()));
    QCOMPARE(bar->text(), QString());
    QTRY_COMPARE(rig->env.server().requests().size(), 1);
    const QByteArray body = rig->env.server().requests().constFirst().body;
    QCOMPARE(body.contains("art-7"), carried);
    // An empty search string is found in any body, so the "conv-2" row passes only if the panel
    // really has a fingerprint that the request leaves out.
    QCOMPARE(body.contains(rig->panel.openFingerprint().value_or(QString()).toUtf8()), carried);
    // With a chat attached the text goes to it as a turn, and the new-conversation callback stays
    // unused.
    QVERIFY(rig->newConversations.isEmpty());
    QTRY_VERIFY(!chat.isStreaming());
    // The chat is a local that dies before the rig, so the session has to give up its pointer
    // here.
    rig->session.detach(&chat);
}

// Stopping ends the turn in one step, without an error, and leaves the chat ready for another
// send.
void ComposerHostTest::stopEndsTheTurnQuietly()
{
    await(rig->env.credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
    await(rig->env.credentials().write(QStringLiteral("token_expires_at"), QString::number(rig->env.clock().nowMs() + 3600000)));
    // A reply that streams one token, then keeps the stream open.
    rig->env.server().route(QStringLiteral("POST"), QStringLiteral("/conversation/respond"),
                            loopback::Reply::stream({"data: {\"text\":\"Hi\",\"metadata\":{\"type\":\"llm_token\"}}\n\n",
                                                     "data: {\"text\":\" there\",\"metadata\":{\"type\":\"llm_token\"}}\n\n"},
                                                    60000));
    ChatService chat(rig->env.services().interruptDecisions(), rig->env.clock(), rig->env.services().http(), rig->env.services().frameSource());
    rig->session.attach(&chat, QStringLiteral("conv-1"), nullptr);
    DesktopInputBarController* bar = rig->host.desktopBar();
    bar->setText(QStringLiteral("Tell me"));
    QVERIFY(await(bar->handleSend()));
    QTRY_VERIFY(chat.isStreaming());
    // The send button shows Stop while the reply streams and the field is empty, so the press
    // below stops the turn instead of sending.
    QCOMPARE(bar->sendContent(), InputBarController::Stop);
    bar->pressSend();
    // These checks do not wait: once pressSend returns, the stream must be closed and the chat
    // idle. Polling here would hide a stop that takes effect late.
    QVERIFY(!chat.isStreaming());
    QVERIFY(!chat.isSending());
    QVERIFY(!chat.hasError());
    QVERIFY(!chat.hasOpenStream());
    // Idle again with an empty field, the button offers the microphone.
    QCOMPARE(bar->sendContent(), InputBarController::Mic);
    // The next turn goes out as usual.
    bar->setText(QStringLiteral("Again"));
    QVERIFY(await(bar->handleSend()));
    rig->session.detach(&chat);
}

// What a page declared about its thread must not outlive that page, while the attached chat stays
// across the change of path.
void ComposerHostTest::routeChangeResetsCapabilities()
{
    ChatService chat(rig->env.services().interruptDecisions(), rig->env.clock(), rig->env.services().http(), rig->env.services().frameSource());
    rig->session.attach(&chat, QStringLiteral("conv-1"), nullptr);
    rig->host.setPath(QStringLiteral("/messaging"));
    rig->bindThread(true, false);
    // Lets a reset that was queued by the first path run now, so the check that follows would
    // notice it.
    QCoreApplication::processEvents();
    // The first path seen is no change.
    QVERIFY(rig->session.capabilities()->literalBinding().has_value());
    rig->host.setPath(QStringLiteral("/dashboard"));
    // Polled, because the reset need not be done when setPath returns.
    QTRY_VERIFY(!rig->session.capabilities()->literalBinding().has_value());
    // Binding the thread had put the session in You mode, so this also shows the mode going back
    // along with the capabilities.
    QCOMPARE(rig->session.mode(), ComposerMode::youPlusAiRefine);
    QCOMPARE(rig->session.chatService(), &chat);
    QVERIFY(rig->host.shown());
    rig->host.setPath(QStringLiteral("/settings"));
    // Visibility follows the path at once, without a turn of the event loop.
    QVERIFY(!rig->host.shown());
    rig->session.detach(&chat);
}

MORVANE_TEST(ComposerHostTest)

