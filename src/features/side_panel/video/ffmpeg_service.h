#pragma once

// The one place that finds and runs ffmpeg and ffprobe. It locates them once (concurrent callers
// share the search; a miss is remembered too, until resetCache), reads a video's displayed size,
// rotation, duration and audio through ffprobe's JSON, picks the first encoder of a fixed list
// that the found ffmpeg offers, and runs a render with its progress read from ffmpeg's progress
// output, cancellable at any time. Every program runs through QProcess with an argument list,
// never through a shell.
//
// The search goes through the installed tool set, the running executable's folder, PATH (each
// name resolved to an absolute path there, never in the working folder), the platform's usual
// folders and the preference "ffmpeg_custom_dir"; a candidate counts when both programs exit 0
// on "-version". With `downloadedOnly` the executable's folder, PATH and the usual folders are
// left out, so that a machine with Debian's ffmpeg can try the tool-set download.

#include "features/side_panel/video/video_tool_platform.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class PreferenceStore;
class QProcess;

struct FfmpegBinaries {
    QString ffmpegPath;
    QString ffprobePath;
    bool operator==(const FfmpegBinaries&) const = default;
};

struct VideoSourceInfo {
    qint64 width = 0;  // as displayed: a video turned by 90 or 270 degrees has them swapped
    qint64 height = 0;
    qint64 durationMs = 0;
    bool hasAudio = false;
};

enum class VideoEncoder { mediaFoundation, openH264, mpeg4, x264 };

namespace video_encoder {
QString ffmpegName(VideoEncoder encoder);
// The encoders in the order they are preferred.
QList<VideoEncoder> preferred();
// The first preferred encoder that a listing of "ffmpeg -hide_banner -encoders" offers.
std::optional<VideoEncoder> firstOffered(const QString& listing);
} // namespace video_encoder

class FfmpegException : public std::exception {
public:
    explicit FfmpegException(QString message) : m_message(std::move(message)), m_what(m_message.toStdString()) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

class FfmpegCancelledException : public std::exception {
public:
    const char* what() const noexcept override { return "Cancelled."; }
};

class FfmpegUnavailableException : public std::exception {
public:
    const char* what() const noexcept override { return "ffmpeg is not available on this machine."; }
};

// One render's link to its process: cancel() kills the process, or the one attached later.
class FfmpegRenderHandle {
public:
    void cancel();
    bool isCancelled() const { return m_cancelled; }
    // The service's side: a process attached to a cancelled handle is killed at once.
    void attach(QProcess* process);
    void detach();

private:
    QPointer<QProcess> m_process;
    bool m_cancelled = false;
};

class FfmpegService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kCustomDirPreference = "ffmpeg_custom_dir";
    static constexpr const char* kUnreadable = "Couldn't read that video file.";
    static constexpr const char* kNoVideo = "That file doesn't contain any video.";
    static constexpr const char* kNoDuration = "Couldn't read how long that video is, so it can't be edited.";
    static constexpr const char* kRenderFailed = "Couldn't finish building the video. Please try again.";
    // In the local environment, "1" leaves the system's folders out of the search.
    static constexpr const char* kDownloadedOnlyVariable = "MORVANE_VIDEO_TOOLS_DOWNLOADED_ONLY";

    struct Options {
        // The installed tool set's folder, asked at every search.
        std::function<std::optional<QString>()> installedToolsDir{};
        // The running executable's folder; empty: the application's.
        QString executableDir{};
        // Where PATH is read; the process's environment when not given.
        std::optional<QProcessEnvironment> environment{};
        VideoToolPlatform platform = VideoToolPlatform::running();
        // Leave the executable's folder, PATH and the usual folders out.
        bool downloadedOnly = false;
    };

    // "ffmpeg_custom_dir" is read from the preferences.
    explicit FfmpegService(PreferenceStore& preferences);
    FfmpegService(PreferenceStore& preferences, Options options, QObject* parent = nullptr);
    ~FfmpegService() override;

    void setInstalledToolsDir(std::function<std::optional<QString>()> source) { m_options.installedToolsDir = std::move(source); }

    QCoro::Task<std::optional<FfmpegBinaries>> locate();
    void resetCache();
    // Throws FfmpegUnavailableException or FfmpegException.
    QCoro::Task<VideoSourceInfo> probe(QString path);
    QCoro::Task<std::optional<VideoEncoder>> detectEncoder();
    // Runs ffmpeg with the arguments; onProgress gets fractions 0..1 (from "out_time_us=" lines
    // when outputDurationMs is above 0) and 1.0 at a clean exit. Throws
    // FfmpegUnavailableException, FfmpegCancelledException or FfmpegException.
    QCoro::Task<void> render(QStringList arguments, qint64 outputDurationMs, std::shared_ptr<FfmpegRenderHandle> handle,
                             std::function<void(double)> onProgress);

    // Reads ffprobe's JSON (the parts probe uses); throws FfmpegException.
    static VideoSourceInfo sourceInfoFromProbe(const QByteArray& json);

private:
    QCoro::Task<std::optional<FfmpegBinaries>> search();
    QStringList candidateDirs() const; // an empty entry is the PATH candidate
    std::optional<QString> customDir() const;

    PreferenceStore& m_preferences;
    Options m_options;
    std::optional<FfmpegBinaries> m_binaries;
    bool m_searched = false;
    // The search in progress, which callers arriving meanwhile share; a reset moves the
    // generation on, so that a search started before it changes nothing.
    struct Search;
    std::shared_ptr<Search> m_running;
    quint64 m_generation = 0;
    std::optional<VideoEncoder> m_encoder;
};
