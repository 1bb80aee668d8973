/*
 * Reduces each PCM chunk to one loudness value, keeps a bounded list of those values and lays the
 * list out as meter bars.
 */
#include "features/composer/dictation/dictation_levels.h"

#include "features/composer/dictation/dictation_log.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcVoice, "morvane.voice")

namespace dictation_levels {

std::optional<double> pcmLevel(const QByteArray& pcm)
{
    const qsizetype n = pcm.size() / 2;
    if (n < 1) return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(pcm.constData());
    // Samples 16384 and -16384 become 0.5 and -0.5; their squares sum to 0.5, the mean is 0.25 and
    // the level is 0.5.
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double sample = qFromLittleEndian<qint16>(bytes + 2 * i) / 32768.0;
        sum += sample * sample;
    }
    return std::sqrt(sum / static_cast<double>(n));
}

QList<double> appended(const QList<double>& levels, double level)
{
    QList<double> copy = levels;
    while (copy.size() >= kMaxLevels) copy.removeFirst();
    copy.append(level);
    return copy;
}

QList<QRectF> bars(const QList<double>& levels, qreal width, qreal height)
{
    constexpr qreal barWidth = 3;
    constexpr qreal pitch = 6;
    constexpr qreal rowWidth = (kMaxLevels - 1) * pitch + barWidth; // 189
    QList<double> shown = levels.mid(std::max<qsizetype>(0, levels.size() - kMaxLevels));
    while (shown.size() < kMaxLevels) shown.prepend(0.0);
    const qreal left = (width - rowWidth) / 2;
    QList<QRectF> out;
    out.reserve(kMaxLevels);
    for (int k = 0; k < kMaxLevels; ++k) {
        // A level of 0.02 gives 0.25, whose root fills half the canvas height; 0.08 and above fill
        // all of it.
        const double e = std::clamp(shown[k] / 0.08, 0.0, 1.0);
        // The inner minimum keeps the lower bound from passing the upper one on a canvas under 2
        // px high, which std::clamp does not allow.
        const qreal barHeight = std::clamp<qreal>(std::sqrt(e) * height, std::min<qreal>(2, height), height);
        out.append(QRectF(left + k * pitch, height / 2 - barHeight / 2, barWidth, barHeight));
    }
    return out;
}

} // namespace dictation_levels
