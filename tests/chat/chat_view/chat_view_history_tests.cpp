#include "support/kit_harness.h"
#include "support/served_conversation.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "features/chat/service/chat_service.h"
#include "state/floating_composer_session.h"
#include "features/chat/view/chat_view_controller.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

using namespace std::chrono_literals;

namespace {
const QString kConversationPath = QStringLiteral("/conversations/c1");

// The root's client signed in against the test's server, sent to the API's base address of the
// moment (a test may have moved it).
void signIn(TestEnv& env)
{
    DioClient& http = env.services().http();
    http.init();
    http.sharedEngine()->options().baseUrl = EnvConfig::apiBaseUrl();
    await(env.credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
    await(env.credentials().write(QStringLiteral("token_expires_at"), QString::number(env.clock().nowMs() + 3600000)));
}

// An address on this machine where nothing listens: connecting to it is refused.
QString refusingOrigin()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return {};
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// What a conversation load meets: "404" or "500" from the server, or "refused".
void breakLoads(TestEnv& env, const QString& failure)
{
    if (failure == QLatin1String("refused")) {
        EnvConfig::overrideBaseUrlForTests(EnvConfig::apiPort, refusingOrigin());
        signIn(env);
        return;
    }
    env.server().route(QStringLiteral("GET"), kConversationPath,
                       loopback::Reply::json(failure.toInt(), R"({"error":"unavailable"})"));
}

// The visual state of the transcript list: the message at its top edge and that row's distance
// from the edge.
struct ListPlace {
    QString topMessageId;
    double topOffset = 0;
};

ListPlace placeOf(QQuickItem* list)
{
    const double contentY = list->property("contentY").toDouble();
    int index = -1;
    QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, list->width() / 2),
                              Q_ARG(qreal, contentY + 1));
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
    if (!row) return {};
    return {row->property("messageId").toString(), row->y() - contentY};
}

// The distance of a message's row from the list's top edge; NaN while the row is not made.
double placeOfMessage(QQuickItem* list, const QString& id)
{
    const auto* content = qvariant_cast<QQuickItem*>(list->property("contentItem"));
    for (const QQuickItem* row : content->childItems()) {
        if (row->property("messageId").toString() == id) return row->y() - list->property("contentY").toDouble();
    }
    return qQNaN();
}

// The row the list has made for a message, or null.
QQuickItem* rowOfMessage(QQuickItem* list, const QString& id)
{
    const auto* content = qvariant_cast<QQuickItem*>(list->property("contentItem"));
    for (QQuickItem* row : content->childItems()) {
        if (row->property("messageId").toString() == id) return row;
    }
    return nullptr;
}

// Whether a message's row lies wholly inside the list's viewport, as the user sees it.
bool messageInView(QQuickItem* list, const QString& id)
{
    const QQuickItem* row = rowOfMessage(list, id);
    if (!row || !row->isVisible() || row->height() <= 0) return false;
    const QRectF shown = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
    return shown.top() >= -0.5 && shown.bottom() <= list->height() + 0.5;
}

// Where a message's row lies in the list's viewport, for failure messages.
QString whereIs(QQuickItem* list, const QString& id)
{
    const QQuickItem* row = rowOfMessage(list, id);
    if (!row) return id + QStringLiteral(" not made");
    const QRectF shown = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
    return QStringLiteral("%1 at %2..%3 of %4 (contentY %5, originY %6, contentHeight %7)")
        .arg(id)
        .arg(shown.top())
        .arg(shown.bottom())
        .arg(list->height())
        .arg(list->property("contentY").toDouble())
        .arg(list->property("originY").toDouble())
        .arg(list->property("contentHeight").toDouble());
}

double offsetFromTop(QQuickItem* list)
{
    return list->property("contentY").toDouble() - list->property("originY").toDouble() + list->property("topMargin").toDouble();
}

// The transcript shows its last row (the list's bottom margin, the composer's clearance, may
// still lie below).
bool atEnd(QQuickItem* list)
{
    const double end = list->property("originY").toDouble() + list->property("contentHeight").toDouble()
                       + list->property("bottomMargin").toDouble() - list->height();
    return end - list->property("contentY").toDouble() <= list->property("bottomMargin").toDouble() + 1;
}

// Whether the list has shown its last row at any of its moves since the watch began.
class EndWatch : public QObject {
    Q_OBJECT
public:
    explicit EndWatch(QQuickItem* list)
        : m_list(list)
    {
        connect(list, SIGNAL(contentYChanged()), this, SLOT(moved()));
    }
    bool reached = false;

private slots:
    void moved() { reached = reached || atEnd(m_list); }

private:
    QQuickItem* m_list;
};

// Whether the window has drawn a frame since `frames` began and the view's pending steps (its
// one-shot timers and its controller's, "after the frame" and the like) have all run.
bool settled(QQuickWindow* window, const QSignalSpy& frames, const QObject* controller)
{
    return QTest::qWaitFor([&] {
        if (frames.isEmpty()) return false;
        QList<QObject*> objects = window->findChildren<QObject*>();
        if (controller) objects << controller->findChildren<QObject*>();
        return std::none_of(objects.cbegin(), objects.cend(), [](const QObject* o) {
            if (const auto* timer = qobject_cast<const QTimer*>(o))
                return timer->isActive() && timer->isSingleShot() && timer->interval() == 0;
            return o->inherits("QQmlTimer") && o->property("running").toBool() && !o->property("repeat").toBool();
        });
    });
}

// A chat view on a conversation of 260 messages (or as many as asked) at the test's server.
struct ReadingRig {
    TestEnv env;
    ServedConversation served;
    // The view's controller, made as its page makes it; it outlives the window.
    std::unique_ptr<ChatViewController> made;
    KitHarness kit{env.services()};
    ChatService* chat = nullptr;
    ChatViewController* view = nullptr;
    QQuickItem* list = nullptr;

    // True once the newest page has been taken to its end (away from the top where it was
    // laid out) and the refresh chain runs.
    bool openAtEnd(int messages = 260)
    {
        served.count = messages;
        served.serve(env.server());
        signIn(env);
        made = std::make_unique<ChatViewController>(env.services());
        made->setRouteArguments({{QStringLiteral("conversationId"), QStringLiteral("c1")}});
        if (!kit.load("required property ChatViewController chatView\n"
                      "ChatView { objectName: \"chat\"; anchors.fill: parent; controller: window.chatView }",
                      900, 900, {}, {{QStringLiteral("chatView"), QVariant::fromValue(made.get())}}))
            return false;
        QQuickItem* root = kit.item(QStringLiteral("chat"));
        chat = qobject_cast<ChatService*>(root->property("chat").value<QObject*>());
        view = qobject_cast<ChatViewController*>(root->property("controller").value<QObject*>());
        list = kit.item(QStringLiteral("transcriptList"));
        return chat && view && list && QTest::qWaitFor([this, messages] {
            return chat->transcriptModel()->count() == std::min(messages, 50) && offsetFromTop(list) > 1000 && atEnd(list)
                   && view->refreshGeneration() > 0;
        });
    }
};
} // namespace

// The chat view over the real history path: the loopback server, the chat controller's loads
// and the view's refresh and paging.
class ChatViewHistoryTest : public QObject {
    Q_OBJECT
private slots:
    // Only a conversation the server does not know is "not found"; a server or network failure
    // says that loading failed: on the page when nothing is shown, as the inline row when the
    // messages are (the 30 s refresh meets it).
    void loadFailures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        const QString notFound = QStringLiteral("Conversation not found");
        const QString failed = QStringLiteral("I couldn't load this conversation");
        QTest::newRow("404, nothing shown") << "404" << false << notFound;
        QTest::newRow("404, messages shown") << "404" << true << notFound;
        QTest::newRow("500, nothing shown") << "500" << false << failed;
        QTest::newRow("500, messages shown") << "500" << true << failed;
        QTest::newRow("refused, nothing shown") << "refused" << false << failed;
        QTest::newRow("refused, messages shown") << "refused" << true << failed;
    }
    void loadFailures()
    {
        QFETCH(QString, failure);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        TestEnv env;
        ServedConversation served;
        served.count = 2;
        served.serve(env.server());
        signIn(env);
        if (!shown) breakLoads(env, failure);
        FloatingComposerSession session{env.services().frameSource()};
        ChatViewController view(env.services(), nullptr, &session);
        view.setRouteArguments({{QStringLiteral("conversationId"), QStringLiteral("c1")}});
        view.start();
        view.attachToApp();
        if (shown) {
            QTRY_COMPARE(view.chat()->transcriptModel()->count(), 2);
            QVERIFY(!view.chat()->hasError());
            QTRY_VERIFY(view.refreshGeneration() > 0);
            breakLoads(env, failure);
            env.clock().advance(std::chrono::milliseconds(ChatViewController::kRefreshIntervalMs));
        }
        QTRY_COMPARE(view.errorText(), text);
        QVERIFY(!view.chat()->isLoading());
        // The page's error view when nothing is shown, the inline row under the messages kept.
        QCOMPARE(view.historyEmpty(), !shown);
        QCOMPARE(view.chat()->transcriptModel()->count(), shown ? 2 : 0);
    }

    // A user reading three pages back: each older page leaves the oldest message read where it
    // was, without a detour to the end; the refresh tick keeps every message read and the
    // place on screen, and the jump to the end stays offered.
    void refreshWhileReadingBackKeepsThePlace()
    {
        ReadingRig rig;
        QVERIFY2(rig.openAtEnd(), qPrintable(rig.kit.errors()));
        QQuickItem* conversation = rig.kit.item(QStringLiteral("conversationView"));
        // At its end the jump to the end is not offered.
        QTRY_VERIFY(!rig.view->showScrollToBottom());
        for (int pages = 2; pages <= 4; ++pages) {
            EndWatch watch(rig.list);
            QMetaObject::invokeMethod(rig.list, "positionViewAtBeginning");
            const QString oldest = ServedConversation::messageId(260 - 50 * (pages - 1) + 1);
            const double reading = placeOfMessage(rig.list, oldest);
            QVERIFY2(!qIsNaN(reading), qPrintable(oldest));
            // Generous bounds: a page of 50 rows laid out in a sanitizer build on a busy machine
            // takes longer than QTRY's default.
            QTRY_COMPARE_WITH_TIMEOUT(rig.chat->transcriptModel()->count(), 50 * pages, 30000);
            // The page is in once the view has let go of the rows it held for it.
            QTRY_VERIFY_WITH_TIMEOUT(!rig.chat->isLoadingOlder() && conversation->property("heldIndex").toInt() < 0
                                         && offsetFromTop(rig.list) > 100,
                                     30000);
            QTRY_VERIFY2(qAbs(placeOfMessage(rig.list, oldest) - reading) < 1,
                         qPrintable(QStringLiteral("%1: %2 -> %3").arg(oldest).arg(reading).arg(placeOfMessage(rig.list, oldest))));
            QVERIFY2(!watch.reached, qPrintable(oldest));
        }
        QTRY_VERIFY(rig.view->showScrollToBottom());
        const ListPlace before = placeOf(rig.list);
        QVERIFY(before.topMessageId.startsWith(QLatin1Char('m')));

        rig.served.count = 262;
        const int delays = rig.env.clock().pendingDelays();
        rig.env.clock().advance(std::chrono::milliseconds(ChatViewController::kRefreshIntervalMs));
        // The step is over once the chain waits for its next one.
        QTRY_COMPARE(rig.env.clock().pendingDelays(), delays);
        QTRY_VERIFY(!rig.chat->isLoading());

        const ChatTranscriptModel* t = rig.chat->transcriptModel();
        for (int n = 61; n <= 260; ++n) QVERIFY2(t->indexOf(ServedConversation::messageId(n)) >= 0, qPrintable(QString::number(n)));
        const ListPlace after = placeOf(rig.list);
        QCOMPARE(after.topMessageId, before.topMessageId);
        QVERIFY2(qAbs(after.topOffset - before.topOffset) < 1, qPrintable(QStringLiteral("%1 -> %2").arg(before.topOffset).arg(after.topOffset)));
        QVERIFY(rig.view->showScrollToBottom());
    }

    // A jump to the top of a conversation that is loaded in full (no older page to hold rows
    // for) stays there: the end is followed only while the user is at it.
    void jumpToTheTopOfAShortConversationStays()
    {
        ReadingRig rig;
        QVERIFY2(rig.openAtEnd(45), qPrintable(rig.kit.errors()));
        QVERIFY(!rig.chat->hasMoreMessages());
        EndWatch watch(rig.list);
        QSignalSpy frames(rig.kit.window(), &QQuickWindow::frameSwapped);
        QMetaObject::invokeMethod(rig.list, "positionViewAtBeginning");
        rig.kit.window()->update();
        QVERIFY(settled(rig.kit.window(), frames, rig.view));
        QVERIFY(!watch.reached);
        QVERIFY2(offsetFromTop(rig.list) < 100, qPrintable(QString::number(offsetFromTop(rig.list))));
        QVERIFY(rig.view->showScrollToBottom());
    }

    // A reply that streams into the last message keeps the end in view while the user is at
    // it, and leaves the rows on screen in place while the user reads further up.
    void streamingReplyIsFollowedOnlyFromTheEnd()
    {
        ReadingRig rig;
        QVERIFY2(rig.openAtEnd(45), qPrintable(rig.kit.errors()));
        ChatTranscriptModel* transcript = rig.chat->transcriptModel();
        const int last = transcript->count() - 1;
        // Tokens of the reply, each shown in a frame of its own.
        const auto stream = [&](int tokens) {
            for (int i = 0; i < tokens; ++i) {
                transcript->editStreamed(last, {ChatTranscriptModel::ContentRole, Qt::DisplayRole}, [](Message& m) {
                    m.content += QStringLiteral("A line of the reply.\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\n");
                });
                QSignalSpy frames(rig.kit.window(), &QQuickWindow::frameSwapped);
                rig.kit.window()->update();
                if (!settled(rig.kit.window(), frames, rig.view)) return false;
            }
            return true;
        };
        const double height = rig.list->property("contentHeight").toDouble();
        QVERIFY(stream(20));
        QVERIFY(rig.list->property("contentHeight").toDouble() > height + 300);
        QVERIFY(atEnd(rig.list));
        QVERIFY(!rig.view->showScrollToBottom());

        QSignalSpy frames(rig.kit.window(), &QQuickWindow::frameSwapped);
        QMetaObject::invokeMethod(rig.list, "positionViewAtBeginning");
        rig.kit.window()->update();
        QVERIFY(settled(rig.kit.window(), frames, rig.view));
        const ListPlace before = placeOf(rig.list);
        QVERIFY(!before.topMessageId.isEmpty());
        QVERIFY(stream(20));
        const ListPlace after = placeOf(rig.list);
        QCOMPARE(after.topMessageId, before.topMessageId);
        QVERIFY2(qAbs(after.topOffset - before.topOffset) < 1, qPrintable(QStringLiteral("%1 -> %2").arg(before.topOffset).arg(after.topOffset)));
        QVERIFY(!atEnd(rig.list));
    }

    // The scroll bar dragged to the top reaches back like the wheel does.
    void scrollBarDragLoadsTheNextOlderPage()
    {
        ReadingRig rig;
        QVERIFY2(rig.openAtEnd(), qPrintable(rig.kit.errors()));
        QQuickItem* bar = rig.kit.item(QStringLiteral("transcriptScrollBar"));
        QVERIFY(bar);
        const double position = bar->property("position").toDouble();
        const double size = bar->property("size").toDouble();
        const QPointF grip = bar->mapToScene(QPointF(bar->width() / 2, bar->height() * (position + size / 2)));
        const QPointF top = bar->mapToScene(QPointF(bar->width() / 2, 0));
        QQuickWindow* window = rig.kit.window();
        QTest::mousePress(window, Qt::LeftButton, {}, grip.toPoint());
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, (grip + (top - grip) * (step / 10.0)).toPoint());
        QTest::mouseRelease(window, Qt::LeftButton, {}, top.toPoint());
        const auto lastPageAsked = [&rig] {
            const QList<loopback::Request> asked = rig.env.server().requestsTo(QStringLiteral("GET"), kConversationPath);
            return asked.isEmpty() ? QString() : asked.constLast().queryValue(QStringLiteral("page"));
        };
        QTRY_COMPARE(lastPageAsked(), QStringLiteral("2"));
        QTRY_COMPARE(rig.chat->transcriptModel()->count(), 100);
    }

    // A conversation of 2,000 messages read back to its first message: all 40 pages inserted
    // above keep the row being read in place, and afterwards the end is reached whichever way
    // the user goes there: the scroll bar dragged to the bottom, the wheel turned down, the jump
    // to the end and the End key.
    void longConversationReachesItsEndAfterEveryPage()
    {
        constexpr int kMessages = 2000;
        ReadingRig rig;
        rig.served.variedLengths = true;
        QVERIFY2(rig.openAtEnd(kMessages), qPrintable(rig.kit.errors()));
        QQuickItem* conversation = rig.kit.item(QStringLiteral("conversationView"));
        QQuickWindow* window = rig.kit.window();
        const QString first = ServedConversation::messageId(1);
        const QString last = ServedConversation::messageId(kMessages);
        QVERIFY2(messageInView(rig.list, last), qPrintable(whereIs(rig.list, last)));

        QQuickItem* bar = rig.kit.item(QStringLiteral("transcriptScrollBar"));
        QVERIFY(bar);
        const auto dragBarTo = [&](double to) {
            const double position = bar->property("position").toDouble();
            const double size = bar->property("size").toDouble();
            const QPointF grip = bar->mapToScene(QPointF(bar->width() / 2, bar->height() * (position + size / 2)));
            const QPointF end = bar->mapToScene(QPointF(bar->width() / 2, to));
            QTest::mousePress(window, Qt::LeftButton, {}, grip.toPoint());
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(window, (grip + (end - grip) * (step / 10.0)).toPoint());
            QTest::mouseRelease(window, Qt::LeftButton, {}, end.toPoint());
        };
        for (int pages = 2; pages <= kMessages / ChatService::historyPageSize; ++pages) {
            const QString oldest = ServedConversation::messageId(kMessages - 50 * (pages - 1) + 1);
            QMetaObject::invokeMethod(rig.list, "positionViewAtBeginning");
            const double reading = placeOfMessage(rig.list, oldest);
            QVERIFY2(!qIsNaN(reading), qPrintable(oldest));
            QTRY_COMPARE(rig.chat->transcriptModel()->count(), 50 * pages);
            QTRY_VERIFY(!rig.chat->isLoadingOlder() && conversation->property("heldIndex").toInt() < 0);
            QTRY_VERIFY2(qAbs(placeOfMessage(rig.list, oldest) - reading) < 1,
                         qPrintable(QStringLiteral("%1: %2 -> %3").arg(oldest).arg(reading).arg(placeOfMessage(rig.list, oldest))));
        }
        QVERIFY(!rig.chat->hasMoreMessages());

        const auto backToTheTop = [&] {
            QMetaObject::invokeMethod(rig.list, "positionViewAtBeginning");
            return QTest::qWaitFor([&] { return messageInView(rig.list, first) && rig.view->showScrollToBottom(); });
        };
        // The last message in view, and the scroll range ending with it: its row sits on the
        // room kept below the transcript, and the list goes no further.
        const auto shownAtTheEnd = [&] {
            return QTest::qWaitFor([&] {
                if (rig.list->property("moving").toBool() || !messageInView(rig.list, last) || rig.view->showScrollToBottom())
                    return false;
                const QQuickItem* row = rowOfMessage(rig.list, last);
                const double bottom = row->mapToItem(rig.list, QPointF(0, row->height())).y();
                return qAbs(bottom - (rig.list->height() - rig.list->property("bottomMargin").toDouble())) <= 1
                       && rig.list->property("atYEnd").toBool();
            });
        };
        QVERIFY(backToTheTop());
        QVERIFY2(messageInView(rig.list, first), qPrintable(whereIs(rig.list, first)));

        // The scroll bar's handle dragged to the bar's bottom end.
        dragBarTo(bar->height() - 1);
        QVERIFY2(shownAtTheEnd(), qPrintable(whereIs(rig.list, last)));

        // The wheel turned down from a few screens above the end, until the list moves no further.
        QVERIFY(backToTheTop());
        dragBarTo(bar->height() * 0.99);
        QTRY_VERIFY(!rig.list->property("moving").toBool());
        QVERIFY2(!messageInView(rig.list, last), qPrintable(whereIs(rig.list, last)));
        const double aboveTheEnd = rig.list->property("contentY").toDouble();
        quint64 time = 1000;
        const QPointF over = rig.list->mapToScene(QPointF(rig.list->width() / 2, rig.list->height() / 2));
        for (int turn = 0; turn < 200; ++turn) {
            const double before = rig.list->property("contentY").toDouble();
            QWheelEvent wheel(over, window->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            wheel.setTimestamp(time += 100);
            QGuiApplication::sendEvent(window, &wheel);
            QTRY_VERIFY(!rig.list->property("moving").toBool());
            if (qAbs(rig.list->property("contentY").toDouble() - before) < 0.5) break;
        }
        QVERIFY(rig.list->property("contentY").toDouble() > aboveTheEnd);
        QVERIFY2(shownAtTheEnd(), qPrintable(whereIs(rig.list, last)));

        // The jump to the end.
        QVERIFY(backToTheTop());
        QQuickItem* jump = rig.kit.item(QStringLiteral("scrollToBottomButton"));
        QVERIFY(jump);
        QTRY_VERIFY(jump->isVisible() && jump->opacity() == 1);
        QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(jump));
        QVERIFY2(shownAtTheEnd(), qPrintable(whereIs(rig.list, last)));

        // The End key, once the user has clicked into the transcript.
        QVERIFY(backToTheTop());
        QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(rowOfMessage(rig.list, first)));
        QTRY_VERIFY(rig.list->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_End);
        QVERIFY2(shownAtTheEnd(), qPrintable(whereIs(rig.list, last)));
    }

    // An older page that failed lets go of the row held for it: a later change of the rows
    // (a new message below) must not put the view back to that row.
    void failedOlderPageLetsGoOfTheHeldRow()
    {
        ReadingRig rig;
        QVERIFY2(rig.openAtEnd(), qPrintable(rig.kit.errors()));
        rig.env.server().enqueue(QStringLiteral("GET"), kConversationPath, loopback::Reply::json(500, "{}"));
        QQuickItem* conversation = rig.kit.item(QStringLiteral("conversationView"));
        QMetaObject::invokeMethod(rig.list, "positionViewAtBeginning");
        QTRY_VERIFY(rig.env.server().count(QStringLiteral("GET"), kConversationPath) == 2 && !rig.chat->isLoadingOlder());
        QCOMPARE(rig.chat->transcriptModel()->count(), 50);
        QTRY_COMPARE(conversation->property("heldIndex").toInt(), -1);
    }
};

MORVANE_TEST(ChatViewHistoryTest)
#include "chat_view_history_tests.moc"
