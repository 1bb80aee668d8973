#pragma once

// The grid's and the list's placement of the dashboard tiles: each tile the view has measured
// goes, in card order, to the column that is shortest so far. Rows the view does not show
// (cards with nothing to draw) report no height and take no place.

#include "view_models/dashboard_layout.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class DashboardMasonry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY placed)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY placed)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY placed)
    // Raised on every new placement, for the delegates' bindings.
    Q_PROPERTY(int revision READ revision NOTIFY placed)
public:
    using QObject::QObject;

    int columns() const { return m_columns; }
    void setColumns(int columns);
    double spacing() const { return m_spacing; }
    void setSpacing(double spacing);
    double contentHeight() const { return m_masonry.height; }
    int revision() const { return m_revision; }

    // A row's measured height; a negative one takes the row out of the placement.
    Q_INVOKABLE void setHeight(int row, double height);
    Q_INVOKABLE void setCount(int count);
    Q_INVOKABLE int columnOf(int row) const;
    Q_INVOKABLE double yOf(int row) const;

    Q_INVOKABLE static int columnsFor(double width) { return dashboard_layout::gridColumns(width); }
    Q_INVOKABLE static double listTileWidth(double width) { return dashboard_layout::listTileWidth(width); }

Q_SIGNALS:
    void placed();

private:
    void place();
    int m_columns = 1;
    double m_spacing = 16;
    QList<double> m_heights;
    QList<int> m_slot; // row -> index among the placed tiles, -1 when not placed
    dashboard_layout::Masonry m_masonry;
    int m_revision = 0;
};
