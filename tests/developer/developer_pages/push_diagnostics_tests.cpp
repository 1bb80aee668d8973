// The push diagnostics: the desktop's diagnostics map and the exact bodies of the server's two
// checks, a check's success and failure as maps, the payload of each notification type, the
// failed-notification cards, and the page's controller logging every action against the
// loopback server and the fake clock.

#include "developer_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "app/console_log_service.h"
#include "app/toast_queue.h"
#include "features/developer/fcm_diagnostics.h"
#include "features/developer/notification_payload_tester.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// %1 takes the path of the check. The word in brackets is the "message" of the 500 reply, so each
// test that uses this text must answer with {"message":"refused"}.
const char* const kShortError
    = "HttpFailure(badResponse, POST %1, status 500): The server answered with status 500 (refused)";
}

// The tests climb from the parts to the whole: first the diagnostics calls, the payload builder
// and the card parser by themselves, then the controller that joins them. Each test that needs
// services makes a new rig, whose clock stands at 2026-03-04T09:15:02.123 until advanced, so
// timestamps can be compared exactly. Maps are compared as dumped text, which fixes the order of
// their keys as well as their values.
class PushDiagnosticsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Nothing more than the three entries: no token and no build mode on a platform without push.
    void diagnosticsOnTheDesktop()
    {
        DeveloperRig rig;
        const Json diagnostics = await(rig.feature.feature().diagnostics().getTokenDiagnostics());
        // Comparing the whole text also rules out an extra key, which looking up the three entries
        // one by one would not.
        QCOMPARE(QString::fromStdString(diagnostics.dump()),
                 QStringLiteral(R"({"timestamp":"2026-03-04T09:15:02.123","platform":"desktop","firebase":"not_supported"})"));
    }

    // Each row picks the check, the server's answer and the complete map expected back. The
    // diagnostics are part of that map in success and in failure.
    void serverChecks_data()
    {
        QTest::addColumn<bool>("verify");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("result");
        // One text serves all the rows, because the clock does not move between collecting the
        // diagnostics and answering.
        const QString diagnostics = QStringLiteral(R"({"timestamp":"2026-03-04T09:15:02.123","platform":"desktop","firebase":"not_supported"})");
        // The reply is kept whole under serverResponse, with its own status and data, and is not
        // unwrapped.
        QTest::newRow("send test passes") << false << 200 << QByteArray(R"({"status":"success","data":{"id":"m1"}})")
                                          << QStringLiteral(R"({"success":true,"serverResponse":{"status":"success","data":{"id":"m1"}},"diagnostics":%1})").arg(diagnostics);
        QTest::newRow("verify passes") << true << 200 << QByteArray(R"({"valid":true})")
                                       << QStringLiteral(R"({"success":true,"serverResponse":{"valid":true},"diagnostics":%1})").arg(diagnostics);
        // The inner arg() puts the path into the error. The outer one fills %1 and %2 in a single
        // pass, so nothing inside the inserted error can be mistaken for a placeholder.
        QTest::newRow("send test 500") << false << 500 << QByteArray(R"({"message":"refused"})")
                                       << QStringLiteral(R"({"success":false,"error":"%1","diagnostics":%2})")
                                              .arg(QString::fromLatin1(kShortError).arg(QLatin1String(FCMDiagnostics::kSendTestPath)), diagnostics);
        QTest::newRow("verify 500") << true << 500 << QByteArray(R"({"message":"refused"})")
                                    << QStringLiteral(R"({"success":false,"error":"%1","diagnostics":%2})")
                                           .arg(QString::fromLatin1(kShortError).arg(QLatin1String(FCMDiagnostics::kVerifyPath)), diagnostics);
        // A 200 whose envelope reports a failure is a failed check, not a passed one.
        QTest::newRow("verify refused in a 200") << true << 200 << QByteArray(R"({"status":"error","message":"bad key"})")
                                                 << QStringLiteral(R"({"success":false,"error":"The server reported a failure: bad key","diagnostics":%1})").arg(diagnostics);
        // The envelope can report failure in two ways, with "status":"error" as in the row above
        // or with "success":false as here. Both end in the same wording, followed by the server's
        // message.
        QTest::newRow("send test success false") << false << 200 << QByteArray(R"({"success":false,"message":"quota spent"})")
                                                 << QStringLiteral(R"({"success":false,"error":"The server reported a failure: quota spent","diagnostics":%1})").arg(diagnostics);
    }
    // The exact bodies sent, and what each reply ends in.
    void serverChecks()
    {
        QFETCH(bool, verify);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, result);
        DeveloperRig rig;
        const char* path = verify ? FCMDiagnostics::kVerifyPath : FCMDiagnostics::kSendTestPath;
        // The route must be in place before the check is called, as the request goes out during
        // the call.
        rig.feature.server().route(QStringLiteral("POST"), QString::fromLatin1(path), loopback::Reply::json(status, reply));
        FCMDiagnostics& diagnostics = rig.feature.feature().diagnostics();
        const Json answer = await(verify ? diagnostics.verifyServerCredentials() : diagnostics.sendTestNotification());
        QCOMPARE(QString::fromStdString(answer.dump()), result);
        const QList<loopback::Request> sent = rig.posts(path);
        // Exactly one request, in the 500 rows too: a failed check is not tried again.
        QCOMPARE(sent.size(), 1);
        // Verifying sends the diagnostics map itself. The test notification has a body of its own,
        // where a missing token is written as null and not left out, and the platform is ANDROID
        // although the diagnostics say desktop.
        QCOMPARE(sent.first().body, verify ? QByteArray(R"({"timestamp":"2026-03-04T09:15:02.123","platform":"desktop","firebase":"not_supported"})")
                                           : QByteArray(R"({"deviceToken":null,"platform":"ANDROID","environment":null})"));
    }

    // Where a push service exists the diagnostics carry its token and the test sends it; the
    // page says a token is there without writing it into its log.
    void diagnosticsWithAPushService()
    {
        DeveloperRig rig;
        // The token source must be set before the diagnostics are collected; its presence is what
        // changes their content.
        rig.feature.core().notifications().setPushTokenSource(std::make_shared<IssuedTokenSource>());
        rig.feature.server().route(QStringLiteral("POST"), QString::fromLatin1(FCMDiagnostics::kSendTestPath),
                                   loopback::Reply::json(200, R"({"status":"ok"})"));
        const Json result = await(rig.feature.feature().diagnostics().sendTestNotification());
        // With a token the platform reads windows, and fcmToken stands where the desktop's map had
        // its firebase entry.
        QCOMPARE(QString::fromStdString(result["diagnostics"].dump()),
                 QStringLiteral(R"({"timestamp":"2026-03-04T09:15:02.123","platform":"windows","fcmToken":"device-token-1"})"));
        // Compared with the desktop's body only the token differs; the platform stays ANDROID even
        // though the diagnostics now say windows.
        QCOMPARE(rig.posts(FCMDiagnostics::kSendTestPath).first().body,
                 QByteArray(R"({"deviceToken":"device-token-1","platform":"ANDROID","environment":null})"));
        FcmDebugController* page = rig.openPush();
        QTRY_VERIFY(!page->busy());
        QVERIFY(page->logs().contains(QStringLiteral("✅ FCM token available")));
        QVERIFY(page->logs().contains(QStringLiteral("🔧 Platform: windows")));
        // The lines are joined first because contains() on a list matches whole entries only, and
        // would miss a token written in the middle of a line.
        QVERIFY(!page->logs().join('\n').contains(QStringLiteral("device-token-1")));
        rig.feature.core().notifications().setPushTokenSource(nullptr);
    }

    // The rows mix types that add keys of their own, such as digestId, with types that carry only
    // the three common ones.
    void payloadData_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("data");
        const QString stamp = QStringLiteral(R"("timestamp":"2026-03-04T09:15:02.123")");
        // The two type fields are separate: notificationType holds the enum's name and "type" a
        // name that may be shared or quite different, here relevance_alert.
        QTest::newRow("NEW_TWEET") << int(NotificationType::NEW_TWEET)
                                   << QStringLiteral(R"({"notificationType":"NEW_TWEET","type":"relevance_alert",%1,"conversationId":"test-conversation-123","source":"TWEET"})").arg(stamp);
        QTest::newRow("CONTENT_READY") << int(NotificationType::CONTENT_READY)
                                       << QStringLiteral(R"({"notificationType":"CONTENT_READY","type":"digest_ready",%1,"digestId":"test-digest-123","digestType":"EARLY_MORNING"})").arg(stamp);
        // Here "type" repeats the upper-case name, unlike the lower-case names of the other rows.
        QTest::newRow("PENDING_APPROVAL") << int(NotificationType::PENDING_APPROVAL)
                                          << QStringLiteral(R"({"notificationType":"PENDING_APPROVAL","type":"PENDING_APPROVAL",%1})").arg(stamp);
        QTest::newRow("CONTENT_PROPOSAL_READY")
            << int(NotificationType::CONTENT_PROPOSAL_READY)
            << QStringLiteral(R"({"notificationType":"CONTENT_PROPOSAL_READY","type":"content_proposal",%1,"conversationId":"test-conversation-123","platform":"LINKEDIN","proposalType":"FRESH"})").arg(stamp);
        QTest::newRow("INCOMING_DM") << int(NotificationType::INCOMING_DM)
                                     << QStringLiteral(R"({"notificationType":"INCOMING_DM","type":"incoming_dm",%1})").arg(stamp);
    }
    // The data map of each type, and the same map under "apns" beside the alert.
    void payloadData()
    {
        QFETCH(int, type);
        QFETCH(QString, data);
        DeveloperRig rig;
        // The tester takes its timestamp from the rig's clock, which is why the rows can hold a
        // fixed stamp.
        const Json payload = rig.feature.feature().tester().generatePayload(QStringLiteral("T"), QStringLiteral("B"), NotificationType(type));
        QCOMPARE(QString::fromStdString(payload["data"].dump()), data);
        // The data text is inserted unchanged, so the copy beside the alert has to match the first
        // one in both values and key order.
        QCOMPARE(QString::fromStdString(payload["apns"].dump()),
                 QStringLiteral(R"({"payload":{"aps":{"alert":{"title":"T","body":"B"},"badge":1,"sound":"default","content-available":1}},"data":%1})").arg(data));
    }

    void payloadShape()
    {
        // The static form takes its time as an argument and needs no rig. Single-digit parts are
        // used on purpose, to show the padding in the timestamp.
        const Json payload = NotificationPayloadTester::generatePayload(QStringLiteral("T"), QStringLiteral("B"), NotificationType::ACCOUNT,
                                                                        QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6)));
        QStringList keys;
        // Collecting the keys by iteration checks the order of the four sections and that there is
        // no fifth.
        for (const auto& [key, value] : payload.items()) keys << QString::fromStdString(key);
        QCOMPARE(keys, QStringList({"notification", "data", "apns", "android"}));
        QCOMPARE(QString::fromStdString(payload["notification"].dump()), QStringLiteral(R"({"title":"T","body":"B"})"));
        // Unlike the time on a failed card, this stamp is padded: 3:4:5 and 6 ms become
        // 03:04:05.006.
        QCOMPARE(QString::fromStdString(payload["data"]["timestamp"].get<std::string>()), QStringLiteral("2026-01-02T03:04:05.006"));
        QCOMPARE(QString::fromStdString(payload["android"].dump()),
                 QStringLiteral(R"({"priority":"high","notification":{"channel_id":"high_importance_channel","priority":"high","default_sound":true,"default_vibrate_timings":true}})"));
        QStringList names;
        // The order matters beyond display, because the page's testNotificationType() takes a
        // position in it: 0 is NEW_TWEET, 3 RESPONSE_SUGGESTION and 14 CONTENT_PROPOSAL_READY.
        // Inserting a type in the middle shifts the ones after it.
        for (NotificationType type : NotificationPayloadTester::types()) names << NotificationPayloadTester::typeName(type);
        QCOMPARE(names, QStringList({"NEW_TWEET", "NEW_NEWS", "CONTENT_READY", "RESPONSE_SUGGESTION", "ONBOARDING", "ACCOUNT",
                                     "NEW_CONVERSATION", "NEW_REEL", "NEW_YOUTUBE_VIDEO", "NEW_FACEBOOK_POST", "NEW_INSTAGRAM_POST",
                                     "NEW_REDDIT_POST", "NEW_LINKEDIN_POST", "PENDING_APPROVAL", "CONTENT_PROPOSAL_READY",
                                     "CONTACT_SPECIAL_DAY", "BROADCAST_COMPLETE", "ENGAGEMENT_ALERT", "INCOMING_DM"}));
    }

    void failedCards_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("card"); // title, body, error, time, id
        // Each missing key has its own fallback: a fixed title, an empty body and error, an
        // "Unknown" id, and for the time the moment passed in, 4 March 9:15.
        QTest::newRow("none of its keys") << "{}" << QStringList({"Unknown notification", "", "Error: ", "Time: 4/3 9:15", "ID: Unknown"});
        QTest::newRow("everything") << R"({"notification":{"title":"New mention","body":"Ada replied"},"error":"APNs refused","timestamp":"2026-03-05T09:07","messageId":"m-7"})"
                                    << QStringList({"New mention", "Ada replied", "Error: APNs refused", "Time: 5/3 9:7", "ID: m-7"});
        // An error that is not a string is shown as its JSON text. The time drops its seconds, so
        // 18:45:30 becomes 18:45.
        QTest::newRow("two-digit fields") << R"({"timestamp":"2026-11-25T18:45:30.000","error":{"code":3}})"
                                          << QStringList({"Unknown notification", "", R"(Error: {"code":3})", "Time: 25/11 18:45", "ID: Unknown"});
        // A notification that is a plain string counts as absent and must not throw. A timestamp
        // that cannot be read as a date is shown as it stands, not replaced by the current time.
        QTest::newRow("notification of another shape") << R"({"notification":"oops","timestamp":"yesterday"})"
                                                        << QStringList({"Unknown notification", "", "Error: ", "Time: yesterday", "ID: Unknown"});
    }
    void failedCards()
    {
        QFETCH(QString, record);
        QFETCH(QStringList, card);
        // The second argument is the time used when a record has none. It is fixed here so that
        // the first row gives the same text on any day.
        const FailedNotificationCard shown = FailedNotificationCard::fromRecord(
            Json::parse(record.toStdString()), QDateTime::fromString(QStringLiteral("2026-03-04T09:15:02.123"), Qt::ISODateWithMs));
        QCOMPARE(QStringList({shown.title, shown.body, shown.error, shown.time, shown.id}), card);
    }

    // The initial diagnostics, then the stored history's count; both ask for the log to follow
    // its end 100 ms later, and the buttons are free again.
    void opening_data()
    {
        // The empty history is a case of its own: it must still log its count of 0 and leave the
        // page without failed records.
        QTest::addColumn<int>("stored");
        QTest::newRow("no history") << 0;
        QTest::newRow("two records") << 2;
    }
    void opening()
    {
        QFETCH(int, stored);
        DeveloperRig rig;
        std::vector<Json> records;
        for (int i = 0; i < stored; ++i) records.push_back(Json{{"messageId", std::string("m").append(std::to_string(i))}});
        // Stored before the page starts, because the history is loaded as part of start().
        rig.seedFailed(records);
        FcmDebugController* page = rig.openPush(false);
        QVERIFY(page);
        // The page was opened without being started, so the spy is listening before the first
        // request to move the log can be made.
        QSignalSpy scrolls(page, &FcmDebugController::scrollToEndRequested);
        page->start();
        const QString loaded = QStringLiteral("✅ Loaded %1 failed notification records").arg(stored);
        QTRY_VERIFY(page->logs().contains(loaded));
        // Diagnostics and history are checked as two separate sequences, which leaves open how
        // their lines mix in the log.
        QVERIFY2(inOrder(page->logs(), {"📊 Running initial FCM diagnostics...", "✅ Initial diagnostics complete", "📱 Build mode: null",
                                        "🔧 Platform: desktop", "⚠️ FCM token not available"}),
                 qPrintable(page->logs().join('\n')));
        QVERIFY(inOrder(page->logs(), {"📋 Loading failed notifications history...", loaded}));
        // Five lines of diagnostics and two of history make 7, so no further line has slipped in
        // between the ones checked above.
        QCOMPARE(page->logs().size(), 7);
        QVERIFY(!page->busy());
        QCOMPARE(int(page->failedNotifications()->cards().size()), stored);
        QCOMPARE(page->hasFailedNotifications(), stored > 0);
        // One millisecond short of the delay nothing may have moved; the next one fires both
        // requests. They are not merged, so the diagnostics and the history count as two.
        rig.feature.clock().advance(std::chrono::milliseconds(99));
        QCOMPARE(scrolls.size(), 0);
        rig.feature.clock().advance(std::chrono::milliseconds(1));
        QCOMPARE(scrolls.size(), 2);
    }

    // Both checks log three lines: the start, the outcome, and then the server's reply or the
    // error. The reply is logged without the diagnostics that accompany it in the result map.
    void serverActions_data()
    {
        QTest::addColumn<bool>("verify");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("send test passes") << false << 200
                                          << QStringList({"🔔 Sending test notification...", "✅ Test notification sent successfully",
                                                          R"(📊 Server response: {"status":"success","data":{"id":"m1"}})"});
        QTest::newRow("verify passes") << true << 200
                                       << QStringList({"🔍 Verifying server FCM credentials...", "✅ Server credentials verification successful",
                                                       R"(📊 Server response: {"status":"success","data":{"id":"m1"}})"});
        QTest::newRow("send test 500") << false << 500
                                       << QStringList({"🔔 Sending test notification...", "❌ Test notification failed",
                                                       "❌ Error: " + QString::fromLatin1(kShortError).arg(QLatin1String(FCMDiagnostics::kSendTestPath))});
        QTest::newRow("verify 500") << true << 500
                                    << QStringList({"🔍 Verifying server FCM credentials...", "❌ Server credentials verification failed",
                                                    "❌ Error: " + QString::fromLatin1(kShortError).arg(QLatin1String(FCMDiagnostics::kVerifyPath))});
    }
    // The buttons stay blocked while the check runs (another guarded action does nothing), and
    // come back whatever the answer.
    void serverActions()
    {
        QFETCH(bool, verify);
        QFETCH(int, status);
        QFETCH(QStringList, lines);
        DeveloperRig rig;
        const char* path = verify ? FCMDiagnostics::kVerifyPath : FCMDiagnostics::kSendTestPath;
        rig.feature.server().route(QStringLiteral("POST"), QString::fromLatin1(path),
                                   loopback::Reply::json(status, status == 200 ? R"({"status":"success","data":{"id":"m1"}})" : R"({"message":"refused"})"));
        FcmDebugController* page = rig.openPush();
        QTRY_VERIFY(!page->busy());
        // The lines already written by the start are skipped by remembering where the new ones
        // begin.
        const qsizetype before = page->logs().size();
        // Held before the action starts, so the reply cannot arrive while the blocked state is
        // being tested.
        rig.feature.server().setHeld(true);
        verify ? page->verifyServerCredentials() : page->sendTestNotification();
        // Checked without waiting: the block has to be set within the call itself, or a second
        // press could get in before the request leaves.
        QVERIFY(page->busy());
        QVERIFY(rig.feature.server().waitForRequests(1));
        // Both calls must be ignored while busy. Had either run, its own lines would appear
        // between the expected ones and break the comparison below.
        page->registerDevice();
        page->clearFailedNotifications();
        rig.feature.server().releaseHeld();
        QTRY_VERIFY(!page->busy());
        // Compared as soon as busy ends, so an action has to write its last line before it frees
        // the buttons.
        QCOMPARE(page->logs().mid(before), lines);
        // A single request went to this path, although two more actions were tried in the
        // meantime.
        QCOMPARE(rig.posts(path).size(), 1);
    }

    // Register completes at once on the desktop; the permission request fails and, alone of the
    // guarded actions, does not move the log.
    void registerAndPermissions()
    {
        DeveloperRig rig;
        FcmDebugController* page = rig.openPush();
        QTRY_VERIFY(!page->busy());
        // This uses up the requests to move the log left over from the start; otherwise they would
        // be counted with those of registering.
        rig.feature.clock().advance(std::chrono::milliseconds(100));
        QSignalSpy scrolls(page, &FcmDebugController::scrollToEndRequested);
        qsizetype before = page->logs().size();
        page->registerDevice();
        QTRY_VERIFY(!page->busy());
        QCOMPARE(page->logs().mid(before), QStringList({"📲 Registering device...", "✅ Device registration request sent"}));
        rig.feature.clock().advance(std::chrono::milliseconds(100));
        // Registering adds one request to move the log, and it comes after the same 100 ms delay.
        QCOMPARE(scrolls.size(), 1);

        before = page->logs().size();
        page->requestPermissions();
        QTRY_VERIFY(!page->busy());
        QCOMPARE(page->logs().mid(before), QStringList({"🔔 Requesting notification permissions...",
                                                        QStringLiteral("❌ Error requesting permissions: ") + DesktopPushMessaging::kReason}));
        rig.feature.clock().advance(std::chrono::milliseconds(100));
        // Still 1 after the delay has passed again: the failed permission request added none.
        QCOMPARE(scrolls.size(), 1);
        // Neither action talks to the server; registering logs that its request was sent, yet
        // nothing reaches the loopback server.
        QVERIFY(rig.feature.server().requests().isEmpty());
    }

    // On the desktop every type button ends in the notifier's error, the payload printed to the
    // console first; the buttons stay free. A platform's own notifier gets the notice.
    void typeButtons()
    {
        DeveloperRig rig;
        FcmDebugController* page = rig.openPush();
        QTRY_VERIFY(!page->busy());
        QCOMPARE(page->notificationTypes().first(), QStringLiteral("NEW_TWEET"));
        // The console is separate from the page's own log: the payload goes to the console, while
        // the page shows only the progress and the error.
        ConsoleLogService& console = rig.feature.core().made<ConsoleLogService>();
        qsizetype before = page->logs().size();
        page->testNotificationType(0);
        // Read straight after the call, before its answer is in, since a type button must not
        // block the others even for a moment.
        QVERIFY(!page->busy());
        QTRY_COMPARE(page->logs().size(), before + 2);
        QCOMPARE(page->logs().mid(before), QStringList({"🔔 Testing NEW_TWEET notification locally...",
                                                        QStringLiteral("❌ Error creating test notification: ") + UninitializedLocalNotifier::kReason}));
        // The expected payload is built afresh with the same title and body. It matches the
        // printed one, timestamp included, only because the clock has not been advanced in
        // between.
        const Json payload = rig.feature.feature().tester().generatePayload(QStringLiteral("NEW_TWEET Test"),
                                                                             QStringLiteral("This is a test notification for NEW_TWEET"),
                                                                             NotificationType::NEW_TWEET);
        QCOMPARE(console.entries().last().text, QStringLiteral("Simulating notification with payload: ") + QString::fromStdString(payload.dump()));

        // The notifier is exchanged while the page stays open, and the next press must already use
        // it. A controller that kept the notifier it found at opening would fail here.
        auto notifier = std::make_shared<ShowingNotifier>();
        rig.feature.feature().setLocalNotifier(notifier);
        before = page->logs().size();
        // Position 14 in the types' order is CONTENT_PROPOSAL_READY, whose data carries keys of
        // its own, so the payload check below covers more than the common ones.
        page->testNotificationType(14);
        QTRY_COMPARE(page->logs().size(), before + 3);
        QCOMPARE(page->logs().mid(before), QStringList({"🔔 Testing CONTENT_PROPOSAL_READY notification locally...",
                                                        "✅ Local CONTENT_PROPOSAL_READY notification created",
                                                        "📱 Tap the notification to test navigation"}));
        QCOMPARE(int(notifier->shown.size()), 1);
        QCOMPARE(notifier->shown.front().title, QStringLiteral("CONTENT_PROPOSAL_READY Test"));
        QCOMPARE(notifier->shown.front().body, QStringLiteral("This is a test notification for CONTENT_PROPOSAL_READY"));
        const Json sent = rig.feature.feature().tester().generatePayload(notifier->shown.front().title, notifier->shown.front().body,
                                                                          NotificationType::CONTENT_PROPOSAL_READY);
        // The local notice carries only the notification and data sections, in that order; the
        // apns and android parts of the full payload are left out.
        QCOMPARE(notifier->shown.front().payload,
                 QString::fromStdString(Json{{"notification", sent["notification"]}, {"data", sent["data"]}}.dump()));
        QVERIFY(rig.feature.server().requests().isEmpty());
    }

    // The stored history is gone before the list empties.
    void clearHistory()
    {
        DeveloperRig rig;
        // Two records, so that the count of change signals below can tell one change for the whole
        // list from one per record.
        rig.seedFailed({Json{{"messageId", "m1"}}, Json{{"messageId", "m2"}}});
        FcmDebugController* page = rig.openPush();
        QTRY_VERIFY(page->hasFailedNotifications());
        // Clearing is a guarded action and would be ignored while the start is still running.
        QTRY_VERIFY(!page->busy());
        // Attached after the history has loaded, so that loading is not counted as a change.
        QSignalSpy changed(page, &FcmDebugController::failedNotificationsChanged);
        page->clearFailedNotifications();
        QTRY_VERIFY(!page->busy());
        // The stored key must yield no value at all; an empty list left behind would not satisfy
        // this.
        QVERIFY(!rig.feature.env().preferences().getStringList(QStringLiteral("failed_notifications")));
        QVERIFY(!page->hasFailedNotifications());
        QCOMPARE(changed.size(), 1);
        QVERIFY(inOrder(page->logs(), {"🧹 Clearing failed notifications history...", "✅ Failed notifications history cleared"}));
    }

    // Three ways out: back() from the page as first opened ends on the dashboard, back() from a
    // page pushed over another returns to that one, and goHome() goes to the dashboard even with
    // another page beneath.
    void navigation()
    {
        DeveloperRig rig;
        FcmDebugController* page = rig.openPush(false);
        page->back();
        QCOMPARE(rig.feature.router().currentLocation(), QStringLiteral("/dashboard"));
        rig.feature.router().go(QStringLiteral("/_dev/strategy-card"));
        // Pushed on top of the gallery instead of replacing it, which gives back() a page to
        // return to.
        page = rig.feature.push<FcmDebugController>(QStringLiteral("/debug/fcm"));
        QVERIFY(page);
        page->back();
        QCOMPARE(rig.feature.router().currentLocation(), QStringLiteral("/_dev/strategy-card"));
        page = rig.feature.push<FcmDebugController>(QStringLiteral("/debug/fcm"));
        page->goHome();
        QCOMPARE(rig.feature.router().currentLocation(), QStringLiteral("/dashboard"));
    }

    // A permission answer and a local notice that come after the page went touch nothing of it.
    void answersAfterThePageHasGone()
    {
        DeveloperRig rig;
        // One gate holds both calls, so the permission answer and the notice can be released
        // together at a moment the test chooses.
        auto gate = std::make_shared<Completion>();
        auto messaging = std::make_shared<GatedPushMessaging>(gate);
        auto notifier = std::make_shared<GatedNotifier>(gate);
        rig.feature.feature().setPushMessaging(messaging);
        rig.feature.feature().setLocalNotifier(notifier);
        // The QPointer becomes null when the controller is destroyed. The test relies on that to
        // know that the page is really gone before the gate opens.
        QPointer<FcmDebugController> page = rig.openPush();
        QTRY_VERIFY(!page->busy());
        page->requestPermissions();
        page->testNotificationType(3);
        // It is the permission request that makes the page busy; the type button pressed after it
        // does not.
        QVERIFY(page->busy());
        // Both services have been asked and both are waiting. Without this check the test could
        // pass with nothing left to resume.
        QCOMPARE(messaging->asked + notifier->asked, 2);
        rig.feature.router().go(QStringLiteral("/_dev/strategy-card"));
        // The gate must not open earlier, or the answers would still find a living page and prove
        // nothing.
        QTRY_VERIFY(!page);
        // Both waiting calls resume (and end) inside this call.
        gate->complete();
        QVERIFY(settle());
        // Well beyond the 100 ms after which an action moves the log, so a delayed request left
        // behind by the old page would run now and show itself.
        rig.feature.clock().advance(std::chrono::milliseconds(1000));
        // The late answers must not have moved the router away from the page opened since.
        QCOMPARE(rig.feature.router().currentLocation(), QStringLiteral("/_dev/strategy-card"));
    }
};
MORVANE_TEST(PushDiagnosticsTest)

#include "push_diagnostics_tests.moc"
