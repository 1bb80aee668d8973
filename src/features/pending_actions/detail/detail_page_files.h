#pragma once

// Small pure helpers of the detail page: the local time the "posted by hand" answer carries, and
// the file a download goes to.

#include <QDateTime>
#include <QString>

namespace pending_action_detail {
// Local time with its offset from UTC: "2025-03-07T10:15:00.000+05:30".
QString localIsoWithOffset(const QDateTime& time);
// A path in dir for the name that names no existing file: "b.png", else "b (1).png", ...
QString freeFilePath(const QString& dir, const QString& fileName);
} // namespace pending_action_detail
