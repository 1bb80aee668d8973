/*
 * Answers a request for one stored file whose bytes are already in memory. servedFile passes the
 * Range header, when there is one, to parseByteRange, which sorts it into three outcomes and fills
 * in the first and last byte for a usable range. The outcome then picks the status: 200, 206 or
 * 416. A header that cannot be read falls back to the whole file, so a malformed range does not
 * become an error.
 */
#include "served_file.h"

#include <optional>

namespace {

struct ServedRange {
    qint64 first = 0;
    qint64 last = 0; // inclusive
};

// Digits only (no sign, no spaces inside), as the header's grammar has them.
std::optional<qint64> rangeDigits(QByteArrayView text)
{
    // Eighteen digits at most: the largest value, 999999999999999999, fits a qint64, so the
    // multiplication below cannot overflow.
    if (text.isEmpty() || text.size() > 18) return std::nullopt;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

enum class AskedPart { Whole, Range, Unsatisfiable };

AskedPart parseByteRange(const QByteArray& header, qint64 size, ServedRange* range)
{
    const QByteArray spec = header.trimmed();
    if (!spec.startsWith("bytes=")) return AskedPart::Whole;
    const QByteArray set = spec.mid(6).trimmed();
    if (set.contains(',')) return AskedPart::Whole; // several ranges: the whole file is a valid answer
    const qsizetype dash = set.indexOf('-');
    if (dash < 0) return AskedPart::Whole;
    const QByteArray from = set.left(dash).trimmed();
    const QByteArray to = set.mid(dash + 1).trimmed();
    if (from.isEmpty()) {
        const std::optional<qint64> suffix = rangeDigits(to);
        if (!suffix) return AskedPart::Whole;
        // An empty file has no last byte; without the size check, last would become -1.
        if (*suffix == 0 || size == 0) return AskedPart::Unsatisfiable;
        // For a file of 2000 bytes "-500" gives 1500 to 1999; a suffix longer than the file starts
        // at 0.
        range->first = std::max<qint64>(size - *suffix, 0);
        range->last = size - 1;
        return AskedPart::Range;
    }
    const std::optional<qint64> first = rangeDigits(from);
    if (!first) return AskedPart::Whole;
    std::optional<qint64> last;
    if (!to.isEmpty()) {
        last = rangeDigits(to);
        if (!last || *last < *first) return AskedPart::Whole;
    }
    // Catches the empty file too, where even "0-" starts past the end.
    if (*first >= size) return AskedPart::Unsatisfiable;
    range->first = *first;
    range->last = last ? std::min(*last, size - 1) : size - 1;
    return AskedPart::Range;
}

} // namespace

namespace local_files {

loopback::Reply servedFile(const loopback::Request& request, const QByteArray& bytes, const QByteArray& contentType)
{
    const qint64 size = bytes.size();
    ServedRange range;
    const AskedPart asked = request.hasHeader(QStringLiteral("Range"))
        ? parseByteRange(request.header(QStringLiteral("Range")).toLatin1(), size, &range)
        : AskedPart::Whole;
    switch (asked) {
    case AskedPart::Whole: break;
    case AskedPart::Unsatisfiable:
        return loopback::Reply::text(416, QByteArray(), contentType)
            .withHeader("Accept-Ranges", "bytes")
            .withHeader("Content-Range", "bytes */" + QByteArray::number(size));
    case AskedPart::Range:
        // The +1 is there because last is inclusive: 0 to 499 is 500 bytes.
        return loopback::Reply::text(206, bytes.mid(range.first, range.last - range.first + 1), contentType)
            .withHeader("Accept-Ranges", "bytes")
            .withHeader("Content-Range", "bytes " + QByteArray::number(range.first) + '-' + QByteArray::number(range.last) + '/'
                                             + QByteArray::number(size));
    }
    return loopback::Reply::text(200, bytes, contentType).withHeader("Accept-Ranges", "bytes");
}

} // namespace local_files
