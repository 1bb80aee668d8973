#pragma once

// The document formats the side panel opens, by name ("markdown", "csv", "xlsx", "image",
// "video", "audio", "pdf", "docx", "pptx", "deck"), and how a bound artifact's kind or a URL
// maps to one and to its icon.

#include <QString>

#include <optional>

namespace document_format {

// The format whose name equals the kind exactly; none for any other kind.
std::optional<QString> fromKind(const QString& kind);
// From the path's extension, else the query values "format" or "ext" (lower-cased), else "pdf"
// for a signed, expiring storage link whose last path segment is "pdf"; none otherwise.
std::optional<QString> fromUrl(const QString& url);
// The kit icon of a kind, compared in lower case.
QString iconForKind(const QString& kind);
bool isMedia(const QString& format);

} // namespace document_format
