// The contact list page and the new list page against the loopback server and the fake clock:
// the page arithmetic after removals, rows and selection, the member search, the people picker,
// deleting, the snapshot, and the new list's form.

#include "contacts_rig.h"

#include "features/contacts/contact_list_detail_controller.h"
#include "features/contacts/new_contact_list_controller.h"
#include "support/sent_requests.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using ListPage = ContactListDetailController;

namespace {

// The list "l1" with its members, served page by page; DELETEs of single members take them out.
struct ServedList {
    // Held by shared pointer because the handler keeps its own copies: a test that changes the
    // members or the status after install still reaches the running server. Copying a ServedList
    // shares this state, so a fresh one is needed for each rig.
    std::shared_ptr<std::vector<Json>> members = std::make_shared<std::vector<Json>>();
    std::shared_ptr<int> bulkStatus = std::make_shared<int>(200);

    // The membership id "m-c1" differs from the contact id "c1" on purpose, so mixing up the two
    // shows. With embedded false the contact object is left out and the page has nothing but the
    // id to show.
    static Json member(const QString& id, bool embedded = true)
    {
        Json m{{"id", ("m-" + id).toStdString()}, {"contactListId", "l1"}, {"contactId", id.toStdString()}};
        if (embedded) m["contact"] = Json{{"id", id.toStdString()}, {"name", ("Person " + id).toStdString()}, {"email", (id + "@x.org").toStdString()}};
        return m;
    }
    // Adds c1 to cn in this order, so on a page of 25 the person at row 0 of page 3 is c51.
    void fill(int n)
    {
        for (int i = 1; i <= n; ++i) members->push_back(member(QStringLiteral("c%1").arg(i)));
    }
    void install(loopback::Server& server) const { server.setFallback(handler()); }
    // Captures the shared pointers by value, so the handler stays valid after the ServedList has
    // been replaced. It gives nullopt for requests it does not know, which lets thePicker put
    // another handler in front of it.
    loopback::Handler handler() const
    {
        auto all = members;
        auto bulk = bulkStatus;
        return [all, bulk](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.method == QLatin1String("GET") && r.path == QLatin1String("/contact-lists/l1"))
                return loopback::Reply::json(200, QByteArray::fromStdString(
                    Json{{"status", "success"}, {"data", {{"id", "l1"}, {"name", "Donors"}, {"memberCount", static_cast<int>(all->size())}}}}.dump()));
            if (r.method == QLatin1String("GET") && r.path == QLatin1String("/contact-lists/l1/members")) {
                const int page = r.queryValue("page").toInt();
                const int limit = r.queryValue("limit").toInt();
                // Rounds up: 51 members at 25 a page give (51 + 24) / 25 = 3 pages. A page past
                // the end comes back with no items. The search text is not looked at here, so the
                // tests check what was asked and not what was filtered.
                const int pages = (static_cast<int>(all->size()) + limit - 1) / limit;
                Json items = Json::array();
                for (int i = (page - 1) * limit; i < std::min<int>(page * limit, static_cast<int>(all->size())); ++i) items.push_back((*all)[i]);
                return loopback::Reply::json(200, contactsPageReply(items, page, pages));
            }
            if (r.method == QLatin1String("DELETE") && r.path.startsWith(QLatin1String("/contact-lists/l1/members/"))) {
                // The leading slash makes field 0 empty, so in /contact-lists/l1/members/c3 the
                // contact id is field 4.
                const std::string id = r.path.section(QLatin1Char('/'), 4, 4).toStdString();
                std::erase_if(*all, [&](const Json& m) { return m["contactId"] == id; });
                return loopback::Reply::empty(204);
            }
            if (r.method == QLatin1String("POST") && r.path == QLatin1String("/contact-lists/l1/members/bulk/remove")) {
                // A status other than 200 answers before the body is read, so no member is taken
                // out and the page still finds them after a failure.
                if (*bulk != 200) return loopback::Reply::json(*bulk, R"({"message":"no"})");
                const Json body = *json::parse(r.body);
                for (const Json& id : body["contactIds"]) std::erase_if(*all, [&](const Json& m) { return m["contactId"] == id; });
                return loopback::Reply::json(200, R"({"status":"success"})");
            }
            // Adding does not change the stored members; thePicker checks the request body and the
            // toast.
            if (r.method == QLatin1String("POST") && r.path == QLatin1String("/contact-lists/l1/members/bulk"))
                return loopback::Reply::json(*bulk == 200 ? 200 : *bulk, R"({"status":"success"})");
            return std::nullopt;
        };
    }
};

} // namespace

class ContactListDetailTests : public QObject {
    Q_OBJECT

    std::unique_ptr<ContactsRig> m_rig;
    ListPage* m_page = nullptr;
    // Kept as a member so that a test can change the served data or the bulk status while the page
    // is open.
    ServedList m_served;

    // Opens list l1 above the contacts page and waits until it is shown, or returns null. The new
    // ServedList takes the place of the previous row's, whose members may have been removed.
    ListPage* openList(int members)
    {
        m_rig = std::make_unique<ContactsRig>();
        m_served = ServedList{};
        m_served.fill(members);
        m_served.install(m_rig->server());
        m_rig->core().toasts().attachLayer();
        m_rig->router().go(QStringLiteral("/contacts"));
        m_page = m_rig->push<ListPage>(QStringLiteral("/contact-lists/l1"));
        if (!m_page || !QTest::qWaitFor([this] { return m_page->view() == ListPage::PageState::Shown; })) return nullptr;
        return m_page;
    }
    // Waits for the load to end and for the page number as well, because either one alone could
    // hold before the requested page has arrived.
    bool onPage(int page)
    {
        m_page->goToPage(page);
        return QTest::qWaitFor([this, page] { return !m_page->membersLoading() && m_page->currentPage() == page; });
    }
    // Waits until neither a load nor a removal is running and then lets the remaining events
    // through, so that a follow-up request would already be on record.
    bool idle() { return QTest::qWaitFor([this] { return !m_page->membersLoading() && !m_page->removing(); }) && settle(); }
    // Lists the member requests in the order sent, as "2" for a plain page and "1&person" for one
    // with a search. The test for the key itself makes an empty search parameter show as "1&" and
    // not pass for a missing one.
    QStringList memberPagesAsked() const
    {
        QStringList out;
        for (const loopback::Request& r : m_rig->server().requestsTo("GET", "/contact-lists/l1/members"))
            out << r.queryValue("page") + (r.query.hasQueryItem("search") ? QStringLiteral("&") + r.queryValue("search") : QString());
        return out;
    }

private Q_SLOTS:
    void cleanup()
    {
        if (m_rig) m_rig->core().toasts().detachLayer();
        m_page = nullptr;
        m_rig.reset();
    }

    // With 25 a page, 51 members leave one person on page 3; removing that one leaves 50, so page
    // 3 is gone and the page steps back to 2. With 53, two people remain there and the number
    // stays. Page 1 is the lower limit, even for an empty list.
    void removingOneMember_data()
    {
        QTest::addColumn<int>("members");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("nextPage");
        QTest::newRow("the only one on page 3") << 51 << 3 << 0 << 2;
        QTest::newRow("one of several on page 3") << 53 << 3 << 1 << 3;
        QTest::newRow("the only one on page 1") << 1 << 1 << 0 << 1;
    }
    void removingOneMember()
    {
        QFETCH(int, members);
        QFETCH(int, page);
        QFETCH(int, row);
        QVERIFY(openList(members));
        QVERIFY(onPage(page));
        m_page->removeMember(row);
        QTRY_COMPARE(toastLines(m_rig->core().toasts()), QStringList{QStringLiteral("success|Removed|")});
        // Read without another wait: the toast must not come before the page has settled on its
        // new number.
        QTEST(m_page->currentPage(), "nextPage");
        if (members == 1) QCOMPARE(m_page->emptyText(), QStringLiteral("No members yet"));
    }

    // Page 2 shows 5 of 30 members, so removing five empties it and page 1 follows. With 31 it
    // shows 6, one person remains and the page stays.
    void removingTheSelected_data()
    {
        QTest::addColumn<int>("members");
        QTest::addColumn<int>("nextPage");
        QTest::newRow("five selected while page 2 shows five") << 30 << 1;
        QTest::newRow("five selected while page 2 shows six") << 31 << 2;
    }
    void removingTheSelected()
    {
        QFETCH(int, members);
        QVERIFY(openList(members));
        QVERIFY(onPage(2));
        // The long press starts the selection with its own row; after that a tap adds a row. A tap
        // first would open the contact instead.
        for (int row = 0; row < 5; ++row) row == 0 ? m_page->longPressRow(row) : m_page->tapRow(row);
        QCOMPARE(m_page->title(), QStringLiteral("5 selected"));
        QSignalSpy asked(m_page, &ListPage::confirmRequested);
        m_page->askRemoveSelected();
        // The question is the second argument of the signal, and nothing is removed until
        // answerConfirm(true).
        QCOMPARE(asked.first().at(1).toString(), QStringLiteral("Remove 5 selected member(s) from this list?"));
        m_page->answerConfirm(true);
        QTRY_COMPARE(toastLines(m_rig->core().toasts()), QStringList{QStringLiteral("success|Removed 5 member(s)|")});
        QTEST(m_page->currentPage(), "nextPage");
        // Success ends the selection and brings the normal title back, in contrast to the failure
        // in the next test.
        QVERIFY(!m_page->selectionMode());
        QCOMPARE(m_page->title(), QStringLiteral("List"));
    }

    // A 404 from the bulk route means that members are removed one by one instead. Any such detour
    // would be wrong for a 500, which may be a passing fault: that one is reported and the
    // selection stays for another try.
    void aBulkRemoveThroughTheFallBackAndAFailure()
    {
        QVERIFY(openList(3));
        *m_served.bulkStatus = 404;
        m_page->longPressRow(2);
        m_page->tapRow(0);
        // The selection keeps the order of the ticks and not that of the rows; the single DELETEs
        // further down follow the same order.
        QCOMPARE(m_page->selection(), (QStringList{"c3", "c1"}));
        m_page->askRemoveSelected();
        m_page->answerConfirm(true);
        QTRY_COMPARE(toastLines(m_rig->core().toasts()).size(), 1);
        QStringList deletes;
        for (const loopback::Request& r : m_rig->server().requests())
            if (r.method == QLatin1String("DELETE")) deletes << r.path.section(QLatin1Char('/'), 4, 4);
        QCOMPARE(deletes, (QStringList{"c3", "c1"}));

        *m_served.bulkStatus = 500;
        // After c3 and c1 have gone, c2 is the one person left and sits at row 0.
        m_page->longPressRow(0);
        m_page->askRemoveSelected();
        m_page->answerConfirm(true);
        QTRY_COMPARE(toastLines(m_rig->core().toasts()).size(), 2);
        QCOMPARE(toastLines(m_rig->core().toasts()).last(), QStringLiteral("error|Failed to remove selected members|"));
        QVERIFY(m_page->selectionMode());
        QCOMPARE(m_page->selection(), QStringList{"c2"});
        QVERIFY(!m_page->removing());
    }

    // Builds the rig by hand, because openList can only serve distinct, complete members and this
    // test needs a repeat and a bare one.
    void rowsAndSelection()
    {
        m_rig = std::make_unique<ContactsRig>();
        m_served = ServedList{};
        m_served.members->push_back(ServedList::member("c1"));
        m_served.members->push_back(ServedList::member("c1"));
        m_served.members->push_back(ServedList::member("c9", false));
        m_served.install(m_rig->server());
        m_rig->router().go(QStringLiteral("/contacts"));
        m_page = m_rig->push<ListPage>(QStringLiteral("/contact-lists/l1"));
        QTRY_COMPARE(m_page->view(), ListPage::PageState::Shown);
        // The repeat shows once; a member without its contact shows its id and dashes.
        QCOMPARE(m_page->members()->count(), 2);
        const ContactTableRow bare = m_page->members()->rows().at(1);
        QCOMPARE(bare.name, QStringLiteral("c9"));
        QVERIFY(bare.firstCell.isEmpty() && bare.secondCell.isEmpty() && bare.thirdCell.isEmpty());
        m_page->selectAllOnPage();
        // c1 is in the served list twice but selected once, so a bulk remove would not name the
        // same contact twice.
        QCOMPARE(m_page->selection(), (QStringList{"c1", "c9"}));
        m_page->tapRow(0);
        m_page->tapRow(1);
        // Unticking the last row ends the selection by itself, so the next tap on that row opens
        // the contact. The contact id is enough for this; the bare member has no embedded contact.
        QVERIFY(!m_page->selectionMode());
        QCOMPARE(m_page->title(), QStringLiteral("List"));
        m_page->tapRow(1);
        QCOMPARE(m_rig->router().currentLocation(), QStringLiteral("/contacts/c9"));
    }

    // Select all starts the selection even with nothing to select, so the title says 0. Asking to
    // remove must then stay silent, as there is nobody to confirm.
    void selectAllOnAnEmptyPage()
    {
        QVERIFY(openList(0));
        QCOMPARE(m_page->emptyText(), QStringLiteral("No members yet"));
        m_page->selectAllOnPage();
        QCOMPARE(m_page->title(), QStringLiteral("0 selected"));
        QSignalSpy asked(m_page, &ListPage::confirmRequested);
        m_page->askRemoveSelected();
        QCOMPARE(asked.size(), 0);
    }

    // The first step back is used up by ending the selection, so pop returns false and the page
    // stays. The second finds no selection and leaves.
    void aStepBackInSelectionModeEndsIt()
    {
        QVERIFY(openList(3));
        m_page->longPressRow(0);
        QVERIFY(!m_rig->router().pop());
        QVERIFY(!m_page->selectionMode());
        QCOMPARE(m_rig->router().currentLocation(), QStringLiteral("/contact-lists/l1"));
        QVERIFY(m_rig->router().pop());
        QCOMPARE(m_rig->router().currentLocation(), QStringLiteral("/contacts"));
    }

    void theSearch()
    {
        QVERIFY(openList(60));
        // Drops the load of page 1 from the record, so memberPagesAsked starts empty.
        m_rig->server().clearRequests();
        SentRequests sent(m_rig->server(), m_rig->core().http());
        m_page->setSearchText(QStringLiteral("ward"));
        m_rig->clock().advance(100ms);
        // The text is back to what is already applied before the delay has run out, so no request
        // is due even after another 400 ms.
        m_page->setSearchText(QString());
        m_rig->clock().advance(400ms);
        QVERIFY(sent.settle());
        QCOMPARE(memberPagesAsked(), QStringList{});
        // Typing, then a page within the delay: the page without the text.
        m_page->setSearchText(QStringLiteral("ward"));
        m_rig->clock().advance(100ms);
        // Changing the page cancels the waiting search. The 400 ms that follow would otherwise
        // have sent "ward" as a second request.
        QVERIFY(onPage(2));
        m_rig->clock().advance(400ms);
        QVERIFY(idle());
        QCOMPARE(memberPagesAsked(), QStringList{"2"});
        m_page->setSearchText(QStringLiteral("person"));
        // Exactly 300 ms is enough for the delay to end. The new search starts again at page 1,
        // although page 2 was open.
        m_rig->clock().advance(300ms);
        QVERIFY(idle());
        QCOMPARE(m_page->appliedSearch(), QStringLiteral("person"));
        // A reload keeps the applied search; the clear button applies at once.
        m_page->reload();
        QTRY_COMPARE(m_page->view(), ListPage::PageState::Shown);
        m_page->clearSearch();
        QVERIFY(idle());
        // In order: the page change, the applied search, the reload that repeats it and the
        // cleared search, which went out without any move of the clock.
        QCOMPARE(memberPagesAsked(), (QStringList{"2", "1&person", "1&person", "1"}));
    }

    // Page 3 is asked first but answered last. Its late reply must not replace page 2, which the
    // user chose afterwards.
    void aSlowMembersReplyIsDropped()
    {
        QVERIFY(openList(60));
        m_rig->server().setHeld(true);
        QSignalSpy answers(m_page, &ListPage::membersAnswered);
        m_page->goToPage(3);
        // The request has to reach the server while replies are still held; if the hold were
        // lifted sooner, page 3 would be answered in the normal order and nothing would be late.
        QVERIFY(m_rig->server().waitForRequests(m_rig->server().requests().size() + 1));
        m_rig->server().setHeld(false);
        QVERIFY(onPage(2));
        m_rig->server().releaseHeld();
        // Both replies are announced, the dropped one too. Waiting for the second makes sure that
        // the late reply has really been handled before the page number is checked.
        QTRY_COMPARE(answers.size(), 2);
        QCOMPARE(m_page->currentPage(), 2);
    }

    // A successful delete shows no toast and goes back to the contacts page; a refused one stays
    // on the list and says so.
    void deleting_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("toasts");
        QTest::newRow("deleted") << 204 << "/contacts" << 0;
        QTest::newRow("refused") << 500 << "/contact-lists/l1" << 1;
    }
    void deleting()
    {
        QFETCH(int, status);
        QFETCH(int, toasts);
        QVERIFY(openList(2));
        m_rig->server().route("DELETE", "/contact-lists/l1", status == 204 ? loopback::Reply::empty(204) : loopback::Reply::json(status, "{}"));
        m_page->askDelete();
        m_page->answerConfirm(true);
        QTRY_COMPARE(m_rig->server().requestsTo("DELETE", "/contact-lists/l1").size(), 1);
        // For a successful delete the toast count is right from the beginning, so the location is
        // what is really waited for. For a refused one the toast is the signal.
        QVERIFY(QTest::qWaitFor([&] { return int(toastLines(m_rig->core().toasts()).size()) == toasts && (status != 204 || m_rig->router().currentLocation() == QLatin1String("/contacts")); }));
        // Lets late events through before the final checks, so that a toast arriving after the
        // navigation would still be counted.
        QVERIFY(settle());
        QTEST(m_rig->router().currentLocation(), "location");
        QCOMPARE(int(toastLines(m_rig->core().toasts()).size()), toasts);
        if (toasts) QCOMPARE(toastLines(m_rig->core().toasts()).first().section(QLatin1Char('|'), 0, 1), QStringLiteral("error|Failed to delete"));
    }

    // A missing type becomes PRIVATE and a missing count 0. A description is passed on as stored,
    // blanks around it included, but one made only of blanks is left out, as are absent tags.
    void theSnapshot_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("envelope");
        QTest::newRow("bare") << QByteArray(R"({"id":"l1","name":"Donors","memberCount":3})") << R"({"id":"l1","name":"Donors","type":"PRIVATE","memberCount":3})";
        QTest::newRow("described and tagged") << QByteArray(R"({"id":"l1","name":"Donors","type":"PUBLIC","description":" Big ","tags":["a"]})")
                                              << R"({"id":"l1","name":"Donors","type":"PUBLIC","memberCount":0,"description":" Big ","tags":["a"]})";
        QTest::newRow("blank description") << QByteArray(R"({"id":"l1","name":"Donors","description":"  "})") << R"({"id":"l1","name":"Donors","type":"PRIVATE","memberCount":0})";
    }
    void theSnapshot()
    {
        QFETCH(QByteArray, list);
        QTEST(json::dumpQ(ListPage::snapshotEnvelope(ContactList::fromJson(*json::parse(list)))), "envelope");
        QCOMPARE(SingleEntityScreenContext::defaultContextTitle(QStringLiteral("contact_lists.detail")), QStringLiteral("This contact_list"));
    }

    // Follows one picker from opening to adding: ticks, loading more with a failure in between, a
    // new search, and the request that goes out at the end.
    void thePicker()
    {
        QVERIFY(openList(2));
        // 60 people: page 1 and 2 have more; page 2 fails once.
        int page2 = 0;
        auto handler = [&page2](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.path != QLatin1String("/contacts/combined")) return std::nullopt;
            const int page = r.queryValue("page").toInt();
            // The counter moves only when page 2 is asked, so its first request fails and the next
            // one succeeds.
            if (page == 2 && page2++ == 0) return loopback::Reply::json(500, R"({"message":"down"})");
            Json body{{"status", "success"}, {"data", {{"items", contactsPeople(25, (page - 1) * 25 + 1)}, {"pagination", {{"page", page}, {"limit", 25}, {"total", 60}, {"totalPages", 3}, {"hasMore", page < 3}}}}}};
            return loopback::Reply::json(200, QByteArray::fromStdString(body.dump()));
        };
        // The server has one fallback, and setting it replaces the list's own. The new one
        // therefore tries the people first and passes everything else on to the list handler.
        m_rig->server().setFallback([handler, list = m_served.handler()](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (auto reply = handler(r)) return reply;
            return list(r);
        });
        m_page->openPicker();
        ContactPickerController* picker = m_page->picker();
        QVERIFY(picker);
        QTRY_VERIFY(!picker->loading());
        QCOMPARE(picker->rows()->count(), 25);
        QVERIFY(!picker->canAdd());
        QCOMPARE(picker->buttonText(), QStringLiteral("Add"));
        // Row 2 is ticked before row 0 so that the order p3, p1 can be told from the order of the
        // rows later on.
        picker->toggle(2);
        picker->toggle(0);
        QCOMPARE(picker->buttonText(), QStringLiteral("Add (2)"));
        // The scroll at 80 % asks page 2 once; its failure leaves the page as it was.
        picker->onScroll(700, 1000);
        // 700 of 1000 lies under the limit and asks nothing; 900 lies over it and gets the failing
        // answer.
        picker->onScroll(900, 1000);
        QTRY_VERIFY(!picker->loadingMore());
        QCOMPARE(picker->rows()->count(), 25);
        // Exactly 800 of 1000 already counts. Page 2 is asked again because the failure did not
        // move the page number; 25 more rows make 50.
        picker->onScroll(800, 1000);
        QTRY_COMPARE(picker->rows()->count(), 50);
        QCOMPARE(picker->page(), 2);
        // A tick survives a new search.
        picker->setSearchText(QStringLiteral("person"));
        m_rig->clock().advance(300ms);
        QTRY_VERIFY(!picker->loading());
        QCOMPARE(picker->selected(), (QStringList{"p3", "p1"}));
        // The rows were built anew by the search, so the tick on p1 has to be put back from the
        // selection, which is kept apart from the rows.
        QVERIFY(picker->rows()->rows().at(0).checked);
        m_page->closePicker(true);
        QTRY_COMPARE(toastLines(m_rig->core().toasts()), QStringList{QStringLiteral("success|Added 2 members|")});
        // The ids are sent in the order they were ticked.
        QCOMPARE(contactsBodyText(m_rig->server().requestsTo("POST", "/contact-lists/l1/members/bulk").first()), QStringLiteral(R"({"contactIds":["p3","p1"]})"));
    }

    void pickerCancelAndFailures()
    {
        QVERIFY(openList(2));
        // Put in the queue before the picker opens, since opening it already asks for the first
        // people.
        m_rig->server().enqueue("GET", "/contacts/combined", loopback::Reply::json(500, R"({"message":"down"})"));
        m_page->openPicker();
        ContactPickerController* picker = m_page->picker();
        QTRY_VERIFY(!picker->loading());
        QVERIFY(!picker->errorText().isEmpty());
        // Starts watching before the picker closes, so that a request sent by the cancel would not
        // slip past the count.
        SentRequests sent(m_rig->server(), m_rig->core().http());
        m_page->closePicker(false);
        QVERIFY(sent.settle());
        QCOMPARE(m_rig->server().requestsTo("POST", "/contact-lists/l1/members/bulk").size(), 0);
        // Closing ends the picker's life as far as the page is concerned, so the local pointer
        // must not be used after closePicker.
        QVERIFY(!m_page->picker());
    }
};

class NewContactListTests : public QObject {
    Q_OBJECT

    std::unique_ptr<ContactsRig> m_rig;
    NewContactListController* m_form = nullptr;

    // Serves the create with the given status and opens the form above the contacts page. The body
    // is the same for each status, so a test that passes 500 depends on the status alone.
    NewContactListController* openForm(int status = 201)
    {
        m_rig = std::make_unique<ContactsRig>();
        m_rig->server().route("POST", "/contact-lists", loopback::Reply::json(status, R"({"status":"success","data":{"id":"l9","name":"Donors"}})"));
        m_rig->core().toasts().attachLayer();
        m_rig->router().go(QStringLiteral("/contacts"));
        m_form = m_rig->push<NewContactListController>(QStringLiteral("/contact-lists/new"));
        return m_form;
    }
    QString body() const
    {
        const auto posts = m_rig->server().requestsTo("POST", "/contact-lists");
        return posts.isEmpty() ? QStringLiteral("<none>") : contactsBodyText(posts.last());
    }

private Q_SLOTS:
    void cleanup()
    {
        if (m_rig) m_rig->core().toasts().detachLayer();
        m_form = nullptr;
        m_rig.reset();
    }

    // A new list is PRIVATE unless switched, whereas a new contact starts as PUBLIC. Name and
    // description are trimmed, and a description or tags with nothing left after that are not
    // sent.
    void bodies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isPublic");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("tags");
        QTest::addColumn<QString>("sent");
        QTest::newRow("the defaults") << "Donors" << false << "" << "" << R"({"type":"PRIVATE","name":"Donors"})";
        QTest::newRow("public") << "Donors" << true << "" << "" << R"({"type":"PUBLIC","name":"Donors"})";
        QTest::newRow("tags of commas and blanks, a blank description") << "Donors" << false << "   " << " , ,, " << R"({"type":"PRIVATE","name":"Donors"})";
        QTest::newRow("everything") << " Donors " << false << " Big givers " << "a, b" << R"({"type":"PRIVATE","name":"Donors","description":"Big givers","tags":["a","b"]})";
        QTest::newRow("a blank name") << "   " << false << "" << "" << "<none>";
    }
    void bodies()
    {
        QFETCH(QString, name);
        QFETCH(bool, isPublic);
        QFETCH(QString, description);
        QFETCH(QString, tags);
        QVERIFY(openForm());
        m_form->setName(name);
        m_form->setPublic(isPublic);
        m_form->setDescription(description);
        m_form->setTagsText(tags);
        const bool saved = QCoro::waitFor(m_form->saveAndWait());
        QTEST(body(), "sent");
        // The row with the blank name ends here. The checks below are about a finished save and
        // would not hold for it.
        if (!saved) {
            QCOMPARE(m_form->nameError(), QStringLiteral("Name is required"));
            return;
        }
        // The stack replaced by the contacts page, no toast.
        QCOMPARE(m_rig->router().currentLocation(), QStringLiteral("/contacts"));
        // Nothing is left to go back to, so a step back cannot return to the form that was just
        // saved.
        QVERIFY(!m_rig->router().canPop());
        QCOMPARE(toastLines(m_rig->core().toasts()), QStringList{});
    }

    // The public switch alone does not count as a change, so the first form closes without a
    // question; a single letter in the name does count.
    void leaving()
    {
        QVERIFY(openForm());
        m_form->setPublic(true);
        QSignalSpy asked(m_form, &NewContactListController::leavePromptRequested);
        QVERIFY(m_rig->router().pop());
        QCOMPARE(asked.size(), 0);
        m_form = nullptr;
        // The first form has been left, so the second half needs a new rig. The pointer is cleared
        // before the rig it points into goes away.
        m_rig.reset();
        QVERIFY(openForm());
        QSignalSpy asked2(m_form, &NewContactListController::leavePromptRequested);
        m_form->setName(QStringLiteral("x"));
        QVERIFY(!m_rig->router().pop());
        QCOMPARE(asked2.size(), 1);
        QCOMPARE(asked2.first().at(1).toString(), QStringLiteral("Do you want to save your list before leaving?"));
    }

    // Joins two cases: the second save is ignored while the first is on its way, and the refusal
    // then leaves the form open with its name kept and saving() false again.
    void aRefusedCreateAndTwoQuickSaves()
    {
        QVERIFY(openForm(500));
        m_form->setName(QStringLiteral("Donors"));
        SentRequests sent(m_rig->server(), m_rig->core().http());
        m_form->save();
        m_form->save();
        QTRY_VERIFY(!m_form->saving());
        QVERIFY(sent.settle());
        QCOMPARE(m_rig->server().requestsTo("POST", "/contact-lists").size(), 1);
        QCOMPARE(toastLines(m_rig->core().toasts()).value(0).section(QLatin1Char('|'), 0, 1), QStringLiteral("error|Failed to create list"));
        QCOMPARE(m_form->name(), QStringLiteral("Donors"));
    }
};

// Both classes have Q_OBJECT in this .cpp file, and the single moc include below covers the two of
// them.
MORVANE_TEST(ContactListDetailTests)
MORVANE_TEST(NewContactListTests)
#include "contact_list_detail_tests.moc"
