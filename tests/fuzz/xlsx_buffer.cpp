// A workbook as the panel opens it: a ZIP of sheets read through the archive module, every
// sheet's table and CSV export read. Smaller limits than the panel's keep one input's memory
// within the fuzzer's; the limits' own checks are what they exercise.

#include "fuzz_target.h"

#include "features/side_panel/buffers/xlsx_buffer.h"

#include <memory>

MORVANE_FUZZ_TARGET(xlsx_buffer)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    WorkbookLimits limits;
    limits.maxCells = 200'000;
    limits.maxUncompressedBytes = 16LL * 1024 * 1024;
    try {
        std::unique_ptr<XlsxBuffer> workbook(XlsxBuffer::fromBytes(bytes, nullptr, limits));
        if (!workbook) return 0;
        for (const QString& sheet : workbook->sheetNames()) {
            workbook->setActiveSheetName(sheet);
            (void)workbook->headersFor(sheet);
            (void)workbook->bodyFor(sheet);
            (void)workbook->exportSheetAsCsv(sheet);
        }
    } catch (const WorkbookReadError&) {
    }
    return 0;
}
