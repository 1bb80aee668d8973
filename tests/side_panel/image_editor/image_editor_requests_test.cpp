// The image editor's requests: how image bytes, library badges and font files are recognised,
// and what the page answers each request against the loopback server (the library pick, the
// brand kit with its thumbnails, brand fonts, catalogue fonts and their cache, the canvas
// assist's checks, requests without an id).

#include "image_editor_fixture.h"

#include "support/test_main.h"

#include "features/side_panel/image_editor/image_editor_formats.h"

#include <QBuffer>
#include <QImage>

using loopback::Reply;
namespace fmt = image_editor_formats;

namespace {
// Encodes a solid red image of the given size in memory, so a test can ask for whatever pixel size
// it needs without a file on disk.
QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    // The buffer works on png itself, so once save has run the encoded bytes are already in the
    // array that is returned.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Kept as one constant because the library pick serves these bytes and then compares the answer's
// "svgSource" with the same text, byte for byte.
const QByteArray kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"10\" height=\"10\"/></svg>";

// Sets four fields and leaves the rest of the kit at its defaults. The colours are taken as JSON
// because the order of their keys is part of what the tests check.
ImageEditorBrandKit kitWith(Json colors, std::optional<QString> logo = std::nullopt, QStringList fonts = {},
                            std::optional<QString> bodyFont = std::nullopt)
{
    ImageEditorBrandKit kit;
    kit.brandColors = std::move(colors);
    kit.logoFileId = std::move(logo);
    kit.fontFileIds = std::move(fonts);
    kit.bodyFont = std::move(bodyFont);
    return kit;
}
} // namespace

// Tests of the format helpers call them directly; tests of requests build their own EditorFixture,
// so the requests they count on the server are their own. A slot with a "_data" twin runs once per
// row of that twin.
class ImageEditorRequestsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows set one kind of evidence against another: a signature in the bytes beats the given
    // type, and so does SVG text. The type or the extension decides when the bytes say nothing.
    void sniffImageFormat_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QString>("format");
        QTest::newRow("PNG bytes win over an SVG type") << pngOf(2, 2) << "a.svg" << "image/svg+xml" << "png";
        // The length is passed along with bytes that are not plain text. Here it also makes the
        // shortest input that is still recognised: four bytes.
        QTest::newRow("JPEG") << QByteArray("\xFF\xD8\xFF\xE0", 4) << "" << "" << "jpeg";
        QTest::newRow("GIF") << QByteArray("GIF89a") << "" << "" << "gif";
        QTest::newRow("five bytes of BMP") << QByteArray("BM\x01\x02\x03", 5) << "" << "" << "bmp";
        // "BM" alone would match, but a minimum length comes first. Three bytes fail here, while
        // the four of the JPEG row pass.
        QTest::newRow("three bytes are too few") << QByteArray("BM\x01", 3) << "" << "" << "";
        // The length matters here: the literal holds zero bytes, and without a count QByteArray
        // would stop at the first one and keep five bytes. The 16 are "RIFF", four bytes of size,
        // "WEBP" at offset 8 and "VP8 ".
        QTest::newRow("WEBP") << QByteArray("RIFF\x10\x00\x00\x00WEBPVP8 ", 16) << "" << "" << "webp";
        QTest::newRow("RIFF without WEBP: the type") << QByteArray("RIFF\x10\x00\x00\x00WAVEfmt ", 16) << "" << "image/gif" << "gif";
        QTest::newRow("RIFF without WEBP: the extension") << QByteArray("RIFF\x10\x00\x00\x00WAVEfmt ", 16) << "clip.JPG" << "" << "jpeg";
        // Offset 8 reads " <sv" instead of "WEBP", so the container is not taken for an image. The
        // text search then finds "<svg" and wins over the PNG type.
        QTest::newRow("RIFF without WEBP: SVG text") << QByteArray("RIFF\x10\x00\x00\x00 <svg>", 15) << "" << "image/png" << "svg";
        QTest::newRow("SVG after white space") << QByteArray("\n  <?xml version=\"1.0\"?><svg/>") << "" << "" << "svg";
        // The type contains both "svg" and "png", so the result depends on which is looked for
        // first. Swapping those checks would turn this row into "png".
        QTest::newRow("the type in order: svg before png") << QByteArray("????") << "" << "image/svg+xml; png" << "svg";
        // The type is matched without regard to case, and "jpg" answers under the one name "jpeg".
        QTest::newRow("jpg type") << QByteArray("????") << "" << "IMAGE/JPG" << "jpeg";
        QTest::newRow("nothing tells") << QByteArray("????") << "notes.txt" << "text/plain" << "";
        QTest::newRow("no bytes, no name") << QByteArray() << "" << "" << "";
    }
    void sniffImageFormat()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fileName);
        QFETCH(QString, mimeType);
        QFETCH(QString, format);
        // An empty cell stands for "not given" and is passed as nullopt, so the rows do not try a
        // name or type that is present but empty.
        const auto found = fmt::sniffImageFormat(bytes, fileName.isEmpty() ? std::nullopt : std::optional<QString>(fileName),
                                                 mimeType.isEmpty() ? std::nullopt : std::optional<QString>(mimeType));
        // No format is compared as an empty text, which is how the rows write it.
        QCOMPARE(found.value_or(QString()), format);
    }

    void libraryFormatLabel_data()
    {
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("label");
        // Type and extension disagree on purpose: JPG shows that the type is asked first.
        QTest::newRow("by type") << "image/jpeg" << "a.png" << "JPG";
        QTest::newRow("a type of no image: the extension") << "application/octet-stream" << "a.webp" << "WEBP";
        QTest::newRow("BMP only by extension") << "image/bmp" << "a.bmp" << "BMP";
        QTest::newRow("no type") << "" << "logo.SVG" << "SVG";
        // A name without a dot has no extension to fall back on, so there is no label at all.
        QTest::newRow("none") << "" << "notes" << "";
    }
    void libraryFormatLabel()
    {
        QFETCH(QString, mimeType);
        QFETCH(QString, fileName);
        QFETCH(QString, label);
        QCOMPARE(fmt::libraryFormatLabel(mimeType.isEmpty() ? std::nullopt : std::optional<QString>(mimeType), fileName).value_or(QString()),
                 label);
    }

    // Each row runs one file name through three helpers: weight label, family and format. They
    // split the name by different rules, so a row can look uneven, as the semibold italic one
    // does.
    void fontFiles_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("bodyFont");
        QTest::addColumn<QString>("weightLabel");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("format");
        QTest::newRow("extra bold") << "Inter-ExtraBold.ttf" << "" << "Extra Bold" << "Inter" << "ttf";
        // The label finds "SemiBold" and "Italic" inside the joined word. The family drops weight
        // words as whole words only, so "SemiBoldItalic" stays in it and just the hyphen becomes a
        // space.
        QTest::newRow("semibold italic") << "Inter-SemiBoldItalic.otf" << "" << "SemiBold Italic" << "Inter SemiBoldItalic" << "otf";
        QTest::newRow("no weight word") << "Inter.woff2" << "" << "Regular" << "Inter" << "woff2";
        // The kit's font is trimmed before use: " Inter " is found in the file name and answers as
        // "Inter".
        QTest::newRow("the kit's body font") << "Inter-Regular.ttf" << " Inter " << "Regular" << "Inter" << "ttf";
        QTest::newRow("words and separators go") << "Open_Sans-Light.ttf" << "" << "Light" << "Open Sans" << "ttf";
        // The file name does not contain "Inter", so the kit's font is passed over and the family
        // comes from the name: the doubled separators and the words Bold and Oblique go, "Lora"
        // stays. Oblique is labelled Italic, and the upper-case extension answers in lower case.
        QTest::newRow("a kit font the name lacks") << "Lora__Bold--Oblique.WOFF" << "Inter" << "Bold Italic" << "Lora" << "woff";
        // Dropping the weight word would leave an empty family, so the word is kept as the name.
        QTest::newRow("nothing but weight words") << "Bold.otf" << "" << "Bold" << "Bold" << "otf";
        // Label and family answer even for a picture; the empty format is what tells that the file
        // is no font.
        QTest::newRow("no font") << "logo.png" << "" << "Regular" << "logo" << "";
    }
    void fontFiles()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, bodyFont);
        QFETCH(QString, weightLabel);
        QFETCH(QString, family);
        QFETCH(QString, format);
        QCOMPARE(fmt::fontWeightLabel(fileName), weightLabel);
        // The last argument stays nullopt, so the rows cover the body font and the file name as
        // sources of the family.
        QCOMPARE(fmt::resolveFontFamily(fileName, bodyFont.isEmpty() ? std::nullopt : std::optional<QString>(bodyFont), std::nullopt), family);
        QCOMPARE(fmt::fontFormatFromFileName(fileName).value_or(QString()), format);
    }

    void thumbnailsAreSmallPngs()
    {
        const QImage wide = QImage::fromData(fmt::downscaleForBrandThumbnail(pngOf(400, 100)));
        // The longer side is brought to 128 and the other follows: 400 by 100 is scaled by 0.32,
        // which gives 128 by 32.
        QCOMPARE(wide.size(), QSize(128, 32));
        const QImage tall = QImage::fromData(fmt::downscaleForBrandThumbnail(pngOf(50, 300)));
        // The height alone is compared, because the width, 50 * 128 / 300, is about 21.3 and
        // depends on rounding.
        QCOMPARE(tall.height(), 128);
        const QImage small = QImage::fromData(fmt::downscaleForBrandThumbnail(pngOf(20, 10)));
        // An image already within 128 keeps its size; it is not enlarged.
        QCOMPARE(small.size(), QSize(20, 10));
        // Bytes that do not decode come back unchanged instead of empty.
        QCOMPARE(fmt::downscaleForBrandThumbnail("not an image"), QByteArray("not an image"));
    }

    // The library pick: the picker lists the library's images; an SVG answers its text.
    void libraryPick()
    {
        EditorFixture f;
        QVERIFY(f.ready());
        f.serveDocument(QStringLiteral("svg-1"), QStringLiteral("Badge.svg"), QStringLiteral("/files/badge.svg"), QStringLiteral("image/svg+xml"), kSvg);
        Json page{{"status", "success"}};
        page["data"]["items"] = Json::array(
            {editorDocumentJson(QStringLiteral("svg-1"), QStringLiteral("Badge.svg"), f.url(QStringLiteral("/files/badge.svg")), QStringLiteral("image/svg+xml"))});
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/documents/available"), Reply::json(200, QByteArray::fromStdString(json::dump(page))));
        // Posted with its own id instead of through ask(), which would wait for an answer that
        // cannot come before the user has picked.
        f.post(Json{{"type", "requestLibraryImage"}, {"requestId", "lib-1"}});
        QVERIFY(f.editor->pickerOpen());
        // The picker opens at once and fills later, so the list may be read only after loading has
        // ended.
        QTRY_VERIFY(!f.editor->pickerLoading());
        const loopback::Request listed = f.env.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/documents/available")).first();
        QCOMPARE(listed.queryValue(QStringLiteral("formats")), QStringLiteral("images"));
        QCOMPARE(listed.queryValue(QStringLiteral("limit")), QStringLiteral("100"));
        QCOMPARE(f.editor->pickerItems().size(), 1);
        QCOMPARE(f.editor->pickerItems().first().toMap().value(QStringLiteral("badge")).toString(), QStringLiteral("SVG"));
        f.editor->pickLibraryImage(QStringLiteral("svg-1"));
        // The picker closes with the pick itself; the answer follows once the document has been
        // fetched, hence the wait on the next line.
        QVERIFY(!f.editor->pickerOpen());
        QTRY_VERIFY(!f.page.answerTo("lib-1").is_null());
        const Json answer = f.page.answerTo("lib-1");
        QCOMPARE(answer.value("type", std::string()), std::string("libraryImage"));
        QCOMPARE(answer.value("format", std::string()), std::string("svg"));
        QCOMPARE(answer.value("svgSource", std::string()), kSvg.toStdString());
        QCOMPARE(answer.value("id", std::string()), std::string("svg-1"));
        QCOMPARE(answer.value("name", std::string()), std::string("Badge.svg"));
        // Closed without a pick.
        f.post(Json{{"type", "requestLibraryImage"}, {"requestId", "lib-2"}});
        // Closing must still answer the request, or the page would wait for "lib-2" without end.
        f.editor->closeLibraryPicker();
        QTRY_VERIFY(!f.page.answerTo("lib-2").is_null());
        QCOMPARE(f.page.answerTo("lib-2"), (Json{{"type", "error"}, {"requestId", "lib-2"}, {"message", "No image selected."}}));
    }

    // Colours in the kit's order, only non-blank texts; images with thumbnails; a thumbnail
    // that failed is fetched again next time, one that worked is not.
    void brandKit()
    {
        EditorFixture f;
        QVERIFY(f.ready());
        // Four entries of which two survive: "Ink" is trimmed to "#1F2A44", "Count" is a number,
        // "Blank" is empty after trimming, and "Coral" passes as it is.
        f.brand->kit = kitWith(Json::parse("{\"Ink\":\" #1F2A44 \",\"Count\":3,\"Blank\":\"  \",\"Coral\":\"#FF6B57\"}"), QStringLiteral("logo-1"));
        f.serveDocument(QStringLiteral("logo-1"), QStringLiteral("Logo.png"), QStringLiteral("/files/logo.png"), QStringLiteral("image/png"), pngOf(512, 256));
        // An enqueued reply is used up by one request, after which the standing route answers. So
        // the first fetch of the logo fails and the next one gets the picture.
        f.env.server().enqueue(QStringLiteral("GET"), QStringLiteral("/files/logo.png"), Reply::json(500, "{}"));
        Json answer = f.ask(Json{{"type", "requestBrandKit"}});
        QCOMPARE(json::dump(answer["colors"]), std::string("[{\"hex\":\"#1F2A44\",\"name\":\"Ink\"},{\"hex\":\"#FF6B57\",\"name\":\"Coral\"}]"));
        // The failed logo is still listed, just without "thumbnailBase64", and its name is the
        // file name without the extension.
        QCOMPARE(json::dump(answer["images"]), std::string("[{\"id\":\"logo-1\",\"name\":\"Logo\",\"role\":\"logo\"}]"));
        answer = f.ask(Json{{"type", "requestBrandKit"}});
        QCOMPARE(answer["images"].size(), std::size_t(1));
        const QImage thumbnail = QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(answer["images"][0].value("thumbnailBase64", std::string()))));
        // The served logo is 512 by 256, so a scale of 0.25 gives 128 by 64.
        QCOMPARE(thumbnail.size(), QSize(128, 64));
        f.ask(Json{{"type", "requestBrandKit"}});
        // Three kit requests but two fetches: the first failed, the second succeeded, and the
        // third used the thumbnail already made.
        QCOMPARE(f.env.server().count(QStringLiteral("GET"), QStringLiteral("/files/logo.png")), 2);
        // A kit without logo, monogram and watermark, and no kit at all.
        f.brand->kit = kitWith(Json::object());
        // The kit is replaced while the editor runs, and the answer follows the new one, so the
        // kit itself is not remembered from the earlier requests.
        QCOMPARE(json::dump(f.ask(Json{{"type", "requestBrandKit"}})["images"]), std::string("[]"));
        f.brand->kit.reset();
        answer = f.ask(Json{{"type", "requestBrandKit"}});
        // Without a kit both members are still empty arrays, not null or absent, so the page can
        // walk them without a check.
        QCOMPARE(json::dump(answer["colors"]) + json::dump(answer["images"]), std::string("[][]"));
    }

    // Brand fonts: a file that is no font is skipped, the family comes from the kit, and a
    // font fetched once comes from the cache.
    void brandFonts()
    {
        EditorFixture f;
        QVERIFY(f.ready());
        f.brand->kit = kitWith(Json::object(), std::nullopt, {QStringLiteral("f-logo"), QStringLiteral("f-inter"), QStringLiteral("f-gone")},
                               QStringLiteral("Inter"));
        f.serveDocument(QStringLiteral("f-logo"), QStringLiteral("logo.png"), QStringLiteral("/files/logo.png"), QStringLiteral("image/png"), pngOf(2, 2));
        f.serveDocument(QStringLiteral("f-inter"), QStringLiteral("Inter-Regular.ttf"), QStringLiteral("/files/inter.ttf"), QStringLiteral("font/ttf"),
                        "FONTDATA");
        f.serveDocument(QStringLiteral("f-gone"), QStringLiteral("Gone-Bold.otf"), QStringLiteral("/files/gone.otf"), QStringLiteral("font/otf"), "");
        // Set after serveDocument, which routes the same path with a 200; the later route replaces
        // it. The record still loads, and just the file fails.
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/files/gone.otf"), Reply::json(500, "{}"));
        const std::string expected = "[{\"family\":\"Inter\",\"weightLabel\":\"Regular\",\"base64\":\"" + QByteArray("FONTDATA").toBase64().toStdString()
            + "\",\"format\":\"ttf\"}]";
        // One font out of three: the picture is skipped, the failed file is left out, and neither
        // makes the whole request fail.
        QCOMPARE(json::dump(f.ask(Json{{"type", "requestBrandFonts"}})["fonts"]), expected);
        QCOMPARE(json::dump(f.ask(Json{{"type", "requestBrandFonts"}})["fonts"]), expected);
        QCOMPARE(f.env.server().count(QStringLiteral("GET"), QStringLiteral("/files/inter.ttf")), 1);
        // The file name in the record is enough to rule the picture out, so its bytes are not
        // fetched.
        QCOMPARE(f.env.server().count(QStringLiteral("GET"), QStringLiteral("/files/logo.png")), 0);
        // The failed one is asked again.
        QCOMPARE(f.env.server().count(QStringLiteral("GET"), QStringLiteral("/files/gone.otf")), 2);
    }

    // A weight given as a number is asked and cached as its text; the default weight is "400".
    void catalogueFonts()
    {
        EditorFixture f;
        QVERIFY(f.ready());
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/fonts/font"),
                             Reply::json(200, "{\"status\":\"success\",\"data\":{\"base64\":\"AAAA\",\"format\":\"woff2\"}}"));
        // Sent as an object with a floating-point weight, not as JSON text as ask() does. The
        // number must come out as "700", not "700.0", since that text goes into the server's query
        // and the answer.
        f.page.post(QVariantMap{{QStringLiteral("type"), QStringLiteral("requestFont")}, {QStringLiteral("requestId"), QStringLiteral("w1")},
                                {QStringLiteral("family"), QStringLiteral("Inter")}, {QStringLiteral("weight"), 700.0}});
        QTRY_VERIFY(!f.page.answerTo("w1").is_null());
        QCOMPARE(f.page.answerTo("w1"), (Json{{"type", "fontData"}, {"requestId", "w1"}, {"family", "Inter"}, {"weight", "700"},
                                              {"base64", "AAAA"}, {"format", "woff2"}}));
        // The padded text is trimmed to the same "700", so it finds the font cached by the request
        // before; the single server request below proves it.
        const Json again = f.ask(Json{{"type", "requestFont"}, {"family", "Inter"}, {"weight", " 700 "}});
        QCOMPARE(again.value("weight", std::string()), std::string("700"));
        const QList<loopback::Request> asked = f.env.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/fonts/font"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().queryValue(QStringLiteral("weight")), QStringLiteral("700"));
        QCOMPARE(f.ask(Json{{"type", "requestFont"}, {"family", "Inter"}}).value("weight", std::string()), std::string("400"));
        // A reply without font data fails the request, and nothing is cached.
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/fonts/font"), Reply::json(200, "{\"status\":\"success\",\"data\":{\"format\":\"woff2\"}}"));
        // A family not asked for before, because Inter in these weights would come from the cache
        // and not meet the broken reply.
        QCOMPARE(f.ask(Json{{"type", "requestFont"}, {"family", "Lora"}}).value("type", std::string()), std::string("error"));
        QCOMPARE(f.ask(Json{{"type", "requestFont"}, {"family", "Lora"}}).value("type", std::string()), std::string("error"));
    }

    // The fixed texts of the input checks; nothing goes to the server for them.
    void inputChecks_data()
    {
        // The rows leave out "requestId", since ask() adds one. Each must be valid JSON, as the
        // parsed result is used without a check.
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("message");
        // The mode is given, so the missing ask alone is at fault; blanks count as missing. The
        // next row turns this round.
        QTest::newRow("assist without ask") << "{\"type\":\"requestCanvasAssist\",\"mode\":\"caption\",\"ask\":\"  \"}" << "No request was specified.";
        QTest::newRow("assist without mode") << "{\"type\":\"requestCanvasAssist\",\"ask\":\"A caption\"}" << "No assist mode was specified.";
        QTest::newRow("background without image") << "{\"type\":\"requestRemoveBackground\",\"imageBase64\":\"\"}" << "No image data to process.";
        QTest::newRow("brand image without id") << "{\"type\":\"requestBrandImage\"}" << "No brand image was specified.";
        QTest::newRow("document without id") << "{\"type\":\"requestArtifactImage\",\"id\":\"\"}" << "No image was specified.";
        QTest::newRow("font without family") << "{\"type\":\"requestFont\",\"family\":\" \",\"weight\":400}" << "No font family was specified.";
    }
    void inputChecks()
    {
        QFETCH(QString, request);
        QFETCH(QString, message);
        EditorFixture f;
        QVERIFY(f.ready());
        // Counted after ready(), so the requests that opened the image are already in it.
        const int before = int(f.env.server().requests().size());
        const Json answer = f.ask(*json::parse(request.toUtf8()));
        QCOMPARE(answer.value("type", std::string()), std::string("error"));
        QCOMPARE(answer.value("message", std::string()), message.toStdString());
        QCOMPARE(int(f.env.server().requests().size()), before);
    }

    // The assist passes the server's options through; a failure answers the translator's text.
    void canvasAssistAndFailures()
    {
        EditorFixture f;
        QVERIFY(f.ready());
        f.env.server().route(QStringLiteral("POST"), QStringLiteral("/media/canvas-assist"),
                             Reply::json(200, "{\"status\":\"success\",\"data\":{\"options\":[{\"text\":\"Hi\"},3]}}"));
        // The image is sent empty on purpose, to see what becomes of it in the body posted to the
        // server.
        const Json answer = f.ask(Json{{"type", "requestCanvasAssist"}, {"ask", "A caption"}, {"mode", "caption"}, {"imageBase64", ""},
                                       {"recipeSummary", "Added a text."}});
        // The bare 3 is no option object, yet it comes back too: the list is neither filtered nor
        // checked on its way to the page.
        QCOMPARE(json::dump(answer["options"]), std::string("[{\"text\":\"Hi\"},3]"));
        const Json sent = *json::parse(f.env.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/media/canvas-assist")).first().body);
        // Comparing the whole body shows what stays behind: the bridge's own "type" and
        // "requestId", and the empty image.
        QCOMPARE(json::dump(sent), std::string("{\"ask\":\"A caption\",\"mode\":\"caption\",\"recipeSummary\":\"Added a text.\"}"));
        // A document that is not there.
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/documents/nope"), Reply::json(404, "{\"message\":\"Document not found\"}"));
        const Json missing = f.ask(Json{{"type", "requestArtifactImage"}, {"id", "nope"}});
        QCOMPARE(missing.value("type", std::string()), std::string("error"));
        QVERIFY(!missing.value("message", std::string()).empty());
        // A missing document must not be told as one that is merely not ready yet. The exact
        // wording is left open, so a change of the translated text does not break this test.
        QVERIFY(missing.value("message", std::string()) != std::string("That image isn't available yet."));
    }

    // A request without "requestId" is not answered.
    void requestsWithoutAnId()
    {
        EditorFixture f;
        QVERIFY(f.ready());
        // Taken after ready(), so the "init" already delivered does not count.
        const std::size_t before = f.page.delivered.size();
        // Posted directly, because ask() would add the id whose absence is tested.
        f.post(Json{{"type", "requestFontCatalog"}});
        // This one also lacks a mode. Even the error for that is not sent, as there is no id to
        // address it to.
        f.post(Json{{"type", "requestCanvasAssist"}, {"ask", "x"}});
        QVERIFY(settle());
        QCOMPARE(f.page.delivered.size(), before);
        // The request is dropped before it reaches the server, not merely left unanswered.
        QCOMPARE(f.env.server().count(QStringLiteral("GET"), QStringLiteral("/fonts/catalog")), 0);
    }
};

// The moc include that follows belongs to the test: a class with Q_OBJECT declared in a .cpp file
// needs its generated code included there.
MORVANE_TEST(ImageEditorRequestsTest)
#include "image_editor_requests_test.moc"
