// The contact page: its pure rules (countdown, social glyphs and colours, initials, addresses,
// info rows, snapshot) and its controller against the loopback server (loads, the add-to-list
// picker, removing, editing, deleting).

#include "contacts_rig.h"

#include "features/contacts/contact_detail_controller.h"
#include "features/contacts/contact_detail_rules.h"
#include "support/sent_requests.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace std::chrono_literals;

namespace {

// Many expectations hang on these values. The contact is already in list l1, which the picker
// tests need; the birthday is five days after the clock set in openDetail; the second address and
// the extra phone have no label, so default labels show.
const char* const kDemoContact = R"({"data":{"id":"c1","name":"Dana Reyes","type":"PRIVATE","email":"dana@example.com",
  "title":"Editor","organization":"Post","tags":["press"],"lists":[{"id":"l1","name":"Press"}],
  "specialDays":[{"label":"Birthday","date":"1990-03-10"}],
  "metadata":{"addresses":[{"label":"Office","city":"Lisbon","country":"Portugal"},{"street":""}],
              "additionalPhones":[{"number":"+1 555"}],"additionalEmails":[{"label":"Work","address":"d@w.org"}]}}})";

// Builds a one-page reply with a list per id, in the given order, which lets the tests use the
// position of an id as its row in the picker. Starting from Json::array() keeps the items an empty
// array, not null, when there are no ids.
QString listsPage(const QStringList& ids)
{
    Json items = Json::array();
    for (const QString& id : ids) items.push_back(Json{{"id", id.toStdString()}, {"name", ("List " + id).toStdString()}, {"memberCount", 2}});
    return QString::fromUtf8(contactsPageReply(items, 1, 1));
}

} // namespace

// Holds two kinds of tests. Those of the pure rules call the contact_detail functions directly and
// build no rig; those of the controller open the page, mostly through openDetail, and then act on
// m_page. The rig is made anew for each run and torn down in cleanup(), so toasts, routes and
// recorded requests start empty.
class ContactDetailTests : public QObject {
    Q_OBJECT

    std::unique_ptr<ContactsRig> m_rig;
    // Borrowed, not owned: the page comes from the rig and must not be used once m_rig is reset.
    ContactDetailController* m_page = nullptr;

    // Opens the contact's page on a fresh rig and returns when the first load has ended. It
    // returns null if the page was not made or the load did not end in time, and callers wrap it
    // in QVERIFY: that macro returns from the enclosing function without a value, so it cannot be
    // used in here.
    ContactDetailController* openDetail(const QByteArray& contact = kDemoContact)
    {
        m_rig = std::make_unique<ContactsRig>();
        // The clock is fixed before the page exists, because the countdown badges depend on
        // today's date: from 5 March the demo birthday on 10 March is five days away.
        m_rig->clock().set(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
        // The route has to be there before the push, since opening the page starts the load.
        m_rig->server().route("GET", "/contacts/c1", loopback::Reply::json(200, contact));
        m_rig->core().toasts().attachLayer();
        // Puts the contacts page beneath the detail page, so that a delete has a page to return
        // to.
        m_rig->router().go(QStringLiteral("/contacts"));
        m_page = m_rig->push<ContactDetailController>(QStringLiteral("/contacts/c1"));
        // The null check comes first because the lambda reads m_page.
        if (!m_page || !QTest::qWaitFor([this] { return !m_page->loading(); })) return nullptr;
        return m_page;
    }

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also after a failure. The
    // toast layer is detached while the rig is still alive, and the borrowed pointer is dropped
    // before its owner goes. The rule tests leave m_rig empty, hence the check.
    void cleanup()
    {
        if (m_rig) m_rig->core().toasts().detachLayer();
        m_page = nullptr;
        m_rig.reset();
    }

    // The year of the stored day does not matter, just its next occurrence. Badges run from today
    // to 30 days ahead; up to 7 days they are marked soon, and from 31 days on there is none.
    void countdown_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("badge"); // "-" for none
        QTest::addColumn<bool>("soon");
        const QDate today(2026, 3, 5);
        QTest::newRow("the same day") << QDate(1990, 3, 5) << today << "Today!" << true;
        QTest::newRow("tomorrow") << QDate(1990, 3, 6) << today << "Tomorrow" << true;
        QTest::newRow("in 7 days, orange") << QDate(1990, 3, 12) << today << "In 7 days" << true;
        QTest::newRow("in 8 days, green") << QDate(1990, 3, 13) << today << "In 8 days" << false;
        // From 5 March there are 26 days to the end of the month and 4 more to 4 April, which
        // makes 30, the last day with a badge.
        QTest::newRow("in 30 days") << QDate(1990, 4, 4) << today << "In 30 days" << false;
        QTest::newRow("in 31 days") << QDate(1990, 4, 5) << today << "-" << false;
        // 2027 has no 29 February, so the occurrence moves to 1 March, one day after 28 February.
        QTest::newRow("29 February in 2027 is 1 March") << QDate(1992, 2, 29) << QDate(2027, 2, 28) << "Tomorrow" << true;
        QTest::newRow("passed this year: next year's") << QDate(1990, 3, 1) << QDate(2026, 2, 10) << "In 19 days" << false;
        // The 4th was yesterday, so the count runs to 4 March 2027, 364 days away and far beyond
        // the badge limit.
        QTest::newRow("passed days count to next year") << QDate(1990, 3, 4) << today << "-" << false;
        // The occurrence lies in the following year: 31 December, 1 January and 2 January make
        // three days.
        QTest::newRow("year's turn") << QDate(1990, 1, 2) << QDate(2026, 12, 30) << "In 3 days" << true;
    }
    void countdown()
    {
        QFETCH(QDate, day);
        QFETCH(QDate, today);
        QFETCH(QString, badge);
        const auto shown = contact_detail::countdown(contact_detail::daysUntilNextOccurrence(day, today));
        QCOMPARE(shown ? shown->text : QStringLiteral("-"), badge);
        // The soon column is compared only when there is a badge; in the rows with "-" its value
        // has no effect.
        if (shown) QTEST(shown->soon, "soon");
    }

    void countdownAcrossTheDaylightSavingNight()
    {
        // The Berlin clocks go forward on 29 March 2026: a day is still one calendar day.
        const QTimeZone berlin("Europe/Berlin");
        // From 23:30 on the 28th to midnight at the start of the 30th just 23.5 hours pass,
        // because the 29th has 23. Dividing hours by 24 would give 0, where the calendar says 2.
        const QDate today = QDateTime(QDate(2026, 3, 28), QTime(23, 30), berlin).date();
        QCOMPARE(contact_detail::daysUntilNextOccurrence(QDate(1990, 3, 30), today), 2);
        QCOMPARE(contact_detail::daysUntilNextOccurrence(QDate(1990, 3, 29), today), 1);
    }

    // Glyph and colour are two separate rules, and a label may match one and not the other: TikTok
    // has a glyph but no colour of its own. An empty glyph key means that no known glyph fits.
    void socialRule_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<QString>("colour"); // "secondary" for the secondary text colour
        QTest::newRow("LinkedIn") << "LinkedIn" << "linkedin" << "#0a66c2";
        QTest::newRow("X") << "X" << "x" << "#1da1f2";
        QTest::newRow("Follow on x") << "Follow on x" << "x" << "#1da1f2";
        QTest::newRow("the X domain and a handle") << "x.com/dana" << "x" << "#1da1f2";
        // For the glyph, x has to stand as a word or in the domain, as in "Follow on x" or
        // "x.com/dana". The colour rule is looser, so Xing gets the colour of X without its glyph.
        QTest::newRow("Xing") << "Xing" << "" << "#1da1f2";
        QTest::newRow("Mastodon") << "Mastodon" << "" << "secondary";
        QTest::newRow("TikTok") << "TikTok" << "tiktok" << "secondary";
        QTest::newRow("no label") << "" << "" << "secondary";
    }
    void socialRule()
    {
        QFETCH(QString, label);
        QTEST(contact_detail::socialGlyphKey(label), "glyph");
        const std::optional<QColor> colour = contact_detail::socialColor(label);
        // QColor::name() gives "#rrggbb" in lower case, so the expected colours are written that
        // way. No colour at all is shown as the word "secondary".
        QTEST(colour ? colour->name() : QStringLiteral("secondary"), "colour");
    }

    // The initials are the first letters of the first and last words, in upper case, so "King" is
    // passed over. A single word gives one letter and blanks give none.
    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("three words") << "Ada King Lovelace" << "AL";
        QTest::newRow("one word") << "ada" << "A";
        QTest::newRow("blanks") << "   " << "";
    }
    void initials()
    {
        QFETCH(QString, name);
        QTEST(contact_detail::initials(name), "initials");
    }

    void texts()
    {
        QCOMPARE(contact_detail::addressLine(*json::parse(std::string_view(R"({"city":"Lisbon","country":"Portugal"})"))), QStringLiteral("Lisbon, Portugal"));
        // The label is not part of the address line and an empty street adds nothing, so no text
        // is left, not even a separator.
        QCOMPARE(contact_detail::addressLine(*json::parse(std::string_view(R"({"label":"Home","street":""})"))), QString());
        // fromJson takes the contact itself, so the "data" wrapper is removed first.
        const Contact c = Contact::fromJson((*json::parse(QByteArray(kDemoContact)))["data"]);
        QStringList rows;
        for (const contact_detail::InfoRow& row : contact_detail::infoRows(c)) rows << row.label + QLatin1Char('=') + row.value;
        // The contact's own fields come first and the extra phones and e-mails from the metadata
        // after them. The phone has no label there and gets "Phone", while the e-mail keeps its
        // own label "Work".
        QCOMPARE(rows, (QStringList{"Email=dana@example.com", "Organization=Post", "Title=Editor", "Phone=+1 555", "Work=d@w.org"}));
        QCOMPARE(contact_detail::removeQuestion(QStringLiteral("Dana"), QStringLiteral("Press")), QStringLiteral("Remove Dana from \"Press\"?"));
        // Without a name the question says "this contact" and does not leave a gap.
        QCOMPARE(contact_detail::removeQuestion(std::nullopt, QStringLiteral("Press")), QStringLiteral("Remove this contact from \"Press\"?"));
    }

    // The snapshot writes a type even when the contact came without one, as PUBLIC. Optional
    // fields without content are left out, and an e-mail of blanks counts as such.
    void theSnapshot_data()
    {
        QTest::addColumn<QByteArray>("contact");
        QTest::addColumn<QString>("envelope");
        QTest::newRow("bare") << QByteArray(R"({"id":"c1","name":"Asha"})") << R"({"id":"c1","name":"Asha","type":"PUBLIC"})";
        QTest::newRow("blank e-mail left out") << QByteArray(R"({"id":"c1","name":"Asha","email":"  ","phone":"98","tags":["a"]})")
                                                << R"({"id":"c1","name":"Asha","type":"PUBLIC","phone":"98","tags":["a"]})";
    }
    void theSnapshot()
    {
        QFETCH(QByteArray, contact);
        QTEST(json::dumpQ(contact_detail::snapshotEnvelope(Contact::fromJson(*json::parse(contact)))), "envelope");
    }

    void aBareContactShowsOnlyTheHeaderAndNoLists()
    {
        QVERIFY(openDetail(R"({"data":{"id":"c1","name":"Asha"}})"));
        // A contact with just an id and a name is still a normal page: the details view with empty
        // sections, not an error.
        QCOMPARE(m_page->view(), ContactDetailController::DetailView::Details);
        QCOMPARE(m_page->infoRows()->count(), 0);
        QCOMPARE(m_page->addresses()->count(), 0);
        QCOMPARE(m_page->webRows()->count(), 0);
        QCOMPARE(m_page->specialDays()->count(), 0);
        QCOMPARE(m_page->lists()->count(), 0);
        QVERIFY(m_page->description().isEmpty() && m_page->tags().isEmpty());
        // The title is the fixed text "This contact", although the name is known.
        QCOMPARE(m_page->screenContext().contextTitle(), QStringLiteral("This contact"));
    }

    void theDemoContactsSections()
    {
        QVERIFY(openDetail());
        QCOMPARE(m_page->initials(), QStringLiteral("DR"));
        QCOMPARE(m_page->displayTitle(), QStringLiteral("Editor at Post"));
        QVERIFY(m_page->isPrivate());
        QCOMPARE(m_page->addresses()->rows().at(0).value, QStringLiteral("Lisbon, Portugal"));
        // The second address holds nothing but an empty street. It still gets a row, and the
        // missing label becomes "Address".
        QCOMPARE(m_page->addresses()->rows().at(1).label, QStringLiteral("Address"));
        QCOMPARE(m_page->specialDays()->rows().at(0).badge, QStringLiteral("In 5 days"));
        QVERIFY(m_page->specialDays()->rows().at(0).badgeSoon);
    }

    // The ticks are row numbers in the picker, not list ids, and failing counts the POSTs from 0.
    // The contact is already in l1, so that id must never appear among the posted ones.
    void addToLists_data()
    {
        QTest::addColumn<QStringList>("lists");
        QTest::addColumn<QList<int>>("ticks");
        QTest::addColumn<int>("failing"); // index of the add that fails, -1 none
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("posted");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<int>("reloads"); // reads of the contact after the first
        QTest::newRow("in every list") << QStringList{"l1"} << QList<int>{} << -1 << "Add" << QStringList{} << QStringList{} << 0;
        QTest::newRow("one new list") << QStringList{"l1", "l2"} << QList<int>{1} << -1 << "Add (1)" << QStringList{"l2"}
                                      << QStringList{"success|Added to 1 list|"} << 1;
        QTest::newRow("two new lists") << QStringList{"l2", "l1", "l3"} << QList<int>{0, 2} << -1 << "Add (2)" << QStringList{"l2", "l3"}
                                       << QStringList{"success|Added to 2 lists|"} << 1;
        // The lists are added one at a time and the first failure stops the rest: l2 succeeds, l3
        // fails and l4 is not tried. One error toast is shown, and the contact is not read again
        // although l2 went through.
        QTest::newRow("the second of three fails") << QStringList{"l2", "l3", "l4"} << QList<int>{0, 1, 2} << 1 << "Add (3)"
                                                   << QStringList{"l2", "l3"} << QStringList{"error|Failed to add to lists|"} << 0;
    }
    void addToLists()
    {
        QFETCH(QStringList, lists);
        QFETCH(QList<int>, ticks);
        QFETCH(int, failing);
        QFETCH(QStringList, toasts);
        QVERIFY(openDetail());
        m_rig->server().route("GET", "/contact-lists/combined", loopback::Reply::json(200, listsPage(lists).toUtf8()));
        int seen = 0;
        // Answers each add, whichever list it is for, and counts them in seen. Other methods get
        // nullopt, so an unexpected read is not hidden by a success.
        m_rig->server().setFallback([&seen, failing](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.method != QLatin1String("POST")) return std::nullopt;
            return seen++ == failing ? loopback::Reply::json(500, R"({"message":"down"})") : loopback::Reply::json(201, R"({"id":"m"})");
        });
        // Drops the page's first read from the log, so that the GETs counted at the end are
        // reloads only.
        m_rig->server().clearRequests();
        m_page->openAddToList();
        // Checked before the event loop runs again: the message has to be set within openAddToList
        // itself, not when the reply arrives.
        QCOMPARE(m_page->busyMessage(), QStringLiteral("Loading lists..."));
        QTRY_VERIFY(m_page->pickerOpen());
        QCOMPARE(m_page->busyMessage(), QString());
        const loopback::Request read = m_rig->server().requestsTo("GET", "/contact-lists/combined").first();
        QCOMPARE(read.queryValue("limit"), QStringLiteral("100"));
        // The contact's own list is ticked and marked.
        QCOMPARE(m_page->picker()->rows().at(lists.indexOf("l1") >= 0 ? lists.indexOf("l1") : 0).checked, lists.contains("l1"));
        if (lists.contains("l1")) QVERIFY(m_page->picker()->rows().at(lists.indexOf("l1")).value.endsWith(" - Already added"));
        for (int row : ticks) m_page->togglePick(row);
        // The number counts new picks, not ticked rows. With l1 ticked from the start and l2
        // picked, the button reads "Add (1)".
        QTEST(m_page->pickerButtonText(), "button");
        SentRequests sent(m_rig->server(), m_rig->core().http());
        m_page->confirmPick();
        QVERIFY(!m_page->pickerOpen());
        // When no toast is expected this passes at once. It is settle() below that gives an
        // unwanted POST the time to show up in the log.
        QTRY_COMPARE(toastLines(m_rig->core().toasts()).size(), toasts.size());
        QVERIFY(sent.settle());
        QStringList titles;
        // Cuts each line to its kind and title, since the table leaves the detail part open.
        // "error|Failed to add to lists|some detail" is compared as "error|Failed to add to
        // lists|".
        for (const QString& line : toastLines(m_rig->core().toasts())) titles << line.section(QLatin1Char('|'), 0, 1) + QLatin1Char('|');
        QStringList expected;
        for (const QString& line : toasts) expected << line.section(QLatin1Char('|'), 0, 1) + QLatin1Char('|');
        QCOMPARE(titles, expected);
        QStringList posted;
        for (const loopback::Request& r : m_rig->server().requests())
            if (r.method == QLatin1String("POST")) posted << r.path.section(QLatin1Char('/'), 2, 2);
        QTEST(posted, "posted");
        QFETCH(int, reloads);
        // The reload begins after the adds, so its request may arrive late; the count is retried
        // until it matches.
        QTRY_COMPARE(int(m_rig->server().requestsTo("GET", "/contacts/c1").size()), reloads);
    }

    void noListsToAddTo()
    {
        QVERIFY(openDetail());
        m_rig->server().route("GET", "/contact-lists/combined", loopback::Reply::json(200, listsPage({}).toUtf8()));
        m_page->openAddToList();
        // With no lists to offer the picker stays closed and an info toast takes its place.
        QTRY_COMPARE(toastLines(m_rig->core().toasts()), QStringList{QStringLiteral("info|No contact lists available|Create a list first.")});
        QVERIFY(!m_page->pickerOpen());
    }

    void removingFromAList()
    {
        QVERIFY(openDetail());
        // The spy must be connected before askRemove, which emits the question before it returns;
        // the size is compared without waiting.
        QSignalSpy asked(m_page, &ContactDetailController::confirmRequested);
        m_rig->server().route("DELETE", "/contact-lists/l1/members/c1", loopback::Reply::empty(204));
        m_page->askRemove(QStringLiteral("l1"), QStringLiteral("Press"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().at(1).toString(), QStringLiteral("Remove Dana Reyes from \"Press\"?"));
        // Asking does not delete anything yet. The DELETE and the toast follow from the positive
        // answer.
        m_page->answerConfirm(true);
        QTRY_COMPARE(toastLines(m_rig->core().toasts()), QStringList{QStringLiteral("success|Removed from \"Press\"|")});
        // The log was not cleared here, so 2 stands for the first load and the reload after the
        // removal.
        QTRY_COMPARE(m_rig->server().requestsTo("GET", "/contacts/c1").size(), 2);
    }

    // The location is read as soon as the toast is there. For 204 this shows that the page was
    // already closed by then; for 500 the user stays on the contact with the error.
    void deleting_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("deleted: popped, then the toast") << 204 << "/contacts" << QStringList{"success|Contact deleted|"};
        QTest::newRow("refused: the page stays") << 500 << "/contacts/c1" << QStringList{"error|Failed to delete|Something went wrong on our end. Please try again in a moment."};
    }
    void deleting()
    {
        QFETCH(int, status);
        QFETCH(QString, location);
        QFETCH(QStringList, toasts);
        QVERIFY(openDetail());
        m_rig->server().route("DELETE", "/contacts/c1", status == 204 ? loopback::Reply::empty(204) : loopback::Reply::json(status, "{}"));
        // The contacts page opened beneath may have read its tables earlier. Clearing the log
        // limits the last check to reads that follow the delete.
        m_rig->server().clearRequests();
        m_page->askDelete();
        m_page->answerConfirm(true);
        QTRY_COMPARE(toastLines(m_rig->core().toasts()).size(), 1);
        // Only the kind and the title are compared; the third part of the expected line is not
        // checked.
        QCOMPARE(toastLines(m_rig->core().toasts()).first().section(QLatin1Char('|'), 0, 1), toasts.first().section(QLatin1Char('|'), 0, 1));
        QCOMPARE(m_rig->router().currentLocation(), location);
        // The contacts page beneath is not told: no read of its tables.
        QVERIFY(settle());
        QCOMPARE(m_rig->server().requestsTo("GET", "/contacts/combined").size(), 0);
    }

    void aFailedReloadKeepsTheActions()
    {
        QVERIFY(openDetail());
        // Replaces the reply that openDetail registered for the same path, so the first load
        // succeeds and the reload fails.
        m_rig->server().route("GET", "/contacts/c1", loopback::Reply::json(500, R"({"message":"down"})"));
        m_page->reload();
        QTRY_VERIFY(!m_page->loading());
        // The view turns to the error, but the contact of the first load is kept, and with it the
        // actions and the snapshot that need one.
        QCOMPARE(m_page->view(), ContactDetailController::DetailView::Error);
        QVERIFY(m_page->hasContact());
        QVERIFY(m_page->screenContext().buildSnapshot().has_value());
    }

    void aSlowLoadOvertakenByALaterOneIsDropped()
    {
        m_rig = std::make_unique<ContactsRig>();
        // The queued reply is used up by the first request, and later ones get the routed reply.
        // So "Old" belongs to the first load and "New" to the reload.
        m_rig->server().enqueue("GET", "/contacts/c1", loopback::Reply::json(200, R"({"data":{"id":"c1","name":"Old"}})"));
        m_rig->server().route("GET", "/contacts/c1", loopback::Reply::json(200, R"({"data":{"id":"c1","name":"New"}})"));
        // The first load's answer waits until the second has been shown.
        m_rig->server().setHeld(true);
        // The page is opened directly because openDetail waits for the load to end, which it
        // cannot do while the reply is held.
        m_page = m_rig->open<ContactDetailController>(QStringLiteral("/contacts/c1"));
        QSignalSpy answers(m_page, &ContactDetailController::loadAnswered);
        // The first request must have reached the server before the reload starts; otherwise the
        // reload could take the "Old" reply and the roles would be swapped.
        QVERIFY(m_rig->server().waitForRequests(1));
        // Holding ends for new requests only; the reply already held back waits for releaseHeld()
        // below.
        m_rig->server().setHeld(false);
        m_page->reload();
        QTRY_COMPARE(m_page->name(), QStringLiteral("New"));
        m_rig->server().releaseHeld();
        // Waits until the late answer has reached the page too. Without this the last comparison
        // could pass before "Old" had any chance to overwrite the name.
        QTRY_COMPARE(answers.size(), 2);
        QCOMPARE(m_page->name(), QStringLiteral("New"));
    }

    // Both rows include the first load and the edit page's own read, which makes 2. A result of
    // true adds the reload, which makes 3.
    void theEditPagesResult_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("reads"); // the page's, the edit page's own, and the reload
        QTest::newRow("true reloads") << true << 3;
        QTest::newRow("false does not") << false << 2;
    }
    void theEditPagesResult()
    {
        QFETCH(bool, saved);
        QVERIFY(openDetail());
        m_page->edit();
        QTRY_COMPARE(m_rig->router().currentLocation(), QStringLiteral("/contacts/c1/edit"));
        // The edit page has read the contact it edits.
        QTRY_COMPARE(int(m_rig->server().requestsTo("GET", "/contacts/c1").size()), 2);
        // Closes the edit page from outside with the result it would hand back, so that no form
        // has to be filled in and saved.
        QVERIFY(m_rig->router().closeTop(QVariant(saved)));
        QTRY_COMPARE(m_rig->router().currentLocation(), QStringLiteral("/contacts/c1"));
        SentRequests sent(m_rig->server(), m_rig->core().http());
        // For false there is no event to wait for, so the traffic has to settle before the count
        // can show that no reload was sent.
        QVERIFY(sent.settle());
        QTRY_VERIFY(!m_page->loading());
        QTEST(int(m_rig->server().requestsTo("GET", "/contacts/c1").size()), "reads");
    }
};

MORVANE_TEST(ContactDetailTests)
#include "contact_detail_tests.moc"
