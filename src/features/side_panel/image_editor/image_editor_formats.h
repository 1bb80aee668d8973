#pragma once

// What the image editor recognises of the files it hands its page: the format of image bytes
// (the leading bytes first, then SVG text, the MIME type and the file extension), the badge of
// a library image, and of font files their format, weight label and family. Pure functions,
// and the thumbnail of a brand image, which decodes and encodes and so runs on a worker.

#include <QByteArray>
#include <QString>

#include <optional>

namespace image_editor_formats {

// "png", "jpeg", "gif", "bmp", "webp" or "svg"; none when nothing tells.
std::optional<QString> sniffImageFormat(const QByteArray& bytes, const std::optional<QString>& fileName = std::nullopt,
                                        const std::optional<QString>& mimeType = std::nullopt);
// The first 512 bytes, leading white space gone, start with "<svg" or "<?xml" or hold "<svg".
bool looksLikeSvgText(const QByteArray& bytes);
// The bytes as UTF-8, malformed sequences replaced.
QString decodeSvgSource(const QByteArray& bytes);
// The text after the last dot, lower-cased; none without a dot or with the dot last.
std::optional<QString> fileExtensionLower(const QString& fileName);
// The badge of a library image ("SVG", "PNG", "JPG", "WEBP", "GIF", "BMP"): by its MIME type,
// else by its extension; none when neither tells.
std::optional<QString> libraryFormatLabel(const std::optional<QString>& mimeType, const QString& fileName);

// "ttf", "otf", "woff" or "woff2" from the extension; none for anything else.
std::optional<QString> fontFormatFromFileName(const QString& fileName);
// "Extra Bold", "SemiBold Italic", "Regular", ...: the first weight word the name holds.
QString fontWeightLabel(const QString& fileName);
// The kit's body or heading font when the file's base name holds it (compared on letters and
// digits only), else the base name without weight and style words.
QString resolveFontFamily(const QString& fileName, const std::optional<QString>& bodyFont,
                          const std::optional<QString>& headingFont);

// The longest side at most this many pixels.
inline constexpr int kBrandThumbnailSide = 128;
// Decoded, shrunk to kBrandThumbnailSide on the longer side when larger, and encoded as PNG;
// bytes that do not decode come back unchanged. Decoding takes time: call it on a worker.
QByteArray downscaleForBrandThumbnail(const QByteArray& bytes);

} // namespace image_editor_formats
