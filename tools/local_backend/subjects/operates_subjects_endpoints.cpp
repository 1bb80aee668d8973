/*
 * Serves the list of places a user operates and a searchable constituency catalogue, all from
 * static data in this process. The list is two vectors read one after the other, the standing
 * entries and then the added ones, and renaming and removal search them in that same order. An
 * addition is first recorded as it was asked for, then either turned into an entry by subjectToAdd
 * or refused. The functions in local_operates work on the same static data from outside the HTTP
 * path, and reset() puts it back to its starting state.
 */
#include "local_backend.h"
#include "operates_subjects.h"

#include <QDebug>
#include <QUrl>

#include <nlohmann/json.hpp>

// What the demo user operates: the two salons the scope menu and the dashboard's scope chip
// offer, then whatever the user added since the backend started (the research page's candidates
// card adds the places research noticed). A subject added by a catalogue id takes its name from
// the local catalogue of constituencies; one added by name keeps the name and category it came
// with. Subjects are renamed with PATCH and removed with DELETE on "/user/operates-subjects/<id>"
// (the DELETE arrives through the subjects area, which serves that path first).
// "/catalog/constituencies" searches a small catalogue of Indian and US constituencies by
// "country", "state", "level" and "q" (a part of the name, in any case), at most "limit".

namespace {

using Json = nlohmann::ordered_json;

// Points at string literals and owns nothing. A field without a value must be "" and not null,
// since the search dereferences district and turns name into a std::string.
struct LocalConstituency {
    const char* id;
    const char* name;
    const char* country;
    const char* state;
    const char* level;
    const char* district; // empty when the entry has none
};

// The constituencies the local catalogue knows.
const LocalConstituency kLocalConstituencies[] = {
    {"ward:northfield", "Northfield", "IN", "Tamil Nadu", "WARD", "Chennai"},
    {"ward:eastgate", "Eastgate", "IN", "Tamil Nadu", "WARD", "Chennai"},
    {"in-ac-tn-021", "T. Nagar", "IN", "Tamil Nadu", "ASSEMBLY", "Chennai"},
    {"in-ac-tn-022", "Mylapore", "IN", "Tamil Nadu", "ASSEMBLY", "Chennai"},
    {"in-pc-tn-003", "Chennai South", "IN", "Tamil Nadu", "PARLIAMENTARY", ""},
    {"in-ac-ap-050", "Rajahmundry City", "IN", "Andhra Pradesh", "ASSEMBLY", "East Godavari"},
    {"in-ac-ap-051", "Rajahmundry Rural", "IN", "Andhra Pradesh", "ASSEMBLY", "East Godavari"},
    {"in-pc-ap-008", "Rajahmundry", "IN", "Andhra Pradesh", "PARLIAMENTARY", ""},
    {"in-ac-ka-160", "Shivajinagar", "IN", "Karnataka", "ASSEMBLY", "Bengaluru Urban"},
    {"in-ward-ka-005", "Ward 5", "IN", "Karnataka", "WARD", "Bengaluru Urban"},
    {"us-cd-ca-12", "California 12th", "US", "CA", "CONGRESSIONAL", ""},
    {"us-sd-ca-11", "California Senate 11", "US", "CA", "STATE_SENATE", ""},
    {"us-cd-ny-10", "New York 10th", "US", "NY", "CONGRESSIONAL", ""},
    {"us-cd-tx-07", "Texas 7th", "US", "TX", "CONGRESSIONAL", ""},
    {"us-cc-ny-03", "NYC Council District 3", "US", "NY", "CITY_COUNCIL", "Manhattan"},
};

// Returns a new vector each time, so that reset() can bring back the original names after a rename
// or removal.
std::vector<Json> baseSubjects()
{
    return {Json{{"id", "subj-central"}, {"name", "Corvessa Central"}, {"category", "BUSINESS"}},
            Json{{"id", "subj-riverside"}, {"name", "Corvessa Riverside"}, {"category", "BUSINESS"}, {"metadata", {{"sector", "Sales"}}}}};
}

// The two salons, renamed or removed in place.
std::vector<Json>& standingOperatesSubjects()
{
    // Filled on the first call and then kept; callers get a reference, so their edits last until
    // reset().
    static std::vector<Json> standing = baseSubjects();
    return standing;
}

// Declared ahead because the PATCH branch calls it before its definition further down.
Json* findOperatesSubject(const std::string& id);

bool containsFolded(const std::string& text, const QString& part)
{
    return QString::fromStdString(text).contains(part, Qt::CaseInsensitive);
}

// An entry must pass every filter given, and an empty filter passes everything. Country, state and
// level must match in full, ignoring case, while q may be any part of the name. With q "rajah" and
// level "assembly" the reply holds "in-ac-ap-050" and "in-ac-ap-051" but not "in-pc-ap-008", whose
// level is PARLIAMENTARY.
loopback::Reply constituencySearch(const loopback::Request& request)
{
    const QString country = request.queryValue(QStringLiteral("country"));
    const QString state = request.queryValue(QStringLiteral("state"));
    const QString level = request.queryValue(QStringLiteral("level"));
    const QString q = request.queryValue(QStringLiteral("q")).trimmed();
    bool limitOk = false;
    int limit = request.queryValue(QStringLiteral("limit")).toInt(&limitOk);
    // A missing or non-numeric limit, zero and negative numbers all become 50.
    if (!limitOk || limit <= 0) limit = 50;
    Json entries = Json::array();
    for (const LocalConstituency& c : kLocalConstituencies) {
        // Counts the matches found so far, not the rows looked at, so the limit keeps the first
        // matches in table order: country "US" with limit 1 gives "us-cd-ca-12".
        if (static_cast<int>(entries.size()) >= limit) break;
        if (!country.isEmpty() && country.compare(QLatin1String(c.country), Qt::CaseInsensitive) != 0) continue;
        if (!state.isEmpty() && state.compare(QLatin1String(c.state), Qt::CaseInsensitive) != 0) continue;
        if (!level.isEmpty() && level.compare(QLatin1String(c.level), Qt::CaseInsensitive) != 0) continue;
        if (!q.isEmpty() && !containsFolded(c.name, q)) continue;
        Json entry{{"id", c.id}, {"name", c.name}, {"state", c.state}, {"level", c.level}};
        // The district key is left out when empty, so a reader has to allow for its absence.
        if (*c.district) entry["district"] = c.district;
        entries.push_back(entry);
    }
    return loopback::Reply::json(200, QByteArray::fromStdString(Json{{"status", "success"}, {"data", entries}}.dump()));
}

std::vector<Json>& addedOperatesSubjects()
{
    static std::vector<Json> added;
    return added;
}

// The bodies of the additions asked for, refused ones too, in arrival order.
QStringList& operatesAdditionBodies()
{
    static QStringList bodies;
    return bodies;
}

loopback::Reply operatesReply(int status, const Json& body)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

// A canonicalId decides alone: the name and category sent with it are ignored, and an unknown id
// is refused without falling back to the name. So "in-ac-tn-022" sent with the name "Shop" becomes
// "Mylapore" in category REGION.
std::optional<Json> subjectToAdd(const Json& body)
{
    if (!body.is_object()) return std::nullopt;
    const std::string canonicalId = body.value("canonicalId", std::string());
    if (!canonicalId.empty()) {
        for (const LocalConstituency& c : kLocalConstituencies)
            if (canonicalId == c.id) return Json{{"name", c.name}, {"category", "REGION"}, {"canonicalId", canonicalId}};
        return std::nullopt;
    }
    const std::string name = body.value("name", std::string());
    // Refuses a name that is empty or made of spaces, tabs and newlines. Any other name is kept
    // exactly as sent, outer spaces included.
    if (name.find_first_not_of(" \t\n") == std::string::npos) return std::nullopt;
    return Json{{"name", name}, {"category", body.value("category", std::string("OTHER"))}};
}

// Matches on path and method and ignores the service name. It returns nullopt for whatever it does
// not serve, including a GET on a single subject.
std::optional<loopback::Reply> operatesSubjectsEndpoints(const QString&, const loopback::Request& request)
{
    if (request.path == QLatin1String("/catalog/constituencies") && request.method == QLatin1String("GET"))
        return constituencySearch(request);
    static const QString onePrefix = QStringLiteral("/user/operates-subjects/");
    if (request.path.startsWith(onePrefix) && request.method == QLatin1String("PATCH")) {
        // The id may arrive percent-encoded in the path, so it is decoded before being compared
        // with the stored ids.
        const std::string id = QUrl::fromPercentEncoding(request.path.mid(onePrefix.size()).toUtf8()).toStdString();
        const Json body = Json::parse(request.body.toStdString(), nullptr, false);
        // A malformed body, a missing name and a name that is not a string all end up as "", which
        // the blank check below answers with 400. An unknown id is tested first and gets 404 even
        // when the name is blank.
        const std::string name = body.is_object() && body.contains("name") && body["name"].is_string() ? body["name"].get<std::string>() : "";
        Json* subject = findOperatesSubject(id);
        if (!subject) return operatesReply(404, Json{{"message", "Subject not found"}});
        if (name.find_first_not_of(" \t\n") == std::string::npos) return operatesReply(400, Json{{"message", "Give it a name."}});
        (*subject)["name"] = name;
        return operatesReply(200, Json{{"status", "success"}, {"data", *subject}});
    }
    if (request.path != QLatin1String("/user/operates-subjects")) return std::nullopt;
    std::vector<Json>& added = addedOperatesSubjects();
    if (request.method == QLatin1String("GET")) {
        Json list = Json::array();
        for (const Json& subject : standingOperatesSubjects()) list.push_back(subject);
        for (const Json& subject : added) list.push_back(subject);
        return operatesReply(200, Json{{"status", "success"}, {"data", list}});
    }
    if (request.method != QLatin1String("POST")) return std::nullopt;
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    // Recorded before the check so that refused additions count too. This is the parsed body
    // written out again, so spacing may differ from what was sent; the log line for a refusal
    // shows the raw bytes.
    operatesAdditionBodies() << QString::fromStdString(body.dump());
    std::optional<Json> subject = subjectToAdd(body);
    if (!subject) {
        qInfo().noquote() << "[local_backend] operates subject refused" << QString::fromUtf8(request.body);
        return operatesReply(400, Json{{"message", "Name a place, or pick one from the catalogue."}});
    }
    Json stored{{"id", "subj-added-" + std::to_string(added.size() + 1)}};
    // subjectToAdd sets no "id", so update() cannot replace the one given here, and the ordered
    // JSON keeps it as the first key.
    stored.update(*subject);
    added.push_back(stored);
    qInfo().noquote() << "[local_backend] operates subject added" << QString::fromStdString(stored.dump());
    return operatesReply(201, Json{{"status", "success"}, {"data", stored}});
}

// Returns a pointer into one of the two vectors, or nullptr. It stays good until that vector
// grows, shrinks or is reset, which is why the PATCH branch uses it at once.
Json* findOperatesSubject(const std::string& id)
{
    for (std::vector<Json>* list : {&standingOperatesSubjects(), &addedOperatesSubjects()}) {
        for (Json& subject : *list)
            if (subject["id"] == id) return &subject;
    }
    return nullptr;
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(operates_subjects, operatesSubjectsEndpoints)

namespace local_operates {
// Returns each added entry as JSON text, so the caller holds copies that later edits do not
// change.
QStringList added()
{
    QStringList out;
    for (const Json& subject : addedOperatesSubjects()) out << QString::fromStdString(subject.dump());
    return out;
}
QStringList additionBodies() { return operatesAdditionBodies(); }
// Works on standing entries as well as added ones and stops at the first list that shrank. False
// means that no entry had the id and nothing changed.
bool remove(const QString& id)
{
    const std::string key = id.toStdString();
    for (std::vector<Json>* list : {&standingOperatesSubjects(), &addedOperatesSubjects()}) {
        const auto before = list->size();
        std::erase_if(*list, [&key](const Json& s) { return s["id"] == key; });
        if (list->size() != before) return true;
    }
    return false;
}
// Assigns into the static vectors themselves, so every accessor sees the starting state at once,
// and pointers from findOperatesSubject are no longer valid.
void reset()
{
    standingOperatesSubjects() = baseSubjects();
    addedOperatesSubjects().clear();
    operatesAdditionBodies().clear();
}
} // namespace local_operates
