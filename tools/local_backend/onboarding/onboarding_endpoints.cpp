/*
 * Plays a scripted onboarding for the demo user: kSteps fixes the order of the steps, and one
 * ScriptedWalk per backend holds the position in it and what the pages sent. onboardingRoute tries
 * onboardingAnswer, then the older areas, then gives 404; with the walk switched on,
 * onboardingAnswer asks walkEndpoints first. The state reply is built from the current index,
 * which commits, stored invites, the research part and other areas' acknowledgements move on. The
 * functions in local_onboarding let other areas read and move that same walk. With the walk off,
 * the state reply is a constant that shows a finished onboarding.
 */
#include "backend_area.h"
#include "onboarding/answering_backend.h"
#include "onboarding/onboarding_walk.h"
#include "onboarding/strategize_walk.h"

#include <QDebug>

#include <atomic>

namespace {

using Json = nlohmann::ordered_json;

// The walk: the introduction, the accounts to connect (a page of its own), the module picker (a page of its own), a single choice with a
// default, a multi-choice whose own type and options sit in an inner "config", a free answer with
// a draft (its commit asks to confirm the categories of two goals of the goals store), the plan
// to ratify (two drafts naming strategies of the goals store), and a substep of a kind this
// client does not know, with the accounts those outcomes still need (two calendars, either of which
// will do, and a CRM the team sets up), the subjects to keep an eye on and the brand kit before
// it. It starts at the introduction with nothing done, so the entry leads to
// the welcome page; the persona pick's commit sets the persona and counts the two entry pages
// as done.
const char* const kSteps[] = {
    R"({"moduleId":"introduction","substepId":"intro","kind":"meta","title":"Welcome to Trevik"})",
    R"({"moduleId":"connect","substepId":"connect","kind":"meta","title":"Connect your accounts"})",
    R"({"moduleId":"research","substepId":"research","kind":"research","title":"What I found about you"})",
    R"({"moduleId":"footprint","substepId":"locations","kind":"meta","title":"Where you operate"})",
    R"({"moduleId":"competitors","substepId":"confirm","kind":"meta","title":"Your competitors"})",
    R"({"moduleId":"module-picker","substepId":"picker","kind":"meta","title":"What I'll run for you"})",
    R"({"moduleId":"achievement-proposal","substepId":"pick","kind":"meta","title":"What I'll take off your plate"})",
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
    R"({"moduleId":"goal-proposal","substepId":"pick","kind":"meta","title":"What should we aim for?"})",
    R"({"moduleId":"strategize","substepId":"strategize","kind":"meta","title":"Plan each goal"})",
    R"({"moduleId":"strategy","substepId":"first-plan","kind":"module","answerType":"strategy-proposal",
        "title":"Your first plan","description":"Lock it in, tweak it in a chat, or skip it for now.",
        "config":{"strategyProposals":[
          {"strategyId":"local-strategy-proposal","goalId":"g1","name":"Door-to-door Saturdays",
           "narrative":"Every Saturday morning we knock on doors near the shop with a sample and a flyer.",
           "subjectNames":["Newsletter sign-ups","Neighbourhood groups"],
           "routineDescriptions":["Draft the Saturday route on Thursday","Count sign-ups every Monday"],
           "aggregationWindowMinutes":1440,
           "competitionWarnings":[{"strategyId":"s2","reason":"Local press outreach courts the same readers."}]},
          {"strategyId":"s2","goalId":"g2","name":"Local press outreach","narrative":"A story a month."}]}})",
    R"({"moduleId":"conditional-connect","substepId":"pick","kind":"meta","title":"Accounts your outcomes need",
        "config":{"gaps":[
          {"provider":"google_workspace","satisfyGroup":"calendar","achievementTypes":["book-demos","weekly_digest"],
           "rationale":"I read your calendar to plan around your meetings."},
          {"provider":"microsoft","satisfyGroup":"calendar","achievementTypes":["book-demos"],
           "rationale":"Or your Outlook calendar, if that is the one you use."},
          {"mode":"assisted","category":"crm","displayName":"Your CRM","achievementTypes":["lead-gen_form","follow-ups"],
           "rationale":"Leads from your forms go straight into it."}]}})",
    R"({"moduleId":"team-invites","substepId":"invites","kind":"meta","title":"Invite your team"})",
    R"({"moduleId":"profile","substepId":"menu","kind":"module","answerType":"file-upload","title":"Share your menu",
        "description":"I read it to learn what you sell and what it costs.",
        "config":{"question":"Upload your current menu","rationale":"A PDF or a photo of the board is fine.",
                  "acceptedFormats":["pdf","png","jpg","docx"]}})",
    R"({"moduleId":"sales","substepId":"till-key","kind":"module","answerType":"api-key-paste","title":"Connect your till",
        "config":{"providerLabel":"Square","rationale":"Find it under Developer, then Credentials, in your Square dashboard.",
                  "placeholder":"sq0atp-…"}})",
    R"({"moduleId":"social","substepId":"linkedin","kind":"module","answerType":"oauth","title":"Your LinkedIn page",
        "config":{"provider":"linkedin","question":"Connect LinkedIn","rationale":"I post your weekly specials there once you approve them."}})",
    // What to keep an eye on: connectors of every kind (in place, a store or payment page, the
    // team's), a subject with a watch note only, one with neither, and catalogue options.
    R"({"moduleId":"subjects","substepId":"pick","kind":"meta","title":"What to keep an eye on",
        "config":{"subjectProposals":[
          {"id":"sub-reviews","label":"Customer reviews","category":"reputation","description":"What people say about the bakery.",
           "connectors":[{"slug":"instagram","integrated":true,"rationale":"Comments on your posts."},
                         {"slug":"google_workspace","integrated":true,"rationale":"Review alerts in your inbox."},
                         {"slug":"reddit","integrated":false}]},
          {"id":"sub-sales","label":"Daily sales","category":"finance","description":"Yesterday's takings, every morning.",
           "connectors":[{"slug":"zoho_books","integrated":true,"rationale":"Your invoices."},
                         {"slug":"razorpay","integrated":true,"rationale":"Card payments."},
                         {"slug":"tally","label":"Tally","integrated":false,"rationale":"Your books, if you keep them there."},
                         {"slug":"zoho_crm","integrated":true,"perLocationCapable":true}]},
          {"id":"sub-app","label":"App reviews","category":"reputation",
           "connectors":[{"slug":"app_store_connect","integrated":true},{"slug":"instagram","integrated":true},
                         {"slug":"shopify","label":"Shopify","integrated":true,"rationale":"Order notes."}]},
          {"id":"sub-press","label":"Local press","category":"news","watchNote":"We read the local papers and food blogs for you."},
          {"id":"sub-weather","label":"Weather on market days","category":"operations"}],
         "catalogOptions":[{"id":"cat-competitors","label":"New bakeries nearby","category":"competition"},
                           {"id":"cat-suppliers","label":"Flour prices","category":"suppliers",
                            "connectors":[{"slug":"tally","label":"Tally","integrated":false}]}]}})",
    R"({"moduleId":"important-dates","substepId":"confirm","kind":"meta","title":"Important dates"})",
    R"({"moduleId":"brand-kit","substepId":"brand-kit","kind":"meta","title":"Your brand kit"})",
    R"({"moduleId":"connection-plan","substepId":"plan","kind":"meta","title":"What I need access to"})",
    R"({"moduleId":"tracking-plan","substepId":"commit","kind":"meta","title":"What I am tracking for you"})",
    R"({"moduleId":"watch-plan","substepId":"commit","kind":"meta","title":"What I'll watch"})",
    R"({"moduleId":"plan-sheets","substepId":"approve","kind":"meta","title":"My plans"})",
    R"({"moduleId":"profile","substepId":"budget","kind":"module","answerType":"slider","title":"Monthly budget",
        "config":{"min":0,"max":5000}})",
    R"({"moduleId":"decisions-plan","substepId":"commit","kind":"meta","title":"The rules I'll follow for you"})",
    R"({"moduleId":"rules-plan","substepId":"commit","kind":"meta","title":"Rules I'll follow"})",
    R"({"moduleId":"review-plan","substepId":"plan","kind":"meta","title":"How you will hear from me"})",
};
// Taken from the array, so a step added to kSteps counts in the progress total without further
// change. It is also the index that means "past the last step", for which there is no entry to
// read.
constexpr int kStepCount = int(sizeof(kSteps) / sizeof(kSteps[0]));

// The module picker's catalogue: every outcome group, a hidden default, a coming-soon default, a
// coming-soon entry set up by hand, and two hand-set entries of one category.
const char* const kModuleCatalog = R"({"professionType":"bakery","entries":[
 {"id":"google-reviews","displayName":"Watch your Google reviews","userFacingDescription":"New reviews land in your morning briefing, with a draft reply.","status":"shipped","defaultChecked":true,"outcomeGroup":"listening","cadenceOptions":["real-time","once-daily"]},
 {"id":"mentions","displayName":"Mentions of the bakery","userFacingDescription":"Posts and articles that name you.","outcomeGroup":"listening"},
 {"id":"briefing-core","displayName":"Morning briefing","userFacingDescription":"Always on.","defaultChecked":true,"isUserPickable":false,"outcomeGroup":"presence"},
 {"id":"instagram-posts","displayName":"Post to Instagram","userFacingDescription":"Drafts three posts a week for you to approve.","status":"partial","defaultChecked":true,"outcomeGroup":"presence"},
 {"id":"tiktok","displayName":"TikTok videos","userFacingDescription":"Short clips from your photos.","status":"coming-soon","defaultChecked":true,"outcomeGroup":"presence"},
 {"id":"footfall","displayName":"Footfall from your cameras","userFacingDescription":"How busy the shop is, hour by hour.","status":"coming-soon","requiresAssistedSetup":true,"assistedCategory":"camera_iot","outcomeGroup":"operational"},
 {"id":"erp-sales","displayName":"Daily sales from your books","userFacingDescription":"Yesterday's takings in your briefing.","requiresAssistedSetup":true,"assistedCategory":"erp","outcomeGroup":"business"},
 {"id":"erp-stock","displayName":"Stock levels","userFacingDescription":"Low flour before it runs out.","requiresAssistedSetup":true,"assistedCategory":"erp","outcomeGroup":"business"},
 {"id":"weekly-digest","displayName":"Weekly digest for the team","userFacingDescription":"One email every Monday.","outcomeGroup":"reporting"}]})";

// The commit reply of the free answer: two of the goals store's goals to confirm.
const char* const kCategoryInferences = R"({"categoryInferences":[
 {"goalId":"g1","goalName":"Grow the newsletter to 5,000 readers","category":"growth","confidence":0.82,"needsConfirmation":true,
  "reasoning":"You talk about reaching more readers every week."},
 {"goalId":"g2","goalName":"Open the second location","category":"INTEL","confidence":0.456,"needsConfirmation":true},
 {"goalId":"local-goal-1","category":"GROWTH","needsConfirmation":false}]})";
// The entry pages counted as done once a persona is set; they are no entries of kSteps, so the
// progress adds them to both of its numbers.
constexpr int kDoneBefore = 2;

// Whether the demo workspace walks onboarding: the command line's switch, for the whole process.
std::atomic<bool> g_onboardingWalkOn{false};

// One backend's walk: where it stands and what its pages sent.
struct ScriptedWalk {
    // The backend is not used: a new walk starts from the same values in any backend.
    explicit ScriptedWalk(LocalBackend&) {}
    // Set by the POST and by the PUT to /onboarding/complete, and not reset here. It ends the walk
    // even when index has not reached the last step.
    bool completed = false;
    // Until the persona pick sets this, the progress stays at 0, however far index has moved.
    bool personaSet = false;
    // The position in kSteps, from 0 to kStepCount. The upper end means that no step is left, so
    // code that calls walkStep(index) has to rule it out first.
    int index = 0;
    // Provider names without duplicates, filled by markConnected; their number is the
    // connectionsCount of the completion reply.
    QStringList connected;
    // The products the local connect flow connected (Facebook pages bring their Instagram account).
    QStringList products;
    // The LinkedIn page the assistant reads, once chosen.
    QString linkedInPage;
    // Counts the requests only; no reading is started. scrapeTriggers() hands the number out.
    int scrapeTriggers = 0;
    // What the module picker filed for the service's team, in arrival order.
    std::vector<Json> assistedRequests;
    // The team invites stored, in arrival order, and how often the ingestion status was read.
    std::vector<Json> invites;
    // The count stands in for time passing: the more often the status was asked for, the further
    // the reading appears to be.
    int ingestionReads = 0;
};

// The walk of the backend answering the request: the table's own handlers and the older areas
// that ask about the walk all run inside one.
ScriptedWalk& scriptedWalk() { return local_onboarding::answeringBackend().store<ScriptedWalk>(); }

// Parses a new copy on each call, so the caller may change the step without touching the script.
// The index is not checked here, and as this parse throws on malformed text, an entry of kSteps
// must be valid JSON.
Json walkStep(int index) { return Json::parse(kSteps[index]); }

loopback::Reply walkReply(int status, const Json& body)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

// Builds the state from the script and the walk on each request and changes nothing in the walk
// itself, so it can be asked for as often as the client likes.
Json walkState()
{
    ScriptedWalk& w = scriptedWalk();
    Json out = Json::object();
    if (!w.completed && w.index < kStepCount) {
        Json step = walkStep(w.index);
        // An assisted gap already asked for shows as requested.
        if (step.contains("config") && step["config"].contains("gaps")) {
            // Matching goes by category: a request with "category":"crm" marks the "Your CRM" gap.
            // The two calendar gaps have no category, and the test against "" keeps them from
            // matching a request that has none either.
            for (Json& gap : step["config"]["gaps"]) {
                // Requests are kept as they were parsed, malformed ones included, and value()
                // throws on anything but an object; hence the is_object() test before it.
                for (const Json& request : w.assistedRequests)
                    if (gap.value("category", "") != "" && request.is_object() && request.value("category", "") == gap.value("category", ""))
                        gap["requested"] = true;
            }
        }
        // From here on, other areas may replace the step's config as a whole, so a config written
        // in kSteps shows only for modules that none of them supplies.
        if (step["moduleId"] == "research") step["config"] = local_research::substepConfig();
        // An empty optional leaves the scripted config alone. The goal proposal is assigned after
        // this line, so for that module its own config has the last word.
        if (auto config = local_proposals::substepConfig(step["moduleId"].get<std::string>())) step["config"] = std::move(*config);
        if (step["moduleId"] == "goal-proposal") step["config"] = local_goal_proposal::substepConfig();
        // With the walk completed or past its last step, the key is missing altogether; that
        // absence is how the reply says that nothing is left to do.
        out["currentSubstep"] = std::move(step);
    }
    // Example: the persona pick moves index from 0 to 1, which gives 2 + 1 = 3 completed of 2 + 29
    // = 31.
    out["progress"] = Json{{"completed", w.personaSet ? kDoneBefore + w.index : 0}, {"total", kDoneBefore + kStepCount}};
    // Must come before the loop: the pieces covered by the interview overwrite their entries as
    // COMPLETED, and assigning the statuses afterwards would wipe that out.
    out["researchStatuses"] = local_research::statuses();
    for (const QString& piece : local_onboarding::interviewedResearchPieces())
        out["researchStatuses"][piece.toStdString()] = Json{{"status", "COMPLETED"}, {"source", "qa_interview"}};
    out["researchOutcome"] = "ok";
    out["personaSet"] = w.personaSet;
    return out;
}

// The background reading of the connected sources, by how often it was asked for: LinkedIn and
// Instagram move from "queued" through "learning" to "done", the website is read at once.
Json ingestionStatus(int read)
{
    // The later threshold is tested first, because a read that has reached doneFrom has passed
    // learningFrom too.
    const auto state = [read](int learningFrom, int doneFrom) {
        return read >= doneFrom ? "done" : read >= learningFrom ? "learning" : "queued";
    };
    // Reads count from 0: LinkedIn is queued at 0, learning at 1 and 2, and done from 3.
    const std::string linkedin = state(1, 3);
    // One read behind LinkedIn: queued at 0 and 1, learning at 2 and 3, done from 4.
    const std::string instagram = state(2, 4);
    // The counts repeat the "done" thresholds, 3 and 4, so a change to the calls above needs the
    // same change here, or a number appears beside the wrong state. The website shows as learning
    // on read 0 and as done from read 1.
    return Json{{"connectors",
                 Json::array({Json{{"connector", "linkedin"}, {"state", linkedin}, {"count", read >= 3 ? 48 : 0},
                                   {"label", linkedin == "done" ? "Read 48 posts on LinkedIn" : "Reading your LinkedIn posts"}},
                              Json{{"connector", "instagram"}, {"state", instagram}, {"count", read >= 4 ? 120 : 0},
                                   {"label", instagram == "done" ? "Learned from 120 captions" : "Your captions and comments"}},
                              Json{{"connector", "website"}, {"state", read >= 1 ? "done" : "learning"}, {"label", ""}}})}};
}

// Stores the invites and completes the step. Sending the e-mails fails for an address at a
// ".invalid" domain, and for the last of two or more addresses, so that the warning can be seen.
loopback::Reply saveTeamInvites(const loopback::Request& request)
{
    // The invites go into the walk, where storedInvites() counts them, and into a list of this
    // request's own for the reply; an earlier request's invites are therefore not repeated to the
    // client.
    ScriptedWalk& w = scriptedWalk();
    // A body that cannot be parsed, or has no invites array, stores nothing but still gets a 200
    // and completes the step, just as an empty list does.
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    Json stored = Json::array();
    Json failures = Json::array();
    int sent = 0;
    if (body.is_object() && body.contains("invites") && body["invites"].is_array()) {
        const Json& invites = body["invites"];
        // Counted by index because the test for the last address needs the position.
        for (size_t i = 0; i < invites.size(); ++i) {
            const Json& invite = invites[i];
            // An entry that is no object is skipped but still counts in invites.size(); if it
            // stands last, no address fails for being the last one.
            if (!invite.is_object()) continue;
            w.invites.push_back(invite);
            stored.push_back(invite);
            const std::string email = invite.value("email", std::string());
            const bool invalid = email.size() >= 8 && email.compare(email.size() - 8, 8, ".invalid") == 0;
            // Three ordinary addresses give two sent and the third failed; a single ordinary
            // address is sent, since the rule for the last one needs at least two.
            if (invalid || (invites.size() > 1 && i + 1 == invites.size()))
                failures.push_back(Json{{"email", email}, {"reason", "The mail server refused the address."}});
            else
                ++sent;
        }
    }
    qInfo().noquote() << "[local_backend] team invites stored:" << int(stored.size()) << "e-mails failed:" << int(failures.size());
    // Moves on only while the invites are the current step, so that sending them again later does
    // not skip another step. Failed e-mails do not hold the walk back.
    if (w.index < kStepCount && walkStep(w.index)["moduleId"] == "team-invites") ++w.index;
    // An address whose e-mail failed is still among the stored invites: sent and failed add up to
    // the length of that list.
    return walkReply(200, Json{{"teamInvites", Json{{"invites", stored}}},
                               {"dispatch", Json{{"sent", sent}, {"failed", int(failures.size())}, {"failures", failures}}}});
}

// The tests run from top to bottom and the first match answers; nullopt leaves the request to the
// caller. Both callers check first that the walk is switched on, so this function does not ask
// again.
std::optional<loopback::Reply> walkEndpoints(const loopback::Request& request)
{
    ScriptedWalk& w = scriptedWalk();
    const bool post = request.method == QLatin1String("POST");
    if (request.method == QLatin1String("GET") && request.path == QLatin1String("/onboarding/state"))
        return walkReply(200, walkState());
    // The bound is tested before walkStep, which would read past the array once the last step is
    // done.
    const bool researchCurrent = !w.completed && w.index < kStepCount && walkStep(w.index)["moduleId"] == "research";
    // The research part gets a callback to move the walk on, since it has no access to the index.
    // The callback checks nothing itself, which is why researchCurrent goes along. As this comes
    // before the general commit handling, a research request answered here does not reach it.
    if (auto reply = local_research::answer(request, researchCurrent, [&w] { ++w.index; })) return reply;
    // The accounts the connect page recommends for the picked role.
    if (request.method == QLatin1String("GET") && request.path == QLatin1String("/onboarding/persona-connections")) {
        // The role is only logged: the same four accounts are recommended whatever it is.
        qInfo().noquote() << "[local_backend] persona connections for" << request.queryValue(QStringLiteral("professionType"));
        return walkReply(200, Json{{"connections",
                                    Json::array({Json{{"provider", "linkedin"}, {"requirement", "required"},
                                                      {"rationale", "Where your professional network follows you."}},
                                                 Json{{"provider", "instagram"}, {"recommended", true},
                                                      {"rationale", "Your customers see your bakes here first."}},
                                                 Json{{"provider", "youtube"}, {"requirement", Json{{"atLeastOneOf", "video"}}},
                                                      {"rationale", "Your longer videos."}},
                                                 Json{{"provider", "tiktok"}, {"requirement", Json{{"atLeastOneOf", "video"}}},
                                                      {"rationale", "Your short clips."}}})}});
    }
    // The LinkedIn account manages two pages: one is to be chosen, then it is the target.
    if (request.method == QLatin1String("GET") && request.path == QLatin1String("/onboarding/linkedin/companies")) {
        // needsSelection stays true after a choice as well; it is the added target that tells a
        // chosen page from none.
        Json out{{"needsSelection", true},
                 {"options", Json::array({Json{{"slug", "demo-bakery"}, {"displayName", "Demo Bakery"}, {"isCompany", true}},
                                          Json{{"slug", "demo-user"}, {"displayName", "Demo User"}, {"isCompany", false}}})}};
        if (!w.linkedInPage.isEmpty()) out["target"] = w.linkedInPage.toStdString();
        return walkReply(200, out);
    }
    if (post && request.path == QLatin1String("/onboarding/linkedin/select-company")) {
        const Json body = Json::parse(request.body.toStdString(), nullptr, false);
        // The slug is not compared with the two options. A body without one empties the choice,
        // and the companies reply then has no target again.
        w.linkedInPage = QString::fromStdString(body.is_object() ? body.value("slug", std::string()) : std::string());
        qInfo().noquote() << "[local_backend] LinkedIn page chosen:" << w.linkedInPage;
        return walkReply(200, Json{{"ok", true}});
    }
    if (post && request.path == QLatin1String("/onboarding/scrape/trigger")) {
        ++w.scrapeTriggers;
        qInfo().noquote() << "[local_backend] scrape triggered" << w.scrapeTriggers << "times";
        return walkReply(200, Json{{"ok", true}});
    }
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
        // Only the size is logged, and the context itself is not kept in the walk.
        qInfo().noquote() << "[local_backend] identity context of" << request.body.size() << "bytes";
        return walkReply(200, Json{{"ok", true}});
    }
    if (request.method == QLatin1String("PUT") && request.path == QLatin1String("/onboarding/step/introduction")) {
        // The welcome page sends the introduction, the persona pick the role; the walker's own
        // introduction card sends no data.
        const Json body = Json::parse(request.body.toStdString(), nullptr, false);
        // Points into body, which must therefore live as long as data is used. It is null when a
        // level is missing or "introduction" is no object, and the step test below reads that null
        // as the walker's own card.
        const Json* data = body.is_object() && body.contains("introduction") && body["introduction"].is_object()
                                   && body["introduction"].contains("data")
                               ? &body["introduction"]["data"]
                               : nullptr;
        qInfo().noquote() << "[local_backend] onboarding introduction step" << QString::fromUtf8(request.body);
        // The roleId tells the persona pick from the welcome page, which sends data as well.
        const bool persona = data && data->is_object() && data->contains("roleId");
        if (persona) {
            w.personaSet = true;
            // Looked up with find() and tested for its type, so that a missing or non-string
            // professionType is passed over instead of throwing; the persona counts as set either
            // way.
            const auto type = data->find("professionType");
            if (type != data->end() && type->is_string()) local_research::notePersona(QString::fromStdString(type->get<std::string>()));
        }
        // The persona pick and the walker's card without data move from 0 to 1; the welcome page's
        // data without a roleId leaves the walk at 0, as the pick is still to come. The test for 0
        // keeps a repeated request from pulling a later walk back to 1.
        if ((persona || !data) && w.index == 0) w.index = 1;
        return walkReply(200, Json{{"ok", true}});
    }
    if (request.method == QLatin1String("PUT") && request.path == QLatin1String("/user/profile")
        && !request.body.contains("\"timezone\"")) {
        // A body that contains the text "timezone" in quotes does not get here: it matches nothing
        // further down either and ends at the nullopt.
        qInfo().noquote() << "[local_backend] profile saved" << QString::fromUtf8(request.body);
        return walkReply(200, Json{{"status", "success"}, {"data", Json::parse(request.body.toStdString(), nullptr, false)}});
    }
    // Ends in a slash, so that what remains after cutting it off begins with the module's name.
    static const QString commitPrefix = QStringLiteral("/onboarding/substep/");
    if (post && request.path.startsWith(commitPrefix) && request.path.endsWith(QLatin1String("/commit"))) {
        // "/onboarding/substep/profile/about/commit" gives "profile", "about" and "commit", hence
        // the size of 3 asked for below. A path of another depth is logged and answered but moves
        // nothing.
        const QStringList parts = request.path.mid(commitPrefix.size()).split(QLatin1Char('/'));
        // A pasted key is a secret: the log names its size only.
        const Json committed = Json::parse(request.body.toStdString(), nullptr, false);
        // Each level is tested before the next is read, because a commit may be malformed or have
        // no editedOutputs.
        const bool secret = committed.is_object() && committed.contains("editedOutputs") && committed["editedOutputs"].is_object()
                            && committed["editedOutputs"].contains("apiKey");
        qInfo().noquote() << "[local_backend] onboarding commit" << request.path
                          << (secret ? QStringLiteral("[api key of %1 bytes]").arg(request.body.size()) : QString::fromUtf8(request.body));
        // Past the last step there is nothing to compare with, so a late commit is answered
        // without reading the script.
        if (parts.size() == 3 && w.index < kStepCount) {
            const Json current = walkStep(w.index);
            // Both names are needed: "profile" has several substeps, and several modules have one
            // called "pick". A commit for a step that is not the current one, such as one sent
            // twice, still gets its reply but leaves the index alone.
            if (current["moduleId"].get<std::string>() == parts[0].toStdString()
                && current["substepId"].get<std::string>() == parts[1].toStdString()) {
                ++w.index;
            }
        }
        // The reply depends on the path alone, not on whether the walk has just moved, so a
        // repeated commit gets the same kind of answer as the first.
        if (parts.size() == 3 && parts[0] == QLatin1String("goal-proposal")) return local_goal_proposal::commitReply();
        if (parts.size() == 3 && parts[0] == QLatin1String("profile") && parts[1] == QLatin1String("about"))
            return loopback::Reply::json(200, kCategoryInferences);
        // An empty list tells the client that no category needs confirming.
        return walkReply(200, Json{{"categoryInferences", Json::array()}});
    }
    // The picker's generate request is the one answered here; for another substep it goes on to
    // the nullopt unless the research part took it above.
    if (post && request.path == QLatin1String("/onboarding/substep/module-picker/picker/generate"))
        return loopback::Reply::json(200, kModuleCatalog);
    if (post && request.path == QLatin1String("/onboarding/assisted-connect")) {
        // Kept even when it cannot be parsed, so code that reads the list must test the type, as
        // walkState does. Filing a request does not move the walk; the step still needs its
        // commit.
        w.assistedRequests.push_back(Json::parse(request.body.toStdString(), nullptr, false));
        qInfo().noquote() << "[local_backend] assisted-connect request" << w.assistedRequests.size()
                          << QString::fromUtf8(request.body);
        return walkReply(200, Json{{"ok", true}, {"requested", true}});
    }
    // The old value is passed on and the counter raised afterwards, so the first request sees read
    // 0.
    if (request.method == QLatin1String("GET") && request.path == QLatin1String("/onboarding/ingestion-status"))
        return walkReply(200, ingestionStatus(w.ingestionReads++));
    if (post && request.path == QLatin1String("/onboarding/team-invites")) return saveTeamInvites(request);
    if (post && request.path == QLatin1String("/onboarding/walker/back")) {
        // There is no step before the first, and an index of -1 would read outside the script; the
        // client gets an empty 204 instead.
        if (w.index == 0) return loopback::Reply::empty(204);
        // From the end of the script, 29, this goes to 28, the last step, so the entry read for
        // the reply exists. What the undone step had stored, such as invites, stays.
        --w.index;
        return walkReply(200, Json{{"ok", true}, {"substep", walkStep(w.index)["substepId"]}});
    }
    if (post && request.path == QLatin1String("/onboarding/complete")) {
        // The index stays where it is; the flag alone makes walkState leave out the current step
        // and onboardingPending answer false.
        w.completed = true;
        qInfo().noquote() << "[local_backend] onboarding completed";
        // The first briefing at 08:00 tomorrow, local time, with its offset.
        const QDateTime briefing(local_onboarding::answeringBackend().now().toLocalTime().date().addDays(1), QTime(8, 0));
        // Qt writes no offset for a plain local time in ISO format. Converting to a fixed offset
        // first keeps the clock time and adds it, so that 08:00 at five and a half hours ahead
        // ends in "T08:00:00+05:30".
        const QString at = briefing.toOffsetFromUtc(briefing.offsetFromUtc()).toString(Qt::ISODate);
        // Among the counts, only the connections come from the walk; the others are constants of
        // the demo.
        return walkReply(200, Json{{"modulesActivated", {"Morning briefings", "Review replies"}},
                                   {"mandatesCount", 3},
                                   {"subjectsCount", 12},
                                   {"streamsCount", 5},
                                   {"connectionsCount", int(w.connected.size())},
                                   {"firstBriefingAt", at.toStdString()}});
    }
    return std::nullopt;
}

// Holds what must be answered with the walk on or off. With it on, the walk goes first, and what
// it leaves still reaches the consent and the PUT below; with it off, the walk's own requests,
// apart from the state, get nullopt.
std::optional<loopback::Reply> onboardingAnswer(const loopback::Request& request)
{
    if (g_onboardingWalkOn) {
        if (auto reply = walkEndpoints(request)) return reply;
    } else if (request.method == QLatin1String("GET") && request.path == QLatin1String("/onboarding/state")) {
        // The demo user's workspace is onboarded: the walk has no current substep left.
        return loopback::Reply::json(
            200,
            R"({"progress":{"completed":12,"total":12},"researchStatuses":{},"researchOutcome":"ok","personaSet":true})");
    }
    if (request.method == QLatin1String("PUT") && request.path == QLatin1String("/user/ai-consent")) {
        // The consent is logged but not stored: the reply says granted whatever the body holds.
        qInfo().noquote() << "[local_backend] AI consent" << QString::fromUtf8(request.body);
        return loopback::Reply::json(200, R"({"status":"success","data":{"granted":true,"version":1}})");
    }
    // The onboarding options menu marks onboarding complete.
    if (request.method == QLatin1String("PUT") && request.path == QLatin1String("/onboarding/complete")) {
        // Runs with the walk off too, where it has no visible effect, as onboardingPending is
        // false then anyway. Unlike the POST to the same path, it gives a constant reply without a
        // first briefing.
        scriptedWalk().completed = true;
        return loopback::Reply::json(
            200, R"({"status":"success","data":{"overallStatus":"COMPLETED","progress":{"completed":12,"total":12},"onboardingComplete":true}})");
    }
    return std::nullopt;
}

// The table needs a definite reply, while the handlers may decline with nullopt; this function
// closes that gap by ending in a 404.
loopback::Reply onboardingRoute(const BackendArea::Call& call)
{
    if (std::optional<loopback::Reply> reply = onboardingAnswer(call.request)) return *reply;
    // Gives the older areas their turn at a path that this table has claimed but the walk did not
    // answer, for instance with the walk switched off.
    if (std::optional<loopback::Reply> older = LocalBackend::olderAreasAnswer(QStringLiteral("api"), call.request)) return *older;
    return loopback::Reply::json(404, R"({"status":"error","message":"Not found"})");
}

// The plans' table answers "/onboarding/assisted-connect" and the watch plan's "PUT /user/profile"
// and ask the walk (see onboarding_walk.h); every other path of the walk is routed here.
void buildOnboardingWalkArea(BackendArea& area)
{
    // A path that walkEndpoints learns to answer needs its line here as well, unless another area
    // passes it on through walkAnswer; without either, the request does not get that far.
    area.get(QStringLiteral("/onboarding/state"), onboardingRoute);
    // walkEndpoints has no test of its own for this path: it is offered to local_research::answer,
    // then to the older areas.
    area.get(QStringLiteral("/onboarding/config/substeps/research"), onboardingRoute);
    // Wider than what walkEndpoints handles by name, which is the module picker; the others depend
    // on the research part or the older areas, or get the 404.
    area.post(QStringLiteral("/onboarding/substep/{module}/{substep}/generate"), onboardingRoute);
    // A commit of any depth is logged and answered; the walk moves on for "<module>/<substep>".
    for (const char* middle : {"{a}", "{a}/{b}", "{a}/{b}/{c}", "{a}/{b}/{c}/{d}"})
        area.post(QStringLiteral("/onboarding/substep/%1/commit").arg(QLatin1String(middle)), onboardingRoute);
    area.get(QStringLiteral("/onboarding/persona-connections"), onboardingRoute);
    area.get(QStringLiteral("/onboarding/linkedin/companies"), onboardingRoute);
    area.post(QStringLiteral("/onboarding/linkedin/select-company"), onboardingRoute);
    area.post(QStringLiteral("/onboarding/scrape/trigger"), onboardingRoute);
    area.get(QStringLiteral("/onboarding/identity-hint"), onboardingRoute);
    area.patch(QStringLiteral("/onboarding/research-context/identity"), onboardingRoute);
    area.put(QStringLiteral("/onboarding/step/introduction"), onboardingRoute);
    area.get(QStringLiteral("/onboarding/ingestion-status"), onboardingRoute);
    area.post(QStringLiteral("/onboarding/team-invites"), onboardingRoute);
    area.post(QStringLiteral("/onboarding/walker/back"), onboardingRoute);
    // POST and PUT on this path have different handlers: walkEndpoints answers the POST while the
    // walk is on, onboardingAnswer the PUT in either case.
    area.post(QStringLiteral("/onboarding/complete"), onboardingRoute);
    area.put(QStringLiteral("/onboarding/complete"), onboardingRoute);
    area.put(QStringLiteral("/user/ai-consent"), onboardingRoute);
}

} // namespace

// The way in for areas that own one of the walk's paths in their own table. It goes past
// onboardingAnswer, so nullopt comes back for the consent and the PUT to complete, and for the
// state too while the walk is off; the caller then has to answer by itself.
std::optional<loopback::Reply> local_onboarding::walkAnswer(const loopback::Request& request)
{
    if (!g_onboardingWalkOn) return std::nullopt;
    return walkEndpoints(request);
}

namespace local_onboarding {
// Counts for the whole process, and nothing here switches it off again. Positions remain separate,
// as each backend has its own ScriptedWalk.
void enableWalk() { g_onboardingWalkOn = true; }
// For steps that are finished by a request of another area instead of a commit. Returns true only
// if the walk really moved: "brand-kit" takes index 20 to 21, and the same call again returns
// false.
bool advancePast(const QString& moduleId)
{
    ScriptedWalk& w = scriptedWalk();
    // All three conditions come before walkStep, which needs an index inside the script.
    if (!g_onboardingWalkOn || w.completed || w.index >= kStepCount) return false;
    // Compares the module only, not the substep, so a name shared by several steps, such as
    // "profile", would match whichever of them is current.
    if (walkStep(w.index)["moduleId"].get<std::string>() != moduleId.toStdString()) return false;
    ++w.index;
    return true;
}
bool onboardingPending() { return onboardingPending(answeringBackend()); }
// Takes the backend as an argument, so that it can also be asked about a backend other than the
// one answering on this thread.
bool onboardingPending(LocalBackend& backend) { return g_onboardingWalkOn && !backend.store<ScriptedWalk>().completed; }
bool walkEnabled() { return g_onboardingWalkOn; }
// Returns a copy, so a list held by the caller does not follow later connections.
QStringList connectedProviders() { return scriptedWalk().connected; }
QStringList connectedProducts() { return scriptedWalk().products; }
int scrapeTriggers(LocalBackend& backend) { return backend.store<ScriptedWalk>().scrapeTriggers; }
// Includes the invites whose e-mail failed, because they are stored before the sending is decided.
int storedInvites(LocalBackend& backend) { return int(backend.store<ScriptedWalk>().invites.size()); }
// Provider and product are recorded independently: an empty one is left out without affecting the
// other, and a repeated call adds nothing.
void markConnected(const QString& provider, const QString& product)
{
    ScriptedWalk& w = scriptedWalk();
    if (!provider.isEmpty() && !w.connected.contains(provider)) w.connected << provider;
    QStringList products;
    if (!product.isEmpty()) products << product;
    // "meta_facebook" therefore records two products, itself and "meta_instagram", while the
    // provider list grows by one at most.
    if (product == QLatin1String("meta_facebook")) products << QStringLiteral("meta_instagram");
    for (const QString& p : products)
        if (!w.products.contains(p)) w.products << p;
}
} // namespace local_onboarding

LOCAL_BACKEND_AREA(onboarding, 149, buildOnboardingWalkArea)
