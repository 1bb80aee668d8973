// The contacts page's controller against the loopback server and the fake clock: the search's
// delay and its cancelling, the filters, the pages, refresh, the sheets, stale answers and the
// failed loads.

#include "contacts_rig.h"

#include "app/toast_queue.h"
#include "features/contacts/contacts_page_controller.h"
#include "support/sent_requests.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Answers every paged read of both tabs from what it holds: people and lists of the given
// sizes, paged by the request's "page" and "limit".
struct ContactsServed {
    // Both default sizes fit on a single page. Tests that turn pages set larger ones.
    int people = 3;
    int lists = 2;

    void install(loopback::Server& server) const
    {
        // The sizes are copied into locals because the handler outlives this object: some tests
        // call install on a temporary. Capturing this would leave the handler with a dangling
        // pointer.
        const int peopleCount = people;
        const int listCount = lists;
        server.setFallback([peopleCount, listCount](const loopback::Request& request) -> std::optional<loopback::Reply> {
            if (request.method != QLatin1String("GET")) return std::nullopt;
            // The test is on the prefix, so the combined, mine and public paths all get the same
            // rows. Tests therefore check a filter by the path requested and not by the rows
            // shown.
            const bool isList = request.path.startsWith(QLatin1String("/contact-lists/"));
            if (!isList && !request.path.startsWith(QLatin1String("/contacts/"))) return std::nullopt;
            const int page = request.queryValue("page").toInt();
            const int limit = request.queryValue("limit").toInt();
            const int total = isList ? listCount : peopleCount;
            // Division rounded up: 26 people at 25 a page give (26 + 24) / 25 = 2 pages, and none
            // give 0. The request must carry a limit above zero, since it is the divisor.
            const int pages = (total + limit - 1) / limit;
            const int first = (page - 1) * limit + 1;
            // Rows are numbered from 1 across all pages. For 26 people, page 2 starts at 26 and
            // holds min(25, 1) = 1 row. Page 3 would start at 51 and come to -24, which the max
            // turns into an empty page.
            const int n = std::max(0, std::min(limit, total - first + 1));
            Json items = Json::array();
            for (int i = first; i < first + n; ++i) {
                if (isList) items.push_back(Json{{"id", QStringLiteral("l%1").arg(i).toStdString()}, {"name", QStringLiteral("List %1").arg(i).toStdString()}});
                else items.push_back(contactsPeople(1, i)[0]);
            }
            return loopback::Reply::json(200, contactsPageReply(items, page, pages));
        });
    }
};

// Reduces each request to its path, page and search, so that comparisons don't depend on other
// parameters such as the limit. The search is shown whenever the parameter is present, even if
// empty, so a comparison without it proves that it was not sent.
QStringList contactsQueries(const loopback::Server& server)
{
    QStringList out;
    for (const loopback::Request& r : server.requests()) {
        QString line = r.path + QStringLiteral("?page=") + r.queryValue("page");
        if (r.query.hasQueryItem("search")) line += QStringLiteral("&search=") + r.queryValue("search");
        out << line;
    }
    // The two tabs' requests may arrive in either order. Once sorted, "/contact-lists" comes
    // before "/contacts", because '-' sorts before 's', and the expected lists are written in that
    // order.
    out.sort();
    return out;
}

} // namespace

// The tests share the rig and the page pointer: each test builds its own rig, and cleanup drops
// both before the next one runs. Time for the search delay comes from the rig's fake clock, while
// requests and replies need the real event loop.
class ContactsPageTests : public QObject {
    Q_OBJECT

    std::unique_ptr<ContactsRig> m_rig;
    ContactsPageController* m_page = nullptr;

    // Gives a page whose first loads are over and whose start-up requests are forgotten, so a test
    // counts only what it causes itself. Failure is reported as null for the caller's QVERIFY,
    // because Qt Test's checks return without a value and can't be used in a function that returns
    // one.
    ContactsPageController* openPage(ContactsServed served = {})
    {
        m_rig = std::make_unique<ContactsRig>();
        // The replies must be in place before the page opens, since opening it already sends the
        // first loads.
        served.install(m_rig->server());
        m_page = m_rig->open<ContactsPageController>(QStringLiteral("/contacts"));
        if (!m_page) return nullptr;
        if (!QTest::qWaitFor([this] { return m_page->contactsView() != ContactsPageController::TabView::Loading
                                          && m_page->listsView() != ContactsPageController::TabView::Loading; }))
            return nullptr;
        m_rig->server().clearRequests();
        return m_page;
    }
    // Failed and Empty count as loaded too. This says only that no tab is still in its Loading
    // view, so tests check the outcome separately.
    bool bothLoaded() const
    {
        return m_page->contactsView() != ContactsPageController::TabView::Loading
            && m_page->listsView() != ContactsPageController::TabView::Loading;
    }
    // Lets the time pass on the fake clock and every request that went out reach the server.
    bool pass(std::chrono::milliseconds time)
    {
        // The watcher is made before the clock moves, so that it is there when the advance sends
        // requests. With a time of 0ms the function only lets requests already started run to
        // their end.
        SentRequests sent(m_rig->server(), m_rig->core().http());
        m_rig->clock().advance(time);
        return sent.settle() && QTest::qWaitFor([this] { return bothLoaded(); });
    }

private Q_SLOTS:
    // Qt Test runs this after every test and every data row, also after a failed check. The
    // pointer is cleared first so that it never refers to a page whose rig is gone.
    void cleanup()
    {
        m_page = nullptr;
        m_rig.reset();
    }

    // Builds its rig by hand because openPage clears the very requests that are checked here.
    void bothTabsLoadAtTheStart()
    {
        m_rig = std::make_unique<ContactsRig>();
        ContactsServed{}.install(m_rig->server());
        m_page = m_rig->open<ContactsPageController>(QStringLiteral("/contacts"));
        QVERIFY(m_page);
        QTRY_VERIFY(bothLoaded());
        QCOMPARE(contactsQueries(m_rig->server()), (QStringList{"/contact-lists/combined?page=1", "/contacts/combined?page=1"}));
        QCOMPARE(m_page->contactsView(), ContactsPageController::TabView::Table);
        QCOMPARE(m_page->contacts()->count(), 3);
        QCOMPARE(m_page->lists()->count(), 2);
        QCOMPARE(m_page->searchHint(), QStringLiteral("Search contacts..."));
        m_page->selectTab(1);
        QCOMPARE(m_page->searchHint(), QStringLiteral("Search lists..."));
    }

    // "<apply>" is a marker and not typed text: it lets the delay run out, so that "ward" becomes
    // the applied search, and then forgets the requests this sent. The texts after it differ from
    // "ward" only in blanks.
    void searchesThatChangeNothingSendNothing_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::newRow("typed and restored within the delay") << QStringList{"w", "wa", ""};
        QTest::newRow("blanks around the applied text") << QStringList{"ward", "<apply>", "  ward ", " ward"};
    }
    void searchesThatChangeNothingSendNothing()
    {
        QFETCH(QStringList, typed);
        QVERIFY(openPage());
        for (const QString& text : typed) {
            if (text == QLatin1String("<apply>")) {
                QVERIFY(pass(300ms));
                m_rig->server().clearRequests();
                continue;
            }
            m_page->setSearchText(text);
            // Each text stays for 100ms, less than the 300ms delay, so the next one arrives while
            // the search is still pending.
            QVERIFY(pass(100ms));
        }
        // Longer than the delay, so a search still pending after the last text would have been
        // sent by now.
        QVERIFY(pass(400ms));
        QCOMPARE(m_rig->server().requests().size(), 0);
    }

    // At 25 rows a page, 60 people and 30 lists give 3 and 2 pages, so both tabs can stand on page
    // 2 before the search. A new search must go back to page 1, as its results may have fewer
    // pages.
    void aSearchReloadsBothTabsAtPageOne()
    {
        ContactsServed served;
        served.people = 60;
        served.lists = 30;
        QVERIFY(openPage(served));
        m_page->goToContactsPage(2);
        m_page->goToListsPage(2);
        QVERIFY(pass(0ms));
        QCOMPARE(m_page->contactsPage(), 2);
        m_rig->server().clearRequests();
        m_page->setSearchText(QStringLiteral(" ward "));
        // 299ms send nothing and one more sends both requests, which fixes the delay at exactly
        // 300ms.
        QVERIFY(pass(299ms));
        QCOMPARE(m_rig->server().requests().size(), 0);
        QVERIFY(pass(1ms));
        QCOMPARE(contactsQueries(m_rig->server()),
                 (QStringList{"/contact-lists/combined?page=1&search=ward", "/contacts/combined?page=1&search=ward"}));
        QCOMPARE(m_page->contactsPage(), 1);
        QCOMPARE(m_page->listsPage(), 1);
        QCOMPARE(m_page->appliedSearch(), QStringLiteral("ward"));
    }

    void clearingTheSearch()
    {
        QVERIFY(openPage());
        m_page->setSearchText(QStringLiteral("ward"));
        QVERIFY(pass(300ms));
        m_rig->server().clearRequests();
        // The clear control applies at once.
        m_page->clearSearch();
        // No time passes here, so a clear that waited for the delay would send nothing and fail
        // the comparison.
        QVERIFY(pass(0ms));
        QCOMPARE(contactsQueries(m_rig->server()), (QStringList{"/contact-lists/combined?page=1", "/contacts/combined?page=1"}));
        // Deleting the characters waits for the delay.
        m_page->setSearchText(QStringLiteral("ward"));
        QVERIFY(pass(300ms));
        m_rig->server().clearRequests();
        m_page->setSearchText(QString());
        QVERIFY(pass(299ms));
        QCOMPARE(m_rig->server().requests().size(), 0);
        QVERIFY(pass(1ms));
        QCOMPARE(m_rig->server().requests().size(), 2);
    }

    // The rows cover three ways to load at once while typed text is still waiting. The waiting
    // search must be dropped, or it would replace the page or filter just chosen.
    void anExplicitLoadCancelsAPendingSearch_data()
    {
        QTest::addColumn<int>("load");
        QTest::newRow("a page") << 0;
        QTest::newRow("a filter") << 1;
        QTest::newRow("refresh") << 2;
    }
    void anExplicitLoadCancelsAPendingSearch()
    {
        QFETCH(int, load);
        ContactsServed served;
        served.people = 60;
        QVERIFY(openPage(served));
        m_page->setSearchText(QStringLiteral("ward"));
        // Leaves the search 200ms short of its delay, so it is still pending when the explicit
        // load starts.
        QVERIFY(pass(100ms));
        if (load == 0) m_page->goToContactsPage(2);
        else if (load == 1) m_page->chooseFilter(ContactsPageController::FilterChoice::PublicOnly);
        else m_page->refresh();
        QVERIFY(pass(1000ms));
        // The explicit load must not carry the unapplied text, and no later request may bring it
        // either. The text itself stays in the search box, so searchText and appliedSearch differ
        // afterwards.
        for (const loopback::Request& r : m_rig->server().requests()) QVERIFY2(!r.query.hasQueryItem("search"), qPrintable(r.target));
        QCOMPARE(m_page->appliedSearch(), QString());
        QCOMPARE(m_page->searchText(), QStringLiteral("ward"));
    }

    // The filter chooses the last part of the path: mine, public or combined. The cleared row
    // starts without a filter and still expects a request, so choosing Clear reloads even when
    // nothing changes.
    void filtersActOnTheCurrentTabOnly_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("query");
        QTest::newRow("people, private") << 0 << int(ContactsPageController::FilterChoice::PrivateOnly) << "/contacts/mine?page=1";
        QTest::newRow("people, public") << 0 << int(ContactsPageController::FilterChoice::PublicOnly) << "/contacts/public?page=1";
        QTest::newRow("people, cleared") << 0 << int(ContactsPageController::FilterChoice::Clear) << "/contacts/combined?page=1";
        QTest::newRow("lists, private") << 1 << int(ContactsPageController::FilterChoice::PrivateOnly) << "/contact-lists/mine?page=1";
        QTest::newRow("lists, public") << 1 << int(ContactsPageController::FilterChoice::PublicOnly) << "/contact-lists/public?page=1";
    }
    void filtersActOnTheCurrentTabOnly()
    {
        QFETCH(int, tab);
        QFETCH(int, choice);
        QFETCH(QString, query);
        QVERIFY(openPage());
        m_page->selectTab(tab);
        m_page->openFilterSheet();
        QCOMPARE(m_page->sheet(), ContactsPageController::Sheet::Filter);
        m_page->chooseFilter(static_cast<ContactsPageController::FilterChoice>(choice));
        QCOMPARE(m_page->sheet(), ContactsPageController::Sheet::None);
        QVERIFY(pass(0ms));
        // Exactly one request is expected, so a reload of the other tab would fail the test as
        // well.
        QCOMPARE(contactsQueries(m_rig->server()), QStringList{query});
    }

    // The tabs stand on different pages, 3 and 2, so a refresh that went back to page 1 or mixed
    // up the two page numbers would show.
    void refreshReloadsTheCurrentPages()
    {
        ContactsServed served;
        served.people = 80;
        served.lists = 60;
        QVERIFY(openPage(served));
        m_page->goToContactsPage(3);
        m_page->goToListsPage(2);
        QVERIFY(pass(0ms));
        m_rig->server().clearRequests();
        m_page->refresh();
        QVERIFY(pass(0ms));
        QCOMPARE(contactsQueries(m_rig->server()), (QStringList{"/contact-lists/combined?page=2", "/contacts/combined?page=3"}));
    }

    // 26 is one more than a page holds: the first page shows 25 rows and the second a single one.
    void twentySixContactsMakeTwoPages()
    {
        ContactsServed served;
        served.people = 26;
        QVERIFY(openPage(served));
        QCOMPARE(m_page->contacts()->count(), 25);
        QCOMPARE(m_page->contactsPageCount(), 2);
        m_page->goToContactsPage(2);
        QVERIFY(pass(0ms));
        QCOMPARE(m_page->contacts()->count(), 1);
        QCOMPARE(m_page->contactsPage(), 2);
    }

    void rowsOpenTheirPagesWithTheIdEncoded()
    {
        m_rig = std::make_unique<ContactsRig>();
        m_rig->server().route("GET", "/contacts/combined",
                              loopback::Reply::json(200, contactsPageReply(Json::array({Json{{"id", "a/b?c"}, {"name", ""}}}), 1, 1)));
        m_rig->server().route("GET", "/contact-lists/combined",
                              loopback::Reply::json(200, contactsPageReply(Json::array({Json{{"id", "l 1"}, {"name", "L"}}}), 1, 1)));
        m_page = m_rig->open<ContactsPageController>(QStringLiteral("/contacts"));
        QTRY_VERIFY(bothLoaded());
        const ContactTableRow row = m_page->contacts()->rows().first();
        QCOMPARE(row.initial, QStringLiteral("?"));
        QCOMPARE(row.secondCell, QString());
        m_page->openContact(0);
        QCOMPARE(m_rig->router().currentLocation(), QStringLiteral("/contacts/a%2Fb%3Fc"));
        // Goes back to the contacts page, so that the list is opened from there too.
        m_rig->router().pop();
        m_page->openList(0);
        QCOMPARE(m_rig->router().currentLocation(), QStringLiteral("/contact-lists/l%201"));
    }

    void theCreateSheet()
    {
        QVERIFY(openPage());
        m_rig->core().toasts().attachLayer();
        m_page->openCreateSheet();
        m_page->openFilterSheet(); // a second sheet while one is open: nothing
        QCOMPARE(m_page->sheet(), ContactsPageController::Sheet::Create);
        // On desktop this choice only shows a toast: the location stays as it was and no request
        // goes out.
        m_page->chooseCreate(ContactsPageController::CreateChoice::ImportFromPhone);
        QCOMPARE(toastLines(m_rig->core().toasts()), QStringList{QStringLiteral("info|Not available on desktop|Phone contacts import is mobile-only.")});
        QCOMPARE(m_rig->router().currentLocation(), QStringLiteral("/contacts"));
        QVERIFY(pass(0ms));
        QCOMPARE(m_rig->server().requests().size(), 0);
        m_page->openCreateSheet();
        m_page->chooseCreate(ContactsPageController::CreateChoice::NewList);
        QCOMPARE(m_rig->router().currentLocation(), QStringLiteral("/contact-lists/new"));
        m_rig->core().toasts().detachLayer();
    }

    // Typing starts without waiting for the first load, so the slow request is still open when the
    // search sends a newer one. The queued reply serves only the first read of people; the
    // search's read gets the installed rows.
    void aSlowAnswerOvertakenByANewerSearchIsDropped()
    {
        m_rig = std::make_unique<ContactsRig>();
        ContactsServed{}.install(m_rig->server());
        // The first read of people answers late, after the search's.
        m_rig->server().enqueue("GET", "/contacts/combined",
                                loopback::Reply::json(200, contactsPageReply(contactsPeople(5, 100), 1, 1)).withDelay(150));
        m_page = m_rig->open<ContactsPageController>(QStringLiteral("/contacts"));
        QSignalSpy answers(m_page, &ContactsPageController::loadAnswered);
        m_page->setSearchText(QStringLiteral("ward"));
        m_rig->clock().advance(300ms);
        // The lists' two answers, the search's people and the slow first one.
        QTRY_COMPARE(answers.size(), 4);
        QCOMPARE(m_page->contacts()->count(), 3);
        QCOMPARE(m_page->contacts()->rows().first().rowId, QStringLiteral("p1"));
        QCOMPARE(m_page->contactsView(), ContactsPageController::TabView::Table);
    }

    void failedLoads()
    {
        m_rig = std::make_unique<ContactsRig>();
        ContactsServed{}.install(m_rig->server());
        // A queued reply is used once and goes before the installed ones, so only the first read
        // of people fails and the refresh below succeeds.
        m_rig->server().enqueue("GET", "/contacts/combined", loopback::Reply::json(500, R"({"message":"down"})"));
        m_page = m_rig->open<ContactsPageController>(QStringLiteral("/contacts"));
        QTRY_VERIFY(bothLoaded());
        // A first load that fails is no empty address book.
        QCOMPARE(m_page->contactsView(), ContactsPageController::TabView::Failed);
        QCOMPARE(m_page->contactsEmptyTitle(), QStringLiteral("I couldn't load your contacts."));
        // The tabs fail separately: the lists are shown although the contacts could not be loaded.
        QCOMPARE(m_page->listsView(), ContactsPageController::TabView::Table);
        m_page->refresh();
        QTRY_COMPARE(m_page->contactsView(), ContactsPageController::TabView::Table);
        // A later load that fails keeps the rows it showed.
        m_rig->server().enqueue("GET", "/contacts/combined", loopback::Reply::json(500, R"({"message":"down"})"));
        m_page->refresh();
        QTRY_VERIFY(bothLoaded());
        QCOMPARE(m_page->contactsView(), ContactsPageController::TabView::Table);
        QCOMPARE(m_page->contacts()->count(), 3);
    }

    // The reply has HTTP status 200, but its body says "error", and that decides: its three people
    // and its page count of 1 are ignored. Unlike a 500 on the first load, this gives the Empty
    // view and not the Failed one. The lists get there by a successful reply with no rows.
    void anUnsuccessfulReplyShowsTheEmptyState()
    {
        m_rig = std::make_unique<ContactsRig>();
        m_rig->server().route("GET", "/contacts/combined", loopback::Reply::json(200, contactsPageReply(contactsPeople(3), 1, 1, "error")));
        m_rig->server().route("GET", "/contact-lists/combined", loopback::Reply::json(200, contactsPageReply(Json::array(), 1, 0)));
        m_page = m_rig->open<ContactsPageController>(QStringLiteral("/contacts"));
        QTRY_VERIFY(bothLoaded());
        QCOMPARE(m_page->contactsView(), ContactsPageController::TabView::Empty);
        QCOMPARE(m_page->contactsPageCount(), 0);
        QCOMPARE(m_page->contactsEmptyTitle(), QStringLiteral("No contacts yet"));
        QCOMPARE(m_page->listsEmptyTitle(), QStringLiteral("No contact lists yet"));
    }
};

MORVANE_TEST(ContactsPageTests)
#include "contacts_page_tests.moc"
