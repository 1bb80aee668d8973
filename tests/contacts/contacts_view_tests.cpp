// The contacts page in the application window: the People tab's rows with their avatar initials,
// muted cells and footer, a row opening its contact, and the look in both themes.

#include "contacts_rig.h"

#include "features/contacts/contact_list_detail_controller.h"
#include "features/contacts/contacts_feature.h"
#include "support/shown_page_items.h"
#include "support/signed_in_shell.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QDir>
#include <QTest>

namespace {
// Served as contact c9. The tests below depend on its counts: three lists give the chip
// listChip_2, and three special days leave two once formPage cuts the last one out. That cut
// matches the leap day entry character for character, its leading comma included, so rewording or
// moving the entry must be matched there. The line breaks inside the raw string are plain JSON
// white space, and \/ is JSON's escape for a slash.
const char* const kFullContact = R"({"data":{"id":"c9","name":"Dana Reyes","type":"PUBLIC",
  "description":"Editor of the city desk; covers the council and the ward meetings.",
  "email":"dana@example.com","phone":"+1 415 555 0101","whatsappCc":"+1","whatsapp":"4155550101",
  "organization":"The Riverside Post","title":"Editor","tags":["press","council","priority"],
  "lists":[{"id":"l1","name":"Press"},{"id":"l2","name":"Donors 2026"},{"id":"l3","name":"Ward presidents"}],
  "specialDays":[{"label":"Birthday","date":"1988-03-09"},{"label":"Work Anniversary","date":"2019-03-25"},{"label":"Leap day party","date":"1992-02-29"}],
  "metadata":{"addresses":[{"label":"Office","street":"12 Harbour Road","city":"Lisbon","country":"Portugal"}],
    "websites":[{"label":"Blog","url":"https:\/\/dana.example.com"}],
    "socialProfiles":[{"label":"LinkedIn","userName":"danareyes"},{"label":"X","userName":"@danareyes"},{"label":"Mastodon","userName":"@dana@social.example"}],
    "additionalEmails":[{"label":"Work","address":"d.reyes@riverside.example"}],
    "additionalPhones":[{"label":"Desk","number":"+1 415 555 0199"}]}}})";
} // namespace

// Drives the real page in a window against canned server replies. Qt Test calls init and cleanup
// around each data row, so the light and the dark run each get their own server, feature and
// window. Every test sets the theme first, sends the router to an address, waits for the page's
// name and only then looks for items on it.
class ContactsViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // Built from the services m_env hands out, so it has to be gone before m_env is.
    std::unique_ptr<ContactsFeature> m_feature;
    // Held by value for the whole class and reused: init opens it and cleanup closes it for each
    // row.
    SignedInShell m_shell;

    // Looked up anew on each call, since the current page changes whenever the router moves. A
    // pointer kept from before a navigation could belong to a page already left.
    QQuickItem* page() const { return m_shell.window->currentPage(QStringLiteral("shellStack")); }
    // Hands over a lambda instead of a page pointer, so the page is asked for when the helper runs
    // it. Callers wrap the result in QVERIFY, because an item that does not turn up comes back as
    // null.
    QQuickItem* shown(const QString& name)
    {
        return waitShownSizedItem([this] { return page(); }, name);
    }

private Q_SLOTS:
    // The routes come before the feature and the window, so a request sent by either already has
    // its reply waiting.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        Json people = Json::array();
        // Placed first so that it becomes contactRow_0. The empty name and the missing e-mail are
        // what peopleTab looks for there, and c1 therefore sits at row 1.
        people.push_back(Json{{"id", "c0"}, {"name", ""}, {"type", "PRIVATE"}, {"phone", "+91 98100 10000"}});
        const char* const names[] = {"Asha Verma", "Ben Okafor", "Chloe Martin", "Dev Patel", "Elena Rossi", "Femi Adeyemi"};
        // The remainders vary which cells are filled. i = 0 gives c1 with e-mail, title and
        // organization; i = 1 gives c2 with none of the three; i = 4 gives c5 with a title only.
        for (int i = 0; i < 6; ++i) {
            Json c{{"id", QStringLiteral("c%1").arg(i + 1).toStdString()}, {"name", names[i]}, {"type", i % 2 ? "PRIVATE" : "PUBLIC"}};
            if (i % 3 != 1) c["email"] = QStringLiteral("person%1@example.org").arg(i + 1).toStdString();
            if (i % 2 == 0) c["title"] = "Ward President";
            if (i % 3 == 0) c["organization"] = "North Ward";
            c["phone"] = QStringLiteral("+91 98%1 20000").arg(100 + i).toStdString();
            people.push_back(std::move(c));
        }
        // Seven contacts are sent, but the reply says page 1 of 2, with a total of 2 * 25 = 50, so
        // the list reads as having more to load.
        m_env->server().route("GET", "/contacts/combined", loopback::Reply::json(200, contactsPageReply(people, 1, 2)));
        m_env->server().route("GET", "/contact-lists/combined",
                              loopback::Reply::json(200, contactsPageReply(Json::array({Json{{"id", "l1"}, {"name", "Donors"}, {"memberCount", 12}}}), 1, 1)));
        // Answers the page that peopleTab opens by clicking row 1.
        m_env->server().route("GET", "/contacts/c1", loopback::Reply::json(200, R"({"data":{"id":"c1","name":"Asha Verma"}})"));
        // c9 is not among the listed people; the tests reach it by its address alone.
        m_env->server().route("GET", "/contacts/c9", loopback::Reply::json(200, kFullContact));
        // A fixed day keeps the countdown independent of the real date: on 5 March the birthday of
        // 9 March is four days ahead and the anniversary of 25 March twenty.
        m_env->clock().set(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        m_env->server().route("GET", "/contact-lists/l1", loopback::Reply::json(200,
            R"({"status":"success","data":{"id":"l1","name":"Ward presidents","type":"PUBLIC","memberCount":6,"description":"The ward presidents of the north.","tags":["wards","north"]}})"));
        {
            Json members = Json::array();
            for (int i = 0; i < 6; ++i) {
                const std::string id = std::string("w").append(std::to_string(i + 1));
                Json m{{"id", "m" + id}, {"contactListId", "l1"}, {"contactId", id}};
                // The fourth member (i = 3) carries only its contactId "w4" and no embedded
                // contact, so the page must also cope with a member whose details did not come
                // along.
                if (i != 3) m["contact"] = Json{{"id", id}, {"name", std::string("Ward President ") + std::to_string(i + 1)}, {"title", "Ward President"},
                                                {"organization", "Ward " + std::to_string(i + 1)}, {"email", "ward" + std::to_string(i + 1) + "@example.org"}};
                members.push_back(std::move(m));
            }
            m_env->server().route("GET", "/contact-lists/l1/members", loopback::Reply::json(200, contactsPageReply(members, 1, 3)));
        }
        m_feature = std::make_unique<ContactsFeature>(m_env->services());
        // When the window cannot open, this check fails inside init and Qt Test does not run the
        // test function for that row. The message carries the window's own errors.
        QVERIFY2(m_shell.open(m_env->services(), QSize(1280, 900)), qPrintable(m_shell.window->errors()));
    }
    // Undoes init in reverse: the window first, as it shows pages over the services, then the
    // feature, and last the environment both were given services from.
    void cleanup()
    {
        m_shell.close();
        m_feature.reset();
        m_env.reset();
    }

    // The other tests' data functions call this one, so a row added here runs in all four of them.
    // Their picture names know only light and dark, so a third row would overwrite one of the
    // files.
    void peopleTab_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void peopleTab()
    {
        QFETCH(bool, dark);
        AppTheme::of(m_env->services()).setDark(dark);
        m_env->services().held<Router>()->go(QStringLiteral("/contacts"));
        // Navigation is not taken to be immediate. QTRY_COMPARE keeps the event loop running until
        // the name matches or its time runs out.
        QTRY_COMPARE(m_shell.window->currentPageName(QStringLiteral("shellStack")), QStringLiteral("page_ContactsPage"));
        QQuickItem* first = shown(QStringLiteral("contactRow_0"));
        QVERIFY(first);
        // An empty name shows "?", a missing e-mail the faint dash.
        QCOMPARE(first->findChild<QQuickItem*>(QStringLiteral("rowName"))->property("text").toString(), QString());
        // The avatar's text is found by its content, so all descendants are searched. Items
        // without a text property yield an empty string and simply do not match.
        bool sawQuestionMark = false;
        for (QQuickItem* item : first->findChildren<QQuickItem*>())
            if (item->property("text").toString() == QLatin1String("?")) sawQuestionMark = true;
        QVERIFY(sawQuestionMark);
        QQuickItem* email = first->findChild<QQuickItem*>(QStringLiteral("secondCell"));
        // Searched within the e-mail cell alone, so a dash in another empty cell of the row cannot
        // satisfy the check.
        bool sawDash = false;
        for (QQuickItem* item : email->findChildren<QQuickItem*>())
            if (item->property("text").toString() == QStringLiteral("\u2014")) sawDash = true;
        QVERIFY(sawDash);
        QVERIFY(shown(QStringLiteral("contactsFooter")));

        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        // save returns false when the file cannot be written, for instance when the folder is
        // missing, and that fails the test. The theme picks the file name, so the two runs do not
        // overwrite each other.
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT))
                                 .filePath(dark ? QStringLiteral("contacts_dark.png") : QStringLiteral("contacts_light.png"))));

        // Clicked after the picture is taken, because the click leaves the page. Row 1 is c1, the
        // nameless c0 being row 0.
        m_shell.window->click(shown(QStringLiteral("contactRow_1")));
        QTRY_COMPARE(m_env->services().held<Router>()->currentLocation(), QStringLiteral("/contacts/c1"));
    }

    void detailPage_data() { peopleTab_data(); }
    void detailPage()
    {
        QFETCH(bool, dark);
        AppTheme::of(m_env->services()).setDark(dark);
        m_env->services().held<Router>()->go(QStringLiteral("/contacts/c9"));
        QTRY_COMPARE(m_shell.window->currentPageName(QStringLiteral("shellStack")), QStringLiteral("page_ContactDetailPage"));
        QVERIFY(shown(QStringLiteral("contactDetails")));
        // listChip_2 counts from zero and is the third of c9's three lists, so finding it shows
        // that the chips go up to the last. The name passed to QVERIFY2 tells which section was
        // absent.
        for (const char* section : {"contactHeader", "contactAbout", "contactInfo", "contactAddresses", "contactWeb", "contactDays", "contactTags", "listChip_2"})
            QVERIFY2(shown(QString::fromLatin1(section)), section);
        QVERIFY(shown(QStringLiteral("countdownBadge")));
        // Tall enough for every section at once.
        m_shell.window->window()->resize(1280, 1900);
        // Grabbed only after the resize, so the picture has the new height. The next row starts
        // again at 1280 by 900 from init.
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT))
                                 .filePath(dark ? QStringLiteral("contact_detail_dark.png") : QStringLiteral("contact_detail_light.png"))));
    }

    void formPage_data() { peopleTab_data(); }
    void formPage()
    {
        QFETCH(bool, dark);
        AppTheme::of(m_env->services()).setDark(dark);
        // Two special days on the form.
        m_env->server().route("GET", "/contacts/c9", loopback::Reply::json(200, QByteArray(kFullContact).replace(
            R"(,{"label":"Leap day party","date":"1992-02-29"})", "")));
        // Goes to the form only after the shortened reply is registered, since the form has to
        // load that one and not the reply from init.
        m_env->services().held<Router>()->go(QStringLiteral("/contacts/c9/edit"));
        QTRY_COMPARE(m_shell.window->currentPageName(QStringLiteral("shellStack")), QStringLiteral("page_EditContactPage"));
        QVERIFY(shown(QStringLiteral("contactForm")));
        QVERIFY(shown(QStringLiteral("dayCard_1")));
        // Asked after dayCard_1 has shown; on a form not yet filled, a missing third card would
        // prove nothing. It also fails if the replacement above found no match and left all three
        // days in.
        QVERIFY(!shownSizedItem(page(), QStringLiteral("dayCard_2")));
        m_shell.window->click(shown(QStringLiteral("addSpecialDay")));
        // The confirm button is sought through the window, not through page().
        QTRY_VERIFY(m_shell.window->item(QStringLiteral("addSpecialDayConfirm"), true));
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT))
                                 .filePath(dark ? QStringLiteral("contact_form_dark.png") : QStringLiteral("contact_form_light.png"))));
    }

    void listPage_data() { peopleTab_data(); }
    void listPage()
    {
        QFETCH(bool, dark);
        AppTheme::of(m_env->services()).setDark(dark);
        m_env->services().held<Router>()->go(QStringLiteral("/contact-lists/l1"));
        QTRY_COMPARE(m_shell.window->currentPageName(QStringLiteral("shellStack")), QStringLiteral("page_ContactListDetailPage"));
        QVERIFY(shown(QStringLiteral("memberRow_1")));
        // The controller is taken from the router's current page and driven directly. The cast
        // gives null if another kind of page is showing.
        auto* controller = qobject_cast<ContactListDetailController*>(m_env->services().held<Router>()->currentPage()->controller.get());
        QVERIFY(controller);
        // The long press starts the selection with row 0 and the tap adds row 2, which makes the
        // "2 selected" checked next.
        controller->longPressRow(0);
        controller->tapRow(2);
        QCOMPARE(controller->title(), QStringLiteral("2 selected"));
        QVERIFY(shown(QStringLiteral("memberCheck")));
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT))
                                 .filePath(dark ? QStringLiteral("contact_list_dark.png") : QStringLiteral("contact_list_light.png"))));
        // Selection ends here so that the picker is opened from the page's normal state.
        controller->exitSelection();

        // The picker with ticks and its loading-more row: the next page is held back.
        Json people = contactsPeople(25);
        // Written out by hand because contactsPageReply makes the total a multiple of 25 and has
        // no hasMore. Here 60 people at 25 a page make 3 pages.
        m_env->server().route("GET", "/contacts/combined", loopback::Reply::json(200, QByteArray::fromStdString(
            Json{{"status", "success"}, {"data", {{"items", people}, {"pagination", {{"page", 1}, {"limit", 25}, {"total", 60}, {"totalPages", 3}, {"hasMore", true}}}}}}.dump())));
        controller->openPicker();
        // The first half guards the second: picker() may still be null while the condition is
        // being polled.
        QTRY_VERIFY(controller->picker() && !controller->picker()->loading());
        controller->picker()->toggle(1);
        controller->picker()->toggle(3);
        // Swapped in only after the first page has arrived, otherwise that page would be held back
        // as well. The long delay keeps the next page pending while the picture is taken.
        m_env->server().route("GET", "/contacts/combined", loopback::Reply::json(200, "{}").withDelay(60000));
        controller->picker()->onScroll(900, 1000);
        // A plain QVERIFY, without waiting: onScroll itself has to start the next load before it
        // returns.
        QVERIFY(controller->picker()->loadingMore());
        QTRY_VERIFY(m_shell.window->item(QStringLiteral("pickerAdd"), true));
        const QImage sheet = m_shell.window->settledGrab();
        QVERIFY(!sheet.isNull());
        QVERIFY(sheet.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT))
                               .filePath(dark ? QStringLiteral("contact_picker_dark.png") : QStringLiteral("contact_picker_light.png"))));
        // Closes the picker while its next page is still outstanding, before cleanup takes the
        // window down.
        controller->closePicker(false);
    }
};

MORVANE_TEST(ContactsViewTests)
#include "contacts_view_tests.moc"
