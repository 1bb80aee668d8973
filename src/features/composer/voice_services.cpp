/*
 * Creates the dictation and speech services of a composition root on request and returns
 * references to them. Both sit in one struct stored by the root, so asking the same root again
 * finds the objects made before.
 */
#include "features/composer/voice_services.h"

#include "app/app_services.h"
#include "features/composer/dictation/transcription_service.h"
#include "features/composer/speech/speech_service.h"

#include <memory>

namespace {
// Made by the root on the first ask and deleted with it, before the services below it go.
struct ComposerRootVoiceServices {
    std::unique_ptr<SpeechService> speech;
    std::unique_ptr<TranscriptionService> transcription;
};

ComposerRootVoiceServices& composerVoiceServicesOf(const AppServices& root)
{
    // Callers hold a const root, but the first ask has to store the struct in it.
    return const_cast<AppServices&>(root).made<ComposerRootVoiceServices>();
}
} // namespace

TranscriptionService& rootTranscription(const AppServices& root)
{
    ComposerRootVoiceServices& own = composerVoiceServicesOf(root);
    if (!own.transcription) own.transcription = std::make_unique<TranscriptionService>(root.clock(), TranscriptionService::appDeps(root.auth()));
    return *own.transcription;
}

SpeechService& rootSpeech(const AppServices& root)
{
    // Checked first, so a service handed to the root wins and none is made here.
    if (SpeechService* handed = root.held<SpeechService>()) return *handed;
    ComposerRootVoiceServices& own = composerVoiceServicesOf(root);
    if (!own.speech) own.speech = std::make_unique<SpeechService>(root.clock(), SpeechService::appDeps(root.auth()));
    return *own.speech;
}
