#pragma once

#include "features/composer/speech/speech_service.h"

#include <QColor>
#include <QString>

namespace speech_page {
// What the page shows above and below the waveform in a state.
struct StatusView {
    QString status;
    QColor colour; // invalid: the theme's secondary text colour
    QString instruction;
};
StatusView statusFor(SpeechState state, const QString& appName);

// What a tap on the page does in a state.
enum class TapAction { none, start, interrupt };
TapAction tapActionFor(SpeechState state);

// The waveform turns while a conversation runs.
bool waveformActive(SpeechState state);
} // namespace speech_page
