#pragma once

// The grid's and the list's placement of the dashboard tiles: each tile the view has measured
// goes, in the card model's order, to the column that is shortest so far. A tile reports its
// height under its card's id, never its row: rows move under the delegates while a drag's new
// order is applied, and a height read by row then belongs to another card. Cards the view does
// not show (nothing to draw) report no height and take no place.

#include "features/home/dashboard/dashboard_card_model.h"
#include "features/home/dashboard/dashboard_layout.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class DashboardMasonry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DashboardCardModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY placed)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY placed)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY placed)
    // Raised on every new placement, for the delegates' bindings.
    Q_PROPERTY(int revision READ revision NOTIFY placed)
public:
    using QObject::QObject;

    DashboardCardModel* model() const { return m_model; }
    void setModel(DashboardCardModel* model);
    int columns() const { return m_columns; }
    void setColumns(int columns);
    double spacing() const { return m_spacing; }
    void setSpacing(double spacing);
    double contentHeight() const { return m_height; }
    int revision() const { return m_revision; }

    // A card's measured height; a negative one takes the card out of the placement. An id the
    // model does not hold (a delegate on its way out) is kept aside and places nothing.
    Q_INVOKABLE void setHeight(const QString& cardId, double height);
    Q_INVOKABLE int columnOf(const QString& cardId) const;
    Q_INVOKABLE double yOf(const QString& cardId) const;
    // The foot of a column (its last tile's bottom, 0 when empty).
    Q_INVOKABLE double footOf(int column) const;

    Q_INVOKABLE static int columnsFor(double width) { return dashboard_layout::gridColumns(width); }
    Q_INVOKABLE static double listTileWidth(double width) { return dashboard_layout::listTileWidth(width); }

Q_SIGNALS:
    void placed();
    void modelChanged();

private:
    void place();
    QPointer<DashboardCardModel> m_model;
    QList<QMetaObject::Connection> m_modelConnections;
    int m_columns = 1;
    double m_spacing = 16;
    QHash<QString, double> m_heights;
    QHash<QString, dashboard_layout::PlacedTile> m_placed;
    QList<double> m_feet;
    double m_height = 0;
    int m_revision = 0;
};
