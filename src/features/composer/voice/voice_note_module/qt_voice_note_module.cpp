// Voice notes through QMediaRecorder, built as a module of its own that the core loads on the
// first recording: the multimedia libraries stay out of the client's start-up.

#include "features/composer/voice/voice_note_recorder.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QObject>
#include <QUrl>

#include <memory>

namespace {

// Ties one capture session to an audio input and a recorder for its whole life, and turns the
// recorder's signals into one-shot callbacks. start() and stop() both begin by dropping the
// connections left on the recorder, so a handler of an earlier call can't answer a later one.
class QtVoiceNoteBackend final : public VoiceNoteBackend {
public:
    QtVoiceNoteBackend()
    {
        m_session.setAudioInput(&m_input);
        m_session.setRecorder(&m_recorder);
    }

    ~QtVoiceNoteBackend() override
    {
        // Cuts the handlers before stopping, so the state change caused by the stop can't run a
        // callback while this object is being destroyed.
        QObject::disconnect(&m_recorder, nullptr, nullptr, nullptr);
        m_recorder.stop();
    }

    bool hasMicrophone() override { return !QMediaDevices::defaultAudioInput().isNull(); }

    void start(const QString& path, std::function<void(const QString&)> started) override
    {
        QObject::disconnect(&m_recorder, nullptr, nullptr, nullptr);
        // Looked up at each start, so a default microphone changed since the last note is picked
        // up.
        m_input.setDevice(QMediaDevices::defaultAudioInput());
        QMediaFormat format(QMediaFormat::MPEG4);
        format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
        m_recorder.setMediaFormat(format);
        m_recorder.setAudioSampleRate(44100);
        m_recorder.setAudioChannelCount(1);
        m_recorder.setAudioBitRate(128000);
        m_recorder.setEncodingMode(QMediaRecorder::ConstantBitRateEncoding);
        m_recorder.setOutputLocation(QUrl::fromLocalFile(path));
        // Kept for stop(), which falls back to it when the recorder names no file.
        m_path = path;
        // Shared by both handlers and the check after record(). Whichever comes first sets it, so
        // started() runs at most once per start.
        auto settled = std::make_shared<bool>(false);
        QObject::connect(&m_recorder, &QMediaRecorder::recorderStateChanged, &m_recorder,
                         [settled, started](QMediaRecorder::RecorderState state) {
                             if (*settled || state != QMediaRecorder::RecordingState) return;
                             *settled = true;
                             started(QString());
                         });
        QObject::connect(&m_recorder, &QMediaRecorder::errorOccurred, &m_recorder,
                         [settled, started](QMediaRecorder::Error, const QString& message) {
                             if (*settled) return;
                             *settled = true;
                             // An empty text means success to the caller, so an error without a
                             // message gets one here.
                             started(message.isEmpty() ? QStringLiteral("recording failed") : message);
                         });
        // Called after both connections are made, so a state change or error raised inside it
        // reaches a handler.
        m_recorder.record();
        if (m_recorder.recorderState() == QMediaRecorder::RecordingState && !*settled) {
            *settled = true;
            started(QString());
        }
    }

    void stop(std::function<void(const QString&)> finished) override
    {
        QObject::disconnect(&m_recorder, nullptr, nullptr, nullptr);
        if (m_recorder.recorderState() == QMediaRecorder::StoppedState) {
            finished(m_path);
            return;
        }
        const QString path = m_path;
        QObject::connect(&m_recorder, &QMediaRecorder::recorderStateChanged, &m_recorder,
                         [this, path, finished](QMediaRecorder::RecorderState state) {
                             if (state != QMediaRecorder::StoppedState) return;
                             QObject::disconnect(&m_recorder, nullptr, nullptr, nullptr);
                             // actualLocation() tells where the recorder really wrote; the
                             // requested path is used when that gives no local file.
                             const QString written = m_recorder.actualLocation().toLocalFile();
                             finished(written.isEmpty() ? path : written);
                         });
        m_recorder.stop();
    }

private:
    // Declared first and so destroyed last, after the input and the recorder it refers to.
    QMediaCaptureSession m_session;
    QAudioInput m_input;
    QMediaRecorder m_recorder;
    QString m_path;
};

} // namespace

// The plugin's root object. Q_INTERFACES makes a qobject_cast to VoiceNoteModule work, and each
// createBackend() call gives the caller a new backend to own.
class QtVoiceNoteModule final : public QObject, public VoiceNoteModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MorvaneVoiceNoteModule_iid)
    Q_INTERFACES(VoiceNoteModule)
public:
    std::unique_ptr<VoiceNoteBackend> createBackend() override { return std::make_unique<QtVoiceNoteBackend>(); }
};

#include "qt_voice_note_module.moc"
