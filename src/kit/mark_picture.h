#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

#include <cstring>

// How a mark's picture is read from its file at a pixel size: the build renders the sign-in
// page's marks ahead with this same function, and the page shows those pictures where it
// would have read the SVG (see keptRaster).
namespace mark_picture {

// The file's picture at `pixelSize`, premultiplied; null where it is missing or unreadable.
inline QImage read(const QString& path, const QSize& pixelSize)
{
    // By the name's format where it has one: asked to guess, the reader first asks every image
    // format plugin whether it reads the picture, which loads all of them (PNG has none).
    const QFileInfo file(path);
    if (!file.exists()) return {};
    const QByteArray format = file.suffix().toLower().toLatin1();
    QImageReader reader(path, format);
    if (!format.isEmpty()) reader.setAutoDetectImageFormat(false);
    reader.setScaledSize(pixelSize);
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (image.size() != pixelSize) image = image.scaled(pixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Where the build keeps the picture of the resource `path` (":/x/y.svg") at `pixelSize`.
inline QString keptRasterPath(const QString& path, const QSize& pixelSize)
{
    return QStringLiteral(":/marks/%1@%2x%3.argb").arg(path.mid(2)).arg(pixelSize.width()).arg(pixelSize.height());
}

// A kept picture as the build writes it: width and height (32 bits each, in the machine's
// order), then the premultiplied pixels row by row; exact, where a PNG would round the colours
// of the soft edges.
inline QByteArray encode(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qint32 size[2] = {image.width(), image.height()};
    QByteArray data(reinterpret_cast<const char*>(size), sizeof size);
    for (int y = 0; y < image.height(); ++y)
        data.append(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    return data;
}

// The kept picture of `path` at `pixelSize`; null where the build kept none.
inline QImage keptRaster(const QString& path, const QSize& pixelSize)
{
    QFile file(keptRasterPath(path, pixelSize));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    qint32 size[2] = {0, 0};
    if (data.size() < qsizetype(sizeof size)) return {};
    std::memcpy(size, data.constData(), sizeof size);
    if (QSize(size[0], size[1]) != pixelSize || data.size() != qsizetype(sizeof size) + qsizetype(size[0]) * size[1] * 4) return {};
    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    const char* row = data.constData() + sizeof size;
    for (int y = 0; y < image.height(); ++y, row += qsizetype(size[0]) * 4)
        std::memcpy(image.scanLine(y), row, size_t(size[0]) * 4);
    return image;
}

} // namespace mark_picture
