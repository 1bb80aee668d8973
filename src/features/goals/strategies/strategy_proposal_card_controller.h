#pragma once

// Behind the card of a strategy the assistant proposed and that has not run yet: what it shows
// (the name, the narrative, the counted scope, when it would check in) and its accept, which
// runs the host's accept action once at a time. The card sends nothing itself. While accepting,
// both buttons are off; a failed accept turns them on again and passes the failure on; when the
// host drops the card on success (the strategy now runs), nothing more happens.

#include "models/strategy.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class StrategyProposalCardController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The page that shows a proposal makes its card's state.")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString narrative READ narrative NOTIFY changed)
    Q_PROPERTY(QStringList scopeChips READ scopeChips NOTIFY changed)
    Q_PROPERTY(bool hasCadence READ hasCadence NOTIFY changed)
    Q_PROPERTY(QStringList cadenceLines READ cadenceLines NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    Q_PROPERTY(bool accepting READ accepting NOTIFY changed)
    Q_PROPERTY(QString acceptLabel READ acceptLabel NOTIFY changed)
public:
    using AcceptAction = std::function<QCoro::Task<void>()>;
    using SkipAction = std::function<void()>;

    StrategyProposalCardController(Strategy strategy, AcceptAction accept, SkipAction skip, bool canManage,
                              QObject* parent = nullptr);

    void setStrategy(Strategy strategy);
    void setCanManage(bool canManage);

    // The name, or "(Untitled strategy)".
    QString title() const;
    // The narrative, or "I'll fill the play in once you share more.".
    QString narrative() const;
    // "<n> goal(s)", "<n> subject(s)", "<n> playbook(s)" from the identifiers.
    QStringList scopeChips() const;
    bool hasCadence() const;
    // "First signal expected in …", "Outcome expected in …", "Review on <schedule>".
    QStringList cadenceLines() const;
    bool canManage() const { return m_canManage; }
    bool accepting() const { return m_accepting; }
    // "Accept and run this", or "Starting…" while accepting.
    QString acceptLabel() const;

    // "Accept and run this": nothing while accepting or without the permission.
    Q_INVOKABLE void accept();
    // "Skip for now": nothing while accepting or without the permission.
    Q_INVOKABLE void skip();
    // What accept() runs; a failure of the action is passed on to the caller.
    QCoro::Task<void> runAccept();

Q_SIGNALS:
    void changed();

private:
    Strategy m_strategy;
    AcceptAction m_accept;
    SkipAction m_skip;
    bool m_canManage = false;
    bool m_accepting = false;
};
