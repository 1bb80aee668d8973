#pragma once

// The brand-kit resource of the main API, and the upload of a kit's files into the user's file
// library. Holds nothing but the shared client: every user makes its own repository, and each
// request holds the client's engine for as long as it runs.
//
// Replies: one "counts as ok" when "success" is true, "status" is "success" or "ok", or a
// non-null "data" is present; its payload is that "data", else the reply itself. Reads and
// writes log one "[BrandKitRepository] <op> error: ..." line and pass the failure on; the upload
// fails only with BrandKitUploadException once the request has left.

#include "models/brand_kit.h"
#include "services/record_read.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

class DioClient;

// An upload that the server refused or answered without a file id. The message is meant for the
// user as it is.
class BrandKitUploadException : public std::runtime_error {
public:
    explicit BrandKitUploadException(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

    static constexpr const char* kDefaultMessage = "Upload failed. Please try again.";

private:
    QString m_message;
};

// The fields of a kit that a create or an update sends; those with a value go out, in this order
// after "name". A key named in `cleared` that has no value goes out as null, so that an update
// clears what the kit held; no other key is ever sent as null.
struct BrandKitFields {
    std::optional<QString> name; // an update's; create takes its name on its own
    std::optional<bool> isDefault;
    std::optional<QString> logoFileId;
    std::optional<QString> monogramFileId;
    std::optional<QString> letterheadTemplateFileId;
    std::optional<QString> deckTemplateFileId;
    std::optional<QString> watermarkFileId;
    std::optional<QStringList> fontFileIds;
    // Colour name ("primary", "secondary", "accent") to its text, written in this order.
    std::optional<QList<QPair<QString, QString>>> brandColors;
    std::optional<QString> bodyFont;
    std::optional<QString> headingFont;
    std::optional<QString> legalFooter;
    std::optional<QString> houseTone;
    std::optional<bool> fontLicenseAttested;
    std::optional<QString> designLanguage;
    // Keys ("logoFileId", "brandColors", "legalFooter", ...) to send as null when they have no value.
    QStringList cleared;
};

class BrandKitRepository {
public:
    explicit BrandKitRepository(DioClient& client);

    // GET "/brand-kits": the kits of the payload list, in the server's order; empty when the
    // reply is not ok or its payload is not a list. A body that is not a map (an empty one
    // counts as a map) or a malformed kit fails.
    QCoro::Task<QList<BrandKit>> list() const;
    // GET "/brand-kits/default": the kit under "data" when the reply is ok and "data" is a map,
    // else none (a kit sent without the "data" wrapper too). A 404 is none, without a log line.
    // Its failures raise no general error toast.
    QCoro::Task<std::optional<BrandKit>> getDefault() const;
    // The same read for a page that must not take a kit it could not read for no kit: notFound
    // for a 404 and for an ok reply without "data" (or a null one); failed for anything else: a
    // reply that is not ok, a "data" that is no kit, another status, a refused or timed-out
    // request. Logs as getDefault does; never throws.
    QCoro::Task<record_fetch::Read<BrandKit>> readDefault() const;
    // POST "/brand-kits" with "name" and the given fields (fields.name is not read). The
    // payload must be a map and reads as the created kit.
    QCoro::Task<BrandKit> create(QString name, BrandKitFields fields = {}) const;
    // PATCH "/brand-kits/<id>" with only the given fields ({} when none). The updated kit.
    QCoro::Task<BrandKit> update(QString id, BrandKitFields fields) const;
    // DELETE "/brand-kits/<id>": true when the server says it is gone ("success" true, "status"
    // "success" or "ok", or a 2xx without a body); false for any other answer and any failure,
    // each logged "[BrandKitRepository] delete error: ...". Never throws.
    QCoro::Task<bool> remove(QString id) const;
    // A streamed multipart POST "/upload/multiple": "files" (the file at filePath, under the file
    // name and MIME type), "fileType" "DOCUMENT" and "metadata" {"tags":["brand-kit"]}. Gives the
    // "id" of the first of data.successful, else of the data list, else of a bare reply list.
    // No id: BrandKitUploadException with the default message; an HTTP failure: one with the
    // error body's "message", "error" or "detail" (the first present), else the default. A
    // failure before the request (an unreadable file) is passed on unchanged.
    QCoro::Task<QString> uploadFile(QString fileName, QString filePath, QString mimeType) const;

    // The body a create or an update sends (name first when given).
    static Json fieldsBody(const BrandKitFields& fields);

private:
    DioClient* m_client;
};
