#pragma once

#include "features/composer/voice/voice_note_recorder.h"
#include "utils/clock.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include <optional>

class AppServices;

// The rules of the voice-note button: idle → (start) busy → recording → (stop or cancel) busy →
// idle. A note goes to a file of its own in the user's private voice folder; after Stop the host
// gets recorded() when the file holds a recording, after Cancel it gets cancelled(). Released
// while recording, it stops the recorder and deletes the file without either signal. The page
// that shows the button makes it.
class VoiceRecorderButtonController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page that shows the button")
    Q_PROPERTY(bool recording READ isRecording NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY elapsedChanged)
public:
    static constexpr int kTickMs = 250;

    // The recorder, the notes' folder and the clock come from the root (the platform module's
    // recorder where the root names no recorder of its own).
    explicit VoiceRecorderButtonController(AppServices& services, QObject* parent = nullptr);
    ~VoiceRecorderButtonController() override;

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void cancel();

    bool isRecording() const { return m_recording; }
    bool isBusy() const { return m_busy; }
    QString errorText() const { return m_errorText; }
    qint64 elapsedMs() const { return m_elapsedMs; }
    QString elapsedText() const;
    QString filePath() const { return m_path; }

Q_SIGNALS:
    void stateChanged();
    void elapsedChanged();
    void recorded(const QString& path, qint64 durationMs);
    void cancelled();

private:
    QCoro::Task<void> runStart();
    QCoro::Task<void> runStop();
    QCoro::Task<void> runCancel();
    QCoro::Task<void> runTicker(quint64 ticker);
    void resetState();

    std::unique_ptr<VoiceNoteRecorder> m_recorder;
    QString m_folder;
    Clock& m_clock;
    bool m_recording = false;
    bool m_busy = false;
    QString m_errorText;
    QString m_path;
    std::optional<QDateTime> m_startTime;
    qint64 m_elapsedMs = 0;
    quint64 m_ticker = 0;
};
