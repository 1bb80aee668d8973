#pragma once

// The read-only workbook behind an XLSX artifact: every sheet read once, at construction, into
// a table of texts (row 0 is the header row). The workbook is never rewritten, so serialising
// gives back the bytes it was opened from and the fingerprint never changes while it is open.
// Only the sheet the viewer shows can change.

#include "services/artifact_panel/artifact.h"

#include <QList>
#include <QStringList>

#include <stdexcept>

// Why a workbook could not be opened; the text is meant for the user.
class WorkbookReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What one workbook may take here. A table costs a string per cell up to its last row and
// column whatever is filled, so one cell far down a sheet, or many small sheets each with one
// far cell, would ask for billions of strings: the tables of all sheets together may hold
// maxCells, and the parts may decompress to maxUncompressedBytes in all.
struct WorkbookLimits {
    qint64 maxCells = 10'000'000;
    qint64 maxUncompressedBytes = 256LL * 1024 * 1024;
};

class XlsxBuffer : public EditableArtifact {
    Q_OBJECT
public:
    // The limits of the workbook format: references beyond them are ignored.
    static constexpr qint64 kMaxRows = 1'048'576;
    static constexpr qint64 kMaxColumns = 16'384;

    using Limits = WorkbookLimits;

    // Reads every sheet the workbook lists. Throws WorkbookReadError for bytes that are not a
    // ZIP archive, a damaged part, malformed UTF-8 or XML in any part read, and a workbook past
    // the limits ("This workbook is too large to open here."); missing parts only leave sheets
    // out.
    static XlsxBuffer* fromBytes(const QByteArray& bytes, QObject* parent = nullptr, const Limits& limits = {});

    QString kind() const override { return QStringLiteral("xlsx"); }
    QByteArray serialize() const override { return originalBytes().value_or(QByteArray()); }

    // In workbook order; a name given twice appears once, at its first place.
    QStringList sheetNames() const;
    const std::optional<QString>& activeSheetName() const { return m_activeSheetName; }
    // Stores the name and notifies when it differs.
    void setActiveSheetName(const QString& name);
    // The sheet's first row; empty for an unknown sheet or one without rows.
    QStringList headersFor(const QString& sheet) const;
    // The rows after the first.
    QList<QStringList> bodyFor(const QString& sheet) const;
    // Every row as CSV with CR LF after each one, the last included; none for an unknown sheet.
    std::optional<QByteArray> exportSheetAsCsv(const QString& sheet) const;

    // The zero-based column of a cell reference's leading letters (either case): A is 0, Z 25,
    // AA 26; -1 when it starts with no letter. Saturates far beyond the format's last column.
    static qint64 columnRefToIndex(QStringView reference);

private:
    struct Sheet {
        QString name;
        QList<QStringList> rows;
    };
    XlsxBuffer(QByteArray bytes, QList<Sheet> sheets, QObject* parent);
    const Sheet* sheet(const QString& name) const;

    QList<Sheet> m_sheets;
    std::optional<QString> m_activeSheetName;
};
