#pragma once

// One follow-up plan's page: the plan and its people read together (either failing fails the
// page), the plan card, and each person's run with a menu by its status (pause, resume, start
// over, stop) that changes only that run and reloads. A load started later always wins.

#include "features/follow_up_plans/follow_up_plan_records.h"
#include "features/follow_up_plans/sequences_service.h"
#include "view_models/reloaded_list.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Clock;
class ToastQueue;

class FollowUpPlanDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool hasPlan READ hasPlan NOTIFY changed)
    Q_PROPERTY(QVariantMap planCard READ planCard NOTIFY changed)
    Q_PROPERTY(QString peopleHeading READ peopleHeading NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    enum class ViewState { Loading, Error, Content };
    Q_ENUM(ViewState)
    enum class Action { Pause, Resume, StartOver, Stop };
    Q_ENUM(Action)

    FollowUpPlanDetailController(QString planId, DioClient& http, ToastQueue& toasts, const Clock& clock, QObject* parent = nullptr);

    ViewState viewState() const;
    QString errorText() const { return m_error; }
    // The plan's name; "Follow-up plan" without a plan.
    QString title() const;
    bool hasPlan() const { return m_plan.has_value(); }
    QVariantMap planCard() const;
    QString peopleHeading() const;
    // One map per run: runId, name, email (only when it differs from the name), statusLabel,
    // statusTone, progress, timing, hasMenu.
    QVariantList rows() const;
    const QList<SequenceEnrollment>& runs() const { return m_runs; }

    static QList<Action> actionsFor(EnrollmentStatus status);

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    Q_INVOKABLE QVariantList menuItems(const QString& runId) const;
    Q_INVOKABLE void choose(const QString& runId, int action);

    QCoro::Task<void> load();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> runChange(SequenceEnrollment run, Action action);

    QString m_planId;
    SequencesService m_service;
    ToastQueue& m_toasts;
    const Clock& m_clock;
    std::optional<Sequence> m_plan;
    QList<SequenceEnrollment> m_runs;
    QString m_error;
    bool m_loading = true;
    reloaded_list::Generation m_loads;
    bool m_started = false;
};
