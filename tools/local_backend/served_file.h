#pragma once

// How the local backend hands out a stored file, as any file host does: the whole file, or the
// one byte range that a "Range: bytes=..." header asks for. Media players read a video's index
// and seek through such ranges; a host that ignores them leaves a video that never plays.

#include "support/loopback_server.h"

#include <QByteArray>

namespace local_files {
// GET of the file: 200 with "Accept-Ranges: bytes" without a usable Range header (none, another
// unit, several ranges, a malformed one: each may be ignored); 206 with "Content-Range" and the
// bytes asked for ("a-b", "a-", "-n"; an end past the file stops at its last byte); 416 with
// "Content-Range: bytes */<size>" when the range starts past the end or the suffix is empty.
loopback::Reply servedFile(const loopback::Request& request, const QByteArray& bytes, const QByteArray& contentType);
} // namespace local_files
