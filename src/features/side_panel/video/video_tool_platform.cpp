/*
 * Describes the machine for the tool search as a platform id, an executable suffix and a list of
 * usual folders, and supplies path helpers. The build target picks the branch, and only the
 * Windows one reads the environment and fills in a suffix and folders.
 */
#include "features/side_panel/video/video_tool_platform.h"

#include <QDir>
#include <QSysInfo>

QString VideoToolPlatform::executableName(const QString& name) const
{
    // The suffix test ignores case, so "FFMPEG.EXE" stays as it is while "ffmpeg" becomes
    // "ffmpeg.exe".
    if (executableSuffix.isEmpty() || name.toLower().endsWith(executableSuffix.toLower())) return name;
    return name + executableSuffix;
}

VideoToolPlatform VideoToolPlatform::running()
{
    return running(QProcessEnvironment::systemEnvironment());
}

VideoToolPlatform VideoToolPlatform::running(const QProcessEnvironment& environment)
{
#if defined(Q_OS_WIN)
    return windows(environment);
#else
    (void)environment;
    const QString cpu = QSysInfo::currentCpuArchitecture();
    // Qt says x86_64 where the ids say x64; other names pass through, so arm64 gives
    // "linux-arm64".
    const QString arch = cpu == QLatin1String("x86_64") ? QStringLiteral("x64") : cpu;
#if defined(Q_OS_MACOS)
    return VideoToolPlatform{QStringLiteral("macos-") + arch, {}, {}};
#else
    if (arch == QLatin1String("x64")) return linuxX64();
    return VideoToolPlatform{QStringLiteral("linux-") + arch, {}, {}};
#endif
#endif
}

VideoToolPlatform VideoToolPlatform::windows(const QProcessEnvironment& environment)
{
    QStringList folders;
    const QString programFiles = environment.value(QStringLiteral("ProgramFiles"));
    // Without the variable this folder is left out, since joining onto an empty base would give a
    // relative path.
    if (!programFiles.isEmpty())
        folders << video_tool_paths::join(video_tool_paths::join(programFiles, QStringLiteral("ffmpeg")), QStringLiteral("bin"));
    folders << QStringLiteral("C:\\ffmpeg\\bin");
    return VideoToolPlatform{QStringLiteral("windows-x64"), QStringLiteral(".exe"), folders};
}

VideoToolPlatform VideoToolPlatform::linuxX64()
{
    return VideoToolPlatform{QStringLiteral("linux-x64"), {}, {}};
}

namespace video_tool_paths {

QString join(const QString& folder, const QString& name)
{
    QString base = folder;
    // Drops one trailing separator of either kind but leaves a lone "/" intact.
    if (base.size() > 1 && (base.endsWith(QLatin1Char('/')) || base.endsWith(QLatin1Char('\\')))) base.chop(1);
    return QDir::toNativeSeparators(QDir(base).filePath(name));
}

QString baseName(const QString& path)
{
    // The later of the two separators wins; a path ending in one yields an empty name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? path : path.mid(cut + 1);
}

} // namespace video_tool_paths
