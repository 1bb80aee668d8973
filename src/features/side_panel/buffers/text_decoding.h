#pragma once

// UTF-8 decoding of artifact files; both skip a leading byte-order mark.

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace text_decoding {
// Malformed sequences become U+FFFD.
QString lenientUtf8(QByteArrayView bytes);
// None when the bytes are not well-formed UTF-8.
std::optional<QString> strictUtf8(QByteArrayView bytes);
// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF, nothing cut off at the end): what strictUtf8 accepts, checked without decoding.
bool isWellFormedUtf8(QByteArrayView bytes);
} // namespace text_decoding
