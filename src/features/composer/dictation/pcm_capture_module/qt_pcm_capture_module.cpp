// The microphone through QtMultimedia, built as a module of its own that the core loads when
// dictation first starts: the multimedia libraries stay out of the client's start-up.

#include "features/composer/dictation/audio_source.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QObject>

#include <memory>

namespace {

// Holds at most one QAudioSource; a null m_source means that nothing is being captured.
class QtPcmCaptureBackend final : public PcmCaptureBackend {
public:
    ~QtPcmCaptureBackend() override { stop(); }

    bool permissionGranted() override
    {
        // The desktop has no microphone permission prompt: a usable input device is the answer.
        return !QMediaDevices::defaultAudioInput().isNull();
    }

    bool start(std::function<void(const QByteArray&)> onChunk, std::function<void(const QString&)> onError,
               QString* error) override
    {
        // Starting again replaces a running capture, so two sources never feed the callbacks at
        // once.
        stop();
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            if (error) *error = QStringLiteral("no microphone found");
            return false;
        }
        QAudioFormat format;
        format.setSampleRate(16000);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        // Nothing here resamples, so a device that cannot deliver exactly this format is refused
        // before it is opened.
        if (!device.isFormatSupported(format)) {
            if (error) *error = QStringLiteral("the microphone does not record 16 kHz mono PCM");
            return false;
        }
        m_source = std::make_unique<QAudioSource>(device, format);
        // Without an argument, start() returns a device to read from, and null when the source
        // could not open. The error is checked as well.
        QIODevice* stream = m_source->start();
        if (!stream || m_source->error() != QAudio::NoError) {
            // The message reads the error code from m_source, so it has to be built before the
            // reset.
            if (error) *error = QStringLiteral("the microphone could not start (error %1)").arg(int(m_source->error()));
            m_source.reset();
            return false;
        }
        // The stream is also the connection's context object, so the lambda cannot run once the
        // stream is destroyed.
        QObject::connect(stream, &QIODevice::readyRead, stream, [stream, onChunk] {
            const QByteArray pcm = stream->readAll();
            if (!pcm.isEmpty()) onChunk(pcm);
        });
        QObject::connect(m_source.get(), &QAudioSource::stateChanged, m_source.get(), [this, onError](QAudio::State state) {
            // The stopped state also follows an ordinary stop; an error code is what marks it as a
            // failure worth reporting.
            if (state == QAudio::StoppedState && m_source && m_source->error() != QAudio::NoError)
                onError(QStringLiteral("capture stopped (error %1)").arg(int(m_source->error())));
        });
        return true;
    }

    void stop() override
    {
        if (!m_source) return;
        // Disconnecting first keeps a deliberate stop from reaching the stateChanged handler and
        // being reported as an error.
        QObject::disconnect(m_source.get(), nullptr, nullptr, nullptr);
        m_source->stop();
        m_source.reset();
    }

private:
    std::unique_ptr<QAudioSource> m_source;
};

} // namespace

class QtPcmCaptureModule final : public QObject, public PcmCaptureModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MorvanePcmCaptureModule_iid)
    Q_INTERFACES(PcmCaptureModule)
public:
    std::unique_ptr<PcmCaptureBackend> createBackend() override { return std::make_unique<QtPcmCaptureBackend>(); }
};

#include "qt_pcm_capture_module.moc"
