// The inbox's pure rules: ages, labels, keys, the thread route and the assistant's snapshot.

#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/messaging/inbox_rules.h"
#include "features/messaging/inbox_shown_list.h"

#include <QTest>

namespace {

// Checks the pure inbox rules with accounts and conversations built from JSON text, then checks
// the held list against those same rules. The helpers up here turn short specs into conversations
// and a list into comparable "id/page" text. The rule tests compare single calls with fixed
// results, with the current time passed in so that no result depends on the day of the run. The
// two list tests feed InboxShownList through add and update and take their expected values from
// sortedNewestFirst and relativeTime, so those functions have to be right first.
InboxAccount inboxAccount(const char* json) { return InboxAccount::fromJson(J(json)); }

// "<id>@<time>" on page "<page>" (no time when "@" is missing).
SocialConversation inboxTimed(const QString& spec, const QString& page)
{
    // "a@2026-03-04T09:00:00Z" splits at the first "@" into the id "a" and the time. Without an
    // "@" the updated_time key is left out altogether, which is a different case from a time that
    // is present but can't be parsed, such as "bad@soon".
    Json item = Json::object();
    item["id"] = spec.section(QLatin1Char('@'), 0, 0).toStdString();
    if (spec.contains(QLatin1Char('@'))) item["updated_time"] = spec.section(QLatin1Char('@'), 1).toStdString();
    // The second participant's name carries the page, so two conversations with the same id from
    // different pages still differ by name and a row built from the wrong one shows up.
    item["participants"] = Json{{"data", Json::array({Json{{"id", page.toStdString()}, {"name", "Page"}},
                                                      Json{{"id", "x"}, {"name", "Ann " + page.toStdString()}}})}};
    return SocialConversation::fromJson(item, page, QStringLiteral("facebook"));
}

// Joins id and page, because an id may repeat across pages: "a/p1" and "a/p2" are different
// entries, and a swap of the two would go unseen with ids alone.
QStringList inboxOrderOf(const QList<SocialConversation>& list)
{
    QStringList out;
    for (const SocialConversation& c : list) out << c.id + QLatin1Char('/') + c.pageId;
    return out;
}

SocialConversation inboxThread(const char* json, const QString& platform = QStringLiteral("facebook"),
                               const QString& pageId = QStringLiteral("p1"), std::optional<QString> ig = std::nullopt)
{
    return SocialConversation::fromJson(J(json), pageId, platform, ig);
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data first supplies
// the rows that its namesake then runs through, one call per row.
class InboxRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void relativeTime_data()
    {
        QTest::addColumn<QString>("updated");
        QTest::addColumn<QString>("expected");
        // now: 2026-03-14T12:00:00Z
        QTest::newRow("59 s") << "2026-03-14T11:59:01Z" << "Just now";
        // Ages are cut down to whole units, not rounded: 61 s gives 1m here, and 23 h 59 min below
        // still gives 23h.
        QTest::newRow("61 s") << "2026-03-14T11:58:59Z" << "1m ago";
        QTest::newRow("23 h 59 min") << "2026-03-13T12:01:00Z" << "23h ago";
        QTest::newRow("6 days") << "2026-03-08T12:00:00Z" << "6d ago";
        QTest::newRow("8 days") << "2026-03-06T12:00:00Z" << "06 Mar";
        // 23:30 at -02:00 is 01:30 UTC on the next day, so the label reads 06 Mar although the
        // text itself says the 5th.
        QTest::newRow("zoned: its UTC date") << "2026-03-05T23:30:00-02:00" << "06 Mar";
        // A time ahead of now, as from a clock that runs slow, must not yield a negative age.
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
        // An empty choice means no filter. A single choice shows its name, and from two on the
        // label only counts.
        QCOMPARE(inbox::platformButtonLabel({}), QStringLiteral("All platforms"));
        QCOMPARE(inbox::platformButtonLabel({QStringLiteral("FACEBOOK")}), QStringLiteral("Messenger"));
        QCOMPARE(inbox::platformButtonLabel({QStringLiteral("FACEBOOK"), QStringLiteral("WHATSAPP")}), QStringLiteral("2 platforms"));
        QCOMPARE(inbox::accountButtonLabel(accounts, {}), QStringLiteral("All accounts"));
        QCOMPARE(inbox::accountButtonLabel(accounts, {QStringLiteral("facebook:p1")}), QStringLiteral("Studio Page"));
        // This account has no displayName, so its username stands in. The key has the platform in
        // lower case although the account JSON has it in upper case.
        QCOMPARE(inbox::accountButtonLabel(accounts, {QStringLiteral("instagram:i1")}), QStringLiteral("studio.ig"));
        // A single key that fits no account reads like no choice at all. The three keys in the
        // next check fit no account either, yet they are counted, since the count comes from the
        // keys and not from the accounts.
        QCOMPARE(inbox::accountButtonLabel(accounts, {QStringLiteral("facebook:gone")}), QStringLiteral("All accounts"));
        QCOMPARE(inbox::accountButtonLabel(accounts, {QStringLiteral("a:1"), QStringLiteral("b:2"), QStringLiteral("c:3")}),
                 QStringLiteral("3 accounts"));
    }

    void whatsappNumbersGiveOneOption()
    {
        const QList<InboxAccount> accounts{inboxAccount(
            R"({"platform":"WHATSAPP","platformUserId":"w1","displayName":"Shop",
                "metadata":{"phoneNumbers":[{"displayPhoneNumber":"+49 30 1234"},{"displayPhoneNumber":"+49 30 9999"}]}})")};
        // Two phone numbers under one account still give one option. Its key is the fixed
        // "whatsapp:user", not the account id w1, and its label is the first number in the list.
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
        // "loose" has no platform prefix, so there is nothing to rule it out by and it stays under
        // the FACEBOOK choice, while the whatsapp and instagram keys drop out. The keys that stay
        // keep their order.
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
        // A pages list marks an account to leave out, even when the list is empty. A null pages
        // counts as no list, so p1 stays, and the TWITTER account goes because of its platform.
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
        // The id and name hold characters that would change the route if left raw: "/" would add a
        // path segment, "&" would start a new parameter and "+" may be read as a space. The
        // recipient is the participant whose id is not the page's.
        const SocialConversation fb = inboxThread(
            R"({"id":"c/1","participants":{"data":[{"id":"p1","name":"Page"},{"id":"u 9","name":"Tom & Jerry + Co/op"}]}})");
        QCOMPARE(inbox::threadRoute(fb),
                 QStringLiteral("/messaging/c%2F1?platform=facebook&pageId=p1&recipientId=u%209&name=Tom%20%26%20Jerry%20%2B%20Co%2Fop"));
        // Here the account's own participant is ig1, not the page id "page", so the recipient can
        // only be told apart through the Instagram account id. The name falls back to the
        // username.
        const SocialConversation ig = inboxThread(R"({"id":"c2","participants":{"data":[{"id":"ig1"},{"id":"b","username":"ben"}]}})",
                                                  QStringLiteral("instagram"), QStringLiteral("page"), QStringLiteral("ig1"));
        QCOMPARE(inbox::threadRoute(ig),
                 QStringLiteral("/messaging/c2?platform=instagram&pageId=page&recipientId=b&igAccountId=ig1&name=ben"));
        // With no participants there is no recipient to name, so only the start of the route is
        // pinned.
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
        // Looping by non-const reference detaches the copy from the shared list data, so three
        // keeps its unread counts for the item checks below.
        for (SocialConversation& c : read) c.unreadCount = 0;
        QCOMPARE(inbox::snapshotSummary(read), QStringLiteral("3 conversations"));
        // The comparison is on text, so the order of the keys counts as well as their values. The
        // "with" list includes the page's own name.
        QCOMPARE(dumped(inbox::snapshotItem(three[0])),
                 QStringLiteral(R"({"id":"a","platform":"facebook","with":["Page","Ann"],"lastMessage":"Hi","unread":1})"));
        // A snippet of blanks only and missing participants leave their keys out instead of
        // writing empty values.
        QCOMPARE(dumped(inbox::snapshotItem(three[1])), QStringLiteral(R"({"id":"b","platform":"facebook","unread":1})"));
    }

    // Each answer merged into the held list gives the order a stable sort of everything so far
    // gives, and rows for each conversation in it. Answers: "<page>:<id>@<time>,...".
    void shownListMatchesAFullSort_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("equal times across accounts keep arrival order")
            << QStringList{"p1:a@2026-03-04T09:00:00Z,b@2026-03-04T09:00:00Z", "p2:c@2026-03-04T09:00:00Z,d@2026-03-05T09:00:00Z",
                           "p3:e@2026-03-04T09:00:00Z"};
        // Both accounts hold an a and a b, and all four must stay. The end order is b/p2, a/p1,
        // b/p1, a/p2, where the last two share a time and keep their arrival order.
        QTest::newRow("the same id from two accounts")
            << QStringList{"p1:a@2026-03-04T09:00:00Z,b@2026-03-03T09:00:00Z", "p2:a@2026-03-03T09:00:00Z,b@2026-03-05T09:00:00Z"};
        // Even a time from 1990 ranks above a missing one, so the end order starts with new, old,
        // older, followed by the three without a readable time.
        QTest::newRow("missing and unparsable times last, among old ones")
            << QStringList{"p1:none,old@1999-12-31T00:00:00Z", "p2:bad@soon,new@2026-03-01T00:00:00+0000", "p3:older@1990-01-01T00:00:00Z,n2"};
        QTest::newRow("an answer unsorted within itself, one empty, one older than all")
            << QStringList{"p1:a@2026-03-01T00:00:00Z,b@2026-03-09T00:00:00Z,c@2026-03-05T00:00:00Z", "p2:", "p3:z@2020-01-01T00:00:00Z"};
    }
    void shownListMatchesAFullSort()
    {
        QFETCH(QStringList, answers);
        const QDateTime now(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC);
        InboxShownList shown;
        inbox::ParsedInboxTimes times;
        shown.update({}, now);
        QList<SocialConversation> all;
        for (const QString& answer : answers) {
            // The page ends at the first colon and everything after it is the list, so the colons
            // inside the times do no harm. "p2:" leaves an empty text, which SkipEmptyParts turns
            // into no conversations instead of one with an empty id.
            const QString page = answer.section(QLatin1Char(':'), 0, 0);
            QList<SocialConversation> list;
            for (const QString& spec : answer.section(QLatin1Char(':'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
                list << inboxTimed(spec, page);
            // Kept in arrival order and never sorted in place, since a stable sort settles equal
            // times by input order.
            all += list;
            shown.add(list, times);
            shown.update({}, now);
            QCOMPARE(inboxOrderOf(shown.conversations()), inboxOrderOf(inbox::sortedNewestFirst(all)));
            QCOMPARE(shown.rows().size(), shown.size());
            // Conversations, rows and keys are read by the same index, so an insert that shifted
            // one of them without the others would fail here.
            for (qsizetype i = 0; i < shown.size(); ++i) {
                const SocialConversation& c = shown.conversations().at(i);
                QCOMPARE(shown.rows().at(i).id, c.id);
                QCOMPARE(shown.rows().at(i).name, c.displayName());
                QCOMPARE(shown.rows().at(i).time, inbox::relativeTime(c.updatedTime, now));
                QCOMPARE(shown.keyAt(i), inbox::conversationKey(c));
            }
        }
    }

    // A held row's time text is redone once the clock leaves its span, forward or back, and its
    // account line and icon once the accounts or the icon rule change.
    void shownRowsFollowTheClockAndContext_data()
    {
        QTest::addColumn<qint64>("laterSecs");
        // At now, a is 30 s old. 20 s later it is 50 s old and still "Just now", while 45 s later
        // it is 75 s old and must read "1m ago".
        QTest::newRow("same minute") << qint64(20);
        QTest::newRow("into the next minute") << qint64(45);
        QTest::newRow("an hour on") << qint64(3600);
        QTest::newRow("a day on") << qint64(86400);
        QTest::newRow("past a week") << qint64(8 * 86400);
        QTest::newRow("clock set back") << qint64(-7200);
    }
    void shownRowsFollowTheClockAndContext()
    {
        QFETCH(qint64, laterSecs);
        const QDateTime now(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC);
        // The times cover each kind of label, plus one missing and one in the future. The one for
        // e is a second short of six full days, so even the 20 s step takes it over a day
        // boundary.
        const QStringList specs{"a@2026-03-14T11:59:30Z", "b@2026-03-14T11:30:00Z", "c@2026-03-14T09:10:00Z", "d@2026-03-12T12:00:00Z",
                                "e@2026-03-08T12:00:01Z", "f@2026-01-01T00:00:00Z", "g", "h@2026-03-14T13:00:00Z"};
        QList<SocialConversation> list;
        for (const QString& spec : specs) list << inboxTimed(spec, QStringLiteral("p1"));
        InboxShownList shown;
        inbox::ParsedInboxTimes times;
        shown.update({}, now);
        shown.add(list, times);
        shown.update({}, now);
        const QDateTime later = now.addSecs(laterSecs);
        // The rows already hold texts made for now, so this call has to find the outdated ones by
        // itself; nothing is added in between.
        shown.update({}, later);
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const SocialConversation& c = shown.conversations().at(i);
            QCOMPARE(shown.rows().at(i).time, inbox::relativeTime(c.updatedTime, later));
            QCOMPARE(shown.rows().at(i).accountLine, QString());
            QVERIFY(!shown.rows().at(i).icon.isEmpty());
        }
        const QList<InboxAccount> accounts{inboxAccount(R"({"platform":"FACEBOOK","platformUserId":"p1","displayName":"Studio"})")};
        // The clock stays at later, so only the context differs from the last update. Rows that
        // are already held must still take on the account name and lose their icon.
        shown.update({accounts, 1, false}, later);
        for (const InboxRow& r : shown.rows()) {
            QCOMPARE(r.accountLine, QStringLiteral("Studio"));
            QVERIFY(r.icon.isEmpty());
        }
    }

    void unparsableTimesSortLast()
    {
        // The two without a readable time come first in the input, so they have to move. The
        // "+0000" offset has no colon and must still parse, or new would sink to the end with
        // them.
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
