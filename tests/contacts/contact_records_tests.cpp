// The contact and contact-list records: what reads, what fails, the fallbacks and the exact text
// the writers give.

#include "features/contacts/contact_list.h"
#include "models/contact.h"
#include "models/pagination/pagination_models.h"
#include "support/test_main.h"
#include "utils/json.h"

#include <QTest>
#include <QTimeZone>

namespace {
// The parse result is dereferenced unchecked, so the text must be valid JSON. It is also read as a
// C string and ends at its first NUL.
Json recordJson(const char* text) { return *json::parse(std::string_view(text)); }

// The process's local zone set to another for as long as it lives.
struct RecordZonePin {
    // Holds the value of TZ from before the pin. qgetenv gives an empty array both for an unset
    // variable and for one set to nothing, so the two can't be told apart later.
    QByteArray old;
    explicit RecordZonePin(const char* zone)
        : old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // Changing the variable is not enough by itself: tzset makes the C library read TZ again,
        // so that local time conversions follow the new zone.
        tzset();
    }
    ~RecordZonePin()
    {
        // An empty saved value is put back by removing the variable, because an empty TZ is not
        // the same setting as no TZ at all.
        if (old.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", old);
        tzset();
    }
};
} // namespace

// Qt Test pairs slots by name: typeFallbacks_data fills a table and typeFallbacks then runs once
// for each of its rows. A slot renamed without its partner loses its rows. The class has Q_OBJECT
// inside a .cpp file, which is why the .moc file is included at the end.
class ContactRecordTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The whole text is compared, so the order of the keys is fixed here as well as their values.
    // Missing single values come out as null, but description as an empty string, and tags and
    // specialDays as empty arrays.
    void bareContactReadsWithItsDefaultsAndWritesEighteenKeys()
    {
        const Contact c = Contact::fromJson(recordJson(R"({"id":"c1","name":"Asha"})"));
        QCOMPARE(c.type, ContactType::PUBLIC);
        QCOMPARE(c.recordStatus, RecordStatus::active);
        QCOMPARE(c.description, QString());
        QVERIFY(c.tags.isEmpty() && c.lists.isEmpty() && c.specialDays.isEmpty());
        QCOMPARE(json::dumpQ(c.toJson()),
                 QStringLiteral(R"({"id":"c1","ownerId":null,"createdBy":null,"type":"PUBLIC","name":"Asha","description":"","email":null,)"
                                R"("phone":null,"whatsappCc":null,"whatsapp":null,"organization":null,"title":null,"tags":[],"metadata":null,)"
                                R"("recordStatus":"active","createdAt":null,"updatedAt":null,"specialDays":[]})"));
    }

    // Each body is read both as a contact and as a list, because the two fall back in opposite
    // directions. A contact is private only for the exact text "PRIVATE", so "private" gives a
    // public one. A list without a type is private, and lower-case "public" is enough to make it
    // public.
    void typeFallbacks_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("contactPrivate");
        QTest::addColumn<bool>("listPrivate");
        QTest::newRow("lower-case private") << QByteArray(R"({"id":"x","name":"n","type":"private"})") << false << true;
        QTest::newRow("no type") << QByteArray(R"({"id":"x","name":"n"})") << false << true;
        QTest::newRow("PRIVATE") << QByteArray(R"({"id":"x","name":"n","type":"PRIVATE"})") << true << true;
        QTest::newRow("public on a list") << QByteArray(R"({"id":"x","name":"n","type":"public"})") << false << false;
    }
    void typeFallbacks()
    {
        QFETCH(QByteArray, body);
        const Json j = *json::parse(body);
        QTEST(Contact::fromJson(j).type == ContactType::PRIVATE, "contactPrivate");
        QTEST(ContactList::fromJson(j).type == ContactListType::PRIVATE, "listPrivate");
    }

    // The enum travels as an int, and "-" stands for a missing custom label so that an optional
    // fits in a plain text column. The written column shows what a read followed by a write does
    // to the label and the date.
    void specialDayLabels_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("customLabel"); // "-" for none
        QTest::addColumn<QString>("written");
        // Blanks and case are ignored when a label is matched to a known type: " BIRTHDAY "
        // becomes BIRTHDAY, leaves no custom label and is written in the standard spelling
        // "Birthday".
        QTest::newRow("birthday in capitals with blanks")
            << QByteArray(R"({"label":" BIRTHDAY ","date":"1990-03-05"})") << int(SpecialDayType::BIRTHDAY) << "-"
            << R"({"label":"Birthday","date":"1990-03-05"})";
        // A label that matches no known type is kept word for word as the custom label of OTHER.
        // The id that was read does not appear in the written day.
        QTest::newRow("own label") << QByteArray(R"({"id":"d1","label":"Name day","date":"1990-03-05"})") << int(SpecialDayType::OTHER)
                                   << "Name day" << R"({"label":"Name day","date":"1990-03-05"})";
        // An empty label counts as none. Were it kept as a custom label, customLabel would hold an
        // empty string here instead of nothing.
        QTest::newRow("empty label") << QByteArray(R"({"label":"","date":"1990-03-05"})") << int(SpecialDayType::OTHER) << "-"
                                     << R"({"label":"Other","date":"1990-03-05"})";
        QTest::newRow("no label") << QByteArray(R"({"date":"1990-03-05"})") << int(SpecialDayType::OTHER) << "-"
                                  << R"({"label":"Other","date":"1990-03-05"})";
        QTest::newRow("work anniversary") << QByteArray(R"({"label":"work anniversary","date":"2019-06-01"})")
                                          << int(SpecialDayType::WORK_ANNIVERSARY) << "-" << R"({"label":"Work Anniversary","date":"2019-06-01"})";
        // The year must keep its four digits on the way out: 999 is written as "0999".
        QTest::newRow("year 999") << QByteArray(R"({"label":"Birthday","date":"0999-01-02"})") << int(SpecialDayType::BIRTHDAY) << "-"
                                  << R"({"label":"Birthday","date":"0999-01-02"})";
    }
    void specialDayLabels()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, customLabel);
        const SpecialDay day = SpecialDay::fromJson(*json::parse(body));
        QTEST(int(day.type), "type");
        QCOMPARE(day.customLabel.value_or(QStringLiteral("-")), customLabel);
        QTEST(json::dumpQ(day.toJson()), "written");
    }

    // The zones lie on either side of UTC. Midnight UTC on 5 March is 14:00 on 4 March in
    // Honolulu, so taking the local date would lose a day there. In Tokyo it is 09:00 on 5 March,
    // but a local midnight turned back to UTC would fall on 4 March.
    void midnightUtcKeepsItsCalendarDateInEveryZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("Honolulu") << QByteArray("Pacific/Honolulu");
        QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo");
    }
    void midnightUtcKeepsItsCalendarDateInEveryZone()
    {
        QFETCH(QByteArray, zone);
        // The pin needs a name: an unnamed temporary would restore the old zone at the end of this
        // statement, before the day is read and written.
        const RecordZonePin pin(zone.constData());
        const SpecialDay day = SpecialDay::fromJson(recordJson(R"({"label":"Birthday","date":"1990-03-05T00:00:00Z"})"));
        QCOMPARE(json::dumpQ(day.toJson()), QStringLiteral(R"({"label":"Birthday","date":"1990-03-05"})"));
    }

    // The asList column picks the reader. The contact rows also cover nested records: one faulty
    // entry in lists or specialDays fails the whole contact and is not skipped.
    void badRecordsFail_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("asList");
        QTest::newRow("contact without id") << QByteArray(R"({"name":"n"})") << false;
        QTest::newRow("contact without name") << QByteArray(R"({"id":"x"})") << false;
        QTest::newRow("number in lists") << QByteArray(R"({"id":"x","name":"n","lists":[1]})") << false;
        QTest::newRow("embedded list without name") << QByteArray(R"({"id":"x","name":"n","lists":[{"id":"l"}]})") << false;
        QTest::newRow("text in specialDays") << QByteArray(R"({"id":"x","name":"n","specialDays":["x"]})") << false;
        QTest::newRow("day without date") << QByteArray(R"({"id":"x","name":"n","specialDays":[{"label":"Birthday"}]})") << false;
        QTest::newRow("bad createdAt") << QByteArray(R"({"id":"x","name":"n","createdAt":"yesterday"})") << false;
        QTest::newRow("memberCount as text") << QByteArray(R"({"id":"l","name":"n","memberCount":"3"})") << true;
        // A fraction is refused, not rounded or cut to 3.
        QTest::newRow("memberCount as fraction") << QByteArray(R"({"id":"l","name":"n","memberCount":3.5})") << true;
    }
    void badRecordsFail()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, asList);
        // Parsing stays outside the try block, so only the record reader's own exception can set
        // the flag.
        const Json j = *json::parse(body);
        bool threw = false;
        try {
            if (asList) (void)ContactList::fromJson(j);
            else (void)Contact::fromJson(j);
        } catch (const std::exception&) {
            threw = true;
        }
        QVERIFY(threw);
    }

    // A contact of the wrong kind throws, while a missing one is allowed. The member's identity
    // then comes from contactId: "c9" here, and not the member's own id "m".
    void memberWithANumberAsContactFails()
    {
        QVERIFY_THROWS_EXCEPTION(std::exception, ContactListMember::fromJson(recordJson(R"({"id":"m","contact":7})")));
        const ContactListMember bare = ContactListMember::fromJson(recordJson(R"({"id":"m","contactId":"c9"})"));
        QCOMPARE(bare.identity(), QStringLiteral("c9"));
    }

    // The list is read from under "data", though other tests hand the same reader a bare record,
    // so it accepts both shapes. The counts cover the three wordings: none, singular and plural.
    void listFromAnEnvelopeAndItsMemberCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "No contacts";
        QTest::newRow("1") << 1 << "1 contact";
        QTest::newRow("12") << 12 << "12 contacts";
    }
    void listFromAnEnvelopeAndItsMemberCount()
    {
        QFETCH(int, count);
        const Json envelope{{"status", "success"}, {"data", {{"id", "l1"}, {"name", "Donors"}, {"memberCount", count}}}};
        const ContactList list = ContactList::fromJson(envelope);
        QCOMPARE(list.id, QStringLiteral("l1"));
        QTEST(list.memberCountText(), "text");
    }

    // Empty strings must act like missing ones, or the joins would leave stray pieces: an empty
    // code would give " 98" and an empty organisation "Editor at ". A dialling code alone is no
    // number, so "+91" without one gives nothing.
    void derivedTexts_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("whatsapp"); // "-" for none
        QTest::addColumn<QString>("displayTitle");
        QTest::addColumn<QString>("contactInfo");
        QTest::newRow("code and number, title and organisation")
            << QByteArray(R"({"id":"x","name":"n","whatsappCc":"+91","whatsapp":"98","title":"Editor","organization":"Post","email":"a@b.c","phone":"1"})")
            << "+91 98" << "Editor at Post" << "a@b.c \u2022 1";
        QTest::newRow("empty code, title only") << QByteArray(R"({"id":"x","name":"n","whatsappCc":"","whatsapp":"98","title":"Editor","organization":""})")
                                                << "98" << "Editor" << "";
        QTest::newRow("code without number, organisation only")
            << QByteArray(R"({"id":"x","name":"n","whatsappCc":"+91","organization":"Post","phone":"1"})") << "-" << "Post" << "1";
    }
    void derivedTexts()
    {
        QFETCH(QByteArray, body);
        const Contact c = Contact::fromJson(*json::parse(body));
        QTEST(c.fullWhatsapp().value_or(QStringLiteral("-")), "whatsapp");
        QTEST(c.displayTitle(), "displayTitle");
        QTEST(c.contactInfo(), "contactInfo");
    }

    // Lists are read with a contact but left out when it is written, so a contact that goes
    // through toJson and fromJson comes back without them.
    void listsAreNeverWrittenBack()
    {
        const Contact c = Contact::fromJson(recordJson(R"({"id":"x","name":"n","lists":[{"id":"l","name":"L"}]})"));
        QCOMPARE(c.lists.size(), 1);
        QVERIFY(!c.toJson().contains("lists"));
        QVERIFY(Contact::fromJson(c.toJson()).lists.isEmpty());
    }

    // Metadata of an unexpected shape must not throw: a value that is no array gives an empty
    // list, and entries that are no objects are passed over. In the mixed row the number 1 is
    // dropped, so the one object comes first.
    void metadataGettersAreLenientAndFresh_data()
    {
        QTest::addColumn<QByteArray>("metadata");
        QTest::addColumn<int>("websites");
        QTest::newRow("websites as an object") << QByteArray(R"({"websites":{"url":"https:\/\/a"}})") << 0;
        QTest::newRow("a number beside an entry") << QByteArray(R"({"websites":[1,{"url":"https:\/\/a"}]})") << 1;
        QTest::newRow("null") << QByteArray(R"({"websites":null})") << 0;
    }
    void metadataGettersAreLenientAndFresh()
    {
        QFETCH(QByteArray, metadata);
        Json j = recordJson(R"({"id":"x","name":"n"})");
        j["metadata"] = *json::parse(metadata);
        const Contact c = Contact::fromJson(j);
        QList<Json> sites = c.websites();
        QTEST(int(sites.size()), "websites");
        if (!sites.isEmpty()) {
            // Changes the returned copy and then asks the contact again, which must still give the
            // old address. Only the row with an entry gets this far. The escaped slashes in its
            // JSON are plain ones once parsed.
            sites[0]["url"] = "changed";
            QCOMPARE(c.websites().at(0)["url"].get<std::string>(), std::string("https://a"));
        }
    }

    // Keys the other tests don't read, such as adoptedFrom, and empty arrays must survive a read
    // and a write unchanged.
    void metadataIsWrittenBackWhole()
    {
        const Contact c = Contact::fromJson(recordJson(R"({"id":"x","name":"n","metadata":{"adoptedFrom":"vendor","websites":[]}})"));
        QCOMPARE(json::dumpQ(c.toJson()["metadata"]), QStringLiteral(R"({"adoptedFrom":"vendor","websites":[]})"));
    }
};

MORVANE_TEST(ContactRecordTests)
#include "contact_records_tests.moc"
