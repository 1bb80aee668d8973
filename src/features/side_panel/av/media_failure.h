#pragma once

// Why an audio or video of the side panel does not play, and what the panel says about it. The
// players sort what QtMultimedia and libmpv report into these kinds; the views show the kind's
// reason under "Couldn't play audio" or "Couldn't play video", so that every failure says why
// in words a user follows, with "Try again" only where trying again can help.

#include "features/side_panel/av/video_playback_module.h"

#include <QObject>
#include <QString>

namespace media_failure {
Q_NAMESPACE

enum class Kind {
    None,          // playing, or not failed yet
    Unreachable,   // the file could not be fetched: no connection, refused, not found
    Unseekable,    // the host sends the file only from its start (no byte ranges), so it cannot be read in parts
    Undecodable,   // the file is damaged, or no decoder on this machine reads its format
    NoAudioOutput, // no sound device to play it on
    NotWebAddress, // the address is not http or https: nothing else is streamed
    NoPlayer,      // the player itself (libmpv, QtMultimedia) could not be loaded
    Other,         // anything else the player reported
};
Q_ENUM_NS(Kind)

// The sentence shown under the headline, in the first person; empty for None.
QString reason(Kind kind);
// Whether "Try again" is offered: the connection may come back, a speaker may be plugged in;
// a damaged file, a host without ranges or a player that is not installed stay as they are.
bool canRetry(Kind kind);

// QtMultimedia's report: its error class and text (GStreamer's messages: "Server does not
// support seeking.", "This file is invalid and cannot be played.", "Not Found", ...). The text
// decides where it is specific; "Internal data stream error." alone is Other.
Kind fromVideoError(VideoPlaybackBackend::Error error, const QString& text);
// libmpv's report: the text of its error code (mpv_error_string), "audio output initialization
// failed", "unrecognized file format", "loading failed", ...
Kind fromMpvError(const QString& text);
// Whether a later report replaces the one a failed player keeps: only a more specific one
// replaces Other (the first cause comes first; a generic stream error follows it).
bool replaces(Kind kept, Kind later);
} // namespace media_failure
