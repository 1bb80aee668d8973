#pragma once

// Where the video editor keeps the user's media while it works: a folder of this user's alone
// (0700), so the local copy of a video, its staged music and its built file are never readable
// by others on the machine. Files in it are made exclusively (a name that exists is refused).

#include <QCoroTask>
#include <QString>

#include <optional>

namespace private_media {

// The folder at path, made when missing and set to 0700. Empty when it cannot be made, is not a
// plain folder (a link is refused) or is not this user's.
QString ensureFolder(const QString& path);
// The editor's folder in the user's cache ("video-edit"); empty when it cannot be had.
QString defaultFolder();
// Where that folder is, whether or not it exists (empty without a cache location).
QString defaultFolderPath();
// Copies source to a new file at target on a worker (owner-only, refused when target exists);
// gives the failure's text, none on success. A failed copy leaves nothing at target.
QCoro::Task<std::optional<QString>> copyFileExclusive(QString source, QString target);

} // namespace private_media
