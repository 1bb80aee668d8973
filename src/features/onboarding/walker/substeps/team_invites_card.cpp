/*
 * Turns what the user types into rows of invites and hands them to the invites client, either as a
 * checked list or as an empty one for a skip. Edits go through the rows model, which tells the
 * view about each real change. submit() has collect() check the rows and then calls send(), while
 * skip() calls send() directly. m_saving is the shared gate: send() raises it, and the actions
 * that add, remove, submit or skip look at it first.
 */
#include "features/onboarding/walker/substeps/team_invites_card.h"

#include "features/onboarding/onboarding_log.h"
#include "utils/async.h"

#include <QPointer>

// The list is flat, so a valid parent, which would be a row, has no children and gives 0.
int TeamInviteRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TeamInviteRowsModel::data(const QModelIndex& index, int role) const
{
    // A valid index may still point past the end when rows have been removed since it was made.
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case EmailRole: return row.email;
    case RoleRole: return static_cast<int>(row.role);
    case RoleLabelRole: return teamInviteRoleLabel(row.role);
    case ErrorRole: return row.error.value_or(QString());
    default: return {};
    }
}

QHash<int, QByteArray> TeamInviteRowsModel::roleNames() const
{
    return {{EmailRole, "email"}, {RoleRole, "role"}, {RoleLabelRole, "roleLabel"}, {ErrorRole, "error"}};
}

void TeamInviteRowsModel::append()
{
    // The first and last positions are inclusive: with two rows already held, the new one is
    // announced as 2 to 2. The announcement has to come before the list changes.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
    m_rows.append(Row{});
    endInsertRows();
}

void TeamInviteRowsModel::remove(int row)
{
    if (row < 0 || row >= m_rows.size()) return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void TeamInviteRowsModel::setEmail(int row, const QString& email)
{
    // An equal text returns early, so a field that writes back the value it was just given causes
    // no further signal. The row's error is left as it is until collect() next runs.
    if (row < 0 || row >= m_rows.size() || m_rows[row].email == email) return;
    m_rows[row].email = email;
    Q_EMIT dataChanged(index(row), index(row), {EmailRole});
}

void TeamInviteRowsModel::setRole(int row, TeamInviteRole role)
{
    if (row < 0 || row >= m_rows.size() || m_rows[row].role == role) return;
    m_rows[row].role = role;
    // The label is computed from the role, so both are reported; otherwise the view would keep
    // showing the old label.
    Q_EMIT dataChanged(index(row), index(row), {RoleRole, RoleLabelRole});
}

void TeamInviteRowsModel::setError(int row, std::optional<QString> error)
{
    if (row < 0 || row >= m_rows.size() || m_rows[row].error == error) return;
    m_rows[row].error = std::move(error);
    Q_EMIT dataChanged(index(row), index(row), {ErrorRole});
}

TeamInvitesCardState::TeamInvitesCardState(OnboardingTeamInvitesApi api, Done onDone, QObject* parent)
    : QObject(parent)
    , m_api(std::move(api))
    , m_onDone(std::move(onDone))
    , m_rows(this)
{
    // The card opens with one blank row, and removeRow() never goes below one.
    m_rows.append();
}

QVariantList TeamInvitesCardState::roleMenu(int selected) const
{
    QVariantList out;
    for (TeamInviteRole role : {TeamInviteRole::admin, TeamInviteRole::editor, TeamInviteRole::viewer})
        out.append(QVariantMap{{QStringLiteral("value"), static_cast<int>(role)},
                               {QStringLiteral("label"), teamInviteRoleLabel(role)},
                               {QStringLiteral("icon"), QStringLiteral("check")},
                               {QStringLiteral("enabled"), true},
                               {QStringLiteral("selected"), static_cast<int>(role) == selected}});
    return out;
}

void TeamInvitesCardState::setRole(int row, int role)
{
    // QML passes a plain number, so it is checked before the cast. The check relies on admin being
    // the first enumerator and viewer the last: -1 and 3 are dropped, 0 to 2 pass.
    if (role < static_cast<int>(TeamInviteRole::admin) || role > static_cast<int>(TeamInviteRole::viewer)) return;
    m_rows.setRole(row, static_cast<TeamInviteRole>(role));
}

void TeamInvitesCardState::addRow()
{
    if (m_saving) return;
    m_rows.append();
    Q_EMIT changed();
}

void TeamInvitesCardState::removeRow(int row)
{
    if (m_saving || rowCount() <= 1) return;
    m_rows.remove(row);
    Q_EMIT changed();
}

// Goes through every row instead of stopping at the first bad one, so that each gets its own mark.
// With a good address in row 0 and "bob" in row 1, row 0 is added to the list, row 1 is marked
// malformed, and the result is nothing.
std::optional<QList<TeamInvite>> TeamInvitesCardState::collect()
{
    QList<TeamInvite> invites;
    bool bad = false;
    for (int i = 0; i < rowCount(); ++i) {
        const TeamInviteRowsModel::Row& row = m_rows.rows().at(i);
        const QString email = row.email.trimmed();
        std::optional<QString> error;
        if (email.isEmpty()) error = QString::fromLatin1(kEmailRequired);
        else if (!email.contains(QLatin1Char('@')) || !email.contains(QLatin1Char('.'))) error = QString::fromLatin1(kMalformed);
        else invites.append(TeamInvite{email, row.role, {}});
        bad = bad || error.has_value();
        // Runs for good rows too: their empty error clears a mark left by an earlier attempt.
        m_rows.setError(i, std::move(error));
    }
    if (bad) return std::nullopt;
    return invites;
}

void TeamInvitesCardState::submit()
{
    if (m_saving) return;
    m_error.reset();
    std::optional<QList<TeamInvite>> invites = collect();
    if (!invites) {
        m_error = QString::fromUtf8(kRowsNeedFixing);
        Q_EMIT changed();
        return;
    }
    send(std::move(*invites), kSendFailed);
}

void TeamInvitesCardState::skip()
{
    if (m_saving) return;
    m_error.reset();
    // The rows are not looked at here, so half-typed addresses neither block a skip nor get sent.
    send({}, kSkipFailed);
}

// Raises the flag before the request starts, so a second click finds the gate closed. A failure
// lowers it and keeps the rows for another try.
void TeamInvitesCardState::send(QList<TeamInvite> invites, const char* failureText)
{
    m_saving = true;
    Q_EMIT changed();
    // The lambda captures nothing and takes everything as parameters: those are kept in the
    // coroutine's frame, while captures would be gone with the lambda object after the first
    // suspension.
    detach(
        [](QPointer<TeamInvitesCardState> self, OnboardingTeamInvitesApi api, QList<TeamInvite> invites,
           QString failureText) -> QCoro::Task<void> {
            std::optional<TeamInvitesSaveResult> result;
            try {
                auto saving = api.save(std::move(invites));
                result = co_await std::move(saving);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[TeamInvitesCard] save failed: " + QString::fromUtf8(e.what());
            }
            // The card may have been destroyed while the request was running; the guarded pointer
            // is then null and the result is dropped.
            if (!self) co_return;
            if (!result) {
                self->m_saving = false;
                self->m_error = failureText;
                Q_EMIT self->changed();
                co_return;
            }
            // The saving flag stays: the page leaves.
            if (self->m_onDone) self->m_onDone(std::move(*result));
        }(QPointer<TeamInvitesCardState>(this), m_api, std::move(invites), QString::fromUtf8(failureText)),
        QStringLiteral("[TeamInvitesCard] save"));
}
