#pragma once

// The resident memory of the benchmark's own process, from /proc/self/status (Linux).

#include <QByteArray>
#include <QFile>

namespace bench_memory {

// A memory line in KiB: "VmHWM:" (the peak) or "VmRSS:" (now); -1 when it cannot be read.
inline long statusKiB(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

inline long peakKiB()
{
    return statusKiB("VmHWM:");
}

inline long currentKiB()
{
    return statusKiB("VmRSS:");
}

// Starts a new peak from the present resident size.
inline void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

} // namespace bench_memory
