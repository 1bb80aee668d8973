#pragma once

// The player behind an audio or video artifact of the side panel. The artifact talks to this
// interface and owns its player; the real ones load their libraries only when the first audio
// (libmpv) or video (QtMultimedia) opens, tests hand in a fake. Every report comes on the
// thread that made the player.

#include "features/side_panel/av/media_failure.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class PanelMediaPlayer : public QObject {
    Q_OBJECT
public:
    enum class Status { Idle, Loading, Buffering, Ready, Ended, Failed };
    Q_ENUM(Status)

    using QObject::QObject;
    ~PanelMediaPlayer() override = default;

    // Starts opening the address (http or https only; anything else fails at once): the status
    // moves to Loading, then to Ready, or to Failed when it cannot be played. Called again after
    // a failure, it opens the address anew.
    virtual void setSource(const QUrl& url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(std::chrono::milliseconds position) = 0;
    // Where a video's picture goes: a QtMultimedia VideoOutput item or video sink. Audio players
    // ignore it.
    virtual void setVideoOutput(QObject* output) { (void)output; }
    // Opens a file of this machine (the video editor's local copy); players that only stream
    // fail at once.
    virtual void setLocalFile(const QString& path)
    {
        (void)path;
        reportFailure(media_failure::Kind::NotWebAddress);
    }
    // The playback rate (1.0 normal) and the output volume (0..1); ignored where unsupported.
    virtual void setSpeed(double rate) { (void)rate; }
    virtual void setVolume(double volume) { (void)volume; }

    Status status() const { return m_status; }
    // Why the player failed: None unless the status is Failed, Other when the backend gave no
    // cause.
    media_failure::Kind failure() const;
    bool isPlaying() const { return m_playing; }
    // None while the length is unknown.
    std::optional<std::chrono::milliseconds> duration() const { return m_duration; }
    std::chrono::milliseconds position() const { return m_position; }
    // How much of the media is buffered, 0..1.
    double buffered() const { return m_buffered; }

    // The status that the playback is held up in.
    static bool isBusy(Status status) { return status == Status::Loading || status == Status::Buffering; }

Q_SIGNALS:
    // Any of the values above changed.
    void reported();

protected:
    // What the backends report; each notifies only when the value changed.
    // Any status but Failed forgets the failure.
    void reportStatus(Status status);
    // Fails with the cause; a failed player keeps its first cause unless that one was Other
    // (media_failure::replaces).
    void reportFailure(media_failure::Kind kind);
    void reportPlaying(bool playing);
    void reportDuration(std::optional<std::chrono::milliseconds> duration);
    void reportPosition(std::chrono::milliseconds position);
    void reportBuffered(double fraction);

private:
    Status m_status = Status::Idle;
    media_failure::Kind m_failure = media_failure::Kind::None;
    bool m_playing = false;
    std::optional<std::chrono::milliseconds> m_duration;
    std::chrono::milliseconds m_position{0};
    double m_buffered = 0.0;
};

using PanelMediaPlayerFactory = std::function<std::unique_ptr<PanelMediaPlayer>()>;

// What the composition root gives the side panel (AppServices::made<PanelMediaPlayers>()): none
// makes the real players.
struct PanelMediaPlayers {
    PanelMediaPlayerFactory audio{};
    PanelMediaPlayerFactory video{};
    std::unique_ptr<PanelMediaPlayer> makeAudio() const;
    std::unique_ptr<PanelMediaPlayer> makeVideo() const;
};

// The audio player over the libmpv player module: no video, no scripts, no configuration files.
class MpvPanelAudioPlayer final : public PanelMediaPlayer {
    Q_OBJECT
public:
    // options: further libmpv options ("ao=null" for a silent player).
    explicit MpvPanelAudioPlayer(QStringList options = {}, QObject* parent = nullptr);
    ~MpvPanelAudioPlayer() override;

    void setSource(const QUrl& url) override;
    void play() override;
    void pause() override;
    void seek(std::chrono::milliseconds position) override;

private:
    struct Backend;
    bool ensureBackend();
    QStringList m_options;
    std::unique_ptr<Backend> m_backend;
};

// The video player over the QtMultimedia module, loaded when the first video opens.
class ModulePanelVideoPlayer final : public PanelMediaPlayer {
    Q_OBJECT
public:
    explicit ModulePanelVideoPlayer(QObject* parent = nullptr);
    ~ModulePanelVideoPlayer() override;

    void setSource(const QUrl& url) override;
    void play() override;
    void pause() override;
    void seek(std::chrono::milliseconds position) override;
    void setVideoOutput(QObject* output) override;
    void setLocalFile(const QString& path) override;
    void setSpeed(double rate) override;
    void setVolume(double volume) override;

private:
    struct Backend;
    bool ensureBackend();
    std::unique_ptr<Backend> m_backend;
    QPointer<QObject> m_output; // given before the backend was made
};
