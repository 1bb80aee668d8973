/*
 * Bridges the AudioSource interface to a capture backend that comes from a module loaded on
 * demand. Asking for permission and starting both go through ensureBackend, which loads the module
 * when it is first needed and keeps the backend for later calls. Captured chunks and errors come
 * back through callbacks and leave as signals.
 */
#include "features/composer/dictation/audio_source.h"

#include "features/composer/dictation/dictation_log.h"
#include "utils/module_loader.h"

#include <QPointer>

namespace {
PcmCaptureModule* loadPcmCaptureModule(QString* error)
{
    return loadModuleAs<PcmCaptureModule>(QStringLiteral("morvane_pcm_capture"), QLatin1String("an audio capture module"), error);
}
} // namespace

ModuleAudioSource::ModuleAudioSource(QObject* parent) : AudioSource(parent) {}

ModuleAudioSource::~ModuleAudioSource()
{
    if (m_backend) m_backend->stop();
}

bool ModuleAudioSource::ensureBackend(QString* error)
{
    // A failed load leaves m_backend null, so the next call tries the load again.
    if (m_backend) return true;
    PcmCaptureModule* module = loadPcmCaptureModule(error);
    if (!module) return false;
    m_backend = module->createBackend();
    if (!m_backend && error) *error = QStringLiteral("audio capture module gave no backend");
    return m_backend != nullptr;
}

bool ModuleAudioSource::permissionGranted()
{
    QString error;
    if (!ensureBackend(&error)) {
        qCWarning(lcVoice).noquote() << QStringLiteral("🎙️ ") + error;
        return false;
    }
    return m_backend->permissionGranted();
}

bool ModuleAudioSource::start(QString* error)
{
    if (!ensureBackend(error)) return false;
    // The callbacks hold a guarded pointer, so a chunk that arrives after this object is gone is
    // dropped.
    QPointer<ModuleAudioSource> self(this);
    return m_backend->start(
        [self](const QByteArray& pcm) {
            if (self) Q_EMIT self->chunk(pcm);
        },
        [self](const QString& message) {
            if (self) Q_EMIT self->streamError(message);
        },
        error);
}

void ModuleAudioSource::stop()
{
    if (m_backend) m_backend->stop();
}

AudioSourceFactory ModuleAudioSource::factory()
{
    return [] { return std::make_unique<ModuleAudioSource>(); };
}
