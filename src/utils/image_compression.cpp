/*
 * Re-encodes a picture as JPEG when it is too large in bytes or pixels: decode, shrink, flatten
 * onto white, then try the qualities in turn. No result means that the input could not be read,
 * was within both limits already, or could not be encoded.
 */
#include "utils/image_compression.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace image_compression {

std::optional<ImageCompressionResult> compressImageForChatAttachment(const ImageCompressionRequest& request)
{
    QBuffer source;
    source.setData(request.bytes);
    if (!source.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&source);
    // The EXIF orientation is applied while decoding, so the JPEG needs no orientation tag.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;

    // Measured after decoding, so width and height are those of the turned picture.
    const int longer = std::max(image.width(), image.height());
    if (request.bytes.size() <= kByteThreshold && longer <= kMaxSide) return std::nullopt;

    if (longer > kMaxSide) {
        const double scale = double(kMaxSide) / double(longer);
        // Keeps a thin picture from vanishing: at a scale of 0.25 a side of 1 pixel rounds to 0
        // and is raised to 1. Both sides already use the same scale, so scaled() may ignore the
        // ratio.
        const int width = std::clamp(int(std::lround(image.width() * scale)), 1, kMaxSide);
        const int height = std::clamp(int(std::lround(image.height() * scale)), 1, kMaxSide);
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // JPEG has no alpha: transparent parts go white rather than black.
    if (image.hasAlphaChannel()) {
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
        // The painter must let go of the image before it is moved from.
        painter.end();
        image = std::move(opaque);
    }

    ImageCompressionResult result;
    result.size = image.size();
    // Stops at the first quality that fits the byte limit. If none fits, the last attempt is
    // returned, so the result can still exceed it.
    for (const int quality : kQualities) {
        QByteArray encoded;
        QBuffer target(&encoded);
        target.open(QIODevice::WriteOnly);
        QImageWriter writer(&target, "jpeg");
        writer.setQuality(quality);
        if (!writer.write(image)) return std::nullopt;
        result.bytes = std::move(encoded);
        result.quality = quality;
        if (result.bytes.size() <= kByteThreshold) break;
    }
    return result;
}

QString jpgFileName(const QString& fileName)
{
    // Only the last extension is replaced: "a.b.png" gives "a.b.jpg". A dot at the very start
    // belongs to the name, so ".photo" gives ".photo.jpg".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    return stem + QStringLiteral(".jpg");
}

} // namespace image_compression
