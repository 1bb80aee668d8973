#pragma once

// What the person has done to one drafted goal: the texts they typed, the chips they chose and
// whether the card is in edit mode. Made once per card and kept for the card's life, so a
// redraw never loses an edit. The read view and the approval both come from editedSpec().

#include "models/proposals/goal_spec.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Clock;

class GoalProposalCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the interrupt card")
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString metricName READ metricName NOTIFY changed)
    Q_PROPERTY(QString metricUnit READ metricUnit NOTIFY changed)
    Q_PROPERTY(QString targetValueText READ targetValueText NOTIFY changed)
    Q_PROPERTY(QString targetDescription READ targetDescription NOTIFY changed)
    Q_PROPERTY(int metricDirection READ metricDirection NOTIFY changed)
    Q_PROPERTY(int targetKind READ targetKind NOTIFY changed)
    Q_PROPERTY(int horizonKind READ horizonKind NOTIFY changed)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY changed)
    Q_PROPERTY(QString notice READ notice CONSTANT)
    Q_PROPERTY(QString metricSummary READ metricSummary NOTIFY changed)
    Q_PROPERTY(QString targetSummary READ targetSummary NOTIFY changed)
    Q_PROPERTY(QString horizonSummary READ horizonSummary NOTIFY changed)
    Q_PROPERTY(QString targetValueError READ targetValueError NOTIFY changed)
    Q_PROPERTY(bool valid READ valid NOTIFY changed)
public:
    // clock: what "today" is for the horizon line.
    GoalProposalCardState(GoalSpec spec, std::optional<QString> existingGoalName, const Clock& clock,
                          QObject* parent = nullptr);

    bool editing() const { return m_editing; }
    QString name() const { return m_name; }
    QString metricName() const { return m_metricName; }
    QString metricUnit() const { return m_metricUnit; }
    QString targetValueText() const { return m_targetValue; }
    QString targetDescription() const { return m_targetDescription; }
    int metricDirection() const { return m_working.metricDirection; }
    int targetKind() const { return m_working.targetKind; }
    int horizonKind() const { return m_working.horizonKind; }

    // "Here's the update I drafted" for an update, else "Here's what I drafted for you".
    QString heading() const;
    // The trimmed name, shown large in read mode.
    QString heroTitle() const { return m_name.trimmed(); }
    // The update notice; empty for a new goal.
    QString notice() const;
    QString metricSummary() const;
    QString targetSummary() const;
    QString horizonSummary() const;
    // Set while the target value field holds text that is no number.
    QString targetValueError() const;
    bool valid() const { return targetValueError().isEmpty(); }

    Q_INVOKABLE void toggleEditing();
    Q_INVOKABLE void setName(const QString& text);
    Q_INVOKABLE void setMetricName(const QString& text);
    Q_INVOKABLE void setMetricUnit(const QString& text);
    Q_INVOKABLE void setTargetValueText(const QString& text);
    Q_INVOKABLE void setTargetDescription(const QString& text);
    Q_INVOKABLE void setMetricDirection(int direction);
    Q_INVOKABLE void setTargetKind(int kind);
    Q_INVOKABLE void setHorizonKind(int kind);

    // The goal as the person left it. Texts are trimmed; a cleared unit, value or description
    // is left out; an unreadable value keeps the draft's (valid() is false then, and the card
    // blocks its approval). A cleared metric name keeps the drafted one.
    GoalSpec editedSpec() const;
    const GoalSpec& draftedSpec() const { return m_drafted; }

Q_SIGNALS:
    void changed();

private:
    const Clock* m_clock;
    void setText(QString& field, const QString& text);

    GoalSpec m_drafted;
    GoalSpec m_working; // the chips' choices
    std::optional<QString> m_existingGoalName;
    bool m_editing = false;
    QString m_name;
    QString m_metricName;
    QString m_metricUnit;
    QString m_targetValue;
    QString m_targetDescription;
};
