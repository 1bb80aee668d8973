// Adding to a task from its detail page: a step (not under a step of a step), a note, a photo,
// a file and a voice note, each sent once and followed by one reload, nothing sent for blank
// texts or a cancelled picker, the refusals' toasts; and the photo picker's JPEG, upright.

#include "task_server.h"

#include "support/feature_rig.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/office/office_feature.h"
#include "features/office/task_detail_controller.h"
#include "features/office/task_photo_picker.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

#include <algorithm>

using namespace task_pages_test;

namespace {

// The JPEG bytes with an EXIF block right after the start marker that says the picture shows
// turned by `orientation` (6: a quarter turn clockwise), as a phone camera writes it.
QByteArray withExifOrientation(const QByteArray& jpeg, quint16 orientation)
{
    // The size is given because the bytes contain zeros; without it the array would end at the
    // first one. The same holds for the pieces below.
    QByteArray exif("Exif\0\0", 6);
    exif += QByteArray("II\x2a\x00\x08\x00\x00\x00", 8);                 // little-endian TIFF, IFD at 8
    exif += QByteArray("\x01\x00", 2);                                      // one entry
    exif += QByteArray("\x12\x01\x03\x00\x01\x00\x00\x00", 8);         // Orientation, SHORT, one value
    // Low byte first, to agree with the little-endian header above.
    exif += char(orientation & 0xff);
    exif += char(orientation >> 8);
    exif += QByteArray("\x00\x00\x00\x00\x00\x00", 6);                   // value padding, no next IFD
    // A JPEG segment's length counts its own two bytes but not the marker. The block is 32 bytes,
    // so the length is 34, written high byte first because JPEG itself is big-endian, unlike the
    // block inside.
    const int length = int(exif.size()) + 2;
    QByteArray segment("\xff\xe1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xff);
    segment += exif;
    // The start marker must remain the first two bytes of the file, so the segment goes in after
    // it and the rest follows unchanged.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// A task detail page on a test server. The rig is declared first, since TaskServer is built from
// the rig's own server and both must be there when the page opens. A test calls open() before
// anything that uses page.
struct AddRig {
    FeatureRig<OfficeFeature> rig;
    TaskServer server{rig.server()};
    TaskDetailController* page = nullptr;
    QTemporaryDir dir;
    int picks = 0;

    AddRig() { rig.core().toasts().attachLayer(); }
    ~AddRig() { rig.core().toasts().detachLayer(); }

    // A file of the test's own, named as given.
    QString file(const QString& name, const QByteArray& bytes = "content")
    {
        // The file is closed, and so fully written, when f goes out of scope on return. An empty
        // path means that it could not be created.
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(bytes);
        return f.fileName();
    }
    // The task is put on the server before the page asks for it. A null result means that there
    // was no page or that it was not ready within ten seconds, so callers verify it before going
    // on.
    TaskDetailController* open(const char* task)
    {
        server.put(task);
        page = rig.open<TaskDetailController>(QStringLiteral("/tasks/t1"));
        if (!page || !QTest::qWaitFor([this] { return page->view() == TaskDetailController::DetailView::Ready; }, 10000)) return nullptr;
        return page;
    }
    // True once the page is neither busy nor loading, false after ten seconds. It also passes at
    // once if nothing has started, so it does not prove that an action ran. The page must be open,
    // as the pointer is not checked.
    bool settled()
    {
        return QTest::qWaitFor([this] { return !page->busy() && page->view() != TaskDetailController::DetailView::Loading; }, 10000);
    }
    // Opening the page loads the task as well, so tests note this count beforehand and compare the
    // difference.
    int gets() { return rig.server().count("GET", "/tasks/t1"); }
    // Counts the requests other than GET; each comparison adds 0 or 1. This is how a test shows
    // that nothing was sent to the server.
    int changes()
    {
        int n = 0;
        for (const loopback::Request& request : rig.server().requests()) n += request.method != QLatin1String("GET");
        return n;
    }
};

// At depth 1 a step may still be added; the nesting test uses its own task at depth 2, where it
// may not.
const char* kTask = R"({"id":"t1","title":"T","status":"PENDING","depth":1})";

} // namespace

// Each test opens a page on a fresh rig, acts through the controller and then checks the requests,
// the number of reloads and the toasts. The two photo tests at the end call the re-encoding
// directly and need no page.
class TaskAddTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kindsInOrder()
    {
        QStringList labels;
        for (const QVariant& row : TaskDetailController::addKinds()) labels << row.toMap().value("label").toString();
        QCOMPARE(labels, QStringList({"Step", "Dependency", "Note", "Photo", "Voice note", "File"}));
        // The allowed file types are a fixed set of nine, so adding one means changing this count
        // as well.
        QVERIFY(!TaskDetailController::fileExtensions().contains(QStringLiteral("exe")));
        QCOMPARE(TaskDetailController::fileExtensions().size(), 9);
    }

    void stepsAndNotes()
    {
        AddRig r;
        QVERIFY(r.open(kTask));
        QVERIFY(r.page->beginStep());
        // Texts of nothing but spaces or line breaks count as blank. Both calls are made before
        // settling, so a request from either would appear in the count.
        r.page->addStep(QStringLiteral("   "));
        r.page->addNote(QStringLiteral(" \n "));
        QVERIFY(r.settled());
        QCOMPARE(r.changes(), 0);
        const int gets = r.gets();
        // The note is added without waiting for the step to finish. Neither may be lost, and each
        // brings its own reload, hence the two extra GETs below.
        r.page->addStep(QStringLiteral("  Call the venue "));
        r.page->addNote(QStringLiteral(" Booked for Friday\n"));
        QVERIFY(r.settled());
        const QList<loopback::Request> made = r.rig.server().requestsTo("POST", "/tasks");
        QCOMPARE(made.size(), 1);
        // The body is compared as exact text, so the order of the fields matters too. The title is
        // trimmed, and the team id is empty because the task has none.
        QCOMPARE(QString::fromUtf8(made.first().body),
                 QStringLiteral(R"({"title":"Call the venue","teamId":"","status":"PENDING","priority":"MEDIUM","parentTaskId":"t1"})"));
        // value(0) gives an empty request if none was made, so the comparison fails with a message
        // where first() would be undefined.
        QCOMPARE(QString::fromUtf8(r.rig.server().requestsTo("POST", "/tasks/t1/updates").value(0).body),
                 QStringLiteral(R"({"note":"Booked for Friday"})"));
        QCOMPARE(r.gets(), gets + 2);
        QCOMPARE(r.page->steps().size(), 1);
        QCOMPARE(r.page->notes().size(), 1);
    }

    void noStepUnderAStepOfAStep()
    {
        AddRig r;
        QVERIFY(r.open(R"({"id":"t1","title":"T","status":"PENDING","depth":2})"));
        QVERIFY(!r.page->beginStep());
        QCOMPARE(toastLines(r.rig.core().toasts()), QStringList({"error|Can't nest steps any deeper.|"}));
        // The step is sent to the controller although beginStep() refused it. The depth rule must
        // hold there too, not only where the entry is opened.
        r.page->addStep(QStringLiteral("Deeper"));
        QVERIFY(r.settled());
        QCOMPARE(r.changes(), 0);
    }

    // Each upload: one multipart POST with the part "file" under its name and type and
    // "skipProcessing", the link to the task as exact text, then one reload.
    void uploads_data()
    {
        QTest::addColumn<int>("kind"); // 0 photo, 1 file, 2 voice note
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("contentType");
        QTest::newRow("photo") << 0 << "picked.jpg" << "image/jpeg";
        QTest::newRow("file") << 1 << "brief.pdf" << "application/pdf";
        QTest::newRow("voice note") << 2 << "note.m4a" << "audio/mp4";
    }
    void uploads()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, contentType);
        AddRig r;
        QVERIFY(r.open(kTask));
        const QString path = r.file(name);
        QStringList askedExtensions;
        r.page->setPickers(
            [path, &askedExtensions](QStringList extensions) -> QCoro::Task<std::optional<QString>> {
                // Keeps what the controller asked for, to compare it with the published list once
                // the file picker has run.
                askedExtensions = extensions;
                co_return path;
            },
            [path]() -> QCoro::Task<std::optional<PickedTaskPhoto>> { co_return PickedTaskPhoto{path, QStringLiteral("image/jpeg")}; });
        const int gets = r.gets();
        // A voice note arrives as a finished path, so no picker is involved; the other two get the
        // same path from the pickers set above.
        if (kind == 0) r.page->pickPhoto();
        else if (kind == 1) r.page->pickFile();
        else r.page->addVoiceNote(path);
        // The link to the task is the last POST of the chain, so it is awaited before settled(),
        // which would also pass on a page where nothing had begun.
        QTRY_COMPARE_WITH_TIMEOUT(r.rig.server().count("POST", "/tasks/t1/attachments"), 1, 10000);
        QVERIFY(r.settled());
        if (kind == 1) QCOMPARE(askedExtensions, TaskDetailController::fileExtensions());
        const QList<loopback::Request> uploads = r.rig.server().requestsTo("POST", "/upload/single");
        QCOMPARE(uploads.size(), 1);
        const QByteArray body = uploads.first().body;
        // The multipart body is searched for its parts and not compared whole, since the boundary
        // between them is not fixed by the test.
        QVERIFY(body.contains("name=\"file\"; filename=\"" + name.toUtf8() + "\""));
        QVERIFY(body.contains("Content-Type: " + contentType.toUtf8()));
        // The blank line between a part's headers and its value ties "true" to this very field.
        QVERIFY(body.contains("name=\"skipProcessing\"\r\n\r\ntrue"));
        QCOMPARE(QString::fromUtf8(r.rig.server().requestsTo("POST", "/tasks/t1/attachments").first().body),
                 QStringLiteral(R"({"fileUploadId":"up-1"})"));
        // One reload covers the upload and the link together; a second one would make this fail.
        QCOMPARE(r.gets(), gets + 1);
        QCOMPARE(r.page->attachments().size(), 1);
        QVERIFY(toastLines(r.rig.core().toasts()).isEmpty());
    }

    void cancelledOrRefused_data()
    {
        QTest::addColumn<int>("kind"); // 0 photo, 1 file
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("toast");
        QTest::newRow("photo picker cancelled") << 0 << true << "";
        QTest::newRow("file picker cancelled") << 1 << true << "";
        QTest::newRow("photo link answering nothing") << 0 << false << "Could not add the photo";
        QTest::newRow("file link answering nothing") << 1 << false << "Could not add the file";
    }
    void cancelledOrRefused()
    {
        QFETCH(int, kind);
        QFETCH(bool, cancelled);
        QFETCH(QString, toast);
        AddRig r;
        QVERIFY(r.open(kTask));
        const QString path = r.file(QStringLiteral("brief.pdf"));
        // Set for the cancelled rows as well, where it has no effect because no request gets as
        // far as the server.
        r.server.attachmentAnswersNothing = true;
        r.page->setPickers(
            [path, cancelled](QStringList) -> QCoro::Task<std::optional<QString>> {
                if (cancelled) co_return std::nullopt;
                co_return path;
            },
            [path, cancelled]() -> QCoro::Task<std::optional<PickedTaskPhoto>> {
                if (cancelled) co_return std::nullopt;
                co_return PickedTaskPhoto{path, QStringLiteral("image/jpeg")};
            });
        const int gets = r.gets();
        if (kind == 0) r.page->pickPhoto();
        else r.page->pickFile();
        // The expected toast tells the two cases apart. An empty one means a cancelled picker,
        // which must leave no request and no message. Otherwise the toast itself is awaited, as it
        // marks the end of the failed chain.
        if (toast.isEmpty()) {
            QVERIFY(r.settled());
            QCOMPARE(r.changes(), 0);
            QVERIFY(toastLines(r.rig.core().toasts()).isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(toastLines(r.rig.core().toasts()), QStringList({QStringLiteral("error|") + toast + QLatin1Char('|')}), 10000);
            QVERIFY(r.settled());
        }
        // A failed link does not reload the page, and neither does a cancelled picker.
        QCOMPARE(r.gets(), gets);
    }

    void refusedTexts_data()
    {
        QTest::addColumn<bool>("step");
        QTest::addColumn<QString>("toast");
        QTest::newRow("step") << true << "Couldn't add the step";
        QTest::newRow("note") << false << "Could not save the note";
    }
    void refusedTexts()
    {
        QFETCH(bool, step);
        QFETCH(QString, toast);
        AddRig r;
        QVERIFY(r.open(kTask));
        // The refusal is keyed by path: a step is posted to /tasks and a note to the task's own
        // updates, so only the request under test is turned down.
        r.server.refuse.insert(step ? QStringLiteral("/tasks") : QStringLiteral("/tasks/t1/updates"));
        if (step) r.page->addStep(QStringLiteral("A step"));
        else r.page->addNote(QStringLiteral("A note"));
        // The whole list is compared, so a second toast for the same failure would not pass.
        QTRY_COMPARE_WITH_TIMEOUT(toastLines(r.rig.core().toasts()), QStringList({QStringLiteral("error|") + toast + QLatin1Char('|')}), 10000);
    }

    // The picked picture as a JPEG at quality 85, upright, in the folder given.
    void photoReencoded()
    {
        QTemporaryDir dir;
        QImage wide(400, 300, QImage::Format_ARGB32);
        wide.fill(Qt::red);
        const QString source = dir.filePath(QStringLiteral("snap.png"));
        QVERIFY(wide.save(source));
        // The "out" folder is not made here, so the re-encoding has to create it. The source is a
        // PNG, which shows that the result is a real conversion and not a copy.
        auto task = task_photo::reencode(source, dir.filePath(QStringLiteral("out")));
        const std::optional<PickedTaskPhoto> photo = QCoro::waitFor(std::move(task));
        QVERIFY(photo);
        QCOMPARE(photo->mimeType, QStringLiteral("image/jpeg"));
        QVERIFY(photo->path.endsWith(QStringLiteral(".jpg")));
        QImageReader reader(photo->path);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(400, 300));
        // Picked photos are private: neither the group nor other users may read the folder.
        QCOMPARE(QFile(dir.filePath(QStringLiteral("out"))).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
        // A source that cannot be read gives an empty result, not an exception.
        auto unreadable = task_photo::reencode(dir.filePath(QStringLiteral("missing.png")), dir.filePath(QStringLiteral("out")));
        QVERIFY(!QCoro::waitFor(std::move(unreadable)));
    }

    // A camera's 4000 x 3000 picture stored on its side with an EXIF quarter turn arrives upright:
    // 3000 x 4000, its left half (red) on top, and nothing left for a viewer to turn again.
    void photoWithExifRotationArrivesUpright()
    {
        QTemporaryDir dir;
        // Stored columns 0 to 1999 are red and 2000 to 3999 blue, so after a clockwise quarter
        // turn the red half is on top. A turn the other way would put it at the bottom.
        QImage sideways(4000, 3000, QImage::Format_RGB32);
        sideways.fill(Qt::blue);
        for (int y = 0; y < 3000; ++y) {
            // RGB32 keeps one 32-bit QRgb per pixel, which is what makes this cast valid; another
            // format would need a different fill.
            QRgb* line = reinterpret_cast<QRgb*>(sideways.scanLine(y));
            std::fill(line, line + 2000, qRgb(255, 0, 0));
        }
        QByteArray jpeg;
        {
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(sideways.save(&buffer, "jpeg", 90));
        }
        const QString source = dir.filePath(QStringLiteral("camera.jpg"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(withExifOrientation(jpeg, 6));
        // Closed before the reader opens the same path, so that buffered bytes are on disk.
        file.close();
        QImageReader camera(source);
        QCOMPARE(camera.transformation(), QImageIOHandler::TransformationRotate90); // the fixture says what a camera says

        auto task = task_photo::reencode(source, dir.filePath(QStringLiteral("out")));
        const std::optional<PickedTaskPhoto> photo = QCoro::waitFor(std::move(task));
        QVERIFY(photo);
        QImageReader reader(photo->path);
        QCOMPARE(reader.transformation(), QImageIOHandler::TransformationNone);
        // With the automatic turn off, read() returns the pixels as they are stored. The picture
        // must be upright by itself and not through a flag that the reader applies.
        reader.setAutoTransform(false);
        const QImage upright = reader.read();
        QCOMPARE(upright.size(), QSize(3000, 4000));
        // A clockwise turn takes stored (x, y) to (2999 - y, x). This point comes from (500, 1499)
        // in the red half, and the one at 3500 below from (3500, 1499) in the blue half.
        const QColor top = upright.pixelColor(1500, 500);
        const QColor bottom = upright.pixelColor(1500, 3500);
        // JPEG is lossy and the picture has been encoded twice, so the colours are held to limits
        // and not to exact values.
        QVERIFY2(top.red() > 200 && top.blue() < 60, qPrintable(top.name()));
        QVERIFY2(bottom.blue() > 200 && bottom.red() < 60, qPrintable(bottom.name()));
    }
};

MORVANE_TEST(TaskAddTest)
#include "task_add_tests.moc"
