#pragma once

// The three contents of the detail page that this file hosts: the decision draft (its card
// model is made once per action id and kept across the page's reloads), the paused automatic
// action and the generic proposal. They read the page controller's record and decide through
// its shared operations.

#include "pending_action_detail_controller.h"
#include "utils/json_fwd.h"
#include "features/pending_actions/detail/decision_draft_detail.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

class DecisionDraftContent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the pending action detail controller")
    Q_PROPERTY(PendingActionDetailController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(DecisionDraftDetailModel* detail READ detail CONSTANT)
    // The paused automatic action: its "summary", else the fallback sentence.
    Q_PROPERTY(QString agentSummary READ agentSummary NOTIFY recordChanged)
    // The generic proposal: the record's "reason" and the payload as text.
    Q_PROPERTY(QString genericReason READ genericReason NOTIFY recordChanged)
    Q_PROPERTY(QString genericPayloadText READ genericPayloadText NOTIFY recordChanged)

public:
    // The card model reads the time of the root handed in.
    explicit DecisionDraftContent(AppServices& services, QObject* parent = nullptr);
    ~DecisionDraftContent() override;

    PendingActionDetailController* controller() const { return m_controller; }
    void setController(PendingActionDetailController* controller);
    DecisionDraftDetailModel* detail() const { return m_detail; }
    QString agentSummary() const;
    QString genericReason() const;
    QString genericPayloadText() const;

    // The text of a generic payload: "(no payload)" when absent, a text as it is, a map as one
    // "key: value" line per entry, anything else in its plain form.
    static QString stringifyPayload(const Json* value);

Q_SIGNALS:
    void controllerChanged();
    void recordChanged();

private:
    void sync();

    QPointer<PendingActionDetailController> m_controller;
    DecisionDraftDetailModel* m_detail = nullptr;
};
