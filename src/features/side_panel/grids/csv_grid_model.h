#pragma once

// The CSV grid's table: column 0 is the row-number column ("__rownum__"), column i + 1 the
// buffer's column i ("c<i>"). Its rows are the grid's own list of buffer row ids, which starts
// in buffer order; sorting reorders that list only (the buffer keeps its order until a row drag
// writes the shown order back), and rows the grid inserts stay where they were put. Every cell
// is read from the buffer, so what the grid shows is what will be saved.

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSortFilterProxyModel>

class CsvBuffer;

class CsvGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { RowIdRole = Qt::UserRole + 1, FieldKeyRole, IsRowNumberRole };

    explicit CsvGridModel(QObject* parent = nullptr);

    CsvBuffer* buffer() const;
    // Columns and rows afresh from the buffer, in its order.
    void rebuild(CsvBuffer* buffer);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Writes the text to the buffer (setCellById); the row-number column takes nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QString fieldKey(int column); // "__rownum__", "c0", "c1" ...

    int rowIdAt(int gridRow) const { return m_rowIds.value(gridRow, -1); }
    int gridRowOf(int rowId) const { return int(m_rowIds.indexOf(rowId)); }
    const QList<int>& rowIds() const { return m_rowIds; }
    void insertGridRow(int gridRow, int rowId);
    void removeGridRows(const QList<int>& rowIds);
    void setRowOrder(const QList<int>& rowIds);
    // Stable, numbers by value and texts without case; the buffer is not touched.
    void sortRows(int dataColumn, Qt::SortOrder order);
    // The buffer's cell changed outside setData (the live editor).
    void cellChanged(int rowId, int dataColumn);

private:
    QPointer<CsvBuffer> m_buffer;
    QList<int> m_rowIds;
    int m_dataColumns = 0;
};

// The grid's sort and filter over the model: a sort goes to the model's row list (so it changes
// only the view), a filter hides the rows whose cell does not hold the column's text (any case).
class CsvGridProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit CsvGridProxy(QObject* parent = nullptr);
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Empty text: no filter on the column (a data column index).
    void setColumnFilter(int dataColumn, const QString& text);
    void clearFilters();
    QString columnFilter(int dataColumn) const { return m_filters.value(dataColumn); }
    bool hasFilters() const { return !m_filters.isEmpty(); }
    CsvGridModel* grid() const { return qobject_cast<CsvGridModel*>(sourceModel()); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QHash<int, QString> m_filters;
};
