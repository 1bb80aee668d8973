/*
 * Wraps the callback-style backend of the voice-note module in awaitable calls. hasPermission()
 * and start() load the module when there is no backend yet, and the backend then stays for the
 * recorder's life. Its callbacks are passed on as startSettled and stopSettled, which start() and
 * stop() await for up to ten seconds.
 */
#include "features/composer/voice/voice_note_recorder.h"

#include "utils/module_loader.h"

#include <QCoroSignal>
#include <QPointer>

#include <stdexcept>

ModuleVoiceNoteRecorder::ModuleVoiceNoteRecorder(QObject* parent) : VoiceNoteRecorder(parent) {}

ModuleVoiceNoteRecorder::~ModuleVoiceNoteRecorder() = default;

// A failed load leaves m_backend null, so the next call tries again; after a success the module
// isn't asked a second time.
bool ModuleVoiceNoteRecorder::ensureBackend(QString* error)
{
    if (m_backend) return true;
    auto* module = loadModuleAs<VoiceNoteModule>(QStringLiteral("morvane_voice_note"), QLatin1String("a recorder module"), error);
    if (!module) return false;
    m_backend = module->createBackend();
    return m_backend != nullptr;
}

QCoro::Task<bool> ModuleVoiceNoteRecorder::hasPermission()
{
    QString error;
    co_return ensureBackend(&error) && m_backend->hasMicrophone();
}

QCoro::Task<void> ModuleVoiceNoteRecorder::start(QString path)
{
    QString error;
    if (!ensureBackend(&error)) throw std::runtime_error(error.toStdString());
    QPointer<ModuleVoiceNoteRecorder> self(this);
    m_backend->start(path, [self](const QString& message) {
        if (self) Q_EMIT self->startSettled(message);
    });
    const auto result = co_await qCoro(this, &ModuleVoiceNoteRecorder::startSettled, std::chrono::seconds(10));
    // An empty optional means the wait ran out, while an empty string inside it means success.
    if (!result) throw std::runtime_error("the recorder did not start in time");
    if (!result->isEmpty()) throw std::runtime_error(result->toStdString());
}

QCoro::Task<QString> ModuleVoiceNoteRecorder::stop()
{
    // Without a backend nothing was started, so there is no file to name.
    if (!m_backend) co_return QString();
    QPointer<ModuleVoiceNoteRecorder> self(this);
    m_backend->stop([self](const QString& path) {
        if (self) Q_EMIT self->stopSettled(path);
    });
    const auto result = co_await qCoro(this, &ModuleVoiceNoteRecorder::stopSettled, std::chrono::seconds(10));
    if (!result) throw std::runtime_error("the recorder did not finish the file in time");
    co_return *result;
}

VoiceNoteRecorderFactory ModuleVoiceNoteRecorder::factory()
{
    return [] { return std::make_unique<ModuleVoiceNoteRecorder>(); };
}
