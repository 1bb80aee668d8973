// The direct-message thread as a user sees it: the header, incoming and outgoing bubbles, a
// message the platform does not relay and a drafted reply dimmed under the user's own typing.

#include "messaging_rig.h"

#include "support/kit_harness.h"
#include "support/test_main.h"

#include "features/messaging/thread/direct_message_thread_page.h"
#include "state/floating_composer_metrics.h"
#include "state/floating_composer_session.h"
#include "theme/app_theme.h"
#include "features/chat/conversation/data_sources/messaging_thread_conversation_data_source.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

#include <optional>

namespace {
// The thread's page is the messaging feature's, which the kit's snippet does not import.
const QByteArray kThreadImport = "import Morvane.Messaging\n";
} // namespace

// Most cases make the page controller directly and hand it to QML as pageController; only the
// first goes through the route. The replies come from the rig's loopback server and arrive later,
// so whatever depends on them is awaited with a QTRY macro before the plain checks that build on
// it.
class ThreadViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The thread's route makes its page's controller over the route's arguments: the title and
    // the channel come from the location.
    void routeMakesTheThreadsController()
    {
        MessagingRig m;
        // The last path segment becomes conversationId, and the query supplies the rest:
        // "Ben%20Adler" has to come out decoded as "Ben Adler", and platform=instagram gives the
        // label "Instagram DM". No reply is set up, since none of these values needs one.
        auto* thread = m.rig.open<DirectMessageThreadPage>(QStringLiteral("/messaging/t1?platform=instagram&name=Ben%20Adler"));
        QVERIFY(thread);
        QCOMPARE(thread->routeArguments().value(QStringLiteral("conversationId")).toString(), QStringLiteral("t1"));
        QCOMPARE(thread->title(), QStringLiteral("Ben Adler"));
        QCOMPARE(thread->channelLabel(), QStringLiteral("Instagram DM"));
        QVERIFY(thread->source());
    }

    // A thread longer than the window opens at its end: the newest message stands on screen
    // already in the first frame that draws the list (no glide down from the top to wait for),
    // and stays there once the glide to the end has run.
    void longThreadOpensAtItsEnd()
    {
        MessagingRig m;
        QByteArray items = "[";
        // The count runs down so that the reply lists the newest message first: m39 at 09:39 comes
        // first and m0 at 09:00 last. The minute is padded to two digits, so 5 becomes "05" and
        // the time stays valid ISO. Odd numbers are sent by "ben", even ones by "wa".
        for (int i = 39; i >= 0; --i) {
            items += QStringLiteral(R"({"id":"m%1","message":"Message %1","created_time":"2026-03-04T09:%2:00Z","from":{"id":"%3","name":"x"}})")
                         .arg(i).arg(i, 2, 10, QLatin1Char('0')).arg(i % 2 ? QStringLiteral("ben") : QStringLiteral("wa"))
                         .toUtf8();
            // The last element built is number 0, so it alone gets no comma after it; a trailing
            // comma would make the array invalid JSON.
            if (i) items += ",";
        }
        items += "]";
        // The handler captures items by value and so keeps its own copy. It answers the messages
        // and an empty list of pending actions, and leaves every other path unanswered by
        // returning nullopt.
        m.server().setFallback([items](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.path.endsWith(QLatin1String("/messages")))
                return loopback::Reply::json(200, R"({"status":"success","data":{"data":)" + items + "}}");
            if (r.path.startsWith(QLatin1String("/pending-actions"))) return loopback::Reply::json(200, R"({"status":"success","data":{"items":[]}})");
            return std::nullopt;
        });
        // Replies are held back before the page exists. Otherwise the transcript could be drawn
        // before the frame watcher below is connected, and the first frame would go unseen.
        m.server().setHeld(true);
        DirectMessageThreadPage thread(m.rig.core(), {{"conversationId", "wa1"}, {"platform", "whatsapp"}, {"contactPhone", "ben"}, {"name", "Ben"}});
        KitHarness harness(m.rig.core());
        // The property must be set before load, because the snippet reads pageController while it
        // is being created. The page is declared before the harness, so it is destroyed after the
        // engine whose items point at it.
        harness.engine().rootContext()->setContextProperty(QStringLiteral("pageController"), &thread);
        QQuickWindow* window = harness.load(R"(
            ConversationMessagesPage {
                anchors.fill: parent
                controller: pageController
            })", 900, 500, kThreadImport);
        QVERIFY2(window, qPrintable(harness.errors()));
        // Looks for the text item that reads "Message 39" and asks whether its whole box lies
        // inside the window. In a window 500 high, a box from 450 to 470 passes and one from 490
        // to 510 does not. If no visible item carries that text, the answer is false.
        const auto newestOnScreen = [&harness, window] {
            for (QQuickItem* text : harness.items(QStringLiteral("directMessageText"))) {
                if (!text->isVisible() || text->property("text").toString() != QLatin1String("Message 39")) continue;
                const QRectF r = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
                return r.height() > 0 && r.top() >= 0 && r.bottom() <= window->height();
            }
            return false;
        };
        QQuickItem* list = harness.item(QStringLiteral("transcriptList"));
        // While the replies are held the list exists but is hidden, so the first frame that shows
        // it is also the first that draws messages.
        QVERIFY(list && !list->isVisible());
        std::optional<bool> inFirstFrame;
        // The optional is filled once, by the first swapped frame in which the list is visible,
        // and later frames cannot overwrite it. With list as the context object, the lambda runs
        // in the list's thread even when the signal comes from the render thread.
        QObject::connect(window, &QQuickWindow::frameSwapped, list, [&] {
            if (!inFirstFrame && list->isVisible()) inFirstFrame = newestOnScreen();
        });
        QVERIFY(m.server().waitForRequests(2));
        m.server().releaseHeld();
        QTRY_VERIFY_WITH_TIMEOUT(inFirstFrame.has_value(), 10000);
        // Checked without a retry on purpose: a list that only reaches its end some frames later
        // would have stored false here. The checks after it cover the resting place once the
        // animations are over.
        QVERIFY(*inFirstFrame);
        QTRY_VERIFY_WITH_TIMEOUT(newestOnScreen(), 10000);
        QVERIFY(waitForAnimations(window));
        QVERIFY(newestOnScreen());
    }

    // The wide layout caps the column at 920 and leaves 144 under it; a narrow one is not capped
    // and leaves the measured composer's height plus 40, or 144 before it was measured.
    void transcriptRoomFollowsTheLayout_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<qreal>("composerHeight");
        QTest::addColumn<qreal>("maxWidth");
        QTest::addColumn<qreal>("bottom");
        // A maxWidth of 0 means no cap. The wide row also has a composer of 100, so its 144 shows
        // that the measured height is not used there; the narrow row with the same composer gets
        // 100 + 40 = 140.
        QTest::newRow("wide") << 1200 << qreal(100) << qreal(920) << qreal(144);
        QTest::newRow("narrow, composer measured") << 600 << qreal(100) << qreal(0) << qreal(140);
        QTest::newRow("narrow, not measured") << 600 << qreal(0) << qreal(0) << qreal(144);
    }
    void transcriptRoomFollowsTheLayout()
    {
        QFETCH(int, windowWidth);
        QFETCH(qreal, composerHeight);
        QFETCH(qreal, maxWidth);
        QFETCH(qreal, bottom);
        MessagingRig m;
        FloatingComposerMetrics& metrics = m.rig.core().composerMetrics();
        // The height is set before the page loads, because the two comparisons at the end read the
        // properties at once without waiting.
        metrics.setHeight(composerHeight);
        // A failing QVERIFY or QCOMPARE returns from the function at once, so the reset to 0 sits
        // in a scope guard and runs on every way out.
        const auto restore = qScopeGuard([&metrics] { metrics.setHeight(0); });
        DirectMessageThreadPage thread(m.rig.core(), {{"conversationId", "wa1"}, {"platform", "whatsapp"}, {"contactPhone", "ben"}, {"name", "Ben"}});
        KitHarness harness(m.rig.core());
        harness.engine().rootContext()->setContextProperty(QStringLiteral("pageController"), &thread);
        QQuickWindow* window = harness.load(R"(
            ConversationMessagesPage {
                anchors.fill: parent
                controller: pageController
            })", windowWidth, 600, kThreadImport);
        QVERIFY2(window, qPrintable(harness.errors()));
        QObject* transcript = harness.object(QStringLiteral("threadConversationView"));
        QVERIFY(transcript);
        QCOMPARE(transcript->property("maxContentWidth").toReal(), maxWidth);
        QCOMPARE(transcript->property("bottomPadding").toReal(), bottom);
    }

    void threadShot_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void threadShot()
    {
        QFETCH(bool, dark);
        MessagingRig m;
        // The messages are listed newest first. m2 comes from ig1, the igAccountId given to the
        // page below, and the others from the contact, so both sides of the talk are in the
        // picture. m3 has no text, only the unsupported flag. The pending reply names thread t1,
        // the same id as the page's conversationId.
        m.server().setFallback([](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.path.endsWith(QLatin1String("/messages")))
                return loopback::Reply::json(200, R"({"status":"success","data":{"data":[
                    {"id":"m4","message":"Is Thursday still free?","created_time":"2026-03-04T09:10:00Z","from":{"id":"ben","name":"Ben Adler"}},
                    {"id":"m3","unsupported":true,"created_time":"2026-03-04T09:05:00Z","from":{"id":"ben","name":"Ben Adler"}},
                    {"id":"m2","message":"Thank you Ben! Come by any time.","created_time":"2026-03-04T09:02:00Z","from":{"id":"ig1","name":"Studio"}},
                    {"id":"m1","message":"Loved the new collection!","created_time":"2026-03-04T09:00:00Z","from":{"id":"ben","name":"Ben Adler"}}]}})");
            if (r.path.startsWith(QLatin1String("/pending-actions")))
                return loopback::Reply::json(200, R"({"status":"success","data":{"items":[
                    {"id":"pa-1","actionType":"DM_REPLY","status":"PENDING","createdAt":"2026-03-04T09:11:00Z",
                     "payload":{"draftText":"Hi Ben! Yes, Thursday at 10 is still free.","threadId":"t1"}}]}})");
            return std::nullopt;
        });
        DirectMessageThreadPage thread(m.rig.core(), {{"conversationId", "t1"}, {"platform", "instagram"}, {"pageId", "p1"},
                                                      {"igAccountId", "ig1"}, {"recipientId", "ben"}, {"name", "Ben Adler"}});
        KitHarness harness(m.rig.core());
        harness.engine().rootContext()->setContextProperty(QStringLiteral("pageController"), &thread);
        AppTheme::of(m.rig.core()).setDark(dark);
        QQuickWindow* window = harness.load(R"(
            color: AppTheme.bg
            ConversationMessagesPage {
                objectName: "threadPage"
                anchors.fill: parent
                controller: pageController
            })", 900, 700, kThreadImport);
        QVERIFY2(window, qPrintable(harness.errors()));
        QTRY_COMPARE(harness.item(QStringLiteral("threadTitle"))->property("text").toString(), QStringLiteral("Ben Adler"));
        QCOMPARE(harness.item(QStringLiteral("threadChannel"))->property("text").toString(), QStringLiteral("Instagram DM"));
        // The avatar shows one letter, the first of "Ben Adler", and not both initials.
        QCOMPARE(harness.item(QStringLiteral("threadAvatar"))->property("text").toString(), QStringLiteral("B"));
        FloatingComposerSession& session = m.rig.core().composerSession();
        // The draft arrives with a reply, so its action must be active before anything is typed;
        // text set earlier would not be typed over a draft.
        QTRY_VERIFY(session.activePendingActionId().has_value());
        // The user types over the draft: it dims once the typing rests.
        session.setMode(ComposerMode::you);
        session.setDraft(QStringLiteral("Thursday works"));
        // The rig's clock is moved by hand, so the pause after typing passes without waiting 600
        // real milliseconds.
        m.rig.clock().advance(std::chrono::milliseconds(600));
        auto* page = harness.object(QStringLiteral("threadPage"));
        QVERIFY(page);
        QTRY_VERIFY(settle());
        QQuickItem* draft = harness.item(QStringLiteral("dmReplyDraft"));
        QVERIFY(draft);
        // The drafted reply shows its text, dimmed under the user's own typing.
        QTRY_COMPARE(draft->property("text").toString(), QStringLiteral("Hi Ben! Yes, Thursday at 10 is still free."));
        QVERIFY(draft->isVisible());
        // takeoverActive is what the case checks for the dimmed state; the picture itself is not
        // examined for it. The static_cast does no check at run time and relies on this page's
        // source being a MessagingThreadConversationDataSource.
        QTRY_VERIFY(static_cast<MessagingThreadConversationDataSource*>(thread.source())->takeoverActive());
        const QImage shot = saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                            dark ? QStringLiteral("dm_thread_dark.png") : QStringLiteral("dm_thread_light.png"));
        QVERIFY(!shot.isNull());
        // The typed text and the "you" mode belong to the core's composer session and not to the
        // page, so they are put away after the picture is taken.
        session.clearDraft();
        session.setMode(ComposerMode::youPlusAiRefine);
    }
};

// A Q_OBJECT class declared in a .cpp file needs its generated .moc included in that same file,
// after the class.
MORVANE_TEST(ThreadViewTest)
#include "thread_view_tests.moc"
