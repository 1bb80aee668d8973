// The panel's video player over QtMultimedia, built as a module of its own that the core loads
// when the first video opens: the multimedia libraries stay out of the client's start-up.

#include "features/side_panel/av/video_playback_module.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QVideoSink>

#include <memory>

namespace {

class QtVideoPlaybackBackend final : public VideoPlaybackBackend {
public:
    explicit QtVideoPlaybackBackend(Callbacks callbacks) : m_callbacks(std::move(callbacks))
    {
        m_player.setAudioOutput(&m_audio);
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player, [this](QMediaPlayer::MediaStatus status) {
            switch (status) {
            case QMediaPlayer::LoadingMedia: report(Status::Loading); break;
            case QMediaPlayer::BufferingMedia:
            case QMediaPlayer::StalledMedia: report(Status::Buffering); break;
            case QMediaPlayer::LoadedMedia:
            case QMediaPlayer::BufferedMedia: report(Status::Ready); break;
            case QMediaPlayer::EndOfMedia: report(Status::Ended); break;
            case QMediaPlayer::InvalidMedia: fail(m_player.error(), m_player.errorString()); break;
            case QMediaPlayer::NoMedia: break;
            }
        });
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_player, [this](QMediaPlayer::Error error, const QString& text) { fail(error, text); });
        QObject::connect(&m_player, &QMediaPlayer::playbackStateChanged, &m_player, [this](QMediaPlayer::PlaybackState state) {
            if (m_callbacks.playing) m_callbacks.playing(state == QMediaPlayer::PlayingState);
        });
        QObject::connect(&m_player, &QMediaPlayer::positionChanged, &m_player, [this](qint64 ms) {
            if (m_callbacks.position) m_callbacks.position(ms);
        });
        QObject::connect(&m_player, &QMediaPlayer::durationChanged, &m_player, [this](qint64 ms) {
            if (m_callbacks.duration) m_callbacks.duration(ms);
        });
        QObject::connect(&m_player, &QMediaPlayer::bufferProgressChanged, &m_player, [this](float fraction) {
            if (m_callbacks.buffered) m_callbacks.buffered(double(fraction));
        });
    }

    ~QtVideoPlaybackBackend() override
    {
        QObject::disconnect(&m_player, nullptr, nullptr, nullptr);
        m_player.stop();
    }

    void setSource(const QUrl& url) override
    {
        // The same address again (trying again after a failure) loads it anew.
        if (m_player.source() == url) m_player.setSource(QUrl());
        m_player.setSource(url);
    }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void seek(qint64 ms) override { m_player.setPosition(ms); }
    void setSpeed(double rate) override { m_player.setPlaybackRate(rate); }
    void setVolume(double volume) override { m_audio.setVolume(float(volume)); }
    void setVideoOutput(QObject* output) override
    {
        if (auto* sink = qobject_cast<QVideoSink*>(output)) m_player.setVideoSink(sink);
        else m_player.setVideoOutput(output);
    }

private:
    void report(Status status)
    {
        if (m_callbacks.status) m_callbacks.status(status);
    }
    void fail(QMediaPlayer::Error error, const QString& text)
    {
        if (m_callbacks.failed) m_callbacks.failed(errorClass(error), text);
    }
    static Error errorClass(QMediaPlayer::Error error)
    {
        switch (error) {
        case QMediaPlayer::ResourceError: return Error::Resource;
        case QMediaPlayer::FormatError: return Error::Format;
        case QMediaPlayer::NetworkError: return Error::Network;
        case QMediaPlayer::AccessDeniedError: return Error::AccessDenied;
        case QMediaPlayer::NoError: break;
        }
        return Error::Other;
    }

    Callbacks m_callbacks;
    QMediaPlayer m_player;
    QAudioOutput m_audio;
};

} // namespace

class QtVideoPlaybackModule final : public QObject, public VideoPlaybackModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MorvaneVideoPlaybackModule_iid)
    Q_INTERFACES(VideoPlaybackModule)
public:
    std::unique_ptr<VideoPlaybackBackend> createBackend(VideoPlaybackBackend::Callbacks callbacks, QString* error) override
    {
        (void)error;
        // Qt's own choice here is its GStreamer backend, which opens a source off the UI thread.
        // Its ffmpeg backend (a preview in this Qt) opens network sources inside setSource, on
        // the UI thread, and now and then crashes when a player is destroyed; a QT_MEDIA_BACKEND
        // of the user's still wins.
        return std::make_unique<QtVideoPlaybackBackend>(std::move(callbacks));
    }
};

#include "qt_video_player_module.moc"
