// The sheets and the carousel offscreen: a memory kept through the "Keep this?" sheet, the
// catalogue's frame by window width and its barrier, the add-widget chat's Done, example prompt
// and size, the carousel's header at 390 px, and the pictures of the four in both themes.

#include "sheets_fixture.h"

#include "support/kit_harness.h"
#include "support/quick_items.h"
#include "support/root_theme.h"
#include "support/test_main.h"

#include "theme/app_theme.h"
#include "features/chat/view/chat_view_controller.h"
#include "features/chat/view/chat_view_maker.h"
#include "features/composer/input_bar_maker.h"
#include "features/home/tiles/dashboard_sheets.h"
#include "features/home/tiles/home_review_models.h"
#include "features/home/tiles/mobile_carousel_model.h"
#include "features/home/tiles/rich_tile_model.h"

#include <QPainter>
#include <QPointer>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace sheets;

namespace {

const char* kViewCard = R"({"pendingMemoryCaptures":[
    {"id":"m1","title":"Prefers meetings before 11","subtitle":"From the Tuesday chat","meta":{"content":"Maya prefers meetings before 11 am on weekdays.","subjectName":"Brennick Café"}}],
  "trackingHealth":[
    {"id":"t1","title":"Google reviews","subtitle":"Failing since yesterday","meta":{"severity":"broken","lastError":"403 Forbidden: the token has expired"}}],
  "previewItems":[{"id":"r1","title":"Thanked 3 new reviewers","subtitle":"Rule: thank every 5-star review"}]})";

const QByteArray kViewCatalog = R"({"entries":[
    {"shapeId":"tasks_overview","moduleId":"tasks","title":"Tasks","group":"operating","matches":["Asana"]},
    {"shapeId":"competitors_recent","moduleId":"competitors","title":"Competitors","group":"watching"},
    {"shapeId":"goals_progress","moduleId":"goals","title":"Goals","group":"operating"}]})";

struct ViewRig : ConfigRig {
    // The drawer's controller, as the body makes it ("catalogController" in the view).
    WidgetCatalogController catalog;
    // A review section as a rich tile makes it, and the carousel as the phone home makes it;
    // before the harness, so that their views go first.
    std::unique_ptr<HomeReviewSection> section;
    std::unique_ptr<MobileCarouselModel> carousel;
    KitHarness kit{env.services()};
    explicit ViewRig(bool dark = false)
        : ConfigRig({"tasks_overview"})
        , catalog(env.services())
    {
        kit.engine().rootContext()->setContextProperty(QStringLiteral("catalogController"), &catalog);
        env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/widget-catalog"), loopback::Reply::json(200, kViewCatalog));
        env.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, R"({"status":"success"})"); });
        env.services().made<WidgetCatalogSources>().moduleIds = [] { return QSet<QString>{"tasks", "competitors", "goals"}; };
        AppTheme::of(env.services()).setDark(dark);
    }
    QQuickItem* item(const char* name) const { return kit.item(QString::fromLatin1(name)); }
    // A review section of that kind over the card, in a view of that name.
    void loadSection(HomeReview::Kind kind, const HomeWidget& card, const char* name, int width, int height)
    {
        section = std::make_unique<HomeReviewSection>(env.services(), kind);
        section->setWidget(card);
        const QByteArray body = "required property HomeReviewSection reviewSection\n"
                                "HomeReviewSectionView { objectName: \"" + QByteArray(name) + "\"; width: 420; section: window.reviewSection }";
        QVERIFY2(kit.load(body, width, height, "import Morvane.Home\n", {{QStringLiteral("reviewSection"), QVariant::fromValue(section.get())}}),
                 qPrintable(kit.errors()));
    }
    // The carousel over those cards, filling a window of 390 by 640.
    void loadCarousel(const QList<HomeWidget>& cards)
    {
        carousel = std::make_unique<MobileCarouselModel>(env.services());
        QVERIFY2(kit.load("required property MobileCarouselModel pager\n"
                          "MobileWidgetCarousel { objectName: \"carousel\"; anchors.fill: parent; model: window.pager }",
                          390, 640, "import Morvane.Home\n", {{QStringLiteral("pager"), QVariant::fromValue(carousel.get())}}),
                 qPrintable(kit.errors()));
        carousel->setCards(cards);
    }
    void click(const char* name)
    {
        QQuickItem* target = item(name);
        QVERIFY2(target && target->isVisible(), name);
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(target));
    }
};

// The grabs of several windows side by side, on the page colour.
QImage sideBySide(const QList<QImage>& shots, const QColor& background)
{
    int width = 0;
    int height = 0;
    for (const QImage& s : shots) {
        width += s.width() + 16;
        height = std::max(height, s.height());
    }
    QImage out(width + 16, height + 32, QImage::Format_ARGB32);
    out.fill(background);
    QPainter painter(&out);
    int x = 16;
    for (const QImage& s : shots) {
        painter.drawImage(x, 16, s);
        x += s.width() + 16;
    }
    return out;
}

} // namespace

class SheetsViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A memory kept through the sheet: the row opens "Keep this?", Save approves it, and the row
    // (here the last) goes with its heading.
    void keepAMemory()
    {
        ViewRig rig;
        rig.loadSection(HomeReview::MemoryReview, card(QStringLiteral("brief"), kViewCard), "section", 420, 700);
        QTRY_VERIFY(rig.item("memory-review-m1"));
        QMetaObject::invokeMethod(rig.item("section"), "openRow", Q_ARG(QVariant, 0));
        QTRY_VERIFY(rig.item("memorySave") && rig.item("memorySave")->isVisible());
        QCOMPARE(rig.item("memoryProvenance")->property("text").toString(), QStringLiteral("Brennick Café · From our chats"));
        rig.env.server().clearRequests();
        rig.click("memorySave");
        QTRY_VERIFY(!rig.item("section")->isVisible());
        QCOMPARE(rig.env.server().requests().size(), 1);
        QCOMPARE(rig.env.server().requests().first().target, QStringLiteral("/pending-actions/m1/approve"));
        QVERIFY(rig.kit.errors().isEmpty());
    }

    // 839 wide: the bottom sheet; 840: the side drawer, whose barrier closes it and calls nothing.
    void catalogFrame()
    {
        ViewRig rig;
        rig.kit.load("WidgetCatalogDrawer { objectName: \"catalog\"; catalog: catalogController }", 900, 700, "import Morvane.Home\n");
        QObject* catalog = rig.kit.object(QStringLiteral("catalog"));
        QSignalSpy changed(catalog, SIGNAL(changed()));
        QMetaObject::invokeMethod(catalog, "openFor", Q_ARG(QVariant, 839.0));
        QTRY_VERIFY(rig.item("catalogBottomSheet") || rig.kit.object(QStringLiteral("catalogBottomSheet")));
        QTRY_VERIFY(rig.kit.object(QStringLiteral("catalogBottomSheet"))->property("visible").toBool());
        QMetaObject::invokeMethod(catalog, "close");
        QTRY_VERIFY(!catalog->property("opened").toBool());
        QMetaObject::invokeMethod(catalog, "openFor", Q_ARG(QVariant, 840.0));
        QTRY_VERIFY(rig.kit.object(QStringLiteral("catalogSideDrawer"))->property("visible").toBool());
        QTRY_VERIFY(rig.item("on-tasks_overview"));
        QTest::mouseClick(rig.kit.window(), Qt::LeftButton, {}, QPoint(40, 300));
        QTRY_VERIFY(!catalog->property("opened").toBool());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(rig.env.server().count(QStringLiteral("PATCH"), QStringLiteral("/dashboard/config")), 0);
    }

    // The add-widget chat at 850 × 700: the sheet's size, a tapped example prompt in the input
    // and nothing sent, and Done reporting once.
    void addWidgetChat()
    {
        ViewRig rig;
        // The sheet's chats and their bars made as the page's controller makes them, kept until
        // the window has gone.
        ChatViewMaker* chats = AddWidgetChatRules::makeChats(rig.env.services(), &rig.kit.engine());
        auto* bars = new InputBarMaker(rig.env.services(), &rig.kit.engine());
        rig.kit.load("required property ChatViewMaker chats\nrequired property InputBarMaker bars\n"
                     "AddWidgetChatSheet { objectName: \"addWidget\"; chats: window.chats; inputBars: window.bars }",
                     850, 700, "import Morvane.Home\n",
                     {{QStringLiteral("chats"), QVariant::fromValue(chats)}, {QStringLiteral("bars"), QVariant::fromValue(bars)}});
        QObject* sheet = rig.kit.object(QStringLiteral("addWidget"));
        QSignalSpy added(sheet, SIGNAL(widgetAdded()));
        QMetaObject::invokeMethod(sheet, "open");
        QTRY_COMPARE(sheet->property("progress").toDouble(), 1.0);
        QCOMPARE(sheet->property("width").toDouble(), 799.0);
        QCOMPARE(sheet->property("height").toDouble(), 602.0);
        QTRY_VERIFY(rig.item("promptChip") && rig.item("promptChip")->isVisible());
        rig.click("promptChip");
        QQuickItem* bar = rig.item("chatInputBar");
        QObject* input = bar ? qvariant_cast<QObject*>(bar->property("controller")) : nullptr;
        QVERIFY(input);
        // The bar's controller goes with the chat's it sends through.
        QCOMPARE(input->parent(), chats->latest());
        QStringList prompts;
        for (const QVariant& p : AddWidgetChatRules::presets()) prompts << p.toMap().value("prompt").toString();
        QVERIFY(prompts.contains(input->property("text").toString()));
        rig.click("addWidgetDone");
        QTRY_COMPARE(added.size(), 1);
        QCOMPARE(rig.env.server().count(QStringLiteral("POST"), QStringLiteral("/conversation/respond")), 0);
    }

    // The top bar's add-widget button makes its chat sheet at the first tap, once: the sheet
    // opens, Done reaches the button's own signal, and the next tap opens the same sheet.
    void addWidgetButtonMakesItsSheetOnce()
    {
        ViewRig rig;
        ChatViewMaker* chats = AddWidgetChatRules::makeChats(rig.env.services(), &rig.kit.engine());
        auto* bars = new InputBarMaker(rig.env.services(), &rig.kit.engine());
        rig.kit.load("required property ChatViewMaker chats\nrequired property InputBarMaker bars\n"
                     "AddWidgetEntryPoint { objectName: \"entry\"; anchors.centerIn: parent; chats: window.chats; inputBars: window.bars }",
                     850, 700, "import Morvane.Home\n",
                     {{QStringLiteral("chats"), QVariant::fromValue(chats)}, {QStringLiteral("bars"), QVariant::fromValue(bars)}});
        QObject* entry = rig.kit.object(QStringLiteral("entry"));
        QVERIFY(entry);
        QVERIFY(!rig.kit.object(QStringLiteral("addWidgetSheet")));
        QSignalSpy added(entry, SIGNAL(widgetAdded()));
        rig.click("entry");
        QObject* sheet = nullptr;
        QTRY_VERIFY((sheet = rig.kit.object(QStringLiteral("addWidgetSheet"))));
        QTRY_COMPARE(sheet->property("progress").toDouble(), 1.0);
        QTRY_VERIFY(rig.item("addWidgetDone") && rig.item("addWidgetDone")->isVisible());
        rig.click("addWidgetDone");
        QTRY_COMPARE(added.size(), 1);
        QTRY_VERIFY(!sheet->property("visible").toBool());
        rig.click("entry");
        QTRY_COMPARE(sheet->property("progress").toDouble(), 1.0);
        QCOMPARE(rig.kit.window()->findChildren<QObject*>(QStringLiteral("addWidgetSheet")).size(), 1);
    }

    // A carousel page shows the rows its height leaves room for, not the large tile's own cap,
    // and follows the height when the window changes.
    void carouselPageRowCap()
    {
        ViewRig rig;
        QString meta = R"({"previewItems":[)";
        for (int i = 0; i < 8; ++i) meta += QStringLiteral(R"(%1{"id":"r%2","title":"Row %2"})").arg(i ? "," : "").arg(i);
        meta += "]}";
        rig.loadCarousel({card(QStringLiteral("rows"), meta.toUtf8().constData())});
        QTRY_VERIFY(rig.item("carouselPage_rows"));
        QQuickItem* page = rig.item("carouselPage_rows");
        MobileCarouselModel* carousel = rig.carousel.get();
        const auto shownRows = [&] {
            QQuickItem* body = findVisualItem(page, QStringLiteral("richTileBody"));
            auto* tile = body ? body->property("tile").value<RichTileModel*>() : nullptr;
            return tile ? tile->rows()->count() : -1;
        };
        // Neither cap is the large tile's 7.
        for (const auto& [windowHeight, cap] : {std::pair{640, 5}, std::pair{1100, 8}}) {
            rig.kit.window()->resize(390, windowHeight);
            QTRY_COMPARE(carousel->capForHeight(0, page->height()), cap);
            QTRY_COMPARE(shownRows(), cap);
        }
        // The card leaves: its page goes, then its tile, with no warning on the way.
        const QPointer<RichTileModel> tile(carousel->tileFor(QStringLiteral("rows")));
        QVERIFY(tile);
        carousel->setCards({card(QStringLiteral("other"), R"({"previewItems":[{"id":"o","title":"Other"}]})")});
        QTRY_VERIFY(rig.item("carouselPage_other"));
        QTRY_VERIFY(!tile);
        QVERIFY(!rig.item("carouselPage_rows"));
        QVERIFY(settle());
        NO_QML_WARNINGS();
    }

    // The four in one picture per theme: the catalogue drawer, "Keep this?", the tracker
    // check-in and the carousel at 390 px.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "home_sheets_light.png";
        QTest::newRow("dark") << true << "home_sheets_dark.png";
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        QList<QImage> shots;
        {
            ViewRig rig(dark);
            rig.kit.load("WidgetCatalogDrawer { objectName: \"catalog\"; catalog: catalogController }", 900, 640, "import Morvane.Home\n");
            QMetaObject::invokeMethod(rig.kit.object(QStringLiteral("catalog")), "openFor", Q_ARG(QVariant, 900.0));
            QTRY_VERIFY(rig.item("add-goals_progress"));
            QTRY_COMPARE(rig.kit.object(QStringLiteral("catalogSideDrawer"))->property("progress").toDouble(), 1.0);
            QVERIFY(settle());
            shots << settledGrab(rig.kit.window());
        }
        for (const char* row : {"memory-review-m1", "tracking-health-t1"}) {
            ViewRig rig(dark);
            // One section a window, each the only review list on it.
            const bool memory = row[0] == 'm';
            rig.loadSection(memory ? HomeReview::MemoryReview : HomeReview::TrackingHealth, card(QStringLiteral("engine"), kViewCard),
                            memory ? "memory" : "tracking", 480, 640);
            QTRY_VERIFY(rig.item(row));
            QMetaObject::invokeMethod(rig.item(row[0] == 'm' ? "memory" : "tracking"), "openRow", Q_ARG(QVariant, 0));
            QTRY_VERIFY((rig.item("memorySave") && rig.item("memorySave")->isVisible())
                        || (rig.item("trackerVerdict") && rig.item("trackerVerdict")->isVisible()));
            QTRY_VERIFY(!rig.kit.object(QString::fromLatin1(row[0] == 'm' ? "memoryReviewSheet" : "trackingHealthSheet"))->property("dragOffset").toDouble());
            QVERIFY(settle());
            shots << settledGrab(rig.kit.window());
        }
        {
            ViewRig rig(dark);
            QList<HomeWidget> list;
            for (int i = 1; i <= 3; ++i) list << card(QStringLiteral("engine_%1").arg(i), kViewCard);
            rig.loadCarousel(list);
            QTRY_VERIFY(rig.item("carouselTile_engine_1"));
            QCOMPARE(rig.item("carouselHeaderText")->property("text").toString(), QStringLiteral("INSIGHTS  ·  1 / 3"));
            QVERIFY(!rig.item("previousInsight")->isEnabled());
            QVERIFY(rig.item("nextInsight")->isEnabled());
            QVERIFY(settle());
            shots << settledGrab(rig.kit.window());
        }
        const QImage picture = sideBySide(shots, dark ? QColor(0x10, 0x10, 0x10) : QColor(0xf4, 0xf4, 0xf4));
        QVERIFY(picture.save(QStringLiteral(MORVANE_SCREENSHOT_OUT) + QLatin1Char('/') + file));
    }
};

MORVANE_TEST(SheetsViewTest)
#include "sheets_view_tests.moc"
