// The library documents the artifact panel opens and saves in place, on the main API: a
// markdown and a CSV document whose "/documents/<id>/content" serves their bytes and takes a
// PUT only with their current hash ("X-Expected-Hash"; 409 with a "message" otherwise, the new
// "contentHash" on success), each save kept as a version ("simulate-other-save" makes the next
// save stale, as another writer's save would); the write lease (POST, and DELETE
// with "X-Lease-Token"), refused with 409 for the one document someone else is editing;
// "/documents/convert", which answers a small PDF whatever it is asked; the library record of
// each document ("/documents/<id>") and the library's pages ("/documents/available", narrowed by
// "formats": documents, data, images, videos), with what the library page shows (a note known
// only by its type, a roster of five tags, minutes of eight days ago, a PDF, a picture, one still
// processing whose fresh record has no link yet, two that failed); a PDF, an XLSX and a picture
// file; and the signed storage links of "/storage/<id>/<name>?sig=...", which serve a
// document's bytes for a signature handed out fresh and answer 410 for one that ran out.

#include "demo_dates.h"
#include "side_panel/document_store.h"
#include "local_backend.h"
#include "served_file.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <algorithm>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace {
using DocsJson = nlohmann::ordered_json;

struct StoredDocument {
    QString fileName;
    QString kind;
    QByteArray contentType;
    QList<QByteArray> versions; // oldest first; the last is the content
    QString recipeFileId;       // an edited image's recipe document; "" when none
};

QString hashOf(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QHash<QString, StoredDocument>& documents()
{
    static QHash<QString, StoredDocument> stored{
        {QStringLiteral("doc-plan"),
         {QStringLiteral("Launch plan.md"), QStringLiteral("markdown"), "text/markdown",
          {"# Launch plan\n\nA first outline.\n",
           "# Launch plan\n\n## Goals\n\n- Ship the beta to the first ten teams.\n",
           "# Launch plan\n\n## Goals\n\n- Ship the beta to the first ten teams.\n- Collect feedback weekly.\n\n## Timeline\n\nThe beta opens "
           "on the first Monday of next month.\n"},
          QString()}},
        {QStringLiteral("doc-budget"),
         {QStringLiteral("Budget.csv"), QStringLiteral("csv"), "text/csv",
          {"item,owner,amount\r\nVenue,Ana,1200\r\nCatering,Ben,850\r\n\"Travel, flights\",Chloe,2300"},
          QString()}},
        {QStringLiteral("doc-locked"),
         {QStringLiteral("Board notes.md"), QStringLiteral("markdown"), "text/markdown", {"# Board notes\n\nDraft.\n"}, QString()}},
        // The library page's own: a note without an extension, known only by its type; a roster
        // with five tags; minutes written eight days ago (see libraryDetails()).
        {QStringLiteral("lib-field-notes"),
         {QStringLiteral("Field notes"), QStringLiteral("markdown"), "text/plain",
          {"Canvass, north ward\n\n- Turnout worries on the estate.\n- Ask about the bus route.\n"}, QString()}},
        {QStringLiteral("lib-roster"),
         {QStringLiteral("Volunteer roster.csv"), QStringLiteral("csv"), "text/csv",
          {"name,ward,shift\r\nAna,North,Saturday\r\nBen,South,Sunday\r\n"}, QString()}},
        {QStringLiteral("lib-old-minutes"),
         {QStringLiteral("Board minutes (February).md"), QStringLiteral("markdown"), "text/markdown",
          {"# Board minutes\n\nThe budget was approved.\n"}, QString()}},
    };
    return stored;
}

// The signatures of storage links that still work, each with the time it runs out (ms since
// the epoch; 0: never).
QHash<QString, qint64>& freshSignatures()
{
    static QHash<QString, qint64> signatures;
    return signatures;
}

bool signatureWorks(const QString& signature)
{
    const auto found = freshSignatures().constFind(signature);
    return found != freshSignatures().constEnd() && (*found == 0 || QDateTime::currentMSecsSinceEpoch() < *found);
}

// A small workbook: one sheet of a budget, its texts inline.
QByteArray budgetWorkbook()
{
    const QByteArray sheet = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                             R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
                             R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Item</t></is></c><c r="B1" t="inlineStr"><is><t>Amount</t></is></c></row>)"
                             R"(<row r="2"><c r="A2" t="inlineStr"><is><t>Venue</t></is></c><c r="B2"><v>1200</v></c></row>)"
                             R"(<row r="3"><c r="A3" t="inlineStr"><is><t>Catering</t></is></c><c r="B3"><v>850</v></c></row>)"
                             R"(</sheetData></worksheet>)";
    const QList<QPair<QString, QByteArray>> entries{
        {QStringLiteral("[Content_Types].xml"),
         R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="xml" ContentType="application/xml"/></Types>)"},
        {QStringLiteral("xl/workbook.xml"),
         R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
         R"(<sheet name="Budget" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}};
    return local_documents::zipArchive(entries);
}

// Document id to the lease token handed out for it.
QHash<QString, QString>& leases()
{
    static QHash<QString, QString> held;
    return held;
}

// A one-page PDF that says it was converted.
QByteArray smallPdf()
{
    return QByteArrayLiteral("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                             "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 144]/Contents 4 0 R/Resources<</Font<</F1 5 0 R>>>>>>endobj\n"
                             "4 0 obj<</Length 44>>stream\nBT /F1 18 Tf 24 72 Td (Converted document) Tj ET\nendstream endobj\n"
                             "5 0 obj<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n");
}

bool docsSignedIn(const loopback::Request& request)
{
    const QString auth = request.header(QStringLiteral("Authorization"));
    return auth.startsWith(QLatin1String("Bearer ")) && auth.size() > 7;
}

loopback::Reply docsJson(int status, const DocsJson& body)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

loopback::Reply message(int status, const char* text)
{
    return docsJson(status, DocsJson{{"status", "error"}, {"message", text}});
}

std::string storageLinkFor(const QString& id, int port, int version);

// A deck's versions, oldest first, as the deck's history lists them: the latest under the deck's
// own id, the earlier ones as "<id>-v<n>", each with a fresh signed link to its bytes and the
// time it was made (an hour apart, the latest made now).
loopback::Reply deckVersions(const loopback::Request& request, const QString& id, const StoredDocument& document)
{
    const int port = request.header(QStringLiteral("Host")).section(QLatin1Char(':'), 1, 1).toInt();
    const qsizetype count = document.versions.size();
    DocsJson rows = DocsJson::array();
    for (qsizetype v = 1; v <= count; ++v) {
        const QString versionId = v == count ? id : id + QStringLiteral("-v%1").arg(v);
        const QDateTime made = QDateTime::currentDateTimeUtc().addSecs(-3600 * (count - v));
        rows.push_back({{"artifactId", versionId.toStdString()},
                        {"kind", "deck"},
                        {"fileName", document.fileName.toStdString()},
                        {"boundAt", made.toString(Qt::ISODate).toStdString()},
                        {"downloadUrl", storageLinkFor(id, port, static_cast<int>(v))}});
    }
    return docsJson(200, DocsJson{{"status", "success"}, {"data", rows}});
}

std::optional<loopback::Reply> documentRequest(const loopback::Request& request, const QString& id, const QString& tail)
{
    auto found = documents().find(id);
    if (found == documents().end()) return message(404, "Document not found");
    StoredDocument& document = *found;
    if (tail == QLatin1String("content") && request.method == QLatin1String("GET")) {
        // "?version=<k>" serves the k-th version (from 1), else the present content.
        const int version = request.queryValue(QStringLiteral("version")).toInt();
        const QByteArray& bytes = version >= 1 && version <= document.versions.size() ? document.versions[version - 1]
                                                                                      : document.versions.constLast();
        return loopback::Reply::text(200, bytes, document.contentType);
    }
    if (tail == QLatin1String("content") && request.method == QLatin1String("PUT")) {
        if (request.header(QStringLiteral("X-Expected-Hash")) != hashOf(document.versions.constLast()))
            return message(409, "This document changed since you opened it. Refresh to see the latest.");
        const QString lease = leases().value(id);
        if (!lease.isEmpty() && request.header(QStringLiteral("X-Lease-Token")) != lease)
            return message(409, "Someone else is editing this document.");
        document.versions.append(request.body);
        return docsJson(200, DocsJson{{"status", "success"}, {"data", {{"contentHash", hashOf(request.body).toStdString()}}}});
    }
    if (tail == QLatin1String("simulate-other-save") && request.method == QLatin1String("POST")) {
        // Another writer saves first: the content (and its hash) moves on, so the client's next
        // save in place, made with the hash it opened, is refused as stale.
        document.versions.append(document.versions.constLast() + "\n\nA line another writer added.\n");
        return docsJson(200, DocsJson{{"status", "success"}, {"data", {{"contentHash", hashOf(document.versions.constLast()).toStdString()}}}});
    }
    if (tail == QLatin1String("write-lease") && request.method == QLatin1String("POST")) {
        if (id == QLatin1String("doc-locked")) return message(409, "Ana Reyes is editing this document.");
        static int issued = 0;
        const QString token = QStringLiteral("lease-%1-%2").arg(id).arg(++issued);
        leases().insert(id, token);
        const QString expires = QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate);
        return docsJson(200, DocsJson{{"status", "success"},
                                      {"data", {{"leaseToken", token.toStdString()}, {"expiresAt", expires.toStdString()}}}});
    }
    if (tail == QLatin1String("write-lease") && request.method == QLatin1String("DELETE")) {
        if (leases().value(id) == request.header(QStringLiteral("X-Lease-Token"))) leases().remove(id);
        return docsJson(200, DocsJson{{"status", "success"}});
    }
    if (tail == QLatin1String("versions") && request.method == QLatin1String("GET") && document.kind == QLatin1String("deck"))
        return deckVersions(request, id, document);
    if (tail == QLatin1String("versions") && request.method == QLatin1String("GET")) {
        const QString origin = QStringLiteral("http://") + request.header(QStringLiteral("Host"));
        DocsJson rows = DocsJson::array();
        // Oldest first; the present one is the document itself.
        for (qsizetype v = 1; v <= document.versions.size(); ++v) {
            const bool present = v == document.versions.size();
            rows.push_back({{"artifactId", (present ? id : id + QStringLiteral("-v%1").arg(v)).toStdString()},
                            {"kind", document.kind.toStdString()},
                            {"fileName", document.fileName.toStdString()},
                            {"role", "CREATED"},
                            {"downloadUrl", (origin + QStringLiteral("/documents/") + id + QStringLiteral("/content")
                                             + (present ? QString() : QStringLiteral("?version=%1").arg(v)))
                                                .toStdString()}});
        }
        return docsJson(200, DocsJson{{"status", "success"}, {"data", rows}});
    }
    return std::nullopt;
}

// What the library page shows beyond a stored document's own record: its tags, description,
// summary and how many days ago it was written (by default a day).
struct LibraryDetails {
    QStringList tags;
    QString description;
    QString summary;
    int daysAgo = 1;
};

const QHash<QString, LibraryDetails>& libraryDetails()
{
    static const QHash<QString, LibraryDetails> details{
        {QStringLiteral("lib-field-notes"), {{QStringLiteral("canvass")}, QString(), QStringLiteral("Notes from the north ward canvass"), 0}},
        {QStringLiteral("lib-roster"),
         {{QStringLiteral("volunteers"), QStringLiteral("field"), QStringLiteral("weekend"), QStringLiteral("canvass"), QStringLiteral("north")},
          QStringLiteral("Who covers which ward this weekend."), QString(), 2}},
        {QStringLiteral("lib-old-minutes"), {{QStringLiteral("board")}, QStringLiteral("Minutes of the February board meeting."), QString(), 8}},
    };
    return details;
}

// Documents the library lists without content of their own here: a PDF and a picture served
// as files, one still processing (listed with a link, its fresh record without one), and two
// that failed, one with the reason.
struct LibraryOnly {
    QString id;
    QString fileName;
    QString mimeType;
    QString group; // the "formats" key it answers to
    QString status;
    QString error;
    QString file;  // served under "/files/"; "" for none
    bool freshUrl = true;
    int daysAgo = 1;
};

const QList<LibraryOnly>& libraryOnly()
{
    static const QList<LibraryOnly> entries{
        {QStringLiteral("lib-brief"), QStringLiteral("Q1 brief.pdf"), QStringLiteral("application/pdf"), QStringLiteral("documents"),
         QStringLiteral("READY"), QString(), QStringLiteral("brief.pdf"), true, 3},
        {QStringLiteral("lib-poster"), QStringLiteral("Rally poster.png"), QStringLiteral("image/png"), QStringLiteral("images"),
         QStringLiteral("READY"), QString(), QStringLiteral("poster.png"), true, 4},
        {QStringLiteral("lib-interview"), QStringLiteral("Interview transcript.md"), QStringLiteral("text/markdown"), QStringLiteral("documents"),
         QStringLiteral("PROCESSING"), QString(), QStringLiteral("interview.md"), false, 0},
        {QStringLiteral("lib-scan"), QStringLiteral("Scanned letter.pdf"), QStringLiteral("application/pdf"), QStringLiteral("documents"),
         QStringLiteral("FAILED"), QStringLiteral("The scan could not be read."), QString(), false, 5},
        {QStringLiteral("lib-upload"), QStringLiteral("Upload.docx"), QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"),
         QStringLiteral("documents"), QStringLiteral("FAILED"), QString(), QString(), false, 6},
    };
    return entries;
}

const LibraryOnly* libraryOnlyEntry(const QString& id)
{
    for (const LibraryOnly& entry : libraryOnly())
        if (entry.id == id) return &entry;
    return nullptr;
}

std::string libraryCreatedAt(int daysAgo)
{
    return QDateTime::currentDateTimeUtc().addDays(-daysAgo).addSecs(-3600).toString(Qt::ISODate).toStdString();
}

// A library-only document's record; `fresh`: as "/documents/<id>" gives it.
DocsJson libraryOnlyRecord(const LibraryOnly& entry, const QString& origin, bool fresh)
{
    DocsJson record{{"id", entry.id.toStdString()},
                    {"fileName", entry.fileName.toStdString()},
                    {"mimeType", entry.mimeType.toStdString()},
                    {"status", entry.status.toStdString()},
                    {"tags", DocsJson::array({entry.group.toStdString()})},
                    {"createdAt", libraryCreatedAt(entry.daysAgo)},
                    {"canSave", false}};
    if (!entry.file.isEmpty() && (!fresh || entry.freshUrl))
        record["documentUrl"] = (origin + QStringLiteral("/files/") + entry.file).toStdString();
    if (!entry.error.isEmpty()) record["error"] = entry.error.toStdString();
    return record;
}

// A small picture for the poster: a field of the campaign's orange.
QByteArray posterPng()
{
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(QColor(0xD9, 0x75, 0x48));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// The library record of a document: its content address, whether it saves in place, its
// present hash, and "manuscript" in the metadata of the plan (a manuscript in the studio).
DocsJson documentRecord(const QString& id, const QString& origin)
{
    const StoredDocument& document = documents()[id];
    const auto details = libraryDetails().constFind(id);
    const bool detailed = details != libraryDetails().constEnd();
    DocsJson tags = DocsJson::array();
    for (const QString& tag : detailed ? details->tags : QStringList{document.kind}) tags.push_back(tag.toStdString());
    DocsJson record{{"id", id.toStdString()},
                    {"fileName", document.fileName.toStdString()},
                    {"documentUrl", (origin + QStringLiteral("/documents/") + id + QStringLiteral("/content")).toStdString()},
                    {"description", detailed ? details->description.toStdString()
                                             : ("The " + document.kind + " document " + document.fileName + ".").toStdString()},
                    {"tags", tags},
                    {"metadata", document.recipeFileId.isEmpty()
                                     ? DocsJson{{"manuscript", id == QLatin1String("doc-plan")}}
                                     : DocsJson{{"manuscript", false}, {"recipeFileId", document.recipeFileId.toStdString()}}},
                    {"mimeType", document.contentType.toStdString()},
                    {"size", document.versions.constLast().size()},
                    {"status", "READY"},
                    {"createdAt", detailed ? libraryCreatedAt(details->daysAgo) : demo_dates::shifted("2026-03-01T09:00:00Z")},
                    {"canSave", id != QLatin1String("doc-locked") && !detailed},
                    {"contentHash", hashOf(document.versions.constLast()).toStdString()}};
    if (detailed && details->description.isEmpty()) record.erase("description");
    if (detailed && !details->summary.isEmpty()) record["summary"] = details->summary.toStdString();
    return record;
}

// The "formats" key a stored document answers to.
QString libraryGroupOf(const StoredDocument& document)
{
    if (document.kind == QLatin1String("markdown") || document.kind == QLatin1String("pdf")) return QStringLiteral("documents");
    if (document.kind == QLatin1String("csv") || document.kind == QLatin1String("xlsx")) return QStringLiteral("data");
    if (document.kind == QLatin1String("image")) return QStringLiteral("images");
    if (document.kind == QLatin1String("video")) return QStringLiteral("videos");
    return document.kind;
}

// One page of the library, oldest id first: "page" and "limit" (1 and 20 when missing),
// narrowed to the kinds of "formats" ("documents": markdown, "data": csv, "images": image).
loopback::Reply availableDocuments(const loopback::Request& request, const QString& origin)
{
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
    const int limitAsked = request.queryValue(QStringLiteral("limit")).toInt();
    const int limit = limitAsked > 0 ? limitAsked : 20;
    const QStringList groups = request.queryValue(QStringLiteral("formats")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList ids = documents().keys();
    for (const LibraryOnly& entry : libraryOnly()) ids.append(entry.id);
    ids.sort();
    QStringList shown;
    for (const QString& id : ids) {
        const LibraryOnly* only = libraryOnlyEntry(id);
        const QString group = only ? only->group : libraryGroupOf(documents()[id]);
        if (groups.isEmpty() || groups.contains(group)) shown.append(id);
    }
    DocsJson items = DocsJson::array();
    for (qsizetype i = qsizetype(page - 1) * limit; i < shown.size() && i < qsizetype(page) * limit; ++i) {
        const LibraryOnly* only = libraryOnlyEntry(shown[i]);
        items.push_back(only ? libraryOnlyRecord(*only, origin, false) : documentRecord(shown[i], origin));
    }
    const int total = int(shown.size());
    const int pages = (total + limit - 1) / limit;
    return docsJson(200, DocsJson{{"status", "success"},
                                  {"data", {{"items", items},
                                            {"pagination", {{"page", page}, {"limit", limit}, {"total", total}, {"totalPages", pages},
                                                            {"hasNext", page < pages}, {"hasPrevious", page > 1}}}}}});
}

// A storage link: no token asked, the signature decides.
loopback::Reply storedBytes(const loopback::Request& request, const QString& id)
{
    const auto found = documents().constFind(id);
    if (found == documents().constEnd()) return message(404, "No such file.");
    if (!signatureWorks(request.queryValue(QStringLiteral("sig")))) return message(410, "This signed link has expired.");
    // "v": one version (1 the oldest); the content without it.
    const qsizetype version = request.queryValue(QStringLiteral("v")).toLongLong();
    const QByteArray& bytes = version >= 1 && version <= found->versions.size() ? found->versions.at(version - 1) : found->versions.constLast();
    return local_files::servedFile(request, bytes, found->contentType);
}

std::optional<loopback::Reply> handleDocumentsArea(const QString& service, const loopback::Request& request)
{
    const QStringList segments = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.value(0) == QLatin1String("storage") && segments.size() >= 2 && request.method == QLatin1String("GET"))
        return storedBytes(request, QUrl::fromPercentEncoding(segments[1].toUtf8()));
    if (service != QLatin1String("api")) return std::nullopt;
    if (segments.value(0) == QLatin1String("files") && segments.value(1) == QLatin1String("brief.pdf") && request.method == QLatin1String("GET"))
        return loopback::Reply::text(200, smallPdf(), "application/pdf");
    if (segments.value(0) == QLatin1String("files") && segments.value(1) == QLatin1String("budget.xlsx") && request.method == QLatin1String("GET"))
        return loopback::Reply::text(200, budgetWorkbook(), "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    if (segments.value(0) == QLatin1String("files") && segments.value(1) == QLatin1String("poster.png") && request.method == QLatin1String("GET"))
        return loopback::Reply::text(200, posterPng(), "image/png");
    if (segments.value(0) != QLatin1String("documents")) return std::nullopt;
    if (segments.size() == 2 && segments[1] == QLatin1String("convert") && request.method == QLatin1String("POST")) {
        if (!docsSignedIn(request)) return message(401, "Invalid or expired token");
        return loopback::Reply::text(200, smallPdf(), "application/pdf");
    }
    if (segments.size() == 2 && request.method == QLatin1String("GET")) {
        if (!docsSignedIn(request)) return message(401, "Invalid or expired token");
        const QString origin = QStringLiteral("http://") + request.header(QStringLiteral("Host"));
        if (segments[1] == QLatin1String("available")) return availableDocuments(request, origin);
        const QString id = QUrl::fromPercentEncoding(segments[1].toUtf8());
        if (const LibraryOnly* only = libraryOnlyEntry(id))
            return docsJson(200, DocsJson{{"status", "success"}, {"data", libraryOnlyRecord(*only, origin, true)}});
        if (!documents().contains(id)) return message(404, "Document not found");
        return docsJson(200, DocsJson{{"status", "success"}, {"data", documentRecord(id, origin)}});
    }
    if (segments.size() != 3 || !documents().contains(segments[1])) return std::nullopt;
    if (!docsSignedIn(request)) return message(401, "Invalid or expired token");
    return documentRequest(request, segments[1], segments[2]);
}
} // namespace

namespace local_documents {

QByteArray zipArchive(const QList<QPair<QString, QByteArray>>& entries)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        QuaZip archive(&buffer);
        archive.open(QuaZip::mdCreate);
        for (const auto& [name, bytes] : entries) {
            QuaZipFile file(&archive);
            file.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
            file.write(bytes);
            file.close();
        }
        archive.close();
    }
    return buffer.data();
}

std::string add(const QString& fileName, const QString& kind, const QByteArray& contentType, const QByteArray& bytes)
{
    static int written = 0;
    const QString id = QStringLiteral("doc-written-%1").arg(++written);
    documents().insert(id, StoredDocument{fileName, kind, contentType, {bytes}, QString()});
    return id.toStdString();
}

bool contains(const std::string& id) { return documents().contains(QString::fromStdString(id)); }

std::string contentHash(const std::string& id)
{
    const auto found = documents().constFind(QString::fromStdString(id));
    return found == documents().constEnd() ? std::string() : hashOf(found->versions.constLast()).toStdString();
}

std::string storageLink(const std::string& id, int port, bool fresh) { return storageLink(id, port, fresh, 0, 0); }

std::string storageLink(const std::string& id, int port, bool fresh, int lifetimeSeconds, int version)
{
    static int signed_ = 0;
    const QString signature = QStringLiteral("s%1.%2").arg(++signed_).arg(fresh ? QStringLiteral("ok") : QStringLiteral("old"));
    if (fresh) freshSignatures().insert(signature, lifetimeSeconds > 0 ? QDateTime::currentMSecsSinceEpoch() + lifetimeSeconds * 1000LL : 0);
    const QString key = QString::fromStdString(id);
    const auto found = documents().constFind(key);
    const QString name = found == documents().constEnd() ? QStringLiteral("file") : found->fileName;
    QUrl url(QStringLiteral("http://localhost:%1/storage/").arg(port) + QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('/')
             + QString::fromLatin1(QUrl::toPercentEncoding(name)));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("sig"), signature);
    if (version > 0) query.addQueryItem(QStringLiteral("v"), QString::number(version));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded).toStdString();
}

int addVersion(const std::string& id, const QByteArray& bytes)
{
    const auto found = documents().find(QString::fromStdString(id));
    if (found == documents().end()) return 0;
    found->versions.append(bytes);
    return static_cast<int>(found->versions.size());
}

std::vector<QByteArray> versions(const std::string& id)
{
    const auto found = documents().constFind(QString::fromStdString(id));
    if (found == documents().constEnd()) return {};
    return {found->versions.begin(), found->versions.end()};
}

void setRecipeFileId(const std::string& id, const std::string& recipeId)
{
    const auto found = documents().find(QString::fromStdString(id));
    if (found != documents().end()) found->recipeFileId = QString::fromStdString(recipeId);
}

QString fileName(const std::string& id)
{
    const auto found = documents().constFind(QString::fromStdString(id));
    return found == documents().constEnd() ? QString() : found->fileName;
}

} // namespace local_documents

namespace {
std::string storageLinkFor(const QString& id, int port, int version)
{
    return local_documents::storageLink(id.toStdString(), port, true, 0, version);
}
} // namespace

LOCAL_BACKEND_ENDPOINTS(documents, handleDocumentsArea)
