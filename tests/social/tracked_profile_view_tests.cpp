// Tracked profiles as a user sees them, against the local backend: the five platforms' list
// cards (one picture that loads, one that answers 404 and falls back, an "@" without one), the
// description's "more" and "less", the remove button only when removable; the tracked Facebook
// page with its header stats, expanded description and posts; the insights panel at the
// expanded breakpoint and the sheet below it, and what the panel shows of given metrics.
// Screenshots of the cards and the tracked page.

#include "support/json_literal.h"
#include "support/kit_harness.h"
#include "support/local_backend_rig.h"
#include "support/quick_items.h"
#include "support/root_theme.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/social/posts/post_insights.h"
#include "features/social/profile/tracked_page_detail_controller.h"
#include "theme/screen_environment.h"
#include "utils/frame_scheduler.h"

#include <QQmlContext>
#include <QTest>

#include <algorithm>

namespace {

// Both the Facebook card and the tracked page use this text, and both tests expect a toggle on it,
// so it must stay long enough to be cut off when collapsed. cardsQml() pastes it into JSON text
// without escaping, so a double quote or a backslash in it would break the card's record.
QString longDescription()
{
    return QStringLiteral("Fresh produce, street food and live music every weekend by the river. ")
         + QStringLiteral("We post the stall list each Friday, the weather call each Saturday morning and the lost-and-found all week. ")
         + QStringLiteral("Ask us anything in the comments.");
}

// The five platforms in list form, over the local backend's pictures.
QByteArray cardsQml(const QString& origin)
{
    // Both values go in through one arg() call, which replaces the markers in a single pass, so a
    // percent sign in the description could not be taken for a marker.
    const QString fb = QStringLiteral("{\"name\":\"Riverside Market\",\"followerCount\":1500,\"description\":\"%1\",\"profileImageUrl\":\"%2/local-media/pending_image_1.png\"}")
                           .arg(longDescription(), origin);
    // The name is empty and there is no picture key: cards() expects "@" as the letter and no
    // subtitle for this record.
    const QString ig = QStringLiteral("{\"username\":\"riverside.market\",\"name\":\"\",\"bio\":\"Markets, music, the river.\",\"followerCount\":1200}");
    const QString tw = QStringLiteral("{\"screen_name\":\"harbourcouncil\",\"description\":\"Updates from the harbour council.\",\"profile_image_url_https\":\"%1/local-media/missing.png\"}")
                           .arg(origin);
    const QString yt = QStringLiteral("{\"title\":\"Harbour TV\",\"subscriberCount\":52000,\"description\":\"Council meetings, live.\"}");
    // With neither a name nor a picture there is nothing to take a letter from, so the card has to
    // show an icon instead.
    const QString rd = QStringLiteral("{\"name\":\"\",\"subscriberCount\":800,\"description\":\"The city's own forum.\"}");
    // The platform numbers 0 to 4 follow the order of the records passed to arg(), so the two
    // lists must be changed together. The third and fifth cards leave out removable, which makes
    // them the cases for its default.
    return QStringLiteral("Column {\n anchors.fill: parent; anchors.margins: 24; spacing: 12\n"
                          " SocialProfileCard { objectName: \"card_fb\"; width: parent.width; platform: 0; tappable: true; removable: true; record: %1 }\n"
                          " SocialProfileCard { objectName: \"card_ig\"; width: parent.width; platform: 1; removable: true; record: %2 }\n"
                          " SocialProfileCard { objectName: \"card_tw\"; width: parent.width; platform: 2; record: %3 }\n"
                          " SocialProfileCard { objectName: \"card_yt\"; width: parent.width; platform: 3; removable: true; record: %4 }\n"
                          " SocialProfileCard { objectName: \"card_rd\"; width: parent.width; platform: 4; record: %5 }\n}")
        .arg(fb, ig, tw, yt, rd)
        .toUtf8();
}

// The cards repeat the same inner object names, so the search starts at one card or header and not
// at the window.
QQuickItem* inItem(QQuickItem* root, const char* name) { return findVisualItem(root, QString::fromLatin1(name)); }
QString textIn(QQuickItem* root, const char* name)
{
    QQuickItem* found = inItem(root, name);
    return found ? found->property("text").toString() : QStringLiteral("<none>");
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
// Every run builds its own environment, service objects and window as locals, and they are
// destroyed in reverse order of declaration.
class TrackedProfileViewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cards_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        // Each row names its own file, so the dark run does not overwrite the light picture.
        QTest::newRow("light") << false << "social_profile_cards_light.png";
        QTest::newRow("dark") << true << "social_profile_cards_dark.png";
    }
    void cards()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api"), QStringLiteral("sm")}));
        KitHarness h(env.services());
        AppTheme::of(h.services()).setDark(dark);
        // The backend has to be running by now, because its origin is written into the picture
        // addresses of the QML text. The theme is set before loading, so the cards are created in
        // the mode under test.
        QVERIFY2(h.load(cardsQml(backend.origin(QStringLiteral("api"))), 900, 1100, "import Morvane.Social\n"), qPrintable(h.errors()));
        QQuickItem* fb = h.item(QStringLiteral("card_fb"));
        QQuickItem* ig = h.item(QStringLiteral("card_ig"));
        QQuickItem* tw = h.item(QStringLiteral("card_tw"));
        QQuickItem* yt = h.item(QStringLiteral("card_yt"));
        QQuickItem* rd = h.item(QStringLiteral("card_rd"));
        // QVERIFY leaves the slot on failure, so the lookups below never start from a null card.
        QVERIFY(fb && ig && tw && yt && rd);
        // Pictures: one loads, one answers 404 and falls back to the title's letter.
        QVERIFY(inItem(fb, "avatarPicture"));
        // The picture arrives asynchronously, so the check is polled. The item is known to exist
        // from the line before, which makes the dereference sound.
        QTRY_VERIFY(inItem(fb, "avatarPicture")->isVisible());
        // The letter replaces the picture only after the request has failed, so this waits; the
        // text can then be compared at once.
        QTRY_VERIFY(shownOnScreen(inItem(tw, "avatarLetter")));
        QCOMPARE(textIn(tw, "avatarLetter"), QStringLiteral("@"));
        QCOMPARE(textIn(ig, "avatarLetter"), QStringLiteral("@"));
        // Reddit without a name: the platform's icon, else a generic one.
        QTRY_VERIFY(shownOnScreen(inItem(rd, "avatarIcon")) || shownOnScreen(inItem(rd, "avatarGeneric")));
        QVERIFY(!shownOnScreen(inItem(rd, "avatarLetter")));
        // Cards print the whole count, 1200 here, whereas the tracked page's header shortens it,
        // as in "1.5K".
        QCOMPARE(textIn(ig, "profileStatLine"), QStringLiteral("Followers: 1200"));
        QVERIFY(!shownOnScreen(inItem(ig, "subtitle")));
        // The YouTube card carries its count in the subtitle, not in the stat line used for
        // Instagram.
        QCOMPARE(textIn(yt, "subtitle"), QStringLiteral("Subscribers: 52000"));
        // Remove only where removable.
        QVERIFY(shownOnScreen(inItem(fb, "profileRemove")));
        QVERIFY(!shownOnScreen(inItem(tw, "profileRemove")));
        // The long Facebook description toggles; the short Instagram one does not.
        QVERIFY(shownOnScreen(inItem(fb, "descriptionToggle")));
        QVERIFY(!shownOnScreen(inItem(ig, "descriptionToggle")));
        QVERIFY(!shownOnScreen(inItem(tw, "descriptionToggle")));
        QCOMPARE(textIn(fb, "descriptionToggle"), QStringLiteral("more"));
        // The shot is taken before the clicks below, so it shows the description collapsed.
        const QImage image = saveGalleryShot(h.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(inItem(fb, "descriptionToggle")));
        QTRY_COMPARE(textIn(fb, "descriptionToggle"), QStringLiteral("less"));
        // Expanding the text can move the toggle, so its centre is worked out again and not reused
        // from the first click.
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(inItem(fb, "descriptionToggle")));
        QTRY_COMPARE(textIn(fb, "descriptionToggle"), QStringLiteral("more"));
        AppTheme::of(h.services()).setDark(false);
    }

    void trackedPage_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "tracked_page_light.png";
        QTest::newRow("dark") << true << "tracked_page_dark.png";
    }
    void trackedPage()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api"), QStringLiteral("sm")}));
        // The client is directed to the local backend before the service and controller that use
        // it are built, so their requests go there.
        backend.pointClient(env.services().http());
        SMAccountService service(env.services().http(), [] { return QStringLiteral("local-user"); });
        Json record = Json::object();
        record["id"] = "tracked-fb-1";
        record["name"] = "Riverside Market";
        record["url"] = "https://www.facebook.com/riversidemarket";
        // The counts are chosen for the short form the header shows: 1500 becomes "1.5K" and 1320
        // becomes "1.3K".
        record["followerCount"] = 1500;
        record["likeCount"] = 1320;
        record["description"] = longDescription().toStdString();
        record["profileImageUrl"] = (backend.origin(QStringLiteral("api")) + QStringLiteral("/local-media/pending_image_2.png")).toStdString();
        // The controller is declared before the harness and so outlives it; the QML context holds
        // only a plain pointer to it.
        TrackedPageDetailController page({service, env.services().toasts(), env.services().clock(), env.services().frames(),
                                          routedScreenEnvironment(env.services())},
                                         QStringLiteral("facebook"), record);
        KitHarness h(env.services());
        AppTheme::of(h.services()).setDark(dark);
        // The property must be set before load(), since the page's controller binding looks the
        // name up while the page is created.
        h.engine().rootContext()->setContextProperty(QStringLiteral("trackedPage"), &page);
        QVERIFY2(h.load("TrackedPageDetailPage { anchors.fill: parent; controller: trackedPage }", 1100, 1300, "import Morvane.Social\n"),
                 qPrintable(h.errors()));
        QTRY_VERIFY(!page.loading());
        QCOMPARE(page.error(), QString());
        // The post list has a state of its own and may become ready later than the page, hence a
        // second wait.
        QTRY_COMPARE(page.postList()->view(), PageView::State::Ready);
        QQuickItem* header = inItem(h.item(QStringLiteral("trackedHeader")), "profileHeader");
        QVERIFY(header);
        QCOMPARE(textIn(header, "profileTitle"), QStringLiteral("Riverside Market"));
        QVERIFY(!shownOnScreen(inItem(header, "profileSubtitle")));
        // Every stat uses the name "statValue", so the lookup goes through the named stat first.
        // Followers comes from followerCount and Fans from likeCount.
        QCOMPARE(textIn(inItem(header, "profileStat_Followers"), "statValue"), QStringLiteral("1.5K"));
        QCOMPARE(textIn(inItem(header, "profileStat_Fans"), "statValue"), QStringLiteral("1.3K"));
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(inItem(header, "descriptionToggle")));
        QTRY_COMPARE(textIn(header, "descriptionToggle"), QStringLiteral("less"));
        // Waiting for the picture keeps it from being absent in the shot, which is also meant to
        // show the expanded description.
        QTRY_VERIFY(inItem(header, "avatarPicture")->isVisible());
        const QImage image = saveGalleryShot(h.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        // On failure the message gives the colour of a pixel near the corner, which shows what
        // surface was really painted.
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));
        AppTheme::of(h.services()).setDark(false);
    }

    void insightsPanelOrSheet_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("panel");
        // The two widths lie one pixel apart on either side of the breakpoint: 840 already gets
        // the panel, 839 still the sheet.
        QTest::newRow("840: the panel") << 840 << true;
        QTest::newRow("839: the sheet") << 839 << false;
    }
    void insightsPanelOrSheet()
    {
        QFETCH(int, width);
        QFETCH(bool, panel);
        TestEnv env;
        SMAccountService service(env.services().http(), [] { return QStringLiteral("local-user"); });
        // No local backend is started here; the post brings its own metrics and counts.
        PostInsightsSheetModel::Post post;
        post.platform = QStringLiteral("youtube");
        post.text = QStringLiteral("A minute on why the transit vote matters.");
        post.metrics = J("{\"views\":5000,\"likes\":120}");
        post.likeCount = 120;
        post.commentCount = 4;
        PostInsightsSheetModel model(service, post);
        KitHarness h(env.services());
        h.engine().rootContext()->setContextProperty(QStringLiteral("insightsModel"), &model);
        QVERIFY2(h.load("PostInsightsSheet { objectName: \"insightsHost\"; insights: insightsModel }", width, 800, "import Morvane.Social\n"),
                 qPrintable(h.errors()));
        QObject* host = h.object(QStringLiteral("insightsHost"));
        QVERIFY(host);
        // The host is reached only as a QObject, so show is called by name; invokeMethod returns
        // false if there is no such method, and the check catches that.
        QVERIFY(QMetaObject::invokeMethod(host, "show"));
        // A misspelt property would read as false and slip through the negative check below. Each
        // name is also awaited as true in one of the two rows, so a wrong one still fails.
        QTRY_VERIFY(host->property(panel ? "panelShown" : "sheetShown").toBool());
        QVERIFY(!host->property(panel ? "sheetShown" : "panelShown").toBool());
        // The section may not exist yet, so it is looked up on each poll and tested for null
        // before use.
        QTRY_VERIFY(h.item(QStringLiteral("insightsSection")) && h.item(QStringLiteral("insightsSection"))->isVisible());
        QCOMPARE(h.item(QStringLiteral("insightsSection"))->property("text").toString(), QStringLiteral("Public Metrics"));
        // Once the sheet or panel has come in, its close control is in the window.
        QTRY_VERIFY(h.window()->contentItem()->contains(KitHarness::centre(h.item(QStringLiteral("insightsClose")))));
        // This relies on the wait above: while the control is still outside the window, a click at
        // its centre would not reach it.
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(QStringLiteral("insightsClose"))));
        QTRY_VERIFY(!host->property(panel ? "panelShown" : "sheetShown").toBool());
    }

    // The panel's content over given metrics: the text line only with a text, the shares tile
    // only above 0, the section heading for any insight data and either its figures or the
    // no-data line.
    void insightsContent_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("metrics");
        QTest::addColumn<int>("shares");
        QTest::addColumn<QStringList>("counts");
        QTest::addColumn<QStringList>("figures"); // empty: "No insights data available"
        // 12500 is shown as "13s", that is 12.5 seconds rounded up, and the reactions are summed,
        // 3 + 2 = 5. With 0 shares only the like and comment counts remain.
        QTest::newRow("facebook, no text, no shares")
            << "facebook" << ""
            << QByteArray(R"({"data":[{"name":"total_video_avg_time_watched","values":[{"value":12500}]},)"
                          R"({"name":"post_reactions_by_type_total","values":[{"value":{"like":3,"love":2}}]}]})")
            << 0 << QStringList{"1.3M", "4"} << QStringList{"13s", "5"};
        // The score yields no figure tile, so the no-data line is expected under the heading,
        // while 3 shares add a third count.
        QTest::newRow("reddit with its own metrics, shares") << "reddit" << "A post" << QByteArray(R"({"score":40})") << 3
                                                             << QStringList{"1.3M", "4", "3"} << QStringList{};
    }
    void insightsContent()
    {
        QFETCH(QString, platform);
        QFETCH(QString, text);
        QFETCH(QByteArray, metrics);
        QFETCH(int, shares);
        QFETCH(QStringList, counts);
        QFETCH(QStringList, figures);
        TestEnv env;
        SMAccountService service(env.services().http(), [] { return QStringLiteral("local-user"); });
        PostInsightsSheetModel::Post post;
        post.platform = platform;
        post.text = text;
        post.metrics = J(metrics.constData());
        // 1260000 tests rounding in the short form: 1.26 million must read "1.3M", where cutting
        // off digits would give "1.2M".
        post.likeCount = 1260000;
        post.commentCount = 4;
        post.shareCount = shares;
        PostInsightsSheetModel model(service, post);
        KitHarness h(env.services());
        h.engine().rootContext()->setContextProperty(QStringLiteral("insightsModel"), &model);
        // A width of 1000 is above the 840 breakpoint, so this test looks at the panel form.
        QVERIFY2(h.load("PostInsightsSheet { objectName: \"insightsHost\"; insights: insightsModel }", 1000, 800, "import Morvane.Social\n"),
                 qPrintable(h.errors()));
        QVERIFY(QMetaObject::invokeMethod(h.object(QStringLiteral("insightsHost")), "show"));
        QTRY_VERIFY(shownOnScreen(h.item(QStringLiteral("insightsSection"))));
        // Once the panel has come in, its close control is in the window.
        QTRY_VERIFY(h.window()->contentItem()->contains(KitHarness::centre(h.item(QStringLiteral("insightsClose")))));
        // The order of the texts below depends on item positions, so the window must have come to
        // rest before they are read.
        QVERIFY(settleWindow(h.window()));
        QCOMPARE(h.item(QStringLiteral("insightsSection"))->property("text").toString(), QStringLiteral("Public Metrics"));
        QCOMPARE(shownOnScreen(h.item(QStringLiteral("insightsPostText"))), !text.isEmpty());
        // The texts of the shown items of a name, in reading order.
        const auto shownTexts = [&h](const char* name) {
            QList<QQuickItem*> shown;
            for (QQuickItem* i : h.items(QString::fromLatin1(name)))
                if (shownOnScreen(i)) shown << i;
            // The items may have different parents, so positions are compared in scene
            // coordinates, by y and then by x. Items at (200, 50), (10, 90) and (10, 50) come out
            // as (10, 50), (200, 50), (10, 90). Tiles of one row need exactly equal y values for
            // this.
            std::sort(shown.begin(), shown.end(), [](QQuickItem* a, QQuickItem* b) {
                const QPointF pa = a->mapToScene(QPointF());
                const QPointF pb = b->mapToScene(QPointF());
                return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
            });
            QStringList out;
            for (QQuickItem* i : shown) out << i->property("text").toString();
            return out;
        };
        // Comparing whole lists also catches a surplus tile, a missing one or a changed order:
        // likes, comments, then shares.
        QCOMPARE(shownTexts("engagementValue"), counts);
        QCOMPARE(shownTexts("tileValue"), figures);
        // The no-data line and the figures exclude each other, so one expected list decides both
        // checks.
        QCOMPARE(shownOnScreen(h.item(QStringLiteral("insightsNoData"))), figures.isEmpty());
        QVERIFY(!shownOnScreen(h.item(QStringLiteral("insightsLoading"))));
        QVERIFY(!shownOnScreen(h.item(QStringLiteral("insightsFailed"))));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here as well, after the class.
MORVANE_TEST(TrackedProfileViewTests)
#include "tracked_profile_view_tests.moc"
