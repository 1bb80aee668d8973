// Follow-up plans for trying the pages by hand: plans of every status (one active plan of five
// steps capped at three, one without an enrolment count), their people in every run status, and
// a library of six ready-made plans whose import marks the entry added.

#include "backend_area.h"

#include <QDateTime>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using Json = BackendArea::Json;

std::string fupText(const QString& s) { return s.toStdString(); }

// Makes one step of a plan; the offset is in minutes, so 1440 is a day, 4320 three days and 10080
// a week.
Json fupStep(int order, int offsetMinutes, const char* brief)
{
    Json s{{"order", order}, {"offsetMinutes", offsetMinutes}, {"channel", "EMAIL"}};
    // A step without a brief keeps the key with a JSON null. The pointer is tested because a
    // string cannot be built from a null one.
    if (brief) s["brief"] = brief;
    else s["brief"] = nullptr;
    return s;
}

// All the data behind the routes, filled once from the backend's clock. The handlers work on it by
// reference, so an import or a change of status shows in later answers.
struct FollowUpPlansSeed {
    explicit FollowUpPlansSeed(LocalBackend& backend) { seed(backend.now()); }

    std::vector<Json> plans;
    // A plan without runs may have no entry at all; the handlers read that as an empty list.
    std::map<std::string, std::vector<Json>> people; // by plan id
    std::vector<Json> library;                       // the list entries
    // Holds the steps, which the list entries reduce to a "stepCount". Both containers must know
    // the same tags, so fill them through add() in seed().
    std::map<std::string, Json> libraryPlans;        // by tag

    void seed(const QDateTime& now)
    {
        // Writes a moment relative to now as UTC text with milliseconds; negative seconds lie in
        // the past. With now at 12:00 UTC, at(-3 * 3600) is 09:00 the same day.
        const auto at = [&](qint64 seconds) { return fupText(now.addSecs(seconds).toUTC().toString(Qt::ISODateWithMs)); };
        // In "seq-intro" the steps stand in the array as 2, 1, 3, 4, 5, so only "order" tells
        // their sequence. The enrolment counts are written by hand and no handler recomputes them:
        // a run added below or stopped through its route leaves "_count" as it was.
        // "seq-volunteers" has no "_count" key, and several plans have no "description".
        plans = {
            Json{{"id", "seq-intro"}, {"name", "Warm intro follow-up"}, {"status", "ACTIVE"},
                 {"description", "  Gentle nudges after a first introduction.  "}, {"stopOnReply", true}, {"maxSteps", 3},
                 {"steps", Json::array({fupStep(2, 4320, "Share the one-pager they asked about."), fupStep(1, 0, "Thank them for the chat."),
                                        fupStep(3, 4320, "Offer two times to meet."), fupStep(4, 10080, nullptr),
                                        fupStep(5, 20160, "A last, light check-in.")})},
                 {"_count", {{"enrollments", 3}}}},
            Json{{"id", "seq-donors"}, {"name", "Donor thank-you"}, {"status", "PAUSED"}, {"stopOnReply", false},
                 {"steps", Json::array({fupStep(1, 1440, "Thank them for the gift.")})}, {"_count", {{"enrollments", 1}}}},
            Json{{"id", "seq-old"}, {"name", "Spring event reminders"}, {"status", "ARCHIVED"},
                 {"steps", Json::array({fupStep(1, 0, "Remind them of the date."), fupStep(2, 2880, nullptr)})},
                 {"_count", {{"enrollments", 0}}}},
            Json{{"id", "seq-draft"}, {"name", "Board renewal"}, {"status", "DRAFT"}, {"steps", Json::array()}, {"_count", {{"enrollments", 0}}}},
            Json{{"id", "seq-volunteers"}, {"name", "Volunteer check-ins"}, {"status", "ACTIVE"},
                 {"steps", Json::array({fupStep(1, 0, "Ask how the first shift went."), fupStep(2, 10080, nullptr)})}},
        };
        const qint64 day = 86400;
        // The runs differ in shape as well as in status: enr-2 has a contact without a name, enr-5
        // a null contact, and the two time fields appear only on some. enr-3 is paused with a next
        // time two days in the past. A reader has to treat these fields as optional.
        people["seq-intro"] = {
            Json{{"id", "enr-1"}, {"contactId", "c1"}, {"status", "ACTIVE"}, {"currentStep", 1}, {"stage", "Intro sent"},
                 {"contact", {{"name", "Asha Verma"}, {"email", "asha@example.org"}}}, {"nextFireAt", at(3 * 3600)},
                 {"lastTouchAt", at(-3 * 3600)}},
            Json{{"id", "enr-2"}, {"contactId", "c2"}, {"status", "WAITING"}, {"currentStep", 0},
                 {"contact", {{"email", "ben.okafor@example.org"}}}, {"nextFireAt", at(2 * day)}},
            Json{{"id", "enr-3"}, {"contactId", "c3"}, {"status", "PAUSED"}, {"currentStep", 2},
                 {"contact", {{"name", "Chloe Martin"}, {"email", "chloe@example.org"}}}, {"nextFireAt", at(-2 * day)}},
            Json{{"id", "enr-4"}, {"contactId", "c4"}, {"status", "REPLIED"}, {"currentStep", 1},
                 {"contact", {{"name", "Dev Patel"}, {"email", "dev@example.org"}}}, {"lastTouchAt", at(-day)}},
            Json{{"id", "enr-5"}, {"contactId", "c5"}, {"status", "COMPLETED"}, {"currentStep", 5}, {"contact", nullptr}},
            Json{{"id", "enr-6"}, {"contactId", "c6"}, {"status", "STOPPED"}, {"currentStep", 0},
                 {"contact", {{"name", "Elena Rossi"}, {"email", "elena@example.org"}}}},
        };
        people["seq-donors"] = {Json{{"id", "enr-7"}, {"status", "PAUSED"}, {"currentStep", 0},
                                     {"contact", {{"name", "Femi Adeyemi"}, {"email", "femi@example.org"}}}}};
        // Records one ready-made plan twice under the same tag: a short entry for the list and the
        // full plan with its steps. "stepCount" is taken from the steps, so it cannot drift from
        // them, and only the list entry carries "imported". The order of the calls below is the
        // order of the list.
        const auto add = [&](const char* tag, const char* title, const char* summary, const char* category, Json steps, bool imported) {
            Json entry{{"tag", tag}, {"title", title}, {"summary", summary}, {"stepCount", steps.size()}, {"imported", imported}};
            Json plan{{"tag", tag}, {"title", title}, {"summary", summary}, {"stopOnReply", true}, {"steps", steps}};
            // With a null category the key is left out of both records, rather than set to null as
            // a missing brief is.
            if (category) {
                entry["category"] = category;
                plan["category"] = category;
            }
            library.push_back(entry);
            libraryPlans[tag] = plan;
        };
        add("sales-warm-intro", "Warm intro", "Three light touches after someone is introduced to you.", "sales_follow-up",
            Json::array({fupStep(1, 0, "Thank them for the introduction."), fupStep(2, 4320, "Share something useful."),
                         fupStep(3, 10080, "Offer a short call.")}),
            false);
        add("sales-proposal", "After a proposal", "Keep a sent proposal from going quiet.", "sales_follow-up",
            Json::array({fupStep(1, 2880, "Ask if the proposal raised questions."), fupStep(2, 7200, "Offer to walk through it.")}), true);
        add("donor-thanks", "Donor thank-you", "Thank a donor and show what the gift did.", "fundraising",
            Json::array({fupStep(1, 0, "Say thank you."), fupStep(2, 20160, "Share the impact.")}), false);
        add("donor-lapsed", "Lapsed donor", "Reconnect with someone who gave last year.", "fundraising",
            Json::array({fupStep(1, 0, "Remember their last gift."), fupStep(2, 10080, "Invite them to an event."),
                         fupStep(3, 20160, "Ask once, gently.")}),
            false);
        add("event-rsvp", "Event RSVP chase", "Remind invitees who have not answered yet.", "events-and-meetings",
            Json::array({fupStep(1, 0, "Send the invitation again.")}), false);
        add("general-check-in", "Simple check-in", "A friendly check-in for anyone who went quiet.", nullptr,
            Json::array({fupStep(1, 0, "Ask how things are going."), fupStep(2, 10080, "A last nudge.")}), false);
    }

    // The pointer leads into the vector, so it holds only until a plan is inserted, as the import
    // route does. Gives nullptr for an unknown id.
    Json* plan(const std::string& id)
    {
        for (Json& p : plans)
            if (p["id"] == id) return &p;
        return nullptr;
    }
};

void buildFollowUpPlansArea(BackendArea& area)
{
    // Captures nothing, so the handlers can each keep a copy; the state itself is fetched from the
    // store on every call.
    auto seed = [](const BackendArea::Call& call) -> FollowUpPlansSeed& {
        return call.backend.store<FollowUpPlansSeed>();
    };
    // The library routes first: "/sequences/library" is no plan id.
    area.get("/sequences/library", [seed](const auto& call) {
        Json items = Json::array();
        for (const Json& e : seed(call).library) items.push_back(e);
        return BackendArea::ok(Json{{"items", items}});
    });
    area.get("/sequences/library/{tag}", [seed](const auto& call) {
        FollowUpPlansSeed& s = seed(call);
        // find() rather than [], which would add an empty plan for a tag that does not exist.
        const auto it = s.libraryPlans.find(fupText(call.param(QStringLiteral("tag"))));
        return it == s.libraryPlans.end() ? BackendArea::notFound(QStringLiteral("Library plan")) : BackendArea::ok(it->second);
    });
    area.post("/sequences/library/{tag}/import", [seed](const auto& call) {
        FollowUpPlansSeed& s = seed(call);
        const std::string tag = fupText(call.param(QStringLiteral("tag")));
        const auto it = s.libraryPlans.find(tag);
        if (it == s.libraryPlans.end()) return BackendArea::notFound(QStringLiteral("Library plan"));
        Json* entry = nullptr;
        for (Json& e : s.library)
            if (e["tag"] == tag) entry = &e;
        // The new plan's id comes from the tag alone, "donor-thanks" giving "seq-donor-thanks", so
        // a repeated import can name the same plan without having stored its id.
        const std::string id = "seq-" + tag;
        // A second import changes nothing and answers "created" false with the same id. An entry
        // seeded as imported answers so from the first call.
        if (entry && entry->value("imported", false)) return BackendArea::ok(Json{{"sequenceId", id}, {"created", false}});
        if (entry) (*entry)["imported"] = true;
        // The title becomes the name and the summary the description; the category is not carried
        // over. No runs are added, so the new plan's enrolment list is empty.
        Json plan{{"id", id}, {"name", it->second["title"]}, {"status", "ACTIVE"}, {"description", it->second["summary"]},
                  {"stopOnReply", true}, {"steps", it->second["steps"]}, {"_count", {{"enrollments", 0}}}};
        // Goes to the front, so the newest import leads the list. The insert moves the other
        // plans, and pointers from plan() are no longer valid after it.
        if (!s.plan(id)) s.plans.insert(s.plans.begin(), plan);
        return BackendArea::ok(Json{{"sequenceId", id}, {"created", true}}, 201);
    });

    area.get("/sequences", [seed](const auto& call) {
        Json items = Json::array();
        for (const Json& p : seed(call).plans) items.push_back(p);
        // The bare array is the data here, whereas the library and the enrolments wrap theirs in
        // "items".
        return BackendArea::ok(items);
    });
    area.get("/sequences/{id}", [seed](const auto& call) {
        Json* p = seed(call).plan(fupText(call.param(QStringLiteral("id"))));
        return p ? BackendArea::ok(*p) : BackendArea::notFound(QStringLiteral("Follow-up plan"));
    });
    area.patch("/sequences/{id}", [seed](const auto& call) {
        Json* p = seed(call).plan(fupText(call.param(QStringLiteral("id"))));
        if (!p) return BackendArea::notFound(QStringLiteral("Follow-up plan"));
        const Json body = call.body();
        // A body that is no object, or has no status, becomes "" and is refused by the test below.
        const std::string status = body.is_object() ? body.value("status", "") : "";
        // DRAFT is not accepted, so a draft can be made active but no plan can be turned back into
        // one. Other fields of the body are ignored, and the plan's runs keep their own status.
        if (status != "ACTIVE" && status != "PAUSED" && status != "ARCHIVED")
            return BackendArea::error(400, QStringLiteral("A plan's status is ACTIVE, PAUSED or ARCHIVED."));
        (*p)["status"] = status;
        return BackendArea::ok(*p);
    });
    area.get("/sequences/{id}/enrollments", [seed](const auto& call) {
        FollowUpPlansSeed& s = seed(call);
        const std::string id = fupText(call.param(QStringLiteral("id")));
        // Tells an unknown plan, which is a 404, from a plan without people, which gets an empty
        // list. It also keeps the [] below from adding an entry for an id that has no plan.
        if (!s.plan(id)) return BackendArea::notFound(QStringLiteral("Follow-up plan"));
        Json items = Json::array();
        for (const Json& e : s.people[id]) items.push_back(e);
        return BackendArea::ok(Json{{"items", items}});
    });
    area.patch("/sequences/{id}/enrollments/{enrollment}", [seed](const auto& call) {
        FollowUpPlansSeed& s = seed(call);
        const std::string id = fupText(call.param(QStringLiteral("id")));
        const std::string enrollment = fupText(call.param(QStringLiteral("enrollment")));
        auto& list = s.people[id];
        // Looks only among this plan's runs: enr-1 asked for under "seq-donors" is not found,
        // though "seq-intro" has it. An unknown plan id has an empty list and ends in the same
        // 404.
        const auto it = std::find_if(list.begin(), list.end(), [&](const Json& e) { return e["id"] == enrollment; });
        if (it == list.end()) return BackendArea::notFound(QStringLiteral("Enrollment"));
        const Json body = call.body();
        const std::string status = body.is_object() ? body.value("status", "") : "";
        // WAITING, REPLIED and COMPLETED occur in the seeded runs but cannot be set from here.
        // Only the status changes: a stopped run keeps its "nextFireAt" and "currentStep".
        if (status != "ACTIVE" && status != "PAUSED" && status != "STOPPED")
            return BackendArea::error(400, QStringLiteral("A run's status is ACTIVE, PAUSED or STOPPED."));
        (*it)["status"] = status;
        return BackendArea::ok(*it);
    });
}

} // namespace

LOCAL_BACKEND_AREA(follow_up_plans, 45, buildFollowUpPlansArea)
