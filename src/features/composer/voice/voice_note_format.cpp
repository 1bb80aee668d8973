/*
 * Turns a millisecond count into clock text by integer division, dropping the fraction of a
 * second.
 */
#include "features/composer/voice/voice_note_format.h"

QString formatVoiceNoteDuration(qint64 milliseconds)
{
    // Negative input counts as 0. 3725999 ms becomes 3725 s and prints as 1:02:05.
    const qint64 totalSeconds = std::max<qint64>(0, milliseconds) / 1000;
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = totalSeconds / 60 % 60;
    const qint64 seconds = totalSeconds % 60;
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (hours > 0) return QString::number(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(seconds);
    return two(minutes) + QLatin1Char(':') + two(seconds);
}
