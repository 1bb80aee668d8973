/*
 * Turns locations, subjects, widths and tone names into the rows, labels, sizes and colours that
 * the shell's QML views draw. The functions in shell_nav keep no state between calls; ShellNav
 * offers their results to QML, as variant maps where a view needs rows. For the scope column,
 * scopeRows sends the subjects through groupByCategory, which sorts them first, and then lays out
 * rows group by group. The instance methods of ShellNav act on the root that ShellNav::of stored
 * in m_services, so an instance has to come from there. EdgeSwipeTracker carries the state of one
 * drag and needs begin before the next.
 */
#include "widgets/shell/shell_nav_rules.h"

#include "app/navigator.h"
#include "app/app_services.h"
#include "config/env_config.h"
#include "routing/router.h"
#include "routing/role_based_navigation.h"
#include "routing/shell_modes.h"
#include "state/modal_presence.h"
#include "widgets/app/app_services_foreign.h"

#include <QHash>
#include <QUrl>

#include <algorithm>

namespace shell_nav {

// Each mode has to equal the name shellModeName gives for its area, because ShellNav::railEntries
// finds the selected entry by comparing the two strings; an entry spelled differently would never
// show as selected. The "dashboard" name is also compared there to pick the large icon.
QList<RailEntry> railEntries()
{
    return {
        {QStringLiteral("dashboard"), BrandConfig::asset(QStringLiteral("monogram.svg")), QStringLiteral("Dashboard"),
         QStringLiteral("/dashboard"), false},
        {QStringLiteral("conversation"), QStringLiteral("assets/icons/conversation.svg"), QStringLiteral("New conversation"),
         QStringLiteral("/unified-home"), false},
        {QStringLiteral("setup"), QStringLiteral("assets/icons/setup.svg"), QStringLiteral("Setup"),
         QStringLiteral("/profile/research-context"), true},
        {QStringLiteral("commandCenter"), QStringLiteral("assets/icons/ccc.svg"), QStringLiteral("Command Center"),
         QStringLiteral("/ccc"), true},
        {QStringLiteral("settings"), QStringLiteral("assets/icons/settings.svg"), QStringLiteral("Settings"),
         QStringLiteral("/settings/privacy"), true},
    };
}

// Expects a bare path, so callers strip the query first. The empty result equals no entry's mode,
// which leaves the whole rail unselected.
QString modeOfPath(const QString& path)
{
    const std::optional<ShellMode> mode = ShellModes::modeForPath(path);
    return mode ? shellModeName(*mode) : QString();
}

QList<Subject> alphabetical(const QList<Subject>& subjects)
{
    QList<Subject> sorted = subjects;
    // Names are compared in lower case by character code, not by the rules of a locale. The stable
    // sort keeps subjects whose names differ only in case in the order they came in, so the column
    // does not shuffle between calls.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Subject& a, const Subject& b) { return a.name.toLower() < b.name.toLower(); });
    return sorted;
}

// The category is matched without regard to case, and the words are lower case because the callers
// put them into the middle of a sentence. An unknown or empty category gives "place".
QString categorySingular(const QString& category)
{
    const QString upper = category.toUpper();
    if (upper == QLatin1String("REGION")) return QStringLiteral("constituency");
    if (upper == QLatin1String("ORGANIZATION")) return QStringLiteral("branch");
    if (upper == QLatin1String("PLACE")) return QStringLiteral("site");
    if (upper == QLatin1String("FARM")) return QStringLiteral("farm");
    return QStringLiteral("place");
}

QString categoryPlural(const QString& category)
{
    const QString upper = category.toUpper();
    if (upper == QLatin1String("REGION")) return QStringLiteral("Constituencies");
    if (upper == QLatin1String("ORGANIZATION")) return QStringLiteral("Branches");
    // The two plurals above cannot be built by adding "s". The rest can: "FARM" goes through
    // "farm" to "Farms", "PLACE" through "site" to "Sites", and an unknown category becomes
    // "Places".
    const QString singular = categorySingular(category);
    return singular.left(1).toUpper() + singular.mid(1) + QLatin1Char('s');
}

// Groups stand in the order in which their first subject turns up in the sorted list, not in the
// order of their category names. Beta (FARM), Alpha (PLACE) and Gamma (FARM) give PLACE with
// Alpha, then FARM with Beta and Gamma. Within a group the subjects stay alphabetical.
QList<ScopeGroup> groupByCategory(const QList<Subject>& subjects)
{
    QList<ScopeGroup> groups;
    for (const Subject& s : alphabetical(subjects)) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const ScopeGroup& g) { return g.category == s.category; });
        if (it == groups.end()) {
            groups.append({s.category, {s}});
        } else {
            it->subjects.append(s);
        }
    }
    return groups;
}

QString scopeHeaderLabel(const QList<ScopeGroup>& groups)
{
    if (groups.isEmpty()) return QStringLiteral("What you run");
    // One group alone lets the label name the kind, such as "Pick a farm". The check for an empty
    // list has to come first, since first() needs an element.
    if (groups.size() == 1) return QStringLiteral("Pick a ") + categorySingular(groups.first().category);
    return QStringLiteral("Pick a place you run");
}

QString addAnotherLabel(const QList<Subject>& subjects)
{
    QStringList categories;
    for (const Subject& s : subjects) {
        // Upper case makes "farm" and "FARM" count as one category, in line with the matching in
        // categorySingular.
        const QString upper = s.category.toUpper();
        if (!categories.contains(upper)) categories.append(upper);
    }
    if (categories.size() > 1) return QStringLiteral("Add another place you run");
    // With no subjects value(0) returns an empty string instead of failing, and the label becomes
    // "Add another place".
    return QStringLiteral("Add another ") + categorySingular(categories.value(0));
}

// With a maximum of 1280, a pane of 1000 gives 808, and a pane of 1600 gives 1280 because 1408 is
// over the limit. maxWidth must not be negative, as std::clamp needs a lower bound no greater than
// the upper one.
double centredBodyWidth(double paneWidth, double maxWidth)
{
    // 96 px stay free at each side until the maximum is reached; a pane too narrow for those
    // margins gets a body as wide as itself, never wider.
    if (paneWidth - 192 > 0) return std::clamp(paneWidth - 192, 0.0, maxWidth);
    // Reached by panes of 192 px or less: 180 gives 180, and a negative width, possible during
    // layout, gives 0.
    return std::max(0.0, std::min(maxWidth, paneWidth));
}

// The bound is inclusive: 840 counts as expanded, 839.5 does not.
bool isExpandedWidth(double width)
{
    return width >= 840;
}

// Tones are matched exactly, case included, so an unknown or differently written name gets the
// same colour as a warning.
QColor toneColor(const QString& tone)
{
    if (tone == QLatin1String("critical")) return QColor(0xFFD9534F);
    if (tone == QLatin1String("success")) return QColor(0xFF2D8B3D);
    if (tone == QLatin1String("info")) return QColor(0xFF0078D4);
    return QColor(0xFFD97548); // warning and neutral
}

} // namespace shell_nav

// Takes the step since the last call, not the total, and steps to the left count against the
// distance. Steps of 10, 10 and 5 fire on the third, at 25; a total of exactly 24 does not fire
// yet.
void EdgeSwipeTracker::move(double dx)
{
    if (m_fired) return;
    m_distance += dx;
    if (m_distance > 24) {
        // Set before the signal, so that a handler which leads back into move cannot make it fire
        // twice. It stays set until begin.
        m_fired = true;
        Q_EMIT openRequested();
    }
}

QVariantList ShellNav::railEntries(const QString& location)
{
    // QUrl drops the query and fragment, so "/ccc?tab=1" is looked up as "/ccc".
    const QString mode = shell_nav::modeOfPath(QUrl(location).path());
    QVariantList rows;
    for (const RailEntry& e : shell_nav::railEntries()) {
        rows.append(QVariantMap{{QStringLiteral("mode"), e.mode},
                                {QStringLiteral("icon"), e.icon},
                                {QStringLiteral("label"), e.label},
                                {QStringLiteral("route"), e.route},
                                {QStringLiteral("bottom"), e.bottom},
                                // The dashboard's icon is the rail's large one and never tinted.
                                {QStringLiteral("large"), e.mode == QLatin1String("dashboard")},
                                {QStringLiteral("selected"), e.mode == mode}});
    }
    return rows;
}

// The table is built on the first call and kept for the later ones. Several names share a glyph,
// so a glyph cannot be traced back to its asset.
QString ShellNav::glyphFor(const QString& asset)
{
    // The SVG assets of the menus are drawn with the outline icon font's nearest glyph.
    static const QHash<QString, char32_t> glyphs{
        {QStringLiteral("notification"), 0xe05d},
        {QStringLiteral("post"), 0xe156},
        {QStringLiteral("updates"), 0xe34c},
        {QStringLiteral("tasks"), 0xe1d0},
        {QStringLiteral("calendar"), 0xe067},
        {QStringLiteral("notes"), 0xe59b},
        {QStringLiteral("documents"), 0xe0d0},
        {QStringLiteral("audit"), 0xe08a},
        {QStringLiteral("target"), 0xe184},
        {QStringLiteral("mentions"), 0xe052},
        {QStringLiteral("social-media"), 0xe15a},
        {QStringLiteral("activity"), 0xe038},
        {QStringLiteral("messaging"), 0xe11b},
        {QStringLiteral("star"), 0xe17a},
        {QStringLiteral("campaign"), 0xe235},
        {QStringLiteral("analytics"), 0xe2a3},
        {QStringLiteral("policy"), 0xe15c},
        {QStringLiteral("team"), 0xe1a4},
        {QStringLiteral("contacts"), 0xe0a0},
        {QStringLiteral("supporter"), 0xe2d7},
        {QStringLiteral("crown"), 0xe1d6},
        {QStringLiteral("qr_code"), 0xe1df},
        {QStringLiteral("password"), 0xe4a8},
        {QStringLiteral("privacy"), 0xe10f},
        {QStringLiteral("export"), 0xe19e},
        {QStringLiteral("version"), 0xe0a2},
        {QStringLiteral("settings"), 0xe158},
        {QStringLiteral("help"), 0xe082},
        {QStringLiteral("personalized"), 0xe19f},
        {QStringLiteral("account"), 0xe108},
        {QStringLiteral("magic"), 0xe417},
        {QStringLiteral("automated"), 0xe42a},
        {QStringLiteral("control"), 0xe29a},
        {QStringLiteral("folder"), 0xe0dc},
        {QStringLiteral("people"), 0xe1a4},
        {QStringLiteral("business"), 0xe066},
        {QStringLiteral("email"), 0xe113},
        {QStringLiteral("mic"), 0xe11c},
        {QStringLiteral("faq"), 0xe082},
        {QStringLiteral("x"), 0xe197},
        {QStringLiteral("linkedin"), 0xe10b},
        {QStringLiteral("media"), 0xe0f9},
        {QStringLiteral("play"), 0xe140},
        {QStringLiteral("special"), 0xe168},
        {QStringLiteral("youtube"), 0xe1b3},
        {QStringLiteral("facebook"), 0xe0c0},
        {QStringLiteral("instagram"), 0xe0ff},
        {QStringLiteral("reddit"), 0xe11a},
        {QStringLiteral("news"), 0xe34c},
        {QStringLiteral("conversation"), 0xe11b},
        {QStringLiteral("setup"), 0xe1b1},
        {QStringLiteral("ccc"), 0xe105},
        {QStringLiteral("monogram"), 0xe1c1},
        {QStringLiteral("personal"), 0xe19f},
        {QStringLiteral("newspaper"), 0xe34c},
        // The drawer and the page bar.
        {QStringLiteral("home"), 0xe0f8},
        {QStringLiteral("office"), 0xe066},
        {QStringLiteral("profile"), 0xe19f},
        {QStringLiteral("menu"), 0xe119},
        {QStringLiteral("external-link"), 0xe0bd},
        {QStringLiteral("logout"), 0xe112},
        // The conversation column's header.
        {QStringLiteral("new-chat"), 0xe176},
        {QStringLiteral("filter"), 0xe465},
        {QStringLiteral("refresh"), 0xe149},
        // The dashboard's tiles and their controls.
        {QStringLiteral("trending_up"), 0xe191},
        {QStringLiteral("region"), 0xe115},
        {QStringLiteral("digest"), 0xe1ab},
        {QStringLiteral("grip"), 0xe0ee},
        {QStringLiteral("tune"), 0xe29a},
        {QStringLiteral("more"), 0xe0ba},
        {QStringLiteral("dismiss"), 0xe0bf},
        {QStringLiteral("remove"), 0xe18e},
        {QStringLiteral("grid"), 0xe105},
        {QStringLiteral("list"), 0xe10c},
        {QStringLiteral("briefing"), 0xe34c},
        {QStringLiteral("reset"), 0xe14c},
        {QStringLiteral("lab"), 0xe0da},
        {QStringLiteral("pitch"), 0xe0d0},
        {QStringLiteral("chevron-down"), 0xe071},
        {QStringLiteral("alert"), 0xe07b},
        {QStringLiteral("inbox"), 0xe0fa},
        {QStringLiteral("sparkles"), 0xe417},
        // The phone home's inbox rail.
        {QStringLiteral("check"), 0xe070},
        {QStringLiteral("requests"), 0xe235},
    };
    // Keeps the last path segment up to its first dot: "assets/icons/setup.svg" becomes "setup",
    // and a plain "setup" stays as it is. Folder and file type therefore play no part in the
    // lookup.
    const QString base = asset.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
    // A name missing from the table gets the glyph of "target", so the view has something to draw.
    const char32_t code = glyphs.value(base, 0xe184);
    // The length has to be given, because code is a single character with no terminating zero
    // after it.
    return QString::fromUcs4(&code, 1);
}

void ShellNav::go(const QString& location)
{
    if (AppNavigator* router = m_services ? m_services->navigator() : nullptr) router->go(location);
}

QString ShellNav::appName() { return BrandConfig::appName(); }

// The constructor is private and RootMade is a friend, so the object is obtained through the
// root's services. The pointer is set before the reference is handed out, because back,
// drawerOpened and drawerClosed use it without a null check.
ShellNav& ShellNav::of(AppServices& services)
{
    ShellNav& nav = services.made<RootMade<ShellNav>>().object;
    nav.m_services = &services;
    return nav;
}

// The QML engine gets the singleton through this factory, as the private constructor keeps it from
// creating one itself.
ShellNav* ShellNav::create(QQmlEngine* engine, QJSEngine*) { return rootSingleton<ShellNav>(engine); }

void ShellNav::back()
{
    // A missing router and a pop that returns false both fall through to the home route. The
    // return matters: without it a successful pop would be followed at once by a jump home.
    if (Router* router = m_services->held<Router>(); router && router->pop()) return;
    go(RoleBasedNavigation::getHomeRouteSync(*m_services));
}

// Rows come as header, "all", then for each group its section, subjects and add row. Two farms and
// one site give nine rows: two at the top, four for the farms and three for the site. Two farms
// alone give five, without a section. No subjects leave just the first two rows.
QVariantList ShellNav::scopeRows(const QVariantList& subjects, const QString& currentId)
{
    QList<Subject> list;
    for (const QVariant& v : subjects) {
        // A key missing from the map yields an empty string, so an incomplete subject still gets a
        // row.
        const QVariantMap m = v.toMap();
        Subject s;
        s.id = m.value(QStringLiteral("id")).toString();
        s.name = m.value(QStringLiteral("name")).toString();
        s.category = m.value(QStringLiteral("category")).toString();
        list.append(s);
    }
    const QList<ScopeGroup> groups = shell_nav::groupByCategory(list);
    const auto row = [](ScopeRowKind::Value kind, const QString& text, const QString& id = {}, bool selected = false) {
        // Indexed by the enum value, so the order has to follow ScopeRowKind::Value; a kind added
        // there needs its key at the same position here.
        static const char* const keys[] = {"header", "all", "section", "subject", "add"};
        return QVariantMap{{QStringLiteral("kind"), int(kind)},
                           {QStringLiteral("key"), QString::fromLatin1(keys[kind])},
                           {QStringLiteral("text"), text},
                           {QStringLiteral("id"), id},
                           {QStringLiteral("selected"), selected}};
    };
    // An empty current id means that no single subject is chosen, which selects the "all" row.
    QVariantList rows{row(ScopeRowKind::Header, shell_nav::scopeHeaderLabel(groups)), row(ScopeRowKind::All, QStringLiteral("Everything you run"), {}, currentId.isEmpty())};
    for (const ScopeGroup& g : groups) {
        // A single group needs no section row, since the header already names its kind.
        if (groups.size() > 1) rows.append(row(ScopeRowKind::Section, shell_nav::categoryPlural(g.category)));
        // The test for an empty current id keeps a subject without an id from being selected
        // together with the "all" row.
        for (const Subject& s : g.subjects) rows.append(row(ScopeRowKind::Subject, s.name, s.id, !currentId.isEmpty() && s.id == currentId));
        rows.append(row(ScopeRowKind::Add, QStringLiteral("+ Add another ") + shell_nav::categorySingular(g.category)));
    }
    return rows;
}

// Nothing here remembers whether the drawer is open. Each call goes straight to the root's modal
// presence, so every drawerOpened needs exactly one drawerClosed.
void ShellNav::drawerOpened() { m_services->modalPresence().enter(); }

void ShellNav::drawerClosed() { m_services->modalPresence().exit(); }
