#include "services/artifact_panel/csv_buffer.h"

#include "services/artifact_panel/text_decoding.h"

#include <QSet>

#include <algorithm>

namespace {

// Reads CSV records off the text one at a time. Lenient: nothing it meets is an error.
class CsvReader {
public:
    explicit CsvReader(const QString& text)
        : m_text(text)
        , m_data(text.constData())
        , m_size(text.size())
    {
    }

    // The next record into `fields`; false at the end. A line end at the very end of the text
    // starts no record.
    bool next(QStringList& fields)
    {
        fields.clear();
        if (m_pos >= m_size) return false;
        for (;;) {
            fields.append(readField());
            if (m_pos >= m_size) return true;
            const QChar c = m_data[m_pos];
            ++m_pos;
            if (c == QLatin1Char(',')) {
                if (m_pos >= m_size) {
                    fields.append(QString());
                    return true;
                }
                continue;
            }
            // A line end: CR LF counts as one.
            if (c == QLatin1Char('\r') && m_pos < m_size && m_data[m_pos] == QLatin1Char('\n')) ++m_pos;
            return true;
        }
    }

private:
    static bool endsField(QChar c) { return c == QLatin1Char(',') || c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

    // Leaves m_pos on the separator or line end that ends the field, or at the end.
    QString readField()
    {
        if (m_pos < m_size && m_data[m_pos] == QLatin1Char('"')) return readQuoted();
        const qsizetype start = m_pos;
        while (m_pos < m_size && !endsField(m_data[m_pos])) ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    QString readQuoted()
    {
        QString field;
        ++m_pos; // the opening quote
        while (m_pos < m_size) {
            const QChar c = m_data[m_pos++];
            if (c == QLatin1Char('"')) {
                if (m_pos < m_size && m_data[m_pos] == QLatin1Char('"')) {
                    field.append(c);
                    ++m_pos;
                    continue;
                }
                // Closed; whatever follows up to the separator is kept as written.
                const qsizetype start = m_pos;
                while (m_pos < m_size && !endsField(m_data[m_pos])) ++m_pos;
                field.append(QStringView(m_data + start, m_pos - start));
                return field;
            }
            if (c == QLatin1Char('\r')) {
                if (m_pos < m_size && m_data[m_pos] == QLatin1Char('\n')) ++m_pos;
                field.append(QLatin1Char('\n'));
                continue;
            }
            field.append(c);
        }
        return field; // never closed: the rest of the text
    }

    const QString& m_text;
    const QChar* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

bool needsQuotes(const QString& field)
{
    for (QChar c : field) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) return true;
    }
    return false;
}

void appendField(QString& out, const QString& field)
{
    if (!needsQuotes(field)) {
        out.append(field);
        return;
    }
    out.append(QLatin1Char('"'));
    for (QChar c : field) {
        if (c == QLatin1Char('"')) out.append(QLatin1Char('"'));
        out.append(c);
    }
    out.append(QLatin1Char('"'));
}

void appendRecord(QString& out, const QStringList& fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) out.append(QLatin1Char(','));
        appendField(out, fields[i]);
    }
}

QString escapeMarkdown(QString cell)
{
    cell.replace(QLatin1Char('|'), QLatin1String("\\|"));
    cell.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return cell;
}

void appendMarkdownLine(QString& out, const QStringList& cells)
{
    out.append(QLatin1String("| "));
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0) out.append(QLatin1String(" | "));
        out.append(escapeMarkdown(cells[i]));
    }
    out.append(QLatin1String(" |\n"));
}

} // namespace

CsvBuffer* CsvBuffer::fromBytes(const QByteArray& bytes, QObject* parent)
{
    return new CsvBuffer(bytes, parent);
}

CsvBuffer::CsvBuffer(const QByteArray& bytes, QObject* parent)
    : EditableArtifact(bytes, parent)
{
    const QString text = bytes.isEmpty() ? QString() : text_decoding::lenientUtf8(bytes);
    CsvReader reader(text);
    QStringList fields;
    if (!reader.next(fields)) {
        m_headers = QStringList{QStringLiteral("column_1")};
        return;
    }
    m_headers = fields;
    const qsizetype width = m_headers.size();
    while (reader.next(fields)) {
        if (fields.size() > width) fields.resize(width);
        CsvRow row{m_nextId++, {}};
        row.cells.reserve(width);
        row.cells.append(fields);
        while (row.cells.size() < width) row.cells.append(QString());
        m_rows.append(std::move(row));
    }
    reindex();
}

void CsvBuffer::reindex()
{
    m_indexById.clear();
    m_indexById.reserve(m_rows.size());
    for (qsizetype i = 0; i < m_rows.size(); ++i) m_indexById.insert(m_rows[i].id, int(i));
}

QStringList CsvBuffer::columnCells(int column) const
{
    if (column < 0 || column >= columnCount()) return {};
    QStringList out;
    out.reserve(m_rows.size());
    for (const CsvRow& row : m_rows) out.append(row.cells.value(column));
    return out;
}

QString CsvBuffer::toMarkdownTable() const
{
    QString out;
    appendMarkdownLine(out, m_headers);
    out.append(QLatin1String("| "));
    for (int i = 0; i < columnCount(); ++i) out.append(i > 0 ? QLatin1String(" | ---") : QLatin1String("---"));
    out.append(QLatin1String(" |\n"));
    for (const CsvRow& row : m_rows) appendMarkdownLine(out, row.cells);
    return out;
}

QByteArray CsvBuffer::serialize() const
{
    QString out;
    out.reserve(originalBytes() ? originalBytes()->size() + originalBytes()->size() / 8 : 0);
    appendRecord(out, m_headers);
    for (const CsvRow& row : m_rows) {
        out.append(QLatin1String("\r\n"));
        appendRecord(out, row.cells);
    }
    return out.toUtf8();
}

void CsvBuffer::insertColumn(int index, const QString& name, const QStringList& values)
{
    const int position = std::clamp(index, 0, columnCount());
    m_headers.insert(position, name);
    for (qsizetype k = 0; k < m_rows.size(); ++k) {
        QStringList& cells = m_rows[k].cells;
        cells.insert(std::min<qsizetype>(position, cells.size()), values.value(k));
    }
    markDirty();
}

bool CsvBuffer::deleteColumn(int index)
{
    if (columnCount() < 2 || index < 0 || index >= columnCount()) return false;
    m_headers.removeAt(index);
    for (CsvRow& row : m_rows) {
        if (index < row.cells.size()) row.cells.removeAt(index);
    }
    markDirty();
    return true;
}

bool CsvBuffer::renameColumn(int index, const QString& name)
{
    if (index < 0 || index >= columnCount() || m_headers[index] == name) return false;
    m_headers[index] = name;
    markDirty();
    return true;
}

bool CsvBuffer::reorderColumns(const QList<int>& order)
{
    if (order.size() != m_headers.size()) return false;
    QList<bool> seen(order.size(), false);
    for (int old : order) {
        if (old < 0 || old >= columnCount() || seen[old]) return false;
        seen[old] = true;
    }
    QStringList headers;
    headers.reserve(order.size());
    for (int old : order) headers.append(m_headers[old]);
    m_headers = std::move(headers);
    for (CsvRow& row : m_rows) {
        QStringList cells;
        cells.reserve(order.size());
        for (int old : order) cells.append(row.cells.value(old));
        row.cells = std::move(cells);
    }
    markDirty();
    return true;
}

CsvRow CsvBuffer::insertRow(int index, const QStringList& values)
{
    CsvRow row{m_nextId++, QStringList(columnCount())};
    for (qsizetype i = 0; i < std::min(values.size(), row.cells.size()); ++i) row.cells[i] = values[i];
    m_rows.insert(std::clamp(index, 0, rowCount()), row);
    reindex();
    markDirty();
    return row;
}

std::optional<CsvRow> CsvBuffer::duplicateRow(int id)
{
    const int at = indexOfRowId(id);
    if (at < 0) return std::nullopt;
    CsvRow row{m_nextId++, m_rows[at].cells};
    m_rows.insert(at + 1, row);
    reindex();
    markDirty();
    return row;
}

bool CsvBuffer::deleteRowById(int id)
{
    const int at = indexOfRowId(id);
    if (at < 0) return false;
    m_rows.removeAt(at);
    reindex();
    markDirty();
    return true;
}

bool CsvBuffer::reorderRowsByIds(const QList<int>& ids)
{
    if (ids.size() != m_rows.size()) return false;
    QSet<int> seen;
    seen.reserve(ids.size());
    for (int id : ids) {
        if (!m_indexById.contains(id) || seen.contains(id)) return false;
        seen.insert(id);
    }
    QList<CsvRow> rows;
    rows.reserve(ids.size());
    for (int id : ids) rows.append(std::move(m_rows[m_indexById.value(id)]));
    m_rows = std::move(rows);
    reindex();
    markDirty();
    return true;
}

bool CsvBuffer::setCellById(int id, int column, const QString& value)
{
    const int at = indexOfRowId(id);
    if (at < 0 || column < 0 || column >= columnCount()) return false;
    QStringList& cells = m_rows[at].cells;
    while (cells.size() <= column) cells.append(QString());
    if (cells[column] == value) return false;
    cells[column] = value;
    markDirty();
    return true;
}
