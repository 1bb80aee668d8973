#pragma once

#include <QString>

// A voice note's elapsed time: "mm:ss", and "h:mm:ss" from the first hour on.
QString formatVoiceNoteDuration(qint64 milliseconds);
