#pragma once

// A video under edit in the side panel: a local copy of the source, what the probe found, the
// current edit (one VideoEditParams value, replaced on every change and compared by its
// canonical text) and the built file. The preview player plays the local copy with the trim,
// speed and volume applied live; crop, size and music appear only in the built video.
//
// One build runs at a time: a second caller joins the running one. An edit during a build is
// kept and makes the build stale, so its result is thrown away when it ends; nothing built from
// an older edit is ever kept. The staged music and the built file live in the private folder
// the artifact is given (the panel's, 0700) and go with every edit, failure and dispose, as
// does the local copy. After dispose a running build ends quietly and its output is deleted.

#include "services/artifact_panel/artifact.h"
#include "features/side_panel/av/media_playback.h"
#include "features/side_panel/video/video_edit_params.h"

#include <QCoroTask>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

class FfmpegRenderHandle;
class FfmpegService;

class EditableVideoArtifact final : public EditableArtifact {
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY changed)
    Q_PROPERTY(bool isReady READ isReady NOTIFY changed)
    Q_PROPERTY(bool initFailed READ initFailed NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    Q_PROPERTY(bool isCropping READ isCropping NOTIFY changed)
    Q_PROPERTY(bool dirty READ isDirty NOTIFY changed)
    Q_PROPERTY(bool identity READ isIdentity NOTIFY changed)
    Q_PROPERTY(bool hasAudio READ hasAudio CONSTANT)
    Q_PROPERTY(qint64 durationMs READ durationMs CONSTANT)
    Q_PROPERTY(MediaPlayback* playback READ playback CONSTANT)
public:
    enum class Phase { Idle, Rendering, Done, Error };
    Q_ENUM(Phase)

    static constexpr const char* kKind = "video-edit";
    static constexpr const char* kMusicUnreadable = "Couldn't read that audio file.";
    static constexpr const char* kNotSetUp = "This computer isn't set up to build videos yet.";
    static constexpr const char* kChangedDuringBuild = "The video changed while it was being built. Please build it again.";
    static constexpr const char* kNothingToSave = "The video couldn't be built, so there's nothing to save yet.";
    static constexpr const char* kNotBuilt = "Video has not been built yet — call flush() before serialize().";

    // workDir: the private folder where music is staged and builds are written.
    EditableVideoArtifact(VideoSourceInfo info, QString localPath, QString sourceUrl, FfmpegService& ffmpeg, QString workDir,
                          QObject* parent = nullptr);
    ~EditableVideoArtifact() override;

    // Takes the preview player (owned from now on) and opens the local copy in it.
    void start(std::unique_ptr<PanelMediaPlayer> player);
    bool hasPlayer() const;
    // Where the preview goes (the view's VideoOutput).
    Q_INVOKABLE void attachVideoOutput(QObject* output);

    const VideoSourceInfo& info() const { return m_info; }
    const QString& localPath() const { return m_localPath; }
    const QString& sourceUrl() const { return m_sourceUrl; }
    const VideoEditParams& params() const { return m_params; }
    Phase phase() const { return m_phase; }
    double progress() const { return m_progress; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    QString errorMessageText() const { return m_errorMessage.value_or(QString()); }
    bool isReady() const { return m_ready; }
    bool initFailed() const { return m_initFailed; }
    // Why the player could not open the copy (media_failure::reason); empty until it failed.
    QString failureText() const { return media_failure::reason(m_failure); }
    bool isCropping() const { return m_cropping; }
    bool isIdentity() const { return m_params.isIdentity(m_info.durationMs); }
    bool hasAudio() const { return m_info.hasAudio; }
    qint64 durationMs() const { return m_info.durationMs; }
    const std::optional<QByteArray>& bakedBytes() const { return m_bakedBytes; }
    const std::optional<QString>& bakedPath() const { return m_bakedPath; }
    bool isRendering() const { return m_flight != nullptr; }
    MediaPlayback* playback() const { return m_playback; }
    PanelMediaPlayer* player() const;

    // --- Edits (each ends in update) ---
    void update(const VideoEditParams& next);
    void setTrim(std::optional<qint64> startMs, std::optional<qint64> endMs);
    Q_INVOKABLE void setTrimStart(qint64 startMs) { setTrim(startMs, std::nullopt); }
    Q_INVOKABLE void setTrimEnd(qint64 endMs) { setTrim(std::nullopt, endMs); }
    Q_INVOKABLE void setCrop(double left, double top, double right, double bottom);
    Q_INVOKABLE void clearCrop();
    Q_INVOKABLE void rotate(bool clockwise);
    Q_INVOKABLE void toggleFlipH();
    Q_INVOKABLE void toggleFlipV();
    Q_INVOKABLE void setSpeed(double speed);
    Q_INVOKABLE void setScale(double scale);
    Q_INVOKABLE void setOriginalVolume(double volume);
    Q_INVOKABLE void setMusicVolume(const QString& id, double volume);
    Q_INVOKABLE void removeMusicTrack(const QString& id);
    // Stages a copy of the file and adds it as a track; a copy that fails shows the error phase.
    QCoro::Task<void> addMusicTrack(QString name, QString path);
    Q_INVOKABLE void addMusic(const QString& name, const QString& path);

    Q_INVOKABLE void setCropping(bool on);
    // Leaves crop mode and puts back the default edit; the dirty flag stays.
    Q_INVOKABLE void resetAll();
    // Builds the current edit, or joins the build that runs; at once when it is built.
    QCoro::Task<void> exportVideo(bool rethrowOnFailure = false);
    Q_INVOKABLE void startExport();
    Q_INVOKABLE void cancelExport();

    // The extension of a staged music copy: the name from its last "." on, nothing when there is
    // no "." after the first character.
    static QString musicExtension(const QString& name);

    QString kind() const override { return QString::fromLatin1(kKind); }
    QCoro::Task<void> flush() override;
    QByteArray serialize() const override;
    QString fingerprint() const override;
    void onVisibilityChanged(bool visible) override;
    void dispose() override;

private:
    struct Flight;
    QCoro::Task<void> runBuild(bool rethrowOnFailure);
    void invalidateRender();
    void enforceTrimBounds();
    void notifyUnlessDisposed();
    QString newWorkFile(const QString& prefix, const QString& extension) const;

    VideoSourceInfo m_info;
    QString m_localPath;
    QString m_sourceUrl;
    FfmpegService& m_ffmpeg;
    QString m_workDir;
    MediaPlayback* m_playback;
    bool m_ready = false;
    bool m_initFailed = false;
    media_failure::Kind m_failure = media_failure::Kind::None;
    VideoEditParams m_params;
    std::optional<QByteArray> m_bakedBytes;
    std::optional<QString> m_bakedPath;
    std::shared_ptr<FfmpegRenderHandle> m_renderHandle;
    Phase m_phase = Phase::Idle;
    double m_progress = 0.0;
    std::optional<QString> m_errorMessage;
    bool m_cropping = false;
    std::shared_ptr<Flight> m_flight;
};
