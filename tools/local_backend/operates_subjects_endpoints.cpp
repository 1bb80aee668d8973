#include "local_backend.h"
#include "operates_subjects.h"

#include <QDebug>

#include <nlohmann/json.hpp>

// What the demo user operates: the two salons the scope menu and the dashboard's scope chip
// offer, then whatever the user added since the backend started (the research page's candidates
// card adds the places research noticed). A subject added by a catalogue id takes its name from
// the local catalogue of constituencies; one added by name keeps the name and category it came
// with.

namespace {

using Json = nlohmann::ordered_json;

// The constituencies the local catalogue knows, by canonical id.
const std::pair<const char*, const char*> kLocalConstituencies[] = {
    {"ward:northfield", "Northfield"},
    {"ward:eastgate", "Eastgate"},
};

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

std::optional<Json> subjectToAdd(const Json& body)
{
    if (!body.is_object()) return std::nullopt;
    const std::string canonicalId = body.value("canonicalId", std::string());
    if (!canonicalId.empty()) {
        for (const auto& [id, name] : kLocalConstituencies)
            if (canonicalId == id) return Json{{"name", name}, {"category", "REGION"}, {"canonicalId", canonicalId}};
        return std::nullopt;
    }
    const std::string name = body.value("name", std::string());
    if (name.find_first_not_of(" \t\n") == std::string::npos) return std::nullopt;
    return Json{{"name", name}, {"category", body.value("category", std::string("OTHER"))}};
}

std::optional<loopback::Reply> operatesSubjectsEndpoints(const QString&, const loopback::Request& request)
{
    if (request.path != QLatin1String("/user/operates-subjects")) return std::nullopt;
    std::vector<Json>& added = addedOperatesSubjects();
    if (request.method == QLatin1String("GET")) {
        Json list = Json::array({Json{{"id", "subj-central"}, {"name", "Corvessa Central"}, {"category", "BUSINESS"}},
                                 Json{{"id", "subj-riverside"}, {"name", "Corvessa Riverside"}, {"category", "BUSINESS"},
                                      {"metadata", {{"sector", "Sales"}}}}});
        for (const Json& subject : added) list.push_back(subject);
        return operatesReply(200, Json{{"status", "success"}, {"data", list}});
    }
    if (request.method != QLatin1String("POST")) return std::nullopt;
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    operatesAdditionBodies() << QString::fromStdString(body.dump());
    std::optional<Json> subject = subjectToAdd(body);
    if (!subject) {
        qInfo().noquote() << "[local_backend] operates subject refused" << QString::fromUtf8(request.body);
        return operatesReply(400, Json{{"message", "Name a place, or pick one from the catalogue."}});
    }
    Json stored{{"id", "subj-added-" + std::to_string(added.size() + 1)}};
    stored.update(*subject);
    added.push_back(stored);
    qInfo().noquote() << "[local_backend] operates subject added" << QString::fromStdString(stored.dump());
    return operatesReply(201, Json{{"status", "success"}, {"data", stored}});
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(operates_subjects, operatesSubjectsEndpoints)

namespace local_operates {
QStringList added()
{
    QStringList out;
    for (const Json& subject : addedOperatesSubjects()) out << QString::fromStdString(subject.dump());
    return out;
}
QStringList additionBodies() { return operatesAdditionBodies(); }
void reset()
{
    addedOperatesSubjects().clear();
    operatesAdditionBodies().clear();
}
} // namespace local_operates
