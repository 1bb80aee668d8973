// The deck calls of the main API behind the side panel's deck views: revert
// (POST "/documents/deck/<id>/revert/<version id>", the chosen version's bytes kept as the new
// latest) and export (POST "/documents/deck/<id>/export?format=", a PowerPoint file or a zip of
// one PNG per slide behind a fresh signed link, and 501 with a message for PDF, which is not
// ready). The files themselves are library documents (document_store.h), so their signed links
// run out and the conversation's file list signs fresh ones; a deck's save (PUT
// "/documents/deck/<id>") and another writer's save ("/other-writer") keep new versions.

#include "side_panel/document_store.h"
#include "backend_area.h"
#include "side_panel/media_store.h"

#include <QCryptographicHash>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace {
using MediaJson = nlohmann::ordered_json;

loopback::Reply mediaJson(int status, const MediaJson& body)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

bool mediaSignedIn(const loopback::Request& request)
{
    // The same test as in the image editor's calls: the prefix and at least one character after
    // it.
    const QString auth = request.header(QStringLiteral("Authorization"));
    return auth.startsWith(QLatin1String("Bearer ")) && auth.size() > 7;
}

int portOf(const loopback::Request& request)
{
    // Gives 0 when the Host header names no port.
    return request.header(QStringLiteral("Host")).section(QLatin1Char(':'), 1, 1).toInt();
}

quint32 crc32Of(const QByteArray& bytes)
{
    // The table is filled once, on the first call, and then shared. Entry n is the result of
    // pushing the byte n through eight shift steps, which lets the loop below handle a whole byte
    // with one lookup.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    // The low byte of the register, mixed with the next input byte, picks the entry. The text
    // "123456789" gives the well-known check value 0xCBF43926, which is a quick test after any
    // change here.
    for (const char byte : bytes) crc = table[(crc ^ static_cast<quint8>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void put16(QByteArray& out, quint16 v)
{
    // Zip numbers are little-endian, lowest byte first: 20 is written as 14 00.
    out.append(char(v & 0xFF)).append(char(v >> 8));
}

void put32(QByteArray& out, quint32 v)
{
    // The low half goes first, so 0x04034b50 comes out as 50 4B 03 04, the "PK" mark that opens a
    // zip entry.
    put16(out, quint16(v & 0xFFFF));
    put16(out, quint16(v >> 16));
}

// The version a revert names: "<id>-v<n>", or the deck's own id for the latest.
int versionNumber(const QString& deckId, const QString& versionId, int count)
{
    // The count is also the number of the latest version, because versions are numbered from 1.
    // For a deck without versions this gives 0, the same answer as for an unknown one.
    if (versionId == deckId) return count;
    const QString prefix = deckId + QStringLiteral("-v");
    if (!versionId.startsWith(prefix)) return 0;
    bool ok = false;
    const int n = versionId.mid(prefix.size()).toInt(&ok);
    // With deck "d1" and three versions, "d1-v2" gives 2, while "d1-v0", "d1-v4" and "d1-vx" give
    // 0. Callers must treat 0 as not found before they use the number as an index.
    return ok && n >= 1 && n <= count ? n : 0;
}

QString hashHex(const QByteArray& bytes)
{
    // Lower-case hex, 64 characters for any input.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

MediaJson deckSaved(LocalBackend& backend, const QString& deckId, int port)
{
    // The link, fingerprint and name are read from the library at this moment, so callers add
    // their version first. Called earlier, it would hand the client the fingerprint of the version
    // just replaced, and the client's next save would conflict.
    const std::string id = deckId.toStdString();
    return MediaJson{{"status", "success"},
                     {"data",
                      {{"fileId", id},
                       {"downloadUrl", local_documents::storageLink(backend, id, port, true, 3600, 0)},
                       {"fingerprint", local_documents::contentHash(backend, id)},
                       {"fileName", local_documents::fileName(backend, id).toStdString()}}}};
}

loopback::Reply mediaUnauthorized() { return mediaJson(401, MediaJson{{"status", "error"}, {"message", "Invalid or expired token"}}); }

// What the server answers a path nobody serves: the calls on a deck the library does not hold
// are not answered here.
loopback::Reply mediaNoRoute() { return loopback::Reply::json(404, R"({"status":"error","message":"Not found"})"); }

// A call on one deck ("/documents/deck/<id>/..."): not answered for a deck the library does not
// hold, refused without a token.
BackendArea::Handler onLibraryDeck(std::function<loopback::Reply(const BackendArea::Call&, const QString& deckId)> handler)
{
    // The library is asked before the token, so an unknown deck gets the 404 even from a caller
    // who is not signed in. Handlers behind this wrapper can take it that the deck exists and the
    // header was accepted.
    return [handler = std::move(handler)](const BackendArea::Call& call) {
        const QString deckId = call.param(QStringLiteral("id"));
        if (!local_documents::contains(call.backend, deckId.toStdString())) return mediaNoRoute();
        if (!mediaSignedIn(call.request)) return mediaUnauthorized();
        return handler(call, deckId);
    };
}

// PUT "/documents/deck/<id>" with {"docJson": ...}: refused with 409 when "X-Expected-Hash" names
// another version than the stored one.
loopback::Reply saveLibraryDeck(const BackendArea::Call& call, const QString& deckId)
{
    LocalBackend& backend = call.backend;
    const std::string id = deckId.toStdString();
    const QString expected = call.request.header(QStringLiteral("X-Expected-Hash"));
    // A save without the header skips this test and replaces whatever is latest. The fingerprint
    // in a save's reply comes from the same contentHash, so a client can send it back as the
    // expected hash of its next save.
    if (!expected.isEmpty() && expected.toStdString() != local_documents::contentHash(backend, id))
        return mediaJson(409, MediaJson{{"status", "error"}, {"message", "Someone else saved this presentation. Reload to get the latest version."}});
    const MediaJson body = MediaJson::parse(call.request.body.toStdString(), nullptr, false);
    // Nothing has been stored up to this point, so a broken body leaves the deck's versions as
    // they were.
    if (!body.is_object() || !body.contains("docJson") || !body["docJson"].is_object())
        return mediaJson(400, MediaJson{{"status", "error"}, {"message", "The presentation's document is missing."}});
    // What is kept is a whole editor page built anew from the document, opened at slide 1, and not
    // the JSON alone. Every version can therefore be served as it is and carries its own document
    // inside.
    local_documents::addVersion(backend, id, local_media::deckEditorPage(QByteArray::fromStdString(body["docJson"].dump()), 1));
    return mediaJson(200, deckSaved(backend, deckId, portOf(call.request)));
}

// POST "/documents/deck/<id>/other-writer" saves a change as someone else would, so the next save
// of an editor that loaded the older version conflicts.
loopback::Reply saveDeckAsOtherWriter(const BackendArea::Call& call, const QString& deckId)
{
    const std::string id = deckId.toStdString();
    const std::vector<QByteArray> versions = local_documents::versions(call.backend, id);
    // A deck without versions gives empty bytes here, and the replacement below then finds nothing
    // to change.
    QByteArray latest = versions.empty() ? QByteArray() : versions.back();
    // In a page from deckEditorPage the closing body tag occurs once, since "<" is escaped in the
    // deck's own text. The added comment is invisible to the reader but changes the bytes. The tag
    // stays in place, so a second call adds a second comment and again gives different bytes.
    latest.replace("</body>", "<!-- saved by someone else --></body>");
    local_documents::addVersion(call.backend, id, latest);
    return mediaJson(200, deckSaved(call.backend, deckId, portOf(call.request)));
}

loopback::Reply revertLibraryDeck(const BackendArea::Call& call, const QString& deckId)
{
    LocalBackend& backend = call.backend;
    const std::vector<QByteArray> versions = local_documents::versions(backend, deckId.toStdString());
    // The number is checked against the same list that is indexed below, so the two cannot
    // disagree.
    const int chosen = versionNumber(deckId, call.param(QStringLiteral("version")), static_cast<int>(versions.size()));
    if (chosen == 0) return mediaJson(404, MediaJson{{"status", "error"}, {"message", "That version is not in this deck's history."}});
    // Versions count from 1 and the vector from 0. The bytes are copied out before the library is
    // changed.
    const QByteArray bytes = versions.at(chosen - 1);
    // A revert adds to the history and removes nothing: going back to version 1 of 3 makes a
    // version 4 with the bytes of version 1. The later versions stay available for another revert.
    local_documents::addVersion(backend, deckId.toStdString(), bytes);
    return mediaJson(200, MediaJson{{"status", "success"},
                                    {"data",
                                     {{"fileId", deckId.toStdString()},
                                      {"downloadUrl", local_documents::storageLink(backend, deckId.toStdString(), portOf(call.request), true, 90, 0)},
                                      {"fingerprint", hashHex(bytes).toStdString()},
                                      {"fileName", local_documents::fileName(backend, deckId.toStdString()).toStdString()}}}});
}

loopback::Reply exportLibraryDeck(const BackendArea::Call& call)
{
    LocalBackend& backend = call.backend;
    const QString format = call.request.queryValue(QStringLiteral("format"));
    // PDF is turned away before anything is filed, so a refused export leaves no document behind.
    if (format == QLatin1String("pdf"))
        return mediaJson(501, MediaJson{{"status", "error"}, {"message", "PDF export is being rebuilt. Try PowerPoint for now."}});
    std::string fileId;
    // Each successful export files a new document, so repeated exports get separate ids and links
    // instead of replacing one another.
    if (format == QLatin1String("pptx")) {
        fileId = local_documents::add(backend, QStringLiteral("Quarterly review export.pptx"), QStringLiteral("pptx"),
                                      "application/vnd.openxmlformats-officedocument.presentationml.presentation",
                                      local_media::storedZip({{QStringLiteral("[Content_Types].xml"), "<Types/>"}}));
    } else if (format == QLatin1String("png")) {
        QList<QPair<QString, QByteArray>> slides;
        // The number is padded to two digits, from "slide-01.png" to "slide-12.png", so that
        // sorting by name keeps the slide order. The count is fixed at twelve and does not depend
        // on the deck.
        for (int n = 1; n <= 12; ++n) slides.append({QStringLiteral("slide-%1.png").arg(n, 2, 10, QLatin1Char('0')), local_media::smallPng()});
        fileId = local_documents::add(backend, QStringLiteral("slides.zip"), QStringLiteral("zip"), "application/zip", local_media::storedZip(slides));
    } else {
        // A call with no format at all ends here too, as its empty value matches none of the names
        // above.
        return mediaJson(400, MediaJson{{"status", "error"}, {"message", "Unknown export format."}});
    }
    // No file name: the client names the file after the deck.
    return mediaJson(200, MediaJson{{"status", "success"},
                                    {"data", {{"downloadUrl", local_documents::storageLink(backend, fileId, portOf(call.request), true, 90, 0)}, {"fileName", ""}}}});
}

void buildDeckArea(BackendArea& area)
{
    area.put(QStringLiteral("/documents/deck/{id}"), onLibraryDeck(saveLibraryDeck));
    area.post(QStringLiteral("/documents/deck/{id}/other-writer"), onLibraryDeck(saveDeckAsOtherWriter));
    area.post(QStringLiteral("/documents/deck/{id}/revert/{version}"), onLibraryDeck(revertLibraryDeck));
    // The lambda drops the deck id because the export does not use it; the wrapper has still
    // checked that the deck exists.
    area.post(QStringLiteral("/documents/deck/{id}/export"), onLibraryDeck([](const BackendArea::Call& call, const QString&) { return exportLibraryDeck(call); }));
}

} // namespace

namespace local_media {

QByteArray deckPage(int start, int total, const QString& heading)
{
    // The slides are written as plain JSON and handed to deckEditorPage, so sample decks and saved
    // decks go through the same page builder and have the same structure.
    MediaJson slides = MediaJson::array();
    for (int n = 1; n <= total; ++n)
        slides.push_back({{"heading", heading.toStdString()}, {"text", "Slide " + std::to_string(n) + " of " + std::to_string(total)}});
    return deckEditorPage(QByteArray::fromStdString(MediaJson{{"title", heading.toStdString()}, {"slides", slides}}.dump()), start);
}

QByteArray deckEditorPage(const QByteArray& docJson, int start)
{
    // Unreadable JSON does not throw here; together with the next two lines it becomes an object
    // with an empty slide list. The code below can then index "slides" without further checks, and
    // a page comes out for any input.
    MediaJson doc = MediaJson::parse(docJson.toStdString(), nullptr, false);
    if (!doc.is_object()) doc = MediaJson::object();
    if (!doc.contains("slides") || !doc["slides"].is_array()) doc["slides"] = MediaJson::array();
    // Missing keys, values that are not text and slides that are not objects all become an empty
    // string, so one odd slide does not stop the page.
    const auto text = [](const MediaJson& v, const char* key) {
        return v.is_object() && v.contains(key) && v[key].is_string() ? QString::fromStdString(v[key].get<std::string>()) : QString();
    };
    const QString title = text(doc, "title");
    // The total also bounds the opening slide further down: with 3 slides a start of 5 becomes 3
    // and a start of 0 becomes 1. With no slides the upper bound is held at 1, because std::clamp
    // needs its low bound not to exceed its high one.
    const int total = static_cast<int>(doc["slides"].size());
    QByteArray slides;
    for (int n = 1; n <= total; ++n) {
        // Slides are numbered from 1 in the page and from 0 in the document. The script makes the
        // same step back when it writes an edit to slides[n - 1], so both sides must change
        // together.
        const MediaJson& slide = doc["slides"][n - 1];
        // Heading and text are escaped because they come from the saved document; a "<" in a
        // heading would otherwise open a tag.
        slides += "<section class=\"slide\" data-n=\"" + QByteArray::number(n) + "\"><h1>" + text(slide, "heading").toHtmlEscaped().toUtf8()
            + "</h1><p class=\"slide-text\" contenteditable=\"true\">" + text(slide, "text").toHtmlEscaped().toUtf8() + "</p></section>\n";
    }
    // The document goes into a script as JSON with every "<" escaped, so no text in it can end
    // the script element.
    QByteArray embedded = QByteArray::fromStdString(doc.dump());
    embedded.replace("<", "\\u003c");
    // The script stands at the end of the body because it looks up the title field and the slides
    // as soon as it runs. Typing there updates window.dovrin.doc, which therefore holds the edited
    // document, while the markup is just its view. The arrow keys are ignored during editing so
    // that they move the caret, and show() puts the "on" class on one slide at a time. With no
    // slides the counter stays blank.
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title.toHtmlEscaped().toUtf8()
        + "</title><style>body{margin:0;font-family:sans-serif;background:#1f2430;color:#f5f1ea}"
          ".slide{display:none;padding:48px}.slide.on{display:block}h1{font-size:40px}"
          ".slide-text{font-size:20px;min-height:1.5em;outline:1px dashed #6b7280;padding:4px}"
          "#deck-title{font:16px sans-serif;padding:6px 8px;width:320px;background:#2a3040;color:#f5f1ea;border:1px solid #4b5563;border-radius:4px}"
          "#dovrin-splash{background:#c0392b;color:#fff;padding:8px}"
          ".ed-topbar,.ed-sidebar,.ed-props,.ed-corner-br{display:inline-block;background:#2a3040;color:#94a3b8;"
          "font-size:12px;padding:6px 12px;margin:8px 0 0 8px;border-radius:4px}"
          ".slide-number-a{position:fixed;right:16px;bottom:12px;font-size:14px}</style></head><body>\n"
          "<div id=\"dovrin-splash\">Loading the editor…</div><div class=\"ed-topbar\">Editor toolbar "
          "<span class=\"ed-logo\">Logo</span><span class=\"ed-split\">Split</span><span class=\"ed-btn-share\">Share</span></div>"
          "<div class=\"ed-sidebar\">Slides</div><div class=\"ed-props\">Properties</div><div class=\"ed-corner-br\">Zoom</div>\n"
          "<div class=\"ed-title\" style=\"padding:16px 48px 0\"><input id=\"deck-title\" aria-label=\"Title\"></div>\n"
        + slides + "<div class=\"slide-number-a\"></div>\n<script>\nwindow.dovrin = {doc: " + embedded
        + "};\nvar total = " + QByteArray::number(total) + ", at = " + QByteArray::number(std::clamp(start, 1, std::max(1, total)))
        + ";\nfunction show(){document.querySelectorAll('.slide').forEach(function(s){s.classList.toggle('on', +s.dataset.n === at);});"
          "document.querySelector('.slide-number-a').textContent = total ? at + ' / ' + total : '';}\n"
          "function editing(){var a=document.activeElement;return a&&(a.tagName==='INPUT'||a.isContentEditable);}\n"
          "document.addEventListener('keydown', function(e){if(editing())return;if(e.key==='ArrowRight'&&at<total){at++;show();}"
          "if(e.key==='ArrowLeft'&&at>1){at--;show();}});\n"
          // Copy through the page's own handling: the selection, or the field's selected text.
          "document.addEventListener('keydown', function(e){if(!(e.ctrlKey||e.metaKey)||String(e.key).toLowerCase()!=='c')return;"
          "var a=document.activeElement,t='';if(a&&a.tagName==='INPUT')t=a.value.slice(a.selectionStart,a.selectionEnd);"
          "else t=String(window.getSelection());if(t&&navigator.clipboard)navigator.clipboard.writeText(t);});\n"
          "var field=document.getElementById('deck-title');field.value=window.dovrin.doc.title||'';"
          "field.addEventListener('input',function(){window.dovrin.doc.title=field.value;});\n"
          "document.querySelectorAll('.slide-text').forEach(function(p){p.addEventListener('input',function(){"
          "window.dovrin.doc.slides[+p.parentNode.dataset.n-1].text=p.textContent;});});\n"
          "show();\n</script></body></html>\n";
}

QByteArray smallPng()
{
    static const char bytes[] = "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x60\x00\x00\x00\x40\x08\x02\x00\x00\x00\x6a\x56\xe5\x59\x00\x00\x00\x69\x49\x44\x41\x54\x78\xda\xed\xd0\x31\x0d\x00\x00\x08\x03\xb0\xc9\xc3\x10\x62\x71\x83\x03\x6e\x8e\x26\x55\xd0\x4c\x17\x87\x28\x10\x24\x48\x90\x20\x41\x82\x04\x09\x42\x90\x20\x41\x82\x04\x09\x12\x24\x08\x41\x82\x04\x09\x12\x24\x48\x90\x20\x04\x09\x12\x24\x48\x90\x20\x41\x82\x04\x21\x48\x90\x20\x41\x82\x04\x09\x12\x84\x20\x41\x82\x04\x09\x12\x24\x48\x10\x82\x04\x09\x12\x24\x48\x90\x20\x41\x82\x10\x24\x48\x90\xa0\x7f\x16\x76\xe0\x12\x3b\x61\x09\x66\x75\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end. One is taken off for the terminator the compiler adds to the literal.
    return QByteArray(bytes, sizeof(bytes) - 1);
}

QByteArray storedZip(const QList<QPair<QString, QByteArray>>& entries)
{
    // Two buffers grow side by side: the entries themselves, and the central directory that lists
    // them and must follow the last entry. An empty list still gives a valid archive, made of the
    // 22-byte end record alone.
    QByteArray out;
    QByteArray directory;
    for (const auto& [name, bytes] : entries) {
        const QByteArray fileName = name.toUtf8();
        const quint32 crc = crc32Of(bytes);
        // Taken before this entry writes anything, because the directory has to point at the start
        // of its local header. The first entry is at 0; after an entry with a 19-byte name and 8
        // bytes of data the next is at 30 + 19 + 8 = 57.
        const quint32 offset = static_cast<quint32>(out.size());
        put32(out, 0x04034b50);
        // Version 2.0 of the format is needed to read the entry; the flags that follow are clear.
        put16(out, 20);
        put16(out, 0);
        put16(out, 0); // stored
        put16(out, 0);
        // The date field packs month 1 and day 1 as (1 << 5) | 1, since a plain 0 would be no
        // valid day. With the time fixed as well, the same entries always give the same bytes and
        // so the same hash.
        put16(out, 0x21);
        put32(out, crc);
        // Compressed and plain size are equal because the bytes are stored as they are.
        put32(out, static_cast<quint32>(bytes.size()));
        put32(out, static_cast<quint32>(bytes.size()));
        // The length counts UTF-8 bytes, not characters, and has 16 bits, as the format sets it.
        put16(out, static_cast<quint16>(fileName.size()));
        put16(out, 0);
        // Name and data follow the header directly; the extra field between them was declared
        // empty just above.
        out += fileName + bytes;
        // The directory repeats the entry's checksum, sizes and name length. They must match the
        // local header, as readers may use either copy.
        put32(directory, 0x02014b50);
        // The directory has one version field more than the local header: the version that made
        // the entry, then the version needed to read it.
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0x21);
        put32(directory, crc);
        put32(directory, static_cast<quint32>(bytes.size()));
        put32(directory, static_cast<quint32>(bytes.size()));
        put16(directory, static_cast<quint16>(fileName.size()));
        // No extra field, no comment, first disk, and no file attributes in the two fields after
        // that.
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory += fileName;
    }
    // Must be read before the directory is appended, since it marks where the directory begins.
    // For the one-entry archive with the 19-byte name it is 57; the directory takes 46 + 19 = 65
    // bytes and the whole file 57 + 65 + 22 = 144.
    const quint32 directoryOffset = static_cast<quint32>(out.size());
    out += directory;
    // Readers look for this record from the end of the file and find the directory through it, so
    // nothing may be written after it.
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // The count is written twice, for this disk and for the whole archive, which are the same in a
    // single-file zip.
    put16(out, static_cast<quint16>(entries.size()));
    put16(out, static_cast<quint16>(entries.size()));
    put32(out, static_cast<quint32>(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

local_artifacts::WrittenDocument writeMedia(LocalBackend& backend, int port)
{
    local_artifacts::WrittenDocument written;
    // Filing and recording happen together, so the artifacts stand in the order of the calls
    // below. The returned id is used for the deck alone, which gets further versions.
    const auto file = [&](const QString& fileName, const char* kind, const QByteArray& type, const QByteArray& bytes) {
        const std::string id = local_documents::add(backend, fileName, QString::fromLatin1(kind), type, bytes);
        written.artifacts.push_back({id, kind, fileName.toStdString(), local_documents::storageLink(backend, id, port, false),
                                     local_documents::contentHash(backend, id)});
        return id;
    };
    const std::string deck = file(QStringLiteral("Quarterly review.dovrin.html"), "deck", "text/html; charset=utf-8",
                                  deckPage(1, 12, QStringLiteral("Quarterly review — first draft")));
    local_documents::addVersion(backend, deck, deckPage(1, 12, QStringLiteral("Quarterly review — with the numbers")));
    local_documents::addVersion(backend, deck, deckPage(1, 12, QStringLiteral("Quarterly review")));
    // The fingerprint was recorded when the first draft was filed, and two versions have been
    // added since. Left as it was, a save that sent it as the expected hash would be refused with
    // 409. The last artifact is still the deck at this point, so this line has to stay ahead of
    // the next file call.
    written.artifacts.back().fingerprint = local_documents::contentHash(backend, deck);
    file(QStringLiteral("Board brief.pdf"), "pdf", "application/pdf",
         QByteArrayLiteral("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                           "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 144]/Contents 4 0 R/Resources<</Font<</F1 5 0 R>>>>>>endobj\n"
                           "4 0 obj<</Length 37>>stream\nBT /F1 18 Tf 24 72 Td (Board brief) Tj ET\nendstream endobj\n"
                           "5 0 obj<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n"));
    file(QStringLiteral("Team photo.png"), "image", "image/png", smallPng());
    file(QStringLiteral("Press release for the spring launch of the community library programme.docx"), "docx",
         "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
         storedZip({{QStringLiteral("[Content_Types].xml"), "<Types/>"}}));
    file(QStringLiteral("Launch keynote.pptx"), "pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation",
         storedZip({{QStringLiteral("[Content_Types].xml"), "<Types/>"}}));
    // Built after the fingerprint was refreshed and the last file was added, so the event shows
    // the same list that is returned in the artifacts.
    MediaJson bound = MediaJson::array();
    for (const local_artifacts::WrittenArtifact& a : written.artifacts) {
        bound.push_back({{"artifactId", a.artifactId}, {"kind", a.kind}, {"fileName", a.fileName}, {"role", "CREATED"},
                         {"downloadUrl", a.downloadUrl}, {"fingerprint", a.fingerprint}});
    }
    // One server-sent event: the "data: " prefix, the JSON on a single line, and the blank line
    // that ends the event. dump() without an indent writes no line breaks, which would otherwise
    // split the data.
    written.events << "data: " + QByteArray::fromStdString(MediaJson{{"metadata", {{"type", "artifacts"}, {"artifacts", bound}}}}.dump())
            + "\n\n";
    return written;
}

std::string mediaAnswer()
{
    // The sentence names the five files in the order writeMedia files them, so a change to that
    // list needs a change here.
    return "Here is the quarterly review deck with its board brief, the team photo, the press release and the keynote; "
           "open any of them beside the chat.";
}

} // namespace local_media

LOCAL_BACKEND_AREA(side_panel_decks, 171, buildDeckArea)
