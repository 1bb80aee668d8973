// The address book of the local backend: 30 contacts (public and private, so that the combined
// read has two pages of 25) with every kind of detail, lists of both types with members, a list
// of 60 members over three pages, a list whose bulk routes are missing (404) so that the client's
// one-by-one fall-back can be watched, and a contact whose read fails with 500.

#include "../backend_area.h"
#include "../pending_actions/decision_drafts.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using Json = BackendArea::Json;

std::string lbText(const QString& text) { return text.toStdString(); }

// One ContactsSeed holds the whole state of the address book, and the handlers below read and
// change it in place. Records stay loose Json, so fields a client sends are kept as they come.
// Membership lives apart from both records, in a map of ids: a contact shows its lists and a list
// shows its count only because withLists and countMembers derive them from that map.
struct ContactsSeed {
    explicit ContactsSeed(LocalBackend& backend);

    std::vector<Json> contacts;                       // the address book, in its order
    // These can be found by id and joined into member rows, but the contact pages never list them,
    // since those pages read only the book.
    std::vector<Json> outsiders;                      // people who stand in a list but not in the book
    std::vector<Json> lists;
    std::map<std::string, std::vector<std::string>> members; // list id -> contact ids, in order
    // Shared by new contacts and new lists: a contact made first is "local-new-contact-1", and a
    // list made next is "local-new-list-2". The "local-new-" prefix keeps them apart from the
    // seeded ids.
    int nextId = 1;

    // Searches the book first, then the outsiders, and gives null for an unknown id. The pointer
    // goes into a vector, so it must not be kept across an insert or erase on that vector.
    Json* contact(const std::string& id)
    {
        for (Json& c : contacts)
            if (c["id"] == id) return &c;
        for (Json& c : outsiders)
            if (c["id"] == id) return &c;
        return nullptr;
    }
    Json* list(const std::string& id)
    {
        for (Json& l : lists)
            if (l["id"] == id) return &l;
        return nullptr;
    }
    // The contact as a read by id shows it: with the lists it belongs to.
    Json withLists(const Json& contact) const
    {
        // Works on a copy, so the stored record never gains the derived "lists" field and cannot
        // go stale when membership changes.
        Json out = contact;
        Json embedded = Json::array();
        for (const Json& l : lists) {
            // The method is const, so it looks up with find, as operator[] would have to create an
            // entry. A new list has no entry until its members are first touched, and is skipped
            // here.
            const auto it = members.find(l["id"].get<std::string>());
            if (it == members.end()) continue;
            if (std::find(it->second.begin(), it->second.end(), contact["id"].get<std::string>()) != it->second.end())
                embedded.push_back(Json{{"id", l["id"]}, {"name", l["name"]}});
        }
        // Set even when empty, so a contact in no list answers with an empty array rather than
        // without the field.
        out["lists"] = embedded;
        return out;
    }
    // The count is stored in each list record and does not follow the map by itself, so every
    // handler that changes members of a surviving list calls this afterwards. Reading through
    // operator[] gives a list without an entry an empty one, hence a count of 0.
    void countMembers()
    {
        for (Json& l : lists) l["memberCount"] = static_cast<int>(members[l["id"].get<std::string>()].size());
    }
};

QString lbDay(const QDate& date) { return date.toString(Qt::ISODate); }

ContactsSeed::ContactsSeed(LocalBackend& backend)
{
    // The backend's own clock, not the system's, places the demo birthday three days ahead: on 27
    // February 2026 it becomes 1988-03-02. The year 1988 is a leap year, so a day that falls on 29
    // February still makes a valid date.
    const QDate today = backend.now().date();
    // The demo contact: every section of the detail page filled.
    contacts.push_back(Json{
        {"id", "local-contact-1"},
        {"ownerId", "local-user"},
        {"type", "PUBLIC"},
        {"name", "Dana Reyes"},
        {"description", "Editor of the city desk; covers the council and the ward meetings."},
        {"email", "dana@example.com"},
        {"phone", "+1 415 555 0101"},
        {"whatsappCc", "+1"},
        {"whatsapp", "4155550101"},
        {"organization", "The Riverside Post"},
        {"title", "Editor"},
        {"tags", {"press", "council", "priority"}},
        {"metadata",
         {{"addresses",
           {{{"label", "Office"}, {"street", "12 Harbour Road"}, {"city", "Lisbon"}, {"country", "Portugal"}},
            {{"label", "Home"}, {"city", "Porto"}, {"postalCode", "4000-001"}, {"country", "Portugal"}}}},
          {"websites", {{{"label", "Blog"}, {"url", "https://dana.example.com"}}}},
          {"socialProfiles",
           {{{"label", "LinkedIn"}, {"userName", "danareyes"}},
            {{"label", "X"}, {"userName", "@danareyes"}},
            {{"label", "Mastodon"}, {"userName", "@dana@social.example"}}}},
          {"additionalEmails", {{{"label", "Work"}, {"address", "d.reyes@riverside.example"}}}},
          {"additionalPhones", {{{"label", "Desk"}, {"number", "+1 415 555 0199"}}}}}},
        {"recordStatus", "active"},
        {"createdAt", "2026-01-05T09:00:00.000Z"},
        {"updatedAt", "2026-02-01T09:00:00.000Z"},
        {"specialDays",
         {{{"label", "Birthday"}, {"date", lbText(lbDay(QDate(1988, today.addDays(3).month(), today.addDays(3).day())))}},
          {{"label", "Leap day party"}, {"date", "1992-02-29"}}}},
    });
    // The loop below runs 29 times, once for each first name. The shorter tables are read modulo
    // their length, so a change to a table's size must go with its index or the loop bound.
    static const char* const first[] = {"Asha", "Ben", "Chloe", "Dev", "Elena", "Femi", "Gita", "Hugo", "Ines", "Jonas",
                                        "Kavya", "Liam", "Maya", "Nikhil", "Olu", "Priya", "Quinn", "Rafael", "Sana", "Tomas",
                                        "Uma", "Vikram", "Wen", "Ximena", "Yusuf", "Zara", "Arjun", "Bea", "Carlos"};
    static const char* const last[] = {"Verma", "Okafor", "Martin", "Patel", "Rossi", "Adeyemi", "Rao", "Laurent", "Silva", "Berg"};
    static const char* const titles[] = {"Ward President", "Volunteer Lead", "", "Treasurer", "Organiser"};
    static const char* const orgs[] = {"North Ward", "", "City Council", "Riverside Union", "Youth Wing"};
    // The remainders give each contact a different mix of present and absent fields, repeatable
    // from run to run. For i = 2, Chloe Martin is public with an email and an organization, but
    // has no phone and no title.
    for (int i = 0; i < 29; ++i) {
        const QString name = QString::fromLatin1(first[i]) + QLatin1Char(' ') + QString::fromLatin1(last[i % 10]);
        // Ids start at 2 because the demo contact holds 1, so the book ends at "local-contact-30".
        // Every third one is private, from i = 0 to 27: 10 private contacts, and 20 public ones
        // with the demo contact.
        Json c{{"id", lbText(QStringLiteral("local-contact-%1").arg(i + 2))},
               {"ownerId", "local-user"},
               {"type", i % 3 == 0 ? "PRIVATE" : "PUBLIC"},
               {"name", lbText(name)},
               {"description", lbText(QStringLiteral("Met at the %1 ward meeting.").arg(i % 2 ? QStringLiteral("north") : QStringLiteral("south")))},
               {"recordStatus", "active"}};
        if (i % 4 != 1) c["email"] = lbText(QString::fromLatin1(first[i]).toLower() + QStringLiteral("@example.org"));
        // The first group is padded to three digits: i = 1 gives "+91 98107 10311".
        if (i % 5 != 2) c["phone"] = lbText(QStringLiteral("+91 98%1 %2").arg(100 + i * 7, 3, 10, QLatin1Char('0')).arg(10000 + i * 311));
        // Only half of the WhatsApp numbers get a country code: i = 1 has "+91" beside the number,
        // i = 4 has the number alone.
        if (i % 3 == 1) {
            c["whatsapp"] = lbText(QStringLiteral("98%1").arg(20000000 + i * 1237));
            if (i % 2) c["whatsappCc"] = "+91";
        }
        // An empty string in the table means the field is left out altogether, not sent as "".
        if (titles[i % 5][0]) c["title"] = titles[i % 5];
        if (orgs[i % 5][0]) c["organization"] = orgs[i % 5];
        // Json::array is spelled out so that both branches have one type and a one-word list stays
        // an array.
        c["tags"] = i % 2 ? Json::array({"volunteer"}) : Json::array({"donor", "2026"});
        if (i % 6 == 0) {
            c["metadata"] = Json{{"socialProfiles", {{{"label", "Instagram"}, {"userName", lbText(QString::fromLatin1(first[i]).toLower())}}}},
                                 {"websites", {{{"url", "https://example.org"}}}}};
        }
        if (i % 7 == 0) c["specialDays"] = Json::array({Json{{"label", "Work Anniversary"}, {"date", "2019-06-01"}}});
        contacts.push_back(std::move(c));
    }
    // The people of the big list who are not in the book.
    for (int i = 0; i < 30; ++i) {
        // Outsiders carry the fields that search reads, so the member search finds them just as it
        // finds contacts of the book.
        outsiders.push_back(Json{{"id", lbText(QStringLiteral("ward-president-%1").arg(i + 1))},
                                 {"type", "PUBLIC"},
                                 {"name", lbText(QStringLiteral("Ward President %1").arg(i + 1))},
                                 {"description", ""},
                                 {"title", "Ward President"},
                                 {"organization", lbText(QStringLiteral("Ward %1").arg(i + 1))},
                                 {"email", lbText(QStringLiteral("ward%1@example.org").arg(i + 1))}});
    }
    lists = {
        Json{{"id", "local-list-1"}, {"type", "PRIVATE"}, {"name", "Donors 2026"}, {"description", "This year's donors."}, {"tags", {"donor"}}},
        Json{{"id", "local-list-2"}, {"type", "PUBLIC"}, {"name", "Press"}, {"description", "Editors and reporters."}, {"tags", Json::array()}},
        Json{{"id", "local-list-3"}, {"type", "PRIVATE"}, {"name", "Volunteers (one by one)"}, {"tags", Json::array()}},
        Json{{"id", "local-list-4"}, {"type", "PUBLIC"}, {"name", "Ward presidents"}, {"description", "The ward presidents of the north."}, {"tags", {"wards", "north"}}},
    };
    members["local-list-1"] = {"local-contact-2", "local-contact-5", "local-contact-8"};
    members["local-list-2"] = {"local-contact-1", "local-contact-3"};
    members["local-list-3"] = {"local-contact-4", "local-contact-6"};
    // The reference stays valid while it is filled, as a std::map does not move its values. The 30
    // contacts of the book go in before the 30 outsiders, so with 25 to a page the second page
    // holds both kinds.
    std::vector<std::string>& wards = members["local-list-4"];
    for (int i = 1; i <= 30; ++i) wards.push_back(lbText(QStringLiteral("local-contact-%1").arg(i)));
    for (int i = 1; i <= 30; ++i) wards.push_back(lbText(QStringLiteral("ward-president-%1").arg(i)));
    // Must come after the lists and their members are filled, or the seeded lists would show wrong
    // counts.
    countMembers();
}

// A blank search matches everything. Otherwise the trimmed, lower-cased text must occur inside one
// of the five fields: " NORTH " finds the organization "North Ward". Fields that are missing or
// not strings are passed over, since clients may post records without them.
bool lbMatches(const Json& record, const QString& search)
{
    if (search.trimmed().isEmpty()) return true;
    const QString needle = search.trimmed().toLower();
    for (const char* key : {"name", "email", "organization", "title", "description"}) {
        const auto it = record.find(key);
        if (it != record.end() && it->is_string() && QString::fromStdString(it->get<std::string>()).toLower().contains(needle)) return true;
    }
    return false;
}

// Filters before slicing, so the total and the page count describe the matches and not the whole
// book. A page or limit below 1 is raised to 1. Without a search, the 30 contacts at the default
// limit give 25 on page 1 and 5 on page 2.
loopback::Reply lbPage(const BackendArea::Call& call, const std::vector<Json>& all)
{
    std::vector<Json> found;
    const QString search = call.query(QStringLiteral("search"));
    for (const Json& record : all)
        if (lbMatches(record, search)) found.push_back(record);
    const int page = std::max(1, call.intQuery(QStringLiteral("page"), 1));
    const int limit = std::max(1, call.intQuery(QStringLiteral("limit"), 25));
    const BackendArea::Slice slice = BackendArea::slice(found, page, limit);
    return BackendArea::ok(Json{{"items", slice.items},
                                {"pagination",
                                 {{"page", page}, {"limit", limit}, {"total", slice.total}, {"totalPages", slice.totalPages}, {"hasMore", slice.hasNext}}}});
}

std::vector<Json> lbOfType(const std::vector<Json>& records, const char* type)
{
    std::vector<Json> out;
    // A null type lets every record through. A record posted without a type counts as "", so it
    // appears in the combined read but in neither the private nor the public one.
    for (const Json& r : records)
        if (!type || r.value("type", "") == type) out.push_back(r);
    return out;
}

std::string lbId(const BackendArea::Call& call, const char* name = "id") { return lbText(call.param(QString::fromLatin1(name))); }

void buildContactsArea(BackendArea& area)
{
    // The explicit reference return type matters: with a deduced type the lambda would return a
    // copy, and every change would be lost after the request. It captures nothing, so the handlers
    // can hold it by value after this function has returned.
    auto seed = [](const BackendArea::Call& call) -> ContactsSeed& { return call.backend.store<ContactsSeed>(); };

    area.get("/contacts/mine", [seed](const auto& call) { return lbPage(call, lbOfType(seed(call).contacts, "PRIVATE")); });
    area.get("/contacts/public", [seed](const auto& call) { return lbPage(call, lbOfType(seed(call).contacts, "PUBLIC")); });
    area.get("/contacts/combined", [seed](const auto& call) { return lbPage(call, seed(call).contacts); });
    area.get("/contacts/{id}", [seed](const auto& call) {
        // No seeded contact has this id; the failure is decided from the id alone, before the
        // store is consulted.
        if (lbId(call) == "local-contact-broken") return BackendArea::error(500, QStringLiteral("The contact store is not answering."));
        ContactsSeed& s = seed(call);
        const Json* c = s.contact(lbId(call));
        return c ? BackendArea::ok(s.withLists(*c)) : BackendArea::notFound(QStringLiteral("Contact"));
    });
    area.post("/contacts", [seed](const auto& call) {
        ContactsSeed& s = seed(call);
        Json c = call.body();
        if (!c.is_object() || !c.contains("name")) return BackendArea::error(400, QStringLiteral("A contact needs a name."));
        // The id, status and creation time are set after the body is read, so they replace
        // whatever the client sent under those keys.
        c["id"] = lbText(QStringLiteral("local-new-contact-%1").arg(s.nextId++));
        c["recordStatus"] = "active";
        c["createdAt"] = lbText(call.backend.now().toString(Qt::ISODateWithMs));
        // Goes in at the front, so a new contact shows at the top of the first page.
        s.contacts.insert(s.contacts.begin(), c);
        return BackendArea::ok(s.withLists(c), 201);
    });
    // Changes a contact of the book or an outsider in place. An id found in neither is offered
    // first to the decision drafts and then to the older areas, and answers 404 only when both
    // decline.
    area.put("/contacts/{id}", [seed](const auto& call) {
        ContactsSeed& s = seed(call);
        Json* c = s.contact(lbId(call));
        if (!c) {
            // The recipients of drafts and queued actions live in the areas that hold them.
            if (std::optional<loopback::Reply> draft = local_decision_drafts::updateRecipient(call.backend, call.request)) return *draft;
            if (std::optional<loopback::Reply> older = LocalBackend::olderAreasAnswer(QStringLiteral("api"), call.request)) return *older;
            return BackendArea::notFound(QStringLiteral("Contact"));
        }
        const Json body = call.body();
        // A shallow merge: keys not sent stay as they were, but a sent "metadata" replaces the old
        // one whole, and a null is stored as null rather than removing the key.
        if (body.is_object())
            for (auto it = body.begin(); it != body.end(); ++it) (*c)[it.key()] = it.value();
        (*c)["updatedAt"] = lbText(call.backend.now().toString(Qt::ISODateWithMs));
        return BackendArea::ok(s.withLists(*c));
    });
    area.del("/contacts/{id}", [seed](const auto& call) {
        ContactsSeed& s = seed(call);
        const std::string id = lbId(call);
        // Looks only in the book, so deleting an outsider answers 404. It searches by iterator
        // rather than through contact() because the erase needs one.
        const auto it = std::find_if(s.contacts.begin(), s.contacts.end(), [&](const Json& c) { return c["id"] == id; });
        if (it == s.contacts.end()) return BackendArea::notFound(QStringLiteral("Contact"));
        s.contacts.erase(it);
        // The id must also leave each list, or member rows would point at a contact that is gone.
        // Deleting "local-contact-1" takes "Press" from 2 members to 1 and "Ward presidents" from
        // 60 to 59.
        for (auto& [list, ids] : s.members) ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
        s.countMembers();
        return loopback::Reply::empty(204);
    });

    area.get("/contact-lists/mine", [seed](const auto& call) { return lbPage(call, lbOfType(seed(call).lists, "PRIVATE")); });
    area.get("/contact-lists/public", [seed](const auto& call) { return lbPage(call, lbOfType(seed(call).lists, "PUBLIC")); });
    area.get("/contact-lists/combined", [seed](const auto& call) { return lbPage(call, seed(call).lists); });
    area.get("/contact-lists/{id}", [seed](const auto& call) {
        const Json* l = seed(call).list(lbId(call));
        return l ? BackendArea::ok(*l) : BackendArea::notFound(QStringLiteral("Contact list"));
    });
    area.post("/contact-lists", [seed](const auto& call) {
        ContactsSeed& s = seed(call);
        Json l = call.body();
        // The name is required because withLists later reads it from a const record, where the key
        // has to exist.
        if (!l.is_object() || !l.contains("name")) return BackendArea::error(400, QStringLiteral("A list needs a name."));
        l["id"] = lbText(QStringLiteral("local-new-list-%1").arg(s.nextId++));
        l["memberCount"] = 0;
        l["recordStatus"] = "active";
        if (!l.contains("tags")) l["tags"] = Json::array();
        s.lists.insert(s.lists.begin(), l);
        return BackendArea::ok(l, 201);
    });
    area.del("/contact-lists/{id}", [seed](const auto& call) {
        ContactsSeed& s = seed(call);
        const std::string id = lbId(call);
        const auto it = std::find_if(s.lists.begin(), s.lists.end(), [&](const Json& l) { return l["id"] == id; });
        if (it == s.lists.end()) return BackendArea::notFound(QStringLiteral("Contact list"));
        s.lists.erase(it);
        // Drops the membership along with the list; the contacts themselves stay. No recount is
        // needed, as the other lists have not changed.
        s.members.erase(id);
        return loopback::Reply::empty(204);
    });
    area.get("/contact-lists/{id}/members", [seed](const auto& call) {
        ContactsSeed& s = seed(call);
        const std::string listId = lbId(call);
        // Checked before the map is read, because operator[] below would otherwise create an entry
        // for an unknown list.
        if (!s.list(listId)) return BackendArea::notFound(QStringLiteral("Contact list"));
        std::vector<Json> rows;
        const std::vector<std::string>& ids = s.members[listId];
        for (size_t i = 0; i < ids.size(); ++i) {
            // The row id is built from the position, as in "m-local-list-1-1", so later rows get
            // new ids once an earlier member is removed. The contactId is the stable key.
            Json row{{"id", lbText(QStringLiteral("m-%1-%2").arg(QString::fromStdString(listId)).arg(i + 1))},
                     {"contactListId", listId},
                     {"contactId", ids[i]},
                     {"addedAt", "2026-02-01T09:00:00.000Z"}};
            // The first member of the big list comes without its contact, as the server sends a
            // member whose contact it could not join.
            const Json* c = s.contact(ids[i]);
            if (c && !(listId == "local-list-4" && i == 0)) row["contact"] = *c;
            rows.push_back(std::move(row));
        }
        // Search over the embedded contact.
        std::vector<Json> found;
        const QString search = call.query(QStringLiteral("search"));
        // A row without its contact has nothing to search, so it appears only when the search is
        // blank.
        for (const Json& row : rows)
            if (search.trimmed().isEmpty() || (row.contains("contact") && lbMatches(row["contact"], search))) found.push_back(row);
        const int page = std::max(1, call.intQuery(QStringLiteral("page"), 1));
        const int limit = std::max(1, call.intQuery(QStringLiteral("limit"), 25));
        // Not const, because the repeat is put into it. With a limit of 25, page 2 starts with
        // found[24] again and carries 26 items, while the total stays 60. The size check keeps
        // that index in range.
        BackendArea::Slice slice = BackendArea::slice(found, page, limit);
        // The big list's second page repeats the last member of the first, as an unstable server
        // order does.
        if (listId == "local-list-4" && page == 2 && search.trimmed().isEmpty() && found.size() > static_cast<size_t>(limit))
            slice.items.insert(slice.items.begin(), found[static_cast<size_t>(limit) - 1]);
        return BackendArea::ok(Json{{"items", slice.items},
                                    {"pagination",
                                     {{"page", page}, {"limit", limit}, {"total", slice.total}, {"totalPages", slice.totalPages}, {"hasMore", slice.hasNext}}}});
    });
    area.post("/contact-lists/{id}/members", [seed](const auto& call) {
        ContactsSeed& s = seed(call);
        const std::string listId = lbId(call);
        if (!s.list(listId)) return BackendArea::notFound(QStringLiteral("Contact list"));
        const Json body = call.body();
        // A missing contactId becomes "", which matches no contact and so ends in the 404 below.
        const std::string contactId = body.is_object() ? body.value("contactId", "") : "";
        if (!s.contact(contactId)) return BackendArea::notFound(QStringLiteral("Contact"));
        std::vector<std::string>& ids = s.members[listId];
        // Adding a member twice leaves one entry and still answers 201. Outsiders can be added
        // too, since contact() finds them.
        if (std::find(ids.begin(), ids.end(), contactId) == ids.end()) ids.push_back(contactId);
        s.countMembers();
        return BackendArea::json(Json{{"id", lbText(QStringLiteral("m-%1-%2").arg(QString::fromStdString(listId)).arg(ids.size()))},
                                      {"contactListId", listId},
                                      {"contactId", contactId}},
                                 201);
    });
    area.del("/contact-lists/{id}/members/{contactId}", [seed](const auto& call) {
        ContactsSeed& s = seed(call);
        const std::string listId = lbId(call);
        const std::string contactId = lbId(call, "contactId");
        if (!s.list(listId)) return BackendArea::notFound(QStringLiteral("Contact list"));
        std::vector<std::string>& ids = s.members[listId];
        // Removing an id that is not a member changes nothing and still answers 204.
        ids.erase(std::remove(ids.begin(), ids.end(), contactId), ids.end());
        s.countMembers();
        return loopback::Reply::empty(204);
    });
    // Builds the handler for both bulk routes; the flag is captured by value, so each route keeps
    // its own direction.
    auto bulk = [seed](bool adding) {
        return [seed, adding](const BackendArea::Call& call) {
            ContactsSeed& s = seed(call);
            const std::string listId = lbId(call);
            // This list's server has no bulk routes: the client falls back to one call per id.
            if (listId == "local-list-3") return BackendArea::error(404, QStringLiteral("Cannot POST this route"));
            if (!s.list(listId)) return BackendArea::notFound(QStringLiteral("Contact list"));
            const Json body = call.body();
            std::vector<std::string>& ids = s.members[listId];
            // A body without a contactIds array changes nothing and still answers with the present
            // count.
            if (body.is_object() && body.contains("contactIds") && body["contactIds"].is_array()) {
                for (const Json& id : body["contactIds"]) {
                    if (!id.is_string()) continue;
                    const std::string one = id.get<std::string>();
                    // Unknown ids and ids already in the list are skipped silently, so one bad id
                    // does not stop the rest.
                    if (adding && s.contact(one) && std::find(ids.begin(), ids.end(), one) == ids.end()) ids.push_back(one);
                    if (!adding) ids.erase(std::remove(ids.begin(), ids.end(), one), ids.end());
                }
            }
            s.countMembers();
            // The count is the list's size after the change, not the number of ids handled: adding
            // contacts 2 and 3 to the seeded "Donors 2026", which already holds 2, 5 and 8,
            // answers 4.
            return BackendArea::ok(Json{{"count", static_cast<int>(ids.size())}});
        };
    };
    area.post("/contact-lists/{id}/members/bulk", bulk(true));
    area.post("/contact-lists/{id}/members/bulk/remove", bulk(false));
}

} // namespace

LOCAL_BACKEND_AREA(contacts, 40, buildContactsArea)
