// The inbox's pure rules: ages, labels, keys, the thread route and the assistant's snapshot.

#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/messaging/inbox_rules.h"

#include <QTest>

namespace {

InboxAccount inboxAccount(const char* json) { return InboxAccount::fromJson(J(json)); }

SocialConversation inboxThread(const char* json, const QString& platform = QStringLiteral("facebook"),
                               const QString& pageId = QStringLiteral("p1"), std::optional<QString> ig = std::nullopt)
{
    return SocialConversation::fromJson(J(json), pageId, platform, ig);
}

} // namespace

class InboxRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void relativeTime_data()
    {
        QTest::addColumn<QString>("updated");
        QTest::addColumn<QString>("expected");
        // now: 2026-03-14T12:00:00Z
        QTest::newRow("59 s") << "2026-03-14T11:59:01Z" << "Just now";
        QTest::newRow("61 s") << "2026-03-14T11:58:59Z" << "1m ago";
        QTest::newRow("23 h 59 min") << "2026-03-13T12:01:00Z" << "23h ago";
        QTest::newRow("6 days") << "2026-03-08T12:00:00Z" << "6d ago";
        QTest::newRow("8 days") << "2026-03-06T12:00:00Z" << "06 Mar";
        QTest::newRow("zoned: its UTC date") << "2026-03-05T23:30:00-02:00" << "06 Mar";
        QTest::newRow("future") << "2026-03-15T12:00:00Z" << "Just now";
        QTest::newRow("unparsable") << "soon" << "";
    }
    void relativeTime()
    {
        QFETCH(QString, updated);
        QFETCH(QString, expected);
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-14T12:00:00Z"), Qt::ISODate);
        QCOMPARE(inbox::relativeTime(updated, now), expected);
        QCOMPARE(inbox::relativeTime(std::nullopt, now), QString());
        // Read once and kept, the text gives the same, the first time and from what was kept.
        inbox::ParsedInboxTimes times;
        QCOMPARE(inbox::relativeTimeAt(times.at(updated), now), expected);
        QCOMPARE(inbox::relativeTimeAt(times.at(updated), now), expected);
        QCOMPARE(inbox::relativeTimeAt(times.at(std::nullopt), now), QString());
    }

    void menuLabels()
    {
        const QList<InboxAccount> accounts{inboxAccount(R"({"platform":"FACEBOOK","platformUserId":"p1","displayName":"Studio Page"})"),
                                        inboxAccount(R"({"platform":"INSTAGRAM","platformUserId":"i1","username":"studio.ig"})")};
        QCOMPARE(inbox::platformButtonLabel({}), QStringLiteral("All platforms"));
        QCOMPARE(inbox::platformButtonLabel({QStringLiteral("FACEBOOK")}), QStringLiteral("Messenger"));
        QCOMPARE(inbox::platformButtonLabel({QStringLiteral("FACEBOOK"), QStringLiteral("WHATSAPP")}), QStringLiteral("2 platforms"));
        QCOMPARE(inbox::accountButtonLabel(accounts, {}), QStringLiteral("All accounts"));
        QCOMPARE(inbox::accountButtonLabel(accounts, {QStringLiteral("facebook:p1")}), QStringLiteral("Studio Page"));
        QCOMPARE(inbox::accountButtonLabel(accounts, {QStringLiteral("instagram:i1")}), QStringLiteral("studio.ig"));
        QCOMPARE(inbox::accountButtonLabel(accounts, {QStringLiteral("facebook:gone")}), QStringLiteral("All accounts"));
        QCOMPARE(inbox::accountButtonLabel(accounts, {QStringLiteral("a:1"), QStringLiteral("b:2"), QStringLiteral("c:3")}),
                 QStringLiteral("3 accounts"));
    }

    void whatsappNumbersGiveOneOption()
    {
        const QList<InboxAccount> accounts{inboxAccount(
            R"({"platform":"WHATSAPP","platformUserId":"w1","displayName":"Shop",
                "metadata":{"phoneNumbers":[{"displayPhoneNumber":"+49 30 1234"},{"displayPhoneNumber":"+49 30 9999"}]}})")};
        const QList<inbox::AccountOption> options = inbox::accountOptions(accounts, {});
        QCOMPARE(options.size(), 1);
        QCOMPARE(options.first().key, QStringLiteral("whatsapp:user"));
        QCOMPARE(options.first().label, QStringLiteral("+49 30 1234"));
        QCOMPARE(inbox::accountLabelForKey(accounts, QStringLiteral("whatsapp:user")), QStringLiteral("+49 30 1234"));
        // Without a WhatsApp account the option still comes, the row's account line does not.
        const QList<inbox::AccountOption> none = inbox::accountOptions({}, {QStringLiteral("WHATSAPP")});
        QCOMPARE(none.size(), 1);
        QCOMPARE(none.first().label, QStringLiteral("WhatsApp"));
        QCOMPARE(inbox::accountLine({}, inboxThread(R"({"id":"t"})", QStringLiteral("whatsapp"), QStringLiteral("self"))),
                 std::optional<QString>());
    }

    void keysFittingAPlatformChoice()
    {
        const QStringList keys{QStringLiteral("whatsapp:user"), QStringLiteral("facebook:p1"), QStringLiteral("instagram:i1"),
                               QStringLiteral("loose")};
        QCOMPARE(inbox::keysFitting(keys, {QStringLiteral("FACEBOOK")}),
                 (QStringList{QStringLiteral("facebook:p1"), QStringLiteral("loose")}));
        QCOMPARE(inbox::keysFitting(keys, {}), keys);
        QCOMPARE(inbox::comingSoonText({QStringLiteral("TWITTER"), QStringLiteral("TELEGRAM")}),
                 QStringLiteral("Twitter and Telegram messaging coming soon"));
    }

    void messagingAccountsDropPagesProfiles()
    {
        const QList<InboxAccount> all{inboxAccount(R"({"platform":"facebook","platformUserId":"me","metadata":{"pages":[]}})"),
                                   inboxAccount(R"({"platform":"FACEBOOK","platformUserId":"p1","metadata":{"pages":null}})"),
                                   inboxAccount(R"({"platform":"TWITTER","platformUserId":"t1"})"),
                                   inboxAccount(R"({"platform":"WHATSAPP","platformUserId":"w1"})")};
        const QList<InboxAccount> kept = inbox::messagingAccounts(all);
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept[0].platformUserId, QStringLiteral("p1"));
        QCOMPARE(inbox::accountsText(kept), QStringLiteral("[FACEBOOK(p1), WHATSAPP(w1)]"));
    }

    void threadRouteEncodesEveryValue()
    {
        const SocialConversation fb = inboxThread(
            R"({"id":"c/1","participants":{"data":[{"id":"p1","name":"Page"},{"id":"u 9","name":"Tom & Jerry + Co/op"}]}})");
        QCOMPARE(inbox::threadRoute(fb),
                 QStringLiteral("/messaging/c%2F1?platform=facebook&pageId=p1&recipientId=u%209&name=Tom%20%26%20Jerry%20%2B%20Co%2Fop"));
        const SocialConversation ig = inboxThread(R"({"id":"c2","participants":{"data":[{"id":"ig1"},{"id":"b","username":"ben"}]}})",
                                                  QStringLiteral("instagram"), QStringLiteral("page"), QStringLiteral("ig1"));
        QCOMPARE(inbox::threadRoute(ig),
                 QStringLiteral("/messaging/c2?platform=instagram&pageId=page&recipientId=b&igAccountId=ig1&name=ben"));
        const SocialConversation wa = inboxThread(R"({"id":"w"})", QStringLiteral("whatsapp"), QStringLiteral("self"));
        QVERIFY(inbox::threadRoute(wa).startsWith(QStringLiteral("/messaging/w?platform=whatsapp&pageId=self")));
    }

    void snapshot()
    {
        const QList<SocialConversation> three{
            inboxThread(R"({"id":"a","unread_count":1,"snippet":"Hi","participants":{"data":[{"id":"p1","name":"Page"},{"id":"x","name":"Ann"}]}})"),
            inboxThread(R"({"id":"b","unread_count":1,"snippet":"  "})"),
            inboxThread(R"({"id":"c"})")};
        QCOMPARE(inbox::snapshotSummary(three), QStringLiteral("3 conversations, 2 unread"));
        QList<SocialConversation> read = three;
        for (SocialConversation& c : read) c.unreadCount = 0;
        QCOMPARE(inbox::snapshotSummary(read), QStringLiteral("3 conversations"));
        QCOMPARE(dumped(inbox::snapshotItem(three[0])),
                 QStringLiteral(R"({"id":"a","platform":"facebook","with":["Page","Ann"],"lastMessage":"Hi","unread":1})"));
        QCOMPARE(dumped(inbox::snapshotItem(three[1])), QStringLiteral(R"({"id":"b","platform":"facebook","unread":1})"));
    }

    void unparsableTimesSortLast()
    {
        const QList<SocialConversation> sorted = inbox::sortedNewestFirst(
            {inboxThread(R"({"id":"none"})"), inboxThread(R"({"id":"bad","updated_time":"soon"})"),
             inboxThread(R"({"id":"old","updated_time":"2020-01-01T00:00:00Z"})"),
             inboxThread(R"({"id":"new","updated_time":"2026-03-01T00:00:00+0000"})")});
        QCOMPARE(sorted[0].id, QStringLiteral("new"));
        QCOMPARE(sorted[1].id, QStringLiteral("old"));
        QVERIFY(sorted[2].id != QLatin1String("new") && sorted[3].id != QLatin1String("old"));
    }
};

MORVANE_TEST(InboxRulesTest)
#include "inbox_rules_tests.moc"
