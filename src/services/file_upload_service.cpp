/*
 * Turns a picked attachment into an uploaded one in two awaited steps: an image is first
 * re-encoded on a worker thread into a new file, then the file is posted as a multipart form and
 * the reply is searched for its address. Both steps take the attachment by value and return a
 * changed copy, so an upload's outcome travels in its status, url and error message. A failed
 * compression falls back to the original file, while a failed upload gives an attachment in the
 * error state.
 */
#include "services/file_upload_service.h"

#include "net/dio_client.h"
#include "net/http_types.h"
#include "services/speech/private_files.h"
#include "utils/image_compression.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace {
namespace jx = json::exact;

Attachment uploadFailed(const Attachment& attachment, const QString& message)
{
    return attachment.copyWith({.uploadStatus = UploadStatus::error, .errorMessage = message});
}

// Null for a missing, non-array or empty list lets fileRecordOf go on to the next shape. The first
// element is returned whatever its type; extractFileUrl turns away one that is not an object.
const Json* firstMapOf(const Json* list)
{
    if (!list || !list->is_array() || list->empty()) return nullptr;
    return &list->front();
}
} // namespace

// Tries the shapes in a fixed order: a bare array, "files", "data" as a list, "data.successful",
// then "data" itself as the record. For example, {"data":{"successful":[{"url":"u"}]}} gives the
// inner {"url":"u"}, while {"data":{"url":"u"}} gives the data object. The result points into the
// reply, so the reply must outlive it.
const Json* FileUploadService::fileRecordOf(const Json& data)
{
    if (data.is_array() && !data.empty()) {
        const Json& first = data.front();
        QStringList keys;
        if (first.is_object()) {
            for (auto it = first.begin(); it != first.end(); ++it) keys << QString::fromStdString(it.key());
        }
        qCDebug(lcChat).noquote() << QStringLiteral("[FileUploadService]    Format: Direct array, keys: ")
                                         + (first.is_object() ? keys.join(QStringLiteral(", ")) : QStringLiteral("N/A"));
        return &first;
    }
    if (!data.is_object()) return nullptr;
    if (const Json* first = firstMapOf(jx::listIf(data, "files"))) return first;
    if (const Json* first = firstMapOf(jx::listIf(data, "data"))) return first;
    if (const Json* inner = jx::objectIf(data, "data")) {
        if (const Json* first = firstMapOf(jx::listIf(*inner, "successful"))) return first;
        return inner;
    }
    return nullptr;
}

std::optional<int> FileUploadService::progressPercent(qint64 sent, qint64 total)
{
    // A zero or negative total leaves before the division. Otherwise the result is rounded to the
    // nearest whole: 1 of 3 bytes gives 33, 2 of 3 gives 67.
    if (total <= 0) return std::nullopt;
    return int(std::lround(double(sent) * 100.0 / double(total)));
}

std::optional<QString> FileUploadService::extractFileUrl(const Json& record)
{
    if (!record.is_object()) return std::nullopt;
    if (auto url = jx::optAsText(record, "url")) return url;
    const auto bucket = jx::optAsText(record, "bucketName");
    const auto path = jx::optAsText(record, "path");
    // Both parts are needed: bucket "b" and path "x/y.pdf" append "b/x/y.pdf" to the storage base.
    if (bucket && path) return QString::fromLatin1(kStorageBaseUrl) + *bucket + QLatin1Char('/') + *path;
    return std::nullopt;
}

QCoro::Task<Attachment> FileUploadService::uploadFile(DioClient& http, Attachment attachment, Progress onProgress)
{
    // The local checks come before the first progress report and the request, so a rejected file
    // causes no network traffic.
    if (!attachment.localPath || attachment.localPath->isEmpty()) co_return uploadFailed(attachment, QStringLiteral("No local file path provided"));
    const QFileInfo info(*attachment.localPath);
    if (!info.exists() || !info.isFile()) co_return uploadFailed(attachment, QStringLiteral("File not found"));
    if (info.size() > kMaxUploadBytes) co_return uploadFailed(attachment, QStringLiteral("File exceeds 25MB limit"));

    if (onProgress) onProgress(0);
    // Set by whichever catch block runs. Both ways through the try block return, so the
    // dereference at the end is reached only after a catch has filled it.
    std::optional<QString> failure;
    try {
        MultipartForm form;
        form.addFileFromPath(QStringLiteral("files"), *attachment.localPath, attachment.fileName, attachment.mimeType);
        form.add(QStringLiteral("fileType"), attachment_file_type::toJson(attachment.fileType));
        form.add(QStringLiteral("metadata"), QStringLiteral("{\"tags\":[]}"));
        RequestOptions options = RequestOptions::post(uploadPath());
        options.withForm(std::move(form));
        // Captures onProgress by value because the options, and this callback with them, are moved
        // into the request. Reports without a known total are dropped.
        options.onSendProgress = [onProgress](qint64 sent, qint64 total) {
            if (const std::optional<int> percent = progressPercent(sent, total); percent && onProgress) onProgress(*percent);
        };
        const HttpResponse response = co_await http.send(std::move(options));
        const Json* record = fileRecordOf(response.data);
        const std::optional<QString> url = record ? extractFileUrl(*record) : std::nullopt;
        if (!url) {
            qCDebug(lcChat).noquote() << QStringLiteral("[FileUploadService] ❌ Upload failed: No URL in response (")
                                             + QString::number(response.bytes.size()) + QStringLiteral(" bytes)");
            co_return uploadFailed(attachment, QStringLiteral("Upload failed: No URL returned"));
        }
        const std::optional<QString> id = record ? jx::optAsText(*record, "id") : std::nullopt;
        // The server's id replaces the attachment's own when the record has one.
        co_return attachment.copyWith({.id = id.value_or(attachment.id), .url = *url,
                                       .uploadStatus = UploadStatus::success, .uploadProgress = 100});
    } catch (const HttpFailure& error) {
        qCDebug(lcChat).noquote() << QStringLiteral("[FileUploadService] ❌ Upload error: ") + failureKindName(error.kind())
                                         + QStringLiteral(", ") + error.message() + QStringLiteral(", status ")
                                         + (error.statusCode() ? QString::number(*error.statusCode()) : QStringLiteral("none"));
        failure = error.message().isEmpty() ? QStringLiteral("Upload failed") : error.message();
    } catch (const std::exception& error) {
        qCDebug(lcChat).noquote() << QStringLiteral("[FileUploadService] ❌ Upload error: ") + QString::fromUtf8(error.what());
        failure = QStringLiteral("Upload failed: ") + QString::fromUtf8(error.what());
    }
    co_return uploadFailed(attachment, *failure);
}

QString compressedAttachmentFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/compressed_attachments");
}

// Shares ownership of clock because it is first used after the worker has finished, when the
// caller's own reference may be gone.
QCoro::Task<Attachment> compressAttachmentIfImage(Attachment attachment, std::shared_ptr<const Clock> clock, QString folder)
{
    if (attachment.fileType != AttachmentFileType::IMAGE || !attachment.localPath || attachment.localPath->isEmpty()) {
        co_return attachment;
    }
    try {
        // The worker captures its own copy of this path and touches nothing else of the coroutine,
        // so it can run on another thread while the coroutine is suspended.
        const QString path = *attachment.localPath;
        // Reading, decoding and the encodings all happen on the worker.
        QFuture<std::optional<image_compression::ImageCompressionResult>> work = QtConcurrent::run([path] {
            QFile file(path);
            // An unreadable file is sent as it is; the upload reports it.
            if (!file.open(QIODevice::ReadOnly)) return std::optional<image_compression::ImageCompressionResult>();
            return image_compression::compressImageForChatAttachment({file.readAll()});
        });
        const std::optional<image_compression::ImageCompressionResult> result = co_await work;
        // No result covers both a file that could not be opened and a compressor that returned
        // nothing; the original attachment goes on in either case.
        if (!result) co_return attachment;
        const QString jpgName = image_compression::jpgFileName(attachment.fileName);
        const QString target = folder.isEmpty() ? compressedAttachmentFolder() : folder;
        // The picked file's name, made unique; only its base name, so no folder can be named.
        const QString stem = Attachment::generateId(QFileInfo(jpgName).completeBaseName(), *clock);
        const std::optional<QString> written = private_files::createExclusive(target, stem, QStringLiteral(".jpg"), result->bytes);
        // Thrown to reach the catch below, which logs it and lets the original be returned.
        if (!written) throw std::runtime_error("the compressed copy cannot be written");
        qCDebug(lcChat).noquote() << QStringLiteral("[ImageCompression] %1x%2 at quality %3, %4 bytes")
                                         .arg(result->size.width())
                                         .arg(result->size.height())
                                         .arg(result->quality)
                                         .arg(result->bytes.size());
        // Name and type change together with the path, since uploadFile puts all three into the
        // form and they must describe the JPEG.
        co_return attachment.copyWith({.fileName = jpgName, .mimeType = QStringLiteral("image/jpeg"),
                                       .size = qint64(result->bytes.size()), .localPath = *written});
    } catch (const std::exception& error) {
        qCDebug(lcChat).noquote() << QStringLiteral("[ImageCompression] compression failed, using original: ")
                                         + QString::fromUtf8(error.what());
    }
    co_return attachment;
}

QCoro::Task<Attachment> compressAndUploadAttachment(DioClient& http, Attachment attachment, FileUploadService::Progress onProgress,
                                                    std::shared_ptr<const Clock> clock)
{
    // Taken before the await, while http is still valid. The client can be destroyed during
    // compression, leaving the reference dangling, so this pointer must be checked before http is
    // used again.
    const std::weak_ptr<bool> alive = http.lifetime();
    Attachment ready = co_await compressAttachmentIfImage(std::move(attachment), std::move(clock));
    if (alive.expired()) co_return uploadFailed(ready, QStringLiteral("Upload failed"));
    co_return co_await FileUploadService::uploadFile(http, std::move(ready), std::move(onProgress));
}
