// The watched subjects that the decision rules' scope picker offers ("A person or topic"):
// the people the sample rules name ("subject:subj-asha", "subj-ravi", "subj-mei"), a topic and
// one subject without a name.

#include "local_backend.h"

#include <nlohmann/json.hpp>

namespace rule_subjects_area {

using Json = nlohmann::ordered_json;

std::optional<loopback::Reply> handleSubjects(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api") || request.method != QLatin1String("GET") || request.path != QLatin1String("/subjects"))
        return std::nullopt;
    Json items = Json::array();
    const char* const subjects[][3] = {{"subj-asha", "Asha Verma", "PERSON"},
                                       {"subj-ravi", "Ravi Kumar", "PERSON"},
                                       {"subj-mei", "Mei Lin", "PERSON"},
                                       {"subj-harbour", "The harbour redevelopment", "TOPIC"},
                                       {"subj-unnamed", "", "OTHER"}};
    for (const auto& s : subjects) items.push_back({{"id", s[0]}, {"name", s[1]}, {"category", s[2]}});
    const Json body{{"status", "success"}, {"data", {{"items", items}}}};
    return loopback::Reply::json(200, QByteArray::fromStdString(body.dump()));
}

} // namespace rule_subjects_area

LOCAL_BACKEND_ENDPOINTS(rule_subjects, rule_subjects_area::handleSubjects)
