#include "features/side_panel/buffers/csv_buffer.h"

#include "features/side_panel/buffers/text_decoding.h"

#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// A packed row: the cell count n, the end of each of the n cells (counted from the start of
// the data), then the cells' UTF-8 back to back. All quint32 in the machine's order.
namespace packed {

constexpr qsizetype kWord = sizeof(quint32);

quint32 word(const char* at)
{
    quint32 value;
    std::memcpy(&value, at, kWord);
    return value;
}

void appendWord(QByteArray& out, quint32 value)
{
    char bytes[kWord];
    std::memcpy(bytes, &value, kWord);
    out.append(bytes, kWord);
}

qsizetype count(const QByteArray& row)
{
    return qsizetype(word(row.constData()));
}

QByteArrayView cell(const QByteArray& row, qsizetype i)
{
    const qsizetype n = count(row);
    if (i < 0 || i >= n) return {};
    const char* ends = row.constData() + kWord;
    const quint32 start = i == 0 ? 0 : word(ends + (i - 1) * kWord);
    const quint32 end = word(ends + i * kWord);
    return QByteArrayView(row.constData() + kWord * (1 + n) + start, qsizetype(end - start));
}

// A row of n cells, cell i being cellAt(i) (a view that stays valid during the call).
template<typename CellAt>
QByteArray build(qsizetype n, CellAt cellAt)
{
    qsizetype size = 0;
    for (qsizetype i = 0; i < n; ++i) size += cellAt(i).size();
    // The count and the ends are 32-bit: a row beyond them is not made (an empty row instead).
    constexpr qsizetype kMost = std::numeric_limits<quint32>::max();
    if (n < 0 || n > kMost || size < 0 || size > kMost) return QByteArray(kWord, '\0');
    // Written by appending only (no stores through data()), so the optimiser never has to
    // prove that the row is not the shared empty array.
    QByteArray row;
    row.reserve(kWord * (1 + n) + size);
    appendWord(row, quint32(n));
    quint32 end = 0;
    for (qsizetype i = 0; i < n; ++i) {
        end += quint32(cellAt(i).size());
        appendWord(row, end);
    }
    for (qsizetype i = 0; i < n; ++i) row.append(cellAt(i));
    return row;
}

// The first `width` fields of a record (padded with empty ones), from their ends in `data`.
QByteArray fromFields(const QByteArray& data, const std::vector<quint32>& ends, qsizetype width)
{
    return build(width, [&](qsizetype i) {
        if (i >= qsizetype(ends.size())) return QByteArrayView();
        const quint32 start = i == 0 ? 0 : ends[size_t(i - 1)];
        return QByteArrayView(data.constData() + start, qsizetype(ends[size_t(i)] - start));
    });
}

} // namespace packed

// Reads CSV records off UTF-8 text one at a time. Lenient: nothing it meets is an error.
class CsvReader {
public:
    explicit CsvReader(QByteArrayView text)
        : m_data(text.data())
        , m_size(text.size())
    {
    }

    // The next record: its fields back to back in `data`, the end of each in `ends`; false at
    // the end. A line end at the very end of the text starts no record.
    bool next(QByteArray& data, std::vector<quint32>& ends)
    {
        data.clear();
        ends.clear();
        if (m_pos >= m_size) return false;
        for (;;) {
            readField(data);
            ends.push_back(quint32(data.size()));
            if (m_pos >= m_size) return true;
            const char c = m_data[m_pos++];
            if (c == ',') {
                if (m_pos >= m_size) {
                    ends.push_back(quint32(data.size()));
                    return true;
                }
                continue;
            }
            // A line end: CR LF counts as one.
            if (c == '\r' && m_pos < m_size && m_data[m_pos] == '\n') ++m_pos;
            return true;
        }
    }

private:
    static bool endsField(char c) { return c == ',' || c == '\n' || c == '\r'; }

    // Appends the bytes up to the next separator or line end; leaves m_pos on it.
    void appendBare(QByteArray& data)
    {
        const qsizetype start = m_pos;
        while (m_pos < m_size && !endsField(m_data[m_pos])) ++m_pos;
        data.append(m_data + start, m_pos - start);
    }

    void readField(QByteArray& data)
    {
        if (m_pos >= m_size || m_data[m_pos] != '"') {
            appendBare(data);
            return;
        }
        ++m_pos; // the opening quote
        while (m_pos < m_size) {
            const qsizetype start = m_pos;
            while (m_pos < m_size && m_data[m_pos] != '"' && m_data[m_pos] != '\r') ++m_pos;
            data.append(m_data + start, m_pos - start);
            if (m_pos >= m_size) return; // never closed: the rest of the text
            if (m_data[m_pos++] == '\r') {
                if (m_pos < m_size && m_data[m_pos] == '\n') ++m_pos;
                data.append('\n');
                continue;
            }
            if (m_pos < m_size && m_data[m_pos] == '"') {
                data.append('"');
                ++m_pos;
                continue;
            }
            // Closed; whatever follows up to the separator is kept as written.
            appendBare(data);
            return;
        }
    }

    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

// A cell's text. A cell may begin with U+FEFF: it is kept, as only the file's first one is a mark.
QString decodeCell(QByteArrayView utf8)
{
    if (!utf8.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(utf8);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

bool needsQuotes(QByteArrayView field)
{
    for (char c : field) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    }
    return false;
}

void appendField(QByteArray& out, QByteArrayView field)
{
    if (!needsQuotes(field)) {
        out.append(field);
        return;
    }
    out.append('"');
    for (char c : field) {
        if (c == '"') out.append('"');
        out.append(c);
    }
    out.append('"');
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
    // Well-formed bytes are read as they are; others go through the decoder once, so that
    // what it replaces becomes U+FFFD.
    QByteArray repaired;
    QByteArrayView text(bytes);
    if (!text_decoding::isWellFormedUtf8(text)) {
        repaired = text_decoding::lenientUtf8(bytes).toUtf8();
        text = repaired;
    } else if (text.startsWith("\xEF\xBB\xBF")) {
        text = text.sliced(3);
    }
    CsvReader reader(text);
    QByteArray data;
    std::vector<quint32> ends;
    if (!reader.next(data, ends)) {
        m_headers = QStringList{QStringLiteral("column_1")};
        return;
    }
    quint32 start = 0;
    for (quint32 end : ends) {
        m_headers.append(decodeCell(QByteArrayView(data.constData() + start, qsizetype(end - start))));
        start = end;
    }
    const qsizetype width = m_headers.size();
    m_rows.reserve(text.count('\n') + text.count('\r'));
    while (reader.next(data, ends)) m_rows.append(Row{m_nextId++, packed::fromFields(data, ends, width)});
    m_rows.squeeze();
    reindex();
}

void CsvBuffer::reindex()
{
    m_indexById.clear();
    m_indexById.reserve(m_rows.size());
    for (qsizetype i = 0; i < m_rows.size(); ++i) m_indexById.insert(m_rows[i].id, int(i));
}

CsvRow CsvBuffer::copyOf(const Row& row) const
{
    CsvRow out{row.id, {}};
    const qsizetype n = packed::count(row.packed);
    out.cells.reserve(n);
    for (qsizetype i = 0; i < n; ++i) out.cells.append(decodeCell(packed::cell(row.packed, i)));
    return out;
}

QList<CsvRow> CsvBuffer::rows() const
{
    QList<CsvRow> out;
    out.reserve(m_rows.size());
    for (const Row& row : m_rows) out.append(copyOf(row));
    return out;
}

QStringList CsvBuffer::rowCells(int index) const
{
    if (index < 0 || index >= rowCount()) return {};
    return copyOf(m_rows[index]).cells;
}

QString CsvBuffer::cell(int index, int column) const
{
    if (index < 0 || index >= rowCount()) return {};
    return decodeCell(packed::cell(m_rows[index].packed, column));
}

QStringList CsvBuffer::columnCells(int column) const
{
    if (column < 0 || column >= columnCount()) return {};
    QStringList out;
    out.reserve(m_rows.size());
    for (const Row& row : m_rows) out.append(decodeCell(packed::cell(row.packed, column)));
    return out;
}

QString CsvBuffer::toMarkdownTable() const
{
    QString out;
    appendMarkdownLine(out, m_headers);
    out.append(QLatin1String("| "));
    for (int i = 0; i < columnCount(); ++i) out.append(i > 0 ? QLatin1String(" | ---") : QLatin1String("---"));
    out.append(QLatin1String(" |\n"));
    for (const Row& row : m_rows) appendMarkdownLine(out, copyOf(row).cells);
    return out;
}

QByteArray CsvBuffer::serialize() const
{
    QByteArray out;
    const qsizetype hint = originalBytes() ? originalBytes()->size() : 0;
    out.reserve(hint + hint / 16 + 64);
    for (qsizetype i = 0; i < m_headers.size(); ++i) {
        if (i > 0) out.append(',');
        appendField(out, m_headers[i].toUtf8());
    }
    for (const Row& row : m_rows) {
        out.append("\r\n");
        const qsizetype n = packed::count(row.packed);
        for (qsizetype i = 0; i < n; ++i) {
            if (i > 0) out.append(',');
            appendField(out, packed::cell(row.packed, i));
        }
    }
    return out;
}

void CsvBuffer::insertColumn(int index, const QString& name, const QStringList& values)
{
    const int position = std::clamp(index, 0, columnCount());
    m_headers.insert(position, name);
    const qsizetype n = m_headers.size();
    for (qsizetype k = 0; k < m_rows.size(); ++k) {
        const QByteArray value = values.value(k).toUtf8();
        const QByteArray& old = m_rows[k].packed;
        m_rows[k].packed = packed::build(n, [&](qsizetype i) {
            if (i == position) return QByteArrayView(value);
            return packed::cell(old, i < position ? i : i - 1);
        });
    }
    markDirty();
}

bool CsvBuffer::deleteColumn(int index)
{
    if (columnCount() < 2 || index < 0 || index >= columnCount()) return false;
    m_headers.removeAt(index);
    const qsizetype n = m_headers.size();
    for (Row& row : m_rows) {
        const QByteArray old = row.packed;
        row.packed = packed::build(n, [&](qsizetype i) { return packed::cell(old, i < index ? i : i + 1); });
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
    for (Row& row : m_rows) {
        const QByteArray old = row.packed;
        row.packed = packed::build(order.size(), [&](qsizetype i) { return packed::cell(old, order[i]); });
    }
    markDirty();
    return true;
}

CsvRow CsvBuffer::insertRow(int index, const QStringList& values)
{
    QList<QByteArray> encoded;
    for (qsizetype i = 0; i < std::min<qsizetype>(values.size(), columnCount()); ++i) encoded.append(values[i].toUtf8());
    const Row row{m_nextId++, packed::build(columnCount(), [&](qsizetype i) {
                      return i < encoded.size() ? QByteArrayView(encoded[i]) : QByteArrayView();
                  })};
    m_rows.insert(std::clamp(index, 0, rowCount()), row);
    reindex();
    markDirty();
    return copyOf(row);
}

std::optional<CsvRow> CsvBuffer::duplicateRow(int id)
{
    const int at = indexOfRowId(id);
    if (at < 0) return std::nullopt;
    const Row row{m_nextId++, m_rows[at].packed};
    m_rows.insert(at + 1, row);
    reindex();
    markDirty();
    return copyOf(row);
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
    QList<Row> rows;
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
    const QByteArray encoded = value.toUtf8();
    const QByteArray old = m_rows[at].packed;
    if (packed::cell(old, column) == QByteArrayView(encoded)) return false;
    m_rows[at].packed = packed::build(columnCount(), [&](qsizetype i) {
        return i == column ? QByteArrayView(encoded) : packed::cell(old, i);
    });
    markDirty();
    return true;
}
