/*
 * Loads one member's details, holds the edited role, introduction and permission values, and sends
 * them back or removes the member. A load fills m_details and m_values; edits change m_values
 * through the rules in team_permissions, and valuesChanged() then lets the group models, which
 * read the same m_values by reference, signal the rows that differ. Toggles, saves and removals
 * start only in the Ready view. Loads, saves and removals run as detached coroutines that can
 * outlive the page, so each checks after its wait that the controller still exists before it
 * touches a member.
 */
#include "features/office/team_member_edit_controller.h"

#include "app/toast_queue.h"
#include "net/error_translator.h"
#include "routing/router.h"
#include "services/team_service.h"
#include "utils/async.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcMemberEdit, "morvane.office.team")
}

// Keeps a reference to the values, not a copy: they must outlive the model and be changed in
// place, followed by refresh().
TeamPermissionGroupModel::TeamPermissionGroupModel(team_permissions::Group group, const team_permissions::Values& values,
                                                   QObject* parent)
    : QAbstractListModel(parent)
    , m_group(std::move(group))
    , m_values(values)
{
    // m_shown starts in row order with the present value and lock, so the first refresh() signals
    // only real differences and may index it by row.
    for (const team_permissions::Row& r : m_group.rows)
        m_shown.append({m_values.value(r.key, false), team_permissions::isLocked(m_values, r.key)});
}

QVariant TeamPermissionGroupModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_group.rows.size()) return {};
    const team_permissions::Row& r = m_group.rows.at(index.row());
    switch (role) {
    case KeyRole: return r.key;
    case LabelRole: return r.label;
    // Value and lock are read live; m_shown serves only to find changes. A key without a value
    // reads as off.
    case OnRole: return m_values.value(r.key, false);
    case LockedRole: return team_permissions::isLocked(m_values, r.key);
    case LastRole: return index.row() == m_group.rows.size() - 1;
    default: return {};
    }
}

QHash<int, QByteArray> TeamPermissionGroupModel::roleNames() const
{
    return {{KeyRole, "key"}, {LabelRole, "label"}, {OnRole, "on"}, {LockedRole, "locked"}, {LastRole, "last"}};
}

// Compares each row with what was last signalled. A row that went from {false, false} to {true,
// false} gets one dataChanged, and an unchanged row none.
void TeamPermissionGroupModel::refresh()
{
    for (int i = 0; i < m_group.rows.size(); ++i) {
        const QString& key = m_group.rows.at(i).key;
        const QPair<bool, bool> now{m_values.value(key, false), team_permissions::isLocked(m_values, key)};
        if (now == m_shown.at(i)) continue;
        m_shown[i] = now;
        // Key, label and last-row flag are fixed for the model's life, so only these two roles are
        // named.
        Q_EMIT dataChanged(index(i), index(i), {OnRole, LockedRole});
    }
}

TeamMemberEditController::TeamMemberEditController(DioClient& http, QString userId, Router* router, ToastQueue& toasts, Calls calls,
                                                   QObject* parent)
    : QObject(parent)
    , m_userId(std::move(userId))
    , m_router(router)
    , m_toasts(toasts)
    , m_calls(std::move(calls))
{
    // A call passed in is kept; an empty one gets the service's. The defaults hold http by
    // reference.
    if (!m_calls.details) m_calls.details = [&http](QString id) { return TeamService::readTeamMemberDetails(http, std::move(id)); };
    if (!m_calls.updatePermissions)
        m_calls.updatePermissions = [&http](QString id, QList<QPair<QString, bool>> p) {
            return TeamService::updateMemberPermissions(http, std::move(id), std::move(p));
        };
    if (!m_calls.updateProfile)
        m_calls.updateProfile = [&http](QString id, QString role, std::optional<QString> intro) {
            return TeamService::updateMemberProfile(http, std::move(id), std::move(role), std::move(intro));
        };
    if (!m_calls.remove) m_calls.remove = [&http](QString id) { return TeamService::removeTeamMember(http, std::move(id)); };
    // The models must exist before load(): it runs inside this constructor up to its first wait,
    // and its answer refreshes them.
    for (const team_permissions::Group& g : team_permissions::groups()) m_groups.append(new TeamPermissionGroupModel(g, m_values, this));
    load();
}

PageView::State TeamMemberEditController::view() const
{
    // Loading wins over an error, and an error over details kept from an earlier load.
    if (m_loading) return PageView::State::Loading;
    if (!m_error.isEmpty()) return PageView::State::Error;
    return PageView::State::Ready;
}

QString TeamMemberEditController::name() const
{
    const Json* v = m_details ? json::findExact(*m_details, "name") : nullptr;
    return v && v->is_string() ? QString::fromStdString(v->get<std::string>()) : QString();
}

QString TeamMemberEditController::shownName() const
{
    const QString trimmed = name().trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Unknown") : trimmed;
}

QString TeamMemberEditController::email() const
{
    const Json* v = m_details ? json::findExact(*m_details, "email") : nullptr;
    return v && v->is_string() ? QString::fromStdString(v->get<std::string>()) : QString();
}

bool TeamMemberEditController::isPrimary() const
{
    const Json* v = m_details ? json::findExact(*m_details, "isPrimary") : nullptr;
    // An absent or non-boolean "isPrimary" counts as false.
    return v && v->is_boolean() && v->get<bool>();
}

QVariantList TeamMemberEditController::roleMenu() const
{
    // Paired with offeredRoles() by position, so each offered role needs an icon at the same index
    // here.
    static const char* const icons[] = {"circleCheck", "user", "eye"};
    QVariantList out;
    for (int i = 0; i < team_permissions::offeredRoles().size(); ++i) {
        const QString& r = team_permissions::offeredRoles().at(i);
        out << QVariantMap{{QStringLiteral("value"), r},
                           {QStringLiteral("label"), team_permissions::roleWords(r).menuLabel},
                           {QStringLiteral("icon"), QString::fromLatin1(icons[i])}};
    }
    return out;
}

void TeamMemberEditController::setIntroduction(const QString& text)
{
    // Returning on equal text keeps a two-way bound text field from signalling in circles.
    if (text == m_introduction || m_saving) return;
    m_introduction = text;
    Q_EMIT introductionChanged();
}

QString TeamMemberEditController::grantedText() const
{
    return QStringLiteral("%1 of %2 granted").arg(grantedCount()).arg(team_permissions::knownKeys().size());
}

QVariantList TeamMemberEditController::groups() const
{
    QVariantList out;
    for (TeamPermissionGroupModel* g : m_groups) out << QVariant::fromValue(g);
    return out;
}

// A lock is worked out from the whole set of values, so one toggle may show in another group's
// row; for that reason every group is refreshed.
void TeamMemberEditController::valuesChanged()
{
    for (TeamPermissionGroupModel* g : m_groups) g->refresh();
    Q_EMIT changed();
}

void TeamMemberEditController::togglePermission(const QString& key, bool on)
{
    // The lock is checked here as well as shown in the row, so a call for a locked key changes
    // nothing.
    if (m_saving || view() != PageView::State::Ready || isLocked(key)) return;
    team_permissions::toggle(m_values, key, on);
    valuesChanged();
}

void TeamMemberEditController::tapRow(const QString& key) { togglePermission(key, !isOn(key)); }

void TeamMemberEditController::chooseRole(const QString& role)
{
    if (m_saving || role == m_role || !team_permissions::offeredRoles().contains(role)) return;
    // Only remembers the pick: m_role stays as it is until answerRoleQuestion() takes it. A second
    // pick before the answer replaces the first.
    m_askedRole = role;
    Q_EMIT roleQuestion(QStringLiteral("Apply role defaults?"),
                        QStringLiteral("Reset all permissions to match the ") + team_permissions::roleWords(role).shownName
                            + QStringLiteral(" defaults? Your existing tweaks for this member will be replaced."),
                        QStringLiteral("Apply defaults"), QStringLiteral("Keep current"));
}

void TeamMemberEditController::answerRoleQuestion(RoleAnswer answer)
{
    // The pick is cleared whatever the answer, so a repeated answer finds nothing and does
    // nothing.
    const std::optional<QString> asked = std::exchange(m_askedRole, std::nullopt);
    if (!asked || answer == RoleAnswer::Dismissed || m_saving) return;
    m_role = *asked;
    // The role is set first because the preset is chosen by it. With KeepCurrent only the role
    // changes, and valuesChanged() still announces it.
    if (answer == RoleAnswer::ApplyDefaults) team_permissions::applyPreset(m_values, m_role);
    valuesChanged();
}

void TeamMemberEditController::load() { detach(runLoad(), QStringLiteral("[TeamMemberEditPage] load")); }

QCoro::Task<void> TeamMemberEditController::runLoad()
{
    // Each load takes a new number; after the wait, a load whose number is no longer the latest
    // drops its reply without a signal and leaves the end of loading to the newer one.
    const quint64 mine = ++m_generation;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    const QPointer<TeamMemberEditController> self(this);
    // The coroutine's own copy keeps the callable and its captures alive if the controller goes
    // during the wait.
    const auto fetch = m_calls.details;
    const ClientReply<Json> reply = co_await fetch(m_userId);
    if (!self || mine != m_generation) co_return;
    m_loading = false;
    // Points into the reply, which lives to the end of this coroutine, so it stays valid after
    // m_details is assigned.
    const Json* permissions = reply.value ? json::findExact(*reply.value, "permissions") : nullptr;
    if (!reply.ok() || !reply.value) {
        m_error = reply.notFound() ? QStringLiteral("Member not found") : QStringLiteral("Failed to load details");
    } else if (permissions && !permissions->is_null() && !permissions->is_object()) {
        qCWarning(lcMemberEdit).noquote() << QStringLiteral("[TeamMemberEditPage] \"permissions\" is no map");
        m_error = QStringLiteral("Failed to load details");
    } else {
        m_details = *reply.value;
        const Json* role = json::findExact(*m_details, "role");
        // A missing or non-text role reads as "MEMBER", which a later save then sends.
        m_role = role && role->is_string() ? QString::fromStdString(role->get<std::string>()) : QStringLiteral("MEMBER");
        const Json* intro = json::findExact(*m_details, "introduction");
        m_introduction = intro && intro->is_string() ? QString::fromStdString(intro->get<std::string>()) : QString();
        // Remembers whether there was a text to clear: loaded "Hi" and emptied sends an empty
        // text, loaded empty and left so sends none.
        m_loadedWithIntroduction = !m_introduction.isEmpty();
        QHash<QString, bool> granted;
        if (permissions && permissions->is_object()) {
            // Only a literal true grants: 1 or "true" in the reply reads as off.
            for (const auto& [key, value] : permissions->items()) granted.insert(QString::fromStdString(key), value.is_boolean() && value.get<bool>());
        }
        // Assigned in place, because the group models hold a reference to this very object; they
        // are refreshed below.
        m_values = team_permissions::fromReply(granted);
        Q_EMIT introductionChanged();
        for (TeamPermissionGroupModel* g : m_groups) g->refresh();
    }
    Q_EMIT changed();
    Q_EMIT settled();
}

void TeamMemberEditController::save()
{
    if (m_saving || view() != PageView::State::Ready) return;
    detach(runSave(), QStringLiteral("[TeamMemberEditPage] save"));
}

QCoro::Task<void> TeamMemberEditController::runSave()
{
    // Set before the first wait, so a second save() is refused and the edits stay frozen until the
    // answers are in.
    m_saving = true;
    Q_EMIT changed();
    const QPointer<TeamMemberEditController> self(this);
    // Everything the requests need is copied up front, since the controller may be gone between
    // the two calls.
    const Calls calls = m_calls;
    const QString userId = m_userId;
    const QString role = m_role;
    // An emptied introduction is sent as empty, so that the stored one goes too; one that was
    // never set is left out.
    std::optional<QString> introduction;
    if (!m_introduction.isEmpty() || m_loadedWithIntroduction) introduction = m_introduction;
    const QList<QPair<QString, bool>> permissions = team_permissions::inTableOrder(m_values);
    bool permissionsSaved = false;
    bool profileSaved = false;
    std::exception_ptr thrown;
    try {
        // A false answer here does not stop the profile call, but an exception skips it.
        permissionsSaved = co_await calls.updatePermissions(userId, permissions);
        profileSaved = co_await calls.updateProfile(userId, role, introduction);
    } catch (...) {
        // Kept for later, so that the toast is shown only after the check that the controller
        // still exists.
        thrown = std::current_exception();
    }
    if (!self) co_return;
    m_saving = false;
    Q_EMIT changed();
    if (thrown) {
        m_toasts.show(QStringLiteral("Save failed"), friendlyErrorMessage(thrown), ToastVariant::error);
    } else if (permissionsSaved && profileSaved) {
        // Success needs both answers. If just one call succeeded the failure toast is shown, the
        // edits stay in place, and the next save sends both parts again.
        m_toasts.show(QStringLiteral("Member updated"), {}, ToastVariant::success);
        Q_EMIT settled();
        // Closing the page ends this controller: nothing of it is touched after.
        if (QPointer<Router> router = m_router) router->pop();
        co_return;
    } else {
        m_toasts.show(QStringLiteral("Failed to save changes"), {}, ToastVariant::error);
    }
    Q_EMIT settled();
}

// Only asks; nothing is remembered between the question and answerRemove().
void TeamMemberEditController::askRemove()
{
    if (m_saving || m_removing || view() != PageView::State::Ready) return;
    const QString shown = name().isEmpty() ? QStringLiteral("this member") : name();
    Q_EMIT removeQuestion(QStringLiteral("Remove Member"),
                          QStringLiteral("Are you sure you want to remove ") + shown + QStringLiteral(" from the team?"),
                          QStringLiteral("Remove"), QStringLiteral("Cancel"));
}

void TeamMemberEditController::answerRemove(bool confirmed)
{
    // Checked again because a reload or another removal may have begun while the question was
    // open.
    if (!confirmed || m_removing || view() != PageView::State::Ready) return;
    detach(runRemove(), QStringLiteral("[TeamMemberEditPage] remove"));
}

QCoro::Task<void> TeamMemberEditController::runRemove()
{
    m_removing = true;
    const QPointer<TeamMemberEditController> self(this);
    const auto remove = m_calls.remove;
    // Taken before the wait, so the toast names the member as it was when the removal began.
    const QString shown = name().isEmpty() ? QStringLiteral("this member") : name();
    const bool removed = co_await remove(m_userId);
    if (!self) co_return;
    m_removing = false;
    if (removed) {
        m_toasts.show(shown + QStringLiteral(" removed from team"), {}, ToastVariant::success);
        Q_EMIT settled();
        // The team page replaces the stack, this page and its controller with it.
        if (QPointer<Router> router = m_router) router->go(QStringLiteral("/team"));
        co_return;
    } else {
        m_toasts.show(QStringLiteral("Failed to remove member"), {}, ToastVariant::error);
    }
    // Reached only after a failed removal; the successful path signals before it navigates.
    Q_EMIT settled();
}

void TeamMemberEditController::cancel()
{
    // Leaves without saving or asking. A running save holds the page open until it has ended.
    if (m_saving || !m_router) return;
    m_router->pop();
}
