#pragma once

// The rules the panel opens an artifact by: its title and backend id from a URL, its format
// once its bytes are in, the artifact each format gets (built from the URL for the media
// formats, from the bytes for the buffer formats, on a worker thread for large files), and the
// save path of a bound artifact. Pure: no requests and no shared services.

#include "models/bound_artifact.h"
#include "models/document_format.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class Artifact;
class EditableArtifact;
class UrlOpener;

namespace artifact_opening {

// The last non-empty piece of the text before its first "?" or "#", split at "/" and "\"
// (escapes not decoded); "Document" when there is none.
QString titleFromPath(const QString& url);

// The document id of a URL of the backend's own hosts (the configured service hosts, or
// "localhost", compared exactly): the segment after the first "documents" that has one, except
// "available". None for any other URL.
std::optional<QString> idFromDocumentUrl(const QString& url);

// The format of downloaded content: the caller's, else the extension of the URL's path (never
// its query: "report.csv?sig=ab.cd" is a CSV), else the bytes.
std::optional<DocumentFormat> formatAfterDownload(std::optional<DocumentFormat> given, const QString& url, const QByteArray& bytes);

// The read-only artifact of a media format, shown from the URL. A deck needs a backend id:
// without one, the state error "Deck artifacts require a backend id to open.". urls: what a
// video opens outside the app with (none: it is not opened).
std::unique_ptr<Artifact> mediaArtifact(DocumentFormat format, const QString& url, const std::optional<QString>& backendArtifactId,
                                        const std::optional<QString>& title, const std::optional<QString>& contentHash,
                                        const UrlOpener* urls);

// The edit buffer of a buffer format (markdown, csv, xlsx); a workbook that cannot be read is
// the state error with the reader's text.
std::unique_ptr<EditableArtifact> buffer(DocumentFormat format, const QByteArray& bytes);
// The same, built on a worker thread and handed to the thread that awaits it.
QCoro::Task<std::unique_ptr<EditableArtifact>> bufferOnWorker(DocumentFormat format, QByteArray bytes);

// The format of a bound artifact: its kind word, else its download URL.
std::optional<DocumentFormat> formatOfBound(const BoundArtifact& artifact);
// "/documents/<id>/content" for a markdown or CSV artifact the assistant created or derived;
// none otherwise (workbooks, media and referenced documents are never saved in place).
std::optional<QString> saveUrlForBound(const BoundArtifact& artifact, std::optional<DocumentFormat> format);

} // namespace artifact_opening
