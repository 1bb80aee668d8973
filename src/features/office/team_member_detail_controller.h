#pragma once

// "/team/member/<userId>": one member of the team from the member-details reply: the header,
// the introduction, the permissions by area, the task counts, and "Edit" for someone allowed to
// manage the team. A 404 says "Member not found"; any other failure "Failed to load member
// details" with "Try Again". During a reload the skeleton shows under the title and the action
// of the details already held, and the assistant keeps their snapshot.

#include "features/office/team_member_detail_rules.h"
#include "net/client_reply.h"
#include "utils/json.h"
#include "view_models/page_view.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class AppServices;
class Router;
class SingleEntityScreenContext;

class TeamMemberDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool showsEdit READ showsEdit NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString phone READ phone NOTIFY changed)
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    Q_PROPERTY(QString initial READ initial NOTIFY changed)
    Q_PROPERTY(QString roleName READ roleName NOTIFY changed)
    Q_PROPERTY(int roleTone READ roleTone NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(int statusTone READ statusTone NOTIFY changed)
    Q_PROPERTY(bool isPrimary READ isPrimary NOTIFY changed)
    Q_PROPERTY(QString joinedTag READ joinedTag NOTIFY changed)
    Q_PROPERTY(QString introduction READ introduction NOTIFY changed)
    Q_PROPERTY(QVariantList permissionAreas READ permissionAreas NOTIFY changed)
    Q_PROPERTY(QVariantList taskCounts READ taskCounts NOTIFY changed)
public:
    using Fetch = std::function<QCoro::Task<ClientReply<Json>>(QString userId)>;

    struct Deps {
        AppServices& services;
        QPointer<Router> router{};
        // Whether "Edit" shows: the right to manage the team.
        std::function<bool()> mayManageTeam{};
        Fetch fetch{}; // the team service's details read by default
    };
    TeamMemberDetailController(QString userId, Deps deps, QObject* parent = nullptr);
    ~TeamMemberDetailController() override;

    PageView::State view() const;
    QString title() const;
    bool showsEdit() const;
    bool refreshing() const { return m_loading && m_details.has_value(); }
    QString errorText() const { return m_error; }
    QString name() const { return team_detail::text(details(), "name", QStringLiteral("Unknown")); }
    QString email() const { return team_detail::text(details(), "email"); }
    QString phone() const { return team_detail::text(details(), "phone"); }
    QString avatar() const { return team_detail::text(details(), "avatar"); }
    QString initial() const { return team_look::initial(team_detail::text(details(), "name")); }
    QString role() const { return team_detail::text(details(), "role", QStringLiteral("MEMBER")); }
    QString roleName() const;
    int roleTone() const { return int(team_look::roleTone(role())); }
    QString status() const { return team_detail::text(details(), "status", QStringLiteral("ACTIVE")); }
    int statusTone() const { return int(team_look::statusTone(status())); }
    bool isPrimary() const;
    QString joinedTag() const { return team_detail::joinedTag(details()); }
    QString introduction() const { return team_detail::text(details(), "introduction"); }
    QVariantList permissionAreas() const;
    QVariantList taskCounts() const;
    const std::optional<Json>& heldDetails() const { return m_details; }
    const QString& userId() const { return m_userId; }
    const SingleEntityScreenContext& screenContext() const { return *m_screen; }

    Q_INVOKABLE void load();
    // Pushes the edit page over this one.
    Q_INVOKABLE void edit();

Q_SIGNALS:
    void changed();
    void settled();

private:
    QCoro::Task<void> runLoad();
    const Json& details() const;

    QString m_userId;
    Deps m_deps;
    std::unique_ptr<SingleEntityScreenContext> m_screen;
    std::optional<Json> m_details;
    bool m_loading = true;
    QString m_error;
    quint64 m_generation = 0;
};
