#pragma once

// How the artifact panel, its views and the editors reach the backend and the local disk: the
// download of an artifact's bytes, the write lease, the save in place, versions, decks, derived
// images, conversion, background removal, conversation bindings, and the save dialog with its
// file names. Every request goes through the shared HTTP client, to the main API unless a full
// URL is given.
//
// Failures: the four typed ones below for the answers callers tell apart (a lock, a stale save,
// an export or removal that is unavailable), ArtifactStateError for everything else an
// operation reports, each with a text written for the user; the operations that must not
// disturb the user (release, bindings, the panel's version listing) log one line and swallow.

#include "models/bound_artifact.h"
#include "models/document_format.h"
#include "net/user_facing_error.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

class DioClient;
struct OpenArtifact;

// The base of the panel's failures: one message, which is also the text shown, and the HTTP
// status when the failure came from an answer.
class ArtifactFailure : public UserFacingError {
public:
    explicit ArtifactFailure(const QString& message, std::optional<int> status = std::nullopt)
        : UserFacingError(message)
        , m_status(status)
    {
    }
    const QString& message() const { return userText(); }
    std::optional<int> status() const { return m_status; }
    // A signed link that ran out or was refused (401, 403, 410): a fresh link may still work.
    bool expiredLink() const { return m_status == 401 || m_status == 403 || m_status == 410; }

private:
    std::optional<int> m_status;
};

// An operation could not do what was asked; the text says why.
class ArtifactStateError : public ArtifactFailure {
public:
    using ArtifactFailure::ArtifactFailure;
};
// The lease was refused (409): someone else is editing the document.
class WriteLeaseLockedException : public ArtifactFailure {
public:
    using ArtifactFailure::ArtifactFailure;
};
// A save in place or a deck save was refused (409): the stored document changed since it was loaded.
class StaleDocumentException : public ArtifactFailure {
public:
    using ArtifactFailure::ArtifactFailure;
};
// A deck export was answered 501: that format cannot be produced now.
class DeckExportUnavailableException : public ArtifactFailure {
public:
    using ArtifactFailure::ArtifactFailure;
};
// Background removal was answered 502: the service is unavailable now.
class BackgroundRemovalUnavailableException : public ArtifactFailure {
public:
    using ArtifactFailure::ArtifactFailure;
};

struct WriteLease {
    QString leaseToken;
    std::optional<QDateTime> expiresAt; // none when missing or unreadable
};

struct DeckVersion {
    QString artifactId; // "" when missing
    std::optional<QString> downloadUrl;
    std::optional<QString> fileName;
    QDateTime boundAt; // the epoch when missing or unreadable
    static DeckVersion fromJson(const Json& row);
};

struct DeckSaveResult {
    QString fileId;
    QString downloadUrl;
    QString fingerprint;
    QString fileName;
};

struct DeckExportResult {
    QString downloadUrl;
    QString fileName;
};

struct ImageDerivedVersionResult {
    BoundArtifact boundArtifact;
};

// Where the user saves a file: the system's save dialog in the app, an answer in tests.
class SaveFileDialog {
public:
    virtual ~SaveFileDialog() = default;
    // The chosen path; none when the user cancelled. The dialog is titled "Save document",
    // suggests the name and allows only files with the extension.
    virtual QCoro::Task<std::optional<QString>> chooseSavePath(QString suggestedName, QString extension) = 0;
};

struct FetchOptions {
    // No bearer token even for the main API.
    bool skipAuth = false;
    bool suppressErrorToast = false;
    std::chrono::milliseconds sendTimeout{15000};
    std::chrono::milliseconds receiveTimeout{30000};
};

class ArtifactIO {
public:
    ArtifactIO() = delete;

    // The client a panel's call goes through. A panel made without one fails the call with the
    // state error "There is no connection to the server here.", as a request that could not be sent.
    static DioClient& clientOf(DioClient* http);

    // The lease of a document: POST "/documents/<id>/write-lease". A 409 throws
    // WriteLeaseLockedException with the server's message, else "This document is being edited
    // by someone else."; a reply without "data"."leaseToken" the state error "Write-lease
    // response missing leaseToken."; other failures pass as they are.
    static QCoro::Task<WriteLease> acquireWriteLease(DioClient& http, QString documentId);
    // DELETE with "X-Lease-Token"; never fails.
    static QCoro::Task<void> releaseWriteLease(DioClient& http, QString documentId, QString leaseToken);

    // The bytes at a URL or main-API path. The bearer token goes only to a path or a URL of the
    // main API's origin (scheme, host and port), and not with skipAuth; other hosts are asked
    // without it, under the client's size cap. Failures become ArtifactStateError with the
    // status when there was one: "Fetch timed out — the storage URL did not respond. URL host:
    // <host>", "Fetch failed (<kind>) for <host>: <message>", "Fetch failed (HTTP <status>) for
    // <host>" and ": " with the first 200 characters of a text body, "Empty response body for
    // <URL without query>".
    static QCoro::Task<QByteArray> fetchUrl(DioClient& http, QString url, FetchOptions options = {});
    // The same request streamed into a new file at filePath (nothing held in memory; a failed
    // transfer leaves no file); gives the bytes written. Fails as fetchUrl does.
    static QCoro::Task<qint64> downloadUrlToFile(DioClient& http, QString url, QString filePath, FetchOptions options = {});
    // Whether the token may go with a request to the URL (see fetchUrl).
    static bool isApiOrigin(const QString& url);

    // PUTs the open artifact's serialised bytes to its source's save URL with its MIME type,
    // "X-Lease-Token" and "X-Expected-Hash" when given; gives the returned "contentHash". A 409
    // throws StaleDocumentException (the server's message, else "This document changed
    // elsewhere. Refresh to see the latest."); other request failures the state error with the
    // server's message, else "Could not save the document.". Refused before any request: a
    // read-only artifact, a source that is not a URL, a URL source without a save URL.
    static QCoro::Task<std::optional<QString>> saveToSource(DioClient& http, const OpenArtifact& open, std::optional<QString> expectedHash,
                                                           std::optional<QString> leaseToken);
    // The bytes saveToSource sends (the state error of a read-only artifact otherwise).
    static QByteArray bytesToSave(const OpenArtifact& open);

    // The versions of a document as bound artifacts; empty on any failure, which is logged.
    static QCoro::Task<QList<BoundArtifact>> fetchVersions(DioClient& http, QString documentId);
    // The versions of a deck; failures as the state error with the server's message, else
    // "Could not load version history.".
    static QCoro::Task<QList<DeckVersion>> listDeckVersions(DioClient& http, QString deckId);

    static QCoro::Task<DeckSaveResult> saveDeck(DioClient& http, Json deckDocument, std::optional<QString> expectedHash, QString deckId);
    static QCoro::Task<DeckSaveResult> revertDeck(DioClient& http, QString deckId, QString versionArtifactId);
    static QCoro::Task<DeckExportResult> exportDeck(DioClient& http, QString deckId, QString format, std::optional<double> scale = std::nullopt);

    static QCoro::Task<ImageDerivedVersionResult> saveImageDerivedVersion(DioClient& http, QByteArray png, std::optional<QString> conversationId,
                                                                          QString parentDocumentId, QString fileName,
                                                                          std::optional<Json> recipe,
                                                                          std::optional<QString> summary);
    static QCoro::Task<QString> removeBackgroundBytes(DioClient& http, QString imageBase64);

    // The markdown converted on the server ("pdf", "docx"); 90 s to answer.
    static QCoro::Task<QByteArray> convertMarkdown(DioClient& http, QString fileName, QString markdown, QString target,
                                                   std::chrono::milliseconds receiveTimeout = std::chrono::seconds(90));

    // Bind and unbind an artifact of a conversation; failures are logged, never passed on.
    static QCoro::Task<void> bindArtifact(DioClient& http, QString conversationId, BoundArtifact artifact);
    static QCoro::Task<void> unbindArtifact(DioClient& http, QString conversationId, QString artifactId);

    // The save dialog: none when cancelled, else the path the bytes were written to (through a
    // QSaveFile). A file that cannot be written is the state error "I couldn't save the file.".
    static QCoro::Task<std::optional<QString>> saveRawBytesAs(SaveFileDialog& dialog, QByteArray bytes, QString extension,
                                                              QString suggestedName);
    static QCoro::Task<std::optional<QString>> saveBytesAs(SaveFileDialog& dialog, QByteArray bytes, QString suggestedName,
                                                           DocumentFormat format);
    static QCoro::Task<std::optional<QString>> exportLocal(SaveFileDialog& dialog, QByteArray bytes, QString title,
                                                           DocumentFormat format);

    // A file name for the title with the format's extension (see documentFilenameWithExtension).
    static QString documentFilename(const QString& title, DocumentFormat format, const QString& suffix = {});
    // Characters no file system takes become "_"; an ending of "." and the extension (any
    // case) goes, else an ending "." + text without a blank (an extension) goes when the dot is
    // not the first character; then the suffix, "." and the extension.
    static QString documentFilenameWithExtension(const QString& name, const QString& extension, const QString& suffix = {});

    // A URL as failure texts and log lines name it: without its query and fragment, so that a
    // signed link's signature is never shown.
    static QString withoutQuery(const QString& url);
};
