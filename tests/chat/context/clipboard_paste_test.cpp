/*
 * Runs ClipboardPasteService::read on a hand-made QMimeData, so the system clipboard is not
 * involved. A call passes how many files may still be taken, a fixed time, a function that hands
 * out the clipboard data and, except in the last test, a paste folder inside a temporary
 * directory. The tests then check the returned list and what is left on disk. The fixed time
 * decides both the name of a pasted image and which images count as old, so file ages are set
 * relative to it.
 */
#include "context_fixture.h"

#include "support/test_main.h"

#include "services/clipboard_paste_service.h"
#include "utils/clock.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>


namespace {

// Returns the path so that a call can be nested in another, or an empty string if the file cannot
// be opened. The default content is one byte, which is the size the first test expects.
QString writeFile(const QString& path, const QByteArray& bytes = "x")
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(bytes);
    return path;
}

QByteArray pngBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled to give the PNG defined content.
    image.fill(Qt::red);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

// The file has to be open for its time to be set. ReadWrite keeps the content, where WriteOnly
// would truncate it.
void age(const QString& path, const QDateTime& when)
{
    QFile f(path);
    f.open(QIODevice::ReadWrite);
    f.setFileTime(when, QFileDevice::FileModificationTime);
}

} // namespace

// Paste into an input bar: copied files first (in clipboard order, up to what the bar can
// still take), else an image written to the private paste folder, which sheds day-old images.
class ClipboardPasteTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filesInClipboardOrderUpToTheAllowance()
    {
        ContextFixture f;
        QTemporaryDir dir;
        QList<QUrl> urls;
        for (int i = 0; i < 12; ++i) {
            const QString name = QStringLiteral("f%1.txt").arg(i);
            // The third one has gone since it was copied.
            if (i != 2) writeFile(dir.filePath(name));
            // The URL is added even for the missing file, as a clipboard keeps the URL of a file
            // that has been deleted since.
            urls << QUrl::fromLocalFile(dir.filePath(name));
        }
        QMimeData data;
        data.setUrls(urls);
        data.setImageData(QImage(2, 2, QImage::Format_RGB32)); // files win over an image
        // The allowance here is 7. The missing f2 does not use up a place, so the list runs on to
        // f7 instead of stopping at f6.
        const QList<PastedFile> got = ClipboardPasteService::read(10 - 3, ContextFixture::now(), [&] { return &data; }, dir.filePath("paste"));
        QStringList names;
        for (const PastedFile& p : got) names << p.name;
        QCOMPARE(names, (QStringList{"f0.txt", "f1.txt", "f3.txt", "f4.txt", "f5.txt", "f6.txt", "f7.txt"}));
        QCOMPARE(got.first().mimeType, QStringLiteral("text/plain"));
        QCOMPARE(got.first().size, 1);
        // Copied files are returned from where they are, so the paste folder is not even created.
        QVERIFY(!QDir(dir.filePath("paste")).exists());
    }

    // The type follows the last extension, whatever its case: clip.final.MOV counts as MOV. A name
    // without an extension and one that is not known both get the general binary type.
    void mimeTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mime");
        QTest::newRow("upper case") << "REPORT.PDF" << "application/pdf";
        QTest::newRow("no extension") << "Makefile" << "application/octet-stream";
        QTest::newRow("unknown") << "notes.md" << "application/octet-stream";
        QTest::newRow("last dot") << "clip.final.MOV" << "video/quicktime";
        QTest::newRow("sheet") << "q3.xlsx" << "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
        QTest::newRow("mp3") << "memo.mp3" << "audio/mpeg";
        QTest::newRow("wav") << "take.WAV" << "audio/wav";
        QTest::newRow("m4a") << "call.m4a" << "audio/mp4";
    }
    void mimeTypes()
    {
        QFETCH(QString, name);
        QFETCH(QString, mime);
        QTemporaryDir dir;
        QMimeData data;
        // Each file holds the same single byte, so the type can only come from the name.
        data.setUrls({QUrl::fromLocalFile(writeFile(dir.filePath(name)))});
        const QList<PastedFile> got = ClipboardPasteService::read(1, ContextFixture::now(), [&] { return &data; }, dir.filePath("paste"));
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().mimeType, mime);
    }

    void screenshotGoesToThePrivateFolder()
    {
        ContextFixture f;
        QTemporaryDir dir;
        // The folder does not exist yet, so read has to create it.
        const QString folder = dir.filePath("ostrel_paste");
        QMimeData data;
        const QByteArray png = pngBytes();
        // Stored as raw PNG bytes and not as a QImage, so the test can demand that the file holds
        // exactly these bytes and was not encoded again.
        data.setData(QStringLiteral("image/png"), png);
        const QList<PastedFile> got = ClipboardPasteService::read(10, ContextFixture::now(), [&] { return &data; }, folder);
        QCOMPARE(got.size(), 1);
        const QString expected = QStringLiteral("pasted-image-%1.png").arg(ContextFixture::now().toMSecsSinceEpoch());
        QCOMPARE(got.first().name, expected);
        QCOMPARE(got.first().mimeType, QStringLiteral("image/png"));
        QCOMPARE(got.first().size, png.size());
        QFile written(got.first().path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), png);
        // Masks out the group-read, other-read and other-write bits; the result must be empty, so
        // none of them may be set on the folder.
        QCOMPARE(QFile::permissions(folder) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        // A second paste in the same millisecond never overwrites the first.
        const QList<PastedFile> again = ClipboardPasteService::read(10, ContextFixture::now(), [&] { return &data; }, folder);
        // Both calls get the same time and so the same base name, which means the second has to
        // pick another path.
        QVERIFY(again.first().path != got.first().path);
    }

    void oldImagesArePrunedBeforeTheNewOne()
    {
        ContextFixture f;
        QTemporaryDir dir;
        const QString folder = dir.filePath("ostrel_paste");
        QVERIFY(QDir().mkpath(folder));
        // The folder must exist beforehand to hold the old files, so it is given the owner-only
        // access that the test above expects of a folder made by read.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QDateTime now = ContextFixture::now();
        const QString old = writeFile(folder + "/pasted-image-1.png");
        const QString recent = writeFile(folder + "/pasted-image-2.png");
        // Two days is past the one-day limit and one hour is within it, so only the first file may
        // go.
        age(old, now.addDays(-2));
        age(recent, now.addSecs(-3600));
        // A link to a file elsewhere is left alone, and so is its target.
        const QString outside = writeFile(dir.filePath("keep.txt"));
        // The target is older than the limit, so a check that followed the link would take it for
        // an expired image.
        age(outside, now.addDays(-3));
        QVERIFY(QFile::link(outside, folder + "/link.png"));
        QVERIFY(QDir(folder).mkdir("sub"));

        QMimeData data;
        data.setData(QStringLiteral("image/png"), pngBytes());
        QCOMPARE(ClipboardPasteService::read(1, ContextFixture::now(), [&] { return &data; }, folder).size(), 1);
        QVERIFY(!QFile::exists(old));
        QVERIFY(QFile::exists(recent));
        // Tests the link itself; QFile::exists would follow it and report on the target instead.
        QVERIFY(QFileInfo(folder + "/link.png").isSymLink());
        QVERIFY(QFile::exists(outside));
    }

    void unusableFolderGivesNothing()
    {
        ContextFixture f;
        QTemporaryDir dir;
        const QString elsewhere = dir.filePath("elsewhere");
        QVERIFY(QDir().mkpath(elsewhere));
        // The paste folder's path is itself a link to a real, empty directory. The call must
        // return nothing and must not write through the link, which the last check confirms on the
        // target.
        QVERIFY(QFile::link(elsewhere, dir.filePath("ostrel_paste")));
        QMimeData data;
        data.setData(QStringLiteral("image/png"), pngBytes());
        QVERIFY(ClipboardPasteService::read(1, ContextFixture::now(), [&] { return &data; }, dir.filePath("ostrel_paste")).isEmpty());
        QVERIFY(QDir(elsewhere).isEmpty());
    }

    // With an allowance of 0 or below, the function that hands out the data must not be called at
    // all. The counter proves it: still 0 after two calls, then 1 once the allowance is 3.
    void nothingAllowedDoesNotReadTheClipboard()
    {
        int reads = 0;
        QMimeData data;
        QCOMPARE(ClipboardPasteService::read(0, ContextFixture::now(), [&] { ++reads; return &data; }).size(), 0);
        QCOMPARE(ClipboardPasteService::read(-1, ContextFixture::now(), [&] { ++reads; return &data; }).size(), 0);
        QCOMPARE(reads, 0);
        // An empty clipboard gives nothing.
        QCOMPARE(ClipboardPasteService::read(3, ContextFixture::now(), [&] { ++reads; return &data; }).size(), 0);
        QCOMPARE(reads, 1);
    }
};

MORVANE_TEST(ClipboardPasteTest)
#include "clipboard_paste_test.moc"
