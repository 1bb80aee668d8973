#pragma once

// The microphone as a stream of PCM chunks (signed 16-bit little-endian, 16 kHz, mono). The
// dictation service owns one for the length of a run; tests hand it recorded PCM instead.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class AudioSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AudioSource() override = default;

    // Whether the microphone may be used at all.
    virtual bool permissionGranted() = 0;
    // Starts capture; chunks then arrive through chunk(). Returns false with the reason in
    // *error when capture cannot start.
    virtual bool start(QString* error) = 0;
    // Stops capture; no chunk follows. Stopping a stopped source does nothing.
    virtual void stop() = 0;

Q_SIGNALS:
    void chunk(const QByteArray& pcm);
    // A failure after capture started (the device went away, say).
    void streamError(const QString& message);
};

using AudioSourceFactory = std::function<std::unique_ptr<AudioSource>()>;

// What the capture module implements. It stays free of QObject so that the module, loaded only
// when dictation first starts, needs nothing from the core library's meta-objects.
class PcmCaptureBackend {
public:
    virtual ~PcmCaptureBackend() = default;
    virtual bool permissionGranted() = 0;
    virtual bool start(std::function<void(const QByteArray&)> onChunk, std::function<void(const QString&)> onError,
                       QString* error) = 0;
    virtual void stop() = 0;
};

class PcmCaptureModule {
public:
    virtual ~PcmCaptureModule() = default;
    virtual std::unique_ptr<PcmCaptureBackend> createBackend() = 0;
};

#define MorvanePcmCaptureModule_iid "app.morvane.PcmCaptureModule/1.0"
Q_DECLARE_INTERFACE(PcmCaptureModule, MorvanePcmCaptureModule_iid)

// The microphone through the capture module (QtMultimedia), which is loaded on the first start
// so that the multimedia libraries cost nothing until the user dictates.
class ModuleAudioSource final : public AudioSource {
    Q_OBJECT
public:
    explicit ModuleAudioSource(QObject* parent = nullptr);
    ~ModuleAudioSource() override;

    bool permissionGranted() override;
    bool start(QString* error) override;
    void stop() override;

    static AudioSourceFactory factory();

private:
    bool ensureBackend(QString* error);
    std::unique_ptr<PcmCaptureBackend> m_backend;
};
