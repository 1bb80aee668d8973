#pragma once

// The plan sheets: how the assistant will act on the goals that need it to act (reply windows,
// tone, reminder ladders, budgets), one titled sheet of rows and questions per goal or group of
// goals, each approved on its own. The client holds the engine its page chose and the clock that
// stamps an approval the server did not date.
//
// The readers are strict where the server's contract is: a text key holding another kind, or
// "goalIds" that is not a list, fails the whole read with json::TypeError. Lists of records that
// are not lists read empty and their entries of another kind are skipped; flags count only as the
// JSON value true.

#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>
#include <string>

class Clock;
class HttpEngine;

struct PlanSheetRow {
    QString key;
    QString type = QStringLiteral("text");
    QString label;
    // As sent: a whole number for thresholds, text for the other kinds; null when missing.
    Json value;
    // A map, or none (also for a value of another kind).
    std::optional<Json> params;
    QStringList editableKeys;

    bool valueEditable() const { return editableKeys.contains(QStringLiteral("value")); }
    static PlanSheetRow fromJson(const Json& json);
    // "key", "type", "label", then "value" and "params" when set, "editableKeys" when not empty.
    Json toJson() const;
};

struct PlanSheetQuestion {
    QString key;
    QString label;
    // "choice" or "budget"; every other kind shows as a choice.
    QString kind = QStringLiteral("choice");
    QStringList options;
    // A budget's answer is "no", "yes" or "yes:" and the monthly amount in digits.
    std::optional<QString> answer;

    bool isBudget() const { return kind == QLatin1String("budget"); }
    static PlanSheetQuestion fromJson(const Json& json);
    // "key", "label", "kind", then "options" when not empty and "answer" when set.
    Json toJson() const;
};

struct PlanSheet {
    QString sheetId;
    QString templateName = QStringLiteral("generic");
    QString title;
    QStringList goalIds;
    QList<PlanSheetRow> rows;
    QList<PlanSheetQuestion> questions;
    bool approved = false;
    std::optional<QString> approvedAt;

    bool isContentPlan() const { return templateName == QLatin1String("content-plan"); }
    static PlanSheet fromJson(const Json& json);
};

struct PlanSheetsResponse {
    QList<PlanSheet> sheets;
    QString generatedAt;
    bool degraded = false;
    // "status" is "generating": the server still builds the sheets (those sent are still read).
    bool generating = false;
    static const PlanSheetsResponse& empty();
    static PlanSheetsResponse fromJson(const Json& json);
};

struct PlanSheetApproveResult {
    QString approvedAt;
    static PlanSheetApproveResult fromJson(const Json& json);
};

// 409 on the read: the user has no committed goals.
class PlanSheetsNoGoalsException : public std::exception {
public:
    const char* what() const noexcept override { return "PlanSheetsNoGoalsException: no committed goals"; }
};

// 409 on an approval: the sheet was approved before.
class PlanSheetAlreadyApprovedException : public std::exception {
public:
    const char* what() const noexcept override { return "PlanSheetAlreadyApprovedException"; }
};

// 400 on an approval: the server's message for the user.
class PlanSheetValidationException : public std::exception {
public:
    explicit PlanSheetValidationException(QString message);
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

class OnboardingPlanSheetApi {
public:
    static constexpr const char* kRefusedNote = "That change did not go through.";

    OnboardingPlanSheetApi(std::shared_ptr<HttpEngine> engine, Clock& clock);

    const std::shared_ptr<HttpEngine>& engine() const { return m_engine; }

    // GET /onboarding/plan-sheets. Only a 2xx is a reply: a map "data" is read, any other map
    // gives the empty response, a body that is no map the empty response and a debug line (its
    // kind and size). 409 throws PlanSheetsNoGoalsException; every other failure propagates.
    QCoro::Task<PlanSheetsResponse> getPlanSheets() const;
    // POST /onboarding/plan-sheets/<id as one segment>/approve {"rows", "questions"}. A reply
    // without a "data" map is dated now (local time). 409 throws
    // PlanSheetAlreadyApprovedException, 400 PlanSheetValidationException; others propagate.
    QCoro::Task<PlanSheetApproveResult> approvePlanSheet(QString sheetId, QList<PlanSheetRow> rows,
                                                         QList<PlanSheetQuestion> questions) const;

private:
    std::shared_ptr<HttpEngine> m_engine;
    Clock* m_clock;
};
