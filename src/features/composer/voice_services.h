#pragma once

// The voice services of a composition root: the dictation socket that every dictating field
// listens to, and the speech page's voice conversation. Each is the root's own, made at its first
// use over the app's seams and gone with the root. A test hands in its own speech service with
// root.hold<SpeechService>(service) (held, not owned).

class AppServices;
class SpeechService;
class TranscriptionService;

TranscriptionService& rootTranscription(const AppServices& root);
SpeechService& rootSpeech(const AppServices& root);
