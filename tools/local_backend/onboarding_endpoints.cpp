#include "local_backend.h"
#include "onboarding_walk.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// The walk: the introduction, a single choice with a default, a multi-choice whose own type and
// options sit in an inner "config", a free answer with a draft, and a substep of a kind this
// client does not know. Two steps (the persona and the entry pages) count as done already.
const char* const kSteps[] = {
    R"({"moduleId":"introduction","substepId":"intro","kind":"meta","title":"Welcome to Trevik"})",
    R"({"moduleId":"profile","substepId":"team-size","kind":"module","answerType":"single-select",
        "title":"How big is your team?","description":"We tune what we watch to the size of your business.",
        "config":{"question":"Pick the closest fit","rationale":"Your website lists four people on its team page.",
                  "options":["Just me","2-10","11-50","51+"],"default":"2-10"}})",
    R"({"moduleId":"profile","substepId":"channels","kind":"module","answerType":"text",
        "title":"Where do customers find you?",
        "config":{"config":{"answerType":"multi-select","question":"Pick every channel that brings you customers",
                            "options":["Instagram","Google reviews","Word of mouth","Newsletter","Events"],
                            "maxSelections":3}}})",
    R"({"moduleId":"profile","substepId":"about","kind":"module","answerType":"text","title":"In your own words",
        "description":"A sentence or two is plenty.",
        "config":{"question":"What does your business do?","draft":"We run a small bakery with a café corner.",
                  "placeholder":"Tell us in your own words…"}})",
    R"({"moduleId":"profile","substepId":"budget","kind":"module","answerType":"slider","title":"Monthly budget",
        "config":{"min":0,"max":5000}})",
};
constexpr int kStepCount = int(sizeof(kSteps) / sizeof(kSteps[0]));
constexpr int kDoneBefore = 2;

struct ScriptedWalk {
    bool enabled = false;
    bool completed = false;
    int index = 0;
};

ScriptedWalk& scriptedWalk()
{
    static ScriptedWalk w;
    return w;
}

Json walkStep(int index) { return Json::parse(kSteps[index]); }

loopback::Reply walkReply(int status, const Json& body)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

Json walkState()
{
    ScriptedWalk& w = scriptedWalk();
    Json out = Json::object();
    if (!w.completed && w.index < kStepCount) out["currentSubstep"] = walkStep(w.index);
    out["progress"] = Json{{"completed", kDoneBefore + w.index}, {"total", kDoneBefore + kStepCount}};
    out["researchStatuses"] = Json::object();
    out["researchOutcome"] = "ok";
    out["personaSet"] = true;
    return out;
}

std::optional<loopback::Reply> walkEndpoints(const loopback::Request& request)
{
    ScriptedWalk& w = scriptedWalk();
    const bool post = request.method == QLatin1String("POST");
    if (request.method == QLatin1String("GET") && request.path == QLatin1String("/onboarding/state"))
        return walkReply(200, walkState());
    if (request.method == QLatin1String("PUT") && request.path == QLatin1String("/onboarding/step/introduction")) {
        if (w.index == 0) w.index = 1;
        return walkReply(200, Json{{"ok", true}});
    }
    static const QString commitPrefix = QStringLiteral("/onboarding/substep/");
    if (post && request.path.startsWith(commitPrefix) && request.path.endsWith(QLatin1String("/commit"))) {
        const QStringList parts = request.path.mid(commitPrefix.size()).split(QLatin1Char('/'));
        qInfo().noquote() << "[local_backend] onboarding commit" << request.path << QString::fromUtf8(request.body);
        if (parts.size() == 3 && w.index < kStepCount) {
            const Json current = walkStep(w.index);
            if (current["moduleId"].get<std::string>() == parts[0].toStdString()
                && current["substepId"].get<std::string>() == parts[1].toStdString()) {
                ++w.index;
            }
        }
        return walkReply(200, Json{{"categoryInferences", Json::array()}});
    }
    if (post && request.path == QLatin1String("/onboarding/walker/back")) {
        if (w.index == 0) return loopback::Reply::empty(204);
        --w.index;
        return walkReply(200, Json{{"ok", true}, {"substep", walkStep(w.index)["substepId"]}});
    }
    if (post && request.path == QLatin1String("/onboarding/complete")) {
        w.completed = true;
        qInfo().noquote() << "[local_backend] onboarding completed";
        return walkReply(200, Json{{"modulesActivated", {"briefings", "reviews", "social"}},
                                   {"mandatesCount", 3},
                                   {"subjectsCount", 12},
                                   {"streamsCount", 5},
                                   {"connectionsCount", 2},
                                   {"firstBriefingAt", "tomorrow, 7:00"}});
    }
    return std::nullopt;
}

std::optional<loopback::Reply> onboardingEndpoints(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    if (scriptedWalk().enabled) {
        if (auto reply = walkEndpoints(request)) return reply;
    } else if (request.method == QLatin1String("GET") && request.path == QLatin1String("/onboarding/state")) {
        // The demo user's workspace is onboarded: the walk has no current substep left.
        return loopback::Reply::json(
            200,
            R"({"progress":{"completed":12,"total":12},"researchStatuses":{},"researchOutcome":"ok","personaSet":true})");
    }
    // The onboarding options menu marks onboarding complete.
    if (request.method == QLatin1String("PUT") && request.path == QLatin1String("/onboarding/complete")) {
        scriptedWalk().completed = true;
        return loopback::Reply::json(
            200, R"({"status":"success","data":{"progress":{"completed":12,"total":12},"onboardingComplete":true}})");
    }
    return std::nullopt;
}

} // namespace

namespace local_onboarding {
void enableWalk()
{
    scriptedWalk() = ScriptedWalk{};
    scriptedWalk().enabled = true;
}
bool onboardingPending() { return scriptedWalk().enabled && !scriptedWalk().completed; }
} // namespace local_onboarding

LOCAL_BACKEND_ENDPOINTS(onboarding, onboardingEndpoints)
