#pragma once

// The ten formats the side panel opens and what each of them means for a file: its kind word,
// file extension, MIME type, chat attachment type, and whether the panel shows it from its URL
// (media) or builds an edit buffer for it. The order of the members is an index that other
// tables use; keep it.

#include "models/attachment.h"

#include <QString>

#include <array>
#include <optional>

enum class DocumentFormat { markdown, csv, xlsx, image, video, audio, pdf, docx, pptx, deck };

namespace document_format {

inline constexpr std::array<DocumentFormat, 10> kAll{
    DocumentFormat::markdown, DocumentFormat::csv,  DocumentFormat::xlsx, DocumentFormat::image,
    DocumentFormat::video,    DocumentFormat::audio, DocumentFormat::pdf,  DocumentFormat::docx,
    DocumentFormat::pptx,     DocumentFormat::deck};

// "markdown", "csv", ... "deck": the word an artifact's kind carries.
QString kindWord(DocumentFormat format);
// The member whose kind word equals the text exactly (case-sensitive); none otherwise.
std::optional<DocumentFormat> ofKindWord(const QString& kind);
// Without the leading dot; the deck's is the two-part "dovrin.html".
QString extension(DocumentFormat format);
QString mimeType(DocumentFormat format);
AttachmentFileType attachmentFileType(DocumentFormat format);
// True for the seven formats shown from their URL; false for markdown, csv and xlsx.
bool isMedia(DocumentFormat format);

// The kit icon of a kind word, compared in lower case; "file" for anything unknown.
QString iconForKind(const QString& kind);

} // namespace document_format
