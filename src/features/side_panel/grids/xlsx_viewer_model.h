#pragma once

// The read-only workbook viewer: which sheet shows (the buffer's active sheet, else the first,
// written back to the buffer), and each sheet's table as grid columns ("col_<i>", titled by the
// header or "Column <i + 1>" when it is empty) and rows (short rows padded with empty cells).
// One sheet model per shown sheet: choosing another sheet makes a new one, so nothing of the
// last sheet's grid carries over. Nothing here writes to the buffer's tables.

#include "features/side_panel/grids/grid_column_layout.h"

#include <QAbstractTableModel>
#include <QObject>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStringList>

class XlsxBuffer;

class XlsxSheetModel : public QAbstractTableModel {
    Q_OBJECT
    Q_PROPERTY(QString sheetName READ sheetName CONSTANT)
public:
    XlsxSheetModel(const XlsxBuffer& buffer, const QString& sheet, QObject* parent = nullptr);

    QString sheetName() const { return m_sheet; }
    const QStringList& titles() const { return m_titles; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Cells can be selected, never changed.
    bool setData(const QModelIndex&, const QVariant&, int) override { return false; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QString fieldKey(int column) { return QStringLiteral("col_%1").arg(column); }
    // The grid's own column order (a view of the sheet: the buffer never changes); false when
    // either position is outside the columns or they are the same.
    bool moveColumn(int from, int to);

private:
    QString m_sheet;
    QStringList m_titles;
    QList<QStringList> m_rows;
};

class XlsxViewerModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* buffer READ bufferObject WRITE setBufferObject NOTIFY bufferChanged)
    Q_PROPERTY(bool hasSheets READ hasSheets NOTIFY bufferChanged)
    Q_PROPERTY(QStringList sheetNames READ sheetNames NOTIFY bufferChanged)
    Q_PROPERTY(QString currentSheet READ currentSheet NOTIFY sheetChanged)
    // The shown sheet's table behind the grid's own sort; null without sheets.
    Q_PROPERTY(QAbstractItemModel* sheetModel READ sheetModel NOTIFY sheetChanged)
    Q_PROPERTY(QStringList columnTitles READ columnTitles NOTIFY columnsMoved)
    // The shown sheet's column widths and hidden columns; another sheet starts afresh.
    Q_PROPERTY(GridColumnLayout* columns READ columns CONSTANT)
public:
    explicit XlsxViewerModel(QObject* parent = nullptr);

    QObject* bufferObject() const;
    void setBufferObject(QObject* buffer);
    void setBuffer(XlsxBuffer* buffer);
    bool hasSheets() const { return !sheetNames().isEmpty(); }
    QStringList sheetNames() const;
    QString currentSheet() const { return m_current; }
    QAbstractItemModel* sheetModel() const { return m_proxy; }
    XlsxSheetModel* sheet() const { return m_sheet; }
    QStringList columnTitles() const;

    // A tab was chosen: the sheet shows and becomes the buffer's active sheet.
    Q_INVOKABLE void selectSheet(const QString& name);
    Q_INVOKABLE void sortByColumn(int column, bool ascending);
    GridColumnLayout* columns() { return &m_columns; }
    // A column title dragged to another place (a view of the sheet only, kept with its width;
    // the grid's sort follows its column).
    Q_INVOKABLE void moveColumn(int from, int to);
    // The grid's own column menu: "Hide column" and "Set columns" (no filter here).
    Q_INVOKABLE QVariantList gridColumnMenuItems() const { return m_columns.menuItems(false, false); }
    Q_INVOKABLE void runGridColumnAction(int action, int column);

Q_SIGNALS:
    void bufferChanged();
    void sheetChanged();
    void columnsMoved();

private:
    void showSheet(const QString& name);

    QPointer<XlsxBuffer> m_buffer;
    QString m_current;
    QPointer<XlsxSheetModel> m_sheet;
    QPointer<QSortFilterProxyModel> m_proxy;
    GridColumnLayout m_columns;
};
