#pragma once

#include <QLoggingCategory>

// "morvane.voice": dictation and the other voice services.
Q_DECLARE_LOGGING_CATEGORY(lcVoice)
