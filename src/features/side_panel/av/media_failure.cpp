/*
 * Sorts the players' error reports into a Kind by looking for known phrases, and maps each Kind to
 * its sentence and to whether a retry is offered. The phrase lists are tried in order and the
 * first hit wins, so their order is part of the result. No state is kept here; a player uses
 * replaces() to choose between two kinds reported one after the other.
 */
#include "features/side_panel/av/media_failure.h"


#include <initializer_list>

namespace media_failure {

namespace {
// One word found anywhere in the text is enough, in any letter case: "plugin" also matches
// "Missing plugins".
bool mentions(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (text.contains(QLatin1String(word), Qt::CaseInsensitive)) return true;
    }
    return false;
}
} // namespace

QString reason(Kind kind)
{
    // Without a default label the compiler can warn about a Kind that has no sentence yet. The
    // return after the switch covers values outside the enumerators.
    switch (kind) {
    case Kind::None: return {};
    case Kind::Unreachable: return QStringLiteral("I couldn't download the file. Check your connection and try again.");
    case Kind::Unseekable:
        return QStringLiteral("The server holding this file only sends it from the start, and I need to read it in parts to play it.");
    case Kind::Undecodable: return QStringLiteral("The file is damaged, or in a format I can't play.");
    case Kind::NoAudioOutput:
        return QStringLiteral("I couldn't find an audio output on this computer. Connect speakers or headphones, then try again.");
    case Kind::NotWebAddress: return QStringLiteral("Its address isn't a web link, so I can't stream it.");
    case Kind::NoPlayer: return QStringLiteral("I couldn't start the media player on this computer.");
    case Kind::Other: return QStringLiteral("Something went wrong while I was playing it.");
    }
    return {};
}

bool canRetry(Kind kind)
{
    switch (kind) {
    case Kind::Unreachable:
    case Kind::NoAudioOutput:
    case Kind::Other: return true;
    case Kind::None:
    case Kind::Unseekable:
    case Kind::Undecodable:
    case Kind::NotWebAddress:
    case Kind::NoPlayer: return false;
    }
    return false;
}

Kind fromVideoError(VideoPlaybackBackend::Error error, const QString& text)
{
    // The source's own words first: they name the cause, the class only sorts it roughly.
    if (mentions(text, {"seeking", "seekable", "range http", "byte range"})) return Kind::Unseekable;
    if (mentions(text, {"audio device", "audio output", "audio sink", "sound device"})) return Kind::NoAudioOutput;
    // Comes before the connection phrases, since "Decoder not found" also contains "not found" and
    // would otherwise count as Unreachable.
    if (mentions(text, {"codec", "decoder", "plugin", "plug-in", "cannot play stream"})) return Kind::Undecodable;
    if (mentions(text, {"not found", "resolve", "connection refused", "could not connect", "cannot connect", "timed out",
                        "forbidden", "unauthorized", "network"}))
        return Kind::Unreachable;
    // These general words come last: "Could not resolve host: invalid name" has already matched
    // "resolve" above.
    if (mentions(text, {"invalid", "no playable streams", "not supported", "unsupported", "text file", "could not determine type",
                        "demux"}))
        return Kind::Undecodable;
    // Reached when no phrase matched. "Internal data stream error." gives Unreachable with the
    // class Network, but Other with the class Resource.
    switch (error) {
    case VideoPlaybackBackend::Error::Network:
    case VideoPlaybackBackend::Error::AccessDenied: return Kind::Unreachable;
    case VideoPlaybackBackend::Error::Format: return Kind::Undecodable;
    case VideoPlaybackBackend::Error::Resource:
    case VideoPlaybackBackend::Error::Other: break;
    }
    return Kind::Other;
}

// There is no error class to fall back on here, so a text without a known phrase is Other.
Kind fromMpvError(const QString& text)
{
    if (mentions(text, {"audio output initialization failed"})) return Kind::NoAudioOutput;
    if (mentions(text, {"unrecognized file format", "no audio or video data played", "unsupported"})) return Kind::Undecodable;
    if (mentions(text, {"loading failed"})) return Kind::Unreachable;
    return Kind::Other;
}

bool replaces(Kind kept, Kind later)
{
    if (later == Kind::None) return false;
    // Other followed by Undecodable becomes Undecodable; Unreachable followed by Undecodable stays
    // Unreachable.
    return kept == Kind::None || (kept == Kind::Other && later != Kind::Other);
}

} // namespace media_failure
