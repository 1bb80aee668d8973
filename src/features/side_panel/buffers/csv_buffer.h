#pragma once

// The editable table behind a CSV artifact: a header row that is never empty and data rows
// that each carry an id for the buffer's whole life. Every change goes through the operations
// below, which mark the buffer dirty when they change something and refuse silently when their
// arguments make no sense (callers that need to know read the bool, the returned row or
// indexOfRowId).
//
// A row keeps its cells as UTF-8 back to back in one allocation, so a table takes about twice
// its file in memory rather than a string object per cell; a cell is decoded when it is read.
// Every row holds exactly columnCount cells.

#include "services/artifact_panel/artifact.h"

#include <QHash>
#include <QList>
#include <QStringList>

// A row as handed out: its id and a copy of its cells. Changing it changes nothing in the
// buffer; edits go through setCellById.
struct CsvRow {
    // Unique within its buffer, never reused, never written to the file.
    int id = 0;
    QStringList cells;
};

class CsvBuffer : public EditableArtifact {
    Q_OBJECT
public:
    // Reads the bytes leniently: a leading byte-order mark is skipped, malformed UTF-8 becomes
    // U+FFFD, CR LF and lone CR end lines (also inside quotes, where they become LF), a quote
    // that never closes runs to the end. The first row names the columns ("column_1" when there
    // is none); shorter rows are padded with empty cells, longer ones cut. Starts clean.
    static CsvBuffer* fromBytes(const QByteArray& bytes, QObject* parent = nullptr);

    QString kind() const override { return QStringLiteral("csv"); }

    const QStringList& headers() const { return m_headers; }
    int columnCount() const { return int(m_headers.size()); }
    int rowCount() const { return int(m_rows.size()); }
    // Copies of every row, in display order (a large table: read cells with cell() instead).
    QList<CsvRow> rows() const;
    // The row at a display position (0 to rowCount - 1).
    int rowIdAt(int index) const { return m_rows[index].id; }
    QStringList rowCells(int index) const;
    // "" outside the table.
    QString cell(int index, int column) const;
    // -1 when no row has the id.
    int indexOfRowId(int id) const { return m_indexById.value(id, -1); }
    // Every row's cell of the column; empty for a column that does not exist.
    QStringList columnCells(int column) const;
    // Bars escaped as "\|", line feeds as spaces; ends with a line feed.
    QString toMarkdownTable() const;
    // The header and the rows, CR LF between rows and none after the last; a field holding a
    // comma, quote, CR or LF is quoted with its quotes doubled. UTF-8 without a mark.
    QByteArray serialize() const override;

    // At the index clamped to the columns; row k takes values[k] ("" when there is none).
    void insertColumn(int index, const QString& name, const QStringList& values = {});
    // Refused for the last column and for an index outside the columns.
    bool deleteColumn(int index);
    // Refused outside the columns and for the present name.
    bool renameColumn(int index, const QString& name);
    // order[i] is the old index of the column that goes to position i. Refused unless it names
    // every column exactly once.
    bool reorderColumns(const QList<int>& order);
    // A new row with the next id at the index clamped to the rows; values beyond the columns
    // are dropped.
    CsvRow insertRow(int index, const QStringList& values = {});
    // A copy with the next id right after the row; none when no row has the id.
    std::optional<CsvRow> duplicateRow(int id);
    bool deleteRowById(int id);
    // The rows in the order of the ids. Refused unless it names every row exactly once (a
    // repeated id would put one row in two places and drop another); the same order still
    // counts as a change.
    bool reorderRowsByIds(const QList<int>& ids);
    // Refused for an unknown row, a column outside the columns and the present value.
    bool setCellById(int id, int column, const QString& value);

private:
    struct Row {
        int id;
        // The cell count, each cell's end (quint32, from the start of the data), then the data.
        QByteArray packed;
    };
    CsvBuffer(const QByteArray& bytes, QObject* parent);
    void reindex();
    CsvRow copyOf(const Row& row) const;

    QStringList m_headers;
    QList<Row> m_rows;
    int m_nextId = 0;
    QHash<int, int> m_indexById;
};
