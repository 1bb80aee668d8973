#pragma once

// One save per rule at a time. A wanted state handed in while the rule's save is on its way
// waits (a newer one replaces it) and goes out when that save has ended; only the reply to the
// newest wanted state is settled, so the screen never shows an older answer after a newer ask.
// The last state the server confirmed is kept per rule, for a failure to fall back to.

#include "models/decision.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DecisionSaveSequencer {
public:
    // Sends one wanted response list; none when the save failed.
    using Send = std::function<QCoro::Task<std::optional<Decision>>(QString ruleId, QList<DecisionAction> actions)>;
    // The newest save of a rule ended: the rule the server returned, or none with the last list
    // it confirmed.
    using Settled = std::function<void(const QString& ruleId, const std::optional<Decision>& reply,
                                       const QList<DecisionAction>& confirmed)>;

    DecisionSaveSequencer(Send send, Settled settled);
    ~DecisionSaveSequencer();
    DecisionSaveSequencer(const DecisionSaveSequencer&) = delete;
    DecisionSaveSequencer& operator=(const DecisionSaveSequencer&) = delete;

    // confirmed: what the server holds now, taken the first time the rule is saved.
    void want(const QString& ruleId, QList<DecisionAction> actions, const QList<DecisionAction>& confirmed);
    bool isSaving(const QString& ruleId) const;

private:
    struct Rule {
        bool inFlight = false;
        std::optional<QList<DecisionAction>> waiting;
        QList<DecisionAction> confirmed;
    };
    QCoro::Task<void> run(QString ruleId, QList<DecisionAction> actions);

    Send m_send;
    Settled m_settled;
    QHash<QString, Rule> m_rules;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
