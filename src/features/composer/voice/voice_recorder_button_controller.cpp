/*
 * Runs a voice note as a small state machine over m_busy and m_recording. The invokable calls
 * check and set the flags at once, then detach a coroutine that does the waiting. Those coroutines
 * hold a QPointer to the controller and check it after a wait, because the page may delete the
 * controller in the meantime. Stopping and cancelling both end in resetState().
 */
#include "features/composer/voice/voice_recorder_button_controller.h"

#include "app/app_services.h"

#include "features/composer/dictation/dictation_log.h"
#include "services/speech/private_files.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "features/composer/voice/voice_note_format.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {
void removeNoteFile(const QString& path)
{
    if (!path.isEmpty() && QFileInfo::exists(path)) QFile::remove(path);
}
} // namespace

// voiceRecorders() returns a factory, hence the second pair of parentheses that runs it. The clock
// is kept by reference and must outlive this controller.
VoiceRecorderButtonController::VoiceRecorderButtonController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_recorder(services.voiceRecorders() ? services.voiceRecorders()() : std::make_unique<ModuleVoiceNoteRecorder>())
    , m_folder(services.voiceNoteFolder())
    , m_clock(services.clock())
{
}

VoiceRecorderButtonController::~VoiceRecorderButtonController()
{
    m_ticker = 0;
    const QString path = m_path;
    // Read before the recorder goes. m_busy counts too, because a start still under way may
    // already have reserved its file.
    const bool wasRecording = m_recording || m_busy;
    // Releasing the recorder stops it; only then is its file gone for good.
    m_recorder.reset();
    if (wasRecording) removeNoteFile(path);
}

QString VoiceRecorderButtonController::elapsedText() const { return formatVoiceNoteDuration(m_elapsedMs); }

void VoiceRecorderButtonController::start()
{
    if (m_busy || m_recording) return;
    // Set before the coroutine runs, so a second tap during the permission check or the recorder's
    // start ends at the guard above.
    m_busy = true;
    m_errorText.clear();
    Q_EMIT stateChanged();
    detach(runStart(), QStringLiteral("VoiceRecorderButton start"));
}

QCoro::Task<void> VoiceRecorderButtonController::runStart()
{
    QPointer<VoiceRecorderButtonController> self(this);
    QString path;
    try {
        const bool allowed = co_await m_recorder->hasPermission();
        if (!self) co_return;
        if (!allowed) {
            m_busy = false;
            m_errorText = QStringLiteral("Microphone is off. Turn it on in Settings to record a voice note.");
            Q_EMIT stateChanged();
            co_return;
        }
        const QString folder = m_folder.isEmpty() ? private_files::voiceFolder() : m_folder;
        const std::optional<QString> reserved = private_files::createExclusive(
            folder, QStringLiteral("voice_note_") + QString::number(m_clock.nowMs()), QStringLiteral(".m4a"));
        if (!reserved) throw std::runtime_error("the voice note file could not be made");
        path = *reserved;
        // Stored before the wait, so the destructor finds the file if the controller is released
        // while the recorder is starting.
        m_path = path;
        co_await m_recorder->start(path);
        if (!self) co_return; // the release already stopped the recorder and deleted the file
        m_recording = true;
        m_busy = false;
        m_startTime = m_clock.now();
        m_elapsedMs = 0;
        const quint64 ticker = ++m_ticker;
        Q_EMIT stateChanged();
        Q_EMIT elapsedChanged();
        detach(runTicker(ticker), QStringLiteral("VoiceRecorderButton ticker"));
    } catch (...) {
        qCWarning(lcVoice).noquote() << QStringLiteral("🎙️ voice note did not start: ") + describeException(std::current_exception());
        if (!self) co_return;
        // The file is reserved before the recorder starts, so a failed start can leave it behind.
        // If the failure came earlier, path is empty and nothing is removed.
        removeNoteFile(path);
        m_path.clear();
        m_busy = false;
        m_recording = false;
        m_errorText = QStringLiteral("Could not start recording. Please try again.");
        Q_EMIT stateChanged();
    }
}

QCoro::Task<void> VoiceRecorderButtonController::runTicker(quint64 ticker)
{
    QPointer<VoiceRecorderButtonController> self(this);
    for (;;) {
        co_await self->m_clock.delay(std::chrono::milliseconds(kTickMs), self.data());
        if (!self || self->m_ticker != ticker || !self->m_startTime) co_return;
        // Measured from the start time and not summed per tick, so late wake-ups don't add up: one
        // at 260 ms reports 260, not 250.
        self->m_elapsedMs = self->m_startTime->msecsTo(self->m_clock.now());
        Q_EMIT self->elapsedChanged();
    }
}

void VoiceRecorderButtonController::stop()
{
    // m_recording turns true once the recorder runs, so a start still under way can't be stopped
    // here, nor cancelled in cancel().
    if (!m_recording || m_busy) return;
    m_busy = true;
    m_ticker = 0;
    Q_EMIT stateChanged();
    detach(runStop(), QStringLiteral("VoiceRecorderButton stop"));
}

QCoro::Task<void> VoiceRecorderButtonController::runStop()
{
    QPointer<VoiceRecorderButtonController> self(this);
    // Taken before the wait, so the time the recorder needs to finish the file isn't counted.
    const qint64 duration = m_startTime ? m_startTime->msecsTo(m_clock.now()) : 0;
    try {
        const QString returned = co_await m_recorder->stop();
        if (!self) co_return;
        const QString path = m_path.isEmpty() ? returned : m_path;
        // Nothing to hand over unless the file holds a recording.
        if (!path.isEmpty() && QFileInfo(path).size() > 0) Q_EMIT recorded(path, duration);
        // Runs after recorded(), so a handler of that signal still sees the controller busy, and a
        // start() made from it is ignored.
        resetState();
    } catch (...) {
        qCWarning(lcVoice).noquote() << QStringLiteral("🎙️ voice note did not stop: ") + describeException(std::current_exception());
        if (self) self->resetState();
    }
}

void VoiceRecorderButtonController::cancel()
{
    if (!m_recording || m_busy) return;
    m_busy = true;
    m_ticker = 0;
    Q_EMIT stateChanged();
    detach(runCancel(), QStringLiteral("VoiceRecorderButton cancel"));
}

QCoro::Task<void> VoiceRecorderButtonController::runCancel()
{
    QPointer<VoiceRecorderButtonController> self(this);
    const QString path = m_path;
    try {
        co_await m_recorder->stop();
    } catch (...) {
        // The note is being thrown away; a recorder that fails to stop changes nothing.
    }
    // Waits for the stop attempt, and comes before the check of self: the local copy of the path
    // lets the file be deleted even when the controller is gone.
    removeNoteFile(path);
    if (!self) co_return;
    resetState();
    // Sent after the reset, so the host finds the controller idle and may start a new note at
    // once.
    Q_EMIT cancelled();
}

// Leaves m_errorText alone; start() is what clears it.
void VoiceRecorderButtonController::resetState()
{
    m_recording = false;
    m_busy = false;
    m_startTime.reset();
    m_path.clear();
    m_elapsedMs = 0;
    m_ticker = 0;
    Q_EMIT stateChanged();
    Q_EMIT elapsedChanged();
}
