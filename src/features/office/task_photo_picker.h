#pragma once

// The photo a task gets from "Add a photo". On the desktop there is no photo library: the system
// open dialog offers image files, and the picked picture is written again as a JPEG at quality
// 85 with its orientation baked in, into the user's private folder, off the UI thread.

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

struct PickedTaskPhoto {
    QString path;
    QString mimeType; // "image/jpeg"
};

namespace task_photo {

// The extensions the open dialog offers.
QStringList imageExtensions();
// The picture at source as a JPEG (quality 85, upright) in folder; none when it does not read or
// cannot be written. Runs on a worker.
QCoro::Task<std::optional<PickedTaskPhoto>> reencode(QString source, QString folder);
// The folder for re-encoded photos under the user's cache location (0700).
QString photoFolder();

} // namespace task_photo
