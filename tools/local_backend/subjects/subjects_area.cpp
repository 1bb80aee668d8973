// The watched subjects of the demo user, for the subjects page and the decision rules' scope
// picker: the people the sample rules name ("subj-asha", "subj-ravi", "subj-mei"), a topic, one
// subject without a name, and more to show every kind: "beta", "Alpha" and "alpha", a category
// in lower case ("person"), one that is no kind ("PLACE"), the user's own organisation ("SELF")
// and an event; aliases that join to 81 and to 80 characters, canonical ids, and metadata with a
// blank value and with only blank values. Stopping to watch: most are removed; "subj-beta" is
// refused with 405 on "/subjects/<id>" and removed through "/user/operates-subjects/<id>", and
// "subj-harbour" is refused with 403.

#include "backend_area.h"
#include "operates_subjects.h"

namespace subjects_backend {

using Json = BackendArea::Json;

struct SubjectStore {
    std::vector<Json> subjects;

    explicit SubjectStore(LocalBackend&)
    {
        auto plain = [](const char* id, const char* name, const char* category) {
            return Json{{"id", id}, {"name", name}, {"category", category}};
        };
        subjects = {plain("subj-asha", "Asha Verma", "PERSON"), plain("subj-ravi", "Ravi Kumar", "PERSON"),
                    plain("subj-mei", "Mei Lin", "PERSON"), plain("subj-harbour", "The harbour redevelopment", "TOPIC"),
                    plain("subj-unnamed", "", "OTHER")};
        // 40 + ", " + 39 = 81 characters; 40 + ", " + 38 = 80.
        Json beta = plain("subj-beta", "beta", "person");
        beta["aliases"] = Json::array({std::string(40, 'b'), std::string(39, 'e')});
        Json alpha = plain("subj-alpha", "Alpha", "SELF");
        alpha["aliases"] = Json::array({"Alpha & Sons Trading Company of Kochi", "Alpha Sons Trading Company, Kochi"});
        alpha["canonicalId"] = "org:alpha-kochi";
        alpha["metadata"] = Json{{"city", "Kochi"}, {"founded", 1998}, {"website", " "}};
        Json alphaLower = plain("subj-alpha-lower", "alpha", "EVENT");
        alphaLower["metadata"] = Json{{"venue", " "}, {"notes", ""}};
        Json place = plain("subj-place", "Fort Kochi beach", "PLACE");
        place["aliases"] = Json::array({std::string(38, 'f'), std::string(40, 'k')});
        place["canonicalId"] = "geo:fort-kochi";
        subjects.push_back(beta);
        subjects.push_back(alpha);
        subjects.push_back(alphaLower);
        subjects.push_back(place);
    }

    bool remove(const std::string& id)
    {
        const auto before = subjects.size();
        std::erase_if(subjects, [&id](const Json& s) { return s["id"] == id; });
        return subjects.size() != before;
    }
};

void build(BackendArea& area)
{
    area.get(QStringLiteral("/subjects"), [](const BackendArea::Call& call) {
        const SubjectStore& store = call.backend.store<SubjectStore>();
        return BackendArea::ok(Json{{"items", store.subjects}});
    });
    area.del(QStringLiteral("/subjects/{id}"), [](const BackendArea::Call& call) {
        const std::string id = call.param(QStringLiteral("id")).toStdString();
        if (id == "subj-harbour") return BackendArea::error(403, QStringLiteral("You can't stop watching this subject"));
        if (id == "subj-beta") return BackendArea::error(405, QStringLiteral("Not a watched subject"));
        if (!call.backend.store<SubjectStore>().remove(id)) return BackendArea::notFound(QStringLiteral("Subject"));
        return loopback::Reply::empty(204);
    });
    // The same path removes what the user operates ("What you run") and, as the fallback of the
    // subjects page, a watched subject.
    area.del(QStringLiteral("/user/operates-subjects/{id}"), [](const BackendArea::Call& call) {
        const QString id = call.param(QStringLiteral("id"));
        if (local_operates::remove(id)) return BackendArea::ok(Json{{"removed", true}});
        if (!call.backend.store<SubjectStore>().remove(id.toStdString()))
            return BackendArea::notFound(QStringLiteral("Subject"));
        return BackendArea::ok(Json{{"removed", true}});
    });
}

} // namespace subjects_backend

LOCAL_BACKEND_AREA(subjects, 126, subjects_backend::build)
