// A CSV document as the panel reads it: parsed, a cell chosen by the input edited, a row and a
// column added and removed, written, and the written text read again.

#include "fuzz_target.h"

#include "features/side_panel/buffers/csv_buffer.h"

#include <memory>

MORVANE_FUZZ_TARGET(csv_buffer)
{
    fuzz::Input input(data, size);
    const int row = input.byte();
    const int column = input.byte();
    const QByteArray bytes(input.rest(), qsizetype(input.restSize()));
    std::unique_ptr<CsvBuffer> buffer(CsvBuffer::fromBytes(bytes));
    if (!buffer) return 0;
    if (buffer->rowCount() > 0) {
        const int id = buffer->rowIdAt(row % buffer->rowCount());
        buffer->setCellById(id, column % buffer->columnCount(), QStringLiteral("edited, \"quoted\"\r\nline"));
        (void)buffer->duplicateRow(id);
    }
    buffer->insertColumn(column, QStringLiteral("added"));
    const CsvRow added = buffer->insertRow(row, {QStringLiteral("a"), QStringLiteral("b")});
    buffer->deleteRowById(added.id);
    buffer->deleteColumn(column % buffer->columnCount());
    (void)buffer->toMarkdownTable();
    const QByteArray written = buffer->serialize();
    std::unique_ptr<CsvBuffer> again(CsvBuffer::fromBytes(written));
    return 0;
}
