// The onboarding decisions plan and rules plan: each answers "generating" on its first read, so
// the page's wait can be seen, then the demo bakery's plan. The decisions plan is degraded with
// a reason and has three groups ("global", "self" with twelve rows so the more-rules line shows,
// and "stream:news"); the rules plan has a critical, an important and a routine flag row, a skip
// row and floor labels. A commit locks a plan in (a second one answers 409) and moves the
// `--onboarding` walk past its substep; the rules commit refuses a judge text of only spaces with
// a message. Row rewrites of the "decision-rule" surface are kept in the plans (the server stores
// them), and refused with 409 once the plan is locked in.

#include "backend_area.h"
#include "onboarding/onboarding_walk.h"
#include "onboarding/plan_rewrites.h"

#include <QDebug>

namespace {

using RulesJson = BackendArea::Json;

// The arguments come in the opposite order to `BackendArea::json`: status first, so each call
// below reads as code, then body.
loopback::Reply rulesReply(int status, const RulesJson& body) { return BackendArea::json(body, status); }

std::string rulesNow(const LocalBackend& backend) { return backend.now().toString(Qt::ISODate).toStdString(); }

// Built in code rather than parsed whole, because the twelve "self" rows come from a loop. Rows
// sit two levels down, in "groups" then "rows", and are found by "rowKey", so a key has to stay
// unique across all the groups, not just within one.
RulesJson decisionsPlanSeed()
{
    RulesJson self = RulesJson::array();
    // Read in step with `severities` below: the same index gives one row, so index 1 pairs the
    // food poisoning review with "critical". Adding or moving an entry here needs the same change
    // there.
    const char* const conditions[] = {"A customer asks for a refund",      "A review mentions food poisoning",
                                      "An order is late by over an hour",  "A supplier changes a price",
                                      "A shift has nobody on it",          "The oven log shows a fault",
                                      "A big catering order comes in",     "A regular has not ordered in a month",
                                      "Stock of flour runs below two days", "A card payment fails twice",
                                      "A staff member asks for leave",     "The weekly takings drop by a fifth"};
    const char* const severities[] = {"important", "critical", "important", "routine", "critical", "critical",
                                      "important", "routine", "important", "routine", "routine", "important"};
    // The bound has to match the length of both arrays; a larger one would read past their ends.
    for (int i = 0; i < 12; ++i) {
        // Keys count from one while the tests on `i` count from zero. So `i != 7` leaves "self-8"
        // (the regular who has not ordered) unticked, `i != 5` makes "self-6" (the oven fault) not
        // editable, and `i % 3 == 0` gives "self-1", "self-4", "self-7" and "self-10" a second
        // stream.
        self.push_back(RulesJson{{"rowKey", "self-" + std::to_string(i + 1)},
                                 {"condition", conditions[i]},
                                 {"severity", severities[i]},
                                 {"streams", i % 3 == 0 ? RulesJson::array({"email", "instagram"}) : RulesJson::array({"email"})},
                                 {"actions", RulesJson::array({"Tell you in the morning note"})},
                                 {"ticked", i != 7},
                                 {"editable", i != 5}});
    }
    return RulesJson{
        {"floor", RulesJson{{"label", "I will always"},
                            {"items", RulesJson::array({"Tell you about anything that risks someone's health",
                                                        "Keep your customers' details private"})}}},
        {"groups",
         RulesJson::array(
             {RulesJson{{"key", "global"},
                        {"title", "Across the business"},
                        {"rows", RulesJson::parse(R"([
                  {"rowKey":"global-1","condition":"Something could hurt the bakery's name","severity":"critical",
                   "streams":["news","instagram"],"actions":["Message you at once","Draft a reply for you"]},
                  {"rowKey":"global-2","condition":"A competitor opens within a mile","severity":"important",
                   "streams":["news"],"actions":["Add it to the weekly review"]}])")}},
              RulesJson{{"key", "self"}, {"title", "Your shops day to day"}, {"rows", self}},
              RulesJson{{"key", "stream:news"},
                        {"title", "In the local news"},
                        {"rows", RulesJson::parse(R"([
                  {"rowKey":"news-1","condition":"The council talks about the high street","severity":"routine",
                   "streams":["news"],"actions":["Summarise it in the weekly review"]}])")}}})},
        {"judgeText", "Anything else I weigh by how much it touches your two goals, and I only interrupt you for what cannot wait."},
        {"degraded", true},
        {"degradedReason", "You have connected one account so far, so I have little of your own data to go on."}};
}

// Unlike the decisions plan, the rows lie in two flat lists, identified by "key" instead of
// "rowKey", and the judge text is nested under "judge". The rewrite code below depends on both
// differences.
RulesJson rulesPlanSeed()
{
    return RulesJson::parse(R"({
      "floorLabels":["Spam","Obvious scams","Automated notifications"],
      "flag":[
        {"key":"flag-1","condition":"A customer complains about an allergen","matters":"critical","streams":["instagram","twitter"],
         "action":"Message you at once with the post"},
        {"key":"flag-2","condition":"A local paper mentions the bakery","matters":"important","streams":["news"],
         "action":"Put it at the top of your morning note"},
        {"key":"flag-3","condition":"Someone asks about opening hours","matters":"routine","streams":["facebook","meta-ads"],
         "action":""}],
      "skip":[{"key":"skip-1","condition":"Giveaway and follow-for-follow posts","streams":["instagram","tiktok"]}],
      "judge":{"text":"For everything else I ask whether it moves one of your goals forward this week."},
      "degraded":false})");
}

// Each backend's two plans: not yet read (the first read answers "generating"), not committed,
// and without rewrites.
struct RulesPlansState {
    // The backend is accepted but unused, as the seeds need nothing from it.
    explicit RulesPlansState(LocalBackend&) {}
    // One flag for each plan, so reading one does not use up the other's "generating" answer.
    // Neither is set back to false here.
    bool decisionsRead = false;
    bool rulesRead = false;
    // The plan served to the page is also the working state: rewrites edit it in place and a
    // commit adds "committedAt" to it. The mere presence of that key is the lock, so a seed must
    // not contain it.
    RulesJson decisions = decisionsPlanSeed();
    RulesJson rules = rulesPlanSeed();
};

// A body that is not an object becomes an empty one, because `value()` throws on any other JSON
// type. Callers then see missing fields and fall back to their defaults.
RulesJson parsedBody(const BackendArea::Call& call)
{
    RulesJson body = call.body();
    return body.is_object() ? body : RulesJson::object();
}

// What the instruction asks, as the rewritten condition: the instruction itself, with its first
// letter up and no full stop.
std::string rewrittenCondition(std::string instruction)
{
    while (!instruction.empty() && (instruction.back() == '.' || instruction.back() == ' ')) instruction.pop_back();
    // An instruction of only dots and spaces is empty by now, so the first character needs this
    // check. The cast matters for UTF-8 text: `toupper` is undefined for negative values, which
    // bytes above 127 can be in a plain `char`. As an example, "only over 20 pounds. " ends up as
    // "Only over 20 pounds".
    if (!instruction.empty()) instruction[0] = char(std::toupper(static_cast<unsigned char>(instruction[0])));
    return instruction;
}

// Checks run in a fixed order: lock, instruction, then the search for the row. A locked plan
// therefore answers 409 even when the instruction is blank or the row unknown, and nothing is
// changed before all three have passed.
loopback::Reply patchDecisionRule(RulesPlansState& state, const RulesJson& body)
{
    const std::string type = body.value("rulesRowType", "");
    const std::string rowKey = body.value("rowKey", "");
    const std::string instruction = body.value("instruction", "");
    // Both plans have a judge text, so for "judge" the "beat" decides which is meant; without a
    // "beat" of "decisions-plan" it is the one in the rules plan.
    const bool decisionsSide = type == "decision-row" || (type == "judge" && body.value("beat", "") == "decisions-plan");
    RulesJson& plan = decisionsSide ? state.decisions : state.rules;
    if (plan.contains("committedAt")) return rulesReply(409, RulesJson{{"message", "These rules are already locked in."}});
    // Tests the cleaned-up text, not the raw one, so "..." is refused too instead of leaving a
    // rule with an empty condition.
    if (rewrittenCondition(instruction).empty())
        return rulesReply(422, RulesJson{{"message", "Tell me what to change about this rule."}});
    const auto answer = [](const RulesJson& previous, const RulesJson& patched, const char* summary) {
        return rulesReply(200, RulesJson{{"data", RulesJson{{"patched", patched}, {"previous", previous}, {"summary", summary}}}});
    };
    if (type == "judge") {
        // A reference into the stored plan, so the assignment below is what later reads return.
        RulesJson& text = decisionsSide ? plan["judgeText"] : plan["judge"]["text"];
        const RulesJson previous{{"text", text}};
        // The judge text grows, where a row's condition is replaced. "be stricter at weekends."
        // adds " Be stricter at weekends." to the end, the full stop being put back here, and a
        // second rewrite adds another sentence after it.
        text = text.get<std::string>() + " " + rewrittenCondition(instruction) + ".";
        return answer(previous, RulesJson{{"text", text}}, "I added that to how I judge everything else.");
    }
    if (type == "decision-row") {
        for (RulesJson& group : plan["groups"]) {
            for (RulesJson& row : group["rows"]) {
                if (row.value("rowKey", "") != rowKey) continue;
                // Copied before the edit, since `row` refers to the stored row and would otherwise
                // show the new condition as the previous one.
                const RulesJson previous = row;
                row["condition"] = rewrittenCondition(instruction);
                return answer(previous, row, "I rewrote the condition as you asked.");
            }
        }
    }
    // The type doubles as the name of the list in the rules plan. Testing it first keeps
    // `plan[type]` from inserting an empty member under an unknown name.
    if (type == "flag" || type == "skip") {
        for (RulesJson& row : plan[type]) {
            if (row.value("key", "") != rowKey) continue;
            const RulesJson previous = row;
            row["condition"] = rewrittenCondition(instruction);
            return answer(previous, row, "I rewrote the rule as you asked.");
        }
    }
    // Reached for a key that matches no row and for a type that none of the branches handle.
    return rulesReply(404, RulesJson{{"message", "I couldn't find that rule."}});
}

void buildRulesPlansArea(BackendArea& area)
{
    area.get(QStringLiteral("/onboarding/decisions-plan"), [](const BackendArea::Call& call) {
        RulesPlansState& state = call.backend.store<RulesPlansState>();
        // `exchange` returns the old flag while setting it: false on the first read, which answers
        // "generating", and true from the second on.
        if (!std::exchange(state.decisionsRead, true)) return rulesReply(200, RulesJson{{"data", RulesJson{{"generating", true}}}});
        return rulesReply(200, RulesJson{{"status", "success"}, {"data", state.decisions}});
    });
    area.post(QStringLiteral("/onboarding/decisions-plan/commit"), [](const BackendArea::Call& call) {
        RulesPlansState& state = call.backend.store<RulesPlansState>();
        // Checked before the body is read, so a repeated commit neither alters the plan nor moves
        // the walk again.
        if (state.decisions.contains("committedAt")) return rulesReply(409, RulesJson{{"message", "Already committed."}});
        const RulesJson body = parsedBody(call);
        qInfo().noquote() << "[local_backend] decisions plan committed" << QString::fromUtf8(call.request.body);
        RulesJson ids = RulesJson::array();
        int minted = 0;
        int skipped = 0;
        // Counts what the page sent, not the stored plan. A row without "ticked" counts as
        // skipped. The "self" group sent back as seeded gives 11 minted, "decision-self-1" among
        // them, and 1 skipped; a body without groups gives zeros and still locks the plan.
        for (const RulesJson& group : body.value("groups", RulesJson::array())) {
            for (const RulesJson& row : group.value("rows", RulesJson::array())) {
                if (row.value("ticked", false)) {
                    ++minted;
                    ids.push_back("decision-" + row.value("rowKey", ""));
                } else {
                    ++skipped;
                }
            }
        }
        // From here on rewrites of this plan are refused, and later reads carry the time as well.
        state.decisions["committedAt"] = rulesNow(call.backend);
        // The page's wording replaces the stored text only if it is a string; otherwise the text
        // stays as it was.
        if (body.contains("judgeText") && body["judgeText"].is_string()) state.decisions["judgeText"] = body["judgeText"];
        local_onboarding::advancePast(QStringLiteral("decisions-plan"));
        return rulesReply(200, RulesJson{{"data", RulesJson{{"committedAt", state.decisions["committedAt"]},
                                                            {"decisionIds", ids},
                                                            {"minted", minted},
                                                            {"skipped", skipped}}}});
    });
    area.get(QStringLiteral("/onboarding/rules-plan"), [](const BackendArea::Call& call) {
        RulesPlansState& state = call.backend.store<RulesPlansState>();
        if (!std::exchange(state.rulesRead, true)) return rulesReply(200, RulesJson{{"data", RulesJson{{"generating", true}}}});
        return rulesReply(200, RulesJson{{"data", state.rules}});
    });
    area.post(QStringLiteral("/onboarding/rules-plan/commit"), [](const BackendArea::Call& call) {
        RulesPlansState& state = call.backend.store<RulesPlansState>();
        if (state.rules.contains("committedAt")) return rulesReply(409, RulesJson{{"message", "Already committed."}});
        const RulesJson body = parsedBody(call);
        const RulesJson judge = body.value("judge", RulesJson::object());
        // A missing or non-object "judge" counts as blank text and is refused like one of only
        // spaces.
        const std::string judgeText = judge.is_object() ? judge.value("text", "") : "";
        // Returns before "committedAt" is set, so the plan stays open and the page can commit
        // again with a text.
        if (judgeText.find_first_not_of(" \t\n") == std::string::npos)
            return rulesReply(400, RulesJson{{"message", "Tell me how to judge everything else before you lock these in."}});
        qInfo().noquote() << "[local_backend] rules plan committed" << QString::fromUtf8(call.request.body);
        state.rules["committedAt"] = rulesNow(call.backend);
        local_onboarding::advancePast(QStringLiteral("rules-plan"));
        // The two counts are the lengths of the lists sent, 0 for a missing one, while
        // "decisionIds" is the same fixed pair whatever the body holds.
        return rulesReply(200, RulesJson{{"data", RulesJson{{"committedAt", state.rules["committedAt"]},
                                                            {"decisionIds", RulesJson::array({"rule-flag-1", "rule-skip-1"})},
                                                            {"flagMinted", body.value("flag", RulesJson::array()).size()},
                                                            {"skipMinted", body.value("skip", RulesJson::array()).size()},
                                                            {"judgeMinted", true}}}});
    });
}

} // namespace

// Answers only for its own surface; nullopt tells the caller that the rewrite belongs elsewhere.
std::optional<loopback::Reply> local_plan_rewrites::decisionRule(LocalBackend& backend, const BackendArea::Json& parsed)
{
    const RulesJson body = parsed.is_object() ? parsed : RulesJson::object();
    if (body.value("surface", "") != "decision-rule") return std::nullopt;
    qInfo().noquote() << "[local_backend] decision-rule rewrite" << QString::fromStdString(body.value("rulesRowType", ""))
                      << QString::fromStdString(body.value("rowKey", ""));
    // Uses the same stored state as the plan endpoints, so the next read of the plan shows the
    // rewrite and a commit there blocks further ones here.
    return patchDecisionRule(backend.store<RulesPlansState>(), body);
}

LOCAL_BACKEND_AREA(rules_plans, 153, buildRulesPlansArea)
