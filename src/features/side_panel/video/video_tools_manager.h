#pragma once

// The video tool set (ffmpeg and ffprobe) downloaded on demand from the download host: the
// platform's manifest names a build and its files with their SHA-256 sums; the files go into a
// temporary folder of the tools root, each is checked against its sum, and only then do they get
// the executable bit and the folder its build's name. Nothing in a temporary folder is ever run
// or reported as installed, so no downloaded file runs before it was verified.
//
// Installs are one at a time: an install asked for while another runs waits for it and then
// looks again (the start-up update and a first install never prune each other's folder; two
// first installs download each file once). What is installed is read from disk on every call.

#include "config/env_config.h"
#include "features/side_panel/video/video_tool_platform.h"
#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CancelToken;
class Completion;

struct VideoToolsFile {
    QString name;   // as the manifest gives it
    QString url;
    QString sha256; // hexadecimal, either case
    qint64 sizeBytes = 0;
};

struct VideoToolsManifest {
    QString build;
    QList<VideoToolsFile> files; // never empty
    std::optional<QString> notice;

    // The manifest, or none when it is unreadable: "build" missing or empty, "files" not a list,
    // no entry with a non-empty "name", "url" and "sha256" (entries that are not objects or lack
    // one are skipped), or "build", "notice", "ffmpegVersion", "license" or an entry's "name",
    // "url" or "sha256" neither text nor null. A build or file name that is not a plain name
    // (a separator, "." or "..", a leading ".tmp-") is unreadable too: both become paths.
    // "sizeBytes" counts only as an integer; anything else reads 0.
    static std::optional<VideoToolsManifest> fromJson(const Json& json);
    qint64 totalBytes() const;
};

// A failure whose text is shown to the user as it is.
class VideoToolsException : public std::exception {
public:
    explicit VideoToolsException(QString message) : m_message(std::move(message)), m_what(m_message.toStdString()) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

class VideoToolsCancelledException : public std::exception {
public:
    const char* what() const noexcept override { return "Cancelled."; }
};

class VideoToolsManager : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kUnreachable = "Couldn't reach the download. Please check your connection and try again.";
    static constexpr const char* kMismatch = "The download didn't check out. Please try again.";
    static constexpr const char* kFailed = "Download failed. Please try again.";

    struct Options {
        // The folder of the builds; empty: "video-tools" in the application data folder.
        QString toolsRoot{};
        // The platform whose builds are fetched and whose executable names are checked.
        VideoToolPlatform platform = VideoToolPlatform::running();
        // The download host's origin; none: EnvConfig::downloadBaseUrl().
        std::function<QString()> downloadBase{};
        // Told after a background update installed a new build (the ffmpeg service forgets
        // what it located).
        std::function<void()> installedUpdate{};
        // Whose download rules hold (plain http to this machine outside production).
        EnvConfig::Environment environment = EnvConfig::environment();
    };

    VideoToolsManager();
    explicit VideoToolsManager(Options options, QObject* parent = nullptr);
    ~VideoToolsManager() override;

    const QString& toolsRoot() const { return m_root; }
    const VideoToolPlatform& platform() const { return m_options.platform; }
    void setInstalledUpdateListener(std::function<void()> listener) { m_options.installedUpdate = std::move(listener); }

    // The installed build folder: of the root's folders that hold both executables (temporary
    // ones left out), the one modified last, the first listed on a tie; none when there is none.
    std::optional<QString> installedToolsDir() const;
    std::optional<QString> installedBuild() const;

    // Installs the tool set unless one is installed. onTotalBytes gets the manifest's total size
    // (only when above 0), onProgress fractions 0..1 as the files arrive (only then too).
    // Throws VideoToolsException or VideoToolsCancelledException; after a failure the temporary
    // folder is gone and an earlier build untouched.
    QCoro::Task<void> ensureTools(std::shared_ptr<CancelToken> cancelToken, std::function<void(double)> onProgress = {},
                                  std::function<void(qint64)> onTotalBytes = {});
    // Replaces an installed build with the manifest's newer one; nothing when none is installed
    // (no request at all). Never throws: every failure is logged.
    QCoro::Task<void> checkForUpdate();

    // The manifest's address: the download host's "/video-tools/<platform>/latest.json".
    QString manifestUrl() const;

private:
    QCoro::Task<std::optional<VideoToolsManifest>> fetchManifest();
    QCoro::Task<void> downloadAndInstall(VideoToolsManifest manifest, std::function<void(double)> onProgress,
                                         std::shared_ptr<CancelToken> cancelToken);
    QCoro::Task<void> waitForRunningInstall();
    std::shared_ptr<Completion> beginInstall();

    Options m_options;
    QString m_root;
    std::shared_ptr<Completion> m_installing;
};
