#pragma once

// Shrinks a large photo before it is attached to a chat message: pictures over 3.5 MB or
// longer than 2600 pixels on a side become a JPEG of at most 2600 pixels, with the stored
// orientation baked into the pixels. Pure work on bytes, safe on a worker thread.

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

namespace image_compression {

constexpr qint64 kByteThreshold = 3670016; // 3.5 MB
constexpr int kMaxSide = 2600;
// Tried in order while the encoding stays over the byte threshold; the last one is kept.
constexpr int kQualities[] = {82, 70, 60};

struct ImageCompressionRequest {
    QByteArray bytes;
};

struct ImageCompressionResult {
    QByteArray bytes; // the JPEG
    QSize size;       // of the encoded picture
    int quality = 0;  // the JPEG quality that was kept
};

// Nothing when the bytes are no image, or when the picture is under both thresholds (its own
// bytes are then used unchanged).
std::optional<ImageCompressionResult> compressImageForChatAttachment(const ImageCompressionRequest& request);

// The name with its extension replaced by ".jpg": "scan.PNG" -> "scan.jpg",
// "archive.tar.gz" -> "archive.tar.jpg"; a name with no extension, or one that begins with its
// only dot (".profile"), gains ".jpg".
QString jpgFileName(const QString& fileName);

} // namespace image_compression
