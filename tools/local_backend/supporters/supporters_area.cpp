// The leader's supporters, kept by each backend while it runs: the leader's card (a PNG QR code
// as bare base64, its public link, a leader with "avatar" only), a new card on each generate,
// cards by id and by slug, 45 supporters over pages of 20 with counts by level, filtered by
// "supportLevel" and "tags", the tags and their changes, and pledges (a second one to the same
// card answers 409 "already supporting").

#include "backend_area.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <map>
#include <set>

namespace {

using Json = BackendArea::Json;

// A picture that looks like a QR code (the client only shows what it is given).
std::string qrPngBase64(int seed)
{
    // 29 modules of 8 pixels make a picture 232 pixels wide and high. All positions below are
    // counted in modules and scaled only when drawn.
    const int modules = 29, scale = 8;
    QImage image(modules * scale, modules * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // The picture depends on the seed alone: the same card number draws the same code each time,
    // and another number starts the sequence elsewhere.
    quint32 state = 2166136261u ^ quint32(seed);
    // Draws one corner mark as three nested squares of 7, 5 and 3 modules, which leaves a black
    // ring one module wide, a white ring and a black centre.
    const auto finder = [&](int x, int y) {
        p.fillRect(x * scale, y * scale, 7 * scale, 7 * scale, Qt::black);
        p.fillRect((x + 1) * scale, (y + 1) * scale, 5 * scale, 5 * scale, Qt::white);
        p.fillRect((x + 2) * scale, (y + 2) * scale, 3 * scale, 3 * scale, Qt::black);
    };
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            // The 32-bit unsigned product wraps around by definition, so the sequence is the same
            // on every platform. It steps for the corner modules too, though they are not drawn
            // from it.
            state = state * 1664525u + 1013904223u;
            // 8 and not 7, to keep a white line one module wide beside each mark. On the right the
            // blank area starts at column 21, while the mark itself starts at 22.
            const bool inFinder = (x < 8 && y < 8) || (x >= modules - 8 && y < 8) || (x < 8 && y >= modules - 8);
            // Uses bit 28 of the state, as the low bits of such a generator repeat after a few
            // steps.
            if (!inFinder && (state >> 28) % 2) p.fillRect(x * scale, y * scale, scale, scale, Qt::black);
        }
    }
    finder(0, 0);
    finder(modules - 7, 0);
    finder(0, modules - 7);
    // Painting has to be finished before the image is encoded below.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64().toStdString();
}

// All that the supporter routes read and change. The seeded records are built once from the
// backend's clock, so their dates stay put while the backend runs, and changes last as long as the
// store does.
struct SupportersStore {
    explicit SupportersStore(LocalBackend& backend)
    {
        const QDateTime now = backend.now();
        // Card number 1 goes with "generated" starting at 1, so the first generate makes number 2.
        card = makeCard(1, now);
        // The three leaders differ in what they lack: the first is complete, the second has no
        // "createdAt" and a null avatar, and the third has no "relationshipId" and no "avatar"
        // key. The routes below have to cope with each of these.
        leaders.push_back(Json{{"relationshipId", "lead-rel-1"}, {"category", "I"}, {"createdAt", now.addDays(-45).toString(Qt::ISODate).toStdString()},
                               {"leader", Json{{"id", "leader-ada"}, {"name", "Ada Mensah"}, {"email", "ada@example.org"},
                                               {"avatar", "/supporters/avatar/ada.png"}, {"introduction", "Mayor of the east district."}}}});
        leaders.push_back(Json{{"relationshipId", "lead-rel-2"}, {"category", "REGULAR"},
                               {"leader", Json{{"id", "leader-tomas"}, {"name", "Tomas Reyes"}, {"email", "tomas@example.org"}, {"avatar", nullptr}}}});
        leaders.push_back(Json{{"category", "II"}, {"createdAt", now.addDays(-400).toString(Qt::ISODate).toStdString()},
                               {"leader", Json{{"id", "leader-ines"}, {"name", "Ines Duarte"}, {"email", "ines@example.org"}}}});
        const char* first[] = {"Joanne", "Priya", "Marcus", "Ana", "Tom", "Leila", "Sam", "Noor", "Diego", "Grace",
                               "Owen", "Mei", "Ravi", "Hana", "Luca"};
        const char* last[] = {"Okafor", "Shah", "Bell"};
        const char* levels[] = {"REGULAR", "REGULAR", "SENSITIVE", "FULL", "REGULAR"};
        const char* statuses[] = {"CONFIRMED", "CONFIRMED", "PENDING", "CONFIRMED", "SUSPENDED", "CONFIRMED", "DECLINED"};
        for (int i = 0; i < 45; ++i) {
            // The remainder picks the first name and the quotient the last, so the 45 names are
            // all different: 17 takes first[2] and last[1]. More than 45 rounds would read past
            // the end of "last".
            const std::string name = std::string(first[i % 15]) + " " + last[i / 15];
            std::string email = name;
            // std::tolower is undefined for negative values, which a plain char can hold, hence
            // the cast to unsigned char.
            for (char& c : email) c = c == ' ' ? '.' : char(std::tolower(static_cast<unsigned char>(c)));
            email += "@example.org";
            // One supporter whose address can't be worked out from the name.
            if (i == 7) email = "hannah.annan@example.org";
            Json tags = Json::array();
            // "volunteer" and "Volunteers" are two separate tags here. Number 12 gets both, number
            // 1 gets none, and only number 0 gets all three, as the next such number would be 60.
            if (i % 3 == 0) tags.push_back("volunteer");
            if (i % 4 == 0) tags.push_back("Volunteers");
            if (i % 5 == 0) tags.push_back("donor");
            // From 1 day ago for the first to 133 days ago for the last, so the list runs from
            // newest to oldest.
            const QDateTime joined = now.addDays(-(i * 3 + 1));
            // Each supporter has two ids: "rel-N" for the relationship, which the status route
            // takes, and "sup-N" for the person, which the tag routes take. They are not
            // interchangeable.
            Json s{{"id", "rel-" + std::to_string(i + 1)},
                   {"leaderId", "local-user"},
                   {"supporterId", "sup-" + std::to_string(i + 1)},
                   {"status", statuses[i % 7]},
                   {"supportLevel", levels[i % 5]},
                   {"subcategory", "General Supporter"},
                   {"message", i % 6 == 0 ? Json("Happy to knock on doors on weekends.") : Json(nullptr)},
                   {"skills", i % 4 == 1 ? Json::array({"Design", "Canvassing"}) : Json(nullptr)},
                   {"availability", nullptr},
                   {"confirmedAt", nullptr},
                   {"createdAt", joined.toString(Qt::ISODate).toStdString()},
                   {"updatedAt", joined.toString(Qt::ISODate).toStdString()},
                   {"supporter", Json{{"id", "sup-" + std::to_string(i + 1)}, {"name", name}, {"email", email}, {"phone", nullptr}, {"twitterId", nullptr}}},
                   {"tags", tags}};
            supporters.push_back(std::move(s));
        }
    }

    // Records the new id and slug in "cards" but leaves "card" alone; the caller assigns the
    // result to make it the current one. For 2 it gives "local-card-2", "maya-2" and "OC-1002".
    Json makeCard(int n, const QDateTime& now)
    {
        const std::string id = "local-card-" + std::to_string(n);
        const std::string slug = "maya-" + std::to_string(n);
        cards[id] = slug;
        return Json{{"id", id},
                    {"cardId", "OC-" + std::to_string(1000 + n)},
                    {"leaderId", "local-user"},
                    {"supportLink", "https://ostrel.app/support/" + slug},
                    {"qrCode", qrPngBase64(n)},
                    {"qrCodeDataUrl", nullptr},
                    {"isActive", true},
                    {"createdAt", now.toString(Qt::ISODate).toStdString()},
                    {"updatedAt", now.toString(Qt::ISODate).toStdString()},
                    {"leader", Json{{"id", "local-user"},
                                    {"name", "Maya Okonkwo"},
                                    {"avatar", nullptr},
                                    {"introduction", "Running for the river ward on clean water and late buses."}}}};
    }

    // Copies the current card and changes only its id, so every other field is that of the card
    // generated last. It does not test the id; its callers do that first.
    Json cardFor(const std::string& id) const
    {
        Json c = card;
        c["id"] = id;
        return c;
    }

    // The leaders the signed-in user supports, as the leaders list reads them.
    Json leaders = Json::array();
    // The card generated last, which is the one "/supporters/card" shows.
    Json card;
    // The number of the newest card, raised before each new one is made.
    int generated = 1;
    // Entries are only added, so an earlier card can still be opened and pledged to after a new
    // one is generated.
    std::map<std::string, std::string> cards; // id -> slug
    std::vector<Json> supporters;
    // Holds "cardId|level" for each pledge accepted so far.
    std::set<std::string> pledged;
};

// Starts each level at 0 so that a level nobody in the list has is still reported.
Json byLevelOf(const std::vector<Json>& list)
{
    Json counts = Json::object();
    for (const char* level : {"SENSITIVE", "REGULAR", "FULL"}) counts[level] = 0;
    // Relies on each level being one of the three above. Another word would create a null count,
    // and get<int>() throws on null.
    for (const Json& s : list) counts[s["supportLevel"].get<std::string>()] = counts[s["supportLevel"].get<std::string>()].get<int>() + 1;
    return counts;
}

// Serves both adding and removing. A body without both lists changes nothing, and entries in them
// that are not strings are passed over.
void changeTags(SupportersStore& store, const Json& body, bool add)
{
    if (!body.is_object() || !body.contains("supporterIds") || !body.contains("tags")) return;
    for (Json& s : store.supporters) {
        const std::string id = s["supporterId"];
        bool named = false;
        for (const Json& want : body["supporterIds"]) named = named || (want.is_string() && want.get<std::string>() == id);
        if (!named) continue;
        for (const Json& tag : body["tags"]) {
            if (!tag.is_string()) continue;
            Json& tags = s["tags"];
            // Tags are compared exactly, letter case included, so adding one twice has no effect
            // and removing one that is absent does nothing.
            auto it = std::find(tags.begin(), tags.end(), tag);
            if (add && it == tags.end()) tags.push_back(tag);
            // push_back above may leave "it" dangling, but "!add" is tested first, so the iterator
            // is not used after an addition.
            if (!add && it != tags.end()) tags.erase(it);
        }
    }
}

void buildSupporters(BackendArea& area)
{
    area.get("/supporters/card", [](const BackendArea::Call& call) {
        return BackendArea::ok(call.backend.store<SupportersStore>().card);
    });
    area.post("/supporters/generate-card", [](const BackendArea::Call& call) {
        SupportersStore& store = call.backend.store<SupportersStore>();
        // The old card is replaced as the current one, while its entry in "cards" stays.
        store.card = store.makeCard(++store.generated, call.backend.now());
        return BackendArea::ok(store.card);
    });
    area.get("/supporters/card/{id}", [](const BackendArea::Call& call) {
        SupportersStore& store = call.backend.store<SupportersStore>();
        const std::string id = call.param("id").toStdString();
        if (!store.cards.count(id)) return BackendArea::notFound(QStringLiteral("Card"));
        return BackendArea::ok(store.cardFor(id));
    });
    area.get("/supporters/by-slug/{slug}", [](const BackendArea::Call& call) {
        SupportersStore& store = call.backend.store<SupportersStore>();
        const std::string slug = call.param("slug").toStdString();
        // The map is keyed by id, so a slug takes a walk through it. Id and slug come from the
        // same number, so at most one entry matches.
        for (const auto& [id, known] : store.cards) {
            if (known == slug) return BackendArea::ok(store.cardFor(id));
        }
        return BackendArea::notFound(QStringLiteral("Card"));
    });
    area.get("/supporters", [](const BackendArea::Call& call) {
        SupportersStore& store = call.backend.store<SupportersStore>();
        const QString level = call.query(QStringLiteral("supportLevel"));
        // Empty parts are skipped, so a missing or empty "tags" gives an empty list, and that
        // filters nothing out.
        const QStringList tags = call.query(QStringLiteral("tags")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        std::vector<Json> matching;
        for (const Json& s : store.supporters) {
            if (!level.isEmpty() && QString::fromStdString(s["supportLevel"].get<std::string>()) != level) continue;
            // A supporter must have every tag asked for. "volunteer,donor" keeps numbers 0, 15 and
            // 30 of the seeded list, the multiples of both 3 and 5.
            bool hasAll = true;
            for (const QString& tag : tags) {
                bool found = false;
                for (const Json& t : s["tags"]) found = found || QString::fromStdString(t.get<std::string>()) == tag;
                hasAll = hasAll && found;
            }
            if (hasAll) matching.push_back(s);
        }
        const int page = call.intQuery(QStringLiteral("page"), 1);
        const int limit = call.intQuery(QStringLiteral("limit"), 20);
        // Cut into pages only after filtering, so the totals describe the matching supporters and
        // not all 45.
        const BackendArea::Slice slice = BackendArea::slice(matching, page, limit);
        // The counts by level cover all matching supporters, not just this page: without a filter
        // the seeded list gives 27 REGULAR, 9 SENSITIVE and 9 FULL on each page.
        return BackendArea::ok(Json{{"items", slice.items},
                                    {"pagination", Json{{"page", page}, {"limit", limit}, {"total", slice.total},
                                                        {"totalPages", slice.totalPages}, {"hasNext", slice.hasNext},
                                                        {"hasPrevious", page > 1}}},
                                    {"metadata", Json{{"byLevel", byLevelOf(matching)}}}});
    });
    area.get("/supporters/tags", [](const BackendArea::Call& call) {
        SupportersStore& store = call.backend.store<SupportersStore>();
        // Gathered from the supporters on each request, in the order first met. There is no
        // separate list of tags, so a tag is gone once its last supporter loses it.
        Json tags = Json::array();
        for (const Json& s : store.supporters) {
            for (const Json& t : s["tags"]) {
                if (std::find(tags.begin(), tags.end(), t) == tags.end()) tags.push_back(t);
            }
        }
        return BackendArea::ok(Json{{"tags", tags}});
    });
    area.post("/supporters/tags/add", [](const BackendArea::Call& call) {
        changeTags(call.backend.store<SupportersStore>(), call.body(), true);
        return BackendArea::ok(Json{{"updated", true}});
    });
    area.post("/supporters/tags/remove", [](const BackendArea::Call& call) {
        changeTags(call.backend.store<SupportersStore>(), call.body(), false);
        return BackendArea::ok(Json{{"updated", true}});
    });
    area.post("/supporters/confirm", [](const BackendArea::Call& call) {
        SupportersStore& store = call.backend.store<SupportersStore>();
        const Json body = call.body();
        const std::string cardId = body.is_object() && body.contains("cardId") && body["cardId"].is_string() ? body["cardId"].get<std::string>() : "";
        // A pledge without a level, or with one that is no string, counts as REGULAR.
        const std::string level = body.is_object() && body.contains("supportLevel") && body["supportLevel"].is_string() ? body["supportLevel"].get<std::string>() : "REGULAR";
        // The level is part of the key, so "local-card-1|REGULAR" and "local-card-1|FULL" are two
        // different pledges.
        const std::string key = cardId + "|" + level;
        // Past this point the card is known, so the body was an object. body.value() below needs
        // that, as it throws on anything else.
        if (!store.cards.count(cardId)) return BackendArea::notFound(QStringLiteral("Card"));
        if (store.pledged.count(key)) return BackendArea::error(409, QStringLiteral("You are already supporting this leader"));
        store.pledged.insert(key);
        const std::string now = call.backend.now().toString(Qt::ISODate).toStdString();
        // The pledge is inserted before the size is read, so the first is "rel-local-1". Pledges
        // are never taken out, so the numbers don't repeat.
        return BackendArea::ok(Json{{"id", "rel-local-" + std::to_string(store.pledged.size())},
                                    {"leaderId", "local-user"},
                                    {"supporterId", "local-user"},
                                    {"status", "CONFIRMED"},
                                    {"supportLevel", level},
                                    {"subcategory", body.value("subcategory", Json(nullptr))},
                                    {"createdAt", now},
                                    {"updatedAt", now}});
    });
    area.get("/supporters/my-leaders", [](const BackendArea::Call& call) {
        // The avatars this backend serves itself, at the address the request came to.
        Json leaders = call.backend.store<SupportersStore>().leaders;
        const std::string origin = "http://" + call.request.header(QStringLiteral("Host")).toStdString();
        for (Json& entry : leaders) {
            // operator[] adds a null "avatar" to a leader that has none, so the client finds the
            // key in each entry.
            Json& avatar = entry["leader"]["avatar"];
            // rfind with position 0 is a test for the first character: only paths starting with
            // "/" get the origin in front.
            if (avatar.is_string() && avatar.get<std::string>().rfind("/", 0) == 0) avatar = origin + avatar.get<std::string>();
        }
        return BackendArea::ok(Json{{"leaders", leaders}});
    });
    // The name in the path is not read, so every name gets the same picture.
    area.get("/supporters/avatar/{name}", [](const BackendArea::Call&) {
        QImage image(96, 96, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x3d, 0x7a, 0x6a));
        p.setPen(Qt::NoPen);
        p.drawEllipse(0, 0, 96, 96);
        p.setBrush(QColor(0xf2, 0xd4, 0xb0));
        p.drawEllipse(30, 18, 36, 36);
        // Runs down to 114 in a picture 96 high, so the lower part is cut off and shoulders
        // remain.
        p.drawEllipse(16, 58, 64, 56);
        p.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return loopback::Reply::text(200, png, "image/png");
    });
    // Shared by the PUT and DELETE routes below. The id is that of the leader, not of the
    // relationship, and an unknown one gives nullopt, which both routes turn into 404.
    const auto leaderRelationship = [](SupportersStore& store, const std::string& leaderId, bool drop, const Json& changes,
                                       const QDateTime& now) -> std::optional<Json> {
        Json& list = store.leaders;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)["leader"]["id"] != leaderId) continue;
            // The leader's "category" holds what the request calls "supportLevel". DELETE passes a
            // null Json, so nothing changes here for it.
            if (changes.is_object() && changes.contains("supportLevel")) (*it)["category"] = changes["supportLevel"];
            // Built before the entry is erased, since it reads from it. The third leader has no
            // "relationshipId" and gets the fallback id.
            Json relationship{{"id", it->value("relationshipId", std::string("lead-rel"))}, {"leaderId", leaderId}, {"supporterId", "local-user"},
                              {"status", drop ? "TERMINATED" : "CONFIRMED"}, {"supportLevel", (*it)["category"]},
                              {"createdAt", now.toString(Qt::ISODate).toStdString()}, {"updatedAt", now.toString(Qt::ISODate).toStdString()}};
            // Erasing invalidates the iterator, so the loop must not go on; the return right after
            // sees to that.
            if (drop) list.erase(it);
            return relationship;
        }
        return std::nullopt;
    };
    // Captured by value, as the local lambda is gone by the time a request arrives.
    area.put("/supporters/{id}/relationship", [leaderRelationship](const BackendArea::Call& call) {
        const auto done = leaderRelationship(call.backend.store<SupportersStore>(), call.param("id").toStdString(), false, call.body(), call.backend.now());
        return done ? BackendArea::ok(*done) : BackendArea::notFound(QStringLiteral("Relationship"));
    });
    area.del("/supporters/{id}/relationship", [leaderRelationship](const BackendArea::Call& call) {
        const auto done = leaderRelationship(call.backend.store<SupportersStore>(), call.param("id").toStdString(), true, Json(), call.backend.now());
        return done ? BackendArea::ok(*done) : BackendArea::notFound(QStringLiteral("Relationship"));
    });
    // Ending a relationship; the server refuses it for one supporter.
    area.put("/supporters/{id}/status", [](const BackendArea::Call& call) {
        SupportersStore& store = call.backend.store<SupportersStore>();
        const std::string id = call.param("id").toStdString();
        // Refused before the lookup, so the record stays unchanged.
        if (id == "rel-3") return BackendArea::error(403, QStringLiteral("This supporter cannot be removed"));
        for (Json& s : store.supporters) {
            if (s["id"] == id) {
                // The supporter is marked, not taken out, and so still appears in the list and in
                // its counts.
                s["status"] = "TERMINATED";
                return BackendArea::ok(s);
            }
        }
        return BackendArea::notFound(QStringLiteral("Supporter"));
    });
}

} // namespace

LOCAL_BACKEND_AREA(supporters, 100, buildSupporters)
