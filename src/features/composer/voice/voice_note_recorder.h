#pragma once

// Records a voice note to an m4a file. The recorder button talks to this interface; the real
// one runs QMediaRecorder in a module of its own, loaded on the first recording, so that
// QtMultimedia costs nothing at start-up. Tests use a fake.

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class VoiceNoteRecorder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~VoiceNoteRecorder() override = default;

    // Whether the microphone may be used.
    virtual QCoro::Task<bool> hasPermission() = 0;
    // Starts recording to the file as AAC-LC, 44100 Hz, mono, 128000 bit/s; throws when it
    // cannot start.
    virtual QCoro::Task<void> start(QString path) = 0;
    // Stops and completes once the file is written, with its path (empty without one).
    virtual QCoro::Task<QString> stop() = 0;
};

using VoiceNoteRecorderFactory = std::function<std::unique_ptr<VoiceNoteRecorder>()>;

// What the recorder module implements, free of QObject on the core's side; the callbacks run on
// the thread that made the backend.
class VoiceNoteBackend {
public:
    virtual ~VoiceNoteBackend() = default;
    virtual bool hasMicrophone() = 0;
    // started(error): an empty error once recording runs.
    virtual void start(const QString& path, std::function<void(const QString& error)> started) = 0;
    // finished(path): once the file is closed.
    virtual void stop(std::function<void(const QString& path)> finished) = 0;
};

class VoiceNoteModule {
public:
    virtual ~VoiceNoteModule() = default;
    virtual std::unique_ptr<VoiceNoteBackend> createBackend() = 0;
};

#define MorvaneVoiceNoteModule_iid "app.morvane.VoiceNoteModule/1.0"
Q_DECLARE_INTERFACE(VoiceNoteModule, MorvaneVoiceNoteModule_iid)

class ModuleVoiceNoteRecorder final : public VoiceNoteRecorder {
    Q_OBJECT
public:
    explicit ModuleVoiceNoteRecorder(QObject* parent = nullptr);
    ~ModuleVoiceNoteRecorder() override;

    QCoro::Task<bool> hasPermission() override;
    QCoro::Task<void> start(QString path) override;
    QCoro::Task<QString> stop() override;

    static VoiceNoteRecorderFactory factory();

Q_SIGNALS:
    void startSettled(const QString& error);
    void stopSettled(const QString& path);

private:
    bool ensureBackend(QString* error);
    std::unique_ptr<VoiceNoteBackend> m_backend;
};
