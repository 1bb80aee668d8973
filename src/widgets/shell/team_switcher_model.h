#pragma once

#include "models/session_context.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppServices;

// Switching the workspace through the switching page of a root's router, one switch at a time
// per root: a switch asked for while another runs (until 500 ms after its navigation) is ignored.
class TeamSwitch {
public:
    // "/switching?target=<leader name>", with the membership for the switching page.
    static bool toTeam(AppServices& services, const SessionTeamMembership& membership);
    // "/switching?target=your%20account".
    static bool toPersonal(AppServices& services);
    static bool running(AppServices& services);
};

// The team switcher under the top bar's team pill: the user's teams filtered by the search
// text, the active one marked, and the personal workspace row.
class TeamSwitcherModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by KitParts.teamSwitcher, over the root of the view that shows it")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(bool personalActive READ personalActive NOTIFY activeChanged)
    Q_PROPERTY(QString personalSubtitle READ personalSubtitle NOTIFY activeChanged)
    // The team pill: the active leader's name, or "yourself" in the personal workspace; shown
    // only when the user has teams or an active team.
    Q_PROPERTY(QString workingFor READ workingFor NOTIFY activeChanged)
    Q_PROPERTY(bool pillShown READ pillShown NOTIFY activeChanged)
    // The pill's parts: the current leader's initial ("T" for an empty name; empty in the
    // personal workspace) and the chevron, shown only when more than one team is counted.
    Q_PROPERTY(bool teamCurrent READ teamCurrent NOTIFY activeChanged)
    Q_PROPERTY(QString activeInitial READ activeInitial NOTIFY activeChanged)
    Q_PROPERTY(bool chevronShown READ chevronShown NOTIFY activeChanged)
public:
    enum Role {
        LeaderNameRole = Qt::UserRole + 1,
        LeaderEmailRole,
        InitialRole,
        RoleNameRole,
        PermissionsRole,
        ActiveRole,
        PermissionsLabelRole,
        PrimaryRole
    };

    static constexpr const char* kEmptyText = "No teams match your search";

    // Without a root: shows what it is given and switches nothing.
    explicit TeamSwitcherModel(QObject* parent = nullptr);
    // The session's memberships and the team context of the given root, followed as they change.
    explicit TeamSwitcherModel(AppServices& services, QObject* parent = nullptr);

    void setMemberships(QList<SessionTeamMembership> memberships);
    void setActiveLeaderId(std::optional<QString> leaderId);

    QString query() const { return m_query; }
    void setQuery(const QString& query);
    bool personalActive() const { return !m_activeLeaderId.has_value(); }
    QString personalSubtitle() const;
    QString workingFor() const;
    bool pillShown() const { return !m_all.isEmpty() || m_activeLeaderId.has_value(); }
    bool teamCurrent() const { return m_activeLeaderId.has_value(); }
    QString activeInitial() const;
    bool chevronShown() const { return m_all.size() > 1; }
    // The first letter of a leader's name in capitals, "T" for an empty name.
    static QString initialOf(const QString& leaderName);
    // "<n> permissions": how many of the counted flags the membership grants.
    static QString permissionsLabel(const SessionTeamMembership& membership);

    // Whether a membership stays for the query (already trimmed and lower-cased).
    static bool matches(const SessionTeamMembership& membership, const QString& query);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Tapping a row: switches to a team that is not the active one; true when it did (the
    // popup then closes).
    Q_INVOKABLE bool select(int row);
    Q_INVOKABLE bool selectPersonal();
    // The switch sheet's personal account card: always offered, also when the personal
    // workspace is already current.
    Q_INVOKABLE void switchToPersonal();

Q_SIGNALS:
    void queryChanged();
    void countChanged();
    void activeChanged();

private:
    void refilter();
    void attach(AppServices* services);
    void followTeamContext();
    // The teams the pill counts: the held session context's memberships when it has a list,
    // else the team context's.
    void recount();

    AppServices* m_services = nullptr;

    QList<SessionTeamMembership> m_all;
    QList<SessionTeamMembership> m_shown;
    std::optional<QString> m_activeLeaderId;
    QString m_activeName;
    QString m_query;
};
