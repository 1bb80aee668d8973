#pragma once

// The team invites card: rows of an e-mail address and a role, sent together ("Send invites")
// or as an empty list ("Skip — I'll invite my team later"). Every row must hold an address with
// an "@" and a "."; one bad row stops the send and marks only the bad rows. While a send or
// skip runs (and after one succeeded) nothing else can be started and rows cannot be added or
// removed. The completion callback is called once, with the save result.

#include "features/onboarding/walker/team_invites_api.h"

#include <QAbstractListModel>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// The rows, in order; edits change a row in place.
class TeamInviteRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the team invites card")
public:
    enum Role { EmailRole = Qt::UserRole + 1, RoleRole, RoleLabelRole, ErrorRole };

    struct Row {
        QString email;
        TeamInviteRole role = TeamInviteRole::editor;
        std::optional<QString> error;
    };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row>& rows() const { return m_rows; }
    void append();
    void remove(int row);
    void setEmail(int row, const QString& email);
    void setRole(int row, TeamInviteRole role);
    void setError(int row, std::optional<QString> error);

private:
    QList<Row> m_rows;
};

class TeamInvitesCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the team invites page")
    Q_PROPERTY(TeamInviteRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    using Done = std::function<void(TeamInvitesSaveResult)>;

    static constexpr const char* kEmailRequired = "Email is required";
    static constexpr const char* kMalformed = "Looks malformed";
    static constexpr const char* kRowsNeedFixing = "Some rows need fixing";
    static constexpr const char* kSendFailed = "Couldn't save invites — try again.";
    static constexpr const char* kSkipFailed = "Couldn't skip — try again.";

    TeamInvitesCardState(OnboardingTeamInvitesApi api, Done onDone, QObject* parent = nullptr);

    TeamInviteRowsModel* rows() { return &m_rows; }
    int rowCount() const { return int(m_rows.rows().size()); }
    bool saving() const { return m_saving; }
    QString error() const { return m_error.value_or(QString()); }
    // The role menu of a row whose role is `selected`: Admin, Editor, Viewer, each {value (the
    // role), label, icon "check", enabled, selected}.
    Q_INVOKABLE QVariantList roleMenu(int selected) const;

    Q_INVOKABLE void setEmail(int row, const QString& email) { m_rows.setEmail(row, email); }
    Q_INVOKABLE void setRole(int row, int role);
    Q_INVOKABLE void addRow();
    Q_INVOKABLE void removeRow(int row);
    Q_INVOKABLE void submit();
    Q_INVOKABLE void skip();

    // The invites of the rows, in order, or nothing when a row needs fixing (its error set).
    std::optional<QList<TeamInvite>> collect();

Q_SIGNALS:
    void changed();

private:
    void send(QList<TeamInvite> invites, const char* failureText);

    OnboardingTeamInvitesApi m_api;
    Done m_onDone;
    TeamInviteRowsModel m_rows;
    bool m_saving = false;
    std::optional<QString> m_error;
};
