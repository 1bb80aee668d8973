// The social-media audits of the main API, kept by each backend while it runs, and the
// competitors the audit page offers. Four past audits: a completed one over three owners with a
// full analysis and a name for the second owner only, a completed single-owner one, a failed one
// with its reason and a completed one without analysis. A started audit reads "PENDING", then
// "PROCESSING" after 15 s and "COMPLETED" (with an analysis of its owners) after 40 s, so the
// detail page's poll can be watched. Every completed audit has a local PDF behind a signed URL.
// The competitors it offers are the watched competitors' area's ("/competitors").

#include "backend_area.h"

#include <QDateTime>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// The leader's own id. The seeded audits put it first among their owners, and the first owner is
// the one given the name "Your bakery".
const char* const kAuditOwner = "demo-user-1";

// Converts to UTC before formatting, so the text ends in "Z" and has milliseconds, whatever time
// zone the given time carries.
std::string auditIso(const QDateTime& t) { return t.toUTC().toString(Qt::ISODateWithMs).toStdString(); }

loopback::Reply auditReply(const Json& body, int status = 200)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

// Wraps the data in the success envelope. A braced list whose elements are all pairs starting with
// a string becomes a JSON object, which is why no explicit object call is needed here. A null data
// value is sent as "data": null.
loopback::Reply auditOk(const Json& data) { return auditReply(Json{{"status", "success"}, {"data", data}}); }

// The analysis of a set of owners: every section for each, the narratives naming the owner.
Json auditAnalysis(const std::vector<std::string>& owners, const std::vector<std::string>& names)
{
    // Owners and names run in parallel: names[i] belongs to owners[i] and is read without a length
    // check, so callers must pass at least as many names as owners.
    Json a = Json::object();
    a["dashboardTeaser"] = "Competitors post 4x more on Instagram; your YouTube presence is missing.";
    a["executiveBriefing"] =
        "Your accounts grew steadily this month, led by behind-the-scenes reels. Competitors publish far more often "
        "on Instagram and own the weekend conversation. A short YouTube series would close the largest gap.";
    // The second overlap has a topic but no insight, so a reader of this section meets both the
    // full and the short shape.
    a["competitiveAnalysis"] = Json{
        {"headToHeadVerdict", "You win on engagement per post; your competitors win on reach through volume."},
        {"narrativeOverlap", Json::array({Json{{"topic", "Sourdough workshops"}, {"insight", "Both of you teach classes; theirs sell out faster."}},
                                          Json{{"topic", "Seasonal menus"}}})}};
    // These five sections are maps keyed by owner id. They start as objects so that an empty owner
    // list would give {} instead of null.
    Json narratives = Json::object(), opportunities = Json::object(), content = Json::object(), audience = Json::object(),
         recommendations = Json::object();
    // An id that occurs twice is written twice under the same key, so the later name wins and the
    // maps hold one entry for it.
    for (size_t i = 0; i < owners.size(); ++i) {
        const std::string& id = owners[i];
        const std::string who = names[i];
        // The three narratives take the trends rising, declining and steady, and lose fields step
        // by step: the second has no recommendation, the third no description either.
        narratives[id] = Json::array(
            {Json{{"narrative", who + " as the neighbourhood's craft bakery"}, {"engagementTrend", "rising"},
                  {"description", "Posts about the morning bake draw the most comments."},
                  {"recommendation", "Film the first loaves out of the oven every Saturday."}},
             Json{{"narrative", "Price of a loaf"}, {"engagementTrend", "declining"}, {"description", "Fewer replies since the price change."}},
             Json{{"narrative", "Community events"}, {"engagementTrend", "steady"}}});
        opportunities[id] = Json{
            {"captured", Json::array({Json{{"topic", "Holiday pre-orders"}, {"details", "Pre-order posts sold out the stollen in two days."}}})},
            {"missed", Json::array({Json{{"topic", "National Bread Day"}, {"reason", "No post on the day, while competitors posted twice."}}})},
            {"upcoming", Json::array({Json{{"topic", "Spring farmers' market"}, {"suggestedAction", "Announce your stall a week ahead."}}})}};
        content[id] = Json{
            {"bestPerformingPosts",
             Json::array({Json{{"content", "Our croissants take three days. Here is why every one of those days matters, from the first fold of "
                                           "butter to the last proof before dawn."},
                               {"whyItWorked", "A story behind the product, told in the first line."}},
                          Json{{"content", "Saturday queue at 7am"}, {"whyItWorked", "Social proof."}}})},
            {"underperformingPosts", Json::array({Json{{"content", "New opening hours"}, {"whyItFailed", "Plain text with no image."}}})},
            {"contentMix", Json{{"recommendation", "Move a third of the still photos to short videos."}}}};
        // The sentiment shares are percentages that add up to 100 (62 + 30 + 8); keep that sum
        // when changing one of them.
        audience[id] = Json{{"audienceProfile", "Mostly local families and young professionals within 5 km."},
                            {"sentimentBreakdown", Json{{"positive", 62}, {"neutral", 30}, {"negative", 8}}},
                            {"riskSignals", Json::array({"Complaints about queue length on Saturdays"})}};
        // One recommendation for each of the priorities critical, high and medium; the last comes
        // without a rationale.
        recommendations[id] = Json::array(
            {Json{{"priority", "critical"}, {"action", "Start a YouTube channel"}, {"rationale", "Every competitor is there; you are not."}},
             Json{{"priority", "high"}, {"action", "Post on Instagram daily"}, {"rationale", "Volume drives reach in your area."}},
             Json{{"priority", "medium"}, {"action", "Reply to reviews within a day"}}});
    }
    // The maps are copied in only once the loop has filled them. The ordered JSON type keeps
    // insertion order, so these assignments also fix the order of the sections in the reply.
    a["narratives"] = narratives;
    a["opportunities"] = opportunities;
    a["contentEffectiveness"] = content;
    a["audienceIntelligence"] = audience;
    a["recommendations"] = recommendations;
    return a;
}

// An invalid startedAt marks a record whose status is fixed. For a started audit the stored status
// stays "PENDING" for good; what a client sees is worked out by smAuditNow on each read, so code
// that needs the status must go through that function.
struct StoredAudit {
    Json record;          // as the server sends it, its status fixed for seeded audits
    QDateTime startedAt;  // set for audits started here: their status follows the time since
};

// What a backend keeps of the audits while it runs: the seeded ones and those started here.
struct SmAuditBackendStore {
    // Fills the list with the seeded audits, dated by the backend's own clock.
    explicit SmAuditBackendStore(LocalBackend& backend);
    std::vector<StoredAudit> audits; // newest first
    // Number for the id of the next started audit, the first being "local-audit-new-1". It only
    // counts up, so ids do not repeat within one store.
    int next = 1;
};

// Builds a record with every common field present, null or empty where there is nothing to say, so
// that callers only overwrite what differs. The audited period is the 30 days before the creation
// time: with daysAgo 12 it runs from 42 to 12 days ago. More than one owner counts as including
// competitors. smStartAudit uses it too, with no owners, and then sets the owner fields itself.
Json smSeededAudit(const QDateTime& now, const char* id, const char* status, qint64 daysAgo, std::vector<std::string> owners, Json platforms)
{
    Json r = Json::object();
    r["id"] = id;
    r["status"] = status;
    r["startDate"] = auditIso(now.addDays(-daysAgo - 30));
    r["endDate"] = auditIso(now.addDays(-daysAgo));
    r["platforms"] = std::move(platforms);
    r["includeCompetitors"] = owners.size() > 1;
    r["auditedUserIds"] = owners;
    r["userCount"] = owners.size();
    r["dashboardTeaser"] = nullptr;
    r["executiveBriefing"] = nullptr;
    r["aiAnalysis"] = nullptr;
    r["errorMessage"] = nullptr;
    r["createdAt"] = auditIso(now.addDays(-daysAgo));
    // Maps owner ids to display names; an owner missing here has no name in the record.
    r["auditedUsers"] = Json::object();
    r["pdfFileName"] = nullptr;
    r["warnings"] = Json::array();
    return r;
}

// The four past audits, dated back from the backend's time when it first serves one.
SmAuditBackendStore::SmAuditBackendStore(LocalBackend& backend)
{
    // Read once, so the four audits are dated from the same instant.
    const QDateTime now = backend.now();
    {
        SmAuditBackendStore& s = *this;        Json competitive = smSeededAudit(now, "local-audit-1", "COMPLETED", 1, {kAuditOwner, "comp-ada", "comp-ben"},
                                       Json::array({"INSTAGRAM", "TIKTOK", "FACEBOOK"}));
        // The names follow the order of the owners. The analysis names all three, while
        // auditedUsers below knows only "comp-ada", which leaves "comp-ben" to be shown without a
        // name.
        competitive["aiAnalysis"] = auditAnalysis({kAuditOwner, "comp-ada", "comp-ben"}, {"Your bakery", "Ada's Bakery", "The other bakery"});
        // Teaser and briefing are taken from the analysis, so the record's top level and its
        // analysis agree.
        competitive["dashboardTeaser"] = competitive["aiAnalysis"]["dashboardTeaser"];
        competitive["executiveBriefing"] = competitive["aiAnalysis"]["executiveBriefing"];
        competitive["auditedUsers"] = Json{{"comp-ada", "Ada's Bakery"}};
        // The only seeded audit with a file name. The PDF route goes by the status and not by this
        // field, so the other completed audits get a link as well.
        competitive["pdfFileName"] = "audit-competitive.pdf";
        Json single = smSeededAudit(now, "local-audit-single", "COMPLETED", 12, {kAuditOwner}, Json::array({"INSTAGRAM"}));
        // Here the record's teaser stays null although the analysis has one, and its briefing
        // below differs from the one inside the analysis.
        single["aiAnalysis"] = auditAnalysis({kAuditOwner}, {"Your bakery"});
        single["executiveBriefing"] = "Your Instagram grew 12% on the strength of your reels.";
        // Two owners but no platforms. The analysis stays null, and the PDF route answers with a
        // null link because the status is not "COMPLETED".
        Json failed = smSeededAudit(now, "local-audit-failed", "FAILED", 20, {kAuditOwner, "comp-ada"}, Json::array());
        failed["errorMessage"] = "I couldn't read your Instagram account: its access has expired. Reconnect it and start the audit again.";
        // Shows that "COMPLETED" does not imply an analysis: aiAnalysis and the briefing stay null
        // and only the teaser is set.
        Json plain = smSeededAudit(now, "local-audit-plain", "COMPLETED", 40, {kAuditOwner}, Json::array({"LINKEDIN"}));
        plain["dashboardTeaser"] = "A quiet month on LinkedIn.";
        // Pushed from 1 to 40 days old, which gives the newest-first order that the list and
        // "latest" routes rely on. The default QDateTime is invalid and so keeps these records as
        // they are.
        for (Json* r : {&competitive, &single, &failed, &plain}) s.audits.push_back({*r, QDateTime()});
    }
}

// The record as it reads now: a started audit moves on with the time since it was started.
Json smAuditNow(const StoredAudit& a, const QDateTime& now)
{
    // Works on a copy, so reading never changes the stored audit and the same moment gives the
    // same answer.
    Json r = a.record;
    if (!a.startedAt.isValid()) return r;
    // Whole seconds, with the fraction dropped: 14.9 s counts as 14 and is still "PENDING", 15 is
    // "PROCESSING", 39.9 counts as 39, and 40 is "COMPLETED". A clock that moved back gives a
    // negative number and reads as "PENDING".
    const qint64 seconds = a.startedAt.secsTo(now);
    if (seconds < 15) {
        r["status"] = "PENDING";
    } else if (seconds < 40) {
        r["status"] = "PROCESSING";
    } else {
        r["status"] = "COMPLETED";
        std::vector<std::string> owners;
        std::vector<std::string> names;
        for (const Json& id : r["auditedUserIds"]) {
            owners.push_back(id.get<std::string>());
            // The id has already been pushed, so a size of 1 means the first owner, the leader;
            // every later one is called "Competitor".
            names.push_back(owners.size() == 1 ? "Your bakery" : "Competitor");
        }
        r["aiAnalysis"] = auditAnalysis(owners, names);
        r["dashboardTeaser"] = r["aiAnalysis"]["dashboardTeaser"];
        // Counted from the start and not from the time of the read, so the completion time is the
        // same on every poll.
        r["completedAt"] = auditIso(a.startedAt.addSecs(40));
    }
    return r;
}

// Returns a pointer into the vector, or null for an unknown id. Starting an audit inserts at the
// front and invalidates such pointers, so use the result within the same request and do not keep
// it.
const StoredAudit* smFindAudit(const SmAuditBackendStore& store, const std::string& id)
{
    for (const StoredAudit& a : store.audits) {
        if (a.record.value("id", std::string()) == id) return &a;
    }
    return nullptr;
}

loopback::Reply auditNotFound() { return auditReply(Json{{"status", "error"}, {"message", "Audit report not found"}}, 404); }

// A one-page PDF that names the audit.
QByteArray auditPdf(const std::string& id)
{
    // The id goes unescaped into a PDF string delimited by parentheses. Ids in the store consist
    // of letters, digits and hyphens; one with a parenthesis or backslash would have to be escaped
    // here.
    const std::string text = "Social-media audit " + id;
    const std::string stream = "BT /F1 18 Tf 72 720 Td (" + text + ") Tj ET";
    // An object's number is its position plus one, and references such as "4 0 R" depend on it, so
    // reordering the list means renumbering the references. /Length is the byte count of the
    // stream text alone, without the line breaks around it.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string out = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // The offset must be taken before the object is appended, as it has to point at its first
        // byte. The header is 9 bytes long, so object 1 starts at offset 9.
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = out.size();
    // The table counts one entry more than there are objects, because entry 0 is the head of the
    // free list: 5 objects give "0 6".
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        // A cross-reference entry is exactly 20 bytes: 10 digits, a space, 5 digits, a space, "n",
        // a space and a line break. The 21st byte holds the terminator.
        char line[21];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return QByteArray::fromStdString(out);
}

// Reads a list of strings leniently: a body that is no object, a missing key or a value that is no
// array gives an empty list, and elements of other types are dropped, so ["a", 3, "b"] becomes
// ["a", "b"].
Json auditStringList(const Json& body, const char* key)
{
    Json out = Json::array();
    if (body.is_object() && body.contains(key) && body[key].is_array()) {
        for (const Json& v : body[key])
            if (v.is_string()) out.push_back(v);
    }
    return out;
}

loopback::Reply smStartAudit(SmAuditBackendStore& store, const Json& body, const QDateTime& now)
{
    const Json users = auditStringList(body, "userIds");
    // The empty check comes first for a reason: a body that failed to parse yields no users, so
    // the lookups after it run only on an object. Each contains() must precede its [] because
    // reading a missing key of a const object is undefined.
    if (users.empty() || !body.contains("startDate") || !body["startDate"].is_string() || !body.contains("endDate")
        || !body["endDate"].is_string()) {
        return auditReply(Json{{"status", "error"}, {"message", "Choose whom to audit and a period."}}, 400);
    }
    const QDate start = QDate::fromString(QString::fromStdString(body["startDate"].get<std::string>()), Qt::ISODate);
    const QDate end = QDate::fromString(QString::fromStdString(body["endDate"].get<std::string>()), Qt::ISODate);
    // Text that is no ISO date gives an invalid QDate and ends here as well. A period of a single
    // day, with start equal to end, is accepted.
    if (!start.isValid() || !end.isValid() || start > end) {
        return auditReply(Json{{"status", "error"}, {"message", "The period's start must come before its end."}}, 400);
    }
    // Counts the days between the two dates: 2024-01-01 to 2025-01-01 is 366 and passes, one day
    // more is refused.
    if (start.daysTo(end) > 366) return auditReply(Json{{"status", "error"}, {"message", "Range too long"}}, 400);
    const bool include = body.value("includeCompetitors", false);
    // Only the first of the userIds becomes an owner. It has to stay in front, since smAuditNow
    // names the first owner as the leader's.
    Json owners = Json::array({users.front()});
    if (include) {
        // No list: every competitor; a list: the chosen ones (perhaps none).
        const Json chosen = body.contains("competitorUserIds") ? auditStringList(body, "competitorUserIds")
                                                               : Json::array({"comp-ada", "comp-ben", "comp-cora"});
        // The list ["comp-ben"] gives the leader plus one competitor. A competitorUserIds that is
        // present but no array counts as an empty list.
        for (const Json& id : chosen) owners.push_back(id);
    }
    const std::string id = "local-audit-new-" + std::to_string(store.next++);
    Json r = smSeededAudit(now, id.c_str(), "PENDING", 0, {}, Json::array({"INSTAGRAM", "FACEBOOK"}));
    // Replaces the timestamps from smSeededAudit with the requested period as plain dates, such as
    // "2024-03-01".
    r["startDate"] = start.toString(Qt::ISODate).toStdString();
    r["endDate"] = end.toString(Qt::ISODate).toStdString();
    // Follows the request and not the number of owners, so it is true even when the list of chosen
    // competitors was empty.
    r["includeCompetitors"] = include;
    r["auditedUserIds"] = owners;
    r["userCount"] = owners.size();
    // Inserted at the front to keep the newest first, which makes it the answer of
    // "/sm-audit/latest". The valid start time is what lets its status move on.
    store.audits.insert(store.audits.begin(), {r, now});
    return auditOk(Json{{"id", id}, {"status", "PENDING"}});
}

// Registers the routes. Each handler fetches the store from the backend of its call, so separate
// backends do not share audits. A client starts an audit with the POST, polls
// "/sm-audit/reports/{id}" until it is completed, then asks for the PDF link and fetches the file.
void buildSmAuditArea(BackendArea& area)
{
    area.post("/sm-audit", [](const BackendArea::Call& call) {
        // Parsing without exceptions turns a malformed body into a discarded value, which
        // smStartAudit answers with a 400.
        return smStartAudit(call.backend.store<SmAuditBackendStore>(), Json::parse(call.request.body.toStdString(), nullptr, false), call.backend.now());
    });
    area.get("/sm-audit/latest", [](const BackendArea::Call& call) {
        const SmAuditBackendStore& store = call.backend.store<SmAuditBackendStore>();
        return auditOk(store.audits.empty() ? Json() : smAuditNow(store.audits.front(), call.backend.now()));
    });
    area.get("/sm-audit/reports", [](const BackendArea::Call& call) {
        const SmAuditBackendStore& store = call.backend.store<SmAuditBackendStore>();
        // Text that is no number converts to 0, so the page falls back to 1 and the limit to 1,
        // its lower bound.
        const int page = std::max(1, call.query(QStringLiteral("page")).toInt());
        const int limit = std::clamp(call.query(QStringLiteral("limit")).toInt(), 1, 50);
        Json data = Json::array();
        // With page 2 and limit 3 the loop starts at index 3 and returns one of the four seeded
        // audits. A page past the end gives an empty list, not an error.
        for (size_t i = size_t(page - 1) * limit; i < store.audits.size() && data.size() < size_t(limit); ++i)
            data.push_back(smAuditNow(store.audits[i], call.backend.now()));
        return auditOk(data);
    });
    area.get("/sm-audit/reports/{id}", [](const BackendArea::Call& call) {
        const StoredAudit* audit = smFindAudit(call.backend.store<SmAuditBackendStore>(), call.param(QStringLiteral("id")).toStdString());
        return audit ? auditOk(smAuditNow(*audit, call.backend.now())) : auditNotFound();
    });
    area.get("/sm-audit/reports/{id}/pdf", [](const BackendArea::Call& call) {
        const std::string id = call.param(QStringLiteral("id")).toStdString();
        const StoredAudit* audit = smFindAudit(call.backend.store<SmAuditBackendStore>(), id);
        if (!audit) return auditNotFound();
        // The status must come from smAuditNow: the stored one of a started audit never leaves
        // "PENDING".
        const Json record = smAuditNow(*audit, call.backend.now());
        // An audit that exists but is not completed gets a 200 with a null link, which the client
        // can tell from the 404 for an unknown id.
        if (record.value("status", std::string()) != "COMPLETED") return auditOk(Json{{"signedUrl", nullptr}});
        // Built from the Host header, so the link leads back to the address the client used to
        // reach this backend.
        const QString origin = QStringLiteral("http://") + call.request.header(QStringLiteral("Host"));
        const QString url = origin + QStringLiteral("/sm-audit/files/") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(id)))
            + QStringLiteral(".pdf?signature=local");
        return auditOk(Json{{"signedUrl", url.toStdString()}, {"expiresIn", 3600}});
    });
    area.get("/sm-audit/files/{file}", [](const BackendArea::Call& call) -> loopback::Reply {
        const QString file = call.param(QStringLiteral("file"));
        if (!file.endsWith(QLatin1String(".pdf"))) return BackendArea::notFound(QStringLiteral("File"));
        // Drops the four characters of ".pdf": "local-audit-1.pdf" looks up "local-audit-1".
        const std::string id = file.chopped(4).toStdString();
        if (!smFindAudit(call.backend.store<SmAuditBackendStore>(), id)) return auditNotFound();
        return loopback::Reply::text(200, auditPdf(id), "application/pdf");
    });
}

} // namespace

LOCAL_BACKEND_AREA(sm_audit, 130, buildSmAuditArea)
