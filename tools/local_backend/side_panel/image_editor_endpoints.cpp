// What the image editor asks of the main API: a derived version of an image
// (POST "/documents/<id>/derived-version": a new library document with its own id and link each
// time, the recipe kept as a document of its own that the new image's metadata names as
// "recipeFileId", and the version bound to the conversation so its file list shows it);
// background removal ("/media/remove-background-bytes": the pixels close to the corners' colour
// made transparent); canvas suggestions ("/media/canvas-assist", after a short wait); the font
// catalogue and font faces ("/fonts/catalog", "/fonts/font", from the Inter faces the set-up
// installs); the demo brand kit's logo and font (the kit itself is served with the other kits); and two
// more images in the library for the editor's picker, filed first in each backend's library.

#include "chat/conversation_store.h"
#include "side_panel/document_store.h"
#include "backend_area.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>

namespace {
using EditorJson = nlohmann::ordered_json;

loopback::Reply editorJson(int status, const EditorJson& body)
{
    // The ordered JSON type writes keys in the order they were added, so a reply's text follows
    // the order of the braces that built it.
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

loopback::Reply editorMessage(int status, const char* message)
{
    return editorJson(status, EditorJson{{"status", "error"}, {"message", message}});
}

bool editorSignedIn(const loopback::Request& request)
{
    const QString auth = request.header(QStringLiteral("Authorization"));
    // "Bearer " is seven characters long, so the size test asks for at least one character after
    // it.
    return auth.startsWith(QLatin1String("Bearer ")) && auth.size() > 7;
}

int editorPortOf(const loopback::Request& request)
{
    return request.header(QStringLiteral("Host")).section(QLatin1Char(':'), 1, 1).toInt();
}

QByteArray editorEncodePng(const QImage& image)
{
    // The buffer writes straight into this array, so it holds the finished file once save returns.
    // Qt's encoder serves here because the picture already is a QImage; the drawn pictures go
    // through editorRgbaPng instead.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

quint32 editorCrc(const QByteArray& bytes)
{
    // The CRC-32 that PNG asks for, worked out bit by bit without a table: the register starts
    // with its bits set, takes each byte at its low end, and is inverted at the end. Changing
    // either inversion makes readers reject the chunks.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

void editorPut32(QByteArray& out, quint32 v)
{
    // PNG numbers are big-endian, highest byte first: a width of 480 (0x1E0) becomes 00 00 01 E0.
    // The zip writer for the decks needs the opposite order.
    out.append(char(v >> 24)).append(char((v >> 16) & 0xFF)).append(char((v >> 8) & 0xFF)).append(char(v & 0xFF));
}

// An RGBA picture as a PNG, without the image libraries (a library may be filed before the
// application object exists).
QByteArray editorRgbaPng(int width, int height, const std::function<QRgb(int, int)>& pixel)
{
    QByteArray raw;
    // Four bytes a pixel and one filter byte a row: 480 by 320 takes (1920 + 1) * 320 = 614720
    // bytes before compression.
    raw.reserve((width * 4 + 1) * height);
    for (int y = 0; y < height; ++y) {
        // Each PNG row opens with a filter type; 0 means the samples follow unfiltered. Without
        // this byte the first red value would be read as a filter and the rest of the row would
        // shift.
        raw.append('\0');
        for (int x = 0; x < width; ++x) {
            const QRgb c = pixel(x, y);
            // PNG wants red, green, blue, alpha. QRgb packs alpha in its top byte, so the channels
            // are taken out one by one rather than copied whole.
            raw.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c))).append(char(qAlpha(c)));
        }
    }
    // qCompress puts the length before the zlib stream.
    const QByteArray zlib = qCompress(raw, 9).mid(4);
    // A chunk is length, type, data and checksum. The length counts the data alone, while the
    // checksum covers the type as well, which is why the two are joined before editorCrc runs.
    const auto chunk = [](QByteArray& out, const char* type, const QByteArray& data) {
        editorPut32(out, quint32(data.size()));
        const QByteArray typed = QByteArray(type) + data;
        out += typed;
        editorPut32(out, editorCrc(typed));
    };
    // The header data must come to 13 bytes: two 4-byte sizes and the five single bytes below.
    QByteArray header;
    editorPut32(header, quint32(width));
    editorPut32(header, quint32(height));
    // Eight bits a channel, colour type 6 (RGB with alpha), then the standard compression and
    // filter methods and no interlacing. The colour type has to agree with the four bytes written
    // for each pixel above.
    header.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", zlib);
    chunk(png, "IEND", QByteArray());
    return png;
}

// A landscape: sky, sun and two hills.
QByteArray editorLandscapePng()
{
    // Later tests paint over earlier ones, so their order is the depth of the scene: sky, sun, far
    // hill, near hill. The sky is a vertical blend; at y = 0 it is (140, 191, 242).
    return editorRgbaPng(480, 320, [](int x, int y) {
        const double t = y / 320.0;
        QRgb c = qRgb(int(255 * (0.55 + 0.35 * t)), int(255 * (0.75 + 0.15 * t)), int(255 * (0.95 - 0.1 * t)));
        if (std::hypot(x - 360, y - 90) < 38) c = qRgb(255, 214, 102);
        // The sine moves the far hill's edge between y = 180 and y = 240, and what lies below the
        // edge is filled. The near hill's edge runs between 228 and 272 and hides the far one
        // where they meet.
        if (y > 210 + 30 * std::sin(x / 55.0)) c = qRgb(96, 140, 110);
        if (y > 250 + 22 * std::sin(x / 35.0 + 1.3)) c = qRgb(58, 104, 72);
        return c;
    });
}

// The brand's logo: a coral ring around an ink dot on transparent ground.
QByteArray editorLogoPng()
{
    return editorRgbaPng(256, 256, [](int x, int y) {
        // The middle of 256 pixels numbered 0 to 255 lies at 127.5, between two pixels, so the
        // ring comes out symmetric. Radii above 40 and up to 78 stay transparent and form the gap
        // between dot and ring.
        const double r = std::hypot(x - 127.5, y - 127.5);
        if (r < 120 && r > 78) return qRgba(255, 107, 87, 255);
        if (r <= 40) return qRgba(31, 42, 68, 255);
        return qRgba(0, 0, 0, 0);
    });
}

QByteArray editorInterFace(const QString& fileName)
{
    QFile file(QStringLiteral("/usr/share/fonts/opentype/inter/") + fileName);
    // An empty result stands for a face that cannot be opened. Both callers rely on it: the font
    // call answers 404 and the library leaves the font out.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

loopback::Reply editorDerivedVersion(LocalBackend& backend, const loopback::Request& request, const std::string& parentId)
{
    if (!local_documents::contains(backend, parentId)) return editorMessage(404, "Document not found");
    // Parsing with exceptions turned off yields a discarded value for broken JSON. That is not an
    // object, so the image text stays empty and the call ends in the 400 below.
    const EditorJson body = EditorJson::parse(request.body.toStdString(), nullptr, false);
    const std::string image = body.is_object() ? body.value("imageBase64", std::string()) : std::string();
    const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(image));
    // From here on the body is known to be an object, since anything else gave empty bytes. The
    // lookup of "fileName" below depends on that, because value() throws on other JSON types.
    if (bytes.isEmpty()) return editorMessage(400, "imageBase64 is required");
    QString fileName = QString::fromStdString(body.value("fileName", std::string()));
    if (fileName.isEmpty()) fileName = local_documents::fileName(backend, parentId);
    const std::string id = local_documents::add(backend, fileName, QStringLiteral("image"), "image/png", bytes);
    // A recipe that is missing or not an object is skipped, and the image is still filed without
    // one.
    if (body.contains("recipeJson") && body["recipeJson"].is_object()) {
        // The name is cut at its first dot: "Poster.final.png" gives "Poster" and the recipe is
        // called "Poster recipe.json".
        const QString base = fileName.section(QLatin1Char('.'), 0, 0);
        const std::string recipe = local_documents::add(backend, base + QStringLiteral(" recipe.json"), QStringLiteral("json"), "application/json",
                                                        QByteArray::fromStdString(body["recipeJson"].dump()));
        // Both documents must be filed before this call, as it joins them by the ids that add
        // returned.
        local_documents::setRecipeFileId(backend, id, recipe);
    }
    // The same link goes into the reply and into the conversation's record, so both name one
    // address for the new version.
    const std::string link = local_documents::storageLink(backend, id, editorPortOf(request), true);
    EditorJson bound{{"artifactId", id}, {"kind", "image"}, {"fileName", fileName.toStdString()}, {"role", "DERIVED"},
                     {"downloadUrl", link}, {"fingerprint", local_documents::contentHash(backend, id)}};
    if (body.contains("summary") && body["summary"].is_string()) bound["summary"] = body["summary"];
    // Without a conversation id the version is still filed and returned, but it is bound to no
    // conversation.
    const std::string conversation = body.is_object() ? body.value("conversationId", std::string()) : std::string();
    if (!conversation.empty())
        localConversationBindArtifact(backend, conversation, LocalTurnArtifact{id, "image", fileName.toStdString(), link, local_documents::contentHash(backend, id)});
    return editorJson(200, EditorJson{{"status", "success"}, {"boundArtifact", bound}});
}

// Pixels near the colour of the four corners become transparent.
loopback::Reply editorRemoveBackground(const loopback::Request& request)
{
    const EditorJson body = EditorJson::parse(request.body.toStdString(), nullptr, false);
    const std::string image = body.is_object() ? body.value("imageBase64", std::string()) : std::string();
    QImage picture;
    // Missing, badly encoded and undecodable images all end here, since none of them loads as a
    // picture.
    if (!picture.loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(image)))) return editorMessage(400, "That image could not be read.");
    // The loop below reads rows as QRgb values, which needs 32 bits a pixel, and writes alpha,
    // which needs a format that keeps it. Palette or RGB pictures would break both without this
    // conversion.
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    // The reference is the pixel at (0, 0), copied before the loop because the loop clears that
    // very pixel first.
    const QColor corner = picture.pixelColor(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // The distance adds up the three channel differences and leaves alpha out. Against a
            // white corner, (240, 240, 240) is 45 away and is cleared, while (235, 235, 235) is
            // exactly 60 away and stays. Matching pixels inside the subject are cleared too, as
            // position plays no part.
            const int distance = std::abs(qRed(row[x]) - corner.red()) + std::abs(qGreen(row[x]) - corner.green())
                + std::abs(qBlue(row[x]) - corner.blue());
            if (distance < 60) row[x] = qRgba(0, 0, 0, 0);
        }
    }
    return editorJson(200, EditorJson{{"status", "success"}, {"data", {{"imageBase64", editorEncodePng(picture).toBase64().toStdString()}}}});
}

loopback::Reply editorCanvasAssist(const loopback::Request& request)
{
    const EditorJson body = EditorJson::parse(request.body.toStdString(), nullptr, false);
    const std::string mode = body.is_object() ? body.value("mode", std::string()) : std::string();
    EditorJson options = EditorJson::array();
    // Colour options carry "color" and the other modes carry "text". A missing or unknown mode
    // falls through to the text suggestions, so the list is never empty.
    if (mode == "colors") {
        options.push_back({{"label", "Coral on ink"}, {"color", "#FF6B57"}});
        options.push_back({{"label", "Sand highlights"}, {"color", "#F2E6D0"}});
    } else if (mode == "layout") {
        options.push_back({{"label", "Headline at the top"}, {"text", "Spring is here"}});
        options.push_back({{"label", "Signature in the corner"}, {"text", "— the team"}});
    } else {
        options.push_back({{"label", "A warm welcome"}, {"text", "Welcome to the neighbourhood"}});
        options.push_back({{"label", "Short and bright"}, {"text", "Hello, spring!"}});
        options.push_back({{"label", "An invitation"}, {"text", "Join us this Saturday"}});
    }
    return editorJson(200, EditorJson{{"status", "success"}, {"data", {{"options", options}}}}).withDelay(700);
}

// Catalogue weights and the Inter faces that serve them.
const char* editorInterFileFor(int weight)
{
    // Weight 400 has no case of its own: it takes the default, together with unknown weights and
    // the 0 that a missing or non-numeric query value turns into.
    switch (weight) {
    case 300: return "Inter-Light.otf";
    case 500: return "Inter-Medium.otf";
    case 600: return "Inter-SemiBold.otf";
    case 700: return "Inter-Bold.otf";
    case 800: return "Inter-ExtraBold.otf";
    default: return "Inter-Regular.otf";
    }
}

loopback::Reply editorFontFace(const loopback::Request& request)
{
    const QString family = request.queryValue(QStringLiteral("family"));
    const int weight = request.queryValue(QStringLiteral("weight")).toInt();
    // The match is exact, including case. File names are then built from fixed names, so no text
    // from the query reaches the font path.
    if (family != QLatin1String("Inter") && family != QLatin1String("Inter Display")) return editorMessage(404, "Unknown font family");
    QString file = QString::fromLatin1(editorInterFileFor(weight));
    // The two families differ in the file's prefix: weight 700 turns "Inter-Bold.otf" into
    // "InterDisplay-Bold.otf".
    if (family == QLatin1String("Inter Display")) file.replace(QStringLiteral("Inter-"), QStringLiteral("InterDisplay-"));
    const QByteArray bytes = editorInterFace(file);
    if (bytes.isEmpty()) return editorMessage(404, "That font face is not installed");
    return editorJson(200, EditorJson{{"status", "success"}, {"data", {{"base64", bytes.toBase64().toStdString()}, {"format", "otf"}}}});
}

// Every call asks for a token first.
BackendArea::Handler editorSignedInOnly(BackendArea::Handler handler)
{
    // The handler is moved into the closure, which the area keeps for later calls. It runs after
    // the token check, so a refused call files nothing in the library.
    return [handler = std::move(handler)](const BackendArea::Call& call) {
        if (!editorSignedIn(call.request)) return editorMessage(401, "Invalid or expired token");
        return handler(call);
    };
}

void buildImageEditorArea(BackendArea& area)
{
    area.post(QStringLiteral("/documents/{id}/derived-version"), editorSignedInOnly([](const BackendArea::Call& call) {
                  return editorDerivedVersion(call.backend, call.request, call.param(QStringLiteral("id")).toStdString());
              }));
    area.post(QStringLiteral("/media/remove-background-bytes"),
              editorSignedInOnly([](const BackendArea::Call& call) { return editorRemoveBackground(call.request); }));
    area.post(QStringLiteral("/media/canvas-assist"), editorSignedInOnly([](const BackendArea::Call& call) { return editorCanvasAssist(call.request); }));
    area.get(QStringLiteral("/fonts/catalog"), editorSignedInOnly([](const BackendArea::Call&) {
                 EditorJson families = EditorJson::array();
                 // These weights match editorInterFileFor, with 400 served by its default. A
                 // weight added here without a case there would quietly get the regular face.
                 families.push_back({{"family", "Inter"}, {"weights", {300, 400, 500, 600, 700, 800}}});
                 families.push_back({{"family", "Inter Display"}, {"weights", {400, 700}}});
                 return editorJson(200, EditorJson{{"status", "success"}, {"data", {{"families", families}}}});
             }));
    area.get(QStringLiteral("/fonts/font"), editorSignedInOnly([](const BackendArea::Call& call) { return editorFontFace(call.request); }));
}
} // namespace

namespace local_brand_files {
EditorFiles fileEditorLibrary(const local_documents::Filer& file)
{
    // The ids of the logo and the font are handed back to the caller; the two picker images need
    // none, so their ids are dropped.
    EditorFiles made;
    file(QStringLiteral("Mountain sketch.png"), QStringLiteral("image"), "image/png", editorLandscapePng());
    file(QStringLiteral("Badge.svg"), QStringLiteral("image"), "image/svg+xml",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"120\"><circle cx=\"60\" cy=\"60\" r=\"54\" "
         "fill=\"#1F2A44\"/><circle cx=\"60\" cy=\"60\" r=\"30\" fill=\"#FF6B57\"/></svg>");
    made.logo = file(QStringLiteral("Brand logo.png"), QStringLiteral("brand"), "image/png", editorLogoPng());
    const QByteArray font = editorInterFace(QStringLiteral("Inter-SemiBold.otf"));
    // On a machine without the Inter fonts no empty document is filed, and the font member keeps
    // its initial value.
    if (!font.isEmpty()) made.font = file(QStringLiteral("Inter-SemiBold.otf"), QStringLiteral("font"), "font/otf", font);
    return made;
}
} // namespace local_brand_files

LOCAL_BACKEND_AREA(side_panel_image_editor, 172, buildImageEditorArea)
