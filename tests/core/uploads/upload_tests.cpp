/*
 * Tests the upload of a staged file to a loopback server and the shrinking of picture attachments.
 * The upload tests pass a fixture file to FileUploadService and compare the returned Attachment
 * with the request the server received, which uploadFormParts takes apart again. Before each of
 * them init sets up a new TestEnv with a stored token and a successful reply, and a test that
 * needs another reply routes it before uploading. The compression tests use no server: they
 * generate pictures, encode them and check the size, quality and name of what comes back.
 */
#include "upload_tests.h"

#include "support/fake_clock.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "services/file_upload_service.h"
#include "utils/image_compression.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTest>

namespace {
// A file of the given size, of repeated bytes.
QString uploadFixtureFile(const QTemporaryDir& dir, const QString& name, qint64 size)
{
    // Opening with WriteOnly truncates, so rows that reuse a name in the same folder each start
    // from an empty file.
    const QString path = dir.filePath(name);
    QFile file(path);
    // QVERIFY returns without a value and so cannot be used in a function that returns a QString;
    // qFatal ends the run instead.
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the fixture file");
    const QByteArray block(1 << 20, 'x');
    // Written in blocks of 1 MiB, the last one cut to what is left: 1048577 bytes make one full
    // block and one of a single byte, and a size of 0 leaves an empty file.
    for (qint64 left = size; left > 0; left -= block.size()) file.write(block.constData(), std::min<qint64>(left, block.size()));
    return path;
}

// The size is given as 0 whatever the file holds, so the row one byte over the limit is refused
// only if the service measures the file itself.
Attachment uploadAttachment(const std::optional<QString>& path, const QString& name = QStringLiteral("brief.pdf"))
{
    Attachment a = Attachment::fromLocalFile({name, QStringLiteral("local-1"), path.value_or(QString()),
                                              QStringLiteral("application/pdf"), 0});
    // fromLocalFile is given a plain string, so a missing path goes in as an empty one and is
    // cleared here. That keeps "no path" apart from an empty path.
    if (!path) a.localPath.reset();
    return a;
}

// A picture that compresses well (smooth) or not at all (noise).
QImage compressionPicture(int width, int height, bool noise)
{
    QImage image(width, height, QImage::Format_RGB32);
    auto* random = QRandomGenerator::global();
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Format_RGB32 expects 0xFF in the top byte, which the random value has to be given
            // and qRgb sets by itself. The smooth picture is a gradient: at width 3000 the red
            // runs from 0 to 2999 * 255 / 3000 = 254.
            line[x] = noise ? random->generate() | 0xFF000000u : qRgb(x * 255 / width, y * 255 / height, 128);
        }
    }
    return image;
}

// A quality of -1 leaves the choice to the format's writer. PNG is lossless, so noise stays about
// as large as its raw colours, 3 bytes a pixel.
QByteArray encodedPicture(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// The form fields of a multipart body by name: the headers of the part and its bytes.
QHash<QString, QPair<QString, QByteArray>> uploadFormParts(const loopback::Request& request)
{
    QHash<QString, QPair<QString, QByteArray>> parts;
    const QString type = request.header(QStringLiteral("Content-Type"));
    const qsizetype at = type.indexOf(QLatin1String("boundary="));
    if (at < 0) return parts;
    QByteArray boundary = type.mid(at + 9).toLatin1();
    // The boundary may be quoted in the header, but the quotes are not part of the separators in
    // the body.
    if (boundary.startsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray separator = "--" + boundary;
    qsizetype from = request.body.indexOf(separator);
    while (from >= 0) {
        // Skips the separator and the two bytes after it: a line break before a part, or the
        // closing "--" after the last one, where the search below then finds nothing and ends the
        // loop.
        const qsizetype start = from + separator.size() + 2;
        // The line break before a separator belongs to the separator. Content that itself ends in
        // a line break therefore keeps it, as only the last one is cut off.
        const qsizetype next = request.body.indexOf("\r\n" + separator, start);
        if (next < 0) break;
        const QByteArray part = request.body.mid(start, next - start);
        const qsizetype split = part.indexOf("\r\n\r\n");
        const QString headers = QString::fromUtf8(part.left(split));
        const qsizetype nameAt = headers.indexOf(QLatin1String("name=\""));
        // The search also matches inside filename=", so it relies on name standing first in the
        // part's headers. The 6 is the length of name=" and the value ends at the next quote. Of
        // two parts with the same name the later one replaces the earlier.
        const QString name = headers.mid(nameAt + 6, headers.indexOf(QLatin1Char('"'), nameAt + 6) - nameAt - 6);
        parts.insert(name, {headers, part.mid(split + 4)});
        from = next + 2;
    }
    return parts;
}
} // namespace

// Qt Test calls this before every test row, so requests counted in one row never include those of
// another. The token's expiry is set an hour ahead on the env's own clock, not on the system's.
void FileUploadServiceTest::init()
{
    env = std::make_unique<TestEnv>();
    env->services().http().init();
    await(env->credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
    await(env->credentials().write(QStringLiteral("token_expires_at"), QString::number(env->clock().nowMs() + 3600000)));
    env->server().route(QStringLiteral("POST"), FileUploadService::uploadPath(),
                        loopback::Reply::json(200, R"({"data":{"successful":[{"url":"https://files.example/b.pdf","id":"srv-1"}]}})"));
}

void FileUploadServiceTest::cleanup()
{
    env.reset();
}

void FileUploadServiceTest::refusedBeforeAnyRequest_data()
{
    QTest::addColumn<QString>("fileCase");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("error"); // empty: uploaded
    // The limit is inclusive: a file of exactly kMaxUploadBytes still goes out, and the first
    // refused size is one byte more.
    QTest::newRow("exactly 25 MB") << "file" << FileUploadService::kMaxUploadBytes << "";
    QTest::newRow("one byte more") << "file" << FileUploadService::kMaxUploadBytes + 1 << "File exceeds 25MB limit";
    QTest::newRow("no local path") << "none" << qint64(0) << "No local file path provided";
    QTest::newRow("file gone") << "missing" << qint64(0) << "File not found";
    QTest::newRow("a folder") << "folder" << qint64(0) << "File not found";
}

void FileUploadServiceTest::refusedBeforeAnyRequest()
{
    QFETCH(QString, fileCase);
    QFETCH(qint64, size);
    QFETCH(QString, error);
    std::optional<QString> path;
    if (fileCase == QLatin1String("file")) path = uploadFixtureFile(files, QStringLiteral("big.bin"), size);
    // No test may create gone.pdf in this folder, as the row depends on its absence.
    if (fileCase == QLatin1String("missing")) path = files.filePath(QStringLiteral("gone.pdf"));
    if (fileCase == QLatin1String("folder")) path = files.path();
    QList<int> progress;
    const Attachment done = await(FileUploadService::uploadFile(env->services().http(), uploadAttachment(path), [&](int p) { progress << p; }), 60000);
    if (error.isEmpty()) {
        QCOMPARE(done.uploadStatus, UploadStatus::success);
        QCOMPARE(env->server().count(QStringLiteral("POST"), FileUploadService::uploadPath()), 1);
        // The part must hold as many bytes as the file, so a body cut short at the largest allowed
        // size would show here.
        QCOMPARE(uploadFormParts(env->server().requests().last()).value(QStringLiteral("files")).second.size(), size);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.first(), 0);
        // Repeated values are allowed, steps backwards are not.
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        QVERIFY(progress.last() <= 100);
    } else {
        QCOMPARE(done.uploadStatus, UploadStatus::error);
        QCOMPARE(done.errorMessage.value_or(QString()), error);
        // Counts requests to any path, so a refusal may not cause other traffic either, and the
        // progress callback must stay silent.
        QCOMPARE(env->server().requests().size(), 0);
        QVERIFY(progress.isEmpty());
    }
}

void FileUploadServiceTest::formCarriesTheFileAndItsType()
{
    const QString path = files.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The content has a line that starts like a separator and ends in a line break, so it arrives
    // whole only if the boundary differs from it and no byte is trimmed.
    file.write("line one\r\n--not a boundary\r\n");
    file.close();
    Attachment staged = uploadAttachment(path, QStringLiteral("my \"notes\".txt"));
    staged.mimeType = QStringLiteral("text/plain");
    const Attachment done = await(FileUploadService::uploadFile(env->services().http(), staged));
    QCOMPARE(done.uploadStatus, UploadStatus::success);
    QCOMPARE(done.url.value_or(QString()), QStringLiteral("https://files.example/b.pdf"));
    // The server's id takes the place of local-1, while the file name stays the one that was
    // staged.
    QCOMPARE(done.id, QStringLiteral("srv-1"));
    QCOMPARE(done.uploadProgress, 100);
    QCOMPARE(done.fileName, staged.fileName);

    const loopback::Request request = env->server().requests().last();
    QCOMPARE(request.header(QStringLiteral("Authorization")), QStringLiteral("Bearer tok-1"));
    QVERIFY(request.header(QStringLiteral("Content-Type")).startsWith(QLatin1String("multipart/form-data; boundary=")));
    const auto parts = uploadFormParts(request);
    QCOMPARE(parts.value(QStringLiteral("files")).second, QByteArray("line one\r\n--not a boundary\r\n"));
    // Quotes in a file name are escaped with a backslash, as a bare one would end the filename
    // value early.
    QVERIFY(parts.value(QStringLiteral("files")).first.contains(QLatin1String(R"(filename="my \"notes\".txt")")));
    QVERIFY(parts.value(QStringLiteral("files")).first.contains(QLatin1String("Content-Type: text/plain")));
    QCOMPARE(parts.value(QStringLiteral("fileType")).second, QByteArray("DOCUMENT"));
    QCOMPARE(parts.value(QStringLiteral("metadata")).second, QByteArray(R"({"tags":[]})"));
}

void FileUploadServiceTest::replyShapes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("url");   // empty: failed
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("error");
    const QString own = QStringLiteral("local-1");
    QTest::newRow("direct array") << 200 << QByteArray(R"([{"url":"https://f/1","id":"i1"}])") << "https://f/1" << "i1" << "";
    // This record has no id, so the attachment keeps the local one it was staged with.
    QTest::newRow("files list") << 200 << QByteArray(R"({"files":[{"url":"https://f/2"}]})") << "https://f/2" << own << "";
    QTest::newRow("data list") << 200 << QByteArray(R"({"data":[{"url":"https://f/3","id":"i3"}]})") << "https://f/3" << "i3" << "";
    QTest::newRow("successful list") << 200 << QByteArray(R"({"data":{"successful":[{"url":"https://f/4","id":"i4"}]}})")
                                     << "https://f/4" << "i4" << "";
    QTest::newRow("data map") << 200 << QByteArray(R"({"data":{"url":"https://f/5","id":"i5"}})") << "https://f/5" << "i5" << "";
    // Without a url the address is put together from bucket and path, so both are needed: the row
    // with a bucket alone fails.
    QTest::newRow("bucket and path") << 200 << QByteArray(R"({"data":{"bucketName":"bkt","path":"u/7/b.pdf","id":"i6"}})")
                                     << "https://storage.googleapis.com/bkt/u/7/b.pdf" << "i6" << "";
    QTest::newRow("record without a URL") << 200 << QByteArray(R"({"data":{"id":"i7"}})") << "" << "" << "Upload failed: No URL returned";
    QTest::newRow("bucket without path") << 200 << QByteArray(R"({"data":{"bucketName":"bkt"}})") << "" << ""
                                         << "Upload failed: No URL returned";
    QTest::newRow("no record") << 200 << QByteArray(R"({"status":"ok"})") << "" << "" << "Upload failed: No URL returned";
    QTest::newRow("empty list") << 200 << QByteArray(R"([])") << "" << "" << "Upload failed: No URL returned";
    // The star accepts any message that is not empty, as the wording for a server error is not
    // fixed here.
    QTest::newRow("server error") << 500 << QByteArray(R"({"message":"disk full"})") << "" << "" << "*";
}

void FileUploadServiceTest::replyShapes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    QFETCH(QString, url);
    QFETCH(QString, id);
    QFETCH(QString, error);
    // Takes the place of the successful reply that init routed for the same method and path, so it
    // has to come before the upload.
    env->server().route(QStringLiteral("POST"), FileUploadService::uploadPath(), loopback::Reply::json(status, reply));
    const QString path = uploadFixtureFile(files, QStringLiteral("b.pdf"), 2048);
    const Attachment done = await(FileUploadService::uploadFile(env->services().http(), uploadAttachment(path)));
    if (!url.isEmpty()) {
        QCOMPARE(done.uploadStatus, UploadStatus::success);
        QCOMPARE(done.url.value_or(QString()), url);
        QCOMPARE(done.id, id);
        return;
    }
    QCOMPARE(done.uploadStatus, UploadStatus::error);
    QVERIFY(!done.url);
    if (error == QLatin1String("*")) QVERIFY(!done.errorMessage.value_or(QString()).isEmpty());
    else QCOMPARE(done.errorMessage.value_or(QString()), error);
}

void FileUploadServiceTest::progressPercent_data()
{
    QTest::addColumn<qint64>("sent");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("percent"); // -1: no call
    // Percentages go to the nearest whole number: 1 of 3 is 33.3 and gives 33, 2 of 3 is 66.7 and
    // gives 67. A total of 0 or below gives no value, which the test reads as -1.
    QTest::newRow("half") << qint64(100) << qint64(200) << 50;
    QTest::newRow("rounds down") << qint64(1) << qint64(3) << 33;
    QTest::newRow("rounds up") << qint64(2) << qint64(3) << 67;
    QTest::newRow("all") << qint64(7) << qint64(7) << 100;
    QTest::newRow("total 0") << qint64(0) << qint64(0) << -1;
    QTest::newRow("total unknown") << qint64(10) << qint64(-1) << -1;
}

void FileUploadServiceTest::progressPercent()
{
    QFETCH(qint64, sent);
    QFETCH(qint64, total);
    QFETCH(int, percent);
    QCOMPARE(FileUploadService::progressPercent(sent, total).value_or(-1), percent);
}

// --- Compression ---

void ImageCompressionTest::compress_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("noise");
    QTest::addColumn<QSize>("result"); // invalid: left as it is
    QTest::addColumn<int>("quality");
    // The longer side is brought down to 2600 and the other follows: 2000 * 2600 / 3000 = 1733. A
    // portrait is limited by its height, so 1000x4000 becomes 650x2600.
    QTest::newRow("3000x2000 photo under 3.5 MB") << 3000 << 2000 << false << QSize(2600, 1733) << 82;
    QTest::newRow("2000x1500 photo under 3.5 MB") << 2000 << 1500 << false << QSize() << 0;
    QTest::newRow("portrait 1000x4000") << 1000 << 4000 << false << QSize(650, 2600) << 82;
    QTest::newRow("exactly 2600 wide, small") << 2600 << 100 << false << QSize() << 0;
    // Either reason is enough to compress: this noise is over the byte threshold and is encoded
    // again at its own size. The -1 accepts any of the three quality steps.
    QTest::newRow("over 3.5 MB, small enough") << 1600 << 1200 << true << QSize(1600, 1200) << -1;
    QTest::newRow("hard to compress: the q60 floor") << 2600 << 2600 << true << QSize(2600, 2600) << 60;
}

void ImageCompressionTest::compress()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, noise);
    QFETCH(QSize, result);
    QFETCH(int, quality);
    const QImage picture = compressionPicture(width, height, noise);
    const QByteArray source = encodedPicture(picture, "png");
    // Makes sure the generated picture lies on the side of the threshold its row is about;
    // otherwise the row would pass or fail for another reason.
    if (noise) QVERIFY(source.size() > image_compression::kByteThreshold);
    else QVERIFY(source.size() <= image_compression::kByteThreshold);
    const auto out = image_compression::compressImageForChatAttachment({source});
    QCOMPARE(out.has_value(), result.isValid());
    if (!out) return;
    QCOMPARE(out->size, result);
    const QImage decoded = QImage::fromData(out->bytes, "JPEG");
    QCOMPARE(decoded.size(), result);
    if (quality > 0) {
        QCOMPARE(out->quality, quality);
    } else {
        QVERIFY(out->quality == 82 || out->quality == 70 || out->quality == 60);
    }
    if (out->quality < 82) {
        // Every better quality was still over the threshold.
        for (int better : {82, 70}) {
            // Encodes the picture at its full size, which matches what the compressor tried only
            // when nothing was scaled down. That holds for the two noise rows; a row that is both
            // scaled and ends below 82 would need the scaled picture here.
            if (better > out->quality) QVERIFY(encodedPicture(picture, "jpeg", better).size() > image_compression::kByteThreshold);
        }
    }
}

void ImageCompressionTest::storedOrientationIsBakedIn()
{
    QImage picture = compressionPicture(3000, 2000, false);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    if (!writer.supportsOption(QImageIOHandler::ImageTransformation)) QSKIP("this JPEG writer stores no orientation");
    // The pixels are stored as 3000x2000 with a note to turn them by 90 degrees, so the picture is
    // seen as 2000x3000 and shrinks to 1733x2600. Ignoring the note would give 2600x1733.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    QVERIFY(writer.write(picture));
    const auto out = image_compression::compressImageForChatAttachment({bytes});
    QVERIFY(out);
    QCOMPARE(out->size, QSize(1733, 2600));
    QBuffer result;
    result.setData(out->bytes);
    result.open(QIODevice::ReadOnly);
    QImageReader plain(&result);
    // With the automatic turn off, the reader gives the pixels as stored, so the size matches only
    // if they were really turned and not just marked again.
    plain.setAutoTransform(false);
    QCOMPARE(plain.read().size(), QSize(1733, 2600));
}

void ImageCompressionTest::jpgFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("jpg");
    QTest::newRow("upper-case extension") << "scan.PNG" << "scan.jpg";
    // Only the part after the last dot is replaced. A dot at the very start does not begin an
    // extension, so .profile keeps its whole name, and after a trailing dot the extension counts
    // as empty.
    QTest::newRow("two extensions") << "archive.tar.gz" << "archive.tar.jpg";
    QTest::newRow("dot first") << ".profile" << ".profile.jpg";
    QTest::newRow("no extension") << "photo" << "photo.jpg";
    QTest::newRow("already jpg") << "me.jpg" << "me.jpg";
    QTest::newRow("trailing dot") << "odd." << "odd.jpg";
}

void ImageCompressionTest::jpgFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, jpg);
    QCOMPARE(image_compression::jpgFileName(name), jpg);
}

void ImageCompressionTest::attachmentCopy_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QString>("content"); // "big", "small", "broken"
    QTest::addColumn<bool>("compressed");
    QTest::newRow("large photo") << "scan.PNG" << "image/png" << "big" << true;
    QTest::newRow("small photo") << "icon.png" << "image/png" << "small" << false;
    QTest::newRow("not decodable") << "fake.png" << "image/png" << "broken" << false;
    // The bytes are those of a large picture, so it is the MIME type alone that keeps this file
    // from being compressed. In the row above the type fits and the bytes do not decode.
    QTest::newRow("a document") << "scan.pdf" << "application/pdf" << "big" << false;
}

void ImageCompressionTest::attachmentCopy()
{
    QFETCH(QString, fileName);
    QFETCH(QString, mimeType);
    QFETCH(QString, content);
    QFETCH(bool, compressed);
    const QString path = files.filePath(fileName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    if (content == QLatin1String("broken")) file.write("not a picture at all");
    else file.write(encodedPicture(compressionPicture(content == QLatin1String("big") ? 3000 : 200, 200, false), "png"));
    file.close();
    const Attachment staged = Attachment::fromLocalFile({fileName, QStringLiteral("s1"), path, mimeType, QFileInfo(path).size()});
    // Neither level of this folder is created by the test, so the compression has to make both.
    const QString folder = files.filePath(QStringLiteral("private/compressed"));
    const Attachment out = await(compressAttachmentIfImage(staged, std::make_shared<FakeClock>(), folder));
    if (!compressed) {
        // Compares the whole attachment, so a picture that is not compressed must come back with
        // no field changed.
        QCOMPARE(out, staged);
        return;
    }
    QCOMPARE(out.fileName, QStringLiteral("scan.jpg"));
    QCOMPARE(out.mimeType, QStringLiteral("image/jpeg"));
    QCOMPARE(out.id, staged.id);
    const QFileInfo written(out.localPath.value_or(QString()));
    QVERIFY(written.exists());
    QCOMPARE(written.absolutePath(), QFileInfo(folder).absoluteFilePath());
    // The name on disk is held only to its ending; scan.jpg is the name the attachment carries.
    QVERIFY(written.fileName().endsWith(QLatin1String(".jpg")));
    QCOMPARE(out.size, written.size());
    // The mask picks out reading by the group and reading or writing by others, and all three must
    // be off.
    QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    QCOMPARE(QImage(written.absoluteFilePath()).size(), QSize(2600, 173));
    // The source file is left alone.
    QVERIFY(QFileInfo::exists(path));
}

MORVANE_TEST(FileUploadServiceTest)
MORVANE_TEST(ImageCompressionTest)
