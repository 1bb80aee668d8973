/*
 * Decides what a URL, a bound artifact or a block of bytes becomes in the panel. The functions
 * keep no state between calls and build on each other: a format is settled first, then a media
 * format gets an artifact made from the URL and a buffer format one made from the bytes. The
 * worker variant wraps the plain buffer function and moves the finished object to the calling
 * thread. Formats that do not fit a builder, and builds that fail on the worker, surface as
 * ArtifactStateError.
 */
#include "features/side_panel/controller/artifact_opening.h"

#include "config/env_config.h"
#include "services/artifact_panel/artifact_format_detector.h"
#include "services/artifact_panel/artifact_io.h"
#include "features/side_panel/buffers/audio_artifact.h"
#include "features/side_panel/buffers/csv_buffer.h"
#include "features/side_panel/buffers/deck_artifact.h"
#include "features/side_panel/buffers/docx_artifact.h"
#include "features/side_panel/buffers/image_artifact.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/side_panel/buffers/pdf_artifact.h"
#include "features/side_panel/buffers/pptx_artifact.h"
#include "features/side_panel/buffers/video_artifact.h"
#include "features/side_panel/buffers/xlsx_buffer.h"

#include <QCoroFuture>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <QtConcurrent>

namespace artifact_opening {

QString titleFromPath(const QString& url)
{
    // The text is cut at whichever mark comes first, before it is split, because a query may hold
    // slashes: "/files/report.csv?ref=a/b" gives "report.csv", not "b".
    qsizetype cut = url.size();
    for (QChar mark : {QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = url.indexOf(mark);
        if (at >= 0) cut = std::min(cut, at);
    }
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList pieces = url.left(cut).split(separators, Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QStringLiteral("Document") : pieces.constLast();
}

std::optional<QString> idFromDocumentUrl(const QString& url)
{
    const QUrl parsed(url);
    if (!parsed.isValid()) return std::nullopt;
    const QString host = parsed.host().toLower();
    // A relative URL has no host. It must leave here, or it would equal a configured base address
    // that has no host either.
    if (host.isEmpty()) return std::nullopt;
    bool own = host == QLatin1String("localhost");
    for (const QString& base : {EnvConfig::apiBaseUrl(), EnvConfig::authBaseUrl(), EnvConfig::aiBaseUrl(), EnvConfig::smBaseUrl()})
        own = own || QUrl(base).host().toLower() == host;
    if (!own) return std::nullopt;
    const QStringList segments = parsed.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The bound leaves room for a following segment, so a trailing "documents" gives nothing.
    // "/documents/abc/content" gives "abc" at i = 0.
    for (qsizetype i = 0; i + 1 < segments.size(); ++i) {
        if (segments[i] != QLatin1String("documents")) continue;
        // This ends the search; a second "documents" further along the path is not tried.
        if (segments[i + 1] == QLatin1String("available")) return std::nullopt;
        return segments[i + 1];
    }
    return std::nullopt;
}

std::optional<DocumentFormat> formatAfterDownload(std::optional<DocumentFormat> given, const QString& url, const QByteArray& bytes)
{
    if (given) return given;
    const QUrl parsed(url);
    if (parsed.isValid()) {
        // Only the path is handed over, so a dot inside the query cannot pass for an extension.
        if (auto format = DocumentFormatDetector::fromPath(parsed.path())) return format;
        return DocumentFormatDetector::fromBytes(bytes);
    }
    // Text that does not parse as a URL has no path to take apart, so the detector gets it whole
    // together with the bytes.
    return DocumentFormatDetector::detect(url, bytes);
}

std::unique_ptr<Artifact> mediaArtifact(DocumentFormat format, const QString& url, const std::optional<QString>& backendArtifactId,
                                        const std::optional<QString>& title, const std::optional<QString>& contentHash,
                                        const UrlOpener* urls)
{
    switch (format) {
    case DocumentFormat::image: return std::make_unique<ImageArtifact>(url);
    case DocumentFormat::video: return std::make_unique<VideoArtifact>(url, urls);
    case DocumentFormat::audio: return std::make_unique<AudioArtifact>(url);
    case DocumentFormat::pdf: return std::make_unique<PdfArtifact>(url);
    case DocumentFormat::docx: return std::make_unique<DocxArtifact>(url);
    case DocumentFormat::pptx: return std::make_unique<PptxArtifact>(url);
    case DocumentFormat::deck:
        // An empty id is refused like a missing one. The throw comes before anything is built, so
        // the caller's open document is not touched.
        if (!backendArtifactId || backendArtifactId->isEmpty())
            throw ArtifactStateError(QStringLiteral("Deck artifacts require a backend id to open."));
        return std::make_unique<DeckArtifact>(*backendArtifactId, title, url, contentHash);
    // The buffer formats are built from bytes by buffer(); here they fall through to the error.
    // Listing them instead of using a default lets the compiler point out a format that is added
    // later.
    case DocumentFormat::markdown:
    case DocumentFormat::csv:
    case DocumentFormat::xlsx:
        break;
    }
    // The query is left out of the message because it can carry the signature of a signed link.
    throw ArtifactStateError(QStringLiteral("Unsupported document format for ") + ArtifactIO::withoutQuery(url));
}

std::unique_ptr<EditableArtifact> buffer(DocumentFormat format, const QByteArray& bytes)
{
    switch (format) {
    case DocumentFormat::markdown: return std::unique_ptr<EditableArtifact>(MarkdownBuffer::fromBytes(bytes));
    case DocumentFormat::csv: return std::unique_ptr<EditableArtifact>(CsvBuffer::fromBytes(bytes));
    case DocumentFormat::xlsx:
        try {
            return std::unique_ptr<EditableArtifact>(XlsxBuffer::fromBytes(bytes));
        } catch (const WorkbookReadError& error) {
            // Turned into the panel's own error type, keeping the reader's text.
            throw ArtifactStateError(QString::fromUtf8(error.what()));
        }
    default: break;
    }
    throw ArtifactStateError(QStringLiteral("This format has no edit buffer."));
}

QCoro::Task<std::unique_ptr<EditableArtifact>> bufferOnWorker(DocumentFormat format, QByteArray bytes)
{
    // A plain pointer keeps this copyable, which a future's result needs to be when it is read by
    // copy; a unique_ptr would not allow that. A null artifact means failure, with the text in
    // error.
    struct Built {
        EditableArtifact* artifact = nullptr;
        QString error;
    };
    // Taken before the work starts, since inside the worker currentThread() is the pool's thread.
    QThread* home = QThread::currentThread();
    // Exceptions do not cross QtConcurrent unless they are QExceptions: the worker hands back
    // the failure's text instead.
    // Made before the co_await: temporaries inside a co_await expression are not safe with
    // this compiler.
    QFuture<Built> future = QtConcurrent::run([format, bytes, home]() -> Built {
        try {
            std::unique_ptr<EditableArtifact> artifact = buffer(format, bytes);
            // A QObject can only be pushed to another thread by the thread it lives in, so the
            // move happens here and not after the wait. Without it the buffer would stay tied to a
            // pool thread.
            artifact->moveToThread(home);
            return Built{artifact.release(), {}};
        } catch (const std::exception& error) {
            return Built{nullptr, QString::fromUtf8(error.what())};
        }
    });
    const Built built = co_await future;
    // Whatever the worker caught arrives as this one type; only the text of the original survives.
    if (!built.artifact) throw ArtifactStateError(built.error);
    // Ownership, released in the worker, is taken up again here.
    co_return std::unique_ptr<EditableArtifact>(built.artifact);
}

std::optional<DocumentFormat> formatOfBound(const BoundArtifact& artifact)
{
    // The kind word wins even when the link's extension says otherwise; the link is read only when
    // the kind names no known format.
    if (auto format = DocumentFormatDetector::fromKind(artifact.kind)) return format;
    return artifact.downloadUrl ? DocumentFormatDetector::fromUrl(*artifact.downloadUrl) : std::nullopt;
}

std::optional<QString> saveUrlForBound(const BoundArtifact& artifact, std::optional<DocumentFormat> format)
{
    if (artifact.role == BoundArtifactRole::referenced) return std::nullopt;
    // An unknown format differs from both values, so it gets no save path either.
    if (format != DocumentFormat::markdown && format != DocumentFormat::csv) return std::nullopt;
    // Encoding keeps the id a single path segment: "a/b" becomes "/documents/a%2Fb/content".
    return QStringLiteral("/documents/") + QString::fromLatin1(QUrl::toPercentEncoding(artifact.artifactId)) + QStringLiteral("/content");
}

} // namespace artifact_opening
