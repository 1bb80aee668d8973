#pragma once

// The shell's menus as data: the command-centre, settings and setup tables, the filter that
// drops the rows the active team may not see, the rule that marks the rows of the current
// location, and the per-provider tracking rows of the setup menu.

#include <QHash>
#include <QList>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <optional>

struct MenuCountChip {
    int count = 0;
};

struct MenuItem {
    QString label;
    QString route; // a path, optionally "?" and a query
    QString iconAsset;
    std::function<std::optional<bool>()> isVisible; // absent: visible
    std::optional<MenuCountChip> countChip;
    std::optional<QString> countKey;
    std::optional<QString> permissionKey;
    QString action; // a named action that replaces navigation ("uploadLogs"), empty to navigate
};

struct MenuSection {
    QString title;
    QList<MenuItem> items;
};

class TeamContextAccess;

namespace menu_tables {
using PermissionCheck = std::function<bool(const QString& key)>;

// The rows whose permission passes and whose visibility is not false; empty sections go.
QList<MenuSection> filterMenuSectionsByPermission(const QList<MenuSection>& sections, const PermissionCheck& hasPermission);
// With the permissions of the team context's active team (none, or no active team: the user's
// own workspace, where every row passes).
QList<MenuSection> filterMenuSectionsByPermission(const QList<MenuSection>& sections, const TeamContextAccess* team);

const QList<MenuSection>& commandCenterMenuSections();
// "Upload Logs" only for the roles "ADMIN" and "DEBUG" (any case).
QList<MenuSection> settingsMenuSections(const std::optional<QString>& role);
// camerasShown: the workspace's persona layout has demo cameras (the "Cameras" row).
QList<MenuSection> setupMenuSections(const QList<MenuItem>& extraTrackingItems, bool camerasShown = false);

// Whether the row at `index` of the section is selected at the path and query. Of the rows of a
// section that the location falls under, only those with the deepest base are selected, and of
// those a row with a matching query wins over the bare route.
bool isSelected(const MenuSection& section, int index, const QString& path, const QUrlQuery& query);

// The per-provider tracking rows, in the fixed provider order, for the providers with a count
// above 0 in the map (keyed by wire word).
QList<MenuItem> providerTrackingItems(const QHash<QString, int>& countsByProvider);

// The counts chip of a row: its own chip, else the positive count of its key, else none.
std::optional<int> chipCount(const MenuItem& item, const std::function<int(const QString& key)>& countOf);
} // namespace menu_tables
