/*
 * Flattens the chosen menu table into a list of headings and entries. Changes of menu, location or
 * workspace lead to rebuild(), which computes all rows afresh and then either updates the view in
 * place or resets it. The tables, permission filter, chips and selection rules come from
 * menu_tables, the live values from the callbacks in Sources. A tapped row leaves through
 * activate(), as a signal or a navigation.
 */
#include "widgets/shell/menu_column_model.h"

#include "config/demo_camera_feeds.h"
#include "view_models/team_context_view_model.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

MenuColumnModel::MenuColumnModel(Sources sources, QObject* parent)
    : QAbstractListModel(parent)
    , m_sources(std::move(sources))
{
}

void MenuColumnModel::followWorkspace(TeamContextViewModel* team)
{
    if (team == m_team) return;
    // The former team is dropped first, otherwise its changes would go on rebuilding this column.
    disconnect(m_teamConnection);
    m_team = team;
    // A team switch may bring a workspace with demo cameras, or take them away.
    if (team) m_teamConnection = connect(team, &TeamContextViewModel::changed, this, &MenuColumnModel::rebuild);
    rebuild();
}

bool MenuColumnModel::camerasShown() const
{
    return m_team && DemoCameraSource(m_team->activePersonaLayoutId()).hasFeeds();
}

int MenuColumnModel::countOf(const QString& key) const
{
    return m_sources.counts ? m_sources.counts(key) : 0;
}

std::optional<QHash<QString, int>> MenuColumnModel::providerCounts() const
{
    // No value means the counts are not loaded, and the setup menu is then built without provider
    // rows.
    return m_sources.perProvider ? m_sources.perProvider() : std::nullopt;
}

int MenuColumnModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant MenuColumnModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case KindRole: return int(row.header ? Heading : Entry);
    case Qt::DisplayRole:
    case LabelRole: return row.label;
    case IconRole: return row.icon;
    case RouteRole: return row.route;
    case SelectedRole: return row.selected;
    // A row without a chip gives -1, which keeps it apart from a real count of 0.
    case ChipRole: return row.chip;
    default: return {};
    }
}

QHash<int, QByteArray> MenuColumnModel::roleNames() const
{
    return {{KindRole, "kind"},         {LabelRole, "label"},       {IconRole, "icon"},
            {RouteRole, "route"},       {SelectedRole, "selected"}, {ChipRole, "chip"}};
}

void MenuColumnModel::setMenu(Menu menu)
{
    if (menu == m_menu) return;
    m_menu = menu;
    // Emitted before the rebuild, so a directly connected slot still sees the rows of the former
    // menu.
    Q_EMIT menuChanged();
    rebuild();
}

void MenuColumnModel::setLocation(const QString& location)
{
    if (location == m_location) return;
    m_location = location;
    Q_EMIT locationChanged();
    rebuild();
}

QList<MenuSection> MenuColumnModel::sections() const
{
    if (m_menu == CommandCenter) return menu_tables::commandCenterMenuSections();
    // The role is asked for at each rebuild and not stored, so a changed role shows only after the
    // next one.
    if (m_menu == Settings) return menu_tables::settingsMenuSections(m_sources.role ? m_sources.role() : std::nullopt);
    if (m_menu == Setup) {
        const std::optional<QHash<QString, int>> perProvider = providerCounts();
        return menu_tables::setupMenuSections(perProvider ? menu_tables::providerTrackingItems(*perProvider) : QList<MenuItem>{},
                                              camerasShown());
    }
    return {};
}

void MenuColumnModel::rebuild()
{
    // A location such as "/a/b?tab=x" is split into the path "/a/b" and the query tab=x, which the
    // selection test takes separately.
    const QUrl url(m_location);
    const QString path = url.path();
    const QUrlQuery query(url);
    QList<Row> rows;
    for (const MenuSection& section : menu_tables::filterMenuSectionsByPermission(sections(), m_sources.team ? m_sources.team() : nullptr)) {
        // Each section that passes the filter adds one heading plus its items, so sections of 2
        // and 3 items give 7 rows. Headings are never selected and carry no chip.
        rows.append(Row{true, section.title, {}, {}, {}, false, -1});
        for (int i = 0; i < section.items.size(); ++i) {
            const MenuItem& item = section.items.at(i);
            const std::optional<int> chip = menu_tables::chipCount(item, [this](const QString& key) { return countOf(key); });
            // The position i counts within the filtered section, the same one handed to
            // isSelected, so both must come from one list.
            rows.append(Row{false, item.label, item.iconAsset, item.route, item.action,
                            menu_tables::isSelected(section, i, path, query), chip.value_or(-1)});
        }
    }
    // The same rows with other chips or selection (a counts change, a move within the area)
    // update in place: a reset would remake every row, also while a view is still making them.
    const bool sameShape = rows.size() == m_rows.size()
        && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(), [](const Row& a, const Row& b) {
               return a.header == b.header && a.label == b.label && a.route == b.route && a.icon == b.icon
                   && a.action == b.action;
           });
    if (sameShape) {
        // With no rows there is no valid first or last index to announce.
        if (m_rows.isEmpty()) return;
        m_rows = std::move(rows);
        // The comparison found the other fields equal, so naming these two roles is enough for the
        // view to refresh.
        Q_EMIT dataChanged(index(0), index(static_cast<int>(m_rows.size()) - 1), {SelectedRole, ChipRole});
        return;
    }
    // Another number of rows, or a difference in any compared field, ends here, and views drop
    // what they held for the old rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void MenuColumnModel::activate(int row)
{
    // Headings and rows outside the list are ignored, so a tap that arrives after the list has
    // shrunk does nothing.
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).header) return;
    const Row& r = m_rows.at(row);
    // An action wins over a route: a row that has both never navigates.
    if (!r.action.isEmpty()) {
        // The tables name one action; a row with another acts on nothing.
        if (r.action == QLatin1String("uploadLogs")) Q_EMIT actionRequested(UploadLogs);
        return;
    }
    if (m_sources.navigate) m_sources.navigate(r.route);
}
