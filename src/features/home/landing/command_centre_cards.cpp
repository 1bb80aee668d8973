/*
 * Turns menu sections, counts and connected platforms into the rows and cards of the command
 * centre, keeping no state between calls. Small builders make a row that either opens a route or
 * starts a flow, and rowFromItem translates a menu table entry into the same shape. cards strings
 * the sections together and puts the fixed cards in their places. The position of a card or row in
 * the returned lists is also how the controller finds it again on a tap, so equal inputs must give
 * an equal order.
 */
#include "features/home/landing/command_centre_cards.h"

namespace ccc {

namespace {

QString asset(const QString& name) { return QStringLiteral("assets/icons/") + name + QStringLiteral(".svg"); }

// Leaves tap at its default, Tap::push, so the route is what a tap opens; flowRow builds on this
// and replaces the tap.
Row pushRow(const QString& label, const QString& icon, const QString& route)
{
    Row row;
    row.label = label;
    row.iconAsset = asset(icon);
    row.route = route;
    return row;
}

// The route stays empty because flows such as logout and onboarding are chosen by tap alone.
Row flowRow(const QString& label, const QString& icon, Tap tap)
{
    Row row = pushRow(label, icon, {});
    row.tap = tap;
    return row;
}

const QString kCopyRoute = QStringLiteral("/settings/diagnostics/copy");

} // namespace

QList<Row> rightNowRows(bool countsLoaded, const MenuCounts& counts)
{
    struct Spec {
        const char* key;
        const char* icon;
        const char* text;
        const char* dot;
        const char* route;
    };
    // Table order is display order. Each text starts with a space because the count goes in front:
    // 3 for "broadcastsPending" gives "3 need your call". A null dot colour means the row has no
    // dot.
    static const Spec specs[] = {
        {"stalled", "alerts", " waiting too long", "#E53E3E", "/approvals"},
        {"broadcastsPending", "check", " need your call", "#CA5D00", "/approvals"},
        {"systemAlerts", "activity", " stopped watching", "#E53E3E", "/settings/accounts"},
        {"notificationsUnread", "notification", " unread", nullptr, "/notifications?tab=activity"},
        {"tasks", "tasks", " open tasks", nullptr, "/tasks"},
    };
    QList<Row> rows;
    if (!countsLoaded) return rows;
    for (const Spec& spec : specs) {
        const int count = counts.byKey(QString::fromLatin1(spec.key));
        if (count <= 0) continue;
        Row row = pushRow(QString::number(count) + QString::fromLatin1(spec.text), QString::fromLatin1(spec.icon),
                          QString::fromLatin1(spec.route));
        row.dot = spec.dot != nullptr;
        row.dotColor = spec.dot ? QString::fromLatin1(spec.dot) : QString();
        rows << row;
    }
    return rows;
}

QList<Row> analyticsRows(const QSet<QString>& connectedPlatforms)
{
    struct Spec {
        const char* label;
        const char* icon;
        const char* platform; // null: always connected
    };
    static const Spec specs[] = {
        {"Overview", "analytics", nullptr},  {"Twitter", "x", "twitter"},       {"YouTube", "youtube", "youtube"},
        {"Facebook", "facebook", "facebook"}, {"Instagram", "instagram", "instagram"}, {"LinkedIn", "linkedin", "linkedin"},
        {"Snapchat", "snapchat", "snapchat"}, {"TikTok", "tiktok", "tiktok"},
    };
    QList<Row> rows;
    for (const Spec& spec : specs) {
        const QString platform = spec.platform ? QString::fromLatin1(spec.platform) : QString();
        // "Overview" has no platform and opens "/analytics"; "twitter" opens
        // "/analytics?platform=twitter".
        const QString route = platform.isEmpty() ? QStringLiteral("/analytics") : QStringLiteral("/analytics?platform=") + platform;
        Row row = pushRow(QString::fromLatin1(spec.label), QString::fromLatin1(spec.icon), route);
        // The lookup is case-sensitive, so the set must hold lower-case words like those in the
        // table. dotColor stays empty here, which gives the accent colour.
        if (!platform.isEmpty() && !connectedPlatforms.contains(platform)) {
            row.dot = true;
            row.tap = Tap::notConnected;
        }
        rows << row;
    }
    return rows;
}

Row rowFromItem(const MenuItem& item, const MenuCounts& counts, bool copyOverride)
{
    Row row;
    row.label = item.label;
    row.iconAsset = item.iconAsset;
    row.route = item.route;
    row.chip = menu_tables::chipCount(item, [&counts](const QString& key) { return counts.byKey(key); });
    // Tested before the item's action, so with the override on, the copy row opens the copy
    // options even if it also names an action.
    if (copyOverride && item.route == kCopyRoute) {
        row.tap = Tap::copyOptions;
    } else if (!item.action.isEmpty()) {
        row.tap = Tap::action;
        // For an action row the route field carries the action's name instead of a location, so it
        // must not be navigated to.
        row.route = item.action;
    }
    return row;
}

QList<Card> cards(const Inputs& in)
{
    QList<Card> out;
    auto sectionCard = [&in](const MenuSection& section, bool copyOverride) {
        Card card{section.title, CardKind::rows, {}};
        for (const MenuItem& item : section.items) card.rows << rowFromItem(item, in.counts, copyOverride);
        return card;
    };
    // A user who is not a team member gets the analytics cards regardless of analyticsAccess; a
    // team member needs it to be true.
    const bool analytics = !in.teamMember || in.analyticsAccess;
    for (const MenuSection& section : in.commandSections) {
        // This skip also covers an empty "ANALYTICS" section, in which case the platform and audit
        // cards that hang on it are left out too.
        if (section.items.isEmpty()) continue;
        out << sectionCard(section, false);
        if (analytics && section.title == QLatin1String("ANALYTICS")) {
            out << Card{QStringLiteral("ANALYTICS BY PLATFORM"), CardKind::rows, analyticsRows(in.connectedPlatforms)};
            out << Card{QStringLiteral("AUDIT & COMPETITIVE INTELLIGENCE"), CardKind::audit, {}};
        }
    }
    Card account{QStringLiteral("ACCOUNT"), CardKind::rows, {}};
    account.rows << pushRow(QStringLiteral("Setup"), QStringLiteral("personalized"), QStringLiteral("/setup-hub"))
                 << pushRow(QStringLiteral("Connected Accounts"), QStringLiteral("account"), QStringLiteral("/settings/accounts"));
    // Only the first section titled "ACCOUNT" is merged, between the fixed rows above and below;
    // without one the card still has its fixed rows.
    for (const MenuSection& section : in.settingsSections) {
        if (section.title != QLatin1String("ACCOUNT")) continue;
        for (const MenuItem& item : section.items) account.rows << rowFromItem(item, in.counts, false);
        break;
    }
    if (!in.teamMember) account.rows << flowRow(QStringLiteral("Onboarding"), QStringLiteral("check"), Tap::onboarding);
    account.rows << pushRow(QStringLiteral("Delete Account"), QStringLiteral("delete"), QStringLiteral("/delete-account"))
                 << flowRow(QStringLiteral("Logout"), QStringLiteral("logout"), Tap::logout);
    out << account;
    // "ACCOUNT" is passed over here because its items are already in the card above. The copy
    // override is on only for these cards.
    for (const MenuSection& section : in.settingsSections) {
        if (section.title == QLatin1String("ACCOUNT") || section.items.isEmpty()) continue;
        out << sectionCard(section, true);
    }
    return out;
}

} // namespace ccc
