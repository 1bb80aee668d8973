#pragma once

// The per-chunk numbers of the spoken conversation's voice-activity detector, the type of a
// reply's audio file and the log form of an outgoing control message.

#include "utils/json_fwd.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace speech_audio {
constexpr int kVolumeHistory = 10;
constexpr double kThresholdFloor = 0.05;
constexpr double kThresholdCeiling = 0.12;

// The mean of the squared samples (signed 16-bit little-endian, each over 32768) — the power of
// the chunk, not its root. A lone trailing byte adds nothing; an empty chunk gives 0.
double meanSquareVolume(const QByteArray& pcm);

// The speech threshold of the recent volumes (oldest first): 0.05 with fewer than three; else
// 0.3 times the mean of the oldest five, kept within 0.05 to 0.12.
double adaptiveThreshold(const QList<double>& history);

// The history after one more volume: at most kVolumeHistory, the oldest dropped first.
QList<double> withVolume(const QList<double>& history, double volume);

enum class ReplyFormat { mp3, wav };
// MP3 when the frame starts 0xFF then 0xFB, 0xF3 or 0xF2; anything else (a short frame too) is
// taken as WAV.
ReplyFormat replyFormat(const QByteArray& audio);
QString replyExtension(ReplyFormat format);

// The message as it may be logged: "data"."userId" and "data"."text" replaced by placeholders
// where present, nothing else touched.
Json redactedForLog(const Json& message);
} // namespace speech_audio
