/*
 * Drives the floating composer's state objects through signal counts and return values: the
 * session, the table that maps a route to a policy, and the height metric. The session tests
 * attach a chat, declare capabilities, then change mode, draft or focus, and count changed() after
 * each step, so one extra or missing notification fails them. They share a fake frame scheduler:
 * outside a frame a change is announced at once, inside one it waits for the frame's end. The
 * route tests compare fixed paths with the policy table and then check the table against itself.
 */
#include "state/floating_composer_metrics.h"
#include "state/floating_composer_policy.h"
#include "state/floating_composer_session.h"
#include "state/state_error.h"
#include "support/fake_frame_scheduler.h"
#include "chat_model_tests.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Returns a new binding on each call. The phone number and name are not arbitrary, since
// literalBindings compares them in the target map and the recipient name.
LiteralSendBinding whatsapp()
{
    return LiteralSendBinding::whatsappDm({.contactPhone = QStringLiteral("+15550100"), .recipientName = QStringLiteral("Sam")});
}

// Each call allocates a new shared pointer, so two results never compare equal although both
// callbacks do nothing. attachAndDetach keeps one result in a variable to repeat an attach
// exactly, and calls this again to get a different one.
LibraryPickerCallback picker() { return std::make_shared<const std::function<void()>>([] {}); }

} // namespace

// Qt Test runs init() before each test function and each data row, so no frame left open and no
// waiting callback carries over into the next session.
void FloatingComposerSessionTest::init()
{
    m_frames = std::make_shared<FakeFrameScheduler>();
}

void FloatingComposerSessionTest::attachAndDetach()
{
    FloatingComposerSession session(m_frames);
    QSignalSpy changed(&session, &FloatingComposerSession::changed);
    QObject chat;
    QObject otherChat;
    const auto pick = picker();

    session.attach(&chat, QStringLiteral("c1"), pick);
    // Repeating the same chat, conversation id and callback pointer must be silent, which keeps
    // the count at 1.
    session.attach(&chat, QStringLiteral("c1"), pick);
    QCOMPARE(changed.count(), 1);
    session.attach(&chat, QStringLiteral("c1"), picker()); // a new callback is a change
    QCOMPARE(changed.count(), 2);

    // Detaching needs the object that is bound at the moment. A page that closes late therefore
    // can't unbind the chat another page has attached since.
    session.detach(&otherChat); // not the bound one
    QCOMPARE(session.chatService(), &chat);
    QCOMPARE(changed.count(), 2);

    // The draft is change 3 and the detach is change 4. The detach clears chat, conversation id
    // and library callback together, with a single notification.
    session.setDraft(QStringLiteral("half a thought"));
    session.detach(&chat);
    QCOMPARE(session.chatService(), nullptr);
    QCOMPARE(session.conversationId(), std::nullopt);
    QVERIFY(!session.canPickFromLibrary());
    QCOMPARE(session.draft(), QStringLiteral("half a thought")); // the draft survives
    QCOMPARE(changed.count(), 4);

    session.forceDetach(); // already clear
    QCOMPARE(changed.count(), 4);
}

void FloatingComposerSessionTest::declarationsAndModes_data()
{
    QTest::addColumn<bool>("binding");
    QTest::addColumn<bool>("paPending");
    QTest::addColumn<int>("defaultMode"); // -1: not given
    QTest::addColumn<int>("mode");
    // With no default given, a binding alone starts in you mode. A pending reply turns that back
    // to refine, as the next row shows.
    QTest::newRow("binding gives you") << true << false << -1 << int(ComposerMode::you);
    QTest::newRow("pending reply stays with refine") << true << true << -1 << int(ComposerMode::youPlusAiRefine);
    QTest::newRow("no binding") << false << false << -1 << int(ComposerMode::youPlusAiRefine);
    // An explicit default wins over both derived values. Binding plus pending reply would give
    // refine, yet the session starts in aiRegen.
    QTest::newRow("given default") << true << true << int(ComposerMode::aiRegen) << int(ComposerMode::aiRegen);
}

void FloatingComposerSessionTest::declarationsAndModes()
{
    QFETCH(bool, binding);
    QFETCH(bool, paPending);
    QFETCH(int, defaultMode);
    QFETCH(int, mode);
    FloatingComposerSession session(m_frames);
    // The initializers must stay in the order in which the struct declares its members, as C++
    // requires for designated initializers. A negative defaultMode becomes nullopt, which lets the
    // session derive the mode itself.
    auto caps = ComposerCapabilities::make(
        {.literalBinding = binding ? std::optional(whatsapp()) : std::nullopt,
         .defaultMode = defaultMode < 0 ? std::nullopt : std::optional(ComposerMode(defaultMode)),
         .paPending = paPending});
    session.declareCapabilities(caps);
    QCOMPARE(int(session.mode()), mode);
    QCOMPARE(session.capabilities(), caps);
}

void FloatingComposerSessionTest::declarationLifecycle()
{
    FloatingComposerSession session(m_frames);
    QSignalSpy changed(&session, &FloatingComposerSession::changed);
    QObject chat;
    QObject paService;
    session.attach(&chat, QStringLiteral("c1"), nullptr);
    const auto thread = ComposerCapabilities::make({.literalBinding = whatsapp(), .paPending = true});
    session.declareCapabilities(thread);
    // The attach and the first declaration make two changes, and repeating the same declaration
    // object adds none.
    session.declareCapabilities(thread); // the same declaration again
    QCOMPARE(changed.count(), 2);
    // Three separate setters, each announced on its own outside a frame, take the count from 2 to
    // 5.
    session.bindPendingActionsService(&paService);
    session.bindActivePa(QStringLiteral("pa-1"));
    session.setMode(ComposerMode::aiRegen);
    QCOMPARE(changed.count(), 5);

    // One reset returns capabilities, mode, pending action id and pending actions service to their
    // defaults but is announced once, so the count goes from 5 to 6. A second reset finds nothing
    // to change and stays silent.
    session.resetCapabilities(); // route change
    QCOMPARE(session.capabilities(), ComposerCapabilities::aiOnly());
    QCOMPARE(session.mode(), ComposerMode::youPlusAiRefine);
    QCOMPARE(session.activePendingActionId(), std::nullopt);
    QCOMPARE(session.pendingActionsService(), nullptr);
    QCOMPARE(session.chatService(), &chat); // the chat binding stays
    QCOMPARE(changed.count(), 6);
    session.resetCapabilities();
    QCOMPARE(changed.count(), 6);

    // A page that goes away detaches with its own declaration; a newer one survives.
    const auto newer = ComposerCapabilities::make({.literalBinding = whatsapp()});
    session.declareCapabilities(newer);
    // The declaration's address says who is leaving. The older declaration no longer matches the
    // current one, so this call changes nothing, while detaching with the newer one resets the
    // capabilities and unbinds the chat too.
    session.detach(thread.get());
    QCOMPARE(session.capabilities(), newer);
    session.detach(newer.get());
    QCOMPARE(session.capabilities(), ComposerCapabilities::aiOnly());
    QCOMPARE(session.chatService(), nullptr);
}

void FloatingComposerSessionTest::forceDetachClearsTheDraftedReply()
{
    // Even with no chat bound and the default declaration, a bound drafted reply is cleared,
    // so forceDetach always returns to the initial state.
    FloatingComposerSession session(m_frames);
    QSignalSpy changed(&session, &FloatingComposerSession::changed);
    // Binding the reply is the first change and forceDetach the second. A shortcut that looked at
    // the chat and the capabilities alone would return early here and leave the id behind.
    session.bindActivePa(QStringLiteral("pa-1"));
    session.forceDetach();
    QCOMPARE(session.activePendingActionId(), std::nullopt);
    QCOMPARE(changed.count(), 2);
}

void FloatingComposerSessionTest::setModeGuards_data()
{
    QTest::addColumn<bool>("binding");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("error"); // empty: allowed
    // Without a binding, refine is the one mode of the three that can be set. The two refusals
    // have different texts, and the test compares them word for word.
    QTest::newRow("regen without binding") << false << int(ComposerMode::aiRegen)
                                           << "Cannot switch to AI Regen mode without a reply binding";
    QTest::newRow("you without binding") << false << int(ComposerMode::you)
                                         << "Cannot switch to You mode without a LiteralSendBinding";
    QTest::newRow("refine without binding") << false << int(ComposerMode::youPlusAiRefine) << "";
    QTest::newRow("regen with binding") << true << int(ComposerMode::aiRegen) << "";
    QTest::newRow("you with binding") << true << int(ComposerMode::you) << "";
}

void FloatingComposerSessionTest::setModeGuards()
{
    QFETCH(bool, binding);
    QFETCH(int, mode);
    QFETCH(QString, error);
    FloatingComposerSession session(m_frames);
    if (binding) {
        // The default is set to refine because a binding alone would start the session in you
        // mode, and the row that switches to you would then prove nothing.
        session.declareCapabilities(
            ComposerCapabilities::make({.literalBinding = whatsapp(), .defaultMode = ComposerMode::youPlusAiRefine}));
    }
    // Kept to show that a refused switch leaves the mode as it was, so setMode has to check before
    // it assigns.
    const ComposerMode before = session.mode();
    try {
        session.setMode(ComposerMode(mode));
        // Reached only if setMode did not throw, so a row that expects an error fails here.
        QVERIFY2(error.isEmpty(), "setMode should have failed");
        QCOMPARE(int(session.mode()), mode);
    } catch (const StateError& e) {
        QCOMPARE(QString::fromUtf8(e.what()), error);
        QCOMPARE(session.mode(), before);
    }
}

void FloatingComposerSessionTest::draftAndFocus()
{
    FloatingComposerSession session(m_frames);
    QSignalSpy changed(&session, &FloatingComposerSession::changed);
    QSignalSpy focus(&session, &FloatingComposerSession::focusRequestsChanged);
    session.setDraft(QStringLiteral("I'd like to add a rule: "));
    // The seed text equals the draft, so changed stays at 1, but the request itself still counts
    // and is signalled. Asking for focus again must work even when the text is the same.
    session.focus(QStringLiteral("I'd like to add a rule: ")); // same text: no session change
    QCOMPARE(changed.count(), 1);
    QCOMPARE(session.focusRequests(), 1);
    QCOMPARE(focus.count(), 1);
    session.focus();
    QCOMPARE(session.focusRequests(), 2);
    // The first clear is change 2. The second finds an empty draft and is silent.
    session.clearDraft();
    session.clearDraft();
    QCOMPARE(changed.count(), 2);

    // Inside a frame the session waits for its end; focus requests do not.
    m_frames->beginFrame();
    // Both calls alter the draft inside the frame, yet changed stays at 2 until endFrame and then
    // rises by one for the pair. The focus signal goes from 2 to 3 at once.
    session.focus(QStringLiteral("seed"));
    session.setDraft(QStringLiteral("seed 2"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(focus.count(), 3);
    m_frames->endFrame();
    QCOMPARE(changed.count(), 3);

    // After dispose neither a new draft nor a focus request may emit, so both counts stay at 3.
    session.dispose();
    session.setDraft(QStringLiteral("after"));
    session.focus();
    QCOMPARE(changed.count(), 3);
    QCOMPARE(focus.count(), 3);
}

void FloatingComposerSessionTest::literalBindings()
{
    QString sent;
    // The callback holds a reference to sent, so sent has to outlive the binding.
    const auto ig = LiteralSendBinding::igDm({.conversationId = QStringLiteral("t1"),
                                              .igAccountId = QStringLiteral("ig9"),
                                              .onAfterSend = [&sent](const QString& text) { sent = text; },
                                              .pageId = QStringLiteral("p1"),
                                              .recipientName = QStringLiteral("Lee"),
                                              .recipientId = QStringLiteral("r1")});
    QCOMPARE(ig.kind(), QStringLiteral("ig_dm"));
    QCOMPARE(ig.channelLabel(), QStringLiteral("Instagram DM"));
    // The recipient's name is not part of the target; it has its own getter. The order of the
    // pairs written here doesn't matter, because QMap sorts by key.
    QCOMPARE(ig.target(), (QMap<QString, QString>{{"conversationId", "t1"}, {"pageId", "p1"}, {"igAccountId", "ig9"}, {"recipientId", "r1"}}));
    ig.onAfterSend()(QStringLiteral("hello"));
    QCOMPARE(sent, QStringLiteral("hello"));

    const auto fb = LiteralSendBinding::fbDm({.conversationId = QStringLiteral("t2"), .pageId = QStringLiteral("p2"),
                                              .recipientName = QStringLiteral("Kim"), .recipientId = QStringLiteral("r2")});
    QCOMPARE(fb.kind(), QStringLiteral("fb_dm"));
    QCOMPARE(fb.channelLabel(), QStringLiteral("Messenger"));
    // QMap returns its keys in ascending order, which makes this list comparison stable.
    QCOMPARE(fb.target().keys(), (QStringList{"conversationId", "pageId", "recipientId"}));
    QCOMPARE(whatsapp().channelLabel(), QStringLiteral("WhatsApp"));
    QCOMPARE(whatsapp().target(), (QMap<QString, QString>{{"contactPhone", "+15550100"}}));
    QCOMPARE(whatsapp().recipientName(), QStringLiteral("Sam"));
}
MORVANE_TEST(FloatingComposerSessionTest)

void ComposerPolicyTest::policy_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("policy");
    const int always = int(FloatingComposerPolicy::always);
    const int never = int(FloatingComposerPolicy::never);
    QTest::newRow("root") << "/" << always;
    QTest::newRow("empty") << "" << always;
    // The more specific row decides: the library and paths below it are never, although the
    // playbooks row above it says always and /profile says never again.
    QTest::newRow("below the playbook library") << "/profile/playbooks/library/42" << never;
    QTest::newRow("playbook library") << "/profile/playbooks/library" << never;
    QTest::newRow("playbooks") << "/profile/playbooks" << always;
    QTest::newRow("below playbooks") << "/profile/playbooks/new" << always;
    QTest::newRow("profile inherits") << "/profile" << never;
    QTest::newRow("below profile") << "/profile/instructions" << never;
    QTest::newRow("below settings") << "/settings/accounts" << never;
    QTest::newRow("no row") << "/reports" << never;
    QTest::newRow("new conversation") << "/conversation/new" << always;
    // A prefix matches only up to a slash or the end of the path. /goalsx is not below /goals and
    // ends up as never, while /goals/g1 is always.
    QTest::newRow("letter after prefix") << "/goalsx" << never;
    QTest::newRow("goal detail") << "/goals/g1" << always;
    QTest::newRow("trailing slash") << "/tasks/" << always;
    QTest::newRow("messaging thread") << "/messaging/thread/9" << always;
    QTest::newRow("dev") << "/dev/console" << never;
    QTest::newRow("login") << "/login" << never;
    QTest::newRow("relative path") << "dashboard" << never;
}

void ComposerPolicyTest::policy()
{
    QFETCH(QString, path);
    QFETCH(int, policy);
    QCOMPARE(int(policyForRoute(path)), policy);
}

// Reads the expected result from the table itself, so a new row is covered without a new test
// line. It fails if another row captures this row's prefix or its /child path with a different
// result, or if the row has no note.
void ComposerPolicyTest::everyRowAppliesToItsOwnPrefix()
{
    for (const auto& row : floatingComposerRoutePolicies()) {
        const QString prefix = QString::fromLatin1(row.prefix);
        // An inheriting row has to resolve to never; the marker itself is not an accepted result.
        const auto expected = row.policy == FloatingComposerPolicy::inheritFromArea ? FloatingComposerPolicy::never
                                                                                    : row.policy;
        QCOMPARE(policyForRoute(prefix), expected);
        QCOMPARE(policyForRoute(prefix + QStringLiteral("/child")), expected);
        QVERIFY(QString::fromUtf8(row.note).size() > 0);
    }
}
MORVANE_TEST(ComposerPolicyTest)

void ComposerMetricsTest::halfPixelThreshold()
{
    FloatingComposerMetrics metrics;
    QSignalSpy changed(&metrics, &FloatingComposerMetrics::heightChanged);
    metrics.setHeight(100.0);
    QCOMPARE(changed.count(), 1);
    // Both values are compared with the stored 100.0, not with the last value passed in: 0.3 and
    // 0.4 are under the half pixel. Measured from 100.3, the step to 99.6 would be 0.7 and would
    // count.
    metrics.setHeight(100.3);
    metrics.setHeight(99.6);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(metrics.height(), 100.0);
    // A difference of exactly 0.5 counts, upwards here and downwards in the next step.
    metrics.setHeight(100.5);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(metrics.height(), 100.5);
    metrics.setHeight(100.0);
    QCOMPARE(changed.count(), 3);
    // NaN compares false with any number, so a threshold test alone can let it through. It must
    // leave the stored height as it is.
    metrics.setHeight(qQNaN());
    QCOMPARE(metrics.height(), 100.0);
}
MORVANE_TEST(ComposerMetricsTest)

