/*
 * Answers onboarding requests from one state record per backend, in which a started step finishes
 * after a number of status reads and not by the clock. Requests arrive through stepListRoute at
 * stepListAnswer, which matches method and path itself and changes the StepListState. A status
 * read first runs tick, which may finish a step and, through advanceCurrent, start the next;
 * statusJson then writes out the result. The interview keeps its counters in the same record, so a
 * reset inside the walk clears it together with the steps. The functions in local_onboarding read
 * that record for the backend answering the request.
 */
#include "backend_area.h"
#include "onboarding/answering_backend.h"
#include "onboarding/onboarding_walk.h"

#include <QDebug>
#include <QHash>

// The earlier, step-list onboarding of `local_backend --onboarding` and the question interview,
// kept by each backend:
// three steps (the introduction waits for the user, the research runs by itself with its
// substeps, the news feeds may be skipped), a status that moves a started step on after two
// reads, and an interview of five turns per step and substep.
namespace {

using Json = BackendArea::Json;

loopback::Reply stepListReply(int status, const Json& body) { return BackendArea::json(body, status); }

// Parsed again for each config and summary request. The step ids must match kStepIds: the summary
// looks up a step's state by the id given here, and an id without a state reads as PENDING.
const char* const kStepListConfig = R"({"version":"1.2.0","steps":[
 {"id":"introduction","order":1,"title":"Introduce yourself","description":"A sentence or two about you and your work.",
  "icon":"user","type":"MANUAL","requiresUserInput":true,"canSkip":false},
 {"id":"research","order":2,"title":"Research","description":"I read what the web says about you.","icon":"search",
  "type":"AUTOMATED","dependsOn":["introduction"],"hasSubsteps":true,"canSkip":true,
  "substeps":[{"id":"web","parentStepId":"research","order":1,"title":"Web"},
              {"id":"news","parentStepId":"research","order":2,"title":"News"},
              {"id":"social","parentStepId":"research","order":3,"title":"Social"}]},
 {"id":"news_feeds","order":3,"title":"News feeds","description":"The sources I'll follow for you.","icon":"newspaper",
  "type":"AUTOMATED","dependsOn":["research"],"canSkip":true}]})";

// A small QR-like picture (PNG) for the supporter card.
const char* const kSupporterQr = "iVBORw0KGgoAAAANSUhEUgAAAJYAAACWCAAAAAAZai4+AAABUklEQVR42u3aQQ7DIBBD0dz/0lTqqlUVas+QSMGfVRdJeCwKjOE45DbezX1mfLTjigYL1kasMW1zlkL5/T3vCxasZNa8SwW9dniwYMGas9xpAhYsWGtZtekAFixYOstdYvXS9Na9PCxYj2WtSnWUpfqSfAsWrIezRqPp3dtfhgUrjFVbqs8QOk4aEixYMSwlANLjpE5A/PUMLFiRLLczd9nWBw8LViarXy26G2ij0IUFK5hVu77TOao5fRcWrBhWLRJSStPaAGDBSmbpgZE7KehbcClzggVrU5YbvLr0/pYaFqwcVufSgPuuEQfDghXDKl4FMC8TKNEwLFjJrCvuxfW/AwtWJks/OFl1/CkNAxasSJbepb4tbhWxsGDBEv78etSrV9JGVQ0LFix5c/znOHM+AFiwIln6FKCHRO6RanEvDwvWFiz3ikAnfup/Exas7VgvwSyN3XsHaRgAAAAASUVORK5CYII=";

// The order here is the order of the walk: advanceCurrent takes the first unfinished id. A step
// missing from this list would neither become current by itself nor show up in the status.
const char* const kStepIds[] = {"introduction", "research", "news_feeds"};

struct StepListState {
    explicit StepListState(LocalBackend&) {}
    // A step that was not yet started or skipped has no entry. An empty map is what makes the
    // overall status NOT_STARTED.
    QHash<QString, QString> states; // step id -> wire state
    // Holds an entry just while a step runs; completing or skipping the step removes it.
    QHash<QString, int> readsLeft;  // in-progress step -> reads until it completes
    QString current = QStringLiteral("introduction");
    // Set by advanceCurrent when it finds no unfinished step, and cleared by the reset.
    bool completed = false;
    int summaryReads = 0;
    qint64 startedMs = 0;
    // The interview: turns answered per "step/substep", and every answer in arrival order.
    QHash<QString, int> turns;
    std::vector<Json> answers;
    // The position in the vector is the turn: element 0 answers the question of turn 0. The
    // closing summary relies on this.
    QHash<QString, std::vector<Json>> interviewAnswers; // the same, per "step/substep"
    // Research substeps whose four questions have been answered, each listed once.
    QStringList answeredPieces;
};

QString stepState(const StepListState& s, const QString& id) { return s.states.value(id, QStringLiteral("PENDING")); }

// Overwrites whatever state the step had, which is what lets a retry run a finished or skipped
// step again. Starting a running step puts its count back to 2. The first status read then brings
// it to 1 and still shows IN_PROGRESS; the second brings it to 0 and already shows COMPLETED.
void startStep(StepListState& s, const QString& id)
{
    s.states[id] = QStringLiteral("IN_PROGRESS");
    s.readsLeft[id] = 2;
    s.current = id;
}

// The first step not in a final state becomes current; the research starts on its own.
void advanceCurrent(StepListState& s)
{
    // With the introduction completed and nothing else touched, the loop passes over it, finds
    // research PENDING and starts it. The introduction or the news feeds, when their turn comes,
    // become current but stay PENDING until a kick-off, retry or skip names them.
    for (const char* id : kStepIds) {
        const QString step = QString::fromLatin1(id);
        const QString state = stepState(s, step);
        if (state == QLatin1String("COMPLETED") || state == QLatin1String("SKIPPED") || state == QLatin1String("FAILED")) continue;
        s.current = step;
        if (step == QLatin1String("research") && state == QLatin1String("PENDING")) startStep(s, step);
        return;
    }
    // Reached when the loop met no unfinished step; a skipped step counts as finished here. The
    // current step keeps its last value.
    s.completed = true;
}

// One read of the status: each started step comes nearer to its end.
void tick(StepListState& s)
{
    // The finished ids are gathered first because the second loop removes entries and
    // advanceCurrent may insert one, and neither may happen while the hash is being iterated. It
    // also means that a step started during this read is not counted down until the next one.
    QStringList finished;
    for (auto it = s.readsLeft.begin(); it != s.readsLeft.end(); ++it)
        if (--it.value() <= 0) finished << it.key();
    for (const QString& id : finished) {
        s.readsLeft.remove(id);
        s.states[id] = QStringLiteral("COMPLETED");
    }
    // Called once, after the finished steps have their final state, so that it moves past them
    // together. From a kick-off of the introduction, read 2 completes it and starts the research,
    // and read 4 completes the research and leaves the news feeds waiting.
    if (!finished.isEmpty()) advanceCurrent(s);
}

// Changes nothing, so the replies to a skip, a retry or a reset can use it without counting as a
// read.
Json statusJson(const StepListState& s)
{
    Json statuses = Json::object();
    for (const char* id : kStepIds) {
        const QString step = QString::fromLatin1(id);
        // Steps without a state are left out of the map and not reported as PENDING.
        if (!s.states.contains(step)) continue;
        Json entry{{"status", s.states.value(step).toStdString()}};
        if (step == QLatin1String("research") && s.states.value(step) == QLatin1String("COMPLETED"))
            entry["message"] = "Found 14 articles and 3 profiles.";
        statuses[id] = std::move(entry);
    }
    Json out{{"userId", "local-demo-user"},
             {"overallStatus", s.completed ? "COMPLETED" : (s.states.isEmpty() ? "NOT_STARTED" : "IN_PROGRESS")},
             {"stepStatuses", std::move(statuses)},
             {"currentStepId", s.current.toStdString()}};
    // The research's substeps, in the older map, with one that failed.
    const QString research = stepState(s, QStringLiteral("research"));
    // The older map is absent until the research has a state. When the research completes, its
    // news substep reads FAILED while the step itself still reads COMPLETED.
    if (research != QLatin1String("PENDING")) {
        const bool done = research == QLatin1String("COMPLETED");
        out["research"] = Json{{"web", {{"status", done ? "COMPLETED" : "IN_PROGRESS"}, {"title", "Web search"}}},
                               {"news", {{"status", done ? "FAILED" : "PENDING"}, {"title", "News"},
                                         {"error", "The news archive did not answer."}}},
                               {"social", {{"status", done ? "COMPLETED" : "PENDING"}, {"title", "Social profiles"}}}};
    }
    return Json{{"status", "success"}, {"data", std::move(out)}};
}

// The interview's turns: two choices, a free answer, an account to connect, then done. The closing
// summary reads back what was answered, so a user trying it by hand sees their own words.
Json interviewTurn(int turn, const std::vector<Json>& answers)
{
    // Falls back when that turn has no answer yet or its body carried no "answer". The contains
    // check must come first, because operator[] on a const object requires the key to exist.
    const auto answered = [&answers](std::size_t index, Json fallback) {
        return index < answers.size() && answers[index].contains("answer") ? answers[index]["answer"] : fallback;
    };
    // The turn is the number of answers already given for this piece, so 0 asks the first question
    // and 4 or more gives the closing summary, however often it is read.
    switch (turn) {
    case 0:
        return Json{{"question", "How big is your team?"},
                    {"answerType", "single-select"},
                    {"options", {"Just me", "2-10", "11-50", "51+"}},
                    {"allowFreeText", true},
                    {"rationale", "Your website lists four people on its team page."}};
    case 1:
        return Json{{"question", "Where do customers find you?"},
                    {"answerType", "multi-select"},
                    {"options", {"Instagram", "Google reviews", "Word of mouth", "Weekend markets"}},
                    {"allowFreeText", false}};
    case 2: return Json{{"question", "What does your business do, in a sentence?"}, {"answerType", "text"}};
    case 3:
        return Json{{"question", "Connect LinkedIn so I can read your company page."},
                    {"answerType", "oauth"},
                    {"requiredConnection", "LinkedIn"},
                    {"rationale", "Your posts there tell me how you speak to customers."}};
    default:
        return Json{{"done", true},
                    {"summary", "Thanks. I have what I need to start: I'll watch your reviews and draft your weekly posts."},
                    {"extractedData",
                     {{"businessName", "Demo Bakery"},
                      {"teamSize", answered(0, "2-10")},
                      {"channels", answered(1, Json::array({"Instagram", "Weekend markets"}))},
                      {"whatYouDo", answered(2, "Bakes bread for the street.")},
                      {"linkedinConnected", true}}}};
    }
}
// Must equal the number of question cases in interviewTurn. If a question is added there and not
// counted here, a research piece would be listed as answered one question too early.
constexpr int kInterviewTurns = 4;

// An empty result means that no route matched, and stepListRoute turns it into a 404. The order
// matters: the interview and the restart outside the walk stand before the check that the walk is
// enabled, and the walk's own routes after it.
std::optional<loopback::Reply> stepListAnswer(const BackendArea::Call& call)
{
    const loopback::Request& request = call.request;
    StepListState& s = call.backend.store<StepListState>();
    const QString& method = request.method;
    const QString& path = request.path;
    // The interview works with or without the walk.
    if (method == QLatin1String("GET") && path == QLatin1String("/onboarding/qa/next")) {
        // The answer route builds its key in the same form, for example "research/web". The two
        // must stay alike, or an answer would not move its interview on.
        const QString key = request.queryValue(QStringLiteral("stepId")) + QLatin1Char('/') + request.queryValue(QStringLiteral("substepId"));
        // Both lookups use value(), which inserts nothing, so asking again without answering gives
        // the same question.
        return stepListReply(200, Json{{"status", "success"}, {"data", interviewTurn(s.turns.value(key), s.interviewAnswers.value(key))}});
    }
    if (method == QLatin1String("POST") && path == QLatin1String("/onboarding/qa/answer")) {
        // With exceptions turned off, malformed JSON gives a discarded value. That is not an
        // object, so it gets the same 400 as a body of another kind.
        const Json body = Json::parse(request.body.toStdString(), nullptr, false);
        if (!body.is_object()) return stepListReply(400, Json{{"message", "A JSON body is required."}});
        const QString step = QString::fromStdString(body.value("stepId", std::string()));
        const QString substep = QString::fromStdString(body.value("substepId", std::string()));
        const QString key = step + QLatin1Char('/') + substep;
        s.answers.push_back(body);
        s.interviewAnswers[key].push_back(body);
        // A key seen for the first time starts at 0, so its first answer makes this 1 and the next
        // read asks the question of case 1.
        const int turn = ++s.turns[key];
        qInfo().noquote() << "[local_backend] interview answer" << key << "turn" << turn << "mode"
                          << QString::fromStdString(body.value("mode", std::string()))
                          << QString::fromStdString(body.value("answer", Json()).dump());
        // Further answers after the fourth still pass the first test; the contains check keeps the
        // substep from being listed twice.
        if (turn >= kInterviewTurns && step == QLatin1String("research") && !s.answeredPieces.contains(substep))
            s.answeredPieces << substep;
        // Counts the answers of all pieces together, so three for "research/web" and one for
        // "research/news" give 4.
        return stepListReply(200, Json{{"status", "success"}, {"data", {{"qaHistoryLength", int(s.answers.size())}}}});
    }
    // The command centre's restart outside the walk: the onboarding is over, nothing here to reset.
    if (!local_onboarding::walkEnabled() && method == QLatin1String("POST") && path == QLatin1String("/onboarding/reset")) {
        qInfo().noquote() << "[local_backend] onboarding restarted";
        return stepListReply(200, Json{{"status", "success"}, {"data", Json{{"completed", false}, {"currentStep", "introduction"}}}});
    }
    if (!local_onboarding::walkEnabled()) return std::nullopt;
    if (method == QLatin1String("GET") && path == QLatin1String("/onboarding/config"))
        return stepListReply(200, Json{{"status", "success"}, {"data", Json::parse(kStepListConfig)}});
    if (method == QLatin1String("GET") && path == QLatin1String("/onboarding")) {
        // The tick comes before the status is written, so the read that finishes a step also
        // reports it as finished.
        tick(s);
        return stepListReply(200, statusJson(s));
    }
    if (method == QLatin1String("PUT") && path == QLatin1String("/onboarding/kick-off")) {
        const Json body = Json::parse(request.body.toStdString(), nullptr, false);
        // A body that is no JSON object and one without a step both end as an empty string, and
        // get the 400 below.
        const QString step = body.is_object() ? QString::fromStdString(body.value("step", std::string())) : QString();
        qInfo().noquote() << "[local_backend] step-list kick-off" << step << "with" << request.body.size() << "bytes";
        if (step.isEmpty()) return stepListReply(400, Json{{"message", "Which step?"}});
        if (s.startedMs == 0) s.startedMs = call.backend.now().toMSecsSinceEpoch();
        startStep(s, step);
        return stepListReply(200, Json{{"status", "success"}, {"data", {{"accepted", true}}}});
    }
    static const QString stepsPrefix = QStringLiteral("/onboarding/steps/");
    if (path.startsWith(stepsPrefix)) {
        // "/onboarding/steps/research/retry" gives "research" and "retry". The split comes before
        // the decoding, so an encoded slash inside a step id does not make a third part.
        const QStringList parts = path.mid(stepsPrefix.size()).split(QLatin1Char('/'));
        if (parts.size() == 2 && method == QLatin1String("POST") && parts[1] == QLatin1String("retry")) {
            startStep(s, QUrl::fromPercentEncoding(parts[0].toUtf8()));
            return stepListReply(200, statusJson(s));
        }
        if (parts.size() == 2 && method == QLatin1String("PUT") && parts[1] == QLatin1String("skip")) {
            const QString step = QUrl::fromPercentEncoding(parts[0].toUtf8());
            s.states[step] = QStringLiteral("SKIPPED");
            // Without this, a running step that was skipped would be counted down by later reads
            // and turn from SKIPPED to COMPLETED.
            s.readsLeft.remove(step);
            // Skipping the introduction therefore starts the research at once, in the same
            // request.
            advanceCurrent(s);
            return stepListReply(200, statusJson(s));
        }
    }
    if (method == QLatin1String("POST") && path == QLatin1String("/onboarding/reset")) {
        // Assigns into the backend's stored record through the reference, so later requests see
        // the fresh state, with interview answers and summary reads cleared too.
        s = StepListState(call.backend);
        qInfo().noquote() << "[local_backend] step-list onboarding reset";
        return stepListReply(200, statusJson(s));
    }
    if (method == QLatin1String("GET") && path == QLatin1String("/onboarding/summary")) {
        ++s.summaryReads;
        Json steps = Json::array();
        const Json config = Json::parse(kStepListConfig);
        // Titles come from the config and states from the record. The durations are fixed: three
        // steps of 25000 ms make the total of 75000.
        for (const Json& step : config["steps"]) {
            const QString id = QString::fromStdString(step["id"].get<std::string>());
            steps.push_back(Json{{"stepId", step["id"]}, {"title", step["title"]}, {"status", stepState(s, id).toStdString()},
                                 {"durationMs", 25000}});
        }
        Json summary{{"steps", std::move(steps)}, {"totalDurationMs", 75000}};
        // The supporter card is made a little after the onboarding ends: from the second read on.
        if (s.summaryReads >= 2)
            summary["supporterCard"] = Json{{"cardId", "local-card-1"},
                                            {"supportLink", "https://support.local.test/join/local-card-1"},
                                            {"qrCodeDataUrl", std::string("data:image/png;base64,") + kSupporterQr}};
        return stepListReply(200, Json{{"status", "success"}, {"data", std::move(summary)}});
    }
    return std::nullopt;
}

// Outside the walk the step list answers only the interview and the restart.
loopback::Reply stepListRoute(const BackendArea::Call& call)
{
    if (std::optional<loopback::Reply> reply = stepListAnswer(call)) return *reply;
    return loopback::Reply::json(404, R"({"status":"error","message":"Not found"})");
}

// A new route needs an entry here and a branch in stepListAnswer, since the shared handler
// compares the method and path again.
void buildStepListArea(BackendArea& area)
{
    area.get(QStringLiteral("/onboarding/qa/next"), stepListRoute);
    area.post(QStringLiteral("/onboarding/qa/answer"), stepListRoute);
    area.get(QStringLiteral("/onboarding/config"), stepListRoute);
    area.get(QStringLiteral("/onboarding"), stepListRoute);
    area.put(QStringLiteral("/onboarding/kick-off"), stepListRoute);
    area.post(QStringLiteral("/onboarding/steps/{step}/{action}"), stepListRoute);
    area.put(QStringLiteral("/onboarding/steps/{step}/{action}"), stepListRoute);
    area.post(QStringLiteral("/onboarding/reset"), stepListRoute);
    area.get(QStringLiteral("/onboarding/summary"), stepListRoute);
}

} // namespace

namespace local_onboarding {
// Lists a substep once its interview is through, whether or not the research step itself has run.
QStringList interviewedResearchPieces() { return answeringBackend().store<StepListState>().answeredPieces; }
bool stepListCompleted() { return answeringBackend().store<StepListState>().completed; }
} // namespace local_onboarding

LOCAL_BACKEND_AREA(step_list_onboarding, 157, buildStepListArea)
