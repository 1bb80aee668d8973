#pragma once

// One save per rule at a time. The edits that are a choice (the importance, the scope, the
// response list) are shown at once and stored one request after the other: an edit handed in
// while the rule's save is on its way waits, a newer edit of the same kind replaces it, and it
// goes out when that save has ended. Only when nothing waits any more is the outcome settled:
// the reply to the newest request, or, when that failed, the last rule the server confirmed,
// so the screen never shows an older answer after a newer ask and two quick edits are never
// stored in the older order.

#include "models/decision.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// One wanted state of one part of a rule.
struct DecisionEdit {
    enum class Kind { priority, boundTo, actions };
    Kind kind = Kind::actions;
    DecisionPriority priority = DecisionPriority::MEDIUM;
    QStringList boundTo;
    QList<DecisionAction> actions;

    static DecisionEdit ofPriority(DecisionPriority priority);
    static DecisionEdit ofBoundTo(QStringList boundTo);
    static DecisionEdit ofActions(QList<DecisionAction> actions);
};

class DecisionSaveSequencer {
public:
    // Stores one edit; none when the save failed.
    using Send = std::function<QCoro::Task<std::optional<Decision>>(QString ruleId, DecisionEdit edit)>;
    struct Outcome {
        DecisionEdit::Kind lastKind = DecisionEdit::Kind::actions;
        std::optional<Decision> reply; // the newest request's
        Decision confirmed;            // the last rule the server confirmed
        // The kinds whose newest wanted state the server refused (the last one's included).
        QList<DecisionEdit::Kind> refused;
    };
    using Settled = std::function<void(const QString& ruleId, const Outcome& outcome)>;
    // Told once the edit's own request (or the newer edit that replaced it) has ended.
    using Done = std::function<void(bool stored)>;

    DecisionSaveSequencer(Send send, Settled settled);
    ~DecisionSaveSequencer();
    DecisionSaveSequencer(const DecisionSaveSequencer&) = delete;
    DecisionSaveSequencer& operator=(const DecisionSaveSequencer&) = delete;

    // confirmed: the rule as the server holds it now, taken the first time the rule is saved;
    // after that the sequencer keeps the server's replies.
    void want(const QString& ruleId, DecisionEdit edit, const Decision& confirmed, Done done = {});
    bool isSaving(const QString& ruleId) const;

private:
    struct Pending {
        DecisionEdit edit;
        QList<Done> done;
    };
    struct Rule {
        bool inFlight = false;
        QList<Pending> waiting; // at most one per kind, in the order first asked
        Decision confirmed;
        QList<DecisionEdit::Kind> refused;
    };
    QCoro::Task<void> run(QString ruleId, Pending pending);

    Send m_send;
    Settled m_settled;
    QHash<QString, Rule> m_rules;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
