/*
 * Guesses a document's format from cheap evidence first: the extension in its name, then hints in
 * a URL's query, then the content itself. The extension table in ofExtension is the shared core:
 * fromPath and fromUrl both end there, and both lower-case their text before they ask it. fromUrl
 * narrows a link to its path and hands that to fromPath, while detect falls back to fromBytes only
 * when the name tells nothing.
 */
#include "services/artifact_panel/artifact_format_detector.h"

#include "utils/link_classifier.h"

#include <QHash>
#include <QUrl>
#include <QUrlQuery>

namespace {

std::optional<DocumentFormat> ofExtension(const QString& extension)
{
    // Built once, on the first call, and only read afterwards. The keys are lower case and the
    // lookup is exact, so a caller must lower-case first: "PDF" would find nothing here.
    static const QHash<QString, DocumentFormat> table{
        {QStringLiteral("md"), DocumentFormat::markdown},   {QStringLiteral("markdown"), DocumentFormat::markdown},
        {QStringLiteral("txt"), DocumentFormat::markdown},  {QStringLiteral("text"), DocumentFormat::markdown},
        {QStringLiteral("csv"), DocumentFormat::csv},       {QStringLiteral("xlsx"), DocumentFormat::xlsx},
        {QStringLiteral("pdf"), DocumentFormat::pdf},       {QStringLiteral("docx"), DocumentFormat::docx},
        {QStringLiteral("doc"), DocumentFormat::docx},      {QStringLiteral("pptx"), DocumentFormat::pptx},
        {QStringLiteral("ppt"), DocumentFormat::pptx},      {QStringLiteral("jpg"), DocumentFormat::image},
        {QStringLiteral("jpeg"), DocumentFormat::image},    {QStringLiteral("png"), DocumentFormat::image},
        {QStringLiteral("webp"), DocumentFormat::image},    {QStringLiteral("gif"), DocumentFormat::image},
        {QStringLiteral("heic"), DocumentFormat::image},    {QStringLiteral("mp4"), DocumentFormat::video},
        {QStringLiteral("mov"), DocumentFormat::video},     {QStringLiteral("webm"), DocumentFormat::video},
        {QStringLiteral("mkv"), DocumentFormat::video},     {QStringLiteral("mp3"), DocumentFormat::audio},
        {QStringLiteral("wav"), DocumentFormat::audio},     {QStringLiteral("m4a"), DocumentFormat::audio},
        {QStringLiteral("aac"), DocumentFormat::audio},     {QStringLiteral("ogg"), DocumentFormat::audio},
    };
    // A find rather than a plain value lookup, as the latter would give a default format for an
    // unknown extension instead of none.
    const auto it = table.constFind(extension);
    if (it == table.cend()) return std::nullopt;
    return *it;
}

// The text before the first "?" or "#".
QString beforeQuery(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('?') || text[i] == QLatin1Char('#')) return text.left(i);
    }
    return text;
}

} // namespace

std::optional<DocumentFormat> DocumentFormatDetector::fromPath(const QString& pathOrUrl)
{
    const QString lower = pathOrUrl.toLower();
    // Must come before the last-dot rule: "plan.dovrin.html?v=2" would otherwise be reduced to
    // "html", which the table does not hold.
    if (beforeQuery(lower).endsWith(QLatin1String(".dovrin.html"))) return DocumentFormat::deck;
    const qsizetype dot = lower.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == lower.size() - 1) return std::nullopt;
    return ofExtension(beforeQuery(lower.mid(dot + 1)));
}

std::optional<DocumentFormat> DocumentFormatDetector::fromUrl(const QString& text)
{
    // Tolerant, as links from the server and from assistant text may hold a blank in a name.
    const QUrl url(text, QUrl::TolerantMode);
    if (text.isEmpty() || !url.isValid()) return std::nullopt;
    if (auto format = fromPath(url.path())) return format;
    const QUrlQuery query(url);
    // A value the table does not know does not end the search: "?format=raw&ext=PDF" passes over
    // "raw" and gives pdf from "ext".
    for (const QString& key : {QStringLiteral("format"), QStringLiteral("ext")}) {
        if (!query.hasQueryItem(key)) continue;
        if (auto format = ofExtension(query.queryItemValue(key, QUrl::FullyDecoded).toLower())) return format;
    }
    // Reached by links such as "/files/7/pdf", whose path has no dot for fromPath to use. Empty
    // segments are skipped, so a trailing slash changes nothing.
    if (isSignedExpiringUrl(text)) {
        const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!segments.isEmpty() && segments.constLast().toLower() == QLatin1String("pdf")) return DocumentFormat::pdf;
    }
    return std::nullopt;
}

std::optional<DocumentFormat> DocumentFormatDetector::fromBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty()) return std::nullopt;
    if (bytes.startsWith(QByteArrayView("%PDF"))) return DocumentFormat::pdf;
    if (bytes.startsWith(QByteArrayView("PK\x03\x04"))) return DocumentFormat::xlsx;
    const QByteArrayView head = QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 1024));
    const qsizetype newlines = head.count('\n');
    const qsizetype commas = head.count(',');
    // The newline test keeps a single line of prose with many commas out of csv. "a,b,c\n1,2,3"
    // has 4 commas and 1 newline, so 4 / 2 = 2.0 just reaches the limit.
    if (newlines >= 1 && double(commas) / double(newlines + 1) >= 2.0) return DocumentFormat::csv;
    return DocumentFormat::markdown;
}

std::optional<DocumentFormat> DocumentFormatDetector::detect(const QString& pathOrUrl, const std::optional<QByteArray>& bytes)
{
    // The name goes first because it is the finer evidence: a ".docx" name gives docx, while the
    // same file's ZIP header alone would give xlsx.
    if (auto format = fromPath(pathOrUrl)) return format;
    if (bytes) return fromBytes(*bytes);
    return std::nullopt;
}

std::optional<DocumentFormat> DocumentFormatDetector::fromKind(const QString& kind)
{
    return document_format::ofKindWord(kind);
}
