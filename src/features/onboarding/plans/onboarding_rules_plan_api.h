#pragma once

// The rules plan: the attention rules the service generated from the user's goals (what the
// assistant flags for the user, each with how much it matters, what it does and the streams it
// applies to; what it skips), a floor of short labels of what it always does and a judge text;
// and its one commit. The client holds the engine its page chose and nothing else.
//
// Unlike the decisions plan, both replies must be {"data": {...}}; anything else fails with a
// plain error. The readers are strict about kinds (a "committedAt" that is no text fails the
// read) but drop the items of a list that are not text, and the row entries that are no map.
// The rows are mutable: the page changes them in place and commits them as they stand.

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>
#include <string>

class HttpEngine;

struct RulesPlanFlagRow {
    QString key;
    QString condition;
    QString matters = QStringLiteral("routine");
    QStringList streams;
    QString action;
    bool selected = true;

    static RulesPlanFlagRow fromJson(const Json& json);
    // {"key","condition","matters","streams","action","selected"}, every key always.
    Json toJson() const;
};

struct RulesPlanSkipRow {
    QString key;
    QString condition;
    QStringList streams;
    bool selected = true;

    static RulesPlanSkipRow fromJson(const Json& json);
    // {"key","condition","streams","selected"}, every key always.
    Json toJson() const;
};

struct RulesPlanData {
    QStringList floorLabels;
    QList<RulesPlanFlagRow> flag;
    QList<RulesPlanSkipRow> skip;
    QString judgeText;
    std::optional<QString> committedAt;
    bool degraded = false;
    bool generating = false;

    static RulesPlanData fromJson(const Json& json);
};

struct CommitRulesPlanResult {
    QString committedAt;
    QStringList decisionIds;
    std::optional<int> flagMinted;
    std::optional<int> skipMinted;
    std::optional<bool> judgeMinted;

    static CommitRulesPlanResult fromJson(const Json& json);
};

// 409 on the read: the user has not chosen goals yet. Carries the server's message when it sent one.
class RulesPlanNoGoalsException : public std::exception {
public:
    explicit RulesPlanNoGoalsException(std::optional<QString> message);
    const std::optional<QString>& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    std::optional<QString> m_message;
    std::string m_what;
};

// 409 on the commit: the rules were committed before.
class RulesPlanConflictException : public std::exception {
public:
    const char* what() const noexcept override { return "RulesPlanConflictException: already committed"; }
};

// 400 on the commit: the server's message, or "Validation error".
class RulesPlanValidationException : public std::exception {
public:
    explicit RulesPlanValidationException(QString message);
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

class OnboardingRulesPlanApi {
public:
    static constexpr const char* kUnexpectedRead = "Unexpected response from rules-plan.";
    static constexpr const char* kUnexpectedCommit = "Unexpected response from rules-plan commit.";

    explicit OnboardingRulesPlanApi(std::shared_ptr<HttpEngine> engine);

    const std::shared_ptr<HttpEngine>& engine() const { return m_engine; }

    // GET /onboarding/rules-plan. 409 throws RulesPlanNoGoalsException; a reply without a "data"
    // map throws std::runtime_error(kUnexpectedRead); other failures propagate.
    QCoro::Task<RulesPlanData> getRulesPlan() const;
    // POST /onboarding/rules-plan/commit {"flag": [...], "skip": [...], "judge": {"text"}} with
    // every row, selected or not. 409 throws RulesPlanConflictException, 400
    // RulesPlanValidationException; a reply without a "data" map throws
    // std::runtime_error(kUnexpectedCommit); other failures propagate.
    QCoro::Task<CommitRulesPlanResult> commitRulesPlan(QList<RulesPlanFlagRow> flag, QString judgeText,
                                                       QList<RulesPlanSkipRow> skip) const;

private:
    std::shared_ptr<HttpEngine> m_engine;
};
