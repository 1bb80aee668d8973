/*
 * Answers onboarding requests of the "api" service from one walk state held in memory. With the
 * walk on, a request goes to the walk's own endpoints first, and what they leave unanswered falls
 * through to the consent and completion replies that serve both modes; with it off, a state read
 * gets a fixed, finished answer. A client reads the current substep from the state and commits it
 * by its module and substep ids, which moves the index on; completion is a separate request. The
 * functions at the end let other code switch the walk on and read or extend the same state.
 */
#include "local_backend.h"
#include "onboarding_walk.h"

#include <QDateTime>
#include <QDebug>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// The walk: the introduction, a single choice with a default, a multi-choice whose own type and
// options sit in an inner "config", a free answer with a draft, and a substep of a kind this
// client does not know. It starts at the introduction with nothing done, so the entry leads to
// the welcome page; the persona pick's commit sets the persona and counts the two entry pages
// as done.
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
// Taken from the array, so a new step changes the range of the index and the progress total by
// itself. An index equal to it means that no step is left.
constexpr int kStepCount = int(sizeof(kSteps) / sizeof(kSteps[0]));
constexpr int kDoneBefore = 2;

// The index stays between 0 and kStepCount. Running out of steps does not set `completed`; only
// the two completion requests do.
struct ScriptedWalk {
    bool enabled = false;
    bool completed = false;
    bool personaSet = false;
    int index = 0;
    QStringList connected;
};

// Returns a reference to the single instance, built on first use, so a change made through it is
// seen by later requests.
ScriptedWalk& scriptedWalk()
{
    static ScriptedWalk w;
    return w;
}

// The index must be below kStepCount, so callers check it first or have just stepped back from a
// valid one.
Json walkStep(int index) { return Json::parse(kSteps[index]); }

loopback::Reply walkReply(int status, const Json& body)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

Json walkState()
{
    ScriptedWalk& w = scriptedWalk();
    Json out = Json::object();
    // Leaving the key out is how a client learns that there is no substep to show.
    if (!w.completed && w.index < kStepCount) out["currentSubstep"] = walkStep(w.index);
    // The total is 2 + 5 = 7. Until the persona is set the count stays 0; the pick then moves the
    // index to 1, which reads as 3 of 7, and the last commit makes it 7 of 7.
    out["progress"] = Json{{"completed", w.personaSet ? kDoneBefore + w.index : 0}, {"total", kDoneBefore + kStepCount}};
    out["researchStatuses"] = Json::object();
    out["researchOutcome"] = "ok";
    out["personaSet"] = w.personaSet;
    return out;
}

std::optional<loopback::Reply> walkEndpoints(const loopback::Request& request)
{
    ScriptedWalk& w = scriptedWalk();
    const bool post = request.method == QLatin1String("POST");
    if (request.method == QLatin1String("GET") && request.path == QLatin1String("/onboarding/state"))
        return walkReply(200, walkState());
    // Who the service thinks the demo user is, for the identity card, and the context it adds.
    if (request.method == QLatin1String("GET") && request.path == QLatin1String("/onboarding/identity-hint")) {
        return walkReply(200, Json{{"data",
                                    Json{{"name", "Demo User"},
                                         {"handles", Json::array({Json{{"platform", "x"}, {"handle", "demouser"}},
                                                                  Json{{"platform", "linkedin"}, {"handle", "@demo-user"}}})},
                                         {"website", "https://demo.example/"},
                                         {"roleLabel", "Founder"}}}});
    }
    if (request.method == QLatin1String("PATCH") && request.path == QLatin1String("/onboarding/research-context/identity")) {
        qInfo().noquote() << "[local_backend] identity context of" << request.body.size() << "bytes";
        return walkReply(200, Json{{"ok", true}});
    }
    if (request.method == QLatin1String("PUT") && request.path == QLatin1String("/onboarding/step/introduction")) {
        // The welcome page sends the introduction, the persona pick the role; the walker's own
        // introduction card sends no data.
        const Json body = Json::parse(request.body.toStdString(), nullptr, false);
        // Points into `body`, so it is valid only as long as that is. Each level is checked before
        // it is indexed, because indexing a const object by a missing key is undefined. An empty
        // or malformed body parses without throwing and ends up as null here, the same as a body
        // without data.
        const Json* data = body.is_object() && body.contains("introduction") && body["introduction"].is_object()
                                   && body["introduction"].contains("data")
                               ? &body["introduction"]["data"]
                               : nullptr;
        qInfo().noquote() << "[local_backend] onboarding introduction step" << QString::fromUtf8(request.body);
        const bool persona = data && data->is_object() && data->contains("roleId");
        if (persona) w.personaSet = true;
        // Data without a role, as from the welcome page, leaves the walk at the introduction. The
        // test for index 0 keeps a repeated request from pulling a later walk back to step 1.
        if ((persona || !data) && w.index == 0) w.index = 1;
        return walkReply(200, Json{{"ok", true}});
    }
    if (request.method == QLatin1String("PUT") && request.path == QLatin1String("/user/profile")) {
        qInfo().noquote() << "[local_backend] profile saved" << QString::fromUtf8(request.body);
        return walkReply(200, Json{{"status", "success"}, {"data", Json::parse(request.body.toStdString(), nullptr, false)}});
    }
    static const QString commitPrefix = QStringLiteral("/onboarding/substep/");
    if (post && request.path.startsWith(commitPrefix) && request.path.endsWith(QLatin1String("/commit"))) {
        // "/onboarding/substep/profile/team-size/commit" leaves "profile", "team-size" and
        // "commit", hence the three parts expected below.
        const QStringList parts = request.path.mid(commitPrefix.size()).split(QLatin1Char('/'));
        qInfo().noquote() << "[local_backend] onboarding commit" << request.path << QString::fromUtf8(request.body);
        if (parts.size() == 3 && w.index < kStepCount) {
            const Json current = walkStep(w.index);
            // Only a commit that names the current step advances. If "team-size" is sent twice,
            // the first moves the index from 1 to 2 and the second is compared with "channels" and
            // changes nothing, yet both get the same 200 reply.
            if (current["moduleId"].get<std::string>() == parts[0].toStdString()
                && current["substepId"].get<std::string>() == parts[1].toStdString()) {
                ++w.index;
            }
        }
        return walkReply(200, Json{{"categoryInferences", Json::array()}});
    }
    if (post && request.path == QLatin1String("/onboarding/walker/back")) {
        // Nothing lies before the first step, so the index stays put and the reply has no body.
        // From kStepCount, stepping back lands on the last step again.
        if (w.index == 0) return loopback::Reply::empty(204);
        --w.index;
        return walkReply(200, Json{{"ok", true}, {"substep", walkStep(w.index)["substepId"]}});
    }
    if (post && request.path == QLatin1String("/onboarding/complete")) {
        // Accepted at any index. From here on the state has no current substep, while the walk
        // itself stays enabled.
        w.completed = true;
        qInfo().noquote() << "[local_backend] onboarding completed";
        // The first briefing at 08:00 tomorrow, local time, with its offset.
        const QDateTime briefing(QDate::currentDate().addDays(1), QTime(8, 0));
        // A local QDateTime prints without an offset in ISO form; converting it to a fixed offset
        // first gives an ending such as "T08:00:00+05:30".
        const QString at = briefing.toOffsetFromUtc(briefing.offsetFromUtc()).toString(Qt::ISODate);
        return walkReply(200, Json{{"modulesActivated", {"Morning briefings", "Review replies"}},
                                   {"mandatesCount", 3},
                                   {"subjectsCount", 12},
                                   {"streamsCount", 5},
                                   {"connectionsCount", int(w.connected.size())},
                                   {"firstBriefingAt", at.toStdString()}});
    }
    return std::nullopt;
}

std::optional<loopback::Reply> onboardingEndpoints(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    if (scriptedWalk().enabled) {
        // An empty result means the walk does not know the request. PUT "/onboarding/complete"
        // gets past it this way, since the walk takes only POST there.
        if (auto reply = walkEndpoints(request)) return reply;
    } else if (request.method == QLatin1String("GET") && request.path == QLatin1String("/onboarding/state")) {
        // The demo user's workspace is onboarded: the walk has no current substep left.
        return loopback::Reply::json(
            200,
            R"({"progress":{"completed":12,"total":12},"researchStatuses":{},"researchOutcome":"ok","personaSet":true})");
    }
    if (request.method == QLatin1String("PUT") && request.path == QLatin1String("/user/ai-consent")) {
        qInfo().noquote() << "[local_backend] AI consent" << QString::fromUtf8(request.body);
        return loopback::Reply::json(200, R"({"status":"success","data":{"granted":true,"version":1}})");
    }
    // The onboarding options menu marks onboarding complete.
    if (request.method == QLatin1String("PUT") && request.path == QLatin1String("/onboarding/complete")) {
        // Set with the walk off as well; enableWalk() clears it again.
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
    // The reset has to come first, as it also turns `enabled` off. It drops the persona, the
    // position and the connected providers of an earlier walk.
    scriptedWalk() = ScriptedWalk{};
    scriptedWalk().enabled = true;
}
bool onboardingPending() { return scriptedWalk().enabled && !scriptedWalk().completed; }
bool walkEnabled() { return scriptedWalk().enabled; }
QStringList connectedProviders() { return scriptedWalk().connected; }
void markConnected(const QString& provider)
{
    // Empty names and repeats are ignored, so the connection count in the completion reply is one
    // of distinct providers.
    if (!provider.isEmpty() && !scriptedWalk().connected.contains(provider)) scriptedWalk().connected << provider;
}
} // namespace local_onboarding

LOCAL_BACKEND_ENDPOINTS(onboarding, onboardingEndpoints)
