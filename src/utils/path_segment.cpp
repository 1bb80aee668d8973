/*
 * Percent-encodes the UTF-8 bytes of a value; the result is plain ASCII, so the Latin-1 conversion
 * loses nothing.
 */
#include "utils/path_segment.h"

#include <QUrl>

QString pathSegment(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }
