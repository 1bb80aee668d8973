/*
 * Carries out the panel's operations as HTTP requests and local file writes, and turns failed
 * answers into errors with text for the user. Most calls build a RequestOptions, send it through
 * sendOr, then read the reply's "data" with dataOf and textAt into a small result. Fetches by URL
 * take their own path, where one helper builds the request and another words the failure. A lease
 * token from acquireWriteLease is handed back by the caller to saveToSource and releaseWriteLease,
 * as nothing is kept here between calls. The client and dialog are held by reference across waits,
 * so they must outlive the task.
 */
#include "services/artifact_panel/artifact_io.h"

#include "net/dio_client.h"
#include "net/http_types.h"
#include "services/artifact_panel/artifact.h"
#include "services/artifact_panel/open_artifact.h"
#include "utils/json.h"
#include "utils/log_categories.h"

#include <QFile>
#include <QSaveFile>
#include <QUrl>

namespace {

// An id placed in a request path, encoded as one segment.
QString segment(const QString& id)
{
    // The slash is encoded too, so an id "a/b" becomes "a%2Fb" and cannot add a segment to the
    // path.
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QString documentPath(const QString& id, const char* tail = "")
{
    return QStringLiteral("/documents/") + segment(id) + QLatin1String(tail);
}

// The data object of a reply body; null when there is none.
const Json* dataOf(const Json& body)
{
    // The pointer given back points into the body, so the reply must stay alive while it is used.
    // Callers keep the response in a local for that reason. An explicit JSON null counts as no
    // data.
    const Json* data = json::findExact(body, "data");
    return data && !data->is_null() ? data : nullptr;
}

// "message", else "error", of an error reply's JSON object, when text.
std::optional<QString> serverMessage(const HttpFailure& failure)
{
    const Json body = failure.body();
    if (!body.is_object()) return std::nullopt;
    for (const char* key : {"message", "error"}) {
        // A key whose value is not text is passed over, so {"message": 5, "error": "Full"} gives
        // "Full".
        const Json* value = json::findExact(body, key);
        if (value && value->is_string()) return json::toQt(value->get<std::string>());
    }
    return std::nullopt;
}

QString messageOr(const HttpFailure& failure, const char* fallback)
{
    return serverMessage(failure).value_or(QString::fromUtf8(fallback));
}

std::optional<QString> textAt(const Json& obj, const char* key)
{
    // A value of another JSON type is treated like a missing one, so a number under the key gives
    // none rather than an exception. An empty string still counts as present.
    const Json* value = json::findExact(obj, key);
    if (!value || !value->is_string()) return std::nullopt;
    return json::toQt(value->get<std::string>());
}

QString describe(const std::exception& error)
{
    // HTTP failures go through the shared log formatter, which takes an exception pointer, hence
    // the wrapping. Other exceptions give their own what() text.
    if (const auto* http = dynamic_cast<const HttpFailure*>(&error)) return httpFailureForLog(std::make_exception_ptr(*http));
    return QString::fromUtf8(error.what());
}

// Sends the request. A failed answer with `typedStatus` becomes the Typed failure (the server's
// message, else typedText); any other failed request the state error with the server's message,
// else otherText. Other failures pass as they are.
template<typename Typed = void>
QCoro::Task<HttpResponse> sendOr(DioClient& http, RequestOptions request, const char* otherText, int typedStatus = 0, const char* typedText = nullptr)
{
    // The request is taken by value and moved on, so it lives in this coroutine and not in the
    // caller's temporary. The two texts are bare pointers that are read only after the wait, so
    // callers must pass string literals or text that lasts as long.
    try {
        QCoro::Task<HttpResponse> sending = http.send(std::move(request));
        co_return co_await std::move(sending);
    } catch (const HttpFailure& failure) {
        // With Typed left as void there is nothing to throw, and the branch is dropped at compile
        // time. Callers that name a Typed must also give typedStatus and typedText, as the
        // defaults 0 and null are meant for the void form.
        if constexpr (!std::is_void_v<Typed>) {
            if (failure.statusCode() == typedStatus) throw Typed(messageOr(failure, typedText), typedStatus);
        }
        // The status may be empty, when the request failed without an answer. It is passed on as
        // it is, so ArtifactFailure::status() then gives none.
        throw ArtifactStateError(messageOr(failure, otherText), failure.statusCode());
    }
}

} // namespace

QString ArtifactIO::withoutQuery(const QString& url)
{
    const QUrl parsed(url);
    if (!parsed.isValid()) {
        // Text that QUrl cannot parse is cut by hand at whichever mark comes first. The cut starts
        // at the full length, so text with neither mark is returned whole; with "?" at 12 and "#"
        // at 20 the first 12 characters remain.
        qsizetype cut = url.size();
        for (QChar mark : {QLatin1Char('?'), QLatin1Char('#')}) {
            const qsizetype at = url.indexOf(mark);
            if (at >= 0) cut = std::min(cut, at);
        }
        return url.left(cut);
    }
    // Besides the query and the fragment, a user name and password in front of the host are
    // dropped, as the result goes into messages.
    return parsed.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

// --- Lease ---

DioClient& ArtifactIO::clientOf(DioClient* http)
{
    if (!http) throw ArtifactStateError(QStringLiteral("There is no connection to the server here."));
    return *http;
}

QCoro::Task<WriteLease> ArtifactIO::acquireWriteLease(DioClient& http, QString documentId)
{
    HttpResponse response;
    try {
        // Sent directly and not through sendOr, which would turn every other HTTP failure into an
        // ArtifactStateError. Here they are rethrown unchanged, so callers still see the
        // HttpFailure.
        response = co_await http.send(RequestOptions::post(documentPath(documentId, "/write-lease")));
    } catch (const HttpFailure& failure) {
        if (failure.statusCode() == 409)
            throw WriteLeaseLockedException(messageOr(failure, "This document is being edited by someone else."), 409);
        throw;
    }
    const Json* data = dataOf(response.data);
    const std::optional<QString> token = data ? textAt(*data, "leaseToken") : std::nullopt;
    // A token also proves that data is not null, which the read of "expiresAt" below relies on.
    // The expiry is optional: a lease without one is still returned.
    if (!token) throw ArtifactStateError(QStringLiteral("Write-lease response missing leaseToken."));
    WriteLease lease{*token, std::nullopt};
    if (const std::optional<QString> expires = textAt(*data, "expiresAt")) lease.expiresAt = json::parseIsoTime(*expires);
    co_return lease;
}

QCoro::Task<void> ArtifactIO::releaseWriteLease(DioClient& http, QString documentId, QString leaseToken)
{
    // Catches everything, not only HTTP failures, so a caller can release during its own cleanup
    // without a new error replacing the first one.
    try {
        co_await http.send(RequestOptions::del(documentPath(documentId, "/write-lease"))
                                      .withHeader(QStringLiteral("X-Lease-Token"), leaseToken));
    } catch (...) {
        // The lease runs out on the server anyway.
    }
}

// --- Downloads ---

bool ArtifactIO::isApiOrigin(const QString& url)
{
    const QUrl parsed(url);
    if (!parsed.isValid() || parsed.scheme().isEmpty()) return true;
    const QUrl api(DioClient::baseUrlFor(MicroserviceHost::api));
    if (api.host().isEmpty()) return false;
    const auto port = [](const QUrl& u) { return u.port(u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80); };
    return parsed.scheme().compare(api.scheme(), Qt::CaseInsensitive) == 0 && parsed.host().compare(api.host(), Qt::CaseInsensitive) == 0
        && port(parsed) == port(api);
}

namespace {

RequestOptions artifactFetchRequest(const QString& url, const FetchOptions& options)
{
    RequestOptions request = RequestOptions::get(url);
    // Decided per URL: the caller can ask for no token, but cannot ask for one to go to a URL that
    // isApiOrigin turns down.
    request.flags.skipAuthInterceptor = options.skipAuth || !ArtifactIO::isApiOrigin(url);
    request.flags.suppressErrorToast = options.suppressErrorToast;
    request.sendTimeout = options.sendTimeout;
    request.receiveTimeout = options.receiveTimeout;
    return request;
}

// The state error of a failed fetch of the URL.
ArtifactStateError artifactFetchFailure(const HttpFailure& failure, const QString& url)
{
    const QString host = QUrl(url).host();
    switch (failure.kind()) {
    case FailureKind::connectionTimeout:
    case FailureKind::sendTimeout:
    case FailureKind::receiveTimeout:
        return ArtifactStateError(QStringLiteral("Fetch timed out — the storage URL did not respond. URL host: ")
                                  + (host.isEmpty() ? QStringLiteral("unknown") : host));
    default:
        break;
    }
    const QString where = host.isEmpty() ? QStringLiteral("url") : host;
    const std::optional<int> status = failure.statusCode();
    // No status means that no answer came, so the failure's kind and own message are all there is
    // to report. This must be settled before the status is read below.
    if (!status) {
        return ArtifactStateError(QStringLiteral("Fetch failed (") + failureKindName(failure.kind()) + QStringLiteral(") for ") + where
                                  + QStringLiteral(": ") + (failure.message().isEmpty() ? QStringLiteral("unknown error") : failure.message()));
    }
    QString text = QStringLiteral("Fetch failed (HTTP ") + QString::number(*status) + QStringLiteral(") for ") + where;
    const Json body = failure.body();
    // Only a body that is plain text is quoted, and the cut at 200 characters keeps a long error
    // page from filling the message. A JSON object is left out.
    if (body.is_string()) text += QStringLiteral(": ") + json::toQt(body.get<std::string>()).left(200);
    // The status travels with the error because expiredLink() judges by it: a 403 here tells the
    // caller that a fresh link may work.
    return ArtifactStateError(text, *status);
}

} // namespace

QCoro::Task<QByteArray> ArtifactIO::fetchUrl(DioClient& http, QString url, FetchOptions options)
{
    HttpResponse response;
    try {
        QCoro::Task<HttpResponse> fetching = http.send(artifactFetchRequest(url, options));
        response = co_await std::move(fetching);
    } catch (const HttpFailure& failure) {
        throw artifactFetchFailure(failure, url);
    }
    // An answer that succeeded but carries no bytes is a failure too, so callers never receive an
    // empty array. The URL is named without its query.
    if (response.bytes.isEmpty()) throw ArtifactStateError(QStringLiteral("Empty response body for ") + withoutQuery(url));
    co_return response.bytes;
}

QCoro::Task<qint64> ArtifactIO::downloadUrlToFile(DioClient& http, QString url, QString filePath, FetchOptions options)
{
    // The coroutine holds its own share of the engine, so the engine stays alive until the
    // transfer ends.
    const std::shared_ptr<HttpEngine> engine = http.sharedEngine();
    qint64 written = 0;
    try {
        QCoro::Task<qint64> downloading = engine->download(artifactFetchRequest(url, options), filePath);
        written = co_await std::move(downloading);
    } catch (const HttpFailure& failure) {
        throw artifactFetchFailure(failure, url);
    }
    // An empty transfer succeeds as far as the engine is concerned and can leave a file of zero
    // length. It is removed before the throw, so that a failed download leaves nothing behind, as
    // with other failures.
    if (written == 0) {
        QFile::remove(filePath);
        throw ArtifactStateError(QStringLiteral("Empty response body for ") + withoutQuery(url));
    }
    co_return written;
}

// --- Saving in place ---

QByteArray ArtifactIO::bytesToSave(const OpenArtifact& open)
{
    // The cast gives null both for a missing artifact and for one that is not editable, and a
    // known format is required as well. saveToSource relies on that check when it reads the format
    // for the MIME type.
    const auto* editable = qobject_cast<const EditableArtifact*>(open.artifact.data());
    if (!editable || !open.format) throw ArtifactStateError(QStringLiteral("Read-only artifact has no bytes to save."));
    return editable->serialize();
}

QCoro::Task<std::optional<QString>> ArtifactIO::saveToSource(DioClient& http, const OpenArtifact& open, std::optional<QString> expectedHash,
                                                             std::optional<QString> leaseToken)
{
    // Everything the request needs is read before the first wait: the record may not outlive it.
    const QByteArray bytes = bytesToSave(open);
    const auto* url = std::get_if<UrlSource>(&open.source);
    if (!url) throw ArtifactStateError(QStringLiteral("Source InlineSource is not saveable in place."));
    if (!url->saveUrl || url->saveUrl->isEmpty())
        throw ArtifactStateError(QStringLiteral("Document has no save URL. Use Save as… instead."));
    RequestOptions request = RequestOptions::put(*url->saveUrl);
    request.rawBody = bytes;
    request.contentType = document_format::mimeType(*open.format);
    if (leaseToken) request.headers.set(QStringLiteral("X-Lease-Token"), *leaseToken);
    if (expectedHash) request.headers.set(QStringLiteral("X-Expected-Hash"), *expectedHash);
    // The 409 becomes its own type so that the caller can offer a refresh instead of a plain
    // error.
    const HttpResponse response = co_await sendOr<StaleDocumentException>(http,
        std::move(request), "Could not save the document.", 409, "This document changed elsewhere. Refresh to see the latest.");
    const Json* data = dataOf(response.data);
    // None does not mean that the save failed, only that the reply named no hash. A caller that
    // chains saves passes this value as the next expectedHash.
    co_return data ? textAt(*data, "contentHash") : std::nullopt;
}

// --- Versions ---

namespace {

// The object rows of a version list; the state error when "data" is not a list.
QList<Json> versionRows(const HttpResponse& response)
{
    const Json* data = dataOf(response.data);
    // An empty list is a valid answer and gives no rows; only a missing, null or non-list "data"
    // throws. Rows that are not objects are skipped, so one bad entry does not lose the rest.
    if (!data || !data->is_array()) throw ArtifactStateError(QStringLiteral("Version list response missing data."));
    QList<Json> rows;
    for (const Json& row : *data) {
        if (row.is_object()) rows.append(row);
    }
    return rows;
}

} // namespace

QCoro::Task<QList<BoundArtifact>> ArtifactIO::fetchVersions(DioClient& http, QString documentId)
{
    try {
        const HttpResponse response = co_await http.send(
            RequestOptions::get(documentPath(documentId, "/versions")).withFlags(RequestFlags{.suppressErrorToast = true}));
        // The list is local to the try, so a failure halfway drops the rows already read: the
        // caller gets the full list or an empty one.
        QList<BoundArtifact> versions;
        for (const Json& row : versionRows(response)) versions.append(BoundArtifact::fromJson(row));
        co_return versions;
    } catch (const std::exception& error) {
        qCDebug(lcUi).noquote() << QStringLiteral("[ArtifactIO] fetchVersions(") + documentId + QStringLiteral(") failed: ") + describe(error);
    }
    co_return {};
}

DeckVersion DeckVersion::fromJson(const Json& row)
{
    DeckVersion version;
    version.artifactId = textAt(row, "artifactId").value_or(QString());
    version.downloadUrl = textAt(row, "downloadUrl");
    version.fileName = textAt(row, "fileName");
    const std::optional<QString> boundAt = textAt(row, "boundAt");
    const std::optional<QDateTime> parsed = boundAt ? json::parseIsoTime(*boundAt) : std::nullopt;
    // A fallback date rather than none keeps the field comparable: a version without a readable
    // time counts as the oldest when sorted by it.
    version.boundAt = parsed.value_or(QDateTime::fromMSecsSinceEpoch(0));
    return version;
}

QCoro::Task<QList<DeckVersion>> ArtifactIO::listDeckVersions(DioClient& http, QString deckId)
{
    // Unlike fetchVersions, which reads the same endpoint, this reports a failure to the caller
    // instead of logging it and giving an empty list.
    const HttpResponse response = co_await sendOr(http, RequestOptions::get(documentPath(deckId, "/versions")), "Could not load version history.");
    QList<DeckVersion> versions;
    for (const Json& row : versionRows(response)) versions.append(DeckVersion::fromJson(row));
    co_return versions;
}

// --- Decks ---

namespace {

DeckSaveResult deckSaveResult(const HttpResponse& response, const char* missing)
{
    const Json* data = dataOf(response.data);
    // Only a missing data object is an error. Single fields that are absent come back as "", so
    // callers must check a field before relying on it.
    if (!data || !data->is_object()) throw ArtifactStateError(QString::fromUtf8(missing));
    return DeckSaveResult{textAt(*data, "fileId").value_or(QString()), textAt(*data, "downloadUrl").value_or(QString()),
                          textAt(*data, "fingerprint").value_or(QString()), textAt(*data, "fileName").value_or(QString())};
}

} // namespace

QCoro::Task<DeckSaveResult> ArtifactIO::saveDeck(DioClient& http, Json deckDocument, std::optional<QString> expectedHash, QString deckId)
{
    Json body = Json::object();
    // The deck is moved and not copied into the body, since a whole document can be large. The
    // parameter is empty from here on.
    body["docJson"] = std::move(deckDocument);
    RequestOptions request = RequestOptions::put(QStringLiteral("/documents/deck/") + segment(deckId)).withJson(std::move(body));
    if (expectedHash) request.headers.set(QStringLiteral("X-Expected-Hash"), *expectedHash);
    // The deck editor words every failure itself (a toast, or the conflict's dialog).
    request.flags.suppressErrorToast = true;
    const HttpResponse response = co_await sendOr<StaleDocumentException>(http,
        std::move(request), "Could not save the presentation.", 409, "This presentation changed elsewhere. Reload to get the latest version.");
    co_return deckSaveResult(response, "Save response missing data.");
}

QCoro::Task<DeckSaveResult> ArtifactIO::revertDeck(DioClient& http, QString deckId, QString versionArtifactId)
{
    const HttpResponse response = co_await sendOr(http,
        RequestOptions::post(QStringLiteral("/documents/deck/") + segment(deckId) + QStringLiteral("/revert/") + segment(versionArtifactId)),
        "Could not revert the presentation.");
    co_return deckSaveResult(response, "Revert response missing data.");
}

QCoro::Task<DeckExportResult> ArtifactIO::exportDeck(DioClient& http, QString deckId, QString format, std::optional<double> scale)
{
    RequestOptions request = RequestOptions::post(QStringLiteral("/documents/deck/") + segment(deckId) + QStringLiteral("/export"));
    request.withQuery(QStringLiteral("format"), format);
    // The shortest form is sent: 2.0 becomes "2" and 1.5 becomes "1.5". Without a scale the
    // parameter is left out altogether.
    if (scale) request.withQuery(QStringLiteral("scale"), QString::number(*scale));
    const HttpResponse response = co_await sendOr<DeckExportUnavailableException>(http,
        std::move(request), "Could not export the presentation.", 501, "That export format is not available right now.");
    const Json* data = dataOf(response.data);
    if (!data || !data->is_object()) throw ArtifactStateError(QStringLiteral("Export response missing data."));
    co_return DeckExportResult{textAt(*data, "downloadUrl").value_or(QString()), textAt(*data, "fileName").value_or(QString())};
}

// --- Images ---

QCoro::Task<ImageDerivedVersionResult> ArtifactIO::saveImageDerivedVersion(DioClient& http, QByteArray png, std::optional<QString> conversationId,
                                                                            QString parentDocumentId, QString fileName,
                                                                            std::optional<Json> recipe, std::optional<QString> summary)
{
    Json body = Json::object();
    // The image travels as Base64 inside the JSON, which makes it about a third larger: 3 bytes
    // become 4 characters.
    json::put(body, "imageBase64", QString::fromLatin1(png.toBase64()));
    json::put(body, "fileName", fileName);
    if (conversationId) json::put(body, "conversationId", *conversationId);
    if (recipe) body["recipeJson"] = *recipe;
    // A summary of blanks alone is treated as not given. Otherwise it is sent trimmed, so "
    // Cropped " goes out as "Cropped".
    if (summary && !summary->trimmed().isEmpty()) json::put(body, "summary", summary->trimmed());
    const HttpResponse response = co_await sendOr(http,
        RequestOptions::postJson(documentPath(parentDocumentId, "/derived-version"), std::move(body)).withFlags(RequestFlags{.suppressErrorToast = true}),
        "Could not save this image.");
    if (response.data.is_null()) throw ArtifactStateError(QStringLiteral("Save response was empty."));
    // This reply holds its result at the top level and not under "data", so dataOf is not used
    // here.
    const Json* bound = json::findExact(response.data, "boundArtifact");
    if (!bound || !bound->is_object()) throw ArtifactStateError(QStringLiteral("Response missing boundArtifact."));
    co_return ImageDerivedVersionResult{BoundArtifact::fromJson(*bound)};
}

QCoro::Task<QString> ArtifactIO::removeBackgroundBytes(DioClient& http, QString imageBase64)
{
    Json body = Json::object();
    json::put(body, "imageBase64", imageBase64);
    const HttpResponse response = co_await sendOr<BackgroundRemovalUnavailableException>(http,
        RequestOptions::postJson(QStringLiteral("/media/remove-background-bytes"), std::move(body)).withFlags(RequestFlags{.suppressErrorToast = true}),
        "Could not remove the background.", 502, "Could not remove the background right now. Please try again.");
    const Json* data = dataOf(response.data);
    const std::optional<QString> image = data ? textAt(*data, "imageBase64") : std::nullopt;
    // Missing and empty are refused alike, so a returned string always has content. It is still
    // Base64; decoding is left to the caller.
    if (!image || image->isEmpty()) throw ArtifactStateError(QStringLiteral("Background-removal response was empty."));
    co_return *image;
}

// --- Conversion ---

QCoro::Task<QByteArray> ArtifactIO::convertMarkdown(DioClient& http, QString fileName, QString markdown, QString target,
                                                    std::chrono::milliseconds receiveTimeout)
{
    Json body = Json::object();
    json::put(body, "markdown", markdown);
    json::put(body, "target", target);
    json::put(body, "fileName", fileName);
    RequestOptions request = RequestOptions::postJson(QStringLiteral("/documents/convert"), std::move(body));
    request.flags.suppressErrorToast = true;
    request.sendTimeout = std::chrono::seconds(15);
    request.receiveTimeout = receiveTimeout;
    const HttpResponse response = co_await sendOr(http, std::move(request), "Conversion failed.");
    // The converted file is the raw body of the answer, so it is read from bytes and not from the
    // parsed JSON.
    if (response.bytes.isEmpty()) throw ArtifactStateError(QStringLiteral("Conversion returned an empty file."));
    co_return response.bytes;
}

// --- Bindings ---

QCoro::Task<void> ArtifactIO::bindArtifact(DioClient& http, QString conversationId, BoundArtifact artifact)
{
    try {
        co_await http.send(RequestOptions::postJson(QStringLiteral("/conversations/") + segment(conversationId) + QStringLiteral("/artifacts"),
                                                           artifact.toJson())
                                      .withFlags(RequestFlags{.suppressErrorToast = true}));
    } catch (const std::exception& error) {
        // A failed binding ends here with a debug line. The caller cannot tell it from a success
        // and must not build on the binding existing.
        qCDebug(lcUi).noquote() << QStringLiteral("[ArtifactIO] bindArtifact failed (non-fatal): ") + describe(error);
    }
}

QCoro::Task<void> ArtifactIO::unbindArtifact(DioClient& http, QString conversationId, QString artifactId)
{
    try {
        co_await http.send(RequestOptions::del(QStringLiteral("/conversations/") + segment(conversationId)
                                                      + QStringLiteral("/artifacts/") + segment(artifactId))
                                      .withFlags(RequestFlags{.suppressErrorToast = true}));
    } catch (const std::exception& error) {
        qCDebug(lcUi).noquote() << QStringLiteral("[ArtifactIO] unbindArtifact failed (non-fatal): ") + describe(error);
    }
}

// --- Local files ---

QCoro::Task<std::optional<QString>> ArtifactIO::saveRawBytesAs(SaveFileDialog& dialog, QByteArray bytes, QString extension,
                                                               QString suggestedName)
{
    const std::optional<QString> path = co_await dialog.chooseSavePath(suggestedName, extension);
    if (!path) co_return std::nullopt;
    // QSaveFile writes to a temporary file and replaces the target only in commit(). If opening,
    // writing or committing fails, the throw destroys it uncommitted and a file already at that
    // path keeps its old content.
    QSaveFile file(*path);
    // The order matters, as each step runs only if the one before succeeded. A short write counts
    // as a failure, so a truncated file is not committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ArtifactStateError(QStringLiteral("I couldn't save the file."));
    co_return path;
}

QCoro::Task<std::optional<QString>> ArtifactIO::saveBytesAs(SaveFileDialog& dialog, QByteArray bytes, QString suggestedName,
                                                            DocumentFormat format)
{
    co_return co_await saveRawBytesAs(dialog, std::move(bytes), document_format::extension(format), std::move(suggestedName));
}

QCoro::Task<std::optional<QString>> ArtifactIO::exportLocal(SaveFileDialog& dialog, QByteArray bytes, QString title,
                                                            DocumentFormat format)
{
    co_return co_await saveBytesAs(dialog, std::move(bytes), documentFilename(title, format), format);
}

QString ArtifactIO::documentFilename(const QString& title, DocumentFormat format, const QString& suffix)
{
    return documentFilenameWithExtension(title, document_format::extension(format), suffix);
}

QString ArtifactIO::documentFilenameWithExtension(const QString& name, const QString& extension, const QString& suffix)
{
    QString base = name;
    for (QChar& c : base) {
        // Done before the ending is looked at, so "Q1/Q2: plan.PDF" is "Q1_Q2_ plan.PDF" by then.
        // With the extension "pdf" it ends as "Q1_Q2_ plan.pdf".
        if (QStringView(u"\\/:*?\"<>|").contains(c)) c = QLatin1Char('_');
    }
    const QString ending = QLatin1Char('.') + extension.toLower();
    if (base.toLower().endsWith(ending)) {
        base.chop(ending.size());
    } else {
        // Only an ending without a blank is an extension: "Ch. 3 outline" keeps its text.
        const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
        // For "notes.md" saved as pdf the dot is at 5 and "md" has no blank, so "notes.pdf"
        // results. A dot at 0 stays, which makes ".env" into ".env.pdf" and not a name without a
        // base.
        if (dot > 0 && !QStringView(base).sliced(dot + 1).contains(QLatin1Char(' '))) base.truncate(dot);
    }
    return base + suffix + QLatin1Char('.') + extension;
}
