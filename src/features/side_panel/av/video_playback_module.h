#pragma once

// What the video player module implements: a network video played through QtMultimedia. Free of
// QObject on the core's side, so that the module, loaded when the first video opens, is the only
// thing that links the multimedia libraries. The callbacks run on the thread that made the
// backend.

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class VideoPlaybackBackend {
public:
    enum class Status { Loading, Buffering, Ready, Ended, Failed };
    // QMediaPlayer's error classes, so that the core sorts them without the multimedia headers.
    enum class Error { Resource, Format, Network, AccessDenied, Other };
    struct Callbacks {
        std::function<void(Status status)> status;
        std::function<void(bool playing)> playing;
        std::function<void(qint64 ms)> position;
        std::function<void(qint64 ms)> duration; // 0 while unknown
        std::function<void(double fraction)> buffered;
        std::function<void(Error error, const QString& message)> failed;
    };
    virtual ~VideoPlaybackBackend() = default;
    virtual void setSource(const QUrl& url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(qint64 ms) = 0;
    virtual void setSpeed(double rate) = 0;
    virtual void setVolume(double volume) = 0; // 0..1
    // A VideoOutput item or a QVideoSink; others are ignored.
    virtual void setVideoOutput(QObject* output) = 0;
};

class VideoPlaybackModule {
public:
    virtual ~VideoPlaybackModule() = default;
    virtual std::unique_ptr<VideoPlaybackBackend> createBackend(VideoPlaybackBackend::Callbacks callbacks, QString* error) = 0;
};

#define MorvaneVideoPlaybackModule_iid "app.morvane.VideoPlaybackModule/1.0"
Q_DECLARE_INTERFACE(VideoPlaybackModule, MorvaneVideoPlaybackModule_iid)
