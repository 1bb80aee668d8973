#pragma once

// One video edit as an immutable value: the kept range, quarter turns, mirroring, a crop of the
// turned frame, an output scale, a speed, the gain of the video's own sound and added music.
// Two values are the same edit when their canonical texts are equal (doubles rounded to 4
// decimals, music volumes to 3; the tracks' files and names take no part), and buildFfmpegArgs
// turns a value into the one ffmpeg command that renders it.

#include "features/side_panel/video/ffmpeg_service.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct VideoAudioTrack {
    QString id;   // a version-4 UUID
    QString path; // the staged copy of the music file
    QString name; // the picked file's name
    double volume = 1.0;

    VideoAudioTrack copyWith(double newVolume) const
    {
        VideoAudioTrack track = *this;
        track.volume = newVolume;
        return track;
    }
};

struct VideoEditParams {
    static constexpr double kMinSpeed = 0.5;
    static constexpr double kMaxSpeed = 2.0;

    qint64 trimStartMs = 0;
    qint64 trimEndMs = 0; // 0 or below, or past the source's end: the end of the video
    qint64 quarterTurns = 0;
    bool flipH = false;
    bool flipV = false;
    double cropLeft = 0.0;
    double cropTop = 0.0;
    double cropRight = 1.0;
    double cropBottom = 1.0;
    double scale = 1.0;
    double speed = 1.0;
    double originalVolume = 1.0;
    QList<VideoAudioTrack> musicTracks{};

    // The fields a copy changes; the others keep their value.
    struct Changes {
        std::optional<qint64> trimStartMs{};
        std::optional<qint64> trimEndMs{};
        std::optional<qint64> quarterTurns{};
        std::optional<bool> flipH{};
        std::optional<bool> flipV{};
        std::optional<double> cropLeft{};
        std::optional<double> cropTop{};
        std::optional<double> cropRight{};
        std::optional<double> cropBottom{};
        std::optional<double> scale{};
        std::optional<double> speed{};
        std::optional<double> originalVolume{};
        std::optional<QList<VideoAudioTrack>> musicTracks{};
    };
    VideoEditParams copyWith(const Changes& changes) const;
    VideoEditParams withoutCrop() const;

    // The end of the kept range in a source of durationMs.
    qint64 effectiveEndMs(qint64 durationMs) const;
    qint64 trimmedDurationMs(qint64 durationMs) const;
    // The kept length at the speed the filters apply (clamped to 0.5..2.0), rounded.
    qint64 outputDurationMs(qint64 durationMs) const;
    double appliedSpeed() const;
    bool hasCrop() const;
    bool isIdentity(qint64 durationMs) const;

    QString canonical() const;
};

namespace video_edit_text {
// x with exactly 3 decimals.
QString seconds(double x);
// x with at most 3 decimals, trailing zeros and point dropped.
QString number(double x);
// n rounded down, made even, at least 2.
qint64 evenDim(double n);
qint64 targetBitrateKbps(qint64 width, qint64 height);
} // namespace video_edit_text

QStringList buildFfmpegArgs(VideoEncoder encoder, const VideoSourceInfo& info, const QString& inputPath,
                            const QString& outputPath, const VideoEditParams& params);
