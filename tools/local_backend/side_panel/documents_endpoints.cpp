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
// document's bytes for a signature handed out fresh and answer 410 for one that ran out. Each
// backend keeps its own library, leases and signatures, and reads the time from its clock.

#include "demo_dates.h"
#include "side_panel/document_store.h"
#include "backend_area.h"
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

QHash<QString, StoredDocument> seededLibraryDocuments()
{
    return {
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
}

// One backend's library: the seeded documents, then the image editor's files, then what its
// chat turns, uploads and editors file ("doc-written-<n>"); the leases it handed out; and the
// signatures of its storage links that still work, each with the time it runs out (ms since the
// epoch; 0: never).
struct SidePanelLibraryStore {
    LocalBackend& backend;
    QHash<QString, StoredDocument> documents = seededLibraryDocuments();
    QHash<QString, QString> leases; // document id to its lease token
    QHash<QString, qint64> freshSignatures;
    int leasesIssued = 0;
    int written = 0;
    int signedLinks = 0;
    local_brand_files::EditorFiles editorFiles;

    explicit SidePanelLibraryStore(LocalBackend& owner)
        : backend(owner)
    {
        editorFiles = local_brand_files::fileEditorLibrary(
            [this](const QString& fileName, const QString& kind, const QByteArray& contentType, const QByteArray& bytes) {
                return file(fileName, kind, contentType, bytes);
            });
    }

    std::string file(const QString& fileName, const QString& kind, const QByteArray& contentType, const QByteArray& bytes)
    {
        const QString id = QStringLiteral("doc-written-%1").arg(++written);
        documents.insert(id, StoredDocument{fileName, kind, contentType, {bytes}, QString()});
        return id.toStdString();
    }

    bool signatureWorks(const QString& signature) const
    {
        const auto found = freshSignatures.constFind(signature);
        return found != freshSignatures.constEnd() && (*found == 0 || backend.now().toMSecsSinceEpoch() < *found);
    }
};

SidePanelLibraryStore& libraryOf(LocalBackend& backend) { return backend.store<SidePanelLibraryStore>(); }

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

loopback::Reply docsUnauthorized() { return message(401, "Invalid or expired token"); }

// What the server answers a path nobody serves: the calls on a document the library does not
// hold are not answered here.
loopback::Reply docsNoRoute() { return loopback::Reply::json(404, R"({"status":"error","message":"Not found"})"); }

QString docsOrigin(const loopback::Request& request) { return QStringLiteral("http://") + request.header(QStringLiteral("Host")); }

// A deck's versions, oldest first, as the deck's history lists them: the latest under the deck's
// own id, the earlier ones as "<id>-v<n>", each with a fresh signed link to its bytes and the
// time it was made (an hour apart, the latest made now).
loopback::Reply deckVersions(LocalBackend& backend, const loopback::Request& request, const QString& id, const StoredDocument& document)
{
    const int port = request.header(QStringLiteral("Host")).section(QLatin1Char(':'), 1, 1).toInt();
    const qsizetype count = document.versions.size();
    const QDateTime now = backend.now();
    DocsJson rows = DocsJson::array();
    for (qsizetype v = 1; v <= count; ++v) {
        const QString versionId = v == count ? id : id + QStringLiteral("-v%1").arg(v);
        const QDateTime made = now.addSecs(-3600 * (count - v));
        rows.push_back({{"artifactId", versionId.toStdString()},
                        {"kind", "deck"},
                        {"fileName", document.fileName.toStdString()},
                        {"boundAt", made.toString(Qt::ISODate).toStdString()},
                        {"downloadUrl", local_documents::storageLink(backend, id.toStdString(), port, true, 0, static_cast<int>(v))}});
    }
    return docsJson(200, DocsJson{{"status", "success"}, {"data", rows}});
}

// "?version=<k>" serves the k-th version (from 1), else the present content.
loopback::Reply documentContent(const loopback::Request& request, const StoredDocument& document)
{
    const int version = request.queryValue(QStringLiteral("version")).toInt();
    const QByteArray& bytes = version >= 1 && version <= document.versions.size() ? document.versions[version - 1]
                                                                                  : document.versions.constLast();
    return loopback::Reply::text(200, bytes, document.contentType);
}

loopback::Reply saveDocumentContent(SidePanelLibraryStore& library, const loopback::Request& request, const QString& id, StoredDocument& document)
{
    if (request.header(QStringLiteral("X-Expected-Hash")) != hashOf(document.versions.constLast()))
        return message(409, "This document changed since you opened it. Refresh to see the latest.");
    const QString lease = library.leases.value(id);
    if (!lease.isEmpty() && request.header(QStringLiteral("X-Lease-Token")) != lease)
        return message(409, "Someone else is editing this document.");
    document.versions.append(request.body);
    return docsJson(200, DocsJson{{"status", "success"}, {"data", {{"contentHash", hashOf(request.body).toStdString()}}}});
}

// Another writer saves first: the content (and its hash) moves on, so the client's next save in
// place, made with the hash it opened, is refused as stale.
loopback::Reply simulateOtherSave(StoredDocument& document)
{
    document.versions.append(document.versions.constLast() + "\n\nA line another writer added.\n");
    return docsJson(200, DocsJson{{"status", "success"}, {"data", {{"contentHash", hashOf(document.versions.constLast()).toStdString()}}}});
}

loopback::Reply takeWriteLease(SidePanelLibraryStore& library, const QString& id)
{
    if (id == QLatin1String("doc-locked")) return message(409, "Ana Reyes is editing this document.");
    const QString token = QStringLiteral("lease-%1-%2").arg(id).arg(++library.leasesIssued);
    library.leases.insert(id, token);
    const QString expires = library.backend.now().addSecs(3600).toString(Qt::ISODate);
    return docsJson(200, DocsJson{{"status", "success"}, {"data", {{"leaseToken", token.toStdString()}, {"expiresAt", expires.toStdString()}}}});
}

loopback::Reply dropWriteLease(SidePanelLibraryStore& library, const loopback::Request& request, const QString& id)
{
    if (library.leases.value(id) == request.header(QStringLiteral("X-Lease-Token"))) library.leases.remove(id);
    return docsJson(200, DocsJson{{"status", "success"}});
}

loopback::Reply documentVersions(SidePanelLibraryStore& library, const loopback::Request& request, const QString& id, const StoredDocument& document)
{
    if (document.kind == QLatin1String("deck")) return deckVersions(library.backend, request, id, document);
    const QString origin = docsOrigin(request);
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

std::string libraryCreatedAt(const QDateTime& now, int daysAgo)
{
    return now.addDays(-daysAgo).addSecs(-3600).toString(Qt::ISODate).toStdString();
}

// A library-only document's record; `fresh`: as "/documents/<id>" gives it.
DocsJson libraryOnlyRecord(const LibraryOnly& entry, const QString& origin, bool fresh, const QDateTime& now)
{
    DocsJson record{{"id", entry.id.toStdString()},
                    {"fileName", entry.fileName.toStdString()},
                    {"mimeType", entry.mimeType.toStdString()},
                    {"status", entry.status.toStdString()},
                    {"tags", DocsJson::array({entry.group.toStdString()})},
                    {"createdAt", libraryCreatedAt(now, entry.daysAgo)},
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
DocsJson documentRecord(const SidePanelLibraryStore& library, const QString& id, const QString& origin)
{
    const StoredDocument& document = *library.documents.constFind(id);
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
                    {"createdAt", detailed ? libraryCreatedAt(library.backend.now(), details->daysAgo) : demo_dates::shifted("2026-03-01T09:00:00Z")},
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
loopback::Reply availableDocuments(const SidePanelLibraryStore& library, const loopback::Request& request)
{
    const QString origin = docsOrigin(request);
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
    const int limitAsked = request.queryValue(QStringLiteral("limit")).toInt();
    const int limit = limitAsked > 0 ? limitAsked : 20;
    const QStringList groups = request.queryValue(QStringLiteral("formats")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList ids = library.documents.keys();
    for (const LibraryOnly& entry : libraryOnly()) ids.append(entry.id);
    ids.sort();
    QStringList shown;
    for (const QString& id : ids) {
        const LibraryOnly* only = libraryOnlyEntry(id);
        const QString group = only ? only->group : libraryGroupOf(*library.documents.constFind(id));
        if (groups.isEmpty() || groups.contains(group)) shown.append(id);
    }
    const QDateTime now = library.backend.now();
    DocsJson items = DocsJson::array();
    for (qsizetype i = qsizetype(page - 1) * limit; i < shown.size() && i < qsizetype(page) * limit; ++i) {
        const LibraryOnly* only = libraryOnlyEntry(shown[i]);
        items.push_back(only ? libraryOnlyRecord(*only, origin, false, now) : documentRecord(library, shown[i], origin));
    }
    const int total = int(shown.size());
    const int pages = (total + limit - 1) / limit;
    return docsJson(200, DocsJson{{"status", "success"},
                                  {"data", {{"items", items},
                                            {"pagination", {{"page", page}, {"limit", limit}, {"total", total}, {"totalPages", pages},
                                                            {"hasNext", page < pages}, {"hasPrevious", page > 1}}}}}});
}

// A storage link: no token asked, the signature decides.
loopback::Reply storedBytes(const SidePanelLibraryStore& library, const loopback::Request& request, const QString& id)
{
    const auto found = library.documents.constFind(id);
    if (found == library.documents.constEnd()) return message(404, "No such file.");
    if (!library.signatureWorks(request.queryValue(QStringLiteral("sig")))) return message(410, "This signed link has expired.");
    // "v": one version (1 the oldest); the content without it.
    const qsizetype version = request.queryValue(QStringLiteral("v")).toLongLong();
    const QByteArray& bytes = version >= 1 && version <= found->versions.size() ? found->versions.at(version - 1) : found->versions.constLast();
    return local_files::servedFile(request, bytes, found->contentType);
}

// A call on one stored document ("/documents/<id>/<tail>"): not answered for a document the
// library does not hold, refused without a token.
BackendArea::Handler onStoredDocument(
    std::function<loopback::Reply(SidePanelLibraryStore&, const BackendArea::Call&, const QString& id, StoredDocument&)> handler)
{
    return [handler = std::move(handler)](const BackendArea::Call& call) {
        SidePanelLibraryStore& library = libraryOf(call.backend);
        const QString id = call.param(QStringLiteral("id"));
        const auto found = library.documents.find(id);
        if (found == library.documents.end()) return docsNoRoute();
        if (!docsSignedIn(call.request)) return docsUnauthorized();
        return handler(library, call, id, *found);
    };
}

void buildDocumentsArea(BackendArea& area)
{
    // The storage links name the port of whichever service signed them, so every service serves them.
    for (const char* service : {"ai", "sm", "auth", "api"}) {
        area.forService(QString::fromLatin1(service)).get(QStringLiteral("/storage/{id}/{name}"), [](const BackendArea::Call& call) {
            return storedBytes(libraryOf(call.backend), call.request, call.param(QStringLiteral("id")));
        });
    }
    area.forService(QStringLiteral("api"));
    area.get(QStringLiteral("/files/brief.pdf"), [](const BackendArea::Call&) { return loopback::Reply::text(200, smallPdf(), "application/pdf"); });
    area.get(QStringLiteral("/files/budget.xlsx"), [](const BackendArea::Call&) {
        return loopback::Reply::text(200, budgetWorkbook(), "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    });
    area.get(QStringLiteral("/files/poster.png"), [](const BackendArea::Call&) { return loopback::Reply::text(200, posterPng(), "image/png"); });
    area.post(QStringLiteral("/documents/convert"), [](const BackendArea::Call& call) {
        if (!docsSignedIn(call.request)) return docsUnauthorized();
        return loopback::Reply::text(200, smallPdf(), "application/pdf");
    });
    // "available" is the library's list; any other name one document's record.
    area.get(QStringLiteral("/documents/{id}"), [](const BackendArea::Call& call) {
        if (!docsSignedIn(call.request)) return docsUnauthorized();
        const SidePanelLibraryStore& library = libraryOf(call.backend);
        const QString id = call.param(QStringLiteral("id"));
        if (id == QLatin1String("available")) return availableDocuments(library, call.request);
        const QString origin = docsOrigin(call.request);
        if (const LibraryOnly* only = libraryOnlyEntry(id))
            return docsJson(200, DocsJson{{"status", "success"}, {"data", libraryOnlyRecord(*only, origin, true, call.backend.now())}});
        if (!library.documents.contains(id)) return message(404, "Document not found");
        return docsJson(200, DocsJson{{"status", "success"}, {"data", documentRecord(library, id, origin)}});
    });
    area.get(QStringLiteral("/documents/{id}/content"),
             onStoredDocument([](SidePanelLibraryStore&, const BackendArea::Call& call, const QString&, StoredDocument& document) {
                 return documentContent(call.request, document);
             }));
    area.put(QStringLiteral("/documents/{id}/content"),
             onStoredDocument([](SidePanelLibraryStore& library, const BackendArea::Call& call, const QString& id, StoredDocument& document) {
                 return saveDocumentContent(library, call.request, id, document);
             }));
    area.post(QStringLiteral("/documents/{id}/simulate-other-save"),
              onStoredDocument([](SidePanelLibraryStore&, const BackendArea::Call&, const QString&, StoredDocument& document) {
                  return simulateOtherSave(document);
              }));
    area.post(QStringLiteral("/documents/{id}/write-lease"),
              onStoredDocument([](SidePanelLibraryStore& library, const BackendArea::Call&, const QString& id, StoredDocument&) {
                  return takeWriteLease(library, id);
              }));
    area.del(QStringLiteral("/documents/{id}/write-lease"),
             onStoredDocument([](SidePanelLibraryStore& library, const BackendArea::Call& call, const QString& id, StoredDocument&) {
                 return dropWriteLease(library, call.request, id);
             }));
    area.get(QStringLiteral("/documents/{id}/versions"),
             onStoredDocument([](SidePanelLibraryStore& library, const BackendArea::Call& call, const QString& id, StoredDocument& document) {
                 return documentVersions(library, call.request, id, document);
             }));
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

std::string add(LocalBackend& backend, const QString& fileName, const QString& kind, const QByteArray& contentType, const QByteArray& bytes)
{
    return libraryOf(backend).file(fileName, kind, contentType, bytes);
}

bool contains(LocalBackend& backend, const std::string& id) { return libraryOf(backend).documents.contains(QString::fromStdString(id)); }

std::string contentHash(LocalBackend& backend, const std::string& id)
{
    const SidePanelLibraryStore& library = libraryOf(backend);
    const auto found = library.documents.constFind(QString::fromStdString(id));
    return found == library.documents.constEnd() ? std::string() : hashOf(found->versions.constLast()).toStdString();
}

std::string storageLink(LocalBackend& backend, const std::string& id, int port, bool fresh)
{
    return storageLink(backend, id, port, fresh, 0, 0);
}

std::string storageLink(LocalBackend& backend, const std::string& id, int port, bool fresh, int lifetimeSeconds, int version)
{
    SidePanelLibraryStore& library = libraryOf(backend);
    const QString signature = QStringLiteral("s%1.%2").arg(++library.signedLinks).arg(fresh ? QStringLiteral("ok") : QStringLiteral("old"));
    if (fresh)
        library.freshSignatures.insert(signature, lifetimeSeconds > 0 ? backend.now().toMSecsSinceEpoch() + lifetimeSeconds * 1000LL : 0);
    const QString key = QString::fromStdString(id);
    const auto found = library.documents.constFind(key);
    const QString name = found == library.documents.constEnd() ? QStringLiteral("file") : found->fileName;
    QUrl url(QStringLiteral("http://localhost:%1/storage/").arg(port) + QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('/')
             + QString::fromLatin1(QUrl::toPercentEncoding(name)));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("sig"), signature);
    if (version > 0) query.addQueryItem(QStringLiteral("v"), QString::number(version));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded).toStdString();
}

int addVersion(LocalBackend& backend, const std::string& id, const QByteArray& bytes)
{
    SidePanelLibraryStore& library = libraryOf(backend);
    const auto found = library.documents.find(QString::fromStdString(id));
    if (found == library.documents.end()) return 0;
    found->versions.append(bytes);
    return static_cast<int>(found->versions.size());
}

std::vector<QByteArray> versions(LocalBackend& backend, const std::string& id)
{
    const SidePanelLibraryStore& library = libraryOf(backend);
    const auto found = library.documents.constFind(QString::fromStdString(id));
    if (found == library.documents.constEnd()) return {};
    return {found->versions.begin(), found->versions.end()};
}

void setRecipeFileId(LocalBackend& backend, const std::string& id, const std::string& recipeId)
{
    SidePanelLibraryStore& library = libraryOf(backend);
    const auto found = library.documents.find(QString::fromStdString(id));
    if (found != library.documents.end()) found->recipeFileId = QString::fromStdString(recipeId);
}

QString fileName(LocalBackend& backend, const std::string& id)
{
    const SidePanelLibraryStore& library = libraryOf(backend);
    const auto found = library.documents.constFind(QString::fromStdString(id));
    return found == library.documents.constEnd() ? QString() : found->fileName;
}

} // namespace local_documents

namespace local_brand_files {
std::string logoFileId(LocalBackend& backend) { return libraryOf(backend).editorFiles.logo; }
std::string fontFileId(LocalBackend& backend) { return libraryOf(backend).editorFiles.font; }
} // namespace local_brand_files

LOCAL_BACKEND_AREA(side_panel_documents, 170, buildDocumentsArea)
