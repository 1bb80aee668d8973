/*
 * Decodes UTF-8 with malformed input either replaced or refused, and checks well-formedness by
 * walking the bytes without building a string.
 */
#include "features/side_panel/buffers/text_decoding.h"

#include <QStringDecoder>

namespace text_decoding {

QString lenientUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Must follow the conversion to QString, since decode returns a lazy result. Stateless makes a
    // sequence cut off at the end an error.
    if (decoder.hasError()) return std::nullopt;
    return text;
}

bool isWellFormedUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        qsizetype extra;
        // Second-byte range: E0 and F0 raise the minimum to bar overlong forms, ED lowers the
        // maximum to bar surrogates, F4 to stop at U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // E2 82 at the end leaves 2 bytes with extra 2, so it fails before p[2] is read.
        if (end - p <= extra) return false;
        if (p[1] < low || p[1] > high) return false;
        for (qsizetype k = 2; k <= extra; ++k) {
            if (p[k] < 0x80 || p[k] > 0xBF) return false;
        }
        p += extra + 1;
    }
    return true;
}

} // namespace text_decoding
