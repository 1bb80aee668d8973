/*
 * Works out from bytes, MIME types and file names what an image or font file is, and makes small
 * PNG thumbnails. The image checks go from the strongest evidence to the weakest and stop at the
 * first that answers. The font helpers share one ordered table of weight words, used both to label
 * a file and to strip those words from its family name. No state is kept between calls.
 */
#include "features/side_panel/image_editor/image_editor_formats.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

#include <array>
#include <utility>

namespace image_editor_formats {
namespace {

// The word must be lower case, since it is looked for in a lower-cased file name; the label is the
// text shown for it.
struct ImageFontWeightWord {
    const char* word;
    const char* label;
};
// Searched top to bottom: "extralight" before "light", "semibold" before "bold".
constexpr std::array<ImageFontWeightWord, 16> kImageFontWeights{{{"thin", "Thin"},
                                               {"extralight", "Extra Light"},
                                               {"extra-light", "Extra Light"},
                                               {"ultralight", "Ultra Light"},
                                               {"light", "Light"},
                                               {"regular", "Regular"},
                                               {"book", "Regular"},
                                               {"medium", "Medium"},
                                               {"semibold", "SemiBold"},
                                               {"semi-bold", "SemiBold"},
                                               {"demibold", "SemiBold"},
                                               {"extrabold", "Extra Bold"},
                                               {"extra-bold", "Extra Bold"},
                                               {"bold", "Bold"},
                                               {"heavy", "Heavy"},
                                               {"black", "Black"}}};

// The prefix ends at its first zero byte, so a signature that contains one cannot be passed whole.
bool imageBytesStartWith(const QByteArray& bytes, const char* prefix)
{
    return bytes.startsWith(QByteArray(prefix));
}

// Reduces a name to a-z and 0-9 so that spacing and punctuation do not matter: "Open Sans" and
// "open_sans" both give "opensans". Other characters are dropped, so a name written wholly in
// another script gives an empty key.
QString imageFontKey(const QString& text)
{
    QString key;
    for (const QChar c : text.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) key.append(c);
    }
    return key;
}

} // namespace

bool looksLikeSvgText(const QByteArray& bytes)
{
    if (bytes.isEmpty()) return false;
    // The cut may split a multi-byte character at the end; that does not matter, as the marks
    // looked for are plain ASCII.
    const QString head = QString::fromUtf8(bytes.left(512));
    qsizetype start = 0;
    while (start < head.size() && head.at(start).isSpace()) ++start;
    const QString text = head.mid(start);
    // The last test finds a root element that comes after a comment or a doctype. The comparison
    // is case-sensitive.
    return text.startsWith(QLatin1String("<svg")) || text.startsWith(QLatin1String("<?xml")) || text.contains(QLatin1String("<svg"));
}

QString decodeSvgSource(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}

std::optional<QString> fileExtensionLower(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // "photo.PNG" gives "png", "photo." gives none, and ".png" gives "png", as a leading dot
    // counts too.
    if (dot < 0 || dot == fileName.size() - 1) return std::nullopt;
    return fileName.mid(dot + 1).toLower();
}

std::optional<QString> sniffImageFormat(const QByteArray& bytes, const std::optional<QString>& fileName,
                                        const std::optional<QString>& mimeType)
{
    // The bytes come before the declared type, so a PNG named "a.jpg" is still "png". Inputs under
    // four bytes skip the signatures and go on to the weaker checks.
    if (bytes.size() >= 4) {
        if (imageBytesStartWith(bytes, "\x89PNG")) return QStringLiteral("png");
        if (imageBytesStartWith(bytes, "\xFF\xD8\xFF")) return QStringLiteral("jpeg");
        if (imageBytesStartWith(bytes, "GIF")) return QStringLiteral("gif");
        if (imageBytesStartWith(bytes, "BM")) return QStringLiteral("bmp");
        // RIFF is a container that other formats use as well, so the four bytes at offset 8 must
        // name WEBP; that needs at least 12 bytes.
        if (bytes.size() >= 12 && imageBytesStartWith(bytes, "RIFF") && bytes.mid(8, 4) == QByteArrayLiteral("WEBP")) return QStringLiteral("webp");
    }
    if (looksLikeSvgText(bytes)) return QStringLiteral("svg");
    if (mimeType) {
        const QString type = mimeType->toLower();
        static const std::array<std::pair<const char*, const char*>, 7> byType{
            {{"svg", "svg"}, {"png", "png"}, {"jpeg", "jpeg"}, {"jpg", "jpeg"}, {"webp", "webp"}, {"gif", "gif"}, {"bmp", "bmp"}}};
        for (const auto& [word, format] : byType) {
            // Matched anywhere in the type, so "image/svg+xml" gives "svg", and both "image/jpg"
            // and "image/jpeg" give "jpeg".
            if (type.contains(QLatin1String(word))) return QString::fromLatin1(format);
        }
    }
    if (fileName) {
        if (const std::optional<QString> extension = fileExtensionLower(*fileName)) {
            // "jpg" is renamed so that a format has one name whichever check found it.
            if (*extension == QLatin1String("jpg")) return QStringLiteral("jpeg");
            static const std::array<const char*, 6> same{"svg", "png", "jpeg", "webp", "gif", "bmp"};
            for (const char* format : same) {
                if (*extension == QLatin1String(format)) return *extension;
            }
        }
    }
    return std::nullopt;
}

std::optional<QString> libraryFormatLabel(const std::optional<QString>& mimeType, const QString& fileName)
{
    if (mimeType && !mimeType->isEmpty()) {
        const QString type = mimeType->toLower();
        // BMP is not in this table: "image/bmp" falls through and takes its badge from the file
        // extension below.
        static const std::array<std::pair<const char*, const char*>, 6> byType{
            {{"svg", "SVG"}, {"png", "PNG"}, {"jpeg", "JPG"}, {"jpg", "JPG"}, {"webp", "WEBP"}, {"gif", "GIF"}}};
        for (const auto& [word, label] : byType) {
            if (type.contains(QLatin1String(word))) return QString::fromLatin1(label);
        }
    }
    const std::optional<QString> extension = fileExtensionLower(fileName);
    if (!extension) return std::nullopt;
    static const std::array<std::pair<const char*, const char*>, 7> byExtension{
        {{"svg", "SVG"}, {"png", "PNG"}, {"jpg", "JPG"}, {"jpeg", "JPG"}, {"webp", "WEBP"}, {"gif", "GIF"}, {"bmp", "BMP"}}};
    for (const auto& [word, label] : byExtension) {
        if (*extension == QLatin1String(word)) return QString::fromLatin1(label);
    }
    return std::nullopt;
}

std::optional<QString> fontFormatFromFileName(const QString& fileName)
{
    const std::optional<QString> extension = fileExtensionLower(fileName);
    if (!extension) return std::nullopt;
    for (const char* format : {"ttf", "otf", "woff", "woff2"}) {
        // The whole extension is compared, so "woff2" is not taken for "woff".
        if (*extension == QLatin1String(format)) return extension;
    }
    return std::nullopt;
}

QString fontWeightLabel(const QString& fileName)
{
    const QString name = fileName.toLower();
    const bool italic = name.contains(QLatin1String("italic")) || name.contains(QLatin1String("oblique"));
    QString label = QStringLiteral("Regular");
    for (const ImageFontWeightWord& weight : kImageFontWeights) {
        // The first hit in table order wins, not the first in the name:
        // "Inter-ExtraBoldItalic.ttf" meets "extrabold" before "bold" and becomes "Extra Bold
        // Italic". Moving "bold" up the table would label it "Bold Italic".
        if (name.contains(QLatin1String(weight.word))) {
            label = QString::fromLatin1(weight.label);
            break;
        }
    }
    return italic ? label + QStringLiteral(" Italic") : label;
}

QString resolveFontFamily(const QString& fileName, const std::optional<QString>& bodyFont, const std::optional<QString>& headingFont)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot in first place is not cut at, so ".ttf" keeps its whole name rather than giving an
    // empty base.
    const QString base = dot > 0 ? fileName.left(dot) : fileName;
    const QString baseKey = imageFontKey(base);
    // The body font is tried first and wins when the file name holds both.
    for (const std::optional<QString>& kitFont : {bodyFont, headingFont}) {
        if (!kitFont) continue;
        const QString name = kitFont->trimmed();
        if (name.isEmpty()) continue;
        const QString key = imageFontKey(name);
        // The empty key must be ruled out: every string contains the empty one, so such a kit font
        // would match every file.
        if (!key.isEmpty() && baseKey.contains(key)) return name;
    }
    QString family = base;
    // Dashes and underscores become spaces before the words are removed. An underscore counts as a
    // word character, so "\b" would find no edge between "Lato" and "Bold" in "Lato_Bold".
    family.replace(QRegularExpression(QStringLiteral("[-_]+")), QStringLiteral(" "));
    family = family.trimmed();
    QStringList words;
    for (const ImageFontWeightWord& weight : kImageFontWeights) words << QString::fromLatin1(weight.word);
    words << QStringLiteral("italic") << QStringLiteral("oblique");
    for (const QString& word : std::as_const(words)) {
        // Only whole words go: "Blackout-Bold" becomes "Blackout Bold" and then "Blackout", the
        // "Black" inside the name being kept.
        const QRegularExpression whole(QStringLiteral("\\b") + QRegularExpression::escape(word) + QStringLiteral("\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
        family.remove(whole);
        family = family.trimmed();
    }
    family = family.simplified();
    // A file named by its weight alone, such as "Bold.ttf", has nothing left here and keeps its
    // base name "Bold".
    return family.isEmpty() ? base : family;
}

QByteArray downscaleForBrandThumbnail(const QByteArray& bytes)
{
    QImage image;
    if (!image.loadFromData(bytes)) return bytes;
    // The longer side is set to the limit and the other follows in proportion: 1000 x 500 becomes
    // 128 x 64. Smaller images are not enlarged, but they are still encoded again as PNG below.
    if (std::max(image.width(), image.height()) > kBrandThumbnailSide) {
        image = image.height() > image.width() ? image.scaledToHeight(kBrandThumbnailSide, Qt::SmoothTransformation)
                                               : image.scaledToWidth(kBrandThumbnailSide, Qt::SmoothTransformation);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A failed encoding gives back the original bytes, so the caller cannot take the result to be
    // PNG in every case.
    if (!image.save(&buffer, "PNG")) return bytes;
    return png;
}

} // namespace image_editor_formats
