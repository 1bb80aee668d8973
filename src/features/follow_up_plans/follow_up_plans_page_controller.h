#pragma once

// The follow-up plans page: every plan the server has, loaded whole and again after every
// change, a search over their names, a row menu by status (pause an active plan, resume a paused
// one, archive any plan not archived yet, asked first) and the way to a plan's page and to the
// library. A load started later always wins: the reply of an earlier one is dropped.

#include "features/follow_up_plans/follow_up_plan_records.h"
#include "features/follow_up_plans/sequences_service.h"
#include "view_models/reloaded_list.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Router;
class ToastQueue;

class FollowUpPlansPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    enum class ViewState { Loading, Error, Empty, List, NoMatch };
    Q_ENUM(ViewState)
    enum class Action { Pause, Resume, Archive };
    Q_ENUM(Action)

    // router: where a plan and the library open; none: they open nowhere.
    FollowUpPlansPageController(DioClient& http, ToastQueue& toasts, Router* router, QObject* parent = nullptr);

    ViewState viewState() const { return static_cast<ViewState>(m_list.body()); }
    QString errorText() const { return m_list.error(); }
    bool controlsVisible() const { return m_list.controlsShown(); }
    QString searchText() const { return m_list.search(); }
    void setSearchText(const QString& text);
    // One map per shown plan: planId, name, statusLabel, statusTone, description (trimmed), meta.
    QVariantList rows() const;
    QList<Sequence> shown() const { return m_list.shown(); }

    static QList<Action> actionsFor(SequenceStatus status);

    Q_INVOKABLE void start();
    // "Try again", pull to refresh: a load through the skeleton.
    Q_INVOKABLE void reload();
    // The row menu of a plan as popup rows whose values are Action; empty for an archived plan.
    Q_INVOKABLE QVariantList menuItems(const QString& planId) const;
    // A menu choice; the archive first asks (archiveQuestionRequested).
    Q_INVOKABLE void choose(const QString& planId, int action);
    // The answer to the archive question: only true archives.
    Q_INVOKABLE void answerArchive(bool confirmed);
    Q_INVOKABLE void openPlan(const QString& planId);
    Q_INVOKABLE void browseLibrary();

    QCoro::Task<void> load();

Q_SIGNALS:
    void changed();
    void archiveQuestionRequested(const QString& title);

private:
    const Sequence* find(const QString& planId) const;
    QCoro::Task<void> runAction(Sequence plan, Action action);

    SequencesService m_service;
    ToastQueue& m_toasts;
    QPointer<Router> m_router;
    reloaded_list::State<Sequence> m_list;
    QString m_pendingArchive;
    bool m_started = false;
};
