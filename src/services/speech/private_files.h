#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Files that hold the user's voice: a folder only the user may open (0700) and files made
// under names that did not exist before, so that nothing else can plant or read them.
namespace private_files {
// Makes the folder when it is missing and narrows its permissions; false when neither works.
bool ensurePrivateFolder(const QString& folder);
// The folder for voice files under the user's cache location.
QString voiceFolder();
// Creates "<folder>/<stem><ext>" (or "<stem>-<n><ext>" when that exists) exclusively, writes the
// bytes and gives its path; none when it could not be made or written.
std::optional<QString> createExclusive(const QString& folder, const QString& stem, const QString& extension,
                                       const QByteArray& bytes = {});
} // namespace private_files
