#pragma once

// The decisions plan: the decision rules the service generated from the user's goals, grouped by
// area (which condition the assistant flags, how urgently, which streams it watches for it and
// what it does), a floor of things it always does and a judge text for everything else; and its
// one commit. The client holds the engine its page chose and nothing else.
//
// Replies come as {"data": {...}} or bare: "data" is read when it is a map, else the body. The
// readers are strict: a present key of the wrong kind fails the whole read with json::TypeError
// ("floor" that is no map, a number among "items", "streams" or "actions"); a null takes the
// default; group and row entries that are not maps are skipped.
//
// The rows are mutable: the page ticks, unticks and rewrites them in place and the commit is
// built from those same rows.

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>

class HttpEngine;

struct DecisionRowDto {
    QString rowKey;
    QString condition;
    QString severity = QStringLiteral("routine");
    QStringList streams;
    QStringList actions;
    bool ticked = true;
    bool editable = true;
    // Set once the row editor rewrote the row; never on the wire.
    bool edited = false;

    static DecisionRowDto fromJson(const Json& json);
    // {"rowKey","ticked"}, then "condition" and "actions" only once edited. Severity and streams
    // never go out.
    Json toCommitJson() const;
    // The row as the plan's reply carries it: {"rowKey","condition","severity","streams",
    // "actions","ticked","editable"}, every key always.
    Json toJson() const;
};

struct DecisionGroupDto {
    QString key;
    QString title;
    QList<DecisionRowDto> rows;

    static DecisionGroupDto fromJson(const Json& json);
    // {"key","title","rows"}, each row as toJson of the row writes it.
    Json toJson() const;
    int tickedCount() const;
};

struct DecisionsPlanResponse {
    QString floorLabel;
    QStringList floorItems;
    QList<DecisionGroupDto> groups;
    QString judgeText;
    std::optional<QString> committedAt;
    bool degraded = false;
    std::optional<QString> degradedReason;
    bool generating = false;

    static DecisionsPlanResponse fromJson(const Json& json);
    // The ticked rows over every group, counted on each call.
    int tickedRowCount() const;
};

struct DecisionsPlanCommitResult {
    QString committedAt;
    QStringList decisionIds;
    int minted = 0;
    int skipped = 0;

    static DecisionsPlanCommitResult fromJson(const Json& json);
};

// 409 on the commit: the plan was committed before.
class DecisionsPlanConflictException : public std::exception {
public:
    const char* what() const noexcept override { return "DecisionsPlanConflictException: already committed"; }
};

class OnboardingDecisionsPlanApi {
public:
    explicit OnboardingDecisionsPlanApi(std::shared_ptr<HttpEngine> engine);

    const std::shared_ptr<HttpEngine>& engine() const { return m_engine; }

    // GET /onboarding/decisions-plan. A body that is no map reads as the empty plan (logged by
    // its kind and size); failures propagate unchanged.
    QCoro::Task<DecisionsPlanResponse> getDecisionsPlan() const;
    // POST /onboarding/decisions-plan/commit {"groups": groups, "judgeText": judgeText}; groups
    // is a list of objects already in commit form. 409 throws DecisionsPlanConflictException,
    // other failures propagate; a body that is no map gives the empty result.
    QCoro::Task<DecisionsPlanCommitResult> commitDecisionsPlan(Json groups, QString judgeText) const;

private:
    std::shared_ptr<HttpEngine> m_engine;
};
