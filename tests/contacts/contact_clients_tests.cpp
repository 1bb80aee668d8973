// The contact and contact-list clients against the loopback server: what they send (paths, query,
// bodies as exact text), how they read the replies, their guards and the bulk fall-back.

#include "contacts_rig.h"

#include "storage/preference_store.h"
#include "support/sent_requests.h"
#include "support/test_main.h"

#include <QTest>

// Runs the contact and contact-list clients against a loopback HTTP server and checks the requests
// it received as well as the results the callers got. Each test function builds its own
// ContactsRig and registers its replies before the call, so no route or recorded request carries
// over between rows. Successful calls are awaited with QCoro::waitFor, while expected failures go
// through contactsFailureOf, which gives the message or nothing. Tests that must prove a request
// was not sent let SentRequests settle before they count. Bodies are compared as exact text, so
// key order and left-out keys are part of what is checked.
class ContactClientTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The combined and contact-list searches trim, while mine and public pass the blanks on: "
    // ward " arrives as "ward" in the first case and unchanged in the others. An empty search
    // leaves the parameter out altogether.
    void searchIsTrimmedOnlyWhereItShouldBe_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("sent"); // "-" for no "search" at all
        QTest::newRow("combined trims") << "/contacts/combined" << "  ward " << "ward";
        QTest::newRow("mine as given") << "/contacts/mine" << "  ward " << "  ward ";
        QTest::newRow("public as given") << "/contacts/public" << "  ward " << "  ward ";
        QTest::newRow("empty sends none") << "/contacts/combined" << "" << "-";
        QTest::newRow("lists trim") << "/contact-lists/mine" << " donors " << "donors";
    }
    void searchIsTrimmedOnlyWhereItShouldBe()
    {
        QFETCH(QString, path);
        QFETCH(QString, search);
        QFETCH(QString, sent);
        ContactsRig rig;
        // The reply claims page 2 of 3 with one entry. The contact-list row is served the same
        // entry, which is enough because just the number of items is compared.
        rig.server().route("GET", path, loopback::Reply::json(200, contactsPageReply(contactsPeople(1), 2, 3)));
        ContactService& contacts = rig.feature().contacts();
        const PaginationParams params{2, 25};
        int items = 0;
        if (path == QLatin1String("/contacts/combined")) items = QCoro::waitFor(contacts.getCombinedContacts(params, search)).items.size();
        else if (path == QLatin1String("/contacts/mine")) items = QCoro::waitFor(contacts.getMyContacts(params, search)).items.size();
        else if (path == QLatin1String("/contacts/public")) items = QCoro::waitFor(contacts.getPublicContacts(params, search)).items.size();
        else items = QCoro::waitFor(rig.feature().lists().getMyContactLists(params, search)).items.size();
        QCOMPARE(items, 1);
        // value(0) gives a default request when none was recorded, so a call to the wrong path
        // fails in the comparisons below instead of reading past the end of the list.
        const loopback::Request request = rig.server().requestsTo("GET", path).value(0);
        QCOMPARE(request.queryValue("page"), QStringLiteral("2"));
        QCOMPARE(request.queryValue("limit"), QStringLiteral("25"));
        // Presence is tested apart from the value: a "search" sent with empty text would show as
        // "" and fail the row that expects "-".
        QCOMPARE(request.query.hasQueryItem("search") ? request.queryValue("search") : QStringLiteral("-"), sent);
    }

    // The call asks for page 3 with limit 25 while the good replies say page 1 of 4, so the page
    // column shows whether the numbers came from the reply or from the request.
    void pagedReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<int>("limit");
        QTest::newRow("success") << contactsPageReply(contactsPeople(2), 1, 4) << 2 << 1 << 4 << 25;
        QTest::newRow("ok counts as success") << contactsPageReply(contactsPeople(2), 1, 4, "ok") << 2 << 1 << 4 << 25;
        // An error status inside a 200 reply does not fail the call. The two people in it are
        // ignored and the caller gets an empty page that repeats the requested page 3 and limit
        // 25, with 0 total pages.
        QTest::newRow("error gives the requested page") << contactsPageReply(contactsPeople(2), 1, 4, "error") << 0 << 3 << 0 << 25;
        // A missing status is treated like an error status, even though "data" has the right
        // shape.
        QTest::newRow("no status") << QByteArray(R"({"data":{"items":[]}})") << 0 << 3 << 0 << 25;
        // The status passes, but "data" is an array and not an object with items. Its one
        // well-formed contact is not read, and the pagination is 1, 1 and 20, neither the
        // requested 3 and 25 nor the 0 total pages of the error case.
        QTest::newRow("bare list in data") << QByteArray(R"({"status":"success","data":[{"id":"a","name":"b"}]})") << 0 << 1 << 1 << 20;
    }
    void pagedReplies()
    {
        QFETCH(QByteArray, body);
        ContactsRig rig;
        rig.server().route("GET", "/contacts/combined", loopback::Reply::json(200, body));
        const PaginatedResponse<Contact> page = QCoro::waitFor(rig.feature().contacts().getCombinedContacts(PaginationParams{3, 25}));
        QTEST(int(page.items.size()), "items");
        QTEST(page.pagination.page, "page");
        QTEST(page.pagination.totalPages, "totalPages");
        QTEST(page.pagination.limit, "limit");
    }

    void aPageWithABadContactFails()
    {
        ContactsRig rig;
        // The second contact has no id. One such item fails the whole page, it is not skipped: the
        // valid contact "a" is not returned either.
        rig.server().route("GET", "/contacts/combined",
                           loopback::Reply::json(200, contactsPageReply(Json::array({Json{{"id", "a"}, {"name", "b"}}, Json{{"name", "c"}}}), 1, 1)));
        QVERIFY(contactsFailureOf(rig.feature().contacts().getCombinedContacts(PaginationParams{1, 25})).has_value());
    }

    // An empty body column means that no PUT may be sent. For the e-mail, three states differ: not
    // given leaves the key out, empty text is sent as "", and other text is trimmed and must pass
    // the format check.
    void updateBodies_data()
    {
        QTest::addColumn<QString>("email"); // "<none>" for not given
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("body");
        QTest::newRow("only the id") << "<none>" << "" << "{}";
        // Blanks are not the same as empty text here: "   " is rejected by the format check, while
        // "" in the next row goes out as it is.
        QTest::newRow("three blanks") << "   " << "Invalid email format" << "";
        QTest::newRow("empty text") << "" << "" << R"({"email":""})";
        QTest::newRow("trimmed") << " a@b.co " << "" << R"({"email":"a@b.co"})";
        // An @ alone is not enough for the format check; "a@b" is stopped before a request is
        // made.
        QTest::newRow("no dot") << "a@b" << "Invalid email format" << "";
    }
    void updateBodies()
    {
        QFETCH(QString, email);
        QFETCH(QString, failure);
        QFETCH(QString, body);
        ContactsRig rig;
        rig.server().route("PUT", "/contacts/c1", loopback::Reply::json(200, R"({"data":{"id":"c1","name":"Asha"}})"));
        SentRequests sent(rig.server(), rig.core().http());
        ContactUpdate update;
        if (email != QLatin1String("<none>")) update.email = email;
        // The id is given with blanks around it, and the PUT is still looked up under
        // /contacts/c1, so the id must be trimmed before the path is built.
        const std::optional<QString> failed = contactsFailureOf(rig.feature().contacts().updateContact(QStringLiteral(" c1 "), update));
        QCOMPARE(failed.value_or(QString()), failure);
        // Counting waits until the traffic has settled; otherwise a wrongly sent PUT could still
        // be on its way when zero is compared.
        QVERIFY(sent.settle());
        const QList<loopback::Request> puts = rig.server().requestsTo("PUT", "/contacts/c1");
        QCOMPARE(puts.size(), body.isEmpty() ? 0 : 1);
        // The check keeps first() from being called on an empty list in the rows where nothing is
        // sent.
        if (!body.isEmpty()) QCOMPARE(contactsBodyText(puts.first()), body);
    }

    void fullUpdateBodyInItsKeyOrder()
    {
        ContactsRig rig;
        // The contact stands bare in this reply, while updateBodies wraps it in "data"; both
        // shapes are served to the same call.
        rig.server().route("PUT", "/contacts/c1", loopback::Reply::json(200, R"({"id":"c1","name":"Asha"})"));
        // The fields are set in roughly the reverse of the expected key order, which shows that
        // the order in the body comes from the client and not from the order of assignment.
        ContactUpdate update;
        // No label is given, yet the body carries "Birthday": the label is derived from the type
        // when it is missing. The date goes out as year-month-day.
        update.specialDays = QList<SpecialDay>{SpecialDay{SpecialDayType::BIRTHDAY, std::nullopt, QDate(1990, 3, 5)}};
        update.metadata = Json{{"adoptedFrom", "vendor"}};
        // Each tag is trimmed and blank ones are dropped, but duplicates stay: " a ", " " and "a"
        // become ["a","a"].
        update.tags = QStringList{" a ", " ", "a"};
        update.title = QStringLiteral(" Editor ");
        // In an update a phone of blanks is sent as "", not left out and not rejected as a blank
        // e-mail is. Creating a contact differs: there the key is omitted.
        update.phone = QStringLiteral("   ");
        update.name = QStringLiteral(" Asha ");
        update.type = ContactType::PRIVATE;
        QCoro::waitFor(rig.feature().contacts().updateContact(QStringLiteral("c1"), update));
        QCOMPARE(contactsBodyText(rig.server().requestsTo("PUT", "/contacts/c1").first()),
                 QStringLiteral(R"({"type":"PRIVATE","name":"Asha","phone":"","title":"Editor","tags":["a","a"],"metadata":{"adoptedFrom":"vendor"},)"
                                R"("specialDays":[{"label":"Birthday","date":"1990-03-05"}]})"));
    }

    // A create leaves out optional fields that are blank after trimming. Tags that are all blank
    // therefore give no "tags" key at all, not an empty array.
    void createBodies_data()
    {
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("phone"); // "<none>" for not given
        QTest::addColumn<QString>("body");
        QTest::newRow("tags of blanks") << QStringList{" ", ""} << "<none>" << R"({"type":"PUBLIC","name":"Asha","description":"Editor"})";
        // The cleaned tags keep their given order and their duplicates: " b ", "", "a", "a"
        // becomes b, a, a.
        QTest::newRow("tags cleaned, phone trimmed") << QStringList{" b ", "", "a", "a"} << " 98 "
                                                     << R"({"type":"PUBLIC","name":"Asha","description":"Editor","phone":"98","tags":["b","a","a"]})";
        QTest::newRow("phone of blanks left out") << QStringList{} << "   " << R"({"type":"PUBLIC","name":"Asha","description":"Editor"})";
    }
    void createBodies()
    {
        QFETCH(QStringList, tags);
        QFETCH(QString, phone);
        ContactsRig rig;
        rig.server().route("POST", "/contacts", loopback::Reply::json(201, R"({"status":"success","data":{"id":"n1","name":"Asha"}})"));
        // No type is set, and the expected bodies say PUBLIC, so that is the default of a new
        // contact. Name and description are given with outer blanks to show that both are trimmed.
        ContactCreate fields;
        fields.name = QStringLiteral(" Asha ");
        fields.description = QStringLiteral("Editor ");
        fields.tags = tags;
        if (phone != QLatin1String("<none>")) fields.phone = phone;
        const Contact made = QCoro::waitFor(rig.feature().contacts().createContact(fields));
        QCOMPARE(made.id, QStringLiteral("n1"));
        QTEST(contactsBodyText(rig.server().requestsTo("POST", "/contacts").first()), "body");
    }

    // The number in the call column picks the case in the switch of guardsStopTheRequest. A new
    // row needs a case of its own, or no call is made and the empty failure does not match the
    // expected message.
    void guardsStopTheRequest_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank contact id") << 0 << "Contact ID cannot be empty";
        QTest::newRow("blank name") << 1 << "Contact name cannot be empty";
        QTest::newRow("blank description") << 2 << "Contact description cannot be empty";
        // With both ids blank the message names the list, which fixes the order of the two checks;
        // the next row gives a valid list id to reach the contact check.
        QTest::newRow("both ids blank: the list first") << 3 << "Contact list ID cannot be empty";
        QTest::newRow("blank contact of a list") << 4 << "Contact ID cannot be empty";
        QTest::newRow("no id left for the bulk add") << 5 << "At least one contact ID is required";
        QTest::newRow("blank list name") << 6 << "Contact list name cannot be empty";
    }
    void guardsStopTheRequest()
    {
        QFETCH(int, call);
        ContactsRig rig;
        SentRequests sent(rig.server(), rig.core().http());
        ContactService& contacts = rig.feature().contacts();
        ContactListService& lists = rig.feature().lists();
        // Each of the two objects has just one blank field, so the message can come from one guard
        // only.
        ContactCreate blankName;
        blankName.name = QStringLiteral("  ");
        blankName.description = QStringLiteral("d");
        ContactCreate blankDescription;
        blankDescription.name = QStringLiteral("n");
        blankDescription.description = QStringLiteral("  ");
        std::optional<QString> failure;
        switch (call) {
        case 0: failure = contactsFailureOf(contacts.getContact(QStringLiteral("  "))); break;
        case 1: failure = contactsFailureOf(contacts.createContact(blankName)); break;
        case 2: failure = contactsFailureOf(contacts.createContact(blankDescription)); break;
        case 3: failure = contactsFailureOf(lists.addContactToList(QStringLiteral(" "), QStringLiteral(" "))); break;
        case 4: failure = contactsFailureOf(lists.addContactToList(QStringLiteral("l1"), QStringLiteral(" "))); break;
        // A blank id and a null one are both dropped. The bulk add then has nothing left and
        // fails, it does not succeed quietly with an empty list.
        case 5: failure = contactsFailureOf(lists.addContactsToListBulk(QStringLiteral("l1"), {QStringLiteral(" "), QString()})); break;
        case 6: failure = contactsFailureOf(lists.createContactList(QStringLiteral(" "), ContactListType::PRIVATE)); break;
        }
        QTEST(failure.value_or(QString()), "message");
        QVERIFY(sent.settle());
        // The message alone would not prove the guard ran first; the zero count shows that no
        // request went out at all.
        QCOMPARE(sent.count(), 0);
    }

    // Statuses 404 and 405 make the client add the contacts one by one, while 500 is passed on as
    // a failure with no single add tried.
    void bulkFallBack_data()
    {
        QTest::addColumn<int>("bulkStatus");
        QTest::addColumn<int>("failingIndex"); // -1: every single add succeeds
        QTest::addColumn<QStringList>("singles");
        QTest::addColumn<bool>("fails");
        const QStringList all{"a", "b", "c"};
        QTest::newRow("404 falls back in order") << 404 << -1 << all << false;
        QTest::newRow("405 the same") << 405 << -1 << all << false;
        QTest::newRow("500 does not fall back") << 500 << -1 << QStringList{} << true;
        // The index counts from 0, so the add of "b" fails. It still appears among the singles
        // because it was sent, and "c" does not because the first failure ends the loop.
        QTest::newRow("the second single fails") << 404 << 1 << QStringList{"a", "b"} << true;
    }
    void bulkFallBack()
    {
        QFETCH(int, bulkStatus);
        QFETCH(int, failingIndex);
        QFETCH(bool, fails);
        ContactsRig rig;
        rig.server().route("POST", "/contact-lists/l1/members/bulk", loopback::Reply::json(bulkStatus, R"({"message":"no"})"));
        int seen = 0;
        // The fallback answers the single adds, for which no route is registered, and counts them
        // across calls. The full path is compared, and for other requests nullopt declines to
        // answer.
        rig.server().setFallback([&seen, failingIndex](const loopback::Request& request) -> std::optional<loopback::Reply> {
            if (request.method != QLatin1String("POST") || request.path != QLatin1String("/contact-lists/l1/members")) return std::nullopt;
            const int index = seen++;
            if (index == failingIndex) return loopback::Reply::json(500, R"({"message":"down"})");
            return loopback::Reply::json(201, R"({"id":"m","contactListId":"l1","contactId":"x"})");
        });
        const std::optional<QString> failure =
            contactsFailureOf(rig.feature().lists().addContactsToListBulk(QStringLiteral(" l1 "), {QStringLiteral(" a"), QStringLiteral("b "), QStringLiteral("c")}));
        QCOMPARE(failure.has_value(), fails);
        // The bulk request comes first in every row, and it already carries the trimmed ids: " a"
        // and "b " are sent as "a" and "b".
        QCOMPARE(contactsBodyText(rig.server().requestsTo("POST", "/contact-lists/l1/members/bulk").value(0)),
                 QStringLiteral(R"({"contactIds":["a","b","c"]})"));
        QStringList singles;
        // The ids are read from what the client sent. The replies could not tell the adds apart,
        // since each successful one names contact "x".
        for (const loopback::Request& r : rig.server().requestsTo("POST", "/contact-lists/l1/members"))
            singles << QString::fromStdString((*json::parse(r.body))["contactId"].get<std::string>());
        QTEST(singles, "singles");
    }

    void bulkRemoveFallsBackToOneDeletePerId()
    {
        ContactsRig rig;
        rig.server().route("POST", "/contact-lists/l1/members/bulk/remove", loopback::Reply::json(404, "{}"));
        rig.server().route("DELETE", "/contact-lists/l1/members/a", loopback::Reply::empty(204));
        rig.server().route("DELETE", "/contact-lists/l1/members/b", loopback::Reply::empty(204));
        // The ids are given as b, then a, so that deletes in sorted order would be noticed.
        QVERIFY(!contactsFailureOf(rig.feature().lists().removeContactsFromListBulk(QStringLiteral("l1"), {QStringLiteral("b"), QStringLiteral("a")})));
        QStringList order;
        // The whole request log is walked because each id has its own path; asking path by path
        // would lose the order between the deletes.
        for (const loopback::Request& r : rig.server().requests())
            if (r.method == QLatin1String("DELETE")) order << r.path;
        QCOMPARE(order, (QStringList{"/contact-lists/l1/members/b", "/contact-lists/l1/members/a"}));
    }

    void deleteClearsTheCachedEntriesAfterTheDelete()
    {
        ContactsRig rig;
        // The raw target is compared, so the id must reach the server percent-encoded. Sent
        // plainly, the "/" in a/b?c would start a new path segment and the "?" a query.
        rig.server().setFallback([](const loopback::Request& request) -> std::optional<loopback::Reply> {
            if (request.method == QLatin1String("DELETE") && request.target == QLatin1String("/contacts/a%2Fb%3Fc")) return loopback::Reply::empty(204);
            return std::nullopt;
        });
        PreferenceStore& prefs = rig.env().preferences();
        // A delete clears the three list caches and the entry of the contact itself. That key uses
        // the trimmed id without encoding, contact_a/b?c, unlike the request path.
        const QStringList keys{"contacts_combined", "contacts_public", "contacts_private", "contact_a/b?c"};
        for (const QString& key : keys) {
            // A cached entry is a pair of keys, the data and its time. Both are set so that the
            // checks below notice if one is left behind.
            prefs.setString(key + QStringLiteral("_data"), QStringLiteral("[]"));
            prefs.setInt(key + QStringLiteral("_data_time"), 1);
        }
        // This entry belongs to another contact and shares the "contact_" prefix; clearing by
        // prefix would wrongly remove it.
        prefs.setString(QStringLiteral("contact_other_data"), QStringLiteral("[]"));
        QVERIFY(!contactsFailureOf(rig.feature().contacts().deleteContact(QStringLiteral(" a/b?c "))));
        // Exactly one request: the delete does not read any list again to refill the cache.
        QCOMPARE(rig.server().requests().size(), 1);
        QCOMPARE(rig.server().requests().first().target, QStringLiteral("/contacts/a%2Fb%3Fc"));
        for (const QString& key : keys) {
            QVERIFY2(!prefs.contains(key + QStringLiteral("_data")), qPrintable(key));
            QVERIFY2(!prefs.contains(key + QStringLiteral("_data_time")), qPrintable(key));
        }
        QVERIFY(prefs.contains(QStringLiteral("contact_other_data")));
    }

    void aFailedDeleteKeepsTheCache()
    {
        ContactsRig rig;
        rig.server().route("DELETE", "/contacts/c1", loopback::Reply::json(500, "{}"));
        rig.env().preferences().setString(QStringLiteral("contacts_combined_data"), QStringLiteral("[]"));
        // The cache may be cleared only once the server has confirmed the delete. Clearing it
        // earlier would lose the entries although the contact still exists.
        QVERIFY(contactsFailureOf(rig.feature().contacts().deleteContact(QStringLiteral("c1"))).has_value());
        QVERIFY(rig.env().preferences().contains(QStringLiteral("contacts_combined_data")));
    }

    // A blank description and tags that are all blank leave out their keys; type and name are sent
    // in both rows.
    void listCreateBody_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("body");
        QTest::newRow("name only") << "  " << QStringList{" ", ""} << R"({"type":"PRIVATE","name":"Donors"})";
        QTest::newRow("everything") << " Big givers " << QStringList{" a", "b "} << R"({"type":"PRIVATE","name":"Donors","description":"Big givers","tags":["a","b"]})";
    }
    void listCreateBody()
    {
        QFETCH(QString, description);
        QFETCH(QStringList, tags);
        ContactsRig rig;
        rig.server().route("POST", "/contact-lists", loopback::Reply::json(201, R"({"status":"success","data":{"id":"l9","name":"Donors"}})"));
        // The name has outer blanks in each row and must arrive as "Donors". The id l9 is read
        // from inside "data".
        const ContactList made = QCoro::waitFor(rig.feature().lists().createContactList(QStringLiteral(" Donors "), ContactListType::PRIVATE, description, tags));
        QCOMPARE(made.id, QStringLiteral("l9"));
        QTEST(contactsBodyText(rig.server().requestsTo("POST", "/contact-lists").first()), "body");
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output is included below; without it the
// slots that Qt Test looks up by name would be missing.
MORVANE_TEST(ContactClientTests)
#include "contact_clients_tests.moc"
