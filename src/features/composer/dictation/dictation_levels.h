#pragma once

// The microphone level of one PCM chunk and the bar meter drawn from the recent levels.

#include <QByteArray>
#include <QList>
#include <QRectF>

#include <optional>

namespace dictation_levels {
constexpr int kMaxLevels = 32;

// Root mean square of the chunk's signed 16-bit little-endian samples, each over 32768; none
// for a chunk of fewer than 2 bytes (an odd trailing byte is left out).
std::optional<double> pcmLevel(const QByteArray& pcm);

// The list after one more level: at most kMaxLevels values, the oldest dropped first.
QList<double> appended(const QList<double>& levels, double level);

// The 32 bars of the meter for a canvas of the given size: the newest 32 levels, zeros in front
// when there are fewer; 3 px wide on a 6 px pitch, centred; height sqrt(level / 0.08) of the
// canvas, at least 2 px.
QList<QRectF> bars(const QList<double>& levels, qreal width, qreal height);
} // namespace dictation_levels
