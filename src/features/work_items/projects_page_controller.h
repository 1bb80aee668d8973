#pragma once

// The projects page: the user's projects loaded whole (and again after every change), a search
// over their names, a row menu by status (mark done and set aside for an active project, remove
// for every project, asked first), the project's page and its manuscript in the studio. A load
// started later always wins: the reply of an earlier one that comes after it is dropped.

#include "models/project.h"
#include "view_models/reloaded_list.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class DioClient;

class Router;
class ToastQueue;

class ProjectsPageController : public QObject {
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
    enum class Action { MarkDone, SetAside, Remove };
    Q_ENUM(Action)

    // router: where a project or its manuscript opens; none: they open nowhere. The projects are
    // read and changed through http, the root's client, which outlives the page.
    ProjectsPageController(DioClient& http, ToastQueue& toasts, Router* router, QObject* parent = nullptr);

    ViewState viewState() const;
    QString errorText() const { return m_list.error(); }
    bool controlsVisible() const { return m_list.controlsShown(); }
    QString searchText() const { return m_list.search(); }
    void setSearchText(const QString& text);
    // One map per shown project: projectId, name, statusLabel, statusTone (ElegantTone), brief
    // (trimmed), meta, showsStudio.
    QVariantList rows() const;
    QList<Project> shown() const { return m_list.shown(); }
    const QList<Project>& loaded() const { return m_list.loaded(); }

    // "Due 5 Mar 2026 · 2 items"; empty when there is neither a date nor a linked item.
    static QString metaLine(const Project& project);
    static QList<Action> actionsFor(ProjectStatus status);

    Q_INVOKABLE void start();
    // Every load passes through the skeleton again ("Try again", pull to refresh, after actions).
    Q_INVOKABLE void reload();
    // The row menu of a project, as popup rows whose values are Action.
    Q_INVOKABLE QVariantList menuItems(const QString& projectId) const;
    // A row menu choice; a removal first asks (removeQuestionRequested).
    Q_INVOKABLE void choose(const QString& projectId, int action);
    // The answer to the removal question: only true removes.
    Q_INVOKABLE void answerRemove(bool confirmed);
    // "/projects/<id>".
    Q_INVOKABLE void openProject(const QString& projectId);
    // The manuscript editor with the project named in its payload; nothing without an upload id.
    Q_INVOKABLE void openStudio(const QString& projectId);

    // One load through the skeleton; reload() runs it in the background. Its reply is dropped
    // when a later load started meanwhile or the page has gone.
    QCoro::Task<void> load();

Q_SIGNALS:
    void changed();
    void removeQuestionRequested(const QString& title);

private:
    const Project* find(const QString& projectId) const;
    QCoro::Task<void> runUpdate(Project project, Action action);
    QCoro::Task<void> runRemove(Project project);

    DioClient& m_http;
    ToastQueue& m_toasts;
    QPointer<Router> m_router;
    reloaded_list::State<Project> m_list;
    QString m_pendingRemove;
    bool m_started = false;
};
