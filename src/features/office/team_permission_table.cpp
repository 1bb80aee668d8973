/*
 * Holds the permission switches as static tables and the operations on a map from key to bool. The
 * table in groups() is the root: knownKeys() flattens it once, and the functions that fill, count
 * or list values walk that list, so a row added there reaches them all. Values starts from
 * fromReply() or applyPreset(), is changed by toggle(), and leaves through inTableOrder(). The
 * manage and view pairs and the role presets name keys as plain text, so a renamed key has to be
 * changed there by hand too.
 */
#include "features/office/team_permission_table.h"

#include "theme/ui/kit_enums.h"

#include <QRegularExpression>

namespace team_permissions {

const QList<Group>& groups()
{
    // Built on the first call and kept for the life of the program, so callers may hold the
    // returned reference. The order of groups and rows is also the order of knownKeys() and
    // inTableOrder().
    static const QList<Group> table{
        {QStringLiteral("Office"),
         {{"task_view", "View tasks"}, {"task_management", "Assign and manage tasks"}, {"calendar_view", "View calendar"},
          {"calendar_management", "Manage calendar events"}, {"notes_view", "View notes"}, {"notes_management", "Manage notes"},
          {"files_view", "View files"}, {"files_management", "Manage files"}}},
        {QStringLiteral("Team"),
         {{"team_view", "View the team"}, {"team_management", "Invite and remove team members"},
          {"supporters_view", "View supporters"}, {"supporters_management", "Manage supporters"}}},
        {QStringLiteral("Contacts"),
         {{"contacts_view", "View contacts"}, {"contacts_management", "Manage contacts"},
          {"contact_lists_view", "View contact lists"}, {"contact_lists_management", "Manage contact lists"}}},
        {QStringLiteral("Trevik"),
         {{"mandates_view", "View decisions"}, {"mandates_management", "Manage decisions"},
          {"strategies_view", "View strategies"}, {"strategies_management", "Manage strategies"},
          {"goals_view", "View goals"}, {"goals_management", "Manage goals"}, {"subjects_view", "View subjects"},
          {"subjects_management", "Manage subjects"}, {"competitors_view", "View competitors"},
          {"competitors_management", "Manage competitors"}}},
        {QStringLiteral("Updates"),
         {{"messaging_view", "View messaging setup"}, {"messaging_management", "Manage messaging credentials"},
          {"reviews_view", "View reviews"}, {"reviews_manage", "Approve and edit review replies"},
          {"engagement_view", "View public comments"}, {"engagement_management", "Approve and edit comment replies"},
          {"ads_view", "View ad campaigns"}, {"ads_management", "Manage ads and approve spend"},
          {"social_media_view", "View social data"}, {"social_media_management", "Manage social tracking"},
          {"social_media_accounts_management", "Connect and disconnect social accounts"}}},
        {QStringLiteral("Analytics"),
         {{"analytics_access", "View analytics"}, {"analytics_export", "Export analytics reports"}}},
        {QStringLiteral("Your knowledge"),
         {{"profile_view", "View your profile"}, {"profile_manage", "Edit your profile"},
          {"research_view", "View research data"}, {"research_management", "Edit research data"},
          {"playbook_view", "View playbooks"}, {"playbook_management", "Edit playbooks"}, {"memory_view", "View memory"},
          {"memory_management", "Confirm auto-captured memory"}, {"prompts_view", "View AI prompts"},
          {"prompts_management", "Edit AI prompts"}}},
        {QStringLiteral("AI and content"),
         {{"ai_chat", "Use AI Chat on your behalf"}, {"digest_view", "View digests"},
          {"content_management", "Create and edit content"}, {"content_approval", "Approve content"}}},
        {QStringLiteral("Leader support"),
         {{"leader_support_view", "View leaders you support"}, {"leader_support_manage", "Pledge support on your behalf"}}},
    };
    return table;
}

const QStringList& knownKeys()
{
    // The lambda runs once, on the first call, and flattens groups() row by row: the list starts
    // with task_view and ends with leader_support_manage.
    static const QStringList keys = [] {
        QStringList out;
        for (const Group& g : groups())
            for (const Row& r : g.rows) out << r.key;
        return out;
    }();
    return keys;
}

const QList<QPair<QString, QString>>& manageToView()
{
    // The pairs are written out because the names do not follow one pattern: most manage keys end
    // in _management, but profile_manage, reviews_manage and leader_support_manage do not. Seven
    // keys have no pair and switch alone, among them ai_chat, analytics_export and
    // social_media_accounts_management. No key is both a manage key and a view key, so a change
    // never has to travel further than one pair.
    static const QList<QPair<QString, QString>> pairs{
        {"team_management", "team_view"},
        {"task_management", "task_view"},
        {"calendar_management", "calendar_view"},
        {"social_media_management", "social_media_view"},
        {"notes_management", "notes_view"},
        {"files_management", "files_view"},
        {"supporters_management", "supporters_view"},
        {"contacts_management", "contacts_view"},
        {"contact_lists_management", "contact_lists_view"},
        {"mandates_management", "mandates_view"},
        {"goals_management", "goals_view"},
        {"competitors_management", "competitors_view"},
        {"profile_manage", "profile_view"},
        {"research_management", "research_view"},
        {"prompts_management", "prompts_view"},
        {"messaging_management", "messaging_view"},
        {"reviews_manage", "reviews_view"},
        {"strategies_management", "strategies_view"},
        {"subjects_management", "subjects_view"},
        {"ads_management", "ads_view"},
        {"engagement_management", "engagement_view"},
        {"playbook_management", "playbook_view"},
        {"memory_management", "memory_view"},
        {"leader_support_manage", "leader_support_view"},
    };
    return pairs;
}

Values fromReply(const QHash<QString, bool>& exactlyTrue)
{
    Values out;
    // Walking the known keys rather than the reply drops unknown keys and stores a missing one as
    // false, so the result holds every known key. The pair rule is not applied here; values are
    // taken as the reply gives them.
    for (const QString& key : knownKeys()) out.insert(key, exactlyTrue.value(key, false));
    return out;
}

void toggle(Values& values, const QString& key, bool on)
{
    // Unknown keys are refused here because insert() would otherwise add them to the map, which is
    // meant to hold table keys only.
    if (!knownKeys().contains(key)) return;
    values.insert(key, on);
    for (const auto& [manage, view] : manageToView()) {
        // Turning on notes_management also sets notes_view. Turning on notes_view alone leaves
        // notes_management as it was.
        if (on && manage == key) values.insert(view, true);
        // Turning off notes_view also clears notes_management, since managing without viewing is
        // not a state this function leaves behind. Turning off notes_management keeps notes_view
        // on.
        if (!on && view == key) values.insert(manage, false);
    }
}

bool isLocked(const Values& values, const QString& key)
{
    // With ads_management on, ads_view is locked; once ads_management goes off it can be switched
    // freely. A manage key or a key without a pair is never locked. toggle() does not ask this
    // function, so turning off a locked view key there takes its manage key off as well.
    for (const auto& [manage, view] : manageToView()) {
        if (view == key && values.value(manage, false)) return true;
    }
    return false;
}

int grantedCount(const Values& values)
{
    int n = 0;
    // A bool adds as 0 or 1, and a key absent from the map counts as 0.
    for (const QString& key : knownKeys()) n += values.value(key, false);
    return n;
}

std::optional<QStringList> presetOf(const QString& role)
{
    // ADMIN takes the whole table, so a new key is on for it at once, while MEMBER and VIEWER get
    // a new key only when it is added to their lists below. Role names are compared exactly,
    // capitals included.
    if (role == QLatin1String("ADMIN")) return knownKeys();
    if (role == QLatin1String("MEMBER")) {
        // applyPreset() copies this list without going through toggle(), so a manage key listed
        // here needs its view key listed too, as notes_management has notes_view.
        return QStringList{"ai_chat", "team_view", "task_view", "calendar_view", "social_media_view", "notes_management",
                           "notes_view", "files_management", "files_view", "contacts_view", "contact_lists_view",
                           "mandates_view", "goals_view", "competitors_view", "profile_view", "research_view",
                           "prompts_view", "digest_view", "messaging_view", "reviews_view", "reviews_manage",
                           "strategies_view", "strategies_management", "subjects_view", "ads_view", "ads_management",
                           "engagement_view", "engagement_management", "playbook_view", "memory_view",
                           "memory_management", "leader_support_view"};
    }
    if (role == QLatin1String("VIEWER")) {
        // View keys only. Not every view key is in it: supporters_view and leader_support_view are
        // left out.
        return QStringList{"team_view", "task_view", "calendar_view", "social_media_view", "notes_view", "files_view",
                           "contacts_view", "contact_lists_view", "mandates_view", "goals_view", "competitors_view",
                           "profile_view", "research_view", "prompts_view", "digest_view", "reviews_view",
                           "strategies_view", "subjects_view", "ads_view", "messaging_view", "engagement_view",
                           "playbook_view", "memory_view"};
    }
    return std::nullopt;
}

bool applyPreset(Values& values, const QString& role)
{
    // The role is looked up before anything is written, so an unknown role leaves the values as
    // they were.
    const std::optional<QStringList> on = presetOf(role);
    if (!on) return false;
    // Overwrites every known key, including switches set by hand before. VIEWER turns on its 23
    // keys and turns off the other 32.
    for (const QString& key : knownKeys()) values.insert(key, on->contains(key));
    return true;
}

QList<QPair<QString, bool>> inTableOrder(const Values& values)
{
    QList<QPair<QString, bool>> out;
    // QHash has no defined order, so the table gives it. Keys missing from the map are listed as
    // false rather than skipped.
    for (const QString& key : knownKeys()) out.append({key, values.value(key, false)});
    return out;
}

QString initialsFor(const QString& name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Runs of blanks count as one separator: "north  west team" gives "NW", and "office" gives
    // "O". A name of blanks only leaves no words and ends in the question mark below.
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty()) return QStringLiteral("?");
    QString out = words.at(0).left(1);
    if (words.size() >= 2) out += words.at(1).left(1);
    return out.toUpper();
}

RoleWords roleWords(const QString& role)
{
    if (role == QLatin1String("ADMIN"))
        return {QStringLiteral("Admin"), QStringLiteral("Admin — full access"),
                QStringLiteral("Full access — can manage everything on your behalf."), ElegantTone::Info};
    if (role == QLatin1String("MEMBER"))
        return {QStringLiteral("Member"), QStringLiteral("Member — day-to-day access"),
                QStringLiteral("Day-to-day access — can see and act on most things."), ElegantTone::Neutral};
    if (role == QLatin1String("VIEWER"))
        return {QStringLiteral("Viewer"), QStringLiteral("Viewer — read-only"),
                QStringLiteral("Read-only — can see what is happening, cannot change it."), ElegantTone::Success};
    // An unlisted role keeps its own word as the shown name, with no menu label or description, so
    // it can still be displayed.
    return {role, {}, {}, ElegantTone::Neutral};
}

const QStringList& offeredRoles()
{
    // The same three words that presetOf() and roleWords() compare against; a role added here
    // needs a branch in both, or it has no defaults and an empty menu label.
    static const QStringList roles{QStringLiteral("ADMIN"), QStringLiteral("MEMBER"), QStringLiteral("VIEWER")};
    return roles;
}

} // namespace team_permissions
