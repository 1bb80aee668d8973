#pragma once

// The files a signed-in user leaves in the client's own folders (voice notes and replies,
// compressed attachments, pasted files, the video editor's copies, the characters the home
// showed): what a sign-out removes, so that the next user of the machine finds none of them.

#include <QStringList>

namespace user_files {

// Removes each path, a folder with everything in it; a path that does not exist is skipped, and
// so is an empty one. Gives the paths that are still there afterwards (nothing: all gone).
QStringList removeAll(const QStringList& paths);

} // namespace user_files
