#pragma once

// One project's page: its header (name, status, brief, due date), the items linked to it grouped
// by kind and the files attached to it. The project, its members and its context load side by
// side and each writes only its own part; a failed members or context load keeps what was shown,
// a failed project load shows the error. A load started later always wins over an earlier one.

#include "models/project.h"
#include "view_models/reloaded_list.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class DioClient;

class ProjectDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY changed)
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool hasHeader READ hasHeader NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(int statusTone READ statusTone NOTIFY changed)
    Q_PROPERTY(QString brief READ brief NOTIFY changed)
    Q_PROPERTY(QString dueText READ dueText NOTIFY changed)
    Q_PROPERTY(bool membersLoading READ membersLoading NOTIFY changed)
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    Q_PROPERTY(bool contextLoading READ contextLoading NOTIFY changed)
    Q_PROPERTY(QStringList files READ files NOTIFY changed)
    Q_PROPERTY(bool showsFiles READ showsFiles NOTIFY changed)
public:
    enum class ViewState { Loading, Content, Error };
    Q_ENUM(ViewState)

    // One group of linked items: the kind as it came, its heading, its members in arrival order.
    struct Group {
        QString kind;
        QString heading;
        QList<ProjectMember> members;
    };
    // The five known kinds first ("note", "routine", "sequence", "subject", "task"), then every
    // other kind in the order its first member arrived.
    static QList<Group> groupMembers(const QList<ProjectMember>& members);
    // "Notes", "Scheduled check-ins", "Follow-up plans", "Tracked topics", "Tasks", else the kind.
    static QString kindHeading(const QString& kind);
    static QString kindIcon(const QString& kind);

    // The page of the project of that id (the route's ":id"), read through http, the root's
    // client, which outlives the page.
    ProjectDetailController(DioClient& http, QString projectId, QObject* parent = nullptr);

    QString projectId() const { return m_projectId; }
    void setProjectId(const QString& id);
    ViewState viewState() const;
    QString title() const;
    QString errorText() const { return m_error; }
    bool hasHeader() const { return m_project.has_value(); }
    QString statusLabel() const;
    int statusTone() const;
    QString brief() const;
    QString dueText() const;
    bool membersLoading() const { return m_membersLoading; }
    // Each group as {heading, rows: [{name, role, icon}]}.
    QVariantList groups() const;
    bool contextLoading() const { return m_contextLoading; }
    QStringList files() const;
    // The files section: while the context loads, or when the held context has files.
    bool showsFiles() const { return m_contextLoading || !files().isEmpty(); }
    const QList<ProjectMember>& members() const { return m_members; }

    Q_INVOKABLE void start();
    // Starts the three loads and returns at once (pull to refresh, "Try again").
    Q_INVOKABLE void reload();

    // The three loads side by side, ending when all have; reload() runs it in the background.
    QCoro::Task<void> loadParts();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> loadProject(int ticket);
    QCoro::Task<void> loadMembers(int ticket);
    QCoro::Task<void> loadContext(int ticket);

    DioClient& m_http;
    QString m_projectId;
    std::optional<Project> m_project;
    QList<ProjectMember> m_members;
    std::optional<ProjectContext> m_context;
    QString m_error; // null when there is none
    reloaded_list::Generation m_loads;
    bool m_projectLoading = true;
    bool m_membersLoading = true;
    bool m_contextLoading = true;
    bool m_started = false;
};
