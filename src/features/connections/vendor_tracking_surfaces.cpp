/*
 * Answers which surfaces can be watched for a given product or provider key, entirely from
 * constant data. Each key has a row that points at an array of surfaces and carries its length,
 * and two of the arrays serve two keys each. A lookup scans the rows for the product first and for
 * the provider only when that finds nothing, then copies the matching array into a list for the
 * caller. Adding a vendor takes an array and a row, and the array has to stand above the row table
 * that names it.
 */
#include "features/connections/vendor_tracking_surfaces.h"

#include <iterator>
#include <string_view>

namespace {

// Ties one key to a surface array it does not own. The arrays differ in length and a bare pointer
// loses that length, so count has to come from the same array as surfaces: "zoho_books" goes with
// 4, "microsoft_contacts" with 1.
struct TrackingSurfaceRow {
    // Views a string literal, which lives as long as the program, so the row has nothing to free.
    std::string_view key;
    const TrackingSurface* surfaces;
    std::size_t count;
};

// Array order is the order in which callers receive the surfaces. The closing flag is defaultOn:
// invoices and bills start selected in a first-time setup, expenses and banking do not.
const TrackingSurface kSurfacesZohoBooks[] = {
    {QStringLiteral("invoices"), QStringLiteral("Invoices"), QStringLiteral("New invoices raised, payments collected, overdue alerts."), true},
    {QStringLiteral("bills"), QStringLiteral("Bills"), QStringLiteral("Vendor bills received, payment due reminders."), true},
    {QStringLiteral("expenses"), QStringLiteral("Expenses"), QStringLiteral("Expense entries logged in Books."), false},
    {QStringLiteral("banking"), QStringLiteral("Banking"), QStringLiteral("Bank-feed transactions and reconciliation."), false},
};
// An id is unique only inside its own array. "contacts" also appears for Zoho Desk, Zoho Inventory
// and HubSpot, so a stored id means something only together with its product or provider.
const TrackingSurface kSurfacesZohoCrm[] = {
    {QStringLiteral("leads"), QStringLiteral("Leads"), QStringLiteral("New leads + status changes (Qualified, Lost, etc.)."), true},
    {QStringLiteral("deals"), QStringLiteral("Deals"), QStringLiteral("Stage changes, closed-won, closed-lost, deal-of-the-week."), true},
    {QStringLiteral("contacts"), QStringLiteral("Contacts"), QStringLiteral("New contacts added, profile updates."), false},
};
// The contacts entry shares its id with the CRM one but has its own description, so the two arrays
// cannot be merged.
const TrackingSurface kSurfacesZohoDesk[] = {
    {QStringLiteral("tickets"), QStringLiteral("Tickets"), QStringLiteral("New tickets, status changes, customer replies."), true},
    {QStringLiteral("escalations"), QStringLiteral("Escalations"), QStringLiteral("Tickets crossing SLA, customer complaints."), true},
    {QStringLiteral("contacts"), QStringLiteral("Contacts"), QStringLiteral("Customer profile changes."), false},
};
// Ids are the stored words while labels are display text, so changing "leave" here would stop
// matching choices already saved, whereas changing "Leave" would not.
const TrackingSurface kSurfacesZohoPeople[] = {
    {QStringLiteral("attendance"), QStringLiteral("Attendance"), QStringLiteral("Daily check-ins, anomalies, missed punches."), true},
    {QStringLiteral("leave"), QStringLiteral("Leave"), QStringLiteral("New leave requests + approvals."), true},
    {QStringLiteral("employees"), QStringLiteral("Employees"), QStringLiteral("Joiners, leavers, role changes."), false},
};
const TrackingSurface kSurfacesZohoProjects[] = {
    {QStringLiteral("tasks"), QStringLiteral("Tasks"), QStringLiteral("New tasks, status changes, deadline shifts."), true},
    {QStringLiteral("milestones"), QStringLiteral("Milestones"), QStringLiteral("Milestone hits and misses."), true},
    {QStringLiteral("projects"), QStringLiteral("Projects"), QStringLiteral("New projects, completions."), false},
};
// The ids "salesorders" and "purchaseorders" have no underscore, unlike "awaiting_reply" further
// down; they have to be kept letter for letter.
const TrackingSurface kSurfacesZohoInventory[] = {
    {QStringLiteral("salesorders"), QStringLiteral("Sales orders"), QStringLiteral("New orders + fulfillment progress."), true},
    {QStringLiteral("purchaseorders"), QStringLiteral("Purchase orders"), QStringLiteral("New POs + receipt confirmations."), true},
    {QStringLiteral("items"), QStringLiteral("Items"), QStringLiteral("Stock level changes, low-stock alerts."), false},
    {QStringLiteral("contacts"), QStringLiteral("Contacts"), QStringLiteral("Customer + vendor profile changes."), false},
};
// Three of the four start selected; only settlements has to be switched on by the user.
const TrackingSurface kSurfacesRazorpay[] = {
    {QStringLiteral("payments"), QStringLiteral("Payments"), QStringLiteral("Successful payments collected."), true},
    {QStringLiteral("refunds"), QStringLiteral("Refunds"), QStringLiteral("Refunds processed."), true},
    {QStringLiteral("disputes"), QStringLiteral("Disputes"), QStringLiteral("Chargebacks and customer disputes."), true},
    {QStringLiteral("settlements"), QStringLiteral("Settlements"), QStringLiteral("Daily payouts to your bank."), false},
};
// Has the same ids and defaults as the Gmail array, but stays separate because the "important"
// description says flagged here and starred there.
const TrackingSurface kSurfacesMicrosoftOutlook[] = {
    {QStringLiteral("inbox"), QStringLiteral("Inbox"), QStringLiteral("New mail landing in your inbox."), true},
    {QStringLiteral("important"), QStringLiteral("Important"), QStringLiteral("Mail flagged or marked important."), true},
    {QStringLiteral("awaiting_reply"), QStringLiteral("Awaiting reply"), QStringLiteral("Mail you sent that has been read but not replied to."), false},
};
// Serves both "microsoft_calendar" and "google_workspace_calendar", so the wording must suit
// either suite and an edit shows up under both keys.
const TrackingSurface kSurfacesMicrosoftCalendar[] = {
    {QStringLiteral("new_invites"), QStringLiteral("New invites"), QStringLiteral("Meeting invitations sent to you."), true},
    {QStringLiteral("conflicts"), QStringLiteral("Conflicts"), QStringLiteral("New events that overlap an existing one."), true},
    {QStringLiteral("starting_soon"), QStringLiteral("Starting soon"), QStringLiteral("Events in the next 24 hours."), false},
};
// Differs from the Drive array only in the service named by the first description.
const TrackingSurface kSurfacesMicrosoftOnedrive[] = {
    {QStringLiteral("shared_with_me"), QStringLiteral("Shared with me"), QStringLiteral("Files others shared into your OneDrive."), true},
    {QStringLiteral("recent_changes"), QStringLiteral("Recent changes"), QStringLiteral("Edits to files you own or follow."), false},
};
// Also used for "google_workspace_contacts". With a single entry, its row count is 1.
const TrackingSurface kSurfacesMicrosoftContacts[] = {
    {QStringLiteral("new_contacts"), QStringLiteral("New contacts"), QStringLiteral("People added to your contacts."), true},
};
const TrackingSurface kSurfacesGoogleWorkspaceGmail[] = {
    {QStringLiteral("inbox"), QStringLiteral("Inbox"), QStringLiteral("New mail landing in your inbox."), true},
    {QStringLiteral("important"), QStringLiteral("Important"), QStringLiteral("Mail starred or marked important."), true},
    {QStringLiteral("awaiting_reply"), QStringLiteral("Awaiting reply"), QStringLiteral("Mail you sent that has been read but not replied to."), false},
};
const TrackingSurface kSurfacesGoogleWorkspaceDrive[] = {
    {QStringLiteral("shared_with_me"), QStringLiteral("Shared with me"), QStringLiteral("Files others shared into your Drive."), true},
    {QStringLiteral("recent_changes"), QStringLiteral("Recent changes"), QStringLiteral("Edits to files you own or follow."), false},
};
const TrackingSurface kSurfacesGoogleBusinessProfile[] = {
    {QStringLiteral("reviews"), QStringLiteral("Reviews"), QStringLiteral("New customer reviews on your Google listing."), true},
    {QStringLiteral("questions"), QStringLiteral("Questions"), QStringLiteral("Customer questions and answers."), true},
    {QStringLiteral("photos"), QStringLiteral("Photos"), QStringLiteral("New customer photos posted to your listing."), false},
};
// Shares the ids "mentions" and "dms" with the LinkedIn array; the third surface is what sets the
// two apart, new followers here and connection requests there.
const TrackingSurface kSurfacesTwitter[] = {
    {QStringLiteral("mentions"), QStringLiteral("Mentions"), QStringLiteral("Tweets that mention you (replies, quotes, @-mentions)."), true},
    {QStringLiteral("dms"), QStringLiteral("Direct messages"), QStringLiteral("New DMs."), true},
    {QStringLiteral("new_followers"), QStringLiteral("New followers"), QStringLiteral("People who started following you."), false},
};
const TrackingSurface kSurfacesLinkedin[] = {
    {QStringLiteral("mentions"), QStringLiteral("Mentions"), QStringLiteral("Posts and comments that tag you."), true},
    {QStringLiteral("dms"), QStringLiteral("Direct messages"), QStringLiteral("New DMs."), true},
    {QStringLiteral("connection_requests"), QStringLiteral("Connection requests"), QStringLiteral("New connection invitations."), false},
};
// Every surface is on by default, so a first-time setup starts with nothing left unselected.
const TrackingSurface kSurfacesHubspot[] = {
    {QStringLiteral("contacts"), QStringLiteral("Contacts"), QStringLiteral("New contacts added, profile updates."), true},
    {QStringLiteral("deals"), QStringLiteral("Deals"), QStringLiteral("Stage changes, closed-won, closed-lost."), true},
    {QStringLiteral("conversations"), QStringLiteral("Conversations"), QStringLiteral("New messages in your shared inbox."), true},
};
const TrackingSurface kSurfacesMailchimp[] = {
    {QStringLiteral("subscribes"), QStringLiteral("Subscribes"), QStringLiteral("People joining your audience."), true},
    {QStringLiteral("unsubscribes"), QStringLiteral("Unsubscribes"), QStringLiteral("People leaving your audience."), true},
    {QStringLiteral("campaigns"), QStringLiteral("Campaigns"), QStringLiteral("Sends, opens, and clicks on your campaigns."), true},
};
// The descriptions are written from the bot's side: "I" in the channels text is the bot, which
// sees channels it was added to.
const TrackingSurface kSurfacesSlack[] = {
    {QStringLiteral("channels"), QStringLiteral("Channels"), QStringLiteral("New messages posted in channels I have been added to."), true},
    {QStringLiteral("dms"), QStringLiteral("Direct messages"), QStringLiteral("New DMs sent to the bot."), true},
    {QStringLiteral("mentions"), QStringLiteral("Mentions"), QStringLiteral("Messages that @-mention the bot anywhere."), true},
};
// Commands start unselected, while plain messages start selected.
const TrackingSurface kSurfacesTelegram[] = {
    {QStringLiteral("messages"), QStringLiteral("Messages"), QStringLiteral("New messages sent to your bot in any chat."), true},
    {QStringLiteral("commands"), QStringLiteral("Commands"), QStringLiteral("Slash-commands sent to your bot (e.g. /start)."), false},
};
const TrackingSurface kSurfacesTwilio[] = {
    {QStringLiteral("messages"), QStringLiteral("Text messages"), QStringLiteral("Texts people send to your number."), true},
};
const TrackingSurface kSurfacesMailgun[] = {
    {QStringLiteral("inbound_mail"), QStringLiteral("Incoming mail"), QStringLiteral("Email sent to your domain."), true},
};

// Keys must be unique, since the scan stops at the first match and a later duplicate would never
// be reached. Suites are listed per product: there is a "zoho_crm" row but no "zoho" row, so a
// connection known only by such a provider name gets no surfaces. The row order is also what
// trackingSurfaceKeys reports.
const TrackingSurfaceRow kTrackingSurfaceRows[] = {
    {"zoho_books", kSurfacesZohoBooks, std::size(kSurfacesZohoBooks)},
    {"zoho_crm", kSurfacesZohoCrm, std::size(kSurfacesZohoCrm)},
    {"zoho_desk", kSurfacesZohoDesk, std::size(kSurfacesZohoDesk)},
    {"zoho_people", kSurfacesZohoPeople, std::size(kSurfacesZohoPeople)},
    {"zoho_projects", kSurfacesZohoProjects, std::size(kSurfacesZohoProjects)},
    {"zoho_inventory", kSurfacesZohoInventory, std::size(kSurfacesZohoInventory)},
    {"razorpay", kSurfacesRazorpay, std::size(kSurfacesRazorpay)},
    {"microsoft_outlook", kSurfacesMicrosoftOutlook, std::size(kSurfacesMicrosoftOutlook)},
    {"microsoft_calendar", kSurfacesMicrosoftCalendar, std::size(kSurfacesMicrosoftCalendar)},
    {"microsoft_onedrive", kSurfacesMicrosoftOnedrive, std::size(kSurfacesMicrosoftOnedrive)},
    {"microsoft_contacts", kSurfacesMicrosoftContacts, std::size(kSurfacesMicrosoftContacts)},
    {"google_workspace_gmail", kSurfacesGoogleWorkspaceGmail, std::size(kSurfacesGoogleWorkspaceGmail)},
    {"google_workspace_calendar", kSurfacesMicrosoftCalendar, std::size(kSurfacesMicrosoftCalendar)},
    {"google_workspace_drive", kSurfacesGoogleWorkspaceDrive, std::size(kSurfacesGoogleWorkspaceDrive)},
    {"google_workspace_contacts", kSurfacesMicrosoftContacts, std::size(kSurfacesMicrosoftContacts)},
    {"google_business_profile", kSurfacesGoogleBusinessProfile, std::size(kSurfacesGoogleBusinessProfile)},
    {"twitter", kSurfacesTwitter, std::size(kSurfacesTwitter)},
    {"linkedin", kSurfacesLinkedin, std::size(kSurfacesLinkedin)},
    {"hubspot", kSurfacesHubspot, std::size(kSurfacesHubspot)},
    {"mailchimp", kSurfacesMailchimp, std::size(kSurfacesMailchimp)},
    {"slack", kSurfacesSlack, std::size(kSurfacesSlack)},
    {"telegram", kSurfacesTelegram, std::size(kSurfacesTelegram)},
    {"twilio", kSurfacesTwilio, std::size(kSurfacesTwilio)},
    {"mailgun", kSurfacesMailgun, std::size(kSurfacesMailgun)},
};

// Returns the address of a table row, valid for the whole run, or null when no row matches. The
// match is exact and case-sensitive: "slack" is found, "Slack" is not.
const TrackingSurfaceRow* trackingSurfaceRowOf(const QString& key)
{
    // A connection may have no product, and an empty key matches no row, so the conversion and the
    // scan are skipped.
    if (key.isEmpty()) return nullptr;
    // The bytes need a named local because the string_view built in the loop only borrows them.
    const QByteArray wanted = key.toUtf8();
    // Iterating by reference matters: the address returned must be that of the table's element,
    // not of a loop copy that dies with the iteration.
    for (const TrackingSurfaceRow& row : kTrackingSurfaceRows)
        if (row.key == std::string_view(wanted.constData(), std::size_t(wanted.size()))) return &row;
    return nullptr;
}

} // namespace

// The two keys are alternatives and their surfaces are never merged. Product "zoho_crm" with
// provider "zoho" gives the three CRM surfaces; an empty product with provider "slack" falls
// through to the three Slack ones; two unknown keys give an empty list.
QList<TrackingSurface> trackingSurfacesFor(const QString& product, const QString& provider)
{
    const TrackingSurfaceRow* row = trackingSurfaceRowOf(product);
    // Reached for an unknown product as well as an empty one, so a product without its own row
    // still inherits what its provider offers.
    if (!row) row = trackingSurfaceRowOf(provider);
    if (!row) return {};
    // Copies the half-open range from the first surface to one past the last, so a caller may
    // change its list without touching the shared table.
    return QList<TrackingSurface>(row->surfaces, row->surfaces + row->count);
}

// Lists the keys in row order, without sorting or removing duplicates, so a check can spot a key
// entered twice.
QStringList trackingSurfaceKeys()
{
    QStringList keys;
    // The length is passed along with the pointer because a string_view does not promise a
    // terminating zero.
    for (const TrackingSurfaceRow& row : kTrackingSurfaceRows)
        keys << QString::fromUtf8(row.key.data(), qsizetype(row.key.size()));
    return keys;
}
