// The narrow home's carousel: the header's text and chevrons, the pages it keeps, the jump after
// the frame when the cards shrink, the skeleton while compiling, the row cap of a page, and the
// add-widget chat's size rule.

#include "sheets_fixture.h"

#include "support/fake_frame_scheduler.h"
#include "support/test_main.h"

#include "features/home/tiles/dashboard_sheets.h"
#include "features/home/tiles/mobile_carousel_model.h"
#include "features/home/tiles/rich_tile_model.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace sheets;

namespace {

QList<HomeWidget> cards(int n)
{
    QList<HomeWidget> list;
    for (int i = 1; i <= n; ++i) list << card(QStringLiteral("c%1").arg(i), R"({"previewItems":[{"id":"r","title":"Row"}]})");
    return list;
}

AppServices::Seams seamsOver(std::shared_ptr<FrameScheduler> frames)
{
    AppServices::Seams seams;
    seams.frames = std::move(frames);
    return seams;
}

struct CarouselRig {
    std::shared_ptr<FakeFrameScheduler> frames = std::make_shared<FakeFrameScheduler>();
    TestEnv env{seamsOver(frames)};
    MobileCarouselModel carousel{env.services()};
};

} // namespace

class CarouselTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void header_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("compiling");
        QTest::addColumn<bool>("refreshing");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::newRow("one card") << 1 << 0 << false << false << "INSIGHTS  ·  1 / 1" << false << false;
        QTest::newRow("compiling without cards") << 0 << 0 << true << false << "COMPILING INSIGHTS  …" << false << false;
        QTest::newRow("compiling with cards") << 2 << 0 << true << false << "INSIGHTS  ·  1 / 2" << false << true;
        QTest::newRow("refreshing, three, on page 2") << 3 << 1 << false << true << "REFRESHING  ·  2 / 3" << true << true;
        QTest::newRow("last page") << 3 << 2 << false << false << "INSIGHTS  ·  3 / 3" << true << false;
    }
    void header()
    {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(bool, compiling);
        QFETCH(bool, refreshing);
        QFETCH(QString, text);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        const CarouselHeaderView v = carouselHeader(count, index, compiling, refreshing);
        QCOMPARE(v.text, text);
        QCOMPARE(v.previousEnabled, previous);
        QCOMPARE(v.nextEnabled, next);
    }

    // Five cards with page 5 in view shrink to two: the counter reads 2 / 2 at once, and the
    // pager jumps to page 2 after the frame (scroll reports of the reset list meanwhile ignored).
    void shrinkJumpsAfterTheFrame()
    {
        CarouselRig rig;
        rig.carousel.setCards(cards(5));
        rig.frames->pumpFrame();
        rig.carousel.scrolled(4);
        QCOMPARE(rig.carousel.headerText(), QStringLiteral("INSIGHTS  ·  5 / 5"));
        QSignalSpy jumps(&rig.carousel, &MobileCarouselModel::jumpRequested);
        rig.carousel.setCards(cards(2));
        QCOMPARE(rig.carousel.headerText(), QStringLiteral("INSIGHTS  ·  2 / 2"));
        rig.carousel.scrolled(0); // the reset list starts at its first page
        QCOMPARE(jumps.size(), 0);
        rig.frames->pumpFrame();
        QCOMPARE(jumps.size(), 1);
        QCOMPARE(jumps.first().first().toInt(), 1);
        QCOMPARE(rig.carousel.currentIndex(), 1);
    }

    void pagesAndSkeleton()
    {
        CarouselRig rig;
        // Cards with nothing to draw, not compiling: no space at all.
        rig.carousel.setCards({card(QStringLiteral("bare"), R"({"previewVisual":{"kind":"statGrid","stats":[]}})")});
        QCOMPARE(rig.carousel.count(), 0);
        QVERIFY(!rig.carousel.shown());
        // Compiling without cards: the skeleton, breathing, no chevrons.
        rig.carousel.setCompiling(true);
        QVERIFY(rig.carousel.shown());
        QVERIFY(rig.carousel.skeleton());
        QVERIFY(rig.carousel.breathing());
        QVERIFY(rig.carousel.headerCompiling());
        // Cards came: pages, and the monogram stops breathing with the load.
        rig.carousel.setCards(cards(3));
        rig.carousel.setCompiling(false);
        QVERIFY(!rig.carousel.skeleton());
        QVERIFY(!rig.carousel.breathing());
        QCOMPARE(rig.carousel.pages()->rowCount(), 3);
        QSignalSpy animate(&rig.carousel, &MobileCarouselModel::animateRequested);
        rig.carousel.goPrevious(); // not enabled on the first page
        rig.carousel.goNext();
        QCOMPARE(animate.size(), 1);
        QCOMPARE(animate.first().first().toInt(), 1);
    }

    void rowCap_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("visual");
        QTest::addColumn<bool>("suggestions");
        QTest::addColumn<int>("cap");
        QTest::newRow("800, visual and suggestions") << 800.0 << true << true << 3;
        QTest::newRow("400, visual and suggestions") << 400.0 << true << true << 2;
        QTest::newRow("1400, neither") << 1400.0 << false << false << 8;
        QTest::newRow("no room left") << 144.0 << false << false << 2;
    }
    void rowCap()
    {
        QFETCH(double, height);
        QFETCH(bool, visual);
        QFETCH(bool, suggestions);
        QFETCH(int, cap);
        QCOMPARE(carouselRowCap(height, visual, suggestions), cap);
        // The page's own card decides what it reserves.
        QString meta = R"({"previewItems":[{"id":"r","title":"Row"}])";
        if (visual) meta += R"(,"previewVisual":{"kind":"sparkline","series":[1,2]})";
        if (suggestions) meta += R"(,"suggestedActions":[{"title":"Do"}])";
        meta += "}";
        CarouselRig rig;
        rig.carousel.setCards({card(QStringLiteral("c"), meta.toUtf8().constData())});
        QCOMPARE(rig.carousel.capForHeight(0, height), cap);
    }

    // A page's rich tile: made when its page first asks, kept while its card is a page, fed the
    // row cap of the pager's height (a page fills it), and deleted once its card goes. A card
    // with nothing to show is no page and gets no tile.
    void pageTilesFollowTheirCards()
    {
        CarouselRig rig;
        QList<HomeWidget> list = cards(2);
        list << card(QStringLiteral("empty"), R"({})");
        rig.carousel.setCards(list);
        QVERIFY(!rig.carousel.tileFor(QStringLiteral("empty")));
        RichTileModel* tile = rig.carousel.tileFor(QStringLiteral("c1"));
        QVERIFY(tile);
        QCOMPARE(rig.carousel.tileFor(QStringLiteral("c1")), tile);
        QVERIFY(tile->fillHeight());
        QCOMPARE(tile->rowCap(), rig.carousel.capForHeight(0, 0));
        rig.carousel.setPageHeight(1100);
        QCOMPARE(tile->rowCap(), rig.carousel.capForHeight(0, 1100));
        QVERIFY(tile->rowCap() != rig.carousel.capForHeight(0, 0));

        rig.carousel.setCards(cards(2));
        QCOMPARE(rig.carousel.tileFor(QStringLiteral("c1")), tile);
        const QPointer<RichTileModel> gone(tile);
        rig.carousel.setCards(cards(3).mid(1));
        QVERIFY(!rig.carousel.tileFor(QStringLiteral("c1")));
        QCOMPARE(rig.carousel.tileIds(), QStringList());
        QTRY_VERIFY(!gone);
    }

    void addWidgetSheetSize_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<QSizeF>("sheet");
        QTest::newRow("850 × 700") << QSizeF(850, 700) << QSizeF(799, 602);
        QTest::newRow("900 × 800") << QSizeF(900, 800) << QSizeF(720, 640);
    }
    void addWidgetSheetSize()
    {
        QFETCH(QSizeF, window);
        QFETCH(QSizeF, sheet);
        QCOMPARE(AddWidgetChatRules().sheetSize(window.width(), window.height()), sheet);
    }
};

MORVANE_TEST(CarouselTest)
#include "carousel_tests.moc"
