// The dashboard's event stream in pieces the input cuts, in both line-end modes; malformed
// UTF-8 ends a stream as it ends the real one (the reader throws).

#include "fuzz_target.h"

#include "features/dashboard/data/dashboard_event_reader.h"

#include <stdexcept>

MORVANE_FUZZ_TARGET(dashboard_stream)
{
    fuzz::Input input(data, size);
    const std::uint8_t cuts = input.byte();
    const QByteArray body(input.rest(), qsizetype(input.restSize()));
    for (const auto mode : {DashboardEventReader::LineEnd::trimTrailingSpace, DashboardEventReader::LineEnd::stripCarriageReturn}) {
        DashboardEventReader reader(mode);
        try {
            qsizetype at = 0;
            int piece = 0;
            while (at < body.size()) {
                const qsizetype length = qMin<qsizetype>(body.size() - at, 1 + ((cuts >> (piece % 5)) + piece) % 32);
                reader.feed(QByteArrayView(body.constData() + at, length));
                while (reader.take()) {
                }
                at += length;
                ++piece;
            }
        } catch (const std::runtime_error&) {
        }
    }
    return 0;
}
