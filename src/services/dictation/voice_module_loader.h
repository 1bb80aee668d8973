#pragma once

#include <QObject>
#include <QString>

// The root object of a voice module ("morvane_pcm_capture", ...), looked for beside the
// executable, in its plugins/ folder and in the build tree. Each module is loaded the first
// time it is asked for and stays loaded; none when it cannot be found, with the reason in *error.
QObject* loadVoiceModule(const QString& fileName, QString* error);
