#include "onboarding/onboarding_walk.h"

#include "local_backend.h"
#include "onboarding/answering_backend.h"

#include <QDebug>

#include <algorithm>

#include <nlohmann/json.hpp>

// The research step of the scripted walk: four pieces for any profession type (one the server
// is still generating for two asks and then ready with hooks and a summary, one ready at once
// from the catalogue's defaults, one whose generation fails, one the research skipped itself),
// the step's chapters (where the user operates, four proposed competitors) and the commits,
// recorded in arrival order; the competitors commit answers an outcome for each kept one. The
// walk moves on after the competitors commit, the last one the page sends.
//
// A fan or community page has nothing of its own to research: the list is empty for it, and
// the research page commits the step itself ("research/research"), which moves the walk on.
//
// A user who picked a role that stands for office (a political leader or party) is asked no
// operates chapter: research itself noticed the constituencies they run in, and the first piece
// carries them, so the page offers its candidates card instead ("Track these" adds the ticked
// ones to the user's operated subjects). Every other role gets the chapter, which hides the card.

namespace {

using Json = nlohmann::ordered_json;

// The research of one backend's walk.
struct ResearchWalk {
    explicit ResearchWalk(LocalBackend&) {}
    // The profession type the persona pick set, empty before it.
    QString professionType;
    int brandAsks = 0;
    std::vector<std::pair<QString, Json>> commits;
    // Piece id to its status once the page committed it.
    Json statuses = Json::object();
};

// The older walk area calls in here without its backend: the one answering the request is it.
ResearchWalk& researchWalk() { return local_onboarding::answeringBackend().store<ResearchWalk>(); }

loopback::Reply researchReply(int status, const Json& body)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

const char* const kResearchSubsteps = R"({"substeps":[
 {"id":"brand-voice","title":"How you sound","description":"The tone your posts and replies carry."},
 {"id":"offerings","title":"What you sell"},
 {"id":"audience","title":"Who buys from you","description":"The people your bakery serves."},
 {"id":"press","title":"Press and mentions"}]})";

const char* const kBrandVoice = R"({"candidates":[
   {"id":"warm","label":"Warm and neighbourly","confidence":0.9},
   {"id":"playful","label":"Playful about baking mishaps","confidence":0.8},
   {"id":"early","label":"Early-morning energy","confidence":0.7}],
 "summary":"A family bakery that talks to its street like old friends.",
 "operatesCandidates":{"candidates":[{"name":"High Street"},{"name":"Market Square","canonical_id":""},
   {"name":"Station Kiosk"}],"category_hint":"ORGANIZATION"},
 "source":"research",
 "pamperingHooks":[
   {"text":"Your sourdough posts get twice the saves of anything else.","source":"instagram","confidence":0.92},
   {"text":"Neighbours tag you in their Saturday breakfast photos.","source":"instagram","confidence":85},
   {"text":"A guess I'm unsure of.","confidence":0.4}]})";

// The constituencies research noticed for a role that stands for office: one known to the
// catalogue, one with an empty catalogue id and one without any (both added by name).
const char* const kConstituencyCandidates = R"({"candidates":[{"name":"Northfield","canonical_id":"ward:northfield"},
   {"name":"Harbour East","canonical_id":""},{"name":"Old Town"}],"category_hint":"REGION","discovery_mode":"DISCOVERED"})";

// The profession type whose research lists no pieces.
const char* const kNothingToResearch = "FAN_PAGE";

bool standsForOffice(const QString& professionType)
{
    return professionType == QLatin1String("POLITICIAN") || professionType == QLatin1String("POLITICAL_PARTY");
}

const char* const kChapters = R"({
 "operatesCandidates":{"description":"I found one shop. Is that everywhere you work from?",
   "singleLocationLikely":true,"prefilled":true,"maxLocations":4,
   "locations":[{"name":"Demo Bakery, High Street","isHq":true}]},
 "competitorProposals":[
   {"id":"c-acme","name":"Acme Breads","angle":"The chain two streets away.",
    "platforms":[{"platform":"instagram","handle":"acmebreads"},{"platform":"YOUTUBE","handle":"acmebreadstv"}],
    "website":"https://acme-breads.example/"},
   {"id":"c-crumb","name":"Crumb & Co","angle":"Same Saturday market.","platforms":[{"platform":"facebook","handle":""}]},
   {"id":"c-oven","name":"The Old Oven"},
   {"id":"c-lab","name":"Bread Lab","angle":"Sourdough classes on Sundays.","website":"breadlab.example"}]})";

// What watching the kept competitors came to: one partial on three platforms, one tracked with
// a doubt about who it is, one known only by name, one that could not be started.
const char* const kOutcomes = R"({"outcomes":[
 {"id":"c-acme","name":"Acme Breads","status":"partial","platformsResolved":["instagram","youtube","facebook"],
  "platformsFailed":[{"platform":"x","reason":"I couldn't find Acme Breads on X."}]},
 {"id":"c-crumb","name":"Crumb & Co","status":"tracked","identityWarning":"Two accounts use this name; I picked the one in your town."},
 {"id":"c-oven","name":"The Old Oven","status":"no-handles"},
 {"id":"c-lab","name":"Bread Lab","status":"failed","platformsFailed":[{"platform":"instagram","reason":"The account is private."}]}]})";

} // namespace

namespace local_research {

Json substepConfig()
{
    Json config = Json::parse(kChapters);
    if (standsForOffice(researchWalk().professionType)) config.erase("operatesCandidates");
    return config;
}

void notePersona(const QString& professionType) { researchWalk().professionType = professionType; }

Json statuses() { return researchWalk().statuses; }

QStringList commits(LocalBackend& backend)
{
    QStringList out;
    for (const auto& [path, body] : backend.store<ResearchWalk>().commits) out << path + QLatin1Char(' ') + QString::fromStdString(body.dump());
    return out;
}

std::optional<loopback::Reply> answer(const loopback::Request& request, bool researchCurrent, const std::function<void()>& advance)
{
    ResearchWalk& w = researchWalk();
    const bool post = request.method == QLatin1String("POST");
    if (request.method == QLatin1String("GET") && request.path == QLatin1String("/onboarding/config/substeps/research")) {
        const QString professionType = request.queryValue(QStringLiteral("professionType"));
        qInfo().noquote() << "[local_backend] research pieces for" << professionType;
        if (professionType == QLatin1String(kNothingToResearch)) return loopback::Reply::json(200, R"({"substeps":[]})");
        return loopback::Reply::json(200, kResearchSubsteps);
    }
    static const QString prefix = QStringLiteral("/onboarding/substep/research/");
    if (post && request.path.startsWith(prefix) && request.path.endsWith(QLatin1String("/generate"))) {
        const QString id = request.path.mid(prefix.size()).section(QLatin1Char('/'), 0, 0);
        qInfo().noquote() << "[local_backend] research generate" << id << QString::fromUtf8(request.body);
        if (id == QLatin1String("brand-voice")) {
            if (++w.brandAsks <= 2) return researchReply(202, Json{{"status", "generating"}});
            Json ready = Json::parse(kBrandVoice);
            if (standsForOffice(w.professionType)) ready["operatesCandidates"] = Json::parse(kConstituencyCandidates);
            return researchReply(200, ready);
        }
        if (id == QLatin1String("offerings"))
            return researchReply(200, Json{{"candidates", Json::array()}, {"source", "catalog-defaults"}});
        if (id == QLatin1String("audience")) return researchReply(200, Json{{"status", "failed"}});
        if (id == QLatin1String("press"))
            return researchReply(200, Json{{"candidates", Json::array()}, {"source", "research"}, {"autoSkipped", true}});
        return researchReply(404, Json{{"message", "no such research piece"}});
    }
    if (!post || !request.path.endsWith(QLatin1String("/commit"))) return std::nullopt;
    const bool piece = request.path.startsWith(prefix);
    const bool operates = request.path == QLatin1String("/onboarding/substep/footprint/locations/commit");
    const bool competitors = request.path == QLatin1String("/onboarding/substep/competitors/confirm/commit");
    if (!piece && !operates && !competitors) return std::nullopt;
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    w.commits.emplace_back(request.path, body);
    qInfo().noquote() << "[local_backend] research commit" << request.path << QString::fromUtf8(request.body);
    if (piece && request.path == QLatin1String("/onboarding/substep/research/research/commit")) {
        // The step itself, committed when there was nothing to research.
        if (researchCurrent) advance();
        return researchReply(200, Json{{"ok", true}});
    }
    if (piece) {
        const QString id = request.path.mid(prefix.size()).section(QLatin1Char('/'), 0, 0);
        const bool skipped = body.is_object() && body.value("status", std::string()) == "SKIPPED";
        Json status{{"status", skipped ? "SKIPPED" : "COMPLETED"}};
        QStringList lines;
        if (!skipped && body.is_object() && body.contains("editedOutputs") && body["editedOutputs"].is_object()) {
            for (const Json& line : body["editedOutputs"].value("pickedCandidates", Json::array()))
                if (line.is_string()) lines << QStringLiteral("- ") + QString::fromStdString(line.get<std::string>());
        }
        if (!lines.isEmpty()) status["content"] = lines.join(QLatin1Char('\n')).toStdString();
        w.statuses[id.toStdString()] = status;
        return researchReply(200, Json{{"ok", true}});
    }
    // The research page commits both chapters while research is current; the walk's own
    // footprint and competitors steps, later, commit them again from their pages.
    if (operates) {
        if (!researchCurrent) local_onboarding::advancePast(QStringLiteral("footprint"));
        return researchReply(200, Json{{"ok", true}});
    }
    if (researchCurrent) advance();
    else local_onboarding::advancePast(QStringLiteral("competitors"));
    // The outcomes of the competitors the page kept.
    std::vector<std::string> kept;
    if (body.is_object() && body.contains("editedOutputs") && body["editedOutputs"].is_object())
        for (const Json& id : body["editedOutputs"].value("confirmed", Json::array()))
            if (id.is_string()) kept.push_back(id.get<std::string>());
    Json outcomes = Json::array();
    const Json all = Json::parse(kOutcomes);
    for (const Json& outcome : all["outcomes"])
        if (std::find(kept.begin(), kept.end(), outcome["id"].get<std::string>()) != kept.end()) outcomes.push_back(outcome);
    return researchReply(200, Json{{"outcomes", outcomes}});
}

} // namespace local_research
