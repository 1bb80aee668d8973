#pragma once

// What the video tools need to know of the platform they run on: the word that names its builds
// on the download host, how its executables are named and the folders where people usually put
// ffmpeg by hand. The running platform's layer is the one the client uses; the Windows layer can
// also be made on another platform, so that its naming rules are tested everywhere.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct VideoToolPlatform {
    // "linux-x64", "windows-x64", ...: the folder of the platform's builds on the download host.
    QString word;
    // Appended to an executable's name: ".exe" on Windows, nothing elsewhere.
    QString executableSuffix;
    // Folders searched after PATH, in order (none on Linux).
    QStringList usualFolders;

    // The name with the suffix appended unless it already ends with it (compared in lower case,
    // so "FFMPEG.EXE" stays as it is on Windows).
    QString executableName(const QString& name) const;

    static VideoToolPlatform running();
    static VideoToolPlatform running(const QProcessEnvironment& environment);
    // Windows' layer: "ProgramFiles"\ffmpeg\bin when the variable is set, then C:\ffmpeg\bin.
    static VideoToolPlatform windows(const QProcessEnvironment& environment);
    static VideoToolPlatform linuxX64();
};

namespace video_tool_paths {
// The name inside the folder, joined by QDir with the platform's separator; one trailing
// separator of the folder is dropped first.
QString join(const QString& folder, const QString& name);
// The last component of a path (after the last "/" or "\").
QString baseName(const QString& path);
} // namespace video_tool_paths
