/*
 * Maps a speech state to what the page shows and to what a tap does, as pure functions without
 * state. Idle and error look the same, yet only idle lets a tap start a conversation.
 */
#include "features/composer/speech/speech_page_rules.h"

namespace speech_page {

StatusView statusFor(SpeechState state, const QString& appName)
{
    switch (state) {
    case SpeechState::connecting:
        // fromRgba reads the value as alpha, red, green, blue, so the leading FF makes the colour
        // opaque.
        return {QStringLiteral("Connecting..."), QColor::fromRgba(0xFF42A5F5), QStringLiteral("Establishing connection...")};
    case SpeechState::listening:
        return {QStringLiteral("Listening..."), QColor::fromRgba(0xFF6A3D94), QStringLiteral("Ask me anything")};
    case SpeechState::processing:
        return {QStringLiteral("Thinking..."), QColor::fromRgba(0xFFFFA726), QStringLiteral("Processing your request")};
    case SpeechState::speaking:
        return {QStringLiteral("Speaking..."), QColor::fromRgba(0xFF4CAF50), QStringLiteral("I'm responding")};
    case SpeechState::idle:
    case SpeechState::error: break;
    }
    // The default-constructed colour is invalid, which tells the page to use its theme colour.
    return {QStringLiteral("Ready"), QColor(), QStringLiteral("Tap anywhere to start speaking with ") + appName};
}

TapAction tapActionFor(SpeechState state)
{
    switch (state) {
    case SpeechState::idle: return TapAction::start;
    case SpeechState::processing:
    case SpeechState::speaking: return TapAction::interrupt;
    case SpeechState::connecting:
    case SpeechState::listening:
    // A tap is ignored while connecting or listening, as there is no reply to interrupt yet.
    case SpeechState::error: break;
    }
    return TapAction::none;
}

bool waveformActive(SpeechState state)
{
    return state == SpeechState::connecting || state == SpeechState::listening || state == SpeechState::processing
           || state == SpeechState::speaking;
}

} // namespace speech_page
