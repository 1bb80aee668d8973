// Attachments, artifacts and runs of the chat: the main API's "/upload/multiple" takes a
// multipart form and keeps each file for the rest of the backend's run, serving it back at the
// URL its reply names; the AI service answers "/conversation/<id>/run-status" (a run counts as
// active for a while after a turn that asks for a long task) and "/conversation/stop", and
// serves the documents that a turn asking for a document writes.

#include "artifact_replies.h"
#include "local_backend.h"

#include <QDateTime>
#include <QHash>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace {
using ArtifactsJson = nlohmann::ordered_json;

// Keeps uploads, written documents and running turns in memory, in maps keyed by id, and answers
// the HTTP requests that fill or read them. A multipart POST is cut into parts, each file goes
// into the upload map, and the URL in the reply carries the id that a later GET looks up.
// Documents come in another way: writeDocument stores the text and builds events whose link leads
// back to handleArtifactsArea. markRunActive sets a deadline that the run-status route compares
// with the clock and the stop route erases. The maps have no lock, so their callers need to share
// one thread.
struct StoredUpload {
    QByteArray contentType;
    QByteArray bytes;
};

QHash<QString, StoredUpload>& storedUploads()
{
    static QHash<QString, StoredUpload> uploads;
    return uploads;
}

// Maps a conversation id to the time its run ends, in milliseconds since the epoch. A deadline
// that has passed stays in the map and simply compares as inactive.
QHash<QString, qint64>& activeRunsUntil()
{
    static QHash<QString, qint64> runs;
    return runs;
}

// Maps an artifact id, such as "local-artifact-3", to the markdown text served for it.
QHash<QString, QByteArray>& writtenDocuments()
{
    static QHash<QString, QByteArray> documents;
    return documents;
}

// Frames one server-sent event: the blank line ends it. dump() without an indent escapes line
// breaks inside strings, so the JSON stays on the single "data:" line.
QByteArray artifactsEventLine(const ArtifactsJson& event) { return "data: " + QByteArray::fromStdString(event.dump()) + "\n\n"; }

bool artifactsSignedIn(const loopback::Request& request)
{
    const QString auth = request.header(QStringLiteral("Authorization"));
    // "Bearer " is 7 characters long, so a size above 7 means that something follows it. The token
    // itself is not looked up here.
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

// Reads a quoted parameter out of a part's headers by searching for key=" and taking the first
// match. Since filename=" also contains name=", a lookup of "name" relies on the name parameter
// standing before the file name. A missing key gives an empty string.
QString headerParameter(const QByteArray& headers, const QByteArray& key)
{
    const qsizetype at = headers.indexOf(key + "=\"");
    if (at < 0) return {};
    QByteArray value;
    // The 2 skips the equals sign and the opening quote. A backslash makes the next character
    // literal, so a\"b is read as a"b and does not end at the inner quote.
    for (qsizetype i = at + key.size() + 2; i < headers.size(); ++i) {
        if (headers[i] == '\\' && i + 1 < headers.size()) {
            value += headers[++i];
        } else if (headers[i] == '"') {
            break;
        } else {
            value += headers[i];
        }
    }
    return QString::fromUtf8(value);
}

// Splits the body at its boundary lines and returns the parts in the order sent. Without a
// boundary in the Content-Type the list is empty, which acceptUpload turns into a 400.
QList<FormPart> formParts(const loopback::Request& request)
{
    QList<FormPart> parts;
    const QString type = request.header(QStringLiteral("Content-Type"));
    const qsizetype at = type.indexOf(QLatin1String("boundary="));
    if (at < 0) return parts;
    // Takes the rest of the header as the boundary, so it has to be the last parameter; quotes
    // around it are dropped.
    QByteArray boundary = type.mid(at + 9).trimmed().toLatin1();
    if (boundary.startsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray separator = "--" + boundary;
    qsizetype from = request.body.indexOf(separator);
    while (from >= 0) {
        // The 2 steps over the line break after the separator. After the closing separator it
        // steps over the final "--" instead; no further separator is found then and the loop ends.
        const qsizetype start = from + separator.size() + 2;
        // The line break before a separator belongs to the separator, not to the file. Searching
        // for both together keeps it out of the part, so the stored bytes match what was sent.
        const qsizetype next = request.body.indexOf("\r\n" + separator, start);
        if (next < 0) break;
        const QByteArray raw = request.body.mid(start, next - start);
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
        // Moves past the line break only, so that the next round starts on the separator just
        // found.
        from = next + 2;
    }
    return parts;
}

loopback::Reply acceptUpload(const loopback::Request& request)
{
    if (!artifactsSignedIn(request)) return artifactsUnauthorized();
    // Counts for the life of the process, so two uploads of the same file name get different ids
    // and neither replaces the other.
    static int uploads = 0;
    ArtifactsJson successful = ArtifactsJson::array();
    // Builds the links from the Host header, so they lead back to the address the client itself
    // used.
    const QString origin = QStringLiteral("http://") + request.header(QStringLiteral("Host"));
    for (const FormPart& part : formParts(request)) {
        // Plain fields, and parts under another name, are passed over without an entry in the
        // "failed" list.
        if (part.name != QLatin1String("files") || part.fileName.isEmpty()) continue;
        const QString id = QStringLiteral("local-upload-%1").arg(++uploads);
        storedUploads().insert(id, {part.contentType.isEmpty() ? QByteArray("application/octet-stream") : part.contentType, part.bytes});
        // Only the id is used to find the file again; the encoded name at the end is there for the
        // reader of the URL.
        const QString url = origin + QStringLiteral("/uploads/") + id + QLatin1Char('/')
                          + QString::fromLatin1(QUrl::toPercentEncoding(part.fileName));
        successful.push_back({{"id", id.toStdString()}, {"url", url.toStdString()}, {"fileName", part.fileName.toStdString()},
                              {"size", part.bytes.size()}});
    }
    if (successful.empty()) return loopback::Reply::json(400, R"({"message":"No file in the form."})");
    ArtifactsJson body{{"status", "success"}, {"data", {{"successful", successful}, {"failed", ArtifactsJson::array()}}}};
    return loopback::Reply::json(200, QByteArray::fromStdString(body.dump()));
}

std::optional<loopback::Reply> serveUpload(const loopback::Request& request)
{
    static const QString prefix = QStringLiteral("/uploads/");
    // Takes the first segment after the prefix: "/uploads/local-upload-3/a.txt" gives
    // "local-upload-3".
    const QString id = request.path.mid(prefix.size()).section(QLatin1Char('/'), 0, 0);
    const auto it = storedUploads().constFind(id);
    if (it == storedUploads().constEnd()) return loopback::Reply::json(404, R"({"message":"No such file."})");
    return loopback::Reply::text(200, it->bytes, it->contentType);
}

// Routes by service first, then by method and path. An empty optional means that the request
// matches none of these routes.
std::optional<loopback::Reply> handleArtifactsArea(const QString& service, const loopback::Request& request)
{
    if (service == QLatin1String("api")) {
        if (request.method == QLatin1String("POST") && request.path == QLatin1String("/upload/multiple")) return acceptUpload(request);
        if (request.method == QLatin1String("GET") && request.path.startsWith(QLatin1String("/uploads/"))) return serveUpload(request);
        return std::nullopt;
    }
    if (service != QLatin1String("ai")) return std::nullopt;
    if (request.method == QLatin1String("GET") && request.path.startsWith(QLatin1String("/local-artifacts/"))) {
        // The path starts with a slash, so section 0 is empty, section 1 is "local-artifacts" and
        // section 2 is the id.
        const QString id = request.path.section(QLatin1Char('/'), 2, 2);
        const auto it = writtenDocuments().constFind(id);
        if (it == writtenDocuments().constEnd()) return loopback::Reply::json(404, R"({"message":"No such document."})");
        return loopback::Reply::text(200, *it, "text/markdown; charset=utf-8");
    }
    static const QString prefix = QStringLiteral("/conversation/");
    if (request.method == QLatin1String("GET") && request.path.startsWith(prefix) && request.path.endsWith(QLatin1String("/run-status"))) {
        if (!artifactsSignedIn(request)) return artifactsUnauthorized();
        // Cuts the prefix and the suffix off: "/conversation/abc/run-status" leaves "abc".
        const QString id = request.path.mid(prefix.size()).chopped(QStringLiteral("/run-status").size());
        // An unknown conversation yields 0, which is long past, so it reads as inactive without a
        // case of its own.
        const bool active = activeRunsUntil().value(id, 0) > QDateTime::currentMSecsSinceEpoch();
        return loopback::Reply::json(200, active ? R"({"status":"success","data":{"active":true}})"
                                                 : R"({"status":"success","data":{"active":false}})");
    }
    if (request.method == QLatin1String("POST") && request.path == QLatin1String("/conversation/stop")) {
        if (!artifactsSignedIn(request)) return artifactsUnauthorized();
        // With exceptions turned off, malformed JSON gives a discarded value that fails
        // is_object(). The reply is the same whether or not a run was removed, so stopping twice
        // does no harm.
        const nlohmann::json body = nlohmann::json::parse(request.body.toStdString(), nullptr, false);
        if (body.is_object() && body.contains("conversationId") && body["conversationId"].is_string()) {
            activeRunsUntil().remove(QString::fromStdString(body["conversationId"].get<std::string>()));
        }
        return loopback::Reply::json(200, R"({"status":"success","data":{"stopped":true}})");
    }
    return std::nullopt;
}
} // namespace

namespace local_artifacts {

WrittenDocument writeDocument(int turn, const QString& origin)
{
    const std::string id = "local-artifact-" + std::to_string(turn);
    const std::string fileName = "launch-plan_v" + std::to_string(turn) + ".md";
    // Stored under an id made from the turn number, so a second call with the same number replaces
    // the earlier text.
    writtenDocuments().insert(QString::fromStdString(id),
                              "# Launch plan\n\n1. Announce the date on the newsletter\n2. Brief the press list\n"
                              "3. Open the sign-ups on launch morning\n");
    // The origin must come without a trailing slash, as one is added here.
    const std::string url = origin.toStdString() + "/local-artifacts/" + id + "/" + fileName;
    QList<QByteArray> lines;
    lines << artifactsEventLine(ArtifactsJson{
        {"metadata", {{"type", "tool_execution"}, {"toolCallId", "doc-" + std::to_string(turn)},
                      {"data", {{"toolName", "create_artifact"}, {"status", "executing"},
                                {"args", {{"fileName", fileName}, {"kind", "markdown"}, {"summary", "Launch plan"}}}}}}},
        {"text", "Writing the document"}});
    // Carries the same toolCallId as the event before it, which ties the result to its call.
    lines << artifactsEventLine(ArtifactsJson{
        {"metadata", {{"type", "tool_result"}, {"toolCallId", "doc-" + std::to_string(turn)}, {"durationMs", 1200},
                      {"status", "ok"}, {"resultDigest", "1 document"}}}});
    // The artifact id and link are the ones stored above, so opening the link finds the text.
    lines << artifactsEventLine(ArtifactsJson{
        {"metadata", {{"type", "artifacts"},
                      {"artifacts", ArtifactsJson::array({{{"artifactId", id}, {"kind", "markdown"}, {"fileName", fileName},
                                                           {"role", "CREATED"}, {"downloadUrl", url}}})}}}});
    return {lines, id, fileName, url};
}

std::string documentAnswer() { return "I've written the launch plan as a document; it's open beside the chat."; }

void markRunActive(const QString& conversationId, int forMs)
{
    // Replaces an earlier deadline instead of adding to it: with the clock at 1000000, a forMs of
    // 20000 gives 1020000. Zero or less leaves the run inactive at once.
    activeRunsUntil().insert(conversationId, QDateTime::currentMSecsSinceEpoch() + forMs);
}

} // namespace local_artifacts

LOCAL_BACKEND_ENDPOINTS(artifacts, handleArtifactsArea)
