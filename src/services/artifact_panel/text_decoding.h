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
} // namespace text_decoding
