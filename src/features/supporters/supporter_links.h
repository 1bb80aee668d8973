#pragma once

// What the supporter pages read out of text from elsewhere: the slug of a pasted support link and
// the picture of a card's QR code. Pure functions.

#include "features/supporters/records/supporter_records.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace supporter_links {

// The slug of a support link, or of a bare slug: the second path segment after a first
// "support" or "supporters" (letter case counts), the only segment of a one-segment link, else
// the trimmed text itself when it holds neither "/" nor "."; none for anything else (blank text,
// "." and ".." included). The host, query and fragment are never read.
std::optional<QString> extractSlug(const QString& text);

// The image bytes of a QR code given as bare base64 or as a data URL (the base64 after its first
// ","); none when the text is empty or its bytes are no image.
std::optional<QByteArray> qrBytes(const QString& qrCode);

// What a card view shows for the QR code: the decoded image as a data URL; else the card's image
// address when it is http or https; else an empty URL (the placeholder).
QUrl qrSource(const MorvaneCard& card);

} // namespace supporter_links
