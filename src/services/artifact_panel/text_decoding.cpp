/*
 * Decodes bytes as UTF-8 in two ways that differ only in whether a decoding error is passed over
 * or discards the whole text.
 */
#include "services/artifact_panel/text_decoding.h"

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
    // The error flag means something only once decode has run.
    if (decoder.hasError()) return std::nullopt;
    return text;
}

} // namespace text_decoding
