#include "models/document_format.h"

#include <QHash>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QStringList& formatNames()
{
    static const QStringList names{QStringLiteral("markdown"), QStringLiteral("csv"), QStringLiteral("xlsx"),
                                   QStringLiteral("image"),    QStringLiteral("video"), QStringLiteral("audio"),
                                   QStringLiteral("pdf"),      QStringLiteral("docx"), QStringLiteral("pptx"),
                                   QStringLiteral("deck")};
    return names;
}

std::optional<QString> formatOfExtension(const QString& extension)
{
    static const QHash<QString, QString> table{
        {QStringLiteral("md"), QStringLiteral("markdown")},  {QStringLiteral("markdown"), QStringLiteral("markdown")},
        {QStringLiteral("csv"), QStringLiteral("csv")},      {QStringLiteral("xlsx"), QStringLiteral("xlsx")},
        {QStringLiteral("png"), QStringLiteral("image")},    {QStringLiteral("jpg"), QStringLiteral("image")},
        {QStringLiteral("jpeg"), QStringLiteral("image")},   {QStringLiteral("gif"), QStringLiteral("image")},
        {QStringLiteral("webp"), QStringLiteral("image")},   {QStringLiteral("mp4"), QStringLiteral("video")},
        {QStringLiteral("mov"), QStringLiteral("video")},    {QStringLiteral("webm"), QStringLiteral("video")},
        {QStringLiteral("mp3"), QStringLiteral("audio")},    {QStringLiteral("wav"), QStringLiteral("audio")},
        {QStringLiteral("m4a"), QStringLiteral("audio")},    {QStringLiteral("pdf"), QStringLiteral("pdf")},
        {QStringLiteral("docx"), QStringLiteral("docx")},    {QStringLiteral("pptx"), QStringLiteral("pptx")},
        {QStringLiteral("deck"), QStringLiteral("deck")},
    };
    const auto it = table.constFind(extension.toLower());
    if (it == table.cend()) return std::nullopt;
    return *it;
}

bool looksSignedAndExpiring(const QUrlQuery& query)
{
    for (const auto& [key, value] : query.queryItems()) {
        Q_UNUSED(value);
        if (key.contains(QLatin1String("expires"), Qt::CaseInsensitive)) return true;
    }
    return false;
}

} // namespace

namespace document_format {

std::optional<QString> fromKind(const QString& kind)
{
    if (formatNames().contains(kind)) return kind;
    return std::nullopt;
}

std::optional<QString> fromUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || text.isEmpty()) return std::nullopt;
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString last = segments.isEmpty() ? QString() : segments.constLast();
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
        if (auto format = formatOfExtension(last.mid(dot + 1))) return format;
    }
    const QUrlQuery query(url);
    for (const QString& key : {QStringLiteral("format"), QStringLiteral("ext")}) {
        if (!query.hasQueryItem(key)) continue;
        if (auto format = formatOfExtension(query.queryItemValue(key, QUrl::FullyDecoded).toLower())) return format;
    }
    if (last.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0 && looksSignedAndExpiring(query)) return QStringLiteral("pdf");
    return std::nullopt;
}

QString iconForKind(const QString& kind)
{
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

bool isMedia(const QString& format)
{
    return format == QLatin1String("image") || format == QLatin1String("video") || format == QLatin1String("audio");
}

} // namespace document_format
