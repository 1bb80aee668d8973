/*
 * Measures the loudness of raw audio chunks, keeps a short rolling history of it and derives a
 * speech threshold from that history; it also tells a reply's file type from its first bytes and
 * masks fields before logging. The functions hold no state, so the caller keeps the history and
 * replaces it with each returned list.
 */
#include "features/composer/speech/speech_audio.h"

#include "utils/json.h"

#include <algorithm>

namespace speech_audio {

double meanSquareVolume(const QByteArray& pcm)
{
    const qsizetype samples = pcm.size() / 2;
    if (samples == 0) return 0.0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(pcm.constData());
    double sum = 0.0;
    for (qsizetype i = 0; i < samples; ++i) {
        // The low byte comes first; bytes 00 80 give -32768, which normalises to -1.0 and adds 1.0
        // to the sum.
        const auto sample = static_cast<qint16>(static_cast<quint16>(bytes[2 * i]) | (static_cast<quint16>(bytes[2 * i + 1]) << 8));
        const double normalised = sample / 32768.0;
        sum += normalised * normalised;
    }
    return sum / static_cast<double>(samples);
}

double adaptiveThreshold(const QList<double>& history)
{
    if (history.size() < 3) return kThresholdFloor;
    const qsizetype n = std::min<qsizetype>(5, history.size());
    double sum = 0.0;
    for (qsizetype i = 0; i < n; ++i) sum += history.at(i);
    // A mean of 0.2 gives 0.06; a mean of 0.5 gives 0.15, which is cut to 0.12.
    return std::clamp(sum / static_cast<double>(n) * 0.3, kThresholdFloor, kThresholdCeiling);
}

QList<double> withVolume(const QList<double>& history, double volume)
{
    QList<double> next = history;
    next.append(volume);
    while (next.size() > kVolumeHistory) next.removeFirst();
    return next;
}

ReplyFormat replyFormat(const QByteArray& audio)
{
    if (audio.size() < 4) return ReplyFormat::wav;
    const auto first = static_cast<unsigned char>(audio.at(0));
    const auto second = static_cast<unsigned char>(audio.at(1));
    if (first == 0xFF && (second == 0xFB || second == 0xF3 || second == 0xF2)) return ReplyFormat::mp3;
    return ReplyFormat::wav;
}

QString replyExtension(ReplyFormat format)
{
    return format == ReplyFormat::mp3 ? QStringLiteral("mp3") : QStringLiteral("wav");
}

Json redactedForLog(const Json& message)
{
    Json copy = message;
    // The checks keep absent fields absent, since assigning through the index would create them.
    if (copy.is_object() && copy.contains("data") && copy["data"].is_object()) {
        Json& data = copy["data"];
        if (data.contains("userId")) data["userId"] = "[USER_ID_REDACTED]";
        if (data.contains("text")) data["text"] = "[TEXT_REDACTED]";
    }
    return copy;
}

} // namespace speech_audio
