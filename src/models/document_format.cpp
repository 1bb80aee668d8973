/*
 * Answers what a document format means by looking it up in one constant table, indexed by the
 * enumeration value. The forward lookups all go through row(), and ofKindWord searches the same
 * table backwards, so the two directions agree. iconForKind stands apart: it works on free text
 * and its own word list.
 */
#include "models/document_format.h"

#include <QStringList>

namespace document_format {

namespace {

// Plain character pointers keep the table constexpr; the texts are read as Latin-1, so they must
// stay within it.
struct FormatRow {
    const char* kind;
    const char* extension;
    const char* mimeType;
    AttachmentFileType attachment;
    bool media;
};

// One row per member, in the enumeration's order.
constexpr std::array<FormatRow, 10> kRows{{
    {"markdown", "md", "text/markdown", AttachmentFileType::DOCUMENT, false},
    {"csv", "csv", "text/csv", AttachmentFileType::DOCUMENT, false},
    {"xlsx", "xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", AttachmentFileType::DOCUMENT,
     false},
    {"image", "png", "image/png", AttachmentFileType::IMAGE, true},
    {"video", "mp4", "video/mp4", AttachmentFileType::VIDEO, true},
    {"audio", "mp3", "audio/mpeg", AttachmentFileType::AUDIO, true},
    {"pdf", "pdf", "application/pdf", AttachmentFileType::DOCUMENT, true},
    {"docx", "docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
     AttachmentFileType::DOCUMENT, true},
    {"pptx", "pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation",
     AttachmentFileType::DOCUMENT, true},
    {"deck", "dovrin.html", "text/html", AttachmentFileType::DOCUMENT, true},
}};

const FormatRow& row(DocumentFormat format)
{
    // There is no range check. A new member needs its row at the same position, a larger array
    // size and an entry in kAll, or this reads the wrong row or past the end.
    return kRows[static_cast<std::size_t>(format)];
}

} // namespace

QString kindWord(DocumentFormat format)
{
    return QString::fromLatin1(row(format).kind);
}

std::optional<DocumentFormat> ofKindWord(const QString& kind)
{
    // Kind words are distinct, so the first match is the only one.
    for (DocumentFormat format : kAll) {
        if (kind == QLatin1String(row(format).kind)) return format;
    }
    return std::nullopt;
}

QString extension(DocumentFormat format)
{
    return QString::fromLatin1(row(format).extension);
}

QString mimeType(DocumentFormat format)
{
    return QString::fromLatin1(row(format).mimeType);
}

AttachmentFileType attachmentFileType(DocumentFormat format)
{
    return row(format).attachment;
}

bool isMedia(DocumentFormat format)
{
    return row(format).media;
}

QString iconForKind(const QString& kind)
{
    // "PDF" becomes "pdf" and gives "fileText". "md" and "txt" are accepted although no format has
    // them as its kind word; a new format without a line here gets "file".
    const QString k = kind.toLower();
    if (k == QLatin1String("csv")) return QStringLiteral("sheet");
    if (k == QLatin1String("xlsx")) return QStringLiteral("fileSpreadsheet");
    if (k == QLatin1String("image")) return QStringLiteral("image");
    if (k == QLatin1String("video")) return QStringLiteral("video");
    if (k == QLatin1String("audio")) return QStringLiteral("music");
    static const QStringList documents{QStringLiteral("docx"), QStringLiteral("pptx"), QStringLiteral("pdf"),
                                       QStringLiteral("markdown"), QStringLiteral("md"), QStringLiteral("txt")};
    if (documents.contains(k)) return QStringLiteral("fileText");
    if (k == QLatin1String("deck")) return QStringLiteral("monitor");
    return QStringLiteral("file");
}

} // namespace document_format
