#pragma once

// The libraries this process has mapped whose paths hold a given part, by file name, read from
// /proc/self/maps: what the start-up tests look in for the embedded browser's libraries.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

inline QStringList mappedLibraries(const QByteArray& part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(no /proc/self/maps)")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.indexOf(part) < 0) continue;
        const QString library = QString::fromLatin1(line.mid(line.lastIndexOf('/') + 1));
        if (!found.contains(library)) found << library;
    }
    return found;
}

inline QStringList mappedBrowserLibraries() { return mappedLibraries("libQt6WebEngine"); }
