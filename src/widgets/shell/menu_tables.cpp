/*
 * Builds the shell's menus as plain value data and answers questions about single rows. The fixed
 * rows come from menuRow, which leaves a key unset when the table names none, and the later steps
 * read an unset key as no rule or no chip. The tables come out unfiltered:
 * filterMenuSectionsByPermission returns a reduced copy, and isSelected counts its index in
 * whichever section it is given, so index and section have to come from the same list. Rows from
 * providerTrackingItems can be passed to setupMenuSections as extra items. Nothing is kept between
 * calls except two constant tables.
 */
#include "widgets/shell/menu_tables.h"

#include "routing/permission_utils.h"
#include "utils/provider_icons.h"

#include <QStringList>

namespace {
// The count key comes before the permission, so a row with only a permission passes nullptr in
// between, as "Calendar" does.
MenuItem menuRow(const char* label, const char* route, const char* icon, const char* countKey = nullptr,
                 const char* permission = nullptr)
{
    MenuItem item;
    item.label = QString::fromUtf8(label);
    item.route = QString::fromUtf8(route);
    item.iconAsset = QString::fromUtf8(icon);
    // A null pointer leaves the optional unset, which differs from an empty string: the filter
    // tests only whether permissionKey is present, so an empty key would be put to the permission
    // check.
    if (countKey) item.countKey = QString::fromUtf8(countKey);
    if (permission) item.permissionKey = QString::fromUtf8(permission);
    return item;
}

// A route cut at its first "?": "/onboarding/ai-consent?readOnly=true" gives the base
// "/onboarding/ai-consent" and a query with readOnly=true. No query means the row accepts any
// query of the location.
struct MenuRouteParts {
    QString base;
    std::optional<QUrlQuery> query;
};

MenuRouteParts menuRouteParts(const QString& route)
{
    const qsizetype mark = route.indexOf(QLatin1Char('?'));
    if (mark < 0) return {route, std::nullopt};
    return {route.left(mark), QUrlQuery(route.mid(mark + 1))};
}

// The slash is added before the prefix test so that only whole path segments count: "/team" covers
// "/team/5" but not "/teams".
bool menuPathUnder(const QString& path, const QString& base)
{
    return path == base || path.startsWith(base + QLatin1Char('/'));
}

// A one-way test: each pair of the row's query must be in the location's, while further pairs
// there are ignored, so an empty wanted query matches everything. Both sides are compared fully
// decoded, so a different percent-encoding of the same value still matches.
bool menuQueryMatches(const QUrlQuery& wanted, const QUrlQuery& current)
{
    for (const auto& pair : wanted.queryItems(QUrl::FullyDecoded)) {
        // queryItemValue gives an empty string for a missing key, so without this test a wanted
        // "a=" would match a location that has no "a" at all.
        if (!current.hasQueryItem(pair.first)) return false;
        if (current.queryItemValue(pair.first, QUrl::FullyDecoded) != pair.second) return false;
    }
    return true;
}
} // namespace

namespace menu_tables {

// Keeps the order of sections and rows and leaves the input untouched. The isVisible functions run
// during this call, so the result is a snapshot and has to be built again when a permission or a
// visibility changes. hasPermission must be callable as soon as one row has a permission key,
// because calling an empty std::function throws.
QList<MenuSection> filterMenuSectionsByPermission(const QList<MenuSection>& sections, const PermissionCheck& hasPermission)
{
    QList<MenuSection> kept;
    for (const MenuSection& section : sections) {
        MenuSection copy{section.title, {}};
        for (const MenuItem& item : section.items) {
            if (item.permissionKey && !hasPermission(*item.permissionKey)) continue;
            // Only an explicit false drops the row; a function that returns no value keeps it. The
            // first operand guards rows that have no function, and a row refused by its permission
            // never gets this far.
            if (item.isVisible && item.isVisible() == std::optional<bool>(false)) continue;
            copy.items.append(item);
        }
        if (!copy.items.isEmpty()) kept.append(std::move(copy));
    }
    return kept;
}

QList<MenuSection> filterMenuSectionsByPermission(const QList<MenuSection>& sections, const TeamContextAccess* team)
{
    // The lambda holds the bare pointer but is used only until this call returns, so the team has
    // to live no longer than that.
    return filterMenuSectionsByPermission(sections, [team](const QString& key) { return PermissionUtils::hasPermission(team, key); });
}

const QList<MenuSection>& commandCenterMenuSections()
{
    // Built at the first call and then shared, which is why a reference can be returned. It
    // depends on no argument, unlike the settings and setup tables, which are built anew at each
    // call.
    static const QList<MenuSection> table{
        {QStringLiteral("INBOX"),
         {menuRow("Notifications", "/notifications", "assets/icons/notification.svg", "notificationsUnread"),
          menuRow("Awaiting your approval", "/approvals", "assets/icons/post.svg", "broadcastsPending"),
          menuRow("Requests to amplify", "/amplify", "assets/icons/post.svg", "amplifyRequests"),
          menuRow("Important Developments", "/updates", "assets/icons/updates.svg"),
          menuRow("System Alerts", "/settings/accounts", "assets/icons/notification.svg", "systemAlerts")}},
        {QStringLiteral("OFFICE"),
         {menuRow("Tasks", "/tasks", "assets/icons/tasks.svg", "tasks", "task_view"),
          menuRow("Calendar", "/calendar", "assets/icons/calendar.svg", nullptr, "calendar_view"),
          menuRow("Notes", "/notes", "assets/icons/notes.svg", "notes", "notes_management"),
          menuRow("Documents", "/documents", "assets/icons/documents.svg", "documents", "files_management")}},
        {QStringLiteral("REPORTS ON"),
         {menuRow("Subjects I'm Tracking", "/reports/by-subject", "assets/icons/audit.svg"),
          menuRow("Goals we are pursuing", "/reports/by-goal", "assets/icons/target.svg"),
          menuRow("Your digital Mentions", "/reports/mentions", "assets/icons/mentions.svg", nullptr, "analytics_access"),
          menuRow("Your Social Media", "/reports/social", "assets/icons/social-media.svg", nullptr, "analytics_access")}},
        {QStringLiteral("UPDATES"),
         {menuRow("SM Activity", "/your-activity", "assets/icons/activity.svg"),
          menuRow("Messaging", "/messaging", "assets/icons/messaging.svg"),
          menuRow("Reviews", "/reviews", "assets/icons/star.svg", nullptr, "reviews_view"),
          menuRow("Ads", "/ads", "assets/icons/campaign.svg", nullptr, "ads_view")}},
        {QStringLiteral("ANALYTICS"),
         {menuRow("My Broadcasts", "/broadcast/activity", "assets/icons/post.svg"),
          menuRow("Your SM Analytics", "/analytics", "assets/icons/analytics.svg", nullptr, "analytics_access"),
          menuRow("Campaigns", "/analytics/campaigns", "assets/icons/policy.svg", nullptr, "analytics_access")}},
        {QStringLiteral("PEOPLE"),
         {menuRow("Team", "/team", "assets/icons/team.svg", "team", "team_view"),
          menuRow("Contacts", "/contacts", "assets/icons/contacts.svg", "contacts", "contacts_view"),
          menuRow("Pipeline", "/pipeline", "assets/icons/target.svg", nullptr, "contacts_view"),
          menuRow("Supporters", "/my-supporters", "assets/icons/supporter.svg", "supporters", "supporters_view"),
          menuRow("Leaders", "/my-leaders", "assets/icons/crown.svg", "leaders", "leader_support_view"),
          menuRow("My Card", "/ostrel-card", "assets/icons/qr_code.svg", nullptr, "leader_support_view")}},
    };
    return table;
}

QList<MenuSection> settingsMenuSections(const std::optional<QString>& role)
{
    // Without a role the text is empty and equals neither name, so the upload row is left out;
    // "debug" becomes "DEBUG" and gets it.
    const QString upper = role.value_or(QString()).toUpper();
    MenuSection diagnostics{QStringLiteral("DIAGNOSTICS"), {}};
    if (upper == QLatin1String("ADMIN") || upper == QLatin1String("DEBUG")) {
        MenuItem upload = menuRow("Upload Logs", "/settings/diagnostics/upload-logs", "assets/icons/export.svg");
        // The row keeps its route as well, but a set action takes the place of navigation.
        upload.action = QStringLiteral("uploadLogs");
        diagnostics.items.append(upload);
    }
    // Added for every role, so the section has at least this row; for the two roles above it comes
    // second.
    diagnostics.items.append(menuRow("Copy IDs", "/settings/diagnostics/copy", "assets/icons/version.svg"));
    return {
        {QStringLiteral("ACCOUNT"),
         {menuRow("Update Password", "/settings/privacy", "assets/icons/password.svg"),
          menuRow("Notification settings", "/settings/notifications", "assets/icons/notification.svg"),
          menuRow("AI and your data", "/onboarding/ai-consent?readOnly=true", "assets/icons/privacy.svg")}},
        diagnostics,
        {QStringLiteral("SYSTEM"), {menuRow("Theme", "/settings/theme", "assets/icons/settings.svg")}},
        {QStringLiteral("SUPPORT"), {menuRow("Contact us", "/settings/contact", "assets/icons/help.svg")}},
    };
}

QList<MenuSection> setupMenuSections(const QList<MenuItem>& extraTrackingItems, bool camerasShown)
{
    MenuItem cameras = menuRow("Cameras", "/cameras", "assets/icons/target.svg");
    // The flag is captured by value, so the function stays valid after this call returns, but it
    // also keeps the answer of that moment: a change needs a new table. The row itself is in the
    // table even when hidden, and only the filter takes it out.
    cameras.isVisible = [camerasShown] { return std::optional<bool>(camerasShown); };
    MenuSection tracking{QStringLiteral("WHAT I AM TRACKING"),
                         {menuRow("What you run", "/profile/operates-subjects", "assets/icons/target.svg", "operatesSubjects"),
                          menuRow("Competitors", "/profile/competitors", "assets/icons/people.svg", "competitors", "social_media_view"),
                          cameras}};
    // The extra rows follow "Cameras" in the order given and share its section, so isSelected
    // weighs them against the fixed rows.
    tracking.items.append(extraTrackingItems);
    return {
        {QStringLiteral("WHAT I KNOW ABOUT YOU"),
         {menuRow("About You", "/profile/research-context", "assets/icons/personalized.svg", nullptr, "research_view"),
          menuRow("Playbooks", "/profile/playbooks", "assets/icons/notes.svg", "playbooks", "playbook_view"),
          menuRow("Memory", "/profile/memory", "assets/icons/notes.svg", nullptr, "memory_view"),
          menuRow("Connected Accounts", "/settings/accounts", "assets/icons/account.svg")}},
        {QStringLiteral("WHAT I MAKE"), {menuRow("What I can make", "/profile/what-i-make", "assets/icons/magic.svg", nullptr, "skill_usage")}},
        {QStringLiteral("WHAT MATTERS TO YOU"),
         {menuRow("Goals", "/goals", "assets/icons/target.svg", "goals", "goals_view"),
          menuRow("Decisions", "/decisions", "assets/icons/automated.svg", "decisions", "mandates_view"),
          menuRow("Automatic replies", "/automatic-replies", "assets/icons/control.svg")}},
        {QStringLiteral("WHAT I AM DOING FOR YOU"),
         {menuRow("Scheduled check-ins", "/routines", "assets/icons/calendar.svg", "routines"),
          menuRow("Follow-up plans", "/sequences", "assets/icons/automated.svg", "sequences"),
          menuRow("Projects", "/projects", "assets/icons/folder.svg", "projects")}},
        tracking,
        {QStringLiteral("YOUR CONFIGURATIONS"),
         {menuRow("Brand Kit", "/profile/brand-kit", "assets/icons/business.svg", nullptr, "brand_kit_view"),
          menuRow("WhatsApp Templates", "/configurations/whatsapp-templates", "assets/icons/messaging.svg", nullptr, "messaging_view"),
          menuRow("Email Templates", "/configurations/email-templates", "assets/icons/email.svg", nullptr, "messaging_view"),
          menuRow("SMS Templates", "/configurations/sms-templates", "assets/icons/messaging.svg", nullptr, "messaging_view"),
          menuRow("Voice Templates", "/configurations/voice-templates", "assets/icons/mic.svg", nullptr, "messaging_view")}},
        {QStringLiteral("A FEW TIPS FOR YOU"),
         {menuRow("Prompts", "/profile/help/prompts", "assets/icons/magic.svg"),
          menuRow("How-tos", "/profile/help/howtos", "assets/icons/faq.svg")}},
        {QStringLiteral("ARCHIVED"),
         {menuRow("Relevance", "/profile/instructions/relevancePrompt", "assets/icons/magic.svg", nullptr, "prompts_view"),
          menuRow("Tweet", "/profile/instructions/tweetCreationPrompt", "assets/icons/x.svg", nullptr, "content_management"),
          menuRow("LinkedIn", "/profile/instructions/linkedinPostCreationPrompt", "assets/icons/linkedin.svg", nullptr, "content_management"),
          menuRow("Poster", "/profile/instructions/posterCreationPrompt", "assets/icons/media.svg", nullptr, "content_management"),
          menuRow("Video", "/profile/instructions/videoCreationPrompt", "assets/icons/play.svg", nullptr, "content_management"),
          menuRow("Meme", "/profile/instructions/memeCreationPrompt", "assets/icons/special.svg", nullptr, "content_management")}},
    };
}

// The row must first match the location by itself, then hold against each sibling that matches
// too. Rows of other sections are not looked at, and two rows with the same base and matching
// queries can both be selected.
bool isSelected(const MenuSection& section, int index, const QString& path, const QUrlQuery& query)
{
    if (index < 0 || index >= section.items.size()) return false;
    const MenuRouteParts own = menuRouteParts(section.items.at(index).route);
    if (!menuPathUnder(path, own.base)) return false;
    if (own.query && !menuQueryMatches(*own.query, query)) return false;
    for (int i = 0; i < section.items.size(); ++i) {
        if (i == index) continue;
        const MenuRouteParts other = menuRouteParts(section.items.at(i).route);
        // A sibling competes only if its query matches as well. At
        // "/input-streams?provider=reddit" the row for provider=email is under the path but does
        // not match, so it cannot take the selection from another row.
        const bool otherMatches = menuPathUnder(path, other.base) && (!other.query || menuQueryMatches(*other.query, query));
        if (!otherMatches) continue;
        // A row of a deeper page ("/analytics/campaigns") is the one lit at that page, not also
        // the row of the page above it ("/analytics"): one location lights one row per section.
        if (other.base.size() > own.base.size()) return false;
        // With the bases equal, the row with a query is the more specific one: at
        // "/input-streams?provider=email" a bare "/input-streams" row gives way to the email row.
        if (!own.query && other.query && other.base == own.base) return false;
    }
    return true;
}

QList<MenuItem> providerTrackingItems(const QHash<QString, int>& countsByProvider)
{
    // The rows follow this list because a QHash has no defined iteration order. A key of the map
    // that is not listed here yields no row, whatever its count, and the match is case-sensitive.
    static const QList<QPair<const char*, const char*>> providers{
        {"twitter", "Twitter"},          {"youtube", "YouTube"},       {"facebook", "Facebook"},
        {"instagram", "Instagram"},      {"linkedin", "LinkedIn"},     {"reddit", "Reddit"},
        {"news", "News"},                {"meta_ads", "Meta Ads"},     {"email", "Email"},
        {"rtsp_camera", "RTSP camera"},  {"connection", "Connected source"}, {"manual_csv", "CSV upload"},
        {"webhook_generic", "Webhook"},
    };
    QList<MenuItem> rows;
    for (const auto& [wire, label] : providers) {
        const QString word = QString::fromLatin1(wire);
        const int count = countsByProvider.value(word, 0);
        if (count <= 0) continue;
        MenuItem item;
        item.label = QString::fromUtf8(label);
        // The word goes into the query unescaped, which works because the listed words hold only
        // lowercase letters and underscores. "meta_ads" gives "/input-streams?provider=meta_ads",
        // and the query is what lets isSelected tell these rows apart, since they share one base.
        item.route = QStringLiteral("/input-streams?provider=") + word;
        item.iconAsset = providerIconAsset(word, QStringLiteral("assets/icons/automated.svg")).value_or(QStringLiteral("assets/icons/automated.svg"));
        // The number is fixed in the row, so chipCount returns it without asking for a key; new
        // counts need new rows.
        item.countChip = MenuCountChip{count};
        rows.append(item);
    }
    return rows;
}

// A row's own chip is returned as it is, even at 0, whereas a count looked up by key shows only
// above 0: a "tasks" count of 0 gives no chip. An empty countOf is allowed and gives none for rows
// that have just a key.
std::optional<int> chipCount(const MenuItem& item, const std::function<int(const QString& key)>& countOf)
{
    if (item.countChip) return item.countChip->count;
    if (item.countKey && countOf) {
        const int count = countOf(*item.countKey);
        if (count > 0) return count;
    }
    return std::nullopt;
}

} // namespace menu_tables
