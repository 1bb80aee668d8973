#pragma once

// Uploads the files a user attaches to a chat message, and shrinks large photos first.
//
// uploadFile sends one attachment to the main API as a multipart form whose file part is read
// from disk while it is sent (a 25 MB file is never held in memory), and gives back the
// attachment uploaded or with the reason it was not: it never throws.
// compressAttachmentIfImage re-encodes a large photo on a worker thread and gives a copy that
// points at the smaller file; anything else, or any failure, gives the attachment unchanged.

#include "models/attachment.h"
#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DioClient;

class FileUploadService {
public:
    static constexpr qint64 kMaxUploadBytes = 26214400; // 25 MB; a file of exactly this size goes
    // Where a file record that names a bucket and a path is served from.
    static constexpr const char* kStorageBaseUrl = "https://storage.googleapis.com/";

    using Progress = std::function<void(int percent)>;

    static QString uploadPath() { return QStringLiteral("/upload/multiple"); }

    // Holds no state: every upload goes through http, the caller's root's client.
    static QCoro::Task<Attachment> uploadFile(DioClient& http, Attachment attachment, Progress onProgress = {});

    // The file record of an upload reply's data, from the shapes the server answers with; null
    // when there is none.
    static const Json* fileRecordOf(const Json& data);
    // The whole percentage of a progress report; none without a known total.
    static std::optional<int> progressPercent(qint64 sent, qint64 total);
    // The record's "url", else the storage address of its "bucketName" and "path".
    static std::optional<QString> extractFileUrl(const Json& record);
};

// The folder the compressed copies go to: private to the user (0700), under the cache location.
QString compressedAttachmentFolder();

// A compressed copy of an image attachment that has a local file, else the attachment itself.
// `folder` is where the copy is written (compressedAttachmentFolder() when empty); clock (the
// caller's root's) makes the copy's name unique.
QCoro::Task<Attachment> compressAttachmentIfImage(Attachment attachment, std::shared_ptr<const Clock> clock, QString folder = {});

// What the input bars upload with: a large photo is compressed, then the file is uploaded.
// The upload goes through http, and not at all once the client has gone while the photo was
// being compressed; clock (the caller's root's) names the compressed copy.
QCoro::Task<Attachment> compressAndUploadAttachment(DioClient& http, Attachment attachment, FileUploadService::Progress onProgress,
                                                    std::shared_ptr<const Clock> clock);
