#pragma once

#include <QObject>
#include <QString>

// The root object of a module the client loads on first use ("morvane_pcm_capture", ...), so
// that the libraries behind it stay out of the start-up. Looked for beside the executable, in
// its plugins/ folder and in the build tree. Each module is loaded the first time it is asked
// for (from any thread) and stays loaded; none when it cannot be found, with the reason in *error.
QObject* loadModule(const QString& fileName, QString* error);

// The module's root object as the interface `T` it is meant to implement; none when it cannot
// be loaded or is something else, with the reason in *error ("<fileName> is not <what>").
template <typename T>
T* loadModuleAs(const QString& fileName, QLatin1String what, QString* error)
{
    QObject* instance = loadModule(fileName, error);
    T* module = qobject_cast<T*>(instance);
    if (instance && !module && error) *error = fileName + QStringLiteral(" is not ") + what;
    return module;
}
