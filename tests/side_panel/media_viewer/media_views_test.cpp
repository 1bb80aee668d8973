// The media views loaded offscreen: the chat's image card opening the viewer in a narrow window,
// a viewer over videos only, a video tile without a thumbnail, an empty carousel, the panel's
// image view loading and failing, a carousel's tap; and the gallery of tiles and the viewer in both themes.

#include "support/kit_harness.h"
#include "support/loopback_server.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "theme/app_theme.h"
#include "widgets/media/media_asset.h"
#include "widgets/media/media_viewer_controller.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {
// A picture that shows where it was fitted: a diagonal gradient with a dark frame.
QByteArray picturePng(int w, int h, QColor from, QColor to)
{
    QImage image(w, h, QImage::Format_ARGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(image.rect(), g);
    p.setPen(QPen(Qt::black, 6));
    p.drawRect(image.rect().adjusted(3, 3, -3, -3));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Files the views load by file URL: two pictures and a "video" that is no picture.
struct MediaFiles {
    MediaFiles()
    {
        write(QStringLiteral("harbour.png"), picturePng(640, 420, QColor(0x2b, 0x6c, 0xb0), QColor(0xf2, 0xc1, 0x4e)));
        write(QStringLiteral("still.png"), picturePng(320, 180, QColor(0x8e, 0x44, 0xad), QColor(0x1a, 0xbc, 0x9c)));
        write(QStringLiteral("clip.mp4"), QByteArray("\x00\x00\x00\x18" "ftypmp42 not a picture", 26));
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString url(const char* name) const { return QUrl::fromLocalFile(dir.filePath(QString::fromLatin1(name))).toString(); }
    QTemporaryDir dir;
};

bool shown(QQuickItem* item)
{
    return item && item->isVisible();
}

// The pictures that fail here fail on purpose: their load errors are taken from the warning
// log, and anything else stays in it for the test's check.
void expectImageLoadFailures()
{
    const QStringList messages = morvane::test::WarningLog::take();
    for (const QString& message : messages) {
        if (!message.contains(QLatin1String("QQuickImage: Error"))) QFAIL(qPrintable(QStringLiteral("an unexpected warning: ") + message));
    }
}

QVariantList toList(std::initializer_list<QVariantMap> maps)
{
    QVariantList list;
    for (const QVariantMap& m : maps) list << m;
    return list;
}
} // namespace

class MediaViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { morvane::test::WarningLog::arm(); }
    void cleanup() { NO_QML_WARNINGS(); }

    // In a narrow window the chat's image card opens the viewer over its one picture, with
    // share and save; the close button ends it.
    void imageCardOpensTheViewer()
    {
        MediaFiles files;
        OwnRootKit kit;
        QVERIFY(kit.load("LinkCard { objectName: \"card\"; x: 16; y: 16; width: 360; url: \"" + files.url("harbour.png").toUtf8()
                             + "\"; label: \"Harbour at dawn\" }",
                         600, 480, "import Morvane.SidePanel\n"));
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("card"))));
        QTRY_VERIFY(shown(kit.item(QStringLiteral("mediaViewerBody"))));
        QCOMPARE(kit.item(QStringLiteral("mediaViewerTitle"))->property("text").toString(), QStringLiteral("1 / 1"));
        QVERIFY(shown(kit.item(QStringLiteral("mediaViewerShare"))));
        QVERIFY(shown(kit.item(QStringLiteral("mediaViewerSave"))));
        QTRY_COMPARE(kit.item(QStringLiteral("zoomPanPicture"))->property("status").toInt(), 1);
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("mediaViewerClose"))));
        QTRY_VERIFY(!kit.item(QStringLiteral("mediaViewerBody")));
        QVERIFY(!kit.object(QStringLiteral("mediaViewer"))->property("visible").toBool());
    }

    // A viewer over videos only offers neither share nor save on any page.
    void videosOnlyOfferNoActions()
    {
        MediaFiles files;
        OwnRootKit kit;
        QVERIFY(kit.load("MediaViewer { objectName: \"viewer\" }", 600, 480, "import Morvane.SidePanel\n"));
        // Both with a still, so that no page tries the video itself as a picture.
        const QVariantList videos = toList({MediaAssets::video(files.url("clip.mp4"), files.url("harbour.png")),
                                            MediaAssets::video(files.url("clip.mp4"), files.url("still.png"))});
        QVERIFY(QMetaObject::invokeMethod(kit.object(QStringLiteral("viewer")), "show", Q_ARG(QVariant, videos), Q_ARG(QVariant, 1)));
        QTRY_VERIFY(shown(kit.item(QStringLiteral("mediaViewerBody"))));
        QObject* controller = MediaViewers::of(kit.services()).current();
        QVERIFY(controller);
        QCOMPARE(controller->property("title").toString(), QStringLiteral("2 / 2"));
        for (int page : {1, 0}) {
            kit.item(QStringLiteral("mediaPager"))->setProperty("currentIndex", page);
            QTRY_COMPARE(controller->property("currentIndex").toInt(), page);
            QVERIFY(settle());
            QVERIFY(!shown(kit.item(QStringLiteral("mediaViewerShare"))));
            QVERIFY(!shown(kit.item(QStringLiteral("mediaViewerSave"))));
        }
        QCOMPARE(controller->property("title").toString(), QStringLiteral("1 / 2"));
    }

    // A video tile without a thumbnail tries the video as a picture and shows the placeholder
    // when it is none; one with a thumbnail shows the still. Both carry the play mark.
    void videoTiles()
    {
        MediaFiles files;
        OwnRootKit kit;
        QVERIFY(kit.load("Row { spacing: 8\n"
                         "MediaTile { objectName: \"bare\"; width: 64; height: 64; asset: MediaAssets.video(\""
                             + files.url("clip.mp4").toUtf8() + "\") }\n"
                         "MediaTile { objectName: \"thumbed\"; width: 64; height: 64; asset: MediaAssets.video(\""
                             + files.url("clip.mp4").toUtf8() + "\", \"" + files.url("still.png").toUtf8() + "\") } }",
                         300, 120, "import Morvane.SidePanel\n"));
        QQuickItem* bare = kit.item(QStringLiteral("bare"));
        QQuickItem* thumbed = kit.item(QStringLiteral("thumbed"));
        const auto child = [](QQuickItem* tile, const char* name) { return tile->findChild<QQuickItem*>(QString::fromLatin1(name)); };
        QTRY_COMPARE(child(bare, "mediaTilePicture")->property("status").toInt(), 3);
        QVERIFY(shown(child(bare, "mediaPlaceholder")));
        QCOMPARE(child(bare, "mediaTilePicture")->property("source").toUrl(), QUrl(files.url("clip.mp4")));
        QTRY_COMPARE(child(thumbed, "mediaTilePicture")->property("status").toInt(), 1);
        QVERIFY(!shown(child(thumbed, "mediaPlaceholder")));
        QVERIFY(shown(child(bare, "mediaTilePlay")) && shown(child(thumbed, "mediaTilePlay")));
        expectImageLoadFailures();
    }

    // An empty carousel takes no space; a full one is as high as its tiles.
    void carouselSpace()
    {
        MediaFiles files;
        OwnRootKit kit;
        QVERIFY(kit.load("Column { objectName: \"column\"\n"
                         "MediaCarousel { objectName: \"empty\"; assets: [] }\n"
                         "MediaCarousel { objectName: \"full\"; assets: [MediaAssets.image(\"" + files.url("still.png").toUtf8()
                             + "\"), MediaAssets.image(\"" + files.url("harbour.png").toUtf8() + "\")] }\n"
                         "Rectangle { objectName: \"after\"; width: 10; height: 10 } }",
                         300, 200, "import Morvane.SidePanel\n"));
        QQuickItem* empty = kit.item(QStringLiteral("empty"));
        QCOMPARE(empty->width(), 0.0);
        QCOMPARE(empty->height(), 0.0);
        QCOMPARE(kit.item(QStringLiteral("full"))->y(), 0.0);
        QCOMPARE(kit.item(QStringLiteral("full"))->height(), 48.0);
        QCOMPARE(kit.item(QStringLiteral("full"))->width(), 48.0 * 2 + 8);
        QCOMPARE(kit.item(QStringLiteral("after"))->y(), 48.0);
    }

    // Tapping a carousel's image opens the viewer over the whole list on that item; tapping its
    // video hands the video to the system's player and opens no viewer.
    void carouselTapOpensThatItem()
    {
        MediaFiles files;
        QList<QUrl> opened;
        // The kit's root: the video goes to its opener.
        TestEnv env;
        env.openUrlsWith([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        const QByteArray video = "https://media.example.com/clip.mp4";
        KitHarness kit(env.services());
        QVERIFY(kit.load("MediaCarousel { x: 16; y: 16; assets: [MediaAssets.image(\"" + files.url("harbour.png").toUtf8()
                             + "\"), MediaAssets.video(\"" + video + "\", \"" + files.url("still.png").toUtf8()
                             + "\"), MediaAssets.image(\"" + files.url("still.png").toUtf8() + "\")] }",
                         600, 480, "import Morvane.SidePanel\n"));
        QVERIFY(settle());
        QList<QQuickItem*> tiles = kit.items(QStringLiteral("mediaTile"));
        QCOMPARE(tiles.size(), 3);
        std::sort(tiles.begin(), tiles.end(), [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).x() < b->mapToScene({}).x(); });

        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(tiles.at(2)));
        QTRY_VERIFY(shown(kit.item(QStringLiteral("mediaViewerBody"))));
        QObject* controller = MediaViewers::of(kit.services()).current();
        QVERIFY(controller);
        QCOMPARE(controller->property("title").toString(), QStringLiteral("3 / 3"));
        auto* pager = kit.item(QStringLiteral("mediaPager"));
        QTRY_COMPARE(pager->property("currentIndex").toInt(), 2);
        auto* page = pager->property("currentItem").value<QQuickItem*>();
        QVERIFY(page);
        QCOMPARE(page->findChild<QQuickItem*>(QStringLiteral("mediaImagePage"))->property("source").toUrl(), QUrl(files.url("still.png")));
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("mediaViewerClose"))));
        QTRY_VERIFY(!kit.item(QStringLiteral("mediaViewerBody")));

        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(tiles.at(1)));
        QTRY_COMPARE(opened, QList<QUrl>{QUrl(QString::fromLatin1(video))});
        QVERIFY(settle());
        QVERIFY(!kit.item(QStringLiteral("mediaViewerBody")));
        QCOMPARE(opened.size(), 1);
    }

    // The panel's image: an endless ring while a server that names no length sends it, then the
    // picture between half and six times zoom; a broken link only "Couldn't load image".
    void panelImage()
    {
        loopback::Server server;
        QVERIFY(server.listen());
        loopback::Reply unsized;
        unsized.headers = {{"Content-Type", "image/png"}};
        unsized.chunks = {loopback::Chunk{picturePng(200, 120, Qt::white, Qt::darkGreen)}};
        unsized.holdPieces = true;
        server.route(QStringLiteral("GET"), QStringLiteral("/photo.png"), unsized);
        OwnRootKit kit;
        QVERIFY(kit.load("ImageArtifactView { objectName: \"loads\"; width: 400; height: 300; source: \"" + server.origin().toUtf8()
                             + "/photo.png\" }\n"
                               "ImageArtifactView { objectName: \"broken\"; x: 400; width: 400; height: 300; source: \""
                             + server.origin().toUtf8() + "/missing.png\" }",
                         800, 300, "import Morvane.SidePanel\n"));
        QQuickItem* loads = kit.item(QStringLiteral("loads"));
        QQuickItem* broken = kit.item(QStringLiteral("broken"));
        const auto child = [](QQuickItem* view, const char* name) { return view->findChild<QQuickItem*>(QString::fromLatin1(name)); };
        QVERIFY(server.waitForRequests(2));
        QTRY_VERIFY(shown(child(broken, "imageErrorText")));
        QCOMPARE(child(broken, "imageErrorText")->property("text").toString(), QStringLiteral("Couldn't load image"));
        QVERIFY(!shown(child(broken, "imageSkeleton")));
        QVERIFY(!child(broken, "mediaMessageRetry"));
        QVERIFY(shown(child(loads, "imageSkeleton")));
        QVERIFY(!child(loads, "imageSkeleton")->property("determinate").toBool());
        QVERIFY(!shown(child(loads, "imageError")));
        server.releaseHeld();
        QTRY_VERIFY(shown(child(loads, "panelImage")));
        QVERIFY(!shown(child(loads, "imageSkeleton")));
        QQuickItem* zoom = child(loads, "panelImage");
        QVERIFY(QMetaObject::invokeMethod(zoom, "zoomBy", Q_ARG(QVariant, 100.0)));
        QCOMPARE(zoom->property("zoom").toDouble(), 6.0);
        QVERIFY(QMetaObject::invokeMethod(zoom, "zoomBy", Q_ARG(QVariant, 0.001)));
        QCOMPARE(zoom->property("zoom").toDouble(), 0.5);
        expectImageLoadFailures();
    }

    // The tiles, a carousel and the placeholder on the page, and the viewer on an image page
    // with share busy, in both themes.
    void gallery()
    {
        MediaFiles files;
        OwnRootKit kit;
        const QByteArray harbour = files.url("harbour.png").toUtf8();
        const QByteArray still = files.url("still.png").toUtf8();
        const QByteArray clip = files.url("clip.mp4").toUtf8();
        QVERIFY(kit.load("Rectangle { anchors.fill: parent; color: AppTheme.bg }\n"
                         "Column { x: 16; y: 16; spacing: 16\n"
                         "Text { text: \"Creatives\"; font: AppTheme.bodyMedium; color: AppTheme.txtPrimary }\n"
                         "MediaCarousel { assets: [MediaAssets.image(\"" + harbour + "\"), MediaAssets.video(\"" + clip + "\", \"" + still
                             + "\"), MediaAssets.video(\"" + clip + "\"), MediaAssets.image(\"\")] }\n"
                               "Row { spacing: 12\n"
                               "MediaTile { width: 96; height: 96; asset: MediaAssets.image(\"" + harbour + "\") }\n"
                               "MediaTile { width: 96; height: 96; asset: MediaAssets.video(\"" + clip + "\", \"" + still + "\") }\n"
                               "MediaPlaceholder { width: 96; height: 96; radius: 4 } } }\n"
                               "MediaViewerBody { objectName: \"body\"; x: 360; y: 16; width: 520; height: 400; controller: MediaViewers.open(["
                               "MediaAssets.video(\"" + clip + "\", \"" + still + "\"), MediaAssets.image(\"" + harbour + "\"), "
                               "MediaAssets.image(\"" + still + "\")], 1) }\n"
                               ,
                         900, 432, "import Morvane.SidePanel\n"));
        QTRY_COMPARE(kit.items(QStringLiteral("zoomPanPicture")).first()->property("status").toInt(), 1);
        const auto tilesSettled = [&kit] {
            const QList<QQuickItem*> pictures = kit.items(QStringLiteral("mediaTilePicture"));
            return std::all_of(pictures.begin(), pictures.end(), [](QQuickItem* p) { return p->property("status").toInt() != 2; });
        };
        QTRY_VERIFY(tilesSettled());
        QCOMPARE(kit.item(QStringLiteral("mediaViewerTitle"))->property("text").toString(), QStringLiteral("2 / 3"));
        for (const bool dark : {false, true}) {
            AppTheme::of(kit.services()).setDark(dark);
            QVERIFY(settle());
            const QString name = dark ? QStringLiteral("media_viewer_dark.png") : QStringLiteral("media_viewer_light.png");
            const QImage shot = saveGalleryShot(kit.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), name);
            QVERIFY(!shot.isNull());
        }
        expectImageLoadFailures();
    }
};

MORVANE_TEST(MediaViewsTest)
#include "media_views_test.moc"
