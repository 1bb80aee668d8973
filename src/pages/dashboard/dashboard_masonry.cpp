/*
 * Keeps one height per row and recomputes the whole placement whenever a height, the row count,
 * the column count or the spacing changes. Setters return early on an unchanged value, so views
 * that report the same size again cause no new signal.
 */
#include "pages/dashboard/dashboard_masonry.h"

#include <cmath>

void DashboardMasonry::setColumns(int columns)
{
    if (columns == m_columns) return;
    m_columns = columns;
    place();
}

void DashboardMasonry::setSpacing(double spacing)
{
    if (qFuzzyCompare(spacing, m_spacing)) return;
    m_spacing = spacing;
    place();
}

void DashboardMasonry::setCount(int count)
{
    if (count < 0 || count == m_heights.size()) return;
    m_heights.resize(count, -1.0);
    place();
}

void DashboardMasonry::setHeight(int row, double height)
{
    if (row < 0) return;
    // A height may come before the count: row 5 reported with two rows known grows the list to
    // six, with rows 2 to 4 unmeasured at -1.
    if (row >= m_heights.size()) m_heights.resize(row + 1, -1.0);
    if (m_heights[row] == height) return;
    m_heights[row] = height;
    place();
}

int DashboardMasonry::columnOf(int row) const
{
    const int slot = row >= 0 && row < m_slot.size() ? m_slot[row] : -1;
    return slot >= 0 ? m_masonry.tiles[slot].column : 0;
}

double DashboardMasonry::yOf(int row) const
{
    const int slot = row >= 0 && row < m_slot.size() ? m_slot[row] : -1;
    return slot >= 0 ? m_masonry.tiles[slot].y : 0.0;
}

void DashboardMasonry::place()
{
    QList<double> shown;
    m_slot.fill(-1, m_heights.size());
    for (int row = 0; row < m_heights.size(); ++row) {
        // Heights {100, -1, 50} give shown {100, 50} and slots {0, -1, 1}, so row 2 reads tile 1.
        if (m_heights[row] < 0 || !std::isfinite(m_heights[row])) continue;
        m_slot[row] = int(shown.size());
        shown << m_heights[row];
    }
    m_masonry = dashboard_layout::placeMasonry(shown, m_columns, m_spacing);
    ++m_revision;
    Q_EMIT placed();
}
