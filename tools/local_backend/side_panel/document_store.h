#pragma once

// The library documents as the other areas of the local backend reach them: a chat turn files
// the documents it writes there (so the panel can lease and save them in place), and hands out
// signed storage links to their bytes on "localhost", as a storage service would. A link
// signed when its document was written has run out by the time anyone opens it (410); the
// conversation's file list signs fresh ones. Each backend keeps its own library, seeded when it
// is first used; an older area that has no backend at hand passes LocalBackend::answering().

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class LocalBackend;

namespace local_documents {
// Files a new document and gives its id.
std::string add(LocalBackend& backend, const QString& fileName, const QString& kind, const QByteArray& contentType, const QByteArray& bytes);
bool contains(LocalBackend& backend, const std::string& id);
// SHA-256 of the document's present content, as hex: its fingerprint, and the hash a save in
// place must name.
std::string contentHash(LocalBackend& backend, const std::string& id);
// "http://localhost:<port>/storage/<id>/<file name>?sig=<signature>": fresh, or one that
// answers 410.
std::string storageLink(LocalBackend& backend, const std::string& id, int port, bool fresh);
// A ZIP archive of the named entries, in order (a workbook's parts).
QByteArray zipArchive(const QList<QPair<QString, QByteArray>>& entries);
// A fresh link that runs out after the lifetime (0: never), to one version (1 the oldest; 0: the
// content).
std::string storageLink(LocalBackend& backend, const std::string& id, int port, bool fresh, int lifetimeSeconds, int version);
// Keeps the bytes as the document's new content; gives its version number (0: no such document).
int addVersion(LocalBackend& backend, const std::string& id, const QByteArray& bytes);
// Every version's bytes, oldest first.
std::vector<QByteArray> versions(LocalBackend& backend, const std::string& id);
QString fileName(LocalBackend& backend, const std::string& id);
// Names the document holding an edited image's recipe in the image's metadata ("recipeFileId").
void setRecipeFileId(LocalBackend& backend, const std::string& id, const std::string& recipeId);

// How the library files a document while it is being seeded: the id it gives.
using Filer = std::function<std::string(const QString& fileName, const QString& kind, const QByteArray& contentType, const QByteArray& bytes)>;
} // namespace local_documents

namespace local_brand_files {
// The image editor's own files, the first the library holds: two pictures for its picker and
// the demo brand kit's logo and font ("" when the set-up's font is missing).
struct EditorFiles {
    std::string logo;
    std::string font;
};
EditorFiles fileEditorLibrary(const local_documents::Filer& file);
// The demo brand kit's logo and font among the backend's library files.
std::string logoFileId(LocalBackend& backend);
std::string fontFileId(LocalBackend& backend);
} // namespace local_brand_files
