// The plan sheets of onboarding: each backend's first read answers "generating"
// (the page waits and polls), later ones two sheets for the demo bakery's goals: a reply drafting
// plan (a threshold, a choice row, a budget and a choice question) and a weekly content plan (a
// reminder ladder, a "voice" row, a routine and a content pillar). An approval locks its sheet in
// (a second one is refused with 409); once both are approved the `--onboarding` walk moves past
// its plan-sheets substep. The row editor's rewrites of plan-sheet rows are stored at once: a
// number in the instruction becomes a threshold's value, other words the row's value; an
// approved sheet answers 409 and an instruction with nothing to apply 422.

#include "backend_area.h"
#include "demo_dates.h"
#include "onboarding/onboarding_walk.h"
#include "onboarding/plan_rewrites.h"

#include <QDebug>
#include <QRegularExpression>

namespace {

using SheetJson = BackendArea::Json;

loopback::Reply sheetReply(int status, const SheetJson& body) { return BackendArea::json(body, status); }

// The sheets, their edits and their approvals live in one store per backend, which the read,
// approve and row rewrite handlers all share. A change made by one is therefore what the next one
// sees.
struct PlanSheetStore {
    explicit PlanSheetStore(LocalBackend&) {}

    // The pointer leads into `sheets` itself, so callers edit the stored sheet in place. It stays
    // good while rows or flags inside a sheet change, but adding or removing sheets could leave it
    // dangling. An unknown id gives null, which both callers turn into a 404.
    SheetJson* byId(const std::string& id)
    {
        for (SheetJson& sheet : sheets)
            if (sheet.value("sheetId", "") == id) return &sheet;
        return nullptr;
    }

    // A sheet without an "approved" flag counts as not approved, and an empty list would count as
    // fully approved.
    bool everyApproved() const
    {
        for (const SheetJson& sheet : sheets)
            if (!sheet.value("approved", false)) return false;
        return true;
    }

    // Counts plan-sheets reads only; approvals and row rewrites leave it alone.
    int reads = 0;
    // Rows are found by "key" within their sheet, so a key must stay unique there. The "type"
    // picks how a rewrite applies: "threshold" takes a number into "value", "ladder" changes
    // "params", and the other types take text into "value".
    SheetJson sheets = SheetJson::parse(R"([
      {"sheetId":"goal:g1","template":"generic","title":"Reply drafting plan","goalIds":["g1","g2"],"strategyId":"local-strategy-1",
       "rows":[
         {"key":"reply_window","type":"threshold","label":"Minutes before I draft a reply","value":60,"editableKeys":["value"]},
         {"key":"channel","type":"choice","label":"Where I draft replies","value":"WhatsApp","editableKeys":["value"]},
         {"key":"tone","type":"choice","label":"Voice to draft in","value":"Friendly and direct"},
         {"key":"inbox","type":"binding","label":"Inbox I draft from","value":"hello@demobakery.in"}],
       "questions":[
         {"key":"ads_budget","label":"Can I spend on ads to bring in readers?","kind":"budget"},
         {"key":"auto_send","label":"Should I ever send without your approval?","kind":"choice",
          "options":["Always ask first","Send routine replies automatically"]}],
       "approved":false},
      {"sheetId":"content:weekly","template":"content-plan","title":"Weekly content plan","goalIds":["local-goal-1"],
       "rows":[
         {"key":"posts_per_week","type":"ladder","label":"Reminders when a draft waits for you",
          "params":{"step1":"1|email|polite","step2":"3|WhatsApp|firm","step3":"7||urgent"},"editableKeys":["params"]},
         {"key":"voice","type":"text","label":"Voice","value":"Warm, local, a little playful"},
         {"key":"weekly_post","type":"routine","label":"Weekly post","value":"weekly|Friday|a behind-the-counter story"},
         {"key":"pillar_seasonal","type":"text","label":"Content pillar","value":"Seasonal bakes|local-goal-1, g2"}],
       "questions":[],"approved":false}])");
};

// A text field of a request body, "" when it is missing or of another kind.
std::string sheetText(const SheetJson& body, const char* key)
{
    // The type is checked before get<std::string>(), which throws on a number, null or object. A
    // malformed body thus ends as an empty id, key or instruction and gets an ordinary error
    // reply.
    return body.is_object() && body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string();
}

// The row after the instruction, or none when there is nothing in it to apply.
std::optional<SheetJson> rewrittenRow(const SheetJson& row, const QString& instruction)
{
    // Works on a copy, so an instruction that is turned down leaves the stored row as it was.
    SheetJson patched = row;
    // Only the first run of digits counts: "45 minutes, not 60" gives 45.
    static const QRegularExpression number(QStringLiteral("(\\d+)"));
    const QRegularExpressionMatch digits = number.match(instruction);
    if (row.value("type", "") == "threshold") {
        if (!digits.hasMatch()) return std::nullopt;
        // Stored as a JSON number, like the initial 60, not as text.
        patched["value"] = digits.captured(1).toLongLong();
        return patched;
    }
    // Tested after the threshold branch, so a threshold row with a number in its instruction is
    // still changed. For the other types the word anywhere in the text, in any case, means there
    // is nothing to apply.
    if (instruction.contains(QStringLiteral("negative"), Qt::CaseInsensitive)) return std::nullopt;
    if (row.value("type", "") == "ladder") {
        if (!digits.hasMatch()) return std::nullopt;
        // Starts from the row's present params so that step2 and step3 survive. "Wait 2 days"
        // turns step1 from "1|email|polite" into "2|email|polite"; the channel and tone are fixed
        // here.
        SheetJson params = row.value("params", SheetJson::object());
        params["step1"] = digits.captured(1).toStdString() + "|email|polite";
        patched["params"] = params;
        return patched;
    }
    QString value = instruction.trimmed();
    // Strips one opening phrase and the spaces after it: "Make it bold and short" becomes "bold
    // and short". The anchor keeps the same words later in the text, and a bare "use" stays
    // because no space follows it.
    static const QRegularExpression lead(QStringLiteral("^(make it|change it to|use|say)\\s+"), QRegularExpression::CaseInsensitiveOption);
    value.remove(lead);
    // After the trim, only a blank or missing instruction gets here empty.
    if (value.isEmpty()) return std::nullopt;
    patched["value"] = value.toStdString();
    return patched;
}

loopback::Reply patchSheetRow(PlanSheetStore& store, const SheetJson& body)
{
    SheetJson* sheet = store.byId(sheetText(body, "sheetId"));
    if (!sheet) return sheetReply(404, SheetJson{{"message", "I can't find that plan any more."}});
    // Checked before the row is looked up, so a locked sheet answers 409 even for an unknown row
    // key.
    if (sheet->value("approved", false)) return sheetReply(409, SheetJson{{"message", "That plan is locked in."}});
    const std::string rowKey = sheetText(body, "rowKey");
    for (SheetJson& row : (*sheet)["rows"]) {
        if (row.value("key", "") != rowKey) continue;
        const QString instruction = QString::fromStdString(sheetText(body, "instruction"));
        const std::optional<SheetJson> patched = rewrittenRow(row, instruction);
        if (!patched)
            return sheetReply(422, SheetJson{{"data", SheetJson{{"message", "I couldn't tell what to change there. Try a number or a new wording."}}}});
        // `row` refers to the stored row, so the old content must be copied before the assignment
        // below or the reply would show the new row twice.
        const SheetJson previous = row;
        row = *patched;
        qInfo().noquote() << "[local_backend] plan sheet row rewritten" << QString::fromStdString(rowKey);
        return sheetReply(200, SheetJson{{"data", SheetJson{{"patched", *patched}, {"previous", previous},
                                                             {"summary", "I changed it as you asked."}}}});
    }
    return sheetReply(404, SheetJson{{"message", "I can't find that row any more."}});
}

loopback::Reply planSheetsHandOn(const loopback::Request& request)
{
    if (std::optional<loopback::Reply> older = LocalBackend::olderAreasAnswer(QStringLiteral("api"), request)) return *older;
    return loopback::Reply::json(404, R"({"status":"error","message":"Not found"})");
}

void buildPlanSheetsArea(BackendArea& area)
{
    area.get(QStringLiteral("/onboarding/plan-sheets"), [](const BackendArea::Call& call) {
        PlanSheetStore& store = call.backend.store<PlanSheetStore>();
        // The count goes up after the comparison, so only the read that finds 0 answers
        // "generating", with no sheets; the second read already gets both.
        if (store.reads++ == 0)
            return sheetReply(200, SheetJson{{"data", SheetJson{{"status", "generating"}, {"sheets", SheetJson::array()}}}});
        return sheetReply(200, SheetJson{{"data", SheetJson{{"status", "ready"},
                                                             {"sheets", store.sheets},
                                                             {"generatedAt", demo_dates::shifted("2026-03-04T09:00:00Z")},
                                                             {"degraded", false}}}});
    });
    area.post(QStringLiteral("/onboarding/plan-sheets/{id}/approve"), [](const BackendArea::Call& call) {
        PlanSheetStore& store = call.backend.store<PlanSheetStore>();
        const std::string id = call.param(QStringLiteral("id")).toStdString();
        SheetJson* sheet = store.byId(id);
        if (!sheet) return sheetReply(404, SheetJson{{"message", "No such plan."}});
        // Must come before any write, so that a refused second approval can't replace the rows or
        // the time of the first.
        if (sheet->value("approved", false)) return sheetReply(409, SheetJson{{"message", "Already approved."}});
        const SheetJson body = call.body();
        // The page's rows replace the stored ones whole rather than being merged, so an empty
        // array clears them. A missing or non-array field keeps what is stored, earlier rewrites
        // included.
        if (body.is_object() && body.contains("rows") && body["rows"].is_array()) (*sheet)["rows"] = body["rows"];
        if (body.is_object() && body.contains("questions") && body["questions"].is_array()) (*sheet)["questions"] = body["questions"];
        // Read once, so the stored time and the one in the reply agree.
        const std::string at = call.backend.now().toString(Qt::ISODate).toStdString();
        (*sheet)["approved"] = true;
        (*sheet)["approvedAt"] = at;
        qInfo().noquote() << "[local_backend] plan sheet approved" << QString::fromStdString(id) << QString::fromUtf8(call.request.body);
        // Has to follow the flag set above, or the last approval would not count. Approving
        // "goal:g1" first moves nothing, as "content:weekly" is still open; approving that one
        // then advances the walk.
        if (store.everyApproved()) local_onboarding::advancePast(QStringLiteral("plan-sheets"));
        return sheetReply(200, SheetJson{{"data", SheetJson{{"sheetId", id}, {"approved", true}, {"approvedAt", at}}}});
    });
    area.post(QStringLiteral("/onboarding/patch-row"), [](const BackendArea::Call& call) {
        const SheetJson body = call.body();
        // An empty result means the surface belongs to another plan, not that the rewrite failed.
        // A 404, 409 or 422 is a full reply and ends the chain here.
        if (std::optional<loopback::Reply> reply = local_plan_rewrites::planSheetRow(call.backend, body)) return *reply;
        if (std::optional<loopback::Reply> reply = local_plan_rewrites::decisionRule(call.backend, body)) return *reply;
        if (std::optional<loopback::Reply> reply = local_plan_rewrites::watchRow(body)) return *reply;
        return planSheetsHandOn(call.request);
    });
}

} // namespace

std::optional<loopback::Reply> local_plan_rewrites::planSheetRow(LocalBackend& backend, const BackendArea::Json& body)
{
    if (sheetText(body, "surface") != "plan-sheet") return std::nullopt;
    // Uses the same store as the page's reads, so the rewritten row shows in the next one.
    return patchSheetRow(backend.store<PlanSheetStore>(), body);
}

LOCAL_BACKEND_AREA(plan_sheets, 151, buildPlanSheetsArea)
