// The chat reply stream as it arrives: the bytes cut into pieces at points the input chooses,
// fed to the line reader in both of its token modes, and every line also given whole to the
// token fast path.

#include "fuzz_target.h"

#include "features/chat/service/chat_line_reader.h"
#include "features/chat/service/chat_stream_token.h"

MORVANE_FUZZ_TARGET(chat_lines)
{
    fuzz::Input input(data, size);
    const std::uint8_t cuts = input.byte();
    const QByteArray body(input.rest(), qsizetype(input.restSize()));
    for (const auto tokens : {ChatLineReader::Tokens::asEvents, ChatLineReader::Tokens::asFields}) {
        ChatLineReader reader(tokens);
        QList<ChatLineReader::Item> items;
        qsizetype at = 0;
        int piece = 0;
        while (at < body.size()) {
            // Pieces of 1 to 16 bytes, their lengths drawn from the first byte's bits.
            const qsizetype length = qMin<qsizetype>(body.size() - at, 1 + ((cuts >> (piece % 5)) + piece) % 16);
            if (!reader.feed(body.mid(at, length), items)) break;
            at += length;
            ++piece;
        }
        (void)reader.buffered();
    }
    for (const QByteArray& line : body.split('\n')) {
        (void)chat_stream_token::scan(QByteArrayView(line), true);
        ChatLineReader::Item item;
        (void)ChatLineReader::readLine(QByteArrayView(line), item, ChatLineReader::Tokens::asFields);
        (void)ChatLineReader::readLine(QStringView(QString::fromUtf8(line)), item);
    }
    return 0;
}
