/*
 * Turns an edit into two texts: a canonical string for comparing edits and the argument list of
 * one ffmpeg run. The duration helpers build on each other, from the effective end through the
 * trimmed length to the output length, and the argument builder uses them for its time limits.
 * While it collects the video filters it carries the current width and height along, so each step
 * measures against the frame left by the step before, and the final size sets the bitrate. Nothing
 * here starts a process or touches a file.
 */
#include "features/side_panel/video/video_edit_params.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Rounds through decimal text, so the result is the double nearest to the printed decimal:
// 0.30000000000000004 at 4 decimals comes back as 0.3.
double roundedTo(double value, int decimals)
{
    return QString::number(value, 'f', decimals).toDouble();
}

// The shortest text that reads back the same, always with a decimal point.
QString canonicalDouble(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Whole numbers gain ".0", so 2 becomes 2.0; texts with an exponent, and nan or inf, stay as
    // they are.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n'))
        && !text.contains(QLatin1Char('i')))
        text += QStringLiteral(".0");
    return text;
}

// Leaves quoting and escaping to Qt by writing a one-element array, then cuts off its two
// brackets.
QString jsonString(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Rounded down, made even, at least 2 (the crop and scale sizes).
qint64 evenAtLeastTwo(double n)
{
    qint64 value = qint64(std::floor(n));
    // For 7.9 the floor is 7 and the result 6; 1.5 goes to 1, then 0, and is raised to 2.
    if (value % 2 != 0) value -= 1;
    return std::max<qint64>(value, 2);
}

} // namespace

// A change counts when its optional is set, whatever it holds, so 0, false or an empty track list
// does overwrite.
VideoEditParams VideoEditParams::copyWith(const Changes& c) const
{
    VideoEditParams p = *this;
    if (c.trimStartMs) p.trimStartMs = *c.trimStartMs;
    if (c.trimEndMs) p.trimEndMs = *c.trimEndMs;
    if (c.quarterTurns) p.quarterTurns = *c.quarterTurns;
    if (c.flipH) p.flipH = *c.flipH;
    if (c.flipV) p.flipV = *c.flipV;
    if (c.cropLeft) p.cropLeft = *c.cropLeft;
    if (c.cropTop) p.cropTop = *c.cropTop;
    if (c.cropRight) p.cropRight = *c.cropRight;
    if (c.cropBottom) p.cropBottom = *c.cropBottom;
    if (c.scale) p.scale = *c.scale;
    if (c.speed) p.speed = *c.speed;
    if (c.originalVolume) p.originalVolume = *c.originalVolume;
    if (c.musicTracks) p.musicTracks = *c.musicTracks;
    return p;
}

VideoEditParams VideoEditParams::withoutCrop() const
{
    return copyWith({.cropLeft = 0.0, .cropTop = 0.0, .cropRight = 1.0, .cropBottom = 1.0});
}

qint64 VideoEditParams::effectiveEndMs(qint64 durationMs) const
{
    return trimEndMs > 0 && trimEndMs <= durationMs ? trimEndMs : durationMs;
}

qint64 VideoEditParams::trimmedDurationMs(qint64 durationMs) const
{
    const qint64 kept = effectiveEndMs(durationMs) - trimStartMs;
    // A start at or past the effective end gives 0 instead of a negative length.
    return kept < 1 ? 0 : kept;
}

double VideoEditParams::appliedSpeed() const
{
    return std::clamp(speed, kMinSpeed, kMaxSpeed);
}

qint64 VideoEditParams::outputDurationMs(qint64 durationMs) const
{
    // The filters run at the clamped speed, so the output's length follows it too: dividing by a
    // stored 3.0 would cut a video sped up only twice at two thirds of its length.
    return std::llround(double(trimmedDurationMs(durationMs)) / appliedSpeed());
}

// Edges within a thousandth of the full frame count as uncropped, so a cropLeft of 0.0005 adds no
// crop filter.
bool VideoEditParams::hasCrop() const
{
    return cropLeft > 0.001 || cropTop > 0.001 || cropRight < 0.999 || cropBottom < 0.999;
}

bool VideoEditParams::isIdentity(qint64 durationMs) const
{
    return trimStartMs == 0 && (trimEndMs <= 0 || trimEndMs >= durationMs) && quarterTurns == 0 && !flipH && !flipV
        && !hasCrop() && std::abs(scale - 1.0) < 0.001 && std::abs(speed - 1.0) < 0.001
        && std::abs(originalVolume - 1.0) < 0.001 && musicTracks.isEmpty();
}

// Keys stand in alphabetical order and tracks in list order, so swapping two different tracks
// makes a different edit.
QString VideoEditParams::canonical() const
{
    const auto d = [](double value) { return canonicalDouble(roundedTo(value, 4)); };
    const auto b = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    QStringList tracks;
    // Both values go into a single arg call, so a "%2" inside an id is not taken for a
    // placeholder.
    for (const VideoAudioTrack& track : musicTracks)
        tracks << QStringLiteral("{\"id\":%1,\"volume\":%2}").arg(jsonString(track.id), canonicalDouble(roundedTo(track.volume, 3)));
    return QStringLiteral("{\"cropBottom\":") + d(cropBottom) + QStringLiteral(",\"cropLeft\":") + d(cropLeft)
        + QStringLiteral(",\"cropRight\":") + d(cropRight) + QStringLiteral(",\"cropTop\":") + d(cropTop)
        + QStringLiteral(",\"flipH\":") + b(flipH) + QStringLiteral(",\"flipV\":") + b(flipV)
        + QStringLiteral(",\"musicTracks\":[") + tracks.join(QLatin1Char(',')) + QStringLiteral("],\"originalVolume\":")
        + d(originalVolume) + QStringLiteral(",\"quarterTurns\":") + QString::number(quarterTurns)
        + QStringLiteral(",\"scale\":") + d(scale) + QStringLiteral(",\"speed\":") + d(speed)
        + QStringLiteral(",\"trimEndMs\":") + QString::number(trimEndMs) + QStringLiteral(",\"trimStartMs\":")
        + QString::number(trimStartMs) + QLatin1Char('}');
}

namespace video_edit_text {

QString seconds(double x)
{
    return QString::number(x, 'f', 3);
}

QString number(double x)
{
    QString text = QString::number(x, 'f', 3);
    // Zeros are dropped only behind a point: "1.500" becomes "1.5" and "2.000" becomes "2".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text;
}

qint64 evenDim(double n)
{
    return evenAtLeastTwo(n);
}

// Grows with the pixel area: 1920x1080 gives 4977, while 640x360 works out at 553 and is raised to
// 1000.
qint64 targetBitrateKbps(qint64 width, qint64 height)
{
    return std::clamp<qint64>(std::llround(double(width) * double(height) * 30.0 * 0.08 / 1000.0), 1000, 20000);
}

} // namespace video_edit_text

QStringList buildFfmpegArgs(VideoEncoder encoder, const VideoSourceInfo& info, const QString& inputPath,
                            const QString& outputPath, const VideoEditParams& params)
{
    using namespace video_edit_text;
    qint64 w = info.width;
    qint64 h = info.height;
    const qint64 durationMs = info.durationMs;

    QStringList args{QStringLiteral("-y"), QStringLiteral("-hide_banner")};
    // Standing before -i, this -ss and the -t below limit how the source is read, so both are in
    // source time, before any speed change.
    if (params.trimStartMs > 0) args << QStringLiteral("-ss") << seconds(double(params.trimStartMs) / 1000.0);
    const double trimmedSec = double(params.trimmedDurationMs(durationMs)) / 1000.0;
    if (trimmedSec > 0) args << QStringLiteral("-t") << seconds(trimmedSec);
    args << QStringLiteral("-i") << inputPath;
    // Music loops without end; the output's own -t further down is what stops it. These inputs are
    // numbered from 1, after the source.
    for (const VideoAudioTrack& track : params.musicTracks)
        args << QStringLiteral("-stream_loop") << QStringLiteral("-1") << QStringLiteral("-i") << track.path;

    QStringList videoFilters;
    // Folds any turn count into 0..3: -1 leaves remainder -1, plus 4 is 3, one counter-clockwise
    // turn.
    switch (((params.quarterTurns % 4) + 4) % 4) {
    case 1:
        videoFilters << QStringLiteral("transpose=1");
        // A quarter turn exchanges the sides, and the crop fractions below refer to the turned
        // frame.
        std::swap(w, h);
        break;
    case 2:
        videoFilters << QStringLiteral("transpose=1,transpose=1");
        break;
    case 3:
        videoFilters << QStringLiteral("transpose=2");
        std::swap(w, h);
        break;
    default:
        break;
    }
    if (params.flipH) videoFilters << QStringLiteral("hflip");
    if (params.flipV) videoFilters << QStringLiteral("vflip");
    if (params.hasCrop()) {
        const qint64 cw = std::min(evenAtLeastTwo((params.cropRight - params.cropLeft) * double(w)), evenDim(double(w)));
        const qint64 ch = std::min(evenAtLeastTwo((params.cropBottom - params.cropTop) * double(h)), evenDim(double(h)));
        // Keeps the crop inside the frame after rounding: at width 1920 with cropLeft 0.9995 and
        // cropRight 1, cw is 2 and x rounds to 1919, then drops to 1918. The inner clamp keeps the
        // upper bound from going below 0 when cw exceeds a one-pixel side.
        const qint64 x = std::clamp<qint64>(std::llround(params.cropLeft * double(w)), 0, std::clamp<qint64>(w - cw, 0, w));
        const qint64 y = std::clamp<qint64>(std::llround(params.cropTop * double(h)), 0, std::clamp<qint64>(h - ch, 0, h));
        videoFilters << QStringLiteral("crop=%1:%2:%3:%4").arg(cw).arg(ch).arg(x).arg(y);
        w = cw;
        h = ch;
    }
    {
        const bool scaled = std::abs(params.scale - 1.0) > 0.001;
        const qint64 sw = scaled ? evenAtLeastTwo(double(w) * params.scale) : evenDim(double(w));
        const qint64 sh = scaled ? evenAtLeastTwo(double(h) * params.scale) : evenDim(double(h));
        // Also runs at scale 1 when a side is odd, because yuv420p halves the chroma in both
        // directions: 1919x1080 becomes 1918x1080.
        if (scaled || sw != w || sh != h) videoFilters << QStringLiteral("scale=%1:%2").arg(sw).arg(sh);
        w = sw;
        h = sh;
    }
    const double speed = params.appliedSpeed();
    const bool speedFilter = std::abs(speed - 1.0) > 0.001;
    // Dividing timestamps by 2 plays the picture twice as fast; atempo below gives the source's
    // sound the same factor, while music keeps its own tempo.
    if (speedFilter) videoFilters << QStringLiteral("setpts=PTS/") + number(speed);

    QStringList chains;
    QStringList labels;
    if (info.hasAudio) {
        QStringList filters{QStringLiteral("volume=") + number(params.originalVolume)};
        if (speedFilter) filters << QStringLiteral("atempo=") + number(speed);
        chains << QStringLiteral("[0:a:0]") + filters.join(QLatin1Char(',')) + QStringLiteral("[a0]");
        labels << QStringLiteral("[a0]");
    }
    for (qsizetype i = 0; i < params.musicTracks.size(); ++i) {
        // Track i reads input i + 1, so [m0] comes from input 1.
        const QString label = QStringLiteral("[m%1]").arg(i);
        chains << QStringLiteral("[%1:a:0]volume=").arg(i + 1) + number(params.musicTracks[i].volume) + label;
        labels << label;
    }

    QStringList graph;
    if (!videoFilters.isEmpty()) graph << QStringLiteral("[0:v:0]") + videoFilters.join(QLatin1Char(',')) + QStringLiteral("[vout]");
    std::optional<QString> audioOut;
    if (labels.size() == 1) {
        graph << chains;
        audioOut = labels.first();
    } else if (labels.size() > 1) {
        graph << chains;
        // normalize=0 keeps the chosen gains, which amix would otherwise scale down. Source sound
        // plus two tracks gives [a0][m0][m1]amix=inputs=3. A single label skips this step and is
        // mapped directly.
        graph << labels.join(QString()) + QStringLiteral("amix=inputs=%1:duration=longest:normalize=0[aout]").arg(labels.size());
        audioOut = QStringLiteral("[aout]");
    }
    if (!graph.isEmpty()) args << QStringLiteral("-filter_complex") << graph.join(QLatin1Char(';'));
    // A filter output is mapped by its bracketed label, an unfiltered stream by its plain
    // specifier.
    args << QStringLiteral("-map") << (videoFilters.isEmpty() ? QStringLiteral("0:v:0") : QStringLiteral("[vout]"));
    if (audioOut)
        args << QStringLiteral("-map") << *audioOut;
    else
        args << QStringLiteral("-an");
    // This second limit is in output time: 10000 ms kept at speed 2 gives 5.000.
    const double outputSec = double(params.outputDurationMs(durationMs)) / 1000.0;
    if (outputSec > 0) args << QStringLiteral("-t") << seconds(outputSec);
    args << QStringLiteral("-c:v") << video_encoder::ffmpegName(encoder);
    // x264 is driven by constant quality, the other encoders by a bitrate computed from the final
    // w and h.
    if (encoder == VideoEncoder::x264)
        args << QStringLiteral("-preset") << QStringLiteral("veryfast") << QStringLiteral("-crf") << QStringLiteral("20");
    else
        args << QStringLiteral("-b:v") << QString::number(targetBitrateKbps(w, h)) + QLatin1Char('k');
    args << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
    if (audioOut) args << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-b:a") << QStringLiteral("192k");
    // The progress lines on standard output are what FfmpegService::render reads. The output path
    // comes last because ffmpeg applies the preceding options to it.
    args << QStringLiteral("-movflags") << QStringLiteral("+faststart") << QStringLiteral("-progress") << QStringLiteral("pipe:1")
         << QStringLiteral("-nostats") << outputPath;
    return args;
}
