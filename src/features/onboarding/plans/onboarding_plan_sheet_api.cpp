/*
 * Reads the plan sheets and approves them one at a time, turning certain HTTP statuses into
 * exceptions the page can tell apart. A read unpacks the reply's "data" map into sheets, each of
 * which reads its own rows and questions. An approval runs the other way, writing rows and
 * questions back through toJson. The class methods forward to free coroutines that receive the
 * engine and clock as arguments, so a running request doesn't depend on the API object.
 */
#include "features/onboarding/plans/onboarding_plan_sheet_api.h"

#include "net/http_engine.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/plans/plan_reply_shape.h"
#include "utils/clock.h"
#include "utils/json_read.h"
#include "utils/path_segment.h"

namespace {

using namespace json::exact;

// Never throws over a wrong kind: a missing key, the number 1 and the text "true" all read as
// false.
bool sheetFlag(const Json& obj, std::string_view key)
{
    const Json* value = at(obj, key);
    return value && value->is_boolean() && value->get<bool>();
}

// A list holding one map, a 5 and a null gives one record. Leniency ends at the entry itself: if a
// map inside has a text key of the wrong kind, the error from its fromJson still fails the whole
// read.
template <typename T>
QList<T> sheetRecords(const Json& obj, std::string_view key)
{
    QList<T> out;
    if (const Json* items = listIf(obj, key))
        for (const Json& item : *items)
            if (item.is_object()) out.append(T::fromJson(item));
    return out;
}

// Compared directly with 409 or 400 by the callers; an empty optional equals neither, so such a
// failure is rethrown unchanged.
std::optional<int> sheetStatusOf(const HttpFailure& failure) { return failure.statusCode(); }

QCoro::Task<PlanSheetsResponse> readPlanSheets(std::shared_ptr<HttpEngine> engine)
{
    std::optional<HttpResponse> response;
    try {
        response = co_await engine->get(QStringLiteral("/onboarding/plan-sheets"));
    } catch (const HttpFailure& failure) {
        if (sheetStatusOf(failure) == 409) throw PlanSheetsNoGoalsException();
        throw;
    }
    if (!response->data.is_object()) {
        qCDebug(lcOnboarding).noquote() << QStringLiteral("[PlanSheetApi] unexpected GET shape: ")
                                               + plan_reply::describeShape(*response);
        co_return PlanSheetsResponse::empty();
    }
    // A map body without "data" is not read as the payload itself, unlike in the decisions plan.
    // The pointer leads into response, which therefore has to stay alive until fromJson is done.
    const Json* data = objectIf(response->data, "data");
    co_return data ? PlanSheetsResponse::fromJson(*data) : PlanSheetsResponse::empty();
}

// The clock is a plain pointer read after the wait, so it must outlive the request; the engine is
// kept alive by its shared pointer.
QCoro::Task<PlanSheetApproveResult> sendApproval(std::shared_ptr<HttpEngine> engine, Clock* clock, QString sheetId,
                                                 QList<PlanSheetRow> rows, QList<PlanSheetQuestion> questions)
{
    Json body = Json::object();
    Json rowList = Json::array();
    for (const PlanSheetRow& row : rows) rowList.push_back(row.toJson());
    Json questionList = Json::array();
    for (const PlanSheetQuestion& question : questions) questionList.push_back(question.toJson());
    // Both keys are sent even when their lists are empty.
    body["rows"] = std::move(rowList);
    body["questions"] = std::move(questionList);
    std::optional<HttpResponse> response;
    try {
        response = co_await engine->post(QStringLiteral("/onboarding/plan-sheets/") + pathSegment(sheetId) + QStringLiteral("/approve"),
                                         std::move(body));
    } catch (const HttpFailure& failure) {
        if (sheetStatusOf(failure) == 409) throw PlanSheetAlreadyApprovedException();
        if (sheetStatusOf(failure) == 400) {
            // The user sees the server's own message if the body is a map with a text "message",
            // and the fixed note otherwise.
            const Json reply = failure.body();
            const std::optional<QString> message = reply.is_object() ? textIf(reply, "message") : std::nullopt;
            throw PlanSheetValidationException(message.value_or(QString::fromLatin1(OnboardingPlanSheetApi::kRefusedNote)));
        }
        throw;
    }
    // The local clock is used only when the "data" map is absent. A map without an approvedAt
    // gives an empty date instead.
    if (const Json* data = response->data.is_object() ? objectIf(response->data, "data") : nullptr)
        co_return PlanSheetApproveResult::fromJson(*data);
    // Local time with milliseconds and no zone offset, so five past two in the afternoon ends in
    // T14:05:00.000.
    co_return PlanSheetApproveResult{clock->now().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))};
}

} // namespace

PlanSheetRow PlanSheetRow::fromJson(const Json& json)
{
    PlanSheetRow row;
    row.key = text(json, "key");
    row.type = text(json, "type", row.type);
    row.label = text(json, "label");
    // Kept as raw JSON, so a number goes back as a number. A missing value and an explicit null
    // both end up null, and toJson leaves the key out for either.
    if (const Json* value = at(json, "value")) row.value = *value;
    // Params of another kind are dropped rather than failing the read, and are then absent from
    // the approval too.
    if (const Json* params = objectIf(json, "params")) row.params = *params;
    row.editableKeys = textItems(listIf(json, "editableKeys"));
    return row;
}

Json PlanSheetRow::toJson() const
{
    Json out = Json::object();
    json::put(out, "key", key);
    json::put(out, "type", type);
    json::put(out, "label", label);
    if (!value.is_null()) out["value"] = value;
    if (params) out["params"] = *params;
    if (!editableKeys.isEmpty()) out["editableKeys"] = json::fromStringList(editableKeys);
    return out;
}

PlanSheetQuestion PlanSheetQuestion::fromJson(const Json& json)
{
    PlanSheetQuestion question;
    question.key = text(json, "key");
    question.label = text(json, "label");
    question.kind = text(json, "kind", question.kind);
    question.options = textItems(listIf(json, "options"));
    // Stays unset for an unanswered question, and toJson then writes no "answer" key, which keeps
    // it distinct from an empty answer.
    question.answer = optText(json, "answer");
    return question;
}

Json PlanSheetQuestion::toJson() const
{
    Json out = Json::object();
    json::put(out, "key", key);
    json::put(out, "label", label);
    json::put(out, "kind", kind);
    if (!options.isEmpty()) out["options"] = json::fromStringList(options);
    json::putIf(out, "answer", answer);
    return out;
}

// The strategyId is read only for its kind check: the value is dropped, but a wrong kind fails the
// read.
PlanSheet PlanSheet::fromJson(const Json& json)
{
    PlanSheet sheet;
    sheet.sheetId = text(json, "sheetId");
    sheet.templateName = text(json, "template", sheet.templateName);
    sheet.title = text(json, "title");
    // Uses the strict list reader, while rows and questions go through the lenient sheetRecords.
    sheet.goalIds = textItems(optList(json, "goalIds"));
    (void)optText(json, "strategyId");
    sheet.rows = sheetRecords<PlanSheetRow>(json, "rows");
    sheet.questions = sheetRecords<PlanSheetQuestion>(json, "questions");
    sheet.approved = sheetFlag(json, "approved");
    sheet.approvedAt = optText(json, "approvedAt");
    return sheet;
}

// One shared constant, built on the first call: no sheets, not degraded and not generating. The
// read coroutine returns a copy of it.
const PlanSheetsResponse& PlanSheetsResponse::empty()
{
    static const PlanSheetsResponse none;
    return none;
}

PlanSheetsResponse PlanSheetsResponse::fromJson(const Json& json)
{
    PlanSheetsResponse response;
    // Only this exact text counts; a missing status or any other word means the sheets are no
    // longer being built.
    response.generating = text(json, "status") == QLatin1String("generating");
    response.sheets = sheetRecords<PlanSheet>(json, "sheets");
    response.generatedAt = text(json, "generatedAt");
    response.degraded = sheetFlag(json, "degraded");
    return response;
}

PlanSheetApproveResult PlanSheetApproveResult::fromJson(const Json& json)
{
    return PlanSheetApproveResult{textIf(json, "approvedAt").value_or(QString())};
}

// The full text is stored because what() returns a pointer into it, which must stay valid as long
// as the exception. m_message has to be declared before m_what, since members are initialised in
// declaration order and m_what reads it.
PlanSheetValidationException::PlanSheetValidationException(QString message)
    : m_message(std::move(message))
    , m_what("PlanSheetValidationException: " + m_message.toStdString())
{
}

// The clock is borrowed, not owned: it must outlive this object, its copies and any approval still
// running.
OnboardingPlanSheetApi::OnboardingPlanSheetApi(std::shared_ptr<HttpEngine> engine, Clock& clock)
    : m_engine(std::move(engine))
    , m_clock(&clock)
{
    Q_ASSERT(m_engine);
}

QCoro::Task<PlanSheetsResponse> OnboardingPlanSheetApi::getPlanSheets() const { return readPlanSheets(m_engine); }

QCoro::Task<PlanSheetApproveResult> OnboardingPlanSheetApi::approvePlanSheet(QString sheetId, QList<PlanSheetRow> rows,
                                                                             QList<PlanSheetQuestion> questions) const
{
    // Sheet id, rows and questions are moved into the coroutine's own parameters, so the caller
    // may change or drop its sheet while the approval is under way.
    return sendApproval(m_engine, m_clock, std::move(sheetId), std::move(rows), std::move(questions));
}
