// The plan sheets of onboarding: the first read after the backend starts answers "generating"
// (the page waits and polls), later ones two sheets for the demo bakery's goals: a reply drafting
// plan (a threshold, a choice row, a budget and a choice question) and a weekly content plan (a
// reminder ladder, a "voice" row, a routine and a content pillar). An approval locks its sheet in
// (a second one is refused with 409); once both are approved the `--onboarding` walk moves past
// its plan-sheets substep. The row editor's rewrites of plan-sheet rows are stored at once: a
// number in the instruction becomes a threshold's value, other words the row's value; an
// approved sheet answers 409 and an instruction with nothing to apply 422.

#include "demo_dates.h"
#include "local_backend.h"
#include "onboarding/onboarding_walk.h"

#include <QDateTime>
#include <QDebug>
#include <QRegularExpression>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace {

using SheetJson = nlohmann::ordered_json;

loopback::Reply sheetReply(int status, const SheetJson& body)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

struct PlanSheetStore {
    int reads = 0;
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
    return body.is_object() && body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string();
}

PlanSheetStore& sheetStore()
{
    static PlanSheetStore store;
    return store;
}

SheetJson* sheetById(const std::string& id)
{
    for (SheetJson& sheet : sheetStore().sheets)
        if (sheet.value("sheetId", "") == id) return &sheet;
    return nullptr;
}

bool everySheetApproved()
{
    for (const SheetJson& sheet : sheetStore().sheets)
        if (!sheet.value("approved", false)) return false;
    return true;
}

// "/onboarding/plan-sheets/<id>/approve" -> the id, decoded.
std::optional<std::string> approvedSheetId(const QString& path)
{
    static const QRegularExpression pattern(QStringLiteral("^/onboarding/plan-sheets/([^/]+)/approve$"));
    const QRegularExpressionMatch match = pattern.match(path);
    if (!match.hasMatch()) return std::nullopt;
    return QUrl::fromPercentEncoding(match.captured(1).toUtf8()).toStdString();
}

// The row after the instruction, or none when there is nothing in it to apply.
std::optional<SheetJson> rewrittenRow(const SheetJson& row, const QString& instruction)
{
    SheetJson patched = row;
    static const QRegularExpression number(QStringLiteral("(\\d+)"));
    const QRegularExpressionMatch digits = number.match(instruction);
    if (row.value("type", "") == "threshold") {
        if (!digits.hasMatch()) return std::nullopt;
        patched["value"] = digits.captured(1).toLongLong();
        return patched;
    }
    if (instruction.contains(QStringLiteral("negative"), Qt::CaseInsensitive)) return std::nullopt;
    if (row.value("type", "") == "ladder") {
        if (!digits.hasMatch()) return std::nullopt;
        SheetJson params = row.value("params", SheetJson::object());
        params["step1"] = digits.captured(1).toStdString() + "|email|polite";
        patched["params"] = params;
        return patched;
    }
    QString value = instruction.trimmed();
    static const QRegularExpression lead(QStringLiteral("^(make it|change it to|use|say)\\s+"), QRegularExpression::CaseInsensitiveOption);
    value.remove(lead);
    if (value.isEmpty()) return std::nullopt;
    patched["value"] = value.toStdString();
    return patched;
}

loopback::Reply patchSheetRow(const SheetJson& body)
{
    SheetJson* sheet = sheetById(sheetText(body, "sheetId"));
    if (!sheet) return sheetReply(404, SheetJson{{"message", "I can't find that plan any more."}});
    if (sheet->value("approved", false)) return sheetReply(409, SheetJson{{"message", "That plan is locked in."}});
    const std::string rowKey = sheetText(body, "rowKey");
    for (SheetJson& row : (*sheet)["rows"]) {
        if (row.value("key", "") != rowKey) continue;
        const QString instruction = QString::fromStdString(sheetText(body, "instruction"));
        const std::optional<SheetJson> patched = rewrittenRow(row, instruction);
        if (!patched)
            return sheetReply(422, SheetJson{{"data", SheetJson{{"message", "I couldn't tell what to change there. Try a number or a new wording."}}}});
        const SheetJson previous = row;
        row = *patched;
        qInfo().noquote() << "[local_backend] plan sheet row rewritten" << QString::fromStdString(rowKey);
        return sheetReply(200, SheetJson{{"data", SheetJson{{"patched", *patched}, {"previous", previous},
                                                             {"summary", "I changed it as you asked."}}}});
    }
    return sheetReply(404, SheetJson{{"message", "I can't find that row any more."}});
}

std::optional<loopback::Reply> planSheetEndpoints(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    const bool get = request.method == QLatin1String("GET");
    const bool post = request.method == QLatin1String("POST");
    PlanSheetStore& store = sheetStore();
    if (get && request.path == QLatin1String("/onboarding/plan-sheets")) {
        if (store.reads++ == 0)
            return sheetReply(200, SheetJson{{"data", SheetJson{{"status", "generating"}, {"sheets", SheetJson::array()}}}});
        return sheetReply(200, SheetJson{{"data", SheetJson{{"status", "ready"},
                                                             {"sheets", store.sheets},
                                                             {"generatedAt", demo_dates::shifted("2026-03-04T09:00:00Z")},
                                                             {"degraded", false}}}});
    }
    if (post) {
        if (const std::optional<std::string> id = approvedSheetId(request.path)) {
            SheetJson* sheet = sheetById(*id);
            if (!sheet) return sheetReply(404, SheetJson{{"message", "No such plan."}});
            if (sheet->value("approved", false)) return sheetReply(409, SheetJson{{"message", "Already approved."}});
            const SheetJson body = SheetJson::parse(request.body.toStdString(), nullptr, false);
            if (body.is_object() && body.contains("rows") && body["rows"].is_array()) (*sheet)["rows"] = body["rows"];
            if (body.is_object() && body.contains("questions") && body["questions"].is_array()) (*sheet)["questions"] = body["questions"];
            const std::string at = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
            (*sheet)["approved"] = true;
            (*sheet)["approvedAt"] = at;
            qInfo().noquote() << "[local_backend] plan sheet approved" << QString::fromStdString(*id) << QString::fromUtf8(request.body);
            if (everySheetApproved()) local_onboarding::advancePast(QStringLiteral("plan-sheets"));
            return sheetReply(200, SheetJson{{"data", SheetJson{{"sheetId", *id}, {"approved", true}, {"approvedAt", at}}}});
        }
        if (request.path == QLatin1String("/onboarding/patch-row")) {
            const SheetJson body = SheetJson::parse(request.body.toStdString(), nullptr, false);
            if (sheetText(body, "surface") == "plan-sheet") return patchSheetRow(body);
        }
    }
    return std::nullopt;
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(plan_sheets, planSheetEndpoints)
