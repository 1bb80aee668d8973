#pragma once

// Recognises the panel's format of a document from a path, a URL, an artifact's kind word or
// its first bytes. Stateless and never failing: whatever it cannot tell gives none, and the
// caller decides what to do then.

#include "models/document_format.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct DocumentFormatDetector {
    DocumentFormatDetector() = delete;

    // By the extension of the text, lower-cased. A text whose part before its first "?" or "#"
    // ends in ".dovrin.html" is a deck. Otherwise the extension is what follows the last dot of
    // the whole text (query and fragment included), cut at its first "?" or "#"; no dot, a dot
    // at the very end or an unknown extension gives none.
    static std::optional<DocumentFormat> fromPath(const QString& pathOrUrl);
    // The URL's path by fromPath, else its query value "format", else "ext" (either
    // case-insensitive), else pdf for a signed expiring link whose last path segment is "pdf".
    // A text that does not parse as a URL gives none.
    static std::optional<DocumentFormat> fromUrl(const QString& url);
    // Sniffs the content: the PDF header gives pdf, any ZIP gives xlsx, text whose first 1024
    // bytes hold a newline and at least two commas per line gives csv, anything else markdown.
    // No bytes give none.
    static std::optional<DocumentFormat> fromBytes(const QByteArray& bytes);
    // fromPath of the text; when that tells nothing and bytes are given, fromBytes of them.
    static std::optional<DocumentFormat> detect(const QString& pathOrUrl, const std::optional<QByteArray>& bytes = std::nullopt);
    // The member whose kind word equals the text exactly ("Markdown" gives none).
    static std::optional<DocumentFormat> fromKind(const QString& kind);
};
