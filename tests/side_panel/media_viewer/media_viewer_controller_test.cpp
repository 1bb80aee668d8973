// The media viewer's controller against the loopback server and a recording share sink: where
// it opens, what it offers per page, the file names and types it shares, the outcomes of save
// and share as toasts, one action at a time, and nothing after it is closed; the desktop's own
// sink writing into a pictures folder and offering a share in the save dialog.

#include "answering_save_dialog.h"
#include "recording_share_sink.h"

#include "support/settle.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/media_share_sink.h"
#include "widgets/media/media_viewer_controller.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>

using loopback::Reply;

namespace {
// The pages are told apart by number alone: images(3) gives 0.png, 1.png and 2.png. The tests that
// use it look at count, index and title, so the addresses need not lead anywhere.
QVariantList images(int n)
{
    QVariantList list;
    for (int i = 0; i < n; ++i) list << MediaAssets::image(QStringLiteral("https://cdn.example/p/%1.png").arg(i));
    return list;
}

// A signed-in viewer wired to the loopback server and the recording sink. The order of the members
// matters: they are destroyed from last to first, so the viewer goes while the environment whose
// services it was built on still stands.
struct ViewerFixture {
    ViewerFixture()
        : sink(std::make_shared<RecordingShareSink>())
    {
        startSignedInClient(env);
        if (!env.services().toasts().layerAttached()) env.services().toasts().attachLayer();
        // Both routes answer with the same bytes, so a handed line ending in PIXELS shows that the
        // downloaded body reached the sink. The bare "/" stands for an address without a file
        // name, where the name has to come from the fallback.
        env.server().route(QStringLiteral("GET"), QStringLiteral("/media/photo.PNG"), Reply::text(200, "PIXELS", "image/png"));
        env.server().route(QStringLiteral("GET"), QStringLiteral("/"), Reply::text(200, "PIXELS", "image/jpeg"));
        viewer = std::make_unique<MediaViewerController>(env.services());
        // The fixture keeps its own share of the sink, so a test can still read what was handed
        // over after it has destroyed the viewer.
        viewer->setShareSink(sink);
    }
    // Replaces the whole list with one image on the loopback server, where its download is
    // counted. The path is appended to the origin as it is, so callers begin it with a slash.
    void open(const QString& path) { viewer->setAssets({MediaAssets::image(env.server().origin() + path)}); }
    int fetches(const QString& path) { return env.server().count(QStringLiteral("GET"), path); }

    TestEnv env;
    std::shared_ptr<RecordingShareSink> sink;
    std::unique_ptr<MediaViewerController> viewer;
};
} // namespace

// No state is kept between the tests: each builds its own environment, viewer or sink on the
// stack. A slot ending in _data supplies the rows for the test of the same name, which runs once
// per row.
class MediaViewerControllerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The opening index against the list: limited to it, and the title that follows.
    void openingPosition_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("initial");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("title");
        // Index 7 in a list of 3 is limited to 2, the last one. The title counts from one, so
        // index 2 reads "3 / 3".
        QTest::newRow("beyond the end: the last") << 3 << 7 << 2 << "3 / 3";
        QTest::newRow("negative: the first") << 3 << -2 << 0 << "1 / 3";
        QTest::newRow("the second of five") << 5 << 1 << 1 << "2 / 5";
        // The boundary itself: index 5 equals the count and is the first one that is not there, so
        // it becomes 4.
        QTest::newRow("just past the end") << 5 << 5 << 4 << "5 / 5";
    }
    void openingPosition()
    {
        QFETCH(int, count);
        QFETCH(int, initial);
        QFETCH(int, current);
        QFETCH(QString, title);
        TestEnv env;
        MediaViewerController viewer(env.services());
        // The index is set while the list is still empty, so it must be kept as given and limited
        // only once the assets arrive. Limited against the empty list, the 1 of the third row
        // would be lost.
        viewer.setInitialIndex(initial);
        viewer.setAssets(images(count));
        QCOMPARE(viewer.currentIndex(), current);
        QCOMPARE(viewer.title(), title);
        // The pager never turns to a page that is not there.
        viewer.setCurrentIndex(count);
        // An index outside the list is ignored here, unlike the opening index, which is limited.
        // In the row with five images opened at 1, limiting would have moved the viewer to 4 and
        // then to 0, but it has to stay at 1.
        viewer.setCurrentIndex(-1);
        QCOMPARE(viewer.currentIndex(), current);
    }

    // Each opening of a viewer gets a fresh controller of its root over the assets and index;
    // the one before it goes.
    void viewersOfARoot()
    {
        TestEnv env;
        MediaViewers& viewers = MediaViewers::of(env.services());
        QCOMPARE(&MediaViewers::of(env.services()), &viewers);
        // A guarded pointer, since the next open() deletes this controller and the test has to see
        // that happen without touching freed memory.
        QPointer<MediaViewerController> first = viewers.open(images(3), 2);
        QVERIFY(first);
        QCOMPARE(viewers.current(), first.data());
        QCOMPARE(first->count(), 3);
        QCOMPARE(first->currentIndex(), 2);
        QCOMPARE(first->title(), QStringLiteral("3 / 3"));
        MediaViewerController* second = viewers.open(images(2), 0);
        // The comparison holds whether the first controller is still alive or already gone: a
        // guarded pointer to a deleted object is null, so a reused address cannot make the two
        // look equal.
        QVERIFY(second && second != first);
        QCOMPARE(second->title(), QStringLiteral("1 / 2"));
        // Waits through the event loop, so the old controller may be deleted a little after open()
        // returns.
        QTRY_VERIFY(!first);
    }

    // Share and save only on an image's page; the pages' keys and pictures.
    void pages()
    {
        TestEnv env;
        MediaViewerController viewer(env.services());
        viewer.setAssets({MediaAssets::video(QStringLiteral("https://cdn.example/v.mp4")),
                          MediaAssets::image(QStringLiteral("https://cdn.example/a.png")),
                          MediaAssets::video(QStringLiteral("https://cdn.example/w.mp4"), QStringLiteral("https://cdn.example/w.jpg"))});
        QStringList keys, pictures;
        QList<bool> offered;
        for (int i = 0; i < viewer.count(); ++i) {
            viewer.setCurrentIndex(i);
            offered << viewer.showsImageActions();
            keys << viewer.pages().at(i).toMap().value(QStringLiteral("key")).toString();
            pictures << viewer.pages().at(i).toMap().value(QStringLiteral("pictureUrl")).toString();
        }
        QCOMPARE(offered, (QList<bool>{false, true, false}));
        // A key joins the kind, the position and the address, so the same address listed twice
        // still gives two different keys.
        QCOMPARE(keys, (QStringList{"video:0:https://cdn.example/v.mp4", "image:1:https://cdn.example/a.png",
                                    "video:2:https://cdn.example/w.mp4"}));
        // An image is its own picture. A video shows the poster given as its second argument, and
        // without one falls back to its own address, as the first page does.
        QCOMPARE(pictures, (QStringList{"https://cdn.example/v.mp4", "https://cdn.example/a.png", "https://cdn.example/w.jpg"}));
    }

    // A list of only videos: no page offers share or save, and asking does nothing.
    void onlyVideosOfferNothing()
    {
        ViewerFixture f;
        // The video borrows the address of the served image, so a download started by mistake
        // would show up in the server's count.
        f.viewer->setAssets({MediaAssets::video(f.env.server().origin() + QStringLiteral("/media/photo.PNG")),
                             MediaAssets::video(QStringLiteral("https://cdn.example/w.mp4"))});
        for (int i = 0; i < 2; ++i) {
            f.viewer->setCurrentIndex(i);
            QVERIFY(!f.viewer->showsImageActions());
            f.viewer->saveCurrent();
            f.viewer->shareCurrent();
        }
        // Work that was started by mistake gets time to run first; checked at once, the absence of
        // a fetch would prove little.
        QVERIFY(settle());
        QCOMPARE(f.viewer->action(), MediaViewerController::Action::None);
        QCOMPARE(f.fetches(QStringLiteral("/media/photo.PNG")), 0);
        QVERIFY(f.sink->handed.isEmpty());
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mime");
        QTest::newRow("capital PNG") << "https://cdn.example/p/photo.PNG" << "photo.PNG" << "image/png";
        // The fallback name covers a path without any segment as well as an address that does not
        // parse, and its ending then gives the JPEG type.
        QTest::newRow("no file name") << "https://cdn.example/" << "image.jpg" << "image/jpeg";
        QTest::newRow("does not parse") << "http://[bad" << "image.jpg" << "image/jpeg";
        QTest::newRow("query left out") << "https://cdn.example/a/shot.webp?sig=abc" << "shot.webp" << "image/webp";
        QTest::newRow("last non-empty segment") << "https://cdn.example/a/clip.gif/" << "clip.gif" << "image/gif";
        QTest::newRow("heic") << "https://cdn.example/a/IMG_1.HEIC" << "IMG_1.HEIC" << "image/heic";
        // Only the type falls back: the file keeps its name scan.tiff while it is announced as
        // image/jpeg.
        QTest::newRow("another type reads as jpeg") << "https://cdn.example/a/scan.tiff" << "scan.tiff" << "image/jpeg";
        QTest::newRow("no extension") << "https://cdn.example/a/noext" << "noext" << "image/jpeg";
        QTest::newRow("escaped blank") << "https://cdn.example/a/my%20photo.png" << "my photo.png" << "image/png";
    }
    void fileNames()
    {
        QFETCH(QString, url);
        QFETCH(QString, name);
        QFETCH(QString, mime);
        QCOMPARE(media_viewer::filenameFor(url), name);
        // The type is worked out from the name and not from the address, so a query or a trailing
        // slash has already been dealt with by then.
        QCOMPARE(media_viewer::mimeTypeFor(name), mime);
    }

    // Save and share of the current image: what the sink is handed and the toast that follows.
    void outcomes_data()
    {
        using A = RecordingShareSink::Answer;
        QTest::addColumn<bool>("share");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("answer");
        // What the sink recorded, with parts split by a bar: a save is "save|name|bytes", while a
        // share also carries the type, as "share|name|type|bytes".
        QTest::addColumn<QStringList>("handed");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("saved") << false << "/media/photo.PNG" << 200 << int(A::Done) << QStringList{"save|photo.PNG|PIXELS"}
                               << QStringList{"success|Saved to your photos|"};
        QTest::newRow("access refused") << false << "/media/photo.PNG" << 200 << int(A::Denied) << QStringList{"save|photo.PNG|PIXELS"}
                                        << QStringList{"error|Allow photo access to save|"};
        QTest::newRow("the library fails") << false << "/media/photo.PNG" << 200 << int(A::Fails) << QStringList{"save|photo.PNG|PIXELS"}
                                           << QStringList{"error|Couldn't save this image|"};
        // The sink would answer Done, but a failed download stops the action before the sink is
        // asked. Nothing is handed over, and the toast is the same as when the library fails.
        QTest::newRow("the download fails") << false << "/media/photo.PNG" << 500 << int(A::Done) << QStringList()
                                            << QStringList{"error|Couldn't save this image|"};
        // A share that succeeds shows no toast, unlike a save.
        QTest::newRow("shared") << true << "/media/photo.PNG" << 200 << int(A::Done) << QStringList{"share|photo.PNG|image/png|PIXELS"}
                                << QStringList();
        QTest::newRow("shared without a file name") << true << "/" << 200 << int(A::Done)
                                                    << QStringList{"share|image.jpg|image/jpeg|PIXELS"} << QStringList();
        QTest::newRow("the share fails") << true << "/media/photo.PNG" << 200 << int(A::Fails)
                                         << QStringList{"share|photo.PNG|image/png|PIXELS"} << QStringList{"error|Couldn't share this image|"};
        QTest::newRow("the share's download fails") << true << "/media/photo.PNG" << 404 << int(A::Done) << QStringList()
                                                    << QStringList{"error|Couldn't share this image|"};
    }
    void outcomes()
    {
        QFETCH(bool, share);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(int, answer);
        QFETCH(QStringList, handed);
        QFETCH(QStringList, toasts);
        ViewerFixture f;
        // Routes the path a second time with the failing status; this has to take the place of the
        // fixture's 200 before the action starts.
        if (status != 200) f.env.server().route(QStringLiteral("GET"), path, Reply::text(status, "gone"));
        f.sink->answer = RecordingShareSink::Answer(answer);
        f.open(path);
        // Attached before the action starts, so that the change into it is counted too.
        QSignalSpy actions(f.viewer.get(), &MediaViewerController::actionChanged);
        share ? f.viewer->shareCurrent() : f.viewer->saveCurrent();
        // The action is set before the call returns, without a turn of the event loop, which is
        // what lets a second press be turned away at once.
        QCOMPARE(f.viewer->action(), share ? MediaViewerController::Action::Share : MediaViewerController::Action::Save);
        QTRY_COMPARE(f.viewer->action(), MediaViewerController::Action::None);
        // Leaves time for a late toast, so an extra or unwanted one makes the comparison fail.
        QVERIFY(settle());
        QCOMPARE(f.sink->handed, handed);
        QCOMPARE(toastLines(f.env.services().toasts()), toasts);
        // Exactly two changes, into the action and back to None, on the failing paths as well.
        QCOMPARE(actions.size(), 2);
    }

    // While one action runs, neither starts again; the buttons' state says so.
    void oneActionAtATime()
    {
        ViewerFixture f;
        f.open(QStringLiteral("/media/photo.PNG"));
        // With replies held back, the first save stays in its download while the other two calls
        // are made.
        f.env.server().setHeld(true);
        f.viewer->saveCurrent();
        f.viewer->shareCurrent();
        f.viewer->saveCurrent();
        QVERIFY(f.env.server().waitForRequests(1));
        QVERIFY(settle());
        QCOMPARE(f.fetches(QStringLiteral("/media/photo.PNG")), 1);
        QVERIFY(f.viewer->busy());
        QCOMPARE(f.viewer->action(), MediaViewerController::Action::Save);
        f.env.server().releaseHeld();
        // Without this the share below would have its own download held and would never finish.
        f.env.server().setHeld(false);
        QTRY_VERIFY(!f.viewer->busy());
        QCOMPARE(f.sink->handed, QStringList{"save|photo.PNG|PIXELS"});
        // Once the first action has ended, the same viewer takes a new one.
        f.viewer->shareCurrent();
        QTRY_COMPARE(f.sink->handed.size(), 2);
    }

    // Closed, or gone, while the download runs: nothing is handed on and no toast shows.
    void closedDuringAction_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("closed") << false;
        QTest::newRow("gone") << true;
    }
    void closedDuringAction()
    {
        QFETCH(bool, destroyed);
        ViewerFixture f;
        f.open(QStringLiteral("/media/photo.PNG"));
        f.env.server().setHeld(true);
        f.viewer->saveCurrent();
        // The request must have reached the server before the viewer goes; otherwise the test
        // would cover an action that had not begun to download.
        QVERIFY(f.env.server().waitForRequests(1));
        QSignalSpy closing(f.viewer.get(), &MediaViewerController::closeRequested);
        if (destroyed) f.viewer.reset();
        else f.viewer->close();
        // Only close() asks for the page to be closed; destroying the controller emits nothing.
        QCOMPARE(closing.size(), destroyed ? 0 : 1);
        f.env.server().releaseHeld();
        QVERIFY(settle());
        // The held reply has to be let out, and the event loop run again, before the empty results
        // mean anything: the risk lies in the reply arriving after the viewer has gone.
        QTRY_VERIFY(f.env.server().heldCount() == 0);
        QVERIFY(settle());
        QVERIFY(f.sink->handed.isEmpty());
        QCOMPARE(toastLines(f.env.services().toasts()), QStringList());
    }

    // The desktop's sink: a fresh name for every picture, never a file outside the folder.
    void desktopSinkSavesUnderFreshNames()
    {
        QTemporaryDir dir;
        // The folder does not exist yet, so the sink has to create it on the first save.
        const QString folder = dir.filePath(QStringLiteral("Pictures"));
        DesktopMediaShareSink sink(nullptr, folder);
        // Each save is awaited before the next begins, so a repeated name meets the file already
        // written.
        for (const char* name : {"photo.png", "photo.png", "../../escape.png", "", "photo.png"})
            await(sink.saveToPhotos(QByteArray("PIXELS-") + name, QString::fromLatin1(name)));
        const QStringList written = QDir(folder).entryList(QDir::Files, QDir::Name);
        // Numbering starts at 2 and goes before the ending: three times photo.png gives photo.png,
        // photo (2).png and photo (3).png. In the name with a path, slashes come out as
        // underscores and the leading dots are gone, so it stays one plain file name. The empty
        // name becomes image.jpg.
        QCOMPARE(written, (QStringList{"_.._escape.png", "image.jpg", "photo (2).png", "photo (3).png", "photo.png"}));
        QFile second(QDir(folder).filePath(QStringLiteral("photo (2).png")));
        QVERIFY(second.open(QIODevice::ReadOnly));
        QCOMPARE(second.readAll(), QByteArray("PIXELS-photo.png"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // A pictures folder that cannot be made reads as refused access.
    void refusedPicturesFolder()
    {
        QTemporaryDir dir;
        // A plain file takes the place of the parent folder, so "home/Pictures" cannot be created
        // whatever rights the user running the test has.
        QFile blocker(dir.filePath(QStringLiteral("home")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ViewerFixture f;
        // Puts the real sink behind the controller, so the test covers the whole way from the
        // folder that cannot be made to the toast.
        f.viewer->setShareSink(std::make_shared<DesktopMediaShareSink>(nullptr, dir.filePath(QStringLiteral("home/Pictures"))));
        f.open(QStringLiteral("/media/photo.PNG"));
        f.viewer->saveCurrent();
        QTRY_VERIFY(!f.viewer->busy());
        QCOMPARE(toastLines(f.env.services().toasts()), QStringList{"error|Allow photo access to save|"});
    }

    // The desktop's share: the file offered in the save dialog under its name and type.
    void desktopShareOffersTheFile()
    {
        QTemporaryDir dir;
        // The dialog answers with a name other than the one offered, so finding the bytes here
        // shows that the user's choice decides where the file goes.
        const QString target = dir.filePath(QStringLiteral("copy.png"));
        auto dialog = std::make_shared<AnsweringSaveDialog>(target);
        DesktopMediaShareSink sink(dialog, dir.filePath(QStringLiteral("Pictures")));
        QCOMPARE(await(sink.share("PIXELS", QStringLiteral("photo.PNG"), QStringLiteral("image/png"))), ShareOutcome::shared);
        await(sink.share("PIXELS", QStringLiteral("noext"), QStringLiteral("image/jpeg")));
        // The ending offered follows the type: photo.PNG with image/png is offered as photo.png,
        // and noext with image/jpeg gains .jpg. The part after the bar is the ending the dialog is
        // asked for.
        QCOMPARE(dialog->asked, (QStringList{"photo.png|png", "noext.jpg|jpg"}));
        QFile copy(target);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // Both shares went to the same path, so a single PIXELS also shows that the second
        // replaced the first and was not appended to it.
        QCOMPARE(copy.readAll(), QByteArray("PIXELS"));
        // Dismissed: no failure, and told apart from a share; nowhere to offer it: unavailable.
        DesktopMediaShareSink dismissed(std::make_shared<AnsweringSaveDialog>(std::nullopt));
        // The dialog answers without a path here, which is the user's own choice and so gets an
        // outcome of its own, apart from having no dialog at all.
        QCOMPARE(await(dismissed.share("PIXELS", QStringLiteral("photo.png"), QStringLiteral("image/png"))), ShareOutcome::dismissed);
        DesktopMediaShareSink nowhere(nullptr);
        QCOMPARE(await(nowhere.share("PIXELS", QStringLiteral("photo.png"), QStringLiteral("image/png"))), ShareOutcome::unavailable);
    }
};

MORVANE_TEST(MediaViewerControllerTest)
#include "media_viewer_controller_test.moc"
