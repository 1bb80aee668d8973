// The inbox controller against the loopback server: which accounts are read and asked, the
// filters, the generation that drops overtaken loads, the 60 s cache and the merged rows.

#include "messaging_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "app/console_log_service.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>

namespace {

// Checks the inbox controller from its account calls to the rows in its list. A test sets the
// server's account and thread replies, opens the inbox and then toggles platforms or accounts,
// refreshes or moves the rig's clock. Results are judged on two sides: the rows and states the
// controller shows, and the requests the server counted, which tell a cached answer from a fetched
// one. Replies come through the event loop, so waiting checks precede the exact ones, and settle()
// comes before a check that nothing more was asked. One test drives the list model alone, without
// a server.
const QByteArray kFbPage = R"({"platform":"FACEBOOK","platformUserId":"page-1","displayName":"Studio Page"})";
// The profile counts as one with pages because its metadata lists them; such an account is left
// out in favour of the pages themselves.
const QByteArray kFbProfile = R"({"platform":"FACEBOOK","platformUserId":"me","metadata":{"pages":[{"id":"page-1"}]}})";
// The linked page id is what makes this account's threads reachable: the request goes out under
// that page.
const QByteArray kIgLinked = R"({"platform":"INSTAGRAM","platformUserId":"ig-1","username":"studio.ig","metadata":{"linkedFacebookPageId":"page-1"}})";
// No linked page, so the account is offered in the menu but its threads are not asked for.
const QByteArray kIgAlone = R"({"platform":"INSTAGRAM","platformUserId":"ig-2","username":"alone.ig"})";

// Builds a thread between the page's own side and one other person, both named after the id: "a"
// gives "x-a" and "Person a". The parts are pasted in unescaped, so ids must be plain text; the
// time may be nonsense on purpose.
QByteArray inboxThreadJson(const char* id, const char* updated, int unread = 0)
{
    return QByteArray(R"({"id":")") + id + R"(","updated_time":")" + updated + R"(","unread_count":)" + QByteArray::number(unread)
        + R"(,"participants":{"data":[{"id":"own","name":"Studio"},{"id":"x-)" + id + R"(","name":"Person )" + id + R"("}]}})";
}

// Gives the ids as listed, after filtering, sorting and dropping repeats, so one comparison covers
// the order as well.
QStringList shownIds(MessagingInboxController* c)
{
    QStringList ids;
    for (const InboxRow& r : c->conversations()->rows()) ids << r.id;
    return ids;
}

// Searches for a part of an entry, so a test can name a fixed beginning and leave out an error
// text that varies.
bool consoleHas(MessagingRig& m, const QString& text)
{
    for (const ConsoleLogEntry& e : m.rig.core().made<ConsoleLogService>().entries())
        if (e.text.contains(text)) return true;
    return false;
}

} // namespace

// Every test that needs a server builds its own rig, so cached threads, chosen filters and request
// counts do not carry over.
class InboxPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void accountsRead()
    {
        MessagingRig m;
        m.accounts("[" + kFbProfile + "," + kFbPage + "," + kIgAlone + "]");
        m.social("[" + inboxThreadJson("a", "2026-03-04T09:00:00Z") + "]");
        m.whatsapp("[]");
        // Must be set before the inbox opens. Qt Test also fails the test if this message never
        // comes, so the line is a check and not just a silencer.
        QTest::ignoreMessage(QtDebugMsg, "[MessagingPage] IG account ig-2 has no linkedFacebookPageId — skipping");
        MessagingInboxController* c = m.openInbox();
        QVERIFY(c);
        QTRY_COMPARE(c->view(), PageView::State::Ready);
        QTRY_COMPARE(shownIds(c), QStringList{QStringLiteral("a")});
        // Lets late requests arrive first; otherwise an unwanted second fetch could slip in after
        // the count below.
        QVERIFY(settle());
        // The profile with pages is neither listed nor fetched; the page is fetched as its own page id.
        const QList<loopback::Request> asked = m.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/social-messaging/conversations"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].queryValue(QStringLiteral("pageId")), QStringLiteral("page-1"));
        QCOMPARE(asked[0].queryValue(QStringLiteral("platform")), QStringLiteral("facebook"));
        // The Instagram id belongs to Instagram requests and must not be sent for a Facebook page.
        QVERIFY(!asked[0].query.hasQueryItem(QStringLiteral("igAccountId")));
        int accountCalls = 0;
        for (const loopback::Request& r : m.server().requests()) accountCalls += r.path.startsWith(QLatin1String("/sm-accounts/")) ? 1 : 0;
        // One call for the accounts and one for the WhatsApp accounts.
        QCOMPARE(accountCalls, 2);
        QStringList keys;
        for (const QVariant& row : c->accountOptions()) keys << row.toMap().value(QStringLiteral("value")).toString();
        // WhatsApp is one entry for the user, not one per number, and it is there although no
        // WhatsApp account was returned.
        QCOMPARE(keys, (QStringList{QStringLiteral("facebook:page-1"), QStringLiteral("instagram:ig-2"), QStringLiteral("whatsapp:user")}));
        QVERIFY(consoleHas(m, QStringLiteral("[Messaging] Filtered messaging accounts: [FACEBOOK(page-1), INSTAGRAM(ig-2)]")));
        // The lone Instagram account chosen: no rows.
        c->toggleAccount(QStringLiteral("instagram:ig-2"));
        // Read without waiting: choosing an account filters the held rows at once, and ig-2 has
        // none because it was never fetched.
        QCOMPARE(c->listState(), MessagingInboxController::ListState::Empty);
        QCOMPARE(c->accountLabel(), QStringLiteral("alone.ig"));
    }

    void instagramAskedThroughItsLinkedPage()
    {
        MessagingRig m;
        m.accounts("[" + kIgLinked + "]");
        m.social("[]");
        m.whatsapp("[]");
        MessagingInboxController* c = m.openInbox();
        QTRY_COMPARE(m.socialCount(), 1);
        const loopback::Request r = m.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/social-messaging/conversations"))[0];
        QCOMPARE(r.queryValue(QStringLiteral("platform")), QStringLiteral("instagram"));
        QCOMPARE(r.queryValue(QStringLiteral("pageId")), QStringLiteral("page-1"));
        // Both ids are needed: the page to ask through and the Instagram account whose threads are
        // wanted.
        QCOMPARE(r.queryValue(QStringLiteral("igAccountId")), QStringLiteral("ig-1"));
        QTRY_COMPARE(c->listState(), MessagingInboxController::ListState::Empty);
    }

    void noAccountStillAsksWhatsapp()
    {
        MessagingRig m;
        m.accounts("[]");
        m.whatsapp("[]");
        MessagingInboxController* c = m.openInbox();
        // An empty account list must not end the load early, since WhatsApp threads are asked for
        // without any account.
        QTRY_COMPARE(m.whatsappCount(), 1);
        QTRY_COMPARE(c->listState(), MessagingInboxController::ListState::Empty);
        QCOMPARE(c->view(), PageView::State::Ready);
    }

    void failingWhatsappAccountsCall()
    {
        MessagingRig m;
        m.server().setFallback([](const loopback::Request& r) -> std::optional<loopback::Reply> {
            // Only the WhatsApp half fails while the other answers with an empty list, so a single
            // failed account call is enough for the error view.
            if (r.queryValue(QStringLiteral("category")) == QLatin1String("WHATSAPP")) return loopback::Reply::json(500, "{}");
            return MessagingRig::accountsReply("[]");
        });
        MessagingInboxController* c = m.openInbox();
        QTRY_COMPARE(c->view(), PageView::State::Error);
        QCOMPARE(c->errorText(), QStringLiteral("Failed to load accounts"));
        // Retry loads the accounts again.
        m.accounts("[]");
        m.whatsapp("[]");
        // The good replies are set before this call, as the new load would otherwise meet the same
        // failure.
        c->refresh();
        QTRY_COMPARE(c->view(), PageView::State::Ready);
    }

    void platformFilters()
    {
        MessagingRig m;
        m.accounts("[" + kFbPage + "]");
        m.social("[" + inboxThreadJson("fb", "2026-03-04T09:00:00Z") + "]");
        m.whatsapp("[" + inboxThreadJson("wa", "2026-03-04T08:00:00Z") + "]");
        MessagingInboxController* c = m.openInbox();
        // The 09:00 thread comes before the 08:00 one although they are from different sources:
        // the merge sorts by time over all of them.
        QTRY_COMPARE(shownIds(c), (QStringList{QStringLiteral("fb"), QStringLiteral("wa")}));
        // Several platforms: rows carry their icon.
        QVERIFY(!c->conversations()->rows().first().icon.isEmpty());
        c->toggleAccount(QStringLiteral("whatsapp:user"));
        QCOMPARE(shownIds(c), QStringList{QStringLiteral("wa")});
        QVERIFY(settle());
        // Cleared only after things have settled, so a request from the opening load cannot be
        // counted against the filter changes below.
        m.server().clearRequests();

        // Twitter alone: coming soon, nothing asked, rows cleared.
        c->togglePlatform(QStringLiteral("TWITTER"));
        QCOMPARE(c->listState(), MessagingInboxController::ListState::ComingSoon);
        QCOMPARE(c->comingSoonText(), QStringLiteral("Twitter messaging coming soon"));
        QCOMPARE(c->conversations()->count(), 0);
        QCOMPARE(c->selectedAccountKeys(), QStringList{}); // whatsapp:user does not fit Twitter
        c->togglePlatform(QStringLiteral("TELEGRAM"));
        // With only unsupported platforms chosen, their names are joined in one sentence.
        QCOMPARE(c->comingSoonText(), QStringLiteral("Twitter and Telegram messaging coming soon"));
        QVERIFY(settle());
        QCOMPARE(m.server().requests().size(), 0);

        // Twitter and Facebook: Facebook only (from the cache), with icons.
        c->togglePlatform(QStringLiteral("TELEGRAM"));
        // The choice is now Twitter and Facebook. One supported platform is enough to leave the
        // coming soon state.
        c->togglePlatform(QStringLiteral("FACEBOOK"));
        // No waiting here: the rig's clock has not moved, so the Facebook rows are still fresh in
        // the cache.
        QCOMPARE(shownIds(c), QStringList{QStringLiteral("fb")});
        QVERIFY(!c->conversations()->rows().first().icon.isEmpty());
        c->togglePlatform(QStringLiteral("TWITTER"));
        QCOMPARE(c->platformLabel(), QStringLiteral("Messenger"));
        // With a single platform chosen the icon would say the same on every row, so it is empty.
        QVERIFY(c->conversations()->rows().first().icon.isEmpty());
        QVERIFY(settle());
        QCOMPARE(m.server().requests().size(), 0);
    }

    void cacheForSixtySeconds()
    {
        MessagingRig m;
        m.accounts("[" + kFbPage + "]");
        m.social("[" + inboxThreadJson("fb", "2026-03-04T09:00:00Z") + "]");
        m.whatsapp("[" + inboxThreadJson("wa", "2026-03-04T08:00:00Z") + "]");
        MessagingInboxController* c = m.openInbox();
        QTRY_COMPARE(shownIds(c).size(), 2);
        QVERIFY(settle());
        QCOMPARE(m.socialCount(), 1);
        // A flip within 60 s: no request, no loading state.
        QSignalSpy changes(c, &MessagingInboxController::changed);
        // The rig's clock is moved by hand, so the test reaches the edge of the 60 seconds without
        // waiting for it.
        m.rig.clock().advance(std::chrono::seconds(59));
        c->togglePlatform(QStringLiteral("FACEBOOK"));
        // The second toggle undoes the first. Each starts a load of its own, and both must be
        // served from the cache.
        c->togglePlatform(QStringLiteral("FACEBOOK"));
        QVERIFY(!c->loadingConversations());
        QCOMPARE(shownIds(c).size(), 2);
        QVERIFY(settle());
        QCOMPARE(m.socialCount(), 1);
        QCOMPARE(m.whatsappCount(), 1);
        // At 60 s: fetched again.
        m.rig.clock().advance(std::chrono::seconds(1));
        // 59 and 1 make 60 seconds, and at exactly 60 an entry is already stale. Only Facebook is
        // chosen, so WhatsApp is not asked again yet.
        c->togglePlatform(QStringLiteral("FACEBOOK"));
        QVERIFY(c->loadingConversations());
        QTRY_COMPARE(m.socialCount(), 2);
        QTRY_VERIFY(!c->loadingConversations());
        // Pull-to-refresh fetches everything, also what a fetch still on its way would have
        // put back in the cache.
        c->togglePlatform(QStringLiteral("FACEBOOK"));
        // Back to all platforms: the Facebook entry was renewed a moment ago, the WhatsApp one is
        // stale, so only the latter is fetched.
        QTRY_COMPARE(m.whatsappCount(), 2);
        // Called as soon as the server has counted the WhatsApp request, when its reply may still
        // be on its way. Both counts must rise to 3 even so.
        c->refresh();
        QTRY_COMPARE(m.socialCount(), 3);
        QTRY_COMPARE(m.whatsappCount(), 3);
    }

    void whatsappSelectionAlwaysShowsLoading()
    {
        MessagingRig m;
        // The second argument is the reply to the WhatsApp accounts call.
        m.accounts("[]", R"([{"platform":"WHATSAPP","platformUserId":"w1"}])");
        m.whatsapp("[" + inboxThreadJson("wa", "2026-03-04T08:00:00Z") + "]");
        MessagingInboxController* c = m.openInbox();
        QTRY_COMPARE(shownIds(c).size(), 1);
        // The WhatsApp list is fresh, yet the account has no entry of its own: the skeleton shows
        // before the cached rows come back.
        bool skeleton = false;
        // Connected before the toggle, and the flag stays set once seen, since the skeleton may be
        // gone again by the next look.
        connect(c, &MessagingInboxController::changed, c,
                [&] { skeleton = skeleton || c->listState() == MessagingInboxController::ListState::Skeleton; });
        c->togglePlatform(QStringLiteral("WHATSAPP"));
        // Not a waiting check: the skeleton has to show within the toggle call itself.
        QVERIFY(skeleton);
        QTRY_COMPARE(shownIds(c).size(), 1);
        // Still the one request from the opening, so the rows came back from the cache.
        QCOMPARE(m.whatsappCount(), 1);
    }

    void failingAccountSkippedAndNotCached()
    {
        MessagingRig m;
        m.accounts("[" + kFbPage + R"(,{"platform":"FACEBOOK","platformUserId":"page-2"}])");
        m.server().setFallback({});
        m.accounts("[" + kFbPage + R"(,{"platform":"FACEBOOK","platformUserId":"page-2"}])");
        m.server().route(QStringLiteral("GET"), QStringLiteral("/whatsapp/messaging/conversations"), MessagingRig::threadsReply("[]"));
        auto failing = [](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.path == QLatin1String("/social-messaging/conversations")) {
                // The two pages share one address and differ only in the query, so the reply is
                // chosen by page id.
                if (r.queryValue(QStringLiteral("pageId")) == QLatin1String("page-2")) return loopback::Reply::json(500, "{}");
                return MessagingRig::threadsReply("[" + inboxThreadJson("ok", "2026-03-04T09:00:00Z") + "]");
            }
            if (r.path.startsWith(QLatin1String("/sm-accounts/")))
                return MessagingRig::accountsReply(r.queryValue(QStringLiteral("category")) == QLatin1String("WHATSAPP")
                                                       ? QByteArray("[]")
                                                       : "[" + kFbPage + R"(,{"platform":"FACEBOOK","platformUserId":"page-2"}])");
            return std::nullopt;
        };
        m.server().setFallback(failing);
        MessagingInboxController* c = m.openInbox();
        // The failure of one page does not turn the view into an error or hold back the rows of
        // the other.
        QTRY_COMPARE(shownIds(c), QStringList{QStringLiteral("ok")});
        QTRY_VERIFY(consoleHas(m, QStringLiteral("[Messaging] Error loading conversations for FACEBOOK: ")));
        QVERIFY(settle());
        // One request for each page. The successful answer is cached, the failed one is not, which
        // is what the next toggle shows.
        QCOMPARE(m.socialCount(), 2);
        c->togglePlatform(QStringLiteral("FACEBOOK"));
        QTRY_COMPARE(m.socialCount(), 3); // only the failed one again
        QCOMPARE(m.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/social-messaging/conversations")).last().queryValue(
                     QStringLiteral("pageId")),
                 QStringLiteral("page-2"));
    }

    void overtakenLoadDropped()
    {
        MessagingRig m;
        m.accounts("[" + kFbPage + "]");
        // This reply is queued for the first request only; later ones get the standing "fresh"
        // reply. The text a row carries thus tells which load it came from.
        m.server().enqueue(QStringLiteral("GET"), QStringLiteral("/social-messaging/conversations"),
                           MessagingRig::threadsReply("[" + inboxThreadJson("late", "2026-03-04T09:00:00Z") + "]"));
        m.social("[" + inboxThreadJson("fresh", "2026-03-04T09:00:00Z") + "]");
        m.whatsapp("[]");
        // Held before the inbox opens, so the test decides when each stage of the load may go on.
        m.server().setHeld(true);
        MessagingInboxController* c = m.openInbox();
        QStringList everShown;
        // Records the list at each change, so even a brief appearance of the late row would be
        // found.
        connect(c, &MessagingInboxController::changed, c, [&] { everShown << shownIds(c); });
        QTRY_COMPARE(m.server().heldCount(), 2); // the two account calls
        // Holding stays on, so this lets just the two account replies through and the thread
        // requests that follow are caught in turn.
        m.server().releaseHeld();
        // The first load's two fetches wait; a platform choice starts a second load.
        QTRY_COMPARE(m.server().heldCount(), 2);
        QVERIFY(c->loadingConversations());
        c->togglePlatform(QStringLiteral("FACEBOOK"));
        // The two waiting fetches of the first load and the second load's Facebook one. WhatsApp
        // is not part of the new choice.
        QTRY_COMPARE(m.server().heldCount(), 3);
        // Holding ends before the release, so nothing that arrives afterwards gets stuck.
        m.server().setHeld(false);
        m.server().releaseHeld();
        QTRY_COMPARE(shownIds(c), QStringList{QStringLiteral("fresh")});
        QVERIFY(settle());
        // The late answer was delivered too, but it belongs to an overtaken generation and must
        // never have reached the list.
        QVERIFY(!everShown.contains(QStringLiteral("late")));
    }

    void mergesNeverReset()
    {
        MessagingRig m;
        m.accounts("[" + kFbPage + "]");
        // "nope" is no time, so that thread sorts last. Thread "b" arrives ahead of the WhatsApp
        // thread's source in no fixed order, yet "a" at 08:00 must stand above it.
        m.social("[" + inboxThreadJson("b", "2026-03-04T07:00:00Z") + "," + inboxThreadJson("c", "nope") + "]");
        m.whatsapp("[" + inboxThreadJson("a", "2026-03-04T08:00:00Z", 2) + "]");
        MessagingInboxController* c = m.openInbox();
        // The tester follows the model's signals and fails the test when they do not match its
        // rows, so a wrong insert or move is caught as it happens.
        QAbstractItemModelTester tester(c->conversations(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(c->conversations(), &QAbstractItemModel::modelReset);
        QTRY_COMPARE(shownIds(c), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        c->refresh();
        // The list looks the same before and after the refresh, so the request count is what shows
        // that a second load has begun.
        QTRY_COMPARE(m.socialCount(), 2);
        QTRY_COMPARE(shownIds(c), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(c->conversations()->rows().first().unread, 2);
    }

    // The same thread ids under two pages: unfiltered the list shows each id once; an account
    // filter shows that page's own rows (its account line), also while a reload merges anew.
    void sameIdsFromTwoPagesUnderAFilter()
    {
        MessagingRig m;
        m.accounts("[" + kFbPage + R"(,{"platform":"FACEBOOK","platformUserId":"page-2","displayName":"Second Page"}])");
        // Both pages get this same reply, so the merge holds two pages times two threads and the
        // WhatsApp one, five rows in all.
        m.social("[" + inboxThreadJson("b", "2026-03-04T08:00:00Z") + "," + inboxThreadJson("a", "2026-03-04T09:00:00Z") + "]");
        m.whatsapp("[" + inboxThreadJson("w", "2026-03-04T08:30:00Z") + "]");
        MessagingInboxController* c = m.openInbox();
        QAbstractItemModelTester tester(c->conversations(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(c->conversations(), &QAbstractItemModel::modelReset);
        QTRY_COMPARE(c->merged().size(), 5);
        // Five merged rows but three ids: "a" at 09:00, "w" at 08:30 and "b" at 08:00, each shown
        // once.
        QCOMPARE(shownIds(c), (QStringList{QStringLiteral("a"), QStringLiteral("w"), QStringLiteral("b")}));
        auto lines = [c] {
            QStringList out;
            for (const InboxRow& r : c->conversations()->rows()) out << r.id + QLatin1Char('@') + r.accountLine;
            return out;
        };
        c->toggleAccount(QStringLiteral("facebook:page-2"));
        // The filter works on the merged rows before repeats are dropped. The other way round, the
        // second page's rows could already be gone in favour of the first page's.
        QCOMPARE(lines(), (QStringList{QStringLiteral("a@Second Page"), QStringLiteral("b@Second Page")}));
        c->refresh();
        // Two more requests, one for each page, on top of the opening two.
        QTRY_COMPARE(m.socialCount(), 4);
        QTRY_COMPARE(c->merged().size(), 5);
        QVERIFY(!c->loadingConversations());
        QCOMPARE(lines(), (QStringList{QStringLiteral("a@Second Page"), QStringLiteral("b@Second Page")}));
        c->toggleAccount(QStringLiteral("facebook:page-2"));
        QCOMPARE(shownIds(c), (QStringList{QStringLiteral("a"), QStringLiteral("w"), QStringLiteral("b")}));
        QCOMPARE(resets.count(), 0);
    }

    // The model turns each merge into removes, moves, inserts and changes: after every step its
    // rows are the merge's (a repeated id once), a row keeps its persistent index as it moves,
    // and nothing is reset. Rows are "<id>" or "<id>=<snippet>".
    void modelFollowsEachMerge_data()
    {
        QTest::addColumn<QList<QStringList>>("merges");
        QTest::newRow("accounts answering one by one")
            << QList<QStringList>{{"b", "d"}, {"a", "b", "c", "d"}, {"a", "b", "c", "d", "e", "f"}};
        // In the first step "c" goes, "x" comes and "d" and "a" change places around "b". The
        // second step removes from the middle and reverses what is left.
        QTest::newRow("reordered, one gone, one new")
            << QList<QStringList>{{"a", "b", "c", "d"}, {"d", "b", "x", "a"}, {"a", "d"}};
        QTest::newRow("runs of new rows around and between held ones, a held row changed")
            << QList<QStringList>{{"b", "d"}, {"a", "a2", "b=new", "c", "d", "e", "f"}, {"z", "a", "a2", "b=new", "c", "d", "e", "f", "g"}};
        // The first place of an id counts: x, a, x, b is shown as x, a, b, and then y, a, b, x, a
        // as y, a, b, x.
        QTest::newRow("a new id twice, a held id again after new ones")
            << QList<QStringList>{{"a", "b"}, {"x", "a", "x", "b"}, {"y", "a", "b", "x", "a"}};
        // "c" moves to stand before "a" in the same step that puts "n" on top, so positions shift
        // while the move is worked out.
        QTest::newRow("a held row moving while new ones come")
            << QList<QStringList>{{"a", "b", "c"}, {"n", "c", "a", "b"}, {"n", "m", "c", "a", "b"}};
        // Both the changed and the plain "b" are in one merge and the first one's snippet stays.
        // The empty merge at the end removes every row.
        QTest::newRow("a snippet changed in place, a repeated id kept once")
            << QList<QStringList>{{"a", "b"}, {"a", "b=new", "b"}, {}};
    }
    void modelFollowsEachMerge()
    {
        QFETCH(QList<QStringList>, merges);
        InboxConversationModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        for (const QStringList& merge : merges) {
            QList<InboxRow> rows;
            QStringList expected;
            for (const QString& spec : merge) {
                InboxRow r;
                // "b=new" splits into the id "b" and the snippet "new"; a bare "b" has an empty
                // snippet.
                r.id = spec.section(QLatin1Char('='), 0, 0);
                r.snippet = spec.section(QLatin1Char('='), 1);
                if (!expected.contains(r.id)) expected << r.id;
                rows << r;
            }
            // Taken before apply(), because the model can only carry along persistent indexes that
            // exist when the rows change. The id is kept beside each to know which row it meant.
            QList<std::pair<QPersistentModelIndex, QString>> held;
            for (int i = 0; i < model.rowCount(); ++i) held.append({QPersistentModelIndex(model.index(i)), model.rows().at(i).id});
            model.apply(rows);
            QStringList shown;
            for (const InboxRow& r : model.rows()) shown << r.id + (r.snippet.isEmpty() ? QString() : QLatin1Char('=') + r.snippet);
            QStringList wanted;
            for (const QString& id : expected) {
                // Finds the first entry with this id, snippet included, so that a repeated id is
                // expected with its first snippet. It is always found, as the ids were gathered
                // from this same merge.
                const auto first = std::find_if(merge.begin(), merge.end(), [&](const QString& s) { return s.section(QLatin1Char('='), 0, 0) == id; });
                wanted << *first;
            }
            QCOMPARE(shown, wanted);
            // A row that stayed is where its index went; a row that went leaves its index invalid.
            for (const auto& [index, id] : held) {
                // Valid exactly when the id is still in the merge: a row that was removed and
                // inserted again would fail here although the list looks right.
                QCOMPARE(index.isValid(), expected.contains(id));
                if (index.isValid()) QCOMPARE(index.data(InboxConversationModel::IdRole).toString(), id);
            }
        }
        QCOMPARE(resets.count(), 0);
    }

    void openPushesTheThread()
    {
        MessagingRig m;
        m.accounts("[]");
        // The first participant is the user's own side and becomes the page id, the second is the
        // recipient. The space, the plus and the ampersand are there to test the encoding.
        m.whatsapp(R"([{"id":"w 1","participants":{"data":[{"id":"self","name":"Studio"},{"id":"+49 1","name":"Ann & Bo"}]}}])");
        MessagingInboxController* c = m.openInbox();
        QTRY_COMPARE(shownIds(c).size(), 1);
        c->open(0);
        // Unencoded, the ampersand would cut the name off at "Ann " and the plus could be read as
        // a space, so they travel as %26 and %2B.
        QCOMPARE(m.rig.router().currentLocation(),
                 QStringLiteral("/messaging/w%201?platform=whatsapp&pageId=self&recipientId=%2B49%201&name=Ann%20%26%20Bo"));
    }
};

MORVANE_TEST(InboxPageTest)
#include "inbox_page_tests.moc"
