/*
 * Opens workbook bytes as a ZIP archive and turns the sheets it lists into tables of text.
 * fromBytes reads the sheet list, the relationships and the shared strings first, then follows
 * each sheet's relationship to its part and parses that part against the shared strings. One
 * budget of decompressed bytes and one of table cells run through the whole read, so what one
 * sheet takes is gone for the next. Problems on the way are thrown through fail, and the
 * XlsxBuffer is created only after the last sheet is parsed.
 */
#include "features/side_panel/buffers/xlsx_buffer.h"

#include "features/side_panel/buffers/text_decoding.h"
#include "features/side_panel/buffers/zip_entries.h"
#include "utils/log_categories.h"

#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace {

const char* const kNotAWorkbook = "I couldn't open this file as a workbook.";
const char* const kDamaged = "I couldn't read this workbook: the file is damaged.";
const char* const kMalformed = "I couldn't read this workbook: one of its parts is malformed.";
const char* const kTooLarge = "This workbook is too large to open here.";

const QString kWorkbookPart = QStringLiteral("xl/workbook.xml");

// Being noreturn, it can end a switch case without a break and stand before code that relies on
// the check having passed.
[[noreturn]] void fail(const char* message)
{
    throw WorkbookReadError(message);
}

// The archive's entries by name (a later entry of the same name wins), each decompressed on
// demand within one budget for the whole workbook.
class ZipParts {
public:
    ZipParts(const QByteArray& bytes, qint64 budget)
        : m_budget(budget)
    {
        QString error;
        ZipModule* module = loadZipModule(&error);
        if (!module) {
            // The loader's reason goes to the log only; the user gets the general message.
            qCWarning(lcUi).noquote() << QStringLiteral("[Workbook] ") + error;
            fail(kNotAWorkbook);
        }
        ZipModule::Open status = ZipModule::Open::notAnArchive;
        m_entries = module->open(bytes, &status);
        // The status is tested before the pointer because a damaged archive also yields no
        // entries, and would otherwise be reported as not being a workbook.
        if (status == ZipModule::Open::damaged) fail(kDamaged);
        if (!m_entries) fail(kNotAWorkbook);
        const QStringList names = m_entries->names();
        for (int ordinal = 0; ordinal < names.size(); ++ordinal) m_ordinals.insert(names.at(ordinal), ordinal);
    }

    // None when there is no such entry or it holds no bytes.
    std::optional<QByteArray> read(const QString& name)
    {
        const auto it = m_ordinals.constFind(name);
        if (it == m_ordinals.cend()) return std::nullopt;
        QByteArray out;
        // The entry may use only what earlier reads left: with a budget of 100 and 60 used,
        // anything over 40 bytes is tooLarge. A part read twice is charged twice.
        switch (m_entries->read(*it, m_budget - m_used, &out)) {
        case ZipEntries::Read::ok: break;
        case ZipEntries::Read::damaged: fail(kDamaged);
        case ZipEntries::Read::tooLarge: fail(kTooLarge);
        }
        m_used += out.size();
        // An empty part counts as absent, since parsing it as XML would fail and reject the whole
        // workbook.
        if (out.isEmpty()) return std::nullopt;
        return out;
    }

private:
    std::unique_ptr<ZipEntries> m_entries;
    QHash<QString, int> m_ordinals;
    qint64 m_budget;
    qint64 m_used = 0;
};

// Decodes strictly, so bad bytes fail the workbook instead of turning into replacement characters
// in its cells.
QString decodePart(const QByteArray& bytes)
{
    std::optional<QString> text = text_decoding::strictUtf8(bytes);
    if (!text) fail(kMalformed);
    return std::move(*text);
}

// Element names are matched as written, prefix included, so namespaces are not resolved.
void prepare(QXmlStreamReader& reader)
{
    // With processing off, a prefix that was never declared is not an XML error either.
    reader.setNamespaceProcessing(false);
}

// atEnd() is true after an error as well as at the real end, so a read loop that has stopped needs
// this check to tell the two apart.
void checked(const QXmlStreamReader& reader)
{
    if (reader.hasError()) fail(kMalformed);
}

// Reads to the end of the document, so that malformed XML after what was wanted still fails.
void finish(QXmlStreamReader& reader)
{
    while (!reader.atEnd()) reader.readNext();
    checked(reader);
}

bool isNamed(const QXmlStreamReader& reader, QLatin1String name)
{
    return reader.qualifiedName() == name;
}

// On the start of an element: the texts of every "t" below it, joined; ends on its end.
QString joinedRuns(QXmlStreamReader& reader)
{
    QString out;
    // Counts the open elements, the starting one included. readElementText consumes the end of its
    // "t", so a "t" does not raise the count. For an "si" with two "r" elements holding the texts
    // "Ab" and "c", depth runs 1, 2, 1, 2, 1, 0 and the result is "Abc".
    int depth = 1;
    while (depth > 0 && !reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (isNamed(reader, QLatin1String("t")))
                out += reader.readElementText(QXmlStreamReader::IncludeChildElements);
            else
                ++depth;
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    checked(reader);
    return out;
}

// A sheet as the workbook part lists it; relId is the key into the map from readWorkbookRels.
struct SheetRef {
    QString name;
    QString relId;
};

// Calls `onStart` on the start of every element of the part, in document order; a missing
// part calls nothing.
template<typename OnStart>
void scanPart(ZipParts& parts, const QString& name, OnStart onStart)
{
    const std::optional<QByteArray> bytes = parts.read(name);
    if (!bytes) return;
    const QString text = decodePart(*bytes);
    QXmlStreamReader reader(text);
    prepare(reader);
    while (!reader.atEnd()) {
        reader.readNext();
        // The callback may move the reader on, as joinedRuns does; the loop continues from
        // wherever it stopped.
        if (reader.isStartElement()) onStart(reader);
    }
    checked(reader);
}

QList<SheetRef> readSheetRefs(ZipParts& parts)
{
    QList<SheetRef> refs;
    scanPart(parts, kWorkbookPart, [&](QXmlStreamReader& reader) {
        if (!isNamed(reader, QLatin1String("sheet"))) return;
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString name = attributes.value(QLatin1String("name")).toString();
        const QString id = attributes.hasAttribute(QLatin1String("r:id")) ? attributes.value(QLatin1String("r:id")).toString()
                                                                            : attributes.value(QLatin1String("id")).toString();
        // An entry lacking a name or an id is dropped here, because it could be neither shown nor
        // resolved.
        if (!name.isEmpty() && !id.isEmpty()) refs.append(SheetRef{name, id});
    });
    return refs;
}

// Relationship id to target; a later duplicate id wins.
QHash<QString, QString> readWorkbookRels(ZipParts& parts)
{
    QHash<QString, QString> rels;
    scanPart(parts, QStringLiteral("xl/_rels/workbook.xml.rels"), [&](QXmlStreamReader& reader) {
        if (!isNamed(reader, QLatin1String("Relationship"))) return;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (attributes.hasAttribute(QLatin1String("Id")) && attributes.hasAttribute(QLatin1String("Target")))
            rels.insert(attributes.value(QLatin1String("Id")).toString(), attributes.value(QLatin1String("Target")).toString());
    });
    return rels;
}

// One string per "si": its rich-text and phonetic runs joined.
QStringList readSharedStrings(ZipParts& parts)
{
    QStringList strings;
    scanPart(parts, QStringLiteral("xl/sharedStrings.xml"), [&](QXmlStreamReader& reader) {
        // An "si" without text still adds an empty string: cells refer to these by position, so
        // leaving one out would shift all later ones.
        if (isNamed(reader, QLatin1String("si"))) strings.append(joinedRuns(reader));
    });
    return strings;
}

// The entry a relationship of the workbook part points at. ".." is left as written, so such a
// target names no entry.
QString resolveRelative(const QString& basePart, const QString& target)
{
    // A leading slash means the archive's root and is cut off; other targets are relative to the
    // base part's folder. From "xl/workbook.xml", both "/xl/worksheets/sheet1.xml" and
    // "worksheets/sheet1.xml" give "xl/worksheets/sheet1.xml".
    if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
    const qsizetype slash = basePart.lastIndexOf(QLatin1Char('/'));
    return basePart.left(slash + 1) + target;
}

// On the start of a cell: its text by its type; ends on the cell's end.
QString readCellValue(QXmlStreamReader& reader, QStringView type, const QStringList& shared)
{
    const bool inlineString = type == QLatin1String("inlineStr");
    QString value;
    bool taken = false;
    while (!reader.atEnd()) {
        reader.readNext();
        // Each child is consumed whole below, so the first end element met here is the cell's own.
        if (reader.isEndElement()) break;
        if (!reader.isStartElement()) continue;
        if (!taken && inlineString && isNamed(reader, QLatin1String("is"))) {
            value = joinedRuns(reader);
            taken = true;
        } else if (!taken && !inlineString && isNamed(reader, QLatin1String("v"))) {
            value = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            taken = true;
        } else {
            // Formulas land here, so a formula cell shows its stored result. A second value
            // element is skipped too: the first one counts.
            reader.skipCurrentElement();
        }
    }
    checked(reader);
    // Leaving here when no value was found keeps an empty boolean cell empty; further down it
    // would become "FALSE".
    if (inlineString || !taken) return value;
    if (type == QLatin1String("s")) {
        bool ok = false;
        const qlonglong index = value.toLongLong(&ok);
        // With three shared strings, "2" gives the third, while "3", "-1" or "x" give an empty
        // text instead of failing the workbook.
        return ok && index >= 0 && index < shared.size() ? shared[qsizetype(index)] : QString();
    }
    if (type == QLatin1String("b")) return value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    // Other types keep the text as stored. No number format is applied, so a date kept as a serial
    // number appears as that number.
    return value;
}

// A filled cell with zero-based coordinates. Cells are collected in this form first, so that the
// table's size is known and checked before it is built.
struct StoredCell {
    qint64 row;
    qint64 column;
    QString value;
};

// `cellBudget` is what the workbook's tables may still hold; the table's cells are taken
// from it before they are allocated.
QList<QStringList> parseSheetXml(QXmlStreamReader& reader, const QStringList& shared, qint64& cellBudget)
{
    prepare(reader);
    bool found = false;
    while (!found && !reader.atEnd()) {
        reader.readNext();
        found = reader.isStartElement() && isNamed(reader, QLatin1String("sheetData"));
    }
    std::vector<StoredCell> cells;
    qint64 lastRow = -1;
    qint64 lastColumn = -1;
    while (found && !reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement()) break; // the end of sheetData
        if (!reader.isStartElement()) continue;
        bool numbered = false;
        // Row numbers in the file start at 1. A missing or unreadable number leaves numbered false
        // and the row is skipped; 1048576 becomes 1048575, the last index accepted.
        const qint64 row = reader.attributes().value(QLatin1String("r")).toLongLong(&numbered) - 1;
        if (!isNamed(reader, QLatin1String("row")) || !numbered || row < 0 || row >= XlsxBuffer::kMaxRows) {
            reader.skipCurrentElement();
            continue;
        }
        bool stored = false;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isEndElement()) break; // the end of the row
            if (!reader.isStartElement()) continue;
            const QXmlStreamAttributes attributes = reader.attributes();
            // Only the letters of the reference count; the row comes from the enclosing row
            // element. A cell without a reference is skipped, not placed after its neighbour.
            const qint64 column = isNamed(reader, QLatin1String("c")) && attributes.hasAttribute(QLatin1String("r"))
                ? XlsxBuffer::columnRefToIndex(attributes.value(QLatin1String("r")))
                : -1;
            if (column < 0 || column >= XlsxBuffer::kMaxColumns) {
                reader.skipCurrentElement();
                continue;
            }
            // Widened before the value is known, so an empty cell still adds columns, whereas a
            // row counts only once it has stored a value. A filled A1 with an empty D1 makes one
            // row of four columns.
            lastColumn = std::max(lastColumn, column);
            // The type is a view into attributes, which therefore has to outlive this call while
            // the reader moves on.
            QString value = readCellValue(reader, attributes.value(QLatin1String("t")), shared);
            if (value.isEmpty()) continue;
            cells.push_back(StoredCell{row, column, std::move(value)});
            stored = true;
        }
        if (stored) lastRow = std::max(lastRow, row);
    }
    // The loops above also stop on an XML error without reporting it; this call throws it before a
    // partial table can be returned.
    finish(reader);
    // A sheet without any stored value has no rows, but it stays in the workbook under its name.
    if (lastRow < 0 || lastColumn < 0) return {};
    // Rows and columns are capped above, so the product is at most 17,179,869,184 and fits. A
    // sheet with values in A1 and J1000000 needs 1,000,000 times 10 cells, exactly the default
    // budget; one more filled sheet would then fail.
    const qint64 cellCount = (lastRow + 1) * (lastColumn + 1);
    if (cellCount > cellBudget) fail(kTooLarge);
    cellBudget -= cellCount;
    QList<QStringList> table(qsizetype(lastRow + 1), QStringList(qsizetype(lastColumn + 1)));
    // Cells are placed in document order, so of two filled cells at one position the later wins.
    for (StoredCell& cell : cells) table[qsizetype(cell.row)][qsizetype(cell.column)] = std::move(cell.value);
    return table;
}

// Whether the part's XML declaration names an encoding other than UTF-8.
bool declaresOtherEncoding(const QByteArray& xml)
{
    if (!xml.startsWith("<?xml")) return false;
    const qsizetype end = xml.indexOf("?>");
    // An unterminated declaration is treated as empty, so it names no encoding here and the
    // malformed XML is left to the reader. Lowercasing makes the search ignore case.
    const QByteArray declaration = xml.left(end < 0 ? 0 : end).toLower();
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0) return false;
    return !declaration.mid(at).contains("utf-8") && !declaration.mid(at).contains("utf8");
}

// A sheet part is the one part that may be large: well-formed UTF-8 goes to the reader as
// bytes, without a decoded copy of the whole text. The part is read as UTF-8 whatever it
// declares, as every other part is.
QList<QStringList> parseSheetPart(const QByteArray& bytes, const QStringList& shared, qint64& cellBudget)
{
    if (!text_decoding::isWellFormedUtf8(bytes)) fail(kMalformed);
    // The mark is removed first, because declaresOtherEncoding looks for the declaration at the
    // very first byte.
    const QByteArray xml = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    // Given raw bytes, the reader would follow the declared encoding and misread UTF-8 text
    // labelled UTF-16, for example. Given a decoded string, it has nothing left to convert.
    if (declaresOtherEncoding(xml)) {
        const QString text = decodePart(xml);
        QXmlStreamReader reader(text);
        return parseSheetXml(reader, shared, cellBudget);
    }
    QXmlStreamReader reader(xml);
    return parseSheetXml(reader, shared, cellBudget);
}

// Quotes a field only if it holds a comma, a quote or a line break, doubling the quotes inside: 5"
// pipe becomes "5"" pipe".
QString csvEscape(const QString& value)
{
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n'))
        && !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

XlsxBuffer* XlsxBuffer::fromBytes(const QByteArray& bytes, QObject* parent, const Limits& limits)
{
    ZipParts parts(bytes, limits.maxUncompressedBytes);
    qint64 cellBudget = limits.maxCells;
    const QList<SheetRef> refs = readSheetRefs(parts);
    const QHash<QString, QString> rels = readWorkbookRels(parts);
    // Has to come before the sheets, whose cells are replaced by these strings while they are
    // parsed.
    const QStringList shared = readSharedStrings(parts);
    QList<Sheet> sheets;
    QHash<QString, qsizetype> placeOf;
    for (const SheetRef& ref : refs) {
        const auto target = rels.constFind(ref.relId);
        // A sheet whose relationship or part cannot be found is left out, and the others still
        // open.
        if (target == rels.cend()) continue;
        const std::optional<QByteArray> xml = parts.read(resolveRelative(kWorkbookPart, *target));
        if (!xml) continue;
        QList<QStringList> rows = parseSheetPart(*xml, shared, cellBudget);
        const auto place = placeOf.constFind(ref.name);
        // A repeated name takes over the rows of the earlier sheet but keeps its place. The
        // replaced table's cells stay charged to the budget.
        if (place != placeOf.cend()) {
            sheets[*place].rows = std::move(rows);
        } else {
            placeOf.insert(ref.name, sheets.size());
            sheets.append(Sheet{ref.name, std::move(rows)});
        }
    }
    return new XlsxBuffer(bytes, std::move(sheets), parent);
}

XlsxBuffer::XlsxBuffer(QByteArray bytes, QList<Sheet> sheets, QObject* parent)
    : EditableArtifact(std::move(bytes), parent)
    , m_sheets(std::move(sheets))
{
    // The first sheet starts out active; a workbook with no readable sheet has no active name.
    if (!m_sheets.isEmpty()) m_activeSheetName = m_sheets.constFirst().name;
}

// Matches the name exactly and returns null when there is none. The pointer leads into m_sheets,
// so it is valid only as long as that list is unchanged.
const XlsxBuffer::Sheet* XlsxBuffer::sheet(const QString& name) const
{
    for (const Sheet& s : m_sheets) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

QStringList XlsxBuffer::sheetNames() const
{
    QStringList names;
    for (const Sheet& s : m_sheets) names.append(s.name);
    return names;
}

void XlsxBuffer::setActiveSheetName(const QString& name)
{
    // The name is not checked against the sheets; an unknown one is stored, and lookups with it
    // come back empty.
    if (m_activeSheetName == name) return;
    m_activeSheetName = name;
    notify();
}

QStringList XlsxBuffer::headersFor(const QString& name) const
{
    const Sheet* s = sheet(name);
    return s && !s->rows.isEmpty() ? s->rows.constFirst() : QStringList();
}

QList<QStringList> XlsxBuffer::bodyFor(const QString& name) const
{
    const Sheet* s = sheet(name);
    return s && s->rows.size() > 1 ? s->rows.mid(1) : QList<QStringList>();
}

// A known sheet without rows gives empty bytes, not none. Rows of a table are equally wide, so
// blank cells keep their commas: "a", "" and "c" become a,,c.
std::optional<QByteArray> XlsxBuffer::exportSheetAsCsv(const QString& name) const
{
    const Sheet* s = sheet(name);
    if (!s) return std::nullopt;
    QString out;
    for (const QStringList& row : s->rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0) out.append(QLatin1Char(','));
            out.append(csvEscape(row[i]));
        }
        out.append(QLatin1String("\r\n"));
    }
    return out.toUtf8();
}

// Reads the letters as base 26 with digits 1 to 26, then subtracts one. For "AB12", A gives 1, B
// gives 1 * 26 + 2 = 28, the digit ends the loop and the result is 27. "XFD" gives 16383, the last
// column accepted. Since value stops growing once past kMaxColumns, it never exceeds 426,010,
// however long the reference.
qint64 XlsxBuffer::columnRefToIndex(QStringView reference)
{
    qint64 value = 0;
    qsizetype letters = 0;
    for (QChar c : reference) {
        char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z') u = char16_t(u - u'a' + u'A');
        if (u < u'A' || u > u'Z') break;
        // Far past the last column the exact value no longer matters.
        if (value <= kMaxColumns) value = value * 26 + (u - u'A' + 1);
        ++letters;
    }
    return letters == 0 ? -1 : value - 1;
}
