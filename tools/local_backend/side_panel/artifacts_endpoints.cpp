// Attachments and artifacts of the chat: the main API's "/upload/multiple" takes a multipart
// form and keeps each file for the rest of the backend's run, serving it back at the URL its
// reply names; a turn asking for a document files its documents in the library.

#include "artifact_replies.h"
#include "side_panel/document_store.h"
#include "local_backend.h"

#include <QDebug>
#include <QHash>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace {
using ArtifactsJson = nlohmann::ordered_json;

// What serveUpload needs to answer for one kept file: the bytes as they came and the type to send
// them with.
struct StoredUpload {
    QByteArray contentType;
    QByteArray bytes;
};

// One table for the whole process, made on the first call and shared by every backend in it,
// unlike the library documents, which each backend keeps for itself. acceptUpload fills it and
// serveUpload reads it; nothing here takes an entry out, so memory grows with each upload.
QHash<QString, StoredUpload>& storedUploads()
{
    static QHash<QString, StoredUpload> uploads;
    return uploads;
}

// Frames an event as a server-sent event: the blank line at the end closes it. dump() without an
// indent escapes line breaks inside strings, so the payload stays on one "data:" line whatever the
// text holds.
QByteArray artifactsEventLine(const ArtifactsJson& event) { return "data: " + QByteArray::fromStdString(event.dump()) + "\n\n"; }

bool artifactsSignedIn(const loopback::Request& request)
{
    const QString auth = request.header(QStringLiteral("Authorization"));
    // "Bearer " is 7 characters long, so a longer header carries at least one character of token.
    // Which token it is makes no difference here.
    return auth.startsWith(QLatin1String("Bearer ")) && auth.size() > 7;
}

loopback::Reply artifactsUnauthorized()
{
    return loopback::Reply::json(401, R"({"error":"unauthorized","message":"Invalid or expired token"})");
}

// One part of a multipart body: its name, its file name (empty for a plain field), its type
// and its bytes.
struct FormPart {
    QString name;
    QString fileName;
    QByteArray contentType;
    QByteArray bytes;
};

// Reads a quoted parameter such as name="files" out of a part's header block. A missing parameter
// and an empty one both give an empty string, which acceptUpload relies on to tell a plain field
// from a file.
QString headerParameter(const QByteArray& headers, const QByteArray& key)
{
    const qsizetype at = headers.indexOf(key + "=\"");
    if (at < 0) return {};
    QByteArray value;
    // Starts behind the key, the equals sign and the opening quote: for name="files" found at 0
    // that is 4 + 2 = 6, the "f". Without a closing quote the value runs to the end of the
    // headers.
    for (qsizetype i = at + key.size() + 2; i < headers.size(); ++i) {
        if (headers[i] == '\\' && i + 1 < headers.size()) {
            // A backslash stands for the character after it, so an escaped quote joins the value
            // instead of ending it.
            value += headers[++i];
        } else if (headers[i] == '"') {
            break;
        } else {
            value += headers[i];
        }
    }
    // fromUtf8 puts a replacement character where bytes are not valid UTF-8, so the name can later
    // go into the JSON reply, whose dump() throws on invalid UTF-8.
    return QString::fromUtf8(value);
}

// Splits the body at its boundary lines and gives the parts in the order sent. A request without a
// boundary gives an empty list, which acceptUpload turns into its 400.
QList<FormPart> formParts(const loopback::Request& request)
{
    QList<FormPart> parts;
    const QString type = request.header(QStringLiteral("Content-Type"));
    const qsizetype at = type.indexOf(QLatin1String("boundary="));
    if (at < 0) return parts;
    // Skips the 9 characters of "boundary=" and takes the rest of the header as the boundary.
    QByteArray boundary = type.mid(at + 9).trimmed().toLatin1();
    if (boundary.startsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray separator = "--" + boundary;
    qsizetype from = request.body.indexOf(separator);
    while (from >= 0) {
        // Steps over the separator and the two bytes after it. With boundary "X" the separator
        // "--X" has 3 bytes, so a part found at 0 starts at 5. After the last part those two bytes
        // are the closing "--"; no further separator follows, and the loop ends.
        const qsizetype start = from + separator.size() + 2;
        // The line break before a separator belongs to the separator, so searching for both
        // together keeps it out of the file's bytes.
        const qsizetype next = request.body.indexOf("\r\n" + separator, start);
        if (next < 0) break;
        const QByteArray raw = request.body.mid(start, next - start);
        // The first blank line ends the part's headers. Later ones are content, and a part without
        // any is passed over.
        const qsizetype split = raw.indexOf("\r\n\r\n");
        if (split >= 0) {
            const QByteArray headers = raw.left(split);
            FormPart part;
            part.name = headerParameter(headers, "name");
            part.fileName = headerParameter(headers, "filename");
            for (const QByteArray& line : headers.split('\n')) {
                if (line.trimmed().toLower().startsWith("content-type:")) part.contentType = line.mid(line.indexOf(':') + 1).trimmed();
            }
            part.bytes = raw.mid(split + 4);
            parts.append(part);
        }
        // Moves past the line break only, so that the next round starts on the separator itself,
        // as the first one did.
        from = next + 2;
    }
    return parts;
}

// Checks the whole form before keeping any of it, so a refused upload leaves nothing stored. Each
// loop parses the body anew, as formParts keeps no result.
loopback::Reply acceptUpload(const loopback::Request& request)
{
    if (!artifactsSignedIn(request)) return artifactsUnauthorized();
    // Counts over the whole run, across requests, so an id is not given twice and a new upload
    // cannot replace an older one in storedUploads().
    static int uploads = 0;
    // A brand kit's files are logos, templates and fonts: past a few megabytes the upload is
    // refused as a real server would, so the kit page's refusal can be tried by hand.
    constexpr qsizetype kBrandKitFileLimit = 5 * 1024 * 1024;
    bool brandKitUpload = false;
    // The metadata is not parsed: the text "brand-kit" anywhere in that field is enough to put the
    // size limit on the form.
    for (const FormPart& part : formParts(request))
        if (part.name == QLatin1String("metadata") && part.bytes.contains("brand-kit")) brandKitUpload = true;
    if (brandKitUpload)
        for (const FormPart& part : formParts(request))
            if (part.name == QLatin1String("files") && part.bytes.size() > kBrandKitFileLimit)
                return loopback::Reply::json(413, R"({"error":"File too large"})");
    ArtifactsJson successful = ArtifactsJson::array();
    // Built from the host the client called, so the URLs in the reply lead back to the same
    // address and port.
    const QString origin = QStringLiteral("http://") + request.header(QStringLiteral("Host"));
    for (const FormPart& part : formParts(request)) {
        if (part.name != QLatin1String("files") || part.fileName.isEmpty()) continue;
        const QString id = QStringLiteral("local-upload-%1").arg(++uploads);
        storedUploads().insert(id, {part.contentType.isEmpty() ? QByteArray("application/octet-stream") : part.contentType, part.bytes});
        // A video saved from the panel's editor ("Save as new document") joins the library.
        if (part.contentType.startsWith("video/")) local_documents::add(LocalBackend::answering(), part.fileName, QStringLiteral("video"), part.contentType, part.bytes);
        // Only the id finds the file again; the name is there for whoever reads the URL. Encoding
        // it keeps a slash or a question mark in the name from changing the URL's shape.
        const QString url = origin + QStringLiteral("/uploads/") + id + QLatin1Char('/')
                          + QString::fromLatin1(QUrl::toPercentEncoding(part.fileName));
        successful.push_back({{"id", id.toStdString()}, {"url", url.toStdString()}, {"fileName", part.fileName.toStdString()},
                              {"size", part.bytes.size()}});
    }
    if (successful.empty()) return loopback::Reply::json(400, R"({"message":"No file in the form."})");
    // "failed" is always empty: parts that are no files were skipped above, not counted as
    // failures. The nested braces become JSON objects because each inner pair starts with a
    // string.
    ArtifactsJson body{{"status", "success"}, {"data", {{"successful", successful}, {"failed", ArtifactsJson::array()}}}};
    return loopback::Reply::json(200, QByteArray::fromStdString(body.dump()));
}

std::optional<loopback::Reply> serveUpload(const loopback::Request& request)
{
    static const QString prefix = QStringLiteral("/uploads/");
    // Takes the segment after the prefix: "/uploads/local-upload-3/logo.png" gives
    // "local-upload-3". The file name behind it is not compared.
    const QString id = request.path.mid(prefix.size()).section(QLatin1Char('/'), 0, 0);
    const auto it = storedUploads().constFind(id);
    if (it == storedUploads().constEnd()) return loopback::Reply::json(404, R"({"message":"No such file."})");
    return loopback::Reply::text(200, it->bytes, it->contentType);
}

// An empty result means that this area has no answer for the request, as opposed to a 404 it gives
// itself for an unknown upload id.
std::optional<loopback::Reply> handleArtifactsArea(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    if (request.method == QLatin1String("POST") && request.path == QLatin1String("/upload/multiple")) return acceptUpload(request);
    if (request.method == QLatin1String("GET") && request.path.startsWith(QLatin1String("/uploads/"))) return serveUpload(request);
    return std::nullopt;
}
} // namespace

namespace local_artifacts {

// Files both documents first, then writes the events from the records that gives, so ids, links
// and hashes in the events match the library. Turn 3 makes "Launch plan v3.md" and "Launch budget
// v3.csv".
WrittenDocument writeDocument(LocalBackend& backend, int turn, int port)
{
    const QString n = QString::number(turn);
    WrittenDocument written;
    const auto file = [&](const QString& fileName, const char* kind, const QByteArray& type, const QByteArray& bytes) {
        // Must come first: the link and the hash are both looked up by the id it returns.
        const std::string id = local_documents::add(backend, fileName, QString::fromLatin1(kind), type, bytes);
        // The false signs a link that has already run out, so opening it gives 410 and a fresh one
        // has to be fetched.
        written.artifacts.push_back({id, kind, fileName.toStdString(), local_documents::storageLink(backend, id, port, false),
                                     local_documents::contentHash(backend, id)});
    };
    file(QStringLiteral("Launch plan v") + n + QStringLiteral(".md"), "markdown", "text/markdown; charset=utf-8",
         "# Launch plan\n\n1. Announce the date on the newsletter\n2. Brief the press list\n"
         "3. Open the sign-ups on launch morning\n");
    file(QStringLiteral("Launch budget v") + n + QStringLiteral(".csv"), "csv", "text/csv",
         "item,owner,amount\r\nVenue,Ana,1200\r\nPress kit,Ben,300\r\nSign-up page,Chloe,450");
    // The same id goes into the execution event and the result event, which is what ties the two
    // together.
    const std::string call = "doc-" + std::to_string(turn);
    // artifacts[0] is the markdown plan because it was filed first; the order of the two calls
    // above matters here.
    written.events << artifactsEventLine(ArtifactsJson{
        {"metadata", {{"type", "tool_execution"}, {"toolCallId", call},
                      {"data", {{"toolName", "create_artifact"}, {"status", "executing"},
                                {"args", {{"fileName", written.artifacts[0].fileName}, {"kind", "markdown"}, {"summary", "Launch plan"}}}}}}},
        {"text", "Writing the document"}});
    written.events << artifactsEventLine(ArtifactsJson{
        {"metadata", {{"type", "tool_result"}, {"toolCallId", call}, {"durationMs", 1200}, {"status", "ok"}, {"resultDigest", "2 documents"}}}});
    ArtifactsJson bound = ArtifactsJson::array();
    for (const WrittenArtifact& a : written.artifacts) {
        // The fingerprint is the hash of the content just filed, the value a save in place has to
        // send as its expected hash until the document changes.
        bound.push_back({{"artifactId", a.artifactId}, {"kind", a.kind}, {"fileName", a.fileName}, {"role", "CREATED"},
                         {"downloadUrl", a.downloadUrl}, {"fingerprint", a.fingerprint}});
    }
    written.events << artifactsEventLine(ArtifactsJson{{"metadata", {{"type", "artifacts"}, {"artifacts", bound}}}});
    return written;
}

std::string documentAnswer() { return "I've written the launch plan and its budget; the plan is open beside the chat."; }

} // namespace local_artifacts

LOCAL_BACKEND_ENDPOINTS(artifacts, handleArtifactsArea)
