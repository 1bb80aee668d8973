#pragma once

#include <QObject>
#include <QString>

// The root object of a module the client loads on first use ("morvane_pcm_capture", ...), so
// that the libraries behind it stay out of the start-up. Looked for beside the executable, in
// its plugins/ folder and in the build tree. Each module is loaded the first time it is asked
// for (from any thread) and stays loaded; none when it cannot be found, with the reason in *error.
QObject* loadModule(const QString& fileName, QString* error);
